// Text files: any bytes decode and encode back to themselves (a UTF-16 file's lone last byte kept
// apart); an all-ASCII page keeps UTF-8 unless it declares Windows-1252 or another encoding of ASCII
// and more; a file with one kind of line end goes through the document's reader and writer unchanged;
// the stand-ins for the characters the text control keeps to itself turn back exactly; character
// references make any text fit Windows-1252 and ASCII; the size panel's arithmetic counts the
// bytes the encoder writes; and UTF-16 converted for the site checks is the same text in UTF-8.
#include "FuzzSupport.h"

#include "documents/DocumentFile.h"
#include "documents/RichTextBox.h"
#include "platform/TextFile.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

// The line-end kinds a text holds, as a set of bits: 1 CR LF, 2 LF, 4 CR.
int lineEndKinds(const QString& text)
{
    int kinds = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            kinds |= 1;
            ++i;
        } else if (text[i] == u'\n') {
            kinds |= 2;
        } else if (text[i] == u'\r') {
            kinds |= 4;
        }
    }
    return kinds;
}

bool hasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

int bitOf(LineEnding lineEnd)
{
    return lineEnd == LineEnding::CrLf ? 1 : lineEnd == LineEnding::Lf ? 2 : 4;
}

void checkBytes(const QByteArray& bytes)
{
    TextEncoding encoding;
    QByteArray loneByte;
    const QString text = DecodeText(bytes, &encoding, &loneByte);
    TextEncoding used;
    FUZZ_CHECK(EncodeText(text, encoding, &used) + loneByte == bytes, "bytes survive a decode and an encode");
    FUZZ_CHECK(used == encoding, "the encoding read is the one written");
    FUZZ_CHECK(loneByte.isEmpty() || (CodeUnitBytes(encoding) == 2 && bytes.size() % 2 == 1),
               "only UTF-16 of odd length has a lone byte");
    if (CodeUnitBytes(encoding) == 2 && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF"))
        FUZZ_CHECK(!text.contains(QChar(0)) && !hasLoneSurrogate(text),
                   "UTF-16 without a mark holds neither a NUL nor a lone surrogate");
    if (text.size() == bytes.size() && CodeUnitBytes(encoding) == 1) {
        const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > 0; });
        const std::optional<TextEncoding> declared = DeclaredEncoding(bytes);
        if (ascii)
            FUZZ_CHECK(encoding == (declared && IsNarrowEncoding(*declared) ? *declared : TextEncoding::Utf8),
                       "an all-ASCII page is in the encoding it declares, else UTF-8");
    }

    // The document's way: one line end taken off on reading, one of the file's kind put on when
    // written, the control's CR LF in between.
    const LineEnding lineEnd = DetectLineEnding(text);
    const int kinds = lineEndKinds(text);
    const QString lineEndText = LineEndText(lineEnd);
    if ((kinds == 0 || kinds == bitOf(lineEnd)) && text.endsWith(lineEndText)) {
        const QString shown = RichTextBox::ToCrLf(StripOneLineEnd(text));
        DocumentFormat format;
        format.encoding = encoding;
        format.lineEnd = lineEnd;
        format.loneByte = loneByte;
        FUZZ_CHECK(UnfitHandlingFor(shown, format, QStringLiteral("/x/page.htm")) == UnfitCharacters::None,
                   "a text read from a file fits its encoding");
        FUZZ_CHECK(DocumentFileBytes(shown, format, UnfitCharacters::None) == bytes,
                   "open and save without an edit write the file's own bytes");
    }
}

void checkText(const QString& text)
{
    const QString standIns = ChooseStandIns(text);
    const QString shown = ToStandIns(text, standIns);
    for (const QChar c : shown)
        FUZZ_CHECK(c != QChar(0x2029) && c != QChar(0xFDD0) && c != QChar(0xFDD1), "no control character reaches the control");
    FUZZ_CHECK(FromStandIns(shown, standIns) == text, "stand-ins turn back into the characters they stand for");

    const QString referenced = WithCharacterReferences(text, TextEncoding::Windows1252);
    FUZZ_CHECK(FitsEncoding(referenced, TextEncoding::Windows1252), "references make the text fit");
    const QString inAscii = WithCharacterReferences(text, TextEncoding::Ascii);
    FUZZ_CHECK(FitsEncoding(inAscii, TextEncoding::Ascii), "references make the text fit ASCII");
    FUZZ_CHECK(text.size() + ExtraEncodedBytes(text, TextEncoding::Ascii, true)
                   == EncodeText(inAscii, TextEncoding::Ascii).size(),
               "the ASCII count with references is the bytes written");
    if (!text.contains(u'&') && !hasLoneSurrogate(text)) {
        // Each reference reads back as its character.
        static const QRegularExpression reference(QStringLiteral("&#(\\d+);"));
        QString back;
        qsizetype from = 0;
        for (auto it = reference.globalMatch(referenced); it.hasNext();) {
            const auto match = it.next();
            back += QStringView(referenced).mid(from, match.capturedStart() - from);
            const char32_t code = char32_t(match.captured(1).toUInt());
            if (QChar::requiresSurrogates(code)) {
                back += QChar(QChar::highSurrogate(code));
                back += QChar(QChar::lowSurrogate(code));
            } else {
                back += QChar(char16_t(code));
            }
            from = match.capturedEnd();
        }
        back += QStringView(referenced).mid(from);
        FUZZ_CHECK(back == text, "references read back as their characters");
    }

    // The size panel's counts against what the encoder writes.
    FUZZ_CHECK(text.size() + ExtraEncodedBytes(text, TextEncoding::Windows1252, true)
                   == EncodeText(referenced, TextEncoding::Windows1252).size(),
               "the Windows-1252 count with references is the bytes written");
    FUZZ_CHECK(text.size() + ExtraEncodedBytes(text, TextEncoding::Utf8, false) == text.toUtf8().size(),
               "the UTF-8 count is the bytes written");
}

// Pages made of the pieces a declaration is written with.
void checkPage(FuzzedDataProvider& data)
{
    const QByteArray page =
        TextOfPieces(data, {u"<meta", u"<META", u" charset=", u"windows-1252", u"utf-8", u"ISO-8859-1", u"iso-8859-2", u"koi8-r",
                            u"<?xml version=\"1.0\" encoding=\"", u"?>",
                            u"\"", u"'", u" ", u"/", u">", u"<", u"<!--", u"-->", u"<body>", u"<p", u"=", u";",
                            u" http-equiv=Content-Type", u" content=\"text/html; charset=", u"\r\n", u"\u00E9"},
                     40)
            .toUtf8();
    checkBytes(page);
    if (!page.contains("-->"))
        FUZZ_CHECK(!DeclaredEncoding("<!-- " + page + " -->"), "a declaration in a comment counts for nothing");
}

// UTF-16 as the site checks read it, in either byte order: the text as DecodeText reads it (the
// byte order mark a character, a lone last byte dropped) with each lone surrogate as U+FFFD, in
// UTF-8.
void checkUtf16ToUtf8(const QByteArray& bytes)
{
    for (const TextEncoding encoding : {TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
        QStringDecoder decoder(encoding == TextEncoding::Utf16Le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString text = decoder.decode(QByteArrayView(bytes).first(bytes.size() & ~qsizetype(1)));
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            else if (text[i].isSurrogate())
                text[i] = QChar::ReplacementCharacter;
        }
        const QByteArray utf8 = Utf16ToUtf8(bytes, encoding);
        FUZZ_CHECK(utf8 == text.toUtf8(), "UTF-16 reads as its text in UTF-8, a lone surrogate as U+FFFD");
        FUZZ_CHECK(QByteArrayView(utf8).isValidUtf8(), "UTF-16 read for the site checks is valid UTF-8");
    }
}

// Pages in UTF-16 of markup, words and lone surrogates, whose runs of ASCII are taken several units
// at a time.
void checkUtf16Page(FuzzedDataProvider& data)
{
    const QString text = TextOfPieces(data,
                                      {u"<a href=\"page.html\">", u"abcdefgh", u"x", u"\u00E9", u"\u4E00", u"\uFEFF",
                                       u"\U0001F600", u"\xD800", u"\xDBFF", u"\xDC00", u"\r\n", u"\u0100"},
                                      60);
    const bool little = data.ConsumeBool();
    QStringEncoder utf16(little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
    QByteArray bytes = utf16.encode(text);
    if (data.ConsumeBool())
        bytes += 'x';
    checkUtf16ToUtf8(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    checkBytes(QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size)));
    checkUtf16ToUtf8(QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size)));
    FuzzedDataProvider data(bytes, size);
    checkPage(data);
    checkUtf16Page(data);
    checkText(AnyText(data, 512));
    return 0;
}
