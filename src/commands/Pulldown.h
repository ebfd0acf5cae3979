// "Dropdown menu": a list of menu items with their addresses, written as a drop-down link menu;
// and its item dialog, which asks for one item's text and address.
#pragma once

#include "commands/DropdownMenu.h"
#include "common/HtmlDialog.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class PulldownItem : public QDialog {
    Q_OBJECT
public:
    explicit PulldownItem(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;      // the text the menu shows
    QLineEdit* Text2 = nullptr;      // the address it goes to
    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // Cancel

    DropdownItem item() const;
    void fill(const DropdownItem& item);

    void Command1_Click();
    void Command2_Click();
};

inline const QString kDropdownItemNeedsText = QStringLiteral("Enter the text of the menu item.");

class Pulldown : public HtmlDialog {
    Q_OBJECT
public:
    explicit Pulldown(QWidget* parent = nullptr);

    QTreeWidget* List1 = nullptr;       // the items: text and address
    QPushButton* cmdInsert = nullptr;   // "&Insert Menu item..."
    QPushButton* cmdEdit = nullptr;     // "&Edit Menu item..."
    QPushButton* cmdRemove = nullptr;   // "&Remove Menu item"
    QPushButton* cmdSeparator = nullptr; // "Insert &separator"
    QRadioButton* Option1 = nullptr;    // "Display all menu items"
    QRadioButton* Option2 = nullptr;    // "Display as a dropdown menu"
    QLineEdit* Text1 = nullptr;         // target frame
    QPushButton* Command1 = nullptr;    // OK
    QPushButton* Command2 = nullptr;    // Cancel
    QPushButton* Command3 = nullptr;    // help

    DropdownMenuFields fields() const;
    void fill(const DropdownMenuFields& fields);

    void cmdInsert_Click();
    void cmdEdit_Click();
    void cmdRemove_Click();
    void cmdSeparator_Click();
    void Command1_Click();
    void Command2_Click();

private:
    // Asks for an item in the item dialog; false when it was cancelled.
    bool askItem(DropdownItem& item);
    // Puts an item after the selected one (at the end with none) and selects it.
    void insertItem(const DropdownItem& item);
    void updateButtons();
};

inline constexpr int kPulldownHelpContext = 46;

// The Pulldown command: shows the dialog modally over the current document and unloads it.
void InstallPulldownCommand();
