#include "commands/Anchor.h"

#include "settings/TagCase.h"

Markup BuildAnchor(const AnchorFields& fields, bool tagCaseUpper)
{
    if (fields.name.isEmpty())
        return Markup::refuse(kAnchorNoName);
    return Markup{InTagCase(QStringLiteral("<A NAME=\""), tagCaseUpper) + fields.name + QStringLiteral("\">") +
                      fields.text + InTagCase(QStringLiteral("</A>"), tagCaseUpper),
                  QString()};
}
