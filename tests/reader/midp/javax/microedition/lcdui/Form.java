package javax.microedition.lcdui;

import java.util.ArrayList;

public class Form extends Screen {
    private final java.util.List<String> texts = new ArrayList<>();

    public Form(String title) {
        super(title);
    }

    public int append(String str) {
        texts.add(str);
        return texts.size() - 1;
    }

    public int append(Item item) {
        texts.add(item.toString());
        return texts.size() - 1;
    }

    /** All texts on the form, one string. */
    public String text() {
        return String.join("\n", texts);
    }
}
