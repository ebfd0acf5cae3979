// The settings store's file: whatever bytes a file holds, each value written reads back after the
// file is written and parsed again, every other key keeps its value, comment lines stay, and a line
// that is not UTF-8 is written back as its own bytes unless its key was written.
#include "FuzzSupport.h"

#include "settings/SettingsStore.h"

#include <QHash>

#include <optional>

namespace {

const QString kNameAlphabet = QStringLiteral("ab =[]\";#\\\t\r\n\u00e9x");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    // Pieces of text, and bytes that are not UTF-8 (each \u00xx piece stands for the byte xx).
    const QByteArray original =
        TextOfPieces(data,
                     {u"[S]", u"[ S ]", u"[\"q\\\"\"]", u"[]", u"k=v", u"k = v ", u"K=", u"\"k\"=x", u"x=\"y\"", u"=e",
                      u"; c", u"# c", u"junk", u"\r\n", u"\n", u"\n", u" ", u"[T]", u"a=b=c", u"\"", u"\\x41",
                      u"\u00c3\u00a9=\u00c3\u00a9", u"\u00e9", u"\u00ef", u"\u00c3", u"\u00ff\u00fe", u"\u00ef\u00bb\u00bf"},
                     60)
            .toLatin1();
    IniDocument document = IniDocument::parse(original);
    const IniDocument before = IniDocument::parse(original);

    QHash<QPair<QString, QString>, QString> written;
    const int writes = data.ConsumeIntegralInRange<int>(0, 6);
    for (int i = 0; i < writes; ++i) {
        const QString section = TextFrom(data, kNameAlphabet, 4);
        const QString key = TextFrom(data, kNameAlphabet, 4);
        const QString value = TextFrom(data, kNameAlphabet, 6);
        const QString* stored = document.value(section, key);
        const std::optional<QString> current = stored ? std::optional<QString>(*stored) : std::nullopt;
        const bool changed = document.setValue(section, key, value);
        FUZZ_CHECK(changed == (!current || *current != value), "a write reports whether it changed the value");
        written[{section, key}] = value;
    }

    const QByteArray text = document.toBytes();
    const IniDocument after = IniDocument::parse(text);
    for (auto it = written.constBegin(); it != written.constEnd(); ++it) {
        const QString* value = after.value(it.key().first, it.key().second);
        FUZZ_CHECK(value && *value == it.value(), "what was written reads back");
    }
    for (const IniDocument::Section& section : before.sections()) {
        for (const auto& [key, value] : section.entries) {
            if (written.contains({section.name, key}))
                continue;
            const QString* kept = after.value(section.name, key);
            FUZZ_CHECK(kept && *kept == value, "every other key keeps its value");
        }
    }
    // Comments, and lines that are not UTF-8 while nothing was written, are all still there byte for
    // byte.
    for (QByteArray line : original.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith(';') || trimmed.startsWith('#') || (!line.isValidUtf8() && written.isEmpty()))
            FUZZ_CHECK(text.contains(line), "comment lines and lines that are not UTF-8 are kept");
    }
    FUZZ_CHECK(IniDocument::parse(text).toBytes() == text, "a written file parses to itself");
    return 0;
}
