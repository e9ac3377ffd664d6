#pragma once

#include "widget/style/icons.h"

#include <QWidget>

namespace widget {

//! One glyph of the icon font at a fixed size and colour.
class IconView : public QWidget
{
    Q_OBJECT
public:
    IconView(IconData icon, int pixelSize, const QColor &color, QWidget *parent = nullptr);
    IconData icon() const { return m_icon; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IconData m_icon;
    int m_size;
    QColor m_color;
};

} // namespace widget
