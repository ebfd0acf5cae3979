#include "common/TagLookup.h"

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool isQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

// "SRC=", " LINK=" and "SRC" all name the attribute SRC.
QStringView bareName(QStringView name)
{
    name = name.trimmed();
    if (name.endsWith(QLatin1Char('=')))
        name.chop(1);
    return name.trimmed();
}

qsizetype skipBlanks(const QString& text, qsizetype at)
{
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

// Reads the attribute that begins at `at` (not a blank, not ">").
TagAttribute readAttribute(const QString& text, qsizetype at)
{
    const qsizetype n = text.size();
    TagAttribute attribute;
    attribute.start = at;
    qsizetype i = at;
    if (isQuote(text[i])) {
        // Stray quoted text where a name belongs: skipped whole, as no attribute.
        const qsizetype close = text.indexOf(text[i], i + 1);
        attribute.end = close < 0 ? n : close + 1;
        return attribute;
    }
    while (i < n && !isBlank(text[i]) && text[i] != QLatin1Char('=') && text[i] != QLatin1Char('>') &&
           !(text[i] == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('>')))
        ++i;
    if (i == at) // a lone "/" before ">"
        ++i;
    attribute.name = text.mid(at, i - at);
    attribute.end = i;
    const qsizetype equals = skipBlanks(text, i);
    if (equals >= n || text[equals] != QLatin1Char('='))
        return attribute;

    attribute.hasValue = true;
    const qsizetype valueStart = skipBlanks(text, equals + 1);
    if (valueStart < n && isQuote(text[valueStart])) {
        const qsizetype close = text.indexOf(text[valueStart], valueStart + 1);
        if (close >= 0) {
            attribute.value = text.mid(valueStart + 1, close - valueStart - 1);
            attribute.end = close + 1;
        } else {
            // No closing quote: the rest of the text, less the tag's final ">".
            qsizetype last = n;
            if (last > valueStart + 1 && text[last - 1] == QLatin1Char('>'))
                --last;
            attribute.value = text.mid(valueStart + 1, last - valueStart - 1);
            attribute.end = n;
        }
        return attribute;
    }
    qsizetype valueEnd = valueStart;
    while (valueEnd < n && !isBlank(text[valueEnd]) && text[valueEnd] != QLatin1Char('>'))
        ++valueEnd;
    attribute.value = text.mid(valueStart, valueEnd - valueStart);
    attribute.end = valueEnd;
    attribute.endedAtBlank = valueEnd < n && isBlank(text[valueEnd]);
    return attribute;
}

} // namespace

std::optional<FoundTag> FindTagAtCaret(const QString& text, qsizetype caret)
{
    caret = std::min(caret, text.size());
    if (caret <= 0)
        return std::nullopt;
    const qsizetype lt = text.lastIndexOf(QLatin1Char('<'), caret - 1);
    if (lt < 0)
        return std::nullopt;
    const qsizetype gt = text.indexOf(QLatin1Char('>'), lt);
    if (gt < 0)
        return std::nullopt;
    return FoundTag{lt, gt - lt + 1, text.mid(lt + 1, gt - lt)};
}

std::optional<WidenedLink> WidenLinkThroughEndTag(const QString& text, const FoundTag& startTag)
{
    const qsizetype gt = startTag.start + startTag.length - 1;
    const qsizetype endTag = text.indexOf(QLatin1String("</A>"), gt, Qt::CaseInsensitive);
    if (endTag < 0)
        return std::nullopt;
    const qsizetype length = endTag + 4 - startTag.start;
    WidenedLink widened;
    widened.link = FoundTag{startTag.start, length, text.mid(startTag.start + 1, length - 1)};
    widened.linkText = text.mid(gt + 1, endTag - gt - 1);
    return widened;
}

std::optional<TagAttribute> FindTagAttribute(const QString& tagText, QStringView name)
{
    const QStringView wanted = bareName(name);
    if (wanted.isEmpty())
        return std::nullopt;
    qsizetype at = 0;
    while (true) {
        at = skipBlanks(tagText, at);
        if (at >= tagText.size() || tagText[at] == QLatin1Char('>'))
            return std::nullopt;
        TagAttribute attribute = readAttribute(tagText, at);
        if (attribute.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return attribute;
        at = attribute.end;
    }
}

QString ParseTag(const QString& tagText, QStringView name)
{
    const auto attribute = FindTagAttribute(tagText, name);
    return attribute ? attribute->value : QString();
}

bool HasTagAttribute(const QString& tagText, QStringView name) { return FindTagAttribute(tagText, name).has_value(); }

QString TakeTagAttribute(QString& tagText, QStringView name)
{
    const auto attribute = FindTagAttribute(tagText, name);
    if (!attribute)
        return {};
    const qsizetype end = attribute->endedAtBlank ? attribute->end + 1 : attribute->end;
    tagText.remove(attribute->start, end - attribute->start);
    return attribute->value;
}
