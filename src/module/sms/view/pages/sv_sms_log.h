#pragma once

// `SvSmsLog`: the SMS sendings the server recorded for the club, one row per sending, as a
// column report (paging, date filter, export and print are the report framework's). The page
// only reads.

#include "core/i18n/value_keys.h"
#include "module/sms/api/sv_sms_api.h"
#include "report/column/auto_report_column.h"
#include "report/page/core_auto_report_page.h"

#include <QList>
#include <QStringList>
#include <QWidget>

namespace sms {

//! The log's seven columns in their order: createdAt, message, status, result, aliciSayisi,
//! messageLength, kullanilanKredi.
QList<report::AutoReportColumn> smsLogColumns();

//! The words of a sending's "status" as the server records it ("gonderildi"); a status the
//! table does not know shows as it came.
const core::ValueKeys &smsLogStatusKeys();

//! Who may read the log: "svsms-full" and "svsms-smsLog" (administrators and managers pass).
QStringList smsLogAuthorities();

class SvSmsLog final : public QWidget, public report::AutoReport
{
    Q_OBJECT
public:
    explicit SvSmsLog(QWidget *parent = nullptr);

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override { return smsLogColumns(); }
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override { return smsLogAuthorities(); }
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    report::ReportModelPtr m_model;
    SvSmsApi m_api;
};

} // namespace sms
