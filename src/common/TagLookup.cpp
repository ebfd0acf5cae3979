/*
 * Reads tag text, the part after "<", as a list of attributes whose first entry is the tag's own
 * name: readAttribute parses one name and its optional value through TagTokens, TagAttributes
 * repeats it until ">" or the text's end, and the lookup, removal and rebuild functions work on
 * that list. FindTagAtCaret and WidenLinkThroughEndTag first locate the tag text in a document.
 */
#include "common/TagLookup.h"

#include "documents/TagTokens.h"

#include <algorithm>

namespace {

bool isBlank(QChar c) { return TagTokens::IsBlank(c.unicode()); }

// "SRC=", " LINK=" and "SRC" all name the attribute SRC.
QStringView bareName(QStringView name)
{
    // Trims, drops one trailing "=", then trims again: " LINK=" gives LINK.
    name = name.trimmed();
    if (name.endsWith(QLatin1Char('=')))
        name.chop(1);
    return name.trimmed();
}

qsizetype skipBlanks(const QString& text, qsizetype at) { return TagTokens::SkipBlanks(text, at); }

// Reads the attribute that begins at `at` (not a blank, not ">"). Its first character belongs to its
// name whatever it is, as browsers read it: a quote or an "=" there starts no value. A lone "/"
// before ">" is a name of its own, so the XHTML end of an empty element can be found.
TagAttribute readAttribute(const QString& text, qsizetype at)
{
    const qsizetype n = text.size();
    TagAttribute attribute;
    attribute.start = at;
    // Starting after the first character keeps it in the name; the scan stops at a blank, "=", ">"
    // or a "/" directly before ">", so "alt/>" gives the name alt and leaves "/" to be read as a
    // name of its own.
    qsizetype i = at + 1;
    while (i < n && !isBlank(text[i]) && text[i] != QLatin1Char('=') && text[i] != QLatin1Char('>') &&
           !(text[i] == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('>')))
        ++i;
    attribute.name = text.mid(at, i - at);
    attribute.end = i;
    // Blanks may stand before the "=", as in SRC = x.
    const qsizetype equals = skipBlanks(text, i);
    if (equals >= n || text[equals] != QLatin1Char('='))
        return attribute;

    attribute.hasValue = true;
    const TagTokens::ValueSpan value = TagTokens::ReadValue(text, equals + 1);
    if (value.quoted && !value.closed) {
        // No closing quote: the rest of the text, less the tag's final ">".
        qsizetype last = n;
        if (last > value.start && text[last - 1] == QLatin1Char('>'))
            --last;
        attribute.value = text.mid(value.start, last - value.start);
        // Ending at the text's end stops TagAttributes from reading any further attribute.
        attribute.end = n;
        return attribute;
    }
    attribute.value = text.mid(value.start, value.end - value.start);
    // A quoted value's end is past its closing quote; endedAtBlank is set only for an unquoted
    // value followed by a blank, which TakeTagAttribute then removes with it.
    attribute.end = value.quoted ? value.end + 1 : value.end;
    attribute.endedAtBlank = !value.quoted && value.end < n && isBlank(text[value.end]);
    return attribute;
}

} // namespace

std::optional<FoundTag> FindTagAtCaret(const QString& text, qsizetype caret)
{
    // The caret is clamped to the text and the "<" is searched from the character before it, so a
    // caret just after "<" still finds that tag. For "<b>" at 0 the result is start 0, length 3,
    // text "b>".
    caret = std::min(caret, text.size());
    if (caret <= 0)
        return std::nullopt;
    const qsizetype lt = text.lastIndexOf(QLatin1Char('<'), caret - 1);
    if (lt < 0)
        return std::nullopt;
    const qsizetype gt = TagEnd(text, lt);
    if (gt < 0)
        return std::nullopt;
    return FoundTag{lt, gt - lt + 1, text.mid(lt + 1, gt - lt)};
}

qsizetype TagEnd(const QString& text, qsizetype lt) { return TagTokens::TagEnd(text, lt); }

std::optional<WidenedLink> WidenLinkThroughEndTag(const QString& text, const FoundTag& startTag)
{
    const qsizetype gt = startTag.start + startTag.length - 1;
    // The end tag must be written exactly "</A>", in any letter case. For <A HREF=x>hi</A> at 0
    // the start tag's ">" is at 9 and "</A>" at 12, so the link spans 16 characters and its text
    // is "hi".
    const qsizetype endTag = text.indexOf(QLatin1String("</A>"), gt, Qt::CaseInsensitive);
    if (endTag < 0)
        return std::nullopt;
    const qsizetype length = endTag + 4 - startTag.start;
    WidenedLink widened;
    widened.link = FoundTag{startTag.start, length, text.mid(startTag.start + 1, length - 1)};
    widened.linkText = text.mid(gt + 1, endTag - gt - 1);
    return widened;
}

QList<TagAttribute> TagAttributes(const QString& tagText)
{
    QList<TagAttribute> attributes;
    qsizetype at = 0;
    while (true) {
        at = skipBlanks(tagText, at);
        if (at >= tagText.size() || tagText[at] == QLatin1Char('>'))
            return attributes;
        TagAttribute attribute = readAttribute(tagText, at);
        at = attribute.end;
        if (!attribute.name.isEmpty())
            attributes.append(std::move(attribute));
    }
}

std::optional<TagAttribute> FindTagAttribute(const QString& tagText, QStringView name)
{
    const QStringView wanted = bareName(name);
    if (wanted.isEmpty())
        return std::nullopt;
    // With a name written more than once, the first occurrence wins.
    for (TagAttribute& attribute : TagAttributes(tagText))
        if (attribute.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return std::move(attribute);
    return std::nullopt;
}

QString AttributesOtherThan(const QString& tagText, const QStringList& names)
{
    QStringList kept;
    const QList<TagAttribute> attributes = TagAttributes(tagText);
    // Index 1 skips the tag's own name; a lone "/" is dropped, and each kept attribute is copied
    // as written and joined by one space: IMG SRC=a ALT='x' / less SRC gives ALT='x'.
    for (qsizetype i = 1; i < attributes.size(); ++i) {
        const TagAttribute& attribute = attributes[i];
        const bool named = std::any_of(names.begin(), names.end(), [&](const QString& name) {
            return attribute.name.compare(bareName(name), Qt::CaseInsensitive) == 0;
        });
        if (!named && attribute.name != QLatin1String("/"))
            kept.append(tagText.mid(attribute.start, attribute.end - attribute.start));
    }
    return kept.join(QLatin1Char(' '));
}

QString EmptyElementEnd(const QString& tagText)
{
    const QList<TagAttribute> attributes = TagAttributes(tagText);
    // The "/" must be the last attribute, after at least the tag name, and touch the ">"; the
    // blanks before it are kept, so "BR />" gives " /".
    if (attributes.size() < 2)
        return {};
    const TagAttribute& slash = attributes.last();
    if (slash.name != QLatin1String("/") || slash.end >= tagText.size() || tagText[slash.end] != QLatin1Char('>'))
        return {};
    const qsizetype from = attributes[attributes.size() - 2].end;
    return tagText.mid(from, slash.end - from);
}

QString ParseTag(const QString& tagText, QStringView name)
{
    const auto attribute = FindTagAttribute(tagText, name);
    return attribute ? attribute->value : QString();
}

std::optional<WrittenAttribute> ReadWrittenAttribute(const QString& tagText, QStringView name)
{
    const QList<WrittenAttribute> written = ReadWrittenAttributes(tagText, {name.toString()});
    return written.isEmpty() ? std::nullopt : std::optional(written.first());
}

QList<WrittenAttribute> ReadWrittenAttributes(const QString& tagText, const QStringList& names)
{
    QList<WrittenAttribute> written;
    for (const TagAttribute& attribute : TagAttributes(tagText)) {
        // Only the first occurrence of each requested name is kept, in tag order; a name written
        // without "=" gets no value, which differs from an empty one.
        const auto called = [&](const auto& name) { return attribute.name.compare(name, Qt::CaseInsensitive) == 0; };
        const bool named = std::any_of(names.begin(), names.end(),
                                       [&](const QString& name) { return called(bareName(name)); });
        const bool seen = std::any_of(written.begin(), written.end(),
                                      [&](const WrittenAttribute& earlier) { return called(earlier.name); });
        if (named && !seen)
            written.append({attribute.name, attribute.hasValue ? std::optional(attribute.value) : std::nullopt});
    }
    return written;
}

bool HasTagAttribute(const QString& tagText, QStringView name) { return FindTagAttribute(tagText, name).has_value(); }

QString TakeTagAttribute(QString& tagText, QStringView name)
{
    const auto attribute = FindTagAttribute(tagText, name);
    if (!attribute)
        return {};
    // One blank after an unquoted value goes with it: removing SRC from "IMG SRC=a ALT=b" leaves
    // "IMG ALT=b".
    const qsizetype end = attribute->endedAtBlank ? attribute->end + 1 : attribute->end;
    tagText.remove(attribute->start, end - attribute->start);
    return attribute->value;
}

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Only spaces are trimmed; tabs and line breaks stay.
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}
