/*
 * Turns the form wizard's typed boxes into HTML text or a refusal: the FORM start tag with
 * optional form-mail fields, one tag per field kind, OPTION lines and the end tags. Each builder
 * returns a FormMarkup that holds either text to append or a message plus the box to focus, and it
 * stops at the first empty required box. The caption, title, picture and layout tables are indexed
 * by the FormFieldType number, so their row order must follow that enum.
 */
#include "wizards/FormFields.h"

#include "common/AttributeWriter.h"
#include "settings/TagCase.h"

#include <array>

namespace {

// Tag lines end with a carriage return and line feed; the FORM end tag and the text area's closing
// tag get none.
const QString kCrLf = QStringLiteral("\r\n");
// Shared refusal for empty required boxes; only the password box and the FORM start tag word
// theirs differently.
const QString kRequired = QStringLiteral("Please enter required attribute.");

struct Kind {
    const char* caption;
    const char* title;
    const char* picture;
};

// Row n belongs to kind n: row 3 is the password box, and row 7 is the hidden field, the one row
// with no picture.
const std::array<Kind, kFormFieldKinds> kKinds = {{
    {"Text box", " Text box", "formtextbox.svg"},
    {"Text area", " Text area", "formtextarea.svg"},
    {"Pulldown menu", " Pulldown menu", "formpulldown.svg"},
    {"Password box", " Password", "formpassword.svg"},
    {"Check box", " CheckBox", "formcheckbox.svg"},
    {"Radio button", " Radio button", "formradio.svg"},
    {"Image", " Image", "formimage.svg"},
    {"Hidden field", " Hidden field", ""},
    {"Submit button", " Submit button", "formsubmit.svg"},
    {"Reset button", " Reset button", "formreset.svg"},
}};

// Writes an on/off attribute such as " MULTIPLE", leading blank included: the cased name when on,
// an empty string when off, so callers can concatenate it either way.
QString flag(const char* name, bool on, bool tagCaseUpper) { return on ? InTagCase(name, tagCaseUpper) : QString(); }

// `<INPUT TYPE="TEXT"`
QString inputStart(const char* type, bool tagCaseUpper)
{
    return InTagCase("<INPUT TYPE=", tagCaseUpper) + Quoted(InTagCase(type, tagCaseUpper));
}

} // namespace

QString FormFieldCaption(int kind)
{
    // A kind outside 0 to 9 gets an empty string here and in the two functions below instead of a
    // table read.
    return IsFormFieldKind(kind) ? QString::fromLatin1(kKinds[kind].caption) : QString();
}

QString FormFieldTitle(int kind) { return IsFormFieldKind(kind) ? QString::fromLatin1(kKinds[kind].title) : QString(); }

QString FormFieldPicture(int kind)
{
    return IsFormFieldKind(kind) ? QString::fromLatin1(kKinds[kind].picture) : QString();
}

FormMarkup BuildFormField(int kind, const FormFieldInput& in, bool up)
{
    const AttributeForm cased{.upper = up};
    const QString name = OptionalAttribute("NAME", in.name, cased);
    const QString value = OptionalAttribute("VALUE", in.value, cased);
    const QString size = OptionalAttribute("SIZE", in.size, cased);
    const QString maxLength = OptionalAttribute("MAXLENGTH", in.maxLength, cased);
    // Closes an INPUT tag and adds a break. The text, password, image, hidden and submit kinds end
    // with it; the reset button ends with a bare '>'.
    const QString lineBreak = InTagCase("><BR>", up) + kCrLf;

    // An int that matches no enumerator reaches no case and falls through to the empty result
    // below.
    switch (static_cast<FormFieldType>(kind)) {
    case FormFieldType::TextBox:
    case FormFieldType::PasswordBox: {
        // Text and password boxes differ only in the TYPE literal and the refusal wording. A text
        // box named q with size 20 gives the form text, then <INPUT TYPE="TEXT", the NAME and SIZE
        // pieces, ><BR> and a line end.
        const bool password = kind == static_cast<int>(FormFieldType::PasswordBox);
        if (in.name.isEmpty())
            return FormMarkup::refuse(password ? QStringLiteral("Please enter Name text.") : kRequired,
                                      FormBox::Nametxt);
        return FormMarkup::write(in.formText + inputStart(password ? "PASSWORD" : "TEXT", up) + name + value + size +
                                 maxLength + lineBreak);
    }
    // Checked as name, rows, cols: with all three empty the focus goes to the name box, and with
    // only cols empty it goes to Text5.
    case FormFieldType::TextArea:
        if (in.name.isEmpty())
            return FormMarkup::refuse(kRequired, FormBox::Nametxt);
        if (in.rows.isEmpty())
            return FormMarkup::refuse(kRequired, FormBox::Text4);
        if (in.cols.isEmpty())
            return FormMarkup::refuse(kRequired, FormBox::Text5);
        // The blank after TEXTAREA stays: the NAME piece brings its own.
        return FormMarkup::write(in.formText + InTagCase("<TEXTAREA ", up) + name +
                                 OptionalAttribute("ROWS", in.rows, cased) + OptionalAttribute("COLS", in.cols, cased) +
                                 QLatin1Char('>') + kCrLf + in.value + kCrLf + InTagCase("</TEXTAREA>", up));
    // Writes only the SELECT start tag, preceded by a line end; the wizard must follow it with
    // BuildMenuItem lines and then SelectEndTag. The Value box is not written.
    case FormFieldType::PulldownMenu:
        if (in.name.isEmpty())
            return FormMarkup::refuse(kRequired, FormBox::Nametxt);
        return FormMarkup::write(in.formText + kCrLf + InTagCase("<SELECT", up) + name + size +
                                 flag(" MULTIPLE", in.multiple, up) + QLatin1Char('>') + kCrLf);
    case FormFieldType::CheckBox:
    case FormFieldType::RadioButton: {
        // Either box empty refuses, and in both cases the focus goes to the name box.
        if (in.name.isEmpty() || in.value.isEmpty())
            return FormMarkup::refuse(kRequired, FormBox::Nametxt);
        const bool check = kind == static_cast<int>(FormFieldType::CheckBox);
        // Here the form text comes after the box, between its '>' and the <BR>, not before the
        // tag.
        return FormMarkup::write(inputStart(check ? "CHECKBOX" : "RADIO", up) + name + value +
                                 flag(" CHECKED", in.checked, up) + QLatin1Char('>') + in.formText +
                                 InTagCase("<BR>", up) + kCrLf);
    }
    case FormFieldType::Image:
        // Only NAME and SRC are written; an empty source also refuses with the focus on the name
        // box.
        if (in.name.isEmpty() || in.src.isEmpty())
            return FormMarkup::refuse(kRequired, FormBox::Nametxt);
        return FormMarkup::write(inputStart("IMAGE", up) + name + OptionalAttribute("SRC", in.src, cased) + lineBreak);
    case FormFieldType::Hidden:
        if (in.name.isEmpty() || in.value.isEmpty())
            return FormMarkup::refuse(kRequired, FormBox::Nametxt);
        return FormMarkup::write(inputStart("HIDDEN", up) + name + value + lineBreak);
    case FormFieldType::Submit:
        // Never refused: with both boxes empty this is the INPUT tag followed by the break.
        return FormMarkup::write(inputStart("SUBMIT", up) + name + value + lineBreak);
    case FormFieldType::Reset:
        return FormMarkup::write(inputStart("RESET", up) + value + QLatin1Char('>') + kCrLf);
    }
    // Holds neither text nor a refusal, so refused() is false for a kind outside the enum.
    return {};
}

FormMarkup BuildFormStart(const FormStartInput& in, bool up)
{
    // Checked as method, then action, then email only when form mail is on; the method refusal has
    // no box to focus.
    if (in.method == FormMethod::None)
        return FormMarkup::refuse(QStringLiteral("Choose a Form Method."), FormBox::None);
    if (in.action.isEmpty())
        return FormMarkup::refuse(QStringLiteral("Input a Form Action in the text box."), FormBox::Text2);
    if (in.formMail && in.email.isEmpty())
        return FormMarkup::refuse(QStringLiteral("Enter your email address in the box below."), FormBox::Text7);

    // Only the method literal is cased; the action is quoted as typed. Method Post, action
    // /cgi-bin/mail and upper case give <FORM METHOD="POST" ACTION="/cgi-bin/mail"> and a line
    // end.
    QString html = InTagCase("<FORM METHOD=", up) +
                   Quoted(InTagCase(in.method == FormMethod::Get ? "GET" : "POST", up)) +
                   InTagCase(" ACTION=", up) + Quoted(in.action) + QLatin1Char('>') + kCrLf;
    if (in.formMail) {
        // The form-mail script reads these two names; "hidden" stays lower case in both cases.
        const auto hidden = [up](const char* name, const QString& value) {
            return InTagCase("<INPUT TYPE=", up) + Quoted(QStringLiteral("hidden")) +
                   Attribute("NAME", QLatin1String(name), {.upper = up}) + Attribute("VALUE", value, {.upper = up}) +
                   QLatin1Char('>') + kCrLf;
        };
        // The subject line is written before the recipient line.
        html += hidden("subject", QStringLiteral("Form Submission")) + hidden("recipient", in.email);
    }
    return FormMarkup::write(html);
}

FormMarkup BuildMenuItem(const QString& text, const QString& value, bool selected, bool up)
{
    const AttributeForm cased{.upper = up};
    // An empty item text refuses with the focus on the Maxlength box; an empty value does not
    // refuse.
    if (text.isEmpty())
        return FormMarkup::refuse(kRequired, FormBox::Maxlength);
    return FormMarkup::write(InTagCase("<OPTION", up) + OptionalAttribute("VALUE", value, cased) +
                             flag(" SELECTED", selected, up) + QLatin1Char('>') + text + kCrLf);
}

QString SelectEndTag(bool up) { return InTagCase("</SELECT>", up) + kCrLf; }

QString FormEndTag(bool up) { return InTagCase("</FORM>", up); }

const FormFieldLayout& FormFieldLayoutOf(int kind)
{
    using M = FormMarker;
    // Built once, on the first call. Rows are filled by position in FormFieldType order, and
    // anything a row does not set stays Hidden or empty.
    static const std::array<FormFieldLayout, kFormFieldKinds> layouts = [] {
        std::array<FormFieldLayout, kFormFieldKinds> l;
        auto& textBox = l[0];
        textBox.name = M::Required;
        textBox.value = textBox.size = textBox.maxLength = M::Optional;
        textBox.nameTip = QStringLiteral("Specify the name of the Text box");
        textBox.valueTip = QStringLiteral("Specify the default text to be displayed in the Text box");
        textBox.sizeTip = QStringLiteral("Specify the width of the Text box");
        textBox.maxLengthTip =
            QStringLiteral("Specify the maximum number of characters that can be entered into the Text box");

        auto& area = l[1];
        area.name = area.rowsCols = M::Required;
        area.value = M::Optional;
        area.nameTip = QStringLiteral("Specify the name of the Textarea");
        area.valueTip = QStringLiteral("Specify the default text to be displayed in the Textarea");
        area.rowsTip = QStringLiteral("Specify the number of rows for the Textarea");
        area.colsTip = QStringLiteral("Specify the number of columns for the Textarea");

        auto& menu = l[2];
        menu.name = M::Required;
        menu.size = menu.value = M::Optional;
        // The Value row shows the Multiple tick box; since no valueTip is set, that box keeps the
        // tooltip it has.
        menu.multiple = true;
        menu.nameTip = QStringLiteral("Specify the name of the Pulldown menu");
        menu.multipleTip = QStringLiteral("Allows users to select multiple menu items");
        menu.sizeTip = QStringLiteral("Specify the width of the Pulldown menu");

        auto& password = l[3];
        password.name = M::Required;
        password.value = password.size = password.maxLength = M::Optional;
        password.nameTip = QStringLiteral("Specify the name of the Password box");
        password.valueTip = QStringLiteral("Specify the default text to be displayed in the Password box");
        password.sizeTip = QStringLiteral("Specify the width of the Password box");
        password.maxLengthTip =
            QStringLiteral("Specify the maximum number of characters that can be entered into the Password box");

        auto& check = l[4];
        check.name = check.value = M::Required;
        check.checked = M::Optional;
        check.nameTip = QStringLiteral("Specify the name of the Checkbox");
        check.valueTip = QStringLiteral("Specify the return value of the Checkbox");
        check.checkedTip = QStringLiteral("Indicates that the Checkbox will be checked by default");

        auto& radio = l[5];
        radio.name = radio.value = M::Required;
        radio.checked = M::Optional;
        radio.nameTip = QStringLiteral("Specify the name of the Radio button");
        radio.valueTip = QStringLiteral("Specify the return value of the Radio button");
        radio.checkedTip = QStringLiteral("Indicates that the Radio button will be selected by default");

        auto& image = l[6];
        image.name = image.source = M::Required;
        image.nameTip = QStringLiteral("Specify the name of the Image");
        image.srcTip = QStringLiteral("Specify the path and filename of the Image");

        auto& hidden = l[7];
        hidden.name = hidden.value = M::Required;
        hidden.nameTip = QStringLiteral("Specify the name of the hidden field");
        hidden.valueTip = QStringLiteral("Specify the return value of the hidden field");

        auto& submit = l[8];
        // Submit and reset have no required row, just as BuildFormField never refuses them.
        submit.name = submit.value = M::Optional;
        submit.nameTip = QStringLiteral("Specify the name of the Submit button");
        submit.valueTip = QStringLiteral("Specify the text to be displayed on the button");

        auto& reset = l[9];
        reset.value = M::Optional;
        reset.valueTip = QStringLiteral("Specify the text to be displayed on the button");
        return l;
    }();
    static const FormFieldLayout none;
    // Unknown kinds get the default layout: every row hidden, every tip empty.
    return IsFormFieldKind(kind) ? layouts[kind] : none;
}
