/*
 * Runs a three-page wizard held in a stacked layout. The first page lists the ready-made layouts
 * and shows a drawing and description of the selected one. The second page asks for an address per
 * frame and the third for a name per frame. The Previous and Next buttons move through the stack
 * through showStep, which also hides the rows for frames the chosen layout lacks and sets which
 * buttons are enabled and default. Next from the second page and Done both check that each used
 * frame has an address; Done then passes the built frameset markup to writeOrRefuse.
 */
#include "wizards/CstmFrame.h"

#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "platform/NamedWidget.h"
#include "wizards/FrameAddress.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Passed to the HtmlDialog base together with the dialog's object name and title.
constexpr int kHelpContext = 15;
// Number of pages in the stack; the last index, 2, is the page where Done is enabled and Next is
// not.
constexpr int kSteps = 3;

// Caption drawn inside a frame's box in the layout picture; a value outside the enum falls through
// to an empty string.
QString partTitle(FramePart part)
{
    switch (part) {
    case FramePart::Top: return QStringLiteral("Top");
    case FramePart::Main: return QStringLiteral("Main");
    case FramePart::Bottom: return QStringLiteral("Bottom");
    case FramePart::Side: return QStringLiteral("Side");
    }
    return {};
}

// The tracks' lengths within total for sizes like "20%,60%,*": the star takes what is left.
QList<qreal> trackLengths(const QString& sizes, qreal total)
{
    // Percent entries are converted at once; any other entry, not only "*", is stored as -1 and
    // counted as a star to be filled once the percentages' sum is known.
    QList<qreal> lengths;
    qreal used = 0;
    int stars = 0;
    for (const QString& size : sizes.split(QLatin1Char(','))) {
        if (size.endsWith(QLatin1Char('%'))) {
            const qreal length = total * size.chopped(1).toDouble() / 100.0;
            lengths << length;
            used += length;
        } else {
            lengths << -1;
            ++stars;
        }
    }
    // Example: "20%,60%,*" over 100 px gives 20 and 60, so used is 80 and the one star gets 20; if
    // the percentages add past the total, stars get 0 rather than a negative length.
    for (qreal& length : lengths)
        if (length < 0)
            length = stars ? qMax<qreal>(0, total - used) / stars : 0;
    return lengths;
}

// Splits area along the division's axis (height for rows, width for columns), then for each track
// either recurses into a nested division with the track's box as its area or draws the frame as a
// rectangle with its part's title centred. Tracks without a matching size entry are not drawn, and
// an out-of-range nested index is drawn as a plain frame.
void paintDivision(QPainter& painter, const ReadyMadeLayout& layout, const FrameDivision& division, const QRectF& area)
{
    const QList<qreal> lengths = trackLengths(division.sizes, division.rows ? area.height() : area.width());
    // Running start of the next track, so the boxes lie edge to edge in track order.
    qreal offset = 0;
    for (int i = 0; i < division.tracks.size() && i < lengths.size(); ++i) {
        const QRectF box = division.rows ? QRectF(area.left(), area.top() + offset, area.width(), lengths[i])
                                         : QRectF(area.left() + offset, area.top(), lengths[i], area.height());
        offset += lengths[i];
        const FrameDivision::Track& track = division.tracks[i];
        if (track.nested >= 0 && track.nested < layout.nested.size()) {
            paintDivision(painter, layout, layout.nested[track.nested], box);
            continue;
        }
        painter.drawRect(box);
        painter.drawText(box, Qt::AlignCenter, partTitle(track.part));
    }
}

// Bottom-row buttons are not auto-default, so Enter reaches only the button showStep marks as
// default.
QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    return b;
}

// Gives, for example, "Label3_2" for row 2, so each per-frame widget gets its own object name.
QString indexedName(const char* base, int index) { return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(index); }

} // namespace

// ---- The layout drawing ----

LayoutPicture::LayoutPicture(QWidget* parent)
    : QWidget(parent)
{
    // Fixed at the 176 by 132 hint, so the drawing keeps its proportions whatever the dialog's
    // size.
    setFixedSize(sizeHint());
}

// Any index is stored, including -1 for no selection; paintEvent decides whether it names a
// layout.
void LayoutPicture::setLayoutIndex(int index)
{
    m_index = index;
    update();
}

void LayoutPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Inset by half a pixel so one-pixel outlines along the widget's edges are not clipped.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(QColor(0, 0, 128), 1));
    const QList<ReadyMadeLayout>& layouts = ReadyMadeLayouts();
    // An index outside the list, such as -1 while no row is selected, draws only the outer border.
    if (m_index >= 0 && m_index < layouts.size())
        paintDivision(painter, layouts[m_index], layouts[m_index].outer, area);
    else
        painter.drawRect(area);
}

// ---- The window ----

CstmFrame::CstmFrame(QWidget* parent)
    : HtmlDialog("CstmFrame", QStringLiteral("Custom-Made Frames"), kHelpContext, parent)
{
    // The pages must exist before the stack and the connections below, which use Picture1 to
    // Picture3, List1 and the per-frame arrays.
    buildStep1();
    buildStep2();
    buildStep3();
    auto* steps = new QWidget(this);
    m_steps = new QStackedLayout(steps);
    m_steps->addWidget(Picture1);
    m_steps->addWidget(Picture2);
    m_steps->addWidget(Picture3);

    Command1 = button(QStringLiteral("< &Previous"), "Command1", this);
    Command2 = button(QStringLiteral("&Next >"), "Command2", this);
    Command3 = button(QStringLiteral("&Cancel"), "Command3", this);
    Command4 = button(QStringLiteral("&Done"), "Command4", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addSpacing(8);
    buttons->addWidget(Command3);
    buttons->addWidget(Command4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(steps, 1);
    layout->addLayout(buttons);

    // Selecting a row refreshes the description and drawing; double-clicking an entry acts like
    // Next, including its address check.
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, &CstmFrame::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &CstmFrame::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &CstmFrame::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &CstmFrame::Command4_Click);
    // Each browse button passes its row's index, so Command5_Click fills the address box on the
    // same row.
    for (int part = 0; part < kFrameParts; ++part)
        connect(Command5[size_t(part)], &QPushButton::clicked, this, [this, part] { Command5_Click(part); });

    // The first layout chosen, the first step in front.
    List1->setCurrentRow(0);
    // Runs after setCurrentRow(0), which has already fired List1_Click, so the rows shown or
    // hidden match the first layout.
    showStep(0);
}

void CstmFrame::buildStep1()
{
    Picture1 = named(new QWidget(this), "Picture1");
    auto* instruction =
        named(new QLabel(QStringLiteral("Select a Frame configuration from the list below and then click the 'Next' "
                                        "button."),
                         Picture1),
              "Label1");
    instruction->setWordWrap(true);
    List1 = named(new QListWidget(Picture1), "List1");
    for (const ReadyMadeLayout& layout : ReadyMadeLayouts())
        List1->addItem(layout.caption);
    // Wide enough for the longest caption plus frame and margin, and tall enough to show every
    // layout without scrolling.
    List1->setMinimumWidth(List1->sizeHintForColumn(0) + 2 * List1->frameWidth() + 24);
    List1->setMinimumHeight(List1->sizeHintForRow(0) * List1->count() + 2 * List1->frameWidth() + 4);
    Picture4 = named(new LayoutPicture(Picture1), "Picture4");
    Label2 = named(new QLabel(Picture1), "Label2");
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for three lines of description, so longer texts do not resize the page as the selection
    // changes.
    Label2->setMinimumHeight(fontMetrics().lineSpacing() * 3);

    auto* row = new QHBoxLayout;
    row->addWidget(List1, 1);
    row->addWidget(Picture4, 0, Qt::AlignTop);
    auto* page = new QVBoxLayout(Picture1);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(instruction);
    page->addLayout(row);
    page->addWidget(Label2);
    page->addStretch(1);
}

void CstmFrame::buildStep2()
{
    Picture2 = named(new QWidget(this), "Picture2");
    auto* grid = new QGridLayout(Picture2);
    grid->setContentsMargins(0, 0, 0, 0);
    // One grid row per part in enum order, so grid row, array index and enum value coincide;
    // showStep later hides the rows a layout lacks.
    for (int part = 0; part < kFrameParts; ++part) {
        const auto p = FramePart(part);
        const auto i = size_t(part);
        Label3[i] = new QLabel(FramePartAddressCaption(p), Picture2);
        Label3[i]->setObjectName(indexedName("Label3", part));
        // The name passed here is replaced just below by the indexed one.
        Combo1[i] = FavoriteAddressBox(Picture2, "Combo1");
        Combo1[i]->setObjectName(indexedName("Combo1", part));
        Combo1[i]->setMinimumContentsLength(28);
        Command5[i] = named(new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), QString(), Picture2),
                            "Command5", QStringLiteral("Browse for Web page..."));
        Command5[i]->setObjectName(indexedName("Command5", part));
        Command5[i]->setAutoDefault(false);
        grid->addWidget(Label3[i], part, 0);
        grid->addWidget(Combo1[i], part, 1);
        grid->addWidget(Command5[i], part, 2);
    }
    grid->setColumnStretch(1, 1);
    // The stretch row below the last part keeps the rows at the top of the page.
    grid->setRowStretch(kFrameParts, 1);
}

void CstmFrame::buildStep3()
{
    Picture3 = named(new QWidget(this), "Picture3");
    auto* grid = new QGridLayout(Picture3);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int part = 0; part < kFrameParts; ++part) {
        const auto p = FramePart(part);
        const auto i = size_t(part);
        Label4[i] = new QLabel(FramePartNameCaption(p), Picture3);
        Label4[i]->setObjectName(indexedName("Label4", part));
        // Names start at the part's default, for example "main", so the page can be passed without
        // typing.
        Text1[i] = new QLineEdit(DefaultFrameName(p), Picture3);
        Text1[i]->setObjectName(indexedName("Text1", part));
        grid->addWidget(Label4[i], part, 0);
        grid->addWidget(Text1[i], part, 1);
    }
    auto* finish = named(new QLabel(QStringLiteral("Click the 'Done' button to finish!"), Picture3), "Label5");
    // The closing hint spans both columns on the row after the last part.
    grid->addWidget(finish, kFrameParts, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(kFrameParts + 1, 1);
}

int CstmFrame::step() const { return m_steps->currentIndex(); }

// Falls back to index 0 when no row is selected (-1); the shown table has ten entries, so the
// reference is valid.
const ReadyMadeLayout& CstmFrame::chosenLayout() const
{
    const QList<ReadyMadeLayout>& layouts = ReadyMadeLayouts();
    const int row = List1->currentRow();
    return layouts[row >= 0 && row < layouts.size() ? row : 0];
}

// Fills all four slots, used or not; writing reads only the parts the layout's tracks name.
ReadyMadeFrames CstmFrame::frames() const
{
    ReadyMadeFrames result;
    for (size_t i = 0; i < result.size(); ++i)
        result[i] = ReadyMadeFrame{Combo1[i]->currentText(), Text1[i]->text()};
    return result;
}

// Visibility is recomputed from the current layout on each call, so picking another layout and
// pressing Next updates pages two and three.
void CstmFrame::showStep(int step)
{
    m_steps->setCurrentIndex(step);
    const QList<FramePart> parts = chosenLayout().parts();
    for (int part = 0; part < kFrameParts; ++part) {
        const bool used = parts.contains(FramePart(part));
        const auto i = size_t(part);
        Label3[i]->setVisible(used);
        Combo1[i]->setVisible(used);
        Command5[i]->setVisible(used);
        Label4[i]->setVisible(used);
        Text1[i]->setVisible(used);
    }
    Command1->setEnabled(step > 0);
    Command2->setEnabled(step < kSteps - 1);
    Command4->setEnabled(step == kSteps - 1);
    (step == kSteps - 1 ? Command4 : Command2)->setDefault(true);
    // Focus goes to the first used part in enum order: Top for "Top frame only", Main for "Bottom
    // frame only".
    if (step == 0)
        List1->setFocus();
    else if (step == 1)
        Combo1[size_t(parts.value(0))]->setFocus();
    else
        Text1[size_t(parts.value(0))]->setFocus();
}

// Parts are checked in enum order, so with several blanks the one refused is the highest in the
// grid. Called from Done on page three, it first switches back to page two so the focused box is
// visible.
bool CstmFrame::addressesComplete()
{
    for (FramePart part : chosenLayout().parts()) {
        if (Combo1[size_t(part)]->currentText().isEmpty()) {
            if (step() != 1)
                showStep(1);
            refuse(kReadyMadeNoAddress);
            Combo1[size_t(part)]->setFocus();
            return false;
        }
    }
    return true;
}

void CstmFrame::List1_Click()
{
    // row is -1 when the list has no selection; the description then empties and the drawing shows
    // a bare border.
    const int row = List1->currentRow();
    const QList<ReadyMadeLayout>& layouts = ReadyMadeLayouts();
    Label2->setText(row >= 0 && row < layouts.size() ? layouts[row].description : QString());
    Picture4->setLayoutIndex(row);
}

void CstmFrame::Command1_Click()
{
    if (step() > 0)
        showStep(step() - 1);
}

void CstmFrame::Command2_Click()
{
    // Leaving page two needs every used frame's address; a refusal keeps the wizard on that page.
    if (step() == 1 && !addressesComplete())
        return;
    if (step() < kSteps - 1)
        showStep(step() + 1);
}

void CstmFrame::Command3_Click()
{
    reject();
    focusTarget();
}

void CstmFrame::Command4_Click()
{
    // Checked here too, since Done writes whatever the address boxes hold at this moment.
    if (!addressesComplete())
        return;
    writeOrRefuse(Markup{BuildReadyMadeFrameset(chosenLayout(), frames())});
}

void CstmFrame::Command5_Click(int part)
{
    // A cancelled browse leaves the box's text as it was.
    QComboBox* box = Combo1[size_t(part)];
    if (const auto page = BrowseForLocalPage(kFramePageFilter, true)) {
        box->setEditText(*page);
        box->setFocus();
    }
}
