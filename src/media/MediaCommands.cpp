#include "media/MediaCommands.h"

#include "media/LinkGraph.h"
#include "media/Usemap.h"

void InstallMediaCommands()
{
    InstallImageCommand();
    InstallImageMapCommand();
}
