// The HTML stripper: lines are cut at eighty characters (only a line break, a rule, an image marker
// or an entity written as two letters carries one further), plain text passes through whole, no "<" appears that the page did
// not write as an entity, and the file text is the lines joined by CR LF.
#include "FuzzSupport.h"

#include "documents/HtmlStripper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const bool plain = data.ConsumeBool();
    const QString text = plain ? TextFrom(data, QStringLiteral("ab \u00e9x."), 400)
                               : TextOfPieces(data,
                                              {u"<", u">", u"<BR>", u"<br>", u"<HR>", u"<LI>", u"</H1>", u"</CENTER>",
                                               u"<IMG SRC=x>", u"<B>", u"=\"", u"='", u"\"", u"'", u"&", u"&lt;",
                                               u"&gt;", u"&amp;", u"&nbsp;", u"&eacute;", u"&ntilde;", u"&aelig;",
                                               u"&quot;", u"&x;", u"word", u" ", u"\r\n", u"\n", u"\r", u"lt;",
                                               u"\u00e9"},
                                              200);
    const QStringList lines = StripHtmlLines(text);
    FUZZ_CHECK(!lines.isEmpty(), "there is always a last line");
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString& line = lines[i];
        FUZZ_CHECK(line.size() >= 80, "only the last line is shorter than eighty");
        const bool carried = line.contains(QLatin1String("\r\n")) || line.contains(QLatin1String(" [IMAGE] "))
                             || (line.size() == 81 && line.endsWith(QLatin1String("ae")));
        FUZZ_CHECK(carried || line.size() == 80, "a line is cut at eighty characters");
    }
    FUZZ_CHECK(StripHtml(text) == lines.join(QLatin1String("\r\n")), "the file text is the lines joined");
    if (plain)
        FUZZ_CHECK(lines.join(QString()) == text, "plain text passes through whole");
    if (!text.contains(QLatin1String("&lt;"), Qt::CaseInsensitive))
        FUZZ_CHECK(!StripHtml(text).contains(u'<'), "tags are dropped");
    return 0;
}
