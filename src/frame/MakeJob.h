#pragma once

#include "BookValues.h"
#include "Chapter.h"
#include "FileException.h"
#include "MakeChoices.h"
#include "MakeOutcome.h"
#include "OutputFolder.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class CJobThread;

// The window's make, run off the window's thread (one job of the window's
// job runner, CJobThread) so that the window keeps painting and taking keys:
// unlike the runner's modal jobs, the make leaves the window usable. It makes from its own copy of the book's values
// and chapters (the book may change meanwhile), in a current folder of its
// own thread (ThreadFolder), so the window's folder never moves. Its
// outcome is worded on the window's thread once it has ended;
// the question whether to replace files that are not packages of ours is
// asked on the window's thread while the make waits for the answer.
//
// Cancel stops it at once: the archive tool's process group is killed, the
// make's working folder goes, and no earlier package is replaced (the make
// ends at its next step, see CJobStop). A cancelled make that had not placed
// its package says nothing.
class CMakeJob : public QObject {
    Q_OBJECT
public:
    struct Order {
        BookValues values;
        std::vector<Chapter> chapters;
        // Empty: the template templatelocation finds.
        QString templatePath;
        QString outputDir;
        int maxJarKb = 0;
        // The archive tool and whether chapters are cut. A progress function
        // there is told too, on the make's thread.
        CMakeChoices choices;
        // Asked on the window's thread.
        ReplaceConsent replace;
    };

    explicit CMakeJob(Order order, QObject* parent = nullptr);
    // Cancels a make that still runs and waits for its end.
    ~CMakeJob() override;
    CMakeJob(const CMakeJob&) = delete;
    CMakeJob& operator=(const CMakeJob&) = delete;

    void Start();
    // From any thread.
    void Cancel();
    bool IsCancelled() const;
    // Until finished is emitted.
    bool IsRunning() const { return m_bRunning; }
    // Where the make is now.
    MakeStep Progress() const;

signals:
    // On the window's thread as soon as the make has ended, before its
    // outcome is told.
    void ended();
    // On the window's thread, after the make's outcome was told;
    // made is true when the package (every volume) took its place.
    void finished(bool made);

private:
    void Run();
    void OnThreadEnded();
    // The window's answer to a replace question, for the make's thread.
    QString AskOnWindowThread(const QString& folder, const QStringList& names);
    void Answer();

    Order m_order;
    bool m_bRunning = false;

    mutable std::mutex m_mutex;
    std::condition_variable m_answered;
    MakeStep m_progress;
    // The question waiting for the window, and its answer.
    struct Question {
        QString folder;
        QStringList names;
        QString answer;
        bool asked = false;
        bool answered = false;
    } m_question;
    // What the make's thread leaves for the window's: the outcome, or the
    // file error or the folder's failure that ended the make first.
    MakeOutcome m_outcome;
    std::optional<CFileException> m_fileError;
    QString m_strFolderError;
    // Last: its thread uses the members above until it has ended.
    std::unique_ptr<CJobThread> m_pJob;
};
