// Under a limit on file sizes (ulimit -f, or a quota that answers EFBIG) a write that crosses it
// must fail as a write, so that its message and clean-up run, instead of the signal the limit
// raises ending the program and every window's unsaved work with it.
#include "commands/AccessLogStats.h"
#include "documents/SpellCheck.h"
#include "mainwindow/Application.h"
#include "platform/FileAccess.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <optional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A process of its own, set up as the program's start sets it up, adds a word to the spelling list
// and writes the statistics page over the limit: both fail with the cause, leave no part of what
// they wrote, and the process lives on.
TEST(FileSizeSignalTest, AWriteOverTheLimitFailsAndTheProgramLives)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = QDir(dir.path()).canonicalPath();
    const SpellerFiles files{root + QStringLiteral("/test.aff"), root + QStringLiteral("/test.dic"),
                             root + QStringLiteral("/custom.dic")};
    ASSERT_TRUE(PutBytes(files.affix, "SET UTF-8\n"));
    ASSERT_TRUE(PutBytes(files.dictionary, "1\ncat\n"));
    ASSERT_TRUE(PutBytes(files.custom, "first\r\n"));
    const QString pages = root + QStringLiteral("/tmp");
    ASSERT_TRUE(QDir().mkpath(pages));

    const std::optional<int> status = RunInChildProcess([&] {
        ::signal(SIGXFSZ, SIG_DFL); // as a process starts
        SetUpProcessSignals();
        qputenv("TMPDIR", QFile::encodeName(pages));
        const struct rlimit noCore {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 10; // the word list's 7 bytes and 3 more
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int faults = 0;
        Speller speller(files);
        QString error;
        if (speller.addToCustom(QStringLiteral("blorb"), &error) || error != SystemErrorText(EFBIG))
            faults |= 1;
        if (!WriteStatsReport(QString(4096, QLatin1Char('x'))).isEmpty())
            faults |= 2;
        return faults;
    });
    ASSERT_TRUE(status);
    ASSERT_TRUE(WIFEXITED(*status)) << "the process " << ChildEnd(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(BytesOf(files.custom), "first\r\n");
    EXPECT_EQ(QDir(pages).entryList({QStringLiteral("qvrnstats-*")}, QDir::AllEntries | QDir::Hidden | QDir::System),
              QStringList())
        << "no part of the page is left";
}

} // namespace
