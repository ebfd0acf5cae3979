// The per-user store of text settings, kept as an INI file of its own making rather than through
// QSettings: keys here are case-sensitive, may hold "/" and need not be escaped into unreadable
// forms, and an empty value must stay apart from an absent key.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <utility>

// One INI file in memory, line by line: comments, blank lines and lines of no known form stay as
// they are, and a change rewrites only the line of its key. Lines are UTF-8; a line that is not (a
// file edited by hand in a single-byte code page) is read as Latin-1 and written back as the bytes
// it was read from until its key is written. Sections and keys are listed in the order they were
// first seen; names are compared exactly (letter case matters).
class IniDocument {
public:
    struct Section {
        QString name;
        QList<std::pair<QString, QString>> entries;
        QHash<QString, qsizetype> keyIndex;
    };

    // Reads an INI file's bytes. Blank lines and lines starting with ";" or "#" are comments; a key
    // line before any section header belongs to the section with the empty name. A later duplicate
    // key wins.
    static IniDocument parse(const QByteArray& bytes);
    // The file's bytes back: the lines as read, with the changes made; a name or value that would not
    // read back as itself is quoted with backslash escapes, everything else is written as is.
    QByteArray toBytes() const;

    const QString* value(const QString& section, const QString& key) const;
    // Returns false when the key already held that value. A new key goes after the last key of its
    // section; a new section at the end.
    bool setValue(const QString& section, const QString& key, const QString& value);

    const QList<Section>& sections() const { return m_sections; }
    bool isEmpty() const { return m_sections.isEmpty(); }

private:
    void index();

    struct Line {
        QString text;
        QByteArray bytes; // a line that is not UTF-8: what is written back
    };
    QList<Line> m_lines;
    QByteArray m_lineEnd = "\n";
    bool m_byteOrderMark = false; // kept before the first line
    QList<Section> m_sections;
    QHash<QString, qsizetype> m_sectionIndex;
    // Per section: the line of each key (the one that wins) and where a new key goes.
    QHash<QString, QHash<QString, qsizetype>> m_keyLines;
    QHash<QString, qsizetype> m_insertAt;
};

// Reads one value of application "Quorvan": the stored text, or defaultValue when the section or the
// key is absent. A key stored with an empty value reads as empty.
QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = QString());
// As GetSetting, but nothing when the store exists and cannot be read.
std::optional<QString> TryGetSetting(const QString& section, const QString& key,
                                     const QString& defaultValue = QString());
// Writes one value, creating the section and the key when needed. Another running instance may
// have written since this one read the file: each write takes the store's lock file, reads the file
// afresh and changes only this key in it. Never without the lock while another instance holds it:
// when it does not hand the lock on in time the value waits, reads back for the session, and goes
// into the file with the next write that gets the lock, after those that waited before it.
void SaveSetting(const QString& section, const QString& key, const QString& value);
// The program's last chance to write the values still waiting for the lock, given more time than a
// write. Returns "section/key" of each value that could not be written, after a warning naming them.
QStringList WritePendingSettings();

// How long a write waits for another instance to hand the lock on. A write holds it for a few
// milliseconds, a slow sync on a busy disk for some hundreds: past that the holder is stuck, stopped
// or on another host, and the window would only freeze longer for nothing.
inline constexpr std::chrono::milliseconds kSettingsWritePatience{2000};
// The program's end, its window closing, waits longer before it gives a value up.
inline constexpr std::chrono::milliseconds kSettingsLastWritePatience{5000};

// Reads the store's file again, as another running instance may have changed it since; the values
// of this session that are not in the file yet (waiting for the lock, or kept from a file that
// cannot be used) stay. Nothing changes when the file cannot be read now.
void ReadSettingsAfresh();

// Why changes to the settings cannot be kept in the store's file, as one sentence: it cannot be read
// (a folder, a pipe, a device, no permission), it or its folder takes no writes. Empty when they can.
QString SettingsNotKeptCause();
// The message start-up shows for that, naming the file and the cause; empty when the file can be used.
QString SettingsNotKeptMessage();

// The store's file: Quorvan/Quorvan.ini in the user's configuration folder, unless a test chose one.
QString SettingsFilePath();
// Points the store at another file (empty: back to the user's file) and drops what was cached and
// what waited for the lock, so the next read loads that file afresh.
void SetSettingsFileForTesting(const QString& path);
// How long a write and the program's end wait for the lock; with no arguments, as the program does.
void SetSettingsLockPatienceForTesting(std::chrono::milliseconds write = kSettingsWritePatience,
                                       std::chrono::milliseconds last = kSettingsLastWritePatience);
