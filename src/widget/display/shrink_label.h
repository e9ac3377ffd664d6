#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

namespace widget {

//! A text that shrinks its font one step at a time until it fits its box in at most `maxLines`
//! lines; below the smallest size the last line is elided.
class ShrinkLabel : public QWidget
{
    Q_OBJECT
public:
    explicit ShrinkLabel(const QString &text = {}, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    //! Largest and smallest pixel sizes tried, in steps of 1.
    void setFontSizeRange(int minSize, int maxSize);
    void setMaxLines(int lines);
    void setWeight(int weight);
    //! The text colour. Without one set, black in light mode and the theme's text colour in
    //! dark mode, so an unstyled label never paints dark on the dark surface.
    void setColor(const QColor &color);
    QColor color() const;
    void setAlignment(Qt::Alignment alignment);

    //! The pixel size the text is shown at in the current box.
    int fittedFontSize() const;
    //! The lines as shown (the last one elided when even the smallest size did not fit).
    QStringList shownLines() const;
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    //! Cut to its box, the text is read whole in its tooltip (unless one of its own is set).
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Fit
    {
        int fontSize = 0;
        QStringList lines;
        bool elided = false;
        int lineHeight = 0;
    };
    Fit fit(int width, int height) const;
    const Fit &currentFit() const;
    void invalidate();

    QString m_text;
    QColor m_color;
    int m_minSize = 2;
    int m_maxSize = 12;
    int m_maxLines = 2;
    int m_weight = 400;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    mutable bool m_fitValid = false;
    mutable QSize m_fitSize;
    mutable Fit m_fit;
};

} // namespace widget
