// The site manager's controls, menus and the left pane that its two splitters size.
#include "site/SiteMngr.h"

#include "common/FileListBoxes.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "site/SiteMngrRows.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The design's measures, in twips.
constexpr int kListWidth = 2175;      // each list's width, and the bound a pane drop must pass
constexpr int kPaneMargin = 60;       // the left pane is this much wider than its lists
constexpr int kSplitterOffset = 50;   // the vertical splitter stands this far left of the pane's edge
constexpr int kFolderListHeight = 2400;
constexpr int kSplitterThickness = 75;
// The window's opening size and the status column's width, in pixels.
constexpr int kWindowWidth = 820;
constexpr int kWindowHeight = 560;
constexpr int kStatusWidth = 175;

int px(int twips) { return TwipsToPixels(twips); }

// The width a cell of the list needs to show text whole, as the list's items are laid out.
int cellWidth(const QTreeView* list, const QString& text)
{
    QStyleOptionViewItem cell;
    cell.initFrom(list);
    cell.font = list->font();
    cell.fontMetrics = list->fontMetrics();
    cell.features = QStyleOptionViewItem::HasDisplay;
    cell.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    cell.text = text;
    return list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), list).width();
}

} // namespace

SiteSplitter::SiteSplitter(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
    , m_orientation(orientation)
{
    setCursor(orientation == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
}

void SiteSplitter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_grab = event->position().toPoint();
    raise();
}

void SiteSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    // The bar follows the mouse, across its own axis only, until it is dropped.
    const QPoint to = mapToParent(event->position().toPoint() - m_grab);
    move(m_orientation == Qt::Vertical ? QPoint(to.x(), y()) : QPoint(x(), to.y()));
}

void SiteSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    emit dropped(window()->mapFromGlobal(event->globalPosition().toPoint()));
}

void SiteSplitter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Mid));
}

void SiteMngr::buildMenus()
{
    MenuBar = named(new QMenuBar(this), "MenuBar");
    QMenu* file = named(MenuBar->addMenu(QStringLiteral("&File")), "mnuFile");
    mnuPrint = named(file->addAction(QStringLiteral("&Print...")), "mnuPrint");
    mnuPrint->setVisible(false);
    mnuExit = named(file->addAction(QStringLiteral("E&xit")), "mnuExit");
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);

    // The other menus are not on the bar; the lists offer the Functions menu on a right click.
    mnuEdit = named(new QMenu(QStringLiteral("&Edit"), this), "mnuEdit");
    mnuGlobalReplace = named(mnuEdit->addAction(QStringLiteral("&Global Replace...")), "mnuGlobalReplace");
    connect(mnuGlobalReplace, &QAction::triggered, this, &SiteMngr::Command4_Click);
    mnuView = named(new QMenu(QStringLiteral("&View"), this), "mnuView");
    mnuPreferences = named(mnuView->addAction(QStringLiteral("&Preferences...")), "mnuPreferences");
    mnuFunctions = named(new QMenu(QStringLiteral("&Functions"), this), "mnuFunctions");
    mnuQuickView = named(mnuFunctions->addAction(QStringLiteral("&Quick View...")), "mnuQuickView");
    mnuOpenQuorvan = named(mnuFunctions->addAction(QStringLiteral("Open with &Quorvan...")), "mnuOpenQuorvan");
    mnuOpenGraphics =
        named(mnuFunctions->addAction(QStringLiteral("Open with &Graphics Editor...")), "mnuOpenGraphics");
    mnuViewBrowser = named(mnuFunctions->addAction(QStringLiteral("View with &Browser...")), "mnuViewBrowser");
    mnuFunctions->addSeparator();
    mnuProperties = named(mnuFunctions->addAction(QStringLiteral("&Properties...")), "mnuProperties");
}

void SiteMngr::buildControls()
{
    // The left pane: drive, folder and file lists, placed by the splitters.
    Picture3 = named(new QWidget(this), "Picture3");
    Picture3->installEventFilter(this);
    Drive1 = named(new DriveListBox(Picture3), "Drive1");
    Dir1 = named(new DirListBox(Picture3), "Dir1");
    Dir1->setMouseTracking(true);
    Dir1->viewport()->installEventFilter(this);
    File1 = named(new FileListBox(Picture3), "File1");
    File1->setSelectionMode(QAbstractItemView::SingleSelection);
    File1->setDragEnabled(false);
    File1->setPattern(QStringLiteral("*.jpg;*.html;*.htm;*.gif"));
    File1->setStatusTip(
        QStringLiteral("Click on an HTML file to analyze or to view an image.  Right-click to view/edit."));
    File1->setContextMenuPolicy(Qt::CustomContextMenu);
    Hsplitter = named(new SiteSplitter(Qt::Horizontal, Picture3), "Hsplitter");
    Vsplitter = named(new SiteSplitter(Qt::Vertical, Picture3), "Vsplitter");

    m_paneWidth = kListWidth + kPaneMargin;
    m_vsplitLeft = m_paneWidth - kSplitterOffset;
    m_dirTop = PixelsToTwips(Drive1->sizeHint().height()) + 60;
    m_dirHeight = kFolderListHeight;
    m_fileTop = m_dirTop + m_dirHeight + 35;
    m_hsplitTop = m_fileTop - 40;
    Picture3->setFixedWidth(px(m_paneWidth));
    Picture3->setMinimumHeight(px(m_fileTop + 1200));

    // The information rows.
    Frame1 = named(new QGroupBox(QStringLiteral("Information"), this), "Frame1");
    auto label = [this](const char* name, const QString& text) {
        auto* l = named(new QLabel(text, Frame1), name);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    Label1 = label("Label1", QStringLiteral("Current File:"));
    Label3 = label("Label3", QStringLiteral("Current File:"));
    Label2 = label("Label2", QStringLiteral("File Title:"));
    Label4 = label("Label4", QStringLiteral("Operation"));
    Label5 = label("Label5", QStringLiteral("Number of pages in site:"));
    Label7 = label("Label7", QStringLiteral("File Size:"));
    Label9 = label("Label9", QStringLiteral("---"));
    Label8 = label("Label8", QStringLiteral("Time to download page on 28.8 modem:"));
    Label12 = label("Label12", QStringLiteral("---"));
    Label11 = label("Label11", QStringLiteral("File Date:"));
    Label10 = label("Label10", QStringLiteral("---"));
    // Long paths and titles are cut at the frame's edge, not widening the window.
    for (QLabel* value : {Label2, Label3, Label4, Label5, Label9, Label10, Label12})
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Label3->setVisible(false);
    auto* rows = new QGridLayout(Frame1);
    rows->setColumnStretch(1, 1);
    rows->setVerticalSpacing(3);
    rows->addWidget(Label1, 0, 0);
    rows->addWidget(Label3, 0, 1);
    rows->addWidget(Label2, 1, 0, 1, 2);
    rows->addWidget(Label4, 2, 0, 1, 2);
    rows->addWidget(Label5, 3, 0, 1, 2);
    rows->addWidget(Label7, 4, 0);
    rows->addWidget(Label9, 4, 1);
    rows->addWidget(Label8, 5, 0);
    rows->addWidget(Label12, 5, 1);
    rows->addWidget(Label11, 6, 0);
    rows->addWidget(Label10, 6, 1);

    // The list of links and their verdicts, and the picture view in its place.
    m_rows = new SiteRowsModel(this);
    ListView1 = named(new QTreeView(this), "ListView1");
    ListView1->setModel(m_rows);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAlternatingRowColors(true);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    ListView1->setStatusTip(
        QStringLiteral("Double-click on an HTML file to edit an error.  Right-click for more options."));
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->resizeSection(0, 190);
    // Wide enough for the longest status; the window is wider by as much, so the other columns keep
    // their widths.
    const int statusWidth = std::max(kStatusWidth, cellWidth(ListView1, NotCheckedStatus()));
    ListView1->header()->resizeSection(1, statusWidth);
    ListView1->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    ListView1->header()->resizeSection(3, 90);
    Picture1 = named(new QLabel(this), "Picture1");
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setMinimumSize(1, 1);
    Picture1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Picture1->setFrameShape(QFrame::StyledPanel);
    Picture1->setVisible(false);

    Command2 = named(new QPushButton(QStringLiteral("&Check Site"), this), "Command2",
                     QStringLiteral("Select main page of site and click here to check entire Web site"));
    Command1 = named(new QPushButton(QStringLiteral("View Web page with Browser"), this), "Command1");
    Command3 = named(new QPushButton(QStringLiteral("Open Web page with Quorvan"), this), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("Global Find && Replace"), this), "Command4");
    for (QPushButton* button : {Command2, Command1, Command3, Command4})
        button->setAutoDefault(false);

    StatusBar1 = named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(true);
    StatusText = named(new QLabel(StatusBar1), "StatusText");
    StatusBar1->addWidget(StatusText, 1);
    Animation1 = named(new QProgressBar(StatusBar1), "Animation1");
    Animation1->setRange(0, 0);
    Animation1->setMaximumWidth(140);
    Animation1->setMaximumHeight(16);
    Animation1->setVisible(false);
    cmdStop = named(new QPushButton(QStringLiteral("Stop"), StatusBar1), "cmdStop");
    cmdStop->setAutoDefault(false);
    cmdStop->setVisible(false);
    StatusBar1->addPermanentWidget(Animation1);
    StatusBar1->addPermanentWidget(cmdStop);

    ParsedFilesList = named(new QListWidget(this), "ParsedFilesList");
    ParsedFilesList->setVisible(false);
    Text3 = named(new QLineEdit(this), "Text3");
    Text3->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    buttons->addWidget(Command4);
    auto* right = new QVBoxLayout;
    right->addWidget(Frame1);
    right->addWidget(ListView1, 1);
    right->addWidget(Picture1, 1);
    right->addLayout(buttons);
    auto* panes = new QHBoxLayout;
    panes->setContentsMargins(6, 6, 6, 0);
    panes->setSpacing(6);
    panes->addWidget(Picture3);
    panes->addLayout(right, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(4);
    outer->setMenuBar(MenuBar);
    outer->addLayout(panes, 1);
    outer->addWidget(StatusBar1);
    resize(kWindowWidth + statusWidth - kStatusWidth, kWindowHeight);
}

void SiteMngr::layoutLeftPane(bool fitFileList)
{
    const int width = px(m_paneWidth - kPaneMargin);
    // The file list reaches the pane's bottom, whatever the last drop made of it.
    if (fitFileList)
        m_fileHeight = std::max(PixelsToTwips(Picture3->height()) - m_fileTop, 0);
    Drive1->setGeometry(0, 0, width, Drive1->sizeHint().height());
    // The bar lies between the lists, never over them: it overlaps both by the design's measures, so
    // the folder list ends where it begins and the file list starts below it.
    const int barTop = px(m_hsplitTop);
    const int barBottom = barTop + px(kSplitterThickness);
    const int dirTop = px(m_dirTop);
    Dir1->setGeometry(0, dirTop, width, std::max(std::min(px(m_dirTop + m_dirHeight), barTop) - dirTop, 0));
    const int fileBottom = px(m_fileTop + m_fileHeight);
    const int fileTop = std::max(px(m_fileTop), barBottom);
    File1->setGeometry(0, fileTop, width, std::max(fileBottom - fileTop, 0));
    Hsplitter->setGeometry(0, barTop, width, barBottom - barTop);
    Vsplitter->setGeometry(px(m_vsplitLeft), 0, px(kSplitterOffset), Picture3->height());
    Hsplitter->raise();
}

void SiteMngr::Dir1_DragDrop(const QString& source, int x, int y)
{
    if (source == QLatin1String("Vsplitter")) {
        if (x > kListWidth)
            m_paneWidth = x;
        m_vsplitLeft = m_paneWidth - kSplitterOffset;
        Picture3->setFixedWidth(px(m_paneWidth));
    } else if (source == QLatin1String("Hsplitter")) {
        if (y >= 200) {
            const int fileBottom = m_fileTop + m_fileHeight;
            m_dirHeight = y;
            m_fileHeight = fileBottom - (m_dirTop + m_dirHeight) + 65;
            m_fileTop = m_dirTop + m_dirHeight + 35;
            m_hsplitTop = m_fileTop - 40;
            Picture3->setMinimumHeight(px(m_fileTop + 300));
        }
    } else {
        return;
    }
    layoutLeftPane(false);
}

bool SiteMngr::eventFilter(QObject* watched, QEvent* event)
{
    // Events may come while the controls are still being made.
    if (watched == Picture3 && event->type() == QEvent::Resize && Vsplitter)
        layoutLeftPane(true);
    // Over the folder list the pointer is the plain arrow again (not while a check runs).
    if (event->type() == QEvent::MouseMove && Dir1 && watched == Dir1->viewport() && !m_checking && !m_analysing)
        SetBusyCursor(false);
    return QDialog::eventFilter(watched, event);
}
