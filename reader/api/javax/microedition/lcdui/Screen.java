package javax.microedition.lcdui;

public abstract class Screen extends Displayable {
    Screen() {}
    public String getTitle() { return null; }
    public void setTitle(String s) {}
}
