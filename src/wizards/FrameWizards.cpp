#include "wizards/FrameWizards.h"

#include "common/HtmlDialog.h"
#include "platform/DefaultInstance.h"
#include "wizards/CstmFrame.h"
#include "wizards/Float.h"
#include "wizards/FrameMaker.h"
#include "wizards/Frames.h"

#include <QPointer>

void InstallFrameWizardCommands()
{
    // The chooser closes before the wizard it chose opens, so only one of them is ever shown.
    InstallCommand(Cmd::Frames, [](const CommandArgs& args) {
        Form2* form = DocumentFor(args);
        if (!form)
            return;
        const QPointer<RichTextBox> box = form->RichTextBox1;
        Frames::Choice choice = Frames::Choice::None;
        ShowModalDialog<Frames>(box, args, {}, [&choice](Frames& chooser) { choice = chooser.choice(); });
        if (!box)
            return;
        if (choice == Frames::Choice::DoItYourself)
            ShowModalDialog<FrameMaker>(box);
        else if (choice == Frames::Choice::CustomMade)
            ShowModalDialog<CstmFrame>(box);
    });
    InstallModalDialogCommand<Float, FloatingFrameFields>(Cmd::Float);
}
