#pragma once

class QApplication;

// Sets the application up, shows the main window and runs the event loop.
int RunQuorvan(QApplication& app);
