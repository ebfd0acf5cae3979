/*
 * Turns the floating-frame fields into one IFRAME element, or into a refusal message when the
 * address or either size is empty. Every attribute after SRC is gathered into one run, so the
 * tag-case setting can be applied to all of them at once. The address and the alternative text are
 * put in untouched, and the text sits on its own line between the start and end tags.
 */
#include "wizards/FloatingFrame.h"

#include "common/AttributeWriter.h"
#include "settings/TagCase.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

Markup BuildFloatingFrame(const FloatingFrameFields& fields, bool tagCaseUpper)
{
    // The address is checked before the sizes, so when both are missing only kFloatNoSource comes
    // back. Whitespace counts as filled in, because only isEmpty is tested.
    if (fields.source.isEmpty())
        return Markup::refuse(kFloatNoSource);
    if (fields.width.isEmpty() || fields.height.isEmpty())
        return Markup::refuse(kFloatNoSize);

    QString run = OptionalAttribute("HEIGHT", fields.height) + OptionalAttribute("WIDTH", fields.width)
                  + OptionalAttribute("VSPACE", fields.vspace) + OptionalAttribute("HSPACE", fields.hspace)
                  + Attribute("FRAMEBORDER", fields.border ? QStringLiteral("1") : QStringLiteral("0"))
                  + Attribute("SCROLLING", fields.scrollbars ? QStringLiteral("YES") : QStringLiteral("NO"));
    if (fields.align != QLatin1String("None"))
        run += Attribute("ALIGN", fields.align);

    // The address and the alternative text keep their case.
    return Markup{InTagCase(QStringLiteral("<IFRAME SRC="), tagCaseUpper) + Quoted(fields.source)
                      + InTagCase(run, tagCaseUpper) + QLatin1Char('>') + kCrLf + fields.alternative + kCrLf
                      + InTagCase(QStringLiteral("</IFRAME>"), tagCaseUpper),
                  QString()};
}
