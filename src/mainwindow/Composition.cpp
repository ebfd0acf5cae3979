#include "mainwindow/Composition.h"

#include "commands/HRForm.h"
#include "commands/TagCommands.h"
#include "documents/DocumentCommands.h"
#include "mainwindow/FilePane.h"
#include "mainwindow/FrameCommands.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/ToolbarCommands.h"
#include "media/MediaCommands.h"

void InstallProgramCommands()
{
    InstallMainFormAsFrame();
    InstallDocumentCommands();
    InstallFrameCommands();
    InstallToolbarCommands();
    InstallToolbarMenuItems();
    InstallFilePaneCommands();
    InstallTagCommands();
    InstallHorizontalLineCommand();
    InstallMediaCommands();
}
