/*
 * Drives the main window's Exit command and its close through a fixture that fakes message boxes
 * and reads the settings store. This checks what a shutdown leaves behind: which documents stay
 * open, whether the window's placement keys were saved, and whether the end-of-program hook ran.
 * Each test loads the main form first, then sets up answers, changes or locks, and triggers exit.
 * A cancel at any document must leave the window, documents and settings as they were. A colouring
 * run in progress must hold the close until it finishes.
 */
#include "commands/AccessLogStats.h"
#include "mainwindow/MainWindowFixture.h"
#include "settings/SettingsStore.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>

namespace {

class ExitTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        quietStart();
        // Each time shutdown reaches its last step it bumps the counter, so each test can tell
        // whether the program ended and how often.
        gEndProgram = [this] { ++m_ended; };
    }

    // A non-empty LeftXCoord key shows the window's placement was saved at exit.
    static bool windowKeysWritten() { return !GetSetting("Window", "LeftXCoord").isEmpty(); }

    int m_ended = 0;
};

TEST_F(ExitTest, CancelInAChangedDocumentKeepsEverythingOpen)
{
    MainForm()->MDIForm_Load();
    Form2* form = ActiveForm();
    ASSERT_NE(form, nullptr);
    form->RichTextBox1->setSelText(QStringLiteral("typed"));
    ASSERT_TRUE(changed(form));
    // The queued Cancel answers the single save-changes question that exit asks for the typed
    // text.
    Fakes().messageBox->answers = {vbCancel};

    MainForm()->mnuFileExit->trigger();

    ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
    EXPECT_TRUE(Fakes().messageBox->calls[0].text.startsWith(QStringLiteral("The text in [Untitled:1] has changed.")));
    EXPECT_TRUE(MainForm()->isVisible());
    EXPECT_EQ(openCaptions(), QStringList{QStringLiteral("Untitled:1")});
    EXPECT_TRUE(changed(form));
    // A cancelled exit must not save the window's placement either.
    EXPECT_FALSE(windowKeysWritten());
    EXPECT_EQ(m_ended, 0);
}

TEST_F(ExitTest, CancelInTheSecondDocumentStopsTheShutDown)
{
    MainForm()->MDIForm_Load();
    Form2* second = NewDocument();
    second->RichTextBox1->setSelText(QStringLiteral("typed"));
    // The first document is unchanged and closes without a question, so the only question, and the
    // Cancel, belongs to Untitled:2.
    Fakes().messageBox->answers = {vbCancel};

    MainForm()->mnuFileExit->trigger();

    EXPECT_TRUE(MainForm()->isVisible());
    EXPECT_TRUE(openCaptions().contains(QStringLiteral("Untitled:2")));
    EXPECT_FALSE(windowKeysWritten());
    EXPECT_EQ(m_ended, 0);
}

TEST_F(ExitTest, TheStatisticsPagesOfTheRunGoWhenTheProgramEnds)
{
    MainForm()->MDIForm_Load();
    // WriteStatsReport returns the path of each page it writes, so the test can check that both
    // files exist now and are gone after exit.
    const QStringList pages = {WriteStatsReport(QStringLiteral("<P>one</P>")),
                               WriteStatsReport(QStringLiteral("<P>two</P>"))};
    for (const QString& page : pages)
        ASSERT_TRUE(QFileInfo(page).isFile()) << page.toStdString();

    MainForm()->mnuFileExit->trigger();

    EXPECT_EQ(m_ended, 1);
    for (const QString& page : pages)
        EXPECT_FALSE(QFileInfo::exists(page)) << page.toStdString();
}

TEST_F(ExitTest, WithNoDocumentTheShutDownRunsAtOnce)
{
    // With no new document started at load, exit has nothing to ask about and runs straight
    // through.
    misc(QStringLiteral("StartNewDoc"), QStringLiteral("0"));
    MainForm()->MDIForm_Load();
    MainForm()->mnuFileExit->trigger();
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
    EXPECT_FALSE(MainForm()->isVisible());
    EXPECT_TRUE(windowKeysWritten());
    EXPECT_EQ(m_ended, 1);
}

// A value that another running instance's lock kept out of the file goes in as the program ends,
// also when nothing written at the end takes it along (a maximized window keeps its placement).
TEST_F(ExitTest, AValueThatWaitedForTheLockIsWrittenAsTheProgramEnds)
{
    SetSettingsLockPatienceForTesting(std::chrono::milliseconds(50), std::chrono::milliseconds(60000));
    MainForm()->MDIForm_Load();
    MainForm()->setWindowState(Qt::WindowMaximized);
    const auto storeFile = [] {
        QFile file(SettingsFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    {
        // A lock file held next to the settings file acts as another instance, and tryLock(0)
        // takes it without waiting. The save inside the block cannot reach the file, and leaving
        // the block releases the lock before exit.
        QLockFile otherInstance(SettingsFilePath() + QStringLiteral(".lock"));
        ASSERT_TRUE(otherInstance.tryLock(0));
        SaveSetting(QStringLiteral("Font"), QStringLiteral("FontName"), QStringLiteral("Arial"));
    }
    EXPECT_FALSE(storeFile().contains("FontName=Arial"));

    MainForm()->mnuFileExit->trigger();

    EXPECT_EQ(m_ended, 1);
    EXPECT_FALSE(windowKeysWritten());
    // The newlines around the key make the whole line match, not a longer key or value.
    EXPECT_TRUE(storeFile().contains("\nFontName=Arial\n"));
}

TEST_F(ExitTest, UnchangedDocumentsCloseWithoutAQuestion)
{
    MainForm()->MDIForm_Load();
    MainForm()->mnuFileExit->trigger();
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
    EXPECT_TRUE(openCaptions().isEmpty());
    EXPECT_EQ(m_ended, 1);
}

TEST_F(ExitTest, AnsweringNoDiscardsTheChangesAndEnds)
{
    MainForm()->MDIForm_Load();
    ActiveForm()->RichTextBox1->setSelText(QStringLiteral("typed"));
    Fakes().messageBox->answers = {vbNo};
    MainForm()->mnuFileExit->trigger();
    EXPECT_EQ(Fakes().messageBox->calls.size(), 1);
    EXPECT_FALSE(MainForm()->isVisible());
    EXPECT_EQ(m_ended, 1);
}

TEST_F(ExitTest, CloseWaitsForARunningColouringInsteadOfDestroyingItsWindows)
{
    MainForm()->MDIForm_Load();
    QPointer<Form2> form = ActiveForm();
    ASSERT_TRUE(form);
    gColorizing = 1; // a colouring run is yielding to the event loop

    // close() returns false because the close is held while gColorizing is set.
    EXPECT_FALSE(MainForm()->close());
    EXPECT_EQ(gColorizeCancel, 1); // asked to stop, as Esc does
    EXPECT_TRUE(form);
    EXPECT_TRUE(MainForm()->isVisible());
    EXPECT_FALSE(windowKeysWritten());
    EXPECT_EQ(m_ended, 0);

    // Still running a while later: still held.
    QElapsedTimer timer;
    timer.start();
    // Processing events for 150 ms gives any deferred retry of the close a chance to run. The form
    // must still exist afterwards.
    while (timer.elapsed() < 150)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(form);
    EXPECT_EQ(m_ended, 0);

    // The run ends: the held close goes through. The wait ends as soon as it does; the bound is only
    // there to fail rather than hang, long enough for a loaded machine.
    gColorizing = 0;
    timer.restart();
    // The loop stops as soon as the counter moves, so the 60000 ms bound only matters when the
    // test fails.
    while (m_ended == 0 && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(m_ended, 1);
    EXPECT_FALSE(MainForm()->isVisible());
    EXPECT_TRUE(windowKeysWritten());
}

} // namespace
