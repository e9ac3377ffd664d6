#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

class QPainter;
class QVBoxLayout;

namespace widget {

//! What a framed box paints: fill, border, corner radius and one soft shadow.
struct BoxDecoration
{
    QColor color{};
    qreal radius = 0;
    QColor borderColor{};
    qreal borderWidth = 0;
    //! Thickness of the left side when it differs from the others (edge panels).
    qreal leftBorderWidth = -1;
    QColor shadowColor{};
    qreal shadowDy = 0;
    qreal shadowBlur = 0;

    bool hasShadow() const { return shadowColor.isValid() && shadowColor.alpha() > 0; }
};

//! Paints `decoration` into `box`.
void paintDecoration(QPainter &painter, const QRectF &box, const BoxDecoration &decoration);
//! The shadow a raised surface of `elevation` casts in `color`.
void applyElevation(BoxDecoration &decoration, int elevation, const QColor &color);

//! Base of the panels: a content column inside a padding inside a painted frame inside a
//! margin. The frame is worked out at paint time so it follows the theme.
class DecoratedBox : public QWidget
{
    Q_OBJECT
public:
    //! The frame as it would be painted now.
    virtual BoxDecoration decoration() const = 0;
    //! The framed area inside the margin.
    QRect frameRect() const;
    QMargins margin() const { return m_margin; }
    QMargins padding() const { return m_padding; }

protected:
    DecoratedBox(QMargins margin, QMargins padding, QWidget *parent);
    void setFixedBoxSize(std::optional<int> width, std::optional<int> height);
    QVBoxLayout *column() const { return m_column; }
    void paintEvent(QPaintEvent *event) override;

private:
    QMargins m_margin;
    QMargins m_padding;
    QVBoxLayout *m_column;
};

} // namespace widget
