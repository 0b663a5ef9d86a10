package java.lang;

public final class Integer {
    private Integer() {}
    public static String toHexString(int i) { return null; }
}
