// What every dialog that writes markup shares: its object name and caption, the help topic its
// help button and F1 open, the text control OK writes into, and edit-tag mode ended on every close.
// A dialog is a thin window over a pure builder (see docs/architecture.md, "The shape of a dialog").
#pragma once

#include "documents/DocumentCommands.h"
#include "documents/EditingPrimitives.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/Platform.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QPushButton;
class RichTextBox;

// What a builder gives back: the exact HTML to write, or the message that refuses it (the dialog
// then shows the message and stays open, with nothing written).
struct Markup {
    QString html;
    QString refusal;
    bool refused() const { return !refusal.isEmpty(); }
    static Markup refuse(const QString& message) { return Markup{QString(), message}; }
    bool operator==(const Markup&) const = default;
};

class HtmlDialog : public QDialog {
    Q_OBJECT
public:
    HtmlDialog(const char* objectName, const QString& caption, int helpContext, QWidget* parent = nullptr);

    // The text control OK writes into; nullptr when no document is open.
    void setTarget(RichTextBox* target) { m_target = target; }
    RichTextBox* target() const { return m_target.data(); }

    // Runs once however the dialog closes (OK, Cancel, Esc, the close box).
    void done(int result) override;

protected:
    // The help button: a picture button without caption that opens the dialog's help topic.
    QPushButton* makeHelpButton(const char* name);
    void showHelp();
    // Ends edit-tag mode; dialogs that keep it (or do more) override.
    virtual void Form_Unload();
    // Shows a refusal in a message box with the program's title.
    static void refuse(const QString& message);
    // Gives the target control the focus again, as every writer does after closing.
    void focusTarget() const;
    // OK's last step: a refusal is shown, the focus goes to refusalFocus and the dialog stays open
    // (false); otherwise the undo snapshot is taken (unless the dialog took it before its checks),
    // the markup replaces the target's selection, the dialog closes and the target gets the focus.
    enum class Snapshot { WhenWriting, TakenAlready };
    bool writeOrRefuse(const Markup& markup, QWidget* refusalFocus, Snapshot snapshot = Snapshot::WhenWriting);

private:
    int m_helpContext;
    QPointer<RichTextBox> m_target;
    bool m_unloaded = false;
};

// Whether a dialog command shows its dialog while no document is open (its OK then writes nothing).
enum class WithoutDocument { ShowNothing, ShowDialog };

// Installs the command that shows a dialog modally over the current document (the window whose menu
// ran it, else the active one): it loads the default instance, hands it the document's text control, fills it when the command carries Fields (Edit Tag),
// shows it and unloads it. With no document open nothing is shown, unless withoutDocument says so.
template <typename Dialog, typename Fields>
void InstallModalDialogCommand(Cmd command, WithoutDocument withoutDocument = WithoutDocument::ShowNothing)
{
    InstallCommand(command, [withoutDocument](const CommandArgs& args) {
        Form2* form = DocumentFor(args);
        if (!form && withoutDocument == WithoutDocument::ShowNothing)
            return;
        Dialog* dialog = DefaultInstance<Dialog>::get();
        dialog->setTarget(form ? form->RichTextBox1 : nullptr);
        if (const auto fields = FieldsOf<Fields>(args))
            dialog->fill(*fields);
        ShowModal(dialog);
        DefaultInstance<Dialog>::unload();
    });
}
