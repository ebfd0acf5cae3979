// What the image dialog does: loading, the pages, the image folder, picking and browsing, and OK.
#include "media/LinkGraph.h"
#include "settings/TagCase.h"

#include "common/FileListBoxes.h"
#include "common/InternetShortcut.h"
#include "common/PageFiles.h"
#include "documents/EditingPrimitives.h"
#include "documents/RecentFiles.h"
#include "documents/RichTextBox.h"
#include "media/AlignmentChooser.h"
#include "media/MediaBrowse.h"
#include "media/PicturePreview.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/Platform.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Returns folder only when it is non-empty and names an existing directory; otherwise, for example
// when the saved image folder was deleted, it returns fallback.
QString ExistingFolderOr(const QString& folder, const QString& fallback)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : fallback;
}

// Browses from the image folder: the chosen file's link goes into box, and the image folder moves to
// the file's folder.
std::optional<BrowsedFile> browseFromImageFolder(QLineEdit* box, const QString& filter)
{
    // If no file is chosen, the box and the image folder stay as they were. Otherwise the box gets
    // RelativeLinkTo's form of the file, and the next browse starts from the file's folder.
    const auto file = BrowseForFile(filter, 2, gImageDirectory);
    if (file) {
        box->setText(RelativeLinkTo(*file));
        gImageDirectory = file->folder;
    }
    return file;
}

} // namespace

void LinkGraph::Form_Load()
{
    // The lists open at the image folder, also on another volume; until then no change handler runs,
    // so the drive list cannot move the image folder first. A folder that is gone shows the home folder.
    const QString folder = ExistingFolderOr(gImageDirectory, QDir::homePath());
    Drive1->selectDriveOf(folder);
    Dir1->setPath(folder);
    // The file list shows the pictures that kPictureListPattern matches in the folder Dir1 ended
    // up showing.
    File1->setPathAndPattern(Dir1->Path(), kPictureListPattern);
    // The size labels stay hidden, with their space kept, until a picture has been measured.
    Label15->hide();
    Label16->hide();
    // The same default as ImageFields' alt, so a fresh dialog writes ALT="[IMAGE]".
    Alt->setText(QStringLiteral("[IMAGE]"));
    // target() may give no document; when it gives one, a non-empty selection is taken as the
    // image's file name.
    if (RichTextBox* box = target()) {
        const QString selected = box->SelText();
        if (!selected.isEmpty())
            GraphText->setText(selected);
    }
    // "Infinite" is not translated; BuildImageTag writes the Loop value as typed, trimmed.
    Combo2->addItems({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "Infinite"});
    Combo3->addItems({"FileOpen", "MouseOver", "FileOpen and MouseOver"});
    XimageLink->addItem(QStringLiteral("http://"));
    for (int n = 1; n <= 20; ++n)
        XimageLink->addItem(gFavoriteURLs.value(n));
    // The lists keep their entries but open blank. An empty link then writes no A element, and
    // empty loop and start boxes fall back to "1" and "FALSE".
    for (QComboBox* box : {Combo2, Combo3, XimageLink}) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
}

ImageFields LinkGraph::fields() const
{
    // The AsWritten members come from the last fill(); a dialog never filled passes empty ones, so
    // BuildImageTag writes only the dialog's own attributes.
    ImageFields f;
    f.image = GraphText->text();
    f.alt = Alt->text();
    f.lowsrc = Text8->text();
    f.width = Text1->text();
    f.height = Text2->text();
    f.border = Text3->text();
    f.vspace = Text4->text();
    f.hspace = Text5->text();
    f.align = Align->entry();
    f.link = XimageLink->currentText();
    f.usemap = Check2->isChecked();
    f.mapName = Text7->text();
    f.ismap = Check3->isChecked();
    f.video = Text6->text();
    f.loop = Combo2->currentText();
    f.start = Combo3->currentText();
    f.controls = Check1->isChecked();
    f.ismapAsWritten = m_ismapAsWritten;
    f.usemapAsWritten = m_usemapAsWritten;
    f.loopAsWritten = m_loopAsWritten;
    f.startAsWritten = m_startAsWritten;
    f.controlsAsWritten = m_controlsAsWritten;
    return f;
}

// Check boxes are only ever ticked, never cleared, matching ImageFieldsFromTag. Ticking Check2
// runs Check2_Click through toggled, which enables the map name box before its text is set.
void LinkGraph::fill(const ImageFields& f)
{
    Alt->setText(f.alt);
    Text6->setText(f.video);
    Combo2->setEditText(f.loop);
    Combo3->setEditText(f.start);
    if (f.controls)
        Check1->setChecked(true);
    if (f.usemap) {
        Check2->setChecked(true);
        Text7->setText(f.mapName);
    }
    if (f.ismap)
        Check3->setChecked(true);
    m_ismapAsWritten = f.ismapAsWritten;
    m_usemapAsWritten = f.usemapAsWritten;
    m_loopAsWritten = f.loopAsWritten;
    m_startAsWritten = f.startAsWritten;
    m_controlsAsWritten = f.controlsAsWritten;
    Text1->setText(f.width);
    Text2->setText(f.height);
    GraphText->setText(f.image);
    Text3->setText(f.border);
    Text8->setText(f.lowsrc);
    Align->setEntryFromTag(f.align);
    Text4->setText(f.vspace);
    Text5->setText(f.hspace);
    // An empty link leaves the box at the blank text Form_Load set.
    if (!f.link.isEmpty())
        XimageLink->setEditText(f.link);
}

void LinkGraph::TabStrip1_Click()
{
    // Focus moves to the first input of the page just shown; the effects page has none.
    switch (TabStrip1->currentIndex()) {
    case 0: GraphText->setFocus(); break;
    case 1:
        Alt->setFocus();
        Alt->selectAll();
        break;
    case 2: XimageLink->setFocus(); break;
    case 3: Text6->setFocus(); break;
    default: break;
    }
}

// ---- The image folder ----

void LinkGraph::Drive1_Change() { ChangeFolderListToDrive(Drive1, Dir1); }

void LinkGraph::Dir1_Change()
{
    // The image folder follows Dir1, so later browses and the next opening of the dialog start in
    // the folder the user went to.
    File1->setPathAndPattern(Dir1->Path(), kPictureListPattern);
    gImageDirectory = Dir1->Path();
}

void LinkGraph::Command4_Click()
{
    const QString folder = ProgramFolder() + QStringLiteral("/images");
    // When the program's images folder cannot be shown, the drive list, the file list and the
    // image folder stay as they were.
    if (!Dir1->setPath(folder))
        return;
    Drive1->selectDriveOf(folder);
    File1->setPathAndPattern(Dir1->Path(), kPictureListPattern);
    gImageDirectory = Dir1->Path();
}

void LinkGraph::File1_Click()
{
    const QString name = File1->FileName();
    if (name.isEmpty())
        return;
    const QString folder = Dir1->Path();
    // A separator is added except at the root, so "/" plus "a.gif" gives "/a.gif" and "/pics" plus
    // "a.gif" gives "/pics/a.gif". gSiteFolder and gSitePath change even when the file turns out
    // to be no picture.
    gSiteFolder = folder == QLatin1String("/") ? folder : folder + QLatin1Char('/');
    gSitePath = gSiteFolder + name;
    if (!IsPictureFileName(gSitePath))
        return;
    previewAndMeasure(gSitePath);
    GraphText->setText(RelativeLinkTo(BrowsedFileOf(gSitePath, name)));
}

void LinkGraph::previewAndMeasure(const QString& path)
{
    // Clearing happens only while both boxes still hold this dialog's last measurement. For
    // example, after a 120 by 80 picture filled them, a failed load clears them only if they still
    // read 120 and 80, so sizes the user typed survive.
    if (!Picture2->LoadPicture(path)) {
        Label15->hide();
        Label16->hide();
        // The boxes must not pass an earlier picture's size off as this one's.
        if (!m_measuredWidth.isEmpty() && Text1->text() == m_measuredWidth && Text2->text() == m_measuredHeight) {
            Text1->clear();
            Text2->clear();
        }
        m_measuredWidth.clear();
        m_measuredHeight.clear();
        return;
    }
    const QSize size = Picture2->pictureSize();
    Label15->setText(QStringLiteral("Image width (pixels): ") + Str(size.width()));
    Label16->setText(QStringLiteral("Image height (pixels): ") + Str(size.height()));
    Label15->show();
    Label16->show();
    // The measured size is remembered so that a later failed load can tell it apart from values
    // the user typed.
    m_measuredWidth = QString::number(size.width());
    m_measuredHeight = QString::number(size.height());
    Text1->setText(m_measuredWidth);
    Text2->setText(m_measuredHeight);
}

// ---- Browsing ----

void LinkGraph::Command2_Click()
{
    const auto file = browseFromImageFolder(GraphText, kPictureFilter);
    if (!file)
        return;
    // The preview uses the file's full path, while the image box holds its link form.
    previewAndMeasure(file->path);
    GraphText->setFocus();
}

void LinkGraph::Command3_Click()
{
    // The low-resolution image is neither previewed nor measured, so the width and height boxes
    // keep describing the main image.
    browseFromImageFolder(Text8, kPictureFilter);
}

void LinkGraph::Command7_Click()
{
    if (browseFromImageFolder(Text6, kVideoFilter))
        Text6->setFocus();
}

void LinkGraph::Command5_Click()
{
    // A page or file to link to is linked from the document like every other browse; it says nothing
    // about where the pictures are.
    const auto link = BrowseRelativeLink(kLinkFileFilter, 7, gWorkingDirectory);
    if (!link)
        return;
    XimageLink->setEditText(*link);
    XimageLink->setFocus();
}

void LinkGraph::Command1_Click()
{
    const auto url = BrowseInternetShortcutAddress(kInternetShortcutFilter, 1);
    if (!url)
        return;
    XimageLink->setEditText(*url);
    XimageLink->setFocus();
}

void LinkGraph::Check2_Click()
{
    const bool on = Check2->isChecked();
    Label22->setEnabled(on);
    Text7->setEnabled(on);
    if (on)
        Text7->setFocus();
}

// ---- OK and Cancel ----

void LinkGraph::LgraphOK_Click()
{
    // The link box's text goes to the favourites before the tag is built, so it is recorded even
    // when the tag is refused.
    AddFavoriteURL(XimageLink->currentText());
    const Markup markup = BuildImageTag(fields(), TagCaseUpper());
    // The refusal concerns the image box, on the first page.
    if (markup.refused())
        TabStrip1->setCurrentIndex(0);
    writeOrRefuse(markup, GraphText);
}

void LinkGraph::CANCELBUT_Click()
{
    // Focus goes back to the document after the dialog closes.
    reject();
    focusTarget();
}

void InstallImageCommand()
{
    InstallModalDialogCommand<LinkGraph, ImageFields>(Cmd::LinkGraph, WithoutDocument::ShowDialog);
}
