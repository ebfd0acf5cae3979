#include "documents/DocumentSearch.h"

#include "documents/FindReplace.h"
#include "documents/RichTextBox.h"
#include "documents/TextMatcher.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr QChar kParagraph(0x2029);
// Characters read block by block around the caret before the whole document is taken.
constexpr int kNearCharacters = 1 << 16;

// The blocks' own text from the block holding `from` through the one holding `to`, separators
// included; *start gets the document position of its first character.
QString blocksText(const QTextDocument* doc, int from, int to, int* start)
{
    QTextBlock block = doc->findBlock(from);
    *start = block.position();
    QString text;
    for (; block.isValid() && block.position() <= to; block = block.next()) {
        text += block.text();
        if (block.next().isValid())
            text += kParagraph;
    }
    return text;
}

// The first hit at or after the document position `from` whose start, in the control's units, is
// not before origin (only a start on the separator the origin splits can be).
qint64 firstHitFrom(const RichTextBox* box, const TextMatcher& matcher, QStringView text, int offset, int from,
                    qint64 origin)
{
    for (qsizetype at = matcher.indexIn(text, from - offset); at >= 0; at = matcher.indexIn(text, at + 1)) {
        if (box->fromDocPosition(int(offset + at)) >= origin)
            return offset + at;
    }
    return -1;
}

// Where the first hit lies, in document positions: down, at or after origin; up, starting before it
// (control's units). `raw` is the whole document's own text, or empty
// to read the blocks near the origin first.
qint64 firstDocumentHit(const RichTextBox* box, const TextMatcher& matcher, const QString* raw, qint64 origin,
                        bool down)
{
    const QTextDocument* doc = box->document();
    const int end = doc->characterCount() - 1;
    const int length = int(matcher.size());
    if (down) {
        if (origin > box->TextLength())
            return -1;
        const int from = box->toDocPosition(origin);
        if (raw)
            return firstHitFrom(box, matcher, *raw, 0, from, origin);
        int start = 0;
        const QString near = blocksText(doc, from, std::min(end, from + kNearCharacters + length), &start);
        const qint64 hit = firstHitFrom(box, matcher, near, start, from, origin);
        if (hit >= 0 || start + near.size() >= end)
            return hit;
        return firstHitFrom(box, matcher, doc->toRawText(), 0, from, origin);
    }
    if (origin - 1 < 0)
        return -1;
    const int from = box->toDocPosition(origin - 1);
    if (raw)
        return matcher.lastIndexIn(*raw, from);
    int start = 0;
    const QString near = blocksText(doc, std::max(0, from - kNearCharacters), std::min(end, from + length), &start);
    const qint64 at = matcher.lastIndexIn(near, from - start);
    if (at >= 0)
        return start + at;
    if (start == 0)
        return -1;
    return matcher.lastIndexIn(doc->toRawText(), from);
}

} // namespace

std::optional<QString> DocumentFormOf(const QString& text)
{
    QString form;
    form.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            form += kParagraph;
            ++i;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == kParagraph) {
            return std::nullopt;
        } else {
            form += c;
        }
    }
    return form;
}

qint64 FindInDocument(RichTextBox* box, const QString& findText, qint64 origin, bool matchCase, bool down)
{
    if (findText.isEmpty())
        return -1;
    const std::optional<QString> needle = DocumentFormOf(findText);
    if (!needle)
        return FindInText(box->Text(), findText, origin, matchCase, down);
    const qint64 hit = firstDocumentHit(box, TextMatcher(*needle, matchCase), nullptr, origin, down);
    return hit < 0 ? -1 : box->fromDocPosition(int(hit));
}

std::optional<DocumentHits> ReplaceAllHitsInDocument(RichTextBox* box, const QString& raw, const QString& findText,
                                                     qint64 origin, bool matchCase, bool down)
{
    const std::optional<QString> needle = DocumentFormOf(findText);
    if (!needle)
        return std::nullopt;
    DocumentHits found;
    found.length = int(needle->size());
    if (needle->isEmpty())
        return found;
    const TextMatcher matcher(*needle, matchCase);
    qint64 hit = firstDocumentHit(box, matcher, &raw, origin, down);
    // Each later hit lies wholly after (down) or before (up) the one before it.
    while (hit >= 0) {
        found.hits.append(int(hit));
        hit = down ? matcher.indexIn(raw, hit + found.length) : matcher.lastIndexIn(raw, hit - found.length);
    }
    return found;
}
