// The bulk notification page against the stand-in: the preparation body (hidden sections send
// nothing they held before they were hidden), the branch and package grids, the character count,
// the picked picture, the recipients dialog with its removals, a send that succeeds and one the
// server refuses; and the stand-in's three routes with their permission, filters and refusals.
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/notification/api/notification_api.h"
#include "module/notification/public/recipient_list.h"
#include "module/notification/view/page/toplu_bildirim.h"
#include "module/notification/view/page/toplu_bildirim_alicilar.h"
#include "module/storage/public/storage_select.h"
#include "page/framed_dialog.h"
#include "standin/record_store.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/standin_client.h"
#include "support/test_app.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using core::Lang;
using core::RestResult;
using core::ServerRecord;
using notification::TopluBildirim;
using notification::TopluBildirimFiltre;
using notification::TopluBildirimSources;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

// The tests read and write the record store directly under this account, so a record the page
// sends is found only if it was saved for the same account.
const QString kDemo = StandinFixture::kDemoAccountNo;

// Builds the smallest record a choice needs: an id and one label. The label's key is a parameter
// because branches carry theirs under "branchName", while professions, groups and packages use
// "name".
ServerRecord record(const QString &id, const QString &labelKey, const QString &label)
{
    return ServerRecord(QStringLiteral("X"), {{QStringLiteral("objectId"), id}, {labelKey, label}});
}

// Keeps the array's order, which the branch checks depend on. A missing key or a value that is not
// an array gives an empty list, so a wrong body shows up as a failed comparison and not as a
// crash.
QStringList idsOf(const QJsonValue &array)
{
    QStringList ids;
    for (const QJsonValue &value : array.toArray())
        ids.append(value.toString());
    return ids;
}

// Looks for toasts under the current main context, which openPage() sets to the test window. With
// no context the list is empty, so callers need no null check.
QStringList toastTexts()
{
    QWidget *context = core::AppContext::instance().mainContext;
    return context ? testsupport::toastTexts(context) : QStringList();
}

// As a coroutine it keeps `filters` and `api` in its own frame, so both outlive the caller's
// expression and last until the answer arrives. The page's source and prepare() share it, which
// makes both go through the same client call.
QCoro::Task<RestResult> prepareOnServer(QJsonObject filters)
{
    notification::NotificationApi api;
    QCoro::Task<RestResult> call = api.topluBildirimGonderimHazirla(std::move(filters));
    co_return co_await std::move(call);
}

//! The page's calls go to the stand-in; the bodies the page sends are kept for the checks.
struct Recorder
{
    // The bodies in the order the page sent them, so last() is the newest. Calls made through
    // prepare() go round the recorder and leave no entry here.
    QList<QJsonObject> filters;

    // The lambda holds a pointer to this recorder, so the recorder must stay at its address for as
    // long as a page may call it. Only the preparation call is replaced; the other members keep
    // their default values.
    TopluBildirimSources sources()
    {
        TopluBildirimSources sources;
        sources.gonderimHazirla = [this](QJsonObject filters) {
            // The copy has to be taken before the next line moves the body away. `this->` is
            // needed because the parameter hides the member of the same name.
            this->filters.append(filters);
            return prepareOnServer(std::move(filters));
        };
        return sources;
    }
};

// Returns the users' object ids, sorted, so the comparison ignores the order in which the server
// lists them. Expected lists must be written in the same code-unit order, where digits come before
// capitals and capitals before small letters: "musteri007" stands before "musteriAntrenor01".
QStringList names(const QJsonArray &users)
{
    QStringList out;
    for (const QJsonValue &user : users)
        out.append(user.toObject().value(QLatin1String("objectId")).toString());
    out.sort();
    return out;
}

} // namespace

class TestTopluBildirim : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the page and, through Qt's parent chain, the dialogs that the helpers look up below it.
    std::unique_ptr<QWidget> m_window;
    // Not an owner: the window deletes the page, and this pointer then turns null by itself.
    QPointer<TopluBildirim> m_page;
    // openPage() hands out callbacks that point into this member, so init() assigns to it in place
    // to clear it.
    Recorder m_recorder;

    standin::RecordStore &store() { return m_app->standin().store(); }
    QUrl url(const char *path) { return m_app->standin().tenantUrl(QLatin1String(path)); }

    //! The page in a shown window with its choices loaded.
    TopluBildirim *openPage(QList<ServerRecord> branches = {}, QSize size = QSize(1100, 800))
    {
        // Replacing the window also destroys a page left from an earlier call in the same test,
        // before the new one is built.
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_page = new TopluBildirim(std::move(branches), m_recorder.sources(), m_window.get());
        layout->addWidget(m_page);
        m_window->show();
        // toastTexts() searches below this window, so without this line refusedChoices() would not
        // find the toast for the refused lists.
        core::AppContext::instance().mainContext = m_window.get();
        // On failure the QTRY macro runs a bare `return;`, which does not compile in a function
        // that returns a pointer, hence the void lambda. A timeout leaves only the lambda: the
        // failure is recorded and the page is still returned.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!m_page->isLoading(), 10000); }();
        return m_page;
    }

    //! The shown widget of that name: a rebuild leaves the replaced sections hidden until
    //! they are deleted on the next turn of the event loop.
    template <typename T = QWidget> T *shown(const QString &name) const
    {
        // Visibility is asked relative to the test window, so what counts is whether a widget or
        // one of its parents below the window is hidden. The first match that would show is
        // returned. Null means nothing of that name is on view, and the tests use that as their
        // check for a hidden control.
        for (T *widget : m_page->findChildren<T *>(name)) {
            if (widget->isVisibleTo(m_window.get()))
                return widget;
        }
        return nullptr;
    }

    // Null while the box is hidden or absent, so `!box(...)` reads as "the page does not offer
    // it", which differs from an unticked box, where value() is false.
    widget::SCheckbox *box(const QString &name) const { return shown<widget::SCheckbox>(name); }

    //! Ticks or unticks a shown checkbox as a user does.
    void click(const QString &name)
    {
        widget::SCheckbox *found = box(name);
        // The macro returns from click() only. The calling test runs on with the failure already
        // recorded, so a later failure in the same test may just follow from this one.
        QVERIFY2(found && found->isVisibleTo(m_window.get()), qPrintable(name));
        // Goes through the inner button so that the page's own handlers run; setting the value
        // directly would not test how the sections react.
        found->box()->click();
    }

    bool sectionShown(const QString &name) const { return shown(name) != nullptr; }

    // Presses the prepare button and runs the event loop until the dialog is visible and has
    // finished loading, for at most 10 seconds. A refused preparation also ends the loading, so
    // the dialog is returned then too. Null means the button is missing, no dialog came, or it is
    // still loading.
    core::FramedDialog *openRecipients()
    {
        QWidget *button = m_page->findChild<QWidget *>(QStringLiteral("topluBildirimHazirla"));
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        core::FramedDialog *dialog = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                dialog = m_window->findChild<core::FramedDialog *>();
                return dialog && dialog->isVisible() && !dialog->isLoading();
            },
            10000);
        // The result of the wait is dropped above, so the state is tested again here: a dialog
        // that is still loading after the time limit must not reach the caller as ready.
        return dialog && !dialog->isLoading() ? dialog : nullptr;
    }

    // Waits up to 5 seconds for a visible confirmation and returns the last one found, or null. An
    // earlier confirmation has to be gone or hidden before this is called again, or the old one
    // could be returned at once.
    widget::ConfirmDialog *confirmation()
    {
        widget::ConfirmDialog *confirm = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                confirm = m_window->findChild<widget::ConfirmDialog *>();
                return confirm && confirm->isVisible();
            },
            5000);
        return confirm;
    }

    // The end date is counted from the machine's current day and stored as an ISO date: 0 ends
    // today, 10 ends in ten days, -1 ended yesterday. Relative dates keep the active and passive
    // rows from changing as the calendar moves on.
    void addMembership(const QString &user, const QString &package, int daysFromToday)
    {
        store().create(kDemo, QStringLiteral("Abonelik"),
                       {{QStringLiteral("user"), user},
                        {QStringLiteral("paket"), package},
                        {QStringLiteral("bitisTarihi"),
                         QDate::currentDate().addDays(daysFromToday).toString(Qt::ISODate)}});
    }

    //! The members the stand-in prepares for `filters` as the signed-in user.
    std::pair<RestResult, QJsonArray> prepare(QJsonObject filters)
    {
        // waitFor() runs an event loop until the coroutine is done, so the caller can use the
        // answer as if the call were synchronous. An answer without a "users" array gives an empty
        // one, so callers check `success` first to tell a refusal from an empty audience.
        const RestResult result = QCoro::waitFor(prepareOnServer(std::move(filters)));
        return {result, result.result.toObject().value(QLatin1String("users")).toArray()};
    }

private slots:
    void init()
    {
        // Must come first, because store() is reached through the app that this call sets up. If
        // it fails, Qt Test skips the test function.
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        m_recorder = {};
        // The seeded memberships are fixed days; these are relative to today.
        standin::ListQuery everyOne;
        // Only the memberships this query lists are removed below, so the limit has to stay above
        // the number of seeded ones. One left over could add a member to the active or passive
        // rows.
        everyOne.limit = 1000;
        for (const auto &membership : store().list(kDemo, QStringLiteral("Abonelik"), everyOne))
            store().remove(kDemo, QStringLiteral("Abonelik"), membership.objectId);
    }
    void cleanup()
    {
        // The window goes before the app, so the page and its dialogs are destroyed while the
        // services they were using still exist.
        m_window.reset();
        m_app.reset();
    }

    // What goes to the server for a state of the filters. A control the page does not show
    // sends nothing it held: hidden sections must not narrow the audience unseen.
    void requestBody_data()
    {
        QTest::addColumn<TopluBildirimFiltre>("filtre");
        QTest::addColumn<QJsonObject>("expected");

        // The full body with nothing chosen. Single choices are sent as null, day limits as empty
        // strings, flags as false and id lists as empty arrays; no key is left out. The rows
        // compare whole objects, so an extra or a missing key fails as surely as a wrong value.
        const QJsonObject unset{{"gender", QJsonValue()},      {"sadecePotansiyel", false},
                                {"subeFiltre", false},         {"paketFiltre", false},
                                {"meslek", QJsonValue()},      {"musteriGrubu", QJsonValue()},
                                {"paketDurum", QJsonValue()},  {"branchList", QJsonArray()},
                                {"paketIdList", QJsonArray()}, {"azalanFiltre", false},
                                {"bitenGunFiltre", false},     {"azalanGunSure", ""},
                                {"bitenGunSure", ""}};
        const ServerRecord meslek = record("m1", "name", "Öğretmen");
        const ServerRecord grup = record("g1", "name", "Öğrenci");
        const ServerRecord paket = record("p1", "name", "Aylık");
        // Copies the unset body and overwrites only the named keys, so each row spells out just
        // what its filter changes. It holds `unset` by reference and must not outlive this
        // function.
        const auto with = [&unset](std::initializer_list<std::pair<QString, QJsonValue>> changes) {
            QJsonObject body = unset;
            for (const auto &[key, value] : changes)
                body.insert(key, value);
            return body;
        };

        QTest::newRow("nothing chosen") << TopluBildirimFiltre{} << unset;

        // Holds values for controls that cannot all show at once, so the rows derived from it
        // prove that hidden ones are dropped. The spaces around 7 check trimming: " 7 " has to
        // arrive as "7".
        TopluBildirimFiltre everything;
        everything.gender = QStringLiteral("kadin");
        everything.meslek = meslek;
        everything.musteriGrubu = grup;
        everything.paketDurum = QStringLiteral("aktif");
        everything.paketFiltre = true;
        everything.paketler = {paket};
        everything.azalanFiltre = true;
        everything.azalanGunSure = QStringLiteral(" 7 ");
        everything.bitenGunFiltre = true; // its box shows only for "pasif"
        everything.bitenGunSure = QStringLiteral("3");
        QTest::newRow("active members ending within 7 days")
            << everything
            << with({{"gender", "kadin"},
                     {"paketFiltre", true},
                     {"meslek", "m1"},
                     {"musteriGrubu", "g1"},
                     {"paketDurum", "aktif"},
                     {"paketIdList", QJsonArray{"p1"}},
                     {"azalanFiltre", true},
                     {"azalanGunSure", "7"}});

        // Everything else stays set in the filter, yet only the gender goes along with the flag:
        // profession, group, status, packages and both limits return to their unset values.
        TopluBildirimFiltre prospects = everything;
        prospects.sadecePotansiyel = true;
        QTest::newRow("prospects only: profession, group, status and packages unset")
            << prospects << with({{"gender", "kadin"}, {"sadecePotansiyel", true}});

        // Without a status, `paketFiltre` is sent as false although it is true in the filter, and
        // the package ids and both limits go too. Profession and group do not depend on the status
        // and stay.
        TopluBildirimFiltre noStatus = everything;
        noStatus.paketDurum.reset();
        QTest::newRow("no status: no package filter, no limits")
            << noStatus << with({{"gender", "kadin"}, {"meslek", "m1"}, {"musteriGrubu", "g1"}});

        // The status and its limit are independent of the package filter, so switching that off
        // clears only `paketFiltre` and the id list.
        TopluBildirimFiltre packagesOff = everything;
        packagesOff.paketFiltre = false;
        QTest::newRow("package filter off: ticked packages stay home")
            << packagesOff
            << with({{"gender", "kadin"},
                     {"meslek", "m1"},
                     {"musteriGrubu", "g1"},
                     {"paketDurum", "aktif"},
                     {"azalanFiltre", true},
                     {"azalanGunSure", "7"}});

        // Both limits are still on in the filter, and the status decides which one is sent: for
        // "pasif" the 3 days go out, while the 7 days become an empty string and their flag false.
        TopluBildirimFiltre passive = everything;
        passive.paketDurum = QStringLiteral("pasif");
        passive.paketFiltre = false;
        QTest::newRow("passive: the ended-days limit, not the ending-soon one")
            << passive
            << with({{"gender", "kadin"},
                     {"meslek", "m1"},
                     {"musteriGrubu", "g1"},
                     {"paketDurum", "pasif"},
                     {"bitenGunFiltre", true},
                     {"bitenGunSure", "3"}});

        TopluBildirimFiltre branchesOff;
        branchesOff.subeler = {record("A", "branchName", "A")};
        QTest::newRow("branch filter off: ticked branches stay home") << branchesOff << unset;
        TopluBildirimFiltre branchesOn = branchesOff;
        branchesOn.subeFiltre = true;
        // C is put before A so that the expected order, C then A, differs from the alphabetical
        // one. A body that sorted its ids would fail here.
        branchesOn.subeler.prepend(record("C", "branchName", "C"));
        QTest::newRow("branch filter on: in the order ticked")
            << branchesOn << with({{"subeFiltre", true}, {"branchList", QJsonArray{"C", "A"}}});
    }
    void requestBody()
    {
        QFETCH(TopluBildirimFiltre, filtre);
        QFETCH(QJsonObject, expected);
        // Works on the filter struct alone, so the rules about what is sent are checked apart from
        // whether the page hides the right sections.
        QCOMPARE(notification::gonderimHazirlaBody(filtre), expected);
    }

    // A profession chosen before "sadece_potansiyeller" was ticked: its section goes, and the
    // audience is every prospect, not the prospects of that profession.
    void prospectsOnlyHidesAndForgetsTheSections()
    {
        openPage();
        // The counts confirm that the seeded choices have loaded. With empty lists the loop below
        // would pick no profession, and the test would no longer show that a chosen one is held
        // back.
        QCOMPARE(m_page->meslekler().size(), 3);
        QCOMPARE(m_page->gruplar().size(), 2);
        QCOMPARE(m_page->paketlerListesi().size(), 3);
        for (const ServerRecord &meslek : m_page->meslekler()) {
            if (meslek.objectId() == QStringLiteral("meslekOgretmen"))
                m_page->setMeslek(meslek);
        }
        // The package section needs a status to show at all, so one is ticked first; otherwise its
        // absence further down would prove nothing.
        click(QStringLiteral("durum_aktifler"));
        QVERIFY(sectionShown(QStringLiteral("bolumMeslek")));
        QVERIFY(sectionShown(QStringLiteral("bolumPaket")));

        click(QStringLiteral("sadece_potansiyeller"));
        for (const char *hidden : {"bolumMeslek", "bolumGrup", "bolumAbonelik", "bolumPaket"})
            QVERIFY2(!sectionShown(QLatin1String(hidden)), hidden);
        QVERIFY(sectionShown(QStringLiteral("bolumCinsiyet")));

        core::FramedDialog *dialog = openRecipients();
        QVERIFY(dialog);
        // Safe to read because the dialog has finished loading by now, so the page has already
        // passed a body to the recorder; last() on an empty list is not allowed.
        const QJsonObject sent = m_recorder.filters.last();
        QCOMPARE(sent.value("sadecePotansiyel"), QJsonValue(true));
        // An explicit null differs from an absent key, which would read as undefined. The check
        // therefore demands that the key is sent and carries no choice.
        QCOMPARE(sent.value("meslek"), QJsonValue(QJsonValue::Null));
        QCOMPARE(sent.value("paketDurum"), QJsonValue(QJsonValue::Null));
        auto *list = dialog->findChild<QListView *>(QStringLiteral("topluBildirimAlicilar"));
        QVERIFY(list);
        QStringList shown;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            shown.append(list->model()->index(row, 0).data().toString());
        // The sort compares code units, not Turkish alphabetical order, and the expected list
        // follows it: "Ozan" comes before "Oğuz" because z is below ğ, and "Çağrı" comes last
        // because Ç lies beyond the plain letters.
        shown.sort();
        QCOMPARE(shown, (QStringList{"Gizem Ak", "Ozan Tekin", "Oğuz Atay", "Çağrı Çetin"}));

        // Unticked again, the profession shows as it was chosen.
        dialog->reject();
        click(QStringLiteral("sadece_potansiyeller"));
        QVERIFY(sectionShown(QStringLiteral("bolumMeslek")));
        // The filter kept the profession while the body sent null, so hiding a section does not
        // clear the page's state; the body builder leaves the value out.
        QCOMPARE(m_page->filtre().meslek->objectId(), QStringLiteral("meslekOgretmen"));
    }

    // The branch grid: tick C then A, untick C: A alone; "hepsini_sec" then untick one;
    // "temizle". The filter's own box hides the grid without forgetting the ticks.
    void branchGrid()
    {
        openPage({record("A", "branchName", "Şube A"), record("B", "branchName", "Şube B"),
                  record("C", "branchName", "Şube C")});
        // The branch filter starts off, so the grid is not on view even though three branches were
        // passed in.
        QVERIFY(!box(QStringLiteral("sube_A")));
        click(QStringLiteral("sube_filtresi"));
        click(QStringLiteral("sube_C"));
        click(QStringLiteral("sube_A"));
        click(QStringLiteral("sube_C"));
        // Ticks of C and A followed by unticking C leave the one id A. The two box checks below
        // make sure the grid shows the same state as the filter behind it.
        QCOMPARE(idsOf(notification::gonderimHazirlaBody(m_page->filtre()).value("branchList")),
                 QStringList{"A"});
        QVERIFY(box(QStringLiteral("sube_A"))->value());
        QVERIFY(!box(QStringLiteral("sube_C"))->value());

        // At this point A is ticked and C is not. Selecting all and then unticking B must leave A
        // and C, which shows that the button completes the choice without doubling A.
        shown<QAbstractButton>(QStringLiteral("sube_hepsi"))->click();
        click(QStringLiteral("sube_B"));
        QCOMPARE(idsOf(notification::gonderimHazirlaBody(m_page->filtre()).value("branchList")),
                 (QStringList{"A", "C"}));

        click(QStringLiteral("sube_filtresi"));
        QTRY_VERIFY(!box(QStringLiteral("sube_A")));
        // Reads the filter and not the body: both ticks are still stored while the filter is off,
        // although the body would send an empty branch list.
        QCOMPARE(m_page->filtre().subeler.size(), 2);
        click(QStringLiteral("sube_filtresi"));
        // The grid has to be on view for its clear button to be found, which is why the filter was
        // ticked again just before.
        shown<QAbstractButton>(QStringLiteral("sube_temizle"))->click();
        QVERIFY(m_page->filtre().subeler.isEmpty());
        QVERIFY(!box(QStringLiteral("sube_A"))->value());
    }

    // Packages ticked under "aktif" are not sent once no status is chosen, and show ticked
    // again when "aktif" comes back.
    void packagesFollowTheStatus()
    {
        openPage();
        QVERIFY(!sectionShown(QStringLiteral("bolumPaket")));
        click(QStringLiteral("durum_aktifler"));
        click(QStringLiteral("paket_filtresi"));
        click(QStringLiteral("paket_paketAylik"));
        QCOMPARE(idsOf(notification::gonderimHazirlaBody(m_page->filtre()).value("paketIdList")),
                 QStringList{"paketAylik"});

        // Only the status changes here. The package filter and its tick stay as they were, so the
        // false flag and the empty list below come from the missing status.
        click(QStringLiteral("durum_hepsi"));
        QVERIFY(!sectionShown(QStringLiteral("bolumPaket")));
        const QJsonObject body = notification::gonderimHazirlaBody(m_page->filtre());
        QCOMPARE(body.value("paketFiltre"), QJsonValue(false));
        QCOMPARE(body.value("paketIdList"), QJsonValue(QJsonArray()));

        click(QStringLiteral("durum_aktifler"));
        // The package filter was not clicked again, so a ticked box here shows that both the
        // filter's own tick and the package's survived the time without a status.
        QVERIFY(box(QStringLiteral("paket_paketAylik"))->value());
        // Pressing the ticked status again keeps it: the three act as one choice.
        click(QStringLiteral("durum_aktifler"));
        // A plain checkbox would have been unticked by the second click and left the status unset.
        QCOMPARE(m_page->filtre().paketDurum, QStringLiteral("aktif"));
    }

    // The ending-soon limit shows under "aktif" only, its days as typed.
    void limitsFollowTheStatus()
    {
        openPage();
        QVERIFY(!box(QStringLiteral("azalan_filtresi")));
        click(QStringLiteral("durum_aktifler"));
        QVERIFY(!shown<widget::STextInput>(QStringLiteral("azalanGunSure")));
        click(QStringLiteral("azalan_filtresi"));
        // Looked up only after the limit's box is ticked, since the days field is not on view
        // before that, as the check above shows.
        auto *days = shown<widget::STextInput>(QStringLiteral("azalanGunSure"));
        QVERIFY(days && days->lineEdit());
        // Types into the real line edit, so the text travels through the page's input handling
        // into the filter. It is sent as the string "10", not as a number.
        QTest::keyClicks(days->lineEdit(), QStringLiteral("10"));
        QCOMPARE(notification::gonderimHazirlaBody(m_page->filtre()).value("azalanGunSure"),
                 QJsonValue("10"));
        click(QStringLiteral("durum_pasifler"));
        QVERIFY(!box(QStringLiteral("azalan_filtresi")));
        QVERIFY(box(QStringLiteral("biten_gun_filtresi")));
        // The ending-soon box was ticked and never unticked, yet its flag is sent as false,
        // because that limit does not belong to "pasif".
        QCOMPARE(notification::gonderimHazirlaBody(m_page->filtre()).value("azalanFiltre"),
                 QJsonValue(false));
    }

    // Five characters typed show the count; deleting them hides it.
    void characterCount()
    {
        openPage();
        auto *message =
            m_page->findChild<widget::STextInput *>(QStringLiteral("topluBildirimMesaj"));
        QVERIFY(message && message->textEdit());
        // The counter widget exists from the start and is only hidden, so it is fetched once, and
        // visibility is tested in place of existence.
        auto *box = m_page->findChild<QWidget *>(QStringLiteral("topluBildirimKarakter"));
        QVERIFY(box && !box->isVisibleTo(m_window.get()));
        message->textEdit()->setFocus();
        // Seven letters are typed and two deleted, which leaves 5. Using both directions shows
        // that the count follows deletions as well as typing.
        QTest::keyClicks(message->textEdit(), QStringLiteral("Merhaba"));
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(message->textEdit(), Qt::Key_Backspace);
        QCOMPARE(m_page->characterCount(), 5);
        QVERIFY(box->isVisibleTo(m_window.get()));
        QCOMPARE(box->findChild<QLabel *>()->text(), QStringLiteral("Toplam Karakter: 5"));
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(message->textEdit(), Qt::Key_Backspace);
        QCOMPARE(m_page->characterCount(), 0);
        QVERIFY(!box->isVisibleTo(m_window.get()));
    }

    // A picked stored file fills the picture field with its name and shows the preview; a
    // record without a name empties the field and the preview goes.
    void pickedPicture()
    {
        openPage();
        auto *picker = m_page->findChild<storage::StorageSelectWidget *>();
        QVERIFY(picker);
        QCOMPARE(picker->trigger()->text(), Lang::txt(QStringLiteral("resim_sec")));
        // Sends the picker's signal directly, with a record like one a user would choose, so the
        // page's reaction is tested without opening the file selection.
        emit picker->selected({{"objectId", "f1"}, {"fileName", "100200/galeri/kapak.png"}});
        QCOMPARE(m_page->imageController()->text(), QStringLiteral("100200/galeri/kapak.png"));
        QVERIFY(m_page->findChild<QWidget *>(QStringLiteral("topluBildirimOnizleme")));
        // The controller was checked above; this checks that the visible field shows the same text
        // and is not left behind.
        auto *field = m_page->findChild<widget::STextInput *>(QStringLiteral("topluBildirimResim"));
        QCOMPARE(field->text(), QStringLiteral("100200/galeri/kapak.png"));

        // This record has an id but no file name, so the earlier name must not stay in the field
        // beside a different choice.
        emit picker->selected({{"objectId", "f2"}});
        QCOMPARE(m_page->imageController()->text(), QString());
        // findChild() also finds hidden widgets, so the preview has to be deleted and not merely
        // hidden. The retry gives the event loop time for that.
        QTRY_VERIFY(!m_page->findChild<QWidget *>(QStringLiteral("topluBildirimOnizleme")));
    }

    // The recipients dialog: the server's members, a removal by the cross that the number
    // follows, and the send of those kept, with the completion toast and the dialog gone.
    void sendToTheKeptRecipients()
    {
        openPage();
        // The spaces around the title and the picture are deliberate input: the stored record must
        // have them trimmed, while the page's own title field still holds them at the end.
        m_page->titleController()->setText(QStringLiteral("  Yeni yıl  "));
        m_page->messageController()->setText(QStringLiteral("Kulüp 1 Ocak'ta kapalıdır."));
        m_page->imageController()->setText(QStringLiteral(" 100200/galeri/kapak.png "));
        core::FramedDialog *dialog = openRecipients();
        QVERIFY(dialog);
        auto *list = dialog->findChild<QListView *>(QStringLiteral("topluBildirimAlicilar"));
        QVERIFY(list);
        // The card grows from the preparation's spinner to the list (it once kept the spinner's
        // size and showed a sliver of the list).
        QTRY_VERIFY(list->isVisible() && dialog->card()->height() > list->height() &&
                    list->height() >= 200);
        // Watches the model from here on and reports inconsistent row signals as test failures, so
        // it has to be in place before the first row is removed.
        QAbstractItemModelTester tester(list->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const int members = list->model()->rowCount();
        // The seeded members, prospects included; no staff, no API user, no deleted member.
        QCOMPARE(members, 33);
        auto *count = dialog->findChild<QLabel *>(QStringLiteral("topluBildirimAliciSayisi"));
        QCOMPARE(count->text(), QString::number(members));

        // The cross of the first row removes that member.
        const QString removed = list->model()->index(0, 0).data(Qt::UserRole + 1).toString();
        // The cross is painted by the delegate and is no widget of its own, so its position must
        // be worked out from the same option the delegate would get for that row.
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        // Must follow initFrom(), which sets the rectangle to the whole viewport. visualRect() is
        // in viewport coordinates, which is why the click goes to the viewport and not to the
        // list.
        option.rect = list->visualRect(list->model()->index(0, 0));
        const QPoint cross = notification::AliciDelegate::crossRect(option).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cross);
        // 33 rows become 32, and the label must follow the model without the dialog being opened
        // again.
        QCOMPARE(list->model()->rowCount(), members - 1);
        QCOMPARE(count->text(), QString::number(members - 1));

        auto *send = dialog->findChild<QWidget *>(QStringLiteral("topluBildirimGonder"));
        QVERIFY(send);
        QTest::mouseClick(send, Qt::LeftButton);
        widget::ConfirmDialog *confirm = confirmation();
        QVERIFY(confirm);
        confirm->confirmButton()->click();
        // The dialog disappears once the send has succeeded, so waiting for that also makes sure
        // the stored record exists before it is read below.
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<core::FramedDialog *>(), 10000);

        const auto sent = store().list(kDemo, QStringLiteral("TopluBildirim"));
        QCOMPARE(sent.size(), 1);
        const QJsonObject stored = sent.first().fields;
        QCOMPARE(stored.value("title").toString(), QStringLiteral("Yeni yıl"));
        QCOMPARE(stored.value("imageUrl").toString(), QStringLiteral("100200/galeri/kapak.png"));
        // The id of the removed row was read before the click, since row 0 is another member
        // afterwards. Checking both the size and its absence rules out that a different member was
        // dropped.
        const QStringList ids = idsOf(stored.value("userIdList"));
        QCOMPARE(ids.size(), members - 1);
        QVERIFY(!ids.contains(removed));
        QVERIFY(toastTexts().contains(notification::gonderimTamamlandiText(members - 1)));
        // Fixes the layout of the text with a number of its own: the completion line, a line
        // break, then "12 " and the rest of the sentence.
        QCOMPARE(notification::gonderimTamamlandiText(12),
                 Lang::txt(QStringLiteral("bildirim_gonderimi_tamamlandi")) +
                     QStringLiteral("\n12 ") + Lang::txt(QStringLiteral("kisiye_gonderildi")));
        // The page keeps what was written.
        QCOMPARE(m_page->titleController()->text(), QStringLiteral("  Yeni yıl  "));
    }

    // A send the server refuses (no title) shows its message and keeps the dialog with every
    // recipient and the send button; a cancelled confirmation sends nothing.
    void refusedSendKeepsTheDialog()
    {
        openPage();
        m_page->messageController()->setText(QStringLiteral("Mesaj"));
        core::FramedDialog *dialog = openRecipients();
        QVERIFY(dialog);
        auto *list = dialog->findChild<QListView *>(QStringLiteral("topluBildirimAlicilar"));
        // Taken before the send, to show later that the refusal cost no recipient.
        const int members = list->model()->rowCount();

        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("topluBildirimGonder")),
                          Qt::LeftButton);
        widget::ConfirmDialog *confirm = confirmation();
        QVERIFY(confirm);
        confirm->cancelButton()->click();
        // The cancelled confirmation must be gone or hidden first, otherwise the next
        // confirmation() could return it and the test would press a button on the old dialog.
        QTRY_VERIFY(!m_window->findChild<widget::ConfirmDialog *>() ||
                    !m_window->findChild<widget::ConfirmDialog *>()->isVisible());
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("toplu-bildirim-gonder"), "POST"), 0);

        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("topluBildirimGonder")),
                          Qt::LeftButton);
        confirm = confirmation();
        QVERIFY(confirm);
        confirm->confirmButton()->click();
        // The count reaching 1 only shows that the request was received, so the checks on the
        // dialog wait separately for the send button to be there.
        QTRY_COMPARE_WITH_TIMEOUT(
            m_app->standin().requestCount(QStringLiteral("toplu-bildirim-gonder"), "POST"), 1,
            10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            dialog->findChild<QWidget *>(QStringLiteral("topluBildirimGonder")), 10000);
        QVERIFY(dialog->isVisible());
        // Fetched again because the earlier pointer would dangle if the dialog had rebuilt its
        // content around the send.
        list = dialog->findChild<QListView *>(QStringLiteral("topluBildirimAlicilar"));
        QVERIFY(list);
        QCOMPARE(list->model()->rowCount(), members);
        QTRY_VERIFY(!toastTexts().isEmpty());
        // Some toast must have appeared, but not the one that reports completion; together with
        // the empty store this separates a shown refusal from a false success.
        QVERIFY(!toastTexts().contains(notification::gonderimTamamlandiText(members)));
        QVERIFY(store().list(kDemo, QStringLiteral("TopluBildirim")).isEmpty());
    }

    // A refused preparation shows the server's message in the dialog and offers no send.
    void refusedPreparation()
    {
        openPage();
        // The page has already loaded its choices as administrator, so switching to a user without
        // rights here makes the preparation the first call to be refused.
        m_app->signIn(Staff(), {.userId = StandinFixture::kStaffUserId});
        core::FramedDialog *dialog = openRecipients();
        QVERIFY(dialog);
        auto *error = dialog->findChild<QLabel *>(QStringLiteral("topluBildirimHata"));
        QVERIFY(error);
        QCOMPARE(error->text(), QStringLiteral("Toplu bildirim gönderme yetkiniz yok."));
        // With neither a send button nor a list, the dialog gives the user no way to go on from a
        // failed preparation.
        QVERIFY(!dialog->findChild<QWidget *>(QStringLiteral("topluBildirimGonder")));
        QVERIFY(!dialog->findChild<QListView *>());
    }

    // Choices the server refuses: the refusal as a toast, and the page opens with empty lists.
    void refusedChoices()
    {
        // Signed in before the page opens, unlike in refusedPreparation(), so the loading of the
        // choices itself is refused.
        m_app->signIn(Staff(), {.userId = StandinFixture::kStaffUserId});
        openPage();
        QVERIFY(m_page->meslekler().isEmpty());
        QVERIFY(m_page->paketlerListesi().isEmpty());
        QTRY_VERIFY(toastTexts().contains(QStringLiteral("Toplu bildirim gönderme yetkiniz yok.")));
        QVERIFY(sectionShown(QStringLiteral("bolumMeslek")));
        click(QStringLiteral("durum_aktifler"));
        click(QStringLiteral("paket_filtresi"));
        // The package grid's container shows although it has no boxes: an empty list must not
        // break the section or keep it from opening.
        QVERIFY(shown(QStringLiteral("paket")));
        QVERIFY(!box(QStringLiteral("paket_paketAylik")));
    }

    // The page at a laptop's and a narrow window's size, also in Arabic: nothing runs off to the
    // side; with STRAVON_RENDER_DIR set it is written as PNG files, with its recipients dialog.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Has to exist before the page is built so that its texts are created in the row's
        // language, and it stays in force until the function returns.
        const testsupport::LanguageScope scope(language);
        const QString suffix = u'-' + language;
        openPage({record(QStringLiteral("subeMerkez"), QStringLiteral("branchName"),
                         QStringLiteral("Kadıköy Merkez Şube")),
                  record(QStringLiteral("subeAtashr"), QStringLiteral("branchName"),
                         QStringLiteral("Ataşehir Şube")),
                  record(QStringLiteral("subeBostnc"), QStringLiteral("branchName"),
                         QStringLiteral("Bostancı Şube"))},
                 size);
        // Turns on the optional parts, the branch grid, the ending-soon limit and the package
        // grid, so that the width check below sees the page with much of its content on view.
        click(QStringLiteral("sube_filtresi"));
        click(QStringLiteral("sube_subeMerkez"));
        click(QStringLiteral("durum_aktifler"));
        click(QStringLiteral("azalan_filtresi"));
        click(QStringLiteral("paket_filtresi"));
        m_page->titleController()->setText(QStringLiteral("Bakım duyurusu"));
        m_page->messageController()->setText(QStringLiteral(
            "Değerli üyemiz, yarın kulübümüz bakım nedeniyle 10:00'da açılacaktır."));
        auto *scroll = m_page->findChild<QScrollArea *>(QStringLiteral("topluBildirimScroll"));
        QVERIFY(scroll);
        // A visible horizontal bar would mean that some content is wider than the window. The
        // check is retried because the layout settles over several turns of the event loop.
        QTRY_VERIFY(!scroll->horizontalScrollBar()->isVisible());
        testsupport::renderAt(*m_window, QStringLiteral("toplu-bildirim") + suffix, size);
        // The page can be taller than the window, so a second picture is taken from the bottom
        // under a name of its own.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        testsupport::renderAt(*m_window, QStringLiteral("toplu-bildirim-alt") + suffix, size);
        // Undoes the narrowing before the preparation. init() removed all memberships, so with
        // "aktif" still set nobody would match and the dialog would be drawn without recipients.
        click(QStringLiteral("sube_filtresi"));
        click(QStringLiteral("durum_hepsi"));
        core::FramedDialog *dialog = openRecipients();
        QVERIFY(dialog);
        testsupport::renderAt(*dialog, QStringLiteral("toplu-bildirim-alicilar") + suffix, size);
        dialog->reject();
        QTRY_VERIFY(!m_window->findChild<core::FramedDialog *>());
    }

    // Who may use the three routes: administrators, managers and holders of the code or of the
    // module's "full" key.
    void routePermissions_data()
    {
        // A body the route accepts, so that the user's right alone decides between 200 and 403 and
        // a bad field cannot cause the refusal.
        const QJsonObject send{{"title", "Başlık"},
                               {"message", "Mesaj"},
                               {"imageUrl", ""},
                               {"userIdList", QJsonArray{"musteri001"}}};
        // In the last table each row belongs to a user and each column to a route, both in the
        // order given above it. A right for another notification code counts no more than none:
        // "other code" gets 403 three times, like plain staff.
        testsupport::addRouteRightsRows(
            {{"administrator", Staff::admin()},
             {"manager", Staff::manager()},
             {"code", Staff().grant(QStringLiteral("notification-topluBildirimGonder"))},
             {"full", Staff().grant(QStringLiteral("notification-full"))},
             {"other code", Staff().grant(QStringLiteral("notification-profilBildirimGonder"))},
             {"plain staff", Staff()}},
            {{"prepare", "GET", "notification/toplu-bildirim-hazirla"},
             {"prepare sending", "POST", "notification/toplu-bildirim-gonderim-hazirla"},
             {"send", "POST", "notification/toplu-bildirim-gonder", send}},
            {{200, 200, 200},
             {200, 200, 200},
             {200, 200, 200},
             {200, 200, 200},
             {403, 403, 403},
             {403, 403, 403}});
    }
    void routePermissions() { m_app->standin().checkRouteRight(); }

    // The members a filter body matches, over every seeded member (the customer lists' seven
    // among them, a deleted one, "listeOzge", never) and memberships made relative to today.
    void routeFilters_data()
    {
        QTest::addColumn<QJsonObject>("filters");
        QTest::addColumn<QStringList>("expected");
        // These 33 ids are the same number the recipients dialog expects in
        // sendToTheKeptRecipients(). A newly seeded member has to be added here in sorted place,
        // and the count there raised.
        const QStringList all{
            "aboneCinsiyetsiz01", "anasayfaBitis01",   "anasayfaDogum01",   "anasayfaDogum02",
            "listeCagri",         "listeIlker",        "listeIrmak",        "listeOguz",
            "listeSeyma",         "listeUmran",        "musteri001",        "musteri002",
            "musteri003",         "musteri004",        "musteri005",        "musteri006",
            "musteri007",         "musteriAntrenor01", "musteriAntrenor02", "musteriBulk01",
            "musteriBulk02",      "musteriBulk03",     "musteriPano01",     "musteriPano02",
            "musteriPano03",      "musteriPano04",     "musteriPano05",     "musteriPano06",
            "musteriPano07",      "musteriPano08",     "profilBos",         "profilDolu",
            "tahsilatOrnek"};
        QTest::newRow("no filter: every member") << QJsonObject() << all;
        QTest::newRow("women") << QJsonObject{{"gender", "kadin"}}
                               << QStringList{
                                      "anasayfaBitis01", "anasayfaDogum01", "listeIrmak",
                                      "listeSeyma",      "listeUmran",      "musteri001",
                                      "musteri003",      "musteri005",      "musteriBulk02",
                                      "musteriPano01",   "musteriPano03",   "musteriPano05",
                                      "musteriPano07",   "profilDolu",      "tahsilatOrnek"};
        // The same four prospects whose names prospectsOnlyHidesAndForgetsTheSections() expects in
        // the dialog.
        QTest::newRow("prospects")
            << QJsonObject{{"sadecePotansiyel", true}}
            << QStringList{"listeCagri", "listeOguz", "musteriBulk02", "musteriBulk03"};
        QTest::newRow("profession") << QJsonObject{{"meslek", "meslekMuhendis"}}
                                    << QStringList{"listeIlker", "listeUmran", "musteriBulk01"};
        QTest::newRow("group") << QJsonObject{{"musteriGrubu", "grupOgrenci"}}
                               << QStringList{"listeSeyma", "musteriBulk03"};
        QTest::newRow("branch filter")
            << QJsonObject{{"subeFiltre", true}, {"branchList", QJsonArray{"subeAtashr"}}}
            << QStringList{"listeIrmak",    "listeOguz",     "listeUmran",    "musteri003",
                           "musteri004",    "musteri006",    "musteriBulk02", "musteriPano05",
                           "musteriPano06", "musteriPano07", "musteriPano08"};
        // The list counts only together with its flag, so the server applies the same rule as the
        // page's body builder.
        QTest::newRow("branch list without the filter")
            << QJsonObject{{"subeFiltre", false}, {"branchList", QJsonArray{"subeAtashr"}}} << all;
        // A membership that ends today still counts as active, which is why musteri001 is here.
        // For musteri002 the one that runs 40 more days outweighs the one that ended 60 days ago.
        QTest::newRow("active") << QJsonObject{{"paketDurum", "aktif"}}
                                << QStringList{"musteri001", "musteri002", "musteri004"};
        // The limit includes its last day: 0 and 10 days left are within 10, while the 40 days of
        // musteri002 are not.
        QTest::newRow("active, ending within 10 days")
            << QJsonObject{{"paketDurum", "aktif"}, {"azalanFiltre", true}, {"azalanGunSure", "10"}}
            << QStringList{"musteri001", "musteri004"};
        // musteriBulk01 has the same package, but it ended 30 days ago, so the status and the
        // package must hold together.
        QTest::newRow("active in a package")
            << QJsonObject{{"paketDurum", "aktif"},
                           {"paketFiltre", true},
                           {"paketIdList", QJsonArray{"paket3Ayli"}}}
            << QStringList{"musteri002"};
        QTest::newRow("package list without a status")
            << QJsonObject{{"paketFiltre", true}, {"paketIdList", QJsonArray{"paket3Ayli"}}} << all;
        // Passive means having had a membership and having no running one now. That leaves out
        // musteri002, who still has one, and the members who have none at all.
        QTest::newRow("passive") << QJsonObject{{"paketDurum", "pasif"}}
                                 << QStringList{"musteri003", "musteriBulk01"};
        // Of the two passive members, musteri003 ended 1 day ago and is within 5 days;
        // musteriBulk01 ended 30 days ago and is not.
        QTest::newRow("passive, ended within 5 days")
            << QJsonObject{{"paketDurum", "pasif"}, {"bitenGunFiltre", true}, {"bitenGunSure", "5"}}
            << QStringList{"musteri003"};
    }
    void routeFilters()
    {
        QFETCH(QJsonObject, filters);
        QFETCH(QStringList, expected);
        // Created afresh for each row, since init() has cleared the seeded ones. The expected
        // lists of the status rows depend on these dates and packages, so a change here must be
        // carried over to them.
        addMembership(QStringLiteral("musteri001"), QStringLiteral("paketAylik"), 0);
        addMembership(QStringLiteral("musteri002"), QStringLiteral("paket3Ayli"), 40);
        addMembership(QStringLiteral("musteri002"), QStringLiteral("paketAylik"), -60);
        addMembership(QStringLiteral("musteri003"), QStringLiteral("paketAylik"), -1);
        addMembership(QStringLiteral("musteri004"), QStringLiteral("paketPT10d"), 10);
        addMembership(QStringLiteral("musteriBulk01"), QStringLiteral("paket3Ayli"), -30);
        const auto [result, users] = prepare(filters);
        QVERIFY2(result.success, qPrintable(result.messageOr({})));
        QCOMPARE(names(users), expected);
        // The recipients dialog lists people by name, so a member without one would appear as an
        // empty row.
        for (const QJsonValue &user : users)
            QVERIFY(!user.toObject().value("name").toString().isEmpty());
    }

    // Refusals of the preparation and the send: each names its reason, and a refused send
    // stores nothing.
    void routeRefusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        // A valid send; each send row alters one field of it, so the refusal can only come from
        // that field.
        const QJsonObject send{{"title", "Başlık"},
                               {"message", "Mesaj"},
                               {"imageUrl", ""},
                               {"userIdList", QJsonArray{"musteri001"}}};
        // Both helpers work on a copy, so one row's change does not leak into the next.
        const auto without = [&send](const char *key) {
            QJsonObject body = send;
            body.remove(QLatin1String(key));
            return body;
        };
        const auto with = [&send](const char *key, QJsonValue value) {
            QJsonObject body = send;
            body.insert(QLatin1String(key), value);
            return body;
        };
        const QString gonder = QStringLiteral("notification/toplu-bildirim-gonder");
        const QString hazirla = QStringLiteral("notification/toplu-bildirim-gonderim-hazirla");
        QTest::newRow("no title") << gonder << without("title");
        QTest::newRow("blank message") << gonder << with("message", "   ");
        QTest::newRow("no recipients") << gonder << with("userIdList", QJsonArray());
        QTest::newRow("a staff user") << gonder << with("userIdList", QJsonArray{"userStaff1"});
        QTest::newRow("an unknown id") << gonder << with("userIdList", QJsonArray{"yok123"});
        QTest::newRow("ids not a list") << gonder << with("userIdList", "musteri001");
        QTest::newRow("unknown gender") << hazirla << QJsonObject{{"gender", "K"}};
        // The status and the limit's flag are set as well, because a limit that does not apply
        // could be ignored and its bad value would go unnoticed.
        QTest::newRow("limit days not a number")
            << hazirla
            << QJsonObject{
                   {"paketDurum", "aktif"}, {"azalanFiltre", true}, {"azalanGunSure", "on"}};
        QTest::newRow("negative limit days")
            << hazirla
            << QJsonObject{
                   {"paketDurum", "pasif"}, {"bitenGunFiltre", true}, {"bitenGunSure", "-1"}};
        QTest::newRow("branch ids not a list")
            << hazirla << QJsonObject{{"subeFiltre", true}, {"branchList", "subeMerkez"}};
    }
    void routeRefusals()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        // An administrator has the right to both routes, so the expected 400 comes from the body
        // and cannot be mistaken for a missing permission.
        const auto client = m_app->standin().newStaffClient(Staff::admin());
        // The pointer from qPrintable() is valid only until the end of this statement, so the URL
        // has to be built within it.
        const testsupport::HttpResult reply = client->postNow(url(qPrintable(path)), body);
        QCOMPARE(reply.status, 400);
        QVERIFY(!reply.json.value("error").toString().isEmpty());
        // Runs for the preparation rows as well, which must not store a notification either.
        QVERIFY(store().list(kDemo, QStringLiteral("TopluBildirim")).isEmpty());
    }
};

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// after it, or the program does not link.
QTEST_MAIN(TestTopluBildirim)
#include "tst_toplu_bildirim.moc"
