#include "documents/BrowserPreview.h"
#include "documents/DocumentWindowFixture.h"
#include "settings/ShellServices.h"

#include <QFileInfo>

namespace {

const QString kApps = QStringLiteral("Apps");
const QString kNoDocument = QStringLiteral("Open a document in order to link to browser.");
const QString kSaveFirst = QStringLiteral("Save the document in order to view it using a browser.");
const QString kNoBrowser = QStringLiteral("Browser statement not found in Windows Registry.\r\n"
                                          "Select the file/path of the browser you wish to use.");

class BrowserPreviewTest : public DocumentWindowFixture {
protected:
    // A saved document window showing name's file.
    Form2* openPage(const QString& name, const QByteArray& bytes)
    {
        const QString file = writeFile(name, bytes);
        EXPECT_TRUE(OpenDocumentFile(file));
        return ActiveForm();
    }

    static QList<QPair<QString, QStringList>> started() { return Fakes().shell->started; }
};

TEST_F(BrowserPreviewTest, NothingToShow)
{
    PreviewInBrowser(QStringLiteral("Browser"));
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kNoDocument});

    Fakes().messageBox->calls.clear();
    NewDocument();
    PreviewInBrowser(QStringLiteral("Browser2"));
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kNoDocument});
    EXPECT_EQ(Fakes().messageBox->calls[0].buttons(), vbOKOnly);
    EXPECT_TRUE(started().isEmpty());
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());
}

TEST_F(BrowserPreviewTest, UnchangedDocumentIsShownFromItsOwnFile)
{
    Form2* form = openPage(QStringLiteral("web/index.htm"), "<HTML></HTML>\r\n");
    SaveSetting(kApps, QStringLiteral("Browser"), QStringLiteral("/opt/view"));
    SaveSetting(kApps, QStringLiteral("Override"), QStringLiteral("1"));
    PreviewInBrowser(QStringLiteral("Browser"));
    ASSERT_EQ(started().size(), 1);
    EXPECT_EQ(started()[0].first, QStringLiteral("/opt/view"));
    EXPECT_EQ(started()[0].second, QStringList{form->Caption()});
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("web/qvrntemp.htm"))));
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(BrowserPreviewTest, ABrowserOrLauncherThatCannotStartIsReported)
{
    openPage(QStringLiteral("web/index.htm"), "<HTML></HTML>\r\n");
    SaveSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("/opt/gone"));
    Fakes().shell->startResult = false;
    PreviewInBrowser(QStringLiteral("Browser2"));
    EXPECT_EQ(Fakes().messageBox->texts(),
              QStringList{"The browser /opt/gone could not be started.\r\nChoose the browser to use in the Options."});

    Fakes().messageBox->calls.clear();
    SaveSetting(kApps, QStringLiteral("Browser"), QStringLiteral("/opt/view"));
    Fakes().shell->openResult = false;
    PreviewInBrowser(QStringLiteral("Browser"));
    ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
    EXPECT_TRUE(Fakes().messageBox->calls[0].text.startsWith("No program could be started to open " + path("web/index.htm")));
}

TEST_F(BrowserPreviewTest, ChangedDocumentIsShownFromTheTemporaryPageBesideIt)
{
    Form2* form = openPage(QStringLiteral("web/index.htm"), "<HTML></HTML>\r\n");
    form->RichTextBox1->setSelStart(6);
    type(form, QStringLiteral("<BODY>\r\nnew</BODY>"));
    ASSERT_TRUE(changed(form));
    SaveSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("/opt/other browser/run"));

    PreviewInBrowser(QStringLiteral("Browser2"));

    const QString page = path(QStringLiteral("web/qvrntemp.htm"));
    EXPECT_EQ(readFile(page), QByteArray("<HTML><BODY>\r\nnew</BODY></HTML>\r\n"));
    // The document itself is neither saved nor marked saved.
    EXPECT_EQ(readFile(path(QStringLiteral("web/index.htm"))), QByteArray("<HTML></HTML>\r\n"));
    EXPECT_TRUE(changed(form));
    EXPECT_EQ(form->Caption(), path(QStringLiteral("web/index.htm")));
    ASSERT_EQ(started().size(), 1);
    EXPECT_EQ(started()[0].first, QStringLiteral("/opt/other browser/run"));
    EXPECT_EQ(started()[0].second, QStringList{page});
}

TEST_F(BrowserPreviewTest, TemporaryPageKeepsTheDocumentsEncoding)
{
    Form2* form = openPage(QStringLiteral("latin.htm"), "caf\xE9\r\n");
    type(form, QStringLiteral("x"));
    SaveSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("/opt/view"));
    PreviewInBrowser(QStringLiteral("Browser2"));
    EXPECT_EQ(readFile(path(QStringLiteral("qvrntemp.htm"))), QByteArray("xcaf\xE9\r\n"));
}

TEST_F(BrowserPreviewTest, TemporaryPageThatCannotBeWrittenIsNotShown)
{
    Form2* form = openPage(QStringLiteral("gone/index.htm"), "<P>\r\n");
    type(form, QStringLiteral("x"));
    ASSERT_TRUE(QDir(path(QStringLiteral("gone"))).removeRecursively());
    SaveSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("/opt/view"));
    PreviewInBrowser(QStringLiteral("Browser2"));
    EXPECT_TRUE(started().isEmpty());
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());
}

TEST_F(BrowserPreviewTest, DefaultHandlerForBrowserOneWithoutOverride)
{
    const QString page = path(QStringLiteral("index.htm"));
    openPage(QStringLiteral("index.htm"), "<P>\r\n");
    SaveSetting(kApps, QStringLiteral("Browser"), QStringLiteral("/opt/view"));
    PreviewInBrowser(QStringLiteral("Browser"));
    EXPECT_EQ(Fakes().shell->opened, QStringList{page});
    EXPECT_TRUE(started().isEmpty());

    // Override missing reads as "0" too.
    Fakes().shell->opened.clear();
    SaveSetting(kApps, QStringLiteral("Override"), QStringLiteral("0"));
    PreviewInBrowser(QStringLiteral("Browser"));
    EXPECT_EQ(Fakes().shell->opened, QStringList{page});
}

TEST_F(BrowserPreviewTest, BrowserTwoNeverGoesToTheDefaultHandler)
{
    const QString page = path(QStringLiteral("index.htm"));
    openPage(QStringLiteral("index.htm"), "<P>\r\n");
    SaveSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("/opt/two"));
    SaveSetting(kApps, QStringLiteral("Override"), QStringLiteral("0"));
    PreviewInBrowser(QStringLiteral("Browser2"));
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());
    ASSERT_EQ(started().size(), 1);
    EXPECT_EQ(started()[0], qMakePair(QStringLiteral("/opt/two"), QStringList{page}));
}

TEST_F(BrowserPreviewTest, KnownBrowserNamesAreStartedWithThePageAsItsOwnArgument)
{
    const QString page = path(QStringLiteral("my page.htm"));
    openPage(QStringLiteral("my page.htm"), "<P>\r\n");
    SaveSetting(kApps, QStringLiteral("Override"), QStringLiteral("yes"));
    for (const char* browser : {"/opt/IEXPLORE.EXE", "/opt/netscape.exe"}) {
        Fakes().shell->started.clear();
        SaveSetting(kApps, QStringLiteral("Browser"), QString::fromLatin1(browser));
        PreviewInBrowser(QStringLiteral("Browser"));
        ASSERT_EQ(started().size(), 1) << browser;
        EXPECT_EQ(started()[0].first, QString::fromLatin1(browser));
        EXPECT_EQ(started()[0].second, QStringList{page}); // no quotes: it is one argument already
    }
}

TEST_F(BrowserPreviewTest, UntitledDocumentIsSavedFirst)
{
    Form2* form = NewDocument();
    type(form, QStringLiteral("<P>hello</P>"));
    const QString target = path(QStringLiteral("saved.htm"));
    Fakes().fileDialogs->saveAnswers.push_back(answer(target));
    SaveSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("/opt/view"));

    PreviewInBrowser(QStringLiteral("Browser2"));

    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kSaveFirst});
    EXPECT_EQ(readFile(target), QByteArray("<P>hello</P>\r\n"));
    EXPECT_EQ(form->Caption(), target);
    EXPECT_FALSE(changed(form));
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
    EXPECT_EQ(Fakes().fileDialogs->calls.size(), 1);
    EXPECT_TRUE(started().isEmpty());
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());
    EXPECT_TRUE(form->Caption().startsWith(QStringLiteral("Untitled:")));
}

TEST_F(BrowserPreviewTest, FailedSaveMeansNoPreview)
{
    Form2* form = NewDocument();
    type(form, QStringLiteral("<P>hello</P>"));
    const QString target = path(QStringLiteral("no/such/folder/saved.htm"));
    Fakes().fileDialogs->saveAnswers.push_back(answer(target));
    SaveSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("/opt/view"));
    PreviewInBrowser(QStringLiteral("Browser2"));
    // The save reported its failure after the preview's own message.
    ASSERT_EQ(Fakes().messageBox->calls.size(), 2);
    EXPECT_EQ(Fakes().messageBox->calls[0].text, kSaveFirst);
    EXPECT_TRUE(Fakes().messageBox->calls[1].text.startsWith(QStringLiteral("Error# ")));
    EXPECT_TRUE(started().isEmpty());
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
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(BrowserPreviewTest, BrowserOneIsLearnedEvenWhenTheDefaultHandlerShowsThePage)
{
    openPage(QStringLiteral("index.htm"), "<P>\r\n");
    Fakes().desktopIntegration->browser = QStringLiteral("/usr/bin/webbrowser");
    PreviewInBrowser(QStringLiteral("Browser")); // setting missing: "c:\"
    EXPECT_EQ(GetSetting(kApps, QStringLiteral("Browser")), QStringLiteral("/usr/bin/webbrowser"));
    EXPECT_EQ(Fakes().shell->opened.size(), 1);
    EXPECT_TRUE(started().isEmpty());
}

TEST_F(BrowserPreviewTest, UnknownBrowserIsAskedFor)
{
    const QString page = path(QStringLiteral("index.htm"));
    openPage(QStringLiteral("index.htm"), "<P>\r\n");
    SaveSetting(kApps, QStringLiteral("Browser2"), QString());
    Fakes().fileDialogs->openAnswers.push_back(answer(QStringLiteral("/opt/chosen")));
    PreviewInBrowser(QStringLiteral("Browser2"));

    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kNoBrowser});
    ASSERT_EQ(Fakes().fileDialogs->calls.size(), 1);
    const FileDialogRequest& request = Fakes().fileDialogs->calls[0].request;
    EXPECT_EQ(request.title, QStringLiteral("Select Browser..."));
    EXPECT_EQ(request.filterIndex, 0); // All Files: programs have no ".exe" here
    EXPECT_EQ(request.nameFilters.size(), 3);
    EXPECT_EQ(GetSetting(kApps, QStringLiteral("Browser2")), QStringLiteral("/opt/chosen"));
    ASSERT_EQ(started().size(), 1);
    EXPECT_EQ(started()[0], qMakePair(QStringLiteral("/opt/chosen"), QStringList{page}));
}

TEST_F(BrowserPreviewTest, TheDesktopsAnswerIsLeftInRegValue)
{
    openPage(QStringLiteral("index.htm"), "<P>\r\n");
    Fakes().desktopIntegration->browser = QStringLiteral("/usr/bin/webbrowser");
    gRegValue = QStringLiteral("earlier");
    SaveSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("c:\\"));
    PreviewInBrowser(QStringLiteral("Browser2"));
    EXPECT_EQ(gRegValue, QStringLiteral("/usr/bin/webbrowser"));
}

TEST_F(BrowserPreviewTest, AnEarlierRegValueIsNotTakenForTheDesktopsAnswer)
{
    openPage(QStringLiteral("index.htm"), "<P>\r\n");
    gRegValue = QStringLiteral("/opt/stale");
    PreviewInBrowser(QStringLiteral("Browser2")); // the desktop knows no browser: the user is asked
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kNoBrowser});
    EXPECT_EQ(Fakes().fileDialogs->calls.size(), 1);
    EXPECT_TRUE(started().isEmpty());
    EXPECT_EQ(GetSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("<absent>")), QStringLiteral("<absent>"));
}

TEST_F(BrowserPreviewTest, CancelledBrowserChoiceLeavesTheSettingUnset)
{
    openPage(QStringLiteral("index.htm"), "<P>\r\n");
    PreviewInBrowser(QStringLiteral("Browser2"));
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kNoBrowser});
    EXPECT_EQ(GetSetting(kApps, QStringLiteral("Browser2"), QStringLiteral("<absent>")), QStringLiteral("<absent>"));
    EXPECT_TRUE(started().isEmpty());
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());
}

TEST(BrowserPreviewHelpers, BrowserFromCommandLine)
{
    struct Case {
        const char* commandLine;
        const char* browser;
    };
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
    EXPECT_EQ(TemporaryPagePath(QStringLiteral("/web/site/index.htm")), QStringLiteral("/web/site/qvrntemp.htm"));
    EXPECT_EQ(TemporaryPagePath(QStringLiteral("/index.htm")), QStringLiteral("/qvrntemp.htm"));
    EXPECT_TRUE(TemporaryPagePath(QStringLiteral("index.htm")).endsWith(QStringLiteral("/qvrntemp.htm")));
}

} // namespace
