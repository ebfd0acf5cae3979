// The document font on a desktop that lacks the stored one: the desktop's fixed-width font stands in.
#include "settings/SettingsFixture.h"

#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "documents/TagColoring.h"
#include "documents/TagScanner.h"
#include "mainwindow/MDIForm1.h"
#include "support/TestPlatform.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMdiArea>

namespace {

const QString kMissingFont = QStringLiteral("No Such Font 98");

TEST(ScreenFont, TheDesktopsFixedFontStandsInOnlyForAFontThatIsNotInstalled)
{
    const QStringList installed = {"DejaVu Sans Mono", "Liberation Serif"};
    QFont fixed(QStringLiteral("Desktop Mono"));
    fixed.setPointSize(11);
    QFont pixelSized(QStringLiteral("Desktop Mono"));
    pixelSized.setPixelSize(13);
    const struct {
        const char* name;
        int size;
        bool sizeStored;
        QFont desktop;
        ScreenFont shown;
    } cases[] = {
        {"DejaVu Sans Mono", 10, false, fixed, {"DejaVu Sans Mono", 10, false, false}},
        {"liberation serif", 14, true, fixed, {"liberation serif", 14, false, false}},
        {"MS Sans Serif", 10, false, fixed, {"Desktop Mono", 11, true, true}},
        {"MS Sans Serif", 14, true, fixed, {"Desktop Mono", 14, true, false}},
        {"MS Sans Serif", 10, false, pixelSized, {"Desktop Mono", 10, true, false}},
        {"", 0, true, fixed, {"", 0, false, false}}, // no font: the window keeps its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenFont shown = ScreenFontFor(QString::fromUtf8(c.name), c.size, c.sizeStored, installed, c.desktop);
        EXPECT_EQ(shown.family, c.shown.family);
        EXPECT_EQ(shown.pointSize, c.shown.pointSize);
        EXPECT_EQ(shown.familyStandsIn, c.shown.familyStandsIn);
        EXPECT_EQ(shown.sizeStandsIn, c.shown.sizeStandsIn);
    }
}

class ScreenFontTest : public SettingsFixture {
protected:
    void TearDown() override
    {
        if (MainFormLoaded())
            MainForm()->mdiArea->closeAllSubWindows();
        SettingsFixture::TearDown();
    }

    // The desktop's fixed-width font, named as the font it resolves to.
    static QFont desktopFixed()
    {
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setFamily(QFontInfo(font).family());
        return font;
    }

    // Narrow and wide letters take the same room, as source indented by columns needs.
    static bool columnsLineUp(const QFont& font)
    {
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(QStringLiteral("iiii")) == metrics.horizontalAdvance(QStringLiteral("MMMM"));
    }

    static RichTextBox* newDocument()
    {
        LoadSettings();
        MainForm()->show();
        return NewDocument()->RichTextBox1;
    }
};

TEST_F(ScreenFontTest, AFontThatIsNotInstalledShowsAsTheDesktopsFixedFont)
{
    SaveSetting("Font", "FontName", kMissingFont);
    SaveSetting("Font", "HTMLTagFont", kMissingFont);
    RichTextBox* text = newDocument();
    EXPECT_EQ(text->FontName(), desktopFixed().family());
    EXPECT_EQ(text->FontSize(), qRound(desktopFixed().pointSizeF()));
    EXPECT_TRUE(columnsLineUp(text->font()));
    // Coloured tags keep to it, so tab-indented tables line up.
    EXPECT_EQ(HtmlTagColorFormats().kinds[int(TagRunKind::Tag)].fontFamilies().toStringList(),
              QStringList{desktopFixed().family()});
    // The stored setting is the user's and stays.
    EXPECT_EQ(gDocFontName, kMissingFont);
    EXPECT_EQ(GetSetting("Font", "FontName"), kMissingFont);

    // A size the user stored holds.
    SaveSetting("Font", "FontSize", "17");
    EXPECT_EQ(newDocument()->FontSize(), 17);
}

TEST_F(ScreenFontTest, TheDefaultFontIsNotOnLinuxSoTheSourceIsFixedWidth)
{
    if (InstalledFontFamilies().contains(kDefaultFontName, Qt::CaseInsensitive))
        GTEST_SKIP() << "this desktop has " << kDefaultFontName.toStdString();
    RichTextBox* text = newDocument();
    EXPECT_EQ(text->FontName(), desktopFixed().family());
    EXPECT_TRUE(columnsLineUp(text->font()));
}

TEST_F(ScreenFontTest, AnInstalledFontIsShownAsStored)
{
    const QString installed = InstalledFontFamilies().value(0);
    ASSERT_FALSE(installed.isEmpty());
    SaveSetting("Font", "FontName", installed);
    SaveSetting("Font", "HTMLTagFont", installed);
    RichTextBox* text = newDocument();
    EXPECT_EQ(text->FontName(), installed);
    EXPECT_EQ(text->FontSize(), 10);
    EXPECT_EQ(TagScreenFontName(), installed);

    // Options OK reloads the settings into the active window the same way.
    SaveSetting("Font", "FontName", kMissingFont);
    LoadSettings();
    EXPECT_EQ(text->FontName(), desktopFixed().family());
}

} // namespace
