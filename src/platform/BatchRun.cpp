/*
 * Parses a batch into a list of commands and runs them one after another as child processes. Start
 * does all the parsing up front, so each command carries its own arguments, search path and
 * environment, and then launches the first. WaitForEnd drives the rest: it waits for the running
 * process, has EndRunning kill its group and reap it, and goes on only while the exit status is 0.
 * m_nRunning tells whether a child is still to be reaped. Error output passes from a pipe through
 * ReadErrors into Keep, which holds a bounded head and tail.
 */
#include "BatchRun.h"

#include "File.h"
#include "Interrupt.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Variable {
    QString name;
    QString value;
};

// The process environment as an ordered list, looked up case-insensitively.
class Environment {
public:
    // Entries without a name before the '=' are skipped. The copy belongs to the batch: its
    // assignments do not change this process's own environment.
    Environment() {
        for (char** e = environ; e && *e; ++e) {
            const QString entry = QString::fromLocal8Bit(*e);
            const int eq = entry.indexOf(QLatin1Char('='));
            if (eq > 0)
                m_vars.push_back({entry.left(eq), entry.mid(eq + 1)});
        }
    }
    // An exact spelling wins over one that differs in case, since a POSIX environment may hold
    // both. The pointer is good only until the next variable is added, as the vector may move.
    Variable* Find(const QString& name) {
        for (Variable& v : m_vars)
            if (v.name == name)
                return &v;
        for (Variable& v : m_vars)
            if (v.name.compare(name, Qt::CaseInsensitive) == 0)
                return &v;
        return nullptr;
    }
    // A variable found under another case keeps its first spelling: setting "cc" where only "CC"
    // exists changes the value of "CC".
    void Set(const QString& name, const QString& value) {
        if (Variable* v = Find(name))
            v->value = value;
        else
            m_vars.push_back({name, value});
    }
    // An unknown name expands to nothing and a single '%' stays as it is. With A=x and no B,
    // "%A%-%B%" becomes "x-". Inserted values are not scanned again.
    QString Expand(const QString& text) {
        static const QRegularExpression ref(QStringLiteral("%([^%=]+)%"));
        QString out;
        qsizetype last = 0;
        for (auto it = ref.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            out += text.mid(last, m.capturedStart() - last);
            if (const Variable* v = Find(m.captured(1)))
                out += v->value;
            last = m.capturedEnd();
        }
        return out + text.mid(last);
    }
    // PATH is left out because Start appends its own, joined from the batch's folders and the
    // inherited ones; otherwise the child would get two.
    QStringList Entries() const {
        QStringList list;
        for (const Variable& v : m_vars) {
            if (v.name == QLatin1String("PATH"))
                continue;
            list << v.name + QLatin1Char('=') + v.value;
        }
        return list;
    }

private:
    std::vector<Variable> m_vars;
};

// ".\tools; bin" gives "./tools" and "bin": entries are trimmed, blank ones dropped and the order
// kept, which is the search order.
QStringList BatchPathFolders(const QString& value) {
    QStringList folders;
    for (QString entry : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        entry = entry.trimmed();
        if (entry.isEmpty())
            continue;
        entry.replace(QLatin1Char('\\'), QLatin1Char('/'));
        folders << entry;
    }
    return folders;
}

// A name that contains a separator is tested as it stands and the search path is not consulted.
// Otherwise the first folder with an executable regular file wins. An empty result means not
// found.
QString FindProgram(const QString& name, const QStringList& searchPath) {
    auto executable = [](const QString& path) {
        const QFileInfo info(path);
        return info.isFile() && info.isExecutable();
    };
    QString program = name;
    program.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (program.contains(QLatin1Char('/')))
        return executable(program) ? program : QString();
    for (const QString& folder : searchPath) {
        const QString candidate = folder + QLatin1Char('/') + program;
        if (executable(candidate))
            return candidate.startsWith(QLatin1Char('/')) ? candidate
                                                          : QStringLiteral("./") + candidate;
    }
    return QString();
}

// What is still read from a command's error stream once the command has
// ended: what it wrote before its end fits in a pipe; a child it left
// writing on is not waited for.
constexpr qsizetype kDrainBytes = 256 * 1024;

} // namespace

CBatchRun::~CBatchRun() {
    EndRunning();
}

// Ends a command still running from an earlier batch first, because the list and the status it
// belongs to are replaced below.
int CBatchRun::Start(const QString& batchName) {
    EndRunning();
    CFile file;
    CFileException error;
    if (!file.Open(batchName, CFile::modeRead, &error)) {
        switch (error.m_cause) {
        case CFileException::fileNotFound:
            return startFileNotFound;
        case CFileException::badPath:
            return startPathNotFound;
        case CFileException::accessDenied:
            return startAccessDenied;
        default:
            return startBadFormat;
        }
    }
    QByteArray bytes;
    try {
        bytes = file.ReadAll();
    } catch (const CFileException&) {
        return startBadFormat;
    }
    file.Abort();

    Environment env;
    // Taken before the batch is parsed, so its own path lines cannot alter the inherited part.
    const QString inheritedPath =
        env.Find(QStringLiteral("PATH")) ? env.Find(QStringLiteral("PATH"))->value : QString();
    QStringList batchPath;
    m_commands.clear();
    const QString text = QString::fromLocal8Bit(bytes);
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        const int blank = line.indexOf(QRegularExpression(QStringLiteral("\\s")));
        // An assignment needs its '=' after a name and before any blank: "A=1 2" sets A to "1 2",
        // while "cc -DX=1" is a command, its first blank coming before the '='.
        if (eq > 0 && (blank < 0 || eq < blank)) {
            const QString name = line.left(eq);
            const QString value = env.Expand(line.mid(eq + 1));
            // The path is kept apart from the other variables, and a later path line replaces the
            // earlier folders instead of adding to them.
            if (name.compare(QLatin1String("path"), Qt::CaseInsensitive) == 0)
                batchPath = BatchPathFolders(value);
            else
                env.Set(name, value);
            continue;
        }
        Command command;
        // Expanded before it is split, so a value with blanks in it becomes several arguments.
        // Quotes have no special meaning.
        command.arguments =
            env.Expand(line).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        command.searchPath = batchPath + inheritedPath.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        // A snapshot: assignments further down the batch affect only the commands after them.
        command.environment = env.Entries();
        command.environment << QStringLiteral("PATH=") + command.searchPath.join(QLatin1Char(':'));
        m_commands.push_back(command);
    }

    m_nNext = 0;
    m_nExitStatus = 0;
    m_errorHead.clear();
    m_errorTail.clear();
    m_nErrorDropped = 0;
    // A first command that cannot be launched still counts as started; the failure shows in the
    // exit status, and WaitForEnd then returns at once. A batch without commands ends with status
    // 0.
    if (!m_commands.empty())
        StartNext();
    return startStarted;
}

// Needs m_nNext to be below the number of commands; both callers check this. Each failure sets a
// nonzero status, which is what stops the batch.
bool CBatchRun::StartNext() {
    const Command& command = m_commands[m_nNext++];
    const QString program = FindProgram(command.arguments.value(0), command.searchPath);
    if (program.isEmpty()) {
        Keep(QCoreApplication::translate("BatchRun", "'%1' 不是内部或外部命令，也不是可运行的程序\n"
                                                     "或批处理文件。\n")
                 .arg(command.arguments.value(0)));
        m_nExitStatus = kCommandNotFound;
        return false;
    }

    // argv and envp point into these byte arrays, so the arrays must stay alive and unchanged
    // until posix_spawn has returned.
    std::vector<QByteArray> argStore, envStore;
    std::vector<char*> argv, envp;
    argStore.push_back(QFile::encodeName(program));
    for (int i = 1; i < command.arguments.size(); ++i)
        argStore.push_back(command.arguments[i].toLocal8Bit());
    for (const QString& e : command.environment)
        envStore.push_back(e.toLocal8Bit());
    for (QByteArray& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (QByteArray& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    // Both ends close on exec, so the child keeps only the copy made as its descriptor 2. The
    // parent closes its write end after the spawn, or the stream would never reach its end.
    int errPipe[2];
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        Keep(QCoreApplication::translate("BatchRun", "无法运行 %1: %2\n")
                 .arg(program, QString::fromLocal8Bit(strerror(errno))));
        m_nExitStatus = 1;
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The verbose listing on standard output is read by nobody.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Group 0 makes the child leader of a new group numbered by its own pid, so -pid addresses the
    // group as soon as the spawn returns.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);

    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(errPipe[1]);
    // posix_spawn returns the error number itself, so the message is made from rc and not from
    // errno.
    if (rc != 0) {
        ::close(errPipe[0]);
        Keep(QCoreApplication::translate("BatchRun", "无法运行 %1: %2\n")
                 .arg(program, QString::fromLocal8Bit(strerror(rc))));
        m_nExitStatus = 1;
        return false;
    }
    m_nRunning = pid;
    SetInterruptGroup(pid);
    // A signal noted just before the group was known.
    if (InterruptSignal())
        ::kill(-pid, SIGKILL);
    ::fcntl(errPipe[0], F_SETFL, ::fcntl(errPipe[0], F_GETFL) | O_NONBLOCK);
    m_nErrorPipe = errPipe[0];
    // A handle that wakes the wait when the command ends (Linux 5.3 and up).
    m_nPidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    return true;
}

// One deadline covers the whole batch, not each command. True means the batch came to its end,
// which includes a failed command; ExitStatus tells the two apart.
bool CBatchRun::WaitForEnd(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (m_nRunning == 0) {
            // If the second of three commands exits with 1, the batch ends here with status 1 and
            // the third is not started.
            if (m_nExitStatus != 0 || m_nNext >= m_commands.size())
                return true;
            if (InterruptSignal()) {
                m_nExitStatus = 128 + InterruptSignal();
                return false;
            }
            if (!StartNext())
                return true;
        }
        switch (WaitForRunning(deadline)) {
        case Wait::ended:
            // Clears m_nRunning and sets the status, from which the next turn decides whether to
            // go on.
            EndRunning();
            break;
        case Wait::timedOut:
            EndRunning();
            // Added after EndRunning has drained the pipe, so the complaint follows the command's
            // own output.
            Keep(QCoreApplication::translate("BatchRun", "运行超过 %1 秒，已被终止。\n")
                     .arg(timeoutMs / 1000));
            return false;
        case Wait::interrupted:
            EndRunning();
            // Replaces the status left by the kill: for SIGINT (2) it becomes 130.
            m_nExitStatus = 128 + InterruptSignal();
            return false;
        }
    }
}

// Only watches the command and collects its errors; reaping is left to EndRunning. A noted signal
// or a passed deadline is seen before the command's end.
CBatchRun::Wait CBatchRun::WaitForRunning(const QDeadlineTimer& deadline) {
    for (;;) {
        if (InterruptSignal())
            return Wait::interrupted;
        if (deadline.hasExpired())
            return Wait::timedOut;
        pollfd fds[2];
        nfds_t count = 0;
        // An open error pipe takes slot 0, which the check of fds[0] below relies on.
        if (m_nErrorPipe >= 0)
            fds[count++] = {m_nErrorPipe, POLLIN, 0};
        if (m_nPidFd >= 0)
            fds[count++] = {m_nPidFd, POLLIN, 0};
        // Without a process handle the end is looked for now and then.
        const qint64 left = deadline.remainingTime();
        const int timeout =
            static_cast<int>(m_nPidFd >= 0 ? qMin<qint64>(left, INT_MAX) : qMin<qint64>(left, 20));
        if (::poll(fds, count, timeout) < 0 && errno != EINTR) {
            // Not with these handles; should it happen, look again soon.
            const timespec pause{0, 20 * 1000 * 1000};
            ::nanosleep(&pause, nullptr);
        }
        if (m_nErrorPipe >= 0 && fds[0].revents)
            ReadErrors(kDrainBytes);
        // WNOWAIT leaves the ended command unreaped, so its pid, and with it the group number,
        // cannot be reused before EndRunning kills the group. While the command still runs,
        // WNOHANG also returns 0, but with si_pid 0.
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(m_nRunning), &info, WEXITED | WNOHANG | WNOWAIT) ==
                0 &&
            info.si_pid == m_nRunning)
            return Wait::ended;
    }
}

// Relies on the pipe being non-blocking: EAGAIN ends the loop when nothing is waiting. The limit
// keeps a child that writes without pause from holding the caller here.
void CBatchRun::ReadErrors(qsizetype most) {
    char block[kFileBlockSize];
    while (m_nErrorPipe >= 0 && most > 0) {
        const ssize_t n = ::read(m_nErrorPipe, block, sizeof block);
        if (n > 0) {
            Keep(block, n);
            most -= n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // At its end (or broken) the stream is closed; empty for now, kept.
        if (n == 0 || errno != EAGAIN) {
            ::close(m_nErrorPipe);
            m_nErrorPipe = -1;
        }
        return;
    }
}

// Does nothing when no command is running, so it may be called repeatedly. A command that has
// already ended keeps its real exit status, as the kill then reaches only what it left behind.
void CBatchRun::EndRunning() {
    if (m_nRunning == 0)
        return;
    // The command's whole group: nothing it started outlives it. Its leader
    // has not been reaped yet, so the group's number is still its own.
    ::kill(-m_nRunning, SIGKILL);
    // Killed: a stop from now on has nothing to kill, and must not reach a
    // group whose number is used again once the leader is reaped.
    SetInterruptGroup(0);
    // Output written just before the end may still be in the pipe, so it is read before the pipe
    // is closed.
    ReadErrors(kDrainBytes);
    if (m_nErrorPipe >= 0)
        ::close(m_nErrorPipe);
    m_nErrorPipe = -1;
    int wstatus = 0;
    while (::waitpid(m_nRunning, &wstatus, 0) < 0 && errno == EINTR) {
    }
    if (m_nPidFd >= 0)
        ::close(m_nPidFd);
    m_nPidFd = -1;
    m_nRunning = 0;
    // A normal exit with 3 gives 3; a death by SIGKILL (9) gives 137.
    m_nExitStatus = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus)
                                       : 128 + (WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0);
}

// Fills the head first and sends the rest to the tail. The tail may grow to twice its limit before
// it is cut back, so bytes are not shifted on every call.
void CBatchRun::Keep(const char* bytes, qsizetype count) {
    const qsizetype toHead = qMin(count, kErrorKeptBytes - m_errorHead.size());
    m_errorHead.append(bytes, toHead);
    m_errorTail.append(bytes + toHead, count - toHead);
    if (m_errorTail.size() > 2 * kErrorKeptBytes) {
        const qsizetype drop = m_errorTail.size() - kErrorKeptBytes;
        m_errorTail.remove(0, drop);
        m_nErrorDropped += drop;
    }
}

// Cuts the tail to its limit in the result only. With a full head and a tail of 10000 bytes, 1808
// are left out and added to those Keep has already dropped.
QByteArray CBatchRun::ErrorOutput() const {
    const qsizetype drop = qMax<qsizetype>(0, m_errorTail.size() - kErrorKeptBytes);
    const qint64 dropped = m_nErrorDropped + drop;
    if (dropped == 0)
        return m_errorHead + m_errorTail;
    return m_errorHead +
           QCoreApplication::translate("BatchRun", "\n…(中间省略 %1 字节)…\n")
               .arg(dropped)
               .toUtf8() +
           m_errorTail.mid(drop);
}
