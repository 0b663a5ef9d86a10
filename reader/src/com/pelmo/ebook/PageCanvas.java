package com.pelmo.ebook;

import java.io.IOException;
import java.io.InputStream;
import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Command;
import javax.microedition.lcdui.CommandListener;
import javax.microedition.lcdui.Displayable;
import javax.microedition.lcdui.Font;
import javax.microedition.lcdui.Graphics;
import javax.microedition.lcdui.TextBox;
import javax.microedition.lcdui.TextField;

/**
 * The reading screen: one entry at a time, wrapped to the screen with the
 * phone's font and shown a page at a time, with the title, "page/pages" and
 * the share read on top. A Canvas, since phones cap TextBox and Form at a few
 * thousand characters.
 */
class PageCanvas extends Canvas implements CommandListener, TextMeasure {
    private static final int MARGIN = 2;
    private static final int[] FONT_SIZES = { Font.SIZE_SMALL, Font.SIZE_MEDIUM, Font.SIZE_LARGE };

    private final FormBook book;
    private final BookIndex index;
    private final ReadingPosition settings;
    private final Font headerFont = Font.getFont(Font.FACE_SYSTEM, Font.STYLE_PLAIN, Font.SIZE_SMALL);
    private Font font;
    /** The glyphs the package carries at the text size, null when the phone's font draws all. */
    private CarriedGlyphs glyphs;
    private int glyphSize = -1;
    /** The carried glyphs a page needs, ascending, and which page's they are. */
    private int[] needed = new int[0];
    private int neededEntry = -1;
    private int neededPage = -1;
    private int neededSize = -1;

    private int entry = -1;
    private ChapterPages chapter;
    /**
     * The offset the reader is at: the top of the page turned to, or the
     * place reopened. Layouts for other text sizes show the page holding it,
     * so that cycling the sizes never drifts away from it.
     */
    private int anchor;
    private int laidOutWidth;
    private int laidOutHeight;
    /** Where the pointer went down, to tell a tap from a drag; pressX is -1 while it is up. */
    private int pressX = -1;
    private int pressY;

    private final KeyMenu menu = new KeyMenu();
    /** Past the end of a volume's last entry: the page names the next volume. */
    private boolean ended;

    private final Command backCommand = new Command(Words.get(Word.CONTENTS), Command.BACK, 1);
    private final Command jumpCommand = new Command(Words.get(Word.JUMP), Command.SCREEN, 2);
    private final Command nextCommand = new Command(Words.get(Word.NEXT), Command.SCREEN, 3);
    private final Command previousCommand = new Command(Words.get(Word.PREVIOUS), Command.SCREEN, 4);
    private final Command sizeCommand = new Command(Words.get(Word.SIZE), Command.SCREEN, 5);
    private final Command nightCommand = new Command(Words.get(Word.NIGHT), Command.SCREEN, 6);
    private final Command keysCommand = new Command(Words.get(Word.KEYS), Command.SCREEN, 7);
    private final Command bookmarksCommand = new Command(Words.get(Word.BOOKMARKS), Command.SCREEN, 8);
    private final Command toPageCommand = new Command(Words.get(Word.TO_PAGE), Command.OK, 1);
    private final Command toPercentCommand = new Command(Words.get(Word.TO_PERCENT), Command.SCREEN, 2);
    private final Command cancelCommand = new Command(Words.get(Word.CANCEL), Command.BACK, 3);

    PageCanvas(FormBook book, BookIndex index, ReadingPosition settings) {
        this.book = book;
        this.index = index;
        this.settings = settings;
        addCommand(backCommand);
        addCommand(jumpCommand);
        addCommand(nextCommand);
        addCommand(previousCommand);
        addCommand(sizeCommand);
        addCommand(nightCommand);
        addCommand(keysCommand);
        addCommand(bookmarksCommand);
        setCommandListener(this);
    }

    /** Shows entry e from offset (negative: its last page), or tells why it cannot. */
    void open(int e, int offset) {
        // Let the old chapter go before the new one is laid out.
        leave();
        entry = e;
        anchor = offset;
        if (layOut()) {
            book.display().setCurrent(this);
            repaint();
            save(this);
        }
    }

    /**
     * Writes the entry and the top of the page shown, with the settings; a
     * failure is told over the screen next (null: not told).
     */
    void save(Displayable next) {
        note();
        book.saveSettings(next);
    }

    /** Notes the entry and the top of the page shown in the settings. */
    private void note() {
        if (chapter != null) {
            settings.entry = entry;
            settings.offset = anchor;
        }
    }

    /** After a page turn or a change of setting: written now or after a few more. */
    private void changed() {
        // No chapter: it could not be read again, and the reader has been told.
        if (chapter != null && settings.changed(book.now())) {
            save(this);
        }
    }

    public int charWidth(char c) {
        int glyph = glyphs == null ? -1 : glyphs.find(c);
        return glyph < 0 ? font.charWidth(c) : glyphs.advance(glyph);
    }

    public int pairWidth(char high, char low) {
        int glyph = glyphs == null ? -1 : glyphs.findPair(high, low);
        return glyph < 0 ? font.charWidth(high) + font.charWidth(low) : glyphs.advance(glyph);
    }

    private int lineHeight() {
        return glyphs != null && glyphs.ownLineHeight ? glyphs.lineHeight : font.getHeight();
    }

    /**
     * Reads the package's glyphs for the text size unless they are in hand;
     * false (the reader told why) when they cannot be read.
     */
    private boolean loadGlyphs() {
        if (glyphSize == settings.textSize) {
            return true;
        }
        glyphs = null; // the old size's first, to make room
        glyphSize = -1;
        neededEntry = -1;
        String problem;
        try {
            glyphs = CarriedGlyphs.open(getClass(), settings.textSize);
            glyphSize = settings.textSize;
            return true;
        } catch (IOException e) {
            problem = "内置字体已损坏，无法读取，安装包可能已损坏。";
        } catch (OutOfMemoryError e) {
            problem = "手机内存不足，无法打开内置字体。";
        }
        leave();
        book.showError(problem);
        return false;
    }

    public void commandAction(Command c, Displayable d) {
        if (c == backCommand) {
            int shown = entry;
            note();
            leave();
            book.showContents(shown);
        } else if (c == jumpCommand) {
            TextBox box = new TextBox(Words.fill(Word.JUMP_TITLE, String.valueOf(chapter.pageCount())), "", 7,
                TextField.NUMERIC);
            box.addCommand(toPageCommand);
            box.addCommand(toPercentCommand);
            box.addCommand(cancelCommand);
            box.setCommandListener(this);
            book.display().setCurrent(box);
        } else if (c == toPageCommand || c == toPercentCommand) {
            jump(d, ((TextBox) d).getString(), c == toPercentCommand);
        } else if (c == cancelCommand) {
            book.display().setCurrent(this);
        } else if (c == nextCommand) {
            neighbour(1);
        } else if (c == previousCommand) {
            neighbour(-1);
        } else if (c == sizeCommand) {
            settings.textSize = (settings.textSize + 1) % FONT_SIZES.length;
            relayOut();
            changed();
        } else if (c == nightCommand) {
            settings.night = !settings.night;
            repaint();
            changed();
        } else if (c == keysCommand) {
            book.showKeys();
        } else if (c == bookmarksCommand) {
            book.showBookmarks();
        }
    }

    /** Carries out the item chosen in the keypad menu. */
    private void chosen(int item) {
        repaint();
        if (item == KeyMenu.NONE || KeyMenu.ITEMS[item] == Word.READ) {
            return;
        }
        if (KeyMenu.ITEMS[item] == Word.EXIT) {
            book.exit();
            return;
        }
        // The commands of KeyMenu.ITEMS between 阅读 and 退出, in its order.
        Command[] commands = { backCommand, bookmarksCommand, jumpCommand, sizeCommand, nightCommand, keysCommand };
        commandAction(commands[item - 1], this);
    }

    /** The entry shown and the top of its page, for a bookmark. */
    int entry() {
        return entry;
    }

    int anchor() {
        return anchor;
    }

    /** The words the page shown starts with, line breaks left out. */
    String firstWords() {
        StringBuffer b = new StringBuffer();
        char[] text = chapter.chars();
        for (int line = 0; line < chapter.lineCount() && b.length() < Bookmarks.WORDS; line++) {
            for (int i = chapter.lineStart(line); i < chapter.lineEnd(line) && b.length() < Bookmarks.WORDS; i++) {
                if (text[i] != '\r' && text[i] != '\n') {
                    b.append(text[i]);
                }
            }
        }
        return b.toString();
    }

    /** Goes to the page number typed, or to the page holding that percentage of the text. */
    private void jump(Displayable box, String typed, boolean percent) {
        int pages = chapter.pageCount();
        int n;
        try {
            n = BookIndex.number(typed);
        } catch (IOException e) {
            n = -1;
        }
        if (percent && n >= 0 && n <= 100) {
            int length = chapter.pageStart(pages);
            n = chapter.pageOf((int) ((long) length * n / 100)) + 1;
        } else if (percent || n < 1 || n > pages) {
            book.alert(percent ? Words.fill(Word.NOT_PERCENT, typed)
                : Words.fill(Word.NOT_PAGE, new String[] { typed, String.valueOf(pages) }), box);
            return;
        }
        book.display().setCurrent(this);
        turnTo(n - 1);
    }

    protected void keyPressed(int keyCode) {
        key(keyCode);
    }

    protected void keyRepeated(int keyCode) {
        key(keyCode);
    }

    protected void pointerPressed(int x, int y) {
        pressX = x;
        pressY = y;
    }

    /**
     * A horizontal drag turns the way the finger went (leftwards: forward); a
     * tap right of or below the diagonal from the top right corner to the
     * bottom left one turns forward, elsewhere back.
     */
    protected void pointerReleased(int x, int y) {
        int x0 = pressX;
        pressX = -1;
        if (chapter == null || x0 < 0) {
            return; // no chapter, or the finger came down on another screen
        }
        if (menu.open) {
            chosen(menu.tap(x, y));
            return;
        }
        int width = getWidth();
        int height = getHeight();
        int dx = Math.abs(x - x0);
        int dy = Math.abs(y - pressY);
        int slop = width / 10 + 1;
        if (dx >= slop && dx > dy) {
            turn(x < x0);
        } else if (dx < slop && dy < slop && y < headerHeight()) {
            menu.show(); // a tap on the title bar
            repaint();
        } else if (dx < slop && dy < slop) {
            turn(x * height + y * width > width * height);
        }
    }

    private void key(int keyCode) {
        if (chapter == null) {
            return;
        }
        if (menu.open) {
            int action;
            try {
                action = getGameAction(keyCode);
            } catch (IllegalArgumentException e) {
                action = 0;
            }
            chosen(menu.key(keyCode, action));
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
        } else if (keyCode == KEY_NUM0) {
            menu.show();
            repaint();
            return;
        } else if (keyCode == KEY_NUM1) {
            book.showBookmarks();
            return;
        } else {
            try {
                action = getGameAction(keyCode);
            } catch (IllegalArgumentException e) {
                return; // a key without a game action
            }
        }
        if (action == UP || action == DOWN || action == FIRE) {
            turn(action != UP);
        } else if (action == LEFT) {
            neighbour(-1);
        } else if (action == RIGHT) {
            neighbour(1);
        }
    }

    /** A page on or back, into the next or previous entry past either end. */
    private void turn(boolean forward) {
        if (ended) {
            ended = forward; // back: the last page again
            repaint();
            return;
        }
        int p = chapter.page() + (forward ? 1 : -1);
        if (p >= 0 && p < chapter.pageCount()) {
            turnTo(p);
        } else if (forward && entry == index.count() - 1) {
            ended = book.volumeEndNote() != null;
            repaint();
        } else if (forward) {
            neighbour(1);
        } else if (entry > 0) {
            open(entry - 1, -1);
        }
    }

    private void turnTo(int p) {
        if (read(p)) {
            anchor = chapter.pageStart(p);
            repaint();
            changed();
        }
    }

    private void neighbour(int step) {
        int e = entry + step;
        if (e >= 0 && e < index.count()) {
            open(e, 0);
        }
    }

    private void leave() {
        chapter = null;
        entry = -1;
        ended = false;
    }

    private void relayOut() {
        if (chapter != null && layOut()) {
            repaint();
        }
    }

    /**
     * Cuts the open entry into pages for the screen as it is now and shows the
     * page holding the anchor (a negative anchor: the last page).
     */
    private boolean layOut() {
        font = Font.getFont(Font.FACE_SYSTEM, Font.STYLE_PLAIN, FONT_SIZES[settings.textSize]);
        laidOutWidth = getWidth();
        laidOutHeight = getHeight();
        chapter = null;
        if (!loadGlyphs()) {
            return false;
        }
        int linesPerPage = (laidOutHeight - headerHeight()) / lineHeight();
        chapter = new ChapterPages(laidOutWidth - 2 * MARGIN, linesPerPage, this);
        if (!read(-1)) {
            return false;
        }
        if (anchor < 0) {
            anchor = chapter.pageStart(chapter.pageCount() - 1);
        }
        return read(chapter.pageOf(anchor));
    }

    /**
     * Reads the open entry again: the pass for a page of -1, else page p.
     * When it cannot, lets the chapter go and tells the reader why.
     */
    private boolean read(int p) {
        String title = index.titles[entry];
        String problem;
        try {
            // Opening the entry may itself take the heap: a phone's inflater wants its window.
            InputStream in = getClass().getResourceAsStream(index.resourceName(entry));
            if (in == null) {
                problem = Words.fill(Word.NO_ENTRY, title);
            } else {
                try {
                    if (p < 0) {
                        chapter.layOut(in);
                    } else {
                        chapter.show(in, p);
                    }
                } finally {
                    in.close();
                }
                return true;
            }
        } catch (IOException e) {
            problem = Words.fill(Word.BROKEN_ENTRY, title);
        } catch (OutOfMemoryError e) {
            chapter = null; // room for the message
            problem = Words.fill(Word.NO_MEMORY_ENTRY, title);
        }
        leave();
        book.showError(problem);
        return false;
    }

    private int headerHeight() {
        return headerFont.getHeight() + 2;
    }

    protected void paint(Graphics g) {
        int width = getWidth();
        int height = getHeight();
        if (chapter != null && (width != laidOutWidth || height != laidOutHeight)) {
            relayOut(); // the screen changed size, e.g. when the commands came up
        }
        int background = settings.night ? 0x000000 : 0xFFFFF0;
        int foreground = settings.night ? 0xB4B4B4 : 0x000000;
        int dim = 0x808080;
        g.setClip(0, 0, width, height);
        g.setColor(background);
        g.fillRect(0, 0, width, height);
        if (chapter == null) {
            return;
        }
        int header = headerHeight();
        String where = (chapter.page() + 1) + "/" + chapter.pageCount() + " " + chapter.percentRead() + "%";
        g.setFont(headerFont);
        g.setColor(dim);
        g.drawString(where, width - MARGIN, 0, Graphics.TOP | Graphics.RIGHT);
        g.setClip(0, 0, width - MARGIN * 3 - headerFont.stringWidth(where), header);
        g.drawString(index.titles[entry], MARGIN, 0, Graphics.TOP | Graphics.LEFT);
        g.setClip(0, 0, width, height);
        g.drawLine(0, header - 1, width, header - 1);

        g.setFont(font);
        g.setColor(foreground);
        if (glyphs != null) {
            drawWithGlyphs(g, header);
            return;
        }
        char[] text = chapter.chars();
        int y = header;
        for (int line = 0; line < chapter.lineCount(); line++) {
            int start = chapter.lineStart(line);
            int end = chapter.lineEnd(line);
            if (end > start) {
                g.drawChars(text, start, end - start, MARGIN, y, Graphics.TOP | Graphics.LEFT);
            }
            y += font.getHeight();
        }
        paintOver(g, background, foreground);
    }

    /** What covers the page: the end of the volume, the keypad menu. */
    private void paintOver(Graphics g, int background, int foreground) {
        int width = getWidth();
        int height = getHeight();
        if (ended) {
            g.setColor(background);
            g.fillRect(0, 0, width, height);
            paintEnd(g, foreground);
        }
        if (menu.open) {
            menu.paint(g, font, width, height, background, foreground);
        }
    }

    /** The line that names the next volume, wrapped to the screen as the text is, on an empty page. */
    private void paintEnd(Graphics g, int foreground) {
        char[] note = book.volumeEndNote().toCharArray();
        g.setFont(font);
        g.setColor(foreground);
        int y = headerHeight();
        for (int start = 0; start < note.length;) {
            int end = LineBreaker.nextLine(note, start, note.length, getWidth() - 2 * MARGIN, this);
            g.drawChars(note, start, end - start, MARGIN, y, Graphics.TOP | Graphics.LEFT);
            y += font.getHeight();
            start = end;
        }
    }

    /**
     * Draws the page's lines with the carried glyphs, at the advances the
     * layout measured: first what the phone's font draws, in runs, then the
     * carried glyphs, their cells read as the buffer holds them.
     */
    private void drawWithGlyphs(Graphics g, int top) {
        char[] text = chapter.chars();
        int count = neededGlyphs(text);
        drawLines(g, top, text, -1);
        // The page's cells stay loaded while it is shown again, when they fit the buffer.
        if (neededEntry == entry && neededPage == chapter.page() && neededSize == glyphSize) {
            drawLines(g, top, text, 1);
            return;
        }
        neededEntry = -1;
        try {
            for (int done = 0; done < count;) {
                int next = glyphs.load(getClass(), needed, done, count);
                drawLines(g, top, text, 1);
                if (done == 0 && next == count) {
                    neededEntry = entry;
                    neededPage = chapter.page();
                    neededSize = glyphSize;
                }
                done = next;
            }
        } catch (IOException e) {
            // The entry read at the start cannot be read now: the glyphs stay
            // blank rather than the page being lost.
            glyphs.unload();
        }
    }

    /** The carried glyphs of the page shown into needed, ascending without repeats; their count. */
    private int neededGlyphs(char[] text) {
        int count = 0;
        for (int line = 0; line < chapter.lineCount(); line++) {
            int end = chapter.lineEnd(line);
            for (int i = chapter.lineStart(line); i < end; i++) {
                int glyph = glyphs.glyphAt(text, i, end);
                if (glyph < 0) {
                    continue;
                }
                if (count == needed.length) {
                    int[] bigger = new int[count + 32];
                    System.arraycopy(needed, 0, bigger, 0, count);
                    needed = bigger;
                }
                // Insertion into the ascending list, leaving out repeats.
                int at = count;
                while (at > 0 && needed[at - 1] > glyph) {
                    at--;
                }
                if (at > 0 && needed[at - 1] == glyph) {
                    continue;
                }
                System.arraycopy(needed, at, needed, at + 1, count - at);
                needed[at] = glyph;
                count++;
            }
        }
        return count;
    }

    /**
     * Walks the page's lines at the measured advances: with carried < 0 draws
     * the runs the phone's font draws, else the carried glyphs whose cells
     * are loaded.
     */
    private void drawLines(Graphics g, int top, char[] text, int carried) {
        int y = top;
        int height = lineHeight();
        for (int line = 0; line < chapter.lineCount(); line++) {
            int end = chapter.lineEnd(line);
            int x = MARGIN;
            int run = -1;
            int runX = 0;
            for (int i = chapter.lineStart(line); i <= end; i++) {
                int glyph = i < end ? glyphs.glyphAt(text, i, end) : -1;
                boolean phone = i < end && glyph < 0 && text[i] != '\r';
                if (carried < 0 && !phone && run >= 0) {
                    g.drawChars(text, run, i - run, runX, y, Graphics.TOP | Graphics.LEFT);
                    run = -1;
                }
                if (i == end) {
                    break;
                }
                boolean pair = i + 1 < end && text[i] >= '\uD800' && text[i] <= '\uDBFF'
                    && text[i + 1] >= '\uDC00' && text[i + 1] <= '\uDFFF';
                int w;
                if (glyph >= 0) {
                    w = glyphs.advance(glyph);
                    if (carried >= 0) {
                        glyphs.draw(g, glyph, x, y);
                    }
                } else if (text[i] == '\r') {
                    w = 0;
                } else {
                    w = pair ? pairWidth(text[i], text[i + 1]) : charWidth(text[i]);
                    if (run < 0) {
                        run = i;
                        runX = x;
                    }
                }
                x += w;
                if (pair) {
                    i++;
                }
            }
            y += height;
        }
    }
}
