/*
 * A dialog that writes a SCRIPT element. The constructor lays out the language combo, the two
 * check boxes and the buttons, then fills them with a default ScriptTagFields. fields() and fill()
 * convert between the widgets and that struct. On OK, Command1_Click builds the tags with
 * BuildScriptTags in upper case. It then either wraps the target's selection in them or inserts an
 * empty element at the HEAD insert position. Every step goes through writeOrRefuse.
 */
#include "commands/frmScriptTags.h"

#include "documents/DocumentCommands.h"
#include "documents/EditingPrimitives.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/TagCase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The CRLF line end is used for every line break the element is written with.
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

frmScriptTags::frmScriptTags(QWidget* parent)
    : HtmlDialog("frmScriptTags", QStringLiteral("Script tags"), kScriptTagsHelpContext, parent)
{
    Combo1 = named(new QComboBox(this), "Combo1");
    // The combo is editable so a language missing from the list can be typed; currentText returns
    // the typed text.
    Combo1->setEditable(true);
    Combo1->addItems(ScriptLanguages());
    Combo1->setMinimumWidth(160);
    Check1 = named(new QCheckBox(QStringLiteral("RunAt=Server"), this), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Insert script tags into HEAD section"), this), "Check2");

    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    // Cancel never becomes the default button, so Enter keeps meaning OK.
    Command2->setAutoDefault(false);
    Command3 = makeHelpButton("Command3");

    auto* language = new QFormLayout;
    auto* label = named(new QLabel(QStringLiteral("&Language:"), this), "Label1");
    label->setBuddy(Combo1);
    language->addRow(label, Combo1);
    auto* fieldsLayout = new QVBoxLayout;
    fieldsLayout->addLayout(language);
    fieldsLayout->addWidget(Check1);
    fieldsLayout->addWidget(Check2);
    fieldsLayout->addStretch(1);
    auto* buttons = ButtonColumn({Command1, Command2}, Command3);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fieldsLayout, 1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &frmScriptTags::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmScriptTags::Command2_Click);

    // The dialog opens on a default-constructed field set.
    fill(ScriptTagFields{});
}

ScriptTagFields frmScriptTags::fields() const
{
    return ScriptTagFields{Combo1->currentText(), Check1->isChecked(), Check2->isChecked()};
}

void frmScriptTags::fill(const ScriptTagFields& fields)
{
    Combo1->setEditText(fields.language);
    Check1->setChecked(fields.runAtServer);
    Check2->setChecked(fields.intoHead);
}

void frmScriptTags::Command1_Click()
{
    const ScriptTagFields script = fields();
    const ScriptTags tags = BuildScriptTags(script, TagCaseUpper());
    const RichTextBox* box = target();
    // Into the HEAD when asked, else around the selection; the caret ends inside the element, on its
    // script line. A page without a HEAD end tag is said so, and the dialog stays open.
    if (!box || !script.intoHead) {
        const QString selected = box ? box->SelText() : QString();
        Markup element{tags.start + kCrLf + selected + kCrLf + tags.end};
        // The caret lands just after the selection, before the CRLF that precedes the end tag; a
        // 20-character start tag around 5 selected characters gives 20 + 2 + 5 = 27.
        element.caret = tags.start.size() + kCrLf.size() + selected.size();
        writeOrRefuse(element);
        return;
    }
    const qsizetype head = HeadInsertPosition(box->Text());
    // A negative position means the page has no HEAD end tag; the refusal is raised with Check2
    // passed to writeOrRefuse.
    if (head < 0) {
        writeOrRefuse(Markup::refuse(kNoHeadEndRefusal), Check2);
        return;
    }
    writeOrRefuse(Markup{}, nullptr, [&](OneStepWrite& step) {
        // A zero-length replace inserts without removing anything. The caret goes to the empty
        // line between the tags: head 100 with a 20-character start tag gives 100 + 20 + 2 = 122.
        step.replace(head, 0, tags.start + kCrLf + kCrLf + tags.end + kCrLf);
        step.box()->setSelStart(head + tags.start.size() + kCrLf.size());
    });
}

// Cancel reuses reject, so it closes the same way Escape does.
void frmScriptTags::Command2_Click() { reject(); }

void InstallScriptTagsCommand() { InstallModalDialogCommand<frmScriptTags, ScriptTagFields>(Cmd::frmScriptTags); }
