package javax.microedition.lcdui;

public class AlertType {
    public static final AlertType INFO = new AlertType();
    public static final AlertType ERROR = new AlertType();

    protected AlertType() {}
}
