// The payment-source rules, without a window: what `init`, the source switch and the bank
// choice select, what `missingChoiceKey` reports and what `getData` sends.

#include "core/payment/kasa_banka_model.h"

#include <QJsonArray>
#include <QTest>

using core::KasaBankaModel;
using core::ServerRecord;

namespace {

// Taking the fields by value lets a braced list at the call become the object, which is then moved
// on.
ServerRecord record(const QString &className, QJsonObject fields)
{
    return ServerRecord(className, std::move(fields));
}

// Order matters here: k1 comes first, and the tests expect it to be the register that `init`
// selects.
const QList<ServerRecord> &registers()
{
    static const QList<ServerRecord> list = {
        record(QStringLiteral("Kasa"), {{"objectId", "k1"}, {"name", "Ana kasa"}}),
        record(QStringLiteral("Kasa"), {{"objectId", "k2"}, {"name", "Bar"}})};
    return list;
}

// b1 takes both; b2 refuses cards (pos false, eft absent); b3 refuses transfers.
const QList<ServerRecord> &banks()
{
    // Tests pick banks by position as well as by id, so b1 must stay at index 0 and b2 at index 1.
    static const QList<ServerRecord> list = {
        record(QStringLiteral("Banka"), {{"objectId", "b1"}, {"name", "Ziraat"}}),
        record(QStringLiteral("Banka"), {{"objectId", "b2"}, {"name", "Vakıf"}, {"pos", false}}),
        record(QStringLiteral("Banka"),
               {{"objectId", "b3"}, {"name", "Garanti"}, {"eft", false}, {"pos", true}})};
    return list;
}

// b1 has one account for each source and one for both; b2 one for transfers; b3 one for cards.
const QList<ServerRecord> &accounts()
{
    // An absent flag counts as allowed, while a present one must be the boolean true. So h4 with
    // no flags serves transfers, and the text "x" keeps h5 out of them. The account test reads h3
    // at index 2.
    static const QList<ServerRecord> list = {
        record(
            QStringLiteral("Hesap"),
            {{"objectId", "h1"}, {"accountName", "Ziraat POS"}, {"bankId", "b1"}, {"eft", false}}),
        record(
            QStringLiteral("Hesap"),
            {{"objectId", "h2"}, {"accountName", "Ziraat TL"}, {"bankId", "b1"}, {"pos", false}}),
        record(QStringLiteral("Hesap"), {{"objectId", "h3"},
                                         {"accountName", "Ziraat ortak"},
                                         {"bankId", "b1"},
                                         {"pos", true},
                                         {"eft", true}}),
        record(QStringLiteral("Hesap"),
               {{"objectId", "h4"}, {"accountName", "Vakıf TL"}, {"bankId", "b2"}}),
        record(
            QStringLiteral("Hesap"),
            {{"objectId", "h5"}, {"accountName", "Garanti POS"}, {"bankId", "b3"}, {"eft", "x"}})};
    return list;
}

// Keeps the order of the records, so a comparison checks the order as well as the members.
QStringList ids(const QList<ServerRecord> &records)
{
    QStringList out;
    for (const ServerRecord &r : records)
        out.append(r.objectId());
    return out;
}

// Nothing chosen becomes an empty string, which lets a data row write "" for no bank or no
// account. This works because no fixture record has an empty id.
QString idOf(const std::optional<ServerRecord> &r)
{
    return r ? r->objectId() : QString();
}

} // namespace

// Each test builds its own model and reads the shared fixtures through const references, so the
// tests don't depend on their order.
class TstFormKasaBanka : public QObject
{
    Q_OBJECT

private slots:
    void newModelIsCashWithNothingChosen();
    void initSplitsBanksAndSelectsFirstRegister();
    void choices_data();
    void choices();
    void hesapSecClearsTheRegister();
    void initResetsEarlierChoices();
};

// Before `init` there is no register to fall back on, so the cash source reports that one must be
// chosen.
void TstFormKasaBanka::newModelIsCashWithNothingChosen()
{
    const KasaBankaModel model;
    QCOMPARE(model.source(), QStringLiteral("nakit"));
    QVERIFY(model.kasalar().isEmpty() && model.bankalar().isEmpty() && model.hesaplar().isEmpty());
    QVERIFY(!model.selectedKasa() && !model.selectedBanka() && !model.selectedHesap());
    QCOMPARE(model.missingChoiceKey(), std::optional<QString>(QStringLiteral("kasa_secin")));
}

void TstFormKasaBanka::initSplitsBanksAndSelectsFirstRegister()
{
    KasaBankaModel model;
    int changes = 0;
    model.init(banks(), accounts(), registers(), [&changes] { ++changes; });
    // b2 drops out because its "pos" is false; b1 has no such flag and stays.
    QCOMPARE(ids(model.kkBankalar()), (QStringList{"b1", "b3"}));
    // A bank that refuses cards is still offered for transfers when its "eft" flag is absent.
    QCOMPARE(ids(model.eftBankalar()), (QStringList{"b1", "b2"}));
    QCOMPARE(idOf(model.selectedKasa()), QStringLiteral("k1"));
    // Cash needs a register and nothing else, so the preselected k1 already makes the form
    // complete.
    QCOMPARE(model.missingChoiceKey(), std::nullopt);
    QCOMPARE(model.getData(150.5),
             (QJsonObject{{"price", 150.5}, {"source", "nakit"}, {"kasaId", "k1"}}));
    // The count is 1 after the single direct call below, which shows that `init` stores the
    // callback without running it.
    QVERIFY(model.onChange());
    model.onChange()();
    QCOMPARE(changes, 1);

    KasaBankaModel empty;
    // With no registers nothing can be preselected, and `getData` leaves "kasaId" out instead of
    // sending an empty one.
    empty.init(banks(), accounts(), {});
    QVERIFY(!empty.selectedKasa());
    QCOMPARE(empty.missingChoiceKey(), std::optional<QString>(QStringLiteral("kasa_secin")));
    QCOMPARE(empty.getData(10), (QJsonObject{{"price", 10}, {"source", "nakit"}}));
}

// Values in a row must follow the column order and types below. The steps run after `init`, so a
// row starts from cash with k1 selected, and an empty `missing` means the form is complete.
void TstFormKasaBanka::choices_data()
{
    QTest::addColumn<QStringList>("steps"); // "src:<source>" or "bank:<id>" or "bank:-"
    QTest::addColumn<QStringList>("accountChoices");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QJsonObject>("data");

    // h2 has "pos" false, which leaves h1 and h3. With two candidates the model selects neither,
    // so the data carries no "bankAccountId".
    QTest::newRow("card, bank with two card accounts: none selected")
        << QStringList{"src:kk", "bank:b1"} << QStringList{"h1", "h3"} << "b1"
        << ""
        << "banka_ve_hesap_secin" << QJsonObject{{"price", 100}, {"source", "kk"}};
    QTest::newRow("transfer, bank with two transfer accounts")
        << QStringList{"src:eft", "bank:b1"} << QStringList{"h2", "h3"} << "b1"
        << ""
        << "banka_ve_hesap_secin" << QJsonObject{{"price", 100}, {"source", "eft"}};
    // h4 is the only match for b2, so choosing the bank selects the account too and nothing is
    // missing.
    QTest::newRow("transfer, bank with one account: selected")
        << QStringList{"src:eft", "bank:b2"} << QStringList{"h4"} << "b2"
        << "h4"
        << "" << QJsonObject{{"price", 100}, {"source", "eft"}, {"bankAccountId", "h4"}};
    QTest::newRow("card, a flag that is not true excludes the account")
        << QStringList{"src:kk", "bank:b3"} << QStringList{"h5"} << "b3"
        << "h5"
        << "" << QJsonObject{{"price", 100}, {"source", "kk"}, {"bankAccountId", "h5"}};
    // `bankaSec` accepts b3 although it isn't among the transfer banks. The bank stays selected,
    // but its account list comes out empty.
    QTest::newRow("transfer, the text \"x\" is not true")
        << QStringList{"src:eft", "bank:b3"} << QStringList{} << "b3"
        << ""
        << "banka_ve_hesap_secin" << QJsonObject{{"price", 100}, {"source", "eft"}};
    // The switch drops the selected bank and account but leaves the last account list, h5, in
    // place.
    QTest::newRow("switching kk to eft clears bank and account")
        << QStringList{"src:kk", "bank:b3", "src:eft"} << QStringList{"h5"} << ""
        << ""
        << "banka_ve_hesap_secin" << QJsonObject{{"price", 100}, {"source", "eft"}};
    // A bank chosen under cash is remembered without filling the account list, and the data still
    // names the register.
    QTest::newRow("cash chooses no accounts")
        << QStringList{"bank:b1"} << QStringList{} << "b1"
        << ""
        << "" << QJsonObject{{"price", 100}, {"source", "nakit"}, {"kasaId", "k1"}};
    // Unlike a source switch, choosing no bank empties the account list as well.
    QTest::newRow("no bank clears the choices")
        << QStringList{"src:kk", "bank:b1", "bank:-"} << QStringList{} << ""
        << ""
        << "banka_ve_hesap_secin" << QJsonObject{{"price", 100}, {"source", "kk"}};
    // h5 was selected along the way, yet the data ends with k1 and no "bankAccountId".
    QTest::newRow("back to cash keeps the register")
        << QStringList{"src:kk", "bank:b3", "src:nakit"} << QStringList{"h5"} << ""
        << ""
        << "" << QJsonObject{{"price", 100}, {"source", "nakit"}, {"kasaId", "k1"}};
}

void TstFormKasaBanka::choices()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, accountChoices);
    QFETCH(QString, bank);
    QFETCH(QString, account);
    QFETCH(QString, missing);
    QFETCH(QJsonObject, data);

    KasaBankaModel model;
    model.init(banks(), accounts(), registers());
    for (const QString &step : std::as_const(steps)) {
        // Takes what follows the first colon, so "src:kk" gives "kk" and "bank:-" gives "-".
        const QString value = step.section(u':', 1);
        if (step.startsWith(u"src:")) {
            model.kaynakDegistir(value);
        } else if (value == u"-") {
            model.bankaSec(std::nullopt);
        } else {
            // Both iterators belong to one list because `banks()` returns a reference to its
            // static. A row must name an id found there, since the result is dereferenced at once.
            const auto found =
                std::find_if(banks().cbegin(), banks().cend(),
                             [&](const ServerRecord &b) { return b.objectId() == value; });
            model.bankaSec(*found);
        }
    }
    QCOMPARE(ids(model.hesapSecenekleri()), accountChoices);
    QCOMPARE(idOf(model.selectedBanka()), bank);
    QCOMPARE(idOf(model.selectedHesap()), account);
    // A missing key of nullopt is compared as an empty string, the form the data rows use.
    QCOMPARE(model.missingChoiceKey().value_or(QString()), missing);
    QCOMPARE(model.getData(100), data);
}

void TstFormKasaBanka::hesapSecClearsTheRegister()
{
    KasaBankaModel model;
    model.init(banks(), accounts(), registers());
    model.kaynakDegistir(KasaBankaModel::kk);
    // b1 has two card accounts, so none is selected yet and the next call has to make the choice.
    model.bankaSec(banks().at(0));
    model.hesapSec(accounts().at(2));
    QVERIFY(!model.selectedKasa());
    QCOMPARE(idOf(model.selectedBanka()), QStringLiteral("b1"));
    QCOMPARE(model.source(), QStringLiteral("kk"));
    QCOMPARE(model.getData(99.99),
             (QJsonObject{{"price", 99.99}, {"source", "kk"}, {"bankAccountId", "h3"}}));
}

void TstFormKasaBanka::initResetsEarlierChoices()
{
    KasaBankaModel model;
    model.init(banks(), accounts(), registers());
    model.kaynakDegistir(KasaBankaModel::eft);
    // Under transfers b2 selects h4 by itself, so the second `init` has a bank, an account and an
    // account list to clear.
    model.bankaSec(banks().at(1));
    model.init(banks(), accounts(), registers());
    // The source stays "eft", so no register is preselected and nothing else survives.
    QCOMPARE(model.source(), QStringLiteral("eft"));
    QVERIFY(!model.selectedKasa() && !model.selectedBanka() && !model.selectedHesap());
    QVERIFY(model.hesapSecenekleri().isEmpty());
}

// Runs without an application object, which is enough because these tests open no window and wait
// for no events.
QTEST_APPLESS_MAIN(TstFormKasaBanka)
#include "tst_form_kasa_banka.moc"
