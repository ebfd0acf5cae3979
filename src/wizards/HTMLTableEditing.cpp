// The cell grid's handlers: editing a cell, fonts and headings, images, the cell-properties dialog,
// the preview and Done.
#include "settings/TagCase.h"
#include "wizards/HTMLTable.h"

#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "platform/CommonDialog.h"
#include "platform/DefaultInstance.h"
#include "platform/FrameLink.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"
#include "settings/ShellServices.h"
#include "wizards/TableColorSwatch.h"
#include "wizards/TableModel.h"
#include "wizards/TableWriter.h"
#include "wizards/frmTableChange.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

#include <utility>

namespace {

// Text7_Change warns when the text box grows past this many characters, so the warning first shows
// at 256.
constexpr int kMaxCellText = 255;

} // namespace

// Runs when the current cell moves. A negative row or column means the grid has no current item,
// and then nothing is shown. Property controls are refreshed only for a single cell, so with a
// dragged block they keep their values and the next font change goes to the whole block.
void HTMLTable::Grid1_RowColChange()
{
    if (Grid1->currentRow() < 0 || Grid1->currentColumn() < 0)
        return;
    // With the flag raised, Text7_Change does not warn about a long text being loaded. It still
    // writes that same text back to the cell.
    m_showingCell = true;
    Text7->setText(cellText(currentRow(), currentColumn()));
    m_showingCell = false;
    if (selectedCells().single())
        showCellProperties();
}

// The property controls show the current cell's font, colour and heading.
void HTMLTable::showCellProperties()
{
    // std::as_const picks the const cells() overload. It reads without allocating the array and
    // gives an empty cell when the table is untouched.
    const TableCell& cell = std::as_const(*m_table).cells(currentRow(), currentColumn());
    // The flag makes writeToSelectedCells ignore the changes these setters cause, so showing a
    // cell never writes its values back over the selection.
    m_showingCell = true;
    cmbFontName->setEditText(cell.fontFace);
    cmbFontSize->setEditText(cell.fontSize);
    txtFontColor->setText(cell.fontColor);
    picSelectFontColor->paintHex(cell.fontColor);
    Header->setChecked(cell.heading == 1);
    m_showingCell = false;
}

void HTMLTable::Text7_Change()
{
    // Each edit is stored at once. For example, pasting 300 characters warns once. Typing a 301st
    // does not warn again. Deleting back to 255 resets the flag, so growing past the limit again
    // warns again.
    setCellText(currentRow(), currentColumn(), Text7->text());
    // Said as the text grows past the limit, not again at every key while it stays past it.
    const bool tooLong = Text7->text().size() > kMaxCellText;
    const bool grewPast = tooLong && !m_cellTextTooLong;
    m_cellTextTooLong = tooLong;
    if (!m_showingCell && grewPast)
        MsgBox(QStringLiteral("The maximum number of characters in each cell is 255."), vbOKOnly, kAppTitle);
}

void HTMLTable::Grid1_Click()
{
    // end(false) puts the caret after the text without selecting it, so typing carries on from the
    // end of the cell.
    Text7->setFocus();
    Text7->end(false);
}

void HTMLTable::Grid1_DblClick() { Text7->setFocus(); }

// Only the upper edges are checked, since callers step by 0 or 1. For example, with 5 rows and row
// 5 current, Enter computes 6 > 5 and stays put.
void HTMLTable::moveCurrentCell(int rowStep, int columnStep)
{
    const int row = currentRow() + rowStep;
    const int column = currentColumn() + columnStep;
    if (row > Grid1->rowCount() || column > Grid1->columnCount())
        return;
    setCurrentCell(row, column);
}

bool HTMLTable::Grid1_KeyPress(const QString& typed)
{
    // "\r" is what Return types, and eventFilter maps keypad Enter to it too.
    if (typed == QLatin1String("\r")) {
        moveCurrentCell(1, 0);
        return true;
    }
    // Keys with no printable single character, such as Backspace or Escape, return false so the
    // grid handles them itself.
    if (typed.size() != 1 || !typed[0].isPrint())
        return false;
    // Typing on the grid starts the cell afresh with that character.
    Text7->setFocus();
    // This replaces the cell's whole text rather than appending to it.
    Text7->setText(typed);
    Text7->end(false);
    return true;
}

// Returns true only for Return, Enter and Tab, which are consumed. Every other key still reaches
// the text box.
bool HTMLTable::Text7_KeyPress(int key)
{
    bool handled = false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        moveCurrentCell(1, 0);
        handled = true;
    } else if (key == Qt::Key_Tab) {
        // Tab moves through the cells, not the dialog's controls, while the cell text has the focus.
        moveCurrentCell(0, 1);
        handled = true;
    }
    setCurrentCell(currentRow(), currentColumn());
    return handled;
}

bool HTMLTable::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == Grid1) {
            // Keys held with Ctrl or Alt are left to the grid, so shortcuts are not turned into
            // cell text.
            const QString typed = key->key() == Qt::Key_Enter ? QStringLiteral("\r") : key->text();
            if (!typed.isEmpty() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                Grid1_KeyPress(typed))
                return true;
        } else if (watched == Text7) {
            // Tab and Enter are passed on explicitly, so they reach Text7_KeyPress whether or not
            // Qt gives them text.
            const bool typed = !key->text().isEmpty() || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab;
            if (typed && Text7_KeyPress(key->key()))
                return true;
        }
    }
    return HtmlDialog::eventFilter(watched, event);
}

// The member pointer lets one loop serve font face, size and colour. For example, a block of rows
// 2–3 and columns 1–2 writes the value into four cells. Nothing is written while a cell is being
// shown, or when the grid has no current item.
void HTMLTable::writeToSelectedCells(QString TableCell::*property, const QString& value)
{
    if (m_showingCell || Grid1->currentRow() < 0)
        return;
    const CellBlock block = selectedCells();
    for (int r = block.firstRow; r <= block.lastRow; ++r)
        for (int c = block.firstColumn; c <= block.lastColumn; ++c)
            m_table->cells(r, c).*property = value;
}

void HTMLTable::cmbFontName_Change() { writeToSelectedCells(&TableCell::fontFace, cmbFontName->currentText()); }

void HTMLTable::cmbFontSize_Change() { writeToSelectedCells(&TableCell::fontSize, cmbFontSize->currentText()); }

void HTMLTable::txtFontColor_Change()
{
    if (m_showingCell)
        return;
    // The swatch is repainted here only for a single cell. For a block, only the box text changes.
    writeToSelectedCells(&TableCell::fontColor, txtFontColor->text());
    if (selectedCells().single())
        picSelectFontColor->paintHex(txtFontColor->text());
}

void HTMLTable::cmdBrowseFonts_Click()
{
    // The common dialog may be unavailable, and then the button does nothing.
    CommonDialog* dialog = FrameCommonDialog();
    if (!dialog)
        return;
    dialog->CancelError = true;
    dialog->FontName = cmbFontName->currentText();
    // The font dialog takes no title; don't let the last file dialog's title show on it.
    const QString keptTitle = dialog->DialogTitle;
    dialog->DialogTitle.clear();
    const bool chosen = dialog->ShowFont();
    dialog->DialogTitle = keptTitle;
    // A cancelled dialog, or an empty font name, leaves the box as it was.
    if (chosen && !dialog->FontName.isEmpty())
        cmbFontName->setEditText(dialog->FontName);
}

void HTMLTable::picSelectFontColor_Click()
{
    if (PickColorInto(txtFontColor, picSelectFontColor))
        Grid1->setFocus();
}

void HTMLTable::Header_Click(bool pressed)
{
    // Sets heading to 1 or 0 on every selected cell, following the toggle's new state.
    const CellBlock block = selectedCells();
    for (int r = block.firstRow; r <= block.lastRow; ++r)
        for (int c = block.firstColumn; c <= block.lastColumn; ++c)
            m_table->cells(r, c).heading = pressed ? 1 : 0;
}

void HTMLTable::InsertImage_Click()
{
    // The dialog starts in the image folder; the process's own current folder is left alone.
    const auto image = BrowseForFile(kPictureFilter, 2, gImageDirectory);
    // A cancelled browse inserts nothing and keeps the remembered folder.
    if (!image)
        return;
    // The tag goes in at the text box's caret, with a link made relative by RelativeLinkTo.
    Text7->insert(QStringLiteral("<IMG SRC=\"") + RelativeLinkTo(*image) + QStringLiteral("\">"));
    gImageDirectory = image->folder;
}

void HTMLTable::Toolbar1_ButtonClick(QAction* button)
{
    // Buttons other than these four are ignored.
    if (button == ChangeSize)
        showTableChange(frmTableChange::kSizeTab);
    else if (button == Header)
        Header_Click(Header->isChecked());
    else if (button == InsertImage)
        InsertImage_Click();
    else if (button == Preview)
        PreviewTable();
}

void HTMLTable::mnuCellProperties_Click() { showTableChange(frmTableChange::kPropertiesTab); }

void HTMLTable::showTableChange(int tab)
{
    // The dialog is loaded with this grid, so it works on the same table by reference before
    // opening on the requested tab.
    ShowModalDialog<frmTableChange>(nullptr, {}, [this, tab](frmTableChange& dialog) {
        dialog.Form_Load(*this);
        dialog.showTab(tab);
    });
}

void HTMLTable::PreviewTable()
{
    // The preview combines the table model with the grid's cell texts. It is written as UTF-8 to a
    // fixed name, so each preview replaces the last one.
    const QString text = BuildTablePreview(*m_table, cellTexts());
    // A per-user page: the program's own folder is not the user's to write in.
    const QString path = QDir(UserDataFolder()).filePath(kTablePreviewPageName);
    QString error;
    SetBusyCursor(true);
    const bool written = WriteTextFile(path, text, TextEncoding::Utf8, &error);
    SetBusyCursor(false);
    // On failure the message shows the path and the write error, and nothing is opened.
    if (!written) {
        MsgBox(QStringLiteral("Can't write file: ") + path + QStringLiteral("\r\n") + error, vbExclamation, kAppTitle);
        return;
    }
    ShellOpen(this, path);
}

void HTMLTable::Command1_Click()
{
    // With no document to write into, a refusal message is written instead of the table.
    if (!target()) {
        writeOrRefuse(Markup::refuse(QStringLiteral("Open a document in order to insert the table.")));
        return;
    }
    // TagCaseUpper makes the tags upper case.
    const TableText table = BuildTable(*m_table, cellTexts(), TagCaseUpper());
    // The caret goes back over the rows' line ends, which follow the end tag.
    Markup markup{table.text};
    markup.caret = table.caret;
    writeOrRefuse(markup);
}

void HTMLTable::Command2_Click()
{
    // Cancel leaves the table model as it is and hands the focus back to the document.
    reject();
    focusTarget();
}
