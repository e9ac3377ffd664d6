// The report query model, the column rules and the row model.

#include "core/i18n/lang.h"
#include "report/model/core_report_model.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "report/notifier/report_notifier.h"
#include "report/view/report_cell_delegate.h"
#include "report_test_support.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using report::AutoReportColumn;
using report::CoreReportModel;

namespace {

//! The shared delegate's cell background beside what the style draws from the cell's whole
//! option with its text left out.
class BackgroundDelegate final : public report::ReportCellDelegate
{
public:
    using report::ReportCellDelegate::ReportCellDelegate;

    // Forwards to the inherited paintItemBackground, so a test can draw the background step by
    // itself, without the content that paint adds.
    void background(QPainter *painter, const QStyleOptionViewItem &option,
                    const QModelIndex &index) const
    {
        paintItemBackground(painter, option, index);
    }
    // Draws the reference picture that background is compared with. The option must carry a
    // widget, because its style is used here without a null check.
    void wholeOptionWithoutText(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
    {
        QStyleOptionViewItem whole = option;
        initStyleOption(&whole, index);
        // The text has to be cleared after initStyleOption, which fills it in from the model. The
        // other things that call read, such as colours, check state and decoration, stay in the
        // option and are drawn.
        whole.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &whole, painter,
                                            option.widget);
    }
};

//! Counts how often the cells' display text is asked for.
class TextCountingModel final : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // Mutable because data() is const and still has to count.
    mutable int textReads = 0;

    // Requests for the display role are counted and then answered as usual, so the count does not
    // change what gets painted. Requests for other roles pass through uncounted.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            ++textReads;
        return QStandardItemModel::data(index, role);
    }
};

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table first,
// and the slot of the same name without that ending then runs once per row, reading the row with
// QFETCH. init and cleanup run around each of those runs, not once for the whole class.
class TestReportModel : public QObject
{
    Q_OBJECT

private slots:
    // The context is reset both before and after a test, so tests that sign a staff member in do
    // not make the result of another one depend on the order they run in.
    void init() { core::AppContext::reset(); }
    void cleanup() { core::AppContext::reset(); }

    // Pins the state of a freshly constructed model. These are the constructor's defaults, not
    // those of reading JSON: listLimit is "30" here, while fromJson of an empty object gives "10"
    // (see roundTripKeepsJsonFieldsOnly).
    void defaults()
    {
        const CoreReportModel model;
        QCOMPARE(model.listLimit, QStringLiteral("30"));
        QCOMPARE(model.dateFilter, QStringLiteral("onedate"));
        QCOMPARE(model.orderFilter, QStringLiteral("az"));
        QCOMPARE(model.selectedMount, QStringLiteral("1"));
        QCOMPARE(model.gender, QStringLiteral("all"));
        QVERIFY(model.useStandartDate && model.showBranch && model.gelecekTarihSecimi &&
                model.leadingButton && model.hideAlanFilteresi && model.includeServerColumns);
        QVERIFY(!model.zeroPadding && !model.branchAlwaysFirst && !model.autoColumns &&
                !model.columnsInitialized && !model.leftFilterActive && !model.leftFilterOpen &&
                !model.showMultiBranch && !model.hideAllDateSelect && !model.allDateStart &&
                !model.showGenderFilter && !model.showOnlySingleTime && !model.disableTimeSelect &&
                !model.hiddenPaginate && !model.printActive && !model.hideAllSelect);
        // Checked for being set, not for the text they give.
        QVERIFY(model.startDateText && model.endDateText);
        // The filter value "all" means no restriction, so getGender gives no value instead of the
        // word "all". getBranch likewise gives none while no branch is selected and multiple
        // selection is off.
        QCOMPARE(model.getGender(), std::nullopt);
        QCOMPARE(model.getBranch(), std::nullopt);
    }

    // Checks the order on the raw text, because a QJsonObject keeps its keys sorted and would lose
    // the order once the text is parsed. The parsed object serves for the values alone.
    void jsonKeysInDocumentedOrder()
    {
        const QByteArray text = CoreReportModel().toJsonText();
        // The names are compared letter by letter, including "brachList" and "selectedMount", so
        // renaming a key in the model's JSON fails here even if reading and writing still agree
        // with each other.
        const QStringList expected{"showOnlySingleTime",
                                   "disableTimeSelect",
                                   "gelecekTarihSecimi",
                                   "skip",
                                   "limit",
                                   "listLimit",
                                   "orderFilter",
                                   "showBranch",
                                   "hiddenPaginate",
                                   "leadingButton",
                                   "detectedCount",
                                   "useStandartDate",
                                   "dateFilter",
                                   "startDate",
                                   "endDate",
                                   "brachList",
                                   "selectedBranch",
                                   "staff",
                                   "createdUserId",
                                   "selectedMount",
                                   "printActive"};
        QStringList keys;
        // Finds a quoted word that follows an opening brace or a comma directly and is followed
        // directly by a colon, so it relies on compact text without spaces. From
        // {"skip":null,"limit":null} it would take skip and limit. It does not track nesting; that
        // works here because the default model has no records or lists with objects inside whose
        // keys would match too.
        static const QRegularExpression topLevelKey(QStringLiteral("[{,]\"(\\w+)\":"));
        auto it = topLevelKey.globalMatch(QString::fromUtf8(text));
        while (it.hasNext())
            keys.append(it.next().captured(1));
        QCOMPARE(keys, expected);
        const QJsonObject json = QJsonDocument::fromJson(text).object();
        // isNull() is false for a missing key, whose value is undefined, so this demands that the
        // key is written with an explicit null. The key is passed as the message to tell which one
        // failed.
        for (const char *key : {"startDate", "endDate", "selectedBranch", "detectedCount"})
            QVERIFY2(json.value(QLatin1String(key)).isNull(), key);
        // toArray() gives an empty array for a missing key as well; that the two keys are there at
        // all is proved by the comparison of the key list above.
        QCOMPARE(json.value(QLatin1String("brachList")).toArray().size(), 0);
        QCOMPARE(json.value(QLatin1String("staff")).toArray().size(), 0);
    }

    // Fields that have a JSON key survive writing and reading, the others come back with their
    // defaults. Both sorts are set to values other than the default first, since otherwise a lost
    // field could not be told from a kept one.
    void roundTripKeepsJsonFieldsOnly()
    {
        CoreReportModel::Params params;
        params.skip = 60;
        params.limit = 30;
        params.listLimit = QStringLiteral("all");
        params.dateFilter = QStringLiteral("twodate");
        params.startDate = QDateTime(QDate(2024, 5, 1), QTime(0, 0));
        // The half second makes the text comparison below fail if reading drops a fraction that
        // writing keeps.
        params.endDate = QDateTime(QDate(2024, 5, 2), QTime(23, 59, 59, 500));
        params.selectedBranch =
            core::ServerRecord(QStringLiteral("Branch"),
                               QJsonObject{{QStringLiteral("objectId"), QStringLiteral("b1")}});
        params.staff = {
            core::ServerRecord(QStringLiteral("_User"),
                               QJsonObject{{QStringLiteral("objectId"), QStringLiteral("u1")}})};
        // showMultiBranch, reportName and gender have no key in the JSON, so they are expected to
        // be lost.
        params.showMultiBranch = true;
        params.reportName = QStringLiteral("Satışlar");
        CoreReportModel model(params);
        model.gender = QStringLiteral("erkek");
        model.printActive = true;

        QString error;
        const auto back = CoreReportModel::fromJson(model.toJson(), &error);
        QVERIFY2(back, qPrintable(error));
        // Comparing the two texts covers the JSON fields in one go, without naming them one by
        // one.
        QCOMPARE(back->toJsonText(), model.toJsonText());
        QCOMPARE(back->selectedBranch->className(), QStringLiteral("Branch"));
        QCOMPARE(back->staff.first().className(), QStringLiteral("_User"));
        // From here on the values are the defaults again, not the true, "erkek" and "Satışlar" set
        // above.
        QCOMPARE(back->showMultiBranch, false);
        QCOMPARE(back->gender, QStringLiteral("all"));
        QCOMPARE(back->reportName, std::nullopt);
        QVERIFY(!back->printRow); // says printActive, has no callbacks

        // Missing keys are no error, in contrast to wrongly typed ones: an empty object gives a
        // usable model. Its listLimit is "10", not the "30" of a default-constructed model, so the
        // reader has a fallback of its own.
        const auto empty = CoreReportModel::fromJson({});
        QVERIFY(empty);
        QCOMPARE(empty->listLimit, QStringLiteral("10"));
    }

    // The rows pair a key with a value of the wrong JSON type. None may be converted quietly: 1 is
    // not taken for true, "30" not for the number 30, and 30 not for the text "30".
    void wronglyTypedValueFailsWholeRead_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("bool as text") << "showBranch" << QJsonValue(QStringLiteral("true"));
        QTest::newRow("bool as number") << "printActive" << QJsonValue(1);
        QTest::newRow("skip as text") << "skip" << QJsonValue(QStringLiteral("30"));
        // The JSON type is right here, but the value is not whole; cutting it to 2 would hide the
        // mistake.
        QTest::newRow("limit with fraction") << "limit" << QJsonValue(2.5);
        QTest::newRow("text as number") << "listLimit" << QJsonValue(30);
        QTest::newRow("date not ISO") << "startDate" << QJsonValue(QStringLiteral("01.05.2024"));
        QTest::newRow("date as number") << "endDate" << QJsonValue(1714521600);
        // The outer type is right, a list, but its element is a text where a record is expected,
        // so the reader must check the elements as well.
        QTest::newRow("list of texts")
            << "brachList" << QJsonValue(QJsonArray{QStringLiteral("b1")});
        QTest::newRow("list as object") << "staff" << QJsonValue(QJsonObject{});
        QTest::newRow("branch as text") << "selectedBranch" << QJsonValue(QStringLiteral("b1"));
    }
    // A bad value under one key makes fromJson give no model at all, rather than a model with that
    // field left at its default. The error text must contain the key, so that the culprit can be
    // found.
    void wronglyTypedValueFailsWholeRead()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        // Starts from the JSON of a default model and replaces a single value, so that value is
        // the one thing that can make the read fail.
        QJsonObject json = CoreReportModel().toJson();
        json.insert(key, value);
        QString error;
        QCOMPARE(CoreReportModel::fromJson(json, &error), std::nullopt);
        QVERIFY2(error.contains(key), qPrintable(error));
    }

    // Follows getBranch through its cases on one model; the steps build on each other, so their
    // order matters.
    void branchArgument()
    {
        CoreReportModel model;
        model.showMultiBranch = true;
        // With multiple selection on and nothing selected the result is an empty JSON list, not
        // the missing value that the default model gives.
        QCOMPARE(model.getBranch(), QStringLiteral("[]"));
        // The middle record has no objectId and must be left out, not written as an empty entry:
        // the three records give two ids.
        model.selectedBranches = {
            core::ServerRecord(QStringLiteral("Branch"),
                               {{QStringLiteral("objectId"), QStringLiteral("a")}}),
            core::ServerRecord(QStringLiteral("Branch")),
            core::ServerRecord(QStringLiteral("Branch"),
                               {{QStringLiteral("objectId"), QStringLiteral("b")}})};
        QCOMPARE(model.getBranch(), QStringLiteral("[\"a\",\"b\"]"));
        // With a single branch in brachList the single selection wins, although showMultiBranch is
        // still on and selectedBranches still holds its records. The result is then the bare id b,
        // without brackets or quotes. The list holds branch a and the selection is b, so the test
        // also shows which of the two is used.
        model.brachList = {model.selectedBranches.first()};
        model.selectedBranch = model.selectedBranches.last();
        QCOMPARE(model.getBranch(), QStringLiteral("b")); // one branch: the single selection
    }

    // Declared columns plus server columns (one listed twice): the declared ones show, the
    // others are offered but hidden until ticked; a fixed column replaces its namesake; a
    // column without title gets the "h_" header.
    void columnsFromDeclaredAndServer()
    {
        testsupport::signInLocally(testsupport::Staff::admin());
        auto model = std::make_shared<CoreReportModel>();
        model->autoColumns = true;
        // This column gets a title and the amount column gets none, so the header check further
        // down covers both ways a header text comes about.
        AutoReportColumn name = AutoReportColumn::named(QStringLiteral("name"));
        name.title = QStringLiteral("Ad Soyad");
        model->definedColumns = {name, AutoReportColumn::named(QStringLiteral("amount"))};
        // Matched to the declared column by its name. It brings a width and a text builder, and
        // both must show up afterwards: 80 in the column widths and the currency sign in the
        // printed row.
        AutoReportColumn fixed = AutoReportColumn::named(QStringLiteral("amount"));
        fixed.width = report::TableSize(0, 80);
        fixed.valueBuilder = [](const report::RowReader &, const QJsonValue &value) -> QString {
            return QStringLiteral("₺") + QString::number(value.toDouble());
        };
        // Matches neither a declared nor a server column. It must not turn up in the visible or in
        // the offered columns, so fixed columns replace and never add.
        AutoReportColumn unmatched = AutoReportColumn::named(QStringLiteral("nowhere"));
        model->fixColumns = {fixed, unmatched};

        FixedQuery query;
        query.resultMap = {{QStringLiteral("items"),
                            QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Ayşe")},
                                                   {QStringLiteral("amount"), 12}}}},
                           {QStringLiteral("totalCount"), 1},
                           {QStringLiteral("columns"),
                            QJsonArray{QStringLiteral("name"), QStringLiteral("amount"),
                                       QStringLiteral("active"), QStringLiteral("branch"),
                                       QStringLiteral("active"), QStringLiteral("note")}}};
        report::ReportNotifier engine;
        engine.setModel(model);
        engine.initAuto([] { return QStringList(); }, {}, {}, {}, query.callback());
        QVERIFY(runCycle(engine));

        // Reduces the columns to their names, so that order, duplicates and omissions can be
        // compared in one step.
        const auto names = [](const QList<AutoReportColumn> &columns) {
            QStringList list;
            for (const AutoReportColumn &column : columns)
                list.append(column.name);
            return list;
        };
        QCOMPARE(names(model->visibleColumns), QStringList({"name", "amount"}));
        // Offered are the declared columns first and then the server's others in the order sent.
        // "active" was sent twice and is listed once, and "name" and "amount" are not repeated.
        QCOMPARE(names(model->allColumns),
                 QStringList({"name", "amount", "active", "branch", "note"}));
        QCOMPARE(engine.tableHeader.at(0).text, QStringLiteral("Ad Soyad"));
        QCOMPARE(engine.tableHeader.at(1).text, core::Lang::txt(QStringLiteral("h_amount")));
        // The first column was declared without a width and gets 120; the second carries the size
        // of the fixed column.
        QCOMPARE(engine.columnWidths(),
                 QList<report::TableSize>({report::TableSize(120), report::TableSize(0, 80)}));
        // This test does not set printRow itself; it can be called once the cycle has run. It
        // gives one text per visible column and goes through the column's text builder, so the
        // number 12 becomes "₺12" while the name stays as it is.
        QCOMPARE(model->printRow(engine.items.first()), QStringList({"Ayşe", "₺12"}));

        // Ticking the server's columns in the field filter shows them on the next query.
        model->selectedColumns.append(QStringLiteral("active"));
        QVERIFY(runCycle(engine));
        QCOMPARE(names(model->visibleColumns), QStringList({"name", "amount", "active"}));

        // A page that declares nothing shows every server column once.
        auto bare = std::make_shared<CoreReportModel>();
        // The same server answer with no declared, fixed or selected columns. Here the visible
        // list is the whole list that was merely offered above.
        bare->autoColumns = true;
        report::ReportNotifier other;
        other.setModel(bare);
        other.initAuto([] { return QStringList(); }, {}, {}, {}, query.callback());
        QVERIFY(runCycle(other));
        QCOMPARE(names(bare->visibleColumns),
                 QStringList({"name", "amount", "active", "branch", "note"}));
    }

    // Besides the column's type, the rows give the pointer's table, the raw value, and the
    // expected text and kind. An empty type stands for a row without a schema, an empty table for
    // an entry without a pointer part, and an undefined value for a row that lacks the key.
    void cellTextsByKind_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        using K = report::CellKind;
        QTest::newRow("no schema") << ""
                                   << "" << QJsonValue(QStringLiteral("a")) << "a" << int(K::Text);
        QTest::newRow("missing") << "string"
                                 << "" << QJsonValue(QJsonValue::Undefined) << "" << int(K::Empty);
        // Text and kind part ways here: a missing boolean is written as "null" but drawn as an
        // empty cell, whereas a missing string has an empty text.
        QTest::newRow("boolean missing")
            << "boolean"
            << "" << QJsonValue(QJsonValue::Undefined) << "null" << int(K::Empty);
        QTest::newRow("boolean false") << "boolean"
                                       << "" << QJsonValue(false) << "false" << int(K::Boolean);
        QTest::newRow("number") << "number"
                                << "" << QJsonValue(42) << "42" << int(K::Number);
        // A bare id carries nothing to show, so the cell is empty and the id does not appear in
        // it.
        QTest::newRow("pointer id only")
            << "pointer"
            << "Product" << QJsonValue(QStringLiteral("p1")) << "" << int(K::Empty);
        // A Branch id also has no text here, but unlike the Product id above its kind stays Text.
        // The two tables must not be treated alike.
        QTest::newRow("branch id")
            << "pointer"
            << "Branch" << QJsonValue(QStringLiteral("b1")) << "" << int(K::Text);
        // A record of the _User table stays empty even though it has a name, while a Product
        // record with a name shows it.
        QTest::newRow("user") << "pointer"
                              << "_User"
                              << QJsonValue(
                                     QJsonObject{{QStringLiteral("name"), QStringLiteral("x")}})
                              << "" << int(K::Empty);
        // objectId does not count as a field to show. That leaves one field, so the kind is Text
        // and not Fields.
        QTest::newRow("pointer one field")
            << "pointer"
            << "Product"
            << QJsonValue(QJsonObject{{QStringLiteral("objectId"), QStringLiteral("p1")},
                                      {QStringLiteral("name"), QStringLiteral("Su")}})
            << "Su" << int(K::Text);
        // With two fields the texts are joined by a comma, and a null field holds its place as "-"
        // instead of vanishing, which gives "Su, -".
        QTest::newRow("pointer two fields")
            << "pointer"
            << "Product"
            << QJsonValue(QJsonObject{{QStringLiteral("a"), QStringLiteral("Su")},
                                      {QStringLiteral("b"), QJsonValue::Null}})
            << "Su, -" << int(K::Fields);
    }
    // Text and kind are asked from two separate methods, itemValue and defaultView, which get the
    // same row and value. Both are checked because they may differ on purpose, as in the row with
    // the missing boolean.
    void cellTextsByKind()
    {
        QFETCH(QString, type);
        QFETCH(QString, table);
        QFETCH(QJsonValue, value);
        QFETCH(QString, text);
        QFETCH(int, kind);
        QJsonObject row;
        if (!type.isEmpty()) {
            // The row carries its own schema, a list of entries found by column name. For a
            // Product pointer the entry is
            // {"name":"c","type":"pointer","pointer":{"table":"Product"}}.
            QJsonObject entry{{QStringLiteral("name"), QStringLiteral("c")},
                              {QStringLiteral("type"), type}};
            if (!table.isEmpty())
                entry.insert(QStringLiteral("pointer"),
                             QJsonObject{{QStringLiteral("table"), table}});
            row.insert(QStringLiteral("__schemaData"), QJsonArray{entry});
        }
        // Left out rather than stored as null, so that row.value("c") gives undefined below and
        // the missing case is really tested.
        if (!value.isUndefined())
            row.insert(QStringLiteral("c"), value);
        const AutoReportColumn column = AutoReportColumn::named(QStringLiteral("c"));
        QCOMPARE(column.itemValue(column.name, row, row.value(QStringLiteral("c"))), text);
        // Compared as int because the table's column was added as int.
        QCOMPARE(int(column.defaultView(row, row.value(QStringLiteral("c"))).kind), kind);
    }

    // The shared texts of server values in report cells.
    void valueTexts_data()
    {
        // "plain" is what valueText must give and "figure" what numberText must give for the same
        // value. They differ for some numbers and for booleans.
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("figure");
        // Takes plain character strings to keep the rows short. They are decoded as UTF-8, since
        // some contain letters such as Ç.
        const auto row = [](const char *name, const QJsonValue &value, const char *plain,
                            const char *figure) {
            QTest::newRow(name) << value << QString::fromUtf8(plain) << QString::fromUtf8(figure);
        };
        row("text", QStringLiteral("Çay 2"), "Çay 2", "Çay 2");
        row("whole number", 42, "42", "42");
        row("negative fraction", -12.5, "-12.5", "-12.5");
        // A sum with binary noise: fifteen digits hide it, the exact form keeps it.
        row("noisy sum", 0.1 + 0.2, "0.3", "0.30000000000000004");
        // Thirteen digits still fit into fifteen, so both forms write the number out in full.
        row("large whole number", 1234567890123.0, "1234567890123", "1234567890123");
        // A sixteen-digit number is past that limit: valueText switches to the exponent form,
        // while numberText keeps the digits.
        row("beyond fifteen digits", 4.0e15, "4e+15", "4000000000000000");
        // valueText has no text for a boolean and treats it like a missing value; numberText
        // writes the word.
        row("flag", true, "", "true");
        row("null", QJsonValue(), "", "");
        row("missing", QJsonValue(QJsonValue::Undefined), "", "");
        row("list", QJsonArray{1}, "", "");
        row("map", QJsonObject{{QStringLiteral("a"), 1}}, "", "");
    }
    void valueTexts()
    {
        QFETCH(QJsonValue, value);
        QTEST(report::valueText(value), "plain");
        QTEST(report::numberText(value), "figure");
        // What stands for a missing value is the caller's; a value never takes it.
        QFETCH(QString, plain);
        // The substitute must appear exactly where the plain text is empty. The flag, null and the
        // list therefore give "-", while 42 stays "42".
        QCOMPARE(report::valueText(value, QStringLiteral("-")),
                 plain.isEmpty() ? QStringLiteral("-") : plain);
    }

    // Readable values are an ISO text and a record that holds one under "iso". The rest must lead
    // to an empty text, without an error and without the raw value showing through.
    void dateTexts_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("readable");
        const QString iso = QStringLiteral("2024-02-29T21:05:09.000Z");
        QTest::newRow("server form") << QJsonValue(iso) << true;
        QTest::newRow("date record")
            << QJsonValue(QJsonObject{{QStringLiteral("__type"), QStringLiteral("Date")},
                                      {QStringLiteral("iso"), iso}})
            << true;
        QTest::newRow("no date") << QJsonValue(QStringLiteral("dün")) << false;
        // Has the same shape as the readable form, but 2023 is not a leap year, so 29 February
        // does not exist. It must not roll over to 1 March.
        QTest::newRow("impossible day")
            << QJsonValue(QStringLiteral("2023-02-29T10:00:00.000Z")) << false;
        QTest::newRow("number") << QJsonValue(5) << false;
        QTest::newRow("record without iso") << QJsonValue(QJsonObject{}) << false;
        QTest::newRow("null") << QJsonValue() << false;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void dateTexts()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, readable);
        // The expected time is built in UTC, as the Z in the text says, and then converted, so the
        // test holds in whatever time zone it runs. The zone can change even the day: at three
        // hours ahead of UTC, 21:05 on 29 February is 00:05 on 1 March, and the date becomes
        // 01.03.2024.
        const QDateTime local =
            QDateTime(QDate(2024, 2, 29), QTime(21, 5, 9), Qt::UTC).toLocalTime();
        const QString pattern = QStringLiteral("dd.MM.yyyy");
        QCOMPARE(report::dateOrEmpty(value, pattern),
                 readable ? QLocale().toString(local, pattern) : QString());
        // This form takes no pattern from the caller: it uses dashes, not dots, and drops the
        // seconds.
        QCOMPARE(report::dateTimeOrEmpty(value),
                 readable ? QLocale().toString(local, QStringLiteral("dd-MM-yyyy HH:mm"))
                          : QString());
    }

    // The cell builder and the text builder read the same row: a key its value, "get_full_row"
    // the whole row (a text builder that read nothing under it left the export's cells empty).
    void buildersReadTheRow()
    {
        const QJsonObject row{{QStringLiteral("c"), 1}, {QStringLiteral("d"), QStringLiteral("x")}};
        AutoReportColumn column = AutoReportColumn::named(QStringLiteral("c"));
        QJsonObject seenByWidget;
        // The builder notes what it could read and returns no widget. The test is about what
        // reaches the builder, not about the cell it makes. seenByWidget is captured by reference,
        // so it must outlive the column's use of the builder.
        column.widgetBuilder = [&seenByWidget](QWidget *, const report::RowReader &read, int,
                                               const QJsonValue &,
                                               const std::optional<QJsonObject> &) -> QWidget * {
            seenByWidget = read(report::kFullRowKey).toObject();
            return nullptr;
        };
        column.valueBuilder = [](const report::RowReader &read, const QJsonValue &) {
            const QJsonObject whole = read(report::kFullRowKey).toObject();
            // Puts three readings into one text: the number of keys in the whole row, "d" taken
            // from the whole row, and "d" read by its key. For the row above that is 2, x and x.
            return QStringLiteral("%1/%2/%3")
                .arg(whole.size())
                .arg(whole.value(QStringLiteral("d")).toString(),
                     read(QStringLiteral("d")).toString());
        };
        QWidget context;
        // Called for its effect on seenByWidget; the returned value is not looked at.
        column.itemGenerate(&context, row, row.value(QStringLiteral("c")), 0);
        QCOMPARE(seenByWidget, row);
        QCOMPARE(column.itemValue(column.name, row, row.value(QStringLiteral("c"))),
                 QStringLiteral("2/x/x"));
    }

    // A width list shorter than the columns: the rest are flexible, nothing reads past the end.
    void shortWidthListLeavesRestFlexible()
    {
        report::ReportRowModel model;
        model.setPlainColumns({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // One width for three columns in the first list and none in the second. The last check
        // below passes true for the second argument of columnWidth and must get the flexible size
        // as well.
        model.setWidths({report::TableSize(50)}, {});
        QCOMPARE(model.columnWidth(0, false), report::TableSize(50));
        QCOMPARE(model.columnWidth(2, false), report::TableSize(0));
        QCOMPARE(model.columnWidth(1, true), report::TableSize(0));
    }

    // The avatar stands at the leading edge and the name after it, cut with an ellipsis to the
    // room left: in a narrow column, in either direction.
    void avatarCellStartsAtTheLeadingEdge_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }
    void avatarCellStartsAtTheLeadingEdge()
    {
        QFETCH(Qt::LayoutDirection, direction);
        report::CellView view;
        view.kind = report::CellKind::Avatar;
        view.avatar.nameSurname = QStringLiteral("Ayşe Yılmaz Kara Deniz Öztürk");
        QStandardItemModel model(1, 1);
        // The delegate takes what it draws from this role, so a one-cell standard model can stand
        // in for the report's row model.
        model.setData(model.index(0, 0), QVariant::fromValue(view),
                      report::ReportRowModel::CellViewRole);
        // Twice as wide as the cell, so that anything painted beyond the cell's right edge lands
        // on the white half and can be found.
        QImage canvas(240, 30, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        {
            // The inner block ends the painter before pixels are read from the image.
            QPainter painter(&canvas);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 120, 30);
            option.direction = direction;
            option.palette.setColor(QPalette::Text, Qt::black);
            // The option does not come from a view, so the font metrics are taken from the painter
            // that will draw the text.
            option.fontMetrics = painter.fontMetrics();
            report::ReportCellDelegate delegate;
            delegate.paint(&painter, option, model.index(0, 0));
        }
        // The avatar circle's colour, compared exactly. The scan runs along y = 15, the middle of
        // the 30 pixel high cell.
        const QColor blue(0x1e, 0x88, 0xe5);
        const auto circleIn = [&](int from, int to) {
            for (int x = from; x < to; ++x)
                if (canvas.pixelColor(x, 15) == blue)
                    return true;
            return false;
        };
        const bool rtl = direction == Qt::RightToLeft;
        // The circle must be found within the 30 pixels at the leading edge and be absent from the
        // 30 at the other end. Left to right that is x from 0 to 29 and not 90 to 119; right to
        // left it is the other way round.
        QVERIFY(circleIn(rtl ? 90 : 0, rtl ? 120 : 30));
        QVERIFY(!circleIn(rtl ? 0 : 90, rtl ? 30 : 120));
        // The name is much too long for 120 pixels, so a text that is not cut would leave marks
        // here.
        for (int x = 120; x < canvas.width(); ++x)
            for (int y = 0; y < canvas.height(); ++y)
                QVERIFY2(canvas.pixelColor(x, y) == Qt::white, "painted past the cell");
    }

    // The background of a cell whose content the delegate paints is the style's picture of the
    // whole option without its text, in every state; only where the text's place shapes that
    // picture (selected, focused, hovered, a check box or decoration beside it) is the text
    // asked for, a plain cell's never.
    void cellBackgroundIsTheStylesWithoutText_data()
    {
        // textRead is the expectation: whether painting the background may ask the model for the
        // display text. The other columns describe the cell and its state.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("alternate");
        QTest::addColumn<QVariant>("background");
        QTest::addColumn<bool>("checkBox");
        QTest::addColumn<bool>("decoration");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<bool>("textRead");
        const int none = int(QStyle::State_None);
        const int selected = int(QStyle::State_Selected);
        const int focused = int(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
        const QVariant tint = QColor(0xff, 0xee, 0xcc);
        const Qt::LayoutDirection ltr = Qt::LeftToRight;
        QTest::newRow("plain") << none << false << QVariant() << false << false << ltr << false;
        QTest::newRow("alternate") << none << true << QVariant() << false << false << ltr << false;
        QTest::newRow("tinted") << none << false << tint << false << false << ltr << false;
        // Alternate row and own background together, mirrored: still a plain cell, so its text
        // must stay unread.
        QTest::newRow("tinted, right to left")
            << none << true << tint << false << false << Qt::RightToLeft << false;
        QTest::newRow("selected") << selected << false << tint << false << false << ltr << true;
        QTest::newRow("selected, right to left")
            << selected << true << QVariant() << false << false << Qt::RightToLeft << true;
        QTest::newRow("keyboard focus")
            << focused << false << QVariant() << false << false << ltr << true;
        QTest::newRow("selected with focus")
            << (selected | focused) << false << QVariant() << false << false << ltr << true;
        QTest::newRow("hovered") << int(QStyle::State_MouseOver) << false << QVariant() << false
                                 << false << ltr << true;
        QTest::newRow("check box") << none << false << QVariant() << true << false << ltr << true;
        QTest::newRow("decoration") << none << false << tint << false << true << ltr << true;
        QTest::newRow("selected, check box and decoration, right to left")
            << selected << false << QVariant() << true << true << Qt::RightToLeft << true;
    }
    // Paints the same cell in two ways, by the delegate's background step and by the style from
    // the whole option without text, and demands equal pictures. The count of text reads is
    // checked apart, since a correct picture says nothing about how it was obtained.
    void cellBackgroundIsTheStylesWithoutText()
    {
        QFETCH(int, state);
        QFETCH(bool, alternate);
        QFETCH(QVariant, background);
        QFETCH(bool, checkBox);
        QFETCH(bool, decoration);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(bool, textRead);
        TextCountingModel model(1, 1);
        const QModelIndex cell = model.index(0, 0);
        model.setData(cell, QStringLiteral("Ayşe Yılmaz"), Qt::DisplayRole);
        // Red text would stand out in the picture if the background step drew it by mistake.
        model.setData(cell, QColor(Qt::red), Qt::ForegroundRole);
        // The role is left unset for rows without a background, just as for the check box and
        // decoration below, so the delegate meets a cell that really lacks it.
        if (background.isValid())
            model.setData(cell, background, Qt::BackgroundRole);
        if (checkBox)
            model.setData(cell, Qt::Checked, Qt::CheckStateRole);
        if (decoration)
            model.setData(cell, QColor(Qt::darkGreen), Qt::DecorationRole);
        QTableView view;
        // Has to come before initFrom, which copies the widget's layout direction into the option.
        view.setLayoutDirection(direction);
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.widget = &view;
        option.rect = QRect(0, 0, 160, 36);
        // Added after initFrom, which sets the state from the widget. The view is never shown, so
        // enabled and active are put in by hand.
        option.state |= QStyle::State_Enabled | QStyle::State_Active | QStyle::State(state);
        option.features =
            alternate ? QStyleOptionViewItem::Alternate : QStyleOptionViewItem::ViewItemFeatures();
        option.showDecorationSelected = true;
        option.decorationSize = QSize(16, 16);
        option.displayAlignment = Qt::AlignLeading | Qt::AlignVCenter;
        BackgroundDelegate delegate;
        // Both pictures start from a white canvas of the same size and use the same option, so a
        // difference can come only from the way of painting.
        const auto paint = [&](bool whole) {
            QImage canvas(option.rect.size(), QImage::Format_ARGB32);
            canvas.fill(Qt::white);
            QPainter painter(&canvas);
            if (whole)
                delegate.wholeOptionWithoutText(&painter, option, cell);
            else
                delegate.background(&painter, option, cell);
            return canvas;
        };
        // The order matters: the count must be checked before the reference picture is painted,
        // because wholeOptionWithoutText fills the option from the model and so reads the text
        // itself.
        const QImage painted = paint(false);
        QCOMPARE(model.textReads > 0, textRead);
        QCOMPARE(painted, paint(true));
    }

    // Finding a row by its id must keep working when some rows have no id and when more rows are
    // appended.
    void rowModelIndexesIds()
    {
        report::ReportRowModel model;
        // Watches the model's signals and indexes during the changes below and reports a breach of
        // the item model rules as a test failure.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setColumns({AutoReportColumn::named(QStringLiteral("name"))});
        // The second row has no objectId. It takes up row 1 but cannot be found by an id.
        model.setRows({QJsonObject{{QStringLiteral("objectId"), QStringLiteral("a")},
                                   {QStringLiteral("name"), QStringLiteral("A")}},
                       QJsonObject{{QStringLiteral("name"), QStringLiteral("no id")}}});
        // The appended row follows the two existing ones, so its id must lead to row 2. Indexing
        // that started again at 0 for the new rows would fail below.
        model.appendRows({QJsonObject{{QStringLiteral("objectId"), QStringLiteral("c")}}});
        QCOMPARE(model.rowOfId(QStringLiteral("a")), 0);
        QCOMPARE(model.rowOfId(QStringLiteral("c")), 2);
        QCOMPARE(model.rowOfId(QStringLiteral("zz")), -1);
        // Being absent from the id index does not keep a row from being shown.
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("no id"));
    }

    // Three streamed rows raise the total without notifying; one repaint hands them to the
    // table with a single insertion.
    void streamRowsArriveInOneInsertion()
    {
        testsupport::signInLocally(testsupport::Staff::admin());
        auto model = std::make_shared<CoreReportModel>();
        model->listLimit = QStringLiteral("all");
        FixedQuery query;
        // The query answers with no rows, so whatever the table holds later came from appendItem.
        query.resultMap = {{QStringLiteral("items"), QJsonArray()},
                           {QStringLiteral("totalCount"), 0}};
        report::ReportNotifier engine;
        engine.setModel(model);
        engine.init([] { return QStringList{QStringLiteral("free")}; }, {}, {}, {},
                    {{QStringLiteral("Ad")}}, {}, query.callback(), {}, {});
        engine.setStreamFlushInterval(std::chrono::hours(1)); // only the repaint flushes here
        QAbstractItemModelTester tester(engine.rowModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        engine.setStreamMode(true);
        QVERIFY(runCycle(engine));

        // Clearing comes before the spies are attached, so signals it may cause are not counted.
        engine.clearItems();
        QSignalSpy changed(&engine, &core::ChangeNotifier::changed);
        QSignalSpy inserted(engine.rowModel(), &QAbstractItemModel::rowsInserted);
        // Taken after the cycle, because running a query makes earlier numbers stale. A feed
        // passes its number with each row, and the engine uses it to tell whether the row still
        // belongs to the current query.
        const quint64 generation = engine.queryGeneration();
        for (int i = 0; i < 3; ++i)
            engine.appendItem(QJsonObject{{QStringLiteral("objectId"), QString::number(i)}},
                              generation);
        // The total counts rows that are still waiting, so at this point it is ahead of the table,
        // which has reported no insertion.
        QCOMPARE(engine.totalCount, 3);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(inserted.count(), 0);
        engine.repaint();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(engine.rowModel()->rowCount(), 3);

        // A feed started for an earlier query adds nothing once a new query runs.
        QVERIFY(runCycle(engine));
        // Carries the number from before the second cycle and is dropped. As the query itself
        // returns nothing, the list must stay empty.
        engine.appendItem(QJsonObject{{QStringLiteral("objectId"), QStringLiteral("late")}},
                          generation);
        QCOMPARE(engine.items.size(), 0);
    }

    // The counterpart to the test above: nobody calls repaint, and the timer alone brings the rows
    // to the table. No query runs either, and the rows are appended without a generation number.
    void streamRowsFlushByTimerInBatches()
    {
        report::ReportNotifier engine;
        engine.setModel(std::make_shared<CoreReportModel>());
        engine.setStreamFlushInterval(std::chrono::milliseconds(20));
        QSignalSpy inserted(engine.rowModel(), &QAbstractItemModel::rowsInserted);
        // The loop does not return to the event loop, so the 20 ms timer cannot fire in between,
        // however long the loop takes. All 100 rows are waiting when it does fire, which is why
        // exactly one insertion is expected.
        for (int i = 0; i < 100; ++i)
            engine.appendItem(QJsonObject{{QStringLiteral("n"), i}});
        // Keeps the event loop running until the rows are there, for at most five seconds; a plain
        // comparison would fail before the timer had a chance to fire.
        QTRY_COMPARE_WITH_TIMEOUT(engine.rowModel()->rowCount(), 100, 5000);
        QCOMPARE(inserted.count(), 1);
    }
};

// Provides main and the application object that the widgets in these tests need. The .moc include
// after it is required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestReportModel)
#include "tst_report_model.moc"
