/*
 * Tests how stored window placement texts become a window placement, and how the main form
 * restores and saves that placement under the "Window" settings section. The first three tests
 * call the pure helpers RestoredWindowPlacement, TwipsFromStoredNumber and StoredEdgeText
 * directly. The fixture tests then write the four placement keys with storeWindow, call
 * MDIForm_Load, and read the keys back with storedWindow after close(). A maximized or minimized
 * close must leave the previous values in place. The file pane keys are written only when FilePane
 * points at a pane.
 */
#include "mainwindow/MainWindowFixture.h"

#include "mainwindow/StatusBar.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Screen size handed to RestoredWindowPlacement; the cases that fill the screen expect exactly
// these two values back as width and height.
const QSize kScreen(19200, 14400);

// One row per case: the four texts as they would be read from settings, then the expected
// placement. A size of -1 stands for an empty optional, which value_or(-1) produces below.
struct PlacementCase {
    const char* left;
    const char* top;
    const char* width;
    const char* height;
    int expectedLeft;
    int expectedTop;
    int expectedWidth;  // -1: the window keeps its width
    int expectedHeight; // -1: the window keeps its height
};

TEST(WindowGeometryRules, StoredTextsGiveThePlacement)
{
    // Worked rows: "5000.0" still counts as 5000, so that row fills the screen. "750px" reads as
    // 750 and "30.6" rounds to 31. Only 5000 in both width and height fills the screen; a single
    // 5000 is kept as stored.
    const PlacementCase cases[] = {
        {"0", "0", "5000", "5000", 0, 0, 19200, 14400},      // first start: the defaults fill the screen
        {"600", "450", "7000", "6000", 600, 450, 7000, 6000},
        {"0", "0", "abc", "7000", 0, 0, 19200, 7000},        // no number: screen width
        {"0", "0", "5000", "6000", 0, 0, 5000, 6000},        // full screen needs both at 5000
        {"0", "0", "6000", "5000", 0, 0, 6000, 5000},
        {"0", "0", "5000.0", "5000", 0, 0, 19200, 14400},    // compared as numbers
        {"-120", "-1", "7000", "7000", 0, 0, 7000, 7000},    // negative edges give 0
        {"99999", "88888", "7000", "7000", 99999, 88888, 7000, 7000}, // beyond the screen: as stored
        {"abc", "", "0", "0", 0, 0, 19200, 14400},
        {"750px", "30.6", "7200.4", "7000", 750, 31, 7200, 7000}, // the leading number counts
        {"0", "0", "-300", "7000", 0, 0, -1, 7000},          // a negative size is refused
        {"0", "0", "7000", "-1", 0, 0, 7000, -1},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " " << c.width << "x" << c.height);
        // The case texts are plain ASCII literals, so fromLatin1 gives the same QString the
        // settings would hold.
        const WindowPlacement p = RestoredWindowPlacement(QString::fromLatin1(c.left), QString::fromLatin1(c.top),
                                                          QString::fromLatin1(c.width),
                                                          QString::fromLatin1(c.height), kScreen);
        EXPECT_EQ(p.left, c.expectedLeft);
        EXPECT_EQ(p.top, c.expectedTop);
        // value_or(-1) lets one int column cover both a new size and "keep the current size".
        EXPECT_EQ(p.width.value_or(-1), c.expectedWidth);
        EXPECT_EQ(p.height.value_or(-1), c.expectedHeight);
    }
}

TEST(WindowGeometryRules, HugeStoredNumbersAreClampedBeforeConversion)
{
    // The clamp to plus or minus 100000000 happens before the value becomes an int, so 1e300
    // cannot overflow. NaN gives 0.
    EXPECT_EQ(TwipsFromStoredNumber(1e300), 100000000);
    EXPECT_EQ(TwipsFromStoredNumber(-1e300), -100000000);
    EXPECT_EQ(TwipsFromStoredNumber(std::nan("")), 0);
    // The same clamp applies inside RestoredWindowPlacement, to the left edge and to the width
    // alike.
    const WindowPlacement p = RestoredWindowPlacement(QStringLiteral("1e300"), QStringLiteral("0"),
                                                      QStringLiteral("1e300"), QStringLiteral("7000"), kScreen);
    EXPECT_EQ(p.left, 100000000);
    EXPECT_EQ(p.width.value_or(-1), 100000000);
}

TEST(WindowGeometryRules, StoredEdgesAreNeverNegative)
{
    // A negative edge is written as "0", so a window pushed partly off the left or top is never
    // stored with a negative coordinate.
    EXPECT_EQ(StoredEdgeText(-15), QStringLiteral("0"));
    EXPECT_EQ(StoredEdgeText(0), QStringLiteral("0"));
    EXPECT_EQ(StoredEdgeText(1440), QStringLiteral("1440"));
}

class WindowGeometryTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base SetUp must run first, so that the form and the settings exist before quietStart
        // and the StartNewDoc setting act on them.
        MainWindowFixture::SetUp();
        quietStart();
        // No first document: the geometry tests need only the frame.
        misc(QStringLiteral("StartNewDoc"), QStringLiteral("0"));
    }

    // Writes the four keys that MDIForm_Load reads, in left, top, width, height order.
    static void storeWindow(const QString& left, const QString& top, const QString& width, const QString& height)
    {
        SaveSetting("Window", "LeftXCoord", left);
        SaveSetting("Window", "LeftYCoord", top);
        SaveSetting("Window", "WindowXSize", width);
        SaveSetting("Window", "WindowYSize", height);
    }

    // Reads six keys: the four placement keys, then the two file pane keys. The "(none)" default
    // tells a key that was never written apart from one written as empty.
    static QStringList storedWindow()
    {
        QStringList values;
        for (const char* key : {"LeftXCoord", "LeftYCoord", "WindowXSize", "WindowYSize", "FileListWidth",
                                "File1Top"})
            values << GetSetting("Window", key, QStringLiteral("(none)"));
        return values;
    }

    static QSize screenPixels()
    {
        // Falls back to the primary screen when the form has no screen yet. Comparing against
        // availableGeometry leaves out the areas the system reserves.
        QScreen* screen = MainForm()->screen() ? MainForm()->screen() : QGuiApplication::primaryScreen();
        return screen->availableGeometry().size();
    }
};

TEST_F(WindowGeometryTest, FirstStartFillsTheScreenAtTheTopLeft)
{
    MainForm()->MDIForm_Load();
    // The whole window, frame included, fills the screen's available area.
    EXPECT_EQ(MainForm()->frameGeometry().topLeft(), QPoint(0, 0));
    // This compares frameGeometry, not size(), because the first start must fit the frame and the
    // title bar into the screen as well.
    EXPECT_EQ(MainForm()->frameGeometry().size(), screenPixels());
}

TEST_F(WindowGeometryTest, StoredPlacementIsRestored)
{
    storeWindow(QStringLiteral("1500"), QStringLiteral("750"), QStringLiteral("9000"), QStringLiteral("7500"));
    MainForm()->MDIForm_Load();
    // Stored values pass through TwipsToPixels, so 1500 becomes TwipsToPixels(1500) pixels.
    EXPECT_EQ(MainForm()->pos(), QPoint(TwipsToPixels(1500), TwipsToPixels(750)));
    EXPECT_EQ(MainForm()->size(), QSize(TwipsToPixels(9000), TwipsToPixels(7500)));
}

TEST_F(WindowGeometryTest, WidthThatIsNoNumberTakesTheScreenWidth)
{
    storeWindow(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("abc"), QStringLiteral("7000"));
    MainForm()->MDIForm_Load();
    EXPECT_EQ(MainForm()->frameGeometry().width(), screenPixels().width());
    EXPECT_EQ(MainForm()->height(), TwipsToPixels(7000));
}

TEST_F(WindowGeometryTest, NegativeSizeKeepsThatDimension)
{
    // Sizing the form first gives a known width to keep. The stored -3000 is refused, so only the
    // height changes.
    MainForm()->resize(TwipsToPixels(8000), TwipsToPixels(6000));
    storeWindow(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("-3000"), QStringLiteral("7000"));
    MainForm()->MDIForm_Load();
    EXPECT_EQ(MainForm()->width(), TwipsToPixels(8000));
    EXPECT_EQ(MainForm()->height(), TwipsToPixels(7000));
}

TEST_F(WindowGeometryTest, NormalWindowStoresItsPlacementOnClose)
{
    MainForm()->MDIForm_Load();
    MainForm()->move(TwipsToPixels(1200), TwipsToPixels(900));
    MainForm()->resize(TwipsToPixels(9600), TwipsToPixels(7200));
    ASSERT_TRUE(MainForm()->close());
    // The expected values are converted twips to pixels to twips, because whole pixels can round.
    // The stored text is therefore not always the number passed to move() and resize().
    EXPECT_EQ(storedWindow().mid(0, 4), (QStringList{QString::number(PixelsToTwips(TwipsToPixels(1200))),
                                                     QString::number(PixelsToTwips(TwipsToPixels(900))),
                                                     QString::number(PixelsToTwips(TwipsToPixels(9600))),
                                                     QString::number(PixelsToTwips(TwipsToPixels(7200)))}));
}

TEST_F(WindowGeometryTest, PlacementSurvivesARoundTrip)
{
    // Whole pixels, so nothing is lost to rounding.
    const int px = PixelsToTwips(1);
    const QStringList stored = {QString::number(40 * px), QString::number(30 * px), QString::number(600 * px),
                                QString::number(450 * px)};
    storeWindow(stored[0], stored[1], stored[2], stored[3]);
    MainForm()->MDIForm_Load();
    ASSERT_TRUE(MainForm()->close());
    EXPECT_EQ(storedWindow().mid(0, 4), stored);
}

TEST_F(WindowGeometryTest, NegativeLeftEdgeIsStoredAsZero)
{
    MainForm()->MDIForm_Load();
    // x = -40 must be stored as "0", while y = 60 pixels is converted normally.
    MainForm()->move(-40, 60);
    MainForm()->resize(500, 400);
    ASSERT_TRUE(MainForm()->close());
    EXPECT_EQ(GetSetting("Window", "LeftXCoord"), QStringLiteral("0"));
    EXPECT_EQ(GetSetting("Window", "LeftYCoord"), QString::number(PixelsToTwips(60)));
}

TEST_F(WindowGeometryTest, MaximizedOrMinimizedWindowKeepsThePreviousValues)
{
    // restart() gives a fresh form on each pass. Setting pane.width to 4000 after showing must not
    // reach the settings: FileListWidth stays "2000" and File1Top stays unwritten.
    for (const bool maximize : {true, false}) {
        SCOPED_TRACE(maximize ? "maximized" : "minimized");
        restart();
        storeWindow(QStringLiteral("1500"), QStringLiteral("750"), QStringLiteral("9000"), QStringLiteral("7500"));
        SaveSetting("Window", "FileListWidth", QStringLiteral("2000"));
        FakeFilePane pane;
        MainForm()->FilePane = &pane;
        MainForm()->MDIForm_Load();
        if (maximize)
            MainForm()->showMaximized();
        else
            MainForm()->showMinimized();
        pane.width = 4000;
        ASSERT_TRUE(MainForm()->close());
        // The pane is a local of this pass, so the form's pointer to it is cleared before it goes
        // out of scope.
        MainForm()->FilePane = nullptr;
        EXPECT_EQ(storedWindow(), (QStringList{QStringLiteral("1500"), QStringLiteral("750"), QStringLiteral("9000"),
                                               QStringLiteral("7500"), QStringLiteral("2000"), QStringLiteral("(none)")}));
    }
}

TEST_F(WindowGeometryTest, WithoutAFilePaneItsKeysKeepTheirValues)
{
    SaveSetting("Window", "FileListWidth", QStringLiteral("2200"));
    MainForm()->FilePane = nullptr;
    // With no file pane, closing leaves FileListWidth as it was and never creates File1Top.
    MainForm()->MDIForm_Load();
    ASSERT_TRUE(MainForm()->close());
    EXPECT_EQ(GetSetting("Window", "FileListWidth"), QStringLiteral("2200"));
    EXPECT_EQ(GetSetting("Window", "File1Top", QStringLiteral("(none)")), QStringLiteral("(none)"));
}

TEST_F(WindowGeometryTest, FilePaneLayoutIsStoredWithTheWindow)
{
    FakeFilePane pane;
    MainForm()->FilePane = &pane;
    MainForm()->MDIForm_Load();
    // These values are changed after loading, so what gets stored is the pane's state at close
    // time.
    pane.width = 3300;
    pane.fileListTop = 2745;
    ASSERT_TRUE(MainForm()->close());
    MainForm()->FilePane = nullptr;
    EXPECT_EQ(GetSetting("Window", "FileListWidth"), QStringLiteral("3300"));
    EXPECT_EQ(GetSetting("Window", "File1Top"), QStringLiteral("2745"));
}

} // namespace

namespace {

TEST_F(WindowGeometryTest, TheFirstWindowAndAnyStoredOneFitTheScreenFrameIncluded)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // A stored size three times the available area, converted to twips, must still end up inside
    // the screen.
    const QStringList huge = {QStringLiteral("0"), QStringLiteral("0"), QString::number(PixelsToTwips(available.width() * 3)),
                              QString::number(PixelsToTwips(available.height() * 3))};
    // The empty list stands for a first start with nothing stored; the second pass restores the
    // oversized placement.
    for (const QStringList& stored : {QStringList(), huge}) {
        restart();
        if (!stored.isEmpty())
            storeWindow(stored[0], stored[1], stored[2], stored[3]);
        MainForm()->MDIForm_Load();
        // Pending events are handled before measuring, so that any queued geometry changes have
        // taken effect.
        QCoreApplication::processEvents();
        const QRect frame = MainForm()->frameGeometry();
        EXPECT_TRUE(available.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                               << frame.height();
        const QWidget* status = MainForm()->StatusBar1;
        // The status bar's position is mapped to global coordinates, so it can be checked against
        // the screen's available rectangle.
        const QRect statusOnScreen(status->mapToGlobal(QPoint(0, 0)), status->size());
        EXPECT_TRUE(available.contains(statusOnScreen)) << statusOnScreen.bottom();
    }
}

} // namespace
