// The "Spelling" dialog: shows a word that is not in the dictionary with suggestions and lets the
// user change, ignore or add it, or cancel the check. Shown once per unknown word.
#pragma once

#include "documents/SpellCheck.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class SpellDialog : public QDialog {
    Q_OBJECT
public:
    explicit SpellDialog(QWidget* parent = nullptr);

    QLineEdit* txtNotInDictionary = nullptr;
    QLineEdit* txtChangeTo = nullptr;
    QListWidget* lstSuggestions = nullptr;
    QPushButton* cmdChange = nullptr;
    QPushButton* cmdChangeAll = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdIgnoreAll = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Fills the dialog for the next word; the first suggestion (or the word itself) is offered.
    void ShowWord(const QString& word, const QStringList& suggestions);
    // The button the user pressed; Cancel when the dialog was closed any other way.
    SpellDecision Decision() const { return m_decision; }

    void cmdChange_Click();
    void cmdChangeAll_Click();
    void cmdIgnore_Click();
    void cmdIgnoreAll_Click();
    void cmdAdd_Click();
    void cmdCancel_Click();
    void lstSuggestions_Click(QListWidgetItem* item);
    void lstSuggestions_DblClick(QListWidgetItem* item);

private:
    void finish(SpellAction action);
    SpellDecision m_decision;
};
