// The food form over the stand-in: a food with tags, nutrients (one typed with a decimal
// comma), a vitamin, a mineral and two portions is saved, shows in both card kinds, reopens
// with the same values and is deleted from the list. A system food opens read-only. The
// mended faults: an unreadable number refuses the save naming its field, a failed preparation
// shows its error with a retry before any form, the portion dialog needs a unit and a positive
// amount, and a save answer that arrives after the page was closed closes no other page.
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/diyetisyen/api/diyetisyen_api.h"
#include "module/diyetisyen/model/plan_helper.h"
#include "module/diyetisyen/notifier/besin_ekle_notifier.h"
#include "module/diyetisyen/public/besinler.h"
#include "module/diyetisyen/view/list/besin_card_delegate.h"
#include "module/diyetisyen/view/page/besin_chips.h"
#include "module/diyetisyen/view/page/besin_ekle_dialogs.h"
#include "module/diyetisyen/view/page/besin_ekle_page.h"
#include "page/manager.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/answer_hold.h"
#include "support/event_waits.h"
#include "support/module_registration.h"
#include "support/signed_in_app.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace diyetisyen;
using core::Lang;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using Text = BesinEkleNotifier::Text;

namespace {

// Waits until the form is ready (the state's short settling included).
bool formReady(const BesinEklePage &page)
{
    // A single look, not a wait: each caller puts it inside QTRY_VERIFY, which repeats it while
    // events run. The form is checked as well as the loading flag because loading can also end in
    // the error view, and then form() is null, as failedPreparationOffersARetry shows.
    return !page.state().isLoading() && page.form();
}

// Sets the text through the state's controller instead of sending key events, so a test does not
// depend on focus or on which input is scrolled into view.
void typeInto(BesinEklePage &page, Text which, const QString &text)
{
    page.state().input(which)->setText(text);
}

} // namespace

class TestBesinForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    // Lives from initTestCase to cleanupTestCase, longer than every m_app that is built against
    // it.
    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;
    // Holds the navigator the pages are pushed on and the caller widget they are opened from. It
    // is declared last and reset first, so open pages go while the app and the theme still exist.
    std::unique_ptr<testsupport::PageWindow> m_window;

    // Opens the form the way the app does, through the manager. A food opens it for that record, a
    // category alone starts a new food, and a state passed in lets a test replace single server
    // calls. The page is destroyed when it is closed, so callers keep the result in a QPointer.
    BesinEklePage *openForm(std::optional<core::ServerRecord> food, std::optional<QString> category,
                            BesinEkleNotifier *state = nullptr)
    {
        auto *page = state ? new BesinEklePage(state, std::move(food), std::move(category))
                           : new BesinEklePage(std::move(food), std::move(category));
        // Set before the page is opened, so the settling time is already zero when the page comes
        // up.
        page->state().setSettleDelay(std::chrono::milliseconds(0));
        // The lambda captures nothing and takes both pointers as parameters. Parameters are copied
        // into the coroutine's frame, while captures would live in the lambda object, a temporary
        // that is gone after this statement although the coroutine may still be suspended.
        core::fireAndForget(
            [](QWidget *page, QWidget *context) -> QCoro::Task<> {
                QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context);
                co_await std::move(opened);
            }(page, m_window->caller),
            "test form");
        // The page is returned before its preparation has finished. Wait for formReady() before
        // touching inputs, chips or dialogs.
        return page;
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        // A failure here makes Qt Test skip all test functions of the class, so none of them has
        // to check the server again.
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanupTestCase() { m_standin.reset(); }
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        m_app = SignedInApp::withServer(*m_standin, Staff::admin(),
                                        {.userId = StandinFixture::kAdminUserId});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        // Many expected texts are looked up with Lang::txt and some are written out in Turkish, so
        // the language has to be loaded before a test body runs.
        Lang::load(QStringLiteral("tr"));
        m_window = std::make_unique<testsupport::PageWindow>();
    }
    void cleanup()
    {
        // The reverse of the order in init(): the window and its pages first, then the app they
        // talk to, then the theme.
        m_window.reset();
        m_app.reset();
        m_theme.reset();
    }

    void foodRoundTripThroughTheServer()
    {
        // The QPointer turns null once the page is destroyed, and that is how this test later sees
        // that saving closed the form.
        QPointer<BesinEklePage> page = openForm(std::nullopt, QStringLiteral("besinKatCorba"));
        QTRY_VERIFY(page && formReady(*page));
        // Belongs to the page, so this reference must not be used after the save has closed it.
        BesinEkleNotifier &state = page->state();
        QCOMPARE(state.secilenKategori()->objectId(), QStringLiteral("besinKatCorba"));
        QVERIFY(!state.sistemBesini());

        // The blanks around the name are there on purpose: the food is looked up below as "Sınav
        // çorbası", so the name has to be trimmed on its way to the server.
        typeInto(*page, Text::ad, QStringLiteral("  Sınav çorbası "));
        typeInto(*page, Text::kalori, QStringLiteral("85"));
        // One number with a comma and one with a point. The protein has to come back as 12.5 and
        // the carbohydrate as 9.25, the text it was typed with.
        typeInto(*page, Text::protein, QStringLiteral("12,5"));
        typeInto(*page, Text::karbonhidrat, QStringLiteral("9.25"));
        typeInto(*page, Text::lif, QStringLiteral("3"));
        for (const auto &tap : QList<QPair<QString, QString>>{{"cuisine", "turkish"},
                                                              {"diet", "vegan"},
                                                              {"goal", "postür_duzeltme"},
                                                              {"meal", "lunch"},
                                                              {"health", "gout"},
                                                              {"allergen", "celery"}}) {
            // The chip is looked up again after the click, so the second check reads the group as
            // it is then and does not rely on this pointer.
            BesinChip *chip = page->chipGroup(tap.first)->chip(tap.second);
            QVERIFY2(chip, qPrintable(tap.second));
            chip->click();
            QVERIFY(page->chipGroup(tap.first)->chip(tap.second)->chosen());
        }
        // Tapping a chosen chip takes its code out; tapping again puts it at the end.
        page->chipGroup("diet")->chip("balanced")->click();
        // The list is vegan, balanced at this point. This tap leaves balanced alone and the next
        // one appends vegan, which gives balanced, vegan: the order is that of choosing, not that
        // of the chips on the page.
        page->chipGroup("diet")->chip("vegan")->click();
        page->chipGroup("diet")->chip("vegan")->click();
        QCOMPARE(state.selections().dietTypes, (QStringList{"balanced", "vegan"}));

        // Vitamin C: 25 shows as 25.0; iron typed with a decimal comma.
        core::fireAndForget(page->showDialog(int(BesinEkleDialog::Kind::vitamin)), "vitamin");
        QTRY_VERIFY(page->openDialog());
        page->openDialog()->choose(QStringLiteral("c"));
        page->openDialog()->amount()->setText(QStringLiteral("25"));
        // Saving may hide the dialog before it is destroyed, so the wait below accepts either
        // state as closed.
        page->openDialog()->save();
        QTRY_VERIFY(!page->openDialog() || !page->openDialog()->isVisible());
        QCOMPARE(page->vitaminChipTexts(),
                 QStringList{PlanHelper::getVitaminText(QStringLiteral("c")) + ": 25.0 mg"});
        core::fireAndForget(page->showDialog(int(BesinEkleDialog::Kind::mineral)), "mineral");
        // Visibility is part of the condition because the vitamin dialog may still exist, hidden.
        // A check for a non-null pointer alone could pick up that old dialog.
        QTRY_VERIFY(page->openDialog() && page->openDialog()->isVisible());
        page->openDialog()->choose(QStringLiteral("iron"));
        page->openDialog()->amount()->setText(QStringLiteral("2,7"));
        page->openDialog()->save();
        QTRY_COMPARE(page->mineralChipTexts(),
                     QStringList{PlanHelper::getMineralText(QStringLiteral("iron")) + ": 2.7 mg"});

        // Two portions.
        for (const auto &portion : QList<QPair<QString, QString>>{
                 {"porsiyonKase", "250"}, {"porsiyonYemekKasigi", "12,5"}}) {
            core::fireAndForget(page->showDialog(int(BesinEkleDialog::Kind::porsiyon)), "portion");
            // The kind is checked too: the mineral's chip can appear while its dialog is still up,
            // and the unit must not be chosen in that one.
            QTRY_VERIFY(page->openDialog() && page->openDialog()->isVisible() &&
                        page->openDialog()->kind() == BesinEkleDialog::Kind::porsiyon);
            page->openDialog()->choose(portion.first);
            // The portion amount has its own input in the form's state, unlike the vitamin and
            // mineral amounts, which are typed into the dialog's amount().
            state.input(Text::porsiyonMiktari)->setText(portion.second);
            page->openDialog()->save();
            QTRY_VERIFY(!page->openDialog() || !page->openDialog()->isVisible());
        }
        // The second amount was typed as 12,5 and is shown as 12.5, so a portion's text is already
        // normalised when it is added, not only when the food is saved.
        QCOMPARE(page->portionTexts(), (QStringList{"Kase / 250 " + Lang::txt("gr"),
                                                    "Yemek kaşığı / 12.5 " + Lang::txt("gr")}));
        // A copy taken before saving, because the state goes away with the page. It is the base of
        // the comparison after reopening.
        const BesinFormValues entered = state.values();

        core::fireAndForget(page->kaydet(), "save");
        // Only a successful save closes the form; a refused one leaves it open and this wait would
        // time out. Depth 1 then means that just the page below the form is left.
        QTRY_VERIFY(!page);
        QCOMPARE(m_window->navigator->depth(), 1);

        // Back from the server under its read keys.
        DiyetisyenBesinApi api;
        // Read through a separate API object, so the check sees what the server stored and not
        // what the form remembered. waitFor runs an event loop until the answer is there.
        const core::RestResult listed =
            QCoro::waitFor(api.kategoridenBesinler(QStringLiteral("besinKatCorba")));
        std::optional<core::ServerRecord> saved;
        for (const core::ServerRecord &food : listed.items) {
            if (food.get("name").toString() == QStringLiteral("Sınav çorbası"))
                saved = food;
        }
        QVERIFY(saved);
        QCOMPARE(saved->get("protein").toDouble(), 12.5);
        QCOMPARE(saved->get("transYag").toDouble(), 0.0);

        // Both card kinds show it: four tiles, then the detailed sections.
        const QFont font = QApplication::font();
        // The layout is plain data computed from the fields, a width, the detail flag and a font,
        // so both card kinds can be checked without painting a list.
        const BesinCardLayout simple = besinCardLayout(saved->fields(), 600, false, font);
        QCOMPARE(
            std::count_if(simple.parts.cbegin(), simple.parts.cend(),
                          [](const BesinCardPart &p) { return p.kind == BesinCardPart::tile; }),
            4);
        const BesinCardLayout detailed = besinCardLayout(saved->fields(), 600, true, font);
        QStringList small;
        QStringList titles;
        for (const BesinCardPart &part : detailed.parts) {
            if (part.kind == BesinCardPart::smallChip)
                small.append(part.text);
            if (part.kind == BesinCardPart::sectionTitle)
                titles.append(part.text);
        }
        QCOMPARE(titles,
                 (QStringList{Lang::txt("temel_besin_degerleri"), Lang::txt("detayli_degerler"),
                              Lang::txt("vitaminler"), Lang::txt("mineraller")}));
        // One small chip for vitamin C and one for iron.
        QCOMPARE(small.size(), 2);

        // It reopens with what was entered.
        QPointer<BesinEklePage> again = openForm(saved, std::nullopt);
        QTRY_VERIFY(again && formReady(*again));
        BesinFormValues reread = again->state().values();
        QCOMPARE(reread.protein, QStringLiteral("12.5"));
        QCOMPARE(reread.portions.at(1).birim, QStringLiteral("12.5"));
        // Starts from what was typed and then applies the changes that saving makes: the name is
        // trimmed, blank numbers become 0 and a decimal comma becomes a point.
        BesinFormValues expected = entered;
        expected.ad = expected.ad.trimmed();
        // Empty numbers were sent as 0 and come back as such.
        for (QString BesinFormValues::*field :
             {&BesinFormValues::yag, &BesinFormValues::seker, &BesinFormValues::doymusYag,
              &BesinFormValues::transYag, &BesinFormValues::hazirlanmaSuresi})
            expected.*field = QStringLiteral("0");
        expected.protein = QStringLiteral("12.5");
        expected.portions[1].birim = QStringLiteral("12.5");
        reread.vitamins = expected.vitamins; // one entry each, compared below
        // The maps are compared as numbers because their entries were typed as text: 25 has to be
        // 25.0 and 2,7 has to be 2.7. Both sides of the whole-form comparison then hold the same
        // maps, so it covers the other fields.
        QCOMPARE(again->state().selections().vitamins, (AmountMap{{"c", 25.0}}));
        QCOMPARE(again->state().selections().minerals, (AmountMap{{"iron", 2.7}}));
        reread.minerals = expected.minerals;
        QCOMPARE(reread, expected);
        m_window->navigator->pop();
        QTRY_VERIFY(!again);

        // Deleted from the list.
        auto *list = qobject_cast<recordlist::RecordListPage *>(createBesinlerPage());
        QVERIFY(list);
        core::fireAndForget(
            [](QWidget *page, QWidget *context) -> QCoro::Task<> {
                QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context);
                co_await std::move(opened);
            }(list, m_window->caller),
            "test list");
        recordlist::RecordListNotifier &foods = list->notifier();
        // A list that has not begun to load is not loading either, so the wait asks for records as
        // well.
        QTRY_VERIFY(!foods.isLoading() && !foods.records().isEmpty());
        int soups = -1;
        for (int i = 0; i < foods.scopes().size(); ++i) {
            if (foods.scopes().at(i).value("objectId").toString() ==
                QStringLiteral("besinKatCorba"))
                soups = i;
        }
        core::fireAndForget(foods.selectScope(soups), "soups");
        // Waits for the scope too: right after selectScope the flag alone could still describe the
        // previous category.
        QTRY_VERIFY(!foods.isLoading() &&
                    foods.scope()->value("objectId").toString() == "besinKatCorba");
        int row = -1;
        for (int i = 0; i < foods.records().size(); ++i) {
            if (foods.records().at(i).value("name").toString() == "Sınav çorbası")
                row = i;
        }
        QVERIFY(row >= 0);
        // Counted relative to this reading, so the test does not depend on how many soups the
        // server starts with.
        const int before = foods.records().size();
        core::fireAndForget(list->showDeleteDialog(foods.records().at(row)), "delete");
        widget::ConfirmDialog *confirm = nullptr;
        // The macro evaluates its expression again on each try, so the assignment repeats the
        // search until the dialog exists. The inner parentheses mark the assignment as intended.
        QTRY_VERIFY((confirm = m_window->window->findChild<widget::ConfirmDialog *>()));
        confirm->confirmButton()->click();
        QTRY_COMPARE(foods.records().size(), before - 1);
    }

    // Checks the lock at three levels: the controls that would change the food are not built, the
    // inputs accept no typing, and the state itself ignores changes.
    void systemFoodIsReadOnly()
    {
        DiyetisyenBesinApi api;
        const core::RestResult listed =
            QCoro::waitFor(api.kategoridenBesinler(QStringLiteral("besinKatSebze")));
        std::optional<core::ServerRecord> system;
        for (const core::ServerRecord &food : listed.items) {
            if (food.objectId() == QStringLiteral("besin001"))
                system = food;
        }
        QVERIFY(system);
        QPointer<BesinEklePage> page = openForm(system, std::nullopt);
        QTRY_VERIFY(page && formReady(*page));
        QVERIFY(page->state().sistemBesini());
        QVERIFY(page->systemWarning());
        // The buttons are not merely disabled: for a system food the page has none, so these
        // accessors return null.
        QVERIFY(!page->saveButton());
        QVERIFY(!page->vitaminButton());
        QVERIFY(!page->portionButton());
        const QStringList before = page->state().selections().dietTypes;
        // The diet chips are still shown for a system food, but a tap must leave the selection as
        // it was.
        page->chipGroup("diet")->chip("keto")->click();
        QCOMPARE(page->state().selections().dietTypes, before);
        // Calls the state directly, past the page's switch, so the refusal has to sit in the
        // notifier and not only in the widgets.
        page->state().setDiyetBesini(!page->state().selections().diyetBesini);
        QCOMPARE(page->state().selections().diyetBesini, system->get("isDietFood").toBool());
        QVERIFY(page->nutrientInput("kalori")->lineEdit()->isReadOnly());
    }

    void unreadableNumbersAreRefusedByName()
    {
        QPointer<BesinEklePage> page = openForm(std::nullopt, QStringLiteral("besinKatCorba"));
        QTRY_VERIFY(page && formReady(*page));
        typeInto(*page, Text::ad, QStringLiteral("Ad"));
        // The name and one portion are filled in so that the fat text is the only thing left to
        // refuse.
        page->state().addPorsiyon({QStringLiteral("porsiyonKase"), QStringLiteral("1"), QString()});
        typeInto(*page, Text::yag, QStringLiteral("bir buçuk"));
        const int sent = m_standin->requestCount(QStringLiteral("beslenme/besin/ekle"));
        // Gives the reason without sending anything, so the message can be read before kaydet() is
        // tried.
        const std::optional<QString> refusal = page->state().saveRefusal();
        QVERIFY(refusal);
        QVERIFY2(refusal->contains(Lang::txt(QStringLiteral("yag"))), qPrintable(*refusal));
        core::fireAndForget(page->kaydet(), "save");
        // A refused save leaves the form open and the request counter where it was.
        QVERIFY(page);
        QCOMPARE(m_standin->requestCount(QStringLiteral("beslenme/besin/ekle")), sent);
        // The checks come in the form's order: name first.
        typeInto(*page, Text::ad, QStringLiteral("   "));
        // The fat text is still unreadable here, so getting the name's message shows that the name
        // is checked before the numbers. It also shows that a name made of blanks counts as empty.
        QCOMPARE(page->state().saveRefusal(),
                 Lang::txt(QStringLiteral("besin_adi_bos_birakilamaz")));
    }

    void failedPreparationOffersARetry()
    {
        int asked = 0;
        // Only prepare is replaced; the other members keep what a default Calls gives them.
        BesinEkleNotifier::Calls calls;
        calls.prepare = [&asked]() -> QCoro::Task<core::RestResult> {
            // The first call fails without reaching the server and the next one asks the real
            // endpoint, so the same page goes through both outcomes.
            if (++asked == 1)
                co_return core::RestResult::failure(QStringLiteral("Sunucuya ulaşılamadı"));
            DiyetisyenBesinApi api;
            co_return co_await api.kayitHazirla();
        };
        QPointer<BesinEklePage> page =
            openForm(std::nullopt, QStringLiteral("besinKatCorba"), new BesinEkleNotifier(calls));
        QTRY_VERIFY(page && page->errorView());
        QVERIFY(!page->form());
        // isVisibleTo() asks whether the view would show if the page did, so the answer does not
        // depend on the state of the window around it.
        QVERIFY(page->errorView()->isVisibleTo(page));
        QVERIFY(page->retryButton());
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_VERIFY(page && formReady(*page));
        QVERIFY(!page->errorView());
        // The category given at opening has to survive the failed attempt, since the retry is not
        // given it again.
        QCOMPARE(page->state().secilenKategori()->objectId(), QStringLiteral("besinKatCorba"));
    }

    // The refusal column holds a text key, and an empty one means the portion is accepted. Then
    // birim is the amount text expected on the food: " 12,5 " loses its blanks and its comma and
    // is stored as 12.5.
    void portionDialogNeedsAUnitAndAnAmount_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("birim");
        QTest::newRow("no unit") << ""
                                 << "100"
                                 << "porsiyon_secin"
                                 << "";
        QTest::newRow("letters") << "porsiyonKase"
                                 << "abc"
                                 << "porsiyon_miktari_girin"
                                 << "";
        QTest::newRow("empty") << "porsiyonKase"
                               << ""
                               << "porsiyon_miktari_girin"
                               << "";
        // Zero is a readable number, yet it gets the same message as letters or an empty input,
        // because the amount has to be above 0.
        QTest::newRow("zero") << "porsiyonKase"
                              << "0"
                              << "porsiyon_miktari_girin"
                              << "";
        QTest::newRow("comma") << "porsiyonKase"
                               << " 12,5 "
                               << ""
                               << "12.5";
        QTest::newRow("whole") << "porsiyonKase"
                               << "150"
                               << ""
                               << "150";
    }
    void portionDialogNeedsAUnitAndAnAmount()
    {
        QFETCH(QString, unit);
        QFETCH(QString, amount);
        QFETCH(QString, refusal);
        QFETCH(QString, birim);
        QPointer<BesinEklePage> page = openForm(std::nullopt, std::nullopt);
        QTRY_VERIFY(page && formReady(*page));
        core::fireAndForget(page->showDialog(int(BesinEkleDialog::Kind::porsiyon)), "portion");
        QTRY_VERIFY(page->openDialog());
        // Kept in a QPointer to notice when this dialog is destroyed and to tell it from the
        // second one opened below.
        QPointer<BesinEkleDialog> dialog = page->openDialog();
        // A food without portions is offered the full set of units. The accepted rows check below
        // that a used one drops out.
        QCOMPARE(dialog->offered().size(), 7);
        dialog->choose(unit);
        page->state().input(Text::porsiyonMiktari)->setText(amount);
        dialog->save();
        if (refusal.isEmpty()) {
            QTRY_VERIFY(!dialog || !dialog->isVisible());
            QCOMPARE(page->state().selections().portions.size(), 1);
            QCOMPARE(page->state().selections().portions.first().birim, birim);
            // The unit now on the food is not offered again; the typed amount stays.
            core::fireAndForget(page->showDialog(int(BesinEkleDialog::Kind::porsiyon)), "again");
            // Waits for a dialog other than the first, which may still exist hidden when the
            // second is asked for.
            QTRY_VERIFY(page->openDialog() && page->openDialog() != dialog.data());
            QVERIFY(!page->openDialog()->offered().contains(unit));
            // The input keeps the raw text: in the comma row it still holds " 12,5 " while the
            // portion on the food says 12.5.
            QCOMPARE(page->state().input(Text::porsiyonMiktari)->text(), amount);
        } else {
            // A refusal keeps the dialog open with its message, so the user can correct the entry,
            // and adds nothing to the food.
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->refusalLabel()->text(), Lang::txt(refusal));
            QVERIFY(page->state().selections().portions.isEmpty());
        }
    }

    void vitaminDialog()
    {
        QPointer<BesinEklePage> page = openForm(std::nullopt, std::nullopt);
        QTRY_VERIFY(page && formReady(*page));
        // Zero, a negative number and text that is no number are refused with the same message.
        for (const QString &typed :
             {QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("x")}) {
            core::fireAndForget(page->showDialog(int(BesinEkleDialog::Kind::vitamin)), "vitamin");
            QTRY_VERIFY(page->openDialog() && page->openDialog()->isVisible());
            page->openDialog()->choose(QStringLiteral("d"));
            page->openDialog()->amount()->setText(typed);
            page->openDialog()->save();
            QCOMPARE(page->openDialog()->refusalLabel()->text(), Lang::txt("miktar_girin"));
            page->openDialog()->reject();
            // Waits until the page has let go of the dialog, so the next round cannot find the old
            // one and type into it.
            QTRY_VERIFY(!page->openDialog());
        }
        QVERIFY(page->state().selections().vitamins.isEmpty());
        // With every vitamin on the food nothing is offered and "ekle" asks for a choice.
        for (const auto &row : PlanHelper::getVitaminLabels())
            page->state().setAmount(&BesinFormValues::vitamins, row.first, 1.0);
        core::fireAndForget(page->showDialog(int(BesinEkleDialog::Kind::vitamin)), "vitamin");
        QTRY_VERIFY(page->openDialog() && page->openDialog()->isVisible());
        // Each code already on the food is left out of the offer, so the list is empty once all of
        // them are set.
        QVERIFY(page->openDialog()->offered().isEmpty());
        page->openDialog()->save();
        QCOMPARE(page->openDialog()->refusalLabel()->text(), Lang::txt("vitamin_secin"));
        page->openDialog()->reject();
    }

    void lateSaveAnswerClosesNothingElse()
    {
        // Declared before the page and the calls because the replaced add call refers to it.
        testsupport::AnswerHold hold;
        // Armed before the save, so the first answer that passes through is the one held back.
        hold.holdNext();
        BesinEkleNotifier::Calls calls;
        calls.add = [&hold](core::OrderedJsonObject body) {
            DiyetisyenBesinApi api;
            // The save goes to the real endpoint; only its answer is kept back until release().
            return hold.pass(api.addBesin(std::move(body)));
        };
        QPointer<BesinEklePage> page =
            openForm(std::nullopt, QStringLiteral("besinKatCorba"), new BesinEkleNotifier(calls));
        QTRY_VERIFY(page && formReady(*page));
        typeInto(*page, Text::ad, QStringLiteral("Geç yanıt"));
        page->state().addPorsiyon({QStringLiteral("porsiyonKase"), QStringLiteral("1"), QString()});
        core::fireAndForget(page->kaydet(), "save");
        // Leaving earlier would prove nothing: the save has to be waiting for its answer when the
        // page goes.
        QTRY_VERIFY(hold.isHolding());
        // The user leaves the form and opens another page.
        m_window->navigator->pop();
        QTRY_VERIFY(!page);
        auto *other = new QLabel(QStringLiteral("other"));
        QPointer<QLabel> otherGuard(other);
        core::fireAndForget(
            [](core::Navigator *navigator, QWidget *page) -> QCoro::Task<> {
                QCoro::Task<QVariant> pushed = navigator->push(page);
                co_await std::move(pushed);
            }(m_window->navigator, other),
            "other page");
        // Depth 2 is the page below plus the label. A late answer that closed the top page would
        // bring it down to 1.
        QTRY_COMPARE(m_window->navigator->depth(), 2);
        hold.release();
        // Makes sure the answer has gone through before the test looks for its effect.
        QTRY_COMPARE(hold.passed(), 1);
        // Something that must not happen gives no event to wait for, so the depth is watched for
        // 100 ms instead.
        QVERIFY(testsupport::expectNothingFor(
            std::chrono::milliseconds(100), [this] { return m_window->navigator->depth() != 2; }));
        // The depth alone would not tell whether it is still the same page on top; the guard shows
        // that the label itself is alive.
        QVERIFY(otherGuard);
    }
};

// QTEST_MAIN creates the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestBesinForm)
#include "tst_besin_form.moc"
