package javax.microedition.lcdui;

import java.util.ArrayList;

/** Records what is drawn: the texts, in order, and the pixels filled (within the clip). */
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
    /** The screen's pixels as 0xRRGGBB, row by row; only fillRect and drawLine colour them. */
    public final int[] pixels;
    private int clipX;
    private int clipY;
    private int clipRight;
    private int clipBottom;

    Graphics(int width, int height) {
        this.width = width;
        this.height = height;
        pixels = new int[width * height];
        setClip(0, 0, width, height);
    }

    public int pixel(int x, int y) {
        return pixels[y * width + x];
    }

    public void setColor(int rgb) {
        color = rgb;
    }

    public void setFont(Font font) {}

    public void fillRect(int x, int y, int w, int h) {
        if (x <= 0 && y <= 0 && w >= width && h >= height) {
            background = color;
        }
        for (int row = Math.max(y, clipY); row < Math.min(y + h, clipBottom); row++) {
            for (int col = Math.max(x, clipX); col < Math.min(x + w, clipRight); col++) {
                pixels[row * width + col] = color;
            }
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

    public void setClip(int x, int y, int w, int h) {
        clipX = Math.max(0, x);
        clipY = Math.max(0, y);
        clipRight = Math.min(width, x + w);
        clipBottom = Math.min(height, y + h);
    }
}
