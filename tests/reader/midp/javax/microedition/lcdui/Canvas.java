package javax.microedition.lcdui;

/**
 * A 176 x 208 screen whose keys map to game actions as on most phones; a
 * touch screen too when pointerEvents is set.
 */
public abstract class Canvas extends Displayable {
    public static final int UP = 1;
    public static final int LEFT = 2;
    public static final int RIGHT = 5;
    public static final int DOWN = 6;
    public static final int FIRE = 8;
    public static final int KEY_NUM0 = 48;
    public static final int KEY_NUM1 = 49;
    public static final int KEY_NUM2 = 50;
    public static final int KEY_NUM3 = 51;
    public static final int KEY_NUM4 = 52;
    public static final int KEY_NUM5 = 53;
    public static final int KEY_NUM6 = 54;
    public static final int KEY_NUM7 = 55;
    public static final int KEY_NUM8 = 56;
    public static final int KEY_NUM9 = 57;
    public static final int KEY_STAR = 42;
    public static final int KEY_POUND = 35;

    /** The phone's own codes of the arrow keys and the select key. */
    public static final int KEY_UP = -1, KEY_DOWN = -2, KEY_LEFT = -3, KEY_RIGHT = -4, KEY_SELECT = -5;

    public static int screenWidth = 176;
    public static int screenHeight = 208;
    public static boolean pointerEvents;

    protected Canvas() {}

    public int getWidth() {
        return screenWidth;
    }

    public int getHeight() {
        return screenHeight;
    }

    public int getGameAction(int keyCode) {
        switch (keyCode) {
            case KEY_UP: return UP;
            case KEY_DOWN: return DOWN;
            case KEY_LEFT: return LEFT;
            case KEY_RIGHT: return RIGHT;
            case KEY_SELECT: return FIRE;
            default:
                if (keyCode < -5) {
                    throw new IllegalArgumentException("not a key " + keyCode);
                }
                return 0;
        }
    }

    protected void keyPressed(int keyCode) {}

    protected void keyRepeated(int keyCode) {}

    public boolean hasPointerEvents() {
        return pointerEvents;
    }

    protected void pointerPressed(int x, int y) {}

    protected void pointerDragged(int x, int y) {}

    protected void pointerReleased(int x, int y) {}

    protected void showNotify() {}

    protected abstract void paint(Graphics g);

    public final void repaint() {}

    /** The user presses a key. */
    public void press(int keyCode) {
        keyPressed(keyCode);
    }

    /** The user taps the screen at x, y. */
    public void tap(int x, int y) {
        drag(x, y, x, y);
    }

    /** The user puts a finger down at x0, y0, moves it in a straight line to x1, y1 and lifts it. */
    public void drag(int x0, int y0, int x1, int y1) {
        if (!pointerEvents) {
            throw new IllegalStateException("this phone has no touch screen");
        }
        pointerPressed(x0, y0);
        for (int step = 1; step <= 4; step++) {
            pointerDragged(x0 + (x1 - x0) * step / 4, y0 + (y1 - y0) * step / 4);
        }
        pointerReleased(x1, y1);
    }

    /** The user lifts a finger that came down on another screen. */
    public void release(int x, int y) {
        if (!pointerEvents) {
            throw new IllegalStateException("this phone has no touch screen");
        }
        pointerReleased(x, y);
    }

    /** Paints the screen now and returns what was drawn. */
    public Graphics paintNow() {
        Graphics g = new Graphics(getWidth(), getHeight());
        paint(g);
        return g;
    }
}
