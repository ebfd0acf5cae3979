// Relative links: the link from a document's folder to a chosen folder, followed from the document's
// folder, arrives at the chosen folder, whatever the folders' names hold.
#include "FuzzSupport.h"

#include "settings/Pickers.h"

#include <QStringList>
#include <QUrl>

namespace {

// An absolute folder path of one to four names, ending in "/".
QString folderFrom(FuzzedDataProvider& data)
{
    static const QString alphabet = QStringLiteral("aAb %#?\".:\\\u00e9");
    QString path = QStringLiteral("/");
    const int depth = data.ConsumeIntegralInRange<int>(0, 4);
    for (int i = 0; i < depth; ++i) {
        QString name = TextFrom(data, alphabet, 3);
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            name = QStringLiteral("d");
        path += name + u'/';
    }
    return path;
}

// Follows a link of "../" steps and names from a folder, as a browser does with a relative address.
QString follow(const QString& folder, const QString& link)
{
    QStringList parts = folder.split(u'/', Qt::SkipEmptyParts);
    for (const QString& step : QUrl::fromPercentEncoding(link.toUtf8()).split(u'/', Qt::SkipEmptyParts)) {
        if (step == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
        } else {
            parts << step;
        }
    }
    return QLatin1Char('/') + parts.join(u'/') + (parts.isEmpty() ? QString() : QStringLiteral("/"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const QString documentFolder = folderFrom(data);
    QString target = folderFrom(data);
    const QString document = documentFolder + QStringLiteral("page.htm");
    // The chosen folder may come with or without its final "/".
    if (target.size() > 1 && data.ConsumeBool())
        target.chop(1);
    const QString link = RelativeLinkFor(document, target);
    const QString wanted = target.endsWith(u'/') ? target : target + u'/';
    FUZZ_CHECK(link.isEmpty() || link.endsWith(u'/'), "a link to a folder ends in a slash");
    FUZZ_CHECK(!link.startsWith(u'/'), "the link is relative");
    FUZZ_CHECK(!link.contains(u':') && !link.contains(u'\\'), "no name reads as a scheme or a folder separator");
    FUZZ_CHECK(follow(documentFolder, link) == wanted, "the link leads to the chosen folder");
    return 0;
}
