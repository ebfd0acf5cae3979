#pragma once

class QApplication;

// Sets the signals up as the program runs with them: a write over the file-size limit (ulimit -f,
// a quota) fails with EFBIG, so its message and clean-up run, instead of ending the program.
void SetUpProcessSignals();

// Sets the application up, shows the main window and runs the event loop.
int RunQuorvan(QApplication& app);
