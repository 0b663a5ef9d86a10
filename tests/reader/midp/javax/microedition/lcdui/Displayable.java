package javax.microedition.lcdui;

import java.util.ArrayList;
import java.util.List;

public abstract class Displayable {
    private final List<Command> commands = new ArrayList<>();
    private CommandListener listener;

    Displayable() {}

    public void addCommand(Command cmd) {
        if (!commands.contains(cmd)) {
            commands.add(cmd);
        }
    }

    public void setCommandListener(CommandListener l) {
        listener = l;
    }

    public List<String> commandLabels() {
        List<String> labels = new ArrayList<>();
        for (Command c : commands) {
            labels.add(c.getLabel());
        }
        return labels;
    }

    /** The user picks the command with this label. */
    public void choose(String label) {
        for (Command c : commands) {
            if (c.getLabel().equals(label)) {
                fire(c);
                return;
            }
        }
        throw new IllegalArgumentException("no command " + label + " on " + this);
    }

    void fire(Command c) {
        if (listener != null) {
            listener.commandAction(c, this);
        }
    }
}
