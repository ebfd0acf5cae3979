// The per-user store of text settings, kept as an INI file of its own making rather than through
// QSettings: keys here are case-sensitive, may hold "/" and need not be escaped into unreadable
// forms, and an empty value must stay apart from an absent key.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// One INI file in memory, sections and keys in the order they were first seen. Names are compared
// exactly (letter case matters).
class IniDocument {
public:
    struct Section {
        QString name;
        QList<std::pair<QString, QString>> entries;
        QHash<QString, qsizetype> keyIndex;
    };

    // Reads INI text. Blank lines and lines starting with ";" or "#" are skipped; a key line before
    // any section header belongs to the section with the empty name. A later duplicate key wins.
    static IniDocument parse(const QString& text);
    // Writes the text back; a name or value that would not read back as itself is quoted with
    // backslash escapes, everything else is written as is.
    QString toText() const;

    const QString* value(const QString& section, const QString& key) const;
    // Returns false when the key already held that value.
    bool setValue(const QString& section, const QString& key, const QString& value);

    const QList<Section>& sections() const { return m_sections; }
    bool isEmpty() const { return m_sections.isEmpty(); }

private:
    QList<Section> m_sections;
    QHash<QString, qsizetype> m_sectionIndex;
};

// Reads one value of application "Quorvan": the stored text, or defaultValue when the section or the
// key is absent. A key stored with an empty value reads as empty.
QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = QString());
// As GetSetting, but nothing when the store exists and cannot be read.
std::optional<QString> TryGetSetting(const QString& section, const QString& key,
                                     const QString& defaultValue = QString());
// Writes one value, creating the section and the key when needed.
void SaveSetting(const QString& section, const QString& key, const QString& value);

// The store's file: Quorvan/Quorvan.ini in the user's configuration folder, unless a test chose one.
QString SettingsFilePath();
// Points the store at another file (empty: back to the user's file) and drops what was cached, so
// the next read loads that file afresh.
void SetSettingsFileForTesting(const QString& path);
