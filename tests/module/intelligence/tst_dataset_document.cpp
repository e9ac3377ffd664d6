// The query document written and read back, and the SQL preview of a query.
#include "dataset_fixture.h"
#include "module/intelligence/public/dataset/dataset_preview.h"

#include <QtTest>

using namespace intelligence::dataset;
using namespace datasetfixture;

namespace {

// Malformed JSON, or JSON that is not an object, comes back as an empty object with no error. A
// typing slip in a test literal therefore shows up later, as a document without its keys, and not
// here.
QJsonObject parsed(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// Reads against the fixture's schemas. Without currentMain the document has to name its own main
// table. Tests that pass members() play the case where a table was chosen before the import.
DocumentRead readText(const QByteArray &text,
                      const std::optional<TableSchema> &currentMain = std::nullopt,
                      const DatasetFlavour &flavour = intelligenceFlavour())
{
    // The raw text goes in beside the parsed object because QJsonObject sorts its keys. The order
    // in which keys were written can only be taken from the text itself.
    return readQueryDocument(parsed(text), schemas(), currentMain, flavour,
                             DocumentOrder::ofText(text));
}

// Builds a rule over column c of a table aliased main_t, so an expected condition starts with
// main_t."c" unless a pointer path redirects it. The type decides whether the value is quoted.
FilterRule rule(const QString &type, FilterOperator op, const QString &value,
                std::optional<QString> pointerPath = std::nullopt)
{
    return {.column = {.name = QStringLiteral("c"), .type = type},
            .op = op,
            .value = value,
            .pointerPath = std::move(pointerPath),
            .table =
                TableSchema{.table = QStringLiteral("T"), .tableAlias = QStringLiteral("main_t")}};
}

} // namespace

// Checks the query document in both directions, then the SQL preview. The writer is compared byte
// for byte, the reader is fed saved documents with one spot changed, and the preview is compared
// as whole text. Qt Test runs each private slot as a test and pairs a slot with the one of the
// same name ending in _data, which supplies its rows. Most tests start from richQuery(), so a
// change to that fixture shifts many expected texts here.
class TstDatasetDocument : public QObject
{
    Q_OBJECT

private slots:
    // Compares serialized bytes and not objects, because two JSON objects with the same members in
    // another order would be equal and hide a changed key order.
    void writerKeepsTheDocumentsOrder()
    {
        // A query without a main table still writes all six keys, with "table" as null and the
        // lists empty, so the shape does not depend on the content.
        DatasetQuery empty;
        QCOMPARE(
            buildQueryJson(empty).toJson(),
            QByteArray(
                R"({"table":null,"columns":[],"joins":[],"filters":[],"orderBy":[],"groupBy":[]})"));
        empty.mainTable = members();
        QCOMPARE(
            buildQueryJson(empty).toJson(),
            QByteArray(
                R"({"table":"Members","columns":[],"joins":[],"filters":[],"orderBy":[],"groupBy":[]})"));

        DatasetQuery query;
        query.mainTable = members();
        const TableSchema packages = table(QStringLiteral("Packages"));
        // The alias given here ties the selected column to its join in the written text. The copy
        // carries it, while packages keeps its own alias.
        const TableSchema joined = packages.copyWith(QStringLiteral("t_packageid_packages"));
        // The joinId has no place in the expected text below: the join is written with its type,
        // table, alias and the two column references. A reader must therefore make ids of its own.
        query.joins.append({.type = JoinType::left,
                            .table = joined,
                            .leftColumn = *query.mainTable->column(QStringLiteral("packageId")),
                            .rightColumn = *packages.column(QStringLiteral("objectId")),
                            .joinId = QStringLiteral("packageId_Packages")});
        // The joined column is put first on purpose: the written list follows the selection and
        // does not move main-table columns to the front. The missing alias of age is written as
        // null, not left out.
        query.selectedColumns = {pick(joined, QStringLiteral("price"), QStringLiteral("price"),
                                      QStringLiteral("packageId_Packages")),
                                 pick(*query.mainTable, QStringLiteral("age"), std::nullopt)};
        // The group's operator is left at its default, which is written as "and".
        FilterGroup root;
        root.filters.append({.column = *query.mainTable->column(QStringLiteral("name")),
                             .op = FilterOperator::contains,
                             .value = QStringLiteral("x"),
                             .pointerPath = QStringLiteral("branchId"),
                             .table = *query.mainTable});
        // An empty value is still written, as "value":"", whereas an absent pointer path drops the
        // "pointerPath" key altogether. Compare the two filters in the expected text.
        root.filters.append({.column = *query.mainTable->column(QStringLiteral("age")),
                             .op = FilterOperator::equals,
                             .value = {},
                             .pointerPath = std::nullopt,
                             .table = *query.mainTable});
        query.filterGroups.append(root);
        // The direction is written as a word, so descending = false becomes "ASC".
        query.sortRules.append({.column = *query.mainTable->column(QStringLiteral("age")),
                                .descending = false,
                                .joinId = std::nullopt,
                                .table = *query.mainTable});
        QCOMPARE(
            buildQueryJson(query).toJson(),
            QByteArray(
                R"({"table":"Members","columns":[{"name":"price","table":"Packages","tableAlias":"t_packageid_packages","alias":"price"},{"name":"age","table":"Members","tableAlias":"main_members","alias":null}],)"
                R"("joins":[{"type":"left","table":"Packages","alias":"t_packageid_packages","on":{"left":{"table":"Members","tableAlias":"main_members","column":"packageId"},"right":{"table":"Packages","tableAlias":"t_packageid_packages","column":"objectId"}}}],)"
                R"("filters":[{"operator":"and","filters":[{"column":{"name":"name","table":"Members","tableAlias":"main_members"},"operator":"contains","value":"x","pointerPath":"branchId"},{"column":{"name":"age","table":"Members","tableAlias":"main_members"},"operator":"equals","value":""}],"groups":[]}],)"
                R"("orderBy":[{"column":{"name":"age","table":"Members","tableAlias":"main_members"},"direction":"ASC"}],"groupBy":[]})"));
    }

    // Round trip: write, read, write again, and the two texts must match. Join ids are the part
    // that changes on the way, since the text does not hold them, so they are checked separately.
    void savedDocumentReadsBackTheSame()
    {
        DatasetQuery query = richQuery();
        query.columnSizes.set(QStringLiteral("price"), report::TableSize(0, 120));
        // Metadata for price is added before that for name, against alphabetical order. The check
        // on the first entry below would fail if the reader took its order from the sorted
        // QJsonObject.
        query.columnMetadata.append(
            {QStringLiteral("price"),
             QJsonObject{{QStringLiteral("header"), QStringLiteral("Fiyat")}}});
        query.columnMetadata.append(
            {QStringLiteral("name"), QJsonObject{{QStringLiteral("hidden"), true}}});
        // The saved form adds to buildQueryJson's document the settings around the query, such as
        // the column widths and, in this flavour, the column metadata.
        const QByteArray text = savedQueryJson(query, intelligenceFlavour()).toJson();
        const DocumentRead read = readText(text);
        // A failed check leaves the test function at once, so the dereferences of read.query below
        // run only when a query was read. The reader's own error text is shown as the reason.
        QVERIFY2(read.query, qPrintable(read.error));
        QCOMPARE(savedQueryJson(*read.query, intelligenceFlavour()).toJson(), text);
        // The reader numbers joins by their place in the list, so the first becomes imported_0
        // whatever its id was before saving.
        QCOMPARE(read.query->joins.first().joinId, QStringLiteral("imported_0"));
        QCOMPARE(read.query->joins.first().table.alias(), query.joins.first().table.alias());
        // The second selected column belongs to the joined table. Its link was rebuilt from the
        // table alias and has to carry the new id, or it would point at a join that no longer
        // exists under that name. The main-table column before it has no join id.
        QCOMPARE(read.query->selectedColumns.at(1).joinId, QStringLiteral("imported_0"));
        QVERIFY(!read.query->selectedColumns.at(0).joinId);
        QCOMPARE(read.query->filterGroups.first().subGroups.front().filters.size(), 2);
        QCOMPARE(read.query->columnSizes.keys(), QStringList({"name", "packageId_name", "price"}));
        QCOMPARE(read.query->columnMetadata.first().first, QStringLiteral("price"));
        // The CRM builder's export has no settings; its reader ignores them.
        const DocumentRead crm = readText(text, std::nullopt, crmFlavour());
        // The same text reads without error in the other flavour, but its metadata is not carried
        // over, so a later save in that flavour cannot bring it back.
        QVERIFY(crm.query && crm.query->columnMetadata.isEmpty());
        QVERIFY(
            !savedQueryJson(*crm.query, crmFlavour()).contains(QStringLiteral("columnMetadata")));
    }

    // Each row changes one spot of a saved rich document. A refused document gives no query at
    // all: an import never leaves half a query behind.
    void readerRefusesByName_data()
    {
        // from is a piece of the saved text, to is what replaces it, and error is a part of the
        // expected message, not the whole of it.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("error");

        // The key after the table name belongs to the search text because "table":"Members" also
        // occurs in column references. With "columns" behind it, only the document's own table
        // matches.
        QTest::newRow("unknown main table") << R"("table":"Members","columns")"
                                            << R"("table":"Nope","columns")"
                                            << "Tablo bulunamadı: Nope";
        // Here "alias" picks out the join entry, since column references to Packages continue with
        // "tableAlias" instead.
        QTest::newRow("unknown join table") << R"("table":"Packages","alias")"
                                            << R"("table":"Nope","alias")"
                                            << "JOIN tablosu bulunamadı: Nope";
        QTest::newRow("unknown left column") << R"("column":"packageId")"
                                             << R"("column":"nope")"
                                             << "Ana kolon bulunamadı: nope";
        QTest::newRow("unknown right column") << R"("column":"objectId")"
                                              << R"("column":"nope")"
                                              << "JOIN kolon bulunamadı: nope";
        // Aliases are matched with regard to case: Members is a known table, yet main_Members does
        // not name the main table. The message gives table and alias joined by a point.
        QTest::newRow("main entries under another alias")
            << R"("tableAlias":"main_members")"
            << R"("tableAlias":"main_Members")"
            << "TableSchema bulunamadı: Members.main_Members";
        // The trailing "alias" limits the change to the selected column. A missing column refuses
        // the document here, while a filter rule over a missing column is merely dropped, as
        // readerForgivesAndDefaults shows.
        QTest::newRow("unknown column")
            << R"({"name":"name","table":"Members","tableAlias":"main_members","alias")"
            << R"({"name":"nope","table":"Members","tableAlias":"main_members","alias")"
            << "Kolon bulunamadı: nope";
        QTest::newRow("unknown join type") << R"("type":"left")"
                                           << R"("type":"cross")"
                                           << "Bilinmeyen JOIN tipi: cross";
        QTest::newRow("unknown filter operator") << R"("operator":"greaterOrEqual")"
                                                 << R"("operator":"gte")"
                                                 << "Bilinmeyen filtre operatörü: gte";
        // The closing quote keeps this from matching longer operator names that begin with "or".
        // It hits the nested group, so group operators are checked below the top level too.
        QTest::newRow("unknown group operator") << R"("operator":"or")"
                                                << R"("operator":"xor")"
                                                << "Bilinmeyen grup operatörü: xor";
        // The opening "column" key and the closing "direction" single out the sort rule, because
        // the same column is also selected and grouped by.
        QTest::newRow("unknown order column")
            << R"({"column":{"name":"name","table":"Packages","tableAlias":"t_packageid_packages"},"direction")"
            << R"({"column":{"name":"nope","table":"Packages","tableAlias":"t_packageid_packages"},"direction")"
            << "Sıralama kolonu bulunamadı";
        // Packages does have an objectId column, since the join uses it. It is refused because
        // grouping is looked up among the selected columns and not in the table's schema.
        QTest::newRow("group by a column not selected") << R"("groupBy":[{"name":"name")"
                                                        << R"("groupBy":[{"name":"objectId")"
                                                        << "Gruplama kolonu bulunamadı";
        // The old list is moved under an unused key so that the text stays valid JSON. Otherwise
        // parsing would fail first and the type check on "joins" would not be reached.
        QTest::newRow("joins not a list") << R"("joins":[{)"
                                          << R"("joins":"x","unused":[{)"
                                          << "\"joins\" liste değil";
        // The message carries the path to the faulty member, so one bad width among several can be
        // found.
        QTest::newRow("malformed width") << R"("packageId_name":{"size":200,"minSize":null})"
                                         << R"("packageId_name":"wide")"
                                         << "columnSizes.packageId_name";
        // A number is not turned into the text "7". A value of the wrong JSON type refuses the
        // document.
        QTest::newRow("a text where a name goes") << R"("alias":"price")"
                                                  << R"("alias":7)"
                                                  << "\"alias\" metin değil";
    }
    void readerRefusesByName()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, error);
        const QString text =
            QString::fromUtf8(savedQueryJson(richQuery(), intelligenceFlavour()).toJson());
        // Guards the rows against changes in the fixture. If the searched piece were gone, the
        // replacement would do nothing and the unchanged document would read well, which would
        // hide the real cause.
        QVERIFY2(text.contains(from), qPrintable(from));
        // replace() changes the string it is called on, hence the temporary copy. It replaces each
        // occurrence, so the search texts have to be specific where a single spot is meant.
        const QByteArray changed = QString(text).replace(from, to).toUtf8();
        // A main table is supplied even though the document names one. The "unknown main table"
        // row thus also shows that a bad name is refused and not quietly replaced by the chosen
        // table.
        const DocumentRead read = readText(changed, members());
        QVERIFY(!read.query);
        QVERIFY2(read.error.contains(error), qPrintable(read.error));
    }

    // The lenient side of the reader: each case below changes or omits something and still has to
    // yield a query with a defined result.
    void readerForgivesAndDefaults()
    {
        const QString text =
            QString::fromUtf8(savedQueryJson(richQuery(), intelligenceFlavour()).toJson());
        // Capitals read as the operator they name, not as its opposite.
        const DocumentRead capitals = readText(QString(text)
                                                   .replace(QStringLiteral(R"("operator":"and")"),
                                                            QStringLiteral(R"("operator":"AND")"))
                                                   .toUtf8());
        QVERIFY2(capitals.query, qPrintable(capitals.error));
        QCOMPARE(capitals.query->filterGroups.first().op, GroupOperator::And);
        // A rule over a column the table lacks is dropped alone.
        const DocumentRead dropped = readText(
            QString(text)
                .replace(
                    QStringLiteral(
                        R"({"name":"name","table":"Members","tableAlias":"main_members"},"operator":"startsWith")"),
                    QStringLiteral(
                        R"({"name":"nope","table":"Members","tableAlias":"main_members"},"operator":"startsWith")"))
                .toUtf8());
        QVERIFY2(dropped.query, qPrintable(dropped.error));
        // The nested group holds two rules, as the round trip checks, so one left means that the
        // neighbour survived and the group was not thrown away with the bad rule.
        QCOMPARE(dropped.query->filterGroups.first().subGroups.front().filters.size(), 1);
        // "desc" is not "DESC".
        const DocumentRead lower = readText(QString(text)
                                                .replace(QStringLiteral(R"("direction":"DESC")"),
                                                         QStringLiteral(R"("direction":"desc")"))
                                                .toUtf8());
        // Only the exact word sorts downwards here. The lower-case form raises no error and reads
        // as ascending.
        QVERIFY(lower.query && !lower.query->sortRules.first().descending);
        // Without "columnSizes": default widths in list order; without "groups": none.
        const QByteArray plain = buildQueryJson(richQuery()).toJson();
        // buildQueryJson leaves the widths out, which makes its output a document of the kind that
        // has none.
        const DocumentRead defaults = readText(plain);
        QVERIFY(defaults.query);
        // The expected table is computed from the columns as read, so this compares the reader's
        // fallback with the same function the builder uses for fresh widths.
        QCOMPARE(defaults.query->columnSizes,
                 initializeColumnSizes(defaults.query->selectedColumns));
        const DocumentRead noGroups = readText(QByteArray(
            R"({"table":"Members","columns":[],"filters":[{"operator":"or","filters":[]}]})"));
        // This text also lacks "joins", "orderBy" and "groupBy", so those keys may be missing as
        // well, not only "groups".
        QVERIFY(noGroups.query && noGroups.query->filterGroups.first().subGroups.empty());
    }

    // Reads one text twice, with and without a chosen main table, so the difference in outcome can
    // come only from that argument.
    void documentWithoutTableKeepsTheChosenMainTable()
    {
        // The join's two sides name just a column, without table or alias. The left one is then
        // looked up in the main table and the right one in the joined table.
        const QByteArray joinsOnly =
            R"({"joins":[{"type":"inner","table":"Branches","alias":"t_b","on":{"left":{"column":"branchId"},"right":{"column":"objectId"}}}],)"
            R"("columns":[{"name":"name","table":"Branches","tableAlias":"t_b","alias":"b"}]})";
        const DocumentRead kept = readText(joinsOnly, members());
        QVERIFY2(kept.query, qPrintable(kept.error));
        QCOMPARE(kept.query->mainTable->table, QStringLiteral("Members"));
        QCOMPARE(kept.query->selectedColumns.first().joinId, QStringLiteral("imported_0"));
        const DocumentRead none = readText(joinsOnly);
        // With neither a "table" key nor a chosen table there is nothing to resolve branchId
        // against, and the read is refused.
        QVERIFY(!none.query);
    }

    void twoJoinsOfOneTableAreToldApartByAlias()
    {
        // The columns are listed in the opposite order to the joins. Linking by table name or by
        // position would give the first column imported_0, while linking by alias t_b gives
        // imported_1, the second join.
        const QByteArray text =
            R"({"table":"Members","joins":[)"
            R"({"type":"left","table":"Branches","alias":"t_a","on":{"left":{"column":"branchId"},"right":{"column":"objectId"}}},)"
            R"({"type":"right","table":"Branches","alias":"t_b","on":{"left":{"column":"packageId"},"right":{"column":"objectId"}}}],)"
            R"("columns":[{"name":"name","table":"Branches","tableAlias":"t_b","alias":"second"},{"name":"name","table":"Branches","tableAlias":"t_a","alias":"first"}]})";
        const DocumentRead read = readText(text);
        QVERIFY2(read.query, qPrintable(read.error));
        QCOMPARE(read.query->selectedColumns.at(0).joinId, QStringLiteral("imported_1"));
        QCOMPARE(read.query->selectedColumns.at(1).joinId, QStringLiteral("imported_0"));
        QCOMPARE(read.query->joins.at(1).type, JoinType::right);
    }

    // Compares the whole preview, line breaks included, first for a grouped and joined query and
    // then for smaller variations of it.
    void previewOfAQuery()
    {
        const DatasetQuery query = richQuery();
        const QString plain = QStringLiteral(
            "SELECT\n"
            "  main_members.\"name\" as \"name\",\n"
            "  t_packageid_packages.\"name\" as \"packageId_name\",\n"
            "  SUM(t_packageid_packages.\"price\") as \"price\"\n"
            "FROM \"Members\" as main_members\n"
            "LEFT JOIN \"Packages\" as t_packageid_packages ON main_members.\"packageId\" = "
            "t_packageid_packages.\"objectId\"\n"
            "GROUP BY\n"
            "  t_packageid_packages.\"name\"\n"
            "ORDER BY\n"
            "  t_packageid_packages.\"name\" DESC\n"
            ";");
        // The query has filters, yet generateSql leaves them out. The CRM preview equals that
        // text, and the intelligence preview is the one that adds a WHERE part.
        QCOMPARE(generateSql(query), plain);
        QCOMPARE(previewSql(query, crmFlavour()), plain);
        // WHERE has to stand after the joins and before GROUP BY, so the expected text is made by
        // inserting it there. The root group's own rule comes first without brackets, and its
        // nested OR group follows in brackets.
        QCOMPARE(
            previewSql(query, intelligenceFlavour()),
            QString(plain).replace(
                QStringLiteral("GROUP BY\n"),
                QStringLiteral("WHERE\n  main_members.\"age\" >= 18 AND (main_members.\"name\" "
                               "ILIKE 'A%' OR main_members.\"active\" IS NULL)\nGROUP BY\n")));

        // Filters without grouping or order: WHERE sits before the closing line.
        DatasetQuery flat = query;
        // Grouping, sorting and the old columns refer to the joined table, so they have to go
        // together with the join. Otherwise the text would name an alias that FROM no longer
        // introduces.
        flat.groupByColumns.clear();
        flat.sortRules.clear();
        flat.joins.clear();
        flat.selectedColumns = {pick(*flat.mainTable, QStringLiteral("age"), std::nullopt)};
        // A column without an alias gets no "as" part when nothing is grouped.
        QCOMPARE(generateSqlWithWhere(flat),
                 QStringLiteral("SELECT\n  main_members.\"age\"\nFROM \"Members\" as main_members\n"
                                "WHERE\n  main_members.\"age\" >= 18 AND (main_members.\"name\" "
                                "ILIKE 'A%' OR main_members.\"active\" IS NULL)\n;"));
        // Aggregated names: the alias even when empty, else total_/count_.
        flat.selectedColumns = {
            pick(*flat.mainTable, QStringLiteral("age"), std::nullopt),
            pick(*flat.mainTable, QStringLiteral("name"), std::nullopt),
            pick(*flat.mainTable, QStringLiteral("active"), QString()),
            pick(*flat.mainTable, QStringLiteral("joinedAt"), QStringLiteral("j"))};
        // Grouping by joinedAt turns the other three columns into aggregates: the number age is
        // summed, while the text name and the boolean active are counted.
        flat.groupByColumns = {flat.selectedColumns.at(3)};
        QVERIFY(generateSql(flat).contains(
            QStringLiteral("SUM(main_members.\"age\") as \"total_age\"")));
        QVERIFY(generateSql(flat).contains(
            QStringLiteral("COUNT(main_members.\"name\") as \"count_name\"")));
        QVERIFY(
            generateSql(flat).contains(QStringLiteral("COUNT(main_members.\"active\") as \"\"")));
        // The grouped column itself stays bare and keeps its alias. As the last column it has no
        // comma before FROM.
        QVERIFY(
            generateSql(flat).contains(QStringLiteral("main_members.\"joinedAt\" as \"j\"\nFROM")));

        DatasetQuery noColumns = query;
        noColumns.selectedColumns.clear();
        // The filters are still present in this copy, but without columns the result is the hint
        // alone, with no WHERE added to it.
        QCOMPARE(generateSqlWithWhere(noColumns), QStringLiteral("-- Lütfen tablo ve kolon seçin"));
        QCOMPARE(generateSql(DatasetQuery()), QStringLiteral("-- Lütfen tablo ve kolon seçin"));
    }

    // Each row gives the parts of one rule and its SQL condition. The operator travels as an int
    // and is cast back in the test, and an empty pointerPath stands for no path.
    void previewConditions_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("pointerPath");
        QTest::addColumn<QString>("condition");

        using enum FilterOperator;
        QTest::newRow("equals text") << "text" << int(equals) << "a"
                                     << ""
                                     << "main_t.\"c\" = 'a'";
        // The type decides the form of the value: 3 under an integer type stays bare, whereas the
        // same digits under text would be quoted like 'a' above.
        QTest::newRow("equals number") << "integer" << int(equals) << "3"
                                       << ""
                                       << "main_t.\"c\" = 3";
        QTest::newRow("not equals") << "text" << int(notEquals) << "a"
                                    << ""
                                    << "main_t.\"c\" != 'a'";
        QTest::newRow("contains a quote as typed") << "text" << int(contains) << "O'N"
                                                   << ""
                                                   << "main_t.\"c\" ILIKE '%O'N%'";
        QTest::newRow("starts") << "text" << int(startsWith) << "a"
                                << ""
                                << "main_t.\"c\" ILIKE 'a%'";
        QTest::newRow("ends") << "text" << int(endsWith) << "a"
                              << ""
                              << "main_t.\"c\" ILIKE '%a'";
        QTest::newRow("greater") << "integer" << int(greaterThan) << "1"
                                 << ""
                                 << "main_t.\"c\" > 1";
        QTest::newRow("less or equal") << "integer" << int(lessOrEqual) << "1"
                                       << ""
                                       << "main_t.\"c\" <= 1";
        QTest::newRow("null") << "text" << int(isNull) << ""
                              << ""
                              << "main_t.\"c\" IS NULL";
        // A value left over from an earlier operator is ignored: x does not appear in the
        // condition.
        QTest::newRow("not null") << "text" << int(isNotNull) << "x"
                                  << ""
                                  << "main_t.\"c\" IS NOT NULL";
        // Both bounds arrive in one value and are split at the comma, so "1,5" gives 1 and 5.
        QTest::newRow("between") << "integer" << int(between) << "1,5"
                                 << ""
                                 << "main_t.\"c\" BETWEEN 1 AND 5";
        QTest::newRow("between without a comma") << "integer" << int(between) << "1"
                                                 << ""
                                                 << "main_t.\"c\" BETWEEN 1";
        // The list is split first and each part is quoted by itself, giving 'a','b' and not 'a,b'.
        QTest::newRow("in list text") << "text" << int(inList) << "a,b"
                                      << ""
                                      << "main_t.\"c\" IN ('a','b')";
        QTest::newRow("in list number") << "integer" << int(inList) << "1,2"
                                        << ""
                                        << "main_t.\"c\" IN (1,2)";
        // The path redirects the rule to another table's alias: the part after the point,
        // BranchId, is put in lower case and prefixed with t_, and t_branchid takes the place of
        // main_t.
        QTest::newRow("through a pointer") << "text" << int(equals) << "a"
                                           << "Members.BranchId"
                                           << "t_branchid.\"c\" = 'a'";
    }
    void previewConditions()
    {
        QFETCH(QString, type);
        QFETCH(int, op);
        QFETCH(QString, value);
        QFETCH(QString, pointerPath);
        QFETCH(QString, condition);
        QCOMPARE(whereCondition(rule(type, FilterOperator(op), value,
                                     pointerPath.isEmpty() ? std::nullopt
                                                           : std::optional<QString>(pointerPath))),
                 condition);
    }

    // Shows how conditions are joined: what is left out, what gets brackets, and that empty parts
    // leave no stray AND or empty brackets behind.
    void groupExpressions()
    {
        FilterGroup group;
        // The first rule's value is only blanks, so it counts as not filled in and is skipped. The
        // second is kept without a value because IS NULL needs none.
        group.filters = {
            rule(QStringLiteral("text"), FilterOperator::equals, QStringLiteral("   ")),
            rule(QStringLiteral("text"), FilterOperator::isNull, {})};
        QCOMPARE(groupExpression(group), QStringLiteral("main_t.\"c\" IS NULL"));
        FilterGroup either{.op = GroupOperator::Or, .filters = {}, .subGroups = {}};
        either.filters = {
            rule(QStringLiteral("integer"), FilterOperator::equals, QStringLiteral("1")),
            rule(QStringLiteral("integer"), FilterOperator::equals, QStringLiteral("2"))};
        group.subGroups.push_back(either);
        // An empty nested group adds nothing to the expression, so the editor may hold unfinished
        // groups without spoiling the preview.
        group.subGroups.push_back(FilterGroup());
        QCOMPARE(groupExpression(group),
                 QStringLiteral("main_t.\"c\" IS NULL AND (main_t.\"c\" = 1 OR main_t.\"c\" = 2)"));
        // Only one of the two groups has content, so it stands without brackets. Brackets appear
        // in the next check, where two filled groups are joined by AND and the OR inside the first
        // would otherwise bind differently.
        QCOMPARE(whereClauseFromGroups({FilterGroup(), either}),
                 QStringLiteral("main_t.\"c\" = 1 OR main_t.\"c\" = 2"));
        QCOMPARE(
            whereClauseFromGroups({either, group}),
            QStringLiteral("(main_t.\"c\" = 1 OR main_t.\"c\" = 2) AND (main_t.\"c\" IS NULL AND "
                           "(main_t.\"c\" = 1 OR main_t.\"c\" = 2))"));
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc include
// after it is needed because a Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstDatasetDocument)
#include "tst_dataset_document.moc"
