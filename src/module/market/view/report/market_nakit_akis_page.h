#pragma once

// `MarketNakitAkisPage`: the shop's money movements of a date range, every row in one page, with
// the finance module's income and expense filters. The summary (by channel, by account, by kind
// of income) is the finance module's, computed from every reply's rows off the interface thread
// and shown in its dialog; a member's name opens the profile and the eye the payment.

#include "core/model/server_record.h"
#include "module/finans/public/gelir_gider_ozet.h"
#include "module/market/api/market_api.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"

#include <QJsonObject>
#include <QWidget>
#include <functional>
#include <memory>

namespace widget {
class BranchNotifier;
}

namespace finans {
struct GelirGiderFilterModel;
}

namespace market {

class MarketNakitAkisPage final : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    //! The server call; `MarketApi::marketNakitAkisi` unless a test or a benchmark replaces it.
    using Query = std::function<QCoro::Task<core::RestResult>(NakitAkisiQuery query)>;

    explicit MarketNakitAkisPage(widget::BranchNotifier *branches = nullptr, Query query = {},
                                 QWidget *parent = nullptr);
    ~MarketNakitAkisPage() override;

    //! The summary of the last reply's rows; all zero before the first.
    const finans::GelirGiderOzeti &ozet() const { return m_ozet; }
    finans::GelirGiderFilterModel &filter() { return *m_filter; }
    //! The query the report sends for `model` and the filters.
    NakitAkisiQuery queryFor(const report::CoreReportModel &model) const;
    //! The row's printed texts, one per printed heading.
    static QStringList printRow(const QJsonObject &row);
    //! The printed columns' widths: one per heading, the document number's included.
    static QList<report::TableSize> printWidths();

    void press(const QJsonObject &row, int column);
    //! Replaces opening a profile and a payment (tests).
    void setProfileOpener(std::function<void(QString id, QString title)> opener)
    {
        m_openProfile = std::move(opener);
    }
    void setPaymentOpener(std::function<QCoro::Task<bool>(QString paymentId)> opener)
    {
        m_openPayment = std::move(opener);
    }
    //! Opens the summary dialog.
    void showSummary();

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

signals:
    //! A reply's summary was applied.
    void summaryChanged();

protected:
    report::ReportModelPtr model() override { return m_model; }
    QStringList sAuthorities() override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    report::RowsDigest sRowsDigest() override;

private:
    QCoro::Task<> openPayment(QString id);

    report::ReportModelPtr m_model;
    std::shared_ptr<finans::GelirGiderFilterModel> m_filter;
    finans::GelirGiderOzeti m_ozet;
    Query m_query;
    std::function<void(QString id, QString title)> m_openProfile;
    std::function<QCoro::Task<bool>(QString paymentId)> m_openPayment;
};

} // namespace market
