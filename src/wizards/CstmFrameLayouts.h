// The ready-made frame layouts: ten framesets of a main frame with a top, bottom or side frame, or
// several of them, and the FRAMESET element each writes. Always upper case, like the do-it-yourself
// wizard. No widgets here.
#pragma once

#include <QList>
#include <QString>

#include <array>

// The frames a layout may have, in the order the wizard asks for them.
enum class FramePart : int { Top = 0, Main = 1, Bottom = 2, Side = 3 };
inline constexpr int kFrameParts = 4;

// "Top Frame URL:" ...
QString FramePartAddressCaption(FramePart part);
// "Top Frame Name:" ...
QString FramePartNameCaption(FramePart part);
// "top", "main", "bottom", "side".
QString DefaultFrameName(FramePart part);

// How one frameset is divided: ROWS or COLS with its sizes, and what each track holds: a frame, or
// (at most one level deep) a nested frameset.
struct FrameDivision {
    bool rows = true;
    QString sizes; // "20%,*"
    struct Track {
        FramePart part = FramePart::Main;
        int nested = -1; // index into the layout's nested divisions, or -1 for a frame
    };
    QList<Track> tracks;
};

struct ReadyMadeLayout {
    QString caption;
    QString description;
    FrameDivision outer;
    QList<FrameDivision> nested;
    // The layout's frames in the order the wizard asks for them.
    QList<FramePart> parts() const;
};

// The ten layouts in the order of the wizard's list.
const QList<ReadyMadeLayout>& ReadyMadeLayouts();

// Each frame's address and name as typed; an empty one gives no attribute.
struct ReadyMadeFrame {
    QString source;
    QString name;
    bool operator==(const ReadyMadeFrame&) const = default;
};
using ReadyMadeFrames = std::array<ReadyMadeFrame, kFrameParts>;

inline const QString kReadyMadeNoAddress = QStringLiteral("Please enter a URL for this frame.");

// The whole FRAMESET element with its NOFRAMES part, nested framesets and frames indented by five
// blanks a level; no line end after the closing "</FRAMESET>".
QString BuildReadyMadeFrameset(const ReadyMadeLayout& layout, const ReadyMadeFrames& frames);
