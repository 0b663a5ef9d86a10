import java.awt.image.BufferedImage;
import java.awt.image.IndexColorModel;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

/**
 * Draws the reader's 16 x 16 icon, an open book, as a four-colour palette PNG
 * (small, and every MIDP 1.0 phone decodes palette PNGs).
 */
public final class MakeIcon {
    private static final String[] PICTURE = {
        "................",
        "................",
        ".BBBBBB..BBBBBB.",
        "BWWWWWWBBWWWWWWB",
        "BWGGGGWBBWGGGGWB",
        "BWWWWWWBBWWWWWWB",
        "BWGGGGWBBWGGGGWB",
        "BWWWWWWBBWWWWWWB",
        "BWGGGGWBBWGGGGWB",
        "BWWWWWWBBWWWWWWB",
        "BWGGGWWBBWGGGWWB",
        "BWWWWWWBBWWWWWWB",
        "BBBBBBBBBBBBBBBB",
        ".BBBBBB..BBBBBB.",
        "................",
        "................",
    };

    public static void main(String[] args) throws IOException {
        // index 0 transparent, then blue binding, white paper, grey lines of text
        byte[] r = { 0, (byte) 0x1F, (byte) 0xFF, (byte) 0x90 };
        byte[] g = { 0, (byte) 0x4E, (byte) 0xFF, (byte) 0x90 };
        byte[] b = { 0, (byte) 0x9A, (byte) 0xF4, (byte) 0x90 };
        IndexColorModel colours = new IndexColorModel(2, 4, r, g, b, 0);
        BufferedImage image = new BufferedImage(16, 16, BufferedImage.TYPE_BYTE_BINARY, colours);
        for (int y = 0; y < 16; y++) {
            for (int x = 0; x < 16; x++) {
                image.getRaster().setSample(x, y, 0, ".BWG".indexOf(PICTURE[y].charAt(x)));
            }
        }
        if (!ImageIO.write(image, "png", new File(args[0]))) {
            throw new IOException("no PNG writer");
        }
    }
}
