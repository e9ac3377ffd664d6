// The warehouse page: the name order of the list, the branch badge, a failed load shown with its
// retry (never as "depo_bulunamadi"), add, move and delete over the stand-in, a refused or
// incomplete form kept open on what was chosen and typed, and the read-only page of a user
// without "depoDuzenleme".

#include "core/i18n/lang.h"
#include "module/stock/public/depolar.h"
#include "page/page_shell.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "standin/record_store.h"
#include "support/answer_hold.h"
#include "support/kit_page_harness.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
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
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <tuple>

using core::Lang;
using core::RestResult;
using recordlist::RecordFormDialog;
using recordlist::RecordListNotifier;
using recordlist::RecordListPage;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using testsupport::visible;
using testsupport::waitVisible;

namespace {

using testsupport::kLimit;
using testsupport::reply;

// An undefined `name` leaves "depoAdi" out altogether, while a JSON null would be stored as a null
// value. An empty `branch` leaves "subeadi" out, so passing "" and passing nothing give the same
// row.
QJsonObject row(const QString &id, const QJsonValue &name, const QString &branch = {})
{
    QJsonObject json{{QStringLiteral("objectId"), id}};
    if (!name.isUndefined())
        json.insert(QStringLiteral("depoAdi"), name);
    if (!branch.isEmpty())
        json.insert(QStringLiteral("subeadi"), branch);
    return json;
}

// It starts from a successful result, so listOf({}) is a good answer without rows. The page must
// show that differently from a failure.
RestResult listOf(const QList<QJsonObject> &rows)
{
    RestResult result = RestResult::ok();
    for (const QJsonObject &entry : rows)
        result.results.append(entry);
    return result;
}

// Read from the model row by row, so the result is the order of the cards and not the order in
// which the server sent them.
QStringList cardNames(const RecordListPage *page)
{
    QStringList names;
    for (int at = 0; at < page->model()->rowCount(); ++at)
        names.append(page->model()->index(at).data(Qt::DisplayRole).toString());
    return names;
}

QString badgeAt(const RecordListPage *page, int at)
{
    return testsupport::cardContentAt(page, at).badge;
}

// Exact, case-sensitive match; -1 when no card has the name, which the tests use to prove a
// deletion. The index holds only until the next load, since a new or renamed record can move the
// cards.
int cardNamed(const RecordListPage *page, const QString &name)
{
    return int(cardNames(page).indexOf(name));
}

// The event goes to the viewport, not to the list view, because the area's coordinates are those
// of the viewport.
void clickArea(const RecordListPage *page, const QRect &area)
{
    QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {}, area.center());
}

// It compares the whole text with the toasts present right now. A toast that comes after a server
// answer therefore needs a wait around this call or a settled load before it.
bool toastShown(const QWidget *page, const QString &text)
{
    for (widget::Toast *toast : widget::ToastLayer::of(const_cast<QWidget *>(page))->toasts()) {
        if (toast->text() == text)
            return true;
    }
    return false;
}

QLineEdit *nameEdit(const RecordFormDialog *form)
{
    return form->input(QStringLiteral("depoAdi"))->lineEdit();
}

// This is the object id, such as "subeMerkez", not the label. The label "Kadıköy" comes from the
// drop-down's shownText().
QString chosenBranch(const RecordFormDialog *form)
{
    return form->controller(QStringLiteral("branchId"))->text();
}

} // namespace

class TestDepoIslemleri : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Parent of the page that open() returns, so that pointer is valid until the next open() or a
    // reset of the window.
    std::unique_ptr<QWidget> m_window;
    // The descriptors get it as a raw pointer, so it has to outlive the window.
    std::unique_ptr<widget::BranchNotifier> m_branches;

    void signIn(const QJsonObject &staff, bool withServer, const QString &userId = {})
    {
        QVERIFY(
            m_app.signIn({.staff = staff, .as = {.userId = userId}, .startServer = withServer}));
        m_branches = std::make_unique<widget::BranchNotifier>();
        // The ids are what the form holds and sends as "branchId"; the names are what the
        // drop-down shows. Tests pick a branch by id and check the label by name.
        m_branches->setTesisler(
            {core::ServerRecord(QStringLiteral("Branch"),
                                {{QStringLiteral("objectId"), QStringLiteral("subeMerkez")},
                                 {QStringLiteral("branchName"), QStringLiteral("Kadıköy")}}),
             core::ServerRecord(QStringLiteral("Branch"),
                                {{QStringLiteral("objectId"), QStringLiteral("subeAtashr")},
                                 {QStringLiteral("branchName"), QStringLiteral("Ataşehir")}})});
    }

    RecordListNotifier *newNotifier(recordlist::Calls calls = {})
    {
        auto *notifier = recordlist::makeSource(stock::depolarDescriptor(m_branches.get()));
        notifier->setCalls(std::move(calls));
        return notifier;
    }

    // Returns after the first load has ended, so callers can read the cards at once. A test that
    // wants to look at the page during the load has to build it itself, as
    // firstLoadShowsProgress() does.
    RecordListPage *open(RecordListNotifier *notifier, QSize size = {1366, 768})
    {
        auto *page = new RecordListPage(stock::depolarDescriptor(m_branches.get()), notifier);
        stock::composeDepolarPage(*page);
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->show();
        page->start();
        // The QTRY macros leave the function with a plain `return;`, which does not fit one that
        // returns a pointer. The lambda gives them a void function: a timeout is recorded as a
        // failure and the page is still returned.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit); }();
        return page;
    }

    // True at once when no load is running. After an action that starts a load, first wait for a
    // sign that it has begun or that the write is done, or this may answer too early. It returns a
    // bool so that the caller's QVERIFY ends the test.
    static bool settled(RecordListPage *page)
    {
        return QTest::qWaitFor([page] { return !page->notifier().isLoading(); }, kLimit);
    }

    void render(QWidget *what, const QString &name)
    {
        QVERIFY(testsupport::saveLaidOut(what, name));
    }

    // Opens the add form (or the edit form of the card in `at`), picks `branch` (empty: as it
    // is) and types `name` over what the field holds, then presses "kaydet".
    RecordFormDialog *submit(RecordListPage *page, int at, const QString &branch,
                             const QString &name)
    {
        // A negative `at` means the add form; there is no card to click.
        if (at >= 0)
            clickArea(page, page->editArea(at));
        else
            QTest::mouseClick(page->addButton(), Qt::LeftButton);
        auto *form = waitVisible<RecordFormDialog>(QStringLiteral("depoDialog"));
        if (!form)
            return nullptr;
        // Set on the controller by id, without opening the drop-down list.
        if (!branch.isEmpty())
            form->controller(QStringLiteral("branchId"))->setText(branch);
        QLineEdit *edit = nameEdit(form);
        // The edit form opens with the record's name in the field. Without clearing it, "Arşiv"
        // would be added to "Soğuk Oda" instead of replacing it.
        edit->selectAll();
        edit->del();
        edit->insert(name);
        // The click only starts the save. A returned form does not mean the write succeeded:
        // callers wait either for the dialog to vanish or for its refusal label to appear.
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        return form;
    }

private slots:
    void cleanup()
    {
        // The order matters: the page goes first because it was built on the branch notifier, then
        // the notifier, and the app with its server last.
        m_window.reset();
        m_branches.reset();
        m_app.reset();
    }

    // Names in Turkish lower case, compared by character code; a missing name is the empty
    // text and comes first; equal names keep the server's order.
    void sortOrder_data()
    {
        QTest::addColumn<QJsonArray>("names"); // null: no "depoAdi"
        QTest::addColumn<QStringList>("order");
        // In lower case these are "beta", "alfa" and "alfa 2". "alfa" is the start of "alfa 2", so
        // the shorter name comes first.
        QTest::newRow("case does not matter")
            << QJsonArray{"beta", "Alfa", "ALFA 2"} << QStringList{"Alfa", "ALFA 2", "beta"};
        QTest::newRow("missing name first")
            << QJsonArray{"Depo", QJsonValue()} << QStringList{"", "Depo"};
        // In Turkish lower case "IŞIK" is "ışık" and "İç Depo" is "iç depo". By character code the
        // plain i comes before the dotless one, and l before ş, which puts "ılık" ahead of "ışık".
        // Ordinary lower casing would make "IŞIK" into "işik" and move it before "ılık".
        QTest::newRow("Turkish I is dotless i")
            << QJsonArray{"İç Depo", "IŞIK", "ılık", "iç ambar"}
            << QStringList{"iç ambar", "İç Depo", "ılık", "IŞIK"};
        // "Ana" and "ana" are equal once in lower case, so they must stay in the order they
        // arrived. This fails if the sort is not stable.
        QTest::newRow("equal names keep their order")
            << QJsonArray{"b", "Ana", "ana"} << QStringList{"Ana", "ana", "b"};
    }
    void sortOrder()
    {
        QFETCH(QJsonArray, names);
        QFETCH(QStringList, order);
        QList<QJsonObject> rows;
        // A JSON null in the data stands for a missing name. It is turned into an undefined value
        // here so that row() leaves the key out.
        for (qsizetype i = 0; i < names.size(); ++i)
            rows.append(row(QString::number(i), names.at(i).isNull()
                                                    ? QJsonValue(QJsonValue::Undefined)
                                                    : names.at(i)));
        stock::sortDepolar(rows);
        QStringList sorted;
        for (const QJsonObject &entry : rows)
            sorted.append(entry.value(QStringLiteral("depoAdi")).toString());
        QCOMPARE(sorted, order);
    }

    // A failed load shows the error with a retry, not "depo_bulunamadi"; the retry's list is
    // sorted; a badge only with a branch; an empty list is the empty state.
    void failedLoadShowsRetry()
    {
        signIn(Staff::admin(), false);
        // The `list` call below captures both variables by reference, so changing `fails` later
        // changes the next answer, and `lists` counts the loads.
        bool fails = true;
        int lists = 0;
        RecordListNotifier *notifier = newNotifier({.list = [&] {
            ++lists;
            return reply(fails ? RestResult::failure(QStringLiteral("Sunucu meşgul"))
                               : listOf({row("d1", "beta", "Kadıköy"), row("d2", "Alfa", ""),
                                         row("d3", "ALFA 2")}));
        }});
        RecordListPage *page = open(notifier);
        QCOMPARE(page->shownPanel(), page->errorView());
        QVERIFY(page->retryButton());
        QVERIFY(page->progressBar()->isHidden());
        QVERIFY(page->errorLabel()->text().contains(QStringLiteral("Sunucu meşgul")));
        render(page, QStringLiteral("depo_failed"));

        fails = false;
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        // The second call is awaited before settled(): if the click had not started the load yet,
        // isLoading() would still be false and settled() would return at once.
        QTRY_COMPARE_WITH_TIMEOUT(lists, 2, kLimit);
        QVERIFY(settled(page));
        QCOMPARE(page->shownPanel(), page->listView());
        QCOMPARE(cardNames(page), QStringList({"Alfa", "ALFA 2", "beta"}));
        // After sorting, card 0 is d2 with an empty branch, card 1 is d3 without one, and card 2
        // is d1 from "Kadıköy". Both kinds of missing branch must give no badge.
        QCOMPARE(badgeAt(page, 0), QString());
        QCOMPARE(badgeAt(page, 1), QString());
        QCOMPARE(badgeAt(page, 2), QStringLiteral("Kadıköy"));

        // The same notifier gets a new answer, so the page goes from a filled list to a successful
        // load without rows. That has to end in the empty panel, not in the error view.
        notifier->setCalls({.list = [] { return reply(listOf({})); }});
        page->start();
        QVERIFY(settled(page));
        QCOMPARE(page->shownPanel(), page->emptyPanel());
    }

    // While the first load runs: the progress bar and the list area, not the empty state.
    void firstLoadShowsProgress()
    {
        signIn(Staff::admin(), false);
        // Declared before the page because the `list` call refers to it: locals are destroyed in
        // reverse order, so the page goes first.
        testsupport::AnswerHold hold;
        // Not made with open(), which would wait for the very load that is held back here.
        auto page = std::make_unique<RecordListPage>(
            stock::depolarDescriptor(m_branches.get()),
            newNotifier({.list = [&hold] { return hold.pass(reply(listOf({}))); }}));
        stock::composeDepolarPage(*page);
        page->show();
        // Must be set before start(), or the first answer would pass straight through.
        hold.holdNext();
        page->start();
        QTRY_VERIFY(hold.isHolding());
        QVERIFY(page->notifier().isLoading());
        QVERIFY(!page->progressBar()->isHidden());
        // No rows are known yet, but the empty state is a statement about an answer, so it may
        // appear only after the release below.
        QCOMPARE(page->shownPanel(), page->listView());
        hold.release();
        QVERIFY(settled(page.get()));
        QCOMPARE(page->shownPanel(), page->emptyPanel());
    }

    // Add, move and delete over the stand-in; the title bar carries "depolar" and "depo_ekle".
    void addEditDeleteOnTheStandin()
    {
        signIn(Staff::admin(), true);
        RecordListPage *page = open(newNotifier());
        QCOMPARE(page->appBar()->options().backTitle.value_or(QString()),
                 Lang::txt(QStringLiteral("depolar")));
        QVERIFY(page->appBar()->options().framedRight);
        QCOMPARE(cardNames(page),
                 QStringList({"Ataşehir Ana Depo", "Ataşehir Kafe Deposu", "Bostancı Ana Depo",
                              "Bostancı Yedek Depo", "Kadıköy Ana Depo", "Kadıköy Kafe Deposu"}));
        render(page, QStringLiteral("depo_list_1366x768"));

        // The drop-down offers the branches by name.
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        auto *form = waitVisible<RecordFormDialog>(QStringLiteral("depoDialog"));
        QVERIFY(form);
        QCOMPARE(form->titleLabel()->text(), Lang::txt(QStringLiteral("depo_ekle")));
        QStringList offered;
        for (const widget::SDropDownModel &entry :
             form->dropDown(QStringLiteral("branchId"))->shownEntries())
            offered.append(entry.label);
        QVERIFY(offered.contains(QStringLiteral("Kadıköy")));
        QVERIFY(offered.contains(QStringLiteral("Ataşehir")));
        form->reject();
        // Wait until the dialog is really gone. Otherwise the waitVisible() inside the next
        // submit() could find this old form instead of the new one.
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("depoDialog")), kLimit);

        // The spaces around the name are there on purpose: the card is looked up below as "Soğuk
        // Oda", so they must have been trimmed on the way.
        QVERIFY(submit(page, -1, QStringLiteral("subeAtashr"), QStringLiteral("  Soğuk Oda  ")));
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("depoDialog")), kLimit);
        QVERIFY(settled(page));
        QVERIFY(toastShown(page, QStringLiteral("Depo Eklendi")));
        int added = cardNamed(page, QStringLiteral("Soğuk Oda"));
        // Six warehouses plus the new one make seven cards, and "soğuk oda" sorts after every
        // "kadıköy" name, so it must be at index 6.
        QCOMPARE(added, int(page->model()->rowCount()) - 1);
        // The id is read back from the list, since the form never shows it. It stays the same when
        // the name changes, so the record can still be found in the store after the move.
        const QString id =
            page->model()->records().at(added).value(QStringLiteral("objectId")).toString();
        std::optional<standin::Record> stored = m_app->standin().store().get(
            StandinFixture::kDemoAccountNo, QStringLiteral("Depo"), id);
        QVERIFY(stored);
        QCOMPARE(stored->fields.value(QStringLiteral("branchId")).toString(),
                 QStringLiteral("subeAtashr"));

        // The edit form opens on the row's name and branch; moving it sends both.
        clickArea(page, page->editArea(added));
        form = waitVisible<RecordFormDialog>(QStringLiteral("depoDialog"));
        QVERIFY(form);
        QCOMPARE(form->titleLabel()->text(), Lang::txt(QStringLiteral("depo_duzenle")));
        QCOMPARE(nameEdit(form)->text(), QStringLiteral("Soğuk Oda"));
        QCOMPARE(chosenBranch(form), QStringLiteral("subeAtashr"));
        QCOMPARE(form->dropDown(QStringLiteral("branchId"))->shownText(),
                 QStringLiteral("Ataşehir"));
        render(form, QStringLiteral("depo_edit_dialog"));
        form->reject();
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("depoDialog")), kLimit);
        // `added` is still the right index: the form before was rejected, so nothing was written
        // that could reorder the cards.
        QVERIFY(submit(page, added, QStringLiteral("subeMerkez"), QStringLiteral("Arşiv")));
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("depoDialog")), kLimit);
        QVERIFY(settled(page));
        stored = m_app->standin().store().get(StandinFixture::kDemoAccountNo,
                                              QStringLiteral("Depo"), id);
        QCOMPARE(stored->fields.value(QStringLiteral("depoAdi")).toString(),
                 QStringLiteral("Arşiv"));
        QCOMPARE(stored->fields.value(QStringLiteral("branchId")).toString(),
                 QStringLiteral("subeMerkez"));
        // "arşiv" sorts before "ataşehir" because r comes before t, so the renamed card moves from
        // last to first. The delete steps below rely on this index 0.
        QCOMPARE(cardNamed(page, QStringLiteral("Arşiv")), 0);

        // Delete asks first; "iptal" keeps it, "sil" removes it.
        clickArea(page, page->deleteArea(0));
        auto *confirm = waitVisible<widget::ConfirmDialog>(QStringLiteral("depoDeleteConfirm"));
        QVERIFY(confirm);
        // The name is part of a longer question, and the test does not know which label carries
        // it. So all labels are searched for one that begins with the quoted name.
        bool named = false;
        for (QLabel *label : confirm->findChildren<QLabel *>())
            named = named || label->text().startsWith(QStringLiteral("\"Arşiv\" "));
        QVERIFY(named);
        QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("depoDeleteConfirm")), kLimit);
        // The same name at the same place shows that cancelling changed nothing, and that index 0
        // can be used again.
        QCOMPARE(cardNamed(page, QStringLiteral("Arşiv")), 0);
        clickArea(page, page->deleteArea(0));
        confirm = waitVisible<widget::ConfirmDialog>(QStringLiteral("depoDeleteConfirm"));
        QVERIFY(confirm);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        // The toast marks the end of the delete request. Only after it does settled() say
        // something about the list.
        QTRY_VERIFY_WITH_TIMEOUT(toastShown(page, QStringLiteral("Depo Silindi")), kLimit);
        QVERIFY(settled(page));
        QCOMPARE(cardNamed(page, QStringLiteral("Arşiv")), -1);
        // Seven cards minus the deleted one: the six from the start.
        QCOMPARE(page->model()->rowCount(), 6);

        // A warehouse that holds stock is refused; the message is red and the list stays.
        const int stocked = cardNamed(page, QStringLiteral("Kadıköy Ana Depo"));
        QVERIFY(stocked >= 0);
        clickArea(page, page->deleteArea(stocked));
        confirm = waitVisible<widget::ConfirmDialog>(QStringLiteral("depoDeleteConfirm"));
        QVERIFY(confirm);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            toastShown(page, QStringLiteral("Depo Silinirken Hata: Stok bulunan depo silinemez.")),
            kLimit);
        QVERIFY(settled(page));
        QVERIFY(cardNamed(page, QStringLiteral("Kadıköy Ana Depo")) >= 0);
    }

    // A refused write keeps the form open on the chosen branch and the name, with the reason;
    // a blank name or no branch sends nothing.
    void refusedFormKeepsItsValues_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        // The typed name differs from the existing "Kadıköy Ana Depo" by a leading space and by
        // case. It must still count as the same name within the branch.
        QTest::newRow("duplicate in the branch")
            << false << "subeMerkez"
            << " kadıköy ana depo"
            << "Depo Eklenirken Hata: Bu şubede aynı adlı bir depo var.";
        // The edited card is "Kadıköy Kafe Deposu". An empty branch leaves its own one in place,
        // so the clash is with a neighbour in that same branch.
        QTest::newRow("edit to another's name")
            << true << ""
            << "Kadıköy Ana Depo"
            << "Depo Güncellenirken Hata: Bu şubede aynı adlı bir depo var.";
        // An empty error: "sube_ve_depo_giriniz".
        QTest::newRow("only spaces") << false << "subeMerkez"
                                     << "   " << QString();
        // The add form starts without a branch, so with nothing picked the name alone must not be
        // enough.
        QTest::newRow("no branch") << false << ""
                                   << "Yeni" << QString();
    }
    void refusedFormKeepsItsValues()
    {
        QFETCH(bool, edit);
        QFETCH(QString, branch);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        signIn(Staff::admin(), true);
        RecordListPage *page = open(newNotifier());
        const QStringList before = cardNames(page);
        // -1 makes submit() open the add form. The check after it keeps a missing card from
        // silently turning an edit row into an add.
        const int at = edit ? cardNamed(page, QStringLiteral("Kadıköy Kafe Deposu")) : -1;
        QVERIFY(!edit || at >= 0);
        RecordFormDialog *form = submit(page, at, branch, typed);
        QVERIFY(form);
        if (error.isEmpty())
            error = Lang::txt(QStringLiteral("sube_ve_depo_giriniz"));
        // Both conditions are needed: a form that is not busy may simply not have started, and the
        // visible label is what proves the refusal has arrived.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy() && !form->refusalLabel()->isHidden(), kLimit);
        QVERIFY(settled(page));
        QVERIFY(form->isVisible());
        QCOMPARE(form->refusalLabel()->text(), error);
        // The text must be exactly as typed, spaces included: trimming may affect what is sent,
        // not what the user sees in the field.
        QCOMPARE(nameEdit(form)->text(), typed);
        // Three cases: a picked branch stays picked, an edit without a pick keeps the record's own
        // branch "subeMerkez", and an add without a pick stays empty.
        if (!branch.isEmpty())
            QCOMPARE(chosenBranch(form), branch);
        else if (edit)
            QCOMPARE(chosenBranch(form), QStringLiteral("subeMerkez"));
        else
            QVERIFY(chosenBranch(form).isEmpty());
        QVERIFY(form->saveButton()->isVisible());
        // Compared with the names from before the attempt, so neither an added card nor a changed
        // name or order goes unnoticed.
        QCOMPARE(cardNames(page), before);
        render(form, QStringLiteral("depo_refused"));
        form->reject();
    }

    // Without "depoDuzenleme" the list only; with it (or "stock-full"), the buttons.
    void permission_data()
    {
        QTest::addColumn<QStringList>("grants");
        QTest::addColumn<bool>("editable");
        QTest::newRow("depolar only") << QStringList{"stock-depolar"} << false;
        QTest::newRow("depoDuzenleme")
            << QStringList{"stock-depolar", "stock-depoDuzenleme"} << true;
        QTest::newRow("stock-full") << QStringList{"stock-full"} << true;
    }
    void permission()
    {
        QFETCH(QStringList, grants);
        QFETCH(bool, editable);
        // Not Staff::admin() as in the other tests, so that the rights come from the grants of the
        // row.
        Staff staff;
        for (const QString &grant : grants)
            staff.grant(grant);
        signIn(staff, false);
        RecordListPage *page = open(newNotifier({.list = [] {
            return reply(listOf({row("d1", "Ana", "Kadıköy"), row("d2", "Kafe")}));
        }}));
        QCOMPARE(page->canEdit(), editable);
        QCOMPARE(page->addButton() != nullptr, editable);
        // The framed block of the add button is there only with the right to add.
        const QWidget *addBlock = page->appBar()->rightBlock();
        // A block that is absent and one that exists but is hidden both count as "not there".
        QCOMPARE(addBlock != nullptr && !addBlock->isHidden(), editable);
        QCOMPARE(page->model()->rowCount(), 2);
        // Each card is checked, not just the first. A null area means that the card offers no such
        // button.
        for (int at = 0; at < 2; ++at) {
            QCOMPARE(!page->editArea(at).isNull(), editable);
            QCOMPARE(!page->deleteArea(at).isNull(), editable);
        }
        if (!editable)
            render(page, QStringLiteral("depo_readonly"));
    }

    // Screens: a narrow window and Arabic.
    void screens()
    {
        // This test only writes pictures and compares nothing, so without a folder for them it is
        // skipped instead of passing.
        if (testsupport::renderDir().isEmpty())
            QSKIP("no render folder");
        signIn(Staff::admin(), true);
        QVERIFY(open(newNotifier(), QSize(700, 900)));
        render(m_window.get(), QStringLiteral("depo_list_700x900"));
        // The old window goes before the language and direction change, so the next page is built
        // entirely under the new settings.
        m_window.reset();
        Lang::load(QStringLiteral("ar"));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        QVERIFY(open(newNotifier()));
        render(m_window.get(), QStringLiteral("depo_list_ar"));
        // The layout direction belongs to the whole application and not to the window, so removing
        // the window in cleanup() would not bring it back.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestDepoIslemleri)
#include "tst_depo_islemleri.moc"
