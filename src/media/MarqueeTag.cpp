#include "media/MarqueeTag.h"

#include "media/MediaMarkup.h"

QString MarqueeAlignPiece(const QString& entry)
{
    if (entry.isEmpty() || entry == QLatin1String("None"))
        return QString();
    if (entry == QLatin1String("Bottom(Default)"))
        return QStringLiteral(" ALIGN=Bottom");
    return QStringLiteral(" ALIGN=") + entry;
}

QString MarqueeBehaviorPiece(const QString& entry)
{
    if (entry.isEmpty())
        return QString();
    if (entry == QLatin1String("Scroll(Default)"))
        return QStringLiteral(" BEHAVIOR=Scroll");
    return QStringLiteral(" BEHAVIOR=") + entry;
}

QString MarqueeLoopPiece(const QString& text)
{
    // A bare LOOP= with no count, or LOOP=None, is no loop count a browser can read: leave it out.
    if (text.isEmpty() || text == QLatin1String("None"))
        return QString();
    return QStringLiteral(" LOOP=") + text;
}

Markup BuildMarquee(const MarqueeFields& f, bool upper)
{
    if (f.text.isEmpty())
        return Markup::refuse(kMarqueeRefusal);
    const auto piece = [](const char* name, const QString& value) {
        return OptionalAttribute(AttributeName(name, true), value);
    };
    const QString attributes =
        QStringLiteral(" DIRECTION=") + Quoted(f.toLeft ? QStringLiteral("LEFT") : QStringLiteral("RIGHT")) +
        MarqueeAlignPiece(f.align) + MarqueeBehaviorPiece(f.behavior) + MarqueeLoopPiece(f.loop) +
        piece("WIDTH", f.width) + piece("HEIGHT", f.height) + piece("VSPACE", f.vspace) + piece("HSPACE", f.hspace) +
        piece("SCROLLAMOUNT", f.scrollAmount) + piece("SCROLLDELAY", f.scrollDelay) +
        (f.bgcolor.isEmpty() ? QString() : QStringLiteral(" BGCOLOR=") + Quoted(QLatin1Char('#') + f.bgcolor));
    if (upper)
        return Markup{QStringLiteral("<MARQUEE") + attributes + QLatin1Char('>') + f.text + QStringLiteral("</MARQUEE>"), {}};
    return Markup{QStringLiteral("<marquee") + attributes.toLower() + QLatin1Char('>') + f.text +
                      QStringLiteral("</marquee>"),
                  {}};
}
