#pragma once

// The finance reports' line models, the income and expense report's filters, and the reading of
// a report model's window and filters into the finance queries (finans_wire.h). Totals are
// core::Money: sums of kuruş, never of floating point.

#include "core/model/server_record.h"
#include "core/money/money.h"
#include "core/notifier/change_notifier.h"
#include "module/finans/api/finans_wire.h"

#include <QString>
#include <optional>

namespace report {
class CoreReportModel;
}

namespace finans {

//! One line of the income and expense summary: one cash register or bank account.
struct GelirGiderRaporModel
{
    //! The register's or the bank account's name.
    QString name;
    //! The source of the movements summed here ("bank", "cash").
    QString source;
    //! The kind of bank movement ("pos", "havaleeft").
    QString extraType;
    core::Money gelir;
    core::Money gider;

    //! Income less expense: the summary's last column.
    core::Money net() const { return gelir - gider; }
};

//! One line of the income summary by kind of sale.
struct OzetRaporModel
{
    //! The key by which the report finds the line.
    QString key;
    //! The translated label of the first column.
    QString name;
    core::Money nakit;
    core::Money havale;
    core::Money pos;
    core::Money sanalPos;

    //! The four totals together: the summary's last column.
    core::Money toplam() const { return nakit + havale + pos + sanalPos; }
};

//! Adds a server amount to a total; false (and the total unchanged) for a value that is not a
//! number or a numeric text, so that a bad row never turns into a silent zero.
bool addServerAmount(core::Money &total, const QJsonValue &amount);

//! The filters of the income and expense report.
struct GelirGiderFilterModel
{
    //! Empty (all), "in" or "out".
    QString yon;
    //! Empty (all), "cash" or "bank".
    QString source;
    //! Empty (all), "pos" or "havaleeft".
    QString extraKaynak;
    std::optional<core::ServerRecord> banka;
    std::optional<core::ServerRecord> bankaHesap;
    std::optional<core::ServerRecord> kasa;
};

//! Tells the income and expense report's filter row to redraw after a filter changed.
class GelirGiderFilterNotifier : public core::ChangeNotifier
{
    Q_OBJECT
public:
    using core::ChangeNotifier::ChangeNotifier;
};

//! What a finance report query takes from the report model.
struct FinansReportArgs
{
    //! One branch id, the JSON text of several, or empty.
    QString branch;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    PageWindow window;
    //! The sort filter "az".
    bool ascending = false;
    //! The gender filter; empty for all.
    QString gender;
    //! The staff filter (who created the entries); empty for all.
    QString staffId;
};

//! The report model's branch, dates (ISO-8601), page window, order, gender and staff filters.
FinansReportArgs finansReportArgs(const report::CoreReportModel &model);

//! The income and expense report query from its filter model and the report's arguments.
GelirGiderQuery gelirGiderQueryFor(const GelirGiderFilterModel &filter,
                                   const FinansReportArgs &args);

//! A report list of the report's branch.
BranchPage branchPageFor(const FinansReportArgs &args);
//! The same between the report's dates.
DatedBranchPage datedBranchPageFor(const FinansReportArgs &args);
//! The sales report's query; missing dates go out as empty texts.
SalesQuery salesQueryFor(const FinansReportArgs &args);

} // namespace finans
