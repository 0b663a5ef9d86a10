package java.lang;

public final class String {
    public String(char[] value, int offset, int count) {}
    public int length() { return 0; }
    public char charAt(int index) { return 0; }
    public int indexOf(int ch) { return 0; }
    public int indexOf(int ch, int fromIndex) { return 0; }
    public String substring(int beginIndex) { return null; }
    public String substring(int beginIndex, int endIndex) { return null; }
    public boolean equals(Object anObject) { return false; }
    public int hashCode() { return 0; }
    public String replace(char oldChar, char newChar) { return null; }
    public char[] toCharArray() { return null; }
    public static String valueOf(Object obj) { return null; }
    public static String valueOf(int i) { return null; }
}
