// The text control's positions against a plain model of its text, where every line end is CR LF
// and counts two: after any mix of assignments, selections and insertions the text, its length,
// the selection, the selected text and the line of a position agree with the model.
#include "FuzzSupport.h"

#include "documents/RichTextBox.h"

#include <QApplication>

namespace {

const QString kAlphabet = QStringLiteral("ab \u00e9\t\r\n\r\n") + QChar(0xD83D) + QChar(0xDE00) + QChar(0x2028);

struct Model {
    QString text;
    qint64 start = 0;
    qint64 length = 0;

    // A position between the CR and the LF of a line end stands before the pair.
    qint64 clamp(qint64 position) const
    {
        position = qBound<qint64>(0, position, text.size());
        if (position > 0 && position < text.size() && text[position - 1] == u'\r' && text[position] == u'\n')
            --position;
        return position;
    }
    qint64 lineOf(qint64 position) const { return text.left(clamp(position)).count(QLatin1String("\r\n")); }
};

void check(const RichTextBox& box, const Model& model)
{
    FUZZ_CHECK(box.Text() == model.text, "the text is the model's");
    FUZZ_CHECK(box.TextLength() == model.text.size(), "the length counts line ends as two");
    FUZZ_CHECK(box.SelStart() == model.start, "the selection starts where the model's does");
    FUZZ_CHECK(box.SelLength() == model.length, "the selection is as long as the model's");
    FUZZ_CHECK(box.SelText() == model.text.mid(model.start, model.length), "the selected text is the model's");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    static RichTextBox* box = new RichTextBox;
    Model model;
    box->setText(QString());
    const int steps = data.ConsumeIntegralInRange<int>(1, 12);
    for (int step = 0; step < steps && data.remaining_bytes() > 0; ++step) {
        switch (data.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: { // assign a whole text
            const QString text = TextFrom(data, kAlphabet, 40);
            box->setText(text);
            model.text = RichTextBox::ToCrLf(text);
            model.start = 0;
            model.length = 0;
            break;
        }
        case 1: { // select, possibly past either end or into a line end
            const qint64 start = data.ConsumeIntegralInRange<qint64>(-2, model.text.size() + 2);
            const qint64 length = data.ConsumeIntegralInRange<qint64>(-1, model.text.size() + 2);
            box->select(start, length);
            model.start = model.clamp(start);
            const qint64 end = length > 0 ? model.clamp(start + length) : model.start;
            model.length = qMax<qint64>(0, end - model.start);
            break;
        }
        case 2: { // put the caret somewhere
            const qint64 position = data.ConsumeIntegralInRange<qint64>(-2, model.text.size() + 2);
            box->setSelStart(position);
            model.start = model.clamp(position);
            model.length = 0;
            break;
        }
        case 3: { // type over the selection
            const QString inserted = TextFrom(data, kAlphabet, 8);
            box->setSelText(inserted);
            const QString crLf = RichTextBox::ToCrLf(inserted);
            model.text = model.text.left(model.start) + crLf + model.text.mid(model.start + model.length);
            model.start += crLf.size();
            model.length = 0;
            break;
        }
        }
        check(*box, model);
        const qint64 probe = data.ConsumeIntegralInRange<qint64>(0, model.text.size());
        FUZZ_CHECK(box->GetLineFromChar(probe) == model.lineOf(probe), "a position's line counts the line ends before it");
        FUZZ_CHECK(box->fromDocPosition(box->toDocPosition(model.clamp(probe))) == model.clamp(probe),
                   "positions go to the control and back unchanged");
    }
    return 0;
}
