#pragma once

// `PlakaRaporu`: the club's licence plates on the report framework, paged, by branch (several
// may be chosen), with their members, dates and status, printed with five columns. The
// member's name opens the profile; with "plakaSil" a sixth column deletes a plate after a
// confirmation, and the report is asked again whatever the answer.

#include "module/plaka/api/plaka_api.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>

namespace widget {
class BranchNotifier;
}

namespace plaka {

class PlakaNotifier;

class PlakaRaporu final : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    explicit PlakaRaporu(widget::BranchNotifier *branches = nullptr, QWidget *parent = nullptr);

    static constexpr int kMemberColumn = 1;
    static constexpr int kDeleteColumn = 5;
    //! Whether the signed-in user may delete plates (the sixth column).
    static bool mayDelete();
    QList<report::CellView> cellsOf(const QJsonObject &row) const;
    PlakaNotifier *notifier() const { return m_notifier; }
    //! Asks, deletes and refreshes; `confirm` stands in for the question (tests).
    QCoro::Task<> deletePlate(QJsonObject row, std::function<QCoro::Task<bool>()> confirm = {});
    //! Opens the member's profile; nothing for a row without "userId".
    void openMember(const QJsonObject &row);

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<QJsonObject> sOnQueryResult(report::ReportModelPtr model,
                                      QList<QJsonObject> rows) override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override { return cellsOf(row); }

private:
    report::ReportModelPtr m_model;
    PlakaApi m_api;
    PlakaNotifier *m_notifier;
};

QWidget *createPlakaRaporu(QWidget *parent = nullptr);

} // namespace plaka
