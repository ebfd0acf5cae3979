// HTML pages for the benchmarks, with CR LF line ends as documents have them: generated table-heavy
// markup of a chosen size, the same for every run, or real pages joined end to end.
#pragma once

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

// A page of about targetBytes characters (never more): a head, then tables of rows and cells with
// links, images and plain text, then the closing tags. The text holds no "<WBR>" and no "QV".
inline QString GenerateTablePage(qsizetype targetBytes)
{
    static const char* const kWords[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot",
                                         "golf",  "hotel", "india",   "juliet", "kilo", "lima"};
    const QString head = QStringLiteral(
        "<HTML>\r\n<HEAD>\r\n<TITLE>Generated page</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"#FFFFFF\">\r\n");
    const QString tail = QStringLiteral("</BODY>\r\n</HTML>\r\n");
    QString page;
    page.reserve(targetBytes);
    page += head;
    quint32 seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    int table = 0;
    while (true) {
        QString block = QStringLiteral("<TABLE BORDER=\"1\" CELLPADDING=\"2\" WIDTH=\"100%\">\r\n");
        const int rows = 8 + int(next() % 8);
        for (int r = 0; r < rows; ++r) {
            block += QStringLiteral("\t<TR>\r\n");
            for (int c = 0; c < 5; ++c) {
                const QString word = QString::fromLatin1(kWords[next() % 12]);
                block += QStringLiteral("\t\t<TD ALIGN=\"left\">");
                switch (next() % 4) {
                case 0:
                    block += QStringLiteral("<A HREF=\"page%1.html\">%2</A>").arg(next() % 500).arg(word);
                    break;
                case 1:
                    block += QStringLiteral("<IMG SRC=\"images/%1.gif\" ALT=\"%1\">").arg(word);
                    break;
                default:
                    block += word + QStringLiteral(" ") + QString::number(table * 100 + r * 5 + c);
                }
                block += QStringLiteral("</TD>\r\n");
            }
            block += QStringLiteral("\t</TR>\r\n");
        }
        block += QStringLiteral("</TABLE>\r\n<P>Table %1</P>\r\n").arg(++table);
        if (page.size() + block.size() + tail.size() > targetBytes)
            break;
        page += block;
    }
    page += tail;
    return page;
}

// The HTML files under folder (sorted by path), each with CR LF line ends and without "<WBR>" or
// "QVFINDME", which the find and replace benchmarks place themselves. A file holding a NUL byte
// (UTF-16, a picture by another name) is no page of text, and a page holding it would not open:
// it is left out.
inline const QStringList& RealHtmlPages(const QString& folder)
{
    static QString readFrom;
    static QStringList pages;
    if (readFrom == folder)
        return pages;
    readFrom = folder;
    pages.clear();
    QStringList paths;
    QDirIterator it(folder, {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files,
                    QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext())
        paths << it.next();
    std::sort(paths.begin(), paths.end());
    static const QRegularExpression markers(QStringLiteral("<WBR>|QVFINDME"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lineEnds(QStringLiteral("\\r\\n|\\r|\\n"));
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        if (bytes.contains('\0'))
            continue;
        QString text = QString::fromUtf8(bytes);
        text.remove(markers);
        text.replace(lineEnds, QStringLiteral("\r\n"));
        if (!text.isEmpty())
            pages << text;
    }
    return pages;
}

// A page of about targetBytes characters (never more). With QV_BENCH_HTML naming a folder, the
// HTML files under it joined end to end, in turn, as often as needed, the last one cut after a line
// end; otherwise GenerateTablePage's.
inline QString BenchmarkPage(qsizetype targetBytes)
{
    const QString folder = qEnvironmentVariable("QV_BENCH_HTML");
    if (folder.isEmpty())
        return GenerateTablePage(targetBytes);
    const QStringList& pages = RealHtmlPages(folder);
    if (pages.isEmpty())
        qFatal("QV_BENCH_HTML: no HTML files under %s", qPrintable(folder));
    QString page;
    page.reserve(targetBytes);
    for (qsizetype k = 0;; ++k) {
        const QString& next = pages[k % pages.size()];
        if (page.size() + next.size() <= targetBytes) {
            page += next;
            continue;
        }
        // A search from a negative place counts from the end of the page: with less room than a
        // line end, nothing of it fits.
        const qsizetype room = targetBytes - page.size();
        const qsizetype cut = room < 2 ? -1 : next.lastIndexOf(QStringLiteral("\r\n"), room - 2);
        if (cut >= 0)
            page += QStringView(next).left(cut + 2);
        return page;
    }
}
