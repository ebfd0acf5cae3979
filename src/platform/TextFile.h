// Text files as the program reads and writes them: whole, with the encoding and the kind of line
// end remembered so a file goes back to disk in the form it came in.
#pragma once

#include "platform/FileAccess.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// UTF-16 when a file begins with its byte order mark or, without one, holds the zero bytes of UTF-16
// on one side of its code units; UTF-8 when a file is valid UTF-8, otherwise Windows-1252 with every
// byte value mapped, so that any byte survives a read and a write unchanged. An all-ASCII page is in
// the encoding it declares: Windows-1252 for it and its names, ASCII for an encoding that keeps ASCII
// as it is and puts other characters above it, which the program has no table for.
enum class TextEncoding { Utf8, Windows1252, Utf16Le, Utf16Be, Ascii };

// The bytes one UTF-16 unit of text takes at least in the encoding: 2 for UTF-16, else 1.
int CodeUnitBytes(TextEncoding encoding);
// True for the encodings of one byte a character (Windows-1252, ASCII), which lack most characters.
bool IsNarrowEncoding(TextEncoding encoding);

// The line ends a file is written with.
enum class LineEnding { CrLf, Lf, Cr };

struct TextFileContent {
    QString text; // exactly as in the file, line ends and all
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnding lineEnd = LineEnding::CrLf;
    // The last byte of a UTF-16 file of odd length, which no character holds; written back after
    // the text so the file keeps it.
    QByteArray loneByte;
};

// The UTF-16 encoding DecodeText reads bytes in: by their byte order mark, or without one by the
// zero bytes of UTF-16; none for bytes it reads otherwise. Bytes without a mark and without a zero
// byte cost one memchr.
std::optional<TextEncoding> Utf16Encoding(const QByteArray& bytes);
// UTF-16 bytes in encoding (TextEncoding::Utf16Le or Utf16Be) as UTF-8, in one pass: a byte order
// mark stays the character U+FEFF, a lone surrogate becomes U+FFFD (as browsers read it) and a lone
// last byte is dropped.
QByteArray Utf16ToUtf8(QByteArrayView bytes, TextEncoding encoding);
// *loneByte gets the byte a UTF-16 text of odd length ends in (empty for any other).
QString DecodeText(const QByteArray& bytes, TextEncoding* detected = nullptr, QByteArray* loneByte = nullptr);
// Bytes as DecodeText reads them in UTF-8 (a byte order mark kept as a character); none when they
// are not UTF-8.
std::optional<QString> DecodeUtf8(QByteArrayView bytes);
// Bytes as DecodeText reads them in Windows-1252: every byte value mapped.
QString DecodeWindows1252(QByteArrayView bytes);
// The encoding a page's META element declares (a charset attribute, or an http-equiv Content-Type
// whose content names one), by the names browsers know: Windows-1252 for it and the names they read
// as it (ISO-8859-1, US-ASCII...), UTF-8 for UTF-8 and UTF-16 (a declaration in ASCII bytes cannot
// mean UTF-16), ASCII for an encoding that keeps ASCII and puts other characters above it. An XML
// declaration at the start of the page counts where no META names an encoding the program knows.
// None when the page declares nothing before its BODY, or an encoding of no such kind.
std::optional<TextEncoding> DeclaredEncoding(QByteArrayView page);
// The encoding names a page declares, as DeclaredEncoding reads them, each as written: its META
// element's, then its XML declaration's. Empty when it declares none.
QList<QByteArray> DeclaredCharsetNames(QByteArrayView page);
// An encoding name as DeclaredEncoding reads it; none for a name of no kind it knows.
std::optional<TextEncoding> EncodingOfCharset(QByteArrayView name);
// The encoding's name as messages give it ("Windows-1252").
QString EncodingName(TextEncoding encoding);
// Falls back to UTF-8 (and says so through *used) when the text holds a character the encoding lacks.
QByteArray EncodeText(const QString& text, TextEncoding encoding, TextEncoding* used = nullptr);
// True when every character of text has a place in the encoding.
bool FitsEncoding(const QString& text, TextEncoding encoding);
bool CharacterFitsEncoding(QChar c, TextEncoding encoding);
// The text with every character the encoding lacks written as a numeric character reference
// ("&#8364;"), the form HTML gives such characters in a page of a narrower encoding.
QString WithCharacterReferences(const QString& text, TextEncoding encoding);

// The kind of line end a text mostly uses; CR LF when it has none or when kinds tie.
LineEnding DetectLineEnding(const QString& text);
QString LineEndText(LineEnding lineEnd);
// The text with every CR LF turned into lineEnd (a text from the text control has no other kind).
QString WithLineEnding(const QString& crLfText, LineEnding lineEnd);
// Removes one trailing line end, of whichever kind it is; a text handed over (moved in) is cut
// where it stands, without a copy.
QString StripOneLineEnd(QString text);
// The kind of the line end text ends with, the one StripOneLineEnd removes; none when it has none.
std::optional<LineEnding> LastLineEnd(const QString& text);
// Removes one trailing CR LF.
QString StripOneCrLf(const QString& text);

// What a reader does with a file that is not text: one that holds a NUL character (a zero byte, or
// in UTF-16 a zero code unit), as pictures, programs and archives do and no text does.
enum class NotTextFiles {
    Read,    // decoded as any other file
    Refused, // not read: FileProblem::NotText (a document window would not give its bytes back)
};

// Text from outside (a paste, a drop, a dialog's box, a replace text) with every NUL as U+FFFD, as
// browsers read a NUL in an attribute's value: a NUL written into a file would make it no text. The
// length stays, so positions worked out from the text hold. No copy when the text has no NUL.
QString WithNulsReplaced(QString text);

// The bytes of a whole file as text, as ReadTextFile reads them: std::nullopt, with
// FileProblem::NotText in *error, for bytes that are not text when notText refuses them.
std::optional<TextFileContent> DecodeTextFile(const QByteArray& bytes, FileError* error = nullptr,
                                              NotTextFiles notText = NotTextFiles::Read);
// Reads a whole regular file (never a pipe or a device, never more than kMaxOpenFileBytes);
// std::nullopt when it cannot be read, with the reason in *error.
std::optional<TextFileContent> ReadTextFile(const QString& path, FileError* error = nullptr,
                                            NotTextFiles notText = NotTextFiles::Read);

// Writes text followed by one CR LF, safely (WriteFileBytes), so a failed write leaves the old
// file as it was. Returns false on failure (error gets the system's reason).
bool WriteTextFile(const QString& path, const QString& text, TextEncoding encoding = TextEncoding::Utf8,
                   QString* error = nullptr, TextEncoding* used = nullptr);

// Appends one line and a CR LF whole or not at all (a failed append leaves the file as it was). A
// missing file is made, and so is the file a symbolic link to no file names.
bool AppendTextLine(const QString& path, const QString& line, QString* error = nullptr);
