/*
 * Runs a two-page frame wizard. On the layout page, four scroll bars move two vertical and two
 * horizontal boundary lines across a scaled preview. Next turns the bar values into a layout
 * through LayoutFromScrollBars and moves on only when that layout has cells. The cell page then
 * stores one frame tag per cell, numbered from 1, in FrameLines, clearing the address and name
 * between cells. After the last cell it joins the tags with the border and spacing options through
 * BuildFrameset and passes the result to writeOrRefuse; Layout, CellCount and CurrentCell carry
 * the state between the pages.
 */
#include "wizards/FrameMaker.h"

#include "common/InternetShortcut.h"
#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "platform/NamedWidget.h"
#include "settings/UpDown.h"
#include "wizards/FrameAddress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 15;
// Preview coordinates are kept in twips and shown at 15 twips per pixel; the preview's size hint
// divides its twip extents by this.
constexpr int kTwipsPerPixel = 15;

// The fixed picture beside the cell page's instruction: the cells numbered 1 to 9, row by row.
class CellNumbers : public QWidget {
public:
    explicit CellNumbers(QWidget* parent)
        : QWidget(parent)
    {
        // 82 pixels square; after the one-pixel inset in paintEvent, each cell is 27 pixels wide.
        setFixedSize(82, 82);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Shrunk by one pixel on the right and bottom so the border's last row and column fall
        // inside the widget.
        const QRect area = rect().adjusted(0, 0, -1, -1);
        painter.fillRect(area, Qt::white);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(area);
        const qreal side = area.width() / 3.0;
        for (int i = 1; i < 3; ++i) {
            painter.drawLine(QPointF(i * side, 0), QPointF(i * side, area.height()));
            painter.drawLine(QPointF(0, i * side), QPointF(area.width(), i * side));
        }
        for (int cell = 0; cell < 9; ++cell) {
            // Maps a cell index to its grid position: index 4 is column 1, row 1, the middle cell,
            // labelled 5.
            const QRectF box((cell % 3) * side, (cell / 3) * side, side, side);
            painter.drawText(box, Qt::AlignCenter, QString::number(cell + 1));
        }
    }
};

// Every boundary bar runs from 0 to 100 and starts at 0, so each preview line starts at the left
// or top edge.
QScrollBar* boundaryBar(Qt::Orientation orientation, const char* name, QWidget* parent)
{
    auto* bar = named(new QScrollBar(orientation, parent), name);
    bar->setRange(0, 100);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    bar->setValue(0);
    return bar;
}

QPushButton* pictureButton(QWidget* parent, QStyle::StandardPixmap icon, const char* name, const QString& tip)
{
    auto* button = named(new QPushButton(parent->style()->standardIcon(icon), QString(), parent), name, tip);
    // Not auto-default, so focusing this button does not take Enter away from the button made
    // default with setDefault.
    button->setAutoDefault(false);
    return button;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    return b;
}

// A vertical line at v per cent of the width, or a horizontal one at v per cent of the height.
void placeVertical(PreviewLine& line, int value)
{
    // Scales to twips: value 40 puts the line at x = 1800, spanning the full preview height.
    line.X1 = line.X2 = 45 * value;
    line.Y1 = 0;
    line.Y2 = FramePreview::kHeightTwips;
}

void placeHorizontal(PreviewLine& line, int value)
{
    // Value 40 puts the line at y = 1400, spanning the full preview width.
    line.Y1 = line.Y2 = 35 * value;
    line.X1 = 0;
    line.X2 = FramePreview::kWidthTwips;
}

} // namespace

// ---- The preview ----

FramePreview::FramePreview(QWidget* parent)
    : QWidget(parent)
{
    placeVertical(Line1, 0);
    placeVertical(Line2, 0);
    placeHorizontal(Line4, 0);
    placeHorizontal(Line5, 0);
}

QSize FramePreview::sizeHint() const { return QSize(kWidthTwips / kTwipsPerPixel, kHeightTwips / kTwipsPerPixel); }

void FramePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(QColor(0, 0, 255), 3, Qt::SolidLine, Qt::FlatCap));
    // Scale factors from twips to the widget's actual pixels, so the lines follow the widget's
    // real size.
    const qreal sx = qreal(width()) / kWidthTwips;
    const qreal sy = qreal(height()) / kHeightTwips;
    // Draws from the stored twip ends, which the scroll handlers update before they call update().
    for (const PreviewLine* line : {&Line1, &Line2, &Line4, &Line5})
        painter.drawLine(QPointF(line->X1 * sx, line->Y1 * sy), QPointF(line->X2 * sx, line->Y2 * sy));
}

// ---- The window ----

FrameMaker::FrameMaker(QWidget* parent)
    : HtmlDialog("FrameMaker", QStringLiteral("Frame Wizard"), kHelpContext, parent)
{
    // The pages are built first because the stacked layout takes the finished page widgets;
    // creating the layout on this makes it the dialog's layout.
    buildLayoutPage();
    buildCellPage();
    m_pages = new QStackedLayout(this);
    m_pages->addWidget(LayoutPage);
    m_pages->addWidget(CellPage);

    connect(HScroll1, &QScrollBar::valueChanged, this, &FrameMaker::HScroll1_Change);
    connect(HScroll2, &QScrollBar::valueChanged, this, &FrameMaker::HScroll2_Change);
    connect(VScroll1, &QScrollBar::valueChanged, this, &FrameMaker::VScroll1_Change);
    connect(VScroll2, &QScrollBar::valueChanged, this, &FrameMaker::VScroll2_Change);
    connect(Command2, &QPushButton::clicked, this, &FrameMaker::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &FrameMaker::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &FrameMaker::Command5_Click);
    connect(Command4, &QPushButton::clicked, this, &FrameMaker::Command4_Click);
    connect(Command14, &QPushButton::clicked, this, &FrameMaker::Command14_Click);
    connect(Command6, &QPushButton::clicked, this, &FrameMaker::Command6_Click);

    // Form_Load: the layout page in front, the first cell.
    m_pages->setCurrentWidget(LayoutPage);
    // The offered scrollbar values; index -1 and empty text leave this optional choice blank until
    // the user picks or types one.
    Combo2->addItems({QStringLiteral("Auto"), QStringLiteral("No"), QStringLiteral("Yes")});
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(QString());
    // Cells count from 1, so the label reads "Frame 1" before any cell is entered.
    CurrentCell = 1;
    showCellNumber();
    // Enter on the first page means Next.
    Command2->setDefault(true);
}

void FrameMaker::buildLayoutPage()
{
    LayoutPage = named(new QWidget(this), "LayoutPage");

    Frame1 = named(new QGroupBox(QStringLiteral("Use scrollbars to create Frame layout"), LayoutPage), "Frame1");
    Picture1 = named(new FramePreview(Frame1), "Picture1");
    Picture1->setFixedSize(Picture1->sizeHint());
    VScroll1 = boundaryBar(Qt::Vertical, "VScroll1", Frame1);
    VScroll2 = boundaryBar(Qt::Vertical, "VScroll2", Frame1);
    HScroll1 = boundaryBar(Qt::Horizontal, "HScroll1", Frame1);
    HScroll2 = boundaryBar(Qt::Horizontal, "HScroll2", Frame1);
    // The preview with its bars, kept together in the middle of the group.
    auto* bars = new QGridLayout;
    bars->setSpacing(2);
    // VScroll1 and VScroll2 stand left of the preview; HScroll1 and HScroll2 sit below it, one per
    // row.
    bars->addWidget(VScroll1, 0, 0);
    bars->addWidget(VScroll2, 0, 1);
    bars->addWidget(Picture1, 0, 2);
    bars->addWidget(HScroll1, 1, 2);
    bars->addWidget(HScroll2, 2, 2);
    auto* across = new QHBoxLayout;
    across->addStretch(1);
    across->addLayout(bars);
    across->addStretch(1);
    auto* group = new QVBoxLayout(Frame1);
    group->addStretch(1);
    group->addLayout(across);
    group->addStretch(1);

    Frame2 = named(new QGroupBox(QStringLiteral("Frame Properties"), LayoutPage), "Frame2");
    Check1 = named(new QCheckBox(QStringLiteral("Frame Border"), Frame2), "Check1");
    Check1->setChecked(true);
    Text1 = named(new QLineEdit(Frame2), "Text1");
    Text1->setMaximumWidth(60);
    auto* properties = new QVBoxLayout(Frame2);
    properties->addWidget(Check1);
    properties->addSpacing(4);
    properties->addWidget(new QLabel(QStringLiteral("Space between Frames (pixels):"), Frame2));
    properties->addWidget(Text1);

    Command2 = named(new QPushButton(QStringLiteral("&Next >>"), LayoutPage), "Command2");
    Command1 = button(QStringLiteral("&Cancel"), "Command1", LayoutPage);
    // The help button is made by the dialog and then moved into this page, so it shows and hides
    // with the page.
    Command8 = makeHelpButton("Command8");
    Command8->setParent(LayoutPage);

    auto* side = new QVBoxLayout;
    side->addWidget(Frame2);
    side->addStretch(1);
    side->addWidget(Command2);
    side->addWidget(Command1);
    side->addWidget(Command8, 0, Qt::AlignRight);
    auto* page = new QHBoxLayout(LayoutPage);
    page->addWidget(Frame1);
    page->addLayout(side);
}

void FrameMaker::buildCellPage()
{
    CellPage = named(new QWidget(this), "CellPage");

    Picture4 = named(new CellNumbers(CellPage), "Picture4");
    Label5 = named(new QLabel(QStringLiteral("Frame cells are numbered from left to right, then from top to bottom, as "
                                             "the picture shows. Fill in the boxes below for each frame cell in turn; "
                                             "the cell you are working on is named in the lower left corner."),
                              CellPage),
                   "Label5");
    Label5->setWordWrap(true);

    auto* url = named(new QGroupBox(QStringLiteral("URL"), CellPage), "Frame3");
    // Lists the favourite addresses; its text is cleared again after each cell.
    Combo1 = FavoriteAddressBox(url, "Combo1");
    Combo1->setMinimumContentsLength(24);
    Command14 = pictureButton(url, QStyle::SP_DirOpenIcon, "Command14", QStringLiteral("Browse for Web page..."));
    Command6 = pictureButton(url, QStyle::SP_FileLinkIcon, "Command6",
                             QStringLiteral("Browse Internet Explorer Favorites..."));
    auto* urlRow = new QHBoxLayout(url);
    urlRow->addWidget(Combo1, 1);
    urlRow->addWidget(Command14);
    urlRow->addWidget(Command6);

    auto* name = named(new QGroupBox(QStringLiteral("Frame Name"), CellPage), "Frame4");
    Text2 = named(new QLineEdit(name), "Text2");
    auto* nameColumn = new QVBoxLayout(name);
    nameColumn->addWidget(new QLabel(QStringLiteral("Type a name for this frame cell:"), name));
    nameColumn->addWidget(Text2);
    nameColumn->addStretch(1);

    auto* layout = named(new QGroupBox(QStringLiteral("Layout (optional)"), CellPage), "Frame5");
    Combo2 = named(new QComboBox(layout), "Combo2");
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Text4 = named(new QLineEdit(layout), "Text4");
    UpDown1 = named(new UpDown(Text4, 0, 500, layout), "UpDown1");
    Text3 = named(new QLineEdit(layout), "Text3");
    UpDown2 = named(new UpDown(Text3, 0, 500, layout), "UpDown2");
    for (QLineEdit* margin : {Text4, Text3})
        margin->setMaximumWidth(60);
    Check2 = named(new QCheckBox(QStringLiteral("Resizeable"), layout), "Check2");
    Check2->setChecked(true);
    auto* grid = new QGridLayout(layout);
    grid->addWidget(new QLabel(QStringLiteral("Scrollbars:"), layout), 0, 0);
    grid->addWidget(Combo2, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Margin Height:"), layout), 1, 0);
    grid->addWidget(Text4, 1, 1);
    grid->addWidget(UpDown1, 1, 2, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Margin Width:"), layout), 2, 0);
    grid->addWidget(Text3, 2, 1);
    grid->addWidget(UpDown2, 2, 2, Qt::AlignLeft);
    grid->addWidget(Check2, 3, 0, 1, 3);
    grid->setColumnStretch(3, 1);

    Label6 = named(new QLabel(CellPage), "Label6");
    QFont bold = Label6->font();
    bold.setBold(true);
    // Names the cell being entered; showCellNumber keeps it current.
    Label6->setFont(bold);
    Command5 = button(QStringLiteral("&Enter Frame Cell Properties"), "Command5", CellPage);
    Command4 = button(QStringLiteral("&Cancel"), "Command4", CellPage);
    Command3 = makeHelpButton("Command3");
    Command3->setParent(CellPage);

    auto* top = new QHBoxLayout;
    top->addWidget(Picture4, 0, Qt::AlignTop);
    top->addWidget(Label5, 1);
    auto* boxes = new QGridLayout;
    boxes->addWidget(url, 0, 0, 1, 2);
    boxes->addWidget(name, 1, 0);
    boxes->addWidget(layout, 1, 1);
    boxes->setRowStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label6);
    buttons->addStretch(1);
    buttons->addWidget(Command5);
    buttons->addWidget(Command4);
    buttons->addWidget(Command3);
    auto* page = new QVBoxLayout(CellPage);
    page->addLayout(top);
    page->addLayout(boxes, 1);
    page->addLayout(buttons);
}

// The border tick and the spacing text go over as they stand.
FramesetOptions FrameMaker::options() const { return FramesetOptions{Check1->isChecked(), Text1->text()}; }

FrameCellFields FrameMaker::cellFields() const
{
    // The order is address, name, scrollbars, resizable, then Text4 (margin height) and Text3
    // (margin width), as the grid's labels place them; it must match FrameCellFields's member
    // order.
    return FrameCellFields{Combo1->currentText(), Text2->text(),  Combo2->currentText(),
                           Check2->isChecked(),   Text4->text(), Text3->text()};
}

void FrameMaker::showCellNumber() { Label6->setText(QStringLiteral("Frame %1").arg(CurrentCell)); }

void FrameMaker::HScroll1_Change()
{
    // The horizontal bars move the vertical lines and the vertical bars move the horizontal ones;
    // each change repaints the preview at once.
    placeVertical(Picture1->Line1, HScroll1->value());
    Picture1->update();
}

void FrameMaker::HScroll2_Change()
{
    placeVertical(Picture1->Line2, HScroll2->value());
    Picture1->update();
}

void FrameMaker::VScroll1_Change()
{
    placeHorizontal(Picture1->Line4, VScroll1->value());
    Picture1->update();
}

void FrameMaker::VScroll2_Change()
{
    placeHorizontal(Picture1->Line5, VScroll2->value());
    Picture1->update();
}

void FrameMaker::Command2_Click()
{
    // Reads the layout from the four bar values at the moment Next is pressed; with zero cells the
    // wizard refuses and stays on the layout page.
    Layout = LayoutFromScrollBars(HScroll1->value(), HScroll2->value(), VScroll1->value(), VScroll2->value());
    CellCount = Layout.cellCount();
    if (CellCount == 0) {
        refuse(kNoFramesCreated);
        return;
    }
    // Focus and Enter move to the cell page's address box and its Enter button.
    m_pages->setCurrentWidget(CellPage);
    Command5->setDefault(true);
    Combo1->setFocus();
}

void FrameMaker::Command5_Click()
{
    // Once CurrentCell has passed CellCount, further clicks do nothing.
    if (CurrentCell < 1 || CurrentCell > CellCount)
        return;
    // Stores this cell's tag under its 1-based number.
    FrameLines[CurrentCell] = BuildFrameTag(cellFields());
    // Scroll bars, margins and resizing carry over to the next cell; its address and name do not.
    Combo1->setEditText(QString());
    Text2->clear();
    // With CellCount 4, the fourth click raises CurrentCell to 5 and falls through to write the
    // frameset.
    ++CurrentCell;
    if (CurrentCell <= CellCount) {
        Combo1->setFocus();
        showCellNumber();
        return;
    }
    QStringList cells;
    // Collects the tags in number order 1 to CellCount, the order in which the cell page's picture
    // numbers them.
    for (int cell = 1; cell <= CellCount; ++cell)
        cells << FrameLines[cell];
    // The undo snapshot only when something is written: a cancelled wizard keeps the last one.
    writeOrRefuse(Markup{BuildFrameset(Layout, options(), cells)});
}

void FrameMaker::Command14_Click()
{
    // Moves the image folder to the chosen page's folder so the next browse opens there; on Cancel
    // the box is left untouched.
    if (const auto page = BrowseForLocalPage(kFramePageFilter, true)) {
        Combo1->setEditText(*page);
        Combo1->setFocus();
    }
}

void FrameMaker::Command6_Click()
{
    // The returned address replaces the box text; nothing changes when no address comes back.
    if (const auto address = BrowseInternetShortcutAddress(kUrlFilesFilter, 2)) {
        Combo1->setEditText(*address);
        Combo1->setFocus();
    }
}

// The Cancel buttons on both pages close the wizard without writing anything.
void FrameMaker::Command1_Click() { reject(); }

void FrameMaker::Command4_Click() { reject(); }
