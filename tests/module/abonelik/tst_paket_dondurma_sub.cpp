// The freeze page of a member package over the stand-in: a new freeze (dated, open-ended, not
// counted against the rights), its unfreeze and the freeze rights each write once, reload the
// record and report it once; what the page or the server refuses writes nothing and keeps what
// was typed; a freeze or rights update whose answer was lost, sent again, is booked once.
// With STRAVON_RENDER_DIR set the layout case writes both views as PNG files.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/abonelik/model/member_package.h"
#include "module/abonelik/view/profile/sub/paket_dondurma_sub.h"
#include "package_sub_fixture.h"
#include "support/answer_dropping_proxy.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "widget/button/s_button.h"
#include "widget/dialog/toast.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using abonelik::MemberPackage;
using abonelik::PaketDondurmaSub;
using core::Lang;
using pkgsub::kLimit;
using pkgsub::kTenant;
using testsupport::expectNothingFor;
using namespace std::chrono_literals;

namespace {

const QString kFreezeClass = QStringLiteral("GymUserPacketDondurma");

//! What the page reported through on-changed.
struct DondTestReports
{
    int calls = 0;
    // Empty until the first report; later reports overwrite it, so together with `calls` it tells
    // both how often and what.
    std::optional<MemberPackage> last;
};

// The form in which SDateInput::choose() is given a day.
QString dondTestDay(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

class TestPaketDondurmaSub : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<pkgsub::PackageSubFixture> m_f;
    DondTestReports m_reports;
    // The page goes with its window, and a QPointer then turns null instead of keeping a stale
    // address.
    QPointer<PaketDondurmaSub> m_page;

    //! The page of `packId` shown and loaded (record and history).
    bool open(const QString &packId, QSize size = QSize(1000, 720))
    {
        // Cleared before the page is built, so a second open() within one case counts its reports
        // from zero.
        m_reports = {};
        m_page = m_f->show(new PaketDondurmaSub(packId,
                                                [this](const MemberPackage &record) {
                                                    ++m_reports.calls;
                                                    m_reports.last = record;
                                                }),
                           size);
        // Server messages land on the window under test.
        core::AppContext::instance().mainContext = m_f->window();
        if (!pkgsub::PackageSubFixture::waitFetched(m_page))
            return false;
        // The history has a load of its own besides the record, and a new page has finished none.
        // Without this wait a case could read an empty history that is merely not there yet.
        return waitHistory(1);
    }
    // Waits until at least `loads` loads have ended and none is running. A failed load counts as
    // ended too: the case with the failing history relies on that to get through open().
    bool waitHistory(int loads)
    {
        return QTest::qWaitFor(
            [&] { return m_page->finishedHistoryLoads() >= loads && !m_page->isHistoryLoading(); },
            kLimit);
    }
    //! The change has ended: saved or not, the page idle again and its history reloaded.
    bool waitIdle()
    {
        // Also true before a change has begun. Callers therefore wait first for a sign of the
        // change, such as a report, a toast or a dropped answer, and then for this.
        return QTest::qWaitFor(
            [&] {
                return !m_page->isSaving() && !m_page->isLoading() && !m_page->isHistoryLoading();
            },
            kLimit);
    }

    // Finds a widget by type and object name; null when there is none, as some checks expect.
    template <typename W> W *child(const char *name) const
    {
        return m_page->findChild<W *>(QString::fromLatin1(name));
    }
    void click(const char *name) const
    {
        QWidget *button = child<QWidget>(name);
        // A failed check in a helper leaves the helper only. The case is marked as failed, but its
        // next lines still run.
        QVERIFY2(button, name);
        QVERIFY2(button->isVisible(), name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void toggle(const char *boxName) const
    {
        auto *box = child<widget::SCheckbox>(boxName);
        QVERIFY2(box && box->isVisible(), boxName);
        // The click goes to the inner box, the part that takes it, and not to the middle of the
        // whole row.
        QTest::mouseClick(box->box(), Qt::LeftButton);
    }
    // Replaces the text by keystrokes, as a user would, so the input sees real editing. An empty
    // `text` leaves the field blank after the Backspace.
    void type(const char *inputName, const QString &text) const
    {
        auto *input = child<widget::STextInput>(inputName);
        QVERIFY2(input, inputName);
        // An STextInput holds either a one-line or a multi-line editor. A null lineEdit() means
        // the multi-line one is in use, as it may be for a message.
        if (QLineEdit *line = input->lineEdit()) {
            line->setFocus();
            line->selectAll();
            QTest::keyClick(line, Qt::Key_Backspace);
            QTest::keyClicks(line, text);
        } else {
            QPlainTextEdit *edit = input->textEdit();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, text);
        }
    }
    QString typed(const char *inputName) const
    {
        return child<widget::STextInput>(inputName)->text();
    }
    void pick(const char *dateName, const QDate &day) const
    {
        auto *input = child<widget::SDateInput>(dateName);
        QVERIFY2(input, dateName);
        input->choose(dondTestDay(day));
    }
    QString bannerText(const char *bannerName) const
    {
        QWidget *banner = child<QWidget>(bannerName);
        // The text is searched inside the named banner, because banners on the page share the name
        // of their text label.
        auto *label =
            banner ? banner->findChild<QLabel *>(QStringLiteral("subInfoBannerText")) : nullptr;
        return label ? label->text() : QString();
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (const widget::Toast *toast : widget::ToastLayer::of(m_f->window())->toasts())
            texts << toast->text();
        return texts;
    }
    QList<QJsonObject> freezesOf(const QString &packId)
    {
        QList<QJsonObject> freezes;
        for (const auto &record : m_f->store().list(kTenant, kFreezeClass)) {
            const QJsonObject json = record.toJson();
            if (json.value(QStringLiteral("userPackId")).toString() == packId)
                freezes << json;
        }
        return freezes;
    }
    //! Requests that could have written something on the package routes.
    int writesSent() const
    {
        int writes = 0;
        // Counts every logged request on these routes that is not a GET. The log belongs to the
        // fixture, so the count runs from init() and spans several pages opened in one case.
        for (const auto &entry : m_f->app().standin().server().requestLog())
            if (entry.method != "GET" &&
                entry.path.contains(QStringLiteral("/stravon-panel/abone/")))
                ++writes;
        return writes;
    }

private slots:
    void init()
    {
        m_f = std::make_unique<pkgsub::PackageSubFixture>();
        QVERIFY2(m_f->start(), qPrintable(m_f->error()));
    }
    void cleanup()
    {
        core::AppContext::instance().mainContext = nullptr;
        m_f->closeWindow();
        m_f.reset();
    }

    // Which view a package opens with, and what it says.
    void opensWithTheViewOfTheRecord_data()
    {
        QTest::addColumn<QString>("packId");
        QTest::addColumn<bool>("frozen");
        // A translation key for the end of the banner's text. Rows that do not open frozen leave
        // it empty, and it is not read for them.
        QTest::addColumn<QString>("bannerEnd");
        QTest::newRow("frozen now") << "pkDonukSimdi" << true << "tarihlerinde_donduruldu";
        QTest::newRow("frozen from next week")
            << "pkDonukGelecek" << true << "tarihlerinde_donduruldu";
        QTest::newRow("frozen without an end")
            << "pkDonukSuresiz" << true << "paket_suresiz_dondurldu";
        // A freeze that was broken off stays in the history but no longer makes the package
        // frozen, so it opens with the form for a new one.
        QTest::newRow("freeze broken off") << "pkDondurmaBozuk" << false << "";
        QTest::newRow("transferred") << "pkDevredilen" << false << "";
    }
    void opensWithTheViewOfTheRecord()
    {
        QFETCH(QString, packId);
        QFETCH(bool, frozen);
        QFETCH(QString, bannerEnd);
        QVERIFY(open(packId));
        QCOMPARE(m_page->showsFrozenView(), frozen);
        // The views exclude each other: either the current freeze is shown, or the rights together
        // with the new freeze form.
        QCOMPARE(child<QWidget>("mevcutDondurma")->isVisible(), frozen);
        QCOMPARE(child<QWidget>("dondurmaHaklari")->isVisible(), !frozen);
        QCOMPARE(child<QWidget>("yeniDondurma")->isVisible(), !frozen);
        if (frozen) {
            const QString text = bannerText("mevcutDondurmaBanner");
            // Only the end is compared here, because a dated freeze puts its two days in front of
            // this sentence.
            QVERIFY2(text.endsWith(Lang::txt(bannerEnd)), qPrintable(text));
            const auto freeze = m_page->record()->dondurma;
            QVERIFY(freeze);
            // An unlimited freeze has no end to print, so the full text with both days is checked
            // for dated ones alone.
            if (!freeze->unlimited)
                QCOMPARE(text, freeze->startDate->toString(QStringLiteral("dd-MM-yyyy")) +
                                   QStringLiteral(" \u2013 ") +
                                   freeze->expiryDate->toString(QStringLiteral("dd-MM-yyyy")) +
                                   u' ' + Lang::txt(bannerEnd));
        } else {
            // A fresh form: now to ten days later, counted against the rights.
            QCOMPARE(m_page->dondurulacakGun(), 10);
            QCOMPARE(bannerText("yeniDondurmaBanner"),
                     QStringLiteral("10 ") + Lang::txt(QStringLiteral("gun_dondurulacak")));
            QCOMPARE(child<widget::SDateInput>("dondurmaBaslama")->text(),
                     QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
            QCOMPARE(child<widget::SDateInput>("dondurmaBitis")->text(),
                     QDate::currentDate().addDays(10).toString(QStringLiteral("dd/MM/yyyy")));
            QVERIFY(m_page->usesCounter());
            // The rights as stored (3 / 30) with what has been used behind them.
            const QJsonObject stored = m_f->pack(packId);
            QCOMPARE(typed("dondurmaHakkiDefa"), QStringLiteral("3"));
            QCOMPARE(typed("dondurmaHakkiGun"), QStringLiteral("30"));
            // What has been used stands beside the field as " / n ", with a space on both sides,
            // and comes from the stored package and not from the test.
            QCOMPARE(child<QLabel>("dondurmaHakkiDefaKullanilan")->text(),
                     QStringLiteral(" / %1 ").arg(stored.value("dondurmaSayisi").toInt()));
            QCOMPARE(child<QLabel>("dondurmaHakkiGunKullanilan")->text(),
                     QStringLiteral(" / %1 ").arg(stored.value("dondurulanToplamGun").toInt()));
        }
        // The history lists the package's freezes, each with its status.
        QCOMPARE(m_page->history().size(), freezesOf(packId).size());
        QCOMPARE(child<QWidget>("dondurmaGecmisi")->isVisible(), !m_page->history().isEmpty());
        QCOMPARE(m_page->findChildren<QWidget *>(QStringLiteral("dondurmaGecmisiItem")).size(),
                 m_page->history().size());
        // Opening a page reads only; none of its requests may be a write.
        QCOMPARE(writesSent(), 0);
    }

    // A new freeze on an open package: written once, the record reloaded and reported once, the
    // page turned to the frozen view with the new freeze first in its history.
    void freezeIsWrittenOnceAndReported_data()
    {
        QTest::addColumn<bool>("unlimited");
        QTest::addColumn<bool>("useCounter");
        QTest::newRow("dated") << false << true;
        QTest::newRow("without an end") << true << true;
        QTest::newRow("dated, rights untouched") << false << false;
    }
    void freezeIsWrittenOnceAndReported()
    {
        QFETCH(bool, unlimited);
        QFETCH(bool, useCounter);
        // Not frozen, yet with a broken freeze behind it. The history therefore has an older entry
        // against which the order can be checked.
        const QString packId = QStringLiteral("pkDondurmaBozuk");
        QVERIFY(open(packId));
        const QJsonObject before = m_f->pack(packId);
        const int freezesBefore = freezesOf(packId).size();
        const int movesBefore = m_f->movements(packId);

        const QDate start = QDate::currentDate().addDays(1);
        pick("dondurmaBaslama", start);
        pick("dondurmaBitis", start.addDays(5));
        // The count is the difference between the two days, not the number of days touched: from
        // start to start + 5 gives 5.
        QCOMPARE(bannerText("yeniDondurmaBanner"),
                 QStringLiteral("5 ") + Lang::txt(QStringLiteral("gun_dondurulacak")));
        if (unlimited) {
            // Ticked after an end day was picked, so the row also shows that "without an end" wins
            // over a day already chosen.
            toggle("sinirsizSureli");
            QVERIFY(m_page->isUnlimited());
            QVERIFY(child<widget::SCheckbox>("sinirsizSureli")->box()->isChecked());
            QVERIFY(!child<widget::SDateInput>("dondurmaBitis")->isVisible());
            QCOMPARE(bannerText("yeniDondurmaBanner"),
                     Lang::txt(QStringLiteral("paket_sinirsiz_dondurulacak")));
        }
        if (!useCounter) {
            // A fresh form counts against the rights, so one click switches that off.
            toggle("dondurmaHakkindanDus");
            QVERIFY(!m_page->usesCounter());
        }
        // The blanks around the word are deliberate: the stored message is expected without them.
        type("dondurmaMesaji", QStringLiteral("  Tatil  "));

        click("paketiDondur");
        QVERIFY(pkgsub::PackageSubFixture::answerConfirm(true));
        QTRY_COMPARE_WITH_TIMEOUT(m_reports.calls, 1, kLimit);
        QVERIFY(waitIdle());
        // The wait above ends at the first report. Checking again once the page is idle catches a
        // second report sent during the reload.
        QCOMPARE(m_reports.calls, 1);

        // One freeze, as chosen, with its movement.
        const QList<QJsonObject> freezes = freezesOf(packId);
        // The freeze record and the movement are each compared with the count from before, so a
        // double booking would show in either.
        QCOMPARE(freezes.size(), freezesBefore + 1);
        QCOMPARE(m_f->movements(packId), movesBefore + 1);
        const QJsonObject after = m_f->pack(packId);
        const QJsonObject current = after.value("dondurma").toObject();
        QCOMPARE(current.value("unlimited").toBool(), unlimited);
        QCOMPARE(current.value("message").toString(), QStringLiteral("Tatil"));
        QCOMPARE(current.value("useCounter").toBool(), useCounter);
        // The store keeps an instant, so it is turned into local time before it is compared with
        // the picked day.
        const QDateTime storedStart =
            QDateTime::fromString(current.value("startDate").toString(), Qt::ISODateWithMs)
                .toLocalTime();
        QCOMPARE(storedStart, QDateTime(start, QTime(0, 0)));
        if (!unlimited) {
            const QDateTime storedEnd =
                QDateTime::fromString(current.value("expiryDate").toString(), Qt::ISODateWithMs)
                    .toLocalTime();
            // The freeze covers its last day to the end: it is stored as 23:59:59 of start + 5,
            // while the start is stored as 00:00.
            QCOMPARE(storedEnd, QDateTime(start.addDays(5), QTime(23, 59, 59)));
        }
        // The number of freezes used rises by one only when the freeze counts against the rights;
        // otherwise it stays as it was.
        QCOMPARE(after.value("dondurmaSayisi").toInt(),
                 before.value("dondurmaSayisi").toInt() + (useCounter ? 1 : 0));

        // The record reported is the reloaded, frozen one; the page shows it.
        QVERIFY(m_reports.last);
        // The freeze starts tomorrow and is asked about now, so a freeze that lies ahead already
        // makes the package count as frozen.
        QVERIFY(abonelik::paketDonukmu(*m_reports.last, QDateTime::currentDateTime()));
        QVERIFY(m_page->showsFrozenView());
        QVERIFY(child<QWidget>("mevcutDondurma")->isVisible());
        QVERIFY(!child<QWidget>("yeniDondurma")->isVisible());
        // The history may follow the record a little later, hence the polling. After that the new
        // freeze stands first and the old broken one last.
        QTRY_COMPARE_WITH_TIMEOUT(m_page->history().size(), freezesBefore + 1, kLimit);
        const auto &newest = m_page->history().first();
        QCOMPARE(newest.status, abonelik::package_detail::FreezeStatus::Active);
        QCOMPARE(newest.unlimited, unlimited);
        QCOMPARE(newest.message, QStringLiteral("Tatil"));
        QCOMPARE(m_page->history().last().status, abonelik::package_detail::FreezeStatus::Broken);
        QVERIFY(toasts().contains(Lang::txt(QStringLiteral("dondurma_eklendi"))));
    }

    // Ending a freeze early: written once, reported once with the unfrozen record.
    void unfreezeIsWrittenOnceAndReported_data()
    {
        QTest::addColumn<QString>("packId");
        QTest::newRow("dated") << "pkDonukSimdi";
        QTest::newRow("without an end") << "pkDonukSuresiz";
    }
    void unfreezeIsWrittenOnceAndReported()
    {
        QFETCH(QString, packId);
        QVERIFY(open(packId));
        QVERIFY(m_page->showsFrozenView());
        const int movesBefore = m_f->movements(packId);

        click("dondurmaBoz");
        QVERIFY(pkgsub::PackageSubFixture::answerConfirm(true));
        QTRY_COMPARE_WITH_TIMEOUT(m_reports.calls, 1, kLimit);
        QVERIFY(waitIdle());
        QCOMPARE(m_reports.calls, 1);

        QCOMPARE(m_f->movements(packId), movesBefore + 1);
        // Ending a freeze does not remove it from the package: the entry stays and is marked with
        // `cancel`.
        QVERIFY(m_f->pack(packId).value("dondurma").toObject().value("cancel").toBool());
        QVERIFY(m_reports.last);
        QVERIFY(!abonelik::paketDonukmu(*m_reports.last, QDateTime::currentDateTime()));
        QVERIFY(!m_page->showsFrozenView());
        QVERIFY(child<QWidget>("yeniDondurma")->isVisible());
        // The same change has to reach the history, where the newest entry turns from running to
        // broken.
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->history().isEmpty() &&
                                     m_page->history().first().status ==
                                         abonelik::package_detail::FreezeStatus::Broken,
                                 kLimit);
        QVERIFY(toasts().contains(Lang::txt(QStringLiteral("dondurma_bozuldu"))));
    }

    // A confirmation answered with anything but yes sends nothing.
    void declinedConfirmationSendsNothing()
    {
        QVERIFY(open(QStringLiteral("pkDonukSimdi")));
        click("dondurmaBoz");
        QVERIFY(pkgsub::PackageSubFixture::answerConfirm(false));
        // Waits for the dialog to go first, so the short watch after it covers the time in which a
        // request would be sent.
        QTRY_VERIFY_WITH_TIMEOUT(!pkgsub::PackageSubFixture::shownConfirm(), kLimit);
        QVERIFY(expectNothingFor(50ms, [&] { return writesSent() != 0; }));
        QCOMPARE(writesSent(), 0);
        QVERIFY(m_page->showsFrozenView());

        m_f->closeWindow();
        // A package without any freeze, which opens with the form. The same refusal to confirm is
        // now tried for a new freeze.
        QVERIFY(open(QStringLiteral("pkDevralinan")));
        click("paketiDondur");
        QVERIFY(pkgsub::PackageSubFixture::answerConfirm(false));
        QTRY_VERIFY_WITH_TIMEOUT(!pkgsub::PackageSubFixture::shownConfirm(), kLimit);
        QVERIFY(expectNothingFor(50ms, [&] { return writesSent() != 0; }));
        QCOMPARE(writesSent(), 0);
        QCOMPARE(m_reports.calls, 0);
        QVERIFY(freezesOf(QStringLiteral("pkDevralinan")).isEmpty());
    }

    // An end day before the start day is refused before any question or request.
    void endBeforeStartIsRefusedOnThePage()
    {
        QVERIFY(open(QStringLiteral("pkDevralinan")));
        const QDate start = QDate::currentDate().addDays(3);
        pick("dondurmaBaslama", start);
        // One day before the start, the smallest step that turns the period around.
        pick("dondurmaBitis", start.addDays(-1));
        click("paketiDondur");
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(Lang::txt(QStringLiteral(
                                     "paket_baslangic_bitis_tarihinden_sonra_olamaz"))),
                                 kLimit);
        // Checked after the toast has appeared, when a question, had there been one, would already
        // stand beside it.
        QVERIFY(!pkgsub::PackageSubFixture::shownConfirm());
        QCOMPARE(writesSent(), 0);
        // The refusal leaves the picked start in the form, at 00:00 of that day.
        QCOMPARE(m_page->freezeStart(), QDateTime(start, QTime(0, 0)));
    }

    // Rights that are not whole numbers ("1.5" once passed as 0 and went out as typed), negative
    // or blank are refused before anything is sent; the typed texts stay.
    void rightsRefusedBeforeSending_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("refusal");
        const QString notWhole = QStringLiteral("dondurma_hakki_tam_sayi_olmali");
        QTest::newRow("1.5") << "1.5"
                             << "30" << notWhole;
        // Negative and not whole at once. It gets the message about whole numbers, so that check
        // comes before the one for negative values.
        QTest::newRow("-0.5 days") << "3"
                                   << "-0.5" << notWhole;
        QTest::newRow("blank") << ""
                               << "30" << notWhole;
        QTest::newRow("decimal comma") << "4"
                                       << "2,5" << notWhole;
        // A whole number, so it passes the first check and is stopped by the one for negative
        // values.
        QTest::newRow("-1") << "-1"
                            << "30"
                            << "dondurma_haklari_negatif_olamaz";
    }
    void rightsRefusedBeforeSending()
    {
        QFETCH(QString, count);
        QFETCH(QString, days);
        QFETCH(QString, refusal);
        const QString packId = QStringLiteral("pkDevralinan");
        QVERIFY(open(packId));
        const QJsonObject before = m_f->pack(packId);
        type("dondurmaHakkiDefa", count);
        type("dondurmaHakkiGun", days);
        // Makes sure the field took the text exactly as typed. Were it filtered on input, the
        // refusal below would be about some other value.
        QCOMPARE(typed("dondurmaHakkiDefa"), count);
        QCOMPARE(typed("dondurmaHakkiGun"), days);

        click("haklariGuncelle");
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(Lang::txt(refusal)), kLimit);
        // The toast alone does not prove that nothing was sent as well, so requests and reports
        // are watched for a moment longer.
        QVERIFY(expectNothingFor(50ms, [&] { return writesSent() != 0 || m_reports.calls != 0; }));
        QCOMPARE(writesSent(), 0);
        // The whole stored object is compared, not just the two rights.
        QCOMPARE(m_f->pack(packId), before);
        QCOMPARE(m_reports.calls, 0);
        QCOMPARE(typed("dondurmaHakkiDefa"), count);
        QCOMPARE(typed("dondurmaHakkiGun"), days);
    }

    // Whole rights go out as the numbers read ("05" as 5) and come back from the reload.
    void rightsAreSentAsNumbersReadAndReloaded()
    {
        const QString packId = QStringLiteral("pkDevralinan");
        QVERIFY(open(packId));
        type("dondurmaHakkiDefa", QStringLiteral("05"));
        type("dondurmaHakkiGun", QStringLiteral("45"));
        click("haklariGuncelle");
        QTRY_COMPARE_WITH_TIMEOUT(m_reports.calls, 1, kLimit);
        QVERIFY(waitIdle());
        QCOMPARE(m_reports.calls, 1);
        const QJsonObject after = m_f->pack(packId);
        QCOMPARE(after.value("dondurmaHakkiSayisi").toInt(), 5);
        QCOMPARE(after.value("dondurmaHakkiGunSayisi").toInt(), 45);
        QCOMPARE(m_reports.last->raw.value("dondurmaHakkiSayisi").toInt(), 5);
        // The field was typed as "05" and now reads "5", so its text was set from the reloaded
        // record and is not the typed one left standing.
        QCOMPARE(typed("dondurmaHakkiDefa"), QStringLiteral("5"));
        QCOMPARE(typed("dondurmaHakkiGun"), QStringLiteral("45"));
        QVERIFY(toasts().contains(Lang::txt(QStringLiteral("dondurma_sureleri_guncellendi"))));
    }

    // A freeze the server refuses (more days than the rights leave) changes nothing, reports
    // nothing and keeps every typed value; the same freeze not counted against the rights then
    // goes through.
    void refusedFreezeKeepsTheForm()
    {
        const QString packId = QStringLiteral("pkDevralinan");
        QVERIFY(open(packId));
        const QJsonObject before = m_f->pack(packId);
        const int movesBefore = m_f->movements(packId);
        const QDate start = QDate::currentDate();
        pick("dondurmaBaslama", start);
        // Far enough ahead to exceed the days the rights leave. The page itself lets it pass, so
        // the question appears and the refusal comes from the server.
        pick("dondurmaBitis", start.addDays(40));
        type("dondurmaMesaji", QStringLiteral("Uzun tatil"));

        click("paketiDondur");
        QVERIFY(pkgsub::PackageSubFixture::answerConfirm(true));
        // The text is written out because it is the server's own message and not one of the page's
        // translations.
        QTRY_VERIFY_WITH_TIMEOUT(
            toasts().contains(QStringLiteral("Dondurma günü, kalan dondurma günü hakkından fazla "
                                             "olamaz.")),
            kLimit);
        QVERIFY(waitIdle());
        QCOMPARE(m_reports.calls, 0);
        QCOMPARE(m_f->pack(packId), before);
        QCOMPARE(m_f->movements(packId), movesBefore);
        QVERIFY(freezesOf(packId).isEmpty());
        QVERIFY(!m_page->showsFrozenView());
        // Every value of the form is read back one by one, since the second attempt sends the form
        // as it stands.
        QCOMPARE(m_page->freezeStart(), QDateTime(start, QTime(0, 0)));
        QCOMPARE(m_page->freezeEnd(), QDateTime(start.addDays(40), QTime(23, 59, 59)));
        QCOMPARE(m_page->dondurulacakGun(), 40);
        QCOMPARE(typed("dondurmaMesaji"), QStringLiteral("Uzun tatil"));
        QVERIFY(m_page->usesCounter());

        // The one thing changed for the second attempt. Days and message are not entered again, so
        // it also shows that the kept form can be sent.
        toggle("dondurmaHakkindanDus");
        click("paketiDondur");
        QVERIFY(pkgsub::PackageSubFixture::answerConfirm(true));
        QTRY_COMPARE_WITH_TIMEOUT(m_reports.calls, 1, kLimit);
        QVERIFY(waitIdle());
        QCOMPARE(freezesOf(packId).size(), 1);
        // The freeze exists now, but it was not counted against the rights, so the number used is
        // still 0.
        QCOMPARE(m_f->pack(packId).value("dondurmaSayisi").toInt(), 0);
    }

    // The answer of a change is lost after the server wrote it: the page says it failed and
    // keeps the form; sent again, the change carries the same key and is booked once (a freeze
    // sent again without it would be refused as overlapping, a rights update booked twice).
    void lostAnswerSentAgainChangesOnce_data()
    {
        QTest::addColumn<bool>("freeze");
        QTest::newRow("freeze") << true;
        QTest::newRow("rights") << false;
    }
    void lostAnswerSentAgainChangesOnce()
    {
        QFETCH(bool, freeze);
        const QString packId = QStringLiteral("pkDevralinan");
        QVERIFY(open(packId));
        const int movesBefore = m_f->movements(packId);

        testsupport::AnswerDroppingProxy proxy(m_f->app().standin().port());
        QVERIFY(proxy.listen());
        core::AppContext &context = core::AppContext::instance();
        const QString primary = context.primaryApiUrl;
        // Switched only after the page has loaded, so the answer that gets lost belongs to the
        // change and not to the first reads.
        context.primaryApiUrl = proxy.apiUrl();
        proxy.dropAnswers = 1;

        // One way of sending for both attempts, so the second differs from the first in nothing
        // the test does.
        const auto send = [&] {
            if (freeze) {
                click("paketiDondur");
                QVERIFY(pkgsub::PackageSubFixture::answerConfirm(true));
            } else {
                click("haklariGuncelle");
            }
        };
        // Typed outside `send`, once. The second attempt thus depends on the form having kept
        // these values.
        if (!freeze) {
            type("dondurmaHakkiDefa", QStringLiteral("4"));
            type("dondurmaHakkiGun", QStringLiteral("35"));
        }
        send();
        // A dropped answer means the server has already dealt with the request, which is what sets
        // this apart from a request that never arrived.
        QTRY_COMPARE_WITH_TIMEOUT(proxy.dropped, 1, kLimit);
        QVERIFY(waitIdle());
        // The stand-in has written it.
        QCOMPARE(m_f->movements(packId), movesBefore + 1);
        // If a report came in spite of the lost answer, the change has already ended well and is
        // not sent again. The final counts hold on either path.
        if (m_reports.calls == 0) {
            // The page heard of no success: the form stands as typed and the change goes again.
            if (!freeze)
                QCOMPARE(typed("dondurmaHakkiDefa"), QStringLiteral("4"));
            send();
            QTRY_COMPARE_WITH_TIMEOUT(m_reports.calls, 1, kLimit);
            QVERIFY(waitIdle());
        }
        // Put back before the proxy, a local object, goes out of scope.
        context.primaryApiUrl = primary;
        QCOMPARE(m_reports.calls, 1);
        // Still one movement more than at the start, even after two attempts.
        QCOMPARE(m_f->movements(packId), movesBefore + 1);
        if (freeze) {
            QCOMPARE(freezesOf(packId).size(), 1);
            QCOMPARE(m_f->pack(packId).value("dondurmaSayisi").toInt(), 1);
            QVERIFY(m_page->showsFrozenView());
        } else {
            QCOMPARE(m_f->pack(packId).value("dondurmaHakkiSayisi").toInt(), 4);
            QCOMPARE(m_f->pack(packId).value("dondurmaHakkiGunSayisi").toInt(), 35);
        }
    }

    // A history that failed to load says so and loads again on request, instead of reading as
    // a package that was never frozen.
    void failedHistoryShowsErrorAndRetries()
    {
        standin::Injection failing;
        failing.method = "GET";
        // The trailing star stands for the rest of the path, so the failure applies whichever
        // package is opened.
        failing.path = QStringLiteral("/api/") + kTenant +
                       QStringLiteral("/stravon-panel/abone/get-user-packet-freeze-info/*");
        failing.status = 500;
        failing.body = {{QStringLiteral("success"), false},
                        {QStringLiteral("error"), QStringLiteral("Geçmiş okunamadı")}};
        // Fails a single time: the load on opening gets the error and the retry gets the real
        // history.
        failing.times = 1;
        // Has to be set before open(), because the first history load happens there.
        m_f->app().standin().server().inject(failing);

        QVERIFY(open(QStringLiteral("pkDondurmaBozuk")));
        QVERIFY(m_page->history().isEmpty());
        // For a package without freezes this section is hidden. Here the list is empty too, but
        // the section stays visible to carry the error.
        QVERIFY(child<QWidget>("dondurmaGecmisi")->isVisible());
        QVERIFY(child<QWidget>("dondurmaGecmisiHata"));
        click("dondurmaGecmisiTekrar");
        // The failed load was the first, so the retry is finished at two.
        QVERIFY(waitHistory(2));
        QCOMPARE(m_page->history().size(), 1);
        // Polled, as the error may leave the page slightly after the load has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!child<QWidget>("dondurmaGecmisiHata"), kLimit);
    }

    // Both views at a laptop and a narrow size, in Turkish and in Arabic.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        for (const QString &packId :
             {QStringLiteral("pkDondurmaBozuk"), QStringLiteral("pkDonukSimdi")}) {
            QVERIFY(open(packId, size));
            const bool frozen = m_page->showsFrozenView();
            // Ties the picture's name to its content: if the package opened in the other view, the
            // file would be labelled wrongly.
            QCOMPARE(frozen, packId == QStringLiteral("pkDonukSimdi"));
            // Nothing sticks out of the page sideways.
            auto *scroll = m_page->findChild<QScrollArea *>(QStringLiteral("subPageScroll"));
            QVERIFY(scroll);
            // Compared with the viewport and not with the page, so the width taken by a vertical
            // scroll bar is left out.
            QVERIFY(scroll->widget()->width() <= scroll->viewport()->width());
            m_f->render(QStringLiteral("freeze-%1-%2x%3-%4")
                            .arg(frozen ? QStringLiteral("frozen") : QStringLiteral("active"))
                            .arg(size.width())
                            .arg(size.height())
                            .arg(language));
            // And its foot, where the history ends.
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            m_f->render(QStringLiteral("freeze-%1-%2x%3-%4-end")
                            .arg(frozen ? QStringLiteral("frozen") : QStringLiteral("active"))
                            .arg(size.width())
                            .arg(size.height())
                            .arg(language));
            // Closes this page before the loop opens the next one in the same fixture.
            m_f->closeWindow();
        }
    }
};

QTEST_MAIN(TestPaketDondurmaSub)
#include "tst_paket_dondurma_sub.moc"
