#include "common/AttributeWriter.h"
#include "support/TestPlatform.h"

namespace {

TEST(AttributeWriter, NameByTheTagCaseValueAsGivenItsDoubleQuotesAsReferences)
{
    struct Case {
        const char* name;
        const char* value;
        AttributeForm form;
        const char* written;
    };
    const Case cases[] = {
        {"WIDTH", "50%", {}, " WIDTH=\"50%\""},
        {"ALIGN", "Left", {.upper = false}, " align=\"Left\""},
        {"BGCOLOR", "FF0000", {.hash = true}, " BGCOLOR=\"#FF0000\""},
        {"COLSPAN", "2", {.quoted = false}, " COLSPAN=2"},
        {"ALT", "", {}, " ALT=\"\""},
        // A double quote would end the value: it is written as a reference, and only it; a reference
        // typed by hand stays as typed.
        {"TITLE", "a \"b\" <c>", {}, " TITLE=\"a &quot;b&quot; <c>\""},
        {"ALT", "x&amp;y &quot;z&quot; 'q'", {}, " ALT=\"x&amp;y &quot;z&quot; 'q'\""},
        {"FACE", "\"", {.upper = false}, " face=\"&quot;\""},
        {"USEMAP", "a\"b", {.hash = true}, " USEMAP=\"#a&quot;b\""},
        {"BGCOLOR", "\"red\"", {.color = true}, " BGCOLOR=\"&quot;red&quot;\""},
    };
    for (const Case& c : cases) {
        const QString value = QString::fromLatin1(c.value);
        EXPECT_EQ(Attribute(c.name, value, c.form), QString::fromLatin1(c.written)) << c.written;
        EXPECT_EQ(OptionalAttribute(c.name, value, c.form), value.isEmpty() ? QString() : QString::fromLatin1(c.written))
            << c.written;
    }
    // An empty colour writes nothing at all, not a lone "#".
    EXPECT_EQ(OptionalAttribute("BGCOLOR", QString(), {.hash = true}), QString());
}

} // namespace
