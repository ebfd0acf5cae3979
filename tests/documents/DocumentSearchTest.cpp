#include "documents/DocumentSearch.h"
#include "documents/FindReplace.h"
#include "documents/RichTextBox.h"
#include "documents/TextMatcher.h"

#include <QTextDocument>

#include <gtest/gtest.h>

#include <random>

namespace {

// Characters whose upper-case forms make case-blind searching interesting: dotless i and long s
// (capitals I and S), micro sign (Greek capital mu), sharp s (no one-letter capital), a Deseret
// letter outside the first plane, a lone surrogate, a non-breaking space.
const QString kAlphabet = QString::fromUtf8("aAbBiIsS\u0131\u017F\u00B5\u039C\u00DF ") + QChar(0xD801) + QChar(0xDC28)
    + QChar(0xD801) + QChar(0xDC00) + QChar(0xDC01) + QChar(0x00A0);

QString randomText(std::mt19937& random, int length, bool lineEnds)
{
    QString text;
    while (text.size() < length) {
        if (lineEnds && random() % 7 == 0)
            text += QStringLiteral("\r\n");
        else
            text += kAlphabet.at(qsizetype(random() % unsigned(kAlphabet.size())));
    }
    return text;
}

TEST(TextMatcher, FindsWhatUpperCasingBothTextsFinds)
{
    std::mt19937 random(11);
    for (int round = 0; round < 1500; ++round) {
        const QString text = randomText(random, 40, false);
        const qsizetype at = qsizetype(random() % 40);
        QString needle = text.mid(at, 1 + qsizetype(random() % 3));
        if (random() % 2)
            needle = needle.toLower();
        const QString upperText = UpperCasedInPlace(text);
        const QString upperNeedle = UpperCasedInPlace(needle);
        const TextMatcher matcher(needle, false);
        const qsizetype from = qsizetype(random() % 44);
        ASSERT_EQ(matcher.indexIn(text, from), upperText.indexOf(upperNeedle, from)) << round;
        const qsizetype last = std::min(from, text.size() - needle.size());
        ASSERT_EQ(matcher.lastIndexIn(text, from), last < 0 ? -1 : upperText.lastIndexOf(upperNeedle, last)) << round;
    }
}

TEST(TextMatcher, FindsEveryHitOfALongTextWhereverItLies)
{
    // Long texts take the matcher's fast path for the first and last characters of a hit; the hits
    // lie at every place relative to its steps, the last ones against the end of the text.
    std::mt19937 random(23);
    for (int round = 0; round < 600; ++round) {
        const QString text = randomText(random, 30 + int(random() % 90), false);
        QString needle = text.mid(qsizetype(random() % unsigned(text.size())), 1 + qsizetype(random() % 6));
        if (random() % 2)
            needle = needle.toLower();
        const QString upperText = UpperCasedInPlace(text);
        const QString upperNeedle = UpperCasedInPlace(needle);
        const TextMatcher matcher(needle, false);
        for (qsizetype from = 0; from <= text.size(); from += 1 + qsizetype(random() % 5)) {
            ASSERT_EQ(matcher.indexIn(text, from), upperText.indexOf(upperNeedle, from)) << round;
            const qsizetype last = std::min(from, text.size() - needle.size());
            ASSERT_EQ(matcher.lastIndexIn(text, from), last < 0 ? -1 : upperText.lastIndexOf(upperNeedle, last))
                << round;
        }
    }
}

// The document search gives what the search of the control's CR LF text gives, near the caret and
// far from it, in either direction, for find texts with whole and half line ends.
TEST(DocumentSearch, FindsWhatTheControlsTextFinds)
{
    std::mt19937 random(5);
    RichTextBox box;
    for (int round = 0; round < 40; ++round) {
        const bool far = round % 10 == 0;
        QString text = randomText(random, far ? 150000 : 300, true);
        box.setText(text);
        text = box.Text(); // a trailing lone CR would have become a line end
        for (int probe = 0; probe < 30; ++probe) {
            const qsizetype at = qsizetype(random() % unsigned(text.size()));
            QString needle = text.mid(at, 1 + qsizetype(random() % 4));
            if (random() % 3 == 0)
                needle = needle.toLower();
            const qint64 origin = qint64(random() % unsigned(text.size() + 3));
            const bool matchCase = random() % 2;
            const bool down = random() % 2;
            ASSERT_EQ(FindInDocument(&box, needle, origin, matchCase, down),
                      FindInText(text, needle, origin, matchCase, down))
                << "round " << round << " needle " << needle.toStdString() << " origin " << origin;

            const QString raw = box.document()->toRawText();
            const QList<qint64> expected = ReplaceAllHits(text, needle, origin, matchCase, down);
            const std::optional<DocumentHits> found = ReplaceAllHitsInDocument(&box, raw, needle, origin, matchCase, down);
            if (!found)
                continue; // half a line end: searched in the control's text itself
            ASSERT_EQ(found->hits.size(), expected.size()) << round;
            for (qsizetype k = 0; k < expected.size(); ++k)
                ASSERT_EQ(box.fromDocPosition(found->hits[k]), expected[k]) << round;
        }
    }
}

TEST(DocumentSearch, LineEndsOfTheFindTextStandForOneBlockBreak)
{
    EXPECT_EQ(DocumentFormOf("a\r\nb"), QString("a") + QChar(0x2029) + "b");
    EXPECT_EQ(DocumentFormOf("ab"), QString("ab"));
    EXPECT_FALSE(DocumentFormOf("a\r"));
    EXPECT_FALSE(DocumentFormOf("\nb"));
    EXPECT_FALSE(DocumentFormOf(QString(QChar(0x2029))));
}

TEST(DocumentSearch, AHitFarPastTheCaretIsFoundInEitherDirection)
{
    RichTextBox box;
    const QString filler(100000, QLatin1Char('.'));
    box.setText("cat\r\n" + filler + "\r\nCat" + filler);
    EXPECT_EQ(FindInDocument(&box, "cAT", 1, false, true), 100007);
    EXPECT_EQ(FindInDocument(&box, "cAT", box.TextLength(), false, false), 100007);
    EXPECT_EQ(FindInDocument(&box, "cat", 100006, false, false), 0);
    EXPECT_EQ(FindInDocument(&box, "cat", 1, true, true), -1);
}

} // namespace
