// "Insert Image": one IMG element, optionally made a link, written in place of the current
// document's selection. Five pages: the picture (file box, browse, the image folder's lists and a
// preview that measures it), alternatives and layout (with the alignment chooser), the link, the
// image-map and video settings, and special effects.
#pragma once

#include "common/HtmlDialog.h"
#include "media/ImageTag.h"

class AlignmentChooser;
class DirListBox;
class DriveListBox;
class FileListBox;
class PicturePreview;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class UpDown;

class LinkGraph : public HtmlDialog {
    Q_OBJECT
public:
    explicit LinkGraph(QWidget* parent = nullptr);

    QTabWidget* TabStrip1 = nullptr;
    QWidget* Picture1[5] = {}; // the pages, named Picture1_0 to Picture1_4
    QWidget* Picture4 = nullptr; // the button bar

    // Page 1: the picture
    QLabel* Label7 = nullptr;
    QLineEdit* GraphText = nullptr;
    QPushButton* Command2 = nullptr; // browse for the image
    QPushButton* Command4 = nullptr; // "Go to free images"
    QLabel* Label13 = nullptr;
    DriveListBox* Drive1 = nullptr;
    DirListBox* Dir1 = nullptr;
    FileListBox* File1 = nullptr;
    PicturePreview* Picture2 = nullptr;
    QLabel* Label15 = nullptr; // measured width
    QLabel* Label16 = nullptr; // measured height

    // Page 2: alternatives and layout
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Alt = nullptr;
    QLineEdit* Text8 = nullptr;      // LOWSRC
    QPushButton* Command3 = nullptr; // browse for it
    QGroupBox* Frame3 = nullptr;
    QLineEdit* Text1 = nullptr; // WIDTH
    QLineEdit* Text2 = nullptr; // HEIGHT
    QLineEdit* Text3 = nullptr; // BORDER
    UpDown* UpDown3 = nullptr;
    QLineEdit* Text4 = nullptr; // VSPACE
    UpDown* UpDown2 = nullptr;
    QLineEdit* Text5 = nullptr; // HSPACE
    UpDown* UpDown1 = nullptr;
    AlignmentChooser* Align = nullptr;
    QComboBox* Combo1 = nullptr; // the chooser's list

    // Page 3: the link
    QGroupBox* Frame4 = nullptr;
    QComboBox* XimageLink = nullptr;
    QPushButton* Command1 = nullptr; // read an Internet Shortcut
    QPushButton* Command5 = nullptr; // browse for a file to link to

    // Page 4: image map and video
    QGroupBox* Frame6 = nullptr;
    QCheckBox* Check2 = nullptr; // USEMAP
    QLabel* Label22 = nullptr;
    QLineEdit* Text7 = nullptr;  // the map name
    QCheckBox* Check3 = nullptr; // ISMAP
    QGroupBox* Frame5 = nullptr;
    QLineEdit* Text6 = nullptr;      // DYNSRC
    QPushButton* Command7 = nullptr; // browse for the video
    QComboBox* Combo2 = nullptr;     // LOOP
    QComboBox* Combo3 = nullptr;     // AUTOSTART
    QCheckBox* Check1 = nullptr;     // CONTROLLER

    // Page 5
    QLabel* Label14 = nullptr;

    QPushButton* LgraphOK = nullptr;
    QPushButton* CANCELBUT = nullptr;
    QPushButton* Command8 = nullptr; // help

    ImageFields fields() const;
    void fill(const ImageFields& fields);

    void TabStrip1_Click();
    void Drive1_Change();
    void Dir1_Change();
    void Command4_Click();
    void File1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command7_Click();
    void Command5_Click();
    void Command1_Click();
    void Check2_Click();
    void LgraphOK_Click();
    void CANCELBUT_Click();

private:
    QWidget* buildPicturePage();
    QWidget* buildLayoutPage();
    QWidget* buildLinkPage();
    QWidget* buildAdvancedPage();
    QWidget* buildEffectsPage();
    void Form_Load();
    // Shows the picture at path and writes its measured size; a file that is no picture empties the
    // preview and takes back a size this dialog wrote for an earlier picture.
    void previewAndMeasure(const QString& path);

    QString m_measuredWidth;
    QString m_measuredHeight;
    // The boxes' attributes as the tag fill() was given wrote them.
    std::optional<WrittenAttribute> m_ismapAsWritten;
    std::optional<WrittenAttribute> m_usemapAsWritten;
    QList<WrittenAttribute> m_loopAsWritten;
    QList<WrittenAttribute> m_startAsWritten;
    QList<WrittenAttribute> m_controlsAsWritten;
};

// The file filters of the browses.
inline const QString kVideoFilter =
    QStringLiteral("All Files (*.*)|*.*|Video Files (*.avi, *.mov, *.mpeg, *.mpg)|*.avi;*.mov;*.mpeg;*.mpg");
// The graphics entry lists every picture kPictureFilter does; the HTML files stay the seventh entry.
inline const QString kLinkFileFilter = QStringLiteral(
    "All Files (*.*)|*.*|Graphics Files (*.jpeg, *.jpg, *.gif, *.png, *.svg, *.webp)|*.jpeg;*.jpg;*.gif;*.png;*.svg;"
    "*.webp|GIF Files (*.gif)|*.gif|JPEG Files (*.jpeg, *.jpg)|*.jpeg;*.jpg|AU Files (*.au)|*.au|WAV Files "
    "(*.wav)|*.wav|HTML Files (*.htm, *.html)|*.htm;*.html");

// The LinkGraph command: the dialog, modal, over the current document; pre-filled when the command
// carries ImageFields (Edit Tag).
void InstallImageCommand();
