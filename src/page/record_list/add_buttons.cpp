#include "page/record_list/add_buttons.h"

#include "core/i18n/lang.h"
#include "page/record_list/record_list_page.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/style/icons.h"

#include <QPointer>
#include <QToolButton>

namespace recordlist {

using core::Lang;

QWidget *addButton(RecordListPage &page, AddButtonLook look)
{
    if (page.descriptor().readOnly)
        return nullptr;
    QPointer<RecordListPage> self = &page;
    widget::SButton::Options options;
    options.height = look.height;
    options.width = look.width;
    options.iconData = widget::Icons::add;
    options.onTab = [self] {
        if (self)
            self->requestAdd();
    };
    auto *button = new widget::SButton(Lang::txt(page.descriptor().addKey), options);
    page.setAddButton(button);
    return button;
}

QWidget *textAddButton(RecordListPage &page, bool onPrimary)
{
    if (page.descriptor().readOnly)
        return nullptr;
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QColor text = onPrimary ? colors.onPrimary : colors.primary;
    auto *button = new QToolButton;
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("add"), text, 20));
    button->setText(Lang::txt(page.descriptor().addKey));
    button->setStyleSheet(
        QStringLiteral("QToolButton{color:%1;font-weight:700;padding:6px;}").arg(text.name()));
    QPointer<RecordListPage> self = &page;
    QObject::connect(button, &QToolButton::clicked, &page, [self] {
        if (self)
            self->requestAdd();
    });
    page.setAddButton(button);
    return button;
}

} // namespace recordlist
