// The text control of a document window. Positions and lengths count characters from 0 with every
// line end counting two (CR LF), the units every caller's arithmetic is written in; Text and SelText
// hand out CR LF line ends. Inside, the text lives in a QPlainTextEdit, where a line end is one
// block separator, so each position is translated by the number of line ends before it.
#pragma once

#include <QColor>
#include <QPlainTextEdit>

#include <optional>
#include <vector>

class RichTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The whole text with CR LF line ends. Assigning replaces everything, puts the caret at 0 and
    // clears the control's own undo history. A lone CR or LF is taken as a line end.
    QString Text() const;
    void setText(const QString& text);
    // Length of Text() without building it.
    qint64 TextLength() const;
    // The document's own text (a block separator between lines), as Text() stands without its
    // CR LF copy.
    QString RawText() const;

    qint64 SelStart() const;
    void setSelStart(qint64 position); // collapses the selection; past the end goes to the end
    qint64 SelLength() const;
    void setSelLength(qint64 length);  // extends from SelStart
    QString SelText() const;
    // Replaces the selection, caret after the insertion. One step of the control's own undo, never
    // merged into the typing before it, or part of the shared one (SharedUndoStep, DocumentEdits.h).
    void setSelText(const QString& text);
    void select(qint64 start, qint64 length);

    // Character formats of the selection (or of the insertion point when nothing is selected).
    QColor SelColor() const;
    void setSelColor(const QColor& color);
    bool SelBold() const;
    void setSelBold(bool bold);
    bool SelItalic() const;
    void setSelItalic(bool italic);
    QString SelFontName() const;
    void setSelFontName(const QString& name);
    double SelFontSize() const;
    void setSelFontSize(double points);

    // Font of the whole control.
    QString FontName() const;
    void setFontName(const QString& name);
    double FontSize() const;
    void setFontSize(double points);

    // Word wrap at the window edge (true) or no wrapping (false).
    bool WordWrap() const;
    void setWordWrap(bool wrap);

    void SetFocus();
    // 0-based line of a CR LF position, counting line ends.
    int GetLineFromChar(qint64 position) const;

    // Position translation between the CR LF units and the document's own positions.
    int toDocPosition(qint64 position) const;

    // For a check that asks about one word after another: the long line at position keeps its
    // shaped glyphs, so each question lays it out once, until EndKeepingLongLineGlyphs.
    void KeepLongLineGlyphsAt(qint64 position);
    void EndKeepingLongLineGlyphs();
    qint64 fromDocPosition(int docPosition) const;

    // For a check that changes one word after another of a long line (a minified page): the line
    // at position is shown in stretches of about kStretchLength characters, each laid out on its
    // own, so that a change lays out its stretch and not the whole line. The breaks between the
    // stretches are no part of the text: Text, the positions, the length and the line numbers are
    // what they are without them. The stretching is an edit of the undo step the check's changes
    // make (it opens the step unless joinPreviousStep), and JoinStretches ends it with the lines
    // whole again. False when the line is short, already stretched or has nowhere to break.
    static constexpr int kStretchLength = 256;
    bool StretchLongLineAt(qint64 position, bool joinPreviousStep);
    void JoinStretches();
    // How many breaks between stretches the text holds now, and whether one lies among the
    // document's own characters [from, to).
    int StretchBreakCount() const;
    bool HasStretchBreakBetween(int from, int to) const;

    // Normalises any mix of CR LF, lone CR and lone LF to CR LF.
    static QString ToCrLf(const QString& text);
    // Normalises any mix of line ends to '\n', the form the toolkit's documents take.
    static QString ToBlockBreaks(const QString& text);

    // The control's own undo history: the step it stands at, and an id that changes whenever a
    // whole-text assignment drops the history.
    int UndoStep() const;
    quint64 HistoryId() const { return m_historyId; }
    // The text (CR LF) as it stood at a step of the current history, read by walking the history
    // there and back unseen: nothing is notified, and the text and caret end as they were. Empty
    // when the history no longer reaches the step.
    QString TextAtUndoStep(int step);
    // Takes back the last step of the control's own history, saying so first.
    void Undo();
    // Characters typed over from here on start an undo step of their own rather than join the run
    // typed over before (a caret move, a click or another edit ends the run by itself).
    void EndTypingRun();

signals:
    // The text changed, by the user or by the program.
    void Change();
    // The control's own undo is about to take back a step (by key or by Undo()).
    void AboutToUndo();
    // A whole-text assignment is about to drop the undo history.
    void HistoryAboutToBeDropped();
    // The Insert key switched between inserting and overwriting.
    void OverwriteModeChanged(bool overwrite);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // A paste or a drop of another program's text, as plain text: its NULs go in as setSelText's do.
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The document positions of the breaks between stretches, ascending.
    const std::vector<int>& stretchBreaks() const;
    // How many of them stand before the document position.
    int stretchBreaksBefore(int docPosition) const;
    // The document's characters [from, from + raw.size()) with the breaks between stretches taken out.
    QString withoutStretchBreaks(QString raw, int from) const;

    // Types text over the character after the caret, as one step of the undo history or as part
    // of the run typed over before.
    void typeOver(const QString& text);

    quint64 m_historyId = 0;
    // The history and its step the last key typed in overwrite mode left, until the caret moves or
    // a click comes: a key typed over while they still stand joins that step.
    struct TypingRun {
        quint64 history = 0;
        int step = 0;
    };
    std::optional<TypingRun> m_typingRun;
    bool m_stretched = false; // a check has stretched a line and not yet joined it
    mutable std::vector<int> m_breaks;
    mutable bool m_breaksKnown = false;
};
