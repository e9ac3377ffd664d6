#pragma once

// The currencies page's catalogue picker; the page itself is a record-list page
// (`module/finans/public/para_birimleri.h`).

#include "page/record_list/record_picker.h"

#include <QJsonObject>
#include <QList>

class QLabel;
class QListWidget;
class QPushButton;

namespace widget {
class TextController;
} // namespace widget

namespace finans {

//! The catalogue picker: a search over the catalogue's names and one row per match; a row is
//! picked (`recordChosen`), the currencies page's adder asks and activates it.
class CataloguePicker : public recordlist::RecordPicker
{
    Q_OBJECT
public:
    CataloguePicker(QWidget *window, QList<QJsonObject> catalogue);

    widget::TextController *searchText() const { return m_search; }
    QListWidget *list() const { return m_list; }
    QLabel *emptyLabel() const { return m_empty; }
    QPushButton *closeButton() const { return m_close; }
    //! The records shown now, in catalogue order.
    const QList<QJsonObject> &shown() const { return m_shown; }

private:
    void refilter();

    QList<QJsonObject> m_catalogue;
    QList<QJsonObject> m_shown;
    widget::TextController *m_search;
    QListWidget *m_list = nullptr;
    QLabel *m_empty = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace finans
