// The site manager's Check Site on three kinds of site, each written to a temporary folder before
// timing:
// - BM_CheckSite: a generated site of 200 to 10,001 small pages (about 8 KB and 23 values each:
//   title, background, sixteen links with some anchors, two remote addresses, three images);
// - BM_CheckDocumentationSite: a generated site shaped like a large reference manual, a few pages
//   of several megabytes with thousands of ID anchors and tens of thousands of links to them, at
//   1x, 2x and 4x its page sizes (time per MB stays flat when the check is linear);
// - BM_CheckFolderSite: a real site, the folder named by QV_BENCH_SITE (by default the largest folder
//   holding an index.html under QV_BENCH_HTML, or /usr/share/doc) checked from its index.html,
//   at 1x, 2x and 4x its bytes (copies of the folder in subfolders, reached from one start page),
//   each beside linklint checking the same folders in the same run, when it is installed. With
//   QV_BENCH_ROWS naming a file, the rows of the last check of one copy are written to it, and
//   beneath them the problem rows of the one-page check of each page crawled, so that two builds'
//   findings on the same folder can be compared line by line.
// - BM_CheckFolderSiteInUtf16: the same folder checked as it is and with its pages in UTF-16 (form
//   0: little endian with a byte order mark, 1: big endian with one, 2: little endian without), the
//   processor time of each check and their ratio: what reading a page in UTF-16 costs.
// - BM_CheckSiteInTheWindow: the site manager's Check Site on one page of 1,000,000 links, every
//   second one to a missing page (the others lead to seven small pages, each missing its picture:
//   500,007 rows), and on one page of 200,000 links to missing pages (200,000 rows), beside the
//   check alone on the same page; each check runs in a process of its own, which reports its time
//   and its peak resident memory.
// In the generated sites some links, anchors and images are broken on purpose; the generator
// counts them, and a run whose report disagrees fails. The program's main() is in
// ColoringBenchmark.cpp.
#include "BenchSupport.h"

#include "common/FileListBoxes.h"
#include "platform/FakePlatform.h"
#include "platform/TextFile.h"
#include "site/LinkCheck.h"
#include "site/SiteCheck.h"
#include "site/SiteMngr.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

namespace {

constexpr int kLinksPerPage = 16;

struct GeneratedSite {
    std::unique_ptr<QTemporaryDir> dir;
    qint64 bytes = 0;
    qint64 values = 0;
    int expectedErrors = 0;
};

QByteArray pageName(int index, int pages)
{
    const int wrapped = index % pages;
    return wrapped == 0 ? QByteArray("index.html") : "page" + QByteArray::number(wrapped) + ".html";
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

GeneratedSite generateSite(int pages)
{
    GeneratedSite site;
    site.dir = std::make_unique<QTemporaryDir>();
    const QString root = site.dir->path() + QLatin1Char('/');
    QDir().mkpath(root + QStringLiteral("images"));
    for (int p = 0; p < 10; ++p)
        writeFile(root + QStringLiteral("images/pic%1.gif").arg(p), QByteArray(600 + p, 'G'));
    writeFile(root + QStringLiteral("images/bg.gif"), QByteArray(300, 'B'));

    quint32 seed = 2024;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    const QByteArray filler = "Plain words of the page fill the space between the links, as text does. ";
    int linkCounter = 0;
    for (int i = 0; i < pages; ++i) {
        QByteArray page;
        page.reserve(9000);
        page += "<HTML>\r\n<HEAD>\r\n<TITLE>Page " + QByteArray::number(i) + "</TITLE>\r\n</HEAD>\r\n";
        page += "<BODY BACKGROUND=\"images/bg.gif\">\r\n";
        page += "<!-- navigation of an older version: <A HREF=\"old.html\">old</A> -->\r\n";
        for (int s = 1; s <= 3; ++s)
            page += "<H2><A NAME=\"sec" + QByteArray::number(s) + "\">Section</A></H2>\r\n";
        site.values += 2;
        for (int k = 0; k < kLinksPerPage; ++k) {
            ++linkCounter;
            QByteArray target;
            if (k == 0) {
                target = pageName(i + 1, pages); // every page is reached
            } else if (linkCounter % 40 == 0) {
                target = "missing" + QByteArray::number(linkCounter) + ".html";
                ++site.expectedErrors;
            } else {
                target = pageName(int(next() % pages), pages);
                if (linkCounter % 9 == 0) {
                    const bool bad = linkCounter % 45 == 0;
                    target += bad ? "#nowhere" : "#sec" + QByteArray::number(1 + next() % 3);
                    site.expectedErrors += bad ? 1 : 0;
                }
            }
            page += "<P>" + filler + "<A HREF=\"" + target + "\">link " + QByteArray::number(k) + "</A>\r\n";
            page += filler + filler + filler + filler + filler + "</P>\r\n";
        }
        page += "<P><A HREF=\"http://example.com/page" + QByteArray::number(i)
            + ".html\">remote</A> <A HREF=\"mailto:webmaster@example.com\">mail</A></P>\r\n";
        for (int m = 0; m < 3; ++m) {
            const bool missing = (i * 3 + m) % 20 == 7;
            const QByteArray picture = missing ? QByteArray("gone.gif") : "pic" + QByteArray::number(next() % 10) + ".gif";
            page += "<IMG SRC=\"images/" + picture + "\" ALT=\"picture\"> ";
            site.expectedErrors += missing ? 1 : 0;
        }
        page += "\r\n</BODY>\r\n</HTML>\r\n";
        site.values += kLinksPerPage + 2 + 3;
        site.bytes += page.size();
        writeFile(root + QString::fromLatin1(pageName(i, pages)), page);
    }
    return site;
}

// Each generated site is written once and kept while the program runs.
template <typename Site>
const Site& generatedOnce(int argument, Site (*generate)(int))
{
    static std::map<int, Site> sites;
    auto it = sites.find(argument);
    if (it == sites.end())
        it = sites.emplace(argument, generate(argument)).first;
    return it->second;
}

// Checks the generated site in dir from its index.html in every round; false, with the benchmark
// skipped, when the counts of the check differ from what the generator wrote.
bool checkGeneratedSite(benchmark::State& state, const QTemporaryDir& dir, qsizetype pages, int errors)
{
    qsizetype queued = 0;
    int found = 0;
    for (auto _ : state) {
        SiteCheck check(dir.path(), QStringLiteral("index.html"));
        check.run();
        queued = check.queue().size();
        found = check.errorCount();
    }
    if (queued == pages && found == errors)
        return true;
    std::fprintf(stderr, "The check found %lld pages and %d errors, not %lld and %d\n", qlonglong(queued), found,
                 qlonglong(pages), errors);
    state.SkipWithError("the report's counts differ from the generated site");
    return false;
}

void BM_CheckSite(benchmark::State& state)
{
    const int pages = int(state.range(0));
    const GeneratedSite& site = generatedOnce(pages, generateSite);
    if (!checkGeneratedSite(state, *site.dir, pages, site.expectedErrors))
        return;
    state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["values_per_s"] =
        benchmark::Counter(double(site.values), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["site_MB"] = double(site.bytes) / (1024.0 * 1024.0);
    state.counters["values"] = double(site.values);
    state.counters["pages"] = double(pages);
    state.counters["errors"] = double(site.expectedErrors);
}
BENCHMARK(BM_CheckSite)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Arg(10001)->Unit(benchmark::kMillisecond);

// A manual of five pages: a short index, one page of 8 MB and three of 1.5 MB at 1x. Every section
// is marked by an ID (one in twenty by a NAME, in the written forms pages use) and holds four links
// to sections of its own page or another. One link in a thousand names a missing section, and each
// large page links to a missing file beside it.
struct ManualSite {
    std::unique_ptr<QTemporaryDir> dir;
    qint64 bytes = 0;
    qint64 anchorLinks = 0;
    qint64 anchors = 0;
    int pages = 0;
    int expectedErrors = 0;
};

ManualSite generateManual(int scale)
{
    struct Part {
        QByteArray name;
        QByteArray prefix;
        int sections;
    };
    constexpr int kSectionsPerMegabyte = 570;
    const Part parts[] = {{"all.html", "all-", 8 * kSectionsPerMegabyte * scale},
                          {"fs.html", "fs-", 3 * kSectionsPerMegabyte / 2 * scale},
                          {"net.html", "net-", 3 * kSectionsPerMegabyte / 2 * scale},
                          {"process.html", "proc-", 3 * kSectionsPerMegabyte / 2 * scale}};
    ManualSite site;
    site.dir = std::make_unique<QTemporaryDir>();
    const QString root = site.dir->path() + QLatin1Char('/');

    QByteArray index = "<!DOCTYPE html>\n<html lang=\"en\">\n<head><title>Manual</title>\n"
                       "<link rel=\"stylesheet\" href=\"style.css\"></head>\n<body>\n<ul>\n";
    for (const Part& part : parts)
        index += "<li><a href=\"" + part.name + "\">" + part.name + "</a></li>\n";
    index += "</ul>\n</body>\n</html>\n";
    writeFile(root + QStringLiteral("index.html"), index);
    writeFile(root + QStringLiteral("style.css"), "body { margin: 0 }\n");
    site.bytes += index.size();
    site.pages = 2 + int(std::size(parts));

    quint32 seed = 77;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    auto random = [&next](int below) { return int((quint32(next()) << 15 | next()) % quint32(below)); };
    const QByteArray filler = "The function returns a value that the caller passes on to the next step, "
                              "unless an error has been raised before. ";
    static const char* const kNameForms[] = {"<a name=\"%1\"></a>", "<a name='%1'></a>", "<a NAME = %1></a>",
                                             "<A Name = \"%1\"></A>"};
    qint64 link = 0;
    for (const Part& part : parts) {
        QByteArray page;
        page.reserve(qsizetype(part.sections) * 1800 + 4096);
        page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + part.name
            + "</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body class=\"api\" id=\"api-"
            + part.prefix + "\">\n<div id=\"toc\"><a href=\"index.html\">Index</a> <a href=\"" + part.name
            + ".json\">JSON</a></div>\n";
        ++site.expectedErrors;
        for (int s = 0; s < part.sections; ++s) {
            const QByteArray id = part.prefix + QByteArray::number(s);
            if (s % 20 == 19)
                page += "<section>" + QByteArray(kNameForms[(s / 20) % 4]).replace("%1", id) + "<h3>Section "
                    + QByteArray::number(s) + "</h3>\n";
            else
                page += "<section><h3 id=\"" + id + "\">Section " + QByteArray::number(s) + "</h3>\n";
            ++site.anchors;
            page += "<p>";
            for (int k = 0; k < 4; ++k) {
                ++link;
                QByteArray target;
                if (link % 1000 == 0) {
                    target = "#gone-" + QByteArray::number(link);
                    ++site.expectedErrors;
                } else {
                    const Part& other = k < 3 ? part : parts[random(int(std::size(parts)))];
                    QByteArray anchor = other.prefix + QByteArray::number(random(other.sections));
                    // Letter case is ignored as names are compared.
                    if (link % 13 == 0)
                        anchor = anchor.toUpper();
                    target = (&other == &part ? QByteArray() : other.name) + "#" + anchor;
                }
                page += filler + "<a href=\"" + target + "\"><code>step" + QByteArray::number(k) + "()</code></a> ";
                ++site.anchorLinks;
            }
            page += filler + filler + filler + filler + filler + filler + filler + "</p></section>\n";
        }
        page += "</body>\n</html>\n";
        site.bytes += page.size();
        writeFile(root + QString::fromLatin1(part.name), page);
    }
    return site;
}

void BM_CheckDocumentationSite(benchmark::State& state)
{
    const ManualSite& site = generatedOnce(int(state.range(0)), generateManual);
    if (!checkGeneratedSite(state, *site.dir, site.pages, site.expectedErrors))
        return;
    const double megabytes = double(site.bytes) / (1024.0 * 1024.0);
    state.counters["site_MB"] = megabytes;
    state.counters["MB_per_s"] = benchmark::Counter(megabytes, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["anchors"] = double(site.anchors);
    state.counters["anchor_links"] = double(site.anchorLinks);
    state.counters["errors"] = double(site.expectedErrors);
}
BENCHMARK(BM_CheckDocumentationSite)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The HTML folder the folder benchmarks read when QV_BENCH_SITE names none: that of the other
// benchmarks' pages (QV_BENCH_HTML), else /usr/share/doc.
QString htmlRoot()
{
    const QString html = qEnvironmentVariable("QV_BENCH_HTML");
    return html.isEmpty() ? QStringLiteral("/usr/share/doc") : html;
}

// The real site the folder check runs on: QV_BENCH_SITE, or else the largest folder under the HTML
// root that holds an index.html, counted in bytes of its files; empty when there is none.
QString folderSiteSource()
{
    const QString named = qEnvironmentVariable("QV_BENCH_SITE");
    if (!named.isEmpty())
        return named;
    QString largest;
    qint64 largestBytes = 0;
    for (QDirIterator starts(htmlRoot(), {QStringLiteral("index.html")}, QDir::Files, QDirIterator::Subdirectories);
         starts.hasNext();) {
        const QString folder = QFileInfo(starts.next()).absolutePath();
        qint64 bytes = 0;
        for (QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
            files.next();
            bytes += files.fileInfo().size();
        }
        if (bytes > largestBytes || (bytes == largestBytes && folder < largest)) {
            largest = folder;
            largestBytes = bytes;
        }
    }
    return largest;
}

// The folder QV_BENCH_SITE copied `copies` times into a temporary folder: the first copy at its top,
// the others in subfolders copy2, copy3, ...; with more than one copy, start.html links to each
// copy's index.html.
struct FolderSite {
    std::unique_ptr<QTemporaryDir> dir;
    QString start;
    qint64 bytes = 0;
};

// The processor time of this process so far.
double processorMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

bool copyFolder(const QString& from, const QString& to, qint64* bytes)
{
    QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString name = files.fileName();
        if (name == kLinkReportName || name == kBrokenLinksName)
            continue;
        const QString target = to + path.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(path, target))
            return false;
        *bytes += QFileInfo(target).size();
    }
    return true;
}

const FolderSite* folderSiteOf(const QString& source, int copies)
{
    static std::map<int, FolderSite> sites;
    auto it = sites.find(copies);
    if (it == sites.end()) {
        FolderSite site;
        site.dir = std::make_unique<QTemporaryDir>();
        const QString root = site.dir->path() + QLatin1Char('/');
        QByteArray start = "<HTML><HEAD><TITLE>Copies</TITLE></HEAD><BODY>\n<A HREF=\"index.html\">1</A>\n";
        bool ok = copyFolder(source, site.dir->path(), &site.bytes);
        for (int c = 2; c <= copies && ok; ++c) {
            const QByteArray folder = "copy" + QByteArray::number(c);
            ok = copyFolder(source, root + QString::fromLatin1(folder), &site.bytes);
            start += "<A HREF=\"" + folder + "/index.html\">" + QByteArray::number(c) + "</A>\n";
        }
        start += "</BODY></HTML>\n";
        site.start = QStringLiteral("index.html");
        if (copies > 1) {
            site.start = QStringLiteral("start.html");
            writeFile(root + site.start, start);
        }
        if (!ok)
            return nullptr;
        it = sites.emplace(copies, std::move(site)).first;
    }
    return &it->second;
}

// linklint on the whole folder: its wall time, its missing files and missing anchors.
struct LinklintRun {
    double ms = -1;
    int missingFiles = 0;
    int missingAnchors = 0;
};

LinklintRun runLinklint(const QString& program, const QString& folder, int copies)
{
    LinklintRun result;
    QTemporaryDir doc;
    // Every html file of the main folder and of each copy's folder (linklint finds them by the
    // folder, not through the start page).
    QStringList arguments{QStringLiteral("-root"), folder, QStringLiteral("-doc"), doc.path(),
                          QStringLiteral("-textonly"), QStringLiteral("-quiet"), QStringLiteral("-limit"),
                          QStringLiteral("100000"), QStringLiteral("/@")};
    for (int c = 2; c <= copies; ++c)
        arguments << QStringLiteral("/copy%1/@").arg(c);
    QProcess linklint;
    QElapsedTimer timer;
    timer.start();
    linklint.start(program, arguments);
    if (!linklint.waitForFinished(600000) || linklint.exitStatus() != QProcess::NormalExit)
        return result;
    result.ms = double(timer.nsecsElapsed()) / 1e6;
    // The summary goes to the error stream.
    const QString summary = QString::fromLocal8Bit(linklint.readAllStandardError() + linklint.readAllStandardOutput());
    static const QRegularExpression count(QStringLiteral("ERROR\\s+(\\d+) missing (\\w+)"));
    for (auto match = count.globalMatch(summary); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (m.captured(2) == QLatin1String("named"))
            result.missingAnchors += m.captured(1).toInt();
        else
            result.missingFiles += m.captured(1).toInt();
    }
    return result;
}

// The rows of a check of one copy, beneath them the problems the one-page check finds on each page
// crawled, and then the pages crawled, each line naming its page by its path in the folder.
void writeRows(const QString& file, const QString& folder, const QList<SiteRow>& rows, const QStringList& pages)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const QString root = folder + QLatin1Char('/');
    auto line = [&](const char* check, const SiteRow& row, const QString& page) {
        const QString where = page.startsWith(root) ? page.mid(root.size()) : page;
        out.write(QStringList{QString::fromLatin1(check), row.status, Str(row.icon), where, row.text, row.location}
                      .join(QLatin1Char('|'))
                      .toUtf8()
                  + '\n');
    };
    for (const SiteRow& row : rows)
        line("site", row, row.third);
    for (const QString& page : pages) {
        PageCheck check(page, page.left(page.lastIndexOf(QLatin1Char('/')) + 1));
        check.run();
        for (const SiteRow& row : check.rows()) {
            if (row.status != QLatin1String("OK"))
                line("page", row, page);
        }
    }
    for (const QString& page : pages)
        out.write("queue|" + page.mid(root.size()).toUtf8() + '\n');
}

// The real site's folder, absolute; empty, and the benchmark skipped, when there is none.
QString folderSiteOrSkip(benchmark::State& state)
{
    static const QString source = folderSiteSource();
    if (source.isEmpty() || !QFileInfo(source + QStringLiteral("/index.html")).isFile()) {
        state.SkipWithError("QV_BENCH_SITE does not name a folder holding index.html, nor does the HTML folder hold one");
        return {};
    }
    return QDir(source).absolutePath();
}

void BM_CheckFolderSite(benchmark::State& state)
{
    const QString source = folderSiteOrSkip(state);
    if (source.isEmpty())
        return;
    const FolderSite* site = folderSiteOf(source, int(state.range(0)));
    if (!site) {
        state.SkipWithError("the folder could not be copied");
        return;
    }
    const QString linklint = QStandardPaths::findExecutable(QStringLiteral("linklint"));

    double total = 0;
    double linklintTotal = 0;
    std::map<QString, int> statuses;
    QSet<QString> missingFiles;
    qsizetype pages = 0;
    QList<SiteRow> lastRows;
    QStringList lastQueue;
    LinklintRun theirs;
    for (auto _ : state) {
        SiteCheck check(site->dir->path(), site->start);
        QElapsedTimer timer;
        timer.start();
        check.run();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        total += seconds;
        pages = check.queue().size();
        lastRows = check.rows();
        lastQueue = check.queue();
        statuses.clear();
        missingFiles.clear();
        for (const SiteRow& row : check.rows()) {
            ++statuses[row.status];
            if (row.status == QLatin1String("Broken Link"))
                missingFiles << QDir::cleanPath(row.third.left(row.third.lastIndexOf(QLatin1Char('/')) + 1) + row.text);
        }
        if (!linklint.isEmpty()) {
            theirs = runLinklint(linklint, site->dir->path(), int(state.range(0)));
            linklintTotal += theirs.ms / 1000;
        }
    }
    if (const QString rowsFile = qEnvironmentVariable("QV_BENCH_ROWS"); !rowsFile.isEmpty() && state.range(0) == 1)
        writeRows(rowsFile, site->dir->path(), lastRows, lastQueue);
    const double rounds = double(state.iterations());
    state.counters["site_MB"] = double(site->bytes) / (1024.0 * 1024.0);
    state.counters["ms_per_MB"] = total / rounds * 1000 / (double(site->bytes) / (1024.0 * 1024.0));
    state.counters["pages"] = double(pages);
    state.counters["missing_files"] = double(missingFiles.size());
    state.counters["broken_links"] = double(statuses["Broken Link"]);
    state.counters["broken_anchors"] = double(statuses["Broken Anchor"]);
    int others = 0;
    for (const auto& [status, count] : statuses) {
        if (status != QLatin1String("Broken Link") && status != QLatin1String("Broken Anchor"))
            others += count;
    }
    state.counters["other_rows"] = double(others);
    if (!linklint.isEmpty() && theirs.ms >= 0) {
        state.counters["linklint_ms"] = linklintTotal / rounds * 1000;
        state.counters["ratio"] = total / linklintTotal;
        state.counters["linklint_missing_files"] = double(theirs.missingFiles);
        state.counters["linklint_missing_anchors"] = double(theirs.missingAnchors);
    }
}
BENCHMARK(BM_CheckFolderSite)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->ArgName("copies")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The forms of UTF-16 a page is converted to: little endian with its byte order mark (as the
// editor writes a page it keeps in UTF-16), big endian with it, and little endian without one.
enum class Utf16Form { LittleMarked, BigMarked, LittleUnmarked };

// The folder copied with every page (a file browsers show as a page) in UTF-16 of the form; nullptr
// when it could not be copied.
const FolderSite* utf16FolderSiteOf(const QString& source, Utf16Form form)
{
    static std::map<Utf16Form, FolderSite> sites;
    if (const auto made = sites.find(form); made != sites.end())
        return &made->second;
    FolderSite site;
    site.dir = std::make_unique<QTemporaryDir>();
    site.start = QStringLiteral("index.html");
    qint64 copied = 0;
    if (!copyFolder(source, site.dir->path(), &copied))
        return nullptr;
    const bool little = form != Utf16Form::BigMarked;
    for (QDirIterator files(site.dir->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         files.hasNext();) {
        const QString path = files.next();
        QFile f(path);
        if (!IsShownAsPage(files.fileName()) || !f.open(QIODevice::ReadOnly)) {
            site.bytes += files.fileInfo().size();
            continue;
        }
        const QByteArray bytes = f.readAll();
        f.close();
        QString text = DecodeText(bytes);
        const bool marked = text.startsWith(QChar(QChar::ByteOrderMark));
        if (form == Utf16Form::LittleUnmarked && marked)
            text.remove(0, 1);
        else if (form != Utf16Form::LittleUnmarked && !marked)
            text.prepend(QChar(QChar::ByteOrderMark));
        QStringEncoder utf16(little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
        const QByteArray wide = utf16.encode(text);
        writeFile(path, wide);
        site.bytes += wide.size();
    }
    return &sites.emplace(form, std::move(site)).first->second;
}

void BM_CheckFolderSiteInUtf16(benchmark::State& state)
{
    const QString source = folderSiteOrSkip(state);
    if (source.isEmpty())
        return;
    const FolderSite* sites[2] = {folderSiteOf(source, 1), utf16FolderSiteOf(source, Utf16Form(state.range(0)))};
    if (!sites[0] || !sites[1]) {
        state.SkipWithError("the folder could not be copied");
        return;
    }
    std::vector<double> cpuMs[2];
    qsizetype pages[2] = {0, 0};
    qsizetype rows[2] = {0, 0};
    int round = 0;
    for (auto _ : state) {
        // Rounds take the two in turn, starting each round with the other one.
        for (int k = 0; k < 2; ++k) {
            const int side = (k + round) % 2;
            QElapsedTimer timer;
            timer.start();
            const double start = processorMs();
            SiteCheck check(sites[side]->dir->path(), sites[side]->start);
            check.run();
            cpuMs[side].push_back(processorMs() - start);
            if (side == 1)
                state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
            pages[side] = check.queue().size();
            rows[side] = check.rows().size();
        }
        ++round;
    }
    const double utf8 = bench::median(cpuMs[0]);
    const double utf16 = bench::median(cpuMs[1]);
    state.counters["utf8_cpu_ms"] = utf8;
    state.counters["utf16_cpu_ms"] = utf16;
    state.counters["cpu_utf16_per_utf8"] = utf16 / utf8;
    state.counters["site_MB"] = double(sites[0]->bytes) / (1024.0 * 1024.0);
    state.counters["utf16_site_MB"] = double(sites[1]->bytes) / (1024.0 * 1024.0);
    state.counters["pages"] = double(pages[0]);
    state.counters["utf16_pages"] = double(pages[1]);
    state.counters["rows"] = double(rows[0]);
    state.counters["utf16_rows"] = double(rows[1]);
}
BENCHMARK(BM_CheckFolderSiteInUtf16)
    ->Arg(int(Utf16Form::LittleMarked))
    ->Arg(int(Utf16Form::BigMarked))
    ->Arg(int(Utf16Form::LittleUnmarked))
    ->ArgName("form")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The five passes over every HTML page of the folder QV_BENCH_SITE (or of the HTML root), read into
// memory first: the scan alone, without the disk and without checking a value.
void BM_ScanFolderPages(benchmark::State& state)
{
    const QString named = qEnvironmentVariable("QV_BENCH_SITE");
    const QString source = named.isEmpty() ? htmlRoot() : named;
    QList<QByteArray> pages;
    qint64 bytes = 0;
    for (QDirIterator files(source, {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files,
                            QDirIterator::Subdirectories);
         files.hasNext();) {
        QFile f(files.next());
        if (f.open(QIODevice::ReadOnly)) {
            pages << f.readAll();
            bytes += pages.last().size();
        }
    }
    if (pages.isEmpty()) {
        state.SkipWithError("no HTML pages under QV_BENCH_SITE or the HTML folder");
        return;
    }
    qint64 values = 0;
    for (auto _ : state) {
        values = 0;
        for (const QByteArray& bytes : pages) {
            const PageBuffer page(bytes);
            for (SitePass pass : kSitePasses) {
                PassScanner scanner(page, pass);
                while (const std::optional<ScannedValue> value = scanner.next())
                    values += value->length >= 0;
            }
        }
    }
    const double megabytes = double(bytes) / (1024.0 * 1024.0);
    state.counters["MB_per_s"] = benchmark::Counter(megabytes, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["site_MB"] = megabytes;
    state.counters["values"] = double(values);
}
BENCHMARK(BM_ScanFolderPages)->Unit(benchmark::kMillisecond);

// One start page of `links` links: with brokenEvery 1 every link leads to a missing page; with 2
// every second one does, and the others lead in turn to seven small pages, each naming a picture
// that is missing.
struct LinkPage {
    std::unique_ptr<QTemporaryDir> dir;
    qint64 bytes = 0;
    qint64 expectedRows = 0;
};

LinkPage generateLinkPage(int links, int brokenEvery)
{
    constexpr int kPagesBehind = 7;
    LinkPage site;
    site.dir = std::make_unique<QTemporaryDir>();
    const QString root = site.dir->path() + QLatin1Char('/');
    QByteArray page;
    page.reserve(qsizetype(links) * 48 + 256);
    page += "<HTML>\r\n<HEAD>\r\n<TITLE>Links</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<UL>\r\n";
    for (int k = 0; k < links; ++k) {
        const bool broken = k % brokenEvery == 0;
        const QByteArray target = broken ? "missing" + QByteArray::number(k) + ".html"
                                         : "page" + QByteArray::number(k / brokenEvery % kPagesBehind) + ".html";
        page += "<LI><A HREF=\"" + target + "\">Link " + QByteArray::number(k) + "</A>\r\n";
        site.expectedRows += broken ? 1 : 0;
    }
    page += "</UL>\r\n</BODY>\r\n</HTML>\r\n";
    writeFile(root + QStringLiteral("index.html"), page);
    site.bytes = page.size();
    if (brokenEvery > 1) {
        for (int p = 0; p < kPagesBehind; ++p) {
            writeFile(root + QStringLiteral("page%1.html").arg(p),
                      "<HTML><HEAD><TITLE>Page " + QByteArray::number(p)
                          + "</TITLE></HEAD><BODY><IMG SRC=\"gone.gif\"></BODY></HTML>\r\n");
        }
        site.expectedRows += kPagesBehind;
    }
    return site;
}

const LinkPage& linkPageOnce(int links, int brokenEvery)
{
    static std::map<std::pair<int, int>, LinkPage> sites;
    auto it = sites.find({links, brokenEvery});
    if (it == sites.end())
        it = sites.emplace(std::pair{links, brokenEvery}, generateLinkPage(links, brokenEvery)).first;
    return it->second;
}

struct ChildCheck {
    double ms = -1;
    double cpuMs = -1;
    double mib = -1;
    qint64 rows = -1;
};

ChildCheck runCheckChild(const QString& folder, const QString& mode)
{
    ChildCheck result;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak-memory-child"), folder, mode});
    if (!child.waitForFinished(900000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return result;
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 4)
        return result;
    result.ms = figures[0].toDouble();
    result.cpuMs = figures[1].toDouble();
    result.mib = figures[2].toDouble() / 1024;
    result.rows = figures[3].toLongLong();
    return result;
}

void BM_CheckSiteInTheWindow(benchmark::State& state)
{
    const LinkPage& site = linkPageOnce(int(state.range(0)), int(state.range(1)));
    const QStringList modes = {QStringLiteral("site-window"), QStringLiteral("site-engine")};
    std::map<QString, std::vector<double>> ms;
    std::map<QString, std::vector<double>> cpuMs;
    std::map<QString, std::vector<double>> mib;
    int round = 0;
    for (auto _ : state) {
        // Rounds take the two in turn, starting each round with the other one.
        for (qsizetype k = 0; k < modes.size(); ++k) {
            const QString& mode = modes[(k + round) % modes.size()];
            const ChildCheck run = runCheckChild(site.dir->path(), mode);
            if (run.ms < 0 || run.rows != site.expectedRows) {
                std::fprintf(stderr, "%s: %lld rows, not %lld\n", qPrintable(mode), qlonglong(run.rows),
                             qlonglong(site.expectedRows));
                state.SkipWithError("a check did not report, or reported other rows");
                return;
            }
            ms[mode].push_back(run.ms);
            cpuMs[mode].push_back(run.cpuMs);
            mib[mode].push_back(run.mib);
            if (mode == modes[0])
                state.SetIterationTime(run.ms / 1000);
        }
        ++round;
    }
    const double window = bench::median(ms[modes[0]]);
    const double engine = bench::median(ms[modes[1]]);
    state.counters["window_ms"] = window;
    state.counters["engine_ms"] = engine;
    state.counters["window_per_engine"] = window / engine;
    // The processor time of the same checks, which other work on the machine disturbs less.
    const double windowCpu = bench::median(cpuMs[modes[0]]);
    const double engineCpu = bench::median(cpuMs[modes[1]]);
    state.counters["window_cpu_ms"] = windowCpu;
    state.counters["engine_cpu_ms"] = engineCpu;
    state.counters["cpu_window_per_engine"] = windowCpu / engineCpu;
    state.counters["window_MiB"] = bench::median(mib[modes[0]]);
    state.counters["engine_MiB"] = bench::median(mib[modes[1]]);
    state.counters["rows"] = double(site.expectedRows);
    state.counters["page_MB"] = double(site.bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_CheckSiteInTheWindow)
    ->ArgNames({"links", "broken_every"})
    ->Args({1000000, 2})
    ->Args({200000, 1})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

namespace bench {

int siteCheckChild(const QString& folder, const QString& mode)
{
    FakePlatform fakes;
    fakes.install();
    const QString start = QStringLiteral("index.html");
    QElapsedTimer timer;
    double processorStart = 0;
    qint64 rows = -1;
    if (mode == QLatin1String("site-engine")) {
        timer.start();
        processorStart = processorMs();
        SiteCheck check(folder, start);
        check.run();
        rows = check.rows().size();
    } else if (mode == QLatin1String("site-window")) {
        SiteMngr window;
        window.show();
        window.Dir1->setPath(folder);
        const QList<QListWidgetItem*> found = window.File1->findItems(start, Qt::MatchExactly);
        if (found.isEmpty())
            return 2;
        {
            // Selected without the click, which would analyse the page first.
            const QSignalBlocker quiet(window.File1);
            window.File1->setCurrentItem(found.first());
        }
        settle();
        timer.start();
        processorStart = processorMs();
        window.Command2->click();
        settle();
        rows = window.findChild<QAbstractItemView*>(QStringLiteral("ListView1"))->model()->rowCount();
    } else {
        return 2;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const double processor = processorMs() - processorStart;
    const qint64 kib = peakResidentKiB();
    if (kib < 0)
        return 3;
    std::printf("%.1f %.1f %lld %lld\n", ms, processor, qlonglong(kib), qlonglong(rows));
    return 0;
}

} // namespace bench
