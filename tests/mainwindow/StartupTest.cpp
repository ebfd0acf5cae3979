#include "documents/BrowserPreview.h"
#include "mainwindow/MainWindowFixture.h"
#include "platform/CommandTable.h"
#include "site/ReplaceEngine.h"
#include "mainwindow/mainmenu.h"
#include "support/KilledWrite.h"
#include "support/OddFiles.h"
#include "support/WorkingFolder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QPushButton>

#include <functional>
#include <optional>

namespace {

const QDateTime kAfternoon(QDate(1998, 4, 1), QTime(13, 5, 9));

class StartupTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Fakes().clock->fixed = kAfternoon;
        // The folder checks of LoadSettings find real folders.
        SaveSetting(QStringLiteral("Directory"), QStringLiteral("WorkingDirectory"), m_dir.path());
        SaveSetting(QStringLiteral("Directory"), QStringLiteral("ImageDirectory"), m_dir.path());
    }

    // A new start, and a folder of its own for a row of a table: site<number>.
    QString startWithFolder(int number)
    {
        restart();
        quietStart();
        return m_dir.filePath(QStringLiteral("site%1").arg(number));
    }

    QString page(const QString& name) { return writeFile(name, "<HTML>\r\n<BODY>" + name.toUtf8() + "</BODY>\r\n</HTML>"); }

    // Expects the start to have put file back after a killed write and said so, naming the one copy
    // left in the recovery folder, which keeps what the start found in the file. Returns what that
    // copy holds, and removes it.
    static QByteArray expectPutBackAtStart(const QString& file)
    {
        const QStringList kept = QDir(UserDataFolder()).entryList({"write-*"}, QDir::Files);
        EXPECT_EQ(kept.size(), 1) << "what was found in the file is kept";
        if (kept.size() != 1)
            return {};
        const QString foundCopy = UserDataFolder() + "/" + kept[0];
        EXPECT_EQ(Fakes().messageBox->texts(),
                  QStringList{"The program was stopped while it was writing " + file
                              + ".\r\nThe file has been put back as it was before that write."
                                "\r\nThe content found in it is kept in "
                              + foundCopy + "."});
        const QByteArray found = readFile(foundCopy);
        QFile::remove(foundCopy);
        return found;
    }
};

struct StartCase {
    const char* startNewDoc;
    const char* openMRUDoc;
    bool withRecentFile;
    bool withCommandLine;
    QStringList expected; // "recent" and "argument" stand for the two files' paths
    int startupDone;
};

TEST_F(StartupTest, FirstDocumentRecentFileAndCommandLineCombinations)
{
    const StartCase cases[] = {
        {"1", "0", true, false, {"Untitled:1"}, 1},
        {"1", "1", true, false, {"Untitled:1"}, 1}, // the recent file only opens without a first document
        {"0", "1", true, false, {"recent"}, 0},
        {"0", "1", false, false, {}, 0},            // "Not Used": nothing to open
        {"0", "0", true, false, {}, 0},
        {"1", "0", true, true, {"Untitled:1", "argument"}, 1},
        {"1", "1", true, true, {"Untitled:1", "argument"}, 1},
        {"0", "1", true, true, {"recent", "argument"}, 0},
        {"0", "0", true, true, {"argument"}, 0},
        {"", "", true, false, {"Untitled:1"}, 1},   // empty values: start new on, open recent on
    };
    int n = 0;
    for (const StartCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << n << ": StartNewDoc=" << c.startNewDoc
                                        << " OpenMRUDoc=" << c.openMRUDoc << " argument=" << c.withCommandLine);
        ++n;
        restart();
        quietStart();
        misc(QStringLiteral("StartNewDoc"), QString::fromLatin1(c.startNewDoc));
        misc(QStringLiteral("OpenMRUDoc"), QString::fromLatin1(c.openMRUDoc));
        const QString recent = page(QStringLiteral("recent.htm"));
        const QString argument = page(QStringLiteral("with blanks/the page.htm"));
        if (c.withRecentFile)
            SaveSetting(QStringLiteral("Startup"), QStringLiteral("RecentFile1"), recent);

        MainForm()->MDIForm_Load(c.withCommandLine ? argument : QString());

        QStringList expected;
        for (const QString& e : c.expected)
            expected << (e == QLatin1String("recent") ? recent : e == QLatin1String("argument") ? argument : e);
        EXPECT_EQ(openCaptions(), expected);
        EXPECT_EQ(gStartupDone, c.startupDone);
        EXPECT_TRUE(Fakes().messageBox->calls.isEmpty()) << Fakes().messageBox->texts().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(StartupTest, FirstDocumentHoldsTheStartupPageUnchangedAndMaximized)
{
    quietStart();
    MainForm()->MDIForm_Load();
    Form2* form = ActiveForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), QStringLiteral("Untitled:1"));
    EXPECT_EQ(form->Tag, 1);
    EXPECT_TRUE(form->subWindow()->isMaximized());
    EXPECT_EQ(form->RichTextBox1->Text(), StartupSkeleton(kAfternoon, QString(), true));
    EXPECT_FALSE(changed(form));
    EXPECT_FALSE(saveButtonEnabled());
    EXPECT_EQ(form->RichTextBox1->SelStart(), form->RichTextBox1->TextLength() - 22);
    EXPECT_TRUE(form->RichTextBox1->isVisible());
    EXPECT_TRUE(MainForm()->isVisible());
}

TEST_F(StartupTest, LowerTagCaseGivesTheLowerCasePage)
{
    quietStart();
    misc(QStringLiteral("TagCase"), QStringLiteral("lower"));
    MainForm()->MDIForm_Load();
    const QString text = ActiveForm()->RichTextBox1->Text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<!doctype html public ")));
    EXPECT_TRUE(text.contains(QStringLiteral("<!-- created on april 01, 1998  at 01:05 pm -->")));
}

TEST_F(StartupTest, BlankNewDocumentLeavesTheFirstWindowEmpty)
{
    quietStart();
    misc(QStringLiteral("BlankNewDoc"), QStringLiteral("1"));
    MainForm()->MDIForm_Load();
    Form2* form = ActiveForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->RichTextBox1->Text(), QString());
    EXPECT_EQ(form->RichTextBox1->SelStart(), 0);
    EXPECT_FALSE(changed(form));
    EXPECT_FALSE(saveButtonEnabled());
}

TEST_F(StartupTest, SecondLoadingGivesTheFirstDocumentTheDocumentFont)
{
    quietStart();
    const QString installed = InstalledFontFamilies().value(0);
    SaveSetting(QStringLiteral("Font"), QStringLiteral("FontName"), installed);
    SaveSetting(QStringLiteral("Font"), QStringLiteral("FontSize"), QStringLiteral("14"));
    MainForm()->MDIForm_Load();
    RichTextBox* text = ActiveForm()->RichTextBox1;
    EXPECT_EQ(text->FontName(), installed);
    EXPECT_EQ(text->FontSize(), 14.0);
}

TEST_F(StartupTest, RegistersTheEditVerbAndRecordsTheProgramFolder)
{
    quietStart();
    MainForm()->MDIForm_Load();
    EXPECT_EQ(Fakes().desktopIntegration->registered, QStringList{QCoreApplication::applicationFilePath()});
    EXPECT_EQ(GetSetting(QStringLiteral("Miscellaneous"), QStringLiteral("Path")),
              QCoreApplication::applicationDirPath());
}

TEST_F(StartupTest, CommandLineFileThatCannotBeOpenedIsReportedAndStartupGoesOn)
{
    quietStart();
    const QString missing = m_dir.filePath(QStringLiteral("gone away.htm"));
    MainForm()->MDIForm_Load(missing);
    EXPECT_EQ(openCaptions(), QStringList{QStringLiteral("Untitled:1")});
    // Reported once, in the opener's own words.
    EXPECT_EQ(Fakes().messageBox->calls.size(), 1);
    EXPECT_EQ(gStartupDone, 1);
}

TEST_F(StartupTest, ARecentFileOrArgumentThatIsAPipeOrDeviceNeverStopsTheStart)
{
    quietStart();
    misc(QStringLiteral("StartNewDoc"), QStringLiteral("0"));
    misc(QStringLiteral("OpenMRUDoc"), QStringLiteral("1"));
    const QString fifo = MakeFifo(m_dir.filePath(QStringLiteral("pipe.htm")));
    FifoWatchdog watchdog(fifo);
    SaveSetting(QStringLiteral("Startup"), QStringLiteral("RecentFile1"), fifo);
    MainForm()->MDIForm_Load(QStringLiteral("/dev/zero"));
    EXPECT_FALSE(watchdog.fired()) << "the start waited for the pipe";
    EXPECT_TRUE(openCaptions().isEmpty());
    EXPECT_EQ(Fakes().messageBox->calls.size(), 2) << "each reported once, naming its path";
}

TEST_F(StartupTest, AFileAKilledReplaceLeftHalfWrittenIsPutBackAtTheStartWithAMessage)
{
    quietStart();
    const QString file = writeFile(QStringLiteral("page.htm"), "<P>old text</P>\r\n");
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(file + ".2").constData()), 0);
    EXPECT_TRUE(RunKilledAt(
        WriteStopPoint::BeforeInPlaceWrite,
        [&] {
            FileWriteRun run(UserDataFolder(), WriteSync::AtEnd);
            run.write(file, "<P>new text</P>\r\n");
        },
        [&] { TearFile(file, "<P>ne"); })); // "<P>new" would make it wholly new
    MainForm()->MDIForm_Load();
    QFile restored(file);
    ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
    EXPECT_EQ(restored.readAll(), "<P>old text</P>\r\n");
    EXPECT_EQ(expectPutBackAtStart(file), "<P>ned text</P>\r\n");
}

// A global replace killed while it puts the changed files in place (renamed over, or written in
// place where a page has a second name): the files put in place are in its report at once, and the
// next start says how many were changed, that the others are as they were and where the report is,
// and ends the report with a line saying the run was cut short.
TEST_F(StartupTest, AReplaceRunKilledWhileItPutsFilesInPlaceIsToldOfAtTheNextStart)
{
    struct Row {
        const char* name;
        bool secondName; // each page has another name, so it is written in place
        WriteStopPoint killedAt;
        int killedAtFile; // the page whose write the kill comes before
    };
    const Row rows[] = {
        {"pages replaced by a rename", false, WriteStopPoint::BeforeRename, 4},
        {"pages written in place", true, WriteStopPoint::BeforeInPlaceWrite, 3},
        {"killed before the first page", false, WriteStopPoint::BeforeRename, 1},
    };
    constexpr int kPages = 6;
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString folder = startWithFolder(++number);
        QStringList pages;
        for (int i = 0; i < kPages; ++i) {
            pages << writeFile(QStringLiteral("site%1/page%2.htm").arg(number).arg(i), "<P>old</P>\r\n");
            if (row.secondName)
                ASSERT_EQ(::link(QFile::encodeName(pages.last()).constData(),
                                 QFile::encodeName(pages.last() + ".2").constData()),
                          0);
        }
        const QString report = folder + "/" + kReplaceReportName;
        // Other tests of this process may have left pages of their own in the folder.
        const auto dataFiles = [] { return QDir(UserDataFolder()).entryList(QDir::Files | QDir::Hidden); };
        const QStringList filesBefore = dataFiles();
        EXPECT_TRUE(RunKilledAt(
            row.killedAt,
            [&] {
                ReplaceRun run(ReplaceRequest{"old", "new", true, ReplaceMode::Replace}, pages, report, kAfternoon);
                ReplaceRun::Hooks hooks;
                hooks.work.yield = [] {};
                run.run(hooks);
            },
            {}, row.killedAtFile));
        const int changed = row.killedAtFile - 1;
        QString lines;
        for (int i = 0; i < kPages; ++i) {
            EXPECT_EQ(readFile(pages[i]), i < changed ? "<P>new</P>\r\n" : "<P>old</P>\r\n") << i;
            if (i < changed)
                lines += " 1   " + pages[i] + "\r\n";
        }
        const QString header = "WITH THIS TEXT: new\r\n\r\n";
        EXPECT_TRUE(QString::fromUtf8(readFile(report)).endsWith(header + lines)) << "on the disk before the kill";

        MainForm()->MDIForm_Load();
        const QString said = "A global replace in " + folder + " was cut short when the program was stopped.\r\n"
            + (changed == 0 ? QString("No file was changed.")
                            : QString::number(changed) + " files were changed and the others are as they were.")
            + "\r\nThe files changed are listed in the report " + report + ".";
        EXPECT_EQ(Fakes().messageBox->texts(), QStringList{said});
        EXPECT_TRUE(QString::fromUtf8(readFile(report))
                        .endsWith(header + lines + "REPLACE CUT SHORT WHEN THE PROGRAM WAS STOPPED. FILES CHANGED:"
                                  + Str(changed) + "\r\n"))
            << readFile(report).toStdString();
        EXPECT_EQ(dataFiles(), filesBefore) << "the run's marker and waiting contents are gone";

        Fakes().messageBox->calls.clear();
        MainForm()->MDIForm_Load();
        EXPECT_TRUE(Fakes().messageBox->calls.isEmpty()) << "told once";
    }
}

// A message box that ends the process as a kill -9 would when it is to show a text that starts so.
class KilledAtMessage : public FakeMessageBox {
public:
    explicit KilledAtMessage(QString start)
        : m_start(std::move(start))
    {
    }
    int show(const MessageRequest& request) override
    {
        if (request.text.startsWith(m_start))
            KillThisProcess();
        return FakeMessageBox::show(request);
    }

private:
    QString m_start;
};

// A start killed while it tells of a replace run that was cut short, before the user could read it,
// leaves the run to be told of: the next start tells the same again, with the report ended once.
TEST_F(StartupTest, AStartKilledWhileItTellsOfACutShortReplaceLeavesItToBeToldAtTheNextStart)
{
    quietStart();
    QStringList pages;
    for (int i = 0; i < 3; ++i)
        pages << writeFile(QStringLiteral("site/page%1.htm").arg(i), "<P>old</P>\r\n");
    const QString folder = m_dir.filePath(QStringLiteral("site"));
    const QString report = folder + "/" + kReplaceReportName;
    EXPECT_TRUE(RunKilledAt(
        WriteStopPoint::BeforeRename,
        [&] {
            ReplaceRun run(ReplaceRequest{"old", "new", true, ReplaceMode::Replace}, pages, report, kAfternoon);
            ReplaceRun::Hooks hooks;
            hooks.work.yield = [] {};
            run.run(hooks);
        },
        {}, 2));
    const QString said = "A global replace in " + folder
        + " was cut short when the program was stopped.\r\n1 file was changed and the others are as they were."
          "\r\nThe files changed are listed in the report "
        + report + ".";
    // The run's marker, in the folder the start looks in.
    const auto markers = [] { return QDir(UserDataFolder()).entryList({QStringLiteral("replace-*.run")}, QDir::Files); };
    const QStringList marked = markers();
    ASSERT_EQ(marked.size(), 1);

    ASSERT_TRUE(RunInChild([&] {
        platform().messageBox = std::make_shared<KilledAtMessage>(QStringLiteral("A global replace in "));
        MainForm()->MDIForm_Load();
    })) << "the start told of the run";
    EXPECT_EQ(markers(), marked) << "the marker is left";
    const QByteArray ended = readFile(report);
    EXPECT_TRUE(ended.endsWith("REPLACE CUT SHORT WHEN THE PROGRAM WAS STOPPED. FILES CHANGED: 1\r\n")) << ended.toStdString();

    MainForm()->MDIForm_Load();
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{said});
    EXPECT_EQ(readFile(report), ended) << "ended once";
    EXPECT_EQ(markers(), QStringList()) << "told, the marker goes";

    restart();
    quietStart();
    MainForm()->MDIForm_Load();
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty()) << "told, and so not again";
}

// Each start names what a killed save left it to put right: a page it cannot find, with where its
// former content is kept (once a run, however many documents are opened, until a start finds it),
// and a page it puts back, with where the content found in it is kept.
TEST_F(StartupTest, TheStartNamesAPageItCannotFindUntilItIsBackAndWhatAPageHeldBeforeItWasPutBack)
{
    struct Row {
        const char* name;
        int startsAway;   // starts while the page's folder is away (not mounted yet)
        QByteArray later; // what another program wrote into the page after the kill, if anything
        QByteArray found; // what the page holds when it is put back
    };
    const QByteArray old = "<P>old, text</P>\r\n";
    const QByteArray fresh = "<P>new, TEXT</P>\r\n";
    const Row rows[] = {
        {"its folder away at one start", 1, {}, "<P>nld, text</P>\r\n"},
        {"its folder away at two starts", 2, {}, "<P>nld, text</P>\r\n"},
        {"the first of two changes, by another program", 0, "<P>new, text</P>\r\n", "<P>new, text</P>\r\n"},
    };
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString folder = startWithFolder(++number);
        const QString file = writeFile(QStringLiteral("site%1/page.htm").arg(number), old);
        ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(file + ".2").constData()), 0);
        EXPECT_TRUE(RunKilledAt(
            WriteStopPoint::BeforeInPlaceWrite, [&] { WriteFileBytes(file, fresh, UserDataFolder()); },
            [&] {
                if (row.later.isEmpty())
                    TearFile(file, "<P>n");
            }));
        if (!row.later.isEmpty())
            RewriteInPlace(file, row.later);
        const QString stopped = "The program was stopped while it was writing " + file + ".";

        for (int start = 0; start < row.startsAway; ++start) {
            SCOPED_TRACE(start);
            if (start > 0) {
                restart();
                quietStart();
            }
            ASSERT_TRUE(QDir().rename(folder, folder + " away"));
            MainForm()->MDIForm_Load();
            const QStringList copies = QDir(UserDataFolder()).entryList({"write-*.old"}, QDir::Files);
            ASSERT_EQ(copies.size(), 1);
            const QString copy = UserDataFolder() + "/" + copies[0];
            EXPECT_EQ(readFile(copy), old);
            const QStringList told{stopped
                                   + "\r\nThe file cannot be found now, so it will be looked for again at the next start."
                                     "\r\nIts former content is kept in "
                                   + copy + "."};
            EXPECT_EQ(Fakes().messageBox->texts(), told);
            EXPECT_TRUE(OpenDocumentFile(writeFile(QStringLiteral("other%1.htm").arg(start), "<P>other</P>")));
            EXPECT_EQ(Fakes().messageBox->texts(), told) << "told once a run";
            ASSERT_TRUE(QDir().rename(folder + " away", folder));
            restart();
            quietStart();
        }

        MainForm()->MDIForm_Load();
        EXPECT_EQ(readFile(file), old);
        EXPECT_EQ(expectPutBackAtStart(file), row.found);
    }
}

// A page named on the command line is the file the name means to the system, known by a whole path
// wherever the name goes: the caption, the recent list once it is saved, the folder of the
// preview's temporary page, and the record of a save killed part way, which the next start finds
// though the folder the program was started in is gone. A ".." after a linked folder leads out of
// the folder the link points to; a linked folder with no ".." after it stays in the name.
TEST_F(StartupTest, APageNamedOnTheCommandLineIsKnownByAWholePathOfTheFileItMeans)
{
    struct Row {
        const char* name;
        const char* startedIn; // below the site's folder
        const char* argument;  // "%1" stands for the site's whole path
        const char* pageIn;    // below the site: the folder of the page the name means
        const char* knownIn = nullptr; // below the site: the folder it is known by, when not pageIn
        bool startFolderRemoved = false; // before the start
    };
    const Row rows[] = {
        {"from its own folder", "", "page.htm", ""},
        {"from a folder below", "sub", "../page.htm", ""},
        {"from a folder below, by a winding name", "sub", "./../sub/.././page.htm", ""},
        {"out of a linked folder", "here", "lnk/../page.htm", "other/deep"},
        {"out of a linked folder, by a whole path", "", "%1/here/lnk/../page.htm", "other/deep"},
        {"out of a linked folder and one above", "here", "lnk/x/../../../deep/page.htm", "other/deep"},
        {"within a linked folder", "here", "lnk/page.htm", "other/deep/dir", "here/lnk"},
        {"from a folder removed since", "gone", "../page.htm", "", nullptr, true},
        {"from a folder removed since, by a winding name", "gone", ".././sub/../page.htm", "", nullptr, true},
    };
    const QByteArray saved = "<P>saved</P><P>old text</P>\r\n";
    const QByteArray decoy = "<P>the page the name does not mean</P>\r\n";
    int number = 0;
    // A row that fails early leaves the next rows to run.
    const auto check = [&](const Row& row) {
        restart();
        quietStart();
        misc(QStringLiteral("StartNewDoc"), QStringLiteral("0"));
        const QString site = QDir(m_dir.path()).canonicalPath() + QStringLiteral("/site%1").arg(++number);
        const auto below = [&](const char* folder) {
            return *folder ? site + "/" + QString::fromLatin1(folder) : site;
        };
        ASSERT_TRUE(QDir().mkpath(site + "/other/deep/dir/x"));
        ASSERT_TRUE(QDir().mkpath(site + "/here"));
        ASSERT_TRUE(QDir().mkpath(site + "/sub"));
        ASSERT_TRUE(QDir().mkpath(site + "/gone"));
        ASSERT_EQ(::symlink("../other/deep/dir", QFile::encodeName(site + "/here/lnk").constData()), 0);
        const QString page = below(row.pageIn) + "/page.htm";
        writeFile(QStringLiteral("site%1/%2/page.htm").arg(number).arg(QString::fromLatin1(row.pageIn)),
                  "<P>old text</P>\r\n");
        const QString notMeant = writeFile(QStringLiteral("site%1/here/page.htm").arg(number), decoy);
        // A second name makes a save write the page in place, keeping a record while it does.
        ASSERT_EQ(::link(QFile::encodeName(page).constData(),
                         QFile::encodeName(below(row.pageIn) + "/second.htm").constData()),
                  0);
        const QString known = below(row.knownIn ? row.knownIn : row.pageIn);
        const QString caption = known + "/page.htm";
        const QString browser = writeFile(QStringLiteral("browser%1").arg(number), "#!/bin/sh\n");
        QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SaveSetting(QStringLiteral("Apps"), QStringLiteral("Browser2"), browser);
        {
            const WorkingFolder startedIn(below(row.startedIn));
            if (row.startFolderRemoved)
                ASSERT_TRUE(QDir().rmdir(below(row.startedIn)));
            MainForm()->MDIForm_Load(QString::fromLatin1(row.argument).replace("%1", site));
            EXPECT_EQ(openCaptions(), QStringList{caption});
            Form2* form = ActiveForm();
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->RichTextBox1->Text(), "<P>old text</P>");

            form->RichTextBox1->setSelStart(0);
            form->RichTextBox1->setSelText(QStringLiteral("<P>saved</P>"));
            form->FileSave_Click();
            EXPECT_EQ(readFile(page), saved);
            EXPECT_EQ(GetSetting(QStringLiteral("Startup"), QStringLiteral("RecentFile1")), caption);

            form->RichTextBox1->setSelText(QStringLiteral("x"));
            PreviewInBrowser(QStringLiteral("Browser2"));
            const QString preview = known + "/qvrntemp.htm";
            EXPECT_EQ(readFile(below(row.pageIn) + "/qvrntemp.htm"), "<P>saved</P>x<P>old text</P>\r\n")
                << "beside the page";
            EXPECT_EQ(Fakes().shell->started, (QList<QPair<QString, QStringList>>{{browser, {preview}}}));

            EXPECT_TRUE(RunKilledAt(
                WriteStopPoint::BeforeInPlaceWrite, [&] { form->FileSave_Click(); },
                [&] { TearFile(page, "<P>saved</P>x"); }));
            if (DocState* state = DocStateOf(form))
                state->Changed = false;
        }
        ASSERT_TRUE(QDir(site + "/sub").removeRecursively());

        restart();
        quietStart();
        misc(QStringLiteral("StartNewDoc"), QStringLiteral("0"));
        MainForm()->MDIForm_Load();
        EXPECT_EQ(readFile(page), saved) << "put back";
        EXPECT_EQ(expectPutBackAtStart(caption), "<P>saved</P>xP>old text</P>\r\n");
        EXPECT_EQ(readFile(notMeant), decoy);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        check(row);
    }
}

// Started in a folder that was removed since, a name that stays within it cannot be made whole: it
// is refused with the reason, and nothing is opened or stored under it.
TEST_F(StartupTest, ANameWithinARemovedStartFolderIsRefusedWithTheReason)
{
    quietStart();
    misc(QStringLiteral("StartNewDoc"), QStringLiteral("0"));
    const QString gone = QDir(m_dir.path()).canonicalPath() + "/gone";
    ASSERT_TRUE(QDir().mkpath(gone));
    {
        const WorkingFolder startedIn(gone);
        ASSERT_TRUE(QDir().rmdir(gone));
        MainForm()->MDIForm_Load(QStringLiteral("b.htm"));
    }
    EXPECT_EQ(Fakes().messageBox->texts(),
              QStringList{"Can't open file: b.htm\r\nThe folder the program was started in has been removed, so the "
                          "file this name means cannot be told."});
    EXPECT_TRUE(openCaptions().isEmpty());
    EXPECT_EQ(GetSetting(QStringLiteral("Startup"), QStringLiteral("RecentFile1"), QStringLiteral("Not Used")),
              QStringLiteral("Not Used"));
}

// A settings file that cannot be used is named once at start, with its cause, and the start goes on.
TEST_F(StartupTest, ASettingsFileThatCannotBeUsedIsNamedOnceAtStartWithItsCause)
{
    const auto setMode = [](const QString& path, mode_t mode) {
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    };
    const auto writeStore = [](const QString& store) {
        QFile file(store);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Font]\r\nFontName=Arial\r\n");
    };
    struct Row {
        const char* name;
        std::function<void(const QString& store)> make;
        QString cause; // empty: usable
        bool byRights; // its rights alone make it unusable, which the superuser passes over
        const char* named = ""; // what the message names, after the store's path: ".lock", its lock
    };
    const QString notRegular = QStringLiteral("It is not a regular file (a device, a pipe or a socket).");
    const Row rows[] = {
        {"usable", writeStore, {}, false},
        {"not made yet", [](const QString&) {}, {}, false},
        {"folder", [](const QString& store) { QDir().mkpath(store); }, QStringLiteral("It is a folder, not a file."), false},
        {"pipe", [](const QString& store) { MakeFifo(store); }, notRegular, false},
        {"link to a device", [](const QString& store) { QFile::link(QStringLiteral("/dev/null"), store); }, notRegular, false},
        {"unreadable", [&](const QString& store) { writeStore(store); setMode(store, 0200); },
         QStringLiteral("Permission denied."), true},
        {"read-only", [&](const QString& store) { writeStore(store); setMode(store, 0444); },
         QStringLiteral("It is read-only."), true},
        {"in a read-only folder",
         [&](const QString& store) { setMode(QFileInfo(store).absolutePath(), 0555); },
         QStringLiteral("It cannot be made: the folder %1 takes no new files."), true},
        {"link to a drive not mounted yet",
         [](const QString& store) { QFile::link(QFileInfo(store).absolutePath() + "/drive/Quorvan.ini", store); },
         QStringLiteral("It is a symbolic link to %1/drive/Quorvan.ini, which is not there."), false},
        {"lock that is a folder",
         [&](const QString& store) {
             writeStore(store);
             QDir().mkpath(store + ".lock");
         },
         QStringLiteral("It is a folder, not a file."), false, ".lock"},
        // Read whole before it was judged, it held up the start for a minute.
        {"lock that is a sparse file of 1 GB",
         [&](const QString& store) {
             writeStore(store);
             MakeSparseFile(store + ".lock", qint64(1) << 30);
         },
         QStringLiteral("It is larger than 4 KB; a lock of this program holds a few bytes."), false, ".lock"},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        const QString folder = m_dir.filePath(QStringLiteral("config%1").arg(++n));
        const QString store = folder + QStringLiteral("/Quorvan.ini");
        QDir().mkpath(folder);
        row.make(store);
        std::optional<FifoWatchdog> watchdog;
        if (QFileInfo(store).exists() && !QFileInfo(store).isFile() && !QFileInfo(store).isDir())
            watchdog.emplace(store);
        SetSettingsFileForTesting(store);
        quietStart();
        misc(QStringLiteral("StartNewDoc"), QStringLiteral("1")); // a store that cannot be read gives no default
        SaveSetting(QStringLiteral("Directory"), QStringLiteral("WorkingDirectory"), m_dir.path());
        SaveSetting(QStringLiteral("Directory"), QStringLiteral("ImageDirectory"), m_dir.path());

        MainForm()->MDIForm_Load();
        if (watchdog)
            EXPECT_FALSE(watchdog->fired()) << "the start waited for the pipe";

        QStringList expected;
        if (!row.cause.isEmpty() && !(row.byRights && ::geteuid() == 0))
            expected << "The settings file " + store + row.named + " cannot be used.\r\n" + row.cause.arg(folder)
                            + "\r\nChanges to the settings will not be kept.";
        EXPECT_EQ(Fakes().messageBox->texts(), expected);
        EXPECT_EQ(openCaptions(), QStringList{QStringLiteral("Untitled:1")}) << "the start goes on";
        if (QByteArray(row.named) == ".lock")
            EXPECT_EQ(readFile(store), "[Font]\r\nFontName=Arial\r\n") << "no change is kept";
        setMode(folder, 0755);
    }
}

TEST_F(StartupTest, MostRecentFileMarkedNotUsedInAnyCaseOpensNothing)
{
    quietStart();
    misc(QStringLiteral("StartNewDoc"), QStringLiteral("0"));
    misc(QStringLiteral("OpenMRUDoc"), QStringLiteral("1"));
    SaveSetting(QStringLiteral("Startup"), QStringLiteral("RecentFile1"), QStringLiteral("NOT USED"));
    MainForm()->MDIForm_Load();
    EXPECT_TRUE(openCaptions().isEmpty());
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
    EXPECT_EQ(ActiveForm(), nullptr);
}

TEST_F(StartupTest, RecentFilesFillTheFrameMenuAtStart)
{
    quietStart();
    misc(QStringLiteral("StartNewDoc"), QStringLiteral("0"));
    const QString recent = page(QStringLiteral("recent.htm"));
    SaveSetting(QStringLiteral("Startup"), QStringLiteral("RecentFile1"), recent);
    MainForm()->MDIForm_Load();
    ASSERT_GE(MainForm()->mnuRecentFile.size(), 2);
    EXPECT_TRUE(MainForm()->mnuRecentFile[1]->isVisible());
    EXPECT_EQ(MainForm()->mnuRecentFile[1]->data().toString(), recent);
}

struct DialogCase {
    const char* mainMenuBox; // nullptr: not stored
    const char* tipOfTheDay;
    bool startScreen;
    bool tip;
};

TEST_F(StartupTest, StartScreenAndTipOfTheDayFollowTheirSettings)
{
    const DialogCase cases[] = {
        {nullptr, nullptr, true, true}, // first start: both
        {"on", "on", true, true},
        {"ON", "On", true, true},       // letter case ignored
        {"", "", true, false},          // an empty start-screen value still shows it; an empty tip value does not
        {"off", "off", false, false},
        {"no", "yes", false, false},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "MainMenuBox=" << (c.mainMenuBox ? c.mainMenuBox : "(none)")
                                        << " TipOfTheDay=" << (c.tipOfTheDay ? c.tipOfTheDay : "(none)"));
        restart();
        writeFile(QStringLiteral("program/tips.txt"), "The first tip.\n");
        if (c.mainMenuBox)
            misc(QStringLiteral("MainMenuBox"), QString::fromLatin1(c.mainMenuBox));
        if (c.tipOfTheDay)
            misc(QStringLiteral("TipOfTheDay"), QString::fromLatin1(c.tipOfTheDay));
        MainForm()->MDIForm_Load();
        EXPECT_EQ(Fakes().modal->shown.contains(QStringLiteral("mainmenu")), c.startScreen);
        EXPECT_EQ(Fakes().modal->shown.contains(QStringLiteral("TipOfTheDay")), c.tip);
        if (c.startScreen && c.tip)
            EXPECT_EQ(Fakes().modal->shown, (QStringList{QStringLiteral("mainmenu"), QStringLiteral("TipOfTheDay")}));
        // Both come before the first document.
        EXPECT_EQ(openCaptions(), QStringList{QStringLiteral("Untitled:1")});
    }
}

TEST_F(StartupTest, StartScreenRunsBeforeTheFirstDocumentExists)
{
    misc(QStringLiteral("TipOfTheDay"), QStringLiteral("off"));
    int documentsSeen = -1;
    Fakes().modal->handlers.push_back([&](QDialog* dialog) {
        documentsSeen = int(openCaptions().size());
        dialog->reject();
        return int(QDialog::Rejected);
    });
    MainForm()->MDIForm_Load();
    EXPECT_EQ(documentsSeen, 0);
}

TEST_F(StartupTest, ForBeginnersEmptiesTheFirstDocumentAndRunsTheWebWizard)
{
    misc(QStringLiteral("TipOfTheDay"), QStringLiteral("off"));
    Fakes().modal->handlers.push_back([](QDialog* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
        return dialog->result();
    });
    QString textSeenByWizard;
    int wizardRuns = 0;
    InstallCommand(Cmd::WebWiz, [&] {
        ++wizardRuns;
        textSeenByWizard = ActiveForm() ? ActiveForm()->RichTextBox1->Text() : QStringLiteral("(none)");
    });
    MainForm()->MDIForm_Load();
    EXPECT_EQ(wizardRuns, 1);
    EXPECT_EQ(textSeenByWizard, QStringLiteral(" "));
    EXPECT_EQ(gBeginnerStart, 1);
    // Not ticked: the start screen comes again next time.
    EXPECT_EQ(GetSetting(QStringLiteral("Miscellaneous"), QStringLiteral("MainMenuBox"), QStringLiteral("on")),
              QStringLiteral("on"));
}

TEST_F(StartupTest, ForBeginnersWithoutAFirstDocumentRunsNoWizard)
{
    misc(QStringLiteral("TipOfTheDay"), QStringLiteral("off"));
    misc(QStringLiteral("StartNewDoc"), QStringLiteral("0"));
    Fakes().modal->handlers.push_back([](QDialog* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
        return dialog->result();
    });
    int wizardRuns = 0;
    InstallCommand(Cmd::WebWiz, [&] { ++wizardRuns; });
    MainForm()->MDIForm_Load();
    EXPECT_EQ(wizardRuns, 0);
    EXPECT_TRUE(openCaptions().isEmpty());
}

TEST_F(StartupTest, TickedStartScreenIsNotShownAtTheNextStart)
{
    misc(QStringLiteral("TipOfTheDay"), QStringLiteral("off"));
    Fakes().modal->handlers.push_back([](QDialog* dialog) {
        dialog->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
        dialog->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        return dialog->result();
    });
    MainForm()->MDIForm_Load();
    EXPECT_EQ(Fakes().modal->shown, QStringList{QStringLiteral("mainmenu")});

    // The next run.
    UnloadMainForm();
    flushDeletes();
    ResetDocumentTablesForTesting();
    Fakes().modal->shown.clear();
    MainForm()->MDIForm_Load();
    EXPECT_TRUE(Fakes().modal->shown.isEmpty());
}

TEST_F(StartupTest, FilePaneIsPlacedShownAndPointedAtTheWorkingFolder)
{
    quietStart();
    FakeFilePane pane;
    MainForm()->FilePane = &pane;
    SaveSetting("Window", "FileListWidth", QStringLiteral("2400"));
    SaveSetting("Window", "File1Top", QStringLiteral("3105"));
    misc(QStringLiteral("AlignFileListLeft"), QStringLiteral("1"));
    misc(QStringLiteral("ShowFileList"), QStringLiteral("YES"));
    misc(QStringLiteral("FileList"), QStringLiteral("Image"));
    MainForm()->MDIForm_Load();
    EXPECT_EQ(pane.calls, (QStringList{QStringLiteral("width 2400"), QStringLiteral("dock left"),
                                       QStringLiteral("visible 1"), QStringLiteral("top 3105"),
                                       QStringLiteral("refresh")}));
    EXPECT_TRUE(MainForm()->mnuFileList->isChecked());
    EXPECT_EQ(pane.folders, QStringList{m_dir.path()});
    EXPECT_EQ(pane.patterns, QStringList{QStringLiteral("*.jpg;*.gif")});
    EXPECT_EQ(gSaveDirectory, m_dir.path());
}

TEST_F(StartupTest, FilePaneKeepsItsDesignLayoutWhenNothingIsStored)
{
    quietStart();
    FakeFilePane pane;
    MainForm()->FilePane = &pane;
    misc(QStringLiteral("ShowFileList"), QStringLiteral("no"));
    misc(QStringLiteral("FileList"), QStringLiteral("pictures"));
    MainForm()->MDIForm_Load();
    // No width step; the list layout is asked for with 0 (design layout, height still set).
    EXPECT_EQ(pane.calls, (QStringList{QStringLiteral("dock right"), QStringLiteral("visible 0"),
                                       QStringLiteral("top 0"), QStringLiteral("refresh")}));
    EXPECT_FALSE(MainForm()->mnuFileList->isChecked());
    EXPECT_TRUE(pane.patterns.isEmpty());
}

TEST_F(StartupTest, WithoutAFilePaneStartupStillSetsTheViewItem)
{
    quietStart();
    MainForm()->FilePane = nullptr;
    misc(QStringLiteral("ShowFileList"), QStringLiteral("no"));
    MainForm()->MDIForm_Load();
    EXPECT_FALSE(MainForm()->mnuFileList->isChecked());
    EXPECT_EQ(openCaptions(), QStringList{QStringLiteral("Untitled:1")});
}

TEST(StartupRules, FileListPatterns)
{
    const std::pair<const char*, const char*> cases[] = {
        {"both", "*.shtml;*.jpg;*.html;*.htm;*.gif;*.asp"},
        {"BOTH", "*.shtml;*.jpg;*.html;*.htm;*.gif;*.asp"},
        {"all", "*.*"},
        {"html", "*.shtml;*.html;*.htm;*.asp"},
        {"Image", "*.jpg;*.gif"},
        {"pictures", nullptr},
        {"", nullptr},
        {" html", nullptr},
    };
    for (const auto& [setting, pattern] : cases) {
        const auto result = FileListPattern(QString::fromLatin1(setting));
        if (pattern)
            EXPECT_EQ(result.value_or(QStringLiteral("(none)")), QString::fromLatin1(pattern)) << setting;
        else
            EXPECT_FALSE(result.has_value()) << setting;
    }
}

TEST(StartupRules, CommandLineTextIsEverythingAfterTheProgram)
{
    EXPECT_EQ(CommandLineText({QStringLiteral("/usr/bin/quorvan")}), QString());
    EXPECT_EQ(CommandLineText({QStringLiteral("quorvan"), QStringLiteral("/home/a b/page.htm")}),
              QStringLiteral("/home/a b/page.htm"));
    // A path with blanks that arrived split is one file name again.
    EXPECT_EQ(CommandLineText({QStringLiteral("quorvan"), QStringLiteral("/home/a"), QStringLiteral("b/page.htm")}),
              QStringLiteral("/home/a b/page.htm"));
    // Not trimmed.
    EXPECT_EQ(CommandLineText({QStringLiteral("quorvan"), QStringLiteral(" page.htm ")}), QStringLiteral(" page.htm "));
}

} // namespace

namespace {

TEST_F(StartupTest, AStartWithNoDocumentSwitchesTheDocumentButtonsOff)
{
    quietStart();
    misc(QStringLiteral("StartNewDoc"), QStringLiteral("0"));
    misc(QStringLiteral("OpenMRUDoc"), QStringLiteral("0"));
    MainForm()->MDIForm_Load();
    EXPECT_TRUE(openCaptions().isEmpty());
    Toolbar* file = MainForm()->tbrFile;
    EXPECT_TRUE(file->button(QStringLiteral("New"))->isEnabled());
    EXPECT_TRUE(file->button(QStringLiteral("Open"))->isEnabled());
    for (const char* key : {"Save", "Print", "Cut", "Find"})
        EXPECT_FALSE(file->button(QString::fromLatin1(key))->isEnabled()) << key;
    EXPECT_FALSE(MainForm()->tbrFormat->button(QStringLiteral("Bold"))->isEnabled());
}

} // namespace
