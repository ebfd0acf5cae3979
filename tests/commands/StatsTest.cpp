/*
 * Tests the web page statistics command from the parser up. ParseCommonLogLine reads one common
 * log line into host, day, page and bytes. AccessLogStats counts parsed and skipped lines,
 * BuildStatsReport renders the counts as escaped HTML tables, and ReadAccessLog feeds a file
 * through the stats with progress and a stop. The Stats wizard joins these: a first page, then a
 * page for the log path, and Finish writes the report to a new file and opens it through the shell
 * fake. Refusals keep the wizard open.
 */
#include "commands/AccessLogStats.h"
#include "commands/Stats.h"
#include "documents/DocumentWindowFixture.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "support/TestPlatform.h"
#include "support/WriteFaults.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace {

// A parse probe: the line, whether it parses, and the fields expected when it does.
struct LineCase {
    const char* line;
    bool valid;
    const char* host;
    QDate day;
    const char* page;
    qint64 bytes;
};

TEST(AccessLog, ReadsCommonLogLinesAndRefusesTheRest)
{
    // The day is the date as written, not moved to UTC, so 23:59:59 -0500 stays December 9. Month
    // names match in any case and a one-digit day is accepted. The query is cut from the page, a -
    // byte count reads as 0, trailing referrer and agent fields are allowed, a request of - gives
    // page -, and an escaped quote stays in the page. Impossible dates, unknown months, missing
    // brackets and a non-numeric status are refused.
    const LineCase cases[] = {
        {R"(127.0.0.1 - frank [10/Oct/2000:13:55:36 -0700] "GET /apache_pb.gif HTTP/1.0" 200 2326)", true, "127.0.0.1",
         QDate(2000, 10, 10), "/apache_pb.gif", 2326},
        {R"(host.example - - [01/jan/1999:00:00:01 +0100] "GET /a/b.html?x=1&y=2 HTTP/1.1" 304 -)", true,
         "host.example", QDate(1999, 1, 1), "/a/b.html", 0},
        {R"(h - - [9/Dec/1998:23:59:59 -0500] "POST /cgi-bin/f.pl HTTP/1.0" 200 10 "http://ref/" "Agent 1.0")", true,
         "h", QDate(1998, 12, 9), "/cgi-bin/f.pl", 10},
        {R"(h - - [09/Dec/1998:23:59:59 -0500] "-" 408 -)", true, "h", QDate(1998, 12, 9), "-", 0},
        {R"(h - - [09/Dec/1998:23:59:59 -0500] "GET /q\"uote HTTP/1.0" 200 5)", true, "h", QDate(1998, 12, 9),
         R"(/q\"uote)", 5},
        {R"(h - - [31/Feb/1998:10:00:00 -0500] "GET / HTTP/1.0" 200 5)", false},
        {R"(h - - [09/Foo/1998:10:00:00 -0500] "GET / HTTP/1.0" 200 5)", false},
        {R"(h - - 09/Dec/1998:10:00:00 -0500 "GET / HTTP/1.0" 200 5)", false},
        {R"(h - - [09/Dec/1998:10:00:00 -0500] "GET / HTTP/1.0" ok 5)", false},
        {"not a log line at all", false},
    };
    for (const LineCase& c : cases) {
        const auto entry = ParseCommonLogLine(QString::fromLatin1(c.line));
        // ASSERT stops on a mismatch, so the field checks below never read an empty optional.
        ASSERT_EQ(entry.has_value(), c.valid) << c.line;
        if (!entry)
            continue;
        EXPECT_EQ(entry->host, QString::fromLatin1(c.host)) << c.line;
        EXPECT_EQ(entry->day, c.day) << c.line;
        EXPECT_EQ(entry->page, QString::fromLatin1(c.page)) << c.line;
        EXPECT_EQ(entry->bytes, c.bytes) << c.line;
    }
}

TEST(AccessLog, CountsPagesDaysAndHostsAndSkipsMalformedLines)
{
    AccessLogStats stats;
    // Three valid lines of 100, 100 and 50 bytes give 250. The garbage line counts as malformed,
    // while the empty and whitespace-only lines are not counted at all.
    for (const char* line : {
             R"(a - - [01/Mar/2001:10:00:00 +0000] "GET /index.html HTTP/1.0" 200 100)",
             R"(b - - [01/Mar/2001:11:00:00 +0000] "GET /index.html HTTP/1.0" 200 100)",
             "",
             "   ",
             "garbage",
             R"(a - - [02/Mar/2001:09:00:00 +0000] "GET /news.html HTTP/1.0" 200 50)",
         })
        stats.addLine(QString::fromLatin1(line));
    EXPECT_EQ(stats.hits, 3);
    EXPECT_EQ(stats.malformed, 1) << "blank lines are not counted";
    EXPECT_EQ(stats.bytes, 250);
    EXPECT_EQ(stats.pages.value(QStringLiteral("/index.html")), 2);
    EXPECT_EQ(stats.hosts.value(QStringLiteral("a")), 2);
    EXPECT_EQ(stats.days.value(QDate(2001, 3, 1)), 2);
    EXPECT_EQ(stats.days.value(QDate(2001, 3, 2)), 1);
}

TEST(AccessLog, ReportEscapesEveryFieldTakenFromTheLog)
{
    AccessLogStats stats;
    // The page ends at the first space, so it is /a"b<img, which the report shows with the quote
    // and bracket escaped.
    stats.addLine(QStringLiteral(R"(<script>alert(1)</script> - - [01/Mar/2001:10:00:00 +0000] )"
                                 R"("GET /a"b<img src=x onerror=alert(2)>&c HTTP/1.0" 200 1)"));
    stats.addLine(QStringLiteral(R"(h - - [01/Mar/2001:10:00:00 +0000] "GET /</td></table><h1>x HTTP/1.0" 200 1)"));
    ASSERT_EQ(stats.hits, 2) << stats.malformed;
    // The log name and a fixed time are given so the output is fixed; the name is escaped too.
    const QString report = BuildStatsReport(stats, QStringLiteral("<log>&.txt"), QDateTime(QDate(2001, 3, 5), QTime(9, 0)));
    EXPECT_FALSE(report.contains(QStringLiteral("<script>")));
    EXPECT_FALSE(report.contains(QStringLiteral("<img")));
    EXPECT_FALSE(report.contains(QStringLiteral("<h1>x")));
    EXPECT_FALSE(report.contains(QStringLiteral("<log>")));
    EXPECT_TRUE(report.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
    EXPECT_TRUE(report.contains(QStringLiteral("<td>/a&quot;b&lt;img</td>")));
    EXPECT_TRUE(report.contains(QStringLiteral("&lt;log&gt;&amp;.txt")));
    EXPECT_EQ(report.count(QStringLiteral("<table>")), 4) << "summary, pages, days, hosts";
}

TEST(AccessLog, ReportListsPagesByHitsAndDaysInOrder)
{
    AccessLogStats stats;
    // c.html has 2 hits and leads; a.html and b.html tie at 1 and follow by name, though b was
    // read first. Days run in date order, in the long form checked below.
    for (const char* line : {
             R"(x - - [02/Mar/2001:10:00:00 +0000] "GET /b.html HTTP/1.0" 200 1)",
             R"(x - - [01/Mar/2001:10:00:00 +0000] "GET /a.html HTTP/1.0" 200 1)",
             R"(x - - [02/Mar/2001:10:00:00 +0000] "GET /c.html HTTP/1.0" 200 1)",
             R"(x - - [02/Mar/2001:10:00:00 +0000] "GET /c.html HTTP/1.0" 200 1)",
         })
        stats.addLine(QString::fromLatin1(line));
    const QString report = BuildStatsReport(stats, QStringLiteral("log"), QDateTime(QDate(2001, 3, 5), QTime(9, 0)));
    const qsizetype c = report.indexOf(QStringLiteral("<td>/c.html</td><td class=\"n\">2</td>"));
    const qsizetype a = report.indexOf(QStringLiteral("<td>/a.html</td>"));
    const qsizetype b = report.indexOf(QStringLiteral("<td>/b.html</td>"));
    EXPECT_GE(c, 0);
    EXPECT_LT(c, a);
    EXPECT_LT(a, b) << "equal hits by name";
    EXPECT_LT(report.indexOf(QStringLiteral("Thursday, March 1, 2001")),
              report.indexOf(QStringLiteral("Friday, March 2, 2001")));
}

TEST(AccessLog, ReadsAFileLineByLineAndStopsWhenAsked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("access.log"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 5000 valid lines, then a line of raw bytes and a line of 100000 x characters, both of which
    // count as malformed.
    QByteArray log;
    for (int i = 0; i < 5000; ++i)
        log += "h - - [01/Mar/2001:10:00:00 +0000] \"GET /p HTTP/1.0\" 200 1\r\n";
    log += QByteArray("\xff\xfe\x00binary\n", 10) + QByteArray(100000, 'x') + "\n";
    file.write(log);
    file.close();

    qint64 lastDone = 0;
    // The callback gets bytes done and the file size; the last call reports the whole file, and
    // returning true keeps reading.
    const auto stats = ReadAccessLog(path, [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, log.size());
        lastDone = done;
        return true;
    });
    ASSERT_TRUE(stats.has_value());
    EXPECT_EQ(stats->hits, 5000);
    EXPECT_EQ(stats->malformed, 2);
    EXPECT_EQ(lastDone, log.size());

    // Returning false stops the read with no result, and a missing path or a folder also gives
    // none.
    EXPECT_FALSE(ReadAccessLog(path, [](qint64, qint64) { return false; }).has_value()) << "stopped";
    EXPECT_FALSE(ReadAccessLog(dir.filePath(QStringLiteral("missing.log"))).has_value());
    EXPECT_FALSE(ReadAccessLog(dir.path()).has_value()) << "a folder";
}

class StatsTest : public DocumentWindowFixture {
protected:
    void TearDown() override
    {
        // Each page the shell fake opened is a report file the command wrote, so it is removed
        // here.
        for (const QString& page : std::as_const(Fakes().shell->opened))
            QFile::remove(page);
        DocumentWindowFixture::TearDown();
    }

    // Writes the log under the fixture's folder and returns its path.
    QString writeLog(const QByteArray& bytes) { return writeFile(QStringLiteral("logs/accesslog.txt"), bytes); }

    // Answers the wizard: Next, the log's path, then Finish.
    static void finishWith(const QString& log)
    {
        AnswerNext<Stats>([log](Stats* wizard) {
            // The wizard starts on Picture1 with Previous (Command1) disabled, and Command2 moves
            // on and then finishes.
            EXPECT_EQ(wizard->Pages->currentWidget(), wizard->Picture1);
            EXPECT_FALSE(wizard->Command1->isEnabled());
            wizard->Command2->click();
            EXPECT_EQ(wizard->Pages->currentWidget(), wizard->Picture2);
            wizard->Text1->setText(log);
            wizard->Command2->click();
        });
    }
};

TEST_F(StatsTest, HostileLogGivesAnEscapedReportInAPrivateFileShownInTheBrowser)
{
    const QString log = writeLog(
        "<b>evil</b> - - [01/Mar/2001:10:00:00 +0000] \"GET /<script>x</script> HTTP/1.0\" 200 12\r\n"
        "this line is broken\r\n"
        "\r\n"
        "ok - - [01/Mar/2001:10:05:00 +0000] \"GET /index.html HTTP/1.0\" 200 30\r\n");
    NewDocument();
    finishWith(log);
    // The menu action runs the command for the active document.
    ActiveForm()->findChild<QAction*>(QStringLiteral("mnuWebPageStats"))->trigger();

    ASSERT_EQ(Fakes().shell->opened.size(), 1);
    // The report is opened as a single path through the shell and is not started as a program.
    EXPECT_TRUE(Fakes().shell->started.isEmpty()) << "opened as one path, no program line";
    const QString page = Fakes().shell->opened[0];
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // No group or other read or write bits may be set on the report file.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions()) << "only the user may read it";
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;evil&lt;/b&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("/&lt;script&gt;x&lt;/script&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
    // Only the broken line counts as skipped, and the blank one is not counted.
    EXPECT_TRUE(html.contains(QStringLiteral("<th>Lines skipped (not in the common log format)</th><td class=\"n\">1</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<th>Hits</th><td class=\"n\">2</td>")));
    EXPECT_FALSE(DefaultInstance<Stats>::loaded());
}

TEST_F(StatsTest, EachReportGoesToAFreshFile)
{
    const QString log = writeLog("a - - [01/Mar/2001:10:00:00 +0000] \"GET / HTTP/1.0\" 200 1\n");
    finishWith(log);
    RunCommand(Cmd::Stats);
    finishWith(log);
    RunCommand(Cmd::Stats);
    ASSERT_EQ(Fakes().shell->opened.size(), 2);
    // Two runs over the same log give two different report paths.
    EXPECT_NE(Fakes().shell->opened[0], Fakes().shell->opened[1]);
}

TEST_F(StatsTest, APageThatCannotBeWrittenWholeIsReportedAndNeitherShownNorLeft)
{
    const QString log = writeLog("a - - [01/Mar/2001:10:00:00 +0000] \"GET / HTTP/1.0\" 200 1\n");
    // The pages go to a temporary folder of this test's own.
    const QByteArray tmp = qgetenv("TMPDIR");
    const QString folder = path(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // TMPDIR points at a folder of this test so any page left behind can be found; the old value
    // is restored after the run, or unset if there was none.
    qputenv("TMPDIR", QFile::encodeName(folder));
    AnswerNext<Stats>([&](Stats* wizard) {
        wizard->Command2->click();
        wizard->Text1->setText(log);
        {
            // The disk fills up after a few hundred bytes of the page.
            FileSizeLimit limit(300);
            wizard->Command2->click();
        }
        // A failed write keeps the wizard open, and Command3 then closes it.
        EXPECT_NE(wizard->result(), QDialog::Accepted) << "the wizard stays open";
        wizard->Command3->click();
    });
    RunCommand(Cmd::Stats);
    if (tmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmp);
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kStatsCannotWrite});
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());
    // Hidden files are listed too, so no partly written page may remain in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(StatsTest, AMissingOrUnnamedLogIsReportedAndTheWizardStaysOpen)
{
    const QString missing = path(QStringLiteral("nothing.txt"));
    AnswerNext<Stats>([&](Stats* wizard) {
        wizard->Command2->click();
        // A whitespace-only path counts as no log and gives kStatsNeedsLog.
        wizard->Text1->setText(QStringLiteral("   "));
        wizard->Command2->click();
        wizard->Text1->setText(missing);
        wizard->Command2->click();
        wizard->Text1->setText(path(QStringLiteral("logs")));
        // The folder exists by the time of the click, so the read fails on a folder rather than on
        // a missing path.
        QDir().mkpath(path(QStringLiteral("logs")));
        wizard->Command2->click();
        EXPECT_NE(wizard->result(), QDialog::Accepted);
        // Command1 goes back a page, and Command3 closes without a report.
        wizard->Command1->click();
        EXPECT_EQ(wizard->Pages->currentWidget(), wizard->Picture1) << "Previous goes back";
        wizard->Command3->click();
    });
    RunCommand(Cmd::Stats);
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList({kStatsNeedsLog, StatsCannotRead(missing),
                                                        StatsCannotRead(path(QStringLiteral("logs")))}));
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());
}

TEST_F(StatsTest, BrowseForFileFillsInTheChosenLog)
{
    const QString log = writeLog("a - - [01/Mar/2001:10:00:00 +0000] \"GET / HTTP/1.0\" 200 1\n");
    // One answer is queued: the first browse takes the log path and the second is treated as
    // cancelled.
    Fakes().fileDialogs->openAnswers.push_back(answer(log));
    AnswerNext<Stats>([&](Stats* wizard) {
        wizard->Command2->click();
        wizard->Command4->click();
        EXPECT_EQ(wizard->Text1->text(), log);
        wizard->Command4->click(); // cancelled: the box keeps its text
        EXPECT_EQ(wizard->Text1->text(), log);
        wizard->Command3->click();
    });
    RunCommand(Cmd::Stats);
    ASSERT_EQ(Fakes().fileDialogs->calls.size(), 2);
    // Both browses reached the file dialog fake, and the first asked with the title Browse....
    EXPECT_EQ(Fakes().fileDialogs->calls[0].request.title, QStringLiteral("Browse..."));
}

} // namespace
