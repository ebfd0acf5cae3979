// The tests' deadline says whether it had to end a wait: only for one that would not end by itself.
#include "support/Deadline.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

TEST(Deadline, SaysWhetherItHadToEndTheWait)
{
    using namespace std::chrono_literals;
    const struct {
        const char* name;
        std::function<void(QEventLoop&)> wait; // what ends the wait by itself, if anything
        std::chrono::milliseconds after;
        bool passed;
    } cases[] = {
        {"a wait that ends by itself", [](QEventLoop& loop) { QTimer::singleShot(0, &loop, &QEventLoop::quit); }, 1min,
         false},
        {"a wait that never does", [](QEventLoop&) {}, 20ms, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QEventLoop loop;
        bool ended = false;
        const Deadline deadline(
            [&] {
                ended = true;
                loop.quit();
            },
            c.after);
        EXPECT_FALSE(deadline.passed());
        c.wait(loop);
        loop.exec();
        EXPECT_EQ(ended, c.passed);
        EXPECT_EQ(deadline.passed(), c.passed);
    }
}

} // namespace
