/*
 * Implements the "Anchor target" dialog. The constructor builds its widgets and layout and
 * pre-fills the anchored text from the document's selection. OK passes fields() to BuildAnchor and
 * hands the resulting markup, or its refusal, to writeOrRefuse. Cancel clears gEditTagMode,
 * rejects the dialog and returns focus to the document. fields and fill let the installed command
 * read and preset both boxes.
 */
#include "commands/Anchor1.h"

#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/TagCase.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kHelpContext = 3;
} // namespace

Anchor1::Anchor1(QWidget* parent)
    : HtmlDialog("Anchor1", QStringLiteral("Anchor target"), kHelpContext, parent)
{
    Target = named(new QLineEdit(this), "Target");
    Source = named(new QLineEdit(this), "Source");
    Label1 = named(new QLabel(QStringLiteral("To link to this anchor, use the 'Insert HyperLink' function."), this),
                   "Label1");
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    // OK is the default button, so Enter in either box accepts the dialog. Cancel is kept from
    // taking over as the default when it gets focus.
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command2->setAutoDefault(false);
    Command3 = makeHelpButton("Command3");

    auto* boxes = new QVBoxLayout;
    boxes->addWidget(new QLabel(QStringLiteral("Anchor/Bookmark name:"), this));
    boxes->addWidget(Target);
    boxes->addSpacing(6);
    boxes->addWidget(new QLabel(QStringLiteral("Anchored text that will appear on the Web page:"), this));
    boxes->addWidget(Source);
    boxes->addSpacing(6);
    boxes->addWidget(Label1);
    boxes->addStretch(1);
    auto* buttons = ButtonColumn({Command1, Command2}, Command3);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(boxes, 1);
    layout->addLayout(buttons);
    Target->setMinimumWidth(280);

    connect(Command1, &QPushButton::clicked, this, &Anchor1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Anchor1::Command2_Click);

    // Form_Load: the selection is the anchored text.
    if (const RichTextBox* box = target(); box && !box->SelText().isEmpty())
        Source->setText(box->SelText());
    // Focus starts in the name box because the name is the only required field.
    Target->setFocus();
}

AnchorFields Anchor1::fields() const { return AnchorFields{Target->text(), Source->text()}; }

void Anchor1::fill(const AnchorFields& fields)
{
    Target->setText(fields.name);
    Source->setText(fields.text);
}

void Anchor1::Command1_Click()
{
    // An empty name makes BuildAnchor return the refusal, and Target is passed along with that
    // refusal to writeOrRefuse.
    const Markup markup = BuildAnchor(fields(), TagCaseUpper());
    writeOrRefuse(markup, Target);
}

void Anchor1::Command2_Click()
{
    // Edit-tag mode is reset only here, because Form_Unload is overridden to do nothing.
    gEditTagMode = 0;
    reject();
    // Focus goes back to the document after the dialog is rejected.
    focusTarget();
}

void InstallAnchorCommand() { InstallModalDialogCommand<Anchor1, AnchorFields>(Cmd::Anchor1); }
