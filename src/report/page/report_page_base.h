#pragma once

#include "report/notifier/report_notifier.h"
#include "widget/branch/branch_notifier.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QStackedWidget;

namespace report {

class CoreReportFiltersWidget;
class ReportPageBar;
class ReportTableView;

//! Builds the page's own filter controls for the filter panel.
using ExtraFiltersBuilder = std::function<QList<QWidget *>(ReportNotifier &engine)>;
//! Told the row and the table column of a pressed cell.
using CellPress = std::function<void(const QJsonObject &row, int column)>;

//! What both report pages share: the engine, the filter panel, the progress, error and empty
//! views, the table with its totals bar, the chart, the left check list and the page buttons.
class ReportPageBase : public QWidget
{
    Q_OBJECT
public:
    //! Builds the view of a failed query around its retry button; the shell installs its
    //! request error view here (the report layer lies below it). Unset: the message alone.
    using ErrorPanelFactory =
        std::function<QWidget *(core::RestResult result, QWidget *retryButton)>;
    static void setErrorPanelFactory(ErrorPanelFactory factory);
    //! Builds the view shown in place of a report the signed-in user may not use, naming the
    //! permission keys it asks for; the app installs the pages' no-permission panel here.
    //! Unset: the refusal's text alone.
    using RefusalPanelFactory =
        std::function<QWidget *(QWidget *context, QStringList missingPermissions)>;
    static void setRefusalPanelFactory(RefusalPanelFactory factory);
    //! The installed refusal panel for `missingPermissions`; null when none is installed.
    static QWidget *refusalPanel(QWidget *context, const QStringList &missingPermissions);

    ~ReportPageBase() override;

    ReportNotifier &engine() { return *m_engine; }
    CoreReportFiltersWidget *filters() const { return m_filters; }
    ReportTableView *table() const { return m_table; }
    ReportPageBar *pageBar() const { return m_pageBar; }
    //! The failed query's panel and its retry button; null unless the last query failed and an
    //! error panel factory is installed.
    QWidget *errorPanel() const { return m_errorPanel; }
    //! The refusal's panel; null unless the report refused the user and a refusal panel
    //! factory is installed.
    QWidget *refusalPanel() const { return m_refusalPanel; }
    QAbstractButton *retryButton() const { return m_retry; }

    //! Runs the engine's query with the current filters and page.
    void refreshReport();
    //! Draws the report again from the rows held, without a query.
    void repaintReport();
    //! Takes the newest host's filter controls (the only hook a rebuilt host changes).
    void setExtraFiltersBuilder(ExtraFiltersBuilder builder);
    //! Lays the page into `host` as all of its content, edge to edge, and has "back" leave the
    //! navigator the host is on: how a host widget shows its report (`Report::mount`,
    //! `AutoReport::mount`).
    void showIn(QWidget *host);
    //! Tells `press` of every valid cell pressed in the table while `context` lives.
    void onCellPressed(QObject *context, CellPress press);

signals:
    //! The filter panel's back button was pressed. With nobody listening, the page leaves the
    //! navigator it is on instead.
    void backRequested();

protected:
    ReportPageBase(ReportModelPtr model, ExtraFiltersBuilder extraFilters,
                   widget::BranchNotifier *branches, QWidget *parent);
    //! Builds the widgets over the table model and starts the first query; the subclass has
    //! initialised the engine before.
    void startReport(QAbstractItemModel *tableModel);

private:
    void fillBranchList();
    void updateView();
    void showErrorPanel(const QString &message);
    void dropErrorPanel();
    void showRefusalPanel(const QStringList &missingPermissions);
    void dropRefusalPanel();
    void updateCheckList();
    void updateTotals();

    ReportModelPtr m_model;
    ExtraFiltersBuilder m_extraFilters;
    QPointer<widget::BranchNotifier> m_branches;
    ReportNotifier *m_engine = nullptr;
    CoreReportFiltersWidget *m_filters = nullptr;
    QProgressBar *m_progress = nullptr;
    QWidget *m_outputView = nullptr;
    QLabel *m_error = nullptr;
    QWidget *m_errorHolder = nullptr;
    QPointer<QWidget> m_errorPanel;
    QPointer<QAbstractButton> m_retry;
    QString m_errorShown;
    QPointer<QWidget> m_refusalPanel;
    QStringList m_refusalShown;
    QWidget *m_body = nullptr;
    QWidget *m_leftPanel = nullptr;
    QLineEdit *m_search = nullptr;
    QListWidget *m_checkList = nullptr;
    QStackedWidget *m_content = nullptr;
    QWidget *m_emptyView = nullptr;
    QLabel *m_emptyName = nullptr;
    QWidget *m_tableArea = nullptr;
    ReportTableView *m_table = nullptr;
    QWidget *m_totals = nullptr;
    QLabel *m_countLabel = nullptr;
    QLabel *m_sumLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QWidget *m_chartArea = nullptr;
    QPointer<QWidget> m_chart;
    QLabel *m_chartLoading = nullptr;
    ReportPageBar *m_pageBar = nullptr;
    QPointer<QWidget> m_shownLeftContent;
};

} // namespace report
