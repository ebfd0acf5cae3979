// A document's file form: the encoding and the kind of line end its file was read with, which saving
// keeps, the bytes a save writes, and the byte count the status bar shows.
#pragma once

#include "platform/TextFile.h"

#include <QObject>
#include <QString>

#include <vector>

class Form2;
class QTextDocument;

// The text control takes U+2029, U+FDD0 and U+FDD1 for its own paragraph and frame breaks. A text
// holding them shows them as private-use stand-ins, which saving turns back; standIns is empty when
// the text needs none, else the three stand-ins in that order.
QString ChooseStandIns(const QString& text);
QString ToStandIns(const QString& text, const QString& standIns);
QString FromStandIns(const QString& text, const QString& standIns);

// Text going into a window's control: its stand-ins, chosen for the window when it has none yet.
QString ToFormStandIns(Form2* form, const QString& text);

struct DocumentFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    QString readEncodingName; // the encoding read in, where it is written as ASCII
    LineEnding lineEnd = LineEnding::CrLf;
    // The line end the file's last line had when it was read; none: lineEnd.
    std::optional<LineEnding> lastLineEnd;
    QString standIns;
    QByteArray loneByte; // written after the text and its last line end

    // The line end a save appends.
    LineEnding appendedLineEnd() const { return lastLineEnd.value_or(lineEnd); }
};

// The format a window's document is written in (a new document's: UTF-8, CR LF).
DocumentFormat DocumentFormatOf(const Form2* form);

// A page whose name says HTML: character references are written for what its encoding lacks.
bool IsHtmlPagePath(const QString& path);
// True when a character the encoding lacks stands inside a SCRIPT or STYLE element, where a
// character reference would be read as plain text.
bool UnfitCharacterInRawText(const QString& text, TextEncoding encoding);

// How characters the file's encoding lacks are written.
enum class UnfitCharacters {
    None,       // the text fits its encoding
    References, // as numeric character references, the encoding kept
    Utf8,       // the whole file in UTF-8
};
// The way a save to path writes text without asking: none needed, references for an HTML page, else
// the whole file in UTF-8.
UnfitCharacters UnfitHandlingFor(const QString& crLfText, const DocumentFormat& format, const QString& path);
// As UnfitHandlingFor, but a file that would change to UTF-8 is asked about first; std::nullopt
// when the user chose not to save.
std::optional<UnfitCharacters> AskUnfitHandling(const QString& crLfText, const DocumentFormat& format,
                                                const QString& path);

// Text encoded as a save encodes it: characters the encoding lacks as references or the whole text
// in UTF-8, as handling says. *used gets the encoding written.
QByteArray EncodeFileText(const QString& text, TextEncoding encoding, UnfitCharacters handling,
                          TextEncoding* used = nullptr);

// The bytes a save writes for a text from the text control: the stand-ins turned back, the line
// ends of the format, the encoding (or UTF-8, as handling says), one line end appended and the
// file's lone byte after it. *used
// gets the encoding written.
QByteArray DocumentFileBytes(const QString& crLfText, const DocumentFormat& format, UnfitCharacters handling,
                             TextEncoding* used = nullptr);

// The bytes a save writes in UTF-8 for the text control's own text, whose lines stand apart by
// U+2029 (and hold no CR or LF): the same bytes DocumentFileBytes writes for that text with CR LF
// line ends, a UTF-8 format without stand-ins and every character fitting, but made in one pass
// without a CR LF copy of the text. lastLineEnd is appended (lineEnd when none).
QByteArray Utf8FileBytesOfBlocks(QStringView blockText, LineEnding lineEnd,
                                 std::optional<LineEnding> lastLineEnd = std::nullopt);

// The number of bytes above one per character that text takes in encoding (references written for
// what it lacks when references is set, else UTF-8 for those characters; in UTF-16 one per unit).
qint64 ExtraEncodedBytes(QStringView text, TextEncoding encoding, bool references);

// Keeps the byte count of a window's text as its file will hold it, block by block, so an edit
// costs the blocks it touched rather than the whole text.
class DocumentSizeCounter : public QObject {
public:
    explicit DocumentSizeCounter(Form2* form);
    // The bytes of the file a save would write: the text in the file's encoding and line ends,
    // with the one line end saving appends.
    qint64 fileBytes();

private:
    void contentsChange(int position, int removed, int added);
    void recount();

    Form2* m_form;
    QTextDocument* m_document;
    std::vector<qint64> m_extra; // per block
    qint64 m_total = 0;
    bool m_valid = false;
    TextEncoding m_encoding = TextEncoding::Utf8;
    bool m_references = false;
};

// What the status bar's size panel shows: a document with a file, the bytes its file will have; a
// new document, its characters with every line end counted as two.
qint64 DocumentSizeOf(Form2* form);
