package com.pelmo.ebook;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertNotEquals;
import static org.junit.Assert.assertNull;
import static org.junit.Assert.assertTrue;

import org.junit.Test;

public class ReadingPositionTest {
    @Test
    public void roundTripsThroughARecord() {
        ReadingPosition p = new ReadingPosition();
        p.entry = 12;
        p.offset = 199_999;
        p.textSize = ReadingPosition.LARGE;
        p.night = true;
        ReadingPosition back = ReadingPosition.fromBytes(p.toBytes());
        assertEquals(12, back.entry);
        assertEquals(199_999, back.offset);
        assertEquals(ReadingPosition.LARGE, back.textSize);
        assertTrue(back.night);

        ReadingPosition fresh = ReadingPosition.fromBytes(new ReadingPosition().toBytes());
        assertEquals(-1, fresh.entry);
        assertEquals(ReadingPosition.MEDIUM, fresh.textSize);
    }

    @Test
    public void foreignOrDamagedRecordsAreIgnored() {
        ReadingPosition p = new ReadingPosition();
        p.entry = 3;
        byte[] good = p.toBytes();
        byte[] otherVersion = good.clone();
        otherVersion[0] = 2;
        byte[] badSize = good.clone();
        badSize[9] = 3;
        byte[] negative = good.clone();
        negative[5] = (byte) 0x80;
        assertNull(ReadingPosition.fromBytes(null));
        assertNull(ReadingPosition.fromBytes(new byte[0]));
        assertNull(ReadingPosition.fromBytes(java.util.Arrays.copyOf(good, good.length - 1)));
        assertNull(ReadingPosition.fromBytes(otherVersion));
        assertNull(ReadingPosition.fromBytes(badSize));
        assertNull(ReadingPosition.fromBytes(negative));
    }

    @Test
    public void writesAreSpacedByChangesAndByTime() {
        long[][] steps = {
            // the time of a change, whether it is written then (1) or waits (0)
            { 10_000, 1 },                               // nothing written yet
            { 10_100, 0 }, { 10_200, 0 }, { 10_300, 0 }, // quick turns wait...
            { 10_400, 1 },                               // ...four of them
            { 12_000, 0 }, { 13_399, 0 },
            { 13_400, 1 },                               // three seconds after the last write
            { 20_000, 1 }, { 30_000, 1 },                // a reader's pace: every page
            { 5_000, 0 }, { 5_001, 0 }, { 5_002, 0 },     // a clock set back: still every fourth
            { 5_003, 1 },
            { 5_004, 0 },
        };
        ReadingPosition p = new ReadingPosition();
        for (long[] step : steps) {
            boolean write = p.changed(step[0]);
            assertEquals("at " + step[0], step[1] == 1, write);
            if (write) {
                p.written(step[0]);
            }
        }
    }

    @Test
    public void storeNamesFitTheRecordStoreLimit() {
        String pair = new String(Character.toChars(0x20BB7));
        String longName = "一本书名很长很长很长很长很长很长很长很长很长很长很长的书第一卷";
        String[] names = { "", "短", "12345678901234567890123456789012", longName, longName + "2",
            "abcdefghijklmnopqrstuv" + pair + "wxyz0123456789" };
        java.util.Set<String> seen = new java.util.HashSet<>();
        for (String name : names) {
            String store = ReadingPosition.storeName(name);
            assertTrue(store, store.length() >= 1 && store.length() <= 32);
            assertTrue("distinct: " + store, seen.add(store));
            for (int i = 0; i < store.length(); i++) {
                if (Character.isHighSurrogate(store.charAt(i))) {
                    assertTrue("whole pair in " + store, i + 1 < store.length()
                        && Character.isLowSurrogate(store.charAt(i + 1)));
                }
            }
            if (name.length() <= 32 && name.length() > 0) {
                assertEquals(name, store);
            }
        }
        assertNotEquals(ReadingPosition.storeName(longName), ReadingPosition.storeName(longName + "2"));
        assertTrue(ReadingPosition.storeName(longName).startsWith(longName.substring(0, 20)));
    }
}
