#pragma once

// The SMS module's home: `SvSmsHome` is the module frame (page "home", title "sms_sistemi")
// whose navigation leads to the bulk and spreadsheet sends, the log, the blacklist and the
// settings, each entry under its permission; its body is the dashboard `SvSmsHomeContent`, or
// the not-authorised panel without "homeContent". The dashboard loads GET "home" when first
// shown, on every branch change and on the frame's refresh (the branch is not sent): the
// remaining credit and the SMS sent as two banners, and the SMS sent per month as columns. A
// failed load is the branch selector's retry view ("tekrar_dene").

#include "core/page/page_types.h"
#include "shell/module_home_page.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

namespace sms {

class SvSmsApi;

//! One column of the chart: a month's label and its SMS.
struct SmsChartPoint
{
    QString month;
    qint64 count = 0;

    bool operator==(const SmsChartPoint &) const = default;
};

//! The home reply as the dashboard shows it.
struct SmsHomeData
{
    //! "kredi" and "toplam" as texts; "0" when missing.
    QString kredi;
    QString toplam;
    //! "altiaylik" in the reply's order; empty when missing.
    QList<SmsChartPoint> months;
};

//! Reads the result map of GET "home". A number where a text is expected is shown as its
//! digits; an entry of "altiaylik" that is no map is left out.
SmsHomeData smsHomeData(const QJsonObject &result);

//! A chart label of "month_name": a Turkish month name (any case) as the default locale's
//! month name; any other text as it comes.
QString smsMonthLabel(const QString &serverName);

class SvSmsHome final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    explicit SvSmsHome(QWidget *parent = nullptr);

    //! `shell::CorePageNavItem`s named "toplu_sms", "excelden_toplu_sms", "sms_loglari",
    //! "kara_liste_sorgula" and "ayarlar".
    QList<QWidget *> navigationItems(core::Context context) override;
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;
};

class SvSmsHomeContent final : public QWidget, public core::SubPageMixin
{
    Q_OBJECT
public:
    explicit SvSmsHomeContent(core::BranchSelectorKey key, QWidget *parent = nullptr);
    ~SvSmsHomeContent() override;

    core::BranchSelectorKey branchSelectorKey() const override { return m_key; }
    QCoro::Task<core::RestResult> query(std::optional<core::ServerRecord> branch) override;
    //! The banners "kalanSms" and "gonderilenSms" and the chart "aylaraGoreGonderilenSms".
    QWidget *getBody(core::Context context, QJsonObject result) override;

private:
    core::BranchSelectorKey m_key;
    std::shared_ptr<SvSmsApi> m_api;
};

} // namespace sms
