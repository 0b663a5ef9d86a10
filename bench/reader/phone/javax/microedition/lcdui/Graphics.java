package javax.microedition.lcdui;

import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.Map;

/**
 * The bench's phone screen, in place of the test phone's (which only records
 * texts): a frame buffer of 0xRRGGBB pixels that fillRect fills and
 * drawChars draws into from the phone's own font, bitmaps made once per
 * character and size and then copied pixel by pixel, as a phone copies its
 * font's bitmaps from its memory. So a page drawn with the phone's font and
 * one drawn with the carried glyphs' runs cost the same kind of work.
 */
public class Graphics {
    public static final int HCENTER = 1;
    public static final int LEFT = 4;
    public static final int RIGHT = 8;
    public static final int TOP = 16;

    /** The phone's font: per height, per character, its bitmap (rows of booleans). */
    private static final Map<Integer, Map<Character, boolean[][]>> ROM = new HashMap<>();

    public final java.util.List<String> texts = new ArrayList<>();
    public int background = -1;
    private int color;
    private Font font = Font.getFont(Font.FACE_SYSTEM, Font.STYLE_PLAIN, Font.SIZE_MEDIUM);
    private final int width;
    private final int height;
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

    public void setFont(Font font) {
        this.font = font;
    }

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

    public void drawLine(int x1, int y1, int x2, int y2) {
        fillRect(Math.min(x1, x2), Math.min(y1, y2), Math.abs(x2 - x1) + 1, Math.abs(y2 - y1) + 1);
    }

    public void drawRect(int x, int y, int w, int h) {}

    public void drawString(String str, int x, int y, int anchor) {
        drawChars(str.toCharArray(), 0, str.length(), x, y, anchor);
    }

    public void drawChars(char[] data, int offset, int length, int x, int y, int anchor) {
        if (length <= 0 || offset < 0 || offset + length > data.length) {
            throw new ArrayIndexOutOfBoundsException("drawChars " + offset + "+" + length);
        }
        int h = font.getHeight();
        Map<Character, boolean[][]> glyphs = ROM.computeIfAbsent(h, k -> new HashMap<>());
        for (int i = offset; i < offset + length; i++) {
            char c = data[i];
            boolean[][] bits = glyphs.computeIfAbsent(c, k -> render(k, font));
            for (int row = 0; row < bits.length; row++) {
                int py = y + row;
                if (py < clipY || py >= clipBottom) {
                    continue;
                }
                for (int col = 0; col < bits[row].length; col++) {
                    int px = x + col;
                    if (bits[row][col] && px >= clipX && px < clipRight) {
                        pixels[py * width + px] = color;
                    }
                }
            }
            x += font.charWidth(c);
        }
    }

    /** The character's bitmap at the font's size, from the desktop's font. */
    private static boolean[][] render(char c, Font font) {
        int h = font.getHeight();
        int w = Math.max(1, font.charWidth(c));
        BufferedImage image = new BufferedImage(w, h, BufferedImage.TYPE_BYTE_BINARY);
        java.awt.Graphics2D g = image.createGraphics();
        g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_OFF);
        g.setFont(new java.awt.Font(java.awt.Font.SANS_SERIF, java.awt.Font.PLAIN, h - 2));
        g.drawString(String.valueOf(c), 0, h - 3);
        g.dispose();
        boolean[][] bits = new boolean[h][w];
        for (int row = 0; row < h; row++) {
            for (int col = 0; col < w; col++) {
                bits[row][col] = (image.getRGB(col, row) & 0xFFFFFF) != 0;
            }
        }
        return bits;
    }

    public void setClip(int x, int y, int w, int h) {
        clipX = Math.max(0, x);
        clipY = Math.max(0, y);
        clipRight = Math.min(width, x + w);
        clipBottom = Math.min(height, y + h);
    }
}
