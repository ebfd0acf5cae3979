// The desktop's default programs, looked up in a fake desktop's files the way the desktop's own
// tools look them up.
#include "platform/DesktopApplications.h"

#include "support/FakeXdgDesktop.h"
#include "support/TestPlatform.h"

#include <QFile>

#include <functional>

namespace {

// One lookup scenario. name labels the trace, build fills a fresh fake desktop, and program is the
// expected result.
struct LookupCase {
    const char* name;
    std::function<void(FakeXdgDesktop&)> build;
    const char* program; // in the desktop's bin folder; "" for none
};

// Maps an empty program name to an empty path, and any other name to that program's full path in
// the fake desktop's bin folder.
QString expected(const FakeXdgDesktop& desktop, const char* program)
{
    return *program ? desktop.path(QStringLiteral("bin/") + QString::fromUtf8(program)) : QString();
}

// Cases for DefaultApplicationProgram on image/png, one for each rule in the order of precedence.
TEST(DesktopApplications, DefaultApplicationForAType)
{
    const QString png = QStringLiteral("image/png");
    const LookupCase cases[] = {
        {"the user's mimeapps.list", [](FakeXdgDesktop& d) {
             d.program("viewer");
             d.program("painter");
             // The viewer claims png with a high InitialPreference, but the default named in
             // mimeapps.list still wins.
             d.entry("viewer.desktop", "viewer %U", "MimeType=image/png;\nInitialPreference=9\n");
             d.entry("painter.desktop", "painter %f");
             d.defaultApp("image/png", "painter.desktop;");
         }, "painter"},
        {"an id that is not installed is passed over", [](FakeXdgDesktop& d) {
             d.program("painter");
             d.entry("gone.desktop", "gone %f");
             d.entry("painter.desktop", "painter %f");
             // Ids are tried in order. missing.desktop has no file, and gone.desktop runs a
             // program that is not installed, so both are passed over.
             d.defaultApp("image/png", "missing.desktop;gone.desktop;painter.desktop;");
         }, "painter"},
        {"the desktop's own list comes before the plain one", [](FakeXdgDesktop& d) {
             // The desktop names are lowercased, so gnome-mimeapps.list is read before the plain
             // mimeapps.list.
             d.set("XDG_CURRENT_DESKTOP", QStringLiteral("ubuntu:GNOME"));
             d.program("painter");
             d.program("viewer");
             d.entry("painter.desktop", "painter");
             d.entry("viewer.desktop", "viewer");
             d.defaultApp("image/png", "painter.desktop", "config/mimeapps.list");
             d.defaultApp("image/png", "viewer.desktop", "config/gnome-mimeapps.list");
         }, "viewer"},
        {"the user's settings come before the system's", [](FakeXdgDesktop& d) {
             d.program("painter");
             d.program("viewer");
             d.entry("painter.desktop", "painter");
             d.entry("viewer.desktop", "viewer");
             // A default in the config folder wins over one in the applications data folder.
             d.defaultApp("image/png", "viewer.desktop", "usr/share/applications/mimeapps.list");
             d.defaultApp("image/png", "painter.desktop", "etc/xdg/mimeapps.list");
         }, "painter"},
        {"a fresh desktop: only the desktop database names it", [](FakeXdgDesktop& d) {
             d.program("viewer");
             d.entry("viewer.desktop", "viewer %U");
             // The image/pngx line must not match image/png. From the matching line, the first id,
             // viewer, is taken.
             d.write("usr/share/applications/mimeinfo.cache",
                     "[MIME Cache]\nimage/pngx=other.desktop;\nimage/png=viewer.desktop;other.desktop;\n");
         }, "viewer"},
        {"no list: the entry that takes the type with the highest preference", [](FakeXdgDesktop& d) {
             d.program("viewer");
             d.program("painter");
             // With no default list, only entries whose MimeType lists image/png exactly take
             // part. Painter's preference of 7 beats viewer's 3, and other.desktop's 9 is for
             // image/pngx, so it does not count.
             d.entry("viewer.desktop", "viewer", "MimeType=image/jpeg;image/png;\nInitialPreference=3\n");
             d.entry("painter.desktop", "painter", "MimeType=image/png;\nInitialPreference=7\n");
             d.entry("other.desktop", "viewer", "MimeType=image/pngx;\nInitialPreference=9\n");
         }, "painter"},
        {"a hidden entry is none", [](FakeXdgDesktop& d) {
             d.program("viewer");
             // Hidden=true rules the entry out even though it is the default, and nothing else
             // qualifies.
             d.entry("viewer.desktop", "viewer", "Hidden=true\nMimeType=image/png;\n");
             d.defaultApp("image/png", "viewer.desktop");
         }, ""},
        {"an id with a vendor names a file in a subfolder", [](FakeXdgDesktop& d) {
             d.program("viewer");
             d.write("data/applications/acme/viewer.desktop", "[Desktop Entry]\nExec=viewer %u\n");
             // The vendor prefix acme- is looked up as the file acme/viewer.desktop.
             d.defaultApp("image/png", "acme-viewer.desktop");
         }, "viewer"},
        {"quoted program with blanks, after env and its settings", [](FakeXdgDesktop& d) {
             d.program("my viewer");
             // env and the VAR=value words after it are skipped. The quotes keep the space as part
             // of the program's name.
             d.entry("viewer.desktop", "env LANG=C GDK_SCALE=2 \"my viewer\" --new %U");
             d.defaultApp("image/png", "viewer.desktop");
         }, "my viewer"},
        {"Exec of another group is not the entry's", [](FakeXdgDesktop& d) {
             d.program("viewer");
             // The only Exec line sits in an action group, and the Desktop Entry group has none,
             // so there is no program.
             d.write("usr/share/applications/viewer.desktop",
                     "[Desktop Action new]\nExec=viewer --new\n[Desktop Entry]\nName=V\n");
             d.defaultApp("image/png", "viewer.desktop");
         }, ""},
        {"nothing", [](FakeXdgDesktop&) {}, ""},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own fake desktop, and FromEnvironment is called after build, so it
        // sees the variables that the case set.
        FakeXdgDesktop desktop;
        c.build(desktop);
        EXPECT_EQ(DefaultApplicationProgram(png, XdgDirectories::FromEnvironment()), expected(desktop, c.program));
    }
}

// Cases for DefaultWebBrowserProgram, which takes no type.
TEST(DesktopApplications, DefaultWebBrowser)
{
    const LookupCase cases[] = {
        {"the handler of http addresses", [](FakeXdgDesktop& d) {
             d.program("webbrowser");
             d.entry("web.desktop", "webbrowser %u");
             d.defaultApp("x-scheme-handler/http", "web.desktop");
             // The handler for http addresses is the browser. The text/html default is not
             // consulted.
             d.defaultApp("text/html", "editor.desktop", "etc/xdg/mimeapps.list");
         }, "webbrowser"},
        {"BROWSER comes first", [](FakeXdgDesktop& d) {
             d.program("webbrowser");
             d.program("other");
             d.entry("web.desktop", "webbrowser %u");
             d.entry("other.desktop", "other %u");
             d.defaultApp("x-scheme-handler/http", "web.desktop");
             // BROWSER is a colon-separated list whose first program wins over the http handler.
             d.set("BROWSER", QStringLiteral("other:webbrowser"));
         }, "other"},
        {"Debian's x-www-browser, through the entry of the program it leads to", [](FakeXdgDesktop& d) {
             const QString program = d.program("webbrowser");
             // x-www-browser links to webbrowser. The result is the link's target, found through
             // the entry that runs it, not the link itself.
             QFile::link(program, d.path(QStringLiteral("bin/x-www-browser")));
             d.entry("web.desktop", "webbrowser %u");
         }, "webbrowser"},
        {"the page handler alone is no browser", [](FakeXdgDesktop& d) {
             d.program("editor");
             d.entry("editor.desktop", "editor %f", "MimeType=text/html;\n");
             // An editor registered for text/html alone does not count as a browser.
             d.defaultApp("text/html", "editor.desktop");
         }, ""},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeXdgDesktop desktop;
        c.build(desktop);
        EXPECT_EQ(DefaultWebBrowserProgram(XdgDirectories::FromEnvironment()), expected(desktop, c.program));
    }
}

// Only a file the user may run counts as a program, directly or through a link. A plain file, a
// link to a plain file, a folder, a missing path and an empty path do not.
TEST(DesktopApplications, OnlyAFileTheUserMayRunIsAProgram)
{
    FakeXdgDesktop desktop;
    const QString program = desktop.program(QStringLiteral("webbrowser"));
    desktop.write(QStringLiteral("site/index.htm"), "<P>\n");
    QFile::link(program, desktop.path(QStringLiteral("bin/x-www-browser")));
    QFile::link(desktop.path(QStringLiteral("site/index.htm")), desktop.path(QStringLiteral("bin/page")));
    const struct {
        QString path;
        bool program;
    } cases[] = {
        {program, true},
        {desktop.path(QStringLiteral("bin/x-www-browser")), true},
        {desktop.path(QStringLiteral("site/index.htm")), false},
        {desktop.path(QStringLiteral("bin/page")), false},
        {desktop.path(QStringLiteral("bin")), false},
        {desktop.path(QStringLiteral("bin/gone")), false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsProgramFile(c.path), c.program) << c.path.toStdString();
}

// Missing folders on PATH are skipped. /usr/bin wins wherever it stands, and with PATH unset the
// answer is /usr/bin.
TEST(DesktopApplications, TheFolderOfInstalledProgramsIsTheSystemsOnThePath)
{
    FakeXdgDesktop desktop;
    const QString bin = desktop.path(QStringLiteral("bin"));
    const struct {
        const char* name;
        std::optional<QString> path;
        QString folder;
    } cases[] = {
        {"the desktop's only folder", bin, bin},
        {"a folder that is not there is passed over", desktop.path(QStringLiteral("gone")) + ':' + bin, bin},
        {"the system's own before the user's", bin + QStringLiteral(":/usr/bin"), QStringLiteral("/usr/bin")},
        {"no path", std::nullopt, QStringLiteral("/usr/bin")},
    };
    for (const auto& c : cases) {
        // Passing nullopt unsets PATH.
        desktop.set("PATH", c.path);
        EXPECT_EQ(InstalledProgramsFolder(), c.folder) << c.name;
    }
}

TEST(DesktopApplications, DirectoriesFromTheEnvironment)
{
    FakeXdgDesktop desktop;
    // With XDG_CONFIG_DIRS unset, the config dirs fall back to /etc/xdg.
    desktop.set("XDG_CONFIG_DIRS", std::nullopt);
    // The empty entry between the two colons is dropped.
    desktop.set("XDG_DATA_DIRS", QStringLiteral("/a::/b"));
    desktop.set("XDG_CURRENT_DESKTOP", QStringLiteral("KDE"));
    const XdgDirectories dirs = XdgDirectories::FromEnvironment();
    EXPECT_EQ(dirs.configDirs, QStringList{"/etc/xdg"});
    EXPECT_EQ(dirs.dataDirs, QStringList({"/a", "/b"}));
    EXPECT_EQ(dirs.desktops, QStringList{"kde"});
    // The user's data folder comes first, then each data dir in order, each with applications
    // appended.
    EXPECT_EQ(dirs.applicationFolders(),
              QStringList({desktop.path("data/applications"), "/a/applications", "/b/applications"}));
}

} // namespace
