// The service catalogue pages over the stand-in, tried as a new user would: categories added for
// every branch and for one, the branch filter following, edited and deleted; in a category a
// service added with every flag, edited (its creation time shown in local time) and deleted, the
// counts following; a number that is no whole number refused naming its field with nothing sent;
// an unset excuse value kept unset by an edit; a refusal showing the server's text and keeping
// the input; a holder of the categories page alone sees no add or edit. With STRAVON_RENDER_DIR
// set the screens case writes the pages as PNG files.

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/tavelo/public/studio_lists.h"
#include "module/tavelo/view/catalogue/hizmet_form_body.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "standin/record_store.h"
#include "support/kit_page_harness.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/input/s_date_input.h"
#include "widget/model/text_controller.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace tavelo;
using recordlist::RecordListPage;
using testsupport::kLimit;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

const QString kAccount = StandinFixture::kDemoAccountNo;

// Callers search this list for a text instead of comparing it whole, so other toasts present at
// the same moment do no harm.
QStringList toasts()
{
    QStringList texts;
    for (const widget::Toast *toast : testsupport::everyWidget<widget::Toast>())
        texts.append(toast->text());
    return texts;
}

// Reads the page's model, whose records follow the filters set on it, so this is the list to check
// after setFilter().
QStringList shownIds(RecordListPage *page)
{
    QStringList ids;
    for (const QJsonObject &record : page->model()->records())
        ids.append(record.value("objectId").toString());
    return ids;
}

// Reads the notifier's records, not the model's. The name must match exactly, so "Fonksiyonel"
// does not find "Fonksiyonel Güç". The first match wins, and an empty object means none, which is
// why callers wait on isEmpty(). The result is a copy: fetch it again after a save to see the new
// values.
QJsonObject recordNamed(RecordListPage *page, const QString &name)
{
    for (const QJsonObject &record : page->notifier().records()) {
        if (record.value("name").toString() == name)
            return record;
    }
    return {};
}

// A dialog can be a top-level window itself or a child of one, so both are tried. Hidden ones are
// passed over and null is returned until one is visible, which lets callers poll this inside
// QTRY_VERIFY.
widget::ConfirmDialog *question(const QString &name)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<widget::ConfirmDialog *>(top);
        if (!dialog)
            dialog = top->findChild<widget::ConfirmDialog *>(name);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots as cases and calls cleanup() after each one, while the helpers
// above them are plain methods. Every case signs in first, then shows a page, because the pages
// load their records from the server started at sign-in.
class TestCataloguePages : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the whole widget tree of a case: the navigator is its child and goes with it.
    std::unique_ptr<QWidget> m_window;
    // Not owning. It is valid only as long as m_window is, so cleanup() clears both.
    core::Navigator *m_navigator = nullptr;

    // Builds a fresh window around a navigator that starts at the given page, and replaces the
    // window of an earlier call. The page is returned as it came in, so the caller can create,
    // show and cast it in one expression.
    QWidget *show(QWidget *page, QSize size = {1366, 768})
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = new core::Navigator(page, m_window.get());
        layout->addWidget(m_navigator);
        core::Navigator::setRoot(m_navigator);
        m_window->show();
        return page;
    }

    qint64 count(const QString &className)
    {
        return m_app->standin().store().count(kAccount, className);
    }

    // Returns once the services page is visible and its records are loaded, so the caller can read
    // them at once. Callers check the result for null, which is what they get if the page never
    // appeared.
    RecordListPage *openServices(RecordListPage *categories, const QJsonObject &category)
    {
        // The cards' one action opens the category's services.
        recordlist::triggerOn(categories->cardActions().all().value(0), category);
        RecordListPage *services = nullptr;
        // The QTRY macros leave the enclosing function with a bare return when they fail, which
        // does not compile in a function returning a pointer. The lambda returns void and gives
        // them a place to do so.
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT((services = testsupport::visible<RecordListPage>(
                                          QStringLiteral("taveloHizmetlerPage"))),
                                     kLimit);
            QTRY_VERIFY_WITH_TIMEOUT(services->notifier().isLoaded(), kLimit);
        }();
        return services;
    }

private slots:
    void cleanup()
    {
        // The root is static and would outlive the window, so it is cleared first. The widgets go
        // next, and the app they work with is reset last.
        core::Navigator::setRoot(nullptr);
        m_window.reset();
        m_navigator = nullptr;
        m_app.reset();
    }

    // The steps build on each other: "Mobilite" is added without a branch, serves the filter
    // checks and is deleted at the end, while the edit works on a seeded category.
    void categoriesRound()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        auto *page = qobject_cast<RecordListPage *>(show(createKategorilerPage()));
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->notifier().isLoaded(), kLimit);
        QCOMPARE(page->notifier().records().size(), 4);

        // One for every branch, one for Ataşehir.
        const auto add = [&](const QString &name, const QString &type, const QString &branch) {
            // Also checks what an untouched add form starts with: type "pt" and the online box
            // ticked. Both are read before the inputs are overwritten.
            QTest::mouseClick(page->addButton(), Qt::LeftButton);
            recordlist::RecordFormDialog *form = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
            QCOMPARE(form->controller("type")->text(), "pt");
            QVERIFY(form->checkbox("showOnline")->value());
            form->controller("name")->setText(name);
            form->controller("type")->setText(type);
            form->controller("branch")->setText(branch);
            QTest::mouseClick(form->saveButton(), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);
            // The form closing and the new record arriving in the list are separate events, so
            // each gets its own wait.
            QTRY_VERIFY_WITH_TIMEOUT(!recordNamed(page, name).isEmpty(), kLimit);
        };
        // An empty branch input makes the category one for every branch.
        add(QStringLiteral("Mobilite"), QStringLiteral("grup"), QString());
        add(QStringLiteral("Ataşehir PT"), QStringLiteral("pt"), QStringLiteral("subeAtashr"));
        QTRY_VERIFY_WITH_TIMEOUT(
            toasts().contains(core::Lang::txt(QStringLiteral("kategori_basariyla_eklendi"))),
            kLimit);
        // The ids are kept because the filter checks compare ids, and because "Mobilite" must
        // still be found in the store after it has left the page.
        const QString everyId = recordNamed(page, "Mobilite").value("objectId").toString();
        const QString atashrId = recordNamed(page, "Ataşehir PT").value("objectId").toString();

        // The filter follows: Kadıköy shows the categories of every branch and its own.
        page->model()->setFilter(QStringLiteral("branch"), QStringLiteral("subeMerkez"));
        QVERIFY(shownIds(page).contains(everyId));
        QVERIFY(!shownIds(page).contains(atashrId));
        QVERIFY(shownIds(page).contains("katDiyet"));
        // The same three categories under the other branch: "Mobilite" stays since it has no
        // branch, "Ataşehir PT" appears and katDiyet goes.
        page->model()->setFilter(QStringLiteral("branch"), QStringLiteral("subeAtashr"));
        QVERIFY(shownIds(page).contains(everyId));
        QVERIFY(shownIds(page).contains(atashrId));
        QVERIFY(!shownIds(page).contains("katDiyet"));
        // The type filter joins the branch filter still in force. "Mobilite" passes the branch but
        // is "grup", so it drops out; "Ataşehir PT" passes both.
        page->model()->setFilter(QStringLiteral("type"), QStringLiteral("pt"));
        QVERIFY(!shownIds(page).contains(everyId));
        QVERIFY(shownIds(page).contains(atashrId));
        page->model()->clearFilters();

        // The seeded "yoga" category, edited: a blank name keeps the form open with what was
        // typed; with a name and one of the three types it is saved.
        core::fireAndForget(page->showForm(recordNamed(page, "Yoga Atölyesi")), "edit");
        recordlist::RecordFormDialog *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
        form->controller("name")->setText(QStringLiteral("   "));
        form->controller("type")->setText(QStringLiteral("grup"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(page->openForm());
        // Only the name is typed again. The type "grup" entered before the refused save must
        // survive, and the check after the save relies on it.
        form->controller("name")->setText(QStringLiteral("Yoga ve Nefes"));
        form->checkbox("showOnline")->setValue(true);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!recordNamed(page, "Yoga ve Nefes").isEmpty(), kLimit);
        QCOMPARE(recordNamed(page, "Yoga ve Nefes").value("type").toString(), "grup");
        // The edit never touched the branch, so it must come back as it was.
        QCOMPARE(recordNamed(page, "Yoga ve Nefes").value("branchId").toString(), "subeAtashr");

        // Deleted after its question.
        emit page->removeRequested(recordNamed(page, "Mobilite"));
        widget::ConfirmDialog *ask = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((ask = question("kategoriSilmeDialog")), kLimit);
        ask->accept();
        QTRY_VERIFY_WITH_TIMEOUT(recordNamed(page, "Mobilite").isEmpty(), kLimit);
        // Deleting is a mark, not an erasure: the record leaves the page, but the store still
        // holds it with "remove" set to true.
        const auto stored = m_app->standin().store().get(kAccount, "TaveloKategori", everyId);
        QVERIFY(stored && stored->fields.value("remove").toBool());
    }

    // The category starts with 2 services. One is added, edited and deleted, then another is added
    // and stays, so the category must end at 3.
    void servicesRound()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        auto *categories = qobject_cast<RecordListPage *>(show(createKategorilerPage()));
        QTRY_VERIFY_WITH_TIMEOUT(categories->notifier().isLoaded(), kLimit);
        const QJsonObject category = recordNamed(categories, "Kişisel Antrenman");
        QCOMPARE(category.value("hizmetSayisi").toInt(), 2);
        RecordListPage *page = openServices(categories, category);
        QVERIFY(page);
        QCOMPARE(page->notifier().records().size(), 2);

        // A minute field with "1,5" is refused naming the field; nothing is sent.
        const qint64 before = count("TaveloHizmet");
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        recordlist::RecordFormDialog *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
        auto *body = qobject_cast<HizmetFormBody *>(form->body());
        QVERIFY(body);
        // The inputs are reached by position: 0 is the name, 1 the online start in minutes, 4 the
        // free excuse limit. Reordering them in the form body breaks the indexes used below.
        QList<widget::TextController *> inputs = body->controllers();
        inputs.at(0)->setText(QStringLiteral(" Fonksiyonel "));
        inputs.at(1)->setText(QStringLiteral("1,5"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(body->numberError()->isVisible(), kLimit);
        QVERIFY(body->numberError()->text().contains(
            core::Lang::txt(QStringLiteral("online_baslama_dakika"))));
        QVERIFY(page->openForm());
        QCOMPARE(count("TaveloHizmet"), before);

        // Every flag, blank excuse values.
        inputs.at(1)->setText(QStringLiteral(" 30 "));
        for (int i = 0; i < 5; ++i)
            body->flagBox(i)->setValue(true);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!recordNamed(page, "Fonksiyonel").isEmpty(), kLimit);
        QJsonObject added = recordNamed(page, "Fonksiyonel");
        // QVERIFY2 prints the flag's name, so a failure tells which one was not saved.
        for (const char *flag : kServiceFlags)
            QVERIFY2(added.value(QLatin1String(flag)).toBool(), flag);
        QCOMPARE(added.value("onlineBaslamaDk").toInt(), 30);
        // An unset value may come back as null or with its key missing; both count as unset.
        QVERIFY(added.value("mazeretSaat").isNull() || !added.contains("mazeretSaat"));

        // An edit shows the creation time in local time and keeps the unset excuse values unset.
        core::fireAndForget(page->showForm(added), "edit");
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
        // The earlier form has closed, so the body and later its inputs are taken anew from the
        // form now open.
        body = qobject_cast<HizmetFormBody *>(form->body());
        auto *created = body->findChild<QLabel *>(QStringLiteral("hizmetCreatedAt"));
        QVERIFY(created);
        const auto stored = m_app->standin().store().get(kAccount, "TaveloHizmet",
                                                         added.value("objectId").toString());
        // The expected text is built from the stored time with toLocalTime(), so the check holds
        // in whatever time zone the machine runs.
        QVERIFY(created->text().contains(
            stored->createdAt.toLocalTime().toString(QStringLiteral("dd-MM-yyyy HH:mm"))));
        inputs = body->controllers();
        QCOMPARE(inputs.at(3)->text(), QString());
        inputs.at(0)->setText(QStringLiteral("Fonksiyonel Güç"));
        // One number is filled in while input 3 stays blank, so a single save shows that a typed
        // value is stored and a blank one is not turned into 0.
        inputs.at(4)->setText(QStringLiteral("2"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!recordNamed(page, "Fonksiyonel Güç").isEmpty(), kLimit);
        added = recordNamed(page, "Fonksiyonel Güç");
        // isDouble() is false for null and for a missing key, but true for a stored 0, which is
        // the case this guards against.
        QVERIFY(!added.value("mazeretSaat").isDouble());
        QCOMPARE(added.value("ucretsizMazeretSaatLimit").toInt(), 2);

        // A blank name is refused by the server, the form keeps what was typed.
        core::fireAndForget(page->showForm(added), "edit");
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
        body = qobject_cast<HizmetFormBody *>(form->body());
        body->controllers().at(0)->setText(QStringLiteral("  "));
        // A marker that is never saved: finding "45" after the refusal shows the form was not
        // reset.
        body->controllers().at(2)->setText(QStringLiteral("45"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(toasts().join(" ").contains("Hizmet adı boş olamaz."), kLimit);
        // The toast can appear while the form is still busy, so what the form kept is checked only
        // after the request has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy(), kLimit);
        QVERIFY(page->openForm());
        QCOMPARE(body->controllers().at(2)->text(), QStringLiteral("45"));
        // Closes without saving, so the copy in "added" still describes the stored service when it
        // is used for the delete.
        form->reject();
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);

        // Deleted; the category's count follows when the services page closes.
        emit page->removeRequested(added);
        widget::ConfirmDialog *ask = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((ask = question("hizmetSilmeDialog")), kLimit);
        ask->accept();
        QTRY_VERIFY_WITH_TIMEOUT(recordNamed(page, "Fonksiyonel Güç").isEmpty(), kLimit);
        QCOMPARE(page->notifier().records().size(), 2);
        emit page->addRequested();
        QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
        body = qobject_cast<HizmetFormBody *>(form->body());
        body->controllers().at(0)->setText(QStringLiteral("Esneme"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!recordNamed(page, "Esneme").isEmpty(), kLimit);
        m_navigator->pop();
        // The count was 2 when this page loaded and is now 2 + 1 = 3. Without the extra service
        // the expected value would again be 2, and a page that never refreshed would pass.
        QTRY_COMPARE_WITH_TIMEOUT(
            recordNamed(categories, "Kişisel Antrenman").value("hizmetSayisi").toInt(), 3, kLimit);
    }

    // The categories page's key alone lets one look, not change.
    void readersSeeNoChanges()
    {
        QVERIFY(m_app.signIn({.staff = Staff()
                                           .grant(QStringLiteral("tavelo-hizmetKategorileri"))
                                           .grant(QStringLiteral("tavelo-hizmetler")),
                              .startServer = true}));
        auto *page = qobject_cast<RecordListPage *>(show(createKategorilerPage()));
        QTRY_VERIFY_WITH_TIMEOUT(page->notifier().isLoaded(), kLimit);
        // Without the right to change, the add button is not created at all, so the pointer is
        // null, and the first card's edit area is an empty rectangle.
        QVERIFY(!page->addButton());
        QVERIFY(page->editArea(0).isEmpty());
        RecordListPage *services = openServices(page, page->notifier().records().first());
        QVERIFY(services);
        QVERIFY(!services->addButton());
        QVERIFY(services->editArea(0).isEmpty());
    }

    void screens()
    {
        // QSKIP leaves the case here, before any server is started.
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR not set");
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        // Saves four pictures per call: the category list, its add form, the service list and a
        // service's edit form. Each call shows a new page in a new window, so nothing carries over
        // between sizes. The name ends each file name, as in "tavelo-kategoriler-700x900", and
        // must differ per call to keep the pictures apart.
        const auto shoot = [&](QSize size, const QString &name) {
            auto *page = qobject_cast<RecordListPage *>(show(createKategorilerPage(), size));
            QTRY_VERIFY_WITH_TIMEOUT(page->notifier().isLoaded(), kLimit);
            QVERIFY(testsupport::saveLaidOut(m_window.get(),
                                             QStringLiteral("tavelo-kategoriler-") + name));
            emit page->addRequested();
            recordlist::RecordFormDialog *form = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((form = page->openForm()), kLimit);
            QVERIFY(
                testsupport::saveLaidOut(form, QStringLiteral("tavelo-kategori-formu-") + name));
            form->reject();
            // The category form has to be gone before the services page is opened and drawn.
            QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);
            RecordListPage *services =
                openServices(page, recordNamed(page, "Beslenme Danışmanlığı"));
            QVERIFY(testsupport::saveLaidOut(m_window.get(),
                                             QStringLiteral("tavelo-hizmetler-") + name));
            core::fireAndForget(services->showForm(services->notifier().records().first()), "edit");
            QTRY_VERIFY_WITH_TIMEOUT((form = services->openForm()), kLimit);
            QVERIFY(testsupport::saveLaidOut(form, QStringLiteral("tavelo-hizmet-formu-") + name));
            form->reject();
        };
        shoot({1366, 768}, QStringLiteral("1366x768"));
        shoot({700, 900}, QStringLiteral("700x900"));
        // Declared after the first two calls so that only the last one runs in Arabic; the pages
        // are created inside the call and so under this language.
        testsupport::LanguageScope arabic(QStringLiteral("ar"));
        shoot({1366, 768}, QStringLiteral("ar"));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because a class with Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestCataloguePages)
#include "tst_catalogue_pages.moc"
