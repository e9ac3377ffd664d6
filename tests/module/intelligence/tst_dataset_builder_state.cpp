// The builder state both pages edit, operation by operation: the main table and joins with what
// a removal takes along, pointer columns and their automatic joins, selected columns and their
// aliases, the filter tree, grouping and ordering, widths and column settings, and the checks a
// run and a save make first. Each flavour where the builders differ.
#include "core/i18n/lang.h"
#include "module/intelligence/public/dataset/dataset_builder_state.h"
#include "module/intelligence/public/dataset/dataset_rules.h"

#include <QJsonDocument>
#include <QtTest>

using namespace intelligence::dataset;

namespace {

//! Lessons point at members twice (owner, coach), at rooms, which have no "objectId", and at a
//! table the server does not offer; members point at branches.
QList<TableSchema> builderSchemas(const DatasetFlavour &flavour)
{
    // Row counts and order in these tables are relied on below: the eight Lesson and two Room
    // columns make the ten of the CRM "select all" test, and offers follow the order of the Member
    // columns. Only some columns carry a column_name, so messages can show both cases: "Başlık"
    // for title, but plain "paid". If the text stops being valid JSON, fromJson gives a null
    // document and object() an empty object, so the mistake shows up later, as a builder without
    // tables.
    const QJsonObject reply = QJsonDocument::fromJson(R"({"data": [
      {"table": "Lesson", "table_name": "Dersler", "columns": [
        {"name": "objectId", "type": "text"},
        {"name": "title", "type": "text", "column_name": "Başlık"},
        {"name": "owner", "type": "text", "column_name": "Sahip", "pointer": {"table": "Member", "column": "objectId"}},
        {"name": "coach", "type": "text", "pointer": {"table": "Member", "column": "objectId"}},
        {"name": "room", "type": "text", "pointer": {"table": "Room", "column": "objectId"}},
        {"name": "ghost", "type": "text", "pointer": {"table": "Missing", "column": "objectId"}},
        {"name": "paid", "type": "boolean"},
        {"name": "startsAt", "type": "date"}
      ]},
      {"table": "Member", "table_name": "Üyeler", "columns": [
        {"name": "objectId", "type": "text"},
        {"name": "name", "type": "text"},
        {"name": "email", "type": "text"},
        {"name": "age", "type": "integer"},
        {"name": "branch", "type": "text", "pointer": {"table": "Branch", "column": "objectId"}}
      ]},
      {"table": "Room", "columns": [
        {"name": "code", "type": "text"},
        {"name": "name", "type": "text"}
      ]},
      {"table": "Branch", "columns": [
        {"name": "objectId", "type": "text"},
        {"name": "name", "type": "text"}
      ]}
    ]})")
                                  .object();
    // The reply goes through the same reader for both flavours, with the flavour passed along. Of
    // its result just the tables are kept here.
    return readSchemas(reply, flavour).tables;
}

const DatasetFlavour &flavourNamed(bool crm)
{
    return crm ? crmFlavour() : intelligenceFlavour();
}

// Start state of nearly every test: Lesson is the main table and nothing is selected, joined,
// filtered or sorted. Each test makes its own, so no edit carries over from one test or data row
// to the next.
struct Builder
{
    explicit Builder(bool crm = false)
        : state(flavourNamed(crm))
    {
        // The schemas go in first, because setMainTable gets just a name and needs them to find
        // the table and its columns.
        state.setSchemas(builderSchemas(flavourNamed(crm)));
        state.setMainTable(QStringLiteral("Lesson"));
    }
    // Refers into the state's own query, so it follows the main table the state has now. The
    // dereference is unchecked and relies on the constructor having set one.
    const TableSchema &main() const { return *state.query().mainTable; }
    // Gives a copy, which stays usable after later edits of the state. The name must exist in the
    // main table, since the lookup result is dereferenced without a check.
    ColumnSchema mainColumn(const QString &name) const { return *main().column(name); }
    //! Drops a main-table column on SELECT.
    void select(const QString &name) { state.dropSelect(mainColumn(name), main(), std::nullopt); }
    //! Drops a joined table's column on SELECT.
    void selectJoined(const QString &joinId, const QString &name)
    {
        // The join must exist and its table must have the column, as both lookups are dereferenced
        // unchecked. Like select(), this drops the returned notice, so tests about refusals call
        // dropSelect themselves.
        const JoinRule *join = state.join(joinId);
        state.dropSelect(*join->table.column(name), join->table, joinId);
    }
    QStringList aliases() const
    {
        QStringList names;
        for (const SelectedColumn &entry : state.query().selectedColumns)
            names.append(entry.alias.value_or(QStringLiteral("<none>")));
        return names;
    }
    // The order of the keys counts: widths keep an order of their own, which can differ from the
    // order of the selected columns, and several tests compare the two.
    QStringList widthKeys() const { return state.query().columnSizes.keys(); }
    DatasetBuilderState state;
};

// Lists the rules in order, with " desc" after a descending one. The table is not part of the
// text, so title of the main table and title of a self-join look the same and need a look at
// joinId to be told apart.
QStringList sortNames(const QList<SortRule> &rules)
{
    QStringList names;
    for (const SortRule &rule : rules)
        names.append(rule.column.name + (rule.descending ? QStringLiteral(" desc") : QString()));
    return names;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs a slot once for each row of the
// slot with the same name plus "_data". Renaming one without the other leaves QFETCH without its
// data.
class TstDatasetBuilderState : public QObject
{
    Q_OBJECT

private slots:
    // The tests compare whole Turkish messages, so the language has to be loaded before any of
    // them. When this check fails, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(core::Lang::load(QStringLiteral("tr"))); }

    // ---- main table and joins ----------------------------------------------------------------

    void mainTableQuestionOnlyWithColumnsOrJoins_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("asks");
        // Filters and ordering alone do not count as work worth a question, although a new main
        // table drops them too. One selected column or one join is enough to ask.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("only filters") << "filter" << false;
        QTest::newRow("only order") << "order" << false;
        QTest::newRow("a column") << "column" << true;
        QTest::newRow("a join") << "join" << true;
    }
    void mainTableQuestionOnlyWithColumnsOrJoins()
    {
        QFETCH(QString, content);
        QFETCH(bool, asks);
        // A row makes at most one edit on a fresh builder, so the answer can come from that edit
        // alone. The "empty" row matches none of the branches.
        Builder b;
        if (content == QLatin1String("filter"))
            b.state.addFilter(b.mainColumn(QStringLiteral("title")), b.main());
        if (content == QLatin1String("order"))
            b.state.dropOrderBy(b.mainColumn(QStringLiteral("title")), b.main(), std::nullopt);
        if (content == QLatin1String("column"))
            b.select(QStringLiteral("title"));
        if (content == QLatin1String("join"))
            b.state.addJoin(JoinType::inner, QStringLiteral("Member"), QStringLiteral("owner"),
                            QStringLiteral("objectId"));
        QCOMPARE(b.state.mainTableChangeNeedsConfirmation(), asks);
    }

    void aSecondMainTableEmptiesTheQuery()
    {
        // Every part of the query gets something first, because the emptiness checks below would
        // prove nothing for a part that was empty from the start. The hidden flag is there to fill
        // the column metadata.
        Builder b;
        b.select(QStringLiteral("owner"));
        b.state.ensurePointerJoin(b.mainColumn(QStringLiteral("owner")));
        b.state.addFilter(b.mainColumn(QStringLiteral("title")), b.main());
        b.state.dropOrderBy(b.mainColumn(QStringLiteral("title")), b.main(), std::nullopt);
        b.state.dropGroupBy(QStringLiteral("owner"), std::nullopt);
        b.state.toggleHidden(QStringLiteral("owner"));
        // The current table chosen again empties it as well.
        b.state.setMainTable(QStringLiteral("Lesson"));
        const DatasetQuery &q = b.state.query();
        // A main table's alias is "main_" and the table name in lower case: Lesson gives
        // main_lesson, and Member gives main_member further down.
        QCOMPARE(q.mainTable->alias(), QStringLiteral("main_lesson"));
        QVERIFY(q.selectedColumns.isEmpty() && q.joins.isEmpty() && q.filterGroups.isEmpty() &&
                q.sortRules.isEmpty() && q.groupByColumns.isEmpty() && q.columnSizes.isEmpty() &&
                q.columnMetadata.isEmpty());
        b.state.setMainTable(QStringLiteral("Member"));
        QCOMPARE(b.state.query().mainTable->alias(), QStringLiteral("main_member"));
    }

    void joiningOneTableTwiceGivesTwoKeys()
    {
        Builder b;
        const auto first = b.state.addJoin(JoinType::left, QStringLiteral("Member"),
                                           QStringLiteral("owner"), QStringLiteral("objectId"));
        const auto second = b.state.addJoin(JoinType::inner, QStringLiteral("Member"),
                                            QStringLiteral("owner"), QStringLiteral("objectId"));
        // The id is the left column, "_" and the joined table. As owner_Member is taken the second
        // time, that join gets "_1", although its type differs. The table alias follows the id in
        // lower case after "t_", so the two joins stay apart in the query as well.
        QCOMPARE(first, QStringLiteral("owner_Member"));
        QCOMPARE(second, QStringLiteral("owner_Member_1"));
        QCOMPARE(b.state.query().joins.at(0).table.alias(), QStringLiteral("t_owner_member"));
        QCOMPARE(b.state.query().joins.at(1).table.alias(), QStringLiteral("t_owner_member_1"));
        // A table that is not among the schemas gives an empty result instead of an id, so callers
        // have to test it before dereferencing.
        QVERIFY(!b.state.addJoin(JoinType::left, QStringLiteral("Nope"), QStringLiteral("owner"),
                                 QStringLiteral("objectId")));
    }

    void removingAJoinTakesWhatReadsIt_data()
    {
        QTest::addColumn<bool>("crm");
        QTest::newRow("intelligence") << false;
        QTest::newRow("crm") << true;
    }
    void removingAJoinTakesWhatReadsIt()
    {
        QFETCH(bool, crm);
        Builder b(crm);
        // With title selected first and coach not selected, the joined email goes to the end,
        // which is why its entry is read at index 1 below.
        b.select(QStringLiteral("title"));
        const QString joinId =
            *b.state.addJoin(JoinType::left, QStringLiteral("Member"), QStringLiteral("coach"),
                             QStringLiteral("objectId"));
        b.selectJoined(joinId, QStringLiteral("email"));
        // Copied by value, because the rule is used across several edits of the state.
        const JoinRule joined = *b.state.join(joinId);
        b.state.dropGroupBy(QStringLiteral("email"), joinId);
        b.state.dropOrderBy(*joined.table.column(QStringLiteral("email")), joined.table, joinId);
        b.state.addFilter(*joined.table.column(QStringLiteral("email")), joined.table);
        // Widths and settings are stored under this key. It has to be taken now, since the entry
        // it is worked out from goes away with the join.
        const QString key = columnKey(b.state.query().selectedColumns.at(1));
        // Just the intelligence row stores a header, so that is the row where the later metadata
        // check has something to find gone.
        if (!crm)
            b.state.setHeader(key, QStringLiteral("Posta"));
        b.state.removeJoin(joinId);
        const DatasetQuery &q = b.state.query();
        QVERIFY(q.joins.isEmpty());
        // Title reads the main table and survives with its width, while the joined email leaves
        // SELECT, GROUP BY, ORDER BY, the widths and the settings together.
        QCOMPARE(b.aliases(), QStringList{QStringLiteral("title")});
        QVERIFY(q.groupByColumns.isEmpty() && q.sortRules.isEmpty());
        QCOMPARE(b.widthKeys(), QStringList{QStringLiteral("title")});
        QVERIFY(b.state.metadataOf(key).isEmpty());
        // The filter stays, and now stops the run naming it.
        QCOMPARE(b.state.filterCount(), 1);
        const BuilderNotice refusal = b.state.runCheck();
        QCOMPARE(refusal.key, QStringLiteral("dsb_join_yok_filtre"));
        // The refusal names the filter's column together with the display name of its table, so
        // the user can find the rule although the join is no longer listed.
        QVERIFY(refusal.text().contains(QStringLiteral("email (Üyeler)")));
        QCOMPARE(b.state.saveCheck().key, refusal.key);
        // Removing the rule lets it run again.
        b.state.removeRule({0}, 0);
        // The group stays behind without rules, and an empty group does not stop a run.
        QVERIFY(b.state.runCheck().isNone());
        b.state.removeJoin(QStringLiteral("unknown")); // nothing to do
    }

    // ---- pointer columns ---------------------------------------------------------------------

    void aPointerColumnJoinsItsTarget()
    {
        Builder b;
        b.select(QStringLiteral("owner"));
        const auto joined = b.state.ensurePointerJoin(b.mainColumn(QStringLiteral("owner")));
        QVERIFY(joined.ready);
        // A join the state added by itself is reported as information, with the display names of
        // the pointer column and of the target table.
        QCOMPARE(joined.notice.kind, NoticeKind::info);
        QCOMPARE(joined.notice.text(), QStringLiteral("Sahip için JOIN eklendi: Üyeler"));
        // This refers into the joins list and is used until the second drop further down. That
        // holds because none of the steps in between adds or removes a join.
        const JoinRule &join = b.state.query().joins.at(0);
        QCOMPARE(join.joinId, QStringLiteral("owner_Member"));
        QCOMPARE(join.table.alias(), QStringLiteral("t_owner_member"));
        // The automatic join is a left join, so a lesson without an owner would stay in the
        // result.
        QCOMPARE(join.type, JoinType::left);
        QCOMPARE(join.rightColumn.name, QStringLiteral("objectId"));
        // The dialog offers neither objectId nor pointers and starts with no tick.
        QStringList offered;
        for (const ColumnSchema &column : b.state.pointerOffer(join.leftColumn))
            offered.append(column.name);
        // Member has objectId, name, email, age and branch. The first is the join's own key and
        // branch is itself a pointer, which leaves three, in schema order.
        QCOMPARE(offered, (QStringList{"name", "email", "age"}));
        QVERIFY(b.state.pointerTicks(join.leftColumn).isEmpty());

        // A column behind owner is needed to see that the ticked columns are inserted after their
        // pointer column and not just appended.
        b.select(QStringLiteral("title"));
        const BuilderNotice applied = b.state.applyPointerColumns(
            join.leftColumn, {QStringLiteral("email"), QStringLiteral("name")});
        QCOMPARE(applied.text(), QStringLiteral("2 eklendi"));
        // The ticked columns stand right after owner, in the order they were passed. Their aliases
        // take the pointer column as prefix, which keeps owner_name apart from the name of another
        // join.
        QCOMPARE(b.aliases(), (QStringList{"owner", "owner_email", "owner_name", "title"}));
        // The widths do not follow that insertion: new keys go to the end, after title.
        QCOMPARE(b.widthKeys(), (QStringList{"owner", "title", "owner_email", "owner_name"}));

        // A second drop of the pointer column adds no join; its ticks are the join's columns.
        b.state.removeSelected(0);
        // Removing owner left its join and the two joined columns in place, so the pointer column
        // comes back to a join that already exists.
        b.select(QStringLiteral("owner"));
        const auto again = b.state.ensurePointerJoin(b.mainColumn(QStringLiteral("owner")));
        // Ready without a notice means the existing join was found and used, so there is nothing
        // to tell the user.
        QVERIFY(again.ready && again.notice.isNone());
        QCOMPARE(b.state.query().joins.size(), 1);
        // The ticks come in the order of the selected columns, here email before name, and not in
        // schema order.
        QCOMPARE(b.state.pointerTicks(join.leftColumn), (QStringList{"email", "name"}));

        // Unticking takes the column out of SELECT, GROUP BY, ORDER BY, widths and settings.
        const JoinRule owner = b.state.query().joins.at(0);
        // The grouping, the ordering and the header are put on email so that unticking it has
        // something to take out in each place. The rule was copied above because it is used across
        // these edits.
        b.state.dropGroupBy(QStringLiteral("email"), owner.joinId);
        b.state.dropOrderBy(*owner.table.column(QStringLiteral("email")), owner.table,
                            owner.joinId);
        b.state.setHeader(QStringLiteral("owner_email"), QStringLiteral("E-posta"));
        // The list is the full set of ticks wanted, not a change to it. Before it was email and
        // name: email is missing now and goes, age is new and comes, name stays as it is, hence
        // one added and one removed.
        const BuilderNotice untick = b.state.applyPointerColumns(
            owner.leftColumn, {QStringLiteral("name"), QStringLiteral("age")});
        QCOMPARE(untick.text(), QStringLiteral("1 eklendi, 1 kaldırıldı"));
        QVERIFY(!b.state.isSelected(QStringLiteral("email"), owner.joinId));
        QVERIFY(b.state.query().groupByColumns.isEmpty() && b.state.query().sortRules.isEmpty());
        QVERIFY(!b.widthKeys().contains(QStringLiteral("owner_email")));
        QVERIFY(b.state.metadataOf(QStringLiteral("owner_email")).isEmpty());
        // The same ticks again make no difference, so there is no message either.
        QCOMPARE(b.state
                     .applyPointerColumns(owner.leftColumn,
                                          {QStringLiteral("name"), QStringLiteral("age")})
                     .kind,
                 NoticeKind::none);
    }

    void aSecondPointerToTheSameTableCountsItsJoin()
    {
        Builder b;
        b.select(QStringLiteral("owner"));
        b.state.ensurePointerJoin(b.mainColumn(QStringLiteral("owner")));
        b.select(QStringLiteral("coach"));
        b.state.ensurePointerJoin(b.mainColumn(QStringLiteral("coach")));
        // An automatic join is numbered by the joins its target table already has, not by whether
        // the id is free: coach_Member was not taken, yet owner_Member makes this one
        // coach_Member_1.
        QCOMPARE(b.state.query().joins.at(1).joinId, QStringLiteral("coach_Member_1"));
        b.state.applyPointerColumns(b.mainColumn(QStringLiteral("coach")),
                                    {QStringLiteral("name")});
        // The alias prefix is the id without the table name but with the number, so coach_Member_1
        // and name give coach_1_name.
        QCOMPARE(b.aliases(), (QStringList{"owner", "coach", "coach_1_name"}));
    }

    void aMissingTargetIsSaidAndJoinsNothing_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("no table") << "ghost"
                                  << "Hedef tablo bulunamadı: Missing";
        // Room itself is known, but it lacks the objectId column that the pointer names, so the
        // failure comes one step later than for ghost and has its own text.
        QTest::newRow("no objectId") << "room"
                                     << "objectId kolonu bulunamadı: objectId";
    }
    void aMissingTargetIsSaidAndJoinsNothing()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        Builder b;
        b.select(column);
        const auto joined = b.state.ensurePointerJoin(b.mainColumn(column));
        QVERIFY(!joined.ready);
        QCOMPARE(joined.notice.kind, NoticeKind::error);
        QCOMPARE(joined.notice.text(), text);
        QVERIFY(b.state.query().joins.isEmpty());
        // A failed automatic join does not undo the drop that led to it: the pointer column stays
        // selected as a plain column.
        QVERIFY(b.state.isSelected(column, std::nullopt));
    }

    void thePointerDialogAfterItsJoinWasRemovedAddsItFirst()
    {
        Builder b;
        b.select(QStringLiteral("owner"));
        b.state.ensurePointerJoin(b.mainColumn(QStringLiteral("owner")));
        // This removes the join and leaves owner selected, since owner belongs to the main table.
        // The pointer column is then left without its join.
        b.state.removeJoin(QStringLiteral("owner_Member"));
        // The card's "JOIN kolonlarını düzenle" goes through the automatic join again, so the
        // columns it adds carry a join that exists.
        QVERIFY(b.state
                    .applyPointerColumns(b.mainColumn(QStringLiteral("owner")),
                                         {QStringLiteral("name")})
                    .isNone());
        // The order matters: the join has to be there before the columns are applied, because the
        // new entries take their joinId and table from it.
        QVERIFY(b.state.ensurePointerJoin(b.mainColumn(QStringLiteral("owner"))).ready);
        b.state.applyPointerColumns(b.mainColumn(QStringLiteral("owner")),
                                    {QStringLiteral("name")});
        // Index 1 is the place right after owner, where columns of its join are inserted.
        const SelectedColumn &added = b.state.query().selectedColumns.at(1);
        QVERIFY(b.state.join(*added.joinId));
        // The entry must carry the alias of the join as it is now. With another alias it would
        // select from a table the query does not bring in.
        QCOMPARE(added.table.alias(), b.state.join(*added.joinId)->table.alias());
        QVERIFY(b.state.runCheck().isNone());
    }

    void theCrmDialogOnlyAdds()
    {
        Builder b(true);
        // The CRM tests select by ticking instead of dropping. The result is an entry of the same
        // kind, with the column name as its alias.
        b.state.tick(b.mainColumn(QStringLiteral("owner")), std::nullopt);
        const auto joined = b.state.ensurePointerJoin(b.mainColumn(QStringLiteral("owner")));
        QCOMPARE(joined.notice.text(), QStringLiteral("Sahip için otomatik JOIN eklendi: Üyeler"));
        const ColumnSchema owner = b.mainColumn(QStringLiteral("owner"));
        // The CRM flavour words its messages differently: the count and the target table, where
        // the other flavour says just how many were added and removed.
        QCOMPARE(
            b.state.applyPointerColumns(owner, {QStringLiteral("name"), QStringLiteral("email")})
                .text(),
            QStringLiteral("2 kolon eklendi: Üyeler"));
        // Nothing new, and an untick: no change, no message.
        QVERIFY(b.state.applyPointerColumns(owner, {QStringLiteral("name")}).isNone());
        // The last call left email out, and it is still selected. In the intelligence flavour the
        // same list would have removed it.
        QCOMPARE(b.aliases(), (QStringList{"owner", "owner_name", "owner_email"}));
    }

    // ---- selected columns --------------------------------------------------------------------

    void aDuplicateDropIsRefused()
    {
        Builder b;
        b.select(QStringLiteral("title"));
        // Starts at 0 and not at -1, so the -1 expected below can only have been written by the
        // refused call.
        int at = 0;
        const BuilderNotice again =
            b.state.dropSelect(b.mainColumn(QStringLiteral("title")), b.main(), std::nullopt, &at);
        QCOMPARE(again.text(), QStringLiteral("Bu kolon zaten seçili"));
        QCOMPARE(again.kind, NoticeKind::warning);
        QCOMPARE(at, -1);
        QCOMPARE(b.state.query().selectedColumns.size(), 1);
        // The same name through two joins is two entries.
        const QString one = *b.state.addJoin(JoinType::left, QStringLiteral("Member"),
                                             QStringLiteral("owner"), QStringLiteral("objectId"));
        const QString two = *b.state.addJoin(JoinType::left, QStringLiteral("Member"),
                                             QStringLiteral("coach"), QStringLiteral("objectId"));
        b.selectJoined(one, QStringLiteral("name"));
        b.selectJoined(two, QStringLiteral("name"));
        // What makes a duplicate is the column name together with its join. Both joins were added
        // by hand here, and the second gets no number although both lead to Member: the ids
        // already differ by their left column, so the alias is coach_name and not coach_1_name.
        QCOMPARE(b.aliases(), (QStringList{"title", "owner_name", "coach_name"}));
    }

    void aJoinColumnLandsAfterItsPointerColumn()
    {
        Builder b;
        const QString joinId =
            *b.state.addJoin(JoinType::left, QStringLiteral("Member"), QStringLiteral("owner"),
                             QStringLiteral("objectId"));
        b.selectJoined(joinId, QStringLiteral("email")); // pointer not selected: the end
        b.select(QStringLiteral("owner"));
        b.select(QStringLiteral("title"));
        // Reports the index where the new entry landed.
        int at = -1;
        const JoinRule *join = b.state.join(joinId);
        b.state.dropSelect(*join->table.column(QStringLiteral("name")), join->table, joinId, &at);
        // The list was owner_email, owner, title. The pointer column owner is at 1, so name goes
        // to 2 and title moves back. The owner_email dropped earlier stays in front and does not
        // draw the new column to it.
        QCOMPARE(at, 2);
        QCOMPARE(b.aliases(), (QStringList{"owner_email", "owner", "owner_name", "title"}));
        // The next column of the join goes behind the ones already following owner, so a series of
        // drops keeps its order: age lands after owner_name and still before title.
        b.state.dropSelect(*join->table.column(QStringLiteral("age")), join->table, joinId, &at);
        QCOMPARE(b.aliases(),
                 (QStringList{"owner_email", "owner", "owner_name", "owner_age", "title"}));
    }

    void aliasesFollowThePatternAndStayUnique_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        // Empty text has its own message and does not fall under the pattern's.
        QTest::newRow("empty") << ""
                               << "Alias boş olamaz";
        QTest::newRow("digit first") << "1abc"
                                     << "Alias sadece harf, rakam ve _ içerebilir";
        QTest::newRow("hyphen") << "a-b"
                                << "Alias sadece harf, rakam ve _ içerebilir";
        QTest::newRow("blank") << "a b"
                               << "Alias sadece harf, rakam ve _ içerebilir";
        // Letters means ASCII letters: the ş and the ı are refused, even though the interface is
        // Turkish.
        QTest::newRow("turkish letter") << "başlık"
                                        << "Alias sadece harf, rakam ve _ içerebilir";
        QTest::newRow("another entry's") << "paid"
                                         << "Bu alias zaten kullanılıyor";
        QTest::newRow("underscore first") << "_x"
                                          << "";
        QTest::newRow("capitals and digits") << "Title2B"
                                             << "";
        // Aliases are compared by case, so "Paid" may stand beside "paid".
        QTest::newRow("differs by case only") << "Paid"
                                              << "";
        // An entry is not compared with itself, so confirming an unchanged alias is no duplicate.
        QTest::newRow("its own again") << "title"
                                       << "";
    }
    void aliasesFollowThePatternAndStayUnique()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        Builder b;
        b.select(QStringLiteral("title"));
        b.select(QStringLiteral("paid"));
        // Index 0 is title, and paid is selected just to own the alias that the duplicate row asks
        // for.
        const BuilderNotice said = b.state.updateAlias(0, text);
        QCOMPARE(said.text(), refusal.isEmpty() ? QString() : refusal);
        // A refused text leaves the old alias standing. An empty refusal in the row means the text
        // is accepted.
        QCOMPARE(b.aliases().first(), refusal.isEmpty() ? text : QStringLiteral("title"));
    }

    void aRenamedAliasMovesItsWidthToTheEnd()
    {
        Builder b;
        b.select(QStringLiteral("title"));
        b.select(QStringLiteral("paid"));
        // Width and header are stored under the alias. A rename has to carry both to the new key,
        // or the column would fall back to its defaults.
        b.state.typeWidth(QStringLiteral("title"), QStringLiteral("321"));
        b.state.setHeader(QStringLiteral("title"), QStringLiteral("Başlık"));
        QVERIFY(b.state.updateAlias(0, QStringLiteral("baslik")).isNone());
        // The old key is taken out and the new one added last, so title, paid becomes paid, baslik
        // although title is still the first column.
        QCOMPARE(b.widthKeys(), (QStringList{"paid", "baslik"}));
        QCOMPARE(b.state.widthOf(QStringLiteral("baslik")).width, 321.0);
        QCOMPARE(
            b.state.metadataOf(QStringLiteral("baslik")).value(QStringLiteral("header")).toString(),
            QStringLiteral("Başlık"));
        QVERIFY(b.state.metadataOf(QStringLiteral("title")).isEmpty());
        // Reordering leaves the width order; the defaults bring the list order back.
        b.state.moveSelected(1, 0);
        QCOMPARE(b.aliases(), (QStringList{"paid", "baslik"}));
        // The target is a gap counted before the entry is taken out: 2 is the gap behind the
        // second entry, so paid goes from index 0 to the last place, index 1.
        b.state.moveSelected(0, 2);
        QCOMPARE(b.aliases(), (QStringList{"baslik", "paid"}));
        QCOMPARE(b.widthKeys(), (QStringList{"paid", "baslik"}));
        b.state.restoreDefaults();
        QCOMPARE(b.widthKeys(), (QStringList{"baslik", "paid"}));
        // Default widths differ by column: the boolean paid gets 50, while the text column title
        // gets 200 in the width test below.
        QCOMPARE(b.state.widthOf(QStringLiteral("paid")).width, 50.0);
        // The defaults drop the settings too, so the header set above is gone.
        QVERIFY(b.state.query().columnMetadata.isEmpty());
    }

    void removingAnEntryTakesItsGroupingOrderAndSettings()
    {
        Builder b;
        b.select(QStringLiteral("title"));
        b.select(QStringLiteral("paid"));
        b.state.dropGroupBy(QStringLiteral("title"), std::nullopt);
        b.state.dropOrderBy(b.mainColumn(QStringLiteral("title")), b.main(), std::nullopt);
        b.state.addFilter(b.mainColumn(QStringLiteral("title")), b.main());
        b.state.toggleHidden(QStringLiteral("title"));
        b.state.removeSelected(0);
        QVERIFY(b.state.query().groupByColumns.isEmpty() && b.state.query().sortRules.isEmpty());
        QCOMPARE(b.widthKeys(), QStringList{QStringLiteral("paid")});
        QVERIFY(b.state.query().columnMetadata.isEmpty());
        // The filter on title stays when the column leaves SELECT. A rule stands on the table it
        // reads and does not need the column to be selected.
        QCOMPARE(b.state.filterCount(), 1);
        // "Tümünü Temizle" keeps filters; the CRM untick keeps grouping and order.
        b.state.clearSelected();
        QCOMPARE(b.state.filterCount(), 1);
        Builder crm(true);
        crm.state.tick(crm.mainColumn(QStringLiteral("title")), std::nullopt);
        // The index is that of the selected column, not of the grouping list.
        crm.state.setGrouped(0, true);
        crm.state.addSortOnFirstSelected();
        crm.state.untick(QStringLiteral("title"), std::nullopt);
        QCOMPARE(crm.state.query().groupByColumns.size(), 1);
        QCOMPARE(crm.state.query().sortRules.size(), 1);
        // The CRM untick still takes the width, even though grouping and ordering stay.
        QVERIFY(crm.widthKeys().isEmpty());
    }

    void crmSelectAllReplacesTypedAliases()
    {
        Builder b(true);
        b.state.addJoin(JoinType::left, QStringLiteral("Room"), QStringLiteral("room"),
                        QStringLiteral("code"));
        b.state.tick(b.mainColumn(QStringLiteral("title")), std::nullopt);
        // A typed alias that differs from the column name, so the later list can show whether it
        // was replaced.
        b.state.updateAlias(0, QStringLiteral("typed"));
        QCOMPARE(b.state.updateAlias(0, QStringLiteral("")).text(),
                 QStringLiteral("Alias boş bırakılamaz!"));
        // Eight columns of Lesson and two of Room. Member is not joined, so its columns are not
        // counted.
        QCOMPARE(b.state.selectableCount(), 10);
        b.state.selectAll();
        QCOMPARE(b.state.query().selectedColumns.size(), 10);
        // The list is built anew in schema order: objectId comes first, and title moves to the
        // second place with its default alias instead of "typed".
        QCOMPARE(b.aliases().mid(0, 2), (QStringList{"objectId", "title"}));
        // The joined columns follow the eight of the main table, with the left column of their
        // join as prefix.
        QCOMPARE(b.aliases().mid(8), (QStringList{"room_code", "room_name"}));
        QCOMPARE(b.widthKeys().size(), 10);
        // Selecting owner, coach and ghost this way adds no join for them. The one left is the
        // join to Room added by hand.
        QVERIFY(b.state.query().joins.size() == 1); // no automatic joins
        b.state.clearSelected();
        QVERIFY(b.state.query().selectedColumns.isEmpty() && b.widthKeys().isEmpty());
    }

    // ---- filters -----------------------------------------------------------------------------

    void filtersCountAtEveryDepthAndNestedGroupsGoAlone()
    {
        Builder b;
        QCOMPARE(b.state.filterCount(), 0);
        b.state.addFilter(b.mainColumn(QStringLiteral("title")), b.main());
        b.state.addFilter(b.mainColumn(QStringLiteral("title")), b.main()); // no duplicate check
        // The first rule creates the top-level group, joined with And, and the second goes into
        // the same group.
        QCOMPARE(b.state.query().filterGroups.size(), 1);
        QCOMPARE(b.state.query().filterGroups.at(0).op, GroupOperator::And);
        // A group is addressed by a path of indexes from the top: {0} is the first top-level group
        // and {0, 1} its second subgroup. These three calls make {0, 0}, then {0, 0, 0} inside it,
        // then {0, 1}.
        b.state.addSubGroup({0});
        b.state.addSubGroup({0, 0});
        b.state.addSubGroup({0});
        b.state.setGroupOperator({0, 0}, GroupOperator::Or);
        // Rules enter nested groups through documents; put one in each level by the CRM button.
        QVERIFY(b.state.addFirstColumnRule({0, 0}));
        QVERIFY(b.state.addFirstColumnRule({0, 0, 0}));
        QVERIFY(b.state.addFirstColumnRule({0, 1}));
        // Two rules in the top group and one in each of the three nested groups.
        QCOMPARE(b.state.filterCount(), 5);
        // The Or set on {0, 0} must not reach its parent here or its sibling in the next line.
        QCOMPARE(b.state.group({0})->op, GroupOperator::And);
        QCOMPARE(b.state.group({0, 1})->op, GroupOperator::And);
        b.state.removeGroup({0, 0, 0});
        QCOMPARE(b.state.filterCount(), 4);
        // The size is compared as size_t because QCOMPARE wants the same type on both sides.
        QCOMPARE(b.state.group({0, 0})->subGroups.size(), size_t(0));
        b.state.removeGroup({0, 0});
        // Four rules less the one in the removed group. Paths are positions and not lasting names:
        // what was {0, 1} is now {0, 0}, so a path kept from before a removal may lead to another
        // group.
        QCOMPARE(b.state.filterCount(), 3);
        QCOMPARE(b.state.group({0, 0})->filters.size(), 1); // the former second is now first
        b.state.removeGroup({0}); // a top-level group is never removed here
        QCOMPARE(b.state.query().filterGroups.size(), 1);
        // The last rule removed: the empty groups stay.
        b.state.removeRule({0}, 0);
        // Index 0 again, because the second rule moved up when the first was removed.
        b.state.removeRule({0}, 0);
        b.state.removeRule({0, 0}, 0);
        QCOMPARE(b.state.filterCount(), 0);
        QCOMPARE(b.state.query().filterGroups.size(), 1);
    }

    void ruleValuesAreStoredAsGiven()
    {
        Builder b;
        b.state.addFilter(b.mainColumn(QStringLiteral("paid")), b.main());
        b.state.addFilter(b.mainColumn(QStringLiteral("startsAt")), b.main());
        // A boolean column is offered four operators.
        QCOMPARE(availableOperators(b.mainColumn(QStringLiteral("paid"))).size(), 4);
        // Values are kept as text, for a boolean as well as for a date, and the date is written
        // year first with two-digit month and day.
        b.state.setRuleValue({0}, 0, QStringLiteral("true"));
        b.state.setRuleValue({0}, 1, filterDateText(QDate(2024, 3, 5)));
        const FilterGroup &root = *b.state.group({0});
        QCOMPARE(root.filters.at(0).value, QStringLiteral("true"));
        QCOMPARE(root.filters.at(1).value, QStringLiteral("2024-03-05"));
        // isNull keeps the value for when the operator comes back.
        b.state.setRuleOperator({0}, 1, FilterOperator::isNull);
        b.state.setRuleOperator({0}, 1, FilterOperator::equals);
        QCOMPARE(b.state.group({0})->filters.at(1).value, QStringLiteral("2024-03-05"));
        // The CRM add button with a main table without columns and no joins does nothing.
        DatasetBuilderState empty(crmFlavour());
        TableSchema bare{.table = QStringLiteral("Bare")};
        empty.setSchemas({bare});
        empty.setMainTable(QStringLiteral("Bare"));
        // Creates the group {0} beforehand, so the refusal below comes from the lack of columns
        // and not from a path that leads nowhere.
        empty.ensureRootGroup();
        QVERIFY(!empty.addFirstColumnRule({0}));
        QCOMPARE(empty.filterCount(), 0);
    }

    void aFilterFromASelectedColumnNamesIt()
    {
        Builder b;
        b.select(QStringLiteral("title"));
        const BuilderNotice said = b.state.addFilterFromSelected(0);
        // The message names the column "title" and not by its display name "Başlık".
        QCOMPARE(said.text(), QStringLiteral("title filtreye eklendi"));
        QCOMPARE(b.state.group({0})->filters.at(0).table.alias(), QStringLiteral("main_lesson"));
        b.state.clearFilters();
        // Clearing takes the groups along, while removing rules one by one leaves empty groups
        // behind.
        QVERIFY(b.state.query().filterGroups.isEmpty());
    }

    // ---- grouping and ordering ---------------------------------------------------------------

    void groupByTakesOnlySelectedColumnsOnce()
    {
        Builder b;
        const QString joinId =
            *b.state.addJoin(JoinType::left, QStringLiteral("Member"), QStringLiteral("owner"),
                             QStringLiteral("objectId"));
        QVERIFY(!b.state.groupByAccepts(QStringLiteral("name"), joinId));
        QCOMPARE(b.state.dropGroupBy(QStringLiteral("name"), joinId).text(),
                 QStringLiteral("Gruplamak için önce SELECT'e ekleyin"));
        b.selectJoined(joinId, QStringLiteral("name"));
        QVERIFY(b.state.groupByAccepts(QStringLiteral("name"), joinId));
        // The same column name without a join id means the main table, which is a different column
        // and is not selected.
        QVERIFY(!b.state.groupByAccepts(QStringLiteral("name"), std::nullopt));
        QVERIFY(b.state.dropGroupBy(QStringLiteral("name"), joinId).isNone());
        QCOMPARE(b.state.dropGroupBy(QStringLiteral("name"), joinId).text(),
                 QStringLiteral("Bu kolon zaten gruplanıyor"));
        QCOMPARE(b.state.query().groupByColumns.size(), 1);
        // A quick-choice chip toggles the same list.
        b.state.setGrouped(0, true);
        // Switching on what is already grouped neither adds a second entry nor takes it out. The
        // call sets a state and does not toggle.
        QCOMPARE(b.state.query().groupByColumns.size(), 1);
        b.state.setGrouped(0, false);
        QVERIFY(b.state.query().groupByColumns.isEmpty());
    }

    void orderingRefusesASecondRuleOnATableAlias()
    {
        Builder b;
        // Lesson joined to itself gives two columns named title that differ just by the alias of
        // their table.
        const QString joinId =
            *b.state.addJoin(JoinType::left, QStringLiteral("Lesson"), QStringLiteral("objectId"),
                             QStringLiteral("objectId"));
        QVERIFY(b.state.dropOrderBy(b.mainColumn(QStringLiteral("title")), b.main(), std::nullopt)
                    .isNone());
        QCOMPARE(b.state.dropOrderBy(b.mainColumn(QStringLiteral("title")), b.main(), std::nullopt)
                     .text(),
                 QStringLiteral("Bu kolonda zaten sıralama var"));
        const JoinRule self = *b.state.join(joinId);
        // Accepted although the name matches the first rule, since the table alias is a different
        // one.
        QVERIFY(b.state.dropOrderBy(*self.table.column(QStringLiteral("title")), self.table, joinId)
                    .isNone());
        QVERIFY(b.state.dropOrderBy(b.mainColumn(QStringLiteral("paid")), b.main(), std::nullopt)
                    .isNone());
        QCOMPARE(sortNames(b.state.query().sortRules), (QStringList{"title", "title", "paid"}));
        // Index 2 is paid. Its direction marks it, so the moves below can be followed and the
        // direction is seen to travel with the rule.
        b.state.setSortDescending(2, true);
        // The third to the top; then the first after the second (one less after).
        b.state.moveSort(2, 0);
        QCOMPARE(sortNames(b.state.query().sortRules),
                 (QStringList{"paid desc", "title", "title"}));
        // Both titles read the same in the list above, so the join id shows that the joined one is
        // last and the two kept their order.
        QCOMPARE(b.state.query().sortRules.at(2).joinId, joinId);
        // As with the selected columns, the target is counted before the rule is taken out. Moving
        // 0 to gap 2 in "paid desc, title, title" puts paid between the two titles, at index 1.
        b.state.moveSort(0, 2);
        QCOMPARE(sortNames(b.state.query().sortRules),
                 (QStringList{"title", "paid desc", "title"}));
        b.state.clearSort();
        QVERIFY(b.state.query().sortRules.isEmpty());
    }

    void crmSortingAddsOnTheFirstSelectedColumn()
    {
        Builder b(true);
        // With nothing selected there is no column to sort on, so the call returns false and adds
        // no rule.
        QVERIFY(!b.state.addSortOnFirstSelected());
        b.state.tick(b.mainColumn(QStringLiteral("title")), std::nullopt);
        b.state.tick(b.mainColumn(QStringLiteral("paid")), std::nullopt);
        QVERIFY(b.state.addSortOnFirstSelected());
        // A second rule on the same column is accepted here, unlike in dropOrderBy. The user then
        // picks another column for it.
        QVERIFY(b.state.addSortOnFirstSelected());
        b.state.setSortDescending(1, true);
        // The first number is the rule and the second the selected column, here paid. The
        // direction set just before stays when the column changes.
        b.state.setSortColumn(1, 1);
        QCOMPARE(sortNames(b.state.query().sortRules), (QStringList{"title", "paid desc"}));
    }

    // ---- widths and column settings ----------------------------------------------------------

    void widthsFollowTheirModeAndRefuseWhatCannotBeLaidOut_data()
    {
        QTest::addColumn<bool>("crm");
        QTest::addColumn<QString>("steps"); // mode letters and typed texts, by "|"
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("minimum"); // -1: none
        // "E" makes the width flexible and "S" makes it fixed. The 350 is typed as a minimum, and
        // going back to fixed drops it and starts from title's default of 200 with no minimum.
        QTest::newRow("Esnek then Sabit: the default") << false << "E|350|S" << 200.0 << -1.0;
        QTest::newRow("a fixed width typed") << false << "240" << 240.0 << -1.0;
        QTest::newRow("not a number: the default") << false << "240|abc" << 200.0 << -1.0;
        // The flavours part here: after 240, a typed 0 or negative fixed width falls back to the
        // default 200 in intelligence, while in CRM the 240 stays, as the crm rows below show.
        QTest::newRow("intelligence fixed 0: the default") << false << "240|0" << 200.0 << -1.0;
        QTest::newRow("intelligence fixed negative: the default")
            << false << "240|-5" << 200.0 << -1.0;
        QTest::newRow("crm fixed 0: kept") << true << "240|0" << 240.0 << -1.0;
        QTest::newRow("crm fixed negative: kept") << true << "240|-5" << 240.0 << -1.0;
        // In flexible mode the typed number is the minimum and the width itself is 0.
        QTest::newRow("a minimum typed") << false << "E|120.5" << 0.0 << 120.5;
        // A minimum that cannot be used leaves the last good one, 120, in both flavours. It does
        // not fall back to a default as the fixed width does.
        QTest::newRow("intelligence minimum 0: kept") << false << "E|120|0" << 0.0 << 120.0;
        QTest::newRow("crm minimum negative: kept") << true << "E|120|-1" << 0.0 << 120.0;
        // Choosing the mode the column already has must not reset it, or the typed 240 would
        // become 200.
        QTest::newRow("the mode it has: nothing") << false << "240|S" << 240.0 << -1.0;
    }
    void widthsFollowTheirModeAndRefuseWhatCannotBeLaidOut()
    {
        QFETCH(bool, crm);
        QFETCH(QString, steps);
        QFETCH(double, width);
        QFETCH(double, minimum);
        Builder b(crm);
        if (crm)
            b.state.tick(b.mainColumn(QStringLiteral("title")), std::nullopt);
        else
            b.select(QStringLiteral("title"));
        // The steps run in the order written, and a typed text is read by the mode in force at
        // that point.
        for (const QString &step : steps.split(u'|')) {
            if (step == QLatin1String("E") || step == QLatin1String("S"))
                b.state.setWidthFlexible(QStringLiteral("title"), step == QLatin1String("E"));
            else
                b.state.typeWidth(QStringLiteral("title"), step);
        }
        const report::TableSize size = b.state.widthOf(QStringLiteral("title"));
        QCOMPARE(size.width, width);
        // No typed minimum in the rows is expected to be stored as -1, so -1 can stand for "none".
        QCOMPARE(size.minSize.value_or(-1), minimum);
    }

    void columnSettingsAndTheirLinkPreview()
    {
        Builder b;
        b.select(QStringLiteral("title"));
        b.select(QStringLiteral("owner"));
        const QString key = QStringLiteral("title");
        b.state.toggleHidden(key);
        QCOMPARE(b.state.metadataOf(key).value(QStringLiteral("hidden")).toBool(), true);
        b.state.toggleHidden(key);
        // Showing the column again takes the key out instead of storing false, so an untouched
        // column and one toggled twice have the same settings.
        QVERIFY(!b.state.metadataOf(key).contains(QStringLiteral("hidden")));
        b.state.setHeader(key, QStringLiteral(" Ders "));
        // Spaces around a header are kept as typed, while an empty text removes the key.
        QCOMPARE(b.state.metadataOf(key).value(QStringLiteral("header")).toString(),
                 QStringLiteral(" Ders "));
        b.state.setHeader(key, QString());
        QVERIFY(!b.state.metadataOf(key).contains(QStringLiteral("header")));
        QVERIFY(b.state.routePreview(key).isEmpty());
        b.state.setRoute(key, QStringLiteral("profilGoruntule"));
        // Without a chosen source the link takes its value from the column it sits on, which is
        // title here.
        QCOMPARE(b.state.routePreview(key), QStringLiteral("profilGoruntule  ←  title"));
        b.state.setRouteSource(key, QStringLiteral("owner"));
        QCOMPARE(b.state.routePreview(key), QStringLiteral("profilGoruntule  ←  owner"));
        // The source column removed: the key stays stored, the preview shows the card's own.
        b.state.removeSelected(1);
        QCOMPARE(b.state.metadataOf(key).value(QStringLiteral("routeParamColumnKey")).toString(),
                 QStringLiteral("owner"));
        QCOMPARE(b.state.routePreview(key), QStringLiteral("profilGoruntule  ←  title"));
        // Choosing the column itself is the default, so nothing is stored for it and the old
        // source is removed.
        b.state.setRouteSource(key, key);
        QVERIFY(!b.state.metadataOf(key).contains(QStringLiteral("routeParamColumnKey")));
        // A source is stored again so that clearing the route has one to take along. Otherwise the
        // empty settings at the end would show nothing about it.
        b.state.setRouteSource(key, QStringLiteral("owner"));
        // No route: the source goes with it.
        b.state.setRoute(key, std::nullopt);
        QVERIFY(b.state.metadataOf(key).isEmpty());
    }

    // ---- checks and documents ----------------------------------------------------------------

    void runAndSaveChecks_data()
    {
        QTest::addColumn<bool>("crm");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("refusal");
        // The builder has its main table here, and a table without a selected column is still not
        // enough.
        QTest::newRow("no column") << false << ""
                                   << "Lütfen tablo ve kolon seçin";
        // A null alias and an empty one both count as missing, and the objectId with alias "id"
        // between them is not listed. Title is named by its display name, while paid has none and
        // shows its column name.
        QTest::newRow("two without alias") << false << "aliases"
                                           << "Alias eksik: Başlık, paid";
        QTest::newRow("crm: two without alias") << true << "aliases"
                                                << "Şu kolonların alias'ı eksik: Başlık, paid";
        QTest::newRow("complete") << false << "complete"
                                  << "";
    }
    void runAndSaveChecks()
    {
        QFETCH(bool, crm);
        QFETCH(QString, content);
        QFETCH(QString, refusal);
        Builder b(crm);
        if (!content.isEmpty()) {
            // An imported document may carry columns without alias.
            QJsonObject plain = QJsonDocument::fromJson(R"({"table": "Lesson", "columns": [
                {"name": "title", "table": "Lesson", "tableAlias": "main_lesson", "alias": null},
                {"name": "objectId", "table": "Lesson", "tableAlias": "main_lesson", "alias": "id"},
                {"name": "paid", "table": "Lesson", "tableAlias": "main_lesson", "alias": ""}]})")
                                    .object();
            if (content == QLatin1String("complete")) {
                plain = QJsonDocument::fromJson(R"({"table": "Lesson", "columns": [
                    {"name": "title", "table": "Lesson", "tableAlias": "main_lesson", "alias": "t"}]})")
                            .object();
            }
            // An empty string means the document was taken over. Any other text is the reason for
            // a refusal.
            QCOMPARE(b.state.importDocument(plain), QString());
        }
        QCOMPARE(b.state.runCheck().text(), refusal.isEmpty() ? QString() : refusal);
        // Saving makes the same checks as running, in the same words. The next test shows the one
        // it adds.
        QCOMPARE(b.state.saveCheck().text(), refusal.isEmpty() ? QString() : refusal);
    }

    void aStoredQueryNotReadBlocksSavingOnly()
    {
        Builder b;
        b.select(QStringLiteral("title"));
        b.state.setStoredQueryUnread(true);
        // The flag concerns the stored query that a save would replace, so running what is on
        // screen stays allowed.
        QVERIFY(b.state.runCheck().isNone());
        QCOMPARE(b.state.saveCheck().key, QStringLiteral("dsb_kayitli_sorgu_okunmadi"));
        QCOMPARE(b.state.saveCheck().kind, NoticeKind::error);
        b.state.setStoredQueryUnread(false);
        QVERIFY(b.state.saveCheck().isNone());
    }

    void aRefusedImportChangesNothing()
    {
        Builder b;
        b.select(QStringLiteral("title"));
        // A copy and not a reference, as a reference would follow any change and the comparison
        // below could not fail.
        const DatasetQuery before = b.state.query();
        QVERIFY(!b.state
                     .importDocument(
                         QJsonDocument::fromJson(R"({"table": "Nope", "columns": []})").object())
                     .isEmpty());
        QCOMPARE(b.aliases(), QStringList{QStringLiteral("title")});
        QCOMPARE(b.state.query().columnSizes, before.columnSizes);
        // Export and import give the same query back.
        b.state.setHeader(QStringLiteral("title"), QStringLiteral("Ders"));
        b.state.typeWidth(QStringLiteral("title"), QStringLiteral("222"));
        // The text is kept as bytes, because the import needs it twice: once parsed and once for
        // the order of its keys.
        const QByteArray text = b.state.savedDocument().toJson();
        Builder other;
        // A QJsonObject sorts its keys by name, so the order in which the widths were written is
        // lost in parsing. DocumentOrder reads it from the text and hands it to the import.
        QCOMPARE(other.state.importDocument(QJsonDocument::fromJson(text).object(),
                                            DocumentOrder::ofText(text)),
                 QString());
        // Compared byte for byte, so a changed order counts as a difference just like a changed
        // value.
        QCOMPARE(other.state.savedDocument().toJson(), text);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TstDatasetBuilderState)
#include "tst_dataset_builder_state.moc"
