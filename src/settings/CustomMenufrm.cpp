#include "settings/CustomMenufrm.h"

#include "platform/DefaultInstance.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QCheckBox* namedBox(const QString& caption, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QString onOff(const QCheckBox* box) { return box->isChecked() ? QStringLiteral("on") : QStringLiteral("off"); }

} // namespace

CustomMenufrm::CustomMenufrm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CustomMenufrm"));
    setWindowTitle(QStringLiteral("Custom Menu Settings"));
    setModal(true);

    Frame1 = new QGroupBox(QStringLiteral("Include these items in your Custom menu"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Check1 = namedBox(QStringLiteral("HTML 3.2 Tags"), "Check1", Frame1);
    Check2 = namedBox(QStringLiteral("Structure Tags"), "Check2", Frame1);
    Check7 = namedBox(QStringLiteral("Forms"), "Check7", Frame1);
    Check8 = namedBox(QStringLiteral("Tables"), "Check8", Frame1);
    Check9 = namedBox(QStringLiteral("Netscape Tags"), "Check9", Frame1);
    Check10 = namedBox(QStringLiteral("Internet Explorer Tags"), "Check10", Frame1);
    Check11 = namedBox(QStringLiteral("Java Tags"), "Check11", Frame1);
    auto* boxes = new QVBoxLayout(Frame1);
    for (QCheckBox* box : {Check1, Check2, Check7, Check8, Check9, Check10, Check11})
        boxes->addWidget(box);

    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // Either button, Esc or the close box unloads it, so every opening starts with the boxes clear.
    connect(this, &QDialog::finished, this, [this] {
        if (DefaultInstance<CustomMenufrm>::ifLoaded() == this)
            DefaultInstance<CustomMenufrm>::unloadLater();
    });
}

void CustomMenufrm::Command1_Click()
{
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
