/*
 * Supplies the module home frame with its names, its permission and three navigation buttons. The
 * constructor mounts the frame, navigationItems builds the buttons, each with its own hide rule,
 * and body returns a placeholder.
 */
#include "module/mobil/view/mobil_home_page.h"

#include "core/i18n/lang.h"
#include "module/mobil/mobil_constants.h"
#include "page/manager.h"
#include "shell/core_page.h"
#include "template/icon/material_icon.h"
#include "widget/button/page_nav_button.h"
#include "widget/style/material_glyph.h"

#include <QPointer>

namespace mobil {

MobilHomePage::MobilHomePage(QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("mobilHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QStringLiteral("mobil_home"),
                             .permission = QString(perm::home)},
                            parent)
{
    // Mounted here and not in the base constructor, because virtual calls reach this class's
    // navigationItems and body only after the base is constructed.
    mountFrame(this);
}

QList<QWidget *> MobilHomePage::navigationItems(core::Context context)
{
    // Clicks come long after this call has returned. The guarded pointer turns a click into
    // nothing once the context widget is gone.
    const QPointer<QWidget> guard(context);
    // Makes the click handler for one route. The route is a view that owns no text, so it must
    // point at constants that outlive the buttons.
    const auto opens = [guard](QLatin1StringView route) {
        return [guard, route](bool, const QString &) {
            if (guard)
                core::Manager::openNamedPage(guard, QString(route));
        };
    };
    QList<QWidget *> items;
    const auto add = [&items](QWidget *button, const QString &name, core::Predicate hide) {
        items.append(navItem(button, name, std::move(hide)));
    };
    add(new widget::SPageNavButtonSecondary(
            {.label = core::Lang::txt(QStringLiteral("slayt")),
             .icon = widget::materialGlyph(QStringLiteral("view_day")),
             .onTab = opens(kSlaytRoute)}),
        QStringLiteral("slayt"), hiddenWithout(perm::userSlayt));
    add(new widget::SPageNavButton(core::Lang::txt(QStringLiteral("duyurular")),
                                   widget::materialGlyph(QStringLiteral("mic")),
                                   opens(kDuyuruRoute)),
        QStringLiteral("duyurular"), hiddenWithout(perm::userDuyuru));
    add(new widget::SPageNavButton(core::Lang::txt(QStringLiteral("ayarlar")),
                                   widget::materialGlyph(QStringLiteral("settings")),
                                   opens(kAyarlarRoute)),
        QStringLiteral("ayarlar"), hiddenWithout(perm::mobilAyarlar));
    return items;
}

// The placeholder has no parent yet, so the caller must adopt it.
QWidget *MobilHomePage::body(core::Context, core::BranchSelectorKey)
{
    // The module's pages open from the navigation; the home has no content of its own.
    return new shell::NoAuthContent;
}

} // namespace mobil
