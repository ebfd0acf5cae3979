// The syncs that keep a file whole come in their order, each met by the test hook where it is made:
// a save's new file before it is renamed over the file; a write in place's copies before the file is
// touched, and the file before its old content's copy goes.
#include "platform/FileAccess.h"
#include "support/WriteFaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class DiskSyncTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath("page.htm");
        m_recovery = m_dir.filePath("recovery");
        QFile f(m_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    void TearDown() override { SetWriteStopHookForTesting({}); }

    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    // What the recovery folder holds: the content of each file in it.
    QStringList recoveryContents() const
    {
        QStringList contents;
        for (const QString& name : QDir(m_recovery).entryList({"*.old", "*.new"}, QDir::Files, QDir::Name))
            contents << QString::fromUtf8(read(m_recovery + "/" + name));
        return contents;
    }

    QTemporaryDir m_dir;
    QString m_file;
    QString m_recovery;
};

TEST_F(DiskSyncTest, ASaveSyncsItsNewFileBeforeItIsRenamedOverTheFile)
{
    QStringList steps;
    const ScopedWriteFault watch([&](WriteFaultPoint point, const QString&) {
        if (point == WriteFaultPoint::NewFileSync)
            steps << "new file synced, the file holding " + QString::fromUtf8(read(m_file));
        return 0;
    });
    SetWriteStopHookForTesting([&](WriteStopPoint point) {
        if (point == WriteStopPoint::BeforeRename)
            steps << "rename";
    });
    ASSERT_TRUE(WriteFileBytes(m_file, "new", m_recovery));
    EXPECT_EQ(steps, (QStringList{"new file synced, the file holding old", "rename"}));
    EXPECT_EQ(read(m_file), "new");
}

TEST_F(DiskSyncTest, AWriteInPlaceSyncsItsCopiesBeforeTheFileIsTouchedAndTheFileBeforeItsCopyGoes)
{
    // A second name makes the write go in place.
    ASSERT_EQ(::link(QFile::encodeName(m_file).constData(), QFile::encodeName(m_file + ".2").constData()), 0);
    QStringList steps;
    const ScopedWriteFault watch([&](WriteFaultPoint point, const QString&) {
        if (point == WriteFaultPoint::CopiesSync)
            steps << "copy synced, the file holding " + QString::fromUtf8(read(m_file));
        if (point == WriteFaultPoint::InPlaceSync)
            steps << "file synced holding " + QString::fromUtf8(read(m_file)) + ", the copies holding "
                    + recoveryContents().join(' ');
        return 0;
    });
    SetWriteStopHookForTesting([&](WriteStopPoint point) {
        if (point == WriteStopPoint::BeforeInPlaceWrite)
            steps << "written in place";
    });
    ASSERT_TRUE(WriteFileBytes(m_file, "new", m_recovery));
    // The old content, the new beside it, and the record that names them.
    EXPECT_EQ(steps, (QStringList{"copy synced, the file holding old", "copy synced, the file holding old",
                                  "copy synced, the file holding old", "written in place",
                                  "file synced holding new, the copies holding new old"}));
    EXPECT_EQ(read(m_file + ".2"), "new");
    EXPECT_EQ(QDir(m_recovery).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
