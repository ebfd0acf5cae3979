// The six pages of the Options dialog and the button panel: controls, captions and layout.
#include "settings/OptionsFrm.h"

#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Pickers.h"
#include "settings/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// Word wrap lets a long caption break onto more lines and grow in height, so the label does not
// force its column or group box wider.
QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// The buddy receives focus when the label's mnemonic is used, which ties each caption to the field
// it describes.
QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// One row of a form grid: the caption (the field's buddy) in column 0, the field, and its button
// when there is one.
void addFieldRow(QGridLayout* grid, int row, const QString& caption, QWidget* field, QWidget* button, QWidget* parent)
{
    // Every row uses the same columns: caption in 0, field in 1, button in 2. The callers stretch
    // column 1, so the field takes the extra width and the button keeps its natural size.
    grid->addWidget(buddyLabel(caption, field, parent), row, 0);
    grid->addWidget(field, row, 1);
    // The button may be null, as on the Custom Buttons page, and then column 2 of that row stays
    // empty.
    if (button)
        grid->addWidget(button, row, 2);
}

// A combo box of the program's own font names, then the installed families it does not name, that
// also takes a name typed or stored elsewhere.
QComboBox* fontBox(const char* name, QWidget* parent)
{
    auto* box = named(new QComboBox(parent), name);
    // Editable so a family that is in neither list can still be typed or shown.
    box->setEditable(true);
    // With NoInsert, pressing Enter on typed text leaves the item list unchanged, so the list
    // holds only the two sources below.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(kOptionsFontNames);
    // Installed families are appended after the program's own names, skipping any already listed,
    // so no name from kOptionsFontNames appears twice.
    for (const QString& family : InstalledFontFamilies()) {
        if (!kOptionsFontNames.contains(family))
            box->addItem(family);
    }
    // Index -1 starts the box with nothing chosen (on an editable box this also empties its text),
    // so a value appears only once one is set.
    box->setCurrentIndex(-1);
    box->setMinimumContentsLength(18);
    // The width is sized for 18 characters plus an icon rather than for the longest family name,
    // so one long installed font cannot stretch the whole row.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

QLineEdit* numberBox(const char* name, int minimum, int maximum, const QString& toolTip, QWidget* parent)
{
    auto* box = named(new QLineEdit(parent), name, toolTip);
    // The validator receives the same bounds the caller passes, and is parented to the box so it
    // is deleted with it.
    box->setValidator(new WholeNumberValidator(minimum, maximum, box));
    // The length limit is the digit count of the maximum: a maximum of 72 allows 2 characters, and
    // a maximum of 100 allows 3.
    box->setMaxLength(QString::number(maximum).size());
    // The fixed width fits four digits plus 16 pixels for the frame and margins, whatever the
    // range is, so every number box has the same width.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// A radio button that also reports a click made with the mouse, after the button took it, so the
// handler sees the button already chosen; choosing it with the keyboard reports nothing.
class MouseClickRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
    // Left empty, it is never called, and the button then behaves like a plain QRadioButton.
    std::function<void()> clickedByMouse;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Read before the base handler runs: that handler releases the button, and after it
        // isDown() is false. hitButton rejects a release outside the button, so pressing, dragging
        // off and releasing does not count; only the left button counts.
        const bool click = event->button() == Qt::LeftButton && isDown() && hitButton(event->position().toPoint());
        // The base handler checks the button and emits its own signals first, so the callback runs
        // with the button already checked.
        QRadioButton::mouseReleaseEvent(event);
        if (click && clickedByMouse)
            clickedByMouse();
    }
};

// Keeps its place in the layout while hidden, so showing it does not shift its neighbours.
void keepPlaceWhenHidden(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    // Without this, hiding the widget gives its space to its neighbours, and showing it again
    // moves them back.
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

QWidget* page(QWidget* parent, int index)
{
    auto* widget = new QWidget(parent);
    // Pages are named Picture2_0 to Picture2_5; the index each builder passes matches its place in
    // the tab strip.
    widget->setObjectName(QStringLiteral("Picture2_%1").arg(index));
    return widget;
}

} // namespace

void OptionsFrm::buildPages()
{
    TabStrip1 = named(new QTabWidget(this), "TabStrip1");
    // The order of this list sets both the tab order and each page's position in Picture2.
    const QList<std::pair<QWidget*, QString>> pages = {
        {buildGeneralPage(), QStringLiteral(" General ")},
        {buildApplicationsPage(), QStringLiteral(" Previewers/Applications ")},
        {buildCustomButtonsPage(), QStringLiteral(" Custom Buttons ")},
        {buildFavoritesPage(), QStringLiteral(" Favorite URLs ")},
        {buildMenuSystemPage(), QStringLiteral(" Menu System ")},
        {buildHtmlTagsPage(), QStringLiteral(" HTML tags ")},
    };
    for (const auto& [widget, text] : pages) {
        // Filling Picture2 in the same loop keeps Picture2 at i and tab i the same page.
        Picture2 << widget;
        TabStrip1->addTab(widget, text);
    }

    // The button panel sits below the tabs: Help on the left, a stretch, then OK and Cancel on the
    // right.
    Picture3 = named(new QWidget(this), "Picture3");
    Command3 = named(new QPushButton(QStringLiteral("&OK"), Picture3), "Command3");
    // As the default button, OK is the one a dialog presses when Enter is hit in a field.
    Command3->setDefault(true);
    Command4 = named(new QPushButton(QStringLiteral("&Cancel"), Picture3), "Command4");
    Command20 = named(new QPushButton(HelpButtonIcon(), QStringLiteral("Help"),
                                      Picture3),
                      "Command20");
    auto* buttons = new QHBoxLayout(Picture3);
    // Zero margins line the buttons up with the tab widget's edges, since the outer layout already
    // supplies the margin.
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(Command20);
    buttons->addStretch(1);
    buttons->addWidget(Command3);
    buttons->addWidget(Command4);

    auto* layout = new QVBoxLayout(this);
    // Stretch 1 gives all extra height to the tabs, and the button row keeps its natural height.
    layout->addWidget(TabStrip1, 1);
    layout->addWidget(Picture3);
}

QWidget* OptionsFrm::buildGeneralPage()
{
    // Index 0 matches this page's place as the first tab in buildPages.
    QWidget* p = page(this, 0);

    Text1 = named(new QLineEdit(p), "Text1", QStringLiteral("This is the folder where you store your HTML files"));
    Command1 = named(new QPushButton(QStringLiteral("Browse..."), p), "Command1");
    Text6 = named(new QLineEdit(p), "Text6", QStringLiteral("This is the folder where you store your images"));
    Command9 = named(new QPushButton(QStringLiteral("Browse..."), p), "Command9");
    Combo3 = fontBox("Combo3", p);
    // fontBox takes no tooltip, so it is set here.
    Combo3->setToolTip(QStringLiteral("This is the screen font you wish to use in Quorvan's document window"));
    Command23 = named(new QPushButton(QStringLiteral("more"), p), "Command23",
                      QStringLiteral("Click here to browse for more Fonts"));
    Text5 = numberBox("Text5", kFontSizeMin, kFontSizeMax, QStringLiteral("This is the size of Quorvan's screen font"),
                      p);
    // The spin arrows get the same bounds as Text5's validator, so they cannot step to a size that
    // the box would reject.
    UpDown1 = named(new UpDown(Text5, kFontSizeMin, kFontSizeMax, p), "UpDown1");
    chkBold = named(new QCheckBox(QStringLiteral("Bold"), p), "chkBold");

    // The grid has no parent widget yet; it is given one when it is added to the page's layout
    // below.
    auto* boxes = new QGridLayout;
    addFieldRow(boxes, 0, QStringLiteral("Web Page Folder:"), Text1, Command1, p);
    addFieldRow(boxes, 1, QStringLiteral("Image Folder:"), Text6, Command9, p);
    addFieldRow(boxes, 2, QStringLiteral("Screen Font:"), Combo3, Command23, p);
    auto* size = new QHBoxLayout;
    size->setSpacing(2);
    size->addWidget(Text5);
    size->addWidget(UpDown1);
    size->addSpacing(16);
    size->addWidget(chkBold);
    size->addStretch(1);
    // Row 3 is built by hand because its field is a whole layout: size box, arrows and Bold.
    boxes->addWidget(buddyLabel(QStringLiteral("Font Size:"), Text5, p), 3, 0);
    // Spanning columns 1 and 2 lets the size row use the space that the other rows give to their
    // buttons.
    boxes->addLayout(size, 3, 1, 1, 2);
    // Only column 1 stretches, so the path and font fields widen with the dialog while captions
    // and buttons do not.
    boxes->setColumnStretch(1, 1);

    Frame4 = named(new QGroupBox(QStringLiteral("Startup"), p), "Frame4");
    Check20 = named(new QCheckBox(QStringLiteral("Open most recently used document on startup"), Frame4), "Check20");
    Check13 = named(new QCheckBox(QStringLiteral("Open new document on startup"), Frame4), "Check13");
    Check4 = named(new QCheckBox(QStringLiteral("Show the Tip of the Day at startup"), Frame4), "Check4");
    Check14 = named(new QCheckBox(QStringLiteral("Cascade documents when opening them"), Frame4), "Check14");
    Check9 = named(new QCheckBox(QStringLiteral("Start new documents with a blank page"), Frame4), "Check9");
    Check12 = named(new QCheckBox(QStringLiteral("Show Page Properties for each new document"), Frame4), "Check12");
    auto* startup = new QVBoxLayout(Frame4);
    // The order of this list is the top-to-bottom order of the check boxes.
    for (QCheckBox* box : {Check20, Check13, Check4, Check14, Check9, Check12})
        startup->addWidget(box);
    // The stretch keeps the check boxes at the top when the Miscellaneous frame makes both frames
    // taller.
    startup->addStretch(1);

    Frame8 = named(new QGroupBox(QStringLiteral("Miscellaneous"), p), "Frame8");
    // QString() gives this number box no tooltip.
    Text13 = numberBox("Text13", kRecentFilesMin, kRecentFilesMax, QString(), Frame8);
    UpDown2 = named(new UpDown(Text13, kRecentFilesMin, kRecentFilesMax, Frame8), "UpDown2");
    Check18 = named(new QCheckBox(QStringLiteral("Align File List on left side"), Frame8), "Check18");
    Check7 = named(new QCheckBox(QStringLiteral("Use Beginner Table Wizard"), Frame8), "Check7");
    Check6 = named(new QCheckBox(QStringLiteral("Word Wrap"), Frame8), "Check6");
    Check15 = named(new QCheckBox(QStringLiteral("Show File List"), Frame8), "Check15");
    Check3 = named(new QCheckBox(QStringLiteral("Show properties box when inserting <HR> Horizontal line"), Frame8),
                   "Check3");
    auto* recent = new QHBoxLayout;
    recent->setSpacing(2);
    // Top alignment keeps the box and arrows level with the first line of the label beside them
    // when that label wraps.
    recent->addWidget(Text13, 0, Qt::AlignTop);
    recent->addWidget(UpDown2, 0, Qt::AlignTop);
    recent->addSpacing(8);
    QLabel* recentLabel =
        wrappedLabel(QStringLiteral("# of files on Most Recently Used file list (located under the File menu)"), Frame8);
    recentLabel->setBuddy(Text13);
    // Stretch 1 lets the long label take the rest of the row and wrap, instead of pushing the
    // frame wider.
    recent->addWidget(recentLabel, 1);
    auto* misc = new QVBoxLayout(Frame8);
    misc->addLayout(recent);
    for (QCheckBox* box : {Check18, Check7, Check6, Check15, Check3})
        misc->addWidget(box);
    misc->addStretch(1);

    auto* frames = new QHBoxLayout;
    // Equal stretch makes the Startup and Miscellaneous frames share the width half and half.
    frames->addWidget(Frame4, 1);
    frames->addWidget(Frame8, 1);

    auto* layout = new QVBoxLayout(p);
    layout->addLayout(boxes);
    // Stretch 1 gives the frames the page's extra height; the field grid above keeps its natural
    // height.
    layout->addLayout(frames, 1);
    return p;
}

QWidget* OptionsFrm::buildApplicationsPage()
{
    QWidget* p = page(this, 1);

    Frame1 = named(new QGroupBox(QStringLiteral("Browsers/Previewers"), p), "Frame1");
    Text4 = named(new QLineEdit(Frame1), "Text4");
    Command2 = named(new QPushButton(QStringLiteral("Browse..."), Frame1), "Command2");
    Text9 = named(new QLineEdit(Frame1), "Text9");
    Command17 = named(new QPushButton(QStringLiteral("Browse..."), Frame1), "Command17");
    Check21 = named(new QCheckBox(QStringLiteral("Override default"), Frame1), "Check21");
    auto* browsers = new QGridLayout(Frame1);
    // The explanation spans all three columns of row 0, above the captions, fields and buttons.
    browsers->addWidget(wrappedLabel(QStringLiteral("Enter the path and filename of the Web browsers that you wish "
                                                    "to use to preview your Web pages."),
                                     Frame1),
                        0, 0, 1, 3);
    addFieldRow(browsers, 1, QStringLiteral("Browser #1:"), Text4, Command2, Frame1);
    // In column 1 the check box lines up under Browser #1's field, with no caption of its own.
    browsers->addWidget(Check21, 2, 1);
    addFieldRow(browsers, 3, QStringLiteral("Browser #2:"), Text9, Command17, Frame1);
    browsers->setColumnStretch(1, 1);

    Frame2 = named(new QGroupBox(QStringLiteral("Helper Applications"), p), "Frame2");
    Text7 = named(new QLineEdit(Frame2), "Text7");
    Command16 = named(new QPushButton(QStringLiteral("Browse..."), Frame2), "Command16");
    Text8 = named(new QLineEdit(Frame2), "Text8");
    Command7 = named(new QPushButton(QStringLiteral("Browse..."), Frame2), "Command7");
    Text10 = named(new QLineEdit(Frame2), "Text10");
    Command8 = named(new QPushButton(QStringLiteral("Browse..."), Frame2), "Command8");
    auto* helpers = new QGridLayout(Frame2);
    helpers->addWidget(wrappedLabel(QStringLiteral("Enter the path and filename of the helper applications that you "
                                                   "wish to use."),
                                    Frame2),
                       0, 0, 1, 3);
    addFieldRow(helpers, 1, QStringLiteral("Program used to Print documents:"), Text7, Command16, Frame2);
    addFieldRow(helpers, 2, QStringLiteral("Graphics App:"), Text8, Command7, Frame2);
    addFieldRow(helpers, 3, QStringLiteral("FTP Client:"), Text10, Command8, Frame2);
    helpers->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(p);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addStretch(1);
    return p;
}

QWidget* OptionsFrm::buildCustomButtonsPage()
{
    QWidget* p = page(this, 2);

    Frame6 = named(new QGroupBox(QStringLiteral("Custom buttons"), p), "Frame6");
    cmboCustomButtons = named(new QComboBox(Frame6), "cmboCustomButtons");
    // A minimum of 10 characters keeps the combo readable even while it holds no items.
    cmboCustomButtons->setMinimumContentsLength(10);
    txtCustButtToolTip = named(new QLineEdit(Frame6), "txtCustButtToolTip");
    txtCustButtInsText = named(new QLineEdit(Frame6), "txtCustButtInsText");
    txtCustButtEndText = named(new QLineEdit(Frame6), "txtCustButtEndText");
    Command5 = named(new QPushButton(QStringLiteral("&Save Custom Button"), Frame6), "Command5");

    auto* grid = new QGridLayout(Frame6);
    grid->addWidget(buddyLabel(QStringLiteral("Button:"), cmboCustomButtons, Frame6), 0, 0);
    // Left alignment stops the combo from stretching with column 1 the way the text fields below
    // do.
    grid->addWidget(cmboCustomButtons, 0, 1, Qt::AlignLeft);
    addFieldRow(grid, 1, QStringLiteral("ToolTip:"), txtCustButtToolTip, nullptr, Frame6);
    addFieldRow(grid, 2, QStringLiteral("Inserted Text (Start Tag):"), txtCustButtInsText, nullptr, Frame6);
    addFieldRow(grid, 3, QStringLiteral("End Tag (Optional):"), txtCustButtEndText, nullptr, Frame6);
    // The Save button sits in the field column, right-aligned under the End Tag field.
    grid->addWidget(Command5, 4, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(p);
    layout->addWidget(Frame6);
    layout->addStretch(1);
    return p;
}

QWidget* OptionsFrm::buildFavoritesPage()
{
    QWidget* p = page(this, 3);

    Frame7 = named(new QGroupBox(QStringLiteral("Favorite URLs"), p), "Frame7");
    List1 = named(new QListWidget(Frame7), "List1");
    // Only one URL can be selected at a time, which the Replace/Insert button then acts on.
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Room for the five lines the list can hold.
    List1->setFixedHeight(List1->fontMetrics().height() * 5 + 4 * List1->frameWidth() + 12);
    Text3 = named(new QLineEdit(Frame7), "Text3");
    Command11 = named(new QPushButton(QStringLiteral("&Replace/Insert URL"), Frame7), "Command11");

    auto* entry = new QHBoxLayout;
    entry->addWidget(Text3, 1);
    entry->addWidget(Command11);
    auto* frame = new QVBoxLayout(Frame7);
    frame->addWidget(wrappedLabel(QStringLiteral("Select a URL or empty space above, type a new URL in the text box "
                                                 "below and click the 'Replace/Insert URL' button.  Click OK when "
                                                 "finished."),
                                  Frame7));
    frame->addWidget(List1);
    frame->addLayout(entry);

    auto* layout = new QVBoxLayout(p);
    layout->addWidget(Frame7);
    layout->addStretch(1);
    return p;
}

QWidget* OptionsFrm::buildMenuSystemPage()
{
    QWidget* p = page(this, 4);

    Frame5 = named(new QGroupBox(QStringLiteral("Pick Menu System"), p), "Frame5");
    Option6 = named(new QRadioButton(QStringLiteral("Minimal -"), Frame5), "Option6");
    Option5 = named(new QRadioButton(QStringLiteral("Typical -"), Frame5), "Option5");
    Option3 = named(new QRadioButton(QStringLiteral("Maximum -"), Frame5), "Option3");
    // Only the Custom option is a MouseClickRadioButton; the other three are plain radio buttons.
    auto* custom = new MouseClickRadioButton(QStringLiteral("Custom -"), Frame5);
    // Option4_MouseUp runs only after a mouse click has checked Option4. Choosing Custom with the
    // arrow keys does not call it.
    custom->clickedByMouse = [this] { Option4_MouseUp(); };
    Option4 = named<QRadioButton>(custom, "Option4");

    const QList<std::pair<QRadioButton*, QString>> levels = {
        {Option6, QStringLiteral("Advanced HTML tags and other rarely used tags are removed from this menu so as not to "
                                 "frighten new users.  This menu system is for beginners who use only the basic HTML "
                                 "tags.")},
        {Option5, QStringLiteral("Most rarely-used HTML tags are removed from this menu system.  HTML Forms and Tables "
                                 "are included.  Internet Explorer and Java tags are also added to this menu.")},
        {Option3, QStringLiteral("All the HTML tags you could ever dream of are included in this menu system.  For "
                                 "advanced users only.")},
        {Option4, QStringLiteral("Take your pick!!  Choose from a variety of menu items for your very own custom "
                                 "Quorvan menus.  This way you get just what you want.")},
    };
    auto* grid = new QGridLayout(Frame5);
    // The wider vertical spacing separates the four option-and-explanation pairs.
    grid->setVerticalSpacing(12);
    int row = 0;
    for (const auto& [option, explanation] : levels) {
        // Top alignment keeps each radio button level with the first line of its explanation when
        // that explanation wraps.
        grid->addWidget(option, row, 0, Qt::AlignTop);
        QLabel* label = wrappedLabel(explanation, Frame5);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(label, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);

    Picture1 = named(new QLabel(p), "Picture1");
    // The picture is the style's own detailed-view icon at 48 by 48 pixels, so it follows the
    // platform's theme.
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    Picture1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* layout = new QHBoxLayout(p);
    // The icon stays at the top left, and the column beside it takes all the extra width.
    layout->addWidget(Picture1, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->addWidget(Frame5);
    column->addStretch(1);
    layout->addLayout(column, 1);
    return p;
}

QWidget* OptionsFrm::buildHtmlTagsPage()
{
    QWidget* p = page(this, 5);

    Check19 = named(new QCheckBox(QStringLiteral("Use ending </P> tag when inserting <P>"), p), "Check19");
    Check17 = named(new QCheckBox(QStringLiteral("Automatically insert carriage return when <BR> tag is inserted"), p),
                    "Check17");
    Check16 = named(new QCheckBox(QStringLiteral("Use <DIV align=> tag instead of <P align=> tag"), p), "Check16");
    Check8 = named(new QCheckBox(QStringLiteral("Use uppercase HTML tags"), p), "Check8");

    Frame3 = named(new QGroupBox(QStringLiteral("Colored Tag settings"), p), "Frame3");
    Check5 = named(new QCheckBox(QStringLiteral("Use Colored Tags"), Frame3), "Check5");
    // The four swatches become Label27_0 to Label27_3. Index 0 belongs to the HTML tags row, and 1
    // to 3 to Quoted items, Table Tags and Comment Tags.
    for (int i = 0; i < 4; ++i) {
        auto* swatch = new QLabel(QStringLiteral("Select"), Frame3);
        swatch->setObjectName(QStringLiteral("Label27_%1").arg(i));
        swatch->setToolTip(QStringLiteral("Click to select color..."));
        swatch->setAlignment(Qt::AlignCenter);
        swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        swatch->setAutoFillBackground(true);
        swatch->setCursor(Qt::PointingHandCursor);
        // Each swatch is sized to its caption: the text's width plus 40 pixels, and one line's
        // height plus 8.
        swatch->setFixedSize(swatch->fontMetrics().horizontalAdvance(QStringLiteral("Select")) + 40,
                             swatch->fontMetrics().height() + 8);
        // A strong focus policy lets Tab and a click give the swatch focus, so it can be chosen
        // without the mouse.
        MakeSwatchKeyboardReachable(swatch);
        // The dialog's own event filter receives each swatch's events, such as clicks, keys and
        // focus changes, before the label handles them.
        swatch->installEventFilter(this);
        // Appending in loop order keeps Label27 at i equal to the swatch named Label27_i.
        Label27 << swatch;
    }
    Label11 = named(new QLabel(QStringLiteral("HTML tags"), Frame3), "Label11");
    Check1 = named(new QCheckBox(QStringLiteral("Quoted items"), Frame3), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Table Tags"), Frame3), "Check2");
    Check10 = named(new QCheckBox(QStringLiteral("Comment Tags"), Frame3), "Check10");
    Check11 = named(new QCheckBox(QStringLiteral("Italic"), Frame3), "Check11");
    // The kind swatches and Italic show only while their boxes are ticked.
    for (QWidget* shownWhenTicked : {static_cast<QWidget*>(Label27[1]), static_cast<QWidget*>(Label27[2]),
                                     static_cast<QWidget*>(Label27[3]), static_cast<QWidget*>(Check11)}) {
        // Label27[0] is not in this list, so the HTML tags swatch is always shown.
        keepPlaceWhenHidden(shownWhenTicked);
        shownWhenTicked->hide();
    }
    // This font box is separate from the General page's, with its own copy of the same name list.
    Combo1 = fontBox("Combo1", Frame3);
    Label28 = named(new QLabel(QStringLiteral("Font:"), Frame3), "Label28");
    Label28->setBuddy(Combo1);
    Command24 = named(new QPushButton(QStringLiteral("more"), Frame3), "Command24");

    auto* kinds = new QGridLayout;
    kinds->setHorizontalSpacing(12);
    // The tag swatch's label lines up with the check boxes' captions below it.
    const int indent = style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                       style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    // For example, a 13-pixel indicator and 6 pixels of spacing give an indent of 19 pixels, so
    // "HTML tags" starts where "Quoted items" starts.
    Label11->setIndent(indent);
    kinds->addWidget(Label11, 0, 0);
    kinds->addWidget(Label27[0], 0, 1);
    kinds->addWidget(Check1, 1, 0);
    kinds->addWidget(Label27[1], 1, 1);
    kinds->addWidget(Check2, 2, 0);
    kinds->addWidget(Label27[2], 2, 1);
    kinds->addWidget(Check10, 3, 0);
    kinds->addWidget(Label27[3], 3, 1);
    // Italic shares row 3 with Comment Tags, in a column of its own.
    kinds->addWidget(Check11, 3, 2);
    // Tab follows the rows: each box, then its swatch.
    setTabOrder(Label27[0], Check1);
    setTabOrder(Check1, Label27[1]);
    setTabOrder(Label27[1], Check2);
    setTabOrder(Check2, Label27[2]);
    setTabOrder(Label27[2], Check10);
    setTabOrder(Check10, Label27[3]);
    setTabOrder(Label27[3], Check11);
    // Column 3 is empty and takes all extra width, so the boxes, swatches and Italic stay together
    // at the left.
    kinds->setColumnStretch(3, 1);
    auto* font = new QHBoxLayout;
    font->addWidget(Label28);
    font->addWidget(Combo1, 1);
    font->addWidget(Command24);
    // The trailing stretch shares extra width equally with Combo1, so the font row does not run
    // the full width of the frame.
    font->addStretch(1);
    auto* frame = new QVBoxLayout(Frame3);
    frame->addWidget(Check5);
    auto* indented = new QVBoxLayout;
    // The same indent places the swatch grid and font row under Check5's caption, showing that
    // they belong to it.
    indented->setContentsMargins(indent, 0, 0, 0);
    indented->addLayout(kinds);
    indented->addLayout(font);
    frame->addLayout(indented);

    auto* layout = new QVBoxLayout(p);
    // The four tag options come first, above the Colored Tag frame, in this order.
    for (QCheckBox* box : {Check19, Check17, Check16, Check8})
        layout->addWidget(box);
    layout->addWidget(Frame3);
    layout->addStretch(1);
    return p;
}
