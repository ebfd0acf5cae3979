// The site checks' reading of a page's tags: every value a pass finds stands inside a tag, in the
// page's order, and ends where its quote (or, unquoted, its blank or ">") says; a title ends where
// its end tag begins; the passes end; the page dialogs find the same title in the page's text;
// decoding a value's character references gives UTF-8; a value is shown on one line, without a
// NUL, with a byte order mark it begins with; and a link's anchor reads alike from a page in
// Windows-1252 and from its text in UTF-8, and finds a page that names it, as written or decoded, in
// either encoding.
#include "FuzzSupport.h"

#include "common/PageElements.h"
#include "platform/TextFile.h"
#include "site/CharacterReferences.h"
#include "site/SiteCheckScan.h"

#include <algorithm>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

QByteArray pageFrom(FuzzedDataProvider& data)
{
    if (data.ConsumeBool())
        return QByteArray::fromStdString(data.ConsumeRandomLengthString(4096));
    return TextOfPieces(data,
                        {u"<IMG", u"<img", u"<FRAME", u"<iframe", u"<A", u"<TD", u"<LINK", u"<SCRIPT>", u"</script>",
                         u"</SCRIPT ", u"<STYLE>", u"</style>", u"<TITLE>", u"</TITLE>", u"<!--", u"-->", u"<!DOCTYPE",
                         u"<?x", u"</", u"<", u">", u"/>", u" ", u"\r\n", u"\t", u" SRC", u" src", u" HREF",
                         u" xlink:href", u" BACKGROUND", u" ALT", u"=", u" = ", u"\"", u"'", u"a.gif", u"b c.html",
                         u"&lt;", u"&amp;", u"&#233;", u"&#x110000;", u"&eacute", u"%20", u"javascript:x", u"c:\\d",
                         u"\u00e9", u"\uFEFF", u"#top", u"<svg>", u"</svg>", u"<math>", u"<mi>", u"<foreignObject>",
                         u"</foreignObject>", u"<annotation-xml encoding=text/html>", u"<template>", u"</template>",
                         u"<noscript>", u"<iframe>", u"<plaintext>", u"<![CDATA[", u"]]>", u"--!>", u"<p>",
                         u"<font color=x>", u"<title>", u"</title>", u"<BODY>", u"<textarea>", u"</textarea>",
                         u"<noframes>", u"</noframes>", u"</iframe>", u"<noembed>", u"<!x", u"<!-->"},
                        400)
        .toUtf8();
}

// Whether a page of one NAME, name (UTF-8), finds anchor: the page in UTF-8, and in Windows-1252
// where each of its characters has a byte there (and those bytes are no UTF-8, which the page
// would be read as).
void checkNamePages(const QByteArray& name, const QByteArray& anchor)
{
    if (name.isEmpty() || name.contains('"') || name.contains('&') || !QByteArrayView(name).isValidUtf8())
        return;
    const QByteArray utf8 = "<a name=\"" + name + "\">";
    FUZZ_CHECK(AnchorNames(utf8, PageEncoding(utf8)).contains(anchor), "a link finds its name on a page in UTF-8");
    const QString text = QString::fromUtf8(name);
    auto ownByte = [](QChar c) { return c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF); };
    if (!std::all_of(text.begin(), text.end(), ownByte))
        return;
    const QByteArray windows1252 = "<a name=\"" + text.toLatin1() + "\">";
    if (!QByteArrayView(windows1252).isValidUtf8())
        FUZZ_CHECK(AnchorNames(windows1252, PageEncoding(windows1252)).contains(anchor),
                   "a link finds its name on a page in Windows-1252");
}

void checkAnchor(QByteArrayView value, const PageEncoding& page)
{
    QByteArray storage;
    const LinkTarget target = ReadAddress(value, storage, nullptr, &page);
    if (!target.anchor)
        return;
    const QByteArray anchor = target.anchor->toByteArray();
    FUZZ_CHECK(QByteArrayView(anchor).isValidUtf8(), "an anchor is read in UTF-8");
    if (!page.isUtf8()) {
        const QByteArray utf8 = DecodeWindows1252(value).toUtf8();
        QByteArray utf8Storage;
        const LinkTarget same = ReadAddress(utf8, utf8Storage, nullptr, nullptr);
        FUZZ_CHECK(same.anchor && *same.anchor == anchor, "an anchor reads alike in either encoding");
    }
    checkNamePages(anchor, anchor);
    checkNamePages(PercentDecoded(anchor), anchor);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    QByteArray written = pageFrom(data);
    // Its characters beyond ASCII as single bytes: a page in Windows-1252.
    if (data.ConsumeBool())
        written = QString::fromUtf8(written).toLatin1();
    const PageBuffer page(written);
    const PageEncoding encoding(written);
    const QByteArray& text = page.text();
    FUZZ_CHECK(text.size() <= written.size(), "taking comments out leaves no more than the page");
    for (SitePass pass : kSitePasses) {
        PassScanner scanner(page, pass);
        qsizetype previous = -1;
        qsizetype values = 0;
        while (const std::optional<ScannedValue> found = scanner.next()) {
            FUZZ_CHECK(++values <= text.size() + 1, "a pass ends");
            FUZZ_CHECK(found->start > previous, "values come in the page's order");
            FUZZ_CHECK(found->start >= 0 && found->length >= 0 && found->start + found->length == found->closeAt
                           && found->closeAt <= text.size(),
                       "a value lies in the page and ends where it closes");
            previous = found->start;
            const QByteArrayView value = QByteArrayView(text).sliced(found->start, found->length);
            const QString shown = ShownValue(encoding.decode(value), pass == SitePass::Title);
            FUZZ_CHECK(!shown.contains(QChar(0)) && !shown.contains(u'\n') && !shown.contains(u'\r'),
                       "a value is shown on one line, without a NUL");
            FUZZ_CHECK(!value.startsWith("\xEF\xBB\xBF") || !encoding.isUtf8() || shown.startsWith(QChar(0xFEFF)),
                       "a byte order mark that begins a value of a page in UTF-8 is shown");
            if (pass == SitePass::Title) {
                const QByteArrayView closing = QByteArrayView(text).sliced(found->closeAt).first(
                    std::min<qsizetype>(7, text.size() - found->closeAt));
                FUZZ_CHECK(closing.compare("</title", Qt::CaseInsensitive) == 0, "a title ends where its end tag begins");
                continue;
            }
            FUZZ_CHECK(text.lastIndexOf('<', found->start) >= 0, "a value stands inside a tag");
            const char before = found->start > 0 ? text[found->start - 1] : '\0';
            if (before == '"' || before == '\'') {
                FUZZ_CHECK(!value.contains(before), "a quoted value holds no quote of its kind");
                FUZZ_CHECK(found->closeAt == text.size() || text[found->closeAt] == before, "it ends at its quote");
            } else {
                for (const char c : value)
                    FUZZ_CHECK(!isBlank(c) && c != '>', "an unquoted value runs up to a blank or \">\"");
            }
            const QByteArray decoded = DecodeCharacterReferences(value);
            FUZZ_CHECK(QByteArrayView(decoded).isValidUtf8() || !value.contains('&'),
                       "decoded references give UTF-8");
            FUZZ_CHECK(value.contains('&') || decoded == value, "a value without references is kept");
            if (pass == SitePass::Links)
                checkAnchor(value, encoding);
            QByteArray storage;
            const LinkTarget target = ReadAddress(value, storage);
            FUZZ_CHECK(target.noFile || !target.file.contains(QChar(0)), "a name holding NUL names no file");
            FUZZ_CHECK(!target.remote || target.file.isEmpty(), "a remote address names no file");
        }
    }
    // One reader for both: the page dialogs read scripts' NOSCRIPT as text, the site checks not. The
    // dialogs read the page as written, the checks count places in it without its comments.
    if (!UpperAscii(written).contains("NOSCRIPT")) {
        const QString shown = QString::fromLatin1(written);
        const std::optional<PageElement> title = FindPageElement(shown, u"TITLE");
        FUZZ_CHECK(title.has_value() == page.hasTitleElement(), "both find a TITLE element or neither");
        const bool closed = title && title->endTag;
        FUZZ_CHECK(closed == !page.titles().empty(), "both find its end or neither");
        if (closed) {
            const ScannedValue& first = page.titles().front();
            FUZZ_CHECK(shown.mid(title->startTag.end, title->endTag->start - title->startTag.end)
                           == QString::fromLatin1(QByteArrayView(text).sliced(first.start, first.length)),
                       "both find the same title");
        }
    }
    return 0;
}
