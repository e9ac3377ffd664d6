#pragma once

// The income and expense summary: the movements of a cash-flow report condensed into channel
// totals, one line per cash register or bank account, an income table by kind of sale and
// payment channel, and a column chart of income by kind. The finance module's cash-flow report
// and the shop's compute it from every reply's rows with `gelirGiderOzeti`, a pure function
// meant for the report engine's worker (report::RowsDigest), and show it with the dialog and
// chart below.
//
// Amounts are read once, through addServerAmount: a "total" that is no number nor a plain
// decimal text ("1250,50") counts nowhere and is named in `okunamayanlar`, so a bad row never
// turns into a silent zero. Account lines are told apart by source and name: a register and a
// bank account of one name are two lines.

#include "core/money/money.h"
#include "module/finans/model/finans_report_models.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace finans {

//! One column of the income chart: the chart key of a kind of income and its amount.
struct GelirAnalizi
{
    QString key;
    core::Money amount;
};

//! A movement whose amount could not be read.
struct OkunamayanTutar
{
    //! The movement's "objectId".
    QString objectId;
    //! Its "base_date" as it came.
    QString date;
    //! Its "nameSurname", or its account name when it has no member.
    QString name;
    //! The "total" as it came ("1250,50"); empty when there was none.
    QString total;
};

//! The figures of one list of income and expense movements.
struct GelirGiderOzeti
{
    core::Money kasaGelir;
    core::Money bankaGelir;
    core::Money kasaGider;
    core::Money bankaGider;
    core::Money havaleGelir;
    core::Money havaleGider;
    core::Money posGelir;
    core::Money posGider;
    //! Every income added, every expense subtracted.
    core::Money kalan;
    //! One line per source and account name, in the order first met.
    QList<GelirGiderRaporModel> hesapOzetleri;
    //! The lines of the income table (the finance report's ten, the shop's three), "toplam"
    //! last; `name` holds the label key.
    QList<OzetRaporModel> gelirOzetleri;
    //! The chart's columns, one per kind met, in the order first met.
    QList<GelirAnalizi> gelirAnalizi;
    QList<OkunamayanTutar> okunamayanlar;

    core::Money toplamGelir() const { return kasaGelir + bankaGelir; }
    core::Money toplamGider() const { return kasaGider + bankaGider; }
    //! The income table's line of `kategori`; null for a code it does not have.
    const OzetRaporModel *ozetModel(const QString &kategori) const;
    //! The account lines of `source`, and of those the bank lines whose type is or is not "pos".
    QList<GelirGiderRaporModel> hesaplar(const QString &source) const;
    QList<GelirGiderRaporModel> bankaHesaplari(bool pos) const;
};

//! The kinds of the income table in their order with their label keys: "paket" →
//! "paket_satislari", ..., "toplam" → "toplam".
const QList<std::pair<QString, QString>> &gelirOzetKinds();
//! The shop's income table: its credit loads, its retail sales and "toplam".
const QList<std::pair<QString, QString>> &marketGelirOzetKinds();

//! The summary of `rows` (movement records as the report received them), its income table
//! over `kinds` ("toplam" last). An income of a kind the table has no line for counts in the
//! totals, its account and "toplam". Pure: safe on any thread.
GelirGiderOzeti gelirGiderOzeti(const QList<QJsonObject> &rows,
                                const QList<std::pair<QString, QString>> &kinds = gelirOzetKinds());

//! The summary dialog's content: totals, the income table, the register and bank account tables
//! and, when there is bank income or expense, the transfer and POS box; the unreadable amounts
//! last. The caller puts it in its dialog.
QWidget *gelirGiderOzetContent(const GelirGiderOzeti &ozet, QWidget *parent = nullptr);
//! Opens the summary dialog ("ozet") over `context`; a tap outside closes it.
void openGelirGiderOzetDialog(QWidget *context, const GelirGiderOzeti &ozet);
//! The income chart ("gelir_dagilimi"): one column per kind of income, amounts in the money
//! format. Kinds whose labels read the same share a column.
QWidget *gelirGiderChart(const GelirGiderOzeti &ozet, QWidget *parent = nullptr);

} // namespace finans
