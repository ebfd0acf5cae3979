// "Script tags": a SCRIPT element with its language, run by the server when asked, written at the
// caret (around the selection) or into the page's HEAD.
#pragma once

#include "commands/ScriptElement.h"
#include "common/HtmlDialog.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class frmScriptTags : public HtmlDialog {
    Q_OBJECT
public:
    explicit frmScriptTags(QWidget* parent = nullptr);

    QComboBox* Combo1 = nullptr;     // "Language:"
    QCheckBox* Check1 = nullptr;     // "RunAt=Server"
    QCheckBox* Check2 = nullptr;     // "Insert script tags into HEAD section"
    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // Cancel
    QPushButton* Command3 = nullptr; // help

    ScriptTagFields fields() const;
    void fill(const ScriptTagFields& fields);

    void Command1_Click();
    void Command2_Click();
};

inline constexpr int kScriptTagsHelpContext = 45;

// Writes the element into box: into the HEAD when asked and the page has one, else in place of the
// selection with the selected text inside it. The caret ends inside the element, on its script line.
void WriteScriptElement(RichTextBox* box, const ScriptTagFields& fields, bool tagCaseUpper);

// The frmScriptTags command: shows the dialog modally over the current document and unloads it.
void InstallScriptTagsCommand();
