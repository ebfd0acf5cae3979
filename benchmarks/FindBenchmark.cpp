// Find Next and Replace All over generated table pages of 1, 4 and 16 MB, each reported beside the
// time of loading the same text into the text control in the same run ("ratio" = time / load). The
// program's main() is in ColoringBenchmark.cpp.
#include "PageGenerator.h"

#include "documents/FindReplace.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "mainwindow/MDIForm1.h"
#include "platform/FakePlatform.h"

#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

namespace {

constexpr qsizetype kMegabyte = 1024 * 1024;
constexpr int kReplaceHits = 100000;
const QString kFindMarker = QStringLiteral("QVFINDME");
const QString kReplaceMarker = QStringLiteral("<WBR>");

// One document window, active in the main window (FindText works on the active one), with message
// boxes answered by doubles of its own.
RichTextBox* benchDocument()
{
    static FakePlatform fakes;
    static Form2* form = nullptr;
    if (!form) {
        fakes.install();
        MainForm()->show();
        form = new Form2();
        QMdiSubWindow* sub = MainForm()->addChild(form);
        sub->show();
        MainForm()->mdiArea->setActiveSubWindow(sub);
    }
    fakes.messageBox->calls.clear();
    return form->RichTextBox1;
}

double secondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

// The page with the one hit of the find benchmark near its end.
QString findPage(qsizetype bytes)
{
    QString page = GenerateTablePage(bytes - kFindMarker.size());
    page.insert(page.size() - 1024, kFindMarker);
    return page;
}

// The page with kReplaceHits markers spread evenly over it, never inside a line end.
QString replacePage(qsizetype bytes)
{
    const QString base = GenerateTablePage(bytes - kReplaceHits * kReplaceMarker.size());
    const qsizetype step = base.size() / kReplaceHits;
    QString page;
    page.reserve(base.size() + kReplaceHits * kReplaceMarker.size());
    qsizetype from = 0;
    for (int i = 0; i < kReplaceHits; ++i) {
        qsizetype at = std::max(from, qsizetype(i) * step);
        if (at > 0 && base[at - 1] == QLatin1Char('\r'))
            ++at;
        page += QStringView(base).mid(from, at - from);
        page += kReplaceMarker;
        from = at;
    }
    page += QStringView(base).mid(from);
    return page;
}

void reportRatio(benchmark::State& state, double total, double load)
{
    const double mean = total / double(state.iterations());
    state.counters["load_ms"] = load * 1000;
    state.counters["ratio"] = mean / load;
}

void BM_FindNextAcrossPage(benchmark::State& state)
{
    RichTextBox* box = benchDocument();
    const QString page = findPage(state.range(0) * kMegabyte);
    double load = 0;
    constexpr int loads = 3;
    for (int i = 0; i < loads; ++i)
        load += secondsOf([&] { box->setText(page); });
    load /= loads;

    const qint64 expected = page.indexOf(kFindMarker);
    double total = 0;
    for (auto _ : state) {
        box->setSelStart(0);
        gFindText = kFindMarker;
        gFindDirection = 1;
        gFindMatchCase = 0;
        gFindFirstSearch = kFindTrue;
        const double seconds = secondsOf([] { FindText(); });
        state.SetIterationTime(seconds);
        total += seconds;
        if (box->SelStart() != expected || box->SelLength() != kFindMarker.size()) {
            state.SkipWithError("the hit was not selected");
            break;
        }
    }
    reportRatio(state, total, load);
    box->setText(QString()); // the pages are large: give the memory back
}

void BM_ReplaceAll100kHits(benchmark::State& state)
{
    RichTextBox* box = benchDocument();
    const QString page = replacePage(state.range(0) * kMegabyte);
    double load = 0;
    double total = 0;
    for (auto _ : state) {
        // Every round starts from the loaded page; the load is the baseline.
        load += secondsOf([&] { box->setText(page); });
        gFindDirection = 1;
        gFindMatchCase = 0;
        gFindFirstSearch = kFindTrue;
        qint64 count = 0;
        const double seconds = secondsOf([&] { count = ReplaceAllInActiveDocument(kReplaceMarker, "<BR>"); });
        state.SetIterationTime(seconds);
        total += seconds;
        if (count != kReplaceHits) {
            state.SkipWithError("wrong number of replacements");
            break;
        }
    }
    reportRatio(state, total, load / double(std::max<benchmark::IterationCount>(state.iterations(), 1)));
    box->setText(QString());
}

} // namespace

BENCHMARK(BM_FindNextAcrossPage)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReplaceAll100kHits)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
