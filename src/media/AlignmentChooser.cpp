/*
 * Builds the chooser widget: the "Align:" label and a list filled from AlignEntries, and beside
 * them a fixed-size group box. Inside that box the red, blue and text labels are placed by
 * absolute geometry from the twip layout, with legend lines next to it. Nothing is chosen and
 * every preview label starts hidden. Each change to a real entry runs Combo1_Click, which stores
 * the ALIGN attribute and applies the AlignPreviewState from AlignPreviewFor. setEntryFromTag lets
 * a dialog preselect an entry from a tag's value.
 */
#include "media/AlignmentChooser.h"

#include "platform/NamedWidget.h"
#include "platform/Platform.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Makes a coloured box with white 10-pixel text. For an image owner the word is empty, so the blue
// boxes carry no text.
QLabel* box(QWidget* parent, const char* name, const char* color, const QString& word)
{
    auto* label = named(new QLabel(word, parent), name);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("background-color: %1; color: white;").arg(QLatin1String(color)));
    QFont small = label->font();
    small.setPixelSize(10);
    label->setFont(small);
    return label;
}

QLabel* legendLine(const QString& text, const char* name, QWidget* parent)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setWordWrap(true);
    // Hidden lines keep their room, so the dialog does not jump as the choice changes.
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
    return label;
}

} // namespace

AlignmentChooser::AlignmentChooser(AlignOwner owner, QWidget* parent)
    : QWidget(parent)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("AlignmentChooser"));
    const bool applet = owner == AlignOwner::Applet;
    Label9 = named(new QLabel(QStringLiteral("Align:"), this), "Label9");
    Combo1 = named(new QComboBox(this), "Combo1",
                   applet ? QString() : QStringLiteral("This is the alignment of the image with surrounding text"));
    Combo1->addItems(AlignEntries());
    // Index -1 leaves nothing chosen, so entry() and AlignAttribute() both stay empty until a
    // choice is made.
    Combo1->setCurrentIndex(-1);
    Label9->setBuddy(Combo1);

    const AlignPreviewLayout layout = AlignPreviewLayoutFor(owner);
    Frame2 = named(new QGroupBox(QStringLiteral("Align Preview"), this), "Frame2");
    // The frame's fixed size comes from the layout's 3735 by 1290 twips.
    Frame2->setFixedSize(TwipsToPixels(layout.frame.width), TwipsToPixels(layout.frame.height));
    // Only the applet owner puts a word in the blue boxes.
    const QString word = applet ? QStringLiteral("Applet") : QString();
    Redtext = box(Frame2, "Redtext", "red", QString());
    Leftimage = box(Frame2, "Leftimage", "blue", word);
    Leftimage2 = box(Frame2, "Leftimage2", "blue", word);
    Rightimage = box(Frame2, "Rightimage", "blue", word);
    Toplabel = named(new QLabel(kNeighbouringText, Frame2), "Toplabel");
    Toplabel->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 192); color: black;"));
    Toplabel->setWordWrap(true);
    Toplabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Small enough for the short line to fit the box's width on one line.
    QFont small = Toplabel->font();
    small.setPixelSize(8);
    Toplabel->setFont(small);
    // Frame2 is given no layout here, so these absolute positions stay as set until Combo1_Click
    // moves a label.
    place(Redtext, layout.redText);
    place(Leftimage, layout.leftImage);
    place(Leftimage2, layout.leftImage2);
    place(Rightimage, layout.rightImage);
    place(Toplabel, layout.topLabel);

    Label10 = legendLine(QStringLiteral("Red box is an existing image or object on the same line."), "Label10", this);
    Label11 = legendLine(applet ? QStringLiteral("Blue box is Java Applet.") : QStringLiteral("Blue box is new image."),
                         "Label11", this);
    Label12 = legendLine(QString(), "Label12", this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Label9, 0, 0);
    grid->addWidget(Combo1, 0, 1, Qt::AlignLeft);
    grid->addWidget(Frame2, 1, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    auto* legend = new QVBoxLayout;
    legend->addWidget(Label10);
    legend->addWidget(Label11);
    legend->addWidget(Label12);
    legend->addStretch(1);
    // The legend spans both rows in column 2, and the column stretch gives it the spare width.
    grid->addLayout(legend, 0, 2, 2, 1);
    grid->setColumnStretch(2, 1);
    Combo1->setMinimumContentsLength(15);

    // All of the preview and the legend stay hidden until the first real choice.
    for (QWidget* w : {static_cast<QWidget*>(Redtext), static_cast<QWidget*>(Leftimage),
                       static_cast<QWidget*>(Leftimage2), static_cast<QWidget*>(Rightimage),
                       static_cast<QWidget*>(Toplabel), static_cast<QWidget*>(Label10),
                       static_cast<QWidget*>(Label11), static_cast<QWidget*>(Label12)})
        w->hide();

    // The choice runs when the user picks an entry and when a program sets the list.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1, which means nothing is chosen, is ignored, so Combo1_Click always sees a real
        // entry.
        if (index >= 0)
            Combo1_Click();
    });
}

void AlignmentChooser::place(QLabel* label, const TwipsRect& rect)
{
    label->setGeometry(TwipsToPixels(rect.left), TwipsToPixels(rect.top), TwipsToPixels(rect.width),
                       TwipsToPixels(rect.height));
}

// A negative index gives an empty string rather than whatever text the list shows.
QString AlignmentChooser::entry() const { return Combo1->currentIndex() < 0 ? QString() : Combo1->currentText(); }

void AlignmentChooser::setEntryFromTag(const QString& value)
{
    // A known value selects that entry's canonical text, and the index change then runs
    // Combo1_Click. An unknown value such as "CENTER" is appended and chosen: its attribute
    // becomes ALIGN="CENTER", but AlignPreviewFor leaves the preview hidden.
    if (const auto chosen = AlignEntryForTagValue(value)) {
        Combo1->setCurrentIndex(Combo1->findText(*chosen));
    } else if (!value.isEmpty()) {
        Combo1->addItem(value);
        Combo1->setCurrentIndex(Combo1->count() - 1);
    }
}

void AlignmentChooser::Combo1_Click()
{
    const QString chosen = entry();
    m_alignAttribute = AlignAttributeFor(chosen);
    const AlignPreviewState state = AlignPreviewFor(chosen, m_owner);

    Toplabel->setText(state.textCaption);
    // Without textTop the label keeps its last position.
    if (state.textTop)
        Toplabel->move(Toplabel->x(), TwipsToPixels(*state.textTop));
    // The longer line of the side alignments wraps below its top.
    Toplabel->resize(Toplabel->width(), state.textCaption == kNeighbouringTextLong
                                            ? Toplabel->heightForWidth(Toplabel->width())
                                            : TwipsToPixels(AlignPreviewLayoutFor(m_owner).topLabel.height));
    // Only in-line entries move Leftimage. After a side alignment it stays where it was, but
    // hidden.
    if (state.boxTop)
        Leftimage->move(Leftimage->x(), TwipsToPixels(*state.boxTop));

    Redtext->setVisible(state.redVisible);
    Label10->setVisible(state.legendVisible);
    Label11->setVisible(state.legendVisible);
    // At most one of the three blue boxes shows, chosen by state.box.
    Leftimage->setVisible(state.box == AlignBox::Inline);
    Leftimage2->setVisible(state.box == AlignBox::Left);
    Rightimage->setVisible(state.box == AlignBox::Right);
    Toplabel->setVisible(state.textVisible);
    Label12->setText(state.explanation);
    // The explanation line keeps its room while hidden, because legendLine set it to retain its
    // size.
    Label12->setVisible(!state.explanation.isEmpty());
}
