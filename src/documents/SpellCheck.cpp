#include "documents/SpellCheck.h"

#include "documents/DocumentEdits.h"
#include "documents/EditingPrimitives.h"
#include "documents/Form2.h"
#include "documents/PageReader.h"
#include "documents/RichTextBox.h"
#include "documents/SpellDialog.h"
#include "documents/TagTokens.h"
#include "platform/LargeBlocks.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextCursor>
#include <QTextDocument>

#include <hunspell/hunspell.hxx>

namespace {

// No mark comes before U+0300: most characters are told without a call into the library.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || (c.unicode() >= 0x300 && c.isMark()); }
bool isApostrophe(QChar c) { return c == QLatin1Char('\'') || c == QChar(0x2019); }

// The end of the character entity that starts with the "&" at `at` ("&name;", "&#123;", "&#x1F;",
// the ";" optional as browsers allow), or `at` itself when no entity starts there.
qsizetype entityEnd(const QString& text, qsizetype at)
{
    const qsizetype n = text.size();
    qsizetype j = at + 1;
    if (j < n && text[j] == QLatin1Char('#')) {
        ++j;
        if (j < n && (text[j] == QLatin1Char('x') || text[j] == QLatin1Char('X')))
            ++j;
    } else if (j >= n || !(text[j].isLetter() && text[j].unicode() < 0x80)) {
        return at;
    }
    const qsizetype nameStart = j;
    while (j < n && text[j].unicode() < 0x80 && text[j].isLetterOrNumber())
        ++j;
    if (j == nameStart)
        return at;
    if (j < n && text[j] == QLatin1Char(';'))
        ++j;
    return j;
}

// True when the entity text "&...;" stands for a letter, so that the letters around it are parts
// of one word: accented letters, ligatures and the like, named or numeric.
bool isLetterEntity(QStringView entity)
{
    QStringView name = entity.sliced(1);
    if (name.endsWith(QLatin1Char(';')))
        name.chop(1);
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const bool hex = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
        const uint code = hex ? name.sliced(2).toUInt(&ok, 16) : name.sliced(1).toUInt(&ok, 10);
        return ok && code <= 0x10FFFF && QChar::isLetter(char32_t(code));
    }
    static const QRegularExpression letter(QStringLiteral(
        "^(?:[A-Za-z](?:grave|acute|circ|tilde|uml|ring|cedil|slash|caron)|[A-Za-z]{1,2}lig|eth|thorn)$"),
        QRegularExpression::CaseInsensitiveOption);
    return letter.match(name).hasMatch();
}

// The words of a page's stretches of text, taken in turn: a word glued to a letter entity is no word,
// whatever markup stands between them.
class WordFinder {
public:
    explicit WordFinder(const QString& text)
        : m_text(text)
    {
    }

    void find(qsizetype from, qsizetype to);
    QList<SpellWord> words;

private:
    const QString& m_text;
    qsizetype m_lastLetterEntityEnd = -1;
};

void WordFinder::find(qsizetype from, qsizetype to)
{
    const QString& text = m_text;
    qsizetype i = from;
    while (i < to) {
        const QChar c = text[i];
        if (c == QLatin1Char('&')) {
            const qsizetype end = entityEnd(text, i);
            if (end > i) {
                // A word glued to a letter entity ("caf&eacute;") is only part of a word.
                if (isLetterEntity(QStringView(text).sliced(i, end - i))) {
                    if (!words.isEmpty() && words.last().start + words.last().length == i)
                        words.removeLast();
                    m_lastLetterEntityEnd = end;
                }
                i = end;
            } else {
                ++i;
            }
            continue;
        }
        if (!isWordChar(c)) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        bool hasDigit = false;
        while (i < to) {
            if (isWordChar(text[i])) {
                hasDigit = hasDigit || text[i].isNumber();
                ++i;
            } else if (isApostrophe(text[i]) && i + 1 < to && text[i + 1].isLetter()) {
                ++i; // "don't"
            } else {
                break;
            }
        }
        if (!hasDigit && start != m_lastLetterEntityEnd)
            words << SpellWord{start, i - start};
    }
}

bool isCode(QStringView page, const PageReading::Tag& tag)
{
    return PageReading::NameIs(page, tag.nameStart, tag.nameEnd, QLatin1StringView("script"))
        || PageReading::NameIs(page, tag.nameStart, tag.nameEnd, QLatin1StringView("style"));
}

// The words of page from `from` on, as the page reader reads it, scripts off (NOSCRIPT holds
// elements): what no markup takes, scripts and style sheets left out. With readFallbacks, the text
// of an IFRAME, NOEMBED or NOFRAMES is read again as HTML up to its end tag, as the site checks read
// it; one inside that text is text, so each character is read twice at most.
void findWords(QStringView page, qsizetype from, WordFinder& finder, bool readFallbacks)
{
    PageReading::Reader<QStringView> reader(page, false);
    qsizetype textFrom = from;
    // A drawing's script or style sheet holds elements, not text: it is code up to where it closes.
    bool inDrawingCode = false;
    size_t codeIndex = 0;
    qsizetype codeName = 0;
    const auto markup = [&](qsizetype start, qsizetype end) {
        if (!inDrawingCode)
            finder.find(textFrom, start);
        textFrom = end;
    };
    const auto onTag = [&](const PageReading::Tag& tag) {
        if (inDrawingCode) {
            inDrawingCode = reader.isOpenAt(codeIndex, codeName);
            if (inDrawingCode)
                return false;
        }
        if (tag.holdsText) {
            const qsizetype textEnd = tag.textEnd < 0 ? page.size() : tag.textEnd;
            if (isCode(page, tag)) {
                textFrom = textEnd;
            } else if (readFallbacks && PageReading::HoldsFallback(page, tag)) {
                findWords(page.first(textEnd), tag.end, finder, false);
                textFrom = textEnd;
            }
        } else if (!tag.endTag && reader.openCount() > 0 && reader.isOpenAt(reader.openCount() - 1, tag.nameStart)
                   && isCode(page, tag)) {
            inDrawingCode = true;
            codeIndex = reader.openCount() - 1;
            codeName = tag.nameStart;
        }
        return false;
    };
    reader.read([](const TagTokens::AttributeSpan&) {}, onTag, from, PageReading::NoStretches{}, markup);
    if (!inDrawingCode)
        finder.find(textFrom, page.size());
}

QString normalizedEncodingName(const std::string& hunspellName)
{
    QString name = QString::fromStdString(hunspellName).trimmed();
    // Hunspell spells the ISO code pages without the first hyphen.
    static const QRegularExpression iso(QStringLiteral("^ISO8859-(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    name.replace(iso, QStringLiteral("ISO-8859-\\1"));
    if (name.compare(QLatin1String("microsoft-cp1251"), Qt::CaseInsensitive) == 0)
        name = QStringLiteral("windows-1251");
    return name.isEmpty() ? QStringLiteral("ISO-8859-1") : name;
}

// Adds a line to the word list, starting a new line first when the file does not end with one. One
// append, so a failure never leaves the line end alone to finish an unfinished last line.
bool appendWord(const QString& path, const QString& word, QString* error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile existing(path);
    QString line = word;
    if (existing.size() > 0 && existing.open(QIODevice::ReadOnly)) {
        existing.seek(existing.size() - 1);
        const QByteArray last = existing.read(1);
        existing.close();
        if (last != "\n" && last != "\r")
            line.prepend(QStringLiteral("\r\n"));
    }
    return AppendTextLine(path, line, error);
}

std::optional<SpellerFiles>& overriddenFiles()
{
    static std::optional<SpellerFiles> files;
    return files;
}

std::unique_ptr<Speller>& sharedSpeller()
{
    static std::unique_ptr<Speller> speller;
    return speller;
}

} // namespace

QList<SpellWord> FindSpellWords(const QString& text)
{
    WordFinder finder(text);
    findWords(QStringView(text), 0, finder, true);
    return finder.words;
}

SpellerFiles DefaultSpellerFiles()
{
    SpellerFiles files;
    files.custom = UserDataFolder() + QStringLiteral("/custom.dic");
    const QStringList folders{ProgramFolder(), QStringLiteral("/usr/share/hunspell"),
                              QStringLiteral("/usr/share/myspell"), QStringLiteral("/usr/share/myspell/dicts")};
    for (const QString& folder : folders) {
        const QString base = folder + QStringLiteral("/en_US");
        if (QFileInfo::exists(base + QStringLiteral(".aff")) && QFileInfo::exists(base + QStringLiteral(".dic"))) {
            files.affix = base + QStringLiteral(".aff");
            files.dictionary = base + QStringLiteral(".dic");
            return files;
        }
    }
    files.affix = QStringLiteral("/usr/share/hunspell/en_US.aff");
    files.dictionary = QStringLiteral("/usr/share/hunspell/en_US.dic");
    return files;
}

void SetSpellerFiles(const std::optional<SpellerFiles>& files) { overriddenFiles() = files; }

SpellerFiles CurrentSpellerFiles() { return overriddenFiles() ? *overriddenFiles() : DefaultSpellerFiles(); }

Speller::Speller(const SpellerFiles& files)
    : m_files(files)
{
    for (const QString& path : {files.affix, files.dictionary}) {
        if (!QFileInfo(path).isFile()) {
            m_error = QStringLiteral("The spelling dictionary file %1 could not be found.").arg(QDir::toNativeSeparators(path));
            return;
        }
    }
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(files.affix).constData(),
                                            QFile::encodeName(files.dictionary).constData());
    const QString encoding = normalizedEncodingName(m_hunspell->get_dict_encoding());
    m_encoder = std::make_unique<QStringEncoder>(encoding.toLatin1().constData(), QStringConverter::Flag::Stateless);
    m_decoder = std::make_unique<QStringDecoder>(encoding.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!m_encoder->isValid() || !m_decoder->isValid()) {
        m_encoder = std::make_unique<QStringEncoder>(QStringConverter::Latin1, QStringConverter::Flag::Stateless);
        m_decoder = std::make_unique<QStringDecoder>(QStringConverter::Latin1, QStringConverter::Flag::Stateless);
    }
    loadCustomWords();
}

Speller::~Speller() = default;

// Nothing when the word has a character the dictionary's encoding cannot hold.
std::optional<std::string> Speller::encode(const QString& word) const
{
    const QByteArray bytes = m_encoder->encode(word);
    // A round trip catches what the encoder replaced; its error flag would stick across words.
    if (m_decoder->decode(bytes) != word)
        return std::nullopt;
    return bytes.toStdString();
}

QString Speller::decode(const std::string& bytes) const
{
    return m_decoder->decode(QByteArray::fromStdString(bytes));
}

void Speller::loadCustomWords()
{
    const auto content = ReadTextFile(m_files.custom);
    if (!content)
        return; // no words of the user's yet
    static const QRegularExpression lineEnds(QStringLiteral("[\r\n]+"));
    for (const QString& line : content->text.split(lineEnds, Qt::SkipEmptyParts)) {
        const QString word = line.trimmed();
        if (word.isEmpty())
            continue;
        if (const auto bytes = encode(word))
            m_hunspell->add(*bytes);
    }
}

bool Speller::check(const QString& word) const
{
    if (!m_hunspell)
        return false;
    const auto bytes = encode(word);
    return bytes && m_hunspell->spell(*bytes);
}

QStringList Speller::suggest(const QString& word) const
{
    QStringList out;
    const auto bytes = m_hunspell ? encode(word) : std::nullopt;
    if (!bytes)
        return out;
    for (const std::string& s : m_hunspell->suggest(*bytes))
        out << decode(s);
    return out;
}

bool Speller::addToCustom(const QString& word, QString* error)
{
    if (m_hunspell) {
        if (const auto bytes = encode(word))
            m_hunspell->add(*bytes);
    }
    return appendWord(m_files.custom, word, error);
}

Speller& SharedSpeller()
{
    auto& speller = sharedSpeller();
    const SpellerFiles files = CurrentSpellerFiles();
    if (!speller || !speller->isLoaded() || speller->files() != files)
        speller = std::make_unique<Speller>(files);
    return *speller;
}

void ResetSharedSpeller() { sharedSpeller().reset(); }

SpellCheckResult RunSpellCheck(const QString& text, Speller& speller, const SpellCheckCallbacks& callbacks)
{
    SpellCheckResult result;
    QSet<QString> ignored;
    QHash<QString, QString> changeAll;
    QList<SpellChange> made;   // every change, at offsets of the original text
    QList<SpellChange> pending; // the changes not yet applied, at offsets of the text applied so far
    qsizetype shift = 0;        // how much longer the corrected text is than the original so far
    qsizetype appliedShift = 0; // the same for the changes applied

    const auto applyPending = [&] {
        if (pending.isEmpty())
            return;
        if (callbacks.apply)
            callbacks.apply(pending);
        pending.clear();
        appliedShift = shift;
    };
    // The corrected text built in one pass: a change at a time would copy the rest of the text
    // for every change.
    const auto finish = [&] {
        applyPending();
        result.text.reserve(text.size() + shift);
        qsizetype from = 0;
        for (const SpellChange& c : made) {
            result.text += QStringView(text).mid(from, c.offset - from);
            result.text += c.replacement;
            from = c.offset + c.length;
        }
        result.text += QStringView(text).mid(from);
        return result;
    };

    for (const SpellWord& found : FindSpellWords(text)) {
        const QString word = text.mid(found.start, found.length);
        ++result.wordsChecked;
        auto change = [&](const QString& replacement) {
            if (replacement == word)
                return;
            made.append({found.start, word.size(), replacement});
            pending.append({found.start + appliedShift, word.size(), replacement});
            shift += replacement.size() - word.size();
            ++result.wordsReplaced;
        };
        if (const auto it = changeAll.constFind(word); it != changeAll.constEnd()) {
            change(*it);
            continue;
        }
        if (ignored.contains(word) || speller.check(word))
            continue;
        // The text asked about shows every change made before the question.
        applyPending();
        const SpellDecision decision =
            callbacks.ask ? callbacks.ask(word, found.start + shift, speller.suggest(word)) : SpellDecision{};
        switch (decision.action) {
        case SpellAction::Cancel:
            result.cancelled = true;
            return finish();
        case SpellAction::Ignore:
            break;
        case SpellAction::IgnoreAll:
            ignored.insert(word);
            break;
        case SpellAction::Add: {
            QString error;
            if (!speller.addToCustom(word, &error) && callbacks.error)
                callbacks.error(QStringLiteral("The word could not be added to %1: %2")
                                    .arg(QDir::toNativeSeparators(speller.files().custom), error));
            break;
        }
        case SpellAction::ChangeAll:
            changeAll.insert(word, decision.replacement);
            change(decision.replacement);
            break;
        case SpellAction::Change:
            change(decision.replacement);
            break;
        }
    }
    return finish();
}

QString SpellCheckCompleteMessage(int wordsChecked, int wordsReplaced)
{
    return QStringLiteral("Spellcheck complete!\n") + Str(wordsChecked) + QStringLiteral(" Words Checked\n")
        + Str(wordsReplaced) + QStringLiteral(" Words Replaced");
}

void SpellCheckDocument(Form2* form)
{
    if (!form || !form->RichTextBox1)
        return;
    QPointer<RichTextBox> box = form->RichTextBox1;
    Speller& speller = SharedSpeller();
    if (!speller.isLoaded()) {
        MsgBox(speller.errorText());
        box->SetFocus();
        return;
    }

    // The selection, or from the caret to the end when nothing is selected.
    const qint64 start = box->SelStart();
    if (box->SelLength() == 0)
        box->select(start, box->TextLength() - start);
    const QString text = box->SelText();

    QPointer<SpellDialog> dialog = new SpellDialog(form);
    qint64 lastSelStart = start;
    // A long line is laid out afresh after each change, as any edit of it is, and its glyphs are
    // otherwise dropped at once: placing the caret on the word, scrolling to it and painting it
    // would shape the whole line again each time. The line asked about keeps its glyphs until the
    // check ends, and the layout's large buffers come from the heap instead of fresh mappings.
    const ReuseLargeBlocks layoutBuffers;
    SpellCheckCallbacks callbacks;
    callbacks.ask = [&](const QString& word, qsizetype offset, const QStringList& suggestions) {
        if (!box || !dialog)
            return SpellDecision{};
        lastSelStart = start + offset;
        box->KeepLongLineGlyphsAt(lastSelStart);
        box->select(lastSelStart, word.size());
        dialog->ShowWord(word, suggestions);
        if (ShowModal(dialog) != QDialog::Accepted || !dialog)
            return SpellDecision{};
        return dialog->Decision();
    };
    // Every change of the check joins one step of the control's undo history, which the snapshot
    // is taken before.
    bool wrote = false;
    callbacks.apply = [&](const QList<SpellChange>& changes) {
        if (!box)
            return;
        if (!wrote)
            SaveUndoState(box);
        const int stepsBefore = box->document()->availableUndoSteps();
        // A long line is stretched at its first change: each change after lays out its stretch
        // alone, where it would lay out the whole line. The line is whole again when the check ends.
        bool stretched = false;
        for (const SpellChange& c : changes)
            stretched = box->StretchLongLineAt(start + c.offset, wrote || stretched) || stretched;
        std::vector<DocumentEdit> edits;
        edits.reserve(size_t(changes.size()));
        for (const SpellChange& c : changes) {
            const int from = box->toDocPosition(start + c.offset);
            edits.push_back({from, box->toDocPosition(start + c.offset + c.length),
                             RichTextBox::ToBlockBreaks(c.replacement)});
        }
        // The document's own text over the changes, for the parts between them.
        QTextCursor span(box->document());
        span.setPosition(edits.front().from);
        span.setPosition(edits.back().to, QTextCursor::KeepAnchor);
        ReplaceInDocument(box, span.selectedText(), edits,
                          wrote || stretched ? EditStep::JoinPrevious : EditStep::Own, StepEnd::Closed);
        wrote = wrote || box->document()->availableUndoSteps() != stepsBefore;
    };
    callbacks.error = [](const QString& message) { MsgBox(message); };
    const SpellCheckResult result = RunSpellCheck(text, speller, callbacks);
    delete dialog.data();
    if (box)
        box->JoinStretches();

    MsgBox(result.cancelled ? QStringLiteral("Spellcheck Cancelled")
                            : SpellCheckCompleteMessage(result.wordsChecked, result.wordsReplaced));
    if (box) {
        box->SetFocus();
        box->select(lastSelStart, 0);
        // Only now: the line made whole keeps its glyphs while it shows under the message and
        // takes the caret, which would otherwise shape it afresh for each.
        box->EndKeepingLongLineGlyphs();
    }
}
