// "Email Link": a mailto link with an optional subject, written in place of the current document's
// selection; the address is remembered for the next time.
#pragma once

#include "commands/MailTo.h"
#include "common/HtmlDialog.h"

class QLineEdit;
class QPushButton;

class MailToForm : public HtmlDialog {
    Q_OBJECT
public:
    explicit MailToForm(QWidget* parent = nullptr);

    QLineEdit* Email = nullptr;
    QLineEdit* MailToText = nullptr;
    QLineEdit* txtSubject = nullptr;
    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // Cancel
    QPushButton* Command8 = nullptr; // help

    MailToFields fields() const;
    void fill(const MailToFields& fields);

    void Command1_Click();
    void Command2_Click();
};

// The MailToForm command: shows the dialog modally over the current document, pre-filled when the
// command carries MailToFields, and unloads it.
void InstallMailToCommand();
