#include "module/cabinet/view/profile/profil_dolap_hareketleri_rapor.h"

#include "core/i18n/lang.h"
#include "report/column/cell_builders.h"

namespace cabinet {

namespace {} // namespace

ProfilDolapHareketleriRapor::ProfilDolapHareketleriRapor(core::ServerRecord member, QWidget *parent)
    : DolapHareketleriBase(true, nullptr, parent)
    , m_member(std::move(member))
{
    setObjectName(QStringLiteral("profilDolapHareketleriRapor"));
    start();
}

QList<report::ReportHeaderCell> ProfilDolapHareketleriRapor::sTableHeader()
{
    return {report::headerCell("islem_tarihi", true), report::headerCell("dolap", false),
            report::headerCell("islem_tipi", false), report::headerCell("durum", true)};
}

QList<report::TableSize> ProfilDolapHareketleriRapor::sColumnWidths()
{
    return {report::TableSize(150), report::TableSize(180), report::TableSize(0, 300),
            report::TableSize(120)};
}

QList<report::CellView> ProfilDolapHareketleriRapor::sItemCells(const QJsonObject &row)
{
    const QString panel = row.value(QStringLiteral("paneladi")).toString();
    report::CellView status = report::textCell(movementStatusText(row));
    status.flag = row.value(QStringLiteral("isError")).toBool(false);
    return {report::textCell(
                movementTime(row.value(QStringLiteral("createdAt")), QStringLiteral("\n"))),
            report::textCell(panel.isEmpty() ? QStringLiteral("Bilinmiyor") : panel),
            report::textCell(movementTypeText(row.value(QStringLiteral("type")))), status};
}

QCoro::Task<core::RestResult> ProfilDolapHareketleriRapor::sOnQuery(report::ReportModelPtr model)
{
    const QDateTime start = model->startDate.value_or(QDateTime());
    const QDateTime end = model->endDate.value_or(QDateTime());
    m_lastQuery = QJsonObject{{QStringLiteral("limit"), model->limit},
                              {QStringLiteral("skip"), model->skip},
                              {QStringLiteral("member"), m_member.objectId()}};
    return m_api.getPanelProfilKomutListesi(m_member.objectId(), int(model->limit),
                                            int(model->skip), start, end);
}

} // namespace cabinet
