import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertTrue;

import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.jar.JarEntry;
import java.util.jar.JarOutputStream;
import java.util.stream.Stream;
import javax.tools.ToolProvider;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

/** The archive check refuses what a CLDC 1.0 / MIDP 1.0 phone would refuse. */
public class JarCheckTest {
    static final Path API = Path.of(System.getProperty("vellix.apiclasses"));

    @Rule
    public TemporaryFolder folder = new TemporaryFolder();

    /** Compiles one class of com.pelmo.ebook (or the package given) and packs it alone. */
    Path jarOf(String pkg, String name, String source, List<String> compiler) throws Exception {
        Path src = folder.newFolder().toPath().resolve(name + ".java");
        Files.writeString(src, "package " + pkg + ";\n" + source, StandardCharsets.UTF_8);
        Path out = folder.newFolder().toPath();
        List<String> command = new ArrayList<>(compiler);
        command.addAll(List.of("-d", out.toString(), src.toString()));
        if (compiler.get(0).equals("javac")) {
            assertEquals(0, ToolProvider.getSystemJavaCompiler().run(null, null, null,
                command.subList(1, command.size()).toArray(new String[0])));
        } else {
            Process p = new ProcessBuilder(command).inheritIO().start();
            assertEquals("ecj compiles " + name, 0, p.waitFor());
        }
        Path jar = folder.getRoot().toPath().resolve(name + ".jar");
        try (JarOutputStream zip = new JarOutputStream(Files.newOutputStream(jar));
             Stream<Path> classes = Files.walk(out)) {
            for (Path c : (Iterable<Path>) classes.filter(f -> f.toString().endsWith(".class"))::iterator) {
                zip.putNextEntry(new JarEntry(out.relativize(c).toString()));
                zip.write(Files.readAllBytes(c));
                zip.closeEntry();
            }
        }
        return jar;
    }

    static List<String> ecj(String... boot) {
        List<String> c = new ArrayList<>(List.of("ecj", "-source", "1.3", "-target", "cldc1.1", "-nowarn"));
        c.addAll(List.of(boot));
        return c;
    }

    static void assertProblem(List<String> problems, String expected) {
        assertTrue("expected \"" + expected + "\" in " + problems,
            problems.stream().anyMatch(p -> p.contains(expected)));
    }

    static final String LOOP = "public class %s { int sum(int n) { int s = 0; for (int i = 0; i < n; i++) s += i; return s; } %s }";

    @Test
    public void acceptsCldcCodeAgainstOurDeclarations() throws Exception {
        Path jar = jarOf("com.pelmo.ebook", "Good", String.format(LOOP, "Good",
            "String t(int i) { return \"n=\" + i; } int u(String s) { try { return s.length(); } finally { s = null; } }"),
            ecj("-bootclasspath", API.toString()));
        assertEquals(List.of(), JarCheck.check(jar, API));
    }

    @Test
    public void refusesWhatThePhoneCannotRun() throws Exception {
        Object[][] cases = {
            { "com.pelmo.ebook", "Floating", "public class Floating { int f(int x) { return (int) (x * 1.5f); } }",
                "floating-point" },
            { "com.pelmo.ebook", "DoubleField", "public class DoubleField { double d; }", "floating-point type" },
            { "com.pelmo.ebook", "Upper", "public class Upper { String u(String s) { return s.toUpperCase(); } }",
                "java/lang/String.toUpperCase" },
            { "com.pelmo.ebook", "Builder", "public class Builder { Object b() { return new StringBuilder(); } }",
                "java/lang/StringBuilder" },
            { "org.other", "Elsewhere", "public class Elsewhere { }", "outside com/pelmo/ebook/" },
        };
        for (Object[] c : cases) {
            Path jar = jarOf((String) c[0], (String) c[1], (String) c[2], ecj());
            assertProblem(JarCheck.check(jar, API), (String) c[3]);
        }
    }

    @Test
    public void refusesClassFilesOfANewerJavaWithoutStackMap() throws Exception {
        Path jar = jarOf("com.pelmo.ebook", "Modern", String.format(LOOP, "Modern", ""),
            List.of("javac", "--release", "8"));
        List<String> problems = JarCheck.check(jar, API);
        assertProblem(problems, "version 52.0, not 45.3");
        assertProblem(problems, "no StackMap attribute");
    }
}
