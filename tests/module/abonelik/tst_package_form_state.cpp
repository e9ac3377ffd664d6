// The package form state: the start of a new package, the checks before a save (with the number
// that does not read named), which rule sections show for which switches, the selections, the
// notices of failed loads and saves, and, against the stand-in, the catalogue routes and a time
// and a session package created through the form, reopened and saved unchanged.

#include "core/i18n/lang.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/notifier/package_form_state.h"
#include "standin/record_store.h"
#include "support/answer_hold.h"
#include "support/await_within.h"
#include "support/signed_in_app.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using abonelik::FormRow;
using abonelik::PackageSwitches;
using abonelik::PackageTexts;
using abonelik::PaketOlusturNotifier;
using core::Lang;
using core::RestResult;
using testsupport::awaitWithin;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kPackageClass = QStringLiteral("GymPackets");

// Turns a task without a value into a yes or no. awaitWithin reports completion through an
// optional, so the task is wrapped in one that yields a bool; true means the inner task ran to its
// end within the time allowed.
bool run(QCoro::Task<> task)
{
    bool done = false;
    // Task and flag are passed as parameters, not captured: a coroutine keeps its parameters in
    // its own frame, while captures would sit in this temporary lambda, which is gone once the
    // statement ends and before the task is awaited.
    auto wrapped = [](QCoro::Task<> inner, bool *flag) -> QCoro::Task<bool> {
        co_await std::move(inner);
        *flag = true;
        co_return true;
    }(std::move(task), &done);
    return awaitWithin(std::move(wrapped)).has_value() && done;
}

// Three outcomes: true for an accepted save, false for a refused one, empty when no answer came in
// time. Callers compare with std::optional(true) or std::optional(false), so a save that hangs
// fails either expectation.
std::optional<bool> saved(PaketOlusturNotifier &form)
{
    return awaitWithin(form.savePacket());
}

// Folds a timeout into an ordinary failed result, so callers can read success and the message
// without unpacking an optional first.
RestResult result(QCoro::Task<RestResult> task)
{
    return awaitWithin(std::move(task)).value_or(RestResult::failure(QStringLiteral("timed out")));
}

// The reply is taken by value and so lives in the coroutine frame; changing the source afterwards
// does not alter an answer already on its way.
QCoro::Task<RestResult> answer(RestResult reply)
{
    co_return reply;
}

// The id doubles as the name, so a list of names in a test can be read as a list of ids. nameKey
// puts the name under another key for entries that are labelled differently.
QJsonObject entry(const QString &id, const QString &nameKey = QStringLiteral("name"))
{
    return {{QStringLiteral("objectId"), id}, {nameKey, id}};
}

// The devices cover the ways a name can be found: t1 has it under nameSurname, t2 and t3 under
// name, and t4 has none. selectionsAndDeviceNames relies on this mix and on the order of the ids.
RestResult prepareReply(const QJsonObject &extra = {})
{
    QJsonObject reply{
        {"kategoriler", QJsonArray{entry("katA")}},
        {"hizmetler", QJsonArray{entry("h1"), entry("h2")}},
        {"v1Turnikeler", QJsonArray{entry("t1", "nameSurname"), entry("t2")}},
        {"v2Turnikeler", QJsonArray{entry("t3"), QJsonObject{{"objectId", "t4"}}}},
    };
    // insert replaces an existing key, so extra can override one of the default lists as well as
    // add a key such as packet.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        reply.insert(it.key(), it.value());
    RestResult result = RestResult::ok();
    result.result = reply;
    return result;
}

// A form on in-process answers: what it sends is recorded, what it shows collected.
struct LocalForm
{
    // The callbacks set in the constructor hold this pointer, so a LocalForm must stay where it
    // was built; do not copy or move it.
    PaketOlusturNotifier form;
    // Bodies of creates and updates alike, in the order they were sent. An empty list proves that
    // the form stopped before calling out.
    QList<core::OrderedJsonObject> sent;
    QStringList errors;
    QStringList successes;
    // Read when a call is made, not when the form is built, so a test can swap either reply
    // between two calls on the same form.
    RestResult saveReply = RestResult::ok();
    RestResult prepare = prepareReply();

    // No packet opens a new package, of the kind credit names; a packet with an objectId opens a
    // change of a stored one. Nothing is fetched here: tests that need the lists run fetch()
    // themselves.
    explicit LocalForm(std::optional<QJsonObject> packet = {}, bool credit = false)
    {
        PaketOlusturNotifier::Calls calls;
        calls.prepare = [this] { return answer(prepare); };
        // Loading for a change gives the same reply as loading for a new package, so a test sets
        // prepare alone, whichever way the form was opened.
        calls.prepareUpdate = [this](QString) { return answer(prepare); };
        calls.create = [this](core::OrderedJsonObject body) {
            sent.append(body);
            return answer(saveReply);
        };
        calls.update = [this](QString, core::OrderedJsonObject body) {
            sent.append(body);
            return answer(saveReply);
        };
        // The calls and the message callback are in place before init, so nothing the form does
        // from there on can reach a server or report unseen.
        form.setCalls(std::move(calls));
        form.setMessageCallback([this](const QString &text, bool isError) {
            (isError ? errors : successes).append(text);
        });
        form.init(std::move(packet), credit);
    }

    // Goes through the field's text controller, as typing would, instead of writing to the texts
    // directly. The member pointer picks the field, which keeps the tests free of field names as
    // strings.
    void type(QString PackageTexts::*field, const QString &text)
    {
        form.textInput(field)->setText(text);
    }
    // Name, price and category: what a new package needs.
    void fillRequired()
    {
        type(&PackageTexts::name, QStringLiteral("Gold"));
        type(&PackageTexts::price, QStringLiteral("100"));
        // Set directly and without a fetch: the form accepts a category id even when its lists are
        // still empty, as newPackageStartsFromItsKind shows by saving right after this.
        form.choices.categoryId = QStringLiteral("katA");
    }
};

// Builds switches from a list of flags to turn on. isGym is cleared by hand so that it counts only
// when listed; flags not listed keep their default.
PackageSwitches switchesOf(std::initializer_list<bool PackageSwitches::*> on)
{
    PackageSwitches switches;
    switches.isGym = false;
    for (bool PackageSwitches::*flag : on)
        switches.*flag = true;
    return switches;
}

} // namespace

// Lets PackageSwitches be a test data column. The macro specialises a Qt template, so it has to
// stand outside any namespace and ahead of the addColumn and QFETCH that use the type.
Q_DECLARE_METATYPE(abonelik::PackageSwitches)

class TestPackageFormState : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;

private slots:
    // Runs once before the tests. Some of them compare with Turkish text written out in full,
    // which matches only while this language is loaded.
    void initTestCase() { Lang::load(QStringLiteral("tr")); }
    // Qt Test calls this after each test function and each data row, failed ones included, so
    // every row starts with no app. Forms are locals of the test and are destroyed before this
    // runs, so the app outlives them.
    void cleanup() { m_app.reset(); }

    void newPackageStartsFromItsKind_data()
    {
        QTest::addColumn<bool>("credit");
        QTest::addColumn<QString>("type");
        QTest::newRow("session package") << true << "seans";
        QTest::newRow("time package") << false << "abonelik";
    }
    void newPackageStartsFromItsKind()
    {
        // One flag sets the whole start: with credit true the type is seans and isCreditable, isPt
        // and isStudio are on while isGym is off; with false it is the reverse, with type
        // abonelik.
        QFETCH(bool, credit);
        QFETCH(QString, type);
        m_app = SignedInApp::local(Staff::admin());
        LocalForm local({}, credit);
        const PaketOlusturNotifier &form = local.form;
        QCOMPARE(form.type, type);
        QCOMPARE(form.switches.isCreditable, credit);
        QCOMPARE(form.switches.isPt, credit);
        QCOMPARE(form.switches.isStudio, credit);
        QCOMPARE(form.switches.isGym, !credit);
        QCOMPARE(form.form().texts.dipFiyat, QStringLiteral("0"));
        QVERIFY(form.form().texts.sira.isEmpty());

        // The kind reaches the server with the package.
        local.fillRequired();
        QCOMPARE(saved(local.form), std::optional(true));
        // value(0) gives an empty object if nothing was sent, so the comparison fails with a
        // message instead of running past the end of the list.
        QCOMPARE(local.sent.value(0).value("type"), QJsonValue(type));
        QCOMPARE(local.successes, QStringList{Lang::txt("kayit_tamamlandi")});
    }

    // Each row breaks one rule and leaves the other fields valid, so the one expected error can
    // come only from that rule. A new row should keep to this, or the order of the checks decides
    // its outcome.
    void checksBeforeSaving_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("category");
        QTest::addColumn<QString>("sessions");
        QTest::addColumn<QString>("error"); // empty: passes
        // An empty error key marks a row that must pass; the test branches on it.
        const QString ok;
        QTest::newRow("blank name") << false << "  "
                                    << "100" << true << ""
                                    << "paket_adi_gerekli";
        QTest::newRow("blank price") << false << "Gold"
                                     << " " << true << ""
                                     << "fiyat_gerekli";
        QTest::newRow("zero price") << false << "Gold"
                                    << "0" << true << ""
                                    << "gecerli_fiyat_giriniz";
        // Text that is no number gets the same notice as a zero or negative price; only a blank
        // price has its own.
        QTest::newRow("unreadable price") << false << "Gold"
                                          << "yüz" << true << ""
                                          << "gecerli_fiyat_giriniz";
        QTest::newRow("negative price") << false << "Gold"
                                        << "-5" << true << ""
                                        << "gecerli_fiyat_giriniz";
        QTest::newRow("no category") << false << "Gold"
                                     << "100" << false << ""
                                     << "kategori_secimi_yapin";
        // Session counts are whole numbers. 2.5 is refused rather than rounded or cut to 2, and
        // the notice names the field.
        QTest::newRow("fraction in an integer field") << false << "Gold"
                                                      << "100" << true << "2.5"
                                                      << "paket_sayi_okunamadi";
        // 99,90 uses the decimal comma, so this row also shows that a price typed the Turkish way
        // is read.
        QTest::newRow("all set") << false << "Gold"
                                 << "99,90" << true << "8" << ok;
        // The same blank price that stops a new package passes here, because the price check
        // applies only when creating. The number checks still apply, as the next row shows.
        QTest::newRow("a change has no price") << true << "Gold"
                                               << "" << true << "" << ok;
        QTest::newRow("a change checks its numbers") << true << "Gold"
                                                     << "" << true << "8 seans"
                                                     << "paket_sayi_okunamadi";
    }
    void checksBeforeSaving()
    {
        QFETCH(bool, editing);
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(bool, category);
        QFETCH(QString, sessions);
        QFETCH(QString, error);
        m_app = SignedInApp::local(Staff::admin());
        // An objectId is all it takes to put the form in change mode; the rest of the stored
        // package is not needed for these checks.
        LocalForm local(editing ? std::optional(QJsonObject{{"objectId", "pk1"}}) : std::nullopt);
        local.type(&PackageTexts::name, name);
        local.type(&PackageTexts::price, price);
        local.type(&PackageTexts::seansCredit, sessions);
        if (category)
            local.form.choices.categoryId = QStringLiteral("katA");

        // One comparison covers both kinds of row: an empty error expects true, any other expects
        // false, and a timeout matches neither.
        const std::optional<bool> accepted = saved(local.form);
        QCOMPARE(accepted, std::optional(error.isEmpty()));
        if (error.isEmpty()) {
            QCOMPARE(local.sent.size(), 1);
            QVERIFY(local.errors.isEmpty());
            return;
        }
        QVERIFY(local.sent.isEmpty()); // nothing is sent, never a null or a 0 in its place
        // One notice per refused save: the form stops at its first finding instead of listing them
        // all.
        QCOMPARE(local.errors.size(), 1);
        if (error == QLatin1String("paket_sayi_okunamadi")) {
            // The field is named with its label.
            QCOMPARE(local.errors.first(),
                     Lang::txt(error, {{QStringLiteral("alan"), Lang::txt("seans_hakki")}}));
            // The comparison above takes its label from the translations, so it would not notice a
            // wrong label there; the written-out text pins it.
            QVERIFY(local.errors.first().contains(QStringLiteral("Seans Hakkı")));
        } else {
            QCOMPARE(local.errors.first(), Lang::txt(error));
        }
        // What was typed stays.
        QCOMPARE(local.form.form().texts.name, name);
        QCOMPARE(local.form.form().texts.seansCredit, sessions);
    }

    // The numbers are the section numbers the form shows. Rows are built from the session sections
    // plus the ones that are always there, so each shows what its switches add or take away.
    void ruleSectionsFollowTheSwitches_data()
    {
        QTest::addColumn<PackageSwitches>("switches");
        QTest::addColumn<QList<int>>("shown");
        using S = PackageSwitches;
        // 16 and 22 are left out on purpose: they need switches of their own, which the last row
        // turns on.
        const QList<int> always = {13, 14, 15, 17, 18, 19, 20, 21};
        // Both switches belong to session rules. Without isCreditable they open nothing, so stale
        // session flags on a time package cannot bring sections 6 to 12 into view.
        QTest::newRow("time package: no session rules")
            << switchesOf({&S::seanslariIptalEdilebilir, &S::decreaseCredit}) << always;
        QTest::newRow("session package")
            << switchesOf({&S::isCreditable}) << QList<int>{6, 7, 9, 10, 11, 12} + always;
        // Compared with the plain session package, seanslariIptalEdilebilir adds section 8 and
        // nothing else.
        QTest::newRow("cancellation right shows its count")
            << switchesOf({&S::isCreditable, &S::seanslariIptalEdilebilir})
            << QList<int>{6, 7, 8, 9, 10, 11, 12} + always;
        // randevuSaatiDisindaEngelle takes 10, 11 and 12 away, leaving 6, 7 and 9 of the session
        // sections.
        QTest::newRow("blocked outside appointments hides 10 to 12")
            << switchesOf({&S::isCreditable, &S::randevuSaatiDisindaEngelle})
            << QList<int>{6, 7, 9} + always;
        // seansliAktifkenSerbestGecir cuts less: 10 stays and only 11 and 12 go.
        QTest::newRow("free pass hides 11 and 12")
            << switchesOf({&S::isCreditable, &S::seansliAktifkenSerbestGecir})
            << QList<int>{6, 7, 9, 10} + always;
        // The two switches together add 16 and 22, and they do so on a time package, so neither
        // section depends on isCreditable.
        QTest::newRow("freeze counts and devices")
            << switchesOf({&S::dondurulabilir, &S::deviceSelectActive})
            << QList<int>{13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    }
    void ruleSectionsFollowTheSwitches()
    {
        QFETCH(PackageSwitches, switches);
        QFETCH(QList<int>, shown);
        QList<int> sorted = shown;
        // Only the expected list is sorted. shownFormSections has to return its numbers in
        // ascending order by itself.
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(abonelik::shownFormSections(switches), sorted);
    }

    // A row is shown only if its section is shown and its own switches allow it, so each check
    // here varies either the section or the row's switch.
    void rowsInsideSectionsFollowTheirSwitches()
    {
        using S = PackageSwitches;
        const PackageSwitches deducting = switchesOf({&S::isCreditable, &S::decreaseCredit});
        QVERIFY(isFormRowShown(FormRow::RandevuGunleriKredisizGec, deducting));
        QVERIFY(isFormRowShown(FormRow::GunTekKullanim, deducting));
        // This row needs one switch more than its neighbours: it stays hidden until gunTekKullanim
        // is on too, as the next check shows.
        QVERIFY(!isFormRowShown(FormRow::KullanimdanSonraSerbest, deducting));
        QVERIFY(
            isFormRowShown(FormRow::KullanimdanSonraSerbest,
                           switchesOf({&S::isCreditable, &S::decreaseCredit, &S::gunTekKullanim})));
        // Section 12 hidden: its rows with it, whatever their switches say.
        QVERIFY(!isFormRowShown(
            FormRow::GunTekKullanim,
            switchesOf({&S::isCreditable, &S::decreaseCredit, &S::randevuSaatiDisindaEngelle})));
        // decreaseCredit alone is not enough: without isCreditable the section around the row is
        // hidden.
        QVERIFY(!isFormRowShown(FormRow::GunTekKullanim, switchesOf({&S::decreaseCredit})));
        QVERIFY(isFormRowShown(FormRow::AileKullaniciSayisi, switchesOf({&S::ailePaketi})));
        QVERIFY(isFormRowShown(FormRow::KampanyasizFiyat, switchesOf({&S::onlineSale})));
        // The opposite case: this heading belongs to time packages, so it shows with no switch on
        // and goes away once isCreditable is set.
        QVERIFY(isFormRowShown(FormRow::SinirsizHizmetBasligi, switchesOf({})));
        QVERIFY(!isFormRowShown(FormRow::SinirsizHizmetBasligi, switchesOf({&S::isCreditable})));
    }

    void selectionsAndDeviceNames()
    {
        m_app = SignedInApp::local(Staff::admin());
        LocalForm local;
        PaketOlusturNotifier &form = local.form;
        // The select-all calls work on the loaded lists, so the fetch has to come first.
        QVERIFY(run(form.fetch()));
        int notified = 0;
        // Connected after the fetch, so the notifications of loading are not in the count.
        QObject::connect(&form, &core::ChangeNotifier::changed, [&notified] { ++notified; });

        // t3 goes on, t1 goes on, t3 goes off again, which leaves t1 alone.
        form.toggleDevice("t3");
        form.toggleDevice("t1");
        form.toggleDevice("t3");
        QCOMPARE(form.deviceIdList, QStringList{"t1"});
        // The already chosen t1 appears once, and the ids come in list order, v1 devices before
        // v2.
        form.selectAllDevices();
        QCOMPARE(form.deviceIdList, QStringList({"t1", "t2", "t3", "t4"}));
        // h2 is on, then all are on, then h1 goes off: h2 remains. Had selecting all added h2 a
        // second time, the result would be h2 twice.
        form.toggleHizmet("h2");
        form.selectAllHizmetler();
        form.toggleHizmet("h1");
        QCOMPARE(form.hizmetIdList, QStringList{"h2"});
        form.clearAllDevices();
        QVERIFY(form.deviceIdList.isEmpty());
        // Eight calls above change a selection: four toggles and selectAllDevices, then
        // selectAllHizmetler, one more toggle of h1 counted among the four or five by list, and
        // clearAllDevices. Each notifies once.
        QCOMPARE(notified, 8);

        const QList<QJsonObject> devices = form.getAllDevices();
        QStringList names;
        for (const QJsonObject &device : devices)
            names.append(PaketOlusturNotifier::getDeviceName(device));
        // t1 shows that nameSurname serves as a name, and t4, with no name under either key, gets
        // the fallback text.
        QCOMPARE(names, QStringList({"t1", "t2", "t3", "Bilinmeyen Cihaz"}));
    }

    // Setting dondurulabilir clears aboneDondurabilir in both directions, on as well as off.
    void freezeSwitchTurnsMemberFreezingOff()
    {
        m_app = SignedInApp::local(Staff::admin());
        LocalForm local;
        PaketOlusturNotifier &form = local.form;
        for (const bool on : {true, false, true}) {
            // Turned back on before each step; otherwise the flag would still be off from the step
            // before and the check would prove nothing.
            form.switches.aboneDondurabilir = true;
            form.setSwitch(&PackageSwitches::dondurulabilir, on);
            QCOMPARE(form.switches.dondurulabilir, on);
            QVERIFY(!form.switches.aboneDondurabilir);
        }
        // Counter-check: another switch goes through the same setSwitch and leaves the flag alone.
        form.switches.aboneDondurabilir = true;
        form.setSwitch(&PackageSwitches::ailePaketi, true);
        QVERIFY(form.switches.aboneDondurabilir);
    }

    void failedLoadsAndSavesAreShown()
    {
        m_app = SignedInApp::local(Staff::admin());
        LocalForm local;
        // A failure without a message of its own falls back to the general error text. The lists
        // stay empty and loading ends, so the form can be used again.
        local.prepare = RestResult::failure(QString());
        QVERIFY(run(local.form.fetch()));
        QCOMPARE(local.errors, QStringList{Lang::txt("bir_hata_oldu")});
        QVERIFY(local.form.lists.kategoriler.isEmpty());
        QVERIFY(!local.form.isLoading());

        local.prepare = prepareReply();
        // The same form fetches again after the failure, which shows that a failed load does not
        // block the next one.
        QVERIFY(run(local.form.fetch()));
        local.fillRequired();
        local.saveReply = RestResult::failure(QStringLiteral("Paket adı zorunludur."));
        QCOMPARE(saved(local.form), std::optional(false));
        // A message from the server is shown word for word, unlike the empty one above, and the
        // typed price survives the refused save.
        QCOMPARE(local.errors.last(), QStringLiteral("Paket adı zorunludur."));
        QCOMPARE(local.form.form().texts.price, QStringLiteral("100"));
        QVERIFY(!local.form.isLoading());

        // A stored package whose flag does not read: the keys before it stay.
        LocalForm stored(QJsonObject{{"objectId", "pk1"}});
        // blockSale is the number 1, not a boolean, and is not taken for true. QJsonObject keeps
        // its keys sorted, which puts blockSale first here, so which keys come before it depends
        // on the form's own reading order.
        stored.prepare = prepareReply(
            {{"packet", QJsonObject{{"name", "Eski"}, {"isPt", true}, {"blockSale", 1}}}});
        QVERIFY(run(stored.form.fetch()));
        QCOMPARE(stored.errors.size(), 1);
        QVERIFY(
            stored.errors.first().startsWith(QStringLiteral("Paket verileri yüklenirken hata: ")));
        // The notice names the key that did not read, so the bad field can be found in the stored
        // record.
        QVERIFY(stored.errors.first().contains(QStringLiteral("blockSale")));
        QCOMPARE(stored.form.form().texts.name, QStringLiteral("Eski"));
        QVERIFY(stored.form.switches.isPt);
    }

    void aSecondFetchWhileOneRunsDoesNothing()
    {
        m_app = SignedInApp::local(Staff::admin());
        LocalForm local;
        testsupport::AnswerHold hold;
        int asked = 0;
        PaketOlusturNotifier::Calls calls;
        calls.prepare = [&hold, &asked] {
            ++asked;
            // The hold is set before the answer passes through it, so this load stays open until
            // release() and the form stays in its loading state for the checks below.
            hold.holdNext();
            return hold.pass(answer(prepareReply()));
        };
        local.form.setCalls(calls);
        // A QCoro task starts running when it is called, so the load has already been asked for
        // and is waiting on the held answer before the second fetch begins.
        QCoro::Task<> first = local.form.fetch();
        // Had the second fetch waited for the first, run() would time out here, since the answer
        // is still held. asked staying at 1 shows that it did not send a request either.
        QVERIFY(run(local.form.fetch())); // returns at once
        QCOMPARE(asked, 1);
        QVERIFY(local.form.isLoading());
        // Must come before awaiting the first task, which cannot finish while its answer is held.
        hold.release();
        QVERIFY(run(std::move(first)));
        QCOMPARE(local.form.lists.kategoriler.size(), 1);
        QVERIFY(!local.form.isLoading());
    }

    // ----- against the stand-in -----------------------------------------------------------

    void catalogueRoutesRefuseWhatTheFormCannotRead_data()
    {
        QTest::addColumn<QJsonObject>("change");
        QTest::addColumn<int>("status");
        QTest::newRow("accepted") << QJsonObject{} << 200;
        QTest::newRow("blank name") << QJsonObject{{"name", " "}} << 400;
        QTest::newRow("zero price") << QJsonObject{{"price", 0}} << 400;
        QTest::newRow("no price") << QJsonObject{{"price", QJsonValue::Null}} << 400;
        QTest::newRow("unknown category") << QJsonObject{{"categoryId", "katYok"}} << 400;
        QTest::newRow("no category") << QJsonObject{{"categoryId", ""}} << 400;
        QTest::newRow("flag not a boolean") << QJsonObject{{"blockSale", "true"}} << 400;
        QTest::newRow("limit not whole minutes")
            << QJsonObject{{"seansIptalSureLimiti", 1.5}} << 400;
    }
    void catalogueRoutesRefuseWhatTheFormCannotRead()
    {
        QFETCH(QJsonObject, change);
        QFETCH(int, status);
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        core::OrderedJsonObject body;
        QJsonObject fields{{"name", "Yeni"}, {"price", 250.5}, {"categoryId", "katFitness"}};
        // insert replaces a field of the same name, so a row such as a zero price takes the place
        // of the valid 250.5; only then are the fields copied into the ordered body the api takes.
        for (auto it = change.begin(); it != change.end(); ++it)
            fields.insert(it.key(), it.value());
        for (auto it = fields.begin(); it != fields.end(); ++it)
            body.insert(it.key(), it.value());
        abonelik::AbonelikApi api;
        const RestResult created = result(api.sistemPaketOlustur(body));
        QCOMPARE(created.success, status == 200);
        if (status != 200) {
            QVERIFY(!created.messageOr(QString()).isEmpty());
            return;
        }
        // The new id comes from the create reply, and the record is then read from the store
        // itself, to see that the price was kept as the number 250.5.
        const standin::Record stored = *m_app->standin().store().get(
            kDemo, kPackageClass, created.result.toObject().value("objectId").toString());
        QCOMPARE(stored.fields.value("price"), QJsonValue(250.5));
    }

    void catalogueUpdateKeepsWhatItDoesNotCarry()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        abonelik::AbonelikApi api;
        // Carries two fields only. The checks below show that the name is trimmed, that fields the
        // body leaves out, such as type, keep their stored value, and that an explicit null is
        // different from a missing key.
        core::OrderedJsonObject body;
        body.insert("name", "  Aylık Fitness Plus ");
        body.insert("hediyePaket", QJsonValue::Null);
        const RestResult updated = result(api.sistemPaketGuncelle("gymPt10", body));
        QVERIFY2(updated.success, qPrintable(updated.messageOr(QString())));
        const standin::Record stored =
            *m_app->standin().store().get(kDemo, kPackageClass, "gymPt10");
        QCOMPARE(stored.fields.value("name"), QJsonValue("Aylık Fitness Plus"));
        QCOMPARE(stored.fields.value("seansIptalSureLimiti"), QJsonValue(90));
        QCOMPARE(stored.fields.value("type"), QJsonValue("seans"));
        QVERIFY(!stored.fields.contains("hediyePaketId")); // null clears the gift

        // The price has a route of its own. Money is counted in kuruş, so 700050 is stored as
        // 7000.5.
        const RestResult price =
            result(api.sistemPaketFiyatGuncelle("gymPt10", core::Money::fromKurus(700050), "20"));
        QVERIFY(price.success);
        QCOMPARE(
            m_app->standin().store().get(kDemo, kPackageClass, "gymPt10")->fields.value("price"),
            QJsonValue(7000.5));
        // The argument says whether the package is on sale while the record stores the opposite,
        // so false ends up as blockSale true.
        QVERIFY(result(api.sistemPaketSatisaDurumGuncelle("gymPt10", false)).success);
        QCOMPARE(m_app->standin()
                     .store()
                     .get(kDemo, kPackageClass, "gymPt10")
                     ->fields.value("blockSale"),
                 QJsonValue(true));
        // An id that does not exist is refused, not created.
        QCOMPARE(result(api.sistemPaketGuncelle("yokBoyle", body)).success, false);

        // Lists need a staff user; writes the catalogue's edit permission.
        m_app->signIn(Staff(), {.userId = StandinFixture::kStaffUserId});
        QVERIFY(result(api.sistemPaketHazirla()).success);
        QVERIFY(result(api.getSystemAbonelikPaketleri({})).success);
        QVERIFY(!result(api.sistemPaketGuncelle("gymPt10", body)).success);
    }

    void packagesRoundTripThroughTheForm_data()
    {
        QTest::addColumn<bool>("credit");
        QTest::newRow("time package") << false;
        QTest::newRow("session package") << true;
    }
    // Creates a package through the form, reopens it from its list row and saves it untouched. The
    // stored fields must be the same after both saves, so a field that the form loads or writes
    // differently shows up as a difference.
    void packagesRoundTripThroughTheForm()
    {
        QFETCH(bool, credit);
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));

        PaketOlusturNotifier created;
        QStringList errors;
        created.setMessageCallback([&errors](const QString &text, bool isError) {
            if (isError)
                errors.append(text);
        });
        created.init({}, credit);
        QVERIFY(run(created.fetch()));
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        const abonelik::PackageLists &lists = created.lists;
        // The steps below take first() and last() of these lists, which is not allowed on an empty
        // one, so a list that came back empty has to fail here.
        QVERIFY(!lists.kategoriler.isEmpty() && !lists.subeler.isEmpty());
        QVERIFY(!lists.v1Turnikeler.isEmpty() && !lists.v2Turnikeler.isEmpty());
        QVERIFY(!lists.hizmetler.isEmpty() && !lists.sozlesmeler.isEmpty());

        const auto typeInto = [&created](QString PackageTexts::*field, const QString &text) {
            created.textInput(field)->setText(text);
        };
        const QString name = credit ? QStringLiteral("Sabah PT 8") : QStringLiteral("Yaz Üyeliği");
        typeInto(&PackageTexts::name, name);
        // Dot for thousands and comma for decimals: this must be stored as 2500.5. oldPrice below
        // is typed with a decimal dot instead, so both ways of writing pass through the form.
        typeInto(&PackageTexts::price, QStringLiteral("2.500,50"));
        typeInto(&PackageTexts::expiryDateLimit, QStringLiteral("30"));
        typeInto(&PackageTexts::dipFiyat, QStringLiteral("2000"));
        typeInto(&PackageTexts::sira, QStringLiteral("5"));
        typeInto(&PackageTexts::oldPrice, QStringLiteral("2750.5"));
        typeInto(&PackageTexts::dondurmaHakki, QStringLiteral("2"));
        typeInto(&PackageTexts::dondurmaHakkiGunSayisi, QStringLiteral("10"));
        created.choices.categoryId = lists.kategoriler.last().value("objectId").toString();
        created.choices.branch = lists.subeler.first().value("objectId").toString();
        created.choices.sozlesmeId = lists.sozlesmeler.first().value("objectId").toString();
        created.choices.hediyePaket = QStringLiteral("gymAylik");
        // The v2 device is picked before the v1 one, against the order in which selectAllDevices
        // lists them.
        created.toggleDevice(lists.v2Turnikeler.first().value("objectId").toString());
        created.toggleDevice(lists.v1Turnikeler.first().value("objectId").toString());
        created.selectAllHizmetler();
        created.setSwitch(&PackageSwitches::dondurulabilir, true);
        created.setSwitch(&PackageSwitches::deviceSelectActive, true);
        created.setSwitch(&PackageSwitches::onlineSale, true);
        created.windows.enable = true;
        created.windows.days[0] = {false, true, true};
        created.windowStartInput(1)->setText(QStringLiteral("07:00"));
        created.windowExpiryInput(1)->setText(QStringLiteral("12:30"));
        // Session rules are filled in only for a session package. gunTekKullanim comes with
        // decreaseCredit because its row is shown only when credits are deducted.
        if (credit) {
            typeInto(&PackageTexts::seansCredit, QStringLiteral("8"));
            typeInto(&PackageTexts::maxSeansIptalHakki, QStringLiteral("1"));
            created.setSwitch(&PackageSwitches::seanslariIptalEdilebilir, true);
            created.setSwitch(&PackageSwitches::decreaseCredit, true);
            created.setSwitch(&PackageSwitches::gunTekKullanim, true);
        }
        QCOMPARE(saved(created), std::optional(true));

        standin::RecordStore &store = m_app->standin().store();
        // Saving tells only whether it worked and gives no id, so the record is looked up by name;
        // exactly one must match.
        standin::ListQuery byName;
        byName.equals = {{"name", name}};
        const QList<standin::Record> found = store.list(kDemo, kPackageClass, byName);
        QCOMPARE(found.size(), 1);
        // A copy, taken before the second save, so it still holds the first state when the two are
        // compared at the end.
        const standin::Record first = found.first();
        QCOMPARE(first.fields.value("price"), QJsonValue(2500.5));
        QCOMPARE(first.fields.value("type"), QJsonValue(credit ? "seans" : "abonelik"));
        QCOMPARE(first.fields.value("isCreditable"), QJsonValue(credit));

        // Reopened from its catalogue row and saved without a change.
        QJsonObject row;
        // The row comes from the list route, so the form is reopened from the fields a list
        // carries and not from the full stored record.
        const RestResult listed = result(abonelik::AbonelikApi().getSystemAbonelikPaketleri({}));
        for (const QJsonValue &listedRow : listed.result.toObject().value("items").toArray()) {
            if (listedRow.toObject().value("objectId") == QJsonValue(first.objectId))
                row = listedRow.toObject();
        }
        QVERIFY(!row.isEmpty());
        PaketOlusturNotifier reopened;
        reopened.setMessageCallback([&errors](const QString &text, bool isError) {
            if (isError)
                errors.append(text);
        });
        reopened.init(row, row.value("isCreditable").toBool(false));
        QVERIFY(run(reopened.fetch()));
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(reopened.type, credit ? QStringLiteral("seans") : QStringLiteral("abonelik"));
        // The empty price must not reach the record: the last comparison would fail if this save
        // cleared or zeroed the stored 2500.5.
        QCOMPARE(reopened.form().texts.price, QString()); // a change has no price input
        QCOMPARE(saved(reopened), std::optional(true));
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));

        const standin::Record second = *store.get(kDemo, kPackageClass, first.objectId);
        // QJsonObject sorts its keys, so equal fields give equal text whatever order they were
        // written in, and a failure shows readable JSON.
        QCOMPARE(QJsonDocument(second.fields).toJson(), QJsonDocument(first.fields).toJson());
    }
};

// Supplies main() with the application object the tests run under. The moc include after it is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestPackageFormState)
#include "tst_package_form_state.moc"
