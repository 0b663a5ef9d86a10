package javax.microedition.lcdui;

public interface Choice {
    int IMPLICIT = 3;
}
