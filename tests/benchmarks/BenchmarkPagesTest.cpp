// The benchmarks' real pages: the HTML files of a folder joined end to end, without the files that
// are no page of text (a NUL byte, as a UTF-16 file holds), which would measure another thing.
#include "PageGenerator.h"
#include "support/FileBytes.h"
#include "support/TestPlatform.h"

#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(BenchmarkPagesTest, JoinsOnlyTheFilesOfText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(PutBytes(dir.filePath(QStringLiteral("a.html")), QByteArray("<P>a NUL\0 here</P>\n", 19)));
    ASSERT_TRUE(PutBytes(dir.filePath(QStringLiteral("b.html")), "<P>plain</P>\n"));
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    ASSERT_TRUE(PutBytes(dir.filePath(QStringLiteral("c.html")), utf16.encode(QStringLiteral("<P>wide</P>\n"))));

    const QString plain = QStringLiteral("<P>plain</P>\r\n");
    EXPECT_EQ(RealHtmlPages(dir.path()), QStringList{plain});

    // Joined end to end, never longer than asked, a page cut only after a line end.
    const std::pair<qsizetype, QString> joins[] = {
        {3 * plain.size(), plain + plain + plain},
        {3 * plain.size() + 1, plain + plain + plain},
        {3 * plain.size() - 1, plain + plain},
    };
    const QByteArray before = qgetenv("QV_BENCH_HTML");
    qputenv("QV_BENCH_HTML", QFile::encodeName(dir.path()));
    for (const auto& [size, joined] : joins)
        EXPECT_EQ(BenchmarkPage(size), joined) << size;
    if (before.isNull())
        qunsetenv("QV_BENCH_HTML");
    else
        qputenv("QV_BENCH_HTML", before);
}

} // namespace
