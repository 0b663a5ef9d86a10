package javax.microedition.lcdui;

public class List extends Screen implements Choice {
    public List(String title, int listType) {}
    public int size() { return 0; }
    public int getSelectedIndex() { return 0; }
    public void setSelectedIndex(int elementNum, boolean selected) {}
    public int append(String stringPart, Image imagePart) { return 0; }
}
