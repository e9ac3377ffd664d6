/*
 * Builds the special-code list page from a descriptor, the panels around the list and one shared
 * `LoadedRecords`. The descriptor's list call is given that object to load into, and the figures
 * above the list count over it, so both must receive the same pointer. `createOzelKodListePage`
 * ties the steps together and starts the first load last.
 */
#include "core/i18n/lang.h"
#include "module/evraktakip/api/ozel_kod_api.h"
#include "module/evraktakip/evraktakip_constants.h"
#include "module/evraktakip/evraktakip_permissions.h"
#include "module/evraktakip/model/evrak_kod_rules.h"
#include "module/evraktakip/public/ozel_kodlar.h"
#include "module/evraktakip/view/pages/evrak_list_parts.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "widget/display/page_parts.h"

namespace evraktakip {

using core::Lang;

namespace {

constexpr int kCodesWidth = 1100;

} // namespace

// `codes` must not be null and must be the object later given to `composeOzelKodlarPage`; with two
// different ones the figures would not follow the list.
recordlist::Descriptor ozelKodlarDescriptor(std::shared_ptr<LoadedRecords> codes)
{
    recordlist::Descriptor d;
    d.topic = QStringLiteral("ozelKod");
    d.logName = QStringLiteral("stravon.evraktakip.ozelkod");
    d.module = QString(kModuleName);
    d.permission = QString(perm::ozelKodDuzenleme);
    d.contentMaxWidth = kCodesWidth;
    // The name is the form's only field, which is why the create and update calls below read
    // nothing else from the values.
    d.fields = {nameField(QStringLiteral("ozel_kod_adi_girin"), QStringLiteral("ozel_kod_adi"),
                          QStringLiteral("ozel_kod_adi_bos_olamaz"),
                          QStringLiteral("ozel_kod_adi_cok_kisa"))};
    d.addKey = QStringLiteral("ozel_kod_ekle");
    d.form.editTitleKey = QStringLiteral("ozel_kod_duzenle");
    d.form.saveKey = QStringLiteral("kaydet");
    d.form.updateKey = QStringLiteral("guncelle");
    d.form.dialogName = QStringLiteral("ozelKodForm");
    d.emptyKey = QStringLiteral("henuz_ozel_kod_yok");
    d.icon = QStringLiteral("code");
    d.emptyIcon = QStringLiteral("code_off");
    d.deletion.dialogName = QStringLiteral("ozelKodSil");
    d.deletion.question = [](const QJsonObject &record) {
        return deleteQuestion(QStringLiteral("ozel_kod_sil"), QStringLiteral("ozel_kod_silme_onay"),
                              record);
    };
    d.notices.added = QStringLiteral("ozel_kod_basariyla_eklendi");
    d.notices.updated = QStringLiteral("ozel_kod_basariyla_guncellendi");
    d.notices.removed = QStringLiteral("ozel_kod_basariyla_silindi");
    d.notices.addFailed = QStringLiteral("ozel_kod_eklenirken_hata");
    d.notices.updateFailed = QStringLiteral("ozel_kod_guncellenirken_hata");
    d.notices.removeFailed = QStringLiteral("ozel_kod_silinirken_hata");
    d.notices.loadFailed = QStringLiteral("ozel_kodlar_yuklenirken_hata");
    // Sets the source, the sort, the card reader and the card look as a whole, so a page that
    // needs its own version of one of these must assign it after this call. `idText` supplies the
    // line under the name.
    evrakListBehaviour(d, idText);
    // Each call captures this pointer, so the client lives as long as the descriptor or any copy
    // of its calls.
    auto api = std::make_shared<OzelKodApi>();
    // The inner lambda fetches one page by limit and skip; `loadEveryPage` decides which pages to
    // ask for and receives `codes` along with it.
    d.calls.list = [api, codes] {
        return loadEveryPage([api](int limit, int skip) { return api->getOzelKodlar(limit, skip); },
                             codes);
    };
    // Passes on the name alone, so the mark for nameless records does not reach the server. A
    // missing name would arrive as an empty string; the field's check refuses a blank one before
    // that.
    d.calls.create = [api](QJsonObject values) {
        return api->ozelKodEkle(values.value(QStringLiteral("name")).toString());
    };
    // The client takes the name first and the id second, the reverse of this lambda. Both are
    // strings, so swapping them would still compile.
    d.calls.update = [api](QString id, QJsonObject values) {
        return api->ozelKodGuncelle(values.value(QStringLiteral("name")).toString(), id);
    };
    d.calls.remove = [api](QString id) { return api->ozelKodSil(id); };
    return d;
}

// Needs a page already made from the descriptor, because it reads `readOnly` from it. The figures
// are added first, then the search and the panels.
void composeOzelKodlarPage(recordlist::RecordListPage &page, std::shared_ptr<LoadedRecords> codes)
{
    addFigures(page,
               {.total = QStringLiteral("toplam_ozel_kod"),
                .active = QStringLiteral("aktif_ozel_kod"),
                .removed = QStringLiteral("silinmis_ozel_kod"),
                .add = page.descriptor().readOnly ? QString() : QStringLiteral("ozel_kod_ekle"),
                .icon = QStringLiteral("code")},
               codes);
    composeEvrakList(page, {.search = {.headingKey = QStringLiteral("ozel_kodlar"),
                                       .hintKey = QStringLiteral("ozel_kod_ara"),
                                       .icon = QStringLiteral("code"),
                                       .noteKey = QStringLiteral("ozel_kod_arama_aciklama"),
                                       .matches = nameMatches},
                            .noHitsKey = QStringLiteral("ozel_kod_bulunamadi"),
                            .emptyNoteKey = QStringLiteral("ilk_ozel_kodunuzu_ekleyin"),
                            .loadingKey = QStringLiteral("ozel_kodlar_yukleniyor"),
                            .addLeadKey = QStringLiteral("ozel_kod_ekle_aciklama"),
                            .editLeadKey = QStringLiteral("ozel_kod_duzenle_aciklama")});
}

// The order matters: the shared records come first, since descriptor and figures both hold them,
// and `start()` comes last, so that the loading panel and the figures' change handler are in place
// before the first load. The page has no parent, so the caller has to take ownership.
QWidget *createOzelKodListePage()
{
    auto codes = std::make_shared<LoadedRecords>();
    auto *page = new recordlist::RecordListPage(ozelKodlarDescriptor(codes));
    page->setObjectName(QStringLiteral("ozelKodListePage"));
    composeOzelKodlarPage(*page, codes);
    page->start();
    return page;
}

} // namespace evraktakip
