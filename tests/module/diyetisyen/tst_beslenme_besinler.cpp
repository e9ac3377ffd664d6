// The food list: the first category's foods at once, simple and detailed cards painted from
// the same records (switching sends nothing), the values a card shows, a failed load shown with
// a retry, and of two overlapping category loads only the latest shown. With STRAVON_RENDER_DIR
// set, the list, the food form and a lookup editor are written as PNG files at 1366×768 and
// 700×900, in Turkish and in Arabic.
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/diyetisyen/api/diyetisyen_api.h"
#include "module/diyetisyen/notifier/besin_ekle_notifier.h"
#include "module/diyetisyen/public/beslenme_lookups.h"
#include "module/diyetisyen/view/page/besin_card_delegate.h"
#include "module/diyetisyen/view/page/besin_ekle_page.h"
#include "module/diyetisyen/view/page/beslenme_besinler.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/answer_hold.h"
#include "support/language_scope.h"
#include "support/signed_in_app.h"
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

QStringList textsOf(const BesinCardLayout &layout, BesinCardPart::Kind kind)
{
    QStringList texts;
    for (const BesinCardPart &part : layout.parts) {
        if (part.kind == kind)
            texts.append(part.text2.isEmpty() ? part.text : part.text + u'|' + part.text2);
    }
    return texts;
}

void render(QWidget &widget, const QString &name, const QSize &size)
{
    const QString folder = qEnvironmentVariable("STRAVON_RENDER_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    widget.resize(size);
    widget.show();
    QCoreApplication::processEvents();
    widget.grab().save(folder + u'/' + name + u'-' + QString::number(size.width()) + u'x' +
                       QString::number(size.height()) + QStringLiteral(".png"));
}

} // namespace

class TestBeslenmeBesinler : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;

private slots:
    void initTestCase()
    {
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
        Lang::load(QStringLiteral("tr"));
    }
    void cleanup()
    {
        m_app.reset();
        m_theme.reset();
    }

    void firstCategoryAndBothCardKinds()
    {
        BeslenmeBesinler page;
        page.resize(1000, 700);
        page.show();
        QTRY_VERIFY(!page.isLoading());
        QCOMPARE(page.kategoriListesi().size(), 7);
        QCOMPARE(page.seciliKategori()->objectId(), page.kategoriListesi().first().objectId());
        QVERIFY(!page.besinListesi().isEmpty());
        QCOMPARE(page.shownPanel(), page.listView());
        QCOMPARE(page.kategoriButtons().size(), 7);
        const int requests = m_standin->requestCount(QStringLiteral("kategoriden-besinler"),
                                                     QByteArrayLiteral("GET")) +
                             0;
        const int sent = int(m_standin->requestLog().size());
        page.toggleView();
        QVERIFY(page.detayliGorunum());
        QVERIFY(page.delegate()->detailed());
        QCOMPARE(page.viewToggle()->toolTip(), Lang::txt("basit_gorunum"));
        page.toggleView();
        QCOMPARE(page.viewToggle()->toolTip(), Lang::txt("detayli_gorunum"));
        QCOMPARE(int(m_standin->requestLog().size()), sent);
        Q_UNUSED(requests)
        // Tapping the chosen category again loads it again.
        page.selectKategori(0);
        QTRY_VERIFY(!page.isLoading());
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
        const BesinCardLayout simple = besinCardLayout(zeros, 600, false, font);
        QCOMPARE(textsOf(simple, BesinCardPart::tile),
                 (QStringList{"0|kcal", "0.0|g", "0.0|g", "0.0|g"}));
        QCOMPARE(textsOf(simple, BesinCardPart::name), QStringList{Lang::txt("isimsiz_besin")});
        const BesinCardLayout detailed = besinCardLayout(zeros, 600, true, font);
        QCOMPARE(textsOf(detailed, BesinCardPart::sectionTitle),
                 (QStringList{Lang::txt("temel_besin_degerleri"), Lang::txt("detayli_degerler"),
                              Lang::txt("vitaminler")}));
        QCOMPARE(textsOf(detailed, BesinCardPart::detailChip).size(), 4);
        // An unknown vitamin code shows by its code; 25 is written 25.0.
        QCOMPARE(textsOf(detailed, BesinCardPart::smallChip),
                 (QStringList{"b17: 3.0 mg", Lang::txt("vitamin_c") + ": 25.0 mg"}));
        // None of the four main values: the header alone, the section title without chips.
        const QJsonObject bare{{"name", "Su"}, {"isDietFood", true}, {"vitamins", 5}};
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
        int asked = 0;
        BeslenmeBesinler::Calls calls;
        calls.categories = [&asked]() -> QCoro::Task<core::RestResult> {
            if (++asked == 1)
                co_return core::RestResult::failure(
                    QStringLiteral("İnternet bağlantınızı kontrol edin."));
            DiyetisyenKategoriApi api;
            co_return co_await api.kategoriler();
        };
        BeslenmeBesinler page(calls);
        QTRY_VERIFY(page.errorView());
        QCOMPARE(page.shownPanel(), page.errorView());
        QVERIFY(!page.isLoading());
        QTest::mouseClick(page.retryButton(), Qt::LeftButton);
        QTRY_VERIFY(!page.isLoading() && page.shownPanel() == page.listView());
        QVERIFY(!page.errorView());
    }

    void onlyTheLatestCategoryIsShown()
    {
        testsupport::AnswerHold hold;
        BeslenmeBesinler::Calls calls;
        calls.foods = [&hold](QString categoryId) {
            DiyetisyenBesinApi api;
            return hold.pass(api.kategoridenBesinler(std::move(categoryId)));
        };
        BeslenmeBesinler page(calls);
        QTRY_VERIFY(!page.isLoading());
        hold.holdNext();
        page.selectKategori(1);
        QTRY_VERIFY(hold.isHolding());
        page.selectKategori(2);
        QTRY_VERIFY(!page.isLoading());
        const QString shown = page.besinListesi().first().value("categoryId").toString();
        QCOMPARE(shown, page.kategoriListesi().at(2).objectId());
        hold.release();
        QTRY_COMPARE(hold.passed(), 3);
        QCOMPARE(page.besinListesi().first().value("categoryId").toString(), shown);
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
        const testsupport::LanguageScope scope(language);
        const QString tag = language + u'-';
        BeslenmeBesinler list;
        list.resize(size);
        list.show();
        QTRY_VERIFY(!list.isLoading() && !list.besinListesi().isEmpty());
        QCOMPARE(list.layoutDirection(), scope.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        render(list, tag + QStringLiteral("besinler-basit"), size);
        list.toggleView();
        render(list, tag + QStringLiteral("besinler-detayli"), size);
        // The edit button of the first card is inside the card, on the reading direction's end.
        const QRect edit = list.editArea(0);
        QVERIFY(list.listView()->viewport()->rect().contains(edit));
        if (scope.rightToLeft())
            QVERIFY(edit.center().x() < size.width() / 2);
        else
            QVERIFY(edit.center().x() > size.width() / 2);

        DiyetisyenBesinApi api;
        const core::RestResult foods = QCoro::waitFor(api.kategoridenBesinler("besinKatKuru"));
        BesinEklePage form(foods.items.value(2), std::nullopt);
        form.state().setSettleDelay(std::chrono::milliseconds(0));
        form.resize(size);
        form.show();
        QTRY_VERIFY(form.form());
        render(form, tag + QStringLiteral("besin-formu"), size);
        if (auto *scroll = form.findChild<QScrollArea *>())
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
        render(form, tag + QStringLiteral("besin-formu-orta"), size);

        recordlist::RecordListPage meals(new recordlist::RecordListNotifier(ogunDescriptor()));
        meals.start();
        meals.resize(size);
        meals.show();
        QTRY_VERIFY(!meals.notifier().isLoading());
        render(meals, tag + QStringLiteral("ogunler"), size);
    }
};

QTEST_MAIN(TestBeslenmeBesinler)
#include "tst_beslenme_besinler.moc"
