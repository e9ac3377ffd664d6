// The payment types page: reading the whole default amount ("150,5" refused beside the field,
// never sent as 0), the form's required fields and confirmation, a refused save that keeps the
// dialog and its values, an accepted save that stays saved when the reload after it fails, a
// failed load with its retry, the latest load, the read-only page; and over the stand-in: create,
// edit, delete and the server's own rules (direction, whole amount, known branch, permission).

#include "core/api/api_request.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/currency_rules.h"
#include "module/finans/public/payment_types.h"
#include "module/finans/view/page/finans_settings_pages.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/answer_hold.h"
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
#include "widget/model/text_controller.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <tuple>

using core::Lang;
using core::RestResult;
using finans::PaymentTypeFields;
using finans::WholeAmountError;
using recordlist::RecordCardDelegate;
using recordlist::RecordFormDialog;
using recordlist::RecordListModel;
using recordlist::RecordListNotifier;
using recordlist::RecordListPage;
using testsupport::AnswerHold;
using testsupport::awaitOutcome;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using testsupport::visible;
using testsupport::waitVisible;

namespace {

using testsupport::kLimit;
using testsupport::Notice;
using testsupport::reply;

// A load as a task with a value, so that awaitOutcome can run it to its end.
QCoro::Task<bool> ended(QCoro::Task<> task)
{
    // A QCoro task can only be moved, not copied, so the caller hands it over here. The true that
    // follows says the load has ended, not that it succeeded.
    co_await std::move(task);
    co_return true;
}

// Builds a record under the keys the list uses, "standartYon" and "branchId"; a save uses
// "direction" and "branch" instead, which sentFields() reads. The amount is a QJsonValue, and the
// tests pass plain numbers, such as 250.
QJsonObject paymentType(const QString &id, const QString &name, const QString &direction,
                        QJsonValue amount, const QString &branch = QStringLiteral("b1"))
{
    return QJsonObject{{QStringLiteral("objectId"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("standartYon"), direction},
                       {QStringLiteral("tutar"), amount},
                       {QStringLiteral("branchId"), branch}};
}

// Wraps the records in a successful answer. An empty list stays a success with no results, which
// the page must show as its empty panel and not as an error.
RestResult listOf(const QList<QJsonObject> &records)
{
    RestResult result = RestResult::ok();
    for (const QJsonObject &record : records)
        result.results.append(record);
    return result;
}

// The stand-in's two branches, whatever the app's branch list holds.
QList<core::ServerRecord> standinBranches()
{
    const auto branch = [](const QString &id, const QString &name) {
        return core::ServerRecord(QStringLiteral("Sube"), {{QStringLiteral("objectId"), id},
                                                           {QStringLiteral("branchName"), name}});
    };
    return {branch(QStringLiteral("subeMerkez"), QStringLiteral("Kadıköy")),
            branch(QStringLiteral("subeAtashr"), QStringLiteral("Ataşehir"))};
}

// What a create or update call received, as the client sends it.
PaymentTypeFields sentFields(const QJsonObject &values)
{
    // The amount travels as text under "tutar" and is read back with the same function the form's
    // rule is tested on. Text that can't be read becomes a default Money here instead of failing,
    // so a test has to compare the kurus itself, as with "150" and 15000.
    PaymentTypeFields fields;
    fields.name = values.value(QLatin1String("name")).toString();
    fields.direction = values.value(QLatin1String("direction")).toString();
    fields.branch = values.value(QLatin1String("branch")).toString();
    fields.amount = finans::readWholeAmount(values.value(QLatin1String("tutar")).toString())
                        .amount.value_or(core::Money());
    return fields;
}

// Stand-in calls that count what was sent; the list answers what `list` holds.
struct StagedServer
{
    // The fields are read when a call comes in, not when calls() is made, so a test can change the
    // next answer while the page is open.
    QList<QJsonObject> list;
    bool listFails = false;
    // Empty means that saves are accepted; a text makes each create and update fail with that text
    // as the server's message.
    std::optional<QString> refuseSaveWith;
    // One entry for each save attempt, in order. The first part is the record's identifier, empty
    // for a create.
    QList<std::pair<QString, PaymentTypeFields>> saves;
    int lists = 0;

    // The lambdas keep a pointer to this object, so the page must be given the calls of the very
    // object the test goes on changing; a copy would not be seen.
    recordlist::Calls calls()
    {
        return {
            .list =
                [this] {
                    ++lists;
                    return reply(listFails ? RestResult::failure(QStringLiteral("Sunucu meşgul"))
                                           : listOf(list));
                },
            .create =
                [this](QJsonObject values) {
                    // Recorded before the answer is chosen, so a refused save counts too: one
                    // refusal followed by one accepted save gives two entries.
                    saves.append({QString(), sentFields(values)});
                    return reply(refuseSaveWith ? RestResult::failure(*refuseSaveWith)
                                                : RestResult::ok());
                },
            .update =
                [this](QString id, QJsonObject values) {
                    saves.append({id, sentFields(values)});
                    return reply(refuseSaveWith ? RestResult::failure(*refuseSaveWith)
                                                : RestResult::ok());
                },
            .remove = [](QString) { return reply(RestResult::ok()); },
        };
    }
};

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and for each row of a
// data-driven one, so no window, sign-in or notice passes from one case to the next.
class TestFinansPaymentTypes : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the page as well: adding the page to the window's layout makes it a child of the
    // window, so resetting this pointer deletes both.
    std::unique_ptr<QWidget> m_window;
    // The messages the notifier showed, oldest first, each with whether it was an error. open()
    // connects the list, and tests clear it to look only at what comes next.
    QList<std::pair<QString, bool>> m_notices;

    void signIn(const QJsonObject &staff, bool withServer, bool dark = false)
    {
        QVERIFY(m_app.signIn({.staff = staff, .startServer = withServer}, {.dark = dark}));
    }

    // The page as the program makes it over `calls` (none: the stand-in's), in a window with the
    // shell's background; a staged list answers on the next turn, as a server does, so the first
    // load's notices are heard.
    RecordListPage *open(recordlist::Calls calls = {})
    {
        // The list call is wrapped to answer later because the page may load as soon as it is
        // made, while the notifier can only be connected once the page exists.
        RecordListPage *page = finans::createPaymentTypesPage(
            testsupport::listAnsweredLater(std::move(calls)), standinBranches());
        RecordListNotifier *notifier = &page->notifier();
        m_window = std::make_unique<QWidget>();
        m_window->resize(1100, 760);
        m_window->setAutoFillBackground(true);
        QPalette palette = m_window->palette();
        palette.setColor(QPalette::Window, QColor(0xf3, 0xf5, 0xfa));
        m_window->setPalette(palette);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->show();
        // This has to be connected before the event loop runs again, which first happens in the
        // wait below; otherwise the first load's messages would be lost.
        connect(notifier, &RecordListNotifier::messageShown, this,
                [this](const QString &text, bool isError) {
                    m_notices.append({text, isError});
                });
        // The QTRY macros contain a plain return, which does not compile in a function that
        // returns a pointer, so the wait runs in a void lambda called on the spot. After a timeout
        // the page is still returned, with the failure recorded.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!notifier->isLoading(), kLimit); }();
        return page;
    }

    // Reads the record through the model's role, so it gives what the list shows at that row and
    // not what the server was given.
    static QJsonObject recordAt(RecordListPage *page, int row)
    {
        return page->model()->index(row).data(RecordListModel::RecordRole).toJsonObject();
    }
    // The text at the card's trailing end; a card without one gives an empty string, which no
    // expected amount equals.
    static QString amountAt(RecordListPage *page, int row)
    {
        return testsupport::kitCardsOf(page).trailing(recordAt(page, row)).value_or(QString());
    }
    // Gives the first row with exactly this name, or -1. A reload can move records, so a row found
    // before a save must be looked up again after it.
    static int rowNamed(RecordListPage *page, const QString &name)
    {
        for (int row = 0; row < page->model()->rowCount(); ++row) {
            if (recordAt(page, row).value(QLatin1String("name")).toString() == name)
                return row;
        }
        return -1;
    }
    // The edit and delete areas are in viewport coordinates, so the click goes to the viewport and
    // not to the list around it. The row must be scrolled into view first, or the point lies
    // outside.
    static void click(RecordListPage *page, const QRect &area)
    {
        QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {}, area.center());
    }

    // Opens the create form and fills it; an empty branch leaves the choice alone.
    RecordFormDialog *fillCreateForm(RecordListPage *page, const QString &name,
                                     const QString &direction, const QString &amount,
                                     const QString &branch)
    {
        // Needs a user who may add records: without that permission the page has no add button at
        // all, as cardsAndPermission() checks.
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        auto *form = waitVisible<RecordFormDialog>(QStringLiteral("paymentTypeForm"));
        if (!form)
            return nullptr;
        // Key clicks go through the line edit as a user's typing does and add to the text already
        // there. That works here because a new form starts blank; a filled field must be cleared
        // first.
        QTest::keyClicks(form->input(QStringLiteral("name"))->lineEdit(), name);
        QTest::keyClicks(form->input(QStringLiteral("tutar"))->lineEdit(), amount);
        choose(form->dropDown(QStringLiteral("direction")), direction);
        if (!branch.isEmpty())
            choose(form->dropDown(QStringLiteral("branch")), branch);
        return form;
    }

    // Picks the entry `id` of a drop-down as a user would.
    static void choose(widget::SDropDown *dropDown, const QString &id)
    {
        QVERIFY(dropDown);
        // Searches the entries the drop-down shows at this moment, so an identifier that exists
        // but isn't offered fails the test, as a user could not pick it either.
        const QList<widget::SDropDownModel> &entries = dropDown->shownEntries();
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).objectId == id) {
                dropDown->button()->setCurrentIndex(i);
                // Setting the index in code does not send activated, which a combo box keeps for a
                // choice made by the user, so the signal is sent by hand for the form to take the
                // value.
                emit dropDown->button()->activated(i);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no entry ") + id));
    }

    // Saves the form and answers the confirmation with "onayla".
    void saveAndConfirm(RecordFormDialog *form)
    {
        // The form must be valid: a refused one opens no confirmation, and the check below fails.
        // The helper returns once the confirmation is clicked, without waiting for the save, so
        // callers wait for the form to close or for the save to be recorded.
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        auto *confirm = waitVisible<widget::ConfirmDialog>(QStringLiteral("paymentTypeConfirm"));
        QVERIFY(confirm);
        QCOMPARE(confirm->confirmButton()->text(), Lang::txt(QStringLiteral("onayla")));
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    }

private slots:
    void init() { m_notices.clear(); }
    void cleanup()
    {
        // The window goes before the app, so that the page and its notifier never outlive the app
        // they work with.
        m_window.reset();
        m_app.reset();
    }

    void wholeAmounts_data()
    {
        QTest::addColumn<QString>("text");
        // An expected -1 means that no amount is given. It can't be mistaken for a real result,
        // since negative amounts are refused.
        QTest::addColumn<qint64>("kurus");
        QTest::addColumn<int>("error");
        const int none = int(WholeAmountError::None);
        // Amounts are counted in kurus, a hundred to the lira: 150 becomes 15000.
        QTest::newRow("whole") << "150" << qint64(15000) << none;
        // Zero is a valid amount, unlike the empty text in the last row, so the two must stay
        // apart.
        QTest::newRow("zero") << "0" << qint64(0) << none;
        QTest::newRow("blanks around") << " 42 " << qint64(4200) << none;
        QTest::newRow("zero kurus") << "150,00" << qint64(15000) << none;
        // The point groups thousands and the comma starts the decimals: 1500 lira, so 150000
        // kurus. The fraction is zero, which keeps the amount whole.
        QTest::newRow("grouped") << "1.500,00" << qint64(150000) << none;
        QTest::newRow("comma fraction") << "150,5" << qint64(-1) << int(WholeAmountError::NotWhole);
        // A single digit after the point can't be a group of thousands, so this reads as a
        // fraction and not as 1505.
        QTest::newRow("point fraction") << "150.5" << qint64(-1) << int(WholeAmountError::NotWhole);
        // Three digits after one separator could be one thousand five hundred and five or a little
        // over one and a half, so the reading refuses to choose.
        QTest::newRow("three decimals")
            << "1,505" << qint64(-1) << int(WholeAmountError::Ambiguous);
        QTest::newRow("letters") << "yüz" << qint64(-1) << int(WholeAmountError::NotANumber);
        QTest::newRow("negative") << "-5" << qint64(-1) << int(WholeAmountError::Negative);
        QTest::newRow("empty") << "" << qint64(-1) << int(WholeAmountError::Empty);
    }
    void wholeAmounts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, kurus);
        QFETCH(int, error);
        const finans::WholeAmountReading reading = finans::readWholeAmount(text);
        QCOMPARE(int(reading.error), error);
        // A missing amount is turned into the table's -1, so an error that still carried an amount
        // would fail here.
        QCOMPARE(reading.amount ? reading.amount->kurus() : qint64(-1), kurus);
        // The message is empty exactly when there is no error, so each refusal in the table has
        // words to show beside the field.
        QCOMPARE(finans::wholeAmountErrorMessage(reading.error).isEmpty(), error == none());
    }

    // The fault: "150,5" is refused beside the amount field and nothing is sent; blank
    // fields and a missing branch are refused as required; the name goes out as typed.
    void formRefusesBeforeSending()
    {
        signIn(Staff::admin(), false);
        StagedServer server;
        RecordListPage *page = open(server.calls());

        RecordFormDialog *form =
            fillCreateForm(page, QStringLiteral(" Havuz "), QStringLiteral("out"),
                           QStringLiteral("150,5"), QStringLiteral("subeMerkez"));
        QVERIFY(form);
        QLabel *amountError = form->fieldError(QStringLiteral("tutar"));
        QVERIFY(amountError);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(form->isVisible());
        QVERIFY(!amountError->isHidden());
        QCOMPARE(amountError->text(), Lang::txt(QStringLiteral("tutar_tam_sayi_olmali")));
        // The amount is checked before the confirmation opens, so the user is never asked to
        // confirm a form that can't be sent.
        QVERIFY(!visible<QWidget>(QStringLiteral("paymentTypeConfirm")));
        QVERIFY(server.saves.isEmpty());

        // Blank amount: the required-fields refusal, still nothing sent.
        form->controller(QStringLiteral("tutar"))->clear();
        // Emptying the field takes its old error away at once, without another press on save.
        QVERIFY(amountError->isHidden());
        // Two blanks are typed to show that a field holding only spaces counts as empty, not as a
        // bad number.
        QTest::keyClicks(form->input(QStringLiteral("tutar"))->lineEdit(), QStringLiteral("  "));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        // This refusal stands in the form's common label, unlike the wrong amount, which is
        // reported beside its own field.
        QCOMPARE(form->refusalLabel()->text(),
                 Lang::txt(QStringLiteral("lutfen_zorunlu_alanlari_doldurun")));
        QVERIFY(server.saves.isEmpty());

        // Removes the two blanks, since typing adds to what the field holds.
        form->controller(QStringLiteral("tutar"))->clear();
        QTest::keyClicks(form->input(QStringLiteral("tutar"))->lineEdit(), QStringLiteral("150"));
        saveAndConfirm(form);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("paymentTypeForm")), kLimit);
        // Exactly one save: the two refused attempts before it sent nothing.
        QCOMPARE(server.saves.size(), 1);
        const PaymentTypeFields sent = server.saves.first().second;
        // The blanks around the name are kept, although those around an amount are dropped when it
        // is read.
        QCOMPARE(sent.name, QStringLiteral(" Havuz "));
        QCOMPARE(sent.direction, QStringLiteral("out"));
        QCOMPARE(sent.branch, QStringLiteral("subeMerkez"));
        QCOMPARE(sent.amount.kurus(), qint64(15000));

        // No branch chosen: refused as required.
        form = fillCreateForm(page, QStringLiteral("Kantin"), QStringLiteral("in"),
                              QStringLiteral("10"), QString());
        QVERIFY(form);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QCOMPARE(form->refusalLabel()->text(),
                 Lang::txt(QStringLiteral("lutfen_zorunlu_alanlari_doldurun")));
        // Still the one save from before, so the form without a branch was stopped before sending.
        QCOMPARE(server.saves.size(), 1);
        QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("paymentTypeForm")), kLimit);
        // A cancelled form leaves nothing behind: the next one starts blank, as income.
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        form = waitVisible<RecordFormDialog>(QStringLiteral("paymentTypeForm"));
        QVERIFY(form);
        QVERIFY(form->controller(QStringLiteral("name"))->text().isEmpty());
        QCOMPARE(form->controller(QStringLiteral("direction"))->text(), QStringLiteral("in"));
        QCOMPARE(form->dropDown(QStringLiteral("direction"))->currentEntry()->objectId,
                 QStringLiteral("in"));
        // No branch is chosen in advance, although the direction is; that is why leaving the
        // branch alone leads to the required-fields refusal.
        QVERIFY(!form->dropDown(QStringLiteral("branch"))->currentEntry());
        form->reject();
    }

    // Refused: the dialog stays with its values and the server's words; then accepted with a
    // reload that fails: reported as saved, the form closed, the failed list offered to retry.
    void refusedSaveKeepsTheDialogAcceptedSaveStaysSaved()
    {
        signIn(Staff::admin(), false);
        StagedServer server;
        server.refuseSaveWith = QStringLiteral("Şube bulunamadı.");
        RecordListPage *page = open(server.calls());

        RecordFormDialog *form = fillCreateForm(page, QStringLiteral("Havuz"), QStringLiteral("in"),
                                                QStringLiteral("75"), QStringLiteral("subeAtashr"));
        QVERIFY(form);
        saveAndConfirm(form);
        // The save is recorded when the call begins and answered afterwards, so the test waits
        // first for the record and then for the form to stop being busy. Without the second wait
        // it could look at the dialog before the refusal arrives.
        QTRY_COMPARE_WITH_TIMEOUT(server.saves.size(), 1, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy(), kLimit);
        QVERIFY(form->isVisible());
        QCOMPARE(form->input(QStringLiteral("name"))->lineEdit()->text(), QStringLiteral("Havuz"));
        QCOMPARE(form->input(QStringLiteral("tutar"))->lineEdit()->text(), QStringLiteral("75"));
        QCOMPARE(form->controller(QStringLiteral("branch"))->text(), QStringLiteral("subeAtashr"));
        // The notice is the translated text, a colon and then the server's own words. The same
        // string must appear in the form and as an error notice.
        const QString refusal = Lang::txt(QStringLiteral("islem_tipi_eklenirken__hata")) +
                                QStringLiteral(":Şube bulunamadı.");
        QCOMPARE(form->refusalLabel()->text(), refusal);
        QVERIFY(m_notices.contains(Notice(refusal, true)));

        // The same open form is saved again without retyping, which works only if the refusal left
        // its values in place.
        server.refuseSaveWith.reset();
        // Only the list fails from here on: the save is accepted, and it is the reload after it
        // that goes wrong.
        server.listFails = true;
        m_notices.clear();
        saveAndConfirm(form);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("paymentTypeForm")), kLimit);
        QCOMPARE(server.saves.size(), 2);
        // The notices were cleared before this save, so the first one must be the success, ahead
        // of anything the failed reload reports. On an empty list value(0) gives a default pair,
        // so the comparison fails instead of reading out of range.
        QCOMPARE(m_notices.value(0),
                 Notice(Lang::txt(QStringLiteral("islem_tipi_eklendi")), false));
        // The error view is tested for null first, so that two null pointers can't pass as a
        // match.
        QTRY_VERIFY_WITH_TIMEOUT(page->errorView() && page->shownPanel() == page->errorView(),
                                 kLimit);
        QVERIFY(page->errorLabel()->text().contains(QStringLiteral("Sunucu meşgul")));

        server.listFails = false;
        server.list = {paymentType("t1", "Havuz", "in", 75)};
        // The staged list is repaired before the retry, so this one load must replace the error
        // panel with the list and its single record.
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QCOMPARE(page->shownPanel(), page->listView());
        QCOMPARE(page->model()->rowCount(), 1);
    }

    // An earlier, slower list reply loses to a later one; an empty list is the empty panel; a
    // reload shows no records under its busy bar.
    void latestLoadWinsAndEmptyIsEmpty()
    {
        signIn(Staff::admin(), false);
        AnswerHold hold;
        int calls = 0;
        RecordListPage *page = open({.list = [&hold, &calls] {
            // Call 1 is the page's opening load, with one record. Call 2 is the slow one, held
            // with "Eski" in it. Call 3 answers at once with an empty list and must win.
            if (++calls == 2) {
                hold.holdNext();
                return hold.pass(reply(listOf({paymentType("old", "Eski", "in", 1)})));
            }
            return reply(calls == 1 ? listOf({paymentType("t1", "Kira", "out", 5)}) : listOf({}));
        }});
        QCOMPARE(page->model()->rowCount(), 1);
        // Started without waiting, because this load can't end until the hold is released further
        // down.
        core::fireAndForget(page->notifier().load(), "test slow load");
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        QVERIFY(!page->progressBar()->isHidden());
        // The record from the opening load is already gone while the new load is still waiting.
        QCOMPARE(page->model()->rowCount(), 0);
        // This later load runs to its end while the earlier one is still held, which puts the
        // answers in the reverse of the order they were asked for.
        auto second = awaitOutcome(ended(page->notifier().load()));
        QVERIFY(second.finished);
        hold.release();
        // The checks below mean something only after the late answer has gone through; before
        // that, "Eski" could not have appeared anyway.
        QTRY_COMPARE(hold.passed(), 1);
        QVERIFY(page->notifier().records().isEmpty());
        QCOMPARE(page->shownPanel(), page->emptyPanel());
        QVERIFY(page->progressBar()->isHidden());
    }

    void cardsAndPermission()
    {
        // A default Staff may read the list but not change it, so the page leaves out the add
        // button and the edit and delete areas.
        signIn(Staff(), false);
        StagedServer server;
        server.list = {paymentType("t1", "Dolap Kirası", "in", 250),
                       paymentType("t2", "Elektrik", "out", 15000)};
        RecordListPage *page = open(server.calls());
        QVERIFY(!page->addButton());
        QCOMPARE(page->model()->rowCount(), 2);
        // The server's order, the plain number.
        QCOMPARE(amountAt(page, 0), QStringLiteral("250"));
        // Five digits show that no grouping is added: "15000" and not "15.000".
        QCOMPARE(amountAt(page, 1), QStringLiteral("15000"));
        for (int row = 0; row < 2; ++row)
            QVERIFY(page->editArea(row).isNull() && page->deleteArea(row).isNull());
        const recordlist::CardContent income = testsupport::cardContentAt(page, 0);
        const recordlist::CardContent expense = testsupport::cardContentAt(page, 1);
        // Direction "in" gives the downward arrow and the income text, "out" the upward arrow and
        // the expense text.
        QCOMPARE(income.accent->icon, QStringLiteral("arrow_downward"));
        QCOMPARE(expense.accent->icon, QStringLiteral("arrow_upward"));
        QCOMPARE(income.subtitle, Lang::txt(QStringLiteral("gelir")));
        QCOMPARE(expense.subtitle, Lang::txt(QStringLiteral("gider")));
    }

    // Over the stand-in: create, edit (by its identifier), delete.
    void createEditDeleteOnTheStandin()
    {
        signIn(Staff::admin(), true);
        RecordListPage *page = open();
        const int seeded = page->model()->rowCount();
        QVERIFY(seeded > 0);

        RecordFormDialog *form =
            fillCreateForm(page, QStringLiteral("Sauna"), QStringLiteral("in"),
                           QStringLiteral("120"), QStringLiteral("subeMerkez"));
        QVERIFY(form);
        saveAndConfirm(form);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("paymentTypeForm")), kLimit);
        // The form closes once the save is accepted, but the new row comes with the reload after
        // it, so the count needs its own wait.
        QTRY_COMPARE_WITH_TIMEOUT(page->model()->rowCount(), seeded + 1, kLimit);
        int sauna = rowNamed(page, QStringLiteral("Sauna"));
        QVERIFY(sauna >= 0);
        QCOMPARE(amountAt(page, sauna), QStringLiteral("120"));
        QCOMPARE(recordAt(page, sauna).value(QStringLiteral("standartYon")).toString(),
                 QStringLiteral("in"));

        // The edit form starts from the record and updates it by its identifier.
        page->listView()->scrollTo(page->model()->index(sauna));
        click(page, page->editArea(sauna));
        form = waitVisible<RecordFormDialog>(QStringLiteral("paymentTypeForm"));
        QVERIFY(form);
        QCOMPARE(form->input(QStringLiteral("name"))->lineEdit()->text(), QStringLiteral("Sauna"));
        QCOMPARE(form->input(QStringLiteral("tutar"))->lineEdit()->text(), QStringLiteral("120"));
        QCOMPARE(form->dropDown(QStringLiteral("branch"))->currentEntry()->objectId,
                 QStringLiteral("subeMerkez"));
        // The same dialog serves both tasks; the "guncelle" label shows that it was opened to
        // edit.
        QCOMPARE(form->saveButton()->text(), Lang::txt(QStringLiteral("guncelle")));
        // Without this, typing 135 after the existing 120 would give "120135".
        form->controller(QStringLiteral("tutar"))->clear();
        QTest::keyClicks(form->input(QStringLiteral("tutar"))->lineEdit(), QStringLiteral("135"));
        choose(form->dropDown(QStringLiteral("direction")), QStringLiteral("out"));
        saveAndConfirm(form);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("paymentTypeForm")), kLimit);
        // The count is the same before and after an edit, so it can't show alone that the reload
        // is over; the loading flag is waited for too. A count that stays at one above the start
        // also shows that no second record was made.
        QTRY_VERIFY_WITH_TIMEOUT(
            !page->notifier().isLoading() && page->model()->rowCount() == seeded + 1, kLimit);
        sauna = rowNamed(page, QStringLiteral("Sauna"));
        QVERIFY(sauna >= 0);
        QCOMPARE(amountAt(page, sauna), QStringLiteral("135"));
        QCOMPARE(recordAt(page, sauna).value(QStringLiteral("standartYon")).toString(),
                 QStringLiteral("out"));

        // Brings the card into the viewport again, since the reload may have moved it and the
        // click needs a visible point.
        page->listView()->scrollTo(page->model()->index(sauna));
        click(page, page->deleteArea(sauna));
        auto *confirm =
            waitVisible<widget::ConfirmDialog>(QStringLiteral("paymentTypeDeleteConfirm"));
        QVERIFY(confirm);
        QCOMPARE(confirm->confirmButton()->text(), Lang::txt(QStringLiteral("sil")));
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        // Notices from the create and the edit are still in the list, so the test looks for the
        // deletion notice anywhere in it.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_notices.contains(Notice(Lang::txt(QStringLiteral("islem_tipi_silindi")), false)),
            kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(page->model()->rowCount(), seeded, kLimit);
    }

    // The cards fit the window at a laptop and a narrow width; in Arabic the amount is at the
    // left end and the arrow at the right. Renders go to STRAVON_RENDER_DIR when it is set
    // (STRAVON_RENDER_DARK=1: in dark mode).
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
        // An unset variable reads as 0, so the light look is the default.
        const bool dark = qEnvironmentVariableIntValue("STRAVON_RENDER_DARK") == 1;
        signIn(Staff::admin(), true, dark);
        // Set before the page is made, so that its texts and direction are built in this row's
        // language, and kept until the test ends.
        const testsupport::LanguageScope languageScope(language);
        const bool rightToLeft = languageScope.rightToLeft();
        RecordListPage *page = open();
        // The window opens at 1100x760 and is resized afterwards, so the cards must also follow a
        // change of size.
        m_window->resize(size);
        QVERIFY(testsupport::laidOut(page));
        QListView *list = page->listView();
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        QVERIFY(page->model()->rowCount() > 0);
        const QRect item = list->visualRect(page->model()->index(0));
        // Asks the page's own cards where they place each part of the first item, so the checks
        // compare rectangles and need no picture.
        const RecordCardDelegate::Areas card = testsupport::kitCardsOf(page).areas(
            item, list->layoutDirection(), false, true, recordAt(page, 0),
            testsupport::cardContentAt(page, 0));
        // The strict comparison means that name and amount may not share a single column of
        // pixels, in either direction.
        QVERIFY(rightToLeft ? card.trailing.right() < card.name.left()
                            : card.name.right() < card.trailing.left());
        QVERIFY(rightToLeft ? card.tile.left() > card.name.right()
                            : card.tile.right() < card.name.left());
        // The amount must end above the edit button, so the two can't overlap at the narrow width
        // either.
        QVERIFY(card.trailing.bottom() < card.edit.top());
        QVERIFY(card.card.right() <= list->viewport()->width());

        const QString renders = testsupport::renderDir();
        if (!renders.isEmpty()) {
            // For example "payment-types-700x900-ar", or "payment-types-dark-700x900-ar" in dark
            // mode, so the rows don't overwrite each other's pictures.
            const QString stem = QStringLiteral("%1/payment-types-%2%3x%4-%5")
                                     .arg(renders, dark ? QStringLiteral("dark-") : QString())
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(language);
            m_window->grab().save(stem + QStringLiteral(".png"));
            click(page, page->editArea(0));
            if (auto *form = waitVisible<RecordFormDialog>(QStringLiteral("paymentTypeForm"))) {
                // A fraction is used on purpose: the save is refused, so the picture shows the
                // error beside the field and the record on the server stays as it was.
                form->controller(QStringLiteral("tutar"))->setText(QStringLiteral("150,5"));
                QTest::mouseClick(form->saveButton(), Qt::LeftButton);
                QVERIFY(testsupport::laidOut(form));
                form->grab().save(stem + QStringLiteral("-form.png"));
                form->reject();
            }
            QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("paymentTypeForm")), kLimit);
        }
    }

    // The server's rules, whatever a client sends.
    void serverRules()
    {
        signIn(Staff::admin(), true);
        // The client is called directly, without a page, so the form's own checks can't stop a bad
        // value before it reaches the server.
        finans::PaymentTypesApi api;
        // Takes raw kurus, so it can build what the form would refuse: 15050 is 150 lira and 50
        // kurus.
        const auto fields = [](const char *direction, const char *branch, qint64 kurus) {
            PaymentTypeFields fields;
            fields.name = QStringLiteral("Deneme");
            fields.direction = QString::fromLatin1(direction);
            fields.branch = QString::fromLatin1(branch);
            fields.amount = core::Money::fromKurus(kurus);
            return fields;
        };
        // Each entry breaks one rule and keeps the other fields valid, so a refusal points to that
        // rule. An empty expected text means that any message will do, as long as there is one.
        const QList<std::tuple<const char *, PaymentTypeFields, QString>> refusals{
            {"fraction", fields("in", "subeMerkez", 15050),
             QStringLiteral("Tutar tam sayı olmalıdır.")},
            {"direction", fields("gelir", "subeMerkez", 100), QString()},
            {"branch", fields("in", "subeYok", 100), QStringLiteral("Şube bulunamadı.")},
            {"no branch", fields("in", "", 100), QString()},
        };
        for (const auto &[what, sent, text] : refusals) {
            auto refused = awaitOutcome(api.createPaymentType(sent));
            // Checks first that an answer came at all, so a timeout isn't taken for a refusal.
            QVERIFY2(refused.value && !refused.value->success, what);
            if (!text.isEmpty())
                QCOMPARE(refused.value->message.value_or(QString()), text);
            else
                QVERIFY2(!refused.value->message.value_or(QString()).isEmpty(), what);
        }
        // The quick-add dialog sends the amount as text; a whole one is taken.
        auto quick = awaitOutcome(
            finans::ExtraPaymentTypeApi().addExtraType(fields("out", "subeMerkez", 20000)));
        QVERIFY(quick.value && quick.value->success);
        // The fields are valid and only the identifier is unknown, so the update must be refused
        // for that and not create a record.
        auto missing = awaitOutcome(
            api.updatePaymentType(QStringLiteral("tipYok"), fields("in", "subeMerkez", 100)));
        QVERIFY(missing.value && !missing.value->success);

        // Reading needs a staff user; changing needs "odemeTipDuzenle".
        m_app->signIn(Staff(), {.userId = StandinFixture::kStaffUserId});
        // The same client object is used after the change of user, so its calls must go out as the
        // user signed in now and not the one it was made under.
        auto read = awaitOutcome(api.getPaymentTypes());
        QVERIFY(read.value && read.value->success);
        QVERIFY(!read.value->results.isEmpty());
        QVERIFY(read.value->results.first().toObject().contains(QStringLiteral("standartYon")));
        auto change = awaitOutcome(api.deletePaymentType(QStringLiteral("tipKira")));
        QVERIFY(change.value && !change.value->success);
    }

private:
    // The table's error column holds ints, so the enum value is compared as one.
    static int none() { return int(WholeAmountError::None); }
};

// Widgets need a QApplication, which this macro makes when Qt Widgets is in use. The moc file is
// included after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestFinansPaymentTypes)
#include "tst_finans_payment_types.moc"
