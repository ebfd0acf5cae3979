#include "documents/DocumentFile.h"

#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "platform/Platform.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>

#include <bitset>
#include <cstring>

namespace {

constexpr char16_t kControlCharacters[3] = {0x2029, 0xFDD0, 0xFDD1};
constexpr char16_t kPrivateUseFirst = 0xE000;
constexpr char16_t kPrivateUseLast = 0xF8FF;

// A range check on one UTF-16 unit, used by ExtraEncodedBytes to spot the first unit of a pair.
bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Copies text and swaps each unit equal to from[i] for to[i], the first match winning; both arrays
// must hold at least three units. Units that match none are kept, so a round trip gives the text
// back only if the text held none of the target units beforehand, which ChooseStandIns checks.
QString mapped(const QString& text, const char16_t* from, const QString& to)
{
    QString out = text;
    for (QChar& c : out) {
        for (int i = 0; i < 3; ++i) {
            if (c.unicode() == from[i]) {
                c = to[i];
                break;
            }
        }
    }
    return out;
}

// A case-blind search for an ASCII word in text from position from; -1 when absent.
qsizetype findAscii(const QString& text, QLatin1String word, qsizetype from)
{
    return text.indexOf(word, from, Qt::CaseInsensitive);
}

} // namespace

// Gives empty when the text holds none of the three control characters, so such texts are never
// altered. Otherwise it marks every private-use unit in the text and walks down from U+F8FF,
// taking the first three unmarked. E.g. a text already holding U+F8FF gets U+F8FE, U+F8FD and
// U+F8FC. With fewer than three free it gives empty, and ToStandIns then leaves the text as it is.
QString ChooseStandIns(const QString& text)
{
    bool needed = false;
    std::bitset<kPrivateUseLast - kPrivateUseFirst + 1> used;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= kPrivateUseFirst && u <= kPrivateUseLast)
            used.set(u - kPrivateUseFirst);
        else if (u == kControlCharacters[0] || u == kControlCharacters[1] || u == kControlCharacters[2])
            needed = true;
    }
    if (!needed)
        return {};
    // Stand-ins the text does not hold already, so turning them back changes nothing else.
    QString standIns;
    for (char32_t u = kPrivateUseLast; u >= kPrivateUseFirst && standIns.size() < 3; --u)
        if (!used.test(u - kPrivateUseFirst))
            standIns += QChar(char16_t(u));
    return standIns.size() == 3 ? standIns : QString();
}

// Only a full set of three is applied; any other size, empty included, returns text unchanged.
QString ToStandIns(const QString& text, const QString& standIns)
{
    if (standIns.size() != 3)
        return text;
    return mapped(text, kControlCharacters, standIns);
}

QString FromStandIns(const QString& text, const QString& standIns)
{
    if (standIns.size() != 3)
        return text;
    const char16_t from[3] = {standIns[0].unicode(), standIns[1].unicode(), standIns[2].unicode()};
    const QString to = QString::fromUtf16(kControlCharacters, 3);
    return mapped(text, from, to);
}

QString ToFormStandIns(Form2* form, const QString& text)
{
    if (!form || ChooseStandIns(text).isEmpty())
        return text;
    if (form->StandIns.isEmpty())
        form->StandIns = ChooseStandIns(form->RichTextBox1->Text() + text);
    return ToStandIns(text, form->StandIns);
}

// A null window yields DocumentFormat's defaults.
DocumentFormat DocumentFormatOf(const Form2* form)
{
    DocumentFormat format;
    if (form) {
        format.encoding = form->Encoding;
        format.readEncodingName = form->ReadEncodingName;
        format.lineEnd = form->LineEnd;
        format.lastLineEnd = form->LastLineEnd;
        format.standIns = form->StandIns;
        format.loneByte = form->LoneByte;
    }
    return format;
}

// Compares only the part after the last dot, lower-cased, so "Index.HTM" and "a.b.php" match and a
// name without a dot matches nothing.
bool IsHtmlPagePath(const QString& path)
{
    static const QStringList endings = {QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("shtml"),
                                        QStringLiteral("shtm"), QStringLiteral("xhtml"), QStringLiteral("asp"),
                                        QStringLiteral("aspx"), QStringLiteral("cfm"), QStringLiteral("php"),
                                        QStringLiteral("jsp"), QStringLiteral("qvt")};
    return endings.contains(QFileInfo(path).suffix().toLower());
}

// Returns at once when the whole text fits. Otherwise each pass finds the nearer of the next
// "<script" and "<style" (any case), takes the stretch from it up to its end tag or the text's
// end, and tests only that stretch. Text between such elements is left to character references.
bool UnfitCharacterInRawText(const QString& text, TextEncoding encoding)
{
    if (FitsEncoding(text, encoding))
        return false;
    // Each SCRIPT or STYLE element from its start tag to its end tag, or to the end of the text.
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype script = findAscii(text, QLatin1String("<script"), from);
        const qsizetype style = findAscii(text, QLatin1String("<style"), from);
        qsizetype start = script;
        QLatin1String endTag("</script");
        if (style >= 0 && (script < 0 || style < script)) {
            start = style;
            endTag = QLatin1String("</style");
        }
        if (start < 0)
            return false;
        qsizetype end = findAscii(text, endTag, start + 1);
        if (end < 0)
            end = text.size();
        if (!FitsEncoding(text.mid(start, end - start), encoding))
            return true;
        // The search resumes just past the end tag's start; when no end tag was found, end is the
        // text's size and the loop ends.
        from = end + 1;
    }
    return false;
}

UnfitCharacters UnfitHandlingFor(const QString& crLfText, const DocumentFormat& format, const QString& path)
{
    const QString text = FromStandIns(crLfText, format.standIns);
    if (FitsEncoding(text, format.encoding))
        return UnfitCharacters::None;
    if (IsHtmlPagePath(path) && !UnfitCharacterInRawText(text, format.encoding))
        return UnfitCharacters::References;
    return UnfitCharacters::Utf8;
}

std::optional<UnfitCharacters> AskUnfitHandling(const QString& crLfText, const DocumentFormat& format,
                                                const QString& path)
{
    const UnfitCharacters handling = UnfitHandlingFor(crLfText, format, path);
    // Only a switch to UTF-8 is asked about; None and References come back without a question.
    if (handling != UnfitCharacters::Utf8)
        return handling;
    // A page read in an encoding the program writes only as ASCII is told by that encoding's name.
    const bool readInAnother = format.encoding == TextEncoding::Ascii && !format.readEncodingName.isEmpty();
    const QString why = readInAnother ? QStringLiteral(": the page was read in ") + format.readEncodingName
                                            + QStringLiteral(", which this program writes as ASCII.")
                                      : QStringLiteral(", the encoding ") + path + QStringLiteral(" was read in.");
    const int answer = MsgBox(QStringLiteral("Some characters of this document have no place in ")
                                  + EncodingName(format.encoding) + why
                                  + QStringLiteral("\r\nSave the file in UTF-8 instead?"),
                              vbYesNo | vbQuestion);
    // Any answer but Yes cancels the save with std::nullopt.
    if (answer != vbYes)
        return std::nullopt;
    return UnfitCharacters::Utf8;
}

// References keep the file's encoding, with WithCharacterReferences rewriting the text first. Utf8
// overrides the encoding; None passes it through.
QByteArray EncodeFileText(const QString& text, TextEncoding encoding, UnfitCharacters handling, TextEncoding* used)
{
    if (handling == UnfitCharacters::References)
        return EncodeText(WithCharacterReferences(text, encoding), encoding, used);
    return EncodeText(text, handling == UnfitCharacters::Utf8 ? TextEncoding::Utf8 : encoding, used);
}

QByteArray DocumentFileBytes(const QString& crLfText, const DocumentFormat& format, UnfitCharacters handling,
                             TextEncoding* used)
{
    const QString text = WithLineEnding(FromStandIns(crLfText, format.standIns), format.lineEnd);
    // Appended to the bytes rather than to the text, which would copy the whole text once more.
    TextEncoding written = format.encoding;
    // The appended line end below is encoded in the encoding actually written, so a file switched
    // to UTF-8 gets a UTF-8 line end as well.
    QByteArray bytes = EncodeFileText(text, format.encoding, handling, &written);
    bytes += EncodeText(LineEndText(format.appendedLineEnd()), written);
    // The lone byte goes in raw, after the appended line end.
    bytes += format.loneByte;
    if (used)
        *used = written;
    return bytes;
}

QByteArray Utf8FileBytesOfBlocks(QStringView blockText, LineEnding lineEnd, std::optional<LineEnding> lastLineEnd)
{
    const QByteArray end = LineEndText(lineEnd).toLatin1();
    const QByteArray last = LineEndText(lastLineEnd.value_or(lineEnd)).toLatin1();
    const qsizetype n = blockText.size();
    // Three bytes at most per unit (a pair takes four for two), the line end's two at most for one.
    QByteArray out(3 * n + last.size(), Qt::Uninitialized);
    auto* d = reinterpret_cast<unsigned char*>(out.data());
    const char16_t* s = blockText.utf16();
    // Writes the chosen line end wherever the control has a paragraph break between blocks.
    const auto putEnd = [&] {
        for (const char c : end)
            *d++ = static_cast<unsigned char>(c);
    };
    qsizetype i = 0;
    while (i < n) {
        // Four ASCII units at a time, the common case of a page.
        if (i + 4 <= n) {
            quint64 four;
            std::memcpy(&four, s + i, sizeof four);
            if ((four & 0xFF80FF80FF80FF80ULL) == 0) {
                d[0] = static_cast<unsigned char>(s[i]);
                d[1] = static_cast<unsigned char>(s[i + 1]);
                d[2] = static_cast<unsigned char>(s[i + 2]);
                d[3] = static_cast<unsigned char>(s[i + 3]);
                d += 4;
                i += 4;
                continue;
            }
        }
        // Unit by unit: U+00E9 gives C3 A9, U+20AC gives E2 82 AC, and the pair D83D DE00
        // (U+1F600) gives F0 9F 98 80.
        const char16_t c = s[i++];
        if (c < 0x80) {
            *d++ = static_cast<unsigned char>(c);
        } else if (c == kControlCharacters[0]) {
            putEnd();
        } else if (c < 0x800) {
            *d++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *d++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *d++ = static_cast<unsigned char>(0xE0 | (c >> 12));
            *d++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *d++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(s[i])) {
            const char32_t u = QChar::surrogateToUcs4(c, s[i++]);
            *d++ = static_cast<unsigned char>(0xF0 | (u >> 18));
            *d++ = static_cast<unsigned char>(0x80 | ((u >> 12) & 0x3F));
            *d++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            *d++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        } else {
            *d++ = '?'; // a lone surrogate, as the toolkit's encoder writes it
        }
    }
    for (const char c : last)
        *d++ = static_cast<unsigned char>(c);
    // Cuts the worst-case buffer down to the bytes actually written.
    out.truncate(reinterpret_cast<char*>(d) - out.constData());
    return out;
}

// In a two-byte encoding every unit takes one byte above one, so the count is the unit count.
// Otherwise ASCII and characters a narrow encoding holds cost nothing. With references, the cost
// is "&#" digits ";" less the units replaced: U+00E9 as "&#233;" adds 3 + 3 - 1 = 5, and U+1F600
// as "&#128512;" adds 3 + 6 - 2 = 7. Without references, UTF-8's extra bytes apply: 1 below
// U+0800, 2 up to U+FFFF, and 2 for a pair.
qint64 ExtraEncodedBytes(QStringView text, TextEncoding encoding, bool references)
{
    if (CodeUnitBytes(encoding) == 2)
        return text.size();
    qint64 extra = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            continue;
        const bool narrow = IsNarrowEncoding(encoding);
        if (narrow && CharacterFitsEncoding(QChar(c), encoding))
            continue;
        const bool pair = isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate();
        if (narrow && references) {
            const char32_t code = pair ? QChar::surrogateToUcs4(c, text[i + 1].unicode()) : char32_t(c);
            // "&#" digits ";" in place of the one or two units.
            extra += 3 + QString::number(quint32(code)).size() - (pair ? 2 : 1);
        } else if (pair) {
            extra += 2;
        } else if (!QChar::isSurrogate(c)) {
            extra += c < 0x800 ? 1 : 2;
        } // a lone surrogate is written as "?"
        // The pair's second unit was counted with the first.
        if (pair)
            ++i;
    }
    return extra;
}

// Parented to the window, so it lives as long as the window does. It counts nothing until
// fileBytes first asks; before that, contentsChange returns at once.
DocumentSizeCounter::DocumentSizeCounter(Form2* form)
    : QObject(form)
    , m_form(form)
    , m_document(form->RichTextBox1->document())
{
    connect(m_document, &QTextDocument::contentsChange, this, &DocumentSizeCounter::contentsChange);
}

void DocumentSizeCounter::recount()
{
    // One entry per block in block order, with m_total their sum.
    m_extra.assign(size_t(m_document->blockCount()), 0);
    m_total = 0;
    int i = 0;
    for (QTextBlock b = m_document->begin(); b.isValid(); b = b.next(), ++i) {
        const qint64 extra = ExtraEncodedBytes(b.text(), m_encoding, m_references);
        m_extra[size_t(i)] = extra;
        m_total += extra;
    }
    m_valid = true;
}

// Works out the blocks the edit covered before and after from the change in block count. The new
// span runs from the edit's start to its added end; the old span is that less the blocks gained.
// E.g. Enter in block 4 of 10 gives 11 blocks: delta 1, first 4, last 5, newSpan 2, oldSpan 1.
// Entry 4 leaves the total, a zero entry is inserted there, and blocks 4 and 5 are counted anew.
void DocumentSizeCounter::contentsChange(int position, int removed, int added)
{
    Q_UNUSED(removed);
    if (!m_valid)
        return;
    const int blocks = m_document->blockCount();
    const int delta = blocks - int(m_extra.size());
    const int first = m_document->findBlock(position).blockNumber();
    QTextBlock lastBlock = m_document->findBlock(position + added);
    // An end past the last block is taken as the last block.
    const int last = lastBlock.isValid() ? lastBlock.blockNumber() : blocks - 1;
    const int newSpan = last - first + 1;
    const int oldSpan = newSpan - delta;
    if (first < 0 || oldSpan < 1 || first + oldSpan > int(m_extra.size())) {
        m_valid = false; // an edit the counter cannot place: count afresh when asked
        return;
    }
    // The old span's entries leave the total before the vector is resized, since they are
    // overwritten or erased next.
    for (int i = first; i < first + oldSpan; ++i)
        m_total -= m_extra[size_t(i)];
    if (delta > 0)
        m_extra.insert(m_extra.begin() + first, size_t(delta), 0);
    else if (delta < 0)
        m_extra.erase(m_extra.begin() + first, m_extra.begin() + first - delta);
    QTextBlock block = m_document->findBlockByNumber(first);
    for (int i = first; i <= last && block.isValid(); ++i, block = block.next()) {
        const qint64 extra = ExtraEncodedBytes(block.text(), m_encoding, m_references);
        m_extra[size_t(i)] = extra;
        m_total += extra;
    }
}

// Reads the encoding and the reference choice from the window on each call. A change in either, a
// lost place, or a block count out of step rebuilds every entry. References apply only to a narrow
// encoding in a window captioned as an HTML page.
qint64 DocumentSizeCounter::fileBytes()
{
    const TextEncoding encoding = m_form->Encoding;
    const bool references = IsNarrowEncoding(encoding) && IsHtmlPagePath(m_form->Caption());
    if (!m_valid || encoding != m_encoding || references != m_references || int(m_extra.size()) != m_document->blockCount()) {
        m_encoding = encoding;
        m_references = references;
        recount();
    }
    // Between the blocks, but for the breaks between a long line's stretches; one more is appended.
    const qint64 lineEnds = m_document->blockCount() - 1 - m_form->RichTextBox1->StretchBreakCount();
    // QTextDocument counts one separator per block, so subtracting the block count leaves the
    // characters of the block texts. E.g. three blocks of 10 ASCII characters, no stretch breaks,
    // CR LF, with CodeUnitBytes 1: 30 + 0 + 1 * (2 * 2 + 2) = 36 bytes.
    const qint64 characters = m_document->characterCount() - m_document->blockCount();
    const DocumentFormat format = DocumentFormatOf(m_form);
    return characters + m_total
        + CodeUnitBytes(encoding)
              * (lineEnds * LineEndText(format.lineEnd).size() + LineEndText(format.appendedLineEnd()).size())
        + format.loneByte.size();
}

// Windows without a counter, or without a file, fall back to the control's TextLength. The rest
// get fileBytes, which may recount the whole text after the encoding changes.
qint64 DocumentSizeOf(Form2* form)
{
    if (!form)
        return 0;
    // A window not yet captioned is being made; an untitled one has no file yet.
    if (form->Caption().isEmpty() || IsUntitledCaption(form->Caption()) || !form->SizeCounter)
        return form->RichTextBox1->TextLength();
    return form->SizeCounter->fileBytes();
}
