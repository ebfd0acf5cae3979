// "Image Map Wizard": step 1 chooses the picture and names the map; step 2 draws circles, rectangles
// and polygons on the picture, each linked to an address in the hotspot link dialog. Done writes the
// MAP element with every hotspot's AREA line and an IMG element that uses the map.
#pragma once

#include "common/HtmlDialog.h"

class CommonDialog;
class HotspotCanvas;
class PicturePreview;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

class Usemap : public HtmlDialog {
    Q_OBJECT
public:
    explicit Usemap(QWidget* parent = nullptr);

    // Step 1, named Picture2_0
    QLineEdit* Text8 = nullptr;      // the image
    QPushButton* Command7 = nullptr; // browse for it
    PicturePreview* Picture5 = nullptr;
    QLineEdit* Text1 = nullptr;      // the map name
    QPushButton* Command4 = nullptr; // "&Next >>"
    // Step 2, named Picture2_1
    QLabel* Label7 = nullptr;  // the instruction
    QLabel* Label10 = nullptr; // the coordinates
    HotspotCanvas* Picture1 = nullptr;
    QWidget* Picture2[2] = {};
    // The column of shapes and buttons
    QWidget* Picture3 = nullptr;
    QLabel* Picture4[3] = {}; // the shape icons, named Picture4_0 to Picture4_2
    QLabel* Label3[3] = {};   // their captions
    QPushButton* Command5 = nullptr; // "&Undo"
    QPushButton* Command2 = nullptr; // "&Done"
    QPushButton* Command1 = nullptr; // "&Cancel"
    QPushButton* Command8 = nullptr; // help
    // The finished AREA lines, in drawing order; never shown.
    QListWidget* List1 = nullptr;
    // The wizard's own file dialog.
    CommonDialog* CommonDialog1 = nullptr;

    // Chooses shape 0 (circle), 1 (rectangle) or 2 (polygon), unless one is half drawn.
    void SelectFieldType(int index);
    // Sets the shared hotspot kind and shape, and the first-click instruction, from the marked icon.
    void UsemapShapes();
    // Draws every stored hotspot again.
    void UsemapParse();
    // The marked shape, or -1.
    int markedShape() const;

    void Command7_Click();
    void Command4_Click();
    void Picture1_MouseDown(int button, int shift, int x, int y);
    void Picture1_MouseMove(int button, int shift, int x, int y);
    void Command5_Click();
    void Command2_Click();
    void Command1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildColumn();
    QWidget* buildStepOne();
    QWidget* buildStepTwo();
    void markShape(int index);
    // The marked icon has a border, the one under the mouse too.
    void showBorders(int hovered);
    // Next's checks of the image and the map name; a typed image is loaded. False after a message.
    bool stepOneChecked();
    void drawPolygonClick(QPoint at);
    // Undo while a shape is half drawn: a polygon's last vertex, or the first click of a shape.
    void takeBackClick();
    // Opens the hotspot link dialog for the outline just drawn; an outline that got no line is erased.
    void openLinkDialog();
    void growToPicture();
    void loadPicture(const QString& path);

    QScrollArea* m_scroll = nullptr;
    bool m_marked[3] = {false, false, false};
    int m_vertex = 0;          // the last polygon vertex stored
    QString m_picturePath;     // the picture on the drawing panel, kept for Undo
    QString m_browsedText;     // what Browse put into the image box
};

inline const QString kImageMapFirstStep = QStringLiteral("<-- Select an area shape in the left column to begin.");

// The Usemap command: the wizard, modal, over the current document.
void InstallImageMapCommand();
