// "Horizontal Line": the thickness, length, shading and alignment of one HR tag, written in place
// of the current document's selection.
#pragma once

#include "commands/HorizontalLine.h"
#include "common/HtmlDialog.h"
#include "platform/CommandTable.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class UpDown;

class HRForm : public HtmlDialog {
    Q_OBJECT
public:
    explicit HRForm(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;   // thickness
    UpDown* UpDown1 = nullptr;
    QLineEdit* Text2 = nullptr;   // length
    QCheckBox* Check1 = nullptr;  // "No Shading"
    QComboBox* cmbAlign = nullptr;
    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // Cancel
    QPushButton* Command8 = nullptr; // help

    HorizontalLineFields fields() const;
    void fill(const HorizontalLineFields& fields);

    void Command1_Click();
    void Command2_Click();

private:
    std::optional<WrittenAttribute> m_noShadeAsWritten; // from the tag fill() was given
};

// The HRForm command: shows the dialog modally over the current document, pre-filled when the
// command carries HorizontalLineFields (Edit Tag), and unloads it.
void InstallHorizontalLineCommand();
