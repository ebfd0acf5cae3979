#include "commands/EditTag.h"

#include "commands/FormatCharMarkup.h"
#include "commands/HorizontalLine.h"
#include "commands/Link.h"
#include "common/EditTagRegistry.h"
#include "documents/DocumentCommands.h"
#include "documents/EditingPrimitives.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "platform/CommandTable.h"
#include "platform/FrameLink.h"

namespace {

// The tags Edit Tag reopens in this folder's own dialogs; the other features register theirs.
void registerEditTags()
{
    RegisterEditTag(EditTagEntry{QStringLiteral("A HREF"), Cmd::LinkText, [](const QString& text, FoundTag& tag) {
                                     if (const auto widened = WidenLinkThroughEndTag(text, tag)) {
                                         tag = widened->link;
                                         return std::any(LinkFieldsFromTag(widened->link.text, widened->linkText));
                                     }
                                     // No end tag: only the start tag is replaced, so no text of the
                                     // page is offered as the link text (the start tag itself would
                                     // come back nested in the new link).
                                     return std::any(LinkFieldsFromTag(tag.text, QString()));
                                 },
                                 {QStringLiteral("HREF"), QStringLiteral("TARGET"), QStringLiteral("TITLE")}});
    RegisterEditTag(QStringLiteral("FONT"), Cmd::FormatChar, &FontFieldsFromTag,
                    {QStringLiteral("FACE"), QStringLiteral("SIZE"), QStringLiteral("COLOR")});
    RegisterEditTag(QStringLiteral("HR"), Cmd::HRForm, &HorizontalLineFieldsFromTag,
                    {QStringLiteral("WIDTH"), QStringLiteral("SIZE"), QStringLiteral("NOSHADE"), QStringLiteral("ALIGN")});
}

} // namespace

void EditTagAtCaret(RichTextBox* box)
{
    gEditTagMode = 1;
    const auto plan = box ? PlanEditTag(box->Text(), box->SelStart()) : std::nullopt;
    if (plan)
        box->select(plan->tag.start, plan->tag.length);
    if (plan && !plan->command) {
        if (IFrame* frame = FrameIfLoaded())
            frame->setStatusPanelText(1, kNoDialogForTag);
    }
    if (!plan || !plan->command) {
        gEditTagMode = 0;
        return;
    }
    gEditTagKept = plan->kept;
    RunCommand(*plan->command, CommandArgs{0, plan->fields, nullptr});
    gEditTagKept = {};
    // The dialog's closing has ended edit-tag mode; a dialog that could not open must not leave it on.
    gEditTagMode = 0;
}

void InstallEditTagCommand()
{
    registerEditTags();
    InstallCommand(Cmd::mnuEditTag, [](const CommandArgs& args) {
        Form2* form = DocumentFor(args);
        EditTagAtCaret(form ? form->RichTextBox1 : nullptr);
    });
}
