// Many replacements in a text control's document made as one edit: one change of its contents and
// one step of its undo history, however many places change, with the colour layer told what
// changed so the colours are carried over.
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
