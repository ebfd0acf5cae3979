// The commands of the main window's own menus and of the windows the frame owns: the Options
// dialog, the about box, help, the file pane's View item and the web wizard's new page.
#pragma once

void InstallFrameCommands();
