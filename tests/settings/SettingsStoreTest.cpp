#include "settings/SettingsFixture.h"
#include "support/ChildProcess.h"
#include "support/OddFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <cstring>
#include <memory>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>

namespace {

using SettingsStoreTest = SettingsFixture;
using std::chrono::milliseconds;

TEST_F(SettingsStoreTest, AbsentSectionOrKeyGivesTheDefault)
{
    EXPECT_EQ(GetSetting("Font", "FontName", "MS Sans Serif"), "MS Sans Serif");
    SaveSetting("Font", "Bold", "1");
    EXPECT_EQ(GetSetting("Font", "FontName", "MS Sans Serif"), "MS Sans Serif");
    EXPECT_EQ(GetSetting("Nowhere", "Bold", "x"), "x");
    EXPECT_TRUE(GetSetting("Font", "FontSize").isNull());
}

TEST_F(SettingsStoreTest, EmptyValueIsKeptApartFromAnAbsentKey)
{
    SaveSetting("Directory", "WorkingDirectory", "");
    EXPECT_EQ(GetSetting("Directory", "WorkingDirectory", "/default"), "");
    EXPECT_FALSE(GetSetting("Directory", "WorkingDirectory").isNull());

    reopenStore();
    EXPECT_EQ(GetSetting("Directory", "WorkingDirectory", "/default"), "");
    EXPECT_EQ(GetSetting("Directory", "ImageDirectory", "/default"), "/default");
}

TEST_F(SettingsStoreTest, WritingReplacesTheValueAndKeepsOneEntry)
{
    SaveSetting("Startup", "RecentFile1", "/web/a.htm");
    SaveSetting("Startup", "RecentFile2", "/web/b.htm");
    SaveSetting("Startup", "RecentFile1", "/web/c.htm");
    reopenStore();
    EXPECT_EQ(GetSetting("Startup", "RecentFile1"), "/web/c.htm");
    EXPECT_EQ(GetSetting("Startup", "RecentFile2"), "/web/b.htm");
    EXPECT_EQ(readStoreFile().count("RecentFile1="), 1);
}

TEST_F(SettingsStoreTest, FirstWriteCreatesFolderAndReadableFile)
{
    ASSERT_FALSE(QFileInfo::exists(m_storePath));
    SaveSetting("Font", "FontName", "Arial");
    SaveSetting("Favorite URLs", "URL1", "http://example.com/");
    EXPECT_EQ(readStoreFile(), QByteArray("[Font]\nFontName=Arial\n\n[Favorite URLs]\nURL1=http://example.com/\n"));
}

TEST_F(SettingsStoreTest, KeysAndSectionsDifferingOnlyInCaseStayApart)
{
    SaveSetting("Miscellaneous", "Path", "/a");
    SaveSetting("Miscellaneous", "path", "/b");
    SaveSetting("Miscellaneous", "PATH", "/c");
    SaveSetting("miscellaneous", "Path", "/d");
    reopenStore();
    EXPECT_EQ(GetSetting("Miscellaneous", "Path"), "/a");
    EXPECT_EQ(GetSetting("Miscellaneous", "path"), "/b");
    EXPECT_EQ(GetSetting("Miscellaneous", "PATH"), "/c");
    EXPECT_EQ(GetSetting("miscellaneous", "Path"), "/d");
    EXPECT_EQ(GetSetting("MISCELLANEOUS", "Path", "none"), "none");
}

struct RoundTripCase {
    const char* section;
    const char* key;
    QString value;
};

void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << "[" << c.section << "] " << c.key << "=" << c.value.toStdString();
}

class SettingsStoreRoundTrip : public SettingsFixture, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(SettingsStoreRoundTrip, ValueReadsBackAfterReopening)
{
    const RoundTripCase& c = GetParam();
    const QString section = QString::fromUtf8(c.section);
    const QString key = QString::fromUtf8(c.key);
    SaveSetting("Before", "k", "before");
    SaveSetting(section, key, c.value);
    SaveSetting("After", "k", "after");
    EXPECT_EQ(GetSetting(section, key, "absent"), c.value);

    reopenStore();
    EXPECT_EQ(GetSetting(section, key, "absent"), c.value);
    // Neighbours are not swallowed by an odd name or value.
    EXPECT_EQ(GetSetting("Before", "k"), "before");
    EXPECT_EQ(GetSetting("After", "k"), "after");
}

INSTANTIATE_TEST_SUITE_P(
    Values, SettingsStoreRoundTrip,
    testing::Values(
        RoundTripCase{"Favorite URLs", "URL1", "http://www.example.com/a?b=c&d=e"},
        RoundTripCase{"Apps", "Browser", "c:\\"},
        RoundTripCase{"Apps", "FTPClient", "\\\\server\\share\\ftp.exe"},
        RoundTripCase{"Toolbox", "ButtonInsText4", "<FONT FACE=\"Arial\">"},
        RoundTripCase{"Toolbox", "ButtonIns2Text4", "\"quoted\""},
        RoundTripCase{"Toolbox", "ButtonTextTip4", "\""},
        RoundTripCase{"Misc", "Equals", "a=b=c"},
        RoundTripCase{"Misc", "Semicolon", "; not a comment"},
        RoundTripCase{"Misc", "Hash", "# not a comment"},
        RoundTripCase{"Misc", "Bracket", "[Section]"},
        RoundTripCase{"Misc", "Blanks", "  padded  "},
        RoundTripCase{"Misc", "OneBlank", " "},
        RoundTripCase{"Misc", "Tab", "\tx\t"},
        RoundTripCase{"Misc", "LineEnds", "line1\r\nline2\nline3\r"},
        RoundTripCase{"Misc", "Control", QString(QChar(1)) + "x" + QChar(0x7F)},
        RoundTripCase{"Misc", "Escapes", "\\n is not a line end, \\x41 is not A, \\\" is not a quote"},
        RoundTripCase{"Misc", "NonAscii", QString::fromUtf8("Grüße – 日本語 😀")},
        RoundTripCase{"Misc", "Empty", ""},
        RoundTripCase{"Key/With/Slashes", "a/b\\c", "slashes"},
        RoundTripCase{"Misc", "key=with=equals", "v"},
        RoundTripCase{"Misc", ";semicolon key", "v"},
        RoundTripCase{"Misc", "#hash key", "v"},
        RoundTripCase{"Misc", "[bracket key]", "v"},
        RoundTripCase{"Misc", "\"quoted key\"", "v"},
        RoundTripCase{"Misc", " padded key ", "v"},
        RoundTripCase{"Misc", "", "empty key"},
        RoundTripCase{"[odd] section", "k2", "v"},
        RoundTripCase{" padded section ", "k2", "v"},
        RoundTripCase{"Ключи", "Ключ", "Значение"},
        RoundTripCase{"", "headerless", "v"}));

TEST_F(SettingsStoreTest, HandWrittenFileIsRead)
{
    writeStoreFile("\xEF\xBB\xBF"
                   "; a comment\r\n"
                   "top = level\r\n"
                   "# another\r\n"
                   "[Font]\r\n"
                   "  FontName = Courier New  \r\n"
                   "FontSize=12\r\n"
                   "FontSize=14\r\n"
                   "Empty=\r\n"
                   "not a key line\r\n"
                   "\r\n"
                   "[ Favorite URLs ]\r\n"
                   "URL1=\"  quoted  \"\r\n"
                   "URL2=\"half\" quoted\r\n");
    EXPECT_EQ(GetSetting("", "top"), "level");
    EXPECT_EQ(GetSetting("Font", "FontName"), "Courier New");
    EXPECT_EQ(GetSetting("Font", "FontSize"), "14"); // the later line wins
    EXPECT_EQ(GetSetting("Font", "Empty", "default"), "");
    EXPECT_EQ(GetSetting("Font", "not a key line", "absent"), "absent");
    EXPECT_EQ(GetSetting("Favorite URLs", "URL1"), "  quoted  ");
    EXPECT_EQ(GetSetting("Favorite URLs", "URL2"), "\"half\" quoted");
}

TEST_F(SettingsStoreTest, SingleByteFileKeepsItsCharacters)
{
    writeStoreFile("[Font]\nFontName=Caf\xE9\n");
    EXPECT_EQ(GetSetting("Font", "FontName"), QString::fromUtf8("Café"));
    SaveSetting("Font", "Bold", "1");
    reopenStore();
    EXPECT_EQ(GetSetting("Font", "FontName"), QString::fromUtf8("Café"));
}

// A line that is not UTF-8 is read as single-byte text and written back as its own bytes; every
// other line stays UTF-8, whatever a write changes.
TEST_F(SettingsStoreTest, ALineThatIsNotUtf8IsKeptAsItsBytesAndDamagesNoOtherValue)
{
    struct Row {
        const char* name;
        QByteArray line;
        const char* section; // the key the line holds, and its value as read
        const char* key;
        QString value;
    };
    const Row rows[] = {
        {"comment", "; na\xEFve", nullptr, nullptr, {}},
        {"line of no known form", "na\xEFve \xFF\xFE", nullptr, nullptr, {}},
        {"value", "Note=na\xEFve \x80", "Startup", "Note", QStringLiteral("na\u00EFve \u0080")},
        {"key", "Na\xEFve=yes", "Startup", "Na\u00EFve", QStringLiteral("yes")},
        {"section", "[Na\xEFve]", "Na\u00EFve", "RecentFile9", QStringLiteral("/web/\u00FCber.htm")},
        {"cut character", "Note=caf\xC3", "Startup", "Note", QStringLiteral("caf\u00C3")},
    };
    const QString cafe = QStringLiteral("/web/caf\u00E9 \u20AC.html");
    const QString arrow = QStringLiteral("/web/na\u00EFve \u2192 \u6771.htm");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray before = "[Startup]\r\nRecentFile1=" + cafe.toUtf8() + "\r\n" + row.line
                                  + "\r\nRecentFile9=/web/\xC3\xBC" "ber.htm\r\n[Font]\r\nFontName=Caf\xC3\xA9\r\n";
        writeStoreFile(before);
        SaveSetting("Startup", "RecentFile2", arrow);
        SaveSetting("Font", "FontName", QStringLiteral("Courier \u2014 New"));
        reopenStore();
        EXPECT_EQ(GetSetting("Startup", "RecentFile1"), cafe);
        EXPECT_EQ(GetSetting("Startup", "RecentFile2"), arrow);
        EXPECT_EQ(GetSetting("Font", "FontName"), QStringLiteral("Courier \u2014 New"));
        if (row.key)
            EXPECT_EQ(GetSetting(row.section, row.key), row.value);
        // A new key goes after the last key of its section.
        const QByteArray added = "RecentFile2=" + arrow.toUtf8() + "\r\n";
        const bool ownSection = row.line.startsWith('[');
        EXPECT_EQ(readStoreFile(), "[Startup]\r\nRecentFile1=" + cafe.toUtf8() + "\r\n" + (ownSection ? added : "")
                                       + row.line + "\r\nRecentFile9=/web/\xC3\xBC" "ber.htm\r\n"
                                       + (ownSection ? "" : added) + "[Font]\r\nFontName=Courier \xE2\x80\x94 New\r\n");
    }
}

TEST_F(SettingsStoreTest, WritingKeepsWhatWasInTheFile)
{
    writeStoreFile("[Window]\nLeftXCoord=120\n\n[Font]\nFontName=Arial\n");
    SaveSetting("Font", "FontSize", "12");
    reopenStore();
    EXPECT_EQ(GetSetting("Window", "LeftXCoord"), "120");
    EXPECT_EQ(GetSetting("Font", "FontName"), "Arial");
    EXPECT_EQ(GetSetting("Font", "FontSize"), "12");
}

TEST_F(SettingsStoreTest, CommentsAndLinesOfNoKnownFormAreKept)
{
    const QByteArray original = "; settings of my editor\r\n"
                                "# keep this\r\n"
                                "[Font]\r\n"
                                "  FontName = Courier New  \r\n"
                                "; the size I like\r\n"
                                "FontSize=12\r\n"
                                "a line of no known form\r\n"
                                "\r\n"
                                "[Window]\r\n"
                                "LeftXCoord=120\r\n";
    writeStoreFile(original);
    SaveSetting("Font", "FontSize", "14");
    SaveSetting("Font", "Bold", "1");
    SaveSetting("Startup", "RecentFile1", "/web/a.htm");
    EXPECT_EQ(readStoreFile(), QByteArray("; settings of my editor\r\n"
                                          "# keep this\r\n"
                                          "[Font]\r\n"
                                          "  FontName = Courier New  \r\n"
                                          "; the size I like\r\n"
                                          "FontSize=14\r\n"
                                          "Bold=1\r\n"
                                          "a line of no known form\r\n"
                                          "\r\n"
                                          "[Window]\r\n"
                                          "LeftXCoord=120\r\n"
                                          "\r\n"
                                          "[Startup]\r\n"
                                          "RecentFile1=/web/a.htm\r\n"));
    // Writing a value the file already holds writes nothing.
    const QByteArray before = readStoreFile();
    SaveSetting("Window", "LeftXCoord", "120");
    EXPECT_EQ(readStoreFile(), before);
}

TEST_F(SettingsStoreTest, EachWriteStartsFromTheFileAsItIsNow)
{
    SaveSetting("Startup", "RecentFile1", "/web/mine.htm");
    // Another running instance writes meanwhile.
    QFile file(m_storePath);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("RecentFile2=/web/theirs.htm\n");
    file.close();
    SaveSetting("Font", "FontName", "Arial");
    reopenStore();
    EXPECT_EQ(GetSetting("Startup", "RecentFile1"), "/web/mine.htm");
    EXPECT_EQ(GetSetting("Startup", "RecentFile2"), "/web/theirs.htm");
    EXPECT_EQ(GetSetting("Font", "FontName"), "Arial");
}

// Three instances write at once, this one among them. Whether a write waits for the lock as the
// program does or gives up at once and leaves its value waiting, every value ends in the file: none
// is written past another's lock, and each instance writes what waited as it ends. The end may wait
// a minute here, so a loaded machine passes; the wait ends as soon as the lock is had.
TEST_F(SettingsStoreTest, TwoRunningInstancesKeepEachOthersSettings)
{
    const QString writer = QCoreApplication::applicationDirPath() + "/quorvan_settings_writer";
    ASSERT_TRUE(QFileInfo(writer).isExecutable()) << writer.toStdString();
    const milliseconds lastPatience(60000);
    for (const milliseconds patience : {kSettingsWritePatience, milliseconds(0)}) {
        SCOPED_TRACE("a write waits " + std::to_string(patience.count()) + " ms");
        QFile::remove(m_storePath);
        reopenStore();
        SetSettingsLockPatienceForTesting(patience, lastPatience);
        SaveSetting("Race", "mine", "kept");
        const QStringList waits = {QString::number(patience.count()), QString::number(lastPatience.count())};
        QProcess first;
        QProcess second;
        first.start(writer, QStringList{m_storePath, "a", "40"} + waits);
        second.start(writer, QStringList{m_storePath, "b", "40"} + waits);
        for (int n = 1; n <= 40; ++n)
            SaveSetting("Race", "c" + QString::number(n), "written by c");
        EXPECT_EQ(WritePendingSettings(), QStringList());
        ASSERT_TRUE(first.waitForFinished(300000));
        ASSERT_TRUE(second.waitForFinished(300000));
        EXPECT_EQ(first.exitCode(), 0);
        EXPECT_EQ(second.exitCode(), 0);
        reopenStore();
        EXPECT_EQ(GetSetting("Race", "mine"), "kept");
        for (const QString prefix : {"a", "b", "c"})
            for (int n = 1; n <= 40; ++n)
                EXPECT_EQ(GetSetting("Race", prefix + QString::number(n)), "written by " + prefix)
                    << prefix.toStdString() << n;
    }
}

// Another running instance, a process of its own, holding the store's lock until let go.
class LockHolder {
public:
    explicit LockHolder(const QString& lockPath)
    {
        if (::pipe(m_ready) != 0 || ::pipe(m_go) != 0) {
            ADD_FAILURE() << "no pipe: " << std::strerror(errno);
            return;
        }
        m_child = std::make_unique<ChildProcess>([&] {
            ::close(m_ready[0]);
            ::close(m_go[1]);
            QLockFile lock(lockPath);
            if (!lock.tryLock(0))
                return 1;
            if (::write(m_ready[1], "x", 1) != 1)
                return 2;
            char c;
            while (::read(m_go[0], &c, 1) < 0 && errno == EINTR) {
            }
            return 0;
        });
        ::close(m_ready[1]);
        ::close(m_go[0]);
        char c;
        m_holding = ::read(m_ready[0], &c, 1) == 1;
        ::close(m_ready[0]);
    }
    ~LockHolder() { letGo(); }

    bool holding() const { return m_holding; }
    void stop() { m_child->signal(SIGSTOP); }
    // Lets the lock go and waits for the holder to end.
    void letGo()
    {
        if (m_go[1] < 0)
            return;
        m_child->signal(SIGCONT);
        ::close(m_go[1]);
        m_go[1] = -1;
        const std::optional<int> status = m_child->wait();
        EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << (status ? ChildEnd(*status) : "");
    }

private:
    int m_ready[2] = {-1, -1};
    int m_go[2] = {-1, -1};
    std::unique_ptr<ChildProcess> m_child;
    bool m_holding = false;
};

// Collects the warnings given while it lives.
class Warnings {
public:
    Warnings() : m_previous(qInstallMessageHandler(&collect)) { s_seen = &m_seen; }
    ~Warnings()
    {
        qInstallMessageHandler(m_previous);
        s_seen = nullptr;
    }
    const QStringList& seen() const { return m_seen; }

private:
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg && s_seen)
            s_seen->append(text);
    }
    static inline QStringList* s_seen = nullptr;
    QStringList m_seen;
    QtMessageHandler m_previous;
};

// While another running instance holds the lock, the file is never written past it, however long it
// holds it (past the time Qt calls a lock stale, stopped); the values read back for the session
// and go into the file, in the order they were written and with what the other instance wrote
// meanwhile, with the first write that gets the lock.
TEST_F(SettingsStoreTest, AValueWaitsForALivingHolderOfTheLockAndGoesInWithTheNextWrite)
{
    const QString lock = m_storePath + ".lock";
    SetSettingsLockPatienceForTesting(milliseconds(200), milliseconds(200));
    struct Row {
        const char* what;
        std::function<void(LockHolder&)> make;
    };
    const Row rows[] = {
        {"another instance holds it", [](LockHolder&) {}},
        {"its lock is an hour old",
         [&](LockHolder&) {
             QFile file(lock);
             ASSERT_TRUE(file.open(QIODevice::ReadOnly));
             ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                                          QFileDevice::FileModificationTime));
         }},
        {"it is stopped", [](LockHolder& holder) { holder.stop(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        writeStoreFile("[Font]\nFontName=Courier\n");
        {
            LockHolder holder(lock);
            ASSERT_TRUE(holder.holding());
            row.make(holder);
            SaveSetting("Font", "FontName", "Arial");
            SaveSetting("Font", "Bold", "1");
            EXPECT_EQ(readStoreFile(), "[Font]\nFontName=Courier\n") << "written past the lock's holder";
            EXPECT_EQ(GetSetting("Font", "FontName"), "Arial");
            EXPECT_EQ(GetSetting("Font", "Bold"), "1");
            QFile file(m_storePath); // what the holder writes meanwhile
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write("[Window]\nLeftXCoord=120\n");
        }
        SaveSetting("Font", "FontSize", "12");
        EXPECT_EQ(readStoreFile(), "[Font]\nFontName=Arial\nBold=1\nFontSize=12\n[Window]\nLeftXCoord=120\n");
        EXPECT_EQ(GetSetting("Window", "LeftXCoord"), "120");
    }
}

// The program's end gives the values still waiting a last chance: written when the lock is had by
// then, named in a warning when it is not, also when the lock has become a pipe, which is never
// waited on.
TEST_F(SettingsStoreTest, TheProgramsEndWritesWhatWaitedOrNamesWhatCannotBe)
{
    const QString lock = m_storePath + ".lock";
    SetSettingsLockPatienceForTesting(milliseconds(100), milliseconds(300));
    writeStoreFile("[Font]\nFontName=Courier\n");
    EXPECT_EQ(WritePendingSettings(), QStringList());
    const QStringList waiting = {"Font/FontName", "Startup/RecentFile1"};
    {
        LockHolder holder(lock);
        ASSERT_TRUE(holder.holding());
        SaveSetting("Font", "FontName", "Arial");
        SaveSetting("Startup", "RecentFile1", "/web/a.htm");
        Warnings warnings;
        EXPECT_EQ(WritePendingSettings(), waiting);
        ASSERT_EQ(warnings.seen().size(), 1);
        EXPECT_TRUE(warnings.seen()[0].endsWith(": Font/FontName, Startup/RecentFile1"))
            << warnings.seen()[0].toStdString();
        EXPECT_EQ(readStoreFile(), "[Font]\nFontName=Courier\n");
    }
    {
        MakeFifo(lock);
        FifoWatchdog watchdog(lock);
        EXPECT_EQ(WritePendingSettings(), waiting);
        EXPECT_FALSE(watchdog.fired()) << "the store waited for the pipe";
        QFile::remove(lock);
    }
    Warnings warnings;
    EXPECT_EQ(WritePendingSettings(), QStringList());
    EXPECT_EQ(readStoreFile(), "[Font]\nFontName=Arial\n\n[Startup]\nRecentFile1=/web/a.htm\n");
    EXPECT_EQ(WritePendingSettings(), QStringList());
    EXPECT_EQ(warnings.seen(), QStringList());
}

// Reading the store afresh (as loading the settings does) takes what another running instance
// wrote since it was read, and keeps this session's values: those still waiting for the lock, and
// those of a store that could not be read.
TEST_F(SettingsStoreTest, ReadingAfreshTakesAnotherInstancesValuesAndKeepsThisSessions)
{
    SetSettingsLockPatienceForTesting(milliseconds(100), milliseconds(100));
    SaveSetting("Font", "FontName", "Arial");
    QFile file(m_storePath); // another instance writes
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("[Window]\nLeftXCoord=120\n");
    file.close();
    ReadSettingsAfresh();
    EXPECT_EQ(GetSetting("Window", "LeftXCoord"), "120");
    EXPECT_EQ(GetSetting("Font", "FontName"), "Arial");
    {
        LockHolder holder(m_storePath + ".lock");
        ASSERT_TRUE(holder.holding());
        SaveSetting("Font", "Bold", "1");
        ReadSettingsAfresh();
        EXPECT_EQ(GetSetting("Font", "Bold"), "1") << "a value waiting for the lock was dropped";
    }
    EXPECT_EQ(WritePendingSettings(), QStringList());
    EXPECT_EQ(readStoreFile(), "[Font]\nFontName=Arial\nBold=1\n[Window]\nLeftXCoord=120\n");

    QFile::remove(m_storePath);
    ASSERT_TRUE(QDir().mkpath(m_storePath)); // a folder: kept out of the file for the session
    reopenStore();
    SaveSetting("Font", "FontName", "Courier");
    ReadSettingsAfresh();
    EXPECT_EQ(GetSetting("Font", "FontName"), "Courier");
}

TEST_F(SettingsStoreTest, AStoreThatIsAPipeNeitherBlocksNorIsWrittenOver)
{
    QDir().mkpath(QFileInfo(m_storePath).absolutePath());
    MakeFifo(m_storePath);
    FifoWatchdog watchdog(m_storePath);
    reopenStore();
    EXPECT_EQ(GetSetting("Font", "FontName", "default"), "default");
    EXPECT_FALSE(TryGetSetting("Font", "FontName").has_value());
    SaveSetting("Font", "FontName", "Arial");
    EXPECT_EQ(GetSetting("Font", "FontName"), "Arial"); // for this session
    EXPECT_FALSE(watchdog.fired()) << "the store waited for the pipe";
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(m_storePath).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(SettingsStoreTest, UnreadableStoreIsNotOverwritten)
{
    // A folder where the file should be: it exists and cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(m_storePath));
    reopenStore();
    EXPECT_EQ(GetSetting("Font", "FontName", "default"), "default");
    EXPECT_FALSE(TryGetSetting("Font", "FontName", "default").has_value());

    SaveSetting("Font", "FontName", "Arial");
    EXPECT_EQ(GetSetting("Font", "FontName"), "Arial"); // kept for the session
    EXPECT_EQ(TryGetSetting("Font", "FontName"), std::optional<QString>("Arial"));
    EXPECT_TRUE(QFileInfo(m_storePath).isDir());
}

// What an ordinary user's rights make of a settings file, also when the tests run as root.
TEST_F(SettingsStoreTest, AFileOrFolderTheUserMayNotReadOrWriteIsNamedWithItsCause)
{
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadOther | QFileDevice::ExeOther);
    struct Row {
        const char* name;
        bool withFile;
        mode_t fileMode;
        mode_t folderMode;
        QString cause;
    };
    const Row rows[] = {
        {"usable", true, 0644, 0755, {}},
        {"not made yet", false, 0, 0755, {}},
        {"unreadable", true, 0200, 0755, QStringLiteral("Permission denied.")},
        {"read-only", true, 0444, 0755, QStringLiteral("It is read-only.")},
        {"read-only, in a read-only folder", true, 0444, 0555, QStringLiteral("It is read-only.")},
        {"writable, in a read-only folder", true, 0644, 0555, {}},
        {"not made yet, in a read-only folder", false, 0, 0555,
         QStringLiteral("It cannot be made: the folder %1 takes no new files.")},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString folder = m_dir.filePath(QStringLiteral("user%1").arg(++n));
        const QString store = folder + QStringLiteral("/Quorvan.ini");
        QDir().mkpath(folder);
        GiveToOrdinaryUser(folder);
        if (row.withFile) {
            QFile file(store);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[Font]\nFontName=Arial\n");
            file.close();
            GiveToOrdinaryUser(store);
            ::chmod(QFile::encodeName(store).constData(), row.fileMode);
        }
        ::chmod(QFile::encodeName(folder).constData(), row.folderMode);
        const QString expected = row.cause.contains(QLatin1String("%1")) ? row.cause.arg(folder) : row.cause;
        const int sameCause = RunAsOrdinaryUser([&] {
            SetSettingsFileForTesting(store);
            return SettingsNotKeptCause() == expected ? 0 : 1;
        });
        EXPECT_EQ(sameCause, 0);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    }
}

// Runs work in a child process that may use little more memory than it has and is killed after a
// minute, so a store that blocks, or reads without end, fails the test instead of hanging the suite
// or filling the memory, while a loaded machine, however slow, still passes. Returns what work
// returned; nothing when the child was killed.
std::optional<QByteArray> RunBounded(const std::function<QByteArray()>& work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    ChildProcess child([&] {
        ::close(channel[0]);
        ::alarm(60);
        QFile status(QStringLiteral("/proc/self/status"));
        rlim_t size = 0;
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("VmSize:"))
                    size = line.mid(7).trimmed().split(' ').value(0).toULongLong() * 1024;
        const struct rlimit memory{size + (rlim_t(256) << 20), size + (rlim_t(256) << 20)};
        if (size == 0 || ::setrlimit(RLIMIT_AS, &memory) != 0)
            return 3;
        QByteArray result;
        try {
            result = work();
        } catch (...) { // as memory runs out: no test of the child's may carry on in it
            return 5;
        }
        const bool sent = ::write(channel[1], result.constData(), size_t(result.size())) == result.size();
        return sent ? 0 : 4;
    });
    ::close(channel[1]);
    QByteArray result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        result.append(buffer, n);
    }
    ::close(channel[0]);
    const std::optional<int> status = child.wait();
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
        return std::nullopt;
    return result;
}

// What kind of thing a name stands for, itself and not what a link leads to.
QByteArray KindOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return "nothing";
    if (S_ISLNK(st.st_mode))
        return "link to " + QFile::encodeName(QFile::symLinkTarget(path));
    if (S_ISREG(st.st_mode))
        return "file";
    if (S_ISDIR(st.st_mode))
        return "folder";
    if (S_ISFIFO(st.st_mode))
        return "pipe";
    if (S_ISSOCK(st.st_mode))
        return "socket";
    return "other";
}

// Only a regular file of a few bytes is taken as the store's lock. Anything else there is never
// opened, read or waited on: the store's values are read, but none is written for the rest of the
// run, and the message at start names the lock. A lock that turns into such a thing after the store
// was read keeps the next change out as well, without a word until the next start.
TEST_F(SettingsStoreTest, ALockThatIsNotARegularFileIsNeverWaitedOnAndKeepsChangesOut)
{
    const QString lock = m_storePath + ".lock";
    const QString notRegular = QStringLiteral("It is not a regular file (a device, a pipe or a socket).");
    const QString link = QStringLiteral("It is a symbolic link; only a file of its own serves as the lock.");
    const QString large = QStringLiteral("It is larger than 4 KB; a lock of this program holds a few bytes.");
    const auto leftByAnEndedInstance = [&](qint64 size) {
        MakeSparseFile(lock, size);
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QDateTime anHourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
        ASSERT_TRUE(file.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
    };
    struct Row {
        const char* what;
        std::function<void()> make;
        QString cause; // empty: the lock is taken
    };
    const Row rows[] = {
        {"a pipe", [&] { MakeFifo(lock); }, notRegular},
        {"a link to an endless device", [&] { ASSERT_TRUE(QFile::link("/dev/zero", lock)); }, link},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(lock)); }, QStringLiteral("It is a folder, not a file.")},
        {"a socket",
         [&] {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const QByteArray name = QFile::encodeName(lock);
             ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
             std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         },
         notRegular},
        {"a link to nothing", [&] { ASSERT_TRUE(QFile::link(m_dir.filePath("gone/lock"), lock)); }, link},
        {"a file left by an instance that ended", [&] { leftByAnEndedInstance(0); }, {}},
        {"a file of 5 KB", [&] { leftByAnEndedInstance(5 * 1024); }, large},
        // Read whole, it held up the start for a minute and more.
        {"a sparse file of 1 GB", [&] { leftByAnEndedInstance(qint64(1) << 30); }, large},
    };
    for (const bool afterRead : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (afterRead ? ", made after the store was read" : ", there at the start"));
            writeStoreFile("[Font]\nFontName=Courier\n");
            if (afterRead)
                EXPECT_EQ(GetSetting("Font", "FontName"), "Courier"); // the lock is fine as the store is read
            row.make();
            const QByteArray kind = KindOf(lock);

            const std::optional<QByteArray> seen = RunBounded([&] {
                if (!afterRead)
                    SetSettingsFileForTesting(m_storePath);
                const QString message = SettingsNotKeptMessage();
                const QString before = GetSetting("Font", "FontName");
                SaveSetting("Font", "FontName", "Arial");
                return (message + "|" + before + "|" + GetSetting("Font", "FontName")).toUtf8();
            });

            EXPECT_TRUE(seen.has_value()) << "the store hung or read without end";
            // Taken at once and let go, not waited on for seconds and then written past.
            if (row.cause.isEmpty())
                EXPECT_FALSE(QFileInfo::exists(lock)) << "the lock left by an ended instance was not taken";
            const QString message = row.cause.isEmpty() || afterRead
                                        ? QString()
                                        : "The settings file " + lock + " cannot be used.\r\n" + row.cause
                                              + "\r\nChanges to the settings will not be kept.";
            if (seen)
                EXPECT_EQ(QString::fromUtf8(*seen), message + "|Courier|Arial");
            const QByteArray kept = row.cause.isEmpty() ? "[Font]\nFontName=Arial\n" : "[Font]\nFontName=Courier\n";
            EXPECT_EQ(readStoreFile(), kept);
            if (!row.cause.isEmpty())
                EXPECT_EQ(KindOf(lock), kind) << "the lock's name is left as it was";
            if (QFileInfo(lock).isDir())
                QDir(lock).removeRecursively();
            else
                QFile::remove(lock);
        }
    }
}

// A settings file that is a link is read and written through: the link stays, its file gets the
// changes. A link to nothing (its file on a drive not mounted yet) is left as it is, for its file
// to come back, and the message at start says so.
TEST_F(SettingsStoreTest, ASettingsFileThatIsALinkStaysALink)
{
    struct Row {
        const char* what;
        QString target;       // where the link leads
        QByteArray content;   // what is there; none: nothing is
        QString cause;        // empty: usable
    };
    const QString unmounted = m_dir.filePath("unmounted/Quorvan.ini");
    const QString removed = m_dir.filePath("elsewhere/Removed.ini");
    const Row rows[] = {
        {"a link to a file", m_dir.filePath("elsewhere/Quorvan.ini"), "[Font]\nFontName=Courier\n", {}},
        {"a link into a folder that is not there", unmounted, {},
         "It is a symbolic link to " + unmounted + ", which is not there."},
        {"a link to a file that is not there", removed, {},
         "It is a symbolic link to " + removed + ", which is not there."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QDir().mkpath(m_dir.filePath("elsewhere"));
        QDir().mkpath(QFileInfo(m_storePath).absolutePath());
        QFile::remove(m_storePath);
        if (!row.content.isNull()) {
            QFile file(row.target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(row.content);
        }
        ASSERT_TRUE(QFile::link(row.target, m_storePath));
        reopenStore();

        const QString before = GetSetting("Font", "FontName", "default");
        const QString cause = SettingsNotKeptCause();
        SaveSetting("Font", "FontName", "Arial");

        EXPECT_EQ(cause, row.cause);
        EXPECT_EQ(before, row.content.isNull() ? "default" : "Courier");
        EXPECT_EQ(GetSetting("Font", "FontName"), "Arial");
        EXPECT_EQ(KindOf(m_storePath), "link to " + QFile::encodeName(row.target));
        if (row.cause.isEmpty()) {
            EXPECT_EQ(readStoreFile(), "[Font]\nFontName=Arial\n");
            reopenStore();
            EXPECT_EQ(GetSetting("Font", "FontName"), "Arial");
        } else {
            EXPECT_EQ(KindOf(row.target), "nothing");
            EXPECT_EQ(SettingsNotKeptMessage(), "The settings file " + m_storePath + " cannot be used.\r\n" + row.cause
                                                    + "\r\nChanges to the settings will not be kept.");
        }
    }
}

TEST_F(SettingsStoreTest, TryGetSettingOfReadableStore)
{
    EXPECT_EQ(TryGetSetting("Font", "FontName", "d"), std::optional<QString>("d"));
    SaveSetting("Font", "FontName", "");
    EXPECT_EQ(TryGetSetting("Font", "FontName", "d"), std::optional<QString>(""));
}

TEST_F(SettingsStoreTest, DefaultFileIsInTheUserConfigurationFolder)
{
    EXPECT_EQ(SettingsFilePath(), m_storePath);
    SetSettingsFileForTesting(QString());
    EXPECT_EQ(SettingsFilePath(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                      + "/Quorvan/Quorvan.ini");
}

TEST_F(SettingsStoreTest, SwitchingFilesDropsTheCache)
{
    SaveSetting("Font", "FontName", "Arial");
    const QString other = m_dir.filePath("other.ini");
    SetSettingsFileForTesting(other);
    EXPECT_EQ(GetSetting("Font", "FontName", "none"), "none");
    SaveSetting("Font", "FontName", "Courier");
    reopenStore();
    EXPECT_EQ(GetSetting("Font", "FontName"), "Arial");
}

TEST(IniDocumentTest, QuotesOnlyWhatNeedsIt)
{
    IniDocument doc;
    doc.setValue("Apps", "Browser", "c:\\");
    doc.setValue("Apps", "Odd Key=1", " x ");
    doc.setValue("Apps", "Comment", ";x");
    EXPECT_EQ(doc.toBytes(), "[Apps]\nBrowser=c:\\\n\"Odd Key=1\"=\" x \"\nComment=;x\n");
}

TEST(IniDocumentTest, SetValueReportsAChange)
{
    IniDocument doc;
    EXPECT_TRUE(doc.setValue("S", "K", ""));
    EXPECT_FALSE(doc.setValue("S", "K", ""));
    EXPECT_TRUE(doc.setValue("S", "K", "v"));
    EXPECT_FALSE(doc.setValue("S", "K", "v"));
    ASSERT_NE(doc.value("S", "K"), nullptr);
    EXPECT_EQ(*doc.value("S", "K"), "v");
    EXPECT_EQ(doc.value("S", "k"), nullptr);
}

// The byte order mark that starts the file is no part of its first key; one that starts a later line
// is a character of that line. Both are written back.
TEST(IniDocumentTest, ByteOrderMarksAreWrittenBack)
{
    const QByteArray bytes = "\xEF\xBB\xBF" "k=1\n\xEF\xBB\xBF" "x=2\n\xEF\xBB\xBF\xEF\xBB\xBF\n";
    IniDocument doc = IniDocument::parse(bytes);
    ASSERT_NE(doc.value("", "k"), nullptr);
    ASSERT_NE(doc.value("", QStringLiteral("\uFEFFx")), nullptr);
    EXPECT_EQ(doc.toBytes(), bytes);
    doc.setValue("", "k", "3");
    EXPECT_EQ(doc.toBytes(), "\xEF\xBB\xBF" "k=3\n\xEF\xBB\xBF" "x=2\n\xEF\xBB\xBF\xEF\xBB\xBF\n");
}

TEST(IniDocumentTest, SectionWithoutKeysSurvives)
{
    const IniDocument doc = IniDocument::parse("[Empty]\n[Full]\nk=v\n");
    ASSERT_EQ(doc.sections().size(), 2);
    EXPECT_EQ(doc.sections()[0].name, "Empty");
    EXPECT_EQ(IniDocument::parse(doc.toBytes()).sections().size(), 2);
}

} // namespace
