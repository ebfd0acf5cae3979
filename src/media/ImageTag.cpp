#include "media/ImageTag.h"

#include "common/AttributeWriter.h"
#include "common/TagLookup.h"
#include "media/AlignChoice.h"
#include "settings/TagCase.h"

namespace {

// What a USEMAP attribute shows in the map boxes: ticked with its name when it has a value; the
// dialog puts the "#" back, so a name written without one keeps its first letter.
struct MapBoxes {
    bool ticked = false;
    QString name;
};
MapBoxes mapBoxesFor(const std::optional<WrittenAttribute>& usemap)
{
    const QString value = usemap ? usemap->value.value_or(QString()) : QString();
    if (value.isEmpty())
        return {};
    return {true, value.startsWith(QLatin1Char('#')) ? value.mid(1) : value};
}

// Whether a CONTROLS or CONTROLLER attribute ticks the VCR controls box: CONTROLS with any value,
// CONTROLLER with TRUE, the dialog's own form.
bool ticksControls(const WrittenAttribute& attribute)
{
    const QString value = attribute.value.value_or(QString());
    if (attribute.name.compare(QLatin1String("CONTROLS"), Qt::CaseInsensitive) == 0)
        return !value.isEmpty();
    return value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

} // namespace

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
        const QString video = Attribute("LOOP", loop) + Attribute("AUTOSTART", start);
        const QString controller =
            InTagCase(Attribute("CONTROLLER", f.controls ? QStringLiteral("TRUE") : QStringLiteral("FALSE")), upper);
        const bool controlsAsRead = f.controlsAsWritten && ticksControls(*f.controlsAsWritten) == f.controls;
        tag += Attribute("DYNSRC", f.video.trimmed(), cased) + InTagCase(video, upper) +
               CheckBoxAttribute(f.controlsAsWritten, controlsAsRead, controller, upper);
    }
    tag += Attribute("ALT", f.alt, cased);
    tag += AlignAttributeInCase(f.align, upper);
    tag += OptionalAttribute("WIDTH", f.width, cased);
    tag += OptionalAttribute("HEIGHT", f.height, cased);
    tag += OptionalAttribute("BORDER", f.border, cased);
    tag += OptionalAttribute("VSPACE", f.vspace, cased);
    tag += OptionalAttribute("HSPACE", f.hspace, cased);
    if (f.ismap)
        tag += CheckBoxAttribute(f.ismapAsWritten, true, InTagCase(QStringLiteral(" ISMAP"), upper), upper);
    const MapBoxes mapAsRead = mapBoxesFor(f.usemapAsWritten);
    const bool usemapAsRead = mapAsRead.ticked == f.usemap && (!f.usemap || mapAsRead.name == f.mapName);
    tag += CheckBoxAttribute(f.usemapAsWritten, usemapAsRead,
                             f.usemap ? Attribute("USEMAP", f.mapName, {.upper = upper, .hash = true}) : QString(),
                             upper);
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
    const auto controls = ReadWrittenAttribute(tag, u"CONTROLS");
    const auto controller = ReadWrittenAttribute(tag, u"CONTROLLER");
    f.controls = (controls && ticksControls(*controls)) || (controller && ticksControls(*controller));
    f.controlsAsWritten = controls ? controls : controller;
    f.usemapAsWritten = ReadWrittenAttribute(tag, u"USEMAP");
    const MapBoxes map = mapBoxesFor(f.usemapAsWritten);
    f.usemap = map.ticked;
    f.mapName = map.name;
    f.ismapAsWritten = ReadWrittenAttribute(tag, u"ISMAP");
    f.ismap = f.ismapAsWritten.has_value();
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
