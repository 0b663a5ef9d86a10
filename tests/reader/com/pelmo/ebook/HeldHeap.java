package com.pelmo.ebook;

import java.lang.reflect.Field;
import java.lang.reflect.Modifier;
import java.util.ArrayDeque;
import java.util.IdentityHashMap;
import java.util.Map;

/**
 * The heap an object graph holds, counted structurally the way a small
 * 32-bit phone VM lays objects out, so that the figure is the same on every
 * run and does not wait on a garbage collector: an object takes an 8-byte
 * header and 4 bytes per field (8 for long), an array a 12-byte header and
 * its elements, rounded up to 4 bytes.
 *
 * The walk follows the fields of the reader's and the stand-in phone's
 * classes and the elements of arrays; of the JDK's own objects only String
 * and StringBuffer are counted as what they hold, the rest as a bare object,
 * since a phone has its own.
 */
final class HeldHeap {
    private static final int HEADER = 8;
    private static final int ARRAY_HEADER = 12;

    private HeldHeap() {}

    static long of(Object root) {
        Map<Object, Boolean> seen = new IdentityHashMap<>();
        ArrayDeque<Object> todo = new ArrayDeque<>();
        todo.push(root);
        seen.put(root, true);
        long bytes = 0;
        while (!todo.isEmpty()) {
            Object o = todo.pop();
            Class<?> type = o.getClass();
            if (type.isArray()) {
                bytes += array(o, seen, todo);
            } else if (o instanceof String) {
                bytes += HEADER + 3 * 4 + chars(((String) o).length());
            } else if (o instanceof StringBuffer) {
                bytes += HEADER + 3 * 4 + chars(((StringBuffer) o).capacity());
            } else if (type.getName().startsWith("java.")) {
                bytes += HEADER;
            } else {
                bytes += fields(o, seen, todo);
            }
        }
        return bytes;
    }

    private static long chars(int n) {
        return round(ARRAY_HEADER + 2L * n);
    }

    private static long round(long n) {
        return (n + 3) & ~3L;
    }

    private static long array(Object a, Map<Object, Boolean> seen, ArrayDeque<Object> todo) {
        Class<?> element = a.getClass().getComponentType();
        int length = java.lang.reflect.Array.getLength(a);
        if (!element.isPrimitive()) {
            for (Object o : (Object[]) a) {
                follow(o, seen, todo);
            }
        }
        return round(ARRAY_HEADER + (long) length * size(element));
    }

    private static long fields(Object o, Map<Object, Boolean> seen, ArrayDeque<Object> todo) {
        long bytes = HEADER;
        for (Class<?> c = o.getClass(); c != null && c != Object.class; c = c.getSuperclass()) {
            for (Field f : c.getDeclaredFields()) {
                if (Modifier.isStatic(f.getModifiers())) {
                    continue;
                }
                Class<?> type = f.getType();
                bytes += type == long.class || type == double.class ? 8 : 4;
                if (!type.isPrimitive()) {
                    f.setAccessible(true);
                    try {
                        follow(f.get(o), seen, todo);
                    } catch (IllegalAccessException e) {
                        throw new AssertionError(e);
                    }
                }
            }
        }
        return bytes;
    }

    private static int size(Class<?> element) {
        if (element == byte.class || element == boolean.class) {
            return 1;
        }
        if (element == char.class || element == short.class) {
            return 2;
        }
        return element == long.class || element == double.class ? 8 : 4;
    }

    private static void follow(Object o, Map<Object, Boolean> seen, ArrayDeque<Object> todo) {
        if (o != null && seen.put(o, true) == null) {
            todo.push(o);
        }
    }
}
