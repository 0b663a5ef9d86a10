package java.lang;

public final class Math {
    private Math() {}
    public static int abs(int a) { return 0; }
    public static int max(int a, int b) { return 0; }
    public static int min(int a, int b) { return 0; }
}
