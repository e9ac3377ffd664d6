// The duration page of a member package over the stand-in: adding days moves the stored end by
// calendar days once, reloads and reports once; picked dates are saved as 00:00:00 and 23:59:59;
// every refusal (too many days, no change, an end before the start, on the page and at the
// server) writes nothing; an answer lost after the server saved is retried with its key and
// changes once; a page closed during a save reports nothing. With STRAVON_RENDER_DIR set the
// layout case writes the page as PNG files.

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/model/rest_result.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/model/package_detail_rules.h"
#include "module/abonelik/view/profile/sub/paket_sure_sub.h"
#include "package_sub_fixture.h"
#include "support/answer_dropping_proxy.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/visible_widgets.h"
#include "widget/button/s_button.h"
#include "widget/dialog/toast.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace abonelik;
using core::Lang;
using testsupport::expectNothingFor;
using namespace std::chrono_literals;
namespace pd = abonelik::package_detail;

namespace {

// An open, unfrozen package running from 120 days ago to 60 days ahead.
const QString surePack = QStringLiteral("pkUzunGecmis");

//! The texts of every toast on screen (the server's and the page's messages).
QStringList sureToasts()
{
    QStringList texts;
    for (widget::ToastLayer *layer : testsupport::everyWidget<widget::ToastLayer>())
        for (widget::Toast *toast : layer->toasts())
            texts << toast->text();
    return texts;
}

//! Takes every toast off the screen, so that a message shown again can be told apart.
void sureClearToasts()
{
    for (widget::ToastLayer *layer : testsupport::everyWidget<widget::ToastLayer>())
        qDeleteAll(layer->toasts());
}

QDateTime sureStored(const QJsonObject &pack, const char *key)
{
    return QDateTime::fromString(pack.value(QLatin1String(key)).toString(), Qt::ISODateWithMs);
}

//! A QLabel text found under `root` that contains `part`.
bool sureHasText(QWidget *root, const QString &part)
{
    for (QLabel *label : root->findChildren<QLabel *>())
        if (label->isVisibleTo(root) && label->text().contains(part))
            return true;
    return false;
}

QString sureTileText(QWidget *page, const char *tile)
{
    auto *value = page->findChild<QLabel *>(QLatin1String(tile) + QStringLiteral("Value"));
    return value ? value->text() : QString();
}

//! The page's recording of on-changed.
struct SureReports
{
    int calls = 0;
    std::optional<MemberPackage> last;
    PackageSubPage::OnChanged callback()
    {
        return [this](const MemberPackage &record) {
            ++calls;
            last = record;
        };
    }
};

} // namespace

class TestPaketSureSub : public QObject
{
    Q_OBJECT

    std::unique_ptr<pkgsub::PackageSubFixture> m_f;

    PaketSureSub *open(SureReports &reports, const QString &id = surePack,
                       QSize size = QSize(1000, 720))
    {
        PaketSureSub *page = m_f->show(new PaketSureSub(id, reports.callback()), size);
        // The page's messages go to the window under test.
        core::AppContext::instance().mainContext = m_f->window();
        return page;
    }

    static void typeDays(PaketSureSub *page, const QString &text)
    {
        auto *input = page->findChild<widget::STextInput *>(QStringLiteral("sureDaysInput"));
        QVERIFY(input && input->lineEdit());
        input->lineEdit()->clear();
        QTest::keyClicks(input->lineEdit(), text);
    }
    static void click(PaketSureSub *page, const char *name)
    {
        auto *button = page->findChild<QWidget *>(QLatin1String(name));
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void pick(PaketSureSub *page, const char *input, const QDate &day)
    {
        auto *field = page->findChild<widget::SDateInput *>(QLatin1String(input));
        QVERIFY(field);
        field->choose(day.toString(QStringLiteral("yyyy-MM-dd")));
    }
    //! Waits for the refusal `key`; true when it came and no confirmation was asked.
    static bool refusedWith(const QString &key)
    {
        if (!QTest::qWaitFor([&key] { return sureToasts().contains(Lang::txt(key)); },
                             pkgsub::kLimit))
            return false;
        return testsupport::expectNothingFor(std::chrono::milliseconds(50), [] {
            return pkgsub::PackageSubFixture::shownConfirm() != nullptr;
        });
    }

private slots:
    void init()
    {
        m_f = std::make_unique<pkgsub::PackageSubFixture>();
        QVERIFY2(m_f->start(), qPrintable(m_f->error()));
    }
    void cleanup()
    {
        m_f->closeWindow();
        m_f.reset();
    }

    // 30 days on the stored end: the confirmation names both ends, the stand-in stores the end
    // moved by 30 calendar days at the same time of day and the unchanged start, books one
    // movement; the page reloads (editor back on the stored dates, days field empty) and
    // reports once.
    void addDaysSavesTheMovedEndOnce()
    {
        SureReports reports;
        PaketSureSub *page = open(reports);
        QVERIFY(pkgsub::PackageSubFixture::waitFetched(page));
        const QJsonObject before = m_f->pack(surePack);
        const int moves = m_f->movements(surePack);
        const QDateTime start = page->storedStart();
        const QDateTime end = page->storedEnd();
        QVERIFY(end.isValid() && end > start);
        const QDateTime moved = *pd::addCalendarDays(end, 30);

        typeDays(page, QStringLiteral("30"));
        auto *banner = page->findChild<QWidget *>(QStringLiteral("sureNewEndBanner"));
        QVERIFY(banner && sureHasText(banner, moved.toString(QStringLiteral("dd-MM-yyyy"))));

        click(page, "sureAddButton");
        QTRY_VERIFY_WITH_TIMEOUT(pkgsub::PackageSubFixture::shownConfirm(), pkgsub::kLimit);
        QVERIFY(sureHasText(pkgsub::PackageSubFixture::shownConfirm(),
                            QStringLiteral("(+30 ") + Lang::txt(QStringLiteral("gun")) + u')'));
        QVERIFY(m_f->answerConfirm(true));
        QVERIFY(pkgsub::PackageSubFixture::waitFetched(page, 2));
        QTRY_COMPARE_WITH_TIMEOUT(reports.calls, 1, pkgsub::kLimit);

        const QJsonObject after = m_f->pack(surePack);
        QCOMPARE(sureStored(after, "expiryDate"), moved);
        QCOMPARE(moved.time(), end.time());
        QCOMPARE(sureStored(after, "startDate"), start);
        QCOMPARE(m_f->movements(surePack), moves + 1);
        QVERIFY(reports.last && reports.last->expiryDate == moved);
        QCOMPARE(page->storedEnd(), moved);
        QCOMPARE(page->editedEnd(), moved);
        QVERIFY(!page->datesChanged());
        QVERIFY(page->findChild<widget::STextInput *>(QStringLiteral("sureDaysInput"))
                    ->text()
                    .isEmpty());
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("sureNewEndBanner")));
        QVERIFY(sureToasts().contains(Lang::txt(QStringLiteral("paket_suresi_guncellendi"))));
        QTRY_COMPARE_WITH_TIMEOUT(reports.calls, 1, pkgsub::kLimit);
        QVERIFY(expectNothingFor(200ms, [&] { return reports.calls != 1; }));
        QCOMPARE(reports.calls, 1);
    }

    // Day counts that are refused before anything is asked or sent.
    void refusedDayCounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("key");
        QTest::newRow("36,501 days")
            << QStringLiteral("36501") << QStringLiteral("eklenecek_gun_cok_fazla");
        QTest::newRow("far past the date range")
            << QStringLiteral("999999999999") << QStringLiteral("eklenecek_gun_cok_fazla");
        QTest::newRow("zero") << QStringLiteral("0")
                              << QStringLiteral("eklenecek_gun_pozitif_olmali");
        QTest::newRow("blank") << QString() << QStringLiteral("eklenecek_gun_pozitif_olmali");
        QTest::newRow("fraction") << QStringLiteral("1.5")
                                  << QStringLiteral("eklenecek_gun_pozitif_olmali");
    }
    void refusedDayCounts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, key);
        SureReports reports;
        PaketSureSub *page = open(reports);
        QVERIFY(pkgsub::PackageSubFixture::waitFetched(page));
        const QJsonObject before = m_f->pack(surePack);
        const int moves = m_f->movements(surePack);

        typeDays(page, typed);
        click(page, "sureAddButton");
        QVERIFY(refusedWith(key));
        QCOMPARE(m_f->pack(surePack), before);
        QCOMPARE(m_f->movements(surePack), moves);
        QCOMPARE(page->finishedFetches(), 1);
        QCOMPARE(reports.calls, 0);
        // The page stays usable: a count that is allowed goes on to the confirmation.
        typeDays(page, QStringLiteral("36500"));
        click(page, "sureAddButton");
        QVERIFY(m_f->answerConfirm(false));
        QCOMPARE(m_f->pack(surePack), before);
    }

    // 1 March to 31 March is 30 days; declined, nothing is written; confirmed, the stand-in
    // stores 1 March 00:00:00 and 31 March 23:59:59 local time and the comparison goes.
    void pickedDatesSaveWholeDays()
    {
        SureReports reports;
        PaketSureSub *page = open(reports);
        QVERIFY(pkgsub::PackageSubFixture::waitFetched(page));
        const QJsonObject before = m_f->pack(surePack);
        const int year = QDate::currentDate().year() + 1;
        const QDate first(year, 3, 1);
        const QDate last(year, 3, 31);
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("sureChanges"))->isVisible());

        pick(page, "sureStartInput", first);
        pick(page, "sureEndInput", last);
        QVERIFY(page->datesChanged());
        auto *total = page->findChild<QWidget *>(QStringLiteral("sureTotalBanner"));
        QVERIFY(total &&
                sureHasText(total, QStringLiteral(": 30 ") + Lang::txt(QStringLiteral("gun"))));
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("sureStartCompare")));
        // The end tile keeps the stored end, the remaining tile follows the editor.
        QCOMPARE(sureTileText(page, "sureEndTile"),
                 page->storedEnd().toString(QStringLiteral("dd-MM-yyyy")));
        QCOMPARE(sureTileText(page, "sureRemainingTile"), Lang::txt(QStringLiteral("baslamadi")));

        click(page, "sureSaveButton");
        QVERIFY(m_f->answerConfirm(false));
        QVERIFY(expectNothingFor(100ms, [&] { return m_f->pack(surePack) != before; }));
        QCOMPARE(m_f->pack(surePack), before);
        QVERIFY(page->datesChanged());

        click(page, "sureSaveButton");
        QVERIFY(m_f->answerConfirm(true));
        QVERIFY(pkgsub::PackageSubFixture::waitFetched(page, 2));
        QTRY_COMPARE_WITH_TIMEOUT(reports.calls, 1, pkgsub::kLimit);
        const QJsonObject after = m_f->pack(surePack);
        QCOMPARE(sureStored(after, "startDate"), QDateTime(first, QTime(0, 0)));
        QCOMPARE(sureStored(after, "expiryDate"), QDateTime(last, QTime(23, 59, 59)));
        QVERIFY(!page->datesChanged());
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("sureChanges"))->isVisible());
        QCOMPARE(sureTileText(page, "sureDefinedTile"),
                 QStringLiteral("30 ") + Lang::txt(QStringLiteral("gun")));
    }

    // Saving without a change says so and sends nothing.
    void unchangedDatesSayNoChange()
    {
        SureReports reports;
        PaketSureSub *page = open(reports);
        QVERIFY(pkgsub::PackageSubFixture::waitFetched(page));
        const QJsonObject before = m_f->pack(surePack);
        core::fireAndForget(page->commitManualDates(), "test save");
        QVERIFY(refusedWith(QStringLiteral("degisiklik_yapmadiniz")));
        QCOMPARE(m_f->pack(surePack), before);
        QCOMPARE(reports.calls, 0);
    }

    // An end before the start is refused on the page (by hand, and when days are added to it
    // after a start picked past the end); sent anyway, the stand-in refuses it and writes
    // nothing.
    void endBeforeStartIsRefused()
    {
        SureReports reports;
        PaketSureSub *page = open(reports);
        QVERIFY(pkgsub::PackageSubFixture::waitFetched(page));
        const QJsonObject before = m_f->pack(surePack);
        const int moves = m_f->movements(surePack);
        const QDate start = page->storedStart().date();

        pick(page, "sureEndInput", start.addDays(-3));
        QCOMPARE(sureTileText(page, "sureRemainingTile"),
                 Lang::txt(QStringLiteral("suresi_bitti")));
        click(page, "sureSaveButton");
        QVERIFY(refusedWith(QStringLiteral("paket_baslangic_bitis_tarihinden_sonra_olamaz")));

        pick(page, "sureEndInput", page->storedEnd().date());
        pick(page, "sureStartInput", page->storedEnd().date().addDays(10));
        typeDays(page, QStringLiteral("1"));
        sureClearToasts();
        click(page, "sureAddButton");
        QVERIFY(refusedWith(QStringLiteral("paket_baslangic_bitis_tarihinden_sonra_olamaz")));
        QCOMPARE(m_f->pack(surePack), before);
        QCOMPARE(m_f->movements(surePack), moves);

        AbonelikApi api;
        const auto reply = testsupport::awaitWithin(api.updateUserPackDate(
            surePack, PaketSureSub::sentDateText(QDateTime(start, QTime(0, 0))),
            PaketSureSub::sentDateText(QDateTime(start.addDays(-3), QTime(23, 59, 59)))));
        QVERIFY(reply);
        QVERIFY(!reply->success);
        QVERIFY(!reply->message.value_or(QString()).isEmpty());
        QCOMPARE(m_f->pack(surePack), before);
        QCOMPARE(m_f->movements(surePack), moves);
        QCOMPARE(reports.calls, 0);
    }

    // The answer is lost after the stand-in saved: the page says the save failed and keeps the
    // typed days; the same save tried again goes with the same key and moves the end once.
    void lostAnswerRetriedChangesOnce()
    {
        SureReports reports;
        PaketSureSub *page = open(reports);
        QVERIFY(pkgsub::PackageSubFixture::waitFetched(page));
        const int moves = m_f->movements(surePack);
        const QDateTime moved = *pd::addCalendarDays(page->storedEnd(), 7);

        testsupport::AnswerDroppingProxy proxy(m_f->app().standin().port());
        QVERIFY(proxy.listen());
        core::AppContext::instance().primaryApiUrl = proxy.apiUrl();
        proxy.dropAnswers = 1;

        typeDays(page, QStringLiteral("7"));
        click(page, "sureAddButton");
        QVERIFY(m_f->answerConfirm(true));
        QTRY_VERIFY_WITH_TIMEOUT(proxy.dropped == 1 && !page->isSaving(), pkgsub::kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && !page->isSaving(), pkgsub::kLimit);
        QCOMPARE(sureStored(m_f->pack(surePack), "expiryDate"), moved);
        if (reports.calls == 0) {
            // Reported as failed: the days stay for the retry.
            QCOMPARE(page->findChild<widget::STextInput *>(QStringLiteral("sureDaysInput"))->text(),
                     QStringLiteral("7"));
            QCOMPARE(page->editedEnd(), *pd::addCalendarDays(moved, -7));
            click(page, "sureAddButton");
            QVERIFY(m_f->answerConfirm(true));
            QTRY_COMPARE_WITH_TIMEOUT(reports.calls, 1, pkgsub::kLimit);
            QVERIFY(pkgsub::PackageSubFixture::waitFetched(page, 2));
        }
        QCOMPARE(sureStored(m_f->pack(surePack), "expiryDate"), moved);
        QCOMPARE(m_f->movements(surePack), moves + 1);
        QCOMPARE(page->storedEnd(), moved);
        QCOMPARE(reports.calls, 1);
    }

    // A package the server does not know shows "paket_bulunamdi", not an editor.
    void unknownPackageShowsNotFound()
    {
        SureReports reports;
        PaketSureSub *page = open(reports, QStringLiteral("pkYok"));
        QVERIFY(pkgsub::PackageSubFixture::waitFetched(page));
        QVERIFY(!page->record());
        auto *notFound = page->findChild<QLabel *>(QStringLiteral("sureNotFound"));
        QVERIFY(notFound && notFound->isVisible());
        QCOMPARE(notFound->text(), Lang::txt(QStringLiteral("paket_bulunamdi")));
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("sureContent"))->isVisible());
    }

    // The page closed while its save runs: the change is stored, nothing is reported and
    // nothing touches the gone page.
    void closedDuringSaveReportsNothing()
    {
        SureReports reports;
        PaketSureSub *page = open(reports);
        QVERIFY(pkgsub::PackageSubFixture::waitFetched(page));
        const int moves = m_f->movements(surePack);
        typeDays(page, QStringLiteral("5"));
        click(page, "sureAddButton");
        QVERIFY(m_f->answerConfirm(true));
        QTRY_VERIFY_WITH_TIMEOUT(page->isSaving(), pkgsub::kLimit);
        m_f->closeWindow();
        QTRY_COMPARE_WITH_TIMEOUT(m_f->movements(surePack), moves + 1, pkgsub::kLimit);
        QVERIFY(expectNothingFor(300ms, [&] { return reports.calls != 0; }));
        QCOMPARE(reports.calls, 0);
    }

    void layout_data() { testsupport::addScreenRows(); }
    // The page with a picked end and typed days, so that every part shows.
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        SureReports reports;
        PaketSureSub *page = open(reports, surePack, size);
        QVERIFY(pkgsub::PackageSubFixture::waitFetched(page));
        pick(page, "sureEndInput", page->storedEnd().date().addDays(14));
        typeDays(page, QStringLiteral("30"));
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("sureChanges"))->isVisible());
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("sureNewEndBanner")));
        // Nothing is cut: the four tiles fit the width.
        for (const char *tile :
             {"sureStartTile", "sureEndTile", "sureDefinedTile", "sureRemainingTile"}) {
            auto *box = page->findChild<QWidget *>(QLatin1String(tile));
            QVERIFY(box && box->isVisible());
            QVERIFY(box->width() >= box->minimumSizeHint().width());
        }
        m_f->render(
            QStringLiteral("sure-%1x%2-%3").arg(size.width()).arg(size.height()).arg(language));
    }
};

QTEST_MAIN(TestPaketSureSub)
#include "tst_paket_sure_sub.moc"
