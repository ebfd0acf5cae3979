/*
 * Shared behaviour of the markup dialogs: construction names the window, ties it to its help topic
 * and points it at the active text control, and done runs Form_Unload once before closing.
 * writeAndStay checks a builder's result and writes it into the target through one OneStepWrite,
 * so one Undo takes it back; writeOrRefuse adds closing and refocusing when the write goes ahead.
 * When edit-tag mode is on as a write begins, the attributes Edit Tag keeps are then written into
 * the tag just written.
 */
#include "common/HtmlDialog.h"

#include "common/EditTagRegistry.h"
#include "common/OneStepWrite.h"
#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "platform/FrameLink.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"

#include <QPushButton>
#include <QStyle>

namespace {

// Edit Tag's kept attributes, written into the tag just written in place of the old one.
void carryKeptAttributes(OneStepWrite& step, qint64 from, qint64 writtenEnd)
{
    RichTextBox* box = step.box();
    if (!box || gEditTagKept.carriesNothing())
        return;
    const auto insertion = KeptAttributesInsertion(box->Text(), from, writtenEnd, gEditTagKept);
    if (!insertion)
        return;
    // The caret is read before the insertion moves it after the inserted text, then put back,
    // shifted by the inserted length when the insertion is at or before it: caret 20, 5 characters
    // inserted at 10, caret 25.
    const qint64 caret = box->SelStart();
    step.replace(insertion->at, 0, insertion->text);
    box->setSelStart(insertion->at <= caret ? caret + insertion->text.size() : caret);
}

} // namespace

// With no parent given, the frame window, when loaded, becomes the parent.
HtmlDialog::HtmlDialog(const char* objectName, const QString& caption, int helpContext, QWidget* parent)
    : QDialog(parent ? parent : FrameWindowIfLoaded())
    , m_helpContext(helpContext)
{
    setObjectName(QLatin1String(objectName));
    setWindowTitle(caption);
    SetHelpContext(this, helpContext);
    setTarget(ActiveText());
}

QPushButton* HtmlDialog::makeHelpButton(const char* name)
{
    auto* button = named(new QPushButton(HelpButtonIcon(), QString(), this), name,
                         QStringLiteral("Click here for help..."));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &HtmlDialog::showHelp);
    return button;
}

void HtmlDialog::showHelp() { platform().help->showTopic(m_helpContext); }

void HtmlDialog::Form_Unload() { gEditTagMode = 0; }

void HtmlDialog::done(int result)
{
    // The flag makes Form_Unload run once even when done is reached more than once.
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    QDialog::done(result);
}

void HtmlDialog::refuse(const QString& message) { MsgBox(message, vbOKOnly, kAppTitle); }

void HtmlDialog::opening(const CommandArgs&) {}

bool HtmlDialog::writeAndStay(const Markup& markup, QWidget* refusalFocus, const Writer& write)
{
    RichTextBox* box = target();
    // Under EvenIfRefused the snapshot comes before the refusal check, so it is taken even when
    // nothing is written.
    if (box && m_policy.snapshot == Snapshot::EvenIfRefused)
        SaveUndoState(box);
    if (markup.refused()) {
        refuse(markup.refusal);
        if (refusalFocus)
            refusalFocus->setFocus();
        return false;
    }
    const bool startTagOnly = gEditTagMode == 1 && !markup.startTag.isEmpty();
    const QString& text = startTagOnly ? markup.startTag : markup.html;
    // With no target, or empty text and no writer, nothing is written, yet true still lets
    // writeOrRefuse close the dialog.
    if (!box || (!write && text.isEmpty()))
        return true;
    if (m_policy.snapshot == Snapshot::WhenWriting)
        SaveUndoState(box);
    // The primitives end edit-tag mode as they write.
    const bool fromEditTag = gEditTagMode == 1;
    OneStepWrite step(box);
    // Read before writing so that start, replaced length and the change in length give where the
    // written text ends: 10 characters at 100 replaced by 15 end at 100 + 10 + 5 = 115.
    const qint64 start = box->SelStart();
    const qint64 replaced = box->SelLength();
    const qint64 lengthBefore = box->TextLength();
    if (write) {
        write(step);
    } else {
        step.replaceSelection(text);
        // Counted as the control counts: a lone CR or LF in the markup becomes a CR LF there.
        if (!startTagOnly && markup.caret >= 0)
            box->setSelStart(start + RichTextBox::ToCrLf(text.left(markup.caret)).size());
    }
    if (fromEditTag)
        carryKeptAttributes(step, start, start + replaced + box->TextLength() - lengthBefore);
    return true;
}

bool HtmlDialog::writeOrRefuse(const Markup& markup, QWidget* refusalFocus, const Writer& write)
{
    if (!writeAndStay(markup, refusalFocus, write))
        return false;
    closeWritten();
    return true;
}

void HtmlDialog::closeWritten()
{
    accept();
    if (m_policy.focusTargetWhenClosed)
        focusTarget();
}

void HtmlDialog::focusTarget() const
{
    if (RichTextBox* box = target())
        box->SetFocus();
}
