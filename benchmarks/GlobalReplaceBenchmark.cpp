// Global replace of one word in 1,000 and 10,000 generated pages of 10 KB each (10 and 100 MB),
// each reported beside `sed -i` followed by `sync` doing the same replacement on a copy of the same
// files in the same run ("ratio" = time / sed's time), the run yielding to the event loop as the
// window's does: "stall_ms" is the median over the rounds of the longest stretch without an
// event-loop turn, "stall_share" that stretch's share of its round. The files are made in a
// temporary folder and removed afterwards. Each round replaces the word by its upper-case form, the
// next one back, so every round does the same work on both copies.
#include "BenchSupport.h"
#include "PageGenerator.h"

#include "site/ReplaceEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <unistd.h>

namespace {

constexpr qsizetype kPageBytes = 10000;
const QString kWord = QStringLiteral("foxtrot");
const QString kUpperWord = QStringLiteral("FOXTROT");

// A generated page filled up to kPageBytes with a paragraph before its end.
QByteArray makePage()
{
    QString page = GenerateTablePage(kPageBytes);
    const QString filler = QStringLiteral("golf india kilo ");
    const QString open = QStringLiteral("<P>");
    const QString close = QStringLiteral("</P>\r\n");
    const qsizetype room = kPageBytes - page.size() - open.size() - close.size();
    if (room > 0)
        page.insert(page.lastIndexOf(QStringLiteral("</BODY>")),
                    open + filler.repeated(room / filler.size()) + close);
    return page.toUtf8();
}

QStringList writePages(const QString& folder, int count, const QByteArray& page)
{
    QDir().mkpath(folder);
    QStringList paths;
    paths.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QStringLiteral("/page%1.htm").arg(i, 5, 10, QLatin1Char('0'));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size())
            return {};
        paths << path;
    }
    return paths;
}

// sed -i over every file, in as few processes as the argument list allows, then sync, as the run
// puts its files on the disk before it ends.
double sedSeconds(const QStringList& paths, const QString& from, const QString& to, bool* ok)
{
    constexpr int kFilesPerProcess = 5000;
    QElapsedTimer timer;
    timer.start();
    for (qsizetype first = 0; first < paths.size(); first += kFilesPerProcess) {
        QStringList arguments{QStringLiteral("-i"), QStringLiteral("s/%1/%2/g").arg(from, to)};
        arguments += paths.mid(first, kFilesPerProcess);
        QProcess sed;
        sed.start(QStringLiteral("sed"), arguments);
        if (!sed.waitForFinished(-1) || sed.exitStatus() != QProcess::NormalExit || sed.exitCode() != 0)
            *ok = false;
    }
    ::sync();
    return double(timer.nsecsElapsed()) / 1e9;
}

void BM_GlobalReplaceAgainstSed(benchmark::State& state)
{
    const int files = int(state.range(0));
    QTemporaryDir dir;
    const QByteArray page = makePage();
    const QStringList ours = writePages(dir.filePath(QStringLiteral("engine")), files, page);
    const QStringList theirs = writePages(dir.filePath(QStringLiteral("sed")), files, page);
    const qint64 hitsPerPage = CountInText(QString::fromUtf8(page), kWord, true);
    if (!dir.isValid() || ours.size() != files || theirs.size() != files || hitsPerPage == 0) {
        state.SkipWithError("the pages could not be written");
        return;
    }

    double total = 0;
    double sedTotal = 0;
    std::vector<double> stalls;
    std::vector<double> shares;
    bool upper = false;
    for (auto _ : state) {
        const QString& from = upper ? kUpperWord : kWord;
        const QString& to = upper ? kWord : kUpperWord;
        upper = !upper;

        ReplaceRun run(ReplaceRequest{from, to, true, ReplaceMode::Replace}, ours,
                       dir.filePath(QStringLiteral("engine/") + kReplaceReportName), QDateTime::currentDateTime());
        run.setRecoveryFolder(dir.filePath(QStringLiteral("recovery")));
        qint64 replaced = 0;
        ReplaceRun::Hooks hooks;
        hooks.fileDone = [&](const FileResult& result) { replaced += result.count; };
        // The longest stretch between two event-loop turns, the start and the end counted as turns.
        QElapsedTimer timer;
        qint64 lastTurn = 0;
        qint64 longest = 0;
        const auto turn = [&] {
            const qint64 now = timer.nsecsElapsed();
            longest = std::max(longest, now - lastTurn);
            lastTurn = now;
        };
        hooks.work.yield = [&] {
            turn();
            QCoreApplication::processEvents();
        };
        // Each side starts with nothing of the other's left to write back.
        ::sync();
        timer.start();
        const bool complete = run.run(hooks);
        turn();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        stalls.push_back(double(longest) / 1e6);
        shares.push_back(double(longest) / 1e9 / seconds);
        state.SetIterationTime(seconds);
        total += seconds;

        bool sedOk = true;
        ::sync();
        sedTotal += sedSeconds(theirs, from, to, &sedOk);
        if (!complete || replaced != hitsPerPage * files || !sedOk) {
            state.SkipWithError("the replacement went wrong");
            return;
        }
    }
    const double rounds = double(state.iterations());
    state.counters["MB"] = double(page.size()) * files / 1e6;
    state.counters["sed_ms"] = sedTotal / rounds * 1000;
    state.counters["ratio"] = total / sedTotal;
    state.counters["stall_ms"] = bench::median(stalls);
    state.counters["stall_share"] = bench::median(shares);
}

} // namespace

BENCHMARK(BM_GlobalReplaceAgainstSed)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
