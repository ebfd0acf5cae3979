// What every dialog writes from a box into an attribute's value, read back as a browser reads the
// markup: the value the user typed, however it is quoted; a file's name given as an address names
// that file.
#include "commands/Anchor.h"
#include "commands/DropdownMenu.h"
#include "commands/FormatCharMarkup.h"
#include "commands/HorizontalLine.h"
#include "commands/Link.h"
#include "commands/MailTo.h"
#include "commands/ScriptElement.h"
#include "documents/DocumentDrop.h"
#include "media/AppletTag.h"
#include "media/ImageMap.h"
#include "media/ImageTag.h"
#include "media/MarqueeTag.h"
#include "media/SoundTags.h"
#include "pages/MetaLines.h"
#include "pages/PageProperties.h"
#include "pages/WebWizard.h"
#include "settings/Pickers.h"
#include "support/BrowserReading.h"
#include "support/TestPlatform.h"
#include "wizards/CstmFrameLayouts.h"
#include "wizards/FloatingFrame.h"
#include "wizards/FormFields.h"
#include "wizards/FramesetText.h"
#include "wizards/TableSize.h"
#include "wizards/TableWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A value holding a double quote, a character reference typed by hand and a "<".
const QString kTyped = QStringLiteral("a \"b\" &amp; <c>");
// What the user meant by it: the reference read as its character.
const QString kMeant = QStringLiteral("a \"b\" & <c>");

// One case for the table-driven tests: the dialog box that was filled, the markup its builder
// wrote, and where and what the browser-style reader must find in that markup.
struct Row {
    // A label for the dialog box, passed to SCOPED_TRACE so a failing row names the box it came
    // from.
    const char* box;
    QString html;        // what the dialog writes
    const char* tag;     // the element to read
    const char* attribute;
    QString expected;    // the value a browser reads
    // Picks among several start tags of the same name. For example, the form mail row uses 1
    // because the form start it checks writes more than one input, and the address is in the
    // second.
    int nth = 0;         // which element of that name (0: the first)
};

// The nth start tag called name in html, read as a browser reads it.
std::optional<BrowserReading::StartTag> nthTag(const QString& html, const QString& name, int nth)
{
    // Where the next search begins. It moves past each tag that is found, so the same tag is never
    // counted twice.
    qsizetype from = 0;
    // k counts the tags of this name found so far. For nth = 1, k = 0 finds the first tag and
    // moves from past it, and k = 1 finds the second tag and returns it.
    for (int k = 0;; ++k) {
        auto tag = BrowserReading::ReadStartTag(html, name, from);
        // Running out of tags ends the loop as well. The empty result then reaches the caller, so
        // asking for a second tag where there is only one gives nullopt rather than the first tag.
        if (!tag || k == nth)
            return tag;
        // end is taken as the position just after the tag that was read, so the next search starts
        // after it.
        from = tag->end;
    }
}

// Reads one row's markup as a browser would and checks the single attribute value that the row
// names.
void expectReadsAsTyped(const Row& row)
{
    // Both traces go with any failure below: the box name first, then the whole markup it wrote,
    // so the quoting in the output can be seen directly.
    SCOPED_TRACE(row.box);
    SCOPED_TRACE(row.html.toStdString());
    // Tag and attribute names are Latin-1 C strings in the rows, so they are widened here for the
    // reader.
    const auto tag = nthTag(row.html, QString::fromLatin1(row.tag), row.nth);
    // ASSERT returns from this function only. The caller's loop goes on to the next row, so one
    // missing tag does not hide failures in later rows.
    ASSERT_TRUE(tag) << "no " << row.tag;
    // An absent attribute compares as "<absent>" rather than as an empty value, so a missing
    // attribute and an empty one give different messages. The names the reader saw are printed
    // too, which shows when a value ran on and turned later text into attributes.
    EXPECT_EQ(tag->value(QString::fromLatin1(row.attribute)).value_or(QStringLiteral("<absent>")), row.expected)
        << tag->names().join(QLatin1Char(' ')).toStdString();
}

// Takes the fields by value, lets the setter change that copy, and returns it. Each helper below
// can then give the defaults its builder needs while a row overrides one field in a lambda.
template <typename Fields>
Fields with(Fields fields, const std::function<void(Fields&)>& set)
{
    set(fields);
    // The changed copy is returned; the caller's default object is never touched.
    return fields;
}

// Builds a link whose defaults give it text and the address p.htm. The anchor row's expected
// "p.htm#" plus the value depends on this default address.
QString link(const std::function<void(LinkFields&)>& set)
{
    return BuildLink(with(LinkFields{.text = "t", .address = "p.htm"}, set), true).html;
}
QString line(const std::function<void(HorizontalLineFields&)>& set)
{
    // The line builder returns the markup itself, so there is no .html to take.
    return BuildHorizontalLine(with(HorizontalLineFields{}, set), true);
}
QString image(const std::function<void(ImageFields&)>& set)
{
    // A default image file lets rows that change another image field still get an img tag to read.
    return BuildImageTag(with(ImageFields{.image = "a.gif"}, set), true).html;
}
QString applet(const std::function<void(AppletFields&)>& set)
{
    // Only the applet's start tag is built. The default class file gives it a code attribute, so
    // the other applet rows have a tag to read.
    return BuildAppletStartTag(with(AppletFields{.code = "c.class"}, set), true).html;
}
QString embed(const std::function<void(EmbedFields&)>& set)
{
    // The default source file is there so the embed tag is written even when a row sets only its
    // size or text.
    return BuildEmbed(with(EmbedFields{.source = "a.avi"}, set), true).html;
}
QString floating(const std::function<void(FloatingFrameFields&)>& set)
{
    // The defaults give the inline frame a source and a size of 10 by 10. A row then changes one
    // of these, or another field, with all the rest still filled in.
    return BuildFloatingFrame(with(FloatingFrameFields{.source = "f.htm", .width = "10", .height = "10"}, set), true)
        .html;
}
QString marquee(const std::function<void(MarqueeFields&)>& set)
{
    // The default text gives the marquee content. The loop-count test below also builds on this
    // helper.
    return BuildMarquee(with(MarqueeFields{.text = "news"}, set), true).html;
}
// The frame builder takes no second argument and returns plain text. The fields start empty and
// the row sets the one it tests.
QString frame(const std::function<void(FrameCellFields&)>& set) { return BuildFrameTag(with(FrameCellFields{}, set)); }
// The field kind goes to the builder as an int.
QString formField(FormFieldType kind, const std::function<void(FormFieldInput&)>& set)
{
    // The defaults name, value and src cover what the different kinds read. For example, the Image
    // kind reads src and the TextBox kind reads name and value.
    return BuildFormField(int(kind), with(FormFieldInput{.name = "n", .value = "v", .src = "s.gif"}, set), true).html;
}
QString font(const std::function<void(FormatCharFields&)>& set)
{
    // Only the opening tags of the character format are needed, since the attributes sit on the
    // font start tag.
    return BuildFormatTags(with(FormatCharFields{}, set)).start;
}
QString body(const std::function<void(BodyTagFields&)>& set)
{
    // The appended ">" ends the body start tag, so the reader finds a whole tag to parse.
    return BuildBodyTag(with(BodyTagFields{}, set), QString(), true).html + QLatin1Char('>');
}
QString metaLines(const std::function<void(MetaTagsFields&)>& set)
{
    // Built from default fields plus the one the row sets.
    const MetaLines lines = BuildMetaLines(with(MetaTagsFields{}, set), true);
    // The three lines are joined, and each META row reads the first meta tag. This holds only when
    // the lines for fields left at their defaults come out empty. The splash row's expected
    // "5;URL=" plus the address shows that the refresh line is the first meta there.
    return lines.description + lines.keywords + lines.refresh;
}
// A table of one cell; the table's attributes from the step pages' boxes, the cell's from its
// properties.
QString table(const std::function<void(TableStepFields&)>& setTable, const std::function<void(TableCell&)>& setCell)
{
    // One row, one column and a border of 1 are the smallest table the step pages finish into a
    // model. A row's lambda then sets the one table box it tests.
    TableStepFields fields{.rows = "1", .cols = "1", .borderSize = "1"};
    setTable(fields);
    // Turns the step pages' boxes into a model. The cell lambda edits that model's cell
    // afterwards, so cell properties are applied on top of what the steps made.
    TableModel model = FinishStepPages(fields, true);
    // Cells are addressed from 1 here: (1, 1) is the only cell of the 1 by 1 table.
    setCell(model.cells(1, 1));
    CellTexts texts;
    // Gives the single cell some text, so the cell and its font tags carry content when the table
    // is written.
    texts(1, 1) = QStringLiteral("x");
    // The text of the whole table, with the table, td and font tags that the table and cell rows
    // read.
    return BuildTable(model, texts, true).text;
}
QString onePageTable(const std::function<void(TableOnePageFields&)>& set)
{
    // The one-page form gets its own minimal table of 1 by 1 with a border. Empty cell texts are
    // enough, because only the table tag is read.
    TableModel model = FinishOnePage(with(TableOnePageFields{.rows = "1", .cols = "1", .border = true}, set));
    return BuildTable(model, CellTexts{}, true).text;
}

// No-op setters, so a row can change only the table boxes or only a cell.
const auto noTable = [](TableStepFields&) {};
const auto noCell = [](TableCell&) {};

// Every box that gives an attribute its value, in every dialog that has one, given a value with a
// double quote, a reference typed by hand and a "<": a browser reads the value as typed, the
// reference as its character, and the attributes after it as written.
TEST(TypedAttributeValues, EveryBoxReadsBackAsTyped)
{
    // Short local names keep the long row table readable.
    const QString t = kTyped;
    const QString m = kMeant;
    // Every row's markup is built while the array is made, before any check runs. A builder that
    // failed would stop the test before the first row is compared. Each row expects the meant
    // value, "a \"b\" & <c>": the quote must not end the attribute and the hand-typed &amp; must
    // read as "&". Some rows wrap it, as in "mailto:" or the window.status script.
    const Row rows[] = {
        {"link address", link([&](LinkFields& f) { f.address = t; }), "a", "href", m},
        {"link target", link([&](LinkFields& f) { f.target = t; }), "a", "target", m},
        {"link anchor", link([&](LinkFields& f) { f.toAnchor = true, f.anchor = t; }), "a", "href", "p.htm#" + m},
        {"link screen tip", link([&](LinkFields& f) { f.toolTip = t; }), "a", "title", m},
        {"link status text", link([&](LinkFields& f) { f.statusOver = t; }), "a", "onmouseover",
         "window.status='" + m + "'; return true"},
        {"anchor name", BuildAnchor({t, "x"}, true).html, "a", "name", m},
        {"e-mail address", BuildMailTo({t, "x", ""}, true).html, "a", "href", "mailto:" + m},
        {"line thickness", line([&](auto& f) { f.size = t; }), "hr", "size", m},
        {"line length", line([&](auto& f) { f.width = t; }), "hr", "width", m},
        {"line alignment", line([&](auto& f) { f.align = t; }), "hr", "align", m},
        {"image file", image([&](ImageFields& f) { f.image = t; }), "img", "src", m},
        {"image alternative text", image([&](ImageFields& f) { f.alt = t; }), "img", "alt", m},
        {"image low resolution", image([&](ImageFields& f) { f.lowsrc = t; }), "img", "lowsrc", m},
        {"image width", image([&](ImageFields& f) { f.width = t; }), "img", "width", m},
        {"image height", image([&](ImageFields& f) { f.height = t; }), "img", "height", m},
        {"image border", image([&](ImageFields& f) { f.border = t; }), "img", "border", m},
        {"image vertical space", image([&](ImageFields& f) { f.vspace = t; }), "img", "vspace", m},
        {"image horizontal space", image([&](ImageFields& f) { f.hspace = t; }), "img", "hspace", m},
        {"image link", image([&](ImageFields& f) { f.link = t; }), "a", "href", m},
        {"image map name", image([&](ImageFields& f) { f.usemap = true, f.mapName = t; }), "img", "usemap", "#" + m},
        {"image video", image([&](ImageFields& f) { f.video = t; }), "img", "dynsrc", m},
        {"image video loop", image([&](ImageFields& f) { f.video = "v.avi", f.loop = t; }), "img", "loop", m},
        {"image video start", image([&](ImageFields& f) { f.video = "v.avi", f.start = t; }), "img", "autostart", m},
        {"image map wizard: map name", BuildImageMap(t, "a.gif", {1, 1}, {}, true), "map", "name", m},
        {"image map wizard: usemap", BuildImageMap(t, "a.gif", {1, 1}, {}, true), "img", "usemap", "#" + m},
        {"image map wizard: image", BuildImageMap("n", t, {1, 1}, {}, true), "img", "src", m},
        {"hotspot address", AreaLine("\"Rect\"", "1,2 3,4", t, QString(), true), "area", "href", m},
        {"hotspot target", AreaLine("\"Rect\"", "1,2 3,4", "a.htm", t, true), "area", "target", m},
        {"applet class", applet([&](AppletFields& f) { f.code = t; }), "applet", "code", m},
        {"applet codebase", applet([&](AppletFields& f) { f.codebase = t; }), "applet", "codebase", m},
        {"applet alternative text", applet([&](AppletFields& f) { f.alt = t; }), "applet", "alt", m},
        {"applet width", applet([&](AppletFields& f) { f.width = t; }), "applet", "width", m},
        {"applet height", applet([&](AppletFields& f) { f.height = t; }), "applet", "height", m},
        {"applet vertical space", applet([&](AppletFields& f) { f.vspace = t; }), "applet", "vspace", m},
        {"applet horizontal space", applet([&](AppletFields& f) { f.hspace = t; }), "applet", "hspace", m},
        {"parameter name", BuildParameterLine({t, "v"}, true).html, "param", "name", m},
        {"parameter value", BuildParameterLine({"n", t}, true).html, "param", "value", m},
        {"embedded file", embed([&](EmbedFields& f) { f.source = t; }), "embed", "src", m},
        {"embedded width", embed([&](EmbedFields& f) { f.width = t; }), "embed", "width", m},
        {"embedded height", embed([&](EmbedFields& f) { f.height = t; }), "embed", "height", m},
        {"embedded alternative text", embed([&](EmbedFields& f) { f.alt = t; }), "embed", "alt", m},
        {"background sound", BuildBackgroundSound({t, ""}, true).html, "bgsound", "src", m},
        {"background sound loop", BuildBackgroundSound({"a.wav", t}, true).html, "bgsound", "loop", m},
        {"inline frame address", floating([&](auto& f) { f.source = t; }), "iframe", "src", m},
        {"inline frame width", floating([&](auto& f) { f.width = t; }), "iframe", "width", m},
        {"inline frame height", floating([&](auto& f) { f.height = t; }), "iframe", "height", m},
        {"inline frame vertical space", floating([&](auto& f) { f.vspace = t; }), "iframe", "vspace", m},
        {"inline frame horizontal space", floating([&](auto& f) { f.hspace = t; }), "iframe", "hspace", m},
        {"inline frame alignment", floating([&](auto& f) { f.align = t; }), "iframe", "align", m},
        {"script language", BuildScriptTags({.language = t}, true).start, "script", "language", m},
        {"marquee width", marquee([&](auto& f) { f.width = t; }), "marquee", "width", m},
        {"marquee height", marquee([&](auto& f) { f.height = t; }), "marquee", "height", m},
        {"marquee vertical space", marquee([&](auto& f) { f.vspace = t; }), "marquee", "vspace", m},
        {"marquee horizontal space", marquee([&](auto& f) { f.hspace = t; }), "marquee", "hspace", m},
        {"marquee scroll amount", marquee([&](auto& f) { f.scrollAmount = t; }), "marquee", "scrollamount", m},
        {"marquee scroll delay", marquee([&](auto& f) { f.scrollDelay = t; }), "marquee", "scrolldelay", m},
        {"marquee colour", marquee([&](auto& f) { f.bgcolor = t; }), "marquee", "bgcolor", m},
        {"frame address", frame([&](auto& f) { f.source = t; }), "frame", "src", m},
        {"frame name", frame([&](auto& f) { f.name = t; }), "frame", "name", m},
        {"frame scrolling", frame([&](auto& f) { f.scrolling = t; }), "frame", "scrolling", m},
        {"frame margin height", frame([&](auto& f) { f.marginHeight = t; }), "frame", "marginheight", m},
        {"frame margin width", frame([&](auto& f) { f.marginWidth = t; }), "frame", "marginwidth", m},
        {"frame spacing", BuildFrameset(LayoutFromScrollBars(0, 0, 20, 0), {true, t}, {"<FRAME>", "<FRAME>"}),
         "frameset", "framespacing", m},
        {"ready-made frame address",
         BuildReadyMadeFrameset(ReadyMadeLayouts().first(), {{{t, "top"}, {"m.htm", "main"}, {}, {}}}), "frame", "src",
         m},
        {"ready-made frame name",
         BuildReadyMadeFrameset(ReadyMadeLayouts().first(), {{{"t.htm", t}, {"m.htm", "main"}, {}, {}}}), "frame",
         "name", m},
        {"form field name", formField(FormFieldType::TextBox, [&](auto& f) { f.name = t; }), "input", "name", m},
        {"form field value", formField(FormFieldType::TextBox, [&](auto& f) { f.value = t; }), "input", "value", m},
        {"form field size", formField(FormFieldType::TextBox, [&](auto& f) { f.size = t; }), "input", "size", m},
        {"form field length", formField(FormFieldType::PasswordBox, [&](auto& f) { f.maxLength = t; }), "input",
         "maxlength", m},
        {"text area rows", formField(FormFieldType::TextArea, [&](auto& f) { f.rows = t, f.cols = "5"; }), "textarea",
         "rows", m},
        {"text area columns", formField(FormFieldType::TextArea, [&](auto& f) { f.rows = "5", f.cols = t; }),
         "textarea", "cols", m},
        {"form image", formField(FormFieldType::Image, [&](auto& f) { f.src = t; }), "input", "src", m},
        {"check box value", formField(FormFieldType::CheckBox, [&](auto& f) { f.value = t; }), "input", "value", m},
        {"form action", BuildFormStart({FormMethod::Post, t}, true).html, "form", "action", m},
        {"form mail address", BuildFormStart({FormMethod::Post, "formmail.cgi", true, t}, true).html, "input", "value",
         m, 1},
        {"menu item value", BuildMenuItem("x", t, false, true).html, "option", "value", m},
        {"table width", table([&](auto& f) { f.width = t; }, noCell), "table", "width", m},
        {"table height", table([&](auto& f) { f.height = t; }, noCell), "table", "height", m},
        {"table spacing", table([&](auto& f) { f.spacing = t; }, noCell), "table", "cellspacing", m},
        {"table padding", table([&](auto& f) { f.padding = t; }, noCell), "table", "cellpadding", m},
        {"table colour", table([&](auto& f) { f.bgColor = t; }, noCell), "table", "bgcolor", m},
        {"table border colour", table([&](auto& f) { f.borderColor = t; }, noCell), "table", "bordercolor", m},
        {"table one page border", onePageTable([&](auto& f) { f.borderSize = t; }), "table", "border", m},
        {"table one page width", onePageTable([&](auto& f) { f.width = t; }), "table", "width", m},
        {"cell column span", table(noTable, [&](TableCell& c) { c.colSpan = t; }), "td", "colspan", m},
        {"cell alignment", table(noTable, [&](TableCell& c) { c.align = t; }), "td", "align", m},
        {"cell colour", table(noTable, [&](TableCell& c) { c.bgColor = t; }), "td", "bgcolor", m},
        {"cell font", table(noTable, [&](TableCell& c) { c.fontFace = t; }), "font", "face", m},
        {"cell font size", table(noTable, [&](TableCell& c) { c.fontSize = t; }), "font", "size", m},
        {"cell font colour", table(noTable, [&](TableCell& c) { c.fontColor = t; }), "font", "color", m},
        {"text format font", font([&](auto& f) { f.face = t; }), "font", "face", m},
        {"text format colour", font([&](auto& f) { f.color = t; }), "font", "color", m},
        {"text format size", font([&](auto& f) { f.size = t; }), "font", "size", m},
        {"page background", body([&](auto& f) { f.background = t; }), "body", "background", m},
        {"page colour", body([&](auto& f) { f.bgColor = t; }), "body", "bgcolor", m},
        {"page link colour", body([&](auto& f) { f.linkColor = t; }), "body", "link", m},
        {"page left margin", body([&](auto& f) { f.leftMargin = t; }), "body", "leftmargin", m},
        {"META description", metaLines([&](auto& f) { f.description = t; }), "meta", "content", m},
        {"META keywords", metaLines([&](auto& f) { f.keywords = t; }), "meta", "content", m},
        {"splash screen address",
         metaLines([&](auto& f) { f.splashScreen = true, f.seconds = "5", f.url = t; }), "meta", "content",
         "5;URL=" + m},
        {"web wizard link", WebWizardWrite(WizardInsert::Link, {.linkSite = t, .linkText = "x"}).text, "a", "href", m},
        {"web wizard image", WebWizardWrite(WizardInsert::Image, {.image = t}).text, "img", "src", m},
        {"drop-down menu address", BuildDropdownMenu({{{"x", t}}}, true).html, "option", "value", m},
        {"drop-down menu frame", BuildDropdownMenu({{{"x", "a.htm"}}, false, t}, true).html, "form", "target", m},
    };
    // Each row is checked on its own, with its own traces, so every failing box is reported in one
    // run.
    for (const Row& row : rows)
        expectReadsAsTyped(row);
}

// The marquee's loop count stays bare as a number (-1 too) or a keyword, and is quoted when it
// holds anything else, so the attributes after it are read as written.
TEST(TypedAttributeValues, TheMarqueesLoopCountReadsAsTyped)
{
    // The width is set after the loop so that a loop value which runs on, unquoted, would change
    // or swallow the width the rows check next.
    const auto withLoop = [](const QString& loop) {
        return marquee([&](MarqueeFields& f) { f.loop = loop, f.width = "50%"; });
    };
    // Pairs of rows read the loop and then the width from the same markup. The width rows catch a
    // loop value that broke the attribute list, even when the loop itself reads back right.
    const Row rows[] = {
        {"two words", withLoop("3 times"), "marquee", "loop", "3 times"},
        {"two words: the width after it", withLoop("3 times"), "marquee", "width", "50%"},
        {"blanks", withLoop("   "), "marquee", "loop", "   "},
        {"blanks: the width after it", withLoop("   "), "marquee", "width", "50%"},
        {"a quote and more", withLoop(kTyped), "marquee", "loop", kMeant},
        {"a sign", withLoop("-1"), "marquee", "loop", "-1"},
        {"a number", withLoop("5"), "marquee", "loop", "5"},
        {"forever", withLoop("Infinite"), "marquee", "loop", "Infinite"},
    };
    for (const Row& row : rows)
        expectReadsAsTyped(row);
    // Besides reading back right, plain numbers, -1 and Infinite must stay bare, written with no
    // quotes, in this exact spelling.
    EXPECT_TRUE(withLoop("5").contains(" LOOP=5 "));
    EXPECT_TRUE(withLoop("-1").contains(" LOOP=-1 "));
    EXPECT_TRUE(withLoop("Infinite").contains(" LOOP=Infinite "));
    // With false, the name is expected in lower case. As the last attribute it runs straight into
    // ">", so the bare value must end at the tag's end.
    EXPECT_TRUE(BuildMarquee({.text = "x", .loop = "7"}, false).html.contains(" loop=7>"));
}

// A tag read by Edit Tag and written back by its dialog's builder reads as it did, whatever quotes
// its values had.
TEST(TypedAttributeValues, ATagWrittenBackFromItsFieldsReadsAsBefore)
{
    using WriteBack = std::function<QString(const QString&)>; // from the tag's text after its "<"
    // Each write-back parses the tag text after its "<" into the dialog's fields, as Edit Tag
    // does, and rebuilds it with that dialog's builder.
    const WriteBack image = [](const QString& t) { return BuildImageTag(ImageFieldsFromTag(t), true).html; };
    const WriteBack link = [](const QString& t) { return BuildLink(LinkFieldsFromTag(t, "x"), true).html; };
    const WriteBack line = [](const QString& t) { return BuildHorizontalLine(HorizontalLineFieldsFromTag(t), true); };
    const WriteBack font = [](const QString& t) { return BuildFormatTags(FontFieldsFromTag(t)).start; };
    const WriteBack applet = [](const QString& t) { return BuildAppletStartTag(AppletFieldsFromTag(t), true).html; };
    const WriteBack parameter = [](const QString& t) {
        return BuildParameterLine(ParameterFieldsFromTag(t), true).html;
    };
    const WriteBack body = [](const QString& t) {
        // As in the body helper above, ">" is added to end the start tag before it is read.
        return BuildBodyTag(BodyFieldsFromTag(t), QString(), true).html + '>';
    };
    // Each case pairs a tag whose values use single quotes, bare quotes or character references
    // with the write-back for its dialog.
    const struct {
        QString tag;
        WriteBack writeBack;
    } cases[] = {
        {R"(<IMG SRC='a"b.gif' ALT='say "hi"'>)", image},
        {R"(<IMG SRC=a"b.gif ALT="x&quot;y">)", image},
        {R"(<A HREF='say"x".htm'>)", link},
        {R"(<HR ALIGN='cen"ter'>)", line},
        {R"(<FONT FACE='Comic "Sans"'>)", font},
        {R"(<APPLET CODE='A"b.class'>)", applet},
        {R"(<PARAM NAME='a"b' VALUE='"quoted" &amp; more'>)", parameter},
        {R"(<BODY BACKGROUND='a"b.gif' BGCOLOR='"red"'>)", body},
    };
    // The second image case mixes an unquoted value holding a double quote with a quoted one
    // holding &quot;. Both must come back holding the same characters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        // Reads the original tag from position 0 to get the values a browser saw before the round
        // trip.
        const auto before = BrowserReading::ReadStartTagAt(c.tag, 0);
        ASSERT_TRUE(before);
        // The "<" is dropped because the write-backs take the tag's text after it.
        const QString written = c.writeBack(c.tag.mid(1));
        // Looks for the same element name in the rebuilt markup, wherever it starts.
        const auto after = BrowserReading::ReadStartTag(written, before->name);
        ASSERT_TRUE(after) << written.toStdString();
        // Every attribute of the original must read the same afterwards. Attributes that the
        // builder adds are not checked, so the output may hold more than the input did.
        for (const auto& [name, value] : before->attributes)
            EXPECT_EQ(after->value(name), value) << name.toStdString() << " in " << written.toStdString();
    }
}

// A file's name given as an address reads, in a browser, as that file beside the page: no ":" makes
// it another scheme and no "\" another folder.
TEST(TypedAttributeValues, AFilesNameAsAnAddressNamesThatFile)
{
    // The page sits in /site, so a folder of "/site" gives an empty relative folder and deeper
    // folders give relative paths.
    const QString page = QStringLiteral("/site/page.htm");
    const struct {
        const char* folder; // the file's folder, the page's folder "/site" or below it
        const char* name;
        const char* path;   // the file relative to the page
    } cases[] = {
        {"/site", "Re:notes.htm", "Re:notes.htm"},
        {"/site", "javascript:alert(1);.htm", "javascript:alert(1);.htm"},
        {"/site", "mailto:me.htm", "mailto:me.htm"},
        {"/site", "back\\slash.htm", "back\\slash.htm"},
        {"/site/back\\d", "x.htm", "back\\d/x.htm"},
        {"/site/Re:d", "x.htm", "Re:d/x.htm"},
        {"/site/d:", "a:b\\c.gif", "d:/a:b\\c.gif"},
        {"/site", "a#b?c%20d\".gif", "a#b?c%20d\".gif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file's folder relative to the page. For example, "/site/back\\d" becomes "back\\d",
        // so the expected path is "back\\d/x.htm".
        const QString folder = RelativeLinkFor(page, QString::fromUtf8(c.folder));
        const QString name = QString::fromUtf8(c.name);
        // The file's kind picks the markup: the .gif cases are written as an img tag, the others
        // as a link.
        const auto kind = KindOfDroppedFile(name);
        // The same kind decides the tag and attribute read below, src for an image and href for a
        // link.
        const QString html = kind == DroppedFileKind::Image ? ImageTagText(folder, name, std::nullopt, true)
                                                             : PageLinkText(folder, name, QString(), true);
        // Reads the written tag back as a browser would, finding the img or a tag chosen by the
        // kind.
        const auto tag = BrowserReading::ReadStartTag(html, kind == DroppedFileKind::Image ? "img" : "a");
        ASSERT_TRUE(tag) << html.toStdString();
        const auto value = tag->value(kind == DroppedFileKind::Image ? "src" : "href");
        ASSERT_TRUE(value) << html.toStdString();
        // The address is resolved as a browser would resolve it, then compared with the file's
        // address. Left raw, "Re:notes.htm" would read as a scheme "Re", "\\" as a folder break,
        // "#" and "?" would start a fragment or query, and "%20" would read as a blank. The
        // written address must keep them all as plain characters of the name.
        EXPECT_EQ(BrowserReading::ReadAddress(*value), BrowserReading::FileAddress(QString::fromUtf8(c.path)))
            << html.toStdString();
    }
}

} // namespace
