// Many replacements in a text control's document made as one edit: one change of its contents and
// one step of its undo history, however many places change, with the colour layer told what
// changed so the colours are carried over. And several program writes made as one undo step.
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

class QTextDocument;
class RichTextBox;

// The document's own characters [from, to) become text (a line end as '\n').
struct DocumentEdit {
    int from = 0;
    int to = 0;
    QString text;
};

// How the edits go in: one by one, keeping the format of everything around them, when they are
// sparse over the stretch from the first to the end of the last; otherwise that stretch is rebuilt
// in one pass and put in at once, in plain format.
bool ReplaceHitsOneByOne(qsizetype hitCount, qint64 spanLength);

enum class EditStep {
    Own,          // a step of the control's undo history of its own
    JoinPrevious, // part of the step the control's last edit made
};
enum class StepEnd {
    Open,   // characters typed right after may join the step
    Closed, // characters typed next start a step of their own
};

// Makes the edits (ascending, apart, in the positions before any of them). `span` is the
// document's own text from the first edit's start to the last edit's end. The caret is left where
// the last edit leaves it.
void ReplaceInDocument(RichTextBox* box, QStringView span, const std::vector<DocumentEdit>& edits, EditStep step,
                       StepEnd end = StepEnd::Open);

// Ends the undo step of the edit block open on document: the control joins characters typed right
// after an inserted text into the insertion's step, but not after a step that ends otherwise.
void CloseUndoStep(QTextDocument* document);

// While one lives, the program writes into box (RichTextBox::setSelText, and the editing primitives
// through it) make one step of its undo history together: the first opens it, unless an earlier
// write did (opened), the others join it, and each ends it, so that typing right after starts a
// step of its own. No edit block stays open around the writes: each closes its own before it
// places the caret. A block held open leaves the layout as it was before the block, and the caret
// of a long wrapped line, placed in that layout, is looked up in lines that no longer exist.
class SharedUndoStep {
public:
    SharedUndoStep(RichTextBox* box, bool opened);
    ~SharedUndoStep();
    SharedUndoStep(const SharedUndoStep&) = delete;
    SharedUndoStep& operator=(const SharedUndoStep&) = delete;

    // The shared step the program writes into box go into now, or nullptr.
    static const SharedUndoStep* of(const RichTextBox* box);
    // Whether a write into a history of undoSteps steps joins the step, rather than opening it.
    bool joinedBy(int undoSteps) const { return undoSteps > m_stepsBefore; }

private:
    const RichTextBox* m_box;
    int m_stepsBefore; // the history's steps before the shared one
    SharedUndoStep* m_outer;
};
