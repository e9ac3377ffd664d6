#pragma once

// The POS transaction statement (`SanalPosIslemDokumu`, 22 columns, narrowed to one POS account
// by its filter) and the POS log (`SanalPosLoglari`, the columns its reply names), both column
// reports. Each declares "sanalpos-full" and its own key, so the holders the home admits run it.
// The statement's member opens the member's profile.

#include "module/sanalPos/api/sanal_pos_api.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace widget {
class SParseDropDown;
}

namespace sanalPos {

//! The statement's column keys, in their order.
QStringList dokumSutunlari();
//! Whether a statement row is money taken: its `transactionStatus` is "SUCCESS" (any case);
//! a declined, failed or unknown state is not.
bool dokumOdendi(const QJsonObject &row);

//! The report calls; tests replace them.
struct RaporCalls
{
    std::function<QCoro::Task<core::RestResult>()> sanalPoslar;
    std::function<QCoro::Task<core::RestResult>(QString sanalPosId, RaporSorgusu sorgu)> dokum;
    std::function<QCoro::Task<core::RestResult>(RaporSorgusu sorgu)> loglar;
};
RaporCalls raporCalls();

class SanalPosIslemDokumu final : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    explicit SanalPosIslemDokumu(RaporCalls calls = raporCalls(), QWidget *parent = nullptr);

    const QList<core::ServerRecord> &poslar() const { return m_poslar; }
    const std::optional<core::ServerRecord> &secilenPos() const { return m_secilen; }
    void posSec(std::optional<core::ServerRecord> pos) { m_secilen = std::move(pos); }
    //! A press on the member's cells: the member's profile.
    void press(const QJsonObject &row, const QString &column);

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override;
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;

private:
    RaporCalls m_calls;
    report::ReportModelPtr m_model;
    QList<core::ServerRecord> m_poslar;
    std::optional<core::ServerRecord> m_secilen;
    QPointer<widget::SParseDropDown> m_posBox;
};

class SanalPosLoglari final : public QWidget, public report::AutoReport
{
    Q_OBJECT
public:
    explicit SanalPosLoglari(RaporCalls calls = raporCalls(), QWidget *parent = nullptr);

protected:
    report::ReportModelPtr model() override { return m_model; }
    bool sIncludeServerColumns() const override { return true; }
    QList<report::AutoReportColumn> sFixColumn() override;
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    RaporCalls m_calls;
    report::ReportModelPtr m_model;
};

} // namespace sanalPos
