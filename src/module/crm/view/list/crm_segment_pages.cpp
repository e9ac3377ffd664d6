#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/crm/api/segment/crm_akis_api.h"
#include "module/crm/api/segment/crm_segment_api.h"
#include "module/crm/api/segment/crm_strateji_api.h"
#include "module/crm/model/segment/crm_akis_model.h"
#include "module/crm/public/crm_segment_strateji.h"
#include "module/crm/view/list/segment_card_delegate.h"
#include "module/crm/view/list/strateji_form_body.h"
#include "module/crm/view/page/segment/crm_akis_detay_page.h"
#include "page/manager.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_page.h"

#include <QJsonArray>
#include <QListView>
#include <QPointer>
#include <memory>

namespace crm {

using core::Lang;

namespace {

const QString kModule = QStringLiteral("crm");

// The app bar of the three pages: the title and count, the add button centred among its items.
void addAppBar(recordlist::RecordListPage &page, const QString &titleKey, const QString &noteKey,
               bool back)
{
    QWidget *add = page.makeAddButton({.width = 190});
    QList<QWidget *> items;
    if (add)
        items.append(add);
    page.addHeader(new recordlist::AppBarHeader(
        {.backLabelKey = back ? std::optional<QString>(titleKey) : std::nullopt,
         .backWidth = 240,
         .titleKey = back ? QString() : titleKey,
         .add = recordlist::AppBarHeader::Add::none,
         .items = items}));
    page.setEmptyPanel(recordlist::EmptyPanel::Options{.look = recordlist::EmptyPanel::Look::framed,
                                                       .noteKey = noteKey});
}

QString textOf(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

QString nameOrUnknown(const QJsonObject &record)
{
    const QString name = textOf(record, "name");
    return name.isEmpty() ? Lang::txt(QStringLiteral("bilinmeyen")) : name;
}

struct AkisTypeLook
{
    QColor colour;
    QString icon;
};

AkisTypeLook akisTypeLook(const QString &code)
{
    if (code == u"memnuniyet")
        return {QColor(0x1e, 0x88, 0xe5), QStringLiteral("sentiment_satisfied")};
    if (code == u"yenimusteri")
        return {QColor(0x2e, 0x7d, 0x32), QStringLiteral("person_add")};
    if (code == u"satis")
        return {QColor(0xef, 0x6c, 0x00), QStringLiteral("shopping_cart")};
    if (code == u"destek")
        return {QColor(0x8e, 0x24, 0xaa), QStringLiteral("support_agent")};
    return {QColor(0x75, 0x75, 0x75), QStringLiteral("category")};
}

// What the three pages share: texts named after the page's word as the pages have long named
// them ("yeni_segment_ekle", "segment_basariyla_eklendi", "segmentler_yuklenirken_hata"), the
// delete question, the server's order and a change that ends when the server answered.
recordlist::Descriptor crmListDescriptor(const QString &word, const QString &plural,
                                         const QString &permission, const QString &icon)
{
    recordlist::Descriptor d;
    d.topic = QStringLiteral("crm") + word.at(0).toUpper() + word.mid(1);
    d.logName = word;
    d.module = kModule;
    d.permission = permission;
    d.addKey = QStringLiteral("yeni_") + word + QStringLiteral("_ekle");
    d.emptyKey = word + QStringLiteral("_bulunamadi");
    d.icon = icon;
    d.emptyIcon = icon;
    d.contentMaxWidth = 1200;
    d.form.editTitleKey = word + QStringLiteral("_guncelle");
    d.form.updateKey = QStringLiteral("guncelle");
    d.deletion.titleKey = word + QStringLiteral("_sil");
    d.deletion.question = [word](const QJsonObject &record) {
        return recordlist::DeleteQuestion{
            Lang::txt(word + QStringLiteral("_sil")),
            textOf(record, "name") + u' ' +
                Lang::txt(word + QStringLiteral("_silmek_istediginize_emin_misiniz"))};
    };
    d.notices.added = word + QStringLiteral("_basariyla_eklendi");
    d.notices.updated = word + QStringLiteral("_basariyla_guncellendi");
    d.notices.removed = word + QStringLiteral("_basariyla_silindi");
    d.notices.addFailed = word + QStringLiteral("_eklenirken_hata");
    d.notices.updateFailed = word + QStringLiteral("_guncellenirken_hata");
    d.notices.removeFailed = word + QStringLiteral("_silinirken_hata");
    d.notices.loadFailed = plural + QStringLiteral("_yuklenirken_hata");
    d.source = recordlist::SourceRules::endsAtAnswer();
    d.sort = recordlist::asServed;
    return d;
}

} // namespace

// Segments.

recordlist::Descriptor crmSegmentDescriptor()
{
    recordlist::Descriptor d = crmListDescriptor(
        QStringLiteral("segment"), QStringLiteral("segmentler"),
        QStringLiteral("segmentesyonEkleGuncelleSil"), QStringLiteral("category"));
    d.fields = {recordlist::requiredText(QStringLiteral("name"), QStringLiteral("segment_adi"),
                                         QStringLiteral("segment_adi_bos_olamaz")),
                recordlist::Field{.key = QStringLiteral("description"),
                                  .hintKey = QStringLiteral("aciklama")}};
    d.form.maxWidth = 400;
    d.cards = [](QListView *list) -> recordlist::CardDelegate * {
        return new SegmentCardDelegate(list, [](const QJsonObject &record) {
            SegmentCard card{.title = nameOrUnknown(record), .icon = QStringLiteral("category")};
            const QString description = textOf(record, "description");
            if (!description.isEmpty())
                card.lines.append(description);
            return card;
        });
    };
    auto api = std::make_shared<CrmSegmentApi>();
    d.calls.list = [api] { return api->getSegmentler(); };
    d.calls.create = [api](QJsonObject values) {
        return api->segmentEkle(textOf(values, "name"), textOf(values, "description"));
    };
    d.calls.update = [api](QString id, QJsonObject values) {
        return api->segmentGuncelle(std::move(id), textOf(values, "name"),
                                    textOf(values, "description"));
    };
    d.calls.remove = [api](QString id) { return api->segmentSil(std::move(id)); };
    return d;
}

void composeCrmSegmentPage(recordlist::RecordListPage &page)
{
    addAppBar(page, QStringLiteral("musteri_segmentleri"),
              QStringLiteral("yeni_segment_ekleyebilirsiniz"), true);
}

recordlist::RecordListPage *createCrmSegmentPage(recordlist::Calls calls)
{
    return recordlist::startedPage(crmSegmentDescriptor(), composeCrmSegmentPage, QString(),
                                   std::move(calls));
}

// Strategies.

recordlist::Descriptor crmStratejiDescriptor()
{
    recordlist::Descriptor d =
        crmListDescriptor(QStringLiteral("strateji"), QStringLiteral("stratejiler"),
                          QStringLiteral("stratejiEkleGuncelleSil"), QStringLiteral("trending_up"));
    d.nameKey = QStringLiteral("name");
    d.form.maxWidth = 500;
    d.form.dialogName = QStringLiteral("stratejiForm");
    d.form.body = [](const std::optional<QJsonObject> &record) -> recordlist::RecordFormBody * {
        const bool goals = !core::AccountService::yetkiHatasi(kModule, QStringLiteral("hedefler"));
        return new StratejiFormBody(record, goals);
    };
    d.cards = [](QListView *list) -> recordlist::CardDelegate * {
        return new SegmentCardDelegate(list, [](const QJsonObject &record) {
            SegmentCard card{.title = nameOrUnknown(record),
                             .pill = textOf(record, "type"),
                             .icon = QStringLiteral("trending_up")};
            const QString description = textOf(record, "aciklama");
            if (!description.isEmpty())
                card.lines.append(description);
            const QList<StratejiHedef> goals = stratejiHedefleri(record);
            card.checksHeading = Lang::txt(QStringLiteral("hedefler"));
            for (const StratejiHedef &goal : goals)
                card.checks.append(goal.olcum.isEmpty() ? goal.hedef
                                                        : goal.hedef + QStringLiteral(" (") +
                                                              goal.olcum + QStringLiteral(")"));
            return card;
        });
    };
    auto api = std::make_shared<CrmStratejiApi>();
    d.calls.list = [api] { return api->getStratejiler(); };
    d.calls.create = [api](QJsonObject values) {
        return api->stratejiEkle(StratejiFormBody::fieldsOf(values));
    };
    d.calls.update = [api](QString id, QJsonObject values) {
        return api->stratejiGuncelle(std::move(id), StratejiFormBody::fieldsOf(values));
    };
    d.calls.remove = [api](QString id) { return api->stratejiSil(std::move(id)); };
    return d;
}

void composeCrmStratejiPage(recordlist::RecordListPage &page)
{
    addAppBar(page, QStringLiteral("crm_stratejiler"),
              QStringLiteral("yeni_strateji_ekleyebilirsiniz"), false);
    // A strategy marked "remove" is kept.
    page.setRecordRights({.remove = [](const QJsonObject &record) {
        return !record.value(QLatin1String("remove")).toBool(false);
    }});
}

recordlist::RecordListPage *createCrmStratejiPage(recordlist::Calls calls)
{
    return recordlist::startedPage(crmStratejiDescriptor(), composeCrmStratejiPage, QString(),
                                   std::move(calls));
}

// Flows.

recordlist::Descriptor crmAkisDescriptor()
{
    recordlist::Descriptor d =
        crmListDescriptor(QStringLiteral("akis"), QStringLiteral("akislar"),
                          QStringLiteral("akisEkleGuncelleSil"), QStringLiteral("account_tree"));
    // Flows are only created here.
    d.notices.updated = d.notices.removed = QString();
    d.notices.updateFailed = d.notices.removeFailed = QString();
    recordlist::Field type{.key = QStringLiteral("type"),
                           .type = recordlist::Field::Type::choice,
                           .hintKey = QStringLiteral("akis_tipi"),
                           .captionKey = QStringLiteral("akis_tipi"),
                           .choices =
                               [](const std::optional<QJsonObject> &) {
                                   QList<recordlist::Choice> choices;
                                   for (const QString &code : akisTypeCodes())
                                       choices.append({code, akisTypeKeys().text(code)});
                                   return choices;
                               },
                           .initial = QStringLiteral("memnuniyet")};
    d.fields = {recordlist::requiredText(QStringLiteral("name"), QStringLiteral("akis_adi"),
                                         QStringLiteral("akis_adi_bos_olamaz")),
                type};
    d.cards = [](QListView *list) -> recordlist::CardDelegate * {
        return new SegmentCardDelegate(list, [](const QJsonObject &record) {
            const QString code = textOf(record, "type");
            const AkisTypeLook look = akisTypeLook(code);
            return SegmentCard{.title = nameOrUnknown(record),
                               .pill = akisTypeKeys().text(code),
                               .icon = look.icon,
                               .accent = look.colour,
                               .squareTile = true,
                               .openText = Lang::txt(QStringLiteral("detay"))};
        });
    };
    auto api = std::make_shared<CrmAkisApi>();
    d.calls.list = [api] { return api->getAkislar(); };
    d.calls.create = [api](QJsonObject values) {
        return api->akisEkle(textOf(values, "name"), textOf(values, "type"));
    };
    return d;
}

void composeCrmAkisPage(recordlist::RecordListPage &page)
{
    addAppBar(page, QStringLiteral("crm_akislar"), QStringLiteral("yeni_akis_ekleyebilirsiniz"),
              false);
    page.setRecordRights(recordlist::RecordRights::withoutChanges());
    QPointer<recordlist::RecordListPage> self(&page);
    QObject::connect(
        &page, &recordlist::RecordListPage::activated, &page, [self](const QJsonObject &record) {
            if (!self)
                return;
            core::fireAndForget(
                [](QPointer<recordlist::RecordListPage> from, QString id) -> QCoro::Task<> {
                    if (!from)
                        co_return;
                    QCoro::Task<QVariant> shown = core::Manager::openExtrenalPage(
                        createCrmAkisDetayPage(std::move(id)), from.data());
                    co_await std::move(shown);
                }(self, recordlist::idOf(record)),
                "flow detail page");
        });
}

recordlist::RecordListPage *createCrmAkisPage(recordlist::Calls calls)
{
    return recordlist::startedPage(crmAkisDescriptor(), composeCrmAkisPage, QString(),
                                   std::move(calls));
}

} // namespace crm
