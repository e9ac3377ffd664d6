// The nutrition plan pages against the stand-in: the member's plans in their tabs and the list
// reloaded after the creation form closes; a plan made from a member's only measurement opening
// with the server's days; a member with an active plan refused; refusals keeping the entries;
// the detail page's tabs, day bar and totals; days inserted and deleted twice in a row landing
// where they were asked; settings saved; cancelling closing the page; the measurement form.
// With STRAVON_RENDER_DIR set the pages are written as PNG files at 1366×768 and 700×900, in
// Turkish and in Arabic.
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/diyetisyen/model/plan_form.h"
#include "module/diyetisyen/notifier/plan_detay_state.h"
#include "module/diyetisyen/view/page/beslenme_plan_detay.h"
#include "module/diyetisyen/view/page/olcum_ekle.h"
#include "module/diyetisyen/view/page/plan_content_view.h"
#include "module/diyetisyen/view/profile/beslenme_plan_guncelle.h"
#include "module/diyetisyen/view/profile/beslenme_plan_olustur.h"
#include "module/diyetisyen/view/profile/beslenme_planlari.h"
#include "module/diyetisyen/view/profile/plan_form_view.h"
#include "page/manager.h"
#include "support/language_scope.h"
#include "support/module_registration.h"
#include "support/render.h"
#include "support/test_app.h"
#include "widget/button/s_button.h"
#include "widget/chart/column_chart.h"
#include "widget/chart/pie_chart.h"
#include "widget/dialog/template_dialogs.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace diyetisyen;
using core::Lang;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

// Keeps the plan's own day order, so two such lists taken before and after a change show which day
// is new and where it landed.
QStringList dayIdsOf(const PlanDetayState &state)
{
    QStringList ids;
    for (const QJsonObject &group : state.planGroups())
        ids.append(group.value("objectId").toString());
    return ids;
}

// Gives an empty text when there is no such label, so a missing label fails the comparison instead
// of crashing the test.
QString textOf(QWidget *root, const char *name)
{
    auto *label = root->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

} // namespace

// Most pages here are opened through a real navigator, so that closing, going back and confirm
// dialogs behave as in the app; pages whose content alone matters are built on the stack.
class TestBeslenmePlanPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    // Holds the navigator and the page the others are opened from. With only that page left the
    // depth is 1.
    std::unique_ptr<testsupport::PageWindow> m_window;

    // Returns a guarded pointer: it turns null once the page is deleted, and the tests use that to
    // see that a page has closed itself.
    template <typename Page> QPointer<Page> open(Page *page, const QString &title = {})
    {
        QPointer<Page> guard(page);
        // The page, context and title are passed as parameters and not captured: the lambda object
        // is gone after this statement, while the coroutine keeps its own copies of the
        // parameters.
        core::fireAndForget(
            [](QWidget *page, QWidget *context, QString title) -> QCoro::Task<> {
                core::PageOptions options;
                // An empty title leaves the default of PageOptions in place.
                if (!title.isEmpty())
                    options.title = title;
                QCoro::Task<QVariant> opened =
                    core::Manager::openExtrenalPage(page, context, options);
                co_await std::move(opened);
            }(page, m_window->caller, title),
            "test page");
        return guard;
    }
    // Presses the confirm button of the question the page has just asked. A check that fails in
    // here leaves this helper only; the calling test goes on.
    void confirm()
    {
        widget::ConfirmDialog *dialog = nullptr;
        // The dialog may appear later than the click that asks for it, so it is searched again on
        // each try, and it must be visible too.
        QTRY_VERIFY((dialog = m_window->window->findChild<widget::ConfirmDialog *>()) &&
                    dialog->isVisible());
        dialog->confirmButton()->click();
    }
    // Null while another kind of page is on top, so it can be polled until the detail page has
    // opened.
    BeslenmePlanDetay *topDetail() const
    {
        QWidget *top = m_window->navigator->topPage();
        return top ? top->findChild<BeslenmePlanDetay *>() : nullptr;
    }
    // Both parts are needed: a load can also end without a plan, as it does for an unknown id.
    bool loaded(const BeslenmePlanDetay &page) const
    {
        return !page.state()->isLoading() && page.state()->plan().has_value();
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanupTestCase() { m_standin.reset(); }
    void init()
    {
        // Each test signs in again, but on the shared server.
        QVERIFY(m_app.signIn({.staff = Staff::admin(),
                              .as = {.userId = StandinFixture::kAdminUserId},
                              .sharedServer = m_standin.get()}));
        // Made after the sign-in and removed before the app is reset, so no page outlives the
        // session it was opened in.
        m_window = std::make_unique<testsupport::PageWindow>();
    }
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
    }

    void memberPlansInTheirTabs()
    {
        // This member has one plan of each kind: active, finished and cancelled.
        BeslenmePlanlari page(core::ServerRecord("_User", {{"objectId", "musteri002"}}));
        QTRY_VERIFY(!page.isLoading());
        QCOMPARE(page.plans().active.size(), 1);
        QCOMPARE(page.plans().history.size(), 1);
        QCOMPARE(page.plans().cancelled.size(), 1);
        // cards() holds the chosen tab only, hence one card and not three.
        QCOMPARE(page.cards().size(), 1);
        QVERIFY(page.addButton());
        QVERIFY(textOf(page.cards().first(), "planCardWeight").startsWith("86.4 kg"));
        // The third tab is that of the cancelled plans, where no plan can be added; the button
        // goes away with the change of tab.
        page.selectTab(2);
        QTRY_VERIFY(!page.addButton());
        QCOMPARE(page.cards().size(), 1);
        // A member without plans gets the empty view but can still be given a plan.
        BeslenmePlanlari none(core::ServerRecord("_User", {{"objectId", "musteri001"}}));
        QTRY_VERIFY(!none.isLoading());
        QVERIFY(none.emptyView());
        QVERIFY(none.addButton());
    }

    // The button under a non-empty list reloads once the form closes.
    void addUnderTheListReloads()
    {
        auto *plans =
            new BeslenmePlanlari(core::ServerRecord("_User", {{"objectId", "musteri002"}}));
        QPointer<BeslenmePlanlari> page = open(plans);
        QTRY_VERIFY(page && !page->isLoading());
        // The button comes as a general widget and is cast before the click.
        qobject_cast<QPushButton *>(page->addButton())->click();
        BeslenmePlanOlustur *form = nullptr;
        QTRY_VERIFY((form = m_window->navigator->topPage()->findChild<BeslenmePlanOlustur *>()));
        // A member with an active plan sees the refusal only.
        QTRY_VERIFY(!form->isLoading());
        QVERIFY(form->refusalView());
        QVERIFY(!form->formView());
        // A copy of the cancelled plan is stored under a new id while the form is open. The list
        // page cannot know of it, so a cancelled count of 2 proves that closing the form made it
        // reload.
        QJsonObject extra = m_standin->store().get(kDemo, "BeslenmePlan", "planEmreIptal")->fields;
        m_standin->store().create(kDemo, "BeslenmePlan", extra, "planEmreEk");
        m_window->navigator->pop();
        QTRY_COMPARE(page->plans().cancelled.size(), 2);
        // Removed again, so the member is back to one cancelled plan.
        m_standin->store().remove(kDemo, "BeslenmePlan", "planEmreEk");
    }

    void creationFromTheOnlyMeasurement()
    {
        QPointer<BeslenmePlanOlustur> form = open(
            new BeslenmePlanOlustur(core::ServerRecord("_User", {{"objectId", "musteri006"}})));
        QTRY_VERIFY(form && !form->isLoading() && form->formView());
        // A reference into the form: what is written to v below changes the form's values
        // directly, without going through a field.
        PlanFormValues &v = form->values();
        // With a single measurement there is nothing to choose, so the form takes it and fills
        // height, weight and gender from it.
        QCOMPARE(v.olcum->objectId(), QStringLiteral("olcumKerem01"));
        QCOMPARE(v.height, QStringLiteral("176"));
        QCOMPARE(v.weight, QStringLiteral("79"));
        QCOMPARE(v.gender, std::optional<QString>("man"));
        // Only checked for being filled in, not for a number.
        QVERIFY(!v.age.isEmpty());
        // A fixed day and hour, so the form must read the tests' clock and not that of the
        // machine.
        QVERIFY(v.startDate.startsWith("2026-12-15 11:00:00"));
        // Refused on the client: the entries stay.
        form->formView()->field("name")->setText("  ");
        form->formView()->field("age")->setText("9");
        core::fireAndForget(form->save(), "save");
        // Checked without letting the event loop run: the refusal comes before anything is sent,
        // and the form is still in place.
        QVERIFY(form->formView());
        QCOMPARE(form->formView()->field("age")->text(), QStringLiteral("9"));
        form->formView()->field("name")->setText("Kerem aralık");
        form->formView()->field("age")->setText("38");
        // Typed with a decimal comma. The form keeps the text as typed, and the stored plan holds
        // the number 75.5.
        form->formView()->field("targetWeight")->setText("75,5");
        v.goal = "kilo_verme";
        v.duration = "3";
        v.activityLevel = "light";
        // Refused by the server: the measurement went away meanwhile; the entries stay.
        const QJsonObject measurement =
            m_standin->store().get(kDemo, "VucutOlcum", "olcumKerem01")->fields;
        m_standin->store().remove(kDemo, "VucutOlcum", "olcumKerem01");
        core::fireAndForget(form->save(), "save");
        // The form has to be there again after the server's refusal, with the entries typed before
        // it.
        QTRY_VERIFY(!form->isLoading() && form->formView());
        QCOMPARE(form->formView()->field("name")->text(), QStringLiteral("Kerem aralık"));
        QCOMPARE(form->values().targetWeight, QStringLiteral("75,5"));
        m_standin->store().create(kDemo, "VucutOlcum", measurement, "olcumKerem01");
        core::fireAndForget(form->save(), "save");
        BeslenmePlanDetay *detail = nullptr;
        // A successful save opens the new plan on top of the form; the search is repeated until
        // that page is there and loaded.
        QTRY_VERIFY((detail = topDetail()) && loaded(*detail));
        // The duration of "3" gives three days, and with eighteen items a day that makes 54.
        QCOMPARE(detail->state()->planGroups().size(), 3);
        QCOMPARE(detail->state()->items().size(), 3 * 6 * 3);
        QCOMPARE(detail->state()->plan()->value("name").toString(), QStringLiteral("Kerem aralık"));
        QCOMPARE(detail->state()->plan()->value("targetWeight").toDouble(), 75.5);
        // Closing the new plan closes the form behind it.
        m_window->navigator->pop();
        // The form deletes itself once the plan page above it has closed, leaving the first page
        // alone.
        QTRY_VERIFY(!form);
        QTRY_COMPARE(m_window->navigator->depth(), 1);
        // first() finds the right plan only because this member had none before.
        const QString created =
            m_standin->store()
                .list(kDemo, "BeslenmePlan", {.equals = {{"customerId", "musteri006"}}})
                .first()
                .objectId;
        // Marked as removed, so the member can be given a plan again; renders() opens the creation
        // form for the same member and needs it not to be refused.
        m_standin->store().update(kDemo, "BeslenmePlan", created, {{"remove", true}});
    }

    void detailTabsDaysAndTotals()
    {
        BeslenmePlanDetay page("planEmreAktif");
        page.resize(1366, 768);
        page.show();
        QTRY_VERIFY(loaded(page));
        QCOMPARE(page.shownView(), page.fullView());
        QCOMPARE(page.tabButtons().size(), 3);
        page.state()->selectTab(PlanDetayState::ContentTab);
        QCOMPARE(page.dayStrip()->count(), 3);
        // Index 2 is the third day. The blank at the end is part of the label.
        QCOMPARE(page.dayStrip()->labelAt(2), QStringLiteral("3. Gün (17-12-2026) "));
        // Nothing was clicked yet: the first day is chosen when the plan loads.
        QCOMPARE(page.dayStrip()->chosen(), QStringLiteral("planEmreAktifG1"));
        QVERIFY(page.addDayButton());
        QVERIFY(!page.beforeButton()); // the first day is chosen
        QVERIFY(page.afterButton() && page.deleteDayButton());
        // Meals with their items, planned against consumed figures summed once per day.
        const QList<PlanContentRow> &rows = page.contentList()->contentModel()->rows();
        QCOMPARE(rows.first().kind, PlanContentRow::MealHeader);
        int items = 0;
        for (const PlanContentRow &row : rows)
            items += row.kind == PlanContentRow::Item ? 1 : 0;
        QCOMPARE(items, 19); // eighteen planned and one extra consumption
        const NutrientTotals &target = page.state()->groupTarget();
        const NutrientTotals &actual = page.state()->groupActual();
        // Both sums only have to be above zero; the exact figures are not checked here.
        QVERIFY(target.kalori > 0 && actual.kalori > 0);
        QVERIFY(page.sidebar()->findChild<QWidget *>("planGroupTotals"));
        // A detail box opens and stays open across a day change.
        int toggled = -1;
        // Not every row has a detail box; one without gives an empty area. The first row that has
        // one is taken, and -1 means none was found.
        for (int i = 0; i < rows.size() && toggled < 0; ++i) {
            if (!page.contentList()->toggleArea(i).isEmpty())
                toggled = i;
        }
        QVERIFY(toggled >= 0);
        // Read now, while the rows still belong to this day.
        const QString itemId = rows.at(toggled).item.value("objectId").toString();
        // The areas are in viewport coordinates, so the click goes to the viewport and not to the
        // list widget.
        QTest::mouseClick(page.contentList()->viewport(), Qt::LeftButton, {},
                          page.contentList()->toggleArea(toggled).center());
        QTRY_VERIFY(page.state()->isExpanded(itemId));
        // Another day's rows and the way back keep the item-model contract.
        QAbstractItemModelTester tester(page.contentList()->contentModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTest::mouseClick(page.dayStrip(), Qt::LeftButton, {},
                          page.dayStrip()->buttonRect(1).center());
        QCOMPARE(page.state()->selectedGroupIndex(), 1);
        QCOMPARE(page.dayStrip()->chosen(), QStringLiteral("planEmreAktifG2"));
        QVERIFY(page.beforeButton() && page.afterButton());
        // The way back goes through the state instead of a click, so both routes to a day are
        // covered. The same day has the same rows, and `toggled` points at the same item again.
        page.state()->selectGroup("planEmreAktifG1");
        QVERIFY(page.contentList()->contentModel()->isExpanded(toggled));

        // A completed plan: four tabs, no day changes.
        BeslenmePlanDetay done("planEmreBiten");
        QTRY_VERIFY(loaded(done));
        // One tab more than the active plan, which has three.
        QCOMPARE(done.tabButtons().size(), 4);
        done.state()->selectTab(PlanDetayState::ContentTab);
        QVERIFY(!done.addDayButton());
        QVERIFY(!done.deleteDayButton());
        QCOMPARE(done.dayStrip()->count(), 3);
        QCOMPARE(textOf(done.sidebar(), "planStatus"), Lang::txt("plan_tamamlandi"));
        // A completed plan can no longer be edited but can still be cancelled.
        QVERIFY(!done.sidebar()->findChild<QPushButton *>("planEdit"));
        QVERIFY(done.sidebar()->findChild<QPushButton *>("planCancel"));
        // Its analyses and results: counts and the pie, the score and start against end.
        done.state()->selectTab(PlanDetayState::AnalysisTab);
        QCOMPARE(done.tabContent()->objectName(), QStringLiteral("planAnalysisTab"));
        auto *pie = done.tabContent()->findChild<widget::PieChart *>("planConsumptionPie");
        QVERIFY(pie);
        // A slice stands for a share of the whole, so none may be below zero.
        for (const widget::PieSlice &slice : pie->slices())
            QVERIFY(slice.value >= 0);
        // One category for each of the plan's three days.
        QCOMPARE(done.tabContent()
                     ->findChild<widget::ColumnChart *>("planKcalChart")
                     ->categories()
                     .size(),
                 3);
        done.state()->selectTab(PlanDetayState::ResultsTab);
        QCOMPARE(textOf(done.tabContent(), "planResultScore"), QStringLiteral("4.5 / 5.0"));
        QVERIFY(done.tabContent()->findChildren<QWidget *>("planComparisonRow").size() >= 3);
        QCOMPARE(textOf(done.tabContent(), "planResultWeight"), QStringLiteral("88 kg"));
        // An unknown plan shows the not-found view.
        BeslenmePlanDetay missing("yokBoyle");
        // Waits on isLoading() and not on loaded(), which never becomes true when there is no
        // plan.
        QTRY_VERIFY(!missing.state()->isLoading());
        QCOMPARE(missing.shownView(), missing.errorView());
    }

    // The chosen day is read from each reload, so the second insertion lands next to it too.
    void daysInsertedAndDeletedTwice()
    {
        // Opened in the window, because confirm() looks for its dialog there.
        QPointer<BeslenmePlanDetay> page = open(new BeslenmePlanDetay("planEmreAktif"), "plan");
        QTRY_VERIFY(page && loaded(*page));
        page->state()->selectTab(PlanDetayState::ContentTab);
        // The middle day, so that there is a day on either side of it.
        page->state()->selectGroup("planEmreAktifG2");
        QStringList added;
        for (int round = 0; round < 2; ++round) {
            const QStringList ids = dayIdsOf(*page->state());
            // The button is fetched again in each round, as the page may have built a new one
            // after the reload.
            qobject_cast<QPushButton *>(page->beforeButton())->click();
            QTRY_VERIFY(loaded(*page) && dayIdsOf(*page->state()).size() == ids.size() + 1);
            const QStringList now = dayIdsOf(*page->state());
            const int chosen = page->state()->selectedGroupIndex();
            // The chosen day is the same one although its index has moved: 1 at first, 2 after one
            // insertion, 3 after the second.
            QCOMPARE(now.at(chosen), QStringLiteral("planEmreAktifG2"));
            // The day right before the chosen one is the one just added.
            QVERIFY(!ids.contains(now.at(chosen - 1)));
            added.append(now.at(chosen - 1));
        }
        // With two days put in front of it, the second day is now the fourth, and the strip has 3
        // + 2 = 5 days.
        QCOMPARE(page->state()->selectedGroup()->value("sira").toInt(), 4);
        QCOMPARE(page->dayStrip()->count(), 5);
        // Deleting the chosen day chooses the first one, which goes next.
        for (int round = 0; round < 2; ++round) {
            // The order is now G1, first added, second added, G2, G3. Round one deletes G2 and the
            // choice falls back to G1; round two deletes G1.
            const int count = int(page->state()->planGroups().size());
            qobject_cast<QPushButton *>(page->deleteDayButton())->click();
            // Deleting asks first; without the confirmation the count would never drop.
            confirm();
            QTRY_VERIFY(loaded(*page) && page->state()->planGroups().size() == count - 1);
        }
        QCOMPARE(dayIdsOf(*page->state()),
                 (QStringList{added.at(0), added.at(1), QStringLiteral("planEmreAktifG3")}));
        QCOMPARE(page->state()->selectedGroupIndex(), 0);
        // The last day is number 3 again, not 5: the days are numbered anew without gaps.
        QCOMPARE(page->state()->planGroups().at(2).value("sira").toInt(), 3);
        m_window->navigator->pop();
    }

    void settingsSaveAndReload()
    {
        QPointer<BeslenmePlanDetay> page = open(new BeslenmePlanDetay("planEmreAktif"), "plan");
        QTRY_VERIFY(page && loaded(*page));
        page->sidebar()->findChild<QPushButton *>("planEdit")->click();
        BeslenmePlanGuncelle *form = nullptr;
        QTRY_VERIFY((form = m_window->navigator->topPage()->findChild<BeslenmePlanGuncelle *>()));
        // The form opens filled in with the plan's present values.
        QCOMPARE(form->formView()->field("name")->text(),
                 page->state()->plan()->value("name").toString());
        // A blank name is refused before anything is sent.
        form->formView()->field("name")->setText("   ");
        core::fireAndForget(form->save(), "save");
        // Had the form accepted the name, it would be saving at this point.
        QVERIFY(!form->isSaving());
        // Blanks around the name are dropped and the decimal comma is read: the plan comes back
        // with "Ocak planı" and 2.5.
        form->formView()->field("name")->setText(" Ocak planı ");
        form->formView()->field("waterIntake")->setText("2,5");
        core::fireAndForget(form->save(), "save");
        // The detail page below reloads after the save, so the new name is read from its state and
        // not from the form.
        QTRY_VERIFY(page && loaded(*page) &&
                    page->state()->plan()->value("name").toString() == "Ocak planı");
        QCOMPARE(page->state()->plan()->value("waterIntake").toDouble(), 2.5);
        m_window->navigator->pop();
    }

    void cancellingClosesThePage()
    {
        QPointer<BeslenmePlanDetay> page = open(new BeslenmePlanDetay("planEmreAktif"), "plan");
        QTRY_VERIFY(page && loaded(*page));
        page->sidebar()->findChild<QPushButton *>("planCancel")->click();
        confirm();
        // The page closes itself after the confirmation, with no pop() from the test.
        QTRY_VERIFY(!page);
        QTRY_COMPARE(m_window->navigator->depth(), 1);
        // The record stays in the store and is only marked as removed.
        QVERIFY(m_standin->store()
                    .get(kDemo, "BeslenmePlan", "planEmreAktif")
                    ->fields["remove"]
                    .toBool());
        // All three fields are set back, because renders() opens this plan once more as an active
        // one.
        m_standin->store().update(kDemo, "BeslenmePlan", "planEmreAktif",
                                  {{"remove", false}, {"isActive", true}, {"status", "active"}});
    }

    void measurementForm()
    {
        // Weight over height in metres squared, to one decimal: 81 / (1.80 × 1.80) = 81 / 3.24 =
        // 25.0.
        QCOMPARE(olcumBmi("180", "81"), std::optional<QString>("25.0"));
        // 65 / 2.89 = 22.49, which is rounded to 22.5.
        QCOMPARE(olcumBmi("170", "65"), std::optional<QString>("22.5"));
        // A decimal comma is read as well: 72.5 / 3.24 = 22.38, written 22.4.
        QCOMPARE(olcumBmi("180", "72,5"), std::optional<QString>("22.4"));
        // Text that is no number gives no result, and neither does a height of 0, which could not
        // be divided by.
        QCOMPARE(olcumBmi("170", "abc"), std::nullopt);
        QCOMPARE(olcumBmi("0", "72"), std::nullopt);
        QPointer<OlcumEkle> page =
            open(new OlcumEkle(core::ServerRecord("_User", {{"objectId", "musteri001"}})));
        QTRY_VERIFY(page);
        // This text stays until both height and weight can be read.
        QCOMPARE(page->bmiLabel()->text(), QStringLiteral("Hesaplanacak"));
        page->field("boy")->setText("180");
        core::fireAndForget(page->save(), "save");
        QVERIFY(!page->isSaving()); // no weight: refused
        page->field("kilo")->setText("81");
        // The index follows the typing; no save is needed for it.
        QCOMPARE(page->bmiLabel()->text(), QStringLiteral("25.0"));
        const QJsonObject body = page->body();
        QCOMPARE(body["bel"].toString(), QString());
        QCOMPARE(body["bmi"].toString(), QStringLiteral("25.0"));
        QVERIFY(!body["olcumTarih"].toString().isEmpty());
        // The field has to be there with a null value: for a missing key QJsonValue is undefined,
        // and isNull() would be false.
        QVERIFY(body["dosya1"].isNull());
        core::fireAndForget(page->save(), "save");
        // A successful save closes the page, and the pointer turns null.
        QTRY_VERIFY(!page);
        // Exactly one: the member had no measurement before. It stays stored, so the next test
        // counts from what it finds.
        QCOMPARE(m_standin->store()
                     .list(kDemo, "VucutOlcum", {.equals = {{"userId", "musteri001"}}})
                     .size(),
                 1);
    }

    void measurementFormNumbers()
    {
        QPointer<OlcumEkle> page =
            open(new OlcumEkle(core::ServerRecord("_User", {{"objectId", "musteri001"}})));
        QTRY_VERIFY(page);
        page->field("boy")->setText("180");
        page->field("kilo")->setText("72,5");
        // Number fields lose their blanks and get a decimal point, " 80,25 " becoming "80.25". The
        // two text fields keep their commas, so the replacement must not touch them.
        page->field("bel")->setText(" 80,25 ");
        page->field("fizikselAktivite")->setText("Haftada 3 gün, yürüyüş");
        page->field("aciklama")->setText("sabah, aç karnına");
        QCOMPARE(page->bmiLabel()->text(), QStringLiteral("22.4"));
        QCOMPARE(page->refusal(), std::nullopt);
        const QJsonObject body = page->body();
        QCOMPARE(body["kilo"].toString(), QStringLiteral("72.5"));
        QCOMPARE(body["bel"].toString(), QStringLiteral("80.25"));
        QCOMPARE(body["bmi"].toString(), QStringLiteral("22.4"));
        QCOMPARE(body["kalca"].toString(), QString()); // blank goes as an empty text
        // Needed beside the comparison above, since a missing field would read as an empty text
        // too.
        QVERIFY(body.contains("kalca"));
        QCOMPARE(body["fizikselAktivite"].toString(), QStringLiteral("Haftada 3 gün, yürüyüş"));
        QCOMPARE(body["aciklama"].toString(), QStringLiteral("sabah, aç karnına"));

        // A number field that reads as no number is refused by its name and nothing is sent.
        const qsizetype stored =
            m_standin->store()
                .list(kDemo, "VucutOlcum", {.equals = {{"userId", "musteri001"}}})
                .size();
        page->field("boy")->setText("abc");
        // An unreadable height also takes back the index shown a moment ago.
        QCOMPARE(page->bmiLabel()->text(), QStringLiteral("Hesaplanacak"));
        QVERIFY(page->refusal().has_value());
        QVERIFY(page->refusal()->contains(Lang::txt("boy")));
        // Put right first, so the next refusal can only be about the other field.
        page->field("boy")->setText("180");
        // A number with its unit behind it is refused as a whole; the 2.5 is not picked out of it.
        page->field("kemikKutlesi")->setText("2.5 kg");
        QVERIFY(page->refusal()->contains(Lang::txt("kemikKutlesi")));
        core::fireAndForget(page->save(), "save");
        QVERIFY(!page->isSaving());
        QCOMPARE(m_standin->store()
                     .list(kDemo, "VucutOlcum", {.equals = {{"userId", "musteri001"}}})
                     .size(),
                 stored);
        // The same field with a plain number is accepted, and with it the whole form.
        page->field("kemikKutlesi")->setText("2,5");
        core::fireAndForget(page->save(), "save");
        QTRY_VERIFY(!page);
        const QList<standin::Record> after =
            m_standin->store().list(kDemo, "VucutOlcum", {.equals = {{"userId", "musteri001"}}});
        QCOMPARE(after.size(), stored + 1);
        bool found = false;
        // The member has other measurements by now and their order is not relied on, so all of
        // them are searched for the new value.
        for (const auto &saved : after)
            found = found || saved.fields.value("kemikKutlesi").toString() == "2.5";
        QVERIFY(found);
    }

    void renders_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("wide") << QSize(1366, 768) << "tr";
        QTest::newRow("narrow") << QSize(700, 900) << "tr";
        QTest::newRow("arabic") << QSize(1366, 768) << "ar";
    }
    void renders()
    {
        // Stands before any page is built, so without the directory each data row ends here at
        // once.
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR is not set");
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        const QString tag = language + u'-';
        // The completed plan is used because only it has the results tab as well.
        BeslenmePlanDetay page("planEmreBiten");
        page.resize(size);
        page.show();
        QTRY_VERIFY(loaded(page));
        testsupport::renderAt(page, tag + QStringLiteral("plan-bilgi"), size);
        page.state()->selectTab(PlanDetayState::ContentTab);
        testsupport::renderAt(page, tag + QStringLiteral("plan-icerik"), size);
        // Changed before the picture from halfway down, so that one shows the plan details in
        // their other state.
        page.state()->togglePlanDetails();
        if (auto *scroll = qobject_cast<QScrollArea *>(page.fullView()))
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
        testsupport::renderAt(page, tag + QStringLiteral("plan-icerik-orta"), size);
        page.state()->selectTab(PlanDetayState::AnalysisTab);
        testsupport::renderAt(page, tag + QStringLiteral("plan-analiz"), size);
        page.state()->selectTab(PlanDetayState::ResultsTab);
        // Back to the top; the position from the earlier picture would otherwise cut off the start
        // of the results.
        if (auto *scroll = qobject_cast<QScrollArea *>(page.fullView()))
            scroll->verticalScrollBar()->setValue(0);
        testsupport::renderAt(page, tag + QStringLiteral("plan-sonuc"), size);
        // An active plan for the day buttons a completed one lacks. The name hides the open()
        // helper for the rest of this test.
        BeslenmePlanDetay open("planEmreAktif");
        QTRY_VERIFY(loaded(open));
        open.state()->selectTab(PlanDetayState::ContentTab);
        testsupport::renderAt(open, tag + QStringLiteral("plan-acik-icerik"), size);

        BeslenmePlanlari plans(core::ServerRecord("_User", {{"objectId", "musteri002"}}));
        plans.resize(size);
        plans.show();
        QTRY_VERIFY(!plans.isLoading());
        testsupport::renderAt(plans, tag + QStringLiteral("planlar"), size);

        // This member must be without an active plan, or the page would show the refusal and
        // formView() would stay null.
        BeslenmePlanOlustur form(core::ServerRecord("_User", {{"objectId", "musteri006"}}));
        form.resize(size);
        form.show();
        QTRY_VERIFY(!form.isLoading() && form.formView());
        testsupport::renderAt(form, tag + QStringLiteral("plan-olustur"), size);

        // Built from the plan the first page has already loaded, so there is no load to wait for.
        BeslenmePlanGuncelle update(*page.state()->plan());
        testsupport::renderAt(update, tag + QStringLiteral("plan-guncelle"), size);
        OlcumEkle olcum(core::ServerRecord("_User", {{"objectId", "musteri001"}}));
        testsupport::renderAt(olcum, tag + QStringLiteral("olcum-ekle"), size);
    }
};

// Supplies main(); the .moc include after it is needed because the class with Q_OBJECT stands in
// this .cpp file.
QTEST_MAIN(TestBeslenmePlanPages)
#include "tst_beslenme_plan_pages.moc"
