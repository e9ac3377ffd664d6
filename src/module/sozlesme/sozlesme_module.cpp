/*
 * Registers the contracts module with the application: its permissions, its workflow event, and
 * the navigation entry, buttons, routes and profile entry that lead to its pages. The constructor
 * fills the permission list and announces the event; the getters then build fresh records on
 * request. Pages are made inside builder closures, so asking for the records creates no widget.
 * The isHide closures hold the module's pointer and ask for the permission when they are called,
 * so the module has to outlive the records it hands out.
 */
#include "module/sozlesme/sozlesme_module.h"

#include "core/i18n/lang.h"
#include "core/module/workflow_manager.h"
#include "module/sozlesme/model/sozlesme_rules.h"
#include "module/sozlesme/public/sozlesmeler.h"
#include "module/sozlesme/sozlesme_constants.h"
#include "module/sozlesme/sozlesme_permissions.h"
#include "module/sozlesme/view/sozlesme_home_page.h"
#include "module/sozlesme/view/sozlesme_pages.h"
#include "module/sozlesme/view/sozlesme_raporlari.h"

namespace sozlesme {

using core::tv;
using core::WorkflowManager;
using T = core::TriggerValueType;

namespace {

constexpr QLatin1StringView kAyarGroup{"ayar_sozlesme"};

//! The lists, each with the permission that shows it, in the module's order.
struct Entry
{
    SozlesmePage page;
    QLatin1StringView code;
};
// One table feeds both the all-operations buttons and the named routes, so a list added here
// appears in both. The two unapproved lists share perm::onaylanmamisSozlesmeler and therefore show
// or hide together.
constexpr Entry kLists[] = {
    {SozlesmePage::onaylanan, perm::onaylananSozlesmeler},
    {SozlesmePage::onaylanmamisPaket, perm::onaylanmamisSozlesmeler},
    {SozlesmePage::onaylanmamis, perm::onaylanmamisSozlesmeler},
    {SozlesmePage::sozlesmeler, perm::sozlesmeler},
};

} // namespace

SozlesmeModule::SozlesmeModule()
{
    for (QLatin1StringView code :
         {perm::home, perm::homeContent, perm::sozlesmeler, perm::sozlesmeDetayGoruntule,
          perm::profilOnaylananSozlesmeler, perm::sozlesmeDuzenle, perm::onaylananSozlesmeler,
          perm::onaylanmamisSozlesmeler})
        m_authorizations.append(core::CoreAuthModel(QString(code)));
    // The event is registered under the module's name together with the values it carries:
    // sozlesmeOnayTarihi is typed as a date, the rest as strings.
    WorkflowManager::addEvent(kModuleName, kEventSozlesmeOnaylandi,
                              {
                                  tv(QStringLiteral("userId"), T::string),
                                  tv(QStringLiteral("nameSurname"), T::string),
                                  tv(QStringLiteral("gsmNo"), T::string),
                                  tv(QStringLiteral("email"), T::string),
                                  tv(QStringLiteral("sozlesmeOnayTarihi"), T::date),
                                  tv(QStringLiteral("sozlesmePdfUrl"), T::string),
                                  tv(QStringLiteral("sozlesmeMetin"), T::string),
                              });
}

QString SozlesmeModule::moduleName() const
{
    return kModuleName;
}

QList<core::CoreAuthModel> SozlesmeModule::authorizations() const
{
    return m_authorizations;
}

QList<core::AppModuleNavButonModel> SozlesmeModule::mainNavButonlari() const
{
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("description"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .getNavPage = [](core::Context) -> QWidget * { return new SozlesmeHomePage; }},
    };
}

QList<core::AppModuleTumGroupModel> SozlesmeModule::tumIslemButtonGrubu() const
{
    // The key has to equal the groupKey that tumIslemButtonlari() gives its buttons; both take it
    // from kAyarGroup.
    return {{.title = kAyarGroup, .key = kAyarGroup}};
}

QList<core::AppModuleTumIslemButonModel> SozlesmeModule::tumIslemButtonlari() const
{
    QList<core::AppModuleTumIslemButonModel> buttons;
    for (const Entry &entry : kLists) {
        // Copied out of the entry so that the closures below own their values and do not refer to
        // the loop variable.
        const SozlesmePage page = entry.page;
        const QString code(entry.code);
        buttons.append({.groupKey = kAyarGroup,
                        .title = sozlesmePageKey(page),
                        .noAppBar = true,
                        .icon = QStringLiteral("brush"),
                        .builder = [page](core::Context) { return createSozlesmePage(page); },
                        .isHide = [this, code] { return isNotAuthorized(code); }});
    }
    return buttons;
}

QList<core::CoreNamedRouter> SozlesmeModule::namedRouterList() const
{
    QList<core::CoreNamedRouter> routes;
    for (const Entry &entry : kLists) {
        const SozlesmePage page = entry.page;
        const QString code(entry.code);
        routes.append({.name = sozlesmePageKey(page),
                       .title = core::Lang::txt(sozlesmePageKey(page)),
                       .icon = QStringLiteral("list"),
                       .builder = [page](core::Context) { return createSozlesmePage(page); },
                       .isHide = [this, code] { return isNotAuthorized(code); },
                       .noAppBar = true});
    }
    // The new-template editor stands outside kLists: it is guarded by the edit permission, gets no
    // all-operations button, and leaves noAppBar unset because, unlike the lists, it relies on the
    // framework's bar.
    routes.append(
        {.name = sozlesmePageKey(SozlesmePage::yeniSozlesme),
         .title = core::Lang::txt(sozlesmePageKey(SozlesmePage::yeniSozlesme)),
         .icon = QStringLiteral("list"),
         .builder = [](core::Context) { return createSozlesmePage(SozlesmePage::yeniSozlesme); },
         .isHide = [this] { return isNotAuthorized(QString(perm::sozlesmeDuzenle)); }});
    return routes;
}

QList<core::WebViewRouter> SozlesmeModule::webViewRouters() const
{
    // Of the module's pages only the template list is offered as a web view, under the same
    // permission as its named route. The map passed to the builder is not used.
    return {{.page = QStringLiteral("sozlesmeler"),
             .isHide = [this] { return isNotAuthorized(QString(perm::sozlesmeler)); },
             .builder =
                 [](core::Context, const QVariantMap &) {
                     return createSozlesmePage(SozlesmePage::sozlesmeler);
                 }}};
}

QList<core::AppModuleAboneProfileButonModel> SozlesmeModule::aboneProfilButtonlari() const
{
    return {{.key = QStringLiteral("user_onaylanan_sozlesmeler"),
             .title = QStringLiteral("user_onaylanan_sozlesmeler"),
             .icon = QStringLiteral("article"),
             .builder = [](core::Context, const core::ServerRecord &member) -> QWidget * {
                 // The page is handed the member as JSON and takes the objectId from it to ask for
                 // that member's approvals.
                 return new ProfileOnaylananSozlesmeler(member.toJson());
             },
             .isHide =
                 [this](const core::ServerRecord &) {
                     return isNotAuthorized(QString(perm::profilOnaylananSozlesmeler));
                 }}};
}

QList<core::ValueKeys> SozlesmeModule::valueKeyTables() const
{
    return {tipRozetAnahtarlari()};
}

} // namespace sozlesme
