/*
 * Runs one headless office through posix_spawn, with its profile and log in a temporary folder,
 * and ends it together with its process group. Start comes first: it sets the pid that Watch,
 * Running and Stop use, and the pipe name callers connect on. Watch hands the deadline to a
 * watchdog thread that waits on a condition variable and, if not woken in time, flags the timeout
 * and kills the group. Each new Watch, and each Stop, first ends the previous watchdog. Running
 * reaps the child without blocking, so Stop knows whether it must still wait for it.
 */
#include "TOfficeProcess.h"

#include "QuorixError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Counts starts in this process, so each office it starts gets a pipe name of its own.
std::atomic<int> jobNumber{0};

} // namespace

// Stopping joins any watchdog; a thread still joinable at destruction would end the program.
TOfficeProcess::~TOfficeProcess()
{
    Stop();
}

void TOfficeProcess::Start(const QString& program)
{
    if (!m_profile.isValid())
        throw EQuorixError(QStringLiteral("Cannot create a folder for LibreOffice's profile: %1")
                               .arg(m_profile.errorString()));
    QString path = program;
    // A bare name is looked up on PATH; one with a slash is used as given.
    if (!path.contains(u'/'))
        path = QStandardPaths::findExecutable(program);
    if (path.isEmpty() || !QFileInfo(path).isExecutable())
        throw EQuorixError(QStringLiteral("LibreOffice is not installed (\"%1\" was not found). Install the package "
                                          "libreoffice-writer-nogui to build Word and PDF files.")
                               .arg(program));
    // Process 4242's third start, for example, listens on "quorix4242_3".
    m_pipe = QStringLiteral("quorix%1_%2").arg(::getpid()).arg(++jobNumber);
    const QByteArray profile = "-env:UserInstallation="
        + QUrl::fromLocalFile(m_profile.filePath(QStringLiteral("profile"))).toEncoded();
    const QByteArray accept = "--accept=pipe,name=" + m_pipe.toUtf8() + ";urp;StarOffice.ComponentContext";
    std::vector<QByteArray> arguments{QFile::encodeName(path), "--headless", "--invisible", "--nocrashreport",
                                      "--nodefault", "--nofirststartwizard", "--nologo", "--norestore",
                                      "--nolockcheck", accept, profile};
    std::vector<char*> argv;
    // argv points into `arguments`, which must stay alive until posix_spawn returns.
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const QByteArray log = QFile::encodeName(m_profile.filePath(QStringLiteral("office.log")));

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    // Input comes from /dev/null; output and errors both go to office.log, which Output reads.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_init(&attributes);
    // Its own process group: the office's helpers end with it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child's pid its group id, so -m_pid reaches the whole group.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns the error number rather than setting errno.
    if (failed != 0)
        throw EQuorixError(QStringLiteral("Cannot start LibreOffice (\"%1\"): %2")
                               .arg(path, QString::fromLocal8Bit(::strerror(failed))));
    m_pid = pid;
    m_reaped = false;
}

void TOfficeProcess::Watch(std::chrono::milliseconds deadline)
{
    // The previous watchdog is joined first, because assigning to a joinable std::thread would
    // terminate.
    stopWatching();
    if (m_pid <= 0)
        return; // nothing of ours to stop: never a signal to another group
    m_stopWatching = false;
    const auto until = std::chrono::steady_clock::now() + deadline;
    const pid_t group = m_pid;
    m_watchdog = std::thread([this, until, group] {
        std::unique_lock lock(m_mutex);
        // True when woken by stopWatching; false once the deadline passes.
        if (m_wake.wait_until(lock, until, [this] { return m_stopWatching; }))
            return;
        // Past its time: whatever call waits on the office returns with an error.
        m_timedOut = true;
        ::kill(-group, SIGKILL);
    });
}

void TOfficeProcess::stopWatching()
{
    if (!m_watchdog.joinable())
        return;
    {
        // Set under the mutex so the watchdog cannot miss it between its check and its wait.
        std::lock_guard lock(m_mutex);
        m_stopWatching = true;
    }
    m_wake.notify_all();
    m_watchdog.join();
}

bool TOfficeProcess::Running()
{
    if (m_pid <= 0 || m_reaped)
        return false;
    int status = 0;
    // The pid comes back once the child has ended; 0 while it still runs.
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_reaped = true;
        return false;
    }
    return true;
}

void TOfficeProcess::Stop()
{
    stopWatching();
    if (m_pid <= 0)
        return;
    ::kill(-m_pid, SIGTERM);
    // Up to 50 checks 100 ms apart, about 5 s for the leader to end after the polite signal.
    for (int waited = 0; waited < 50 && Running(); ++waited)
        ::usleep(100 * 1000);
    // Helpers may outlive the leader: the whole group goes.
    ::kill(-m_pid, SIGKILL);
    // Waits only if Running has not reaped it already.
    if (!m_reaped)
        ::waitpid(m_pid, nullptr, 0);
    m_reaped = true;
    // A second Stop, such as the destructor's after Close, then does nothing.
    m_pid = -1;
}

QString TOfficeProcess::Output() const
{
    QFile log(m_profile.filePath(QStringLiteral("office.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).trimmed() : QString();
}
