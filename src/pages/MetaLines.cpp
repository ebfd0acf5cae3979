#include "pages/MetaLines.h"

#include "common/AttributeWriter.h"
#include "settings/TagCase.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Only the element and attribute names follow the tag case; " Content=" keeps its capital C.
QString namedLine(const char* name, const QString& content, bool upper)
{
    return InTagCase(QStringLiteral("<META Name="), upper) + Quoted(QLatin1String(name)) + QStringLiteral(" Content=")
        + Quoted(content) + QLatin1Char('>') + kCrLf;
}

} // namespace

MetaLines BuildMetaLines(const MetaTagsFields& fields, bool upper)
{
    MetaLines lines;
    if (!fields.description.isEmpty())
        lines.description = namedLine("description", fields.description, upper);
    if (!fields.keywords.isEmpty())
        lines.keywords = namedLine("keywords", fields.keywords, upper);
    if (!fields.splashScreen)
        return lines;
    const QString seconds = fields.seconds.trimmed();
    if (seconds.isEmpty() || fields.url.isEmpty()) {
        lines.refusal = kSplashRefusal;
        return lines;
    }
    // The value "Refresh" and " Content=" keep their case.
    lines.refresh = InTagCase(QStringLiteral("<META HTTP-EQUIV="), upper) + QStringLiteral("\"Refresh\" Content=")
        + Quoted(seconds + QStringLiteral(";URL=") + fields.url) + QLatin1Char('>') + kCrLf;
    return lines;
}
