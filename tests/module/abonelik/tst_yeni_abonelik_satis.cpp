// The new-sale dialog: its state over canned preparation replies (the defaults a package opens
// with, the renewal start, discounts and campaigns, payments against the remaining amount, the
// due date, the save checks, the request with the net price, the branch change and the one
// idempotency key per dialog), a renewal with debt booked over the stand-in exactly once with
// the member's debt in the ledger equal to the price less what was collected, the columns at
// 899 and 900 pixels, and renders at 1366x768 and 700x900 in Turkish and Arabic (written to
// STRAVON_RENDER_DIR when it is set).

#include "core/i18n/lang.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/api/abonelik_wire.h"
#include "module/abonelik/notifier/yeni_abonelik_satis_state.h"
#include "module/abonelik/view/profile/sub/yeni_abonelik_satis_dialog.h"
#include "standin/ledger.h"
#include "support/await_within.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/busy_spinner.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QCoroTimer>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace abonelik;
using core::Lang;
using core::Money;
using core::RestResult;
using core::ServerRecord;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::TestApp;
using testsupport::visible;

namespace {

// Upper bound in milliseconds for the QTRY checks with a timeout. They return as soon as the
// condition holds, so a large value costs time only when a test is about to fail.
constexpr int kLimit = 10000;

// A coroutine with no suspension point: the task is already complete when the caller gets it, so
// awaiting it does not go through the event loop. The reply is taken by value because a coroutine
// copies such a parameter into its own frame and then does not depend on the caller's object.
QCoro::Task<RestResult> cannedReply(RestResult reply)
{
    co_return reply;
}

// A save answer held until the test lets it go.
QCoro::Task<RestResult> heldReply(std::shared_ptr<bool> released)
{
    // Polling with a coroutine sleep hands control back to the event loop between looks, so the
    // dialog can repaint and the test can go on checking while the save is pending. The flag is a
    // shared pointer taken by value, so it stays alive for as long as this coroutine runs.
    while (!*released)
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    co_return RestResult::ok();
}

// Turns a task without a result into one that yields true, because awaitWithin needs a value to
// hand back. The value then tells a finished task apart from one that gave no result.
QCoro::Task<bool> finished(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

// Drives a task to its end and gives false when awaitWithin comes back empty. It asserts nothing
// itself, so a caller must wrap it in QVERIFY or a task that did not finish goes unnoticed.
bool run(QCoro::Task<> task)
{
    return testsupport::awaitWithin(finished(std::move(task))).value_or(false);
}

// Puts a plain object into the result of a successful reply, the shape that the preparation
// callbacks below answer with.
RestResult success(const QJsonObject &result)
{
    RestResult reply = RestResult::ok();
    reply.result = result;
    return reply;
}

// The class name and id are inserted after the copied fields, so they win over equal keys in
// fields. Both are read as Latin-1, so they must stay plain ASCII: a Turkish letter in an id would
// turn into two wrong characters.
QJsonObject record(const char *className, const char *id, const QJsonObject &fields = {})
{
    QJsonObject out = fields;
    out.insert("__className", QString::fromLatin1(className));
    out.insert("objectId", QString::fromLatin1(id));
    return out;
}

// Only the name may hold Turkish letters: it becomes a JSON string through the const char
// constructor, which reads UTF-8, while the id goes through the Latin-1 conversion in record().
ServerRecord branchRecord(const char *id, const char *name)
{
    return ServerRecord::fromJson(record("Sube", id, {{"branchName", name}}));
}

// The package most tests sell: 30 usage days and 2 freezes of 15 days. The price is a JSON value
// rather than a number so that a test can also pass it as text, such as "750".
QJsonObject packetWithPrice(const QJsonValue &price, const QJsonObject &extra = {})
{
    QJsonObject packet = record("GymPackets", "p1",
                                {{"name", "Aylık Fitness"},
                                 {"expiryDateLimit", 30},
                                 {"dondurmaHakki", 2},
                                 {"dondurmaHakkiGunSayisi", 15},
                                 {"price", price}});
    // insert() replaces an existing key, so extra can override a default field as well as add one.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        packet.insert(it.key(), it.value());
    return packet;
}

// A branch's preparation: two registers (the second primary), a bank with an account for cards
// and transfers, the main currency, one representative, an active lead owned by someone else,
// two lead categories, a fixed and a rate campaign, one group.
QJsonObject preparation(const QJsonObject &packet)
{
    // Tests depend on the order and number of these entries. The primary register and the main
    // currency stand second, so a default that simply took the first would be noticed. The lead's
    // owner "rep9" is missing from the representatives, so the lead is not chosen on opening, yet
    // request() expects that id to be sent. The fixed campaign must stay first because several
    // tests apply kampanyalar.first() and expect 200 off.
    return {
        {"kasalar", QJsonArray{record("Kasa", "k1", {{"name", "Şube Kasası"}}),
                               record("Kasa", "k2", {{"name", "Ana Kasa"}, {"primary", true}})}},
        {"bankalar", QJsonArray{record("Banka", "b1",
                                       {{"name", "Demo Bankası"}, {"pos", true}, {"eft", true}})}},
        {"hesaplar",
         QJsonArray{record(
             "BankaHesap", "h1",
             {{"accountName", "Demo TL Hesabı"}, {"bankId", "b1"}, {"pos", true}, {"eft", true}})}},
        {"currencyItems",
         QJsonArray{record("ParaBirimi", "usd", {{"code", "USD"}}),
                    record("ParaBirimi", "try", {{"code", "TRY"}, {"mainCurrency", true}})}},
        {"satisTemsilcileri",
         QJsonArray{record("_User", "rep1", {{"nameSurname", "Nazlı Güneş"}})}},
        {"activeLeads",
         QJsonArray{
             record("Lead", "lead1", {{"name", "Yıllık üyelik görüşmesi"}, {"ownerId", "rep9"}})}},
        {"leadKategorileri", QJsonArray{record("LeadKategori", "cat1", {{"name", "Sıcak"}}),
                                        record("LeadKategori", "cat2", {{"name", "Ilık"}})}},
        {"kampanyalar", QJsonArray{record("PaketKampanya", "sabit200",
                                          {{"name", "Yeni Yıl"},
                                           {"indirimTutarTuru", "sabit"},
                                           {"indirimTutar", 200},
                                           {"indirimOran", 0}}),
                                   record("PaketKampanya", "yuzde15",
                                          {{"name", "Öğrenci"},
                                           {"indirimTutarTuru", "yuzde"},
                                           {"indirimOran", 15},
                                           {"indirimTutar", 0}})}},
        {"paketGruplari", QJsonArray{record("AbonelikPacketGroup", "g1", {{"name", "Sabah"}})}},
        {"packet", packet},
    };
}

// What the state asked of the server.
struct Recorded
{
    int prepares = 0;
    QStringList preparedBranches;
    // Grows in step with keys: entry n of both lists belongs to the same call of save, whether
    // that call then succeeded, failed or threw.
    QList<PackageSale> sales;
    QStringList keys;
    QList<RestResult> saveReplies; // taken in order; success once they run out
    bool saveThrows = false;       // the save call throws something that is no std::exception
};

// Builds a state whose server calls are answered from memory. The callbacks hold the shared
// Recorded, so what they note outlives the state and can be read by the test. The clock is left
// alone, so a test that needs fixed dates must set one before open().
std::unique_ptr<YeniAbonelikSatisState> newState(std::shared_ptr<Recorded> recorded,
                                                 QJsonObject reply,
                                                 std::optional<QJsonObject> renewed = std::nullopt,
                                                 bool prepareFails = false)
{
    // The package given to the constructor is taken out of the same reply that prepare returns, so
    // the state sees one consistent package before and after the preparation. The member's
    // creation time is what datesAndLength runs into when it sets an order date in 2020.
    auto state = std::make_unique<YeniAbonelikSatisState>(
        ServerRecord::fromJson(record("_User", "m1", {{"createdAt", "2024-01-10T09:00:00.000Z"}})),
        reply.value("packet").toObject(), std::move(renewed));
    YeniAbonelikSatisState::Calls calls;
    // The call is noted before the outcome is chosen, so a failed preparation counts too. Each
    // branch gets the same reply, which means that any difference after a branch change comes from
    // the state and not from the data.
    calls.prepare = [recorded, reply, prepareFails](QString, QString branchId, QString) {
        ++recorded->prepares;
        recorded->preparedBranches.append(branchId);
        return cannedReply(prepareFails ? RestResult::failure(QStringLiteral("Paket bulunamadı"))
                                        : success(reply));
    };
    calls.save = [recorded](PackageSale sale, QString, QString key) {
        recorded->sales.append(sale);
        recorded->keys.append(key);
        // This lambda is no coroutine, so the exception leaves the call itself before a task
        // exists. The state has to catch around the call as well as around the awaiting. The sale
        // and key are already recorded at this point.
        if (recorded->saveThrows)
            throw 42;
        // Each call uses up one prepared reply. With a single failure in the list the first save
        // fails and the second succeeds, which is how oneKeyUntilSaved stages a retry.
        return cannedReply(recorded->saveReplies.isEmpty() ? RestResult::ok()
                                                           : recorded->saveReplies.takeFirst());
    };
    state->setCalls(calls);
    return state;
}

// Both ids are answered with the same preparation; only the id recorded in preparedBranches shows
// which branch was asked for.
QList<ServerRecord> twoBranches()
{
    return {branchRecord("subeA", "Kadıköy"), branchRecord("subeB", "Ataşehir")};
}

// The last whole second of the day in local time, with zero milliseconds. QDateTime compares to
// the millisecond, so an end of 23:59:59.999 in the state would not equal this.
QDateTime endOfDay(QDate day)
{
    return QDateTime(day, QTime(23, 59, 59));
}

} // namespace

class TestYeniAbonelikSatis : public QObject
{
    Q_OBJECT

    TestApp m_app;

    // Gives a state prepared for branch "subeA". It has a representative but neither a lead nor a
    // category, so saveRefusal() is not empty yet; tests that want to save choose one of the two
    // first.
    std::unique_ptr<YeniAbonelikSatisState> opened(std::shared_ptr<Recorded> recorded,
                                                   const QJsonObject &packet,
                                                   std::optional<QJsonObject> renewed = {})
    {
        auto state = newState(recorded, preparation(packet), std::move(renewed));
        // QVERIFY returns without a value when it fails, which does not compile in a function that
        // returns a pointer, so it runs inside a lambda called on the spot. A failure marks the
        // test as failed but still hands the state to the caller.
        [&] { QVERIFY(run(state->open(twoBranches(), branchRecord("subeA", "Kadıköy")))); }();
        return state;
    }

private slots:
    // Qt Test runs init() and cleanup() around each test function and each data row, so a test
    // that signs in as someone else does not affect the next one.
    void init() { m_app.signIn(Staff::admin()); }
    void cleanup() { m_app.reset(); }

    // The price the package opens with: the product's price, else the package's own.
    void openingPrice_data()
    {
        QTest::addColumn<QJsonObject>("packet");
        QTest::addColumn<QString>("price");
        // Expected prices are written as the input fields show them: a comma, two decimals and no
        // point between thousands.
        QTest::newRow("no product, price 750") << packetWithPrice(750) << "750,00";
        QTest::newRow("product price 0 falls back")
            << packetWithPrice(750, {{"product", QJsonObject{{"productPrice", 0}}}}) << "750,00";
        // Two things at once: the product price "yok" does not read and is passed over, and the
        // package's own price arrives as text and is still taken as 750,00.
        QTest::newRow("unreadable product price falls back")
            << packetWithPrice("750", {{"product", QJsonObject{{"productPrice", "yok"}}}})
            << "750,00";
        QTest::newRow("product price wins")
            << packetWithPrice(750, {{"product", QJsonObject{{"productPrice", 1250.5}}}})
            << "1250,50";
    }
    void openingPrice()
    {
        QFETCH(QJsonObject, packet);
        QFETCH(QString, price);
        auto recorded = std::make_shared<Recorded>();
        auto state = opened(recorded, packet);
        QVERIFY(state->isReady());
        QCOMPARE(recorded->preparedBranches, QStringList{"subeA"});
        QCOMPARE(state->text(SatisInput::Price), price);
        QCOMPARE(state->text(SatisInput::DiscountAmount), QStringLiteral("0"));
        QCOMPARE(state->text(SatisInput::DiscountRate), QStringLiteral("0"));
        // Money::toString() groups thousands and the field texts do not: 1250.5 gives "1.250,50"
        // here and "1250,50" in the field. Removing the point makes the two comparable.
        QCOMPARE(state->remaining().toString().remove(QLatin1Char('.')), price);
        QCOMPARE(state->text(SatisInput::CollectionAmount), price);
        // The count comes from the package's dondurmaHakki of 2. The package has no session
        // credit, so the session count opens at 0.
        QCOMPARE(state->text(SatisInput::FreezeCount), QStringLiteral("2"));
        QCOMPARE(state->text(SatisInput::SessionCount), QStringLiteral("0"));
        // Defaults: the primary register, the main currency, the only representative; the lead
        // belongs to another representative and two categories leave the choice to the user.
        QCOMPARE(state->kasaBankaModel.selectedKasa()->objectId(), QStringLiteral("k2"));
        QCOMPARE(state->currency->objectId(), QStringLiteral("try"));
        QCOMPARE(state->satisTemsilcisi->objectId(), QStringLiteral("rep1"));
        QVERIFY(!state->aktifLead && !state->leadKategori);
    }

    // The start of a renewal, and the end that follows the usage days.
    void renewalStart_data()
    {
        QTest::addColumn<int>("endsInDays");
        QTest::addColumn<bool>("flag");
        QTest::newRow("renewed ends in 5 days") << 5 << true;
        QTest::newRow("renewed ends today") << 0 << true;
        QTest::newRow("renewed ended yesterday") << -1 << false;
    }
    void renewalStart()
    {
        QFETCH(int, endsInDays);
        QFETCH(bool, flag);
        auto recorded = std::make_shared<Recorded>();
        // The end keeps the present time of day and is sent as UTC text with milliseconds, so the
        // state has to convert it back to local time before it takes the date. With 0 days that
        // moment has been reached by the time open() runs, yet the row expects a renewal: the days
        // are compared, not the moments.
        const QDateTime ends = QDateTime::currentDateTime().addDays(endsInDays);
        const QJsonObject renewed{{"objectId", "up1"},
                                  {"expiryDate", ends.toUTC().toString(Qt::ISODateWithMs)}};
        auto state = opened(recorded, packetWithPrice(1500), renewed);
        // A package that ended yesterday does not pull the start into the past: the sale starts
        // today and ends 30 days from today. One that ends in 5 days gives a start in 5 days and
        // an end in 35.
        const QDate start = flag ? ends.date() : QDate::currentDate();
        QCOMPARE(state->startDate, QDateTime(start, QTime(0, 0)));
        QCOMPARE(state->renewalStart, flag);
        QCOMPARE(state->endDate, QDateTime(start.addDays(30), QTime(0, 0)));
    }

    // 1 March with 30 usage days ends on 31 March at 00:00; retyped, at 23:59:59. A start
    // picked keeps the length; an end picked sets it; an end before the start is refused.
    void datesAndLength()
    {
        auto recorded = std::make_shared<Recorded>();
        auto state = newState(recorded, preparation(packetWithPrice(1000)));
        // The clock must be set before open(), which takes the start date from it. The time of
        // 10:15 shows that the start is cut to 00:00.
        state->setClock([] { return QDateTime(QDate(2027, 3, 1), QTime(10, 15)); });
        // No branch is preferred here, yet the preparation still runs, because open() then picks a
        // branch from the list itself.
        QVERIFY(run(state->open(twoBranches(), std::nullopt)));
        // Settles the lead category, so that the refusals checked further down can come only from
        // the usage days and the dates.
        state->selectLeadKategori(state->leadKategorileri.first());
        QCOMPARE(state->startDate, QDateTime(QDate(2027, 3, 1), QTime(0, 0)));
        QCOMPARE(state->endDate, QDateTime(QDate(2027, 3, 31), QTime(0, 0)));
        // The number does not change but the end does: typing a length moves the end from 00:00 to
        // 23:59:59 of the same 31 March, and later changes keep that time.
        state->setUsageDaysText(QStringLiteral("30"));
        QCOMPARE(state->endDate, endOfDay(QDate(2027, 3, 31)));
        // The length of 30 days is kept: 10 March plus 30 days is 9 April.
        state->setStartDay(QDate(2027, 3, 10));
        QCOMPARE(state->endDate, endOfDay(QDate(2027, 4, 9)));
        // From 10 March to 20 March makes 10 usage days. The days are counted between dates, so
        // the end's time of 23:59:59 does not add one.
        state->setEndDay(QDate(2027, 3, 20));
        QCOMPARE(state->text(SatisInput::UsageDays), QStringLiteral("10"));
        // "on" is the Turkish word for ten. Words are not read as numbers: the field gets an
        // error, the end stays on 20 March and the save is refused with the field's own message.
        state->setUsageDaysText(QStringLiteral("on"));
        QVERIFY(!state->inputError(SatisInput::UsageDays).isEmpty());
        QCOMPARE(state->endDate, endOfDay(QDate(2027, 3, 20)));
        QCOMPARE(state->saveRefusal().value_or(QString()),
                 state->inputError(SatisInput::UsageDays));
        // 0 days end at 23:59:59 of the start day; a day earlier ends before the start.
        state->setUsageDaysText(QStringLiteral("0"));
        // The start is 10 March 00:00 and the end 10 March 23:59:59, so a length of 0 still leaves
        // the end after the start.
        QVERIFY(!state->saveRefusal());
        // A negative number reads without an input error. It is the comparison of the dates that
        // refuses it: the end falls on 9 March 23:59:59, before the start.
        state->setUsageDaysText(QStringLiteral("-1"));
        QCOMPARE(state->saveRefusal().value_or(QString()),
                 Lang::txt("paket_baslangic_bitis_tarihinden_sonra_olamaz"));
        // An order date is kept between the member's creation and now.
        state->setOrderDate(QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
        QCOMPARE(state->orderDate, state->orderDateFloor().value());
        state->setOrderDate(QDateTime(QDate(2030, 1, 1), QTime(8, 0)));
        // The fixed clock makes this comparison exact: both sides are 1 March 2027 10:15. A
        // running clock could give two different readings.
        QCOMPARE(state->orderDate, state->now());
    }

    // Price, discount amount and rate move together; a refused text changes nothing.
    void discounts_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("field"); // "rate" or "amount"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("rate");
        // The net total in kuruş, so 90000 stands for 900,00.
        QTest::addColumn<qint64>("netKurus");
        QTest::addColumn<bool>("refused");
        // The field typed in keeps its text as typed, "10", while the one derived from it is
        // written with two decimals, "100,00". The same holds the other way round in the next row,
        // where 250 of 1000 gives "25,00".
        QTest::newRow("1000 at 10 %") << "1.000,00"
                                      << "rate"
                                      << "10"
                                      << "100,00"
                                      << "10" << qint64(90000) << false;
        QTest::newRow("amount 250 on 1000") << "1000"
                                            << "amount"
                                            << "250"
                                            << "250"
                                            << "25,00" << qint64(75000) << false;
        // With a price of 0 no rate can be worked out from an amount, so the rate text stays "0"
        // instead of being divided by zero, and the net total stops at 0.
        QTest::newRow("price 0 keeps the rate") << "0"
                                                << "amount"
                                                << "100"
                                                << "100"
                                                << "0" << qint64(0) << false;
        // The rate is not capped: 600 of 500 is 120,00 percent. Only the net total is held at 0
        // instead of going to -100,00.
        QTest::newRow("amount above price nets 0") << "500"
                                                   << "amount"
                                                   << "600"
                                                   << "600"
                                                   << "120,00" << qint64(0) << false;
        // The refused text remains in its field for the user to correct, while the rate and the
        // net total keep their last good values.
        QTest::newRow("letters refused") << "1000"
                                         << "amount"
                                         << "abc"
                                         << "abc"
                                         << "0" << qint64(100000) << true;
        // The amount reads "0,00" and not "0" because typing the price just before has already
        // recomputed it from the rate of 0. The refused rate then leaves that text alone.
        QTest::newRow("three decimals refused") << "1000"
                                                << "rate"
                                                << "10,125"
                                                << "0,00"
                                                << "10,125" << qint64(100000) << true;
    }
    void discounts()
    {
        QFETCH(QString, price);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, amount);
        QFETCH(QString, rate);
        QFETCH(qint64, netKurus);
        QFETCH(bool, refused);
        auto recorded = std::make_shared<Recorded>();
        auto state = opened(recorded, packetWithPrice(1000));
        // The price is typed again although the package already opens with 1000. This puts the
        // state through the recalculation and shows that "1.000,00" and "1000" are read alike.
        state->setPriceText(price);
        if (field == u"rate")
            state->setDiscountRateText(typed);
        else
            state->setDiscountAmountText(typed);
        QCOMPARE(state->text(SatisInput::DiscountAmount), amount);
        QCOMPARE(state->text(SatisInput::DiscountRate), rate);
        QCOMPARE(state->netTotal(), Money::fromKurus(netKurus));
        // The payment field follows the net total as long as nothing is collected, so a discount
        // of 10 percent on 1000 offers 900,00 for payment.
        QCOMPARE(state->text(SatisInput::CollectionAmount),
                 Money::fromKurus(netKurus).toString().remove(QLatin1Char('.')));
        const SatisInput input =
            field == u"rate" ? SatisInput::DiscountRate : SatisInput::DiscountAmount;
        QCOMPARE(!state->inputError(input).isEmpty(), refused);
        // No lead or category is chosen here, so saveRefusal() has a value in the accepted rows
        // too; it is the missing category and differs from the empty input error. In the refused
        // rows it equals the input error, which shows that unreadable input is reported before the
        // missing category.
        QCOMPARE(state->saveRefusal().has_value() &&
                     state->saveRefusal() == state->inputError(input),
                 refused);
    }

    // A new price keeps the rate and moves the amount.
    void priceKeepsTheRate()
    {
        auto recorded = std::make_shared<Recorded>();
        auto state = opened(recorded, packetWithPrice(1000));
        state->setDiscountRateText(QStringLiteral("10"));
        // 10 percent of 2000 is 200,00, which leaves 1800,00. Had the amount been kept, the
        // discount would have stayed at 100,00 and the rate dropped to 5.
        state->setPriceText(QStringLiteral("2000"));
        QCOMPARE(state->text(SatisInput::DiscountAmount), QStringLiteral("200,00"));
        QCOMPARE(state->netTotal(), Money::fromKurus(180000));
        // A lone point is not taken as a thousands separator, so "1.234" does not become 1234 and
        // is refused. The price keeps its last good value of 2000,00. With a comma present, as in
        // "1.000,00", the point does group thousands.
        state->setPriceText(QStringLiteral("1.234"));
        QVERIFY(!state->inputError(SatisInput::Price).isEmpty());
        QCOMPARE(state->price(), Money::fromKurus(200000));
    }

    void campaigns_data()
    {
        QTest::addColumn<int>("price");
        QTest::addColumn<QString>("campaign");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("rate");
        // A fixed campaign gives the amount and the rate follows: 200 of 800 is 25 percent. For
        // the percentage campaign it is the other way round: 15 percent of 1000 is 150,00.
        QTest::newRow("sabit 200 on 800") << 800 << "sabit200"
                                          << "200,00"
                                          << "25,00";
        QTest::newRow("yuzde 15 on 1000") << 1000 << "yuzde15"
                                          << "150,00"
                                          << "15,00";
        QTest::newRow("none") << 800 << ""
                              << "0"
                              << "0";
    }
    void campaigns()
    {
        QFETCH(int, price);
        QFETCH(QString, campaign);
        QFETCH(QString, amount);
        QFETCH(QString, rate);
        auto recorded = std::make_shared<Recorded>();
        auto state = opened(recorded, packetWithPrice(price));
        // The fixed campaign is applied first, so each row replaces or clears something. Without
        // this step the row without a campaign would pass on a state nobody had touched.
        state->applyKampanya(state->kampanyalar.first());
        std::optional<ServerRecord> chosen;
        for (const ServerRecord &item : state->kampanyalar) {
            // The empty id of the last row matches no campaign, so chosen stays empty and applying
            // it clears the campaign.
            if (item.objectId() == campaign)
                chosen = item;
        }
        state->applyKampanya(chosen);
        QCOMPARE(state->text(SatisInput::DiscountAmount), amount);
        QCOMPARE(state->text(SatisInput::DiscountRate), rate);
        QCOMPARE(state->kampanya.has_value(), !campaign.isEmpty());
    }

    // A payment up to the remaining amount is taken; each refusal changes nothing.
    void payments_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("refusal"); // translation key or the parse message; "" taken
        QTest::newRow("equal to the remaining") << "nakit"
                                                << "1000"
                                                << "";
        // The limit includes the remaining amount itself: 1000 is taken in the row above, and one
        // kuruş more is refused.
        QTest::newRow("one kuruş above") << "nakit"
                                         << "1000,01"
                                         << "siparis_kalan_tutarindan_fazla_tahsilat_yapilamaz";
        QTest::newRow("zero") << "nakit"
                              << "0"
                              << "tahsilat_sifirdan_buyuk_olmali";
        // A blank amount counts as zero and gets the message about zero, unlike letters, which get
        // the parse message of the field.
        QTest::newRow("blank") << "nakit"
                               << ""
                               << "tahsilat_sifirdan_buyuk_olmali";
        QTest::newRow("negative") << "nakit"
                                  << "-5"
                                  << "tahsilat_sifirdan_buyuk_olmali";
        // The star stands for the field's own parse message, whose wording depends on the parser
        // and not on a translation key.
        QTest::newRow("letters") << "nakit"
                                 << "yüz"
                                 << "*";
        // The amount of 100 would fit, so the refusal can come only from the card source, for
        // which no bank has been picked.
        QTest::newRow("card without an account") << "kk"
                                                 << "100"
                                                 << "banka_ve_hesap_secin";
    }
    void payments()
    {
        QFETCH(QString, source);
        QFETCH(QString, amount);
        QFETCH(QString, refusal);
        auto recorded = std::make_shared<Recorded>();
        auto state = opened(recorded, packetWithPrice(1000));
        state->kasaBankaModel.kaynakDegistir(source);
        state->setCollectionText(amount);
        state->setEvrakNoText(QStringLiteral(" A-17 "));
        // addTahsilat() gives back the reason when it refuses and nothing when the payment is
        // taken. QVERIFY(!state->addTahsilat()) in the other tests therefore means that the
        // payment went in.
        const std::optional<QString> refused = state->addTahsilat();
        if (refusal.isEmpty()) {
            QVERIFY(!refused);
            QCOMPARE(state->payments.size(), 1);
            // The document number is trimmed when the payment is taken, and its field is emptied
            // so that the next payment does not repeat it.
            QCOMPARE(state->payments.first().evrakNo, QStringLiteral("A-17"));
            QCOMPARE(state->payments.first().collection.kasa->objectId(), QStringLiteral("k2"));
            QCOMPARE(state->remaining(), Money());
            QCOMPARE(state->collectedTotal(), Money::fromKurus(100000));
            // With nothing left to pay there is nothing to defer, so the due date is no longer
            // offered.
            QVERIFY(!state->offersDue());
            QCOMPARE(state->evrakNoText(), QString());
            // Removing the payment opens the full 1000 again and also puts it back into the
            // payment field.
            state->removeTahsilat(0);
            QCOMPARE(state->remaining(), Money::fromKurus(100000));
            QCOMPARE(state->text(SatisInput::CollectionAmount), QStringLiteral("1000,00"));
            return;
        }
        QVERIFY(refused);
        if (refusal == u"*")
            QCOMPARE(*refused, state->inputError(SatisInput::CollectionAmount));
        else
            QCOMPARE(*refused, Lang::txt(refusal));
        QVERIFY(state->payments.isEmpty());
        QCOMPARE(state->remaining(), Money::fromKurus(100000));
    }

    // The due date: days from today end at 23:59:59; a day picked gives the days; 0 days with
    // the flag on are refused; cancelling leaves the date.
    void dueDate()
    {
        auto recorded = std::make_shared<Recorded>();
        auto state = opened(recorded, packetWithPrice(1000));
        QCOMPARE(state->dueDate, endOfDay(QDate::currentDate()));
        state->setDueFlag(true);
        // Picking a lead meets the check on leads, which would otherwise be the one reported here
        // instead of the 0 due days.
        state->selectAktifLead(state->activeLeads.first());
        QCOMPARE(state->saveRefusal().value_or(QString()),
                 Lang::txt("vade_gunu_sifirdan_buyuk_olmali"));
        state->setDueDaysText(QStringLiteral("10"));
        QCOMPARE(state->dueDate, endOfDay(QDate::currentDate().addDays(10)));
        QVERIFY(!state->saveRefusal());
        state->setDueDay(QDate::currentDate().addDays(3));
        QCOMPARE(state->text(SatisInput::DueDays), QStringLiteral("3"));
        state->cancelDue();
        QVERIFY(!state->dueFlag);
        QCOMPARE(state->text(SatisInput::DueDays), QStringLiteral("0"));
        // Only the flag and the days are reset. The date keeps the day picked last, 3 days from
        // today, but has no effect on the request while the flag is off.
        QCOMPARE(state->dueDate, endOfDay(QDate::currentDate().addDays(3)));
        // Without the flag the rest is a debt to confirm, not an instalment.
        QCOMPARE(state->debtToConfirm(), Money::fromKurus(100000));
        QVERIFY(state->buildRequest().terms.installments.isEmpty());
    }

    // The save checks in their order.
    void saveChecks()
    {
        auto recorded = std::make_shared<Recorded>();
        auto state = opened(recorded, packetWithPrice(1000));
        state->selectSatisTemsilcisi(std::nullopt);
        QCOMPARE(state->saveRefusal().value_or(QString()), Lang::txt("temsilci_secin"));
        // The representative picked owns no lead in the preparation, so no lead comes along and
        // the check on leads and categories is next to fail.
        state->selectSatisTemsilcisi(state->satisTemsilcileri.first());
        QCOMPARE(state->saveRefusal().value_or(QString()), Lang::txt("lead_kategori_secin"));
        state->selectLeadKategori(state->leadKategorileri.at(1));
        QVERIFY(!state->saveRefusal());
        // A lead picked clears the category and the other way round.
        state->selectAktifLead(state->activeLeads.first());
        QVERIFY(!state->leadKategori);
        state->selectLeadKategori(state->leadKategorileri.first());
        QVERIFY(!state->aktifLead);
        // The check on dates is reached only because the representative and the category are
        // settled by now. Typing 30 days below puts the end after the start again.
        state->setEndDay(state->startDate.date().addDays(-1));
        QCOMPARE(state->saveRefusal().value_or(QString()),
                 Lang::txt("paket_baslangic_bitis_tarihinden_sonra_olamaz"));
        state->setUsageDaysText(QStringLiteral("30"));
        // Payments above a price lowered afterwards leave a negative remainder.
        state->setCollectionText(QStringLiteral("600"));
        QVERIFY(!state->addTahsilat());
        // Lowering the price does not touch payments already taken: 500 less 600 leaves -100,
        // which blocks the save.
        state->setPriceText(QStringLiteral("500"));
        QCOMPARE(state->saveRefusal().value_or(QString()),
                 Lang::txt("siparis_tutari_sifirdan_kucuk_olamaz"));
        // A negative remainder is not a debt, so there is nothing to confirm.
        QVERIFY(!state->debtToConfirm());
        // Nothing is sent while a check fails.
        const YeniAbonelikSatisState::SaveOutcome outcome =
            testsupport::awaitWithin(state->save()).value();
        QVERIFY(!outcome.saved);
        QCOMPARE(outcome.message, Lang::txt("siparis_tutari_sifirdan_kucuk_olamaz"));
        QVERIFY(recorded->sales.isEmpty());
    }

    // The request: the keys in order, the net price as "price", the payments with their
    // sources, the lead's owner as the representative, one instalment with the due flag.
    void request()
    {
        auto recorded = std::make_shared<Recorded>();
        auto state = opened(recorded, packetWithPrice(1000));
        // Sets up the sums of the request: 10 percent off 1000 leaves 900, the payments of 300 and
        // 200 leave 400, and with the due flag on those 400 become the single instalment.
        state->setDiscountRateText(QStringLiteral("10"));
        state->selectAktifLead(state->activeLeads.first());
        state->selectPaketGrubu(state->paketGruplari.first());
        state->setCollectionText(QStringLiteral("300"));
        QVERIFY(!state->addTahsilat());
        state->kasaBankaModel.kaynakDegistir(core::KasaBankaModel::kk);
        // Only the bank is picked. It has one account, and the expected payment carries that
        // account's id "h1", so the choice of the bank settles the account as well.
        state->kasaBankaModel.bankaSec(state->kasaBankaModel.kkBankalar().first());
        state->setCollectionText(QStringLiteral("200"));
        state->setEvrakNoText(QStringLiteral("POS-9"));
        QVERIFY(!state->addTahsilat());
        state->setDueFlag(true);
        state->setDueDaysText(QStringLiteral("10"));
        state->setOrderNote(QStringLiteral("  Sabah grubu  "));

        const core::OrderedJsonObject body = wire::saleBody(state->buildRequest());
        // The order is checked on the ordered body before it becomes a QJsonObject, because
        // QJsonObject sorts its keys and the order would be lost.
        QCOMPARE(body.keys(), (QStringList{"aktifLeadId",
                                           "yeniLeadKategoriId",
                                           "branch",
                                           "packId",
                                           "invoiceType",
                                           "invoiceDate",
                                           "invoiceNo",
                                           "currencyId",
                                           "price",
                                           "startDate",
                                           "expiryDate",
                                           "creditCount",
                                           "description",
                                           "payments",
                                           "installments",
                                           "freezeRight",
                                           "freezeDurationPerRight",
                                           "salesRepresentativeId",
                                           "offerId",
                                           "packGroupId",
                                           "discountPrice",
                                           "discountPercent",
                                           "sanalPosData",
                                           "aylikAbonelik"}));
        const QJsonObject sent = body.toObject();
        // The formats differ by field: the price is text with a decimal point, the two discounts
        // are text with a comma, and the amounts of payments and instalments are JSON numbers.
        QCOMPARE(sent["price"].toString(), QStringLiteral("900.0"));
        QCOMPARE(sent["discountPrice"].toString(), QStringLiteral("100,00"));
        QCOMPARE(sent["discountPercent"].toString(), QStringLiteral("10,00"));
        QCOMPARE(sent["branch"].toString(), QStringLiteral("subeA"));
        QCOMPARE(sent["packId"].toString(), QStringLiteral("p1"));
        QCOMPARE(sent["currencyId"].toString(), QStringLiteral("try"));
        QCOMPARE(sent["invoiceType"].toString(), QStringLiteral("manuel"));
        QCOMPARE(sent["description"].toString(), QStringLiteral("Sabah grubu"));
        // The representative chosen on opening was "rep1". Selecting the lead replaced it with the
        // lead's owner, although that owner is not in the list of representatives.
        QCOMPARE(sent["salesRepresentativeId"].toString(), QStringLiteral("rep9"));
        QCOMPARE(sent["aktifLeadId"].toString(), QStringLiteral("lead1"));
        // isNull() is false for a key that is absent, so this and the similar checks below demand
        // a key that is present and holds null.
        QVERIFY(sent["yeniLeadKategoriId"].isNull());
        QVERIFY(sent["offerId"].isNull());
        QCOMPARE(sent["packGroupId"].toString(), QStringLiteral("g1"));
        QCOMPARE(sent["freezeRight"].toInt(), 2);
        QCOMPARE(sent["freezeDurationPerRight"].toInt(), 15);
        QCOMPARE(sent["creditCount"].toString(), QStringLiteral("0"));
        // The source "nakit" is sent as "cash" with its register, and a card payment carries its
        // bank account instead. The cash payment had no document number, so its object has no
        // evrakNo key at all.
        QCOMPARE(sent["payments"].toArray(),
                 (QJsonArray{QJsonObject{{"source", "cash"}, {"price", 300}, {"kasaId", "k2"}},
                             QJsonObject{{"source", "kk"},
                                         {"price", 200},
                                         {"bankAccountId", "h1"},
                                         {"evrakNo", "POS-9"}}}));
        const QJsonArray instalments = sent["installments"].toArray();
        QCOMPARE(instalments.size(), 1);
        QCOMPARE(instalments.at(0)["vadeTutar"].toDouble(), 400.0);
        QCOMPARE(instalments.at(0)["vadeTarih"].toString(),
                 wire::isoText(endOfDay(QDate::currentDate().addDays(10))));
        // The start is sent without the UTC mark at its end.
        QVERIFY(!sent["startDate"].toString().endsWith('Z'));
        QVERIFY(sent["sanalPosData"].isNull());
        QCOMPARE(sent["aylikAbonelik"].toBool(), false);
    }

    // Another branch clears the payments, campaign and group taken for the old one and says so;
    // the same branch again prepares nothing.
    void branchChange()
    {
        auto recorded = std::make_shared<Recorded>();
        auto state = opened(recorded, packetWithPrice(1000));
        // The spy is created after the first preparation, so it counts only what the branch
        // changes below raise.
        QSignalSpy notices(state.get(), &YeniAbonelikSatisState::messageRaised);
        QVERIFY(run(state->selectBranch(branchRecord("subeA", "Kadıköy"))));
        QCOMPARE(recorded->prepares, 1);
        // Nothing tied to the branch has been chosen yet, so the change prepares the new branch
        // and stays silent.
        QVERIFY(run(state->selectBranch(branchRecord("subeB", "Ataşehir"))));
        QCOMPARE(recorded->prepares, 2);
        QVERIFY(notices.isEmpty());
        QVERIFY(!state->branchNotice);

        state->applyKampanya(state->kampanyalar.first());
        state->selectPaketGrubu(state->paketGruplari.first());
        // The campaign takes 200 off, so 800 is open and a payment of 100 fits. After the change
        // both are gone and the remainder is the full 1000 again.
        state->setCollectionText(QStringLiteral("100"));
        QVERIFY(!state->addTahsilat());
        QVERIFY(run(state->selectBranch(branchRecord("subeA", "Kadıköy"))));
        // Going back to the first branch asks the server again; its earlier reply is not reused.
        QCOMPARE(recorded->preparedBranches, (QStringList{"subeA", "subeB", "subeA"}));
        QVERIFY(state->payments.isEmpty());
        QVERIFY(!state->kampanya);
        QVERIFY(!state->paketGrubu);
        QCOMPARE(state->text(SatisInput::DiscountAmount), QStringLiteral("0"));
        QCOMPARE(state->remaining(), Money::fromKurus(100000));
        QCOMPARE(notices.size(), 1);
        QCOMPARE(state->branchNotice, Lang::txt("sube_degisti_secimler_temizlendi"));
    }

    // Without a branch, or with a failed preparation, the save is not offered and sends
    // nothing.
    void noSaveBeforePreparation()
    {
        auto recorded = std::make_shared<Recorded>();
        auto none = newState(recorded, preparation(packetWithPrice(1000)));
        QVERIFY(run(none->open({}, std::nullopt)));
        QCOMPARE(none->errorText(), Lang::txt("sube_secimi_yapin"));
        QCOMPARE(recorded->prepares, 0);
        QVERIFY(!none->canOfferSave());

        auto failed = newState(recorded, preparation(packetWithPrice(1000)), std::nullopt, true);
        QVERIFY(run(failed->open(twoBranches(), std::nullopt)));
        QCOMPARE(failed->errorText(), QStringLiteral("Paket bulunamadı"));
        QVERIFY(!failed->canOfferSave());
        // save() is called directly, past the missing button, and must refuse by itself without
        // sending a sale.
        QVERIFY(!testsupport::awaitWithin(failed->save()).value().saved);
        QVERIFY(recorded->sales.isEmpty());
    }

    // A failed save keeps everything and the key; the retry sends the same key; a success
    // renews it.
    void oneKeyUntilSaved()
    {
        auto recorded = std::make_shared<Recorded>();
        recorded->saveReplies = {RestResult::failure(QStringLiteral("Zaman aşımı"))};
        auto state = opened(recorded, packetWithPrice(1000));
        state->selectAktifLead(state->activeLeads.first());
        // Read before the first save, so the comparison below shows that the failure did not
        // change it. With the same key on both attempts a server can recognise the retry and need
        // not book the sale twice.
        const QString key = state->idempotencyKey();
        const auto first = testsupport::awaitWithin(state->save()).value();
        QVERIFY(!first.saved);
        QCOMPARE(first.message, QStringLiteral("Zaman aşımı"));
        QVERIFY(!state->isSaving());
        QVERIFY(state->canOfferSave());
        const auto second = testsupport::awaitWithin(state->save()).value();
        QVERIFY(second.saved);
        QCOMPARE(recorded->keys, (QStringList{key, key}));
        // A new key after the success keeps a later sale from being taken for a repeat of this
        // one.
        QVERIFY(state->idempotencyKey() != key);
        QCOMPARE(recorded->sales.first().terms.price, Money::fromKurus(100000));
    }

    // A save that throws something that is no std::exception is a failure like any other: it
    // is said, the form stays and can be saved again.
    void thrownSaveIsAFailure()
    {
        auto recorded = std::make_shared<Recorded>();
        recorded->saveThrows = true;
        auto state = opened(recorded, packetWithPrice(1000));
        state->selectAktifLead(state->activeLeads.first());
        const auto outcome = testsupport::awaitWithin(state->save()).value();
        QVERIFY(!outcome.saved);
        // An int carries no text of its own, so the general failure message is shown. Only a
        // catch-all handler gets this far: one for std::exception would miss it and leave the
        // state marked as saving.
        QCOMPARE(outcome.message, Lang::txt("islem_basarisiz_oldu"));
        QVERIFY(!state->isSaving());
        QVERIFY(state->canOfferSave());
    }

    // Over the stand-in: a renewal with 500 of 1500 collected in cash and the rest confirmed as
    // debt books one member package, one debit and one credit; the member then owes 1000.
    void renewalWithDebtBooksOnce()
    {
        m_app.signIn({.staff = Staff::admin(), .startServer = true});
        const QString member = QStringLiteral("musteri001");
        const QString tenant = testsupport::StandinFixture::kDemoAccountNo;
        auto &store = m_app->standin().store();
        // The debt and the number of postings are taken before the sale, so the checks below
        // compare differences and do not depend on what the member already has in the demo data.
        const qint64 debtBefore = standin::ledger::memberDebtKurus(store, tenant, member);
        const int postingsBefore = standin::ledger::list(store, tenant, member).size();

        AbonelikApi api;
        const RestResult packs = testsupport::awaitWithin(api.getUserPackets(member)).value();
        QVERIFY2(packs.success, qPrintable(packs.messageOr({})));
        QJsonObject renewed;
        QJsonObject catalogue;
        for (const QJsonValue &pack : packs.result["userPackets"].toArray()) {
            if (pack["objectId"].toString() == u"upAktif01")
                renewed = pack.toObject();
        }
        for (const QJsonValue &packet : packs.result["salePackets"].toArray()) {
            if (packet["objectId"].toString() == u"gymAylik")
                catalogue = packet.toObject();
        }
        // The loops leave an object empty when its id is not in the reply, so this stops the test
        // before a dialog is built on nothing.
        QVERIFY(!renewed.isEmpty() && !catalogue.isEmpty());
        const int packsBefore = packs.result["userPackets"].toArray().size();

        QWidget window;
        window.resize(1366, 768);
        window.show();
        auto *dialog = new YeniAbonelikSatisDialog(
            &window,
            ServerRecord::fromJson(QJsonObject{{"__className", "_User"}, {"objectId", member}}),
            catalogue, renewed);
        // Must be declared after window. Locals are destroyed in reverse order, so the dialog goes
        // first and leaves its parent; the other way round the window would delete its child and
        // this pointer would delete it again.
        std::unique_ptr<YeniAbonelikSatisDialog> owner(dialog);
        dialog->show();
        auto starting =
            dialog->start({branchRecord("subeMerkez", "Kadıköy Merkez Şube")}, std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->state().isReady(), kLimit);
        YeniAbonelikSatisState &state = dialog->state();
        // Holds only while the renewed package ends today or later; the check on the new package's
        // start below relies on it.
        QVERIFY(state.renewalStart);
        QCOMPARE(state.price(), Money::fromKurus(150000));
        QVERIFY(dialog->saveButton()->isVisible());

        dialog->controller(SatisInput::CollectionAmount)->setText(QStringLiteral("500"));
        QTest::mouseClick(dialog->findChild<QPushButton *>("satisAddPayment"), Qt::LeftButton);
        QCOMPARE(state.payments.size(), 1);
        QCOMPARE(state.remaining(), Money::fromKurus(100000));

        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        widget::ConfirmDialog *confirm = nullptr;
        // The assignment inside the condition is deliberate: QTRY evaluates the call again and
        // again until a dialog appears, and confirm then already points to it.
        const auto confirmShown = [&confirm] {
            return (confirm = visible<widget::ConfirmDialog>()) != nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(confirmShown(), kLimit);
        const QList<QLabel *> texts = confirm->findChildren<QLabel *>();
        // Only the start of the label is compared, the amount and a space, so the currency text
        // that follows may vary. The amount is 1500 less the 500 collected.
        QVERIFY(std::any_of(texts.begin(), texts.end(), [](QLabel *label) {
            return label->text().startsWith(QStringLiteral("1.000,00 "));
        }));
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kLimit);
        QCOMPARE(dialog->value(), QVariant(true));

        // In kuruş: a debit of 150000 and a credit of 50000 raise the debt by 100000.
        QCOMPARE(standin::ledger::memberDebtKurus(store, tenant, member) - debtBefore, 100000);
        const QList<standin::ledger::Posting> postings =
            standin::ledger::list(store, tenant, member);
        // Exactly two more postings. A sale booked twice would add four, even though each half
        // looked correct by itself.
        QCOMPARE(postings.size(), postingsBefore + 2);
        const RestResult after = testsupport::awaitWithin(api.getUserPackets(member)).value();
        const QJsonArray packsAfter = after.result["userPackets"].toArray();
        QCOMPARE(packsAfter.size(), packsBefore + 1);
        // The new package starts on the day the renewed one ends.
        const QDate renewedEnd =
            QDateTime::fromString(renewed["expiryDate"].toString(), Qt::ISODateWithMs)
                .toLocalTime()
                .date();
        bool found = false;
        for (const QJsonValue &pack : packsAfter) {
            const QDateTime start =
                QDateTime::fromString(pack["startDate"].toString(), Qt::ISODateWithMs);
            // The renewed package is left out and a start that does not read is skipped. The
            // comparison is made in local time at 00:00, the form in which the state sets a
            // renewal's start.
            if (pack["objectId"].toString() != u"upAktif01" && start.isValid() &&
                start.toLocalTime() == QDateTime(renewedEnd, QTime(0, 0)))
                found = true;
        }
        QVERIFY(found);
    }

    // While the save runs the footer's buttons are disabled and the save shows its spinner;
    // the header's close stays usable. Nothing remains to pay, so nothing is asked.
    void savingLocksTheFooter()
    {
        QWidget window;
        window.resize(1366, 768);
        window.show();
        const QJsonObject packet = packetWithPrice(1000);
        auto *dialog = new YeniAbonelikSatisDialog(
            &window, ServerRecord::fromJson(record("_User", "m1")), packet, std::nullopt);
        std::unique_ptr<YeniAbonelikSatisDialog> owner(dialog);
        auto released = std::make_shared<bool>(false);
        const QJsonObject reply = preparation(packet);
        YeniAbonelikSatisState::Calls calls;
        calls.prepare = [reply](QString, QString, QString) { return cannedReply(success(reply)); };
        calls.save = [released](PackageSale, QString, QString) { return heldReply(released); };
        // The calls must be replaced before start(), which asks for the preparation straight away.
        dialog->state().setCalls(calls);
        dialog->show();
        QCOMPARE(dialog->titleLabel()->text(), Lang::txt("yeni_paket_tanimla"));
        QVERIFY(run(dialog->start(twoBranches(), std::nullopt)));
        QVERIFY(dialog->section(QStringLiteral("sube")));
        dialog->state().selectLeadKategori(dialog->state().leadKategorileri.first());
        // Typing the rate moves the amount and the totals in place: the field typed in stays.
        const auto edits = dialog->findChildren<widget::STextInput *>("satisInput");
        // The number fields share one object name, so the right one is found by the property that
        // holds its SatisInput value.
        const auto rateField = std::find_if(edits.begin(), edits.end(), [](auto *edit) {
            return edit->property("satisInput").toInt() == int(SatisInput::DiscountRate);
        });
        QVERIFY(rateField != edits.end());
        // The guarded pointer turns null if the field is destroyed. The check after the typing
        // therefore fails if a keystroke rebuilt the form and took the field and its focus away.
        QPointer<QLineEdit> rate = (*rateField)->lineEdit();
        // With the old "0" selected the first key replaces it; otherwise the digits would be added
        // to it.
        rate->selectAll();
        QTest::keyClicks(rate, "10");
        QVERIFY(rate);
        QCOMPARE(rate->text(), QStringLiteral("10"));
        QCOMPARE(dialog->controller(SatisInput::DiscountAmount)->text(), QStringLiteral("100,00"));
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("satisNetTotal"))->text(),
                 QStringLiteral("900,00 ") + Lang::txt("para"));
        QCOMPARE(dialog->controller(SatisInput::CollectionAmount)->text(),
                 QStringLiteral("900,00"));
        // The payment field already holds the full 900,00, so one click settles the sale. This
        // leaves no debt, and the save below starts without a confirmation dialog.
        QTest::mouseClick(dialog->findChild<QPushButton *>("satisAddPayment"), Qt::LeftButton);
        QCOMPARE(dialog->state().remaining(), Money());
        QVERIFY(!dialog->section(QStringLiteral("vade"))->isVisible());

        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->state().isSaving(), kLimit);
        QVERIFY(!dialog->saveButton()->isEnabled());
        QVERIFY(!dialog->cancelButton()->isEnabled());
        QVERIFY(dialog->closeButton()->isEnabled());
        // The answer is still held at this point, so the spinner and the disabled buttons can be
        // checked without a race against the save.
        QVERIFY(dialog->saveButton()->findChild<widget::BusySpinner *>()->isVisible());
        *released = true;
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kLimit);
        QCOMPARE(dialog->value(), QVariant(true));
    }

    // A staff user without the price permission sees no branch section, read-only price
    // fields and a fixed order date; a campaign still sets the discount.
    void staffWithoutPriceRight()
    {
        // Replaces the administrator that init() signed in with a user who holds this single
        // permission.
        m_app.signIn(Staff().grant(QStringLiteral("abonelik-st_user_paket_add")));
        QWidget window;
        window.resize(1366, 768);
        window.show();
        const QJsonObject packet = packetWithPrice(800);
        auto *dialog = new YeniAbonelikSatisDialog(
            &window, ServerRecord::fromJson(record("_User", "m1")), packet, std::nullopt);
        std::unique_ptr<YeniAbonelikSatisDialog> owner(dialog);
        const QJsonObject reply = preparation(packet);
        YeniAbonelikSatisState::Calls calls;
        calls.prepare = [reply](QString, QString, QString) { return cannedReply(success(reply)); };
        dialog->state().setCalls(calls);
        dialog->show();
        QVERIFY(run(dialog->start(twoBranches(), std::nullopt)));
        // The section is not built at all for this user, as opposed to being built and hidden.
        QVERIFY(!dialog->section(QStringLiteral("sube")));
        QVERIFY(dialog->findChild<QWidget *>(QStringLiteral("satisOrderDateLocked")));
        for (SatisInput input :
             {SatisInput::Price, SatisInput::DiscountAmount, SatisInput::DiscountRate}) {
            const auto edits = dialog->findChildren<widget::STextInput *>("satisInput");
            const auto field = std::find_if(edits.begin(), edits.end(), [input](auto *edit) {
                return edit->property("satisInput").toInt() == int(input);
            });
            QVERIFY(field != edits.end());
            QVERIFY((*field)->lineEdit()->isReadOnly());
        }
        // The fields are read-only for typing only. The campaign goes through the state, takes 200
        // off 800, which is 25 percent, and leaves 600,00.
        dialog->state().applyKampanya(dialog->state().kampanyalar.first());
        QCOMPARE(dialog->controller(SatisInput::DiscountAmount)->text(), QStringLiteral("200,00"));
        QCOMPARE(dialog->controller(SatisInput::DiscountRate)->text(), QStringLiteral("25,00"));
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("satisNetTotal"))->text(),
                 QStringLiteral("600,00 ") + Lang::txt("para"));
    }

    // The columns stand one below the other under 900 pixels and side by side from 900, from
    // the right in Arabic.
    void columns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("899 tr") << 899 << "tr" << false;
        QTest::newRow("900 tr") << 900 << "tr" << true;
        QTest::newRow("900 ar") << 900 << "ar" << true;
    }
    void columns()
    {
        QFETCH(int, width);
        QFETCH(QString, language);
        QFETCH(bool, sideBySide);
        const testsupport::LanguageScope scope(language);
        QList<QWidget *> parts;
        for (int i = 0; i < 3; ++i) {
            auto *part = new QWidget;
            // The parts have minimum heights of 100, 150 and 200, so an equal top edge further
            // down is not just the result of equal parts.
            part->setMinimumHeight(100 + 50 * i);
            parts.append(part);
        }
        SatisColumns columns(parts);
        columns.resize(width, 800);
        columns.show();
        // Polled, because the arrangement may settle only once the resize and show events have
        // been handled.
        QTRY_COMPARE_WITH_TIMEOUT(columns.isSideBySide(), sideBySide, kLimit);
        QCoreApplication::processEvents();
        if (!sideBySide) {
            QVERIFY(parts.at(0)->y() < parts.at(1)->y() && parts.at(1)->y() < parts.at(2)->y());
            QCOMPARE(parts.at(0)->width(), width);
            return;
        }
        QCOMPARE(parts.at(0)->y(), parts.at(1)->y());
        // The outer columns get equal shares, and a width that does not divide evenly may leave
        // them one pixel apart. The middle column is not compared.
        QVERIFY(std::abs(parts.at(0)->width() - parts.at(2)->width()) <= 1);
        if (scope.rightToLeft())
            QVERIFY(parts.at(0)->x() > parts.at(1)->x() && parts.at(1)->x() > parts.at(2)->x());
        else
            QVERIFY(parts.at(0)->x() < parts.at(1)->x() && parts.at(1)->x() < parts.at(2)->x());
    }

    // The dialog at a laptop's and a narrow window's size, in Turkish and Arabic: the form
    // fits the width, the columns stand as the width allows, the save shows only once the sale
    // is prepared. Renders go to STRAVON_RENDER_DIR when it is set.
    void layout_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("1366x768 tr") << QSize(1366, 768) << "tr";
        QTest::newRow("700x900 tr") << QSize(700, 900) << "tr";
        QTest::newRow("1366x768 ar") << QSize(1366, 768) << "ar";
        QTest::newRow("700x900 ar") << QSize(700, 900) << "ar";
    }
    // A choice that changes the form's shape rebuilds the form holding the drop-down; freeing it
    // there left the drop-down's own code running on freed memory.
    void choiceRebuildsTheFormAfterItsSignal()
    {
        QWidget window;
        window.resize(1366, 768);
        window.show();
        const QJsonObject packet = packetWithPrice(1500);
        auto *dialog = new YeniAbonelikSatisDialog(
            &window, ServerRecord::fromJson(record("_User", "m1", {})), packet, std::nullopt);
        std::unique_ptr<YeniAbonelikSatisDialog> owner(dialog);
        const QJsonObject reply = preparation(packet);
        YeniAbonelikSatisState::Calls calls;
        calls.prepare = [reply](QString, QString, QString) { return cannedReply(success(reply)); };
        calls.save = [](PackageSale, QString, QString) { return cannedReply(RestResult::ok()); };
        dialog->state().setCalls(calls);
        dialog->show();
        QVERIFY(run(dialog->start(twoBranches(), std::nullopt)));
        QTRY_VERIFY_WITH_TIMEOUT(
            dialog->findChild<widget::SParseDropDown *>(QStringLiteral("satisLeadCategory")),
            kLimit);
        auto *drop =
            dialog->findChild<widget::SParseDropDown *>(QStringLiteral("satisLeadCategory"));
        QVERIFY(drop->button());
        // The guarded pointer follows the old box through the rebuild, so the checks below can
        // tell whether it is still alive, hidden or deleted.
        QPointer<QComboBox> box(drop->button());
        box->setFocus();
        // The first entry stands for all categories and changes nothing; the next one is chosen.
        if (box->currentIndex() < 0)
            QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(box && !dialog->state().leadKategori);
        // This key makes the choice. It runs the box's own signal handling, and inside that the
        // form is rebuilt.
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(dialog->state().leadKategori);
        QVERIFY(box);
        // When the key call returns the old box still exists but is already out of sight. It may
        // be deleted only later from the event loop, which the polling below lets run.
        QVERIFY(!box->isVisibleTo(dialog));
        QTRY_VERIFY(!box);
        // Looked up again by name, because the earlier drop pointer belongs to the form that was
        // replaced. It must be found and be visible in the new one.
        auto *rebuilt =
            dialog->findChild<widget::SParseDropDown *>(QStringLiteral("satisLeadCategory"));
        QVERIFY(rebuilt && rebuilt->isVisibleTo(dialog));
    }

    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        QWidget window;
        window.setLayoutDirection(scope.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        window.resize(size);
        window.show();
        // The extra fields turn on the session and family parts of the form, so the layout is
        // measured with more content than a plain package brings.
        const QJsonObject packet = packetWithPrice(1500, {{"isCreditable", true},
                                                          {"seansCredit", 12},
                                                          {"maxSeansIptalHakki", 2},
                                                          {"ailePaketi", true},
                                                          {"aileKullaniciSayisi", 3}});
        auto *dialog = new YeniAbonelikSatisDialog(
            &window,
            ServerRecord::fromJson(record("_User", "m1", {{"createdAt", "2024-01-10T09:00:00Z"}})),
            packet,
            QJsonObject{{"objectId", "up1"},
                        {"expiryDate",
                         QDateTime::currentDateTimeUtc().addDays(4).toString(Qt::ISODateWithMs)}});
        std::unique_ptr<YeniAbonelikSatisDialog> owner(dialog);
        auto recorded = std::make_shared<Recorded>();
        const QJsonObject reply = preparation(packet);
        YeniAbonelikSatisState::Calls calls;
        calls.prepare = [reply](QString, QString, QString) { return cannedReply(success(reply)); };
        calls.save = [](PackageSale, QString, QString) { return cannedReply(RestResult::ok()); };
        dialog->state().setCalls(calls);
        dialog->show();
        QVERIFY(!dialog->saveButton()->isVisible());
        QVERIFY(run(dialog->start(twoBranches(), std::nullopt)));
        QVERIFY(dialog->saveButton()->isVisible());
        QCOMPARE(dialog->titleLabel()->text(), Lang::txt("paketi_yenile"));

        YeniAbonelikSatisState &state = dialog->state();
        // Of 1500 the two payments take 500 and 250, which leaves the 750,00 expected in the
        // summary. With the due flag on, the form also has to hold the due date part.
        state.setCollectionText(QStringLiteral("500"));
        QVERIFY(!state.addTahsilat());
        state.kasaBankaModel.kaynakDegistir(core::KasaBankaModel::eft);
        state.kasaBankaModel.bankaSec(state.kasaBankaModel.eftBankalar().first());
        state.setCollectionText(QStringLiteral("250"));
        state.setEvrakNoText(QStringLiteral("EFT-204"));
        QVERIFY(!state.addTahsilat());
        state.setDueFlag(true);
        state.setDueDaysText(QStringLiteral("15"));
        QCoreApplication::processEvents();

        auto *scroll = dialog->findChild<QScrollArea *>(QStringLiteral("satisScroll"));
        QVERIFY(scroll);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->columns() != nullptr, kLimit);
        // The limit of 900 applies to the columns' own width, which the window only bounds from
        // above. The two window widths, 1366 and 700, lie on either side of both numbers.
        QTRY_COMPARE_WITH_TIMEOUT(dialog->columns()->isSideBySide(), size.width() >= 1000, kLimit);
        QWidget *form = scroll->widget();
        QVERIFY(form->width() <= scroll->viewport()->width());
        // The width the form has now is not enough to go by: a minimum wider than the viewport
        // would still force the form to be cut off or scrolled sideways.
        QVERIFY(form->minimumSizeHint().width() <= scroll->viewport()->width());
        // The family banner goes on with the number of members; the summary shows the totals.
        auto *family = dialog->findChild<QWidget *>(QStringLiteral("satisFamilyBanner"));
        QVERIFY(family);
        QVERIFY(family->findChild<QLabel *>(QStringLiteral("satisBannerText"))
                    ->text()
                    .endsWith(QStringLiteral(" • 3 ") + Lang::txt("aile_uyesi_eklenebilir")));
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("satisRemaining"))->text(),
                 QStringLiteral("750,00 ") + Lang::txt("para"));
        QCOMPARE(dialog->findChildren<QWidget *>(QStringLiteral("satisPaymentRow")).size(), 2);

        const QString renders = testsupport::renderDir();
        // Without a target directory the test ends here, after all its checks; the images are
        // extra output and are not compared.
        if (renders.isEmpty())
            return;
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);
        dialog->grab().save(renders + QStringLiteral("/new-sale-dialog-") + suffix);
        // Grabbing the form instead of the dialog also captures the part that lies below the
        // visible area of the scroll view.
        form->grab().save(renders + QStringLiteral("/new-sale-dialog-full-") + suffix);
    }
};

QTEST_MAIN(TestYeniAbonelikSatis)
#include "tst_yeni_abonelik_satis.moc"
