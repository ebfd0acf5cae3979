/*
 * Tests how new pages are started. It covers the template skeleton split into the text before and
 * after the caret, and template files listed from the program folder and the user's own folder. It
 * covers the Templates dialog, which opens a chosen file untitled or falls through to the standard
 * page under page properties, and how that dialog's OK is undone. The fixture drives the main
 * window through AnswerNext, which runs a queued answer when the next dialog of that type shows.
 * Answers must therefore be queued before the command that opens the dialog, in the order the
 * dialogs appear.
 */
#include "mainwindow/MainWindowFixture.h"
#include "pages/BGCOLOR.h"
#include "pages/NewPageData.h"
#include "pages/PageProperties.h"
#include "pages/TemplatePage.h"
#include "pages/Templates.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "support/ScopedLocale.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// The same time the fixture sets on the fake clock, so skeletons built here match the pages the
// commands create.
const QDateTime kAfternoon(QDate(1998, 4, 1), QTime(13, 5, 9));
// A pending description line that carries its own CRLF.
const QString kDescription = QStringLiteral("<META Name=\"description\" Content=\"A page\">\r\n");

// The description sits on the title's line straight after </TITLE>. The generator line follows in
// its own block of blank lines inside HEAD, which pushes the created comment one line lower than
// in the plain skeleton.
const QString kTemplatePageWithDescription = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\" \"http://www.w3.org/TR/REC-html40/loose.dtd\">\r\n"
    "\r\n"
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<TITLE>Document Title should be typed here</TITLE><META Name=\"description\" Content=\"A page\">\r\n"
    "\r\n"
    "<META Name=\"Generator\" Value=\"Quorvan for Windows - https://quorvan.example.org/\">\r\n"
    "\r\n"
    "</HEAD>\r\n"
    "\r\n"
    "\r\n"
    "<!-- Created on April 01, 1998  at 01:05 PM -->\r\n"
    "\r\n"
    "<BODY>\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "</BODY>\r\n"
    "</HTML>");

TEST(TemplatePageSkeleton, PendingDescriptionSharesTheTitleLine)
{
    EnglishLocale english;
    // head ends at <BODY> so that the caret goes where head meets tail. tail starts with the line
    // end of that BODY line.
    const NewPageParts page = TemplatePageSkeleton(kAfternoon, kNewPageTitle, kDescription, true);
    EXPECT_EQ(page.head + page.tail, kTemplatePageWithDescription);
    EXPECT_TRUE(page.head.endsWith(QStringLiteral("\r\n<BODY>")));
    EXPECT_EQ(page.tail, QStringLiteral("\r\n\r\n\r\n\r\n</BODY>\r\n</HTML>"));
}

TEST(TemplatePageSkeleton, WithoutMetaLinesTheGeneratorFollowsTheTitle)
{
    EnglishLocale english;
    const NewPageParts page = TemplatePageSkeleton(kAfternoon, kNewPageTitle, QString(), false);
    const QStringList lines = (page.head + page.tail).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[4], QStringLiteral("<title>document title should be typed here</title>"));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("<meta name=\"generator\" value=\"")));
    EXPECT_EQ(lines[10], QStringLiteral("<!-- created on april 01, 1998  at 01:05 pm -->"));
    EXPECT_EQ(lines[12], QStringLiteral("<body>"));
    EXPECT_EQ(lines[17], QStringLiteral("</html>"));
}

TEST(TemplateFiles, ListedByTheirExtensionInAnyCaseAndJoinedWithOneSlash)
{
    QTemporaryDir dir;
    // Only regular files whose extension is .qvt in any case are listed, in sorted order.
    // c.qvt.bak ends differently, and folder.qvt is a directory.
    for (const char* name : {"b.qvt", "A.QVT", "page.html", "c.qvt.bak"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QDir().mkpath(dir.filePath(QStringLiteral("folder.qvt")));
    EXPECT_EQ(TemplateFileNames(dir.path()), (QStringList{"A.QVT", "b.qvt"}));
    // Folder and name are joined with one slash, even when the folder is the root.
    EXPECT_EQ(TemplatePath(QStringLiteral("/opt/q"), QStringLiteral("a.qvt")), QStringLiteral("/opt/q/a.qvt"));
    EXPECT_EQ(TemplatePath(QStringLiteral("/"), QStringLiteral("a.qvt")), QStringLiteral("/a.qvt"));
}

TEST(TemplateFiles, EveryShippedTemplateIsAPageThatPagePropertiesCanRead)
{
    // The templates that ship with the program, in the data folder two levels above the test data.
    const QString folder = QDir::cleanPath(QStringLiteral(QV_TEST_DATA_DIR "/../../data"));
    const QStringList names = TemplateFileNames(folder);
    EXPECT_GE(names.size(), 3);
    // Each template must give page properties what it reads: a title, a BODY tag with an attribute
    // span, a head to take meta lines, and a closing </HTML> with CRLF.
    for (const QString& name : names) {
        QFile file(TemplatePath(folder, name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(FindTitleText(text)) << name.toStdString();
        EXPECT_TRUE(FindBodyAttributes(text)) << name.toStdString();
        EXPECT_TRUE(MetaLinesEdit(text, QString())) << name.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("</HTML>\r\n"))) << name.toStdString();
    }
}

class TemplatesTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The default locale is saved and set to US English so the month names in generated pages
        // match the expected English text.
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Upper-case tags, no colour layer and page properties on: the settings the expected page
        // texts assume.
        gTagCaseUpper = 1;
        gColorTags = 0;
        gShowPageProps = 1;
        MainForm()->show();
        Fakes().clock->fixed = kAfternoon;
        // A home of the test's own, so the user's templates folder holds what the test puts there.
        m_home = qgetenv("HOME");
        qputenv("HOME", m_dir.filePath(QStringLiteral("home")).toUtf8());
    }
    void TearDown() override
    {
        // Undone in reverse order of SetUp, before the base fixture tears down the window.
        qputenv("HOME", m_home);
        QLocale::setDefault(m_locale);
        MainWindowFixture::TearDown();
    }

    // Program-folder templates go under program/ in the fixture's folder, the folder that
    // m_programFolder names in the expectations below.
    void addTemplate(const QString& name, const QByteArray& bytes) { writeFile(QStringLiteral("program/") + name, bytes); }
    // A template of the user's own: in the XDG data folder of the test's own home.
    void addUserTemplate(const QString& name, const QByteArray& bytes)
    {
        writeFile(QStringLiteral("home/.qttest/share/quorvan/templates/") + name, bytes);
    }

    // Reads the names in the order the dialog lists them.
    static QStringList listedNames(const Templates* d)
    {
        QStringList names;
        for (int i = 0; i < d->File1->count(); ++i)
            names << d->File1->item(i)->text();
        return names;
    }

    // Answers the Templates dialog: picks row (or none) and clicks OK.
    static void chooseRow(int row)
    {
        // Queued now and run when the next Templates dialog shows. A negative row leaves the list
        // with no selection.
        AnswerNext<Templates>([row](Templates* d) {
            if (row >= 0)
                d->File1->setCurrentRow(row);
            d->Command1->click();
        });
    }

    QLocale m_locale;
    QByteArray m_home;
};

TEST_F(TemplatesTest, ListsTheProgramFoldersTemplatesOnly)
{
    // Only .qvt files are listed, sorted without regard to case (apple before Zebra), and nothing
    // is preselected.
    addTemplate(QStringLiteral("Zebra.qvt"), "<HTML></HTML>");
    addTemplate(QStringLiteral("apple.qvt"), "<HTML></HTML>");
    addTemplate(QStringLiteral("notes.txt"), "x");
    AnswerNext<Templates>([](Templates* d) {
        QStringList names;
        for (int i = 0; i < d->File1->count(); ++i)
            names << d->File1->item(i)->text();
        EXPECT_EQ(names, (QStringList{"apple.qvt", "Zebra.qvt"}));
        EXPECT_TRUE(d->File1->selectedItems().isEmpty());
        // Command2 closes the dialog without opening a page.
        d->Command2->click();
    });
    RunCommand(Cmd::Templates);
    // After the cancel no page is open and the dialog's default instance is unloaded.
    EXPECT_EQ(openCaptions(), QStringList());
    EXPECT_FALSE(DefaultInstance<Templates>::loaded());
}

// The user's own templates (the XDG data folder's quorvan/templates) stand beside the program
// folder's, in one list by name; where both folders hold a name, the user's is listed and opened.
TEST_F(TemplatesTest, ListsTheUsersTemplatesBesideTheProgramFoldersTheUsersFirst)
{
    // The user folder lies under the fixture's own home.
    EXPECT_EQ(UserTemplatesFolder(), m_dir.filePath(QStringLiteral("home/.qttest/share/quorvan/templates")));
    addTemplate(QStringLiteral("Basic.qvt"), "<P>the program's basic</P>\r\n");
    addTemplate(QStringLiteral("Zebra.qvt"), "<P>zebra</P>\r\n");
    addUserTemplate(QStringLiteral("Basic.qvt"), "<P>my basic</P>\r\n");
    addUserTemplate(QStringLiteral("apple.qvt"), "<P>my apple</P>\r\n");
    addUserTemplate(QStringLiteral("notes.txt"), "x");
    const QString user = UserTemplatesFolder();
    // For each row: the text the box should show, which lacks the template's final CRLF, and the
    // path gOpenFileName should hold.
    const struct {
        const char* name;
        const char* text;
        QString path;
    } listed[] = {
        {"apple.qvt", "<P>my apple</P>", user + QStringLiteral("/apple.qvt")},
        {"Basic.qvt", "<P>my basic</P>", user + QStringLiteral("/Basic.qvt")},
        {"Zebra.qvt", "<P>zebra</P>", m_programFolder + QStringLiteral("/Zebra.qvt")},
    };
    // Each round opens the dialog afresh and picks one row. The page it opens is untitled even
    // though gOpenFileName names its source.
    for (int row = 0; row < int(std::size(listed)); ++row) {
        SCOPED_TRACE(listed[row].name);
        AnswerNext<Templates>([row](Templates* d) {
            EXPECT_EQ(listedNames(d), (QStringList{"apple.qvt", "Basic.qvt", "Zebra.qvt"}));
            d->File1->setCurrentRow(row);
            d->Command1->click();
        });
        RunCommand(Cmd::Templates);
        ASSERT_NE(ActiveForm(), nullptr);
        EXPECT_EQ(ActiveForm()->RichTextBox1->Text(), QString::fromLatin1(listed[row].text));
        EXPECT_EQ(gOpenFileName, listed[row].path);
        EXPECT_TRUE(ActiveForm()->Caption().startsWith(QStringLiteral("Untitled:")));
    }
}

// Save As of a template goes to the user's templates folder, made for it, when the template type is
// chosen; the template saved there is listed by File > New.
TEST_F(TemplatesTest, SaveAsOfATemplateGoesToTheUsersTemplatesFolderAndFileNewListsIt)
{
    addTemplate(QStringLiteral("Basic.qvt"), "<P>basic</P>\r\n");
    const QString user = UserTemplatesFolder();
    // The folder must not exist yet, so that the test can show Save As makes it.
    ASSERT_FALSE(QFileInfo::exists(user));
    Form2* form = NewDocument();
    form->RichTextBox1->setText(QStringLiteral("<P>mine</P>"));
    // The queued answer for the save dialog: the file name in the user folder and the filter index
    // to report.
    Fakes().fileDialogs->saveAnswers.push_back(FileDialogAnswer{{user + QStringLiteral("/My Template.qvt")}, 8});
    form->FileSaveAs_Click();
    const auto& calls = Fakes().fileDialogs->calls;
    ASSERT_EQ(calls.size(), 1);
    const FileDialogRequest& request = calls[0].request;
    // Finds the template type among the filters and the folder tied to it; no other filter may
    // have a folder of its own.
    const qsizetype templateType = request.nameFilters.indexOf(QStringLiteral("Quorvan Template (*.qvt) (*.qvt)"));
    ASSERT_GE(templateType, 0) << request.nameFilters.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(request.filterFolders.value(int(templateType)), user);
    EXPECT_EQ(request.filterFolders.size(), 1);
    EXPECT_TRUE(QFileInfo(user).isDir()) << "made before the dialog shows it";
    // The saved file gains a trailing CRLF.
    EXPECT_EQ(readFile(user + QStringLiteral("/My Template.qvt")), "<P>mine</P>\r\n");

    // File > New now lists the saved template beside the program folder's.
    AnswerNext<Templates>([](Templates* d) {
        EXPECT_EQ(listedNames(d), (QStringList{"Basic.qvt", "My Template.qvt"}));
        d->Command2->click();
    });
    RunCommand(Cmd::Templates);
}

TEST_F(TemplatesTest, OkWithoutATemplateStartsTheStandardPageUnderPageProperties)
{
    chooseRow(-1);
    // Starts at -1 so that a dialog which never ran shows up as a failure.
    int building = -1;
    AnswerNext<BGCOLOR>([&](BGCOLOR* d) {
        // Read while the dialog shows: the building flag is set during page properties and cleared
        // after it.
        building = gBuildingNewDoc;
        EXPECT_EQ(gDocTitle, kNewPageTitle);
        // Command1 leaves page properties without applying it, so the skeleton stays as built.
        d->Command1->click();
    });
    RunCommand(Cmd::Templates);
    Form2* form = ActiveForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), QStringLiteral("Untitled:1"));
    EXPECT_TRUE(form->subWindow()->isMaximized());
    EXPECT_EQ(building, 1);
    EXPECT_EQ(gBuildingNewDoc, 0);
    const QString text = form->RichTextBox1->Text();
    EXPECT_EQ(text, TemplatePageSkeleton(kAfternoon, kNewPageTitle, QString(), true).head
                        + QStringLiteral("\r\n\r\n\r\n\r\n</BODY>\r\n</HTML>"));
    // The caret at the start of the first empty line after "<BODY>".
    EXPECT_EQ(form->RichTextBox1->SelStart(), text.indexOf(QStringLiteral("<BODY>")) + 8);
    // The tail after the caret is 22 characters: four CRLFs, </BODY>, CRLF and </HTML> make 24,
    // less the CRLF that ends the BODY line before the caret.
    EXPECT_EQ(form->RichTextBox1->SelStart(), text.size() - 22);
    // A page only built from the skeleton counts as unchanged, so Save stays disabled.
    EXPECT_FALSE(changed(form));
    EXPECT_FALSE(saveButtonEnabled());
}

TEST_F(TemplatesTest, PageConfirmedInPagePropertiesStaysChanged)
{
    chooseRow(-1);
    AnswerNext<BGCOLOR>([](BGCOLOR* d) {
        // A new title typed into the title box, then Command2 applies the dialog.
        d->Text5->setText(QStringLiteral("Mine"));
        d->Command2->click();
    });
    RunCommand(Cmd::Templates);
    Form2* form = ActiveForm();
    const QString text = form->RichTextBox1->Text();
    EXPECT_TRUE(text.contains(QStringLiteral("<TITLE>Mine</TITLE>")));
    // Applying page properties marks the page changed and enables Save, while the caret stays
    // where the skeleton put it.
    EXPECT_TRUE(changed(form));
    EXPECT_TRUE(saveButtonEnabled());
    EXPECT_EQ(form->RichTextBox1->SelStart(), text.size() - 22);
}

TEST_F(TemplatesTest, PendingMetaLinesGoIntoTheNewPageOnce)
{
    // A pending description, set before the command, as if queued by an earlier meta dialog.
    gMetaDescription = kDescription;
    chooseRow(-1);
    AnswerNext<BGCOLOR>([](BGCOLOR* d) { d->Command2->click(); });
    RunCommand(Cmd::Templates);
    const QString text = ActiveForm()->RichTextBox1->Text();
    // It appears exactly once, right after </TITLE>, and the pending lines are used up.
    EXPECT_EQ(text.count(QStringLiteral("Content=\"A page\"")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("</TITLE>") + kDescription));
    EXPECT_FALSE(HasPendingMetaLines());
}

TEST_F(TemplatesTest, NewButtonTakesThePendingMetaLinesToo)
{
    gMetaKeywords = QStringLiteral("<META Name=\"keywords\" Content=\"k\">\r\n");
    AnswerNext<BGCOLOR>([](BGCOLOR* d) { d->Command2->click(); });
    // The New button skips the Templates dialog and goes straight to page properties.
    NewPageCommand();
    EXPECT_EQ(ActiveForm()->RichTextBox1->Text().count(QStringLiteral("Content=\"k\"")), 1);
    EXPECT_FALSE(HasPendingMetaLines());
}

TEST_F(TemplatesTest, BlankNewDocumentsStayEmptyWithoutPageProperties)
{
    // Blank new documents skip both the skeleton and page properties.
    gBlankNewDoc = 1;
    chooseRow(-1);
    RunCommand(Cmd::Templates);
    Form2* form = ActiveForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->RichTextBox1->Text(), QString());
    EXPECT_EQ(form->RichTextBox1->SelStart(), 0);
    // Only the Templates dialog was shown, never page properties.
    EXPECT_EQ(Fakes().modal->shown, QStringList{"Templates"});
    // The document title is still reset to the default.
    EXPECT_EQ(gDocTitle, kNewPageTitle);
    EXPECT_FALSE(changed(form));
}

TEST_F(TemplatesTest, ChosenTemplateOpensUntitledEveryTime)
{
    addTemplate(QStringLiteral("Basic.qvt"), "<HTML><BODY>template</BODY></HTML>\r\n");
    // OK and a double-click both open the template, and each opening is a new Untitled page
    // numbered after the last.
    chooseRow(0);
    RunCommand(Cmd::Templates);
    AnswerNext<Templates>([](Templates* d) {
        d->File1->setCurrentRow(0);
        d->File1_DblClick();
    });
    RunCommand(Cmd::Templates);
    EXPECT_EQ(openCaptions(), (QStringList{"Untitled:1", "Untitled:2"}));
    // The box holds the template without its final CRLF.
    EXPECT_EQ(ActiveForm()->RichTextBox1->Text(), QStringLiteral("<HTML><BODY>template</BODY></HTML>"));
    EXPECT_EQ(gOpenFileName, m_programFolder + QStringLiteral("/Basic.qvt"));
    EXPECT_EQ(Fakes().modal->shown, (QStringList{"Templates", "Templates"}));
}

} // namespace

// One way of opening page properties, named for the trace.
struct PagePropertiesPath {
    const char* name;
    std::function<void()> open; // opens page properties, whose answer is already queued
    bool throughTemplates = false; // the template chooser comes first and takes its answer first
};

// Whichever way page properties opens, its OK is one step of the control's undo: typing after it is
// taken back alone (Ctrl+Z), then one Edit > Undo takes back the title and the BODY tag together.
TEST_F(TemplatesTest, PagePropertiesOkIsOneUndoStepFromEveryOpener)
{
    gColorTags = 1; // as the editor runs: the colour layer files its runs under every undo step
    const QString page = QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>T</TITLE>\r\n</HEAD>\r\n<BODY>\r\nx\r\n</BODY>\r\n</HTML>");
    // The caret is two characters into <BODY, so Edit Tag acts on the BODY tag.
    auto openPage = [&page] {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(page);
        form->RichTextBox1->setSelStart(page.indexOf(QStringLiteral("<BODY")) + 2);
        return form;
    };
    // The New button and Templates create their own page; the other two openers first open a ready
    // page.
    const PagePropertiesPath paths[] = {
        {"Page Properties command", [&] { openPage(); RunCommand(Cmd::BGCOLOR); }},
        {"New button", [] { NewPageCommand(); }},
        {"Templates", [] { RunCommand(Cmd::Templates); }, true},
        {"Edit Tag on BODY", [&] { openPage()->mnuEditTag->trigger(); }},
    };
    for (const PagePropertiesPath& p : paths) {
        SCOPED_TRACE(p.name);
        QString before;
        // The Templates answer must be queued ahead of the page properties answer.
        if (p.throughTemplates)
            chooseRow(-1);
        AnswerNext<BGCOLOR>([&before](BGCOLOR* d) {
            // Read inside the dialog, so before is the text just before OK applies.
            before = ActiveForm()->RichTextBox1->Text();
            d->Text5->setText(QStringLiteral("New title"));
            d->cmbBGColor->setEditText(QStringLiteral("navy"));
            d->Command2->click();
        });
        p.open();
        Form2* form = ActiveForm();
        ASSERT_NE(form, nullptr);
        RichTextBox* box = form->RichTextBox1;
        const QString after = box->Text();
        ASSERT_TRUE(after.contains(QStringLiteral("<TITLE>New title</TITLE>")));
        ASSERT_TRUE(after.contains(QStringLiteral("BGCOLOR=\"navy\"")));
        // The keystrokes go to the box only once it has focus.
        box->SetFocus();
        QTest::keyClicks(box, "qq");
        ASSERT_NE(box->Text(), after);
        // Ctrl+Z in the box undoes the typing only.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->Text(), after) << "Ctrl+Z takes back the typing alone";
        // Edit > Undo then reverts the page properties OK in a single step.
        form->mnuUndo->trigger();
        EXPECT_EQ(box->Text(), before) << "one Undo takes back the whole OK";
    }
}
