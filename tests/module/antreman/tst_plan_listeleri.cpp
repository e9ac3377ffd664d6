// A member's plan list, the new-plan dialog and the template lists against the stand-in: plans
// split into active and finished on a fixed clock, a late reply of an earlier load dropped, a
// failed load shown with a retry; the new plan's refusals in order, one plan per press, the
// template filling the form and its days copied; template copies (also to mobile) and creation,
// with refusals shown and dialogs kept open; the list permissions; the screens.

#include "antreman_test_views.h"
#include "app/app_assembly.h"
#include "core/i18n/lang.h"
#include "module/antreman/model/plan_document.h"
#include "module/antreman/view/page/plan/plan_dialogs.h"
#include "module/antreman/view/profile/profil_planlar.h"
#include "module/antreman/view/report/egzersiz_sablon_rapor.h"
#include "module/antreman/view/widget/yeni_user_plan_olustur.h"
#include "module/usersearch/public/user_select_popup.h"
#include "report/page/core_auto_report_page.h"
#include "support/language_scope.h"
#include "support/signed_in_app.h"
#include "support/widget_waits.h"
#include "widget/dialog/toast.h"
#include "widget/input/s_text_input.h"
#include "widget/theme_fixture.h"

#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace testsupport;
using namespace antreman;
using antremantest::lastToast;
using antremantest::saveShot;
using antremantest::typeInto;

namespace {

// Upper limit in milliseconds for the waits. The injected delay of 800 ms has to fit well inside
// it.
constexpr int kWait = 10000;
const QString kDemo = StandinFixture::kDemoAccountNo;

// A member record with just the two fields these tests set. isWoman matters to the new-plan
// dialog, which leaves out one health question for a man.
core::ServerRecord member(const QString &id, bool woman)
{
    return core::ServerRecord(QStringLiteral("_User"),
                              QJsonObject{{"objectId", id}, {"isWoman", woman}});
}

// Gives -1 while the list has no report page yet, which differs from a report with 0 rows. A wait
// for more than 0 rows therefore gets past both states.
int reportRows(EgzersizSablonRaporu &list)
{
    return list.reportPage() ? list.reportPage()->engine().rowModel()->rowCount() : -1;
}

} // namespace

class TestPlanListeleri : public QObject
{
    Q_OBJECT

    antremantest::PageFixture m_fixture;
    std::unique_ptr<StandinFixture> &m_standin = m_fixture.standin;

    void start(const QJsonObject &staff = Staff::admin()) { m_fixture.start(staff); }
    void inject(const QByteArray &method, const QString &path, int status, int delayMs = 0)
    {
        // Status 0 would leave the answer unchanged; the tests here inject refusals and failures,
        // and repeat the call afterwards to get the normal answer.
        m_fixture.inject(method, path, status, delayMs);
    }
    // Counts a member's plans in the store itself, so a plan made twice by a double press shows
    // even if the dialog reports one.
    qint64 plansOf(const QString &memberId)
    {
        standin::ListQuery query;
        query.equals = {{"userId", memberId}};
        return m_standin->store().list(kDemo, "AntremanPlan", query).size();
    }

private slots:
    void initTestCase() { m_fixture.startServer(); }
    void cleanup() { m_fixture.finish(); }
    void cleanupTestCase() { m_standin.reset(); }

    // One finished plan is enough for both tabs: moving the page's clock to before its end makes
    // the same plan active, without changing any data.
    void memberPlansInTabs()
    {
        start();
        ProfilPlanlar page(member("musteri003", true));
        page.resize(1366, 768);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), kWait);
        // plans() holds what was loaded and cards() just what the chosen tab shows, so there is
        // one plan here and yet no card on the active tab.
        QCOMPARE(page.plans().size(), 1);
        // planElif ended five days after the seeding: finished, with its days since the end.
        QVERIFY(page.cards().isEmpty());
        QCOMPARE(page.emptyState()->objectName(), QStringLiteral("aktifBos"));
        QVERIFY(page.emptyState()->findChild<YeniUserPlanOlustur *>());
        // Tab 1 holds the finished plans, tab 0 the active ones.
        page.selectTab(1);
        QCOMPARE(page.cards().size(), 1);
        QVERIFY(page.cards()
                    .first()
                    ->findChild<QLabel *>("planEnded")
                    ->text()
                    .contains(core::Lang::txt("gun_once_bitti")));
        // On a clock before its end the same plan is active, with its progress.
        const QDateTime end = *planDate(page.plans().first(), "expiryDate");
        // The clock is set to 20 days before the end. The cards are checked on the next line with
        // no wait, so the plans are sorted into the tabs again at once and without a load. The
        // date is captured by value because the page keeps the function.
        page.setClock([end] { return end.addDays(-20); });
        QVERIFY(page.cards().isEmpty());
        page.selectTab(0);
        QCOMPARE(page.cards().size(), 1);
        QVERIFY(page.cards().first()->findChild<QLabel *>("planPercent"));

        // Switching tabs sends nothing; a late answer of an earlier load loses.
        const int loads = m_standin->requestCount("antreman-planlari/musteri003", "GET");
        page.selectTab(1);
        page.selectTab(0);
        QCOMPARE(m_standin->requestCount("antreman-planlari/musteri003", "GET"), loads);
        inject("GET", "antreman/profil/antreman-planlari/musteri003", 500, 800);
        // The first request takes the injected failure and its 800 ms delay, so the earlier load
        // fails after the later one has succeeded. If that late answer were not dropped,
        // errorView() would be set below.
        QCoro::Task<> slow = page.load();
        QCoro::waitFor(page.load());
        QCoro::waitFor(std::move(slow));
        QVERIFY(!page.errorView());
        QCOMPARE(page.plans().size(), 1);

        // A failed load says why and offers a retry.
        inject("GET", "antreman/profil/antreman-planlari/musteri003", 500);
        QCoro::waitFor(page.load());
        QVERIFY(page.errorView());
        // A failed load leaves the plans of the last good one in place next to the error.
        QCOMPARE(page.plans().size(), 1);
        QTest::mouseClick(page.retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.errorView(), kWait);
    }

    // Fills the dialog step by step and reads the next refusal after each step, then presses twice
    // for a refused and for an accepted request. The callbacks write into locals that are declared
    // before the button, so they outlive it.
    void newPlanFromTemplate()
    {
        start();
        QString opened;
        int created = 0;
        YeniUserPlanOlustur button(QStringLiteral("Yeni"), member("musteri005", false),
                                   [&created] { ++created; });
        // Takes the place of opening the editor and records the id of the plan that would have
        // been opened.
        button.setEditorOpener([&opened](QWidget *, const QString &planId) { opened = planId; });
        button.resize(200, 40);
        button.show();
        YeniPlanDialog *dialog = button.open();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isLoading(), kWait);
        QVERIFY(dialog->templates().size() >= 3);
        QVERIFY(!dialog->findChild<QWidget *>("yeniPlanHealth4")); // not a woman

        // Refusals in the form's order.
        const auto refusal = [dialog] {
            // create() stops at the first thing missing and shows it before returning, so the text
            // can be read without a wait and each call tells which rule comes next.
            dialog->create();
            return lastToast(dialog);
        };
        QCOMPARE(refusal(), core::Lang::txt("plan_adi_girin"));
        typeInto(dialog, "yeniPlanName", " Kuvvet ");
        QCOMPARE(refusal(), core::Lang::txt("yas_girin"));
        // A word gets another message than an empty field.
        typeInto(dialog, "yeniPlanAge", "kırk");
        QCOMPARE(refusal(), core::Lang::txt("yas_tam_sayi"));
        typeInto(dialog, "yeniPlanAge", "33");
        QCOMPARE(refusal(), core::Lang::txt("tum_alanlari_doldurun"));

        // A template fills goal, level, days and description.
        int kuvvet = -1;
        for (int i = 0; i < dialog->shownTemplates().size(); ++i) {
            if (dialog->shownTemplates().at(i).value("objectId") == QStringLiteral("sablonKuvvet"))
                kuvvet = i;
        }
        // chooseTemplate() takes an index into the templates shown, not an id.
        dialog->chooseTemplate(kuvvet);
        QCOMPARE(dialog->form().hedef->objectId, QStringLiteral("kas yapma"));
        QCOMPARE(dialog->form().seviye->objectId, QStringLiteral("orta"));
        QCOMPARE(dialog->form().haftadaKacGun, QStringLiteral("3"));
        QCOMPARE(dialog->form().description, QStringLiteral("Temel kuvvet hareketleri"));
        // With name, age and the template's values in place, the dates are all that is left to
        // refuse.
        QCOMPARE(refusal(), core::Lang::txt("tarih_secin"));
        // Read once, so that all dates below are counted from the same day even if midnight passes
        // during the test.
        const QDate today = QDate::currentDate();
        dialog->setDates(today.addDays(10), today.addDays(5));
        QCOMPARE(refusal(), core::Lang::txt("baslangic_bitisten_sonra"));
        dialog->setDates(today, today.addDays(30));
        // Picked in the boxes, the end starts at the chosen start.
        auto *start = dialog->findChild<QDateEdit *>("yeniPlanStart");
        auto *end = dialog->findChild<QDateEdit *>("yeniPlanEnd");
        start->setDate(today.addDays(3));
        // The smallest date of the end box is one day before the start and stands for "no date
        // chosen". With the start on day 3 it is day 2, and setting the box to it leaves
        // expiryDate empty. Day 3 is the first real end.
        QCOMPARE(end->minimumDate(), today.addDays(2));
        end->setDate(today.addDays(2));
        QVERIFY(!dialog->form().expiryDate);
        QCOMPARE(refusal(), core::Lang::txt("tarih_secin"));
        end->setDate(today.addDays(40));
        QCOMPARE(*dialog->form().expiryDate, today.addDays(40));
        QCOMPARE(*dialog->form().startDate, today.addDays(3));

        // One press, one plan: the button is out of use until the answer.
        inject("POST", "antreman/profil/plan-olustur/musteri005", 400);
        dialog->create();
        QVERIFY(!dialog->createButton()->isEnabled());
        // A second press while the first request is on its way. The request count of 1 further
        // down shows that it sent nothing, and that none of the refusals above did either.
        dialog->create();
        QTRY_COMPARE_WITH_TIMEOUT(lastToast(dialog), QStringLiteral("Sunucu reddetti."), kWait);
        QVERIFY(dialog->isVisible() && dialog->createButton()->isEnabled());
        QCOMPARE(m_standin->requestCount("plan-olustur/musteri005", "POST"), 1);
        // Counted after the refused request, so the comparison below covers the two presses that
        // follow and nothing else.
        const qint64 before = plansOf("musteri005");
        dialog->create();
        dialog->create();
        // The id arrives through the editor opener once the plan has been made; the query for its
        // days needs it.
        QTRY_VERIFY_WITH_TIMEOUT(!opened.isEmpty(), kWait);
        QCOMPARE(plansOf("musteri005"), before + 1);
        QCOMPARE(created, 1);
        standin::ListQuery days;
        days.equals = {{"planId", opened}};
        // The template has one day, and the new plan has its own copy of it under its own id.
        QCOMPARE(m_standin->store().list(kDemo, "AntremanPlanGrup", days).size(), 1);
        // Waits until the button has let go of the closed dialog, so the next open() cannot meet
        // the old one.
        QTRY_VERIFY_WITH_TIMEOUT(!button.dialog(), kWait);

        // The texts come back at the next opening, the choices do not.
        YeniPlanDialog *again = button.open();
        QCOMPARE(again->form().name, QStringLiteral(" Kuvvet "));
        // Old choices and dates must not slip into a plan for another time, so they start empty
        // although the typed name is kept, blanks included.
        QVERIFY(!again->form().hedef && !again->form().sablonPlanId && !again->form().startDate);
        again->reject();
    }

    // withMemberSearch() gives one of two widgets: without a member a search popup that contains
    // the button, with a member the button itself.
    void newPlanWithoutAMember()
    {
        start();
        QWidget *trigger = YeniUserPlanOlustur::withMemberSearch(QStringLiteral("Yeni"), {}, {});
        // The widget has no parent here, so the test has to own it.
        std::unique_ptr<QWidget> owner(trigger);
        auto *popup = qobject_cast<usersearch::UserSelectPopup *>(trigger);
        QVERIFY(popup);
        auto *button = popup->findChild<YeniUserPlanOlustur *>();
        QVERIFY(button);
        // Without a member nothing opens; the member the search gives opens the dialog.
        QVERIFY(!button->open());
        // Plays the part of the search handing over the member it found.
        button->setUser(member("musteri006", false));
        YeniPlanDialog *dialog = button->open();
        QVERIFY(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isLoading(), kWait);
        dialog->reject();
        std::unique_ptr<QWidget> known(YeniUserPlanOlustur::withMemberSearch(
            QStringLiteral("Yeni"), member("musteri006", false), {}));
        QVERIFY(qobject_cast<YeniUserPlanOlustur *>(known.get()));
    }

    void templatePaging()
    {
        start();
        // Created before the dialog opens, because the dialog loads the templates on opening.
        for (int i = 0; i < 12; ++i)
            m_standin->store().create(
                kDemo, "AntremanSablon",
                {{"name", QStringLiteral("Sayfa %1").arg(i)}, {"mobile", false}});
        YeniUserPlanOlustur button(QStringLiteral("Yeni"), member("musteri001", true), {});
        YeniPlanDialog *dialog = button.open();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isLoading(), kWait);
        const int all = int(dialog->templates().size());
        // The 12 templates made here and at least three others, which is enough for more than one
        // page.
        QVERIFY(all > 14);
        QVERIFY(dialog->nextButton()->isVisibleTo(dialog) && dialog->nextButton()->isEnabled());
        QVERIFY(!dialog->previousButton()->isEnabled());
        // Lower case and a trailing blank still find "Sayfa 0" to "Sayfa 11". shownTemplates()
        // counts the matches over all pages, hence 12.
        dialog->setSearch(QStringLiteral("sayfa "));
        QCOMPARE(dialog->shownTemplates().size(), 12);
        // setPage() counts from 0 and the label from 1, so page 1 reads "2 / 2".
        dialog->setPage(1);
        QCOMPARE(dialog->pageLabel()->text(), QStringLiteral("2 / 2"));
        QVERIFY(!dialog->nextButton()->isEnabled());
        // Blanks count as no search: the whole list is back, and the page returns to the first
        // one.
        dialog->setSearch(QStringLiteral("   "));
        QCOMPARE(dialog->page(), 0);
        QCOMPARE(dialog->shownTemplates().size(), all);
        dialog->reject();
    }

    void templateListsCopyAndCreate()
    {
        start();
        EgzersizOzelSablonRaporu custom;
        custom.resize(1366, 768);
        custom.show();
        QTRY_VERIFY_WITH_TIMEOUT(reportRows(custom) > 0, kWait);
        QVERIFY(custom.createButton());

        // A blank copy name is refused; the name typed stays for the next copy.
        QJsonObject row{{"objectId", "sablonYagYakim"}, {"name", "Yağ Yakımı"}};
        // The second argument sends the copy to the mobile templates. The row has a name, but the
        // dialog does not fill it in, so saving straight away is refused.
        QPointer<QDialog> copy = custom.openCopy(row, true);
        static_cast<PlanCopyDialog *>(copy.data())->save();
        QCOMPARE(lastToast(copy), core::Lang::txt("plan_adini_yazin"));
        typeInto(copy, "planCopyName", "Yağ Mobil");
        inject("POST", "antreman/sablon/plan-kopyala/sablonYagYakim", 400);
        static_cast<PlanCopyDialog *>(copy.data())->save();
        QTRY_COMPARE_WITH_TIMEOUT(lastToast(copy), QStringLiteral("Sunucu reddetti."), kWait);
        QVERIFY(copy->isVisible());
        static_cast<PlanCopyDialog *>(copy.data())->save();
        QTRY_VERIFY_WITH_TIMEOUT((!copy || !copy->isVisible()), kWait);
        // The dialog has closed by now, so the success text is looked for on the window of the
        // list.
        QCOMPARE(lastToast(custom.window()), core::Lang::txt("plan_mobil_sablonlara_kopyalandi"));
        // The list keeps the name, not the dialog, which is how it can be there for the next copy.
        QCOMPARE(custom.copyName(), QStringLiteral("Yağ Mobil"));
        standin::ListQuery mobile;
        mobile.equals = {{"mobile", true}, {"name", "Yağ Mobil"}};
        QCOMPARE(m_standin->store().list(kDemo, "AntremanSablon", mobile).size(), 1);

        // A new template: the days must be a whole number from 1 to 7; a refusal keeps it open.
        QPointer<QDialog> create = custom.openCreate();
        auto *dialog = static_cast<PlanTemplateDialog *>(create.data());
        // The three choices are set in the list's form directly. They have to be there first, so
        // that the number of days is what the refusal below is about.
        custom.templateForm().cinsiyet = cinsiyetList().first();
        custom.templateForm().seviye = seviyeList().first();
        custom.templateForm().hedef = hedefList().first();
        typeInto(create, "templateName", "Yeni şablon");
        typeInto(create, "templateDays", "üç");
        dialog->save();
        QCOMPARE(lastToast(create), core::Lang::txt("haftada_kac_gun_1_7"));
        typeInto(create, "templateDays", " 4 ");
        inject("POST", "antreman/sablon/plan-olustur", 400);
        dialog->save();
        // The save button is hidden while the request is on its way, which rules out a second
        // press. The refusal brings it back.
        QVERIFY(!dialog->saveButton()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(lastToast(create), QStringLiteral("Sunucu reddetti."), kWait);
        QVERIFY(create->isVisible() && dialog->saveButton()->isVisible());
        const int rows = reportRows(custom);
        dialog->save();
        QTRY_VERIFY_WITH_TIMEOUT((!create || !create->isVisible()), kWait);
        // The list reads its rows again by itself after the creation, so the wait is for one more
        // row than before.
        QTRY_COMPARE_WITH_TIMEOUT(reportRows(custom), rows + 1, kWait);
    }

    void listPermissions()
    {
        // This staff has a permission for training programmes but not the one for editing
        // templates, so the list must offer no button for creating them.
        start(Staff().grant(QStringLiteral("antreman-profilAntremanProgrami")));
        EgzersizMobilSablonRaporu refused;
        refused.show();
        QVERIFY(!refused.createButton());
        // Drops the signed-in app and then the theme, so that start() can sign in another staff
        // within the same test.
        m_fixture.app.reset();
        m_fixture.theme.reset();
        start(Staff().grant(QStringLiteral("antreman-sablonDuzenle")));
        EgzersizMobilSablonRaporu allowed;
        allowed.show();
        QTRY_VERIFY_WITH_TIMEOUT(allowed.createButton(), kWait);
    }

    // Two languages and two sizes make four passes, each with pictures of the member's plans, the
    // new-plan dialog and the template list.
    void screens()
    {
        for (const QString &language : {QStringLiteral("tr"), QStringLiteral("ar")}) {
            const LanguageScope scope(language);
            start();
            for (const QSize size : {QSize(1366, 768), QSize(700, 900)}) {
                ProfilPlanlar plans(member("musteri001", true));
                plans.resize(size);
                plans.show();
                QTRY_VERIFY_WITH_TIMEOUT(!plans.isLoading(), kWait);
                // Has to hold before the picture is saved; the same check comes before the other
                // two.
                QVERIFY(laidOut(&plans));
                saveShot(plans, QStringLiteral("member-plans"), size, language);
                YeniPlanDialog *dialog = plans.newPlanButton()->open();
                QTRY_VERIFY_WITH_TIMEOUT(!dialog->isLoading(), kWait);
                QVERIFY(laidOut(dialog));
                saveShot(*dialog, QStringLiteral("new-plan"), size, language);
                // Closed before the template list is shown, so it does not stay open over the next
                // picture.
                dialog->reject();
                EgzersizOzelSablonRaporu list;
                list.resize(size);
                list.show();
                // The rows and the filter strip with its button: the strip is built anew on a
                // turn of its own after a change of the report, not with the rows.
                QTRY_VERIFY_WITH_TIMEOUT(reportRows(list) > 0 && list.createButton() &&
                                             list.createButton()->isVisible(),
                                         kWait);
                QVERIFY(laidOut(&list));
                saveShot(list, QStringLiteral("custom-templates"), size, language);
            }
            // The widgets of the inner loop are gone by now, so the app can be ended here and
            // started anew for the next language.
            cleanup();
        }
    }
};

// Makes this file a test program of its own, with its own main() and QApplication.
QTEST_MAIN(TestPlanListeleri)
#include "tst_plan_listeleri.moc"
