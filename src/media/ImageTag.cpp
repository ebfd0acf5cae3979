#include "media/ImageTag.h"

#include "common/TagLookup.h"
#include "media/AlignChoice.h"
#include "media/MediaMarkup.h"

Markup BuildImageTag(const ImageFields& f, bool upper)
{
    if (f.image.isEmpty())
        return Markup::refuse(kImageRefusal);
    const auto name = [upper](const char* attribute) { return AttributeName(attribute, upper); };

    QString tag;
    if (!f.link.isEmpty())
        tag += (upper ? QStringLiteral("<A HREF=") : QStringLiteral("<a href=")) + Quoted(f.link) + QLatin1Char('>');
    tag += (upper ? QStringLiteral("<IMG SRC=") : QStringLiteral("<img src=")) + Quoted(f.image);
    tag += OptionalAttribute(name("LOWSRC"), f.lowsrc);
    if (!f.video.isEmpty()) {
        const QString loop = f.loop.trimmed().isEmpty() ? QStringLiteral("1") : f.loop.trimmed();
        const QString start = f.start.trimmed().isEmpty() ? QStringLiteral("FALSE") : f.start.trimmed();
        const QString video = QStringLiteral(" LOOP=") + Quoted(loop) + QStringLiteral(" AUTOSTART=") + Quoted(start) +
                              QStringLiteral(" CONTROLLER=") +
                              Quoted(f.controls ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        tag += name("DYNSRC") + QLatin1Char('=') + Quoted(f.video.trimmed()) + (upper ? video : video.toLower());
    }
    tag += name("ALT") + QLatin1Char('=') + Quoted(f.alt);
    const QString align = AlignAttributeFor(f.align);
    tag += upper ? align : align.toLower();
    tag += OptionalAttribute(name("WIDTH"), f.width);
    tag += OptionalAttribute(name("HEIGHT"), f.height);
    tag += OptionalAttribute(name("BORDER"), f.border);
    tag += OptionalAttribute(name("VSPACE"), f.vspace);
    tag += OptionalAttribute(name("HSPACE"), f.hspace);
    if (f.ismap)
        tag += name("ISMAP");
    if (f.usemap)
        tag += name("USEMAP") + QLatin1Char('=') + Quoted(QLatin1Char('#') + f.mapName);
    tag += QLatin1Char('>');
    if (!f.link.isEmpty())
        tag += upper ? QStringLiteral("</A>") : QStringLiteral("</a>");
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
