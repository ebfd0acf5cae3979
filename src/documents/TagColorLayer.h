// Colours shown over the characters of a plain text control without being part of its document:
// they live in the blocks' layouts, as a syntax highlighter's do, so setting them never changes
// the text, never enters the control's undo history and never raises a change notification.
// Unlike a highlighter's they are not recomputed from the text: they are a list of ranges that
// follows the text as it is edited (typed text takes the colour of the character before it).
//
// Formats reach a block's layout only when the block is about to be painted or is edited, so a
// long document costs nothing per block up front. A block longer than kLongBlock characters gets
// only the ranges around its visible part: the toolkit's layout cost grows with the square of the
// number of ranges in one block, which a minified page on one line would otherwise pay in full.
#pragma once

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
    struct Run {
        int start = 0;
        int end = 0;
        unsigned char format = 0;
        friend bool operator==(const Run&, const Run&) = default;
    };

    static constexpr int kLongBlock = 8192;
    // Characters coloured beyond each side of the visible part of a long block.
    static constexpr int kLongBlockMargin = 1024;

    // The layer of a control, or nullptr when it has none.
    static TagColorLayer* find(const QPlainTextEdit* box);
    // The layer of a control, made on first use; it lives as long as the control.
    static TagColorLayer* ensure(QPlainTextEdit* box);

    // Appends a run to a sorted list, joining it to the last one when they touch and share a format.
    static void append(std::vector<Run>& runs, int start, int end, unsigned char format);

    // Shows the runs (sorted, disjoint) over the whole text, which takes `base` outside them and
    // `base` merged with the run's format inside. Replaces whatever was shown before.
    void show(std::vector<Run> runs, const QTextCharFormat& base, const QList<QTextCharFormat>& formats);
    // Removes every colour; the text shows in the document's own formats again.
    void clear();

    bool isActive() const { return m_active; }
    const std::vector<Run>& runs() const { return m_runs; }
    // The format the layer gives the character at a document position, or an empty format.
    QTextCharFormat formatAt(int position) const;

    // Brings the blocks in view up to date now rather than at the next paint.
    void refreshVisibleBlocks();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TagColorLayer(QPlainTextEdit* box);

    void documentEdited(int from, int removed, int added);
    void adjustRuns(int from, int removed, int added);
    int runFormatAt(int position) const; // -1 outside every run

    // The layer's state of a block's layout.
    bool isCurrent(const QList<QTextLayout::FormatRange>& formats) const;
    static bool isStamped(const QList<QTextLayout::FormatRange>& formats);
    // The coloured stretch of a long block, in document positions, from its markers; false if none.
    static bool windowOf(const QTextBlock& block, const QList<QTextLayout::FormatRange>& formats,
                         int& from, int& to);
    // Gives a block its ranges; for a long block only those within [from, to).
    void apply(const QTextBlock& block, int from, int to);
    void applyAround(const QTextBlock& block, int from, int to);
    // The characters of a laid-out block inside the viewport, in document positions.
    bool visibleRange(const QTextBlock& block, qreal top, qreal left, int& from, int& to) const;

    QPlainTextEdit* m_box;
    std::vector<Run> m_runs;
    QTextCharFormat m_base;
    QList<QTextCharFormat> m_formats;
    QTextCharFormat m_marker;
    int m_generation = 0;
    bool m_active = false;
    bool m_everShown = false;
    int m_length = 0; // the document's character count after the last change seen
};
