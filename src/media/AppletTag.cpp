/*
 * Builds applet markup from the applet dialog's fields and reads those fields back from tag text.
 * BuildAppletStartTag refuses an empty CODE, and otherwise writes the attributes in one fixed
 * order in the chosen tag case. BuildAppletElement reuses that start tag, and when it is refused
 * returns the refusal unchanged. BuildParameterLine makes one PARAM line, which the applet dialog
 * keeps in its params list.
 */
#include "media/AppletTag.h"

#include "common/AttributeWriter.h"
#include "common/TagLookup.h"
#include "media/AlignChoice.h"
#include "settings/TagCase.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

Markup BuildAppletStartTag(const AppletFields& f, bool upper)
{
    if (f.code.isEmpty())
        return Markup::refuse(kAppletRefusal);
    const AttributeForm cased{.upper = upper};
    // ALIGN goes through AlignAttributeInCase rather than OptionalAttribute, because its value's
    // case also follows the tag case.
    const QString tag = InTagCase(QStringLiteral("<APPLET CODE="), upper) + Quoted(f.code) +
                        OptionalAttribute("CODEBASE", f.codebase, cased) + OptionalAttribute("ALT", f.alt, cased) +
                        AlignAttributeInCase(f.align, upper) + OptionalAttribute("WIDTH", f.width, cased) +
                        OptionalAttribute("HEIGHT", f.height, cased) + OptionalAttribute("VSPACE", f.vspace, cased) +
                        OptionalAttribute("HSPACE", f.hspace, cased) + QLatin1Char('>') + kCrLf;
    return Markup{tag, {}};
}

Markup BuildAppletElement(const AppletFields& f, bool upper)
{
    Markup markup = BuildAppletStartTag(f, upper);
    // Returning here keeps a refused applet from gaining parameter lines or a closing tag.
    if (markup.refused())
        return markup;
    // Each entry is already a finished PARAM line, so it is only given its CR LF here.
    for (const QString& line : f.params)
        markup.html += line + kCrLf;
    markup.html += InTagCase(QStringLiteral("</APPLET>"), upper);
    return markup;
}

Markup BuildParameterLine(const ParameterFields& f, bool upper)
{
    // Both boxes are required: an empty name or an empty value refuses the whole line.
    if (f.name.isEmpty() || f.value.isEmpty())
        return Markup::refuse(kParameterRefusal);
    return Markup{InTagCase(QStringLiteral("<PARAM NAME="), upper) + Quoted(f.name) +
                      Attribute("VALUE", f.value, {.upper = upper}) + QLatin1Char('>'),
                  {}};
}

AppletFields AppletFieldsFromTag(const QString& tag)
{
    // The params list is left empty, so reading a tag never brings back its parameter lines.
    AppletFields f;
    f.alt = ParseTag(tag, u"ALT");
    f.width = ParseTag(tag, u"WIDTH");
    f.height = ParseTag(tag, u"HEIGHT");
    f.code = ParseTag(tag, u"CODE");
    f.codebase = ParseTag(tag, u"CODEBASE");
    f.align = ParseTag(tag, u"ALIGN");
    f.vspace = ParseTag(tag, u"VSPACE");
    f.hspace = ParseTag(tag, u"HSPACE");
    return f;
}

ParameterFields ParameterFieldsFromTag(const QString& tag)
{
    return ParameterFields{ParseTag(tag, u"NAME"), ParseTag(tag, u"VALUE")};
}
