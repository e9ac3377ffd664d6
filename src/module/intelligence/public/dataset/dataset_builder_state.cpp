/*
 * Edits one query in memory: main table, joins, selected columns, a tree of filter groups,
 * grouping, sorting, widths and column settings. Tables are looked up in the schemas and copied
 * into the query under an alias, so schemas come first, then the main table, then joins and
 * columns. Widths and settings hang on columnKey, which can change with the alias, so edits of a
 * column have to carry or clear them. runCheck and saveCheck report what stands in the way;
 * runDocument and savedDocument do not check by themselves. Without the flavour's hasMetadata the
 * CRM behaviour applies.
 */
#include "module/intelligence/public/dataset/dataset_builder_state.h"

#include "module/intelligence/public/dataset/dataset_rules.h"
#include "module/intelligence/public/dataset/dataset_widths.h"

#include <QRegularExpression>
#include <QSet>

namespace intelligence::dataset {

namespace {

using Args = core::Lang::Args;

// Builds a notice from a translation key; the text is looked up only in BuilderNotice::text. A
// default-made notice, by contrast, is how the edit methods say that there is nothing to tell.
BuilderNotice notice(NoticeKind kind, const char *key, Args args = {})
{
    return {.kind = kind, .key = QString::fromLatin1(key), .args = std::move(args)};
}

// Accepts ASCII letters, digits and underscores with no digit in front: "total_2" passes, while
// "2total", "net total" and "şehir" do not. The pattern is static, so it is compiled once.
bool isIdentifier(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z_][a-zA-Z0-9_]*$"));
    return pattern.match(text).hasMatch();
}

// Counts rules at every depth but not the groups themselves: a group with two rules and one
// subgroup of three gives 5.
int countRules(const FilterGroup &group)
{
    int count = int(group.filters.size());
    for (const FilterGroup &sub : group.subGroups)
        count += countRules(sub);
    return count;
}

// Gathers pointers into the tree, a group's own rules before those of its subgroups. They hold
// only while the filter groups stay unchanged, so the list is for use at once.
void collectRules(const FilterGroup &group, QList<const FilterRule *> &rules)
{
    for (const FilterRule &rule : group.filters)
        rules.append(&rule);
    for (const FilterGroup &sub : group.subGroups)
        collectRules(sub, rules);
}

QString labelsOf(const QStringList &labels)
{
    return labels.join(QStringLiteral(", "));
}

//! Where a new entry of `joinId` goes: after the selected left column of its join (a main-table
//! entry) and the entries of the join that follow it without a gap; else the end.
int insertionAfterLeftColumn(const QList<SelectedColumn> &selected, const QString &leftColumn,
                             const QString &joinId)
{
    for (int i = 0; i < selected.size(); ++i) {
        const SelectedColumn &entry = selected.at(i);
        // The same column name may also be selected from a joined table; only the entry without a
        // joinId is the main table's.
        if (entry.column.name != leftColumn || entry.joinId)
            continue;
        // With [id, owner, owner's name, total] and left column owner, position starts at 2,
        // passes the one entry of this join and stops at 3, so the new column lands between name
        // and total.
        int position = i + 1;
        while (position < selected.size() && selected.at(position).joinId == joinId)
            ++position;
        return position;
    }
    return int(selected.size());
}

} // namespace

// Joins this notice and those in more, each translated on its own, with commas;
// applyPointerColumns uses this to report additions and removals in one message.
QString BuilderNotice::text() const
{
    QString shown = core::Lang::txt(key, args);
    for (const BuilderNotice &next : more)
        shown += QStringLiteral(", ") + next.text();
    return shown;
}

// Month and day are padded to two digits, whatever the user's locale; an invalid date gives an
// empty text.
QString filterDateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The route names on offer. setRoute does not compare against this list, so it stores whatever
// name it is given.
const QStringList &columnRoutes()
{
    static const QStringList routes{
        QStringLiteral("profilGoruntule"), QStringLiteral("siparisGoruntule"),
        QStringLiteral("taksitGoruntule"), QStringLiteral("kasaHareketiGoruntule")};
    return routes;
}

// Keeps only the flavour's address, so the flavour has to live longer than the state; a temporary
// must not be passed.
DatasetBuilderState::DatasetBuilderState(const DatasetFlavour &flavour)
    : m_flavour(&flavour)
{}

// Pointers got from schema() point into the old list and must not be used after this call. The
// query keeps its own table copies and is not refreshed.
void DatasetBuilderState::setSchemas(QList<TableSchema> schemas)
{
    m_schemas = std::move(schemas);
}

// First schema with this table name, or null; callers treat null as an unknown table and leave the
// query as it is.
const TableSchema *DatasetBuilderState::schema(const QString &table) const
{
    for (const TableSchema &candidate : m_schemas)
        if (candidate.table == table)
            return &candidate;
    return nullptr;
}

// ---- main table and joins ------------------------------------------------------------------

bool DatasetBuilderState::mainTableChangeNeedsConfirmation() const
{
    // Asks as soon as a selected column or a join would be lost, because setMainTable starts again
    // from an empty query.
    return !m_query.selectedColumns.isEmpty() || !m_query.joins.isEmpty();
}

void DatasetBuilderState::setMainTable(const QString &table)
{
    const TableSchema *chosen = schema(table);
    if (!chosen)
        return;
    // Joins, columns, filters and the rest refer to the old table, so the whole query is replaced
    // instead of only its main table. An unknown name has already returned and loses nothing.
    DatasetQuery fresh;
    fresh.mainTable = chosen->copyWith(mainTableAlias(chosen->table));
    m_query = std::move(fresh);
}

// Joins a table to the main table, the only possible owner of the left column, and returns the new
// join's id. Without a main table, or with an unknown table or column, nothing is added and the
// result is nullopt.
std::optional<QString> DatasetBuilderState::addJoin(JoinType type, const QString &table,
                                                    const QString &leftColumn,
                                                    const QString &rightColumn)
{
    const TableSchema *joined = schema(table);
    if (!m_query.mainTable || !joined)
        return std::nullopt;
    const ColumnSchema *left = m_query.mainTable->column(leftColumn);
    const ColumnSchema *right = joined->column(rightColumn);
    if (!left || !right)
        return std::nullopt;
    // The id is worked out from the joins so far and must be made before the append; the joined
    // copy's alias comes from it, which tells two joins of one table apart.
    const QString joinId = uniqueJoinId(*left, *joined, m_query.joins);
    m_query.joins.append({.type = type,
                          .table = joined->copyWith(joinTableAlias(joinId)),
                          .leftColumn = *left,
                          .rightColumn = *right,
                          .joinId = joinId});
    return joinId;
}

// Removes a join with the selected, grouped and sorted columns that came through it. Filter rules
// on its table stay, and runCheck names them until they are removed or moved to another column.
void DatasetBuilderState::removeJoin(const QString &joinId)
{
    const qsizetype index = std::find_if(m_query.joins.cbegin(), m_query.joins.cend(),
                                         [&](const JoinRule &j) { return j.joinId == joinId; }) -
                            m_query.joins.cbegin();
    if (index >= m_query.joins.size())
        return;
    // The keys are computed from the entries, so they have to be collected before the entries go.
    QStringList keys;
    for (const SelectedColumn &entry : std::as_const(m_query.selectedColumns))
        if (entry.joinId == joinId)
            keys.append(columnKey(entry));
    m_query.joins.removeAt(index);
    // Main-table entries have no joinId, and an empty optional never equals a string, so they
    // stay.
    const auto ofJoin = [&](const auto &entry) { return entry.joinId == joinId; };
    m_query.selectedColumns.removeIf(ofJoin);
    m_query.groupByColumns.removeIf(ofJoin);
    m_query.sortRules.removeIf(ofJoin);
    if (m_flavour->hasMetadata)
        for (const QString &key : std::as_const(keys))
            m_query.columnMetadata.removeIf([&](const auto &entry) { return entry.first == key; });
    dropUnusedWidths();
}

const JoinRule *DatasetBuilderState::join(const QString &joinId) const
{
    for (const JoinRule &candidate : m_query.joins)
        if (candidate.joinId == joinId)
            return &candidate;
    return nullptr;
}

// ---- pointer columns -----------------------------------------------------------------------

const JoinRule *DatasetBuilderState::pointerJoin(const ColumnSchema &column) const
{
    // Matches on the left column alone, so a join made through addJoin on the same column counts
    // as the pointer's join too; with several, the first wins.
    for (const JoinRule &candidate : m_query.joins)
        if (candidate.leftColumn == column)
            return &candidate;
    return nullptr;
}

// Makes sure a pointer column has its join before columns of the target table are offered. An
// existing join is reused without a notice; a new one is a left join, which keeps main-table rows
// whose pointer finds nothing. A missing target table or column gives an error notice and adds no
// join.
DatasetBuilderState::PointerJoin DatasetBuilderState::ensurePointerJoin(const ColumnSchema &column)
{
    if (!column.pointer || !m_query.mainTable)
        return {};
    if (pointerJoin(column))
        return {.ready = true};
    const TableSchema *target = schema(column.pointer->table);
    if (!target)
        return {.notice = notice(NoticeKind::error, "dsb_hedef_tablo_yok",
                                 {{QStringLiteral("tablo"), column.pointer->table}})};
    const ColumnSchema *targetColumn = target->column(column.pointer->column);
    if (!targetColumn)
        return {.notice = notice(NoticeKind::error, "dsb_objectid_yok",
                                 {{QStringLiteral("kolon"), column.pointer->column}})};
    const QString joinId = uniqueJoinId(column, *target, m_query.joins);
    m_query.joins.append({.type = JoinType::left,
                          .table = target->copyWith(joinTableAlias(joinId)),
                          .leftColumn = column,
                          .rightColumn = *targetColumn,
                          .joinId = joinId});
    return {.ready = true,
            .notice =
                notice(NoticeKind::info,
                       m_flavour->hasMetadata ? "dsb_join_eklendi" : "dsb_otomatik_join_eklendi",
                       {{QStringLiteral("kolon"), column.label()},
                        {QStringLiteral("tablo"), target->label()}})};
}

QList<ColumnSchema> DatasetBuilderState::pointerOffer(const ColumnSchema &column) const
{
    QList<ColumnSchema> offered;
    const TableSchema *target = column.pointer ? schema(column.pointer->table) : nullptr;
    if (!target)
        return offered;
    // Pointer columns of the target are left out, so a pointer is followed one step only; objectId
    // is left out as well.
    for (const ColumnSchema &candidate : *target->columns)
        if (candidate.name != QLatin1String("objectId") && !candidate.pointer)
            offered.append(candidate);
    return offered;
}

// Names already selected through the column's join, empty when there is no join. Where the flavour
// has metadata, applyPointerColumns removes names missing from its list, so these have to be
// handed back to be kept.
QStringList DatasetBuilderState::pointerTicks(const ColumnSchema &column) const
{
    QStringList ticks;
    const JoinRule *own = pointerJoin(column);
    if (!own)
        return ticks;
    for (const SelectedColumn &entry : m_query.selectedColumns)
        if (entry.joinId == own->joinId)
            ticks.append(entry.column.name);
    return ticks;
}

// Brings the selection in line with the names ticked for a pointer column; its join must exist
// already (ensurePointerJoin), or nothing happens. Without metadata, ticks only add columns, at
// the end. With metadata the list is the full wanted state: unticked columns go first, then new
// ones are placed behind the pointer column.
BuilderNotice DatasetBuilderState::applyPointerColumns(const ColumnSchema &column,
                                                       const QStringList &ticked)
{
    const JoinRule *own = pointerJoin(column);
    const TableSchema *target = column.pointer ? schema(column.pointer->table) : nullptr;
    if (!own || !target)
        return {};
    const QString joinId = own->joinId;
    const TableSchema joinedTable = own->table;
    // Takes "_" plus the table name out of the join id to get a short alias: joinId
    // "owner_customers", table "customers" and column "name" give "owner_name". The entry carries
    // the join's aliased table, not the plain schema.
    const auto entryOf = [&](const ColumnSchema &picked) {
        QString prefix = joinId;
        prefix.remove(u'_' + target->table);
        return SelectedColumn{.column = picked,
                              .alias = prefix + u'_' + picked.name,
                              .joinId = joinId,
                              .table = joinedTable};
    };
    QList<SelectedColumn> &selected = m_query.selectedColumns;

    if (!m_flavour->hasMetadata) {
        int added = 0;
        for (const QString &name : ticked) {
            const ColumnSchema *picked = target->column(name);
            // Unknown names and columns already selected are passed over, so applying the same
            // ticks twice adds nothing and returns an empty notice.
            if (!picked || isSelected(name, joinId))
                continue;
            selected.append(entryOf(*picked));
            updateColumnSize(m_query.columnSizes, selected.last(), true);
            ++added;
        }
        dropUnusedWidths();
        if (added == 0)
            return {};
        return notice(
            NoticeKind::success, "dsb_kolon_eklendi",
            {{QStringLiteral("sayi"), QString::number(added)},
             {QStringLiteral("tablo"), target->tableName.value_or(QStringLiteral("Tablo"))}});
    }

    const QSet<QString> tickedNames(ticked.cbegin(), ticked.cend());
    // Collected as copies first, because removing entries while walking the same list would upset
    // the loop.
    QList<SelectedColumn> removed;
    for (const SelectedColumn &entry : std::as_const(selected))
        if (entry.joinId == joinId && !tickedNames.contains(entry.column.name))
            removed.append(entry);
    for (const SelectedColumn &entry : std::as_const(removed)) {
        selected.removeAll(entry);
        m_query.groupByColumns.removeAll(entry);
        // A sort rule holds column and table but is no SelectedColumn, so it is matched by both;
        // the table alias tells apart the same column reached through two joins.
        m_query.sortRules.removeIf([&](const SortRule &rule) {
            return rule.column == entry.column && rule.table.tableAlias == entry.table.tableAlias;
        });
        removeKeyedSettings(columnKey(entry));
    }
    // Worked out only after the removals, which shift the positions. position then moves on with
    // each insert, so new columns keep the order of ticked.
    int position = insertionAfterLeftColumn(selected, column.name, joinId);
    int added = 0;
    for (const QString &name : ticked) {
        const ColumnSchema *picked = target->column(name);
        if (!picked || isSelected(name, joinId))
            continue;
        selected.insert(position++, entryOf(*picked));
        updateColumnSize(m_query.columnSizes, selected.at(position - 1), true);
        ++added;
    }
    dropUnusedWidths();
    BuilderNotice said;
    if (added > 0)
        said = notice(NoticeKind::success, "dsb_eklendi",
                      {{QStringLiteral("sayi"), QString::number(added)}});
    if (!removed.isEmpty()) {
        const BuilderNotice gone =
            notice(NoticeKind::success, "dsb_kaldirildi",
                   {{QStringLiteral("sayi"), QString::number(removed.size())}});
        // With both additions and removals, the removal rides in more, so the caller still gets
        // one notice.
        if (said.isNone())
            said = gone;
        else
            said.more.append(gone);
    }
    return said;
}

// ---- selected columns ----------------------------------------------------------------------

BuilderNotice DatasetBuilderState::dropSelect(const ColumnSchema &column, const TableSchema &table,
                                              const std::optional<QString> &joinId, int *inserted)
{
    if (inserted)
        *inserted = -1;
    if (isSelected(column.name, joinId))
        return notice(NoticeKind::warning, "dsb_kolon_zaten_secili");
    QList<SelectedColumn> &selected = m_query.selectedColumns;
    // The alias is chosen against the entries selected so far, so the entry is made before it
    // joins the list.
    SelectedColumn entry{.column = column,
                         .alias =
                             autoAlias(column, table.table, joinId, selected, m_query.mainTable),
                         .joinId = joinId,
                         .table = table};
    int position = int(selected.size());
    if (joinId)
        if (const JoinRule *own = join(*joinId))
            position = insertionAfterLeftColumn(selected, own->leftColumn.name, *joinId);
    selected.insert(position, entry);
    updateColumnSize(m_query.columnSizes, entry, true);
    if (inserted)
        *inserted = position;
    return {};
}

int DatasetBuilderState::selectedIndex(const QString &name,
                                       const std::optional<QString> &joinId) const
{
    // Name and joinId together identify an entry: "name" of the main table and "name" of a join
    // are different columns.
    for (int i = 0; i < m_query.selectedColumns.size(); ++i) {
        const SelectedColumn &entry = m_query.selectedColumns.at(i);
        if (entry.column.name == name && entry.joinId == joinId)
            return i;
    }
    return -1;
}

bool DatasetBuilderState::isSelected(const QString &name,
                                     const std::optional<QString> &joinId) const
{
    return selectedIndex(name, joinId) >= 0;
}

// Adds a column at the end, unlike dropSelect, which may place it behind its pointer. The table is
// taken from the query itself, so an unknown joinId adds nothing.
void DatasetBuilderState::tick(const ColumnSchema &column, const std::optional<QString> &joinId)
{
    if (!m_query.mainTable || isSelected(column.name, joinId))
        return;
    TableSchema table = *m_query.mainTable;
    if (joinId) {
        const JoinRule *own = join(*joinId);
        if (!own)
            return;
        table = own->table;
    }
    SelectedColumn entry{
        .column = column,
        .alias = autoAlias(column, table.table, joinId, m_query.selectedColumns, m_query.mainTable),
        .joinId = joinId,
        .table = table};
    m_query.selectedColumns.append(entry);
    updateColumnSize(m_query.columnSizes, entry, true);
}

void DatasetBuilderState::untick(const QString &name, const std::optional<QString> &joinId)
{
    const int index = selectedIndex(name, joinId);
    if (index < 0)
        return;
    // A copy, since columnKey still needs the entry after it has left the list.
    const SelectedColumn entry = m_query.selectedColumns.at(index);
    m_query.selectedColumns.removeAll(entry);
    m_query.columnSizes.remove(columnKey(entry));
}

int DatasetBuilderState::selectableCount() const
{
    if (!m_query.mainTable)
        return 0;
    // The number of entries selectAll would make: a main table of 10 columns with joins of 4 and 6
    // gives 20.
    qsizetype count = m_query.mainTable->columns->size();
    for (const JoinRule &own : m_query.joins)
        count += own.table.columns->size();
    return int(count);
}

void DatasetBuilderState::selectAll()
{
    if (!m_query.mainTable)
        return;
    // Aliases are worked out against this new list, not the old selection, so names from the
    // replaced entries do not get in the way. Main-table columns come first, then each join's in
    // join order.
    QList<SelectedColumn> fresh;
    const auto addAll = [&](const TableSchema &table, const std::optional<QString> &joinId) {
        for (const ColumnSchema &column : *table.columns)
            fresh.append({.column = column,
                          .alias = autoAlias(column, table.table, joinId, fresh, m_query.mainTable),
                          .joinId = joinId,
                          .table = table});
    };
    addAll(*m_query.mainTable, std::nullopt);
    for (const JoinRule &own : std::as_const(m_query.joins))
        addAll(own.table, own.joinId);
    m_query.selectedColumns = std::move(fresh);
    m_query.columnSizes = initializeColumnSizes(m_query.selectedColumns);
}

// With metadata, grouping, sorting and column settings go along with the columns; the CRM flavour
// keeps its grouping and sorting.
void DatasetBuilderState::clearSelected()
{
    m_query.selectedColumns.clear();
    m_query.columnSizes.clear();
    if (m_flavour->hasMetadata) {
        m_query.groupByColumns.clear();
        m_query.sortRules.clear();
        m_query.columnMetadata.clear();
    }
}

// Renames a column and moves its width and settings to the new key. A refused text leaves all as
// it was and gives a notice, a warning for CRM and an error otherwise. An index out of range
// returns the same empty notice as success.
BuilderNotice DatasetBuilderState::updateAlias(int index, const QString &text)
{
    QList<SelectedColumn> &selected = m_query.selectedColumns;
    if (index < 0 || index >= selected.size())
        return {};
    const bool crm = !m_flavour->hasMetadata;
    if (text.isEmpty())
        return notice(crm ? NoticeKind::warning : NoticeKind::error,
                      crm ? "dsb_alias_bos_crm" : "dsb_alias_bos");
    if (!isIdentifier(text))
        return notice(crm ? NoticeKind::warning : NoticeKind::error,
                      crm ? "dsb_alias_karakter_crm" : "dsb_alias_karakter");
    for (int i = 0; i < selected.size(); ++i)
        if (i != index && selected.at(i) != selected.at(index) && selected.at(i).alias == text)
            return notice(crm ? NoticeKind::warning : NoticeKind::error,
                          crm ? "dsb_alias_kullaniliyor_crm" : "dsb_alias_kullaniliyor");
    // The key has to be read before and after the alias is set, as the old one finds what is
    // stored and the new one says where it goes.
    const QString before = columnKey(selected.at(index));
    selected[index].alias = text;
    const QString after = columnKey(selected.at(index));
    if (before == after)
        return {};
    m_query.columnSizes.rename(before, after);
    if (m_flavour->hasMetadata && !metadataOf(before).isEmpty()) {
        // Copied out before the old entry is removed. Anything already under the new key is
        // dropped as well, because metadataOf reads the first match and would otherwise find the
        // stale one.
        const QJsonObject settings = metadataOf(before);
        m_query.columnMetadata.removeIf(
            [&](const auto &entry) { return entry.first == before || entry.first == after; });
        m_query.columnMetadata.append({after, settings});
    }
    return {};
}

void DatasetBuilderState::removeSelected(int index)
{
    QList<SelectedColumn> &selected = m_query.selectedColumns;
    if (index < 0 || index >= selected.size())
        return;
    // Takes the entry out but keeps a copy, from which grouping, sorting, width and settings are
    // then cleared.
    const SelectedColumn entry = selected.takeAt(index);
    m_query.groupByColumns.removeAll(entry);
    m_query.sortRules.removeIf([&](const SortRule &rule) {
        return rule.column == entry.column && rule.table.tableAlias == entry.table.tableAlias;
    });
    removeKeyedSettings(columnKey(entry));
}

// to is a gap between entries, counted before the move, so it may equal the list's size. In [A, B,
// C, D], moving 0 to gap 3 gives [B, C, A, D].
void DatasetBuilderState::moveSelected(int from, int to)
{
    QList<SelectedColumn> &selected = m_query.selectedColumns;
    if (from < 0 || from >= selected.size() || to < 0 || to > selected.size())
        return;
    // Taking the entry out shifts later gaps down by one, so gap 3 becomes index 2; without this
    // step the size itself would be an index past the end.
    if (to > from)
        --to;
    selected.move(from, to);
}

// ---- filters -------------------------------------------------------------------------------

int DatasetBuilderState::filterCount() const
{
    int count = 0;
    for (const FilterGroup &group : m_query.filterGroups)
        count += countRules(group);
    return count;
}

void DatasetBuilderState::ensureRootGroup()
{
    if (m_query.filterGroups.isEmpty())
        m_query.filterGroups.append(FilterGroup{.op = GroupOperator::And});
}

// Appends an "equals" rule with an empty value to the first root group, making that group if
// needed. A column may carry several rules, so duplicates are not refused.
void DatasetBuilderState::addFilter(const ColumnSchema &column, const TableSchema &table)
{
    ensureRootGroup();
    m_query.filterGroups.first().filters.append(
        {.column = column, .op = FilterOperator::equals, .value = {}, .table = table});
}

BuilderNotice DatasetBuilderState::addFilterFromSelected(int index)
{
    if (index < 0 || index >= m_query.selectedColumns.size())
        return {};
    // The reference stays good across addFilter, which changes only the filter groups.
    const SelectedColumn &entry = m_query.selectedColumns.at(index);
    addFilter(entry.column, entry.table);
    const QString name = entry.shownName();
    return notice(NoticeKind::warning, "dsb_filtreye_eklendi", {{QStringLiteral("kolon"), name}});
}

// Adds a rule on the first column at hand: the main table's, or that of the first join with
// columns if the main table has none. The root group is not created here, so with no groups path
// {0} finds nothing and the result is false.
bool DatasetBuilderState::addFirstColumnRule(const GroupPath &path)
{
    FilterGroup *target = groupAt(path);
    if (!target || !m_query.mainTable)
        return false;
    const auto add = [&](const TableSchema &table) {
        if (table.columns->isEmpty())
            return false;
        target->filters.append({.column = table.columns->first(),
                                .op = FilterOperator::equals,
                                .value = {},
                                .table = table});
        return true;
    };
    if (add(*m_query.mainTable))
        return true;
    for (const JoinRule &own : std::as_const(m_query.joins))
        if (add(own.table))
            return true;
    return false;
}

// Follows a path through the filter tree: the first number picks a root group, each later one a
// subgroup. {0, 2, 1} is the second subgroup of the third subgroup of the first root. An empty
// path or a number out of range gives null. The pointer leads into the query and must not be kept
// once groups are added or removed.
FilterGroup *DatasetBuilderState::groupAt(const GroupPath &path)
{
    if (path.isEmpty() || path.first() < 0 || path.first() >= m_query.filterGroups.size())
        return nullptr;
    FilterGroup *at = &m_query.filterGroups[path.first()];
    for (qsizetype level = 1; level < path.size(); ++level) {
        const int index = path.at(level);
        if (index < 0 || size_t(index) >= at->subGroups.size())
            return nullptr;
        at = &at->subGroups[size_t(index)];
    }
    return at;
}

const FilterGroup *DatasetBuilderState::group(const GroupPath &path) const
{
    // Borrows groupAt for the walk, which assigns no value; the const result keeps callers from
    // editing.
    return const_cast<DatasetBuilderState *>(this)->groupAt(path);
}

void DatasetBuilderState::setGroupOperator(const GroupPath &path, GroupOperator op)
{
    if (FilterGroup *at = groupAt(path))
        at->op = op;
}

void DatasetBuilderState::addSubGroup(const GroupPath &path)
{
    if (FilterGroup *at = groupAt(path))
        at->subGroups.push_back(FilterGroup{.op = GroupOperator::And});
}

void DatasetBuilderState::removeGroup(const GroupPath &path)
{
    // A root group has no parent to be erased from, so paths of one number are ignored. For {0, 2}
    // the parent is {0} and its third subgroup goes, with everything below it.
    if (path.size() < 2)
        return;
    FilterGroup *parent = groupAt(path.first(path.size() - 1));
    const int index = path.last();
    if (!parent || index < 0 || size_t(index) >= parent->subGroups.size())
        return;
    parent->subGroups.erase(parent->subGroups.begin() + index);
}

void DatasetBuilderState::setRuleOperator(const GroupPath &path, int rule, FilterOperator op)
{
    FilterGroup *at = groupAt(path);
    if (at && rule >= 0 && rule < at->filters.size())
        at->filters[rule].op = op;
}

void DatasetBuilderState::setRuleValue(const GroupPath &path, int rule, const QString &value)
{
    FilterGroup *at = groupAt(path);
    if (at && rule >= 0 && rule < at->filters.size())
        at->filters[rule].value = value;
}

void DatasetBuilderState::setRuleColumn(const GroupPath &path, int rule, const ColumnSchema &column,
                                        const TableSchema &table,
                                        const std::optional<QString> &pointerPath)
{
    FilterGroup *at = groupAt(path);
    if (!at || rule < 0 || rule >= at->filters.size())
        return;
    FilterRule &edited = at->filters[rule];
    // Operator and value stay as they were. pointerPath is overwritten even when it is nullopt, so
    // the path of the former column does not linger.
    edited.column = column;
    edited.table = table;
    edited.pointerPath = pointerPath;
}

void DatasetBuilderState::removeRule(const GroupPath &path, int rule)
{
    FilterGroup *at = groupAt(path);
    if (at && rule >= 0 && rule < at->filters.size())
        at->filters.removeAt(rule);
}

void DatasetBuilderState::clearFilters()
{
    // Removes the root group too; addFilter makes a new one through ensureRootGroup.
    m_query.filterGroups.clear();
}

// ---- grouping and ordering -----------------------------------------------------------------

bool DatasetBuilderState::groupByAccepts(const QString &name,
                                         const std::optional<QString> &joinId) const
{
    return isSelected(name, joinId);
}

bool DatasetBuilderState::isGrouped(const QString &name, const std::optional<QString> &joinId) const
{
    for (const SelectedColumn &entry : m_query.groupByColumns)
        if (entry.column.name == name && entry.joinId == joinId)
            return true;
    return false;
}

// Groups by a column that must be selected already; the grouping stores a copy of the selected
// entry, and a second drop of the same column only warns.
BuilderNotice DatasetBuilderState::dropGroupBy(const QString &name,
                                               const std::optional<QString> &joinId)
{
    const int index = selectedIndex(name, joinId);
    if (index < 0)
        return notice(NoticeKind::warning, "dsb_once_select");
    if (isGrouped(name, joinId))
        return notice(NoticeKind::warning, "dsb_zaten_gruplaniyor");
    m_query.groupByColumns.append(m_query.selectedColumns.at(index));
    return {};
}

void DatasetBuilderState::setGrouped(int index, bool grouped)
{
    if (index < 0 || index >= m_query.selectedColumns.size())
        return;
    const SelectedColumn &entry = m_query.selectedColumns.at(index);
    if (!grouped)
        m_query.groupByColumns.removeAll(entry);
    else if (!isGrouped(entry.column.name, entry.joinId))
        m_query.groupByColumns.append(entry);
}

void DatasetBuilderState::clearGroupBy()
{
    m_query.groupByColumns.clear();
}

// Sorts ascending at first. Unlike grouping, the column need not be selected; the same column
// under the same table alias is refused.
BuilderNotice DatasetBuilderState::dropOrderBy(const ColumnSchema &column, const TableSchema &table,
                                               const std::optional<QString> &joinId)
{
    for (const SortRule &rule : m_query.sortRules)
        if (rule.column == column && rule.table.tableAlias == table.tableAlias)
            return notice(NoticeKind::warning, "dsb_zaten_siralama");
    m_query.sortRules.append(
        {.column = column, .descending = false, .joinId = joinId, .table = table});
    return {};
}

// Gives a new sort row a column to start with, which setSortColumn can change. It does not look
// for an existing rule on that column, as dropOrderBy does.
bool DatasetBuilderState::addSortOnFirstSelected()
{
    if (m_query.selectedColumns.isEmpty())
        return false;
    const SelectedColumn &first = m_query.selectedColumns.first();
    m_query.sortRules.append({.column = first.column,
                              .descending = false,
                              .joinId = first.joinId,
                              .table = first.table});
    return true;
}

void DatasetBuilderState::setSortDescending(int rule, bool descending)
{
    if (rule >= 0 && rule < m_query.sortRules.size())
        m_query.sortRules[rule].descending = descending;
}

void DatasetBuilderState::setSortColumn(int rule, int selectedIndex)
{
    if (rule < 0 || rule >= m_query.sortRules.size() || selectedIndex < 0 ||
        selectedIndex >= m_query.selectedColumns.size())
        return;
    const SelectedColumn &chosen = m_query.selectedColumns.at(selectedIndex);
    SortRule &edited = m_query.sortRules[rule];
    // Column, joinId and table belong together and change as one; the rule's direction and place
    // stay.
    edited.column = chosen.column;
    edited.joinId = chosen.joinId;
    edited.table = chosen.table;
}

void DatasetBuilderState::removeSort(int rule)
{
    if (rule >= 0 && rule < m_query.sortRules.size())
        m_query.sortRules.removeAt(rule);
}

// The target is a gap, as in moveSelected: with two rules, moving 0 to gap 2 becomes index 1 and
// swaps them.
void DatasetBuilderState::moveSort(int from, int to)
{
    QList<SortRule> &rules = m_query.sortRules;
    if (from < 0 || from >= rules.size() || to < 0 || to > rules.size())
        return;
    if (to > from)
        --to;
    rules.move(from, to);
}

void DatasetBuilderState::clearSort()
{
    m_query.sortRules.clear();
}

// ---- widths and column settings ------------------------------------------------------------

double DatasetBuilderState::defaultWidthOf(const QString &key) const
{
    for (const SelectedColumn &entry : m_query.selectedColumns)
        if (columnKey(entry) == key)
            return defaultColumnSize(entry.column).width;
    // Reached when no selected column has this key, so callers get a usable width even for a key
    // that is gone.
    return 200;
}

report::TableSize DatasetBuilderState::widthOf(const QString &key) const
{
    return m_query.columnSizes.value(key).value_or(report::TableSize(defaultWidthOf(key)));
}

// Switches between a fixed and a flexible width, where width 0 marks flexible and the second
// number is the least width. With a default of 150, flexible stores (0, 150) and fixed stores 150;
// a width typed earlier is lost by the switch.
void DatasetBuilderState::setWidthFlexible(const QString &key, bool flexible)
{
    const bool isFlexible = widthOf(key).width == 0;
    if (isFlexible == flexible)
        return;
    const double fallback = defaultWidthOf(key);
    m_query.columnSizes.set(key, flexible ? report::TableSize(0, fallback)
                                          : report::TableSize(fallback));
}

void DatasetBuilderState::typeWidth(const QString &key, const QString &text)
{
    bool number = false;
    double value = text.trimmed().toDouble(&number);
    const double fallback = defaultWidthOf(key);
    if (!number)
        value = fallback;
    if (widthOf(key).width == 0) {
        // A least width of 0 or less cannot be laid out: the one before stays.
        if (value > 0)
            m_query.columnSizes.set(key, report::TableSize(0, value));
        return;
    }
    // For a fixed width, 0 would mean flexible, so it is not stored: CRM keeps the width it had,
    // the other flavour goes back to the default.
    if (value <= 0) {
        if (!m_flavour->hasMetadata)
            return;
        value = fallback;
    }
    m_query.columnSizes.set(key, report::TableSize(value));
}

void DatasetBuilderState::restoreDefaults()
{
    m_query.columnSizes = initializeColumnSizes(m_query.selectedColumns);
    if (m_flavour->hasMetadata)
        m_query.columnMetadata.clear();
}

// Returns a copy, so a change takes effect only through setMetadata. A column without settings
// gives an empty object, the same as one whose settings were all removed.
QJsonObject DatasetBuilderState::metadataOf(const QString &key) const
{
    for (const auto &entry : m_query.columnMetadata)
        if (entry.first == key)
            return entry.second;
    return {};
}

void DatasetBuilderState::setMetadata(const QString &key, const QJsonObject &value)
{
    for (auto &entry : m_query.columnMetadata)
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    // Reached only when the key was not found, which keeps one entry per key.
    m_query.columnMetadata.append({key, value});
}

void DatasetBuilderState::toggleHidden(const QString &key)
{
    QJsonObject settings = metadataOf(key);
    // The key's presence alone means hidden: the first call writes true, the second removes the
    // key.
    if (settings.contains(meta::hidden))
        settings.remove(meta::hidden);
    else
        settings.insert(meta::hidden, true);
    setMetadata(key, settings);
}

void DatasetBuilderState::setHeader(const QString &key, const QString &text)
{
    QJsonObject settings = metadataOf(key);
    if (text.isEmpty())
        settings.remove(meta::header);
    else
        settings.insert(meta::header, text);
    setMetadata(key, settings);
}

void DatasetBuilderState::setRoute(const QString &key, const std::optional<QString> &route)
{
    QJsonObject settings = metadataOf(key);
    if (route) {
        settings.insert(meta::namedRoute, *route);
    } else {
        settings.remove(meta::namedRoute);
        // The source column only serves a route, so it goes with it; otherwise a route set later
        // would pick up the old source.
        settings.remove(meta::routeParamColumnKey);
    }
    setMetadata(key, settings);
}

void DatasetBuilderState::setRouteSource(const QString &key, const QString &sourceKey)
{
    QJsonObject settings = metadataOf(key);
    // A column that is its own source is stored as no entry at all, which routePreview reads back
    // as the column's own key.
    if (sourceKey == key)
        settings.remove(meta::routeParamColumnKey);
    else
        settings.insert(meta::routeParamColumnKey, sourceKey);
    setMetadata(key, settings);
}

QString DatasetBuilderState::routePreview(const QString &key) const
{
    const QJsonObject settings = metadataOf(key);
    if (!settings.contains(meta::namedRoute))
        return {};
    // Falls back to the column's own key when no source is stored or the stored value is not a
    // string.
    const QString sourceKey = settings.value(meta::routeParamColumnKey).toString(key);
    const SelectedColumn *source = nullptr;
    const SelectedColumn *own = nullptr;
    for (const SelectedColumn &entry : m_query.selectedColumns) {
        const QString entryKey = columnKey(entry);
        if (!source && entryKey == sourceKey)
            source = &entry;
        if (!own && entryKey == key)
            own = &entry;
    }
    // The source column may have been removed or renamed since it was chosen, as its key is not
    // updated in other columns' settings; the column itself then stands in.
    if (!source)
        source = own;
    QString name;
    if (source)
        name = source->shownName();
    return settings.value(meta::namedRoute).toString() + QStringLiteral("  ←  ") + name;
}

// Clears what is stored under a column's key; the key must come from the alias the column had when
// these were stored.
void DatasetBuilderState::removeKeyedSettings(const QString &key)
{
    m_query.columnSizes.remove(key);
    m_query.columnMetadata.removeIf([&](const auto &entry) { return entry.first == key; });
}

// Keeps only widths whose key belongs to a selected column. Column settings are not touched, so
// callers clear those themselves.
void DatasetBuilderState::dropUnusedWidths()
{
    QSet<QString> kept;
    for (const SelectedColumn &entry : std::as_const(m_query.selectedColumns))
        kept.insert(columnKey(entry));
    for (const QString &key : m_query.columnSizes.keys())
        if (!kept.contains(key))
            m_query.columnSizes.remove(key);
}

// ---- checks and documents ------------------------------------------------------------------

BuilderNotice DatasetBuilderState::runCheck() const
{
    const bool crm = !m_flavour->hasMetadata;
    if (!m_query.mainTable || m_query.selectedColumns.isEmpty())
        return notice(NoticeKind::warning, "dsb_tablo_kolon_secin");
    QStringList missing;
    for (const SelectedColumn &entry : m_query.selectedColumns)
        if (!entry.alias || entry.alias->isEmpty())
            missing.append(entry.column.label());
    if (!missing.isEmpty())
        return notice(NoticeKind::error, crm ? "dsb_alias_eksik_crm" : "dsb_alias_eksik",
                      {{QStringLiteral("kolonlar"), labelsOf(missing)}});
    // A rule on the table of a join that was removed would send an alias no join has.
    QSet<QString> aliases{m_query.mainTable->alias()};
    for (const JoinRule &own : m_query.joins)
        aliases.insert(own.table.alias());
    QList<const FilterRule *> rules;
    for (const FilterGroup &group : m_query.filterGroups)
        collectRules(group, rules);
    // If a join was removed while a rule on its table remained, that rule's alias is in no join,
    // and it is listed as "column (table)". Rules in nested groups are included.
    QStringList orphaned;
    for (const FilterRule *rule : std::as_const(rules))
        if (!aliases.contains(rule->table.alias()))
            orphaned.append(rule->column.label() + QStringLiteral(" (") + rule->table.label() +
                            u')');
    if (!orphaned.isEmpty())
        return notice(NoticeKind::error, "dsb_join_yok_filtre",
                      {{QStringLiteral("kolonlar"), labelsOf(orphaned)}});
    return {};
}

// Refuses to save while the stored query counts as unread, before looking at the query now in
// memory; running is not held back by this.
BuilderNotice DatasetBuilderState::saveCheck() const
{
    if (m_storedQueryUnread)
        return notice(NoticeKind::error, "dsb_kayitli_sorgu_okunmadi");
    return runCheck();
}

// The document to run, built from the query alone; savedDocument also takes the flavour into
// account.
core::OrderedJsonObject DatasetBuilderState::runDocument() const
{
    return buildQueryJson(m_query);
}

core::OrderedJsonObject DatasetBuilderState::savedDocument() const
{
    return savedQueryJson(m_query, *m_flavour);
}

// Replaces the whole query with one read from a document, resolved against the loaded schemas, so
// those must be set first. Returns an empty text on success; on failure the reader's error comes
// back and the present query stays untouched.
QString DatasetBuilderState::importDocument(const QJsonObject &document, const DocumentOrder &order)
{
    DocumentRead read =
        readQueryDocument(document, m_schemas, m_query.mainTable, *m_flavour, order);
    if (!read.query)
        return read.error;
    m_query = std::move(*read.query);
    return {};
}

} // namespace intelligence::dataset
