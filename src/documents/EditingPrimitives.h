// The editing primitives through which commands and dialogs write into the current document, the
// one-step undo snapshot and the remembered tag pair of the Repeat command.
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QString>

class Form2;
class RichTextBox;

// The text of the one-step undo snapshot. Taking it copies nothing: it notes the text control and
// the step of the control's own undo history it stands at, and the text is read from that history
// only when someone needs it (Undo through the snapshot, a reader), or just before the control
// drops its history (a whole-text assignment) or takes back the step (its own Undo). The snapshot
// of a control that has gone reads empty: Undo never writes it anywhere. Assigning a text sets it
// outright. Reads as a string.
class UndoSnapshotText {
public:
    UndoSnapshotText() = default;
    UndoSnapshotText(const UndoSnapshotText&) = delete;
    UndoSnapshotText& operator=(const UndoSnapshotText&) = delete;
    ~UndoSnapshotText();

    QString text() const;
    operator QString() const { return text(); }
    bool isEmpty() const { return text().isEmpty(); }
    void clear();
    UndoSnapshotText& operator=(const QString& text);

    // Notes where box's text stands now; later edits never change what the snapshot reads.
    void keep(RichTextBox* box);

    friend bool operator==(const UndoSnapshotText& a, const QString& b) { return a.text() == b; }
    friend bool operator==(const UndoSnapshotText& a, const char* b) { return a.text() == QString::fromUtf8(b); }

private:
    void settle() const; // reads the text from the control's history, once
    void stopWatching() const;

    mutable QString m_text;
    mutable QPointer<RichTextBox> m_box; // set while the text is still in the control's history
    mutable int m_step = 0;
    mutable quint64 m_history = 0;
    mutable QMetaObject::Connection m_dropWatch;
    mutable QMetaObject::Connection m_undoWatch;
};

// The text and caret of the document the last snapshot was taken from, and its text control: Undo
// restores the snapshot only into the control it came from.
extern UndoSnapshotText gUndoText;
extern qint64 gUndoSelStart;
extern QPointer<RichTextBox> gUndoBox;

// The last pair passed to InsertTagPair, exactly as passed.
extern QString gLastStartTag;
extern QString gLastEndTag;

// 1 while a dialog re-edits an existing tag: the selection then holds the old start tag.
extern int gEditTagMode;

// Each primitive acts on the text control it is given; the forms without one act on the current
// document (the active document window's RichTextBox1). A missing control writes nothing, but the
// primitive's shared state (last pair, edit-tag mode) changes all the same.

// The current document's text control, or nullptr with no document window active.
RichTextBox* ActiveText();

// Takes the undo snapshot of a document: its whole text (kept in the control's history until
// needed) and caret.
void SaveUndoState(RichTextBox* box);
void SaveUndoState();
// Wraps the selection in the tags, or puts both at the caret with the caret between them; in
// edit-tag mode a selection is replaced by the start tag alone.
void InsertTagPair(RichTextBox* box, const QString& startTag, const QString& endTag);
void InsertTagPair(const QString& startTag, const QString& endTag);
// Replaces the selection with text (lower-cased when tags are lower case).
void InsertAtSelection(RichTextBox* box, const QString& text);
void InsertAtSelection(const QString& text);
// Repeat Last Command: the remembered pair again, through the case rule of today.
void RepeatLastTagPair(RichTextBox* box);

// Puts the primitives' shared state back to its start, for tests.
void ResetEditingStateForTesting();
