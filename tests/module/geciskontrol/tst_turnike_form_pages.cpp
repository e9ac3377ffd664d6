// The turnstile add and edit pages over the stand-in, driven as a user drives them: the three
// checks of the basic information in their order (nothing is sent while one fails), an add that
// closes the page and one the server refuses that keeps every value, an edit that keeps the
// record's branch and sends an empty update token as the empty text; the settings page that stays
// closed until the server's copy of the turnstile is in (so nothing typed is overwritten), the
// minutes input that follows its box (and is not saved once the box is off), a limit of "2,5"
// refused at its field with nothing sent, and a save that keeps the keys the turnstile settings
// page stored in the same map. With STRAVON_RENDER_DIR set the layout case writes the pages as
// PNG files.

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/geciskontrol/api/turnike_api.h"
#include "module/geciskontrol/notifier/turnike_notifier.h"
#include "module/geciskontrol/view/setting/turnike_form_pages.h"
#include "page/manager.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QUuid>
#include <QVBoxLayout>

using core::Lang;
using geciskontrol::TurnikeDuzenlemePage;
using geciskontrol::TurnikeEklemePage;
using geciskontrol::TurnikeTemelInputs;
using testsupport::awaitWithin;
using testsupport::expectNothingFor;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using namespace std::chrono_literals;
using testsupport::laidOut;

namespace {

// Milliseconds. A QTRY wait ends as soon as its condition holds, so this long limit costs time
// just when a check is about to fail.
constexpr int kLimit = 15000;
const QString kV3 = QStringLiteral("GymTurnstile");
const QString kAnaGiris = QStringLiteral("turnikeAnaGiris");
// The complete request path, as the injected delay in settingsWaitForTheServersCopy needs it; the
// request counts below are asked for with the end of a path instead.
const QString kListPath = QStringLiteral("/api/100200/stravon-gecis-kontrol/turnikeler");

// Both pages get this list through their constructors. Tests choose a branch by its label and then
// check the id that was stored: choosing "Ataşehir Şube" must store "subeAtashr".
QList<core::ServerRecord> seedBranches()
{
    const auto branch = [](const char *id, const char *name) {
        // The names hold Turkish letters and must be read as UTF-8; the ids are plain ASCII, so
        // Latin-1 is enough for them.
        return core::ServerRecord(
            QStringLiteral("Sube"),
            QJsonObject{{QStringLiteral("objectId"), QLatin1String(id)},
                        {QStringLiteral("branchName"), QString::fromUtf8(name)}});
    };
    return {branch("subeMerkez", "Kadıköy Merkez Şube"), branch("subeAtashr", "Ataşehir Şube"),
            branch("subeBostnc", "Bostancı Şube")};
}

// Turns the end of a push into a flag a test can poll. Both parameters are taken by value because
// the coroutine outlives the call that starts it: its frame keeps the task and a share of the flag
// until the page has gone.
QCoro::Task<> tfTestAwaitPage(QCoro::Task<QVariant> pushed, std::shared_ptr<bool> closed)
{
    co_await std::move(pushed);
    *closed = true;
}

// Types into a field as the user would: focus, select all, type.
void typeInto(widget::STextInput *input, const QString &text)
{
    QLineEdit *line = input->lineEdit();
    line->setFocus();
    line->selectAll();
    // An empty text would send no key at all and leave the old text standing, merely selected.
    // Backspace deletes that selection; with a non-empty text the first letter replaces it.
    if (text.isEmpty())
        QTest::keyClick(line, Qt::Key_Backspace);
    // Letter by letter, Turkish ones included (keyClicks takes Latin-1 only).
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

// Chooses the branch labelled `label` with the keyboard (the drop-down's arrow keys).
bool chooseBranch(widget::SDropDown *dropDown, const QString &label)
{
    // Returns false when the label is not reached, so callers wrap it in QVERIFY. The search goes
    // downwards from the entry now shown; a label above that entry is not looked for.
    QComboBox *box = dropDown->button();
    box->setFocus();
    // The label is compared before each key press, and once more after the loop for the last
    // press. With three entries that is at most three presses and four comparisons.
    for (int step = 0; step < dropDown->shownEntries().size(); ++step) {
        if (dropDown->shownText() == label)
            return true;
        QTest::keyClick(box, Qt::Key_Down);
    }
    return dropDown->shownText() == label;
}

void press(QWidget *button)
{
    // A real mouse event, not click() or a signal, so a disabled button stays without effect, just
    // as it would for a user.
    QTest::mouseClick(button, Qt::LeftButton);
}

// Ticks or clears a box with the space key, as the user would once it has the focus.
void toggle(QCheckBox *box)
{
    box->setFocus();
    // The key has no effect on a box inside a disabled container. settingsWaitForTheServersCopy
    // relies on this to show that nothing can be edited yet.
    QTest::keyClick(box, Qt::Key_Space);
}

} // namespace

class TestTurnikeFormPages : public QObject
{
    Q_OBJECT

    StandinFixture m_server;
    // Declared after m_server and therefore destroyed before it; init() hands it a pointer to that
    // server.
    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    // Not owned here: the window's layout makes it a child of m_window, so it dies with the window
    // and cleanup() sets this pointer back to null.
    core::Navigator *m_navigator = nullptr;
    std::shared_ptr<bool> m_closed;

    // Pushes `page` on the window's page stack; m_closed turns true when it is popped.
    template <typename Page> Page *push(Page *page)
    {
        // A fresh flag for every push. The coroutine of an earlier page holds its own share of the
        // old flag and cannot mark the new page as closed.
        m_closed = std::make_shared<bool>(false);
        // The push task finishes when the page is popped, so waiting for it here would block the
        // test before it could touch the page.
        core::fireAndForget(tfTestAwaitPage(m_navigator->push(page), m_closed), "test page");
        // The QTRY macros leave with a plain "return;", which does not compile in a function that
        // returns a value. The lambda takes that return; a failure is still recorded, but push()
        // goes on and returns the page.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(m_navigator->topPage(), page, kLimit); }();
        return page;
    }

    TurnikeEklemePage *openAdd() { return push(new TurnikeEklemePage(seedBranches())); }

    TurnikeDuzenlemePage *openEdit(const QJsonObject &record)
    {
        return push(new TurnikeDuzenlemePage(record, seedBranches()));
    }

    QJsonObject storedTurnike(const QString &id)
    {
        const auto record = m_server.store().get(StandinFixture::kDemoAccountNo, kV3, id);
        return record ? record->toJson() : QJsonObject();
    }

    QJsonObject storedData(const QString &id)
    {
        return storedTurnike(id).value(QStringLiteral("data")).toObject();
    }

    // For a turnstile added through the page, whose objectId the test does not know. The first
    // match is returned, so the token must be unique for the answer to mean anything.
    std::optional<QJsonObject> storedByToken(const QString &token)
    {
        for (const auto &record : m_server.store().list(StandinFixture::kDemoAccountNo, kV3)) {
            if (record.fields.value(QStringLiteral("token")).toString() == token)
                return record.toJson();
        }
        return std::nullopt;
    }

    // Replaces the turnstile's stored settings map as any writer of it would.
    void writeData(const QString &id, const QJsonObject &data)
    {
        // Goes through the API and not the store, so the map arrives the way a page's save does. A
        // failed check below leaves just this helper: the calling case runs on with the failure
        // recorded.
        const auto reply = awaitWithin(geciskontrol::TurnstileApi().turnikeAyarGuncelle(data, id));
        QVERIFY(reply.has_value());
        QVERIFY2(reply->success, qPrintable(reply->message.value_or(QString())));
    }

    // Gives an empty string while no toast is up, so it can be polled from before the first toast
    // appears.
    QString lastToast() const
    {
        const QList<widget::Toast *> toasts = widget::ToastLayer::of(m_window.get())->toasts();
        return toasts.isEmpty() ? QString() : toasts.last()->text();
    }

    // Tests compare this with a count they read earlier rather than with zero, so requests made by
    // other cases do not disturb them.
    int sent(const QString &pathEnd, const QByteArray &method) const
    {
        return m_server.requestCount(pathEnd, method);
    }

    // Writes the window as it is now when STRAVON_RENDER_DIR is set.
    void render(const QString &name) const
    {
        QVERIFY(testsupport::saveLaidOut(m_window.get(), name));
    }

    // Both halves matter: the notifier must have the server's copy and the widgets must take input
    // again. A key or click sent before that would be lost.
    static bool settled(TurnikeDuzenlemePage *page)
    {
        return page->notifier().isAyarFormSettled() && page->settingsContent()->isEnabled();
    }

    // The edit page on its settings page, once the server's copy is in.
    TurnikeDuzenlemePage *openSettings(const QJsonObject &record)
    {
        TurnikeDuzenlemePage *page = openEdit(record);
        page->tabBar()->setFocus();
        // The page opens on the basic information, and Right moves to the next tab, the settings.
        // In a right-to-left layout QTabBar reads Right as "previous", so this helper fits
        // left-to-right languages; layout() sets the tab by a call instead.
        QTest::keyClick(page->tabBar(), Qt::Key_Right);
        [&] { QTRY_VERIFY_WITH_TIMEOUT(settled(page), kLimit); }();
        return page;
    }

private slots:
    // When this fails, Qt Test runs none of the cases. The error string is read after start() has
    // returned.
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.errorString())); }

    void init()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .sharedServer = &m_server}));
        m_server.server().resetTestControl();
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The label is the bottom of the page stack, so depth() is 1 before a push and again after
        // the pushed page has closed.
        m_navigator = new core::Navigator(new QLabel(QStringLiteral("home")));
        layout->addWidget(m_navigator);
        // The root navigator and the main context below are global and point into this case's
        // window, which is why cleanup() has to clear them.
        core::Navigator::setRoot(m_navigator);
        core::Manager::setMainContext(m_window.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        // The global pointers are cleared first so that nothing can reach the widgets while they
        // are destroyed. Deleting the window then takes the navigator and its pages along, and the
        // app is reset last, once no page is left that uses it.
        core::Navigator::setRoot(nullptr);
        core::Manager::setMainContext(nullptr);
        m_window.reset();
        m_navigator = nullptr;
        m_app.reset();
    }

    // --- add page --------------------------------------------------------------------------

    void addChecksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withBranch");
        QTest::addColumn<QString>("token");
        // Holds the translation key and not the text; the test looks the text up when it compares.
        // Qt Test stores a plain literal in a row as a QString, so it fits this column.
        QTest::addColumn<QString>("toastKey");
        QTest::newRow("blank name before the missing branch and token")
            << QStringLiteral("   ") << false << QString() << "turnike_adi_bos_olamaz";
        QTest::newRow("blank name with branch and token")
            << QStringLiteral("  ") << true << QStringLiteral("tk-x") << "turnike_adi_bos_olamaz";
        // Two fields are wrong here, and the branch must be the one reported. Together with the
        // first row this fixes the order name, branch, token.
        QTest::newRow("no branch before the missing token")
            << QStringLiteral("Yan Kapı") << false << QString() << "sube_secilmeli";
        QTest::newRow("no branch with a token")
            << QStringLiteral("Yan Kapı") << false << QStringLiteral("tk-x") << "sube_secilmeli";
        QTest::newRow("token of blanks")
            << QStringLiteral("Yan Kapı") << true << QStringLiteral("   ") << "token_bos_olamaz";
    }

    // Each row leaves one or more fields wrong and names the message of the first one. The texts
    // are typed exactly as given, blanks included, because a field of blanks must count as empty.
    void addChecksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(bool, withBranch);
        QFETCH(QString, token);
        QFETCH(QString, toastKey);
        TurnikeEklemePage *page = openAdd();
        const TurnikeTemelInputs &in = page->inputs();
        typeInto(in.name, name);
        if (withBranch)
            QVERIFY(chooseBranch(in.branch, QStringLiteral("Ataşehir Şube")));
        typeInto(in.token, token);
        const int before = sent(QStringLiteral("stravon/turnstile/ekle"), "POST");

        press(page->addButton());

        QTRY_COMPARE_WITH_TIMEOUT(lastToast(), Lang::txt(toastKey), kLimit);
        // Exactly one toast shows that checking stops at the first failure. In the first row all
        // three fields are wrong, so running every check would have given three toasts.
        QCOMPARE(widget::ToastLayer::of(m_window.get())->toasts().size(), 1);
        QCOMPARE(widget::ToastLayer::of(m_window.get())->toasts().last()->color(),
                 tmpl::getColors().error);
        // A request is counted when it reaches the server, which would be after the click returns.
        // Watching for a short while gives a wrongly sent one time to show up.
        QVERIFY(expectNothingFor(50ms, [&] {
            return sent(QStringLiteral("stravon/turnstile/ekle"), "POST") != before;
        }));
        QCOMPARE(sent(QStringLiteral("stravon/turnstile/ekle"), "POST"), before);
        QVERIFY(!*m_closed);
        // The refused name is still in the field with its blanks: the check does not write a
        // trimmed text back.
        QCOMPARE(in.name->text(), name);
    }

    void addClosesAfterSuccess()
    {
        TurnikeEklemePage *page = openAdd();
        QSignalSpy closing(page, &TurnikeEklemePage::closeRequested);
        // The store keeps turnstiles between cases and the server refuses a token that is already
        // used, so this one is made new for every run.
        const QString token = QStringLiteral("tk-") + QUuid::createUuid().toString(QUuid::Id128);
        const TurnikeTemelInputs &in = page->inputs();
        // The blanks around the name and before the token must not be stored. The name is compared
        // below; the token is covered by the lookup, which finds the record just by the text
        // without the blank.
        typeInto(in.name, QStringLiteral("  Yan Kapı "));
        QVERIFY(chooseBranch(in.branch, QStringLiteral("Ataşehir Şube")));
        typeInto(in.token, QStringLiteral(" ") + token);

        press(page->addButton());

        QTRY_VERIFY_WITH_TIMEOUT(*m_closed, kLimit);
        // Counts the requests to close, since a page that asked twice would still look closed to
        // m_closed.
        QCOMPARE(closing.count(), 1);
        QCOMPARE(m_navigator->depth(), 1);
        const std::optional<QJsonObject> added = storedByToken(token);
        QVERIFY(added.has_value());
        QCOMPARE(added->value(QStringLiteral("name")).toString(), QStringLiteral("Yan Kapı"));
        QCOMPARE(added->value(QStringLiteral("branchId")).toString(), QStringLiteral("subeAtashr"));
        QCOMPARE(lastToast(), Lang::txt(QStringLiteral("turnike_basariyla_eklendi")));
    }

    void refusedAddKeepsTheValues()
    {
        TurnikeEklemePage *page = openAdd();
        const TurnikeTemelInputs &in = page->inputs();
        typeInto(in.name, QStringLiteral("İkinci Giriş"));
        QVERIFY(chooseBranch(in.branch, QStringLiteral("Bostancı Şube")));
        // The token of the seeded main entrance: the server refuses a second turnstile with it.
        typeInto(in.token, QStringLiteral("tk-ana-giris-01"));
        typeInto(in.updateToken, QStringLiteral("gt-1"));
        // Counted before the press, so the last check can show that the refused add stored no
        // second record.
        const int turnstiles =
            int(m_server.store().list(StandinFixture::kDemoAccountNo, kV3).size());

        press(page->addButton());

        // The toast opens with the general failure text and the reason follows it, so the start is
        // compared here and the reason is looked for in the rest.
        QTRY_VERIFY_WITH_TIMEOUT(
            lastToast().startsWith(Lang::txt(QStringLiteral("turnike_eklenirken_hata"))), kLimit);
        QVERIFY2(lastToast().contains(QStringLiteral("token")), qPrintable(lastToast()));
        // Waited for on its own, because the toast may be up before the page has unlocked its
        // button. Once enabled, the add can be tried again.
        QTRY_VERIFY_WITH_TIMEOUT(page->addButton()->isEnabled(), kLimit);
        QVERIFY(!*m_closed);
        QCOMPARE(in.name->text(), QStringLiteral("İkinci Giriş"));
        QCOMPARE(in.branch->shownText(), QStringLiteral("Bostancı Şube"));
        QCOMPARE(in.token->text(), QStringLiteral("tk-ana-giris-01"));
        QCOMPARE(in.updateToken->text(), QStringLiteral("gt-1"));
        QCOMPARE(int(m_server.store().list(StandinFixture::kDemoAccountNo, kV3).size()),
                 turnstiles);
    }

    // --- edit page: basic information -------------------------------------------------------

    void editKeepsTheRecordsBranchAndSendsAnEmptyUpdateToken()
    {
        // A turnstile of its own, with an update token stored, so this case changes no other.
        const QString token = QStringLiteral("tk-") + QUuid::createUuid().toString(QUuid::Id128);
        // Put straight into the store, so no add request is involved and the objectId is known at
        // once.
        const auto created = m_server.store().create(
            StandinFixture::kDemoAccountNo, kV3,
            {{QStringLiteral("name"), QStringLiteral("Spor Salonu")},
             {QStringLiteral("token"), token},
             {QStringLiteral("branchId"), QStringLiteral("subeBostnc")},
             {QStringLiteral("updateToken"), QStringLiteral("eski-guncelleme")},
             {QStringLiteral("remove"), false},
             {QStringLiteral("data"), QJsonObject()}});
        TurnikeDuzenlemePage *page = openEdit(created.toJson());
        QSignalSpy closing(page, &TurnikeDuzenlemePage::closeRequested);
        const TurnikeTemelInputs &in = page->inputs();
        QCOMPARE(page->currentTab(), int(TurnikeDuzenlemePage::TemelBilgiler));
        QCOMPARE(in.name->text(), QStringLiteral("Spor Salonu"));
        QCOMPARE(in.token->text(), token);
        // The stored update token is not shown; the field opens empty. Saving without touching it
        // sends the empty text, which replaces "eski-guncelleme" in the check at the end.
        QCOMPARE(in.updateToken->text(), QString());
        QCOMPARE(in.branch->shownText(), QStringLiteral("Bostancı Şube"));

        // A blank name is refused before anything is sent.
        typeInto(in.name, QString());
        const int before = sent(QStringLiteral("turnike-guncelle/") + created.objectId, "PATCH");
        // A click on a button that is still disabled would be lost, and the wait for the toast
        // would then run out.
        QTRY_VERIFY_WITH_TIMEOUT(page->updateButton()->isEnabled(), kLimit);
        press(page->updateButton());
        QTRY_COMPARE_WITH_TIMEOUT(lastToast(), Lang::txt(QStringLiteral("turnike_adi_bos_olamaz")),
                                  kLimit);
        QCOMPARE(sent(QStringLiteral("turnike-guncelle/") + created.objectId, "PATCH"), before);

        typeInto(in.name, QStringLiteral("Spor Salonu 2"));
        press(page->updateButton());

        QTRY_VERIFY_WITH_TIMEOUT(*m_closed, kLimit);
        QCOMPARE(closing.count(), 1);
        const QJsonObject stored = storedTurnike(created.objectId);
        QCOMPARE(stored.value(QStringLiteral("name")).toString(), QStringLiteral("Spor Salonu 2"));
        QCOMPARE(stored.value(QStringLiteral("branchId")).toString(), QStringLiteral("subeBostnc"));
        // Compared as a JSON value on purpose: a missing key gives Undefined, which differs from
        // the empty text, whereas toString() would make both look alike.
        QCOMPARE(stored.value(QStringLiteral("updateToken")), QJsonValue(QString()));
        QCOMPARE(lastToast(), Lang::txt(QStringLiteral("turnike_basariyla_guncellendi")));
    }

    // --- edit page: settings ----------------------------------------------------------------

    void settingsWaitForTheServersCopy()
    {
        // The server stores true and the older record below says false, so the state of the box
        // tells which of the two copies filled the form.
        writeData(kAnaGiris, {{QStringLiteral("singlePass"), true},
                              {QStringLiteral("arkaArkayaGecisEngel"), false}});
        // The page is opened with an older copy of the record; the list answers late.
        QJsonObject stale = storedTurnike(kAnaGiris);
        stale.insert(QStringLiteral("data"), QJsonObject{{QStringLiteral("singlePass"), false}});
        standin::Injection late;
        late.method = "GET";
        late.path = kListPath;
        // The checks up to the refused save must run within these 1.5 seconds, while the reply is
        // still held back.
        late.delayMs = 1500;
        late.times = 1;
        // Injected before the page opens, because the page asks for the list on opening and not
        // when its settings tab is shown.
        m_server.server().inject(late);

        const QString settingsPath = QStringLiteral("ayar-guncelle/") + kAnaGiris;
        const int before = sent(settingsPath, "PATCH");
        TurnikeDuzenlemePage *page = openEdit(stale);
        page->tabBar()->setFocus();
        QTest::keyClick(page->tabBar(), Qt::Key_Right);
        QCOMPARE(page->currentTab(), int(TurnikeDuzenlemePage::Ayarlar));
        QVERIFY(!page->notifier().isAyarFormSettled());
        QVERIFY(!page->settingsContent()->isEnabled());
        QVERIFY(page->settingsWaitNote()->isVisible());
        render(QStringLiteral("turnike-duzenle-ayar-bekliyor-1366x768-tr"));
        QCheckBox *single = page->settingsBox(QStringLiteral("singlePass"));
        // The box sits in the disabled content, so the key must change nothing; the same goes for
        // the save button pressed next.
        toggle(single);
        QVERIFY(!single->isChecked());
        press(page->settingsButton());
        QCOMPARE(sent(settingsPath, "PATCH"), before);

        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kLimit);
        QVERIFY(!page->settingsWaitNote()->isVisible());
        // The server's copy, not the older record the page was opened with.
        QVERIFY(single->isChecked());
        // The same key now works, and the change reaches the notifier's form, which is what a save
        // is built from.
        toggle(single);
        QVERIFY(!single->isChecked());
        QVERIFY(!page->notifier().ayarForm().singlePass);
    }

    void minutesFollowTheirBox()
    {
        // The map holds neither the box nor its minutes, so the box opens clear and the row
        // hidden.
        writeData(kAnaGiris, {{QStringLiteral("singlePass"), true}});
        TurnikeDuzenlemePage *page = openSettings(storedTurnike(kAnaGiris));
        const QString minutes = QStringLiteral("arkaArkayaGecisDakika");
        QCheckBox *box = page->settingsBox(QStringLiteral("arkaArkayaGecisEngel"));
        QVERIFY(!box->isChecked());
        QVERIFY(!page->numberRow(minutes)->isVisible());

        toggle(box);
        QVERIFY(page->numberRow(minutes)->isVisible());
        // Nothing stored: the input shows 0.
        QCOMPARE(page->numberInput(minutes)->text(), QStringLiteral("0"));
        // Typing 12 and then clearing the box leaves a value in a hidden input. The save must drop
        // it and not send it along.
        typeInto(page->numberInput(minutes), QStringLiteral("12"));
        toggle(box);
        QVERIFY(!page->numberRow(minutes)->isVisible());

        press(page->settingsButton());
        QTRY_COMPARE_WITH_TIMEOUT(
            lastToast(), Lang::txt(QStringLiteral("turnike_ayarlari_basariyla_guncellendi")),
            kLimit);
        const QJsonObject data = storedData(kAnaGiris);
        QCOMPARE(data.value(QStringLiteral("arkaArkayaGecisEngel")), QJsonValue(false));
        // Asks for the key itself: value() compared with 0 would not tell a stored 0 from a key
        // that was left out. On failure the whole stored map is printed.
        QVERIFY2(!data.contains(minutes), QJsonDocument(data).toJson().constData());
        // Unlike an add or a change of the basic information, saving the settings leaves the page
        // open on its tab.
        QVERIFY(!*m_closed);
        QCOMPARE(page->currentTab(), int(TurnikeDuzenlemePage::Ayarlar));
    }

    void limitThatIsNoWholeNumberIsRefusedAtItsField()
    {
        // A map with this single key lets the test compare the whole stored map after the refusal,
        // so any extra key would be noticed.
        writeData(kAnaGiris, {{QStringLiteral("borc_gecis_kisitlamasi"), false}});
        const QString settingsPath = QStringLiteral("ayar-guncelle/") + kAnaGiris;
        const int before = sent(settingsPath, "PATCH");
        TurnikeDuzenlemePage *page = openSettings(storedTurnike(kAnaGiris));
        const QString entry = QStringLiteral("borc_gecis_giris_limit");
        toggle(page->settingsBox(QStringLiteral("borc_gecis_kisitlamasi")));
        QVERIFY(page->numberRow(entry)->isVisible());
        typeInto(page->numberInput(entry), QStringLiteral("2,5"));

        press(page->settingsButton());

        QTRY_VERIFY_WITH_TIMEOUT(page->numberError(entry)->isVisible(), kLimit);
        // The settings key is also the translation key of the field's label, so one string finds
        // the row, the input, the error and its text.
        QVERIFY2(page->numberError(entry)->text().contains(Lang::txt(entry)),
                 qPrintable(page->numberError(entry)->text()));
        QVERIFY(lastToast().contains(Lang::txt(entry)));
        render(QStringLiteral("turnike-duzenle-ayar-red-1366x768-tr"));
        QCOMPARE(widget::ToastLayer::of(m_window.get())->toasts().last()->color(),
                 tmpl::getColors().error);
        QCOMPARE(sent(settingsPath, "PATCH"), before);
        QCOMPARE(storedData(kAnaGiris),
                 QJsonObject({{QStringLiteral("borc_gecis_kisitlamasi"), false}}));
        // The typed value stays for correcting; correcting it takes the refusal away.
        QVERIFY(page->numberInput(entry)->text().startsWith(QLatin1Char('2')));
        QVERIFY(page->numberInput(entry)->lineEdit()->hasFocus());
        // Typing alone clears the error; no second save is needed for that.
        typeInto(page->numberInput(entry), QStringLiteral("3"));
        QVERIFY(!page->numberError(entry)->isVisible());
        press(page->settingsButton());
        // The number 3 and not the text "3". The store is polled because the save is still on its
        // way when press() returns.
        QTRY_COMPARE_WITH_TIMEOUT(storedData(kAnaGiris).value(entry), QJsonValue(3), kLimit);
    }

    void settingsSaveKeepsTheOtherPagesKeys()
    {
        // What the turnstile settings page stored in the same map, under its own names.
        const QJsonObject theirs{{QStringLiteral("isimSifrele"), true},
                                 {QStringLiteral("zeroDayBlock"), true},
                                 {QStringLiteral("balanceLimitEnable"), true},
                                 {QStringLiteral("entryBalanceLimit"), 40},
                                 {QStringLiteral("onlyIn"), true},
                                 {QStringLiteral("dolapTeslimEtmedenCikabilsin"), true},
                                 {QStringLiteral("singlePass"), false},
                                 {QStringLiteral("message"), QStringLiteral("Hoş geldiniz")}};
        // singlePass is the one name here that both pages use. It starts as false, is switched on
        // below and is therefore left out of the comparison with the old values.
        writeData(kAnaGiris, theirs);
        TurnikeDuzenlemePage *page = openSettings(storedTurnike(kAnaGiris));
        toggle(page->settingsBox(QStringLiteral("singlePass")));
        // Not in the stored map, so its box opens clear and this key press switches it on; the
        // save has to add the key next to the others.
        toggle(page->settingsBox(QStringLiteral("uye_bakiye_goster")));

        press(page->settingsButton());
        QTRY_COMPARE_WITH_TIMEOUT(
            lastToast(), Lang::txt(QStringLiteral("turnike_ayarlari_basariyla_guncellendi")),
            kLimit);

        const QJsonObject data = storedData(kAnaGiris);
        for (auto it = theirs.begin(); it != theirs.end(); ++it) {
            if (it.key() == QStringLiteral("singlePass"))
                continue;
            // Compares type as well as value, so 40 coming back as the text "40" would fail.
            QCOMPARE(data.value(it.key()), it.value());
        }
        QCOMPARE(data.value(QStringLiteral("singlePass")), QJsonValue(true));
        QCOMPARE(data.value(QStringLiteral("uye_bakiye_goster")), QJsonValue(true));
        QVERIFY(!*m_closed);
        QVERIFY(page->settingsBox(QStringLiteral("singlePass"))->isChecked());
    }

    // --- layout -----------------------------------------------------------------------------

    void layout_data() { testsupport::addScreenRows(); }

    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Set before a page is created, since a page builds its texts and direction from the
        // current language. It stays in force until the end of the case.
        const testsupport::LanguageScope scope(language);
        m_window->resize(size);
        // The debt switch is on and the credit switch is not stored. The row checks near the end
        // follow from that: the debt exit limit shows although it has no stored value, and the
        // credit entry limit stays hidden.
        writeData(kAnaGiris, {{QStringLiteral("singlePass"), true},
                              {QStringLiteral("arkaArkayaGecisEngel"), true},
                              {QStringLiteral("arkaArkayaGecisDakika"), 5},
                              {QStringLiteral("borc_gecis_kisitlamasi"), true},
                              {QStringLiteral("borc_gecis_giris_limit"), 100}});
        const QString renders = testsupport::renderDir();
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);
        const auto save = [&](const QString &name) {
            if (renders.isEmpty())
                return;
            m_window->grab().save(renders + QStringLiteral("/") + name + suffix);
        };

        TurnikeEklemePage *add = openAdd();
        QVERIFY(laidOut(add));
        // Nothing sticks out of the window, and the buttons sit side by side, ordered by the
        // page's direction.
        QVERIFY(add->addButton()->isVisible());
        // Both positions are mapped to the window, as each button's own position counts from its
        // parent and the two could not be compared.
        const QPoint addAt = add->addButton()->mapTo(m_window.get(), QPoint());
        const QPoint cancelAt = add->cancelButton()->mapTo(m_window.get(), QPoint());
        QVERIFY(addAt.x() + add->addButton()->width() <= size.width());
        // Add stands to the right of cancel in a left-to-right language and to its left otherwise;
        // comparing the two booleans covers both directions in one check.
        QCOMPARE(addAt.x() > cancelAt.x(), !scope.rightToLeft());
        save(QStringLiteral("turnike-ekle-"));
        // Back to the home page, so the edit page opens on a stack of its own and not on top of
        // the add page.
        m_navigator->pop();

        TurnikeDuzenlemePage *edit = openEdit(storedTurnike(kAnaGiris));
        // Until the server's copy is in, the settings are disabled and the rows do not yet follow
        // the stored switches.
        QTRY_VERIFY_WITH_TIMEOUT(settled(edit), kLimit);
        QVERIFY(laidOut(edit));
        save(QStringLiteral("turnike-duzenle-temel-"));
        edit->setCurrentTab(TurnikeDuzenlemePage::Ayarlar);
        QVERIFY(edit->numberRow(QStringLiteral("borc_gecis_cikis_limit"))->isVisible());
        QVERIFY(!edit->numberRow(QStringLiteral("kredi_borc_gecis_giris_limit"))->isVisible());
        QVERIFY(laidOut(edit));
        save(QStringLiteral("turnike-duzenle-ayar-"));
    }
};

// Provides main() with a QApplication, which widgets need. The moc file has to be included after
// it, because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestTurnikeFormPages)
#include "tst_turnike_form_pages.moc"
