/*
 * Holds the widget-free rules of the alignment chooser: a fixed list of ten entries, the ALIGN
 * attribute each entry gives, the entry a tag's value selects, and the preview geometry in twips
 * for an image owner or an applet owner. AlignPreviewFor combines AlignPreviewLayoutFor with rules
 * for each entry. It decides which boxes show and where the blue box and the text move, and
 * Explanation supplies the sentence. "Bottom(Default)" is written as "Bottom" and read back from
 * it, so every function here treats the two alike.
 */
#include "media/AlignChoice.h"

#include "common/AttributeWriter.h"
#include "settings/TagCase.h"

namespace {

// A single string that the list, the writer, the reverse lookup and the preview all compare
// against.
const QString kBottomDefault = QStringLiteral("Bottom(Default)");

// The explanation of each entry; the applet's sentences name the applet where the image's name the image.
QString Explanation(const QString& entry, AlignOwner owner)
{
    // Only the wording differs by owner. Both owners get a sentence for the same set of entries.
    const bool applet = owner == AlignOwner::Applet;
    const QString object = applet ? QStringLiteral("applet") : QStringLiteral("image");
    if (entry == QLatin1String("Top"))
        return QStringLiteral("Aligns the top of the %1 with the top of the tallest item (image, text, etc.) in the line.")
            .arg(object);
    if (entry == QLatin1String("Middle"))
        return applet ? QStringLiteral("Aligns the middle of the applet with the middle of the baseline text.")
                      : QStringLiteral("Aligns the baseline of the text with the middle of the image.");
    if (entry == kBottomDefault || entry == QLatin1String("Baseline"))
        return QStringLiteral("Aligns the bottom of the %1 with the baseline of the text.").arg(object);
    if (entry == QLatin1String("Texttop"))
        return QStringLiteral("Aligns the top of the %1 with the top of the tallest text in the line.").arg(object);
    if (entry == QLatin1String("Absbottom"))
        return QStringLiteral("Aligns the bottom of the %1 with the bottom of the lowest item in the line.").arg(object);
    if (entry == QLatin1String("Absmiddle"))
        return QStringLiteral("Aligns the middle of the %1 with the middle of the largest item in the line.").arg(object);
    if (entry == QLatin1String("Left"))
        return QStringLiteral("Aligns %1 to the left margin and wraps multiple lines of text next to (to the right of) "
                              "the image.")
            .arg(object);
    if (entry == QLatin1String("Right"))
        return QStringLiteral("Aligns %1 to the right margin and wraps multiple lines of text next to (to the left of) "
                              "the image.")
            .arg(object);
    // "None", and any value outside the list, gets an empty string, which hides the explanation
    // line.
    return QString();
}

} // namespace

const QStringList& AlignEntries()
{
    static const QStringList entries = {
        QStringLiteral("None"),    QStringLiteral("Top"),       QStringLiteral("Middle"),
        kBottomDefault,            QStringLiteral("Left"),      QStringLiteral("Right"),
        QStringLiteral("Texttop"), QStringLiteral("Absmiddle"), QStringLiteral("Baseline"),
        QStringLiteral("Absbottom"),
    };
    return entries;
}

QString AlignAttributeFor(const QString& entry)
{
    // An empty entry and "None" both give an empty string, so no ALIGN is written at all.
    if (entry.isEmpty() || entry == QLatin1String("None"))
        return QString();
    // For example, "Bottom(Default)" becomes Attribute("ALIGN", "Bottom"), while "Left" passes
    // unchanged.
    const QString value = entry == kBottomDefault ? QStringLiteral("Bottom") : entry;
    return Attribute("ALIGN", value);
}

QString AlignAttributeInCase(const QString& entry, bool upper)
{
    // A value kept from a tag that the list lacks goes straight to Attribute in the requested
    // case. List entries and the empty entry take the path through AlignAttributeFor and
    // InTagCase.
    if (!entry.isEmpty() && !AlignEntries().contains(entry))
        return Attribute("ALIGN", entry, {.upper = upper});
    return InTagCase(AlignAttributeFor(entry), upper);
}

std::optional<QString> AlignEntryForTagValue(const QString& value)
{
    if (value.isEmpty())
        return std::nullopt;
    // The chooser writes "Bottom" for its default entry, so a tag it wrote must find that entry again.
    if (value.compare(QLatin1String("Bottom"), Qt::CaseInsensitive) == 0)
        return kBottomDefault;
    // The match ignores case but returns the list's own spelling: "absmiddle" gives "Absmiddle".
    for (const QString& entry : AlignEntries())
        if (entry.compare(value, Qt::CaseInsensitive) == 0)
            return entry;
    return std::nullopt;
}

AlignPreviewLayout AlignPreviewLayoutFor(AlignOwner owner)
{
    const bool applet = owner == AlignOwner::Applet;
    // Applet boxes are 615 twips wide and image boxes 495. Apart from that, only leftImage2's
    // position depends on the owner.
    const int boxWidth = applet ? 615 : 495;
    AlignPreviewLayout layout;
    layout.frame = {0, 0, 3735, 1290};
    layout.redText = {720, 360, 255, 855};
    layout.leftImage = {2880, 360, boxWidth, 375};
    layout.leftImage2 = applet ? TwipsRect{360, 570, boxWidth, 375} : TwipsRect{480, 575, boxWidth, 375};
    layout.rightImage = {2880, 575, boxWidth, 375};
    layout.topLabel = {1080, 675, 1665, 195};
    return layout;
}

AlignPreviewState AlignPreviewFor(const QString& entry, AlignOwner owner)
{
    const AlignPreviewLayout layout = AlignPreviewLayoutFor(owner);
    const TwipsRect& red = layout.redText;
    // With the layout's values, textHeight is 195 and boxHeight is 375, for both owners.
    const int textHeight = layout.topLabel.height;
    const int boxHeight = layout.leftImage.height;

    AlignPreviewState state;
    state.textCaption = kNeighbouringText;
    // A value kept from a tag that the list lacks has no picture of its own.
    if (entry.isEmpty() || entry == QLatin1String("None") || !AlignEntries().contains(entry))
        return state;
    state.redVisible = true;
    state.legendVisible = true;
    state.textVisible = true;
    state.explanation = Explanation(entry, owner);

    // The halves are exact: sums are taken in half twips and halved once.
    auto inlineBox = [&](int textTop, int doubledBoxTop) {
        state.box = AlignBox::Inline;
        state.textTop = textTop;
        state.boxTop = doubledBoxTop / 2;
    };
    if (entry == QLatin1String("Top"))
        inlineBox(675, 2 * red.top);
    else if (entry == QLatin1String("Middle"))
        inlineBox(red.top, 2 * red.top + textHeight - boxHeight);
    else if (entry == kBottomDefault || entry == QLatin1String("Baseline"))
        inlineBox(red.top, 2 * (red.top + textHeight - boxHeight));
    else if (entry == QLatin1String("Texttop"))
        inlineBox(675, 2 * 675);
    else if (entry == QLatin1String("Absbottom"))
        inlineBox(red.top, 2 * (red.top + red.height - boxHeight));
    else if (entry == QLatin1String("Absmiddle"))
        inlineBox(red.top, 2 * red.top + red.height - boxHeight);
    else if (entry == QLatin1String("Left") || entry == QLatin1String("Right")) {
        // The side alignments leave boxTop unset, so Leftimage is not moved. They hide the red box
        // and use the longer caption, with the text at 575, the same top as the right-hand box.
        state.box = entry == QLatin1String("Left") ? AlignBox::Left : AlignBox::Right;
        state.textTop = 575;
        state.redVisible = false;
        state.textCaption = kNeighbouringTextLong;
    }
    return state;
}
