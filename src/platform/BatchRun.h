#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <sys/types.h>
#include <vector>

// Runs a batch file the way the make's "do.bat" expects, without a terminal
// and without a shell:
//  - "NAME=VALUE" sets a variable after expanding %VAR% (names are
//    case-insensitive); the variable "path" is the command search path:
//    folders separated by ';', ".\" the working folder, '\' a separator;
//  - any other non-empty line is a command split at blanks, looked up in the
//    batch's path and then in the inherited PATH.
// The batch stops at the first command that is missing or fails.
//
// Each command runs in a process group of its own, which is killed when the
// command ends (nothing it left behind outlives it), when the time is up and
// when a CInterruptGuard notes a signal. The wait follows the command's own
// process, not its error stream, so a child that keeps the stream open
// cannot stretch it.
class CBatchRun {
public:
    // Start results, as the system's program starter gives them: 32 or more
    // means started.
    enum StartResult {
        startFileNotFound = 2,
        startPathNotFound = 3,
        startAccessDenied = 5,
        startBadFormat = 11,
        startStarted = 33,
    };
    static constexpr int kFirstStarted = 32;
    // The exit status of a batch whose command could not be found.
    static constexpr int kCommandNotFound = 9009;
    // How much of the commands' error output is kept: its first and its last
    // this many bytes.
    static constexpr qsizetype kErrorKeptBytes = 8192;

    CBatchRun() = default;
    ~CBatchRun();
    CBatchRun(const CBatchRun&) = delete;
    CBatchRun& operator=(const CBatchRun&) = delete;

    // Reads the batch in the current folder and starts its first command.
    // Returns a StartResult.
    int Start(const QString& batchName);

    // Runs the batch to its end, at most timeoutMs. Returns false, with the
    // running command ended, when the time is up or a signal was noted.
    bool WaitForEnd(int timeoutMs);

    // After the end: 0 when every command succeeded.
    int ExitStatus() const { return m_nExitStatus; }
    // What the commands wrote to their error output (its first and last
    // kErrorKeptBytes when there was more), and the batch's own complaints
    // (a command not found, a time-out).
    QByteArray ErrorOutput() const;

private:
    struct Command {
        QStringList arguments;
        QStringList environment; // NAME=VALUE for the command's process
        QStringList searchPath;  // POSIX folders, batch path first
    };
    enum class Wait { ended, timedOut, interrupted };

    // Starts command m_nNext; false (with the status set) when it cannot.
    bool StartNext();
    Wait WaitForRunning(const QDeadlineTimer& deadline);
    // Reads what the error stream holds now, at most `most` bytes.
    void ReadErrors(qsizetype most);
    // Ends the running command's group and reaps the command; sets the status.
    void EndRunning();
    void Keep(const char* bytes, qsizetype count);
    void Keep(const QString& complaint) { Keep(complaint.toUtf8()); }
    void Keep(const QByteArray& bytes) { Keep(bytes.constData(), bytes.size()); }

    std::vector<Command> m_commands;
    size_t m_nNext = 0;
    pid_t m_nRunning = 0; // the running command, leader of its group
    int m_nPidFd = -1;
    int m_nErrorPipe = -1;
    int m_nExitStatus = 0;
    QByteArray m_errorHead;
    QByteArray m_errorTail; // the last bytes, once the head is full
    qint64 m_nErrorDropped = 0;
};
