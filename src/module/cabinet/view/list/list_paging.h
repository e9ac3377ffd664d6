#pragma once

// The page-size choice and the page buttons of a locker list that the server sends whole: the
// rows show one page of the loaded records at a time, in their order.

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace recordlist {
class RecordListPage;
}

namespace report {
class ReportPageBar;
}

namespace cabinet {

class ListPaging final : public QObject
{
    Q_OBJECT
public:
    //! Pages the records of `page` by `size` ("all": one page of every record).
    explicit ListPaging(recordlist::RecordListPage &page, QString size = QStringLiteral("30"));

    //! A new "sayfada_goster" drop-down of the report's page sizes showing the current one, for
    //! a strip that builds its controls anew.
    QWidget *sizeControl();
    //! The page buttons under the rows; hidden while there is one page.
    report::ReportPageBar *bar() const { return m_bar; }

    const QString &size() const { return m_size; }
    //! The page shown, from 0, and how many there are (0: one page, no buttons).
    qint64 page() const { return m_page; }
    qint64 pageCount() const { return m_pageCount; }

    //! A choice of the drop-down: the first page at the new size; nothing is loaded.
    void chooseSize(const QString &size);
    void choosePage(qint64 page);

private:
    //! Shows the current page of the loaded records (the last one where fewer are left).
    void apply();

    QPointer<recordlist::RecordListPage> m_list;
    report::ReportPageBar *m_bar = nullptr;
    QString m_size;
    qint64 m_page = 0;
    qint64 m_pageCount = 0;
};

} // namespace cabinet
