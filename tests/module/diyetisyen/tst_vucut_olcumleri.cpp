// The body measurements page of the member profile against the stand-in, tried as a user
// would: the first measurement through the form, found first in the history and on the latest
// card, corrected and deleted after confirming; the weight change of records stored with a
// decimal comma; a failed load showing the error and a retry, never the empty state; the
// buttons a staff user without the keys does not get; one chart point per dated value and a gap
// for a value that is no number; the body map highlighting the latest record's groups. With
// STRAVON_RENDER_DIR set the three tabs are written as PNG files at 1366×768 and 700×900, and in
// Arabic.
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/diyetisyen/notifier/vucut_olcumleri_notifier.h"
#include "module/diyetisyen/view/page/olcum_ekle.h"
#include "module/diyetisyen/view/profile/vucut_olcumleri_page.h"
#include "module/diyetisyen/view/widget/olcum_body_map.h"
#include "page/manager.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/module_registration.h"
#include "support/render.h"
#include "support/test_app.h"
#include "template/theme/theme_access.h"
#include "widget/chart/column_chart.h"
#include "widget/chart/line_chart.h"
#include "widget/dialog/template_dialogs.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace std::chrono_literals;

using namespace diyetisyen;
using core::Lang;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

// Builds a record with nothing but "objectId", so the page has to load whatever else it shows
// through its notifier.
core::ServerRecord member(const QString &id)
{
    return core::ServerRecord("_User", {{"objectId", id}});
}

// An idle notifier is not enough: the scroll area must exist too, so that the lookups that follow
// find built content. It does not tell which content, so tests that need the tabs or the empty
// state check those as well.
bool loaded(const VucutOlcumleriPage &page)
{
    return !page.notifier()->isLoading() && page.scrollArea();
}

QList<QLabel *> labelsIn(QWidget *widget, const QString &name)
{
    return widget->findChildren<QLabel *>(name);
}

} // namespace

class TestVucutOlcumleri : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<testsupport::PageWindow> m_window;

    // Opens the page through the manager over the window's caller and returns without waiting for
    // the opening to finish. Page and context are parameters of the lambda, not captures: a
    // coroutine copies its parameters into its frame, whereas captures would die with the
    // temporary lambda at the first suspension. Callers keep the result in a QPointer, so a page
    // deleted early fails a check instead of being dereferenced.
    VucutOlcumleriPage *show(const QString &memberId)
    {
        auto *page = new VucutOlcumleriPage(member(memberId));
        core::fireAndForget(
            [](QWidget *page, QWidget *context) -> QCoro::Task<> {
                QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context, {});
                co_await std::move(opened);
            }(page, m_window->caller),
            "test page");
        return page;
    }
    // Looks at the top page only and gives null when it holds no form, so the same call serves to
    // wait for the form to open and for it to close.
    OlcumEkle *topForm() const
    {
        QWidget *top = m_window->navigator->topPage();
        return top ? top->findChild<OlcumEkle *>() : nullptr;
    }
    // Answers the confirmation dialog. The dialog is looked up again on each poll because it may
    // appear some time after the click that asks for it, and the assignment inside the condition
    // keeps the one found for the click below.
    void confirm(bool yes)
    {
        widget::ConfirmDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = m_window->window->findChild<widget::ConfirmDialog *>()) &&
                    dialog->isVisible());
        (yes ? dialog->confirmButton() : dialog->cancelButton())->click();
    }
    // Writes a measurement straight into the store, past the form and the page; a page that is
    // already open has to be reloaded to see it. "userId" and "olcumTarih" are inserted last, so
    // they replace the same keys in the given values.
    void measure(const QString &memberId, const QString &id, const QString &date,
                 const QJsonObject &values)
    {
        QJsonObject fields = values;
        fields.insert("userId", memberId);
        fields.insert("olcumTarih", date);
        m_standin->store().create(kDemo, "VucutOlcum", fields, id);
    }

private slots:
    // A failure here makes Qt Test skip the test functions, so none of them runs without a server.
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanupTestCase() { m_standin.reset(); }
    void init()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(),
                              .as = {.userId = StandinFixture::kAdminUserId},
                              .sharedServer = m_standin.get()}));
        m_window = std::make_unique<testsupport::PageWindow>();
    }
    // Reverse order of init(): the window and the pages in it go first, while the app they were
    // opened under still exists.
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
    }

    // Needs a member without measurements, since it starts from the empty state. It deletes both
    // records again and ends in that same state.
    void addFindEditDelete()
    {
        QPointer<VucutOlcumleriPage> page = show("musteri003");
        QTRY_VERIFY(page && loaded(*page));
        QVERIFY(page->emptyState() && !page->tabBar());
        QVERIFY(page->addButton());

        // Add through the form, with a decimal comma.
        static_cast<QPushButton *>(page->addButton())->click();
        QTRY_VERIFY(topForm());
        OlcumEkle *form = topForm();
        form->field("boy")->setText("180");
        form->field("kilo")->setText("72,5");
        form->field("sagKol")->setText("31");
        // Saves by calling the form directly, not through a button. The form leaving the top of
        // the navigator is the sign that the save went through.
        core::fireAndForget(form->save(), "save");
        QTRY_VERIFY(!topForm());
        // The empty state has no tab bar, so waiting for one proves that the page has reloaded
        // with the new record.
        QTRY_VERIFY(loaded(*page) && page->tabBar());
        QCOMPARE(page->statValue("toplam_olcum")->text(), QStringLiteral("1"));
        QCOMPARE(page->statValue("son_kilo")->text(), QStringLiteral("72.5 kg"));
        // With a single weight there is nothing to compare against, so a dash stands in place of a
        // difference.
        QCOMPARE(page->statValue("kilo_degisimi")->text(), QStringLiteral("-"));
        QCOMPARE(page->weightChangeIcon(), QStringLiteral("trending_down"));
        // 72.5 kg at 180 cm gives 72.5 / 1.80² = 22.38, shown with one decimal.
        QCOMPARE(page->statValue("son_bmi")->text(), QStringLiteral("22.4"));
        QVERIFY(page->latestCard()->findChild<QWidget *>("olcumTile_sagKol"));
        // The form sends an empty field as an empty text: present, its tile shows the unit only.
        QVERIFY(!page->latestCard()->findChild<QWidget *>("olcumTile_yas"));
        QCOMPARE(page->latestCard()
                     ->findChild<QWidget *>("olcumTile_bel")
                     ->findChild<QLabel *>("olcumTileValue")
                     ->text(),
                 QStringLiteral(" cm"));

        // A second, earlier measurement: the history lists the server's order, newest first.
        measure("musteri003", "olcumOnce", "2025-01-10T09:00:00.000", {{"kilo", 71}, {"boy", 180}});
        core::fireAndForget(page->notifier()->loadData("musteri003"), "reload");
        QTRY_VERIFY(loaded(*page) && page->statValue("toplam_olcum")->text() == "2");
        // Latest weight minus the earlier one: 72.5 - 71 = +1.5, with the sign written out for a
        // gain.
        QCOMPARE(page->statValue("kilo_degisimi")->text(), QStringLiteral("+1.5 kg"));
        QCOMPARE(page->weightChangeIcon(), QStringLiteral("trending_up"));
        page->selectTab(VucutOlcumleriPage::historyTab);
        QTRY_COMPARE(page->historyCards().size(), 2);
        QWidget *first = page->historyCards().first();
        QCOMPARE(labelsIn(first, "olcumHistoryNumber").first()->text(), QStringLiteral("1"));
        // The record dated 2025-01-10 was created after this one and still comes second, so the
        // order follows the measurement date, not the creation.
        QVERIFY(first->findChild<QLabel *>("olcumChip_kilo")->text().contains("72.5 kg"));
        QVERIFY(page->historyCards()
                    .at(1)
                    ->findChild<QLabel *>("olcumChip_kilo")
                    ->text()
                    .contains("71 kg"));

        // Correct the newest from its history card.
        first->findChild<QPushButton *>("olcumDuzenle")->click();
        QTRY_VERIFY(topForm());
        form = topForm();
        // The weight typed as "72,5" comes back into the form with a decimal point.
        QCOMPARE(form->field("kilo")->text(), QStringLiteral("72.5"));
        form->field("kilo")->setText("70");
        core::fireAndForget(form->save(), "save");
        QTRY_VERIFY(!topForm());
        // The old cards already satisfy the first two conditions; only the "70 kg" text shows that
        // the reload has happened. The count staying at 2 shows that the record was changed in
        // place and not added again.
        QTRY_VERIFY(loaded(*page) && page->historyCards().size() == 2 &&
                    page->historyCards()
                        .first()
                        ->findChild<QLabel *>("olcumChip_kilo")
                        ->text()
                        .contains("70 kg"));
        // The reload after a save must not throw the user back to the first tab.
        QCOMPARE(page->selectedTab(), int(VucutOlcumleriPage::historyTab));

        // Cancelling deletes nothing; confirming deletes it.
        page->historyCards().first()->findChild<QPushButton *>("olcumSil")->click();
        confirm(false);
        // A deletion that must not be sent.
        QVERIFY(testsupport::expectNothingFor(50ms, [&] {
            // True means the unwanted thing happened: the member no longer has exactly two
            // records.
            return m_standin->store()
                       .list(kDemo, "VucutOlcum", {.equals = {{"userId", "musteri003"}}})
                       .size() != 2;
        }));
        QCOMPARE(m_standin->store()
                     .list(kDemo, "VucutOlcum", {.equals = {{"userId", "musteri003"}}})
                     .size(),
                 2);
        page->historyCards().first()->findChild<QPushButton *>("olcumSil")->click();
        confirm(true);
        QTRY_VERIFY(loaded(*page) && page->historyCards().size() == 1);
        page->historyCards().first()->findChild<QPushButton *>("olcumSil")->click();
        confirm(true);
        QTRY_VERIFY(loaded(*page) && page->emptyState());
        QVERIFY(!page->tabBar());
    }

    void chartsAndBodyMap()
    {
        // The three records differ on purpose: a weight as text with a comma, an empty weight, and
        // a plain number. The last one has no "bmi" key at all.
        measure("musteri001", "olcumGrafik1", "2026-01-05T09:00:00.000",
                {{"kilo", "72,5"}, {"bmi", 22.4}, {"gogus", 100}, {"bel", 80}, {"sagKol", 30}});
        measure("musteri001", "olcumGrafik2", "2026-02-05T09:00:00.000",
                {{"kilo", ""}, {"bmi", "22,0"}, {"gogus", 98}, {"bel", 79}, {"sagKol", 31}});
        measure("musteri001", "olcumGrafik3", "2026-03-05T09:00:00.000",
                {{"kilo", 70}, {"solKol", 30}, {"gogus", "96,5"}});
        QPointer<VucutOlcumleriPage> page = show("musteri001");
        QTRY_VERIFY(page && loaded(*page) && page->chartsCard());
        auto *weight = page->chartsCard()->findChild<widget::LineChart *>("olcumChart_kilo");
        auto *bmi = page->chartsCard()->findChild<widget::LineChart *>("olcumChart_bmi");
        QVERIFY(weight && bmi);
        // A key that is present but holds no number keeps its date on the axis, so the empty
        // weight of 05/02 still gives a category. A missing key gives none, which is why the BMI
        // chart below has two categories and not three.
        QCOMPARE(weight->categories(), (QStringList{"05/01", "05/02", "05/03"}));
        QCOMPARE(weight->markerCount(), 2); // the empty weight is a gap
        QCOMPARE(weight->series().first().values.first(), 72.5);
        QCOMPARE(bmi->categories().size(), 2);
        QCOMPARE(bmi->series().first().values.last(), 22.0);
        // Latest against previous by date: only the chest is on both.
        auto *comparison =
            page->chartsCard()->findChild<widget::ColumnChart *>("olcumComparisonChart");
        QVERIFY(comparison);
        QCOMPARE(comparison->categories(), QStringList{"Göğüs"});
        // The first series is the previous record, the second the latest: 98 in February, 96.5 in
        // March.
        QCOMPARE(comparison->series().at(0).values, QList<double>{98});
        QCOMPARE(comparison->series().at(1).values, QList<double>{96.5});

        page->selectTab(VucutOlcumleriPage::bodyMapTab);
        QTRY_VERIFY(page->bodyMap());
        auto *map = static_cast<OlcumBodyMap *>(page->bodyMap());
        // Only the March record counts: "gogus" gives the chest and "solKol" the biceps. The waist
        // of the earlier records adds no group.
        QCOMPARE(map->groups(), (QStringList{"chest", "biceps"}));
        // The points sampled below are converted to viewport positions, so the viewport must have
        // its laid-out size before it is grabbed.
        QTRY_VERIFY(map->isVisible() && map->viewport()->width() > 100);
        // The samples use widget positions as image pixels, which holds at a device pixel ratio of
        // 1.
        const QImage image = map->viewport()->grab().toImage();
        const QColor primary = tmpl::getColors().primary;
        QCOMPARE(image.pixelColor(map->viewPoint({46, 146})), primary);   // biceps
        QCOMPARE(image.pixelColor(map->viewPoint({84, 122})), primary);   // chest
        QVERIFY(image.pixelColor(map->viewPoint({84, 316})) != primary);  // quads
        QVERIFY(image.pixelColor(map->viewPoint({286, 410})) != primary); // calves
        QVERIFY(page->legend()->findChild<QLabel *>("olcumLegend_solKol"));
        QVERIFY(!page->legend()->findChild<QLabel *>("olcumLegend_bel"));

        // Both factors overshoot the range by far, and the zoom must stop exactly at its limits.
        map->zoomBy(10);
        QCOMPARE(map->zoom(), OlcumBodyMap::maxZoom);
        map->zoomBy(0.01);
        QCOMPARE(map->zoom(), OlcumBodyMap::minZoom);
    }

    // Weight and height belong to no muscle group, so the tab shows a note in place of the map and
    // a legend without entries. The map follows the latest record, so this date must stay later
    // than that of other measurements of the member.
    void bodyMapWithoutGirths()
    {
        measure("musteri002", "olcumCevresiz", "2027-01-01T09:00:00.000",
                {{"kilo", 80}, {"boy", 180}});
        QPointer<VucutOlcumleriPage> page = show("musteri002");
        QTRY_VERIFY(page && loaded(*page));
        page->selectTab(VucutOlcumleriPage::bodyMapTab);
        QTRY_VERIFY(page->legend());
        QVERIFY(!page->bodyMap());
        QVERIFY(page->findChild<QLabel *>("olcumBodyNone"));
        QVERIFY(
            page->legend()->findChildren<QLabel *>(QRegularExpression("^olcumLegend_")).isEmpty());
    }

    void longHistoryIsBuiltAsScrolled()
    {
        // Seventy weekly records from 2024-01-01 to 2025-04-28, with weights falling from "80,0"
        // to "73,1" as comma texts.
        for (int i = 0; i < 70; ++i)
            measure(
                "musteri005", QStringLiteral("olcumUzun%1").arg(i, 3, 10, QChar('0')),
                QDate(2024, 1, 1).addDays(i * 7).startOfDay().toString("yyyy-MM-ddTHH:mm:ss.zzz"),
                {{"kilo", QString::number(80 - i * 0.1, 'f', 1).replace('.', ',')}});
        QPointer<VucutOlcumleriPage> page = show("musteri005");
        QTRY_VERIFY(page && loaded(*page));
        page->selectTab(VucutOlcumleriPage::historyTab);
        QTRY_VERIFY(!page->historyCards().isEmpty());
        // Fewer cards than records at first: the rest are built only as the list is scrolled.
        QVERIFY(page->historyCards().size() < 70);
        QScrollBar *bar = page->scrollArea()->verticalScrollBar();
        // Each scroll to the end shows further cards, until all are shown.
        QTRY_VERIFY_WITH_TIMEOUT((bar->setValue(bar->maximum()), page->historyCards().size() >= 70),
                                 10000);
        // The wait above ends at 70 or more, so this exact count is what catches a card built
        // twice.
        QCOMPARE(page->historyCards().size(), 70);
        QCOMPARE(labelsIn(page->historyCards().last(), "olcumHistoryNumber").first()->text(),
                 QStringLiteral("70"));
    }

    void failedLoadOffersRetry()
    {
        // The staff user may not read measurements: the load fails.
        m_app->signIn(Staff().grant("diyetisyen-olcumEkle"),
                      {.userId = StandinFixture::kStaffUserId});
        // Gives the later retry something to show, so that success leads to the tabs and not to
        // the empty state.
        measure("musteri006", "olcumRetry1", "2026-01-01T10:00:00.000", {{"kilo", 80}});
        QPointer<VucutOlcumleriPage> page = show("musteri006");
        QTRY_VERIFY(page && page->errorView());
        // The add button is missing although the sign-in granted "diyetisyen-olcumEkle": a failed
        // load offers the retry alone.
        QVERIFY(!page->emptyState() && !page->addButton());
        // The right is granted on the server's user record, with no new sign-in, so the retry
        // succeeds by asking the server again.
        m_standin->store().update(kDemo, "_User", StandinFixture::kStaffUserId,
                                  {{"authorities", QJsonObject{{"diyetisyen-profilOlcum", true}}}});
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_VERIFY(loaded(*page) && page->tabBar());
        QVERIFY(!page->errorView());
        // The expected number is read from the store, so the check holds whatever other
        // measurements the member has.
        QCOMPARE(
            page->statValue("toplam_olcum")->text(),
            QString::number(m_standin->store()
                                .list(kDemo, "VucutOlcum", {.equals = {{"userId", "musteri006"}}})
                                .size()));
        m_standin->store().update(kDemo, "_User", StandinFixture::kStaffUserId,
                                  {{"authorities", QJsonValue::Null}});
    }

    void buttonsFollowTheKeys()
    {
        measure("musteri007", "olcumYetki1", "2026-01-01T10:00:00.000", {{"kilo", 80}});
        // The user id is the administrator's while the staff object holds two keys only. The
        // server therefore lets the load through, and the missing buttons come from the page's own
        // check of the keys.
        m_app->signIn(Staff().grant("diyetisyen-profilOlcum").grant("diyetisyen-olcumGuncelle"),
                      {.userId = StandinFixture::kAdminUserId});
        QPointer<VucutOlcumleriPage> page = show("musteri007");
        QTRY_VERIFY(page && loaded(*page) && page->latestCard());
        QVERIFY(!page->addButton());
        QVERIFY(page->latestCard()->findChild<QPushButton *>("olcumDuzenle"));
        QVERIFY(!page->latestCard()->findChild<QPushButton *>("olcumSil"));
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
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR is not set");
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Set before the pages are constructed and kept until the function ends, so that their
        // texts are built in the row's language.
        const testsupport::LanguageScope scope(language);
        const QString tag = language + QStringLiteral("-olcum-");
        // Stands on its own without the manager or a navigator, since only its drawing matters
        // here.
        VucutOlcumleriPage page(member("musteriPano04"));
        page.resize(size);
        page.show();
        QTRY_VERIFY(loaded(page));
        testsupport::renderAt(page, tag + QStringLiteral("genel"), size);
        // The overview is longer than the window can show, so a second picture is taken from its
        // lower end.
        page.scrollArea()->verticalScrollBar()->setValue(
            page.scrollArea()->verticalScrollBar()->maximum());
        testsupport::renderAt(page, tag + QStringLiteral("genel-son"), size);
        page.selectTab(VucutOlcumleriPage::historyTab);
        testsupport::renderAt(page, tag + QStringLiteral("gecmis"), size);
        page.selectTab(VucutOlcumleriPage::bodyMapTab);
        testsupport::renderAt(page, tag + QStringLiteral("harita"), size);
        // A second member supplies the empty state; this page loads without having been shown
        // first.
        VucutOlcumleriPage empty(member("musteriBulk02"));
        QTRY_VERIFY(loaded(empty));
        testsupport::renderAt(empty, tag + QStringLiteral("bos"), size);
    }
};

QTEST_MAIN(TestVucutOlcumleri)
#include "tst_vucut_olcumleri.moc"
