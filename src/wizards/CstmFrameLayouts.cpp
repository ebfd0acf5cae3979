/*
 * Holds the table of ten ready-made layouts and turns a chosen one into FRAMESET markup. Each
 * layout is an outer row or column division whose tracks are frames or indexes into the layout's
 * own list of nested divisions. writeTracks and collectParts both walk that tree recursively and
 * treat an index outside the list as a plain frame. The captions and default names for the four
 * parts come from switches over the enum, and parts() puts a layout's parts into enum order so the
 * wizard asks for them in a fixed order whatever the nesting.
 */
#include "wizards/CstmFrameLayouts.h"

#include "common/AttributeWriter.h"
#include "wizards/FramesetText.h"

#include <QStringList>

namespace {

// Separator between the generated lines and around the closing tag.
const QString kCrLf = QStringLiteral("\r\n");
// Each nesting level indents five blanks further; the outer frameset's tracks start at five.
constexpr int kIndentStep = 5;

using Track = FrameDivision::Track;

// A track whose nested index is -1 is a frame of the given part.
Track frame(FramePart part) { return Track{part, -1}; }
// The part of a nested track is not read, because every walk checks the nested index first.
Track nestedSet(int index) { return Track{FramePart::Main, index}; }

// Sizes and track count are paired by position; the picture skips tracks without a size.
FrameDivision rows(const char* sizes, QList<Track> tracks)
{
    return FrameDivision{true, QLatin1String(sizes), std::move(tracks)};
}

FrameDivision columns(const char* sizes, QList<Track> tracks)
{
    return FrameDivision{false, QLatin1String(sizes), std::move(tracks)};
}

// The attribute is ROWS or COLS by the division's axis, with the sizes string as stored.
QString startTag(const FrameDivision& division)
{
    return QStringLiteral("<FRAMESET") + Attribute(division.rows ? "ROWS" : "COLS", division.sizes) + QLatin1Char('>');
}

// Example for "Top frame with Side frame": the outer COLS tag, then at five blanks the Side frame
// and a ROWS tag, the Top and Main frames at ten blanks, and the nested close tag back at five. A
// frame line takes the source and name entered for its part.
void writeTracks(const ReadyMadeLayout& layout, const FrameDivision& division, const ReadyMadeFrames& frames,
                 int indent, QStringList& lines)
{
    const QString blanks(indent, QLatin1Char(' '));
    for (const Track& track : division.tracks) {
        if (track.nested >= 0 && track.nested < layout.nested.size()) {
            const FrameDivision& inner = layout.nested[track.nested];
            lines << blanks + startTag(inner);
            writeTracks(layout, inner, frames, indent + kIndentStep, lines);
            lines << blanks + QStringLiteral("</FRAMESET>");
            continue;
        }
        const ReadyMadeFrame& f = frames[size_t(track.part)];
        lines << blanks + QStringLiteral("<FRAME") + OptionalAttribute("SRC", f.source)
                     + OptionalAttribute("NAME", f.name) + QLatin1Char('>');
    }
}

// Appends parts in tree order and keeps repeats; parts() later sorts them and drops repeats.
void collectParts(const ReadyMadeLayout& layout, const FrameDivision& division, QList<FramePart>& parts)
{
    for (const Track& track : division.tracks) {
        if (track.nested >= 0 && track.nested < layout.nested.size())
            collectParts(layout, layout.nested[track.nested], parts);
        else
            parts << track.part;
    }
}

} // namespace

QString FramePartAddressCaption(FramePart part)
{
    switch (part) {
    case FramePart::Top: return QStringLiteral("Top Frame URL:");
    case FramePart::Main: return QStringLiteral("Main Frame URL:");
    case FramePart::Bottom: return QStringLiteral("Bottom Frame URL:");
    case FramePart::Side: return QStringLiteral("Side Frame URL:");
    }
    return {};
}

QString FramePartNameCaption(FramePart part)
{
    switch (part) {
    case FramePart::Top: return QStringLiteral("Top Frame Name:");
    case FramePart::Main: return QStringLiteral("Main Frame Name:");
    case FramePart::Bottom: return QStringLiteral("Bottom Frame Name:");
    case FramePart::Side: return QStringLiteral("Side Frame Name:");
    }
    return {};
}

QString DefaultFrameName(FramePart part)
{
    switch (part) {
    case FramePart::Top: return QStringLiteral("top");
    case FramePart::Main: return QStringLiteral("main");
    case FramePart::Bottom: return QStringLiteral("bottom");
    case FramePart::Side: return QStringLiteral("side");
    }
    return {};
}

// Example: "Full Bottom frame with Side frame" walks Side, Main, Bottom and returns Main, Bottom,
// Side, the enum order 1, 2, 3.
QList<FramePart> ReadyMadeLayout::parts() const
{
    QList<FramePart> used;
    collectParts(*this, outer, used);
    QList<FramePart> ordered;
    for (int p = 0; p < kFrameParts; ++p)
        if (used.contains(FramePart(p)))
            ordered << FramePart(p);
    return ordered;
}

// Built once on first call as a function-local static and returned by reference; a list row is an
// index into it, and each nestedSet(0) names the single entry of that layout's own nested list.
const QList<ReadyMadeLayout>& ReadyMadeLayouts()
{
    using P = FramePart;
    static const QList<ReadyMadeLayout> layouts = {
        {QStringLiteral("Top frame only"),
         QStringLiteral("Useful for putting a banner or menu items in the Top frame and having the content display "
                        "in the Main frame."),
         rows("20%,*", {frame(P::Top), frame(P::Main)}),
         {}},
        {QStringLiteral("Bottom frame only"),
         QStringLiteral("Useful for putting menu items or a notice in the Bottom frame and having the content "
                        "display in the Main frame."),
         rows("80%,*", {frame(P::Main), frame(P::Bottom)}),
         {}},
        {QStringLiteral("Top and bottom frame"),
         QStringLiteral("Useful for putting a banner in the Top frame and menu items in the Bottom frame, and having "
                        "the content display in the Main frame between them."),
         rows("20%,60%,*", {frame(P::Top), frame(P::Main), frame(P::Bottom)}),
         {}},
        {QStringLiteral("Side frame only"),
         QStringLiteral("Useful for putting menu items in the Side Menu bar and having the content display in the "
                        "Main frame."),
         columns("20%,*", {frame(P::Side), frame(P::Main)}),
         {}},
        {QStringLiteral("Top frame with Side frame"),
         QStringLiteral("Useful for putting menu items in the Side Menu bar, which runs the full height of the "
                        "window, a banner in the Top frame beside it, and having the content display in the Main "
                        "frame."),
         columns("20%,*", {frame(P::Side), nestedSet(0)}),
         {rows("20%,*", {frame(P::Top), frame(P::Main)})}},
        {QStringLiteral("Bottom frame with Side frame"),
         QStringLiteral("Useful for putting menu items in the Side Menu bar, which runs the full height of the "
                        "window, a notice in the Bottom frame beside it, and having the content display in the Main "
                        "frame."),
         columns("20%,*", {frame(P::Side), nestedSet(0)}),
         {rows("80%,*", {frame(P::Main), frame(P::Bottom)})}},
        {QStringLiteral("Full Top frame with Side frame"),
         QStringLiteral("Useful for putting a banner across the full width of the Top frame, menu items in the Side "
                        "Menu bar below it, and having the content display in the Main frame."),
         rows("20%,*", {frame(P::Top), nestedSet(0)}),
         {columns("20%,*", {frame(P::Side), frame(P::Main)})}},
        {QStringLiteral("Full Bottom frame with Side frame"),
         QStringLiteral("Useful for putting menu items in the Side Menu bar, a notice across the full width of the "
                        "Bottom frame, and having the content display in the Main frame."),
         rows("80%,*", {nestedSet(0), frame(P::Bottom)}),
         {columns("20%,*", {frame(P::Side), frame(P::Main)})}},
        {QStringLiteral("Top and Bottom frames w/ Side frame"),
         QStringLiteral("Useful for putting menu items in the Side Menu bar, which runs the full height of the "
                        "window, a banner in the Top frame and a notice in the Bottom frame beside it, and having "
                        "the content display in the Main frame."),
         columns("20%,*", {frame(P::Side), nestedSet(0)}),
         {rows("20%,60%,*", {frame(P::Top), frame(P::Main), frame(P::Bottom)})}},
        {QStringLiteral("Full Top and Bottom frames w/ Side frame"),
         QStringLiteral("Useful for putting a banner across the full Top frame and a notice across the full Bottom "
                        "frame, menu items in the Side Menu bar between them, and having the content display in "
                        "the Main frame."),
         rows("20%,60%,*", {frame(P::Top), nestedSet(0), frame(P::Bottom)}),
         {columns("20%,*", {frame(P::Side), frame(P::Main)})}},
    };
    return layouts;
}

// The outer start tag has no indent. NoFramesPart's text follows the last frame line with no
// separator added here, and two CR LF pairs come before the closing tag.
QString BuildReadyMadeFrameset(const ReadyMadeLayout& layout, const ReadyMadeFrames& frames)
{
    QStringList lines;
    lines << startTag(layout.outer);
    writeTracks(layout, layout.outer, frames, kIndentStep, lines);
    return lines.join(kCrLf) + NoFramesPart() + kCrLf + kCrLf + QStringLiteral("</FRAMESET>");
}
