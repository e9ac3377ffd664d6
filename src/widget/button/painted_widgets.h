#pragma once

// Small widgets drawn by a callback: swatches, previews and other one-off faces.

#include <QAbstractButton>
#include <QPainter>
#include <QWidget>
#include <functional>

namespace widget {

//! Paints a widget's face into its rectangle, antialiased.
using FacePainter = std::function<void(QPainter &, const QRectF &)>;

//! A fixed-size button that paints itself through a callback.
class PaintedButton : public QAbstractButton
{
public:
    PaintedButton(QSize size, FacePainter painter, QWidget *parent)
        : QAbstractButton(parent)
        , m_size(size)
        , m_painter(std::move(painter))
    {
        setFixedSize(size);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        m_painter(p, QRectF(rect()));
    }

private:
    QSize m_size;
    FacePainter m_painter;
};

//! A widget that paints itself through a callback.
class PaintedBox : public QWidget
{
public:
    PaintedBox(FacePainter painter, QWidget *parent)
        : QWidget(parent)
        , m_painter(std::move(painter))
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        m_painter(p, QRectF(rect()));
    }

private:
    FacePainter m_painter;
};

} // namespace widget
