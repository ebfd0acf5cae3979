// The spell check's words: in order, apart, inside the text, each beginning with a letter, a digit
// or a mark; none lies in markup the page reader reports nor in the text of a SCRIPT or STYLE, nor
// in the markup of what an IFRAME, NOEMBED or NOFRAMES offers, read again as HTML. The
// reader's stretches of markup come in order, apart, and hold each tag and comment it reports whole.
#include "FuzzSupport.h"

#include "documents/PageReader.h"
#include "documents/SpellCheck.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Span = std::pair<qsizetype, qsizetype>;

QString pageFrom(FuzzedDataProvider& data)
{
    if (data.ConsumeBool())
        return AnyText(data, 2048);
    return TextOfPieces(data,
                        {u"<title>", u"</title>", u"<TEXTAREA>", u"</textarea>", u"<xmp>", u"</xmp>", u"<iframe>",
                         u"</iframe>", u"<noembed>", u"</noembed>", u"<noframes>", u"</noframes>", u"<plaintext>",
                         u"<noscript>", u"</noscript>", u"<script>", u"</SCRIPT>", u"<script/>", u"<style>",
                         u"</style>", u"<style/>", u"<svg>", u"</svg>", u"<math>", u"<mi>", u"<foreignObject>",
                         u"<template>", u"</template>", u"<![CDATA[", u"]]>", u"<p>", u"<b>", u"</b>", u"<!--",
                         u"-->", u"--!>", u"<!x", u"<?", u"</", u"</ x", u"<", u">", u"/>", u"/", u"\"", u"'",
                         u" a=", u"=", u"&eacute;", u"&amp;", u"&#233;", u"&", u";", u"word", u"caf", u"don",
                         u"x1", u" ", u"\r\n", u"\u00e9", u"\u0301", u"\u2019"},
                        300);
}

bool isWordStart(QChar c) { return c.isLetterOrNumber() || c.isMark(); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const QString text = pageFrom(data);
    const QStringView page(text);
    const qsizetype n = text.size();

    std::vector<Span> markup;
    std::vector<Span> reported;  // tags and comments
    std::vector<Span> code;      // the text of SCRIPT and STYLE elements
    std::vector<Span> fallbacks; // the text of IFRAME, NOEMBED and NOFRAMES elements
    auto isNamed = [&](const PageReading::Tag& tag, const char* name) {
        return PageReading::NameIs(page, tag.nameStart, tag.nameEnd, QLatin1StringView(name));
    };
    auto textOf = [&](const PageReading::Tag& tag) { return Span(tag.end, tag.textEnd < 0 ? n : tag.textEnd); };
    PageReading::Reader<QStringView> reader(page, false);
    reader.read(
        [](const TagTokens::AttributeSpan&) {},
        [&](const PageReading::Tag& tag) {
            reported.emplace_back(tag.start, tag.end);
            if (tag.holdsText && (isNamed(tag, "script") || isNamed(tag, "style")))
                code.push_back(textOf(tag));
            if (tag.holdsText && (isNamed(tag, "iframe") || isNamed(tag, "noembed") || isNamed(tag, "noframes")))
                fallbacks.push_back(textOf(tag));
            return false;
        },
        0, [&](qsizetype start, qsizetype end) { reported.emplace_back(start, end); },
        [&](qsizetype start, qsizetype end) { markup.emplace_back(start, end); });
    // The tags and scripts of a fallback's text, which is HTML of its own, are no words either.
    std::vector<Span> fallbackMarkup;
    for (const Span& fallback : fallbacks) {
        const qsizetype from = fallback.first;
        const qsizetype to = fallback.second;
        PageReading::Reader<QStringView>(page.first(to), false)
            .read([](const TagTokens::AttributeSpan&) {},
                  [&](const PageReading::Tag& tag) {
                      if (tag.holdsText && (isNamed(tag, "script") || isNamed(tag, "style")))
                          fallbackMarkup.emplace_back(tag.end, tag.textEnd < 0 ? to : tag.textEnd);
                      return false;
                  },
                  from, PageReading::NoStretches{},
                  [&](qsizetype start, qsizetype end) { fallbackMarkup.emplace_back(start, end); });
    }

    qsizetype previousEnd = 0;
    for (const auto& [start, end] : markup) {
        FUZZ_CHECK(start >= previousEnd && start < end && end <= n, "markup comes in order, apart, in the page");
        previousEnd = end;
    }
    for (const Span& span : reported)
        FUZZ_CHECK(std::binary_search(markup.begin(), markup.end(), span), "each tag and comment is a stretch of markup");

    std::vector<bool> hidden(size_t(n), false);
    for (const std::vector<Span>* spans : {&markup, &code, &fallbackMarkup}) {
        for (const auto& [start, end] : *spans)
            std::fill(hidden.begin() + start, hidden.begin() + end, true);
    }
    qsizetype wordsEnd = 0;
    for (const SpellWord& word : FindSpellWords(text)) {
        FUZZ_CHECK(word.start >= wordsEnd && word.length > 0 && word.start + word.length <= n,
                   "words come in order, apart, in the text");
        FUZZ_CHECK(isWordStart(text[word.start]), "a word begins with a letter, a digit or a mark");
        for (qsizetype i = word.start; i < word.start + word.length; ++i)
            FUZZ_CHECK(!hidden[size_t(i)], "no word lies in markup or in a script's or style sheet's text");
        wordsEnd = word.start + word.length;
    }
    return 0;
}
