#include "common/HtmlDialog.h"

#include "common/OneStepWrite.h"
#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "platform/FrameLink.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"

#include <QPushButton>
#include <QStyle>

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
    if (!box || (!write && text.isEmpty()))
        return true;
    if (m_policy.snapshot == Snapshot::WhenWriting)
        SaveUndoState(box);
    OneStepWrite step(box);
    if (write) {
        write(step);
        return true;
    }
    const qint64 start = box->SelStart();
    step.replaceSelection(text);
    // Counted as the control counts: a lone CR or LF in the markup becomes a CR LF there.
    if (!startTagOnly && markup.caret >= 0)
        box->setSelStart(start + RichTextBox::ToCrLf(text.left(markup.caret)).size());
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
