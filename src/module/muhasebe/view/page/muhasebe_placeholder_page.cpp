/*
 * Turns a menu entry key into an empty widget whose object name comes from a fixed table, so the
 * lookup alone decides whether a placeholder exists.
 */
#include "module/muhasebe/view/page/muhasebe_placeholder_page.h"

#include <QHash>

namespace muhasebe {

MuhasebePlaceholderPage::MuhasebePlaceholderPage(const QString &pageName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(pageName);
}

QWidget *createMuhasebePlaceholderPage(const QString &entryKey)
{
    // Built on the first call and shared by later ones; the lookup is case-sensitive, so a key
    // must match the menu entry's exactly.
    static const QHash<QString, QString> pages{
        {QStringLiteral("satis_raporu"), QStringLiteral("SatisRaporu")},
        {QStringLiteral("gider_fisi_listesi"), QStringLiteral("GiderListesi")},
        {QStringLiteral("giderler_raporu"), QStringLiteral("GiderlerRaporu")},
        {QStringLiteral("gider_raporu"), QStringLiteral("GiderRaporu")},
        {QStringLiteral("fatura_raporu"), QStringLiteral("FaturaRaporu")},
        {QStringLiteral("kdv_raporu"), QStringLiteral("KdvRaporu")},
        {QStringLiteral("kar_zarar_raporu"), QStringLiteral("KarZararRaporu")},
        {QStringLiteral("e_fatura_entegrasyonu"), QStringLiteral("EFaturaAyari")},
    };
    const auto page = pages.constFind(entryKey);
    // The page has no parent yet, so the caller has to give it one or delete it.
    return page == pages.constEnd() ? nullptr : new MuhasebePlaceholderPage(*page);
}

} // namespace muhasebe
