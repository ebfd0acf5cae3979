// The table wizard's Done on a 50 x 50 table with a font and colours in every cell: from the table
// model and the grid to the text at the caret of the current document, beside the time of loading
// the same text into the text control in the same run ("ratio" = Done / load). Done must stay one
// undo step ("undo_steps"). The program's main() is in ColoringBenchmark.cpp.
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "mainwindow/MDIForm1.h"
#include "platform/DefaultInstance.h"
#include "platform/FakePlatform.h"
#include "settings/Settings.h"
#include "wizards/HTMLTable.h"
#include "wizards/TableModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

constexpr int kSize = 50;

void settle()
{
    for (int k = 0; k < 3; ++k)
        QApplication::processEvents();
}

// One document window, active in the main window (Done writes into the active one).
RichTextBox* tableDocument()
{
    static FakePlatform fakes;
    static Form2* form = nullptr;
    if (!form) {
        fakes.install();
        InstallMainFormAsFrame();
        MainForm()->show();
        form = new Form2();
        QMdiSubWindow* sub = MainForm()->addChild(form);
        sub->show();
        MainForm()->mdiArea->setActiveSubWindow(sub);
        settle();
    }
    return form->RichTextBox1;
}

// The grid as the size dialog leaves it, every cell filled, with a face, size, colour and
// background colour.
HTMLTable* filledGrid(TableModel& table)
{
    table = TableModel();
    table.rows = kSize + 1;
    table.cols = kSize + 1;
    HTMLTable* grid = DefaultInstance<HTMLTable>::get();
    grid->Form_Load(table);
    for (int r = 1; r <= kSize; ++r) {
        for (int c = 1; c <= kSize; ++c) {
            grid->setCellText(r, c, QStringLiteral("Cell %1 of row %2").arg(c).arg(r));
            TableCell& cell = table.cells(r, c);
            cell.fontFace = QStringLiteral("Times New Roman");
            cell.fontSize = QString::number(1 + (r + c) % 7);
            cell.fontColor = QStringLiteral("%1").arg((r * 97 + c * 13) % 0xFFFFFF, 6, 16, QLatin1Char('0'));
            cell.bgColor = QStringLiteral("FFFF%1").arg(c % 100, 2, 10, QLatin1Char('0'));
        }
    }
    return grid;
}

double msOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    settle();
    return double(timer.nsecsElapsed()) / 1e6;
}

void BM_TableDone50x50(benchmark::State& state)
{
    RichTextBox* box = tableDocument();
    gTagCaseUpper = state.range(0);
    double done = 0;
    double load = 0;
    int undoSteps = 0;
    qint64 bytes = 0;
    TableModel table;
    // A first run outside the measurement, so no round pays for first-time allocations.
    filledGrid(table)->Command1->click();
    DefaultInstance<HTMLTable>::unload();
    for (auto _ : state) {
        box->setText(QString());
        settle();
        HTMLTable* grid = filledGrid(table);
        const double ms = msOf([grid] { grid->Command1->click(); });
        DefaultInstance<HTMLTable>::unload();
        done += ms;
        state.SetIterationTime(ms / 1000);
        const QString text = box->Text();
        bytes = text.size();
        // One undo gives back the empty document.
        box->undo();
        undoSteps = box->TextLength() == 0 && bytes > 0 ? 1 : 0;
        load += msOf([&] { box->setText(text); });
        if (undoSteps != 1) {
            state.SkipWithError("Done was not one undo step");
            break;
        }
    }
    state.counters["done_ms"] = done / double(state.iterations());
    state.counters["load_ms"] = load / double(state.iterations());
    state.counters["ratio"] = done / load;
    state.counters["undo_steps"] = undoSteps;
    state.counters["bytes"] = double(bytes);
    box->setText(QString());
}

} // namespace

BENCHMARK(BM_TableDone50x50)
    ->ArgName("upper")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
