#pragma once

#include "module/cabinet/api/cabinet_api.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QJsonObject>
#include <QWidget>
#include <functional>

namespace widget {
class BranchNotifier;
}

namespace cabinet {

//! The pages the panels list opens, each built for one panel row (the create and conversion
//! pages for none). Tests replace them to see what was opened without building real forms.
struct PanelPages
{
    std::function<QWidget *(const QJsonObject &panel)> settings;
    std::function<QWidget *(const QJsonObject &panel, bool teknikMod)> locks;
    std::function<QWidget *(const QJsonObject &panel)> edit;
    std::function<QWidget *()> create;
    std::function<QWidget *()> conversion;
};

//! The control panels of the chosen branches. Every row reaches the panel's settings and
//! locks; in technical mode also its editing and deletion, and the filter area adds the new
//! panel and the v1 conversion. The list is queried again whenever an opened page closes.
class Paneller final : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    explicit Paneller(bool teknikMod = false, widget::BranchNotifier *branches = nullptr,
                      QWidget *parent = nullptr);
    Paneller(bool teknikMod, PanelPages pages, widget::BranchNotifier *branches,
             QWidget *parent = nullptr);

    bool teknikMod() const { return m_teknikMod; }
    //! The branch value the last query sent (none: no branch).
    const std::optional<QString> &lastBranch() const { return m_lastBranch; }

    //! The row actions, as the cells start them.
    void openSettings(const QJsonObject &panel);
    void openLocks(const QJsonObject &panel);
    void openEdit(const QJsonObject &panel);
    void openCreate();
    void openConversion();
    //! Asks, deletes the panel behind a loader dialog and queries the list again whatever the
    //! outcome; a declined question sends and refreshes nothing.
    QCoro::Task<> deletePanel(QJsonObject panel);

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return true; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;

private:
    void cellPressed(const QJsonObject &row, const QString &column);
    //! Opens `page` full-screen under the translated `titleKey` and refreshes once it closes.
    void openThenRefresh(QWidget *page, const QString &titleKey, bool noAppBar = false);

    bool m_teknikMod;
    PanelPages m_pages;
    report::ReportModelPtr m_model;
    std::optional<QString> m_lastBranch;
};

//! The real pages.
PanelPages defaultPanelPages();

} // namespace cabinet
