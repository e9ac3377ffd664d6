// The branch management page against the stand-in: the create and edit dialogs with their
// validation and bodies, the state change both ways, the cards of active and passive branches
// with their age lines, and the card and QR product binding.
#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "module/branch/model/branch_sube_model.h"
#include "module/branch/notifier/branch_sube_notifier.h"
#include "module/branch/public/branch_pages.h"
#include "module/branch/view/setting/branch_sube_edit_page.h"
#include "module/branch/view/widget/branch_sube_dialogs.h"
#include "page/framed_dialog.h"
#include "standin/record_store.h"
#include "standin/test_control.h"
#include "support/event_waits.h"
#include "support/test_app.h"
#include "widget/dialog/toast.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;
using branch::BranchSubeEdit;
using core::Lang;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

// The account under which the tests read and write the server's store directly.
const QString kDemo = StandinFixture::kDemoAccountNo;

// Looks the key up in the loaded language. Expected texts built this way check which message is
// shown and don't break when its wording is edited.
QString text(const char *key)
{
    return Lang::txt(QLatin1String(key));
}

// The stock module's product choice, opened through its "choose-product" function: found by name,
// as the branch module knows nothing of its type.
QDialog *openProductChoice(QWidget *window)
{
    // Filled by the polling function below. Hidden dialogs of the same name are passed over, so
    // one that was closed but not yet deleted isn't returned in place of the new one. After 5
    // seconds without a visible dialog the result is null.
    QDialog *found = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            for (auto *dialog :
                 window->findChildren<QDialog *>(QStringLiteral("urunSecimDialog"))) {
                if (dialog->isVisible())
                    found = dialog;
            }
            return found != nullptr;
        },
        5000);
    return shown ? found : nullptr;
}

// The card widget exists just when a product is chosen, so its presence is the whole test.
bool hasChosenProduct(QDialog *dialog)
{
    return dialog->findChild<QWidget *>(QStringLiteral("productCard")) != nullptr;
}

QLineEdit *searchInput(QDialog *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("stockSearchInput"));
}

// The search's result list once it shows, else null.
QListView *shownResults(QDialog *dialog)
{
    // Being null until the list is visible makes this usable as the condition of a QTRY wait;
    // after such a wait the callers use the pointer directly.
    auto *list = dialog->findChild<QListView *>(QStringLiteral("stockSearchList"));
    return list && list->isVisible() ? list : nullptr;
}

// The same wait by type. findChildren also matches derived classes, so asking for a base dialog
// type finds whichever visible dialog derives from it. The caller must check for null.
template <typename T> T *openDialog(QWidget *window)
{
    T *found = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            for (T *dialog : window->findChildren<T *>()) {
                if (dialog->isVisible())
                    found = dialog;
            }
            return found != nullptr;
        },
        5000);
    return shown ? found : nullptr;
}

// Reads the toasts present at this moment. A message that follows a server reply isn't there at
// once, so callers poll this or first wait for another sign that the reply has arrived.
QStringList toastTexts(QWidget *context)
{
    QStringList out;
    for (const widget::Toast *toast : widget::ToastLayer::of(context)->toasts())
        out.append(toast->text());
    return out;
}

} // namespace

// init() and cleanup() surround each test and each data row, so every row gets a fresh sign-in,
// server and window. The tests check two sides: what the page shows through its notifier and
// cards, and what the server holds through stored() and requests().
class TestBranchPages : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Length of the program-wide module list before init() adds to it; cleanup() cuts the list
    // back to this length.
    std::size_t m_modulesBefore = 0;
    std::unique_ptr<QWidget> m_window;
    // The window owns the page as its parent. The guarded pointer turns null when the window is
    // destroyed, so it doesn't dangle between tests.
    QPointer<BranchSubeEdit> m_page;

    // Reaches the server through the signed-in app, so it may be used just between init() and
    // cleanup().
    StandinFixture &standin() { return m_app->standin(); }

    // Reads the server's own record and bypasses the page, which proves that a change was really
    // saved. An unknown id gives an empty object, so a check that a field is absent should go with
    // one that a field is present.
    QJsonObject stored(const QString &id)
    {
        const auto record = standin().store().get(kDemo, QStringLiteral("Sube"), id);
        return record ? record->fields : QJsonObject();
    }

    //! The page in a shown window, its first list loaded.
    BranchSubeEdit *openPage()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1100, 800);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_page = qobject_cast<BranchSubeEdit *>(branch::createBranchSubeEditPage(m_window.get()));
        layout->addWidget(m_page);
        m_window->show();
        // Set before the tests click anything, so that code which looks for the main window
        // through the context finds this one.
        core::AppContext::instance().mainContext = m_window.get();
        // The QTRY macros leave their function with a plain return on failure, which doesn't
        // compile in a function that returns a pointer. The void lambda gives them a place to
        // return from.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(m_page->card(QStringLiteral("subeMerkez")), 10000); }();
        return m_page;
    }

    // The branch as the page last loaded it, in contrast to stored(). After a save the two differ
    // until the list is reloaded, so callers wait on this one. An id that isn't in the list gives
    // an empty object.
    QJsonObject subeMap(const QString &id) const
    {
        for (const QJsonObject &sube : m_page->notifier().subeler()) {
            if (sube.value(QStringLiteral("objectId")).toString() == id)
                return sube;
        }
        return {};
    }

    // Counts requests since the server started. Exact expectations such as 0, 1 or 2 hold because
    // init() starts a server for each test and data row.
    int requests(const QString &pathEnd, const QByteArray &method)
    {
        return standin().requestCount(pathEnd, method);
    }

private slots:
    // The order matters: the module count is taken before the append, and the function index is
    // built after it, as it has to cover the added modules. Turkish is loaded explicitly because
    // several checks compare with literal Turkish texts.
    void init()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}, {.language = {}}));
        // The program's modules: the product choice of a binding is the stock module's.
        m_modulesBefore = core::AppContext::instance().extraModule.size();
        app::appendModules();
        core::ModuleManager::buildFunctionIndex();
        QVERIFY(core::ModuleManager::issetFunction(QStringLiteral("choose-product")));
        Lang::load(QStringLiteral("tr"));
    }
    // Undoes the changes to program-wide state. The index is rebuilt after the erase so that it no
    // longer covers the removed modules, and the window goes before the app whose session its page
    // uses.
    void cleanup()
    {
        auto &modules = core::AppContext::instance().extraModule;
        modules.erase(modules.begin() + qsizetype(m_modulesBefore), modules.end());
        core::ModuleManager::buildFunctionIndex();
        branch::setAgeClock(nullptr);
        m_window.reset();
        m_app.reset();
    }

    // The bodies the dialogs send: the create body carries every key, the edit body every
    // optional key too, so that a field the user emptied is cleared on the server.
    void requestBodies_data()
    {
        // A default QJsonValue is JSON null, so the first three rows expect null to be sent, not a
        // missing key and not 0. Text that isn't a whole number is treated like an empty field;
        // blanks around a number are dropped.
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QJsonValue>("sent");
        QTest::newRow("empty") << QString() << QJsonValue();
        QTest::newRow("not a whole number") << QStringLiteral("12a") << QJsonValue();
        QTest::newRow("fraction") << QStringLiteral("12.5") << QJsonValue();
        QTest::newRow("40 with blanks") << QStringLiteral(" 40 ") << QJsonValue(40);
    }
    void requestBodies()
    {
        QFETCH(QString, capacity);
        QFETCH(QJsonValue, sent);
        branch::SubeFormValues values;
        // The blanks around the values are there to be trimmed: " K1 " must go out as "K1", and a
        // description of two blanks counts as empty.
        values.branchCode = QStringLiteral(" K1 ");
        values.branchName = QStringLiteral(" Moda ");
        values.description = QStringLiteral("  ");
        values.iletisimNo = QStringLiteral(" 0216 ");
        values.salonKapasitesi = capacity;
        const QJsonObject create = branch::subeOlusturBody(values);
        // All 8 keys are counted, although prefixCode and others were not filled in: unset values
        // travel as null.
        QCOMPARE(create.size(), 8);
        QCOMPARE(create.value(QStringLiteral("branchCode")).toString(), QStringLiteral("K1"));
        QCOMPARE(create.value(QStringLiteral("branchName")).toString(), QStringLiteral("Moda"));
        QVERIFY(create.value(QStringLiteral("description")).isNull());
        QVERIFY(create.value(QStringLiteral("prefixCode")).isNull());
        QCOMPARE(create.value(QStringLiteral("iletisimNo")).toString(), QStringLiteral("0216"));
        QCOMPARE(create.value(QStringLiteral("salonKapasitesi")), sent);

        const QJsonObject update = branch::subeGuncelleBody(values);
        // QJsonObject returns its keys sorted, so the expected list is alphabetical. branchCode
        // and prefixCode are absent: an edit doesn't send them.
        QCOMPARE(update.keys(), (QStringList{"bannerUrl", "branchName", "calismaSaatleri",
                                             "description", "iletisimNo", "salonKapasitesi"}));
        // The same blank description that is null in the create body is an empty string here. The
        // comparison tells the two apart, since a JSON string never equals JSON null.
        QCOMPARE(update.value(QStringLiteral("description")), QJsonValue(QString()));
        QCOMPARE(update.value(QStringLiteral("salonKapasitesi")), sent);
    }

    void ageTexts_data()
    {
        QTest::addColumn<qint64>("hoursAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("just now") << qint64(0) << QStringLiteral("Bugün açıldı");
        QTest::newRow("23 hours") << qint64(23) << QStringLiteral("Bugün açıldı");
        // Age is counted in full spans of 24 hours, not in calendar days. From 1 March 10:00, 36
        // hours back is 27 February 22:00, two dates earlier, yet the text says yesterday. In the
        // same way 23 hours back is 28 February 11:00 and still reads as today.
        QTest::newRow("36 hours") << qint64(36) << QStringLiteral("Dün açıldı");
        QTest::newRow("30 days") << qint64(30 * 24) << QStringLiteral("30 gün önce açıldı");
        QTest::newRow("clock behind the server") << qint64(-5) << QStringLiteral("Bugün açıldı");
    }
    void ageTexts()
    {
        QFETCH(qint64, hoursAgo);
        QFETCH(QString, text);
        const QDateTime now(QDate(2026, 3, 1), QTime(10, 0));
        // A negative hoursAgo moves the opening time into the future: -5 gives 15:00 against a
        // "now" of 10:00, which must read as today and not as a negative age.
        QCOMPARE(branch::getTimeAgo(now.addSecs(-hoursAgo * 3600), now), text);
    }

    // Cards: an active branch with its lines and actions, a passive one greyed without the edit
    // and product buttons, the age line on the page's clock.
    void cards()
    {
        // The clock is fixed before the page builds its cards. 14 April 2025 is 30 days after the
        // opening date of 15 March that the card prints, which gives the "30 gün önce" expected
        // below.
        branch::setAgeClock([] { return QDateTime(QDate(2025, 4, 14), QTime(12, 0), Qt::UTC); });
        BranchSubeEdit *page = openPage();
        QVERIFY(page->createButton());

        QWidget *active = page->card(QStringLiteral("subeAtashr"));
        QVERIFY(active->isVisible());
        QVERIFY(active->findChild<QToolButton *>(QStringLiteral("editButton")));
        QVERIFY(active->findChild<QToolButton *>(QStringLiteral("qrButton")));
        QVERIFY(active->findChild<QToolButton *>(QStringLiteral("cardButton")));
        // The button names the action and the badge the present state, so on one card the two
        // texts are opposite.
        QCOMPARE(active->findChild<QToolButton *>(QStringLiteral("stateButton"))->toolTip(),
                 text("pasif_yap"));
        QCOMPARE(active->findChild<QLabel *>(QStringLiteral("stateBadge"))->text(), text("aktif"));
        QCOMPARE(active->findChild<QLabel *>(QStringLiteral("subeAge"))->text(),
                 QStringLiteral("30 gün önce açıldı (15-03-2025)"));
        QCOMPARE(active->findChild<QLabel *>(QStringLiteral("subeCode"))->text(),
                 text("kod") + QStringLiteral(": ATS   ") + text("prefix") +
                     QStringLiteral(": 35"));
        QCOMPARE(active->findChild<QLabel *>(QStringLiteral("subeCapacity"))->text(),
                 QStringLiteral("120 ") + text("kapasite"));

        QWidget *passive = page->card(QStringLiteral("subeBostnc"));
        QVERIFY(passive);
        QCOMPARE(passive->property("active").toBool(), false);
        // The buttons must be missing altogether; one that is merely hidden or disabled would
        // still be found and fail the check.
        for (const char *name : {"editButton", "qrButton", "cardButton"})
            QVERIFY2(!passive->findChild<QToolButton *>(QLatin1String(name)), name);
        QCOMPARE(passive->findChild<QToolButton *>(QStringLiteral("stateButton"))->toolTip(),
                 text("aktif_yap"));
        QCOMPARE(passive->findChild<QLabel *>(QStringLiteral("stateBadge"))->text(), text("pasif"));
        // No contact number and no capacity: no contact line.
        QVERIFY(!passive->findChild<QWidget *>(QStringLiteral("subeContact")));

        // Staff without "branchEdit" see the list but no create button.
        m_app->signIn(Staff(), {.userId = StandinFixture::kStaffUserId});
        // Created without a parent, so the unique_ptr is its single owner.
        std::unique_ptr<QWidget> other(branch::createBranchSubeEditPage());
        QVERIFY(!qobject_cast<BranchSubeEdit *>(other.get())->createButton());
    }

    // Validation stays in the dialog and sends nothing; a valid create sends the trimmed values
    // and the capacity as a whole number or null, and the reloaded list shows the branch today.
    void createDialog_data()
    {
        // The message key decides the path a row takes through the test: a key ending in "zorunlu"
        // is a refusal in the dialog, "sube_olusturma_hatasi" a refusal by the server, and the
        // remaining one a success. A new row has to keep to this naming.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QJsonValue>("storedCapacity");
        QTest::newRow("code of spaces")
            << QStringLiteral("   ") << QStringLiteral("Moda") << QString()
            << QStringLiteral("sube_kodu_zorunlu") << QJsonValue();
        QTest::newRow("empty name") << QStringLiteral("MDA") << QStringLiteral("  ") << QString()
                                    << QStringLiteral("sube_adi_zorunlu") << QJsonValue();
        QTest::newRow("capacity 12a is null")
            << QStringLiteral("MDA") << QStringLiteral("Moda") << QStringLiteral("12a")
            << QStringLiteral("sube_basariyla_olusturuldu") << QJsonValue();
        QTest::newRow("capacity 40")
            << QStringLiteral(" MDA ") << QStringLiteral(" Moda ") << QStringLiteral("40")
            << QStringLiteral("sube_basariyla_olusturuldu") << QJsonValue(40);
        // The seeded branch has the code KDK, so this row also shows that a code differing just in
        // letter case counts as taken.
        QTest::newRow("code taken") << QStringLiteral("kdk") << QStringLiteral("Moda") << QString()
                                    << QStringLiteral("sube_olusturma_hatasi") << QJsonValue();
    }
    void createDialog()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, capacity);
        QFETCH(QString, message);
        QFETCH(QJsonValue, storedCapacity);
        BranchSubeEdit *page = openPage();
        const int before = int(page->notifier().subeler().size());
        page->createButton()->click();
        auto *dialog = openDialog<branch::BranchSubeOlusturDialog>(m_window.get());
        QVERIFY(dialog);
        // The dialog is deleted when it closes, so the guard turning null is how the test sees the
        // closing. The plain pointer must not be used after that.
        QPointer<branch::BranchSubeOlusturDialog> guard(dialog);
        dialog->field(QStringLiteral("branchCode"))->setText(code);
        dialog->field(QStringLiteral("branchName"))->setText(name);
        dialog->field(QStringLiteral("salonKapasitesi"))->setText(capacity);
        dialog->submitButton()->click();
        // Each of the outcomes ends in a toast, so this one wait serves them all before the paths
        // part.
        QTRY_VERIFY_WITH_TIMEOUT(toastTexts(page).contains(Lang::txt(message)), 10000);

        const bool refused = message.endsWith(QLatin1String("zorunlu"));
        if (refused) {
            // The dialog stays open and nothing went out.
            QVERIFY(guard && guard->isVisible());
            QCOMPARE(requests(QStringLiteral("branch/create"), "POST"), 0);
            guard->cancelButton()->click();
            QTRY_VERIFY(!guard);
            return;
        }
        // The dialog closes after the request even when the server refuses it; it stays open just
        // for errors found before sending.
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 5000);
        QCOMPARE(requests(QStringLiteral("branch/create"), "POST"), 1);
        if (message == QLatin1String("sube_olusturma_hatasi")) {
            QCOMPARE(page->notifier().subeler().size(), before);
            return;
        }
        // The list is reloaded after the save, so the new row may come later than the toast.
        QTRY_COMPARE_WITH_TIMEOUT(page->notifier().subeler().size(), before + 1, 5000);
        const QJsonObject created = page->notifier().subeler().constLast();
        QCOMPARE(created.value(QStringLiteral("branchCode")).toString(), QStringLiteral("MDA"));
        QCOMPARE(created.value(QStringLiteral("branchName")).toString(), QStringLiteral("Moda"));
        // A capacity saved as null has no key in the loaded record, and reading a missing key
        // gives Undefined, which QJsonValue keeps distinct from Null. The expected value is
        // converted for that: "12a" expects Undefined, "40" expects 40.
        QCOMPARE(created.value(QStringLiteral("salonKapasitesi")),
                 storedCapacity.isNull() ? QJsonValue(QJsonValue::Undefined) : storedCapacity);
        QWidget *card = page->card(created.value(QStringLiteral("objectId")).toString());
        QVERIFY(card);
        // Compares the beginning of the text, as the date in the brackets changes with the day of
        // the run.
        QVERIFY(card->findChild<QLabel *>(QStringLiteral("subeAge"))
                    ->text()
                    .startsWith(QStringLiteral("Bugün açıldı (")));
    }

    // Emptying the description and the capacity in the edit dialog clears them on the server;
    // the other values stay as the dialog showed them.
    void editClearsEmptiedFields()
    {
        BranchSubeEdit *page = openPage();
        // Makes sure there is a description to clear; without it the later check for its absence
        // would prove nothing.
        QVERIFY(stored(QStringLiteral("subeMerkez")).contains(QStringLiteral("description")));
        page->card(QStringLiteral("subeMerkez"))
            ->findChild<QToolButton *>(QStringLiteral("editButton"))
            ->click();
        auto *dialog = openDialog<branch::BranchSubeDuzenleDialog>(m_window.get());
        QVERIFY(dialog);
        QPointer<branch::BranchSubeDuzenleDialog> guard(dialog);
        QCOMPARE(dialog->field(QStringLiteral("salonKapasitesi"))->text(), QStringLiteral("180"));
        // The code can't be edited: the dialog offers no input for it and shows it in a label.
        QVERIFY(!dialog->field(QStringLiteral("branchCode")));
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("subeCodeInfo"))
                    ->text()
                    .contains(QStringLiteral("KDK")));
        dialog->field(QStringLiteral("description"))->setText(QStringLiteral("   "));
        dialog->field(QStringLiteral("salonKapasitesi"))->setText(QString());
        dialog->field(QStringLiteral("branchName"))->setText(QStringLiteral(" Kadıköy "));
        dialog->submitButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        QVERIFY(toastTexts(page).contains(text("sube_basariyla_guncellendi")));

        // The dialog has closed by now, so the saved record can be read without another wait. A
        // cleared field is gone from it as a key, not kept as an empty string, while the untouched
        // opening hours survive being sent again.
        const QJsonObject fields = stored(QStringLiteral("subeMerkez"));
        QVERIFY(!fields.contains(QStringLiteral("description")));
        QVERIFY(!fields.contains(QStringLiteral("salonKapasitesi")));
        QCOMPARE(fields.value(QStringLiteral("branchName")).toString(), QStringLiteral("Kadıköy"));
        QCOMPARE(fields.value(QStringLiteral("calismaSaatleri")).toString(),
                 QStringLiteral("Hafta içi 07:00-23:00, hafta sonu 09:00-21:00"));
        // The page's copy changes with the reload, which comes after the save, so this needs a
        // wait of its own. The card check below relies on it.
        QTRY_VERIFY_WITH_TIMEOUT(
            !subeMap(QStringLiteral("subeMerkez")).contains(QStringLiteral("description")), 5000);
        QVERIFY(!page->card(QStringLiteral("subeMerkez"))
                     ->findChild<QLabel *>(QStringLiteral("subeCapacity")));

        // An empty name is refused in the dialog.
        page->card(QStringLiteral("subeMerkez"))
            ->findChild<QToolButton *>(QStringLiteral("editButton"))
            ->click();
        // The first dialog has been deleted, as its guard showed, so the variable can be used for
        // the second one.
        dialog = openDialog<branch::BranchSubeDuzenleDialog>(m_window.get());
        QVERIFY(dialog);
        dialog->field(QStringLiteral("branchName"))->setText(QString());
        // The successful edit above has already sent a PATCH to this address, so the refusal is
        // proved by an unchanged count and not by zero.
        const int patches = requests(QStringLiteral("branch/update/subeMerkez"), "PATCH");
        dialog->submitButton()->click();
        QTRY_VERIFY(toastTexts(page).contains(text("sube_adi_zorunlu")));
        QVERIFY(dialog->isVisible());
        QCOMPARE(requests(QStringLiteral("branch/update/subeMerkez"), "PATCH"), patches);
        dialog->cancelButton()->click();
    }

    // Active to passive sends remove true and the card loses its edit and product buttons;
    // passive to active sends remove false.
    void stateBothWays()
    {
        BranchSubeEdit *page = openPage();
        // Passive comes first because the seeded branch is active; the second round starts from
        // the state the first one left.
        for (const bool makePassive : {true, false}) {
            const QString id = QStringLiteral("subeAtashr");
            // The card is looked up anew at each use and not kept, since a reload can replace the
            // card widgets.
            page->card(id)->findChild<QToolButton *>(QStringLiteral("stateButton"))->click();
            auto *dialog = openDialog<core::FramedDialog>(m_window.get());
            QVERIFY(dialog);
            QVERIFY(dialog->titleLabel()->text().endsWith(
                text(makePassive ? "pasif_yapma_onay" : "aktif_yapma_onay")));
            QPointer<core::FramedDialog> guard(dialog);
            dialog->footer()->findChild<QPushButton *>(QStringLiteral("durumGuncelle"))->click();
            QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
            QCOMPARE(stored(id).value(QStringLiteral("remove")).toBool(), makePassive);
            // The test for null comes first because the condition is also polled while the list
            // reloads, when there may be no card for this id.
            QTRY_VERIFY_WITH_TIMEOUT(
                page->card(id) && page->card(id)->property("active").toBool() != makePassive, 5000);
            // Both sides are booleans: the edit button has to be missing when the branch is
            // passive and present when it is active.
            QCOMPARE(page->card(id)->findChild<QToolButton *>(QStringLiteral("editButton")) ==
                         nullptr,
                     makePassive);
        }
        QCOMPARE(requests(QStringLiteral("branch/status-change/subeAtashr"), "PATCH"), 2);
    }

    // A refused change says so and gives the dialog back: the branch keeps its state and the
    // button can be pressed again.
    void refusedStateChangeKeepsTheDialog()
    {
        BranchSubeEdit *page = openPage();
        const QString id = QStringLiteral("subeAtashr");
        standin::Injection refusal;
        // The next change under the club: the address carries an empty module path.
        refusal.method = "PATCH";
        refusal.path = QStringLiteral("/api/100200/*");
        refusal.status = 500;
        // One refusal only. Together with the injection after openPage() it hits the status change
        // and leaves the loading of the list alone.
        refusal.times = 1;
        standin().server().inject(refusal);
        page->card(id)->findChild<QToolButton *>(QStringLiteral("stateButton"))->click();
        auto *dialog = openDialog<core::FramedDialog>(m_window.get());
        QVERIFY(dialog);
        QPointer<core::FramedDialog> guard(dialog);
        auto *button = dialog->footer()->findChild<QPushButton *>(QStringLiteral("durumGuncelle"));
        button->click();
        QTRY_VERIFY_WITH_TIMEOUT(toastTexts(page).contains(text("guncelleme_hatasi")), 10000);
        // The guard is tested before its use: had the dialog closed on the refusal, the pointer
        // would be null.
        QVERIFY(guard && guard->isVisible());
        // The button is usable again only once the reply has been handled, which may come after
        // the toast, hence the wait. It is found again through the guard.
        QTRY_VERIFY_WITH_TIMEOUT(
            guard->footer()->findChild<QPushButton *>(QStringLiteral("durumGuncelle"))->isEnabled(),
            5000);
        // A record without the "remove" key counts as active, so the default of false covers both
        // a missing key and a stored false.
        QCOMPARE(stored(id).value(QStringLiteral("remove")).toBool(false), false);
        guard->reject();
    }

    // A bound id missing from the product list shows no chosen product; closing sends nothing.
    void bindingDialogWithMissingProductSendsNothingOnClose_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << QStringLiteral("close");
        QTest::newRow("kapat") << QStringLiteral("kapat");
        QTest::newRow("escape") << QStringLiteral("escape");
    }
    void bindingDialogWithMissingProductSendsNothingOnClose()
    {
        QFETCH(QString, how);
        // Written into the store before the page opens, so the first load already brings the id
        // that matches no product.
        QVERIFY(standin().store().update(
            kDemo, QStringLiteral("Sube"), QStringLiteral("subeAtashr"),
            {{QStringLiteral("rfidProductId"), QStringLiteral("urunSilindi")}}));
        BranchSubeEdit *page = openPage();
        page->card(QStringLiteral("subeAtashr"))
            ->findChild<QToolButton *>(QStringLiteral("cardButton"))
            ->click();
        QDialog *dialog = openProductChoice(m_window.get());
        QVERIFY(dialog);
        QPointer<QDialog> guard(dialog);
        // The six products are loaded at this point, so the empty choice comes from the unmatched
        // id and not from a list still on its way.
        QCOMPARE(page->notifier().urunler().size(), 6);
        QVERIFY(!hasChosenProduct(dialog));
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("noSelectedProduct"))->text(),
                 text("secili_urun_yok"));
        if (how == QLatin1String("close"))
            dialog->findChild<QToolButton *>(QStringLiteral("urunSecimClose"))->click();
        else if (how == QLatin1String("kapat"))
            dialog->findChild<QPushButton *>(QStringLiteral("kapatButton"))->click();
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!guard);
        // That nothing is sent can't be waited for as an event, so the condition is watched for
        // 200 ms and must stay false throughout. A toast counts as well, as closing should pass
        // without any message.
        QVERIFY(testsupport::expectNothingFor(200ms, [&] {
            return requests(QStringLiteral("kart-urun-guncelle/subeAtashr"), "PATCH") > 0 ||
                   !toastTexts(page).isEmpty();
        }));
    }

    // The bound product of the list is shown; picking another in the search closes the dialog at
    // once, sends {productId} and the reloaded branch carries it.
    void bindingPicksFromTheSearch()
    {
        BranchSubeEdit *page = openPage();
        // Returns the product dialog of the seeded branch, or null when it doesn't show, so the
        // caller checks the result.
        const auto openCardDialog = [&] {
            page->card(QStringLiteral("subeMerkez"))
                ->findChild<QToolButton *>(QStringLiteral("cardButton"))
                ->click();
            return openProductChoice(m_window.get());
        };
        QDialog *dialog = openCardDialog();
        QVERIFY(dialog);
        QVERIFY(hasChosenProduct(dialog));
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("productName"))->text(),
                 QStringLiteral("Kulüp Havlusu"));
        QPointer<QDialog> guard(dialog);
        // Types five letters as separate key events. The single search request counted below shows
        // that the letters are gathered and not searched one by one.
        QTest::keyClicks(searchInput(dialog), QStringLiteral("prote"));
        QTRY_VERIFY_WITH_TIMEOUT(shownResults(dialog), 5000);
        QCOMPARE(shownResults(dialog)->model()->rowCount(), 1);
        // Searched once, after the pause, with the text as typed.
        QCOMPARE(requests(QStringLiteral("stock/urun-ara"), "GET"), 1);
        // Down moves from the input into the results and Return picks the row, so the choice works
        // by keyboard alone.
        QTest::keyClick(searchInput(dialog), Qt::Key_Down);
        QTest::keyClick(searchInput(dialog), Qt::Key_Return);
        // The waits follow the order of events: the dialog closes at the pick, the toast follows
        // the reply, and the page's record changes with the reload. After that the server's record
        // can be compared without waiting.
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(toastTexts(page).contains(text("kart_urun_guncellendi")), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(
            subeMap(QStringLiteral("subeMerkez")).value(QStringLiteral("rfidProductId")).toString(),
            QStringLiteral("urunPrtBar"), 5000);
        QCOMPARE(
            stored(QStringLiteral("subeMerkez")).value(QStringLiteral("rfidProductId")).toString(),
            QStringLiteral("urunPrtBar"));
        // The product list is loaded once for the page.
        QCOMPARE(requests(QStringLiteral("stock/urunler"), "GET"), 1);

        // The QR binding of a branch without one: nothing chosen; a click on a row picks it.
        page->card(QStringLiteral("subeAtashr"))
            ->findChild<QToolButton *>(QStringLiteral("qrButton"))
            ->click();
        dialog = openProductChoice(m_window.get());
        QVERIFY(dialog);
        // Points the guard at the second dialog; it was null since the first one closed.
        guard = dialog;
        QVERIFY(!hasChosenProduct(dialog));
        QTest::keyClicks(searchInput(dialog), QStringLiteral("0,5"));
        QTRY_VERIFY_WITH_TIMEOUT(shownResults(dialog), 5000);
        QListView *results = shownResults(dialog);
        // An item view handles clicks in its viewport, and visualRect gives viewport coordinates,
        // so the event must go there and not to the view itself.
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                          results->visualRect(results->model()->index(0, 0)).center());
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(
            subeMap(QStringLiteral("subeAtashr")).value(QStringLiteral("qrProductId")).toString(),
            QStringLiteral("urunSu05lt"), 5000);
        // Still one request after two dialogs on two branches: the second used the list already
        // loaded.
        QCOMPARE(requests(QStringLiteral("stock/urunler"), "GET"), 1);
    }
};

QTEST_MAIN(TestBranchPages)
#include "tst_branch_pages.moc"
