// The colour swatch of the table wizards: a small panel in the last picked colour that opens the
// colour dialog when clicked.
#pragma once

#include <QLabel>

class TableColorSwatch : public QLabel {
    Q_OBJECT
public:
    explicit TableColorSwatch(QWidget* parent = nullptr);

    // Paints the panel: a colour number (red in the low byte), or the digits of a colour box's text
    // (PreviewDigits: "#" optional, three digits doubled) read as RRGGBB, where an empty text gives
    // light grey and any other character counts as 0.
    void paintNumber(qint32 color);
    void paintHex(const QString& hexColor);
    QColor color() const;

    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Runs the colour dialog for a box and its swatch: a chosen colour goes into the box as six digits
// (the focus with it) and onto the swatch; a Cancel changes neither. True when a colour was chosen.
class QLineEdit;
bool PickColorInto(QLineEdit* box, TableColorSwatch* swatch);
