// The file pane's right-click menu: its items, when it shows, and each item's work.
#include "mainwindow/FilePaneFixture.h"
#include "platform/CommandTable.h"

#include <QMenu>
#include <QPushButton>

namespace {

// Shared setup for the popup tests: a small site of pages and pictures, plus a way to aim a click
// at a listed file so the right-click path can be driven directly.
class FilePanePopupTest : public FilePaneFixture {
protected:
    // Writes five text files with the same HTML body and two 3x2 GIF pictures. The filter cases
    // below depend on this exact set: the "html" filter keeps four of the five text files and
    // drops notes.txt, and "image" keeps logo.gif but not logo.bmp.
    void makeSite()
    {
        for (const char* name : {"index.htm", "INDEX2.HTM", "page.html", "shop.asp", "notes.txt"})
            siteFile(QString::fromLatin1(name), "<HTML></HTML>");
        gif(QStringLiteral("logo.gif"), 3, 2);
        gif(QStringLiteral("logo.bmp"), 3, 2); // a GIF by content; the name makes it viewable
    }

    // The middle of a listed file, where a click on it lands.
    QPoint on(const char* name) const
    {
        // The row is the name's index in listed(), so the name must be shown under the current
        // filter for the point to land on it.
        FileListBox* list = pane()->File1;
        return list->visualItemRect(list->item(listed().indexOf(QString::fromLatin1(name)))).center();
    }

    // Separators become "-" so a whole menu layout, separators included, compares as a single
    // list.
    static QStringList menuCaptions(const QMenu* menu)
    {
        QStringList captions;
        for (const QAction* action : menu->actions())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return captions;
    }
};

TEST_F(FilePanePopupTest, MenuHoldsItsItemsInOrder)
{
    Form2* form = untitled();
    // The popup's items and their order, with separators between the open/view group, the file
    // operations and the check/properties group.
    EXPECT_EQ(menuCaptions(form->mnuRightFileMenu),
              (QStringList{QStringLiteral("&Open file(s)..."), QStringLiteral("&Show"),
                           QStringLiteral("&View with Image Viewer..."), QStringLiteral("-"), QStringLiteral("&Copy..."),
                           QStringLiteral("Mo&ve..."), QStringLiteral("&Rename..."), QStringLiteral("&Delete..."),
                           QStringLiteral("-"), QStringLiteral("Check &Links..."), QStringLiteral("&Properties...")}));
    EXPECT_EQ(menuCaptions(form->mnuFileView),
              (QStringList{QStringLiteral("&HTML Files"), QStringLiteral("&Images"), QStringLiteral("&Both HTML and Images"),
                           QStringLiteral("&All Files")}));
    // Handlers and other code reach these actions by object name; streaming the name makes a
    // failure say which one is missing.
    for (const char* name : {"mnuRightFileOpen", "mnuRightFileView", "mnuFileCopy", "mnuFileMove", "mnuRename",
                             "mnuFileDelete", "mnuVerify", "mnuRightFileProps"})
        EXPECT_NE(form->findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;
    // The popup's own menu action is not visible; the menu appears only when it is popped up.
    EXPECT_FALSE(form->mnuRightFileMenu->menuAction()->isVisible());
}

TEST_F(FilePanePopupTest, RightClickOffersTheViewerForViewablePicturesOnly)
{
    makeSite();
    // With the "all" filter logo.bmp and notes.txt are listed, so they can be right-clicked at
    // all.
    misc(QStringLiteral("FileList"), QStringLiteral("all"));
    showSite();
    Form2* form = untitled();
    struct Case {
        const char* name;
        bool viewable;
    } const cases[] = {{"logo.bmp", true}, {"logo.gif", true}, {"index.htm", false}, {"notes.txt", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeCurrent(QString::fromLatin1(c.name));
        // Button 2 takes the right-button path, which pops up the menu for the file under the
        // point.
        pane()->File1_MouseDown(2, on(c.name), QPoint(10, 10));
        EXPECT_TRUE(form->mnuRightFileMenu->isVisible());
        EXPECT_EQ(form->mnuRightFileView->isVisible(), c.viewable);
        // Hiding the menu after each case makes the next isVisible check reflect only the next
        // click.
        form->mnuRightFileMenu->hide();
    }
}

TEST_F(FilePanePopupTest, NoMenuWithoutACurrentFileOrADocument)
{
    makeSite();
    showSite();
    Form2* form = untitled();
    // No row is current yet, and the click lands off every row, so the popup has nothing to act
    // on.
    ASSERT_EQ(pane()->File1->ListIndex(), -1);
    pane()->File1_MouseDown(2, QPoint(-1, -1), QPoint(10, 10)); // beside the files
    EXPECT_FALSE(form->mnuRightFileMenu->isVisible());

    form->Unload();
    // Runs the deferred deletion so the unloaded window is really gone before the second click.
    flushDeletes();
    makeCurrent(QStringLiteral("index.htm"));
    pane()->File1_MouseDown(2, on("index.htm"), QPoint(10, 10)); // nothing to pop up, and no failure
    EXPECT_EQ(ActiveForm(), nullptr);
}

// A right-click on a file that is not selected makes it the current and only selected file, so the
// menu acts on the file clicked; one on a selected file keeps the selection for the menu.
TEST_F(FilePanePopupTest, RightClickSelectsTheFileClickedUnlessItIsSelected)
{
    // Each case starts from index.htm current with page.html also selected. Clicking logo.gif
    // (unselected) leaves only logo.gif; clicking page.html or index.htm (both selected) keeps
    // both and leaves index.htm current.
    struct Case {
        const char* clicked;
        const char* current;
        QStringList selected;
    } const cases[] = {
        {"logo.gif", "logo.gif", {QStringLiteral("logo.gif")}},
        {"page.html", "index.htm", {QStringLiteral("index.htm"), QStringLiteral("page.html")}},
        {"index.htm", "index.htm", {QStringLiteral("index.htm"), QStringLiteral("page.html")}},
    };
    makeSite();
    showSite();
    untitled();
    FileListBox* list = pane()->File1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked);
        // The selection is reset for each case because the first case replaces it.
        makeCurrent(QStringLiteral("index.htm"));
        alsoSelect({QStringLiteral("page.html")});
        const int row = listed().indexOf(QString::fromLatin1(c.clicked));
        const QPoint on = list->visualItemRect(list->item(row)).center();
        // A real press sent to the viewport, so the list's own press handling runs before the
        // popup's, as it does for a user.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(on), QPointF(list->viewport()->mapToGlobal(on)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &press);
        EXPECT_EQ(pane()->CurrentFileName(), QString::fromLatin1(c.current));
        EXPECT_EQ(pane()->SelectedFileNames(), c.selected);
        EXPECT_TRUE(ActiveForm()->mnuRightFileMenu->isVisible());
        ActiveForm()->mnuRightFileMenu->hide();
    }
}

TEST_F(FilePanePopupTest, MoveFromTheMenuMovesTheFileRightClicked)
{
    makeSite();
    showSite();
    Form2* form = untitled();
    // Target folder inside the test's temporary folder, given as a canonical path.
    const QString target = QDir(m_dir.path()).canonicalPath() + QStringLiteral("/target");
    QDir().mkpath(target);
    makeCurrent(QStringLiteral("index.htm"));
    FileListBox* list = pane()->File1;
    const QPoint on = list->visualItemRect(list->item(listed().indexOf(QStringLiteral("page.html")))).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(on), QPointF(list->viewport()->mapToGlobal(on)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &press);
    // Closes the popup so it is not left open while the move dialog runs.
    form->mnuRightFileMenu->hide();
    // Runs when the move dialog is shown modally: it points the dialog's folder list at the
    // target, presses Command1 and hands back the dialog's own result.
    Fakes().modal->handlers.push_back([&target](QDialog* dialog) {
        auto* functions = qobject_cast<FileFunct*>(dialog);
        EXPECT_NE(functions, nullptr);
        if (functions) {
            EXPECT_TRUE(functions->Dir1->setPath(target));
            functions->Command1->click();
        }
        return dialog->result();
    });
    form->mnuFileMove_Click();
    // Only page.html, the file right-clicked, reaches the target; index.htm, current before the
    // click, stays in the site.
    EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList{QStringLiteral("page.html")});
    EXPECT_TRUE(QFileInfo::exists(m_site + QStringLiteral("/index.htm")));
}

// One filter menu item: the stored setting value, pointers to the Form2 action and its click
// handler, and the files the list must then show. Member pointers let one loop drive the same item
// on any window.
struct FilterItem {
    const char* value;
    QAction* Form2::*item;
    void (Form2::*handler)();
    QStringList listed;
};

TEST_F(FilePanePopupTest, ShowItemsSetTheFilterStoreItAndCheckOnlyThemselves)
{
    makeSite();
    const FilterItem items[] = {
        {"html", &Form2::mnuHTMLview, &Form2::mnuHTMLview_Click,
         {QStringLiteral("index.htm"), QStringLiteral("INDEX2.HTM"), QStringLiteral("page.html"), QStringLiteral("shop.asp")}},
        {"image", &Form2::mnuImageview, &Form2::mnuImageview_Click, {QStringLiteral("logo.gif")}},
        {"both", &Form2::mnuBothview, &Form2::mnuBothview_Click,
         {QStringLiteral("index.htm"), QStringLiteral("INDEX2.HTM"), QStringLiteral("logo.gif"), QStringLiteral("page.html"),
          QStringLiteral("shop.asp")}},
        {"all", &Form2::mnuAllFileview, &Form2::mnuAllFileview_Click,
         {QStringLiteral("index.htm"), QStringLiteral("INDEX2.HTM"), QStringLiteral("logo.bmp"), QStringLiteral("logo.gif"),
          QStringLiteral("notes.txt"), QStringLiteral("page.html"), QStringLiteral("shop.asp")}},
    };
    showSite();
    Form2* form = untitled();
    Form2* other = untitled();
    // Taken before the loop so the end of the test can show that clicks in one window leave the
    // other's marks alone.
    const bool otherBoth = other->mnuBothview->isChecked();
    for (const FilterItem& f : items) {
        SCOPED_TRACE(f.value);
        (form->*f.handler)();
        EXPECT_EQ(listed(), f.listed);
        EXPECT_EQ(GetSetting(QStringLiteral("Miscellaneous"), QStringLiteral("FileList"), QString()),
                  QString::fromLatin1(f.value));
        for (const FilterItem& g : items)
            EXPECT_EQ((form->*g.item)->isChecked(), &g == &f) << g.value;
    }
    // Other windows keep their marks.
    EXPECT_EQ(other->mnuBothview->isChecked(), otherBoth);

    // Chosen from the menu, the item does the same.
    form->mnuImageview->trigger();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("logo.gif")});
    EXPECT_TRUE(form->mnuImageview->isChecked());
    EXPECT_FALSE(form->mnuAllFileview->isChecked());
}

TEST_F(FilePanePopupTest, OpenFilesOpensTheSelectedPagesInOrderAndSkipsPictures)
{
    makeSite();
    showSite();
    untitled();
    makeCurrent(QStringLiteral("page.html"));
    // Three files are selected: two pages and a picture, with page.html current.
    alsoSelect({QStringLiteral("index.htm"), QStringLiteral("logo.gif")});
    SetSaveButtonEnabled(true);
    ActiveForm()->mnuRightFileOpen_Click();
    flushDeletes();
    // Pages open in list order, index.htm before page.html, although page.html was current;
    // logo.gif is skipped without a message, and the untitled window is gone from the list.
    EXPECT_EQ(openCaptions(), (QStringList{m_site + QStringLiteral("/index.htm"), m_site + QStringLiteral("/page.html")}));
    // The last page opened, page.html, is the one left as the open file and the first recent file.
    EXPECT_EQ(gOpenFileName, m_site + QStringLiteral("/page.html"));
    EXPECT_FALSE(saveButtonEnabled());
    EXPECT_EQ(GetSetting(QStringLiteral("Startup"), QStringLiteral("RecentFile1"), QString()),
              m_site + QStringLiteral("/page.html"));
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(FilePanePopupTest, OpenFilesWithOnlyPicturesOpensNothing)
{
    makeSite();
    showSite();
    Form2* form = untitled();
    makeCurrent(QStringLiteral("logo.gif"));
    SetSaveButtonEnabled(true);
    // With only a picture selected nothing opens: the untitled window stays and the save button
    // keeps its state.
    form->mnuRightFileOpen_Click();
    EXPECT_EQ(openCaptions(), QStringList{QStringLiteral("Untitled:1")});
    EXPECT_TRUE(saveButtonEnabled());
}

TEST_F(FilePanePopupTest, ViewItemShowsTheCurrentPicture)
{
    makeSite();
    misc(QStringLiteral("FileList"), QStringLiteral("all"));
    showSite();
    Form2* form = untitled();
    // logo.bmp is listed only under the "all" filter; its GIF content gives the 3x2 size.
    makeCurrent(QStringLiteral("logo.bmp"));
    form->mnuRightFileView_Click();
    ASSERT_TRUE(ImageViewerWindowExists());
    EXPECT_EQ(PicViewer()->picImage->PicturePath(), m_site + QStringLiteral("/logo.bmp"));
    EXPECT_EQ(PicViewer()->picImage->Picture().size(), QSize(3, 2));
}

TEST_F(FilePanePopupTest, CheckLinksSetsTheSiteVariablesAndShowsTheSiteManager)
{
    makeSite();
    showSite();
    Form2* form = untitled();
    int shown = 0;
    QString pathWhenShown;
    // The site manager command is installed as a counter that records gSitePath when called, which
    // shows the variables are set before the command runs.
    InstallCommand(Cmd::SiteMngr, [&] {
        ++shown;
        pathWhenShown = gSitePath;
    });
    // An upper-case .HTM name is accepted for checking.
    makeCurrent(QStringLiteral("INDEX2.HTM"));
    form->mnuVerify_Click();
    EXPECT_EQ(shown, 1);
    // The site folder keeps its trailing slash; both whole-site flags stay 0 for a single-file
    // check.
    EXPECT_EQ(gSiteFolder, m_site + QStringLiteral("/"));
    EXPECT_EQ(gSitePath, m_site + QStringLiteral("/INDEX2.HTM"));
    EXPECT_EQ(pathWhenShown, gSitePath);
    EXPECT_EQ(gSiteWholeSite, 0);
    EXPECT_EQ(gSiteWholeSite2, 0);
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(FilePanePopupTest, CheckLinksRefusesOtherFiles)
{
    makeSite();
    showSite();
    Form2* form = untitled();
    int shown = 0;
    InstallCommand(Cmd::SiteMngr, [&] { ++shown; });
    // shop.asp is listed with the pages but is not a type that can be checked.
    makeCurrent(QStringLiteral("shop.asp"));
    form->mnuVerify_Click();
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
    EXPECT_EQ(Fakes().messageBox->calls[0].text, QStringLiteral("Quorvan can't verify this type of file."));
    EXPECT_EQ(Fakes().messageBox->calls[0].style, vbOKOnly);
    // A refused file leaves the site variables untouched.
    EXPECT_EQ(gSitePath, QString());
    EXPECT_EQ(gSiteWholeSite, 0);
}

TEST_F(FilePanePopupTest, PropertiesShowTheCurrentFileOnly)
{
    makeSite();
    showSite();
    Form2* form = untitled();
    makeCurrent(QStringLiteral("page.html"));
    // Two files are selected, yet only one properties dialog is shown.
    alsoSelect({QStringLiteral("index.htm")});
    form->mnuRightFileProps_Click();
    EXPECT_EQ(Fakes().modal->shown, QStringList{QStringLiteral("FilePropertiesDialog")});
}

} // namespace
