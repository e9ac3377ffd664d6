/*
 * Builds the app bar's member search, a button wrapped in a UserSelectPopup. The width class
 * decides once, at construction, between a framed box with text and a bare icon. The popup handles
 * the tap, the dialog and the search; a chosen record comes back through the callback, which
 * starts openProfile without waiting for it.
 */
#include "module/usersearch/view/widget/app_bar_search.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/manager.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/style/style.h"

#include <QPushButton>

namespace usersearch {

namespace {

bool isWideScreen(const QWidget *context)
{
    const QString widthClass = tmpl::Template::widthClass(tmpl::Template::windowWidth(context));
    return widthClass == QLatin1String("lg") || widthClass == QLatin1String("xl");
}

QColor appBarForeground()
{
    // As the shell paints the app bar's own buttons.
    const QColor custom = tmpl::getCustomColors().appBarForeground;
    // An invalid QColor means that no custom colour is set, so the theme's own colour steps in.
    return custom.isValid() ? custom : tmpl::getColors().onPrimary;
}

QPushButton *searchFace(core::Context context)
{
    const QColor foreground = appBarForeground();
    auto *face = new QPushButton;
    face->setObjectName(QStringLiteral("appBarUserSearch"));
    face->setFlat(true);
    face->setToolTip(core::Lang::txt(QStringLiteral("kullanici_ara")));
    if (isWideScreen(context)) {
        face->setFixedSize(160, 40);
        face->setText(core::Lang::txt(QStringLiteral("kullanici_ara")));
        face->setFont(widget::style::font(12));
        face->setIconSize(QSize(18, 18));
        face->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("search"), foreground, 18));
        // Set by hand because the button has no parent yet from which to inherit a direction.
        face->setLayoutDirection(context ? context->layoutDirection() : Qt::LeftToRight);
        face->setStyleSheet(
            QStringLiteral("QPushButton{border:1px solid %1;border-radius:10px;color:%2;"
                           "padding:0 10px;text-align:left;}")
                .arg(widget::style::scheme().primary.name(), foreground.name()));
    } else {
        face->setIconSize(QSize(22, 22));
        face->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("search"), foreground, 22));
    }
    return face;
}

// A coroutine may outlive its caller's arguments, so it takes the record by value. The QPointer
// turns null if the page is destroyed before a member is chosen; the title is then the member's
// name, as on a wide screen.
QCoro::Task<> openProfile(QPointer<QWidget> context, core::ServerRecord user)
{
    const bool narrow =
        context && (tmpl::Template::isResponsiveSize(context.data(), QStringLiteral("xs")) ||
                    tmpl::Template::isResponsiveSize(context.data(), QStringLiteral("sm")));
    const QString title = narrow ? core::Lang::txt(QStringLiteral("profil_sayfasi"))
                                 : user.get(QStringLiteral("uname")).toString();
    QString objectId = user.objectId();
    co_await core::Manager::openProfilePage(context.data(), std::move(objectId), title);
}

} // namespace

QWidget *createAppBarSearch(core::Context context)
{
    QPointer<QWidget> where(context);
    return new UserSelectPopup(searchFace(context), [where](const core::ServerRecord &user) {
        core::fireAndForget(openProfile(where, user), "member profile from the app-bar search");
    });
}

} // namespace usersearch
