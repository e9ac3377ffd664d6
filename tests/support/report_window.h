#pragma once

// A report test's shown window: one page at a time in a plain window, closed only once every
// report inside it has its answer. A page closed with its query on the way would leave the query
// to fail on the test's closed routes after the test. For widget tests that link the report
// library.

#include "report/model/report_row_model.h"
#include "report/notifier/report_notifier.h"
#include "report/page/report_page_base.h"
#include "report/view/report_table_view.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSize>
#include <QStringList>
#include <QStyle>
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

//! What the report table inside `page` cuts: every header narrower than its text in the
//! header's font, every shown cell narrower than one of its lines in the font the cell asks for
//! (its size, boldness; a badge with the tag's room) or lower than its lines together, and every
//! row lower than its cells' lines. A cell of a flexible column that carries its whole text in
//! its tooltip may be cut (a long message), as may one in a column as wide as a column grows.
//! Each entry names the place: "header 2 (Durum)",
//! "row 3 column 1 (Sonuç): 184 numaraya …". Empty when everything reads whole.
//!
//!     QVERIFY2(testsupport::tableCuts(page).isEmpty(), qPrintable(cuts.join(u'\n')));
inline QStringList tableCuts(QWidget *page, int rows = 60)
{
    QStringList cuts;
    report::ReportTableView *table = reportOf(page)->table();
    QAbstractItemModel *model = table->model();
    const QHeaderView *header = table->horizontalHeader();
    const QFontMetrics headerMetrics(header->font());
    const int headerRoom =
        2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // A cell's content room, as the delegate pads it, inside the grid's line.
    constexpr int kPadding = 12;
    const int grid = table->showGrid() ? 1 : 0;
    const auto pixelFont = [](QFont font, int pixels) {
        font.setPixelSize(pixels);
        return font;
    };
    for (int column = 0; column < model->columnCount(); ++column) {
        if (table->isColumnHidden(column))
            continue;
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        if (headerMetrics.horizontalAdvance(title) + headerRoom > table->columnWidth(column))
            cuts << QStringLiteral("header %1 (%2): %3 wide, the text %4")
                        .arg(column)
                        .arg(title)
                        .arg(table->columnWidth(column))
                        .arg(headerMetrics.horizontalAdvance(title) + headerRoom);
    }
    const int shown = qMin(rows, model->rowCount());
    for (int row = 0; row < shown; ++row) {
        // As the user reaches it: the table lays a row out as it scrolls into view.
        table->scrollTo(model->index(row, 0));
        for (int column = 0; column < model->columnCount(); ++column) {
            if (table->isColumnHidden(column))
                continue;
            const QModelIndex index = model->index(row, column);
            const QVariant value = index.data(report::ReportRowModel::CellViewRole);
            if (!value.canConvert<report::CellView>())
                continue;
            const report::CellView view = value.value<report::CellView>();
            if (view.kind != report::CellKind::Text || view.text.isEmpty() || !view.icon.isEmpty())
                continue;
            QList<std::pair<QString, QFont>> lines;
            if (view.badge) {
                lines.append({view.text,
                              pixelFont(table->font(), view.pixelSize > 0 ? view.pixelSize : 12)});
            } else {
                QFont font = view.small           ? pixelFont(table->font(), 10)
                             : view.pixelSize > 0 ? pixelFont(table->font(), view.pixelSize)
                                                  : table->font();
                font.setBold(view.bold);
                for (const QString &line : view.text.split(u'\n'))
                    lines.append({line, font});
                if (!view.detail.isEmpty())
                    lines.append({view.detail, pixelFont(table->font(), 12)});
            }
            int widest = 0;
            int height = 0;
            for (const auto &[text, font] : lines) {
                const QFontMetrics metrics(font);
                widest = qMax(widest, metrics.horizontalAdvance(text) + (view.badge ? 20 : 0));
                height += metrics.height() + (view.badge ? 6 : 0);
            }
            // Past the widest a column grows, or in the column that takes the room left over,
            // a long text may be cut when its tooltip holds it whole.
            const bool flexible =
                table->widthOf(column).width == 0 ||
                table->columnWidth(column) >= report::ReportTableView::kMaxFittedWidth;
            const bool readsInTip = flexible && view.toolTip == view.text;
            if (widest + kPadding > table->columnWidth(column) - grid && !readsInTip)
                cuts << QStringLiteral("row %1 column %2 (%3): %4 wide, the text %5: %6")
                            .arg(row)
                            .arg(column)
                            .arg(model->headerData(column, Qt::Horizontal).toString())
                            .arg(table->columnWidth(column))
                            .arg(widest + kPadding)
                            .arg(view.text);
            if (height > table->rowHeight(row) - grid)
                cuts << QStringLiteral("row %1 column %2 (%3): %4 high, the text %5: %6")
                            .arg(row)
                            .arg(column)
                            .arg(model->headerData(column, Qt::Horizontal).toString())
                            .arg(table->rowHeight(row))
                            .arg(height)
                            .arg(view.text);
        }
    }
    table->scrollToTop();
    return cuts;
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
