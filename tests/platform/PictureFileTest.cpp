/*
 * Checks ReadPictureFile and PictureFileSize against a table of paths: a PNG, an SVG, text under a
 * picture extension, a named pipe, a link to a device, a folder, a sparse file one byte over
 * kMaxOpenFileBytes and a missing path. Each row gives the size expected from both calls, or none
 * when nothing reads as a picture, and the FileProblem the read reports. The watchdog at the end
 * fails the test if either call waited on the pipe.
 */
#include "platform/PictureFile.h"
#include "support/OddFiles.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PictureFile, OnlyRegularFilesWithinTheLimitAreReadAsPictures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage image(12, 7, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.filePath("red.png")));
    {
        QFile svg(dir.filePath("box.svg"));
        ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
        svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20"><rect width="30" height="20"/></svg>)");
        QFile text(dir.filePath("notes.gif"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
    }
    // The pipe is made without a writer, so anything that opened it to read could wait;
    // FifoWatchdog reports such a wait through fired().
    const QString fifo = MakeFifo(dir.filePath("pipe.gif"));
    FifoWatchdog watchdog(fifo);
    // A link to a device is not a regular file, so it must be turned away before anything is read
    // from it.
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.jpg")));

    struct Row {
        QString path;
        std::optional<QSize> size;
        FileProblem problem;
    };
    const Row rows[] = {
        {dir.filePath("red.png"), QSize(12, 7), FileProblem::None},
        {dir.filePath("box.svg"), QSize(30, 20), FileProblem::None},
        {dir.filePath("notes.gif"), std::nullopt, FileProblem::None},
        {fifo, std::nullopt, FileProblem::NotRegular},
        {dir.filePath("zero.jpg"), std::nullopt, FileProblem::NotRegular},
        {dir.path(), std::nullopt, FileProblem::Folder},
        {MakeSparseFile(dir.filePath("huge.gif"), kMaxOpenFileBytes + 1), std::nullopt, FileProblem::TooLarge},
        {dir.filePath("missing.png"), std::nullopt, FileProblem::Missing},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        FileError error;
        const QImage read = ReadPictureFile(row.path, &error);
        EXPECT_EQ(error.problem, row.problem);
        EXPECT_EQ(read.isNull() ? std::nullopt : std::optional<QSize>(read.size()), row.size);
        EXPECT_EQ(PictureFileSize(row.path), row.size);
    }
    EXPECT_FALSE(watchdog.fired()) << "something waited for the pipe";
}

} // namespace
