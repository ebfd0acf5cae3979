#include "media/MarqueeTag.h"

#include "common/AttributeWriter.h"
#include "settings/TagCase.h"

#include <algorithm>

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
    // A count (-1 too) or a keyword reads whole without quotes; anything else (a blank, a quote)
    // could end the value early or run into the next attribute.
    const QStringView rest = text.size() > 1 && text.startsWith(QLatin1Char('-')) ? QStringView(text).mid(1) : text;
    const bool word =
        std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
    return Attribute("LOOP", text, {.quoted = !word});
}

Markup BuildMarquee(const MarqueeFields& f, bool upper)
{
    if (f.text.isEmpty())
        return Markup::refuse(kMarqueeRefusal);
    const QString attributes =
        Attribute("DIRECTION", f.toLeft ? QStringLiteral("LEFT") : QStringLiteral("RIGHT")) +
        MarqueeAlignPiece(f.align) + MarqueeBehaviorPiece(f.behavior) + MarqueeLoopPiece(f.loop) +
        OptionalAttribute("WIDTH", f.width) + OptionalAttribute("HEIGHT", f.height) +
        OptionalAttribute("VSPACE", f.vspace) + OptionalAttribute("HSPACE", f.hspace) +
        OptionalAttribute("SCROLLAMOUNT", f.scrollAmount) + OptionalAttribute("SCROLLDELAY", f.scrollDelay) +
        OptionalAttribute("BGCOLOR", f.bgcolor, {.color = true});
    // The text between the tags keeps its case.
    return Markup{InTagCase(QStringLiteral("<MARQUEE") + attributes + QLatin1Char('>'), upper) + f.text +
                      InTagCase(QStringLiteral("</MARQUEE>"), upper),
                  {}};
}
