// Find Next and Replace All over generated table pages of 1, 4 and 16 MB, each beside what other
// tools take for the same work in the same run: Find Next beside the bare text control's own find
// and `grep -b`, Replace All (Match Case off, colouring on) beside `sed -i 's/.../.../gI'` on the
// same text in a file. The program's main() is in ColoringBenchmark.cpp.
#include "BenchSupport.h"
#include "PageGenerator.h"

#include "documents/FindReplace.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "documents/TagColoring.h"
#include "settings/Settings.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using bench::kMegabyte;

constexpr int kReplaceHits = 100000;
const QString kFindMarker = QStringLiteral("QVFINDME");
const QString kReplaceMarker = QStringLiteral("<WBR>");

// The page with the one hit of the find benchmark 1 KB before its end.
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

void BM_FindNextNearTheEnd(benchmark::State& state)
{
    RichTextBox* box = bench::documentText();
    QPlainTextEdit* bare = bench::bareControl();
    const QString page = findPage(state.range(0) * kMegabyte);
    box->setText(page);
    bare->setPlainText(page);
    bench::settle();
    const QString path = bench::writeFile(QStringLiteral("find.html"), page);

    const qint64 expected = page.indexOf(kFindMarker);
    double ours = 0, control = 0, grep = 0;
    for (auto _ : state) {
        box->setSelStart(0);
        bench::settle();
        gFindText = kFindMarker;
        gFindDirection = 1;
        gFindMatchCase = 0;
        gFindFirstSearch = kFindTrue;
        const double ms = bench::msOf([] { FindText(); });
        state.SetIterationTime(ms / 1000);
        ours += ms;
        if (box->SelStart() != expected || box->SelLength() != kFindMarker.size()) {
            state.SkipWithError("the hit was not selected");
            break;
        }
        bare->moveCursor(QTextCursor::Start);
        bench::settle();
        control += bench::msOf([&] { bare->find(kFindMarker); });
        grep += bench::runMs(QStringLiteral("grep"), {QStringLiteral("-b"), QStringLiteral("-i"), QStringLiteral("-F"),
                                                      kFindMarker, path});
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["find_ms"] = ours / n;
    state.counters["bare_find_ms"] = control / n;
    state.counters["grep_ms"] = grep / n;
    state.counters["per_bare_find"] = ours / control;
    state.counters["per_grep"] = ours / grep;
    box->setText(QString());
    bare->setPlainText(QString());
}
BENCHMARK(BM_FindNextNearTheEnd)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReplaceAll100kHits(benchmark::State& state)
{
    Form2* form = bench::document();
    RichTextBox* box = form->RichTextBox1;
    const QString page = replacePage(state.range(0) * kMegabyte);
    gColorTags = 1;
    double ours = 0, sed = 0;
    for (auto _ : state) {
        // Each round starts from a page just opened, as sed starts from a file just written: the
        // control's layout otherwise keeps the widest line of the last round's view, and when the
        // replacement shortens that line it measures every line of the page anew.
        box->setText(QString());
        bench::settle();
        box->setText(page);
        ColorizeHtmlTags(form);
        bench::settle();
        gFindDirection = 1;
        gFindMatchCase = 0;
        gFindFirstSearch = kFindTrue;
        qint64 count = 0;
        const double ms = bench::msOf([&] { count = ReplaceAllInActiveDocument(kReplaceMarker, "<BR>"); });
        state.SetIterationTime(ms / 1000);
        ours += ms;
        if (count != kReplaceHits) {
            state.SkipWithError("wrong number of replacements");
            break;
        }
        const QString path = bench::writeFile(QStringLiteral("replace.html"), page);
        sed += bench::runMs(QStringLiteral("sed"), {QStringLiteral("-i"), QStringLiteral("s/<WBR>/<BR>/gI"), path});
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["replace_ms"] = ours / n;
    state.counters["sed_ms"] = sed / n;
    state.counters["per_sed"] = ours / sed;
    box->setText(QString());
}
BENCHMARK(BM_ReplaceAll100kHits)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
