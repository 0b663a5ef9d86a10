#include "CommandLineMake.h"

#include "BookState.h"
#include "ChapterFile.h"
#include "ChapterInput.h"
#include "ChapterTexts.h"
#include "CodePage.h"
#include "File.h"
#include "FileErrorReport.h"
#include "FileUtil.h"
#include "Interrupt.h"
#include "MakeRefused.h"
#include "Messages.h"
#include "PackageMaker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

// A chapter file longer than this many times the limit is over it whatever
// its encoding (UTF-32 spends four bytes on a character that the stored form
// holds in one, UTF-7 up to five), and is not read further.
constexpr qint64 kInputBytesPerStoredByte = 8;
// The longest stored form of one UTF-16 unit (a character outside GBK).
constexpr qint64 kMostBytesPerUnit = 4;

class CFileNameTitles : public CTitleSource {
public:
    explicit CFileNameTitles(const std::vector<MakeOptions::Chapter>& chapters)
        : m_chapters(chapters) {}
    QString GetTitle(int chapter) const override { return m_chapters.at(chapter).title; }

private:
    const std::vector<MakeOptions::Chapter>& m_chapters;
};

// The chapter files of the command line, each read and decoded when the make
// comes to it, so that one chapter at a time is held. Paths count from the
// folder vellix-make started in, not from the make's private working folder.
class CChapterInputs : public CChapterTexts {
public:
    CChapterInputs(const std::vector<MakeOptions::Chapter>& chapters, const QByteArray& encoding)
        : m_chapters(chapters), m_encoding(encoding) {}

    QString Text(int chapter) override {
        const QString& path = m_chapters.at(chapter).path;
        CFile file(QFileInfo(m_from, path).absoluteFilePath(),
                   CFile::modeRead | CFile::shareDenyWrite);
        if (ReadUpTo(file, kInputBytesPerStoredByte * chapterfile::kMaxChapterBytes, m_bytes).over)
            RefuseLongChapter(chapter, chapterfile::kMaxChapterBytes, true);
        QString tried;
        if (!DecodeChapterInput(m_bytes, m_encoding, m_decoded, tried))
            throw MakeRefused{QStringLiteral("%1 不是有效的 %2 文本").arg(path, tried)};
        const qsizetype zero = m_decoded.indexOf(QChar(0));
        if (zero >= 0)
            throw MakeRefused{QStringLiteral("%1 的第%2行有空字符(NUL)，它也许不是 %3 文本，"
                                             "请用 --encoding 指明它的编码")
                                  .arg(path)
                                  .arg(QStringView(m_decoded).left(zero).count(u'\n') + 1)
                                  .arg(tried)};
        chapterfile::WithCrLf(m_decoded, m_text);
        // The stored form takes one to four bytes a UTF-16 unit: only a text
        // near the limit has to be measured.
        constexpr qint64 kLimit = chapterfile::kMaxChapterBytes;
        if (m_text.size() * kMostBytesPerUnit > kLimit) {
            const qint64 stored = codepage::AnsiLength(m_text);
            if (stored > kLimit)
                RefuseLongChapter(chapter, stored);
        }
        return m_text;
    }

private:
    const std::vector<MakeOptions::Chapter>& m_chapters;
    const QByteArray m_encoding;
    const QDir m_from{QDir::current()};
    QByteArray m_bytes;
    QString m_decoded;
    QString m_text;
};

// --template, else ./ebook.jar, else the template installed with the program.
QString FindTemplate(const QString& given) {
    if (!given.isEmpty())
        return given;
    const QString local = QStringLiteral("ebook.jar");
    if (QFileInfo::exists(local))
        return local;
    const QString programDir = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {programDir + QStringLiteral("/ebook.jar"),
                                     programDir + QStringLiteral("/../share/vellix/ebook.jar")}) {
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return local;
}

// Returns the messages' stream choice: the make's success text goes to
// stdout, every other message to stderr.
class CMessageCollector {
public:
    CMessageCollector()
        : m_previous(SetMessageHandler([this](const UserMessage& m) { m_texts << m.text; })) {}
    ~CMessageCollector() { SetMessageHandler(std::move(m_previous)); }
    void Print(bool success) const {
        for (const QString& text : m_texts)
            std::fprintf(success ? stdout : stderr, "%s\n", text.toUtf8().constData());
    }

private:
    QStringList m_texts;
    MessageHandler m_previous;
};

bool Make(const MakeOptions& options, const QString& outputDir) {
    CChapterInputs inputs(options.chapters, options.encoding);
    CPackagePlace place;
    place.templatePath = QFileInfo(FindTemplate(options.templatePath)).absoluteFilePath();
    place.outputDir = outputDir;
    place.texts = &inputs;

    // A private working folder beside the output, so the finished files move
    // into place with a rename and no chapter file of the user's is touched.
    QTemporaryDir work(outputDir + QStringLiteral("/.vellix-make-XXXXXX"));
    if (!work.isValid()) {
        AfxMessageBox(
            QStringLiteral("无法在 %1 中建立工作目录: %2").arg(outputDir, work.errorString()));
        return false;
    }
    const QString previousDir = QDir::currentPath();
    QDir::setCurrent(work.path());
    struct RestoreDir {
        QString dir;
        ~RestoreDir() { QDir::setCurrent(dir); }
    } restore{previousDir};

    CBookState book;
    book.m_strBookName = options.bookName;
    book.m_strFileName = options.fileName;
    book.m_strComment = options.comment;
    book.m_nChapterCount = static_cast<int>(options.chapters.size());
    return MakePackage(book, CFileNameTitles(options.chapters), place);
}

} // namespace

int RunCommandLineMake(const MakeOptions& options) {
    // A signal ends the make; the private working folder goes with it.
    CInterruptGuard interrupt;
    const QString outputDir =
        QDir(options.outputDir.isEmpty() ? QStringLiteral(".") : options.outputDir).absolutePath();
    CMessageCollector messages;
    bool made = false;
    RunCommand([&] { made = Make(options, outputDir); });
    if (const int signal = InterruptSignal())
        return 128 + signal;
    messages.Print(made);
    return made ? 0 : 1;
}
