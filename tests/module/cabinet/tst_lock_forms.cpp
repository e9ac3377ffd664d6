// The lock create, system settings and bulk update forms and the generator dialog: what each
// save sends (texts trimmed, the create's empty number, the system form's number as loaded and
// its broken box as "isBroken", the bulk form's defaults), the stored group kept while the
// system form cannot show it, a refused save keeping what was typed; the generator's refusals
// and declined confirmation sending nothing, its result by outcome and a closed dialog ending
// the run; over the stand-in a system change refused for a wrong key, saved with the right one,
// and never logged.

#include "cabinet_dialogs.h"
#include "lock_test_calls.h"
#include "module/cabinet/view/setting/kilit_olusturucu.h"
#include "module/cabinet/view/setting/lock_forms.h"
#include "support/language_scope.h"
#include "support/log_capture.h"
#include "support/render.h"
#include "support/test_app.h"
#include "websocket/manual_scheduler.h"
#include "widget/model/text_controller.h"

#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QTest>

using namespace cabinet;
using cabinettest::answer;
using cabinettest::answerWith;
using cabinettest::groupsOf;
using testsupport::Staff;
using testsupport::TestApp;
using testsupport::waitVisible;

namespace {

//! Calls that answer `groups` and record what a save sent as the request body.
struct Recorder
{
    // Holds the bodies in the order the saves sent them. A test either takes a body out with
    // takeFirst(), so counting starts again from one, or leaves it in and waits for a higher
    // count.
    QList<core::OrderedJsonObject> sent;
    // Read when a save is made, because the calls reach it through `this`. Refused saves are
    // recorded as well, since the body is appended before the answer is given.
    core::RestResult saveAnswer = core::RestResult::ok();

    // The three save calls keep a pointer to this Recorder, so it has to outlive the form. The
    // tests declare it before the form, which makes it the later of the two to be destroyed.
    // `groups` is copied into its call.
    LockEditCalls calls(core::RestResult groups)
    {
        LockEditCalls calls;
        calls.groups = [groups] { return answerWith(groups); };
        // The body is built with CabinetPanelApi's own builder, so the tests check the key names
        // and null handling of that builder and not a copy of them.
        calls.add = [this](QString panelId, KilitAlanlari fields) {
            sent.append(CabinetPanelApi::kilitBody("panelId", panelId, fields));
            return answerWith(saveAnswer);
        };
        calls.system = [this](QString id, KilitAlanlari fields, bool isBroken) {
            core::OrderedJsonObject body = CabinetPanelApi::kilitBody("kilitId", id, fields);
            // The broken state travels beside the lock's fields as its own argument, so it is
            // added to the body after kilitBody() has built the rest.
            body.insert("isBroken", isBroken);
            sent.append(body);
            return answerWith(saveAnswer);
        };
        calls.bulk = [this](QStringList ids, KilitDurum state) {
            core::OrderedJsonObject body = CabinetPanelApi::durumBody(state);
            // The ids become a JSON array under "kilitler", next to the one state that applies to
            // the whole selection.
            body.insert("kilitler", QJsonArray::fromStringList(ids));
            sent.append(body);
            return answerWith(saveAnswer);
        };
        return calls;
    }
};

// `count` is the total number of bodies held after this save, not the number of new ones. A test
// that emptied the list passes 1; one that left the first body in it passes 2.
void saveAndWait(LockFormBase &form, const Recorder &recorder, int count = 1)
{
    QCoro::Task<> saving = form.save();
    // The body is awaited first and the end of loading second: the request going out shows that
    // the save got past the form, and the end of loading shows that the answer was handled too.
    QTRY_COMPARE(recorder.sent.size(), count);
    QTRY_VERIFY(!form.isLoading());
}

} // namespace

// Most of the setup is per test: init() signs in and cleanup() resets the app around each function
// and each data row, so no row sees the state another one left.
class TestLockForms : public QObject
{
    Q_OBJECT

    TestApp m_app;

private slots:
    void init() { QVERIFY(m_app.signIn(Staff::admin(), {.language = {}})); }
    void cleanup() { m_app.reset(); }

    // Saves the same form twice. The untouched form shows what the defaults look like in the body,
    // the filled one shows trimming and the chosen group and gender.
    void createSendsTrimmedTexts()
    {
        Recorder recorder;
        KilitEkle form(core::ServerRecord("Device", {{"objectId", "p1"}}),
                       recorder.calls(groupsOf({"g1"})));
        // The group list arrives asynchronously, and groups().first() further down needs it to be
        // there and not empty.
        QTRY_VERIFY(!form.isLoading());
        // The form offers no input for the number, which is why "number" is an empty string in
        // both bodies.
        QVERIFY(!form.findChild<QWidget *>("number"));
        saveAndWait(form, recorder);
        core::OrderedJsonObject body = recorder.sent.takeFirst();
        // Compared as JSON values, so the type counts: a text left blank goes out as "" and a null
        // would not pass here.
        for (const char *key : {"secureCode", "name", "sira", "number", "code", "cardCode"})
            QCOMPARE(body.value(key), QJsonValue(QString()));
        // A choice left open is null, in contrast to the blank texts above.
        for (const char *key : {"gender", "userGroupId"})
            QVERIFY(body.value(key).isNull());
        for (const char *key : {"isVip", "showDirect", "isRentable"})
            QCOMPARE(body.value(key), QJsonValue(false));

        // The blanks are placed before, after and on both sides of the texts, so trimming one end
        // would not be enough: " 20" must become "20" and "C020 " must become "C020".
        form.secureCode()->setText(" 4821 ");
        form.name()->setText("  A-20 ");
        form.sira()->setText(" 20");
        form.code()->setText("C020 ");
        form.cardCode()->setText(" K020 ");
        // The group is set as an item of the loaded list, while the body carries its id: the one
        // group offered is "g1".
        form.setGroup(form.groups().first());
        form.setGender(genderItem("man"));
        saveAndWait(form, recorder);
        body = recorder.sent.takeFirst();
        QCOMPARE(body.value("secureCode").toString(), QStringLiteral("4821"));
        QCOMPARE(body.value("name").toString(), QStringLiteral("A-20"));
        QCOMPARE(body.value("sira").toString(), QStringLiteral("20"));
        QCOMPARE(body.value("code").toString(), QStringLiteral("C020"));
        QCOMPARE(body.value("cardCode").toString(), QStringLiteral("K020"));
        // Still empty although sira went out as "20", so the order value is not copied into the
        // number.
        QCOMPARE(body.value("number").toString(), QString());
        QCOMPARE(body.value("userGroupId").toString(), QStringLiteral("g1"));
        QCOMPARE(body.value("gender").toString(), QStringLiteral("man"));
        // Comes from the "objectId" of the Device record the form was opened with.
        QCOMPARE(body.value("panelId").toString(), QStringLiteral("p1"));
    }

    // A refused save shows why and keeps the form as typed, the masked key included.
    void refusedSaveKeepsInput()
    {
        Recorder recorder;
        // Set before the save, so the request is recorded as usual and then answered with a
        // failure.
        recorder.saveAnswer = core::RestResult::failure("Güvenlik kodu hatalı.");
        KilitSistemGuncelle form(
            core::ServerRecord("kilit", {{"objectId", "k1"}, {"name", "A-01"}}),
            recorder.calls(groupsOf({})));
        QTRY_VERIFY(!form.isLoading());
        form.secureCode()->setText("yanlis");
        saveAndWait(form, recorder);
        QCOMPARE(form.secureCode()->text(), QStringLiteral("yanlis"));
        // The save button is still in the form, so the user can correct the key and try again.
        QVERIFY(form.findChild<QWidget *>("kaydet"));
    }

    // Loads a stored lock, changes the code and the broken box and expects the other values to go
    // back as they were loaded.
    void systemFormSends()
    {
        Recorder recorder;
        // "number" and "sira" are JSON numbers here and the name has blanks around it. The body
        // must hold the number as the text "7", and the name trimmed although nobody edited it.
        KilitSistemGuncelle form(core::ServerRecord("kilit", {{"objectId", "k1"},
                                                              {"name", " A-07 "},
                                                              {"number", 7},
                                                              {"sira", 7},
                                                              {"code", "C7"},
                                                              {"isVip", true}}),
                                 recorder.calls(groupsOf({"g1"})));
        QTRY_VERIFY(!form.isLoading());
        // The record has neither a gender nor a group, so nothing is selected and both go out as
        // null. This differs from a stored group that cannot be shown, which is left out of the
        // body.
        QVERIFY(!form.selectedGender());
        QVERIFY(!form.selectedGroup());
        QCOMPARE(form.sira()->text(), QStringLiteral("7"));
        form.code()->setText(" C8 ");
        form.setBroken(true);
        saveAndWait(form, recorder);
        const core::OrderedJsonObject body = recorder.sent.first();
        QCOMPARE(body.value("kilitId").toString(), QStringLiteral("k1"));
        // There is no typing of a number in this test: the value is the loaded 7, turned into
        // text.
        QCOMPARE(body.value("number").toString(), QStringLiteral("7"));
        QCOMPARE(body.value("name").toString(), QStringLiteral("A-07"));
        QCOMPARE(body.value("code").toString(), QStringLiteral("C8"));
        // The security key is not part of the loaded record and none was typed, so an empty text
        // goes out.
        QCOMPARE(body.value("secureCode").toString(), QString());
        QVERIFY(body.value("gender").isNull());
        QVERIFY(body.value("userGroupId").isNull());
        // The box was not touched; the value is the one stored in the record.
        QCOMPARE(body.value("isVip"), QJsonValue(true));
        QCOMPARE(body.value("isBroken"), QJsonValue(true));
    }

    // The system form never wipes a group it could not show: with the groups unloaded (shown
    // with a retry) or the stored group not among them, "userGroupId" stays out of the body.
    void systemFormKeepsStoredGroup_data()
    {
        QTest::addColumn<bool>("loadFails");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<bool>("sendsGroup");
        // With a failed load the `offered` column is not used, because the groups call answers
        // with the failure instead of a list.
        QTest::newRow("failed load") << true << QStringList{} << false;
        // Here the load succeeds, but the lock is in "g1" and the list has just "g2", so there is
        // no item to select.
        QTest::newRow("stored group missing") << false << QStringList{"g2"} << false;
        QTest::newRow("stored group listed") << false << QStringList{"g1", "g2"} << true;
    }
    void systemFormKeepsStoredGroup()
    {
        QFETCH(bool, loadFails);
        QFETCH(QStringList, offered);
        QFETCH(bool, sendsGroup);
        Recorder recorder;
        KilitSistemGuncelle form(
            core::ServerRecord("kilit",
                               {{"objectId", "k1"}, {"userGroupId", "g1"}, {"gender", "woman"}}),
            recorder.calls(loadFails ? core::RestResult::failure("Gruplar alınamadı.")
                                     : groupsOf(offered)));
        QTRY_VERIFY(!form.isLoading());
        // The error widget belongs to a failed load. A list that merely lacks the stored group is
        // no error, yet the group is still held back from the body.
        QCOMPARE(bool(form.groupError()), loadFails);
        // The gender does not depend on the group list, so "woman" is selected even when the
        // groups could not be loaded.
        QCOMPARE(form.selectedGender()->objectId(), QStringLiteral("woman"));
        saveAndWait(form, recorder);
        // Tests for the presence of the key and not for its value: a missing key leaves the stored
        // group alone, while a null clears it.
        QCOMPARE(recorder.sent.first().contains("userGroupId"), sendsGroup);
        if (sendsGroup)
            QCOMPARE(recorder.sent.first().value("userGroupId").toString(), QStringLiteral("g1"));
        // " - " chosen on purpose clears the group.
        form.setGroup(std::nullopt);
        // The first body is still in the list, so this save is complete at two and its body is at
        // index 1.
        saveAndWait(form, recorder, 2);
        QVERIFY(recorder.sent.at(1).value("userGroupId").isNull());
        // The key must be present with its null; left out, it would mean "keep the group" and the
        // user's choice would be lost.
        QVERIFY(recorder.sent.at(1).contains("userGroupId"));
    }

    // Over the stand-in: a wrong security key is refused and keeps the form; the right one saves
    // the typed name and "bozuldu", the group the form could not show stays, and no log line
    // carries the key.
    void systemSettingsOverTheStandIn()
    {
        // Created before the new sign-in and both saves, so that their log lines are captured for
        // the checks at the end.
        testsupport::LogCapture log(testsupport::LogCapture::Forward::Yes);
        // init() signed in without a server. This test needs one that stores records, so the app
        // is taken down and signed in again with the server started.
        m_app.reset();
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}, {.language = {}}));
        LockEditCalls calls = lockEditCalls();
        // The save calls stay the program's own; the group list alone is replaced by a failure, so
        // that the form has a stored group it cannot show.
        calls.groups = [] { return answerWith(core::RestResult::failure("Gruplar alınamadı.")); };
        KilitSistemGuncelle form(core::ServerRecord("kilit", {{"objectId", "kilitM06"},
                                                              {"name", "A-06"},
                                                              {"number", "6"},
                                                              {"sira", "6"},
                                                              {"userGroupId", "grupKurumsal"},
                                                              {"gender", "woman"},
                                                              {"isVip", true}}),
                                 calls);
        QTRY_VERIFY(!form.isLoading());
        // Reads the lock from the store at each call and returns its fields by value, so a check
        // sees the state at that moment. The lock has to exist, as the result is dereferenced
        // unchecked.
        const auto stored = [this] {
            return m_app->standin()
                .store()
                .get(testsupport::StandinFixture::kDemoAccountNo, "CabinetKilit", "kilitM06")
                ->fields;
        };
        form.secureCode()->setText("1111");
        form.name()->setText("A-06b");
        QCoro::Task<> refused = form.save();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isLoading(), 10000);
        // The new name was sent along with the wrong key, and the store must still have the old
        // one.
        QCOMPARE(stored().value("name").toString(), QStringLiteral("A-06"));
        QCOMPARE(form.secureCode()->text(), QStringLiteral("1111"));

        // The same form is used again: "A-06b" is still in the name input from the refused attempt
        // and goes out with this one. The blanks around the key must not make it wrong.
        form.secureCode()->setText(" 4821 ");
        form.setBroken(true);
        QCoro::Task<> saved = form.save();
        // Waits on the store instead of the form, because the changed name there is the proof that
        // the save arrived.
        QTRY_COMPARE_WITH_TIMEOUT(stored().value("name").toString(), QStringLiteral("A-06b"),
                                  10000);
        // Sent as "isBroken", stored under "broken".
        QVERIFY(stored().value("broken").toBool());
        QCOMPARE(stored().value("userGroupId").toString(), QStringLiteral("grupKurumsal"));
        QCOMPARE(stored().value("number").toString(), QStringLiteral("6"));
        // Checked last, so the lines of both attempts are covered. Searching for the bare digits
        // would also find the key as it was typed, with its blanks.
        QVERIFY(!log.contains(QStringLiteral("4821")));
        QVERIFY(!log.contains(QStringLiteral("1111")));
    }

    // "tekrar_dene" under a failed group list asks again; the list that comes shows the stored
    // group and the failure goes.
    void groupRetry()
    {
        Recorder recorder;
        // Counts the group requests and picks the answer: the first one fails, later ones return
        // "g1".
        int asked = 0;
        LockEditCalls calls = recorder.calls(groupsOf({}));
        calls.groups = [&asked] {
            return answerWith(++asked == 1 ? core::RestResult::failure("Gruplar alınamadı.")
                                           : groupsOf({"g1"}));
        };
        KilitSistemGuncelle form(
            core::ServerRecord("kilit", {{"objectId", "k1"}, {"userGroupId", "g1"}}), calls);
        // Shown because the retry below is pressed with a mouse click and not by calling a method.
        form.show();
        QTRY_VERIFY(form.groupError());
        // Looked up inside the error widget, so the button found is the one that belongs to the
        // group list.
        auto *again = form.groupError()->findChild<QWidget *>("tekrarDene");
        QVERIFY(again);
        QTest::mouseClick(again, Qt::LeftButton, {}, again->rect().center());
        // The second request is awaited before the loading state, since right after the click the
        // form may not be loading yet and the next check would pass too early.
        QTRY_COMPARE(asked, 2);
        QTRY_VERIFY(!form.isLoading());
        QVERIFY(!form.groupError());
        // The stored id was kept through the failure and matched against the new list, without the
        // user choosing anything.
        QCOMPARE(form.selectedGroup()->objectId(), QStringLiteral("g1"));
    }

    // Saves once untouched and once as broken. The form gets ids and no record, so it has no
    // stored values to start from and shows its defaults.
    void bulkUpdate()
    {
        Recorder recorder;
        KilitTopluGuncelle form({"k1", "k2", "k3"}, recorder.calls(groupsOf({"g1"})));
        QTRY_VERIFY(!form.isLoading());
        saveAndWait(form, recorder);
        core::OrderedJsonObject body = recorder.sent.takeFirst();
        QCOMPARE(body.value("kilitler").toArray().size(), 3);
        for (const char *key : {"isBroken", "isVip", "showDirect", "isRentable"})
            QCOMPARE(body.value(key), QJsonValue(false));
        QVERIFY(body.value("gender").isNull());
        // In contrast to the system form the group key is present even when nothing was chosen,
        // with null as its value.
        QVERIFY(body.contains("userGroupId") && body.value("userGroupId").isNull());

        // "bozuldu" leaves only itself and "kaydet"; the hidden values still go.
        form.setGroup(form.groups().first());
        // The group is chosen before the box is ticked, so the last check can show that a choice
        // survives its input being hidden.
        form.setBroken(true);
        // Polled, because the inputs may leave the form a little after the state has changed.
        QTRY_VERIFY(!form.findChild<QWidget *>("vip_dolap"));
        QVERIFY(form.findChild<QWidget *>("bozuldu"));
        QVERIFY(!form.findChild<QWidget *>("musteriGrubu"));
        saveAndWait(form, recorder);
        body = recorder.sent.takeFirst();
        QCOMPARE(body.value("isBroken"), QJsonValue(true));
        QCOMPARE(body.value("userGroupId").toString(), QStringLiteral("g1"));
    }

    // The generator refuses before asking, and a declined question sends nothing.
    void generatorRefusals_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("count");
        // The count is valid here, so the blank key is the one thing that can cause the refusal.
        QTest::newRow("blank key") << "  "
                                   << "3";
        // From here on the key is valid and the count is wrong: 0 is too few, 2.5 is not a whole
        // number and 301 is one over the limit of 300.
        QTest::newRow("0") << "4821"
                           << "0";
        QTest::newRow("2.5") << "4821"
                             << "2.5";
        QTest::newRow("301") << "4821"
                             << "301";
    }
    void generatorRefusals()
    {
        QFETCH(QString, key);
        QFETCH(QString, count);
        int sent = 0;
        KilitOlusturucu page(
            core::ServerRecord("Device", {{"objectId", "p1"}}),
            [&sent](QString, KilitAlanlari) {
                ++sent;
                return answerWith(core::RestResult::ok());
            },
            std::make_shared<ManualScheduler>());
        page.show();
        page.secureCode()->setText(key);
        page.count()->setText(count);
        QCoro::Task<> run = page.olustur();
        // Gives a question 50 ms to turn up and passes when none did. Without this wait a dialog
        // that opens slightly later would go unnoticed.
        QVERIFY(!waitVisible<widget::ConfirmDialog>({}, 50));
        QCOMPARE(sent, 0);
        // The page has three views: 0 is the form, 1 the run and 2 the result.
        QCOMPARE(page.shownView(), 0);
    }

    void generatorDeclined()
    {
        int sent = 0;
        KilitOlusturucu page(
            core::ServerRecord("Device", {{"objectId", "p1"}}),
            [&sent](QString, KilitAlanlari) {
                ++sent;
                return answerWith(core::RestResult::ok());
            },
            std::make_shared<ManualScheduler>());
        page.show();
        page.secureCode()->setText("4821");
        page.count()->setText("3");
        QCoro::Task<> run = page.olustur();
        QVERIFY(answer(false));
        // The wait of 0 ms makes this a plain look at the screen, repeated until the answered
        // dialog has gone.
        QTRY_VERIFY(!waitVisible<widget::ConfirmDialog>({}, 0));
        QCOMPARE(sent, 0);
        QCOMPARE(page.shownView(), 0);
        QCOMPARE(page.count()->text(), QStringLiteral("3"));
    }

    // The result follows the outcome: all created green, some refused orange, all refused red
    // with every lock listed.
    void generatorResult_data()
    {
        // One answer per request in the order they are sent; `listed` is the number of refusals
        // among them.
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("listed");
        QTest::newRow("all created") << QList<bool>{true, true, true} << "basarili" << 0;
        QTest::newRow("some refused") << QList<bool>{true, false, true} << "kismi_basarili" << 1;
        QTest::newRow("all refused") << QList<bool>{false, false, false} << "hata" << 3;
    }
    void generatorResult()
    {
        QFETCH(QList<bool>, answers);
        QFETCH(QString, heading);
        QFETCH(int, listed);
        // The page and the test share this scheduler, so the pauses between the requests pass when
        // the test says so and not by the clock.
        auto scheduler = std::make_shared<ManualScheduler>();
        QStringList names;
        KilitOlusturucu page(
            core::ServerRecord("Device", {{"objectId", "p1"}}),
            [&names, answers](QString, KilitAlanlari lock) {
                // The size of `names` before the append is the index of this request. value()
                // gives false past the end, so a fourth request would count as refused and show up
                // in the names.
                const bool ok = answers.value(int(names.size()));
                names.append(lock.name);
                return answerWith(ok ? core::RestResult::ok()
                                     : core::RestResult::failure("Numara dolu."));
            },
            scheduler);
        page.show();
        page.secureCode()->setText("4821");
        page.prefix()->setText("A");
        page.startNumber()->setText("10");
        page.count()->setText("3");
        QCoro::Task<> run = page.olustur();
        QVERIFY(answer(true));
        // The first request goes out after the confirmation without time being moved; the page is
        // then in its run view.
        QTRY_COMPARE(names.size(), 1);
        QCOMPARE(page.shownView(), 1);
        // The first two steps release the second and third request. The third step ends the pause
        // that follows the last one, and after that the result is shown.
        for (int i = 0; i < 3; ++i)
            scheduler->advance(std::chrono::milliseconds(50));
        QTRY_COMPARE(page.shownView(), 2);
        QCOMPARE(names, (QStringList{"A 10", "A 11", "A 12"}));
        QLabel *title = page.findChild<QLabel *>("sonuc");
        QVERIFY(title);
        QCOMPARE(title->text(), core::Lang::txt(heading));
        QWidget *list = page.findChild<QWidget *>("hataListesi");
        // Each refusal takes two labels, so three of them give 6 / 2 = 3. Without a refusal there
        // is no list widget, which counts as 0.
        QCOMPARE(list ? int(list->findChildren<QLabel *>().size()) / 2 : 0, listed);
    }

    // Closing the dialog in mid-run: the request in flight ends, no further one goes out.
    void generatorStopsWithItsDialog()
    {
        auto scheduler = std::make_shared<ManualScheduler>();
        int sent = 0;
        // On the heap, so that the test can delete the page in the middle of the run.
        auto *page = new KilitOlusturucu(
            core::ServerRecord("Device", {{"objectId", "p1"}}),
            [&sent](QString, KilitAlanlari) {
                ++sent;
                return answerWith(core::RestResult::ok());
            },
            scheduler);
        page->show();
        page->secureCode()->setText("4821");
        page->count()->setText("5");
        QCoro::Task<> run = page->olustur();
        QVERIFY(answer(true));
        QTRY_COMPARE(sent, 1);
        scheduler->advance(std::chrono::milliseconds(50));
        QTRY_COMPARE(sent, 2);
        // Two of five requests are out and the run is waiting in its pause, so the scheduler still
        // holds work when the page goes.
        delete page;
        // 250 ms is more than the three remaining locks would have needed at 50 ms apart.
        for (int i = 0; i < 5; ++i)
            scheduler->advance(std::chrono::milliseconds(50));
        // Keeps the event loop going for 100 ms and fails as soon as the count moves, which also
        // catches a request sent late from a queued event.
        QVERIFY(!QTest::qWaitFor([&] { return sent != 2; }, 100));
    }

    void screens()
    {
        const QString dir = testsupport::renderDir();
        if (dir.isEmpty())
            QSKIP("STRAVON_RENDER_DIR not set");
        const auto shoot = [&](QSize size, const QString &suffix) {
            Recorder recorder;
            // The group load fails on purpose, so the picture includes the error and its retry.
            KilitSistemGuncelle form(
                core::ServerRecord(
                    "kilit",
                    {{"objectId", "k1"}, {"name", "A-01"}, {"sira", "1"}, {"code", "C001"}}),
                recorder.calls(core::RestResult::failure("Gruplar alınamadı.")));
            form.resize(size);
            form.show();
            QTRY_VERIFY(!form.isLoading());
            QTRY_VERIFY(form.groupError());
            form.grab().save(dir + QStringLiteral("/cabinet-lock-system-") + suffix + ".png");
            auto scheduler = std::make_shared<ManualScheduler>();
            int sent = 0;
            KilitOlusturucu page(
                core::ServerRecord("Device", {{"objectId", "p1"}}),
                [&sent](QString, KilitAlanlari) {
                    // Refuses the second of three locks, so the result picture has both created
                    // locks and a listed reason.
                    return answerWith(++sent == 2 ? core::RestResult::failure(
                                                        "Bu numarada bir kilit panelde zaten var.")
                                                  : core::RestResult::ok());
                },
                scheduler);
            page.resize(size);
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            page.grab().save(dir + QStringLiteral("/cabinet-generator-form-") + suffix + ".png");
            page.secureCode()->setText("4821");
            page.count()->setText("3");
            QCoro::Task<> run = page.olustur();
            QVERIFY(answer(true));
            QTRY_COMPARE(sent, 1);
            // Taken after the first request and before time is moved, so the run stands still
            // while the picture is made.
            page.grab().save(dir + QStringLiteral("/cabinet-generator-run-") + suffix + ".png");
            for (int i = 0; i < 3; ++i)
                scheduler->advance(std::chrono::milliseconds(50));
            QTRY_COMPARE(page.shownView(), 2);
            page.grab().save(dir + QStringLiteral("/cabinet-generator-done-") + suffix + ".png");
        };
        shoot({1366, 768}, QStringLiteral("1366x768"));
        shoot({700, 900}, QStringLiteral("700x900"));
        testsupport::LanguageScope arabic(QStringLiteral("ar"));
        QApplication::setLayoutDirection(Qt::RightToLeft);
        shoot({700, 900}, QStringLiteral("ar"));
        // The direction belongs to the whole application and stays until it is set back, unlike
        // the form objects that end with the lambda.
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestLockForms)
#include "tst_lock_forms.moc"
