// The cash registers page: the register record and branch-choice rules, the page over the
// stand-in (cards, main badge, add, change of name and branch, make main, a read-only user), the
// branch sent as null for "every branch", a refused add that keeps its dialog, an accepted add
// whose reload fails, and the stand-in's own refusals.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/kasa_rules.h"
#include "module/finans/public/kasalar.h"
#include "module/finans/view/page/finans_settings_pages.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/client_wire_test.h"
#include "support/event_waits.h"
#include "support/kit_page_harness.h"
#include "support/language_scope.h"
#include "support/recording_routes.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <tuple>

using namespace std::chrono_literals;
using core::Lang;
using core::RestResult;
using recordlist::RecordFormDialog;
using recordlist::RecordListModel;
using recordlist::RecordListNotifier;
using recordlist::RecordListPage;
using testsupport::awaitOutcome;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using testsupport::waitVisible;

namespace {

using testsupport::kLimit;
using testsupport::reply;

// A missing name leaves the "branchName" key out altogether, which is not the same as an empty
// name: the branch list rule is tested with such a record and shows it as "Unknown Branch".
core::ServerRecord branch(const QString &id, const std::optional<QString> &name)
{
    QJsonObject fields{{QStringLiteral("objectId"), id}};
    if (name)
        fields.insert(QStringLiteral("branchName"), *name);
    return core::ServerRecord(QStringLiteral("Sube"), fields);
}

// The club's two open branches as the app's branch list holds them.
QList<core::ServerRecord> seededBranches()
{
    return {branch(QStringLiteral("subeMerkez"), QStringLiteral("Kadıköy Merkez Şube")),
            branch(QStringLiteral("subeAtashr"), QStringLiteral("Ataşehir Şube"))};
}

// An empty `branchId` gives "branch": null with the key present, which is how a register of every
// branch looks. Otherwise the id doubles as the branch's name, so a register of "gizli" carries
// {objectId: "gizli", branchName: "gizli"}; the "unlisted, kept" row compares against just that.
QJsonObject registerJson(const QString &id, const QString &name, const QString &branchId,
                         bool primary)
{
    return {{QStringLiteral("objectId"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("primary"), primary},
            {QStringLiteral("__className"), QStringLiteral("Kasa")},
            {QStringLiteral("branch"),
             branchId.isEmpty()
                 ? QJsonValue()
                 : QJsonValue(QJsonObject{{QStringLiteral("objectId"), branchId},
                                          {QStringLiteral("branchName"), branchId}})}};
}

QJsonObject recordAt(RecordListPage *page, int row)
{
    return page->model()->index(row).data(RecordListModel::RecordRole).toJsonObject();
}

// Tests find a card by register id and not by a fixed row, since adding or renaming a register may
// move the others. The result is -1 when no card has the id, and a caller has to handle that
// before using it as a row.
int rowOf(RecordListPage *page, const QString &kasaId)
{
    for (int row = 0; row < page->model()->rowCount(); ++row) {
        if (finans::kasa::idOf(recordAt(page, row)) == kasaId)
            return row;
    }
    return -1;
}

// Names come in row order, so comparing the whole list checks the sorting of the cards as well as
// their text.
QStringList cardNames(RecordListPage *page)
{
    QStringList names;
    for (int row = 0; row < page->model()->rowCount(); ++row)
        names.append(page->model()->index(row).data().toString());
    return names;
}

// What the card of `kasaId` shows under its name and in its badge ("" for none).
QString branchLine(RecordListPage *page, const QString &kasaId)
{
    const int row = rowOf(page, kasaId);
    return row < 0 ? QStringLiteral("<none>") : testsupport::cardContentAt(page, row).subtitle;
}
QString badgeOf(RecordListPage *page, const QString &kasaId)
{
    const int row = rowOf(page, kasaId);
    return row < 0 ? QStringLiteral("<none>") : testsupport::cardContentAt(page, row).badge;
}

// Card controls are painted areas and not child widgets, so a click goes to the list's viewport at
// the middle of the rectangle. A null rectangle means the card does not offer that control.
// QVERIFY leaves only this helper, so the caller carries on after a failure here.
void clickArea(RecordListPage *page, const QRect &area)
{
    QVERIFY(!area.isNull());
    QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {}, area.center());
}

// Types into the open register form's name field, replacing what it holds.
void typeName(RecordFormDialog *form, const QString &text)
{
    auto *input = form->input(QStringLiteral("name"));
    QVERIFY(input && input->lineEdit());
    // With everything selected, del() removes the selection, so the field is empty before the
    // first letter arrives, whether or not it held a name.
    input->lineEdit()->selectAll();
    input->lineEdit()->del();
    // Key by key, as typed; keyClicks would refuse the Turkish letters.
    for (const QChar letter : text) {
        // A line edit inserts the text carried by the press event, so the key code may stay
        // unknown. Going through key events and not setText() makes the field react as it does to
        // a user, including the signals it sends only for edits.
        QTest::sendKeyEvent(QTest::Press, input->lineEdit(), Qt::Key_unknown, QString(letter),
                            Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, input->lineEdit(), Qt::Key_unknown, QString(letter),
                            Qt::NoModifier);
    }
}

QString typedName(RecordFormDialog *form)
{
    auto *input = form->input(QStringLiteral("name"));
    return input ? input->text() : QStringLiteral("<none>");
}

// Chooses the branch entry of `id` ("" for every branch) as a click in the list would.
void chooseBranch(RecordFormDialog *form, const QString &id)
{
    widget::SDropDown *drop = form->dropDown(QStringLiteral("branch"));
    QVERIFY(drop);
    // "Every branch" is an ordinary entry here whose objectId is empty, so the search below finds
    // it with "" in the same way as a real branch.
    const QList<widget::SDropDownModel> &entries = drop->shownEntries();
    int index = -1;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).objectId == id)
            index = i;
    }
    QVERIFY2(index >= 0, qPrintable(id));
    // A combo box moved from code does not send activated(), which is kept for a user's choice.
    // Both steps are needed: the first changes what is shown, the second tells listeners that a
    // choice was made.
    drop->button()->setCurrentIndex(index);
    emit drop->button()->activated(index);
}

QString chosenBranchLabel(RecordFormDialog *form)
{
    widget::SDropDown *drop = form->dropDown(QStringLiteral("branch"));
    return drop && drop->currentEntry() ? drop->currentEntry()->label : QStringLiteral("<none>");
}

// The registers as the stand-in holds them now.
QJsonArray storedRegisters()
{
    // A client of its own asks the server again, so the answer does not depend on what the page's
    // model believes. It needs a signed-in app. A failed call gives an empty array, the same as a
    // server without registers.
    finans::FinansApi api;
    const auto outcome = awaitOutcome(api.getKasalar());
    if (!outcome.value)
        return {};
    return outcome.value->results;
}

// An unknown id gives an empty object. Reading a key from that yields an undefined value, for
// which isNull() is false, so a test that requires "branch" to be null also proves that the
// register was found.
QJsonObject storedRegister(const QString &id)
{
    for (const QJsonValue &value : storedRegisters()) {
        if (value.toObject().value(QStringLiteral("objectId")).toString() == id)
            return value.toObject();
    }
    return {};
}

} // namespace

class TestFinansKasalar : public testsupport::ClientWireTest
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    QList<std::pair<QString, bool>> m_notices;

    // Without `withServer` the app gets no shared server; the tests that record the outgoing calls
    // use this and answer the calls themselves. The sign-in has to come before open(), because the
    // page is built for the user signed in at that time.
    void signIn(const QJsonObject &staff, const testsupport::SignInAs &as = {},
                bool withServer = true, bool dark = false)
    {
        QVERIFY(m_app.signIn(
            {.staff = staff, .as = as, .sharedServer = withServer ? m_standin.get() : nullptr},
            {.dark = dark}));
    }

    // Shows the page over `branches` (with `calls` in place of the server's where set) in a
    // window and waits for its first load.
    RecordListPage *open(QList<core::ServerRecord> branches = seededBranches(),
                         recordlist::Calls calls = {}, QSize size = {1100, 760})
    {
        // As the program makes it; the staged list answers on the next turn, as a server does, so
        // the first load's notices are heard.
        RecordListPage *page = finans::createKasalarPage(
            testsupport::listAnsweredLater(std::move(calls)), std::move(branches));
        // The notifier belongs to the page, so this pointer is good for as long as the page is.
        RecordListNotifier *notifier = &page->notifier();
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The layout hands the page to the window as its child. Resetting `m_window` therefore
        // deletes the page too, and the pointer returned from here must not be used after
        // cleanup().
        layout->addWidget(page);
        m_window->show();
        // Each call makes a new window, so the app's main context has to be pointed at it again.
        core::AppContext::instance().mainContext = m_window.get();
        // This connection is made only after the page exists and is shown. It still catches the
        // first load's notices because the list's answer is put off to a later turn of the event
        // loop, which is not reached before the wait below.
        connect(notifier, &RecordListNotifier::messageShown, this,
                [this](const QString &text, bool isError) {
                    m_notices.append({text, isError});
                });
        // The QTRY macros return without a value when they fail, which a function returning a
        // pointer does not allow, so the wait sits in a lambda called on the spot. After a timeout
        // the failure is recorded and the page is still returned.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!notifier->isLoading(), kLimit); }();
        return page;
    }

    // A page whose list is `records`, staged; every other call goes to the server.
    RecordListPage *openStaged(const QList<QJsonObject> &records)
    {
        // Only `list` is replaced. The lambda holds its own copy of the records and gives the same
        // answer each time, so a reload after a save shows the staged registers again and not the
        // saved change.
        return open(seededBranches(), {.list = [records] {
                        RestResult result = RestResult::ok();
                        for (const QJsonObject &record : records)
                            result.results.append(record);
                        return reply(result);
                    }});
    }

    // Gives null when the register has no card or the dialog does not appear in time, so callers
    // check the result. The add and edit dialogs share the object name "kasaForm"; an earlier one
    // has to be closed before the next is opened, or the wait could find the wrong one.
    RecordFormDialog *openEditDialog(RecordListPage *page, const QString &kasaId)
    {
        const int row = rowOf(page, kasaId);
        if (row < 0)
            return nullptr;
        clickArea(page, page->editArea(row));
        return waitVisible<RecordFormDialog>(QStringLiteral("kasaForm"));
    }

    // Usable only where the page has an add button, that is for a user who may edit registers.
    RecordFormDialog *openAddDialog(RecordListPage *page)
    {
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        return waitVisible<RecordFormDialog>(QStringLiteral("kasaForm"));
    }

    // The whole text and the error flag must match. A failure told as "heading: reason" is not
    // found by its heading alone, and neither the order nor the number of notices is looked at.
    bool noticed(const QString &text, bool isError) const
    {
        return m_notices.contains(std::pair(text, isError));
    }

private slots:
    void initTestCase()
    {
        // When this check fails, Qt Test skips the test functions, so none of them runs against a
        // server that did not start.
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    // The same test object serves every test function and data row, so notices of the previous one
    // would otherwise satisfy noticed() in the next.
    void init() { m_notices.clear(); }
    void cleanup()
    {
        // Runs after failed tests as well. Recording ends first, then the window and its page go
        // while the app they work with still stands, and the app goes last.
        stopRecording();
        m_window.reset();
        m_app.reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    // ---- rules ---------------------------------------------------------------------------------

    void registerRecordTakesOnlyItsKeys()
    {
        const QJsonObject full = finans::kasa::registerRecord(
            QJsonObject{{"objectId", "k1"},
                        {"name", "Ön"},
                        {"primary", true},
                        {"__className", "Kasa"},
                        {"branch", QJsonObject{{"objectId", "b1"}, {"branchName", "Moda"}}},
                        {"createdAt", "2025-01-01"}});
        // "createdAt" is dropped and the five known keys stay. QJsonObject::keys() is sorted, so
        // the expected list is in alphabetical order and not in the order of the input.
        QCOMPARE(full.keys(),
                 (QStringList{"__className", "branch", "name", "objectId", "primary"}));
        QCOMPARE(finans::kasa::branchNameOf(full), std::optional<QString>(QStringLiteral("Moda")));
        QVERIFY(finans::kasa::isPrimary(full));

        const QJsonObject bare = finans::kasa::registerRecord(QJsonObject{});
        // An empty input still gives a full record. isNull() is false for a missing key, so these
        // checks prove that "objectId" and "branch" are present as null.
        QVERIFY(bare.value("objectId").isNull());
        // The default text would come back if the name were missing or null; getting "" shows that
        // it is a real, empty string.
        QCOMPARE(bare.value("name").toString(QStringLiteral("<none>")), QString());
        QCOMPARE(bare.value("primary"), QJsonValue(false));
        QVERIFY(bare.value("branch").isNull());
        QCOMPARE(finans::kasa::branchNameOf(bare), std::nullopt);
        QCOMPARE(finans::kasa::branchIdOf(bare), QString());
    }

    void branchEntriesSkipBlankAndRepeatedIds()
    {
        const QList<widget::SDropDownModel> entries = finans::kasa::branchEntries(
            {branch(QStringLiteral("b1"), QStringLiteral("Moda")),
             branch(QString(), QStringLiteral("Boş")), branch(QStringLiteral("b2"), std::nullopt),
             branch(QStringLiteral("b1"), QStringLiteral("Moda 2")),
             branch(QStringLiteral("b3"), QStringLiteral("Kozyatağı"))});
        QCOMPARE(entries, (QList<widget::SDropDownModel>{
                              {"b1", "Moda"}, {"b2", "Unknown Branch"}, {"b3", "Kozyatağı"}}));
        QVERIFY(finans::kasa::branchEntries({}).isEmpty());
    }

    void branchAfterChange_data()
    {
        // `before` is the branch id the register had, "" for none. `sent` is what the save sent,
        // with no value meaning every branch. `after` is the branch the record should hold then,
        // null for none.
        QTest::addColumn<QString>("before");
        QTest::addColumn<std::optional<QString>>("sent");
        QTest::addColumn<QJsonValue>("after");
        QTest::newRow("every branch") << "b1" << std::optional<QString>() << QJsonValue();
        QTest::newRow("listed branch")
            << "" << std::optional<QString>("b2")
            << QJsonValue(QJsonObject{
                   {"objectId", "b2"}, {"branchName", "Moda"}, {"__className", "Sube"}});
        // A branch the page does not list stays as the register had it.
        QTest::newRow("unlisted, kept")
            << "gizli" << std::optional<QString>("gizli")
            << QJsonValue(QJsonObject{{"objectId", "gizli"}, {"branchName", "gizli"}});
        // Neither the list nor the old record knows a name for "b9", so the result carries the id
        // alone.
        QTest::newRow("unlisted, new")
            << "" << std::optional<QString>("b9") << QJsonValue(QJsonObject{{"objectId", "b9"}});
    }
    void branchAfterChange()
    {
        QFETCH(QString, before);
        QFETCH(std::optional<QString>, sent);
        QFETCH(QJsonValue, after);
        const QJsonObject record = registerJson("k1", "Ön", before, false);
        // The list passed in holds only "b2", which leads to the different outcomes: "b2" is taken
        // from the list, "gizli" is unlisted but equals the register's old branch and keeps its
        // old object, and "b9" is unlisted and new.
        const std::optional<QJsonObject> result = finans::kasa::branchAfterChange(
            record, sent, {branch(QStringLiteral("b2"), QStringLiteral("Moda"))});
        // A result without a value is turned into JSON null, so that one column type can express
        // both "no branch" and a branch object.
        QCOMPARE(result ? QJsonValue(*result) : QJsonValue(), after);
    }

    void branchForWireMakesBlankNull()
    {
        // An empty id and one made of blanks both count as no branch, and no value is what goes
        // out as null.
        QCOMPARE(finans::kasa::branchForWire(QString()), std::nullopt);
        QCOMPARE(finans::kasa::branchForWire(QStringLiteral("  ")), std::nullopt);
        QCOMPARE(finans::kasa::branchForWire(QStringLiteral("b1")),
                 std::optional<QString>(QStringLiteral("b1")));
    }

    // ---- the page over the stand-in ----------------------------------------------------------

    // The seeded registers: the main one first with its badge and no star, a register of every
    // branch labelled so, the others with their branch and a star.
    void seededRegistersAsCards()
    {
        signIn(Staff::admin());
        RecordListPage *page = open();
        QVERIFY(page->addButton());
        QVERIFY(page->progressBar()->isHidden());
        QCOMPARE(page->shownPanel(), page->listView());
        // The exact list relies on the registers being as seeded. Qt Test runs the slots in the
        // order they are declared, and the tests above this one do not touch the server.
        QCOMPARE(cardNames(page),
                 (QStringList{QStringLiteral("Genel Kasa"), QStringLiteral("Bostancı Kasa"),
                              QStringLiteral("Merkez Kasa")}));
        const int main = rowOf(page, QStringLiteral("kasaGenel01"));
        QCOMPARE(badgeOf(page, QStringLiteral("kasaGenel01")),
                 Lang::txt(QStringLiteral("ana_kasa")));
        QCOMPARE(branchLine(page, QStringLiteral("kasaGenel01")),
                 Lang::txt(QStringLiteral("tum_subeler")));
        QVERIFY(!page->editArea(main).isNull());
        // The main register cannot be made main again, so its card has no star; a null area is how
        // the page says that a control is not there.
        QVERIFY(page->actionArea(main).isNull());
        // No delete: a register is never removed from here.
        QVERIFY(page->deleteArea(main).isNull());
        const int merkez = rowOf(page, QStringLiteral("kasaMerkez1"));
        QCOMPARE(branchLine(page, QStringLiteral("kasaMerkez1")),
                 QStringLiteral("Kadıköy Merkez Şube"));
        QCOMPARE(badgeOf(page, QStringLiteral("kasaMerkez1")), QString());
        QVERIFY(!page->actionArea(merkez).isNull());
    }

    // "tum_subeler" always goes out as null, never as "", whichever way the dialog got there;
    // a chosen branch goes out as its id.
    void branchSentForEveryBranchIsNull_data()
    {
        // `choices` are played one after the other in the branch list, with "" as the every-branch
        // entry. For {"subeMerkez", ""} the last choice counts, so null is expected and not the
        // branch chosen first.
        QTest::addColumn<QString>("editing"); // register id, "" for the add dialog
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QJsonValue>("sent");
        QTest::newRow("add, untouched")
            << "" << QStringList{} << "finans/kasa/ekle" << QJsonValue();
        QTest::newRow("add, branch then tum_subeler")
            << "" << QStringList{"subeMerkez", ""} << "finans/kasa/ekle" << QJsonValue();
        QTest::newRow("add, branch")
            << "" << QStringList{"subeAtashr"} << "finans/kasa/ekle" << QJsonValue("subeAtashr");
        QTest::newRow("edit, tum_subeler chosen")
            << "k1" << QStringList{""} << "finans/kasa/ad-degistir/k1" << QJsonValue();
        QTest::newRow("edit every-branch register, untouched")
            << "k2" << QStringList{} << "finans/kasa/ad-degistir/k2" << QJsonValue();
        // Here null would be wrong: "k1" starts on "subeMerkez", and saving only a new name must
        // send that branch along or the register would lose it.
        QTest::newRow("edit, untouched keeps the branch")
            << "k1" << QStringList{} << "finans/kasa/ad-degistir/k1" << QJsonValue("subeMerkez");
    }
    void branchSentForEveryBranchIsNull()
    {
        QFETCH(QString, editing);
        QFETCH(QStringList, choices);
        QFETCH(QString, endpoint);
        QFETCH(QJsonValue, sent);
        // No server takes part: the routes are recorded and answered with success, so the test can
        // look at the body as it went out.
        signIn(Staff::admin(), {}, false);
        QVERIFY(recordRoutes());
        routes().answerSuccess();
        // With the list staged, loading and reloading do not reach the recorded routes. The count
        // of 1 awaited below is therefore the save alone.
        RecordListPage *page = openStaged({registerJson("k1", "Merkez", "subeMerkez", true),
                                           registerJson("k2", "Genel", "", false)});
        RecordFormDialog *form =
            editing.isEmpty() ? openAddDialog(page) : openEditDialog(page, editing);
        QVERIFY(form);
        // A closed dialog may be deleted, so after the save only the guarded pointer is looked at.
        QPointer<RecordFormDialog> guard = form;
        if (editing.isEmpty())
            QCOMPARE(chosenBranchLabel(form), Lang::txt(QStringLiteral("tum_subeler")));
        for (const QString &choice : choices)
            chooseBranch(form, choice);
        // The blanks around the name are there to be trimmed: the body must hold "Yeni Ad".
        typeName(form, QStringLiteral("  Yeni Ad  "));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(routes().count(), 1, kLimit);
        const testsupport::RecordedCall call = routes().last();
        QCOMPARE(call.path, endpoint);
        // The key has to be in the body even when its value is null; "every branch" is said
        // outright and not by leaving the key out.
        QVERIFY(call.bodyKeys.contains(QStringLiteral("branch")));
        QCOMPARE(call.body.value(QStringLiteral("branch")), sent);
        QCOMPARE(call.body.value(QStringLiteral("name")).toString(), QStringLiteral("Yeni Ad"));
        // A deleted dialog and a hidden one both count as closed.
        QTRY_VERIFY_WITH_TIMEOUT(!guard || !guard->isVisible(), kLimit);
    }

    // A name of blanks is not sent and the dialog stays.
    void blankNameIsNotSent()
    {
        signIn(Staff::admin(), {}, false);
        QVERIFY(recordRoutes());
        routes().answerSuccess();
        RecordListPage *page = openStaged({registerJson("k1", "Merkez", "subeMerkez", true)});
        RecordFormDialog *form = openAddDialog(page);
        QVERIFY(form);
        typeName(form, QStringLiteral("   "));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        // Something that must not happen can only be watched for a while: the check holds when no
        // call was recorded within 150 ms. The list is staged, so a recorded call could only come
        // from the save.
        QVERIFY(testsupport::expectNothingFor(150ms, [&] { return routes().count() > 0; }));
        QVERIFY(form->isVisible());
        // Closes the dialog, which is still open by design, so that it does not outlive the test's
        // checks.
        form->reject();
    }

    // A refusal keeps the dialog open with the typed name and the chosen branch; fixing the
    // branch and saving again adds the register once, trimmed, and closes the dialog.
    void refusedAddKeepsItsDialog()
    {
        signIn(Staff::admin());
        QList<core::ServerRecord> branches = seededBranches();
        branches.append(branch(QStringLiteral("subeYok"), QStringLiteral("Kapanmış Şube")));
        RecordListPage *page = open(branches);
        const int before = page->model()->rowCount();

        QPointer<RecordFormDialog> form = openAddDialog(page);
        QVERIFY(form);
        chooseBranch(form, QStringLiteral("subeYok"));
        typeName(form, QStringLiteral("  Bar Kasası "));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        // A refusal is told as the translated heading, a colon and the server's own message, and
        // noticed() needs the complete text.
        const QString refused = Lang::txt(QStringLiteral("kasa_eklenirken_hata")) +
                                QStringLiteral(": Şube bulunamadı.");
        QTRY_VERIFY_WITH_TIMEOUT(noticed(refused, true), kLimit);
        // The notice can arrive while the form is still busy. The second save needs an idle form,
        // and the pointer check makes the wait fail if the dialog was closed after all.
        QTRY_VERIFY_WITH_TIMEOUT(form && !form->isBusy(), kLimit);
        QVERIFY(form->isVisible());
        // Trimming applies to what is sent and not to the field, so the typed blanks are still
        // there after the refusal.
        QCOMPARE(typedName(form), QStringLiteral("  Bar Kasası "));
        QCOMPARE(chosenBranchLabel(form), QStringLiteral("Kapanmış Şube"));
        QCOMPARE(page->model()->rowCount(), before);

        chooseBranch(form, QStringLiteral("subeAtashr"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!form || !form->isVisible(), kLimit);
        QVERIFY(noticed(Lang::txt(QStringLiteral("kasa_basariyla_eklendi")), false));
        // The dialog may close before the list is loaded again, so the new card is waited for and
        // not expected at once.
        QTRY_COMPARE_WITH_TIMEOUT(page->model()->rowCount(), before + 1, kLimit);
        QVERIFY(cardNames(page).contains(QStringLiteral("Bar Kasası")));
        int added = 0;
        // The server is asked and not the page. The exact match on "Bar Kasası" shows that the
        // name was trimmed, and a count of 1 shows that the refused attempt left nothing behind.
        for (const QJsonValue &value : storedRegisters()) {
            const QJsonObject record = value.toObject();
            if (record.value(QStringLiteral("name")).toString() == QStringLiteral("Bar Kasası")) {
                ++added;
                QCOMPARE(record.value(QStringLiteral("primary")), QJsonValue(false));
                QCOMPARE(finans::kasa::branchIdOf(record), QStringLiteral("subeAtashr"));
            }
        }
        QCOMPARE(added, 1);
    }

    // The server took the register: that is reported as saved and the dialog closes, even
    // though the reload after it fails (which is told as its own failure).
    void acceptedAddWithFailedReloadIsSaved()
    {
        signIn(Staff::admin());
        // The list call is kept by the page and runs again after open() has returned, so the
        // counter and the client are shared with the lambda and not held by reference. The first
        // load is answered by the server and each later one fails.
        auto loads = std::make_shared<int>(0);
        auto api = std::make_shared<finans::FinansApi>();
        RecordListPage *page = open(
            seededBranches(), {.list = [loads, api] {
                return ++*loads == 1
                           ? api->getKasalar()
                           : reply(RestResult::failure(QStringLiteral("Sunucuya ulaşılamadı")));
            }});
        const QStringList shownBefore = cardNames(page);

        QPointer<RecordFormDialog> form = openAddDialog(page);
        QVERIFY(form);
        typeName(form, QStringLiteral("Yedek Kasa"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!form || !form->isVisible(), kLimit);
        // Order matters: first the second load must have begun, then it must be over. Waiting for
        // isLoading() alone could pass in the gap between the closing of the dialog and the start
        // of the reload.
        QTRY_COMPARE_WITH_TIMEOUT(*loads, 2, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        // Being the very first notice, the success is told before the failed reload, and the first
        // load gave no notice of its own.
        QCOMPARE(m_notices.first(),
                 std::pair(Lang::txt(QStringLiteral("kasa_basariyla_eklendi")), false));
        QVERIFY(noticed(Lang::txt(QStringLiteral("kasa_listesi_yuklenirken_hata")) +
                            QStringLiteral(": Sunucuya ulaşılamadı"),
                        true));
        QVERIFY(!noticed(Lang::txt(QStringLiteral("kasa_eklenirken_hata")), true));
        // The list shown stays as it was loaded.
        QCOMPARE(cardNames(page), shownBefore);
        // A failed reload does not replace a list that was already loaded with another panel.
        QCOMPARE(page->shownPanel(), page->listView());
        bool stored = false;
        for (const QJsonValue &value : storedRegisters())
            stored |=
                value.toObject().value(QStringLiteral("name")) == QStringLiteral("Yedek Kasa");
        QVERIFY(stored);
    }

    // A register of a branch the page does not list (passive Bostancı) keeps it when saved
    // untouched. Then a new name and "every branch": the card changes in place, without a
    // reload, and the server holds the register without a branch.
    void changeToEveryBranchWithoutReload()
    {
        signIn(Staff::admin());
        // Counts the loads: it is 1 after open() and must still be 1 at the end, which proves that
        // the card was changed in place.
        auto loads = std::make_shared<int>(0);
        auto api = std::make_shared<finans::FinansApi>();
        RecordListPage *page = open(seededBranches(), {.list = [loads, api] {
                                        ++*loads;
                                        return api->getKasalar();
                                    }});
        QCOMPARE(branchLine(page, QStringLiteral("kasaBostnc1")), QStringLiteral("Bostancı Şube"));

        QPointer<RecordFormDialog> form = openEditDialog(page, QStringLiteral("kasaBostnc1"));
        QVERIFY(form);
        QCOMPARE(typedName(form), QStringLiteral("Bostancı Kasa"));
        // This branch is not among those given to the page, yet the dialog shows it for the
        // register that has it. Without that entry an untouched save could not send the branch
        // back.
        QCOMPARE(chosenBranchLabel(form), QStringLiteral("Bostancı Şube"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!form || !form->isVisible(), kLimit);
        // Checked on the server as well as on the card, since the card alone would not show a
        // branch lost in the save.
        QCOMPARE(finans::kasa::branchIdOf(storedRegister(QStringLiteral("kasaBostnc1"))),
                 QStringLiteral("subeBostnc"));
        QCOMPARE(branchLine(page, QStringLiteral("kasaBostnc1")), QStringLiteral("Bostancı Şube"));

        form = openEditDialog(page, QStringLiteral("kasaBostnc1"));
        QVERIFY(form);
        chooseBranch(form, QString());
        typeName(form, QStringLiteral("Bostancı Ön Kasa"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!form || !form->isVisible(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(
            noticed(Lang::txt(QStringLiteral("kasa_adi_basariyla_degistirildi")), false), kLimit);
        QVERIFY(cardNames(page).contains(QStringLiteral("Bostancı Ön Kasa")));
        QCOMPARE(branchLine(page, QStringLiteral("kasaBostnc1")),
                 Lang::txt(QStringLiteral("tum_subeler")));
        QCOMPARE(*loads, 1);
        const QJsonObject stored = storedRegister(QStringLiteral("kasaBostnc1"));
        QCOMPARE(stored.value(QStringLiteral("name")).toString(),
                 QStringLiteral("Bostancı Ön Kasa"));
        QVERIFY(stored.value(QStringLiteral("branch")).isNull());

        // The edit dialog of a register of every branch starts on "tum_subeler".
        form = openEditDialog(page, QStringLiteral("kasaBostnc1"));
        QVERIFY(form);
        QCOMPARE(chosenBranchLabel(form), Lang::txt(QStringLiteral("tum_subeler")));
        form->reject();
    }

    // Making a register the main one moves the badge and the star without a reload; the server
    // keeps exactly one main register.
    void makeMainMovesTheBadge()
    {
        signIn(Staff::admin());
        RecordListPage *page = open();
        // The star only opens a confirmation; the change is sent when the confirm button is
        // clicked.
        clickArea(page, page->actionArea(rowOf(page, QStringLiteral("kasaMerkez1"))));
        QPointer<widget::ConfirmDialog> dialog =
            waitVisible<widget::ConfirmDialog>(QStringLiteral("anaKasaConfirm"));
        QVERIFY(dialog);
        auto *text = dialog->findChild<QLabel *>(QStringLiteral("confirmText"));
        bool named = false;
        // The register's name may stand in any label of the dialog, so all of them are searched
        // for it.
        for (QLabel *label : dialog->findChildren<QLabel *>())
            named |= label->text().contains(QStringLiteral("Merkez Kasa"));
        Q_UNUSED(text)
        QVERIFY(named);
        QCOMPARE(dialog->confirmButton()->text(), Lang::txt(QStringLiteral("ana_kasa_yap")));
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog || !dialog->isVisible(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(
            noticed(Lang::txt(QStringLiteral("ana_kasa_basariyla_degistirildi")), false), kLimit);

        QCOMPARE(badgeOf(page, QStringLiteral("kasaMerkez1")),
                 Lang::txt(QStringLiteral("ana_kasa")));
        QVERIFY(page->actionArea(rowOf(page, QStringLiteral("kasaMerkez1"))).isNull());
        // The former main register loses its badge and gets a star, so it can be made main again.
        QCOMPARE(badgeOf(page, QStringLiteral("kasaGenel01")), QString());
        QVERIFY(!page->actionArea(rowOf(page, QStringLiteral("kasaGenel01"))).isNull());

        QStringList mains;
        for (const QJsonValue &value : storedRegisters()) {
            if (value.toObject().value(QStringLiteral("primary")).toBool())
                mains.append(value.toObject().value(QStringLiteral("objectId")).toString());
        }
        // Comparing the whole list of main registers checks both that the new one is main and that
        // no other still is.
        QCOMPARE(mains, QStringList{QStringLiteral("kasaMerkez1")});
    }

    // Without "kasaDuzenleme": the list, but no add, edit or star; and the server refuses the
    // writes of such a user whatever the client believes.
    void readOnlyUserSeesNoControls()
    {
        signIn(Staff().grant(QStringLiteral("finans-kasalar")),
               {.userId = StandinFixture::kStaffUserId});
        RecordListPage *page = open();
        QVERIFY(!page->addButton());
        // At least the three seeded registers; other tests may have added some, so no exact number
        // is asked for.
        QVERIFY(page->model()->rowCount() >= 3);
        for (int row = 0; row < page->model()->rowCount(); ++row) {
            QVERIFY(page->editArea(row).isNull());
            QVERIFY(page->actionArea(row).isNull());
        }
        // These calls go past the page, whose controls are absent, and so test the server's own
        // check.
        finans::FinansApi api;
        QVERIFY(awaitOutcome(api.kasaEkle(QString(), QStringLiteral("Gizli Kasa"))).thrown);
        QVERIFY(awaitOutcome(api.anaKasaYap(QStringLiteral("kasaBostnc1"))).thrown);
        QVERIFY(!storedRegister(QStringLiteral("kasaBostnc1"))
                     .value(QStringLiteral("primary"))
                     .toBool());
    }

    // The stand-in refuses what would break the register list.
    void standinRefusals_data()
    {
        // `operation` selects the call, and a column that the call does not take is left empty.
        QTest::addColumn<int>("operation"); // 0 add, 1 rename, 2 make main
        QTest::addColumn<QString>("branchId");
        QTest::addColumn<QString>("kasaId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("add, unknown branch") << 0 << "subeYok"
                                             << ""
                                             << "X"
                                             << "Şube bulunamadı.";
        QTest::newRow("add, blank name") << 0 << ""
                                         << ""
                                         << "   "
                                         << "Kasa adı boş olamaz.";
        QTest::newRow("rename, unknown register") << 1 << ""
                                                  << "kasaYok"
                                                  << "X"
                                                  << "Kasa bulunamadı.";
        // The register exists and only the branch does not, so the message has to be about the
        // branch.
        QTest::newRow("rename, unknown branch") << 1 << "subeYok"
                                                << "kasaMerkez1"
                                                << "X"
                                                << "Şube bulunamadı.";
        QTest::newRow("make main, unknown register") << 2 << ""
                                                     << "kasaYok"
                                                     << ""
                                                     << "Kasa bulunamadı.";
    }
    void standinRefusals()
    {
        QFETCH(int, operation);
        QFETCH(QString, branchId);
        QFETCH(QString, kasaId);
        QFETCH(QString, name);
        QFETCH(QString, message);
        signIn(Staff::admin());
        finans::FinansApi api;
        // Only the selected call is made, as the conditional operator evaluates a single branch.
        const auto outcome =
            awaitOutcome(operation == 0   ? api.kasaEkle(branchId, name)
                         : operation == 1 ? api.kasaAdDegistir(branchId, kasaId, name)
                                          : api.anaKasaYap(kasaId));
        // Checked first, so that a call that never ended is told apart from one that ended without
        // the expected refusal.
        QVERIFY(outcome.finished);
        QCOMPARE(outcome.thrown, std::optional<QString>(message));
    }

    // The card at both window sizes and in both directions: from "md" up the buttons share the
    // name's row, below it they wrap under; under right-to-left the icon stands at the right.
    // Renders go to STRAVON_RENDER_DIR when it is set (STRAVON_RENDER_DARK=1: in dark mode).
    void layoutAtWindowSizes_data() { testsupport::addScreenRows(); }
    void layoutAtWindowSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // An unset variable reads as 0, which leaves the light mode.
        const bool dark = qEnvironmentVariableIntValue("STRAVON_RENDER_DARK") == 1;
        signIn(Staff::admin(), {}, true, dark);
        // Has to be set before the page is built and to last until the end of the test, since the
        // layout direction checked below comes from it.
        const testsupport::LanguageScope languageScope(language);
        const bool rightToLeft = languageScope.rightToLeft();
        RecordListPage *page = open(seededBranches(), {}, size);
        QVERIFY(testsupport::laidOut(page));
        // This register is not the main one, so its card has both the edit button and the star,
        // and the positions of both can be compared.
        const int row = rowOf(page, QStringLiteral("kasaBostnc1"));
        QVERIFY(row >= 0);
        const recordlist::RecordCardDelegate::Areas card = page->cardAreas(row);
        // 992 is the width from which the buttons stand beside the name. There the edit button
        // begins above the lower edge of the icon tile; on a narrower window it begins below that
        // edge.
        if (size.width() >= 992)
            QVERIFY(card.edit.top() < card.tile.bottom());
        else
            QVERIFY(card.edit.top() > card.tile.bottom());
        QCOMPARE(card.edit.top(), card.action.top());
        QVERIFY(rightToLeft ? card.tile.left() > card.name.right()
                            : card.tile.right() < card.name.left());
        // From left to right the order is tile, name, edit, star; from right to left it is
        // mirrored, so the star is at the outer end in both directions.
        QVERIFY(rightToLeft ? card.action.left() < card.edit.left()
                            : card.action.left() > card.edit.left());
        QVERIFY(card.name.right() <= card.card.right() && card.name.left() >= card.card.left());

        const QString renders = testsupport::renderDir();
        if (!renders.isEmpty()) {
            // For a dark render at 1100 by 760 the stem is "h4-kasalar-dark-1100x760-" and the
            // language, inside the render directory. The card page, the edit dialog and the
            // confirmation each add their own ending, so the runs do not overwrite one another.
            const QString stem = QStringLiteral("%1/h4-kasalar-%2%3x%4-%5")
                                     .arg(renders, dark ? QStringLiteral("dark-") : QString())
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(language);
            m_window->grab().save(stem + QStringLiteral(".png"));
            RecordFormDialog *form = openEditDialog(page, QStringLiteral("kasaBostnc1"));
            QVERIFY(form);
            QVERIFY(testsupport::laidOut(form));
            form->grab().save(stem + QStringLiteral("-edit.png"));
            form->reject();
            // The edit dialog must be gone before the card behind it is clicked for the next
            // picture.
            QTRY_VERIFY(!form->isVisible());
            clickArea(page, page->actionArea(row));
            auto *dialog = waitVisible<widget::ConfirmDialog>(QStringLiteral("anaKasaConfirm"));
            QVERIFY(dialog);
            QVERIFY(testsupport::laidOut(dialog));
            dialog->grab().save(stem + QStringLiteral("-main.png"));
            dialog->reject();
        }
    }
};

// Makes the QApplication that the widgets need and runs the private slots. The test class is
// declared in a .cpp file, so the generated .moc has to be included after it.
QTEST_MAIN(TestFinansKasalar)
#include "tst_finans_kasalar.moc"
