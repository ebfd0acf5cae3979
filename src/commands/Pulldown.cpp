/*
 * Two dialogs for the drop-down link menu. PulldownItem asks for one item's text and address,
 * refuses an item with blank text, and returns the item with its address trimmed. Pulldown keeps
 * the menu's items as rows of a two-column tree and opens PulldownItem modally through askItem to
 * insert or edit a row. The current row decides where a new item goes and whether Edit and Remove
 * are enabled, and updateButtons is called after every change to the rows. On OK, fields() reads
 * the rows, display choice and target frame in order, and BuildDropdownMenu turns them into the
 * markup that writeOrRefuse writes or refuses.
 */
#include "commands/Pulldown.h"

#include "documents/DocumentCommands.h"
#include "documents/EditingPrimitives.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/TagCase.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// ---- The item dialog ----

PulldownItem::PulldownItem(QWidget* parent)
    : QDialog(parent ? parent : DefaultInstance<Pulldown>::ifLoaded())
{
    // The object name identifies this dialog by name; the menu dialog's widgets are named the same
    // way through named().
    setObjectName(QStringLiteral("PulldownItem"));
    setWindowTitle(QStringLiteral("Menu item"));
    // Shares the menu dialog's help context, so F1 here opens the same topic.
    SetHelpContext(this, kPulldownHelpContext);
    Text1 = named(new QLineEdit(this), "Text1", QStringLiteral("The text the menu shows for this item"));
    Text2 = named(new QLineEdit(this), "Text2", QStringLiteral("The page this item goes to, such as products.html"));
    Text1->setMinimumWidth(260);
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command2->setAutoDefault(false);

    auto* form = new QFormLayout;
    auto* label1 = named(new QLabel(QStringLiteral("Menu item &text:"), this), "Label1");
    label1->setBuddy(Text1);
    auto* label2 = named(new QLabel(QStringLiteral("&URL:"), this), "Label2");
    label2->setBuddy(Text2);
    form->addRow(label1, Text1);
    form->addRow(label2, Text2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &PulldownItem::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &PulldownItem::Command2_Click);
    // Fixes the height to what the layout needs, so the dialog can only be resized in width.
    setFixedHeight(sizeHint().height());
}

// The address is trimmed and the text is not; blanks around the text stay in the menu.
DropdownItem PulldownItem::item() const { return DropdownItem{Text1->text(), Text2->text().trimmed()}; }

void PulldownItem::fill(const DropdownItem& item)
{
    Text1->setText(item.text);
    Text2->setText(item.url);
}

void PulldownItem::Command1_Click()
{
    // A blank text shows the message and keeps the dialog open; an empty address is accepted.
    if (Text1->text().trimmed().isEmpty()) {
        MsgBox(kDropdownItemNeedsText, vbOKOnly, kAppTitle);
        return;
    }
    accept();
}

void PulldownItem::Command2_Click() { reject(); }

// ---- The menu dialog ----

Pulldown::Pulldown(QWidget* parent)
    : HtmlDialog("Pulldown", QStringLiteral("Dropdown menu"), kPulldownHelpContext, parent)
{
    List1 = named(new QTreeWidget(this), "List1");
    List1->setHeaderLabels({QStringLiteral("Menu item"), QStringLiteral("URL")});
    List1->setRootIsDecorated(false);
    List1->setMinimumSize(360, 160);
    // Both columns share the list's width equally.
    List1->header()->setSectionResizeMode(QHeaderView::Stretch);

    cmdInsert = named(new QPushButton(QStringLiteral("&Insert Menu item..."), this), "cmdInsert");
    cmdEdit = named(new QPushButton(QStringLiteral("&Edit Menu item..."), this), "cmdEdit");
    cmdRemove = named(new QPushButton(QStringLiteral("&Remove Menu item"), this), "cmdRemove");
    cmdSeparator = named(new QPushButton(QStringLiteral("Insert &separator"), this), "cmdSeparator");
    // With auto-default off, Enter in the dialog reaches OK, the default button, rather than the
    // item button that has focus.
    for (QPushButton* button : {cmdInsert, cmdEdit, cmdRemove, cmdSeparator})
        button->setAutoDefault(false);

    auto* display = named(new QGroupBox(QStringLiteral("Display"), this), "Frame1");
    Option1 = named(new QRadioButton(QStringLiteral("Display all menu items"), display), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Display as a dropdown menu"), display), "Option2");
    auto* displayLayout = new QVBoxLayout(display);
    displayLayout->addWidget(Option1);
    displayLayout->addWidget(Option2);

    Text1 = named(new QLineEdit(this), "Text1", QStringLiteral("The name of the frame the pages open in"));
    auto* targetLabel = named(new QLabel(QStringLiteral("Target frame (optional, only if using Frames):"), this),
                              "Label1");
    targetLabel->setBuddy(Text1);

    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command2->setAutoDefault(false);
    Command3 = makeHelpButton("Command3");

    auto* itemButtons = new QVBoxLayout;
    itemButtons->addWidget(cmdInsert);
    itemButtons->addWidget(cmdEdit);
    itemButtons->addWidget(cmdRemove);
    itemButtons->addWidget(cmdSeparator);
    itemButtons->addStretch(1);
    auto* items = new QHBoxLayout;
    items->addWidget(List1, 1);
    items->addLayout(itemButtons);

    auto* main = new QVBoxLayout;
    main->addLayout(items, 1);
    main->addWidget(display);
    main->addWidget(targetLabel);
    main->addWidget(Text1);

    auto* buttons = ButtonColumn({Command1, Command2}, Command3);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(main, 1);
    layout->addLayout(buttons);

    connect(cmdInsert, &QPushButton::clicked, this, &Pulldown::cmdInsert_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &Pulldown::cmdEdit_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &Pulldown::cmdRemove_Click);
    connect(cmdSeparator, &QPushButton::clicked, this, &Pulldown::cmdSeparator_Click);
    // Double-clicking a row edits it as the Edit button does; the clicked row has become the
    // current one by then.
    connect(List1, &QTreeWidget::itemDoubleClicked, this, &Pulldown::cmdEdit_Click);
    connect(List1, &QTreeWidget::currentItemChanged, this, &Pulldown::updateButtons);
    connect(Command1, &QPushButton::clicked, this, &Pulldown::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Pulldown::Command2_Click);

    // Starting from default fields empties the list, sets both radio buttons and, since no row is
    // current, disables Edit and Remove.
    fill(DropdownMenuFields{});
}

DropdownMenuFields Pulldown::fields() const
{
    DropdownMenuFields fields;
    // Rows are read top to bottom, so the menu keeps the order shown in the list.
    for (int i = 0; i < List1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = List1->topLevelItem(i);
        fields.items << DropdownItem{row->text(0), row->text(1)};
    }
    fields.showAll = Option1->isChecked();
    fields.targetFrame = Text1->text();
    return fields;
}

void Pulldown::fill(const DropdownMenuFields& fields)
{
    // Clearing first means fill replaces the rows rather than adding to them.
    List1->clear();
    for (const DropdownItem& item : fields.items)
        List1->addTopLevelItem(new QTreeWidgetItem({item.text, item.url}));
    Option1->setChecked(fields.showAll);
    // Both radio buttons are set, so exactly one is checked whatever the previous state was.
    Option2->setChecked(!fields.showAll);
    Text1->setText(fields.targetFrame);
    updateButtons();
}

void Pulldown::updateButtons()
{
    const bool selected = List1->currentItem() != nullptr;
    cmdEdit->setEnabled(selected);
    cmdRemove->setEnabled(selected);
}

std::optional<DropdownItem> Pulldown::askItem(const DropdownItem& item)
{
    DropdownItem chosen;
    // The item dialog opens pre-filled with item, and the callback copies the dialog's item into
    // chosen. Only an Accepted result returns it; a cancel gives nullopt and leaves the list
    // untouched.
    const int result = ShowModalDialog<PulldownItem, DropdownItem>(nullptr, CommandArgs{0, item, nullptr}, {},
                                                                   [&chosen](PulldownItem& dialog) { chosen = dialog.item(); });
    if (result != QDialog::Accepted)
        return std::nullopt;
    return chosen;
}

void Pulldown::insertItem(const DropdownItem& item)
{
    auto* row = new QTreeWidgetItem({item.text, item.url});
    // With the row at index 2 current, the new row goes to index 3; with no current row it goes
    // after the last row.
    const int at = List1->currentItem() ? List1->indexOfTopLevelItem(List1->currentItem()) + 1
                                        : List1->topLevelItemCount();
    List1->insertTopLevelItem(at, row);
    // The new row becomes current, so the next insert goes after it and Edit and Remove are
    // enabled.
    List1->setCurrentItem(row);
    updateButtons();
}

void Pulldown::cmdInsert_Click()
{
    if (const auto item = askItem(DropdownItem{}))
        insertItem(*item);
}

void Pulldown::cmdEdit_Click()
{
    QTreeWidgetItem* row = List1->currentItem();
    if (!row)
        return;
    // Editing pre-fills the item dialog with the row's text and address; a cancel leaves the row
    // as it was.
    const auto item = askItem(DropdownItem{row->text(0), row->text(1)});
    if (!item)
        return;
    row->setText(0, item->text);
    row->setText(1, item->url);
}

void Pulldown::cmdRemove_Click()
{
    // Deleting the item takes the row out of the list; with no current row this deletes null and
    // does nothing.
    delete List1->currentItem();
    updateButtons();
}

// A separator is inserted like any other item, after the current row.
void Pulldown::cmdSeparator_Click() { insertItem(DropdownSeparator()); }

void Pulldown::Command1_Click()
{
    // The markup is built from the rows, the display choice and the target frame as they are at
    // the moment of the click.
    writeOrRefuse(BuildDropdownMenu(fields(), TagCaseUpper()));
}

void Pulldown::Command2_Click() { reject(); }

void InstallPulldownCommand() { InstallModalDialogCommand<Pulldown, DropdownMenuFields>(Cmd::Pulldown); }
