#pragma once

// The VIP customers report and the tag reports: row reports whose cells the table paints. The
// VIP report narrows by branch and representative; the tag pool (every tag in use, unpaged)
// streams its rows compactly, and a press on a row opens the customers of that tag, each with
// its follow-up.

#include "core/model/server_record.h"
#include "module/crm/api/portfoy/satis_temsilcileri_provider.h"
#include "module/crm/api/sadakat/sadakat_apis.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"

#include <QWidget>
#include <optional>

namespace widget {
class BranchNotifier;
}

namespace crm {

//! `VipMusterilerRapor`: "crm-vipMusteriler" or "crm-full".
class VipMusterilerRapor final : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    explicit VipMusterilerRapor(widget::BranchNotifier *branches = nullptr,
                                QWidget *parent = nullptr);
    void chooseRepresentative(std::optional<core::ServerRecord> representative);
    const QList<core::ServerRecord> &representatives() const { return m_representatives; }
    void press(const QJsonObject &row, int column);
    //! A row as the export writes it: the record moment in local time, then the names.
    static QStringList exportRow(const QJsonObject &row);

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

protected:
    report::ReportModelPtr model() override { return m_model; }
    QStringList sAuthorities() override;
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    report::ReportModelPtr m_model;
    VipMusterilerProvider m_api;
    SatisTemsilcileriProvider m_representativeApi;
    std::optional<core::ServerRecord> m_representative;
    QList<core::ServerRecord> m_representatives;
};

//! `EtiketHavuzuRapor`: every tag in use with its kind and number of customers.
class EtiketHavuzuRapor final : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    explicit EtiketHavuzuRapor(QWidget *parent = nullptr);
    void press(const QJsonObject &row, int column);

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

protected:
    report::ReportModelPtr model() override { return m_model; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    bool hasCompactQuery() const override { return true; }
    QCoro::Task<report::CompactReply> sOnCompactQuery(report::ReportModelPtr model) override;

private:
    report::ReportModelPtr m_model;
    CrmMusteriEtiketApi m_api;
};

//! `EtiketMusterileriRapor`: the customers of one tag, with their follow-up.
class EtiketMusterileriRapor final : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    EtiketMusterileriRapor(QString etiket, QString kind, widget::BranchNotifier *branches = nullptr,
                           QWidget *parent = nullptr);
    void press(const QJsonObject &row, int column);

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

protected:
    report::ReportModelPtr model() override { return m_model; }
    QStringList sAuthorities() override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    QString m_etiket;
    QString m_kind;
    report::ReportModelPtr m_model;
    CrmMusteriEtiketApi m_api;
};

} // namespace crm
