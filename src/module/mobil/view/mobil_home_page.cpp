#include "module/mobil/view/mobil_home_page.h"

#include "core/i18n/lang.h"
#include "module/mobil/mobil_constants.h"
#include "page/manager.h"
#include "shell/core_page.h"
#include "template/icon/material_icon.h"
#include "widget/button/page_nav_button.h"

#include <QPointer>

namespace mobil {

namespace {

widget::IconData glyph(const QString &name)
{
    return widget::IconData{tmpl::MaterialIcon::codePoint(name)};
}

} // namespace

MobilHomePage::MobilHomePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mobilHomePage"));
    mountFrame(this);
}

MobilHomePage::~MobilHomePage()
{
    // The frame calls back into this object; it goes first.
    releaseFrame();
}

QString MobilHomePage::moduleName() const
{
    return kModuleName;
}

QString MobilHomePage::titleKey() const
{
    return QStringLiteral("mobil_home");
}

std::optional<QString> MobilHomePage::pagePermissionKey() const
{
    return QString(perm::home);
}

QList<QWidget *> MobilHomePage::navigationItems(core::Context context)
{
    const QPointer<QWidget> guard(context);
    const QPointer<MobilHomePage> self(this);
    const auto hiddenWithout = [self](QLatin1StringView code) -> core::Predicate {
        return [self, code] { return !self || self->isNotAuthorized(QString(code)); };
    };
    const auto opens = [guard](QLatin1StringView route) {
        return [guard, route](bool, const QString &) {
            if (guard)
                core::Manager::openNamedPage(guard, QString(route));
        };
    };
    QList<QWidget *> items;
    const auto add = [&items](QWidget *button, const QString &name, core::Predicate hide) {
        button->setObjectName(name);
        auto *item = new shell::CorePageNavItem(button, std::move(hide));
        item->setObjectName(name);
        items.append(item);
    };
    add(new widget::SPageNavButtonSecondary({.label = core::Lang::txt(QStringLiteral("slayt")),
                                             .icon = glyph(QStringLiteral("view_day")),
                                             .onTab = opens(kSlaytRoute)}),
        QStringLiteral("slayt"), hiddenWithout(perm::userSlayt));
    add(new widget::SPageNavButton(core::Lang::txt(QStringLiteral("duyurular")),
                                   glyph(QStringLiteral("mic")), opens(kDuyuruRoute)),
        QStringLiteral("duyurular"), hiddenWithout(perm::userDuyuru));
    add(new widget::SPageNavButton(core::Lang::txt(QStringLiteral("ayarlar")),
                                   glyph(QStringLiteral("settings")), opens(kAyarlarRoute)),
        QStringLiteral("ayarlar"), hiddenWithout(perm::mobilAyarlar));
    return items;
}

QWidget *MobilHomePage::body(core::Context, core::BranchSelectorKey)
{
    // The module's pages open from the navigation; the home has no content of its own.
    return new shell::NoAuthContent;
}

} // namespace mobil
