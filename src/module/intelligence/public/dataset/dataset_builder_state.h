#pragma once

// The state both builder pages edit, with every operation on it: the main table, joins and what
// their removal takes along, pointer columns and their automatic joins, the selected columns and
// their aliases, the filter tree, grouping, ordering, the width table, the column settings, and
// the checks a run and a save make first. A plain class: the pages are views over it, and each
// operation says what to tell the user as a `BuilderNotice`. Where the two builders differ the
// flavour decides.

#include "core/i18n/lang.h"
#include "core/model/ordered_json.h"
#include "module/intelligence/public/dataset/dataset_document.h"
#include "module/intelligence/public/dataset/dataset_model.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace intelligence::dataset {

//! The colour a message shows in: orange warnings, red refusals, blue news, green successes.
enum class NoticeKind { none, warning, error, info, success };

//! A message for the user: a catalogue key, its arguments and its colour. `none` says nothing.
struct BuilderNotice
{
    NoticeKind kind = NoticeKind::none;
    QString key = {};
    core::Lang::Args args = {};
    //! Further notices shown after this one, joined by ", " ("2 eklendi, 1 kaldırıldı").
    QList<BuilderNotice> more = {};

    bool isNone() const { return kind == NoticeKind::none; }
    bool isRefusal() const { return kind == NoticeKind::warning || kind == NoticeKind::error; }
    //! The text in the active language.
    QString text() const;
};

//! Where a filter group sits: the index of its top-level group, then one index per level down.
using GroupPath = QList<int>;

//! The keys of the column settings a card edits.
namespace meta {
inline constexpr QLatin1StringView header{"header"};
inline constexpr QLatin1StringView hidden{"hidden"};
inline constexpr QLatin1StringView namedRoute{"namedRoute"};
inline constexpr QLatin1StringView routeParamColumnKey{"routeParamColumnKey"};
} // namespace meta

//! A picked date as a rule stores it: YYYY-MM-DD.
QString filterDateText(const QDate &date);

//! The four pages a column may link to, in the order they are offered.
const QStringList &columnRoutes();

class DatasetBuilderState
{
public:
    explicit DatasetBuilderState(const DatasetFlavour &flavour);

    const DatasetFlavour &flavour() const { return *m_flavour; }
    const DatasetQuery &query() const { return m_query; }
    const QList<TableSchema> &schemas() const { return m_schemas; }
    void setSchemas(QList<TableSchema> schemas);
    //! The schema table named `table`; none when the server does not offer it.
    const TableSchema *schema(const QString &table) const;

    // ---- main table and joins --------------------------------------------------------------

    //! A change of main table empties a query that has columns or joins: ask first.
    bool mainTableChangeNeedsConfirmation() const;
    //! Makes the schema `table` the main table under its main alias and empties the query
    //! (columns, joins, filters, order, grouping, widths, settings). Unknown: nothing.
    void setMainTable(const QString &table);
    //! Joins `table` through the main table's `leftColumn` to its `rightColumn`; gives the new
    //! join's id, none when a name is not found.
    std::optional<QString> addJoin(JoinType type, const QString &table, const QString &leftColumn,
                                   const QString &rightColumn);
    //! Removes the join and what reads it: its selected, grouped and sorted columns, their
    //! settings (intelligence) and the widths of keys no selected column has. Filters stay.
    void removeJoin(const QString &joinId);
    const JoinRule *join(const QString &joinId) const;

    // ---- pointer columns -------------------------------------------------------------------

    //! The first join through the main table's pointer column `column`.
    const JoinRule *pointerJoin(const ColumnSchema &column) const;
    //! The automatic join of a main-table pointer column: none when it has one already;
    //! else the target table and column are looked up (a red notice when either is missing)
    //! and a left join is added (a blue notice). `ready` tells whether the column's join now
    //! exists, so its dialog may open.
    struct PointerJoin
    {
        bool ready = false;
        BuilderNotice notice = {};
    };
    PointerJoin ensurePointerJoin(const ColumnSchema &column);
    //! The target's columns the dialog offers: all but "objectId" and its pointer columns.
    QList<ColumnSchema> pointerOffer(const ColumnSchema &column) const;
    //! The names selected through the column's join, the dialog's first ticks.
    QStringList pointerTicks(const ColumnSchema &column) const;
    //! The dialog's confirmation with the ticked names: the intelligence builder makes the
    //! join's selection the ticks (added after the pointer column, removed with what reads
    //! them); the CRM builder only adds, at the end.
    BuilderNotice applyPointerColumns(const ColumnSchema &column, const QStringList &ticked);

    // ---- selected columns ------------------------------------------------------------------

    //! A column dropped on SELECT (intelligence): refused when selected already; else added
    //! (after its join's left column where that is selected) with its automatic alias and
    //! width. `inserted` is where it went, -1 when refused. A main-table pointer column then
    //! needs `ensurePointerJoin`.
    BuilderNotice dropSelect(const ColumnSchema &column, const TableSchema &table,
                             const std::optional<QString> &joinId, int *inserted = nullptr);
    //! The CRM column list: ticked or not, tick (appended) and untick (with its width only).
    bool isSelected(const QString &name, const std::optional<QString> &joinId) const;
    int selectedIndex(const QString &name, const std::optional<QString> &joinId) const;
    void tick(const ColumnSchema &column, const std::optional<QString> &joinId);
    void untick(const QString &name, const std::optional<QString> &joinId);
    //! Every column of the main table and of each join (CRM), in group and schema order.
    int selectableCount() const;
    //! "Tümünü Seç": every column with automatic aliases and default widths, no joins added.
    void selectAll();
    //! "Tümünü Kaldır" (CRM, grouping and order stay) and "Tümünü Temizle" (intelligence:
    //! grouping, order and settings too).
    void clearSelected();
    //! The alias typed for the entry at `index`: refused when empty, not an identifier or
    //! another entry's; else set, its width and settings moved to the new key.
    BuilderNotice updateAlias(int index, const QString &text);
    //! Removes the entry and its grouping, order, width and settings; filters stay.
    void removeSelected(int index);
    //! Moves the entry at `from` to `to` (one less when `to` lies after `from`).
    void moveSelected(int from, int to);

    // ---- filters ---------------------------------------------------------------------------

    //! Every rule at every depth.
    int filterCount() const;
    //! A rule on `column` (operator equals, value "") in the first top-level group, made with
    //! "and" when there is none.
    void addFilter(const ColumnSchema &column, const TableSchema &table);
    //! addFilter from the selected entry, with the orange notice naming it.
    BuilderNotice addFilterFromSelected(int index);
    //! The CRM card's add button: a rule on the first column offered, none when there is none.
    bool addFirstColumnRule(const GroupPath &group);
    //! The CRM section always has a root group once drawn.
    void ensureRootGroup();
    const FilterGroup *group(const GroupPath &path) const;
    void setGroupOperator(const GroupPath &path, GroupOperator op);
    void addSubGroup(const GroupPath &path);
    //! Removes a nested group with all it holds; a top-level group is never removed here.
    void removeGroup(const GroupPath &path);
    void setRuleOperator(const GroupPath &path, int rule, FilterOperator op);
    void setRuleValue(const GroupPath &path, int rule, const QString &value);
    void setRuleColumn(const GroupPath &path, int rule, const ColumnSchema &column,
                       const TableSchema &table, const std::optional<QString> &pointerPath);
    void removeRule(const GroupPath &path, int rule);
    void clearFilters();

    // ---- grouping and ordering -------------------------------------------------------------

    //! The GROUP BY zone takes only a selected column (same name, same join).
    bool groupByAccepts(const QString &name, const std::optional<QString> &joinId) const;
    BuilderNotice dropGroupBy(const QString &name, const std::optional<QString> &joinId);
    bool isGrouped(const QString &name, const std::optional<QString> &joinId) const;
    //! A quick-choice chip or a CRM chip: the selected entry at `index` grouped or not.
    void setGrouped(int index, bool grouped);
    void clearGroupBy();
    //! Refused when the column is sorted on already in the same table alias.
    BuilderNotice dropOrderBy(const ColumnSchema &column, const TableSchema &table,
                              const std::optional<QString> &joinId);
    //! The CRM add button: a rule on the first selected column; false with none.
    bool addSortOnFirstSelected();
    void setSortDescending(int rule, bool descending);
    //! The CRM column choice: the rule on the selected entry at `index`, its direction kept.
    void setSortColumn(int rule, int selectedIndex);
    void removeSort(int rule);
    void moveSort(int from, int to);
    void clearSort();

    // ---- widths and column settings --------------------------------------------------------

    //! The key's width, a fixed default width when it has none.
    report::TableSize widthOf(const QString &key) const;
    //! The default width of the selected column whose key is `key` (200 when none has it).
    double defaultWidthOf(const QString &key) const;
    //! "Esnek" (flexible, the default as minimum) or "Sabit" (the default width); choosing the
    //! mode the key has does nothing.
    void setWidthFlexible(const QString &key, bool flexible);
    //! A width typed for the key: not a number counts as the default. A fixed width not above
    //! 0 becomes the default (intelligence) or is ignored (CRM); a minimum not above 0 cannot be
    //! laid out and is ignored in both.
    void typeWidth(const QString &key, const QString &text);
    //! "Varsayılana Dön": default widths in list order and, intelligence, no settings.
    void restoreDefaults();
    QJsonObject metadataOf(const QString &key) const;
    void toggleHidden(const QString &key);
    //! The title, removed when empty.
    void setHeader(const QString &key, const QString &text);
    //! A route, or none ("— Yok —", which also drops the value source).
    void setRoute(const QString &key, const std::optional<QString> &route);
    //! The value source: the card's own key removes it.
    void setRouteSource(const QString &key, const QString &sourceKey);
    //! The preview line of a card: the route, "  ←  " and the source's alias or label; empty
    //! without a route.
    QString routePreview(const QString &key) const;

    // ---- checks and documents --------------------------------------------------------------

    //! Set while a stored query is being read or could not be read: a save would overwrite the
    //! dataset with another query.
    void setStoredQueryUnread(bool unread) { m_storedQueryUnread = unread; }
    bool storedQueryUnread() const { return m_storedQueryUnread; }
    //! What stops a run: no table or column, aliases missing, filter rules on a table alias no
    //! join has. None when the query can run.
    BuilderNotice runCheck() const;
    //! runCheck, and a stored query not read yet.
    BuilderNotice saveCheck() const;
    //! The plain document a run sends.
    core::OrderedJsonObject runDocument() const;
    //! The document a save or an export carries (widths and, intelligence, settings).
    core::OrderedJsonObject savedDocument() const;
    //! Replaces the query with the document's, whole, or gives the error and changes nothing.
    QString importDocument(const QJsonObject &document, const DocumentOrder &order = {});

private:
    FilterGroup *groupAt(const GroupPath &path);
    void dropUnusedWidths();
    void removeKeyedSettings(const QString &key);
    void setMetadata(const QString &key, const QJsonObject &value);

    const DatasetFlavour *m_flavour;
    QList<TableSchema> m_schemas;
    DatasetQuery m_query;
    bool m_storedQueryUnread = false;
};

} // namespace intelligence::dataset
