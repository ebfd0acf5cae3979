/*
 * Tests BuildImageTag, which turns an ImageFields record into one IMG tag, wrapped in an A link
 * when a link is set, written in upper or lower case. Each test builds a table of ImageCase rows
 * holding fields, a case flag and the expected HTML, then loops over the rows comparing the
 * builder's html, with the row's name on any failure. The first table fixes the order and spelling
 * of every piece. The next two cover attributes read from an existing tag, held in the "AsWritten"
 * lists, which are written back unchanged until the box that shows them changes. The last test
 * covers refusal when the image box is empty.
 */
#include "media/ImageTag.h"
#include "support/TestPlatform.h"

#include <functional>

namespace {

// Sets only the image; every other field keeps its default, which the expected tags show to be
// ALT="[IMAGE]" and no other piece.
ImageFields Image(const char* src)
{
    ImageFields f;
    f.image = QString::fromLatin1(src);
    return f;
}

// One table row: name labels a failure, upper picks the tag case, and html is the full expected
// output.
struct ImageCase {
    const char* name;
    ImageFields fields;
    bool upper;
    const char* html;
};

TEST(ImageTagBuilder, WritesThePiecesInTheirOrderInEitherCase)
{
    // The expected output fixes the order: the A wraps the IMG, and ALT comes before ALIGN, WIDTH,
    // HEIGHT, BORDER and USEMAP. USEMAP is written as "#" followed by mapName, so "nav" becomes
    // "#nav".
    ImageFields linked = Image("images/logo.gif");
    linked.link = QStringLiteral("index.htm");
    linked.width = QStringLiteral("120");
    linked.height = QStringLiteral("40");
    linked.border = QStringLiteral("0");
    // "Left" is kept as typed in upper case but written "left" in lower case, so alignment values
    // take the tag case.
    linked.align = QStringLiteral("Left");
    linked.usemap = true;
    linked.mapName = QStringLiteral("nav");

    ImageFields video = Image("still.gif");
    video.video = QStringLiteral("clip.avi");
    // LOOP takes the tag case like ALIGN. With no start set, AUTOSTART is written as FALSE, and
    // the ticked controls box becomes CONTROLLER="TRUE".
    video.loop = QStringLiteral("Infinite");
    video.controls = true;
    video.alt = QStringLiteral("Clip");

    ImageFields everything = Image("A.gif");
    everything.lowsrc = QStringLiteral("Low.gif");
    // The spaces are trimmed to "Movie.AVI". The letters stay even in the lower-case row, because
    // file names keep their case while loop, start and align values are lowered.
    everything.video = QStringLiteral("  Movie.AVI ");
    everything.loop = QStringLiteral(" 3 ");
    // The start value goes out under the name AUTOSTART and, like LOOP, is lowered whole in lower
    // case: "fileopen and mouseover".
    everything.start = QStringLiteral("FileOpen and MouseOver");
    // Double quotes in the alternative text are escaped as &quot; so they cannot end the
    // attribute.
    everything.alt = QStringLiteral("Big \"A\"");
    // The combo's "(Default)" label is dropped: this is written as ALIGN="Bottom".
    everything.align = QStringLiteral("Bottom(Default)");
    everything.vspace = QStringLiteral("5");
    everything.hspace = QStringLiteral("6");
    // ISMAP is written bare. USEMAP is ticked with no map name, so it is written as just "#".
    everything.ismap = true;
    everything.usemap = true;

    ImageFields blankVideo = Image("x.gif");
    // A video of only blanks trims to DYNSRC="" but still brings in the other video pieces, with
    // LOOP defaulting to 1.
    blankVideo.video = QStringLiteral("   ");

    ImageFields emptied = Image("x.gif");
    // An emptied alternative text is still written, as ALT="", not dropped and not replaced by
    // "[IMAGE]".
    emptied.alt.clear();
    ImageFields httpOnly = Image("x.gif");
    httpOnly.link = QStringLiteral("http://");
    ImageFields none = Image("x.gif");
    // "None" writes no ALIGN at all.
    none.align = QStringLiteral("None");

    const ImageCase cases[] = {
        {"the linked example", linked, true,
         R"(<A HREF="index.htm"><IMG SRC="images/logo.gif" ALT="[IMAGE]" ALIGN="Left" WIDTH="120" HEIGHT="40" BORDER="0" USEMAP="#nav"></A>)"},
        {"the linked example, lower", linked, false,
         R"(<a href="index.htm"><img src="images/logo.gif" alt="[IMAGE]" align="left" width="120" height="40" border="0" usemap="#nav"></a>)"},
        {"the video example, lower", video, false,
         R"(<img src="still.gif" dynsrc="clip.avi" loop="infinite" autostart="false" controller="true" alt="Clip">)"},
        {"the video example", video, true,
         R"(<IMG SRC="still.gif" DYNSRC="clip.avi" LOOP="Infinite" AUTOSTART="FALSE" CONTROLLER="TRUE" ALT="Clip">)"},
        {"every piece", everything, true,
         R"(<IMG SRC="A.gif" LOWSRC="Low.gif" DYNSRC="Movie.AVI" LOOP="3" AUTOSTART="FileOpen and MouseOver" CONTROLLER="FALSE" ALT="Big &quot;A&quot;" ALIGN="Bottom" VSPACE="5" HSPACE="6" ISMAP USEMAP="#">)"},
        {"every piece, lower", everything, false,
         R"(<img src="A.gif" lowsrc="Low.gif" dynsrc="Movie.AVI" loop="3" autostart="fileopen and mouseover" controller="false" alt="Big &quot;A&quot;" align="bottom" vspace="5" hspace="6" ismap usemap="#">)"},
        {"a video of blanks", blankVideo, true,
         R"(<IMG SRC="x.gif" DYNSRC="" LOOP="1" AUTOSTART="FALSE" CONTROLLER="FALSE" ALT="[IMAGE]">)"},
        {"the alternative text emptied", emptied, true, R"(<IMG SRC="x.gif" ALT="">)"},
        {"http:// as the link", httpOnly, true, R"(<A HREF="http://"><IMG SRC="x.gif" ALT="[IMAGE]"></A>)"},
        {"alignment None", none, true, R"(<IMG SRC="x.gif" ALT="[IMAGE]">)"},
    };
    // Checking refused() separately makes a refusal fail as such rather than only as an HTML
    // mismatch.
    for (const ImageCase& c : cases) {
        const Markup markup = BuildImageTag(c.fields, c.upper);
        EXPECT_FALSE(markup.refused()) << c.name;
        EXPECT_EQ(markup.html, QString::fromLatin1(c.html)) << c.name;
    }
}

// ISMAP, USEMAP and the VCR controls read from a tag go back as they were written while their box
// (and the map name) stays as the tag set it; a changed box writes the dialog's own form.
TEST(ImageTagBuilder, TheBoxesAttributesStayAsWrittenUntilTheBoxChanges)
{
    // Each row starts from m.gif with ALT cleared, which is why every expected tag here has
    // ALT="", and then applies its own change.
    const auto with = [](const std::function<void(ImageFields&)>& change) {
        ImageFields f = Image("m.gif");
        f.alt.clear();
        change(f);
        return f;
    };
    // A video file is always set here, so the video pieces are written and the CONTROLS/CONTROLLER
    // handling can be seen.
    const auto video = [&](const QList<WrittenAttribute>& controls, bool ticked) {
        return with([&](ImageFields& f) {
            f.video = QStringLiteral("v.avi");
            f.controls = ticked;
            f.controlsAsWritten = controls;
        });
    };
    const auto serverMap = [&](bool ticked) {
        return with([&](ImageFields& f) {
            f.ismap = ticked;
            // A valued ismap="ismap" goes back as written while ticked and is dropped when
            // unticked.
            f.ismapAsWritten = WrittenAttribute{"ismap", "ismap"};
        });
    };
    // Combines the USEMAP attribute as read with the tick and map name that the box now shows.
    const auto clientMap = [&](const WrittenAttribute& usemap, bool ticked, const char* name) {
        return with([&](ImageFields& f) {
            f.usemap = ticked;
            f.mapName = QString::fromLatin1(name);
            f.usemapAsWritten = usemap;
        });
    };
    // nullopt stands for an attribute written with no "=value".
    const WrittenAttribute bareMap{"USEMAP", std::nullopt};
    const WrittenAttribute mapWithoutHash{"usemap", "nav"};
    const WrittenAttribute bareControls{"CONTROLS", std::nullopt};
    // "Box left" rows pair each written attribute with the tick and name that leave it unchanged.
    // For example, bare USEMAP is left with the box unticked and still writes USEMAP, while
    // ticking it with name "m" writes USEMAP="#m". A map name written without "#" stays "nav" only
    // while the name is unchanged; renaming to "top" writes "#top". In the upper-case rows the
    // name comes out in upper case and the value as written. A written CONTROLLER keeps its value,
    // such as "False" or "TRUE", until the tick changes and the dialog's own
    // CONTROLLER="TRUE"/"FALSE" replaces it.
    const ImageCase cases[] = {
        {"ISMAP with a value", serverMap(true), false, R"(<img src="m.gif" alt="" ismap="ismap">)"},
        {"ISMAP unticked", serverMap(false), false, R"(<img src="m.gif" alt="">)"},
        {"USEMAP without a value, box left", clientMap(bareMap, false, ""), true, R"(<IMG SRC="m.gif" ALT="" USEMAP>)"},
        {"USEMAP without a value, box ticked", clientMap(bareMap, true, "m"), true,
         R"(<IMG SRC="m.gif" ALT="" USEMAP="#m">)"},
        {"a map name without its #, left", clientMap(mapWithoutHash, true, "nav"), true,
         R"(<IMG SRC="m.gif" ALT="" USEMAP="nav">)"},
        {"a map name without its #, renamed", clientMap(mapWithoutHash, true, "top"), true,
         R"(<IMG SRC="m.gif" ALT="" USEMAP="#top">)"},
        {"a map name without its #, unticked", clientMap(mapWithoutHash, false, "nav"), true,
         R"(<IMG SRC="m.gif" ALT="">)"},
        {"bare CONTROLS, box left", video({bareControls}, false), true,
         R"(<IMG SRC="m.gif" DYNSRC="v.avi" LOOP="1" AUTOSTART="FALSE" CONTROLS ALT="">)"},
        {"bare CONTROLS, box ticked", video({bareControls}, true), true,
         R"(<IMG SRC="m.gif" DYNSRC="v.avi" LOOP="1" AUTOSTART="FALSE" CONTROLLER="TRUE" ALT="">)"},
        {"CONTROLS with a value, box left", video({WrittenAttribute{"controls", "controls"}}, true), false,
         R"(<img src="m.gif" dynsrc="v.avi" loop="1" autostart="false" controls="controls" alt="">)"},
        {"CONTROLS with a value, box unticked", video({WrittenAttribute{"controls", "controls"}}, false), false,
         R"(<img src="m.gif" dynsrc="v.avi" loop="1" autostart="false" controller="false" alt="">)"},
        {"CONTROLLER in its own letters, box left", video({WrittenAttribute{"CONTROLLER", "False"}}, false), true,
         R"(<IMG SRC="m.gif" DYNSRC="v.avi" LOOP="1" AUTOSTART="FALSE" CONTROLLER="False" ALT="">)"},
        {"CONTROLLER in its own letters, box ticked", video({WrittenAttribute{"CONTROLLER", "False"}}, true), true,
         R"(<IMG SRC="m.gif" DYNSRC="v.avi" LOOP="1" AUTOSTART="FALSE" CONTROLLER="TRUE" ALT="">)"},
        {"CONTROLLER TRUE in lower case, box left", video({WrittenAttribute{"controller", "TRUE"}}, true), false,
         R"(<img src="m.gif" dynsrc="v.avi" loop="1" autostart="false" controller="TRUE" alt="">)"},
    };
    // Only the HTML is compared; none of these rows has an empty image, so refusal is not in play.
    for (const ImageCase& c : cases)
        EXPECT_EQ(BuildImageTag(c.fields, c.upper).html, QString::fromLatin1(c.html)) << c.name;
}

// The video's attributes a tag had without a video file stay as written while their box shows them;
// a changed box writes the dialog's own piece, an emptied or unticked one nothing, and a video file
// the dialog's own video pieces. CONTROLS beside CONTROLLER are both kept, with a video file too.
TEST(ImageTagBuilder, TheVideosAttributesStayAsWrittenUntilTheirBoxChanges)
{
    const WrittenAttribute loop2{"LOOP", "2"};
    const WrittenAttribute startMouse{"START", "mouseover"};
    const WrittenAttribute autostartTrue{"AUTOSTART", "TRUE"};
    const WrittenAttribute bareControls{"CONTROLS", std::nullopt};
    const WrittenAttribute controlsOn{"controls", "1"};
    const WrittenAttribute controllerOff{"CONTROLLER", "FALSE"};
    const WrittenAttribute controllerOn{"controller", "TRUE"};
    // The fields Edit Tag reads from a tag with these attributes, then changed.
    const auto read = [](QList<WrittenAttribute> loop, QList<WrittenAttribute> start, QList<WrittenAttribute> controls,
                         const std::function<void(ImageFields&)>& change = {}) {
        // The field value is the first written attribute's value. It is empty when the list is
        // empty or that attribute has no value, so a bare LOOP reads as an empty loop box.
        const auto valueOf = [](const QList<WrittenAttribute>& attributes) {
            return attributes.isEmpty() ? QString() : attributes.first().value.value_or(QString());
        };
        ImageFields f = Image("a.gif");
        f.alt.clear();
        f.loop = valueOf(loop);
        f.start = valueOf(start);
        // The box is ticked when any written controls attribute has the exact value "1" or "TRUE".
        // Bare CONTROLS or "FALSE" leave it unticked, and {controllerOff, controlsOn} ticks it
        // through "1".
        f.controls = std::any_of(controls.begin(), controls.end(), [](const WrittenAttribute& a) {
            return a.value && (*a.value == "1" || *a.value == "TRUE");
        });
        // The written lists are stored after their values are read, and change runs last, as a
        // user's edit after Edit Tag has filled the dialog.
        f.loopAsWritten = std::move(loop);
        f.startAsWritten = std::move(start);
        f.controlsAsWritten = std::move(controls);
        if (change)
            change(f);
        return f;
    };
    // None of these rows sets a video until the last three, so LOOP and START appear only because
    // a tag had them. The video's defaults, AUTOSTART="FALSE" and CONTROLLER, come in only once a
    // video file is set. Both START and AUTOSTART, and a bare LOOP beside an empty START="", go
    // back exactly as read.
    const ImageCase cases[] = {
        {"left", read({loop2}, {startMouse}, {}), true, R"(<IMG SRC="a.gif" LOOP="2" START="mouseover" ALT="">)"},
        {"left, lower case", read({{"loop", "Infinite"}}, {{"start", "MouseOver"}}, {bareControls}), false,
         R"(<img src="a.gif" loop="Infinite" start="MouseOver" controls alt="">)"},
        {"START and AUTOSTART left", read({}, {startMouse, autostartTrue}, {}), true,
         R"(<IMG SRC="a.gif" START="mouseover" AUTOSTART="TRUE" ALT="">)"},
        {"bare LOOP and empty START left", read({{"LOOP", std::nullopt}}, {{"START", ""}}, {}), true,
         R"(<IMG SRC="a.gif" LOOP START="" ALT="">)"},
        {"loop changed", read({loop2}, {startMouse}, {}, [](ImageFields& f) { f.loop = " 3 "; }), true,
         R"(<IMG SRC="a.gif" LOOP="3" START="mouseover" ALT="">)"},
        {"start changed, lower case", read({loop2}, {startMouse, autostartTrue}, {}, [](ImageFields& f) {
             // Changing the start replaces both START and AUTOSTART with one autostart piece,
             // lowered to "fileopen" because the tag is lower case.
             f.start = "FileOpen";
         }),
         false, R"(<img src="a.gif" loop="2" autostart="fileopen" alt="">)"},
        {"loop and start emptied", read({loop2}, {startMouse, autostartTrue}, {}, [](ImageFields& f) {
             // A blank-only loop and an empty start count as emptied, so the written LOOP, START
             // and AUTOSTART are all removed.
             f.loop = " ";
             f.start.clear();
         }),
         true, R"(<IMG SRC="a.gif" ALT="">)"},
        {"CONTROLS and CONTROLLER left", read({}, {}, {controllerOff, controlsOn}), true,
         R"(<IMG SRC="a.gif" CONTROLLER="FALSE" CONTROLS="1" ALT="">)"},
        {"controls unticked", read({}, {}, {controllerOff, controlsOn}, [](ImageFields& f) { f.controls = false; }),
         true, R"(<IMG SRC="a.gif" ALT="">)"},
        {"controls ticked", read({}, {}, {bareControls}, [](ImageFields& f) { f.controls = true; }), false,
         R"(<img src="a.gif" controller="true" alt="">)"},
        {"boxes the tag left empty", read({}, {}, {}, [](ImageFields& f) {
             // With nothing written and no video file, new loop, start and control values have
             // nowhere to go and write nothing.
             f.loop = "3";
             f.start = "FileOpen";
             f.controls = true;
         }),
         true, R"(<IMG SRC="a.gif" ALT="">)"},
        {"a video file set", read({loop2}, {startMouse}, {}, [](ImageFields& f) { f.video = "v.avi"; }), true,
         R"(<IMG SRC="a.gif" DYNSRC="v.avi" LOOP="2" AUTOSTART="mouseover" CONTROLLER="FALSE" ALT="">)"},
        {"a video file with CONTROLS and CONTROLLER left",
         read({loop2}, {}, {bareControls, controllerOn}, [](ImageFields& f) { f.video = "v.avi"; }), true,
         R"(<IMG SRC="a.gif" DYNSRC="v.avi" LOOP="2" AUTOSTART="FALSE" CONTROLS CONTROLLER="TRUE" ALT="">)"},
        {"a video file with CONTROLS and CONTROLLER unticked",
         read({loop2}, {}, {bareControls, controllerOn}, [](ImageFields& f) {
             // With a video file and the box unticked, the kept CONTROLS and CONTROLLER="TRUE"
             // give way to the dialog's CONTROLLER="FALSE". The written LOOP="2" is still kept.
             f.video = "v.avi";
             f.controls = false;
         }),
         true, R"(<IMG SRC="a.gif" DYNSRC="v.avi" LOOP="2" AUTOSTART="FALSE" CONTROLLER="FALSE" ALT="">)"},
    };
    // The "a video file set" row shows a written START of "mouseover" being carried over as
    // AUTOSTART="mouseover" once the video pieces are written.
    for (const ImageCase& c : cases)
        EXPECT_EQ(BuildImageTag(c.fields, c.upper).html, QString::fromLatin1(c.html)) << c.name;
}

TEST(ImageTagBuilder, RefusesAnEmptyImage)
{
    // A default ImageFields has an empty image, so the link alone does not stop the refusal.
    ImageFields f;
    f.link = QStringLiteral("a.htm");
    // The whole Markup is compared against Markup::refuse, so both the refusal and its message
    // text are checked.
    EXPECT_EQ(BuildImageTag(f, true), Markup::refuse(QStringLiteral("Please enter image filename in the box below.")));
    f.image = QStringLiteral(" ");
    EXPECT_FALSE(BuildImageTag(f, true).refused()); // only an exactly empty box counts as empty
}

} // namespace
