/*
 * Turns the fields of the background sound and embedded object dialogs into one tag string each.
 * An empty required file gives no tag, only a refusal that carries the dialog's message. Every
 * other attribute either gets a fixed spelling or keeps the typed value quoted. The tag-case flag
 * decides both the letter case and, for EMBED, the order of the attributes.
 */
#include "media/SoundTags.h"

#include "common/AttributeWriter.h"
#include "settings/TagCase.h"

Markup BuildBackgroundSound(const BackgroundSoundFields& f, bool upper)
{
    // The refusal replaces the whole tag; the loop box is not looked at.
    if (f.sound.isEmpty())
        return Markup::refuse(kBackgroundSoundRefusal);
    // "None" repeats nothing: the sound plays once.
    const QString loop = f.loop.isEmpty() || f.loop == QLatin1String("None") ? QStringLiteral("1") : f.loop;
    // With upper false, InTagCase sets the element name and SRC in lower case. The file name goes
    // through Quoted unchanged.
    return Markup{InTagCase(QStringLiteral("<BGSOUND SRC="), upper) + Quoted(f.sound) +
                      Attribute("LOOP", loop, {.upper = upper}) + QLatin1Char('>'),
                  {}};
}

Markup BuildEmbed(const EmbedFields& f, bool upper)
{
    if (f.source.isEmpty())
        return Markup::refuse(kEmbedRefusal);
    const AttributeForm cased{.upper = upper};
    QString controls;
    // Only these three exact spellings give an attribute; any other text, such as "hidden" or an
    // empty box, leaves the controls out.
    if (f.controls == QLatin1String("Hidden"))
        controls = Attribute("HIDDEN", QStringLiteral("TRUE"));
    else if (f.controls == QLatin1String("Small"))
        controls = Attribute("CONTROLS", QStringLiteral("SMALLCONSOLE"));
    else if (f.controls == QLatin1String("Normal"))
        controls = Attribute("CONTROLS", QStringLiteral("CONSOLE"));
    // ALIGN is built without the case form; in lower case the whole group it joins is lowered
    // further down.
    const QString align = OptionalAttribute("ALIGN", f.align);
    const QString autostart = f.autostart ? Attribute("AUTOSTART", QStringLiteral("TRUE")) : QString();
    const QString loop = f.loop ? Attribute("LOOP", QStringLiteral("TRUE")) : QString();
    const QString sizes = OptionalAttribute("WIDTH", f.width, cased) + OptionalAttribute("HEIGHT", f.height, cased);
    const QString alt = OptionalAttribute("ALT", f.alt, cased);
    // The two orders differ. Upper case puts the sizes right after SRC and ALT last, while lower
    // case puts ALT right after src and the sizes next.
    if (upper)
        return Markup{QStringLiteral("<EMBED SRC=") + Quoted(f.source) + sizes + align + controls + autostart + loop +
                          alt + QLatin1Char('>'),
                      {}};
    return Markup{QStringLiteral("<embed src=") + Quoted(f.source) + alt + sizes +
                      InTagCase(align + controls + autostart + loop, upper) + QLatin1Char('>'),
                  {}};
}
