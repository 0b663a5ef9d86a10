/*
 * Turns a MakeOutcome into the message box text for the person who ran the make.
 * MakeOutcomeMessage first picks the Advice for the reader, window or command line, then calls
 * WordMade for a finished make or Refusal for any other outcome. Both put facts from the outcome
 * into translated templates and add the advice where the reader can change something. Smaller
 * helpers word the nested faults of the manifest, the archive writer and the finished archive.
 * MakeOutcome reuses fields such as size, limit, detail and names, so their meaning depends on the
 * kind.
 */
#include "MakeOutcomeText.h"

#include "FileErrorWords.h"
#include "PhonePreset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr double kBytesPerKb = 1024;

// One decimal, with 1024 bytes to the KB: 1536 bytes give "1.5 KB".
QString SizeText(qint64 bytes) {
    return QCoreApplication::translate("MakeOutcomeText", "%1 KB")
        .arg(double(bytes) / kBytesPerKb, 0, 'f', 1);
}

QString List(const QStringList& names) {
    return names.join(QCoreApplication::translate("MakeOutcomeText", "、"));
}

// For display only: on Windows the slashes become backslashes.
QString Folder(const QString& folder) {
    return QDir::toNativeSeparators(folder);
}

// A chapter as a volume make names it: by its number in the book and title.
QString ChapterName(qint64 number, const QString& title) {
    // The number is made a string so that both values go into one arg call. With two calls, a
    // title containing "%2" would be changed by the second.
    return QCoreApplication::translate("MakeOutcomeText", "第%1章(%2)")
        .arg(QString::number(number), title);
}

// A chapter's title as the list shows it; one without a title by its number.
QString Title(const QString& title, qint64 number) {
    // Trimming serves only the test. A title of blanks counts as missing, while any other is
    // returned with its blanks.
    return title.trimmed().isEmpty()
               ? QCoreApplication::translate("MakeOutcomeText", "第%1章").arg(number)
               : title;
}

// Characters as the messages list them: at most limit, then "…".
QString CharacterList(const std::vector<char32_t>& codes, int limit = 40) {
    // Counts code points, not QChars: a rare character may take two QChars in list but uses up one
    // place. With the default limit, 40 codes are listed in full, and 41 give the first 40 and
    // "…".
    QString list;
    for (size_t i = 0; i < codes.size() && int(i) < limit; ++i)
        list += QString::fromUcs4(&codes[i], 1);
    if (int(codes.size()) > limit)
        list += QStringLiteral("…");
    return list;
}

// The characters the font file has no glyph for; empty when none.
QString FontMissingText(const MakeOutcome& o) {
    if (o.fontMissing.empty())
        return QString();
    // translate fills %n with the full count, even when CharacterList cuts the list short. %1 and
    // %2 are left for arg, which gets the font's file name without its folder.
    return QCoreApplication::translate("MakeOutcomeText",
                                       "字体“%1”中没有这%n个字，手机上用手机字体显示：%2", nullptr,
                                       int(o.fontMissing.size()))
        .arg(QFileInfo(o.fontFile).fileName(), CharacterList(o.fontMissing));
}

// The characters the preset's phones likely lack, with places; empty when
// none.
QString LackingText(const MakeOutcome& o) {
    if (o.lacking.empty())
        return QString();
    // Each character comes with its chapter and line, which takes room, so the list stops sooner
    // than CharacterList does. With 25 lacking characters, 20 places and "…" are shown, while %n
    // still says 25.
    constexpr size_t kShown = 20;
    QStringList places;
    for (size_t i = 0; i < o.lacking.size() && i < kShown; ++i)
        places << QCoreApplication::translate("MakeOutcomeText", "%1(第%2章第%3行)")
                      .arg(QString::fromUcs4(&o.lacking[i].code, 1))
                      .arg(o.lacking[i].chapter)
                      .arg(o.lacking[i].line);
    if (o.lacking.size() > kShown)
        places << QStringLiteral("…");
    // phonePreset is only a key here; the name shown to the user is looked up through
    // PhonePreset::Find.
    return QCoreApplication::translate("MakeOutcomeText",
                                       "“%1”的手机可能没有这%n个字，会显示为方框：%2；"
                                       "可以转换为简体、替换这些字，或改用“自动”或内置字体",
                                       nullptr, int(o.lacking.size()))
        .arg(PhonePreset::Find(o.phonePreset).Name(), List(places));
}

// Which line of a manifest the jar tool would refuse, and why.
QString ManifestFaultText(const jarmanifest::Fault& fault) {
    using Kind = jarmanifest::Fault::Kind;
    // Shared by BuiltinFailureText and ArchiveFaultText, which put the result in brackets. It is
    // therefore a phrase without a full stop.
    switch (fault.kind) {
    case Kind::None:
        break;
    case Kind::LineTooLong:
        return QCoreApplication::translate("MakeOutcomeText", "清单第%1行太长(超过%2 byte)")
            .arg(fault.line)
            .arg(fault.limit);
    case Kind::NotNameValue:
        return QCoreApplication::translate("MakeOutcomeText", "清单第%1行不是“名称: 值”")
            .arg(fault.line);
    case Kind::SectionUnnamed:
        return QCoreApplication::translate("MakeOutcomeText", "清单第%1行应以“Name: ”开始一节")
            .arg(fault.line);
    }
    return {};
}

// Why the built-in archive writer could not write the package.
QString BuiltinFailureText(const archivewriter::Failure& failure) {
    using Kind = archivewriter::Failure::Kind;
    // The field that explains the failure depends on the kind: reason for most, entry alone for
    // EntryUncompressible, and the nested manifest fault for ManifestFaulty.
    switch (failure.kind) {
    case Kind::None:
        break;
    case Kind::EntryUnreadable:
        return QCoreApplication::translate("MakeOutcomeText", "无法读取 %1(%2)")
            .arg(failure.entry, failure.reason);
    case Kind::EntryUncompressible:
        return QCoreApplication::translate("MakeOutcomeText", "无法压缩 %1").arg(failure.entry);
    case Kind::BadSourceDateEpoch:
        return QCoreApplication::translate("MakeOutcomeText",
                                           "SOURCE_DATE_EPOCH 应是从1970年起的秒数: %1")
            .arg(failure.reason);
    // The inner phrase is translated by itself and put into the same template that the next two
    // kinds use, so translators meet that template once.
    case Kind::ManifestUnreadable:
        return QCoreApplication::translate("MakeOutcomeText", "无法写入包(%1)")
            .arg(QCoreApplication::translate("MakeOutcomeText", "清单太大或无法读取"));
    case Kind::ManifestFaulty:
        return QCoreApplication::translate("MakeOutcomeText", "无法写入包(%1)")
            .arg(ManifestFaultText(failure.manifest));
    case Kind::ArchiveUnwritable:
        return QCoreApplication::translate("MakeOutcomeText", "无法写入包(%1)").arg(failure.reason);
    }
    return {};
}

// How to change what the outcome is about, where the reader can.
struct Advice {
    // AdviceOf fills these fields by position. All are QString, so a field moved or added here
    // without the same change in both of its lists still compiles, but puts advice under the wrong
    // message.
    QString names;
    // Ends the hint that a refused book would fit if split into several packages.
    QString volumes;
    // Follows the note that some phones cannot install a program over 300 KB.
    QString size;
    // Added when the archive tool failed and toolMissing is set.
    QString builtin;
    // Offered as the other way out when chapters do not fit a package even alone.
    QString cut;
    // The carried font: no Chinese font, too many glyphs, over the limit.
    QString fontFile;
    // Put inside a sentence about too many different characters, so it has to read on after a
    // comma.
    QString fontGlyphs;
    QString fontLimit;
};

// The Window reader is told of menus and dialogs; any other reader gets command line options. The
// two lists must keep the same order and length as the fields of Advice. A list that is too short
// would leave the last fields empty without an error.
Advice AdviceOf(AdviceFor reader) {
    if (reader == AdviceFor::Window)
        return {
            QCoreApplication::translate("MakeOutcomeText", "请在“操作”→“设置书名”中设置"),
            QCoreApplication::translate("MakeOutcomeText",
                                        "请在“设置书名”中设置“每个包不超过 … KB”"),
            QCoreApplication::translate("MakeOutcomeText", "可在设置书名中设置分卷"),
            QCoreApplication::translate(
                "MakeOutcomeText",
                "没有 JDK 时可以在“设置”→“打包程序”中选“内置打包程序”（不需要 Java）"),
            QCoreApplication::translate(
                "MakeOutcomeText",
                "在“设置书名”中勾选“太大的章在包中分开”，这些章会在包中分成几部分"),
            QCoreApplication::translate("MakeOutcomeText",
                                        "请在“设置书名”中选择字体文件，或改用手机字体"),
            QCoreApplication::translate("MakeOutcomeText", "请分卷或改用“自动”"),
            QCoreApplication::translate("MakeOutcomeText", "请改用“自动”或手机字体，或放宽上限")};
    return {
        QCoreApplication::translate("MakeOutcomeText", "请用 --book-name 和 --file-name 设置"),
        QCoreApplication::translate("MakeOutcomeText", "请用 --max-jar-kb N 设置每个包不超过 N KB"),
        QCoreApplication::translate("MakeOutcomeText",
                                    "可用 --max-jar-kb N 分卷(例如 --max-jar-kb 300)"),
        QCoreApplication::translate(
            "MakeOutcomeText",
            "没有 JDK 时可以用 --archive-tool builtin 改用内置的打包程序(不需要 Java)"),
        QCoreApplication::translate("MakeOutcomeText",
                                    "去掉 --no-cut-chapters，这些章会在包中分成几部分"),
        QCoreApplication::translate(
            "MakeOutcomeText", "请用 --font-file 选择字体文件，或用 --font phone 改用手机字体"),
        QCoreApplication::translate("MakeOutcomeText", "请用 --max-jar-kb N 分卷或用 --font auto"),
        QCoreApplication::translate(
            "MakeOutcomeText", "请用 --font auto 或 --font phone，或用 --max-jar-kb 放宽上限")};
}

// What is wrong with the archive a make finished.
QString ArchiveFaultText(const ArchiveFault& fault) {
    using Kind = ArchiveFault::Kind;
    // entry and detail change their role with the kind. For AttributeDiffers, entry is the
    // attribute's name and detail the value it should have; for NotArchive, detail is the reason.
    switch (fault.kind) {
    case Kind::None:
        break;
    case Kind::NotArchive:
        return QCoreApplication::translate("MakeOutcomeText", "做出的归档不是可读的 jar 文件(%1)")
            .arg(fault.detail);
    case Kind::NoReader:
        return QCoreApplication::translate("MakeOutcomeText", "做出的归档中没有阅读器 %1")
            .arg(fault.entry);
    case Kind::EntryMissing:
        return QCoreApplication::translate("MakeOutcomeText", "做出的归档中没有 %1")
            .arg(fault.entry);
    case Kind::EntrySize:
        return QCoreApplication::translate("MakeOutcomeText",
                                           "做出的归档中 %1 有 %2 byte，应为 %3 byte")
            .arg(fault.entry)
            .arg(fault.size)
            .arg(fault.expected);
    case Kind::NoManifest:
        return QCoreApplication::translate("MakeOutcomeText", "做出的归档中没有可读的 %1")
            .arg(fault.entry);
    case Kind::ManifestUnreadable:
        return QCoreApplication::translate("MakeOutcomeText", "做出的归档的清单无法读取(%1)")
            .arg(ManifestFaultText(fault.manifest));
    // The manifest made for the package is at fault here, while ManifestUnreadable is about the
    // one read back from the finished archive. Both use the same manifest fault wording.
    case Kind::OwnManifestUnreadable:
        return QCoreApplication::translate("MakeOutcomeText", "制作的清单无法读取(%1)")
            .arg(ManifestFaultText(fault.manifest));
    case Kind::AttributeDiffers:
        return QCoreApplication::translate("MakeOutcomeText", "做出的归档的清单中 %1 不是 \"%2\"")
            .arg(fault.entry, fault.detail);
    }
    return {};
}

// The system's failure behind an outcome, in words.
QString SystemFailure(const MakeOutcome& o) {
    // Empty when the outcome carries no file error, so callers can append it without a test.
    return o.fileError ? fileerrorwords::Message(*o.fileError) : QString();
}

// For the kinds where size and limit are both bytes. With what "注释", size 120 and limit 100 it
// begins "注释太长(共120 byte,>100 byte)".
QString TooLong(const QString& what, const MakeOutcome& o) {
    return QCoreApplication::translate("MakeOutcomeText", "%1太长(共%2 byte,>%3 byte),请缩短再制作")
        .arg(what)
        .arg(o.size)
        .arg(o.limit);
}

// The packages made and what the user should know about them.
void WordMade(const MakeOutcome& o, const Advice& advice, UserMessage& message) {
    QString text = QCoreApplication::translate("MakeOutcomeText", "恭喜您制作了:%1(%2)")
                       .arg(o.bookName, o.fileName);
    // The bare make knows neither its folder nor, until placed, its size.
    const QString folder =
        o.folder.isEmpty()
            ? QString()
            : QCoreApplication::translate("MakeOutcomeText", "\n输出文件夹: ") + Folder(o.folder);
    // Summed before the branches: it is the size of a single package as well as the total over
    // several volumes.
    qint64 total = 0;
    for (const MakeOutcome::Package& package : o.packages)
        total += package.size;
    const int packages = int(o.packages.size());
    // The folder comes at a different place in each branch. With no packages recorded it follows
    // the names directly, and no size is told.
    if (packages == 0) {
        text += folder;
    } else if (packages == 1) {
        text += folder + QCoreApplication::translate("MakeOutcomeText", "\n包的大小: ") +
                SizeText(total);
        // Only a single package gets this hint, since its advice is to split the book into
        // volumes, which the branch below has already done.
        if (o.overPhoneSize)
            text += QCoreApplication::translate("MakeOutcomeText",
                                                "\n部分手机无法安装大于300KB的程序，") +
                    advice.size;
    } else {
        // The limit per package goes on the first line, then the folder, then the count and total.
        // Two packages of 102400 and 204800 bytes are told as 300.0 KB in all.
        text += QCoreApplication::translate("MakeOutcomeText", "，分成%1个包，每个不超过%2 KB")
                    .arg(packages)
                    .arg(o.limitKb) +
                folder +
                QCoreApplication::translate("MakeOutcomeText", "\n共%1个包，总大小 %2")
                    .arg(packages)
                    .arg(SizeText(total));
        // One short box however many volumes: the list goes into its details.
        QStringList details;
        for (const MakeOutcome::Package& package : o.packages) {
            // Title falls back to the number, so a chapter without a title still gives the range a
            // readable end.
            const QString first = Title(package.first, package.firstNumber);
            // Titles, not positions: a reader looks for the chapter by the
            // title the book shows.
            const QString range =
                package.firstNumber == package.lastNumber && package.first == package.last
                    ? first
                    : QCoreApplication::translate("MakeOutcomeText", "%1 至 %2")
                          .arg(first, Title(package.last, package.lastNumber));
            details << QCoreApplication::translate("MakeOutcomeText", "%1.jar (%2): %3")
                           .arg(package.fileName, SizeText(package.size), range);
        }
        // Details and folder are set on the message only for several packages. For one package the
        // folder is told in the text alone.
        message.details = details.join(QLatin1Char('\n'));
        message.folder = o.folder;
    }
    // These chapters were split in the packages only, so the text also says that the book itself
    // is unchanged.
    if (!o.cut.empty()) {
        QStringList cut;
        for (const MakeOutcome::Chapter& chapter : o.cut)
            cut << QCoreApplication::translate("MakeOutcomeText", "%1分成%2部分")
                       .arg(ChapterName(chapter.number, chapter.title))
                       .arg(chapter.parts);
        // %n is filled in by translate from the size of o.cut. The list is appended afterwards, so
        // a title with a percent sign in it is never read as a placeholder.
        text +=
            QCoreApplication::translate(
                "MakeOutcomeText",
                "\n%n章单独做成一个包也超过上限，只在包中分成了几部分(书本身没有改变): ", nullptr,
                int(o.cut.size())) +
            List(cut);
    }
    if (o.builtinForMissingJar)
        text += QCoreApplication::translate("MakeOutcomeText",
                                            "\n没有找到 JDK 的 jar 工具，这次用内置的打包程序制作");
    // Both helpers return an empty string when they have nothing to say. Testing for that keeps
    // blank lines out of the message.
    for (const QString& note : {FontMissingText(o), LackingText(o)}) {
        if (!note.isEmpty())
            text += QLatin1Char('\n') + note;
    }
    if (!o.earlier.isEmpty())
        text += QCoreApplication::translate("MakeOutcomeText",
                                            "\n输出文件夹中还有以前制作的 %1，不属于这次制作的书")
                    .arg(List(o.earlier));
    // The text is handed over last, after every branch has added to it. Text added below this line
    // would be lost.
    message.text = text;
}

// Words every outcome that is not a finished make. Each kind reads its own set of fields, so a
// kind raised elsewhere must fill the ones used in its case here; a wrong field shows up only as
// an odd number or a gap in the sentence.
QString Refusal(const MakeOutcome& o, const Advice& advice) {
    using Kind = MakeOutcome::Kind;
    // Only failures while packing, checking or installing begin with this. Refused input and
    // settings are explained without it.
    const QString failed = QCoreApplication::translate("MakeOutcomeText", "您此次制作不成功:");
    switch (o.kind) {
    case Kind::Made:
    // An interrupted make has nothing to explain and gives an empty text, like a finished one.
    case Kind::Interrupted:
        return QString();
    case Kind::NoNames:
        return QCoreApplication::translate("MakeOutcomeText", "您还没有设置书名或文件名，") +
               advice.names;
    case Kind::BookNameBlank:
        return QCoreApplication::translate("MakeOutcomeText", "书名不能只有空白，请重设");
    case Kind::BookNameEdgeBlank:
        return QCoreApplication::translate("MakeOutcomeText", "书名的前后不能有空白，请重设");
    case Kind::BookNameBadCharacter:
        return QCoreApplication::translate("MakeOutcomeText", "书名不能含有逗号或控制字符，请重设");
    case Kind::BookNameTooLong:
        return QCoreApplication::translate("MakeOutcomeText",
                                           "书名太长(共%1 byte,>%2 byte),请缩短再制作")
            .arg(o.size)
            .arg(o.limit);
    case Kind::FileNameNotPlain:
        return QCoreApplication::translate(
            "MakeOutcomeText",
            "文件名只能是一个普通的文件名(不能含有/或\\、不能是.或..、不能含有控制字符)，请重设");
    // Here detail is the name of the phone preset, not a reason.
    case Kind::FileNameNotAscii:
        return QCoreApplication::translate(
                   "MakeOutcomeText",
                   "文件名“%1”含有非 ASCII 字符，而手机预设“%2”的手机只认 ASCII 文件名："
                   "请只用英文字母、数字和符号重设文件名，或改选别的手机预设")
            .arg(o.fileName, o.detail);
    // The size includes the ".jar" ending: if it is counted in single bytes, a name of 30 letters
    // is told as 34 byte.
    case Kind::FileNameTooLong:
        return QCoreApplication::translate("MakeOutcomeText",
                                           "文件名太长(加上.jar共%1 byte,>%2 byte)，请重设")
            .arg(o.size)
            .arg(o.limit);
    case Kind::FileNameTemp:
        return QCoreApplication::translate(
            "MakeOutcomeText", "文件名不能是temp(制作时的工作文件temp.jar用着这个名字)，请重设");
    case Kind::TooManyEntries:
        return QCoreApplication::translate("MakeOutcomeText",
                                           "目录太多(共%1个,>%2个),请减少目录再制作")
            .arg(o.count)
            .arg(o.limit);
    case Kind::CommentTooLong:
        return TooLong(QCoreApplication::translate("MakeOutcomeText", "注释"), o);
    case Kind::TitleControl:
        return QCoreApplication::translate("MakeOutcomeText",
                                           "第%1个目录的标题“%2”含有控制字符，请修改标题再制作")
            .arg(o.chapter)
            .arg(o.title);
    // The chapter number is filled in first, and the finished phrase then becomes the subject of
    // the TooLong sentence.
    case Kind::TitleTooLong:
        return TooLong(
            QCoreApplication::translate("MakeOutcomeText", "第%1个目录的标题").arg(o.chapter), o);
    // Three numbers with different units: size is the number of groups, not bytes, while heapBytes
    // is the memory they need and limit the most allowed. Swapping size and heapBytes would still
    // compile.
    case Kind::GroupsTooLarge:
        return QCoreApplication::translate("MakeOutcomeText",
                                           "目录太大:%1个目录分成%2组，组名和书名、注释在阅读器中"
                                           "要占%3 byte内存(>%4 byte),请缩短注释或书名再制作")
            .arg(o.count)
            .arg(o.size)
            .arg(o.heapBytes)
            .arg(o.limit);
    case Kind::ElementTooLong:
        return TooLong(QCoreApplication::translate("MakeOutcomeText", "目录中的一项"), o);
    case Kind::ChapterZero:
        return QCoreApplication::translate(
                   "MakeOutcomeText", "您在第%1个目录“%2”文章的第%3行有空字符(NUL),请删除后再制作")
            .arg(o.chapter)
            .arg(o.title)
            .arg(o.line);
    // atLeast marks a size that is only a lower bound. With size 300000 the text says "共超过300000
    // byte" when it is set and "共300000 byte" when it is not. The 200kb is fixed text and does not
    // come from o.limit.
    case Kind::ChapterTooLong:
        return QCoreApplication::translate(
                   "MakeOutcomeText",
                   "您在第%1个目录“%2”文章字数太多(共%3%4 byte,>200kb),请缩短字数再制作")
            .arg(o.chapter)
            .arg(o.title)
            .arg(o.atLeast ? QCoreApplication::translate("MakeOutcomeText", "超过") : QString())
            .arg(o.size);
    // The same complaint as ChapterTooLong for a volume make, where the chapter is named through
    // ChapterName.
    case Kind::VolumeChapterTooLong:
        return QCoreApplication::translate("MakeOutcomeText",
                                           "您在%1文章字数太多(共%2 byte,>200kb),请缩短字数再制作")
            .arg(ChapterName(o.chapter, o.title), QString::number(o.size));
    // One message covers all chapters that do not fit: their names and the limit, then the advice
    // to allow cutting, then one line of size for each. A single chapter has its own sentence
    // because the wording differs for one and for several.
    case Kind::ChaptersUnfit: {
        QStringList chapters;
        for (const MakeOutcome::Chapter& chapter : o.unfit)
            chapters << ChapterName(chapter.number, chapter.title);
        QString text = o.unfit.size() == 1
                           ? QCoreApplication::translate(
                                 "MakeOutcomeText",
                                 "%1单独做成一个包也超过每个包的上限%2 KB，请缩短或拆分这一章，"
                                 "或放宽上限")
                                 .arg(chapters.front(), QString::number(o.limitKb))
                           : QCoreApplication::translate(
                                 "MakeOutcomeText",
                                 "%1单独做成一个包都超过每个包的上限%2 KB，请缩短或拆分这些章，"
                                 "或放宽上限")
                                 .arg(List(chapters), QString::number(o.limitKb));
        text += QCoreApplication::translate("MakeOutcomeText", "；或者") + advice.cut;
        // Sizes are bytes and the limit is KB. A chapter of 358400 bytes under a limit of 300
        // gives "约 350.0 KB (上限 300 KB)".
        for (const MakeOutcome::Chapter& chapter : o.unfit)
            text += QCoreApplication::translate("MakeOutcomeText", "\n%1: 约 %2 (上限 %3 KB)")
                        .arg(ChapterName(chapter.number, chapter.title), SizeText(chapter.size),
                             QString::number(o.limitKb));
        return text;
    }
    // limit is the reader's memory for the contents, in bytes, and not the package limit in
    // limitKb. Raising the package size would not help, so the text asks for a shorter title or
    // comment.
    case Kind::ChapterIndexUnfit:
        return QCoreApplication::translate(
                   "MakeOutcomeText", "%1的标题和书名、注释一起，单独做成一个包也超过阅读器目录的"
                                      "内存上限%2 byte，请缩短标题或注释再制作")
            .arg(ChapterName(o.chapter, o.title))
            .arg(o.limit);
    // names holds the places searched, one to a line, so the user can see where a template may be
    // put.
    case Kind::TemplateNotFound:
        return QCoreApplication::translate("MakeOutcomeText",
                                           "没有找到模板 ebook.jar。找过这些地方:") +
               QLatin1Char('\n') + o.names.join(QLatin1Char('\n'));
    case Kind::TemplateUnopenable:
        return SystemFailure(o);
    case Kind::TemplateNotArchive:
        return QCoreApplication::translate("MakeOutcomeText",
                                           "模板 %1 不是可读的 jar 文件(%2)，请换一个模板")
            .arg(o.file, o.detail);
    case Kind::TemplateNoReader:
        return QCoreApplication::translate("MakeOutcomeText",
                                           "模板 %1 中没有阅读器 %2，请换一个模板")
            .arg(o.file, o.detail);
    // expected is the attribute name as it should be spelled and detail the spelling found in the
    // template.
    case Kind::TemplateManifestCase:
        return QCoreApplication::translate("MakeOutcomeText",
                                           "模板 %1 的清单把 %2 写成了 %3，手机按大小写区分属性名，"
                                           "请改正模板或换一个模板")
            .arg(o.file, o.expected, o.detail);
    // value(0) gives an empty string for an empty list, where names[0] would be out of range.
    case Kind::OutputIsTemplate:
        return QCoreApplication::translate(
                   "MakeOutcomeText", "%1 就是模板 %2，制作会把模板换掉，请换一个文件名或输出目录")
            .arg(o.names.value(0), o.file);
    case Kind::WorkFolderFailed:
        return QCoreApplication::translate("MakeOutcomeText", "无法在 %1 中建立工作目录: %2")
            .arg(Folder(o.folder), o.detail);
    case Kind::FolderUnusable:
        return QCoreApplication::translate("MakeOutcomeText", "无法使用输出目录: %1")
            .arg(SystemFailure(o));
    case Kind::FolderUnlockable:
        return QCoreApplication::translate("MakeOutcomeText", "无法锁定输出目录: %1")
            .arg(SystemFailure(o));
    case Kind::ForeignFiles:
        return QCoreApplication::translate(
                   "MakeOutcomeText",
                   "输出文件夹 %1 中的 %2 不是 Vellix 制作的包，没有替换，这次没有制作")
            .arg(Folder(o.folder), List(o.names));
    // detail is already the whole message and is shown as it is.
    case Kind::ReplaceDeclined:
        return o.detail;
    // Says what failed and then what state the files are in. An entry in o.left with no keptAt is
    // a new file that could not be removed again; one with keptAt is an old file that could not be
    // put back, and the path tells where it is now.
    case Kind::InstallFailed: {
        QString left;
        for (const MakeOutcome::Left& file : o.left)
            left += file.keptAt.isEmpty()
                        ? QCoreApplication::translate("MakeOutcomeText",
                                                      "新的 %1 已经放入，但无法删除(%2)。")
                              .arg(file.name, fileerrorwords::Message(file.why))
                        : QCoreApplication::translate("MakeOutcomeText",
                                                      "原来的 %1 放不回去(%2)，它在 %3。")
                              .arg(file.name, fileerrorwords::Message(file.why), file.keptAt);
        // Nothing was left behind, so the old files are said to be unchanged. Two names are joined
        // by "和", any other number goes through List.
        if (left.isEmpty())
            left =
                o.names.size() == 2
                    ? QCoreApplication::translate("MakeOutcomeText", "原来的 %1 和 %2 没有改变。")
                          .arg(o.names[0], o.names[1])
                    : QCoreApplication::translate("MakeOutcomeText", "原来的 %1 都没有改变。")
                          .arg(List(o.names));
        return failed + SystemFailure(o) + left;
    }
    case Kind::ToolNotStarted:
        return failed + o.detail;
    // The tool's own output is kept in the message, on the line after the failure, since it often
    // holds the real cause.
    case Kind::ToolFailed: {
        QString text = failed + o.detail + QLatin1Char('\n') + o.toolOutput;
        if (o.toolMissing)
            text += QLatin1Char('\n') + advice.builtin;
        return text;
    }
    case Kind::BuiltinFailed:
        return failed + QCoreApplication::translate("MakeOutcomeText", "内置打包程序") +
               QLatin1Char('\n') + BuiltinFailureText(o.builtinFailure);
    // detail is the name of the tool that made the archive. It is empty for the built-in writer,
    // which is named here instead.
    case Kind::ArchiveFaulty:
        return failed +
               (o.detail.isEmpty() ? QCoreApplication::translate("MakeOutcomeText", "内置打包程序")
                                   : o.detail) +
               QLatin1Char('\n') + ArchiveFaultText(o.archiveFault);
    case Kind::FontNoChinese:
        return QCoreApplication::translate("MakeOutcomeText",
                                           "找不到含有汉字的字体，无法内置字体：%1")
            .arg(advice.fontFile);
    case Kind::FontUnreadable:
        return QCoreApplication::translate("MakeOutcomeText",
                                           "无法读取字体文件“%1”，请选择别的字体文件")
            .arg(QDir::toNativeSeparators(o.file));
    case Kind::FontTooManyGlyphs:
        return QCoreApplication::translate("MakeOutcomeText",
                                           "这个包用到%1个不同的字，内置字体最多%2个"
                                           "(手机上字形的内存有限)，%3")
            .arg(o.count)
            .arg(o.limit)
            .arg(advice.fontGlyphs);
    // The KB are rounded up. With size 307201 and a limit of 300 the text says 301 KB; rounding
    // down would claim that 300 is over 300.
    case Kind::FontOverLimit:
        return QCoreApplication::translate("MakeOutcomeText",
                                           "内置字体(%1个字，压缩后%2 KB)超过每个包的上限%3 KB，%4")
            .arg(o.count)
            .arg((o.size + 1023) / 1024)
            .arg(o.limitKb)
            .arg(advice.fontLimit);
    // measured tells a size that was found from one that was estimated: "已有" against "约需". Both
    // templates take the same two values, so the arg calls are shared.
    case Kind::NoRoom:
        return (o.measured ? QCoreApplication::translate(
                                 "MakeOutcomeText",
                                 "每个包不超过%1 KB时放不下阅读器模板和目录(已有%2)，请放宽上限")
                           : QCoreApplication::translate(
                                 "MakeOutcomeText",
                                 "每个包不超过%1 KB时放不下阅读器模板和目录(约需%2)，请放宽上限"))
            .arg(o.limitKb)
            .arg(SizeText(o.size));
    }
    // Reached only by a value outside the cases above, as each of them returns. With no default, a
    // compiler that checks enum switches can report a kind added without words.
    return QString();
}

} // namespace

// The caption is set for every outcome. A finished make returns early, so the hint about volumes
// can only follow a refusal.
UserMessage MakeOutcomeMessage(const MakeOutcome& outcome, AdviceFor reader) {
    const Advice advice = AdviceOf(reader);
    UserMessage message;
    message.caption = ApplicationCaption();
    if (outcome.IsMade()) {
        WordMade(outcome, advice, message);
        return message;
    }
    // This text is empty for an interrupted make, and a caller has to be ready for a message with
    // a caption alone.
    message.text = Refusal(outcome, advice);
    // A table of contents one package cannot hold fits volumes.
    if (outcome.volumesNeeded > 1)
        message.text += QCoreApplication::translate("MakeOutcomeText",
                                                    "\n也可以分卷: 这本书至少要分成%1个包，%2")
                            .arg(outcome.volumesNeeded)
                            .arg(advice.volumes);
    return message;
}
