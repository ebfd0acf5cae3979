// Edits, Save and memory of a document window on generated table pages of 1, 4 and 16 MB:
// inserting a tag pair in the middle of a coloured page (its cost should not grow with the page),
// typing one character into a coloured page beside the bare text control, Save beside writing the
// bare control's text the same way, and the peak memory of opening a page with colouring on beside
// colouring off (each opening in a process of its own). The program's main() is in
// ColoringBenchmark.cpp.
#include "BenchSupport.h"
#include "PageGenerator.h"

#include "documents/EditingPrimitives.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "documents/SaveDocument.h"
#include "documents/TagColoring.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSaveFile>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

using bench::kMegabyte;

std::map<int, double>& tagPairTimes()
{
    static std::map<int, double> times;
    return times;
}

// A coloured page in the document window, the caret in its middle and in view.
RichTextBox* colouredPage(int megabytes)
{
    Form2* form = bench::document();
    RichTextBox* box = form->RichTextBox1;
    box->setText(GenerateTablePage(megabytes * kMegabyte));
    ColorizeHtmlTags(form);
    box->setSelStart(box->TextLength() / 2);
    box->ensureCursorVisible();
    bench::settle();
    return box;
}

void BM_InsertTagPairInTheMiddle(benchmark::State& state)
{
    const int megabytes = int(state.range(0));
    RichTextBox* box = colouredPage(megabytes);
    const qint64 middle = box->SelStart();
    double total = 0, undo = 0;
    for (auto _ : state) {
        const double ms = bench::msOf([box] { InsertTagPair(box, QStringLiteral("<B>"), QStringLiteral("</B>")); });
        state.SetIterationTime(ms / 1000);
        total += ms;
        undo += bench::msOf([box] { box->Undo(); });
        box->setSelStart(middle);
        bench::settle();
    }
    const double mean = total / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["insert_ms"] = mean;
    state.counters["undo_ms"] = undo / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    tagPairTimes()[megabytes] = mean;
    if (tagPairTimes().count(1))
        state.counters["per_1MB"] = mean / tagPairTimes().at(1);
    box->setText(QString());
}
BENCHMARK(BM_InsertTagPairInTheMiddle)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void typeKey(QWidget* widget, Qt::Key key = Qt::Key_X, const QString& text = QStringLiteral("x"))
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

// Takes the typed character back, untimed, so every key lands on a line of the same length.
void untype(QWidget* widget)
{
    typeKey(widget, Qt::Key_Backspace, QString(QChar(8)));
    bench::settle();
}

// Typing into the document window, coloured (colour 1) or not (0), beside the bare control.
void BM_TypeOneCharacter(benchmark::State& state)
{
    RichTextBox* box = colouredPage(int(state.range(0)));
    if (state.range(1) == 0) {
        box->setText(box->Text());
        box->setSelStart(box->TextLength() / 2);
        box->ensureCursorVisible();
        bench::settle();
    }
    QPlainTextEdit* bare = bench::bareControl();
    bare->setPlainText(box->document()->toPlainText());
    QTextCursor middle(bare->document());
    middle.setPosition(box->textCursor().position());
    bare->setTextCursor(middle);
    bare->ensureCursorVisible();
    bench::settle();
    double ours = 0, control = 0, worst = 0, worstBare = 0;
    for (auto _ : state) {
        const double ms = bench::msOf([box] { typeKey(box); });
        state.SetIterationTime(ms / 1000);
        ours += ms;
        worst = std::max(worst, ms);
        const double bareMs = bench::msOf([bare] { typeKey(bare); });
        control += bareMs;
        untype(box);
        untype(bare);
        worstBare = std::max(worstBare, bareMs);
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["type_ms"] = ours / n;
    state.counters["bare_type_ms"] = control / n;
    state.counters["per_bare"] = ours / control;
    state.counters["worst_ms"] = worst;
    state.counters["bare_worst_ms"] = worstBare;
    box->setText(QString());
    bare->setPlainText(QString());
}
BENCHMARK(BM_TypeOneCharacter)
    ->ArgNames({"MB", "colour"})
    ->Args({1, 1})
    ->Args({4, 1})
    ->Args({16, 1})
    ->Args({16, 0})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_Save(benchmark::State& state)
{
    Form2* form = bench::document();
    RichTextBox* box = form->RichTextBox1;
    QPlainTextEdit* bare = bench::bareControl();
    const QString page = GenerateTablePage(state.range(0) * kMegabyte);
    box->setText(page);
    bare->setPlainText(RichTextBox::ToBlockBreaks(page));
    bench::settle();
    const QString ours = bench::writeFile(QStringLiteral("save.html"), QString());
    const QString theirs = bench::writeFile(QStringLiteral("bare.html"), QString());
    const auto save = [&] { return bench::msOf([&] { SaveDocumentWindow(form, ours); }); };
    const auto write = [&] {
        return bench::msOf([&] {
            QSaveFile f(theirs);
            f.open(QIODevice::WriteOnly);
            f.write(bare->toPlainText().toUtf8());
            f.commit();
        });
    };
    // Once each untimed: the first save names the window and counts its size panel afresh, as
    // opening a file would have, and both files exist from then on.
    save();
    write();
    double total = 0, control = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        // Turn about, so neither always syncs after the other: a sync also waits for what the
        // file system still holds from before.
        double ms = 0;
        if (oursFirst) {
            ms = save();
            control += write();
        } else {
            control += write();
            ms = save();
        }
        oursFirst = !oursFirst;
        state.SetIterationTime(ms / 1000);
        total += ms;
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["save_ms"] = total / n;
    state.counters["bare_write_ms"] = control / n;
    state.counters["per_bare"] = total / control;
    box->setText(QString());
    bare->setPlainText(QString());
}
BENCHMARK(BM_Save)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

// KiB of the peak resident memory of a child that opens the file, or -1.
double peakKiB(const QString& path, bool colour)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--peak-memory-child"), path, colour ? QStringLiteral("1") : QStringLiteral("0")});
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        return -1;
    bool ok = false;
    const double kib = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? kib : -1;
}

void BM_PeakMemoryOfOpening(benchmark::State& state)
{
    const QString path = bench::writeFile(QStringLiteral("memory.html"), GenerateTablePage(state.range(0) * kMegabyte));
    double on = 0, off = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        on = peakKiB(path, true);
        off = peakKiB(path, false);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (on < 0 || off < 0) {
            state.SkipWithError("the child did not report");
            break;
        }
    }
    state.counters["colour_on_MiB"] = on / 1024;
    state.counters["colour_off_MiB"] = off / 1024;
    state.counters["on_per_off"] = on / off;
}
BENCHMARK(BM_PeakMemoryOfOpening)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
