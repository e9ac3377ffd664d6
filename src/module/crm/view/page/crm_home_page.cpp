/*
 * Builds the CRM home page from one table of menu rows. The table is cut into sections, each a
 * group with its items or a single row, and both the widget builder and the list of visible label
 * keys walk those sections with the same hide test. A tap hands its row to openRow, which opens a
 * page by class name or a named route, or runs a registered module function and opens the lead it
 * returns; the existing-member action goes through a member search popup instead. Opening is
 * asynchronous, so widgets are held through QPointer.
 */
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "module/crm/crm_constants.h"
#include "module/crm/public/crm_pages.h"
#include "module/crm/view/page/home_pages.h"
#include "module/crm/view/page/lead/lead_detail_page.h"
#include "module/crm/view/page/lead/yeni_mevcut_lead.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/manager.h"
#include "shell/core_page.h"
#include "template/icon/material_icon.h"
#include "widget/button/page_nav_button.h"
#include "widget/model/shared_models.h"
#include "widget/style/material_glyph.h"

#include <QGuiApplication>
#include <QPointer>
#include <QVBoxLayout>

namespace crm {

namespace {

using core::Lang;
using L = QLatin1StringView;
using Row = HomeMenuRow;
using P = HomeMenuRow::Place;
using H = HomeMenuRow::How;

// Serves as the row's target and as the name looked up in ModuleManager, so hiding the action and
// running it depend on the same string.
const QLatin1StringView kProspectFunction{"yeni-crm-potansiyel-musteri"};

// False without a current account, so the settings group is left out then as well as when the
// account hides it.
bool hpShowsSettings()
{
    const auto &account = core::AppContext::instance().currentAccount;
    return account && !account->hideProfileConfig;
}

} // namespace

// Row order is menu order and also decides grouping: an Item joins the section opened above it. An
// Item placed after an Entry or Action would join that row's section, of which just the head is
// read, and so would not appear. The settings group has to stay last because hpSections drops it
// by position.
const QList<HomeMenuRow> &homeMenuRows()
{
    // The static table outlives these two locals, which is fine because the rows copy the views
    // and the views point at string literals that last for the whole program.
    const L list{"format_list_bulleted"};
    const L gear{"settings"};
    // Built once, on the first call. Group rows carry How::Page just to fill the field:
    // navigationItems attaches no openRow call to a group's head.
    static const QList<HomeMenuRow> rows{
        {P::Action, L("yeni_potansiyel_musteri"), L("createPotansiyel"), kProspectFunction,
         H::NewProspect, L("lead"), L("person_add")},
        {P::Action, L("mevcut_uye_lead"), L("yeniLead"), L("YeniMevcutLead"), H::ExistingMember,
         L(), L("confirmation_number")},
        {P::Group, L("lead_yonetimi"), L(), L(), H::Page, L(), L("leaderboard")},
        {P::Item, L("lead_kanban_board"), L("leadKanbanoard"), L("LeadKanbanBoard"), H::Page,
         L("lead_kanban_board"), L("view_kanban")},
        {P::Item, L("temsilci_atanmamis_leadler"), L("atanmamisLeadler"), L("AtanmamisLeadReport"),
         H::Page, L("temsilci_atanmamis_leadler"), list},
        {P::Item, L("yeni_leadler"), L("yeniLeadler"), L("YeniLeadReport"), H::Page,
         L("yeni_leadler"), list},
        {P::Item, L("aktif_leadler"), L("aktifLeadler"), L("AktifLeadReport"), H::Page,
         L("aktif_leadler"), list},
        {P::Item, L("kazanilan_leadler"), L("kazanilanLeadler"), L("WonLeadReport"), H::Page,
         L("kazanilan_leadler"), list},
        {P::Item, L("kaybedilen_leadler"), L("kaybedilenLeadler"), L("LostLeadReport"), H::Page,
         L("kaybedilen_leadler"), list},
        {P::Item, L("hedef_musteri_havuzu"), L("musteriHavuzu"), L("LeadMusteriHavuzuRapor"),
         H::Page, L("hedef_musteri_havuzu"), list},
        {P::Item, L("gorevler"), L("gorevler"), L("LeadTaskReport"), H::Page, L("gorevler"), list},
        {P::Item, L("over_due_gorevler"), L("overDueGorevler"), L("LeadOverDueTaskReport"), H::Page,
         L("over_due_gorevler"), list},
        {P::Item, L("silinen_leadler"), L("removedLeads"), L("RemovedLeadReport"), H::Page,
         L("silinen_leadler"), list},
        {P::Item, L("lead_pipline_report"), L("leadPipline"), L("LeadPipilneReport"), H::Page,
         L("lead_pipline_report"), list},
        {P::Item, L("lead_temsilci_etkilesimleri"), L("leadTemsilciEtkilesimleri"),
         L("LeadTemsilciEtkilesimReport"), H::Page, L("lead_temsilci_etkilesimleri"), list},
        {P::Item, L("lead_temsilci_istatistik"), L("leadTemsilciIstatistik"),
         L("LeadTemsilciIstatistik"), H::PageWithHeader, L("lead_temsilci_istatistik"), list},
        {P::Item, L("lead_dagit"), L("leadDagit"), L("LeadDagit"), H::PageWithHeader,
         L("lead_dagit"), L("shuffle")},
        {P::Group, L("portfoy_yonetimi"), L(), L(), H::Page, L(), L("work")},
        {P::Item, L("portfoy"), L("portfoy"), L("PortfoyPage"), H::Page, L("portfoy"), list},
        {P::Item, L("temsilcisiz_uyeler"), L("temsilcisizUyeler"), L("TemsilcisizUyeler"), H::Page,
         L("temsilcisiz_uyeler"), list},
        {P::Item, L("portfoy_transfer"), L("portfoyAktar"), L("PortfoyAktarim"), H::PageWithHeader,
         L("portfoy_transfer"), L("swap_horiz")},
        {P::Group, L("takip_sistemi"), L(), L(), H::Page, L(), L("track_changes")},
        {P::Item, L("takipteki_musteriler"), L("takiptekiMusteriler"), L("takip_edilenler_raporu"),
         H::Route, L("takipteki_musteriler"), list},
        {P::Item, L("iptal_edilenler_rapor"), L("birakilanTakipler"), L("iptal_edilenler_rapor"),
         H::Route, L("iptal_edilenler_rapor"), list},
        {P::Item, L("takip_durumu"), L("takipDurumlari"), L("takip_durumu"), H::Route,
         L("takip_durumu"), gear},
        {P::Group, L("sadakat"), L(), L(), H::Page, L(), L("loyalty")},
        {P::Item, L("sadik_musteriler"), L("sadikMusteriler"), L("SadikMusteriler"), H::Page,
         L("sadik_musteriler"), list},
        {P::Item, L("riskli_musteriler"), L("riskliMusteriler"), L("RiskliMusteriler"), H::Page,
         L("riskli_musteriler"), list},
        {P::Entry, L("web_formlari"), L("webFormDuzenleme"), L("CrmWebFormlari"), H::Page, L(),
         L("web")},
        {P::Entry, L("performans_analiz"), L("performansAnaliz"), L("performansAnaliz"), H::Route,
         L("performans_analiz"), L("bar_chart")},
        {P::Entry, L("vip_musteriler"), L("vipMusteriler"), L("vip_musteriler_raporu"), H::Route,
         L("vip_musteriler_raporu"), L("diamond")},
        {P::Entry, L("rapor_olusturucu"), L(), L("DatasetBuilder"), H::Page, L(), L("query_stats")},
        {P::Entry, L("tum_kullanici_notlari"), L("tumKullaniciNotlari"), L("TumGorusmeKayitlari"),
         H::Page, L(), L("description")},
        {P::Entry, L("crm_stratejiler"), L("stratejiler"), L("crm_stratejiler"), H::Route,
         L("crm_stratejiler"), L("flag")},
        {P::Entry, L("crm_akislar"), L("akislar"), L("crm_akis"), H::Route, L("crm_akislar"),
         L("account_tree")},
        {P::Entry, L("musteri_segmentleri"), L("segmentesyonlar"), L("CrmSegmentPage"), H::Page,
         L(), L("pie_chart")},
        {P::Entry, L("etiketten_musteriler"), L("etikettenMusteriler"), L("etiketten_musteriler"),
         H::Route, L("etiketten_musteriler"), L("sell")},
        {P::Entry, L("crm_history"), L("crmHistory"), L("crmHistory"), H::Route, L("crm_history"),
         L("history")},
        {P::Entry, L("dilek_oneriler"), L("dilekOneriler"), L("dilek_oneriler"), H::Route,
         L("dilek_oneriler"), L("feedback")},
        {P::Entry, L("hatirlatmalar"), L("hatirlatmalar"), L("hatirlatmalar"), H::Route,
         L("hatirlatmalar"), L("notifications")},
        {P::Entry, L("karaliste"), L("karaliste"), L("KaraListePage"), H::Page, L(), L("block")},
        {P::Group, L("ayarlar"), L(), L(), H::Page, L(), gear},
        {P::Item, L("satis_temsilcileri"), L("satisTemsilcileri"), L("CrmTemsilciPage"), H::Page,
         L("satis_temsilcileri"), gear},
        {P::Item, L("lead_category_edit"), L("leadCategoryEdit"), L("LeadCategory"), H::Page,
         L("lead_category_edit"), gear},
        {P::Item, L("lead_playbook_edit"), L("leadPlaybookEdit"), L("LeadPlaybook"), H::Page,
         L("lead_playbook_edit"), gear},
        {P::Item, L("lead_source_edit"), L("leadSourceEdit"), L("LeadSource"), H::Page,
         L("lead_source_edit"), gear},
        {P::Item, L("lead_status_reason_edit"), L("leadStatusReasonEdit"), L("LeadStatusReason"),
         H::Page, L("lead_status_reason_edit"), gear},
        {P::Item, L("action_template_edit"), L("leadActionTemplateEdit"), L("LeadActionTemplate"),
         H::Page, L("action_template_edit"), gear},
    };
    return rows;
}

namespace {

// True means hide. It is asked while the menu is built and again by the predicates handed to the
// menu widgets, so it works from the current permissions and stores no result.
bool hpRowHidden(const HomeMenuRow &row)
{
    // A missing module function hides the new-prospect action even where its gate would allow it,
    // since a tap would have nothing to run.
    if (row.how == H::NewProspect && !core::ModuleManager::issetFunction(QString(row.target)))
        return true;
    // A true yetkiHatasi hides the row. An empty gate skips the question: rapor_olusturucu has
    // none and stays visible.
    return !row.gate.isEmpty() && core::AccountService::yetkiHatasi(kModuleName, QString(row.gate));
}

//! The rows the menu builds now: the settings group (the last) only when the account allows.
QList<QList<HomeMenuRow>> hpSections()
{
    // Each inner list starts with its head row. The two actions give two lists of one row,
    // lead_yonetimi then gives a list of 15 (the head and 14 items), and web_formlari, being an
    // Entry, starts a new list after the sadakat group.
    QList<QList<HomeMenuRow>> sections;
    for (const HomeMenuRow &row : homeMenuRows()) {
        if (row.place == P::Item && !sections.isEmpty())
            sections.last().append(row);
        else
            sections.append({row});
    }
    // Removes by position, not by label. A section added to the table after ayarlar would be the
    // one dropped here, and the settings would stay.
    if (!hpShowsSettings())
        sections.removeLast();
    return sections;
}

} // namespace

// Follows the same sections and hide test as navigationItems but yields untranslated label keys,
// so the result does not depend on the language.
QStringList visibleHomeMenu()
{
    QStringList keys;
    if (!core::AppContext::instance().currentAccount)
        return keys;
    for (const QList<HomeMenuRow> &section : hpSections()) {
        const HomeMenuRow &head = section.first();
        if (head.place != P::Group) {
            if (!hpRowHidden(head))
                keys.append(QString(head.label));
            continue;
        }
        // The group's label is held back until its items are known. If riskli_musteriler is the
        // one visible item of sadakat, the keys gain sadakat and riskli_musteriler; with no
        // visible item they gain neither.
        QStringList items;
        // Index 0 is the head, so items start at 1.
        for (qsizetype i = 1; i < section.size(); ++i) {
            if (!hpRowHidden(section.at(i)))
                items.append(QString(section.at(i).label));
        }
        if (!items.isEmpty())
            keys += QStringList{QString(head.label)} + items;
    }
    return keys;
}

CrmHomePage::CrmHomePage(QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("crmHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QString(kNavKey),
                             .permission = QString(kHomePermission),
                             .subTitleKey = QStringLiteral("musteri_iliskileri_yonetimi")},
                            parent)
{
    // Mounting from this constructor, not from the base's, matters for virtual calls: from here
    // they reach this class's navigationItems and body, which they could not do while the base was
    // still being constructed.
    mountFrame(this);
}

// Returns one nav item per section, in table order, leaving out single rows that are hidden at
// this moment. The callbacks outlive this call, so they capture the page and the context as
// QPointers and do nothing once either is gone.
QList<QWidget *> CrmHomePage::navigationItems(core::Context context)
{
    const QPointer<QWidget> guard(context);
    const QPointer<CrmHomePage> self(this);
    QList<QWidget *> items;
    for (const QList<HomeMenuRow> &section : hpSections()) {
        // The section list is a temporary that ends with the loop, so callbacks capture copies of
        // rows and not references into it.
        const HomeMenuRow head = section.first();
        const QString name = QStringLiteral("crmMenu_") + QString(head.label);
        if (head.place == P::Group) {
            QList<widget::AccordionMenuItem> entries;
            for (qsizetype i = 1; i < section.size(); ++i) {
                const HomeMenuRow row = section.at(i);
                // Hidden items are still added, with a predicate that repeats the permission test
                // when asked. Single rows differ: they are skipped outright below.
                entries.append({.label = Lang::txt(QString(row.label)),
                                .icon = widget::materialGlyph(QString(row.icon)),
                                .onTap =
                                    [guard, self, row] {
                                        if (self && guard)
                                            self->openRow(row, guard);
                                    },
                                .isVisible = [row] { return !hpRowHidden(row); }});
            }
            // The closed group's arrow follows the reading direction, so right-to-left layouts get
            // the mirrored glyph.
            const QString forward = QGuiApplication::isRightToLeft()
                                        ? QStringLiteral("arrow_back")
                                        : QStringLiteral("arrow_forward");
            auto *accordion = new shell::AccordionMenu(
                Lang::txt(QString(head.label)), widget::materialGlyph(forward),
                widget::materialGlyph(QStringLiteral("arrow_downward")), std::move(entries), true);
            // The accordion and its wrapper share one object name; a lookup by name has to state
            // the type to tell them apart.
            accordion->setObjectName(name);
            auto *item = new shell::CorePageNavItem(accordion, core::neverHidden);
            item->setObjectName(name);
            items.append(item);
            continue;
        }
        if (hpRowHidden(head))
            continue;
        QWidget *button = nullptr;
        // Shared by the plain action and entry buttons, whose callback arguments are not needed.
        // The existing-member action does not use it, because it needs a chosen member before
        // anything can open.
        const auto tap = [guard, self, head](bool, const QString &) {
            if (self && guard)
                self->openRow(head, guard);
        };
        if (head.how == H::ExistingMember) {
            // The member search comes first; the choice opens lead creation for that member.
            auto *face = new widget::SPageNavButtonSecondary(
                {.label = Lang::txt(QString(head.label)),
                 .icon = widget::materialGlyph(QString(head.icon))});
            button =
                new usersearch::UserSelectPopup(face, [guard](const core::ServerRecord &member) {
                    // The choice may arrive long after the popup was built, when the page may
                    // already be closed.
                    if (!guard)
                        return;
                    core::PageOptions options;
                    options.title = member.get(QStringLiteral("uname")).toString();
                    // The coroutine lambda captures nothing and takes its data as parameters.
                    // Parameters are copied into the coroutine frame, while captures would die
                    // with the temporary lambda at the first suspension. The member's id and name
                    // are read before it starts, so the member reference is not needed later.
                    core::fireAndForget(
                        [](QWidget *page, QPointer<QWidget> context,
                           core::PageOptions options) -> QCoro::Task<> {
                            QCoro::Task<QVariant> opened =
                                core::Manager::openExtrenalPage(page, context, options);
                            co_await std::move(opened);
                        }(new YeniMevcutLead(member.objectId()), guard, options),
                        "crm new lead");
                });
        } else if (head.place == P::Action) {
            button = new widget::SPageNavButtonSecondary(
                {.label = Lang::txt(QString(head.label)),
                 .icon = widget::materialGlyph(QString(head.icon)),
                 .onTab = tap});
        } else {
            button = new widget::SPageNavButton(Lang::txt(QString(head.label)),
                                                widget::materialGlyph(QString(head.icon)), tap);
        }
        // Repeats the hide test after building, so a permission lost later can still hide the
        // item. A row skipped above has no item to bring back and needs a new call of
        // navigationItems.
        auto *item = new shell::CorePageNavItem(button, [head] { return hpRowHidden(head); });
        item->setObjectName(name);
        items.append(item);
    }
    return items;
}

// The homeContent permission is separate from the one guarding the page, so a user may get the
// menu with the no-authorization content in place of the dashboard.
QWidget *CrmHomePage::body(core::Context, core::BranchSelectorKey key)
{
    if (isNotAuthorized(QStringLiteral("homeContent"))) {
        const auto &factory = core::AppContext::instance().pageFactories.noAuthContent;
        // An unset factory gives an empty widget, so the frame still receives a body.
        return factory ? factory() : new QWidget;
    }
    return createCrmDashboard(std::move(key));
}

void CrmHomePage::openRow(const HomeMenuRow &row, core::Context context)
{
    if (!context)
        return;
    const QPointer<QWidget> guard(context);
    const QString target(row.target);
    // An empty title key becomes nullopt, not an empty string. For web_formlari the page options
    // then carry no title, while crmPage below falls back to the translated label.
    const std::optional<QString> title =
        row.title.isEmpty() ? std::nullopt : std::optional<QString>(Lang::txt(QString(row.title)));
    // This path opens no page by itself: it waits for the module function and then opens the
    // detail of the lead whose id came back. The row's title is not used here.
    if (row.how == H::NewProspect) {
        core::fireAndForget(
            [](QPointer<QWidget> context, QString function) -> QCoro::Task<> {
                QCoro::Task<QVariant> created =
                    core::ModuleManager::execFunction(context, function, {});
                const QVariant result = co_await std::move(created);
                // The page may close while the function runs, and an invalid or null result
                // carries no lead; both end the flow quietly.
                if (!context || result.isNull() || !result.isValid())
                    co_return;
                // The id is read from the map form first. If that yields nothing and the variant
                // holds a QJsonObject, it is read from the object directly.
                QString leadId = result.toMap().value(QStringLiteral("objectId")).toString();
                if (leadId.isEmpty() && result.typeId() == QMetaType::QJsonObject)
                    leadId = result.toJsonObject().value(QStringLiteral("objectId")).toString();
                QCoro::Task<QVariant> opened = openLeadDetail(context, leadId);
                co_await std::move(opened);
            }(guard, target),
            "crm new prospect");
        return;
    }
    core::PageOptions options;
    options.title = title;
    // Called on the spot and written with return, not co_return, so it is a plain function and its
    // references to the locals are used while they still exist.
    QCoro::Task<QVariant> opened = [&]() -> QCoro::Task<QVariant> {
        if (row.how == H::Route)
            return core::Manager::openNamedPage(context, target, options);
        // The same test sets noAppBar and the ownAppBar argument, and the two must agree. A Page
        // row such as PortfoyPage gets true for both; a PageWithHeader row such as PortfoyAktarim
        // gets false for both, leaving the app bar to the opener.
        options.noAppBar = row.how == H::Page;
        return core::Manager::openExtrenalPage(
            crmPage(target, title.value_or(Lang::txt(QString(row.label))), row.how == H::Page),
            context, options);
    }();
    // Moving the task into the coroutine's parameter keeps it alive until the opened page
    // finishes, after openRow has returned.
    core::fireAndForget(
        [](QCoro::Task<QVariant> opened) -> QCoro::Task<> {
            co_await std::move(opened);
        }(std::move(opened)),
        "crm menu page");
}

// The page has no parent yet; the caller takes ownership.
QWidget *createCrmHomePage()
{
    return new CrmHomePage;
}

} // namespace crm
