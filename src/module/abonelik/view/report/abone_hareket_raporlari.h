#pragma once

// The membership reports over the package movement log, each a dated row report: the latest
// movements, freezes, freeze cancellations, cancellations, duration updates, session-credit
// updates and package assignments. They share the movement row's first cells (the member's
// avatar and the member link) and one query; each names its own columns. Every query needs
// both dates, so the date choice "all" is not offered.

#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/view/report/abone_rapor_parts.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"

#include <QJsonObject>
#include <QWidget>
#include <optional>

namespace widget {
class BranchNotifier;
}

namespace abonelik {

enum class HareketRaporu {
    sonPaketHareketleri,
    paketDondurmalari,
    paketDondurmaBozmalari,
    paketIptalleri,
    sureGuncellemeleri,
    seansHakkiGuncellemeleri,
    paketTanimlamalari,
};

class AboneHareketRaporu : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    explicit AboneHareketRaporu(HareketRaporu kind, widget::BranchNotifier *branches = nullptr,
                                QWidget *parent = nullptr);

    HareketRaporu kind() const { return m_kind; }
    //! The report of the last query sent; none before the first.
    const std::optional<DateRangeReport> &lastQuery() const { return m_lastQuery; }
    int sentQueries() const { return m_sent; }
    //! What a tap on a row's cell does: the member link opens the member's profile.
    void press(const QJsonObject &row, int column);
    //! The column of the member link.
    static constexpr int kMemberColumn = 1;

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;
    QStringList sAuthorities() override;
    report::ReportModelPtr model() override { return m_model; }

protected:
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    HareketRaporu m_kind;
    report::ReportModelPtr m_model;
    QList<rapor::Column> m_columns;
    AbonelikApi m_api;
    std::optional<DateRangeReport> m_lastQuery;
    int m_sent = 0;
};

#define ABONE_HAREKET_RAPORU(Name, kind)                                                           \
    class Name final : public AboneHareketRaporu                                                   \
    {                                                                                              \
    public:                                                                                        \
        explicit Name(widget::BranchNotifier *branches = nullptr, QWidget *parent = nullptr)       \
            : AboneHareketRaporu(HareketRaporu::kind, branches, parent)                            \
        {}                                                                                         \
    };
ABONE_HAREKET_RAPORU(AboneSonPaketHareketleri, sonPaketHareketleri)
ABONE_HAREKET_RAPORU(AbonePaketDondurmalari, paketDondurmalari)
ABONE_HAREKET_RAPORU(AbonePaketDondurmaBozmalari, paketDondurmaBozmalari)
ABONE_HAREKET_RAPORU(AbonePaketIptalleri, paketIptalleri)
ABONE_HAREKET_RAPORU(AboneSureGuncellemeleri, sureGuncellemeleri)
ABONE_HAREKET_RAPORU(AboneSeansHakkiGuncellemeleri, seansHakkiGuncellemeleri)
ABONE_HAREKET_RAPORU(AbonePaketTanimlamalari, paketTanimlamalari)
#undef ABONE_HAREKET_RAPORU

} // namespace abonelik
