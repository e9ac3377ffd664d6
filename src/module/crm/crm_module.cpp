/*
 * Constructing the module fills the shared page tables with builders keyed by page name and adds
 * the staff reminder workflow; the remaining methods describe the CRM to the application as lists
 * built anew on each call. Navigation entries, routes, settings buttons and profile buttons mostly
 * carry a page name and hand it to crmPage() or crmMemberPage() when opened, so a name has to be
 * spelt alike where it is registered and where it is asked for. Permissions are tested inside
 * isHide callbacks, when these are called and not when a list is built. Member profile controls
 * work with a QPointer and detached coroutines, because the profile may be gone before a dialog or
 * page closes. The reminder count taken at session start goes to the account notifier that the app
 * bar's bell is also given.
 */
#include "module/crm/crm_module.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/workflow_manager.h"
#include "core/session/account_model.h"
#include "module/crm/crm_constants.h"
#include "module/crm/crm_registry.h"
#include "module/crm/model/istakip/pano_models.h"
#include "module/crm/model/lead/lead_rules.h"
#include "module/crm/model/portfoy/portfoy_rules.h"
#include "module/crm/model/sadakat/sadakat_rules.h"
#include "module/crm/model/segment/crm_akis_model.h"
#include "module/crm/public/crm_pages.h"
#include "module/crm/public/crm_segment_strateji.h"
#include "module/crm/public/lead_lookups.h"
#include "module/crm/view/page/home_pages.h"
#include "module/crm/view/page/istakip/istakip_home_page.h"
#include "module/crm/view/page/lead/lead_dagit.h"
#include "module/crm/view/page/lead/lead_detail_page.h"
#include "module/crm/view/page/lead/lead_kanban_board.h"
#include "module/crm/view/page/lead/yeni_mevcut_lead.h"
#include "module/crm/view/page/portfoy/portfoy_pages.h"
#include "module/crm/view/page/sadakat/sadakat_pages.h"
#include "module/crm/view/page/webform/webform_pages.h"
#include "module/crm/view/profile/portfoy/temsilci_degistir.h"
#include "module/crm/view/profile/portfoy/temsilci_role_fix.h"
#include "module/crm/view/profile/profile_leads_page.h"
#include "module/crm/view/report/crm_reports.h"
#include "module/crm/view/report/lead/lead_pool_report.h"
#include "module/crm/view/report/lead/lead_report_frame.h"
#include "module/crm/view/widget/reminder_bell.h"
#include "shell/not_built_panel.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"
// Follow-ups and call lists.
#include "module/crm/model/takip/takip_rules.h"
#include "module/crm/view/page/takip/takip_pages.h"
// Meeting notes and reminders.
#include "module/crm/model/gorusme/gorusme_rules.h"
#include "module/crm/view/page/calendar/crm_calendar_page.h"
#include "module/crm/view/page/gorusme/gorusme_pages.h"
#include "module/crm/view/widget/gorusme/gorusme_widgets.h"
#include "page/record_list/record_list_page.h"

#include <QJsonObject>
#include <QPointer>
#include <stdexcept>

namespace crm {

using core::Lang;

Q_LOGGING_CATEGORY(lcCrm, "stravon.crm.leads")

const QStringList &crmPermissionCodes()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The codes are written out here and not taken from crm_constants.h: changing
    // kHomePermission, kBoardsPermission or kCalendarPermission there means changing "home",
    // "panolar" or "kisiselTakvim" here too.
    static const QStringList codes{QStringLiteral("home"),
                                   QStringLiteral("homeContent"),
                                   QStringLiteral("createPotansiyel"),
                                   QStringLiteral("yeniLead"),
                                   QStringLiteral("leadMenage"),
                                   QStringLiteral("leadKanbanoard"),
                                   QStringLiteral("atanmamisLeadler"),
                                   QStringLiteral("yeniLeadler"),
                                   QStringLiteral("aktifLeadler"),
                                   QStringLiteral("kazanilanLeadler"),
                                   QStringLiteral("kaybedilenLeadler"),
                                   QStringLiteral("musteriHavuzu"),
                                   QStringLiteral("gorevler"),
                                   QStringLiteral("overDueGorevler"),
                                   QStringLiteral("removedLeads"),
                                   QStringLiteral("leadPipline"),
                                   QStringLiteral("leadTemsilciIstatistik"),
                                   QStringLiteral("leadEtkilesim"),
                                   QStringLiteral("leadIletisim"),
                                   QStringLiteral("leadAddNote"),
                                   QStringLiteral("leadUpdateStatus"),
                                   QStringLiteral("createLeadAction"),
                                   QStringLiteral("updateLeadAction"),
                                   QStringLiteral("deleteLeadAction"),
                                   QStringLiteral("completeLeadAction"),
                                   QStringLiteral("leadPlaybookList"),
                                   QStringLiteral("leadCiro"),
                                   QStringLiteral("leadCiroAddItem"),
                                   QStringLiteral("leadCiroRemoveItem"),
                                   QStringLiteral("leadRemove"),
                                   QStringLiteral("leadOwnerChange"),
                                   QStringLiteral("leadActiveStatusChange"),
                                   QStringLiteral("leadBosalt"),
                                   QStringLiteral("leadDagit"),
                                   QStringLiteral("portfoy"),
                                   QStringLiteral("temsilcisizUyeler"),
                                   QStringLiteral("portfoyAktar"),
                                   QStringLiteral("leadSourceEdit"),
                                   QStringLiteral("leadCategoryEdit"),
                                   QStringLiteral("leadStatusReasonEdit"),
                                   QStringLiteral("leadPlaybookEdit"),
                                   QStringLiteral("leadActionTemplateEdit"),
                                   QStringLiteral("karaListedekinler"),
                                   QStringLiteral("profileKaraliste"),
                                   QStringLiteral("karaListeDuzenle"),
                                   QStringLiteral("satisTemsilcileri"),
                                   QStringLiteral("temcilciTanimlamaGuncelleme"),
                                   QStringLiteral("crmHistory"),
                                   QStringLiteral("birakilanTakipler"),
                                   QStringLiteral("takiptekiMusteriler"),
                                   QStringLiteral("kaybedilenMusteriler"),
                                   QStringLiteral("kazanilanMusteriler"),
                                   QStringLiteral("musteriHavuzu"),
                                   QStringLiteral("takipEkleme"),
                                   QStringLiteral("takipIptal"),
                                   QStringLiteral("takibinDurumunuGuncelle"),
                                   QStringLiteral("takipDurumSil"),
                                   QStringLiteral("takipDurumGuncelle"),
                                   QStringLiteral("takipDurumOlustur"),
                                   QStringLiteral("takipDurumlari"),
                                   QStringLiteral("aramaEkle"),
                                   QStringLiteral("aramaListeGruplari"),
                                   QStringLiteral("aramaListeGruplariGuncelle"),
                                   QStringLiteral("aramaHedefGuncelle"),
                                   QStringLiteral("aramaListeleri"),
                                   QStringLiteral("tumAramalar"),
                                   QStringLiteral("olumsuzAramalar"),
                                   QStringLiteral("olumluAramalar"),
                                   QStringLiteral("hatirlatmalar"),
                                   QStringLiteral("hatirlatmaEkle"),
                                   QStringLiteral("panolar"),
                                   QStringLiteral("stratejiler"),
                                   QStringLiteral("stratejiEkleGuncelleSil"),
                                   QStringLiteral("temsilcilerdenMusteriler"),
                                   QStringLiteral("portfoyAnaliz"),
                                   QStringLiteral("akislar"),
                                   QStringLiteral("akisEkleGuncelleSil"),
                                   QStringLiteral("performansAnaliz"),
                                   QStringLiteral("hedefler"),
                                   QStringLiteral("segmentesyonlar"),
                                   QStringLiteral("segmentesyonEkleGuncelleSil"),
                                   QStringLiteral("vipMusteriler"),
                                   QStringLiteral("vipMusteriTanimlaGuncelleSil"),
                                   QStringLiteral("etikettenMusteriler"),
                                   QStringLiteral("dilekOneriler"),
                                   QStringLiteral("kisiselTakvim"),
                                   QStringLiteral("gorusmeEkle"),
                                   QStringLiteral("profilGorusmeKayitlari"),
                                   QStringLiteral("tumKullaniciNotlari")};
    return codes;
}

// Construction reaches beyond the object itself, since it writes to the workflow manager and to
// tables returned by reference. Build the module before anything asks for one of the pages
// registered here.
CrmModule::CrmModule()
{
    core::WorkflowManager::addWorkflow(kWorkflowStaffReminding);
    // The module's own pages; the other areas' pages come with their modules.
    QHash<QString, CrmPageBuilder> &pages = crmPageFactories();
    // QHash::insert() replaces the value of an existing key, so if two registrations use one name,
    // the later builder wins without a warning. Keep names distinct across this list and the
    // register functions called further down with the same table.
    pages.insert(QStringLiteral("LeadKanbanBoard"), &createLeadKanbanBoard);
    pages.insert(QStringLiteral("LeadDagit"), &createLeadDagit);
    // The lambda runs when the page is opened, so nothing is constructed at registration and each
    // call gives a new widget. It is created without a parent, which leaves its ownership to the
    // code that called the builder.
    pages.insert(QStringLiteral("CrmHistoryPage"), [] { return new CrmHistoryPage; });
    pages.insert(QStringLiteral("CrmPerformansAnaliz"), [] { return new CrmPerformansAnaliz; });
    pages.insert(QStringLiteral("CrmPortfoyAnaliz"), [] { return new CrmPortfoyAnaliz; });
    // The lead settings.
    pages.insert(QStringLiteral("LeadSource"), [] { return createLeadSourcePage(); });
    pages.insert(QStringLiteral("LeadCategory"), [] { return createLeadCategoryPage(); });
    pages.insert(QStringLiteral("LeadStatusReason"), [] { return createLeadStatusReasonPage(); });
    pages.insert(QStringLiteral("LeadPlaybook"), [] { return createLeadPlaybookPage(); });
    pages.insert(QStringLiteral("LeadActionTemplate"),
                 [] { return createLeadActionTemplatePage(); });
    // The lead reports.
    pages.insert(QStringLiteral("AktifLeadReport"),
                 [] { return createLeadReport(LeadReportKind::activeLeads); });
    pages.insert(QStringLiteral("AtanmamisLeadReport"),
                 [] { return createLeadReport(LeadReportKind::unassignedLeads); });
    // This report has a widget class of its own; its neighbours in the group share
    // createLeadReport() and differ by the LeadReportKind they pass. A new kind of that shared
    // report needs an enum value and a key here, not a new class.
    pages.insert(QStringLiteral("LeadMusteriHavuzuRapor"),
                 []() -> QWidget * { return new LeadMusteriHavuzuRapor; });
    pages.insert(QStringLiteral("LeadTaskReport"),
                 [] { return createLeadReport(LeadReportKind::tasks); });
    pages.insert(QStringLiteral("LeadOverDueTaskReport"),
                 [] { return createLeadReport(LeadReportKind::overdueTasks); });
    pages.insert(QStringLiteral("LeadPipilneReport"),
                 [] { return createLeadReport(LeadReportKind::pipeline); });
    pages.insert(QStringLiteral("LeadTemsilciEtkilesimReport"),
                 [] { return createLeadReport(LeadReportKind::interactions); });
    // The new, won, lost and removed leads, the representatives' statistics and the web forms.
    registerWebFormAndLeadListPages(pages);
    // Follow-ups and call lists.
    registerTakipPages(pages);
    // This call takes no table, unlike most of its neighbours. The reference `pages` stays usable
    // afterwards even if the table grows, because it refers to the hash itself and not to one of
    // its entries.
    registerPortfoyPages();
    // Segments, strategies and flows.
    pages.insert(QStringLiteral("CrmSegmentPage"), [] { return createCrmSegmentPage(); });
    pages.insert(QStringLiteral("CrmStratejiPage"), [] { return createCrmStratejiPage(); });
    pages.insert(QStringLiteral("CrmAkisPage"), [] { return createCrmAkisPage(); });
    // Meeting notes and reminders.
    registerGorusmePages(pages);
    // The personal calendar.
    registerCalendarPage(pages);
    // Work-tracking boards.
    registerIstakipPages();
    // VIP, loyal and risky customers, the blacklist and customer tags.
    registerSadakatPages(pages);
    // Member pages have a table of their own because their builders need the member's record,
    // which an ordinary page builder does not receive. "ProfileLeadsPage" is the name that the
    // first row in aboneProfilButtonlari() asks for.
    crmMemberPageFactories().insert(
        QStringLiteral("ProfileLeadsPage"),
        [](const core::ServerRecord &member) -> QWidget * { return new ProfileLeadsPage(member); });
}

QString CrmModule::moduleName() const
{
    // The same constant is passed to AccountService::yetkiHatasi() in hookWidgets(), so the
    // registry name and the module part of those permission checks change together.
    return kModuleName;
}

QList<core::AppModuleNavButonModel> CrmModule::mainNavButonlari() const
{
    // The isHide callbacks capture `this`, so the module has to outlive the returned list and its
    // copies. The entry titles are handed over as untranslated keys; for the boards and the
    // calendar, Lang::txt() runs only when the page is opened.
    return {
        {.title = kNavKey,
         .icon = QStringLiteral("keyboard_option_key"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kHomePermission); },
         .getNavPage = [](core::Context) { return createCrmHomePage(); }},
        {.title = kBoardsNavKey,
         .icon = QStringLiteral("view_kanban"),
         .key = kBoardsNavKey,
         .isHide = [this] { return isNotAuthorized(kBoardsPermission); },
         .getNavPage =
             [](core::Context) {
                 // The last argument is the flag that tumIslemButtonlari() passes as noAppBar. It
                 // is false for the two navigation pages opened through crmPage() and true for the
                 // named routes.
                 return crmPage(QStringLiteral("IstakipHomePage"), Lang::txt(kBoardsNavKey), false);
             }},
        {.title = kCalendarNavKey,
         .icon = QStringLiteral("calendar_today"),
         .key = kCalendarNavKey,
         .isHide = [this] { return isNotAuthorized(kCalendarPermission); },
         .getNavPage =
             [](core::Context) {
                 // The entry's key is "kisisel_takvim" while its permission is "kisiselTakvim".
                 // The two are not interchangeable: the first is used for the title and the key,
                 // the second is the code listed in crmPermissionCodes().
                 return crmPage(QStringLiteral("CrmCalendar"), Lang::txt(kCalendarNavKey), false);
             }},
    };
}

QList<core::CoreAuthModel> CrmModule::authorizations() const
{
    // One model is made per code with the order kept, so the code that stands twice in the list
    // also gives two models.
    QList<core::CoreAuthModel> entries;
    for (const QString &code : crmPermissionCodes())
        entries.append(core::CoreAuthModel(code));
    return entries;
}

QList<core::CoreAuthModel> CrmModule::staffAuthorizations() const
{
    // The role has no code in crmPermissionCodes(); it is offered through this separate staff
    // list, with a page of its own for changing it.
    core::CoreAuthModel::Options options;
    // Whether the user holds the role is the record's own "isTemsilci".
    options.getUserAuthPage = [](core::Context, const core::ServerRecord &user, bool) -> QWidget * {
        // The page works from the user record it is given. The context and the bool are left
        // unnamed because this builder has no use for them.
        return new TemsilciRoleFix(user);
    };
    return {core::CoreAuthModel(kRepresentativeRole, options)};
}

QList<core::AppModuleAppBarButonModel> CrmModule::appBarItems() const
{
    // The bell has no permission of its own: isHide returns false whoever is signed in, and the
    // key is left empty.
    return {{.key = QString(),
             .builder = [](core::Context context) -> QWidget * {
                 // The bell is given the same accountNotifier into which startUpFunctionSync()
                 // writes the count. That shared object is the link between the two; neither calls
                 // the other.
                 return new ReminderBell(core::AppContext::instance().accountNotifier, context);
             },
             .isHide = [] { return false; }}};
}

QList<core::ValueKeys> CrmModule::valueKeyTables() const
{
    // The result is one flat list with a table per call. The area comments inside it are for the
    // reader and do not group the tables for the caller.
    return {leadStatusKeys(),
            // Follow-ups and call lists.
            segmentKeys(), aramaTuruKeys(), aramaDurumuKeys(),
            // Portfolios.
            portfoySegmentKeys(),
            // Question-and-answer flows.
            akisTypeKeys(),
            // Reminder kinds.
            hatirlatmaTypeKeys(),
            // Work-tracking boards' roles.
            panoRoleKeys(), panoOfferedRoleKeys(),
            // Customer tags.
            etiketKindKeys()};
}

QList<core::CoreNamedRouter> CrmModule::namedRouterList() const
{
    QList<core::CoreNamedRouter> routes;
    for (const CrmRouteRow &row : crmRoutes()) {
        // The row's fields are copied into QString objects because the callbacks below run long
        // after this loop. They capture the copies by value; capturing `row` by reference would
        // leave them with a dangling loop variable.
        const QString permission(row.permission);
        const QString page(row.page);
        // The title is translated while the list is built, and the builder captures the result. A
        // route therefore keeps the language in force at that moment until the list is requested
        // again, whereas the settings buttons translate on opening.
        const QString title = Lang::txt(QString(row.titleKey));
        routes.append(
            {.name = QString(row.name),
             .title = title,
             .icon = QString(row.icon),
             .builder = [page, title](core::Context) { return crmPage(page, title, true); },
             .isHide = [this, permission] { return isNotAuthorized(permission); }});
    }
    return routes;
}

QList<core::AppModuleTumGroupModel> CrmModule::tumIslemButtonGrubu() const
{
    // The key "ayar_crm" is what the buttons from tumIslemButtonlari() name as their groupKey, so
    // both places have to change together.
    return {{.title = QStringLiteral("ayar_crm"), .key = QStringLiteral("ayar_crm")}};
}

QList<core::AppModuleTumIslemButonModel> CrmModule::tumIslemButtonlari() const
{
    QList<core::AppModuleTumIslemButonModel> buttons;
    for (const CrmButtonRow &row : crmButtons()) {
        const QString permission(row.permission);
        const QString page(row.page);
        // The label stays a key here: it goes into .title unchanged and is translated inside the
        // builder, when the page opens.
        const QString label(row.labelKey);
        // The flag is used twice, in the button model and in the crmPage() call. Taking both from
        // one row value keeps the button's description and the opened page in agreement.
        const bool noAppBar = row.noAppBar;
        buttons.append(
            {.groupKey = QStringLiteral("ayar_crm"),
             .title = label,
             .noAppBar = noAppBar,
             .icon = QString(row.icon),
             .builder = [page, label, noAppBar](
                            core::Context) { return crmPage(page, Lang::txt(label), noAppBar); },
             .isHide = [this, permission] { return isNotAuthorized(permission); }});
    }
    return buttons;
}

QList<core::AppModuleAboneProfileButonModel> CrmModule::aboneProfilButtonlari() const
{
    // A row holds plain character pointers so that the table can be static data. The texts are
    // read as Latin-1 below, so keep them to ASCII.
    struct Row
    {
        const char *key;
        const char *icon;
        const char *permission;
        const char *page;
    };
    static const Row rows[] = {
        {"profile_leads", "task", "profileLeads", "ProfileLeadsPage"},
        {"profile_karaliste", "block", "profileKaraliste", "ProfilKaraliste"},
        {"kullanici_notu", "description", "profilGorusmeKayitlari", "GorusmeKayitlariProfile"},
        {"hobiler_ilgi_alanlari", "sports_soccer", "etikettenMusteriler", "CrmMusteriEtiketPage"}};
    QList<core::AppModuleAboneProfileButonModel> buttons;
    for (const Row &row : rows) {
        // The key does three jobs: it identifies the button, serves as its title and is translated
        // as the page title. For the third row, "kullanici_notu" is key and title,
        // "profilGorusmeKayitlari" is the permission tested, and "GorusmeKayitlariProfile" is the
        // page opened.
        const QString key = QString::fromLatin1(row.key);
        const QString permission = QString::fromLatin1(row.permission);
        const QString page = QString::fromLatin1(row.page);
        buttons.append(
            {.key = key,
             .title = key,
             .icon = QString::fromLatin1(row.icon),
             .builder =
                 [page, key](core::Context, const core::ServerRecord &member) {
                     // The member arrives with the call and is not captured, so one button list
                     // serves whichever profile is on screen. The isHide callback ignores the
                     // member, as the permission belongs to the signed-in user.
                     return crmMemberPage(page, member, Lang::txt(key));
                 },
             .isHide = [this, permission](
                           const core::ServerRecord &) { return isNotAuthorized(permission); }});
    }
    return buttons;
}

namespace {

//! The member's identifier in the profile's hook map: the "objectId" of its "user" object.
QString cmHookMemberId(const QVariantMap &map)
{
    const QVariant user = map.value(QStringLiteral("user"));
    // The "user" value may be held as a QJsonObject or as a QVariantMap. canConvert() alone would
    // also accept types that merely convert to a JSON object, so the stored type is compared as
    // well and everything else goes through toMap().
    if (user.canConvert<QJsonObject>() && user.typeId() == QMetaType::QJsonObject)
        return user.toJsonObject().value(QStringLiteral("objectId")).toString();
    // A missing "user" or "objectId" gives an empty string, not an error. The branches differ for
    // an identifier that is not text: the number 42 becomes "42" here but an empty string in the
    // JSON branch, where QJsonValue::toString() does not convert.
    return user.toMap().value(QStringLiteral("objectId")).toString();
}

//! Opens `page` full screen and, once it is closed, runs the profile's refresh.
void cmOpenThenRefresh(QWidget *page, core::Context context, QString title,
                       core::HookCallback refresh)
{
    core::PageOptions options;
    options.title = std::move(title);
    // The coroutine is a lambda without captures that receives everything as parameters.
    // Parameters are copied into the coroutine frame and survive suspension; captures would live
    // in the temporary lambda object, which is destroyed when this statement ends, while the page
    // is still open.
    core::fireAndForget(
        [](QWidget *page, QPointer<QWidget> context, core::PageOptions options,
           core::HookCallback refresh) -> QCoro::Task<> {
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context, options);
            const QVariant closed = co_await std::move(opened);
            // The callback may be empty, and calling an empty std::function-like object would
            // throw, hence the test. The page's closing value is passed on whatever it is, so the
            // profile is refreshed even when nothing was changed.
            if (refresh)
                refresh(closed);
        }(page, QPointer<QWidget>(context), options, std::move(refresh)),
        "crm profile control");
}

QWidget *cmHookButton(const QString &labelKey, const QString &icon, std::function<void()> onTap)
{
    widget::SButton::Options options;
    options.onTab = std::move(onTap);
    options.iconData = widget::IconData{tmpl::MaterialIcon::codePoint(icon)};
    auto *button = new widget::SButton(Lang::txt(labelKey), options);
    // The object name is made from the untranslated key, for example "crmHook_yeni_lead", so
    // looking the button up by name works in whichever language is active.
    button->setObjectName(QStringLiteral("crmHook_") + labelKey);
    return button;
}

} // namespace

QList<core::HookWidgetModel> CrmModule::hookWidgets() const
{
    // The three controls written out below share this hook name and are told apart by their order
    // and content alone. The fourth comes complete from temsilciDegistirHook().
    const QString hook = QStringLiteral("musteriprofilebuttons");
    // The callback keeps the bare pointer and reads it later, so pass string literals, which live
    // as long as the program; a pointer into a temporary QString would dangle. It calls a static
    // function and so does not need `this`, unlike the isHide callbacks of the other lists.
    const auto denied = [](const char *key) {
        return [key] {
            return core::AccountService::yetkiHatasi(kModuleName, QString::fromLatin1(key));
        };
    };
    // The note and reminder controls open their dialog; a save refreshes the profile.
    using NoteDialog = QCoro::Task<bool> (*)(QWidget *, QString);
    // This builds a builder: the outer call fixes label, icon and dialog function, and the
    // returned lambda makes the button for one profile. As with `denied`, the label and icon are
    // kept as pointers and have to be literals.
    const auto noteControl = [](const char *labelKey, const char *icon, NoteDialog open) {
        return [labelKey, icon, open](core::Context context, const QVariantMap &map,
                                      const core::HookCallback &refresh) -> QWidget * {
            // The tap may come long after the button is built. QPointer turns null when the
            // context widget is destroyed, which a captured raw pointer would not show.
            const QPointer<QWidget> guard(context);
            // The identifier is read now because `map` is a reference that need not exist any more
            // when the button is tapped.
            const QString memberId = cmHookMemberId(map);
            return cmHookButton(QString::fromLatin1(labelKey), QString::fromLatin1(icon),
                                [guard, memberId, open, refresh] {
                                    if (!guard)
                                        return;
                                    // Values are passed as parameters to a lambda without
                                    // captures, for the same lifetime reason as in
                                    // cmOpenThenRefresh(): the dialog stays open after this
                                    // statement has ended.
                                    core::fireAndForget(
                                        [](QPointer<QWidget> where, QString id, NoteDialog open,
                                           core::HookCallback refresh) -> QCoro::Task<> {
                                            QCoro::Task<bool> dialog = open(where, id);
                                            const bool saved = co_await std::move(dialog);
                                            // A dialog that reports false, meaning nothing was
                                            // saved, leaves the profile as it is. There is no
                                            // result to hand over, so the callback gets an invalid
                                            // QVariant, unlike the page's closing value in
                                            // cmOpenThenRefresh().
                                            if (saved && refresh)
                                                refresh(QVariant());
                                        }(guard, memberId, open, refresh),
                                        "crm note control");
                                });
        };
    };
    return {
        {.key = hook,
         .isHide = denied("yeniLead"),
         .builder = [](core::Context context, const QVariantMap &map,
                       const core::HookCallback &refresh) -> QWidget * {
             const QPointer<QWidget> guard(context);
             const QString memberId = cmHookMemberId(map);
             return cmHookButton(QStringLiteral("yeni_lead"), QStringLiteral("confirmation_number"),
                                 [guard, memberId, refresh] {
                                     // The guard is tested before the page is created, so no
                                     // widget is allocated without a context to open it from. The
                                     // refresh then follows the closing of the page, not a save.
                                     if (guard)
                                         cmOpenThenRefresh(new YeniMevcutLead(memberId), guard,
                                                           Lang::txt(QStringLiteral("yeni_lead")),
                                                           refresh);
                                 });
         }},
        {.key = hook,
         .isHide = denied("gorusmeEkle"),
         .builder = noteControl("kullanici_notu", "add", &openGorusmeDialog)},
        {.key = hook,
         .isHide = denied("hatirlatmaEkle"),
         .builder = noteControl("hatirlatma_ekle", "notifications", &openHatirlatmaDialog)},
        temsilciDegistirHook(),
    };
}

QList<core::DynamicFunctionModel> CrmModule::dynamicFunctions() const
{
    return {{.name = QStringLiteral("leadshow"),
             .handler = [](core::Context context, QVariantMap arguments) -> QCoro::Task<QVariant> {
                 const QVariant title = arguments.value(QStringLiteral("title"));
                 const QVariant id = arguments.value(QStringLiteral("id"));
                 // An absent argument is an invalid QVariant and passes; one that is present has
                 // to be a QString. An "id" of "42" is accepted, the number 42 is refused. The
                 // handler uses a plain return and is no coroutine itself, so the exception leaves
                 // the call directly instead of being stored in the returned task.
                 if ((title.isValid() && title.typeId() != QMetaType::QString) ||
                     (id.isValid() && id.typeId() != QMetaType::QString))
                     throw std::invalid_argument("leadshow: title and id must be text");
                 // An absent "id" reaches openLeadDetail() as an empty string. The default title
                 // applies only when "title" is absent; an empty text that was passed is kept.
                 return openLeadDetail(context, id.toString(),
                                       title.isValid() ? title.toString()
                                                       : Lang::txt(QStringLiteral("lead")));
             }}};
}

QCoro::Task<> CrmModule::startUpFunctionSync(core::Context context, core::RestResult session)
{
    Q_UNUSED(context)
    const QJsonValue count = session.result.toObject().value(kReminderCountKey);
    // Absent and null both set zero, which also replaces a count left from an earlier session. A
    // result that is not a JSON object ends here too, since toObject() then gives an empty object.
    if (count.isUndefined() || count.isNull()) {
        core::AppContext::instance().accountNotifier.setHaritlatmaSayisi(0);
        co_return;
    }
    const double value = count.toDouble();
    // A fraction is found by cutting it off and comparing: 3.0 stays 3 and passes, 2.5 becomes 2
    // and is refused. The limits matter separately, as 3000000000 is whole but above INT_MAX,
    // 2147483647. The function is a coroutine, so the exception is held in the task and appears
    // when it is awaited.
    if (!count.isDouble() || value != double(qint64(value)) || value > INT_MAX || value < INT_MIN)
        throw std::invalid_argument("hatirlatmaSayisi is not a whole number");
    // The conversion loses nothing, because the value is known here to be whole and within the
    // range of int. Negative whole numbers pass the checks and are handed on unchanged.
    core::AppContext::instance().accountNotifier.setHaritlatmaSayisi(int(value));
}

} // namespace crm
