/*
 * Calls step on each stored path in order, reporting progress and yielding once enough time has
 * passed, so a stop asked for during a yield ends the run before the next file.
 */
#include "site/ReplaceEngineWork.h"

#include "platform/Platform.h"

#include <QElapsedTimer>

bool FileWork::run(const std::function<void(const QString& path)>& step, const Hooks& hooks)
{
    // A run started again from inside a yield returns false at once and leaves the current run
    // going.
    if (m_running)
        return false;
    m_running = true;
    m_stopRequested = false;
    m_done = 0;
    const qsizetype total = m_paths.size();
    const auto progress = [&](const QString& next) {
        if (hooks.progress)
            hooks.progress(m_done, total, next);
    };
    progress(m_paths.value(0));

    QElapsedTimer sinceYield;
    sinceYield.start();
    for (const QString& path : std::as_const(m_paths)) {
        if (m_stopRequested)
            break;
        step(path);
        ++m_done;
        // There is no yield after the last file, and m_done then indexes the next path.
        if (sinceYield.elapsed() >= hooks.yieldEveryMs && m_done < total) {
            progress(m_paths[m_done]);
            if (hooks.yield)
                hooks.yield();
            else
                DoEvents();
            sinceYield.restart();
        }
    }
    progress(QString());
    m_running = false;
    return m_done == total;
}
