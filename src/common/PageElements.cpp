/*
 * Finds a page's own elements by walking PageReading::ReadTags through scanPageTags, which passes
 * on only page-element tags of the wanted name and stops as soon as the caller's callback returns
 * true.
 */
#include "common/PageElements.h"

#include "documents/PageReader.h"

#include <QByteArray>

namespace {

// Runs over the tags of the page's own elements called name, in order, calling found(tag) for
// each until it returns true. Read as a browser that runs scripts reads the page.
template <typename Found>
void scanPageTags(const QString& text, QStringView name, Found&& found)
{
    // Lowered once, so each tag's name is compared against the lowercase form.
    const QByteArray lowerName = name.toLatin1().toLower();
    const QStringView page(text);
    PageReading::ReadTags(page, true, [](const TagTokens::AttributeSpan&) {}, [&](const PageReading::Tag& tag) {
        return tag.pageElement && PageReading::NameIs(page, tag.nameStart, tag.nameEnd, QLatin1StringView(lowerName))
            && found(tag);
    });
}

PageTag pageTag(const PageReading::Tag& tag) { return PageTag{tag.start, tag.end}; }

std::optional<PageTag> findTag(const QString& text, QStringView name, bool endTag)
{
    std::optional<PageTag> found;
    scanPageTags(text, name, [&](const PageReading::Tag& tag) {
        if (tag.endTag == endTag)
            found = pageTag(tag);
        return found.has_value();
    });
    return found;
}

} // namespace

std::optional<PageElement> FindPageElement(const QString& text, QStringView name)
{
    std::optional<PageElement> element;
    scanPageTags(text, name, [&](const PageReading::Tag& tag) {
        // End tags before the first start tag are passed over; after it, the first end tag
        // completes the element and stops the scan, and further start tags are ignored. Without an
        // end tag the scan runs to the page's end and endTag stays empty.
        if (!element) {
            if (!tag.endTag)
                element = PageElement{pageTag(tag), std::nullopt};
            return false;
        }
        if (tag.endTag)
            element->endTag = pageTag(tag);
        return tag.endTag;
    });
    return element;
}

std::optional<PageTag> FindPageStartTag(const QString& text, QStringView name) { return findTag(text, name, false); }

std::optional<PageTag> FindPageEndTag(const QString& text, QStringView name) { return findTag(text, name, true); }
