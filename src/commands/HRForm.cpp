/*
 * Builds the Horizontal Line dialog: a frame of thickness, length, shading and alignment boxes
 * beside an OK, Cancel and help column. fields() reads the boxes into HorizontalLineFields and
 * fill() puts them back, carrying the read tag's NOSHADE form in m_noShadeAsWritten between the
 * two. OK hands the fields to BuildHorizontalLine in the current tag case and writes the result
 * through writeOrRefuse; Cancel rejects.
 */
#include "commands/HRForm.h"

#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/TagCase.h"
#include "settings/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kHelpContext = 9;
} // namespace

HRForm::HRForm(QWidget* parent)
    : HtmlDialog("HRForm", QStringLiteral("Horizontal Line"), kHelpContext, parent)
{
    auto* frame = named(new QGroupBox(QStringLiteral("Line properties"), this), "Frame1");
    Text1 = named(new QLineEdit(frame), "Text1", QStringLiteral("This is the thickness of the line, specified in pixels"));
    // UpDown1 is tied to the thickness box Text1, with the bounds 1 and 50.
    UpDown1 = named(new UpDown(Text1, 1, 50, frame), "UpDown1");
    Text2 = named(new QLineEdit(frame), "Text2",
                  QStringLiteral("This is the horizontal length of the line, specified in pixels or percentage of "
                                 "screen width"));
    Check1 = named(new QCheckBox(QStringLiteral("No Shading       "), frame), "Check1",
                   QStringLiteral("Select this to make an unshaded line"));
    cmbAlign = named(new QComboBox(frame), "cmbAlign", QStringLiteral("This is the alignment of the line"));
    cmbAlign->setEditable(true);

    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Line thickness:"), frame), 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(UpDown1, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("pixels"), frame), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Length of line:"), frame), 1, 0);
    // The length box spans the box and spinner columns of the row above, so it lines up with the
    // thickness box and its spinner together.
    grid->addWidget(Text2, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("pixels/percent"), frame), 1, 3);
    grid->addWidget(Check1, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Align:"), frame), 3, 0);
    grid->addWidget(cmbAlign, 3, 1, 1, 3);

    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    // OK answers Enter; Cancel is kept from becoming the default while it has the focus, so Enter
    // keeps meaning OK.
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command2->setAutoDefault(false);
    Command8 = makeHelpButton("Command8");
    auto* buttons = ButtonColumn({Command1, Command2}, Command8);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &HRForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &HRForm::Command2_Click);

    // Form_Load: the opening values.
    Text1->setText(QStringLiteral("1"));
    cmbAlign->addItems({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")});
    // No alignment chosen and the edit text emptied, so an untouched box gives no ALIGN attribute.
    cmbAlign->setCurrentIndex(-1);
    cmbAlign->setEditText(QString());
}

HorizontalLineFields HRForm::fields() const
{
    // The order follows HorizontalLineFields: size, width, noShade, align, noShadeAsWritten. The
    // alignment goes out untrimmed; BuildHorizontalLine trims it.
    return HorizontalLineFields{Text1->text(), Text2->text(), Check1->isChecked(), cmbAlign->currentText(),
                                m_noShadeAsWritten};
}

void HRForm::fill(const HorizontalLineFields& fields)
{
    Text1->setText(fields.size);
    Text2->setText(fields.width);
    Check1->setChecked(fields.noShade);
    // Kept so that a re-edited tag whose box stays ticked gets its NOSHADE back in the form it was
    // read; fields() passes it on unchanged.
    m_noShadeAsWritten = fields.noShadeAsWritten;
    cmbAlign->setEditText(fields.align);
}

// The tag case is read at each click; BuildHorizontalLine gives only a tag, so the Markup carries
// no refusal.
void HRForm::Command1_Click() { writeOrRefuse(Markup{BuildHorizontalLine(fields(), TagCaseUpper())}); }

void HRForm::Command2_Click() { reject(); }

// Registers the dialog under Cmd::HRForm, with HorizontalLineFields as what a command hands to
// fill().
void InstallHorizontalLineCommand() { InstallModalDialogCommand<HRForm, HorizontalLineFields>(Cmd::HRForm); }
