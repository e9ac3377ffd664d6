#pragma once

#include "widget/button/raised_gradient_button.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <functional>
#include <optional>

class QPainter;

namespace widget {

//! Options of `SButton`.
struct SButtonOptions
{
    std::function<void()> onTab{};
    bool isActive = false;
    std::optional<QColor> bgColor{};
    int width = 150;
    int height = 50;
    IconData iconData{};
    QWidget *icon = nullptr;
    TextStyle buttonTextStyle{14, 700, Qt::white};
};

//! The standard action button: a gradient box with a white label that shrinks to fit.
class SButton : public detail::RaisedGradientButton
{
    Q_OBJECT
public:
    //! A width that fills the row.
    static constexpr int fill = -1;

    using Options = SButtonOptions;

    //! `buttonText` is already translated.
    explicit SButton(const QString &buttonText, Options options = {}, QWidget *parent = nullptr);

    //! The leading element: the white `iconData` glyph, else `icon`, else an empty box.
    static QWidget *iconWidget(IconData iconData, QWidget *icon);
    std::pair<QColor, QColor> gradientColors() const override;
    //! The fill colour C the gradient is made from.
    QColor baseColor() const;
    //! Drawn in the secondary colour while active (a chosen tab, a chosen group).
    void setActive(bool active);
    bool isActive() const { return m_isActive; }

private:
    bool m_isActive;
    std::optional<QColor> m_bgColor;
};

//! Options of `SButtonGrandient`.
struct SButtonGrandientOptions
{
    std::optional<QColor> colorTop{};
    std::optional<QColor> colorBottom{};
    int height = 55;
    bool translateText = false;
    TextStyle buttonTextStye{14, 700, Qt::white};
};

//! A 160-wide button with free top and bottom colours.
class SButtonGrandient : public detail::RaisedGradientButton
{
    Q_OBJECT
public:
    using Options = SButtonGrandientOptions;
    SButtonGrandient(const QString &text, std::function<void()> onTab, Options options = {},
                     QWidget *parent = nullptr);
    std::pair<QColor, QColor> gradientColors() const override;

private:
    std::optional<QColor> m_top;
    std::optional<QColor> m_bottom;
};

//! Options of `SButtonContent`.
struct SButtonContentOptions
{
    std::optional<QColor> bgColor{};
    int width = 150;
    int height = 50;
    IconData iconData{};
    QWidget *icon = nullptr;
};

//! The look of `SButton` without taps: the face of a control that handles them itself.
class SButtonContent : public detail::RaisedGradientButton
{
    Q_OBJECT
public:
    using Options = SButtonContentOptions;
    explicit SButtonContent(const QString &text, Options options = {}, QWidget *parent = nullptr);
    std::pair<QColor, QColor> gradientColors() const override;

private:
    std::optional<QColor> m_bgColor;
};

//! Options of `SIconButton`.
struct SIconButtonOptions
{
    std::optional<QColor> bgColor{};
    std::optional<QColor> iconColor{};
    bool hideBorder = false;
};

//! Paints an icon button as `SIconButton` shows it into `rect`: a slightly rounded square filled
//! with `fill` (none when invalid) and outlined in the primary colour unless `border` is false,
//! the glyph in `iconColor`. Painted cards draw their buttons with it.
void paintIconButton(QPainter &painter, const QRectF &rect, const IconData &icon,
                     const QColor &iconColor, const QColor &fill = {}, bool border = true,
                     bool pressed = false);

//! A small square icon button for row and card actions.
class SIconButton : public QWidget
{
    Q_OBJECT
public:
    //! Called with false and the empty text, like the page navigation buttons.
    using OnTab = std::function<void(bool, const QString &)>;
    using Options = SIconButtonOptions;
    SIconButton(IconData iconData, OnTab onTab, Options options = {}, QWidget *parent = nullptr);
    QColor iconColor() const;
    QSize sizeHint() const override { return {35, 35}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    IconData m_icon;
    OnTab m_onTab;
    Options m_options;
    bool m_pressed = false;
};

} // namespace widget
