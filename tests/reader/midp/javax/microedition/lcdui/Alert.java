package javax.microedition.lcdui;

public class Alert extends Screen {
    public static final int FOREVER = -2;

    private final String text;
    private final AlertType type;

    public Alert(String title, String alertText, Image alertImage, AlertType alertType) {
        super(title);
        text = alertText;
        type = alertType;
    }

    public void setTimeout(int time) {}

    public String getString() {
        return text;
    }

    public AlertType getType() {
        return type;
    }
}
