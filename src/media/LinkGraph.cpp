/*
 * Builds the Insert Image dialog's widgets. The constructor makes a tab strip, calls the five page
 * builders through a member-pointer table and puts each returned page in its own tab, with the
 * caption and tip from kTabs, then adds the OK, Cancel and help bar below. Each builder creates
 * its page's widgets, stores them in the public members and lays them out. The signals are
 * connected only after every builder has run, since the connections use those members. Form_Load
 * then fills the lists and boxes, and the drive and folder lists' Change signals are connected
 * only after it, so that filling them runs no handler.
 */
#include "media/LinkGraph.h"

#include "common/FileListBoxes.h"
#include "media/AlignmentChooser.h"
#include "media/MediaWidgets.h"
#include "media/PicturePreview.h"
#include "platform/NamedWidget.h"
#include "settings/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The help context number handed to HtmlDialog together with the dialog's object name and title.
constexpr int kHelpContext = 18;

// A tab's caption and tooltip; the captions keep their leading and trailing spaces as written.
struct TabInfo {
    const char* caption;
    const char* tip;
};
// Entry k goes to tab k, in the order of the constructor's builder table, so both lists must keep
// the same length and order.
const TabInfo kTabs[] = {
    {" Select image ", "Select the image to insert into your Web page"},
    {" Alternatives and Layout ", "Specify image alternatives and layout properties"},
    {" Link to URL ", "Link the image to a Web page"},
    {" Advanced ", "Imagemap and video settings"},
    {" Special Effects ", "Add special effects to your images"},
};

// A line edit for a pixel count, held to 70 pixels wide so that each row on the layout page stays
// narrow and its arrows sit right beside it.
QLineEdit* numberBox(QWidget* parent, const char* name, const QString& tip)
{
    auto* box = named(new QLineEdit(parent), name, tip);
    box->setMaximumWidth(70);
    return box;
}

} // namespace

LinkGraph::LinkGraph(QWidget* parent)
    : HtmlDialog("LinkGraph", QStringLiteral("Insert Image"), kHelpContext, parent)
{
    TabStrip1 = named(new QTabWidget(this), "TabStrip1");
    // The index k picks the builder, the page's slot in Picture1, its object name Picture1_k and
    // kTabs[k]. Adding a page means growing all of these together with the loop bound.
    QWidget* (LinkGraph::*builders[])() = {&LinkGraph::buildPicturePage, &LinkGraph::buildLayoutPage,
                                           &LinkGraph::buildLinkPage, &LinkGraph::buildAdvancedPage,
                                           &LinkGraph::buildEffectsPage};
    // The bound 5 matches the size of Picture1, of kTabs and of the builder table.
    for (int k = 0; k < 5; ++k) {
        Picture1[k] = (this->*builders[k])();
        Picture1[k]->setObjectName(QStringLiteral("Picture1_%1").arg(k));
        TabStrip1->addTab(Picture1[k], QString::fromLatin1(kTabs[k].caption));
        TabStrip1->setTabToolTip(k, QString::fromLatin1(kTabs[k].tip));
    }

    Picture4 = named(new QWidget(this), "Picture4");
    LgraphOK = named(new QPushButton(QStringLiteral("&OK"), Picture4), "LgraphOK");
    // Enter in any box presses OK.
    LgraphOK->setDefault(true);
    CANCELBUT = named(new QPushButton(QStringLiteral("&Cancel"), Picture4), "CANCELBUT");
    // Without this, Cancel would become the default button while it has focus, and Enter would
    // then cancel.
    CANCELBUT->setAutoDefault(false);
    Command8 = makeHelpButton("Command8");
    auto* bar = new QHBoxLayout(Picture4);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addStretch(1);
    bar->addWidget(LgraphOK);
    bar->addWidget(CANCELBUT);
    bar->addWidget(Command8);

    auto* layout = new QVBoxLayout(this);
    // The stretch gives the tab strip all spare height; the button bar keeps its own height.
    layout->addWidget(TabStrip1, 1);
    layout->addWidget(Picture4);

    // Every widget connected here is created by the page builders above, so these lines must stay
    // after the loop.
    connect(TabStrip1, &QTabWidget::currentChanged, this, &LinkGraph::TabStrip1_Click);
    connect(Command4, &QPushButton::clicked, this, &LinkGraph::Command4_Click);
    connect(File1, &FileListBox::Click, this, &LinkGraph::File1_Click);
    connect(Command2, &QPushButton::clicked, this, &LinkGraph::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &LinkGraph::Command3_Click);
    connect(Command7, &QPushButton::clicked, this, &LinkGraph::Command7_Click);
    connect(Command5, &QPushButton::clicked, this, &LinkGraph::Command5_Click);
    connect(Command1, &QPushButton::clicked, this, &LinkGraph::Command1_Click);
    // Setting the box by program (Edit Tag) runs the handler as a click does.
    connect(Check2, &QCheckBox::toggled, this, &LinkGraph::Check2_Click);
    connect(LgraphOK, &QPushButton::clicked, this, &LinkGraph::LgraphOK_Click);
    connect(CANCELBUT, &QPushButton::clicked, this, &LinkGraph::CANCELBUT_Click);

    // Form_Load needs every page built, since it fills the folder lists, the image box, the Alt
    // box and the three combo boxes.
    Form_Load();
    // The folder lists report changes only once they show the image folder.
    connect(Drive1, &DriveListBox::Change, this, &LinkGraph::Drive1_Change);
    connect(Dir1, &DirListBox::Change, this, &LinkGraph::Dir1_Change);
}

QWidget* LinkGraph::buildPicturePage()
{
    // The page is made without a parent; addTab in the constructor gives it to the tab widget.
    auto* page = new QWidget;
    GraphText = named(new QLineEdit(page), "GraphText",
                      QStringLiteral("This is the filename of the image to be displayed on the Web page"));
    Label7 = BuddyLabel(QStringLiteral("Enter filename of image:"), GraphText, page, "Label7");
    Command2 = PictureButton(page, "Command2", QStyle::SP_DirOpenIcon, QStringLiteral("Browse for image..."));
    Command4 = named(new QPushButton(QStringLiteral("Go to free images"), page), "Command4");
    Command4->setAutoDefault(false);
    Label13 = named(new QLabel(QStringLiteral("Or select the image from the file list below:"), page), "Label13");
    Drive1 = named(new DriveListBox(page), "Drive1");
    Dir1 = named(new DirListBox(page), "Dir1");
    File1 = named(new FileListBox(page), "File1");
    // File1_Click reads a single FileName, so only one entry can be picked and none can be dragged
    // away.
    File1->setSelectionMode(QAbstractItemView::SingleSelection);
    File1->setDragEnabled(false);
    // The preview shows the picture at actual size inside a scroll area, so a large picture
    // scrolls instead of growing the page. The scroll area is kept at least 180 by 150.
    Picture2 = named(new PicturePreview(PicturePreview::Fit::ActualSize, page), "Picture2");
    auto* scroll = new QScrollArea(page);
    scroll->setWidget(Picture2);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setMinimumSize(180, 150);
    Label15 = named(new QLabel(page), "Label15");
    // Both labels are created empty; previewAndMeasure writes the measured width and height into
    // them.
    Label16 = named(new QLabel(page), "Label16");

    auto* file = new QHBoxLayout;
    file->addWidget(GraphText, 1);
    file->addWidget(Command2);
    file->addSpacing(12);
    file->addWidget(Command4);
    auto* folders = new QVBoxLayout;
    folders->addWidget(Drive1);
    folders->addWidget(Dir1, 1);
    auto* preview = new QVBoxLayout;
    preview->addWidget(scroll, 1);
    preview->addWidget(Label15);
    preview->addWidget(Label16);
    // Form_Load hides both size labels. Keeping their space while hidden stops the preview from
    // jumping when they appear after a picture is measured.
    for (QLabel* size : {Label15, Label16}) {
        QSizePolicy policy = size->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        size->setSizePolicy(policy);
    }
    auto* lists = new QHBoxLayout;
    // The stretch factors 3, 3 and 4 share the width among the folder lists, the file list and the
    // preview.
    lists->addLayout(folders, 3);
    lists->addWidget(File1, 3);
    lists->addLayout(preview, 4);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Label7);
    layout->addLayout(file);
    layout->addSpacing(6);
    layout->addWidget(Label13);
    layout->addLayout(lists, 1);
    return page;
}

QWidget* LinkGraph::buildLayoutPage()
{
    auto* page = new QWidget;
    Frame1 = named(new QGroupBox(QStringLiteral("Image Alternatives"), page), "Frame1");
    Alt = named(new QLineEdit(Frame1), "Alt", QStringLiteral("This is the text to replace the image in text-only browsers"));
    Text8 = named(new QLineEdit(Frame1), "Text8",
                  QStringLiteral("This is the image to display while Web page is loading the main image"));
    Command3 = PictureButton(Frame1, "Command3", QStyle::SP_DirOpenIcon, QStringLiteral("Browse for image..."));
    auto* alternatives = new QGridLayout(Frame1);
    // The caption and the Alt box span both columns; the low-resolution box below shares its row
    // with the browse button.
    alternatives->addWidget(
        BuddyLabel(QStringLiteral("Enter ALTernative text to replace image in text browsers:"), Alt, Frame1, "Label8"), 0,
        0, 1, 2);
    alternatives->addWidget(Alt, 1, 0, 1, 2);
    alternatives->addWidget(BuddyLabel(QStringLiteral("Alternative low-resolution image:"), Text8, Frame1, "Label1"), 2,
                            0, 1, 2);
    alternatives->addWidget(Text8, 3, 0);
    alternatives->addWidget(Command3, 3, 1);

    Frame3 = named(new QGroupBox(QStringLiteral("Layout"), page), "Frame3");
    Text1 = numberBox(Frame3, "Text1", QStringLiteral("This is the width of the image, specified in pixels"));
    Text2 = numberBox(Frame3, "Text2", QStringLiteral("This is the height of the image, specified  in pixels"));
    Text3 = numberBox(Frame3, "Text3", QStringLiteral("This is the width of border around image, specified in pixels"));
    // Border, vertical space and horizontal space each get an UpDown made with their box; the
    // border's bounds are 0 to 20, the two spacings 0 to 100.
    UpDown3 = named(new UpDown(Text3, 0, 20, Frame3), "UpDown3");
    Text4 = numberBox(Frame3, "Text4",
                      QStringLiteral("This is the amount of clear space above and below the image, specified in pixels"));
    UpDown2 = named(new UpDown(Text4, 0, 100, Frame3), "UpDown2");
    Text5 = numberBox(Frame3, "Text5", QStringLiteral("This is the amount of clear space to the left and right of the "
                                                      "image, specified in pixels"));
    UpDown1 = named(new UpDown(Text5, 0, 100, Frame3), "UpDown1");
    Align = new AlignmentChooser(AlignOwner::Image, Frame3);
    // Combo1 is the chooser's own list, kept as a dialog member so it can be reached like the
    // other boxes.
    Combo1 = Align->Combo1;

    auto* sizes = new QGridLayout;
    // One row per size box: label caption, the label's object name, its tip, the box and an
    // optional UpDown. Width and height have none, so their rows show the box alone.
    const struct {
        const char* caption;
        const char* name;
        const char* tip;
        QLineEdit* box;
        UpDown* spin;
    } rows[] = {
        {"Image Width:", "Label2", "Width of the image in pixels", Text1, nullptr},
        {"Image Height:", "Label3", "Height of the image in pixels", Text2, nullptr},
        {"Border Width:", "Label4", "Width of border around image (in pixels)", Text3, UpDown3},
        {"Vertical Space:", "Label5", "Amount of clear space above and below the image (in pixels)", Text4, UpDown2},
        {"Horizontal Space:", "Label6", "Amount of clear space to the left and right of the image (in pixels)", Text5,
         UpDown1},
    };
    int row = 0;
    // The label goes in column 0. The box, its UpDown and a stretch share column 1, so the narrow
    // box stays to the left.
    for (const auto& r : rows) {
        QLabel* label = BuddyLabel(QString::fromLatin1(r.caption), r.box, Frame3, r.name);
        label->setToolTip(QString::fromLatin1(r.tip));
        sizes->addWidget(label, row, 0);
        auto* field = new QHBoxLayout;
        field->setSpacing(2);
        field->addWidget(r.box);
        if (r.spin)
            field->addWidget(r.spin);
        field->addStretch(1);
        sizes->addLayout(field, row, 1);
        ++row;
    }
    // After the loop row is 5, one past the last box; stretching that empty row keeps the five
    // rows at the top.
    sizes->setRowStretch(row, 1);
    auto* layoutBox = new QHBoxLayout(Frame3);
    layoutBox->addLayout(sizes);
    layoutBox->addSpacing(12);
    // The alignment chooser takes the frame's spare width.
    layoutBox->addWidget(Align, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Frame1);
    layout->addWidget(Frame3, 1);
    return page;
}

QWidget* LinkGraph::buildLinkPage()
{
    auto* page = new QWidget;
    Frame4 = named(new QGroupBox(QStringLiteral("Link"), page), "Frame4");
    XimageLink = named(new QComboBox(Frame4), "XimageLink",
                       QStringLiteral("This is the URL (address) of the Web page to link to"));
    // The link box takes any typed URL. NoInsert keeps typed text out of the list, and the
    // 30-character minimum stops a long favourite URL from widening the dialog.
    XimageLink->setEditable(true);
    XimageLink->setInsertPolicy(QComboBox::NoInsert);
    XimageLink->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    XimageLink->setMinimumContentsLength(30);
    Command1 = PictureButton(Frame4, "Command1", QStyle::SP_FileLinkIcon,
                             QStringLiteral("Browse Internet Explorer Favorites..."));
    Command5 = PictureButton(Frame4, "Command5", QStyle::SP_DirOpenIcon, QStringLiteral("Browse for file..."));
    auto* grid = new QGridLayout(Frame4);
    grid->addWidget(
        WrappedLabel(QStringLiteral("Type the URL of the Web page, image or file you wish to link to:"), Frame4, "Label17"),
        0, 0, 1, 3);
    grid->addWidget(XimageLink, 1, 0);
    grid->addWidget(Command1, 1, 1);
    grid->addWidget(Command5, 1, 2);
    // Column 0 stretches, so the two browse buttons keep their size; the empty row 2 takes spare
    // height.
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(2, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Frame4);
    layout->addStretch(1);
    return page;
}

QWidget* LinkGraph::buildAdvancedPage()
{
    auto* page = new QWidget;
    Frame6 = named(new QGroupBox(QStringLiteral("ImageMap"), page), "Frame6");
    Check2 = named(new QCheckBox(QStringLiteral("USEMAP - Client Side ImageMap"), Frame6), "Check2",
                   QStringLiteral("This sets the image to be a client-side image map"));
    Text7 = named(new QLineEdit(Frame6), "Text7", QStringLiteral("This is the mapname for this image"));
    Label22 = BuddyLabel(QStringLiteral("Map name:"), Text7, Frame6, "Label22");
    Check3 = named(new QCheckBox(QStringLiteral("ISMAP - Server Side ImageMap"), Frame6), "Check3",
                   QStringLiteral("This sets the image to be a server-side imagemap"));
    // The map name starts disabled; Check2_Click enables it and its label whenever USEMAP is
    // ticked, also when fill ticks it by program.
    Label22->setEnabled(false);
    Text7->setEnabled(false);
    auto* map = new QGridLayout(Frame6);
    map->addWidget(Check2, 0, 0, 1, 2);
    map->addWidget(Label22, 1, 0);
    map->addWidget(Text7, 1, 1);
    map->addWidget(Check3, 2, 0, 1, 2);
    map->setColumnStretch(1, 1);

    Frame5 = named(new QGroupBox(QStringLiteral("Video"), page), "Frame5");
    Text6 = named(new QLineEdit(Frame5), "Text6",
                  QStringLiteral("This is the filename of the video to display on the Web page"));
    Command7 = PictureButton(Frame5, "Command7", QStyle::SP_DirOpenIcon, QStringLiteral("Browse for file..."));
    Combo2 = named(new QComboBox(Frame5), "Combo2",
                   QStringLiteral("This specifies the number of times to play the video.  Infinite=forever."));
    Combo3 = named(new QComboBox(Frame5), "Combo3", QStringLiteral("This specifies when the video will begin to play"));
    // Loop and Start accept typed values besides their entries. BuildImageTag trims each value and
    // writes "1" or "FALSE" when it is empty.
    for (QComboBox* box : {Combo2, Combo3}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    Check1 = named(new QCheckBox(QStringLiteral("VCR Controls"), Frame5), "Check1",
                   QStringLiteral("Select this to display VCR controls for the video"));
    auto* video = new QGridLayout(Frame5);
    video->addWidget(BuddyLabel(QStringLiteral("Enter filename of Video Clip:"), Text6, Frame5, "Label21"), 0, 0, 1, 4);
    video->addWidget(Text6, 1, 0, 1, 3);
    video->addWidget(Command7, 1, 3);
    video->addWidget(BuddyLabel(QStringLiteral("Loop:"), Combo2, Frame5, "Label20"), 2, 0);
    video->addWidget(Combo2, 2, 1);
    video->addWidget(BuddyLabel(QStringLiteral("Start:"), Combo3, Frame5, "Label19"), 3, 0);
    video->addWidget(Combo3, 3, 1);
    // The VCR controls box sits beside the Loop box and spans the last two columns.
    video->addWidget(Check1, 2, 2, 1, 2);
    video->addWidget(WrappedLabel(QStringLiteral("Only Internet Explorer supports this video property.  Use the "
                                                 "'Insert Sound/Multimedia Object' dialog box to insert video files "
                                                 "that work in both Netscape and IE."),
                                  Frame5, "Label23"),
                     4, 0, 1, 4);
    video->addWidget(WrappedLabel(QStringLiteral("In the Image input box, be sure to include the filename for a graphic "
                                                 "that will replace the video in browsers that don't support video."),
                                  Frame5, "Label18"),
                     5, 0, 1, 4);
    // Column 2 takes the spare width, so the labels and the Loop and Start boxes stay compact.
    video->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Frame6);
    layout->addWidget(Frame5);
    layout->addStretch(1);
    return page;
}

QWidget* LinkGraph::buildEffectsPage()
{
    auto* page = new QWidget;
    // The effects page holds only this label and no input.
    Label14 = named(new QLabel(QStringLiteral("Special Effects are not yet included."), page), "Label14");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Label14);
    layout->addStretch(1);
    return page;
}
