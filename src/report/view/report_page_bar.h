#pragma once

#include <QWidget>
#include <functional>

class QHBoxLayout;

namespace report {

//! The row of page buttons under a report: 1 to `pageCount`, the current one highlighted.
class ReportPageBar : public QWidget
{
    Q_OBJECT
public:
    using OnPage = std::function<void(qint64 page)>;

    explicit ReportPageBar(OnPage onPage, QWidget *parent = nullptr);

    //! Shows `pageCount` buttons (none for 0) with `page` (0-based) highlighted.
    void setPages(qint64 pageCount, qint64 page);
    qint64 pageCount() const { return m_pageCount; }
    qint64 currentPage() const { return m_page; }

private:
    OnPage m_onPage;
    QHBoxLayout *m_row = nullptr;
    qint64 m_pageCount = -1;
    qint64 m_page = -1;
};

} // namespace report
