#include "pages/PageCommands.h"

#include "pages/BGCOLOR.h"
#include "pages/Templates.h"
#include "pages/WebWiz.h"
#include "platform/CommandTable.h"

void InstallPageCommands()
{
    InstallCommand(Cmd::BGCOLOR, [](const CommandArgs& args) { ShowPagePropertiesDialog(args); });
    InstallCommand(Cmd::Templates, [] { ShowTemplatesDialog(); });
    InstallWebWizardCommand();
}
