#pragma once

// The search box over the cards of a record-list page: its heading, the input with its clear
// button, the drop-down filters and the button that clears them all. It searches and filters
// the records of the page's `RecordFilterModel` and shows its choices.

#include "page/record_list/record_filter_model.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPushButton;

namespace widget {
class SDropDown;
class TextController;
} // namespace widget

namespace recordlist {

//! The search box a page puts over its cards (`RecordListPage::addSearch`): its heading and its
//! input's hint, as translation keys, and what it matches.
struct SearchBox
{
    QString headingKey;
    QString hintKey;
    //! A glyph in the primary colour before the heading, and a muted line under it; empty: none.
    QString icon{};
    QString noteKey{};
    //! Drop-downs under the input, two side by side from the md width.
    QList<Filter> filters{};
    //! A red button under them, shown while a drop-down has a choice, that empties the search
    //! and every drop-down; empty: none.
    QString clearFiltersKey{};
    //! An outlined panel on the surface colour rather than the primary container.
    bool outlined = false;
    //! What the typed search matches; unset: the name (`RecordFilterModel::setSearchRule`).
    SearchRule matches{};
    //! The empty panel's text and note while the search or the drop-downs hide every loaded
    //! record; empty: the list stands empty.
    QString noHitsKey{};
    QString noHitsNoteKey{};
};

class RecordSearchBox final : public QWidget
{
    Q_OBJECT
public:
    //! The box that `look` describes over the records of `records`, within the cards' margins.
    RecordSearchBox(const SearchBox &look, RecordFilterModel *records, QWidget *parent = nullptr);

    widget::TextController *controller() const { return m_search; }
    //! Shown only while there is text.
    QWidget *clearButton() const { return m_clear; }
    //! The drop-down of the filter `key` (`SearchBox::filters`); null when there is none.
    widget::SDropDown *filterDropDown(const QString &key) const;
    //! Empties the search and every drop-down, shown while a drop-down has a choice; null where
    //! the box has none.
    QPushButton *clearFiltersButton() const { return m_clearFilters; }

    //! Shows the chosen entry of every drop-down.
    void showChoices();

    //! The empty panel's text and note while the search hides every record; empty: the page's
    //! own empty panel stands then as well.
    const QString &noHitsKey() const { return m_noHitsKey; }
    const QString &noHitsNoteKey() const { return m_noHitsNoteKey; }

private:
    RecordFilterModel *m_records;
    QString m_noHitsKey;
    QString m_noHitsNoteKey;
    widget::TextController *m_search = nullptr;
    QWidget *m_clear = nullptr;
    QStringList m_filterKeys;
    QList<widget::SDropDown *> m_filters;
    QPushButton *m_clearFilters = nullptr;
};

} // namespace recordlist
