// Turnstile settings and the turnstile notifier: the lenient switch reading, the two settings
// forms and the maps they send (a number whose switch is off is not written, a limit that is no
// whole number refuses the save and names the field, an untouched stored 2.5 goes back as read,
// and a save through one form keeps what the other stored), and the notifier's load, add, edit,
// delete and settings flows over staged server calls.

#include "core/api/api_request.h"
#include "core/i18n/lang.h"
#include "module/geciskontrol/model/turnike_payloads.h"
#include "module/geciskontrol/notifier/turnike_notifier.h"
#include "support/answer_hold.h"
#include "support/await_within.h"
#include "support/log_capture.h"
#include "widget/dialog/toast.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <optional>

using namespace testsupport;
using core::Lang;
using core::RestResult;
using geciskontrol::AyarPayload;
using geciskontrol::TurnikeAyarForm;
using geciskontrol::TurnikeAyarlariForm;
using geciskontrol::TurnikeNotifier;

namespace {

// Parses a literal into an object. Text that does not parse, or whose top level is no object,
// comes back as an empty object without any error, so a typo in a literal shows up as missing keys
// in the test that uses it.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// An answer that is ready at once, as a task. The reply is taken by value so that it lives in the
// coroutine's own frame; a reference to the temporary reply the callers pass could dangle.
QCoro::Task<RestResult> staged(RestResult result)
{
    co_return result;
}

// The counterpart of staged() for a call that fails: the exception is stored in the task and comes
// out where the notifier awaits it, not where it makes the call.
QCoro::Task<RestResult> stagedThrow(QString message)
{
    // What a strict client does with a refusal.
    throw core::ApiException(std::move(message));
    // Control does not get here, but the co_return is what makes this function a coroutine.
    // Without it the throw would leave during the call itself, before there is a task to await.
    co_return RestResult();
}

// Wraps the records the way the list call delivers them: a successful reply with the array in its
// result field.
RestResult listReply(const QJsonArray &v3)
{
    RestResult result = RestResult::ok();
    result.result = v3;
    return result;
}

// A complete turnstile record whose name and token are derived from the id, so "t7" gives the name
// "Kapı t7" and the token "tok-t7". Its branch is the one in branchRecords() that has both an id
// and a name.
QJsonObject turnike(const QString &id, const QJsonObject &data = {})
{
    QJsonObject record{{QStringLiteral("objectId"), id},
                       {QStringLiteral("name"), QString(QStringLiteral("Kapı ") + id)},
                       {QStringLiteral("token"), QString(QStringLiteral("tok-") + id)},
                       {QStringLiteral("branchId"), QStringLiteral("subeMerkez")}};
    // Without settings the record has no "data" key at all, which is not the same as an empty map
    // under that key.
    if (!data.isEmpty())
        record.insert(QStringLiteral("data"), data);
    return record;
}

// Turns a task without a result into one that yields true. awaitWithin() hands back an optional of
// the result, and a void task has no value to put in it, so ended() could not tell a finished flow
// from one that ran out of time.
QCoro::Task<bool> finished(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

//! Waits for a flow without a result; false when it did not end in time.
bool ended(QCoro::Task<> task)
{
    return awaitWithin(finished(std::move(task))).has_value();
}

// The text a failure toast must show: the translated headline, a colon and a blank, then the
// server's reason word for word. Going through Lang keeps the expectation right in whichever
// language is loaded.
QString failureText(const char *key, const QString &reason)
{
    return Lang::txt(QLatin1String(key)) + QStringLiteral(": ") + reason;
}

// The server as the notifier sees it: the list it hands out, refusals to raise, what was sent.
struct StagedServer
{
    QJsonArray v3;
    std::optional<QString> loadRefusal;
    // Shared by add, edit and delete. A refusal stays in force for each later call until the test
    // resets it, so one flow can be refused first and accepted on the second try.
    std::optional<QString> changeRefusal;
    //! A settings reply that is not a success (the settings call does not throw).
    std::optional<QString> settingsRefusal;
    // Lets a test keep a list reply back with holdNext() and let it go with release(). Only
    // getTurnikeler goes through it; the changing calls answer at once.
    AnswerHold hold;
    // The names of the calls in the order they were made. Tests clear it between steps, and use it
    // to prove both that a reload followed a change and that none followed a refusal.
    QStringList calls;
    // The arguments of the last changing call, in the order of its parameters. getTurnikeler
    // leaves it alone, so after a save and its reload it still holds what the save sent.
    QStringList lastArgs;
    std::optional<QString> lastUpdateToken;
    QJsonObject lastAyarlar;

    // Builds the set of functions the notifier uses in place of a real server. Each lambda
    // captures this object by pointer, so the server must stay where it is and outlive the
    // notifier; the tests declare it before the notifier for that reason.
    TurnikeNotifier::Calls calls_()
    {
        TurnikeNotifier::Calls c;
        c.getTurnikeler = [this] {
            calls.append(QStringLiteral("getTurnikeler"));
            // The list is copied into the reply before hold.pass() gets it. A held reply therefore
            // keeps the records of the moment of the call, even when the test changes v3 while it
            // waits; lateLoadIsDropped() depends on this.
            return hold.pass(loadRefusal ? stagedThrow(*loadRefusal) : staged(listReply(v3)));
        };
        c.turnikeEkle = [this](QString name, QString token, QString branch,
                               std::optional<QString> updateToken) {
            calls.append(QStringLiteral("turnikeEkle"));
            lastArgs = {name, token, branch};
            lastUpdateToken = updateToken;
            return changeRefusal ? stagedThrow(*changeRefusal) : staged(RestResult::ok());
        };
        c.turnikeGuncelle = [this](QString id, QString name, QString token, QString branch,
                                   std::optional<QString> updateToken) {
            calls.append(QStringLiteral("turnikeGuncelle"));
            lastArgs = {id, name, token, branch};
            lastUpdateToken = updateToken;
            return changeRefusal ? stagedThrow(*changeRefusal) : staged(RestResult::ok());
        };
        c.turnikeSil = [this](QString id) {
            calls.append(QStringLiteral("turnikeSil"));
            lastArgs = {id};
            return changeRefusal ? stagedThrow(*changeRefusal) : staged(RestResult::ok());
        };
        c.turnikeAyarGuncelle = [this](QJsonObject ayarlar, QString id) {
            calls.append(QStringLiteral("turnikeAyarGuncelle"));
            lastArgs = {id};
            lastAyarlar = ayarlar;
            // Unlike the other calls, a refusal here is an ordinary reply marked as failed. The
            // notifier has to look at the reply itself, since no exception will tell it that the
            // save went wrong.
            return staged(settingsRefusal ? RestResult::failure(*settingsRefusal)
                                          : RestResult::ok());
        };
        return c;
    }
};

// Three branches for three cases: one complete, one with an id but no name, and one with a name
// but no id. The dropdown and the name lookup treat each of them differently.
QList<core::ServerRecord> branchRecords()
{
    return {core::ServerRecord(QStringLiteral("Branch"),
                               json(R"({"objectId":"subeMerkez","branchName":"Kadıköy"})")),
            core::ServerRecord(QStringLiteral("Branch"), json(R"({"objectId":"subeAdsiz"})")),
            core::ServerRecord(QStringLiteral("Branch"), json(R"({"branchName":"Kimliksiz"})"))};
}

// What the server does with a settings save: the stored map becomes the map sent.
QJsonObject savedThroughNotifierForm(const QJsonObject &stored,
                                     const std::function<void(TurnikeAyarForm &)> &edit)
{
    // Reads, edits and builds from the same stored map, as one visit to the form would. The map
    // goes into the build a second time because the form alone does not carry the keys of the
    // other form.
    TurnikeAyarForm form = geciskontrol::readTurnikeAyarForm(stored);
    edit(form);
    const AyarPayload payload = geciskontrol::buildTurnikeAyarPayload(form, stored);
    // qFatal() ends the run instead of failing one test. QVERIFY is no choice here, as it leaves
    // the function with a plain return and this one has to give back a map.
    if (!payload.ok())
        qFatal("notifier form refused: %s", qPrintable(payload.refusal->key));
    return payload.map;
}

// The same round trip through the settings page's form, so that a test can chain the two helpers
// by feeding the result of one save into the next as its stored map.
QJsonObject savedThroughPageForm(const QJsonObject &stored,
                                 const std::function<void(TurnikeAyarlariForm &)> &edit)
{
    TurnikeAyarlariForm form = geciskontrol::readTurnikeAyarlariForm(stored);
    edit(form);
    const AyarPayload payload = geciskontrol::buildTurnikeAyarlariPayload(form, stored);
    if (!payload.ok())
        qFatal("page form refused: %s", qPrintable(payload.refusal->key));
    return payload.map;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and runs a slot once for each row
// when a slot of the same name with "_data" exists. Each notifier test builds its own server and
// notifier, so none depends on what an earlier one left behind.
class TestTurnikeNotifier : public QObject
{
    Q_OBJECT
private slots:
    void getBoolValue_data();
    void getBoolValue();

    void readersTakeOnlyTheirOwnKeys();
    void noDataOpensEmpty();
    void keySets();

    void notifierNumbers_data();
    void notifierNumbers();
    void pageNumbers_data();
    void pageNumbers();

    void bothFormsSurviveEachOther_data();
    void bothFormsSurviveEachOther();

    void loadAndCounters();
    void failedLoadKeepsTheList();
    void lateLoadIsDropped();
    void branches_data();
    void branches();
    void addFlow();
    void editAndDeleteFlows();
    void settingsSave();
    void settingsSaveRefusedBeforeSending();
    void nextSaveStartsFromWhatWasSaved();
    void serverCopyRefillsSettings();
    void editedSettingsSurviveTheServerCopy();
};

// --- lenient switches -------------------------------------------------------------------------

void TestTurnikeNotifier::getBoolValue_data()
{
    // The values go in as QJsonValue so that the type counts as well as the content: the number 2
    // and the text "yes" are both off, although a looser reading would take either for on.
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("on");
    QTest::newRow("true") << QJsonValue(true) << true;
    QTest::newRow("false") << QJsonValue(false) << false;
    QTest::newRow("1") << QJsonValue(1) << true;
    QTest::newRow("1.0") << QJsonValue(1.0) << true;
    QTest::newRow("0") << QJsonValue(0) << false;
    QTest::newRow("2") << QJsonValue(2) << false;
    QTest::newRow("1.5") << QJsonValue(1.5) << false;
    QTest::newRow("text 1") << QJsonValue(QStringLiteral("1")) << true;
    QTest::newRow("text true") << QJsonValue(QStringLiteral("true")) << true;
    QTest::newRow("text TRUE") << QJsonValue(QStringLiteral("TRUE")) << true;
    QTest::newRow("text True") << QJsonValue(QStringLiteral("True")) << true;
    QTest::newRow("text 0") << QJsonValue(QStringLiteral("0")) << false;
    QTest::newRow("text yes") << QJsonValue(QStringLiteral("yes")) << false;
    // Case is ignored but blanks are not: "TRUE" is on, while " true" with its leading blank is
    // off.
    QTest::newRow("text ' true'") << QJsonValue(QStringLiteral(" true")) << false;
    QTest::newRow("empty text") << QJsonValue(QString()) << false;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
    // Undefined is what QJsonObject::value() gives for a key that is not there, so this row covers
    // a setting that was never stored.
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false;
    // A container is off whatever it holds; the 1 inside the list is not looked at.
    QTest::newRow("list [1]") << QJsonValue(QJsonArray{1}) << false;
    QTest::newRow("map") << QJsonValue(QJsonObject{{QStringLiteral("a"), true}}) << false;
}

void TestTurnikeNotifier::getBoolValue()
{
    QFETCH(QJsonValue, value);
    QFETCH(bool, on);
    QCOMPARE(geciskontrol::getBoolValue(value), on);
    // The notifier offers the same reading under its own name. Running each row through both keeps
    // the two from drifting apart.
    QCOMPARE(TurnikeNotifier::getBoolValue(value), on);
}

// --- the two forms ----------------------------------------------------------------------------

void TestTurnikeNotifier::readersTakeOnlyTheirOwnKeys()
{
    // One map with the keys of both forms and with values of mixed types: switches as text, number
    // and boolean, limits as number and as text. Each reader must pick out its own keys and turn
    // each limit into the text of a field.
    const QJsonObject data = json(R"({
        "isim_sifrele": "TRUE", "isimSifrele": 1, "avatarGizle": "yes", "avatar_gizle": 0,
        "showPassUserSubs": "1", "singlePass": true,
        "borc_gecis_kisitlamasi": true, "borc_gecis_giris_limit": 15, "entryBalanceLimit": 2.5,
        "arkaArkayaGecisDakika": "7", "message_color": "", "bg_media": "arka.png"})");

    const TurnikeAyarForm tab = geciskontrol::readTurnikeAyarForm(data);
    QCOMPARE(tab.isimSifrele, true);
    QCOMPARE(tab.avatarGizle, false);
    QCOMPARE(tab.uyeBorcGoster, true); // stored under "showPassUserSubs"
    QCOMPARE(tab.singlePass, true);
    QCOMPARE(tab.borcGecisKisitlamasi, true);
    QCOMPARE(tab.borcGecisGirisLimit, QStringLiteral("15"));
    QCOMPARE(tab.arkaArkayaGecisDakika, QStringLiteral("7"));
    // There is no "borc_gecis_cikis_limit" in the map. An absent number shows as "0", not as an
    // empty field.
    QCOMPARE(tab.borcGecisCikisLimit, QStringLiteral("0"));
    QCOMPARE(tab.bgMedia, QStringLiteral("arka.png"));

    const TurnikeAyarlariForm page = geciskontrol::readTurnikeAyarlariForm(data);
    QCOMPARE(page.isimSifrele, true);
    QCOMPARE(page.avatarGizle, false);
    QCOMPARE(page.showPassUserSubs, true);
    QCOMPARE(page.balanceLimitEnable, false); // "borc_gecis_kisitlamasi" is not the page's
    // A fraction is shown as it is stored, not rounded. That the field reads "2.5" matters for
    // saving, because a fraction is accepted only while it is left as read.
    QCOMPARE(page.entryBalanceLimit, QStringLiteral("2.5"));
    QCOMPARE(page.arkaArkayaGecisDakika, QStringLiteral("7"));
    QCOMPARE(page.messageColor, std::nullopt); // empty colour: none
}

void TestTurnikeNotifier::noDataOpensEmpty()
{
    const TurnikeAyarForm tab = geciskontrol::readTurnikeAyarForm({});
    // Compares whole forms, so a field that gets some other default when there is no data fails
    // here even though no line names it. Only the five number fields are set by hand, because they
    // must read "0".
    TurnikeAyarForm expectedTab;
    expectedTab.arkaArkayaGecisDakika = expectedTab.borcGecisGirisLimit =
        expectedTab.borcGecisCikisLimit = expectedTab.krediBorcGecisGirisLimit =
            expectedTab.krediBorcGecisCikisLimit = QStringLiteral("0");
    QCOMPARE(tab, expectedTab);

    const TurnikeAyarlariForm page = geciskontrol::readTurnikeAyarlariForm({});
    TurnikeAyarlariForm expectedPage;
    expectedPage.arkaArkayaGecisDakika = expectedPage.entryBalanceLimit =
        expectedPage.exitBalanceLimit = expectedPage.entryCreditBalanceLimit =
            expectedPage.exitCreditBalanceLimit = QStringLiteral("0");
    QCOMPARE(page, expectedPage);
}

void TestTurnikeNotifier::keySets()
{
    // With every switch on and nothing stored, each form writes exactly its own key set.
    TurnikeAyarForm tab = geciskontrol::readTurnikeAyarForm({});
    // These three switches guard the number fields. With one of them off and nothing stored, its
    // numbers would be left out of the map and the key sets could not match.
    tab.arkaArkayaGecisEngel = tab.borcGecisKisitlamasi = tab.krediBorcGecisKisitlamasi = true;
    AyarPayload tabPayload = geciskontrol::buildTurnikeAyarPayload(tab, {});
    QVERIFY(tabPayload.ok());
    QStringList tabKeys = tabPayload.map.keys();
    QStringList expectedTab = geciskontrol::turnikeAyarKeys();
    // Both lists are sorted because only the set of keys matters here, not the order in which
    // turnikeAyarKeys() lists them.
    tabKeys.sort();
    expectedTab.sort();
    QCOMPARE(tabKeys, expectedTab);

    // The page writes all 26 keys whatever is switched on.
    const AyarPayload pagePayload =
        geciskontrol::buildTurnikeAyarlariPayload(geciskontrol::readTurnikeAyarlariForm({}), {});
    QVERIFY(pagePayload.ok());
    QCOMPARE(pagePayload.map.size(), 26);
    QStringList pageKeys = pagePayload.map.keys();
    QStringList expectedPage = geciskontrol::turnikeAyarlariKeys();
    pageKeys.sort();
    expectedPage.sort();
    QCOMPARE(pageKeys, expectedPage);
    // A form without a colour still writes the key, with an empty text. The reader takes an empty
    // text for no colour, so the round trip ends where it began.
    QCOMPARE(pagePayload.map.value(QStringLiteral("message_color")), QJsonValue(QString()));

    // Settings without a control go back as stored, texts without their blanks.
    const QJsonObject stored = json(R"({"onlyOut": true, "gundeTekIslem": "1",
        "isim_sifrele": "true", "bg_media": "  arka.png ", "message": " Hoş geldiniz "})");
    const QJsonObject page = savedThroughPageForm(stored, [](TurnikeAyarlariForm &) {});
    QCOMPARE(page.value(QStringLiteral("onlyOut")), QJsonValue(true));
    // The stored "1" comes back as a real true: saving writes a switch as a boolean, whichever
    // lenient form it was read from.
    QCOMPARE(page.value(QStringLiteral("gundeTekIslem")), QJsonValue(true));
    QCOMPARE(page.value(QStringLiteral("bg_media")), QJsonValue(QStringLiteral("arka.png")));
    const QJsonObject tabMap = savedThroughNotifierForm(stored, [](TurnikeAyarForm &) {});
    QCOMPARE(tabMap.value(QStringLiteral("isim_sifrele")), QJsonValue(true));
    QCOMPARE(tabMap.value(QStringLiteral("message")), QJsonValue(QStringLiteral("Hoş geldiniz")));
}

// The rows of both number tables: the stored map, the text in the field (a null text: left as
// read), the switch, and what goes out (absent: not written) or the field that refuses.
static void numberColumns()
{
    // addColumn() works on the table of the test whose data slot is running, so each data slot has
    // to call this before its first row.
    QTest::addColumn<QJsonObject>("stored");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QJsonValue>("sent");
    QTest::addColumn<bool>("refused");
}

void TestTurnikeNotifier::notifierNumbers_data()
{
    numberColumns();
    // QJsonObject::value() answers Undefined for a missing key. A row that expects this value
    // therefore proves that the key was not written at all, not that it was written as null.
    const QJsonValue absent(QJsonValue::Undefined);
    const QJsonObject none;
    const QJsonObject fifteen = json(R"({"borc_gecis_giris_limit": 15})");
    const QJsonObject twoAndAHalf = json(R"({"borc_gecis_giris_limit": 2.5})");
    QTest::newRow("off, nothing stored: left out") << none << false << "40" << absent << false;
    // With the switch off, the typed 40 is ignored and the 15 goes back out. Leaving the key out
    // would lose the number, since the server replaces the whole map with the one sent.
    QTest::newRow("off: the stored value stays")
        << fifteen << false << "40" << QJsonValue(15) << false;
    // The text that is refused when the switch is on passes here, because a number that will not
    // be written is not checked.
    QTest::newRow("off: 2,5 is not checked") << none << false << "2,5" << absent << false;
    QTest::newRow("on: 40") << fifteen << true << "40" << QJsonValue(40) << false;
    QTest::newRow("on: -5") << none << true << "-5" << QJsonValue(-5) << false;
    // The empty literal is empty but not null, so the test does type it into the field, over the
    // 15 that was read. The null QString() of the next row leaves the field alone.
    QTest::newRow("on: empty is 0") << fifteen << true << "" << QJsonValue(0) << false;
    QTest::newRow("on: nothing stored reads 0")
        << none << true << QString() << QJsonValue(0) << false;
    QTest::newRow("on: 2,5 refused") << none << true << "2,5" << absent << true;
    QTest::newRow("on: abc refused") << fifteen << true << "abc" << absent << true;
    // Next to the following row this shows that the text alone does not decide: "2.5" is refused
    // when the stored number is 15, yet goes out as 2.5 when that is what was stored and read.
    QTest::newRow("on: 2.5 typed over 15 refused") << fifteen << true << "2.5" << absent << true;
    QTest::newRow("on: untouched 2.5 goes back")
        << twoAndAHalf << true << QString() << QJsonValue(2.5) << false;
    QTest::newRow("on: stored 2.5 edited to 3")
        << twoAndAHalf << true << "3" << QJsonValue(3) << false;
}

void TestTurnikeNotifier::notifierNumbers()
{
    QFETCH(QJsonObject, stored);
    QFETCH(bool, switchOn);
    QFETCH(QString, text);
    QFETCH(QJsonValue, sent);
    QFETCH(bool, refused);

    TurnikeAyarForm form = geciskontrol::readTurnikeAyarForm(stored);
    // Set after reading, since the stored maps of the table hold only the number. The reader would
    // otherwise leave the switch off in every row.
    form.borcGecisKisitlamasi = switchOn;
    // isNull() and not isEmpty(): an empty text is a row of its own, which must reach the form and
    // go out as 0.
    if (!text.isNull())
        form.borcGecisGirisLimit = text;
    const AyarPayload payload = geciskontrol::buildTurnikeAyarPayload(form, stored);
    QCOMPARE(payload.ok(), !refused);
    if (refused) {
        QCOMPARE(payload.refusal->key, QStringLiteral("borc_gecis_giris_limit"));
        QCOMPARE(payload.refusal->labelKey, QStringLiteral("borc_gecis_giris_limit"));
        QVERIFY(payload.refusal->message().contains(Lang::txt(payload.refusal->labelKey)));
        QVERIFY(payload.map.isEmpty()); // nothing to send
        return;
    }
    QCOMPARE(payload.map.value(QStringLiteral("borc_gecis_giris_limit")), sent);
}

void TestTurnikeNotifier::pageNumbers_data()
{
    numberColumns();
    const QJsonObject none;
    const QJsonObject twoAndAHalf = json(R"({"exitBalanceLimit": 2.5})");
    const QJsonValue absent(QJsonValue::Undefined);
    // The page writes its numbers whether their switch is on or not.
    QTest::newRow("switch off: written") << none << false << "40" << QJsonValue(40) << false;
    QTest::newRow("-5") << none << true << "-5" << QJsonValue(-5) << false;
    QTest::newRow("empty is 0") << none << true << "" << QJsonValue(0) << false;
    QTest::newRow("2,5 refused") << none << true << "2,5" << absent << true;
    // Since the page writes the number in any case, it also checks it in any case. For the
    // notifier's form the same text with the switch off is no error.
    QTest::newRow("2,5 refused with the switch off") << none << false << "2,5" << absent << true;
    QTest::newRow("untouched 2.5 goes back")
        << twoAndAHalf << true << QString() << QJsonValue(2.5) << false;
}

void TestTurnikeNotifier::pageNumbers()
{
    QFETCH(QJsonObject, stored);
    QFETCH(bool, switchOn);
    QFETCH(QString, text);
    QFETCH(QJsonValue, sent);
    QFETCH(bool, refused);

    TurnikeAyarlariForm form = geciskontrol::readTurnikeAyarlariForm(stored);
    form.balanceLimitEnable = switchOn;
    if (!text.isNull())
        form.exitBalanceLimit = text;
    const AyarPayload payload = geciskontrol::buildTurnikeAyarlariPayload(form, stored);
    QCOMPARE(payload.ok(), !refused);
    if (refused) {
        QCOMPARE(payload.refusal->key, QStringLiteral("exitBalanceLimit"));
        // The key names the setting in the map, the label key names the translation shown to the
        // user. They differ for the page, while the entry limit of the notifier's form has the
        // same word for both.
        QCOMPARE(payload.refusal->labelKey, QStringLiteral("borc_gecis_cikis_limit"));
        return;
    }
    QCOMPARE(payload.map.value(QStringLiteral("exitBalanceLimit")), sent);
    // The switch itself is written whether on or off, so switching it off replaces an earlier true
    // instead of leaving it stored.
    QCOMPARE(payload.map.value(QStringLiteral("balanceLimitEnable")), QJsonValue(switchOn));
}

// --- one stored map, two forms ------------------------------------------------------------------

void TestTurnikeNotifier::bothFormsSurviveEachOther_data()
{
    QTest::addColumn<bool>("pageFirst");
    QTest::newRow("settings page, then edit page") << true;
    QTest::newRow("edit page, then settings page") << false;
}

void TestTurnikeNotifier::bothFormsSurviveEachOther()
{
    QFETCH(bool, pageFirst);
    // The two edits use different keys for similar limits: the page stores 100 as
    // "entryBalanceLimit", the other form 50 as "borc_gecis_giris_limit". Both numbers must be
    // there at the end, neither overwriting the other.
    const auto pageEdit = [](TurnikeAyarlariForm &form) {
        form.showUserDebt = true;
        form.onlyIn = true;
        form.balanceLimitEnable = true;
        form.entryBalanceLimit = QStringLiteral("100");
        form.messageColor = QStringLiteral("#ff0000");
    };
    const auto tabEdit = [](TurnikeAyarForm &form) {
        form.sifirGunEngelle = true;
        form.uyeBakiyeGoster = true;
        form.borcGecisKisitlamasi = true;
        form.borcGecisGirisLimit = QStringLiteral("50");
    };
    // The server replaces the stored map by each map sent.
    QJsonObject stored = json(R"({"onlyOut": true, "isim_sifrele": true})");
    // In either order each edit is followed by an untouched save through the other form. That save
    // is the hard part: a form that wrote only its own keys would wipe out what the other had just
    // stored. Its output also becomes the input of the next save, so a loss anywhere along the
    // chain shows at the end.
    if (pageFirst) {
        stored = savedThroughPageForm(stored, pageEdit);
        stored = savedThroughNotifierForm(stored, [](TurnikeAyarForm &) {});
        stored = savedThroughNotifierForm(stored, tabEdit);
        stored = savedThroughPageForm(stored, [](TurnikeAyarlariForm &) {});
    } else {
        stored = savedThroughNotifierForm(stored, tabEdit);
        stored = savedThroughPageForm(stored, [](TurnikeAyarlariForm &) {});
        stored = savedThroughPageForm(stored, pageEdit);
        stored = savedThroughNotifierForm(stored, [](TurnikeAyarForm &) {});
    }

    const TurnikeAyarlariForm page = geciskontrol::readTurnikeAyarlariForm(stored);
    QVERIFY(page.showUserDebt);
    QVERIFY(page.onlyIn);
    QVERIFY(page.onlyOut); // stored before either form saved
    QVERIFY(page.balanceLimitEnable);
    QCOMPARE(page.entryBalanceLimit, QStringLiteral("100"));
    QCOMPARE(page.messageColor, QStringLiteral("#ff0000"));
    const TurnikeAyarForm tab = geciskontrol::readTurnikeAyarForm(stored);
    QVERIFY(tab.sifirGunEngelle);
    QVERIFY(tab.uyeBakiyeGoster);
    QVERIFY(tab.isimSifrele);
    QVERIFY(tab.borcGecisKisitlamasi);
    QCOMPARE(tab.borcGecisGirisLimit, QStringLiteral("50"));
    // Both forms show the same colour: "message_color" is a key they share.
    QCOMPARE(tab.messageColor, QStringLiteral("#ff0000"));
}

// --- the notifier -------------------------------------------------------------------------------

void TestTurnikeNotifier::loadAndCounters()
{
    StagedServer server;
    server.v3 = QJsonArray{
        json(R"({"objectId":"t1","remove":"TRUE","token":"abc"})"), // removed, with a token
        json(R"({"objectId":"t2","remove":false,"token":0})"),      // a numeric token counts
        json(R"({"objectId":"t3","token":""})"),                    // no token
    };
    TurnikeNotifier notifier(branchRecords(), server.calls_());
    // A new notifier counts as loading before anything has been asked of the server, so a page
    // shown early does not pass for one with an empty list.
    QVERIFY(notifier.isLoading());
    QSignalSpy changed(&notifier, &TurnikeNotifier::changed);
    QVERIFY(ended(notifier.init()));
    QVERIFY(!notifier.isLoading());
    QVERIFY(changed.count() >= 2); // on, then off
    QCOMPARE(notifier.toplamTurnikeSayisi(), 3);
    QCOMPARE(notifier.aktifTurnikeSayisi(), 2);
    // The two counters are independent. The removed t1 is missing from the active ones (t2 and t3)
    // but counts among those with a token (t1 and t2).
    QCOMPARE(notifier.tokenliTurnikeSayisi(), 2);
    QCOMPARE(notifier.loadError(), std::nullopt);
}

void TestTurnikeNotifier::failedLoadKeepsTheList()
{
    StagedServer server;
    server.v3 = QJsonArray{turnike(QStringLiteral("t1")), turnike(QStringLiteral("t2"))};
    TurnikeNotifier notifier(branchRecords(), server.calls_());
    // The toast needs a widget to appear on, and setContext() names it. Without this page the test
    // could see the signal but no toast.
    QWidget page;
    page.resize(400, 300);
    page.show();
    notifier.setContext(&page);
    QVERIFY(ended(notifier.init()));

    // Set only after a first load has succeeded, so that there are two records to lose. The spy
    // and the log capture also start here and see nothing of the first load.
    server.loadRefusal = QStringLiteral("Sunucuya ulaşılamadı");
    QSignalSpy shown(&notifier, &TurnikeNotifier::messageShown);
    LogCapture log;
    QVERIFY(ended(notifier.init()));
    QCOMPARE(notifier.toplamTurnikeSayisi(), 2);
    QVERIFY(!notifier.isLoading());
    QCOMPARE(notifier.loadError(), QStringLiteral("Sunucuya ulaşılamadı"));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toString(),
             failureText("turnikeler_yuklenirken_hata", QStringLiteral("Sunucuya ulaşılamadı")));
    // The second argument of messageShown marks an error; a success message carries false, as
    // addFlow() checks.
    QCOMPARE(shown.at(0).at(1).toBool(), true);
    QCOMPARE(widget::ToastLayer::of(&page)->toasts().size(), 1);
    // The failure is logged twice, by the load and by the init() around it, but the user gets a
    // single toast. Both lines carry the bare reason without the translated headline.
    QVERIFY(log.contains(QStringLiteral("Turnikeler yükleme hatası: Sunucuya ulaşılamadı")));
    QVERIFY(log.contains(QStringLiteral("Init hatası: Sunucuya ulaşılamadı")));

    // turnikeleriYukle alone reports the failure to its caller.
    const std::optional<bool> loaded = awaitWithin(notifier.turnikeleriYukle());
    // The optional keeps two outcomes apart: an optional holding false is a load that ended and
    // reported failure, an empty one is a load that did not end in time.
    QCOMPARE(loaded, std::optional<bool>(false));
}

void TestTurnikeNotifier::lateLoadIsDropped()
{
    StagedServer server;
    server.v3 = QJsonArray{turnike(QStringLiteral("eski"))};
    TurnikeNotifier notifier(branchRecords(), server.calls_());
    server.hold.holdNext();
    // The task is kept, not awaited. It has to stay alive while its reply is held, because its
    // result is checked further down.
    QCoro::Task<bool> first = notifier.turnikeleriYukle();
    // Spins the event loop until the first reply is really being held. Starting the second load
    // earlier could let the hold catch that one instead.
    QTRY_VERIFY(server.hold.isHolding());
    server.v3 = QJsonArray{turnike(QStringLiteral("yeni1")), turnike(QStringLiteral("yeni2"))};
    QCOMPARE(awaitWithin(notifier.turnikeleriYukle()), std::optional<bool>(true));
    server.hold.release();
    // The older load ends last and answers false, although its server call succeeded: a newer load
    // has already filled the list. Had it been applied, the list would hold the single "eski" and
    // the next line would find 1 instead of 2.
    QCOMPARE(awaitWithin(std::move(first)), std::optional<bool>(false));
    QCOMPARE(notifier.toplamTurnikeSayisi(), 2);
}

void TestTurnikeNotifier::branches_data()
{
    QTest::addColumn<QString>("branchId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("logged");
    // Taken from Lang and not written out, so the rows hold in each language. Three of the four
    // rows expect this same text; what sets them apart is whether a log line is written.
    const QString unknown = Lang::txt(QStringLiteral("bilinmeyen_sube"));
    QTest::newRow("known") << "subeMerkez"
                           << "Kadıköy" << false;
    QTest::newRow("empty id: no line") << "" << unknown << false;
    // The record exists and only its name is missing, so this is not logged as a failed lookup.
    // The last row, with an id no record has, is.
    QTest::newRow("record without a name") << "subeAdsiz" << unknown << false;
    QTest::newRow("unknown id: a line") << "subeYok" << unknown << true;
}

void TestTurnikeNotifier::branches()
{
    QFETCH(QString, branchId);
    QFETCH(QString, name);
    QFETCH(bool, logged);
    StagedServer server;
    TurnikeNotifier notifier(branchRecords(), server.calls_());
    LogCapture log;
    QCOMPARE(notifier.getBranchName(branchId), name);
    // Compared with the flag in both directions, so an extra log line fails the test just as a
    // missing one does.
    QCOMPARE(log.contains(QStringLiteral("Şube ismi bulunamadı: ")), logged);

    // A branch without an id is not offered; one without a name is offered as unknown.
    const QList<widget::SDropDownModel> items = notifier.subeDropdownList();
    QCOMPARE(items.size(), 2);
    // The extra parentheses are needed: the preprocessor does not see braces as grouping, and the
    // comma between the two texts would split the macro's arguments.
    QCOMPARE(items.at(0),
             (widget::SDropDownModel{QStringLiteral("subeMerkez"), QStringLiteral("Kadıköy")}));
    QCOMPARE(items.at(1).objectId, QStringLiteral("subeAdsiz"));
    QCOMPARE(items.at(1).label, Lang::txt(QStringLiteral("bilinmeyen_sube")));
}

void TestTurnikeNotifier::addFlow()
{
    StagedServer server;
    TurnikeNotifier notifier(branchRecords(), server.calls_());
    // A new notifier starts out as loading and this test never calls init(). Without this line the
    // check after the refused add could not tell whether the flow had cleared the flag.
    notifier.setLoadingStatus(false);
    QSignalSpy shown(&notifier, &TurnikeNotifier::messageShown);

    // Refused: the form stays as typed, nothing is reloaded.
    notifier.addForm() = {QStringLiteral("  Ana Kapı "), QStringLiteral(" tok1 "),
                          QStringLiteral("   ")};
    notifier.setSelectedBranchIdForm(QStringLiteral("subeMerkez"));
    server.changeRefusal = QStringLiteral("Token kullanılıyor");
    QCOMPARE(awaitWithin(notifier.turnikeEkle()), std::optional<bool>(false));
    QCOMPARE(server.calls, QStringList{QStringLiteral("turnikeEkle")});
    QCOMPARE(server.lastArgs, (QStringList{QStringLiteral("Ana Kapı"), QStringLiteral("tok1"),
                                           QStringLiteral("subeMerkez")}));
    QCOMPARE(server.lastUpdateToken, std::nullopt); // blanks only: none
    QCOMPARE(notifier.addForm().name, QStringLiteral("  Ana Kapı "));
    QVERIFY(!notifier.isLoading());
    // takeFirst() also removes the entry, so the count of 1 further down covers the accepted add
    // alone.
    QCOMPARE(shown.takeFirst().at(0).toString(),
             failureText("turnike_eklenirken_hata", QStringLiteral("Token kullanılıyor")));

    // Accepted: reloaded, form and branch cleared, one success toast.
    server.changeRefusal.reset();
    server.calls.clear();
    server.v3 = QJsonArray{turnike(QStringLiteral("t1"))};
    // addForm() gives access to the form itself. Name and token are still there from the refused
    // try, so only the update token has to be typed for the second one.
    notifier.addForm().updateToken = QStringLiteral(" upd ");
    QCOMPARE(awaitWithin(notifier.turnikeEkle()), std::optional<bool>(true));
    QCOMPARE(server.calls,
             (QStringList{QStringLiteral("turnikeEkle"), QStringLiteral("getTurnikeler")}));
    QCOMPARE(server.lastUpdateToken, QStringLiteral("upd"));
    QCOMPARE(notifier.toplamTurnikeSayisi(), 1);
    QCOMPARE(notifier.addForm(), geciskontrol::TurnikeTemelForm{});
    // The chosen branch is kept apart from the form's texts, so clearing the form does not clear
    // it; it has to be reset as well.
    QCOMPARE(notifier.selectedBranchIdForm(), std::nullopt);
    QVERIFY(!notifier.isLoading());
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).at(0).toString(), Lang::txt(QStringLiteral("turnike_basariyla_eklendi")));
    QCOMPARE(shown.at(0).at(1).toBool(), false);
}

void TestTurnikeNotifier::editAndDeleteFlows()
{
    StagedServer server;
    TurnikeNotifier notifier(branchRecords(), server.calls_());
    QSignalSpy shown(&notifier, &TurnikeNotifier::messageShown);
    QJsonObject record = turnike(QStringLiteral("t7"));
    // A token stored as the number 0 must appear as the text "0" and go out like that. Reading it
    // as missing would make the next save send an empty token.
    record.insert(QStringLiteral("token"), 0);
    notifier.initializeEditForm(record);
    QCOMPARE(notifier.editForm(),
             (geciskontrol::TurnikeTemelForm{QStringLiteral("Kapı t7"), QStringLiteral("0"), {}}));
    QCOMPARE(notifier.selectedBranchIdDuzenleme(), QStringLiteral("subeMerkez"));

    // A refused update keeps the form; the branch of the record goes out when none was chosen.
    server.changeRefusal = QStringLiteral("Turnike bulunamadı");
    QCOMPARE(awaitWithin(notifier.turnikeGuncelle(QStringLiteral("t7"))),
             std::optional<bool>(false));
    QCOMPARE(server.lastArgs, (QStringList{QStringLiteral("t7"), QStringLiteral("Kapı t7"),
                                           QStringLiteral("0"), QStringLiteral("subeMerkez")}));
    QCOMPARE(server.lastUpdateToken, std::nullopt);
    // The refused form still has its texts, and the accepted update below sends them without the
    // form being filled again.
    QCOMPARE(notifier.editForm().name, QStringLiteral("Kapı t7"));
    QCOMPARE(shown.takeFirst().at(0).toString(),
             failureText("turnike_guncellenirken_hata", QStringLiteral("Turnike bulunamadı")));

    server.changeRefusal.reset();
    server.calls.clear();
    QCOMPARE(awaitWithin(notifier.turnikeGuncelle(QStringLiteral("t7"))),
             std::optional<bool>(true));
    // value(1) gives an empty text when there was no second call, so a missing reload fails the
    // comparison instead of reading past the end of the list.
    QCOMPARE(server.calls.value(1), QStringLiteral("getTurnikeler"));
    QCOMPARE(notifier.editForm(), geciskontrol::TurnikeTemelForm{});
    QCOMPARE(notifier.selectedBranchIdDuzenleme(), std::nullopt);
    QCOMPARE(shown.takeFirst().at(0).toString(),
             Lang::txt(QStringLiteral("turnike_basariyla_guncellendi")));

    // Delete: refused without a reload; accepted with one.
    server.calls.clear();
    server.changeRefusal = QStringLiteral("Silinemez");
    QCOMPARE(awaitWithin(notifier.turnikeSil(QStringLiteral("t7"))), std::optional<bool>(false));
    QCOMPARE(server.calls, QStringList{QStringLiteral("turnikeSil")});
    QCOMPARE(shown.takeFirst().at(0).toString(),
             failureText("turnike_silinirken_hata", QStringLiteral("Silinemez")));
    server.changeRefusal.reset();
    server.v3 = QJsonArray{};
    QCOMPARE(awaitWithin(notifier.turnikeSil(QStringLiteral("t7"))), std::optional<bool>(true));
    QCOMPARE(server.calls.last(), QStringLiteral("getTurnikeler"));
    // Still the id given to the delete, although the reload came after it, because the list call
    // does not touch lastArgs.
    QCOMPARE(server.lastArgs, QStringList{QStringLiteral("t7")});
    QCOMPARE(shown.takeFirst().at(0).toString(),
             Lang::txt(QStringLiteral("turnike_basariyla_silindi")));
}

void TestTurnikeNotifier::settingsSave()
{
    StagedServer server;
    TurnikeNotifier notifier(branchRecords(), server.calls_());
    QSignalSpy shown(&notifier, &TurnikeNotifier::messageShown);
    // What the settings page stored stays in the map this form sends.
    const QJsonObject record = turnike(
        QStringLiteral("t1"),
        json(R"({"showUserDebt": true, "entryBalanceLimit": 2.5, "arkaArkayaGecisDakika": 5})"));
    notifier.initializeAyarForm(record);
    notifier.setSifirGunEngelle(true);
    // The minutes are written from the field only while this switch is on. Without it the stored 5
    // would go out instead of the 12.
    notifier.setArkaArkayaGecisEngelle(true);
    notifier.setArkaArkayaGecisDakika(QStringLiteral("12"));

    // A refused reply (not thrown) keeps the form and does not reload.
    server.settingsRefusal = QStringLiteral("Geçersiz ayar");
    QCOMPARE(awaitWithin(notifier.turnikeAyarGuncelle(QStringLiteral("t1"))),
             std::optional<bool>(false));
    QCOMPARE(server.calls, QStringList{QStringLiteral("turnikeAyarGuncelle")});
    QVERIFY(notifier.ayarForm().sifirGunEngelle);
    QCOMPARE(shown.takeFirst().at(0).toString(),
             failureText("turnike_ayarlari_guncellenirken_hata", QStringLiteral("Geçersiz ayar")));

    server.settingsRefusal.reset();
    server.calls.clear();
    QCOMPARE(awaitWithin(notifier.turnikeAyarGuncelle(QStringLiteral("t1"))),
             std::optional<bool>(true));
    QCOMPARE(server.calls,
             (QStringList{QStringLiteral("turnikeAyarGuncelle"), QStringLiteral("getTurnikeler")}));
    QCOMPARE(server.lastArgs, QStringList{QStringLiteral("t1")});
    QCOMPARE(server.lastAyarlar.value(QStringLiteral("showUserDebt")), QJsonValue(true));
    QCOMPARE(server.lastAyarlar.value(QStringLiteral("entryBalanceLimit")), QJsonValue(2.5));
    QCOMPARE(server.lastAyarlar.value(QStringLiteral("sifir_gun_engelle")), QJsonValue(true));
    // The field holds text, the map gets a number: "12" is sent as 12.
    QCOMPARE(server.lastAyarlar.value(QStringLiteral("arkaArkayaGecisDakika")), QJsonValue(12));
    // Its switch is off and nothing was stored for it, so the key stays out. The "0" shown in the
    // field must not turn into a stored limit.
    QVERIFY(!server.lastAyarlar.contains(QStringLiteral("borc_gecis_giris_limit")));
    QCOMPARE(shown.takeFirst().at(0).toString(),
             Lang::txt(QStringLiteral("turnike_ayarlari_basariyla_guncellendi")));
    QVERIFY(notifier.ayarForm().sifirGunEngelle); // the tab keeps the values shown
}

void TestTurnikeNotifier::settingsSaveRefusedBeforeSending()
{
    StagedServer server;
    TurnikeNotifier notifier(branchRecords(), server.calls_());
    QSignalSpy shown(&notifier, &TurnikeNotifier::messageShown);
    notifier.initializeAyarForm(turnike(QStringLiteral("t1")));
    // The limit is checked only when its switch is on; with the switch off the "2,5" would be left
    // out without complaint and the save would go through.
    notifier.setKrediBorcGecisKisitlamasi(true);
    notifier.setKrediBorcGecisCikisLimit(QStringLiteral("2,5"));
    QCOMPARE(awaitWithin(notifier.turnikeAyarGuncelle(QStringLiteral("t1"))),
             std::optional<bool>(false));
    // The form is checked before the call is made. No call was recorded at all, neither the save
    // nor a reload.
    QVERIFY(server.calls.isEmpty());
    QVERIFY(notifier.ayarRefusal().has_value());
    QCOMPARE(notifier.ayarRefusal()->key, QStringLiteral("kredi_borc_gecis_cikis_limit"));
    const QString text = shown.takeFirst().at(0).toString();
    // Only the headline and the name of the field are checked, not the full sentence, so the
    // wording in between may change.
    QVERIFY(text.startsWith(Lang::txt(QStringLiteral("turnike_ayarlari_guncellenirken_hata"))));
    QVERIFY(text.contains(Lang::txt(QStringLiteral("kredi_borc_gecis_cikis_limit"))));
    QCOMPARE(notifier.ayarForm().krediBorcGecisCikisLimit, QStringLiteral("2,5"));

    // Mended, it goes through and the refusal is gone.
    notifier.setKrediBorcGecisCikisLimit(QStringLiteral("3"));
    QCOMPARE(awaitWithin(notifier.turnikeAyarGuncelle(QStringLiteral("t1"))),
             std::optional<bool>(true));
    // The refusal is state the notifier keeps for its form, so a save that succeeds has to clear
    // it, or the field would stay marked after it was mended.
    QCOMPARE(notifier.ayarRefusal(), std::nullopt);
    QCOMPARE(server.lastAyarlar.value(QStringLiteral("kredi_borc_gecis_cikis_limit")),
             QJsonValue(3));
}

void TestTurnikeNotifier::nextSaveStartsFromWhatWasSaved()
{
    // Read 15, save 30, switch off, save again: the stored 30 must stay, not the 15 first read.
    StagedServer server;
    TurnikeNotifier notifier(branchRecords(), server.calls_());
    notifier.initializeAyarForm(
        turnike(QStringLiteral("t1"),
                json(R"({"arkaArkayaGecisEngel": true, "arkaArkayaGecisDakika": 15})")));
    // The server's list is empty in this test, so the reload after the save brings back no copy of
    // the record. The 30 can reach the second save only through the map the notifier itself sent.
    notifier.setArkaArkayaGecisDakika(QStringLiteral("30"));
    QCOMPARE(awaitWithin(notifier.turnikeAyarGuncelle(QStringLiteral("t1"))),
             std::optional<bool>(true));
    notifier.setArkaArkayaGecisEngelle(false);
    QCOMPARE(awaitWithin(notifier.turnikeAyarGuncelle(QStringLiteral("t1"))),
             std::optional<bool>(true));
    QCOMPARE(server.lastAyarlar.value(QStringLiteral("arkaArkayaGecisEngel")), QJsonValue(false));
    // With the switch off the number comes from the remembered map and not from the field. A map
    // remembered only at initializeAyarForm() would send 15 here and undo the first save.
    QCOMPARE(server.lastAyarlar.value(QStringLiteral("arkaArkayaGecisDakika")), QJsonValue(30));
}

void TestTurnikeNotifier::serverCopyRefillsSettings()
{
    StagedServer server;
    server.v3 = QJsonArray{turnike(QStringLiteral("t1"), json(R"({"singlePass": "1",
        "avatarGizle": true, "borc_gecis_kisitlamasi": true, "borc_gecis_giris_limit": 40})"))};
    TurnikeNotifier notifier(branchRecords(), server.calls_());
    // The copy the page passes in differs from the server's in singlePass, so that one switch
    // tells which of the two the form was filled from.
    const QJsonObject passed = turnike(QStringLiteral("t1"), json(R"({"singlePass": false})"));

    // The edit page's order: the list copy first, the server's copy when its load ends.
    server.hold.holdNext();
    QCoro::Task<> refreshing = notifier.initWithTurnike(passed);
    notifier.initializeAyarForm(passed);
    QVERIFY(!notifier.ayarForm().singlePass);
    // The form is already filled but not settled, because the server's copy may still replace its
    // values.
    QVERIFY(!notifier.isAyarFormSettled());
    QTRY_VERIFY(server.hold.isHolding());
    server.hold.release();
    QVERIFY(ended(std::move(refreshing)));
    QVERIFY(notifier.isAyarFormSettled());
    QVERIFY(!notifier.isLoading());
    QVERIFY(notifier.ayarForm().singlePass);
    QCOMPARE(notifier.ayarForm().borcGecisGirisLimit, QStringLiteral("40"));
    // ayarData() is the stored map behind the form, the one the next save starts from. It must
    // change together with the fields, or a save would mix new values with old ones.
    QCOMPARE(notifier.ayarData().value(QStringLiteral("avatarGizle")), QJsonValue(true));

    // A failed load falls back on the record the page passed.
    server.loadRefusal = QStringLiteral("Zaman aşımı");
    QVERIFY(ended(notifier.initWithTurnike(passed)));
    QVERIFY(notifier.isAyarFormSettled());
    QVERIFY(!notifier.ayarForm().singlePass);
    // The notifier still had the server's copy from the first half of the test. After the failure
    // both the form and the map behind it come from the passed record again.
    QCOMPARE(notifier.ayarData(), passed.value(QStringLiteral("data")).toObject());
}

void TestTurnikeNotifier::editedSettingsSurviveTheServerCopy()
{
    StagedServer server;
    // Since the list was shown, the settings page stored "onlyIn"; the server's copy has it.
    server.v3 = QJsonArray{
        turnike(QStringLiteral("t1"), json(R"({"onlyIn": true, "uye_bakiye_goster": true})"))};
    TurnikeNotifier notifier(branchRecords(), server.calls_());
    const QJsonObject passed =
        turnike(QStringLiteral("t1"), json(R"({"uye_bakiye_goster": true})"));
    // The edits below must fall between filling the form and the arrival of the server's copy, and
    // only a held reply leaves that gap open for certain.
    server.hold.holdNext();
    QCoro::Task<> refreshing = notifier.initWithTurnike(passed);
    notifier.initializeAyarForm(passed);
    QTRY_VERIFY(server.hold.isHolding());
    notifier.setUyeBakiyeGoster(false); // typed before the copy arrives
    notifier.setMessage(QStringLiteral("Hoş geldiniz"));
    server.hold.release();
    QVERIFY(ended(std::move(refreshing)));
    // The server's copy says true for this switch, but the user has turned it off in the meantime,
    // so the late copy must not put it back.
    QVERIFY(!notifier.ayarForm().uyeBakiyeGoster);
    QCOMPARE(notifier.ayarForm().message, QStringLiteral("Hoş geldiniz"));

    QCOMPARE(awaitWithin(notifier.turnikeAyarGuncelle(QStringLiteral("t1"))),
             std::optional<bool>(true));
    QCOMPARE(server.lastAyarlar.value(QStringLiteral("uye_bakiye_goster")), QJsonValue(false));
    // Keeping the edits must not mean ignoring the copy. "onlyIn" is missing from the passed
    // record and has no field in this form, so it can be sent only if the server's copy became the
    // map behind the form. Starting from the passed record, this save would wipe out what the
    // settings page had stored.
    QCOMPARE(server.lastAyarlar.value(QStringLiteral("onlyIn")), QJsonValue(true));
}

// In a build with Qt Widgets this macro creates a QApplication, which the QWidget in
// failedLoadKeepsTheList() needs. The class is declared in this source file and not in a header,
// so its moc output has to be included after it.
QTEST_MAIN(TestTurnikeNotifier)
#include "tst_turnike_notifier.moc"
