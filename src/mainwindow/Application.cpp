#include "mainwindow/Application.h"

#include "mainwindow/Composition.h"

#include "mainwindow/MDIForm1.h"
#include "mainwindow/Startup.h"
#include "mainwindow/VersionCheck.h"
#include "platform/Platform.h"
#include "documents/BrowserPreview.h"

#include <QApplication>
#include <QIcon>

#include <csignal>

void SetUpProcessSignals()
{
    // The signal's default would end the program, and the unsaved work of every window with it.
    ::signal(SIGXFSZ, SIG_IGN);
}

int RunQuorvan(QApplication& app)
{
    SetUpProcessSignals();
    QApplication::setApplicationName(QStringLiteral("Quorvan"));
    QApplication::setOrganizationName(QStringLiteral("Quorvan"));
    QApplication::setApplicationVersion(kProgramVersion);
    QApplication::setWindowIcon(QIcon(ProgramFolder() + QStringLiteral("/icons/quorvan.svg")));
    platform().help = MakeBrowserHelp();
    // The frame's shut-down ends the program, also when a modeless window is still open.
    gEndProgram = [] { QCoreApplication::exit(0); };
    InstallProgramCommands();
    MainForm()->MDIForm_Load(CommandLineText(QCoreApplication::arguments()));
    const int result = app.exec();
    UnloadMainForm();
    return result;
}
