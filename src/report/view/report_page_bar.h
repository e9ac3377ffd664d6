#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QPushButton;

namespace report {

//! The row of page buttons under a report: 1 to `pageCount`, the current one highlighted.
class ReportPageBar : public QWidget
{
    Q_OBJECT
public:
    using OnPage = std::function<void(qint64 page)>;

    //! The two bars the reports draw.
    enum class Look {
        //! The report pages' bar: on the primary colour, the current page filled with the
        //! secondary colour.
        Primary,
        //! The paged list's bar: a rounded strip on the secondary colour, the current page's
        //! label in the primary colour.
        Secondary,
    };

    //! The colours one page button is drawn with.
    struct ButtonColors
    {
        QColor text;
        QColor fill; //!< transparent: the bar shows through
    };

    explicit ReportPageBar(OnPage onPage, QWidget *parent = nullptr, Look look = Look::Primary);

    //! Shows a button per page (none for 0) with `page` (0-based) highlighted; past 60 pages
    //! only the first, the last and the twenty on either side of `page`, with "…" between.
    void setPages(qint64 pageCount, qint64 page);
    qint64 pageCount() const { return m_pageCount; }
    qint64 currentPage() const { return m_page; }
    Look look() const { return m_look; }

    //! The colour the bar is painted with in the active theme.
    QColor barColor() const;
    //! The colours of a page button in the active theme; the label always reads on what lies
    //! under it.
    ButtonColors buttonColors(bool current) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect stripRect() const;
    void restyle();
    void styleButton(QPushButton *button, bool current) const;

    OnPage m_onPage;
    Look m_look;
    QHBoxLayout *m_row = nullptr;
    qint64 m_pageCount = -1;
    qint64 m_page = -1;
};

} // namespace report
