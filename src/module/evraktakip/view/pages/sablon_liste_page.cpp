/*
 * Builds the page that lists the document templates and opens a template's items when its card is
 * activated. One shared SablonListesi ties the parts together: typing in the search box writes its
 * text, the list call reads that text and has the records loaded into it, and the figures and the
 * update call use those records. The descriptor is made first, then the page is composed around
 * it, and the start comes last.
 */
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/evraktakip/api/sablon_api.h"
#include "module/evraktakip/evraktakip_constants.h"
#include "module/evraktakip/model/evrak_kod_rules.h"
#include "module/evraktakip/public/sablonlar.h"
#include "module/evraktakip/view/pages/evrak_list_parts.h"
#include "page/manager.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "widget/display/page_parts.h"
#include "widget/model/text_controller.h"

#include <QPointer>

namespace evraktakip {

using core::Lang;

namespace {

constexpr int kSablonWidth = 1100;

// The description an update keeps: the template's as last loaded, trimmed; none when empty.
std::optional<QString> keptDescription(const SablonListesi &sablonlar, const QString &id)
{
    // The form edits only the name, so an update has to take the description from here to send it
    // along again. "  Kimlik " gives "Kimlik"; a blank description or an id that isn't among the
    // loaded records gives none.
    for (const QJsonObject &record : sablonlar.loaded->all) {
        if (recordlist::idOf(record) != id)
            continue;
        const QString description =
            record.value(QStringLiteral("description")).toString().trimmed();
        return description.isEmpty() ? std::nullopt : std::optional<QString>(description);
    }
    return std::nullopt;
}

// Opens the item page without making the caller wait. The coroutine lambda captures nothing and
// takes its values as parameters: parameters are kept in the coroutine's frame, while captures
// would vanish with the temporary lambda at the end of the statement.
void openSablonDetay(QPointer<QWidget> context, QJsonObject sablon)
{
    core::fireAndForget(
        [](QPointer<QWidget> context, QJsonObject sablon) -> QCoro::Task<> {
            // Checked before the item page is made, as that page has no parent and would be left
            // without an owner if there were nothing to open it from.
            if (!context)
                co_return;
            core::PageOptions options;
            // `options` and the task are locals of the coroutine, so both stay alive until the
            // await below is done.
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(
                createSablonDetayPage(std::move(sablon)), context, options);
            co_await std::move(opened);
        }(context, std::move(sablon)),
        "open template items");
}

} // namespace

recordlist::Descriptor sablonlarDescriptor(std::shared_ptr<SablonListesi> sablonlar)
{
    recordlist::Descriptor d;
    d.topic = QStringLiteral("sablon");
    d.logName = QStringLiteral("stravon.evraktakip.sablon");
    d.module = QString(kModuleName);
    // The page asks no permission itself: its entries are behind "sablonDuzenleme".
    d.contentMaxWidth = kSablonWidth;
    // The name is the form's only field, so `values` in the calls below is read for nothing else.
    d.fields = {nameField(QStringLiteral("sablon_adi_girin"), QStringLiteral("sablon_adi"),
                          QStringLiteral("sablon_adi_bos_olamaz"),
                          QStringLiteral("sablon_adi_cok_kisa"))};
    d.addKey = QStringLiteral("sablon_ekle");
    d.form.addTitleKey = QStringLiteral("sablon_olustur");
    d.form.editTitleKey = QStringLiteral("sablon_duzenle");
    d.form.saveKey = QStringLiteral("olustur");
    d.form.updateKey = QStringLiteral("guncelle");
    d.form.dialogName = QStringLiteral("sablonForm");
    d.emptyKey = QStringLiteral("henuz_sablon_yok");
    d.icon = d.emptyIcon = QStringLiteral("description");
    d.deletion.dialogName = QStringLiteral("sablonSil");
    d.deletion.question = [](const QJsonObject &record) {
        return deleteQuestion(QStringLiteral("sablon_sil"), QStringLiteral("sablon_silme_onay"),
                              record);
    };
    d.notices.added = QStringLiteral("sablon_basariyla_eklendi");
    d.notices.updated = QStringLiteral("sablon_basariyla_guncellendi");
    d.notices.removed = QStringLiteral("sablon_basariyla_silindi");
    d.notices.addFailed = QStringLiteral("sablon_eklenirken_hata");
    d.notices.updateFailed = QStringLiteral("sablon_guncellenirken_hata");
    d.notices.removeFailed = QStringLiteral("sablon_silinirken_hata");
    d.notices.loadFailed = QStringLiteral("sablonlar_yuklenirken_hata");
    // The card's second line joins description and id, and the separator appears only when both
    // exist: "Personel" and "12" give "Personel · 12", without a description it is "12", without
    // an id "Personel".
    evrakListBehaviour(d, [](const QJsonObject &record) -> QString {
        const QString description = record.value(QStringLiteral("description")).toString();
        const QString id = idText(record);
        if (description.isEmpty() || id.isEmpty())
            return description.isEmpty() ? id : description;
        return description + QStringLiteral(" · ") + id;
    });
    auto api = std::make_shared<SablonApi>();
    d.calls.list = [api, sablonlar] {
        // The text is copied once per load, so every page of that load asks for the same search
        // even if the user types on meanwhile. Blanks alone count as no search, and the server is
        // then asked without one.
        const QString search = sablonlar->search.trimmed();
        return loadEveryPage(
            [api, search](int limit, int skip) {
                return api->getSablonlar(
                    limit, skip, search.isEmpty() ? std::nullopt : std::optional<QString>(search));
            },
            sablonlar->loaded);
    };
    // A new template never carries a description.
    d.calls.create = [api](QJsonObject values) {
        return api->sablonEkle(values.value(QStringLiteral("name")).toString());
    };
    // The description is looked up when the update is sent, not when the descriptor is built, so
    // it comes from the latest load.
    d.calls.update = [api, sablonlar](QString id, QJsonObject values) {
        return api->sablonGuncelle(id, values.value(QStringLiteral("name")).toString(),
                                   keptDescription(*sablonlar, id));
    };
    d.calls.remove = [api](QString id) { return api->sablonSil(id); };
    return d;
}

// Call it before page.start(), so that the search connection is in place from the first load on.
void composeSablonlarPage(recordlist::RecordListPage &page,
                          std::shared_ptr<SablonListesi> sablonlar)
{
    // A read-only page passes an empty add key. The figures share the list that the list call
    // loads into.
    addFigures(page,
               {.total = QStringLiteral("toplam_sablon"),
                .active = QStringLiteral("aktif_sablon"),
                .removed = QStringLiteral("silinmis_sablon"),
                .add = page.descriptor().readOnly ? QString() : QStringLiteral("sablon_ekle"),
                .icon = QStringLiteral("description")},
               sablonlar->loaded);
    composeEvrakList(page, {.search = {.headingKey = QStringLiteral("sablonlar"),
                                       .hintKey = QStringLiteral("sablon_ara"),
                                       .icon = QStringLiteral("description"),
                                       .matches = nameOrDescriptionMatches},
                            .noHitsKey = QStringLiteral("sablon_bulunamadi"),
                            .emptyNoteKey = QStringLiteral("ilk_sablonunuzu_olusturun"),
                            .loadingKey = QStringLiteral("sablonlar_yukleniyor"),
                            .addLeadKey = QStringLiteral("sablon_olustur_aciklama"),
                            .editLeadKey = QStringLiteral("sablon_duzenle_aciklama")});
    // The text stands for the next load too.
    QObject::connect(page.searchController(), &widget::TextController::textChanged, &page,
                     [sablonlar](const QString &text) { sablonlar->search = text; });
    // Passed on as a QPointer to openSablonDetay, which tests it again once its coroutine runs.
    QPointer<recordlist::RecordListPage> self = &page;
    QObject::connect(&page, &recordlist::RecordListPage::activated, &page,
                     [self](const QJsonObject &record) { openSablonDetay(self.data(), record); });
}

QWidget *createSablonListePage()
{
    // Descriptor and compose step must get the same object. With two, typed text would never reach
    // the list call and the figures would look at a list that nothing fills.
    auto sablonlar = std::make_shared<SablonListesi>();
    auto *page = new recordlist::RecordListPage(sablonlarDescriptor(sablonlar));
    page->setObjectName(QStringLiteral("sablonListePage"));
    composeSablonlarPage(*page, sablonlar);
    // Comes last, when the calls, the figures and the connections are all set up. The page is
    // returned without a parent.
    page->start();
    return page;
}

} // namespace evraktakip
