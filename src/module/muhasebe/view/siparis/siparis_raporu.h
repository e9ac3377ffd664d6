#pragma once

// `SiparisRaporu`: the order list of the chosen branches and dates on the report framework, one
// page of orders at a time, with a department filter, a detail button per row, a summary over
// the page shown (seven figures and three distributions) and a printout. The rules it shows by
// are plain functions: an order's status and department labels, their colours, the money text
// and the summary.

#include "core/model/rest_result.h"
#include "module/muhasebe/api/siparis_api.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QWidget>
#include <optional>

namespace muhasebe {

namespace siparis_raporu {

//! "iptal_edildi" (cancelled, also when closed), "kapali", "odendi" (nothing left, a negative
//! remainder too) or "acik".
QString statusKey(const QJsonObject &order);
//! "Gym", "Restaurant", "Gym Paketi" for those types in any case, another type as it is, and the
//! translation of "bilinmiyor" for none.
QString departmentLabel(const QJsonObject &order);
QColor departmentColor(const QString &label);
QColor statusColor(const QString &label);
//! "#,##0.00" in the Turkish style and " ₺"; "0,00 ₺" for none.
QString moneyText(const QJsonValue &value);

//! The summary over the page's orders, in kuruş, with its distributions in the order their
//! labels were first met.
struct Summary
{
    int count = 0;
    qint64 totalKurus = 0;
    qint64 paidKurus = 0;
    qint64 remainingKurus = 0;
    int open = 0;
    int closed = 0;
    int cancelled = 0;
    QList<QPair<QString, int>> byDepartment;
    QList<QPair<QString, int>> byStatus;
    QList<QPair<QString, qint64>> amountByDepartment;
};
Summary summarize(const QList<QJsonObject> &orders);

//! The printed row: the first eight characters of the id and key, the customer, the labels,
//! the three amounts and the creation time in local time ("-" for what is missing).
QStringList printRow(const QJsonObject &order);

} // namespace siparis_raporu

class SiparisRaporu final : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    explicit SiparisRaporu(QWidget *parent = nullptr);

    const std::optional<QString> &department() const { return m_department; }
    void setDepartment(std::optional<QString> department);

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;
    bool hasChartView() const override { return true; }
    QWidget *sGetChartView(report::ReportNotifier &engine) override;

    //! Opens the row's order in the detail page.
    void openOrder(const QJsonObject &row);

protected:
    report::ReportModelPtr model() override { return m_model; }
    QStringList sAuthorities() override { return {}; }
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    report::ReportModelPtr m_model;
    SiparisApi m_api;
    std::optional<QString> m_department;
};

} // namespace muhasebe
