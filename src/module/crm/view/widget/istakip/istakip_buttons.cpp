/*
 * Builds flat text and glyph buttons, drawing the glyph in the colour scheme in force at that
 * moment; both come back without a parent, so the caller must put them in a layout or own them.
 */
#include "module/crm/view/widget/istakip/istakip_buttons.h"

#include "template/icon/material_icon.h"
#include "widget/style/style.h"

#include <QPushButton>
#include <QToolButton>

namespace crm {

QPushButton *istakipTextButton(const char *name, const char *icon, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    if (icon)
        button->setIcon(QIcon(
            tmpl::MaterialIcon::pixmap(QLatin1String(icon), widget::style::scheme().primary, 18)));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QToolButton *istakipIconButton(const char *name, const char *icon, const QString &tooltip)
{
    auto *button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(
        tmpl::MaterialIcon::pixmap(QLatin1String(icon), widget::style::scheme().onSurface, 22)));
    // Matches the 22 pixel drawing above, which the style's default icon size could otherwise
    // shrink.
    button->setIconSize(QSize(22, 22));
    button->setAutoRaise(true);
    button->setToolTip(tooltip);
    return button;
}

} // namespace crm
