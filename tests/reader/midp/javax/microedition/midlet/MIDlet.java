package javax.microedition.midlet;

/** A stand-in for the phone's MIDlet, driven by the tests. */
public abstract class MIDlet {
    /** The attributes of the package's manifest, as the phone read them at installation. */
    public static final java.util.Map<String, String> properties = new java.util.HashMap<>();
    private boolean destroyed;

    protected MIDlet() {}

    protected abstract void startApp() throws MIDletStateChangeException;

    protected abstract void pauseApp();

    protected abstract void destroyApp(boolean unconditional) throws MIDletStateChangeException;

    public final void notifyDestroyed() {
        destroyed = true;
    }

    public final String getAppProperty(String key) {
        return properties.get(key);
    }

    public boolean isDestroyed() {
        return destroyed;
    }

    public void start() throws MIDletStateChangeException {
        startApp();
    }

    public void pause() {
        pauseApp();
    }

    public void destroy() throws MIDletStateChangeException {
        destroyApp(true);
        destroyed = true;
    }
}
