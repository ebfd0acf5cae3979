/*
 * Tests the markup builders for applet, parameter, marquee, background sound and embed elements.
 * Each builder takes a fields struct and an upper-case flag and returns a Markup. Its html is
 * compared with the expected text, or the whole Markup is compared with Markup::refuse carrying
 * the message shown when the required field is empty. Table rows carry a name or the expected
 * html, so a failure reports which case broke.
 */
#include "media/AppletTag.h"
#include "media/MarqueeTag.h"
#include "media/SoundTags.h"
#include "support/TestPlatform.h"

namespace {

TEST(AppletTagBuilder, WritesTheElementInEitherCase)
{
    AppletFields example;
    example.code = QStringLiteral("Clock.class");
    example.width = QStringLiteral("200");
    example.height = QStringLiteral("50");
    // Align is written as typed in upper case ("Middle") and lowered in lower case ("middle").
    example.align = QStringLiteral("Middle");
    // Parameter lines are already built, and they are copied into the element unchanged, even in
    // lower case.
    example.params = {QStringLiteral("<PARAM NAME=\"speed\" VALUE=\"Fast\">")};

    AppletFields every;
    every.code = QStringLiteral("A.class");
    every.codebase = QStringLiteral("Java/");
    // Double quotes in the alt text are written as &quot;.
    every.alt = QStringLiteral("No \"Java\"");
    every.align = QStringLiteral("Absmiddle");
    every.width = QStringLiteral("1");
    every.height = QStringLiteral("2");
    // A vspace of one space is still written, so the builder leaves out only empty fields.
    every.vspace = QStringLiteral(" ");
    every.hspace = QStringLiteral("4");

    // The rows cover both cases, a class file alone, and every attribute. The last row shows the
    // fixed order: code, codebase, alt, align, width, height, vspace, hspace.
    const std::tuple<const char*, AppletFields, bool, const char*> cases[] = {
        {"the example", example, true,
         "<APPLET CODE=\"Clock.class\" ALIGN=\"Middle\" WIDTH=\"200\" HEIGHT=\"50\">\r\n"
         "<PARAM NAME=\"speed\" VALUE=\"Fast\">\r\n</APPLET>"},
        {"the example, lower", example, false,
         "<applet code=\"Clock.class\" align=\"middle\" width=\"200\" height=\"50\">\r\n"
         "<PARAM NAME=\"speed\" VALUE=\"Fast\">\r\n</applet>"},
        {"only the class file", AppletFields{.code = QStringLiteral("x.class")}, true,
         "<APPLET CODE=\"x.class\">\r\n</APPLET>"},
        {"every attribute, lower", every, false,
         "<applet code=\"A.class\" codebase=\"Java/\" alt=\"No &quot;Java&quot;\" align=\"absmiddle\" width=\"1\" height=\"2\" "
         "vspace=\" \" hspace=\"4\">\r\n</applet>"},
    };
    for (const auto& [name, fields, upper, html] : cases)
        EXPECT_EQ(BuildAppletElement(fields, upper).html, QString::fromLatin1(html)) << name;
    // The start tag alone is the element's first line with its CR LF, without the parameters or
    // the closing tag.
    EXPECT_EQ(BuildAppletStartTag(example, true).html,
              "<APPLET CODE=\"Clock.class\" ALIGN=\"Middle\" WIDTH=\"200\" HEIGHT=\"50\">\r\n");
    // A missing class file is refused even when other fields are filled.
    EXPECT_EQ(BuildAppletElement(AppletFields{.width = QStringLiteral("5")}, true),
              Markup::refuse(QStringLiteral("Please enter Applet name in the box below.")));
}

TEST(AppletTagBuilder, AParameterLineNeedsANameAndAValue)
{
    // Quotes in the value become &quot;, while the PARAM words keep the chosen case.
    EXPECT_EQ(BuildParameterLine({QStringLiteral("Text"), QStringLiteral("Hello \"World\"")}, true).html,
              "<PARAM NAME=\"Text\" VALUE=\"Hello &quot;World&quot;\">");
    // A leading space in the name is kept inside the quotes. In lower case only the words "param",
    // "name" and "value" are lowered.
    EXPECT_EQ(BuildParameterLine({QStringLiteral(" Text"), QStringLiteral("Hi")}, false).html,
              "<param name=\" Text\" value=\"Hi\">");
    const Markup refused = Markup::refuse(QStringLiteral("Enter a parameter name and value."));
    // An empty value and an empty name give the same refusal.
    EXPECT_EQ(BuildParameterLine({QStringLiteral("a"), QString()}, true), refused);
    EXPECT_EQ(BuildParameterLine({QString(), QStringLiteral("b")}, true), refused);
}

TEST(MarqueeBuilder, WritesTheAttributesInTheirOrderAndLowerCasesThemWhole)
{
    MarqueeFields plain{.text = QStringLiteral("Hello")};
    // toLeft writes direction "left"; without it the direction is "right".
    MarqueeFields colour{.text = QStringLiteral("Big News"), .toLeft = true, .bgcolor = QStringLiteral("FF00AA")};
    MarqueeFields every{.text = QStringLiteral("T"),
                        .width = QStringLiteral("50%"),
                        .height = QStringLiteral("20"),
                        .vspace = QStringLiteral("1"),
                        .hspace = QStringLiteral("2"),
                        .bgcolor = QStringLiteral("00FF00"),
                        .align = QStringLiteral("Bottom(Default)"),
                        .behavior = QStringLiteral("Scroll(Default)"),
                        .loop = QStringLiteral("Infinite"),
                        .scrollAmount = QStringLiteral("3"),
                        .scrollDelay = QStringLiteral("90")};
    // In upper case, values taken from the lists keep their own capitals (Bottom, Scroll,
    // Infinite). In lower case the whole tag is lowered, the colour included. The order is
    // direction, align, behavior, loop, width, height, vspace, hspace, scrollamount, scrolldelay,
    // bgcolor.
    const std::tuple<const char*, MarqueeFields, bool, const char*> cases[] = {
        {"only the text", plain, true, "<MARQUEE DIRECTION=\"RIGHT\">Hello</MARQUEE>"},
        {"to the left with a colour, lower", colour, false,
         "<marquee direction=\"left\" bgcolor=\"#ff00aa\">Big News</marquee>"},
        {"every attribute", every, true,
         "<MARQUEE DIRECTION=\"RIGHT\" ALIGN=Bottom BEHAVIOR=Scroll LOOP=Infinite WIDTH=\"50%\" HEIGHT=\"20\" "
         "VSPACE=\"1\" HSPACE=\"2\" SCROLLAMOUNT=\"3\" SCROLLDELAY=\"90\" BGCOLOR=\"#00FF00\">T</MARQUEE>"},
        {"every attribute, lower", every, false,
         "<marquee direction=\"right\" align=bottom behavior=scroll loop=infinite width=\"50%\" height=\"20\" "
         "vspace=\"1\" hspace=\"2\" scrollamount=\"3\" scrolldelay=\"90\" bgcolor=\"#00ff00\">T</marquee>"},
    };
    for (const auto& [name, fields, upper, html] : cases)
        EXPECT_EQ(BuildMarquee(fields, upper).html, QString::fromLatin1(html)) << name;
    // Without text the marquee is refused, whatever else is set.
    EXPECT_EQ(BuildMarquee(MarqueeFields{.width = QStringLiteral("5")}, true),
              Markup::refuse(QStringLiteral("Please enter text to be marqueed in the box below.")));
}

TEST(MarqueeBuilder, TheListPiecesAreBareAndNoneOrNothingLeavesThemOut)
{
    // Each list piece starts with a space, ready to append to the tag, and its value is unquoted.
    EXPECT_EQ(MarqueeAlignPiece(QStringLiteral("Top")), " ALIGN=Top");
    // The "(Default)" suffix is cut from the written value.
    EXPECT_EQ(MarqueeAlignPiece(QStringLiteral("Bottom(Default)")), " ALIGN=Bottom");
    EXPECT_EQ(MarqueeAlignPiece(QStringLiteral("None")), "");
    EXPECT_EQ(MarqueeBehaviorPiece(QStringLiteral("Slide")), " BEHAVIOR=Slide");
    EXPECT_EQ(MarqueeBehaviorPiece(QString()), "");
    EXPECT_EQ(MarqueeLoopPiece(QStringLiteral("5")), " LOOP=5");
    // A negative count passes through as given.
    EXPECT_EQ(MarqueeLoopPiece(QStringLiteral("-1")), " LOOP=-1");
    EXPECT_EQ(MarqueeLoopPiece(QString()), "");
    // "None", like an empty value, yields no piece at all.
    EXPECT_EQ(MarqueeLoopPiece(QStringLiteral("None")), "");
}

TEST(BackgroundSoundBuilder, LoopsOnceWhenNoCountIsGiven)
{
    // An empty loop and "None" both write LOOP="1". Infinite, a count or -1 is written as given.
    // The source is written as given, spaces included.
    const std::tuple<BackgroundSoundFields, bool, const char*> cases[] = {
        {{"Theme.WAV", ""}, true, "<BGSOUND SRC=\"Theme.WAV\" LOOP=\"1\">"},
        {{"Theme.WAV", ""}, false, "<bgsound src=\"Theme.WAV\" loop=\"1\">"},
        {{"a.wav", "Infinite"}, true, "<BGSOUND SRC=\"a.wav\" LOOP=\"Infinite\">"},
        {{"a.wav", "5"}, false, "<bgsound src=\"a.wav\" loop=\"5\">"},
        {{"a.wav", "None"}, true, "<BGSOUND SRC=\"a.wav\" LOOP=\"1\">"},
        {{"sounds/a b.au", "-1"}, true, "<BGSOUND SRC=\"sounds/a b.au\" LOOP=\"-1\">"},
    };
    for (const auto& [fields, upper, html] : cases)
        EXPECT_EQ(BuildBackgroundSound(fields, upper).html, QString::fromLatin1(html)) << html;
    // Without a file name the element is refused, even when a loop count is set.
    EXPECT_EQ(BuildBackgroundSound({QString(), QStringLiteral("5")}, true),
              Markup::refuse(QStringLiteral("Please enter sound filename in the box below.")));
}

TEST(EmbedBuilder, OrdersThePiecesByTheCase)
{
    // Small controls become SMALLCONSOLE and Normal becomes CONSOLE. Hidden writes a HIDDEN
    // attribute in place of CONTROLS.
    const EmbedFields clip{.source = QStringLiteral("media/clip.avi"),
                           .width = QStringLiteral("320"),
                           .controls = QStringLiteral("Small"),
                           .align = QStringLiteral("Top"),
                           .autostart = true};
    EmbedFields withAlt = clip;
    withAlt.alt = QStringLiteral("A Clip");
    withAlt.height = QStringLiteral("240");
    withAlt.loop = true;
    // The case flag changes where ALT goes: upper case puts it last, after LOOP, while lower case
    // puts it right after src.
    const std::tuple<const char*, EmbedFields, bool, const char*> cases[] = {
        {"the clip", clip, true,
         "<EMBED SRC=\"media/clip.avi\" WIDTH=\"320\" ALIGN=\"Top\" CONTROLS=\"SMALLCONSOLE\" AUTOSTART=\"TRUE\">"},
        {"the clip, lower", clip, false,
         "<embed src=\"media/clip.avi\" width=\"320\" align=\"top\" controls=\"smallconsole\" autostart=\"true\">"},
        {"with ALT text", withAlt, true,
         "<EMBED SRC=\"media/clip.avi\" WIDTH=\"320\" HEIGHT=\"240\" ALIGN=\"Top\" CONTROLS=\"SMALLCONSOLE\" "
         "AUTOSTART=\"TRUE\" LOOP=\"TRUE\" ALT=\"A Clip\">"},
        {"with ALT text, lower", withAlt, false,
         "<embed src=\"media/clip.avi\" alt=\"A Clip\" width=\"320\" height=\"240\" align=\"top\" "
         "controls=\"smallconsole\" autostart=\"true\" loop=\"true\">"},
        {"hidden", EmbedFields{.source = QStringLiteral("S.mid"), .controls = QStringLiteral("Hidden")}, true,
         "<EMBED SRC=\"S.mid\" HIDDEN=\"TRUE\">"},
        {"hidden, lower", EmbedFields{.source = QStringLiteral("S.mid"), .controls = QStringLiteral("Hidden")}, false,
         "<embed src=\"S.mid\" hidden=\"true\">"},
        {"normal", EmbedFields{.source = QStringLiteral("s.wav"), .controls = QStringLiteral("Normal")}, true,
         "<EMBED SRC=\"s.wav\" CONTROLS=\"CONSOLE\">"},
        {"normal, lower", EmbedFields{.source = QStringLiteral("s.wav"), .controls = QStringLiteral("Normal")}, false,
         "<embed src=\"s.wav\" controls=\"console\">"},
        {"only the file", EmbedFields{.source = QStringLiteral("x.mov")}, true, "<EMBED SRC=\"x.mov\">"},
    };
    for (const auto& [name, fields, upper, html] : cases)
        EXPECT_EQ(BuildEmbed(fields, upper).html, QString::fromLatin1(html)) << name;
    // Without a source the embed is refused, whatever else is set.
    EXPECT_EQ(BuildEmbed(EmbedFields{.width = QStringLiteral("1")}, true),
              Markup::refuse(QStringLiteral("Please enter object to be embedded in the box below.")));
}

} // namespace
