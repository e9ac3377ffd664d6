/*
 * Sets up the shared status list page for bank account states by filling in a kind record, and
 * offers a factory that starts the load itself.
 */
#include "module/finans/view/page/banka_hesap_durumlari.h"

#include "module/finans/notifier/page/banka_hesap_durumlari_notifier.h"
#include "module/finans/view/page/finans_settings_pages.h"

namespace finans {

namespace {

StatusPageKind hesapDurumKind()
{
    StatusPageKind kind;
    kind.topic = QStringLiteral("hesapDurum");
    kind.titleKey = QStringLiteral("hesap_durumlari");
    kind.backWidth = 160;
    kind.emptyKey = QStringLiteral("banka_hesabi_bulunamadi");
    kind.hideWhileLoading = true;
    return kind;
}

} // namespace

// When no notifier is given one is made here, so the base class is never handed null.
BankaHesapDurumlariPage::BankaHesapDurumlariPage(BankaHesapDurumlariNotifier *notifier,
                                                 QWidget *parent)
    : StatusListPage(notifier ? notifier : new BankaHesapDurumlariNotifier, hesapDurumKind(),
                     parent)
{}

// The page comes back without a parent; the caller has to place or delete it.
QWidget *createBankaHesapDurumlariPage()
{
    auto *page = new BankaHesapDurumlariPage;
    page->start();
    return page;
}

} // namespace finans
