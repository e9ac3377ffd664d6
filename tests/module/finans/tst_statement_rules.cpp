// The member account statement's rules without a page: what each ledger row is and how its
// amount, wallet and balance cells read, the open-order remainder, the instalment schedule's
// filter, statuses and lines, the amount the balance collection proposes, the running balance,
// row dates in local time, and a statement reply page taken whole or refused whole.
#include "core/i18n/lang.h"
#include "module/finans/model/statement_rules.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using core::Money;
using namespace finans::statement;

namespace core {
// Failure messages show the amount ("1.234,56") rather than nothing.
char *toString(const Money &amount)
{
    // QCOMPARE finds this overload through the namespace of Money, so it has to stand in core. The
    // text is newly allocated and QCOMPARE frees it.
    return QTest::toString(amount.toString());
}
} // namespace core

namespace {

// The symbol handed to the cell functions. They put it directly after the number without a space,
// as in "1.200,00₺".
const QString kSym = QStringLiteral("₺");

// Amounts are written in kuruş, so expected values are whole numbers without rounding: tl(-15000)
// is -150,00.
Money tl(qint64 kurus)
{
    return Money::fromKurus(kurus);
}

//! Local time is Istanbul's (UTC+3, no summer time) while it lives.
struct IstanbulTime
{
    // Member initialisers run before the constructor's body, so this holds the zone from before
    // the change.
    QByteArray saved = qgetenv("TZ");
    IstanbulTime()
    {
        qputenv("TZ", "Europe/Istanbul");
        // The C library may keep the old zone until it is told to read TZ again, and the
        // conversions to local time depend on it.
        tzset();
    }
    // Restores the zone when the test function ends, also when a failed check leaves it early. A
    // variable that was not set is removed again instead of being set to an empty text.
    ~IstanbulTime()
    {
        if (saved.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", saved);
        tzset();
    }
};

//! A ledger row as the server sends it, with `fields` over a plain record.
QJsonObject rowRecord(const QJsonObject &fields)
{
    // The balance of -150 is what rowKinds expects to read back in every row, since none of its
    // rows sets bakiye.
    QJsonObject record{
        {"__className", "Extre"}, {"islem_tarihi", "2026-03-01T10:00:00.000Z"}, {"bakiye", -150}};
    // Fields given by the caller win over the plain record, and other keys are added to it.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

//! The row read from `fields` through a reply page (the one way rows come in).
StatementRow row(const QJsonObject &fields)
{
    // Page 1 of 2 is read, so it is not the last page and no opening row is added: the one item in
    // the result is the record asked for.
    const QJsonObject reply{
        {"currency", QJsonObject{{"__className", "Currency"}, {"currencyIcon", "₺"}}},
        {"items", QJsonArray{rowRecord(fields)}},
        {"vadeListesi", QJsonArray{}},
        {"totalPages", 2}};
    const PageReading reading = readStatementPage(reply, 1);
    // A record that does not pass the reader is a mistake in the test itself, so it stops here
    // before the empty page would be used.
    Q_ASSERT(reading.ok());
    return reading.page->items.first();
}

// The texts of a cell from top to bottom. An empty cell gives an empty list, which the table can
// write as an empty QStringList.
QStringList texts(const AmountCell &cell)
{
    QStringList lines;
    for (const AmountLine &line : cell.lines)
        lines.append(line.text);
    return lines;
}

// The roles in the same order as the texts, so that position 0 is the same line in both lists.
QList<AmountRole> roles(const AmountCell &cell)
{
    QList<AmountRole> list;
    for (const AmountLine &line : cell.lines)
        list.append(line.role);
    return list;
}

//! A well-formed reply page with `rows` and the figures of a member in debt.
QJsonObject reply(const QJsonArray &rows, int totalPages)
{
    // Some amounts are numbers and some are texts with a decimal point; the reader must take both.
    // The acilis_bakiyesi and kayit_tarihi end up as balance and date of the opening row when the
    // page is the last one.
    return {{"currency", QJsonObject{{"__className", "Currency"}, {"currencyIcon", "₺"}}},
            {"burutBakiye", -150},
            {"acilis_bakiyesi", "250.5"},
            {"gelecekVadeToplami", 400},
            {"guncelBakiye", "-150.00"},
            {"items", rows},
            {"vadeListesi", QJsonArray{QJsonObject{{"__className", "Taksit"}, {"objectId", "t1"}}}},
            {"totalPages", totalPages},
            {"kayit_tarihi", "2025-01-02T09:00:00.000Z"},
            {"sanalCuzdanBakiye", 12.5}};
}

} // namespace

// Rows are built from JSON and go through readStatementPage, so these tests cover the reading of
// the fields together with the rules applied to them.
class TestStatementRules : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. The text of the opening row is looked up in the language, so it
    // has to be loaded first.
    void initTestCase() { core::Lang::load(QStringLiteral("tr")); }

    // ---- rows --------------------------------------------------------------------------------

    void rowKinds_data()
    {
        // A cell is given as its list of texts: empty for nothing shown, one entry for a plain
        // amount, two for net over gross.
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QStringList>("debit");
        QTest::addColumn<QStringList>("credit");
        QTest::addColumn<int>("arrow");
        QTest::addColumn<int>("editTarget");

        using A = BalanceArrow;
        using E = EditTarget;
        // The order page follows from the type; the rows below without tablo_adi get it as well.
        QTest::newRow("sale: debit, down arrow, order page")
            << QJsonObject{{"islem_turu", "siparis"}, {"tablo_adi", "order"}, {"meblag", 1200}}
            << QStringList{"1.200,00₺"} << QStringList{} << int(A::Down) << int(E::Order);
        // The amount is text with one decimal and is shown with two. The arrow goes up because a
        // collection improves the balance.
        QTest::newRow("collection: credit, up arrow, payment page")
            << QJsonObject{{"islem_turu", "tahsilat"},
                           {"tablo_adi", "payment"},
                           {"islem_id", "pay1"},
                           {"meblag", "300.5"}}
            << QStringList{} << QStringList{"300,50₺"} << int(A::Up) << int(E::Payment);
        // There is no tablo_adi here, and the payment page is still chosen: the islem_id is what
        // gives it something to open.
        QTest::newRow("payment out: debit, down arrow, payment page")
            << QJsonObject{{"islem_turu", "odeme"}, {"islem_id", "pay2"}, {"meblag", 75}}
            << QStringList{"75,00₺"} << QStringList{} << int(A::Down) << int(E::Payment);
        // The same kind of row as the collection above but without islem_id, so the amount and
        // arrow stay and only the edit target is lost.
        QTest::newRow("credit without a payment record: nothing to open")
            << QJsonObject{{"islem_turu", "tahsilat"}, {"meblag", 60}} << QStringList{}
            << QStringList{"60,00₺"} << int(A::Up) << int(E::None);
        // This type goes into the credit column like a collection, yet it has no arrow and leads
        // to the order page.
        QTest::newRow("masraf: credit column, no arrow, order page")
            << QJsonObject{{"islem_turu", "masraf"}, {"meblag", 40}} << QStringList{}
            << QStringList{"40,00₺"} << int(A::None) << int(E::Order);
        // Cancelling takes away the arrow only. The amount stays in its column and the row can
        // still be opened.
        QTest::newRow("cancelled sale: no arrow, edit stays")
            << QJsonObject{{"islem_turu", "siparis"}, {"meblag", 1200}, {"iptal", true}}
            << QStringList{"1.200,00₺"} << QStringList{} << int(A::None) << int(E::Order);
        // With optype "credit" the wallet part is not taken off: 100 less 100 would leave an empty
        // cell, but the full 100,00 is expected.
        QTest::newRow("wallet credit: order page, gross amount only")
            << QJsonObject{{"islem_turu", "tahsilat"},
                           {"optype", "credit"},
                           {"meblag", 100},
                           {"kreditutar", 100}}
            << QStringList{} << QStringList{"100,00₺"} << int(A::Up) << int(E::Order);
        // The text "0.0" must be compared as a number. Taken as a non-empty text it would count as
        // a wallet part and bring a second line.
        QTest::newRow("wallet part \"0.0\" is no wallet part")
            << QJsonObject{{"islem_turu", "siparis"}, {"meblag", 500}, {"kreditutar", "0.0"}}
            << QStringList{"500,00₺"} << QStringList{} << int(A::Down) << int(E::Order);
        // 500 less the wallet part of 200 leaves 300, which comes first, with the full amount of
        // 500 below it.
        QTest::newRow("sale partly from the wallet: net over gross")
            << QJsonObject{{"islem_turu", "siparis"}, {"meblag", 500}, {"kreditutar", "200.00"}}
            << QStringList{"300,00₺", "500,00₺"} << QStringList{} << int(A::Down) << int(E::Order);
        // 500 less 500 leaves nothing to show, so both lines go, not just the net one. The arrow
        // stays because the sale itself still counts.
        QTest::newRow("sale wholly from the wallet: empty debit cell")
            << QJsonObject{{"islem_turu", "siparis"}, {"meblag", 500}, {"kreditutar", 500}}
            << QStringList{} << QStringList{} << int(A::Down) << int(E::Order);
        // Without islem_turu it is not known which column the 500 belongs to, so it appears in
        // neither.
        QTest::newRow("no type: no amounts, no edit")
            << QJsonObject{{"meblag", 500}} << QStringList{} << QStringList{} << int(A::None)
            << int(E::None);
    }

    void rowKinds()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QStringList, debit);
        QFETCH(QStringList, credit);
        QFETCH(int, arrow);
        QFETCH(int, editTarget);
        const StatementRow read = row(fields);
        QCOMPARE(texts(debitCell(read, kSym)), debit);
        QCOMPARE(texts(creditCell(read, kSym)), credit);
        const RowKind kind = classify(read);
        QCOMPARE(int(kind.arrow), arrow);
        QCOMPARE(int(kind.editTarget), editTarget);
        // The balance cell keeps its minus sign, unlike the amount cells, and does not depend on
        // the type of the row.
        QCOMPARE(balanceCell(read, kSym).text, QStringLiteral("-150,00₺"));
        // The arrow is reachable in two ways, through classify and through the balance cell, and
        // both must give the same one.
        QCOMPARE(int(balanceCell(read, kSym).arrow), arrow);
    }

    void amountCellRoles()
    {
        const StatementRow net =
            row({{"islem_turu", "siparis"}, {"meblag", 500}, {"kreditutar", 200}});
        // The order matters: the net amount is the upper line and the gross amount the lower one.
        QCOMPARE(roles(debitCell(net, kSym)),
                 (QList<AmountRole>{AmountRole::Net, AmountRole::Gross}));

        const StatementRow cancelled =
            row({{"islem_turu", "siparis"}, {"meblag", 500}, {"kreditutar", 200}, {"iptal", true}});
        // Cancellation replaces both roles, so the net and gross lines look the same although
        // their texts still differ.
        QCOMPARE(roles(debitCell(cancelled, kSym)),
                 (QList<AmountRole>{AmountRole::Cancelled, AmountRole::Cancelled}));
        QVERIFY(balanceCell(cancelled, kSym).cancelled);

        // A zero amount without a wallet part still shows 0, struck through when cancelled.
        const StatementRow zero = row({{"islem_turu", "tahsilat"}, {"meblag", 0}, {"iptal", true}});
        // Compare the sale paid wholly from the wallet, whose cell is empty: there the zero is a
        // result of the deduction, here it is the amount itself.
        QCOMPARE(texts(creditCell(zero, kSym)), QStringList{"0,00₺"});
        QCOMPARE(roles(creditCell(zero, kSym)), QList<AmountRole>{AmountRole::Cancelled});

        // A negative amount is shown by its size; the column tells the direction.
        const StatementRow negative = row({{"islem_turu", "tahsilat"}, {"meblag", -25.5}});
        QCOMPARE(texts(creditCell(negative, kSym)), QStringList{"25,50₺"});
        // Only the text drops the sign. The net value of the cell stays at -25,50, so calculations
        // with it still see the direction.
        QCOMPARE(creditCell(negative, kSym).net, tl(-2550));
    }

    void walletCells_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("text");
        QTest::addColumn<WalletIcon>("icon");

        // Four ways to say that nothing came from the wallet: the field missing, two texts and a
        // number. All give an empty cell without an icon.
        QTest::newRow("missing") << QJsonObject{} << QString() << WalletIcon::None;
        QTest::newRow("\"0\"") << QJsonObject{{"kreditutar", "0"}} << QString() << WalletIcon::None;
        QTest::newRow("\"0.0\" compares as 0")
            << QJsonObject{{"kreditutar", "0.0"}} << QString() << WalletIcon::None;
        QTest::newRow("number 0") << QJsonObject{{"kreditutar", 0}} << QString()
                                  << WalletIcon::None;
        // The text is shown as the server sent it, "150.5" and not "150,50". Going out with optype
        // "credit" means that the wallet was loaded.
        QTest::newRow("credit loaded out")
            << QJsonObject{{"kreditutar", "150.5"}, {"opdirection", "out"}, {"optype", "credit"}}
            << QStringLiteral("150.5") << WalletIcon::Add;
        // The same direction with another optype gives the minus icon, so the icon depends on both
        // fields together.
        QTest::newRow("wallet spent out")
            << QJsonObject{{"kreditutar", 20}, {"opdirection", "out"}, {"optype", "cash"}}
            << QStringLiteral("20") << WalletIcon::Minus;
        // Has the optype that gave the add icon above, but with direction "in" the icon is left
        // out while the text stays.
        QTest::newRow("direction in: no icon")
            << QJsonObject{{"kreditutar", 20}, {"opdirection", "in"}, {"optype", "credit"}}
            << QStringLiteral("20") << WalletIcon::None;
    }

    void walletCells()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QString, text);
        QFETCH(WalletIcon, icon);
        const WalletCell cell = walletCell(row(fields));
        QCOMPARE(cell.text, text);
        QCOMPARE(cell.icon, icon);
    }

    void openOrderLinks_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<qint64>("remainder"); // -1: no link

        // An order that has a link: 600.456 is open and 100 of it is planned in instalments. Each
        // further row changes one field and loses the link through it.
        const QJsonObject open{{"islem_turu", "siparis"},
                               {"tablo_adi", "order"},
                               {"meblag", 1000},
                               {"kalan_tutar", "600.456"},
                               {"kalan_taksit_tutari", 100}};
        // Copies the open order and replaces one field, so the cause of a missing link is clear.
        // It refers to the local record and is used only inside this function.
        auto with = [&open](const char *key, const QJsonValue &value) {
            QJsonObject fields = open;
            fields.insert(QLatin1String(key), value);
            return fields;
        };
        // 600.456 less 100 is 500.456, which rounds to 500,46, or 50046 kuruş.
        QTest::newRow("open remainder to the kuruş") << open << qint64(50046);
        QTest::newRow("cancelled") << with("iptal", true) << qint64(-1);
        QTest::newRow("on hold") << with("suskun", true) << qint64(-1);
        // Everything open is already in instalments: 600.456 less the same amount is 0, and a
        // remainder of 0 gives no link.
        QTest::newRow("wholly in instalments")
            << with("kalan_taksit_tutari", "600.456") << qint64(-1);
        // Nothing is open while 100 is still listed in instalments, so the difference is below
        // zero. That must give no link rather than a negative amount.
        QTest::newRow("nothing open") << with("kalan_tutar", 0) << qint64(-1);
        QTest::newRow("a payment row") << with("tablo_adi", "payment") << qint64(-1);
    }

    void openOrderLinks()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(qint64, remainder);
        const std::optional<Money> link = openOrderLink(row(fields));
        // The -1 in the table stands for no link, so a remainder of 0 or more means that one is
        // expected.
        QCOMPARE(link.has_value(), remainder >= 0);
        if (link)
            QCOMPARE(*link, tl(remainder));
        if (link)
            QVERIFY(classify(row(fields)).editWarns);
    }

    void latePayment()
    {
        // Being late takes two things: the gecikmeli_odendi flag and the payment table. The last
        // check leaves out tablo_adi, and the same flag then has no effect.
        const RowKind late = classify(row(
            {{"islem_turu", "tahsilat"}, {"tablo_adi", "payment"}, {"gecikmeli_odendi", true}}));
        QVERIFY(late.latePayment);
        // A late payment warns before editing, just as an order with an open remainder does.
        QVERIFY(late.editWarns);
        QVERIFY(
            !classify(row({{"islem_turu", "tahsilat"}, {"gecikmeli_odendi", true}})).latePayment);
    }

    void headerFigures()
    {
        // A debt is a negative balance and is shown without its sign. Zero and a credit both show
        // the dash, since there is nothing to collect.
        QCOMPARE(debtText(tl(-15000), kSym), QStringLiteral("150,00₺"));
        QCOMPARE(debtText(tl(0), kSym), QStringLiteral(" - "));
        QCOMPARE(debtText(tl(500), kSym), QStringLiteral(" - "));
        QCOMPARE(proposedCollection(tl(-32000)), tl(32000));
        QCOMPARE(proposedCollection(tl(500)), tl(0));
    }

    void scheduleFilter_data()
    {
        QTest::addColumn<QJsonObject>("instalment");
        QTest::addColumn<qint64>("open");
        // The four values stand for the switch positions in the order that the test function uses:
        // none, cancelled, paid, both.
        QTest::addColumn<QList<bool>>("shown"); // (neither, cancelled, paid, both switches)

        // An instalment that is still open is shown whatever the switches say; they only add the
        // cancelled and the paid ones.
        QTest::newRow("open") << QJsonObject{{"kalanTutar", "250.5"}} << qint64(25050)
                              << QList<bool>{true, true, true, true};
        QTest::newRow("paid") << QJsonObject{{"kalanTutar", 0}} << qint64(0)
                              << QList<bool>{false, false, true, true};
        // The open part of a cancelled instalment is still reported as 100,00. Only the filter
        // treats it differently.
        QTest::newRow("cancelled") << QJsonObject{{"kalanTutar", 100}, {"cancel", true}}
                                   << qint64(10000) << QList<bool>{false, true, false, true};
        // Without kalanTutar the open part is worked out: 500 less 120.25 is 379.75, or 37975
        // kuruş.
        QTest::newRow("no open part: amount less paid")
            << QJsonObject{{"tutar", 500}, {"paymentTotal", "120.25"}} << qint64(37975)
            << QList<bool>{true, true, true, true};
    }

    void scheduleFilter()
    {
        QFETCH(QJsonObject, instalment);
        QFETCH(qint64, open);
        QFETCH(QList<bool>, shown);
        QCOMPARE(instalmentOpenPart(instalment), tl(open));
        // The first flag is the cancelled switch and the second the paid one. The order of these
        // calls must match the order of the column shown.
        QCOMPARE((QList<bool>{instalmentShown(instalment, false, false),
                              instalmentShown(instalment, true, false),
                              instalmentShown(instalment, false, true),
                              instalmentShown(instalment, true, true)}),
                 shown);
    }

    // The filter over a list keeps the server's order; a cancelled instalment that is also paid
    // is cancelled first: shown with the cancellation switch alone, never by the paid one.
    void scheduleFilterKeepsOrder()
    {
        // The cases that are easy to get wrong: c is both cancelled and paid, d has its cancel
        // flag as text, and e is overpaid, with less than nothing open.
        const QList<QJsonObject> list{
            {{"objectId", "a"}, {"kalanTutar", 0}},
            {{"objectId", "b"}, {"kalanTutar", 10}},
            {{"objectId", "c"}, {"kalanTutar", 0}, {"cancel", true}},
            {{"objectId", "d"}, {"kalanTutar", "5.5"}, {"cancel", "true"}},
            {{"objectId", "e"}, {"kalanTutar", -2}},
        };
        // Names the kept instalments by their ids in the order returned, so a changed order fails
        // just like a wrong choice.
        const auto ids = [&](bool cancelled, bool paid) {
            QStringList out;
            for (const QJsonObject &kept : shownInstalments(list, cancelled, paid))
                out.append(kept.value("objectId").toString());
            return out;
        };
        QCOMPARE(ids(false, false), QStringList{"b"});
        // The overpaid e counts as paid. The cancelled c stays out although nothing is open on it,
        // because cancellation is decided first.
        QCOMPARE(ids(false, true), (QStringList{"a", "b", "e"}));
        // Now c appears without the paid switch, and d shows that the text "true" is read as
        // cancelled.
        QCOMPARE(ids(true, false), (QStringList{"b", "c", "d"}));
        QCOMPARE(ids(true, true), (QStringList{"a", "b", "c", "d", "e"}));
        QVERIFY(shownInstalments({}, true, true).isEmpty());
    }

    // The status of an instalment at a fixed moment (15 March 2026, 12:00 local); the first
    // status that applies wins. Due dates are date-times: earlier today is overdue already.
    void instalmentStatuses_data()
    {
        // The takesPayment column goes with the status: only the overdue and pending rows expect
        // true.
        QTest::addColumn<QJsonObject>("instalment");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("takesPayment");
        // Most of the texts carry no zone and are therefore local times. Those that end in Z are
        // converted before they are compared.
        const auto due = [](const char *when, double open) {
            return QJsonObject{{"vadeTarih", when}, {"kalanTutar", open}, {"tutar", 100}};
        };
        const int cancelled = int(InstalmentStatus::Cancelled);
        const int paid = int(InstalmentStatus::Paid);
        const int overdue = int(InstalmentStatus::Overdue);
        const int pending = int(InstalmentStatus::Pending);

        // All three later statuses are possible candidates for this one: it is past its date and
        // fully paid, yet cancellation wins.
        QJsonObject both = due("2026-01-01T10:00:00", 0);
        both.insert("cancel", true);
        QTest::newRow("cancelled and paid: cancelled") << both << cancelled << false;
        QJsonObject cancelledLate = due("2026-01-01T10:00:00", 40);
        cancelledLate.insert("cancel", true);
        QTest::newRow("cancelled and overdue: cancelled") << cancelledLate << cancelled << false;
        // Being paid is looked at before the date, so an old instalment with nothing open is not
        // overdue.
        QTest::newRow("paid, long overdue: paid") << due("2026-01-01T10:00:00", 0) << paid << false;
        // An open part below zero counts as paid too, even with the due date still to come.
        QTest::newRow("overpaid") << due("2026-04-01T10:00:00", -5) << paid << false;
        QTest::newRow("due earlier today") << due("2026-03-15T09:30:00", 40) << overdue << true;
        QTest::newRow("due a second ago") << due("2026-03-15T11:59:59", 40) << overdue << true;
        // Only a moment before now is overdue. Equal times are still pending, while the row above,
        // one second earlier, is not.
        QTest::newRow("due this very moment") << due("2026-03-15T12:00:00", 40) << pending << true;
        QTest::newRow("due later today") << due("2026-03-15T23:59:59.999", 40) << pending << true;
        // 08:30 UTC is 11:30 in Istanbul: already past.
        QTest::newRow("UTC due moment, past in local time")
            << due("2026-03-15T08:30:00.000Z", 40) << overdue << true;
        // The date may also come wrapped in a record with the text under iso. 09:00 UTC on the
        // 10th is 12:00 local time, five days before the fixed moment.
        QTest::newRow("due date as a date record")
            << QJsonObject{{"vadeTarih",
                            QJsonObject{{"__type", "Date"}, {"iso", "2026-03-10T09:00:00.000Z"}}},
                           {"kalanTutar", "12.50"}}
            << overdue << true;
        // Without a date there is nothing to be late for, but the instalment can still be paid.
        QTest::newRow("no due date: never overdue")
            << QJsonObject{{"kalanTutar", 40}} << pending << true;
        // A date that cannot be read is treated like a missing one and does not fail the whole
        // instalment.
        QTest::newRow("unreadable due date: never overdue")
            << QJsonObject{{"vadeTarih", "yarın"}, {"kalanTutar", 40}} << pending << true;
        // 100 less 100 leaves nothing open, so the instalment is paid although its date has long
        // passed.
        QTest::newRow("no open part: amount less paid decides")
            << QJsonObject{{"vadeTarih", "2026-01-01T10:00:00"},
                           {"tutar", 100},
                           {"paymentTotal", 100}}
            << paid << false;
    }
    void instalmentStatuses()
    {
        QFETCH(QJsonObject, instalment);
        QFETCH(int, status);
        QFETCH(bool, takesPayment);
        // Has to be created before now and to live until the end, because both now and the due
        // dates without a zone are read as local time.
        const IstanbulTime zone;
        const QDateTime now(QDate(2026, 3, 15), QTime(12, 0));
        QCOMPARE(int(instalmentStatus(instalment, now)), status);
        // The status and the line are worked out by separate calls, so the line is checked for the
        // same status as well.
        const InstalmentLine line = instalmentLine(instalment, now);
        QCOMPARE(int(line.status), status);
        QCOMPARE(line.takesPayment, takesPayment);
    }

    // What a schedule line shows: the due day in local time, the amounts in kuruş, the
    // postponements; what is missing reads as "-", "" and "0".
    void instalmentLines()
    {
        const IstanbulTime zone;
        const QDateTime now(QDate(2026, 3, 15), QTime(12, 0));
        // A complete instalment with its amounts as a mix of texts and numbers. They fit together:
        // 1250.50 less 250.25 is 1000.25.
        const InstalmentLine full = instalmentLine(
            QJsonObject{{"__className", "Taksit"},
                        {"objectId", "t1"},
                        {"vadeTarih", "2026-03-31T21:30:00.000Z"}, // 1 April 00:30 local
                        {"description", "2. taksit"},
                        {"tutar", "1250.5"},
                        {"paymentTotal", 250.25},
                        {"kalanTutar", "1000.25"},
                        {"ertelemeSayisi", 2}},
            now);
        QCOMPARE(full.taksitId, QStringLiteral("t1"));
        // Only the day is shown, so the conversion matters: 21:30 UTC on 31 March is already 1
        // April in Istanbul.
        QCOMPARE(full.dueText, QStringLiteral("01-04-2026"));
        QCOMPARE(full.description, QStringLiteral("2. taksit"));
        QCOMPARE(full.amount, tl(125050));
        QCOMPARE(full.paid, tl(25025));
        QCOMPARE(full.open, tl(100025));
        QCOMPARE(full.amount.toString(), QStringLiteral("1.250,50"));
        // The count arrives as a number and is handed on as text, ready to be shown.
        QCOMPARE(full.postponements, QStringLiteral("2"));
        // Due on 1 April with the moment fixed at 15 March, so it is still pending.
        QCOMPARE(full.status, InstalmentStatus::Pending);

        const InstalmentLine bare = instalmentLine(QJsonObject{{"kalanTutar", 10}}, now);
        // A missing date gives a dash, while the description below is simply empty.
        QCOMPARE(bare.dueText, QStringLiteral("-"));
        QCOMPARE(bare.description, QString());
        QCOMPARE(bare.amount, tl(0));
        QCOMPARE(bare.paid, tl(0));
        QCOMPARE(bare.postponements, QStringLiteral("0"));
        // A date that cannot be read is shown as it came, so the user still sees what was sent.
        QCOMPARE(instalmentLine(QJsonObject{{"vadeTarih", "yarın"}}, now).dueText,
                 QStringLiteral("yarın"));
    }

    // The amount "bakiye_ekle_cikar" proposes, in kuruş: the debt, or 0 for a balance of 0 or more.
    void proposedCollectionAmounts_data()
    {
        // Both columns are in kuruş. The proposal is the balance with its sign turned, and it
        // stops at 0.
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<qint64>("proposed");
        QTest::newRow("debt of 320") << qint64(-32000) << qint64(32000);
        // The smallest debt there is must still be proposed and not be treated as zero.
        QTest::newRow("debt of one kuruş") << qint64(-1) << qint64(1);
        // The rounding has already happened when the amount was read. From here on only whole
        // kuruş are handled.
        QTest::newRow("debt of 10.019 read as 10,02") << qint64(-1002) << qint64(1002);
        QTest::newRow("zero") << qint64(0) << qint64(0);
        QTest::newRow("credit") << qint64(50000) << qint64(0);
    }
    void proposedCollectionAmounts()
    {
        QFETCH(qint64, balance);
        QFETCH(qint64, proposed);
        QCOMPARE(proposedCollection(tl(balance)), tl(proposed));
    }

    // ---- running balance -----------------------------------------------------------------------

    void runningBalance()
    {
        // Newest first, as the server pages: a sale of 1000, a collection of 300, a cancelled
        // collection of 999, a masraf of 40, then the sale of 200,50 on top.
        const QJsonArray rows{
            rowRecord({{"islem_turu", "siparis"}, {"meblag", "200.5"}, {"bakiye", "-910.5"}}),
            rowRecord({{"islem_turu", "masraf"}, {"meblag", 40}, {"bakiye", -710}}),
            rowRecord(
                {{"islem_turu", "tahsilat"}, {"meblag", 999}, {"iptal", true}, {"bakiye", -750}}),
            rowRecord({{"islem_turu", "tahsilat"}, {"meblag", 300}, {"bakiye", -750}}),
            rowRecord({{"islem_turu", "siparis"}, {"meblag", 1000}, {"bakiye", -1050}})};
        // Page 1 of 1 is the last page, so the reader adds the opening row after the five records.
        const PageReading reading = readStatementPage(reply(rows, 1), 1);
        QVERIFY(reading.ok());
        const QList<StatementRow> &items = reading.page->items;
        QCOMPARE(items.size(), 6); // the opening row last
        // Starts from the balance given and works upwards from the oldest row, since the list has
        // the newest one first. The result has one balance for each row.
        const QList<Money> balances = runningBalances(tl(-5000), items);
        // From -50: the sale of 1000 gives -1050, the collection of 300 gives -750, the cancelled
        // one leaves -750, the masraf of 40 gives -710 and the sale of 200.50 gives -910.50. The
        // loop stops before the opening row, whose own bakiye comes from the reply.
        for (qsizetype i = 0; i < items.size() - 1; ++i)
            QCOMPARE(balances.at(i), items.at(i).bakiye);
        QCOMPARE(balances.last(), tl(-5000)); // the opening row moves nothing
        // Row 2 is the cancelled collection: its meblag is 999, but it moves the balance by
        // nothing.
        QCOMPARE(signedAmount(items.at(2)), tl(0));
    }

    // ---- dates ---------------------------------------------------------------------------------

    void localRowDates_data()
    {
        // The same value is formatted in two ways: with dashes for the ledger row and with slashes
        // for the detail view.
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("detail");

        // The expected texts are worked out from this moment in the machine's own zone, so the
        // table holds wherever the tests run.
        const QDateTime utc(QDate(2026, 3, 1), QTime(21, 30), Qt::UTC);
        const QDateTime local = utc.toLocalTime();
        const QString rowText = local.toString(QStringLiteral("dd-MM-yyyy HH:mm"));
        const QString detailText = local.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        QTest::newRow("UTC text shown in local time")
            << QJsonValue(QStringLiteral("2026-03-01T21:30:00.000Z")) << rowText << detailText;
        QTest::newRow("date record")
            << QJsonValue(QJsonObject{{"__type", "Date"}, {"iso", "2026-03-01T21:30:00.000Z"}})
            << rowText << detailText;
        // 00:30 at +03:00 is 21:30 UTC on the day before, the same moment as in the two rows
        // above, so the same texts are expected.
        QTest::newRow("offset") << QJsonValue(QStringLiteral("2026-03-02T00:30:00.000+03:00"))
                                << rowText << detailText;
        // Text without a zone counts as local time already, so nothing is added to it.
        QTest::newRow("local text stays")
            << QJsonValue(QStringLiteral("2026-03-01T09:05:00.000"))
            << QStringLiteral("01-03-2026 09:05") << QStringLiteral("01/03/2026 09:05");
        // The two formats differ here: the ledger row stays empty, while the detail shows a dash.
        QTest::newRow("missing") << QJsonValue() << QString() << QStringLiteral("-");
        QTest::newRow("unreadable as it came")
            << QJsonValue(QStringLiteral("dün")) << QStringLiteral("dün") << QStringLiteral("dün");
    }

    void localRowDates()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, row);
        QFETCH(QString, detail);
        QCOMPARE(rowDateText(value), row);
        QCOMPARE(detailDateText(value), detail);
    }

    void localDatesInAnotherZone()
    {
        // Under a zone away from UTC the row shows the local hour, not the UTC one.
        const QByteArray saved = qgetenv("TZ");
        // The rows above take their expected texts from the machine's zone, so under UTC they
        // could not notice a missing conversion. A fixed zone with a fixed expected text can.
        qputenv("TZ", "Europe/Istanbul");
        tzset();
        const QString shown = rowDateText(QJsonValue(QStringLiteral("2026-03-01T21:30:00.000Z")));
        // The zone is put back before the comparison, because a failing QCOMPARE leaves the
        // function at once and would carry the changed zone into the next test.
        if (saved.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", saved);
        tzset();
        QCOMPARE(shown, QStringLiteral("02-03-2026 00:30"));
    }

    // ---- the reply page
    // ----------------------------------------------------------------------------

    void readsAWholePage()
    {
        const QJsonArray rows{rowRecord({{"islem_turu", "tahsilat"}, {"meblag", 300}})};
        // Page 1 of 3, so the items are exactly the records of the reply.
        const PageReading reading = readStatementPage(reply(rows, 3), 1);
        QVERIFY(reading.ok());
        const StatementPage &page = *reading.page;
        QCOMPARE(page.currencyIcon, QStringLiteral("₺"));
        // The figures check both forms: this one came as the number -150, and the next as the text
        // "250.5".
        QCOMPARE(page.burutBakiye, tl(-15000));
        QCOMPARE(page.acilisBakiyesi, tl(25050));
        QCOMPARE(page.gelecekVadeToplami, tl(40000));
        QCOMPARE(page.guncelBakiye, tl(-15000));
        QCOMPARE(page.sanalCuzdanBakiye, tl(1250));
        QCOMPARE(page.totalPages, 3);
        QCOMPARE(page.vadeListesi.size(), 1);
        QCOMPARE(page.items.size(), 1); // not the last page: no opening row
    }

    void openingRow_data()
    {
        // The columns rows and totalPages describe the reply, and page is the number that was
        // asked for. The opening row is due when page has reached totalPages.
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("opening");

        // A member without movements has 0 pages. The page asked for is 1, which is past the end,
        // so the statement still shows its opening balance.
        QTest::newRow("no movement at all") << 0 << 0 << 1 << true;
        QTest::newRow("last page") << 1 << 3 << 3 << true;
        QTest::newRow("a middle page") << 1 << 3 << 2 << false;
        // Page 5 of 2 holds no records but still gets the opening row.
        QTest::newRow("a page past the end comes back empty") << 0 << 2 << 5 << true;
    }

    void openingRow()
    {
        QFETCH(int, rows);
        QFETCH(int, totalPages);
        QFETCH(int, page);
        QFETCH(bool, opening);
        QJsonArray items;
        for (int i = 0; i < rows; ++i)
            items.append(rowRecord({{"islem_turu", "tahsilat"}, {"meblag", 10}}));
        const PageReading reading = readStatementPage(reply(items, totalPages), page);
        QVERIFY(reading.ok());
        // The opening row is added to the records and takes the place of none, so the count grows
        // by exactly one.
        QCOMPARE(reading.page->items.size(), rows + (opening ? 1 : 0));
        if (!opening)
            return;
        // It stands last because the list runs from the newest to the oldest.
        const StatementRow &start = reading.page->items.last();
        const RowKind kind = classify(start);
        QVERIFY(kind.opening);
        // It has no type, so the same rules that leave a row without islem_turu blank also leave
        // its amounts, arrow and edit target empty.
        QVERIFY(!kind.hasType);
        QCOMPARE(kind.editTarget, EditTarget::None);
        QCOMPARE(kind.arrow, BalanceArrow::None);
        QVERIFY(debitCell(start, kSym).isEmpty());
        QVERIFY(creditCell(start, kSym).isEmpty());
        QVERIFY(walletCell(start).text.isEmpty());
        QCOMPARE(start.bakiye, tl(25050));
        // The row is not one of the server's records, so it carries a fixed id of its own.
        QCOMPARE(start.record.value("objectId").toString(), QStringLiteral("start"));
        QCOMPARE(start.aciklama, core::Lang::txt(QStringLiteral("acilis_bakiyesi")));
        // The date is the kayit_tarihi of the reply. Both sides go through the same formatting, so
        // the machine's zone does not matter.
        QCOMPARE(rowDateText(start.islemTarihi),
                 rowDateText(QJsonValue(QStringLiteral("2025-01-02T09:00:00.000Z"))));
    }

    void malformedPagesAreRefusedWhole_data()
    {
        // Each row puts one bad value under one key of a good page and names the place that the
        // reader must report.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("fault");

        // The two faulty rows are copies of this one with a single change each, so the fault lies
        // in that change alone.
        const QJsonObject goodRow = rowRecord({{"islem_turu", "tahsilat"}, {"meblag", 10}});
        QJsonObject badAmountRow = goodRow;
        badAmountRow.insert("meblag", "on lira");
        QJsonObject classless = goodRow;
        classless.remove("__className");

        // A default QJsonValue is null, so the key stays in the reply with a null in it.
        QTest::newRow("no currency")
            << QStringLiteral("currency") << QJsonValue() << QStringLiteral("currency");
        // The icon alone is not enough: without its class name the object is not accepted as a
        // currency.
        QTest::newRow("currency without class")
            << QStringLiteral("currency") << QJsonValue(QJsonObject{{"currencyIcon", "$"}})
            << QStringLiteral("currency");
        QTest::newRow("a balance in words")
            << QStringLiteral("guncelBakiye") << QJsonValue(QStringLiteral("yüz"))
            << QStringLiteral("guncelBakiye");
        // Amounts as text may have a decimal point, as "-150.00" in the good page does. Grouping
        // dots and a decimal comma are refused rather than guessed at.
        QTest::newRow("a grouped balance")
            << QStringLiteral("burutBakiye") << QJsonValue(QStringLiteral("1.234,56"))
            << QStringLiteral("burutBakiye");
        // An object with a numbered key is not taken for a list, even though the row inside it is
        // good.
        QTest::newRow("items not a list")
            << QStringLiteral("items") << QJsonValue(QJsonObject{{"0", goodRow}})
            << QStringLiteral("items");
        // The position counts from 0, so the second row is items[1]. The good row before it is not
        // kept either.
        QTest::newRow("a row without class, after a good one")
            << QStringLiteral("items") << QJsonValue(QJsonArray{goodRow, classless})
            << QStringLiteral("items[1]");
        // When the fault lies inside a row, the path goes on to the name of the field.
        QTest::newRow("a row with an unreadable amount, after a good one")
            << QStringLiteral("items") << QJsonValue(QJsonArray{goodRow, badAmountRow})
            << QStringLiteral("items[1].meblag");
        // The text "[]" looks like an empty list but is still a text, and it is refused.
        QTest::newRow("instalments not a list")
            << QStringLiteral("vadeListesi") << QJsonValue(QStringLiteral("[]"))
            << QStringLiteral("vadeListesi");
        QTest::newRow("an instalment not a record")
            << QStringLiteral("vadeListesi") << QJsonValue(QJsonArray{7})
            << QStringLiteral("vadeListesi[0]");
        // The page count has to be a whole number of 0 or more: -1 and 2.5 both fail, while 0 is
        // allowed for a member without movements.
        QTest::newRow("page count negative")
            << QStringLiteral("totalPages") << QJsonValue(-1) << QStringLiteral("totalPages");
        QTest::newRow("page count fractional")
            << QStringLiteral("totalPages") << QJsonValue(2.5) << QStringLiteral("totalPages");
    }

    void malformedPagesAreRefusedWhole()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, fault);
        // Starts from a page that would be accepted, so the fault reported can only come from the
        // value put in below.
        QJsonObject result = reply(QJsonArray{rowRecord({{"islem_turu", "tahsilat"}})}, 1);
        // An undefined value stands for a key that is not there at all. Null is a value of its own
        // and is put in.
        if (value.isUndefined())
            result.remove(key);
        else
            result.insert(key, value);
        const PageReading reading = readStatementPage(result, 1);
        QVERIFY(!reading.ok()); // nothing of it is taken: no rows, no figures
        QCOMPARE(reading.fault, fault);
    }

    void missingFiguresAreZero()
    {
        // Missing and malformed are kept apart: a figure that is absent counts as zero, while one
        // that is present but unreadable refuses the page. Currency, items and vadeListesi stay in
        // the reply.
        QJsonObject result = reply(QJsonArray{}, 0);
        for (const char *key : {"burutBakiye", "acilis_bakiyesi", "gelecekVadeToplami",
                                "guncelBakiye", "sanalCuzdanBakiye", "totalPages"})
            result.remove(QLatin1String(key));
        const PageReading reading = readStatementPage(result, 1);
        QVERIFY(reading.ok());
        QCOMPARE(reading.page->guncelBakiye, tl(0));
        // A missing page count reads as 0, which makes page 1 the last page.
        QCOMPARE(reading.page->totalPages, 0);
        // The reply has no records, so the one item is the opening row.
        QCOMPARE(reading.page->items.size(), 1);
    }
};

// Supplies main for this test. The include after it is needed because a class with Q_OBJECT is
// declared in a source file, and its generated code has to be compiled together with it.
QTEST_MAIN(TestStatementRules)
#include "tst_statement_rules.moc"
