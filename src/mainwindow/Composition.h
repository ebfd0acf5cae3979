// Puts the program together: makes the main window the frame that the documents reach and installs
// every feature's commands into the command table. Start-up calls it once; the tests call it before
// every test.
#pragma once

void InstallProgramCommands();
