/*
 * Drives the LinkGraph image dialog through the command table on top of MediaFixture. AnswerNext
 * registers a callback that receives the dialog when RunCommand opens it; the callback fills
 * widgets and clicks OK or Cancel, and the test then checks the document text and the globals the
 * command touches: gUndoText, gEditTagMode, gFavoriteURLs, gImageDirectory and gSitePath. File
 * browses are answered in advance with answerOpen or answerCancel, and the requests the fake file
 * dialogs recorded are inspected afterwards. withDialog wraps a callback so the dialog is always
 * closed and its default instance unloaded, whatever the callback did.
 */
#include "common/FileListBoxes.h"
#include "media/AlignmentChooser.h"
#include "media/LinkGraph.h"
#include "media/MediaFixture.h"
#include "media/PicturePreview.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "platform/PictureFile.h"
#include "site/FileHelpers.h"
#include "site/LinkCheck.h"
#include "support/BrowserReading.h"
#include "support/PictureFiles.h"
#include "support/OddFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The fixture supplies the document, file and dialog fakes; this class adds the dialog wrapper and
// the shipped-pictures folder.
class LinkGraphTest : public MediaFixture {
protected:
    // Opens the dialog over the active document and hands it to body.
    void withDialog(const std::function<void(LinkGraph*)>& body, const CommandArgs& args = {})
    {
        // Set from inside the callback, so a command that never shows the dialog fails the test
        // instead of passing with no checks run.
        bool ran = false;
        AnswerNext<LinkGraph>([&](LinkGraph* dialog) {
            ran = true;
            body(dialog);
            // A dialog still shown or not yet accepted (result 0) is cancelled, so RunCommand can
            // return. The checks after it then prove the default instance was unloaded.
            if (dialog->isVisible() || dialog->result() == 0)
                dialog->CANCELBUT->click();
        });
        RunCommand(Cmd::LinkGraph, args);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(DefaultInstance<LinkGraph>::loaded());
    }

    // The pictures shipped with the program, two folders above the test data folder.
    static QString shippedImages() { return QDir::cleanPath(QStringLiteral(QV_TEST_DATA_DIR "/../../data/images")); }
};

TEST_F(LinkGraphTest, OkWritesTheLinkedImageInPlaceOfTheSelectionAndCanBeUndone)
{
    // Selection start 2, length 3 covers "[x]" in "a [x] b", and OK replaces exactly those three
    // characters with the tag.
    Form2* form = savedDocument(QStringLiteral("a [x] b"), 2, 3);
    // Set to 1 so the test can show that OK resets it to 0.
    gEditTagMode = 1;
    AnswerNext<LinkGraph>([](LinkGraph* d) {
        d->GraphText->setText(QStringLiteral("images/logo.gif"));
        d->XimageLink->setEditText(QStringLiteral("index.htm"));
        d->Text1->setText(QStringLiteral("120"));
        d->Text2->setText(QStringLiteral("40"));
        d->Text3->setText(QStringLiteral("0"));
        d->Combo1->setCurrentText(QStringLiteral("Left"));
        d->Check2->setChecked(true);
        d->Text7->setText(QStringLiteral("nav"));
        d->LgraphOK->click();
    });
    RunCommand(Cmd::LinkGraph);
    EXPECT_EQ(form->RichTextBox1->Text(),
              R"(a <A HREF="index.htm"><IMG SRC="images/logo.gif" ALT="[IMAGE]" ALIGN="Left" WIDTH="120" HEIGHT="40" BORDER="0" USEMAP="#nav"></A> b)");
    // The text before the write is kept as the undo snapshot.
    EXPECT_EQ(gUndoText, "a [x] b");
    EXPECT_EQ(gEditTagMode, 0);
    // The link typed is stored in favourite slot 1.
    EXPECT_EQ(gFavoriteURLs.value(1), "index.htm");
    EXPECT_FALSE(DefaultInstance<LinkGraph>::loaded());
}

TEST_F(LinkGraphTest, TheVideoAndAlignmentPiecesAreLowerCasedWholeInLowerCase)
{
    Form2* form = untitledDocument();
    // 0 selects lower-case tags for this document.
    gTagCaseUpper = 0;
    AnswerNext<LinkGraph>([](LinkGraph* d) {
        d->GraphText->setText(QStringLiteral("Still.gif"));
        d->Text6->setText(QStringLiteral("Clip.avi"));
        d->Combo2->setCurrentText(QStringLiteral("Infinite"));
        d->Combo3->setCurrentText(QStringLiteral("FileOpen and MouseOver"));
        d->Check1->setChecked(true);
        d->Alt->setText(QStringLiteral("Clip"));
        d->Combo1->setCurrentText(QStringLiteral("Left"));
        d->LgraphOK->click();
    });
    RunCommand(Cmd::LinkGraph);
    EXPECT_EQ(form->RichTextBox1->Text(),
              R"(<img src="Still.gif" dynsrc="Clip.avi" loop="infinite" autostart="fileopen and mouseover" controller="true" alt="Clip" align="left">)");
}

TEST_F(LinkGraphTest, OkWithoutAnImageRefusesAndKeepsEverythingButTheSnapshotAndTheFavourite)
{
    Form2* form = savedDocument(QStringLiteral("text"), 4, 0);
    // Starts as "older" so the later check shows the snapshot was still taken ("text") even though
    // OK was refused.
    gUndoText = QStringLiteral("older");
    withDialog([&](LinkGraph* d) {
        d->XimageLink->setEditText(QStringLiteral("http://example.test/"));
        d->Alt->setText(QStringLiteral("kept"));
        // Moving to tab 2 first makes the refusal's return to tab 0, with focus on the image box,
        // visible.
        d->TabStrip1->setCurrentIndex(2);
        d->LgraphOK->click();
        EXPECT_EQ(messages(), QStringList{"Please enter image filename in the box below."});
        // Result 0 means the dialog stays open after the refusal; withDialog then cancels it, so
        // the document is not written.
        EXPECT_EQ(d->result(), 0);
        EXPECT_EQ(d->TabStrip1->currentIndex(), 0);
        EXPECT_EQ(d->focusWidget(), d->GraphText);
        EXPECT_EQ(d->Alt->text(), "kept");
    });
    EXPECT_EQ(form->RichTextBox1->Text(), "text");
    EXPECT_EQ(gUndoText, "text");
    EXPECT_EQ(gFavoriteURLs.value(1), "http://example.test/");
}

TEST_F(LinkGraphTest, TheSelectionStartsTheImageBoxAndTheLinkListOffersTheFavourites)
{
    // Selection start 4, length 8 is "logo.gif" in "see logo.gif here", which fills the image box
    // and is replaced on OK.
    Form2* form = savedDocument(QStringLiteral("see logo.gif here"), 4, 8);
    gFavoriteURLs = QStringList(21, QString());
    gFavoriteURLs[1] = QStringLiteral("http://one.test/");
    gFavoriteURLs[20] = QStringLiteral("http://twenty.test/");
    AnswerNext<LinkGraph>([](LinkGraph* d) {
        EXPECT_EQ(d->GraphText->text(), "logo.gif");
        EXPECT_EQ(d->Alt->text(), "[IMAGE]");
        ASSERT_EQ(d->XimageLink->count(), 21);
        EXPECT_EQ(d->XimageLink->itemText(0), "http://");
        EXPECT_EQ(d->XimageLink->itemText(1), "http://one.test/");
        EXPECT_EQ(d->XimageLink->itemText(2), "");
        EXPECT_EQ(d->XimageLink->itemText(20), "http://twenty.test/");
        EXPECT_EQ(d->XimageLink->currentText(), "");
        // The loop and start combos hold 11 and 3 entries.
        EXPECT_EQ(d->Combo2->count(), 11);
        EXPECT_EQ(d->Combo3->count(), 3);
        // No picture has been measured, so the size label is hidden; the map-name box stays
        // disabled while its box is unticked.
        EXPECT_TRUE(d->Label15->isHidden());
        EXPECT_FALSE(d->Text7->isEnabled());
        d->LgraphOK->click();
    });
    RunCommand(Cmd::LinkGraph);
    EXPECT_EQ(form->RichTextBox1->Text(), R"(see <IMG SRC="logo.gif" ALT="[IMAGE]"> here)");
}

TEST_F(LinkGraphTest, FieldsGivenToTheCommandPrefillItAndABottomAlignmentFindsItsEntry)
{
    // Selection 0 to 19 spans the whole existing tag, which OK replaces.
    Form2* form = savedDocument(QStringLiteral(R"(<IMG SRC="old.gif">)"), 0, 19);
    ImageFields old;
    old.image = QStringLiteral("old.gif");
    old.alt.clear();
    old.width = QStringLiteral("10");
    old.align = QStringLiteral("bottom");
    old.usemap = true;
    old.mapName = QStringLiteral("nav");
    old.ismap = true;
    old.video = QStringLiteral("v.avi");
    old.loop = QStringLiteral("2");
    old.controls = true;
    AnswerNext<LinkGraph>([&](LinkGraph* d) {
        ImageFields expected = old;
        // A read alignment of "bottom" selects the combo's "Bottom(Default)" entry; every other
        // field comes back out of fields() unchanged.
        expected.align = QStringLiteral("Bottom(Default)");
        EXPECT_EQ(d->fields(), expected);
        EXPECT_TRUE(d->Text7->isEnabled());
        d->LgraphOK->click();
    });
    RunCommand(Cmd::LinkGraph, CommandArgs{0, old, nullptr});
    // With no start given, the rebuilt tag gets AUTOSTART="FALSE", and the alignment is written
    // back as "Bottom".
    EXPECT_EQ(form->RichTextBox1->Text(),
              R"(<IMG SRC="old.gif" DYNSRC="v.avi" LOOP="2" AUTOSTART="FALSE" CONTROLLER="TRUE" ALT="" ALIGN="Bottom" WIDTH="10" ISMAP USEMAP="#nav">)");
}

TEST_F(LinkGraphTest, AFileClickedInTheListIsPreviewedMeasuredAndLinkedFromTheDocument)
{
    savedDocument();
    // notes.txt and old.bmp are created too, but the expected list leaves both out, so the list
    // offers only some picture types.
    picture(QStringLiteral("site/pics/photo.jpg"), QSize(30, 20));
    ASSERT_TRUE(QFile::copy(shippedImages() + QStringLiteral("/ball_red.gif"), path(QStringLiteral("site/pics/BALL.GIF"))));
    writeFile(QStringLiteral("site/pics/notes.txt"), "text");
    picture(QStringLiteral("site/pics/old.bmp"), QSize(5, 5));
    const std::pair<const char*, QSize> more[] = {
        {"wide.png", QSize(90, 10)}, {"big.JPEG", QSize(64, 48)}, {"anim.gif", QSize(12, 7)},
        {"logo.svg", QSize(50, 40)}, {"photo2.webp", QSize(33, 21)},
    };
    for (const auto& [name, size] : more)
        WritePicture(path(QStringLiteral("site/pics/") + QString::fromLatin1(name)), size);
    gImageDirectory = path(QStringLiteral("site/pics"));
    withDialog([&](LinkGraph* d) {
        EXPECT_EQ(d->Dir1->Path(), gImageDirectory);
        // The list order is not pinned: a sorted copy is compared, while shown keeps the list's
        // own order for index lookups.
        QStringList shown;
        for (int i = 0; i < d->File1->ListCount(); ++i)
            shown << d->File1->List(i);
        QStringList listed = shown;
        listed.sort();
        EXPECT_EQ(listed, (QStringList{"BALL.GIF", "anim.gif", "big.JPEG", "logo.svg", "photo.jpg", "photo2.webp",
                                       "wide.png"}));
        for (const auto& [name, size] : more) {
            d->File1->setListIndex(int(shown.indexOf(QString::fromLatin1(name))));
            // Clicking a file fills the image box with a path relative to the site folder
            // ("pics/...") and puts the picture's measured size in the width and height boxes.
            EXPECT_EQ(d->GraphText->text(), QStringLiteral("pics/") + QString::fromLatin1(name));
            EXPECT_EQ(d->Picture2->pictureSize(), size) << name;
            EXPECT_EQ(d->Text1->text(), QString::number(size.width())) << name;
            EXPECT_EQ(d->Text2->text(), QString::number(size.height())) << name;
        }

        d->File1->setListIndex(int(shown.indexOf(QStringLiteral("BALL.GIF"))));
        EXPECT_EQ(d->GraphText->text(), "pics/BALL.GIF");
        // The shipped ball_red.gif, copied under an upper-case name, measures 16 by 16, and both
        // labels show it.
        EXPECT_EQ(d->Picture2->pictureSize(), QSize(16, 16));
        EXPECT_EQ(d->Label15->text(), "Image width (pixels):  16");
        EXPECT_EQ(d->Label16->text(), "Image height (pixels):  16");
        EXPECT_FALSE(d->Label15->isHidden());
        // A click also records the full path of the clicked file in gSitePath.
        EXPECT_EQ(gSitePath, path(QStringLiteral("site/pics/BALL.GIF")));

        // A later click replaces the earlier size with the new picture's 30 by 20.
        d->File1->setListIndex(int(shown.indexOf(QStringLiteral("photo.jpg"))));
        EXPECT_EQ(d->Text1->text(), "30");
        EXPECT_EQ(d->Text2->text(), "20");
        EXPECT_EQ(d->GraphText->text(), "pics/photo.jpg");
    });
}

// A picture picked from the list is linked as a browse links it: its name escaped, so the written
// address names that file, as a browser and the program's own link check read it.
TEST_F(LinkGraphTest, APictureFromTheListIsWrittenAsAnAddressThatNamesIt)
{
    savedDocument();
    // Each name holds a character that means something in an address (#, %, ?, quote, colon,
    // backslash), so writing it unescaped would name another file.
    const char* names[] = {"a#b.gif", "a%20b.gif", "a?b.gif", "a\"b.gif", "Re:a.gif", "back\\slash.gif"};
    for (const char* name : names)
        WritePicture(path(QStringLiteral("site/pics/") + QString::fromLatin1(name)), QSize(4, 3));
    gImageDirectory = path(QStringLiteral("site/pics"));
    for (const char* name : names) {
        SCOPED_TRACE(name);
        AnswerNext<LinkGraph>([name](LinkGraph* d) {
            QStringList shown;
            for (int i = 0; i < d->File1->ListCount(); ++i)
                shown << d->File1->List(i);
            d->File1->setListIndex(int(shown.indexOf(QString::fromLatin1(name))));
            d->LgraphOK->click();
        });
        // The document is emptied before each run so the only IMG tag read is the one just
        // written.
        ActiveText()->setText(QString());
        RunCommand(Cmd::LinkGraph);
        const QString written = ActiveText()->Text();
        // The tag is parsed as a browser reads it. Its src must resolve to the same address as the
        // relative file path, and the program's own link check must map it back to the file under
        // site/.
        const auto tag = BrowserReading::ReadStartTag(written, QStringLiteral("img"));
        ASSERT_TRUE(tag) << written.toStdString();
        const QString source = tag->value(QStringLiteral("src")).value_or(QString());
        EXPECT_EQ(BrowserReading::ReadAddress(source),
                  BrowserReading::FileAddress(QStringLiteral("pics/") + QString::fromLatin1(name)))
            << written.toStdString();
        EXPECT_EQ(PageValueFile(source.toUtf8(), path(QStringLiteral("site/"))),
                  path(QStringLiteral("site/pics/") + QString::fromLatin1(name)));
        // A width of 4 shows the picture was also measured when picked.
        EXPECT_EQ(tag->value(QStringLiteral("width")), QStringLiteral("4"));
    }
}

TEST_F(LinkGraphTest, TheImageBrowseMeasuresEveryFormatTheReaderKnows)
{
    savedDocument();
    gImageDirectory = path(QStringLiteral("site"));
    const std::tuple<QString, QSize> files[] = {
        {picture(QStringLiteral("site/art/a.png"), QSize(33, 21)), QSize(33, 21)},
        {picture(QStringLiteral("site/art/b.jpeg"), QSize(64, 48)), QSize(64, 48)},
        {svgPicture(QStringLiteral("site/art/c.svg"), 50, 40), QSize(50, 40)},
        {picture(QStringLiteral("site/art/d.bmp"), QSize(7, 9)), QSize(7, 9)},
        {WritePicture(path(QStringLiteral("site/art/e.webp")), QSize(19, 11)), QSize(19, 11)},
        {WritePicture(path(QStringLiteral("site/art/f.gif")), QSize(8, 3)), QSize(8, 3)},
    };
    withDialog([&](LinkGraph* d) {
        for (const auto& [file, size] : files) {
            // answerOpen sets the path the next file dialog returns; Command2 is the image browse.
            answerOpen(file);
            d->Command2->click();
            EXPECT_EQ(d->GraphText->text(), QStringLiteral("art/") + QFileInfo(file).fileName());
            EXPECT_EQ(d->Picture2->pictureSize(), size) << file.toStdString();
            EXPECT_EQ(d->Text1->text(), QString::number(size.width()));
            EXPECT_EQ(d->Text2->text(), QString::number(size.height()));
            // Each pick moves the image folder to the picked file's folder, with a trailing slash.
            EXPECT_EQ(gImageDirectory, path(QStringLiteral("site/art/")));
        }
        // The first request starts in the folder set before any browse, with filter 1, the one
        // offering every picture format.
        const auto& request = Fakes().fileDialogs->calls.first().request;
        EXPECT_EQ(request.startFolder, path(QStringLiteral("site")));
        EXPECT_EQ(request.filterIndex, 1);
        EXPECT_TRUE(OffersEveryPicture(request.nameFilters.value(1)));
        EXPECT_EQ(request.title, "Browse...");
    });
}

TEST_F(LinkGraphTest, APictureThatFailsToLoadEmptiesThePreviewAndLendsNoSize)
{
    savedDocument();
    const QString good = picture(QStringLiteral("site/a.png"), QSize(33, 21));
    // A .gif name with text inside, so loading it fails.
    const QString bad = writeFile(QStringLiteral("site/notes.gif"), "not a picture");
    withDialog([&](LinkGraph* d) {
        answerOpen(good);
        d->Command2->click();
        ASSERT_EQ(d->Text1->text(), "33");
        answerOpen(bad);
        d->Command2->click();
        // The name still lands in the image box, but the preview, size labels and both size boxes
        // are cleared.
        EXPECT_EQ(d->GraphText->text(), "notes.gif");
        EXPECT_FALSE(d->Picture2->hasPicture());
        EXPECT_TRUE(d->Label15->isHidden());
        EXPECT_TRUE(d->Label16->isHidden());
        EXPECT_EQ(d->Text1->text(), "");
        EXPECT_EQ(d->Text2->text(), "");

        // Sizes the user typed are the user's own and stay.
        answerOpen(good);
        d->Command2->click();
        d->Text1->setText(QStringLiteral("100"));
        answerOpen(bad);
        d->Command2->click();
        EXPECT_EQ(d->Text1->text(), "100");
        // The height the browse filled also stays, once the width has been typed over.
        EXPECT_EQ(d->Text2->text(), "21");
    });
}

TEST_F(LinkGraphTest, APictureThatIsAPipeOrADeviceIsNotRead)
{
    savedDocument();
    // The watchdog reports if the pipe was opened; the device file is a link to /dev/zero, which
    // never ends, so reading either one would not finish.
    const QString fifo = MakeFifo(path(QStringLiteral("site/pipe.gif")));
    FifoWatchdog watchdog(fifo);
    const QString device = path(QStringLiteral("site/zero.jpg"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    withDialog([&](LinkGraph* d) {
        for (const QString& file : {fifo, device}) {
            answerOpen(file);
            d->Command2->click();
            // The name is still taken, but nothing is previewed or measured.
            EXPECT_EQ(d->GraphText->text(), QFileInfo(file).fileName());
            EXPECT_FALSE(d->Picture2->hasPicture());
            EXPECT_TRUE(d->Label15->isHidden());
        }
    });
    EXPECT_FALSE(watchdog.fired()) << "the pipe was opened for reading";
}

TEST_F(LinkGraphTest, CancelledBrowsesChangeNothing)
{
    savedDocument();
    const QString good = picture(QStringLiteral("site/a.png"), QSize(33, 21));
    gImageDirectory = path(QStringLiteral("site"));
    withDialog([&](LinkGraph* d) {
        answerOpen(good);
        d->Command2->click();
        d->Text8->setText(QStringLiteral("low.gif"));
        d->Text6->setText(QStringLiteral("clip.avi"));
        d->XimageLink->setEditText(QStringLiteral("page.htm"));
        const ImageFields before = d->fields();
        const QString folder = gImageDirectory;
        // The image, low-resolution, video, link-file and favourite browses are each cancelled in
        // turn. None may change a field, the image folder or the preview.
        for (QPushButton* browse : {d->Command2, d->Command3, d->Command7, d->Command5, d->Command1}) {
            answerCancel();
            browse->click();
            EXPECT_EQ(d->fields(), before) << browse->objectName().toStdString();
            EXPECT_EQ(gImageDirectory, folder);
            EXPECT_EQ(d->Picture2->pictureSize(), QSize(33, 21));
            EXPECT_FALSE(d->Label15->isHidden());
        }
    });
}

TEST_F(LinkGraphTest, TheLinkFileBrowseWritesTheRelativeLinkAndLeavesTheImageFolder)
{
    savedDocument();
    // The link browse starts in the working folder, and the link is written relative to it.
    gWorkingDirectory = path(QStringLiteral("site"));
    gImageDirectory = path(QStringLiteral("pictures"));
    const QString target = writeFile(QStringLiteral("site/more/other.htm"), "<p>");
    withDialog([&](LinkGraph* d) {
        answerOpen(target);
        d->Command5->click();
        EXPECT_EQ(d->XimageLink->currentText(), "more/other.htm");
        EXPECT_EQ(gImageDirectory, path(QStringLiteral("pictures")));
        const auto& request = Fakes().fileDialogs->calls.last().request;
        EXPECT_EQ(request.startFolder, gWorkingDirectory);
        // Filter 6, the HTML one, is preselected, while the every-picture filter stays at index 1.
        EXPECT_EQ(request.filterIndex, 6);
        EXPECT_EQ(request.nameFilters.value(6), "HTML Files (*.htm, *.html) (*.htm *.html)");
        EXPECT_TRUE(OffersEveryPicture(request.nameFilters.value(1)));
    });
}

TEST_F(LinkGraphTest, TheOtherBrowsesWriteRelativeNamesAndMoveTheImageFolder)
{
    savedDocument();
    const QString low = picture(QStringLiteral("site/low/l.jpg"), QSize(4, 4));
    const QString clip = writeFile(QStringLiteral("video/clip.avi"), "RIFF");
    withDialog([&](LinkGraph* d) {
        // The low-resolution browse writes a site-relative name, offers every picture format in
        // the filter it selects, and moves the image folder.
        answerOpen(low);
        d->Command3->click();
        EXPECT_EQ(d->Text8->text(), "low/l.jpg");
        const FileDialogRequest& request = Fakes().fileDialogs->calls.last().request;
        EXPECT_TRUE(OffersEveryPicture(request.nameFilters.value(request.filterIndex)));
        EXPECT_EQ(gImageDirectory, path(QStringLiteral("site/low/")));
        answerOpen(clip);
        d->Command7->click();
        // A file outside the site folder gets a "../" path; the video browse moves the image
        // folder too.
        EXPECT_EQ(d->Text6->text(), "../video/clip.avi");
        EXPECT_EQ(gImageDirectory, path(QStringLiteral("video/")));
    });
}

TEST_F(LinkGraphTest, AFavouriteShortcutGivesTheLinkItsAddress)
{
    savedDocument();
    // The link is read from the shortcut's URL= line. A file without that line leaves the previous
    // link in place.
    const QString shortcut =
        writeFile(QStringLiteral("fav/Example.url"), "[InternetShortcut]\r\nURL=http://example.test/page\r\n");
    const QString empty = writeFile(QStringLiteral("fav/short.url"), "[x]\r\n");
    withDialog([&](LinkGraph* d) {
        answerOpen(shortcut);
        d->Command1->click();
        EXPECT_EQ(d->XimageLink->currentText(), "http://example.test/page");
        answerOpen(empty);
        d->Command1->click();
        EXPECT_EQ(d->XimageLink->currentText(), "http://example.test/page");
    });
}

TEST_F(LinkGraphTest, GoToFreeImagesShowsTheProgramsOwnPictures)
{
    savedDocument();
    picture(QStringLiteral("prog/images/sky.jpg"), QSize(8, 8));
    writeFile(QStringLiteral("prog/images/readme.txt"), "x");
    // Command4 opens the images folder under the program folder, lists only the pictures there,
    // and makes it the image folder.
    SetProgramFolder(path(QStringLiteral("prog")));
    withDialog([&](LinkGraph* d) {
        d->Command4->click();
        EXPECT_EQ(d->Dir1->Path(), path(QStringLiteral("prog/images")));
        EXPECT_EQ(d->File1->ListCount(), 1);
        EXPECT_EQ(d->File1->List(0), "sky.jpg");
        EXPECT_EQ(gImageDirectory, path(QStringLiteral("prog/images")));
    });
}

TEST(FreeImages, TheShippedPicturesAreListedAndReadable)
{
    // At least four shipped gif or jpg pictures must exist, and each must load.
    const QDir folder(QDir::cleanPath(QStringLiteral(QV_TEST_DATA_DIR "/../../data/images")));
    const QStringList pictures = folder.entryList({QStringLiteral("*.gif"), QStringLiteral("*.jpg")}, QDir::Files);
    EXPECT_GE(pictures.size(), 4);
    for (const QString& name : pictures)
        EXPECT_FALSE(ReadPictureFile(folder.filePath(name)).isNull()) << name.toStdString();
}

TEST_F(LinkGraphTest, TheTabsMoveTheFocusAndTheMapBoxFollowsItsTick)
{
    savedDocument();
    withDialog([](LinkGraph* d) {
        // Choosing tab 1 focuses the alternative text with it all selected; tab 3 focuses the
        // video box.
        EXPECT_EQ(d->TabStrip1->count(), 5);
        EXPECT_EQ(d->TabStrip1->tabText(1), " Alternatives and Layout ");
        d->TabStrip1->setCurrentIndex(1);
        EXPECT_EQ(d->focusWidget(), d->Alt);
        EXPECT_EQ(d->Alt->selectedText(), "[IMAGE]");
        d->TabStrip1->setCurrentIndex(3);
        EXPECT_EQ(d->focusWidget(), d->Text6);
        // Ticking the map box enables and focuses the name box; unticking disables it but keeps
        // what was typed.
        d->Check2->click();
        EXPECT_TRUE(d->Text7->isEnabled());
        EXPECT_EQ(d->focusWidget(), d->Text7);
        d->Text7->setText(QStringLiteral("kept"));
        d->Check2->click();
        EXPECT_FALSE(d->Text7->isEnabled());
        EXPECT_EQ(d->Text7->text(), "kept");
    });
}

TEST_F(LinkGraphTest, CancelWritesNothingAndEndsEditTagMode)
{
    // Cancel takes no snapshot, so gUndoText stays "older", and it still resets the edit-tag mode.
    Form2* form = savedDocument(QStringLiteral("text"), 0, 4);
    gEditTagMode = 1;
    gUndoText = QStringLiteral("older");
    AnswerNext<LinkGraph>([](LinkGraph* d) { d->CANCELBUT->click(); });
    RunCommand(Cmd::LinkGraph);
    EXPECT_EQ(form->RichTextBox1->Text(), "text");
    EXPECT_EQ(gUndoText, "older");
    EXPECT_EQ(gEditTagMode, 0);
}

TEST_F(LinkGraphTest, WithNoDocumentOkStillCloses)
{
    // With no document open, OK still accepts, and the dialog is unloaded after the command.
    AnswerNext<LinkGraph>([](LinkGraph* d) {
        d->GraphText->setText(QStringLiteral("a.gif"));
        d->LgraphOK->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
    });
    RunCommand(Cmd::LinkGraph);
    EXPECT_FALSE(DefaultInstance<LinkGraph>::loaded());
}

} // namespace
