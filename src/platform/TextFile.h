// Text files as the program reads and writes them: whole, with the encoding remembered so a file
// goes back to disk in the form it came in.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// UTF-8 when a file is valid UTF-8, otherwise Windows-1252 with every byte value mapped, so that
// any byte survives a read and a write unchanged.
enum class TextEncoding { Utf8, Windows1252 };

struct TextFileContent {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

QString DecodeText(const QByteArray& bytes, TextEncoding* detected = nullptr);
// Falls back to UTF-8 (and says so through *used) when the text holds a character the encoding lacks.
QByteArray EncodeText(const QString& text, TextEncoding encoding, TextEncoding* used = nullptr);

// Reads a whole file; std::nullopt when it cannot be opened (error gets the reason).
std::optional<TextFileContent> ReadTextFile(const QString& path, QString* error = nullptr);

// Writes text followed by one CR LF, through a temporary file and a rename, so a failed write
// leaves the old file as it was. Returns false on failure (error gets the reason).
bool WriteTextFile(const QString& path, const QString& text, TextEncoding encoding = TextEncoding::Utf8,
                   QString* error = nullptr, TextEncoding* used = nullptr);

// Appends one line and a CR LF (reports that grow line by line).
bool AppendTextLine(const QString& path, const QString& line, QString* error = nullptr);

// Removes one trailing CR LF, as the document reader does.
QString StripOneCrLf(const QString& text);
