// Banks and bank accounts: the pure rules (branch choices and captions, the edit dialog's
// branch, what a form sends, balances), the page and the accounts' notifier with staged server
// calls (a refusal is one failure, an accepted change is saved even when the refresh after it
// fails, a failed branch list ends in a retry), the dialogs, and the stand-in's bank routes with
// the page over them.

#include "core/api/api_request.h"
#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/bank_rules.h"
#include "module/finans/notifier/page/banka_notifier.h"
#include "module/finans/public/bankalar.h"
#include "module/finans/view/widget/banka_hesap_duzenleme_dialog.h"
#include "module/finans/view/widget/banka_hesaplari_dialog.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "standin/record_store.h"
#include "support/kit_page_harness.h"
#include "support/language_scope.h"
#include "support/recording_routes.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "support/widget_waits.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoroTask>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <optional>

using namespace testsupport;
using core::Lang;
using core::RestResult;
using finans::BankaNotifier;
using recordlist::RecordFormDialog;
using recordlist::RecordListNotifier;
using recordlist::RecordListPage;
namespace bank = finans::bank;

namespace {

const QString kKadikoy = QStringLiteral("subeMerkez");
const QString kAtasehir = QStringLiteral("subeAtashr");
const QString kBostanci = QStringLiteral("subeBostnc"); // passive: not in the branch list

// With std::nullopt the "branchName" key is left out altogether instead of being written empty,
// which is how the rule tests get a branch that has an id and no name.
QJsonObject branchRecord(const QString &id, const std::optional<QString> &name)
{
    QJsonObject record{{QStringLiteral("objectId"), id}};
    if (name)
        record.insert(QStringLiteral("branchName"), *name);
    return record;
}

// An empty `branchId` leaves out both branch keys, and the rules read such a bank as belonging to
// every branch. A given id is written twice, as "branchId" and inside the "branch" object, so a
// test that needs the id alone inserts it by hand.
QJsonObject bankRecord(const QString &id, const QString &name, bool eft, bool pos,
                       const QString &branchId = {})
{
    QJsonObject record{{QStringLiteral("objectId"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("eft"), eft},
                       {QStringLiteral("pos"), pos}};
    if (!branchId.isEmpty()) {
        record.insert(QStringLiteral("branchId"), branchId);
        // The nested name is the same whatever the id. A form that shows "Eski Şube" must have
        // taken the caption from the bank's own record, since the staged branch lists hold no such
        // name.
        record.insert(QStringLiteral("branch"),
                      QJsonObject{{QStringLiteral("objectId"), branchId},
                                  {QStringLiteral("branchName"), QStringLiteral("Eski Şube")}});
    }
    return record;
}

// The array comes in by value so that the coroutine owns it. A QCoro task starts running at the
// call, and nothing here suspends, so the answer is ready as soon as the caller holds the task.
QCoro::Task<RestResult> stagedList(QJsonArray results)
{
    RestResult result = RestResult::ok();
    result.results = std::move(results);
    co_return result;
}

// The exception is kept in the returned task and raised where that task is awaited, so the code
// under test meets it at its co_await, as with a real call.
QCoro::Task<RestResult> stagedRefusal(QString message)
{
    // What a strict client does with a refusal.
    throw core::ApiException(std::move(message));
    // Control does not reach this statement, yet it is what makes the function a coroutine.
    // Without it the throw would leave the call itself, before any task existed to carry the
    // failure.
    co_return RestResult();
}

// The server as the notifier sees it: lists to hand out, refusals to raise, calls counted.
struct StagedServer
{
    // One branch, with the same id as kKadikoy. Tests that need an unlisted branch count on
    // kBostanci being absent from this default.
    QJsonArray branches{branchRecord(QStringLiteral("subeMerkez"), QStringLiteral("Kadıköy"))};
    QJsonArray banks;
    // Keyed by bank id. A bank without an entry gets an empty array from value(), so it answers as
    // a bank with no accounts and not as a failure.
    QHash<QString, QJsonArray> accounts;
    // A refusal is looked at when the call arrives, so setting or resetting one between two steps
    // changes how the next call ends. This one covers the branch list; the bank list itself has no
    // refusal.
    std::optional<QString> branchesRefusal;
    // Shared by the four writes: adding and updating a bank, adding and updating an account.
    std::optional<QString> changeRefusal;
    std::optional<QString> accountsRefusal;
    std::optional<QString> allAccountsRefusal;
    // Calls in the order they arrive. Reads of a whole list are logged by name alone, bank changes
    // with the bank's name after a colon, and calls about accounts with the bank or account id, so
    // one comparison can check both the order and the target.
    QStringList calls;
    // The last change sent: its id, branch, ticks and fields.
    QString lastId;
    // The starting values equal some expected ones, such as a null branch or false for EFT. A test
    // that expects those should also check `calls`, or it would pass with no request sent.
    QString lastBranch;
    bool lastEft = false;
    bool lastPos = false;
    finans::BankAccountFields lastAccount;

    // The lambdas hold `this`, so the server must outlive the page or notifier that got them. The
    // tests declare it first, and it is therefore destroyed last.
    finans::BankCalls bankCalls()
    {
        finans::BankCalls c;
        c.subeler = [this] {
            calls.append(QStringLiteral("subeler"));
            // The message is copied into the task, so a test may reset the refusal afterwards
            // without changing an answer already on its way.
            return branchesRefusal ? stagedRefusal(*branchesRefusal) : stagedList(branches);
        };
        c.bankalar = [this] {
            calls.append(QStringLiteral("bankalar"));
            return stagedList(banks);
        };
        c.bankaEkle = [this](QString branch, bool eft, QString name, bool pos) {
            // The name is logged as received. Since the forms are filled with padded names such as
            // "  Vakıf  ", an entry of "bankaEkle:Vakıf" shows that it was trimmed before it was
            // sent.
            calls.append(QStringLiteral("bankaEkle:") + name);
            lastBranch = branch;
            lastEft = eft;
            lastPos = pos;
            // The request is recorded before this choice is made, so the id, branch and ticks of a
            // refused change can be checked as well.
            return changeRefusal ? stagedRefusal(*changeRefusal) : stagedList({});
        };
        c.bankaGuncelle = [this](QString id, QString branch, bool eft, QString name, bool pos) {
            calls.append(QStringLiteral("bankaGuncelle:") + name);
            lastId = id;
            lastBranch = branch;
            lastEft = eft;
            lastPos = pos;
            return changeRefusal ? stagedRefusal(*changeRefusal) : stagedList({});
        };
        return c;
    }

    // The account half of the server, handed to BankaNotifier through setCalls(). It shares the
    // log and `changeRefusal` with bankCalls(), which puts bank and account calls into one
    // sequence.
    BankaNotifier::Calls calls_()
    {
        BankaNotifier::Calls c;
        c.hesaplar = [this](QString bankId) {
            calls.append(QStringLiteral("hesaplar:") + bankId);
            return accountsRefusal ? stagedRefusal(*accountsRefusal)
                                   : stagedList(accounts.value(bankId));
        };
        c.tumHesaplar = [this] {
            calls.append(QStringLiteral("tumHesaplar"));
            // A success carries an empty list. The tests look at when this call comes and at what
            // happens if it fails, not at its content.
            return allAccountsRefusal ? stagedRefusal(*allAccountsRefusal) : stagedList({});
        };
        c.hesapEkle = [this](QString bankId, finans::BankAccountFields fields) {
            calls.append(QStringLiteral("hesapEkle:") + bankId);
            lastAccount = fields;
            return changeRefusal ? stagedRefusal(*changeRefusal) : stagedList({});
        };
        c.hesapGuncelle = [this](QString accountId, finans::BankAccountFields fields) {
            calls.append(QStringLiteral("hesapGuncelle:") + accountId);
            lastId = accountId;
            lastAccount = fields;
            return changeRefusal ? stagedRefusal(*changeRefusal) : stagedList({});
        };
        return c;
    }
};

struct Messages
{
    // `errors` and `successes` split the notices by their flag, while `all` keeps them in one
    // sequence. When two notifiers are attached to the same object, that sequence shows which
    // notice came first across both.
    QStringList errors;
    QStringList successes;
    QStringList all;
    template <typename Notifier> void attach(Notifier &notifier)
    {
        // The lambda holds the address of this object, so it must stay where it is while the
        // notifier can still emit. Assigning a fresh value to it empties the lists and keeps the
        // connection working.
        QObject::connect(&notifier, &Notifier::messageShown, &notifier,
                         [this](const QString &text, bool isError) {
                             (isError ? errors : successes).append(text);
                             all.append(text);
                         });
    }
};

// Builds the notice expected for a failed call: the translated caption, a colon, then the server's
// message unchanged. Looking the caption up by key keeps the tests independent of its wording.
QString failureText(const char *key, const QString &message)
{
    return Lang::txt(QString::fromLatin1(key)) + QStringLiteral(": ") + message;
}

// Both halves are needed: a dialog that was rejected or not yet opened is invisible too, and the
// result tells those apart from a save.
bool isAccepted(QDialog *dialog)
{
    return !dialog->isVisible() && dialog->result() == QDialog::Accepted;
}

using testsupport::kLimit;

// The banks page over `server`, its notices and the accounts' collected in `messages`.
std::unique_ptr<RecordListPage> bankPage(StagedServer &server, Messages &messages,
                                         QSize size = QSize(1100, 760))
{
    // The lists answer on the next turn, as a server does, so the notices of the load the
    // factory starts are heard.
    finans::BankCalls calls = server.bankCalls();
    // The wrapper takes its own copy of the staged call before the member is overwritten. Writes
    // are not wrapped and still answer within the call.
    calls.subeler = [call = calls.subeler] { return testsupport::answerLater(call); };
    calls.bankalar = [call = calls.bankalar] { return testsupport::answerLater(call); };
    // The factory starts the first load, so whatever refusal or list that load should meet has to
    // be set on the server before bankPage() is called.
    std::unique_ptr<RecordListPage> page(finans::createBankalarPage({}, std::move(calls)));
    RecordListNotifier *notifier = &page->notifier();
    BankaNotifier *accounts = finans::bankAccountsOf(*page);
    // The account notifier comes into being with the page, so its calls are replaced afterwards,
    // before a test opens any bank's accounts.
    accounts->setCalls(server.calls_());
    messages.attach(*notifier);
    messages.attach(*accounts);
    page->resize(size);
    return page;
}

// Waits for the page's first load.
bool loaded(RecordListPage &page)
{
    // This relies on the load already running when the page is handed over; with no load in
    // progress it would return true at once. On a timeout it returns false, which the callers
    // verify.
    return QTest::qWaitFor([&page] { return !page.notifier().isLoading(); }, kLimit);
}

// The page's form for `record` (none: the add form).
QPointer<RecordFormDialog> openForm(RecordListPage &page, std::optional<QJsonObject> record)
{
    // The task is left running and the form is looked for instead, because the test has to fill in
    // and save the form while it is open.
    core::fireAndForget(page.showForm(std::move(record)), "test bank form");
    (void)QTest::qWaitFor([&page] { return page.openForm() != nullptr; }, kLimit);
    // The wait's own result is dropped: after a timeout this pointer is null, and the callers
    // check it before they use the form. The QPointer also turns null if the form is deleted on
    // closing.
    return page.openForm();
}

// Takes the QPointer by reference and tests it first, since a closed form may already be deleted
// by the time the wait looks at it again.
bool closed(const QPointer<RecordFormDialog> &form)
{
    return QTest::qWaitFor([&form] { return !form || !form->isVisible(); }, kLimit);
}

} // namespace

class TestFinansBanks : public QObject
{
    Q_OBJECT

    std::optional<ThemeFixture> m_theme;
    // Empty in the rule tests, which cleanup() allows for, since resetting an empty pointer or
    // optional does nothing.
    std::unique_ptr<SignedInApp> m_app;

    // Signs in without starting a server: the data comes from a StagedServer. The theme is put in
    // place before the app, and `staff` decides which editing controls a page offers.
    void signInLocal(const QJsonObject &staff, bool dark = false)
    {
        m_theme.emplace(QStringLiteral("standart"), dark);
        m_app = std::make_unique<SignedInApp>(
            SignedInApp::Options{.staff = staff, .freshContext = false});
    }

private slots:
    // Qt Test runs this after every test function and every data row, when the test's local pages
    // and dialogs are already gone. The app goes before the theme, the reverse of the order in
    // which signInLocal() creates them.
    void cleanup()
    {
        m_app.reset();
        m_theme.reset();
    }

    // ---- rules --------------------------------------------------------------------------------

    void branchCaptions_data()
    {
        QTest::addColumn<QString>("branchId");
        QTest::addColumn<QString>("caption");
        const QString all = Lang::txt(QStringLiteral("tum_subeler"));
        const QString unknown = Lang::txt(QStringLiteral("banka_sube_bilinmeyen"));
        QTest::newRow("none") << QString() << all;
        QTest::newRow("hepsi") << QStringLiteral("hepsi") << all;
        QTest::newRow("listed") << QStringLiteral("b1") << QStringLiteral("Kadıköy");
        // A branch that is listed without a name reads the same as an id that is not listed. The
        // choice list tells the two cases apart, with a caption of its own for the nameless
        // branch.
        QTest::newRow("listed without a name") << QStringLiteral("b2") << unknown;
        QTest::newRow("not listed") << QStringLiteral("b9") << unknown;
    }
    void branchCaptions()
    {
        QFETCH(QString, branchId);
        QFETCH(QString, caption);
        const QList<QJsonObject> branches{
            branchRecord(QStringLiteral("b1"), QStringLiteral("Kadıköy")),
            branchRecord(QStringLiteral("b2"), std::nullopt)};
        QCOMPARE(bank::shortBranchName(branches, branchId), caption);
    }

    // "hepsi" first; a branch without an id is not offered, one without a name is.
    void branchChoices()
    {
        QJsonObject noId{{QStringLiteral("branchName"), QStringLiteral("Kimliksiz")}};
        const auto choices =
            bank::branchChoices({branchRecord(QStringLiteral("b1"), QStringLiteral("Kadıköy")),
                                 noId, branchRecord(QStringLiteral("b2"), std::nullopt)});
        // Three records go in and the one without an id is dropped, so 2 branches plus the leading
        // "hepsi" make 3 choices.
        QCOMPARE(choices.size(), 3);
        QCOMPARE(choices.at(0).objectId, QStringLiteral("hepsi"));
        QCOMPARE(choices.at(1).label, QStringLiteral("Kadıköy"));
        QCOMPARE(choices.at(2).label, Lang::txt(QStringLiteral("banka_sube_adsiz")));
        // With no branches at all "every branch" is still there, and goes out as null.
        QCOMPARE(bank::branchChoices({}).size(), 1);
        // "hepsi" exists inside the form alone: the request turns it into a null branch, so the
        // server is not sent it as an id.
        QCOMPARE(bank::bankRequest({QStringLiteral(" Ziraat "), QStringLiteral("hepsi")})->branch,
                 QString());
    }

    // The edit dialog starts from the bank's own branch; one missing from the list is offered
    // and kept rather than turned into "every branch".
    void editDialogBranch_data()
    {
        QTest::addColumn<QJsonObject>("bank");
        QTest::addColumn<QString>("selected");
        // The list passed in holds one branch. With "hepsi" that makes 2 choices, and a bank whose
        // branch is not listed adds its own as a third.
        QTest::addColumn<int>("choices");
        QTest::newRow("listed") << bankRecord(QStringLiteral("k1"), QStringLiteral("A"), true, true,
                                              kKadikoy)
                                << kKadikoy << 2;
        QTest::newRow("unlisted kept")
            << bankRecord(QStringLiteral("k1"), QStringLiteral("A"), true, true, kBostanci)
            << kBostanci << 3;
        QTest::newRow("every branch")
            << bankRecord(QStringLiteral("k1"), QStringLiteral("A"), true, true) << "hepsi" << 2;
        // Here the bank carries the id with no "branch" object beside it. The id alone is enough
        // to select and keep the branch, although no name comes with it.
        QJsonObject idOnly = bankRecord(QStringLiteral("k1"), QStringLiteral("A"), true, true);
        idOnly.insert(QStringLiteral("branchId"), kAtasehir);
        QTest::newRow("branchId alone") << idOnly << kAtasehir << 3;
    }
    void editDialogBranch()
    {
        QFETCH(QJsonObject, bank);
        QFETCH(QString, selected);
        QFETCH(int, choices);
        // The local variable `bank` hides the namespace alias of the same name, but a name before
        // `::` is looked up among namespaces and types only, so `bank::` still means the rules
        // here.
        const bank::BranchSelection selection =
            bank::editSelection({branchRecord(kKadikoy, QStringLiteral("Kadıköy"))}, bank);
        QCOMPARE(selection.selected, selected);
        QCOMPARE(selection.choices.size(), choices);
        // Takes the selection on to the request: whatever the dialog starts with is sent back as
        // it was, apart from "hepsi", which becomes null. Saving without touching the branch
        // therefore leaves the bank's branch alone.
        QCOMPARE(bank::bankRequest({QStringLiteral("A"), selection.selected})->branch,
                 selected == QLatin1String("hepsi") ? QString() : selected);
    }

    // Texts are trimmed (blank ones go out as null), EFT and POS only where the bank has them.
    void accountRequest_data()
    {
        QTest::addColumn<bool>("bankEft");
        QTest::addColumn<bool>("bankPos");
        QTest::addColumn<bool>("eft");
        QTest::addColumn<bool>("pos");
        // The form in the test has both boxes ticked in every row, so the expected ticks are
        // simply what the bank offers.
        QTest::newRow("both offered") << true << true << true << true;
        QTest::newRow("POS-only bank") << false << true << false << true;
        QTest::newRow("EFT-only bank") << true << false << true << false;
        QTest::newRow("neither") << false << false << false << false;
    }
    void accountRequest()
    {
        QFETCH(bool, bankEft);
        QFETCH(bool, bankPos);
        QFETCH(bool, eft);
        QFETCH(bool, pos);
        const QJsonObject bank =
            bankRecord(QStringLiteral("k1"), QStringLiteral("A"), bankEft, bankPos);
        const auto fields =
            bank::accountRequest({QStringLiteral("  Ana Hesap "), QStringLiteral(" 123 "),
                                  QStringLiteral("   "), QString(), true, true},
                                 bank);
        QVERIFY(fields);
        QCOMPARE(fields->name, QStringLiteral("Ana Hesap"));
        QCOMPARE(fields->accountNo, QStringLiteral("123"));
        // An absent key would read as undefined, which differs from null. The comparison therefore
        // also proves that the body carries "bankIban" explicitly when the field held only spaces.
        QCOMPARE(finans::wire::bankAccountBody(*fields).value(QStringLiteral("bankIban")),
                 QJsonValue(QJsonValue::Null));
        QCOMPARE(fields->eft, eft);
        QCOMPARE(fields->pos, pos);
        // A name of nothing but spaces yields no request at all, so the caller has nothing it
        // could send.
        QVERIFY(!bank::accountRequest({QStringLiteral("   ")}, bank));
    }

    // The total is exact to the kuruş; a missing balance counts 0; cards show the plain number.
    void balances()
    {
        const QList<QJsonObject> accounts{QJsonObject{{QStringLiteral("balance"), 0.1}},
                                          QJsonObject{{QStringLiteral("balance"), 0.2}},
                                          QJsonObject{},
                                          QJsonObject{{QStringLiteral("balance"), -1250.5}}};
        // In kuruş the four accounts give 10, 20, 0 and -125050, so the total is -125020. Adding
        // 0.1 and 0.2 as doubles would not be exact, which is why the comparison is made on whole
        // kuruş.
        QCOMPARE(bank::totalBalance(accounts).kurus(), qint64(10 + 20 - 125050));
        QCOMPARE(bank::plainBalance(accounts.at(3)), QStringLiteral("-1250.5"));
        QCOMPARE(bank::plainBalance(accounts.at(2)), QStringLiteral("0"));
        QVERIFY(bank::accountBalance(accounts.at(3)) < core::Money());
    }

    // ---- page and notifier --------------------------------------------------------------------

    // The branch list fails: the banks are not asked for, the load ends and the page offers a
    // retry, which loads both.
    void failedBranchListEndsWithRetry()
    {
        signInLocal(Staff::admin());
        StagedServer server;
        // Set before the page is created, because the load it should break starts inside the
        // factory.
        server.branchesRefusal = QStringLiteral("Sunucuya ulaşılamadı");
        server.banks = {bankRecord(QStringLiteral("k1"), QStringLiteral("Ziraat"), true, true)};
        Messages messages;
        auto page = bankPage(server, messages);
        page->show();
        QVERIFY(loaded(*page));
        // One entry proves that the load stopped at the branches: the staged bank is there to be
        // fetched, but "bankalar" was not called.
        QCOMPARE(server.calls, QStringList{QStringLiteral("subeler")});
        const QString failure = failureText("subeler_yuklenirken_hata", *server.branchesRefusal);
        QCOMPARE(messages.errors, QStringList{failure});
        QCOMPARE(page->shownPanel(), page->errorView());
        QVERIFY2(page->errorLabel()->text().contains(failure),
                 qPrintable(page->errorLabel()->text()));

        server.branchesRefusal.reset();
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        // Waiting for the end of loading alone could succeed before the click has had any effect.
        // The count goes from 1 to 3, one failed call and two from the retry, so it shows that the
        // second load really ran.
        QTRY_VERIFY_WITH_TIMEOUT(server.calls.size() == 3 && !page->notifier().isLoading(), kLimit);
        QCOMPARE(server.calls.mid(1),
                 (QStringList{QStringLiteral("subeler"), QStringLiteral("bankalar")}));
        QVERIFY(!page->notifier().loadError());
        QCOMPARE(page->shownPanel(), page->listView());
        QCOMPARE(page->model()->rowCount(), 1);
    }

    // The change is accepted but the refresh after it fails: the success is told and then the
    // refresh's failure, never the add's error; the form closes. The ticks go out as ticked.
    void acceptedAddWithFailedRefreshIsNoFailedAdd()
    {
        signInLocal(Staff::admin());
        StagedServer server;
        Messages messages;
        auto page = bankPage(server, messages);
        page->show();
        QVERIFY(loaded(*page));

        // Set after the first load has succeeded, so the refusal strikes the reload that follows
        // the accepted add. That reload begins with the branches, which is why refusing them is
        // enough to fail it.
        server.branchesRefusal = QStringLiteral("Zaman aşımı");
        QPointer<RecordFormDialog> form = openForm(*page, std::nullopt);
        QVERIFY(form);
        // An untouched add form stands for every branch with no capability ticked. The test
        // changes just the name and the POS box, so the remaining values sent are the form's
        // defaults.
        QCOMPARE(form->controller(QStringLiteral("branch"))->text(), QStringLiteral("hepsi"));
        QVERIFY(!form->checkbox(QStringLiteral("eft"))->value());
        form->controller(QStringLiteral("name"))->setText(QStringLiteral("  Vakıf  "));
        form->checkbox(QStringLiteral("pos"))->box()->click();
        QVERIFY(form->checkbox(QStringLiteral("pos"))->value());
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(closed(form));
        QCOMPARE(server.calls.count(QStringLiteral("bankaEkle:Vakıf")), 1);
        QCOMPARE(server.lastBranch, QString());
        QCOMPARE(server.lastEft, false);
        QCOMPARE(server.lastPos, true);
        // The form closes without waiting for the refresh to end, so the notices are compared only
        // after loading has finished.
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        // Comparing the whole sequence fixes the order and rules out a third notice, such as one
        // that reports the add itself as failed.
        QCOMPARE(messages.all,
                 (QStringList{Lang::txt(QStringLiteral("banka_basariyla_eklendi")),
                              failureText("subeler_yuklenirken_hata", *server.branchesRefusal)}));
        QCOMPARE(page->shownPanel(), page->errorView());

        // The same for an account: saved, the dialog closes, nothing reports a failed add.
        messages = {};
        // bankPage() has already attached `messages` to this notifier. A second collector receives
        // the same signals and keeps the account's notices apart from those of the page.
        Messages accountMessages;
        BankaNotifier *notifier = finans::bankAccountsOf(*page);
        accountMessages.attach(*notifier);
        server.branchesRefusal.reset();
        server.allAccountsRefusal = QStringLiteral("Zaman aşımı");
        const QJsonObject bank =
            bankRecord(QStringLiteral("k1"), QStringLiteral("Ziraat"), true, false);
        // The dialog is on the stack with the page as its parent. It is declared after the page
        // and so destroyed first, which removes it from the parent's children before the parent
        // would delete them.
        finans::BankaHesaplariDialog accounts(page.get(), notifier, bank);
        accounts.open();
        accounts.setFormOpen(true);
        accounts.nameInput()->setText(QStringLiteral("Ana Hesap"));
        // waitFor() runs an event loop until the task is done, so the checks below see the state
        // after both the save and the failed reload.
        QCoro::waitFor(accounts.addAccount());
        QVERIFY(isAccepted(&accounts));
        QVERIFY(accounts.nameInput()->text().isEmpty());
        QVERIFY(!accountMessages.errors.contains(
            failureText("banka_hesabi_eklenirken_hata", *server.allAccountsRefusal)));
        QCOMPARE(accountMessages.successes,
                 QStringList{Lang::txt(QStringLiteral("banka_hesabi_basariyla_eklendi"))});
        QVERIFY(!notifier->isLoading());
    }

    // A refusal is one failure: the form or dialog stays open with what was filled in, nothing
    // is reloaded, and sending again sends again.
    void refusedChangesKeepTheirDialogs()
    {
        signInLocal(Staff::admin());
        StagedServer server;
        server.changeRefusal = QStringLiteral("Bu isimde bir banka zaten var.");
        Messages messages;
        auto page = bankPage(server, messages);
        page->show();
        QVERIFY(loaded(*page));
        // The first load has logged its own calls. Clearing them lets the comparison below show
        // that a refused add is the single call made, with no reload after it.
        server.calls.clear();
        BankaNotifier *notifier = finans::bankAccountsOf(*page);

        QPointer<RecordFormDialog> add = openForm(*page, std::nullopt);
        QVERIFY(add);
        add->controller(QStringLiteral("name"))->setText(QStringLiteral("Ziraat"));
        add->controller(QStringLiteral("branch"))->setText(kKadikoy);
        QCoro::waitFor(add->save());
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QVERIFY(add && add->isVisible());
        QCOMPARE(add->controller(QStringLiteral("name"))->text(), QStringLiteral("Ziraat"));
        QCOMPARE(add->controller(QStringLiteral("branch"))->text(), kKadikoy);
        QCOMPARE(server.calls, QStringList{QStringLiteral("bankaEkle:Ziraat")});
        // The server records a request before it refuses it, so the branch picked in the form can
        // be checked although nothing was saved.
        QCOMPARE(server.lastBranch, kKadikoy);
        QCOMPARE(messages.all,
                 QStringList{failureText("banka_eklenirken_hata", *server.changeRefusal)});

        const QJsonObject bank =
            bankRecord(QStringLiteral("k1"), QStringLiteral("Ziraat"), true, true);
        const QJsonObject account{{QStringLiteral("objectId"), QStringLiteral("h1")},
                                  {QStringLiteral("accountName"), QStringLiteral("Ana")},
                                  {QStringLiteral("eft"), true}};
        finans::HesapDuzenlemeDialog editor(page.get(), notifier, account, bank);
        editor.open();
        editor.nameInput()->setText(QStringLiteral("Ana Hesap"));
        QCoro::waitFor(editor.save());
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.nameInput()->text(), QStringLiteral("Ana Hesap"));
        QCOMPARE(server.lastId, QStringLiteral("h1"));
        // The notices of the bank form are still in the list, since one collector serves both
        // notifiers, so the newest entry is the one that belongs to this save.
        QCOMPARE(messages.all.last(),
                 failureText("banka_hesabi_guncellenirken_hata", *server.changeRefusal));

        finans::BankaHesaplariDialog accounts(page.get(), notifier, bank);
        accounts.open();
        accounts.setFormOpen(true);
        accounts.nameInput()->setText(QStringLiteral("Yeni"));
        accounts.ibanInput()->setText(QStringLiteral("TR00"));
        QCoro::waitFor(accounts.addAccount());
        QVERIFY(accounts.isVisible());
        QCOMPARE(accounts.ibanInput()->text(), QStringLiteral("TR00"));
        // isVisibleTo() asks whether the form part would show within its dialog, so it tells an
        // open form from a folded one.
        QVERIFY(accounts.form()->isVisibleTo(&accounts));
        QCOMPARE(messages.all.last(),
                 failureText("banka_hesabi_eklenirken_hata", *server.changeRefusal));

        // A blank name sends nothing: the bank form stays silently, the account form says why.
        server.calls.clear();
        // The bank form is still open after its refusal and is used again here, which also shows
        // that a refused save leaves it usable.
        add->controller(QStringLiteral("name"))->setText(QStringLiteral("   "));
        QCoro::waitFor(add->save());
        accounts.nameInput()->setText(QString());
        QCoro::waitFor(accounts.addAccount());
        QVERIFY(server.calls.isEmpty());
        QVERIFY(add->isVisible() && accounts.isVisible());
        add->reject();
    }

    // An update reloads the accounts of every bank opened so far, in the bank list's order.
    void accountUpdateReloadsEveryOpenedBank()
    {
        signInLocal(Staff::admin());
        StagedServer server;
        server.banks = {bankRecord(QStringLiteral("k1"), QStringLiteral("A"), true, true),
                        bankRecord(QStringLiteral("k2"), QStringLiteral("B"), true, true),
                        bankRecord(QStringLiteral("k3"), QStringLiteral("C"), true, true)};
        server.accounts.insert(QStringLiteral("k3"),
                               {QJsonObject{{QStringLiteral("objectId"), QStringLiteral("h3")},
                                            {QStringLiteral("balance"), 10}}});
        BankaNotifier notifier;
        notifier.setCalls(server.calls_());
        // The notifier works here without a page, so the bank list is given by hand. It supplies
        // the order in which opened banks are reloaded.
        notifier.setBanks(core::resultObjects(server.banks));
        // The banks are opened as k3, then k1, and k2 is left unopened. The reload below must come
        // as k1, k3: the list's order, not the order of opening, and without k2.
        QVERIFY(QCoro::waitFor(notifier.bankaHesaplariniaYukle(QStringLiteral("k3"))));
        QVERIFY(QCoro::waitFor(notifier.bankaHesaplariniaYukle(QStringLiteral("k1"))));
        QCOMPARE(notifier.hesaplar(QStringLiteral("k3")).size(), 1);
        server.calls.clear();
        QVERIFY(QCoro::waitFor(notifier.bankaHesapGuncelle(QString(), QString(), QString(), false,
                                                           QStringLiteral("h3"),
                                                           QStringLiteral("X"), false)));
        // The account changes first, then the list over every bank is read, then each opened
        // bank's own accounts. The update names no bank, so the notifier cannot narrow the reload
        // to one.
        QCOMPARE(server.calls,
                 (QStringList{QStringLiteral("hesapGuncelle:h3"), QStringLiteral("tumHesaplar"),
                              QStringLiteral("hesaplar:k1"), QStringLiteral("hesaplar:k3")}));

        // A failed account list keeps what was there and opens no dialog.
        server.accountsRefusal = QStringLiteral("Yetkiniz yok");
        QWidget window;
        // The static show() loads the accounts first and builds the dialog only if that worked.
        // With the refusal set, the window must have no such child afterwards.
        QCoro::waitFor(
            finans::BankaHesaplariDialog::show(&window, &notifier, server.banks.at(2).toObject()));
        QVERIFY(!window.findChild<finans::BankaHesaplariDialog *>());
        QCOMPARE(notifier.hesaplar(QStringLiteral("k3")).size(), 1);
    }

    // ---- dialogs and page -----------------------------------------------------------------------

    // An unlisted branch survives a save: a bank of a branch the list does not hold is saved
    // with that branch, not widened to every branch. The ticks start as the bank has them.
    void unlistedBranchSurvivesASave()
    {
        signInLocal(Staff::admin());
        StagedServer server;
        Messages messages;
        auto page = bankPage(server, messages);
        page->show();
        QVERIFY(loaded(*page));
        // The form is opened straight from this record, which is not in the server's bank list.
        // Its branch, kBostanci, is missing from the staged branches as well.
        const QJsonObject bank =
            bankRecord(QStringLiteral("k1"), QStringLiteral("Ziraat"), true, true, kBostanci);
        QPointer<RecordFormDialog> edit = openForm(*page, bank);
        QVERIFY(edit);
        QCOMPARE(edit->controller(QStringLiteral("branch"))->text(), kBostanci);
        // The caption comes from the "branch" object of the bank itself, the one place where this
        // branch has a name.
        QCOMPARE(edit->dropDown(QStringLiteral("branch"))->shownText(),
                 QStringLiteral("Eski Şube"));
        QVERIFY(edit->checkbox(QStringLiteral("eft"))->value());
        QVERIFY(edit->checkbox(QStringLiteral("pos"))->value());
        // Unticking one box while the other keeps its start value shows that the two are sent
        // separately: EFT goes out true and POS false.
        edit->checkbox(QStringLiteral("pos"))->box()->click();
        QTest::mouseClick(edit->saveButton(), Qt::LeftButton);
        QVERIFY(closed(edit));
        QCOMPARE(server.lastId, QStringLiteral("k1"));
        QCOMPARE(server.lastBranch, kBostanci);
        QCOMPARE(server.lastEft, true);
        QCOMPARE(server.lastPos, false);
        QCOMPARE(messages.successes,
                 QStringList{Lang::txt(QStringLiteral("banka_basariyla_guncellendi"))});
    }

    // Where the bank lacks a capability the box stays unticked whatever is tapped, says so, and
    // the account goes out without it; an account that held it is saved without it.
    void capabilityBoxesFollowTheBank()
    {
        signInLocal(Staff::admin());
        StagedServer server;
        BankaNotifier notifier;
        notifier.setCalls(server.calls_());
        QWidget window;
        window.resize(900, 700);
        const QJsonObject posOnly =
            bankRecord(QStringLiteral("k2"), QStringLiteral("Kuzey"), false, true);
        finans::BankaHesaplariDialog accounts(&window, &notifier, posOnly);
        // Both boxes are clicked once from their unticked start. The POS box turns on, and the EFT
        // box, which this bank does not offer, ignores the click.
        accounts.setFormOpen(true);
        accounts.eftBox()->box()->click();
        accounts.posBox()->box()->click();
        QVERIFY(!accounts.eftBox()->value());
        QVERIFY(accounts.posBox()->value());
        QVERIFY(accounts.eftBox()->labelButton()->text().endsWith(
            QStringLiteral(" (") + Lang::txt(QStringLiteral("desteklenmiyor")) + u')'));
        accounts.nameInput()->setText(QStringLiteral("POS"));
        QCoro::waitFor(accounts.addAccount());
        QCOMPARE(server.lastAccount.eft, false);
        QCOMPARE(server.lastAccount.pos, true);

        const QJsonObject account{{QStringLiteral("objectId"), QStringLiteral("h1")},
                                  {QStringLiteral("accountName"), QStringLiteral("Eski")},
                                  {QStringLiteral("eft"), true},
                                  {QStringLiteral("pos"), true}};
        // The account holds both capabilities but its bank offers POS alone, so the editor starts
        // with EFT off. Saving with nothing touched is enough to drop it from the account.
        finans::HesapDuzenlemeDialog editor(&window, &notifier, account, posOnly);
        QVERIFY(!editor.eftBox()->value());
        QVERIFY(editor.posBox()->value());
        QCoro::waitFor(editor.save());
        QCOMPARE(server.lastAccount.eft, false);
        QCOMPARE(server.lastAccount.pos, true);
    }

    // The dialog's summary and cards: count, money total, plain balances coloured by sign, the
    // empty state for a bank without accounts.
    void accountsDialogShowsTheBanksAccounts()
    {
        signInLocal(Staff::admin());
        StagedServer server;
        server.accounts.insert(QStringLiteral("k1"),
                               {QJsonObject{{QStringLiteral("objectId"), QStringLiteral("h1")},
                                            {QStringLiteral("accountName"), QStringLiteral("TL")},
                                            {QStringLiteral("bankIban"), QStringLiteral("TR12")},
                                            {QStringLiteral("balance"), 1250.5},
                                            {QStringLiteral("pos"), true}},
                                QJsonObject{{QStringLiteral("objectId"), QStringLiteral("h2")},
                                            {QStringLiteral("accountName"), QStringLiteral("USD")},
                                            {QStringLiteral("balance"), -50}}});
        BankaNotifier notifier;
        notifier.setCalls(server.calls_());
        // The dialogs show what the notifier already holds, so the accounts are loaded before one
        // is built. Bank k9 below is not loaded and therefore shows the empty state.
        QVERIFY(QCoro::waitFor(notifier.bankaHesaplariniaYukle(QStringLiteral("k1"))));
        QWidget window;
        window.resize(900, 700);
        finans::BankaHesaplariDialog dialog(
            &window, &notifier, bankRecord(QStringLiteral("k1"), QStringLiteral("Z"), true, true));
        QCOMPARE(dialog.countLabel()->text(), QStringLiteral("2"));
        // 1250.50 minus 50.00 is 1200.50, written as money with a thousands dot and a decimal
        // comma. The cards use the plain number instead, so 1250.5 appears there ungrouped.
        QCOMPARE(dialog.totalLabel()->text(), QStringLiteral("1.200,50 ₺"));
        const QList<QWidget *> cards = dialog.accountCards();
        QCOMPARE(cards.size(), 2);
        auto *first = cards.at(0)->findChild<QLabel *>(QStringLiteral("hesapBakiye"));
        auto *second = cards.at(1)->findChild<QLabel *>(QStringLiteral("hesapBakiye"));
        QCOMPARE(first->text(), QStringLiteral("1250.5 ₺"));
        QVERIFY(!first->property("negative").toBool());
        QVERIFY(second->property("negative").toBool());
        // The second account has neither an IBAN nor a capability. Its IBAN label is left out
        // rather than left blank, and a marker takes the place of the capability tags.
        QVERIFY(!cards.at(1)->findChild<QLabel *>(QStringLiteral("hesapIbanText")));
        QVERIFY(cards.at(1)->findChild<QLabel *>(QStringLiteral("ozellikYok")));

        finans::BankaHesaplariDialog empty(
            &window, &notifier, bankRecord(QStringLiteral("k9"), QStringLiteral("Y"), true, true));
        QCOMPARE(empty.countLabel()->text(), QStringLiteral("0"));
        QVERIFY(empty.findChild<QWidget *>(QStringLiteral("bankaHesapEmpty")));
    }

    // Without "bankaDuzenleme": no add button, no edit buttons, the accounts still open.
    // In dark mode the summary's figures were the template's dark primary on the dark card.
    void summaryFiguresReadInDarkMode()
    {
        signInLocal(Staff::admin(), true);
        StagedServer server;
        server.accounts.insert(QStringLiteral("k1"),
                               {QJsonObject{{QStringLiteral("objectId"), QStringLiteral("h1")},
                                            {QStringLiteral("accountName"), QStringLiteral("TL")},
                                            {QStringLiteral("balance"), 1250.5}}});
        BankaNotifier notifier;
        notifier.setCalls(server.calls_());
        QVERIFY(QCoro::waitFor(notifier.bankaHesaplariniaYukle(QStringLiteral("k1"))));
        QWidget window;
        window.resize(900, 700);
        window.show();
        finans::BankaHesaplariDialog dialog(
            &window, &notifier, bankRecord(QStringLiteral("k1"), QStringLiteral("Z"), true, true));
        // The dialog class has a static show() of its own, which hides the inherited one. The
        // qualified name is needed to reach the ordinary member function.
        dialog.QDialog::show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *summary = dialog.findChild<QWidget *>(QStringLiteral("bankaHesapOzet"));
        QVERIFY(summary);
        const QImage shot = dialog.card()->grab().toImage();
        for (QLabel *figure : {dialog.countLabel(), dialog.totalLabel()}) {
            // The picture is of the card, not of the dialog, so the label's position has to be
            // mapped into the card before its pixels are read.
            const QRect where(figure->mapTo(dialog.card(), QPoint(0, 0)), figure->size());
            // The pixel just inside the label's corner is taken as its background, and the
            // strongest contrast found within the label is measured against it. On failure the
            // measured value is printed.
            const QColor ground = shot.pixelColor(where.left() + 1, where.top() + 1);
            const qreal contrast = strongestContrast(shot, where, ground);
            QVERIFY2(contrast >= tmpl::kTextContrast, qPrintable(QString::number(contrast)));
        }
    }

    void readOnlyUserSeesNoEditing()
    {
        // The one right granted opens the page but brings no editing with it. An admin would see
        // the add and edit buttons that are checked for here.
        signInLocal(Staff().grant(QStringLiteral("finans-bankalar")));
        StagedServer server;
        server.banks = {bankRecord(QStringLiteral("k1"), QStringLiteral("Ziraat"), false, false)};
        Messages messages;
        auto page = bankPage(server, messages, QSize(1000, 700));
        page->show();
        QVERIFY(loaded(*page));
        QVERIFY(!page->addButton());
        QCOMPARE(page->model()->rowCount(), 1);
        QVERIFY(page->editArea(0).isNull());
        const QRect card = page->listView()->visualRect(page->model()->index(0));
        // The click lands a little inside the card's top left corner. With no edit area on the
        // card, it opens the accounts.
        QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {},
                          card.topLeft() + QPoint(40, 30));
        QTRY_VERIFY_WITH_TIMEOUT(server.calls.contains(QStringLiteral("hesaplar:k1")), kLimit);
        // The dialog follows the account call in a later step, so it gets a wait of its own after
        // the call has been seen.
        QTRY_VERIFY_WITH_TIMEOUT(page->window()->findChild<finans::BankaHesaplariDialog *>(),
                                 kLimit);
        auto *dialog = page->window()->findChild<finans::BankaHesaplariDialog *>();
        QVERIFY(!dialog->openFormButton());
        dialog->reject();
    }

    // The page, the accounts dialog and the editor at the two window sizes and in Arabic (dark):
    // nothing scrolls sideways, the edit button sits at the card's far end (mirrored in Arabic).
    // Renders go to STRAVON_RENDER_DIR when it is set.
    void facesAtWindowSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("1366x768 tr") << QSize(1366, 768) << QStringLiteral("tr");
        QTest::newRow("700x900 tr") << QSize(700, 900) << QStringLiteral("tr");
        QTest::newRow("700x900 ar") << QSize(700, 900) << QStringLiteral("ar");
    }
    void facesAtWindowSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Arabic in the dark mode: the mirrored cards in the dark colours.
        signInLocal(Staff::admin(), language == QLatin1String("ar"));
        // The language must be in force before the page is built and stay so while it lives.
        // Declared before the page, the scope ends after it.
        const testsupport::LanguageScope languageScope(language);
        const bool rightToLeft = languageScope.rightToLeft();
        StagedServer server;
        server.branches = {branchRecord(kKadikoy, QStringLiteral("Kadıköy Merkez Şube")),
                           branchRecord(kAtasehir, QStringLiteral("Ataşehir Şube"))};
        server.banks = {
            bankRecord(QStringLiteral("k1"), QStringLiteral("Demo Bankası"), true, true),
            bankRecord(QStringLiteral("k2"), QStringLiteral("Kuzey Katılım Bankası"), false, true,
                       kAtasehir),
            bankRecord(QStringLiteral("k3"), QStringLiteral("Eski Banka"), false, false, kKadikoy)};
        server.accounts.insert(
            QStringLiteral("k1"),
            {QJsonObject{
                 {QStringLiteral("objectId"), QStringLiteral("h1")},
                 {QStringLiteral("accountName"), QStringLiteral("Demo Bankası TL Hesabı")},
                 {QStringLiteral("bankIban"), QStringLiteral("TR33 0006 1005 1978 6457 8413 26")},
                 {QStringLiteral("bankAccountNo"), QStringLiteral("77120045")},
                 {QStringLiteral("balance"), 18250.75},
                 {QStringLiteral("eft"), true},
                 {QStringLiteral("pos"), true}},
             QJsonObject{{QStringLiteral("objectId"), QStringLiteral("h2")},
                         {QStringLiteral("accountName"), QStringLiteral("USD Hesabı")},
                         {QStringLiteral("balance"), -320}}});
        Messages messages;
        auto page = bankPage(server, messages, size);
        BankaNotifier *notifier = finans::bankAccountsOf(*page);
        page->show();
        QVERIFY(loaded(*page));
        QListView *list = page->listView();
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        QCOMPARE(page->model()->rowCount(), 3);
        const QRect card = list->visualRect(page->model()->index(0));
        QVERIFY(card.right() <= list->viewport()->width());
        const QRect edit = page->editArea(0);
        QVERIFY(!edit.isNull());
        QVERIFY(card.contains(edit));
        const int editCentre = edit.center().x() - card.left();
        // The button's centre must lie in the outer quarter of the card. On a card 1000 wide that
        // is beyond 750, or below 250 when the layout runs right to left.
        QVERIFY(rightToLeft ? editCentre < card.width() / 4 : editCentre > card.width() * 3 / 4);

        const QString renders = testsupport::renderDir();
        // Does nothing when no render folder is set, so the layout checks run either way. The
        // names tell the rows apart, for example "banks-page-1366x768-tr.png".
        const auto save = [&](QWidget *what, const char *topic) {
            if (renders.isEmpty())
                return;
            what->grab().save(QStringLiteral("%1/banks-%2-%3x%4-%5.png")
                                  .arg(renders, QString::fromLatin1(topic))
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(language));
        };
        save(page.get(), "page");
        QVERIFY(QCoro::waitFor(notifier->bankaHesaplariniaYukle(QStringLiteral("k1"))));
        finans::BankaHesaplariDialog accounts(page.get(), notifier, server.banks.at(0).toObject());
        accounts.open();
        accounts.setFormOpen(true);
        QVERIFY(testsupport::laidOut(&accounts));
        QCOMPARE(accounts.accountCards().size(), 2);
        save(&accounts, "accounts");
        // The account has both capabilities, but the bank passed in is the second one, which lacks
        // EFT. The editor is thus drawn with one unsupported box and one normal box.
        finans::HesapDuzenlemeDialog editor(
            &accounts, notifier, server.accounts.value(QStringLiteral("k1")).at(0).toObject(),
            server.banks.at(1).toObject());
        editor.open();
        QVERIFY(testsupport::laidOut(&editor));
        save(&editor, "editor");
        editor.reject();
        accounts.reject();
        QPointer<RecordFormDialog> edit2 = openForm(*page, server.banks.at(1).toObject());
        QVERIFY(edit2);
        QVERIFY(testsupport::laidOut(edit2.data()));
        save(edit2, "edit");
        edit2->reject();
    }

    // ---- stand-in -------------------------------------------------------------------------------

    // The routes: reads for staff, the bank's branch as an object, an unknown branch refused,
    // capabilities enforced on accounts and carried down when the bank drops one, balances exact.
    void standinBankRoutes()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        finans::FinansApi api;

        const RestResult banks = QCoro::waitFor(api.getBankalar());
        QStringList names;
        for (const QJsonValue &value : banks.results)
            names.append(value.toObject().value(QStringLiteral("name")).toString());
        QCOMPARE(names, (QStringList{QStringLiteral("Demo Bankası"),
                                     QStringLiteral("Kuzey Katılım Bankası")}));
        const QJsonObject kuzey = banks.results.at(1).toObject();
        QCOMPARE(
            kuzey.value(QStringLiteral("branch")).toObject().value(QStringLiteral("branchName")),
            QJsonValue(QStringLiteral("Ataşehir Şube")));

        // Awaits the task and returns the text it threw. A call that is accepted gives an empty
        // string, so it fails the comparison with the expected message.
        const auto refusal = [](QCoro::Task<RestResult> task) {
            return awaitOutcome(std::move(task)).thrown.value_or(QString());
        };
        QCOMPARE(refusal(api.bankaEkle(QStringLiteral("subeYok"), true, QStringLiteral("X"), true)),
                 QStringLiteral("Şube bulunamadı."));
        QCOMPARE(refusal(api.bankaHesapEkle(QStringLiteral("bankaKuzeyPos"),
                                            {QStringLiteral("E"), {}, {}, {}, true, false})),
                 QStringLiteral("Bu banka EFT desteklemiyor."));

        // A new account of the POS-only bank, with two movements: its balance to the kuruş.
        QVERIFY(QCoro::waitFor(
                    api.bankaHesapEkle(
                        QStringLiteral("bankaKuzeyPos"),
                        {QStringLiteral(" Test "), QStringLiteral("42"), {}, {}, false, true}))
                    .success);
        standin::RecordStore &store = m_app->standin().store();
        QString accountId;
        // The test looks the new account up in the store by name to get its id. It was sent as "
        // Test " and is found as "Test", which shows the name was trimmed on the way.
        for (const standin::Record &account :
             store.list(QStringLiteral("100200"), QStringLiteral("BankaHesap"))) {
            if (account.fields.value(QStringLiteral("accountName")) == QLatin1String("Test"))
                accountId = account.objectId;
        }
        QVERIFY(!accountId.isEmpty());
        // 150.10 in minus 50.05 out leaves 100.05. The third movement is cancelled and must not
        // count; with it the balance would be 1099.05.
        store.create(QStringLiteral("100200"), QStringLiteral("FinansHareket"),
                     {{"hesapId", accountId}, {"direction", "in"}, {"meblag", 150.10}});
        store.create(QStringLiteral("100200"), QStringLiteral("FinansHareket"),
                     {{"hesapId", accountId}, {"direction", "out"}, {"meblag", 50.05}});
        store.create(
            QStringLiteral("100200"), QStringLiteral("FinansHareket"),
            {{"hesapId", accountId}, {"direction", "in"}, {"meblag", 999}, {"cancel", true}});
        // Stays empty if the account is missing from the list, and the balance check then fails on
        // 0.
        QJsonObject created;
        for (const QJsonValue &value :
             QCoro::waitFor(api.getBankaHesaplari(QStringLiteral("bankaKuzeyPos"))).results) {
            if (value.toObject().value(QStringLiteral("objectId")) == accountId)
                created = value.toObject();
        }
        QCOMPARE(created.value(QStringLiteral("balance")).toDouble(), 100.05);
        QCOMPARE(created.value(QStringLiteral("pos")), QJsonValue(true));
        // The IBAN was sent without a value, and the answer leaves the key out instead of carrying
        // a null.
        QVERIFY(!created.contains(QStringLiteral("bankIban")));

        // The bank drops POS: its accounts drop it with it.
        QVERIFY(QCoro::waitFor(api.bankaGuncelle(QStringLiteral("bankaKuzeyPos"), kAtasehir, false,
                                                 QStringLiteral("Kuzey Katılım Bankası"), false))
                    .success);
        // The update names the bank alone. Reading the account from the store shows that its own
        // POS flag was changed there, not merely hidden in an answer.
        QCOMPARE(store.get(QStringLiteral("100200"), QStringLiteral("BankaHesap"), accountId)
                     ->fields.value(QStringLiteral("pos")),
                 QJsonValue(false));

        // Staff without "bankaDuzenleme" read but do not write.
        StandinFixture &standin = m_app->standin();
        auto client = standin.newStaffClient({});
        // The same client, with no rights granted, is answered 200 on the read and 403 on the
        // write, so the refusal comes from the missing right and not from the sign-in.
        QCOMPARE(client->getNow(standin.tenantUrl(QStringLiteral("finans/bankalar"))).status, 200);
        QCOMPARE(client
                     ->postNow(standin.tenantUrl(QStringLiteral("finans/banka/ekle")),
                               QJsonObject{{"name", "Y"},
                                           {"eft", true},
                                           {"pos", true},
                                           {"branch", QJsonValue::Null}})
                     .status,
                 403);
    }

    // The page over the stand-in: a bank of the passive branch keeps it through an edit.
    void standinPageKeepsAPassiveBranch()
    {
        m_theme.emplace();
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{
            .staff = Staff::admin(), .startServer = true, .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        standin::RecordStore &store = m_app->standin().store();
        // Written straight into the store, so no route checks the branch. It has to be there
        // before the page is created, because the factory starts the load.
        store.create(
            QStringLiteral("100200"), QStringLiteral("Banka"),
            {{"name", "Bostancı Bankası"}, {"branchId", kBostanci}, {"eft", true}, {"pos", false}},
            QStringLiteral("bankaBostanci"));
        std::unique_ptr<RecordListPage> shown(finans::createBankalarPage());
        RecordListPage &page = *shown;
        page.resize(1366, 768);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(!page.notifier().isLoading(), kLimit);
        QVERIFY(!page.notifier().loadError());
        QJsonObject bostanci;
        for (const QJsonObject &record : page.notifier().records()) {
            if (record.value(QStringLiteral("objectId")) == QLatin1String("bankaBostanci"))
                bostanci = record;
        }
        QVERIFY(!bostanci.isEmpty());
        QPointer<RecordFormDialog> edit = openForm(page, bostanci);
        QVERIFY(edit);
        // Changing the name gives the save something to prove: the stored name shows that the
        // update arrived, and the stored branch id that it left the branch as it was.
        edit->controller(QStringLiteral("name"))->setText(QStringLiteral("Bostancı Bankası A.Ş."));
        QTest::mouseClick(edit->saveButton(), Qt::LeftButton);
        QVERIFY(closed(edit));
        QTRY_VERIFY_WITH_TIMEOUT(!page.notifier().isLoading(), kLimit);
        // Read from the store after the page's refresh has ended, so the check rests on what was
        // saved and not on what the page displays.
        const auto stored = store.get(QStringLiteral("100200"), QStringLiteral("Banka"),
                                      QStringLiteral("bankaBostanci"));
        QCOMPARE(stored->fields.value(QStringLiteral("branchId")).toString(), kBostanci);
        QCOMPARE(stored->fields.value(QStringLiteral("name")).toString(),
                 QStringLiteral("Bostancı Bankası A.Ş."));
    }
};

// Supplies main() with a widget application and runs the private slots as tests. The class is
// declared in a source file, so its generated meta-object code has to be included below it.
QTEST_MAIN(TestFinansBanks)
#include "tst_finans_banks.moc"
