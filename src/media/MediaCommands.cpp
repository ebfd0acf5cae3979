/*
 * Installs the six media commands, then registers the tags Edit Tag reopens: IMG in the image
 * dialog, APPLET and PARAM in the applet dialog. Each registration names the tag, the command, a
 * function that turns the found tag into the dialog's fields, and the list of attribute names that
 * goes with it.
 */
#include "media/MediaCommands.h"

#include "common/EditTagRegistry.h"
#include "media/Applet.h"
#include "media/AppletTag.h"
#include "media/BGSound.h"
#include "media/EMBEDITEM.h"
#include "media/ImageTag.h"
#include "media/LinkGraph.h"
#include "media/Marquee.h"
#include "media/Usemap.h"

namespace {

// The tags Edit Tag reopens in the media dialogs.
void registerEditTags()
{
    RegisterEditTag(QStringLiteral("IMG"), Cmd::LinkGraph, &ImageFieldsFromTag,
                    {QStringLiteral("SRC"), QStringLiteral("LOWSRC"), QStringLiteral("DYNSRC"), QStringLiteral("LOOP"),
                     QStringLiteral("START"), QStringLiteral("AUTOSTART"), QStringLiteral("CONTROLS"),
                     QStringLiteral("CONTROLLER"), QStringLiteral("ALT"), QStringLiteral("ALIGN"), QStringLiteral("WIDTH"),
                     QStringLiteral("HEIGHT"), QStringLiteral("BORDER"), QStringLiteral("VSPACE"), QStringLiteral("HSPACE"),
                     QStringLiteral("ISMAP"), QStringLiteral("USEMAP")});
    // Before parsing, the span is widened by two when a CRLF directly follows the tag: a tag at 10
    // of length 30 followed by "\r\n" becomes length 32. At the end of the text mid gives a
    // shorter view, which never matches. The fields come back wrapped in std::any.
    RegisterEditTag(EditTagEntry{QStringLiteral("APPLET"), Cmd::Applet, [](const QString& text, FoundTag& tag) {
                                     // The dialog writes the start tag with a line end after it: the
                                     // old one goes with the tag.
                                     if (QStringView(text).mid(tag.start + tag.length, 2) == QStringView(u"\r\n"))
                                         tag.length += 2;
                                     return std::any(AppletFieldsFromTag(tag.text));
                                 },
                                 {QStringLiteral("CODE"), QStringLiteral("CODEBASE"), QStringLiteral("ALT"),
                                  QStringLiteral("ALIGN"), QStringLiteral("WIDTH"), QStringLiteral("HEIGHT"),
                                  QStringLiteral("VSPACE"), QStringLiteral("HSPACE")}});
    // PARAM also reopens the applet command, with its own parser for the name and value.
    RegisterEditTag(QStringLiteral("PARAM"), Cmd::Applet, &ParameterFieldsFromTag,
                    {QStringLiteral("NAME"), QStringLiteral("VALUE")});
}

} // namespace

void InstallMediaCommands()
{
    InstallImageCommand();
    InstallImageMapCommand();
    InstallAppletCommand();
    InstallMarqueeCommand();
    InstallBackgroundSoundCommand();
    InstallEmbeddedObjectCommand();
    registerEditTags();
}
