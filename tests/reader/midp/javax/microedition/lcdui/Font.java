package javax.microedition.lcdui;

/** A phone's fonts: heights 12, 14 and 16; CJK as wide as high, the rest half. */
public final class Font {
    public static final int FACE_SYSTEM = 0;
    public static final int STYLE_PLAIN = 0;
    public static final int STYLE_BOLD = 1;
    public static final int SIZE_MEDIUM = 0;
    public static final int SIZE_SMALL = 8;
    public static final int SIZE_LARGE = 16;

    /** When set, measuring throws it: a phone running out of memory while a chapter is laid out. */
    public static Error failure;

    private final int height;

    private Font(int height) {
        this.height = height;
    }

    public static Font getFont(int face, int style, int size) {
        return new Font(size == SIZE_SMALL ? 12 : size == SIZE_LARGE ? 16 : 14);
    }

    public int getHeight() {
        return height;
    }

    public int charWidth(char ch) {
        if (failure != null) {
            throw failure;
        }
        return ch >= 0x2E80 ? height : height / 2;
    }

    public int stringWidth(String str) {
        int w = 0;
        for (int i = 0; i < str.length(); i++) {
            w += charWidth(str.charAt(i));
        }
        return w;
    }
}
