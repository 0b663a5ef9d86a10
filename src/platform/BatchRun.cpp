#include "BatchRun.h"

#include "File.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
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
    Environment() {
        for (char** e = environ; e && *e; ++e) {
            const QString entry = QString::fromLocal8Bit(*e);
            const int eq = entry.indexOf(QLatin1Char('='));
            if (eq > 0)
                m_vars.push_back({entry.left(eq), entry.mid(eq + 1)});
        }
    }
    Variable* Find(const QString& name) {
        for (Variable& v : m_vars)
            if (v.name == name)
                return &v;
        for (Variable& v : m_vars)
            if (v.name.compare(name, Qt::CaseInsensitive) == 0)
                return &v;
        return nullptr;
    }
    void Set(const QString& name, const QString& value) {
        if (Variable* v = Find(name))
            v->value = value;
        else
            m_vars.push_back({name, value});
    }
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

} // namespace

CBatchRun::~CBatchRun() {
    if (m_worker.joinable())
        WaitForEnd(0);
}

int CBatchRun::Start(const QString& batchName) {
    if (m_worker.joinable())
        WaitForEnd(0);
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
        if (eq > 0 && (blank < 0 || eq < blank)) {
            const QString name = line.left(eq);
            const QString value = env.Expand(line.mid(eq + 1));
            if (name.compare(QLatin1String("path"), Qt::CaseInsensitive) == 0)
                batchPath = BatchPathFolders(value);
            else
                env.Set(name, value);
            continue;
        }
        Command command;
        command.arguments =
            env.Expand(line).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        command.searchPath = batchPath + inheritedPath.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        command.environment = env.Entries();
        command.environment << QStringLiteral("PATH=") + command.searchPath.join(QLatin1Char(':'));
        m_commands.push_back(command);
    }

    m_nExitStatus = 0;
    m_errorOutput.clear();
    m_bEnded = false;
    m_bCancelled = false;
    m_nRunningGroup = 0;
    m_worker = std::thread([this] { RunAll(); });
    return startStarted;
}

void CBatchRun::RunAll() {
    int status = 0;
    for (const Command& command : m_commands) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_bCancelled)
                break;
        }
        status = RunOne(command);
        if (status != 0)
            break;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nExitStatus = status;
    m_bEnded = true;
    m_ended.notify_all();
}

int CBatchRun::RunOne(const Command& command) {
    const QString program = FindProgram(command.arguments.value(0), command.searchPath);
    if (program.isEmpty()) {
        const QString text = QStringLiteral("'%1' 不是内部或外部命令，也不是可运行的程序\n"
                                            "或批处理文件。\n")
                                 .arg(command.arguments.value(0));
        std::lock_guard<std::mutex> lock(m_mutex);
        m_errorOutput += text.toUtf8();
        return 9009;
    }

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

    int errPipe[2];
    if (::pipe2(errPipe, O_CLOEXEC) != 0)
        return 1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The verbose listing on standard output is read by nobody.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A group of its own, so a time-out ends the tool and all it started.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);

    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(errPipe[1]);
    if (rc != 0) {
        ::close(errPipe[0]);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_errorOutput += QStringLiteral("无法运行 %1: %2\n")
                             .arg(program, QString::fromLocal8Bit(strerror(rc)))
                             .toUtf8();
        return 1;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_nRunningGroup = pid;
        if (m_bCancelled)
            ::kill(-pid, SIGKILL);
    }
    char block[kFileBlockSize];
    for (;;) {
        const ssize_t n = ::read(errPipe[0], block, sizeof block);
        if (n > 0) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_errorOutput.append(block, n);
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(errPipe[0]);
    int wstatus = 0;
    while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nRunningGroup = 0;
    if (WIFEXITED(wstatus))
        return WEXITSTATUS(wstatus);
    return 128 + (WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0);
}

bool CBatchRun::WaitForEnd(int timeoutMs) {
    if (!m_worker.joinable())
        return true;
    bool inTime;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        inTime = m_ended.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [this] { return m_bEnded; });
        if (!inTime) {
            m_bCancelled = true;
            if (m_nRunningGroup > 0)
                ::kill(-m_nRunningGroup, SIGKILL);
        }
    }
    m_worker.join();
    if (!inTime) {
        m_nExitStatus = m_nExitStatus ? m_nExitStatus : 1;
        m_errorOutput +=
            QStringLiteral("运行超过 %1 秒，已被终止。\n").arg(timeoutMs / 1000).toUtf8();
    }
    return inTime;
}
