#pragma once

#include "ChapterSplit.h"

#include <QByteArrayList>
#include <QDialog>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QThread;
class QTreeWidget;

// "导入文本": text files read in an encoding (自动 or the user's) and split
// into chapters, with a live preview of the chapters and of the selected
// one's first lines, so that a wrong encoding or split is seen before
// anything is imported. The files are read and split off the window's
// thread, block by block with a progress bar; cancelling stops the read and
// imports nothing. A file that does not decode shows its refusal (file,
// encoding, line) and keeps "确定" off until another encoding reads it.
class CImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit CImportDialog(const QStringList& files, QWidget* parent = nullptr);
    // Stops a read still running.
    ~CImportDialog() override;

    // The encodings offered beside 自动, as iconv names them.
    static const QByteArrayList& Encodings();

    // The chapters the preview shows, every file's in file order.
    const std::vector<Chapter>& chapters() const { return m_chapters; }
    // Whether the files are being read and split.
    bool isLoading() const { return m_pThread != nullptr; }

private:
    // What one read and split of the files gives.
    struct Outcome;

    void AddFiles();
    void RemoveFile();
    // Reads and splits again with the current files and options; a read
    // still running is stopped first.
    void Refresh();
    void StartLoad();
    void OnLoadFinished(const std::shared_ptr<Outcome>& outcome);
    void ShowChapters();
    void ShowSample();
    void ShowRefusal(const QString& text);
    void UpdateOptionControls();
    chaptersplit::Options SplitOptions() const;
    QByteArray ChosenEncoding() const;

    QStringList m_files;
    std::vector<Chapter> m_chapters;

    QThread* m_pThread = nullptr;
    std::shared_ptr<std::atomic<bool>> m_pStop;
    bool m_bRefreshPending = false;

    QTreeWidget* m_pFiles = nullptr;
    QPushButton* m_pRemove = nullptr;
    QComboBox* m_pEncoding = nullptr;
    QComboBox* m_pMode = nullptr;
    QLineEdit* m_pPattern = nullptr;
    QSpinBox* m_pChapterChars = nullptr;
    QCheckBox* m_pJoinLines = nullptr;
    QCheckBox* m_pDropBlankLines = nullptr;
    QCheckBox* m_pTrimIndent = nullptr;
    QTableWidget* m_pPreview = nullptr;
    QPlainTextEdit* m_pSample = nullptr;
    QLabel* m_pMessage = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QPushButton* m_pOk = nullptr;
};
