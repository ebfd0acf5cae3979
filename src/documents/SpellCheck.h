// Spell checking of a document window's text: the words of the HTML source outside its markup are
// looked up in a Hunspell dictionary plus the user's own word list, and each unknown word is put to
// the user in the spelling dialog.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Form2;
class Hunspell;
class QStringDecoder;
class QStringEncoder;

// One word of a text to check.
struct SpellWord {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The words of HTML source, in order: runs of letters (apostrophes inside a word included) in the
// page's text as the page reader reads it, scripts off. Tags, comments and the rest of the markup,
// the contents of SCRIPT and STYLE elements (a drawing's too), character entities and the words glued
// to them, and runs holding a digit are not words; the text of TITLE, TEXTAREA, XMP and what follows
// PLAINTEXT is words, nothing in it markup, and that of IFRAME, NOEMBED and NOFRAMES is read again as
// the HTML a browser without frames reads there.
QList<SpellWord> FindSpellWords(const QString& text);

// Where the dictionaries are: the affix and word files of the main dictionary and the user's own
// word list ("custom.dic", one word a line).
struct SpellerFiles {
    QString affix;
    QString dictionary;
    QString custom;
    bool operator==(const SpellerFiles&) const = default;
};
// The American English dictionary from the program folder or the system's dictionary folders, and
// custom.dic in the per-user folder.
SpellerFiles DefaultSpellerFiles();
// Tests point the speller at their own files; std::nullopt goes back to the defaults.
void SetSpellerFiles(const std::optional<SpellerFiles>& files);
SpellerFiles CurrentSpellerFiles();

// A loaded dictionary with the user's words added. Words cross to the dictionary in its own
// encoding (UTF-8 or a single-byte code page named in the affix file).
class Speller {
public:
    explicit Speller(const SpellerFiles& files);
    ~Speller();
    Speller(const Speller&) = delete;
    Speller& operator=(const Speller&) = delete;

    const SpellerFiles& files() const { return m_files; }
    bool isLoaded() const { return m_hunspell != nullptr; }
    // Why the dictionary could not be loaded.
    QString errorText() const { return m_error; }

    bool check(const QString& word) const;
    QStringList suggest(const QString& word) const;
    // Accepts the word from now on and appends it to the user's word list; false (and error) when
    // the list cannot be written.
    bool addToCustom(const QString& word, QString* error = nullptr);

private:
    std::optional<std::string> encode(const QString& word) const;
    QString decode(const std::string& bytes) const;
    void loadCustomWords();

    SpellerFiles m_files;
    std::unique_ptr<Hunspell> m_hunspell;
    std::unique_ptr<QStringEncoder> m_encoder;
    std::unique_ptr<QStringDecoder> m_decoder;
    QString m_error;
};

// The speller for CurrentSpellerFiles(), loaded on first use and again when the files change or
// the last load failed.
Speller& SharedSpeller();
// Forgets the loaded speller (the next check reads the dictionary files again).
void ResetSharedSpeller();

// What the user decided about an unknown word.
enum class SpellAction { Change, ChangeAll, Ignore, IgnoreAll, Add, Cancel };
struct SpellDecision {
    SpellAction action = SpellAction::Cancel;
    QString replacement; // for Change and Change All
};

// length characters at offset become replacement.
struct SpellChange {
    qsizetype offset = 0;
    qsizetype length = 0;
    QString replacement;
};

struct SpellCheckCallbacks {
    // An unknown word at offset of the text as corrected so far; returns the user's decision.
    std::function<SpellDecision(const QString& word, qsizetype offset, const QStringList& suggestions)> ask;
    // The changes made since the last call (ascending, apart, at offsets of the text as the calls
    // before left it), before each question and at the end: all the changes between two questions
    // go in at once, however many Change All makes.
    std::function<void(const QList<SpellChange>& changes)> apply;
    // A failure that does not stop the check (the word list could not be written).
    std::function<void(const QString& message)> error;
};

struct SpellCheckResult {
    QString text;          // the checked text with every correction
    int wordsChecked = 0;
    int wordsReplaced = 0;
    bool cancelled = false;
};

// Checks every word of text in order. Ignore All and Change All hold for the rest of this check.
SpellCheckResult RunSpellCheck(const QString& text, Speller& speller, const SpellCheckCallbacks& callbacks);

// "Spellcheck complete!", then the two counts on lines of their own.
QString SpellCheckCompleteMessage(int wordsChecked, int wordsReplaced);

// The spell check of a document window (its public SpellCheck): the selection, or from the caret
// to the end when nothing is selected. Corrections go into the text before the next question, all
// of them one step of the control's undo history, so one Undo takes back the whole check;
// afterwards the caret stands where the last selection began and the text has the focus.
void SpellCheckDocument(Form2* form);
