// The tag scanner: runs are sorted, inside the text, never empty, never overlapping, neighbours of one
// kind joined, and a scan in slices of any size gives exactly the runs of a whole scan.
#include "FuzzSupport.h"

#include "documents/TagScanner.h"

namespace {

// Checks each run on its own and each run against the one before it. Touching runs must differ in
// kind, while a gap allows the same kind: {start 0, length 3, A} followed by {3, 2, A} fails, but
// followed by {4, 2, A} it passes.
void checkRuns(const std::vector<TagRun>& runs, qsizetype size)
{
    for (size_t i = 0; i < runs.size(); ++i) {
        FUZZ_CHECK(runs[i].length > 0, "a run is never empty");
        FUZZ_CHECK(runs[i].start >= 0 && runs[i].end() <= size, "a run lies inside the text");
        if (i > 0) {
            FUZZ_CHECK(runs[i - 1].end() <= runs[i].start, "runs are sorted and do not overlap");
            FUZZ_CHECK(runs[i - 1].end() < runs[i].start || runs[i - 1].kind != runs[i].kind,
                       "touching runs of one kind are joined");
        }
    }
}

// The scanner is taken by value, so every slice works on this copy. Slice sizes of 1 to 64 come
// from the remaining fuzz bytes, and once those run out FuzzedDataProvider returns the minimum of
// 1. All slices append to one vector, so runs must also join across slice boundaries.
template <typename Scanner>
std::vector<TagRun> scanInSlices(Scanner scanner, FuzzedDataProvider& data)
{
    std::vector<TagRun> runs;
    for (int guard = 0; !scanner.done(); ++guard) {
        const qsizetype before = scanner.position();
        scanner.scan(data.ConsumeIntegralInRange<qsizetype>(1, 64), runs);
        FUZZ_CHECK(scanner.done() || scanner.position() > before, "each slice moves the scan on");
        // The guard turns a scanner that never reports done into a failure rather than an endless
        // loop.
        FUZZ_CHECK(guard < 1000000, "the scan ends");
    }
    return runs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    TagScanOptions options;
    options.colorTableTags = data.ConsumeBool();
    options.colorQuotes = data.ConsumeBool();
    options.colorComments = data.ConsumeBool();
    // The first four bytes choose the options and the mode. The later bytes build the text and
    // then the slice sizes.
    const bool script = data.ConsumeBool();
    const QString text = TextOfPieces(data,
                                      {u"<", u">", u"\"", u"'", u"=", u"<!--", u"-->", u"--", u"-", u"<TABLE", u"<td",
                                       u"</TR>", u"<THEAD>", u"<B>", u"a", u" ", u"\n", u"\r\n", u"\u2029", u"#",
                                       u"#!", u"<A HREF=", u"!", u"/", u"\u00e9"},
                                      400);
    if (script) {
        // Script mode does not use the options. Its whole scan is checked in the same way, and its
        // sliced scan must reproduce exactly the same runs.
        const std::vector<TagRun> whole = ScanScriptComments(text);
        checkRuns(whole, text.size());
        FUZZ_CHECK(scanInSlices(ScriptCommentScanner(text), data) == whole, "a sliced scan equals a whole scan");
    } else {
        const std::vector<TagRun> whole = ScanHtmlTags(text, options);
        checkRuns(whole, text.size());
        FUZZ_CHECK(scanInSlices(HtmlTagScanner(text, options), data) == whole, "a sliced scan equals a whole scan");
    }
    return 0;
}
