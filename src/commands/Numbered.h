// "Numbered (Ordered) List": an OL list written item by item at the caret of the current document,
// started here or added to one already in the document.
#pragma once

#include "commands/ListDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class UpDown;

class Numbered : public ListDialog {
    Q_OBJECT
public:
    explicit Numbered(QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr; // item text
    QComboBox* cmbNumberType = nullptr;
    QLineEdit* Text2 = nullptr;      // start number, free text
    UpDown* UpDown1 = nullptr;
    QPushButton* SubmitOL = nullptr; // start button
    QPushButton* AddOL = nullptr;    // add button
    QPushButton* Command2 = nullptr; // Cancel, then Done
    QPushButton* Command8 = nullptr; // help
    QLabel* Label1 = nullptr;        // instructions

    NumberedListFields fields() const;
    void fill(const NumberedListFields& fields);

    void SubmitOL_Click();
    void AddOL_Click();
    void Command2_Click();

protected:
    ListOutcome buildStep(ListStep step, ListState state) const override;
    void clearBoxes() override;
    void focusBoxes(bool afterRefusal) override;
    // Closing leaves edit-tag mode as it is.
    void Form_Unload() override {}
};
