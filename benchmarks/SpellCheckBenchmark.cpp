// The spell check's Change All on a coloured page of 2,000, 5,000 and 20,000 changes, beside the bare text
// control making the same number of replacements directly, each an edit of its own, and beside one
// replacement of the whole text by the corrected one; and the time of a question answered with
// Change on a page that is one long line, beside the same page with its line ends, and of the
// check's end beside opening the same page. The program's main() is in ColoringBenchmark.cpp.
#include "BenchSupport.h"
#include "PageGenerator.h"

#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "documents/SpellCheck.h"
#include "documents/SpellDialog.h"
#include "platform/FakePlatform.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <set>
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

constexpr int kQuestions = 8;

// A page of about `bytes` with a misspelt word in a paragraph of its own and a line end put in at
// kQuestions places spread evenly through it, each before a word of its text, and a dictionary of
// every other word of the page, so that only those are asked about. Not between two lines: that
// place may lie inside a tag written over several lines, and the rest of the tag would then read
// as words the dictionary lacks. The misspelt word is one no page holds (real pages have typos).
std::pair<QString, SpellerFiles> pageWithQuestions(qsizetype bytes, const QTemporaryDir& dir)
{
    QString page = BenchmarkPage(bytes);
    const QList<SpellWord> found = FindSpellWords(page);
    std::set<QString> words;
    for (const SpellWord& w : found)
        words.insert(page.mid(w.start, w.length));
    QString misspelt = QStringLiteral("teh");
    while (words.count(misspelt))
        misspelt += QLatin1Char('h');
    const QString paragraph = QStringLiteral("<P>%1</P>\r\n").arg(misspelt);
    // From the last place backwards, so that each earlier one still holds.
    for (int k = kQuestions; k >= 1; --k) {
        const qsizetype place = page.size() * k / (kQuestions + 1);
        const auto word = std::lower_bound(found.begin(), found.end(), place,
                                           [](const SpellWord& w, qsizetype at) { return w.start < at; });
        page.insert(word == found.end() ? page.size() : word->start, paragraph);
    }
    QByteArray dic = QByteArray::number(qsizetype(words.size())) + "\n";
    for (const QString& word : words)
        dic += word.toUtf8() + "\n";
    SpellerFiles files = smallDictionary(dir);
    writeBytes(files.dictionary, dic);
    return {page, files};
}

// One layout of a line of text in the control's font, as wide as its view and wrapped as it wraps:
// the least a line made whole can cost, the toolkit's own work.
double oneLayoutMs(const RichTextBox* box, const QString& line)
{
    QTextLayout layout(line, box->font());
    layout.setTextOption(box->document()->defaultTextOption());
    return bench::msOf([&] {
        layout.beginLayout();
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine())
            row.setLineWidth(box->viewport()->width());
        layout.endLayout();
    });
}

// Each of kQuestions questions answered with Change on a coloured page of range(0) KB, with its
// line ends (range(1) = 0) or with each line end a blank, the page one line (range(1) = 1), in a
// window that wraps its lines (range(2) = 1, as a fresh installation does) or not. The view lays
// out and paints before each answer, as the dialog's own event loop lets it. A question
// costs the time from one answer to the next question shown; the first of them also pays for
// stretching the long line. The end of the check, from the last answer until the check has
// returned and the view is painted, joins the line again; it stands beside opening the same page
// (putting its text in and colouring it, until painted) and one layout of the line, measured in the
// same round.
void BM_SpellCheckQuestionOnOneLine(benchmark::State& state)
{
    const bool oneLine = state.range(1) != 0;
    Form2* form = bench::document();
    RichTextBox* box = form->RichTextBox1;
    const bool wrapped = box->WordWrap();
    // The window's resize handler applies its menu's word-wrap mark to the control.
    form->mnuWordWrap->setChecked(state.range(2) != 0);
    box->setWordWrap(state.range(2) != 0);
    auto modal = std::dynamic_pointer_cast<FakeModalRunner>(platform().modal);
    QTemporaryDir dir;
    auto [page, files] = pageWithQuestions(state.range(0) * 1024, dir);
    if (oneLine)
        page.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    const QString corrected = QStringLiteral("<P>the</P>");
    const qsizetype correctedBefore = page.count(corrected);
    SetSpellerFiles(files);
    ResetSharedSpeller();
    gColorTags = 1;
    std::vector<double> perQuestion, first, end, open, layout, whole;
    for (auto _ : state) {
        open.push_back(bench::freshColouredPage(form, page));
        QElapsedTimer clock;
        std::vector<double> asked; // ms at which each question was shown
        modal->handlers.clear();
        for (int k = 0; k < kQuestions; ++k) {
            modal->handlers.push_back([&asked, &clock](QDialog* dialog) {
                bench::settle();
                asked.push_back(double(clock.nsecsElapsed()) / 1e6);
                dialog->findChild<QLineEdit*>(QStringLiteral("txtChangeTo"))->setText(QStringLiteral("the"));
                dialog->findChild<QPushButton*>(QStringLiteral("cmdChange"))->click();
                return dialog->result();
            });
        }
        clock.start();
        const double ms = bench::msOf([&] { SpellCheckDocument(form); });
        if (asked.size() != size_t(kQuestions)
            || box->Text().count(corrected) != correctedBefore + kQuestions) {
            state.SkipWithError("the check did not ask and change as expected");
            break;
        }
        state.SetIterationTime(ms / 1000);
        whole.push_back(ms);
        first.push_back(asked[1] - asked[0]);
        for (size_t k = 2; k < asked.size(); ++k)
            perQuestion.push_back(asked[k] - asked[k - 1]);
        end.push_back(ms - asked.back());
        if (oneLine)
            layout.push_back(oneLayoutMs(box, page));
    }
    state.counters["per_question_ms"] = bench::median(perQuestion);
    state.counters["first_change_ms"] = bench::median(first);
    state.counters["end_ms"] = bench::median(end);
    state.counters["open_ms"] = bench::median(open);
    state.counters["end_per_open"] = bench::median(end) / bench::median(open);
    if (oneLine) {
        state.counters["one_layout_ms"] = bench::median(layout);
        state.counters["end_per_layout"] = bench::median(end) / bench::median(layout);
    }
    state.counters["check_ms"] = bench::median(whole);
    state.counters["line_length"] = double(oneLine ? page.size() : 0);
    box->setText(QString());
    form->mnuWordWrap->setChecked(wrapped);
    box->setWordWrap(wrapped);
    SetSpellerFiles(std::nullopt);
    ResetSharedSpeller();
}
BENCHMARK(BM_SpellCheckQuestionOnOneLine)
    ->ArgNames({"kb", "one_line", "wrap"})
    ->ArgsProduct({{300, 1024, 4096}, {0, 1}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
