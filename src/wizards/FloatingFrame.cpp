#include "wizards/FloatingFrame.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString attribute(const char* name, const QString& value)
{
    return value.isEmpty() ? QString() : QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value
                                             + QLatin1Char('"');
}

} // namespace

Markup BuildFloatingFrame(const FloatingFrameFields& fields, bool tagCaseUpper)
{
    if (fields.source.isEmpty())
        return Markup::refuse(kFloatNoSource);
    if (fields.width.isEmpty() || fields.height.isEmpty())
        return Markup::refuse(kFloatNoSize);

    QString run = attribute("HEIGHT", fields.height) + attribute("WIDTH", fields.width)
                  + attribute("VSPACE", fields.vspace) + attribute("HSPACE", fields.hspace)
                  + QStringLiteral(" FRAMEBORDER=\"") + (fields.border ? QLatin1Char('1') : QLatin1Char('0'))
                  + QStringLiteral("\" SCROLLING=\"") + (fields.scrollbars ? QStringLiteral("YES") : QStringLiteral("NO"))
                  + QLatin1Char('"');
    if (fields.align != QLatin1String("None"))
        run += QStringLiteral(" ALIGN=\"") + fields.align + QLatin1Char('"');

    const QString source = QLatin1Char('"') + fields.source + QLatin1Char('"');
    const QString alternative = kCrLf + fields.alternative + kCrLf;
    if (tagCaseUpper)
        return Markup{QStringLiteral("<IFRAME SRC=") + source + run + QLatin1Char('>') + alternative
                          + QStringLiteral("</IFRAME>"),
                      QString()};
    return Markup{QStringLiteral("<iframe src=") + source + run.toLower() + QLatin1Char('>') + alternative
                      + QStringLiteral("</iframe>"),
                  QString()};
}
