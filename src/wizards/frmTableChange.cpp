/*
 * Edits the size of a grid's table and the spans, alignments and colours of the cells selected in
 * the grid, through three tabs of boxes. Form_Load must come first: it binds the dialog to the
 * grid and its table, stores in m_loaded the values all selected cells share, and fills the boxes
 * from it. OK then checks the boxes with TableChangeRefusal, resizes the table through
 * ChangeTableSize, and lets ChangeProperties write only the properties whose box now differs from
 * m_loaded. Without Form_Load, m_grid stays null, both change steps do nothing and OK still closes
 * the dialog.
 */
#include "wizards/frmTableChange.h"

#include "platform/DefaultInstance.h"
#include "platform/FrameLink.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/UpDown.h"
#include "wizards/HTMLTable.h"
#include "wizards/TableColorSwatch.h"
#include "wizards/TableModel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <optional>

namespace {

// The span boxes' validator and arrows stop at this, while TableChangeRefusal and properties()
// read spans through span(), which takes any whole number up to 1000000.
constexpr int kMaxSpan = 50;

const QString kSizeMessage = QStringLiteral("Enter a number between 1 and 100 for the number of table rows or columns.");
const QString kSpanMessage =
    QStringLiteral("Row or column span cannot be larger than the total number of rows or columns in the table.");

// The validator limits what can be typed to whole numbers in the given range. The width fits five
// digits plus 12 pixels of frame.
QLineEdit* numberBox(QWidget* parent, const char* name, int minimum, int maximum)
{
    auto* box = named(new QLineEdit(parent), name);
    box->setValidator(new WholeNumberValidator(minimum, maximum, box));
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    return box;
}

// Item 0 is always blank, so a combo can show "no value"; fill falls back to it.
QComboBox* choices(QWidget* parent, const char* name, const QStringList& values)
{
    auto* combo = named(new QComboBox(parent), name);
    combo->setMinimumContentsLength(8);
    combo->addItem(QString());
    combo->addItems(values);
    return combo;
}

// A tab holding one captioned frame.
QWidget* tabPage(QGroupBox*& frame, const QString& caption, const char* frameName)
{
    auto* page = new QWidget;
    frame = named(new QGroupBox(caption, page), frameName);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    layout->addStretch(1);
    return page;
}

// What the dialog sets on cells.
const std::array<QString CellProperties::*, 8> kCellProperties = {
    &CellProperties::rowSpan,     &CellProperties::colSpan,     &CellProperties::align,
    &CellProperties::vAlign,      &CellProperties::bgColor,     &CellProperties::borderColor,
    &CellProperties::borderLight, &CellProperties::borderDark,
};

// The value all of the block's cells share, or empty when they differ.
QString commonValue(const TableModel& table, QString CellProperties::*property, const HTMLTable::CellBlock& block)
{
    // Every cell of the block is compared with its top-left cell. For example, if the block's
    // alignments are "center", "center" and "left", the result is empty, and the box shows
    // nothing.
    const QString first = table.cells(block.firstRow, block.firstColumn).*property;
    for (int r = block.firstRow; r <= block.lastRow; ++r)
        for (int c = block.firstColumn; c <= block.lastColumn; ++c)
            if (table.cells(r, c).*property != first)
                return QString();
    return first;
}

// Zero is accepted here, so a span of 0 passes the refusal's limit check.
std::optional<qint64> span(const QString& text) { return WholeNumber(text, 0, 1000000); }

} // namespace

// The size is checked first, so bad rows or columns give the size message even when a span is also
// bad. A blank span is skipped; any other span must parse and not exceed its count. With rows "5"
// and rowSpan "7", the result is kSpanMessage. With rowSpan "abc", span() fails and the same
// message results.
QString TableChangeRefusal(const QString& rows, const QString& columns, const QString& rowSpan, const QString& colSpan)
{
    const std::optional<qint64> r = WholeNumber(rows, 1, kTableMaxSize);
    const std::optional<qint64> c = WholeNumber(columns, 1, kTableMaxSize);
    if (!r || !c)
        return kSizeMessage;
    // Each span is paired with the count already parsed for its direction: the row span with the
    // rows, the column span with the columns.
    for (const auto& [text, limit] : {std::pair{rowSpan, *r}, std::pair{colSpan, *c}}) {
        if (text.trimmed().isEmpty())
            continue;
        const std::optional<qint64> value = span(text);
        if (!value || *value > limit)
            return kSpanMessage;
    }
    return {};
}

// Without a parent, the dialog is owned by the frame window when that window is loaded.
frmTableChange::frmTableChange(QWidget* parent)
    : QDialog(parent ? parent : FrameWindowIfLoaded())
{
    setObjectName(QStringLiteral("frmTableChange"));
    setWindowTitle(QStringLiteral("Change Table properties"));

    TabStrip1 = named(new QTabWidget(this), "TabStrip1");
    // With the scroll buttons off, the tab bar never hides a tab behind arrows.
    TabStrip1->setUsesScrollButtons(false); // every tab in view

    QGroupBox* sizeFrame = nullptr;
    QWidget* sizePage = tabPage(sizeFrame, QStringLiteral("Change table size"), "Frame3");
    txtRow = numberBox(sizeFrame, "txtRow", 1, kTableMaxSize);
    udRow = named(new UpDown(txtRow, 1, kTableMaxSize, sizeFrame), "udRow");
    txtCol = numberBox(sizeFrame, "txtCol", 1, kTableMaxSize);
    udCol = named(new UpDown(txtCol, 1, kTableMaxSize, sizeFrame), "udCol");
    auto* sizeGrid = new QGridLayout(sizeFrame);
    sizeGrid->addWidget(new QLabel(QStringLiteral("Number of Rows:"), sizeFrame), 0, 0);
    sizeGrid->addLayout(BoxWithArrows(txtRow, udRow), 0, 1);
    sizeGrid->addWidget(new QLabel(QStringLiteral("Number of Columns:"), sizeFrame), 1, 0);
    sizeGrid->addLayout(BoxWithArrows(txtCol, udCol), 1, 1);
    sizeGrid->setColumnStretch(2, 1);

    QGroupBox* cellFrame = nullptr;
    QWidget* cellPage = tabPage(cellFrame, QStringLiteral("Cell Properties"), "Frame1");
    txtRowSpan = numberBox(cellFrame, "txtRowSpan", 1, kMaxSpan);
    udRowSpan = named(new UpDown(txtRowSpan, 1, kMaxSpan, cellFrame), "udRowSpan");
    txtColSpan = numberBox(cellFrame, "txtColSpan", 1, kMaxSpan);
    udColSpan = named(new UpDown(txtColSpan, 1, kMaxSpan, cellFrame), "udColSpan");
    cmbHorizAlign = choices(cellFrame, "cmbHorizAlign",
                            {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right"),
                             QStringLiteral("justify")});
    cmbVertAlign = choices(cellFrame, "cmbVertAlign",
                           {QStringLiteral("top"), QStringLiteral("middle"), QStringLiteral("bottom"),
                            QStringLiteral("baseline")});
    auto* cellGrid = new QGridLayout(cellFrame);
    cellGrid->addWidget(new QLabel(QStringLiteral("Row Span:"), cellFrame), 0, 0);
    cellGrid->addLayout(BoxWithArrows(txtRowSpan, udRowSpan), 0, 1);
    cellGrid->addWidget(new QLabel(QStringLiteral("Column Span:"), cellFrame), 1, 0);
    cellGrid->addLayout(BoxWithArrows(txtColSpan, udColSpan), 1, 1);
    cellGrid->addWidget(new QLabel(QStringLiteral("Horizontal Alignment:"), cellFrame), 2, 0);
    cellGrid->addWidget(cmbHorizAlign, 2, 1);
    cellGrid->addWidget(new QLabel(QStringLiteral("Vertical Alignment:"), cellFrame), 3, 0);
    cellGrid->addWidget(cmbVertAlign, 3, 1);
    cellGrid->setColumnStretch(2, 1);

    QGroupBox* colorFrame = nullptr;
    QWidget* colorPage = tabPage(colorFrame, QStringLiteral("Cell Colors"), "Frame2");
    auto* colorGrid = new QGridLayout(colorFrame);
    colorGrid->addWidget(new QLabel(QStringLiteral("Pick"), colorFrame), 0, 2, Qt::AlignCenter);
    const struct {
        const char* caption;
        const char* boxName;
        const char* swatchName;
        QLineEdit** box;
        TableColorSwatch** swatch;
    } colors[] = {
        {"Background Color:", "txtBackgroundColor", "picBackgroundColor", &txtBackgroundColor, &picBackgroundColor},
        {"Border Color:", "txtBorderColor", "picBorderColor", &txtBorderColor, &picBorderColor},
        {"Border Highlight:", "txtBorderHighlight", "picBorderHighlight", &txtBorderHighlight, &picBorderHighlight},
        {"Border Shadow:", "txtBorderShadow", "picBorderShadow", &txtBorderShadow, &picBorderShadow},
    };
    // Row 0 of the colour grid holds the "Pick" heading, so the colour rows start at 1.
    int row = 1;
    for (const auto& color : colors) {
        QLineEdit* box = *color.box = named(new QLineEdit(colorFrame), color.boxName);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("DDDDDDD")) + 12);
        TableColorSwatch* swatch = *color.swatch = named(new TableColorSwatch(colorFrame), color.swatchName);
        colorGrid->addWidget(new QLabel(QLatin1String(color.caption), colorFrame), row, 0);
        colorGrid->addWidget(box, row, 1);
        colorGrid->addWidget(swatch, row, 2, Qt::AlignCenter);
        // Clicking a swatch picks a colour into its own box. The textChanged link repaints the
        // swatch from whatever the box holds, including text set by fill during Form_Load.
        connect(swatch, &TableColorSwatch::clicked, this, [box, swatch] { PickColorInto(box, swatch); });
        connect(box, &QLineEdit::textChanged, swatch, &TableColorSwatch::paintHex);
        ++row;
    }
    colorGrid->setColumnStretch(3, 1);

    TabStrip1->addTab(sizePage, QStringLiteral("Change table size"));
    // kSizeTab and kPropertiesTab are the indexes the tabs receive from the order of the addTab
    // calls. showTab relies on the same order. The colours tab gets no tooltip.
    TabStrip1->setTabToolTip(kSizeTab, QStringLiteral("Change the number of rows and columns in the table"));
    TabStrip1->addTab(cellPage, QStringLiteral("Cell Properties"));
    TabStrip1->setTabToolTip(kPropertiesTab, QStringLiteral("Change Cell colors, alignment, span"));
    TabStrip1->addTab(colorPage, QStringLiteral("Cell Colors"));

    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    // With OK as the default button, Enter in any box runs cmdOK_Click. Cancel is kept from
    // becoming the default when it has focus.
    cmdOK->setDefault(true);
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmTableChange::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTableChange::cmdCancel_Click);
}

void frmTableChange::Form_Load(HTMLTable& grid)
{
    // Only pointers are kept: the grid and its table must outlive every later call that reads
    // them.
    m_grid = &grid;
    m_table = &grid.table();
    const TableModel& table = *m_table;
    txtRow->setText(QString::number(table.rows));
    txtCol->setText(QString::number(table.cols));
    // The boxes show what the selected cells share; a box the user leaves alone changes nothing.
    const HTMLTable::CellBlock block = grid.selectedCells();
    // m_loaded is captured only here. ChangeProperties compares against this snapshot, not against
    // the cells' values at OK time.
    for (QString CellProperties::*property : kCellProperties)
        m_loaded.*property = commonValue(table, property, block);
    fill(m_loaded);
}

void frmTableChange::fill(const CellProperties& p)
{
    txtRowSpan->setText(p.rowSpan);
    txtColSpan->setText(p.colSpan);
    // findText returns -1 for a value that is not in the list. std::max turns that into the blank
    // item 0.
    cmbHorizAlign->setCurrentIndex(std::max(cmbHorizAlign->findText(p.align), 0));
    cmbVertAlign->setCurrentIndex(std::max(cmbVertAlign->findText(p.vAlign), 0));
    txtBackgroundColor->setText(p.bgColor);
    txtBorderColor->setText(p.borderColor);
    txtBorderHighlight->setText(p.borderLight);
    txtBorderShadow->setText(p.borderDark);
}

void frmTableChange::showTab(int tab) { TabStrip1->setCurrentIndex(tab); }

CellProperties frmTableChange::properties() const
{
    // The typed span is parsed and written back as a plain decimal, so text that does not parse
    // becomes empty.
    auto spanText = [](const QLineEdit* box) {
        const std::optional<qint64> value = span(box->text());
        return value ? QString::number(*value) : QString();
    };
    return CellProperties{spanText(txtRowSpan),
                          spanText(txtColSpan),
                          cmbHorizAlign->currentText(),
                          cmbVertAlign->currentText(),
                          txtBackgroundColor->text(),
                          txtBorderColor->text(),
                          txtBorderHighlight->text(),
                          txtBorderShadow->text()};
}

bool frmTableChange::ChangeTableSize()
{
    // With no grid bound, the dialog reports success so OK can still close.
    if (!m_grid)
        return true;
    const TableModel& table = *m_table;
    // Text that does not parse keeps the current count. From OK, the refusal has already turned
    // such text away.
    const int rows = int(WholeNumber(txtRow->text(), 1, kTableMaxSize).value_or(table.rows));
    const int columns = int(WholeNumber(txtCol->text(), 1, kTableMaxSize).value_or(table.cols));
    auto agreed = [](const char* kind) {
        const QString what = QLatin1String(kind);
        const QString text = QStringLiteral("The specified number of %1 is smaller than the existing number of table %1.\r\n"
                                            "If you continue, you will lose the data contained in the removed %1.\r\n\r\n"
                                            "Do you wish to continue?")
                                 .arg(what);
        return MsgBox(text, vbYesNo | vbExclamation, kAppTitle) == vbYes;
    };
    // Rows are asked about before columns. Declining either question returns before resizeTable,
    // so nothing changes at all.
    if (rows < table.rows && !agreed("rows"))
        return false;
    if (columns < table.cols && !agreed("columns"))
        return false;
    // resizeTable runs only when a count actually differs.
    if (rows != table.rows || columns != table.cols)
        m_grid->resizeTable(rows, columns);
    return true;
}

void frmTableChange::ChangeProperties()
{
    if (!m_grid)
        return;
    const CellProperties now = properties();
    const CellProperties& was = m_loaded;
    // The selection may reach past a table that ChangeTableSize just shrank, so the block is
    // clamped. For example, with selected rows 8..10 and the table cut to 8 rows, lastRow becomes
    // 8.
    HTMLTable::CellBlock block = m_grid->selectedCells();
    block.lastRow = std::min(block.lastRow, m_table->rows);
    block.lastColumn = std::min(block.lastColumn, m_table->cols);
    for (QString CellProperties::*property : kCellProperties) {
        // A property whose box still matches the snapshot is skipped, so cells that differed, and
        // showed a blank box, keep their own values.
        if (now.*property == was.*property)
            continue;
        for (int r = block.firstRow; r <= block.lastRow; ++r)
            for (int c = block.firstColumn; c <= block.lastColumn; ++c)
                m_table->cells(r, c).*property = now.*property;
    }
}

void frmTableChange::cmdOK_Click()
{
    // A span box left alone is not written; shrinking the table trims such spans itself.
    const CellProperties now = properties();
    // Only spans the user changed reach the refusal, because an unchanged span is passed as empty
    // and skipped there.
    const QString refusal =
        TableChangeRefusal(txtRow->text(), txtCol->text(), now.rowSpan != m_loaded.rowSpan ? now.rowSpan : QString(),
                           now.colSpan != m_loaded.colSpan ? now.colSpan : QString());
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbOKOnly, kAppTitle);
        return;
    }
    // The size is changed before the properties so that ChangeProperties clamps the block to the
    // new size. If the user declines, the dialog stays open and nothing is written.
    if (!ChangeTableSize())
        return;
    ChangeProperties();
    accept();
}

// Closes without touching the grid or its table.
void frmTableChange::cmdCancel_Click() { reject(); }
