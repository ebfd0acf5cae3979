#include "pages/PageCommands.h"

#include "common/EditTagRegistry.h"
#include "pages/BGCOLOR.h"
#include "pages/PageProperties.h"
#include "pages/Templates.h"
#include "pages/WebWiz.h"
#include "platform/CommandTable.h"

void InstallPageCommands()
{
    InstallCommand(Cmd::BGCOLOR, [](const CommandArgs& args) { ShowPagePropertiesDialog(args); });
    InstallCommand(Cmd::Templates, [] { ShowTemplatesDialog(); });
    InstallWebWizardCommand();
    // Edit Tag reopens a BODY tag in page properties, which carries the attributes it does not show
    // over itself.
    RegisterEditTag(QStringLiteral("BODY"), Cmd::BGCOLOR, &BodyFieldsFromTag, {});
}
