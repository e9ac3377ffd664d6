#pragma once

// `KayipEsyaRaporu`: the club's lost-property notices on the report framework, paged, by
// branch (several may be chosen) and by status ("kayip", "bulundu", "teslim_edildi" = handed
// back, "iptal"), printed with eight columns. A user with "ilanEkleGuncelle" opens a row's
// edit dialog from its last column: the notice's type, description and branch, and the
// hand-over (who took the item back and a note); a stored change refreshes the report.

#include "module/kayipesya/api/kayip_esya_api.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace widget {
class BranchNotifier;
}

namespace kayipesya {

//! The text of a notice's date on screen: "dd-MM-yyyy", "-" when missing or unreadable.
QString ilanTarihi(const QJsonValue &value);
//! The printed and exported row: type, description, branch, dates, status, receiver, note.
QStringList ilanPrintRow(const QJsonObject &notice);

class KayipEsyaRaporu final : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    explicit KayipEsyaRaporu(widget::BranchNotifier *branches = nullptr, QWidget *parent = nullptr);

    //! The column of the edit button.
    static constexpr int kEditColumn = 8;
    //! The status choices, in order.
    static QStringList statusChoices();
    const std::optional<QString> &statusFilter() const { return m_status; }
    //! Chooses a status ("hepsi": all) and runs the query again.
    void setStatusFilter(const QString &status);
    //! Whether the signed-in user may change notices (the edit column).
    static bool mayEdit();
    //! The cells of one row, one per column.
    QList<report::CellView> cellsOf(const QJsonObject &row) const;
    //! The edit dialog of `row`; completes when it closes.
    QCoro::Task<> showEditDialog(QJsonObject row);

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QStringList sAuthorities() override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<QJsonObject> sOnQueryResult(report::ReportModelPtr model,
                                      QList<QJsonObject> rows) override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override { return cellsOf(row); }

private:
    report::ReportModelPtr m_model;
    KayipEsyaApi m_api;
    std::optional<QString> m_status;
};

QWidget *createKayipEsyaRaporu(QWidget *parent = nullptr);

} // namespace kayipesya
