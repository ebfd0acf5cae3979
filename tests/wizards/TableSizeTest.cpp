/*
 * Checks the window-free functions behind the size dialog. CheckStepOne validates step-one rows
 * and columns; FinishStepPages and FinishOnePage turn each layout's fields into a TableSizeResult
 * of attribute strings, each with a leading space, plus row and column counters. The counters are
 * the requested size plus one, and a refused one-page finish leaves rows at 0. The bool argument
 * of FinishStepPages picks upper- or lower-case caption tags.
 */
#include "wizards/TableSize.h"

#include "support/TestPlatform.h"

#include <gtest/gtest.h>

namespace {

TEST(TableSizeStepOne, RefusesEmptyBlankNonNumericAndBelowOne)
{
    struct Case {
        const char* rows;
        const char* cols;
        const char* message; // empty: passes
        bool rowsRefused;
    };
    // " 2.5 " passes, so spaces and fractions of at least 1 are accepted, while "0.5" and "3x"
    // fail; with "-2" and empty columns only rows are reported, as rows are checked first.
    const Case cases[] = {
        {"3", "4", "", false},
        {" 2.5 ", "1", "", false},
        {"", "4", "Enter a number between 1 and 100 for table rows.", true},
        {"   ", "4", "Enter a number between 1 and 100 for table rows.", true},
        {"abc", "4", "Enter a number between 1 and 100 for table rows.", true},
        {"3x", "4", "Enter a number between 1 and 100 for table rows.", true},
        {"0.5", "4", "Enter a number between 1 and 100 for table rows.", true},
        {"-2", "", "Enter a number between 1 and 100 for table rows.", true},
        {"3", "", "Enter a number between 1 and 100 for table columns.", false},
        {"3", "0", "Enter a number between 1 and 100 for table columns.", false},
    };
    for (const Case& c : cases) {
        const StepOneCheck check = CheckStepOne(QString::fromLatin1(c.rows), QString::fromLatin1(c.cols));
        EXPECT_EQ(check.message, QString::fromLatin1(c.message)) << c.rows << " / " << c.cols;
        // rowsRefused is only meaningful on failure, so passing cases skip it.
        if (!check.passed())
            EXPECT_EQ(check.rowsRefused, c.rowsRefused) << c.rows << " / " << c.cols;
    }
}

TEST(TableSizeStepPages, CountersAreTheSizePlusOneRoundedHalfToEven)
{
    TableStepFields f;
    f.rows = "3";
    f.cols = "4";
    // 3 and 4 become 4 and 5, the sizes plus one.
    TableSizeResult r = FinishStepPages(f, true);
    EXPECT_EQ(r.rows, 4);
    EXPECT_EQ(r.cols, 5);
    f.rows = "2.5"; // 3.5 goes to the even 4
    f.cols = " 1.5 "; // 2.5 goes to the even 2
    r = FinishStepPages(f, true);
    EXPECT_EQ(r.rows, 4);
    EXPECT_EQ(r.cols, 2);
}

TEST(TableSizeStepPages, BorderSizeAboveZeroCarriesTheBorderColours)
{
    struct Case {
        const char* size;
        const char* border;
        bool colours;
    };
    // "0", empty, "-2" and "abc" all give BORDER="0" and drop the colours; " 3 " is trimmed, and
    // "2px" is kept as typed yet still counts as above zero.
    const Case cases[] = {
        {"0", " BORDER=\"0\"", false},   {"", " BORDER=\"0\"", false},    {"-2", " BORDER=\"0\"", false},
        {"abc", " BORDER=\"0\"", false}, {" 3 ", " BORDER=\"3\"", true},  {"10", " BORDER=\"10\"", true},
        {"2px", " BORDER=\"2px\"", true},
    };
    for (const Case& c : cases) {
        TableStepFields f;
        f.rows = f.cols = "1";
        f.borderSize = QString::fromLatin1(c.size);
        f.borderColor = "FF0000";
        f.borderLight = "00ff00";
        f.borderDark = "0000FF";
        const TableSizeResult r = FinishStepPages(f, true);
        EXPECT_EQ(r.border, QString::fromLatin1(c.border)) << c.size;
        EXPECT_EQ(r.borderColor, c.colours ? " BORDERCOLOR=\"#FF0000\"" : "") << c.size;
        EXPECT_EQ(r.borderLight, c.colours ? " BORDERCOLORLIGHT=\"#00ff00\"" : "") << c.size;
        EXPECT_EQ(r.borderDark, c.colours ? " BORDERCOLORDARK=\"#0000FF\"" : "") << c.size;
    }
}

TEST(TableSizeStepPages, AttributesAsTypedAndTheCaptionInTheTagCase)
{
    TableStepFields f;
    f.rows = f.cols = "2";
    f.width = "50%";
    f.height = "200";
    f.spacing = "3";
    f.padding = "4";
    f.bgColor = "ffcc00";
    f.caption = "Prices";
    f.captionLocation = "Below the table";
    // Each attribute is written as typed, with a leading space and quoted value, so they can be
    // joined straight into the tag.
    TableSizeResult upper = FinishStepPages(f, true);
    EXPECT_EQ(upper.width, " WIDTH=\"50%\"");
    EXPECT_EQ(upper.height, " HEIGHT=\"200\"");
    EXPECT_EQ(upper.spacing, " CELLSPACING=\"3\"");
    EXPECT_EQ(upper.padding, " CELLPADDING=\"4\"");
    EXPECT_EQ(upper.bgColor, " BGCOLOR=\"#ffcc00\"");
    EXPECT_EQ(upper.caption, "\r\n<CAPTION ALIGN=\"Bottom\">Prices</CAPTION>");
    // false lowers both the caption tags and the align value.
    EXPECT_EQ(FinishStepPages(f, false).caption, "\r\n<caption align=\"bottom\">Prices</caption>");

    f.captionLocation = "somewhere";
    // An unknown location gives a caption with no ALIGN at all.
    EXPECT_EQ(FinishStepPages(f, true).caption, "\r\n<CAPTION>Prices</CAPTION>");
    f.caption.clear();
    // An empty caption writes nothing, whatever the location says.
    f.captionLocation = "Above the table";
    EXPECT_EQ(FinishStepPages(f, true).caption, "");
    f = TableStepFields{};
    f.rows = f.cols = "1";
    const TableSizeResult bare = FinishStepPages(f, true);
    // Empty fields give empty attributes, so their sum is empty.
    EXPECT_EQ(bare.width + bare.height + bare.spacing + bare.padding + bare.bgColor, "");
}

TEST(TableSizeOnePage, EmptyOrZeroMeansTenAndOnlyWholeNumbersFromOneToFiftyPass)
{
    struct Case {
        const char* text;
        int counter; // 0: refused
        const char* refusal;
    };
    // Empty, "0" and "abc" all mean ten (counter 11); 51 and 75 get the maximum message, while
    // negatives, fractions and "12abc" get the range message.
    const Case cases[] = {
        {"", 11, ""},
        {"0", 11, ""},
        {"abc", 11, ""},
        {"1", 2, ""},
        {" 7 ", 8, ""},
        {"50", 51, ""},
        {"51", 0, "The maximum number of table rows is 50."},
        {"75", 0, "The maximum number of table rows is 50."},
        {"-3", 0, "Enter a number between 1 and 50 for table rows."},
        {"2.5", 0, "Enter a number between 1 and 50 for table rows."},
        {"0.4", 0, "Enter a number between 1 and 50 for table rows."},
        {"12abc", 0, "Enter a number between 1 and 50 for table rows."},
    };
    for (const Case& c : cases) {
        TableOnePageFields f;
        f.rows = QString::fromLatin1(c.text);
        const TableSizeResult r = FinishOnePage(f);
        EXPECT_EQ(r.refusal, QString::fromLatin1(c.refusal)) << c.text;
        // A counter of 0 marks a refused case.
        if (c.counter) {
            EXPECT_EQ(r.rows, c.counter) << c.text;
            // Columns are left empty, which means ten, so the counter is 11.
            EXPECT_EQ(r.cols, 11) << c.text;
        } else {
            EXPECT_EQ(r.rows, 0) << c.text << ": a refused finish makes no table";
        }
    }
    // Columns follow the same rules with their own messages.
    TableOnePageFields f;
    f.cols = "60";
    EXPECT_EQ(FinishOnePage(f).refusal, "The maximum number of table columns is 50.");
    f.cols = "-1";
    EXPECT_EQ(FinishOnePage(f).refusal, "Enter a number between 1 and 50 for table columns.");
}

TEST(TableSizeOnePage, BorderBoxAndAnUpperCaseCaption)
{
    TableOnePageFields f;
    // With the border box off, no border is written.
    EXPECT_EQ(FinishOnePage(f).border, "");
    f.border = true;
    f.borderColor = "112233";
    // Ticked with no size gives a bare " BORDER"; a size " 2" is then quoted untrimmed.
    EXPECT_EQ(FinishOnePage(f).border, " BORDER");
    EXPECT_EQ(FinishOnePage(f).borderColor, " BORDERCOLOR=\"#112233\"");
    f.borderSize = " 2";
    EXPECT_EQ(FinishOnePage(f).border, " BORDER=\" 2\"");
    // The border colour is only written while the box is ticked.
    f.border = false;
    EXPECT_EQ(FinishOnePage(f).borderColor, "");

    f.caption = "Prices";
    // The one-page caption is always upper case and carries ALIGN only when alignBottom is set.
    EXPECT_EQ(FinishOnePage(f).caption, "\r\n<CAPTION>Prices</CAPTION>");
    f.alignBottom = true;
    EXPECT_EQ(FinishOnePage(f).caption, "\r\n<CAPTION ALIGN=\"Bottom\">Prices</CAPTION>");
    f.caption.clear();
    EXPECT_EQ(FinishOnePage(f).caption, "");
    f.width = "80%";
    f.bgColor = "abcdef";
    EXPECT_EQ(FinishOnePage(f).width, " WIDTH=\"80%\"");
    EXPECT_EQ(FinishOnePage(f).bgColor, " BGCOLOR=\"#abcdef\"");
}

} // namespace
