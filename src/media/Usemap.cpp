/*
 * Builds the image map wizard's window. A fixed-width left column holds three shape icons with
 * captions and the Undo, Done, Cancel and help buttons. Beside it sit two step panels that share
 * the rest of the width, with only one shown at a time. Step 1 holds the image box, a browse
 * button, a fitted preview and the map name; step 2 holds the instruction, a coordinate readout
 * and the drawing canvas in a scroll area. The dialog filters events on the column, icons,
 * captions, panels and viewport, so hover borders, shape picking and the coordinate reset all
 * happen in eventFilter. The chosen shape lives only in m_marked, set through markShape.
 */
#include "media/Usemap.h"

#include "media/HotspotCanvas.h"
#include "media/ImageMap.h"
#include "media/MediaWidgets.h"
#include "media/PicturePreview.h"
#include "platform/CommandTable.h"
#include "platform/CommonDialog.h"
#include "platform/DefaultInstance.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Pickers.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 30;
// The side of each square shape picture in pixels; the icon boxes around the pictures are sized
// from it.
constexpr int kIconSize = 36;

// Shape 0 draws a circle and 1 a rectangle; any other index draws a five-sided polygon. Each is a
// 2-pixel outline on white inside the 36-pixel square.
QPixmap ShapePicture(int shape)
{
    QPixmap picture(kIconSize, kIconSize);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kOutlineColor, 2));
    switch (shape) {
    case 0: painter.drawEllipse(QPointF(18, 18), 12, 12); break;
    case 1: painter.drawRect(QRectF(6, 9, 24, 18)); break;
    default: {
        const QPointF corners[] = {{18, 5}, {31, 15}, {26, 31}, {9, 29}, {5, 14}};
        painter.drawPolygon(corners, 5);
        break;
    }
    }
    return picture;
}

// The access keys leave Cancel its "C".
const char* const kShapeCaptions[] = {"C&ircle", "&Rectangle", "&Polygon"};

// A shape icon the keyboard reaches by Tab, with the focus rectangle inside its frame while it has
// the focus.
class ShapeIcon : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The label paints first, so the focus rectangle lies on top of the pixmap. It is drawn
        // one pixel inside the contents, which keeps it clear of the frame that showBorders sets.
        QLabel::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = contentsRect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
};

} // namespace

Usemap::Usemap(QWidget* parent)
    : HtmlDialog("Usemap", QStringLiteral("Image Map Wizard"), kHelpContext, parent)
{
    // Done leaves the focus where it is.
    setWritePolicy({Snapshot::WhenWriting, false});
    // List1 is only a store for AREA lines and is never added to a layout.
    CommonDialog1 = new CommonDialog(this);
    List1 = named(new QListWidget(this), "List1");
    List1->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The column is built first because it creates the buttons connected below. Each step panel
    // gets a stretch of 1, so the shown panel takes all the width the fixed column leaves.
    layout->addWidget(buildColumn());
    Picture2[0] = buildStepOne();
    Picture2[1] = buildStepTwo();
    for (int i = 0; i < 2; ++i) {
        Picture2[i]->setObjectName(QStringLiteral("Picture2_%1").arg(i));
        // With mouse tracking, moves without a button held reach eventFilter, which resets the
        // coordinates label whenever the mouse is over a panel rather than the canvas.
        Picture2[i]->setMouseTracking(true);
        Picture2[i]->installEventFilter(this);
        layout->addWidget(Picture2[i], 1);
    }

    connect(Command7, &QPushButton::clicked, this, &Usemap::Command7_Click);
    connect(Command4, &QPushButton::clicked, this, &Usemap::Command4_Click);
    connect(Picture1, &HotspotCanvas::MouseDown, this, &Usemap::Picture1_MouseDown);
    connect(Picture1, &HotspotCanvas::MouseMove, this, &Usemap::Picture1_MouseMove);
    connect(Command5, &QPushButton::clicked, this, &Usemap::Command5_Click);
    connect(Command2, &QPushButton::clicked, this, &Usemap::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &Usemap::Command1_Click);

    // Opening: step 1, no shape chosen, no hotspot.
    Picture2[1]->hide();
    Label7->setText(kImageMapFirstStep);
    // gHotspotStep is shared state. At 1 the next canvas click starts a new shape, and the drawing
    // handlers count it up as further clicks come in.
    gHotspotStep = 1;
    resize(TwipsToPixels(8400), TwipsToPixels(5400));
}

QWidget* Usemap::buildColumn()
{
    auto* column = new QFrame(this);
    Picture3 = named(column, "Picture3");
    column->setFrameShape(QFrame::StyledPanel);
    column->setMouseTracking(true);
    // The column is watched as well, so moving over its empty parts drops the hover border.
    column->installEventFilter(this);
    auto* layout = new QVBoxLayout(column);
    layout->addWidget(WrappedLabel(QStringLiteral("Select Area shape:"), column, "Label1"));
    for (int i = 0; i < 3; ++i) {
        Picture4[i] = new ShapeIcon(column);
        Picture4[i]->setObjectName(QStringLiteral("Picture4_%1").arg(i));
        // StrongFocus lets Tab and clicks give the icon the focus, so its key events reach
        // eventFilter and can pick the shape.
        Picture4[i]->setFocusPolicy(Qt::StrongFocus);
        Picture4[i]->setPixmap(ShapePicture(i));
        Picture4[i]->setAlignment(Qt::AlignCenter);
        // A box of 36 + 6 = 42 pixels, less the 2-pixel frame on each side, leaves 38. The focus
        // rectangle, inset one pixel more, then surrounds the 36-pixel picture exactly.
        Picture4[i]->setFixedSize(kIconSize + 6, kIconSize + 6);
        Picture4[i]->setLineWidth(2);
        Picture4[i]->setCursor(Qt::PointingHandCursor);
        Label3[i] = new QLabel(QString::fromLatin1(kShapeCaptions[i]), column);
        Label3[i]->setObjectName(QStringLiteral("Label3_%1").arg(i));
        Label3[i]->setAlignment(Qt::AlignCenter);
        Label3[i]->setContentsMargins(4, 1, 4, 1);
        Label3[i]->setCursor(Qt::PointingHandCursor);
        // The caption's access key picks its shape (see eventFilter).
        Label3[i]->setBuddy(Picture4[i]);
        // Both the icon and its caption are watched, so hovering or clicking either one affects
        // the same shape.
        for (QLabel* label : {Picture4[i], Label3[i]}) {
            label->setMouseTracking(true);
            label->installEventFilter(this);
        }
        layout->addSpacing(6);
        layout->addWidget(Picture4[i], 0, Qt::AlignHCenter);
        layout->addWidget(Label3[i], 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
    Command5 = named(new QPushButton(QStringLiteral("&Undo"), column), "Command5",
                     QStringLiteral("Click here to undo the last operation"));
    Command2 = named(new QPushButton(QStringLiteral("&Done"), column), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("&Cancel"), column), "Command1");
    Command8 = makeHelpButton("Command8");
    Command8->setToolTip(QStringLiteral("Click here for help"));
    for (QPushButton* button : {Command5, Command2, Command1}) {
        // Without auto-default, a focused column button never becomes the default. Enter stays
        // with Next, which step 1 makes the default button.
        button->setAutoDefault(false);
        layout->addWidget(button);
    }
    layout->addWidget(Command8, 0, Qt::AlignRight);
    // Starting with nothing marked needs every icon and caption to exist, so this call follows the
    // loop.
    markShape(-1);
    // The width is frozen at the finished column's preferred width plus 8 pixels; the dialog's
    // extra width goes only to the step panels.
    column->setFixedWidth(column->sizeHint().width() + 8);
    return column;
}

QWidget* Usemap::buildStepOne()
{
    auto* panel = new QWidget(this);
    auto* heading = new QLabel(QStringLiteral("Image Map Wizard: Step 1"), panel);
    heading->setObjectName(QStringLiteral("Label2"));
    QFont big = heading->font();
    big.setBold(true);
    // The heading is 1.4 times the label's size; for example, 9 pt becomes 12.6 pt.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    heading->setFont(big);

    auto* frame = new QGroupBox(QStringLiteral("Select image and map name"), panel);
    frame->setObjectName(QStringLiteral("Frame1"));
    Text8 = named(new QLineEdit(frame), "Text8", QStringLiteral("This is the filename of the image to be mapped"));
    Command7 = PictureButton(frame, "Command7", QStyle::SP_DirOpenIcon, QStringLiteral("Browse for image..."));
    Picture5 = named(new PicturePreview(PicturePreview::Fit::Fitted, frame), "Picture5");
    Picture5->setFrameShape(QFrame::StyledPanel);
    Picture5->setMinimumSize(160, 100);
    Text1 = named(new QLineEdit(frame), "Text1", QStringLiteral("This is the name of the image map"));
    Command4 = named(new QPushButton(QStringLiteral("&Next >>"), frame), "Command4");
    Command4->setDefault(true);

    auto* grid = new QGridLayout(frame);
    grid->addWidget(BuddyLabel(QStringLiteral("Select image:"), Text8, frame, "Label5"), 0, 0, 1, 2);
    grid->addWidget(Text8, 1, 0);
    grid->addWidget(Command7, 1, 1);
    grid->addWidget(Picture5, 2, 0, 1, 2);
    grid->addWidget(BuddyLabel(QStringLiteral("Image map name:"), Text1, frame, "Label6"), 3, 0, 1, 2);
    grid->addWidget(Text1, 4, 0);
    grid->addWidget(Command4, 5, 0, 1, 2, Qt::AlignRight);
    // Row 2, the preview, takes all spare height, so a taller dialog shows a larger fitted
    // picture.
    grid->setRowStretch(2, 1);

    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(heading);
    layout->addWidget(WrappedLabel(QStringLiteral("To create a client-side image map, select an image and type a name "
                                                  "for your image map below:"),
                                   panel, "Label4"));
    layout->addWidget(frame, 1);
    return panel;
}

QWidget* Usemap::buildStepTwo()
{
    auto* panel = new QWidget(this);
    Label7 = named(new QLabel(panel), "Label7");
    Label7->setWordWrap(true);
    QFont bold = Label7->font();
    bold.setBold(true);
    Label7->setFont(bold);
    Label10 = named(new QLabel(panel), "Label10");
    Picture1 = named(new HotspotCanvas, "Picture1");
    m_scroll = new QScrollArea(panel);
    // The canvas keeps its own size inside the scroll area, which scrolls whenever the canvas is
    // larger than the viewport.
    m_scroll->setWidget(Picture1);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scroll->viewport()->setMouseTracking(true);
    // The viewport is watched so that moves over the empty space beside a small picture also reset
    // the coordinates.
    m_scroll->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(Label7);
    layout->addWidget(Label10);
    layout->addWidget(m_scroll, 1);
    return panel;
}

bool Usemap::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove) {
        // Over the column's empty space no icon counts as hovered, so only the marked icon keeps
        // its border.
        if (watched == Picture3)
            showBorders(-1);
        else if (watched == Picture2[0] || watched == Picture2[1] || (m_scroll && watched == m_scroll->viewport()))
            Label10->setText(QStringLiteral("Coordinates:"));
    }
    for (int i = 0; i < 3; ++i) {
        if (watched != Picture4[i] && watched != Label3[i])
            continue;
        // Only an icon can be picked by key, since the captions never take the focus.
        const bool pickedByKey = watched == Picture4[i] && PickedByKey(Picture4[i], event);
        if (type == QEvent::MouseMove)
            showBorders(i);
        else if (type == QEvent::MouseButtonPress || pickedByKey) {
            // Returning true keeps the press from reaching the label itself.
            SelectFieldType(i);
            return true;
        } else if (type == QEvent::Shortcut && watched == Label3[i]) {
            Picture4[i]->setFocus(Qt::ShortcutFocusReason);
            SelectFieldType(i);
            return true;
        }
    }
    return HtmlDialog::eventFilter(watched, event);
}

void Usemap::markShape(int index)
{
    for (int i = 0; i < 3; ++i) {
        // An index of -1, or any number outside 0 to 2, leaves all three unmarked.
        m_marked[i] = i == index;
        Picture4[i]->setProperty("Tag", m_marked[i] ? QStringLiteral("True") : QStringLiteral("False"));
        // The chosen caption in yellow (red 255, green 255, blue 0) on a dark ground, the others in the
        // button-text colour.
        Label3[i]->setStyleSheet(m_marked[i] ? QStringLiteral("color: rgb(255, 255, 0); background-color: rgb(0, 0, 128);")
                                             : QString());
        // Every caption's WindowText is set to the ButtonText colour; for the marked caption the
        // style sheet above overrides it.
        QPalette palette = Label3[i]->palette();
        palette.setColor(QPalette::WindowText, palette.color(QPalette::ButtonText));
        Label3[i]->setPalette(palette);
    }
    showBorders(-1);
}

void Usemap::showBorders(int hovered)
{
    // An icon has a border when it is marked, hovered, or both; -1 leaves only the marked one.
    for (int i = 0; i < 3; ++i)
        Picture4[i]->setFrameShape(m_marked[i] || i == hovered ? QFrame::Box : QFrame::NoFrame);
}

int Usemap::markedShape() const
{
    // markShape marks at most one icon, so the first one found is the only one.
    for (int i = 0; i < 3; ++i)
        if (m_marked[i])
            return i;
    return -1;
}

void InstallImageMapCommand() { InstallModalDialogCommand<Usemap>(Cmd::Usemap, WithoutDocument::ShowDialog); }
