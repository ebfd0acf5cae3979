#include "media/AppletTag.h"

#include "common/TagLookup.h"
#include "media/AlignChoice.h"
#include "media/MediaMarkup.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

Markup BuildAppletStartTag(const AppletFields& f, bool upper)
{
    if (f.code.isEmpty())
        return Markup::refuse(kAppletRefusal);
    const auto piece = [upper](const char* name, const QString& value) {
        return OptionalAttribute(AttributeName(name, upper), value);
    };
    const QString align = AlignAttributeFor(f.align);
    const QString tag = (upper ? QStringLiteral("<APPLET CODE=") : QStringLiteral("<applet code=")) + Quoted(f.code) +
                        piece("CODEBASE", f.codebase) + piece("ALT", f.alt) + (upper ? align : align.toLower()) +
                        piece("WIDTH", f.width) + piece("HEIGHT", f.height) + piece("VSPACE", f.vspace) +
                        piece("HSPACE", f.hspace) + QLatin1Char('>') + kCrLf;
    return Markup{tag, {}};
}

Markup BuildAppletElement(const AppletFields& f, bool upper)
{
    Markup markup = BuildAppletStartTag(f, upper);
    if (markup.refused())
        return markup;
    for (const QString& line : f.params)
        markup.html += line + kCrLf;
    markup.html += upper ? QStringLiteral("</APPLET>") : QStringLiteral("</applet>");
    return markup;
}

Markup BuildParameterLine(const ParameterFields& f, bool upper)
{
    if (f.name.isEmpty() || f.value.isEmpty())
        return Markup::refuse(kParameterRefusal);
    return Markup{(upper ? QStringLiteral("<PARAM NAME=") : QStringLiteral("<param name=")) + Quoted(f.name) +
                      AttributeName("VALUE", upper) + QLatin1Char('=') + Quoted(f.value) + QLatin1Char('>'),
                  {}};
}

AppletFields AppletFieldsFromTag(const QString& tag)
{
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
