// What the fuzz targets share: a failed property stops the run with a message, and texts are made
// from the fuzzer's bytes over small alphabets that hold the characters each parser cares about.
#pragma once

#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#define FUZZ_CHECK(condition, what)                                                                   \
    do {                                                                                               \
        if (!(condition)) {                                                                            \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", what, __FILE__, __LINE__);           \
            std::abort();                                                                              \
        }                                                                                              \
    } while (false)

// A text of up to maxLength characters, each picked from alphabet (a string of UTF-16 units).
inline QString TextFrom(FuzzedDataProvider& data, const QString& alphabet, size_t maxLength)
{
    const size_t length = data.ConsumeIntegralInRange<size_t>(0, maxLength);
    QString text;
    text.reserve(qsizetype(length));
    for (size_t i = 0; i < length && data.remaining_bytes() > 0; ++i)
        text += alphabet[qsizetype(data.ConsumeIntegralInRange<size_t>(0, size_t(alphabet.size()) - 1))];
    return text;
}

// A text made of whole pieces (words, tags, line ends) picked from a list.
inline QString TextOfPieces(FuzzedDataProvider& data, std::initializer_list<const char16_t*> pieces, size_t maxPieces)
{
    const size_t count = data.ConsumeIntegralInRange<size_t>(0, maxPieces);
    QString text;
    for (size_t i = 0; i < count && data.remaining_bytes() > 0; ++i) {
        const size_t pick = data.ConsumeIntegralInRange<size_t>(0, pieces.size() - 1);
        text += QString::fromUtf16(*(pieces.begin() + pick));
    }
    return text;
}

// Any UTF-16 text: the rest of the bytes taken two at a time (lone surrogates included).
inline QString AnyText(FuzzedDataProvider& data, size_t maxBytes)
{
    const std::string bytes = data.ConsumeBytesAsString(maxBytes);
    return QString(reinterpret_cast<const QChar*>(bytes.data()), qsizetype(bytes.size() / 2));
}
