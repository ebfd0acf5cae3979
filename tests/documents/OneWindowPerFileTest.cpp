/*
 * Checks that a file has only one document window, whatever name reaches it: a folder reached
 * through a symbolic link, the real folder, a hard link, or a path that passes through "..". SetUp
 * writes two pages into site/, links the folder linked to site and adds site/hard.htm as a hard
 * link to a.htm, so each row of kSecondNames names the same file two ways. Each looped test resets
 * the document tables before opening, so windows and messages from one row do not carry into the
 * next. The tests cover a refused second open, a global Replace that skips the open file, Save As
 * and export that will not write over it, and a window that is tracked by its new file after Save
 * As.
 */
#include "DocumentWindowFixture.h"
#include "platform/CommandTable.h"
#include "site/ReplaceEngine.h"

#include <unistd.h>

#include <vector>

namespace {

// The exact text of the refusal. Tests compare it as a one-item list, so any other message box
// shown alongside it also fails the check.
const QString kAlreadyOpen = QStringLiteral("Document is already open.");

// QFile::encodeName gives the local 8-bit form of a path, which the POSIX symlink and link calls
// take as a C string.
QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// How the second name of the open page is made: the page is site/a.htm, opened as openedAs and
// named again as otherName.
struct SecondName {
    const char* what;
    const char* openedAs;
    const char* otherName;
};

// Every looped test runs each row. The first two rows depend on the symbolic link made in SetUp,
// and the third depends on the hard link.
const std::vector<SecondName> kSecondNames = {
    {"a folder reached through a symbolic link", "linked/a.htm", "site/a.htm"},
    {"the real folder, then the link", "site/a.htm", "linked/a.htm"},
    {"a hard link", "site/a.htm", "site/hard.htm"},
    {"a path through another folder", "site/a.htm", "site/../site/a.htm"},
};

class OneWindowPerFileTest : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        // Both pages end in CR LF. The save checks later in this file expect that line end to come
        // back after the text the test types.
        m_page = writeFile("site/a.htm", "<P>old</P>\r\n");
        m_other = writeFile("site/b.htm", "<P>old</P>\r\n");
        // A relative target is resolved from the folder that holds the link, so "linked" points at
        // the sibling folder "site". ASSERT stops the test when the file system cannot make the
        // link.
        ASSERT_EQ(::symlink("site", encoded(path("linked")).constData()), 0);
        // The hard link makes site/hard.htm a second directory entry for the same file as a.htm,
        // so writing through either name changes what both names read.
        ASSERT_EQ(::link(encoded(m_page).constData(), encoded(path("site/hard.htm")).constData()), 0);
    }

    // A Replace of "old" by "new" over the real folder's pages, refusing what a window holds, as the
    // global replace window runs it.
    QList<FileResult> replaceInSite()
    {
        QList<FileResult> results;
        // The file list names a.htm twice, directly and as hard.htm. The caller reads the results
        // by their position in this list.
        ReplaceRun run(ReplaceRequest{"old", "new", true, ReplaceMode::Replace},
                       {m_page, m_other, path("site/hard.htm")}, {}, {});
        run.setRecoveryFolder(path("recovery"));
        ReplaceRun::Hooks hooks;
        // The run learns which files are open only through this hook, so the refusal of every name
        // depends on IsDocumentOpen recognising each one.
        hooks.isOpenInEditor = [](const QString& file) { return IsDocumentOpen(file); };
        hooks.fileDone = [&](const FileResult& r) { results << r; };
        // A failed EXPECT here only records the failure. The collected results are still returned,
        // so the caller's checks on their size and outcomes still run.
        EXPECT_TRUE(run.run(hooks));
        return results;
    }

    QString m_page;
    QString m_other;
};

TEST_F(OneWindowPerFileTest, AnotherNameOfAnOpenPageShowsItsWindow)
{
    for (const SecondName& name : kSecondNames) {
        SCOPED_TRACE(name.what);
        // Clears the windows opened for the previous row. Without this, the earlier window would
        // already hold the page and the open below would be refused.
        ResetDocumentTablesForTesting();
        Fakes().messageBox->calls.clear();
        ASSERT_TRUE(OpenDocumentFile(path(name.openedAs)));
        Form2* page = ActiveForm();
        NewDocument();

        EXPECT_TRUE(IsDocumentOpen(path(name.otherName)));
        // OpenDocumentFile returns false when it refuses. Exactly one message and still two
        // windows show that no third window was made.
        EXPECT_FALSE(OpenDocumentFile(path(name.otherName)));
        EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kAlreadyOpen});
        EXPECT_EQ(openWindowCount(), 2);
        EXPECT_EQ(ActiveForm(), page) << "the window that holds the file comes to the front";
        // The caption keeps the name the page was opened under, not the second name that was
        // refused.
        EXPECT_EQ(page->Caption(), path(name.openedAs));

        // The Open command stops there too.
        Fakes().messageBox->calls.clear();
        // The faked Open dialog answers with the second name, so the command takes the same path
        // as a direct open and must refuse in the same way.
        Fakes().fileDialogs->openAnswers.push_back(answer(path(name.otherName)));
        FileOpenCommand();
        EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kAlreadyOpen});
        EXPECT_EQ(openWindowCount(), 2);
        EXPECT_EQ(ActiveForm(), page);

        // The refusal must not mark any other file as open.
        EXPECT_FALSE(IsDocumentOpen(m_other));
    }
}

TEST_F(OneWindowPerFileTest, GlobalReplaceRefusesTheOpenPageUnderEveryName)
{
    for (const SecondName& name : kSecondNames) {
        SCOPED_TRACE(name.what);
        ResetDocumentTablesForTesting();
        // Both pages are rewritten because the previous row replaced b.htm's text and saved a.htm
        // with typed text.
        writeFile("site/a.htm", "<P>old</P>\r\n");
        writeFile("site/b.htm", "<P>old</P>\r\n");
        ASSERT_TRUE(OpenDocumentFile(path(name.openedAs)));
        Form2* page = ActiveForm();
        type(page, "<P>mine</P>");

        const QList<FileResult> results = replaceInSite();
        // There is one result per listed file. a.htm is refused as open; b.htm has one match
        // replaced; hard.htm is reported as the same file as an earlier entry, even when that
        // entry was refused.
        ASSERT_EQ(results.size(), 3);
        EXPECT_EQ(results[0].outcome, FileOutcome::OpenInEditor);
        EXPECT_EQ(results[1].outcome, FileOutcome::Searched);
        EXPECT_EQ(results[1].count, 1);
        EXPECT_EQ(results[2].outcome, FileOutcome::SameFile);
        // The open page's file on disk is untouched, while the other page got its replacement.
        EXPECT_EQ(readFile(m_page), "<P>old</P>\r\n");
        EXPECT_EQ(readFile(m_other), "<P>new</P>\r\n");

        // The window's next Save has nothing of another program's to overwrite.
        Fakes().messageBox->calls.clear();
        // No question is asked, because the file on disk is still as the window read it. The save
        // writes the window's text over it.
        page->FileSave_Click();
        EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
        EXPECT_EQ(readFile(m_page), "<P>mine</P><P>old</P>\r\n");
    }
}

// Runs with one setup only, not over kSecondNames. A window opened through the link must stop
// counting as open under the real path once it closes.
TEST_F(OneWindowPerFileTest, AClosedWindowOrAnotherFileIsNotOpen)
{
    ASSERT_TRUE(OpenDocumentFile(path("linked/a.htm")));
    Form2* page = ActiveForm();
    EXPECT_FALSE(IsDocumentOpen(m_other));
    // A name with no file behind it is not open.
    EXPECT_FALSE(IsDocumentOpen(path("site/missing.htm")));
    // Unload returns true when the window closes. The page is unchanged, so no question is asked
    // first.
    ASSERT_TRUE(page->Unload());
    EXPECT_FALSE(IsDocumentOpen(m_page));
    // Opening again under the real path succeeds and shows no "already open" message.
    EXPECT_TRUE(OpenDocumentFile(m_page));
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(OneWindowPerFileTest, NoOtherWindowSavesOrExportsOverAnOpenPage)
{
    for (const SecondName& name : kSecondNames) {
        SCOPED_TRACE(name.what);
        ResetDocumentTablesForTesting();
        writeFile("site/a.htm", "<P>old</P>\r\n");
        ASSERT_TRUE(OpenDocumentFile(path(name.openedAs)));
        Form2* page = ActiveForm();
        // The untitled window is the one that tries to write over the page.
        NewDocument();
        Form2* other = ActiveForm();
        type(other, "<P>other</P>");

        Fakes().messageBox->calls.clear();
        Fakes().fileDialogs->saveAnswers.push_back(answer(path(name.otherName)));
        // Save As aimed at the page's second name is refused with one message. The window stays
        // untitled and keeps its changed mark, so its text is not lost.
        other->FileSaveAs_Click();
        ASSERT_EQ(Fakes().messageBox->texts().size(), 1);
        EXPECT_TRUE(Fakes().messageBox->texts().first().contains(QStringLiteral("is open in a document window")));
        EXPECT_TRUE(IsUntitledCaption(other->Caption()));
        EXPECT_TRUE(DocStateOf(other)->Changed);

        // Nor an export, from that window or from the page's own.
        for (Form2* form : {other, page}) {
            Fakes().messageBox->calls.clear();
            Fakes().fileDialogs->saveAnswers.push_back(answer(path(name.otherName)));
            form->ExportFile("UNIX");
            EXPECT_EQ(Fakes().messageBox->texts().size(), 1);
        }
        // None of the three refused writes reached the disk.
        EXPECT_EQ(readFile(m_page), "<P>old</P>\r\n");

        // The page's own window still saves it without a question.
        Fakes().messageBox->calls.clear();
        type(page, "<P>mine</P>");
        // The refusals leave the page's own Save working as before: no question, and the typed
        // text is written ahead of the old text.
        page->FileSave_Click();
        EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
        EXPECT_EQ(readFile(m_page), "<P>mine</P><P>old</P>\r\n");
    }
}

TEST_F(OneWindowPerFileTest, AWindowSavedUnderANewNameIsKnownByTheNewFile)
{
    // Opens the page by its real path, with no second window, unlike the looped tests.
    ASSERT_TRUE(OpenDocumentFile(m_page));
    Form2* page = ActiveForm();
    Fakes().fileDialogs->saveAnswers.push_back(answer(path("site/c.htm")));
    // The faked Save dialog answers with site/c.htm. The window must then be tracked by the new
    // file under any of its names, and no longer by a.htm or by a.htm's hard link.
    page->FileSaveAs_Click();
    ASSERT_EQ(page->Caption(), path("site/c.htm"));
    EXPECT_TRUE(IsDocumentOpen(path("linked/c.htm")));
    EXPECT_FALSE(IsDocumentOpen(m_page));
    EXPECT_FALSE(IsDocumentOpen(path("site/hard.htm")));
}

} // namespace
