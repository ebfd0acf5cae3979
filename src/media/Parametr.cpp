/*
 * Builds the applet parameter dialog: a name box and a value box with Insert, Cancel and help
 * buttons. fields() and fill() move a ParameterFields in and out of the two boxes. Insert builds
 * one parameter line in the user's tag case and, once it is written, keeps its HTML in m_line.
 * Form_Unload skips HtmlDialog's unload while m_handsBack is set.
 */
#include "media/Parametr.h"

#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "media/MediaWidgets.h"
#include "platform/NamedWidget.h"
#include "settings/TagCase.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The help context passed to HtmlDialog's constructor.
constexpr int kParameterHelp = 12;
} // namespace

Parametr::Parametr(QWidget* parent)
    : HtmlDialog("Parametr", QStringLiteral("Applet Parameter"), kParameterHelp, parent)
{
    Text1 = named(new QLineEdit(this), "Text1");
    Text2 = named(new QLineEdit(this), "Text2");
    Command1 = named(new QPushButton(QStringLiteral("&Insert"), this), "Command1");
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command2->setAutoDefault(false);
    Command22 = makeHelpButton("Command22");

    auto* heading = named(new QLabel(QStringLiteral("Enter Java applet parameters below:"), this), "Label3");
    auto* grid = new QGridLayout;
    grid->addWidget(heading, 0, 0, 1, 2);
    grid->addWidget(BuddyLabel(QStringLiteral("Parameter name:"), Text1, this, "Label1"), 1, 0);
    grid->addWidget(Text1, 1, 1);
    grid->addWidget(BuddyLabel(QStringLiteral("Parameter value:"), Text2, this, "Label2"), 2, 0);
    grid->addWidget(Text2, 2, 1);
    // The box column is at least 220 pixels wide, and the stretch row below keeps the rows at the
    // top.
    grid->setColumnMinimumWidth(1, 220);
    grid->setRowStretch(3, 1);
    auto* buttons = ButtonColumn({Command1, Command2}, Command22);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &Parametr::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Parametr::Command2_Click);
}

ParameterFields Parametr::fields() const { return ParameterFields{Text1->text(), Text2->text()}; }

void Parametr::fill(const ParameterFields& f)
{
    Text1->setText(f.name);
    Text2->setText(f.value);
}

void Parametr::Command1_Click()
{
    const Markup line = BuildParameterLine(fields(), TagCaseUpper());
    // m_line is set only when writeOrRefuse reports success; a refused line leaves the earlier
    // value.
    if (writeOrRefuse(line, Text1))
        m_line = line.html;
}

void Parametr::Command2_Click() { reject(); }

// With m_handsBack set, HtmlDialog's unload is skipped entirely.
void Parametr::Form_Unload()
{
    if (!m_handsBack)
        HtmlDialog::Form_Unload();
}
