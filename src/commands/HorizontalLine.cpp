#include "commands/HorizontalLine.h"

#include "common/AttributeWriter.h"
#include "common/TagLookup.h"
#include "settings/TagCase.h"

QString BuildHorizontalLine(const HorizontalLineFields& fields, bool tagCaseUpper)
{
    const QString parts = OptionalAttribute("SIZE", fields.size) + OptionalAttribute("WIDTH", fields.width) +
                          OptionalAttribute("ALIGN", fields.align.trimmed()) +
                          (fields.noShade ? QStringLiteral(" NOSHADE") : QString());
    return InTagCase(QStringLiteral("<HR") + parts + QLatin1Char('>'), tagCaseUpper);
}

HorizontalLineFields HorizontalLineFieldsFromTag(const QString& tag)
{
    HorizontalLineFields f;
    f.width = ParseTag(tag, u"WIDTH");
    f.size = ParseTag(tag, u"SIZE");
    f.noShade = HasTagAttribute(tag, u"NOSHADE");
    f.align = ParseTag(tag, u"ALIGN");
    return f;
}
