#pragma once

// The locks of one panel. Locks are ticked for the bulk update (and, in technical mode, the bulk
// delete); every row edits its lock, and in technical mode opens its system settings or deletes
// it, while the filter area adds the new lock and the generator. The ticks live until the next
// query, which follows every deletion, the edit and generator dialogs whatever they returned,
// and the other dialogs when they saved.

#include "core/model/server_record.h"
#include "module/cabinet/api/cabinet_api.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QJsonObject>
#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace cabinet {

//! Opens a dialog around the content `build` makes and answers what it closed with.
using LockDialogOpener =
    std::function<QCoro::Task<QVariant>(std::function<QWidget *()> build, core::DialogOptions)>;

class Kilitler final : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    explicit Kilitler(QJsonObject panel, bool teknikMod = false, LockDialogOpener opener = {},
                      QWidget *parent = nullptr);

    bool teknikMod() const { return m_teknikMod; }
    const QStringList &selectedLockIds() const { return m_selected; }
    const QStringList &allLockIds() const { return m_all; }

    void toggle(const QString &lockId);
    void selectAll();
    void releaseAll();

    //! The row and filter actions, as the cells and buttons start them.
    QCoro::Task<> openEdit(QJsonObject lock);
    QCoro::Task<> openSystem(QJsonObject lock);
    QCoro::Task<> deleteLock(QJsonObject lock);
    QCoro::Task<> openCreate();
    QCoro::Task<> openGenerator();
    QCoro::Task<> openBulk();
    QCoro::Task<> deleteSelected();

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cellPressed(const QJsonObject &row, const QString &column);
    //! Draws the ticks and the filter buttons that follow them again, without a query.
    void redraw();
    //! Asks, runs `call` behind a loader dialog and queries again whatever the outcome.
    QCoro::Task<> confirmThenDelete(std::function<QCoro::Task<core::RestResult>()> call);
    QCoro::Task<QVariant> openDialog(std::function<QWidget *()> build, const QString &titleKey,
                                     const QString &icon, bool scrollable = true);

    QJsonObject m_panel;
    bool m_teknikMod;
    LockDialogOpener m_opener;
    report::ReportModelPtr m_model;
    CabinetPanelApi m_api;
    QStringList m_selected;
    QStringList m_all;
    QPoint m_lastPress;
};

} // namespace cabinet
