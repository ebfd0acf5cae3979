// The user's word list reached through a symbolic link, as a dotfile manager leaves it: the link may
// name a file not made yet, which the first Add makes where the link points.
#include "documents/SpellCheck.h"
#include "platform/FileAccess.h"
#include "support/FileBytes.h"
#include "support/WriteFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

namespace {

class SpellWordListTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = QDir(m_dir.path()).canonicalPath();
        m_files.affix = m_root + QStringLiteral("/test.aff");
        m_files.dictionary = m_root + QStringLiteral("/test.dic");
        m_files.custom = m_root + QStringLiteral("/user/custom.dic");
        ASSERT_TRUE(PutBytes(m_files.affix, "SET UTF-8\nTRY esiantrolcdugmphbyfvkwzxjq\n"));
        ASSERT_TRUE(PutBytes(m_files.dictionary, "2\nthe\ncat\n"));
        ASSERT_TRUE(QDir().mkpath(m_root + QStringLiteral("/user")));
        ASSERT_TRUE(QDir().mkpath(m_root + QStringLiteral("/dotfiles")));
    }

    // Links the word list, and each link after it, to the next name of the chain.
    void linkChain(const QStringList& chain) const
    {
        QString at = m_files.custom;
        for (const QString& to : chain) {
            QFile::remove(at);
            ASSERT_TRUE(QFile::link(to, at)) << at.toStdString();
            at = QDir::isAbsolutePath(to) ? to : QDir::cleanPath(QFileInfo(at).absolutePath() + QLatin1Char('/') + to);
        }
    }

    QTemporaryDir m_dir;
    QString m_root;
    SpellerFiles m_files;
};

TEST_F(SpellWordListTest, AddThroughALinkToNoFileYetMakesTheFileItNames)
{
    const struct {
        const char* name;
        QStringList chain; // the word list's link, then each link it leads to
    } cases[] = {
        {"a link by its whole path", {m_root + QStringLiteral("/dotfiles/custom.dic")}},
        {"a relative link", {QStringLiteral("../dotfiles/custom.dic")}},
        {"a link to a link to no file", {QStringLiteral("../dotfiles/words.dic"), QStringLiteral("custom.dic")}},
    };
    const QString made = m_root + QStringLiteral("/dotfiles/custom.dic");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(made);
        linkChain(c.chain);
        ASSERT_FALSE(QFileInfo::exists(made));
        Speller speller(m_files);
        ASSERT_TRUE(speller.isLoaded());
        QString error;
        EXPECT_TRUE(speller.addToCustom(QStringLiteral("blorb"), &error)) << error.toStdString();
        EXPECT_TRUE(speller.addToCustom(QStringLiteral("zorp"), &error)) << error.toStdString();
        EXPECT_TRUE(QFileInfo(m_files.custom).isSymLink());
        EXPECT_EQ(BytesOf(made), "blorb\r\nzorp\r\n");
        Speller again(m_files);
        EXPECT_TRUE(again.check(QStringLiteral("blorb")));
        EXPECT_TRUE(again.check(QStringLiteral("zorp")));
    }
}

// A link that cannot lead to a file is named by why, and nothing is made anywhere; an Add cut short
// makes no file either.
TEST_F(SpellWordListTest, AnAddThroughALinkThatFailsMakesNothing)
{
    const struct {
        const char* name;
        QStringList chain;
        rlim_t sizeLimit; // 0: none
        QString error;
    } cases[] = {
        {"into a folder that is not there", {QStringLiteral("../dotfiles/gone/custom.dic")}, 0, SystemErrorText(ENOENT)},
        {"links in a loop", {QStringLiteral("../dotfiles/a.dic"), QStringLiteral("../user/custom.dic")}, 0,
         SystemErrorText(ELOOP)},
        {"cut short by the disk", {QStringLiteral("../dotfiles/custom.dic")}, 3, SystemErrorText(EFBIG)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        linkChain(c.chain);
        Speller speller(m_files);
        QString error;
        bool added = true;
        {
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit)
                limit.emplace(c.sizeLimit);
            added = speller.addToCustom(QStringLiteral("blorb"), &error);
        }
        EXPECT_FALSE(added);
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(QFileInfo(m_files.custom).isSymLink());
        for (const QFileInfo& there : QDir(m_root + QStringLiteral("/dotfiles")).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
            EXPECT_TRUE(there.isSymLink()) << there.fileName().toStdString();
    }
}

} // namespace
