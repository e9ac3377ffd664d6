// The training settings against the stand-in: the muscle groups (a blank name refused in the
// dialog, a trimmed name saved, a duplicate refused with the dialog kept open and its text,
// renaming, a deletion refused for a group with exercises, a dismissed confirmation sending
// nothing, a failed list with "tekrar_dene"); the exercise update (one update per press, the
// outcome said); the trainer's branch panel (nothing for a non-trainer, ticks following the
// server, a refusal said before the boxes fall back).

#include "app/app_assembly.h"
#include "core/i18n/lang.h"
#include "module/antreman/api/antreman_api.h"
#include "module/antreman/public/kas_gruplari.h"
#include "module/antreman/view/setting/antrenor_role_fix.h"
#include "module/antreman/view/setting/hareket_senkronizasyonu.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/input/s_date_input.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace testsupport;
using namespace antreman;

namespace {

// The bound, in milliseconds, for waits that depend on a server reply. A QTRY wait ends as soon as
// its condition holds, so the size of the bound costs time only when a test fails.
constexpr int kWait = 10000;
const QString kDemo = StandinFixture::kDemoAccountNo;

// Looked up anew at each call. The tests poll it as a condition until a dialog is there, then call
// it again for its buttons, so no pointer is kept past the dialog's life.
widget::ConfirmDialog *openConfirm()
{
    return visible<widget::ConfirmDialog>();
}

using recordlist::RecordFormDialog;
using recordlist::RecordListPage;

// Keeps the order of the notifier's records. A record without a name gives an empty string, so the
// size of the list still equals the number of groups.
QStringList names(const RecordListPage &page)
{
    QStringList out;
    for (const QJsonObject &group : page.notifier().records())
        out.append(group.value("name").toString());
    return out;
}

// Matches the whole name, case included, and returns the first hit. With no hit the result is an
// empty object, which would reach the dialogs as a record without an id; so a test waits until the
// list shows a name before it asks for it here.
QJsonObject groupNamed(const RecordListPage &page, const QString &name)
{
    for (const QJsonObject &group : page.notifier().records()) {
        if (group.value("name").toString() == name)
            return group;
    }
    return {};
}

// The muscle groups' page, loading; its notices are collected in `notices`.
RecordListPage *openGroups(QStringList &notices, QWidget *parent = nullptr)
{
    // The cast is unchecked: it holds only while the factory builds a RecordListPage behind the
    // type it returns.
    auto *page = static_cast<RecordListPage *>(createKasGruplariPage());
    // With a parent the window owns the page and deletes it. Without one the caller must, as
    // failedGroupListRetries does with a unique_ptr.
    page->setParent(parent);
    // The page is the context object, so the connection ends with it. The list is captured by
    // reference and must stay valid as long as the page can send notices. The flag that comes with
    // each text is dropped.
    QObject::connect(&page->notifier(), &recordlist::RecordListNotifier::messageShown, page,
                     [&notices](const QString &text, bool) { notices.append(text); });
    return page;
}

} // namespace

// One server serves the whole run, while the theme and the signed-in app are built by start() in
// each test and torn down by cleanup(). Request counts therefore carry over from test to test,
// which is why the tests compare with a count taken beforehand and not with a fixed number.
class TestAntremanSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::optional<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;

    // Each test calls this first. The theme is put up before the app and the shell, so the widgets
    // built afterwards find it; cleanup() takes the two down in the opposite order.
    void start()
    {
        m_theme.emplace();
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{
            .staff = Staff::admin(), .sharedServer = m_standin.get(), .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        app::installShell();
    }

    // Makes the next matching request fail once; a repeat of the request gets the real answer,
    // which the retry and the later steps of a test build on. An empty `error` leaves the body
    // unset, so the status alone tells the failure. The path is given without its account prefix.
    void inject(const QByteArray &method, const QString &path, int status, const QString &error)
    {
        standin::Injection injection;
        injection.method = method;
        injection.path = QStringLiteral("/api/100200/") + path;
        injection.status = status;
        if (!error.isEmpty())
            injection.body = QJsonObject{{"success", false}, {"error", error}};
        injection.times = 1;
        m_standin->server().inject(injection);
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    // Runs after each test, also after a failed one, so a leftover injection can't reach the next
    // test. The app goes before the theme its widgets were built with.
    void cleanup()
    {
        m_standin->server().resetTestControl();
        m_app.reset();
        m_theme.reset();
    }
    // The last cleanup() has already destroyed the app, so nothing that borrowed the server is
    // left when it goes.
    void cleanupTestCase() { m_standin.reset(); }

    // The steps build on one another: Karın is added, renamed to Core, kept by the dismissed
    // dialog and removed at the end. The list thus ends with the six groups it began with, and a
    // step can't be moved or dropped alone.
    void groupDialogs()
    {
        start();
        QWidget window;
        window.resize(1000, 700);
        QStringList notices;
        RecordListPage *page = openGroups(notices, &window);
        page->resize(window.size());
        window.show();
        // Both halves count: six names show that the reply has arrived, and not loading shows that
        // no further load is under way when the first dialog opens.
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading() && names(*page).size() == 6, kWait);

        // A blank name is refused in the dialog; nothing is sent.
        const int posts =
            m_standin->requestCount(QStringLiteral("antreman/kas-grubu-ekle"), "POST");
        // The task runs until the dialog closes, so it is kept here and awaited only after the
        // successful save. Waiting for it at this point would block, since nobody would fill in
        // the form.
        QCoro::Task<> adding = page->showForm(std::nullopt);
        QTRY_VERIFY(page->openForm());
        RecordFormDialog *dialog = page->openForm();
        widget::TextController *name = dialog->controllers().first();
        name->setText(QStringLiteral("   "));
        // Awaiting save() itself, instead of pressing the button, means the refusal is already
        // shown when the next line looks for it.
        QCoro::waitFor(dialog->save());
        QVERIFY(dialog->refusalLabel()->isVisible());
        QCOMPARE(dialog->refusalLabel()->text(),
                 core::Lang::txt(QStringLiteral("kas_grubu_adi_bos")));
        QCOMPARE(m_standin->requestCount(QStringLiteral("antreman/kas-grubu-ekle"), "POST"), posts);

        // A duplicate: the server's message, the dialog open with the text.
        name->setText(QStringLiteral(" göğüs "));
        // The text differs from the existing group Göğüs in case and in its outer blanks, and
        // still has to count as the same name.
        QCoro::waitFor(dialog->save());
        QVERIFY(page->openForm());
        QVERIFY(dialog->refusalLabel()->text().contains(QStringLiteral("zaten var")));
        // The blanks are still there: trimming applies to what is saved, not to the text in the
        // field.
        QCOMPARE(name->text(), QStringLiteral(" göğüs "));

        // Trimmed and saved: the dialog closes, the list has it.
        name->setText(QStringLiteral("  Karın  "));
        dialog->saveButton()->click();
        // This returns once the dialog has closed and the notice is out, so the next line can read
        // last() without polling.
        QCoro::waitFor(std::move(adding));
        QCOMPARE(notices.last(), core::Lang::txt(QStringLiteral("grup_eklendi")));
        QTRY_VERIFY_WITH_TIMEOUT(names(*page).contains(QStringLiteral("Karın")), kWait);

        // Rename.
        QCoro::Task<> renaming = page->showForm(groupNamed(*page, QStringLiteral("Karın")));
        // The dialog just closed may still be reported for a moment, so the wait asks for a
        // different one. The old pointer is compared and not dereferenced, as its dialog may be
        // gone.
        QTRY_VERIFY(page->openForm() && page->openForm() != dialog);
        QCOMPARE(page->openForm()->controllers().first()->text(), QStringLiteral("Karın"));
        page->openForm()->controllers().first()->setText(QStringLiteral("Core"));
        page->openForm()->saveButton()->click();
        QCoro::waitFor(std::move(renaming));
        QTRY_VERIFY_WITH_TIMEOUT(names(*page).contains(QStringLiteral("Core")), kWait);

        // A dismissed confirmation sends nothing.
        const int deletes = m_standin->requestCount(QStringLiteral("kas-grubu-sil"), "DELETE");
        QCoro::Task<> dismissed = page->showDeleteDialog(groupNamed(*page, QStringLiteral("Core")));
        QTRY_VERIFY(openConfirm());
        openConfirm()->cancelButton()->click();
        // The count is read only after the task has ended; read earlier, it could miss a request
        // that was still to be sent.
        QCoro::waitFor(std::move(dismissed));
        QCOMPARE(m_standin->requestCount(QStringLiteral("kas-grubu-sil"), "DELETE"), deletes);

        // A group with exercises stays, with the server's word for it.
        QCoro::Task<> refused = page->showDeleteDialog(groupNamed(*page, QStringLiteral("Sırt")));
        QTRY_VERIFY(openConfirm());
        openConfirm()->confirmButton()->click();
        QCoro::waitFor(std::move(refused));
        // The emptiness check comes first because last() must not be called on an empty list.
        QTRY_VERIFY_WITH_TIMEOUT(
            !notices.isEmpty() && notices.last().contains(QStringLiteral("hareketler var")), kWait);
        // The refusal may be followed by a reload, so the name is looked up only when the list is
        // at rest.
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kWait);
        QVERIFY(names(*page).contains(QStringLiteral("Sırt")));

        QCoro::Task<> removing = page->showDeleteDialog(groupNamed(*page, QStringLiteral("Core")));
        QTRY_VERIFY(openConfirm());
        openConfirm()->confirmButton()->click();
        QCoro::waitFor(std::move(removing));
        QTRY_COMPARE_WITH_TIMEOUT(notices.last(), core::Lang::txt(QStringLiteral("grup_silindi")),
                                  kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!names(*page).contains(QStringLiteral("Core")), kWait);
    }

    void failedGroupListRetries()
    {
        start();
        // Set before the page is made, because the page starts loading as soon as openGroups()
        // creates it.
        inject("GET", QStringLiteral("antreman/kas-gruplari"), 500, {});
        QStringList notices;
        // The page has no parent here, so this pointer owns it. It is declared after `notices` and
        // therefore destroyed before the list its connection writes to.
        std::unique_ptr<RecordListPage> page(openGroups(notices));
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(page->errorView(), kWait);
        QVERIFY(page->notifier().records().isEmpty());
        // The retry replaces the error view holding it and outlives its own tap.
        QPointer<QWidget> retry(page->retryButton());
        QTest::mouseClick(retry, Qt::LeftButton);
        // A QPointer turns null when its widget is deleted. Still set here, it proves the button
        // was not freed inside its own click handler.
        QVERIFY(retry);
        // Hidden already although it still exists; isVisibleTo() asks about the button relative to
        // the page, whatever the state of the window.
        QVERIFY(!retry->isVisibleTo(page.get()));
        QTRY_VERIFY_WITH_TIMEOUT(
            !page->notifier().isLoading() && !page->notifier().records().isEmpty(), kWait);
        QTRY_VERIFY(!page->errorView());
    }

    void exerciseUpdate()
    {
        start();
        HareketSenkronizasyonu view;
        view.show();
        const int before =
            m_standin->requestCount(QStringLiteral("antreman/update-antremanlar"), "GET");
        view.button()->click();
        // Checked without returning to the event loop: the click itself must set the busy state,
        // or a second press could slip in before it.
        QVERIFY(view.isBusy());
        QVERIFY(!view.button()->isVisible());
        QCoro::waitFor(view.run()); // a second run while busy does nothing
        QTRY_VERIFY_WITH_TIMEOUT(!view.isBusy(), kWait);
        // The press and the extra run() together make one request, so the count rises by exactly
        // one.
        QCOMPARE(m_standin->requestCount(QStringLiteral("antreman/update-antremanlar"), "GET"),
                 before + 1);
        QCOMPARE(view.lastMessage(), core::Lang::txt(QStringLiteral("hareketler_guncellendi")));
        QVERIFY(view.button()->isVisible());

        // The failed run must show the server's own sentence and not a general text.
        inject("GET", QStringLiteral("antreman/update-antremanlar"), 500,
               QStringLiteral("Güncelleme yapılamadı."));
        QCoro::waitFor(view.run());
        QCOMPARE(view.lastMessage(), QStringLiteral("Güncelleme yapılamadı."));
    }

    void trainerBranches()
    {
        start();
        // The third branch has no branchName and still gets a box, which is why the panel is
        // expected to have three. The order of this list gives the indexes used by change() and
        // checkboxes().
        const QList<core::ServerRecord> branches{
            core::ServerRecord(QStringLiteral("Sube"),
                               {{"objectId", "subeMerkez"}, {"branchName", "Kadıköy"}}),
            core::ServerRecord(QStringLiteral("Sube"),
                               {{"objectId", "subeAtashr"}, {"branchName", "Ataşehir"}}),
            core::ServerRecord(QStringLiteral("Sube"), {{"objectId", "subeBilinmez"}})};
        // Reads a user with the role from the server. A failed reply becomes an empty optional,
        // and the api object lives in the coroutine until the answer is there.
        const auto readRole =
            [](const QString &id) -> QCoro::Task<std::optional<core::ServerRecord>> {
            AntremanApi api;
            const core::RestResult reply =
                co_await api.get(QStringLiteral("user"), QStringLiteral("role/") + id);
            if (!reply.success)
                co_return std::nullopt;
            co_return core::ServerRecord(QStringLiteral("_User"), reply.result.toObject());
        };
        // Waits for the answer and dereferences it unchecked, so it may be asked only for users
        // the server returns.
        const auto user = [&readRole](const QString &id) { return *QCoro::waitFor(readRole(id)); };

        // Not a trainer: an empty panel.
        AntrenorRoleFix staff(user(StandinFixture::kStaffUserId), branches, {},
                              [] { return QCoro::Task<std::optional<core::ServerRecord>>(); });
        QVERIFY(staff.checkboxes().isEmpty());

        const QString coach = QStringLiteral("userCoach1");
        AntrenorRoleFix panel(user(coach), branches, {},
                              [readRole, coach] { return readRole(coach); });
        panel.show();
        QCOMPARE(panel.checkboxes().size(), 3);
        QVERIFY(panel.checkboxes().at(0)->value());
        QVERIFY(!panel.checkboxes().at(1)->value());

        // The index is the branch's place in `branches`. The change needs the server, so the panel
        // is loading right after the call and the tick is judged only when that ends.
        panel.change(1, true);
        QVERIFY(panel.isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!panel.isLoading(), kWait);
        QVERIFY(panel.checkboxes().at(1)->value());

        inject("POST", QStringLiteral("antreman/antrenor/sube-ekle"), 403,
               QStringLiteral("Antrenöre şube atamayı yalnızca yöneticiler yapabilir."));
        panel.change(2, true);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.isLoading(), kWait);
        QCOMPARE(panel.lastRefusal(),
                 QStringLiteral("Antrenöre şube atamayı yalnızca yöneticiler yapabilir."));
        // The refused tick is gone again: the box shows what the server holds and not what was
        // asked for.
        QVERIFY(!panel.checkboxes().at(2)->value());

        panel.change(1, false);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.isLoading(), kWait);
        QVERIFY(!panel.checkboxes().at(1)->value());
        // The first branch keeps its tick through the added, the refused and the removed branch,
        // so a change touches just the box it names.
        QVERIFY(panel.checkboxes().at(0)->value());
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include below it is
// required because the Q_OBJECT class is declared in a .cpp; without it the test doesn't link.
QTEST_MAIN(TestAntremanSettings)
#include "tst_antreman_settings.moc"
