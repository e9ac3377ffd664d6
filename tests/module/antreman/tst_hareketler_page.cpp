// The exercise library and the exercise editor against the stand-in: the groups and the first
// group's painted cards (the V3 band, pictures only for the cards on screen), choosing a group,
// a late reply of the earlier group dropped, a failed load shown with "tekrar_dene" and retried,
// a club without groups; the editor's checks in the form's order, a refused save that keeps
// every input, a second press while saving that sends nothing, an exercise with three sets and
// two images (one a stored file) that reopens as it was saved, and the screens.

#include "antreman_test_views.h"
#include "app/app_assembly.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/antreman/api/antreman_api.h"
#include "module/antreman/model/hareket_record.h"
#include "module/antreman/public/hareketler.h"
#include "module/antreman/view/setting/exercise_edit_page.h"
#include "module/antreman/view/setting/hareket_card_delegate.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/answer_hold.h"
#include "support/language_scope.h"
#include "support/signed_in_app.h"
#include "support/widget_waits.h"
#include "widget/button/s_button.h"
#include "widget/theme_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace testsupport;
using namespace antreman;
using antremantest::saveShot;

namespace {

// Milliseconds allowed for a reply and the repaint that follows it; a wait that succeeds ends
// earlier.
constexpr int kWait = 10000;
// The account whose stored records savedExerciseReopensAsEntered looks up.
const QString kDemo = StandinFixture::kDemoAccountNo;

// Groups built by hand, so the editor can open without loading the library first. The ids have to
// be those the server knows, because a saved exercise refers to them, and the tests rely on Göğüs
// being the first.
QList<core::ServerRecord> seededGroups()
{
    QList<core::ServerRecord> groups;
    // The first entry names the pair type and the braced ones after it take the same. The ids are
    // plain ASCII, but the names hold Turkish letters and have to be decoded as UTF-8.
    for (const auto &[id, name] : {std::pair{"kasGrubuGogus", "Göğüs"},
                                   {"kasGrubuSirt", "Sırt"},
                                   {"kasGrubuKardiyo", "Kardiyo"}})
        groups.append(core::ServerRecord(
            QStringLiteral("AntremanKasGrubu"),
            QJsonObject{{"objectId", QLatin1String(id)}, {"name", QString::fromUtf8(name)}}));
    return groups;
}

// Enters what the editor's checks ask for, apart from the group: the page has to be opened with
// one. The chips are clicked and not set, so the page's own handlers run as they do for a user.
void fillComplete(ExerciseEditPage &page)
{
    page.input("name")->setText(QStringLiteral("Kablo Fly"));
    page.findChild<QPlainTextEdit *>(QStringLiteral("description"))
        ->setPlainText(QStringLiteral("Göğüs için kablo"));
    page.chip("zorluk", "orta")->click();
    page.chip("ekipman", "cable")->click();
    page.chip("hedef", "hipertrofi")->click();
    page.chip("birincil", "chest")->click();
}

using Library = std::unique_ptr<recordlist::RecordListPage>;

// The library as the module opens it, loading; `calls` replace the server's where set.
Library library(recordlist::Calls calls = {})
{
    // The order matters: the replaced calls and the two compose steps have to be in place before
    // start(), which sends the first request. After it, a test's own list call would miss the
    // first load.
    auto page = std::make_unique<recordlist::RecordListPage>(hareketlerDescriptor());
    page->notifier().setCalls(std::move(calls));
    antreman::composeHareketlerPage(*page);
    antreman::editsExercisesOnPages(*page);
    page->start();
    return page;
}

bool isLoading(const Library &page)
{
    return page->notifier().isLoading();
}

// Hands out the notifier's own list, not a copy. Its content changes with the next load, so a test
// reads it again after each wait.
const QList<QJsonObject> &exercises(const Library &page)
{
    return page->notifier().records();
}

// Empty while no group is chosen, for instance before the groups have arrived.
QString chosenGroup(const Library &page)
{
    const std::optional<QJsonObject> &scope = page->notifier().scope();
    return scope ? scope->value("objectId").toString() : QString();
}

// The server decides the order of the groups, so the tests look a group up by its id instead of
// relying on a position. The result is -1 when the id is not in the list.
int groupIndex(const Library &page, const char *id)
{
    const QList<QJsonObject> &groups = page->notifier().scopes();
    for (int i = 0; i < groups.size(); ++i) {
        if (groups.at(i).value("objectId").toString() == QLatin1String(id))
            return i;
    }
    return -1;
}

// Returns before the reply is there. The tests then wait for loading to end, which works because
// the choice marks the page as loading and empties the list at once; otherwise the wait could pass
// on the old list.
void selectGroup(const Library &page, int index)
{
    core::fireAndForget(page->notifier().selectScope(index), "test group");
}

// The notifier holds plain JSON objects, while the editor takes records with a class name, so each
// group is wrapped here.
QList<core::ServerRecord> groupsOf(const Library &page)
{
    QList<core::ServerRecord> groups;
    for (const QJsonObject &group : page->notifier().scopes())
        groups.append(core::ServerRecord(QStringLiteral("AntremanKasGrubu"), group));
    return groups;
}

} // namespace

// The server is shared by all tests, and each test gets its own theme and signed-in app from
// start(). The library tests drive the page through its notifier and look at the panel shown; the
// editor tests drive its fields and read the last notice and the form.
class TestHareketlerPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::optional<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;

    // The theme comes first and the shell last. cleanup() takes the app down before the theme, so
    // that no widget outlives the theme it was built with.
    void start()
    {
        m_theme.emplace();
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{
            .staff = Staff::admin(), .sharedServer = m_standin.get(), .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        app::installShell();
    }

    // Counts GET requests alone. The server keeps counting across tests, so a result means
    // something only against a count taken earlier in the same test.
    int requests(const QString &path) const { return m_standin->requestCount(path, "GET"); }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup()
    {
        m_standin->server().resetTestControl();
        m_app.reset();
        m_theme.reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    void listsTheFirstGroupAndSwitches()
    {
        start();
        Library page = library();
        page->resize(1366, 768);
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(!isLoading(page) && !exercises(page).isEmpty(), kWait);
        QCOMPARE(page->notifier().scopes().size(), 6);
        // The first group of the reply is shown first, its button drawn chosen.
        const QString first = page->notifier().scopes().first().value("objectId").toString();
        QCOMPARE(chosenGroup(page), first);
        QCOMPARE(page->scopeButtons().size(), 6);
        QVERIFY(page->scopeButtons().first()->isActive());
        QCOMPARE(page->scopeButtons().first()->objectName(), QStringLiteral("kasGrubu_") + first);
        selectGroup(page, groupIndex(page, "kasGrubuGogus"));
        QTRY_VERIFY_WITH_TIMEOUT(!isLoading(page), kWait);
        QCOMPARE(exercises(page).size(), 6);
        QCOMPARE(page->scopeButtons().size(), 6);
        QVERIFY(page->scopeButtons().at(groupIndex(page, "kasGrubuGogus"))->isActive());
        // The button shown first must have lost its mark, unless the first group is the very one
        // just chosen.
        QVERIFY(!page->scopeButtons().first()->isActive() || first == "kasGrubuGogus");
        QCOMPARE(page->shownPanel(), page->listView());
        QVERIFY(!page->progressBar()->isVisible());
        // One exercise of the group is not V3 (its card carries the band); every card is as tall.
        int banded = 0;
        // The height of the first card is the measure for the rest: the band must not make a card
        // taller.
        const int height =
            page->listView()->sizeHintForIndex(page->listView()->model()->index(0, 0)).height();
        for (int row = 0; row < exercises(page).size(); ++row) {
            // Counts the exercises that are not V3; one without the key counts as such too.
            banded += exercises(page).at(row).value("isV3").toBool() ? 0 : 1;
            QCOMPARE(page->listView()
                         ->sizeHintForIndex(page->listView()->model()->index(row, 0))
                         .height(),
                     height);
        }
        QCOMPARE(banded, 1);
        // The pencil of a card lies inside it; there is no delete.
        QVERIFY(page->listView()
                    ->visualRect(page->listView()->model()->index(0, 0))
                    .contains(page->editArea(0)));
        // An empty rectangle means the card has no place where a click would delete.
        QVERIFY(page->deleteArea(0).isNull());

        selectGroup(page, groupIndex(page, "kasGrubuKardiyo"));
        QTRY_VERIFY_WITH_TIMEOUT(!isLoading(page), kWait);
        QCOMPARE(chosenGroup(page), QStringLiteral("kasGrubuKardiyo"));
        QCOMPARE(exercises(page).size(), 8);
        const int before = requests("antreman/sistem-hareketler/kasGrubuKardiyo");
        selectGroup(page, groupIndex(page, "kasGrubuKardiyo")); // again: cleared and loaded
        // Read with no wait in between: the old cards go at the moment of the choice, not when the
        // reply comes.
        QVERIFY(exercises(page).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!isLoading(page), kWait);
        // Choosing the shown group again asks the server once more instead of using what was
        // loaded.
        QCOMPARE(requests("antreman/sistem-hareketler/kasGrubuKardiyo"), before + 1);

        // A group without exercises says so.
        selectGroup(page, groupIndex(page, "kasGrubuBos"));
        QTRY_VERIFY_WITH_TIMEOUT(!isLoading(page), kWait);
        QCOMPARE(page->shownPanel(), page->emptyPanel());
    }

    void lateReplyOfEarlierGroupIsDropped()
    {
        start();
        // Declared before the page because the page's list call keeps a reference to it, and so
        // destroyed after the page.
        AnswerHold hold;
        Library page =
            library({.listIn = [&hold](QString groupId) -> QCoro::Task<core::RestResult> {
                AntremanApi api;
                co_return co_await hold.pass(api.sistemHareketler(std::move(groupId)));
            }});
        page->resize(1000, 700);
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(!isLoading(page) && !exercises(page).isEmpty(), kWait);
        // Holds the next answer alone. The choice of Sırt is therefore caught, and the later one
        // of Kardiyo passes.
        hold.holdNext();
        selectGroup(page, groupIndex(page, "kasGrubuSirt")); // answered, then held
        // Waits until the answer for Sırt is really held. Choosing the next group earlier could
        // let the hold catch the wrong reply, or none.
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kWait);
        selectGroup(page, groupIndex(page, "kasGrubuKardiyo")); // answered at once
        QTRY_VERIFY_WITH_TIMEOUT(!isLoading(page), kWait);
        QCOMPARE(exercises(page).size(), 8);
        hold.release();
        // Three answers pass in all: the first group's at the start, Kardiyo's, and now the
        // released one. Waiting for the third makes sure the late reply was delivered before the
        // list is checked again.
        QTRY_COMPARE_WITH_TIMEOUT(hold.passed(), 3, kWait);
        QCOMPARE(exercises(page).size(), 8);
        // The number of cards alone could agree by chance; the group id of the first card shows
        // whose exercises these are.
        QCOMPARE(exercises(page).first().value("categoryId").toString(),
                 QStringLiteral("kasGrubuKardiyo"));
    }

    // A failed reply, of the groups or of the first group's exercises, shows its reason; the
    // retry asks again for what failed and the library then shows as usual.
    void failedLoadShowsErrorAndRetries_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("groups") << QStringLiteral("/api/100200/antreman/kas-gruplari");
        // The wildcard stands for the group id, because the first group is known only once the
        // server has replied.
        QTest::newRow("exercises") << QStringLiteral("/api/100200/antreman/sistem-hareketler/*");
    }
    void failedLoadShowsErrorAndRetries()
    {
        QFETCH(QString, path);
        start();
        standin::Injection failure;
        failure.method = "GET";
        failure.path = path;
        failure.status = 500;
        // One failure only, so that the retry gets the real answer. It is injected before the
        // library is made, since that sends the first request.
        failure.times = 1;
        m_standin->server().inject(failure);
        Library page = library();
        page->resize(1000, 700);
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(page->errorView(), kWait);
        QCOMPARE(page->shownPanel(), page->errorView());
        QVERIFY(!page->progressBar()->isVisible());
        QVERIFY(page->retryButton());
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!isLoading(page) && !exercises(page).isEmpty(), kWait);
        // Polled separately, as the error view may go a little later than the records arrive.
        QTRY_VERIFY(!page->errorView());
        QCOMPARE(page->shownPanel(), page->listView());
        // Six buttons in both rows: after the exercises failed, the groups are still there, and
        // after the groups failed, the retry brings them.
        QCOMPARE(page->scopeButtons().size(), 6);
    }

    void clubWithoutGroups()
    {
        start();
        // A successful reply with an empty list, not a failure, so the page has to show its panel
        // for a missing group instead of the error view.
        standin::Injection none;
        none.method = "GET";
        none.path = QStringLiteral("/api/100200/antreman/kas-gruplari");
        none.status = 200;
        none.body = QJsonObject{{"success", true}, {"results", QJsonArray()}};
        none.times = 1;
        m_standin->server().inject(none);
        const int before = m_standin->requestCount(QStringLiteral("sistem-hareketler"));
        Library page = library();
        page->show();
        // The panel exists from the start; only the moment it becomes the shown one depends on the
        // reply.
        QVERIFY(page->noScopePanel());
        QTRY_COMPARE_WITH_TIMEOUT(page->shownPanel(), page->noScopePanel(), kWait);
        QVERIFY(page->scopeButtons().isEmpty());
        QVERIFY(!isLoading(page));
        // Without a group there is nothing to ask exercises for, so no such request may have been
        // sent.
        QCOMPARE(m_standin->requestCount(QStringLiteral("sistem-hareketler")), before);
    }

    void picturesLoadOnlyOnScreen()
    {
        start();
        Library page = library();
        // The low window keeps the number of cards on screen small, which the bound at the end
        // relies on.
        page->resize(1000, 400);
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(!isLoading(page) && !exercises(page).isEmpty(), kWait);
        // Three thousand cards with pictures of their own: only the few on screen load theirs.
        QList<QJsonObject> many;
        // Each card has an address of its own, so no picture can be served from another card's
        // load. The addresses point at the local machine, so the test needs no outside server.
        for (int i = 0; i < 3000; ++i)
            many.append(
                {{"name", QStringLiteral("Hareket %1").arg(i)},
                 {"isV3", true},
                 {"resimler", QJsonArray{QStringLiteral("https://127.0.0.1:1/%1.png").arg(i)}}});
        // Goes straight to the model and past the notifier, so three thousand cards need no server
        // data.
        page->recordModel()->setRecords(many);
        auto *cards = qobject_cast<HareketCardDelegate *>(page->cards());
        QVERIFY(cards);
        // At least one load has to start first. Without this wait the upper bound would also hold
        // if no card had been painted yet.
        QTRY_VERIFY(cards->thumbs()->startedLoads() > 0);
        // A loose bound, not an exact count: it leaves room for cards partly in view and still
        // fails if the whole list loads.
        QVERIFY2(cards->thumbs()->startedLoads() <= 12,
                 qPrintable(QString::number(cards->thumbs()->startedLoads())));
    }

    void editorChecksInOrderAndKeepsInputs()
    {
        start();
        // Opened with a group already chosen, so the group check passes until the test clears it
        // further down.
        ExerciseEditPage page(seededGroups(), std::nullopt, seededGroups().first());
        page.resize(1000, 800);
        page.show();
        // Runs a full save and returns the notice. For the page's own checks that is the text key
        // itself, so the comparisons don't depend on the language. Each step below mends one
        // field, and the next save must stop at the following check.
        const auto notice = [&page] {
            QCoro::waitFor(page.save());
            return page.lastNotice();
        };
        QCOMPARE(notice(), QStringLiteral("hareket_adi_zorunlu"));
        QVERIFY(page.nameError()->isVisible());
        page.input("name")->setText(QStringLiteral("   "));
        QCOMPARE(notice(), QStringLiteral("hareket_adi_zorunlu"));
        page.input("name")->setText(QStringLiteral("Kablo Fly"));
        QCOMPARE(notice(), QStringLiteral("aciklama_zorunlu"));
        page.findChild<QPlainTextEdit *>(QStringLiteral("description"))->setPlainText("x");
        page.setGroup(QString());
        QCOMPARE(notice(), QStringLiteral("kas_grubu_zorunlu"));
        page.setGroup(QStringLiteral("kasGrubuGogus"));
        // Switching to timed brings the duration check into play; it comes after the group and
        // before the difficulty.
        page.timedSwitch()->click();
        QCOMPARE(notice(), QStringLiteral("sure_zorunlu"));
        page.input("sure")->setText(QStringLiteral("45"));
        QCOMPARE(notice(), QStringLiteral("zorluk_seviyesi_zorunlu"));
        page.chip("zorluk", "zor")->click();
        QCOMPARE(notice(), QStringLiteral("ekipman_zorunlu"));
        // "none" is a choice of its own: it satisfies the equipment check, unlike choosing
        // nothing.
        page.chip("ekipman", "none")->click();
        QCOMPARE(notice(), QStringLiteral("en_az_bir_hedef_secin"));
        page.chip("hedef", "kuvvet")->click();
        QCOMPARE(notice(), QStringLiteral("en_az_bir_birincil_kas_secin"));

        // Digits only where a count goes; a decimal comma where a weight goes.
        page.input("mola")->setText(QStringLiteral("4a5"));
        // setText() doesn't pass through a validator, so the field may either mark the text as
        // unacceptable or have changed it; both are accepted.
        QVERIFY(!page.input("mola")->hasAcceptableInput() || page.input("mola")->text() != "4a5");
        // Typed key by key, so that whatever limits the field's input sees each character, the
        // comma included.
        QTest::keyClicks(page.input("agirlik"), QStringLiteral("10,5"));
        // The comma is read as the decimal point, and the body carries the whole number 10.
        QCOMPARE(page.form().toJson().value("agirlik").toInteger(), 10);

        // A refusal keeps everything entered.
        page.chip("birincil", "abs")->click();
        // Set only now that the form is complete: earlier saves stopped at the page's own checks,
        // and this one has to reach the server.
        standin::Injection refusal;
        refusal.method = "POST";
        refusal.path = QStringLiteral("/api/100200/antreman/hareket-ekle");
        refusal.status = 400;
        refusal.body = QJsonObject{{"success", false}, {"error", "Sunucu reddetti."}};
        refusal.times = 1;
        m_standin->server().inject(refusal);
        const HareketForm before = page.form();
        QCoro::waitFor(page.save());
        QCOMPARE(page.lastNotice(), QStringLiteral("Sunucu reddetti."));
        // Compares the whole form and not single fields, so anything lost in the refusal shows up.
        QCOMPARE(page.form(), before);
        // The button must be usable again after the refusal, or the kept inputs could not be sent
        // a second time.
        QVERIFY(page.saveButton()->isEnabled());
        QVERIFY(page.isVisible());
    }

    void savedExerciseReopensAsEntered()
    {
        start();
        ExerciseEditPage page(seededGroups(), std::nullopt, seededGroups().first());
        page.resize(1000, 800);
        page.show();
        fillComplete(page);
        // The three rows cover a whole weight, no weight and a decimal comma. addSet() takes the
        // values from the two inputs and returns whether a set was added.
        for (const auto &[reps, weight] : {std::pair{"12", "20"}, {"10", ""}, {"8", "22,5"}}) {
            page.input("setTekrar")->setText(QLatin1String(reps));
            page.input("setAgirlik")->setText(QLatin1String(weight));
            QVERIFY(page.addSet());
        }
        // Zero repetitions make no set, so the form still has three.
        page.input("setTekrar")->setText(QStringLiteral("0"));
        QVERIFY(!page.addSet());
        page.addImage(QStringLiteral("https://example.org/fly.png"));
        page.addImage(QStringLiteral("private/100200/klasorGaleri/demo-studyo.png"));
        QCOMPARE(page.thumbnails().size(), 2);
        page.input("youtubeCode")->setText(QStringLiteral(" a&b=c "));
        // The outer blanks are dropped, and & and = are percent-encoded. Left as they are, the &
        // would end the value of v and start another parameter.
        QCOMPARE(ExerciseEditPage::watchUrl(page.input("youtubeCode")->text()).toString(),
                 QStringLiteral("https://www.youtube.com/watch?v=a%26b%3Dc"));
        // Taken before the save, so the comparison below is with what was entered and not with
        // whatever the page holds afterwards.
        const HareketForm entered = page.form();

        const int before = m_standin->requestCount(QStringLiteral("antreman/hareket-ekle"), "POST");
        page.saveButton()->click();
        // Checked right after the click: the save has to be marked and the button disabled before
        // the event loop runs again, or the second press would start another save.
        QVERIFY(page.isSaving());
        QVERIFY(!page.saveButton()->isEnabled());
        page.saveButton()->click(); // ignored while the first save runs
        QTRY_VERIFY_WITH_TIMEOUT(!page.isSaving(), kWait);
        QCOMPARE(m_standin->requestCount(QStringLiteral("antreman/hareket-ekle"), "POST"),
                 before + 1);
        QCOMPARE(page.lastNotice(), QStringLiteral("hareket_eklendi"));

        // Looks the exercise up in the server's store, not through the page, so what is checked is
        // what was really written. Exactly one match also confirms the single save.
        const QList<standin::Record> stored = m_standin->store().list(
            kDemo, QStringLiteral("AntremanHareket"), {.equals = {{"name", "Kablo Fly"}}});
        QCOMPARE(stored.size(), 1);
        QJsonObject record = stored.first().toJson();
        // Opened from the stored record and without a preset group, so the group can come only
        // from the record.
        ExerciseEditPage reopened(seededGroups(), record, std::nullopt);
        HareketForm back = reopened.form();
        // The record keeps whole kilograms: 22,5 comes back as 22.
        QList<SetBilgisi> whole = entered.setler;
        whole[2].agirlik = 22;
        QCOMPARE(back.setler, whole);
        QCOMPARE(back.resimler, entered.resimler);
        QCOMPARE(back.categoryId, QStringLiteral("kasGrubuGogus"));
        QCOMPARE(back.hedefler, entered.hedefler);
        QCOMPARE(back.zorlukSeviyesi, entered.zorlukSeviyesi);
        // The form keeps the code as typed, while the record has it trimmed.
        QCOMPARE(back.youtubeCode, entered.youtubeCode.trimmed());
        QCOMPARE(reopened.thumbnails().size(), 2);
        QVERIFY(reopened.chip("zorluk", "orta")->isChecked());
    }

    void sixImagesHideTheInputRow()
    {
        start();
        ExerciseEditPage page(seededGroups(), std::nullopt, std::nullopt);
        page.show();
        // Six is the limit at which the input row goes away; removing one image brings it back.
        for (int i = 0; i < 6; ++i)
            page.addImage(QStringLiteral("https://example.org/%1.png").arg(i));
        QVERIFY(!page.imageRow()->isVisible());
        page.removeImage(0);
        QVERIFY(page.imageRow()->isVisible());
        QCOMPARE(page.thumbnails().size(), 5);
    }

    // A set's or an image's own remove button rebuilds the list it sits in; freeing the card
    // there left the button's click running in freed memory.
    void removeButtonsOutliveTheirClick()
    {
        start();
        ExerciseEditPage page(seededGroups(), std::nullopt, std::nullopt);
        page.show();
        page.addImage(QStringLiteral("https://example.org/a.png"));
        page.addImage(QStringLiteral("https://example.org/b.png"));
        page.input("setTekrar")->setText(QStringLiteral("12"));
        QVERIFY(page.addSet());
        // The two kinds of card go through the same steps: one set and two images are there, so
        // each button is found, and the first image button is taken.
        for (const char *name : {"setSil", "resimSil"}) {
            // The QPointer turns null on deletion, so the lines below can tell whether the button
            // is still alive.
            QPointer<QAbstractButton> remove(
                page.findChild<QAbstractButton *>(QLatin1String(name)));
            QVERIFY2(remove, name);
            remove->click();
            // click() has returned and the button is still there, though hidden: its card left the
            // list but was not deleted under the running handler.
            QVERIFY2(remove, name);
            QVERIFY2(!remove->isVisibleTo(&page), name);
            // The deletion follows once the event loop runs. If it stayed away, each removal would
            // leave a hidden card behind.
            QTRY_VERIFY2(!remove, name);
        }
        QCOMPARE(page.thumbnails().size(), 1);
        QVERIFY(!page.findChild<QWidget *>(QStringLiteral("set_0")));
    }

    void facesAtWindowSizes_data() { addScreenRows(); }
    void facesAtWindowSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        start();
        // In force before the page is built, since the page fetches its texts while it is being
        // composed.
        const LanguageScope scope(language);
        Library page = library();
        page->resize(size);
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(!isLoading(page) && !exercises(page).isEmpty(), kWait);
        QVERIFY(testsupport::laidOut(page.get()));
        saveShot(*page, QStringLiteral("antreman-library"), size, language);

        // A copy of the record, because exercises() hands out the notifier's own list and the
        // editor must not depend on it.
        const std::optional<QJsonObject> exercise = exercises(page).first();
        // Uses the groups the library has loaded, so the exercise's own group is among them
        // whichever group came first.
        ExerciseEditPage editor(groupsOf(page), exercise, std::nullopt);
        editor.resize(size);
        editor.show();
        QVERIFY(testsupport::laidOut(&editor));
        saveShot(editor, QStringLiteral("antreman-editor"), size, language);
    }
};

QTEST_MAIN(TestHareketlerPage)
#include "tst_hareketler_page.moc"
