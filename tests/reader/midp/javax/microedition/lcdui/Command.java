package javax.microedition.lcdui;

public class Command {
    public static final int SCREEN = 1;
    public static final int BACK = 2;
    public static final int OK = 4;
    public static final int EXIT = 7;

    private final String label;
    private final int type;

    public Command(String label, int commandType, int priority) {
        this.label = label;
        this.type = commandType;
    }

    public String getLabel() {
        return label;
    }

    public int getCommandType() {
        return type;
    }
}
