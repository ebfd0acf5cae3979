/*
 * Keeps every document window and its state in two parallel lists indexed by the window's Tag,
 * with slot 0 never used. FindFreeDocumentIndex picks a slot, LoadDocumentWindow puts a window
 * into it, and DocStateOf maps a window back to its state through Tag. DocumentWindowOf finds an
 * open window by its caption or by file identity, and the save button follows the active window's
 * Changed flag.
 */
#include "documents/DocumentTables.h"

#include "documents/Form2.h"
#include "documents/MenuLevels.h"
#include "documents/RichTextBox.h"
#include "platform/FrameLink.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QAction>
#include <QMdiSubWindow>

// Parallel to gDocStates; an entry goes null once its window is deleted.
QList<QPointer<Form2>> gDocuments;
QList<DocState> gDocStates;
int gCurrentDocIndex = 0;

namespace {

// Index 0 and indexes past the end count as unused.
bool inUse(int index)
{
    return index >= 1 && index < gDocStates.size() && !gDocStates[index].Closed;
}

// Whether form holds the file path names; identity is that file's, when there is one.
bool holdsFile(const Form2* form, const QString& path, const std::optional<FileIdentity>& identity)
{
    const QString caption = form->Caption();
    // An exact caption match needs no file-system lookup, so it also covers paths that no longer
    // exist.
    if (caption == path)
        return true;
    if (!identity || IsUntitledCaption(caption))
        return false;
    // The file the window read or last wrote, and the one its caption names now (another program
    // may have put a new file there).
    const DocState* state = DocStateOf(form);
    return (state && state->OnDisk && state->OnDisk->identity == *identity) || FileIdentityOf(caption) == identity;
}

} // namespace

Form2* DocumentWindowOf(const QString& path, const Form2* except)
{
    const std::optional<FileIdentity> identity = FileIdentityOf(path);
    for (int i = 1; i < gDocuments.size(); ++i) {
        Form2* form = gDocuments[i];
        // Windows that are closed or unloaded are skipped even while their slot still holds a
        // pointer.
        if (form && form != except && inUse(i) && !form->isUnloaded() && holdsFile(form, path, identity))
            return form;
    }
    return nullptr;
}

bool IsDocumentOpen(const QString& path)
{
    return DocumentWindowOf(path) != nullptr;
}

bool DocumentHoldsFile(const Form2* form, const QString& path)
{
    return form && holdsFile(form, path, FileIdentityOf(path));
}

void NoteDocumentOnDisk(const Form2* form, std::optional<FileStamp> stamp)
{
    // An untitled window (a template's page) is a new document, which holds no file.
    if (DocState* state = DocStateOf(form))
        state->OnDisk = IsUntitledCaption(form->Caption()) ? std::nullopt : stamp;
}

bool AnyDocumentOpen()
{
    for (int i = 1; i < gDocStates.size(); ++i)
        if (!gDocStates[i].Closed)
            return true;
    return false;
}

// Returns the lowest closed slot, or else a new slot at the end; the first call fills slot 0 and
// slot 1 and returns 1.
int FindFreeDocumentIndex()
{
    if (gDocStates.isEmpty()) {
        gDocuments = {nullptr, nullptr};
        gDocStates = {DocState{}, DocState{}};
        return 1;
    }
    for (int i = 1; i < gDocStates.size(); ++i) {
        if (gDocStates[i].Closed) {
            // A closed window's changes went with it; the new document starts unchanged.
            gDocStates[i] = DocState{};
            return i;
        }
    }
    gDocuments.append(nullptr);
    gDocStates.append(DocState{});
    return int(gDocStates.size()) - 1;
}

Form2* LoadDocumentWindow(int index)
{
    // Grows both lists so that index is valid in each, even when the caller did not take it from
    // FindFreeDocumentIndex.
    while (gDocuments.size() <= index)
        gDocuments.append(nullptr);
    while (gDocStates.size() <= index)
        gDocStates.append(DocState{});
    Form2* form = gDocuments[index];
    if (!form || form->isUnloaded()) {
        form = new Form2();
        gDocuments[index] = form;
    }
    // Tag must be set before Form_Load, because DocStateOf finds the state through it.
    form->Tag = index;
    form->Form_Load();
    return form;
}

static void applyWindowState(Form2* form, bool cascaded)
{
    QMdiSubWindow* sub = form->subWindow();
    if (!sub)
        return;
    if (cascaded)
        sub->showNormal();
    else
        sub->showMaximized();
}

Form2* NewDocument()
{
    // This is checked before the new slot is taken, so it tells whether this is the first open
    // document.
    if (!AnyDocumentOpen())
        EnableDocumentButtons();
    const int index = FindFreeDocumentIndex();
    gCurrentDocIndex = index;
    Form2* form = LoadDocumentWindow(index);
    form->setCaption(UntitledCaption(index));
    applyWindowState(form, gRTFCascaded == 1);
    form->ApplyDocumentFont();
    ApplyMenuSystem(gMenuSystem);
    SetSaveButtonEnabled(false);
    form->RichTextBox1->setVisible(true);
    return form;
}

DocState* DocStateOf(const Form2* form)
{
    // A window whose Tag is outside 1 up to size−1 has no state, and callers then treat it as
    // unchanged.
    if (!form || form->Tag < 1 || form->Tag >= gDocStates.size())
        return nullptr;
    return &gDocStates[form->Tag];
}

QString UntitledCaption(int index)
{
    // For example, index 3 gives "Untitled:3".
    return QStringLiteral("Untitled:") + QString::number(index);
}

bool IsUntitledCaption(const QString& caption)
{
    // The check is case-sensitive and looks only at the first 8 characters, so "Untitled:12" and
    // plain "Untitled" both match.
    return caption.left(8) == QLatin1String("Untitled");
}

QString DocumentSizeText(qint64 length)
{
    return Str(length) + QStringLiteral(" bytes");
}

QString DocumentLineText(int zeroBasedLine)
{
    return QStringLiteral("Line: ") + Str(zeroBasedLine + 1);
}

bool IsPristineFirstDocument(const QString& caption, bool changed)
{
    // The caption is lowercased here, so "UNTITLED:1" also counts.
    return !changed && caption.toLower() == QLatin1String("untitled:1");
}

bool IsPristineFirstWindow(const Form2* form)
{
    if (!form)
        return false;
    const DocState* state = DocStateOf(form);
    return IsPristineFirstDocument(form->Caption(), state && state->Changed);
}

void SetSaveButtonEnabled(bool enabled)
{
    if (IFrame* frame = FrameIfLoaded())
        frame->setSaveButtonEnabled(enabled);
}

void UpdateSaveButton()
{
    const DocState* state = DocStateOf(ActiveForm());
    SetSaveButtonEnabled(state && state->Changed);
}

void ResetDocumentTablesForTesting()
{
    // The loop runs over a copy, so deleting windows cannot disturb the list it walks.
    const QList<QPointer<Form2>> windows = gDocuments;
    for (const QPointer<Form2>& form : windows) {
        if (!form)
            continue;
        // The frame around a document window goes with it.
        if (QMdiSubWindow* sub = form->subWindow())
            delete sub;
        else
            delete form.data();
    }
    gDocuments.clear();
    gDocStates.clear();
    gCurrentDocIndex = 0;
}
