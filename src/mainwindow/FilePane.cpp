/*
 * Builds the dockable File List pane of drive, folder and file lists and handles what the user
 * does in it. A drive or folder change refills the lists. A click shows a picture in the image
 * viewer. A double click opens a page or writes an image tag into the active document, and a right
 * click opens the file menu. One event filter watches the pane's area, the file list's viewport
 * and the main frame. Through it, resizes lay the lists out and keep the pane's width within
 * limits. The frame reads and sets the pane's width, its side, its visibility and the file list's
 * top; a folder-list height set before the pane has its real size stays pending until a resize can
 * apply it.
 */
#include "mainwindow/FilePane.h"

#include "common/FileListBoxes.h"
#include "common/frmPicViewer.h"
#include "documents/DocumentDrop.h"
#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/OpenDocument.h"
#include "documents/RecentFiles.h"
#include "documents/RichTextBox.h"
#include "documents/SaveDocument.h"
#include "documents/TagColoring.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/Startup.h"
#include "mainwindow/StatusBar.h"
#include "platform/Platform.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"
#include "settings/TagCase.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSplitter>

#include <algorithm>

const QString kImageViewerHint =
    QStringLiteral("Quorvan lets you preview your images with the Image viewer.") + QStringLiteral("\r\n\r\n") +
    QStringLiteral("To use the Image viewer, right-click on an image filename in the File List and select "
                   "'View with Image Viewer'.");

namespace {

// The comparison ignores case, so "PAGE.HTML" ends with "html".
bool EndsWithAny(const QString& name, std::initializer_list<const char*> endings)
{
    for (const char* ending : endings) {
        if (name.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The pane's own area; its preferred width is the pane's width, so the first layout uses it.
class PaneArea : public QWidget {
public:
    using QWidget::QWidget;
    int hintWidthTwips = FilePane::kDesignWidth;
    // The height is the fixed 5865 twips. The width follows hintWidthTwips, which
    // setPaneWidthTwips updates.
    QSize sizeHint() const override { return {TwipsToPixels(hintWidthTwips), TwipsToPixels(5865)}; }
};

// Right gives 2 and middle gives 4; left and any other button count as 1.
int ButtonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 1;
    }
}

} // namespace

// ---- Kinds of file ----

bool IsPageFileName(const QString& name)
{
    // Only the last four or three characters are tested, and "html" and "cgi" carry no dot, so
    // "index.shtml" counts as a page.
    return EndsWithAny(name.right(4), {".htm", "html", ".asp"}) || EndsWithAny(name.right(3), {"cgi", ".pl", ".js"});
}

bool IsInsertableImageName(const QString& name)
{
    // The dot is required: "a.gif" and "A.JPG" match, while "a.jpeg" does not.
    return EndsWithAny(name.right(4), {".gif", ".jpg"});
}

bool IsViewableImageName(const QString& name)
{
    // No dot is required here, so any name that ends in "bmp" is also viewable.
    return EndsWithAny(name.right(3), {"gif", "jpg", "bmp"});
}

bool IsCheckablePageName(const QString& name)
{
    // The whole name is tested, without a dot, so "a.htm" and "a.shtml" both match.
    return EndsWithAny(name, {"htm", "html"});
}

DoubleClickKind KindOfDoubleClick(const QString& name)
{
    if (IsPageFileName(name))
        return DoubleClickKind::Page;
    if (IsInsertableImageName(name))
        return DoubleClickKind::Image;
    return DoubleClickKind::Other;
}

void OpenPageFromPane(const QString& path)
{
    // An untouched first window is closed before the page opens, so the page takes its place.
    if (Form2* form = ActiveForm(); IsPristineFirstWindow(form))
        form->Unload();
    // A page that did not open stays off the list, as with File > Open.
    if (OpenDocumentFile(path))
        UpdateRecentFiles(path);
}

FilePane* TheFilePane()
{
    if (!MainFormLoaded())
        return nullptr;
    // dynamic_cast gives null when the frame's FilePane member holds some other kind of widget.
    return dynamic_cast<FilePane*>(MainForm()->FilePane);
}

QDockWidget* MDIForm1::CreateFilePane(MDIForm1* frame)
{
    auto* pane = new ::FilePane(frame); // the class, not the member of that name
    frame->FilePane = pane;
    return pane;
}

// ---- The pane ----

FilePane::FilePane(MDIForm1* frame)
    : QDockWidget(frame)
    , m_frame(frame)
{
    setObjectName(QStringLiteral("FilePane"));
    setWindowTitle(QStringLiteral("File List"));

    Picture3 = new PaneArea(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Drive1 = new DriveListBox(Picture3);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Lists = new QSplitter(Qt::Vertical, Picture3);
    Lists->setObjectName(QStringLiteral("Lists"));
    Dir1 = new DirListBox(Lists);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    File1 = new FileListBox(Lists);
    File1->setObjectName(QStringLiteral("File1"));
    Lists->addWidget(Dir1);
    Lists->addWidget(File1);
    Lists->setChildrenCollapsible(false);
    // Stretch factors of 0 and 1 give all extra height to the file list when the pane grows.
    Lists->setStretchFactor(0, 0);
    Lists->setStretchFactor(1, 1);
    // The handle is at least 3 pixels wide, even where 50 twips comes out smaller.
    Lists->setHandleWidth(std::max(3, TwipsToPixels(50)));
    // handle(1) is the bar between the folder list and the file list.
    Hsplitter = Lists->handle(1);
    Hsplitter->setObjectName(QStringLiteral("Hsplitter"));
    // The splitter's limits: the folder list keeps 200 twips, the file list 300.
    Dir1->setMinimumHeight(TwipsToPixels(kMinimumDirHeight));
    File1->setMinimumHeight(TwipsToPixels(kMinimumFileHeight));
    setWidget(Picture3);

    Picture3->installEventFilter(this);
    File1->viewport()->installEventFilter(this);
    File1->viewport()->setMouseTracking(true);
    frame->installEventFilter(this);

    connect(Drive1, &DriveListBox::Change, this, &FilePane::Drive1_Change);
    connect(Dir1, &DirListBox::Change, this, &FilePane::Dir1_Change);
    connect(File1, &FileListBox::Click, this, &FilePane::File1_Click);
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { File1_DblClick(); });
    // A drag of the bar records the folder list's height in twips and drops any pending height, so
    // the user's drag wins.
    connect(Lists, &QSplitter::splitterMoved, this, [this] {
        m_dirHeightTwips = PixelsToTwips(Lists->sizes().value(0));
        m_dirHeightPending = false;
    });

    // m_placing is true only while addDockWidget places the pane.
    m_placing = true;
    frame->addDockWidget(Qt::RightDockWidgetArea, this);
    m_placing = false;
    setUpDocking();
    applyWidthLimits();

}

QString FilePane::FolderPath() const
{
    return Dir1->Path();
}

QString FilePane::CurrentFileName() const
{
    return File1->FileName();
}

QString FilePane::CurrentFilePath() const
{
    const QString name = CurrentFileName();
    // The result is empty when no file is current, rather than the folder path alone.
    return name.isEmpty() ? QString() : JoinFolderAndName(File1->Path(), name);
}

QStringList FilePane::SelectedFileNames() const
{
    QStringList names;
    // Every row is checked. With none selected the result is empty, and the Copy, Move and Delete
    // loops do nothing.
    for (int i = 0; i < File1->ListCount(); ++i) {
        if (File1->Selected(i))
            names << File1->List(i);
    }
    return names;
}

void FilePane::Drive1_Change()
{
    // On failure the file list keeps its folder too, as the folder list reports no change.
    ChangeFolderListToDrive(Drive1, Dir1);
}

void FilePane::Dir1_Change()
{
    const auto pattern = FileListPattern(SettingText(Setting::FileList));
    // A setting that FileListPattern cannot read leaves the list's current pattern in place.
    File1->setPathAndPattern(Dir1->Path(), pattern.value_or(File1->Pattern()));
    Drive1->selectDriveOf(Dir1->Path());
}

void FilePane::Picture3_Resize()
{
    const int width = Picture3->width();
    const int height = Picture3->height();
    // The lists are 115 twips narrower than the pane area and are placed 25 twips in from its left
    // edge.
    const int listsWidth = width - TwipsToPixels(115);
    const int driveTop = TwipsToPixels(120);
    // The drive box is at least 315 twips tall, and taller when its own size hint asks for more.
    const int driveHeight = std::max(TwipsToPixels(315), Drive1->sizeHint().height());
    // A width or height that comes out below zero is not applied.
    if (listsWidth >= 0)
        Drive1->setGeometry(TwipsToPixels(25), driveTop, listsWidth, driveHeight);
    // The lists start at kListsTop or 45 twips below the drive box, whichever is lower, and end
    // 100 twips above the area's bottom.
    const int listsTop = std::max(TwipsToPixels(kListsTop), driveTop + driveHeight + TwipsToPixels(45));
    const int listsHeight = height - listsTop - TwipsToPixels(100);
    Lists->setGeometry(TwipsToPixels(25), listsTop, listsWidth >= 0 ? listsWidth : Lists->width(),
                       listsHeight >= 0 ? listsHeight : Lists->height());
    // A height set before the pane was shown is applied on the first resize that leaves room for
    // it.
    if (m_dirHeightPending)
        applyDirHeight();
}

void FilePane::applyDirHeight()
{
    const int handle = Lists->handleWidth();
    const int minimumDir = TwipsToPixels(kMinimumDirHeight);
    const int minimumFile = TwipsToPixels(kMinimumFileHeight);
    const int total = Lists->height() - handle;
    // Before the pane has its real size the height stays pending, so it is not squeezed.
    if (!Picture3->isVisible() || total < minimumDir + minimumFile)
        return;
    // Example: with minimums of 200 and 300 twips and 2000 twips to share, a saved 1900 becomes
    // 1700, so the file list keeps its 300.
    const int dir = std::clamp(TwipsToPixels(m_dirHeightTwips), minimumDir, total - minimumFile);
    Lists->setSizes({dir, total - dir});
    m_dirHeightPending = false;
}

void FilePane::File1_Click()
{
    // The first click ever shows the hint once, clears the flag and then still shows the picture.
    // Later clicks show pictures only while the viewer window exists.
    const bool firstTime = SettingNumber(Setting::PicViewerFirstTime) == 1;
    if (firstTime) {
        MsgBox(kImageViewerHint, vbOKOnly);
        SaveSettingNumber(Setting::PicViewerFirstTime, 0);
    } else if (!ImageViewerWindowExists()) {
        return;
    }
    if (IsViewableImageName(CurrentFileName()))
        ShowPictureInViewer(CurrentFilePath(), true);
    // The arrow keys go on moving through the list while the viewer follows.
    File1->setFocus(Qt::OtherFocusReason);
}

void FilePane::File1_DblClick()
{
    const QString name = CurrentFileName();
    if (name.isEmpty())
        return;
    switch (KindOfDoubleClick(name)) {
    case DoubleClickKind::Page:
        gOpenFileName = CurrentFilePath();
        OpenPageFromPane(gOpenFileName);
        // Save is switched off after the page opens.
        SetSaveButtonEnabled(false);
        break;
    case DoubleClickKind::Image: {
        // QPointer turns null if the window closes while the save reminder is up; the check after
        // it then stops before the insert.
        QPointer<Form2> form = ActiveForm();
        if (!form)
            return;
        const QString path = CurrentFilePath();
        gBrowsedDir = FolderPath();
        ShowSaveReminderIfDue(form);
        if (!form)
            return;
        // gBrowsedDir is set to the pane's folder before MakeRelativePath runs, and gRelativeLink
        // is read only after it.
        MakeRelativePath();
        // Written straight into the selection: no undo snapshot and no case rule for the name.
        form->RichTextBox1->setSelText(ImageTagText(gRelativeLink, name, PictureSize(path), TagCaseUpper()));
        break;
    }
    case DoubleClickKind::Other:
        break;
    }
    // Every name that is not empty ends with the focus back in the active document.
    focusActiveDocument();
}

void FilePane::File1_MouseMove()
{
    if (!m_frame->StatusBar1)
        return;
    // Panel 1 shows the colorizing message while gColorizing is 1 and the usage hint otherwise.
    m_frame->StatusBar1->setPanelText(
        1, gColorizing == 1
               ? QStringLiteral("Please wait while tags are being colorized...  Press Esc to cancel")
               : QStringLiteral("Drag and drop files into document, doubleclick to open, or right-click for more."));
}

void FilePane::File1_MouseDown(int Button, const QPoint& pos, const QPoint& globalPos)
{
    if (Button == 2) {
        // A right click on a file that is not selected makes it the current and only selected
        // file, so the menu acts on the file clicked; on a selected one it keeps the selection.
        if (QListWidgetItem* clicked = File1->itemAt(pos); clicked && !clicked->isSelected())
            File1->setCurrentItem(clicked, QItemSelectionModel::ClearAndSelect);
        // A right click on empty space with no current row shows no menu.
        if (File1->ListIndex() < 0)
            return;
        Form2* form = ActiveForm();
        if (!form)
            return;
        // The View item is shown only for names ending in gif, jpg or bmp.
        form->mnuRightFileView->setVisible(IsViewableImageName(CurrentFileName()));
        form->mnuRightFileMenu->popup(globalPos);
        return;
    }
    // The very first press on a picture shows the viewer hint (by the click) and starts no drag.
    const QListWidgetItem* pressed = File1->itemAt(pos);
    const QString name = pressed ? pressed->text() : QString();
    // This is set again on every left or middle press. Only a gif or jpg name, while the
    // first-time flag is still 1, blocks the drag.
    File1->DragBlocked =
        EndsWithAny(name.right(3), {"gif", "jpg"}) &&
        SettingNumber(Setting::PicViewerFirstTime) == 1;
}

void FilePane::focusActiveDocument()
{
    if (Form2* form = ActiveForm())
        form->RichTextBox1->SetFocus();
}

bool FilePane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture3 && event->type() == QEvent::Resize) {
        Picture3_Resize();
        // The width is noted only while the pane shows, so a hidden pane keeps its last width.
        if (isVisible())
            m_widthTwips = PixelsToTwips(width());
    } else if (watched == m_frame && event->type() == QEvent::Resize) {
        applyWidthLimits();
    } else if (watched == File1->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const int button = ButtonNumber(mouse->button());
            File1_MouseDown(button, mouse->position().toPoint(), mouse->globalPosition().toPoint());
            // The right press is eaten after File1_MouseDown has set the selection, so the list
            // does not handle the press itself.
            if (button == 2)
                return true;
        } else if (event->type() == QEvent::MouseMove) {
            File1_MouseMove();
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

// ---- What the frame asks of the pane ----

int FilePane::paneWidthTwips() const
{
    return m_widthTwips;
}

void FilePane::setPaneWidthTwips(int twips)
{
    // A width under kMinimumWidth leaves both the pane and the stored width unchanged.
    if (twips < kMinimumWidth)
        return; // a width the pane refuses is not applied
    m_widthTwips = twips;
    // The hint width is updated too, so a later layout asks for the same width.
    static_cast<PaneArea*>(Picture3)->hintWidthTwips = twips;
    m_frame->resizeDocks({this}, {TwipsToPixels(twips)}, Qt::Horizontal);
}

int FilePane::fileListTopTwips() const
{
    // While a height is pending, the pending value is used, since the splitter does not have it
    // yet.
    const int dirPixels = m_dirHeightPending ? TwipsToPixels(m_dirHeightTwips) : Lists->sizes().value(0);
    const int listsTop = Lists->isVisible() ? Lists->y() : TwipsToPixels(kListsTop);
    // The file list's top is the lists' top, plus the folder list, plus the handle, converted to
    // twips.
    return PixelsToTwips(listsTop + dirPixels + Lists->handleWidth());
}

void FilePane::setFileListTopTwips(int twips)
{
    if (twips == 0)
        return; // the design layout stays
    const int listsTop = Lists->isVisible() ? Lists->y() : TwipsToPixels(kListsTop);
    // This is the inverse of fileListTopTwips. The folder list gets the space between the lists'
    // top and the wanted file-list top, less the handle, but never less than its minimum.
    const int dirPixels = TwipsToPixels(twips) - listsTop - Lists->handleWidth();
    m_dirHeightTwips = std::max(PixelsToTwips(dirPixels), int(kMinimumDirHeight));
    m_dirHeightPending = true;
    // The height may stay pending here if the pane is not yet shown or too small.
    applyDirHeight();
}

void FilePane::dockLeft(bool left)
{
    // The hidden state is read before the move and restored after it, so moving the pane does not
    // change whether it shows.
    const bool hidden = isHidden();
    m_placing = true;
    m_frame->addDockWidget(left ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, this);
    setVisible(!hidden);
    m_placing = false;
    // The stored width is applied again on the new side.
    m_frame->resizeDocks({this}, {TwipsToPixels(m_widthTwips)}, Qt::Horizontal);
}

bool FilePane::paneVisible() const
{
    // isHidden gives the pane's own shown or hidden state, even while the frame itself is not
    // shown.
    return !isHidden();
}

void FilePane::setPaneVisible(bool visible)
{
    setVisible(visible);
}

void FilePane::toggleFromMenu()
{
    const bool show = !paneVisible();
    setPaneVisible(show);
    // Only the menu toggle saves the choice; setPaneVisible alone does not.
    SaveSettingFlag(Setting::ShowFileList, show, kYesNo);
}

void FilePane::showFolder(const QString& folder)
{
    // The drive list follows only when the folder list accepted the path.
    if (Dir1->setPath(folder))
        Drive1->selectDriveOf(Dir1->Path());
}

void FilePane::setFilePattern(const QString& pattern)
{
    File1->setPattern(pattern);
}

void FilePane::refreshFileList()
{
    File1->Refresh();
}
