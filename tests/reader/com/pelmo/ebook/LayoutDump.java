package com.pelmo.ebook;

import java.io.BufferedReader;
import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.InputStreamReader;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;

/**
 * The reader's layout of texts the window's layout test sends, for it to
 * compare with the window's own (src/layout). Runs the class files that ship.
 *
 * Argument: a file of the glyph widths, 65536 bytes per text size (the width
 * of every UTF-16 unit), so both sides measure with one table. Standard
 * input: a case a line, "textSize width linesPerPage units" with the text as
 * hexadecimal UTF-16 units, four digits each. Standard output: a line a case,
 * the page starts (the last one the text's length), "|", every line's start.
 */
public final class LayoutDump {
    private LayoutDump() {}

    public static void main(String[] args) throws IOException {
        final byte[] widths = Files.readAllBytes(Paths.get(args[0]));
        BufferedReader in = new BufferedReader(new InputStreamReader(System.in, StandardCharsets.US_ASCII));
        PrintStream out = new PrintStream(System.out, false, "US-ASCII");
        for (String line = in.readLine(); line != null; line = in.readLine()) {
            String[] fields = line.split(" ", -1);
            final int size = Integer.parseInt(fields[0]);
            TextMeasure measure = new TextMeasure() {
                public int charWidth(char c) {
                    return widths[size * 65536 + c] & 0xFF;
                }

                public int pairWidth(char high, char low) {
                    return charWidth(high) + charWidth(low);
                }
            };
            String hex = fields[3];
            byte[] entry = new byte[hex.length() / 2];
            for (int i = 0; i < hex.length(); i += 4) {
                int unit = Integer.parseInt(hex.substring(i, i + 4), 16);
                entry[i / 2] = (byte) unit;
                entry[i / 2 + 1] = (byte) (unit >> 8);
            }
            ChapterPages pages = new ChapterPages(Integer.parseInt(fields[1]), Integer.parseInt(fields[2]), measure);
            pages.layOut(new ByteArrayInputStream(entry));
            StringBuilder starts = new StringBuilder();
            StringBuilder lines = new StringBuilder();
            for (int p = 0; p < pages.pageCount(); p++) {
                starts.append(pages.pageStart(p)).append(' ');
                pages.show(new ByteArrayInputStream(entry), p);
                for (int l = 0; l < pages.lineCount(); l++) {
                    lines.append(' ').append(pages.pageStart(p) + pages.lineStart(l));
                }
            }
            out.println(starts.toString() + pages.pageStart(pages.pageCount()) + " |" + lines);
        }
        out.flush();
    }
}
