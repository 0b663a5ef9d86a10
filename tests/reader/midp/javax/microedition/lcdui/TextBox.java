package javax.microedition.lcdui;

/** Keeps the phone's rules: at most maxSize characters, digits only when NUMERIC (and a leading minus). */
public class TextBox extends Screen {
    private final int maxSize;
    private final int constraints;
    private String text = "";

    public TextBox(String title, String text, int maxSize, int constraints) {
        super(title);
        if (maxSize <= 0) {
            throw new IllegalArgumentException("maxSize " + maxSize);
        }
        this.maxSize = maxSize;
        this.constraints = constraints;
        setString(text);
    }

    public String getString() {
        return text;
    }

    public void setString(String s) {
        String value = s == null ? "" : s;
        if (value.length() > maxSize) {
            throw new IllegalArgumentException("over " + maxSize + " characters");
        }
        if ((constraints & TextField.CONSTRAINT_MASK) == TextField.NUMERIC && !value.matches("-?[0-9]*")) {
            throw new IllegalArgumentException("not numeric: " + value);
        }
        text = value;
    }

    public int getConstraints() {
        return constraints;
    }

    /** The user types text into the empty box. */
    public void type(String s) {
        setString(s);
    }
}
