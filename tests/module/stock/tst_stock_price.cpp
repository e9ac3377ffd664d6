// Product prices and the product form state: the four prices following each other at a VAT rate
// in exact kuruş (typed amounts read by the one strict money parser, "12,5" is 12.50), the prepare
// loads with their defaults and failures (shown with a retry, never as empty choice lists, and a
// form whose load failed refuses to save), the edit fill, the two payloads, a price that does
// not read refusing the save by name, and branch prices written on the form's own copies.

#include "core/i18n/lang.h"
#include "core/money/money.h"
#include "module/stock/model/stock_form_state.h"
#include "module/stock/model/stock_price.h"
#include "support/answer_hold.h"
#include "support/await_within.h"
#include "widget/branch/branch_notifier.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTest>
#include <memory>
#include <stdexcept>

using core::Lang;
using core::Money;
using core::RestResult;
using core::ServerRecord;
using stock::PriceField;
using stock::StockCreateNotifier;
using stock::StockEditNotifier;
using stock::StockFormState;
using stock::StockModuleLists;
using stock::StockPriceTexts;

namespace {

// A literal that does not parse gives an empty object and no error, because fromJson then returns
// a null document. A typo in test JSON therefore shows up later as missing fields.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// The parameter is taken by value so that the coroutine frame owns the answer. A task created now
// keeps this result even if the caller later changes the variable it came from.
QCoro::Task<RestResult> staged(RestResult result)
{
    co_return result;
}

// The co_return after the throw is never reached, but it is what makes this function a coroutine.
// Without it the exception would leave at the call itself, instead of reaching whoever awaits the
// task.
QCoro::Task<RestResult> stagedThrow(QString message)
{
    throw std::runtime_error(message.toStdString());
    co_return RestResult();
}

// Wraps a JSON object as the result of a successful answer, so a test only has to state the body.
RestResult reply(const QJsonObject &result)
{
    RestResult answer = RestResult::ok();
    answer.result = result;
    return answer;
}

// Turns a task without a value into one that yields true, because ended() needs a value to tell a
// finished task from one that ran out of time.
QCoro::Task<bool> finished(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

// Takes over the task and returns true once it has completed within the wait. A false means the
// load never came to an end, so tests check this before they look at the form.
bool ended(QCoro::Task<> task)
{
    return testsupport::awaitWithin(finished(std::move(task))).has_value();
}

// Sorted, so that two key sets can be compared as lists. The expected lists in the payload test
// are sorted for the same reason.
QStringList keysOf(const QJsonObject &object)
{
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

// Branches and warehouses travel in the payload as a string that itself holds a JSON array. A
// value that is not a string reads as empty text and gives an empty array, which the size checks
// then catch.
QJsonArray parsedArray(const QJsonValue &text)
{
    return QJsonDocument::fromJson(text.toString().toUtf8()).array();
}

// The tests count on two entries in each list except brands. The main currency and the primary
// unit both stand second, so a default that simply took the first entry would be noticed.
const char *const kPrepare = R"({
    "categories": [{"__className": "StokGrup", "objectId": "cat1", "groupName": "İçecek"},
                   {"__className": "StokGrup", "objectId": "cat2", "groupName": "Gıda"}],
    "brands": [{"__className": "Marka", "objectId": "brand1"}],
    "currencyItems": [{"__className": "Currency", "objectId": "usd", "currencyIcon": "$"},
                      {"__className": "Currency", "objectId": "try", "currencyIcon": "₺",
                       "mainCurrency": true}],
    "units": [{"__className": "Unit", "objectId": "KGM", "description": "Kilogram"},
              {"__className": "Unit", "objectId": "C62", "description": "Adet", "primary": true}],
    "depolar": [{"__className": "Depo", "objectId": "depo1", "depoAdi": "Ana depo"},
                {"__className": "Depo", "objectId": "depo2", "depoAdi": "Yedek depo"}]
})";

// The class name and id are inserted after the given fields, so they win over the same keys in the
// literal. Rows can then list just the fields they are about.
QJsonObject product(const char *fields)
{
    QJsonObject record = json(fields);
    record.insert(QStringLiteral("__className"), QStringLiteral("Urun"));
    record.insert(QStringLiteral("objectId"), QStringLiteral("urun1"));
    return record;
}

// Builds the edit reply from the create reply: the same choice lists, without the warehouses and
// with the product record added.
QJsonObject editPrepare(const QJsonObject &productRecord)
{
    QJsonObject result = json(kPrepare);
    result.remove(QStringLiteral("depolar"));
    result.insert(QStringLiteral("product"), productRecord);
    return result;
}

// The server as the forms see it: the prepare reply or its failure, and what the saves sent.
struct StagedServer
{
    // Read when a prepare call is made, not when calls() is built. A test can therefore replace it
    // between a failed load and its retry.
    RestResult prepare = reply(json(kPrepare));
    // When set, it takes precedence over the prepare reply, so a test must reset it before a retry
    // can succeed.
    std::optional<QString> thrown;
    // Both prepare calls pass through here, which lets a test keep one answer back while a later
    // one goes through. The save calls are not held.
    testsupport::AnswerHold hold;
    // One entry for each edit prepare, in call order, so a retry shows up as a second id.
    QStringList editIds;
    // Written by the edit save alone; after a create it keeps its previous value.
    QString savedId;
    QJsonObject savedBody;
    int saves = 0;

    // The lambdas capture this, so the server must outlive every form that uses them. The tests
    // declare the server before the form, which makes the form go first on destruction.
    StockFormState::Calls calls()
    {
        StockFormState::Calls c;
        c.getCreateStockPrepare = [this] {
            // The stored reply is copied into the task right here. An answer on hold thus keeps
            // the value it had at the time of the call, even after prepare is replaced.
            return hold.pass(thrown ? stagedThrow(*thrown) : staged(prepare));
        };
        c.getEditStockPrepare = [this](QString id) {
            editIds.append(id);
            return hold.pass(thrown ? stagedThrow(*thrown) : staged(prepare));
        };
        c.createStock = [this](QJsonObject body) {
            ++saves;
            savedBody = body;
            return staged(reply(json(R"({"objectId": "yeni"})")));
        };
        // The id arrives beside the body and is recorded separately, as the edit body has no key
        // of its own for it.
        c.editStock = [this](QString id, QJsonObject body) {
            ++saves;
            savedId = id;
            savedBody = body;
            return staged(RestResult::ok());
        };
        return c;
    }
};

// The second list is the one the create form reports as its using modules, and it arrives in the
// payload as market and otomat.
StockModuleLists moduleLists()
{
    return {{QStringLiteral("hizmet")}, {QStringLiteral("market"), QStringLiteral("otomat")}};
}

// Only sube1 has a createdAt, which lets the branch test check that a field the form itself does
// not edit still reaches the payload.
QList<ServerRecord> branchList()
{
    return {ServerRecord(QStringLiteral("Branch"),
                         json(R"({"objectId": "sube1", "branchName": "Kadıköy",
                                  "createdAt": "2024-01-01T00:00:00.000Z"})")),
            ServerRecord(QStringLiteral("Branch"),
                         json(R"({"objectId": "sube2", "branchName": "Moda"})"))};
}

// Builds the expected message from the same label key and parser text the form should use, for
// example the field's label, a colon and the reason "12a" does not read. It is meant for texts
// that the parser refuses.
QString priceRefusal(PriceField field, const QString &text)
{
    return Lang::txt(QString(stock::priceLabelKey(field))) + QStringLiteral(": ") +
           Money::parse(text).message();
}

// Data rows hold QString columns.
QString t(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Needed before StockPriceTexts can be a test data column or be fetched in a test. It has to stand
// at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(stock::StockPriceTexts)

class TstStockPrice : public QObject
{
    Q_OBJECT
private slots:
    // The calculation.
    void pricesFollowTheChangedInput_data();
    void pricesFollowTheChangedInput();
    void vatIsAddedAndRemovedInExactKurus_data();
    void vatIsAddedAndRemovedInExactKurus();

    // The form state.
    void createFormLoadsChoicesAndDefaults();
    void currencyDefaults_data();
    void currencyDefaults();
    void failedLoadIsKeptAndRefusesTheSave_data();
    void failedLoadIsKeptAndRefusesTheSave();
    void laterLoadWins();
    void editFillsTheForm_data();
    void editFillsTheForm();
    void payloadsCarryTheirKeys();
    void unreadablePriceRefusesTheSave_data();
    void unreadablePriceRefusesTheSave();
    void branchPricesAreWrittenOnCopies();
    void warehouseCountsAreSentAsTyped();
};

// In each row the typed text stays exactly as it was, and just its partner is rewritten with two
// decimals. At 18 % an input of 10 gives 10 / 1.18 = 8.47, but 8.47 * 1.18 gives 9.99, so
// rewriting both sides would change what the user typed.
void TstStockPrice::pricesFollowTheChangedInput_data()
{
    QTest::addColumn<int>("vat");
    QTest::addColumn<QString>("key");
    QTest::addColumn<StockPriceTexts>("before");
    QTest::addColumn<StockPriceTexts>("after");

    // Field order: purchase excl., sale excl., purchase incl., sale incl.
    QTest::newRow("100 excl. gives 120.00")
        << 20 << t("vergiHaricSatis") << StockPriceTexts{"0", "100", "0", "0"}
        << StockPriceTexts{"0", "100", "0", "120.00"};
    QTest::newRow("120 incl. gives 100.00")
        << 20 << t("vergiDahilSatis") << StockPriceTexts{"0", "0", "0", "120"}
        << StockPriceTexts{"0", "100.00", "0", "120"};
    QTest::newRow("10 incl. at 18 % gives 8.47")
        << 18 << t("vergiDahilAlis") << StockPriceTexts{"0", "0", "10", "0"}
        << StockPriceTexts{"8.47", "0", "10", "0"};
    QTest::newRow("purchase excl. at 18 %")
        << 18 << t("vergiHaricAlis") << StockPriceTexts{"8.47", "0", "10", "0"}
        << StockPriceTexts{"8.47", "0", "9.99", "0"};
    QTest::newRow("VAT 0 copies with two decimals")
        << 0 << t("vergiHaricAlis") << StockPriceTexts{"45.5", "0", "0", "0"}
        << StockPriceTexts{"45.5", "0", "45.50", "0"};
    QTest::newRow("decimal comma 12,5 is 12.50")
        << 20 << t("vergiHaricSatis") << StockPriceTexts{"0", "12,5", "0", "0"}
        << StockPriceTexts{"0", "12,5", "0", "15.00"};
    QTest::newRow("Turkish grouping")
        << 20 << t("vergiHaricSatis") << StockPriceTexts{"0", "1.234,56", "0", "0"}
        << StockPriceTexts{"0", "1.234,56", "0", "1481.47"};
    // An empty field still drives its partner: the old 55 becomes 0.00 rather than staying behind
    // as a stale price. The empty text itself is left alone.
    QTest::newRow("empty gives 0.00")
        << 20 << t("vergiDahilSatis") << StockPriceTexts{"0", "55", "0", ""}
        << StockPriceTexts{"0", "0.00", "0", ""};
    QTest::newRow("unreadable counts as 0")
        << 20 << t("vergiDahilAlis") << StockPriceTexts{"7", "0", "12a", "0"}
        << StockPriceTexts{"0.00", "0", "12a", "0"};
    // A rate change starts from the prices without VAT. The purchase price there is 0, so its
    // stored partner 33 is kept, while 50 * 1.08 replaces 60 with 54.00.
    QTest::newRow("VAT 8: purchase 0 kept, sale 50 gives 54.00")
        << 8 << t("kdv") << StockPriceTexts{"0", "50", "33", "60"}
        << StockPriceTexts{"0", "50", "33", "54.00"};
    // Only a positive price without VAT moves its partner on a rate change: 10 * 1.08 gives 10.80,
    // while -5 leaves -6 as it was. A direct edit of a negative price does move its partner, as
    // the -0.10 row shows.
    QTest::newRow("VAT change moves a negative price's partner not")
        << 8 << t("kdv") << StockPriceTexts{"10", "-5", "11", "-6"}
        << StockPriceTexts{"10", "-5", "10.80", "-6"};
    // 0.10 * 1.25 is 0.125, exactly between two kuruş, and goes up to 0.13. With the negative row
    // below, this fixes rounding of halves away from zero.
    QTest::newRow("0.125 rounds to 0.13")
        << 25 << t("vergiHaricAlis") << StockPriceTexts{"0.10", "0", "0", "0"}
        << StockPriceTexts{"0.10", "0", "0.13", "0"};
    QTest::newRow("-0.125 rounds to -0.13")
        << 25 << t("vergiHaricSatis") << StockPriceTexts{"0", "-0.10", "0", "0"}
        << StockPriceTexts{"0", "-0.10", "0", "-0.13"};
    QTest::newRow("unknown key changes nothing")
        << 20 << t("urunAdi") << StockPriceTexts{"1", "2", "3", "4"}
        << StockPriceTexts{"1", "2", "3", "4"};
}

void TstStockPrice::pricesFollowTheChangedInput()
{
    QFETCH(int, vat);
    QFETCH(QString, key);
    QFETCH(StockPriceTexts, before);
    QFETCH(StockPriceTexts, after);

    const std::optional<stock::PriceChange> change = stock::priceChangeFromKey(key);
    // An unknown key has no matching change, so the expected outcome is the untouched input.
    const StockPriceTexts computed = change ? stock::hesaplaFiyatlar(vat, *change, before) : before;
    QCOMPARE(computed, after);

    // The form runs the same calculation on its own texts.
    StagedServer server;
    StockCreateNotifier form(server.calls(), moduleLists());
    QVERIFY(ended(form.initNewProduct()));
    // The rate is set before the texts because changing it recalculates prices. In the other order
    // the "before" values would be altered before the calculation under test ran.
    form.setSelectedVat(QString::number(vat));
    // setPriceInput stores a text without moving its partner. That is needed here, since several
    // rows start from pairs that do not match, such as 50 and 60 at 8 %.
    for (PriceField field : {PriceField::PurchaseExcl, PriceField::SaleExcl,
                             PriceField::PurchaseIncl, PriceField::SaleIncl})
        form.setPriceInput(field, before[field]);
    // The form ignores a rate it does not offer and keeps the previous one. The rows at 25 % would
    // then run at another rate, so they check just the free function.
    if (QStringList{"0", "1", "8", "10", "18", "20"}.contains(QString::number(vat))) {
        form.hesaplaFiyatlar(key);
        QCOMPARE(form.prices(), after);
    }
}

// Amounts are in kuruş. 5 at 10 % is 5.5 and becomes 6, and 6 / 1.1 is 5.45 and returns to 5. 50
// at 1 % is 50.5 and becomes 51, which returns to 50.
void TstStockPrice::vatIsAddedAndRemovedInExactKurus_data()
{
    QTest::addColumn<qint64>("excl");
    QTest::addColumn<int>("vat");
    QTest::addColumn<qint64>("incl");
    QTest::addColumn<qint64>("backToExcl");

    QTest::newRow("half a kuruş up") << qint64(5) << 10 << qint64(6) << qint64(5);
    QTest::newRow("half a kuruş down for negatives")
        << qint64(-5) << 10 << qint64(-6) << qint64(-5);
    QTest::newRow("1 % of 0.50") << qint64(50) << 1 << qint64(51) << qint64(50);
    // Multiplying this amount by 120 gives about 1.2e19, beyond the qint64 limit of about 9.22e18,
    // although the result fits. A plain 64-bit product would overflow, and a double could not hold
    // every single kuruş at this size.
    QTest::newRow("largest typed amount at 20 %")
        << qint64(99999999999999999) << 20 << qint64(119999999999999999)
        << qint64(99999999999999999);
    QTest::newRow("largest negative amount at 18 %")
        << qint64(-99999999999999999) << 18 << qint64(-117999999999999999)
        << qint64(-99999999999999999);
    // At -100 the divisor 100 + rate would be zero when VAT is removed. Counting a negative rate
    // as 0 leaves 1234 unchanged in both directions.
    QTest::newRow("a negative rate counts as 0")
        << qint64(1234) << -100 << qint64(1234) << qint64(1234);
}

// The way back starts from the expected amount in the row, not from the first result, so each
// direction is checked on its own.
void TstStockPrice::vatIsAddedAndRemovedInExactKurus()
{
    QFETCH(qint64, excl);
    QFETCH(int, vat);
    QFETCH(qint64, incl);
    QFETCH(qint64, backToExcl);
    QCOMPARE(stock::withVat(Money::fromKurus(excl), vat).kurus(), incl);
    QCOMPARE(stock::withoutVat(Money::fromKurus(incl), vat).kurus(), backToExcl);
}

void TstStockPrice::createFormLoadsChoicesAndDefaults()
{
    StagedServer server;
    widget::BranchNotifier appBranches;
    appBranches.setTesisler(branchList());
    StockCreateNotifier form(server.calls(), moduleLists());
    // The form counts as loading from construction on, before any load was started, so a page
    // never sees it as an empty but ready form.
    QVERIFY(form.isLoading());
    // The spaces are deliberate: the form keeps the name as typed, and trimming happens in the
    // payload.
    form.init(QStringLiteral("  Kola "));
    form.setBranches(appBranches.tesisler());
    // Unticked before the load on purpose. The check further down finds sube2 selected again, so
    // the load sets the starting selection.
    form.setBranchSelected(QStringLiteral("sube2"), false);
    QVERIFY(ended(form.initNewProduct()));

    QVERIFY(!form.isLoading());
    QVERIFY(form.isLoaded());
    QVERIFY(!form.loadError());
    QCOMPARE(form.nameInput(), QStringLiteral("  Kola "));
    QCOMPARE(form.categories().size(), 2);
    QCOMPARE(form.currencies().size(), 2);
    QCOMPARE(form.units().size(), 2);
    QCOMPARE(form.warehouses().size(), 2);
    QCOMPARE(form.selectedUnit()->objectId(), QStringLiteral("C62"));
    QCOMPARE(form.purchaseCurrency()->objectId(), QStringLiteral("try"));
    QCOMPARE(form.saleCurrency()->objectId(), QStringLiteral("try"));
    QVERIFY(!form.selectedCategory());
    QCOMPARE(form.selectedVat(), QStringLiteral("20"));
    QCOMPARE(form.prices(), (StockPriceTexts{"0", "0", "0", "0"}));
    QCOMPARE(form.usingModules(), moduleLists().usingModules);
    QCOMPARE(form.productType(), QStringLiteral("alsat"));
    QVERIFY(form.stockTracking());
    // A new form starts with every branch selected.
    QVERIFY(form.isBranchSelected(QStringLiteral("sube1")));
    QVERIFY(form.isBranchSelected(QStringLiteral("sube2")));
    QCOMPARE(form.initialStockText(QStringLiteral("depo1")), QStringLiteral("0"));

    // Choices: an unknown unit is ignored, the empty category clears, VAT moves the prices.
    form.setSelectedUnit(QStringLiteral("nope"));
    QCOMPARE(form.selectedUnit()->objectId(), QStringLiteral("C62"));
    form.setSelectedCategory(QStringLiteral("cat2"));
    QCOMPARE(form.selectedCategory()->objectId(), QStringLiteral("cat2"));
    form.setSelectedCategory(QString());
    QVERIFY(!form.selectedCategory());
    // Unlike setPriceInput, priceEdited also recalculates the partner: 100 at 20 % gives 120.00,
    // and the change to 8 % below turns that into 108.00.
    form.priceEdited(PriceField::SaleExcl, QStringLiteral("100"));
    QCOMPARE(form.prices().saleIncl, QStringLiteral("120.00"));
    form.setSelectedVat(QStringLiteral("8"));
    QCOMPARE(form.prices().saleIncl, QStringLiteral("108.00"));
    // 7 is not an offered rate, so the call is ignored and the 8 chosen before stays.
    form.setSelectedVat(QStringLiteral("7"));
    QCOMPARE(form.selectedVat(), QStringLiteral("8"));
}

// The marked currency wins, and a single one is taken even without a mark. With several unmarked
// ones nothing is chosen, since picking one would be a guess the user might not notice.
void TstStockPrice::currencyDefaults_data()
{
    QTest::addColumn<QString>("currencies");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("the only one, though unmarked")
        << t(R"([{"__className":"Currency","objectId":"eur"}])") << t("eur");
    QTest::newRow("two, none marked") << t(R"([{"__className":"Currency","objectId":"eur"},
                 {"__className":"Currency","objectId":"usd"}])")
                                      << QString();
    QTest::newRow("the marked one of several") << t(R"([{"__className":"Currency","objectId":"eur"},
                 {"__className":"Currency","objectId":"try","mainCurrency":true}])")
                                               << t("try");
    QTest::newRow("none") << t("[]") << QString();
}

void TstStockPrice::currencyDefaults()
{
    QFETCH(QString, currencies);
    QFETCH(QString, chosen);
    StagedServer server;
    QJsonObject result = json(kPrepare);
    result.insert(QStringLiteral("currencyItems"),
                  QJsonDocument::fromJson(currencies.toUtf8()).array());
    server.prepare = reply(result);
    StockCreateNotifier form(server.calls(), moduleLists());
    QVERIFY(ended(form.initNewProduct()));
    // Having no selection is read as an empty string, which is how the rows state that no currency
    // is expected. This also avoids using a currency that is not there.
    const QString purchase =
        form.purchaseCurrency() ? form.purchaseCurrency()->objectId() : QString();
    const QString sale = form.saleCurrency() ? form.saleCurrency()->objectId() : QString();
    QCOMPARE(purchase, chosen);
    QCOMPARE(sale, chosen);
}

void TstStockPrice::failedLoadIsKeptAndRefusesTheSave_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("thrown");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("error");

    const QString unnamed = StockFormState::classNameMissingText();
    const QString good = QString::fromUtf8(kPrepare);
    const QString unnamedUnit = QString(good).replace(
        t(R"({"__className": "Unit", "objectId": "KGM")"), t(R"({"objectId": "KGM")"));
    // Makes sure the replacement found its text. If the spacing in kPrepare changed, the row would
    // otherwise stage a good reply and no longer test a missing class name.
    QVERIFY(unnamedUnit != good);
    // Each kind of failure runs against both forms, because they load through different prepare
    // calls.
    for (bool edit : {false, true}) {
        const char *form = edit ? "edit: " : "create: ";
        QTest::addRow("%srefused", form)
            << edit << t("Yetkiniz yok") << QString() << t("{}") << t("Yetkiniz yok");
        QTest::addRow("%sthrown", form)
            << edit << QString() << t("Bağlantı koptu") << t("{}") << t("Bağlantı koptu");
        QTest::addRow("%sentry without __className", form)
            << edit << QString() << QString() << unnamedUnit << unnamed;
    }
    // Uses json() and not product(), since product() would add the very class name that has to be
    // absent here.
    QTest::newRow("edit: product without __className")
        << true << QString() << QString()
        << QString::fromUtf8(QJsonDocument(editPrepare(json(R"({"objectId":"urun1"})"))).toJson())
        << unnamed;
}

void TstStockPrice::failedLoadIsKeptAndRefusesTheSave()
{
    QFETCH(bool, edit);
    QFETCH(QString, refusal);
    QFETCH(QString, thrown);
    QFETCH(QString, result);
    QFETCH(QString, error);

    StagedServer server;
    // A refusal text decides the kind of answer, so the result column plays no part in the refused
    // rows. A thrown error, if set below, comes before either of them.
    server.prepare = refusal.isEmpty() ? reply(QJsonDocument::fromJson(result.toUtf8()).object())
                                       : RestResult::failure(refusal);
    if (!thrown.isEmpty())
        server.thrown = thrown;

    // Held by the base type so that the checks and the retry are written once. Only the first load
    // needs the concrete form, as the two start through different methods.
    std::unique_ptr<StockFormState> form;
    if (edit) {
        auto editForm = std::make_unique<StockEditNotifier>(server.calls(), moduleLists());
        QVERIFY(ended(editForm->initEditProduct(QStringLiteral("urun1"))));
        form = std::move(editForm);
    } else {
        auto createForm = std::make_unique<StockCreateNotifier>(server.calls(), moduleLists());
        QVERIFY(ended(createForm->initNewProduct()));
        form = std::move(createForm);
    }

    // The error is kept for the page to show with its retry: no spinner, no silent empty lists.
    QVERIFY(!form->isLoading());
    QCOMPARE(form->loadError(), std::optional<QString>(error));
    QVERIFY(!form->isLoaded());
    // The reply with one unnamed unit still has valid categories, yet both lists must be empty: a
    // reply is taken as a whole or not at all.
    QVERIFY(form->units().isEmpty());
    QVERIFY(form->categories().isEmpty());
    const stock::StockPayload payload = form->payload();
    QVERIFY(!payload.ok());
    // The key is empty because the refusal concerns the whole form and not one field.
    QCOMPARE(payload.refusal->key, QString());
    QCOMPARE(payload.refusal->message, Lang::txt(QStringLiteral("stok_form_yuklenemedi")));
    QVERIFY(payload.body.isEmpty());

    // The retry loads the form.
    server.thrown.reset();
    server.prepare =
        reply(edit ? editPrepare(product(R"({"productName":"Kola"})")) : json(kPrepare));
    // reload() takes no id. The edit form has to remember the one from its first load, which is
    // why the same id is expected twice below.
    QVERIFY(ended(form->reload()));
    QVERIFY(!form->loadError());
    QVERIFY(form->isLoaded());
    QCOMPARE(form->units().size(), 2);
    QVERIFY(form->payload().ok());
    if (edit)
        QCOMPARE(server.editIds, (QStringList{"urun1", "urun1"}));
}

// Two loads overlap and the older one answers last, with a failure. Its late answer must be
// dropped, or it would replace a loaded form with the error "eski".
void TstStockPrice::laterLoadWins()
{
    StagedServer server;
    StockCreateNotifier form(server.calls(), moduleLists());
    // Has to come before the load starts, since it applies to the next call that passes through
    // the hold.
    server.hold.holdNext();
    server.prepare = RestResult::failure(QStringLiteral("eski"));
    QCoro::Task<> first = form.initNewProduct();
    // Waits until the first call has really reached the hold. Otherwise the reload could be the
    // one held back.
    QTRY_VERIFY(server.hold.isHolding());
    server.prepare = reply(json(kPrepare));
    QVERIFY(ended(form.reload()));
    QVERIFY(form.isLoaded());

    server.hold.release();
    // The old load must run to its end before the checks, otherwise they would pass simply because
    // its answer had not been handled yet.
    QVERIFY(ended(std::move(first)));
    QVERIFY(!form.loadError());
    QVERIFY(form.isLoaded());
    QCOMPARE(form.units().size(), 2);
}

void TstStockPrice::editFillsTheForm_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<StockPriceTexts>("prices");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("tracking");

    // The sale price without VAT is worked out from the price with VAT, 118 / 1.18 = 100.00, and
    // the stored 55 is ignored.
    QTest::newRow("118 at 18 % shows 100.00 whatever was stored")
        << t(R"({"productPrice": 118, "tax": 18, "vergiHaricSatisFiyat": 55, "stokKontrol": true})")
        << t("18") << StockPriceTexts{"0", "100.00", "0", "118"} << t("alsat") << true;
    // The stored purchase price without VAT is kept as its text "8,33", unlike the sale side,
    // which is calculated: 12.5 / 1.2 = 10.42. Whole or short numbers are shown without padding,
    // as "10" and "12.5".
    QTest::newRow("shortest numbers, purchase excl. text kept")
        << t(R"({"productPrice": 12.5, "productAlisFiyat": 10, "vergiHaricAlisFiyat": "8,33",
                 "tax": 20})")
        << t("20") << StockPriceTexts{"8,33", "10.42", "10", "12.5"} << t("alsat") << false;
    QTest::newRow("hizmet kept") << t(R"({"productType": "hizmet", "tax": 0, "productPrice": 5})")
                                 << t("0") << StockPriceTexts{"0", "5.00", "0", "5"} << t("hizmet")
                                 << false;
    // A rate of 7 is not offered, so the default of 20 stays. Missing prices read as "0", while
    // the calculated sale price without VAT is "0.00".
    QTest::newRow("unknown type is alsat, unknown rate stays 20")
        << t(R"({"productType": "abonelik", "tax": 7})") << t("20")
        << StockPriceTexts{"0", "0.00", "0", "0"} << t("alsat") << false;
    // The payload refuses more than two decimals, so such stored amounts are rounded on loading:
    // 59.999 becomes 60.00 and 84.7457 becomes 84.75. Without this, an unedited product could not
    // be saved.
    QTest::newRow("stored amounts beyond the kuruş are rounded")
        << t(R"({"productPrice": 100.004, "productAlisFiyat": "59.999",
                 "vergiHaricAlisFiyat": 84.7457627118644, "tax": 18})")
        << t("18") << StockPriceTexts{"84.75", "84.75", "60.00", "100.00"} << t("alsat") << false;
    // The rate is compared as a number and shown as "18", so that it matches the offered choice.
    QTest::newRow("rate stored as 18.0")
        << t(R"({"tax": 18.0, "productPrice": 59})") << t("18")
        << StockPriceTexts{"0", "50.00", "0", "59"} << t("alsat") << false;
}

void TstStockPrice::editFillsTheForm()
{
    QFETCH(QString, fields);
    QFETCH(QString, vat);
    QFETCH(StockPriceTexts, prices);
    QFETCH(QString, type);
    QFETCH(bool, tracking);

    StagedServer server;
    server.prepare = reply(editPrepare(product(fields.toUtf8().constData())));
    StockEditNotifier form(server.calls(), moduleLists());
    QVERIFY(ended(form.initEditProduct(QStringLiteral("urun1"))));

    QVERIFY(form.isLoaded());
    QCOMPARE(form.productTypes(), (QStringList{"alsat", "hizmet"}));
    QCOMPARE(form.selectedVat(), vat);
    QCOMPARE(form.prices(), prices);
    QCOMPARE(form.productType(), type);
    QCOMPARE(form.stockTracking(), tracking);
    QCOMPARE(form.showsStockSection(), type != QLatin1String("hizmet"));
    // A product that was loaded and not edited must be ready to save, whichever shape its stored
    // prices had.
    const stock::StockPayload payload = form.payload();
    QVERIFY(payload.ok());
    QCOMPARE(payload.body.value(QStringLiteral("urunTipiId")).toString(), type);
    QCOMPARE(payload.body.value(QStringLiteral("vergiOran")).toString(), vat);
}

void TstStockPrice::payloadsCarryTheirKeys()
{
    // The 18 keys both forms send. The create form adds three of its own, while an edit must not
    // send modules, branches or warehouses.
    const QStringList shared{"vergiOran",
                             "vergiDahilFiyatlar",
                             "urunAdi",
                             "stokKodu",
                             "barkod",
                             "ozelKod",
                             "vergiDahilAlisFiyat",
                             "vergiDahilSatisFiyat",
                             "vergiHaricAlisFiyat",
                             "vergiHaricSatisFiyat",
                             "kategoriId",
                             "markaId",
                             "alisKurId",
                             "satisKurId",
                             "urunTipiId",
                             "stokTakip",
                             "unitCode",
                             "tahakkukTurId"};
    QStringList createKeys = shared + QStringList{"usingModules", "subeler", "depolar"};
    createKeys.sort();
    QStringList editKeys = shared;
    editKeys.sort();

    StagedServer server;
    StockCreateNotifier create(server.calls(), moduleLists());
    QVERIFY(ended(create.initNewProduct()));
    create.setNameInput(QStringLiteral("  Kola  "));
    create.setBarcodeInput(QStringLiteral(" 869 "));
    create.setAccrualTypeInput(QStringLiteral(" t1 "));
    // The comma text is sent as the number 12.5, and its partner at 20 % as 15.
    create.priceEdited(PriceField::SaleExcl, QStringLiteral("12,5"));
    create.setSelectedCategory(QStringLiteral("cat1"));
    const stock::StockPayload created = create.payload();
    QVERIFY(created.ok());
    QCOMPARE(keysOf(created.body), createKeys);
    QCOMPARE(created.body.size(), 21);
    // An unchosen brand is sent as an explicit null. A key left out would read as undefined, which
    // does not equal null, so this comparison tells the two apart.
    const QJsonObject expected{
        {"vergiOran", "20"},        {"vergiDahilFiyatlar", true},
        {"urunAdi", "Kola"},        {"stokKodu", ""},
        {"barkod", "869"},          {"ozelKod", ""},
        {"vergiDahilAlisFiyat", 0}, {"vergiDahilSatisFiyat", 15},
        {"vergiHaricAlisFiyat", 0}, {"vergiHaricSatisFiyat", 12.5},
        {"kategoriId", "cat1"},     {"markaId", QJsonValue()},
        {"alisKurId", "try"},       {"satisKurId", "try"},
        {"urunTipiId", "alsat"},    {"stokTakip", true},
        {"unitCode", "C62"},        {"tahakkukTurId", "t1"},
    };
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(created.body.value(it.key()), it.value());
    // The modules are a real JSON array, whereas branches and warehouses are sent as JSON text.
    QCOMPARE(created.body.value("usingModules").toArray(), (QJsonArray{"market", "otomat"}));

    // saveCall() returns a callable, and the request starts only when that is called, hence the
    // second pair of parentheses.
    QVERIFY(testsupport::awaitWithin(create.saveCall(created.body)()).has_value());
    QCOMPARE(server.saves, 1);
    QCOMPARE(server.savedBody, created.body);

    // The purchase currency is stored as a bare id and the sale currency as a nested record. Both
    // have to end up as plain ids in the payload.
    server.prepare = reply(editPrepare(product(
        R"({"productName": "Kola", "marka": "brand1", "unitCode": "KGM", "productGroup": "cat2",
            "alimKuru": "usd", "currency": {"__className": "Currency", "objectId": "try"},
            "productType": "hizmet", "tax": 8})")));
    StockEditNotifier edit(server.calls(), moduleLists());
    QVERIFY(ended(edit.initEditProduct(QStringLiteral("urun1"))));
    const stock::StockPayload edited = edit.payload();
    QVERIFY(edited.ok());
    QCOMPARE(keysOf(edited.body), editKeys);
    QCOMPARE(edited.body.size(), 18);
    QCOMPARE(edited.body.value("markaId"), QJsonValue("brand1"));
    QCOMPARE(edited.body.value("unitCode"), QJsonValue("KGM"));
    QCOMPARE(edited.body.value("kategoriId"), QJsonValue("cat2"));
    QCOMPARE(edited.body.value("alisKurId"), QJsonValue("usd"));
    QCOMPARE(edited.body.value("satisKurId"), QJsonValue("try"));
    QCOMPARE(edited.body.value("urunTipiId"), QJsonValue("hizmet"));
    QCOMPARE(edited.body.value("vergiOran"), QJsonValue("8"));

    QVERIFY(testsupport::awaitWithin(edit.saveCall(edited.body)()).has_value());
    QCOMPARE(server.savedId, QStringLiteral("urun1"));
    QCOMPARE(server.savedBody, edited.body);
}

// Texts that the calculation counts as 0 must still stop a save, or a typing error would be stored
// as a free product. "1.234" is refused because the point could be a decimal sign or a Turkish
// thousands separator.
void TstStockPrice::unreadablePriceRefusesTheSave_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("letters in purchase excl.") << int(PriceField::PurchaseExcl) << t("12a");
    QTest::newRow("empty sale excl.") << int(PriceField::SaleExcl) << QString();
    QTest::newRow("ambiguous purchase incl.") << int(PriceField::PurchaseIncl) << t("1.234");
    QTest::newRow("three decimals in sale incl.") << int(PriceField::SaleIncl) << t("4,125");
}

void TstStockPrice::unreadablePriceRefusesTheSave()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    // The column holds an int, so the field is converted back here.
    const auto priceField = PriceField(field);

    StagedServer server;
    StockCreateNotifier form(server.calls(), moduleLists());
    QVERIFY(ended(form.initNewProduct()));
    // Set without recalculating, so that only the named field is wrong and the refusal can point
    // to no other.
    form.setPriceInput(priceField, text);
    const stock::StockPayload payload = form.payload();
    QVERIFY(!payload.ok());
    QVERIFY(payload.body.isEmpty());
    QCOMPARE(payload.refusal->key, QString(stock::pricePayloadKey(priceField)));
    QCOMPARE(payload.refusal->message, priceRefusal(priceField, text));
    QVERIFY(
        payload.refusal->message.startsWith(Lang::txt(QString(stock::priceLabelKey(priceField)))));
    // Without this check an empty parser message would satisfy the comparison above, and the user
    // would see a label with no reason.
    QVERIFY(!Money::parse(text).message().isEmpty());
}

void TstStockPrice::branchPricesAreWrittenOnCopies()
{
    StagedServer server;
    widget::BranchNotifier appBranches;
    appBranches.setTesisler(branchList());
    // Kept to compare with the app-wide list after the form has been edited and again at the end.
    const QList<ServerRecord> before = appBranches.tesisler();

    StockCreateNotifier form(server.calls(), moduleLists());
    form.setBranches(appBranches.tesisler());
    QVERIFY(ended(form.initNewProduct()));
    form.setBranchPriceEnabled(QStringLiteral("sube2"), true);
    form.setBranchPriceText(QStringLiteral("sube2"), QStringLiteral("12,5"));
    // Unticking and ticking again keeps the typed price.
    form.setBranchSelected(QStringLiteral("sube2"), false);
    form.setBranchSelected(QStringLiteral("sube2"), true);
    form.setBranchSelected(QStringLiteral("sube1"), false);
    QVERIFY(form.hasBranchPrice(QStringLiteral("sube2")));
    QCOMPARE(form.branchPriceText(QStringLiteral("sube2")), QStringLiteral("12,5"));

    // The app-wide list never sees the form's fields.
    QCOMPARE(appBranches.tesisler(), before);

    stock::StockPayload payload = form.payload();
    QVERIFY(payload.ok());
    const QJsonArray subeler = parsedArray(payload.body.value("subeler"));
    // sube1 was unticked, so only sube2 is sent.
    QCOMPARE(subeler.size(), 1);
    const QJsonObject sube = subeler.first().toObject();
    // The type name is sent under className, and the key with underscores must not appear as well.
    QCOMPARE(sube.value("className"), QJsonValue("Branch"));
    QVERIFY(!sube.contains("__className"));
    QCOMPARE(sube.value("objectId"), QJsonValue("sube2"));
    QCOMPARE(sube.value("subeOzelFiyat"), QJsonValue(true));
    // The typed "12,5" is sent as the text "12.50", so the price is read and written out again,
    // not passed on as typed.
    QCOMPARE(sube.value("subeOzelFiyatDeger"), QJsonValue("12.50"));

    form.setBranchSelected(QStringLiteral("sube1"), true);
    payload = form.payload();
    // sube1 was ticked after sube2 and stands at index 1, so the sent order follows the ticking
    // and not the branch list. Its createdAt comes through unchanged.
    QCOMPARE(parsedArray(payload.body.value("subeler")).at(1).toObject().value("createdAt"),
             QJsonValue("2024-01-01T00:00:00.000Z"));

    // A branch price that is on but does not read refuses the save and names the branch.
    form.setBranchPriceText(QStringLiteral("sube2"), QString());
    payload = form.payload();
    QVERIFY(!payload.ok());
    // The key names the whole branch list, so the object id is what tells the page which row to
    // mark.
    QCOMPARE(payload.refusal->key, QStringLiteral("subeler"));
    QCOMPARE(payload.refusal->objectId, QStringLiteral("sube2"));
    QVERIFY(payload.refusal->message.startsWith(QStringLiteral("Moda")));
    QVERIFY(payload.refusal->message.endsWith(Money::parse(QString()).message()));
    // Switched off, the price no longer matters.
    form.setBranchPriceEnabled(QStringLiteral("sube2"), false);
    QVERIFY(form.payload().ok());
    QCOMPARE(appBranches.tesisler(), before);
}

void TstStockPrice::warehouseCountsAreSentAsTyped()
{
    StagedServer server;
    StockCreateNotifier form(server.calls(), moduleLists());
    QVERIFY(ended(form.initNewProduct()));
    // Warehouse counts are not run through the money parser: "5,5" goes out with its comma, unlike
    // a branch price.
    form.setInitialStock(QStringLiteral("depo2"), QStringLiteral("5,5"));
    // Turning tracking off does not clear or drop the typed counts; the payload carries the flag
    // and the counts side by side.
    form.setStockTracking(false);
    QCOMPARE(form.initialStockText(QStringLiteral("depo2")), QStringLiteral("5,5"));

    const stock::StockPayload payload = form.payload();
    QVERIFY(payload.ok());
    QCOMPARE(payload.body.value("stokTakip"), QJsonValue(false));
    const QJsonArray depolar = parsedArray(payload.body.value("depolar"));
    QCOMPARE(depolar.size(), 2);
    // The form shows "0" for an untouched warehouse but sends no count for it. Both warehouses are
    // still listed.
    QVERIFY(!depolar.at(0).toObject().contains("baslangicStokAdeti"));
    QCOMPARE(depolar.at(1).toObject().value("baslangicStokAdeti"), QJsonValue("5,5"));
    QCOMPARE(depolar.at(1).toObject().value("className"), QJsonValue("Depo"));
}

// Supplies a main with a QCoreApplication, whose event loop the awaited tasks need, and no GUI.
// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TstStockPrice)
#include "tst_stock_price.moc"
