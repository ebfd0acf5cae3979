/*
 * Builds the start screen: a banner, four large buttons in a two-by-two grid and a check box. The
 * two help buttons show a topic and leave the dialog open. The other two close it with accept, and
 * one of them first sets gBeginnerStart. However the dialog closes, done runs Form_Unload once,
 * and that stores the screen as off when the box is ticked. ShowStartScreen shows the default
 * instance modally, then unloads it.
 */
#include "mainwindow/mainmenu.h"

#include "mainwindow/Startup.h"
#include "platform/DefaultInstance.h"
#include "platform/Platform.h"
#include "settings/SettingKeys.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every menu button gets this look: at least 180 by 56 pixels and bold, at 1.2 times its inherited
// point size. autoDefault is off so that moving focus between buttons does not take the Enter key
// from the one made default.
QPushButton* bigButton(QWidget* owner, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, owner);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMinimumSize(180, 56);
    QFont font = button->font();
    font.setPointSizeF(font.pointSizeF() * 1.2);
    font.setBold(true);
    button->setFont(font);
    return button;
}

} // namespace

mainmenu::mainmenu(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("mainmenu"));
    setWindowTitle(QStringLiteral("Quorvan Main Menu"));

    auto* banner = new QLabel(QStringLiteral("Quorvan 98"), this);
    banner->setObjectName(QStringLiteral("Picture1"));
    banner->setAlignment(Qt::AlignCenter);
    QFont bannerFont = banner->font();
    bannerFont.setPointSizeF(bannerFont.pointSizeF() * 2);
    bannerFont.setBold(true);
    banner->setFont(bannerFont);

    Command1 = bigButton(this, QStringLiteral("Command1"), QStringLiteral("HTML Tutorial"));
    Command4 = bigButton(this, QStringLiteral("Command4"), QStringLiteral("How to use Quorvan"));
    Command2 = bigButton(this, QStringLiteral("Command2"), QStringLiteral("Start Quorvan"));
    Command3 = bigButton(this, QStringLiteral("Command3"), QStringLiteral("For beginners"));
    // Enter gives the plain start.
    Command2->setDefault(true);
    Check1 = new QCheckBox(QStringLiteral("Don't show this screen again"), this);
    Check1->setObjectName(QStringLiteral("Check1"));

    auto* buttons = new QGridLayout;
    buttons->addWidget(Command1, 0, 0);
    buttons->addWidget(Command4, 0, 1);
    buttons->addWidget(Command2, 1, 0);
    buttons->addWidget(Command3, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addLayout(buttons);
    layout->addWidget(Check1);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void mainmenu::Command1_Click()
{
    // The help context and the shown topic use the same number, and the menu stays open behind the
    // help.
    SetHelpContext(this, 10);
    platform().help->showTopic(10);
}

void mainmenu::Command4_Click()
{
    SetHelpContext(this, 40);
    platform().help->showTopic(40);
}

void mainmenu::Command2_Click() { accept(); }

void mainmenu::Command3_Click()
{
    // The flag is set before accept, so it is already in place when the modal run returns to its
    // caller.
    gBeginnerStart = 1;
    accept();
}

void mainmenu::Form_Unload()
{
    // An unticked box saves nothing, so this code never turns a stored "off" back on.
    if (Check1->isChecked())
        SaveSettingFlag(Setting::MainMenuBox, false);
}

// Both buttons, Esc and the close box end here.
void mainmenu::done(int result)
{
    // The flag limits Form_Unload to one run per instance, even if done is reached again.
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    QDialog::done(result);
}

void ShowStartScreen()
{
    // The unload comes after the modal run has returned, by which time done has stored the check
    // box's choice.
    ShowModal(DefaultInstance<mainmenu>::get());
    DefaultInstance<mainmenu>::unload();
}
