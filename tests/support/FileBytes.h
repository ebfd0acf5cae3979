// A file's bytes read and written whole, for setting up and checking files in tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The file's bytes, or "(missing)" when it cannot be read.
inline QByteArray BytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

inline bool PutBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
