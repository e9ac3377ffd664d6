#pragma once

// `ProfilMarketHareketleri`: what one member bought in the shop, a row per sold item (product,
// quantity, unit price, line price, time), on the member profile's "market_hareketleri" button.
// A column report: the framework pages, totals, exports and prints; a name opens its profile.

#include "core/model/server_record.h"
#include "module/market/api/market_api.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QJsonObject>
#include <QWidget>

namespace widget {
class BranchNotifier;
}

namespace market {

class ProfilMarketHareketleri final : public QWidget,
                                      public report::AutoReport,
                                      public core::Manager
{
    Q_OBJECT
public:
    explicit ProfilMarketHareketleri(core::ServerRecord member,
                                     widget::BranchNotifier *branches = nullptr,
                                     QWidget *parent = nullptr);

    //! The line price as shown: the stored value (a sale is negative) with its sign changed, as
    //! money ("-12.5" → "12,50"); 0,00 for a value that is no number.
    static QString linePrice(const QJsonValue &price);
    //! The column names shown, in order.
    QStringList columnNames();
    //! A tap on the row's name opens the buyer's profile; a row without "objectId" nothing.
    void press(const QJsonObject &row, const QString &column);

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return true; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    core::ServerRecord m_member;
    report::ReportModelPtr m_model;
    MarketApi m_api;
};

} // namespace market
