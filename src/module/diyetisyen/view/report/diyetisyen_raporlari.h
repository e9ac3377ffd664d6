#pragma once

// The dietitian's seven column reports: plans given, active, ended, members never planned, and
// measurements taken, members never measured and members due. The server selects, orders and
// pages the rows; the pages send the filters, show the rows over one shared column table and
// open the member (the name) or the plan (its name) behind a row; a closed plan detail
// refreshes the report.

#include "module/diyetisyen/api/diyetisyen_rapor_api.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QColor>
#include <QJsonObject>
#include <QWidget>
#include <optional>

namespace widget {
class BranchNotifier;
}

namespace diyetisyen {

enum class DiyetisyenRapor {
    verilenPlanlar,
    aktifPlanlar,
    planiBitenler,
    hicPlanAlmamislar,
    alinanOlcumler,
    hicOlcumAlmamislar,
    olcumZamaniGelenler
};

//! The report of a page key ("verilen_planlar" ...); none for another key.
std::optional<DiyetisyenRapor> diyetisyenRaporOf(const QString &key);

//! A plan's status from its flags, the first that holds: cancelled ("iptal", red), completed
//! ("tamamlandi", green), active ("aktif"), else passive ("pasif"); a missing "remove" or
//! "isComplated" counts as false, a missing "isActive" as true.
struct PlanDurumu
{
    QString key;
    //! Invalid: the default text colour.
    QColor color;
};
PlanDurumu planDurumu(const QJsonObject &row);

class DiyetisyenRaporPage : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    explicit DiyetisyenRaporPage(DiyetisyenRapor kind, widget::BranchNotifier *branches = nullptr,
                                 QWidget *parent = nullptr);

    DiyetisyenRapor kind() const { return m_kind; }
    //! The parameters of the last query sent; empty before the first.
    const QJsonObject &lastQuery() const { return m_lastQuery; }
    int sentQueries() const { return m_sent; }
    //! The column names shown, in order.
    QStringList columnNames();
    //! What a tap on the row's cell of `column` does: the member's profile for the name, the
    //! plan's detail for the plan name (then a refresh); nothing without the identifier.
    void press(const QJsonObject &row, const QString &column);
    //! The member identifier key of the report's rows.
    QString memberKey() const;

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    QCoro::Task<> openPlan(QString planId);

    DiyetisyenRapor m_kind;
    report::ReportModelPtr m_model;
    DiyetisyenPlanRaporApi m_planApi;
    OlcumRaporApi m_olcumApi;
    QJsonObject m_lastQuery;
    int m_sent = 0;
};

#define DIYETISYEN_RAPOR(Name, kind)                                                               \
    class Name final : public DiyetisyenRaporPage                                                  \
    {                                                                                              \
    public:                                                                                        \
        explicit Name(widget::BranchNotifier *branches = nullptr, QWidget *parent = nullptr)       \
            : DiyetisyenRaporPage(DiyetisyenRapor::kind, branches, parent)                         \
        {}                                                                                         \
    };
DIYETISYEN_RAPOR(VerilenPlanlar, verilenPlanlar)
DIYETISYEN_RAPOR(AktifPlanlar, aktifPlanlar)
DIYETISYEN_RAPOR(PlaniBitenler, planiBitenler)
DIYETISYEN_RAPOR(HicPlanAlmamislar, hicPlanAlmamislar)
DIYETISYEN_RAPOR(AlinanOlcumler, alinanOlcumler)
DIYETISYEN_RAPOR(HicOlcumAlmamislar, hicOlcumAlmamislar)
DIYETISYEN_RAPOR(OlcumZamaniGelenler, olcumZamaniGelenler)
#undef DIYETISYEN_RAPOR

//! The page of a report key; null for another key.
QWidget *createDiyetisyenRapor(const QString &key, widget::BranchNotifier *branches = nullptr);

} // namespace diyetisyen
