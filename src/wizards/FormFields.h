// The form wizard's field kinds and the HTML they write: the FORM start tag, each field, the
// pull-down menu's items and the end tags. No widgets here: the wizard fills these structs, shows a
// refusal or appends the text it is given.
#pragma once

#include <QString>

// The field kinds, in the order of the wizard's column of kind buttons.
enum class FormFieldType : int {
    TextBox = 0,
    TextArea = 1,
    PulldownMenu = 2,
    PasswordBox = 3,
    CheckBox = 4,
    RadioButton = 5,
    Image = 6,
    Hidden = 7,
    Submit = 8,
    Reset = 9,
};
inline constexpr int kFormFieldKinds = 10;
inline bool IsFormFieldKind(int kind) { return kind >= 0 && kind < kFormFieldKinds; }

// "Text box" ... "Reset button": the caption of the kind's button.
QString FormFieldCaption(int kind);
// " Text box" ... " Reset button": the title above the attribute panel (with its leading blank).
QString FormFieldTitle(int kind);
// The picture of the kind's button under the program folder's icons/; empty for the hidden field.
QString FormFieldPicture(int kind);

// The boxes a refusal sends the focus to.
enum class FormBox { None, Nametxt, Value, Maxlength, Src, Text4, Text5, Text2, Text7 };

// Either the text to append or the message that refuses it, with the box that then gets the focus.
struct FormMarkup {
    QString html;
    QString refusal;
    FormBox focus = FormBox::None;
    bool refused() const { return !refusal.isEmpty(); }
    static FormMarkup write(const QString& html) { return FormMarkup{html, QString(), FormBox::None}; }
    static FormMarkup refuse(const QString& message, FormBox focus) { return FormMarkup{QString(), message, focus}; }
    bool operator==(const FormMarkup&) const = default;
};

// The boxes of the attribute panel and the form text, as typed.
struct FormFieldInput {
    QString formText; // accompanies the field
    QString name;
    QString value; // the text area's initial text
    QString size;
    QString maxLength;
    QString src;
    QString rows;
    QString cols;
    bool checked = false;
    bool multiple = false;
    bool operator==(const FormFieldInput&) const = default;
};

// The field of a kind, refused while a required box is empty. User texts are written as typed; in
// lower case only the literals are lowered. A pull-down menu gives its SELECT start tag only.
FormMarkup BuildFormField(int kind, const FormFieldInput& input, bool tagCaseUpper);

// The first step: the form's method, its action and the form-mail option.
enum class FormMethod { None, Get, Post };
struct FormStartInput {
    FormMethod method = FormMethod::None;
    QString action;
    bool formMail = false;
    QString email;
    bool operator==(const FormStartInput&) const = default;
};
inline const QString kFormMailScript = QStringLiteral("formmail.cgi");

// The FORM start tag line, followed by the two hidden form-mail lines when the option is on.
FormMarkup BuildFormStart(const FormStartInput& input, bool tagCaseUpper);

// One OPTION line of a pull-down menu; refused when the item text is empty.
FormMarkup BuildMenuItem(const QString& text, const QString& value, bool selected, bool tagCaseUpper);

// "</SELECT>" and a line end; "</FORM>" with none.
QString SelectEndTag(bool tagCaseUpper);
QString FormEndTag(bool tagCaseUpper);

// What the attribute panel shows for a kind: each row hidden or shown with its marker, and the
// tooltips the kind gives the boxes (empty: the box keeps the one it has).
enum class FormMarker { Hidden, Required, Optional };
struct FormFieldLayout {
    FormMarker name = FormMarker::Hidden;
    FormMarker value = FormMarker::Hidden; // for the pull-down menu the "Multiple:" tick box
    FormMarker size = FormMarker::Hidden;
    FormMarker maxLength = FormMarker::Hidden;
    FormMarker checked = FormMarker::Hidden;
    FormMarker source = FormMarker::Hidden;
    FormMarker rowsCols = FormMarker::Hidden;
    bool multiple = false; // the Value row holds the "Multiple:" tick box in place of the Value box
    QString nameTip, valueTip, sizeTip, maxLengthTip, checkedTip, srcTip, rowsTip, colsTip, multipleTip;
};
const FormFieldLayout& FormFieldLayoutOf(int kind);
