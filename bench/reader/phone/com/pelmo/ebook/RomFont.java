package com.pelmo.ebook;

import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.util.HashMap;
import java.util.Map;
import javax.microedition.lcdui.Graphics;

/**
 * The bench phone's own font: a bitmap per character and size, made once
 * from the desktop's font and then copied pixel by pixel, as a phone copies
 * its font's bitmaps from its memory. So a page drawn with the phone's font
 * and one drawn with the carried glyphs' runs cost the same kind of work.
 */
final class RomFont implements Graphics.PhoneFont {
    private final Map<Integer, boolean[][]> bitmaps = new HashMap<>();

    public boolean[][] bits(char c, int height, int width) {
        return bitmaps.computeIfAbsent(height << 16 | c, key -> render(c, height, width));
    }

    private static boolean[][] render(char c, int height, int width) {
        BufferedImage image = new BufferedImage(Math.max(1, width), height, BufferedImage.TYPE_BYTE_BINARY);
        java.awt.Graphics2D g = image.createGraphics();
        g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_OFF);
        g.setFont(new java.awt.Font(java.awt.Font.SANS_SERIF, java.awt.Font.PLAIN, height - 2));
        g.drawString(String.valueOf(c), 0, height - 3);
        g.dispose();
        boolean[][] bits = new boolean[height][width];
        for (int row = 0; row < height; row++) {
            for (int col = 0; col < width; col++) {
                bits[row][col] = (image.getRGB(col, row) & 0xFFFFFF) != 0;
            }
        }
        return bits;
    }
}
