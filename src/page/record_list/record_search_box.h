#pragma once

// The search box over the cards of a record-list page: its heading, the input with its clear
// button, the drop-down filters and the button that clears them all. It searches and filters
// the records of the page's notifier and shows the notifier's choices.

#include <QList>
#include <QStringList>
#include <QWidget>

class QPushButton;

namespace widget {
class SDropDown;
class TextController;
} // namespace widget

namespace recordlist {

class RecordListNotifier;
struct SearchBox;

class RecordSearchBox final : public QWidget
{
    Q_OBJECT
public:
    //! The box that `look` describes over the records of `notifier`, within the cards' margins.
    RecordSearchBox(const SearchBox &look, RecordListNotifier *notifier, QWidget *parent = nullptr);

    widget::TextController *controller() const { return m_search; }
    //! Shown only while there is text.
    QWidget *clearButton() const { return m_clear; }
    //! The drop-down of the filter `key` (`SearchBox::filters`); null when there is none.
    widget::SDropDown *filterDropDown(const QString &key) const;
    //! Empties the search and every drop-down, shown while a drop-down has a choice; null where
    //! the box has none.
    QPushButton *clearFiltersButton() const { return m_clearFilters; }

    //! Shows the notifier's choice of every drop-down.
    void showChoices();

private:
    RecordListNotifier *m_notifier;
    widget::TextController *m_search = nullptr;
    QWidget *m_clear = nullptr;
    QStringList m_filterKeys;
    QList<widget::SDropDown *> m_filters;
    QPushButton *m_clearFilters = nullptr;
};

} // namespace recordlist
