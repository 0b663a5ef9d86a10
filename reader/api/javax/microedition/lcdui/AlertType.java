package javax.microedition.lcdui;

public class AlertType {
    public static final AlertType ERROR = null;

    protected AlertType() {}
}
