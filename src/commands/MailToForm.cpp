/*
 * The Email Link dialog lays out three line edits beside an OK, Cancel and help column, then
 * preloads the document's selection as the link text and the remembered address as the address. OK
 * builds the link through BuildMailTo from fields() and hands it to writeOrRefuse. If that reports
 * a write and a document is still targeted, the address is stored for the next opening. fields()
 * and fill() map the boxes to MailToFields and back, which lets the installed command pre-fill the
 * dialog when the command carries fields.
 */
#include "commands/MailToForm.h"

#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/SettingKeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kHelpContext = 4;
} // namespace

MailToForm::MailToForm(QWidget* parent)
    : HtmlDialog("MailToForm", QStringLiteral("Email Link"), kHelpContext, parent)
{
    Email = named(new QLineEdit(this), "Email");
    MailToText = named(new QLineEdit(this), "MailToText");
    txtSubject = named(new QLineEdit(this), "txtSubject");
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command2->setAutoDefault(false);
    Command8 = makeHelpButton("Command8");

    auto* boxes = new QVBoxLayout;
    // Label and box pairs in top-to-bottom order; each pair gets 6 pixels of space below it.
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"Email address:", Email},
        {"Text that will appear as hypertext on the Web page:", MailToText},
        {"Email subject:", txtSubject},
    };
    for (const auto& [label, box] : rows) {
        boxes->addWidget(new QLabel(QString::fromLatin1(label), this));
        boxes->addWidget(box);
        boxes->addSpacing(6);
    }
    // The stretch keeps the boxes at the top when the dialog is made taller.
    boxes->addStretch(1);
    auto* buttons = ButtonColumn({Command1, Command2}, Command8);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(boxes, 1);
    layout->addLayout(buttons);
    Email->setMinimumWidth(300);

    connect(Command1, &QPushButton::clicked, this, &MailToForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &MailToForm::Command2_Click);

    // Form_Load: the selection is the link text; the last address written is offered, selected, so
    // typing replaces it.
    if (const RichTextBox* box = target(); box && !box->SelText().isEmpty())
        MailToText->setText(box->SelText());
    // A stored address replaces any text in the box, and selecting it all means the first key
    // typed overwrites it.
    Email->setText(SettingText(Setting::EmailAddress));
    Email->selectAll();
    Email->setFocus();
}

MailToFields MailToForm::fields() const { return MailToFields{Email->text(), MailToText->text(), txtSubject->text()}; }

void MailToForm::fill(const MailToFields& fields)
{
    Email->setText(fields.address);
    MailToText->setText(fields.text);
    txtSubject->setText(fields.subject);
}

void MailToForm::Command1_Click()
{
    // gTagCaseUpper is an integer setting, and only the value 1 asks for upper-case tags.
    const Markup markup = BuildMailTo(fields(), gTagCaseUpper == 1);
    // The address is read now, so the value saved is the one the link was built from.
    const QString address = Email->text();
    // The address is saved only when writeOrRefuse reports a write and a target document still
    // exists; a refused or failed write leaves the stored address unchanged.
    if (writeOrRefuse(markup, nullptr) && target())
        SaveSettingText(Setting::EmailAddress, address);
}

// Cancel writes nothing and saves nothing.
void MailToForm::Command2_Click() { reject(); }

void InstallMailToCommand() { InstallModalDialogCommand<MailToForm, MailToFields>(Cmd::MailToForm); }
