/*
 * Tests for showing the active document, or a help page, in an external browser, and for how that
 * browser is chosen. Each test drives `PreviewInBrowser` with the settings key "Browser" or
 * "Browser2", or drives the help object from `MakeBrowserHelp`. It then checks what the fakes
 * recorded: programs the shell was told to start, files it was asked to open, message boxes, and
 * file dialog requests. The browser comes from the Apps settings, from the desktop's default
 * browser, or from a "Select Browser..." picker, and the chosen program is written back to the
 * key. Unsaved documents are saved first; changed documents are shown from a temporary page beside
 * their file.
 */
#include "documents/BrowserPreview.h"
#include "documents/DocumentWindowFixture.h"
#include "platform/CommandTable.h"
#include "settings/ShellServices.h"
#include "support/FakeXdgDesktop.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// Settings section that holds the browser keys, the "Override" flag and the other external
// programs' keys read here.
const QString kApps = QStringLiteral("Apps");
// Shown, with OK only, when there is no document to preview; nothing is started afterwards.
const QString kNoDocument = QStringLiteral("Open a document in order to link to browser.");
// Shown before the Save As dialog for an untitled document; the preview goes on only if that save
// succeeds.
const QString kSaveFirst = QStringLiteral("Save the document in order to view it using a browser.");
// Shown when no browser is stored or known to the desktop; the "Select Browser..." picker opens
// right after it.
const QString kNoBrowser = QStringLiteral("No default web browser is set on this desktop.\r\n"
                                          "Select the browser program you wish to use.");

// Builds the message shown when the picked file is not runnable; the picker then opens again, so
// one message appears per refused choice.
QString NotAProgram(const QString& path)
{
    return path + QStringLiteral(" is not a program.\r\nSelect the browser program you wish to use.");
}

class BrowserPreviewTest : public DocumentWindowFixture {
protected:
    // A saved document window showing name's file.
    Form2* openPage(const QString& name, const QByteArray& bytes)
    {
        // `writeFile` returns the full path, which is also the window's caption once opened.
        const QString file = writeFile(name, bytes);
        // Checked rather than asserted, so a failed open shows up in the later expectations
        // instead of stopping here.
        EXPECT_TRUE(OpenDocumentFile(file));
        return ActiveForm();
    }

    // Each entry pairs a started program with its argument list, in start order; a copy is
    // returned, so clearing needs `Fakes().shell->started` itself.
    static QList<QPair<QString, QStringList>> started() { return Fakes().shell->started; }

    // A program file the user may run, in the test's folder.
    QString program(const QString& name) const
    {
        // The content only needs to exist; the owner execute bit on the next line is what makes
        // the file acceptable to the picker as a program.
        const QString file = writeFile(name, "#!/bin/sh\n");
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return file;
    }
};

TEST_F(BrowserPreviewTest, NothingToShow)
{
    // No window is open at all.
    PreviewInBrowser(QStringLiteral("Browser"));
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kNoDocument});

    Fakes().messageBox->calls.clear();
    // A fresh untitled, unchanged document counts as nothing to show too, unlike the typed-into
    // untitled one in `UntitledDocumentIsSavedFirst`.
    NewDocument();
    PreviewInBrowser(QStringLiteral("Browser2"));
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kNoDocument});
    // `calls[0]` is the second call's message, because the list was cleared after the first one.
    EXPECT_EQ(Fakes().messageBox->calls[0].buttons(), vbOKOnly);
    EXPECT_TRUE(started().isEmpty());
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());
}

TEST_F(BrowserPreviewTest, UnchangedDocumentIsShownFromItsOwnFile)
{
    Form2* form = openPage(QStringLiteral("web/index.htm"), "<HTML></HTML>\r\n");
    SaveSetting(kApps, QStringLiteral("Browser"), QStringLiteral("/opt/view"));
    // With Override set to "1", browser #1 is the stored program rather than the desktop's.
    SaveSetting(kApps, QStringLiteral("Override"), QStringLiteral("1"));
    PreviewInBrowser(QStringLiteral("Browser"));
    ASSERT_EQ(started().size(), 1);
    EXPECT_EQ(started()[0].first, QStringLiteral("/opt/view"));
    // An unchanged document goes as its own file, which is the path the caption holds.
    EXPECT_EQ(started()[0].second, QStringList{form->Caption()});
    // No temporary page is written when the window matches its file.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("web/qvrntemp.htm"))));
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(BrowserPreviewTest, ABrowserOrLauncherThatCannotStartIsReported)
{
    openPage(QStringLiteral("web/index.htm"), "<HTML></HTML>\r\n");
    SaveSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("/opt/gone"));
    // Makes every start reported by the fake shell fail, so the browser's name is put in the
    // message.
    Fakes().shell->startResult = false;
    PreviewInBrowser(QStringLiteral("Browser2"));
    EXPECT_EQ(Fakes().messageBox->texts(),
              QStringList{"The browser /opt/gone could not be started.\r\nChoose the browser to use in the Options."});

    // Browser #1 not overridden: the desktop's browser.
    Fakes().messageBox->calls.clear();
    SaveSetting(kApps, QStringLiteral("Browser"), QStringLiteral("/opt/view"));
    // Override is still unset, so browser #1 resolves to the desktop's browser, and that name is
    // the one in the failure message.
    Fakes().desktopIntegration->browser = QStringLiteral("/usr/bin/webbrowser");
    PreviewInBrowser(QStringLiteral("Browser"));
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{"The browser /usr/bin/webbrowser could not be started.\r\n"
                                                       "Choose the browser to use in the Options."});
}

TEST_F(BrowserPreviewTest, ChangedDocumentIsShownFromTheTemporaryPageBesideIt)
{
    Form2* form = openPage(QStringLiteral("web/index.htm"), "<HTML></HTML>\r\n");
    // Offset 6 is just after "<HTML>", so the typed text lands between the two tags, as the
    // expected page below shows.
    form->RichTextBox1->setSelStart(6);
    type(form, QStringLiteral("<BODY>\r\nnew</BODY>"));
    ASSERT_TRUE(changed(form));
    // A path with a space, to show it is passed whole, as one program name.
    SaveSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("/opt/other browser/run"));

    PreviewInBrowser(QStringLiteral("Browser2"));

    const QString page = path(QStringLiteral("web/qvrntemp.htm"));
    // The temporary page takes the window's text and is named `qvrntemp.htm` in the document's own
    // folder.
    EXPECT_EQ(readFile(page), QByteArray("<HTML><BODY>\r\nnew</BODY></HTML>\r\n"));
    // The document itself is neither saved nor marked saved.
    EXPECT_EQ(readFile(path(QStringLiteral("web/index.htm"))), QByteArray("<HTML></HTML>\r\n"));
    // Writing the temporary page does not count as saving, so the window still has unsaved
    // changes.
    EXPECT_TRUE(changed(form));
    // The caption stays the document's path, never the temporary page's.
    EXPECT_EQ(form->Caption(), path(QStringLiteral("web/index.htm")));
    ASSERT_EQ(started().size(), 1);
    EXPECT_EQ(started()[0].first, QStringLiteral("/opt/other browser/run"));
    // The browser is given the temporary page, not the document.
    EXPECT_EQ(started()[0].second, QStringList{page});
}

TEST_F(BrowserPreviewTest, TemporaryPageKeepsTheDocumentsEncoding)
{
    // The single byte E9 is not valid UTF-8 on its own, so the document is held in an 8-bit
    // encoding.
    Form2* form = openPage(QStringLiteral("latin.htm"), "caf\xE9\r\n");
    type(form, QStringLiteral("x"));
    SaveSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("/opt/view"));
    PreviewInBrowser(QStringLiteral("Browser2"));
    // The typed "x" lands at the start, and E9 comes back as one byte, not re-encoded into two.
    EXPECT_EQ(readFile(path(QStringLiteral("qvrntemp.htm"))), QByteArray("xcaf\xE9\r\n"));
}

TEST_F(BrowserPreviewTest, TemporaryPageThatCannotBeWrittenIsNotShown)
{
    Form2* form = openPage(QStringLiteral("gone/index.htm"), "<P>\r\n");
    type(form, QStringLiteral("x"));
    // Deleting the document's folder makes writing the temporary page beside it fail.
    ASSERT_TRUE(QDir(path(QStringLiteral("gone"))).removeRecursively());
    SaveSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("/opt/view"));
    PreviewInBrowser(QStringLiteral("Browser2"));
    // A page that could not be written is not handed to any program.
    EXPECT_TRUE(started().isEmpty());
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());
}

TEST_F(BrowserPreviewTest, BrowserOneWithoutOverrideIsTheDesktopsBrowser)
{
    const QString page = path(QStringLiteral("index.htm"));
    openPage(QStringLiteral("index.htm"), "<P>\r\n");
    SaveSetting(kApps, QStringLiteral("Browser"), QStringLiteral("/opt/view"));
    // The fake desktop reports this as its default browser.
    Fakes().desktopIntegration->browser = QStringLiteral("/usr/bin/webbrowser");
    PreviewInBrowser(QStringLiteral("Browser")); // Override missing reads as "0"
    // An explicit "0" behaves as the missing setting did on the call before.
    SaveSetting(kApps, QStringLiteral("Override"), QStringLiteral("0"));
    PreviewInBrowser(QStringLiteral("Browser"));
    // Never the desktop's handler of page files, which may be an editor.
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());
    const QPair<QString, QStringList> desktopBrowser{QStringLiteral("/usr/bin/webbrowser"), QStringList{page}};
    // Both calls, with Override missing and with "0", started the desktop's browser.
    EXPECT_EQ(started(), QList({desktopBrowser, desktopBrowser}));

    // A desktop without a browser: the stored one.
    Fakes().shell->started.clear();
    // An empty desktop answer falls back to the stored browser #1 without any message.
    Fakes().desktopIntegration->browser.clear();
    PreviewInBrowser(QStringLiteral("Browser"));
    EXPECT_EQ(started(), QList({qMakePair(QStringLiteral("/opt/view"), QStringList{page})}));
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(BrowserPreviewTest, BrowserTwoNeverGoesToTheDefaultHandler)
{
    const QString page = path(QStringLiteral("index.htm"));
    openPage(QStringLiteral("index.htm"), "<P>\r\n");
    SaveSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("/opt/two"));
    // Override is set to "0" here only to show that Browser2 still uses its stored program.
    SaveSetting(kApps, QStringLiteral("Override"), QStringLiteral("0"));
    PreviewInBrowser(QStringLiteral("Browser2"));
    // The page is started with the named program, not passed to the desktop's file handler.
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());
    ASSERT_EQ(started().size(), 1);
    EXPECT_EQ(started()[0], qMakePair(QStringLiteral("/opt/two"), QStringList{page}));
}

TEST_F(BrowserPreviewTest, KnownBrowserNamesAreStartedWithThePageAsItsOwnArgument)
{
    const QString page = path(QStringLiteral("my page.htm"));
    openPage(QStringLiteral("my page.htm"), "<P>\r\n");
    SaveSetting(kApps, QStringLiteral("Override"), QStringLiteral("yes"));
    // Program names in either letter case are started directly, like any other stored browser.
    for (const char* browser : {"/opt/IEXPLORE.EXE", "/opt/netscape.exe"}) {
        Fakes().shell->started.clear();
        SaveSetting(kApps, QStringLiteral("Browser"), QString::fromLatin1(browser));
        PreviewInBrowser(QStringLiteral("Browser"));
        ASSERT_EQ(started().size(), 1) << browser;
        EXPECT_EQ(started()[0].first, QString::fromLatin1(browser));
        // The page path containing a space is one list element, so it needs no quoting.
        EXPECT_EQ(started()[0].second, QStringList{page}); // no quotes: it is one argument already
    }
}

TEST_F(BrowserPreviewTest, UntitledDocumentIsSavedFirst)
{
    Form2* form = NewDocument();
    type(form, QStringLiteral("<P>hello</P>"));
    const QString target = path(QStringLiteral("saved.htm"));
    // Queues the Save As answer the fake dialog returns.
    Fakes().fileDialogs->saveAnswers.push_back(answer(target));
    SaveSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("/opt/view"));

    PreviewInBrowser(QStringLiteral("Browser2"));

    // Only the "save first" message appears; the save and the start raise none.
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kSaveFirst});
    // The save adds a trailing CRLF to the typed text.
    EXPECT_EQ(readFile(target), QByteArray("<P>hello</P>\r\n"));
    EXPECT_EQ(form->Caption(), target);
    EXPECT_FALSE(changed(form));
    // The just-saved file is shown directly, so no temporary page is made.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("qvrntemp.htm"))));
    ASSERT_EQ(started().size(), 1);
    EXPECT_EQ(started()[0].second, QStringList{target});
}

TEST_F(BrowserPreviewTest, CancelledSaveMeansNoPreview)
{
    Form2* form = NewDocument();
    type(form, QStringLiteral("<P>hello</P>"));
    SaveSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("/opt/view"));
    PreviewInBrowser(QStringLiteral("Browser2")); // the Save As queue is empty: Cancel
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kSaveFirst});
    // The only dialog was the Save As; after the cancel, no browser picker was opened.
    EXPECT_EQ(Fakes().fileDialogs->calls.size(), 1);
    EXPECT_TRUE(started().isEmpty());
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());
    // The window stays untitled.
    EXPECT_TRUE(form->Caption().startsWith(QStringLiteral("Untitled:")));
}

TEST_F(BrowserPreviewTest, FailedSaveMeansNoPreview)
{
    Form2* form = NewDocument();
    type(form, QStringLiteral("<P>hello</P>"));
    // The folders do not exist, so writing the file fails.
    const QString target = path(QStringLiteral("no/such/folder/saved.htm"));
    Fakes().fileDialogs->saveAnswers.push_back(answer(target));
    SaveSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("/opt/view"));
    PreviewInBrowser(QStringLiteral("Browser2"));
    // The save reported its failure after the preview's own message.
    ASSERT_EQ(Fakes().messageBox->calls.size(), 2);
    EXPECT_EQ(Fakes().messageBox->calls[0].text, kSaveFirst);
    EXPECT_TRUE(Fakes().messageBox->calls[1].text.startsWith(QStringLiteral("Error# ")));
    EXPECT_TRUE(started().isEmpty());
    // A failed save leaves the window marked as changed.
    EXPECT_TRUE(changed(form));
}

TEST_F(BrowserPreviewTest, UnknownBrowserIsTakenFromTheDesktopAndStored)
{
    const QString page = path(QStringLiteral("index.htm"));
    openPage(QStringLiteral("index.htm"), "<P>\r\n");
    Fakes().desktopIntegration->browser = QStringLiteral("/usr/bin/webbrowser");
    SaveSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("C:\\"));
    PreviewInBrowser(QStringLiteral("Browser2"));
    EXPECT_EQ(GetSetting(kApps, QStringLiteral("Browser2")), QStringLiteral("/usr/bin/webbrowser"));
    ASSERT_EQ(started().size(), 1);
    EXPECT_EQ(started()[0], qMakePair(QStringLiteral("/usr/bin/webbrowser"), QStringList{page}));
    // Taking the desktop's browser raises no message.
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(BrowserPreviewTest, BrowserOneIsLearnedAndShowsThePageAtOnce)
{
    openPage(QStringLiteral("index.htm"), "<P>\r\n");
    Fakes().desktopIntegration->browser = QStringLiteral("/usr/bin/webbrowser");
    PreviewInBrowser(QStringLiteral("Browser")); // setting missing: "c:\"
    EXPECT_EQ(GetSetting(kApps, QStringLiteral("Browser")), QStringLiteral("/usr/bin/webbrowser"));
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());
    // The learned browser starts the page in the same call; it is not deferred to a later one.
    EXPECT_EQ(started(), QList({qMakePair(QStringLiteral("/usr/bin/webbrowser"), QStringList{path("index.htm")})}));
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(BrowserPreviewTest, UnknownBrowserIsAskedFor)
{
    const QString page = path(QStringLiteral("index.htm"));
    openPage(QStringLiteral("index.htm"), "<P>\r\n");
    // An empty stored value counts as not chosen; the fake desktop has no browser set in this
    // test.
    SaveSetting(kApps, QStringLiteral("Browser2"), QString());
    const QString chosen = program(QStringLiteral("opt/chosen"));
    Fakes().fileDialogs->openAnswers.push_back(answer(chosen));
    PreviewInBrowser(QStringLiteral("Browser2"));

    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kNoBrowser});
    ASSERT_EQ(Fakes().fileDialogs->calls.size(), 1);
    const FileDialogRequest& request = Fakes().fileDialogs->calls[0].request;
    EXPECT_EQ(request.title, QStringLiteral("Select Browser..."));
    // The filter in use is the first of the three, since the program files checked here have no
    // extension.
    EXPECT_EQ(request.filterIndex, 0); // All Files: programs have no ".exe" here
    EXPECT_EQ(request.nameFilters.size(), 3);
    // The picked program is stored under the key it was asked for.
    EXPECT_EQ(GetSetting(kApps, QStringLiteral("Browser2")), chosen);
    ASSERT_EQ(started().size(), 1);
    EXPECT_EQ(started()[0], qMakePair(chosen, QStringList{page}));
}

TEST_F(BrowserPreviewTest, TheDesktopsAnswerIsLeftInRegValue)
{
    openPage(QStringLiteral("index.htm"), "<P>\r\n");
    Fakes().desktopIntegration->browser = QStringLiteral("/usr/bin/webbrowser");
    // Seeds the global with a value the desktop lookup must overwrite.
    gRegValue = QStringLiteral("earlier");
    SaveSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("c:\\"));
    PreviewInBrowser(QStringLiteral("Browser2"));
    // After the lookup, the global holds the desktop's browser path.
    EXPECT_EQ(gRegValue, QStringLiteral("/usr/bin/webbrowser"));
}

TEST_F(BrowserPreviewTest, AnEarlierRegValueIsNotTakenForTheDesktopsAnswer)
{
    openPage(QStringLiteral("index.htm"), "<P>\r\n");
    // The stale value must not be taken for a browser; the desktop itself knows none.
    gRegValue = QStringLiteral("/opt/stale");
    PreviewInBrowser(QStringLiteral("Browser2")); // the desktop knows no browser: the user is asked
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kNoBrowser});
    EXPECT_EQ(Fakes().fileDialogs->calls.size(), 1);
    EXPECT_TRUE(started().isEmpty());
    // The default argument comes back, so the key was never written.
    EXPECT_EQ(GetSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("<absent>")), QStringLiteral("<absent>"));
}

TEST_F(BrowserPreviewTest, CancelledBrowserChoiceLeavesTheSettingUnset)
{
    openPage(QStringLiteral("index.htm"), "<P>\r\n");
    // No setting and no desktop browser; the empty answer queue makes the picker cancel.
    PreviewInBrowser(QStringLiteral("Browser2"));
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kNoBrowser});
    EXPECT_EQ(GetSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("<absent>")), QStringLiteral("<absent>"));
    EXPECT_TRUE(started().isEmpty());
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());
}

// The desktop's defaults looked up for real, in a fake desktop's files.
void UseTheDesktopsOwnLookup()
{
    // Keeps every other fake but swaps in the real desktop lookup, which then reads the fake
    // desktop's files.
    Platform services = platform();
    services.desktopIntegration = MakeRealPlatform().desktopIntegration;
    setPlatform(services);
}

// A desktop whose only trace of its browser is the database a fresh installation has.
void InstallBrowser(FakeXdgDesktop& desktop)
{
    desktop.program(QStringLiteral("webbrowser"));
    // A desktop entry running the program with the URL, declaring HTML and the http scheme.
    desktop.entry(QStringLiteral("webbrowser.desktop"), QStringLiteral("webbrowser %u"),
                  "MimeType=text/html;x-scheme-handler/http;\n");
    // The cache maps the http scheme handler to that entry, which is how the lookup finds the
    // browser.
    desktop.write(QStringLiteral("usr/share/applications/mimeinfo.cache"),
                  "[MIME Cache]\nx-scheme-handler/http=webbrowser.desktop;\n");
}

TEST_F(BrowserPreviewTest, TheBrowserComesFromTheSettingsElseTheDesktop)
{
    // Each row gives the key read, what is stored beforehand, whether the desktop has a browser,
    // and which program should start.
    const struct {
        const char* name;
        const char* key;
        const char* stored; // nullptr: nothing stored
        bool desktopHasBrowser;
        const char* started; // "desktop": the desktop's browser; nullptr: none, the user was asked
    } cases[] = {
        {"stored browser", "Browser2", "/opt/stored", true, "/opt/stored"},
        {"F4 on a fresh desktop", "Browser", nullptr, true, "desktop"},
        {"browser #2 not chosen yet", "Browser2", "c:\\", true, "desktop"},
        {"a desktop without a browser", "Browser", nullptr, false, nullptr},
    };
    // One document serves every row; only the desktop and the settings change per row.
    openPage(QStringLiteral("index.htm"), "<P>\r\n");
    UseTheDesktopsOwnLookup();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new fake desktop that lasts only for that iteration.
        FakeXdgDesktop desktop;
        if (c.desktopHasBrowser)
            InstallBrowser(desktop);
        const QString desktopBrowser = desktop.path(QStringLiteral("bin/webbrowser"));
        const QString key = QString::fromLatin1(c.key);
        // A separate settings file per row, named after the row, so no stored value carries over.
        SetSettingsFileForTesting(path(QStringLiteral("store-%1.ini").arg(c.name)));
        if (c.stored)
            SaveSetting(kApps, key, QString::fromLatin1(c.stored));
        Fakes().shell->started.clear();
        Fakes().messageBox->calls.clear();

        PreviewInBrowser(key);

        // With no browser anywhere, the picker's empty answer queue cancels it, so nothing starts.
        if (!c.started) {
            EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kNoBrowser});
            EXPECT_TRUE(started().isEmpty()); // the picker was cancelled
            continue;
        }
        // Maps the "desktop" marker to the fake desktop's own program path.
        const QString browser = qstrcmp(c.started, "desktop") == 0 ? desktopBrowser : QString::fromLatin1(c.started);
        EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
        EXPECT_EQ(started(), QList({qMakePair(browser, QStringList{path(QStringLiteral("index.htm"))})}));
        // Whatever started is now the stored value, including the row where it was already stored.
        EXPECT_EQ(GetSetting(kApps, key), browser);
    }
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());
}

TEST_F(BrowserPreviewTest, ADesktopWithoutABrowserIsToldSoAndOnlyAProgramIsTaken)
{
    // Opened through File > Open, which leaves the page's name in the frame's file dialog.
    const QString page = writeFile(QStringLiteral("site/index.htm"), "<P>\r\n");
    // The page is queued as the File > Open answer, so the frame's dialog last saw its name and
    // folder.
    Fakes().fileDialogs->openAnswers.push_back(answer(page));
    RunCommand(Cmd::FileOpen);
    ASSERT_NE(ActiveForm(), nullptr);
    ASSERT_EQ(ActiveForm()->Caption(), page);
    UseTheDesktopsOwnLookup();
    // A fake desktop without `InstallBrowser`, so the lookup finds no default.
    FakeXdgDesktop desktop; // no default browser
    const QString browser = desktop.program(QStringLiteral("webbrowser"));
    const QString folder = desktop.path(QStringLiteral("bin"));
    // Drops the File > Open call, so only the picker's requests are counted below.
    Fakes().fileDialogs->calls.clear();
    // Queues, in order, the page (not runnable), a folder, and then the real program.
    for (const QString& chosen : {page, folder, browser})
        Fakes().fileDialogs->openAnswers.push_back(answer(chosen));

    PreviewInBrowser(QStringLiteral("Browser")); // F4

    // One "no browser" message, then one message per refused pick.
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList({kNoBrowser, NotAProgram(page), NotAProgram(folder)}));
    ASSERT_EQ(Fakes().fileDialogs->calls.size(), 3);
    for (const FakeFileDialogs::Call& call : Fakes().fileDialogs->calls) {
        EXPECT_EQ(call.request.title, QStringLiteral("Select Browser..."));
        // Every picker request starts in the fake desktop's bin folder, not the page's folder left
        // by File > Open.
        EXPECT_EQ(call.request.startFolder, folder); // the folder of installed programs
        // No file name is suggested, so the page's name is not offered again.
        EXPECT_EQ(call.request.fileName, QString());
    }
    EXPECT_EQ(GetSetting(kApps, QStringLiteral("Browser")), browser);
    EXPECT_EQ(started(), QList({qMakePair(browser, QStringList{page})}));
}

TEST_F(BrowserPreviewTest, ARefusedOrCancelledBrowserIsNotStoredAndIsAskedForAgain)
{
    const QString page = path(QStringLiteral("index.htm"));
    openPage(QStringLiteral("index.htm"), "<P>\r\n");
    UseTheDesktopsOwnLookup();
    FakeXdgDesktop desktop;
    // The page is refused; then the empty queue cancels the picker, giving two dialog calls.
    Fakes().fileDialogs->openAnswers.push_back(answer(page)); // then Cancel
    PreviewInBrowser(QStringLiteral("Browser"));
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList({kNoBrowser, NotAProgram(page)}));
    EXPECT_EQ(Fakes().fileDialogs->calls.size(), 2);
    // A refused or cancelled choice stores nothing under the key.
    EXPECT_EQ(GetSetting(kApps, QStringLiteral("Browser"), QStringLiteral("<absent>")), QStringLiteral("<absent>"));

    // Every later F4 and F1 asks again rather than failing to start the page.
    Fakes().messageBox->calls.clear();
    PreviewInBrowser(QStringLiteral("Browser"));
    // Help reads the same browser #1 key, so it asks as the preview does.
    MakeBrowserHelp()->showContents();
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList({kNoBrowser, kNoBrowser}));
    EXPECT_TRUE(started().isEmpty());
}

TEST_F(BrowserPreviewTest, HelpPagesOpenInTheBrowser)
{
    // Help pages are looked up under this folder's help subfolder.
    SetProgramFolder(path(QStringLiteral("program")));
    writeFile(QStringLiteral("program/help/index.html"), "<P>contents</P>");
    writeFile(QStringLiteral("program/help/10.html"), "<P>tutorial</P>");
    const QString contents = path(QStringLiteral("program/help/index.html"));
    const QString tutorial = path(QStringLiteral("program/help/10.html"));
    const std::shared_ptr<IHelp> help = MakeBrowserHelp();

    Fakes().desktopIntegration->browser = QStringLiteral("/usr/bin/webbrowser");
    help->showContents();
    // Topic 10 maps to the page named "10.html".
    help->showTopic(10);
    help->showTopic(77); // no page of its own: the contents
    const QString browser = QStringLiteral("/usr/bin/webbrowser");
    EXPECT_EQ(started(), QList({qMakePair(browser, QStringList{contents}), qMakePair(browser, QStringList{tutorial}),
                                qMakePair(browser, QStringList{contents})}));
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());

    // With the browser chosen in the Options, that one.
    Fakes().shell->started.clear();
    // Override "1" makes help use the stored browser #1, as the preview does.
    SaveSetting(kApps, QStringLiteral("Override"), QStringLiteral("1"));
    SaveSetting(kApps, QStringLiteral("Browser"), QStringLiteral("/opt/chosen"));
    help->showTopic(10);
    EXPECT_EQ(started(), QList({qMakePair(QStringLiteral("/opt/chosen"), QStringList{tutorial})}));

    // No browser known anywhere: asked for, as the preview asks.
    Fakes().shell->started.clear();
    Fakes().desktopIntegration->browser.clear();
    SaveSetting(kApps, QStringLiteral("Override"), QStringLiteral("0"));
    SaveSetting(kApps, QStringLiteral("Browser"), QStringLiteral("c:\\"));
    const QString picked = program(QStringLiteral("opt/picked"));
    Fakes().fileDialogs->openAnswers.push_back(answer(picked));
    help->showContents();
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kNoBrowser});
    EXPECT_EQ(started(), QList({qMakePair(picked, QStringList{contents})}));
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());
}

TEST_F(BrowserPreviewTest, AStandInStoredForAProgramCountsAsNotChosen)
{
    const QString page = path(QStringLiteral("index.htm"));
    openPage(QStringLiteral("index.htm"), "<P>\r\n");
    SetProgramFolder(path(QStringLiteral("program")));
    const QString contents = writeFile(QStringLiteral("program/help/index.html"), "<P>contents</P>");
    const struct {
        const char* reader;
        const char* key;
        std::function<void()> run;
        QStringList arguments;
    } readers[] = {
        {"F4", "Browser", [] { PreviewInBrowser(QStringLiteral("Browser")); }, {page}},
        {"F5", "Browser2", [] { PreviewInBrowser(QStringLiteral("Browser2")); }, {page}},
        {"Help", "Browser", [] { MakeBrowserHelp()->showContents(); }, {contents}},
        {"F8", "FTPClient", [] { RunExternalProgram(QStringLiteral("FTP")); }, {}},
        {"graphics", "ImageMapper", [] { RunExternalProgram(QStringLiteral("GraphicsProgram")); }, {}},
    };
    // What the Options dialog stored from its greyed box, and the marker in either letter case.
    const char* const standIns[] = {"default browser", "c:\\", "C:\\", "Default Browser"};
    // A name with a space, so it must survive being stored and started whole.
    const QString chosen = program(QStringLiteral("opt/chosen program"));
    int store = 0;
    for (const auto& reader : readers) {
        for (const char* standIn : standIns) {
            SCOPED_TRACE(std::string(reader.reader) + " with " + standIn);
            SetSettingsFileForTesting(path(QStringLiteral("store-%1.ini").arg(++store)));
            const QString key = QString::fromLatin1(reader.key);
            SaveSetting(kApps, key, QString::fromLatin1(standIn));
            Fakes().shell->started.clear();
            Fakes().messageBox->calls.clear();
            Fakes().fileDialogs->calls.clear();
            // Exactly one answer is queued, so a second picker would cancel and fail the checks
            // below.
            Fakes().fileDialogs->openAnswers.push_back(answer(chosen));

            reader.run();

            EXPECT_EQ(Fakes().fileDialogs->calls.size(), 1);
            // Only the one "not chosen" message is allowed; all texts are printed if more appear.
            EXPECT_EQ(Fakes().messageBox->calls.size(), 1) << Fakes().messageBox->texts().join(" | ").toStdString();
            EXPECT_EQ(GetSetting(kApps, key), chosen);
            EXPECT_EQ(started(), QList({qMakePair(chosen, reader.arguments)}));
            // Drops an answer left unused, so it cannot feed the next pair's picker.
            Fakes().fileDialogs->openAnswers.clear();
        }
    }
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());
    // Clears the program folder so later tests do not find these help pages.
    SetProgramFolder(QString());
}

TEST(BrowserPreviewHelpers, BrowserFromCommandLine)
{
    struct Case {
        const char* commandLine;
        const char* browser;
    };
    // A quoted program is taken whole with its quotes removed; an unquoted one ends at the first
    // space, and arguments are dropped.
    const Case cases[] = {
        {"\"C:\\Program Files\\Browser\\browse.exe\" -nohome", "C:\\Program Files\\Browser\\browse.exe"},
        {"C:\\B\\VIEW.EXE %1", "C:\\B\\VIEW.EXE"},
        {"/usr/bin/webbrowser", "/usr/bin/webbrowser"},
        {"\"/opt/my browser/run\"", "/opt/my browser/run"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BrowserFromCommandLine(QString::fromUtf8(c.commandLine)), QString::fromUtf8(c.browser));
}

TEST(BrowserPreviewHelpers, TemporaryPagePath)
{
    // The temporary page sits in the document's folder under a fixed name.
    EXPECT_EQ(TemporaryPagePath(QStringLiteral("/web/site/index.htm")), QStringLiteral("/web/site/qvrntemp.htm"));
    EXPECT_EQ(TemporaryPagePath(QStringLiteral("/index.htm")), QStringLiteral("/qvrntemp.htm"));
    // A bare file name still gets a folder put in front; only the end is checked, since that
    // folder depends on the current one.
    EXPECT_TRUE(TemporaryPagePath(QStringLiteral("index.htm")).endsWith(QStringLiteral("/qvrntemp.htm")));
}

} // namespace
