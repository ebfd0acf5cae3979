/*
 * Registers the four list and conversion commands, each pairing its dialog with the fields a
 * command can fill it with.
 */
#include "commands/ListCommands.h"

#include "commands/Bulleted.h"
#include "commands/Convert.h"
#include "commands/Descriptive.h"
#include "commands/Numbered.h"
#include "common/HtmlDialog.h"

void InstallListCommands()
{
    InstallModalDialogCommand<Numbered, NumberedListFields>(Cmd::Numbered);
    InstallModalDialogCommand<Bulleted, BulletedListFields>(Cmd::Bulleted);
    InstallModalDialogCommand<Descriptive, DescriptiveListFields>(Cmd::Descriptive);
    InstallModalDialogCommand<Convert, TextConversionFields>(Cmd::Convert);
}
