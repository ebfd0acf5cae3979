#include "platform/PictureFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Hands a reader over a picture's bytes to use; the reader decides the format by the content, or
// else by the name's ending (as for a plain-text format such as SVG).
template <typename Use>
auto withBytesReader(QByteArray& bytes, const QString& name, Use use) -> decltype(use(std::declval<QImageReader&>()))
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead()) {
        buffer.seek(0);
        reader.setFormat(QFileInfo(name).suffix().toLower().toLatin1());
    }
    reader.setAutoTransform(true);
    return use(reader);
}

// Reads the picture's bytes and hands a reader over them to use.
template <typename Use>
auto withPictureReader(const QString& path, FileError* error, Use use) -> decltype(use(std::declval<QImageReader&>()))
{
    std::optional<QByteArray> bytes = ReadFileBytes(path, error);
    if (!bytes)
        return {};
    return withBytesReader(*bytes, path, use);
}

QImage readImage(QImageReader& reader) { return reader.read(); }

} // namespace

QImage ReadPictureFile(const QString& path, FileError* error)
{
    return withPictureReader(path, error, readImage);
}

QImage DecodePicture(QByteArray bytes, const QString& name)
{
    return withBytesReader(bytes, name, readImage);
}

std::optional<QSize> PictureFileSize(const QString& path)
{
    return withPictureReader(path, nullptr, [](QImageReader& reader) -> std::optional<QSize> {
        if (!reader.canRead())
            return std::nullopt;
        const QSize size = reader.size();
        if (size.isValid())
            return size;
        // Some formats only tell their size once read.
        const QImage image = reader.read();
        if (image.isNull())
            return std::nullopt;
        return image.size();
    });
}
