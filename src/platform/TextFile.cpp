#include "platform/TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// 0x80-0x9F of Windows-1252; the five unassigned bytes map to the C1 control of the same value.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int cp1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QString DecodeText(const QByteArray& bytes, TextEncoding* detected)
{
    // A byte order mark is kept as a character, so it goes back to disk too.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (detected)
            *detected = TextEncoding::Utf8;
        return text;
    }
    if (detected)
        *detected = TextEncoding::Windows1252;
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray EncodeText(const QString& text, TextEncoding encoding, TextEncoding* used)
{
    if (encoding == TextEncoding::Windows1252) {
        QByteArray out(text.size(), Qt::Uninitialized);
        bool fits = true;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const int b = cp1252Byte(text[i].unicode());
            if (b < 0) {
                fits = false;
                break;
            }
            out[i] = static_cast<char>(b);
        }
        if (fits) {
            if (used)
                *used = TextEncoding::Windows1252;
            return out;
        }
    }
    if (used)
        *used = TextEncoding::Utf8;
    return text.toUtf8();
}

std::optional<TextFileContent> ReadTextFile(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    TextFileContent content;
    content.text = DecodeText(bytes, &content.encoding);
    return content;
}

bool WriteTextFile(const QString& path, const QString& text, TextEncoding encoding, QString* error, TextEncoding* used)
{
    QSaveFile f(path);
    // Unbuffered, so a short write (a full disk) shows in write()'s result rather than being lost
    // in a flush that commit() does not check.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    QByteArray bytes = EncodeText(text, encoding, used);
    bytes += "\r\n";
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    return true;
}

bool AppendTextLine(const QString& path, const QString& line, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray bytes = line.toUtf8() + "\r\n";
    if (f.write(bytes) != bytes.size()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

QString StripOneCrLf(const QString& text)
{
    return text.endsWith(QLatin1String("\r\n")) ? text.left(text.size() - 2) : text;
}
