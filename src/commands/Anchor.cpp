#include "commands/Anchor.h"

Markup BuildAnchor(const AnchorFields& fields, bool tagCaseUpper)
{
    if (fields.name.isEmpty())
        return Markup::refuse(kAnchorNoName);
    const QString start = tagCaseUpper ? QStringLiteral("<A NAME=\"") : QStringLiteral("<a name=\"");
    const QString end = tagCaseUpper ? QStringLiteral("</A>") : QStringLiteral("</a>");
    return Markup{start + fields.name + QStringLiteral("\">") + fields.text + end, QString()};
}
