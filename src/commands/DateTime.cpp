/*
 * Builds the date and time stamp dialog: a box for the preceding text and a list with one row per
 * DateTimeFormats pattern. Each row shows its format applied to the time the dialog was built.
 * fields() pairs the text with the list's current row, and fill() sets both. OK, or a double click
 * on a row, rebuilds the stamp with BuildDateTimeStamp at that moment. It writes the stamp, or
 * refuses when the stamp comes back empty. InstallDateTimeCommand registers the dialog as a modal
 * command over DateTimeFields.
 */
#include "commands/DateTime.h"

#include "documents/DocumentCommands.h"
#include "documents/EditingPrimitives.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

DateTime::DateTime(QWidget* parent)
    : HtmlDialog("DateTime", QStringLiteral("Insert Date and Time Stamp"), kDateTimeHelpContext, parent)
{
    auto* label1 = named(new QLabel(QStringLiteral("Text to precede Date/Time:"), this), "Label1");
    Text1 = named(new QLineEdit(this), "Text1");
    label1->setBuddy(Text1);

    Frame1 = named(new QGroupBox(QStringLiteral("Date/Time format"), this), "Frame1");
    auto* label2 = named(new QLabel(QStringLiteral("Select a date and time format from the box below:"), Frame1),
                         "Label2");
    List1 = named(new QListWidget(Frame1), "List1");
    List1->setMinimumHeight(150);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(label2);
    frameLayout->addWidget(List1);

    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command2->setAutoDefault(false);
    Command3 = makeHelpButton("Command3");

    auto* fieldsLayout = new QVBoxLayout;
    fieldsLayout->addWidget(label1);
    fieldsLayout->addWidget(Text1);
    fieldsLayout->addWidget(Frame1, 1);
    auto* buttons = ButtonColumn({Command1, Command2}, Command3);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fieldsLayout, 1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &DateTime::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &DateTime::Command2_Click);
    // A double click on a format works the same as OK.
    connect(List1, &QListWidget::itemDoubleClicked, this, &DateTime::Command1_Click);

    // Form_Load: every format shown as it would read now.
    const QDateTime now = Now();
    // Rows are added in pattern order, so a row number is also the format index that
    // FormatDateTimeStamp expects. The texts are only previews taken from `now`.
    for (int i = 0; i < DateTimeFormats().size(); ++i)
        List1->addItem(FormatDateTimeStamp(now, i));
    // Starts from the DateTimeFields defaults, which select row 0, the first format.
    fill(DateTimeFields{});
    resize(420, sizeHint().height());
}

// currentRow() is -1 when no row is current, which makes BuildDateTimeStamp return an empty
// string.
DateTimeFields DateTime::fields() const { return DateTimeFields{Text1->text(), List1->currentRow()}; }

void DateTime::fill(const DateTimeFields& fields)
{
    Text1->setText(fields.precedingText);
    List1->setCurrentRow(fields.format);
}

void DateTime::Command1_Click()
{
    // The date and time of the moment OK is clicked.
    const QString stamp = BuildDateTimeStamp(fields(), Now());
    // An empty stamp only comes from a format index outside the list, such as row -1, and it turns
    // into a refusal that asks for a format.
    writeOrRefuse(stamp.isEmpty() ? Markup::refuse(QStringLiteral("Select a date and time format from the box."))
                                  : Markup{stamp});
}

void DateTime::Command2_Click() { reject(); }

void InstallDateTimeCommand() { InstallModalDialogCommand<DateTime, DateTimeFields>(Cmd::DateTime); }
