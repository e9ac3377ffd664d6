// The food list: the first category's foods at once, simple and detailed cards painted from
// the same records (switching sends nothing), the values a card shows, a failed load shown with
// a retry, and of two overlapping category loads only the latest shown. With STRAVON_RENDER_DIR
// set, the list, the food form and a lookup editor are written as PNG files at 1366×768 and
// 700×900, in Turkish and in Arabic.
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/diyetisyen/api/diyetisyen_api.h"
#include "module/diyetisyen/notifier/besin_ekle_notifier.h"
#include "module/diyetisyen/public/besinler.h"
#include "module/diyetisyen/public/beslenme_lookups.h"
#include "module/diyetisyen/view/page/besin_card_delegate.h"
#include "module/diyetisyen/view/page/besin_ekle_page.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/answer_hold.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "widget/button/s_button.h"
#include "widget/theme_fixture.h"

#include <QDir>
#include <QJsonArray>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace diyetisyen;
using core::Lang;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

// Keeps the order of layout.parts, so the comparisons below check the sequence as well as the
// texts. A part with a second text is joined by a bar: a tile with "0" and "kcal" reads "0|kcal",
// a part without one reads as its first text alone.
QStringList textsOf(const BesinCardLayout &layout, BesinCardPart::Kind kind)
{
    QStringList texts;
    for (const BesinCardPart &part : layout.parts) {
        if (part.kind == kind)
            texts.append(part.text2.isEmpty() ? part.text : part.text + u'|' + part.text2);
    }
    return texts;
}

using FoodList = std::unique_ptr<recordlist::RecordListPage>;

// The food list as the module opens it, loading; `calls` replace the server's where set.
FoodList foodList(recordlist::Calls calls = {})
{
    // The calls are set before start(), because start() begins the first load and a replacement
    // given after it would miss that load.
    auto page = std::make_unique<recordlist::RecordListPage>(besinlerDescriptor());
    page->notifier().setCalls(std::move(calls));
    diyetisyen::composeFoodList(*page);
    page->start();
    return page;
}

bool isLoading(const FoodList &page)
{
    return page->notifier().isLoading();
}

// Returns a reference and no copy, so each use reads what the notifier holds at that moment.
const QList<QJsonObject> &foods(const FoodList &page)
{
    return page->notifier().records();
}

// The categories must have arrived before this is called: at() does not accept an index beyond the
// end of the list.
QString categoryIdAt(const FoodList &page, int index)
{
    return page->notifier().scopes().at(index).value("objectId").toString();
}

// Starts the load and returns without waiting for the answer. Callers poll isLoading() afterwards,
// and the overlap test depends on being able to start a second load while the first is still out.
void selectCategory(const FoodList &page, int index)
{
    core::fireAndForget(page->notifier().selectScope(index), "test category");
}

// Null when the page has no button of this object name, which is why the first test checks the
// pointer before using it.
QToolButton *viewToggle(const FoodList &page)
{
    return page->findChild<QToolButton *>(QStringLiteral("besinlerViewToggle"));
}

// The cast gives null if the page paints its cards with another delegate; the callers use the
// result unchecked.
BesinCardDelegate *cardsOf(const FoodList &page)
{
    return qobject_cast<BesinCardDelegate *>(page->cards());
}

} // namespace

class TestBeslenmeBesinler : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    // One server serves the whole class, so request counts are compared with a number taken inside
    // the same test and not with a fixed total.
    std::unique_ptr<StandinFixture> m_standin;
    // Built anew by init() for each test function and for each data row of renders().
    std::unique_ptr<SignedInApp> m_app;

private slots:
    void initTestCase()
    {
        // When a check in here fails, Qt Test runs none of the test functions.
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanupTestCase() { m_standin.reset(); }
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        m_app = SignedInApp::withServer(*m_standin, Staff::admin(),
                                        {.userId = StandinFixture::kAdminUserId});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        // Each test begins in Turkish, whatever language the one before it used.
        Lang::load(QStringLiteral("tr"));
    }
    void cleanup()
    {
        // Taken down in the reverse of the order in init(): the app goes while the theme still
        // stands.
        m_app.reset();
        m_theme.reset();
    }

    void firstCategoryAndBothCardKinds()
    {
        FoodList page = foodList();
        // Sized and shown before anything is measured, since visualRect() only gives a real card
        // height once the view is laid out.
        page->resize(1000, 700);
        page->show();
        QTRY_VERIFY(!isLoading(page));
        QCOMPARE(page->notifier().scopes().size(), 7);
        // Nobody has chosen a category yet; the page takes the first one itself when the
        // categories arrive.
        QCOMPARE(page->notifier().scope()->value("objectId").toString(), categoryIdAt(page, 0));
        QVERIFY(!foods(page).isEmpty());
        QCOMPARE(page->shownPanel(), page->listView());
        QCOMPARE(page->scopeButtons().size(), 7);
        QVERIFY(page->scopeButtons().first()->isActive());
        QVERIFY(page->addButton());
        QVERIFY(!page->deleteArea(0).isNull());
        // Taken once the first load is over, so a request belonging to that load cannot be counted
        // against the toggle.
        const int sent = int(m_standin->requestLog().size());
        QToolButton *toggle = viewToggle(page);
        QVERIFY(toggle);
        // The tooltip names the view a click leads to and not the present one: it says detailed
        // while the simple cards are shown.
        QCOMPARE(toggle->toolTip(), Lang::txt("detayli_gorunum"));
        const int simpleHeight = page->listView()->visualRect(page->model()->index(0)).height();
        toggle->click();
        QVERIFY(cardsOf(page)->detailed());
        QCOMPARE(toggle->toolTip(), Lang::txt("basit_gorunum"));
        // The detailed card is measured anew, not kept at the simple card's height.
        QTRY_VERIFY(page->listView()->visualRect(page->model()->index(0)).height() != simpleHeight);
        toggle->click();
        QVERIFY(!cardsOf(page)->detailed());
        QCOMPARE(toggle->toolTip(), Lang::txt("detayli_gorunum"));
        // Two switches later the count is still the same: both card kinds come from the records
        // already held.
        QCOMPARE(int(m_standin->requestLog().size()), sent);
        // Tapping the chosen category again loads it again.
        selectCategory(page, 0);
        QTRY_VERIFY(!isLoading(page));
        // Exactly one more: a reload that asked for the categories as well would make it at least
        // two.
        QCOMPARE(int(m_standin->requestLog().size()), sent + 1);
    }

    void cardValues()
    {
        const QFont font;
        // Empty inputs were saved as 0: four tiles, the detailed title without chips.
        const QJsonObject zeros{{"name", ""},    {"calori", 0},
                                {"protein", 0},  {"carbohydrate", 0},
                                {"fat", 0},      {"seker", 0},
                                {"lif", 0},      {"doymusYag", 0},
                                {"transYag", 0}, {"vitamins", QJsonObject{{"b17", 3}, {"c", 25}}}};
        // A stored 0 counts as a value here, so no tile is dropped. The calories are written
        // without a decimal, the other three with one: "0|kcal" but "0.0|g".
        const BesinCardLayout simple = besinCardLayout(zeros, 600, false, font);
        QCOMPARE(textsOf(simple, BesinCardPart::tile),
                 (QStringList{"0|kcal", "0.0|g", "0.0|g", "0.0|g"}));
        // The name is present but empty, and the card puts the text for an unnamed food in its
        // place.
        QCOMPARE(textsOf(simple, BesinCardPart::name), QStringList{Lang::txt("isimsiz_besin")});
        const BesinCardLayout detailed = besinCardLayout(zeros, 600, true, font);
        QCOMPARE(textsOf(detailed, BesinCardPart::sectionTitle),
                 (QStringList{Lang::txt("temel_besin_degerleri"), Lang::txt("detayli_degerler"),
                              Lang::txt("vitaminler")}));
        // One chip for each of the four main values, 0 or not. The zeros of seker, lif, doymusYag
        // and transYag give no chip, as the list of small chips below holds vitamins only.
        QCOMPARE(textsOf(detailed, BesinCardPart::detailChip).size(), 4);
        // An unknown vitamin code shows by its code; 25 is written 25.0.
        QCOMPARE(textsOf(detailed, BesinCardPart::smallChip),
                 (QStringList{"b17: 3.0 mg", Lang::txt("vitamin_c") + ": 25.0 mg"}));
        // None of the four main values: the header alone, the section title without chips.
        const QJsonObject bare{{"name", "Su"}, {"isDietFood", true}, {"vitamins", 5}};
        // Here vitamins is the number 5 and not an object; the layout has to pass over it, and no
        // vitamin title appears below.
        QVERIFY(textsOf(besinCardLayout(bare, 600, false, font), BesinCardPart::tile).isEmpty());
        QCOMPARE(textsOf(besinCardLayout(bare, 600, false, font), BesinCardPart::dietBadge),
                 QStringList{Lang::txt("diyet")});
        const BesinCardLayout bareDetailed = besinCardLayout(bare, 600, true, font);
        QCOMPARE(textsOf(bareDetailed, BesinCardPart::sectionTitle),
                 QStringList{Lang::txt("temel_besin_degerleri")});
        QVERIFY(textsOf(bareDetailed, BesinCardPart::detailChip).isEmpty());
    }

    void failedLoadsOfferARetry()
    {
        // Declared before the page, so it is still there for as long as the page may run the
        // lambda that counts in it.
        int asked = 0;
        FoodList page = foodList({.scopes = [&asked]() -> QCoro::Task<core::RestResult> {
            if (++asked == 1)
                co_return core::RestResult::failure(
                    QStringLiteral("İnternet bağlantınızı kontrol edin."));
            // From the second call on the real request is made, so the retry goes through the same
            // steps as an ordinary first load. The api object lives in the coroutine and lasts
            // until the answer is in.
            DiyetisyenKategoriApi api;
            co_return co_await api.kategoriler();
        }});
        // There is no error view until a load has failed, so its presence marks the end of the
        // first attempt.
        QTRY_VERIFY(page->errorView());
        QCOMPARE(page->shownPanel(), page->errorView());
        QVERIFY(!isLoading(page));
        QVERIFY(page->scopeButtons().isEmpty());
        // Nothing to add a food to before the categories are there.
        QVERIFY(!page->addButton()->isEnabled());
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        // Not loading was already true before the click, so the list panel has to be part of the
        // condition.
        QTRY_VERIFY(!isLoading(page) && page->shownPanel() == page->listView());
        // Waited for separately, as the old error view may outlast the change of panel.
        QTRY_VERIFY(!page->errorView());
        // The first load and the one retry; the page does not ask again by itself after a failure.
        QCOMPARE(asked, 2);
        QCOMPARE(page->scopeButtons().size(), 7);
        QVERIFY(page->addButton()->isEnabled());
    }

    void onlyTheLatestCategoryIsShown()
    {
        // Outlives the page, whose food loads all run through it.
        testsupport::AnswerHold hold;
        FoodList page =
            foodList({.listIn = [&hold](QString categoryId) -> QCoro::Task<core::RestResult> {
                DiyetisyenBesinApi api;
                co_return co_await hold.pass(api.kategoridenBesinler(std::move(categoryId)));
            }});
        // The first category's foods must be in before holdNext(), or their answer would be the
        // one held back.
        QTRY_VERIFY(!isLoading(page));
        hold.holdNext();
        selectCategory(page, 1);
        // Makes sure the hold has caught category 1; choosing category 2 earlier could let the
        // wrong answer be held.
        QTRY_VERIFY(hold.isHolding());
        selectCategory(page, 2);
        // Loading ends with the latest request, though the answer for category 1 is still out.
        QTRY_VERIFY(!isLoading(page));
        // Read from the record itself: an active button alone would not prove that the foods under
        // it belong to that category.
        const QString shown = foods(page).first().value("categoryId").toString();
        QCOMPARE(shown, categoryIdAt(page, 2));
        QVERIFY(page->scopeButtons().at(2)->isActive());
        QVERIFY(!page->scopeButtons().at(1)->isActive());
        hold.release();
        // The first category, category 2 and the late category 1 make three. Without this wait the
        // last comparison would run before the late answer could have changed anything.
        QTRY_COMPARE(hold.passed(), 3);
        QCOMPARE(foods(page).first().value("categoryId").toString(), shown);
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
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Set before any page is built, so texts and layout direction are in that language from
        // the start.
        const testsupport::LanguageScope scope(language);
        const QString tag = language + u'-';
        FoodList list = foodList();
        list->resize(size);
        list->show();
        QTRY_VERIFY(!isLoading(list) && !foods(list).isEmpty());
        QCOMPARE(list->layoutDirection(), scope.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        testsupport::renderAt(*list, tag + QStringLiteral("besinler-basit"), size);
        viewToggle(list)->click();
        testsupport::renderAt(*list, tag + QStringLiteral("besinler-detayli"), size);
        // The edit button of the first card is inside the card, on the reading direction's end.
        const QRect edit = list->editArea(0);
        QVERIFY(list->listView()->viewport()->rect().contains(edit));
        if (scope.rightToLeft())
            QVERIFY(edit.center().x() < size.width() / 2);
        else
            QVERIFY(edit.center().x() > size.width() / 2);

        DiyetisyenBesinApi api;
        // From here on `foods` is this answer and hides the helper of the same name. waitFor()
        // keeps the event loop running until the answer is in.
        const core::RestResult foods = QCoro::waitFor(api.kategoridenBesinler("besinKatKuru"));
        // value(2) gives an empty record instead of stopping when the category has fewer than
        // three foods.
        BesinEklePage form(foods.items.value(2), std::nullopt);
        // Set before show(), so the form is built without a pause; form() stays null until then.
        form.state().setSettleDelay(std::chrono::milliseconds(0));
        form.resize(size);
        form.show();
        QTRY_VERIFY(form.form());
        testsupport::renderAt(form, tag + QStringLiteral("besin-formu"), size);
        // Halfway down, for the fields below the first screen. If everything fits, the maximum is
        // 0 and the picture shows the top again.
        if (auto *scroll = form.findChild<QScrollArea *>())
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
        testsupport::renderAt(form, tag + QStringLiteral("besin-formu-orta"), size);

        recordlist::RecordListPage meals(ogunDescriptor());
        composeBeslenmeLookupPage(meals);
        meals.start();
        meals.resize(size);
        meals.show();
        QTRY_VERIFY(!meals.notifier().isLoading());
        testsupport::renderAt(meals, tag + QStringLiteral("ogunler"), size);
    }
};

// Supplies main(). Q_OBJECT stands in a .cpp file, so the .moc include that follows is needed for
// the class to have its meta-object.
QTEST_MAIN(TestBeslenmeBesinler)
#include "tst_beslenme_besinler.moc"
