// Pictures of every kind a web page shows, made on the spot, and the check that a picture picker
// offers them all.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// The file endings every picture picker's preselected entry offers.
inline const QStringList kEveryPicturePattern = {"*.png", "*.jpeg", "*.jpg", "*.gif", "*.svg", "*.webp"};

// A toolkit name filter ("Graphics Files (...) (*.jpeg *.jpg ...)") that offers every picture.
inline testing::AssertionResult OffersEveryPicture(const QString& nameFilter)
{
    const QString patterns = nameFilter.mid(nameFilter.lastIndexOf(QLatin1Char('(')));
    for (const QString& pattern : kEveryPicturePattern) {
        if (!patterns.split(QRegularExpression(QStringLiteral("[ ()]")), Qt::SkipEmptyParts).contains(pattern))
            return testing::AssertionFailure() << nameFilter.toStdString() << " lacks " << pattern.toStdString();
    }
    return testing::AssertionSuccess();
}

namespace picture_files {

// A GIF of one colour: every pixel a literal code after a clear code, so no LZW table is needed.
inline QByteArray gif(QSize size)
{
    QByteArray out("GIF89a");
    auto word = [&out](int value) {
        out += char(value & 0xFF);
        out += char((value >> 8) & 0xFF);
    };
    word(size.width());
    word(size.height());
    out += QByteArray("\x00\x00\x00", 3); // no global colour table
    out += ',';
    word(0);
    word(0);
    word(size.width());
    word(size.height());
    out += char(0x80);                             // a local colour table of two entries
    out += QByteArray("\x28\x78\xC8\xFF\xFF\xFF", 6);
    out += char(2);                                // minimum code size: codes of three bits
    QByteArray codes;
    int bits = 0;
    int filled = 0;
    auto put = [&](int code) {
        bits |= code << filled;
        filled += 3;
        while (filled >= 8) {
            codes += char(bits & 0xFF);
            bits >>= 8;
            filled -= 8;
        }
    };
    for (int pixel = 0; pixel < size.width() * size.height(); ++pixel) {
        put(4); // clear
        put(0);
    }
    put(5); // end
    if (filled > 0)
        codes += char(bits & 0xFF);
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        out += char(block.size());
        out += block;
    }
    out += char(0);
    out += ';';
    return out;
}

} // namespace picture_files

// Writes a picture of the size in the format its ending names (png, jpg, jpeg, gif, svg, webp).
inline QString WritePicture(const QString& path, QSize size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray bytes;
    if (suffix == QLatin1String("gif")) {
        bytes = picture_files::gif(size);
    } else if (suffix == QLatin1String("svg")) {
        bytes = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                               "<rect width=\"%1\" height=\"%2\" fill=\"green\"/></svg>")
                    .arg(size.width())
                    .arg(size.height())
                    .toUtf8();
    } else {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        EXPECT_TRUE(image.save(path, suffix == QLatin1String("jpg") ? "jpeg" : suffix.toLatin1().constData()))
            << "no writer for " << suffix.toStdString();
        return path;
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}
