#include "commands/HorizontalLine.h"

#include "common/TagLookup.h"

namespace {
QString attribute(const char* name, const QString& value)
{
    if (value.isEmpty())
        return QString();
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value + QLatin1Char('"');
}
} // namespace

QString BuildHorizontalLine(const HorizontalLineFields& fields, bool tagCaseUpper)
{
    const QString parts = attribute("SIZE", fields.size) + attribute("WIDTH", fields.width) +
                          attribute("ALIGN", fields.align.trimmed()) +
                          (fields.noShade ? QStringLiteral(" NOSHADE") : QString());
    if (tagCaseUpper)
        return QStringLiteral("<HR") + parts + QLatin1Char('>');
    return QStringLiteral("<hr") + parts.toLower() + QLatin1Char('>');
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
