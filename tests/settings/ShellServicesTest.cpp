/*
 * Tests for the shell helpers. RunExternalProgram finds the FTP client or graphics program from
 * the stored Apps setting, from the desktop's default, or by asking the user with a file chooser.
 * ShellOpen sends pages to the browser and other targets to the desktop launcher. The file also
 * covers ReadClassesRootValue, RegisterEditVerb and the file-properties helpers. Each test runs
 * against the fakes behind Fakes(), which record message boxes, file dialogs and started or opened
 * programs. Answers queued in fileDialogs->openAnswers are used in order, and an empty queue or a
 * std::nullopt entry acts as a cancel. Tests that loop over cases rebuild and reinstall the fakes
 * for each case, so earlier calls never reach a later case's checks.
 */
#include "settings/FilePropertiesDialog.h"
#include "settings/SettingsFixture.h"
#include "settings/ShellServices.h"

#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "mainwindow/MDIForm1.h"
#include "platform/CommandTable.h"
#include "platform/CommonDialog.h"
#include "support/FakeXdgDesktop.h"
#include "support/TestPlatform.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

// Said as a desktop without a default browser is told so.
const QString kFtpMessage = QStringLiteral(
    "No default FTP client is set on this desktop.\r\n"
    "Select the FTP client you wish to use.");
// Every kind that does not name FTP, in any letter case, ends up with this graphics wording.
const QString kGraphicsMessage = QStringLiteral(
    "No default graphics program is set on this desktop.\r\n"
    "Select the graphics program you wish to use.");

// Builds a dialog answer that picks exactly one path; queue it in openAnswers to act as the user's
// pick.
FileDialogAnswer Chosen(const QString& path)
{
    FileDialogAnswer answer;
    answer.paths = {path};
    return answer;
}

// Runs each test against its own folder, m_dir, and its own settings from SettingsFixture.
class ShellServicesTest : public SettingsFixture {
protected:
    // A program file the user may run, in the test's folder.
    QString program(const QString& name) const
    {
        // The shebang and the owner-execute bit make the file count as a program, where a plain
        // page or a folder is refused. The names used by the tests contain a blank, so paths with
        // spaces are always covered.
        return makeFile(QStringLiteral("tools/") + name, "#!/bin/sh\n",
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // MainFormLoaded() is checked first, so a test that never opened the main form does not need
    // it here. gRegValue is global, so it is cleared to keep one test's value out of the next.
    void TearDown() override
    {
        if (MainFormLoaded())
            MainForm()->mdiArea->closeAllSubWindows();
        gRegValue.clear();
        SettingsFixture::TearDown();
    }
};

// ---- RunExternalProgram ----

TEST_F(ShellServicesTest, UnsetProgramIsAskedForOnceAndStored)
{
    // Kinds are matched without regard to case, and any other kind falls back to ImageMapper. A
    // stored "c:\\" in either case is treated as unset, just like an absent key.
    const struct {
        const char* kind;
        const char* key;
        const char* stored; // nullptr: the key is absent
        const QString* message;
        const char* title;
    } cases[] = {
        {"FTP", "FTPClient", nullptr, &kFtpMessage, "Select FTP Client..."},
        {"ftp", "FTPClient", "c:\\", &kFtpMessage, "Select FTP Client..."},
        {"Ftp", "FTPClient", "C:\\", &kFtpMessage, "Select FTP Client..."},
        {"GraphicsProgram", "ImageMapper", nullptr, &kGraphicsMessage, "Select Graphics program..."},
        {"anything", "ImageMapper", "C:\\", &kGraphicsMessage, "Select Graphics program..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Fresh fakes for each case, so the call counts below start from zero.
        Fakes() = FakePlatform();
        Fakes().install();
        // Each case gets its own settings file, so a program saved by an earlier case cannot make
        // this one skip the question.
        SetSettingsFileForTesting(m_dir.filePath(QStringLiteral("store-%1.ini").arg(c.kind)));
        if (c.stored)
            SaveSetting("Apps", c.key, c.stored);
        const QString program = this->program(QStringLiteral("%1 tool").arg(c.key));
        // The single queued answer is used by the one chooser this call opens.
        Fakes().fileDialogs->openAnswers.push_back(Chosen(program));

        RunExternalProgram(c.kind);

        // Exactly one notice appears, and it comes before the chooser.
        ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
        EXPECT_EQ(Fakes().messageBox->calls[0].text, *c.message);
        EXPECT_EQ(Fakes().messageBox->calls[0].title, "Quorvan");
        EXPECT_EQ(Fakes().messageBox->calls[0].buttons(), vbOKOnly);
        ASSERT_EQ(Fakes().fileDialogs->calls.size(), 1);
        const FileDialogRequest& request = Fakes().fileDialogs->calls[0].request;
        EXPECT_EQ(Fakes().fileDialogs->calls[0].kind, FakeFileDialogs::Kind::Open);
        EXPECT_EQ(request.title, c.title);
        // Filter order is All, EXE, BAT.
        EXPECT_EQ(request.nameFilters,
                  QStringList({"All Files (*.*) (*)", "EXE Files (*.exe) (*.exe)", "BAT Files (*.bat) (*.bat)"}));
        EXPECT_EQ(request.filterIndex, 0); // programs carry no ".exe" here
        // The chooser is run through the main form's CommonDialog1 with CancelError set.
        EXPECT_TRUE(MainForm()->CommonDialog1->CancelError);
        // The pick is saved under Apps and then started with no arguments.
        EXPECT_EQ(GetSetting("Apps", c.key), program);
        ASSERT_EQ(Fakes().shell->started.size(), 1);
        EXPECT_EQ(Fakes().shell->started[0].first, program);
        EXPECT_TRUE(Fakes().shell->started[0].second.isEmpty());

        // The next call starts the stored program without asking.
        RunExternalProgram(c.kind);
        // The counts stay at one, so the stored value was used without asking again.
        EXPECT_EQ(Fakes().messageBox->calls.size(), 1);
        EXPECT_EQ(Fakes().fileDialogs->calls.size(), 1);
        ASSERT_EQ(Fakes().shell->started.size(), 2);
        EXPECT_EQ(Fakes().shell->started[1].first, program);
    }
}

// When the desktop names a default handler, it is used and saved at once. The second call then
// reads the setting, and neither call opens a notice or a chooser.
TEST_F(ShellServicesTest, UnsetProgramIsTheDesktopsDefaultStoredAtOnce)
{
    const struct {
        const char* kind;
        const char* key;
        const char* type;
    } cases[] = {
        {"FTP", "FTPClient", "x-scheme-handler/ftp"},
        {"GraphicsProgram", "ImageMapper", "image/png"},
        {"Graphics", "ImageMapper", "image/png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Fakes() = FakePlatform();
        Fakes().install();
        SetSettingsFileForTesting(m_dir.filePath(QStringLiteral("desktop-%1.ini").arg(c.kind)));
        const QString program = QStringLiteral("/usr/bin/%1 program").arg(c.key);
        Fakes().desktopIntegration->programs.insert(QString::fromLatin1(c.type), program);
        // The HTML handler is present but must not be taken for either kind.
        Fakes().desktopIntegration->programs.insert(QStringLiteral("text/html"), QStringLiteral("/usr/bin/editor"));

        RunExternalProgram(c.kind);
        RunExternalProgram(c.kind);

        EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
        EXPECT_TRUE(Fakes().fileDialogs->calls.isEmpty());
        EXPECT_EQ(GetSetting("Apps", c.key), program);
        const QPair<QString, QStringList> run{program, {}};
        // Both calls start the same program with no arguments.
        EXPECT_EQ(Fakes().shell->started, QList({run, run}));
    }
}

// Only desktop integration is swapped for the real one, reading the files that FakeXdgDesktop
// writes; the shell and message boxes stay fakes. The PNG default comes from a defaultApp entry,
// and the FTP handler comes from mimeinfo.cache alone. The %U and %u field codes are dropped, and
// the command name is resolved to the full path under the fake desktop's bin.
TEST_F(ShellServicesTest, ProgramsComeFromTheDesktopsFiles)
{
    Platform services = platform();
    services.desktopIntegration = MakeRealPlatform().desktopIntegration;
    setPlatform(services);
    FakeXdgDesktop desktop;
    desktop.program(QStringLiteral("viewer"));
    desktop.program(QStringLiteral("ftpclient"));
    desktop.entry(QStringLiteral("viewer.desktop"), QStringLiteral("viewer %U"));
    desktop.entry(QStringLiteral("ftp.desktop"), QStringLiteral("ftpclient %u"));
    desktop.defaultApp(QStringLiteral("image/png"), QStringLiteral("viewer.desktop;"));
    desktop.write(QStringLiteral("usr/share/applications/mimeinfo.cache"),
                  "[MIME Cache]\nx-scheme-handler/ftp=ftp.desktop;\n");

    RunExternalProgram(QStringLiteral("GraphicsProgram"));
    RunExternalProgram(QStringLiteral("FTP"));

    const QString viewer = desktop.path(QStringLiteral("bin/viewer"));
    const QString ftp = desktop.path(QStringLiteral("bin/ftpclient"));
    EXPECT_EQ(GetSetting("Apps", "ImageMapper"), viewer);
    EXPECT_EQ(GetSetting("Apps", "FTPClient"), ftp);
    EXPECT_EQ(Fakes().shell->started, QList({qMakePair(viewer, QStringList()), qMakePair(ftp, QStringList())}));
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

// Five kinds map to settings as follows: "FTP" and "ftp" go to FTPClient, while "GraphicsProgram",
// "anything" and the empty kind go to ImageMapper.
TEST_F(ShellServicesTest, KindChoosesTheSetting)
{
    SaveSetting("Apps", "FTPClient", "/usr/bin/ftpclient");
    SaveSetting("Apps", "ImageMapper", "/usr/bin/painter");
    for (const char* kind : {"FTP", "ftp", "GraphicsProgram", "anything", ""})
        RunExternalProgram(kind);
    ASSERT_EQ(Fakes().shell->started.size(), 5);
    const QStringList expected = {"/usr/bin/ftpclient", "/usr/bin/ftpclient", "/usr/bin/painter",
                                  "/usr/bin/painter", "/usr/bin/painter"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Fakes().shell->started[i].first, expected[i]);
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

// The whole stored string, blanks and semicolon included, is started as one program path with no
// arguments. It is never split into a command line.
TEST_F(ShellServicesTest, PathWithBlanksStartsAsOneProgram)
{
    SaveSetting("Apps", "FTPClient", "/home/me/My Programs/ftp client -x; rm -rf ~");
    RunExternalProgram("FTP");
    ASSERT_EQ(Fakes().shell->started.size(), 1);
    EXPECT_EQ(Fakes().shell->started[0].first, "/home/me/My Programs/ftp client -x; rm -rf ~");
    EXPECT_EQ(Fakes().shell->started[0].second, QStringList());
}

// An empty stored value is not the same as unset: no one is asked, and the key stays present and
// empty. The "c:\\" default is not returned, which shows the key still exists.
TEST_F(ShellServicesTest, EmptySettingIsNotAskedFor)
{
    SaveSetting("Apps", "ImageMapper", "");
    RunExternalProgram("GraphicsProgram");
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
    EXPECT_TRUE(Fakes().fileDialogs->calls.isEmpty());
    EXPECT_EQ(GetSetting("Apps", "ImageMapper", "c:\\"), "");
}

// When the program fails to start, the notice names the path and the error, with its first letter
// lowered, and then asks for a choice. The chooser then finds an empty queue and is cancelled, so
// the old setting is kept.
TEST_F(ShellServicesTest, ConfiguredProgramThatFailsToStartIsNamedAndTheChooserOffered)
{
    SaveSetting("Apps", "FTPClient", "/nowhere/ftp");
    Fakes().shell->startFailures.insert("/nowhere/ftp", "No such file or directory");
    RunExternalProgram("FTP");
    EXPECT_EQ(Fakes().shell->started.size(), 1);
    EXPECT_EQ(Fakes().messageBox->texts(),
              QStringList{"The program /nowhere/ftp could not be started: no such file or directory.\r\n"
                          "Select the FTP client you wish to use."});
    EXPECT_EQ(Fakes().fileDialogs->calls.size(), 1);
    EXPECT_EQ(GetSetting("Apps", "FTPClient"), "/nowhere/ftp");
}

// Opens a Form2 as the active MDI child, so a cancelled chooser has a document to give focus back
// to.
Form2* OpenDocumentWindow()
{
    MDIForm1* main = MainForm();
    main->show();
    auto* form = new Form2;
    form->setCaption(QStringLiteral("/web/index.htm"));
    QMdiSubWindow* sub = main->addChild(form);
    sub->show();
    main->mdiArea->setActiveSubWindow(sub);
    return form;
}

// Focus is first put on an unrelated line edit. The check after the cancel then proves that focus
// is moved to the active document's RichTextBox1, not merely left there.
TEST_F(ShellServicesTest, CancelledChoiceStoresNothingAndAsksAgain)
{
    Form2* document = OpenDocumentWindow();
    QLineEdit elsewhere(MainForm());
    elsewhere.show();
    elsewhere.setFocus();
    ASSERT_EQ(MainForm()->focusWidget(), &elsewhere);
    Fakes().fileDialogs->openAnswers.push_back(std::nullopt);

    RunExternalProgram("FTP");

    EXPECT_TRUE(Fakes().shell->started.isEmpty());
    EXPECT_EQ(GetSetting("Apps", "FTPClient", "c:\\"), "c:\\");
    EXPECT_EQ(MainForm()->focusWidget(), document->RichTextBox1);

    // Nothing was stored, so the second call shows the notice and the chooser again, giving two of
    // each.
    RunExternalProgram("FTP");
    EXPECT_EQ(Fakes().messageBox->calls.size(), 2);
    EXPECT_EQ(Fakes().fileDialogs->calls.size(), 2);
}

// With no document window open, a cancel ends the call quietly after the single notice.
TEST_F(ShellServicesTest, CancelWithNoDocumentOpenDoesNothingMore)
{
    if (MainFormLoaded())
        MainForm()->mdiArea->closeAllSubWindows();
    Fakes().fileDialogs->openAnswers.push_back(std::nullopt);
    RunExternalProgram("GraphicsProgram");
    EXPECT_TRUE(Fakes().shell->started.isEmpty());
    EXPECT_EQ(Fakes().messageBox->calls.size(), 1);
}

// The picked program is stored before it is started, so it remains stored after the start fails.
// The failure notice follows the first notice, the chooser is shown again, and the empty queue
// cancels it.
TEST_F(ShellServicesTest, ChosenProgramThatFailsToStartStaysStoredAndIsNamed)
{
    const QString broken = program(QStringLiteral("broken"));
    Fakes().shell->startFailures.insert(broken, "Exec format error");
    Fakes().fileDialogs->openAnswers.push_back(Chosen(broken));
    RunExternalProgram("FTP");
    EXPECT_EQ(GetSetting("Apps", "FTPClient"), broken);
    EXPECT_EQ(Fakes().messageBox->texts(),
              QStringList({kFtpMessage, "The program " + broken + " could not be started: exec format error.\r\n"
                                            "Select the FTP client you wish to use."}));
    EXPECT_EQ(Fakes().fileDialogs->calls.size(), 2) << "the chooser is offered again, and cancelled";
}

// Three answers are queued: an empty page, a folder, and a real program. Each answer that is not a
// program brings "<path> is not a program." followed by the select line, and the chooser reopens.
// Only the third pick is stored, and it is started once.
TEST_F(ShellServicesTest, OnlyAProgramIsTakenAsTheFtpClientOrGraphicsProgram)
{
    const struct {
        const char* kind;
        const char* key;
        const QString* message;
        const char* select;
    } cases[] = {
        {"FTP", "FTPClient", &kFtpMessage, "Select the FTP client you wish to use."},
        {"GraphicsProgram", "ImageMapper", &kGraphicsMessage, "Select the graphics program you wish to use."},
    };
    // An empty page file, which exists but is not executable.
    const QString page = m_dir.filePath(QStringLiteral("page.htm"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString folder = m_dir.path();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Fakes() = FakePlatform();
        Fakes().install();
        const QString chosen = program(QStringLiteral("%1 program").arg(c.key));
        for (const QString& answer : {page, folder, chosen})
            Fakes().fileDialogs->openAnswers.push_back(Chosen(answer));

        RunExternalProgram(c.kind);

        const QString select = QString::fromLatin1(c.select);
        EXPECT_EQ(Fakes().messageBox->texts(),
                  QStringList({*c.message, page + QStringLiteral(" is not a program.\r\n") + select,
                               folder + QStringLiteral(" is not a program.\r\n") + select}));
        EXPECT_EQ(Fakes().fileDialogs->calls.size(), 3);
        EXPECT_EQ(GetSetting("Apps", c.key), chosen);
        EXPECT_EQ(Fakes().shell->started, QList({qMakePair(chosen, QStringList())}));
    }
}

// A file there that is no program (a page picked by mistake, a folder) is never started in silence:
// F8 and the graphics command say so and offer the chooser; a cancel keeps it and the next use asks
// again, a program chosen replaces it. The desktop's default does not stand in for the user's choice.
TEST_F(ShellServicesTest, AStoredFileThatIsNoProgramIsNamedAndTheChooserOffered)
{
    // Both menu commands are tried, each with a stored text file and with a stored folder. A
    // desktop default is also registered, to show that it is ignored once a setting exists.
    const struct {
        Cmd command;
        const char* kind;
        const char* key;
        const char* type;
        const char* select;
        const char* title;
    } kinds[] = {
        {Cmd::mnuFTP, "FTP", "FTPClient", "x-scheme-handler/ftp", "Select the FTP client you wish to use.",
         "Select FTP Client..."},
        {Cmd::mnuImageMapper, "GraphicsProgram", "ImageMapper", "image/png",
         "Select the graphics program you wish to use.", "Select Graphics program..."},
    };
    const QString text = makeFile(QStringLiteral("notes.txt"), "not a program\n");
    const QString folder = m_dir.filePath(QStringLiteral("a folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const auto& k : kinds) {
        for (const QString& stored : {text, folder}) {
            SCOPED_TRACE(std::string(k.kind) + " stored as " + stored.toStdString());
            Fakes() = FakePlatform();
            Fakes().install();
            Fakes().desktopIntegration->programs.insert(QString::fromLatin1(k.type), QStringLiteral("/usr/bin/default"));
            SaveSetting("Apps", k.key, stored);
            const QString said = stored + QStringLiteral(" is not a program.\r\n") + QString::fromLatin1(k.select);
            // ExternalProgramPath reports the stored non-program as not chosen, before any command
            // is run.
            EXPECT_TRUE(IsNotChosenPath(ExternalProgramPath(QString::fromLatin1(k.kind))));

            RunCommand(k.command); // cancelled
            EXPECT_EQ(Fakes().messageBox->texts(), QStringList{said});
            ASSERT_EQ(Fakes().fileDialogs->calls.size(), 1);
            EXPECT_EQ(Fakes().fileDialogs->calls[0].request.title, k.title);
            EXPECT_TRUE(Fakes().shell->started.isEmpty());
            EXPECT_EQ(GetSetting("Apps", k.key), stored);

            const QString chosen = program(QStringLiteral("%1 program").arg(k.key));
            Fakes().fileDialogs->openAnswers.push_back(Chosen(chosen));
            RunCommand(k.command);
            // The second run again names the stored file before the chooser; the new pick replaces
            // it only after that.
            EXPECT_EQ(Fakes().messageBox->texts(), QStringList({said, said}));
            EXPECT_EQ(Fakes().fileDialogs->calls.size(), 2);
            EXPECT_EQ(GetSetting("Apps", k.key), chosen);
            EXPECT_EQ(Fakes().shell->started, QList({qMakePair(chosen, QStringList())}));
        }
    }
}

// ---- ShellOpen, registry stand-ins ----

TEST_F(ShellServicesTest, ShellOpenHandsTheTargetToTheDesktop)
{
    // URLs and paths containing spaces are passed to the launcher unchanged, and no notice
    // appears.
    ShellOpen(nullptr, QStringLiteral("http://localhost/page.htm"));
    ShellOpen(nullptr, QStringLiteral("/web/my page.htm"));
    EXPECT_EQ(Fakes().shell->opened, QStringList({"http://localhost/page.htm", "/web/my page.htm"}));
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(ShellServicesTest, WithoutALauncherTheUserIsToldInsteadOfNothingHappening)
{
    // With openResult false the launcher fails, and the user gets an exclamation-icon notice
    // naming the target.
    Fakes().shell->openResult = false;
    ShellOpen(nullptr, QStringLiteral("/web/my page.htm"));
    ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
    EXPECT_EQ(Fakes().messageBox->calls[0].text,
              "No program could be started to open /web/my page.htm.\r\nThe desktop's launcher (xdg-open, from the "
              "package xdg-utils) is missing, or no program is set up for this kind of file.");
    EXPECT_EQ(Fakes().messageBox->calls[0].icon(), vbExclamation);
}

// Page endings are matched without regard to case; .htm, .HTML, .shtml and .xhtml go to the
// browser with the path as its only argument. The http URL and the .txt file go to the launcher,
// so exactly four programs are started.
TEST_F(ShellServicesTest, PagesOpenInTheDesktopsBrowserNotInWhatHandlesPageFiles)
{
    Fakes().desktopIntegration->browser = QStringLiteral("/usr/bin/webbrowser");
    for (const char* page : {"/web/my page.htm", "/web/INDEX.HTML", "report.shtml", "/a.xhtml"})
        ShellOpen(nullptr, QString::fromUtf8(page));
    ShellOpen(nullptr, QStringLiteral("http://localhost/page.htm"));
    ShellOpen(nullptr, QStringLiteral("/web/notes.txt"));
    ASSERT_EQ(Fakes().shell->started.size(), 4);
    EXPECT_EQ(Fakes().shell->started[0], qMakePair(QStringLiteral("/usr/bin/webbrowser"), QStringList{"/web/my page.htm"}));
    EXPECT_EQ(Fakes().shell->started[3].second, QStringList{"/a.xhtml"});
    EXPECT_EQ(Fakes().shell->opened, QStringList({"http://localhost/page.htm", "/web/notes.txt"}));

    // A desktop without a browser, or one that cannot start: the desktop's launcher after all.
    Fakes().shell->opened.clear();
    // If the browser cannot start, or no browser is known, the page goes to the launcher. In both
    // cases no notice is shown.
    Fakes().shell->startResult = false;
    ShellOpen(nullptr, QStringLiteral("/web/a.htm"));
    Fakes().desktopIntegration->browser.clear();
    ShellOpen(nullptr, QStringLiteral("/web/b.htm"));
    EXPECT_EQ(Fakes().shell->opened, QStringList({"/web/a.htm", "/web/b.htm"}));
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

// The http open-command key is matched without regard to case. The browser path is written into
// gRegValue and overwrites whatever was there.
TEST_F(ShellServicesTest, WebAddressCommandReadsTheDefaultBrowser)
{
    Fakes().desktopIntegration->browser = QStringLiteral("/usr/bin/webbrowser");
    ReadClassesRootValue(QStringLiteral("http\\shell\\open\\command"), QString());
    EXPECT_EQ(gRegValue, "/usr/bin/webbrowser");

    gRegValue = QStringLiteral("earlier");
    ReadClassesRootValue(QStringLiteral("HTTP\\Shell\\Open\\Command"), QString());
    EXPECT_EQ(gRegValue, "/usr/bin/webbrowser");
}

// Each failed read leaves gRegValue untouched: when no browser is known, when a different key is
// read, and when a non-empty value name is given.
TEST_F(ShellServicesTest, FailedReadLeavesTheEarlierValue)
{
    gRegValue = QStringLiteral("earlier");
    ReadClassesRootValue(QStringLiteral("http\\shell\\open\\command"), QString()); // no browser known
    EXPECT_EQ(gRegValue, "earlier");
    Fakes().desktopIntegration->browser = QStringLiteral("/usr/bin/webbrowser");
    ReadClassesRootValue(QStringLiteral("htmlfile\\shell\\open\\command"), QString());
    EXPECT_EQ(gRegValue, "earlier");
    ReadClassesRootValue(QStringLiteral("http\\shell\\open\\command"), QStringLiteral("Other"));
    EXPECT_EQ(gRegValue, "earlier");
}

// The program path is passed on to the desktop integration unchanged, and the call reports
// success.
TEST_F(ShellServicesTest, EditVerbGoesToTheDesktop)
{
    EXPECT_TRUE(RegisterEditVerb(QStringLiteral("/opt/quorvan/quorvan")));
    EXPECT_EQ(Fakes().desktopIntegration->registered, QStringList({"/opt/quorvan/quorvan"}));
}

// ---- File properties ----

TEST_F(ShellServicesTest, SizeTextTable)
{
    // Below 1024 bytes the size is a plain count, with the singular used for 1. Above that, one
    // decimal of a 1024-based unit is followed by the exact count with commas. For example,
    // 1234/1024 gives 1.205, shown as "1.2 kB". 5368709120 is 5×1024³, giving "5.0 GB"; a
    // 1000-based unit would have given 5.4.
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0 bytes"},
        {1, "1 byte"},
        {1023, "1023 bytes"},
        {1234, "1.2 kB (1,234 bytes)"},
        {1048576, "1.0 MB (1,048,576 bytes)"},
        {5368709120, "5.0 GB (5,368,709,120 bytes)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SizeText(c.bytes), c.text) << c.bytes;
}

TEST_F(ShellServicesTest, FilePropertiesDescribeTheFile)
{
    const QString path = m_dir.filePath(QStringLiteral("my page.htm"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The written text is 13 characters plus "\r\n", 15 bytes in all.
    file.write("<HTML></HTML>\r\n");
    file.close();
    // ReadOwner, WriteOwner and ReadGroup read back as "rw-r-----".
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    const QDateTime stamp(QDate(2001, 2, 3), QTime(4, 5, 6));
    // Qt's setFileTime works only on an open file, so the file is reopened.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();

    const auto properties = ReadFileProperties(path);
    ASSERT_TRUE(properties.has_value());
    EXPECT_EQ(properties->name, "my page.htm");
    EXPECT_EQ(properties->folder, QFileInfo(path).absolutePath());
    EXPECT_EQ(properties->bytes, 15);
    EXPECT_EQ(properties->size, "15 bytes");
    EXPECT_EQ(properties->modified, "2001-02-03 04:05:06");
    EXPECT_EQ(properties->permissions, "rw-r-----");
    EXPECT_FALSE(properties->type.isEmpty());
    EXPECT_NE(properties->type, "Folder");

    // A folder is typed "Folder" and given an empty size text. A missing file or an empty path
    // yields no value at all.
    const auto folder = ReadFileProperties(m_dir.path());
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->type, "Folder");
    EXPECT_EQ(folder->size, "");

    EXPECT_FALSE(ReadFileProperties(m_dir.filePath(QStringLiteral("missing.htm"))).has_value());
    EXPECT_FALSE(ReadFileProperties(QString()).has_value());
}

TEST_F(ShellServicesTest, ShowFilePropertiesShowsTheDialogForAFile)
{
    const QString path = m_dir.filePath(QStringLiteral("a.gif"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("GIF89a");
    file.close();

    QString shownName, shownFolder, shownSize, caption;
    // The modal fake passes the built dialog to this handler. The handler reads the labels by
    // object name and rejects the dialog instead of waiting for a user.
    Fakes().modal->handlers.push_back([&](QDialog* dialog) {
        caption = dialog->windowTitle();
        shownName = dialog->findChild<QLabel*>(QStringLiteral("lblName"))->text();
        shownFolder = dialog->findChild<QLabel*>(QStringLiteral("lblFolder"))->text();
        shownSize = dialog->findChild<QLabel*>(QStringLiteral("lblSize"))->text();
        return int(QDialog::Rejected);
    });
    ShowFileProperties(path, nullptr);

    // The dialog's caption is "<name> Properties", and the six bytes of "GIF89a" show as "6
    // bytes".
    EXPECT_EQ(Fakes().modal->shown, QStringList({"FilePropertiesDialog"}));
    EXPECT_EQ(caption, "a.gif Properties");
    EXPECT_EQ(shownName, "a.gif");
    EXPECT_EQ(shownFolder, QFileInfo(path).absolutePath());
    EXPECT_EQ(shownSize, "6 bytes");
}

// For a missing file, neither a dialog nor an error notice is shown.
TEST_F(ShellServicesTest, ShowFilePropertiesOfAMissingFileShowsNothing)
{
    ShowFileProperties(m_dir.filePath(QStringLiteral("gone.htm")), nullptr);
    EXPECT_TRUE(Fakes().modal->shown.isEmpty());
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

} // namespace
