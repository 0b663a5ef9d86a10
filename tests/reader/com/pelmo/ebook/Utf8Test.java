package com.pelmo.ebook;

import static org.junit.Assert.assertEquals;

import java.nio.charset.StandardCharsets;
import java.util.Random;
import org.junit.Test;

public class Utf8Test {
    private static String decode(int... bytes) {
        byte[] b = new byte[bytes.length];
        for (int i = 0; i < b.length; i++) {
            b[i] = (byte) bytes[i];
        }
        return Utf8.decode(b, 0, b.length);
    }

    @Test
    public void decodesEverySequenceLength() {
        String[] texts = { "", "Hello, 世界", "站长提示", "é ß ©", "\u0000\u007F\u0080\u07FF\u0800\uFFFF",
            new String(Character.toChars(0x10000)) + new String(Character.toChars(0x1F600))
                + new String(Character.toChars(0x10FFFF)) };
        for (String text : texts) {
            byte[] b = text.getBytes(StandardCharsets.UTF_8);
            assertEquals(text, Utf8.decode(b, 0, b.length));
        }
    }

    @Test
    public void fourByteSequenceBecomesASurrogatePair() {
        assertEquals("\uD83D\uDE00", decode(0xF0, 0x9F, 0x98, 0x80));
    }

    @Test
    public void decodesOnlyTheGivenRange() {
        byte[] b = "ab中cd".getBytes(StandardCharsets.UTF_8);
        assertEquals("中", Utf8.decode(b, 2, 3));
    }

    @Test
    public void agreesWithTheJdkOnRandomValidText() {
        Random random = new Random(7);
        StringBuilder text = new StringBuilder();
        for (int i = 0; i < 20000; i++) {
            int cp;
            do {
                cp = random.nextInt(4) == 0 ? random.nextInt(0x110000) : random.nextInt(0x3000);
            } while (cp >= 0xD800 && cp <= 0xDFFF);
            text.appendCodePoint(cp);
        }
        byte[] b = text.toString().getBytes(StandardCharsets.UTF_8);
        assertEquals(text.toString(), Utf8.decode(b, 0, b.length));
    }

    @Test
    public void malformedSequencesBecomeReplacementsAndDecodingGoesOn() {
        String r = "\uFFFD";
        assertEquals("a" + r + "b", decode('a', 0x80, 'b'));             // stray continuation byte
        assertEquals("a" + r + "b", decode('a', 0xE4, 0xB8, 'b'));       // sequence cut short
        assertEquals("a" + r, decode('a', 0xE4, 0xB8));                  // cut at the end
        assertEquals(r + r + "x", decode(0xC0, 0x80, 'x'));              // overlong two-byte form
        assertEquals(r, decode(0xE0, 0x80, 0x80));                       // overlong three-byte form
        assertEquals(r, decode(0xED, 0xA0, 0x80));                       // encoded surrogate
        assertEquals(r, decode(0xF4, 0x90, 0x80, 0x80));                 // beyond U+10FFFF
        assertEquals(r + r, decode(0xFE, 0xFF));                         // never-valid bytes
    }
}
