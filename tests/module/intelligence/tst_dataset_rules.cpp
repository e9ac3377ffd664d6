// The dataset builder's plain rules: reading the schema, classing types and offering operators,
// folding names, making join ids and aliases, and keeping the width table.
#include "dataset_fixture.h"
#include "module/intelligence/public/dataset/dataset_widths.h"

#include <QSet>
#include <QtTest>

using namespace intelligence::dataset;
using namespace datasetfixture;

// Tests the small rules one by one, without building a whole query document. Schemas come from a
// reply, types decide the operators on offer, names are folded into ids and aliases, and column
// keys lead into the width table. Several rules build on each other: a join's alias is made from
// its id by folding, and widths are stored under the column's key. A change in folding or in keys
// therefore shows up in more than one test.
class TstDatasetRules : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds the reply's "data" list as raw JSON, the flavour, a part of the expected
    // error (empty for success) and the number of target columns kept.
    void schemaReaderReadsOrRefusesTheWholeReply_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("crm");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("targetColumns");

        const QByteArray plain = R"([{"table": "T", "columns": [{"name": "a", "type": "text"}]}])";
        QTest::newRow("plain table") << plain << false << QString() << 0;
        // An explicit null means the same as a missing "pointer" key: the column simply points
        // nowhere.
        QTest::newRow("pointer null")
            << QByteArray(
                   R"([{"table": "T", "columns": [{"name": "a", "type": "text", "pointer": null}]}])")
            << false << QString() << 0;
        // The same payload goes through both flavours in the next two rows, so the count of 0 or 1
        // depends on the flavour alone.
        const QByteArray targets =
            R"([{"table": "T", "columns": [{"name": "a", "type": "text", "pointer": {"table": "U", "column": "id", "targetColumns": [{"name": "x", "type": "text"}]}}]}])";
        QTest::newRow("targets dropped by the intelligence flavour")
            << targets << false << QString() << 0;
        QTest::newRow("targets kept by the crm flavour") << targets << true << QString() << 1;
        // Checking comes before dropping. Even the flavour that discards target columns refuses a
        // reply in which they are not a list.
        QTest::newRow("targets not a list fail although not kept")
            << QByteArray(
                   R"([{"table": "T", "columns": [{"name": "a", "type": "text", "pointer": {"table": "U", "column": "id", "targetColumns": 3}}]}])")
            << false << QStringLiteral("targetColumns") << 0;
        QTest::newRow("name not text")
            << QByteArray(R"([{"table": "T", "columns": [{"name": 1, "type": "text"}]}])") << false
            << QStringLiteral("\"name\"") << 0;
        QTest::newRow("columns missing")
            << QByteArray(R"([{"table": "T"}])") << false << QStringLiteral("columns") << 0;
        QTest::newRow("element not a map") << QByteArray(R"([{"table": "T", "columns": [3]}])")
                                           << false << QStringLiteral("nesne") << 0;
        // The first table is well formed, but it is not returned, because a partly read schema
        // would look like a complete one.
        QTest::newRow("second table bad abandons the first")
            << QByteArray(R"([{"table": "T", "columns": []}, {"table": 5, "columns": []}])")
            << false << QStringLiteral("\"table\"") << 0;
    }
    void schemaReaderReadsOrRefusesTheWholeReply()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, crm);
        QFETCH(QString, error);
        QFETCH(int, targetColumns);
        // A data text with a typing slip would turn into an empty list here and read as a schema
        // without tables, so keep the row literals valid.
        const QJsonObject result{{QStringLiteral("data"), QJsonDocument::fromJson(data).array()}};
        const SchemaRead read = readSchemas(result, crm ? crmFlavour() : intelligenceFlavour());
        if (!error.isEmpty()) {
            QVERIFY2(read.error.contains(error), qPrintable(read.error));
            // A refused reply must leave no tables at all, not just report an error.
            QVERIFY(read.tables.isEmpty());
            return;
        }
        QVERIFY2(read.ok(), qPrintable(read.error));
        // Reads the first column of the first table, so a success row needs at least one table
        // with one column.
        const ColumnSchema &column = read.tables.first().columns->first();
        // A column without a pointer counts as 0. The number alone cannot tell a missing pointer
        // from one whose targets were dropped.
        QCOMPARE(int(column.pointer ? column.pointer->targetColumns.size() : 0), targetColumns);
    }

    void schemaFieldsAndCopies()
    {
        const TableSchema members = table(QStringLiteral("Members"));
        QCOMPARE(members.label(), QStringLiteral("Üyeler"));
        QCOMPARE(members.column(QStringLiteral("name"))->label(), QStringLiteral("Ad"));
        QCOMPARE(members.column(QStringLiteral("packageId"))->pointer->table,
                 QStringLiteral("Packages"));
        QVERIFY(!members.column(QStringLiteral("age"))->pointer);
        // Giving a table another alias must be cheap and must leave the source alone. The checks
        // below compare the column list's address to show that it is shared and not duplicated,
        // and then that the source still has no alias.
        const TableSchema copy = members.copyWith(QStringLiteral("t_x"));
        QCOMPARE(copy.alias(), QStringLiteral("t_x"));
        QCOMPARE(copy.columns.get(), members.columns.get());
        QVERIFY(!members.tableAlias);
        // A reply without a "data" key is not an error. It reads as a schema without tables.
        QVERIFY(readSchemas({}, intelligenceFlavour()).ok());
    }

    // Identity is the column name together with the join id. The alias plays no part, so renaming
    // a column does not make it another column.
    void selectedColumnsAreEqualByNameAndJoin()
    {
        const TableSchema main = members();
        const TableSchema joined =
            table(QStringLiteral("Packages")).copyWith(QStringLiteral("t_p"));
        const SelectedColumn ofMain = pick(main, QStringLiteral("name"), QStringLiteral("a"));
        const SelectedColumn ofJoin = pick(joined, QStringLiteral("name"), QStringLiteral("b"),
                                           QStringLiteral("packageId_Packages"));
        const SelectedColumn again = pick(joined, QStringLiteral("name"), QStringLiteral("c"),
                                          QStringLiteral("packageId_Packages"));
        QVERIFY(!(ofMain == ofJoin));
        QVERIFY(ofJoin == again);
        // The set needs the hash to agree with equality. ofJoin and again differ only in alias, so
        // three values leave two entries. If the hash took in the alias, both could stay.
        QCOMPARE(QSet<SelectedColumn>({ofMain, ofJoin, again}).size(), 2);
        FilterGroup a;
        FilterGroup b;
        // Fills one new group and looks at the other, so default groups are shown not to share a
        // filter list.
        a.filters.append(FilterRule());
        QVERIFY(b.filters.isEmpty());
        QCOMPARE(a.op, GroupOperator::And);
    }

    // operators is the length of the offered list: 13 for text, 9 for numbers and dates, 4 for
    // booleans.
    void typesClassAndOfferOperators_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<bool>("date");
        QTest::addColumn<bool>("boolean");
        QTest::addColumn<int>("operators");
        QTest::addColumn<QString>("icon");

        QTest::newRow("double precision")
            << "double precision" << true << false << false << 9 << "numbers";
        QTest::newRow("integer") << "integer" << true << false << false << 9 << "numbers";
        QTest::newRow("Integer is text")
            << "Integer" << false << false << false << 13 << "text_fields";
        QTest::newRow("timestamp with time zone")
            << "timestamp with time zone" << false << true << false << 9 << "calendar_today";
        QTest::newRow("date") << "date" << false << true << false << 9 << "calendar_today";
        QTest::newRow("boolean") << "boolean" << false << false << true << 4 << "check_box";
        QTest::newRow("text") << "text" << false << false << false << 13 << "text_fields";
        // A made-up type that matches two classes at once. Both marks are true, and boolean wins
        // over date for the operator list (4, not 9) as well as for the icon.
        QTest::newRow("bool and date: boolean first for operators, numeric first for marks")
            << "booldate" << false << true << true << 4 << "check_box";
    }
    void typesClassAndOfferOperators()
    {
        QFETCH(QString, type);
        QFETCH(bool, numeric);
        QFETCH(bool, date);
        QFETCH(bool, boolean);
        QFETCH(int, operators);
        QFETCH(QString, icon);
        QCOMPARE(isNumericType(type), numeric);
        QCOMPARE(isDateType(type), date);
        QCOMPARE(isBooleanType(type), boolean);
        const QList<FilterOperator> offered = availableOperators({.name = {}, .type = type});
        QCOMPARE(offered.size(), operators);
        // Of the rows here, just those treated as text may offer the contains and list operators.
        // Both are tied to the full count of 13 so that neither slips into a shorter list.
        const bool textOnly = offered.contains(FilterOperator::contains);
        QCOMPARE(textOnly, operators == 13);
        QCOMPARE(offered.contains(FilterOperator::inList), operators == 13);
        QCOMPARE(typeMark(type).icon, icon);
    }

    void operatorsHaveOneNameAndLabelEach()
    {
        QSet<QString> names;
        // Uses the list for text because it is the longest one offered. Each name has to lead back
        // to its operator, since saved documents store the name.
        for (FilterOperator op : availableOperators({.name = {}, .type = QStringLiteral("text")})) {
            QCOMPARE(operatorFromName(operatorName(op)), op);
            names.insert(operatorLabel(op));
        }
        // Labels are gathered in a set, so two operators with the same label would bring the size
        // below 13.
        QCOMPARE(names.size(), 13);
        QCOMPARE(operatorLabel(FilterOperator::inList), QStringLiteral("Liste İçinde (IN)"));
        // Filter operator names must match exactly, while group operator names below are accepted
        // in any of the tested capitals. An unknown name yields nothing instead of a default.
        QCOMPARE(operatorFromName(QStringLiteral("EQUALS")), std::nullopt);
        QCOMPARE(joinTypeFromName(QStringLiteral("full")), JoinType::full);
        QCOMPARE(joinTypeFromName(QStringLiteral("cross")), std::nullopt);
        QCOMPARE(groupOperatorFromName(QStringLiteral("AND")), GroupOperator::And);
        QCOMPARE(groupOperatorFromName(QStringLiteral("Or")), GroupOperator::Or);
        QCOMPARE(groupOperatorFromName(QStringLiteral("xor")), std::nullopt);
    }

    void foldingNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        // The whole run of two blanks, hyphen and two blanks becomes a single underscore, not
        // five.
        QTest::newRow("blanks around a hyphen") << "Gelir  -  Gider"
                                                << "gelir_gider";
        QTest::newRow("turkish letters") << "Üye_Kayıt"
                                         << "uye_kayit";
        QTest::newRow("capital I is i, dotted İ too") << "IİıŞĞÇÖ"
                                                      << "iiisgco";
        // A point becomes an underscore and the double underscore shrinks to one, while the digit
        // stays.
        QTest::newRow("digits, points, underscores kept") << "a.b_2__c"
                                                          << "a_b_2_c";
        // Blanks at the ends become underscores and are not trimmed away, so the result can begin
        // or end with one.
        QTest::newRow("edges stay") << " x "
                                    << "_x_";
    }
    void foldingNames()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(foldName(text), folded);
    }

    // Ids must differ because selected columns refer to a join by its id, and the join's SQL alias
    // is derived from it.
    void joinIdsStayDistinct()
    {
        const TableSchema t{.table = QStringLiteral("T")};
        const TableSchema u{.table = QStringLiteral("U")};
        const ColumnSchema a{.name = QStringLiteral("a"), .type = QStringLiteral("text")};
        const ColumnSchema b{.name = QStringLiteral("b"), .type = QStringLiteral("text")};
        QList<JoinRule> joins;
        // Makes an id and appends the join at once, because uniqueJoinId looks at the joins
        // already present. The right column plays no part here, so the left one fills its place.
        const auto add = [&](const ColumnSchema &left, const TableSchema &joined) {
            const QString id = uniqueJoinId(left, joined, joins);
            joins.append({.type = JoinType::left,
                          .table = joined.copyWith(joinTableAlias(id)),
                          .leftColumn = left,
                          .rightColumn = left,
                          .joinId = id});
            return id;
        };
        QCOMPARE(add(a, t), QStringLiteral("a_T"));
        // The suffix counts the joins already made to the same table and not repeats of the id:
        // b_T is still free, but T has one join, so the result is b_T_1. U starts from its own
        // count and gets no suffix.
        QCOMPARE(add(b, t), QStringLiteral("b_T_1"));
        QCOMPARE(add(a, t), QStringLiteral("a_T_2"));
        QCOMPARE(add(a, u), QStringLiteral("a_U"));
        // The count of T's joins after a removal would repeat an id a remaining join has.
        joins.clear();
        QCOMPARE(add(a, t), QStringLiteral("a_T"));
        QCOMPARE(add(b, t), QStringLiteral("b_T_1"));
        // Leaves only b_T_1. The count for T is now 1, which would give b_T_1 again, so the number
        // has to move on to 2.
        joins.removeFirst();
        QCOMPARE(add(b, t), QStringLiteral("b_T_2"));
        QSet<QString> aliases;
        for (const JoinRule &join : joins)
            aliases.insert(join.table.alias());
        // Folding could make two different ids equal, so the aliases are checked for being
        // distinct as well as the ids.
        QCOMPARE(aliases.size(), joins.size());
        QCOMPARE(joinTableAlias(QStringLiteral("Üye_Kayıt")), QStringLiteral("t_uye_kayit"));
    }

    // The arguments are the column, its table, the join id if any, the columns already selected
    // and the main table. The price case gets a prefix although no selected column bears that
    // name, whereas age from a self-join stays plain.
    void autoAliases()
    {
        const TableSchema main = members();
        const TableSchema packages = table(QStringLiteral("Packages"));
        const ColumnSchema name = *main.column(QStringLiteral("name"));
        // The first main-table column keeps its plain name.
        QCOMPARE(autoAlias(name, QStringLiteral("Members"), std::nullopt, {}, main),
                 QStringLiteral("name"));
        // A joined column of a name already selected takes the join id's left column as prefix.
        const QList<SelectedColumn> selected{
            pick(main, QStringLiteral("name"), QStringLiteral("name"))};
        // From the id packageId_Packages the ending _Packages is cut, and the rest, packageId, is
        // set before the column name.
        QCOMPARE(autoAlias(*packages.column(QStringLiteral("name")), QStringLiteral("Packages"),
                           QStringLiteral("packageId_Packages"), selected, main),
                 QStringLiteral("packageId_name"));
        // An id read from a document has no "_<table>": the whole id is the prefix.
        QCOMPARE(autoAlias(*packages.column(QStringLiteral("price")), QStringLiteral("Packages"),
                           QStringLiteral("imported_0"), selected, main),
                 QStringLiteral("imported_0_price"));
        // A main-table column whose name a join brought in first gets the folded table label.
        const QList<SelectedColumn> joinedFirst{pick(packages.copyWith(QStringLiteral("t_p")),
                                                     QStringLiteral("name"), QStringLiteral("name"),
                                                     QStringLiteral("packageId_Packages"))};
        // Here the main-table column comes second. It has no join id to take a prefix from, so the
        // table's label Üyeler is folded to uyeler and used instead.
        QCOMPARE(autoAlias(name, QStringLiteral("Members"), std::nullopt, joinedFirst, main),
                 QStringLiteral("uyeler_name"));
        // A self-join's first column of a new name is plain.
        QCOMPARE(autoAlias(*main.column(QStringLiteral("age")), QStringLiteral("Members"),
                           QStringLiteral("objectId_Members"), selected, main),
                 QStringLiteral("age"));
    }

    // The key under which a column's width is stored. It is the alias when there is one, else the
    // table name and column name joined by a point.
    void columnKeys()
    {
        const TableSchema main = members();
        QCOMPARE(columnKey(pick(main, QStringLiteral("age"), QStringLiteral("yas"))),
                 QStringLiteral("yas"));
        // An empty alias is still an alias: the key is empty and does not fall back to
        // Members.age. Only a missing alias does that.
        QCOMPARE(columnKey(pick(main, QStringLiteral("age"), QString())), QString());
        QCOMPARE(columnKey(pick(main, QStringLiteral("age"), std::nullopt)),
                 QStringLiteral("Members.age"));
    }

    // Follows one width table through adding, resizing, renaming and removing, then builds a fresh
    // one. The steps depend on each other, so the expected key lists hold only in this order.
    void widthTableFollowsTheSelection()
    {
        const TableSchema main = members();
        const SelectedColumn active =
            pick(main, QStringLiteral("active"), QStringLiteral("active"));
        const SelectedColumn age = pick(main, QStringLiteral("age"), QStringLiteral("age"));
        const SelectedColumn name = pick(main, QStringLiteral("name"), QStringLiteral("name"));
        WidthTable widths;
        // The last argument says whether the column is now selected: true adds a default width,
        // false removes the entry.
        updateColumnSize(widths, active, true);
        updateColumnSize(widths, age, true);
        updateColumnSize(widths, name, true);
        // The default depends on the type: 50 for the boolean, 200 for the number.
        QCOMPARE(widths.value(QStringLiteral("active"))->width, 50.0);
        QCOMPARE(widths.value(QStringLiteral("age"))->width, 200.0);
        widths.set(QStringLiteral("age"), report::TableSize(0, 120));
        updateColumnSize(widths, age, true); // already there: kept
        QCOMPARE(*widths.value(QStringLiteral("age")), report::TableSize(0, 120));
        // An alias renamed moves its width to the end; reordering the list changes nothing.
        widths.rename(QStringLiteral("active"), QStringLiteral("aktif"));
        // The keys were active, age, name. Renaming takes the first out and appends it as aktif,
        // and its width of 50 goes along.
        QCOMPARE(widths.keys(), QStringList({"age", "name", "aktif"}));
        QCOMPARE(widths.value(QStringLiteral("aktif"))->width, 50.0);
        updateColumnSize(widths, name, false);
        QCOMPARE(widths.keys(), QStringList({"age", "aktif"}));
        // Rebuilding follows the list; a shared key keeps the first column's width.
        const SelectedColumn sharedKey =
            pick(main, QStringLiteral("active"), QStringLiteral("age"));
        // sharedKey is the boolean column under the alias age. Were it to overwrite the earlier
        // entry, the width would be 50. It stays 200, and the key appears once.
        const WidthTable rebuilt = initializeColumnSizes({name, age, sharedKey});
        QCOMPARE(rebuilt.keys(), QStringList({"name", "age"}));
        QCOMPARE(rebuilt.value(QStringLiteral("age"))->width, 200.0);
    }

    // Each row gives a stored text with the keys and widths expected from it, or part of an error
    // message, in which case no table is returned.
    void storedWidthsReadInTheTextsOrder_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QList<double>>("widths");

        // The keys z, a, m are chosen because sorting would give a, m, z. The row also covers a
        // size of 0, which is kept and not replaced by the default, and an entry without
        // "minSize".
        QTest::newRow("out of alphabetical order")
            << QByteArray(
                   R"({"columnSizes": {"z": {"size": 80, "minSize": null}, "a": {"size": 0, "minSize": 150}, "m": {"size": 90}}})")
            << QStringList{"z", "a", "m"} << QString() << QList<double>{80, 0, 90};
        QTest::newRow("no size reads 200") << QByteArray(R"({"columnSizes": {"x": {}}})")
                                           << QStringList{"x"} << QString() << QList<double>{200};
        // Having no stored widths is not an error: the result is an empty table, unlike the
        // refused rows below.
        QTest::newRow("absent") << QByteArray("{}") << QStringList{} << QString()
                                << QList<double>{};
        QTest::newRow("not an object") << QByteArray(R"({"columnSizes": [1]})") << QStringList{}
                                       << QStringLiteral("nesne") << QList<double>{};
        QTest::newRow("member not an object")
            << QByteArray(R"({"columnSizes": {"a": 5}})") << QStringList{}
            << QStringLiteral("columnSizes.a") << QList<double>{};
        // The digits "80" in quotes are not converted: a size has to be a JSON number.
        QTest::newRow("size a text") << QByteArray(R"({"columnSizes": {"a": {"size": "80"}}})")
                                     << QStringList{} << QStringLiteral("sayı") << QList<double>{};
        // The size is valid here, but a bad minSize still refuses the whole table.
        QTest::newRow("minSize a text")
            << QByteArray(R"({"columnSizes": {"a": {"size": 1, "minSize": "x"}}})") << QStringList{}
            << QStringLiteral("sayı") << QList<double>{};
    }
    void storedWidthsReadInTheTextsOrder()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QStringList, keys);
        QFETCH(QString, error);
        QFETCH(QList<double>, widths);
        const QJsonObject document = QJsonDocument::fromJson(payload).object();
        // The values come from the parsed object and the key order from the text, as the object
        // alone would hand the keys over sorted. A missing key gives an undefined value, which is
        // the absent row.
        const WidthRead read = readWidths(document.value(QStringLiteral("columnSizes")),
                                          DocumentOrder::ofText(payload).columnSizes);
        if (!error.isEmpty()) {
            QVERIFY(!read.table);
            QVERIFY2(read.error.contains(error), qPrintable(read.error));
            return;
        }
        QVERIFY2(read.table, qPrintable(read.error));
        QCOMPARE(read.table->keys(), keys);
        QList<double> read_widths;
        // Walks the entries in stored order, so the comparison checks the widths and their
        // sequence together.
        for (const auto &entry : read.table->entries())
            read_widths.append(entry.second.width);
        QCOMPARE(read_widths, widths);
        // Only the first row has three keys, so the checks by name run for that row alone. On the
        // others these lookups would find no entry.
        if (keys.size() == 3) {
            // A null "minSize" and a missing one both read as no minimum, as z and m show.
            QCOMPARE(read.table->value(QStringLiteral("z"))->minSize, std::nullopt);
            QCOMPARE(read.table->value(QStringLiteral("a"))->minSize, 150.0);
            QCOMPARE(read.table->value(QStringLiteral("m"))->minSize, std::nullopt);
            // Written back in the same order, with "minSize" always present.
            QCOMPARE(
                widthsToJson(*read.table).toJson(),
                QByteArray(
                    R"({"z":{"size":80,"minSize":null},"a":{"size":0,"minSize":150},"m":{"size":90,"minSize":null}})"));
        }
    }
};

QTEST_GUILESS_MAIN(TstDatasetRules)
#include "tst_dataset_rules.moc"
