// The dataset compiler: every document it refuses names what it refuses; an accepted document
// becomes one statement whose every value is bound; a runaway statement ends at its time limit.

#include "standin/dataset_query.h"
#include "standin/envelope.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace standin;

namespace {

// Names a column the way documents do: the column, its table, and the alias that table carries in
// the query.
QJsonObject ref(const char *name, const char *table, const char *alias)
{
    return {{"name", name}, {"table", table}, {"tableAlias", alias}};
}

// The added alias becomes the column's key in the result. With a null one the key is built from
// table and column, such as "members.email".
QJsonObject column(const char *name, const char *table, const char *alias, QJsonValue as)
{
    QJsonObject entry = ref(name, table, alias);
    entry.insert("alias", as);
    return entry;
}

// Values travel as text even for numbers, booleans and dates, and the compiler converts them by
// the column's kind. The empty default suits operators such as isNull, which take no value.
QJsonObject rule(QJsonObject reference, const char *op, QJsonValue value = QString())
{
    return {{"column", reference}, {"operator", op}, {"value", value}};
}

// Rules and nested groups of one group are joined by the same operator, so "a and (b or c)" needs
// a second group inside the first.
QJsonObject group(QJsonArray rules, const char *op = "and", QJsonArray groups = {})
{
    return {{"operator", op}, {"filters", rules}, {"groups", groups}};
}

//! Members' e-mail, with what a row adds.
QJsonObject members(const QJsonObject &extra = {})
{
    QJsonObject document{
        {"table", "members"},
        {"columns", QJsonArray{column("email", "members", "main_members", "email")}}};
    // A key in extra replaces the default one, which lets a row swap the columns as well as add
    // filters or joins.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        document.insert(it.key(), it.value());
    return document;
}

// One rule in one "and" group, so a refusal can come only from that rule.
QJsonObject filtered(const QJsonObject &ruleEntry)
{
    return members({{"filters", QJsonArray{group({ruleEntry})}}});
}

// Payments give the rows a numeric column; the members' columns used here are texts, dates and a
// boolean.
QJsonObject paymentsOf(const QJsonObject &ruleEntry)
{
    return {{"table", "payments"},
            {"columns", QJsonArray{column("meblag", "payments", "main_payments", "meblag")}},
            {"filters", QJsonArray{group({ruleEntry})}}};
}

// The two sides of "on" name only a column. The left one is looked up in the main table and the
// right one in the joined table, as the refusals for members.fields and branches.tenant show.
QJsonObject branchJoin(const QJsonObject &change = {})
{
    QJsonObject join{{"type", "left"},
                     {"table", "branches"},
                     {"alias", "t_b"},
                     {"on", QJsonObject{{"left", QJsonObject{{"column", "branchId"}}},
                                        {"right", QJsonObject{{"column", "objectId"}}}}}};
    // Replaces whole top-level keys, so a row that changes "on" has to give both sides again.
    for (auto it = change.begin(); it != change.end(); ++it)
        join.insert(it.key(), it.value());
    return members({{"joins", QJsonArray{join}}});
}

// Gives the status and text as one string, such as "400 Kolon seçilmedi.", and an empty string
// when the document compiles, which then fails the check for the leading 400. Only a Refusal is
// caught; another exception ends the test as a failure.
QString refusalOf(const QJsonObject &document)
{
    try {
        dataset::compile(document, dataset::intelligenceSchema(), QStringLiteral("100200"), 10, 0);
    } catch (const Refusal &refusal) {
        return QString::number(refusal.status()) + u' ' + refusal.text();
    }
    return {};
}

} // namespace

// The first two cases only compile documents and compare text, without a database. The last one
// skips the compiler and hands written statements to run(), because no accepted document would be
// endless or write.
class TestDatasetQuery : public QObject
{
    Q_OBJECT

private slots:
    void refusalsNameWhatIsNotAllowed_data()
    {
        // The second column holds a part of the refusal's text, since the check is made with
        // contains().
        QTest::addColumn<QJsonObject>("document");
        QTest::addColumn<QString>("refusal");

        const QJsonObject email = ref("email", "members", "main_members");
        QTest::newRow("no main table")
            << QJsonObject{{"columns", QJsonArray()}} << "Ana tablo seçilmedi.";
        // "_User" is the class the compiler itself binds for members. Documents may use only the
        // schema's table names, never the store's classes.
        QTest::newRow("a store class for a table")
            << QJsonObject{{"table", "_User"}} << "Tablo tanımlı değil: _User";
        QTest::newRow("no column") << members({{"columns", QJsonArray()}}) << "Kolon seçilmedi.";
        QTest::newRow("an unlisted column")
            << members({{"columns",
                         QJsonArray{column("passwordHash", "members", "main_members", "p")}}})
            << "Kolon tanımlı değil: members.passwordHash";
        // The table is known, but the query carries it as main_members, so a column under alias
        // "m" belongs to nothing in the statement.
        QTest::newRow("a table alias of no table")
            << members({{"columns", QJsonArray{column("email", "members", "m", "e")}}})
            << "Tablo sorguda yok: members.m";
        QTest::newRow("an alias that would close its quotes")
            << members(
                   {{"columns", QJsonArray{column("email", "members", "main_members", "e\" --")}}})
            << "Geçersiz kolon takma adı: e\" --";
        QTest::newRow("an alias not a text")
            << members({{"columns", QJsonArray{column("email", "members", "main_members", 3)}}})
            << "Geçersiz kolon takma adı";
        QTest::newRow("one key twice")
            << members({{"columns", QJsonArray{column("email", "members", "main_members", "e"),
                                               column("phone", "members", "main_members", "e")}}})
            << "Kolon adı iki kez kullanılmış: e";
        // Join types are matched exactly as written: "left" passes while "LEFT" is refused below.
        // Group operators are looser, as "AND" and "Or" are accepted further down.
        QTest::newRow("unknown join type")
            << branchJoin({{"type", "cross"}}) << "Bilinmeyen JOIN tipi: cross";
        QTest::newRow("join type in capitals")
            << branchJoin({{"type", "LEFT"}}) << "Bilinmeyen JOIN tipi: LEFT";
        QTest::newRow("unlisted join table")
            << branchJoin({{"table", "records"}}) << "Tablo tanımlı değil: records";
        // A table alias is written into the statement between quotes and cannot be bound like a
        // value, so its characters have to be checked.
        QTest::newRow("join alias with a quote")
            << branchJoin({{"alias", "t\"b"}}) << "Geçersiz tablo takma adı";
        QTest::newRow("join alias of the main table")
            << branchJoin({{"alias", "main_members"}}) << "Tablo takma adı iki kez kullanılmış";
        // "fields" and "tenant" are real columns of the records table, so SQLite would accept
        // them. The schema's list is what keeps them out of a join.
        QTest::newRow("unlisted join column on the left")
            << branchJoin({{"on", QJsonObject{{"left", QJsonObject{{"column", "fields"}}},
                                              {"right", QJsonObject{{"column", "objectId"}}}}}})
            << "JOIN kolonu tanımlı değil: members.fields";
        QTest::newRow("unlisted join column on the right")
            << branchJoin({{"on", QJsonObject{{"left", QJsonObject{{"column", "branchId"}}},
                                              {"right", QJsonObject{{"column", "tenant"}}}}}})
            << "JOIN kolonu tanımlı değil: branches.tenant";
        QTest::newRow("unknown operator")
            << filtered(rule(email, "like", "a")) << "Bilinmeyen filtre operatörü: like";
        // The group has no rules, yet its operator is still checked.
        QTest::newRow("unknown group operator")
            << members({{"filters", QJsonArray{group({}, "xor")}}})
            << "Bilinmeyen grup operatörü: xor";
        QTest::newRow("a text operator on a number")
            << paymentsOf(rule(ref("meblag", "payments", "main_payments"), "contains", "1"))
            << "Bu operatör bu kolonda kullanılamaz: contains (payments.meblag)";
        QTest::newRow("a word for a number")
            << paymentsOf(rule(ref("meblag", "payments", "main_payments"), "greaterThan", "çok"))
            << "Değer sayı olmalı: payments.meblag";
        // A boolean filter takes the texts true and false; "true" is bound as 1 in the accepted
        // rows.
        QTest::newRow("a word for a boolean")
            << filtered(rule(ref("isPremium", "members", "main_members"), "equals", "belki"))
            << "Değer true ya da false olmalı: members.isPremium";
        QTest::newRow("a word for a date")
            << filtered(rule(ref("birthDate", "members", "main_members"), "lessThan", "dün"))
            << "Değer tarih olmalı";
        // A range is one text with a comma between its ends, such as "1990-01-01,2000-12-31".
        // Without the comma there is only one value.
        QTest::newRow("a range of one value")
            << filtered(rule(ref("birthDate", "members", "main_members"), "between", "2020-01-01"))
            << "Aralık iki değer olmalı";
        // The loop includes its upper bound, so it adds 0 to 1000, which is 1,001 values and one
        // more than allowed. Reading the constant keeps the row just over the limit if it changes,
        // though the row's name and expected text would need changing too.
        QStringList many;
        for (int i = 0; i <= dataset::kMaxListValues; ++i)
            many.append(QString::number(i));
        QTest::newRow("a list of 1,001 values")
            << filtered(rule(email, "inList", many.join(u','))) << "Liste en fazla 1000 değer";
        // The refusal gives the place in the document, because a JSON number is the wrong type
        // before its meaning matters.
        QTest::newRow("a value not a text")
            << filtered(rule(email, "equals", 5)) << "filters.value";
        // The three pointer rows each break one link: "email" is no pointer, branchId leads to
        // branches and not to leads, and "fields" is not listed even when the pointer is right.
        QTest::newRow("a pointer path through no pointer")
            << filtered(QJsonObject{{"column", ref("name", "branches", "x")},
                                    {"operator", "equals"},
                                    {"value", "a"},
                                    {"pointerPath", "email"}})
            << "İşaretçi yolu tanımlı değil: email";
        QTest::newRow("a pointer path to another table")
            << filtered(QJsonObject{{"column", ref("name", "leads", "x")},
                                    {"operator", "equals"},
                                    {"value", "a"},
                                    {"pointerPath", "branchId"}})
            << "İşaretçi yolu tanımlı değil: branchId";
        QTest::newRow("an unlisted column through a pointer")
            << filtered(QJsonObject{{"column", ref("fields", "branches", "x")},
                                    {"operator", "equals"},
                                    {"value", "a"},
                                    {"pointerPath", "branchId"}})
            << "Kolon tanımlı değil: branches.fields";
        // Grouping works on selected columns only, and members() selects just the e-mail.
        QTest::newRow("grouping by a column not selected")
            << members({{"groupBy", QJsonArray{ref("phone", "members", "main_members")}}})
            << "Gruplama kolonu seçili değil: members.phone";
        // Eleven wraps around the innermost group make twelve levels. None of them holds a rule,
        // so the refusal can come only from the depth.
        QJsonObject deep = group({});
        for (int i = 0; i < 11; ++i)
            deep = group({}, "or", {deep});
        QTest::newRow("groups nested too deep")
            << members({{"filters", QJsonArray{deep}}}) << "iç içe";
        QTest::newRow("joins not a list")
            << members({{"joins", "x"}}) << "\"joins\" bir liste olmalı.";
    }
    void refusalsNameWhatIsNotAllowed()
    {
        QFETCH(QJsonObject, document);
        QFETCH(QString, refusal);
        const QString refused = refusalOf(document);
        // A refused document must give 400 as well as the right text. An empty string here means
        // that the document was accepted.
        QVERIFY2(refused.startsWith(QStringLiteral("400 ")), qPrintable(refused));
        QVERIFY2(refused.contains(refusal), qPrintable(refused));
    }

    void acceptedDocumentsBindEveryValue_data()
    {
        QTest::addColumn<QJsonObject>("document");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");

        // The main table is a subquery over records, limited to one tenant and class before any
        // filter of the document applies. COALESCE reads an absent isStaff as 0, so people without
        // the flag count as members and staff are left out. The text is repeated here exactly,
        // since the statements are compared character by character.
        const QString members =
            QStringLiteral("(SELECT objectId, fields, createdAt, updatedAt FROM records WHERE "
                           "tenant = ? AND class "
                           "= ? AND (COALESCE(json_extract(fields, '$.isStaff'), 0) = 0))");
        const QString branches = QStringLiteral("(SELECT objectId, fields, createdAt, updatedAt "
                                                "FROM records WHERE tenant = ? AND class = ?)");
        // Even the JSON path is bound as a value, so the names of columns read from fields do not
        // appear in the statement.
        const QVariant email = QStringLiteral("$.\"email\"");
        // The wildcards of the input are escaped before the outer ones are added: "a%_" becomes
        // "a\%\_" and then "%a\%\_%", so it finds those characters literally. The path is bound
        // twice, once for the select and once for the filter.
        QTest::newRow("a text filter, its wildcards escaped")
            << filtered(rule(ref("email", "members", "main_members"), "contains", "a%_"))
            << QStringLiteral("SELECT json_extract(\"main_members\".fields, ?) AS c0 FROM ") +
                   members +
                   QStringLiteral(
                       " AS \"main_members\" WHERE (json_extract(\"main_members\".fields, ?) "
                       "LIKE ? ESCAPE '\\') LIMIT ? OFFSET ?")
            << QVariantList{email, "100200", "_User", email, "%a\\%\\_%", qint64(10), qint64(0)};
        QJsonObject grouped = branchJoin();
        // The second column is not in groupBy, so the compiler counts it instead of reading it:
        // objectId becomes COUNT in c1.
        grouped.insert("columns",
                       QJsonArray{column("name", "branches", "t_b", "sube"),
                                  column("objectId", "members", "main_members", QJsonValue())});
        grouped.insert("groupBy", QJsonArray{ref("name", "branches", "t_b")});
        grouped.insert("orderBy", QJsonArray{QJsonObject{{"column", ref("name", "branches", "t_b")},
                                                         {"direction", "DESC"}}});
        // The e-mail rule has a blank value and leaves no trace in the statement, while isNull is
        // kept without one. The range is bound as two values.
        grouped.insert(
            "filters",
            QJsonArray{group({rule(ref("isPremium", "members", "main_members"), "equals", "true"),
                              rule(ref("email", "members", "main_members"), "equals", "  ")},
                             "AND",
                             {group({rule(ref("birthDate", "members", "main_members"), "between",
                                          "1990-01-01,2000-12-31"),
                                     rule(ref("phone", "members", "main_members"), "isNull")},
                                    "Or")})});
        // Bound three times, for the select, the grouping and the order, since each place in the
        // statement has its own question mark.
        const QVariant name = QStringLiteral("$.\"name\"");
        const QVariant branch = QStringLiteral("$.\"branchId\"");
        // The values follow the order of the question marks in the text: select, main table,
        // joined table, join condition, filters, grouping, order, then limit and offset. Moving a
        // clause means moving its values too.
        QTest::newRow("a join, grouping, a nested group, an order")
            << grouped
            << QStringLiteral("SELECT json_extract(\"t_b\".fields, ?) AS c0, "
                              "COUNT(\"main_members\".objectId) AS c1 "
                              "FROM ") +
                   members + QStringLiteral(" AS \"main_members\" LEFT JOIN ") + branches +
                   QStringLiteral(
                       " AS \"t_b\" ON \"t_b\".objectId = json_extract(\"main_members\".fields, ?) "
                       "WHERE (json_extract(\"main_members\".fields, ?) = ? AND "
                       "(json_extract(\"main_members\".fields, ?) BETWEEN ? AND ? OR "
                       "json_extract(\"main_members\".fields, ?) IS NULL)) "
                       "GROUP BY json_extract(\"t_b\".fields, ?) ORDER BY "
                       "json_extract(\"t_b\".fields, ?) DESC "
                       "LIMIT ? OFFSET ?")
            << QVariantList{name,
                            "100200",
                            "_User",
                            "100200",
                            "Sube",
                            branch,
                            QStringLiteral("$.\"isPremium\""),
                            qint64(1),
                            QStringLiteral("$.\"birthDate\""),
                            "1990-01-01",
                            "2000-12-31",
                            QStringLiteral("$.\"phone\""),
                            name,
                            name,
                            qint64(10),
                            qint64(0)};
        // The pointer is followed by a subquery inside the condition, so no join is needed. It
        // gets the compiler's own alias p0 and the sent "t_branchid" is not used. "A,B" is split
        // into two bound values.
        QTest::newRow("a pointer's target column")
            << filtered(QJsonObject{{"column", ref("name", "branches", "t_branchid")},
                                    {"operator", "inList"},
                                    {"value", "A,B"},
                                    {"pointerPath", "branchId"}})
            << QStringLiteral("SELECT json_extract(\"main_members\".fields, ?) AS c0 FROM ") +
                   members +
                   QStringLiteral(
                       " AS \"main_members\" WHERE ((SELECT json_extract(\"p0\".fields, ?) FROM ") +
                   branches +
                   QStringLiteral(" AS \"p0\" WHERE \"p0\".objectId = "
                                  "json_extract(\"main_members\".fields, ?) "
                                  "LIMIT 1) IN (?, ?)) LIMIT ? OFFSET ?")
            << QVariantList{email,  "100200", "_User", name,       "100200", "Sube",
                            branch, "A",      "B",     qint64(10), qint64(0)};
    }
    void acceptedDocumentsBindEveryValue()
    {
        QFETCH(QJsonObject, document);
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        const dataset::CompiledQuery query = dataset::compile(
            document, dataset::intelligenceSchema(), QStringLiteral("100200"), 10, 0);
        QCOMPARE(query.sql, sql);
        // The sizes are compared first, so that at(i) stays in range in the loop below.
        QCOMPARE(query.values.size(), values.size());
        // Compared as text, so a number and its text form count as equal; this does not check the
        // bound types.
        for (qsizetype i = 0; i < values.size(); ++i)
            QCOMPARE(query.values.at(i).toString(), values.at(i).toString());
        // Positional binding needs exactly one value for each question mark. The count statement
        // has its own list of values, so it is checked separately.
        QCOMPARE(query.sql.count(u'?'), query.values.size());
        QCOMPARE(query.countSql.count(u'?'), query.countValues.size());
    }

    void everyRowHasNoLimit()
    {
        const dataset::CompiledQuery query =
            dataset::compile(members(), dataset::intelligenceSchema(), QStringLiteral("1"), 0, 5);
        // A limit of 0 is bound as -1, because SQLite reads LIMIT 0 as no rows and a negative
        // limit as all of them. The offset of 5 still applies.
        QCOMPARE(query.values.mid(query.values.size() - 2), QVariantList({qint64(-1), qint64(5)}));
        QCOMPARE(dataset::columnKeys(query), QJsonArray({"email"}));
        const dataset::CompiledQuery unaliased = dataset::compile(
            members({{"columns",
                      QJsonArray{column("email", "members", "main_members", QJsonValue())}}}),
            dataset::intelligenceSchema(), QStringLiteral("1"), 1, 0);
        QCOMPARE(dataset::columnKeys(unaliased), QJsonArray({"members.email"}));
    }

    void runawayQueryEndsAtItsTimeLimit()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("store.db"));
        {
            // The inner block ends the life of the handle before removeDatabase() is called; Qt
            // warns that the connection is still in use otherwise.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            // The table must exist, so that the later INSERT fails because of the connection and
            // not for want of a table.
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (x)")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("make"));
        dataset::CompiledQuery endless;
        // The recursion has no end condition and count(*) gives its row only after the last one,
        // so the statement never returns by itself. Both statements are the same, so the limit is
        // met whichever of them runs first.
        endless.sql = endless.countSql =
            QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT "
                           "count(*) FROM c");
        endless.columns = {{QStringLiteral("n"), dataset::ValueKind::Number}};
        try {
            dataset::run(path, endless, std::chrono::milliseconds(100));
            // Reaching this line means that run() came back without a refusal, which has to fail
            // the test.
            QFAIL("the endless query returned");
        } catch (const Refusal &refusal) {
            QCOMPARE(refusal.status(), 408);
            QVERIFY(refusal.text().contains(QStringLiteral("süre sınırını")));
        }
        // A read-only connection: a statement that writes fails rather than writes.
        dataset::CompiledQuery write;
        write.sql = write.countSql = QStringLiteral("INSERT INTO t VALUES (1)");
        // The five seconds are ample for one INSERT, so the time limit is not what ends it. Any
        // std::exception passes, and its text is not checked.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 dataset::run(path, write, std::chrono::seconds(5)));
    }
};

// The compiler and SQLite need no window system, so this main creates only a core application.
QTEST_GUILESS_MAIN(TestDatasetQuery)
#include "tst_dataset_query.moc"
