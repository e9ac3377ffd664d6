// The income and expense entry: the request a save sends per source and currency (only the
// register or account that fits the source, the rate 1.0 in the main currency, a foreign rate
// with all its digits), the checks that stop a save, a branch change that clears the operation
// type (and the latest branch load wins), a failed or incomplete preparation shown as an error
// with a retry, the quick-add of an operation type, the page's rows and its save; and over the
// stand-in: an income with a new type, each refusal (nothing written), a repeated keyed save that
// books once, and an entry with a member that posts to the member's ledger. With
// STRAVON_RENDER_DIR set the layout case writes the page as PNG files.

#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/api/finans_wire.h"
#include "module/finans/model/collection_rules.h"
#include "module/finans/notifier/page/gelir_gider_ekle_notifier.h"
#include "module/finans/view/page/gelir_gider_ekle_page.h"
#include "module/usersearch/public/user_select_popup.h"
#include "standin/ledger.h"
#include "support/answer_hold.h"
#include "support/await_within.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "template/theme/s_alert.h"
#include "widget/button/s_button.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"

#include <QDir>
#include <QJsonArray>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace finans;
using core::Lang;
using core::Money;
using core::RestResult;
using core::ServerRecord;
using testsupport::AnswerHold;
using testsupport::laidOut;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::TestApp;

// Lets a RestResult be a column type in the test tables: failedPreparation_data() declares such a
// column and failedPreparation() fetches it back. The macro specialises a Qt template, so it has
// to stand at global scope, ahead of the unnamed namespace.
Q_DECLARE_METATYPE(core::RestResult)

namespace {

// Upper bound in milliseconds for the QTRY waits below. A wait ends as soon as its condition
// holds, so a high limit costs time in a failing run and none in a passing one.
constexpr int kLimit = 10000;

// The order is part of the fixture: cases take at(0) as the main currency and at(1) as the foreign
// one. The dollar's buying rate is a JSON number and its selling rate a JSON text, so
// requestBodies() covers both forms: 32.4567 for "alis" and 33.10125 for "satis".
QJsonArray ggCurrencies()
{
    return QJsonArray{QJsonObject{{"__className", "ParaBirimi"},
                                  {"objectId", "try"},
                                  {"currencyName", "Türk Lirası"},
                                  {"currencyIcon", "₺"},
                                  {"mainCurrency", true},
                                  {"exchangeRate", 1},
                                  {"satisExchangeRate", 1}},
                      QJsonObject{{"__className", "ParaBirimi"},
                                  {"objectId", "usd"},
                                  {"currencyName", "Dolar"},
                                  {"currencyIcon", "$"},
                                  {"mainCurrency", false},
                                  {"exchangeRate", 32.4567},
                                  {"satisExchangeRate", "33.10125"}}};
}

// The prefix goes into the object ids, so a case can tell which branch's load filled the list:
// "b3" gives "b3-kira" as the first id. Kira comes first with a standard amount and Kantin second
// with 0; cases that call operationTypes.first() rely on Kira.
QJsonArray ggTypes(const QString &prefix)
{
    return QJsonArray{QJsonObject{{"__className", "ExtraPaymentType"},
                                  {"objectId", QString(prefix + "-kira")},
                                  {"name", "Kira"},
                                  {"tutar", 15000}},
                      QJsonObject{{"__className", "ExtraPaymentType"},
                                  {"objectId", QString(prefix + "-kantin")},
                                  {"name", "Kantin"},
                                  {"tutar", 0}}};
}

// A complete preparation with one register, one bank and one account under that bank. "b1" is the
// bank's id here, the default type prefix and also the id of the first branch in the cases, so a
// "b1" in a failing comparison has to be read by its field. failedPreparation_data() starts from
// this reply and damages one list.
RestResult ggPreparation(const QString &typePrefix = "b1", const QString &registerName = "Ana Kasa")
{
    RestResult result = RestResult::ok();
    result.result = QJsonObject{
        {"kasalar", QJsonArray{QJsonObject{
                        {"__className", "Kasa"}, {"objectId", "k1"}, {"name", registerName}}}},
        {"bankalar", QJsonArray{QJsonObject{{"__className", "Banka"},
                                            {"objectId", "b1"},
                                            {"name", "Ziraat"},
                                            {"pos", true},
                                            {"eft", true}}}},
        {"hesaplar", QJsonArray{QJsonObject{{"__className", "BankaHesap"},
                                            {"objectId", "h1"},
                                            {"bankId", "b1"},
                                            {"accountName", "Vadesiz"},
                                            {"pos", true},
                                            {"eft", true}}}},
        {"extraTypes", ggTypes(typePrefix)},
        {"dovizler", ggCurrencies()}};
    return result;
}

// A Task<> yields no value, so a caller could not tell a finished task from an abandoned wait.
// Wrapping it in a task that yields true gives finish() something to look for.
QCoro::Task<bool> ggDone(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

// Returns true when the task ended and false when the wait gave up without a value. The callers
// here ignore the result and check the state of the notifier or the page instead.
bool finish(QCoro::Task<> task)
{
    return testsupport::awaitWithin(ggDone(std::move(task))).value_or(false);
}

// The reply is taken by value on purpose: a coroutine copies its parameters into its own frame,
// while a reference to the temporary that FakeServer::next() returns could outlive that temporary.
QCoro::Task<RestResult> ggAnswer(RestResult reply)
{
    co_return reply;
}

// Stands in for the server: answers in order, records what was asked, can hold an answer.
struct FakeServer
{
    // Replies are used up from the front, one per call, so a case lists them in the order it
    // expects the requests.
    QList<RestResult> prepareReplies;
    QStringList prepared; //!< "direction branch"
    QList<RestResult> saveReplies;
    // Each save is kept with its idempotency key, so that cases can compare the keys of two
    // attempts as well as the bodies.
    QList<QPair<IncomeExpenseEntry, QString>> saves;
    QList<RestResult> typeReplies;
    QList<PaymentTypeFields> types;
    // Wired to the preparation call alone; save and quick-add replies are not held.
    AnswerHold hold;

    // With nothing queued the answer is a plain success without a result. That is enough for a
    // save, so most saving cases queue nothing, but it carries none of the lists a preparation
    // needs, so a case that loads a branch queues a ggPreparation() first.
    static RestResult next(QList<RestResult> &replies)
    {
        return replies.isEmpty() ? RestResult::ok() : replies.takeFirst();
    }
};

// Each lambda holds its own shared pointer, so the fake lives as long as the notifier that may
// still call it, even when the case has already let go of its copy.
GelirGiderEkleNotifier::Calls fakeCalls(const std::shared_ptr<FakeServer> &fake)
{
    GelirGiderEkleNotifier::Calls calls;
    calls.prepare = [fake](QString direction, QString branch) {
        // Recorded before the answer passes through the hold, so the list shows the order of
        // asking, such as "in b1" then "in b2", and not the order in which the answers came back.
        fake->prepared.append(direction + u' ' + branch);
        // The reply leaves the queue at the moment of the call and is held afterwards. A held
        // first request therefore keeps the first reply, and a second request that overtakes it
        // gets the second one.
        return fake->hold.pass(ggAnswer(FakeServer::next(fake->prepareReplies)));
    };
    calls.save = [fake](IncomeExpenseEntry entry, QString key) {
        fake->saves.append({entry, key});
        return ggAnswer(FakeServer::next(fake->saveReplies));
    };
    calls.addType = [fake](PaymentTypeFields fields) {
        fake->types.append(fields);
        return ggAnswer(FakeServer::next(fake->typeReplies));
    };
    return calls;
}

ServerRecord ggBranch(const QString &id, const QString &name)
{
    return ServerRecord(QStringLiteral("Sube"),
                        QJsonObject{{"objectId", id}, {"branchName", name}});
}

ServerRecord ggMember(const QString &id = QStringLiteral("m1"))
{
    return ServerRecord(QStringLiteral("_User"),
                        QJsonObject{{"objectId", id}, {"nameSurname", "Zeynep Kaya"}});
}

// Builds a notifier with branch b1 loaded. The calls are set before open(), so the load goes to
// the fake, and the reply is queued before open(), because the fake takes it when the request
// arrives. A case that passes a damaged reply gets a notifier whose form did not load.
std::unique_ptr<GelirGiderEkleNotifier> ggLoaded(const std::shared_ptr<FakeServer> &fake,
                                                 GelirGiderType type = GelirGiderType::gelir,
                                                 RestResult reply = ggPreparation())
{
    auto notifier = std::make_unique<GelirGiderEkleNotifier>();
    notifier->setCalls(fakeCalls(fake));
    notifier->init(type);
    fake->prepareReplies.append(reply);
    finish(notifier->open({ggBranch("b1", "Merkez"), ggBranch("b2", "Kadıköy")},
                          ggBranch("b1", "Merkez")));
    return notifier;
}

QJsonObject ggSentBody(const IncomeExpenseEntry &entry)
{
    return wire::incomeExpenseBody(entry).toObject();
}

// The administrator signed in over a fresh stand-in, and the demo tenant's records there.
struct StandinDesk
{
    std::unique_ptr<SignedInApp> app = SignedInApp::withServer(Staff::admin());
    QString tenant = testsupport::StandinFixture::kDemoAccountNo;

    standin::RecordStore &store() const { return app->standin().store(); }
    //! What the seeded member owes on the ledger, in kuruş.
    qint64 memberDebt() const
    {
        // Cases compare this with a value taken at their own start, so the amount the fixture
        // seeds does not matter. A credit lowers it and a debit raises it.
        return standin::ledger::memberDebtKurus(store(), tenant, QStringLiteral("musteri001"));
    }
};

// An entry the stand-in accepts: cash into the main branch's register in the main currency,
// dated now. Each case changes what it is about.
IncomeExpenseEntry cashEntry(const QString &direction, const QString &aciklama, Money meblag)
{
    IncomeExpenseEntry entry;
    entry.direction = direction;
    entry.aciklama = aciklama;
    entry.tarih = collection::wireDateText(QDateTime::currentDateTime());
    // The three parts are source type, register and account. Cash fills the register and leaves
    // the account empty; a transfer does the reverse, as in {"eft", {}, "hesapDemo01"}.
    entry.source = {"nakit", "kasaMerkez1", {}};
    entry.branch = "subeMerkez";
    entry.meblag = meblag;
    entry.currency.currencyId = "dovizTRY";
    // Rate and currency belong together: a case that changes currencyId has to set kurDeger as
    // well, or a foreign amount would go out at the main currency's rate.
    entry.currency.kurDeger = collection::mainCurrencyRate();
    entry.currency.kurAlisSatis = "alis";
    return entry;
}

// Saves `entry` through the page's own server call under `key` (by default a fresh one).
std::optional<RestResult> saveOnStandin(const IncomeExpenseEntry &entry,
                                        const QString &key = core::ApiRequest::newIdempotencyKey())
{
    // A default argument is evaluated anew at each call, so two calls without a key are two
    // separate bookings. Passing the same key twice is how a case plays a request that is sent
    // again.
    return testsupport::awaitWithin(GelirGiderEkleNotifier::serverCalls().save(entry, key));
}

} // namespace

class TestFinansGelirGider : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the page of the running case: the pages are created without a parent and become
    // children of this window when its layout takes them. They are deleted with it, so a case must
    // not delete its page.
    std::unique_ptr<QWidget> m_window;

    // Puts the page into a shown window and loads branch b1. The caller signs in first and queues
    // the preparation reply first, because start() asks for it at once. The returned pointer is
    // owned by m_window.
    GelirGiderEklePage *openPage(const std::shared_ptr<FakeServer> &fake,
                                 GelirGiderType type = GelirGiderType::gelir,
                                 QSize size = QSize(1366, 768))
    {
        auto *page = new GelirGiderEklePage(type, true);
        // Has to come before start(), otherwise the first preparation would not reach the fake.
        page->notifier().setCalls(fakeCalls(fake));
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->show();
        // Waits for the load to end, so the caller finds the page already showing its form or its
        // error.
        finish(page->start({ggBranch("b1", "Merkez"), ggBranch("b2", "Kadıköy")},
                           ggBranch("b1", "Merkez")));
        return page;
    }

private slots:
    // Runs before the data functions, which look up their expected messages through Lang::txt()
    // and so need the language loaded.
    void initTestCase() { Lang::load(QStringLiteral("tr")); }

    void cleanup()
    {
        // The widgets go before the session they were built under. This runs after each data row,
        // so no row sees the window or the sign-in of the one before.
        m_window.reset();
        m_app.reset();
    }

    // What a save sends per source and currency: only the id that fits the source (the register
    // chosen before switching to card or transfer is not sent), the main currency at exactly 1.0
    // whatever the field holds, a foreign rate with every digit the server gave.
    void requestBodies_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QJsonValue>("kasaId");
        QTest::addColumn<QJsonValue>("hesapId");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("rateSide");
        QTest::newRow("cash, main") << "nakit"
                                    << "try"
                                    << "alis" << QJsonValue("k1") << QJsonValue() << "1.0"
                                    << "alis";
        // Selling is chosen here, yet "alis" and 1.0 are expected: for the main currency the
        // chosen side has no effect on what is sent.
        QTest::newRow("card, main") << "kk"
                                    << "try"
                                    << "satis" << QJsonValue() << QJsonValue("h1") << "1.0"
                                    << "alis";
        QTest::newRow("transfer, buying") << "eft"
                                          << "usd"
                                          << "alis" << QJsonValue() << QJsonValue("h1") << "32.4567"
                                          << "alis";
        // Five decimals, given by the server as text, must arrive as 33.10125. Rounding to two or
        // four places on the way would show up here.
        QTest::newRow("cash, selling") << "nakit"
                                       << "usd"
                                       << "satis" << QJsonValue("k1") << QJsonValue() << "33.10125"
                                       << "satis";
    }
    void requestBodies()
    {
        QFETCH(QString, source);
        QFETCH(QString, currency);
        QFETCH(QString, side);
        QFETCH(QJsonValue, kasaId);
        QFETCH(QJsonValue, hesapId);
        QFETCH(QString, rate);
        QFETCH(QString, rateSide);
        auto fake = std::make_shared<FakeServer>();
        auto notifier = ggLoaded(fake, GelirGiderType::gider);
        QVERIFY(notifier->formReady());
        // The main currency is chosen by the preparation; its rate row is hidden.
        QVERIFY(notifier->isPrimaryCurrency());
        QVERIFY(!notifier->showsRateRow());
        // The case never picks a register itself. The k1 expected in the cash rows comes from this
        // preselection, and in the card and transfer rows it is the leftover that must not be
        // sent.
        QVERIFY(notifier->kasaBankaModel.selectedKasa().has_value());

        // The side is set before the currency, so selectCurrency() has to take the rate that fits
        // it: for the dollar 32.4567 with "alis" and 33.10125 with "satis".
        notifier->setRateSide(side);
        for (const ServerRecord &offered : notifier->currencies) {
            if (offered.objectId() == currency)
                notifier->selectCurrency(offered);
        }
        if (source != "nakit") {
            notifier->kasaBankaModel.kaynakDegistir(source);
            // Only the bank is chosen, yet the body is expected to carry h1: picking a bank also
            // settles its single account.
            notifier->kasaBankaModel.bankaSec(notifier->kasaBankaModel.bankalar().first());
        }
        notifier->selectMember(ggMember());
        notifier->selectType(notifier->operationTypes.first());
        // Typed after the type is chosen, so that it stands whatever amount the type brings along.
        // Dot for thousands and comma for decimals: "1.250,50" is read as 1250.50 and sent in that
        // form.
        notifier->amountText->setText("1.250,50");
        QCOMPARE(notifier->noteText->text(), QStringLiteral("Kira"));
        // Replaces the "Kira" that choosing the type put there. The spaces around the text must be
        // gone from the request.
        notifier->noteText->setText("  Ocak kirası  ");

        const auto outcome = testsupport::awaitWithin(notifier->kaydet());
        QVERIFY(outcome);
        QVERIFY2(outcome->done, qPrintable(outcome->message));
        QCOMPARE(outcome->message, Lang::txt("gider_kaydedildi"));
        QCOMPARE(fake->saves.size(), 1);
        const QJsonObject body = ggSentBody(fake->saves.first().first);
        QCOMPARE(body.value("direction").toString(), QStringLiteral("out"));
        QCOMPARE(body.value("aciklama").toString(), QStringLiteral("Ocak kirası"));
        QCOMPARE(body.value("cariId").toString(), QStringLiteral("m1"));
        QCOMPARE(body.value("sourceType").toString(), source);
        QCOMPARE(body.value("branch").toString(), QStringLiteral("b1"));
        QCOMPARE(body.value("meblag").toString(), QStringLiteral("1250.50"));
        // The id that does not fit the source has to be present as an explicit null. Reading a
        // missing key from a QJsonObject gives an undefined value, which is not equal to null, so
        // leaving the key out would fail here as well.
        QCOMPARE(body.value("kasaId"),
                 kasaId.isUndefined() ? QJsonValue(QJsonValue::Null) : kasaId);
        QCOMPARE(body.value("hesapId"),
                 hesapId.isUndefined() ? QJsonValue(QJsonValue::Null) : hesapId);
        QCOMPARE(body.value("currencyId").toString(), currency);
        // Compared as text, because the rate must keep its digits: "1.0" for the main currency and
        // "32.4567" for the dollar. A comparison of doubles would not notice a changed form.
        QCOMPARE(body.value("kurDeger").toString(), rate);
        QCOMPARE(body.value("kurAlisSatis").toString(), rateSide);
        QCOMPARE(body.value("extraIslemType").toString(), QStringLiteral("b1-kira"));
        QCOMPARE(fake->saves.first().second.isEmpty(), false);
        // A saved form takes a new key: another entry is another booking.
        QVERIFY(notifier->idempotencyKey() != fake->saves.first().second);
    }

    // Checks that stop a save, in the order the user is told; nothing is sent.
    void refusals_data()
    {
        // Each row is valid except for one thing, so its message can come from one check alone. An
        // empty rate means the entry stays in the main currency; anything else, even a single
        // space, makes refusals() switch to the dollar and type it as the rate.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message");
        const QString missingAmount = Lang::txt("meblag_tanimlayin");
        QTest::newRow("card without account") << "kk"
                                              << "100"
                                              << "x"
                                              << "" << Lang::txt("banka_ve_hesap_secin");
        QTest::newRow("blank amount") << "nakit"
                                      << ""
                                      << "x"
                                      << "" << missingAmount;
        QTest::newRow("zero amount") << "nakit"
                                     << "0"
                                     << "x"
                                     << "" << missingAmount;
        QTest::newRow("negative amount") << "nakit"
                                         << "-5"
                                         << "x"
                                         << "" << missingAmount;
        // In "1.250,50" the comma settles that the dot groups thousands. "1.500" has no comma and
        // could mean 1500 or 1.5, so it is refused and not guessed. The expected text is taken
        // from Money::parse() itself, so the row follows its wording.
        QTest::newRow("ambiguous amount") << "nakit"
                                          << "1.500"
                                          << "x"
                                          << "" << Money::parse(QStringLiteral("1.500")).message();
        QTest::newRow("no description") << "nakit"
                                        << "100"
                                        << "   "
                                        << "" << Lang::txt("aciklama_yazin");
        QTest::newRow("foreign without rate") << "nakit"
                                              << "100"
                                              << "x"
                                              << " " << rateErrorMessage(RateError::Empty);
    }
    void refusals()
    {
        QFETCH(QString, source);
        QFETCH(QString, amount);
        QFETCH(QString, note);
        QFETCH(QString, rate);
        QFETCH(QString, message);
        auto fake = std::make_shared<FakeServer>();
        auto notifier = ggLoaded(fake);
        if (source != "nakit")
            notifier->kasaBankaModel.kaynakDegistir(source);
        if (!rate.isEmpty()) {
            notifier->selectCurrency(notifier->currencies.at(1));
            // Choosing the dollar fills the rate field from the server's rate, so the blank has to
            // be typed afterwards to get a foreign entry without a rate.
            notifier->rateText->setText(rate);
        }
        notifier->amountText->setText(amount);
        notifier->noteText->setText(note);
        // Remembered to show that a save stopped by a check does not use up the key; a new one is
        // due only after a successful save.
        const QString key = notifier->idempotencyKey();
        const auto outcome = testsupport::awaitWithin(notifier->kaydet());
        QVERIFY(outcome && !outcome->done);
        QCOMPARE(outcome->message, message);
        QVERIFY(fake->saves.isEmpty());
        QVERIFY(!notifier->isLoading());
        QCOMPARE(notifier->idempotencyKey(), key);
    }

    // A refused save keeps the form, turns loading off and keeps the key for the next try.
    void serverRefusalKeepsForm()
    {
        auto fake = std::make_shared<FakeServer>();
        auto notifier = ggLoaded(fake);
        notifier->amountText->setText("100");
        notifier->noteText->setText("Dolap");
        fake->saveReplies = {RestResult::failure("Kasa seçin."), RestResult::ok()};
        const auto refused = testsupport::awaitWithin(notifier->kaydet());
        QVERIFY(refused && !refused->done);
        QCOMPARE(refused->message, QStringLiteral("Kasa seçin."));
        QVERIFY(!notifier->isLoading());
        QCOMPARE(notifier->amountText->text(), QStringLiteral("100"));
        // Tried again without touching the form, so this also proves that the amount and the
        // description survived the refusal.
        const auto saved = testsupport::awaitWithin(notifier->kaydet());
        QVERIFY(saved && saved->done);
        // The same key on both attempts lets a server recognise the second as a repeat if the
        // first was booked after all. A new key here could book the entry twice.
        QCOMPARE(fake->saves.at(0).second, fake->saves.at(1).second);
    }

    // A branch change clears the type of the former branch (and the source), keeps what the
    // user typed; of two loads on their way the one started last decides.
    // Opened without a current branch, the page offers the branches it was given (they arrive
    // after the page is built) and loads nothing until one is chosen.
    void openingWithoutCurrentBranch()
    {
        m_app.signIn(Staff::admin());
        auto fake = std::make_shared<FakeServer>();
        auto *page = new GelirGiderEklePage(GelirGiderType::gelir, true);
        page->notifier().setCalls(fakeCalls(fake));
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        layout->addWidget(page);
        m_window->show();
        finish(page->start({ggBranch("b1", "Merkez"), ggBranch("b2", "Kadıköy")}, std::nullopt));
        auto *drop = page->findChild<widget::SParseDropDown *>(QStringLiteral("gelirGiderBranch"));
        QVERIFY(drop);
        // The ids appear in the order the branches were passed to start().
        QCOMPARE(drop->offeredValues(), (QStringList{"b1", "b2"}));
        QVERIFY(!page->saveButton());
    }

    // Makes two loads overlap: the answer for b2 is held, b3 is requested and finishes, then the
    // b2 answer is let go. The late answer must change nothing.
    void branchChange()
    {
        auto fake = std::make_shared<FakeServer>();
        auto notifier = ggLoaded(fake);
        notifier->selectType(notifier->operationTypes.first());
        notifier->amountText->setText("75");
        QVERIFY(notifier->selectedType);

        // The two replies differ in type prefix and register name, so the checks at the end can
        // tell whose lists the form shows.
        fake->prepareReplies = {ggPreparation("b2", "Eski Kasa"), ggPreparation("b3", "Yeni Kasa")};
        fake->hold.holdNext();
        // Empty while the first load runs, then its result. It is shared, so the coroutine can
        // still write to it if a failed check leaves the test function early.
        auto first = std::make_shared<std::optional<bool>>();
        // A coroutine lambda without captures: captures live in the lambda object and may be gone
        // when the coroutine resumes, while parameters are copied into its frame.
        auto runFirst = [](GelirGiderEkleNotifier *n,
                           std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
            auto loading = n->selectBranch(ggBranch("b2", "Kadıköy"));
            *out = co_await std::move(loading);
        };
        auto pendingFirst = runFirst(notifier.get(), first);
        // The second load may start only once the first answer is really held, otherwise the two
        // would not overlap.
        QTRY_VERIFY_WITH_TIMEOUT(fake->hold.isHolding(), kLimit);
        // Type and register are cleared when the change starts and not when its answer arrives, so
        // during the load nothing of the former branch can be chosen or sent.
        QVERIFY(!notifier->selectedType);
        QVERIFY(!notifier->kasaBankaModel.selectedKasa());
        QVERIFY(notifier->isLoading());
        const auto second =
            testsupport::awaitWithin(notifier->selectBranch(ggBranch("b3", "Üsküdar")));
        QCOMPARE(second, std::optional<bool>(true));
        fake->hold.release();
        QTRY_VERIFY_WITH_TIMEOUT(first->has_value(), kLimit);
        // The overtaken load reports false, while the one started last reported true above. A
        // caller can tell from this whether its branch was taken over.
        QCOMPARE(**first, false);
        QCOMPARE(notifier->selectedBranch->objectId(), QStringLiteral("b3"));
        QCOMPARE(notifier->operationTypes.first().objectId(), QStringLiteral("b3-kira"));
        QCOMPARE(notifier->kasaBankaModel.selectedKasa()->get("name").toString(),
                 QStringLiteral("Yeni Kasa"));
        QVERIFY(!notifier->selectedType);
        QCOMPARE(notifier->amountText->text(), QStringLiteral("75"));
        QVERIFY(!notifier->isLoading());
        // "in b1" comes from ggLoaded(). The overtaken load is not repeated, so there are exactly
        // three requests.
        QCOMPARE(fake->prepared, (QStringList{"in b1", "in b2", "in b3"}));

        // Choosing a type would have filled the description, but the type was cleared, so it is
        // typed here to pass the check. The save then goes through with extraIslemType as null:
        // the type is optional.
        notifier->noteText->setText("Kantin");
        QVERIFY(testsupport::awaitWithin(notifier->kaydet())->done);
        QCOMPARE(ggSentBody(fake->saves.first().first).value("extraIslemType"),
                 QJsonValue(QJsonValue::Null));
    }

    // A failed or incomplete preparation is an error with a retry, never a silent form or an
    // endless spinner; nothing can be saved until the retry loads the branch.
    void failedPreparation_data()
    {
        // The first row is a refusal with a message of its own, which is shown unchanged. The
        // other two are successful replies that cannot be used, one without extraTypes and one
        // with a plain text where a currency record belongs, and both end in the general failure
        // message.
        QTest::addColumn<RestResult>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << RestResult::failure("Şube bulunamadı.") << "Şube bulunamadı.";
        RestResult missing = ggPreparation();
        QJsonObject withoutTypes = missing.result.toObject();
        withoutTypes.remove("extraTypes");
        missing.result = withoutTypes;
        QTest::newRow("types missing") << missing << Lang::txt("islem_basarisiz_oldu");
        RestResult broken = ggPreparation();
        QJsonObject brokenList = broken.result.toObject();
        brokenList.insert("dovizler", QJsonArray{QJsonValue("TRY")});
        broken.result = brokenList;
        QTest::newRow("no record") << broken << Lang::txt("islem_basarisiz_oldu");
    }
    void failedPreparation()
    {
        QFETCH(RestResult, reply);
        QFETCH(QString, message);
        m_app.signIn(Staff::admin());
        auto fake = std::make_shared<FakeServer>();
        // The first reply answers the opening and the second the retry.
        fake->prepareReplies = {reply, ggPreparation()};
        GelirGiderEklePage *page = openPage(fake);
        QVERIFY(!page->showsSpinner());
        QVERIFY(page->errorView());
        QVERIFY(page->errorView()->isVisible());
        QVERIFY(!page->saveButton());
        QCOMPARE(page->notifier().loadFailure->message, std::optional<QString>(message));
        // The page shows no save button now, so the notifier is called directly to prove that it
        // refuses on its own and does not depend on the button being hidden.
        const auto refused = testsupport::awaitWithin(page->notifier().kaydet());
        QVERIFY(refused && !refused->done);
        QVERIFY(fake->saves.isEmpty());
        if (const QString renders = testsupport::renderDir();
            !renders.isEmpty() && QByteArray(QTest::currentDataTag()) == "refused") {
            m_window->grab().save(renders + QStringLiteral("/gelir-gider-error.png"));
        }
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page->saveButton() != nullptr, kLimit);
        // One request for the opening and one for the click; the page must not retry by itself.
        QCOMPARE(fake->prepared.size(), 2);
        QVERIFY(!page->errorView());
    }

    // The quick-add: an accepted type is added and chosen, names the description and, unless its
    // standard amount is 0, fills the amount; a refusal says why and keeps the typed fields.
    void addType_data()
    {
        // The second column is the amount field after the type was added. "40" is what the user
        // had typed and must stay; 250 replaces it and appears formatted as "250,00".
        QTest::addColumn<QJsonValue>("tutar");
        QTest::addColumn<QString>("amount");
        QTest::newRow("standard amount") << QJsonValue(250) << "250,00";
        QTest::newRow("zero number") << QJsonValue(0) << "40";
        QTest::newRow("zero text") << QJsonValue("0") << "40";
        // QJsonValue() is null, so this reply carries tutar as null, which counts as no standard
        // amount.
        QTest::newRow("none") << QJsonValue() << "40";
    }
    // Three attempts on one form: an unreadable amount that never reaches the server, a refusal by
    // the server, then an accepted type. The name is typed once, so each later attempt depends on
    // the form having kept it.
    void addType()
    {
        QFETCH(QJsonValue, tutar);
        QFETCH(QString, amount);
        auto fake = std::make_shared<FakeServer>();
        auto notifier = ggLoaded(fake, GelirGiderType::gelir);
        notifier->amountText->setText("40");
        notifier->noteText->setText("önceki");
        notifier->newTypeName->setText("  Havlu  ");
        notifier->newTypeAmount->setText("abc");
        const auto unreadable = testsupport::awaitWithin(notifier->addType());
        QVERIFY(unreadable && !unreadable->done);
        QVERIFY(fake->types.isEmpty());

        notifier->newTypeAmount->setText("250");
        fake->typeReplies = {RestResult::failure("İşlem tipi adı boş olamaz.")};
        const auto refused = testsupport::awaitWithin(notifier->addType());
        QVERIFY(refused && !refused->done);
        QCOMPARE(refused->message, QStringLiteral("İşlem tipi adı boş olamaz."));
        // The field keeps its spaces although the request below carries the trimmed "Havlu":
        // trimming applies to what is sent and does not rewrite what was typed.
        QCOMPARE(notifier->newTypeName->text(), QStringLiteral("  Havlu  "));
        QCOMPARE(fake->types.size(), 1);
        QCOMPARE(fake->types.first().name, QStringLiteral("Havlu"));
        QCOMPARE(fake->types.first().direction, QStringLiteral("in"));
        QCOMPARE(fake->types.first().branch, QStringLiteral("b1"));
        // "250" is read as whole lira, which is 25000 kuruş.
        QCOMPARE(fake->types.first().amount, Money::fromKurus(25000));

        RestResult accepted = RestResult::ok();
        QJsonObject record{
            {"__className", "ExtraPaymentType"}, {"objectId", "yeni"}, {"name", "Havlu"}};
        if (!tutar.isUndefined())
            record.insert("tutar", tutar);
        accepted.result = record;
        fake->typeReplies = {accepted};
        const auto added = testsupport::awaitWithin(notifier->addType());
        QVERIFY(added && added->done);
        // Two types from ggTypes() plus the new one, taken from the reply without loading the
        // branch again.
        QCOMPARE(notifier->operationTypes.size(), 3);
        QCOMPARE(notifier->selectedType->objectId(), QStringLiteral("yeni"));
        QCOMPARE(notifier->noteText->text(), QStringLiteral("Havlu"));
        QCOMPARE(notifier->amountText->text(), amount);
    }

    // The rows of the page: only the branch row before a branch is chosen (and nothing asked);
    // the rate row only for a foreign currency; the warning under the form; a save closes with
    // the success message.
    void pageRowsAndSave()
    {
        m_app.signIn(Staff::admin());
        auto fake = std::make_shared<FakeServer>();
        auto *page = new GelirGiderEklePage(GelirGiderType::gelir, true);
        page->notifier().setCalls(fakeCalls(fake));
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->addWidget(page);
        m_window->show();
        finish(page->start({ggBranch("b1", "Merkez")}, std::nullopt));
        // Checked before a reply is queued: without a current branch, start() must not ask for a
        // preparation.
        QVERIFY(fake->prepared.isEmpty());
        QVERIFY(page->row("sube"));
        QVERIFY(!page->row("meblag"));
        QVERIFY(!page->saveButton());

        fake->prepareReplies = {ggPreparation()};
        // The branch is chosen on the notifier and the rows are looked up on the page, so this
        // also shows that the page follows its notifier.
        QVERIFY(testsupport::awaitWithin(page->notifier().selectBranch(ggBranch("b1", "Merkez"))));
        for (const char *key :
             {"sube", "cari", "tarih", "islem_tipi", "meblag", "doviz", "aciklama"})
            QVERIFY2(page->row(QString::fromLatin1(key)), key);
        QVERIFY(!page->row("kur"));
        // Without a member the member row offers the member search.
        QVERIFY(page->row("cari")->findChild<usersearch::UserSelectPopup *>());
        page->notifier().selectMember(ggMember());
        QVERIFY(!page->row("cari")->findChild<usersearch::UserSelectPopup *>());
        auto *clearMember = page->findChild<QPushButton *>("gelirGiderCariTemizle");
        QVERIFY(clearMember);
        QTest::mouseClick(clearMember, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().selectedMember, kLimit);
        auto *warning = qobject_cast<tmpl::SAlert *>(page->warningBox());
        QVERIFY(warning);
        QCOMPARE(warning->type(), tmpl::AlertType::warning);
        QCOMPARE(warning->message(), Lang::txt("gelir_gider_kayit_uyarisi"));
        // The exact wording is compared only when the lookup returns something other than the key
        // itself, so the case does not fail on a missing translation.
        if (Lang::txt("gelir_gider_kayit_uyarisi") != "gelir_gider_kayit_uyarisi")
            QCOMPARE(warning->message(),
                     QStringLiteral("Dikkat!<br>Sipariş kaydı , Stok kaydı oluşturmaz! Sadece "
                                    "Gelir/Gider kaydı atar. Eğer fiş/fatura işlenecekse "
                                    "muhasebeden işlenmelidir!"));
        page->notifier().selectCurrency(page->notifier().currencies.at(1));
        QVERIFY(page->row("kur"));
        // The field shows the rate with a comma, "32,4567", while the request carries "32.4567"
        // with a dot.
        QCOMPARE(page->notifier().rateText->text(), QStringLiteral("32,4567"));
        page->notifier().selectCurrency(page->notifier().currencies.at(0));
        QVERIFY(!page->row("kur"));
        // Going back to the main currency must also reset the hidden field, otherwise the dollar
        // rate would linger in it unseen.
        QCOMPARE(page->notifier().rateText->text(), QStringLiteral("1"));

        page->notifier().amountText->setText("120");
        page->notifier().noteText->setText("Dolap");
        // Set up before the click, since a signal spy records only what is emitted after it was
        // created.
        QSignalSpy saved(page, &GelirGiderEklePage::saved);
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, kLimit);
        QCOMPARE(fake->saves.size(), 1);
    }

    // Over the stand-in: an income under a type added on the spot, booked into the register.
    void standinIncomeWithNewType()
    {
        const StandinDesk desk;
        QVERIFY2(desk.app->isReady(), qPrintable(desk.app->errorString()));
        const QString &tenant = desk.tenant;
        standin::RecordStore &store = desk.store();

        PaymentTypeFields type;
        type.branch = "subeMerkez";
        type.direction = "in";
        type.name = "Havlu Kiralama";
        type.amount = Money::fromKurus(5000);
        const auto added = testsupport::awaitWithin(ExtraPaymentTypeApi().addExtraType(type));
        QVERIFY(added && added->success);
        const QString typeId = added->result.toObject().value("objectId").toString();
        QVERIFY(!typeId.isEmpty());
        // A copy that differs only in its blank name, sent straight to the client call. The
        // refusal therefore comes from the server and not from a check in the form.
        PaymentTypeFields unnamed = type;
        unnamed.name = "   ";
        const auto noName = testsupport::awaitWithin(ExtraPaymentTypeApi().addExtraType(unnamed));
        QVERIFY(noName && !noName->success);
        QVERIFY(!noName->messageOr("").isEmpty());

        IncomeExpenseEntry entry = cashEntry("in", "Havlu", Money::fromKurus(5050));
        entry.extraIslemType = typeId;
        const auto saved = saveOnStandin(entry);
        QVERIFY(saved);
        QVERIFY2(saved->success, qPrintable(saved->messageOr("")));
        // Filtered by the id created a moment ago, so seeded movements cannot be counted.
        const auto stored = store.list(tenant, "FinansHareket",
                                       {.equals = QJsonObject{{"extraIslemType", typeId}}});
        QCOMPARE(stored.size(), 1);
        const QJsonObject &fields = stored.first().fields;
        QCOMPARE(fields.value("direction").toString(), QStringLiteral("in"));
        QCOMPARE(fields.value("kasaId").toString(), QStringLiteral("kasaMerkez1"));
        QCOMPARE(readServerAmount(fields.value("meblag")), std::optional(Money::fromKurus(5050)));
        // Without a member the key is absent from the stored record, not null or empty.
        QVERIFY(!fields.contains("userId"));

        // A type of another branch is refused for this one.
        entry.extraIslemType = "tipDolap"; // Ataşehir's
        // Saved under a fresh key by default. With the first key the server could take it for a
        // repeat and answer with the earlier success.
        const auto foreignType = saveOnStandin(entry);
        QVERIFY(foreignType && !foreignType->success);
    }

    // Over the stand-in: each refusal answers 400 with a Turkish message and writes nothing.
    void standinRefusals_data()
    {
        // Each row names one field of an otherwise valid body and the value that replaces it.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("zero amount") << "meblag" << QJsonValue("0.00");
        QTest::newRow("three decimals") << "meblag" << QJsonValue("12.345");
        QTest::newRow("no register") << "kasaId" << QJsonValue();
        QTest::newRow("register of another branch") << "kasaId" << QJsonValue("kasaBostnc1");
        QTest::newRow("empty description") << "aciklama" << QJsonValue("  ");
        QTest::newRow("foreign without rate") << "currencyId" << QJsonValue("dovizUSD");
    }
    void standinRefusals()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        const StandinDesk desk;
        QVERIFY2(desk.app->isReady(), qPrintable(desk.app->errorString()));
        const QString &tenant = desk.tenant;
        standin::RecordStore &store = desk.store();
        standin::ListQuery all;
        // High enough that the count is not cut off at a smaller default; with a capped list, a
        // wrongly written movement could leave the size unchanged.
        all.limit = 100000;
        const auto movements = [&] { return store.list(tenant, "FinansHareket", all).size(); };
        const qsizetype before = movements();

        // The body is altered after it was built and is posted directly, past the checks of the
        // notifier. That way values the form would stop, such as "0.00" or a blank description,
        // still reach the server.
        core::OrderedJsonObject body =
            wire::incomeExpenseBody(cashEntry("out", "Elektrik", Money::fromKurus(10000)));
        body.insert(key, value);
        // cashEntry() supplies the main currency's rate, so a foreign currency alone would still
        // arrive with a rate. Setting it to null makes this the row without one.
        if (key == "currencyId")
            body.insert("kurDeger", QJsonValue());
        FinansPathRequest request(path::payment);
        request.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
        const auto reply = testsupport::awaitWithin(
            request.postOrdered(path::payment, QStringLiteral("kaydet"), body));
        QVERIFY(reply);
        QVERIFY(!reply->success);
        QVERIFY(!reply->messageOr("").isEmpty());
        QCOMPARE(movements(), before);
    }

    // Over the stand-in: a keyed save repeated (a lost answer) books once; an entry with a member
    // posts to that member, an income as a credit and an expense as a debit.
    void standinKeyedAndMember()
    {
        const StandinDesk desk;
        QVERIFY2(desk.app->isReady(), qPrintable(desk.app->errorString()));
        const QString &tenant = desk.tenant;
        standin::RecordStore &store = desk.store();
        const auto ofMember = [&] {
            return store
                .list(tenant, "FinansHareket", {.equals = QJsonObject{{"userId", "musteri001"}}})
                .size();
        };
        const qint64 debtBefore = desk.memberDebt();
        const qsizetype before = ofMember();

        IncomeExpenseEntry entry = cashEntry("in", "Dolap kirası", Money::fromKurus(100));
        entry.cariId = "musteri001";
        // Paid into an account, so the register stays empty. Changing type and account together
        // keeps the entry valid.
        entry.source = {"eft", {}, "hesapDemo01"};
        entry.currency.currencyId = "dovizUSD";
        // Parsed from the comma form a user would type. The dereference relies on "32,4567" being
        // a readable rate.
        entry.currency.kurDeger = *readRate("32,4567").rate;
        const QString key = core::ApiRequest::newIdempotencyKey();
        // Both sends must succeed: the repeat is answered like the first and not refused, and only
        // the count below shows that it booked nothing.
        for (int i = 0; i < 2; ++i) {
            const auto saved = saveOnStandin(entry, key);
            QVERIFY(saved);
            QVERIFY2(saved->success, qPrintable(saved->messageOr("")));
        }
        QCOMPARE(ofMember(), before + 1);
        // 1 $ at 32.4567 is 32,46 in the main currency: a credit.
        QCOMPARE(desk.memberDebt(), debtBefore - 3246);

        // The same entry turned into an expense of 20,00 lira, still on the transfer account and
        // saved under a new key. The member's debt ends at debtBefore - 3246 + 2000, which is 1246
        // kuruş below the start.
        entry.direction = "out";
        entry.meblag = Money::fromKurus(2000);
        entry.currency.currencyId = "dovizTRY";
        entry.currency.kurDeger = collection::mainCurrencyRate();
        const auto expense = saveOnStandin(entry);
        QVERIFY(expense && expense->success);
        QCOMPARE(ofMember(), before + 2);
        QCOMPARE(desk.memberDebt(), debtBefore - 3246 + 2000);
    }

    // Over the stand-in: a cancellation whose answer was lost is sent again with its key and
    // answers as the first did, reversing the member's posting once; a second cancellation with
    // a fresh key is what the server refuses.
    void standinKeyedCancellation()
    {
        const StandinDesk desk;
        QVERIFY2(desk.app->isReady(), qPrintable(desk.app->errorString()));
        const QString &tenant = desk.tenant;
        standin::RecordStore &store = desk.store();
        const qint64 debtBefore = desk.memberDebt();

        IncomeExpenseEntry entry =
            cashEntry("in", "İptal edilecek tahsilat", Money::fromKurus(2500));
        entry.cariId = "musteri001";
        const auto saved = saveOnStandin(entry);
        QVERIFY(saved);
        QVERIFY2(saved->success, qPrintable(saved->messageOr("")));
        const QString paymentId = saved->result.toObject().value("objectId").toString();
        QVERIFY(!paymentId.isEmpty());
        // 25,00 lira received is a credit of 2500 kuruş. Checked before the cancellation, so that
        // the return to debtBefore later proves a reversal and not a posting that never happened.
        QCOMPARE(desk.memberDebt(), debtBefore - 2500);

        // The key is a parameter, so the same call serves as the repeat with the old key and as a
        // new request with a fresh one.
        const auto cancel = [paymentId](QString key) {
            return testsupport::awaitWithin(
                sendKeyed<PaymentApi>(std::move(key), [paymentId](PaymentApi &api) {
                    return api.removePayment(paymentId);
                }));
        };
        const QString key = core::ApiRequest::newIdempotencyKey();
        const auto first = cancel(key);
        QVERIFY(first);
        QVERIFY2(first->success, qPrintable(first->messageOr("")));
        // Counted after the first cancellation, so whatever that one wrote is included and the
        // repeat must add nothing.
        const qsizetype postings = store.count(tenant, standin::ledger::kPostingClass);
        const auto repeated = cancel(key);
        QVERIFY(repeated);
        QVERIFY2(repeated->success, qPrintable(repeated->messageOr("")));
        QCOMPARE(repeated->result, first->result);
        QCOMPARE(store.count(tenant, standin::ledger::kPostingClass), postings);
        QCOMPARE(desk.memberDebt(), debtBefore);
        const QList<standin::ledger::Posting> ofPayment = standin::ledger::listBySource(
            store, tenant, standin::ledger::sourceOf("FinansHareket", paymentId));
        // The payment still has its single posting, now marked as cancelled; it is neither deleted
        // nor listed twice.
        QCOMPARE(ofPayment.size(), 1);
        QVERIFY(ofPayment.first().cancelled);

        // Under a fresh key this is a new request for a payment that is already cancelled, so it
        // is refused with a message and the debt stays where it was.
        const auto again = cancel(core::ApiRequest::newIdempotencyKey());
        QVERIFY(again);
        QVERIFY(!again->success);
        QVERIFY(!again->messageOr("").isEmpty());
        QCOMPARE(desk.memberDebt(), debtBefore);
    }

    // The page over the stand-in's preparation: the lists arrive and an income is saved.
    void standinPage()
    {
        auto app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        // Asks for the preparation once by itself, so a failure of the server call shows up apart
        // from a failure of the notifier that uses it.
        const auto asked = testsupport::awaitWithin(
            PaymentApi().gelirGiderHazirla(QStringLiteral("in"), QStringLiteral("subeMerkez")));
        QVERIFY(asked && asked->success);
        QVERIFY(asked->result.toObject().contains(QStringLiteral("extraTypes")));
        // No fake calls are set, so the notifier uses its own server calls. No widget is built
        // here; the form is driven through the notifier alone.
        GelirGiderEkleNotifier notifier;
        notifier.init(GelirGiderType::gelir);
        finish(notifier.open({ggBranch("subeMerkez", "Merkez")}, ggBranch("subeMerkez", "Merkez")));
        QVERIFY2(notifier.formReady(),
                 qPrintable(notifier.loadFailure ? notifier.loadFailure->messageOr("?") : "?"));
        QVERIFY(notifier.isPrimaryCurrency());
        notifier.amountText->setText("10");
        notifier.noteText->setText("Kantin");
        // Neither register nor currency was chosen by the case, so the save succeeds only if the
        // preselected ones suit the server.
        const auto outcome = testsupport::awaitWithin(notifier.kaydet());
        QVERIFY(outcome);
        QVERIFY2(outcome->done, qPrintable(outcome->message));
    }

    // The page fits a laptop and a narrow window, also in Arabic; renders go to
    // STRAVON_RENDER_DIR when it is set.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        m_app.signIn(Staff::admin());
        // Has to stand before openPage(), because the page takes its texts while it is being
        // built.
        const testsupport::LanguageScope scope(language);
        auto fake = std::make_shared<FakeServer>();
        fake->prepareReplies = {ggPreparation()};
        GelirGiderEklePage *page = openPage(fake, GelirGiderType::gider, size);
        QVERIFY(page->saveButton());
        // A chosen member, the rate row and a grouped amount make the form fuller than it is after
        // loading, so the width check below covers these rows as well.
        page->notifier().selectMember(ggMember());
        page->notifier().selectCurrency(page->notifier().currencies.at(1));
        page->notifier().amountText->setText("1.250,50");
        QVERIFY(page->row("kur"));
        auto *scroll = page->findChild<QScrollArea *>("gelirGiderScroll");
        QVERIFY(scroll);
        // Nothing is wider than the window: the form wraps instead of scrolling sideways.
        QVERIFY(scroll->widget()->width() <= m_window->width());
        const QString renders = testsupport::renderDir();
        if (renders.isEmpty())
            return;
        // A picture taken before the layout has settled could show rows at old sizes, so this
        // comes before the grabs.
        QVERIFY(laidOut(m_window.get()));
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);
        m_window->grab().save(renders + QStringLiteral("/gelir-gider-") + suffix);
        // The first picture shows what the window shows; this one grabs the content of the scroll
        // area, including rows below the visible part.
        scroll->widget()->grab().save(renders + QStringLiteral("/gelir-gider-full-") + suffix);
    }
};

// Supplies main() with an application object, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFinansGelirGider)
#include "tst_finans_gelir_gider.moc"
