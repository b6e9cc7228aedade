#pragma once

#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sys/types.h>
#include <thread>

// One office process: started with a profile folder of its own, listening on
// a pipe named for it, leading its own process group, and killed with that
// whole group when its deadline passes or it is stopped.
class TOfficeProcess {
public:
    TOfficeProcess() = default;
    ~TOfficeProcess();
    TOfficeProcess(const TOfficeProcess&) = delete;
    TOfficeProcess& operator=(const TOfficeProcess&) = delete;

    // Starts `program` headless; throws EQuorixError when it cannot run.
    void Start(const QString& program);
    // From now on, the whole group is killed once `deadline` has passed.
    void Watch(std::chrono::milliseconds deadline);
    // Whether the office process is still there.
    bool Running();
    // Ends the group: a polite signal, then a hard one; waits for it.
    void Stop();

    QString PipeName() const { return m_pipe; }
    pid_t ProcessGroup() const { return m_pid; }
    bool TimedOut() const { return m_timedOut; }
    // What the office wrote on its output and error streams.
    QString Output() const;

private:
    void stopWatching();

    QTemporaryDir m_profile;
    QString m_pipe;
    pid_t m_pid = -1;
    bool m_reaped = false;
    std::atomic<bool> m_timedOut{false};
    std::thread m_watchdog;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopWatching = false;
};
