/*
 * Checks that TagTokens reads tag values and finds tag ends the same way in QString and
 * QByteArray, because a typed fixture runs each test once per text kind. ReadValue gets the
 * position just after a case's first "=", and the test compares the value span it returns plus its
 * quoted and closed flags. TagEnd gets each case's text from its "<", and the test compares the
 * index it returns. Each case's name is streamed into any failure, so a broken row names itself.
 */
#include "documents/TagTokens.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Edit Tag reads a document's text, the site checks a page's bytes: both must read a tag alike.
template <typename Text>
class TagTokensTest : public testing::Test {
protected:
    // Builds each literal as the fixture's text kind from Latin-1 bytes, so both kinds hold the
    // same characters at the same indices.
    static Text text(const char* latin1)
    {
        // if constexpr drops the branch not taken, so each instantiation compiles only its own
        // return type.
        if constexpr (std::is_same_v<Text, QString>)
            return QString::fromLatin1(latin1);
        else
            return QByteArray(latin1);
    }
};
using TextKinds = testing::Types<QString, QByteArray>;
// Every TYPED_TEST below runs once for each type in TextKinds.
TYPED_TEST_SUITE(TagTokensTest, TextKinds);

struct ValueCase {
    const char* name;
    const char* text; // the value follows the first "="
    const char* value;
    // quoted means the value began with a quote; closed is false only when that quote never closes
    // before the text ends.
    bool quoted;
    bool closed;
};

TYPED_TEST(TagTokensTest, ReadsAValueInEitherQuoteOrUpToABlankOrTheTagsEnd)
{
    const ValueCase cases[] = {
        {"double quotes", R"(NAME="top x">)", "top x", true, true},
        {"single quotes", "NAME='top'>", "top", true, true},
        {"the other quote inside a value", R"(TITLE="don't">)", "don't", true, true},
        {"unquoted, ended by a blank", "NAME=top ID=x>", "top", false, true},
        {"unquoted, ended by the tag's end", "NAME=top>", "top", false, true},
        {"blanks of every kind after =", "NAME= \t\r\n\f'top'>", "top", true, true},
        {"an empty quoted value", R"(NAME="">)", "", true, true},
        {"nothing before the tag's end", "NAME=>", "", false, true},
        {"a quote never closed runs to the end", R"(NAME="top>)", "top>", true, false},
    };
    for (const ValueCase& c : cases) {
        const auto text = TestFixture::text(c.text);
        // In "NAME= \t\r\n\f'top'>" this start is the blank after "=", so ReadValue itself must
        // skip the blanks.
        const TagTokens::ValueSpan value = TagTokens::ReadValue(text, text.indexOf('=') + 1);
        // The span is half-open and excludes the quotes: for NAME="top x"> it covers the five
        // letters of top x.
        EXPECT_EQ(text.sliced(value.start, value.end - value.start), TestFixture::text(c.value)) << c.name;
        EXPECT_EQ(value.quoted, c.quoted) << c.name;
        EXPECT_EQ(value.closed, c.closed) << c.name;
    }
}

struct EndCase {
    const char* name;
    const char* text; // the tag's "<" stands first
    // Index of the ">" that ends the markup, or -1 when the text holds no such end.
    qsizetype end;
};

TYPED_TEST(TagTokensTest, EndsATagAtItsFirstGreaterThanOutsideAQuotedValue)
{
    const EndCase cases[] = {
        {"a plain tag", "<B>x", 2},
        {"> inside double quotes", R"(<HR TITLE="a>b">x)", 15},
        {"> inside single quotes, blanks around =", "<P TITLE = 'x>y'>z", 16},
        {"a quote inside an unquoted value is a letter", "<P TITLE=don't>z'>", 14},
        {"a quote never closed ends at the first > after it", R"(<P TITLE="x>y)", 11},
        {"no end at all", "<P TITLE=x", -1},
        // A quote starts a value only right after the "=" that follows a name.
        {"an \"=\" and a quote inside an unquoted value", R"(<a href=x="y>z" title=t>w</a>)", 12},
        {"an \"=\" that begins a name", R"(<p ="x>y">z)", 6},
        {"an \"=\" after a slash", R"(<a b/="x>y">z)", 8},
        {"an \"=\" in the tag's name", R"(<a="x>y">z)", 5},
        {"a quote that begins a name", R"(<p "x>y">z)", 5},
        {"an end tag's quoted value", R"(</p title="a>b">x)", 15},
        // Markup that is no tag ends where browsers end it.
        {"a comment at its -->", "<!-- a > b -->x", 13},
        {"the shortest comment", "<!-->x", 4},
        {"a comment never closed", "<!-- a > b", -1},
        {"a comment at its --!>", "<!-- a --!>x-->", 10},
        {"<!---> is a whole comment", "<!--->x-->", 5},
        {"--> right after the opening", "<!---->x", 6},
        {"a lone -!> ends nothing", "<!-- a -!> b -->", 15},
        {"a declaration at its first >", R"(<!x a="b>c">)", 8},
        {"a DOCTYPE's quoted name holds no >", R"(<!DOCTYPE html SYSTEM "a>b">)", 24},
        {"a processing instruction at its first >", R"(<?x a="b>c"?>)", 8},
        {"</ without a letter at its first >", R"(</ a="b>c">)", 7},
    };
    // Each case starts TagEnd at index 0, where the "<" stands.
    for (const EndCase& c : cases)
        EXPECT_EQ(TagTokens::TagEnd(TestFixture::text(c.text), 0), c.end) << c.name;
}

} // namespace
