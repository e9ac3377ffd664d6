#pragma once

#include <QList>
#include <QPixmap>
#include <QScrollBar>
#include <QStyleOptionSlider>

class QAbstractScrollArea;

namespace widget {

//! A scroll bar that keeps its last few drawings and shows one again while nothing it draws has
//! changed. A page that lays itself out anew (a busy bar that comes and goes over a query, which
//! shortens every bar below it and lengthens it again) repaints every scroll bar on it, and the
//! style's gradients cost a millisecond or more a bar; a kept drawing costs a copy. Under the
//! pointer, or while pressed, it draws as a plain scroll bar: the hovered and pressed parts are
//! known only to the bar itself.
class CachedScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit CachedScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Drawing
    {
        QStyleOptionSlider option;
        qreal ratio = 0;
        const QStyle *style = nullptr;
        QPixmap pixmap;
    };
    bool sameDrawing(const Drawing &drawing, const QStyleOptionSlider &option, qreal ratio) const;

    //! The latest first.
    QList<Drawing> m_drawings;
    bool m_pressed = false;
};

//! Gives `area` cached scroll bars in both directions, keeping their policies.
void useCachedScrollBars(QAbstractScrollArea *area);

//! Gives `area` thin scroll bars, `thickness` pixels across, with no groove, no arrows and a
//! rounded grey handle over whatever lies under them (small panes, side rails, chip rows).
void thinScrollBars(QAbstractScrollArea *area, int thickness);

} // namespace widget
