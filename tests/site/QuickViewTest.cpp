// The quick view's pictures and style sheets: each is taken against the page's folder as the page
// check takes it and read through the same file check; whatever that refuses shows nothing, at once,
// and is never read some other way (by its own name, or from the folder the program started in).
// Each file is read once for the view, and the view reads no more than a bound in all.
#include "SiteFixture.h"

#include "site/SiteMngrQuickView.h"
#include "support/CpuTime.h"
#include "support/OddFiles.h"
#include "support/PictureFiles.h"
#include "support/TestPlatform.h"
#include "support/WorkingFolder.h"

#include <QDir>
#include <QImage>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>

namespace {

enum class Shown { Nothing, Picture, StyleSheet };

struct ResourceCase {
    const char* name;
    QTextDocument::ResourceType type;
    // The value as the page writes it; "{root}" stands for the page's folder, "{png}" for the
    // picture beside it in base64, "{n}" for the number of the reference.
    const char* value;
    Shown shown;          // what the last reference shows
    int references = 1;   // how many tags of the page name the value
    // Large pictures made beside the page before it is shown, one for each reference ("{n}" as in
    // value): a small picture, then a hole up to kLargeFileBytes, so the disk holds next to nothing.
    const char* largeFile = nullptr;
};

void PrintTo(const ResourceCase& c, std::ostream* out) { *out << c.value; }

const ResourceCase kResources[] = {
    {"DeviceByItsWholePath", QTextDocument::ImageResource, "/dev/zero", Shown::Nothing},
    {"DeviceAsAFileUrl", QTextDocument::ImageResource, "file:///dev/zero", Shown::Nothing},
    {"DeviceByARelativePath", QTextDocument::ImageResource,
     "../../../../../../../../../../../../../../../../dev/zero", Shown::Nothing},
    {"StyleSheetThatIsADevice", QTextDocument::StyleSheetResource, "/dev/zero", Shown::Nothing},
    {"FifoByItsWholePath", QTextDocument::ImageResource, "{root}pipe.gif", Shown::Nothing},
    {"FifoAsAFileUrl", QTextDocument::ImageResource, "file://{root}pipe.gif", Shown::Nothing},
    {"StyleSheetThatIsAFifo", QTextDocument::StyleSheetResource, "file://{root}pipe.gif", Shown::Nothing},
    {"PictureOnlyInTheStartFolder", QTextDocument::ImageResource, "cwdimg.png", Shown::Nothing},
    {"StyleSheetOnlyInTheStartFolder", QTextDocument::StyleSheetResource, "cwd.css", Shown::Nothing},
    {"PictureBesideThePage", QTextDocument::ImageResource, "logo.png", Shown::Picture},
    {"PictureFromTheSiteFolderByALeadingSlash", QTextDocument::ImageResource, "/logo.png", Shown::Picture},
    {"StyleSheetBesideThePage", QTextDocument::StyleSheetResource, "style.css", Shown::StyleSheet},
    {"PictureByAnEscapedNameAndAnAnchor", QTextDocument::ImageResource, "%6Cogo.png#top", Shown::Picture},
    {"PictureCarriedInThePage", QTextDocument::ImageResource, "data:image/png;base64,{png}", Shown::Picture},
    {"OrdinaryFileUnderProcAsAStyleSheet", QTextDocument::StyleSheetResource, "file:///proc/self/status",
     Shown::Nothing},
    {"OrdinaryFileUnderProcByARelativePath", QTextDocument::StyleSheetResource,
     "../../../../../../../../../../../../../../../../proc/self/status", Shown::Nothing},
    // One large picture named by 200 addresses is read once; many are read only up to a bound for
    // the whole view, and those past it show nothing.
    {"OneLargePictureByTwoHundredAddresses", QTextDocument::ImageResource, "big.gif?{n}", Shown::Picture, 200,
     "big.gif"},
    {"ThirtyLargePictures", QTextDocument::ImageResource, "big{n}.gif", Shown::Nothing, 30, "big{n}.gif"},
};

constexpr qint64 kLargeFileBytes = 60 * 1024 * 1024;

const QByteArray kStyle = "P { color: red }";
constexpr QSize kLogoSize(3, 2);

QImage pictureOf(const QVariant& value)
{
    if (value.canConvert<QImage>() && value.userType() != QMetaType::QByteArray)
        return value.value<QImage>();
    return QImage::fromData(value.toByteArray());
}

bool allClear(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

// Whether the viewer holds for the value what the case expects; why not on the error output.
bool showsAsExpected(const QVariant& value, const ResourceCase& c)
{
    auto fail = [](const char* why) {
        std::fprintf(stderr, "%s\n", why);
        return false;
    };
    if (c.type == QTextDocument::StyleSheetResource) {
        const QByteArray text = value.toByteArray();
        if (c.shown == Shown::StyleSheet)
            return text == kStyle || fail("the style sheet beside the page is not used");
        return text.isEmpty() || fail("a style sheet the checks refuse was read");
    }
    const QImage picture = pictureOf(value);
    if (c.shown == Shown::Picture)
        return (picture.size() == kLogoSize && !allClear(picture)) || fail("the picture beside the page is not shown");
    // A null picture would send the toolkit to the file itself.
    if (picture.isNull())
        return fail("no value that stops the toolkit reading the file itself");
    return allClear(picture) || fail("a picture the checks refuse is shown");
}

// In a process of its own, which ends itself after 2 s: a device read without end or a pipe
// waited on fails the case instead of hanging the suite or filling the memory. The process ran
// the test's set-up again, so the fixture's folder it made is its own to remove on either way out.
[[noreturn]] void viewWithinTwoSeconds(const QString& page, const ResourceCase& c, const QString& value,
                                       const QString& fixtureFolder)
{
    auto leave = [fixtureFolder](int code) {
        QDir(fixtureFolder).removeRecursively();
        EndChildProcess(code);
    };
    // Two seconds of work; a view that waits without working (a pipe read) meets the wall's limit.
    const qint64 cpuStart = ProcessCpuMs();
    std::thread([leave, cpuStart] {
        for (int waitedMs = 0; ProcessCpuMs() - cpuStart <= 2000 && waitedMs <= 30000; waitedMs += 50)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::fprintf(stderr, "no answer within 2 s\n");
        leave(1);
    }).detach();
    frmQuickView view(page);
    // Showing the page reads its pictures.
    view.Viewer->resize(400, 300);
    view.Viewer->viewport()->grab();
    const QVariant shown = view.Viewer->document()->resource(c.type, QUrl(value));
    leave(showsAsExpected(shown, c) ? 0 : 1);
    std::abort(); // not reached
}

class QuickViewResources : public SiteFixture, public testing::WithParamInterface<ResourceCase> {};

TEST_P(QuickViewResources, ShowWhatTheChecksReadWithinTwoSeconds)
{
    const ResourceCase& c = GetParam();
    const QString logo = WritePicture(root() + "logo.png", kLogoSize);
    const QString value = QString::fromUtf8(c.value)
                              .replace(QStringLiteral("{root}"), root())
                              .replace(QStringLiteral("{png}"), QString::fromLatin1(readFile(logo).toBase64()));
    const QString tag = c.type == QTextDocument::StyleSheetResource
                            ? QStringLiteral("<LINK REL=\"stylesheet\" TYPE=\"text/css\" HREF=\"%1\">")
                            : QStringLiteral("<IMG SRC=\"%1\">");
    auto numbered = [](QString text, int n) { return text.replace(QStringLiteral("{n}"), QString::number(n)); };
    QString tags;
    for (int n = 1; n <= c.references; ++n) {
        tags += tag.arg(numbered(value, n));
        if (c.largeFile) {
            const QString large = root() + numbered(QString::fromUtf8(c.largeFile), n);
            if (!QFileInfo::exists(large)) {
                QFile file(WritePicture(large, kLogoSize));
                ASSERT_TRUE(file.resize(kLargeFileBytes));
            }
        }
    }
    const QString markup = c.type == QTextDocument::StyleSheetResource ? "<HEAD>" + tags + "</HEAD>"
                                                                      : "<BODY>" + tags + "</BODY>";
    const QString page = write("qv8.html", ("<HTML>" + markup + "<P>text</P></HTML>").toUtf8());
    write("style.css", kStyle);
    MakeFifo(root() + "pipe.gif");
    WritePicture(outside() + "start/cwdimg.png", QSize(5, 5));
    writeOutside("start/cwd.css", kStyle);
    WorkingFolder start(outside() + "start");

    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(viewWithinTwoSeconds(page, c, numbered(value, c.references), outside()), testing::ExitedWithCode(0), "")
        << c.value;
    GTEST_FLAG_SET(death_test_style, style);
}

INSTANTIATE_TEST_SUITE_P(Table, QuickViewResources, testing::ValuesIn(kResources),
                         [](const testing::TestParamInfo<ResourceCase>& info) { return std::string(info.param.name); });

} // namespace
