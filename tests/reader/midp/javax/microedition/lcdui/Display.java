package javax.microedition.lcdui;

import java.util.IdentityHashMap;
import java.util.Map;
import javax.microedition.midlet.MIDlet;

/** Shows one Displayable at a time; an Alert stays until the test dismisses it. */
public class Display {
    private static final Map<MIDlet, Display> displays = new IdentityHashMap<>();
    private Displayable current;
    private Displayable afterAlert;

    private Display() {}

    public static synchronized Display getDisplay(MIDlet m) {
        return displays.computeIfAbsent(m, k -> new Display());
    }

    public Displayable getCurrent() {
        return current;
    }

    public void setCurrent(Displayable next) {
        if (next instanceof Alert) {
            throw new IllegalArgumentException("an Alert needs the screen to follow it");
        }
        current = next;
    }

    public void setCurrent(Alert alert, Displayable next) {
        if (next == null || next instanceof Alert) {
            throw new IllegalArgumentException("no screen after the alert");
        }
        current = alert;
        afterAlert = next;
    }

    /** The user dismisses the alert shown. */
    public void dismissAlert() {
        if (!(current instanceof Alert)) {
            throw new IllegalStateException("no alert shown");
        }
        current = afterAlert;
    }
}
