package javax.microedition.lcdui;

public class TextField extends Item {
    public static final int NUMERIC = 2;

    private TextField() {}
}
