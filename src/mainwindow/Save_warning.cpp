/*
 * Builds the save reminder dialog and shows it over the main window when a document's caption
 * still marks it untitled. Yes closes the dialog and then saves the active document, while No only
 * rejects. Every way of closing runs through done, which stores the reminder as off when the check
 * box is ticked, at most once per instance. ShowSaveWarning places the default instance under the
 * main window when that window is loaded, runs it modally and then unloads the instance.
 */
#include "mainwindow/Save_warning.h"

#include "documents/DocumentDrop.h"
#include "documents/Form2.h"
#include "mainwindow/MDIForm1.h"
#include "platform/DefaultInstance.h"
#include "platform/Platform.h"
#include "settings/SettingKeys.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

Save_warning::Save_warning(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Save_warning"));
    setWindowTitle(QStringLiteral("Warning: Save document"));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    Label1 = new QLabel(kSaveWarningText, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(320);

    Command1 = new QPushButton(QStringLiteral("&Yes"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Yes is the default, so Enter saves; No has autoDefault off, so focusing it does not take the
    // default over.
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&No"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    Check1 = new QCheckBox(QStringLiteral("Don't show me this again"), this);
    Check1->setObjectName(QStringLiteral("Check1"));

    auto* message = new QHBoxLayout;
    message->addWidget(icon);
    message->addWidget(Label1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Check1);
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Save_warning::Command1_Click()
{
    // Out of the way first: the Save As dialog comes next.
    accept();
    // The form is fetched after accept; if no document is active, the save is simply skipped.
    if (Form2* form = ActiveForm())
        form->FileSave_Click();
}

void Save_warning::Command2_Click() { reject(); }

void Save_warning::Form_Unload()
{
    if (Check1->isChecked())
        SaveSettingFlag(Setting::SaveWarning, false);
}

// Both buttons, Esc and the close box end here.
void Save_warning::done(int result)
{
    // The flag keeps Form_Unload to one run even if done is reached again on the same instance.
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    QDialog::done(result);
}

void ShowSaveWarning()
{
    Save_warning* dialog = DefaultInstance<Save_warning>::get();
    // Reparenting happens only when the main form exists and is not already the parent; passing
    // Qt::Dialog with the flags keeps the reminder a top-level dialog rather than a child widget.
    if (MainFormLoaded() && dialog->parentWidget() != MainForm())
        dialog->setParent(MainForm(), dialog->windowFlags() | Qt::Dialog);
    ShowModal(dialog);
    DefaultInstance<Save_warning>::unload();
}

void ShowSaveWarningIfDue(const Form2* form, Qt::CaseSensitivity sensitivity)
{
    // A null form shows nothing.
    if (!form)
        return;
    if (SaveReminderDue(SettingText(Setting::SaveWarning), form->Caption(), sensitivity))
        ShowSaveWarning();
}
