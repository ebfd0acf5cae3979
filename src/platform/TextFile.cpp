#include "platform/TextFile.h"

#include "platform/Platform.h"
#include "platform/WriteAll.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool fits(char16_t c, TextEncoding encoding)
{
    return encoding != TextEncoding::Windows1252 || cp1252Byte(c) >= 0;
}

// The UTF-16 encoding whose byte order mark the bytes begin with; none for any other bytes (an odd
// count cannot be UTF-16).
std::optional<TextEncoding> utf16ByMark(const QByteArray& bytes)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        return std::nullopt;
    if (bytes.startsWith("\xFF\xFE"))
        return TextEncoding::Utf16Le;
    if (bytes.startsWith("\xFE\xFF"))
        return TextEncoding::Utf16Be;
    return std::nullopt;
}

QStringConverter::Encoding utf16Converter(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16Le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
}

} // namespace

int CodeUnitBytes(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be ? 2 : 1;
}

QString DecodeText(const QByteArray& bytes, TextEncoding* detected)
{
    if (const std::optional<TextEncoding> utf16 = utf16ByMark(bytes)) {
        // The mark stays a character of the text, as in UTF-8, and so goes back to disk.
        QStringDecoder decoder(utf16Converter(*utf16),
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        if (detected)
            *detected = *utf16;
        return decoder.decode(bytes);
    }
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
    if (CodeUnitBytes(encoding) == 2) {
        if (used)
            *used = encoding;
        QStringEncoder encoder(utf16Converter(encoding), QStringEncoder::Flag::Stateless);
        return encoder.encode(text);
    }
    if (encoding == TextEncoding::Windows1252) {
        QByteArray out(text.size(), Qt::Uninitialized);
        bool fitsAll = true;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const int b = cp1252Byte(text[i].unicode());
            if (b < 0) {
                fitsAll = false;
                break;
            }
            out[i] = static_cast<char>(b);
        }
        if (fitsAll) {
            if (used)
                *used = TextEncoding::Windows1252;
            return out;
        }
    }
    if (used)
        *used = TextEncoding::Utf8;
    return text.toUtf8();
}

bool CharacterFitsEncoding(QChar c, TextEncoding encoding)
{
    return fits(c.unicode(), encoding);
}

bool FitsEncoding(const QString& text, TextEncoding encoding)
{
    if (encoding != TextEncoding::Windows1252)
        return true;
    for (const QChar c : text)
        if (!fits(c.unicode(), encoding))
            return false;
    return true;
}

QString WithCharacterReferences(const QString& text, TextEncoding encoding)
{
    if (FitsEncoding(text, encoding))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (fits(c, encoding)) {
            out += QChar(c);
            continue;
        }
        char32_t code = c;
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i].unicode());
        out += QLatin1String("&#") + QString::number(quint32(code)) + QLatin1Char(';');
    }
    return out;
}

LineEnding DetectLineEnding(const QString& text)
{
    qsizetype crLf = 0;
    qsizetype lf = 0;
    qsizetype cr = 0;
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == u'\n') {
            ++lf;
        } else if (p[i] == u'\r') {
            if (i + 1 < n && p[i + 1] == u'\n') {
                ++crLf;
                ++i;
            } else {
                ++cr;
            }
        }
    }
    if (lf > crLf && lf >= cr)
        return LineEnding::Lf;
    if (cr > crLf && cr > lf)
        return LineEnding::Cr;
    return LineEnding::CrLf;
}

QString LineEndText(LineEnding lineEnd)
{
    switch (lineEnd) {
    case LineEnding::Lf: return QStringLiteral("\n");
    case LineEnding::Cr: return QStringLiteral("\r");
    case LineEnding::CrLf: break;
    }
    return QStringLiteral("\r\n");
}

QString WithLineEnding(const QString& crLfText, LineEnding lineEnd)
{
    if (lineEnd == LineEnding::CrLf)
        return crLfText;
    QString out = crLfText;
    return out.replace(QLatin1String("\r\n"), LineEndText(lineEnd));
}

QString StripOneLineEnd(QString text)
{
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

std::optional<LineEnding> LastLineEnd(const QString& text)
{
    if (text.endsWith(QLatin1String("\r\n")))
        return LineEnding::CrLf;
    if (text.endsWith(u'\n'))
        return LineEnding::Lf;
    if (text.endsWith(u'\r'))
        return LineEnding::Cr;
    return std::nullopt;
}

QString StripOneCrLf(const QString& text)
{
    return text.endsWith(QLatin1String("\r\n")) ? text.left(text.size() - 2) : text;
}

std::optional<TextFileContent> ReadTextFile(const QString& path, FileError* error)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path, error);
    if (!bytes)
        return std::nullopt;
    TextFileContent content;
    content.text = DecodeText(*bytes, &content.encoding);
    content.lineEnd = DetectLineEnding(content.text);
    return content;
}

bool WriteTextFile(const QString& path, const QString& text, TextEncoding encoding, QString* error, TextEncoding* used)
{
    TextEncoding written = encoding;
    QByteArray bytes = EncodeText(text, encoding, &written);
    bytes += EncodeText(QStringLiteral("\r\n"), written);
    if (used)
        *used = written;
    WriteError failure;
    if (WriteFileBytes(path, bytes, UserDataFolder(), &failure))
        return true;
    if (error)
        *error = failure.text();
    return false;
}

bool AppendTextLine(const QString& path, const QString& line, QString* error)
{
    const QByteArray name = EncodeFileName(path);
    // Opened without blocking, so a pipe with no reader cannot hang the program.
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        if (error)
            *error = SystemErrorText(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (error)
            *error = QStringLiteral("Not a regular file");
        return false;
    }
    const QByteArray bytes = line.toUtf8() + "\r\n";
    if (!WriteAllBytes(fd, bytes)) {
        if (error)
            *error = SystemErrorText(errno);
        ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}
