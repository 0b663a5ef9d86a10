package javax.microedition.lcdui;

public class TextField extends Item {
    public static final int ANY = 0;
    public static final int NUMERIC = 2;
    public static final int CONSTRAINT_MASK = 0xFFFF;

    private TextField() {}
}
