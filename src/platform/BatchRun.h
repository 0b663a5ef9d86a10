#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <sys/types.h>
#include <thread>

// Runs a batch file the way the make's "do.bat" expects, without a terminal
// and without a shell:
//  - "NAME=VALUE" sets a variable after expanding %VAR% (names are
//    case-insensitive); the variable "path" is the command search path:
//    folders separated by ';', ".\" the working folder, '\' a separator;
//  - any other non-empty line is a command split at blanks, looked up in the
//    batch's path and then in the inherited PATH.
// The batch stops at the first command that is missing or fails.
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

    CBatchRun() = default;
    ~CBatchRun();
    CBatchRun(const CBatchRun&) = delete;
    CBatchRun& operator=(const CBatchRun&) = delete;

    // Reads the batch in the current folder and starts running it in the
    // background. Returns a StartResult.
    int Start(const QString& batchName);

    // Waits until the batch has ended, at most timeoutMs. When the time is up
    // the running command is ended and false is returned.
    bool WaitForEnd(int timeoutMs);

    // After the end: 0 when every command succeeded.
    int ExitStatus() const { return m_nExitStatus; }
    // What the commands wrote to their error output, and the batch's own
    // complaints (a command not found, a time-out).
    QByteArray ErrorOutput() const { return m_errorOutput; }

private:
    struct Command {
        QStringList arguments;
        QStringList environment; // NAME=VALUE for the command's process
        QStringList searchPath;  // POSIX folders, batch path first
    };
    void RunAll();
    int RunOne(const Command& command);

    std::vector<Command> m_commands;
    std::thread m_worker;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_bEnded = true;
    bool m_bCancelled = false;
    pid_t m_nRunningGroup = 0;
    int m_nExitStatus = 0;
    QByteArray m_errorOutput;
};
