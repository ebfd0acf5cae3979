/*
 * Builds the chooser's two large choice buttons and a Cancel button, and stores which one was
 * pressed in m_choice before closing. The caller reads choice() after the modal run. Cancel leaves
 * the choice as None, so no wizard follows.
 */
#include "wizards/Frames.h"

#include "platform/NamedWidget.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The help context number handed to HtmlDialog.
constexpr int kHelpContext = 15;

} // namespace

Frames::Frames(QWidget* parent)
    : HtmlDialog("Frames", QStringLiteral("Frames"), kHelpContext, parent)
{
    Frame1 = named(new QGroupBox(QStringLiteral("How do you want to make your Frames?"), this), "Frame1");
    Command1 = named(new QPushButton(QStringLiteral("&Do-it-yourself"), Frame1), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("C&ustom-made Frames templates"), Frame1), "Command2");
    for (QPushButton* b : {Command1, Command2}) {
        b->setAutoDefault(false);
        // Each choice button gets one and a half times its natural height, so a 24-pixel button
        // becomes 36 pixels tall.
        b->setMinimumHeight(b->sizeHint().height() * 3 / 2);
    }
    // With auto-default off on every button, Enter always presses Do-it-yourself, whichever button
    // has the focus.
    Command1->setDefault(true);
    auto* choices = new QVBoxLayout(Frame1);
    choices->addWidget(Command1);
    choices->addWidget(Command2);

    Command3 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command3");
    Command3->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &Frames::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Frames::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Frames::Command3_Click);
    Command1->setFocus();
}

void Frames::Command1_Click()
{
    m_choice = Choice::DoItYourself;
    accept();
}

void Frames::Command2_Click()
{
    m_choice = Choice::CustomMade;
    accept();
}

void Frames::Command3_Click()
{
    // None tells the command that installed the chooser to open no wizard.
    m_choice = Choice::None;
    reject();
    focusTarget();
}
