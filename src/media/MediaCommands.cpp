#include "media/MediaCommands.h"

#include "media/Applet.h"
#include "media/BGSound.h"
#include "media/EMBEDITEM.h"
#include "media/LinkGraph.h"
#include "media/Marquee.h"
#include "media/Usemap.h"

void InstallMediaCommands()
{
    InstallImageCommand();
    InstallImageMapCommand();
    InstallAppletCommand();
    InstallMarqueeCommand();
    InstallBackgroundSoundCommand();
    InstallEmbeddedObjectCommand();
}
