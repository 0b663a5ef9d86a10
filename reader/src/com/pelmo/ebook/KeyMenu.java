package com.pelmo.ebook;

import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Font;
import javax.microedition.lcdui.Graphics;

/**
 * The reading screen's own menu, drawn over the page: every command within
 * reach of the keypad alone (or a tap), for phones and emulators whose soft
 * keys are missing. Its number keys choose an item, the arrows and select
 * move and choose, 0 closes it.
 */
final class KeyMenu {
    /** The items, in the order their number keys give. */
    static final int[] ITEMS = { Word.READ, Word.CONTENTS, Word.BOOKMARKS, Word.JUMP, Word.MENU_SIZE,
        Word.MENU_NIGHT, Word.KEYS, Word.EXIT };
    /** What key() and tap() give while the menu stays open, or once it closed with nothing chosen. */
    static final int NONE = -1;

    boolean open;
    private int selected;
    /** Where the items were last drawn, for taps. */
    private int top;
    private int left;
    private int width;
    private int rowHeight;

    void show() {
        open = true;
        selected = 0;
    }

    /** A key while open: the item chosen (the menu then closes) or NONE. */
    int key(int keyCode, int action) {
        if (keyCode >= Canvas.KEY_NUM1 && keyCode < Canvas.KEY_NUM1 + ITEMS.length) {
            return choose(keyCode - Canvas.KEY_NUM1);
        }
        if (keyCode == Canvas.KEY_NUM0) {
            open = false;
        } else if (action == Canvas.UP || action == Canvas.DOWN) {
            selected = (selected + (action == Canvas.UP ? ITEMS.length - 1 : 1)) % ITEMS.length;
        } else if (action == Canvas.FIRE) {
            return choose(selected);
        }
        return NONE;
    }

    /** A tap while open: the item under it, or NONE (a tap outside the items closes the menu). */
    int tap(int x, int y) {
        int row = (y - top) / rowHeight;
        if (x >= left && x < left + width && y >= top && row < ITEMS.length) {
            return choose(row);
        }
        open = false;
        return NONE;
    }

    private int choose(int item) {
        open = false;
        return item;
    }

    void paint(Graphics g, Font font, int screenWidth, int screenHeight, int background, int foreground) {
        rowHeight = font.getHeight() + 2;
        width = 0;
        for (int i = 0; i < ITEMS.length; i++) {
            width = Math.max(width, font.stringWidth(label(i)));
        }
        width = Math.min(width + 8, screenWidth);
        int height = rowHeight * ITEMS.length;
        left = (screenWidth - width) / 2;
        top = Math.max(0, (screenHeight - height) / 2);
        g.setFont(font);
        g.setColor(background);
        g.fillRect(left, top, width, height);
        g.setColor(foreground);
        g.drawRect(left, top, width - 1, height - 1);
        g.fillRect(left, top + selected * rowHeight, width, rowHeight);
        for (int i = 0; i < ITEMS.length; i++) {
            g.setColor(i == selected ? background : foreground);
            g.drawString(label(i), left + 4, top + i * rowHeight + 1, Graphics.TOP | Graphics.LEFT);
        }
    }

    private static String label(int i) {
        return (i + 1) + " " + Words.get(ITEMS[i]);
    }
}
