package javax.microedition.lcdui;

public class StringItem extends Item {
    private final String label;
    private final String text;

    public StringItem(String label, String text) {
        this.label = label;
        this.text = text;
    }

    @Override
    public String toString() {
        return (label == null ? "" : label) + (text == null ? "" : text);
    }
}
