package com.pelmo.ebook;

import java.io.IOException;
import java.io.InputStream;
import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Command;
import javax.microedition.lcdui.CommandListener;
import javax.microedition.lcdui.Displayable;
import javax.microedition.lcdui.Font;
import javax.microedition.lcdui.Graphics;

/**
 * The reading screen: one entry at a time, wrapped to the screen with the
 * phone's font and shown a page at a time, with the title and "page/pages"
 * on top. A Canvas, since phones cap TextBox and Form at a few thousand
 * characters.
 */
class PageCanvas extends Canvas implements CommandListener, TextMeasure {
    private static final int MARGIN = 2;
    private static final int[] FONT_SIZES = { Font.SIZE_SMALL, Font.SIZE_MEDIUM, Font.SIZE_LARGE };

    private final FormBook book;
    private final BookIndex index;
    private final ReadingPosition settings;
    private final Font headerFont = Font.getFont(Font.FACE_SYSTEM, Font.STYLE_PLAIN, Font.SIZE_SMALL);
    private Font font;

    private int entry = -1;
    private ChapterText text;
    private LineLayout layout;
    private int page;
    /**
     * The offset the reader is at: the top of the page turned to, or the
     * place reopened. Layouts for other text sizes show the page holding it,
     * so that cycling the sizes never drifts away from it.
     */
    private int anchor;
    private int linesPerPage = 1;
    private int laidOutWidth;
    private int laidOutHeight;

    private final Command backCommand = new Command("目录", Command.BACK, 1);
    private final Command nextCommand = new Command("下一章", Command.SCREEN, 2);
    private final Command previousCommand = new Command("上一章", Command.SCREEN, 3);
    private final Command sizeCommand = new Command("字体大小", Command.SCREEN, 4);
    private final Command nightCommand = new Command("日间/夜间", Command.SCREEN, 5);
    private final Command keysCommand = new Command("按键说明", Command.SCREEN, 6);

    PageCanvas(FormBook book, BookIndex index, ReadingPosition settings) {
        this.book = book;
        this.index = index;
        this.settings = settings;
        addCommand(backCommand);
        addCommand(nextCommand);
        addCommand(previousCommand);
        addCommand(sizeCommand);
        addCommand(nightCommand);
        addCommand(keysCommand);
        setCommandListener(this);
    }

    /** Shows entry e from offset (negative: its last page), or tells why it cannot. */
    void open(int e, int offset) {
        // Let the old chapter go before the new one is read: two may not fit.
        leave();
        InputStream in = getClass().getResourceAsStream(index.resourceName(e));
        if (in == null) {
            book.showError("找不到“" + index.titles[e] + "”的内容，安装包可能已损坏。");
            return;
        }
        try {
            text = ChapterText.read(in, index.expectedChars(e));
            entry = e;
            layOut(offset);
            anchor = offset < 0 ? layout.pageStart(page, linesPerPage) : offset;
        } catch (IOException ex) {
            leave();
            book.showError("“" + index.titles[e] + "”的内容已损坏，无法读取。");
            return;
        } catch (OutOfMemoryError ex) {
            leave();
            book.showError("手机内存不足，无法打开“" + index.titles[e] + "”。");
            return;
        } finally {
            try {
                in.close();
            } catch (IOException ex) {
                // the text is read already
            }
        }
        remember();
        book.display().setCurrent(this);
        repaint();
    }

    /** Saves the entry and the top of the page shown, with the settings. */
    void remember() {
        if (layout != null) {
            settings.entry = entry;
            settings.offset = anchor;
        }
        book.saveSettings();
    }

    public int charWidth(char c) {
        return font.charWidth(c);
    }

    public void commandAction(Command c, Displayable d) {
        if (c == backCommand) {
            int shown = entry;
            remember();
            leave();
            book.showContents(shown);
        } else if (c == nextCommand) {
            neighbour(1);
        } else if (c == previousCommand) {
            neighbour(-1);
        } else if (c == sizeCommand) {
            settings.textSize = (settings.textSize + 1) % FONT_SIZES.length;
            relayOut();
        } else if (c == nightCommand) {
            settings.night = !settings.night;
            repaint();
        } else if (c == keysCommand) {
            book.showKeys();
        }
    }

    protected void keyPressed(int keyCode) {
        key(keyCode);
    }

    protected void keyRepeated(int keyCode) {
        key(keyCode);
    }

    private void key(int keyCode) {
        if (layout == null) {
            return;
        }
        int action = 0;
        if (keyCode == KEY_NUM2) {
            action = UP;
        } else if (keyCode == KEY_NUM8) {
            action = DOWN;
        } else if (keyCode == KEY_NUM4) {
            action = LEFT;
        } else if (keyCode == KEY_NUM6) {
            action = RIGHT;
        } else if (keyCode == KEY_STAR) {
            commandAction(sizeCommand, this);
            return;
        } else if (keyCode == KEY_POUND) {
            commandAction(nightCommand, this);
            return;
        } else {
            try {
                action = getGameAction(keyCode);
            } catch (IllegalArgumentException e) {
                return; // a key without a game action
            }
        }
        if (action == UP) {
            if (page > 0) {
                turnTo(page - 1);
            } else if (entry > 0) {
                open(entry - 1, -1);
            }
        } else if (action == DOWN || action == FIRE) {
            if (page + 1 < layout.pageCount(linesPerPage)) {
                turnTo(page + 1);
            } else if (entry + 1 < index.count()) {
                open(entry + 1, 0);
            }
        } else if (action == LEFT) {
            neighbour(-1);
        } else if (action == RIGHT) {
            neighbour(1);
        }
    }

    private void turnTo(int p) {
        page = p;
        anchor = layout.pageStart(page, linesPerPage);
        repaint();
    }

    private void neighbour(int step) {
        int e = entry + step;
        if (e >= 0 && e < index.count()) {
            open(e, 0);
        }
    }

    private void leave() {
        text = null;
        layout = null;
        entry = -1;
    }

    private void relayOut() {
        if (layout == null) {
            return;
        }
        try {
            layOut(anchor);
        } catch (OutOfMemoryError e) {
            leave();
            book.showError("手机内存不足，无法重新排版本章。");
            return;
        }
        repaint();
    }

    /** Wraps the open text to the screen as it is now; offset picks the page. */
    private void layOut(int offset) {
        font = Font.getFont(Font.FACE_SYSTEM, Font.STYLE_PLAIN, FONT_SIZES[settings.textSize]);
        laidOutWidth = getWidth();
        laidOutHeight = getHeight();
        int width = laidOutWidth - 2 * MARGIN;
        int height = laidOutHeight - headerHeight();
        linesPerPage = height / font.getHeight();
        if (linesPerPage < 1) {
            linesPerPage = 1;
        }
        layout = null;
        layout = LineLayout.wrap(text.chars, text.length, width, this);
        int pages = layout.pageCount(linesPerPage);
        page = offset < 0 ? pages - 1 : layout.pageOf(offset, linesPerPage);
    }

    private int headerHeight() {
        return headerFont.getHeight() + 2;
    }

    protected void paint(Graphics g) {
        int width = getWidth();
        int height = getHeight();
        if (layout != null && (width != laidOutWidth || height != laidOutHeight)) {
            relayOut(); // the screen changed size, e.g. when the commands came up
        }
        int background = settings.night ? 0x000000 : 0xFFFFF0;
        int foreground = settings.night ? 0xB4B4B4 : 0x000000;
        int dim = 0x808080;
        g.setClip(0, 0, width, height);
        g.setColor(background);
        g.fillRect(0, 0, width, height);
        if (layout == null) {
            return;
        }
        int header = headerHeight();
        String where = (page + 1) + "/" + layout.pageCount(linesPerPage);
        g.setFont(headerFont);
        g.setColor(dim);
        g.drawString(where, width - MARGIN, 0, Graphics.TOP | Graphics.RIGHT);
        g.setClip(0, 0, width - MARGIN * 3 - headerFont.stringWidth(where), header);
        g.drawString(index.titles[entry], MARGIN, 0, Graphics.TOP | Graphics.LEFT);
        g.setClip(0, 0, width, height);
        g.drawLine(0, header - 1, width, header - 1);

        g.setFont(font);
        g.setColor(foreground);
        int y = header;
        int line = page * linesPerPage;
        int last = line + linesPerPage;
        if (last > layout.lineCount()) {
            last = layout.lineCount();
        }
        for (; line < last; line++) {
            int start = layout.lineStart(line);
            int end = layout.lineEnd(line);
            if (end > start) {
                g.drawChars(text.chars, start, end - start, MARGIN, y, Graphics.TOP | Graphics.LEFT);
            }
            y += font.getHeight();
        }
    }
}
