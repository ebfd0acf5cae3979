#include "wizards/FormFields.h"

#include <array>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kRequired = QStringLiteral("Please enter required attribute.");

struct Kind {
    const char* caption;
    const char* title;
    const char* picture;
};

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

// A literal in the tag case: the upper-case form as written, or lowered whole.
QString literal(const char* upper, bool tagCaseUpper)
{
    const QString text = QLatin1String(upper);
    return tagCaseUpper ? text : text.toLower();
}

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// ` NAME="text"`, nothing when the box is empty.
QString piece(const char* name, const QString& text, bool tagCaseUpper)
{
    if (text.isEmpty())
        return QString();
    return literal(name, tagCaseUpper) + quoted(text);
}

QString flag(const char* name, bool on, bool tagCaseUpper) { return on ? literal(name, tagCaseUpper) : QString(); }

// `<INPUT TYPE="TEXT"`
QString inputStart(const char* type, bool tagCaseUpper)
{
    return literal("<INPUT TYPE=", tagCaseUpper) + quoted(literal(type, tagCaseUpper));
}

} // namespace

QString FormFieldCaption(int kind)
{
    return IsFormFieldKind(kind) ? QString::fromLatin1(kKinds[kind].caption) : QString();
}

QString FormFieldTitle(int kind) { return IsFormFieldKind(kind) ? QString::fromLatin1(kKinds[kind].title) : QString(); }

QString FormFieldPicture(int kind)
{
    return IsFormFieldKind(kind) ? QString::fromLatin1(kKinds[kind].picture) : QString();
}

FormMarkup BuildFormField(int kind, const FormFieldInput& in, bool up)
{
    const QString name = piece(" NAME=", in.name, up);
    const QString value = piece(" VALUE=", in.value, up);
    const QString size = piece(" SIZE=", in.size, up);
    const QString maxLength = piece(" MAXLENGTH=", in.maxLength, up);
    const QString lineBreak = literal("><BR>", up) + kCrLf;

    switch (static_cast<FormFieldType>(kind)) {
    case FormFieldType::TextBox:
    case FormFieldType::PasswordBox: {
        const bool password = kind == static_cast<int>(FormFieldType::PasswordBox);
        if (in.name.isEmpty())
            return FormMarkup::refuse(password ? QStringLiteral("Please enter Name text.") : kRequired,
                                      FormBox::Nametxt);
        return FormMarkup::write(in.formText + inputStart(password ? "PASSWORD" : "TEXT", up) + name + value + size +
                                 maxLength + lineBreak);
    }
    case FormFieldType::TextArea:
        if (in.name.isEmpty())
            return FormMarkup::refuse(kRequired, FormBox::Nametxt);
        if (in.rows.isEmpty())
            return FormMarkup::refuse(kRequired, FormBox::Text4);
        if (in.cols.isEmpty())
            return FormMarkup::refuse(kRequired, FormBox::Text5);
        // The blank after TEXTAREA stays: the NAME piece brings its own.
        return FormMarkup::write(in.formText + literal("<TEXTAREA ", up) + name + piece(" ROWS=", in.rows, up) +
                                 piece(" COLS=", in.cols, up) + QLatin1Char('>') + kCrLf + in.value + kCrLf +
                                 literal("</TEXTAREA>", up));
    case FormFieldType::PulldownMenu:
        if (in.name.isEmpty())
            return FormMarkup::refuse(kRequired, FormBox::Nametxt);
        return FormMarkup::write(in.formText + kCrLf + literal("<SELECT", up) + name + size +
                                 flag(" MULTIPLE", in.multiple, up) + QLatin1Char('>') + kCrLf);
    case FormFieldType::CheckBox:
    case FormFieldType::RadioButton: {
        if (in.name.isEmpty() || in.value.isEmpty())
            return FormMarkup::refuse(kRequired, FormBox::Nametxt);
        const bool check = kind == static_cast<int>(FormFieldType::CheckBox);
        return FormMarkup::write(inputStart(check ? "CHECKBOX" : "RADIO", up) + name + value +
                                 flag(" CHECKED", in.checked, up) + QLatin1Char('>') + in.formText +
                                 literal("<BR>", up) + kCrLf);
    }
    case FormFieldType::Image:
        if (in.name.isEmpty() || in.src.isEmpty())
            return FormMarkup::refuse(kRequired, FormBox::Nametxt);
        return FormMarkup::write(inputStart("IMAGE", up) + name + piece(" SRC=", in.src, up) + lineBreak);
    case FormFieldType::Hidden:
        if (in.name.isEmpty() || in.value.isEmpty())
            return FormMarkup::refuse(kRequired, FormBox::Nametxt);
        return FormMarkup::write(inputStart("HIDDEN", up) + name + value + lineBreak);
    case FormFieldType::Submit:
        return FormMarkup::write(inputStart("SUBMIT", up) + name + value + lineBreak);
    case FormFieldType::Reset:
        return FormMarkup::write(inputStart("RESET", up) + value + QLatin1Char('>') + kCrLf);
    }
    return {};
}

FormMarkup BuildFormStart(const FormStartInput& in, bool up)
{
    if (in.method == FormMethod::None)
        return FormMarkup::refuse(QStringLiteral("Choose a Form Method."), FormBox::None);
    if (in.action.isEmpty())
        return FormMarkup::refuse(QStringLiteral("Input a Form Action in the text box."), FormBox::Text2);
    if (in.formMail && in.email.isEmpty())
        return FormMarkup::refuse(QStringLiteral("Enter your email address in the box below."), FormBox::Text7);

    QString html = literal("<FORM METHOD=", up) + quoted(literal(in.method == FormMethod::Get ? "GET" : "POST", up)) +
                   literal(" ACTION=", up) + quoted(in.action) + QLatin1Char('>') + kCrLf;
    if (in.formMail) {
        // The form-mail script reads these two names; "hidden" stays lower case in both cases.
        const auto hidden = [up](const char* name, const QString& value) {
            return literal("<INPUT TYPE=", up) + quoted(QStringLiteral("hidden")) + literal(" NAME=", up) +
                   quoted(QLatin1String(name)) + literal(" VALUE=", up) + quoted(value) + QLatin1Char('>') + kCrLf;
        };
        html += hidden("subject", QStringLiteral("Form Submission")) + hidden("recipient", in.email);
    }
    return FormMarkup::write(html);
}

FormMarkup BuildMenuItem(const QString& text, const QString& value, bool selected, bool up)
{
    if (text.isEmpty())
        return FormMarkup::refuse(kRequired, FormBox::Maxlength);
    return FormMarkup::write(literal("<OPTION", up) + piece(" VALUE=", value, up) + flag(" SELECTED", selected, up) +
                             QLatin1Char('>') + text + kCrLf);
}

QString SelectEndTag(bool up) { return literal("</SELECT>", up) + kCrLf; }

QString FormEndTag(bool up) { return literal("</FORM>", up); }

const FormFieldLayout& FormFieldLayoutOf(int kind)
{
    using M = FormMarker;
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
        submit.name = submit.value = M::Optional;
        submit.nameTip = QStringLiteral("Specify the name of the Submit button");
        submit.valueTip = QStringLiteral("Specify the text to be displayed on the button");

        auto& reset = l[9];
        reset.value = M::Optional;
        reset.valueTip = QStringLiteral("Specify the text to be displayed on the button");
        return l;
    }();
    static const FormFieldLayout none;
    return IsFormFieldKind(kind) ? layouts[kind] : none;
}
