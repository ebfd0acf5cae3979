/*
 * Brings the program's process-wide state back to a fresh start between tests, and lets a test put
 * a fake file pane into the main form. ResetProgramStateForTesting works in a fixed order: it
 * detaches the pane from the main form, unloads the default windows, frees the fake, flushes
 * deferred deletes, empties the document tables, clears the shared globals and rebuilds the
 * command table. InstallFakeFilePane keeps its fake in the same function-local static that the
 * reset frees.
 */
#include "support/TestPlatform.h"

#include "support/FakeFilePane.h"

#include "documents/DocumentTables.h"
#include "documents/EditingPrimitives.h"
#include "documents/FindReplace.h"
#include "documents/OpenDocument.h"
#include "documents/RecentFiles.h"
#include "documents/SaveDocument.h"
#include "documents/TagColoring.h"
#include "mainwindow/Composition.h"
#include "mainwindow/FileFunct.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/Startup.h"
#include "media/MediaState.h"
#include "pages/NewPage.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"
#include "settings/ShellServices.h"
#include "site/FileHelpers.h"
#include "site/GlobalReplace.h"
#include "site/SiteCheck.h"

#include <QApplication>

#include <memory>

namespace {

// The fake lives here, not in the main form, which only gets a raw pointer to it. The fake stays
// alive until the next install or reset.
std::unique_ptr<FakeFilePane>& fakePane()
{
    static std::unique_ptr<FakeFilePane> pane;
    return pane;
}

void flushDeletes()
{
    // Runs the pending deleteLater requests now, so windows closed above are really destroyed
    // before the next step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void resetSharedVariables()
{
    ResetEditingStateForTesting();
    ClearSettingsVariables();

    gStartupDone = 0;
    gBeginnerStart = 0;
    gEndProgram = nullptr;

    gBodyTagText.clear();
    gDocTitle.clear();
    gBuildingNewDoc = 0;
    gMetaDescription.clear();
    gMetaKeywords.clear();
    gMetaRefresh.clear();

    for (QString* text : {&gBrowsedDir, &gRelativeLink, &gPickedColorHex, &gColorCancelled, &gChosenFolder, &gRegValue,
                          &gFileOperation, &gSaveDirectory, &gPublishFile, &gOpenFileName, &gSiteFileName, &gSiteFolder,
                          &gSiteRoot, &gSitePath, &gPageTitle, &gGlobalReplaceFile})
        text->clear();
    gPickedColor = 0;
    gProjectMode = 0;
    gPageBytes = 0;
    gSlowDownloadSeconds = 0;
    gDownloadMinutes = 0;
    gDownloadSeconds = 0;
    gSiteWholeSite = 0;
    gSiteWholeSite2 = 0;
    gScanPos = 0;
    gSiteLink.clear();
    gSiteCurrentPage.clear();
    gSiteErrorCount = 0;

    gNamedWaitingCopies.clear();
    ResetFindStateForTesting();
    ResetMediaStateForTesting();
    gColorizing = 0;
    gColorizeCancel = 0;
}

} // namespace

void ResetProgramStateForTesting()
{
    // Keeps a test that closes the last window from ending the application for the tests that
    // follow.
    QApplication::setQuitOnLastWindowClosed(false);
    // Modal handlers left over by a failed test must not answer the next test's dialogs.
    Fakes().modal->handlers.clear();
    // The form's pointer is cleared before the fake it points to is freed below, so the form is
    // never left holding a freed pane.
    if (MainFormLoaded())
        MainForm()->FilePane = nullptr;
    UnloadAllDefaultInstances();
    fakePane().reset();
    flushDeletes();
    ResetDocumentTablesForTesting();
    // A second flush removes the objects released by emptying the document tables before the
    // globals they may touch are cleared.
    flushDeletes();
    resetSharedVariables();
    // The table is emptied and then refilled, so every test starts with the program's own commands
    // even if an earlier test replaced some.
    ClearCommands();
    InstallProgramCommands();
}

FakeFilePane& InstallFakeFilePane()
{
    // Any fake installed earlier is destroyed here; the new one stays installed until the next
    // reset.
    fakePane() = std::make_unique<FakeFilePane>();
    MainForm()->FilePane = fakePane().get();
    return *fakePane();
}
