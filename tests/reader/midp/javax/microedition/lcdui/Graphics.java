package javax.microedition.lcdui;

import java.util.ArrayList;

/** Records what is drawn: the texts, in order. */
public class Graphics {
    public static final int HCENTER = 1;
    public static final int LEFT = 4;
    public static final int RIGHT = 8;
    public static final int TOP = 16;

    public final java.util.List<String> texts = new ArrayList<>();
    public int background = -1;
    private int color;
    private final int width;
    private final int height;

    Graphics(int width, int height) {
        this.width = width;
        this.height = height;
    }

    public void setColor(int rgb) {
        color = rgb;
    }

    public void setFont(Font font) {}

    public void fillRect(int x, int y, int w, int h) {
        if (x <= 0 && y <= 0 && w >= width && h >= height) {
            background = color;
        }
    }

    public void drawLine(int x1, int y1, int x2, int y2) {}

    public void drawRect(int x, int y, int w, int h) {}

    public void drawString(String str, int x, int y, int anchor) {
        texts.add(str);
    }

    public void drawChars(char[] data, int offset, int length, int x, int y, int anchor) {
        if (length <= 0 || offset < 0 || offset + length > data.length) {
            throw new ArrayIndexOutOfBoundsException("drawChars " + offset + "+" + length);
        }
        texts.add(new String(data, offset, length));
    }

    public void setClip(int x, int y, int w, int h) {}
}
