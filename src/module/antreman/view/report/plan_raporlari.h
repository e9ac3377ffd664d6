#pragma once

// The three training plan reports on the report framework: members who never had a plan
// (`HicPlanAlmamislarRaporu`), plans whose period is over (`PlaniBitenlerRaporu`) and the plans
// given in a chosen range (`SonVerilenPlanlarRaporu`). Each sends the paging and the branches
// (and the range), unwraps the rows the server may send inside a wrapper record, shows and
// prints them; the member cell opens the member's profile.

#include "module/antreman/api/antreman_api.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"

#include <QDateTime>
#include <QJsonObject>
#include <QWidget>
#include <functional>

namespace widget {
class BranchNotifier;
}

namespace antreman {

enum class PlanRaporu { hicPlanAlmamislar, planiBitenler, sonVerilenPlanlar };

//! The printed cells of one row of `kind`, seen at `now` (the status of the last-given report).
QStringList planPrintRow(PlanRaporu kind, const QJsonObject &row, const QDateTime &now);
//! The screen texts of one row, one per column.
QStringList planScreenRow(PlanRaporu kind, const QJsonObject &row, const QDateTime &now);

class PlanRaporuPage : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    PlanRaporuPage(PlanRaporu kind, widget::BranchNotifier *branches = nullptr, Clock clock = {},
                   QWidget *parent = nullptr);

    PlanRaporu kind() const { return m_kind; }
    //! The query sent last.
    const RaporQuery &lastQuery() const { return m_lastQuery; }
    //! The member id a press on the member cell of `row` opens; empty: nothing opens.
    QString memberOf(const QJsonObject &row) const;

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<QJsonObject> sOnQueryResult(report::ReportModelPtr model,
                                      QList<QJsonObject> rows) override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

private:
    int memberColumn() const;

    PlanRaporu m_kind;
    Clock m_clock;
    report::ReportModelPtr m_model;
    AntremanRaporApi m_api;
    RaporQuery m_lastQuery;
};

class HicPlanAlmamislarRaporu final : public PlanRaporuPage
{
    Q_OBJECT
public:
    explicit HicPlanAlmamislarRaporu(widget::BranchNotifier *branches = nullptr,
                                     QWidget *parent = nullptr)
        : PlanRaporuPage(PlanRaporu::hicPlanAlmamislar, branches, {}, parent)
    {}
};

class PlaniBitenlerRaporu final : public PlanRaporuPage
{
    Q_OBJECT
public:
    explicit PlaniBitenlerRaporu(widget::BranchNotifier *branches = nullptr,
                                 QWidget *parent = nullptr)
        : PlanRaporuPage(PlanRaporu::planiBitenler, branches, {}, parent)
    {}
};

class SonVerilenPlanlarRaporu final : public PlanRaporuPage
{
    Q_OBJECT
public:
    explicit SonVerilenPlanlarRaporu(widget::BranchNotifier *branches = nullptr,
                                     QWidget *parent = nullptr)
        : PlanRaporuPage(PlanRaporu::sonVerilenPlanlar, branches, {}, parent)
    {}
};

} // namespace antreman
