#include "pages/PageCommands.h"

#include "common/EditTagRegistry.h"
#include "common/PageElements.h"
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
    // over itself. Page properties writes the page's own BODY, so a BODY tag in a comment or a script
    // fills it with nothing: it opens on the page's BODY as it stands.
    RegisterEditTag(EditTagEntry{QStringLiteral("BODY"), Cmd::BGCOLOR, [](const QString& text, FoundTag& tag) {
                                     const auto body = FindPageStartTag(text, u"BODY");
                                     if (!body || body->start != tag.start)
                                         return std::any();
                                     return std::any(BodyFieldsFromTag(tag.text));
                                 }});
}
