#pragma once

// Two membership reports of their own shape: the packages frozen now (a column report without
// dates, whose columns the framework draws, prints and exports) and the package sales (a dated
// row report opened from the finance module's sales menu; a row opens its member and, where the
// order module is present, its order).

#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/view/report/abone_rapor_parts.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"
#include "report/page/core_report_page.h"

#include <QJsonObject>
#include <QWidget>
#include <optional>

namespace widget {
class BranchNotifier;
}

namespace abonelik {

class AboneDondurulmusPaketler final : public QWidget,
                                       public report::AutoReport,
                                       public core::Manager
{
    Q_OBJECT
public:
    explicit AboneDondurulmusPaketler(widget::BranchNotifier *branches = nullptr,
                                      QWidget *parent = nullptr);

    int sentQueries() const { return m_sent; }
    //! A tap on a row's cell of `column`: the name ("abone_adi") opens the member's profile;
    //! nothing without "userid".
    void press(const QJsonObject &row, const QString &column);

    QList<report::AutoReportColumn> sColumns() override;
    QStringList sAuthorities() override;
    report::ReportModelPtr model() override { return m_model; }

protected:
    bool sIncludeServerColumns() const override { return false; }
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    report::ReportModelPtr m_model;
    AbonelikApi m_api;
    int m_sent = 0;
};

class SatislarAbonelikRaporPage final : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    explicit SatislarAbonelikRaporPage(widget::BranchNotifier *branches = nullptr,
                                       QWidget *parent = nullptr);

    //! The query of the last request; none before the first.
    const std::optional<PackageSalesQuery> &lastQuery() const { return m_lastQuery; }
    int sentQueries() const { return m_sent; }
    //! The member's name opens the profile (nothing for a sale without a member); "goruntule"
    //! opens the order through the dynamic function "order" and lists again when it answers true.
    void press(const QJsonObject &row, int column);
    static constexpr int kMemberColumn = 2;
    static constexpr int kOrderColumn = 6;

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;
    QStringList sAuthorities() override;
    report::ReportModelPtr model() override { return m_model; }

protected:
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    QCoro::Task<> openOrder(QString orderId);

    report::ReportModelPtr m_model;
    QList<rapor::Column> m_columns;
    AbonelikApi m_api;
    std::optional<PackageSalesQuery> m_lastQuery;
    int m_sent = 0;
};

} // namespace abonelik
