#include "commands/EditTag.h"

#include "commands/EditTagFields.h"
#include "documents/DocumentCommands.h"
#include "documents/EditingPrimitives.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "platform/CommandTable.h"

void EditTagAtCaret(RichTextBox* box)
{
    gEditTagMode = 1;
    const auto plan = box ? PlanEditTag(box->Text(), box->SelStart()) : std::nullopt;
    if (plan)
        box->select(plan->tag.start, plan->tag.length);
    if (!plan || !plan->command) {
        gEditTagMode = 0;
        return;
    }
    RunCommand(*plan->command, CommandArgs{0, plan->fields, nullptr});
    // The dialog's closing has ended edit-tag mode; a dialog that could not open must not leave it on.
    gEditTagMode = 0;
}

void InstallEditTagCommand()
{
    InstallCommand(Cmd::mnuEditTag, [](const CommandArgs& args) {
        Form2* form = DocumentFor(args);
        EditTagAtCaret(form ? form->RichTextBox1 : nullptr);
    });
}
