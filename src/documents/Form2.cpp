/*
 * The document window: one RichTextBox filling the widget, whose key and mouse events reach the
 * handlers below through eventFilter, and whose text changes set the window's DocState Changed
 * mark and refresh the main window's status panels and Save button. Form_Load finishes the setup
 * after construction, adding the window to the frame and copying word wrap, file-list and toolbar
 * settings into its menus. Closing runs through closeEvent into Form_Unload, which may ask to save
 * and can cancel. m_unloaded makes the unload work happen once, whether it comes from Form_Unload
 * or from the destructor.
 */
#include "documents/Form2.h"

#include "documents/DocumentFile.h"
#include "documents/DocumentTables.h"
#include "documents/MenuLevels.h"
#include "documents/OpenDocument.h"
#include "documents/RichTextBox.h"
#include "documents/SaveDocument.h"
#include "documents/TagColoring.h"
#include "platform/CommandTable.h"
#include "platform/FrameLink.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QCloseEvent>
#include <QAction>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// With no frame loaded the text goes nowhere; callers need not check.
void setPanel(int panel, const QString& text)
{
    if (IFrame* frame = FrameIfLoaded())
        frame->setStatusPanelText(panel, text);
}

// Key codes as the handlers compare them: Esc is 27, letters and digits their capitals' codes.
int keyCodeOf(const QKeyEvent* event)
{
    // Keys with no case here, such as the arrows, keep Qt's own codes, which lie far above 255 and
    // so match none of the small codes the handlers test.
    switch (event->key()) {
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    default:
        return event->key();
    }
}

} // namespace

Form2::Form2(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form2"));
    RichTextBox1 = new RichTextBox(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RichTextBox1);

    // The right button opens this window's Edit menu instead of the control's own menu.
    RichTextBox1->setContextMenuPolicy(Qt::NoContextMenu);
    RichTextBox1->viewport()->setMouseTracking(true);
    RichTextBox1->installEventFilter(this);
    RichTextBox1->viewport()->installEventFilter(this);
    SizeCounter = new DocumentSizeCounter(this);
    connect(RichTextBox1, &RichTextBox::Change, this, &Form2::RichTextBox1_Change);
    // The line panel follows the caret also when a command moves it (a new page, Find), not only
    // on clicks and key releases.
    connect(RichTextBox1, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        // Only the active window writes the panels, and caret moves made while tags are being
        // coloured leave the line panel alone.
        if (ActiveForm() == this && !IsColorizing(this))
            showStatusTexts(false);
    });

    buildMenus();
}

Form2::~Form2()
{
    // The text control is a child and outlives this body, so its last signals must not reach the
    // half-destroyed window.
    disconnect(RichTextBox1, nullptr, this, nullptr);
    // Destroyed without closing (the main window went away): the entry is free all the same.
    if (!m_unloaded) {
        m_unloaded = true;
        // The Tag check keeps a destroyed window from freeing an entry that the table no longer
        // gives it.
        if (DocState* state = DocStateOf(this); state && gDocuments.value(Tag) == this)
            state->Closed = true;
    }
}

QMdiSubWindow* Form2::subWindow() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

// An empty family or a size of 0 or less keeps the control's current font; setting the selection's
// font as well makes new typing use it.
void Form2::ApplyDocumentFont()
{
    const ScreenFont font = DocumentScreenFont();
    if (!font.family.isEmpty()) {
        RichTextBox1->setFontName(font.family);
        RichTextBox1->setSelFontName(font.family);
    }
    if (font.pointSize > 0) {
        RichTextBox1->setFontSize(font.pointSize);
        RichTextBox1->setSelFontSize(font.pointSize);
    }
    RichTextBox1->setSelBold(false);
}

void Form2::Form_Load()
{
    // Tab stops every 200 twips.
    RichTextBox1->setTabStopDistance(TwipsToPixels(200));
    // Showing must not count as a change of the text.
    {
        ColorizeGuard guard(this);
        if (IFrame* frame = Frame())
            frame->addDocumentWindow(this);
        // F1 opens the help file's contents until a Help item gives the window a topic of its own.
        SetHelpContext(this, 0);
    }

    // gWordWrap is the program-wide choice: 1 wraps, anything else does not.
    applyWordWrap(gWordWrap == 1);

    mnuFileList->setChecked(SettingFlag(Setting::ShowFileList, {FlagRead::On}));

    const QString filter = SettingText(Setting::FileList);
    // At most one filter mark is set; a setting other than these four leaves all four unchecked.
    mnuHTMLview->setChecked(filter == QLatin1String("html"));
    mnuImageview->setChecked(filter == QLatin1String("image"));
    mnuBothview->setChecked(filter == QLatin1String("both"));
    mnuAllFileview->setChecked(filter == QLatin1String("all"));

    const std::pair<QAction*, Setting> toolbars[] = {
        {mnuViewToolbarList, Setting::ListToolbar},
        {mnuViewToolbarTable, Setting::TableToolbar},
        {mnuViewToolbarForm, Setting::FormToolbar},
        {mnuViewToolbarCustom, Setting::CustomToolbar},
    };
    for (const auto& [action, shown] : toolbars)
        action->setChecked(SettingFlag(shown));
}

void Form2::Form_Activate()
{
    const DocState* state = DocStateOf(this);
    setPanel(3, DocumentSizeText(DocumentSizeOf(this)));
    // With no state record the Save button is disabled, as for an unchanged text.
    SetSaveButtonEnabled(state && state->Changed);
}

void Form2::applyWordWrap(bool wrap)
{
    RichTextBox1->setWordWrap(wrap);
    mnuWordWrap->setChecked(wrap);
}

void Form2::Form_Resize()
{
    applyWordWrap(mnuWordWrap->isChecked());
}

void Form2::mnuWordWrap_Click()
{
    // The control's own state is the truth: the menu has already flipped a triggered check mark.
    const bool wrap = !RichTextBox1->WordWrap();
    applyWordWrap(wrap);
    // Kept for windows loaded later.
    gWordWrap = wrap ? 1 : 0;
}

void Form2::Form_KeyDown(int KeyCode, int Shift)
{
    // Esc sets the cancel request for tag colouring; any other key clears it again.
    gColorizeCancel = KeyCode == 27 ? 1 : 0;
}

void Form2::showStatusTexts(bool sizeToo)
{
    if (sizeToo)
        setPanel(3, DocumentSizeText(DocumentSizeOf(this)));
    Form2* active = ActiveForm();
    // A background window still shows the active window's line, so the panel always matches the
    // window in front. GetLineFromChar counts from 0, which DocumentLineText turns into "Line:  1"
    // for the first line.
    RichTextBox* box = active ? active->RichTextBox1 : RichTextBox1;
    setPanel(4, DocumentLineText(box->GetLineFromChar(box->SelStart())));
}

void Form2::RichTextBox1_Change()
{
    if (IsColorizing(this))
        return;
    if (DocState* state = DocStateOf(this))
        state->Changed = true;
    // A write into a window in the background must not repaint the active one's button and texts.
    const Form2* active = ActiveForm();
    // With no active window, as while the first window is still being set up, this window counts
    // as the active one.
    if (!active || active == this) {
        SetSaveButtonEnabled(true);
        showStatusTexts(true);
    }
    unsetCursor();
}

void Form2::RichTextBox1_Click()
{
    showStatusTexts(false);
}

void Form2::RichTextBox1_KeyUp(int KeyCode, int Shift)
{
    showStatusTexts(false);
}

void Form2::RichTextBox1_MouseDown(int Button, int Shift, const QPoint& globalPos)
{
    if (Button == 2)
        EditMenu->popup(globalPos);
}

void Form2::RichTextBox1_MouseMove()
{
    if (QWidget* frame = FrameWindowIfLoaded())
        frame->unsetCursor();
    setPanel(1, QStringLiteral("Press F1 for Help"));
}

bool Form2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RichTextBox1) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            Form_KeyDown(keyCodeOf(key), ShiftState(key->modifiers()));
        } else if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            RichTextBox1_KeyUp(keyCodeOf(key), ShiftState(key->modifiers()));
        }
    } else if (watched == RichTextBox1->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Right is 2 and middle is 4; any other button counts as 1, the left.
            const int button = mouse->button() == Qt::RightButton ? 2
                               : mouse->button() == Qt::MiddleButton ? 4
                                                                      : 1;
            RichTextBox1_MouseDown(button, ShiftState(mouse->modifiers()), mouse->globalPosition().toPoint());
            // The right-button press is swallowed, so the control neither moves its caret nor
            // loses its selection under the popup menu.
            if (button == 2)
                return true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                RichTextBox1_Click();
        } else if (event->type() == QEvent::MouseMove) {
            RichTextBox1_MouseMove();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void Form2::closeEvent(QCloseEvent* event)
{
    bool cancel = false;
    Form_Unload(cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

bool Form2::Unload()
{
    // The answer is m_unloaded afterwards: false when the save prompt was cancelled and the window
    // stays. Inside the main window the subwindow is closed, which closes this widget in turn.
    if (m_unloaded)
        return true;
    if (QMdiSubWindow* sub = subWindow())
        sub->close();
    else
        close();
    return m_unloaded;
}

void Form2::Form_Unload(bool& Cancel)
{
    if (m_unloaded)
        return;
    DocState* state = DocStateOf(this);
    if (state && state->Changed) {
        const QString title = FrameTitle();
        int answer = MsgBox(QStringLiteral("The text in [") + Caption() + QStringLiteral("] has changed.") +
                                QStringLiteral("\n\r") + QStringLiteral("Do you want to save the changes?"),
                            vbYesNoCancel | vbExclamation | vbDefaultButton1, title);
        // Yes saves, under a name from the Save As dialog for an untitled document.
        if (answer == vbYes) {
            const QString name = IsUntitledCaption(Caption()) ? ShowSaveAsDialog() : Caption();
            // A cancelled dialog or a failed write keeps the window and its text.
            if (name.isEmpty() || !SaveFileOnUnload(name))
                answer = vbCancel;
        }
        // Cancel, or a Yes whose save did not happen, keeps the window and returns the focus to
        // the active document.
        if (answer != vbYes && answer != vbNo) {
            Cancel = true;
            if (Form2* active = ActiveForm())
                active->RichTextBox1->SetFocus();
            return;
        }
    }
    // Set before the entry is freed, so the destructor does no second release.
    m_unloaded = true;
    if (state)
        state->Closed = true;
    // Closing the last open document disables the buttons that need one.
    if (!AnyDocumentOpen())
        DisableDocumentButtons();
}

void Form2::FileClose_Click()
{
    Unload();
}

void Form2::mnuCloseAll_Click()
{
    // A cancelled prompt keeps its window; the others still close.
    const QList<QPointer<Form2>> windows = gDocuments;
    // The loop runs over a copy of the table. Windows that are gone or already unloaded are
    // skipped, and each of the others gets its own save prompt.
    for (const QPointer<Form2>& form : windows)
        if (form && !form->isUnloaded())
            form->Unload();
}

void Form2::FileExit_Click()
{
    if (QWidget* frame = FrameWindowIfLoaded())
        frame->close();
}

void Form2::mnuNewFile_Click() { RunCommand(Cmd::Templates); }

Form2* ActiveForm()
{
    IFrame* frame = FrameIfLoaded();
    // nullptr with no frame, or when the active subwindow holds something other than a document
    // window.
    return frame ? qobject_cast<Form2*>(frame->activeDocumentWindow()) : nullptr;
}
