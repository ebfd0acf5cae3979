#include "mainwindow/Composition.h"

#include "commands/HRForm.h"
#include "commands/ListCommands.h"
#include "commands/TagCommands.h"
#include "documents/DocumentCommands.h"
#include "mainwindow/FilePane.h"
#include "mainwindow/FrameCommands.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/ToolbarCommands.h"
#include "site/GlobalReplace.h"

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
    InstallListCommands();
    InstallGlobalReplaceCommand();
}
