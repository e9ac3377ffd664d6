#pragma once

#include <QWidget>

namespace widget {

//! The stand-in shown where a page has no content of its own yet: a box crossed by both
//! diagonals in blue-grey (rgb 69, 90, 100), lines 2 wide. It fills the room it is given; given
//! no bound (a scroll area's content, a bare window) it asks for 400 × 400.
class PlaceholderBox final : public QWidget
{
    Q_OBJECT

public:
    explicit PlaceholderBox(QWidget *parent = nullptr);

    static QColor lineColour();
    static constexpr int kLineWidth = 2;
    static constexpr int kFallbackSide = 400;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace widget
