// A generous bound on a wait that should end by itself (a time-out, a cancel, a close): once it has
// passed, it says so and ends the wait another way, so a fault fails the test within a minute
// instead of hanging it, while a loaded machine, however slow, still passes. A test asserts how the
// wait ended, never how long it took.
#pragma once

#include <QTimer>

#include <chrono>
#include <functional>
#include <utility>

class Deadline {
public:
    explicit Deadline(std::function<void()> endTheWait, std::chrono::milliseconds after = std::chrono::minutes(1))
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, end = std::move(endTheWait)] {
            m_passed = true;
            end();
        });
        m_timer.start(after);
    }
    bool passed() const { return m_passed; }

private:
    QTimer m_timer;
    bool m_passed = false;
};
