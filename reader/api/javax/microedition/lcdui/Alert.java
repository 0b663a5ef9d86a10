package javax.microedition.lcdui;

public class Alert extends Screen {
    public static final int FOREVER = -2;

    public Alert(String title, String alertText, Image alertImage, AlertType alertType) {}
    public void setTimeout(int time) {}
}
