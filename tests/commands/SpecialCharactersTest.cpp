/*
 * Checks the special characters palette. PaletteHit maps a page index and a point to the text of
 * the cell there, PalettePages describes each page's rows and cells, and the modeless Vowels
 * dialog inserts a cell's text at the caret of the active document on each mouse release. The hit
 * table fixes the cell edges, and the page test ties the cell data to each page's drawn size. The
 * fixture tests follow a document whose caret sits after caf through repeated releases.
 */
#include "commands/SpecialCharacters.h"
#include "commands/Vowels.h"
#include "documents/DocumentWindowFixture.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "support/TestPlatform.h"

#include <QTabWidget>
#include <QTest>

namespace {

const QString kSymbolF = QStringLiteral(R"(<FONT FACE="Symbol">F</FONT>)");
const QString kSymbolG = QStringLiteral(R"(<FONT FACE="Symbol">G</FONT>)");

// One hit probe: a page index, a point, and the expected PaletteHit result.
struct HitCase {
    int page;
    double x;
    double y;
    std::optional<QString> text; // nothing: no cell; empty: an empty cell
};

TEST(SpecialCharacters, HitTableOfThePages)
{
    // Bands include their lower bound and exclude their upper: x 36.9 is still &Agrave; and 37 is
    // &Aacute;, and y 27.9 is row 1 while 28 is row 2. Rows differ in length, so the same x can
    // hit in one row and miss in the next.
    const HitCase cases[] = {
        // " Vowels "
        {0, 1, 1, QStringLiteral("&Agrave;")},
        {0, 0, 10, std::nullopt},   // the left edge belongs to no cell
        {0, 10, 0, std::nullopt},   // nor the top edge
        {0, 36.9, 27.9, QStringLiteral("&Agrave;")},
        {0, 37, 10, QStringLiteral("&Aacute;")}, // a lower bound belongs to its band
        {0, 250, 10, QStringLiteral("&Aelig;")},
        {0, 300, 10, std::nullopt}, // right of the seventh cell of row 1
        {0, 10, 28, QStringLiteral("&agrave;")},
        {0, 299, 60, QStringLiteral("&Iuml;")},
        {0, 300, 60, std::nullopt}, // the eighth column of row 3 ends at 300
        {0, 305, 110, QStringLiteral("&Ucirc;")}, // ... and of row 5 at 306
        {0, 345, 110, QStringLiteral("&Yacute;")},
        {0, 400, 140, QStringLiteral("&yuml;")},
        {0, 415, 140, std::nullopt},
        {0, 10, 150, std::nullopt}, // below the last row
        // " Various "
        {1, 1, 1, QStringLiteral("&#185;")},
        {1, 280, 1, QStringLiteral("&#153;")},
        {1, 281, 1, std::nullopt},
        {1, 160, 30, QString()}, // row 2 column 7
        {1, 140, 60, QStringLiteral("&quot;")},
        {1, 240, 60, QStringLiteral("&amp;")},
        {1, 190, 80, QString()}, // row 4 column 8
        {1, 110, 110, QStringLiteral("&eth;")},
        {1, 10, 127, std::nullopt},
        // " Math "
        {2, 1, 1, QStringLiteral(R"(<FONT FACE="Symbol">A</FONT>)")},
        {2, 167, 10, kSymbolF},
        {2, 168, 10, kSymbolG},
        {2, 359, 55, QStringLiteral(R"(<FONT FACE="Symbol">Z</FONT>)")},
        {2, 312, 70, QStringLiteral(R"(<FONT FACE="Symbol">m</FONT>)")},
        {2, 313, 70, std::nullopt},
        {2, 329, 100, QStringLiteral(R"(<FONT FACE="Symbol">z</FONT>)")},
        {2, 10, 120, QString()}, // the set signs insert nothing
        {2, 195, 120, QString()}, // the narrow eighth cell
        {2, 202, 120, QStringLiteral("&equiv;")},
        {2, 256, 120, QStringLiteral("&nequiv;")},
        {2, 257, 120, std::nullopt},
        {2, 159, 150, QStringLiteral("&inf;")},
        {2, 160, 150, std::nullopt},
        {2, 10, 160, std::nullopt},
        {3, 1, 1, std::nullopt}, // no such page
    };
    // The page and point are streamed into the message so a failing probe names itself.
    for (const HitCase& c : cases)
        EXPECT_EQ(PaletteHit(c.page, QPointF(c.x, c.y)), c.text) << c.page << " " << c.x << "," << c.y;
}

TEST(SpecialCharacters, EveryPageHoldsItsCellsWithinItsDrawing)
{
    // Cells per page and, of those, cells with text; the difference is the empty cells, and there
    // are none on the first page.
    const int cells[] = {51, 55, 68};
    const int filled[] = {51, 41, 60};
    const QList<PalettePage>& pages = PalettePages();
    ASSERT_EQ(pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        int all = 0;
        int withText = 0;
        for (const PaletteRow& row : pages[p].rows) {
            // Every row bottom and every cell right edge must lie within the page size, so no cell
            // reaches past the drawing.
            EXPECT_LE(row.bottom, pages[p].size.height());
            for (const PaletteCell& cell : row.cells) {
                EXPECT_LE(cell.right, pages[p].size.width());
                ++all;
                withText += cell.text.isEmpty() ? 0 : 1;
            }
        }
        EXPECT_EQ(all, cells[p]) << p;
        EXPECT_EQ(withText, filled[p]) << p;
    }
}

class VowelsTest : public DocumentWindowFixture {
protected:
    Form2* document()
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(QStringLiteral("caf text"));
        // Caret at 3, between caf and the space, with nothing selected.
        form->RichTextBox1->select(3, 0);
        return form;
    }
    static Vowels* palette()
    {
        RunCommand(Cmd::Vowels);
        // The command shows the palette without returning it, so the loaded default instance is
        // read back; it is null when none is loaded.
        return DefaultInstance<Vowels>::ifLoaded();
    }
    static void release(QWidget* picture, int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(picture, button, {}, QPoint(x, y));
    }
};

TEST_F(VowelsTest, TheCommandShowsOnePaletteModelessAndBringsItForward)
{
    document();
    Vowels* first = palette();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    // The palette is modeless: the modal fake records nothing, and the palette is parented to the
    // main window.
    EXPECT_EQ(first->parentWidget(), MainForm());
    EXPECT_TRUE(Fakes().modal->shown.isEmpty());
    first->TabStrip1->setCurrentIndex(2);
    // Running the command again returns the same instance and keeps its tab.
    EXPECT_EQ(palette(), first);
    EXPECT_EQ(first->TabStrip1->currentIndex(), 2);

    first->close();
    // Closing deletes the palette later, so pending deletes are flushed before checking that it is
    // unloaded. A new palette starts on tab 0 with no Entity.
    flushDeletes();
    EXPECT_FALSE(DefaultInstance<Vowels>::loaded());
    Vowels* again = palette();
    EXPECT_EQ(again->TabStrip1->currentIndex(), 0);
    EXPECT_EQ(again->Entity, QString());
}

TEST_F(VowelsTest, EachReleaseOnACharacterWritesItAtTheCaretWhateverTheTagCase)
{
    Form2* form = document();
    // Lower-case tag mode does not change the inserted entity.
    gTagCaseUpper = 0;
    Vowels* dialog = palette();
    release(dialog->Picture1, 50, 10); // &Aacute;
    EXPECT_EQ(form->RichTextBox1->Text(), "caf&Aacute; text");
    // The first insertion takes the undo snapshot of the text before it.
    EXPECT_EQ(gUndoText, "caf text");
    // Point 168,10 on the third page is the Symbol G cell from the hit table, and a right-button
    // release inserts as well.
    release(dialog->Picture3, 168, 10, Qt::RightButton); // any button
    EXPECT_EQ(form->RichTextBox1->Text(), R"(caf&Aacute;<FONT FACE="Symbol">G</FONT> text)");
    // Entity keeps the text of the last inserted cell.
    EXPECT_EQ(dialog->Entity, kSymbolG);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(VowelsTest, AReleaseOutsideEveryCellOrOnAnEmptyCellDoesNothing)
{
    Form2* form = document();
    form->RichTextBox1->select(0, 3);
    Vowels* dialog = palette();
    // Misses and empty cells leave the text, the selection and the undo snapshot as they were.
    release(dialog->Picture1, 300, 10); // right of row 1, before any character
    release(dialog->Picture2, 190, 80); // an empty cell
    EXPECT_EQ(form->RichTextBox1->Text(), "caf text");
    EXPECT_EQ(form->RichTextBox1->SelText(), "caf");
    EXPECT_EQ(gUndoText, QString());

    release(dialog->Picture2, 240, 60); // &amp;
    // A hit replaces the selected caf.
    EXPECT_EQ(form->RichTextBox1->Text(), "&amp; text");
    // A later miss does not repeat the last insertion.
    release(dialog->Picture1, 300, 10); // not the last character again
    release(dialog->Picture3, 10, 120);
    EXPECT_EQ(form->RichTextBox1->Text(), "&amp; text");
    EXPECT_EQ(dialog->Entity, "&amp;");
}

TEST_F(VowelsTest, WithNoDocumentOpenAReleaseWritesNothing)
{
    Vowels* dialog = palette();
    ASSERT_NE(dialog, nullptr);
    release(dialog->Picture1, 50, 10);
    // With no document, Entity is still set, but nothing is written and no snapshot is taken.
    EXPECT_EQ(dialog->Entity, "&Aacute;");
    EXPECT_EQ(gUndoText, QString());
}

} // namespace
