// The six tab pages of page properties, laid out as the user sees them.
#include "pages/BGCOLOR.h"

#include "pages/PageProperties.h"
#include "pages/PageStatistics.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Pickers.h"
#include "settings/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QWidget* tabPage(QWidget* parent, int index)
{
    auto* page = new QWidget(parent);
    // Pages are named Picture2_0 to Picture2_5 after their tab index.
    page->setObjectName(QStringLiteral("Picture2_%1").arg(index));
    return page;
}

QLabel* wrapped(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Word wrap lets the intro texts fold within the tab width instead of widening the dialog.
    label->setWordWrap(true);
    return label;
}

// A colour swatch: a small framed label the user clicks, or tabs to and presses, to choose a colour.
QLabel* swatch(const char* name, QWidget* parent)
{
    // Each swatch starts with the caption "Select" and a tooltip.
    auto* label = named(new QLabel(QStringLiteral("Select"), parent), name, QStringLiteral("Click to select color..."));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // autoFillBackground lets the Window colour set by the colour handlers paint behind the
    // caption.
    label->setAutoFillBackground(true);
    label->setCursor(Qt::PointingHandCursor);
    label->setMinimumWidth(64);
    // Being reachable by keyboard lets key events on the label reach the dialog's event filter,
    // where SwatchChosenByKey judges them.
    MakeSwatchKeyboardReachable(label);
    return label;
}

QComboBox* colorBox(const char* name, QWidget* parent)
{
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(true);
    // Typed colours are kept out of the drop-down, so it holds only the named colours that
    // Form_Load adds.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(10);
    return box;
}

QPixmap fileKindPicture(const char* icon)
{
    // The icon is read from the icons folder under ProgramFolder() and drawn at 32 by 32.
    return QIcon(ProgramFolder() + QStringLiteral("/icons/") + QLatin1String(icon)).pixmap(32, 32);
}

} // namespace

QWidget* BGCOLOR::buildTitlePage()
{
    QWidget* page = tabPage(this, 0);
    Frame2 = named(new QGroupBox(QStringLiteral("Enter the Title of your Web page"), page), "Frame2");
    // The title box starts with kTitleBoxDefault, which readPage replaces when the page has a
    // title.
    Text5 = named(new QLineEdit(kTitleBoxDefault, Frame2), "Text5",
                  QStringLiteral("This is the Web page title (important for search engine listings)"));
    auto* frame = new QVBoxLayout(Frame2);
    frame->addWidget(Text5);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Frame2);
    // The stretch keeps the group box at the top of the tab.
    layout->addStretch(1);
    return page;
}

QWidget* BGCOLOR::buildColorsPage()
{
    QWidget* page = tabPage(this, 1);
    Frame3 = named(new QGroupBox(QStringLiteral("Select Web page colors"), page), "Frame3");
    cmbBGColor = colorBox("cmbBGColor", Frame3);
    // Label9 is the background swatch; the event filter recognises it by pointer, not by a place
    // in lblSelectColor.
    Label9 = swatch("Label9", Frame3);
    auto* grid = new QGridLayout(Frame3);
    const QString captions[] = {QStringLiteral("Text Color:"), QStringLiteral("Link Color:"),
                                QStringLiteral("Visited Link Color:"), QStringLiteral("Active Link Color:")};
    auto* bgCaption = new QLabel(QStringLiteral("Background color:"), Frame3);
    bgCaption->setBuddy(cmbBGColor);
    grid->addWidget(bgCaption, 0, 0);
    grid->addWidget(cmbBGColor, 0, 1);
    grid->addWidget(Label9, 0, 2);
    for (int i = 0; i < 4; ++i) {
        const QByteArray box = "cmbColor_" + QByteArray::number(i);
        const QByteArray swatchName = "lblSelectColor_" + QByteArray::number(i);
        // Each box and its swatch are appended in the same pass, so cmbColor[i] always pairs with
        // lblSelectColor[i], as cmbColor_Change and the event filter expect.
        cmbColor << colorBox(box.constData(), Frame3);
        lblSelectColor << swatch(swatchName.constData(), Frame3);
        auto* caption = new QLabel(captions[i], Frame3);
        caption->setBuddy(cmbColor[i]);
        // The boxes stand in the order background, text, link, visited, active.
        grid->addWidget(caption, i + 1, 0);
        grid->addWidget(cmbColor[i], i + 1, 1);
        grid->addWidget(lblSelectColor[i], i + 1, 2);
    }
    // Column 1 takes the spare width so the combo boxes widen. Row 5, just below the last colour
    // row, takes the spare height so the rows stay packed at the top.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);

    Label15 = named(new QLabel(QStringLiteral("Get Colors from:"), page), "Label15");
    Command4 = named(new QPushButton(QStringLiteral("Another Web Page"), page), "Command4",
                     QStringLiteral("Click to select Web page..."));
    // autoDefault is off so Enter keeps going to OK while this button has focus.
    Command4->setAutoDefault(false);
    Frame4 = named(new QGroupBox(QStringLiteral("Preview"), page), "Frame4");
    // The preview frame fills its background so cmbBGColor_Change can colour it.
    Frame4->setAutoFillBackground(true);
    const QString previews[] = {QStringLiteral("Normal Text"), QStringLiteral("Linked Text"),
                                QStringLiteral("Visited Link Text"), QStringLiteral("Active Link Text")};
    auto* preview = new QVBoxLayout(Frame4);
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "lblPreviewColor_" + QByteArray::number(i);
        auto* label = named(new QLabel(previews[i], Frame4), name.constData());
        // Each preview label also fills its own background, so it shows the page background colour
        // rather than the frame's default.
        label->setAutoFillBackground(true);
        // Labels 1 to 3 stand for links and are underlined; Normal Text is not.
        if (i > 0) {
            QFont font = label->font();
            font.setUnderline(true);
            label->setFont(font);
        }
        // lblPreviewColor keeps the same order as cmbColor, so label i shows the colour of
        // cmbColor[i].
        lblPreviewColor << label;
        preview->addWidget(label);
    }
    preview->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addWidget(Label15);
    right->addWidget(Command4);
    right->addWidget(Frame4, 1);
    auto* layout = new QHBoxLayout(page);
    // Stretch factors 3 and 2 share the width between the colour grid and the right-hand column.
    layout->addWidget(Frame3, 3);
    layout->addLayout(right, 2);
    return page;
}

QWidget* BGCOLOR::buildBackgroundPage()
{
    QWidget* page = tabPage(this, 2);
    Frame1 = named(new QGroupBox(QStringLiteral("Enter image filename for background:"), page), "Frame1");
    Text9 = named(new QLineEdit(Frame1), "Text9",
                  QStringLiteral("This is the image to be used as the Web page background"));
    Command6 = named(new QPushButton(QStringLiteral("Browse for image..."), Frame1), "Command6");
    Command6->setAutoDefault(false);
    auto* row = new QHBoxLayout(Frame1);
    row->addWidget(Text9, 1);
    row->addWidget(Command6);
    Check1 = named(new QCheckBox(QStringLiteral("Make background image a fixed watermark on page (Internet Explorer only)"),
                                 page),
                   "Check1", QStringLiteral("This sets the background image to be nonscrollable"));
    Frame5 = named(new QGroupBox(QStringLiteral("Preview"), page), "Frame5");
    Picture1 = named(new QLabel(Frame5), "Picture1");
    Picture1->setAlignment(Qt::AlignCenter);
    // Command6_Click scales the chosen picture to this label's size, so this minimum sets the
    // smallest preview.
    Picture1->setMinimumSize(240, 110);
    auto* preview = new QVBoxLayout(Frame5);
    preview->addWidget(Picture1, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Frame1);
    layout->addWidget(Check1);
    layout->addWidget(Frame5, 1);
    return page;
}

QWidget* BGCOLOR::buildMarginsPage()
{
    QWidget* page = tabPage(this, 3);
    auto* intro = named(wrapped(QStringLiteral("Enter the margin size (in pixels) measured from the top and left side of "
                                               "the browser window."),
                                page),
                        "Label17");
    Text12 = named(new QLineEdit(page), "Text12",
                   QStringLiteral("This is the size of the Web page left margin, specified in pixels"));
    // Each margin box gets an UpDown built with the bounds 0 and 500.
    UpDown1 = named(new UpDown(Text12, 0, 500, page), "UpDown1");
    Text13 = named(new QLineEdit(page), "Text13",
                   QStringLiteral("This is the size of the Web page top margin, specified in pixels"));
    UpDown2 = named(new UpDown(Text13, 0, 500, page), "UpDown2");
    for (QLineEdit* box : {Text12, Text13})
        box->setMaximumWidth(80);
    auto* left = named(new QLabel(QStringLiteral("Left Margin (specified in pixels):"), page), "Label5");
    left->setBuddy(Text12);
    auto* top = named(new QLabel(QStringLiteral("Top Margin (specified in pixels):"), page), "Label8");
    top->setBuddy(Text13);
    auto* grid = new QGridLayout;
    grid->addWidget(left, 0, 0);
    grid->addWidget(Text12, 0, 1);
    grid->addWidget(UpDown1, 0, 2);
    grid->addWidget(top, 1, 0);
    grid->addWidget(Text13, 1, 1);
    grid->addWidget(UpDown2, 1, 2);
    // The stretch in the empty column 3 keeps the labels, boxes and spinners packed at the left.
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(intro);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

QWidget* BGCOLOR::buildMetaPage()
{
    QWidget* page = tabPage(this, 4);
    auto* intro = named(wrapped(QStringLiteral("Click here to set your Web page's META information.  This includes your "
                                               "Web page description, keywords and splash screen effects.:"),
                                page),
                        "Label18");
    Command3 = named(new QPushButton(QStringLiteral("Specify &Meta Tags..."), page), "Command3",
                     QStringLiteral("Click here to specify Meta Tags for your Web page"));
    Command3->setAutoDefault(false);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(intro);
    layout->addSpacing(8);
    // Left alignment keeps the button at its natural width instead of spanning the tab.
    layout->addWidget(Command3, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

QWidget* BGCOLOR::buildFilePage()
{
    QWidget* page = tabPage(this, 5);
    // Picture5[0] shows the page icon and Picture5[1] the image icon, matching the showPagePicture
    // and showImagePicture flags that showStatistics applies.
    const char* icons[] = {"pageprops.svg", "image.svg"};
    for (int i = 0; i < 2; ++i) {
        const QByteArray name = "Picture5_" + QByteArray::number(i);
        auto* picture = named(new QLabel(page), name.constData());
        picture->setPixmap(fileKindPicture(icons[i]));
        picture->setFixedSize(40, 40);
        picture->setAlignment(Qt::AlignCenter);
        Picture5 << picture;
    }
    // Only the page icon shows until showStatistics sets both.
    Picture5[1]->hide();
    auto label = [page](const char* name, const QString& caption) {
        auto* l = named(new QLabel(caption, page), name);
        l->setTextFormat(Qt::PlainText); // titles and names show as written
        // Mouse selection lets the user copy a name or title out of a label.
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    lblPropType = label("lblPropType", kPropTypeCaption);
    lblPropName = label("lblPropName", kPropNameCaption);
    // Name and title can be long, so only those two labels wrap.
    lblPropName->setWordWrap(true);
    lblPropTitle = label("lblPropTitle", kPropTitleCaption);
    lblPropTitle->setWordWrap(true);
    lblPropSize = label("lblPropSize", kPropSizeCaption);
    lblPropModify = label("lblPropModify", kPropModifyCaption);
    lblPropTotal = label("lblPropTotal", kPropTotalCaption);
    // Each label starts with its caption constant until showStatistics replaces the text.
    lblProp288 = label("lblProp288", kProp288Caption);

    auto* pictures = new QVBoxLayout;
    pictures->addWidget(Picture5[0]);
    pictures->addWidget(Picture5[1]);
    pictures->addStretch(1);
    auto* lines = new QVBoxLayout;
    // The seven lines stack in the order showStatistics fills them: type, name, title, size,
    // modified, total and time.
    for (QLabel* l : {lblPropType, lblPropName, lblPropTitle, lblPropSize, lblPropModify, lblPropTotal, lblProp288})
        lines->addWidget(l);
    lines->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(pictures);
    layout->addSpacing(8);
    layout->addLayout(lines, 1);
    return page;
}
