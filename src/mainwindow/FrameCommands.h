// The commands of the main window's own menus and of the windows the frame owns: the Options
// dialog, the about box, help, the file pane's View item and the web wizard's new page.
#pragma once

void InstallFrameCommands();

#include "documents/DocumentMenus.h"

// The frame's own menu bar, shown while no document window is active.
const QList<MenuRow>& FrameMenuRows();
