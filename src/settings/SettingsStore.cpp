#include "settings/SettingsStore.h"

#include "platform/FileAccess.h"
#include "platform/Platform.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <QtDebug>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class TokenKind { Section, Key, Value };

bool isControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

bool needsQuotes(const QString& text, TokenKind kind)
{
    if (text.isEmpty())
        return kind != TokenKind::Value;
    if (text.front().isSpace() || text.back().isSpace() || text.front() == u'"')
        return true;
    for (QChar c : text) {
        if (isControl(c))
            return true;
        if (kind == TokenKind::Key && c == u'=')
            return true;
        if (kind == TokenKind::Section && (c == u'[' || c == u']'))
            return true;
    }
    if (kind == TokenKind::Key && (text.front() == u';' || text.front() == u'#' || text.front() == u'['))
        return true;
    return false;
}

QString quoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (isControl(c))
                out += QStringLiteral("\\x%1").arg(int(c.unicode()), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

QString encode(const QString& text, TokenKind kind)
{
    return needsQuotes(text, kind) ? quoted(text) : text;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Reads a quoted token starting at line[pos] == '"'. On success pos is just past the closing quote.
std::optional<QString> readQuoted(QStringView line, qsizetype& pos)
{
    QString out;
    qsizetype i = pos + 1;
    while (i < line.size()) {
        const QChar c = line[i];
        if (c == u'"') {
            pos = i + 1;
            return out;
        }
        if (c == u'\\' && i + 1 < line.size()) {
            const QChar e = line[i + 1];
            switch (e.unicode()) {
            case '\\': out += u'\\'; i += 2; continue;
            case '"': out += u'"'; i += 2; continue;
            case 'n': out += u'\n'; i += 2; continue;
            case 'r': out += u'\r'; i += 2; continue;
            case 't': out += u'\t'; i += 2; continue;
            case 'x':
                if (i + 3 < line.size() && hexDigit(line[i + 2]) >= 0 && hexDigit(line[i + 3]) >= 0) {
                    out += QChar(char16_t(hexDigit(line[i + 2]) * 16 + hexDigit(line[i + 3])));
                    i += 4;
                    continue;
                }
                break;
            default:
                break;
            }
        }
        out += c;
        ++i;
    }
    return std::nullopt;
}

qsizetype skipSpaces(QStringView line, qsizetype pos)
{
    while (pos < line.size() && line[pos].isSpace())
        ++pos;
    return pos;
}

// A value is quoted only when it has to be; a hand-written one that merely starts with a quote
// but does not end where the quoted token does is taken as it stands.
QString decodeValue(QStringView text)
{
    if (!text.isEmpty() && text.front() == u'"') {
        qsizetype pos = 0;
        if (auto token = readQuoted(text, pos); token && pos == text.size())
            return *token;
    }
    return text.toString();
}

enum class LineKind { Other, Header, Entry };

// What one line of an INI file is; name gets a header's section, key and value an entry's.
LineKind classify(QStringView line, QString* name, QString* key, QString* value)
{
    if (line.endsWith(u'\r'))
        line.chop(1);
    qsizetype pos = skipSpaces(line, 0);
    if (pos >= line.size())
        return LineKind::Other;
    const QChar first = line[pos];
    if (first == u';' || first == u'#')
        return LineKind::Other;
    if (first == u'[') {
        pos = skipSpaces(line, pos + 1);
        std::optional<QString> section;
        if (pos < line.size() && line[pos] == u'"') {
            section = readQuoted(line, pos);
            if (section) {
                pos = skipSpaces(line, pos);
                if (pos >= line.size() || line[pos] != u']')
                    section.reset();
            }
        } else {
            const qsizetype close = line.lastIndexOf(u']');
            if (close >= pos)
                section = line.mid(pos, close - pos).trimmed().toString();
        }
        if (!section)
            return LineKind::Other;
        *name = *section;
        return LineKind::Header;
    }
    if (first == u'"') {
        auto token = readQuoted(line, pos);
        if (!token)
            return LineKind::Other;
        pos = skipSpaces(line, pos);
        if (pos >= line.size() || line[pos] != u'=')
            return LineKind::Other;
        *key = *token;
    } else {
        const qsizetype eq = line.indexOf(u'=', pos);
        if (eq < 0)
            return LineKind::Other;
        *key = line.mid(pos, eq - pos).trimmed().toString();
        pos = eq;
    }
    *value = decodeValue(line.mid(pos + 1).trimmed());
    return LineKind::Entry;
}

QString entryLine(const QString& key, const QString& value)
{
    return encode(key, TokenKind::Key) + u'=' + encode(value, TokenKind::Value);
}

using std::chrono::milliseconds;

struct PendingValue {
    QString section;
    QString key;
    QString value;
};

struct Store {
    QString overridePath;
    QString defaultPath; // worked out on first use; reads must stay cheap
    QString loadedPath;
    bool loaded = false;
    // False when the file exists but could not be read: then nothing is written over it.
    bool readable = true;
    QString readCause;
    // Why the lock cannot be taken, found as the store was read: nothing is written for the run.
    QString lockCause;
    IniDocument document;
    // Values of this session the lock kept out of the file, in the order they were written.
    QList<PendingValue> pending;
    milliseconds writePatience = kSettingsWritePatience;
    milliseconds lastWritePatience = kSettingsLastWritePatience;
};

Store& store()
{
    static Store instance;
    return instance;
}

QString defaultSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Quorvan/Quorvan.ini");
}

// Where a symbolic link at path leads, when it leads to nothing (as to a drive not mounted yet).
std::optional<QString> danglingLinkTarget(const QString& path)
{
    const QByteArray name = EncodeFileName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return std::nullopt;
    if (::stat(name.constData(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR))
        return std::nullopt;
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink(name.constData(), target.data(), size_t(target.size()));
    target.truncate(qMax<ssize_t>(n, 0));
    return DecodeFileName(target);
}

// The store file as it is on disk now: an empty document when there is none, nothing when it
// exists and cannot be read (a folder, a pipe, no permission, too large), or is a link to nothing,
// which a write would replace by a file of its own.
std::optional<IniDocument> readStoreFile(const QString& path, QString* failure = nullptr)
{
    FileError error;
    const std::optional<QByteArray> bytes = ReadFileBytes(path, &error);
    if (bytes)
        return IniDocument::parse(*bytes);
    QString cause = error.cause();
    if (error.problem == FileProblem::Missing) {
        const std::optional<QString> target = danglingLinkTarget(path);
        if (!target)
            return IniDocument();
        cause = QStringLiteral("It is a symbolic link to %1, which is not there.").arg(PrintableFileName(*target));
    }
    if (failure)
        *failure = cause;
    qWarning("Settings file %s cannot be read: %s", qPrintable(path), qPrintable(cause));
    return std::nullopt;
}

QString lockPathOf(const QString& storePath) { return storePath + QStringLiteral(".lock"); }

// A lock holds a process id, a program and a host name: a few dozen bytes.
constexpr qint64 kMaxLockBytes = 4 * 1024;

// Why the lock file cannot be taken; empty when it can. Only a regular file of a few bytes, or none
// yet, is a lock: a pipe would block the start, a link to a device would be read without end, a large
// file would be read whole before it is judged, and anything else would make each write wait in vain.
QString lockProblem(const QString& lockPath)
{
    struct stat st {};
    if (::lstat(EncodeFileName(lockPath).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? QString() : SystemErrorText(errno) + QLatin1Char('.');
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("It is a symbolic link; only a file of its own serves as the lock.");
    FileError error;
    if (S_ISDIR(st.st_mode))
        error.problem = FileProblem::Folder;
    else if (!S_ISREG(st.st_mode))
        error.problem = FileProblem::NotRegular;
    else if (st.st_size > kMaxLockBytes)
        return QStringLiteral("It is larger than %1 KB; a lock of this program holds a few bytes.")
            .arg(kMaxLockBytes / 1024);
    return error.cause();
}

Store& loadedStore()
{
    Store& s = store();
    const QString path = SettingsFilePath();
    if (s.loaded && s.loadedPath == path)
        return s;
    s.loaded = true;
    s.loadedPath = path;
    s.readCause.clear();
    std::optional<IniDocument> document = readStoreFile(path, &s.readCause);
    s.readable = document.has_value();
    s.document = document ? std::move(*document) : IniDocument();
    s.lockCause = lockProblem(lockPathOf(path));
    return s;
}

} // namespace

IniDocument IniDocument::parse(const QByteArray& bytes)
{
    IniDocument doc;
    QByteArrayView text(bytes);
    // A byte order mark is no part of the first line.
    doc.m_byteOrderMark = text.startsWith("\xEF\xBB\xBF");
    if (doc.m_byteOrderMark)
        text = text.sliced(3);
    if (text.contains("\r\n"))
        doc.m_lineEnd = "\r\n";
    // Line by line, so a line that is not UTF-8 changes no other; the line end after the last line
    // is not a line of its own. A mark at a line's start is a character of the line.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isValidUtf8())
            doc.m_lines.append(Line{utf8.decode(line), {}});
        else
            doc.m_lines.append(Line{QString::fromLatin1(line), line.toByteArray()});
        start = end + 1;
    }
    doc.index();
    return doc;
}

void IniDocument::index()
{
    m_sections.clear();
    m_sectionIndex.clear();
    m_keyLines.clear();
    m_insertAt.clear();
    QString section;
    m_insertAt.insert(section, 0);
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        QString name, key, value;
        switch (classify(m_lines[i].text, &name, &key, &value)) {
        case LineKind::Other:
            break;
        case LineKind::Header:
            section = name;
            // A section with no keys still exists, as it did in the file.
            if (!m_sectionIndex.contains(section)) {
                m_sectionIndex.insert(section, m_sections.size());
                m_sections.append(Section{section, {}, {}});
            }
            m_insertAt.insert(section, i + 1);
            break;
        case LineKind::Entry: {
            auto s = m_sectionIndex.constFind(section);
            if (s == m_sectionIndex.constEnd()) {
                s = m_sectionIndex.insert(section, m_sections.size());
                m_sections.append(Section{section, {}, {}});
            }
            Section& sec = m_sections[*s];
            const auto k = sec.keyIndex.constFind(key);
            if (k != sec.keyIndex.constEnd()) {
                sec.entries[*k].second = value;
            } else {
                sec.keyIndex.insert(key, sec.entries.size());
                sec.entries.append({key, value});
            }
            m_keyLines[section].insert(key, i);
            m_insertAt.insert(section, i + 1);
            break;
        }
        }
    }
}

QByteArray IniDocument::toBytes() const
{
    QByteArray out = m_byteOrderMark ? "\xEF\xBB\xBF" : "";
    for (const Line& line : m_lines)
        out += (line.bytes.isNull() ? line.text.toUtf8() : line.bytes) + m_lineEnd;
    return out;
}

const QString* IniDocument::value(const QString& section, const QString& key) const
{
    const auto s = m_sectionIndex.constFind(section);
    if (s == m_sectionIndex.constEnd())
        return nullptr;
    const Section& sec = m_sections[*s];
    const auto k = sec.keyIndex.constFind(key);
    if (k == sec.keyIndex.constEnd())
        return nullptr;
    return &sec.entries[*k].second;
}

bool IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    if (const QString* stored = this->value(section, key)) {
        // isNull differs between "" and a null string; both are the empty value here.
        if (*stored == value)
            return false;
        m_lines[m_keyLines.value(section).value(key)] = Line{entryLine(key, value), {}};
    } else if (m_sectionIndex.contains(section) || section.isEmpty()) {
        m_lines.insert(m_insertAt.value(section, 0), Line{entryLine(key, value), {}});
    } else {
        if (!m_lines.isEmpty() && !m_lines.last().text.trimmed().isEmpty())
            m_lines.append(Line{});
        m_lines.append(Line{u'[' + encode(section, TokenKind::Section) + u']', {}});
        m_lines.append(Line{entryLine(key, value), {}});
    }
    index();
    return true;
}

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    const QString* stored = loadedStore().document.value(section, key);
    if (!stored)
        return defaultValue;
    // Never hand out a null string for a stored empty value, so callers may test isNull too.
    return stored->isNull() ? QStringLiteral("") : *stored;
}

std::optional<QString> TryGetSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    Store& s = loadedStore();
    if (!s.readable && !s.document.value(section, key))
        return std::nullopt;
    return GetSetting(section, key, defaultValue);
}

namespace {

enum class LockTaken { Yes, Held, NoneCanBeMade };

// Takes the store's lock, trying again in short steps of varied length while another instance
// holds it, not in ever longer ones: a writer that backs off seldom tries in the moment between one
// holder letting go and the next taking it, and a few others writing in turn keep it out. Qt takes
// over a lock whose process has ended, and one older than its stale time (30 s) when no process
// keeps its native lock on the file; a living holder keeps that, also while it is stopped.
LockTaken takeLock(QLockFile& lock, milliseconds patience)
{
    const QDeadlineTimer deadline(patience);
    for (;;) {
        if (lock.tryLock(0))
            return LockTaken::Yes;
        if (lock.error() != QLockFile::LockFailedError)
            return LockTaken::NoneCanBeMade;
        if (deadline.hasExpired())
            return LockTaken::Held;
        QThread::msleep(qMin<qint64>(deadline.remainingTime(), QRandomGenerator::global()->bounded(1, 6)));
    }
}

// Writes the values waiting into the file as it is now, under the lock, each changing only its key;
// the caller has found the lock usable (lockProblem). False when they could not be written: they
// wait for the next write, and the session keeps them.
bool writePending(Store& s, milliseconds patience)
{
    QDir().mkpath(QFileInfo(s.loadedPath).absolutePath());
    // One writer at a time, each starting from what the others left in the file. Where no lock can
    // be made at all (a folder that takes no new files, holding a file that takes writes) no other
    // instance holds one either, and the write goes ahead without it.
    QLockFile lock(lockPathOf(s.loadedPath));
    if (takeLock(lock, patience) == LockTaken::Held)
        return false;
    std::optional<IniDocument> current = readStoreFile(s.loadedPath);
    if (!current)
        return false;
    s.document = std::move(*current);
    bool changed = false;
    for (const PendingValue& value : std::as_const(s.pending))
        changed = s.document.setValue(value.section, value.key, value.value) || changed;
    WriteError error;
    if (changed && !WriteFileBytes(s.loadedPath, s.document.toBytes(), UserDataFolder(), &error)) {
        qWarning("Settings file %s cannot be written: %s", qPrintable(s.loadedPath), qPrintable(error.text()));
        return false;
    }
    s.pending.clear();
    return true;
}

} // namespace

void SaveSetting(const QString& section, const QString& key, const QString& value)
{
    Store& s = loadedStore();
    if (!s.readable) {
        // Writing now would replace the whole unreadable file with this one value.
        if (s.document.setValue(section, key, value))
            qWarning("Settings file %s was not readable; %s/%s is kept for this session only",
                     qPrintable(s.loadedPath), qPrintable(section), qPrintable(key));
        return;
    }
    // Looked at before every write, as the lock is opened and read by its name.
    if (const QString lockPath = lockPathOf(s.loadedPath); !s.lockCause.isEmpty() || !lockProblem(lockPath).isEmpty()) {
        if (s.document.setValue(section, key, value))
            qWarning("Settings lock %s is not a file; %s/%s is kept for this session only", qPrintable(lockPath),
                     qPrintable(section), qPrintable(key));
        return;
    }
    // Once a write has waited in vain, the rest of a burst (the Options dialog writes dozens) try
    // once each rather than freeze the window again; the first that gets the lock writes them all.
    const milliseconds patience = s.pending.isEmpty() ? s.writePatience : milliseconds(0);
    const auto same = std::find_if(s.pending.begin(), s.pending.end(), [&](const PendingValue& p) {
        return p.section == section && p.key == key;
    });
    if (same != s.pending.end())
        same->value = value;
    else
        s.pending.append(PendingValue{section, key, value});
    // Read back for the session when the lock or the file kept it out.
    if (!writePending(s, patience))
        s.document.setValue(section, key, value);
}

void ReadSettingsAfresh()
{
    Store& s = store();
    // A store not read yet is read on first use; one that could not be read keeps this session's
    // values in memory only, which a fresh read must not drop.
    if (!s.loaded || !s.readable || s.loadedPath != SettingsFilePath())
        return;
    std::optional<IniDocument> current = readStoreFile(s.loadedPath);
    if (!current)
        return;
    s.document = std::move(*current);
    for (const PendingValue& value : std::as_const(s.pending))
        s.document.setValue(value.section, value.key, value.value);
}

QStringList WritePendingSettings()
{
    Store& s = store();
    if (s.pending.isEmpty()
        || (lockProblem(lockPathOf(s.loadedPath)).isEmpty() && writePending(s, s.lastWritePatience)))
        return {};
    QStringList names;
    for (const PendingValue& value : std::as_const(s.pending))
        names << value.section + u'/' + value.key;
    qWarning("Settings file %s could not be written; these settings are kept for this session only: %s",
             qPrintable(s.loadedPath), qPrintable(names.join(QLatin1String(", "))));
    return names;
}

QString SettingsNotKeptCause()
{
    const Store& s = loadedStore();
    if (!s.readable)
        return s.readCause;
    if (!s.lockCause.isEmpty())
        return s.lockCause;
    const QByteArray name = EncodeFileName(s.loadedPath);
    struct stat status {};
    if (::stat(name.constData(), &status) == 0) {
        if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0)
            return {};
        return errno == EACCES || errno == EPERM ? QStringLiteral("It is read-only.")
                                                 : SystemErrorText(errno) + QLatin1Char('.');
    }
    // No file yet: the nearest folder on its way must take the folders and the file still to come.
    QString folder = QFileInfo(s.loadedPath).absolutePath();
    while (!QFileInfo::exists(folder) && QFileInfo(folder).absolutePath() != folder)
        folder = QFileInfo(folder).absolutePath();
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("Its folder cannot be made: %1 is not a folder.").arg(PrintableFileName(folder));
    if (::faccessat(AT_FDCWD, EncodeFileName(folder).constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return QStringLiteral("It cannot be made: the folder %1 takes no new files.").arg(PrintableFileName(folder));
    return {};
}

QString SettingsNotKeptMessage()
{
    const QString cause = SettingsNotKeptCause();
    if (cause.isEmpty())
        return {};
    // The cause is the lock's where the file itself is fine.
    const Store& s = loadedStore();
    const QString named = s.readable && !s.lockCause.isEmpty() ? lockPathOf(s.loadedPath) : s.loadedPath;
    return QStringLiteral("The settings file ") + PrintableFileName(named) + QStringLiteral(" cannot be used.\r\n")
           + cause + QStringLiteral("\r\nChanges to the settings will not be kept.");
}

QString SettingsFilePath()
{
    Store& s = store();
    if (!s.overridePath.isEmpty())
        return s.overridePath;
    if (s.defaultPath.isEmpty())
        s.defaultPath = defaultSettingsPath();
    return s.defaultPath;
}

void SetSettingsFileForTesting(const QString& path)
{
    Store& s = store();
    s.overridePath = path;
    s.defaultPath.clear();
    s.loaded = false;
    s.loadedPath.clear();
    s.readable = true;
    s.document = IniDocument();
    s.pending.clear();
}

void SetSettingsLockPatienceForTesting(std::chrono::milliseconds write, std::chrono::milliseconds last)
{
    store().writePatience = write;
    store().lastWritePatience = last;
}
