#pragma once

// One member's locker movements, opened from the member profile: time, panel, kind and outcome.

#include "core/model/server_record.h"
#include "module/cabinet/view/report/dolap_hareketleri_rapor.h"

namespace cabinet {

class ProfilDolapHareketleriRapor final : public DolapHareketleriBase
{
    Q_OBJECT
public:
    explicit ProfilDolapHareketleriRapor(core::ServerRecord member, QWidget *parent = nullptr);

protected:
    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    core::ServerRecord m_member;
};

} // namespace cabinet
