// Colours shown over the characters of a plain text control without being part of its document:
// they live in the blocks' layouts, as a syntax highlighter's do, so setting them never changes
// the text, never enters the control's undo history and never raises a change notification.
// Unlike a highlighter's they are not recomputed from the text: they are ranges that stay with the
// characters they were given to, as formats kept in the text would. An edit moves the ranges after
// it; new text takes the colour of the character before it (at the start of a line, of the one
// after it), text typed over a selection the colour of the last character it replaces; the
// control's own undo and redo bring back the ranges with the text (TagColorHistory). A whole-text
// assignment drops them.
//
// Formats reach a block's layout only when the block is about to be painted or is edited, so a
// long document costs nothing per block up front; a block whose text changed since is marked by
// its user state and given its formats afresh when painted. A block longer than kLongBlock
// characters gets only the ranges around its visible part: the toolkit's layout cost grows with
// the square of the number of ranges in one block, which a minified page on one line would
// otherwise pay in full.
#pragma once

#include "documents/TagColorHistory.h"
#include "documents/TagColorRuns.h"

#include <QList>
#include <QObject>
#include <QTextCharFormat>
#include <QTextLayout>

#include <vector>

class QPlainTextEdit;
class QTextBlock;

class TagColorLayer : public QObject {
    Q_OBJECT
public:
    // Document positions, end exclusive; `format` indexes the format list given to show().
    using Run = ColorRuns::Run;

    static constexpr int kLongBlock = 8192;
    // Characters coloured beyond each side of the visible part of a long block.
    static constexpr int kLongBlockMargin = 1024;

    // The layer of a control, or nullptr when it has none.
    static TagColorLayer* find(const QPlainTextEdit* box);
    // The layer of a control, made on first use; it lives as long as the control.
    static TagColorLayer* ensure(QPlainTextEdit* box);

    // Shows the runs over the whole text, which takes `base` outside them and `base` merged with
    // the run's format inside. Replaces whatever was shown before. `scheme` names the colouring
    // that made the runs, so that a text that replaces this one can be coloured the same way.
    void show(ColorRuns runs, const QTextCharFormat& base, const QList<QTextCharFormat>& formats, int scheme = 0);
    // Removes every colour; the text shows in the document's own formats again.
    void clear();

    bool isActive() const { return m_active; }
    int scheme() const { return m_scheme; }
    std::vector<Run> runs() const { return m_runs.runs(); }
    const ColorRuns& colorRuns() const { return m_runs; }
    // The format the layer gives the character at a document position, or an empty format.
    QTextCharFormat formatAt(int position) const;

    // One of many changes made in one edit of the document (Replace All): `removed` characters at
    // `from` gave way to `added` ones.
    using Change = ColorRuns::Change;
    // The next edit of the document is these changes (ascending, apart, in the positions before
    // it): the ranges between them move with their text, and each change's new text takes the
    // colour of the last character it replaces (of the one before it, where it replaces none).
    // An empty list cancels the expectation.
    void expectChanges(std::vector<Change> changes);

    // Brings the blocks in view up to date now rather than at the next paint.
    void refreshVisibleBlocks();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TagColorLayer(QPlainTextEdit* box);

    void documentEdited(int from, int removed, int added);
    // The ranges an edit gives its new text.
    ColorRuns newTextRuns(int from, int removed, int added) const;
    // Gives the blocks an edit touched their ranges again.
    void refreshEditedBlocks(int from, int added, bool hadWindow, int windowFrom, int windowTo);

    static bool isStamped(const QList<QTextLayout::FormatRange>& formats);
    // The coloured stretch of a long block, in document positions, from its markers; false if none.
    static bool windowOf(const QTextBlock& block, const QList<QTextLayout::FormatRange>& formats,
                         int& from, int& to);
    // Gives a block its ranges; for a long block only those within [from, to).
    void apply(QTextBlock block, int from, int to);
    void applyAround(const QTextBlock& block, int from, int to);
    // The most characters of a long block a view can show at once.
    int viewReach() const;
    // The characters of a laid-out block inside the viewport, in document positions.
    bool visibleRange(const QTextBlock& block, qreal top, qreal left, int& from, int& to) const;

    QPlainTextEdit* m_box;
    ColorRuns m_runs;
    ColorHistory m_history;
    QTextCharFormat m_base;
    QList<QTextCharFormat> m_formats;
    QTextCharFormat m_marker;
    // Blocks whose user state holds this number show the current ranges.
    int m_generation = 0;
    bool m_active = false;
    bool m_everShown = false;
    int m_scheme = 0;
    int m_length = 0;        // the document's character count after the last change seen
    int m_undoState = 0;     // the control's undo state after the last change seen
    int m_commandAddedAt = -1; // the undo state at the control's last new undo step
    std::vector<Change> m_expected;
};
