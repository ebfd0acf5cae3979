// Edits, Save and memory of a document window on pages of 1, 4 and 16 MB (see BenchmarkPage), each
// beside the bare text control doing the same in the same run: inserting a tag pair in the middle
// of a coloured page and taking it back by Undo (neither should grow with the page), typing one
// character into a coloured page or over one of its characters, Save beside writing the bare control's text the same way, and
// the peak memory of opening a page with colouring on and off (each opening in a process of its
// own). The program's main() is in ColoringBenchmark.cpp.
#include "BenchSupport.h"
#include "PageGenerator.h"

#include "documents/EditingPrimitives.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "documents/SaveDocument.h"
#include "documents/TagColoring.h"
#include "settings/Settings.h"
#include "settings/TagCase.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSaveFile>
#include <QTextCursor>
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
    box->setText(BenchmarkPage(megabytes * kMegabyte));
    ColorizeHtmlTags(form);
    box->setSelStart(box->TextLength() / 2);
    box->ensureCursorVisible();
    bench::settle();
    return box;
}

// The bare control holding the document window's text, its caret where the window's is.
QPlainTextEdit* bareBeside(RichTextBox* box)
{
    QPlainTextEdit* bare = bench::bareControl();
    bare->setPlainText(box->document()->toRawText());
    QTextCursor caret(bare->document());
    caret.setPosition(box->textCursor().position());
    bare->setTextCursor(caret);
    bare->ensureCursorVisible();
    bench::settle();
    return bare;
}

// A tag pair put in the middle of a coloured page and taken back by Undo, beside the bare control
// writing the same pair in one edit block at the same place and taking it back with its own undo.
// The headline is the insertion and its Undo together; neither should grow with the page. Medians
// of the rounds.
void BM_InsertTagPairInTheMiddle(benchmark::State& state)
{
    const int megabytes = int(state.range(0));
    RichTextBox* box = colouredPage(megabytes);
    const qint64 middle = box->SelStart();
    QPlainTextEdit* bare = bareBeside(box);
    const int bareMiddle = bare->textCursor().position();
    const QString pair = InTagCase(QStringLiteral("<B></B>"));
    std::vector<double> insert, undo, bareInsert, bareUndo;
    for (auto _ : state) {
        const double ms = bench::msOf([box] { InsertTagPair(box, QStringLiteral("<B>"), QStringLiteral("</B>")); });
        const double undoMs = bench::msOf([box] { box->Undo(); });
        state.SetIterationTime((ms + undoMs) / 1000);
        insert.push_back(ms);
        undo.push_back(undoMs);
        box->setSelStart(middle);
        bench::settle();
        bareInsert.push_back(bench::msOf([bare, &pair] {
            QTextCursor c = bare->textCursor();
            c.beginEditBlock();
            c.insertText(pair);
            c.endEditBlock();
            bare->setTextCursor(c);
        }));
        bareUndo.push_back(bench::msOf([bare] { bare->undo(); }));
        QTextCursor c = bare->textCursor();
        c.setPosition(bareMiddle);
        bare->setTextCursor(c);
        bench::settle();
    }
    const double insertMs = bench::median(insert);
    const double undoMs = bench::median(undo);
    state.counters["insert_ms"] = insertMs;
    state.counters["undo_ms"] = undoMs;
    state.counters["bare_insert_ms"] = bench::median(bareInsert);
    state.counters["bare_undo_ms"] = bench::median(bareUndo);
    state.counters["insert_per_bare"] = insertMs / bench::median(bareInsert);
    state.counters["undo_per_bare"] = undoMs / bench::median(bareUndo);
    tagPairTimes()[megabytes] = insertMs + undoMs;
    if (tagPairTimes().count(1))
        state.counters["per_1MB"] = (insertMs + undoMs) / tagPairTimes().at(1);
    box->setText(QString());
    bare->setPlainText(QString());
}
BENCHMARK(BM_InsertTagPairInTheMiddle)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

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

// Takes the caret back over the character typed over, untimed, so every key lands on the same place.
void stepBack(QWidget* widget)
{
    typeKey(widget, Qt::Key_Left, QString());
    bench::settle();
}

// Typing into the document window, coloured or not, beside the bare control; in overwrite mode each
// key types over the same character.
void typeOneCharacter(benchmark::State& state, bool coloured, bool overwrite)
{
    RichTextBox* box = colouredPage(int(state.range(0)));
    if (!coloured) {
        box->setText(box->Text());
        box->setSelStart(box->TextLength() / 2);
        box->ensureCursorVisible();
        bench::settle();
    }
    QPlainTextEdit* bare = bareBeside(box);
    box->setOverwriteMode(overwrite);
    bare->setOverwriteMode(overwrite);
    const auto undo = overwrite ? stepBack : untype;
    double ours = 0, control = 0, worst = 0, worstBare = 0;
    for (auto _ : state) {
        const double ms = bench::msOf([box] { typeKey(box); });
        state.SetIterationTime(ms / 1000);
        ours += ms;
        worst = std::max(worst, ms);
        const double bareMs = bench::msOf([bare] { typeKey(bare); });
        control += bareMs;
        undo(box);
        undo(bare);
        worstBare = std::max(worstBare, bareMs);
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["type_ms"] = ours / n;
    state.counters["bare_type_ms"] = control / n;
    state.counters["per_bare"] = ours / control;
    state.counters["worst_ms"] = worst;
    state.counters["bare_worst_ms"] = worstBare;
    box->setOverwriteMode(false);
    bare->setOverwriteMode(false);
    box->setText(QString());
    bare->setPlainText(QString());
}

// Colour 1: the page coloured; 0: not.
void BM_TypeOneCharacter(benchmark::State& state) { typeOneCharacter(state, state.range(1) != 0, false); }
BENCHMARK(BM_TypeOneCharacter)
    ->ArgNames({"MB", "colour"})
    ->Args({1, 1})
    ->Args({4, 1})
    ->Args({16, 1})
    ->Args({16, 0})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_TypeOverOneCharacter(benchmark::State& state) { typeOneCharacter(state, true, true); }
BENCHMARK(BM_TypeOverOneCharacter)
    ->ArgNames({"MB"})
    ->Arg(1)
    ->Arg(16)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_Save(benchmark::State& state)
{
    Form2* form = bench::document();
    RichTextBox* box = form->RichTextBox1;
    QPlainTextEdit* bare = bench::bareControl();
    const QString page = BenchmarkPage(state.range(0) * kMegabyte);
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
double peakKiB(const QString& path, const QString& mode)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak-memory-child"), path, mode});
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        return -1;
    bool ok = false;
    const double kib = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? kib : -1;
}

// Opening a page from its file, each opening in a process of its own: the document window with
// colouring on and off, beside the bare control given the same file (its scroll bar up before the
// text, as the window's is; and, for what the toolkit's control does left to itself, appearing
// with the text). Rounds take the openings in turn, starting each round with the next one; the
// figures are their medians.
void BM_PeakMemoryOfOpening(benchmark::State& state)
{
    const QString path = bench::writeFile(QStringLiteral("memory.html"), BenchmarkPage(state.range(0) * kMegabyte));
    const QStringList modes = {QStringLiteral("on"), QStringLiteral("off"), QStringLiteral("bare"),
                               QStringLiteral("bare-bar-after")};
    std::map<QString, std::vector<double>> peaks;
    int round = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        bool reported = true;
        for (qsizetype k = 0; k < modes.size(); ++k) {
            const QString& mode = modes[(k + round) % modes.size()];
            const double kib = peakKiB(path, mode);
            reported = reported && kib > 0;
            peaks[mode].push_back(kib / 1024);
        }
        ++round;
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!reported) {
            state.SkipWithError("a child did not report");
            break;
        }
    }
    const double on = bench::median(peaks[QStringLiteral("on")]);
    const double off = bench::median(peaks[QStringLiteral("off")]);
    const double bare = bench::median(peaks[QStringLiteral("bare")]);
    state.counters["colour_on_MiB"] = on;
    state.counters["colour_off_MiB"] = off;
    state.counters["bare_MiB"] = bare;
    state.counters["bare_bar_after_MiB"] = bench::median(peaks[QStringLiteral("bare-bar-after")]);
    state.counters["on_per_bare"] = on / bare;
    state.counters["off_per_bare"] = off / bare;
    state.counters["on_per_off"] = on / off;
}
BENCHMARK(BM_PeakMemoryOfOpening)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
