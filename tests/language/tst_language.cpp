// The language the programs speak: how it is chosen, the English beside the
// Chinese, and that no text for the user slips past the translation.

#include "BookFile.h"
#include "BookFileWords.h"
#include "Language.h"
#include "ListenText.h"
#include "ListenWords.h"
#include "MakeOptions.h"
#include "PhoneFont.h"
#include "PhonePreset.h"
#include "ServeWording.h"
#include "TextDecode.h"
#include "TextFileWords.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <functional>

namespace {

// Sets the locale variables for the life of the object, restoring them after.
class Environment {
public:
    // Variables not in the map are unset, not left alone, so the locale of the machine running the
    // test cannot decide a row. Given LANG only, the other three are gone for the object's life.
    explicit Environment(const QMap<QByteArray, QByteArray>& values) {
        for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const QByteArray name(variable);
            m_saved.insert(name, qgetenv(name));
            // qgetenv returns an empty value both for a variable that is empty and for one that is
            // not set. This flag keeps them apart, so that the destructor unsets what was not
            // there before.
            m_had.insert(name, qEnvironmentVariableIsSet(name));
            if (values.contains(name))
                qputenv(name, values.value(name));
            else
                qunsetenv(name);
        }
    }
    ~Environment() {
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
            if (m_had.value(it.key()))
                qputenv(it.key(), it.value());
            else
                qunsetenv(it.key());
        }
    }

private:
    QMap<QByteArray, QByteArray> m_saved;
    QMap<QByteArray, bool> m_had;
};

// The code with its comments blanked out, literals kept ("//" in an
// address is no comment).
QString WithoutComments(QString code) {
    // Works on its own copy and blanks character for character, keeping line ends, so the result
    // has the length and lines of the original. The state says what the current character belongs
    // to; a comment mark inside a literal is therefore never taken for one.
    enum { Code, Literal, Character, Line, Block } state = Code;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        const QChar next = i + 1 < code.size() ? code.at(i + 1) : QChar();
        switch (state) {
        case Code:
            if (c == u'"')
                state = Literal;
            else if (c == u'\'')
                state = Character;
            else if (c == u'/' && next == u'/')
                state = Line;
            else if (c == u'/' && next == u'*')
                state = Block;
            break;
        case Literal:
        case Character:
            // The character after a backslash is skipped, so an escaped quote does not end the
            // literal. A quote of the other kind is ordinary text here.
            if (c == u'\\')
                ++i;
            else if (c == (state == Literal ? u'"' : u'\''))
                state = Code;
            break;
        case Line:
            if (c == u'\n')
                state = Code;
            else
                code[i] = u' ';
            break;
        case Block:
            // Both characters of the end mark are blanked at once and the second is skipped; read
            // again as code, the slash could open a new comment.
            if (c == u'*' && next == u'/') {
                code[i] = code[i + 1] = u' ';
                ++i;
                state = Code;
            } else if (c != u'\n') {
                code[i] = u' ';
            }
            break;
        }
        // Only the slash that opens a comment is still there at this point: it switched the state
        // from Code without being blanked, while in Line and Block the switch has blanked its
        // character already.
        if ((state == Line || state == Block) && c == u'/' && code.at(i) == u'/')
            code[i] = u' ';
    }
    return code;
}

using Words = std::function<QString()>;
using Variables = QMap<QByteArray, QByteArray>;

} // namespace

Q_DECLARE_METATYPE(Words)

class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every row, also a failed one. A failing
    // QCOMPARE returns at once, so without this a failure in messagesInBothLanguages() could leave
    // English installed for what follows.
    void cleanup() { language::Install(language::Language::Chinese); }

    void environmentChoosesEnglishOnlyWhenAsked_data();
    void environmentChoosesEnglishOnlyWhenAsked();
    void languageOptionIsTakenOut_data();
    void languageOptionIsTakenOut();
    void messagesInBothLanguages_data();
    void messagesInBothLanguages();
    void englishTranslationIsComplete();
    void noTextBypassesTranslation();
};

void TestLanguage::environmentChoosesEnglishOnlyWhenAsked_data() {
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<bool>("english");
    using V = Variables;
    QTest::newRow("nothing set") << V{} << false;
    QTest::newRow("C.UTF-8") << V{{"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}} << false;
    QTest::newRow("POSIX") << V{{"LC_ALL", "POSIX"}} << false;
    QTest::newRow("zh_CN") << V{{"LC_ALL", "zh_CN.UTF-8"}} << false;
    QTest::newRow("French") << V{{"LC_MESSAGES", "fr_FR.UTF-8"}} << false;
    // LANG alone is not an explicit request for the program's messages.
    QTest::newRow("LANG en only") << V{{"LANG", "en_US.UTF-8"}} << false;
    QTest::newRow("LANGUAGE en") << V{{"LANGUAGE", "en"}} << true;
    QTest::newRow("LANGUAGE list led by en") << V{{"LANGUAGE", "en_GB:zh_CN"}} << true;
    QTest::newRow("LANGUAGE list led by zh") << V{{"LANGUAGE", "zh_CN:en"}} << false;
    QTest::newRow("LC_ALL en") << V{{"LC_ALL", "en_US.UTF-8"}} << true;
    QTest::newRow("LC_MESSAGES en") << V{{"LC_MESSAGES", "en_US.UTF-8"}} << true;
    // The first one set speaks; an empty one is not set.
    QTest::newRow("LANGUAGE before LC_ALL")
        << V{{"LANGUAGE", "zh_CN"}, {"LC_ALL", "en_US.UTF-8"}} << false;
    QTest::newRow("LC_ALL before LC_MESSAGES")
        << V{{"LC_ALL", "C"}, {"LC_MESSAGES", "en_US.UTF-8"}} << false;
    // The variable is present with an empty value here, which is not the same as unset; the choice
    // has to pass on to LC_ALL.
    QTest::newRow("empty LANGUAGE") << V{{"LANGUAGE", ""}, {"LC_ALL", "en_US.UTF-8"}} << true;
}

void TestLanguage::environmentChoosesEnglishOnlyWhenAsked() {
    QFETCH(Variables, variables);
    QFETCH(bool, english);
    // The object needs a name: a temporary would be destroyed at the end of its own statement, and
    // the old variables would be back before FromEnvironment() reads them.
    const Environment environment(variables);
    QCOMPARE(language::FromEnvironment() == language::Language::English, english);
}

void TestLanguage::languageOptionIsTakenOut_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("chosen"); // empty: none
    QTest::addColumn<QString>("error");
    QTest::newRow("none") << QStringList{"a.txt", "-q"} << QStringList{"a.txt", "-q"} << QString()
                          << QString();
    QTest::newRow("two words") << QStringList{"--language", "en", "a.txt"} << QStringList{"a.txt"}
                               << "en" << QString();
    QTest::newRow("with =") << QStringList{"-q", "--language=zh_CN"} << QStringList{"-q"} << "zh_CN"
                            << QString();
    QTest::newRow("region and case")
        << QStringList{"--language=EN_us"} << QStringList{} << "en" << QString();
    QTest::newRow("last wins") << QStringList{"--language=en", "--language", "zh_CN"}
                               << QStringList{} << "zh_CN" << QString();
    // After the double dash nothing is an option, so all three arguments stay, the dash itself
    // included.
    QTest::newRow("a file after --")
        << QStringList{"--", "--language", "en"} << QStringList{"--", "--language", "en"}
        << QString() << QString();
    QTest::newRow("missing value") << QStringList{"--language"} << QStringList{} << QString()
                                   << QStringLiteral("--language 后面缺少语言(zh_CN 或 en)");
    QTest::newRow("unknown") << QStringList{"--language", "fr"} << QStringList{} << QString()
                             << QStringLiteral("未知的语言: fr(可用 zh_CN 或 en)");
}

void TestLanguage::languageOptionIsTakenOut() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, left);
    QFETCH(QString, chosen);
    QFETCH(QString, error);
    QString said;
    // TakeOption() changes the list in place, which is why arguments is compared with left
    // afterwards. After an error that comparison is skipped, so the empty lists in the two error
    // rows say nothing about what remains.
    const std::optional<language::Language> taken = language::TakeOption(arguments, &said);
    QCOMPARE(said, error);
    QCOMPARE(taken ? language::Name(*taken) : QString(), chosen);
    if (error.isEmpty())
        QCOMPARE(arguments, left);
}

// One message from each layer that words one, in Chinese and in
// English: the words come from the translation installed when they are made.
void TestLanguage::messagesInBothLanguages_data() {
    // The column holds functions, not strings: a string would be worded once, while the table is
    // built, and could not follow a later change of language.
    QTest::addColumn<Words>("words");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");
    QTest::newRow("option refused") << Words([] {
        MakeOptions options;
        QString error;
        ParseMakeOptions({QStringLiteral("--bogus")}, options, error);
        return error;
    }) << QStringLiteral("未知的选项: --bogus")
                                    << QStringLiteral("Unknown option: --bogus");
    // Sections count from 0, so this is the thirteenth line of the usage text. Lines added or
    // removed above it shift it, and the number has to follow.
    QTest::newRow("help") << Words([] { return MakeUsage().section(QLatin1Char('\n'), 12, 12); })
                          << QStringLiteral("把文本文件做成 Java ME 电子书 FILE.jar 和 FILE.jad。")
                          << QStringLiteral(
                                 "Makes text files into the Java ME e-book FILE.jar and FILE.jad.");
    QTest::newRow("phone preset") << Words([] {
        return PhonePreset::Find(QStringLiteral("nokia-s40")).Name();
    }) << QStringLiteral("诺基亚 S40")
                                  << QStringLiteral("Nokia S40");
    QTest::newRow("text size") << Words([] { return PhoneFont::SizeName(2); })
                               << QStringLiteral("大") << QStringLiteral("large");
    QTest::newRow("install report")
        << Words([] { return QStringLiteral("901 ") + servewording::ReportWords(901); })
        << QStringLiteral("901 手机存储空间不足")
        << QStringLiteral("901 Not enough storage on the phone");
    // 70000 is above 65535, the highest port. Host and port are only there for Split() to fill;
    // the fault is what gets worded.
    QTest::newRow("listen address") << Words([] {
        QString host;
        quint16 port = 0;
        listentext::Fault fault;
        listentext::Split(QStringLiteral("70000"), &host, &port, &fault);
        return listenwords::Fault(fault);
    }) << QStringLiteral("端口应为 0 到 65535 的整数(0 表示任选一个空闲端口): 70000")
                                    << QStringLiteral("The port should be a whole number from 0 "
                                                      "to 65535 (0 picks any free port): 70000");
    QTest::newRow("book file") << Words([] {
        BookFileFault error;
        bookfile::Load(QStringLiteral("/nonexistent/书.vellix"), &error);
        return bookfilewords::Fault(error);
    }) << QStringLiteral("无法打开书文件 /nonexistent/书.vellix: 文件不存在")
                               << QStringLiteral(
                                      "Cannot open the book file /nonexistent/书.vellix: the file "
                                      "does not exist");
    // The length of 4 keeps the null byte, at which a plain literal would end. The file is closed
    // before it is read, and the directory lasts until the lambda returns. section() drops
    // everything up to the first blank, so the comparison starts at the second word.
    QTest::newRow("text file") << Words([] {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("a.txt")));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray("ab\0c", 4));
        file.close();
        return textfilewords::Refusal(textdecode::ReadTextFile(file.fileName()).refusal)
            .section(QLatin1Char(' '), 1);
    }) << QStringLiteral("按 UTF-8 读取时第 1 行含有空字节(NUL)，不是文本文件")
                               << QStringLiteral(
                                      "read as UTF-8 has a null byte (NUL) on line 1; it is not a "
                                      "text file");
}

void TestLanguage::messagesInBothLanguages() {
    QFETCH(Words, words);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    // English comes first, then Chinese from the same function object: a text kept from the first
    // call would fail the second comparison.
    language::Install(language::Language::English);
    QCOMPARE(language::Current(), language::Language::English);
    QCOMPARE(words(), english);
    language::Install(language::Language::Chinese);
    QCOMPARE(words(), chinese);
}

// Every text has its English, with the same places for the values.
void TestLanguage::englishTranslationIsComplete() {
    QFile file(QStringLiteral(VELLIX_SOURCE_DIR "/translations/vellix_en.ts"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // A place is a percent sign with one digit or with p. %n is not among them, so the form for
    // one may leave the count out. The finds are sorted, so a translation may swap %1 and %2 but
    // not drop or repeat one.
    const QRegularExpression place(QStringLiteral("%(\\d|p)"));
    auto places = [&](const QString& text) {
        QStringList found;
        for (auto it = place.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        found.sort();
        return found;
    };
    int messages = 0;
    QString context, source;
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString what = context + QLatin1String(": ") + source;
            // Qt Linguist marks an unfinished, vanished or obsolete translation with a type
            // attribute and a finished one with none, so any type fails.
            QVERIFY2(xml.attributes().value(QLatin1String("type")).isEmpty(), qPrintable(what));
            // A text with a count has one form for one and one for more.
            QStringList forms;
            QString text;
            // Reads on to the end tag of the translation itself; that of a numerusform is used up
            // by readElementText(). The check inside ends the test on a cut-off file, which would
            // never give the end tag waited for.
            while (xml.readNext() != QXmlStreamReader::EndElement ||
                   xml.name() != QLatin1String("translation")) {
                QVERIFY2(!xml.atEnd() && !xml.hasError(), qPrintable(what));
                if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    forms << xml.readElementText();
                else if (xml.isCharacters())
                    text += xml.text();
            }
            // With forms present, the text collected is what stood between them and is ignored;
            // without any, it is the single form.
            if (forms.isEmpty())
                forms << text;
            for (const QString& translation : std::as_const(forms)) {
                QVERIFY2(!translation.trimmed().isEmpty(), qPrintable(what));
                QCOMPARE(places(translation), places(source));
            }
            ++messages;
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // A file without messages would pass the loop with nothing checked, so the count needs a
    // floor.
    QVERIFY(messages > 500);
}

// A text with Chinese in the code is either passed to the translation or is
// one of the few that are data, not words for the user: the texts that go
// into the packages, the heading rule and the marks it looks for, the
// punctuation a line ends on, the titles the import gives, font names.
void TestLanguage::noTextBypassesTranslation() {
    // Keys are paths below src/. An empty list exempts the whole file; otherwise a literal passes
    // if it contains one of the listed texts. In a file that is not a key nothing is excused.
    const QMap<QString, QStringList> allowed = {
        {QStringLiteral("builder/PackageTexts.h"), {}}, // the greeting, the final notice
        // the names of the grouped contents' ranges in a Chinese reader
        {QStringLiteral("builder/PackageTexts.cpp"),
         {QStringLiteral("第%1章"), QStringLiteral("第%1-%2章")}},
        {QStringLiteral("text/HeadingRule.cpp"), {}},
        {QStringLiteral("text/TextCleanUp.cpp"),
         {QStringLiteral("。！？"), QStringLiteral("本章字"), QStringLiteral("书库"),
          QStringLiteral("TXT下载"), QStringLiteral("电子书"), QStringLiteral("免费"),
          QStringLiteral("阅读")}},
        {QStringLiteral("text/ChapterLimit.cpp"), {QStringLiteral("。！？")}},
        {QStringLiteral("text/ChapterSplit.cpp"), {QStringLiteral("前言")}},
        {QStringLiteral("text/BookInfo.cpp"),
         {QStringLiteral("作者"), QStringLiteral("书库"), QStringLiteral("書庫"),
          QStringLiteral("小说网"), QStringLiteral("小說網"), QStringLiteral("下载")}},
        // the titles an import gives and the mark for a picture: the book's text
        {QStringLiteral("import/HtmlReader.cpp"), {QStringLiteral("前言")}},
        {QStringLiteral("import/Fb2Reader.cpp"), {QStringLiteral("前言")}},
        {QStringLiteral("import/HtmlText.h"), {QStringLiteral("［图］")}},
        {QStringLiteral("book/LeftoverChapters.cpp"), {QStringLiteral("目录%1")}},
        {QStringLiteral("builder/VolumeMake.cpp"), {QStringLiteral("第%1章")}},
        {QStringLiteral("frame/MainFrm.cpp"),
         {QStringLiteral("第(\\\\d+)章"), QStringLiteral("第%1章"), QStringLiteral("简体中文")}},
        {QStringLiteral("frame/Dialog.cpp"), {QStringLiteral("宋体")}},
        {QStringLiteral("views/VellixView.cpp"), {QStringLiteral("宋体")}},
        {QStringLiteral("book/BookFile.cpp"), {QStringLiteral("表")}},
    };
    const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    // These are ideographs only: a literal with nothing but Chinese punctuation, such as 。！？, does
    // not count as Chinese.
    const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    // What passes a literal to the translation, perhaps one of several
    // adjacent ones (a long text on several lines).
    const QRegularExpression translated(QStringLiteral(
        "^(?:translate|QT_TRANSLATE_NOOP)\\(\\s*\"\\w+\",\\s*(?:\"(?:[^\"\\\\]|\\\\.)*\"\\s*)*$"));
    // Anchored at both ends, like the one above, so from the call up to the literal there may be
    // nothing but literals. Before the second of two adjacent texts lies the first, which is
    // allowed; a closing bracket or a variable in between breaks the match.
    const QRegularExpression memberTranslated(
        QStringLiteral("^tr\\(\\s*(?:\"(?:[^\"\\\\]|\\\\.)*\"\\s*)*$"));
    QStringList bypassing;
    const QString root = QStringLiteral(VELLIX_SOURCE_DIR "/src/");
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int scanned = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        const QString name = path.mid(root.size());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString code = QString::fromUtf8(file.readAll());
        ++scanned;
        // Comments go first, so Chinese in them is not reported and a call that is commented out
        // cannot vouch for a literal.
        code = WithoutComments(code);
        if (allowed.contains(name) && allowed.value(name).isEmpty())
            continue;
        for (auto it = literal.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            // This is source text with its escapes unresolved, which is why the pattern allowed
            // for MainFrm.cpp has its backslashes doubled.
            const QString text = match.captured(1);
            if (!text.contains(chinese))
                continue;
            // From the last call that translates to this literal: only
            // literals between.
            const qsizetype start = match.capturedStart();
            // The nearer of the two calls before the literal, or -1 if there is neither.
            const qsizetype call =
                qMax(code.lastIndexOf(QLatin1String("translate("), start),
                     code.lastIndexOf(QLatin1String("QT_TRANSLATE_NOOP("), start));
            if (call >= 0 && translated.match(code.mid(call, start - call)).hasMatch())
                continue;
            // tr() in a QObject class, its context the class.
            const qsizetype member = code.lastIndexOf(QLatin1String("tr("), start);
            // The character before tells a call of tr from the end of a longer name such as str or
            // ptr.
            if (member > 0 && !code.at(member - 1).isLetterOrNumber() &&
                code.at(member - 1) != u'_' &&
                memberTranslated.match(code.mid(member, start - member)).hasMatch())
                continue;
            bool known = false;
            for (const QString& allowedText : allowed.value(name))
                known = known || text.contains(allowedText);
            // Collected, not failed at once, so that one run lists every such text.
            if (!known)
                bypassing << name + QLatin1String(": ") + text;
        }
    }
    // A wrong root would find no files and so no texts to report; this keeps that from passing.
    QVERIFY(scanned > 100);
    QVERIFY2(bypassing.isEmpty(), qPrintable(bypassing.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
