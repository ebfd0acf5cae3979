/*
 * Builds the HTML of each list step: numbered and bulleted lists share one item routine given
 * their start and end tags, and the descriptive list writes a topic with its text. Each step
 * returns a ListOutcome of notice, markup or refusal, next state and whether the dialog closes.
 * Start opens the list and goes to NewList, Add writes one item, and Close writes the end tag only
 * for a list started in this dialog, so an add into an existing list never gets one.
 */
#include "commands/ListSteps.h"

#include "common/AttributeWriter.h"
#include "settings/Settings.h"
#include "settings/TagCase.h"

namespace {

// Every line written ends in CR LF.
const QString kCrLf = QStringLiteral("\r\n");

// The tags of one item list in the case being written.
struct ItemList {
    QString startTag; // CR LF, "<OL" or "<UL" with its attributes, ">", CR LF
    QString endTag;   // "</OL>" or "</UL>"
    // The refusal given for an empty item.
    QString emptyMessage;
};

// A refusal keeps the state and does not close.
ListOutcome refused(const QString& message, ListState state)
{
    return ListOutcome{QString(), Markup::refuse(message), state, false};
}

ListOutcome written(const QString& html, ListState state, bool closes = false)
{
    return ListOutcome{QString(), Markup{html, QString()}, state, closes};
}

// After an add the dialog is past its ready state; a list started here stays a new list.
ListState afterAdd(ListState state) { return state == ListState::Ready ? ListState::ExistingList : state; }

// Trace for a bulleted list in upper case with the item Milk: Start writes CR LF, <UL>, CR LF,
// then the indented <LI> Milk and CR LF, and goes to NewList; Close with an empty box then writes
// </UL> and CR LF. Into an existing list, Close writes a last item with no line end and no end
// tag.
ListOutcome itemListStep(ListStep step, ListState state, const QString& item, const ItemList& list, bool upper)
{
    const QString prefix = InTagCase(QStringLiteral("     <LI> "), upper);
    switch (step) {
    case ListStep::Start:
        if (item.isEmpty())
            return refused(list.emptyMessage, state);
        return written(list.startTag + prefix + item + kCrLf, ListState::NewList);
    case ListStep::Add:
        if (item.isEmpty())
            return refused(list.emptyMessage, state);
        return written(prefix + item + kCrLf, afterAdd(state));
    case ListStep::Close:
        switch (state) {
        case ListState::Ready:
            // Closing from Ready writes nothing.
            return written(QString(), state, true);
        case ListState::ExistingList:
            return written(item.isEmpty() ? QString() : prefix + item, state, true);
        case ListState::NewList:
            return written(item.isEmpty() ? list.endTag + kCrLf : prefix + item + kCrLf + list.endTag, state, true);
        }
    }
    // Reached only for a step or state outside the enumerations; it closes, writing nothing.
    return written(QString(), state, true);
}

} // namespace

const QList<std::pair<QString, QString>>& NumberStyles()
{
    // Caption and TYPE value pairs, built once; a chosen style must equal one of these captions to
    // give a TYPE.
    static const QList<std::pair<QString, QString>> styles = {
        {QStringLiteral("Numbers (default)"), QStringLiteral("1")},
        {QStringLiteral("Uppercase letters (A)"), QStringLiteral("A")},
        {QStringLiteral("Lowercase letters (a)"), QStringLiteral("a")},
        {QStringLiteral("Large Roman numerals (I)"), QStringLiteral("I")},
        {QStringLiteral("Small Roman numerals (i)"), QStringLiteral("i")},
    };
    return styles;
}

ListOutcome NumberedListStep(ListStep step, ListState state, const NumberedListFields& fields, bool tagCaseUpper)
{
    // The start tag is built only for Start, the one step that writes it.
    ItemList list{QString(), InTagCase(QStringLiteral("</OL>"), tagCaseUpper), kNumberedItemMessage};
    QString notice;
    if (step == ListStep::Start) {
        // The style value keeps its case in both tag cases.
        QString type;
        for (const auto& [choice, value] : NumberStyles()) {
            // A caption with no match gives no TYPE attribute.
            if (fields.numberType == choice)
                type = Attribute("TYPE", value, {.upper = tagCaseUpper});
        }
        QString start;
        // A start that LeadingNumber reads as below 1 gives a notice and no START, yet the list is
        // still started; "1" is left out as the default.
        if (LeadingNumber(fields.start) < 1)
            notice = kStartValueMessage;
        else if (fields.start != QLatin1String("1"))
            start = InTagCase(Attribute("START", fields.start), tagCaseUpper);
        list.startTag = kCrLf + InTagCase("<OL", tagCaseUpper) + type + start + QLatin1Char('>') + kCrLf;
    }
    ListOutcome outcome = itemListStep(step, state, fields.item, list, tagCaseUpper);
    // The notice is set on whatever outcome the step gives, a refusal included.
    outcome.notice = notice;
    return outcome;
}

ListOutcome BulletedListStep(ListStep step, ListState state, const BulletedListFields& fields, bool tagCaseUpper)
{
    QString shape;
    switch (fields.shape) {
    case BulletShape::None:
        break;
    case BulletShape::Disc:
        shape = QStringLiteral(" TYPE=DISC");
        break;
    case BulletShape::Circle:
        shape = QStringLiteral(" TYPE=CIRCLE");
        break;
    case BulletShape::Square:
        shape = QStringLiteral(" TYPE=SQUARE");
        break;
    }
    // The whole start tag is cased, shape included: TYPE=DISC becomes type=disc in lower case.
    const ItemList list{kCrLf + InTagCase(QStringLiteral("<UL") + shape + QLatin1Char('>'), tagCaseUpper) + kCrLf,
                        InTagCase(QStringLiteral("</UL>"), tagCaseUpper), kBulletedItemMessage};
    return itemListStep(step, state, fields.item, list, tagCaseUpper);
}

ListOutcome DescriptiveListStep(ListStep step, ListState state, const DescriptiveListFields& fields,
                                bool tagCaseUpper)
{
    const QString topicPrefix = InTagCase(QStringLiteral("     <DT> "), tagCaseUpper);
    const QString textPrefix = InTagCase(QStringLiteral("          <DD> "), tagCaseUpper);
    const QString listEnd = InTagCase(QStringLiteral("</DL>"), tagCaseUpper) + kCrLf;
    const QString pair = topicPrefix + fields.topic + kCrLf + textPrefix + fields.text;
    // Either box filled counts as an item at Close.
    const bool anyText = !fields.topic.isEmpty() || !fields.text.isEmpty();

    // Close is handled before the checks, so closing is never refused.
    if (step == ListStep::Close) {
        switch (state) {
        case ListState::Ready:
            return written(QString(), state, true);
        case ListState::ExistingList:
            // Into an existing list the last pair ends without a line end, as the item lists do.
            return written(anyText ? pair : QString(), state, true);
        case ListState::NewList:
            // A topic or text still in the boxes is written as an item (the empty one left empty),
            // never dropped.
            return written(anyText ? pair + kCrLf + listEnd : listEnd, state, true);
        }
    }
    // Start and Add need both boxes; the topic is checked first.
    if (fields.topic.isEmpty())
        return refused(kDescriptiveTopicMessage, state);
    if (fields.text.isEmpty())
        return refused(kDescriptiveTextMessage, state);
    if (step == ListStep::Start)
        return written(kCrLf + InTagCase(QStringLiteral("<DL>"), tagCaseUpper) + kCrLf + pair + kCrLf,
                       ListState::NewList);
    return written(pair + kCrLf, afterAdd(state));
}
