// Tag colouring against loading the same text into the text control, measured in the same run:
// table-heavy pages of 1, 4 and 16 MB, and a minified 1 MB page on one line, coloured and then
// typed into. Each figure is also given as a ratio to the load time of its text.
//
// This file also holds the benchmark program's main: the text control needs a QApplication.

#include "BenchSupport.h"
#include "PageGenerator.h"

#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "documents/TagColoring.h"
#include "platform/FakePlatform.h"
#include "platform/LargeBlocks.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr qsizetype kMB = 1024 * 1024;

// Lets the control lay out and paint what is in view, as the user would see it.
void settle()
{
    for (int k = 0; k < 3; ++k)
        QApplication::processEvents();
}

QString minified(qsizetype bytes)
{
    QString page = BenchmarkPage(bytes + bytes / 8);
    page.remove(QLatin1String("\r\n"));
    page.remove(QLatin1Char('\t'));
    return page.left(bytes);
}

std::unique_ptr<Form2> shownWindow(bool wordWrap)
{
    auto form = std::make_unique<Form2>();
    // The window's resize handler applies its menu's word-wrap mark to the control.
    form->mnuWordWrap->setChecked(wordWrap);
    form->RichTextBox1->setWordWrap(wordWrap);
    form->resize(900, 650);
    form->show();
    settle();
    return form;
}

double loadMs(Form2* form, const QString& text)
{
    QElapsedTimer timer;
    timer.start();
    form->RichTextBox1->setText(text);
    settle();
    return double(timer.nsecsElapsed()) / 1e6;
}

double colourMs(Form2* form)
{
    QElapsedTimer timer;
    timer.start();
    ColorizeHtmlTags(form);
    settle();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Colouring times by page size in MB, for the linearity line printed at the end.
std::map<int, double>& colourTimes()
{
    static std::map<int, double> times;
    return times;
}

void BM_ColourTablePage(benchmark::State& state)
{
    const int megabytes = int(state.range(0));
    const QString page = BenchmarkPage(megabytes * kMB);
    const auto form = shownWindow(true);
    double load = 0;
    double colour = 0;
    for (auto _ : state) {
        load += loadMs(form.get(), page);
        const double ms = colourMs(form.get());
        colour += ms;
        state.SetIterationTime(ms / 1000);
    }
    const double n = double(state.iterations());
    state.counters["load_ms"] = load / n;
    state.counters["colour_ms"] = colour / n;
    state.counters["colour_per_load"] = colour / load;
    colourTimes()[megabytes] = colour / n;
}
BENCHMARK(BM_ColourTablePage)->Arg(1)->Arg(4)->Arg(16)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// A whole page on one line: colouring it, then typing one character into it once coloured.
void BM_ColourAndTypeMinifiedLine(benchmark::State& state)
{
    const bool wrap = state.range(0) != 0;
    const QString page = minified(kMB);
    const auto form = shownWindow(wrap);
    double load = 0;
    double colour = 0;
    double typing = 0;
    for (auto _ : state) {
        load += loadMs(form.get(), page);
        colour += colourMs(form.get());
        RichTextBox* box = form->RichTextBox1;
        box->setSelStart(box->TextLength() / 2);
        box->ensureCursorVisible();
        settle();
        QElapsedTimer timer;
        timer.start();
        QTextCursor cursor = box->textCursor();
        cursor.insertText(QStringLiteral("x"));
        settle();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        typing += ms;
        state.SetIterationTime(ms / 1000);
    }
    const double n = double(state.iterations());
    state.counters["load_ms"] = load / n;
    state.counters["colour_ms"] = colour / n;
    state.counters["colour_per_load"] = colour / load;
    state.counters["type_ms"] = typing / n;
}
BENCHMARK(BM_ColourAndTypeMinifiedLine)
    ->ArgName("wrap")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same typing without colours, for comparison.
void BM_TypeIntoUncolouredMinifiedLine(benchmark::State& state)
{
    const bool wrap = state.range(0) != 0;
    const QString page = minified(kMB);
    const auto form = shownWindow(wrap);
    loadMs(form.get(), page);
    RichTextBox* box = form->RichTextBox1;
    box->setSelStart(box->TextLength() / 2);
    box->ensureCursorVisible();
    settle();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QTextCursor cursor = box->textCursor();
        cursor.insertText(QStringLiteral("x"));
        settle();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_TypeIntoUncolouredMinifiedLine)
    ->ArgName("wrap")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const bool child = argc == 4 && QByteArray(argv[1]) == "--peak-memory-child";
    // As the program starts; the bare control's child opens its file as a program of a few lines
    // would, with the allocator left as it is.
    if (!child || !QByteArray(argv[3]).startsWith("bare"))
        ReturnLargeBlocksWhenFreed();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Saving records recent files: never in the real settings.
    QTemporaryDir settings;
    SetSettingsFileForTesting(settings.filePath(QStringLiteral("Quorvan.ini")));
    if (child)
        return bench::peakMemoryChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    FakePlatform fakes;
    fakes.install();
    bench::useDefaultColourSettings();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const auto& times = colourTimes();
    if (times.count(4) && times.count(16))
        std::printf("Colouring 16 MB takes %.2f times as long as 4 MB (linear: 4)\n", times.at(16) / times.at(4));
    return 0;
}
