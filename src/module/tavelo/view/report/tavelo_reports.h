#pragma once

// The three participant reports of trainer sessions (demo participants, ignored participants,
// the trainer-session breakdown) on the report framework. Each report is one list of columns in
// which a column's heading, its screen cell, its widths and its printed text belong together, so
// they can never pair by position with another column's.

#include "module/tavelo/api/tavelo_api.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"

#include <QJsonObject>
#include <QWidget>
#include <functional>

namespace widget {
class BranchNotifier;
}

namespace tavelo {

//! One column of a participant report.
struct ReportColumn
{
    QString headingKey;
    //! The printout's heading where it differs from the screen's.
    QString printHeadingKey{};
    report::TableSize wide;
    report::TableSize narrow;
    std::function<report::CellView(const QJsonObject &row)> cell;
    //! The printed (and exported) text; none leaves the column off the printout.
    std::function<QString(const QJsonObject &row)> print;
    report::TableSize printWidth;
    //! The row's identifier and name fields when the cell opens a profile.
    QString profileId;
    QString profileName;
};

//! What tells the three reports apart.
struct ReportLayout
{
    QString reportNameKey;
    QString printTitleKey;
    bool gelecekTarihSecimi = true;
    QStringList authorities;
    QList<ReportColumn> columns;
    std::function<QCoro::Task<core::RestResult>(TaveloApi &, ReportPage)> query;
    //! Run once before the first query (the choices of an extra filter); none: nothing.
    std::function<QCoro::Task<>(TaveloApi &)> onStart{};
    //! The report's own filter controls beside the framework's; none: no extra filter.
    std::function<QList<QWidget *>()> extraFilters{};
    //! Why the report cannot ask yet (a choice still missing): the message shown, sending
    //! nothing; none: it asks.
    std::function<std::optional<QString>()> notReady{};
};

ReportLayout demoKatilimcilarLayout();
ReportLayout yokSayilanKullanicilarLayout();
//! `dokumId` is the deployment's record identifier of the breakdown.
ReportLayout antrenorSeansKatilimciLayout(QString dokumId);
//! The trainer bonus calculation: the trainer, "sadece_primli_seanslar" and "katilim_sarti".
ReportLayout primHesaplamaLayout();

class TaveloReportPage : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    explicit TaveloReportPage(ReportLayout shape, widget::BranchNotifier *branches = nullptr,
                              QWidget *parent = nullptr);

    const ReportLayout &shape() const { return m_shape; }
    //! How many requests went out.
    int sentQueries() const { return m_sent; }
    //! Opens the profile behind a cell, if the column has one.
    void press(const QJsonObject &row, int column);

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;
    //! The printout's title, widths, headings and one row's texts.
    QString printTitle() const;
    QList<report::TableSize> printWidths() const;
    QStringList printHeadings() const;
    QStringList printRow(const QJsonObject &row) const;

protected:
    report::ReportModelPtr model() override { return m_model; }
    QStringList sAuthorities() override { return m_shape.authorities; }
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    ReportLayout m_shape;
    report::ReportModelPtr m_model;
    TaveloApi m_api;
    int m_sent = 0;
};

//! The demo sessions' participants.
class DemoKatilimcilarRaporu final : public TaveloReportPage
{
public:
    explicit DemoKatilimcilarRaporu(widget::BranchNotifier *branches = nullptr,
                                    QWidget *parent = nullptr)
        : TaveloReportPage(demoKatilimcilarLayout(), branches, parent)
    {}
};

//! Participants marked "ignore today".
class YokSayilanKullanicilarRaporu final : public TaveloReportPage
{
public:
    explicit YokSayilanKullanicilarRaporu(widget::BranchNotifier *branches = nullptr,
                                          QWidget *parent = nullptr)
        : TaveloReportPage(yokSayilanKullanicilarLayout(), branches, parent)
    {}
};

//! The trainers' session participant breakdown of the deployment's record `dokumId`.
class AntrenorSeansKatilimciRaporu final : public TaveloReportPage
{
public:
    explicit AntrenorSeansKatilimciRaporu(QString dokumId,
                                          widget::BranchNotifier *branches = nullptr,
                                          QWidget *parent = nullptr)
        : TaveloReportPage(antrenorSeansKatilimciLayout(std::move(dokumId)), branches, parent)
    {}
};

} // namespace tavelo
