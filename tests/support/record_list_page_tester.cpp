/*
 * Puts a record list page through a fixed series of behaviours against an in-memory server,
 * gathering what failed and what did not apply. Each behaviour calls `begin`, which signs in and
 * resets the server's answers, and then mostly `open`, which builds the page from its recipe over
 * `calls`, whose lambdas count and store what the page sends. The server's counters are never set
 * back between behaviours, so add, rename and remove, which wait for a count of exactly 1, need to
 * be the first to send their kind of change. A failed check ends its behaviour early through the
 * two macros.
 */
#include "support/record_list_page_tester.h"

#include "core/api/api_request.h"
#include "core/async/fire_and_forget.h"
#include "page/record_list/error_panel.h"
#include "page/record_list/record_card_delegate.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_model.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "shell/api_error_widget.h"
#include "support/answer_hold.h"
#include "support/event_waits.h"
#include "support/kit_page_harness.h"
#include "support/language_scope.h"
#include "support/module_registration.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "template/visual_templates.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleOptionViewItem>
#include <QTest>

using namespace std::chrono_literals;
using core::RestResult;
using recordlist::Descriptor;
using recordlist::RecordListNotifier;
using recordlist::RecordListPage;

namespace testsupport {

namespace {

//! The tester's server: the records it answers with and what the page sent it.
struct Server
{
    // Filled by `begin` from the probe page before any records are made; `record` needs its fields
    // to give a record more than an id and a name.
    Descriptor descriptor;
    QList<QJsonObject> records;
    //! Every load fails with this text while set.
    std::optional<QString> failLoads;
    //! Every change is refused with this text while set.
    std::optional<QString> refuseChanges;
    // These count requests, refused and failed ones included, over the whole life of the tester. A
    // behaviour that can't rely on being first takes the count beforehand and compares with that.
    int lists = 0;
    int creates = 0;
    int updates = 0;
    int removes = 0;
    QJsonObject created;
    QString updatedId;
    QJsonObject updated;
    QString removedId;
    //! The idempotency key each create went out with.
    QStringList createKeys;
    // Ids are never handed out twice, so an id remembered from before a `hold` matches nothing in
    // the new records.
    int nextId = 100;

    //! A record named `name` with a value for every field of the page's form.
    QJsonObject record(const QString &name)
    {
        QJsonObject record{{QStringLiteral("objectId"), QStringLiteral("id%1").arg(nextId++)},
                           {QStringLiteral("name"), name}};
        // A page may read its name from another key than "name"; the record then carries the same
        // text under both.
        if (!descriptor.nameKey.isEmpty())
            record.insert(descriptor.nameKey, name);
        // Whole-number fields get rising numbers and the others the name: fields of text, number,
        // number on a record "Ayşe" become "Ayşe", 1, 2. Giving a number field a text would leave
        // the card or form with a value of the wrong type.
        int number = 1;
        for (const recordlist::Field &field : descriptor.fields) {
            if (field.type == recordlist::Field::Type::wholeNumber)
                record.insert(field.key, number++);
            else
                record.insert(field.key, name);
        }
        return record;
    }

    void hold(const QStringList &names)
    {
        // Replaces the earlier records instead of adding to them, so a behaviour can ask for
        // exactly the number it is about to check.
        records.clear();
        for (const QString &name : names)
            records.append(record(name));
    }

    RestResult listReply()
    {
        // Counted before the failure is looked at, so failed loads count too.
        ++lists;
        if (failLoads)
            return RestResult::failure(*failLoads);
        RestResult result = RestResult::ok();
        for (const QJsonObject &record : std::as_const(records))
            result.results.append(record);
        return result;
    }

    qsizetype indexOf(const QString &id) const
    {
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (recordlist::idOf(records.at(i)) == id)
                return i;
        }
        // The update and remove calls take -1 as "no such record" and still answer with success;
        // the behaviours catch a wrong id by comparing the stored one.
        return -1;
    }
};

QStringList namesOf(const RecordListNotifier &notifier)
{
    // Names come in the order of the loaded records, so comparing with a list checks their number
    // and order as well.
    QStringList names;
    for (const QJsonObject &record : notifier.records())
        names.append(record.value(notifier.rules().nameKey).toString());
    return names;
}

//! The record the page's row `row` shows.
QJsonObject shownRecord(const RecordListPage &page, int row)
{
    // Goes through the model, not the notifier's records, so the record belongs to the card that a
    // click on that row hits.
    return page.model()->index(row, 0).data(recordlist::RecordListModel::RecordRole).toJsonObject();
}

//! The view of a failed load the program installs.
void installShellErrorView()
{
    // Set through a free function and not on a page, so it must be in place before a page's load
    // fails; `failedLoadAndRetry` checks that the view it gets is of this class.
    recordlist::setErrorPanelFactory([](RestResult result, QWidget *retry) -> QWidget * {
        return new shell::ApiErrorWidget(std::move(result), retry);
    });
}

Staff plainStaff()
{
    // Staff without a single grant: the starting point from which the rights behaviours add the
    // page's permission.
    return Staff().flag(QStringLiteral("isStaff"));
}

} // namespace

PageRecipe composedPage(std::function<Descriptor()> descriptor,
                        std::function<void(RecordListPage &)> look,
                        std::function<void(RecordListPage &)> handlers)
{
    // The three functions are copied into the recipe, as it is made into a page many times over:
    // once for the probe and again in the behaviours. `descriptor` is called anew for each page.
    return {
        .make = [descriptor, look, handlers](const recordlist::Calls &calls, bool withHandlers) {
            const Descriptor d = descriptor();
            RecordListNotifier *notifier = recordlist::makeSource(d);
            notifier->setCalls(calls);
            auto *page = new RecordListPage(d, notifier);
            if (look)
                look(*page);
            if (handlers && withHandlers)
                handlers(*page);
            return page;
        }};
}

PageRecipe createdPage(std::function<RecordListPage *(recordlist::Calls calls)> create)
{
    // The flag for handlers is ignored here, since `create` builds the page complete. `started`
    // tells `open` and `load` not to call `start` on it, which would load a second time.
    return {.make = [create](const recordlist::Calls &calls, bool) { return create(calls); },
            .started = true};
}

struct RecordListPageTester::Run
{
    PageRecipe recipe;
    SignIn signIn;
    Reporting reporting;
    QStringList failures;
    QStringList skipped;
    QString behaviour;
    // Shared because the call lambdas hold it too: a reply still under way keeps the server alive
    // even when this struct is gone.
    std::shared_ptr<Server> server = std::make_shared<Server>();
    // Messages the open page reported since the last `begin`, each with whether it was an error.
    QList<Notice> notices;
    //! What the page is, as its first making showed.
    Descriptor descriptor;
    // Whether the page answers the request with something of its own. Behaviours that drive the
    // kit's form or delete question skip themselves on these.
    bool takesAdd = false;
    bool takesEdit = false;
    bool takesRemove = false;
    bool probed = false;

    bool check(bool ok, const char *statement, const QString &what, const char *file, int line)
    {
        // The result goes back to the caller, which has to leave the behaviour on false: recording
        // a failure does not stop the code after it. Without Qt Test reporting the failure is only
        // gathered, so a tester can itself be tested with pages that are meant to fail.
        if (ok)
            return true;
        const QString failure = behaviour + QStringLiteral(": ") + what;
        failures.append(failure);
        if (reporting == Reporting::qtTest)
            QTest::qVerify(false, statement, qPrintable(failure), file, line);
        return false;
    }

    // Returns nothing, so a behaviour can skip and leave in one statement, `return m->skip(why)`.
    void skip(const QString &why) { skipped.append(behaviour + QStringLiteral(": ") + why); }

    bool begin(const char *name, const QJsonObject &staff = Staff::admin())
    {
        // Set first, since failures and skips put this name in front of their text, the failed
        // sign-in below included.
        behaviour = QString::fromLatin1(name);
        // Clears what an earlier behaviour may have left switched on, such as refused changes. The
        // request counters and the stored keys stay.
        notices.clear();
        server->failLoads.reset();
        server->refuseChanges.reset();
        if (!signIn(staff)) {
            check(false, "signIn(staff)", QStringLiteral("the user could not sign in"), __FILE__,
                  __LINE__);
            return false;
        }
        if (!probed) {
            // The page made once without its calls tells what it is.
            std::unique_ptr<RecordListPage> probe(recipe.make({}, true));
            // The descriptor's own calls tell `calls` which kinds of change the page has, and the
            // handlers, put in by the `true` above, tell which requests it answers itself. The
            // probe is gone at the end of this block.
            descriptor = probe->descriptor();
            takesAdd = probe->answersItself(RecordListPage::Request::add);
            takesEdit = probe->answersItself(RecordListPage::Request::edit);
            takesRemove = probe->answersItself(RecordListPage::Request::remove);
            // Has to come before the `hold` below, or the first records would lack the page's
            // fields.
            server->descriptor = descriptor;
            probed = true;
        }
        // Two records are the base the behaviours count from: an add makes 3, a delete leaves 1, a
        // rename keeps 2.
        server->hold({QStringLiteral("Ayşe"), QStringLiteral("Zeynep")});
        return true;
    }

    using ListCall = std::function<QCoro::Task<RestResult>()>;

    recordlist::Calls calls(ListCall list = {})
    {
        // The lambdas capture this copy and not the struct, so they stay valid for as long as the
        // page holds them.
        const std::shared_ptr<Server> held = server;
        recordlist::Calls calls;
        calls.list = list ? std::move(list) : ListCall([held] { return reply(held->listReply()); });
        // Change calls are given just where the descriptor has them, so the page sees the same set
        // of abilities as with its real calls.
        if (descriptor.calls.create)
            calls.create = [held](QJsonObject values) {
                ++held->creates;
                held->created = values;
                // Read while the call runs, as the key belongs to the request being made. A
                // missing key is stored as an empty text, which keeps `createKeys` in step with
                // `creates` and is caught by the check for an empty first key.
                held->createKeys.append(core::ApiRequest::formKey().value_or(QString()));
                // Comes after the counting and storing, so a refused create still shows what was
                // sent, but adds no record.
                if (held->refuseChanges)
                    return reply(RestResult::failure(*held->refuseChanges));
                // Starts from a record with a fresh id and blank texts, then lays the sent values
                // over it: a form that sends just a name still gives a record with a value for
                // each field.
                QJsonObject record = held->record(QString());
                for (auto it = values.begin(); it != values.end(); ++it)
                    record.insert(it.key(), it.value());
                held->records.append(record);
                return reply(RestResult::ok());
            };
        if (descriptor.calls.update)
            calls.update = [held](QString id, QJsonObject values) {
                ++held->updates;
                held->updatedId = id;
                held->updated = values;
                if (held->refuseChanges)
                    return reply(RestResult::failure(*held->refuseChanges));
                // Merges the sent values into the record and keeps the keys the form did not send,
                // its id among them.
                if (const qsizetype at = held->indexOf(id); at >= 0) {
                    for (auto it = values.begin(); it != values.end(); ++it)
                        held->records[at].insert(it.key(), it.value());
                }
                return reply(RestResult::ok());
            };
        if (descriptor.calls.remove)
            calls.remove = [held](QString id) {
                ++held->removes;
                held->removedId = id;
                if (held->refuseChanges)
                    return reply(RestResult::failure(*held->refuseChanges));
                if (const qsizetype at = held->indexOf(id); at >= 0)
                    held->records.removeAt(at);
                return reply(RestResult::ok());
            };
        // A page with scopes gets one scope, and its records in it.
        if (descriptor.calls.scopes) {
            calls.scopes = [] {
                RestResult scopes = RestResult::ok();
                scopes.results.append(
                    QJsonObject{{QStringLiteral("objectId"), QStringLiteral("s1")},
                                {QStringLiteral("name"), QStringLiteral("Tek")}});
                return reply(scopes);
            };
            // The list call moves into the scoped one, which ignores the scope's id because there
            // is just one. Clearing `calls.list` afterwards leaves the scoped call as the sole way
            // to load. The number of loads is therefore counted alike for both kinds of page.
            calls.listIn = [list = std::move(calls.list)](QString) { return list(); };
            calls.list = {};
        }
        return calls;
    }

    //! The page over the tester's calls, shown; started and loaded unless `start` is false.
    std::unique_ptr<RecordListPage> open(bool start = true, bool handlers = true,
                                         ListCall list = {})
    {
        std::unique_ptr<RecordListPage> page(recipe.make(calls(std::move(list)), handlers));
        // The callback captures this struct, so the tester has to outlive the page, also one
        // handed out by `openPage`.
        page->notifier().setMessageCallback([this](const QString &text, bool isError) {
            notices.append({text, isError});
        });
        // A fixed size, since the clicks and the mirrored positions are worked out from where the
        // cards' parts lie.
        page->resize(1100, 760);
        page->show();
        // `load` passes false to attach its model check before the first load of a page that has
        // not started by itself.
        if (start) {
            if (!recipe.started)
                page->start();
            // A load that never ends shows in the behaviour's own checks.
            (void)QTest::qWaitFor([&page] { return !page->notifier().isLoading(); }, kLimit);
        }
        return page;
    }

    //! Answers yes to the question a page asks before it sends its form, where it asks one.
    bool answerFormQuestion(bool editing)
    {
        // The question may differ between adding and editing, hence the flag. No question, or none
        // for this case, counts as answered.
        const auto question = descriptor.form.question ? descriptor.form.question(editing)
                                                       : std::optional<recordlist::SaveQuestion>();
        if (!question)
            return true;
        // Looked up by object name so that another confirm dialog on screen is not answered by
        // mistake. False means the question never showed within the limit.
        widget::ConfirmDialog *confirm = nullptr;
        if (!QTest::qWaitFor(
                [&] {
                    return (confirm = visible<widget::ConfirmDialog>(question->objectName)) !=
                           nullptr;
                },
                kLimit))
            return false;
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        return true;
    }

    //! The texts the tester types into a form: a name first, then a number (valid in every
    //! field the pages have).
    static QStringList typeInto(recordlist::RecordFormDialog &form, const QString &name)
    {
        // Returned in the order of the form's controllers, so a caller can compare field by field
        // later: three inputs give "Yeni kayıt", "7", "7".
        QStringList typed;
        for (int i = 0; i < form.controllers().size(); ++i) {
            typed.append(i == 0 ? name : QStringLiteral("7"));
            form.controllers().at(i)->setText(typed.last());
        }
        return typed;
    }

    //! Whether the page changes records through the kit's form: "" when it does, else why not.
    QString noKitForm(bool adding) const
    {
        // The first reason that fits is the one logged. An own edit page rules out both adding and
        // renaming, while an own add rules out adding alone, so a page with a picker still has its
        // rename tested.
        if (descriptor.readOnly)
            return QStringLiteral("a read-only list has no form");
        if (adding && !descriptor.calls.create)
            return QStringLiteral("adds nothing: its records come from elsewhere");
        if (!adding && !descriptor.calls.update)
            return QStringLiteral("renames nothing");
        if (takesEdit)
            return QStringLiteral("adds and edits on a page of its own");
        if (adding && takesAdd)
            return QStringLiteral("adds through a picker or a dialog of its own");
        return QString();
    }
};

// Returns from the function it stands in, so it fits the `void` behaviours but would merely leave
// a lambda. `what` is worked out even when the check passes, so its text must not read something
// that exists only on failure. The loop around it makes it one statement after an `if` without
// braces.
#define TESTER_CHECK(cond, what)                                                                   \
    do {                                                                                           \
        if (!m->check(bool(cond), #cond, what, __FILE__, __LINE__))                                \
            return;                                                                                \
    } while (false)
// The condition is asked again and again until it holds or the limit passes, with the event loop
// running in between. It must bear being evaluated many times, as an assignment of the widget it
// looks for does.
#define TESTER_WAIT(cond, what)                                                                    \
    do {                                                                                           \
        if (!m->check(QTest::qWaitFor([&] { return bool(cond); }, kLimit), #cond, what, __FILE__,  \
                      __LINE__))                                                                   \
            return;                                                                                \
    } while (false)

RecordListPageTester::RecordListPageTester(PageRecipe recipe, SignIn signIn, Reporting reporting)
    : m(std::make_unique<Run>())
{
    m->recipe = std::move(recipe);
    m->signIn = std::move(signIn);
    m->reporting = reporting;
    // Before a page is made, so that failed loads show the program's view and not a default.
    installShellErrorView();
}

// Defined here because `Run` is complete only in this file, which the `unique_ptr` needs to delete
// it.
RecordListPageTester::~RecordListPageTester() = default;

const QStringList &RecordListPageTester::failures() const
{
    return m->failures;
}

const QStringList &RecordListPageTester::skipped() const
{
    return m->skipped;
}

void RecordListPageTester::run()
{
    // The order counts: `add` waits for exactly one create, and `refusedAddKeepsTheForm`, which
    // sends three more, comes after it and measures from the count it finds. Calling `run` twice
    // on one tester would break those fixed counts.
    const std::initializer_list<void (RecordListPageTester::*)()> behaviours{
        &RecordListPageTester::load,
        &RecordListPageTester::empty,
        &RecordListPageTester::failedLoadAndRetry,
        &RecordListPageTester::add,
        &RecordListPageTester::refusedAddKeepsTheForm,
        &RecordListPageTester::rename,
        &RecordListPageTester::remove,
        &RecordListPageTester::latestLoadWins,
        &RecordListPageTester::readOnlyWithoutThePermission,
        &RecordListPageTester::permissionAskedAtEveryBuild,
        &RecordListPageTester::editorPageReloadsWhenItCloses,
        &RecordListPageTester::contrastInEveryTheme,
        &RecordListPageTester::rightToLeft,
    };
    for (const auto behaviour : behaviours) {
        (this->*behaviour)();
        // A failed Qt test stops at its first failing behaviour. With the other reporting the rest
        // still run, so `failures` can hold entries from several behaviours.
        if (m->reporting == Reporting::qtTest && !m->failures.isEmpty())
            return;
    }
    // What did not apply, in the test's log: a behaviour skipped by mistake shows there.
    for (const QString &skipped : std::as_const(m->skipped))
        qInfo("skipped %s", qPrintable(skipped));
}

// A good load must bring one card for each record, shown in the list view and with no error view
// beside it.
void RecordListPageTester::load()
{
    if (!m->begin("load"))
        return;
    // Three records, unlike the usual two, so that the number can only come from this `hold`.
    m->server->hold({QStringLiteral("Ayşe"), QStringLiteral("Zeynep"), QStringLiteral("Ömer")});
    auto page = m->open(false);
    // The model keeps the item-model contract through the load (a reload, on a page that comes
    // loading).
    QAbstractItemModelTester contract(page->model(),
                                      QAbstractItemModelTester::FailureReportingMode::Warning);
    // A page that starts itself may have loaded before the check above was attached, so it is
    // loaded once more under it.
    if (m->recipe.started)
        core::fireAndForget(page->notifier().load(), "tester load");
    else
        page->start();
    TESTER_WAIT(!page->notifier().isLoading(), QStringLiteral("the load never ended"));
    TESTER_CHECK(page->notifier().records().size() == 3,
                 QStringLiteral("%1 of 3 records loaded").arg(page->notifier().records().size()));
    TESTER_CHECK(page->model()->rowCount() == 3,
                 QStringLiteral("%1 cards for 3 records").arg(page->model()->rowCount()));
    TESTER_CHECK(page->shownPanel() == page->listView(),
                 QStringLiteral("the cards are not what the page shows"));
    TESTER_CHECK(!page->errorView(), QStringLiteral("an error view over a good load"));
}

void RecordListPageTester::empty()
{
    if (!m->begin("empty"))
        return;
    // After `begin`, which has just put its two records in.
    m->server->hold({});
    auto page = m->open();
    TESTER_CHECK(page->model()->rowCount() == 0, QStringLiteral("cards with nothing loaded"));
    TESTER_CHECK(!page->errorView(), QStringLiteral("an empty list shown as a failure"));
    // The null check comes first because two missing panels would otherwise compare as equal.
    TESTER_CHECK(page->shownPanel() && page->shownPanel() == page->emptyPanel(),
                 QStringLiteral("the empty panel is not shown"));
}

void RecordListPageTester::failedLoadAndRetry()
{
    if (!m->begin("failed load and retry"))
        return;
    // Set before `open`, whose load is the one that has to fail.
    m->server->failLoads = QStringLiteral("Zaman aşımı");
    auto page = m->open();
    TESTER_CHECK(page->errorView(), QStringLiteral("no error view after a failed load"));
    TESTER_CHECK(qobject_cast<shell::ApiErrorWidget *>(page->errorView()),
                 QStringLiteral("the error view is not the installed one"));
    TESTER_CHECK(page->shownPanel() == page->errorView(),
                 QStringLiteral("the error view is not what the page shows"));
    // A failure shown as an empty list would tell the user there are no records when nobody knows.
    TESTER_CHECK(page->shownPanel() != page->emptyPanel(),
                 QStringLiteral("the failure is shown as an empty list"));
    TESTER_CHECK(page->errorLabel() &&
                     page->errorLabel()->text().contains(QStringLiteral("Zaman aşımı")),
                 QStringLiteral("the error view does not tell the server's message"));
    TESTER_CHECK(page->retryButton(), QStringLiteral("no retry"));
    // Lifted before the click, so the retry meets a working server and brings the two records
    // `begin` put there.
    m->server->failLoads.reset();
    QTest::mouseClick(page->retryButton(), Qt::LeftButton);
    TESTER_WAIT(page->shownPanel() == page->listView(),
                QStringLiteral("the retry did not bring the cards"));
    TESTER_CHECK(page->model()->rowCount() == 2, QStringLiteral("the retry lost records"));
    // Waited for on its own: the cards may already show while the old error view is still on its
    // way out.
    TESTER_WAIT(!page->errorView(), QStringLiteral("the error view stays after the retry"));
}

void RecordListPageTester::add()
{
    if (!m->begin("add"))
        return;
    if (const QString why = m->noKitForm(true); !why.isEmpty())
        return m->skip(why);
    auto page = m->open();
    if (!page->addButton())
        return m->skip(QStringLiteral("nobody adds here"));
    // Taken from the loaded page, so the last check asks for one more card than there was and not
    // for a fixed number.
    const int before = page->model()->rowCount();
    page->requestAdd();
    TESTER_WAIT(page->openForm(), QStringLiteral("the add opened no form"));
    // A guarded pointer, as the form may be deleted once it closes; a null one counts as closed
    // below.
    QPointer<recordlist::RecordFormDialog> form = page->openForm();
    const QStringList typed = Run::typeInto(*form, QStringLiteral("Yeni kayıt"));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    TESTER_CHECK(m->answerFormQuestion(false), QStringLiteral("the page's question never came"));
    TESTER_WAIT(m->server->creates == 1, QStringLiteral("the form sent no create"));
    // The typed name is looked for under whatever key it was sent, since a form may send its
    // values under keys of its own.
    bool sentName = false;
    for (const QJsonValue &value : std::as_const(m->server->created))
        sentName = sentName || value.toString() == typed.first();
    TESTER_CHECK(sentName, QStringLiteral("the create did not carry what was typed"));
    TESTER_WAIT(!form || !form->isVisible(), QStringLiteral("the form stays after the add"));
    // The new card can come only through the reload, because the page's create call returns no
    // record.
    TESTER_WAIT(!page->notifier().isLoading() && page->model()->rowCount() == before + 1,
                QStringLiteral("the added record has no card"));
}

void RecordListPageTester::refusedAddKeepsTheForm()
{
    if (!m->begin("refused add keeps the form"))
        return;
    if (const QString why = m->noKitForm(true); !why.isEmpty())
        return m->skip(why);
    m->server->refuseChanges = QStringLiteral("Reddedildi.");
    // Keys are checked by position below, so those of `add` have to go. The create count is kept
    // as a base instead: after one earlier create the three tries here wait for 2, 3 and 4.
    m->server->createKeys.clear();
    const int creates = m->server->creates;
    auto page = m->open();
    // Opens the kit's form directly and so does not depend on the add button, which `add` covers.
    core::fireAndForget(page->showForm(std::nullopt), "tester form");
    TESTER_WAIT(page->openForm(), QStringLiteral("the add opened no form"));
    QPointer<recordlist::RecordFormDialog> form = page->openForm();
    const QStringList typed = Run::typeInto(*form, QStringLiteral("Yeni kayıt"));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    TESTER_CHECK(m->answerFormQuestion(false), QStringLiteral("the page's question never came"));
    TESTER_WAIT(m->server->creates == creates + 1, QStringLiteral("the form sent no create"));
    // The form must still be there and have settled before it is read; while busy it may not yet
    // show the refusal.
    TESTER_WAIT(form && !form->isBusy() && !page->notifier().isLoading(),
                QStringLiteral("the refused form went away or stays busy"));
    TESTER_CHECK(form->isVisible(), QStringLiteral("the refused form closed"));
    // What the user typed must survive a refusal, field by field, or they would have to enter it
    // again.
    for (int i = 0; i < typed.size(); ++i)
        TESTER_CHECK(form->controllers().at(i)->text() == typed.at(i),
                     QStringLiteral("the refused form lost what was typed in field %1").arg(i));
    // The refusal is told as a notice, under the form's fields, or both, as the page says.
    const bool asNotice = m->descriptor.form.refusal != recordlist::FormRefusal::form;
    // The two flags together cover three settings: `form` gives no notice and a text in the form,
    // `notice` the reverse, and the remaining one gives both.
    const bool inForm = m->descriptor.form.refusal != recordlist::FormRefusal::notice;
    // Exactly one notice, counted since `begin`: a second one would tell the user the same refusal
    // twice. It has to be read before the next tries, which are refused as well.
    TESTER_CHECK(m->notices.size() == (asNotice ? 1 : 0),
                 QStringLiteral("%1 notices of the refusal").arg(m->notices.size()));
    if (asNotice)
        TESTER_CHECK(m->notices.first().second &&
                         m->notices.first().first.contains(QStringLiteral("Reddedildi.")),
                     QStringLiteral("the notice does not tell the refusal as a failure"));
    // Asked relative to the form, so the answer is about the label itself and not about whether
    // the window is on screen.
    TESTER_CHECK(form->refusalLabel()->isVisibleTo(form) == inForm,
                 QStringLiteral("the refusal under the fields is not as the page says"));
    if (inForm)
        TESTER_CHECK(form->refusalLabel()->text().contains(QStringLiteral("Reddedildi.")),
                     QStringLiteral("the form does not tell the server's message"));

    // The same form tried again is the same save: its key goes again. Another form is
    // another save.
    const auto tryAgain = [&](recordlist::RecordFormDialog *on, int count) {
        // A try is over only when the form is idle again and the page has stopped loading; the
        // next click on a busy form could be lost.
        QTest::mouseClick(on->saveButton(), Qt::LeftButton);
        return m->answerFormQuestion(false) &&
               QTest::qWaitFor([&] { return m->server->creates == count; }, kLimit) &&
               QTest::qWaitFor([&] { return !on->isBusy() && !page->notifier().isLoading(); },
                               kLimit);
    };
    TESTER_CHECK(tryAgain(form, creates + 2), QStringLiteral("the second try sent nothing"));
    // A reference, so it also sees the key of the later form: two entries after the second try,
    // three after the last one.
    const QStringList &keys = m->server->createKeys;
    // The same key twice lets a server recognise a repeated save and not create the record a
    // second time. An empty first key would make the two equal without proving anything.
    TESTER_CHECK(keys.size() == 2 && !keys.first().isEmpty() && keys.at(1) == keys.first(),
                 QStringLiteral("a try of the same form went with another key"));
    form->reject();
    TESTER_WAIT(!page->openForm() || !page->openForm()->isVisible(),
                QStringLiteral("the form did not close"));
    core::fireAndForget(page->showForm(std::nullopt), "tester form");
    // Compared with the old form, as the page could still name the rejected one for a moment.
    TESTER_WAIT(page->openForm() && page->openForm() != form,
                QStringLiteral("no second form opened"));
    QPointer<recordlist::RecordFormDialog> next = page->openForm();
    // Typed with the very same values, so a differing key can come only from the form being
    // another one and not from its content.
    for (int i = 0; i < next->controllers().size(); ++i)
        next->controllers().at(i)->setText(typed.at(i));
    TESTER_CHECK(tryAgain(next, creates + 3), QStringLiteral("the other form sent nothing"));
    TESTER_CHECK(keys.size() == 3 && !keys.at(2).isEmpty() && keys.at(2) != keys.first(),
                 QStringLiteral("another form went with the same key"));
    next->reject();
    TESTER_WAIT(!page->openForm() || !page->openForm()->isVisible(),
                QStringLiteral("the form did not close"));
}

void RecordListPageTester::rename()
{
    // Renames through the card itself: a click on its edit area, new values in the form, and an
    // update that has to carry the clicked record's id.
    if (!m->begin("rename"))
        return;
    if (const QString why = m->noKitForm(false); !why.isEmpty())
        return m->skip(why);
    // A record's own values fill the page's own body; whether they make a valid rename is that
    // page's to test.
    if (m->descriptor.form.body)
        return m->skip(QStringLiteral("renames through a form body of its own"));
    auto page = m->open();
    // Read from the model's first row, not from the server's list, as a page may order its records
    // differently.
    const QJsonObject record = shownRecord(*page, 0);
    if (page->editArea(0).isNull())
        return m->skip(QStringLiteral("its cards offer no edit"));
    // The areas are in the viewport's coordinates, so the click goes to the viewport and not to
    // the list view around it.
    QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {}, page->editArea(0).center());
    TESTER_WAIT(page->openForm(), QStringLiteral("the card's edit opened no form"));
    QPointer<recordlist::RecordFormDialog> form = page->openForm();
    // A number in every input; the name, where it is a plain text, a new one.
    for (widget::TextController *controller : form->controllers())
        controller->setText(QStringLiteral("7"));
    // Falls back in steps: the descriptor's name key, else its first field's key, else "name" when
    // it has no fields. Without a name key, fields "code" and "title" would give "code".
    const QString nameKey = !m->descriptor.nameKey.isEmpty() ? m->descriptor.nameKey
                            : m->descriptor.fields.isEmpty() ? QStringLiteral("name")
                                                             : m->descriptor.fields.first().key;
    widget::STextInput *nameInput = form->input(nameKey);
    // An input with formatters may refuse letters, so it keeps the "7" given to it above; so does
    // a form that has no input for the name.
    if (nameInput && nameInput->formatters().isEmpty() && form->controller(nameKey))
        form->controller(nameKey)->setText(QStringLiteral("Yeni ad"));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    TESTER_CHECK(m->answerFormQuestion(true), QStringLiteral("the page's question never came"));
    TESTER_WAIT(m->server->updates == 1, QStringLiteral("the form sent no update"));
    // Guards against a click on one card changing the record of another.
    TESTER_CHECK(m->server->updatedId == recordlist::idOf(record),
                 QStringLiteral("the update went for another record"));
    TESTER_WAIT(!form || !form->isVisible(), QStringLiteral("the form stays after the rename"));
    TESTER_WAIT(!page->notifier().isLoading(), QStringLiteral("the reload never ended"));
    TESTER_CHECK(page->model()->rowCount() == 2,
                 QStringLiteral("a rename changed the number of cards"));
}

void RecordListPageTester::remove()
{
    if (!m->begin("delete"))
        return;
    // The three skips tell apart a list nobody changes, a page without a delete call, and one that
    // answers the delete itself.
    if (m->descriptor.readOnly)
        return m->skip(QStringLiteral("a read-only list deletes nothing"));
    if (!m->descriptor.calls.remove)
        return m->skip(QStringLiteral("deletes nothing"));
    if (m->takesRemove)
        return m->skip(QStringLiteral("asks its own question before a delete"));
    auto page = m->open();
    if (page->deleteArea(0).isNull())
        return m->skip(QStringLiteral("its cards offer no delete"));
    // Taken before the click; afterwards row 0 shows the record that was left.
    const QString id = recordlist::idOf(shownRecord(*page, 0));
    QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {},
                      page->deleteArea(0).center());
    widget::ConfirmDialog *question = nullptr;
    TESTER_WAIT((question = visible<widget::ConfirmDialog>()) != nullptr,
                QStringLiteral("the delete asked nothing"));
    // The question has to hold the request back: a count above 0 here would mean the record was
    // deleted whatever the user answers.
    TESTER_CHECK(m->server->removes == 0, QStringLiteral("the delete went before the answer"));
    QTest::mouseClick(question->confirmButton(), Qt::LeftButton);
    TESTER_WAIT(m->server->removes == 1, QStringLiteral("the answered delete sent nothing"));
    TESTER_CHECK(m->server->removedId == id, QStringLiteral("another record was deleted"));
    // Of the two records one is left, and it takes the reload to show it.
    TESTER_WAIT(!page->notifier().isLoading() && page->model()->rowCount() == 1,
                QStringLiteral("the deleted record keeps its card"));
}

void RecordListPageTester::latestLoadWins()
{
    if (!m->begin("latest load wins"))
        return;
    // Declared before the page, as are the counter and the server, because the list call below
    // captures them by reference and the page is destroyed first.
    AnswerHold hold;
    int calls = 0;
    const std::shared_ptr<Server> server = m->server;
    auto page = m->open(true, true, [&] {
        ++calls;
        // Call 1 is the load of `open`, call 2 the one to be held, call 3 the later one. The reply
        // is built when it is asked for, so the held one carries "eski" however late it arrives.
        server->hold({calls == 2 ? QStringLiteral("eski") : QStringLiteral("yeni")});
        return hold.pass(reply(server->listReply()));
    });
    // A check that gives up early still lets the held reply go while the page is there, so no
    // load is left suspended past the run.
    const auto letGo = qScopeGuard([&hold] { hold.release(); });
    QAbstractItemModelTester contract(page->model(),
                                      QAbstractItemModelTester::FailureReportingMode::Warning);
    // After `open`, so that the opening load passes and the next one is caught.
    hold.holdNext();
    core::fireAndForget(page->notifier().load(), "tester first load");
    TESTER_WAIT(hold.isHolding(), QStringLiteral("the first load was never asked"));
    core::fireAndForget(page->notifier().load(), "tester second load");
    TESTER_WAIT(namesOf(page->notifier()) == QStringList{QStringLiteral("yeni")},
                QStringLiteral("the later load is not shown"));
    hold.release();
    // Three replies have then gone through, the held one last; before that, an unchanged list
    // would prove nothing.
    TESTER_WAIT(hold.passed() == 3, QStringLiteral("the held reply never came"));
    // Watches for a while instead of looking once, as a late reply could still replace the records
    // in a later turn of the event loop.
    TESTER_CHECK(expectNothingFor(100ms,
                                  [&] {
                                      return namesOf(page->notifier()) !=
                                             QStringList{QStringLiteral("yeni")};
                                  }),
                 QStringLiteral("the earlier reply, arriving last, replaced the later one"));
    // The dropped reply must not leave the page waiting for a load that no longer counts.
    TESTER_CHECK(!page->notifier().isLoading(), QStringLiteral("the page stays loading"));
    TESTER_CHECK(page->model()->rowCount() == 1, QStringLiteral("the cards are not the latest"));
}

void RecordListPageTester::readOnlyWithoutThePermission()
{
    if (!m->begin("rights"))
        return;
    const Descriptor &d = m->descriptor;
    // A page without a permission code may be changed by everyone who opens it, a read-only
    // list by nobody.
    const bool everyone = d.permission.isEmpty();
    // Signs in without `begin`, so both rounds work on the same server records. Each round makes a
    // new page; keeping one page while the rights change is for `permissionAskedAtEveryBuild`.
    for (const bool granted : {false, true}) {
        const QJsonObject staff =
            granted ? QJsonObject(plainStaff().grant(d.module + u'-' + d.permission))
                    : QJsonObject(plainStaff());
        TESTER_CHECK(m->signIn(staff), QStringLiteral("the user could not sign in"));
        auto page = m->open();
        // With a permission code "edit" and no grant this is false, with the grant true; an empty
        // code makes it true in both rounds, and a read-only list false in both.
        const bool editable = (granted || everyone) && !d.readOnly;
        TESTER_CHECK(page->canEdit() == editable,
                     QStringLiteral("may change: %1, for a user %2 the permission")
                         .arg(page->canEdit())
                         .arg(granted ? "with" : "without"));
        // A page may keep adding to fewer users (administrators only); a page that names no
        // add adds through a button of its own beside the kit's page.
        TESTER_CHECK((page->addButton() != nullptr) == (editable && !d.addKey.isEmpty() &&
                                                        (!page->addRule() || page->addRule()())),
                     QStringLiteral("the add button is offered against the rights"));
        // Where the add button was the app bar's whole right block, no empty block stays.
        if (!editable && page->appBar() && page->appBar()->rightBlock() &&
            page->barTools().isEmpty())
            TESTER_CHECK(!page->appBar()->rightBlock()->isVisibleTo(page.get()),
                         QStringLiteral("an empty block stays where the add button was"));
        // The page may hold back the edit or the delete of single records even from a user with
        // the permission, so the expected answer asks its record rights too.
        const bool offersEdit = page->recordRights().offersEdit(page->notifier().records().first());
        TESTER_CHECK(page->editArea(0).isNull() == (!editable || !offersEdit),
                     QStringLiteral("the card's edit is offered against the rights"));
        const bool offersRemove =
            page->recordRights().offersRemove(page->notifier().records().first());
        TESTER_CHECK(page->deleteArea(0).isNull() ==
                         (!editable || !d.calls.remove || !offersRemove),
                     QStringLiteral("the card's delete is offered against the rights"));
        // Even a direct call must respect the rights, not just the missing button. The form is
        // looked for as soon as the call comes back, without a wait, so `showForm` has to open it
        // before it first suspends.
        if (!page->answersItself(RecordListPage::Request::add)) {
            core::fireAndForget(page->showForm(std::nullopt), "tester form");
            TESTER_CHECK((page->openForm() != nullptr) ==
                             (editable && (!page->addRule() || page->addRule()())),
                         QStringLiteral("the form opens against the rights"));
            // Closed again so that it is not left open when the page goes at the end of the round.
            if (page->openForm())
                page->openForm()->reject();
        }
    }
}

void RecordListPageTester::permissionAskedAtEveryBuild()
{
    if (!m->begin("rights asked at every build", plainStaff()))
        return;
    const Descriptor &d = m->descriptor;
    if (d.permission.isEmpty() || d.readOnly)
        return m->skip(QStringLiteral("the page's rights never change"));
    // One page for the whole behaviour, opened without the permission: it must pick up the changed
    // rights by itself and not by being made again.
    auto page = m->open();
    TESTER_CHECK(!page->canEdit() && !page->addButton() && page->editArea(0).isNull(),
                 QStringLiteral("a user without the permission may change"));
    // Granted first and then taken away, so both the appearing and the vanishing of the buttons
    // are seen.
    for (const bool granted : {true, false}) {
        const QJsonObject staff =
            granted ? QJsonObject(plainStaff().grant(d.module + u'-' + d.permission))
                    : QJsonObject(plainStaff());
        TESTER_CHECK(m->signIn(staff), QStringLiteral("the user could not sign in"));
        // Signing in alone is not expected to change the page; the reload is what makes it ask for
        // the rights again.
        core::fireAndForget(page->notifier().load(), "tester reload");
        TESTER_WAIT(!page->notifier().isLoading(), QStringLiteral("the reload never ended"));
        TESTER_CHECK(page->canEdit() == granted,
                     QStringLiteral("the rights were not asked again at the reload"));
        TESTER_CHECK((page->addButton() != nullptr) == (granted && !d.addKey.isEmpty() &&
                                                        (!page->addRule() || page->addRule()())),
                     QStringLiteral("the add button did not follow the rights"));
        // A button added to a page already on screen stays hidden until it is shown, so its mere
        // existence is not enough.
        if (page->addButton())
            TESTER_CHECK(page->addButton()->isVisible(),
                         QStringLiteral("the add button is hidden"));
        TESTER_CHECK(
            page->editArea(0).isNull() ==
                (!granted || !page->recordRights().offersEdit(page->notifier().records().first())),
            QStringLiteral("the card's edit did not follow the rights"));
    }
}

void RecordListPageTester::editorPageReloadsWhenItCloses()
{
    if (!m->begin("editor page reloads when it closes"))
        return;
    const Descriptor &d = m->descriptor;
    if (d.readOnly)
        return m->skip(QStringLiteral("the kit opens no editor for a read-only list"));
    if (!m->takesEdit)
        return m->skip(QStringLiteral("adds and edits in the form dialog"));
    // The page's own editor gives way to one that tells what it was given.
    PageWindow window;
    QList<std::optional<QJsonObject>> asked;
    int scopesSeen = 0;
    // Taken before the page is opened, so the check below can tell one load from two whatever the
    // earlier behaviours asked.
    const int loadsBefore = m->server->lists;
    // Opened without its handlers, so that a request for an editor reaches the one set just below
    // and not the page's own as well.
    auto page = m->open(true, false);
    recordlist::editOnPages(*page, [&](const std::optional<QJsonObject> &record,
                                       const QList<QJsonObject> &scopes,
                                       const std::optional<QJsonObject> &scope) {
        // The record goes first, then the scope where there is one: adding on a page with scopes
        // gives an empty entry and the scope "s1", editing gives the record and "s1".
        asked.append(record);
        scopesSeen = int(scopes.size());
        if (scope)
            asked.append(scope);
        return recordlist::EditorPage{.page = new QLabel(QStringLiteral("editor"))};
    });
    TESTER_CHECK(m->server->lists == loadsBefore + 1, QStringLiteral("the page loaded twice"));
    // Inside the window's page stack, where the editor page goes.
    page->setParent(window.caller);
    // Giving a widget another parent hides it, so it has to be shown again.
    page->show();
    const bool scoped = bool(d.calls.scopes);
    for (const bool adding : {true, false}) {
        // A page that lets nobody add opens no editor for a new record.
        if (adding && !page->addButton())
            continue;
        // Cleared for the round, or the editing round would read the entries of the adding one.
        asked.clear();
        if (adding)
            emit page->addRequested();
        else
            emit page->editRequested(page->notifier().records().first());
        // Two pages deep: the list's own page with the editor on top.
        TESTER_WAIT(window.navigator->depth() == 2, QStringLiteral("no editor page opened"));
        TESTER_CHECK(scopesSeen == (scoped ? 1 : 0),
                     QStringLiteral("the editor did not get the page's scopes"));
        TESTER_CHECK(asked.size() == (scoped ? 2 : 1) && asked.first().has_value() == !adding,
                     QStringLiteral("the editor did not get its record and scope"));
        if (scoped)
            TESTER_CHECK(asked.last()->value(QStringLiteral("objectId")).toString() ==
                             QStringLiteral("s1"),
                         QStringLiteral("the editor did not get the chosen scope"));
        // Read while the editor is open, so the count tells whether closing it, and not opening
        // it, caused the load.
        const int before = m->server->lists;
        window.navigator->pop();
        TESTER_WAIT(m->server->lists == before + 1,
                    QStringLiteral("the list did not load again as the editor closed"));
        TESTER_WAIT(!page->notifier().isLoading(), QStringLiteral("the reload never ended"));
        // The wait above ends at the first load, so a second one could only show after it.
        TESTER_CHECK(expectNothingFor(100ms, [&] { return m->server->lists != before + 1; }),
                     QStringLiteral("the list loaded more than once"));
    }
    // The page goes while the window that is now its parent, and the variables its editor callback
    // refers to, still exist.
    page.reset();
}

void RecordListPageTester::contrastInEveryTheme()
{
    if (!m->begin("contrast in light and dark"))
        return;
    const Descriptor &d = m->descriptor;
    // The page's cards, made for a list as the page makes them: the kit's card is checked part
    // by part; a page's own card from the page shown in each theme.
    {
        // A throwaway model and view, used just to ask whether the page's cards are the kit's; a
        // null delegate means the parts cannot be named and measured here.
        recordlist::RecordListModel model(d.recordNameKey(), d.readCard);
        QListView probe;
        probe.setModel(&model);
        if (!kitCards(d, &probe))
            return m->skip(QStringLiteral("the page paints its own cards"));
    }
    const QList<QJsonObject> records{m->server->record(QStringLiteral("Örnek kayıt"))};
    // Gathered over all templates and both modes, so one run names each faint part and not just
    // the first.
    QStringList faint;
    for (const auto &shown : tmpl::allTemplates()) {
        for (const bool dark : {false, true}) {
            // Set before the view is made and held until the end of the round, so both the view
            // and its colours belong to this theme.
            const ThemeFixture theme(shown->templateName(), dark);
            recordlist::RecordListModel model(d.recordNameKey(), d.readCard);
            model.setRecords(records);
            QListView view;
            view.setModel(&model);
            // Can be dereferenced because the same descriptor gave a delegate for the throwaway
            // view above.
            recordlist::RecordCardDelegate &delegate = *kitCards(d, &view);
            // Without this the card would have no edit and delete buttons to measure.
            delegate.setEditable(true);
            view.setItemDelegate(&delegate);
            view.resize(1100, 200);
            view.show();
            TESTER_CHECK(QTest::qWaitForWindowExposed(&view),
                         QStringLiteral("the cards were not shown"));
            const QRect item = view.visualRect(model.index(0, 0));
            // The same geometry the delegate paints by, worked out for the view's present layout,
            // so each sample lands on the part it names.
            const auto parts = delegate.areas(item, Qt::LeftToRight, delegate.isStacked(&view),
                                              true, records.first());
            const QImage shot = view.viewport()->grab().toImage();
            // Where a render folder is set, the card is also saved as a picture, one for each
            // template and mode, to look at when a contrast fails.
            if (const QString folder = renderDir(); !folder.isEmpty()) {
                shot.copy(item).save(QStringLiteral("%1/record-card-%2-%3-%4.png")
                                         .arg(folder, QString::fromLatin1(QTest::currentDataTag()),
                                              shown->templateName(), dark ? "dark" : "light"));
            }
            // The card's own colour, above the name and clear of its corners.
            const QColor card = shot.pixelColor(parts.name.center().x(), parts.card.top() + 3);
            // Text needs 4.5:1 on its ground and the glyphs further down 3:1, the usual
            // accessibility limits. The name is read from the plain grab, the smaller texts from a
            // denser painting.
            const qreal contrast = strongestContrast(shot, parts.name, card);
            if (contrast < 4.5)
                faint.append(QStringLiteral("%1 %2 name: %3 on %4")
                                 .arg(shown->templateName(), dark ? "dark" : "light")
                                 .arg(contrast, 0, 'f', 2)
                                 .arg(card.name()));
            // The second line and the trailing text read on the card, read from the card
            // painted at four times the density: the smoothed edges of a small text at one
            // pixel a point never reach its colour.
            constexpr int kDense = 4;
            QImage dense(item.size() * kDense, QImage::Format_ARGB32_Premultiplied);
            dense.setDevicePixelRatio(kDense);
            // Starts in the card's colour, so parts the delegate leaves unpainted do not count as
            // ink.
            dense.fill(card);
            {
                QStyleOptionViewItem option;
                option.initFrom(view.viewport());
                // Painted at the origin and not at its place in the list, which is why the text
                // boxes are moved back by the item's corner before they are read.
                option.rect = QRect(QPoint(), item.size());
                option.widget = &view;
                // A mouse that happens to rest over the view would otherwise paint the card in its
                // hover colour and change what is measured.
                option.state &= ~QStyle::State_MouseOver;
                QPainter painter(&dense);
                delegate.paint(&painter, option, model.index(0, 0));
            }
            const auto text = [&](const char *what, QRect box) {
                if (box.isNull())
                    return;
                // An item at (0, 10) with a box at (60, 40) of 200 by 16 gives (60, 30) in the
                // item, and (240, 120) of 800 by 64 in the dense picture.
                box.translate(-item.topLeft());
                const QRect denseBox(box.topLeft() * kDense, box.size() * kDense);
                const qreal seen = strongestContrast(dense, denseBox, card);
                if (seen < 4.5)
                    faint.append(QStringLiteral("%1 %2 %3: %4 on %5")
                                     .arg(shown->templateName(), dark ? "dark" : "light",
                                          QLatin1String(what))
                                     .arg(seen, 0, 'f', 2)
                                     .arg(card.name()));
            };
            text("subtitle", parts.subtitle);
            text("trailing", parts.trailing);
            // A glyph of `size` centred in `box`, against the colour at `behind`.
            const auto glyph = [&](const char *what, const QRect &box, int size, QPoint behind) {
                if (box.isNull())
                    return;
                // The box is often larger than the glyph. Reading only the glyph's square keeps a
                // button's border or the edge of a tile from passing for ink.
                const QRect drawn(box.center() - QPoint(size / 2, size / 2), QSize(size, size));
                const QColor ground = shot.pixelColor(behind);
                const qreal seen = strongestContrast(shot, drawn, ground);
                if (seen < 3.0)
                    faint.append(QStringLiteral("%1 %2 %3: %4 on %5")
                                     .arg(shown->templateName(), dark ? "dark" : "light",
                                          QLatin1String(what))
                                     .arg(seen, 0, 'f', 2)
                                     .arg(ground.name()));
            };
            // The glyph and tile sizes come from the delegate, so the sample points follow a
            // template that draws them larger or smaller.
            const recordlist::CardPaint &look = delegate.look();
            // Beside the glyph, inside the tile; a filled button's own colour above its glyph,
            // else the card's.
            const QPoint besideTile =
                parts.tile.center() + QPoint((look.tileSize + look.iconSize) / 4, 0);
            const bool bare = look.buttons == recordlist::CardPaint::Buttons::glyph;
            // The size of the glyph inside its button, larger where it stands without a button
            // around it. It has to match what the delegate draws, or the square above would be
            // off.
            const int buttonGlyph = bare ? 20 : 18;
            const auto above = [&](const QRect &button) {
                if (look.buttons != recordlist::CardPaint::Buttons::filled)
                    return QPoint(parts.name.center().x(), parts.card.top() + 3);
                // Halfway between the button's top edge and its glyph: a button 36 high with a
                // glyph of 18 leaves 9 above it, and the sample is taken 4 below the edge. For a
                // tile of 40 with an icon of 20, `besideTile` lies 15 right of the centre, between
                // 10 and 20.
                return QPoint(button.center().x(),
                              button.top() + (button.height() - buttonGlyph) / 4);
            };
            glyph("tile", parts.tile, look.iconSize, besideTile);
            glyph("edit", parts.edit, buttonGlyph, above(parts.edit));
            glyph("action", parts.action, buttonGlyph, above(parts.action));
            glyph("delete", parts.remove, buttonGlyph, above(parts.remove));
        }
    }
    // One failure lists all that was too faint, with template, mode, part, contrast and ground.
    TESTER_CHECK(faint.isEmpty(), faint.join(QStringLiteral("; ")));
}

void RecordListPageTester::rightToLeft()
{
    if (!m->begin("right to left"))
        return;
    // The parts of the first card, left to right and in Arabic: each mirrored in the list.
    struct Parts
    {
        int width = 0;
        QList<std::pair<const char *, QRect>> areas;
    };
    // Both directions go through this one function, so the same index means the same part in both
    // lists. A part the card lacks is kept as a null rectangle to hold its place.
    const auto partsOf = [this](const RecordListPage &page) {
        Parts parts;
        parts.width = page.listView()->viewport()->width();
        const recordlist::RecordCardDelegate::Areas card = page.cardAreas(0);
        parts.areas = {{"name", card.name},
                       {"tile", card.tile},
                       {"edit", page.editArea(0)},
                       {"delete", page.deleteArea(0)},
                       {"action", page.actionArea(0)}};
        return parts;
    };
    // Each direction has a block of its own: the first page is gone before the language changes,
    // and the second is made and read while Arabic is active.
    Parts leftToRight;
    {
        auto page = m->open();
        TESTER_CHECK(page->model()->rowCount() > 0, QStringLiteral("no card to read"));
        leftToRight = partsOf(*page);
    }
    Parts rightToLeftParts;
    {
        const LanguageScope arabic(QStringLiteral("ar"));
        auto page = m->open();
        TESTER_CHECK(page->listView()->layoutDirection() == Qt::RightToLeft,
                     QStringLiteral("the list is not laid out right to left in Arabic"));
        rightToLeftParts = partsOf(*page);
    }
    int compared = 0;
    for (int i = 0; i < leftToRight.areas.size(); ++i) {
        const auto &[what, ltr] = leftToRight.areas.at(i);
        const QRect rtl = rightToLeftParts.areas.at(i).second;
        // Missing in both directions is no fault of the layout; missing in one of them is caught
        // by the check below.
        if (ltr.isNull() && rtl.isNull())
            continue;
        ++compared;
        TESTER_CHECK(
            !ltr.isNull() && !rtl.isNull(),
            QStringLiteral("the card's %1 shows in one direction only").arg(QLatin1String(what)));
        // Mirrored: as far from the right edge as it was from the left one.
        const int fromLeft = ltr.center().x();
        // In a list 1000 wide a centre at 200 must move to 799, as 1000 - 1 - 799 = 200. The 1 is
        // there because the last pixel column is 999.
        const int fromRight = rightToLeftParts.width - 1 - rtl.center().x();
        // Two pixels of play, since the centre of a rectangle is rounded to whole pixels.
        TESTER_CHECK(std::abs(fromLeft - fromRight) <= 2,
                     QStringLiteral("the card's %1 is not mirrored (%2 from the left, %3 from the "
                                    "right)")
                         .arg(QLatin1String(what))
                         .arg(fromLeft)
                         .arg(fromRight));
    }
    // Nothing compared would otherwise pass without a trace, so it is logged as skipped.
    if (compared == 0)
        m->skip(QStringLiteral("its cards name no part to compare"));
}

void RecordListPageTester::tunedInput(const QString &key, int maxLength, bool filtered)
{
    // Not part of `run`: a page's own test calls this with the key of the input it tuned. A
    // `maxLength` of 0 means that the input should have no counter and leaves its length
    // unchecked.
    if (!m->begin("tuned input"))
        return;
    auto page = m->open();
    const QJsonObject record = page->notifier().records().first();
    // The form is opened empty and then filled from a record, since the tuning has to hold for
    // both.
    for (const bool adding : {true, false}) {
        // A page that adds through a picker of its own opens the kit's form to rename only.
        if (adding && page->answersItself(RecordListPage::Request::add))
            continue;
        core::fireAndForget(
            page->showForm(adding ? std::nullopt : std::optional<QJsonObject>(record)),
            "tester form");
        TESTER_WAIT(page->openForm(), QStringLiteral("no form opened"));
        recordlist::RecordFormDialog *form = page->openForm();
        widget::STextInput *input = form->input(key);
        TESTER_CHECK(input, QStringLiteral("the form has no input %1").arg(key));
        TESTER_CHECK((input->counter() != nullptr) == (maxLength > 0),
                     QStringLiteral("the input's counter is not as tuned"));
        if (maxLength > 0)
            TESTER_CHECK(input->lineEdit()->maxLength() == maxLength,
                         QStringLiteral("the input takes %1 characters, not %2")
                             .arg(input->lineEdit()->maxLength())
                             .arg(maxLength));
        // Asks just whether a filter is there, not what it lets through.
        TESTER_CHECK(input->formatters().isEmpty() == !filtered,
                     QStringLiteral("the input's entry filter is not as tuned"));
        // Only the tuned input counts its characters.
        for (widget::STextInput *other : form->inputs())
            TESTER_CHECK(!other || other == input || !other->counter(),
                         QStringLiteral("an input that was not tuned counts its characters"));
        // Closed before the next round, whose wait for an open form would otherwise be met by this
        // one.
        form->reject();
        TESTER_WAIT(!page->openForm() || !page->openForm()->isVisible(),
                    QStringLiteral("the form did not close"));
    }
}

std::unique_ptr<RecordListPage> RecordListPageTester::openPage(const QStringList &names)
{
    // The result is null when the sign-in failed, so a caller checks it before use. Otherwise the
    // page comes shown, with the given names as its records, and belongs to the caller.
    if (!m->begin("own check"))
        return {};
    m->server->hold(names);
    return m->open();
}

RecordListPageTester::SignIn ListPagesTest::signIn()
{
    return signInWith(m_app, *m_standin);
}

void ListPagesTest::initTestCase()
{
    // The pages' own calls beside the tester's (a branch list, a catalogue) go here.
    m_standin = std::make_unique<StandinFixture>();
    QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
}

void ListPagesTest::sharedBehaviours()
{
    // Needs a data function in the test class with a column "page" holding the recipe.
    QFETCH(PageRecipe, page);
    // A tester for each data row, so the counters start at 0 and the page is probed afresh.
    RecordListPageTester(page, signIn()).run();
}

} // namespace testsupport
