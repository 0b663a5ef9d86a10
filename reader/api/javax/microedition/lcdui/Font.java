package javax.microedition.lcdui;

public final class Font {
    public static final int FACE_SYSTEM = 0;
    public static final int STYLE_PLAIN = 0;
    public static final int SIZE_MEDIUM = 0;
    public static final int SIZE_SMALL = 8;
    public static final int SIZE_LARGE = 16;

    private Font() {}
    public static Font getFont(int face, int style, int size) { return null; }
    public int getHeight() { return 0; }
    public int charWidth(char ch) { return 0; }
    public int stringWidth(String str) { return 0; }
}
