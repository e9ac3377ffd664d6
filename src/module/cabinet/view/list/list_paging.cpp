/*
 * Splits a fully loaded record list into pages on the client, without asking the server again. A
 * filter on the list's model keeps only the rows of the current page, and choosing a size,
 * choosing a page or a change of the list all end in apply, which works out the page count, the
 * bar and the filter anew.
 */
#include "module/cabinet/view/list/list_paging.h"

#include "core/i18n/lang.h"
#include "module/cabinet/view/list/list_strip.h"
#include "page/record_list/record_filter_model.h"
#include "page/record_list/record_list_model.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/view/report_page_bar.h"
#include "widget/dropdown/s_drop_down.h"

namespace cabinet {

namespace {

const QString kPageFilter = QStringLiteral("sayfa");
const QString kAll = QStringLiteral("all");

} // namespace

ListPaging::ListPaging(recordlist::RecordListPage &page, QString size)
    : QObject(&page)
    , m_list(&page)
    , m_size(std::move(size))
{
    m_bar = new report::ReportPageBar([this](qint64 chosen) { choosePage(chosen); });
    m_bar->setObjectName(QStringLiteral("pageBar"));
    m_bar->hide();
    // The page's rows: the records from its first up to its size, by their place in the load.
    recordlist::Filter rows;
    rows.key = kPageFilter;
    // The value is "first:count": "20:10" keeps the records at places 20 to 29, counted from 0. If
    // the list is gone, nothing is held back.
    rows.matches = [list = m_list](const QJsonObject &record, const QString &value) {
        if (!list)
            return true;
        const qsizetype split = value.indexOf(u':');
        const qsizetype first = value.left(split).toLongLong();
        const qsizetype count = value.mid(split + 1).toLongLong();
        const qsizetype at = list->recordModel()->records().indexOf(record);
        return at >= first && at < first + count;
    };
    // The filter must be registered before apply runs, because apply sets its value by this key.
    page.model()->setFilters({rows});
    connect(&page.notifier(), &core::ChangeNotifier::changed, this, &ListPaging::apply);
    apply();
}

QWidget *ListPaging::sizeControl()
{
    QList<widget::SDropDownModel> sizes;
    for (const QString &size : report::CoreReportFiltersWidget::pageSizes(false))
        sizes << widget::SDropDownModel{
            size, size == kAll ? core::Lang::txt(QStringLiteral("hepsi"))
                               : size + u' ' + core::Lang::txt(QStringLiteral("adet"))};
    QPointer<ListPaging> self(this);
    auto *dropDown = new widget::SDropDown(
        sizes,
        [self](std::optional<widget::SDropDownModel> chosen) {
            if (self && chosen)
                self->chooseSize(chosen->objectId);
        },
        m_size);
    return labelledControl(QStringLiteral("sayfada_goster"), dropDown, 120);
}

// Takes only a size that is on offer. It goes back to the first page, since the old page number
// would point at other rows under a new size.
void ListPaging::chooseSize(const QString &size)
{
    if (size == m_size || !report::CoreReportFiltersWidget::pageSizes(false).contains(size))
        return;
    m_size = size;
    m_page = 0;
    apply();
}

// Only negative numbers are refused here; one past the end is brought back to the last page by
// apply.
void ListPaging::choosePage(qint64 page)
{
    if (page < 0 || page == m_page)
        return;
    m_page = page;
    apply();
}

void ListPaging::apply()
{
    if (!m_list)
        return;
    const qint64 total = m_list->notifier().records().size();
    // Zero stands for no limit, so "all" shows every record on one page.
    const qint64 limit = m_size == kAll ? 0 : m_size.toLongLong();
    // As the report pages count: one page needs no buttons.
    m_pageCount = limit <= 0 || total <= limit ? 0 : (total + limit - 1) / limit;
    // A shorter list can leave the page past the end: on page index 2 with only 40 records left at
    // 20 a page, it moves to index 1.
    m_page = m_pageCount == 0 ? 0 : qMin(m_page, m_pageCount - 1);
    m_bar->setPages(m_pageCount, m_page);
    m_bar->setVisible(m_pageCount > 0 && !m_list->notifier().isLoading());
    // Without pages the filter is lifted, so every row shows; otherwise page index 1 at 20 a page
    // sets "20:20".
    if (m_pageCount == 0)
        m_list->model()->setFilter(kPageFilter, std::nullopt);
    else
        m_list->model()->setFilter(kPageFilter,
                                   QString::number(m_page * limit) + u':' + QString::number(limit));
}

} // namespace cabinet
