/*
 * Turns AnchorFields into an A element with a NAME attribute, refusing an empty name with
 * kAnchorNoName. Tag names follow the case setting, and the text is inserted unescaped.
 */
#include "commands/Anchor.h"

#include "common/AttributeWriter.h"
#include "settings/TagCase.h"

Markup BuildAnchor(const AnchorFields& fields, bool tagCaseUpper)
{
    if (fields.name.isEmpty())
        return Markup::refuse(kAnchorNoName);
    return Markup{InTagCase(QStringLiteral("<A"), tagCaseUpper) +
                      Attribute("NAME", fields.name, {.upper = tagCaseUpper}) + QLatin1Char('>') + fields.text +
                      InTagCase(QStringLiteral("</A>"), tagCaseUpper),
                  QString()};
}
