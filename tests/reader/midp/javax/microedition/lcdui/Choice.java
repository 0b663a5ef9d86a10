package javax.microedition.lcdui;

public interface Choice {
    int IMPLICIT = 3;

    int size();

    int getSelectedIndex();

    void setSelectedIndex(int elementNum, boolean selected);

    int append(String stringPart, Image imagePart);
}
