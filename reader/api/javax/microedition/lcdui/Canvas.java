package javax.microedition.lcdui;

public abstract class Canvas extends Displayable {
    public static final int UP = 1;
    public static final int LEFT = 2;
    public static final int RIGHT = 5;
    public static final int DOWN = 6;
    public static final int FIRE = 8;
    public static final int KEY_NUM0 = 48;
    public static final int KEY_NUM1 = 49;
    public static final int KEY_NUM2 = 50;
    public static final int KEY_NUM4 = 52;
    public static final int KEY_NUM6 = 54;
    public static final int KEY_NUM8 = 56;
    public static final int KEY_STAR = 42;
    public static final int KEY_POUND = 35;

    protected Canvas() {}
    public int getWidth() { return 0; }
    public int getHeight() { return 0; }
    public int getGameAction(int keyCode) { return 0; }
    protected void keyPressed(int keyCode) {}
    protected void keyRepeated(int keyCode) {}
    public boolean hasPointerEvents() { return false; }
    protected void pointerPressed(int x, int y) {}
    protected void pointerReleased(int x, int y) {}
    protected abstract void paint(Graphics g);
    public final void repaint() {}
}
