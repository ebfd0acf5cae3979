/*
 * Puts the program together by calling each feature's install function in turn, with the main
 * window's frame set-up first and the site manager's command last. InstallProgramCommands keeps no
 * state of its own. Each step is a single call into another part of the program, and the calls run
 * in the fixed order written below.
 */
#include "mainwindow/Composition.h"

#include "commands/Anchor1.h"
#include "commands/EditTag.h"
#include "commands/FormatChar.h"
#include "commands/HRForm.h"
#include "commands/ListCommands.h"
#include "commands/LinkText.h"
#include "commands/MailToForm.h"
#include "commands/MenuCommands.h"
#include "commands/TagCommands.h"
#include "commands/Vowels.h"
#include "documents/DocumentCommands.h"
#include "mainwindow/FilePane.h"
#include "mainwindow/FrameCommands.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/ToolbarCommands.h"
#include "wizards/FormElement.h"
#include "mainwindow/WindowMenu.h"
#include "wizards/TableSizeForm.h"
#include "pages/PageCommands.h"
#include "media/MediaCommands.h"
#include "wizards/FrameWizards.h"
#include "site/GlobalReplace.h"
#include "site/SiteMngr.h"

void InstallProgramCommands()
{
    // The main window is made the frame before any of the commands below is installed.
    InstallMainFormAsFrame();
    InstallDocumentCommands();
    InstallFrameCommands();
    InstallToolbarCommands();
    InstallToolbarMenuItems();
    InstallFilePaneCommands();
    InstallTagCommands();
    InstallHorizontalLineCommand();
    InstallListCommands();
    InstallLinkTextCommand();
    InstallAnchorCommand();
    InstallMailToCommand();
    InstallFormatCharCommand();
    InstallVowelsCommand();
    InstallFormElementCommand();
    InstallMenuCommands();
    InstallWindowMenuCommands();
    InstallTableWizardCommands();
    InstallPageCommands();
    InstallMediaCommands();
    InstallFrameWizardCommands();
    InstallGlobalReplaceCommand();
    InstallEditTagCommand();
    InstallSiteMngrCommand();
}
