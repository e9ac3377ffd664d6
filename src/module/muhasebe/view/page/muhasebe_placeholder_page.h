#pragma once

// The accounting menu's pages that have no content yet (the sales, expense, invoice, VAT and
// profit reports, the expense list and the e-invoice setting): an empty area, no data, no
// controls, no server call.

#include <QString>
#include <QWidget>

namespace muhasebe {

class MuhasebePlaceholderPage final : public QWidget
{
    Q_OBJECT
public:
    //! `pageName` ("SatisRaporu", ...) becomes the object name.
    explicit MuhasebePlaceholderPage(const QString &pageName, QWidget *parent = nullptr);
};

//! The placeholder of a menu entry key ("satis_raporu", "gider_fisi_listesi",
//! "giderler_raporu", "gider_raporu", "fatura_raporu", "kdv_raporu", "kar_zarar_raporu",
//! "e_fatura_entegrasyonu"); null for any other key.
QWidget *createMuhasebePlaceholderPage(const QString &entryKey);

} // namespace muhasebe
