#include "common/HtmlDialog.h"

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

bool HtmlDialog::writeOrRefuse(const Markup& markup, QWidget* refusalFocus, Snapshot snapshot)
{
    if (markup.refused()) {
        refuse(markup.refusal);
        if (refusalFocus)
            refusalFocus->setFocus();
        return false;
    }
    if (RichTextBox* box = target()) {
        if (snapshot == Snapshot::WhenWriting)
            SaveUndoState(box);
        box->setSelText(markup.html);
    }
    accept();
    focusTarget();
    return true;
}

void HtmlDialog::focusTarget() const
{
    if (RichTextBox* box = target())
        box->SetFocus();
}
