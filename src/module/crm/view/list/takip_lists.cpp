/*
 * Sets up two record list pages, one for follow-up states and one for call groups. Each has a
 * descriptor with the fields, texts and server calls, a compose function that adds rights and
 * panels to a page, and a create function that hands both to recordlist::startedPage(). The states
 * can be added, changed and deleted, each under its own right. The groups can only be listed and
 * added; their page also shows two counters fed from its models and opens a group's list when its
 * card is activated.
 */
#include "module/crm/public/takip_lists.h"

#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/crm/api/arama/arama_api.h"
#include "module/crm/api/takip/takip_api.h"
#include "module/crm/crm_constants.h"
#include "module/crm/model/takip/takip_rules.h"
#include "module/crm/view/page/takip/takip_pages.h"
#include "page/record_list/record_filter_model.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

namespace crm {

using core::Lang;
using recordlist::Descriptor;

namespace {

// No error from the account service means the right is there. The page's rules call this each time
// they are asked instead of storing an answer.
bool tlMay(QLatin1StringView key)
{
    return !core::AccountService::yetkiHatasi(kModuleName, QString(key));
}

// The groups come under the result's "items"; the kit reads its records from "results".
QCoro::Task<core::RestResult> tlGroupsAsResults(std::shared_ptr<AramaGruplariApi> api)
{
    // The coroutine holds its own share of `api`, which keeps it alive while the answer is
    // awaited.
    QCoro::Task<core::RestResult> loading = api->loadAramaGruplari();
    core::RestResult result = co_await std::move(loading);
    // A failed answer goes back untouched. On success an answer like {"items": [a, b]} gives two
    // records, and a missing or non-array "items" gives none rather than an error.
    if (result.success)
        result.results = result.result.toObject().value(QStringLiteral("items")).toArray();
    co_return result;
}

// Stacks a glyph, a number and a label in one box and hands the number's label back through
// `number`, so that the caller can update it. The box has no parent: the layout it is added to
// takes it over. The number is named after the box, as in "toplamGrup" and "toplamGrupSayi".
QWidget *tlCounter(const char *objectName, const char *labelKey, const char *icon,
                   const QColor &color, QLabel **number)
{
    auto *box = new QWidget;
    box->setObjectName(QString::fromLatin1(objectName));
    auto *column = new QVBoxLayout(box);
    auto *glyph = new QLabel(box);
    glyph->setPixmap(tmpl::MaterialIcon::icon(QString::fromLatin1(icon), color).pixmap(28, 28));
    column->addWidget(glyph, 0, Qt::AlignCenter);
    *number = widget::textLabel(QStringLiteral("0"), 24, true, color, box);
    (*number)->setObjectName(QString::fromLatin1(objectName) + QStringLiteral("Sayi"));
    (*number)->setAlignment(Qt::AlignCenter);
    column->addWidget(*number);
    auto *label = widget::textLabel(Lang::txt(QString::fromLatin1(labelKey)), 12, false,
                                    tmpl::getColors().onSurfaceVariant, box);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    return box;
}

} // namespace

// ---- follow-up states ---------------------------------------------------------------------------

Descriptor takipDurumlariDescriptor()
{
    Descriptor d;
    d.topic = QStringLiteral("takipDurumu");
    d.logName = QStringLiteral("crm follow-up states");
    d.module = QString(kModuleName);
    // Whoever opens the page reads it; each change has its own key (the page's rights).
    d.permission = QString(takipperm::takipDurumlari);
    d.fields = {recordlist::requiredText(QStringLiteral("name"), QStringLiteral("durum_adi"))};
    d.addKey = QStringLiteral("takip_durumu_ekle");
    d.emptyKey = QStringLiteral("takip_durumu_bulunamadi");
    d.icon = QStringLiteral("description");
    d.emptyIcon = QStringLiteral("people_outline");
    d.form.editTitleKey = QStringLiteral("takip_durumu_guncelle");
    d.notices.added = d.notices.updated = d.notices.removed = QStringLiteral("islem_basarili");
    d.notices.style = recordlist::NoticeStyle::dialog;
    d.cards = recordlist::RecordCardDelegate::with(recordlist::CardLook::outlined());
    // One api object is shared by the four calls; the copies held in the lambdas keep it alive
    // after this function returns.
    auto api = std::make_shared<CrmTakipDurumuApi>();
    d.calls.list = [api] { return api->loadData(); };
    d.calls.create = [api](QJsonObject values) {
        return api->postTakipDurumu(values.value(QLatin1String("name")).toString());
    };
    // Only the name travels with the id; other form values are not sent.
    d.calls.update = [api](QString id, QJsonObject values) {
        return api->updateTakipDurumu(std::move(id),
                                      values.value(QLatin1String("name")).toString());
    };
    d.calls.remove = [api](QString id) { return api->deleteTakipDurumu(std::move(id)); };
    return d;
}

void composeTakipDurumlariPage(recordlist::RecordListPage &page)
{
    page.addHeader(new recordlist::AppBarHeader(
        {.titleKey = QStringLiteral("takip_durumu"), .countKey = QStringLiteral("takip_durumu")}));
    page.setAddRule([] { return tlMay(takipperm::takipDurumOlustur); });
    // Neither right looks at the record, so at any moment every card gets the same answer.
    page.setRecordRights(
        {.edit = [](const QJsonObject &) { return tlMay(takipperm::takipDurumGuncelle); },
         .remove = [](const QJsonObject &) { return tlMay(takipperm::takipDurumSil); }});
    page.setEmptyPanel(recordlist::EmptyPanel::Options{
        .look = recordlist::EmptyPanel::Look::framed,
        .noteKey = QStringLiteral("yeni_takip_durumu_ekleyebilirsiniz")});
}

recordlist::RecordListPage *createTakipDurumlariPage(recordlist::Calls calls)
{
    return recordlist::startedPage(takipDurumlariDescriptor(), composeTakipDurumlariPage, QString(),
                                   std::move(calls));
}

// ---- call groups --------------------------------------------------------------------------------

Descriptor aramaGruplariDescriptor()
{
    Descriptor d;
    d.topic = QStringLiteral("aramaGrubu");
    d.logName = QStringLiteral("crm call groups");
    d.module = QString(kModuleName);
    d.permission = QString(takipperm::aramaListeGruplariGuncelle);
    d.fields = {
        recordlist::requiredText(QStringLiteral("name"), QStringLiteral("arama_grubu_adi"))};
    d.addKey = QStringLiteral("arama_grubu_ekle");
    d.emptyKey = QStringLiteral("arama_grubu_bulunamadi");
    d.icon = d.emptyIcon = QStringLiteral("groups");
    d.notices.added = QStringLiteral("arama_grubu_eklendi");
    d.notices.addFailed = QStringLiteral("arama_grubu_eklenirken_hata");
    d.sort = recordlist::asServed;
    d.cards = recordlist::RecordCardDelegate::with(recordlist::CardLook::outlined());
    // Only list and create are set. composeAramaGruplariPage() matches this with
    // RecordRights::withoutChanges(), so offering a change or delete there would need its call
    // here first.
    auto api = std::make_shared<AramaGruplariApi>();
    d.calls.list = [api] { return tlGroupsAsResults(api); };
    d.calls.create = [api](QJsonObject values) {
        return api->addGenelAramaListeGrubu(values.value(QLatin1String("name")).toString());
    };
    return d;
}

void composeAramaGruplariPage(recordlist::RecordListPage &page)
{
    page.setRecordRights(recordlist::RecordRights::withoutChanges());

    auto *counters = new QWidget;
    counters->setObjectName(QStringLiteral("aramaGrubuSayaclari"));
    auto *row = new QHBoxLayout(counters);
    QLabel *total = nullptr;
    QLabel *shown = nullptr;
    row->addWidget(
        tlCounter("toplamGrup", "toplam_grup", "group", tmpl::getColors().primary, &total), 1);
    row->addWidget(tlCounter("filtrelenenGrup", "filtrelenen_grup", "person_search",
                             tmpl::getColors().secondary, &shown),
                   1);
    // The button may be null, and the row then holds the counters alone. With its stretch of 0 the
    // button keeps its own width while the two counters share the rest.
    if (QWidget *add = page.makeAddButton())
        row->addWidget(add, 0, Qt::AlignVCenter);
    auto *panels = new recordlist::PanelHeader;
    panels->addPanel(counters);
    page.addAbove(panels);

    page.addSearch({.headingKey = QStringLiteral("arama_grubu_ara"),
                    .hintKey = QStringLiteral("arama_grup_adi_giriniz"),
                    .icon = QStringLiteral("search"),
                    .noHitsKey = QStringLiteral("arama_grubu_bulunamadi")});

    // Guarded pointers, since the labels belong to the panel and could be deleted before the
    // page's last model signal.
    const QPointer<QLabel> totalLabel(total);
    const QPointer<QLabel> shownLabel(shown);
    recordlist::RecordListPage *self = &page;
    // The total counts the record model and the second number the model behind the cards: with 12
    // groups held and 3 cards listed they read 12 and 3. `self` can be a plain pointer because the
    // page is also the context of the connections, which end with it.
    const auto recount = [self, totalLabel, shownLabel] {
        if (totalLabel)
            totalLabel->setText(QString::number(self->recordModel()->rowCount()));
        if (shownLabel)
            shownLabel->setText(QString::number(self->model()->rowCount()));
    };
    QAbstractItemModel *cards = page.model();
    // The counters start at 0 and change on these three signals; nothing calls recount directly.
    QObject::connect(cards, &QAbstractItemModel::modelReset, &page, recount);
    QObject::connect(cards, &QAbstractItemModel::rowsInserted, &page, recount);
    QObject::connect(cards, &QAbstractItemModel::rowsRemoved, &page, recount);
    QObject::connect(&page, &recordlist::RecordListPage::activated, &page,
                     [self](const QJsonObject &group) {
                         openAramaListesi(self, recordlist::idOf(group),
                                          group.value(QLatin1String("name")).toString());
                     });
}

recordlist::RecordListPage *createAramaGruplariPage(recordlist::Calls calls)
{
    return recordlist::startedPage(aramaGruplariDescriptor(), composeAramaGruplariPage, QString(),
                                   std::move(calls));
}

} // namespace crm
