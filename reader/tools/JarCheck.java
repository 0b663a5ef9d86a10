import java.io.ByteArrayInputStream;
import java.io.DataInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeSet;
import java.util.stream.Stream;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;

/**
 * Checks that the reader's archive runs on a CLDC 1.0 / MIDP 1.0 phone without
 * a preverifier: every class file is version 45.3, carries a StackMap entry at
 * each branch target and exception handler, has no floating point and no
 * subroutine (jsr/ret) instruction, and refers only to classes and members of
 * our CLDC/MIDP declarations or of the reader itself.
 *
 * Usage: JarCheck ebook.jar api-classes-dir [max-bytes]
 * (every byte of the template is a byte of every book, and some phones take
 * no archive over 64 KB).
 */
public final class JarCheck {
    private static final String OWN_PACKAGE = "com/pelmo/ebook/";

    /** Opcodes that touch float or double values. */
    private static final Set<Integer> FLOATING = new HashSet<>();
    static {
        int[] ops = { 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x17, 0x18, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29,
            0x30, 0x31, 0x38, 0x39, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x51, 0x52, 0x62, 0x63, 0x66,
            0x67, 0x6a, 0x6b, 0x6e, 0x6f, 0x72, 0x73, 0x76, 0x77, 0x86, 0x87, 0x89, 0x8a, 0x8b, 0x8c, 0x8d, 0x8e,
            0x8f, 0x90, 0x95, 0x96, 0x97, 0x98, 0xae, 0xaf };
        for (int op : ops) {
            FLOATING.add(op);
        }
    }

    private final Map<String, ClassInfo> api = new HashMap<>();
    private final List<String> problems = new ArrayList<>();

    public static void main(String[] args) throws IOException {
        if (args.length < 2 || args.length > 3) {
            System.err.println("usage: JarCheck ebook.jar api-classes-dir [max-bytes]");
            System.exit(2);
        }
        List<String> problems = check(Path.of(args[0]), Path.of(args[1]));
        long size = Files.size(Path.of(args[0]));
        if (args.length == 3 && size > Long.parseLong(args[2])) {
            problems.add(size + " bytes, over the budget of " + args[2]);
        }
        if (!problems.isEmpty()) {
            for (String p : problems) {
                System.err.println(args[0] + ": " + p);
            }
            System.exit(1);
        }
        System.out.println(args[0] + ": fits CLDC 1.0 / MIDP 1.0 (" + size + " bytes)");
    }

    /** What keeps the archive from running on a CLDC 1.0 / MIDP 1.0 phone; empty when nothing does. */
    public static List<String> check(Path jar, Path apiClasses) throws IOException {
        JarCheck check = new JarCheck();
        check.loadApi(apiClasses);
        check.checkJar(jar);
        return check.problems;
    }

    private void loadApi(Path dir) throws IOException {
        try (Stream<Path> files = Files.walk(dir)) {
            for (Path p : (Iterable<Path>) files.filter(f -> f.toString().endsWith(".class"))::iterator) {
                ClassInfo info = ClassInfo.parse(Files.readAllBytes(p));
                api.put(info.name, info);
            }
        }
        if (!api.containsKey("java/lang/Object")) {
            throw new IOException("no API declarations in " + dir);
        }
    }

    private void checkJar(Path jar) throws IOException {
        int classes = 0;
        Set<String> own = new HashSet<>();
        List<ClassInfo> parsed = new ArrayList<>();
        try (ZipFile zip = new ZipFile(jar.toFile())) {
            for (ZipEntry e : java.util.Collections.list(zip.entries())) {
                if (!e.getName().endsWith(".class")) {
                    continue;
                }
                classes++;
                try (InputStream in = zip.getInputStream(e)) {
                    ClassInfo info = ClassInfo.parse(in.readAllBytes());
                    if (!info.name.startsWith(OWN_PACKAGE)) {
                        problems.add(e.getName() + ": class outside " + OWN_PACKAGE);
                    }
                    own.add(info.name);
                    parsed.add(info);
                } catch (IOException | RuntimeException ex) {
                    problems.add(e.getName() + ": unreadable class file: " + ex);
                }
            }
        }
        if (classes == 0) {
            problems.add("no class files");
        }
        for (ClassInfo info : parsed) {
            checkClass(info, own);
        }
    }

    private void checkClass(ClassInfo c, Set<String> own) {
        String where = c.name;
        if (c.major != 45 || c.minor != 3) {
            problems.add(where + ": class file version " + c.major + "." + c.minor + ", not 45.3");
        }
        for (int i = 1; i < c.tags.length; i++) {
            if (c.tags[i] == ClassInfo.FLOAT || c.tags[i] == ClassInfo.DOUBLE) {
                problems.add(where + ": floating-point constant");
            }
        }
        Set<String> types = new TreeSet<>();
        for (String name : c.classRefs()) {
            types.add(name);
        }
        for (ClassInfo.Member m : c.fields) {
            descriptorTypes(where + "." + m.name, m.descriptor, types);
        }
        for (ClassInfo.Member m : c.methods) {
            descriptorTypes(where + "." + m.name, m.descriptor, types);
        }
        for (ClassInfo.Ref r : c.memberRefs()) {
            descriptorTypes(where + " -> " + r.name, r.descriptor, types);
            String owner = r.owner.startsWith("[") ? "java/lang/Object" : r.owner;
            if (!own.contains(owner) && !declares(owner, r.name, r.descriptor)) {
                problems.add(where + ": uses " + r.owner + "." + r.name + r.descriptor + ", not in our CLDC/MIDP declarations");
            }
        }
        for (String t : types) {
            String element = t.replaceFirst("^\\[+", "");
            if (element.startsWith("L") && element.endsWith(";")) {
                element = element.substring(1, element.length() - 1);
            } else if (t.startsWith("[")) {
                if (element.equals("F") || element.equals("D")) {
                    problems.add(where + ": float or double array type " + t);
                }
                continue;
            }
            if (!own.contains(element) && !api.containsKey(element)) {
                problems.add(where + ": uses class " + element + ", not in our CLDC/MIDP declarations");
            }
        }
        for (ClassInfo.Member m : c.methods) {
            if (m.code != null) {
                checkCode(where + "." + m.name + m.descriptor, m);
            }
        }
    }

    /** Collects the classes a descriptor names; F and D are floating types. */
    private void descriptorTypes(String where, String descriptor, Set<String> types) {
        for (int i = 0; i < descriptor.length(); i++) {
            char ch = descriptor.charAt(i);
            if (ch == 'L') {
                int end = descriptor.indexOf(';', i);
                types.add(descriptor.substring(i + 1, end));
                i = end;
            } else if (ch == 'F' || ch == 'D') {
                problems.add(where + ": floating-point type in " + descriptor);
            }
        }
    }

    private boolean declares(String owner, String name, String descriptor) {
        ClassInfo c = api.get(owner);
        if (c == null) {
            return false;
        }
        for (ClassInfo.Member m : c.fields) {
            if (m.name.equals(name) && m.descriptor.equals(descriptor)) {
                return true;
            }
        }
        for (ClassInfo.Member m : c.methods) {
            if (m.name.equals(name) && m.descriptor.equals(descriptor)) {
                return true;
            }
        }
        if (c.superName != null && declares(c.superName, name, descriptor)) {
            return true;
        }
        for (String i : c.interfaces) {
            if (declares(i, name, descriptor)) {
                return true;
            }
        }
        return false;
    }

    private void checkCode(String where, ClassInfo.Member m) {
        byte[] code = m.code;
        Set<Integer> needFrames = new TreeSet<>(m.handlers);
        int pc = 0;
        while (pc < code.length) {
            int op = code[pc] & 0xFF;
            int length = instructionLength(code, pc);
            if (length <= 0) {
                problems.add(where + ": unknown opcode " + op + " at " + pc);
                return;
            }
            if (FLOATING.contains(op)) {
                problems.add(where + ": floating-point instruction " + op + " at " + pc);
            }
            if (op == 0xa8 || op == 0xa9 || op == 0xc9) {
                problems.add(where + ": subroutine instruction (jsr/ret) at " + pc);
            }
            if (op == 0xc4) {
                int widened = code[pc + 1] & 0xFF;
                if (FLOATING.contains(widened)) {
                    problems.add(where + ": floating-point instruction " + widened + " at " + pc);
                }
                if (widened == 0xa9) {
                    problems.add(where + ": subroutine instruction (ret) at " + pc);
                }
            }
            if (op == 0xbc && (code[pc + 1] == 6 || code[pc + 1] == 7)) {
                problems.add(where + ": float or double array at " + pc);
            }
            if ((op >= 0x99 && op <= 0xa8) || op == 0xc6 || op == 0xc7) {
                needFrames.add(pc + (short) u2(code, pc + 1));
            } else if (op == 0xc8 || op == 0xc9) {
                needFrames.add(pc + s4(code, pc + 1));
            } else if (op == 0xaa || op == 0xab) {
                int base = (pc + 4) & ~3;
                needFrames.add(pc + s4(code, base));
                if (op == 0xaa) {
                    int low = s4(code, base + 4);
                    int high = s4(code, base + 8);
                    for (int k = 0; k <= high - low; k++) {
                        needFrames.add(pc + s4(code, base + 12 + 4 * k));
                    }
                } else {
                    int pairs = s4(code, base + 4);
                    for (int k = 0; k < pairs; k++) {
                        needFrames.add(pc + s4(code, base + 12 + 8 * k));
                    }
                }
            }
            // The verifier cannot infer the state after an unconditional transfer.
            boolean ends = op == 0xa7 || op == 0xc8 || (op >= 0xac && op <= 0xb1) || op == 0xbf || op == 0xaa
                || op == 0xab;
            if (ends && pc + length < code.length) {
                needFrames.add(pc + length);
            }
            pc += length;
        }
        if (needFrames.isEmpty()) {
            return;
        }
        if (m.stackMap == null) {
            problems.add(where + ": branches but has no StackMap attribute");
            return;
        }
        for (int target : needFrames) {
            if (!m.stackMap.contains(target)) {
                problems.add(where + ": no StackMap entry at " + target);
            }
        }
    }

    /** The length of the instruction at pc, or 0 for an unknown opcode. */
    static int instructionLength(byte[] code, int pc) {
        int op = code[pc] & 0xFF;
        if (op == 0xaa) {
            int base = (pc + 4) & ~3;
            int low = s4(code, base + 4);
            int high = s4(code, base + 8);
            return base - pc + 12 + 4 * (high - low + 1);
        }
        if (op == 0xab) {
            int base = (pc + 4) & ~3;
            return base - pc + 8 + 8 * s4(code, base + 4);
        }
        if (op == 0xc4) {
            return (code[pc + 1] & 0xFF) == 0x84 ? 6 : 4;
        }
        if (op <= 0x0f || (op >= 0x1a && op <= 0x35) || (op >= 0x3b && op <= 0x83) || (op >= 0x85 && op <= 0x98)
            || (op >= 0xac && op <= 0xb1) || op == 0xbe || op == 0xbf || op == 0xc2 || op == 0xc3) {
            return 1;
        }
        if (op == 0x10 || op == 0x12 || (op >= 0x15 && op <= 0x19) || (op >= 0x36 && op <= 0x3a) || op == 0xa9
            || op == 0xbc) {
            return 2;
        }
        if (op == 0x11 || op == 0x13 || op == 0x14 || op == 0x84 || (op >= 0x99 && op <= 0xa8)
            || (op >= 0xb2 && op <= 0xb8) || op == 0xbb || op == 0xbd || op == 0xc0 || op == 0xc1 || op == 0xc6
            || op == 0xc7) {
            return 3;
        }
        if (op == 0xc5) {
            return 4;
        }
        if (op == 0xb9 || op == 0xba || op == 0xc8 || op == 0xc9) {
            return 5;
        }
        return 0;
    }

    private static int u2(byte[] b, int at) {
        return ((b[at] & 0xFF) << 8) | (b[at + 1] & 0xFF);
    }

    private static int s4(byte[] b, int at) {
        return ((b[at] & 0xFF) << 24) | ((b[at + 1] & 0xFF) << 16) | ((b[at + 2] & 0xFF) << 8) | (b[at + 3] & 0xFF);
    }

    /** What the check needs of one class file. */
    static final class ClassInfo {
        static final int UTF8 = 1, INT = 3, FLOAT = 4, LONG = 5, DOUBLE = 6, CLASS = 7, STRING = 8, FIELD = 9,
            METHOD = 10, IMETHOD = 11, NAME_TYPE = 12;

        static final class Member {
            String name;
            String descriptor;
            byte[] code;
            List<Integer> handlers = new ArrayList<>();
            Set<Integer> stackMap;
        }

        static final class Ref {
            String owner;
            String name;
            String descriptor;
        }

        int minor;
        int major;
        int[] tags;
        Object[] values; // String for UTF8; int[] {a, b} for references
        String name;
        String superName;
        List<String> interfaces = new ArrayList<>();
        List<Member> fields = new ArrayList<>();
        List<Member> methods = new ArrayList<>();

        static ClassInfo parse(byte[] bytes) throws IOException {
            DataInputStream in = new DataInputStream(new ByteArrayInputStream(bytes));
            ClassInfo c = new ClassInfo();
            if (in.readInt() != 0xCAFEBABE) {
                throw new IOException("not a class file");
            }
            c.minor = in.readUnsignedShort();
            c.major = in.readUnsignedShort();
            int count = in.readUnsignedShort();
            c.tags = new int[count];
            c.values = new Object[count];
            for (int i = 1; i < count; i++) {
                int tag = in.readUnsignedByte();
                c.tags[i] = tag;
                switch (tag) {
                    case UTF8 -> c.values[i] = in.readUTF();
                    case INT, FLOAT -> in.readInt();
                    case LONG, DOUBLE -> {
                        in.readLong();
                        i++;
                    }
                    case CLASS, STRING -> c.values[i] = new int[] { in.readUnsignedShort(), 0 };
                    case FIELD, METHOD, IMETHOD, NAME_TYPE ->
                        c.values[i] = new int[] { in.readUnsignedShort(), in.readUnsignedShort() };
                    default -> throw new IOException("constant pool tag " + tag + " not in class files of version 45");
                }
            }
            in.readUnsignedShort(); // access flags
            c.name = c.className(in.readUnsignedShort());
            int superIndex = in.readUnsignedShort();
            c.superName = superIndex == 0 ? null : c.className(superIndex);
            int interfaces = in.readUnsignedShort();
            for (int i = 0; i < interfaces; i++) {
                c.interfaces.add(c.className(in.readUnsignedShort()));
            }
            c.readMembers(in, c.fields);
            c.readMembers(in, c.methods);
            return c;
        }

        private void readMembers(DataInputStream in, List<Member> into) throws IOException {
            int count = in.readUnsignedShort();
            for (int i = 0; i < count; i++) {
                Member m = new Member();
                in.readUnsignedShort(); // access flags
                m.name = utf8(in.readUnsignedShort());
                m.descriptor = utf8(in.readUnsignedShort());
                int attributes = in.readUnsignedShort();
                for (int a = 0; a < attributes; a++) {
                    String attribute = utf8(in.readUnsignedShort());
                    byte[] body = new byte[in.readInt()];
                    in.readFully(body);
                    if (attribute.equals("Code")) {
                        readCode(new DataInputStream(new ByteArrayInputStream(body)), m);
                    }
                }
                into.add(m);
            }
        }

        private void readCode(DataInputStream in, Member m) throws IOException {
            in.readUnsignedShort(); // max stack
            in.readUnsignedShort(); // max locals
            m.code = new byte[in.readInt()];
            in.readFully(m.code);
            int handlers = in.readUnsignedShort();
            for (int i = 0; i < handlers; i++) {
                in.readUnsignedShort();
                in.readUnsignedShort();
                m.handlers.add(in.readUnsignedShort());
                in.readUnsignedShort();
            }
            int attributes = in.readUnsignedShort();
            for (int a = 0; a < attributes; a++) {
                String attribute = utf8(in.readUnsignedShort());
                byte[] body = new byte[in.readInt()];
                in.readFully(body);
                if (attribute.equals("StackMap")) {
                    m.stackMap = stackMapOffsets(new DataInputStream(new ByteArrayInputStream(body)));
                }
            }
        }

        private static Set<Integer> stackMapOffsets(DataInputStream in) throws IOException {
            Set<Integer> offsets = new HashSet<>();
            int entries = in.readUnsignedShort();
            for (int e = 0; e < entries; e++) {
                offsets.add(in.readUnsignedShort());
                for (int part = 0; part < 2; part++) { // locals, then stack
                    int items = in.readUnsignedShort();
                    for (int k = 0; k < items; k++) {
                        int tag = in.readUnsignedByte();
                        if (tag == 7 || tag == 8) {
                            in.readUnsignedShort();
                        } else if (tag > 8) {
                            throw new IOException("StackMap item tag " + tag);
                        }
                    }
                }
            }
            return offsets;
        }

        String utf8(int index) {
            return (String) values[index];
        }

        String className(int index) {
            return utf8(((int[]) values[index])[0]);
        }

        List<String> classRefs() {
            List<String> names = new ArrayList<>();
            for (int i = 1; i < tags.length; i++) {
                if (tags[i] == CLASS) {
                    String n = className(i);
                    names.add(n.startsWith("[") ? n : "L" + n + ";");
                }
            }
            return names;
        }

        List<Ref> memberRefs() {
            List<Ref> refs = new ArrayList<>();
            for (int i = 1; i < tags.length; i++) {
                if (tags[i] == FIELD || tags[i] == METHOD || tags[i] == IMETHOD) {
                    int[] v = (int[]) values[i];
                    int[] nt = (int[]) values[v[1]];
                    Ref r = new Ref();
                    r.owner = className(v[0]);
                    r.name = utf8(nt[0]);
                    r.descriptor = utf8(nt[1]);
                    refs.add(r);
                }
            }
            return refs;
        }
    }
}
