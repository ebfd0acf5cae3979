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

// The value of the attribute called name among a box's attributes; "" when absent or bare.
QString valueOf(const QList<WrittenAttribute>& attributes, QLatin1String name)
{
    for (const WrittenAttribute& attribute : attributes)
        if (attribute.name.compare(name, Qt::CaseInsensitive) == 0)
            return attribute.value.value_or(QString());
    return {};
}

// What the start box shows: START, or AUTOSTART, the name the dialog writes, when START is empty.
QString startShown(const QList<WrittenAttribute>& start)
{
    const QString shown = valueOf(start, QLatin1String("START"));
    return shown.isEmpty() ? valueOf(start, QLatin1String("AUTOSTART")) : shown;
}

// Whether the VCR controls box is ticked: by CONTROLS with any value, or by CONTROLLER with TRUE, the
// dialog's own form.
bool controlsTicked(const QList<WrittenAttribute>& controls)
{
    return !valueOf(controls, QLatin1String("CONTROLS")).isEmpty() ||
           valueOf(controls, QLatin1String("CONTROLLER")).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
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
    const QString loop = f.loop.trimmed().isEmpty() ? QStringLiteral("1") : f.loop.trimmed();
    const QString start = f.start.trimmed().isEmpty() ? QStringLiteral("FALSE") : f.start.trimmed();
    const QString loopPiece = InTagCase(Attribute("LOOP", loop), upper);
    const QString startPiece = InTagCase(Attribute("AUTOSTART", start), upper);
    const QString controller =
        InTagCase(Attribute("CONTROLLER", f.controls ? QStringLiteral("TRUE") : QStringLiteral("FALSE")), upper);
    const bool controlsAsRead = controlsTicked(f.controlsAsWritten) == f.controls;
    if (!f.video.isEmpty()) {
        tag += Attribute("DYNSRC", f.video.trimmed(), cased) + loopPiece + startPiece +
               BoxAttributes(f.controlsAsWritten, controlsAsRead, controller, upper);
    } else {
        // No video attribute of the dialog's own without a video file; the tag's stay while their box
        // shows them, and one the user changed turns into the dialog's piece, unless it was emptied.
        const auto kept = [&](const QList<WrittenAttribute>& asWritten, bool asRead, bool emptied,
                              const QString& piece) {
            return BoxAttributes(asWritten, asRead, asWritten.isEmpty() || emptied ? QString() : piece, upper);
        };
        tag += kept(f.loopAsWritten, valueOf(f.loopAsWritten, QLatin1String("LOOP")) == f.loop,
                    f.loop.trimmed().isEmpty(), loopPiece);
        tag += kept(f.startAsWritten, startShown(f.startAsWritten) == f.start, f.start.trimmed().isEmpty(), startPiece);
        tag += kept(f.controlsAsWritten, controlsAsRead, !f.controls, controller);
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
    f.loopAsWritten = ReadWrittenAttributes(tag, {QStringLiteral("LOOP")});
    f.loop = valueOf(f.loopAsWritten, QLatin1String("LOOP"));
    f.startAsWritten = ReadWrittenAttributes(tag, {QStringLiteral("START"), QStringLiteral("AUTOSTART")});
    f.start = startShown(f.startAsWritten);
    f.controlsAsWritten = ReadWrittenAttributes(tag, {QStringLiteral("CONTROLS"), QStringLiteral("CONTROLLER")});
    f.controls = controlsTicked(f.controlsAsWritten);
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
