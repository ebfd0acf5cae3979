#include "media/SoundTags.h"

#include "media/MediaMarkup.h"

Markup BuildBackgroundSound(const BackgroundSoundFields& f, bool upper)
{
    if (f.sound.isEmpty())
        return Markup::refuse(kBackgroundSoundRefusal);
    // "None" repeats nothing: the sound plays once.
    const QString loop = f.loop.isEmpty() || f.loop == QLatin1String("None") ? QStringLiteral("1") : f.loop;
    return Markup{(upper ? QStringLiteral("<BGSOUND SRC=") : QStringLiteral("<bgsound src=")) + Quoted(f.sound) +
                      AttributeName("LOOP", upper) + QLatin1Char('=') + Quoted(loop) + QLatin1Char('>'),
                  {}};
}

Markup BuildEmbed(const EmbedFields& f, bool upper)
{
    if (f.source.isEmpty())
        return Markup::refuse(kEmbedRefusal);
    const auto piece = [upper](const char* name, const QString& value) {
        return OptionalAttribute(AttributeName(name, upper), value);
    };
    QString controls;
    if (f.controls == QLatin1String("Hidden"))
        controls = QStringLiteral(" HIDDEN=") + Quoted(QStringLiteral("TRUE"));
    else if (f.controls == QLatin1String("Small"))
        controls = QStringLiteral(" CONTROLS=") + Quoted(QStringLiteral("SMALLCONSOLE"));
    else if (f.controls == QLatin1String("Normal"))
        controls = QStringLiteral(" CONTROLS=") + Quoted(QStringLiteral("CONSOLE"));
    const QString align = f.align.isEmpty() ? QString() : QStringLiteral(" ALIGN=") + Quoted(f.align);
    const QString autostart = f.autostart ? QStringLiteral(" AUTOSTART=") + Quoted(QStringLiteral("TRUE")) : QString();
    const QString loop = f.loop ? QStringLiteral(" LOOP=") + Quoted(QStringLiteral("TRUE")) : QString();
    const QString sizes = piece("WIDTH", f.width) + piece("HEIGHT", f.height);
    const QString alt = piece("ALT", f.alt);
    if (upper)
        return Markup{QStringLiteral("<EMBED SRC=") + Quoted(f.source) + sizes + align + controls + autostart + loop +
                          alt + QLatin1Char('>'),
                      {}};
    return Markup{QStringLiteral("<embed src=") + Quoted(f.source) + alt + sizes +
                      (align + controls + autostart + loop).toLower() + QLatin1Char('>'),
                  {}};
}
