// A caption beside a small picture that lights up under the mouse and reports clicks and hovers
// with its index: one of a column of such controls, as the form wizard chooses its field kinds.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class GlyphCaption : public QWidget {
    Q_OBJECT
public:
    // picturePath may be empty (no picture; the caption keeps its place beside the others).
    GlyphCaption(int index, const QString& caption, const QString& picturePath, QWidget* parent = nullptr);

    int Index() const { return m_index; }
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool HasPicture() const { return !m_picture.isNull(); }

    // Colours are colour numbers (red in the low byte).
    int OnColor() const { return m_onColor; }
    void setOnColor(int color);
    int CaptionColor() const { return m_captionColor; }
    void setCaptionColor(int color);
    bool Lit() const { return m_lit; }
    void setLit(bool lit);
    // 0 at rest, 1 lit (a raised frame), 2 pressed.
    int FrameState() const { return m_frameState; }
    void setFrameState(int state);
    bool Chosen() const { return m_chosen; }
    void setChosen(bool chosen) { m_chosen = chosen; }

    // A click as the user makes it: lights the control, raises Click and, unless the handler set it
    // back to rest, marks it chosen.
    void DoClick();
    // Back to the resting look (the chosen mark stays).
    void ResetLook();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void Click(int index);
    void MouseOver(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void light();
    int pictureSide() const;

    int m_index;
    QString m_caption;
    QPixmap m_picture;
    int m_onColor = 0xFF0000; // blue
    int m_captionColor = 0;
    bool m_lit = false;
    int m_frameState = 0;
    bool m_chosen = false;
};
