// The single-value pages of a member package (sessions left, opening price, description) over
// the stand-in with the demo club: a save asks where the page asks, changes the stored value
// once with its movement, reloads and reports on-changed once; a declined question, an
// unchanged, unreadable, blank or negative value and a refusal of the server change nothing;
// a second tap while saving sends nothing more. The price is read as core::Money ("1.500,50" is
// 1500.50) and a cleared or negative price is refused instead of being saved as 0 or sent.
// With STRAVON_RENDER_DIR set the layout case writes each page as PNG files.

#include "core/app_context.h"
#include "module/abonelik/model/package_detail_rules.h"
#include "module/abonelik/view/profile/sub/paket_deger_subs.h"

#include <QTest>

// The shared fixture waits with QTRY_VERIFY inside functions that return bool, which Qt 6.4's
// macro (a bare "return;") does not compile; while it is included, a failed wait returns false.
#pragma push_macro("QTRY_VERIFY_WITH_TIMEOUT")
#undef QTRY_VERIFY_WITH_TIMEOUT
// Qt's QTRY_VERIFY expands to this macro too, so redefining this one covers both forms. `expr`
// sits in a lambda and is evaluated anew on each poll, so it should be free of side effects. The
// pop_macro after the include brings Qt's own version back for the void test functions below.
#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                    \
    do {                                                                                           \
        if (!QTest::qWaitFor([&] { return bool(expr); }, timeout)) {                               \
            QTest::qVerify(false, #expr, "", __FILE__, __LINE__);                                  \
            return false;                                                                          \
        }                                                                                          \
    } while (false)
#include "package_sub_fixture.h"
#pragma pop_macro("QTRY_VERIFY_WITH_TIMEOUT")
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "widget/button/s_button.h"
#include "widget/dialog/toast.h"
#include "widget/display/shrink_label.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace abonelik;
using core::Lang;
using pkgsub::kLimit;
using pkgsub::PackageSubFixture;
using testsupport::expectNothingFor;
using namespace std::chrono_literals;

namespace {

//! Which page a case opens.
enum class ValuePage { Sessions, Price, Description };

//! What on-changed was told.
struct ValueTestReports
{
    // A count and not a flag, so that a second report of the same change shows up as 2 instead of
    // passing unseen.
    int calls = 0;
    // Empty until the first report. The cases dereference it only after they have seen `calls`
    // reach 1.
    std::optional<MemberPackage> last;
};

// Builds the page of the given kind. The callback keeps the raw `reports` pointer, so what the
// page reports lands in the case's own struct and can be read there while the page is still open.
PackageValueSub *valueTestPage(ValuePage kind, const QString &packId, ValueTestReports *reports)
{
    PackageSubPage::OnChanged onChanged = [reports](const MemberPackage &record) {
        ++reports->calls;
        reports->last = record;
    };
    // There is no default branch, so a compiler can warn when a new ValuePage is left out. The
    // null return after the switch only serves values outside the enum.
    switch (kind) {
    case ValuePage::Sessions:
        return new PaketSeansAdediSub(packId, onChanged);
    case ValuePage::Price:
        return new PaketFiyatSub(packId, onChanged);
    case ValuePage::Description:
        return new PaketAciklamaSub(packId, onChanged);
    }
    return nullptr;
}

// Texts of all toasts now on the window's layer. The cases mostly look for one text with
// contains(), so another toast on screen at the same time does not disturb them.
QStringList valueTestToasts(QWidget *window)
{
    QStringList texts;
    for (widget::Toast *toast : widget::ToastLayer::of(window)->toasts())
        texts.append(toast->text());
    return texts;
}

QString valueTestLabel(QWidget *page, const char *name)
{
    auto *label = page->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// isVisibleTo() asks whether the summary would show if the page did, so the result depends on the
// page's own hiding and not on the state of the window around it. A page without a summary widget
// counts as not shown.
bool valueTestSummaryShown(QWidget *page)
{
    QWidget *summary = page->findChild<QWidget *>(QStringLiteral("valueSubSummary"));
    return summary && summary->isVisibleTo(page);
}

// Joins the texts of all labels below the summary with '|', hidden labels included, because
// findChildren() does not look at visibility. Callers search for a part such as "<text>: 6" and so
// do not depend on the order or number of labels.
QString valueTestSummaryText(QWidget *page)
{
    QStringList texts;
    QWidget *summary = page->findChild<QWidget *>(QStringLiteral("valueSubSummary"));
    if (summary)
        for (QLabel *label : summary->findChildren<QLabel *>())
            texts.append(label->text());
    return texts.join(u'|');
}

// True only if the note is visible and also carries the "nothing changed" text, so the same label
// showing some other message does not count.
bool valueTestNoteShown(QWidget *page)
{
    auto *note = page->findChild<QLabel *>(QStringLiteral("subActionNote"));
    return note && note->isVisibleTo(page) &&
           note->text() == Lang::txt(QStringLiteral("degisiklik_yapilmadi"));
}

//! Clears the line and types `text` key by key, as a user would.
void valueTestType(PackageValueSub *page, const QString &text)
{
    // The key events pass through the field's own input filter, which setText() on the controller
    // goes around. Backspace is a step of its own because an empty `text` sends no keys: without
    // it the old value would stay and the "cleared" rows would test nothing.
    QLineEdit *line = page->valueInput()->lineEdit();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, text);
}

// Goes through QVariant so that a number stored as text is read as well. A missing key reads as 0.
double valueTestStoredNumber(const QJsonObject &pack, const char *key)
{
    return pack.value(QString::fromLatin1(key)).toVariant().toDouble();
}

} // namespace

// Each case opens one page through open() and waits for its first fetch before touching it. Cases
// that expect a save then wait for fetch number 2, the reload. Cases that expect none compare the
// stored package and its number of movements with copies taken before the tap.
class TestPaketDegerSubs : public QObject
{
    Q_OBJECT

    // A fresh fixture per case: the old one goes entirely before the next is made, so the theme
    // of one case is never torn down under the next.
    std::unique_ptr<PackageSubFixture> m_f;

    // Shows the page in the fixture's window and returns it as the common base type. Cases that
    // need typedCount(), typedPrice() or similar cast it down with static_cast, which is valid
    // only while the cast matches the `kind` they pass.
    PackageValueSub *open(ValuePage kind, const QString &packId, ValueTestReports *reports,
                          QSize size = QSize(1000, 720))
    {
        PackageValueSub *page = m_f->show(valueTestPage(kind, packId, reports), size);
        // Set on every open and not once in init(), because layout() closes the window between its
        // pages and the context has to follow the window in use.
        core::AppContext::instance().mainContext = m_f->window();
        return page;
    }

private slots:
    // Runs before every data row as well, so a package changed by one row starts afresh in the
    // next. If the fixture does not start, Qt Test skips the case and reports the fixture's own
    // error text.
    void init()
    {
        m_f.reset();
        m_f = std::make_unique<PackageSubFixture>();
        QVERIFY2(m_f->start(), qPrintable(m_f->error()));
    }
    void cleanup()
    {
        // Cleared before the fixture goes, so the application context never points at a window
        // that is already destroyed.
        core::AppContext::instance().mainContext = nullptr;
        m_f.reset();
    }

    // The figures and the prefilled count; a typed count is saved after the question, once,
    // with its movement, and the reloaded record is reported once.
    void sessionsSaveOnce()
    {
        // The package starts with 10 sessions, of which 4 are used, so 6 are left. That 6 is the
        // number the field is prefilled with and the one every typed count is measured against.
        ValueTestReports reports;
        auto *page = static_cast<PaketSeansAdediSub *>(
            open(ValuePage::Sessions, QStringLiteral("upSeans01"), &reports));
        QVERIFY(PackageSubFixture::waitFetched(page));
        QCOMPARE(valueTestLabel(page, "seansBaslangic"), QStringLiteral("10"));
        QCOMPARE(valueTestLabel(page, "seansKullanilan"), QStringLiteral("4"));
        QCOMPARE(valueTestLabel(page, "seansKullanilabilir"), QStringLiteral("6"));
        QCOMPARE(page->valueText()->text(), QStringLiteral("6"));
        QVERIFY(!valueTestSummaryShown(page));
        QVERIFY(valueTestNoteShown(page));

        // The trailing blank is deliberate: the text still reads as 12. Against the 6 sessions
        // left this makes 12 - 6 = 6 sessions to add, the figure the summary must show.
        valueTestType(page, QStringLiteral("12 "));
        QCOMPARE(page->typedCount(), qint64(12));
        QVERIFY(valueTestSummaryShown(page));
        QVERIFY(!valueTestNoteShown(page));
        QVERIFY(valueTestSummaryText(page).contains(Lang::txt(QStringLiteral("seans_eklenecek")) +
                                                    QStringLiteral(": 6")));

        // Taken after typing and right before the tap, so the +1 below belongs to the save alone.
        const int movesBefore = m_f->movements(QStringLiteral("upSeans01"));
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QVERIFY(PackageSubFixture::answerConfirm(true));
        // The first fetch filled the page; the second one is the reload after the save. The stored
        // and shown values are compared only after it.
        QVERIFY(PackageSubFixture::waitFetched(page, 2));
        // Waited for instead of compared at once, so the case does not depend on whether the
        // report comes just before or just after the fetch is counted.
        QTRY_COMPARE_WITH_TIMEOUT(reports.calls, 1, kLimit);
        QCOMPARE(reports.last->creditCount, qint64(12));
        QCOMPARE(valueTestStoredNumber(m_f->pack(QStringLiteral("upSeans01")), "creditCount"),
                 12.0);
        QCOMPARE(m_f->movements(QStringLiteral("upSeans01")), movesBefore + 1);
        QCOMPARE(page->valueText()->text(), QStringLiteral("12"));
        QCOMPARE(valueTestLabel(page, "seansKullanilabilir"), QStringLiteral("12"));
        // The reloaded count equals the text in the field again, so nothing is left to summarise.
        QVERIFY(!valueTestSummaryShown(page));
        QVERIFY(valueTestToasts(m_f->window())
                    .contains(Lang::txt(QStringLiteral("paket_shakki_guncellendi"))));
        // While a save runs the button reads "..." (see secondTapWhileSaving), so the normal text
        // shows that the page has returned to idle.
        QCOMPARE(page->saveButton()->label()->text(), Lang::txt(QStringLiteral("guncelle")));
    }

    // What a typed count reads as and what a tap on "guncelle" does with it: a refusal is shown
    // without a question; an acceptable count is asked about, and "no" sends nothing.
    void sessionsTyped_data()
    {
        // `count` is what typedCount() must return. Text that is not a whole number falls back to
        // the stored 6 and therefore counts as unchanged, while "-3" keeps its value so that it
        // can be refused with its own message. An empty `refusalKey` marks a count that is
        // acceptable and leads to the question.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("refusalKey");
        QTest::newRow("blanks around 12") << QStringLiteral(" 12 ") << qint64(12) << QString();
        QTest::newRow("fewer") << QStringLiteral("2") << qint64(2) << QString();
        QTest::newRow("zero") << QStringLiteral("0") << qint64(0) << QString();
        QTest::newRow("letters") << QStringLiteral("abc") << qint64(6)
                                 << QStringLiteral("degisiklik_yapmadiniz");
        QTest::newRow("cleared") << QString() << qint64(6)
                                 << QStringLiteral("degisiklik_yapmadiniz");
        QTest::newRow("not whole")
            << QStringLiteral("7.5") << qint64(6) << QStringLiteral("degisiklik_yapmadiniz");
        QTest::newRow("the stored count")
            << QStringLiteral("6") << qint64(6) << QStringLiteral("degisiklik_yapmadiniz");
        QTest::newRow("negative") << QStringLiteral("-3") << qint64(-3)
                                  << QStringLiteral("seans_sayisi_negatif_olamaz");
    }
    void sessionsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, count);
        QFETCH(QString, refusalKey);
        ValueTestReports reports;
        auto *page = static_cast<PaketSeansAdediSub *>(
            open(ValuePage::Sessions, QStringLiteral("upSeans01"), &reports));
        QVERIFY(PackageSubFixture::waitFetched(page));
        const QJsonObject before = m_f->pack(QStringLiteral("upSeans01"));
        const int movesBefore = m_f->movements(QStringLiteral("upSeans01"));

        // Set as pasted text would be: the field's filter keeps letters from being typed.
        page->valueText()->setText(typed);
        // typedCount() drives everything checked next: 6 means unchanged, with the note shown and
        // the summary hidden, and any other number means the reverse. Even -3 shows a summary,
        // since it is refused only on the tap.
        QCOMPARE(page->typedCount(), count);
        QCOMPARE(page->isChanged(), count != 6);
        QCOMPARE(valueTestSummaryShown(page), count != 6);
        QCOMPARE(valueTestNoteShown(page), count == 6);
        // The drop is measured from the stored 6: typing 2 gives 4, typing 0 gives 6 and typing -3
        // gives 9.
        if (count < 6)
            QVERIFY(valueTestSummaryText(page).contains(
                Lang::txt(QStringLiteral("seans_dusurulecek")) + QStringLiteral(": ") +
                QString::number(6 - count)));

        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        // Both branches must end with nothing sent: an acceptable count because the question is
        // answered with no, a refused one because the question never appears.
        if (refusalKey.isEmpty()) {
            QVERIFY(PackageSubFixture::answerConfirm(false));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(valueTestToasts(m_f->window()).contains(Lang::txt(refusalKey)),
                                     kLimit);
            QVERIFY(!PackageSubFixture::shownConfirm());
        }
        // The page has to be idle before the quiet period starts, otherwise the 200 ms could pass
        // while a change is still on its way.
        QTRY_VERIFY_WITH_TIMEOUT(!page->isSaving(), kLimit);
        // Absence cannot be waited for, so the condition is watched for 200 ms and must stay false
        // all that time. The comparisons after it repeat the check because QCOMPARE prints the
        // differing values when it fails.
        QVERIFY(expectNothingFor(200ms, [&] {
            return m_f->pack(QStringLiteral("upSeans01")) != before ||
                   m_f->movements(QStringLiteral("upSeans01")) != movesBefore;
        }));
        QVERIFY(!page->isSaving());
        QCOMPARE(m_f->pack(QStringLiteral("upSeans01")), before);
        QCOMPARE(m_f->movements(QStringLiteral("upSeans01")), movesBefore);
        QCOMPARE(reports.calls, 0);
        // Still the opening fetch only, so a declined or refused save does not reload the page.
        QCOMPARE(page->finishedFetches(), 1);
        // The user's text stays in the field exactly as entered, blanks included, so it can be
        // corrected instead of typed again.
        QCOMPARE(page->valueText()->text(), typed);
    }

    // A second tap while the question is open or while the change is on its way sends nothing
    // more: one question, one change, one movement, one report.
    void secondTapWhileSaving()
    {
        ValueTestReports reports;
        auto *page = static_cast<PaketSeansAdediSub *>(
            open(ValuePage::Sessions, QStringLiteral("upSeans01"), &reports));
        QVERIFY(PackageSubFixture::waitFetched(page));
        const int movesBefore = m_f->movements(QStringLiteral("upSeans01"));
        valueTestType(page, QStringLiteral("9"));
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(PackageSubFixture::shownConfirm(), kLimit);
        // Kept so that the same dialog can be recognised after the second request. Checking only
        // that some dialog is shown would also pass if the first had been replaced by another.
        widget::ConfirmDialog *first = PackageSubFixture::shownConfirm();
        // Called directly and not by a click, so the request reaches the page even if the open
        // question keeps clicks away from the button.
        page->requestSave();
        // Gives a second question that was merely queued the chance to appear before the
        // comparison.
        QCoreApplication::processEvents();
        QCOMPARE(PackageSubFixture::shownConfirm(), first);
        QVERIFY(PackageSubFixture::answerConfirm(true));
        // Must hold as soon as the question is answered, before any reply. The two requests that
        // follow are only a real test if they fall into this span.
        QVERIFY(page->isSaving());
        QCOMPARE(page->saveButton()->label()->text(), QStringLiteral("..."));
        // Both ways in are tried during the save: the method itself and a click on the button.
        page->requestSave();
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QVERIFY(PackageSubFixture::waitFetched(page, 2));
        QTRY_COMPARE_WITH_TIMEOUT(reports.calls, 1, kLimit);
        // The first report has already arrived, so a second save in the queue would show up here
        // as another question or as a report count other than 1.
        QVERIFY(expectNothingFor(200ms, [&] {
            return PackageSubFixture::shownConfirm() != nullptr || reports.calls != 1;
        }));
        QVERIFY(!PackageSubFixture::shownConfirm());
        QCOMPARE(reports.calls, 1);
        QCOMPARE(m_f->movements(QStringLiteral("upSeans01")), movesBefore + 1);
        QCOMPARE(valueTestStoredNumber(m_f->pack(QStringLiteral("upSeans01")), "creditCount"), 9.0);
    }

    // Typed key by key, "1.500,50" is 1500.50 (the grouped form stays typeable); 0 is a price;
    // each is stored once and the page shows the stored price again.
    void priceSave_data()
    {
        // `kurus` is the price in hundredths, so "1.500,50" is 150050. `prefilled` is how the
        // field shows the price after the reload: "7000" comes back as "7.000,00". `bannerKey`
        // follows from the stored 6500: 1500.50 and 0 lie below it ("dusus"), 7000 lies above it
        // ("artis").
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("kurus");
        QTest::addColumn<QString>("prefilled");
        QTest::addColumn<QString>("bannerKey");
        QTest::newRow("grouped with decimals")
            << QStringLiteral("1.500,50") << qint64(150050) << QStringLiteral("1.500,50")
            << QStringLiteral("dusus");
        QTest::newRow("plain") << QStringLiteral("7000") << qint64(700000)
                               << QStringLiteral("7.000,00") << QStringLiteral("artis");
        QTest::newRow("zero") << QStringLiteral("0") << qint64(0) << QStringLiteral("0,00")
                              << QStringLiteral("dusus");
    }
    void priceSave()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, kurus);
        QFETCH(QString, prefilled);
        QFETCH(QString, bannerKey);
        ValueTestReports reports;
        auto *page = static_cast<PaketFiyatSub *>(
            open(ValuePage::Price, QStringLiteral("upSeans01"), &reports));
        QVERIFY(PackageSubFixture::waitFetched(page));
        QCOMPARE(page->currentPrice().kurus(), qint64(650000));
        QCOMPARE(page->valueText()->text(), QStringLiteral("6.500,00"));
        // Only the start is compared, so whatever the label puts after the amount is left open.
        QVERIFY(valueTestLabel(page, "fiyatMevcut").startsWith(QStringLiteral("6.500,00")));
        const int movesBefore = m_f->movements(QStringLiteral("upSeans01"));

        valueTestType(page, typed);
        // The field must take every key in turn, including unfinished forms such as "1." on the
        // way to "1.500,50". A filter that dropped one of them would already show here as a
        // shorter text.
        QCOMPARE(page->valueText()->text(), typed);
        // Compared as an optional: a typed 0 is a value that holds zero and differs from an empty
        // optional, so free of charge and unreadable cannot be mixed up.
        QCOMPARE(page->typedPrice(), std::optional(core::Money::fromKurus(kurus)));
        QVERIFY(valueTestSummaryShown(page));
        QVERIFY(valueTestSummaryText(page).contains(Lang::txt(bannerKey)));

        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QVERIFY(PackageSubFixture::answerConfirm(true));
        QVERIFY(PackageSubFixture::waitFetched(page, 2));
        QTRY_COMPARE_WITH_TIMEOUT(reports.calls, 1, kLimit);
        // The package stores the price as a decimal number and not in hundredths, so 150050 must
        // appear there as 1500.5.
        QCOMPARE(valueTestStoredNumber(m_f->pack(QStringLiteral("upSeans01")), "price"),
                 double(kurus) / 100.0);
        QCOMPARE(m_f->movements(QStringLiteral("upSeans01")), movesBefore + 1);
        QCOMPARE(page->currentPrice().kurus(), kurus);
        QCOMPARE(page->valueText()->text(), prefilled);
        QVERIFY(!valueTestSummaryShown(page));
        QVERIFY(valueTestToasts(m_f->window())
                    .contains(Lang::txt(QStringLiteral("paket_fiyati_guncellendi"))));
    }

    // A cleared, unreadable, ambiguous or negative price is refused beside the field and on
    // "guncelle", without a question and without a request; so is the stored price.
    void priceRefused_data()
    {
        // `shownAtInput` separates the two kinds of refusal. Text that gives no valid price has
        // its message beside the field. "6500" is a valid price that merely equals the stored one,
        // so only the "nothing changed" note applies. "1.500" is refused although priceSave
        // accepts "1.500,50", where the comma settles what the dot means.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("shownAtInput");
        QTest::newRow("cleared") << QString() << true;
        QTest::newRow("unreadable") << QStringLiteral("12,5,0") << true;
        QTest::newRow("ambiguous") << QStringLiteral("1.500") << true;
        QTest::newRow("three decimals") << QStringLiteral("10,555") << true;
        QTest::newRow("negative") << QStringLiteral("-250") << true;
        QTest::newRow("the stored price") << QStringLiteral("6500") << false;
    }
    void priceRefused()
    {
        QFETCH(QString, typed);
        QFETCH(bool, shownAtInput);
        ValueTestReports reports;
        auto *page = static_cast<PaketFiyatSub *>(
            open(ValuePage::Price, QStringLiteral("upSeans01"), &reports));
        QVERIFY(PackageSubFixture::waitFetched(page));
        const QJsonObject before = m_f->pack(QStringLiteral("upSeans01"));
        const int movesBefore = m_f->movements(QStringLiteral("upSeans01"));

        valueTestType(page, typed);
        QCOMPARE(page->valueText()->text(), typed);
        // Refused text counts as unchanged and not as a new price, so no summary with a made-up
        // amount appears.
        QVERIFY(!page->isChanged());
        QVERIFY(!valueTestSummaryShown(page));
        // The expected message comes from the reading rule itself, so the label and the toast are
        // checked against the rule's wording and no copy of it is kept here.
        const package_detail::OpeningPriceInput typedRead = package_detail::readOpeningPrice(typed);
        auto *besideInput = page->findChild<QLabel *>(QStringLiteral("fiyatRed"));
        QVERIFY(besideInput);
        QCOMPARE(besideInput->isVisibleTo(page), shownAtInput);
        const QString expected =
            shownAtInput ? typedRead.message() : Lang::txt(QStringLiteral("degisiklik_yapmadiniz"));
        // Guards the checks below: an empty expected text could match an empty label and prove
        // nothing.
        QVERIFY(!expected.isEmpty());
        if (shownAtInput)
            QCOMPARE(besideInput->text(), expected);
        // The note and the message beside the field exclude each other; a refused price must not
        // also claim that nothing was changed.
        QCOMPARE(valueTestNoteShown(page), !shownAtInput);

        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        // The tap repeats the same reason as a toast, so the user gets an answer even when the
        // field is not in view.
        QTRY_VERIFY_WITH_TIMEOUT(valueTestToasts(m_f->window()).contains(expected), kLimit);
        QVERIFY(expectNothingFor(200ms, [&] {
            return PackageSubFixture::shownConfirm() != nullptr ||
                   m_f->pack(QStringLiteral("upSeans01")) != before ||
                   m_f->movements(QStringLiteral("upSeans01")) != movesBefore;
        }));
        QVERIFY(!PackageSubFixture::shownConfirm());
        QCOMPARE(m_f->pack(QStringLiteral("upSeans01")), before);
        QCOMPARE(m_f->movements(QStringLiteral("upSeans01")), movesBefore);
        QCOMPARE(reports.calls, 0);
        QCOMPARE(page->valueText()->text(), typed);
    }

    // A price typed by a user never turns negative by a stray key: the field keeps letters out,
    // and a minus it takes is refused (above). Declining the question sends nothing.
    void priceDeclined()
    {
        ValueTestReports reports;
        auto *page = static_cast<PaketFiyatSub *>(
            open(ValuePage::Price, QStringLiteral("upSeans01"), &reports));
        QVERIFY(PackageSubFixture::waitFetched(page));
        const QJsonObject before = m_f->pack(QStringLiteral("upSeans01"));
        // The letters are dropped one by one while the digits pass, which leaves "7000". That is
        // above the stored 6500, hence "artis" in the summary.
        valueTestType(page, QStringLiteral("7a0b00"));
        QCOMPARE(page->valueText()->text(), QStringLiteral("7000"));
        QVERIFY(valueTestSummaryText(page).contains(Lang::txt(QStringLiteral("artis"))));
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QVERIFY(PackageSubFixture::answerConfirm(false));
        QVERIFY(expectNothingFor(200ms, [&] {
            return m_f->pack(QStringLiteral("upSeans01")) != before || reports.calls != 0;
        }));
        QCOMPARE(m_f->pack(QStringLiteral("upSeans01")), before);
        QCOMPARE(reports.calls, 0);
        // Declining keeps the typed 7000 as a pending change, so the user can tap again without
        // typing it anew.
        QVERIFY(page->isChanged());
    }

    // The description goes without a question, exactly as typed: a trailing blank is a change,
    // a cleared text saves an empty one (shown as "—" in the summary), a frozen package too.
    void descriptionSave_data()
    {
        // `typed` and `stored` differ only in the first row: the trailing blank is enough to count
        // as a change on the page, yet the text that comes back from the store no longer has it.
        QTest::addColumn<QString>("packId");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("trailing blank")
            << QStringLiteral("upAktif01") << QStringLiteral("Sabah grubunda ")
            << QStringLiteral("Sabah grubunda");
        QTest::newRow("new text") << QStringLiteral("upAktif01")
                                  << QStringLiteral("Akşam grubu, 2 ay")
                                  << QStringLiteral("Akşam grubu, 2 ay");
        QTest::newRow("cleared") << QStringLiteral("upAktif01") << QString() << QString();
        QTest::newRow("frozen package")
            << QStringLiteral("pkDonukSimdi") << QStringLiteral("Donuk, ameliyat")
            << QStringLiteral("Donuk, ameliyat");
    }
    void descriptionSave()
    {
        QFETCH(QString, packId);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        ValueTestReports reports;
        auto *page =
            static_cast<PaketAciklamaSub *>(open(ValuePage::Description, packId, &reports));
        QVERIFY(PackageSubFixture::waitFetched(page));
        // Read from the store instead of being written into the rows, since the rows use different
        // packages with their own descriptions.
        const QString current = m_f->pack(packId).value(QStringLiteral("description")).toString();
        QCOMPARE(page->currentDescription(), current);
        QCOMPARE(page->valueText()->text(), current);
        QVERIFY(!page->isChanged());
        const int movesBefore = m_f->movements(packId);

        page->valueText()->setText(typed);
        QCOMPARE(page->valueInput()->text(), typed);
        QVERIFY(page->isChanged());
        QVERIFY(valueTestSummaryShown(page));
        // An empty text appears as a dash, so the summary shows clearly that the description will
        // be removed and does not just leave a gap.
        QCOMPARE(valueTestLabel(page, "aciklamaYeni"),
                 typed.isEmpty() ? QStringLiteral("—") : typed);
        QCOMPARE(valueTestLabel(page, "aciklamaEski"), current);

        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        // No answerConfirm() comes before this wait: the tap alone has to lead to the reload. If
        // the page asked a question first, the wait would run out.
        QVERIFY(PackageSubFixture::waitFetched(page, 2));
        QTRY_COMPARE_WITH_TIMEOUT(reports.calls, 1, kLimit);
        QVERIFY(!PackageSubFixture::shownConfirm());
        QCOMPARE(m_f->pack(packId).value(QStringLiteral("description")).toString(), stored);
        QCOMPARE(reports.last->description, stored);
        // A movement is written in every row, also when only the trailing blank was added.
        QCOMPARE(m_f->movements(packId), movesBefore + 1);
        QCOMPARE(page->currentDescription(), stored);
        // The field shows the text as stored, not as typed, so after the trailing-blank row the
        // blank is gone from it too.
        QCOMPARE(page->valueText()->text(), stored);
        QVERIFY(valueTestToasts(m_f->window())
                    .contains(Lang::txt(QStringLiteral("paket_description_guncellendi"))));
    }

    void descriptionUnchanged()
    {
        ValueTestReports reports;
        // Only members of the common base are used here, so the page needs no cast.
        auto *page = open(ValuePage::Description, QStringLiteral("upAktif01"), &reports);
        QVERIFY(PackageSubFixture::waitFetched(page));
        const int movesBefore = m_f->movements(QStringLiteral("upAktif01"));
        QVERIFY(valueTestNoteShown(page));
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(valueTestToasts(m_f->window())
                                     .contains(Lang::txt(QStringLiteral("degisiklik_yapmadiniz"))),
                                 kLimit);
        QVERIFY(expectNothingFor(200ms, [&] {
            return m_f->movements(QStringLiteral("upAktif01")) != movesBefore || reports.calls != 0;
        }));
        QCOMPARE(m_f->movements(QStringLiteral("upAktif01")), movesBefore);
        QCOMPARE(reports.calls, 0);
    }

    // A change the server refuses keeps the record and the typed value, shows the server's
    // message, writes nothing and reports nothing.
    void serverRefusal_data()
    {
        // The page kind travels as an int in the table and is cast back to ValuePage in the case.
        // Each typed value passes the page's own checks, so the refusal can only come from the
        // server.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("packId");
        QTest::addColumn<QString>("typed");
        QTest::newRow("sessions of a time package")
            << int(ValuePage::Sessions) << QStringLiteral("upAktif01") << QStringLiteral("5");
        QTest::newRow("price of a cancelled package")
            << int(ValuePage::Price) << QStringLiteral("upIptal01") << QStringLiteral("900");
        QTest::newRow("description of a cancelled package")
            << int(ValuePage::Description) << QStringLiteral("upIptal01") << QStringLiteral("x");
    }
    void serverRefusal()
    {
        QFETCH(int, kind);
        QFETCH(QString, packId);
        QFETCH(QString, typed);
        ValueTestReports reports;
        PackageValueSub *page = open(ValuePage(kind), packId, &reports);
        QVERIFY(PackageSubFixture::waitFetched(page));
        const QJsonObject before = m_f->pack(packId);
        const int movesBefore = m_f->movements(packId);
        page->valueText()->setText(typed);
        // Shows that the page itself sees a valid change. Otherwise the tap would end in a local
        // refusal, and the toast awaited below would not be the server's.
        QVERIFY(page->isChanged());
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        // The description page saves without asking, so waiting for a question there would fail.
        if (ValuePage(kind) != ValuePage::Description)
            QVERIFY(PackageSubFixture::answerConfirm(true));
        // The server's message, and the page back to idle.
        QTRY_VERIFY_WITH_TIMEOUT(!valueTestToasts(m_f->window()).isEmpty() && !page->isSaving(),
                                 kLimit);
        // The message alone does not prove that the change was left out, so the store and the
        // reports are watched a little longer.
        QVERIFY(expectNothingFor(200ms, [&] {
            return m_f->pack(packId) != before || m_f->movements(packId) != movesBefore ||
                   reports.calls != 0;
        }));
        QCOMPARE(m_f->pack(packId), before);
        QCOMPARE(m_f->movements(packId), movesBefore);
        QCOMPARE(reports.calls, 0);
        // A refusal does not trigger a reload. A reload would also put the stored value back into
        // the field and lose what was typed.
        QCOMPARE(page->finishedFetches(), 1);
        QCOMPARE(page->valueText()->text(), typed);
        QVERIFY(page->isChanged());
    }

    // An unknown package: the server's message and "paket_bulunamdi" in place of the page.
    void unknownPackage()
    {
        ValueTestReports reports;
        PackageValueSub *page =
            open(ValuePage::Sessions, QStringLiteral("yokBoylePaket"), &reports);
        // A fetch that ends in an error counts as finished too, so the same wait works for a
        // package that does not exist.
        QVERIFY(PackageSubFixture::waitFetched(page));
        QVERIFY(!page->record());
        auto *notFound = page->findChild<QLabel *>(QStringLiteral("valueSubNotFound"));
        // isVisible() is stricter than the isVisibleTo() used in the helpers: the label must
        // really be on screen, with its window shown.
        QVERIFY(notFound && notFound->isVisible());
        QCOMPARE(notFound->text(), Lang::txt(QStringLiteral("paket_bulunamdi")));
        QTRY_VERIFY_WITH_TIMEOUT(!valueTestToasts(m_f->window()).isEmpty(), kLimit);
        // With no record loaded there is nothing to change, so a tap must not even lead to the
        // question.
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QVERIFY(
            expectNothingFor(100ms, [&] { return PackageSubFixture::shownConfirm() != nullptr; }));
        QVERIFY(!PackageSubFixture::shownConfirm());
    }

    // Each page with a change typed in fits a laptop and a narrow window, also in Arabic.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Created before any page so that the pages are built with texts in this language. It
        // lives to the end of the case and so covers all entries of the loop.
        const testsupport::LanguageScope scope(language);
        // The price page appears twice because its two states need different room: "-5" shows the
        // refusal beside the field, "7.250,50" the summary of a change. `name` keeps their images
        // apart.
        const struct
        {
            ValuePage kind;
            const char *name;
            QString packId;
            QString typed;
        } pages[] = {
            {ValuePage::Sessions, "seans", QStringLiteral("upSeans01"), QStringLiteral("14")},
            {ValuePage::Price, "fiyat", QStringLiteral("upSeans01"), QStringLiteral("-5")},
            {ValuePage::Price, "fiyat-degisti", QStringLiteral("upSeans01"),
             QStringLiteral("7.250,50")},
            {ValuePage::Description, "aciklama", QStringLiteral("upAktif01"),
             QStringLiteral("Akşam grubu; salı ve perşembe 19:00, havuz dahil.")},
        };
        for (const auto &shown : pages) {
            ValueTestReports reports;
            PackageValueSub *page = open(shown.kind, shown.packId, &reports, size);
            QVERIFY(PackageSubFixture::waitFetched(page));
            page->valueText()->setText(shown.typed);
            // Lets the layout react to the widgets that the new text has just shown or hidden; the
            // measurements below would otherwise see the old geometry.
            QCoreApplication::processEvents();
            auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("subPageScroll"));
            QVERIFY(scroll);
            QVERIFY(!scroll->horizontalScrollBar()->isVisible());
            // The button's place is taken in the coordinates of the scrolled content and compared
            // with the width of the viewport, so being scrolled down does not matter. The left
            // edge is checked as well because a right-to-left layout overflows on that side.
            const QRect button(page->saveButton()->mapTo(scroll->widget(), QPoint()),
                               page->saveButton()->size());
            QVERIFY(button.left() >= 0 && button.right() <= scroll->viewport()->width());
            // The page name, the window size and the language all go into the file name, so no row
            // or page overwrites the image of another.
            m_f->render(QStringLiteral("%1-%2x%3-%4")
                            .arg(QString::fromLatin1(shown.name))
                            .arg(size.width())
                            .arg(size.height())
                            .arg(language));
            // Closed inside the loop, so the next entry opens in a window of its own and
            // `reports`, which the page's callback points to, is still alive at this point.
            m_f->closeWindow();
        }
    }
};

// Supplies main() with an application object, which widgets require. The .moc include below is
// needed because the class with Q_OBJECT is declared in a .cpp file; without it the meta-object
// code would be missing at link time.
QTEST_MAIN(TestPaketDegerSubs)
#include "tst_paket_deger_subs.moc"
