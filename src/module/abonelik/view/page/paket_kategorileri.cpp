/*
 * Sets up the shared record list page for the package categories. One function fills a descriptor
 * with language keys, looks, dialog names and the four server calls; another puts the summary
 * header, the empty panel and the loading panel on the finished page. Both are handed to
 * `recordlist::startedPage`, which returns the widget. The server calls share one API object,
 * owned by the lambdas that use it.
 */
#include "module/abonelik/public/paket_kategorileri.h"

#include "core/i18n/lang.h"
#include "module/abonelik/api/abonelik_kategoriler_api.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "widget/display/page_parts.h"

#include <memory>

namespace abonelik {

using core::Lang;
using recordlist::Descriptor;

Descriptor paketKategorileriDescriptor()
{
    Descriptor d;
    d.topic = QStringLiteral("paketKategorileri");
    d.logName = QStringLiteral("kategoriler");
    d.module = QStringLiteral("abonelik");
    d.permission = QStringLiteral("sistemPaketKategoriDuzenleme");
    // Sent as typed: the server says why it refuses a blank or a repeated name.
    d.fields = {{.key = QStringLiteral("name"),
                 .hintKey = QStringLiteral("kategori_adi"),
                 .trimmed = false,
                 .captionKey = QStringLiteral("kategori_adi")}};
    d.addKey = QStringLiteral("paket_kategori_ekle");
    d.form.editTitleKey = QStringLiteral("kategori_guncelle");
    d.form.saveKey = QStringLiteral("onayla");
    d.form.updateKey = QStringLiteral("onayla");
    d.emptyKey = QStringLiteral("tanimli_paket_kategori_bulunamadi");
    d.notices.loadFailed = QStringLiteral("kategoriler_listelenirken_hata");
    d.notices.added = QStringLiteral("abonelik_kategori_eklendi");
    d.notices.updated = QStringLiteral("abonelik_kategori_guncellendi");
    d.notices.removed = QStringLiteral("abonelik_kategori_silindi");
    d.notices.addFailed = QStringLiteral("kategori_eklenirken__hata");
    d.notices.updateFailed = QStringLiteral("kategori_guncellenirken__hata");
    d.notices.removeFailed = QStringLiteral("kategori_silinirken__hata");
    d.notices.format = QStringLiteral("%1:%2");
    d.icon = QStringLiteral("category");
    d.emptyIcon = QStringLiteral("category");
    d.contentMaxWidth = 960;
    // The look is moved into the delegate below, so its sizes have to be set before that.
    recordlist::CardLook card = recordlist::CardLook::outlined();
    card.iconSize = 24;
    card.tileGap = 15;
    card.buttonGap = 15;
    d.cards = recordlist::RecordCardDelegate::with(std::move(card));
    d.listTopPadding = 0;
    d.notices.successColor = QColor(0x2e, 0x7d, 0x32);
    d.form.refusal = recordlist::FormRefusal::noticeAndForm;
    d.form.cancelWhileBusy = false;
    d.form.maxWidth = 440;
    d.form.dialogName = QStringLiteral("kategoriForm");
    d.deletion.dialogName = QStringLiteral("kategoriDeleteConfirm");
    // Built anew for each question, so the name comes from the chosen record and the text is
    // looked up at that moment; the other texts in the descriptor are stored as keys. A record
    // without a "name" gives an empty first part.
    d.deletion.question = [](const QJsonObject &record) {
        return recordlist::DeleteQuestion{
            record.value(QLatin1String("name")).toString(),
            Lang::txt(QStringLiteral("paket_kategorisi_silinecek_emin_misiniz"))};
    };
    // The categories stay in the order the server gives them.
    d.sort = recordlist::asServed;
    // A call that threw changed nothing the list could show.
    d.source.reloadAfterThrow = false;
    // Each lambda holds its own shared pointer, so the API object lives as long as the last copy
    // of any of these calls, well past the end of this function.
    auto api = std::make_shared<AbonelikKategorilerApi>();
    d.calls.list = [api] { return api->getKategoriler(); };
    // "name" has to match the key of the field declared above. With another key the lookup would
    // find nothing and an empty name would be sent.
    d.calls.create = [api](QJsonObject values) {
        return api->createKategori(values.value(QLatin1String("name")).toString());
    };
    d.calls.update = [api](QString id, QJsonObject values) {
        return api->updateKategori(std::move(id), values.value(QLatin1String("name")).toString());
    };
    d.calls.remove = [api](QString id) { return api->deleteKategori(std::move(id)); };
    return d;
}

// Runs on a page that already exists. The loading panel gets the page as its parent, and its text
// is looked up here, once.
void composePaketKategorileriPage(recordlist::RecordListPage &page)
{
    page.addAbove(
        new recordlist::SummaryHeader({.titleKey = QStringLiteral("paket_kategorileri"),
                                       .countKey = QStringLiteral("tum_paket_kategorileri")}));
    page.setEmptyPanel(
        recordlist::EmptyPanel::Options{.look = recordlist::EmptyPanel::Look::framedTop});
    // No busy bar: the loading panel stands in place of the cards.
    page.setLoadingPanel(
        widget::loadingPanel(Lang::txt(QStringLiteral("abonelik_kategorileri_yukleniyor")), &page));
    page.setBusyBarKeepsRoom(false);
}

// Each call builds a fresh descriptor, and with it an API object of its own, so two pages share no
// state.
QWidget *createPaketKategorileriPage()
{
    return recordlist::startedPage(paketKategorileriDescriptor(), composePaketKategorileriPage);
}

} // namespace abonelik
