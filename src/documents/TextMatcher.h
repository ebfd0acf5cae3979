// Finding a text in a longer one as Find does: exactly, or with case ignored, where case ignored
// means both texts upper-cased character by character (UpperCasedInPlace) and then compared
// exactly. The longer text is never upper-cased as a whole: each character is mapped where it is
// compared, and only characters that can begin a hit are looked at closely.
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <memory>

class TextMatcher {
public:
    TextMatcher(QStringView needle, bool matchCase);

    qsizetype size() const { return m_needle.size(); }
    // The first hit that starts at `from` or later, or -1.
    qsizetype indexIn(QStringView text, qsizetype from) const;
    // The last hit that starts at `from` or before, or -1.
    qsizetype lastIndexIn(QStringView text, qsizetype from) const;

    // The upper-case form of the character at i as UpperCasedInPlace gives it for the whole text.
    static char16_t upperAt(QStringView text, qsizetype i);

    // The characters that upper-case to one given character: one bit each, and the list of them
    // where they are few (for most letters and every other sign).
    struct Casings {
        std::array<unsigned char, 8192> bits{};
        std::array<char16_t, 4> few{};
        int fewCount = 0; // 0: too many for the list
        bool has(char16_t c) const { return bits[c >> 3] & (1u << (c & 7)); }
    };

private:
    bool matchesAt(QStringView text, qsizetype i) const;

    QString m_needle; // upper-cased when case is ignored
    bool m_matchCase;
    // Case ignored: the characters that upper-case to the needle's first and to its last.
    std::shared_ptr<const Casings> m_first;
    std::shared_ptr<const Casings> m_last;
};
