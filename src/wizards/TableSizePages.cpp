// The panels of the table-size dialog: four step pages and the one page.
#include "wizards/TableSizeForm.h"

#include "platform/NamedWidget.h"
#include "settings/UpDown.h"
#include "wizards/TableColorSwatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The picture of step 1: a small table of three rows and four columns with a heading row.
QPixmap exampleTable()
{
    // The picture is 254 by 170 and white; the table occupies the 230 by 142 rectangle inside it.
    QPixmap picture(254, 170);
    picture.fill(Qt::white);
    QPainter p(&picture);
    const QRect table(12, 14, 230, 142);
    const int rows = 3;
    const int cols = 4;
    // Integer division makes 142/3 give 47 and 230/4 give 57. The grid therefore spans 228 by 141,
    // and its lines end there rather than at the rectangle's right and bottom edges.
    const int rowHeight = table.height() / rows;
    const int colWidth = table.width() / cols;
    // The first of the three rows is shaded as the heading row.
    p.fillRect(QRect(table.left(), table.top(), table.width(), rowHeight), QColor(0xD8, 0xE4, 0xF0));
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    // Drawing rows + 1 horizontal lines and cols + 1 vertical lines closes every cell on all four
    // sides.
    for (int r = 0; r <= rows; ++r)
        p.drawLine(table.left(), table.top() + r * rowHeight, table.left() + cols * colWidth, table.top() + r * rowHeight);
    for (int c = 0; c <= cols; ++c)
        p.drawLine(table.left() + c * colWidth, table.top(), table.left() + c * colWidth, table.top() + rows * rowHeight);
    // Grey bars stand for the cells' text.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Bar widths cycle through 39, 32 and 25 pixels (57 - 18, minus 0, 7 or 14), so
            // neighbouring cells look like text of different lengths.
            const int width = colWidth - 18 - ((r + c) % 3) * 7;
            // Each bar starts 8 pixels into its cell and is 6 pixels tall and centred: 47 / 2 - 3
            // puts its top 20 pixels below the row line. Heading bars use the darker colour.
            p.fillRect(table.left() + c * colWidth + 8, table.top() + r * rowHeight + rowHeight / 2 - 3, width, 6,
                       r == 0 ? QColor(0x40, 0x50, 0x70) : QColor(0xA0, 0xA0, 0xA0));
        }
    }
    return picture;
}

QLineEdit* sizeBox(QWidget* parent, const char* name, const QString& tip = QString())
{
    auto* box = named(new QLineEdit(parent), name, tip);
    // The width is fixed to five zeros plus 12 pixels, so the size boxes never stretch with the
    // layout.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    return box;
}

QLineEdit* colorBox(QWidget* parent, const char* name, const QString& tip = QString())
{
    auto* box = named(new QLineEdit(parent), name, tip);
    // Colour boxes are fixed to seven characters plus the same 12 pixels.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("DDDDDDD")) + 12);
    return box;
}

QComboBox* editableCombo(QWidget* parent, const char* name, const QString& tip = QString())
{
    auto* combo = named(new QComboBox(parent), name, tip);
    combo->setEditable(true);
    // With NoInsert, typed text is not added to the list; the form reads it back through
    // currentText.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = named(new QPushButton(caption, parent), name);
    // No button turns default when it gets focus, so Enter only triggers a button explicitly set
    // as default, such as Continue on the one page.
    b->setAutoDefault(false);
    return b;
}

// The Previous and Next buttons at the foot of a step page.
QHBoxLayout* pageButtons(QPushButton* previous, QPushButton* next)
{
    auto* row = new QHBoxLayout;
    // The stretch pushes the buttons to the right edge; step 1 passes no Previous button.
    row->addStretch(1);
    if (previous)
        row->addWidget(previous);
    row->addWidget(next);
    return row;
}

QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Word wrap lets the long explanatory notes follow the width of their frame.
    label->setWordWrap(true);
    return label;
}

} // namespace

void TableSizeForm::buildStepOne()
{
    Picture1 = named(new QWidget(this), "Picture1");
    Text9 = sizeBox(Picture1, "Text9", QStringLiteral("This is the number of rows in the table"));
    UpDown1 = named(new UpDown(Text9, 0, 50, Picture1), "UpDown1");
    Text10 = sizeBox(Picture1, "Text10", QStringLiteral("This is the number of columns in the table"));
    UpDown2 = named(new UpDown(Text10, 0, 50, Picture1), "UpDown2");
    auto* example = named(new QGroupBox(QStringLiteral("Example"), Picture1), "Frame1");
    auto* picture = named(new QLabel(example), "Image1");
    // The example picture is painted once each time the page is built, and the layout that holds
    // it belongs to the group box.
    picture->setPixmap(exampleTable());
    (new QVBoxLayout(example))->addWidget(picture);
    Command7 = button(Picture1, "Command7", QStringLiteral("&Next >>"));

    auto* sizes = new QGridLayout;
    sizes->addWidget(new QLabel(QStringLiteral("# of Rows:"), Picture1), 0, 0);
    sizes->addLayout(BoxWithArrows(Text9, UpDown1), 0, 1);
    sizes->addWidget(new QLabel(QStringLiteral("# of Columns:"), Picture1), 1, 0);
    sizes->addLayout(BoxWithArrows(Text10, UpDown2), 1, 1);
    // An empty stretching row keeps the two size rows at the top of the grid.
    sizes->setRowStretch(2, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(sizes);
    middle->addWidget(example);

    auto* layout = new QVBoxLayout(Picture1);
    // Margins are zero because the dialog's own layout supplies the border around the pages.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(note(QStringLiteral("Enter the number of Rows and Columns in your Table.  You can change the "
                                          "number of rows and columns while you are inputting the cell contents "
                                          "later on."),
                           Picture1));
    layout->addLayout(middle, 1);
    // Step 1 has only a Next button.
    layout->addLayout(pageButtons(nullptr, Command7));
}

void TableSizeForm::buildStepTwo()
{
    Picture2 = named(new QWidget(this), "Picture2");
    auto* captionFrame = named(new QGroupBox(QStringLiteral("Table Caption"), Picture2), "Frame2");
    Text1 = named(new QLineEdit(captionFrame), "Text1", QStringLiteral("This is the text for the table caption "));
    cmbCaptionLocation = editableCombo(captionFrame, "cmbCaptionLocation",
                                       QStringLiteral("This is the location of the table caption"));
    // The location stays disabled until Text1_Change sees a caption.
    cmbCaptionLocation->setEnabled(false);
    auto* captionGrid = new QGridLayout(captionFrame);
    captionGrid->addWidget(new QLabel(QStringLiteral("Caption text:"), captionFrame), 0, 0);
    captionGrid->addWidget(Text1, 0, 1);
    captionGrid->addWidget(new QLabel(QStringLiteral("Location:"), captionFrame), 1, 0);
    captionGrid->addWidget(cmbCaptionLocation, 1, 1);

    auto* borderFrame = named(new QGroupBox(QStringLiteral("Table and cell borders"), Picture2), "Frame3");
    cmbBorderSize = editableCombo(borderFrame, "cmbBorderSize",
                                  QStringLiteral("This is the thickness of the table border, specified in pixels"));
    // The width is five zeros plus 40 pixels, against 12 for the plain size boxes, since the combo
    // also shows its drop-down button.
    cmbBorderSize->setFixedWidth(cmbBorderSize->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 40);
    auto* borderGrid = new QGridLayout(borderFrame);
    borderGrid->addWidget(new QLabel(QStringLiteral("Border Size:"), borderFrame), 0, 0);
    borderGrid->addWidget(cmbBorderSize, 0, 1);
    borderGrid->addWidget(note(QStringLiteral("Specify the border thickness.  The default is 0 (no border)."),
                               borderFrame),
                          0, 2);
    // The note column takes the spare width, so the combo keeps its fixed size.
    borderGrid->setColumnStretch(2, 1);

    Command8 = button(Picture2, "Command8", QStringLiteral("<< &Previous"));
    Command3 = button(Picture2, "Command3", QStringLiteral("&Next >>"));
    auto* layout = new QVBoxLayout(Picture2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(captionFrame);
    layout->addWidget(borderFrame);
    layout->addStretch(1);
    layout->addLayout(pageButtons(Command8, Command3));
}

void TableSizeForm::buildStepThree()
{
    Picture3 = named(new QWidget(this), "Picture3");
    auto* sizeFrame = named(new QGroupBox(QStringLiteral("Table width and height"), Picture3), "Frame4");
    Combo3 = editableCombo(sizeFrame, "Combo3",
                           QStringLiteral("This is the width of the table in pixels or percent of browser screen width"));
    Combo4 = editableCombo(
        sizeFrame, "Combo4", QStringLiteral("This is the height of the table in pixels or percent of browser screen height"));
    // Both combos fit "100%", the longest list item, plus 60 pixels.
    for (QComboBox* combo : {Combo3, Combo4})
        combo->setFixedWidth(combo->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 60);
    auto* sizeGrid = new QGridLayout(sizeFrame);
    sizeGrid->addWidget(new QLabel(QStringLiteral("Table Width (specified in pixels or percentage of browser width):"),
                                   sizeFrame),
                        0, 0);
    sizeGrid->addWidget(Combo3, 0, 1);
    sizeGrid->addWidget(
        new QLabel(QStringLiteral("Table Height (specified in pixels or percentage of browser height):"), sizeFrame), 1,
        0);
    sizeGrid->addWidget(Combo4, 1, 1);

    // This frame has no title; the labels and notes inside it explain the boxes.
    auto* cellFrame = named(new QGroupBox(Picture3), "Frame5");
    Text2 = sizeBox(cellFrame, "Text2", QStringLiteral("This is the amount of space between cells"));
    UpDown3 = named(new UpDown(Text2, 0, 30, cellFrame), "UpDown3");
    Text3 = sizeBox(cellFrame, "Text3",
                    QStringLiteral("This is the amount of space between the cell borders and the cell contents"));
    UpDown4 = named(new UpDown(Text3, 0, 30, cellFrame), "UpDown4");
    auto* cellGrid = new QGridLayout(cellFrame);
    cellGrid->addWidget(new QLabel(QStringLiteral("Cell Spacing (specified in pixels):"), cellFrame), 0, 0);
    cellGrid->addLayout(BoxWithArrows(Text2, UpDown3), 0, 1);
    cellGrid->addWidget(new QLabel(QStringLiteral("Cell Padding (specified in pixels):"), cellFrame), 1, 0);
    cellGrid->addLayout(BoxWithArrows(Text3, UpDown4), 1, 1);
    // Each note spans both columns beneath the two boxes.
    cellGrid->addWidget(note(QStringLiteral("Cell Spacing is the amount of space between each cell."), cellFrame), 2, 0,
                        1, 2);
    cellGrid->addWidget(note(QStringLiteral("Cell Padding is the amount of space between the cell borders and the "
                                            "cell contents."),
                             cellFrame),
                        3, 0, 1, 2);

    Command6 = button(Picture3, "Command6", QStringLiteral("<< &Previous"));
    Command4 = button(Picture3, "Command4", QStringLiteral("&Next >>"));
    auto* layout = new QVBoxLayout(Picture3);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sizeFrame);
    layout->addWidget(cellFrame);
    // The stretch keeps both frames at the top and the buttons at the foot of the page.
    layout->addStretch(1);
    layout->addLayout(pageButtons(Command6, Command4));
}

void TableSizeForm::buildStepFour()
{
    Picture4 = named(new QWidget(this), "Picture4");
    auto* colors = named(new QGroupBox(QStringLiteral("Table Colors"), Picture4), "Frame6");
    Text4 = colorBox(colors, "Text4", QStringLiteral("This is the background color of the table cells"));
    Text5 = colorBox(colors, "Text5", QStringLiteral("This is the border color of the table"));
    Text7 = colorBox(colors, "Text7", QStringLiteral("This is the border highlight color of the table cells"));
    Text8 = colorBox(colors, "Text8", QStringLiteral("This is the border shadow color of the table cells"));
    Label15 = named(new TableColorSwatch(colors), "Label15");
    Label16 = named(new TableColorSwatch(colors), "Label16");
    Label17 = named(new TableColorSwatch(colors), "Label17");
    Label18 = named(new TableColorSwatch(colors), "Label18");
    // These three labels are members so that cmbBorderSize_Change can enable them along with their
    // boxes; the star refers to the footnote below the frame.
    Label11 = named(new QLabel(QStringLiteral("*Border Color:"), colors), "Label11");
    Label12 = named(new QLabel(QStringLiteral("*Border Highlight:"), colors), "Label12");
    Label13 = named(new QLabel(QStringLiteral("*Border Shadow:"), colors), "Label13");

    auto* grid = new QGridLayout(colors);
    // Row 0 holds the column heading, so the colour rows start at row 1.
    grid->addWidget(new QLabel(QStringLiteral("Pick"), colors), 0, 2, Qt::AlignCenter);
    // Each entry pairs a caption, its text box and its swatch. The background caption is an
    // unnamed label and is never disabled.
    const struct {
        QLabel* caption;
        QLineEdit* box;
        TableColorSwatch* swatch;
    } rows[] = {{new QLabel(QStringLiteral("Background Color:"), colors), Text4, Label15},
                {Label11, Text5, Label16},
                {Label12, Text7, Label17},
                {Label13, Text8, Label18}};
    int r = 1;
    for (const auto& row : rows) {
        grid->addWidget(row.caption, r, 0);
        grid->addWidget(row.box, r, 1);
        grid->addWidget(row.swatch, r, 2, Qt::AlignCenter);
        ++r;
    }
    // Spare width goes to an empty fourth column, which keeps the grid to the left.
    grid->setColumnStretch(3, 1);
    // The three border rows start disabled, matching the border size "0" that Form_Load sets; the
    // background row stays enabled.
    for (QWidget* w : std::initializer_list<QWidget*>{Text5, Text7, Text8, Label16, Label17, Label18, Label11, Label12,
                                                      Label13})
        w->setEnabled(false);

    Command5 = button(Picture4, "Command5", QStringLiteral("<< &Previous"));
    // The button is captioned Next, though Command1_Click finishes the dialog.
    Command1 = button(Picture4, "Command1", QStringLiteral("&Next >>"));
    auto* layout = new QVBoxLayout(Picture4);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(colors);
    // A footnote for the starred labels.
    layout->addWidget(new QLabel(QStringLiteral("* Only supported by Internet Explorer"), Picture4));
    layout->addStretch(1);
    layout->addLayout(pageButtons(Command5, Command1));
}

void TableSizeForm::buildOnePage()
{
    // Unlike the step pages, the one page gives its boxes no tooltips.
    Picture5 = named(new QWidget(this), "Picture5");
    QWidget* p = Picture5;
    Text12 = sizeBox(p, "Text12");
    UpDown5 = named(new UpDown(Text12, 0, 50, p), "UpDown5");
    Text11 = sizeBox(p, "Text11");
    UpDown6 = named(new UpDown(Text11, 0, 50, p), "UpDown6");
    Combo5 = editableCombo(p, "Combo5");
    Combo2 = editableCombo(p, "Combo2");
    Text14 = sizeBox(p, "Text14");
    UpDown7 = named(new UpDown(Text14, 0, 30, p), "UpDown7");
    Text15 = sizeBox(p, "Text15");
    UpDown8 = named(new UpDown(Text15, 0, 30, p), "UpDown8");
    Check2 = named(new QCheckBox(QStringLiteral("Border"), p), "Check2");
    Text13 = sizeBox(p, "Text13");
    UpDown9 = named(new UpDown(Text13, 0, 20, p), "UpDown9");

    auto* sizes = new QGridLayout;
    // The prompt spans all four columns; each row below holds two label and box pairs.
    sizes->addWidget(note(QStringLiteral("Enter the number of Rows and Columns in your Table:"), p), 0, 0, 1, 4);
    sizes->addWidget(new QLabel(QStringLiteral("# of Rows:"), p), 1, 0);
    sizes->addLayout(BoxWithArrows(Text12, UpDown5), 1, 1);
    sizes->addWidget(new QLabel(QStringLiteral("# of Columns:"), p), 1, 2);
    sizes->addLayout(BoxWithArrows(Text11, UpDown6), 1, 3);
    sizes->addWidget(new QLabel(QStringLiteral("Table Width:"), p), 2, 0);
    sizes->addWidget(Combo5, 2, 1);
    sizes->addWidget(new QLabel(QStringLiteral("Table Height:"), p), 2, 2);
    sizes->addWidget(Combo2, 2, 3);
    sizes->addWidget(new QLabel(QStringLiteral("Cell Spacing:"), p), 3, 0);
    sizes->addLayout(BoxWithArrows(Text14, UpDown7), 3, 1);
    sizes->addWidget(new QLabel(QStringLiteral("Cell Padding:"), p), 3, 2);
    sizes->addLayout(BoxWithArrows(Text15, UpDown8), 3, 3);
    // Check2 sits in the label column, with the border size box as the right-hand pair of the same
    // row.
    sizes->addWidget(Check2, 4, 0);
    sizes->addWidget(new QLabel(QStringLiteral("Border Size:"), p), 4, 2);
    sizes->addLayout(BoxWithArrows(Text13, UpDown9), 4, 3);
    // A stretching empty row keeps the fields at the top when the page grows.
    sizes->setRowStretch(5, 1);

    auto* colors = named(new QGroupBox(QStringLiteral("Table Colors"), p), "Frame7");
    // These colour boxes and swatches mirror step 4, but belong to the one page.
    Text17 = colorBox(colors, "Text17");
    Text18 = colorBox(colors, "Text18");
    Text19 = colorBox(colors, "Text19");
    Text20 = colorBox(colors, "Text20");
    Label35 = named(new TableColorSwatch(colors), "Label35");
    Label36 = named(new TableColorSwatch(colors), "Label36");
    Label37 = named(new TableColorSwatch(colors), "Label37");
    Label38 = named(new TableColorSwatch(colors), "Label38");
    // Label33, Label32 and Label31 caption the colour, light and dark rows in that order;
    // Check2_Click toggles all three.
    Label33 = named(new QLabel(QStringLiteral("Border Color:"), colors), "Label33");
    Label32 = named(new QLabel(QStringLiteral("BorderColorLight:"), colors), "Label32");
    Label31 = named(new QLabel(QStringLiteral("BorderColorDark:"), colors), "Label31");
    auto* colorGrid = new QGridLayout(colors);
    colorGrid->addWidget(new QLabel(QStringLiteral("Pick"), colors), 0, 2, Qt::AlignCenter);
    const struct {
        QLabel* caption;
        QLineEdit* box;
        TableColorSwatch* swatch;
    } rows[] = {{new QLabel(QStringLiteral("Background Color:"), colors), Text17, Label35},
                {Label33, Text18, Label36},
                {Label32, Text19, Label37},
                {Label31, Text20, Label38}};
    int r = 1;
    for (const auto& row : rows) {
        colorGrid->addWidget(row.caption, r, 0);
        colorGrid->addWidget(row.box, r, 1);
        colorGrid->addWidget(row.swatch, r, 2, Qt::AlignCenter);
        ++r;
    }
    // Only the border rows start disabled; Check2_Click enables them when Border is ticked.
    for (QWidget* w : std::initializer_list<QWidget*>{Text18, Text19, Text20, Label31, Label32, Label33, Label36,
                                                      Label37, Label38})
        w->setEnabled(false);

    auto* captionFrame = named(new QGroupBox(QStringLiteral("Table Caption"), p), "Frame8");
    Text16 = named(new QLineEdit(captionFrame), "Text16");
    // Both radios share captionFrame as their parent, so Qt makes them mutually exclusive.
    Option3 = named(new QRadioButton(QStringLiteral("Align Top"), captionFrame), "Option3");
    Option4 = named(new QRadioButton(QStringLiteral("Align Bottom"), captionFrame), "Option4");
    auto* captionGrid = new QGridLayout(captionFrame);
    // The caption box spans both columns above the two radios.
    captionGrid->addWidget(Text16, 0, 0, 1, 2);
    captionGrid->addWidget(Option3, 1, 0);
    captionGrid->addWidget(Option4, 1, 1);

    Command9 = button(p, "Command9", QStringLiteral("Co&ntinue..."));
    // As the only default button, Continue is triggered by Enter on the one page.
    Command9->setDefault(true);
    Command2 = button(p, "Command2", QStringLiteral("&Cancel"));

    // The left column holds the sizes and the caption; the right column holds the colours, with
    // the buttons at its foot.
    auto* left = new QVBoxLayout;
    left->addLayout(sizes);
    left->addWidget(captionFrame);
    auto* right = new QVBoxLayout;
    right->addWidget(colors);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command9);
    buttons->addWidget(Command2);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(p);
    layout->setContentsMargins(0, 0, 0, 0);
    // The left column takes the spare width and the right column keeps its natural size.
    layout->addLayout(left, 1);
    layout->addLayout(right);
}
