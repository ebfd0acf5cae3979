// The commands of the frame wizards: Frames (the chooser, then the wizard chosen) and Float (the
// floating frame dialog).
#pragma once

void InstallFrameWizardCommands();
