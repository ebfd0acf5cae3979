// Sets the default locale for the life of the object and puts back the one before, so a test that
// checks dates or month names in one language leaves the others as it found them.
#pragma once

#include <QLocale>

class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) : m_saved(QLocale()) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(m_saved); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    QLocale m_saved;
};

// US English, as the program's own texts are written.
class EnglishLocale : public ScopedLocale {
public:
    EnglishLocale() : ScopedLocale(QLocale(QLocale::English, QLocale::UnitedStates)) {}
};
