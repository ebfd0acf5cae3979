#include "documents/RichTextBox.h"

#include "documents/DocumentEdits.h"
#include "documents/TagColorLayer.h"
#include "platform/TextFile.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr QChar kParagraph(0x2029);

// Marks the block after a break between the stretches of a long line (StretchLongLineAt). A block
// format, not a note kept aside, so that walking the undo history there and back keeps it.
constexpr int kStretchBreakProperty = QTextFormat::UserProperty + 0x5145;

// Ends the edit open on cursor, the colour layer told the changes it made (ascending, in the
// positions before it): told which, the colours stay with their characters, where the layer
// would otherwise colour the whole stretch edited like the character before it.
void endEditTellingColours(QPlainTextEdit* box, QTextCursor& cursor, std::vector<TagColorLayer::Change> changes)
{
    TagColorLayer* layer = TagColorLayer::find(box);
    if (layer)
        layer->expectChanges(std::move(changes));
    cursor.endEditBlock();
    if (layer)
        layer->expectChanges({});
}

// Where a long line can break between stretches: after a ">" or a blank at or past each stretch's
// length, or failing those, between two characters that are no part of a word; never before a
// combining mark or inside a surrogate pair. None in a line that is one word.
std::vector<int> stretchCuts(const QString& line)
{
    const auto canCut = [&](qsizetype at) { return !line[at].isLowSurrogate() && !line[at].isMark(); };
    // What a spell check takes for part of a word, apostrophes included: no word ends at a cut, so
    // no change of a word reaches over one.
    const auto inWord = [](QChar c) {
        return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('\'') || c == QChar(0x2019);
    };
    const auto outsideWords = [&](qsizetype at) { return !inWord(line[at - 1]) && !inWord(line[at]); };
    std::vector<int> cuts;
    const qsizetype n = line.size();
    for (qsizetype from = RichTextBox::kStretchLength; from < n;) {
        qsizetype cut = -1;
        for (qsizetype at = from; at < std::min(n, from + RichTextBox::kStretchLength / 4) && cut < 0; ++at)
            if ((line[at - 1] == QLatin1Char('>') || line[at - 1] == QLatin1Char(' ')) && canCut(at))
                cut = at;
        for (qsizetype at = from; at < n && cut < 0; ++at)
            if (outsideWords(at) && canCut(at))
                cut = at;
        if (cut < 0)
            break;
        cuts.push_back(int(cut));
        from = cut + RichTextBox::kStretchLength;
    }
    return cuts;
}

// Turns every line end (CR LF, lone CR, lone LF) into '\n', the toolkit's block break.
QString toBlockBreaks(const QString& text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString out;
    out.reserve(text.size());
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == QLatin1Char('\r')) {
            out += QLatin1Char('\n');
            if (i + 1 < n && p[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            out += p[i];
        }
    }
    return out;
}

// The document's own text uses U+2029 between blocks; callers get CR LF. The text is widened where
// it stands and each stretch between separators moved once, from the end backwards.
QString paragraphsToCrLf(QString raw)
{
    std::vector<qsizetype> breaks;
    for (qsizetype at = raw.indexOf(kParagraph); at >= 0; at = raw.indexOf(kParagraph, at + 1))
        breaks.push_back(at);
    if (breaks.empty())
        return raw;
    const qsizetype n = raw.size();
    raw.resize(n + qsizetype(breaks.size()));
    char16_t* d = reinterpret_cast<char16_t*>(raw.data());
    qsizetype end = n; // the end of the stretch still to move
    qsizetype shift = qsizetype(breaks.size());
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) {
        const qsizetype at = *it;
        std::memmove(d + at + 1 + shift, d + at + 1, size_t(end - at - 1) * sizeof(char16_t));
        d[at + shift] = u'\n';
        d[at + shift - 1] = u'\r';
        --shift;
        end = at;
    }
    return raw;
}

// Walks a document's undo history to a step, as far as it goes.
void walkHistory(QTextDocument* doc, int step)
{
    while (doc->availableUndoSteps() > step && doc->isUndoAvailable()) {
        const int was = doc->availableUndoSteps();
        doc->undo();
        if (doc->availableUndoSteps() >= was)
            break;
    }
    while (doc->availableUndoSteps() < step && doc->isRedoAvailable()) {
        const int was = doc->availableUndoSteps();
        doc->redo();
        if (doc->availableUndoSteps() <= was)
            break;
    }
}

// The plain-text layout, told only where the changed text now lies. Left to itself, this toolkit
// version also counts the removed characters past the change: a block whose formats changed (the
// tag colours of an edited line) then relaid the blocks after it and repainted the whole view.
// A very long line is the exception: laid out where it changed, it would be laid out twice (once
// to learn its old height), so it is only marked for a fresh layout when next painted.
//
// Blocks are laid out here as the toolkit lays them out, but for one step: when the widest line
// it knows of gets narrower, the toolkit looks at every block of the document for the next widest,
// giving each a layout object of its own on the way, so that one edit of that line (an Undo, a
// Backspace) costs time and memory in proportion to the whole page. Here the width the view
// scrolls over stays that of the widest line seen until the view is next laid out whole.
class ChangedTextLayout : public QPlainTextDocumentLayout {
public:
    ChangedTextLayout(QTextDocument* document, QPlainTextEdit* view)
        : QPlainTextDocumentLayout(document)
        , m_view(view)
    {
        // Connected before any colour layer: the block's height is read while it still has the
        // lines it had before the change, which the layer's new ranges then drop.
        connect(document, &QTextDocument::contentsChange, this, [this](int from, int, int) {
            const QTextBlock block = this->document()->findBlock(from);
            const bool laidOut = block.isValid() && block.layout()->lineCount() > 0;
            m_announced = {laidOut ? block.blockNumber() : -1,
                           laidOut ? QPlainTextDocumentLayout::blockBoundingRect(block).height() : 0.};
        });
    }

    // A long line keeps its glyphs too while a check asks about its words one after another;
    // when it ends, a long line kept lets them go.
    void keepLongLineGlyphs(const QTextBlock& block)
    {
        m_keepLong = true;
        keepGlyphsOf(block);
    }
    void keepGlyphsWhileKeepingLong(const QTextBlock& block)
    {
        if (m_keepLong)
            keepGlyphsOf(block);
    }
    void endKeepingLongLineGlyphs()
    {
        m_keepLong = false;
        const QTextBlock kept = document()->findBlockByNumber(m_glyphsKept);
        if (kept.isValid() && kept.length() > TagColorLayer::kLongBlock) {
            // Its lines stay, as the view shows them: dropped, they would be laid out again at the
            // next paint. The toolkit lets the glyphs go when it next draws or lays out the line.
            kept.layout()->setCacheEnabled(false);
            m_glyphsKept = -1;
        }
    }

    // The line a check has just made whole again out of its stretches. Its size is not the one the
    // toolkit last noted, and only the toolkit's own layout notes a size: that layout is its only
    // one (laid out here first, it would be laid out a second time).
    void lineMadeWhole(const QTextBlock& block) { m_madeWhole.push_back(block.blockNumber()); }
    // A whole-text assignment: no line is one made whole any more.
    void textReplaced() { m_madeWhole.clear(); }

    QRectF blockBoundingRect(const QTextBlock& block) const override
    {
        if (block.isValid() && block.layout()->lineCount() == 0)
            const_cast<ChangedTextLayout*>(this)->layOut(block);
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    }

protected:
    void documentChanged(int from, int /*charsRemoved*/, int charsAdded) override
    {
        QTextDocument* doc = document();
        const QTextBlock block = doc->findBlock(from);
        if (doc->blockCount() != m_blockCount) {
            // Lines came or went before the lines noted by number: they moved with them, or went
            // with them.
            const auto moved = [&](int line) {
                if (line <= block.blockNumber())
                    return line;
                line += doc->blockCount() - m_blockCount;
                return line <= block.blockNumber() ? -1 : line;
            };
            m_glyphsKept = moved(m_glyphsKept);
            for (int& line : m_madeWhole)
                line = moved(line);
            std::erase(m_madeWhole, -1);
        }
        // The caret's line, not one the colours are given to as it comes into view.
        if (block == m_view->textCursor().block())
            keepGlyphsOf(block);
        const int blockEnd = block.position() + block.length();
        if (block.length() > TagColorLayer::kLongBlock && from + charsAdded <= blockEnd)
            charsAdded = blockEnd - from + 1; // past the line's end: its layout is dropped, not redone
        charsAdded = std::max(charsAdded, 1);
        // A change inside one block, the block count as the toolkit's layout last saw it: what the
        // toolkit does there, with the block laid out here.
        if (block == doc->findBlock(from + charsAdded - 1) && doc->blockCount() == m_blockCount) {
            if (block.isValid()) {
                const qreal height = heightBefore(block);
                layOut(block);
                if (blockBoundingRect(block).height() == height) {
                    emit updateBlock(block);
                    return;
                }
            }
            emit update(QRectF(0., -doc->documentMargin(), 1000000000., 1000000000.));
            return;
        }
        QPlainTextDocumentLayout::documentChanged(from, 0, charsAdded);
        m_blockCount = doc->blockCount();
    }

private:
    // The block's height before the change, without laying it out a second time.
    qreal heightBefore(const QTextBlock& block)
    {
        const Announced announced = std::exchange(m_announced, {});
        if (block.layout()->lineCount() == 0 && announced.block >= 0 && announced.block == block.blockNumber())
            return announced.height;
        return blockBoundingRect(block).height();
    }

    // The edited line keeps its shaped glyphs after its layout, so placing the caret, scrolling
    // to it and painting it do not shape it again, three times over. One line at a time: the
    // line edited before lets its glyphs go, and is laid out again when next shown. A long line
    // keeps them only while a check asks for it.
    void keepGlyphsOf(const QTextBlock& block)
    {
        const QTextBlock before = document()->findBlockByNumber(m_glyphsKept);
        if (before.isValid() && before != block)
            releaseGlyphs(before);
        if (block.length() > TagColorLayer::kLongBlock && !m_keepLong) {
            m_glyphsKept = -1;
            return;
        }
        block.layout()->setCacheEnabled(true);
        m_glyphsKept = block.blockNumber();
    }

    static void releaseGlyphs(const QTextBlock& block)
    {
        if (!block.layout()->cacheEnabled())
            return;
        block.layout()->setCacheEnabled(false);
        block.layout()->beginLayout();
        block.layout()->endLayout();
    }

    void layOut(const QTextBlock& block)
    {
        if (const auto whole = std::find(m_madeWhole.begin(), m_madeWhole.end(), block.blockNumber());
            whole != m_madeWhole.end()) {
            m_madeWhole.erase(whole);
            if (block.length() > TagColorLayer::kLongBlock) {
                block.layout()->clearLayout();
                ensureBlockLayout(block);
                return;
            }
        }
        QTextDocument* doc = document();
        const qreal margin = doc->documentMargin();
        QTextLayout* layout = block.layout();
        const QTextOption option = doc->defaultTextOption();
        layout->setTextOption(option);
        qreal extraMargin = 0;
        if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
            extraMargin = QFontMetrics(block.charFormat().font()).horizontalAdvance(QChar(0x21B5));
        // The text width the view gives its layout is the width of its viewport.
        qreal available = m_view->viewport()->width();
        if (available <= 0)
            available = qreal(INT_MAX);
        available -= 2 * margin + extraMargin;
        qreal height = 0;
        qreal widest = 0;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(available);
            line.setPosition(QPointF(margin, height));
            height += line.height();
            if (line.leading() < 0)
                height += std::ceil(line.leading());
            widest = std::max(widest, line.naturalTextWidth() + 2 * margin);
        }
        layout->endLayout();
        if (widest > documentSize().width() || (block.isVisible() ? layout->lineCount() : 0) != block.lineCount()) {
            // A new widest line, or a block that changed its number of lines: the document's size
            // changed, and the toolkit's own layout takes the block, notes the size and tells the
            // view (unless the view is measuring itself). A new widest line takes no look around.
            layout->clearLayout();
            ensureBlockLayout(block);
        }
    }

    struct Announced {
        int block = -1;
        qreal height = 0;
    };

    QPlainTextEdit* m_view;
    Announced m_announced; // the changed block's height as the change was announced
    // The number of the line whose glyphs are kept, or -1. A number, not a cursor: a cursor made
    // while the document clears itself would be lost from the document's list of cursors.
    int m_glyphsKept = -1;
    std::vector<int> m_madeWhole; // the numbers of the lines made whole and not laid out since
    bool m_keepLong = false;
    int m_blockCount = 1; // the block count the toolkit's layout last saw
};

} // namespace

RichTextBox::RichTextBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("RichTextBox1"));
    auto* doc = new QTextDocument(this);
    doc->setDocumentLayout(new ChangedTextLayout(doc, this));
    setDocument(doc);
    connect(doc, &QTextDocument::contentsChange, this, [this] { m_breaksKnown = false; });
    connect(this, &QPlainTextEdit::textChanged, this, &RichTextBox::Change);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &RichTextBox::EndTypingRun);
}

QString RichTextBox::ToBlockBreaks(const QString& text)
{
    return toBlockBreaks(text);
}

QString RichTextBox::ToCrLf(const QString& text)
{
    QString breaks = toBlockBreaks(text);
    if (!breaks.contains(QLatin1Char('\n')))
        return breaks;
    return breaks.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString RichTextBox::Text() const
{
    return paragraphsToCrLf(RawText());
}

QString RichTextBox::RawText() const
{
    // toRawText keeps non-breaking spaces, which toPlainText would turn into blanks.
    return withoutStretchBreaks(document()->toRawText(), 0);
}

QString RichTextBox::withoutStretchBreaks(QString raw, int from) const
{
    const std::vector<int>& breaks = stretchBreaks();
    auto it = std::lower_bound(breaks.begin(), breaks.end(), from);
    const int to = from + int(raw.size());
    if (it == breaks.end() || *it >= to)
        return raw;
    // Each stretch between two breaks moved once, front to back.
    char16_t* d = reinterpret_cast<char16_t*>(raw.data());
    qsizetype write = *it - from;
    for (; it != breaks.end() && *it < to; ++it) {
        const qsizetype next = (it + 1 != breaks.end() && *(it + 1) < to) ? *(it + 1) - from : raw.size();
        const qsizetype read = *it - from + 1;
        std::memmove(d + write, d + read, size_t(next - read) * sizeof(char16_t));
        write += next - read;
    }
    raw.truncate(write);
    return raw;
}

const std::vector<int>& RichTextBox::stretchBreaks() const
{
    if (!m_stretched) {
        static const std::vector<int> none;
        return none;
    }
    if (!m_breaksKnown) {
        m_breaks.clear();
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
            if (b.blockFormat().hasProperty(kStretchBreakProperty))
                m_breaks.push_back(b.position() - 1);
        m_breaksKnown = true;
    }
    return m_breaks;
}

int RichTextBox::stretchBreaksBefore(int docPosition) const
{
    const std::vector<int>& breaks = stretchBreaks();
    return int(std::lower_bound(breaks.begin(), breaks.end(), docPosition) - breaks.begin());
}

int RichTextBox::StretchBreakCount() const { return int(stretchBreaks().size()); }

bool RichTextBox::HasStretchBreakBetween(int from, int to) const
{
    return stretchBreaksBefore(to) > stretchBreaksBefore(from);
}

bool RichTextBox::StretchLongLineAt(qint64 position, bool joinPreviousStep)
{
    QTextDocument* doc = document();
    const QTextBlock block = doc->findBlock(toDocPosition(position));
    if (!block.isValid() || block.length() <= TagColorLayer::kLongBlock)
        return false;
    const std::vector<int> cuts = stretchCuts(block.text());
    if (cuts.empty())
        return false;
    const int base = block.position();
    QTextBlockFormat stretch = block.blockFormat();
    stretch.setProperty(kStretchBreakProperty, true);
    // Known before the edit is told, so that whatever hears of it reads the text without the breaks.
    m_stretched = true;
    QTextCursor cursor(doc);
    if (joinPreviousStep)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    // From the end backwards, so that each cut's position still holds; one edit, laid out once.
    for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
        cursor.setPosition(base + *it);
        cursor.insertBlock(stretch);
    }
    std::vector<TagColorLayer::Change> changes;
    for (const int cut : cuts)
        changes.push_back({base + cut, 0, 1});
    endEditTellingColours(this, cursor, std::move(changes));
    return true;
}

void RichTextBox::JoinStretches()
{
    QTextDocument* doc = document();
    std::vector<int> breaks = stretchBreaks();
    if (breaks.empty()) {
        m_stretched = false;
        return;
    }
    auto* layout = dynamic_cast<ChangedTextLayout*>(doc->documentLayout());
    // The first stretch of a block's line: the block the line becomes when joined.
    const auto lineOf = [](QTextBlock block) {
        while (block.blockFormat().hasProperty(kStretchBreakProperty))
            block = block.previous();
        return block;
    };
    // Unwrapped, each line is one row, and the rows of the stretches go with the breaks. Where
    // the lines made whole fit in the view, the vertical scroll bar goes first: going once they
    // are laid out, it would widen the view, and the control would lay them out again.
    const Qt::ScrollBarPolicy bar = verticalScrollBarPolicy();
    const bool barGoes = !WordWrap() && bar == Qt::ScrollBarAsNeeded && verticalScrollBar()->isVisible()
        && qreal(doc->blockCount() - qsizetype(breaks.size())) * QFontMetricsF(font()).lineSpacing()
            <= viewport()->height() - 2 * doc->documentMargin();
    if (barGoes)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A line at a time, the last first: each edit then tells the layout of one line made whole,
    // so the line whose glyphs are kept is still known by its number after it.
    while (!breaks.empty()) {
        const QTextBlock line = lineOf(doc->findBlock(breaks.back()));
        const auto first = std::lower_bound(breaks.begin(), breaks.end(), line.position());
        const std::vector<int> lineBreaks(first, breaks.end());
        breaks.erase(first, breaks.end());
        // While a check keeps the glyphs of the line it asks about, the caret's line keeps them
        // as it is made whole.
        if (layout && lineOf(textCursor().block()) == line)
            layout->keepGlyphsWhileKeepingLong(line);
        if (layout)
            layout->lineMadeWhole(line);
        QTextCursor cursor(doc);
        cursor.joinPreviousEditBlock();
        for (auto it = lineBreaks.rbegin(); it != lineBreaks.rend(); ++it) {
            cursor.setPosition(*it);
            cursor.deleteChar();
        }
        if (breaks.empty())
            CloseUndoStep(doc);
        std::vector<TagColorLayer::Change> changes;
        for (const int at : lineBreaks)
            changes.push_back({at, 1, 0});
        endEditTellingColours(this, cursor, std::move(changes));
        // The view counts its place in rows, and a line made whole has rows of other lengths.
        if (breaks.empty())
            ensureCursorVisible();
    }
    if (barGoes)
        setVerticalScrollBarPolicy(bar);
    m_stretched = false;
    m_breaks.clear();
}

void RichTextBox::setText(const QString& text)
{
    emit HistoryAboutToBeDropped();
    ++m_historyId;
    m_stretched = false;
    if (auto* layout = dynamic_cast<ChangedTextLayout*>(document()->documentLayout()))
        layout->textReplaced();
    if (TagColorLayer* layer = TagColorLayer::find(this))
        layer->clear();
    const QTextCharFormat insertion = currentCharFormat();
    // The scroll bar a long text needs is up before the text goes in: appearing afterwards, it
    // would narrow the view, and the control would give every line a layout of its own.
    const Qt::ScrollBarPolicy bar = verticalScrollBarPolicy();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    document()->setUndoRedoEnabled(false);
    // The toolkit takes CR LF, a lone CR and a lone LF each for one break, as toBlockBreaks does,
    // so the text goes in as it is, without a copy unless it holds a NUL.
    setPlainText(WithNulsReplaced(text));
    document()->setUndoRedoEnabled(true);
    setVerticalScrollBarPolicy(bar);
    QTextCursor c(document());
    c.setPosition(0);
    setTextCursor(c);
    setCurrentCharFormat(insertion);
}

qint64 RichTextBox::TextLength() const
{
    const QTextDocument* d = document();
    return qint64(d->characterCount() - 1) + (d->blockCount() - 1) - 2 * qint64(StretchBreakCount());
}

int RichTextBox::toDocPosition(qint64 position) const
{
    const QTextDocument* d = document();
    if (position <= 0)
        return 0;
    if (position >= TextLength())
        return d->characterCount() - 1;
    // Largest block whose start, in CR LF units, is at or before the position: a stretch's start
    // is where the break before it stands, so a position there goes to the stretch after it.
    const auto startOf = [this](const QTextBlock& b) {
        return qint64(b.position()) + b.blockNumber() - 2 * qint64(stretchBreaksBefore(b.position()));
    };
    int lo = 0;
    int hi = d->blockCount() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (startOf(d->findBlockByNumber(mid)) <= position)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = d->findBlockByNumber(lo);
    const qint64 offset = position - startOf(block);
    // Between the CR and the LF of a line end: before the pair.
    return block.position() + int(qMin<qint64>(offset, block.length() - 1));
}

qint64 RichTextBox::fromDocPosition(int docPosition) const
{
    const QTextBlock b = document()->findBlock(docPosition);
    return qint64(docPosition) + (b.isValid() ? b.blockNumber() : document()->blockCount() - 1)
        - 2 * qint64(stretchBreaksBefore(docPosition));
}

qint64 RichTextBox::SelStart() const
{
    return fromDocPosition(textCursor().selectionStart());
}

void RichTextBox::setSelStart(qint64 position)
{
    QTextCursor c = textCursor();
    c.setPosition(toDocPosition(position));
    setTextCursor(c);
}

qint64 RichTextBox::SelLength() const
{
    const QTextCursor c = textCursor();
    return fromDocPosition(c.selectionEnd()) - fromDocPosition(c.selectionStart());
}

void RichTextBox::setSelLength(qint64 length)
{
    select(SelStart(), length);
}

void RichTextBox::select(qint64 start, qint64 length)
{
    QTextCursor c = textCursor();
    const int from = toDocPosition(start);
    c.setPosition(from);
    if (length > 0)
        c.setPosition(toDocPosition(start + length), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const
{
    const QTextCursor c = textCursor();
    return paragraphsToCrLf(withoutStretchBreaks(c.selectedText(), c.selectionStart()));
}

void RichTextBox::setSelText(const QString& text)
{
    const SharedUndoStep* shared = SharedUndoStep::of(this);
    const int steps = UndoStep();
    QTextCursor c = textCursor();
    if (shared && shared->joinedBy(steps))
        c.joinPreviousEditBlock();
    else
        c.beginEditBlock();
    c.insertText(toBlockBreaks(WithNulsReplaced(text)));
    if (shared && UndoStep() != steps)
        CloseUndoStep(document());
    c.endEditBlock();
    // Placed once the block has closed: the layout then holds the new text.
    setTextCursor(c);
}

void RichTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData text;
    text.setText(WithNulsReplaced(source->text()));
    QPlainTextEdit::insertFromMimeData(&text);
}

QColor RichTextBox::SelColor() const
{
    const QTextCharFormat f = textCursor().charFormat();
    return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : palette().text().color();
}

void RichTextBox::setSelColor(const QColor& color)
{
    QTextCharFormat f;
    f.setForeground(color);
    mergeCurrentCharFormat(f);
}

bool RichTextBox::SelBold() const
{
    return textCursor().charFormat().fontWeight() >= QFont::Bold;
}

void RichTextBox::setSelBold(bool bold)
{
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    mergeCurrentCharFormat(f);
}

bool RichTextBox::SelItalic() const
{
    return textCursor().charFormat().fontItalic();
}

void RichTextBox::setSelItalic(bool italic)
{
    QTextCharFormat f;
    f.setFontItalic(italic);
    mergeCurrentCharFormat(f);
}

QString RichTextBox::SelFontName() const
{
    const QStringList families = textCursor().charFormat().fontFamilies().toStringList();
    return families.isEmpty() ? font().family() : families.first();
}

void RichTextBox::setSelFontName(const QString& name)
{
    QTextCharFormat f;
    f.setFontFamilies({name});
    mergeCurrentCharFormat(f);
}

double RichTextBox::SelFontSize() const
{
    const double size = textCursor().charFormat().fontPointSize();
    return size > 0 ? size : font().pointSizeF();
}

void RichTextBox::setSelFontSize(double points)
{
    if (points <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeCurrentCharFormat(f);
}

QString RichTextBox::FontName() const
{
    return font().family();
}

void RichTextBox::setFontName(const QString& name)
{
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}

double RichTextBox::FontSize() const
{
    return font().pointSizeF();
}

void RichTextBox::setFontSize(double points)
{
    if (points <= 0)
        return;
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

bool RichTextBox::WordWrap() const
{
    return lineWrapMode() == QPlainTextEdit::WidgetWidth;
}

void RichTextBox::setWordWrap(bool wrap)
{
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void RichTextBox::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

int RichTextBox::GetLineFromChar(qint64 position) const
{
    const QTextBlock b = document()->findBlock(toDocPosition(position));
    return b.blockNumber() - stretchBreaksBefore(b.position());
}

void RichTextBox::KeepLongLineGlyphsAt(qint64 position)
{
    const QTextBlock block = document()->findBlock(toDocPosition(position));
    if (auto* layout = dynamic_cast<ChangedTextLayout*>(document()->documentLayout());
        layout && block.length() > TagColorLayer::kLongBlock)
        layout->keepLongLineGlyphs(block);
}

void RichTextBox::EndKeepingLongLineGlyphs()
{
    if (auto* layout = dynamic_cast<ChangedTextLayout*>(document()->documentLayout()))
        layout->endKeepingLongLineGlyphs();
}

int RichTextBox::UndoStep() const
{
    return document()->availableUndoSteps();
}

QString RichTextBox::TextAtUndoStep(int step)
{
    QTextDocument* doc = document();
    const int now = doc->availableUndoSteps();
    if (step == now)
        return Text();
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();
    QString text;
    {
        const QSignalBlocker quiet(doc);
        walkHistory(doc, step);
        m_breaksKnown = false; // unheard: the document's signals are blocked
        if (doc->availableUndoSteps() == step)
            text = Text();
        walkHistory(doc, now);
        m_breaksKnown = false;
    }
    if (textCursor().anchor() != anchor || textCursor().position() != position) {
        QTextCursor c(doc);
        c.setPosition(anchor);
        c.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(c);
    }
    return text;
}

void RichTextBox::Undo()
{
    emit AboutToUndo();
    undo();
}

namespace {

// A key held with Alt that no menu or command took is a command key nobody uses, and types nothing,
// as in every desktop editor (the toolkit leaves out only Ctrl). AltGr, which types characters,
// comes as a group switch, or as Ctrl and Alt together where the desktop has no AltGr of its own.
bool IsUnclaimedAltKey(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    return (modifiers & Qt::AltModifier) && !(modifiers & (Qt::ControlModifier | Qt::GroupSwitchModifier))
           && !event->text().isEmpty() && event->text().front().isPrint();
}

// A key that types its text, as the toolkit tells typing from command keys.
bool TypesText(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return c.isPrint() || c == QLatin1Char('\t') || c.category() == QChar::Other_PrivateUse
        || (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

} // namespace

void RichTextBox::EndTypingRun() { m_typingRun.reset(); }

void RichTextBox::typeOver(const QString& text)
{
    const bool joinsRun = m_typingRun && m_typingRun->history == m_historyId && m_typingRun->step == UndoStep();
    // Typed over the character selected, the two are one step, as typing over any selection is;
    // the toolkit alone removes the character and types the key as two steps, so that an Undo
    // gives a text the page never held. The edit is made here, not by the toolkit's key handling,
    // so that no edit block stays open while the toolkit places the caret and scrolls to it.
    QTextCursor cursor = textCursor();
    if (joinsRun)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void RichTextBox::keyPressEvent(QKeyEvent* event)
{
    if (IsUnclaimedAltKey(event)) {
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        setOverwriteMode(!overwriteMode());
        emit OverwriteModeChanged(overwriteMode());
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Undo))
        emit AboutToUndo();
    if (!overwriteMode() || isReadOnly() || !TypesText(event)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Typed in overwrite mode: over the character after the caret, one undo step with the run
    // typed right before it, as typing is in insert mode. Over a selection the toolkit types the
    // key as a step of its own; at a line end it goes in, and the toolkit joins it to the typing
    // right before.
    const QTextCursor caret = textCursor();
    if (!caret.hasSelection() && !caret.atBlockEnd()) {
        typeOver(event->text());
        event->accept();
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
    m_typingRun = TypingRun{m_historyId, UndoStep()};
}

void RichTextBox::mousePressEvent(QMouseEvent* event)
{
    EndTypingRun();
    QPlainTextEdit::mousePressEvent(event);
}
