// Working through a list of files one at a time on the user-interface thread: between files it
// yields to the event loop every few milliseconds, so the windows stay live and a run can be
// stopped between two files. The site tools drive their folder jobs with it.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct FileWorkHooks {
    // Called at the start, at every yield and at the end: files done so far, the total, and the file
    // to be read next (empty at the end).
    std::function<void(qsizetype done, qsizetype total, const QString& next)> progress;
    // What a yield does; empty: the event loop runs (DoEvents).
    std::function<void()> yield;
    int yieldEveryMs = 30;
};

class FileWork {
public:
    using Hooks = FileWorkHooks;

    explicit FileWork(QStringList paths) : m_paths(std::move(paths)) {}

    // Runs step on every path in order. True when every file was worked through; false when it was
    // stopped, or when a run of this list is already under way.
    bool run(const std::function<void(const QString& path)>& step, const Hooks& hooks = {});
    // Asks the run to stop before its next file (the file in hand is finished first).
    void stop() { m_stopRequested = true; }

    bool running() const { return m_running; }
    bool stopRequested() const { return m_stopRequested; }
    qsizetype done() const { return m_done; }
    qsizetype total() const { return m_paths.size(); }
    const QStringList& paths() const { return m_paths; }

private:
    QStringList m_paths;
    qsizetype m_done = 0;
    bool m_running = false;
    bool m_stopRequested = false;
};
