package java.lang;

public class Object {
    public Object() {}
    public final native Class getClass();
    public native int hashCode();
    public boolean equals(Object obj) { return false; }
    public String toString() { return null; }
}
