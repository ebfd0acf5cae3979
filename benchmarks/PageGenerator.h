// Generated HTML pages for the benchmarks: table-heavy markup of a chosen size, the same for every
// run, with CR LF line ends as documents have them.
#pragma once

#include <QString>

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
