// "Anchor target": a named anchor around the anchored text, written in place of the current
// document's selection.
#pragma once

#include "commands/Anchor.h"
#include "common/HtmlDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class Anchor1 : public HtmlDialog {
    Q_OBJECT
public:
    explicit Anchor1(QWidget* parent = nullptr);

    QLineEdit* Target = nullptr; // anchor name
    QLineEdit* Source = nullptr; // anchored text
    QLabel* Label1 = nullptr;    // how to link to it
    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // Cancel
    QPushButton* Command3 = nullptr; // help

    AnchorFields fields() const;
    void fill(const AnchorFields& fields);

    void Command1_Click();
    void Command2_Click();

protected:
    // Only Cancel ends edit-tag mode here.
    void Form_Unload() override {}
};

// The Anchor1 command: shows the dialog modally over the current document, pre-filled when the
// command carries AnchorFields, and unloads it.
void InstallAnchorCommand();
