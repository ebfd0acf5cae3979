// The numbered, bulleted and descriptive lists, built one confirmed step at a time: a start writes
// the start tag with the first item, each add writes one item, and the closing button ends the work
// by the state the dialog is in. Every step is written at once at the caret, so what one step gives
// follows what the last one gave.
#pragma once

#include "common/HtmlDialog.h"

#include <QList>
#include <QString>

#include <utility>

enum class ListState {
    Ready,        // nothing written in this opening: the closing button cancels
    NewList,      // a list was started here: Done ends it
    ExistingList, // items were added to a list already in the document: Done writes no end tag
};

enum class ListStep { Start, Add, Close };

// What one step does: a notice shown first while the step goes on, the text to write (possibly none)
// or the refusal that writes nothing and keeps the state, the state after it, and whether the dialog
// then closes.
struct ListOutcome {
    QString notice;
    Markup markup;
    ListState state = ListState::Ready;
    bool closes = false;
    bool operator==(const ListOutcome&) const = default;
};

struct NumberedListFields {
    QString item;                                          // written as typed, line ends as CR LF
    QString numberType = QStringLiteral("Numbers (default)"); // one of NumberStyles(), or any text
    QString start = QStringLiteral("1");                   // free text: "01" is written as typed
    bool operator==(const NumberedListFields&) const = default;
};

enum class BulletShape { None, Disc, Circle, Square };

struct BulletedListFields {
    QString item;
    BulletShape shape = BulletShape::None;
    bool operator==(const BulletedListFields&) const = default;
};

struct DescriptiveListFields {
    QString topic;
    QString text;
    bool operator==(const DescriptiveListFields&) const = default;
};

// The number-type box's choices in their order, each with the TYPE value it writes.
const QList<std::pair<QString, QString>>& NumberStyles();

inline const QString kStartValueMessage = QStringLiteral("The Start value must be equal to or greater than 1.");
inline const QString kNumberedItemMessage = QStringLiteral("Please enter text for a Numbered List item.");
inline const QString kBulletedItemMessage = QStringLiteral("Please enter text for a Bulleted List item.");
inline const QString kDescriptiveTopicMessage = QStringLiteral("Please enter text for a Descriptive list Topic.");
inline const QString kDescriptiveTextMessage = QStringLiteral("Please enter text for the Descriptive list Text.");

ListOutcome NumberedListStep(ListStep step, ListState state, const NumberedListFields& fields, bool tagCaseUpper);
ListOutcome BulletedListStep(ListStep step, ListState state, const BulletedListFields& fields, bool tagCaseUpper);
ListOutcome DescriptiveListStep(ListStep step, ListState state, const DescriptiveListFields& fields,
                                bool tagCaseUpper);
