// What the image map wizard does: choosing the picture, the shapes, drawing hotspots, Undo and Done.
#include "media/Usemap.h"
#include "settings/TagCase.h"

#include "documents/EditingPrimitives.h"
#include "documents/RichTextBox.h"
#include "media/HotspotCanvas.h"
#include "media/ImageMap.h"
#include "media/MediaPaths.h"
#include "media/PicturePreview.h"
#include "media/UsemapURL.h"
#include "platform/CommonDialog.h"
#include "platform/DefaultInstance.h"
#include "platform/PictureFile.h"
#include "platform/Platform.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>

namespace {

// One entry per shape, in icon order: the hotspot kind number, the shape name with its quotes
// included, and the instruction for the shape's first click.
struct ShapeInfo {
    int kind;
    const char* shape;
    const char* firstClick;
};
// Indexed by markedShape(), so every use must rule out -1 first.
const ShapeInfo kShapes[] = {
    {1, "\"Circle\"", "Click the center point of the circle shape."},
    {2, "\"Rect\"", "Click the top left corner of the rectangle shape."},
    {3, "\"Poly\"", "Click the first vertex point of the polygon shape."},
};

void Notify(const QString& text) { MsgBox(text, vbOKOnly, kAppTitle); }

const QString kNextVertex = QStringLiteral("Click the next vertex point of the polygon shape.");

} // namespace

// ---- Step 1 ----

void Usemap::Command7_Click()
{
    // A Cancel in the file dialog makes ShowOpen return false, and the boxes stay unchanged.
    CommonDialog1->CancelError = true;
    CommonDialog1->DialogTitle = QStringLiteral("Browse...");
    CommonDialog1->Filter = kPictureFilter;
    // The second entry of kPictureFilter is preselected.
    CommonDialog1->FilterIndex = 2;
    // Clearing the file name keeps an earlier choice from being offered again.
    CommonDialog1->FileName.clear();
    CommonDialog1->InitDir = gImageDirectory;
    if (!CommonDialog1->ShowOpen())
        return;
    const BrowsedFile file = BrowsedFileOf(FirstChosenFile(CommonDialog1->FileName), CommonDialog1->FileTitle);
    Text8->setText(RelativeLinkTo(file));
    // Remembering what Browse wrote lets stepOneChecked skip its lookup while the box is left
    // untouched.
    m_browsedText = Text8->text();
    loadPicture(file.path);
    // The next browse, in this wizard or in SoundBox, starts in this folder.
    gImageDirectory = file.folder;
    Text1->setFocus();
}

void Usemap::loadPicture(const QString& path)
{
    // The canvas gets the decoded image and the preview reads the file itself. Both, and
    // m_picturePath, change only when the file decodes, so a file that is not a picture leaves the
    // old picture in place.
    const QImage picture = ReadPictureFile(path);
    if (picture.isNull())
        return; // no picture: the panels stay as they were
    Picture1->setPicture(picture);
    Picture5->LoadPicture(path);
    m_picturePath = path;
}

bool Usemap::stepOneChecked()
{
    // The image box is checked before the name, and the first box that fails gets the focus.
    if (Text8->text().isEmpty()) {
        Notify(QStringLiteral("Enter an image filename."));
        Text8->setFocus();
        return false;
    }
    if (Text1->text().isEmpty()) {
        Notify(QStringLiteral("Enter a name for your image map."));
        Text1->setFocus();
        return false;
    }
    // Hotspots are drawn on the picture itself: a typed name is looked for from the document's folder,
    // and a name that gives no picture goes no further.
    if (Text8->text() != m_browsedText || m_picturePath.isEmpty()) {
        const LinkedFile found = FindActiveDocumentLink(Text8->text(), gImageDirectory);
        const QString& path = found.path;
        const QImage picture = ReadPictureFile(path);
        if (picture.isNull()) {
            Notify(QStringLiteral("Quorvan can't open the image \"%1\". Enter the filename of a picture or click the "
                                  "Browse button.")
                       .arg(Text8->text()));
            Text8->setFocus();
            return false;
        }
        Picture1->setPicture(picture);
        Picture5->LoadPicture(path);
        m_picturePath = path;
        // Done writes the box: the picture's address, as a browse would have put it there.
        Text8->setText(found.address);
        // Once the box holds the found address, a second Next or Done accepts it without another
        // lookup.
        m_browsedText = Text8->text();
    }
    return true;
}

void Usemap::Command4_Click()
{
    if (!stepOneChecked())
        return;
    // Step 1 is hidden before growToPicture measures the layout, so the measured drawing area is
    // that of step 2.
    Picture2[0]->hide();
    Picture2[1]->show();
    growToPicture();
}

void Usemap::growToPicture()
{
    // Activating the layout places step 2's widgets now, so the viewport size read below is
    // current.
    if (QLayout* own = layout())
        own->activate();
    // Room for the whole picture in the drawing area, within the screen, centred.
    const QSize room = m_scroll->viewport()->size();
    const QSize picture = Picture1->size();
    // The dialog only grows, by whatever the picture exceeds the viewport. For example, a 640×480
    // picture in a 400×300 viewport adds 240×180, turning a 560×360 dialog into 800×540.
    QSize wanted = size() + QSize(qMax(0, picture.width() - room.width()), qMax(0, picture.height() - room.height()));
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        // frameGeometry minus size is the title bar and borders; taking them off the available
        // area keeps the whole window on screen.
        wanted = wanted.boundedTo(available.size() - (frameGeometry().size() - size()));
        resize(wanted);
        // The window is centred by its frame, title bar included, on the available area.
        move(available.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
        return;
    }
    // With no screen known, the dialog takes the wanted size with no upper limit.
    resize(wanted);
}

// ---- Shapes ----

void Usemap::SelectFieldType(int index)
{
    // Indexes outside 0 to 2 are ignored without a message.
    if (index < 0 || index > 2)
        return;
    // The shape cannot change between the first and last click of an outline; Undo or finishing it
    // returns the step to 1.
    if (gHotspotStep != 1) {
        Notify(QStringLiteral("Click the INSERT button to add the hotspot area or clear the coordinates in order to "
                              "select a different shape."));
        return;
    }
    markShape(index);
    UsemapShapes();
    // While step 1 is shown, a shape pick from the column hands the focus back to the map name
    // box.
    if (!Picture2[0]->isHidden())
        Text1->setFocus();
}

void Usemap::UsemapShapes()
{
    const int marked = markedShape();
    if (marked < 0)
        return;
    // The kind and shape name are shared globals, and the shape name goes into the AREA line that
    // openLinkDialog builds.
    gHotspotKind = kShapes[marked].kind;
    gHotspotShape = QString::fromLatin1(kShapes[marked].shape);
    Label7->setText(QString::fromLatin1(kShapes[marked].firstClick));
}

// ---- Drawing ----

void Usemap::Picture1_MouseDown(int, int, int x, int y)
{
    const int marked = markedShape();
    // A click before any shape is chosen only brings a message and stores no point.
    if (marked < 0) {
        Notify(QStringLiteral("Select an area shape before clicking on the image."));
        return;
    }
    const QPoint at(x, y);
    if (marked == 2) {
        drawPolygonClick(at);
        return;
    }
    // Circles and rectangles take two clicks: the first stores the centre or the top-left corner
    // and moves to step 2.
    if (gHotspotStep == 1) {
        gHotspotPoints[0] = at;
        gHotspotStep = 2;
        Label7->setText(marked == 0 ? QStringLiteral("Click a point on the radius of the circle to create the circle.")
                                    : QStringLiteral("Click the lower right corner of the rectangle shape."));
        return;
    }
    if (marked == 0) {
        // For a circle only the radius is kept, in the x of the second point, computed by
        // RoundedRadius from the centre and this click.
        const int radius = RoundedRadius(gHotspotPoints[0], at);
        gHotspotPoints[1].setX(radius);
        Picture1->drawCircle(gHotspotPoints[0], radius);
    } else {
        gHotspotPoints[1] = at;
        Picture1->drawBox(gHotspotPoints[0], gHotspotPoints[1]);
    }
    // The step returns to 1 before the link dialog opens, so the next click starts a new shape
    // whether or not this outline gets a link.
    gHotspotStep = 1;
    openLinkDialog();
    Label7->setText(QString::fromLatin1(kShapes[marked].firstClick));
}

void Usemap::drawPolygonClick(QPoint at)
{
    const QString firstVertex = QString::fromLatin1(kShapes[2].firstClick);
    // Polygon clicks count up gHotspotStep. With k vertices stored it is k + 1, and m_vertex, the
    // last vertex's index, is k − 1; the first click stores vertex 0 and sets the step to 2.
    if (gHotspotStep == 1) {
        m_vertex = 0;
        gHotspotPoints[0] = at;
        gHotspotStep = 2;
        Label7->setText(kNextVertex);
        return;
    }
    // Past kMaxPolygonVertices no vertex is stored: the click only draws the edge from the last
    // vertex back to the first.
    if (gHotspotStep > kMaxPolygonVertices) {
        // m_vertex + 1 is the number of vertices stored so far.
        if (!EnclosesArea(gHotspotPoints, m_vertex + 1)) {
            Notify(QStringLiteral("A polygon needs at least three different vertex points. Click Undo to take back "
                                  "the last vertex point."));
            return;
        }
        // The eighth click closes the polygon wherever it falls.
        Picture1->drawLine(gHotspotPoints[m_vertex], gHotspotPoints[0]);
        openLinkDialog();
        gHotspotStep = 1;
        Label7->setText(firstVertex);
        return;
    }
    if (ClosesPolygon(gHotspotPoints[0], at) && !EnclosesArea(gHotspotPoints, m_vertex + 1)) {
        // One or two different points enclose no area a browser could click.
        Notify(QStringLiteral("A polygon needs at least three different vertex points. Click the next vertex point of "
                              "the polygon shape away from the first one."));
        return;
    }
    ++m_vertex;
    // Closing on the first vertex stores a copy of it as the last point, then draws the edge from
    // the previous vertex.
    if (ClosesPolygon(gHotspotPoints[0], at)) {
        gHotspotPoints[m_vertex] = gHotspotPoints[0];
        Picture1->drawLine(gHotspotPoints[m_vertex - 1], gHotspotPoints[0]);
        openLinkDialog();
        gHotspotStep = 1;
        Label7->setText(firstVertex);
        return;
    }
    gHotspotPoints[m_vertex] = at;
    Picture1->drawLine(gHotspotPoints[m_vertex - 1], at);
    // The vertex count equals gHotspotStep here, so this click stored the last vertex allowed, and
    // the user is told that the next click closes the outline.
    if (gHotspotStep == kMaxPolygonVertices) {
        Label7->setText(QStringLiteral("The Wizard will now close the polygon."));
        Notify(QStringLiteral("Click on the image once more to close the polygon."));
    }
    ++gHotspotStep;
}

void Usemap::Picture1_MouseMove(int, int, int x, int y)
{
    // x and y are the canvas coordinates its MouseMove signal reports.
    Label10->setText(QStringLiteral("Coordinates: (%1, %2)").arg(x).arg(y));
}

void Usemap::openLinkDialog()
{
    HotspotLink link;
    // The lambda copies the dialog's fields into link; only an Accepted result turns them into an
    // AREA line.
    if (ShowModalDialog<UsemapURL>(nullptr, {}, {}, [&link](UsemapURL& dialog) { link = dialog.fields(); })
        == QDialog::Accepted) {
        // The line takes the shared shape name, the current hotspot coordinates and the tag case
        // setting. Appending it keeps List1 in drawing order, which Undo relies on.
        List1->addItem(AreaLine(gHotspotShape, CurrentHotspotCoords(), link.url, link.target, TagCaseUpper()));
        return;
    }
    // An outline left without a link is no hotspot: take it off the picture again.
    Picture1->reload();
    UsemapParse();
}

void Usemap::UsemapParse()
{
    // Redraws from the AREA lines alone; a line that ParseAreaLine cannot read draws nothing.
    for (int row = 0; row < List1->count(); ++row) {
        const auto outline = ParseAreaLine(List1->item(row)->text());
        if (!outline)
            continue;
        const QList<QPoint>& p = outline->points;
        switch (outline->kind) {
        // p.value returns a default point when a line has too few points, so a short line never
        // reads past the list.
        case AreaOutline::Circle: Picture1->drawCircle(p.value(0), outline->radius); break;
        case AreaOutline::Rect: Picture1->drawBox(p.value(0), p.value(1)); break;
        case AreaOutline::Poly:
            // Polygon edges join consecutive points, then the last point back to the first. For a
            // polygon closed on its first vertex, that last edge has zero length.
            for (qsizetype k = 1; k < p.size(); ++k)
                Picture1->drawLine(p[k - 1], p[k]);
            if (!p.isEmpty())
                Picture1->drawLine(p.last(), p.first());
            break;
        }
    }
}

// ---- Undo, Done, Cancel ----

void Usemap::Command5_Click()
{
    // While a shape is half drawn, Undo takes back a click; otherwise it removes the last finished
    // hotspot, and with none stored it does nothing.
    if (gHotspotStep != 1) {
        takeBackClick();
        return;
    }
    if (List1->count() == 0)
        return;
    // Reloading clears every outline, then the last AREA line is deleted and the rest are redrawn.
    Picture1->reload();
    delete List1->takeItem(List1->count() - 1);
    UsemapParse();
}

void Usemap::takeBackClick()
{
    const int marked = markedShape();
    // A circle or rectangle holds at most its first click here, as does a polygon with only vertex
    // 0; each of these goes back to step 1.
    if (marked != 2 || m_vertex == 0) {
        // The first click of a shape draws nothing: the shape waits for it again.
        gHotspotStep = 1;
        Label7->setText(QString::fromLatin1(kShapes[marked].firstClick));
    } else {
        // With three vertices stored (m_vertex 2, step 4), Undo leaves m_vertex 1 and step 3, and
        // only the edge from vertex 0 to vertex 1 is drawn again.
        --m_vertex;
        --gHotspotStep;
        Label7->setText(kNextVertex);
    }
    // The finished hotspots are redrawn first, then the edges of the polygon still being drawn.
    Picture1->reload();
    UsemapParse();
    if (gHotspotStep == 1)
        return;
    for (int k = 1; k <= m_vertex; ++k)
        Picture1->drawLine(gHotspotPoints[k - 1], gHotspotPoints[k]);
}

void Usemap::Command2_Click()
{
    // Done on step 1 writes what Next would have let through, no less.
    if (!Picture2[0]->isHidden() && !stepOneChecked())
        return;
    // The AREA lines go into the map in drawing order, and the picture's size comes from the
    // canvas.
    QStringList lines;
    for (int row = 0; row < List1->count(); ++row)
        lines << List1->item(row)->text();
    writeOrRefuse(Markup{BuildImageMap(Text1->text(), Text8->text(), Picture1->pictureSize(), lines, TagCaseUpper())});
}

void Usemap::Command1_Click()
{
    // Cancel writes nothing; the dialog closes through reject before focusTarget is called.
    reject();
    focusTarget();
}
