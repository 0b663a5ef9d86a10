package javax.microedition.lcdui;

public class Graphics {
    public static final int LEFT = 4;
    public static final int RIGHT = 8;
    public static final int TOP = 16;

    private Graphics() {}
    public void setColor(int rgb) {}
    public void setFont(Font font) {}
    public void fillRect(int x, int y, int width, int height) {}
    public void drawLine(int x1, int y1, int x2, int y2) {}
    public void drawRect(int x, int y, int width, int height) {}
    public void drawString(String str, int x, int y, int anchor) {}
    public void drawChars(char[] data, int offset, int length, int x, int y, int anchor) {}
    public void setClip(int x, int y, int width, int height) {}
}
