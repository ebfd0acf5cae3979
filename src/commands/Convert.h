// "Convert to HTML": the selected text of the current document made into a bulleted list or a
// table, in place of the selection, in upper case and without an undo snapshot.
#pragma once

#include "commands/TextConversion.h"
#include "common/HtmlDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Convert : public HtmlDialog {
    Q_OBJECT
public:
    explicit Convert(QWidget* parent = nullptr);

    QRadioButton* Option1 = nullptr; // "Space Delimited"
    QRadioButton* Option2 = nullptr; // "Tab Delimited"
    QRadioButton* Option3 = nullptr; // "Comma Delimited"
    QRadioButton* Option4 = nullptr; // "Convert Selected Text to List"
    QLineEdit* Text1 = nullptr;      // user-defined delimiter
    QLabel* Label5 = nullptr;        // instructions
    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // Cancel
    QPushButton* Command5 = nullptr; // help

    TextConversionFields fields() const;
    void fill(const TextConversionFields& fields);

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Text1_Change();
    void Command1_Click();
    void Command2_Click();

protected:
    // Closing leaves edit-tag mode as it is.
    void Form_Unload() override {}
};
