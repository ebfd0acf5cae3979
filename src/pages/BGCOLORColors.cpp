// Page properties' colours: the five colour boxes with their swatches and preview, the colour
// dialog, the colours of another page, and the background image browse.
#include "pages/BGCOLOR.h"

#include "pages/PageColors.h"
#include "platform/CommonDialog.h"
#include "platform/FrameLink.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {

// The filter is pipe-separated pairs of description and pattern; browse() sets FilterIndex 2,
// which here selects the HTML Files pair.
const QString kPageFilter =
    QStringLiteral("All Files (*.*)|*.*|HTML Files (*.html, *.htm)|*.html;*.htm|ASP Files (*.asp)|*.asp");

// This sets the Window role, which paints only on widgets with autoFillBackground on, as the
// swatches, preview frame and preview labels are.
void setBackColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

// A swatch keeps its "Select" readable on dark and light colours alike.
void setSwatchColor(QWidget* swatch, const QColor& color)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, color);
    // For example, navy (0, 0, 128) has lightness 64, so its caption turns white.
    palette.setColor(QPalette::WindowText, color.lightness() < 128 ? Qt::white : Qt::black);
    swatch->setPalette(palette);
}

void setForeColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// Shows the main window's Open dialog for BrowseForFile; the chosen path, or nothing after Cancel.
std::optional<QString> browse(const QString& filter, const QString& startFolder)
{
    CommonDialog* dialog = FrameCommonDialog();
    if (!dialog)
        return std::nullopt;
    // CancelError makes Cancel count as a failure rather than an empty choice.
    dialog->CancelError = true;
    dialog->Filter = filter;
    dialog->FilterIndex = 2;
    dialog->InitDir = startFolder;
    // Clearing first keeps a path left over from an earlier browse from being taken as this one's
    // choice.
    gBrowsedPath.clear();
    BrowseForFile();
    if (gBrowsedPath.isEmpty())
        return std::nullopt;
    return gBrowsedPath;
}

} // namespace

void BGCOLOR::cmbBGColor_Change()
{
    const QColor color = PreviewColor(cmbBGColor->currentText());
    setSwatchColor(Label9, color);
    setBackColor(Frame4, color);
    for (QLabel* label : lblPreviewColor)
        setBackColor(label, color);
}

void BGCOLOR::cmbColor_Change(int index)
{
    // Out-of-range indexes are ignored. cmbColor, lblSelectColor and lblPreviewColor share
    // indexes, so index 0 recolours the Normal Text line.
    if (index < 0 || index >= cmbColor.size())
        return;
    const QColor color = PreviewColor(cmbColor[index]->currentText());
    setSwatchColor(lblSelectColor[index], color);
    // Text colours go to the preview labels' text, while the background colour fills behind them.
    setForeColor(lblPreviewColor[index], color);
}

void BGCOLOR::BGSelectColor()
{
    CommonDialog1->CancelError = true;
    if (!CommonDialog1->ShowColor()) {
        // Only a cancel marks gColorCancelled; other failures leave it empty.
        if (CommonDialog1->LastError() == cdlCancel)
            gColorCancelled = QStringLiteral("true");
        return;
    }
    gPickedColor = CommonDialog1->Color;
    // pickSwatchColor clears gPickedColorHex beforehand, so after this it holds just the converted
    // colour.
    gPickedColorHex += HexFromColorNumber(gPickedColor);
}

void BGCOLOR::pickSwatchColor(QComboBox* box, QLabel* swatchLabel)
{
    // The three shared globals are reset so an earlier pick cannot leak into this one.
    gPickedColorHex.clear();
    gPickedColor = 0;
    gColorCancelled.clear();
    BGSelectColor();
    if (gColorCancelled != QLatin1String("true"))
        box->setEditText(gTagCaseUpper == 1 ? gPickedColorHex : gPickedColorHex.toLower());
    // The swatch loses its "Select" caption whether or not a colour was chosen.
    swatchLabel->clear();
}

void BGCOLOR::Label9_Click() { pickSwatchColor(cmbBGColor, Label9); }

void BGCOLOR::lblSelectColor_Click(int index)
{
    if (index >= 0 && index < cmbColor.size())
        pickSwatchColor(cmbColor[index], lblSelectColor[index]);
}

void BGCOLOR::setBodyColors(const BodyColors& colors)
{
    // Each setEditText fires that box's change handler, so the swatches and preview follow the new
    // colours.
    cmbBGColor->setEditText(colors.bgColor);
    cmbColor[1]->setEditText(colors.linkColor);
    cmbColor[0]->setEditText(colors.textColor);
    cmbColor[2]->setEditText(colors.vlinkColor);
    cmbColor[3]->setEditText(colors.alinkColor);
}

void BGCOLOR::Command4_Click()
{
    // A cancelled file dialog changes nothing.
    const auto path = browse(kPageFilter, gWorkingDirectory);
    if (!path)
        return;
    // Directories and missing paths get the same "Can't open file" message as files that cannot be
    // read.
    const auto content = QFileInfo(*path).isFile() ? ReadTextFile(*path) : std::nullopt;
    if (!content) {
        MsgBox(QStringLiteral("Can't open file: ") + *path, vbOKOnly, kAppTitle);
        return;
    }
    const auto tag = BodyStartTag(content->text);
    if (!tag) {
        MsgBox(QStringLiteral("No colors in this HTML document."), vbOKOnly, kAppTitle);
        return;
    }
    setBodyColors(ReadBodyColors(*tag));
}

void BGCOLOR::Command6_Click()
{
    // A cancelled file dialog changes nothing.
    if (!browse(kPictureFilter, gImageDirectory))
        return;
    // Text9 gets the link prefix from MakeRelativePath plus the file name, not the full browsed
    // path.
    MakeRelativePath();
    Text9->setText(gRelativeLink + gBrowsedName);
    const QPixmap picture = QFileInfo(gBrowsedPath).isFile() ? QPixmap(gBrowsedPath) : QPixmap();
    // A file that fails to load as a picture leaves the previous preview in place.
    if (!picture.isNull())
        Picture1->setPixmap(picture.scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The next image browse starts in the folder just used.
    gImageDirectory = gBrowsedFolder;
}
