/*
 * Tests of the project manager dialog: each test queues a handler on the fake modal runner, opens
 * the dialog with ShowProjectManager, and the handler works its controls and hands back the
 * dialog's result. Projects are kept in settings under the Projects group, one number per project
 * with suffixed keys. Tests seed projects with StoreProject and read them back with stored().
 * After each run they check the message box texts, the working, image and save folder globals, the
 * folders the fake file pane was pointed at, and which Projects menu items are visible.
 */
#include "support/FakeFilePane.h"
#include "documents/DocumentWindowFixture.h"
#include "documents/ProjectManager.h"
#include "documents/RecentFiles.h"
#include "support/WorkingFolder.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Settings group that stored() reads the numbered project keys from.
const QString kProjects = QStringLiteral("Projects");

class ProjectManagerTest : public DocumentWindowFixture {
protected:
    // The site and site/images folders are made on disk so that a Create using them passes the
    // existing-folder checks that CreateRefusals shows rejecting a missing folder.
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        // The fake pane records each folder the program points it at; an empty list afterwards
        // means no project's folders were taken.
        m_pane = &InstallFakeFilePane();
        m_site = path(QStringLiteral("site"));
        m_images = path(QStringLiteral("site/images"));
        QDir().mkpath(m_images);
    }

    void TearDown() override
    {
        DocumentWindowFixture::TearDown();
    }

    // Shows the manager in the given mode and lets handler work its controls.
    void runManager(int mode, const std::function<void(ProjectManager*)>& handler)
    {
        // The handler must be queued before the dialog is shown, because the fake modal runner
        // takes it when the dialog opens. Returning dialog->result() reports Accepted only if a
        // command accepted. A dialog of another type fails the check and the handler is skipped.
        Fakes().modal->handlers.push_back([handler](QDialog* dialog) {
            auto* manager = qobject_cast<ProjectManager*>(dialog);
            EXPECT_NE(manager, nullptr);
            if (manager)
                handler(manager);
            return dialog->result();
        });
        // Tests pass 0 to create and 1 to open; OpenSwitchesToTheChosenProject sees gProjectMode
        // at 1 afterwards.
        ShowProjectManager(mode);
    }

    // Reads a key such as "2_ProjectName". The "<absent>" default tells a key never written apart
    // from one cleared to an empty string, which is what RemoveProject leaves (see
    // RemoveClearsTheKeysAndHidesTheItem).
    static QString stored(int n, const char* suffix)
    {
        return GetSetting(kProjects, QString::number(n) + QLatin1String(suffix), QStringLiteral("<absent>"));
    }

    // The project names in the list's row order.
    static QStringList listed(ProjectManager* manager)
    {
        QStringList out;
        for (int i = 0; i < manager->lstProjects->count(); ++i)
            out << manager->lstProjects->item(i)->text();
        return out;
    }

    FakeFilePane* m_pane = nullptr;
    QString m_site;
    QString m_images;
};

TEST_F(ProjectManagerTest, ControlsAndCaption)
{
    runManager(0, [](ProjectManager* m) {
        EXPECT_EQ(m->windowTitle(), QStringLiteral("Project Manager"));
        EXPECT_EQ(m->cmdCreate->text(), QStringLiteral("C&reate Project"));
        EXPECT_EQ(m->cmdOpen->text(), QStringLiteral("&Open Project"));
        EXPECT_EQ(m->cmdRemove->text(), QStringLiteral("&Remove Project"));
        EXPECT_EQ(m->cmdCancel->text(), QStringLiteral("&Cancel"));
        // Each control is found by its object name, so renaming one breaks this check.
        for (const char* name : {"lstProjects", "txtProjectName", "txtProjectFolder", "cmdBrowseFolder",
                                 "txtImageFolder", "cmdBrowseImage", "cmdCreate", "cmdOpen", "cmdRemove",
                                 "cmdCancel", "cmdHelp"})
            EXPECT_NE(m->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
        // Cancel ends the modal run so that ShowProjectManager returns.
        m->cmdCancel->click();
    });
    EXPECT_EQ(gProjectMode, 0);
    EXPECT_EQ(Fakes().modal->shown, QStringList{"ProjectManager"});
}

TEST_F(ProjectManagerTest, CreateStoresTheProjectAndSwitchesToIt)
{
    // A document window is opened first so its Projects menu items can be checked after the
    // project is created.
    Form2* doc = NewDocument();
    runManager(0, [&](ProjectManager* m) {
        m->txtProjectName->setText(QStringLiteral("My Site"));
        // Each browse click takes the next queued folder answer and puts it in the field, so each
        // answer is queued just before its click.
        Fakes().fileDialogs->folderAnswers.push_back(m_site);
        m->cmdBrowseFolder->click();
        Fakes().fileDialogs->folderAnswers.push_back(m_images);
        m->cmdBrowseImage->click();
        m->cmdCreate->click();
        EXPECT_EQ(m->result(), QDialog::Accepted);
    });
    EXPECT_EQ(stored(1, "_ProjectName"), QStringLiteral("My Site"));
    EXPECT_EQ(stored(1, "_ProjectFolder"), m_site);
    EXPECT_EQ(stored(1, "_ImageFolder"), m_images);
    EXPECT_EQ(gWorkingDirectory, m_site);
    EXPECT_EQ(gImageDirectory, m_images);
    EXPECT_EQ(gSaveDirectory, m_site);
    EXPECT_EQ(m_pane->folders, QStringList{m_site});
    const QList<QAction*> items = ProjectRecentItemsOf(doc);
    // items[0] is shown once any project exists (the separator), and items[1] carries project 1,
    // with the project name as its data.
    EXPECT_TRUE(items[0]->isVisible());
    EXPECT_TRUE(items[1]->isVisible());
    EXPECT_EQ(items[1]->data().toString(), QStringLiteral("My Site"));
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(ProjectManagerTest, CreateTakesTheFirstFreeNumberAndDefaultsTheImageFolder)
{
    // Numbers 1 and 3 are taken, so Create must use 2. Its image folder is left blank and defaults
    // to the web page folder.
    StoreProject({1, QStringLiteral("One"), m_site, m_images});
    StoreProject({3, QStringLiteral("Three"), m_site, m_images});
    runManager(0, [&](ProjectManager* m) {
        EXPECT_EQ(listed(m), (QStringList{"One", "Three"}));
        EXPECT_EQ(m->txtProjectName->text(), QString());
        m->txtProjectName->setText(QStringLiteral("Two"));
        m->txtProjectFolder->setText(m_site);
        m->cmdCreate->click();
    });
    EXPECT_EQ(stored(2, "_ProjectName"), QStringLiteral("Two"));
    EXPECT_EQ(stored(2, "_ImageFolder"), m_site);
}

TEST_F(ProjectManagerTest, CreateRefusals)
{
    struct Case {
        const char* name;
        QString folder;
        QString imageFolder;
        const char* message;
    };
    StoreProject({1, QStringLiteral("Taken"), m_site, m_images});
    const QString missing = path(QStringLiteral("missing"));
    // One refusal per row: a blank or all-whitespace name, a name already in use, an empty or
    // missing web page folder, and a missing image folder. A blank image folder is not refused (it
    // defaults).
    const Case cases[] = {
        {"", m_site, QString(), "Please type a name for the project."},
        {"   ", m_site, QString(), "Please type a name for the project."},
        {"Taken", m_site, QString(), "There is already a project named \"Taken\"."},
        {"New", QString(), QString(), "Please choose an existing folder for the web pages."},
        {"New", missing, QString(), "Please choose an existing folder for the web pages."},
        {"New", m_site, missing, "Please choose an existing folder for the images."},
    };
    for (const Case& c : cases) {
        // Cleared so each case sees only its own message.
        Fakes().messageBox->calls.clear();
        runManager(0, [&](ProjectManager* m) {
            m->txtProjectName->setText(QString::fromUtf8(c.name));
            m->txtProjectFolder->setText(c.folder);
            m->txtImageFolder->setText(c.imageFolder);
            m->cmdCreate->click();
            EXPECT_NE(m->result(), QDialog::Accepted) << c.name;
            // A refused Create leaves the dialog open, so Cancel is needed to end it.
            m->cmdCancel->click();
        });
        EXPECT_EQ(Fakes().messageBox->texts(), QStringList{QString::fromUtf8(c.message)}) << c.name;
        // Number 2 is the first free one after "Taken", so any write would land there.
        EXPECT_EQ(stored(2, "_ProjectName"), QStringLiteral("<absent>")) << c.name;
    }
}

TEST_F(ProjectManagerTest, AtMostFiveProjects)
{
    // With all five numbers taken, FreeProjectNumber returns 0, meaning none is free.
    for (int n = 1; n <= 5; ++n)
        StoreProject({n, QStringLiteral("P%1").arg(n), m_site, m_images});
    EXPECT_EQ(FreeProjectNumber(), 0);
    runManager(0, [&](ProjectManager* m) {
        m->txtProjectName->setText(QStringLiteral("Sixth"));
        m->txtProjectFolder->setText(m_site);
        m->cmdCreate->click();
        m->cmdCancel->click();
    });
    EXPECT_EQ(Fakes().messageBox->texts(),
              QStringList{"Five projects are kept at most. Please remove a project before creating a new one."});
    EXPECT_EQ(stored(6, "_ProjectName"), QStringLiteral("<absent>"));
}

TEST_F(ProjectManagerTest, OpenSwitchesToTheChosenProject)
{
    const QString other = path(QStringLiteral("other"));
    QDir().mkpath(other);
    StoreProject({2, QStringLiteral("Two"), m_site, m_images});
    StoreProject({4, QStringLiteral("Four"), other, other});
    runManager(1, [&](ProjectManager* m) {
        EXPECT_EQ(listed(m), (QStringList{"Two", "Four"}));
        // In open mode the first project is selected at the start, and its fields are filled in.
        EXPECT_EQ(m->txtProjectFolder->text(), m_site); // the first is chosen at the start
        m->lstProjects->setCurrentRow(1);
        // Changing the current row fills the fields from that project.
        EXPECT_EQ(m->txtProjectName->text(), QStringLiteral("Four"));
        m->cmdOpen->click();
        EXPECT_EQ(m->result(), QDialog::Accepted);
    });
    EXPECT_EQ(gProjectMode, 1);
    EXPECT_EQ(gWorkingDirectory, other);
    EXPECT_EQ(gSaveDirectory, other);
    EXPECT_EQ(m_pane->folders, QStringList{other});
}

TEST_F(ProjectManagerTest, OpenWithNothingToChoose)
{
    runManager(1, [&](ProjectManager* m) {
        EXPECT_FALSE(m->cmdOpen->isEnabled());
        // The button is disabled, so click() would do nothing; the slot is called directly to
        // reach its own check for an empty selection.
        m->cmdOpen_Click();
        EXPECT_NE(m->result(), QDialog::Accepted);
        m->cmdCancel->click();
    });
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{"Please choose a project from the list."});
}

TEST_F(ProjectManagerTest, RemoveClearsTheKeysAndHidesTheItem)
{
    Form2* doc = NewDocument();
    StoreProject({1, QStringLiteral("One"), m_site, m_images});
    StoreProject({2, QStringLiteral("Two"), m_site, m_images});
    RefreshProjectMenu();
    // Answers are used in order: the first Remove is answered No and leaves the list unchanged,
    // the second Yes.
    Fakes().messageBox->answers = {vbNo, vbYes};
    runManager(1, [&](ProjectManager* m) {
        m->lstProjects->setCurrentRow(1);
        m->cmdRemove->click(); // answered No
        EXPECT_EQ(listed(m), (QStringList{"One", "Two"}));
        m->cmdRemove->click(); // answered Yes
        EXPECT_EQ(listed(m), QStringList{"One"});
        m->cmdCancel->click();
    });
    ASSERT_EQ(Fakes().messageBox->calls.size(), 2);
    EXPECT_EQ(Fakes().messageBox->calls[0].text,
              QStringLiteral("Remove the project \"Two\" from the list?\r\nIts folders and files are not touched."));
    // The removed project's name key is cleared to an empty string rather than left unwritten.
    EXPECT_EQ(stored(2, "_ProjectName"), QString());
    EXPECT_EQ(stored(1, "_ProjectName"), QStringLiteral("One"));
    // Menu item n belongs to project number n, so removing Two hides items[2] while One's item and
    // the separator stay.
    const QList<QAction*> items = ProjectRecentItemsOf(doc);
    EXPECT_TRUE(items[1]->isVisible());
    EXPECT_FALSE(items[2]->isVisible());
    EXPECT_TRUE(items[0]->isVisible());
    EXPECT_TRUE(QFileInfo(m_site).isDir());

    // The last one gone takes the separator with it; the number is free again.
    HideProjectMenuItem(1);
    // Hiding the last visible project item also hides the separator at items[0].
    EXPECT_FALSE(items[0]->isVisible());
    // Clearing project 1 makes 1 the first free number again.
    RemoveProject(1);
    EXPECT_EQ(FreeProjectNumber(), 1);
}

// A project's folders are kept by their whole paths, so the project opens the same folders from
// wherever the program was started; a relative folder typed is made whole from the folder the
// program was started in, and a blank at its end is part of its name. A stored folder, web page or
// image folder alike, that is missing or was stored without its whole path, is named and the
// folders in use stay as they were, from the manager and from the Projects menu.
TEST_F(ProjectManagerTest, AProjectKeepsItsFoldersWholeAndAMissingOneIsNamed)
{
    enum class Way { Create, OpenInManager, OpenFromMenu };
    struct Row {
        const char* name;
        Way way;
        QString folder;      // typed, or stored
        QString imageFolder; // the same
        QString storedFolder;      // after Create
        QString storedImageFolder; // the same
        QString message;     // empty: the project's folders are taken
    };
    // Canonical so that the expected whole paths match the folders the code resolves, even if the
    // temporary folder's path passes through a link.
    const QString top = QDir(m_dir.path()).canonicalPath();
    const QString site = top + "/site";
    const QString gone = top + "/gone";
    const QString keep = QStringLiteral("\r\nThe working, image and save folders stay as they were.");
    // This folder's name really ends in a blank, so the "there by that name" row is accepted.
    const QString spaced = top + "/site ";
    QDir().mkpath(spaced);
    const QString blank = QStringLiteral("Its name as typed begins or ends with a blank.");
    // Rows that expect a message leave the stored folders empty. Worked example: with top as the
    // current folder, "./site/images/.." resolves to top/site and "site/./images/" to
    // top/site/images.
    const Row rows[] = {
        {"a relative folder typed", Way::Create, "site", "", site, site, ""},
        {"relative folders typed, winding", Way::Create, "./site/images/..", "site/./images/", site, site + "/images", ""},
        {"a whole folder typed", Way::Create, site, site + "/images", site, site + "/images", ""},
        {"a folder gone, opened in the manager", Way::OpenInManager, gone, gone, "", "",
         "The web page folder of the project \"P\" is missing:\r\n" + gone + keep},
        {"a folder gone, opened from the menu", Way::OpenFromMenu, gone, gone, "", "",
         "The web page folder of the project \"P\" is missing:\r\n" + gone + keep},
        {"a folder stored relative, opened in the manager", Way::OpenInManager, "site", "site/images", "", "",
         "The web page folder of the project \"P\" is stored without its whole path:\r\nsite" + keep},
        {"a folder stored relative, opened from the menu", Way::OpenFromMenu, "site", "site/images", "", "",
         "The web page folder of the project \"P\" is stored without its whole path:\r\nsite" + keep},
        {"a folder typed with a blank at its end, there by that name", Way::Create, spaced, "", spaced, spaced, ""},
        {"a folder typed with a blank at its end, not there by that name", Way::Create, site + "/images ", "", "", "",
         "Please choose an existing folder for the web pages.\r\n" + blank},
        {"an image folder typed with a blank at its end, not there by that name", Way::Create, site,
         site + "/images ", "", "", "Please choose an existing folder for the images.\r\n" + blank},
        {"an image folder gone, opened in the manager", Way::OpenInManager, site, gone, "", "",
         "The image folder of the project \"P\" is missing:\r\n" + gone + keep},
        {"an image folder gone, opened from the menu", Way::OpenFromMenu, site, gone, "", "",
         "The image folder of the project \"P\" is missing:\r\n" + gone + keep},
        {"an image folder stored relative, opened in the manager", Way::OpenInManager, site, "site/images", "", "",
         "The image folder of the project \"P\" is stored without its whole path:\r\nsite/images" + keep},
        {"an image folder stored relative, opened from the menu", Way::OpenFromMenu, site, "images", "", "",
         "The image folder of the project \"P\" is stored without its whole path:\r\nimages" + keep},
    };
    // The relative folders in the rows resolve against top, which startedIn makes the current
    // folder for the whole loop.
    const WorkingFolder startedIn(top);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts with number 1 free. The "/before" values then show whether a refusal
        // left the folders in use alone.
        RemoveProject(1);
        gWorkingDirectory = gSaveDirectory = QStringLiteral("/before");
        gImageDirectory = QStringLiteral("/before/images");
        m_pane->folders.clear();
        Fakes().messageBox->calls.clear();
        // Open rows store the folders directly, skipping the manager's checks, so missing or
        // relative values reach the open paths.
        if (row.way != Way::Create)
            StoreProject({1, QStringLiteral("P"), row.folder, row.imageFolder});
        if (row.way == Way::OpenFromMenu) {
            OpenProjectFolders(1);
        } else {
            runManager(row.way == Way::Create ? 0 : 1, [&](ProjectManager* m) {
                if (row.way == Way::Create) {
                    m->txtProjectName->setText(QStringLiteral("P"));
                    m->txtProjectFolder->setText(row.folder);
                    m->txtImageFolder->setText(row.imageFolder);
                    m->cmdCreate->click();
                } else {
                    m->cmdOpen->click();
                }
                // The dialog is accepted exactly when no message is expected; a refused dialog
                // still needs Cancel to close.
                EXPECT_EQ(m->result() == QDialog::Accepted, row.message.isEmpty());
                if (m->result() != QDialog::Accepted)
                    m->cmdCancel->click();
            });
        }
        if (row.message.isEmpty()) {
            EXPECT_TRUE(Fakes().messageBox->calls.isEmpty()) << Fakes().messageBox->texts().join(" / ").toStdString();
            EXPECT_EQ(stored(1, "_ProjectFolder"), row.storedFolder);
            EXPECT_EQ(stored(1, "_ImageFolder"), row.storedImageFolder);
            EXPECT_EQ(gWorkingDirectory, row.storedFolder);
            EXPECT_EQ(gImageDirectory, row.storedImageFolder);
            EXPECT_EQ(gSaveDirectory, row.storedFolder);
            EXPECT_EQ(m_pane->folders, QStringList{row.storedFolder});
        } else {
            EXPECT_EQ(Fakes().messageBox->texts(), QStringList{row.message});
            // A refused Create writes no name, so the key stays as empty as RemoveProject left it.
            if (row.way == Way::Create)
                EXPECT_EQ(stored(1, "_ProjectName"), QString());
            EXPECT_EQ(gWorkingDirectory, QStringLiteral("/before"));
            EXPECT_EQ(gImageDirectory, QStringLiteral("/before/images"));
            EXPECT_EQ(gSaveDirectory, QStringLiteral("/before"));
            EXPECT_TRUE(m_pane->folders.isEmpty());
        }
    }
}

TEST_F(ProjectManagerTest, CancelChangesNothing)
{
    gWorkingDirectory = QStringLiteral("/before");
    StoreProject({1, QStringLiteral("One"), m_site, m_images});
    // Cancel must leave the working folder and the file pane untouched even with a project
    // selected.
    runManager(1, [](ProjectManager* m) { m->cmdCancel->click(); });
    EXPECT_EQ(gWorkingDirectory, QStringLiteral("/before"));
    EXPECT_TRUE(m_pane->folders.isEmpty());
}

} // namespace
