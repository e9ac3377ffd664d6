#pragma once

// The membership reports over members and their packages, each a row report: active members
// (optionally of one package), passive members, members running low, new registrations and
// renewals. The first three narrow by query type and the package checklist (loaded at start and
// installed as the report's left filter), the passive one also by the days since the end, the
// running-low one by a day and a session threshold; the last two are dated and, as their queries
// need both dates, offer no "all". A member's name opens the member's profile.

#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/view/report/abone_rapor_parts.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"
#include "widget/dropdown/drop_down_model.h"

#include <QJsonObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace widget {
class BranchNotifier;
}

namespace abonelik {

enum class UyeRaporu { aktifler, pasifler, azalanlar, yeniKayitlar, paketYenilemeleri };

class AboneUyeRaporu : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    //! `packageId`: the active members of that package alone (no filters of the page's own);
    //! `dayLimit`: the running-low report's day threshold at start.
    AboneUyeRaporu(UyeRaporu kind, std::optional<QString> packageId, int dayLimit,
                   widget::BranchNotifier *branches, QWidget *parent);

    UyeRaporu kind() const { return m_kind; }
    //! The query of the last request, as sent; empty before the first.
    const QVariantMap &lastQuery() const { return m_lastQuery; }
    int sentQueries() const { return m_sent; }
    //! A tap on a row's cell: the member's name opens the profile.
    void press(const QJsonObject &row, int column);
    //! The column of the member's name.
    int memberColumn() const;

    // The page's choices, as the drop-downs set them ("hepsi", "abonelik", "seans"; "hepsi" or
    // "1".."365").
    const QList<widget::SDropDownModel> &queryTypes() const { return m_queryTypes; }
    const QList<widget::SDropDownModel> &dayOptions() const { return m_dayOptions; }
    const QList<widget::SDropDownModel> &sessionOptions() const { return m_sessionOptions; }
    void chooseQueryType(const QString &value);
    void chooseDays(const QString &value);
    void chooseSessions(const QString &value);
    QString queryType() const { return m_queryType; }
    QString days() const { return m_days; }
    QString sessions() const { return m_sessions; }

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;
    QStringList sAuthorities() override;
    report::ReportModelPtr model() override { return m_model; }

protected:
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    void refilter();
    //! The package checklist; a failed list is kept to be shown beside the filters with a retry.
    QCoro::Task<> loadPackages(report::ReportModelPtr model);
    QString paketIdList(const report::ReportModelPtr &model) const;
    QWidget *dropDown(const QString &labelKey, const QList<widget::SDropDownModel> &options,
                      const QString &selected, void (AboneUyeRaporu::*choose)(const QString &));

    UyeRaporu m_kind;
    std::optional<QString> m_packageId;
    report::ReportModelPtr m_model;
    QList<rapor::Column> m_columns;
    QList<widget::SDropDownModel> m_queryTypes;
    QList<widget::SDropDownModel> m_dayOptions;
    QList<widget::SDropDownModel> m_sessionOptions;
    QString m_queryType;
    QString m_days;
    QString m_sessions;
    int m_dayLimit;
    AbonelikApi m_api;
    std::optional<core::RestResult> m_packagesFailure;
    QPointer<QWidget> m_packagesErrorView;
    QVariantMap m_lastQuery;
    int m_sent = 0;
};

class AboneAktiflerPage final : public AboneUyeRaporu
{
public:
    explicit AboneAktiflerPage(std::optional<QString> packageId = std::nullopt,
                               widget::BranchNotifier *branches = nullptr,
                               QWidget *parent = nullptr)
        : AboneUyeRaporu(UyeRaporu::aktifler, std::move(packageId), 15, branches, parent)
    {}
};

class AbonePasiflerPage final : public AboneUyeRaporu
{
public:
    explicit AbonePasiflerPage(widget::BranchNotifier *branches = nullptr,
                               QWidget *parent = nullptr)
        : AboneUyeRaporu(UyeRaporu::pasifler, std::nullopt, 15, branches, parent)
    {}
};

class AboneAzalanlarPage final : public AboneUyeRaporu
{
public:
    explicit AboneAzalanlarPage(int dayLimit = 15, widget::BranchNotifier *branches = nullptr,
                                QWidget *parent = nullptr)
        : AboneUyeRaporu(UyeRaporu::azalanlar, std::nullopt, dayLimit, branches, parent)
    {}
};

class AboneYeniKayitlar final : public AboneUyeRaporu
{
public:
    explicit AboneYeniKayitlar(widget::BranchNotifier *branches = nullptr,
                               QWidget *parent = nullptr)
        : AboneUyeRaporu(UyeRaporu::yeniKayitlar, std::nullopt, 15, branches, parent)
    {}
};

class AbonePaketYenilemeler final : public AboneUyeRaporu
{
public:
    explicit AbonePaketYenilemeler(widget::BranchNotifier *branches = nullptr,
                                   QWidget *parent = nullptr)
        : AboneUyeRaporu(UyeRaporu::paketYenilemeleri, std::nullopt, 15, branches, parent)
    {}
};

} // namespace abonelik
