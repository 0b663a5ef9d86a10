package java.lang;

public final class StringBuffer {
    public StringBuffer() {}
    public StringBuffer(String str) {}
    public StringBuffer append(char c) { return this; }
    public int length() { return 0; }
    public StringBuffer append(String str) { return this; }
    public StringBuffer append(int i) { return this; }
    public String toString() { return null; }
}
