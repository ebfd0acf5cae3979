// "Form Wizard": the FORM start tag from a method and an action (step 1), then the form's fields one
// kind at a time (step 2), written into the current document when the form is done. Opened on one
// field kind, it is in single-field mode: step 1 is skipped and each field goes in at once.
#pragma once

#include "common/HtmlDialog.h"
#include "wizards/FormFields.h"

#include <array>

class GlyphCaption;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedLayout;
class QWidget;

class FormElement : public HtmlDialog {
    Q_OBJECT
public:
    explicit FormElement(QWidget* parent = nullptr);

    // Step 1.
    QWidget* Picture1 = nullptr;
    QLabel* Label21 = nullptr;       // "Form Wizard: Step 1"
    QGroupBox* Frame2 = nullptr;     // "Form Method"
    QRadioButton* Option3 = nullptr; // GET
    QRadioButton* Option4 = nullptr; // POST
    QGroupBox* Frame1 = nullptr;
    QCheckBox* Check4 = nullptr; // the form-mail option
    QLabel* Label18 = nullptr;
    QLineEdit* Text2 = nullptr; // action
    QLabel* Label17 = nullptr;
    QLineEdit* Text7 = nullptr;      // e-mail address
    QPushButton* Command4 = nullptr; // "&Next >>"

    // Step 2: the kind buttons.
    QWidget* Step2 = nullptr;
    QLabel* Label1 = nullptr;
    QWidget* Picture4 = nullptr;
    std::array<GlyphCaption*, kFormFieldKinds> GlyphCaption1{};

    // Step 2: the attribute panel.
    QWidget* Picture2 = nullptr;
    QGroupBox* Frame3 = nullptr; // "Attributes"
    QLabel* Label2 = nullptr;    // "Name:"
    QLineEdit* Nametxt = nullptr;
    QLabel* Label4 = nullptr; // "Value:" or "Multiple:"
    QLineEdit* Value = nullptr;
    QCheckBox* Check3 = nullptr; // MULTIPLE
    QLabel* Label5 = nullptr;    // "Size:"
    QLineEdit* Size = nullptr;
    QLabel* Label6 = nullptr; // "Maxlength:" or "Option:"
    QLineEdit* Maxlength = nullptr;
    QLabel* Label7 = nullptr; // "Checked:" or "Selected:"
    QCheckBox* CheckedVal = nullptr;
    QLabel* Label8 = nullptr; // "Source:" or "Value:"
    QLineEdit* Src = nullptr;
    QLabel* Label14 = nullptr; // "Rows:"
    QLineEdit* Text4 = nullptr;
    QLabel* Label15 = nullptr; // "Columns:"
    QLineEdit* Text5 = nullptr;
    // "Required" markers: 0 name, 1 value, 2 source, 3 rows and columns, 5 maxlength (4 is unused).
    std::array<QLabel*, 6> Label9{};
    // "Optional" markers: 0 size, 1 maxlength, 2 checked, 3 value, 4 name, 5 source.
    std::array<QLabel*, 6> Label10{};
    QPushButton* Command3 = nullptr; // "Insert Form &Field"
    QPushButton* Command6 = nullptr; // "Insert &Menu item(s)"
    QPushButton* Command7 = nullptr; // "Done with &Pulldown menu"

    // Step 2: the kind's title and the text that accompanies a field.
    QLabel* Label20 = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* Text1 = nullptr;

    QPushButton* Command2 = nullptr; // "&Done with Form"
    QPushButton* Command1 = nullptr; // "&Cancel", or "&Done" in single-field mode
    QPushButton* Command8 = nullptr; // help

    int FieldType = 0;
    QString FormHTML;

    // The openers: the whole wizard on step 1, or one field kind on step 2.
    void openWholeForm();
    void openSingleField(int kind);
    // The command's opening: one field kind when its index names one, else the whole wizard.
    void opening(const CommandArgs& args) override;
    bool singleFieldMode() const;
    bool step1Shown() const;
    // The fields of the two steps as the boxes hold them.
    FormStartInput startInput() const;
    FormFieldInput fieldInput() const;

    void SelectFieldType(int kind);
    void GlyphCaptionMouseOut();

    void Form_Load();
    void Check4_Click();
    void Option3_Click();
    void Option4_Click();
    void Command4_Click();
    void GlyphCaption1_Click(int index);
    void GlyphCaption1_MouseOver(int index);
    void Command3_Click();
    void Command6_Click();
    void Command7_Click();
    void Command2_Click();
    void Command1_Click();
    // Esc and the close box close the wizard as "&Cancel" does.
    void reject() override;

protected:
    // The wizard leaves edit-tag mode as it is.
    void Form_Unload() override { }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildStep1();
    void buildStep2();
    QWidget* buildAttributePanel();
    void showStep1(bool shown);
    void hideAttributeRows();
    void switchToMenuItems();
    // "</SELECT>" appended and the menu closed; a single field's menu is written whole.
    void endPulldownMenu();
    void focusBox(FormBox box);

    QStackedLayout* m_steps = nullptr;
};

// The FormElement command: index kWholeFormWizard opens the whole wizard; a field kind (0 to 9)
// opens it in single-field mode on that kind.
void InstallFormElementCommand();
