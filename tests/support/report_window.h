#pragma once

// A report test's shown window: one page at a time in a plain window, closed only once every
// report inside it has its answer. A page closed with its query on the way would leave the query
// to fail on the test's closed routes after the test. For widget tests that link the report
// library.

#include "report/notifier/report_notifier.h"
#include "report/page/report_page_base.h"
#include "report/view/report_table_view.h"

#include <QAbstractItemModel>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace testsupport {

//! The report inside `page` (a page built on the report framework).
inline report::ReportPageBase *reportOf(QWidget *page)
{
    return page->findChild<report::ReportPageBase *>();
}

inline report::ReportNotifier &engineOf(QWidget *page)
{
    return reportOf(page)->engine();
}

//! True when the engine has its answer (rows or a failure) and no query on the way.
inline bool settled(const report::ReportNotifier &engine)
{
    return !engine.loading && (engine.error || engine.ready);
}

//! True when the report inside `page` has settled.
inline bool reportSettled(QWidget *page)
{
    return settled(engineOf(page));
}

//! The column headers of the report table inside `page`, as the table shows them.
inline QStringList reportHeaders(QWidget *page)
{
    QAbstractItemModel *model = reportOf(page)->table()->model();
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    return headers;
}

//! True when every report inside `window` has settled (and for no window at all).
inline bool reportsSettled(QWidget *window)
{
    if (!window)
        return true;
    const QList<report::ReportPageBase *> reports =
        window->findChildren<report::ReportPageBase *>();
    return std::all_of(reports.begin(), reports.end(),
                       [](report::ReportPageBase *report) { return settled(report->engine()); });
}

//! Holds the page a test shows; showing another page or closing waits for the reports first.
//!
//!     ReportWindow m_window;                    // a member of the test class
//!     auto *page = m_window.show(new SomeReportPage());
//!     ...
//!     void cleanup() { m_window.close(); }
class ReportWindow
{
public:
    ReportWindow() = default;
    ReportWindow(const ReportWindow &) = delete;
    ReportWindow &operator=(const ReportWindow &) = delete;

    //! Closes what is shown, then shows `page` alone in a window of `size`; returns `page`.
    template <typename Page> Page *show(Page *page, QSize size = QSize(1366, 768))
    {
        close();
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->resize(size);
        m_window->show();
        return page;
    }

    //! Closes the shown window once its reports have their answers; a report that never settles
    //! within `limitMs` fails the running test (the window closes all the same).
    void close(int limitMs = 10000)
    {
        if (!QTest::qWaitFor([this] { return reportsSettled(m_window.get()); }, limitMs))
            QTest::qFail("a shown report never settled", __FILE__, __LINE__);
        m_window.reset();
    }

    QWidget *get() const { return m_window.get(); }
    QWidget *operator->() const { return m_window.get(); }

private:
    std::unique_ptr<QWidget> m_window;
};

} // namespace testsupport
