#include "commands/ListCommands.h"

#include "commands/Bulleted.h"
#include "commands/Convert.h"
#include "commands/Descriptive.h"
#include "commands/Numbered.h"
#include "documents/EditingPrimitives.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/Platform.h"

namespace {

template <typename Dialog, typename Fields>
void installDialogCommand(Cmd command)
{
    InstallCommand(command, [](const CommandArgs& args) {
        RichTextBox* box = ActiveText();
        if (!box)
            return;
        Dialog* dialog = DefaultInstance<Dialog>::get();
        dialog->setTarget(box);
        if (const auto fields = FieldsOf<Fields>(args))
            dialog->fill(*fields);
        ShowModal(dialog);
        DefaultInstance<Dialog>::unload();
    });
}

} // namespace

void InstallListCommands()
{
    installDialogCommand<Numbered, NumberedListFields>(Cmd::Numbered);
    installDialogCommand<Bulleted, BulletedListFields>(Cmd::Bulleted);
    installDialogCommand<Descriptive, DescriptiveListFields>(Cmd::Descriptive);
    installDialogCommand<Convert, TextConversionFields>(Cmd::Convert);
}
