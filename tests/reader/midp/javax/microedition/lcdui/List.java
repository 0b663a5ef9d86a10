package javax.microedition.lcdui;

import java.util.ArrayList;

public class List extends Screen implements Choice {
    /** What an implicit list sends when the user selects an element. */
    public static final Command SELECT_COMMAND = new Command("", Command.SCREEN, 0);

    private final java.util.List<String> items = new ArrayList<>();
    private int selected = -1;

    public List(String title, int listType) {
        super(title);
        if (listType != IMPLICIT) {
            throw new IllegalArgumentException("the reader uses an implicit list");
        }
    }

    public int size() {
        return items.size();
    }

    public int getSelectedIndex() {
        return selected;
    }

    public void setSelectedIndex(int elementNum, boolean sel) {
        if (elementNum < 0 || elementNum >= items.size()) {
            throw new IndexOutOfBoundsException();
        }
        selected = elementNum;
    }

    public int append(String stringPart, Image imagePart) {
        if (stringPart == null) {
            throw new NullPointerException();
        }
        items.add(stringPart);
        if (selected < 0) {
            selected = 0;
        }
        return items.size() - 1;
    }

    public java.util.List<String> items() {
        return items;
    }

    /** The user selects element i (the implicit list's select key). */
    public void select(int i) {
        setSelectedIndex(i, true);
        fire(SELECT_COMMAND);
    }
}
