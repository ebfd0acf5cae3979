/*
 * Registers the Frames and Float commands. Frames runs the chooser modally and then, depending on
 * its recorded choice, runs the do-it-yourself or custom-made wizard on the same text box. Each
 * dialog comes from DefaultInstance, gets the box as its target, is shown modally and is then
 * unloaded.
 */
#include "wizards/FrameWizards.h"

#include "common/HtmlDialog.h"
#include "platform/DefaultInstance.h"
#include "wizards/CstmFrame.h"
#include "wizards/Float.h"
#include "wizards/FrameMaker.h"
#include "wizards/Frames.h"

#include <QPointer>

namespace {

template <typename Wizard>
void showWizard(RichTextBox* box)
{
    Wizard* wizard = DefaultInstance<Wizard>::get();
    wizard->setTarget(box);
    ShowModal(wizard);
    DefaultInstance<Wizard>::unload();
}

} // namespace

void InstallFrameWizardCommands()
{
    // The chooser closes before the wizard it chose opens, so only one of them is ever shown.
    InstallCommand(Cmd::Frames, [] {
        // A QPointer turns null if the box is destroyed, so the check after the chooser's modal
        // run catches a box closed while the chooser was open.
        const QPointer<RichTextBox> box = ActiveText();
        if (!box)
            return;
        Frames* chooser = DefaultInstance<Frames>::get();
        chooser->setTarget(box);
        ShowModal(chooser);
        // The choice is read before the chooser is unloaded.
        const Frames::Choice choice = chooser->choice();
        DefaultInstance<Frames>::unload();
        if (!box)
            return;
        if (choice == Frames::Choice::DoItYourself)
            showWizard<FrameMaker>(box);
        else if (choice == Frames::Choice::CustomMade)
            showWizard<CstmFrame>(box);
    });
    InstallModalDialogCommand<Float, FloatingFrameFields>(Cmd::Float);
}
