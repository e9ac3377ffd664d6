#include "module/cabinet/view/profile/profil_dolap_hareketleri_rapor.h"

#include "core/i18n/lang.h"

namespace cabinet {

namespace {

report::ReportHeaderCell memberHeader(const char *key, bool centred = false)
{
    report::ReportHeaderCell cell;
    cell.text = core::Lang::txt(QString::fromLatin1(key));
    cell.centred = centred;
    return cell;
}

report::CellView memberText(QString text, bool flag = false)
{
    report::CellView view;
    view.kind = report::CellKind::Text;
    view.text = std::move(text);
    view.flag = flag;
    return view;
}

} // namespace

ProfilDolapHareketleriRapor::ProfilDolapHareketleriRapor(core::ServerRecord member, QWidget *parent)
    : DolapHareketleriBase(true, nullptr, parent)
    , m_member(std::move(member))
{
    setObjectName(QStringLiteral("profilDolapHareketleriRapor"));
    start();
}

QList<report::ReportHeaderCell> ProfilDolapHareketleriRapor::sTableHeader()
{
    return {memberHeader("islem_tarihi", true), memberHeader("dolap"), memberHeader("islem_tipi"),
            memberHeader("durum", true)};
}

QList<report::TableSize> ProfilDolapHareketleriRapor::sColumnWidths()
{
    return {report::TableSize(150), report::TableSize(180), report::TableSize(0, 300),
            report::TableSize(120)};
}

QList<report::CellView> ProfilDolapHareketleriRapor::sItemCells(const QJsonObject &row)
{
    const QString panel = row.value(QStringLiteral("paneladi")).toString();
    return {
        memberText(movementTime(row.value(QStringLiteral("createdAt")), QStringLiteral("\n"))),
        memberText(panel.isEmpty() ? QStringLiteral("Bilinmiyor") : panel),
        memberText(movementTypeText(row.value(QStringLiteral("type")))),
        memberText(movementStatusText(row), row.value(QStringLiteral("isError")).toBool(false))};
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
