// The editing primitives through which commands and dialogs write into the current document, the
// one-step undo snapshot and the remembered tag pair of the Repeat command.
#pragma once

#include <QPointer>
#include <QString>

class Form2;

// The text and caret of the document the last snapshot was taken from, and that window: Undo
// restores the snapshot only into the window it came from.
extern QString gUndoText;
extern qint64 gUndoSelStart;
extern QPointer<Form2> gUndoWindow;

// The last pair passed to InsertTagPair, exactly as passed.
extern QString gLastStartTag;
extern QString gLastEndTag;

// 1 while a dialog re-edits an existing tag: the selection then holds the old start tag.
extern int gEditTagMode;

// Takes the undo snapshot of the current document.
void SaveUndoState();
// Wraps the selection of the current document in the tags, or puts both at the caret with the caret
// between them; in edit-tag mode a selection is replaced by the start tag alone.
void InsertTagPair(const QString& startTag, const QString& endTag);
// Replaces the selection of the current document with text (lower-cased when tags are lower case).
void InsertAtSelection(const QString& text);
// Repeat Last Command: the remembered pair again, through the case rule of today.
void RepeatLastTagPair();

// text as the primitives write it: unchanged when gTagCaseUpper is 1, else lower-cased.
QString ApplyTagCase(const QString& text);

// Puts the primitives' shared state back to its start, for tests.
void ResetEditingStateForTesting();
