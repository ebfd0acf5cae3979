// The settings store's file: whatever a file holds, each value written reads back after the text
// is written and parsed again, every other key keeps its value, and comment lines stay.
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
    const QString original = TextOfPieces(data,
                                          {u"[S]", u"[ S ]", u"[\"q\\\"\"]", u"[]", u"k=v", u"k = v ", u"K=", u"\"k\"=x",
                                           u"x=\"y\"", u"=e", u"; c", u"# c", u"junk", u"\r\n", u"\n", u"\n", u" ", u"[T]",
                                           u"a=b=c", u"\"", u"\\x41", u"\u00e9=\u00e9"},
                                          60);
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

    const QString text = document.toText();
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
    // Lines of no known form, comments among them, are all still there.
    for (QStringView line : QStringView(original).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().startsWith(u';') || line.trimmed().startsWith(u'#'))
            FUZZ_CHECK(text.contains(line), "comment lines are kept");
    }
    FUZZ_CHECK(IniDocument::parse(text).toText() == text, "a written text parses to itself");
    return 0;
}
