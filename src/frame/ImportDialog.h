#pragma once

#include "ChapterSplit.h"
#include "TextReplace.h"

#include <QByteArrayList>
#include <QDialog>
#include <QStringList>

#include <memory>
#include <vector>

class CJobThread;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTreeWidget;

// "导入文本": text files read in an encoding (自动 or the user's) and split
// into chapters, with a live preview of the chapters and of the selected
// one's first lines, so that a wrong encoding or split is seen before
// anything is imported. Each file has its own encoding. The files are read
// and split off the window's thread (a job of the window's runner), block by
// block with a progress bar; cancelling stops the read and imports nothing. A file with bytes that do
// not decode shows where (file, encoding, line, the first places and the
// count) and keeps "导入" off: another encoding may read it, or
// "替换后导入" imports it with each such sequence replaced by U+FFFD. A file
// that cannot be read at all (a NUL, too large) is refused. The book's name
// and author are found in the first file and can be edited. Enter imports
// wherever the focus is.
class CImportDialog : public QDialog {
    Q_OBJECT
public:
    // `existing`: the chapters the book has already; the import may add
    // only what a book holds besides them (booklimits::kMaxChapters), and
    // offers coarser splits (by volume headings, by size) when it would
    // add more.
    explicit CImportDialog(const QStringList& files, int existing = 0, QWidget* parent = nullptr);
    // Stops a read still running.
    ~CImportDialog() override;

    // The encodings offered beside 自动, as iconv names them.
    static const QByteArrayList& Encodings();

    // The chapters the preview shows, every file's in file order.
    const std::vector<Chapter>& chapters() const { return m_chapters; }
    // The book's name and author as the dialog shows them.
    QString bookName() const;
    QString author() const;
    // Whether the files are being read and split.
    bool isLoading() const { return m_pLoad != nullptr; }

private:
    // What one read and split of the files gives.
    struct Outcome;

    // The dialog's size, within the screen's.
    void FitScreen();
    void AddFiles();
    void RemoveFile();
    // The file list, each with its encoding choice.
    void ShowFiles();
    // Reads and splits again with the current files and options; a read
    // still running is stopped first.
    void Refresh();
    void StartLoad();
    void OnLoadFinished(const std::shared_ptr<Outcome>& outcome);
    void ShowChapters();
    void ShowSample();
    void ShowRefusal(const QString& text);
    void ShowBadBytes(const Outcome& outcome);
    void UpdateOptionControls();
    chaptersplit::Options SplitOptions() const;
    // The replacement the dialog's replace row gives (none when empty).
    std::vector<textreplace::Replacement> Replacements() const;

    QStringList m_files;
    QByteArrayList m_encodings; // per file; empty: detect
    std::vector<Chapter> m_chapters;
    QString m_notes; // what the import left out or marked

    // The read and split, on the window's job runner.
    std::unique_ptr<CJobThread> m_pLoad;
    bool m_bRefreshPending = false;

    QTreeWidget* m_pFiles = nullptr;
    QPushButton* m_pRemove = nullptr;
    QLineEdit* m_pBookName = nullptr;
    QLineEdit* m_pAuthor = nullptr;
    // Whether the user typed in them: then what the text says stays away.
    bool m_bBookNameEdited = false;
    bool m_bAuthorEdited = false;
    QComboBox* m_pMode = nullptr;
    QComboBox* m_pVolumes = nullptr;
    QLineEdit* m_pPattern = nullptr;
    QSpinBox* m_pChapterChars = nullptr;
    QCheckBox* m_pJoinLines = nullptr;
    QCheckBox* m_pDropBlankLines = nullptr;
    QCheckBox* m_pTrimIndent = nullptr;
    QCheckBox* m_pDropSiteLines = nullptr;
    QCheckBox* m_pKeepHeadingPrefix = nullptr;
    QComboBox* m_pConvert = nullptr;
    QLineEdit* m_pReplacePattern = nullptr;
    QLineEdit* m_pReplacement = nullptr;
    QCheckBox* m_pReplaceRegex = nullptr;
    QCheckBox* m_pReplaceTitles = nullptr;
    QTableWidget* m_pPreview = nullptr;
    QPlainTextEdit* m_pSample = nullptr;
    QLabel* m_pTotal = nullptr;
    QLabel* m_pMessage = nullptr;
    QPlainTextEdit* m_pBadPlaces = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pReplaceAndImport = nullptr;
    QPushButton* m_pByVolumes = nullptr;
    QPushButton* m_pBySize = nullptr;
    int m_nExisting = 0;
    // The chapter size 按字数分章 sets: few enough chapters for the book.
    int m_nCoarserChars = chaptersplit::Options().chapterChars;
};
