#include "module/sozlesme/view/sozlesme_home_page.h"

#include "core/i18n/lang.h"
#include "module/sozlesme/sozlesme_constants.h"
#include "module/sozlesme/sozlesme_permissions.h"
#include "module/sozlesme/view/sozlesme_pages.h"
#include "shell/core_page.h"
#include "template/icon/material_icon.h"
#include "widget/button/page_nav_button.h"

#include <QPointer>

namespace sozlesme {

namespace {

widget::IconData glyph(const QString &name)
{
    return widget::IconData{tmpl::MaterialIcon::codePoint(name)};
}

} // namespace

SozlesmeHomePage::SozlesmeHomePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sozlesmeHomePage"));
    mountFrame(this);
}

SozlesmeHomePage::~SozlesmeHomePage()
{
    // The frame calls back into this object; it goes first.
    releaseFrame();
}

QString SozlesmeHomePage::moduleName() const
{
    return kModuleName;
}

QString SozlesmeHomePage::titleKey() const
{
    return kNavKey;
}

std::optional<QString> SozlesmeHomePage::pagePermissionKey() const
{
    return QString(kHomePermission);
}

QList<QWidget *> SozlesmeHomePage::navigationItems(core::Context context)
{
    const QPointer<QWidget> guard(context);
    const QPointer<SozlesmeHomePage> self(this);
    const auto hiddenWithout = [self](QLatin1StringView code) -> core::Predicate {
        return [self, code] { return !self || self->isNotAuthorized(QString(code)); };
    };
    QList<QWidget *> items;
    const auto add = [&items](QWidget *button, const QString &name, core::Predicate hide) {
        button->setObjectName(name);
        auto *item = new shell::CorePageNavItem(button, std::move(hide));
        item->setObjectName(name);
        items.append(item);
    };
    for (const auto &[key, icon, code, page] :
         {std::tuple{"onaylanmis_sozlesmeler", "check_circle", perm::onaylananSozlesmeler,
                     SozlesmePage::onaylanan},
          std::tuple{"onaylanmamis_paket_sozlesmeler", "warning", perm::onaylanmamisSozlesmeler,
                     SozlesmePage::onaylanmamisPaket},
          std::tuple{"onaylanmamis_sozlesmeler", "warning", perm::onaylanmamisSozlesmeler,
                     SozlesmePage::onaylanmamis}}) {
        const SozlesmePage opens = page;
        add(new widget::SPageNavButton(
                core::Lang::txt(QLatin1String(key)), glyph(QLatin1String(icon)),
                [guard, opens](bool, const QString &) { openSozlesmePage(guard, opens); }),
            QLatin1String(key), hiddenWithout(code));
    }
    add(new widget::SPageNavButtonSecondary(
            {.label = core::Lang::txt(QStringLiteral("sozlesmeler")),
             .icon = glyph(QStringLiteral("settings")),
             .onTab =
                 [guard](bool, const QString &) {
                     openSozlesmePage(guard, SozlesmePage::sozlesmeler);
                 }}),
        QStringLiteral("sozlesmeler"), hiddenWithout(perm::sozlesmeler));
    return items;
}

QWidget *SozlesmeHomePage::body(core::Context, core::BranchSelectorKey)
{
    // The module's work is reached through the navigation; the body is the banner.
    return new shell::NoAuthContent;
}

} // namespace sozlesme
