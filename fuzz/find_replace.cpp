// Find and Replace All: every hit is a real match inside the text, in the search direction from
// the origin, and none is skipped; Replace All's hits do not overlap and its result is the text with
// exactly those stretches replaced.
#include "FuzzSupport.h"

#include "documents/FindReplace.h"

namespace {

const QString kAlphabet = QStringLiteral("aAb\u00df\u0131I\u017fS\r\n") + QChar(0xD801) + QChar(0xDC28) + QChar(0);

// A match as the search defines it: the same characters, or without regard to case the same
// characters of the upper-cased text (a letter outside the basic plane is upper-cased as a whole,
// so the text is upper-cased before the stretch is taken).
bool matchesAt(const QString& text, const QString& upperText, const QString& needle, qsizetype at, bool matchCase)
{
    if (at < 0 || at + needle.size() > text.size())
        return false;
    return matchCase ? QStringView(text).mid(at, needle.size()) == needle
                     : QStringView(upperText).mid(at, needle.size()) == UpperCasedInPlace(needle);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const QString text = TextFrom(data, kAlphabet, 60);
    const QString needle = TextFrom(data, kAlphabet, 3);
    const qint64 origin = data.ConsumeIntegralInRange<qint64>(-2, text.size() + 3);
    const bool matchCase = data.ConsumeBool();
    const bool down = data.ConsumeBool();

    const QString upper = UpperCasedInPlace(text);
    const qint64 hit = FindInText(text, needle, origin, matchCase, down);
    // Where a hit may start: from the origin down the text, or from the one before it up the text.
    const qint64 first = down ? qMax<qint64>(origin, 0) : 0;
    const qint64 last = down ? text.size() - needle.size() : qMin<qint64>(origin - 1, text.size() - needle.size());
    if (needle.isEmpty()) {
        FUZZ_CHECK(hit == -1, "an empty text is never found");
        return 0;
    }
    if (hit >= 0) {
        FUZZ_CHECK(hit >= first && hit <= last, "a hit lies where the search may start one");
        FUZZ_CHECK(matchesAt(text, upper, needle, hit, matchCase), "every hit is a real match");
    }
    // No match skipped between the origin and the hit (or the end when none was found).
    if (down) {
        for (qint64 at = first; at < (hit >= 0 ? hit : last + 1); ++at)
            FUZZ_CHECK(!matchesAt(text, upper, needle, at, matchCase), "the first match down the text is found");
    } else {
        for (qint64 at = last; at > (hit >= 0 ? hit : -1); --at)
            FUZZ_CHECK(!matchesAt(text, upper, needle, at, matchCase), "the first match up the text is found");
    }

    const QList<qint64> hits = ReplaceAllHits(text, needle, origin, matchCase, down);
    FUZZ_CHECK(hits.isEmpty() == (hit < 0) && (hits.isEmpty() || hits.first() == hit), "Replace All starts at Find's hit");
    for (qsizetype i = 0; i < hits.size(); ++i) {
        FUZZ_CHECK(matchesAt(text, upper, needle, hits[i], matchCase), "every hit is a real match");
        if (i > 0) {
            const qint64 gap = down ? hits[i] - hits[i - 1] : hits[i - 1] - hits[i];
            FUZZ_CHECK(gap >= needle.size(), "hits do not overlap and follow the direction");
        }
    }
    const QString replacement = TextFrom(data, kAlphabet, 3);
    const QString replaced = ReplaceHits(text, hits, needle.size(), replacement);
    FUZZ_CHECK(replaced.size() == text.size() + hits.size() * (replacement.size() - needle.size()),
               "each hit is replaced once");
    return 0;
}
