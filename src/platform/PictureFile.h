// Pictures from the user's files. Each is read through the same check as every other open
// (ReadFileBytes: a regular file within kMaxOpenFileBytes, never a pipe or a device) and decoded
// from memory, so no picture reader ever opens a path of its own.
#pragma once

#include "platform/FileAccess.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// The picture in the file (every format the installed reader plugins know), turned upright as its
// orientation says; a null image when the file cannot be read (why in *error) or holds no picture.
QImage ReadPictureFile(const QString& path, FileError* error = nullptr);
// The picture in bytes already read through that check from the file name, decoded the same way; a
// null image when they hold none.
QImage DecodePicture(QByteArray bytes, const QString& name);

// The width and height of the picture in the file, decoded only where the format does not say.
std::optional<QSize> PictureFileSize(const QString& path);
