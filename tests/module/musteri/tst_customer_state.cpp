// The new and edit customer form states against the stand-in: the branch's lists, rules and
// custom fields, the sole trainer preselected, a branch change that keeps what was typed, a late
// reply of an earlier load dropped, a failed load that blocks saving, the rules enforced for a
// company at creation, the stored record read into the edit form with its name lock.

#include "core/async/latest_request.h"
#include "core/i18n/lang.h"
#include "module/musteri/notifier/edit_customer_notifier.h"
#include "module/musteri/notifier/new_customer_notifier.h"
#include "standin/record_store.h"
#include "support/answer_hold.h"
#include "support/await_within.h"
#include "support/signed_in_app.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <QTest>

using core::RestResult;
using core::ServerRecord;
using musteri::EditCustumerNotifier;
using musteri::NewCustomerNotifier;
using testsupport::awaitWithin;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
// The two branches are picked for their contrast. This one has a single trainer and a single
// representative, so both get preselected, and it leaves `eposta` optional.
const QString kMerkez = QStringLiteral("subeMerkez");
// This one has two trainers and two representatives, so neither is preselected, and it requires
// `eposta` and adds the custom field `ikinci_eposta`.
const QString kAtasehir = QStringLiteral("subeAtashr");

// Drives a task without a result to its end and says whether it got there. The task is wrapped in
// one that yields a bool, so that `awaitWithin` has a value to hand back. A true result only means
// that the load finished; whether it succeeded is read from `loadError` or `loaded`.
bool run(QCoro::Task<> task)
{
    bool done = false;
    // Task and flag are passed as parameters, not captured: parameters live in the coroutine's own
    // frame, while captures would sit in the temporary lambda object, which is gone by the time
    // the coroutine resumes.
    auto wrapped = [](QCoro::Task<> inner, bool *flag) -> QCoro::Task<bool> {
        co_await std::move(inner);
        *flag = true;
        co_return true;
    }(std::move(task), &done);
    return awaitWithin(std::move(wrapped)).has_value() && done;
}

// A reply that does not come in time turns into a failure with the text "timed out", so a test can
// read `success` or the message without first checking for a value.
RestResult result(QCoro::Task<RestResult> task)
{
    return awaitWithin(std::move(task)).value_or(RestResult::failure(QStringLiteral("timed out")));
}

// The id doubles as the branch name; the tests identify branches by id alone.
ServerRecord branch(const QString &id)
{
    return ServerRecord(QStringLiteral("Sube"), QJsonObject{{QStringLiteral("objectId"), id},
                                                            {QStringLiteral("branchName"), id}});
}

// Keeps the order of the records, so comparing against a list also checks the order in which
// trainers are offered.
QStringList ids(const QList<ServerRecord> &records)
{
    QStringList out;
    for (const ServerRecord &record : records)
        out.append(record.objectId());
    return out;
}

// A choice that was not made gives an empty string, so a comparison fails with a readable text and
// does not dereference null.
QString idOf(const musteri::Record &record)
{
    return record ? record->objectId() : QString();
}

QStringList fieldKeys(const QList<musteri::CustomField> &fields)
{
    QStringList out;
    for (const musteri::CustomField &field : fields)
        out.append(field.fieldKey);
    return out;
}

} // namespace

class TestCustomerState : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;

    StandinFixture &standin() { return m_app->standin(); }

    // A member stored on the stand-in; the id, with its registration time in `createdAt`.
    QString storeMember(const QJsonObject &fields, QDateTime *createdAt = nullptr)
    {
        // Written straight into the store, past the form and its rules. A test can so have a
        // member without a name or without a required custom field, which the form would refuse to
        // save.
        const standin::Record stored =
            standin().store().create(kDemo, QStringLiteral("_User"), fields);
        if (createdAt)
            *createdAt = stored.createdAt;
        return stored.objectId;
    }

private slots:
    // The tests compare messages with Turkish texts, so the language has to be loaded before the
    // first of them.
    void initTestCase() { core::Lang::load(QStringLiteral("tr")); }
    void init()
    {
        // Signed in as an administrator by default; only the last test changes this.
        m_app = SignedInApp::withServer(Staff::admin());
        // When this check fails, Qt Test skips the test function, which then never touches an app
        // that is not ready.
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup() { m_app.reset(); }

    void soleBranchAndTrainer();
    void branchChangeKeepsTyping();
    void staleBranchLoadDropped();
    void failedLoadBlocksCreate();
    void prospectVariant();
    void rulesAtCreation();
    void editLoadsRecord();
    void nameLockAtFifteenDays();
    void editFailedLoadKeepsInputs();
    void editBranchChangeKeepsTyping();
    void editStaleLoadDropped();
    void administratorRecordRefused();
};

void TestCustomerState::soleBranchAndTrainer()
{
    NewCustomerNotifier state;
    // With a single branch the choice is made at once, before anything is loaded.
    state.takeBranches({branch(kMerkez)});
    QCOMPARE(idOf(state.selectedBranch), kMerkez);
    // The loading flag is already set before `init()` starts and clears only when the load has
    // ended.
    QVERIFY(state.isLoading());
    QVERIFY(run(state.init(false, false)));
    QVERIFY(!state.isLoading());
    QVERIFY2(state.loadError.isEmpty(), qPrintable(state.loadError));
    // The lists come from the branch's reply. With one entry each, trainer and representative are
    // selected without the user's doing.
    QCOMPARE(ids(state.branchAntrenorler), QStringList{QStringLiteral("antrenorKdk1")});
    QCOMPARE(idOf(state.selectedAntrenor), QStringLiteral("antrenorKdk1"));
    QCOMPARE(idOf(state.selectedTemsilci), QStringLiteral("temsilciKdk1"));
    QVERIFY(!state.kanallar.isEmpty());
    QVERIFY(state.isFieldRequired(QStringLiteral("gsm_no")));
    QVERIFY(!state.isFieldRequired(QStringLiteral("eposta"))); // Ataşehir's own rule
    QVERIFY(fieldKeys(state.customFields).contains(QStringLiteral("veli_adi")));
    QVERIFY(!fieldKeys(state.customFields).contains(QStringLiteral("ikinci_eposta")));
    // Custom values live in two places: typed fields such as `boy_cm` have a text controller,
    // while a drop-down such as `hedef_program` has none and keeps its value in
    // `customFieldValues`.
    QVERIFY(state.customFieldControllers.contains(QStringLiteral("boy_cm")));
    QVERIFY(!state.customFieldControllers.contains(QStringLiteral("hedef_program")));

    // Several branches: none chosen, nothing loaded, the loading flag still clears.
    NewCustomerNotifier several;
    several.takeBranches({branch(kMerkez), branch(kAtasehir)});
    QVERIFY(!several.selectedBranch);
    QVERIFY(run(several.init(false, false)));
    QVERIFY(!several.isLoading());
    QVERIFY(several.meslekler.isEmpty() && several.antrenorler.isEmpty());
    // The one request belongs to the first notifier; the one with two branches and no choice must
    // not have asked the server at all.
    QCOMPARE(standin().requestCount(QStringLiteral("init-create-customer"), "GET"), 1);
}

void TestCustomerState::branchChangeKeepsTyping()
{
    NewCustomerNotifier state;
    state.takeBranches({branch(kMerkez), branch(kAtasehir)});
    // Choosing a branch loads its lists by itself; `init()` is not needed first.
    QVERIFY(run(state.setSelectedBranch(branch(kMerkez))));
    QVERIFY(!state.gruplar.isEmpty());
    state.adController->setText(QStringLiteral("AYŞE"));
    state.gsmNoController->setText(QStringLiteral("+905321112233"));
    state.isWoman = true;
    // Picked from the first branch's list. After the change the selection must have the id of the
    // first group in the newly loaded list, which holds because the group at the head of both
    // lists is the same one.
    state.selectedGrup = state.gruplar.first();
    // One value of each kind, typed and chosen, because the two are stored apart and both have to
    // outlive the reload.
    state.customFieldControllers.value(QStringLiteral("veli_adi"))->setText(QStringLiteral("Veli"));
    state.customFieldValues.insert(QStringLiteral("hedef_program"), QStringLiteral("kondisyon"));

    QVERIFY(run(state.setSelectedBranch(branch(kAtasehir))));
    QVERIFY(!state.isLoading());
    QCOMPARE(state.adController->text(), QStringLiteral("AYŞE"));
    QCOMPARE(state.gsmNoController->text(), QStringLiteral("+905321112233"));
    QVERIFY(state.isWoman);
    QCOMPARE(idOf(state.selectedGrup), state.gruplar.first().objectId());
    // The new branch's rules and fields; the typed custom values of fields it shares stay.
    QVERIFY(state.isFieldRequired(QStringLiteral("eposta")));
    QVERIFY(fieldKeys(state.customFields).contains(QStringLiteral("ikinci_eposta")));
    QCOMPARE(state.customFieldControllers.value(QStringLiteral("veli_adi"))->text(),
             QStringLiteral("Veli"));
    QCOMPARE(state.customFieldValues.value(QStringLiteral("hedef_program")).toString(),
             QStringLiteral("kondisyon"));
    // Two trainers and two representatives: none chosen.
    QCOMPARE(ids(state.branchAntrenorler),
             (QStringList{QStringLiteral("antrenorAts1"), QStringLiteral("antrenorAts2")}));
    QVERIFY(!state.selectedAntrenor && !state.selectedTemsilci);

    // The way back checks that nothing of the second branch lingers: its rule and its extra field
    // go, and the sole trainer is selected again although the selection was empty a moment ago.
    QVERIFY(run(state.setSelectedBranch(branch(kMerkez))));
    QCOMPARE(idOf(state.selectedAntrenor), QStringLiteral("antrenorKdk1"));
    QVERIFY(!state.isFieldRequired(QStringLiteral("eposta")));
    QVERIFY(!fieldKeys(state.customFields).contains(QStringLiteral("ikinci_eposta")));
}

// Two quick branch changes: the branch chosen last stays with its lists, whatever order the
// replies come in.
void TestCustomerState::staleBranchLoadDropped()
{
    NewCustomerNotifier state;
    state.takeBranches({branch(kMerkez), branch(kAtasehir)});
    testsupport::AnswerHold hold;
    // The real request still goes out; only its reply passes through `hold`, which can keep it
    // back. Both objects are captured by reference and live until the end of the function, as the
    // load needs them.
    state.loadSource = [&hold, &state](std::optional<QString> id) {
        return hold.pass(state.musteriProvider.initCreateCustomer(std::move(id)));
    };
    // Applies to the next reply only, so the second branch change gets through while the first one
    // waits.
    hold.holdNext();
    // Started but not awaited: a QCoro task runs at once up to its first suspension, so the
    // request is on its way while the test goes on.
    QCoro::Task<> first = state.setSelectedBranch(branch(kAtasehir));
    // The first reply must be the one held before the second change begins. Otherwise the hold
    // could catch the reply of the second, and the order under test would not arise.
    QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), 10000);
    QVERIFY(run(state.setSelectedBranch(branch(kMerkez))));
    QCOMPARE(ids(state.branchAntrenorler), QStringList{QStringLiteral("antrenorKdk1")});
    hold.release();
    // Waiting for the first task makes sure the late reply has been handled; checks made right
    // after the release could pass merely because it had not arrived yet.
    QVERIFY(run(std::move(first)));
    // Both replies went through, so the unchanged state below means that the late one was dropped
    // and not that it failed to come.
    QCOMPARE(hold.passed(), 2);
    QCOMPARE(idOf(state.selectedBranch), kMerkez);
    QCOMPARE(ids(state.branchAntrenorler), QStringList{QStringLiteral("antrenorKdk1")});
    // The required `eposta` would give away rules taken over from the late Ataşehir reply.
    QVERIFY(!state.isFieldRequired(QStringLiteral("eposta")));
    QVERIFY(!state.isLoading());
}

void TestCustomerState::failedLoadBlocksCreate()
{
    NewCustomerNotifier state;
    state.takeBranches({branch(kMerkez)});
    state.adController->setText(QStringLiteral("ALİ"));
    // Fails without contacting the server. The source's message has to reach `loadError`
    // unchanged.
    state.loadSource = [](std::optional<QString>) -> QCoro::Task<RestResult> {
        co_return RestResult::failure(QStringLiteral("Sunucuya ulaşılamadı"));
    };
    // A failed load still completes normally and clears the loading flag; the failure shows in
    // `loadError` alone.
    QVERIFY(run(state.init(false, false)));
    QVERIFY(!state.isLoading());
    QCOMPARE(state.loadError, QStringLiteral("Sunucuya ulaşılamadı"));
    QCOMPARE(state.adController->text(), QStringLiteral("ALİ"));
    const RestResult refused = result(state.createCustomer());
    QVERIFY(!refused.success && !refused.messageOr(QString()).isEmpty());
    QCOMPARE(standin().requestCount(QStringLiteral("create-customer"), "POST"), 0);

    // The retry loads the branch and clears the error.
    state.loadSource = {};
    // With `loadSource` emptied the notifier loads from the server again. The branch stayed
    // selected through the failure, so the retry needs neither `takeBranches()` nor `init()`.
    QVERIFY(run(state.initBranchSelects()));
    QVERIFY(state.loadError.isEmpty());
    QCOMPARE(idOf(state.selectedAntrenor), QStringLiteral("antrenorKdk1"));
}

// The CRM variant loads the lead categories and creates the prospect on its own path; it is
// refused without a representative.
void TestCustomerState::prospectVariant()
{
    NewCustomerNotifier state;
    state.takeBranches({branch(kAtasehir)});
    QVERIFY(run(state.init(true, true)));
    QVERIFY2(state.loadError.isEmpty(), qPrintable(state.loadError));
    QCOMPARE(state.categories.size(), 5); // two of the lead settings' seed
    QCOMPARE(standin().requestCount(QStringLiteral("yeni-potansiyel-musteri-hazirla"), "GET"), 1);
    QVERIFY(!state.selectedTemsilci); // two representatives serve Ataşehir

    // Everything else the branch asks of a company is filled in first, so that the missing
    // representative is the first thing creation can object to.
    state.isCompany = true;
    state.companyNameController->setText(QStringLiteral("ACME SPOR"));
    state.vatandaslikNoController->setText(QStringLiteral("1234567890"));
    state.epostaController->setText(QStringLiteral("bilgi@acme.com.tr")); // Ataşehir's rule
    QCOMPARE(result(state.createCustomer()).messageOr(QString()),
             core::Lang::txt(QStringLiteral("temsilci_secin")));
    // The two conditions are checked one after the other: once the representative is chosen, the
    // message moves on to the missing category.
    state.selectedTemsilci = state.branchTemsilciler.first();
    QCOMPARE(result(state.createCustomer()).messageOr(QString()),
             core::Lang::txt(QStringLiteral("lead_kategori_secin")));
    // The preparing request has a path that begins with the same words, but it is a GET and so
    // does not count here.
    QCOMPARE(standin().requestCount(QStringLiteral("yeni-potansiyel-musteri"), "POST"), 0);
    state.selectedCategory = state.categories.first();
    const RestResult created = result(state.createCustomer());
    QVERIFY2(created.success, qPrintable(created.messageOr(QString())));
    QVERIFY(!created.result.toObject().value(QStringLiteral("objectId")).toString().isEmpty());
}

// The branch's rules hold for a company as for a person; a saved record comes back with its id.
void TestCustomerState::rulesAtCreation()
{
    NewCustomerNotifier state;
    state.takeBranches({branch(kMerkez)});
    QVERIFY(run(state.init(false, false)));

    // Nothing but the company name is given, so the first rule to fail is the one on the tax
    // number.
    state.isCompany = true;
    state.companyNameController->setText(QStringLiteral("ACME SPOR"));
    const RestResult company = result(state.createCustomer());
    QCOMPARE(company.messageOr(QString()), QStringLiteral("Vergi numarası zorunludur"));

    // The same state is used on: each refused attempt leaves the inputs in place, and the test
    // fills one gap at a time. The GSM rule is reported before the rule on the custom field.
    state.isCompany = false;
    state.adController->setText(QStringLiteral("AYŞE"));
    state.soyadController->setText(QStringLiteral("YILMAZ"));
    QCOMPARE(result(state.createCustomer()).messageOr(QString()),
             QStringLiteral("GSM numarası zorunludur"));
    state.gsmNoController->setText(QStringLiteral("+905321112233"));
    QCOMPARE(result(state.createCustomer()).messageOr(QString()),
             QStringLiteral("Hedef program zorunludur"));
    // Three refusals so far, none of which sent a request.
    QCOMPARE(standin().requestCount(QStringLiteral("create-customer"), "POST"), 0);

    state.customFieldValues.insert(QStringLiteral("hedef_program"), QStringLiteral("kondisyon"));
    // Typed with blanks around the number, which must not keep the record from being accepted.
    state.customFieldControllers.value(QStringLiteral("boy_cm"))->setText(QStringLiteral(" 172 "));
    const RestResult created = result(state.createCustomer());
    QVERIFY2(created.success, qPrintable(created.messageOr(QString())));
    const QString id = created.result.toObject().value(QStringLiteral("objectId")).toString();
    QVERIFY(!id.isEmpty());
    // Read from the store and not from the reply, so the check covers what was really saved.
    const std::optional<standin::Record> stored =
        standin().store().get(kDemo, QStringLiteral("_User"), id);
    QVERIFY(stored);
    QCOMPARE(stored->fields.value(QStringLiteral("surname")).toString(), QStringLiteral("YILMAZ"));

    // A company with its tax number passes the same rules.
    state.isCompany = true;
    // For a company this input holds the tax number. The GSM number and the drop-down value are
    // still there from the person created above, so this was the only value lacking.
    state.vatandaslikNoController->setText(QStringLiteral("1234567890"));
    const RestResult companyCreated = result(state.createCustomer());
    QVERIFY2(companyCreated.success, qPrintable(companyCreated.messageOr(QString())));
}

void TestCustomerState::editLoadsRecord()
{
    // Covers the different shapes a stored value can have: plain text, a flag, a date object, a
    // trainer embedded as an object, and custom fields of text, number and boolean type. The
    // required `hedef_program` is left out on purpose for the save further down.
    const QString id = storeMember(QJsonObject{
        {QStringLiteral("uname"), QStringLiteral("Zeynep Nur Kaya")},
        {QStringLiteral("isWoman"), true},
        {QStringLiteral("email"), QStringLiteral("zeynep@ornek.com")},
        {QStringLiteral("gsmNo"), QStringLiteral("+905321112233")},
        {QStringLiteral("aboneAciklama"), QStringLiteral("  sabah  ")},
        {QStringLiteral("birthday"),
         QJsonObject{{QStringLiteral("__type"), QStringLiteral("Date")},
                     {QStringLiteral("iso"), QStringLiteral("1990-05-17T09:00:00.000Z")}}},
        {QStringLiteral("kanGrubu"), QStringLiteral("A RH +")},
        {QStringLiteral("branchId"), kMerkez},
        {QStringLiteral("antrenor"),
         QJsonObject{{QStringLiteral("objectId"), QStringLiteral("antrenorKdk1")},
                     {QStringLiteral("nameSurname"), QStringLiteral("Cem Yücel")}}},
        {QStringLiteral("customFields"),
         QJsonObject{{QStringLiteral("veli_adi"), QStringLiteral("Ahmet Kaya")},
                     {QStringLiteral("boy_cm"), 168},
                     {QStringLiteral("kvkk_onay"), true}}},
    });
    EditCustumerNotifier state;
    state.takeBranches({branch(kMerkez), branch(kAtasehir)});
    QVERIFY(run(state.editInit(id)));
    QVERIFY2(state.loaded, qPrintable(state.loadError));
    QVERIFY(!state.isLoading());
    // No stored name: the user name split, the last word as surname.
    QCOMPARE(state.adController->text(), QStringLiteral("Zeynep Nur"));
    QCOMPARE(state.soyadController->text(), QStringLiteral("Kaya"));
    // All four flags follow from the record: the stored address counts as valid without being
    // typed, and without `isPremium` the name stays open.
    QVERIFY(state.isWoman && state.isEmailValid && !state.isCompany && !state.isNameLocked);
    // Nine o'clock UTC falls on 17 May in every zone from UTC-9 to UTC+14, so the expected date
    // does not depend on the machine's time zone.
    QCOMPARE(state.dogumTarihController->text(), QStringLiteral("17/05/1990"));
    // The note is shown with its blanks, not trimmed.
    QCOMPARE(state.aciklamaController->text(), QStringLiteral("  sabah  "));
    // The blood group's text itself serves as the id of the option.
    QCOMPARE(idOf(state.selectedKanGrubu), QStringLiteral("A RH +"));
    QCOMPARE(idOf(state.selectedBranch), kMerkez);
    QCOMPARE(idOf(state.selectedAntrenor), QStringLiteral("antrenorKdk1"));
    QCOMPARE(ids(state.branchAntrenorler), QStringList{QStringLiteral("antrenorKdk1")});
    QCOMPARE(state.customFieldControllers.value(QStringLiteral("veli_adi"))->text(),
             QStringLiteral("Ahmet Kaya"));
    // The stored number 168 becomes the text "168" without decimals, ready for editing.
    QCOMPARE(state.customFieldControllers.value(QStringLiteral("boy_cm"))->text(),
             QStringLiteral("168"));
    // A boolean has no text input; it keeps its JSON type in the value map.
    QCOMPARE(state.customFieldValues.value(QStringLiteral("kvkk_onay")), QJsonValue(true));

    // The record saves back as loaded, once its required drop-down is chosen.
    QCOMPARE(result(state.updateCustomer()).messageOr(QString()),
             QStringLiteral("Hedef program zorunludur"));
    // The drop-down was the only obstacle; after this the update goes through.
    state.customFieldValues.insert(QStringLiteral("hedef_program"), QStringLiteral("kilo_verme"));
    state.soyadController->setText(QStringLiteral("KAYA-DEMİR"));
    const RestResult saved = result(state.updateCustomer());
    QVERIFY2(saved.success, qPrintable(saved.messageOr(QString())));
    const std::optional<standin::Record> stored =
        standin().store().get(kDemo, QStringLiteral("_User"), id);
    QCOMPARE(stored->fields.value(QStringLiteral("surname")).toString(),
             QStringLiteral("KAYA-DEMİR"));
    // The note was never edited, so loading and saving together must give back exactly what was
    // stored, blanks included.
    QCOMPARE(stored->fields.value(QStringLiteral("aboneAciklama")).toString(),
             QStringLiteral("  sabah  "));
}

void TestCustomerState::nameLockAtFifteenDays()
{
    // Days are counted by elapsed time, not by calendar date, and rounded down: noon on the 1st to
    // 11:59 on the 16th is one minute short of 15 days and gives 14.
    QCOMPARE(musteri::wholeDaysBetween(QDateTime(QDate(2026, 1, 1), QTime(12, 0)),
                                       QDateTime(QDate(2026, 1, 16), QTime(11, 59))),
             14);
    QCOMPARE(musteri::wholeDaysBetween(QDateTime(QDate(2026, 1, 1), QTime(12, 0)),
                                       QDateTime(QDate(2026, 1, 16), QTime(12, 0))),
             15);

    QDateTime createdAt;
    const QString premium =
        storeMember(QJsonObject{{QStringLiteral("name"), QStringLiteral("EMRE")},
                                {QStringLiteral("surname"), QStringLiteral("AK")},
                                {QStringLiteral("isPremium"), true}},
                    &createdAt);
    // Without `isPremium`, age alone must never lock the name.
    const QString plain =
        storeMember(QJsonObject{{QStringLiteral("name"), QStringLiteral("EMRE")}});
    struct Case
    {
        const char *name;
        QString id;
        qint64 minutesAfter;
        bool locked;
    };
    // In minutes: 14 * 1440 + 23 * 60 = 21540 is 14 whole days, still open; 15 * 1440 + 1 = 21601
    // is 15 whole days, locked. The lock therefore sets in at 15 days, not after them.
    const QList<Case> cases{
        {"premium, 14 days and 23 hours", premium, 14 * 1440 + 23 * 60, false},
        {"premium, 15 days", premium, 15 * 1440 + 1, true},
        {"not premium, 400 days", plain, 400 * 1440, false},
    };
    for (const Case &c : cases) {
        EditCustumerNotifier state;
        state.takeBranches({branch(kMerkez)});
        // The clock has to be replaced before `editInit()`, because the lock is worked out during
        // the load. `addSecs()` takes seconds, hence the factor 60.
        state.now = [&createdAt, &c] { return createdAt.addSecs(c.minutesAfter * 60); };
        QVERIFY(run(state.editInit(c.id)));
        QVERIFY2(state.loaded, c.name);
        QVERIFY2(state.isNameLocked == c.locked, c.name);
        QCOMPARE(state.adController->text(), QStringLiteral("EMRE"));
    }
}

void TestCustomerState::editFailedLoadKeepsInputs()
{
    EditCustumerNotifier state;
    state.takeBranches({branch(kMerkez)});
    // Typed before the load, to show that a failure does not overwrite or empty the input.
    state.adController->setText(QStringLiteral("ELLE YAZILDI"));
    // No member has this id, so the server side has nothing to return.
    QVERIFY(run(state.editInit(QStringLiteral("yokBoyleBiri"))));
    QVERIFY(!state.isLoading());
    QVERIFY(!state.loaded);
    QVERIFY(!state.loadError.isEmpty());
    QCOMPARE(state.adController->text(), QStringLiteral("ELLE YAZILDI"));
    QVERIFY(state.soyadController->text().isEmpty());

    const RestResult refused = result(state.updateCustomer());
    QVERIFY(!refused.success && !refused.messageOr(QString()).isEmpty());
    // Without a loaded record the update is refused before anything is sent.
    QCOMPARE(standin().requestCount(QStringLiteral("/edit-customer/yokBoyleBiri"), "POST"), 0);

    // A second load of an existing member that fails on the way (a reply without the lists)
    // leaves the inputs as they were, too.
    const QString id = storeMember(QJsonObject{{QStringLiteral("name"), QStringLiteral("SELİN")}});
    EditCustumerNotifier broken;
    // Marked as successful and carrying a customer, but none of the lists. The load has to treat
    // such a reply as failed.
    broken.loadSource = [](std::optional<QString>, QString) -> QCoro::Task<RestResult> {
        RestResult partial = RestResult::ok();
        partial.result = QJsonObject{{QStringLiteral("customer"),
                                      QJsonObject{{QStringLiteral("name"), QStringLiteral("X")}}}};
        co_return partial;
    };
    QVERIFY(run(broken.editInit(id)));
    QVERIFY(!broken.loaded && !broken.loadError.isEmpty());
    // The name "X" was in the reply and still must not show up: the inputs may only be filled once
    // the whole reply has proved usable.
    QVERIFY(broken.adController->text().isEmpty());
    QVERIFY(!result(broken.updateCustomer()).success);
}

void TestCustomerState::editBranchChangeKeepsTyping()
{
    const QString id = storeMember(QJsonObject{
        {QStringLiteral("name"), QStringLiteral("CAN")},
        {QStringLiteral("surname"), QStringLiteral("ER")},
        {QStringLiteral("gsmNo"), QStringLiteral("+905001112233")},
        {QStringLiteral("branchId"), kMerkez},
        {QStringLiteral("antrenor"),
         QJsonObject{{QStringLiteral("objectId"), QStringLiteral("antrenorKdk1")},
                     {QStringLiteral("nameSurname"), QStringLiteral("Cem Yücel")}}},
    });
    EditCustumerNotifier state;
    state.takeBranches({branch(kMerkez), branch(kAtasehir)});
    QVERIFY(run(state.editInit(id)));
    QVERIFY(state.loaded);
    // Changed after the load, so the input now differs from the stored "CAN".
    state.adController->setText(QStringLiteral("CANER"));
    state.isWoman = true;
    state.customFieldControllers.value(QStringLiteral("veli_adi"))->setText(QStringLiteral("Veli"));

    QVERIFY(run(state.setSelectedBranch(branch(kAtasehir))));
    QVERIFY(!state.isLoading());
    // The reload for the new branch brings lists and rules but must not read the record into the
    // inputs again, or "CAN" would replace "CANER". The untouched surname stays as loaded.
    QCOMPARE(state.adController->text(), QStringLiteral("CANER"));
    QCOMPARE(state.soyadController->text(), QStringLiteral("ER"));
    QVERIFY(state.isWoman);
    QCOMPARE(state.customFieldControllers.value(QStringLiteral("veli_adi"))->text(),
             QStringLiteral("Veli"));
    QCOMPARE(idOf(state.selectedBranch), kAtasehir);
    QVERIFY(state.isFieldRequired(QStringLiteral("eposta")));
    QCOMPARE(ids(state.branchAntrenorler),
             (QStringList{QStringLiteral("antrenorAts1"), QStringLiteral("antrenorAts2")}));
    QVERIFY(!state.selectedAntrenor); // the stored trainer does not serve Ataşehir

    // Back at the first branch its trainer is selected again, and the typed name has survived both
    // changes.
    QVERIFY(run(state.setSelectedBranch(branch(kMerkez))));
    QCOMPARE(idOf(state.selectedAntrenor), QStringLiteral("antrenorKdk1"));
    QCOMPARE(state.adController->text(), QStringLiteral("CANER"));
}

void TestCustomerState::editStaleLoadDropped()
{
    const QString id = storeMember(QJsonObject{{QStringLiteral("name"), QStringLiteral("DENİZ")},
                                               {QStringLiteral("branchId"), kMerkez}});
    EditCustumerNotifier state;
    state.takeBranches({branch(kMerkez), branch(kAtasehir)});
    QVERIFY(run(state.editInit(id)));
    QVERIFY(state.loaded);
    testsupport::AnswerHold hold;
    // Installed after the first load, so the hold sees only the replies to the two branch changes;
    // this is why the count below is 2.
    state.loadSource = [&hold, &state](std::optional<QString> branchId, QString userId) {
        return hold.pass(
            state.musteriProvider.initEditCustomer(std::move(branchId), std::move(userId)));
    };
    hold.holdNext();
    QCoro::Task<> first = state.setSelectedBranch(branch(kAtasehir));
    // As in the test for the new form, the first reply must be held before the second change
    // starts.
    QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), 10000);
    QVERIFY(run(state.setSelectedBranch(branch(kMerkez))));
    hold.release();
    // Only when the first task has ended is it certain that the late reply was handled.
    QVERIFY(run(std::move(first)));
    QCOMPARE(hold.passed(), 2);
    QCOMPARE(idOf(state.selectedBranch), kMerkez);
    QCOMPARE(ids(state.branchAntrenorler), QStringList{QStringLiteral("antrenorKdk1")});
    QVERIFY(!state.isFieldRequired(QStringLiteral("eposta")));
    QVERIFY(!state.isLoading());
}

// The client holds the record of an administrator back from a user it does not know as one,
// whatever the server would answer.
void TestCustomerState::administratorRecordRefused()
{
    // The user id is the administrator's, but the sign-in does not carry the administrator role.
    // Even asking for one's own record does not help then.
    m_app->signIn(Staff(), {.userId = StandinFixture::kAdminUserId});
    // Makes sure of the starting point: were the user still known as an administrator from
    // `init()`, the refusal could not be tested.
    QVERIFY(!core::AccountService::isAdmin());
    EditCustumerNotifier state;
    state.takeBranches({branch(kMerkez)});
    QVERIFY(run(state.editInit(StandinFixture::kAdminUserId)));
    QVERIFY(!state.loaded);
    QVERIFY(!state.loadError.isEmpty());
    // Nothing of the record may reach the inputs, not even when the load ends in an error.
    QVERIFY(state.adController->text().isEmpty() && state.gsmNoController->text().isEmpty());
    QVERIFY(!result(state.updateCustomer()).success);
    QCOMPARE(standin().requestCount(
                 QStringLiteral("/edit-customer/") + StandinFixture::kAdminUserId, "POST"),
             0);

    // The counter-check: the same record opens once the user is known as an administrator, so the
    // refusal above came from the role and not from a record that cannot be loaded.
    m_app->signIn(Staff::admin(), {.userId = StandinFixture::kAdminUserId});
    EditCustumerNotifier allowed;
    allowed.takeBranches({branch(kMerkez)});
    QVERIFY(run(allowed.editInit(StandinFixture::kAdminUserId)));
    QVERIFY2(allowed.loaded, qPrintable(allowed.loadError));
}

// The moc output is included below because the `Q_OBJECT` class is defined in this source file and
// not in a header.
QTEST_MAIN(TestCustomerState)
#include "tst_customer_state.moc"
