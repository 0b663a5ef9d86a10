package javax.microedition.midlet;

/** A stand-in for the phone's MIDlet, driven by the tests. */
public abstract class MIDlet {
    private boolean destroyed;

    protected MIDlet() {}

    protected abstract void startApp() throws MIDletStateChangeException;

    protected abstract void pauseApp();

    protected abstract void destroyApp(boolean unconditional) throws MIDletStateChangeException;

    public final void notifyDestroyed() {
        destroyed = true;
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
