/*
 * Drives the image map wizard. Step one takes an image, typed or browsed, and a map name; step two
 * draws circle, rectangle and polygon hotspots by clicks on Picture1. Each hotspot asks for its
 * link in a UsemapURL dialog and adds an AREA line to List1, and Done writes MAP, the AREA lines
 * and an IMG that uses the map. The tests read the drawing state from globals: gHotspotKind and
 * gHotspotShape for the chosen shape, gHotspotStep for the number of the next click (1 means
 * nothing half drawn), and gHotspotPoints for the clicked points. A link answer must be queued
 * before the click that finishes a shape, because that click opens the dialog.
 */
#include "media/HotspotCanvas.h"
#include "media/ImageMap.h"
#include "media/MediaPaths.h"
#include "media/MediaFixture.h"
#include "media/PicturePreview.h"
#include "media/Usemap.h"
#include "media/UsemapURL.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "site/LinkCheck.h"
#include "support/BrowserReading.h"
#include "support/PictureFiles.h"
#include "support/OddFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

// Fill colour of the test picture, so a pixel read back from the canvas shows whether an outline
// is drawn there or was erased.
const QColor kPictureColor(40, 120, 200);

class UsemapTest : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::SetUp();
        // Each test starts with "[]" and the caret between the brackets, so anything written lands
        // inside them.
        form = savedDocument(QStringLiteral("[]"), 1, 0);
        // 200 by 100 pixels, the WIDTH and HEIGHT the written IMG must carry.
        picture(QStringLiteral("site/pics/nav.png"), QSize(200, 100), kPictureColor);
    }

    // Opens the wizard, brings it to step 2 on site/pics/nav.png with the map name nav, hands it to
    // body and, unless body closed it, cancels it.
    void atStepTwo(const std::function<void(Usemap*)>& body)
    {
        // The flag catches a wizard that never opened, which would otherwise pass silently.
        bool ran = false;
        AnswerNext<Usemap>([&](Usemap* d) {
            ran = true;
            // Shown so that focus, key presses and the later visibility check behave as on screen.
            d->show();
            d->Text8->setText(QStringLiteral("pics/nav.png"));
            d->Text1->setText(QStringLiteral("nav"));
            // Command4 is Next. Hiding Picture2[0] and showing Picture2[1] marks step two.
            d->Command4->click();
            EXPECT_TRUE(d->Picture2[0]->isHidden());
            EXPECT_FALSE(d->Picture2[1]->isHidden());
            body(d);
            // A body that pressed Done leaves a nonzero result, and one that cancelled leaves the
            // wizard hidden. Only a wizard still open is cancelled here.
            if (d->result() == 0 && d->isVisible())
                d->Command1->click();
        });
        RunCommand(Cmd::Usemap);
        EXPECT_TRUE(ran);
        // Once the command returns, the wizard's default instance is no longer loaded.
        EXPECT_FALSE(DefaultInstance<Usemap>::loaded());
    }

    static void press(Usemap* d, QPoint at)
    {
        // A press and release at one point make one click. The point is in Picture1's coordinates,
        // which the COORDS show to be picture pixels.
        QTest::mousePress(d->Picture1, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(d->Picture1, Qt::LeftButton, Qt::NoModifier, at);
    }

    // Shapes are 0 for circle, 1 for rectangle and 2 for polygon, one below their gHotspotKind.
    static void chooseShape(Usemap* d, int shape) { QTest::mouseClick(d->Picture4[shape], Qt::LeftButton); }

    // The hotspot link dialog that opens next gets url (and target) and OK; it also records how many
    // vertices the wizard reported while it was open.
    void linkNext(const QString& url, const QString& target = QString())
    {
        // While the link dialog is open, gHotspotStep - 1 is the number of points taken; for a
        // polygon closed after three vertices it reads 3.
        AnswerNext<UsemapURL>([=, this](UsemapURL* link) {
            verticesSeen << gHotspotStep - 1;
            link->Combo1->setEditText(url);
            link->Combo2->setEditText(target);
            link->Command1->click();
        });
    }
    void cancelNextLink()
    {
        // Command2 cancels the link dialog, which erases the just-drawn outline.
        AnswerNext<UsemapURL>([](UsemapURL* link) { link->Command2->click(); });
    }

    static QStringList lines(const Usemap* d)
    {
        QStringList out;
        for (int row = 0; row < d->List1->count(); ++row)
            out << d->List1->item(row)->text();
        return out;
    }

    // Reads one pixel of the drawn canvas to see whether an outline is there.
    static QColor at(const Usemap* d, QPoint point) { return d->Picture1->canvas().pixelColor(point); }

    Form2* form = nullptr;
    QList<int> verticesSeen;
};

TEST_F(UsemapTest, NextAsksForTheImageFirstThenForTheMapName)
{
    AnswerNext<Usemap>([&](Usemap* d) {
        EXPECT_EQ(d->Label7->text(), "<-- Select an area shape in the left column to begin.");
        EXPECT_EQ(d->Label10->text(), "");
        // Next with no image asks for one. Next with an image but no map name asks for the name
        // and focuses Text1; the wizard stays on step one.
        d->Command4->click();
        d->Text8->setText(QStringLiteral("pics/nav.png"));
        d->Command4->click();
        EXPECT_EQ(messages(), (QStringList{"Enter an image filename.", "Enter a name for your image map."}));
        EXPECT_EQ(d->focusWidget(), d->Text1);
        EXPECT_FALSE(d->Picture2[0]->isHidden());
        EXPECT_TRUE(d->Picture2[1]->isHidden());
        d->Command1->click();
    });
    RunCommand(Cmd::Usemap);
    EXPECT_EQ(form->RichTextBox1->Text(), "[]");
}

// Done on the first step checks what Next checks: nothing is written until the image and the map
// name are given and the image is a picture.
TEST_F(UsemapTest, DoneOnTheFirstStepChecksWhatNextChecks)
{
    AnswerNext<Usemap>([&](Usemap* d) {
        // Done (Command2) checks in order: the image name, then the map name, then whether the
        // file is a picture.
        d->Command2->click();
        EXPECT_EQ(messages(), QStringList{"Enter an image filename."});
        EXPECT_EQ(d->focusWidget(), d->Text8);
        d->Text8->setText(QStringLiteral("pics/missing.png"));
        d->Command2->click();
        EXPECT_EQ(messages().last(), "Enter a name for your image map.");
        EXPECT_EQ(d->focusWidget(), d->Text1);
        d->Text1->setText(QStringLiteral("nav"));
        d->Command2->click();
        ASSERT_EQ(messages().size(), 3);
        // The third message names the file that could not be read.
        EXPECT_TRUE(messages().last().contains("pics/missing.png"));
        EXPECT_EQ(d->result(), 0);
        EXPECT_EQ(form->RichTextBox1->Text(), "[]");

        d->Text8->setText(QStringLiteral("pics/nav.png"));
        // With a real picture, Done writes a map with no AREA lines and closes without adding a
        // message.
        d->Command2->click();
        EXPECT_EQ(messages().size(), 3);
    });
    RunCommand(Cmd::Usemap);
    // WIDTH and HEIGHT come from the picture's pixel size, and USEMAP names the map after a "#".
    EXPECT_EQ(form->RichTextBox1->Text(), "[<MAP NAME=\"nav\">\r\n</MAP>\r\n"
                                          "<IMG SRC=\"pics/nav.png\" WIDTH=\"200\" HEIGHT=\"100\" BORDER=\"0\" "
                                          "USEMAP=\"#nav\">\r\n]");
    EXPECT_FALSE(DefaultInstance<Usemap>::loaded());
}

TEST_F(UsemapTest, ATypedImageIsLoadedFromTheDocumentsFolderOrRefused)
{
    AnswerNext<Usemap>([&](Usemap* d) {
        d->Text8->setText(QStringLiteral("pics/missing.png"));
        d->Text1->setText(QStringLiteral("nav"));
        // A missing file is refused, step one stays shown, and focus goes back to Text8.
        d->Command4->click();
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages().first().contains("pics/missing.png"));
        EXPECT_TRUE(d->Picture2[1]->isHidden());
        EXPECT_EQ(d->focusWidget(), d->Text8);

        d->Text8->setText(QStringLiteral("pics/nav.png"));
        d->Command4->click();
        EXPECT_FALSE(d->Picture2[1]->isHidden());
        // The typed name loads the picture into Picture1 at its full 200 by 100.
        EXPECT_EQ(d->Picture1->pictureSize(), QSize(200, 100));
        d->Command2->click();
    });
    RunCommand(Cmd::Usemap);
    EXPECT_EQ(form->RichTextBox1->Text(), "[<MAP NAME=\"nav\">\r\n</MAP>\r\n"
                                          "<IMG SRC=\"pics/nav.png\" WIDTH=\"200\" HEIGHT=\"100\" BORDER=\"0\" "
                                          "USEMAP=\"#nav\">\r\n]");
    EXPECT_EQ(gUndoText, "[]");
}

// A typed name that finds its picture is written as an address that names that picture, as a
// browse writes it; one typed as an address already (escaped) is written as typed.
TEST_F(UsemapTest, ATypedNameThatFindsItsPictureIsWrittenAsAnAddressNamingIt)
{
    // Each row pairs a typed name with the file under site/ it must find. "e%23f" decodes to
    // "e#f", and "../pics/" climbs back into pics.
    const struct {
        const char* typed;
        const char* file; // under site/
    } cases[] = {
        {"pics/a#b.png", "pics/a#b.png"},     {"pics/a%20b.png", "pics/a%20b.png"},
        {"pics/a?b.png", "pics/a?b.png"},     {"pics/a\"b.png", "pics/a\"b.png"},
        {"pics/Re:a.png", "pics/Re:a.png"},   {"Re:b.png", "Re:b.png"},
        {"pics/c\\d.png", "pics/c\\d.png"}, {"pics/e%23f.png", "pics/e#f.png"},
        {"pics/../pics/g&amp;h.png", "pics/g&amp;h.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        picture(QStringLiteral("site/") + QString::fromLatin1(c.file), QSize(20, 10));
        // The document is emptied for each row, so exactly one IMG is read back.
        form->RichTextBox1->setText(QString());
        AnswerNext<Usemap>([&](Usemap* d) {
            d->Text8->setText(QString::fromLatin1(c.typed));
            d->Text1->setText(QStringLiteral("nav"));
            d->Command4->click();
            EXPECT_EQ(d->Picture1->pictureSize(), QSize(20, 10));
            d->Command2->click();
        });
        RunCommand(Cmd::Usemap);
        const QString written = form->RichTextBox1->Text();
        // The written IMG is read back as a browser reads it, and its SRC, taken as an address,
        // must resolve to the same file.
        const auto image = BrowserReading::ReadStartTag(written, QStringLiteral("img"));
        ASSERT_TRUE(image) << written.toStdString();
        const QString source = image->value(QStringLiteral("src")).value_or(QString());
        EXPECT_EQ(ResolveDocumentLink(BrowserReading::ReadAddress(source).path, form->Caption(), QString()),
                  path(QStringLiteral("site/") + QString::fromLatin1(c.file)))
            << written.toStdString();
        // Reading the raw SRC as a page value against site/, with "../" cleaned out, must also
        // name the same file.
        EXPECT_EQ(QDir::cleanPath(PageValueFile(source.toUtf8(), path(QStringLiteral("site/"))).value_or(QString())),
                  path(QStringLiteral("site/") + QString::fromLatin1(c.file)));
    }
}

TEST_F(UsemapTest, ATypedNameThatIsAPipeIsRefusedWithoutWaiting)
{
    // A named pipe with a picture's name. The watchdog fires if the pipe is opened for reading, an
    // open that would wait for a writer.
    const QString fifo = MakeFifo(path(QStringLiteral("site/pics/pipe.png")));
    FifoWatchdog watchdog(fifo);
    AnswerNext<Usemap>([&](Usemap* d) {
        d->Text8->setText(QStringLiteral("pics/pipe.png"));
        d->Text1->setText(QStringLiteral("nav"));
        // Next refuses the pipe by name without reading it, and step two stays hidden.
        d->Command4->click();
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages().first().contains("pics/pipe.png"));
        EXPECT_TRUE(d->Picture2[1]->isHidden());
        d->Command2->click(); // Done looks again, and refuses again
        EXPECT_EQ(messages().size(), 2);
        EXPECT_EQ(d->result(), 0);
        d->Command1->click();
    });
    RunCommand(Cmd::Usemap);
    EXPECT_FALSE(watchdog.fired()) << "the pipe was opened for reading";
    EXPECT_EQ(form->RichTextBox1->Text(), "[]");
}

TEST_F(UsemapTest, BrowseLoadsThePictureAndACancelledBrowseChangesNothing)
{
    // The Browse dialog starts in gImageDirectory.
    gImageDirectory = path(QStringLiteral("site"));
    AnswerNext<Usemap>([&](Usemap* d) {
        answerOpen(path(QStringLiteral("site/pics/nav.png")));
        // Command7 is Browse. It writes the file relative to the document, loads the preview
        // Picture5 and the drawing picture Picture1, and moves focus to the map name.
        d->Command7->click();
        EXPECT_EQ(d->Text8->text(), "pics/nav.png");
        EXPECT_TRUE(d->Picture5->hasPicture());
        EXPECT_EQ(d->Picture1->pictureSize(), QSize(200, 100));
        // Browsing moves gImageDirectory to the chosen file's folder, with a trailing slash.
        EXPECT_EQ(gImageDirectory, path(QStringLiteral("site/pics/")));
        EXPECT_EQ(d->focusWidget(), d->Text1);
        const FileDialogRequest request = Fakes().fileDialogs->calls.first().request;
        EXPECT_EQ(request.title, "Browse...");
        EXPECT_EQ(request.startFolder, path(QStringLiteral("site")));
        EXPECT_EQ(request.filterIndex, 1);
        EXPECT_TRUE(OffersEveryPicture(request.nameFilters.value(1)));

        // A cancelled browse keeps the name, the preview and the folder.
        answerCancel();
        d->Command7->click();
        EXPECT_EQ(d->Text8->text(), "pics/nav.png");
        EXPECT_TRUE(d->Picture5->hasPicture());
        EXPECT_EQ(gImageDirectory, path(QStringLiteral("site/pics/")));
        d->Command1->click();
    });
    RunCommand(Cmd::Usemap);
}

TEST_F(UsemapTest, AClickBeforeAShapeIsChosenIsRefused)
{
    atStepTwo([&](Usemap* d) {
        // Without a chosen shape, a click only brings up a message: the step stays 1 and no line
        // is added.
        press(d, QPoint(10, 10));
        EXPECT_EQ(messages(), QStringList{"Select an area shape before clicking on the image."});
        EXPECT_EQ(gHotspotStep, 1);
        EXPECT_EQ(d->List1->count(), 0);
    });
}

TEST_F(UsemapTest, ChoosingAShapeMarksItsIconAndSetsTheHotspotKind)
{
    atStepTwo([&](Usemap* d) {
        // Clicking the shape's label, Label3[1], chooses the rectangle just as its icon does.
        QTest::mouseClick(d->Label3[1], Qt::LeftButton);
        EXPECT_EQ(gHotspotKind, 2);
        // The shape value keeps its surrounding quotes, as it is later written into SHAPE=.
        EXPECT_EQ(gHotspotShape, "\"Rect\"");
        EXPECT_EQ(d->Label7->text(), "Click the top left corner of the rectangle shape.");
        // The chosen icon's Tag reads "True" and it gets a box frame. The other icons read "False"
        // and have no frame.
        EXPECT_EQ(d->Picture4[1]->property("Tag").toString(), "True");
        EXPECT_EQ(d->Picture4[0]->property("Tag").toString(), "False");
        EXPECT_EQ(d->Picture4[1]->frameShape(), QFrame::Box);
        EXPECT_EQ(d->Picture4[2]->frameShape(), QFrame::NoFrame);
        // Choosing the polygon moves the mark off the rectangle and changes the prompt.
        chooseShape(d, 2);
        EXPECT_EQ(gHotspotKind, 3);
        EXPECT_EQ(gHotspotShape, "\"Poly\"");
        EXPECT_EQ(d->Picture4[1]->frameShape(), QFrame::NoFrame);
        EXPECT_EQ(d->Label7->text(), "Click the first vertex point of the polygon shape.");
    });
}

TEST_F(UsemapTest, TheKeyboardChoosesAShapeBySpaceEnterOrItsAccessKey)
{
    atStepTwo([&](Usemap* d) {
        d->activateWindow();
        // The Alt keys reach the wizard only once its window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d, 60000));
        const struct {
            const char* name;
            std::function<void()> press;
            int kind; // 1 circle, 2 rectangle, 3 polygon
        } cases[] = {
            {"Space on the rectangle",
             [d] {
                 d->Picture4[1]->setFocus();
                 QTest::keyClick(d->Picture4[1], Qt::Key_Space);
             },
             2},
            {"Enter on the circle",
             [d] {
                 d->Picture4[0]->setFocus();
                 QTest::keyClick(d->Picture4[0], Qt::Key_Return);
             },
             1},
            {"Alt+P", [d] { QTest::keyClick(d, Qt::Key_P, Qt::AltModifier); }, 3},
            {"Alt+R", [d] { QTest::keyClick(d, Qt::Key_R, Qt::AltModifier); }, 2},
            {"Alt+I", [d] { QTest::keyClick(d, Qt::Key_I, Qt::AltModifier); }, 1},
        };
        for (const auto& c : cases) {
            c.press();
            EXPECT_EQ(gHotspotKind, c.kind) << c.name;
            EXPECT_EQ(d->markedShape(), c.kind - 1) << c.name;
            // Each way of choosing also moves focus to the chosen icon.
            EXPECT_EQ(QApplication::focusWidget(), d->Picture4[c.kind - 1]) << c.name;
        }
        EXPECT_TRUE(messages().isEmpty());

        // Half drawn, the keys are refused as a click is.
        press(d, QPoint(50, 20));
        // After the circle's first click, Alt+R and Space on the polygon are both refused with one
        // message each, and the kind stays circle.
        QTest::keyClick(d, Qt::Key_R, Qt::AltModifier);
        QTest::keyClick(d->Picture4[2], Qt::Key_Space);
        EXPECT_EQ(gHotspotKind, 1);
        EXPECT_EQ(messages().size(), 2);
    });
}

TEST_F(UsemapTest, EachShapeStoresThePixelsItWasDrawnAtAndDoneWritesTheMap)
{
    atStepTwo([&](Usemap* d) {
        chooseShape(d, 0);
        press(d, QPoint(50, 20));
        EXPECT_EQ(d->Label7->text(), "Click a point on the radius of the circle to create the circle.");
        linkNext(QStringLiteral("a.htm"));
        // The radius from (50,20) to (53,24) is 5, the long side of a 3-4-5 triangle, so COORDS
        // reads "50,20 5".
        press(d, QPoint(53, 24));
        EXPECT_EQ(d->Label7->text(), "Click the center point of the circle shape.");

        chooseShape(d, 1);
        press(d, QPoint(120, 60));
        EXPECT_EQ(d->Label7->text(), "Click the lower right corner of the rectangle shape.");
        linkNext(QStringLiteral("b.htm"), QStringLiteral("main"));
        press(d, QPoint(100, 30)); // drawn from its lower-right corner: clicking order is kept

        chooseShape(d, 2);
        press(d, QPoint(1, 2));
        // Three vertices: (1,2), (30,4) and (50,60).
        press(d, QPoint(30, 4));
        press(d, QPoint(50, 60));
        linkNext(QStringLiteral("c.htm"));
        press(d, QPoint(4, 5)); // within 3 pixels of the first vertex both ways: closes
        // Three vertices were taken; the closing click adds none.
        EXPECT_EQ(verticesSeen.last(), 3);
        EXPECT_EQ(gHotspotStep, 1);

        EXPECT_EQ(lines(d), (QStringList{
                                "<AREA SHAPE=\"Circle\" COORDS=\"50,20 5\" HREF=\"a.htm\">\r\n",
                                "<AREA SHAPE=\"Rect\" COORDS=\"120,60 100,30\" HREF=\"b.htm\" TARGET=\"main\">\r\n",
                                "<AREA SHAPE=\"Poly\" COORDS=\"1,2 30,4 50,60\" HREF=\"c.htm\">\r\n",
                            }));
        d->Command2->click();
    });
    EXPECT_EQ(form->RichTextBox1->Text(),
              "[<MAP NAME=\"nav\">\r\n"
              "<AREA SHAPE=\"Circle\" COORDS=\"50,20 5\" HREF=\"a.htm\">\r\n"
              "<AREA SHAPE=\"Rect\" COORDS=\"120,60 100,30\" HREF=\"b.htm\" TARGET=\"main\">\r\n"
              "<AREA SHAPE=\"Poly\" COORDS=\"1,2 30,4 50,60\" HREF=\"c.htm\">\r\n"
              "</MAP>\r\n"
              "<IMG SRC=\"pics/nav.png\" WIDTH=\"200\" HEIGHT=\"100\" BORDER=\"0\" USEMAP=\"#nav\">\r\n]");
}

TEST_F(UsemapTest, InLowerCaseOnlyCoordsAndTheShapeKeepTheirCapitals)
{
    gTagCaseUpper = 0;
    atStepTwo([&](Usemap* d) {
        chooseShape(d, 1);
        press(d, QPoint(1, 1));
        linkNext(QStringLiteral("Page.htm"));
        press(d, QPoint(9, 9));
        d->Command2->click();
    });
    // In lower case the shape value, COORDS and the href value keep their capitals; every other
    // name and value is lowered.
    EXPECT_EQ(form->RichTextBox1->Text(),
              "[<map name=\"nav\">\r\n"
              "<area shape=\"Rect\" COORDS=\"1,1 9,9\" href=\"Page.htm\">\r\n"
              "</map>\r\n"
              "<img src=\"pics/nav.png\" width=\"200\" height=\"100\" border=\"0\" usemap=\"#nav\">\r\n]");
}

TEST_F(UsemapTest, APolygonTakesSevenVerticesAndTheEighthClickClosesItWhereverItFalls)
{
    atStepTwo([&](Usemap* d) {
        chooseShape(d, 2);
        // Seven vertices, the most a polygon takes.
        const QPoint vertices[] = {{10, 10}, {40, 10}, {60, 20}, {70, 40}, {60, 70}, {30, 80}, {10, 60}};
        for (int k = 0; k < 6; ++k)
            press(d, vertices[k]);
        EXPECT_TRUE(messages().isEmpty());
        // The seventh vertex fills the polygon: a notice asks for one more click, and gHotspotStep
        // reads 8.
        press(d, vertices[6]);
        EXPECT_EQ(messages(), QStringList{"Click on the image once more to close the polygon."});
        EXPECT_EQ(d->Label7->text(), "The Wizard will now close the polygon.");
        EXPECT_EQ(gHotspotStep, 8);
        linkNext(QStringLiteral("p.htm"));
        // (190,95) is far from the first vertex, yet it closes the polygon without adding a
        // vertex.
        press(d, QPoint(190, 95));
        EXPECT_EQ(verticesSeen, QList<int>{7});
        EXPECT_EQ(gHotspotStep, 1);
        EXPECT_EQ(d->Label7->text(), "Click the first vertex point of the polygon shape.");
        EXPECT_EQ(lines(d), QStringList{"<AREA SHAPE=\"Poly\" COORDS=\"10,10 40,10 60,20 70,40 60,70 30,80 10,60\" "
                                        "HREF=\"p.htm\">\r\n"});
        // The next click starts a new polygon at its first vertex.
        press(d, QPoint(150, 50));
        // Step 2 with gHotspotPoints[0] set means (150,50) was taken as the first vertex.
        EXPECT_EQ(gHotspotStep, 2);
        EXPECT_EQ(gHotspotPoints[0], QPoint(150, 50));
    });
}

TEST_F(UsemapTest, AClickFourPixelsFromTheFirstVertexAddsOneAndThreeClosesIt)
{
    atStepTwo([&](Usemap* d) {
        chooseShape(d, 2);
        press(d, QPoint(20, 20));
        // (24,20) is four pixels right of the first vertex, outside the three-pixel closing range,
        // so it becomes a vertex; (20,16) below is likewise four pixels away.
        press(d, QPoint(24, 20));
        press(d, QPoint(20, 16));
        EXPECT_EQ(gHotspotStep, 4);
        linkNext(QStringLiteral("q.htm"));
        // (17,23) is three pixels off both ways, inside the range, so it closes the polygon.
        press(d, QPoint(17, 23));
        EXPECT_EQ(lines(d), QStringList{"<AREA SHAPE=\"Poly\" COORDS=\"20,20 24,20 20,16\" HREF=\"q.htm\">\r\n"});
        // A closed polygon keeps a copy of its first vertex after the last one, at index 3 for
        // three vertices.
        EXPECT_EQ(gHotspotPoints[3], QPoint(20, 20)); // the copy of the first vertex
        EXPECT_TRUE(messages().isEmpty());
    });
}

// One or two points enclose no area: a click that would close such a polygon is refused and taken
// as no point, and the polygon goes on.
TEST_F(UsemapTest, APolygonOfFewerThanThreeVerticesIsNotClosed)
{
    const QString refusal = QStringLiteral("A polygon needs at least three different vertex points. Click the next "
                                           "vertex point of the polygon shape away from the first one.");
    atStepTwo([&](Usemap* d) {
        chooseShape(d, 2);
        press(d, QPoint(100, 50));
        // (101,51) is within range of (100,50) with only one vertex taken, so it is refused and
        // not counted: the step stays 2.
        press(d, QPoint(101, 51));
        EXPECT_EQ(messages(), QStringList{refusal});
        EXPECT_EQ(gHotspotStep, 2);
        press(d, QPoint(140, 50));
        // (98,52) is also within range, now with two vertices, and is refused again.
        press(d, QPoint(98, 52));
        EXPECT_EQ(messages(), QStringList(2, refusal));
        EXPECT_EQ(gHotspotStep, 3);
        EXPECT_EQ(d->List1->count(), 0);

        press(d, QPoint(120, 90));
        linkNext(QStringLiteral("r.htm"));
        // With three vertices the same near click closes the polygon.
        press(d, QPoint(101, 51));
        EXPECT_EQ(verticesSeen, QList<int>{3});
        EXPECT_EQ(lines(d), QStringList{"<AREA SHAPE=\"Poly\" COORDS=\"100,50 140,50 120,90\" HREF=\"r.htm\">\r\n"});
        EXPECT_EQ(messages().size(), 2);
    });
}

TEST_F(UsemapTest, AnotherShapeWhileOneIsHalfDrawnIsRefusedAndTheShapeGoesOn)
{
    atStepTwo([&](Usemap* d) {
        chooseShape(d, 0);
        press(d, QPoint(30, 30));
        // A half-drawn circle refuses another shape, and its icon stays marked.
        chooseShape(d, 1);
        EXPECT_EQ(messages(), QStringList{"Click the INSERT button to add the hotspot area or clear the coordinates in "
                                          "order to select a different shape."});
        EXPECT_EQ(d->markedShape(), 0);
        linkNext(QStringLiteral("a.htm"));
        press(d, QPoint(30, 30)); // a radius of 0 still makes a circle
        EXPECT_EQ(lines(d), QStringList{"<AREA SHAPE=\"Circle\" COORDS=\"30,30 0\" HREF=\"a.htm\">\r\n"});
    });
}

TEST_F(UsemapTest, AnOutlineThatGetsNoLinkIsErasedAndUndoTakesBackTheLastHotspot)
{
    atStepTwo([&](Usemap* d) {
        chooseShape(d, 1);
        press(d, QPoint(10, 10));
        linkNext(QStringLiteral("a.htm"));
        press(d, QPoint(50, 50));
        // (10,30) lies on the left side of the box from (10,10) to (50,50).
        EXPECT_EQ(at(d, QPoint(10, 30)), kOutlineColor);

        press(d, QPoint(100, 20));
        cancelNextLink();
        // Cancelling the link erases this box and adds no line.
        press(d, QPoint(150, 60));
        EXPECT_EQ(d->List1->count(), 1);
        // (150,40) lies on the right side of the erased box from (100,20) to (150,60).
        EXPECT_EQ(at(d, QPoint(150, 40)), kPictureColor); // the unlinked box is gone
        EXPECT_EQ(at(d, QPoint(10, 30)), kOutlineColor);  // the linked one stays

        chooseShape(d, 0);
        press(d, QPoint(150, 50));
        linkNext(QStringLiteral("b.htm"));
        press(d, QPoint(150, 70));
        // (150,70) lies on the outline of the circle centred at (150,50) with radius 20.
        EXPECT_NE(at(d, QPoint(150, 70)), kPictureColor); // on the circle
        // Command5 is Undo. It removes the last hotspot's line and its outline.
        d->Command5->click();
        EXPECT_EQ(lines(d), QStringList{"<AREA SHAPE=\"Rect\" COORDS=\"10,10 50,50\" HREF=\"a.htm\">\r\n"});
        EXPECT_EQ(at(d, QPoint(150, 70)), kPictureColor);
        EXPECT_EQ(at(d, QPoint(10, 30)), kOutlineColor);
        d->Command5->click();
        d->Command5->click(); // nothing left: nothing happens
        EXPECT_EQ(d->List1->count(), 0);
        // The second Undo erased the first box too.
        EXPECT_EQ(at(d, QPoint(10, 30)), kPictureColor);
    });
}

// Undo in the middle of a polygon takes back its last vertex and that vertex's side, not the last
// finished hotspot; taking back its first vertex leaves no shape half drawn.
TEST_F(UsemapTest, UndoWhileAPolygonIsHalfDrawnTakesBackItsLastVertex)
{
    atStepTwo([&](Usemap* d) {
        chooseShape(d, 1);
        press(d, QPoint(1, 1));
        linkNext(QStringLiteral("a.htm"));
        press(d, QPoint(5, 5));
        chooseShape(d, 2);
        press(d, QPoint(20, 20));
        press(d, QPoint(60, 20));
        press(d, QPoint(60, 60));
        // (60,40) lies on the side from (60,20) to (60,60).
        EXPECT_EQ(at(d, QPoint(60, 40)), kOutlineColor);
        d->Command5->click();
        EXPECT_EQ(lines(d), QStringList{"<AREA SHAPE=\"Rect\" COORDS=\"1,1 5,5\" HREF=\"a.htm\">\r\n"});
        // Step 3 means two vertices are left.
        EXPECT_EQ(gHotspotStep, 3);
        EXPECT_EQ(d->Label7->text(), "Click the next vertex point of the polygon shape.");
        EXPECT_EQ(at(d, QPoint(60, 40)), kPictureColor); // the side to the taken-back vertex is gone
        EXPECT_EQ(at(d, QPoint(40, 20)), kOutlineColor); // the first side stays
        EXPECT_EQ(at(d, QPoint(1, 3)), kOutlineColor);   // and so does the rectangle

        linkNext(QStringLiteral("t.htm"));
        press(d, QPoint(20, 60));
        // (21,21) is within range of (20,20) with three vertices, so it closes the polygon.
        press(d, QPoint(21, 21));
        EXPECT_EQ(verticesSeen.last(), 3);
        EXPECT_EQ(lines(d).last(), "<AREA SHAPE=\"Poly\" COORDS=\"20,20 60,20 20,60\" HREF=\"t.htm\">\r\n");

        // Back to before the first vertex: another shape may be chosen.
        press(d, QPoint(150, 50));
        // Two vertices, which the next two Undos take back.
        press(d, QPoint(180, 50));
        d->Command5->click();
        d->Command5->click();
        EXPECT_EQ(gHotspotStep, 1);
        EXPECT_EQ(d->Label7->text(), "Click the first vertex point of the polygon shape.");
        // (165,50) was the middle of the side between them, and it is erased.
        EXPECT_EQ(at(d, QPoint(165, 50)), kPictureColor);
        EXPECT_EQ(d->List1->count(), 2);
        chooseShape(d, 0);
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_EQ(d->markedShape(), 0);
        d->Command5->click(); // nothing half drawn: the last hotspot goes
        EXPECT_EQ(d->List1->count(), 1);
    });
}

// Undo after the first click of a shape takes back that click, not the finished hotspot before it:
// the shape waits for its first click again, and another shape may be chosen.
TEST_F(UsemapTest, UndoAfterTheFirstClickOfAShapeTakesBackThatClick)
{
    const struct {
        const char* name;
        int shape;
        const char* firstClick;
    } cases[] = {
        {"circle", 0, "Click the center point of the circle shape."},
        {"rectangle", 1, "Click the top left corner of the rectangle shape."},
        {"polygon", 2, "Click the first vertex point of the polygon shape."},
    };
    // The box every case finishes first, which Undo must leave in place.
    const QString finished = QStringLiteral("<AREA SHAPE=\"Rect\" COORDS=\"10,10 50,50\" HREF=\"a.htm\">\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        atStepTwo([&](Usemap* d) {
            chooseShape(d, 1);
            press(d, QPoint(10, 10));
            linkNext(QStringLiteral("a.htm"));
            press(d, QPoint(50, 50));
            chooseShape(d, c.shape);
            // The first click of the chosen shape: a circle centre, a rectangle corner or a first
            // vertex.
            press(d, QPoint(150, 60));
            // Undo takes back only that click; the finished box stays listed and drawn.
            d->Command5->click();
            EXPECT_EQ(lines(d), QStringList{finished});
            EXPECT_EQ(at(d, QPoint(10, 30)), kOutlineColor) << "the finished box is still drawn";
            EXPECT_EQ(gHotspotStep, 1);
            EXPECT_EQ(d->Label7->text(), c.firstClick);

            // The next click starts the shape afresh; another shape may be chosen first.
            chooseShape(d, (c.shape + 1) % 3);
            EXPECT_TRUE(messages().isEmpty());
            chooseShape(d, c.shape);
            press(d, QPoint(120, 20));
            EXPECT_EQ(gHotspotPoints[0], QPoint(120, 20));
            EXPECT_EQ(gHotspotStep, 2);
            // Undoing the restarted click leaves Done to write only the finished box.
            d->Command5->click();
            d->Command2->click();
        });
        EXPECT_EQ(form->RichTextBox1->Text(),
                  "[<MAP NAME=\"nav\">\r\n" + finished
                      + "</MAP>\r\n<IMG SRC=\"pics/nav.png\" WIDTH=\"200\" HEIGHT=\"100\" BORDER=\"0\" "
                        "USEMAP=\"#nav\">\r\n]");
        // The document, caret and messages are reset so the next case starts as SetUp left it.
        form->RichTextBox1->setText(QStringLiteral("[]"));
        form->RichTextBox1->setSelStart(1);
        Fakes().messageBox->calls.clear();
    }
}

// A polygon needs three different points to enclose an area: one whose clicks give fewer is refused
// when it would close, as one of one or two points is, and goes on; three different points close.
TEST_F(UsemapTest, APolygonOfFewerThanThreeDifferentPointsIsRefused)
{
    const QString refusal = QStringLiteral("A polygon needs at least three different vertex points. Click the next "
                                           "vertex point of the polygon shape away from the first one.");
    const QString refusalWhenFull = QStringLiteral("A polygon needs at least three different vertex points. Click "
                                                   "Undo to take back the last vertex point.");
    const QString closeNotice = QStringLiteral("Click on the image once more to close the polygon.");
    const struct {
        const char* name;
        // Rows list every click, the last one being the closing click, the messages that must
        // appear, and the AREA line made, if any.
        QList<QPoint> clicks; // the last one closes the polygon
        QStringList messages;
        const char* line; // the AREA line made, or nullptr when refused
    } cases[] = {
        {"a point clicked twice", {{40, 40}, {100, 100}, {100, 100}, {41, 41}}, {refusal}, nullptr},
        {"seven points, two different",
         {{40, 40}, {100, 100}, {100, 100}, {100, 100}, {100, 100}, {100, 100}, {100, 100}, {150, 20}},
         {closeNotice, refusalWhenFull},
         nullptr},
        {"three points a pixel apart", {{40, 40}, {100, 100}, {101, 100}, {41, 41}}, {},
         "<AREA SHAPE=\"Poly\" COORDS=\"40,40 100,100 101,100\" HREF=\"p.htm\">\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        atStepTwo([&](Usemap* d) {
            chooseShape(d, 2);
            // Every click but the last, which is the one that would close the polygon.
            for (qsizetype k = 0; k + 1 < c.clicks.size(); ++k)
                press(d, c.clicks[k]);
            // The step before the closing click; a refusal must leave it unchanged.
            const int step = gHotspotStep;
            // A link answer is queued only when the polygon is expected to close; a refusal opens
            // no link dialog.
            if (c.line)
                linkNext(QStringLiteral("p.htm"));
            press(d, c.clicks.last());
            EXPECT_EQ(messages(), c.messages);
            if (c.line) {
                EXPECT_EQ(lines(d), QStringList{QString::fromLatin1(c.line)});
                EXPECT_EQ(gHotspotStep, 1);
            } else {
                EXPECT_EQ(d->List1->count(), 0);
                EXPECT_EQ(gHotspotStep, step) << "the polygon goes on";
            }
        });
        // Messages are cleared so the next row compares only its own.
        Fakes().messageBox->calls.clear();
    }
}

TEST_F(UsemapTest, TheLinkDialogAsksForAnAddress)
{
    atStepTwo([&](Usemap* d) {
        chooseShape(d, 1);
        press(d, QPoint(1, 1));
        AnswerNext<UsemapURL>([&](UsemapURL* link) {
            EXPECT_EQ(link->windowTitle(), "Specify URL to link to");
            // The link dialog's parent is the wizard.
            EXPECT_EQ(link->parentWidget(), d);
            link->Command1->click();
            // An empty address is refused, and the link dialog stays open.
            EXPECT_EQ(messages(), QStringList{"Enter URL to link image area to."});
            EXPECT_EQ(link->result(), 0);
            link->Combo1->setEditText(QStringLiteral("x.htm"));
            link->Command1->click();
        });
        press(d, QPoint(9, 9));
        EXPECT_EQ(d->List1->count(), 1);
    });
}

TEST_F(UsemapTest, TheMouseOverThePictureShowsItsCoordinates)
{
    atStepTwo([&](Usemap* d) {
        // A move to where the pointer already stands (as an earlier test may have left it) is no
        // move: somewhere else first.
        QWindow* window = d->window()->windowHandle();
        // Each point is mapped from Picture1 to the window, so the moves land on those picture
        // pixels.
        for (const QPoint at : {QPoint(3, 3), QPoint(12, 7)})
            QTest::mouseMove(window, window->mapFromGlobal(d->Picture1->mapToGlobal(at)));
        // The label shows the picture coordinates of the pointer's last position.
        EXPECT_EQ(d->Label10->text(), "Coordinates: (12, 7)");
    });
}

TEST_F(UsemapTest, CancelWritesNothing)
{
    atStepTwo([&](Usemap* d) {
        chooseShape(d, 1);
        press(d, QPoint(1, 1));
        linkNext(QStringLiteral("a.htm"));
        press(d, QPoint(5, 5));
        // Command1 cancels the wizard even with a hotspot listed, so nothing is written.
        d->Command1->click();
    });
    EXPECT_EQ(form->RichTextBox1->Text(), "[]");
}

} // namespace
