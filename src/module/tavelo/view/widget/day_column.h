#pragma once

// The day column of the module's week views: a header the page fills (the day, its count), its
// own filters over the day's records in memory (time of day and the chip groups the page offers)
// and the cards, painted by the page's delegate over its card model, or widget cards the page
// lays in itself (the trainers' hours). The calendar, the routine-class grid and the trainer
// hours are made of it.

#include "module/tavelo/model/seans_rules.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QListView;
class QToolButton;
class QVBoxLayout;

namespace tavelo {

class CardDelegate;
class CardListModel;

//! The day's name as the user's language writes it ("Pazartesi"; "saat_gun_bilinmeyen" outside
//! 1 to 7).
QString weekdayName(int dayNo);
//! The short form ("Pzt"; the full name in Arabic, which has no short forms); the number itself
//! outside 1 to 7.
QString weekdayShortName(int dayNo);

//! A text of figures and clock times kept in reading order inside a right-to-left line (the
//! widget library's rule).
using widget::leftToRight;

//! A list view for painted cards: no frame, per-pixel scrolling, no selection, cards of their own
//! heights laid out in batches.
QListView *cardListView(QWidget *parent);

//! One group of a column's filter chips: one chip per distinct value of `recordKey` over the
//! day, under `headingKey`, setting `field` of the filter.
struct DayFilterGroup
{
    QString headingKey;
    QString recordKey;
    QString DayFilter::*field = nullptr;
    //! The Material mark in front of each chip; none when empty.
    QString icon{};
};

//! What a column is made of.
struct DayColumnParts
{
    //! The cards: `delegate` paints them over `model` (the column takes both over). Without a
    //! model the owner lays widget cards into `cardsLayout()`.
    CardListModel *model = nullptr;
    CardDelegate *delegate = nullptr;
    //! The hour a record's time-of-day chips read; none: no time chips and, without groups, no
    //! filter button.
    std::function<std::optional<int>(const QJsonObject &)> hourOf{};
    //! Marks of the four time chips, in their order (none: plain chips).
    QStringList timeIcons{};
    //! The chip groups after the time of day.
    QList<DayFilterGroup> groups{};
    //! What the count label says for the records shown; none: "<n> ders".
    std::function<QString(int shown)> countText{};
    //! The empty list's note, unfiltered and filtered, and its mark (none when empty).
    QString emptyKey = QStringLiteral("ders_yok");
    QString filteredEmptyKey = QStringLiteral("filtre_sonucu_yok");
    QString emptyIcon{};
};

//! One day: the header (the owner's titles, the filter button at the trailing edge), the filter
//! panel, the cards and the empty note.
class DayColumn : public QWidget
{
    Q_OBJECT
public:
    //! `date` is the calendar day of a dated column; a weekly column has none.
    explicit DayColumn(DayColumnParts parts, QDate date = {}, QWidget *parent = nullptr);
    ~DayColumn() override;

    QDate day() const { return m_date; }

    // The header: the owner's items go before the filter button.
    void addHeaderItem(QWidget *item, int stretch = 0);
    void addHeaderLayout(QBoxLayout *layout, int stretch = 0);
    QHBoxLayout *headerRow() const { return m_headerRow; }
    QWidget *header() const { return m_header; }
    QVBoxLayout *columnLayout() const { return m_layout; }
    //! The count of the records shown; the owner places it.
    QLabel *countLabel() const { return m_count; }

    //! The records of a new load (`heights` the cards' measured heights, or empty): the filter is
    //! cleared and the panel closed, as in a new column.
    void setLessons(QList<QJsonObject> lessons, QList<int> heights = {});
    //! The day's records again (a reload): the filter and the panel stay as they are, and the
    //! chips follow the new records.
    void replaceLessons(QList<QJsonObject> lessons, QList<int> heights = {});
    const QList<QJsonObject> &lessons() const { return m_lessons; }
    //! The heights of all the day's cards, once measured: the cards below the first ones show.
    void completeHeights(QList<int> heights);
    //! Lets go of the day's records and empties the cards, for a column being replaced: it shows
    //! nothing and lays nothing out until it is deleted.
    void retire();

    const DayFilter &filter() const { return m_filter; }
    void setFilter(DayFilter filter);
    //! The records shown now (the day narrowed by the filter).
    QList<QJsonObject> shown() const;
    //! The distinct values a chip group offers over the whole day.
    QStringList chipValues(const QString &recordKey) const;
    void setCompact(bool compact);

    QListView *view() const { return m_view; }
    //! Where widget cards go, in a column without a card model.
    QVBoxLayout *cardsLayout() const { return m_cardsLayout; }
    //! Below the cards (the trainer hours' add button); the column takes it over.
    void setFooter(QWidget *footer);
    QLabel *emptyLabel() const { return m_empty; }
    QToolButton *filterButton() const { return m_filterButton; }
    QWidget *filterPanel() const { return m_panel; }

signals:
    void opened(const QJsonObject &record);
    //! The records shown changed (a load, a filter).
    void shownChanged();

private:
    void rebuildPanel();
    void apply();

    DayColumnParts m_parts;
    QDate m_date;
    QList<QJsonObject> m_lessons;
    QList<int> m_heights;
    DayFilter m_filter;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_header = nullptr;
    QHBoxLayout *m_headerRow = nullptr;
    QListView *m_view = nullptr;
    QVBoxLayout *m_cardsLayout = nullptr;
    QLabel *m_count = nullptr;
    QWidget *m_emptyBox = nullptr;
    QLabel *m_empty = nullptr;
    QToolButton *m_filterButton = nullptr;
    QWidget *m_panel = nullptr;
};

} // namespace tavelo
