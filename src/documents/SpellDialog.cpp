/*
 * Builds the "Spelling" dialog and reports the user's choice for one unknown word at a time. The
 * caller fills the dialog with ShowWord, runs it, and reads Decision once it closes. ShowWord
 * resets the stored decision to its default of Cancel, so closing the dialog without a button
 * leaves Cancel. Each button goes through finish, which records the action together with the
 * current "Change to" text and then accepts the dialog, or rejects it for Cancel. Picking a
 * suggestion in the list only copies it into "Change to", while a double click on one also takes
 * Change at once.
 */
#include "documents/SpellDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // With auto-default off, a focused button does not take over Enter, so Enter keeps going to
    // the default button set for Change.
    button->setAutoDefault(false);
    return button;
}

} // namespace

SpellDialog::SpellDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SpellDialog"));
    setWindowTitle(QStringLiteral("Spelling"));

    txtNotInDictionary = new QLineEdit(this);
    txtNotInDictionary->setObjectName(QStringLiteral("txtNotInDictionary"));
    txtNotInDictionary->setReadOnly(true);
    txtChangeTo = new QLineEdit(this);
    txtChangeTo->setObjectName(QStringLiteral("txtChangeTo"));
    lstSuggestions = new QListWidget(this);
    lstSuggestions->setObjectName(QStringLiteral("lstSuggestions"));

    cmdChange = makeButton(this, QStringLiteral("cmdChange"), QStringLiteral("&Change"));
    cmdChangeAll = makeButton(this, QStringLiteral("cmdChangeAll"), QStringLiteral("Change A&ll"));
    cmdIgnore = makeButton(this, QStringLiteral("cmdIgnore"), QStringLiteral("&Ignore"));
    cmdIgnoreAll = makeButton(this, QStringLiteral("cmdIgnoreAll"), QStringLiteral("I&gnore All"));
    cmdAdd = makeButton(this, QStringLiteral("cmdAdd"), QStringLiteral("&Add"));
    cmdCancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    // Enter typed in "Change to" therefore means Change with whatever that field holds.
    cmdChange->setDefault(true);

    // Each label's mnemonic moves the focus to its buddy field, for example Alt+N to the read-only
    // word.
    auto* notInDictionary = new QLabel(QStringLiteral("&Not in dictionary:"), this);
    notInDictionary->setBuddy(txtNotInDictionary);
    auto* changeTo = new QLabel(QStringLiteral("C&hange to:"), this);
    changeTo->setBuddy(txtChangeTo);
    auto* suggestions = new QLabel(QStringLiteral("&Suggestions:"), this);
    suggestions->setBuddy(lstSuggestions);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdChange, cmdChangeAll, cmdIgnore, cmdIgnoreAll, cmdAdd, cmdCancel})
        buttons->addWidget(b);
    buttons->addStretch();

    auto* grid = new QGridLayout(this);
    grid->addWidget(notInDictionary, 0, 0);
    grid->addWidget(txtNotInDictionary, 0, 1);
    grid->addWidget(changeTo, 1, 0);
    grid->addWidget(txtChangeTo, 1, 1);
    grid->addWidget(suggestions, 2, 0, Qt::AlignTop);
    grid->addWidget(lstSuggestions, 2, 1);
    // The button column sits in the third grid column and spans all three rows.
    grid->addLayout(buttons, 0, 2, 3, 1);

    connect(cmdChange, &QPushButton::clicked, this, &SpellDialog::cmdChange_Click);
    connect(cmdChangeAll, &QPushButton::clicked, this, &SpellDialog::cmdChangeAll_Click);
    connect(cmdIgnore, &QPushButton::clicked, this, &SpellDialog::cmdIgnore_Click);
    connect(cmdIgnoreAll, &QPushButton::clicked, this, &SpellDialog::cmdIgnoreAll_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &SpellDialog::cmdAdd_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &SpellDialog::cmdCancel_Click);
    // Moving through the list by mouse or keys offers the current suggestion.
    connect(lstSuggestions, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* current) { lstSuggestions_Click(current); });
    connect(lstSuggestions, &QListWidget::itemDoubleClicked, this, &SpellDialog::lstSuggestions_DblClick);
}

void SpellDialog::ShowWord(const QString& word, const QStringList& suggestions)
{
    // A fresh default decision is Cancel, which is what remains when the dialog is closed by Esc
    // or the title bar.
    m_decision = SpellDecision{};
    txtNotInDictionary->setText(word);
    lstSuggestions->clear();
    lstSuggestions->addItems(suggestions);
    // Making row 0 current fires currentItemChanged, so the first suggestion reaches "Change to"
    // before the line below sets it again.
    if (!suggestions.isEmpty())
        lstSuggestions->setCurrentRow(0);
    // With no suggestions the unknown word itself is offered, so Change leaves the text as it was
    // unless the user edits the field.
    txtChangeTo->setText(suggestions.isEmpty() ? word : suggestions.first());
    // Selecting the whole offer lets the user's typing replace it outright.
    txtChangeTo->selectAll();
    txtChangeTo->setFocus();
}

void SpellDialog::finish(SpellAction action)
{
    m_decision.action = action;
    // The field's text is stored for every action, though only Change and Change All use it.
    m_decision.replacement = txtChangeTo->text();
    if (action == SpellAction::Cancel)
        reject();
    else
        accept();
}

void SpellDialog::cmdChange_Click() { finish(SpellAction::Change); }
void SpellDialog::cmdChangeAll_Click() { finish(SpellAction::ChangeAll); }
void SpellDialog::cmdIgnore_Click() { finish(SpellAction::Ignore); }
void SpellDialog::cmdIgnoreAll_Click() { finish(SpellAction::IgnoreAll); }
void SpellDialog::cmdAdd_Click() { finish(SpellAction::Add); }
void SpellDialog::cmdCancel_Click() { finish(SpellAction::Cancel); }

void SpellDialog::lstSuggestions_Click(QListWidgetItem* item)
{
    // clear() in ShowWord fires currentItemChanged with a null item, which must not touch the
    // field.
    if (item)
        txtChangeTo->setText(item->text());
}

// A double click on a suggestion takes it at once.
void SpellDialog::lstSuggestions_DblClick(QListWidgetItem* item)
{
    if (!item)
        return;
    txtChangeTo->setText(item->text());
    cmdChange_Click();
}
