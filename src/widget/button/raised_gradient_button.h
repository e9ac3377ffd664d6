#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

class QVariantAnimation;
class QHBoxLayout;

namespace widget {

class ShrinkLabel;

namespace detail {

//! The shell shared by the gradient buttons: a rounded gradient box holding a centred label
//! (optionally after a leading element), with an ink ripple and a tap callback.
class RaisedGradientButton : public QWidget
{
    Q_OBJECT
public:
    enum class GradientDirection {
        DiagonalDirectional, //!< top-start to bottom-end, mirrored under right-to-left
        Vertical             //!< top centre to bottom centre
    };

    //! The two stops as they would be painted now.
    virtual std::pair<QColor, QColor> gradientColors() const = 0;
    GradientDirection gradientDirection() const { return m_direction; }
    ShrinkLabel *label() const { return m_label; }
    //! The leading element, or null when there is none.
    QWidget *leading() const { return m_leading; }
    //! True when a tap calls something.
    bool isTappable() const { return bool(m_onTab); }

    QSize sizeHint() const override;

protected:
    RaisedGradientButton(QWidget *parent);
    //! Builds the content; `leading` may be null; `directionalGap` mirrors the 5-wide gap.
    void build(const QString &text, QWidget *leading, bool directionalGap, int fontMax, int weight,
               const QColor &textColor);
    void setBoxSize(int width, int height);
    void setDirection(GradientDirection direction) { m_direction = direction; }
    void setOnTab(std::function<void()> onTab);
    //! A face only: no ripple, taps pass to the control underneath.
    void makeFaceOnly();

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void applyGap();

    GradientDirection m_direction = GradientDirection::DiagonalDirectional;
    std::function<void()> m_onTab;
    ShrinkLabel *m_label = nullptr;
    QWidget *m_leading = nullptr;
    QWidget *m_leadingBox = nullptr;
    bool m_directionalGap = true;
    bool m_keyboardFocus = false;
    int m_width = 150;
    int m_height = 50;
    QPointF m_ripplePos;
    qreal m_ripple = 0;
    QVariantAnimation *m_rippleAnimation = nullptr;
};

} // namespace detail
} // namespace widget
