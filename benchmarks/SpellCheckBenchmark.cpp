// The spell check's Change All on a coloured page of 2,000, 5,000 and 20,000 changes, beside the bare text
// control making the same number of replacements directly, each an edit of its own, and beside one
// replacement of the whole text by the corrected one. The program's main() is in
// ColoringBenchmark.cpp.
#include "BenchSupport.h"

#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "documents/SpellCheck.h"
#include "documents/SpellDialog.h"
#include "platform/FakePlatform.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const QString kLine = QStringLiteral("<P>The cat sat on %1 mat, <B>on</B> a mat.</P>\r\n");

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A small dictionary of the page's words, in a folder of its own.
SpellerFiles smallDictionary(const QTemporaryDir& dir)
{
    SpellerFiles files;
    files.affix = dir.filePath(QStringLiteral("bench.aff"));
    files.dictionary = dir.filePath(QStringLiteral("bench.dic"));
    files.custom = dir.filePath(QStringLiteral("custom.dic"));
    writeBytes(files.affix, "SET UTF-8\nTRY esiantrolcdugmphbyfvkwzxjq\n");
    writeBytes(files.dictionary, "6\nthe\ncat\nsat\non\nmat\na\n");
    return files;
}

// The page with the misspelt word on each of `changes` lines, and the page as corrected.
std::pair<QString, QString> pages(int changes)
{
    QString page;
    QString corrected;
    for (int i = 0; i < changes; ++i) {
        page += kLine.arg(QStringLiteral("teh"));
        corrected += kLine.arg(QStringLiteral("the"));
    }
    return {page, corrected};
}

// The bare control's own edits: the page just set, each misspelt word (found before the clock
// starts) replaced as an edit of its own, from the first on.
double bareSingleEditsMs(QPlainTextEdit* bare, const QString& page)
{
    const std::vector<int> hits = bench::freshBarePage(bare, page, QStringLiteral("teh"));
    return bench::msOf([&] {
        QTextCursor cursor(bare->document());
        for (const int hit : hits) {
            cursor.setPosition(hit);
            cursor.setPosition(hit + 3, QTextCursor::KeepAnchor);
            cursor.insertText(QStringLiteral("the"));
        }
    });
}

// The bare control's whole text replaced by the corrected page in one edit.
double bareWholeTextMs(QPlainTextEdit* bare, const QString& page, const QString& corrected)
{
    bench::freshBarePage(bare, page);
    return bench::msOf([&] {
        QTextCursor cursor(bare->document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(corrected);
    });
}

// Change All of the first misspelt word on a coloured page of range(0) of them, the dialog answered
// by the platform's double; medians of the rounds.
void BM_SpellCheckChangeAll(benchmark::State& state)
{
    const int changes = int(state.range(0));
    Form2* form = bench::document();
    RichTextBox* box = form->RichTextBox1;
    QPlainTextEdit* bare = bench::bareControl();
    auto modal = std::dynamic_pointer_cast<FakeModalRunner>(platform().modal);
    QTemporaryDir dir;
    SetSpellerFiles(smallDictionary(dir));
    ResetSharedSpeller();
    const auto [page, corrected] = pages(changes);
    gColorTags = 1;
    std::vector<double> ours, single, whole;
    for (auto _ : state) {
        bench::freshColouredPage(form, page);
        modal->handlers.clear();
        modal->handlers.push_back([](QDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("txtChangeTo"))->setText(QStringLiteral("the"));
            dialog->findChild<QPushButton*>(QStringLiteral("cmdChangeAll"))->click();
            return dialog->result();
        });
        const double ms = bench::msOf([&] { SpellCheckDocument(form); });
        state.SetIterationTime(ms / 1000);
        ours.push_back(ms);
        if (box->Text() != corrected) {
            state.SkipWithError("wrong text after Change All");
            break;
        }
        box->setText(QString());
        single.push_back(bareSingleEditsMs(bare, page));
        whole.push_back(bareWholeTextMs(bare, page, corrected));
        bare->setPlainText(QString());
    }
    const double changeAll = bench::median(ours);
    state.counters["change_all_ms"] = changeAll;
    state.counters["bare_single_edits_ms"] = bench::median(single);
    state.counters["bare_whole_text_ms"] = bench::median(whole);
    state.counters["per_bare_whole"] = changeAll / bench::median(whole);
    box->setText(QString());
    SetSpellerFiles(std::nullopt);
    ResetSharedSpeller();
}
BENCHMARK(BM_SpellCheckChangeAll)->Arg(2000)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
