// Printing a page to a PDF file: pages of 1, 4 and 16 MB with their line ends, and 4 MB in 20 lines
// of 200,000 characters (a minified page cut into lines), each timed with milliseconds per megabyte
// beside it, so a cost out of step with the page shows as a larger figure per megabyte. The
// program's main() is in ColoringBenchmark.cpp.
#include "BenchSupport.h"
#include "PageGenerator.h"

#include "documents/Form2.h"
#include "documents/Printing.h"
#include "documents/RichTextBox.h"
#include "settings/Settings.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The page without its line ends, cut into `lines` lines of `lineLength` characters.
QString longLinePage(int lines, qsizetype lineLength)
{
    QString minified = BenchmarkPage(lines * lineLength + 64 * 1024);
    minified.remove(QStringLiteral("\r\n"));
    while (minified.size() < lines * lineLength)
        minified += minified;
    QStringList cut;
    for (int i = 0; i < lines; ++i)
        cut << minified.mid(i * lineLength, lineLength);
    return cut.join(QStringLiteral("\r\n"));
}

// Prints the page with one-inch margins into a PDF file, as the Print command does after its
// question; the milliseconds, the file's size and the megabytes of text per second.
void printPage(benchmark::State& state, const QString& page)
{
    RichTextBox* box = bench::documentText();
    gDocFontName = QStringLiteral("Monospace");
    gDocFontSize = 10;
    box->setText(page);
    bench::settle();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    std::vector<double> times;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        bool printed = false;
        const double ms = bench::msOf([&] { printed = PrintRichText(box, 1440, 1440, 1440, 1440, printer); });
        if (!printed) {
            state.SkipWithError("the page did not print");
            break;
        }
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
    }
    const double ms = bench::median(times);
    const double megabytes = double(page.size()) / bench::kMegabyte;
    state.counters["print_ms"] = ms;
    state.counters["ms_per_mb"] = ms / megabytes;
    state.counters["pdf_kib"] = double(QFileInfo(pdf).size()) / 1024;
    box->setText(QString());
}

void BM_PrintPage(benchmark::State& state) { printPage(state, BenchmarkPage(state.range(0) * bench::kMegabyte)); }
BENCHMARK(BM_PrintPage)->ArgName("mb")->Arg(1)->Arg(4)->Arg(16)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PrintLongLines(benchmark::State& state) { printPage(state, longLinePage(int(state.range(0)), 200000)); }
BENCHMARK(BM_PrintLongLines)->ArgName("lines")->Arg(5)->Arg(10)->Arg(20)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
