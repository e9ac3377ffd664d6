/*
 * Makes the two kinds of add button, a filled kit button and a flat text button. Both are returned
 * without a parent, so the caller has to place them in a layout or otherwise own them.
 */
#include "page/record_list/add_buttons.h"

#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/style/icons.h"

#include <QToolButton>

namespace recordlist {

QWidget *addButton(const QString &text, std::function<void()> onAdd, AddButtonLook look)
{
    widget::SButton::Options options;
    options.height = look.height;
    options.width = look.width;
    options.iconData = widget::Icons::add;
    options.onTab = std::move(onAdd);
    auto *button = new widget::SButton(text, options);
    button->setObjectName(QStringLiteral("recordAdd"));
    return button;
}

QWidget *textAddButton(const QString &text, bool onPrimary, std::function<void()> onAdd)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The colour is read once, at creation, and goes into both the icon and the style sheet.
    const QColor colour = onPrimary ? colors.onPrimary : colors.primary;
    auto *button = new QToolButton;
    button->setObjectName(QStringLiteral("recordAdd"));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("add"), colour, 20));
    button->setText(text);
    button->setStyleSheet(
        QStringLiteral("QToolButton{color:%1;font-weight:700;padding:6px;}").arg(colour.name()));
    // The button is also the connection's context, so the callback goes away with it. `onAdd` must
    // hold a callable, since a click calls it unchecked.
    QObject::connect(button, &QToolButton::clicked, button, std::move(onAdd));
    return button;
}

} // namespace recordlist
