/*
 * Checks the HTML form writers: BuildFormField turns a kind index, a FormFieldInput and a tag-case
 * flag into a FormMarkup that holds either the exact markup or a refusal message with the box to
 * focus. BuildFormStart, BuildMenuItem and the end-tag helpers are checked the same way. Most
 * tests are tables: each row is passed through the builder, and its `what` label is streamed into
 * any failure so the failing row can be named. One test compares the layout markers from
 * FormFieldLayoutOf with the refusals the builder actually makes, so the panel and the writer must
 * change together.
 */
#include "wizards/FormFields.h"

#include "support/TestPlatform.h"

#include <gtest/gtest.h>

namespace {

// Kind indices as BuildFormField and FormFieldCaption take them; the caption and title checks
// below tie 0 to the text box, 3 to password, 4 to the check box and 9 to the reset button.
constexpr int kTextBox = 0, kTextArea = 1, kPulldown = 2, kPassword = 3, kCheck = 4, kRadio = 5, kImage = 6,
              kHidden = 7, kSubmit = 8, kReset = 9;

// The common refusal text, used here to build the expected refusal for a menu item with no text.
const QString kRequired = QStringLiteral("Please enter required attribute.");

// Every box filled, so each kind shows which of them it writes.
FormFieldInput everything()
{
    FormFieldInput in;
    in.formText = QStringLiteral("Label: ");
    in.name = QStringLiteral("Who");
    in.value = QStringLiteral("Val");
    in.size = QStringLiteral("20");
    in.maxLength = QStringLiteral("40");
    in.src = QStringLiteral("pics/Go.gif");
    in.rows = QStringLiteral("4");
    in.cols = QStringLiteral("30");
    // Both flags are set so that CHECKED appears for the check box and radio kinds and MULTIPLE
    // appears for the pull-down, and so that the other kinds show they ignore them.
    in.checked = true;
    in.multiple = true;
    return in;
}

// Builds an input with only a name and a form text; both go through fromLatin1, so the literals
// must stay Latin-1.
FormFieldInput withName(const char* name, const char* formText = "")
{
    FormFieldInput in;
    in.name = QString::fromLatin1(name);
    in.formText = QString::fromLatin1(formText);
    return in;
}

// One expected rendering: upper chooses upper- or lower-case tags and attribute names, and html is
// the exact expected output, CRLFs included.
struct FieldCase {
    const char* what;
    int kind;
    FormFieldInput input;
    bool upper;
    const char* html;
};

TEST(FormFieldBuilder, WritesEachKindWithItsAttributesInBothTagCases)
{
    // Rows and columns without a value show that a text area still writes an empty line between
    // its tags.
    FormFieldInput textArea = withName("notes");
    textArea.rows = QStringLiteral("3");
    textArea.cols = QStringLiteral("40");
    FormFieldInput news = withName("news", "Send news");
    news.value = QStringLiteral("yes");
    news.checked = true;
    // A copy of the ticked box that differs only in checked, so the two expected lines differ only
    // by CHECKED.
    FormFieldInput unticked = news;
    unticked.checked = false;
    FormFieldInput sized = withName("user", "Name: ");
    sized.size = QStringLiteral("20");
    // The form text is set but the expected reset line omits it, which shows that reset never
    // writes form text.
    FormFieldInput resetValue;
    resetValue.value = QStringLiteral("Clear");
    resetValue.formText = QStringLiteral("never written");
    // A name containing a double quote and angle brackets; only the quote is expected to turn into
    // &quot;.
    FormFieldInput quoted = withName(R"(a"b<c>)");

    // User text keeps its own case in both modes. A text area has two spaces after its tag name,
    // puts the value on its own line and ends without CRLF. A pull-down start puts a CRLF between
    // the form text and SELECT. Image drops the form text and value, and reset writes neither <BR>
    // nor a name.
    const FieldCase cases[] = {
        {"text box, the example", kTextBox, sized, true,
         "Name: <INPUT TYPE=\"TEXT\" NAME=\"user\" SIZE=\"20\"><BR>\r\n"},
        {"text box, only a name", kTextBox, withName("q"), true, "<INPUT TYPE=\"TEXT\" NAME=\"q\"><BR>\r\n"},
        {"text box lower, user text keeps its case", kTextBox, withName("Q", "Ask: "), false,
         "Ask: <input type=\"text\" name=\"Q\"><br>\r\n"},
        {"text box, every box", kTextBox, everything(), true,
         "Label: <INPUT TYPE=\"TEXT\" NAME=\"Who\" VALUE=\"Val\" SIZE=\"20\" MAXLENGTH=\"40\"><BR>\r\n"},
        {"password, every box, lower", kPassword, everything(), false,
         "Label: <input type=\"password\" name=\"Who\" value=\"Val\" size=\"20\" maxlength=\"40\"><br>\r\n"},
        {"text area, empty value", kTextArea, textArea, true,
         "<TEXTAREA  NAME=\"notes\" ROWS=\"3\" COLS=\"40\">\r\n\r\n</TEXTAREA>"},
        {"text area, every box, lower", kTextArea, everything(), false,
         "Label: <textarea  name=\"Who\" rows=\"4\" cols=\"30\">\r\nVal\r\n</textarea>"},
        {"pull-down start, every box", kPulldown, everything(), true,
         "Label: \r\n<SELECT NAME=\"Who\" SIZE=\"20\" MULTIPLE>\r\n"},
        {"pull-down start, only a name, lower", kPulldown, withName("pick"), false, "\r\n<select name=\"pick\">\r\n"},
        {"check box, the example", kCheck, news, true,
         "<INPUT TYPE=\"CHECKBOX\" NAME=\"news\" VALUE=\"yes\" CHECKED>Send news<BR>\r\n"},
        {"check box not ticked, lower", kCheck, unticked, false,
         "<input type=\"checkbox\" name=\"news\" value=\"yes\">Send news<br>\r\n"},
        {"radio button", kRadio, news, true,
         "<INPUT TYPE=\"RADIO\" NAME=\"news\" VALUE=\"yes\" CHECKED>Send news<BR>\r\n"},
        {"image, form text never written", kImage, everything(), true,
         "<INPUT TYPE=\"IMAGE\" NAME=\"Who\" SRC=\"pics/Go.gif\"><BR>\r\n"},
        {"hidden, lower", kHidden, everything(), false, "<input type=\"hidden\" name=\"Who\" value=\"Val\"><br>\r\n"},
        {"submit with every box empty", kSubmit, FormFieldInput{}, true, "<INPUT TYPE=\"SUBMIT\"><BR>\r\n"},
        {"submit with name and value", kSubmit, everything(), false,
         "<input type=\"submit\" name=\"Who\" value=\"Val\"><br>\r\n"},
        {"reset with a value, no line break tag", kReset, resetValue, true,
         "<INPUT TYPE=\"RESET\" VALUE=\"Clear\">\r\n"},
        {"reset ignores the name", kReset, everything(), true, "<INPUT TYPE=\"RESET\" VALUE=\"Val\">\r\n"},
        {"texts written as typed, a double quote as &quot;", kTextBox, quoted, true,
         "<INPUT TYPE=\"TEXT\" NAME=\"a&quot;b<c>\"><BR>\r\n"},
    };
    for (const FieldCase& c : cases) {
        const FormMarkup markup = BuildFormField(c.kind, c.input, c.upper);
        // A rendering that was expected to succeed must not refuse, and its html must match to the
        // character.
        EXPECT_FALSE(markup.refused()) << c.what;
        EXPECT_EQ(markup.html, QString::fromLatin1(c.html)) << c.what;
    }
}

// Expected refusal: the message and the FormBox that should get focus.
struct RefusalCase {
    const char* what;
    int kind;
    FormFieldInput input;
    const char* message;
    FormBox focus;
};

TEST(FormFieldBuilder, RefusesAnEmptyRequiredBoxWithItsMessageAndBox)
{
    // noRows has only columns and noCols has only rows, so each test leaves exactly one of the
    // pair empty; withName("area") leaves both empty, and its expected Text4 shows that rows are
    // checked first.
    FormFieldInput noRows = withName("area");
    noRows.cols = QStringLiteral("9");
    FormFieldInput noCols = withName("area");
    noCols.rows = QStringLiteral("2");
    FormFieldInput noValue = withName("box");
    // A value but no name, so the radio refusal can only come from the missing name.
    FormFieldInput valueOnly;
    valueOnly.value = QStringLiteral("v");
    FormFieldInput noSource = withName("go");

    // Password has its own message. A check box or hidden field with a name but no value still
    // sends focus to Nametxt.
    const RefusalCase cases[] = {
        {"text box", kTextBox, FormFieldInput{}, "Please enter required attribute.", FormBox::Nametxt},
        {"password has its own message", kPassword, FormFieldInput{}, "Please enter Name text.", FormBox::Nametxt},
        {"text area without a name", kTextArea, FormFieldInput{}, "Please enter required attribute.", FormBox::Nametxt},
        {"text area: rows before columns", kTextArea, withName("area"), "Please enter required attribute.",
         FormBox::Text4},
        {"text area without rows", kTextArea, noRows, "Please enter required attribute.", FormBox::Text4},
        {"text area without columns", kTextArea, noCols, "Please enter required attribute.", FormBox::Text5},
        {"pull-down menu", kPulldown, FormFieldInput{}, "Please enter required attribute.", FormBox::Nametxt},
        {"check box without a value", kCheck, noValue, "Please enter required attribute.", FormBox::Nametxt},
        {"radio button without a name", kRadio, valueOnly, "Please enter required attribute.", FormBox::Nametxt},
        {"hidden field without a value", kHidden, noValue, "Please enter required attribute.", FormBox::Nametxt},
        {"image without a source", kImage, noSource, "Please enter required attribute.", FormBox::Nametxt},
    };
    for (const RefusalCase& c : cases) {
        const FormMarkup markup = BuildFormField(c.kind, c.input, true);
        EXPECT_EQ(markup.refusal, QString::fromLatin1(c.message)) << c.what;
        EXPECT_EQ(markup.focus, c.focus) << c.what;
        // A refusal always comes with empty html, so a caller cannot insert partial markup.
        EXPECT_TRUE(markup.html.isEmpty()) << c.what;
    }
}

// The panel's markers promise what the field writer checks: emptying a row marked "Required"
// refuses the field, emptying a row marked "Optional" never does.
TEST(FormFieldBuilder, MarkersAgreeWithTheRequiredChecks)
{
    // Pairs a marker member of FormFieldLayout with the FormFieldInput string members it governs;
    // rows and columns share one marker, so each of the two is emptied on its own.
    struct Row {
        const char* name;
        FormMarker FormFieldLayout::*marker;
        std::vector<QString FormFieldInput::*> boxes;
    };
    const Row rows[] = {
        {"name", &FormFieldLayout::name, {&FormFieldInput::name}},
        {"value", &FormFieldLayout::value, {&FormFieldInput::value}},
        {"size", &FormFieldLayout::size, {&FormFieldInput::size}},
        {"maxlength", &FormFieldLayout::maxLength, {&FormFieldInput::maxLength}},
        {"source", &FormFieldLayout::source, {&FormFieldInput::src}},
        {"rows and columns", &FormFieldLayout::rowsCols, {&FormFieldInput::rows, &FormFieldInput::cols}},
    };
    for (int kind = 0; kind < kFormFieldKinds; ++kind) {
        const FormFieldLayout& layout = FormFieldLayoutOf(kind);
        // The full input must pass for each kind first, so a refusal later in the loop can only
        // come from the one box that was emptied.
        ASSERT_FALSE(BuildFormField(kind, everything(), true).refused()) << kind;
        for (const Row& row : rows) {
            const FormMarker marker = layout.*(row.marker);
            // A row marked Hidden is not shown for that kind, so it promises nothing.
            if (marker == FormMarker::Hidden)
                continue;
            for (QString FormFieldInput::*box : row.boxes) {
                FormFieldInput in = everything();
                in.*box = QString();
                // Emptying a box must refuse exactly when its row is marked Required. For example,
                // emptying rows for a text area must refuse, while emptying size for a text box
                // must not.
                EXPECT_EQ(BuildFormField(kind, in, true).refused(), marker == FormMarker::Required)
                    << FormFieldCaption(kind).toStdString() << ", " << row.name;
            }
        }
    }
}

TEST(FormFieldBuilder, KindsHaveTheirCaptionsTitlesAndPictures)
{
    EXPECT_EQ(FormFieldCaption(0), "Text box");
    // Titles begin with a space, but captions do not.
    EXPECT_EQ(FormFieldTitle(3), " Password");
    EXPECT_EQ(FormFieldTitle(4), " CheckBox");
    EXPECT_EQ(FormFieldCaption(9), "Reset button");
    for (int kind = 0; kind < kFormFieldKinds; ++kind)
        EXPECT_EQ(FormFieldPicture(kind).isEmpty(), kind == kHidden) << kind;
    // Indices outside 0 to kFormFieldKinds-1 give an empty caption instead of failing.
    EXPECT_EQ(FormFieldCaption(10), QString());
    EXPECT_EQ(FormFieldCaption(-1), QString());
}

struct StartCase {
    const char* what;
    // FormStartInput is filled in this order: method, action, the form-mail flag, then the
    // recipient address.
    FormStartInput input;
    bool upper;
    const char* html;
};

TEST(FormStartBuilder, WritesTheFormTagAndTheFormMailLines)
{
    // The form-mail script whose expected ACTION is "formmail.cgi". The two hidden lines are
    // written only when the form-mail flag is set, so an address typed without the flag is
    // dropped. In upper mode the method value is upper-cased, but "hidden", "subject" and the
    // address are not.
    const QString mailScript = kFormMailScript;
    const StartCase cases[] = {
        {"GET",
         {FormMethod::Get, "cgi-bin/mail.pl", false, ""},
         true,
         "<FORM METHOD=\"GET\" ACTION=\"cgi-bin/mail.pl\">\r\n"},
        {"GET lower",
         {FormMethod::Get, "cgi-bin/mail.pl", false, ""},
         false,
         "<form method=\"get\" action=\"cgi-bin/mail.pl\">\r\n"},
        {"POST, an address typed without form mail is not written",
         {FormMethod::Post, "/Go", false, "me@x.org"},
         true,
         "<FORM METHOD=\"POST\" ACTION=\"/Go\">\r\n"},
        {"form mail",
         {FormMethod::Post, mailScript, true, "Me@example.org"},
         true,
         "<FORM METHOD=\"POST\" ACTION=\"formmail.cgi\">\r\n"
         "<INPUT TYPE=\"hidden\" NAME=\"subject\" VALUE=\"Form Submission\">\r\n"
         "<INPUT TYPE=\"hidden\" NAME=\"recipient\" VALUE=\"Me@example.org\">\r\n"},
        {"form mail lower",
         {FormMethod::Post, mailScript, true, "Me@example.org"},
         false,
         "<form method=\"post\" action=\"formmail.cgi\">\r\n"
         "<input type=\"hidden\" name=\"subject\" value=\"Form Submission\">\r\n"
         "<input type=\"hidden\" name=\"recipient\" value=\"Me@example.org\">\r\n"},
    };
    for (const StartCase& c : cases) {
        const FormMarkup markup = BuildFormStart(c.input, c.upper);
        EXPECT_FALSE(markup.refused()) << c.what;
        EXPECT_EQ(markup.html, QString::fromLatin1(c.html)) << c.what;
    }
}

TEST(FormStartBuilder, RefusesInTheOrderMethodActionAddress)
{
    // Each call fixes the previous cause, so only the next check can fire: a missing method
    // refuses with no box to focus, then an empty action focuses Text2, then an empty address with
    // form mail on focuses Text7.
    EXPECT_EQ(BuildFormStart({FormMethod::None, "", true, ""}, true),
              FormMarkup::refuse(QStringLiteral("Choose a Form Method."), FormBox::None));
    EXPECT_EQ(BuildFormStart({FormMethod::Get, "", true, ""}, true),
              FormMarkup::refuse(QStringLiteral("Input a Form Action in the text box."), FormBox::Text2));
    EXPECT_EQ(BuildFormStart({FormMethod::Post, "formmail.cgi", true, ""}, true),
              FormMarkup::refuse(QStringLiteral("Enter your email address in the box below."), FormBox::Text7));
}

TEST(FormMenuBuilder, WritesItemsAndEndTags)
{
    // Arguments are text, value, selected and upper. An empty value drops VALUE and an unselected
    // item drops SELECTED.
    EXPECT_EQ(BuildMenuItem("Red", "1", true, true).html, "<OPTION VALUE=\"1\" SELECTED>Red\r\n");
    EXPECT_EQ(BuildMenuItem("Blue", "", false, true).html, "<OPTION>Blue\r\n");
    EXPECT_EQ(BuildMenuItem("Red", "1", true, false).html, "<option value=\"1\" selected>Red\r\n");
    // An item with no text is refused, and focus goes to the Maxlength box.
    EXPECT_EQ(BuildMenuItem("", "1", true, true), FormMarkup::refuse(kRequired, FormBox::Maxlength));
    // The SELECT end tag ends with CRLF, but the FORM end tag does not.
    EXPECT_EQ(SelectEndTag(true), "</SELECT>\r\n");
    EXPECT_EQ(SelectEndTag(false), "</select>\r\n");
    EXPECT_EQ(FormEndTag(true), "</FORM>");
    EXPECT_EQ(FormEndTag(false), "</form>");
}

} // namespace
