/*
 * Configures the generic status list page for the "kasaDurum" topic and offers a factory that
 * returns it already started.
 */
#include "module/finans/view/page/kasa_durumlari.h"

#include "module/finans/notifier/page/kasa_durumlari_notifier.h"
#include "module/finans/view/page/finans_settings_pages.h"

namespace finans {

namespace {

StatusPageKind kasaDurumKind()
{
    StatusPageKind kind;
    kind.topic = QStringLiteral("kasaDurum");
    kind.titleKey = QStringLiteral("kasalar_ozet");
    kind.emptyKey = QStringLiteral("kasa_bulunamadi");
    kind.searchable = true;
    kind.progressOnTop = true;
    return kind;
}

} // namespace

// A null `notifier` is replaced before the base is constructed, so the base always receives one.
KasaDurumlariPage::KasaDurumlariPage(KasaDurumlariNotifier *notifier, QWidget *parent)
    : StatusListPage(notifier ? notifier : new KasaDurumlariNotifier, kasaDurumKind(), parent)
{}

QWidget *createKasaDurumlariPage()
{
    auto *page = new KasaDurumlariPage;
    // The constructor above leaves this call to whoever creates the page.
    page->start();
    return page;
}

} // namespace finans
