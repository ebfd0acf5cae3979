/*
 * Builds the Custom Menu Settings dialog: check boxes in a group box above OK and Cancel, laid out
 * at a fixed size. OK writes each box's state as "on" or "off" into its group variable, then
 * accepts. Cancel rejects and changes nothing. However the dialog finishes, the default instance
 * unloads itself later, so the next CustomMenufrmInstance call builds a new dialog.
 */
#include "settings/CustomMenufrm.h"

#include "platform/DefaultInstance.h"
#include "platform/NamedWidget.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The two values a group variable gets here: "on" for a checked box, "off" for a clear one.
QString onOff(const QCheckBox* box) { return box->isChecked() ? QStringLiteral("on") : QStringLiteral("off"); }

} // namespace

CustomMenufrm::CustomMenufrm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CustomMenufrm"));
    setWindowTitle(QStringLiteral("Custom Menu Settings"));
    setModal(true);

    Frame1 = named(new QGroupBox(QStringLiteral("Include these items in your Custom menu"), this), "Frame1");
    Check1 = named(new QCheckBox(QStringLiteral("HTML 3.2 Tags"), Frame1), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Structure Tags"), Frame1), "Check2");
    Check7 = named(new QCheckBox(QStringLiteral("Forms"), Frame1), "Check7");
    Check8 = named(new QCheckBox(QStringLiteral("Tables"), Frame1), "Check8");
    Check9 = named(new QCheckBox(QStringLiteral("Netscape Tags"), Frame1), "Check9");
    Check10 = named(new QCheckBox(QStringLiteral("Internet Explorer Tags"), Frame1), "Check10");
    Check11 = named(new QCheckBox(QStringLiteral("Java Tags"), Frame1), "Check11");
    auto* boxes = new QVBoxLayout(Frame1);
    for (QCheckBox* box : {Check1, Check2, Check7, Check8, Check9, Check10, Check11})
        boxes->addWidget(box);

    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    // SetFixedSize sizes the dialog to what its layout needs and keeps the user from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // Either button, Esc or the close box unloads it, so every opening starts with the boxes clear.
    connect(this, &QDialog::finished, this, [this] {
        // Only the default instance unloads itself; another CustomMenufrm that finishes leaves the
        // default one loaded.
        if (DefaultInstance<CustomMenufrm>::ifLoaded() == this)
            DefaultInstance<CustomMenufrm>::unloadLater();
    });
}

void CustomMenufrm::Command1_Click()
{
    // The variables are set before accept(), so code that reacts to the dialog's result already
    // reads the new values. Check1 is not read.
    gMenuStruct = onOff(Check2);
    gMenuForms = onOff(Check7);
    gMenuTables = onOff(Check8);
    gMenuNetscape = onOff(Check9);
    gMenuIE = onOff(Check10);
    gMenuJava = onOff(Check11);
    accept();
}

void CustomMenufrm::Command2_Click() { reject(); }

CustomMenufrm* CustomMenufrmInstance() { return DefaultInstance<CustomMenufrm>::get(); }

bool CustomMenufrmLoaded() { return DefaultInstance<CustomMenufrm>::loaded(); }
