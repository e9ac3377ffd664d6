#include "module/brinvale/view/widget/app_bar_switchers.h"

#include "core/app_context.h"
#include "core/settings/setting_controller.h"
#include "shell/app_root.h"
#include "shell/language_switch.h"
#include "template/icon/material_icon.h"
#include "template/theme/custom_colors.h"
#include "template/theme/theme_access.h"
#include "template/theme/theme_manager.h"
#include "template/theme/theme_notifier.h"

#include <QAction>
#include <QMenu>

namespace brinvale {

namespace {

QColor appBarForeground()
{
    const auto &custom = tmpl::getCustomColors();
    return custom.appBarForeground.isValid() ? custom.appBarForeground
                                             : tmpl::getColors().onPrimary;
}

} // namespace

LanguageSwitcher::LanguageSwitcher(QWidget *parent)
    : widget::FlagComboBox(parent)
{
    setObjectName(QStringLiteral("languageSwitcher"));
    setMaximumWidth(75);
    QFont flagFont = font();
    flagFont.setPixelSize(20);
    setFont(flagFont);
    const QStringList languages = core::SettingController::getSupportedLocales();
    for (const QString &code : languages)
        addItem(core::SettingController::getLanguageFlag(code), code);
    // The current language, else the first of the list.
    const QString current = core::AppContext::instance().appLangCode.left(2).toLower();
    setCurrentIndex(std::max(0, int(languages.indexOf(current))));
    setToolTip(current.toUpper());
    connect(this, &QComboBox::activated, this, &LanguageSwitcher::choose);
}

QStringList LanguageSwitcher::codes() const
{
    QStringList result;
    for (int i = 0; i < count(); ++i)
        result.append(itemData(i).toString());
    return result;
}

void LanguageSwitcher::choose(int index)
{
    const QString code = itemData(index).toString();
    if (code.isEmpty())
        return;
    if (shell::switchLanguage(code))
        shell::rebuildShell(this);
}

TemplateSwitcher::TemplateSwitcher(QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("templateSwitcher"));
    setAutoRaise(true);
    setIconSize(QSize(22, 22));
    setIcon(tmpl::MaterialIcon::icon(QStringLiteral("palette"), appBarForeground(), 22));
    setToolTip(
        tmpl::ThemeManager::instance().activeTemplateName().value_or(QStringLiteral("Tema")));
    connect(this, &QToolButton::clicked, this, [this] { openMenu(); });
}

QMenu *TemplateSwitcher::openMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("templateMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QColor primary = tmpl::getColors().primary;
    const QColor text = tmpl::getColors().onSurface;
    menu->setStyleSheet(
        QStringLiteral("QMenu#templateMenu { border: 1px solid %1; border-radius: 10px;"
                       " padding: 4px; background: %2; }"
                       "QMenu#templateMenu::item { min-height: 40px; padding: 4px 16px 4px 8px;"
                       " color: %3; }"
                       "QMenu#templateMenu::item:selected { background: %4; }")
            .arg(primary.name(), tmpl::getColors().surface.name(), text.name(),
                 primary.lighter(185).name()));
    QFont itemFont = menu->font();
    itemFont.setPixelSize(13);
    menu->setFont(itemFont);
    const std::optional<QString> active = tmpl::ThemeManager::instance().activeTemplateName();
    const QStringList names = tmpl::ThemeManager::instance().availableThemes();
    for (const QString &name : names) {
        const bool isActive = active && *active == name;
        QAction *action = menu->addAction(
            tmpl::MaterialIcon::icon(isActive ? QStringLiteral("check_circle")
                                              : QStringLiteral("radio_button_unchecked"),
                                     primary, 20),
            name);
        action->setData(name);
        action->setCheckable(false);
    }
    connect(menu, &QMenu::triggered, this, [](QAction *action) {
        if (shell::AppNotifiers *notifiers = shell::AppNotifiers::current())
            notifiers->theme().applyTemplate(action->data().toString());
    });
    menu->popup(mapToGlobal(QPoint(0, height())));
    return menu;
}

} // namespace brinvale
