#pragma once

// Two column reports on members: the absence report `DevamsizlikRapor` (members who stayed
// away, chosen by the status of their packages, a number of days and a maximum) and the
// pass-blocked members report `GecisEngeliOlanlarAutoRapor` (every pass block with its member,
// the staff user who set it, when, its message and, once lifted, the lifting message). The
// server selects, orders and pages the rows; a tap on a name opens that person's profile.

#include "module/geciskontrol/api/gecis_kontrol_provider.h"
#include "module/geciskontrol/api/gecis_kontrol_rapor_api.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"
#include "widget/dropdown/drop_down_model.h"

#include <QJsonObject>
#include <QWidget>
#include <optional>

namespace widget {
class BranchNotifier;
}

namespace geciskontrol {

//! What a tap on the cell of `column` in `row` opens: the profile of the person it names (the
//! identifier under `idKey`), titled with the name; none without an identifier.
struct RaporProfileTap
{
    QString userId;
    QString title;
};

class DevamsizlikRapor : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    explicit DevamsizlikRapor(widget::BranchNotifier *branches = nullptr,
                              QWidget *parent = nullptr);

    const QList<widget::SDropDownModel> &dayList() const { return m_days; }
    const QList<widget::SDropDownModel> &maxDayList() const { return m_maxDays; }
    const QList<widget::SDropDownModel> &statusList() const { return m_statuses; }
    const std::optional<widget::SDropDownModel> &selectedDay() const { return m_day; }
    const std::optional<widget::SDropDownModel> &selectedMaxDay() const { return m_maxDay; }
    const std::optional<widget::SDropDownModel> &selectedStatus() const { return m_status; }
    //! A choice of the filter panel, by identifier; the next query uses it.
    void chooseDay(const QString &id);
    void chooseMaxDay(const QString &id);
    void chooseStatus(const QString &id);
    //! The column names shown, in order.
    QStringList columnNames();
    //! What a tap on `column` of `row` opens; none for other columns or without "userId".
    std::optional<RaporProfileTap> tapOf(const QJsonObject &row, const QString &column) const;
    //! The values of the last query sent ("maxDay" null for no maximum); empty before the first.
    const QJsonObject &lastQuery() const { return m_lastQuery; }
    int sentQueries() const { return m_sent; }

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return true; }
    QStringList sAuthorities() override;
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    report::ReportModelPtr m_model;
    GecisKontrolRaporApi m_api;
    std::optional<widget::SDropDownModel> m_day;
    QList<widget::SDropDownModel> m_days;
    std::optional<widget::SDropDownModel> m_maxDay;
    QList<widget::SDropDownModel> m_maxDays;
    std::optional<widget::SDropDownModel> m_status;
    QList<widget::SDropDownModel> m_statuses;
    QJsonObject m_lastQuery;
    int m_sent = 0;
};

class GecisEngeliOlanlarAutoRapor : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    explicit GecisEngeliOlanlarAutoRapor(widget::BranchNotifier *branches = nullptr,
                                         QWidget *parent = nullptr);

    QStringList columnNames();
    //! The member's name opens the member ("userId"), the staff name the staff user
    //! ("createdUser"); none without the identifier.
    std::optional<RaporProfileTap> tapOf(const QJsonObject &row, const QString &column) const;
    //! The values of the last query sent; empty before the first.
    const QJsonObject &lastQuery() const { return m_lastQuery; }
    int sentQueries() const { return m_sent; }

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return true; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    report::ReportModelPtr m_model;
    QJsonObject m_lastQuery;
    int m_sent = 0;
};

//! The lifting message as shown: empty for a missing value, the empty text or "null".
QString engelIptalMesaji(const QJsonValue &value);

} // namespace geciskontrol
