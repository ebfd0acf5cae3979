// Find Next and Replace All over coloured pages of 1, 4 and 16 MB (see BenchmarkPage), each beside what
// other tools take for the same work in the same run: Find Next beside the bare text control's own
// find and `grep -b`, Replace All (Match Case off) beside the bare control making the same changes
// in one edit block and `sed -i 's/.../.../gI'` on the same text in a file. The program's main() is
// in ColoringBenchmark.cpp.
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
#include <vector>

namespace {

using bench::kMegabyte;

constexpr int kReplaceHits = 100000;
const QString kFindMarker = QStringLiteral("QVFINDME");
const QString kReplaceMarker = QStringLiteral("<WBR>");

// The page with the one hit of the find benchmark 1 KB before its end.
QString findPage(qsizetype bytes)
{
    QString page = BenchmarkPage(bytes - kFindMarker.size());
    // At a line's start: a marker between CR and LF would split the line end.
    page.insert(page.indexOf(QStringLiteral("\r\n"), page.size() - 1026) + 2, kFindMarker);
    return page;
}

// The page with kReplaceHits markers spread evenly over it, never inside a line end.
QString replacePage(qsizetype bytes)
{
    const QString base = BenchmarkPage(bytes - kReplaceHits * kReplaceMarker.size());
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

// Find Next from the top of a coloured page to its one hit near the end, beside the bare control's
// own find (QTextDocument::find) over the same text and `grep -b` over the file. Medians of the
// rounds.
void BM_FindNextNearTheEnd(benchmark::State& state)
{
    Form2* form = bench::document();
    RichTextBox* box = form->RichTextBox1;
    QPlainTextEdit* bare = bench::bareControl();
    const QString page = findPage(state.range(0) * kMegabyte);
    box->setText(page);
    ColorizeHtmlTags(form);
    bare->setPlainText(page);
    bench::settle();
    const QString path = bench::writeFile(QStringLiteral("find.html"), page);

    const qint64 expected = page.indexOf(kFindMarker);
    std::vector<double> ours, control, grep;
    for (auto _ : state) {
        box->setSelStart(0);
        bench::settle();
        gFindText = kFindMarker;
        gFindDirection = 1;
        gFindMatchCase = 0;
        gFindFirstSearch = kFindTrue;
        const double ms = bench::msOf([] { FindText(); });
        state.SetIterationTime(ms / 1000);
        ours.push_back(ms);
        if (box->SelStart() != expected || box->SelLength() != kFindMarker.size()) {
            state.SkipWithError("the hit was not selected");
            break;
        }
        bare->moveCursor(QTextCursor::Start);
        bench::settle();
        control.push_back(bench::msOf([&] { bare->find(kFindMarker); }));
        grep.push_back(bench::runMs(QStringLiteral("grep"), {QStringLiteral("-b"), QStringLiteral("-i"),
                                                             QStringLiteral("-F"), kFindMarker, path}));
    }
    const double find = bench::median(ours);
    state.counters["find_ms"] = find;
    state.counters["bare_find_ms"] = bench::median(control);
    state.counters["grep_ms"] = bench::median(grep);
    state.counters["per_bare_find"] = find / bench::median(control);
    state.counters["per_grep"] = find / bench::median(grep);
    box->setText(QString());
    bare->setPlainText(QString());
}
BENCHMARK(BM_FindNextNearTheEnd)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// The bare control making Replace All's changes in one edit block: the page just set, each hit of
// the marker in turn (found before the clock starts), from the first on. With smallest, only what
// differs between the hit and "<BR>" (its "W") is taken out, as Replace All does; otherwise the
// whole hit is replaced.
double bareReplaceMs(QPlainTextEdit* bare, const QString& page, bool smallest)
{
    const std::vector<int> hits = bench::freshBarePage(bare, page, kReplaceMarker);
    const QString replacement = QStringLiteral("<BR>");
    return bench::msOf([&] {
        QTextCursor cursor(bare->document());
        cursor.beginEditBlock();
        int shift = 0;
        for (const int hit : hits) {
            if (smallest) {
                cursor.setPosition(hit + shift + 1);
                cursor.setPosition(hit + shift + 2, QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
            } else {
                cursor.setPosition(hit + shift);
                cursor.setPosition(hit + shift + int(kReplaceMarker.size()), QTextCursor::KeepAnchor);
                cursor.insertText(replacement);
            }
            shift += int(replacement.size() - kReplaceMarker.size());
        }
        cursor.endEditBlock();
    });
}

// Replace All of kReplaceHits markers on a coloured page, beside the bare control making the same
// changes in one edit block, and beside `sed -i` over the same text in a file. Medians of the rounds.
void BM_ReplaceAll100kHits(benchmark::State& state)
{
    Form2* form = bench::document();
    RichTextBox* box = form->RichTextBox1;
    QPlainTextEdit* bare = bench::bareControl();
    const QString page = replacePage(state.range(0) * kMegabyte);
    gColorTags = 1;
    std::vector<double> ours, control, whole, sed;
    for (auto _ : state) {
        // Each round starts from a page just opened, as sed starts from a file just written: the
        // control's layout otherwise keeps the widest line of the last round's view, and when the
        // replacement shortens that line it measures every line of the page anew.
        bench::freshColouredPage(form, page);
        gFindDirection = 1;
        gFindMatchCase = 0;
        gFindFirstSearch = kFindTrue;
        qint64 count = 0;
        const double ms = bench::msOf([&] { count = ReplaceAllInActiveDocument(kReplaceMarker, "<BR>"); });
        state.SetIterationTime(ms / 1000);
        ours.push_back(ms);
        if (count != kReplaceHits) {
            state.SkipWithError("wrong number of replacements");
            break;
        }
        box->setText(QString());
        control.push_back(bareReplaceMs(bare, page, true));
        whole.push_back(bareReplaceMs(bare, page, false));
        bare->setPlainText(QString());
        const QString path = bench::writeFile(QStringLiteral("replace.html"), page);
        sed.push_back(bench::runMs(QStringLiteral("sed"), {QStringLiteral("-i"), QStringLiteral("s/<WBR>/<BR>/gI"), path}));
    }
    const double replace = bench::median(ours);
    state.counters["replace_ms"] = replace;
    state.counters["bare_ms"] = bench::median(control);
    state.counters["bare_whole_hits_ms"] = bench::median(whole);
    state.counters["sed_ms"] = bench::median(sed);
    state.counters["per_bare"] = replace / bench::median(control);
    state.counters["per_sed"] = replace / bench::median(sed);
    box->setText(QString());
}
BENCHMARK(BM_ReplaceAll100kHits)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
