/*
 * CommonDialog holds its settings in public fields. Each Show call builds a request from them,
 * asks platform().fileDialogs, and writes the answer back into the same fields. On cancel it
 * returns false and records cdlCancel only when CancelError is set. FilterIndex counts from 1 on
 * this side and from 0 in requests and answers. FilterFolders apply to one showing only.
 */
#include "platform/CommonDialog.h"

#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>

CommonDialog::CommonDialog(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("CommonDialog1"));
}

QStringList CommonDialog::ToNameFilters(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // The filter alternates description and patterns: "Pictures|*.gif;*.bmp|All|*.*" becomes
    // "Pictures (*.gif *.bmp)" and "All (*)". A trailing description without patterns is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        QString description = parts[i];
        // The toolkit reads the patterns from the last parenthesis; keep the caller's text ahead of it.
        out << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return out;
}

int CommonDialog::FilterIndexOf(const QString& filter, const QString& patterns)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // The patterns must match exactly. In the example above, "*.*" gives 2, and any text not
        // present gives 0.
        if (parts[i + 1] == patterns)
            return i / 2 + 1;
    }
    return 0;
}

bool CommonDialog::finishCancel()
{
    // A cancel sets the error only when the caller asked for it; otherwise it stays 0.
    m_lastError = CancelError ? cdlCancel : 0;
    return false;
}

static FileDialogRequest makeRequest(const CommonDialog& d)
{
    FileDialogRequest r;
    r.title = d.DialogTitle;
    r.startFolder = d.InitDir;
    // A NUL-joined multi-file result is not a usable starting name, so a name containing a NUL
    // character is not passed on.
    r.fileName = d.FileName.contains(QChar(0)) ? QString() : d.FileName;
    r.nameFilters = CommonDialog::ToNameFilters(d.Filter);
    // Converts to the 0-based index; FilterIndex 0 or below becomes the first entry.
    r.filterIndex = qMax(0, d.FilterIndex - 1);
    r.multiSelect = d.Flags & cdlOFNAllowMultiselect;
    r.overwritePrompt = d.Flags & cdlOFNOverwritePrompt;
    r.mustExist = d.Flags & cdlOFNFileMustExist;
    for (auto it = d.FilterFolders.cbegin(); it != d.FilterFolders.cend(); ++it)
        r.filterFolders.insert(it.key() - 1, it.value());
    return r;
}

static void storeFiles(CommonDialog& d, const FileDialogAnswer& a)
{
    d.FilterIndex = a.filterIndex + 1;
    if (a.paths.size() == 1) {
        d.FileName = a.paths.first();
        d.FileTitle = QFileInfo(d.FileName).fileName();
        return;
    }
    // Several files: the folder, then each name, separated by NUL characters.
    const QString folder = QFileInfo(a.paths.first()).absolutePath();
    QStringList parts{folder};
    for (const QString& p : a.paths)
        parts << QFileInfo(p).fileName();
    d.FileName = parts.join(QChar(0));
    d.FileTitle = parts.value(1);
}

bool CommonDialog::ShowOpen()
{
    m_lastError = 0;
    const FileDialogRequest request = makeRequest(*this);
    // Cleared once the request is built, so the folders apply to this showing only.
    FilterFolders.clear();
    const auto answer = platform().fileDialogs->open(request);
    if (!answer || answer->paths.isEmpty())
        return finishCancel();
    storeFiles(*this, *answer);
    return true;
}

bool CommonDialog::ShowSave()
{
    m_lastError = 0;
    const FileDialogRequest request = makeRequest(*this);
    FilterFolders.clear();
    const auto answer = platform().fileDialogs->save(request);
    if (!answer || answer->paths.isEmpty())
        return finishCancel();
    storeFiles(*this, *answer);
    return true;
}

bool CommonDialog::ShowColor()
{
    m_lastError = 0;
    // The current Color and title seed the picker; Color changes only on OK.
    const auto answer = platform().fileDialogs->color(Color, DialogTitle);
    if (!answer)
        return finishCancel();
    Color = *answer;
    return true;
}

bool CommonDialog::ShowFont()
{
    m_lastError = 0;
    FontChoice start;
    start.name = FontName;
    start.size = FontSize;
    start.bold = FontBold;
    start.italic = FontItalic;
    start.underline = FontUnderline;
    start.strikeout = FontStrikethru;
    start.color = Color;
    // The current font fields and Color seed the picker. On OK, only the font fields are written
    // back.
    const auto answer = platform().fileDialogs->font(start, DialogTitle);
    if (!answer)
        return finishCancel();
    FontName = answer->name;
    FontSize = answer->size;
    FontBold = answer->bold;
    FontItalic = answer->italic;
    FontUnderline = answer->underline;
    FontStrikethru = answer->strikeout;
    return true;
}
