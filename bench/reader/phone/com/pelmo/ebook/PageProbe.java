package com.pelmo.ebook;

import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Display;
import javax.microedition.lcdui.Graphics;
import javax.microedition.lcdui.List;
import javax.microedition.rms.RecordStore;

/**
 * The reader on the bench's phone (the test phone drawing its own font into
 * the pixels), reading the first chapter of the book on its class path from
 * its first page on a 240 x 320 screen: whether the package carries a font is
 * up to the book folder its class loader sees.
 */
public final class PageProbe {
    private final PageCanvas pages;

    public PageProbe() throws Exception {
        // A phone without records: the reader opens on its contents.
        RecordStore.clearAll();
        if (Graphics.phoneFont == null) {
            Graphics.phoneFont = new RomFont();
        }
        Canvas.screenWidth = 240;
        Canvas.screenHeight = 320;
        FormBook midlet = new FormBook();
        midlet.start();
        Display display = Display.getDisplay(midlet);
        ((List) display.getCurrent()).select(0);
        pages = (PageCanvas) display.getCurrent();
        paint();
    }

    /** On to the next page, read from the entry and laid out, not drawn. */
    public void turn() {
        pages.press(Canvas.KEY_NUM8);
    }

    /** Draws the page shown; the drawing, for the caller to drop. */
    public Object paint() {
        return pages.paintNow();
    }
}
