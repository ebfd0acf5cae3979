#include "common/PageElements.h"

#include "common/TagTokens.h"

namespace {

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Browsers fold only ASCII letters in tag names.
bool sameName(QStringView written, QStringView name)
{
    if (written.size() != name.size())
        return false;
    for (qsizetype i = 0; i < written.size(); ++i) {
        const char16_t a = written[i].unicode();
        const char16_t b = name[i].unicode();
        if (a != b && !(a < 0x80 && b < 0x80 && (a | 0x20) == (b | 0x20) && isAsciiLetter(QChar(a))))
            return false;
    }
    return true;
}

// What ends a tag's name: a blank, "/" or ">".
bool endsName(QChar c) { return TagTokens::IsBlank(c.unicode()) || c == u'/' || c == u'>'; }

// The elements whose content is text to browsers, not markup.
bool isRawText(QStringView name)
{
    static constexpr QStringView kRawText[] = {u"SCRIPT", u"STYLE", u"TEXTAREA", u"TITLE", u"XMP"};
    for (const QStringView raw : kRawText) {
        if (sameName(name, raw))
            return true;
    }
    return false;
}

// The ">" that ends a tag whose attributes start at `at`, read as browsers read them: a value in
// quotes is passed over whole. -1 when the tag never ends or a quote never closes.
qsizetype tagClose(const QString& text, qsizetype at)
{
    const TagTokens::AttributesEnd end = TagTokens::ReadAttributes(text, at, [](const TagTokens::AttributeSpan&) {});
    return end.unclosedQuote || end.at >= text.size() ? -1 : end.at;
}

// Where the end tag of a raw text element begins ("</" and its name, then a blank, "/" or ">"),
// looked for from `at`; -1 when it never comes, so the rest of the page is its text.
qsizetype rawTextEnd(const QString& text, qsizetype at, QStringView name)
{
    const qsizetype n = text.size();
    while ((at = text.indexOf(QLatin1String("</"), at)) >= 0) {
        const qsizetype after = at + 2 + name.size();
        if (after < n && sameName(QStringView(text).sliced(at + 2, name.size()), name) && endsName(text[after]))
            return at;
        at += 2;
    }
    return -1;
}

struct ScannedTag {
    PageTag tag;
    QStringView name;
    bool endTag = false;
};

// Runs over the page's tags in order, calling found(tag) for each until it returns true.
template <typename Found>
void scanTags(const QString& text, Found&& found)
{
    const qsizetype n = text.size();
    qsizetype at = 0;
    while ((at = text.indexOf(u'<', at)) >= 0 && at + 1 < n) {
        const QChar next = text[at + 1];
        const bool endTag = next == u'/' && at + 2 < n && isAsciiLetter(text[at + 2]);
        if (isAsciiLetter(next) || endTag) {
            const qsizetype nameStart = at + (endTag ? 2 : 1);
            qsizetype nameEnd = nameStart;
            while (nameEnd < n && !endsName(text[nameEnd]))
                ++nameEnd;
            const qsizetype close = tagClose(text, nameEnd);
            if (close < 0)
                return;
            const QStringView name = QStringView(text).sliced(nameStart, nameEnd - nameStart);
            if (found(ScannedTag{PageTag{at, close + 1}, name, endTag}))
                return;
            at = close + 1;
            if (!endTag && isRawText(name) && (at = rawTextEnd(text, at, name)) < 0)
                return;
        } else if (QStringView(text).sliced(at).startsWith(QLatin1String("<!--"))) {
            // "<!-->" is a whole comment, as browsers read it.
            const qsizetype close = text.indexOf(QLatin1String("-->"), at + 2);
            if (close < 0)
                return;
            at = close + 3;
        } else if (next == u'!' || next == u'?' || next == u'/') {
            // A declaration, a processing instruction or "</" without a name runs to the next ">".
            const qsizetype close = text.indexOf(u'>', at + 1);
            if (close < 0)
                return;
            at = close + 1;
        } else {
            ++at; // any other "<" is text
        }
    }
}

} // namespace

std::optional<PageElement> FindPageElement(const QString& text, QStringView name)
{
    std::optional<PageElement> element;
    scanTags(text, [&](const ScannedTag& scanned) {
        if (!sameName(scanned.name, name))
            return false;
        if (!element) {
            if (!scanned.endTag)
                element = PageElement{scanned.tag, std::nullopt};
            return false;
        }
        if (!scanned.endTag)
            return false;
        element->endTag = scanned.tag;
        return true;
    });
    return element;
}

namespace {

std::optional<PageTag> findTag(const QString& text, QStringView name, bool endTag)
{
    std::optional<PageTag> found;
    scanTags(text, [&](const ScannedTag& scanned) {
        if (scanned.endTag == endTag && sameName(scanned.name, name))
            found = scanned.tag;
        return found.has_value();
    });
    return found;
}

} // namespace

std::optional<PageTag> FindPageStartTag(const QString& text, QStringView name) { return findTag(text, name, false); }

std::optional<PageTag> FindPageEndTag(const QString& text, QStringView name) { return findTag(text, name, true); }
