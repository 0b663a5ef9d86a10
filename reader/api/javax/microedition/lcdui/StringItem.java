package javax.microedition.lcdui;

public class StringItem extends Item {
    public StringItem(String label, String text) {}
}
