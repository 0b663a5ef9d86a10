#pragma once

#include "BookValues.h"
#include "Chapter.h"
#include "Messages.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

// A fresh temporary folder made the current (working) folder for the life of
// the object.
class WorkingFolder {
public:
    WorkingFolder();
    ~WorkingFolder();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // Names of the files in the folder, sorted.
    QStringList files() const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Records every user message while it lives.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    std::vector<UserMessage> messages;
    QStringList texts() const;

private:
    MessageHandler m_previous;
};

// Records every trace line while it lives.
class TraceRecorder {
public:
    TraceRecorder();
    ~TraceRecorder();
    QStringList lines;

private:
    std::function<void(const QString&)> m_previous;
};

QByteArray ReadFileBytes(const QString& path);

// Everything under a folder, hidden entries too: each file's bytes, each
// folder as "<folder>".
QMap<QString, QByteArray> Snapshot(const QString& root);

// Text that deflates hardly at all, as a long novel nearly does in UTF-16:
// random common CJK characters, a line break every 60. The same seed gives
// the same text.
QString RandomText(int characters, quint32 seed);
// `chapters` chapters titled "第N章 标题" of RandomText, seeded from `seed`.
std::vector<Chapter> RandomBook(int chapters, int characters, quint32 seed = 0);
void WriteFileBytes(const QString& path, const QByteArray& bytes);
// The values of the tests' book: named 书, made as shu, with `comment`.
BookValues ShuValues(const QString& comment = QString());

// Makes a small template archive at `path` with the real jar tool: a
// manifest, an icon entry "ebook.png" and, unless told otherwise, a stand-in
// for the reader's class com/pelmo/ebook/FormBook.class.
void MakeTemplateJar(const QString& path, bool withReader = true);

// The names of an archive's entries, and one entry's bytes, through the real
// jar tool.
QStringList JarEntries(const QString& jarPath);
QByteArray JarEntry(const QString& jarPath, const QString& entry);

// Writes an executable shell script.
void WriteScript(const QString& path, const QByteArray& body);

// UTF-16LE bytes of a text, as the package entries hold them.
QByteArray Utf16Le(const QString& text);

// The chapters of a made package: titles from the index, texts from the
// entries (line breaks as '\n'), the final notice left out.
std::vector<Chapter> MadeChapters(const QString& jarPath);

// An archive's size as the make's messages give it: "12.3 KB".
QString JarSizeText(const QString& jarPath);

// A tmpfs of `kilobytes` mounted on a new folder `path` while it lives, to
// fill a disk without filling the machine's; only root can mount, so check
// isMounted() and skip without it.
class SmallFileSystem {
public:
    SmallFileSystem(const QString& path, int kilobytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool isMounted() const { return m_mounted; }

private:
    QString m_path;
    bool m_mounted = false;
};
