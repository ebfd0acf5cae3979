// The site manager's Check Site on a generated site of 200 to 2,000 pages (about 8 KB and 23 values
// each: title, background, sixteen links with some anchors, two remote addresses, three images),
// written to a temporary folder before timing. Some links, anchors and images are broken on purpose;
// the generator counts them, and a run whose report disagrees fails. Reported: pages per second,
// values per second, and the counts of the last run. The program's main() is in ColoringBenchmark.cpp.
#include "site/SiteCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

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

const GeneratedSite& siteOf(int pages)
{
    static std::map<int, GeneratedSite> sites;
    auto it = sites.find(pages);
    if (it == sites.end())
        it = sites.emplace(pages, generateSite(pages)).first;
    return it->second;
}

void BM_CheckSite(benchmark::State& state)
{
    const int pages = int(state.range(0));
    const GeneratedSite& site = siteOf(pages);
    qsizetype queued = 0;
    int errors = 0;
    for (auto _ : state) {
        SiteCheck check(site.dir->path(), QStringLiteral("index.html"));
        check.run();
        queued = check.queue().size();
        errors = check.errorCount();
    }
    if (queued != pages || errors != site.expectedErrors) {
        state.SkipWithError("the report's counts differ from the generated site");
        return;
    }
    state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["values_per_s"] =
        benchmark::Counter(double(site.values), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["site_MB"] = double(site.bytes) / (1024.0 * 1024.0);
    state.counters["values"] = double(site.values);
    state.counters["pages"] = double(queued);
    state.counters["errors"] = double(errors);
}
BENCHMARK(BM_CheckSite)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
