#include "media/ImageTag.h"

#include "common/AttributeWriter.h"
#include "common/TagLookup.h"
#include "media/AlignChoice.h"
#include "settings/TagCase.h"

Markup BuildImageTag(const ImageFields& f, bool upper)
{
    if (f.image.isEmpty())
        return Markup::refuse(kImageRefusal);
    const AttributeForm cased{.upper = upper};

    QString tag;
    if (!f.link.isEmpty())
        tag += InTagCase(QStringLiteral("<A HREF="), upper) + Quoted(f.link) + QLatin1Char('>');
    tag += InTagCase(QStringLiteral("<IMG SRC="), upper) + Quoted(f.image);
    tag += OptionalAttribute("LOWSRC", f.lowsrc, cased);
    if (!f.video.isEmpty()) {
        const QString loop = f.loop.trimmed().isEmpty() ? QStringLiteral("1") : f.loop.trimmed();
        const QString start = f.start.trimmed().isEmpty() ? QStringLiteral("FALSE") : f.start.trimmed();
        const QString video = Attribute("LOOP", loop) + Attribute("AUTOSTART", start) +
                              Attribute("CONTROLLER", f.controls ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        tag += Attribute("DYNSRC", f.video.trimmed(), cased) + InTagCase(video, upper);
    }
    tag += Attribute("ALT", f.alt, cased);
    tag += AlignAttributeInCase(f.align, upper);
    tag += OptionalAttribute("WIDTH", f.width, cased);
    tag += OptionalAttribute("HEIGHT", f.height, cased);
    tag += OptionalAttribute("BORDER", f.border, cased);
    tag += OptionalAttribute("VSPACE", f.vspace, cased);
    tag += OptionalAttribute("HSPACE", f.hspace, cased);
    if (f.ismap)
        tag += InTagCase(QStringLiteral(" ISMAP"), upper);
    if (f.usemap)
        tag += Attribute("USEMAP", f.mapName, {.upper = upper, .hash = true});
    tag += QLatin1Char('>');
    if (!f.link.isEmpty())
        tag += InTagCase(QStringLiteral("</A>"), upper);
    return Markup{tag, {}};
}

ImageFields ImageFieldsFromTag(const QString& tag)
{
    ImageFields f;
    f.alt = ParseTag(tag, u"ALT");
    f.video = ParseTag(tag, u"DYNSRC");
    f.loop = ParseTag(tag, u"LOOP");
    // The dialog writes the start as AUTOSTART.
    f.start = ParseTag(tag, u"START");
    if (f.start.isEmpty())
        f.start = ParseTag(tag, u"AUTOSTART");
    // The dialog writes its VCR controls as CONTROLLER="TRUE".
    f.controls = !ParseTag(tag, u"CONTROLS").isEmpty() ||
                 ParseTag(tag, u"CONTROLLER").compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    const QString usemap = ParseTag(tag, u"USEMAP");
    if (!usemap.isEmpty()) {
        f.usemap = true;
        // The dialog puts the "#" back; a name written without one keeps its first letter.
        f.mapName = usemap.startsWith(QLatin1Char('#')) ? usemap.mid(1) : usemap;
    }
    f.ismap = HasTagAttribute(tag, u"ISMAP");
    f.width = ParseTag(tag, u"WIDTH");
    f.height = ParseTag(tag, u"HEIGHT");
    f.image = ParseTag(tag, u"SRC");
    f.border = ParseTag(tag, u"BORDER");
    f.lowsrc = ParseTag(tag, u"LOWSRC");
    f.align = ParseTag(tag, u"ALIGN");
    f.vspace = ParseTag(tag, u"VSPACE");
    f.hspace = ParseTag(tag, u"HSPACE");
    return f;
}
