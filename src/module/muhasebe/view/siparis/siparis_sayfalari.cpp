/*
 * Fills the accounting module's shared page registry with factories for the order pages.
 * Registering builds no widget: a page is created each time one of the stored lambdas is called.
 * The two lists without data share one helper and differ only in object name.
 */
#include "module/muhasebe/view/siparis/siparis_sayfalari.h"

#include "module/muhasebe/public/muhasebe_pages.h"
#include "module/muhasebe/public/siparis_durumlari.h"
#include "module/muhasebe/view/siparis/siparis_goruntule_page.h"
#include "module/muhasebe/view/siparis/siparis_raporu.h"
#include "widget/display/placeholder_box.h"

#include <QVBoxLayout>
#include <QWidget>

namespace muhasebe {

namespace {
// The page comes back without a parent, so the caller has to place or delete it; the box inside
// belongs to the page.
QWidget *placeholderPage(const QString &name)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new widget::PlaceholderBox(page));
    return page;
}
} // namespace

QWidget *createFaturalandirilacakSiparisler()
{
    return placeholderPage(QStringLiteral("faturalandirilacakSiparisler"));
}

QWidget *createTeklifListesi()
{
    return placeholderPage(QStringLiteral("teklifListesi"));
}

void registerSiparisSayfalari()
{
    MuhasebeExternalPages &pages = muhasebeExternalPages();
    pages.siparisGoruntule = [](const QString &orderId) { return createSiparisGoruntule(orderId); };
    // The casts here and below make each lambda return a plain QWidget pointer instead of the
    // page's own type.
    pages.menu.insert(QStringLiteral("siparis_listesi"),
                      [] { return static_cast<QWidget *>(new SiparisRaporu); });
    pages.menu.insert(QStringLiteral("siparis_durumlari"),
                      [] { return static_cast<QWidget *>(createSiparisDurumlariPage()); });
    pages.menu.insert(QStringLiteral("faturalandirilacak_siparisler"),
                      [] { return createFaturalandirilacakSiparisler(); });
    pages.menu.insert(QStringLiteral("teklif_listesi"), [] { return createTeklifListesi(); });
}

} // namespace muhasebe
