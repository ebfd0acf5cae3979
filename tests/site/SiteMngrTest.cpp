// The site manager window: how its openers show it, the page and picture information, the site
// check driven from the window (its counters, its stop and its refusal of a second run), and the
// buttons, lists and splitters.
#include "SiteFixture.h"

#include "common/FileListBoxes.h"
#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/OpenDocument.h"
#include "documents/RichTextBox.h"
#include "mainwindow/MDIForm1.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "settings/Settings.h"
#include "site/FileHelpers.h"
#include "site/SiteCheck.h"
#include "site/SiteMngr.h"
#include "site/SiteMngrQuickView.h"
#include "site/SiteMngrRows.h"
#include "support/OddFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTextBrowser>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

class SiteMngrTest : public SiteFixture {
protected:
    void SetUp() override
    {
        // The base SetUp must run first: it stops the test if the temporary folder could not be
        // made, before any file is written into it.
        SiteFixture::SetUp();
        write("index.html", "<HTML><HEAD><TITLE>Home</TITLE></HEAD><BODY>\r\n<A HREF=\"a.html\">A</A> "
                            "<A HREF=\"b.html\">B</A>\r\n<IMG SRC=\"x.gif\"></BODY></HTML>\r\n");
        write("a.html", "<HTML><HEAD><TITLE>A</TITLE></HEAD><BODY><A HREF=\"index.html\">Home</A></BODY></HTML>");
        // The 3600 bytes are what the picture information later reports, as " 3600 bytes" and " 0
        // minutes  1 seconds".
        write("logo.gif", QByteArray(3600, 'g'));
    }

    // The window opened by the Site Rover command on the site's folder.
    SiteMngr* siteRover()
    {
        // The command opens on the working directory, so pointing it at root() makes the window
        // list the site's three files.
        gWorkingDirectory = root();
        // With both whole-site flags set, command index 0 opens the modeless Site Rover. With them
        // cleared, the same call checks gSitePath's links instead, as the second half of
        // SiteMngrRoverIsModeless shows.
        gSiteWholeSite = gSiteWholeSite2 = 1;
        RunCommand(Cmd::SiteMngr, 0);
        SiteMngr* window = DefaultInstance<SiteMngr>::ifLoaded();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions
        // returning void. Callers that need the window go on to ASSERT_NE themselves.
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Selects the file named exactly name, as a click on it would. The ASSERT leaves only this
    // helper on failure, so the calling test carries on with its own checks.
    static void click(SiteMngr* window, const QString& name)
    {
        const QList<QListWidgetItem*> found = window->File1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // The selection goes through the list's own setter, which is what makes the window show
        // that file's page or picture information.
        window->File1->setListIndex(window->File1->row(found.first()));
    }

    // Flattens the result list into "text|status|third|location|icon". The fifth field is the icon
    // number kept in column 0's UserRole. For example, a page row reads "a.html|OK|A| 62|1", and a
    // site-check row leaves the location empty.
    static QStringList rows(const SiteMngr* window)
    {
        QStringList list;
        const QAbstractItemModel* model = window->ListView1->model();
        for (int i = 0; i < model->rowCount(); ++i) {
            QStringList row;
            for (int column = 0; column < 4; ++column)
                row << model->index(i, column).data().toString();
            list << (row << model->index(i, 0).data(Qt::UserRole).toString()).join('|');
        }
        return list;
    }

    // The header text of a result column; column 2 reads "Title" for one page and "Web page
    // containing the error" for a site check.
    static QString heading(const SiteMngr* window, int column)
    {
        return window->ListView1->model()->headerData(column, Qt::Horizontal).toString();
    }
};

TEST_F(SiteMngrTest, CheckLinksShowsThePageModallyWithItsInformation)
{
    // x.gif exists here, so the check reports it as an OK image rather than a missing one.
    write("x.gif", QByteArray(1000, 'x'));
    gSitePath = root() + "index.html";
    gSiteFolder = root();
    bool answered = false;
    // Runs when the modal window shows, so the window's state can be checked before reject() ends
    // the modal run started below.
    AnswerNext<SiteMngr>([&](SiteMngr* window) {
        answered = true;
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Site Rover"));
        EXPECT_EQ(window->File1->FileName(), QStringLiteral("index.html"));
        // b.html was never written, so it is the only broken row. The numbers in the fourth column
        // are each link's location in index.html.
        EXPECT_EQ(rows(window),
                  (QStringList{"a.html|OK|A| 62|1", "b.html|Broken Link|| 85|2", "x.gif|OK|Image| 109|3"}));
        EXPECT_EQ(window->Label3->text(), root() + "index.html");
        EXPECT_EQ(window->Label2->text(), QStringLiteral("File Title: Home"));
        EXPECT_EQ(window->Label9->text(), QStringLiteral(" 126 bytes"));
        // 1126 is the page's own 126 bytes plus x.gif's 1000.
        EXPECT_EQ(window->Label5->text(),
                  QStringLiteral("Document weight (file size including images, etc.):  1126 bytes"));
        EXPECT_EQ(window->Label12->text(), QStringLiteral(" 0 minutes  0 seconds"));
        EXPECT_EQ(heading(window, 2), QStringLiteral("Title"));
        EXPECT_EQ(window->ViewMode, QStringLiteral("Page"));
        EXPECT_EQ(window->AnalysisRunning, 0);
        EXPECT_TRUE(window->Command2->isEnabled());
        window->reject();
    });
    RunCommand(Cmd::SiteMngr, 1);
    EXPECT_TRUE(answered);
    // After the modal run, the global holds x.gif's 1000 bytes.
    EXPECT_EQ(gPageBytes, 1000);
    EXPECT_FALSE(DefaultInstance<SiteMngr>::loaded()) << "a modal site manager is unloaded when it closes";
}

TEST_F(SiteMngrTest, SiteRoverIsModelessAndBroughtForwardWhenOpenedAgain)
{
    SiteMngr* window = siteRover();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->selectedFolder(), root());
    // The three files are index.html, a.html and logo.gif.
    EXPECT_EQ(window->File1->ListCount(), 3);
    // The folder is moved to the parent so the next opening can show that the window keeps its
    // place rather than going back to root().
    window->Dir1->setPath(root() + "..");
    EXPECT_EQ(siteRover(), window);
    EXPECT_EQ(window->selectedFolder(), outside()) << "opened again, the window keeps its place";

    // The file pane's Check Links analyses its page in the open window.
    gSiteWholeSite = gSiteWholeSite2 = 0;
    gSitePath = root() + "a.html";
    RunCommand(Cmd::SiteMngr, 0);
    EXPECT_EQ(DefaultInstance<SiteMngr>::ifLoaded(), window);
    EXPECT_EQ(window->File1->FileName(), QStringLiteral("a.html"));
    // a.html holds one link, back to index.html, whose title is Home.
    EXPECT_EQ(rows(window), QStringList{"index.html|OK|Home| 61|1"});
}

TEST_F(SiteMngrTest, CheckSiteFillsTheListTheCountersAndTheReports)
{
    SiteMngr* window = siteRover();
    click(window, "index.html");
    // The check runs to its end inside this click: every expectation below sees a finished run.
    window->Command2->click();

    EXPECT_EQ(window->windowTitle(), QStringLiteral("Site Rover - index.html"));
    const QString index = root() + "index.html";
    // In a site check, the third column names the page holding the error and the location is left
    // empty. x.gif is not written in this test, so it shows as Missing Image with icon 4.
    EXPECT_EQ(rows(window),
              (QStringList{"b.html|Broken Link|" + index + "||2", "x.gif|Missing Image|" + index + "||4"}));
    EXPECT_EQ(heading(window, 2), QStringLiteral("Web page containing the error"));
    EXPECT_EQ(window->Label2->text(), QStringLiteral("Results:"));
    EXPECT_EQ(window->Label4->text(), QStringLiteral(" 2 Errors in Site"));
    EXPECT_EQ(window->Label5->text(), QStringLiteral("Number of pages in site:  2"));
    EXPECT_TRUE(window->Label3->text().isEmpty());
    EXPECT_EQ(window->StatusText->text(), QStringLiteral("Done!"));
    // Only index.html and a.html are parsed; b.html does not exist.
    EXPECT_EQ(window->ParsedFilesList->count(), 2);
    EXPECT_FALSE(window->Label9->isVisible());
    EXPECT_FALSE(window->Animation1->isVisible());
    EXPECT_EQ(window->ViewMode, QStringLiteral("Site"));
    EXPECT_EQ(window->AnalysisRunning, 0);
    // One closing message, naming the site's folder.
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{SiteCheckDoneMessage(root())});
    EXPECT_TRUE(QFile::exists(root() + kLinkReportName));
    EXPECT_TRUE(QFile::exists(root() + kBrokenLinksName));

    // Clicking a picture afterwards shows its information rows again.
    click(window, "logo.gif");
    EXPECT_TRUE(window->Label9->isVisibleTo(window));
    EXPECT_EQ(window->Label9->text(), QStringLiteral(" 3600 bytes"));
    EXPECT_EQ(window->Label12->text(), QStringLiteral(" 0 minutes  1 seconds"));
    EXPECT_TRUE(window->Picture1->isVisibleTo(window));
    EXPECT_FALSE(window->ListView1->isVisibleTo(window));
    EXPECT_FALSE(window->Command2->isEnabled());
    EXPECT_TRUE(window->Label2->text().isEmpty());
}

TEST_F(SiteMngrTest, RowsOfOneKindShareOnePictureDrawnOnce)
{
    // Two broken links and two missing pictures give four rows, in the order the expectations
    // assume: links first, then pictures.
    write("index.html", "<A HREF=\"b.html\"><A HREF=\"c.html\"><IMG SRC=\"x.gif\"><IMG SRC=\"y.gif\"><TITLE>I</TITLE>");
    SiteMngr* window = siteRover();
    click(window, "index.html");
    window->Command2->click();
    const QAbstractItemModel* list = window->ListView1->model();
    ASSERT_EQ(list->rowCount(), 4);
    const auto picture = [list](int row) { return list->index(row, 0).data(Qt::DecorationRole).value<QIcon>(); };
    EXPECT_FALSE(picture(0).isNull());
    EXPECT_FALSE(picture(2).isNull());
    // Equal cache keys show that rows of one kind reuse a single icon object, not merely look
    // alike. Different keys across kinds show each kind has its own.
    EXPECT_EQ(picture(0).cacheKey(), picture(1).cacheKey());
    EXPECT_EQ(picture(2).cacheKey(), picture(3).cacheKey());
    EXPECT_NE(picture(0).cacheKey(), picture(2).cacheKey());
}

TEST_F(SiteMngrTest, TheStatusColumnShowsTheWholeStatusOfAPageTooLargeToCheck)
{
    // One byte over the limit, with the anchor at the very end. The rest is a zero-filled hole, so
    // the large file costs little disk space. The page is refused for size, and its anchor is
    // never looked for.
    writeSized("huge.html", kMaxOpenFileBytes + 1, "<A NAME=\"x\">");
    write("index.html", "<A HREF=\"huge.html#x\"><TITLE>I</TITLE>");
    SiteMngr* window = siteRover();
    // The window must be exposed before its header sections have real widths to compare against.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    click(window, "index.html");
    ASSERT_EQ(rows(window), QStringList{"huge.html#x|Not checked: larger than 64 MB|||2"});
    // What the cell needs to show its text whole, as the list paints it.
    const QAbstractItemView* list = window->ListView1;
    // The width the view needs for column 1's text must fit within the section's width, so the
    // long status is not cut off.
    EXPECT_LE(list->sizeHintForColumn(1), window->ListView1->header()->sectionSize(1));
}

TEST_F(SiteMngrTest, CheckSiteDoesNothingForAPictureOrWithoutASelection)
{
    SiteMngr* window = siteRover();
    // Called once with no file selected, then once with a picture selected; neither may start a
    // check or show a message.
    window->Command2_Click();
    click(window, "logo.gif");
    window->Command2_Click();
    EXPECT_FALSE(QFile::exists(root() + kLinkReportName));
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(SiteMngrTest, ARunningCheckRefusesASecondAndCanBeStopped)
{
    // A chain p0 to p49, each page linking the next. p49 links p50, which does not exist. A full
    // run would parse these 50 pages plus index.html, 51 in all.
    for (int i = 0; i < 50; ++i)
        write(QStringLiteral("p%1.html").arg(i), QStringLiteral("<A HREF=\"p%1.html\">").arg(i + 1).toUtf8());
    write("index.html", "<A HREF=\"p0.html\">");
    SiteMngr* window = siteRover();
    click(window, "index.html");
    bool sawRunning = false;
    // A zero timer fires only when the event loop runs. The check started by the click below
    // processes events as it goes, so this lambda runs while the check is in progress.
    QTimer::singleShot(0, window, [&] {
        sawRunning = window->isChecking() && window->cmdStop->isVisible() && !window->Command2->isEnabled();
        window->Command2_Click(); // refused: the check already runs
        window->cmdStop->click();
    });
    window->Command2->click();
    EXPECT_TRUE(sawRunning);
    EXPECT_FALSE(window->isChecking());
    // Fewer than 51 parsed pages means the stop cut the chain short.
    EXPECT_LT(window->ParsedFilesList->count(), 51);
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty()) << "a stopped check ends without its closing message";
    EXPECT_TRUE(window->Command2->isEnabled());
    EXPECT_FALSE(window->cmdStop->isVisible());
}

TEST_F(SiteMngrTest, EscStopsACheckAndClosingDuringOneClosesAfterIt)
{
    // Twenty chained pages plus index.html, 21 in all, if the run were not stopped.
    for (int i = 0; i < 20; ++i)
        write(QStringLiteral("p%1.html").arg(i), QStringLiteral("<A HREF=\"p%1.html\">").arg(i + 1).toUtf8());
    write("index.html", "<A HREF=\"p0.html\">");
    SiteMngr* window = siteRover();
    click(window, "index.html");
    // reject() is what Esc triggers. During a check it only stops the check, and the window stays
    // open.
    QTimer::singleShot(0, window, [&] { window->reject(); });
    window->Command2->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isChecking());
    EXPECT_LT(window->ParsedFilesList->count(), 21);

    // Closing during a check ends the check first, then the window closes. Neither run shows the
    // closing message.
    QTimer::singleShot(0, window, [&] { window->close(); });
    window->Command2->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(SiteMngrTest, ViewWithBrowser)
{
    SiteMngr* window = siteRover();
    window->Command1->click();
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{"Select a file in order to view it with browser."});
    EXPECT_TRUE(Fakes().shell->started.isEmpty());
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());

    // With Override set, the stored browser path is started as one program name, spaces and all.
    // The file path is passed as its single argument.
    SaveSetting(QStringLiteral("Apps"), QStringLiteral("Browser"), QStringLiteral("/opt/my browser/run"));
    SaveSetting(QStringLiteral("Apps"), QStringLiteral("Override"), QStringLiteral("1"));
    click(window, "logo.gif");
    window->Command1->click();
    ASSERT_EQ(Fakes().shell->started.size(), 1);
    EXPECT_EQ(Fakes().shell->started[0].first, QStringLiteral("/opt/my browser/run"));
    EXPECT_EQ(Fakes().shell->started[0].second, QStringList{root() + "logo.gif"});
    EXPECT_EQ(gSitePath, root() + "logo.gif");
}

TEST_F(SiteMngrTest, OpenWithQuorvan)
{
    MainForm()->show();
    SiteMngr* window = siteRover();
    click(window, "a.html");
    // The first press opens a.html in the editor; the second finds it already open and says so.
    window->Command3->click();
    ASSERT_TRUE(IsDocumentOpen(root() + "a.html"));
    window->Command3->click();
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{"Document is already open in Quorvan."});

    click(window, "logo.gif");
    // The file is removed after it was selected, so the list still shows it but opening it fails.
    QFile::remove(root() + "logo.gif");
    window->Command3->click();
    EXPECT_EQ(Fakes().messageBox->texts().last(), QStringLiteral("Document doesn't exist"));
}

TEST_F(SiteMngrTest, DoubleClickOpensThePageAtTheError)
{
    MainForm()->show();
    SiteMngr* window = siteRover();
    click(window, "index.html");
    window->Command2->click();
    // Row 1 is the missing x.gif. The editor opens the page that holds it and selects the link
    // text.
    window->ListView1_DblClick(window->ListView1->model()->index(1, 0));
    Form2* form = ActiveForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), root() + "index.html");
    EXPECT_EQ(form->RichTextBox1->SelText(), QStringLiteral("x.gif"));
}

TEST_F(SiteMngrTest, GlobalFindAndReplaceIsShownModally)
{
    QList<int> calls;
    // Replaces the Global Replace command with a recorder. Index 1 is the index that makes the
    // site manager command show its window modally.
    InstallCommand(Cmd::GlobalReplace, [&](const CommandArgs& args) { calls << args.index; });
    SiteMngr* window = siteRover();
    window->Command4->click();
    EXPECT_EQ(calls, QList<int>{1});
}

TEST_F(SiteMngrTest, RightClickOffersTheFunctionsMenu)
{
    // Sets the program that the graphics entry of the functions menu will start.
    SaveSetting(QStringLiteral("Apps"), QStringLiteral("ImageMapper"), QStringLiteral("/opt/paint"));
    SiteMngr* window = siteRover();
    auto rightClick = [&](const QString& name) {
        const QListWidgetItem* item = window->File1->findItems(name, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        // The context-menu signal is emitted at the item's centre, as a right-click there would
        // send it. The menu is hidden again so the action can be triggered directly, without
        // running the menu's own loop.
        emit window->File1->customContextMenuRequested(window->File1->visualItemRect(item).center());
        EXPECT_TRUE(window->mnuFunctions->isVisible());
        window->mnuFunctions->hide();
    };
    rightClick(QStringLiteral("logo.gif"));
    window->mnuOpenGraphics->trigger();
    ASSERT_EQ(Fakes().shell->started.size(), 1);
    EXPECT_EQ(Fakes().shell->started[0].first, QStringLiteral("/opt/paint"));
    EXPECT_EQ(Fakes().shell->started[0].second, QStringList{root() + "logo.gif"});

    rightClick(QStringLiteral("a.html"));
    bool viewed = false;
    // The quick view is recognised by its object name, then rejected so its modal run ends.
    AnswerNext<QDialog>([&](QDialog* view) {
        viewed = view->objectName() == QLatin1String("frmQuickView");
        view->reject();
    });
    window->mnuQuickView->trigger();
    EXPECT_TRUE(viewed);
}

// A stored program that cannot be started is never a key that does nothing: F7, F8 and the site
// manager's graphics command name it and say why, then offer the chooser; a cancel keeps it, a
// program chosen is stored and started in its place, with the picture for the graphics command.
TEST_F(SiteMngrTest, AStoredProgramThatCannotStartIsNamedWithWhyAndTheChooserOffered)
{
    // The file is made executable for its owner, but it is plain words with no interpreter line,
    // so starting it fails with the exec-format reason listed below.
    const QString unrunnable = write("tools/no interpreter", "just some words\n");
    ASSERT_TRUE(QFile::setPermissions(unrunnable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Each stored value with the reason the fake shell gives for failing to start it. These are a
    // path to nothing, a file that is no program, a bare name, and a path followed by an option,
    // which is kept as one name.
    const struct {
        QString stored;
        const char* why; // as the system says it
    } programs[] = {
        {root() + "removed/paint", "No such file or directory"},
        {unrunnable, "Exec format error"},
        {"paint", "No such file or directory"},
        {"/usr/bin/paint --new-window", "No such file or directory"},
    };
    const QString picture = root() + "logo.gif";
    SiteMngr* window = siteRover();
    ASSERT_NE(window, nullptr);
    // The three ways a stored program is started: two keys and the menu entry. Only the menu entry
    // passes the picture's path as an argument.
    const struct {
        const char* name;
        const char* key;
        const char* select;
        const char* title;
        std::function<void()> press;
        QStringList arguments;
    } callers[] = {
        {"F7", "ImageMapper", "Select the graphics program you wish to use.", "Select Graphics program...",
         [] { RunCommand(Cmd::mnuImageMapper); }, {}},
        {"F8", "FTPClient", "Select the FTP client you wish to use.", "Select FTP Client...",
         [] { RunCommand(Cmd::mnuFTP); }, {}},
        {"the graphics command", "ImageMapper", "Select the graphics program you wish to use.",
         "Select Graphics program...",
         [&] {
             const QListWidgetItem* item = window->File1->findItems("logo.gif", Qt::MatchExactly).value(0);
             ASSERT_NE(item, nullptr);
             emit window->File1->customContextMenuRequested(window->File1->visualItemRect(item).center());
             window->mnuFunctions->hide();
             window->mnuOpenGraphics->trigger();
         },
         {picture}},
    };
    // An executable script with an interpreter line stands as the program the user picks in the
    // chooser.
    const QString chosen = write("tools/paint", "#!/bin/sh\n");
    ASSERT_TRUE(QFile::setPermissions(chosen, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    for (const auto& caller : callers) {
        for (const auto& program : programs) {
            SCOPED_TRACE(std::string(caller.name) + " with " + program.stored.toStdString());
            Fakes().messageBox->calls.clear();
            Fakes().fileDialogs->calls.clear();
            Fakes().shell->started.clear();
            // The fake shell fails to start exactly the stored value, with that reason, and starts
            // anything else.
            Fakes().shell->startFailures = {{program.stored, QString::fromUtf8(program.why)}};
            SaveSetting("Apps", caller.key, program.stored);
            QString why = QString::fromUtf8(program.why);
            // The reason is shown in the middle of a sentence, so its first letter is lowered: "No
            // such file or directory" becomes "no such file or directory".
            why[0] = why[0].toLower();
            const QString said = "The program " + program.stored + " could not be started: " + why + ".\r\n"
                + caller.select;

            caller.press(); // the chooser cancelled
            EXPECT_EQ(Fakes().messageBox->texts(), QStringList{said});
            ASSERT_EQ(Fakes().fileDialogs->calls.size(), 1);
            EXPECT_EQ(Fakes().fileDialogs->calls[0].request.title, caller.title);
            // The failed attempt is still recorded as a start of the stored program, with the
            // caller's arguments.
            EXPECT_EQ(Fakes().shell->started, QList({qMakePair(program.stored, caller.arguments)}));
            EXPECT_EQ(GetSetting("Apps", caller.key), program.stored);

            // Queues the chooser's answer, so this second press picks chosen instead of
            // cancelling.
            Fakes().fileDialogs->openAnswers.push_back(FileDialogAnswer{{chosen}, 0});
            caller.press();
            // The message box calls are cleared only once per program, so the first press's
            // message is still there.
            EXPECT_EQ(Fakes().messageBox->texts(), QStringList({said, said}));
            EXPECT_EQ(Fakes().fileDialogs->calls.size(), 2);
            EXPECT_EQ(GetSetting("Apps", caller.key), chosen);
            // Entries 0 and 1 are the two failed attempts of the stored program, one per press.
            // Entry 2 is the chosen program.
            EXPECT_EQ(Fakes().shell->started.mid(2), QList({qMakePair(chosen, caller.arguments)}));
        }
    }
}

// The graphics command with no program to start as stored (a file there that is no program, a
// folder, nothing set and no desktop default) asks for one: the program chosen opens the picture,
// as the stored one would have.
TEST_F(SiteMngrTest, TheGraphicsProgramChosenInsteadOpensThePicture)
{
    const QString select = QStringLiteral("Select the graphics program you wish to use.");
    const QString page = write("tools/readme.txt", "not a program\n");
    QDir().mkpath(root() + "tools/folder");
    const struct {
        const char* name;
        QString stored;
        QString said;
    } cases[] = {
        {"a file that is no program", page, page + " is not a program.\r\n" + select},
        {"a folder", root() + "tools/folder", root() + "tools/folder is not a program.\r\n" + select},
        {"nothing set", "c:\\", "No default graphics program is set on this desktop.\r\n" + select},
    };
    const QString chosen = write("tools/paint", "#!/bin/sh\n");
    ASSERT_TRUE(QFile::setPermissions(chosen, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString picture = root() + "logo.gif";
    SiteMngr* window = siteRover();
    ASSERT_NE(window, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveSetting("Apps", "ImageMapper", c.stored);
        Fakes().messageBox->calls.clear();
        Fakes().shell->started.clear();
        // The chooser's answer is queued before the trigger, so each case picks chosen straight
        // away.
        Fakes().fileDialogs->openAnswers.push_back(FileDialogAnswer{{chosen}, 0});
        const QListWidgetItem* item = window->File1->findItems("logo.gif", Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        emit window->File1->customContextMenuRequested(window->File1->visualItemRect(item).center());
        window->mnuFunctions->hide();
        window->mnuOpenGraphics->trigger();
        EXPECT_EQ(Fakes().messageBox->texts(), QStringList{c.said});
        EXPECT_EQ(GetSetting("Apps", "ImageMapper"), chosen);
        // Only the chosen program is started: the stored value is never tried.
        EXPECT_EQ(Fakes().shell->started, QList({qMakePair(chosen, QStringList{picture})}));
    }
}

TEST_F(SiteMngrTest, AReportThatIsALinkElsewhereIsNamedInTheClosingMessageAndTheRowsStay)
{
    const QString elsewhere = outside() + "precious.txt";
    {
        QFile f(elsewhere);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    // The report's name is made a symbolic link to a file outside the site.
    ASSERT_TRUE(QFile::link(elsewhere, root() + kLinkReportName));
    SiteMngr* window = siteRover();
    click(window, "index.html");
    window->Command2->click();
    const QString index = root() + "index.html";
    EXPECT_EQ(rows(window),
              (QStringList{"b.html|Broken Link|" + index + "||2", "x.gif|Missing Image|" + index + "||4"}));
    // The file outside the site keeps its content: the report was not written through the link.
    EXPECT_EQ(readFile(elsewhere), "keep me");
    FileError link;
    link.problem = FileProblem::Link;
    // The closing message gains a paragraph naming the report and giving the link problem's cause,
    // after the usual done text.
    EXPECT_EQ(Fakes().messageBox->texts(),
              QStringList{SiteCheckDoneMessage(root()) + "\r\n\r\nThe report " + root() + kLinkReportName
                          + " could not be written.\r\n" + link.cause()});
}

TEST_F(SiteMngrTest, TheQuickViewReadsNoPictureThatIsAPipe)
{
    write("pipe.html", "<HTML><BODY><P>before</P><IMG SRC=\"pipe.gif\"><IMG SRC=\"logo.gif\"></BODY></HTML>");
    // A pipe named like a picture. The watchdog frees anything blocked on it, so a read of the
    // pipe fails the test instead of hanging it.
    const QString fifo = MakeFifo(root() + "pipe.gif");
    FifoWatchdog watchdog(fifo);
    frmQuickView view(root() + "pipe.html");
    // Showing the page reads its pictures.
    view.Viewer->resize(400, 300);
    // Grabbing the viewport paints the page, which is when the viewer loads the page's pictures.
    view.Viewer->viewport()->grab();
    EXPECT_TRUE(view.Viewer->toPlainText().contains("before"));
    EXPECT_FALSE(watchdog.fired()) << "the pipe was opened for reading";
}

// Check Site on a start page that is no page of a site (swapped in after the list was filled, or a
// link the list shows as a file) says why and does not start: the window stays as it was and no
// report is written or touched.
TEST_F(SiteMngrTest, CheckSiteOnAStartPageThatIsNoPageSaysWhyAndDoesNotStart)
{
    SiteMngr* window = siteRover();
    // Each case starts from the same state: an earlier report, no broken-links report, and a start
    // page showing one broken link at location 39.
    for (const NoPageCase& c : kNoPages) {
        SCOPED_TRACE(c.name);
        write(kLinkReportName, "earlier report");
        QFile::remove(root() + kBrokenLinksName);
        const QString start = root() + "start.html";
        write("start.html", "<TITLE>Start</TITLE><A HREF=\"gone.html\">");
        // Refreshes the file list so the rewritten start.html is listed again before it is
        // clicked.
        window->Dir1_Change();
        click(window, "start.html");
        const QStringList before = rows(window);
        ASSERT_EQ(before, QStringList{"gone.html|Broken Link|| 39|2"});
        // The start page is swapped for the case's file only after its rows are shown. Check Site
        // must then look at the file itself, not the list.
        ASSERT_TRUE(QFile::remove(start));
        // Kept until the end of the iteration, so a pipe's watchdog still covers the click below
        // and the cleanup.
        const auto watchdog = makeNoPage(c, start);
        Fakes().messageBox->calls.clear();

        window->Command2->click();
        EXPECT_EQ(Fakes().messageBox->texts(), QStringList{CantOpenText(start, c.cause)});
        EXPECT_EQ(readFile(root() + kLinkReportName), "earlier report");
        EXPECT_FALSE(QFileInfo::exists(root() + kBrokenLinksName));
        EXPECT_EQ(rows(window), before);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Site Rover"));
        EXPECT_EQ(window->ViewMode, QStringLiteral("Page"));
        EXPECT_EQ(window->AnalysisRunning, 0);
        EXPECT_FALSE(window->isChecking());
        EXPECT_TRUE(window->Command2->isEnabled());
        EXPECT_FALSE(window->Animation1->isVisible());
        // unlink removes a link, a pipe or a plain file, but fails on a real folder; the folder is
        // then removed whole.
        ASSERT_TRUE(::unlink(QFile::encodeName(start).constData()) == 0 || QDir(start).removeRecursively());
    }
}

// The page information, Check Links and the quick view read no file that is no page of a site:
// each says why, and shows nothing of it.
TEST_F(SiteMngrTest, PageInformationAndQuickViewOfALinkIntoTheSystemSayWhy)
{
    const QString environ = root() + "environ.html";
    // A page name that is a link into /proc, the kind of target the System cause refuses.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/environ"), environ));
    const QString cantOpen = CantOpenText(environ, FileProblem::System);
    SiteMngr* window = siteRover();
    click(window, "environ.html");
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{cantOpen});
    EXPECT_TRUE(rows(window).isEmpty());
    // Closes the Site Rover so the modal Check Links below runs on its own.
    window->reject();

    Fakes().messageBox->calls.clear();
    gSitePath = environ;
    gSiteFolder = root();
    gSiteWholeSite = gSiteWholeSite2 = 0;
    AnswerNext<SiteMngr>([&](SiteMngr* checkLinks) {
        EXPECT_TRUE(rows(checkLinks).isEmpty());
        checkLinks->reject();
    });
    // Index 1 with the flags cleared runs Check Links modally. The refusal message is shown, and
    // the window that opens has no rows.
    RunCommand(Cmd::SiteMngr, 1);
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{cantOpen});

    Fakes().messageBox->calls.clear();
    window = siteRover();
    const QListWidgetItem* item = window->File1->findItems("environ.html", Qt::MatchExactly).value(0);
    ASSERT_NE(item, nullptr);
    emit window->File1->customContextMenuRequested(window->File1->visualItemRect(item).center());
    window->mnuFunctions->hide();
    Fakes().messageBox->calls.clear();
    // Recorded modal windows are cleared so the test can show the quick view never opened.
    Fakes().modal->shown.clear();
    window->mnuQuickView->trigger();
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{cantOpen});
    EXPECT_TRUE(Fakes().modal->shown.isEmpty());
    // Built directly, the quick view also shows none of the file's text.
    frmQuickView view(environ);
    EXPECT_TRUE(view.Viewer->toPlainText().isEmpty());
}

// A picture swapped for a pipe after the list was filled is not waited on.
TEST_F(SiteMngrTest, APictureThatBecameAPipeIsNotWaitedOn)
{
    SiteMngr* window = siteRover();
    ASSERT_TRUE(QFile::remove(root() + "logo.gif"));
    // The picture is replaced by a pipe after the file list was filled, so only the click itself
    // can meet it.
    FifoWatchdog watchdog(MakeFifo(root() + "logo.gif"));
    click(window, "logo.gif");
    EXPECT_FALSE(watchdog.fired()) << "the pipe was opened for reading";
    // No picture is shown for the pipe.
    EXPECT_TRUE(window->Picture1->pixmap().isNull());
}

TEST_F(SiteMngrTest, PictureThatVanishedShowsMinusOneBytes)
{
    SiteMngr* window = siteRover();
    QFile::remove(root() + "logo.gif");
    click(window, "logo.gif");
    // With the file gone, the size shows as -1 bytes, written without a leading blank, and the
    // time as zero.
    EXPECT_EQ(window->Label9->text(), QStringLiteral("-1 bytes"));
    EXPECT_EQ(window->Label12->text(), QStringLiteral(" 0 minutes  0 seconds"));
}

TEST_F(SiteMngrTest, TheSplitterLiesBetweenTheListsNotOverThem)
{
    SiteMngr* window = siteRover();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Checks that the horizontal bar has height and overlaps neither list, and that the file list
    // starts on the row right after it.
    const auto clear = [window](const char* when) {
        SCOPED_TRACE(when);
        const QRect bar = window->Hsplitter->geometry();
        EXPECT_GT(bar.height(), 0);
        EXPECT_FALSE(window->Dir1->geometry().intersects(bar));
        EXPECT_FALSE(window->File1->geometry().intersects(bar));
        EXPECT_EQ(window->File1->geometry().top(), bar.bottom() + 1);
        // The first file shows whole below the bar.
        const QRect first = window->File1->visualItemRect(window->File1->item(0));
        // The first item's top is mapped into Picture3 so it can be compared with the bar's
        // geometry.
        EXPECT_GE(window->File1->viewport()->mapTo(window->Picture3, first.topLeft()).y(), bar.bottom() + 1);
    };
    ASSERT_GT(window->File1->count(), 0);
    clear("opened");
    // Drops the bar far down. The rules must hold after the lists are laid out again, and after
    // the window is resized.
    window->Dir1_DragDrop(QStringLiteral("Hsplitter"), 0, 1500);
    clear("after a drop");
    window->resize(window->width(), window->height() + 100);
    QCoreApplication::processEvents();
    clear("after resizing");
}

TEST_F(SiteMngrTest, Splitters)
{
    SiteMngr* window = siteRover();
    const int width = window->paneWidth();
    // A drop at 2175 keeps the pane width. The splitter still moves, to 50 less than the pane's
    // width.
    window->Dir1_DragDrop(QStringLiteral("Vsplitter"), 2175, 0);
    EXPECT_EQ(window->paneWidth(), width);
    EXPECT_EQ(window->splitterLeft(), width - 50);
    // A drop at 3000 is taken: the pane becomes 3000 wide and the splitter sits 50 to its left, at
    // 2950.
    window->Dir1_DragDrop(QStringLiteral("Vsplitter"), 3000, 0);
    EXPECT_EQ(window->paneWidth(), 3000);
    EXPECT_EQ(window->splitterLeft(), 2950);

    const int height = window->folderListHeight();
    const int top = window->fileListTop();
    // A drop at 199 changes neither the folder list nor the file list.
    window->Dir1_DragDrop(QStringLiteral("Hsplitter"), 0, 199);
    EXPECT_EQ(window->folderListHeight(), height);
    EXPECT_EQ(window->fileListTop(), top);
    const int bottom = window->fileListTop() + window->fileListHeight();
    window->Dir1_DragDrop(QStringLiteral("Hsplitter"), 0, 1500);
    EXPECT_EQ(window->folderListHeight(), 1500);
    // The folder list's top is derived from the file list's top, less the folder list's height and
    // the 35 between them. For example, top 1200 and height 1000 give 165, so after the drop the
    // file list's top is 165 + 1500 + 35 = 1700.
    const int dirTop = top - height - 35;
    EXPECT_EQ(window->fileListTop(), dirTop + 1500 + 35);
    // The file list's height follows from its old bottom edge, measured from the folder list's new
    // bottom, plus 65.
    EXPECT_EQ(window->fileListHeight(), bottom - (dirTop + 1500) + 65);
    EXPECT_EQ(window->hsplitterTop(), window->fileListTop() - 40);

    // A drop named for the file list moves neither splitter.
    window->Dir1_DragDrop(QStringLiteral("File1"), 5000, 5000);
    EXPECT_EQ(window->paneWidth(), 3000);
    EXPECT_EQ(window->folderListHeight(), 1500);
}

// The list follows a running check's rows where the check keeps them, and keeps them when it ends
// without being laid out afresh: what the user selected meanwhile stays selected.
TEST(SiteRowsModelTest, ShowsARunningChecksRowsAsTheyComeAndKeepsThemAtItsEnd)
{
    const QString page = QStringLiteral("/site/index.html");
    QList<SiteRow> found;
    // The model shows rows from a list it follows, and the caller tells it when that list has
    // grown.
    SiteRowsModel list;
    int resets = 0;
    QObject::connect(&list, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    list.follow(&found);
    found << SiteRow{QStringLiteral("a.html"), QStringLiteral("Broken Link"), page, QString(), kIconBrokenLink};
    // Appending to the followed list alone changes nothing shown until grown() is called.
    EXPECT_EQ(list.rowCount(), 0) << "shown only when the list is told";
    list.grown();
    ASSERT_EQ(list.rowCount(), 1);
    QItemSelectionModel selection(&list);
    selection.setCurrentIndex(list.index(0, 0), QItemSelectionModel::SelectCurrent | QItemSelectionModel::Rows);

    found << SiteRow{QStringLiteral("x.gif"), QStringLiteral("Missing Image"), page, QString(), kIconMissingImage};
    resets = 0;
    // keep() takes the final rows without a model reset. found can be cleared afterwards and the
    // rows remain, so the row selected while the check ran stays selected.
    list.keep(found);
    found.clear();
    EXPECT_EQ(resets, 0);
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.index(1, 0).data().toString(), QStringLiteral("x.gif"));
    EXPECT_EQ(list.index(1, 2).data().toString(), page);
    // The icon number kept in UserRole is the value of the row's icon kind.
    EXPECT_EQ(list.index(1, 0).data(Qt::UserRole).toInt(), int(kIconMissingImage));
    EXPECT_EQ(selection.currentIndex().row(), 0);
    EXPECT_TRUE(selection.isRowSelected(0));
}

} // namespace
