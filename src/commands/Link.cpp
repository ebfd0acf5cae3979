/*
 * Builds the A element from LinkFields, refusing with a message when the text, address or anchor
 * name is missing, escapes status texts for the inline mouse handlers, and reads a link tag back
 * into fields.
 */
#include "commands/Link.h"

#include "common/AttributeWriter.h"
#include "common/TagLookup.h"
#include "settings/TagCase.h"

namespace {

// The handler's name keeps its mixed case in both tag cases.
QString statusHandler(const char* name, const QString& status)
{
    // The handler sets the browser status and returns true; the status it's gives
    // window.status='it\'s'; return true.
    return Attribute(name,
                     QStringLiteral("window.status='") + StatusScriptText(status) + QStringLiteral("'; return true"));
}

} // namespace

QString StatusScriptText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Each backslash is doubled and each single quote escaped; everything else, double quotes
    // included, is left to the attribute writer.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\'': out += QStringLiteral("\\'"); break;
        default: out += c; break;
        }
    }
    return out;
}

Markup BuildLink(const LinkFields& fields, bool tagCaseUpper)
{
    if (fields.text.isEmpty())
        return Markup::refuse(kLinkNoText);
    QString address = fields.address;
    // The checks run in order: text first, then the address of a plain link, then the anchor name.
    if (!fields.toAnchor && (address.isEmpty() || address == kBareHttp))
        return Markup::refuse(kLinkNoAddress);
    // With the anchor box ticked, an empty address together with an empty anchor name is refused;
    // a real address with the name top becomes address#top.
    if (fields.toAnchor && address == kBareHttp)
        address.clear(); // a link to the anchor alone, even without a name
    else if (fields.toAnchor && fields.anchor.isEmpty())
        return Markup::refuse(kLinkNoAnchor);

    const AttributeForm cased{.upper = tagCaseUpper};
    if (fields.toAnchor)
        address += QLatin1Char('#') + fields.anchor;
    QString html = InTagCase(QStringLiteral("<A"), tagCaseUpper) + Attribute("HREF", address, cased);
    html += OptionalAttribute("TARGET", fields.target, cased);
    if (!fields.statusOver.isEmpty())
        html += statusHandler("OnMouseOver", fields.statusOver);
    if (!fields.statusOut.isEmpty())
        html += statusHandler("OnMouseOut", fields.statusOut);
    else if (!fields.statusOver.isEmpty())
        html += statusHandler("OnMouseOut", QStringLiteral(" "));
    html += OptionalAttribute("TITLE", fields.toolTip, cased);
    html += QLatin1Char('>') + fields.text + InTagCase(QStringLiteral("</A>"), tagCaseUpper);
    return Markup{html, QString()};
}

QString FavoriteAddressOf(const LinkFields& fields)
{
    if (fields.address.isEmpty() || fields.address == kBareHttp)
        return {};
    return fields.address;
}

// Status texts and the anchor are not read back: toAnchor stays false and any # part stays inside
// the address.
LinkFields LinkFieldsFromTag(const QString& tag, const QString& linkText)
{
    LinkFields f;
    f.text = linkText;
    f.address = ParseTag(tag, u"HREF");
    f.target = ParseTag(tag, u"TARGET");
    f.toolTip = ParseTag(tag, u"TITLE");
    return f;
}
