#include "common/AttributeWriter.h"
#include "support/TestPlatform.h"

namespace {

TEST(AttributeWriter, NameByTheTagCaseValueAsGiven)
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
        {"TITLE", "a \"b\" <c>", {}, " TITLE=\"a \"b\" <c>\""},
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
