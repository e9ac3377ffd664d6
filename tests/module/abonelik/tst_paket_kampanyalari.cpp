// The package campaigns: reading a stored campaign into the form and onto its card, the form's
// rules (blank name, over 100 %, an end before the start, blank numbers), what a form sends; the
// page on the record-list kit: a refused save keeps the form open with everything typed, a reason
// shown beside its input sends nothing, a failed load shows the error with a retry instead of an
// empty list, the read-only page; and over the stand-in: add, edit and delete, its own rules and
// its permission.

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/abonelik/api/abonelik_kampanyalari_api.h"
#include "module/abonelik/model/kampanya_record.h"
#include "module/abonelik/public/paket_kampanyalari.h"
#include "module/abonelik/view/widget/kampanya_form_body.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/kit_page_harness.h"
#include "support/language_scope.h"
#include "support/recording_routes.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <tuple>

using abonelik::CampaignFields;
using abonelik::KampanyaForm;
using abonelik::KampanyaFormBody;
using abonelik::KampanyaInput;
using core::Lang;
using core::RestResult;
using recordlist::RecordFormDialog;
using recordlist::RecordListNotifier;
using recordlist::RecordListPage;
using testsupport::awaitOutcome;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using testsupport::visible;
using testsupport::waitVisible;

// Lets validation_data() keep a whole form in a test table column and validation() fetch it back
// through QVariant. The macro specialises a Qt template, so it has to stand outside any namespace
// and ahead of the first addColumn<KampanyaForm>.
Q_DECLARE_METATYPE(KampanyaForm)

namespace {

using testsupport::kLimit;
using testsupport::Notice;
using testsupport::reply;

// Grants editing to a signed-in staff user. With it the page offers add, edit and delete; without
// it readOnlyPage() expects none of them.
const QString kEditKey = QStringLiteral("abonelik-sistemPaketKampanyalariDuzenleme");

// Midnight in the machine's own zone, which is how the form holds a chosen day. QDateTime compares
// instants, so an expected value built in UTC would miss by the zone offset: at UTC+3, 1 March
// 00:00 local is 28 February 21:00 UTC.
QDateTime localDay(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0), Qt::LocalTime);
}

// A stored campaign with both numbers filled whatever the kind, so a test can check that only the
// number in force is used. Left at their defaults, the dates are empty strings, which the form
// reads as unset.
QJsonObject campaign(const QString &id, const QString &name, const QString &kind, int percent,
                     int amount, bool allTime = true, const QString &start = {},
                     const QString &expiry = {})
{
    return QJsonObject{
        {QStringLiteral("objectId"), id},           {QStringLiteral("name"), name},
        {QStringLiteral("description"), QString()}, {QStringLiteral("allTime"), allTime},
        {QStringLiteral("indirimOran"), percent},   {QStringLiteral("indirimTutar"), amount},
        {QStringLiteral("indirimTutarTuru"), kind}, {QStringLiteral("startDate"), start},
        {QStringLiteral("expiryDate"), expiry}};
}

// An empty list still gives a successful answer with no results. That is what separates the empty
// panel from the error view in failedLoadShowsErrorAndRetry().
RestResult listOf(const QList<QJsonObject> &records)
{
    RestResult result = RestResult::ok();
    for (const QJsonObject &record : records)
        result.results.append(record);
    return result;
}

// Null when the dialog holds some other body. fillAddForm() checks for that, so callers that got
// their form from it may use the result directly.
KampanyaFormBody *bodyOf(RecordFormDialog *form)
{
    return qobject_cast<KampanyaFormBody *>(form->body());
}

// Returned by value, so a kept list does not follow a later reload; the tests call this again
// after each change.
QList<QJsonObject> cards(const RecordListPage *page)
{
    return page->model()->records();
}

// Gives the first row with that name, or -1. A row number holds only until the next load, so look
// it up again after a save rather than keeping it.
int cardNamed(const RecordListPage *page, const QString &name)
{
    const QList<QJsonObject> shown = cards(page);
    for (int row = 0; row < shown.size(); ++row) {
        if (shown.at(row).value(QStringLiteral("name")).toString() == name)
            return row;
    }
    return -1;
}

// The edit and delete areas are rectangles in the list's viewport coordinates, not child widgets,
// so the click goes to the viewport at the middle of the area.
void clickArea(const RecordListPage *page, const QRect &area)
{
    QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {}, area.center());
}

// Server calls that record what was sent; the list answers what `list` holds.
struct StagedServer
{
    // Read when the list is asked for, so a test changes it between loads to stage what the next
    // load finds.
    QList<QJsonObject> list;
    // While set, a load fails with this text and `list` is ignored; reset() lets loads succeed
    // again.
    std::optional<QString> listFailsWith;
    // While set, create and update are both refused with this text. Deleting is not affected.
    std::optional<QString> refuseSaveWith;
    // The campaign's id with the values sent; a create has an empty id. Refused saves are kept
    // too, so the size counts attempts: one refused and one accepted save make 2.
    QList<std::pair<QString, QJsonObject>> saves;

    // The list, create and update lambdas hold `this` and read the fields at the moment of the
    // call. That is why changing a field after the page is open takes effect, and why this object
    // must stay in place while the page can still call it.
    recordlist::Calls calls()
    {
        return {
            .list =
                [this] {
                    return reply(listFailsWith ? RestResult::failure(*listFailsWith)
                                               : listOf(list));
                },
            .create =
                [this](QJsonObject values) {
                    // Noted before the answer is chosen, so a refused create still shows up in
                    // `saves`.
                    saves.append({QString(), values});
                    return reply(refuseSaveWith ? RestResult::failure(*refuseSaveWith)
                                                : RestResult::ok());
                },
            .update =
                [this](QString id, QJsonObject values) {
                    saves.append({id, values});
                    return reply(refuseSaveWith ? RestResult::failure(*refuseSaveWith)
                                                : RestResult::ok());
                },
            .remove = [](QString) { return reply(RestResult::ok()); },
        };
    }
};

} // namespace

class TestPaketKampanyalari : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the page, which its layout takes as a child. Resetting it destroys the page as well, so
    // page pointers from open() end with it.
    std::unique_ptr<QWidget> m_window;
    // The messages the page has shown since open(), each with whether it was an error. Tests look
    // for one with contains(), so extra messages do no harm.
    QList<Notice> m_notices;

    void signIn(const QJsonObject &staff, bool withServer)
    {
        QVERIFY(m_app.signIn({.staff = staff, .startServer = withServer}));
    }

    // The page as the program makes it, over `server`'s calls in place of the stand-in's.
    RecordListPage *open(StagedServer *server = nullptr)
    {
        RecordListPage *page = abonelik::createPaketKampanyalariPage(
            server ? testsupport::listAnsweredLater(server->calls()) : recordlist::Calls{});
        RecordListNotifier *notifier = &page->notifier();
        m_window = std::make_unique<QWidget>();
        m_window->resize(1100, 760);
        m_window->setAutoFillBackground(true);
        QPalette palette = m_window->palette();
        palette.setColor(QPalette::Window, QColor(0xf3, 0xf5, 0xfa));
        m_window->setPalette(palette);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        // Shown before anything is checked, because isVisible() is false for a widget whose window
        // is hidden, and the tests rely on it for errors, boxes and dialogs.
        m_window->show();
        // `this` is the context object, so the connection ends with the test object or the
        // notifier, whichever goes first.
        connect(notifier, &RecordListNotifier::messageShown, this,
                [this](const QString &text, bool isError) {
                    m_notices.append({text, isError});
                });
        // On failure the QTRY macro runs a bare `return;`, which does not compile in a function
        // that returns a pointer, hence the void lambda. A timeout marks the test as failed, yet
        // open() still returns the page.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!notifier->isLoading(), kLimit); }();
        return page;
    }

    // Runs the event loop until no load is under way, or gives false after kLimit. It is true at
    // once when nothing is loading, so call it after the step that starts the load. It returns a
    // bool for the caller to wrap in QVERIFY, which then stops the test itself.
    static bool settled(RecordListPage *page)
    {
        return QTest::qWaitFor([page] { return !page->notifier().isLoading(); }, kLimit);
    }

    // Picks the entry by its id, as a user would, so the tests do not depend on the order or
    // language of the entries. An id that is not offered fails the test.
    static void choose(widget::SDropDown *dropDown, const QString &id)
    {
        const QList<widget::SDropDownModel> &entries = dropDown->shownEntries();
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).objectId == id) {
                dropDown->button()->setCurrentIndex(i);
                // Setting a combo box's index from code does not emit activated(), which Qt keeps
                // for a choice made by the user. Without this line the form would not hear of the
                // choice as it does from a real click.
                emit dropDown->button()->activated(i);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no entry ") + id));
    }

    // Opens the add form and types a percentage campaign into it.
    RecordFormDialog *fillAddForm(RecordListPage *page, const QString &name, const QString &percent)
    {
        // Needs a page with an add button, so the user must hold the edit permission. Gives null
        // when the form does not appear in time; callers check that before using it.
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        auto *form = waitVisible<RecordFormDialog>(QStringLiteral("kampanyaForm"));
        if (!form || !bodyOf(form))
            return nullptr;
        KampanyaFormBody *body = bodyOf(form);
        QTest::keyClicks(body->nameInput()->lineEdit(), name);
        // The kind comes before the number because a new form starts on kKampanyaSabit, where the
        // percent box is hidden and could not be typed into by a user.
        choose(body->kindChoice(), abonelik::kKampanyaYuzde);
        QTest::keyClicks(body->percentInput()->lineEdit(), percent);
        return form;
    }

    // Presses save, then agrees in the confirmation. It does not wait for the answer: the caller
    // waits for the form to close or for a refusal. If the form's own rules refuse the values, no
    // confirmation appears and the check here fails.
    void saveAndConfirm(RecordFormDialog *form)
    {
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        auto *confirm = waitVisible<widget::ConfirmDialog>(QStringLiteral("kampanyaConfirm"));
        QVERIFY(confirm);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    }

private slots:
    // Runs before every test and every table row, so a message from one row cannot satisfy the
    // next.
    void init() { m_notices.clear(); }
    // Runs after a failed test too. The window goes first so that the page is destroyed while the
    // app it was built on still exists.
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
    }

    // A stored campaign as the form shows it: numbers as text, dates in local time whichever
    // form the server stored them in, an unreadable or empty date unset.
    void recordReading()
    {
        Lang::load(QStringLiteral("tr"));
        // The two dates use the two stored forms. The start has no zone and is read as local
        // midnight; the expiry ends in Z and is an instant in UTC, which on a machine at UTC+3 is
        // 1 June 00:00.
        QJsonObject stored = campaign(
            QStringLiteral("k1"), QStringLiteral("Yaz"), QStringLiteral("yuzde"), 15, 0, false,
            QStringLiteral("2025-03-01T00:00:00.000"), QStringLiteral("2025-05-31T21:00:00.000Z"));
        stored.insert(QStringLiteral("description"), QStringLiteral("Üç ay"));
        KampanyaForm form = abonelik::kampanyaFormOf(stored);
        QCOMPARE(form.name, QStringLiteral("Yaz"));
        QCOMPARE(form.description, QStringLiteral("Üç ay"));
        QCOMPARE(form.allTime, false);
        QCOMPARE(form.percentText, QStringLiteral("15"));
        QCOMPARE(form.amountText, QStringLiteral("0"));
        QCOMPARE(form.kind, QStringLiteral("yuzde"));
        QCOMPARE(form.startDate, std::optional<QDateTime>(localDay(2025, 3, 1)));
        // Guards the dereferences below: an unset date would otherwise crash the test instead of
        // failing it.
        QVERIFY(form.expiryDate);
        // Checked apart from the value, because QDateTime's == compares instants and would also
        // accept a date left in UTC. The next line compares in UTC so that it holds in whatever
        // zone the test runs.
        QCOMPARE(form.expiryDate->timeSpec(), Qt::LocalTime);
        QCOMPARE(form.expiryDate->toUTC(), QDateTime(QDate(2025, 5, 31), QTime(21, 0), Qt::UTC));

        // The server may also store a date as an object with the text under "iso", here without
        // milliseconds. It has to give the same local midnight as the plain text form.
        stored.insert(QStringLiteral("startDate"),
                      QJsonObject{{QStringLiteral("iso"), QStringLiteral("2025-02-01T00:00:00")}});
        // A day-first date is not a form the reader knows. The date becomes unset and the rest of
        // the record is still read.
        stored.insert(QStringLiteral("expiryDate"), QStringLiteral("31.05.2025"));
        form = abonelik::kampanyaFormOf(stored);
        QCOMPARE(form.startDate, std::optional<QDateTime>(localDay(2025, 2, 1)));
        QVERIFY(!form.expiryDate);
        QVERIFY(!abonelik::kampanyaFormOf(campaign("k2", "Süresiz", "sabit", 0, 50)).startDate);
    }

    void cardLines_data()
    {
        // The rows below hold translated text that is looked up while the table is built, so the
        // language must be loaded here and not only in cardLines().
        Lang::load(QStringLiteral("tr"));
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("discount");
        QTest::newRow("percent, all time")
            << campaign("k", "A", "yuzde", 15, 0) << Lang::txt(QStringLiteral("suresiz"))
            << QStringLiteral("%15 indirim");
        // Stored times are dropped from the card: "2025-01-01T00:00:00.000" shows as 2025-01-01.
        // The percentage of 0 in the record plays no part, since the kind picks the number.
        QTest::newRow("amount, period")
            << campaign("k", "B", "sabit", 0, 50, false, "2025-01-01T00:00:00.000",
                        "2025-12-31T00:00:00.000")
            << QStringLiteral("2025-01-01 - 2025-12-31") << QStringLiteral("50 ₺ indirim");
        // Both numbers are 5, yet neither is shown, because the kind does not say which one
        // counts. The period line is unaffected.
        QTest::newRow("unknown kind") << campaign("k", "C", "hediye", 5, 5)
                                      << Lang::txt(QStringLiteral("suresiz")) << QString();
    }
    void cardLines()
    {
        Lang::load(QStringLiteral("tr"));
        QFETCH(QJsonObject, record);
        QFETCH(QString, period);
        QFETCH(QString, discount);
        QCOMPARE(abonelik::kampanyaPeriodText(record), period);
        QCOMPARE(abonelik::kampanyaDiscountText(record), discount);
    }

    // The form's rules, first failing one wins; none means it may be sent.
    void validation_data()
    {
        // Each row is a form, the text key of the expected refusal and the input it belongs to. An
        // empty key with -1 means the form may be sent.
        QTest::addColumn<KampanyaForm>("form");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("input");
        // A form with only name, kind and percentage set. The rest keeps its defaults, which
        // include allTime, so the missing dates are no reason to refuse it.
        const auto percent = [](const QString &name, const QString &value) {
            KampanyaForm form;
            form.name = name;
            form.kind = abonelik::kKampanyaYuzde;
            form.percentText = value;
            return form;
        };
        // Starts from a valid name and 10 %, so a refusal in these rows can only come from the
        // dates.
        const auto period = [&](std::optional<QDateTime> start, std::optional<QDateTime> end) {
            KampanyaForm form = percent(QStringLiteral("Yaz"), QStringLiteral("10"));
            form.allTime = false;
            form.startDate = start;
            form.expiryDate = end;
            return form;
        };
        // The column holds a plain int so that -1 can stand for "no input" beside the enum's
        // values.
        const int name = int(KampanyaInput::name);
        const int dates = int(KampanyaInput::dates);
        const int pct = int(KampanyaInput::percent);
        const int amt = int(KampanyaInput::amount);
        // Three spaces count as blank. The 10 % is valid, so the name alone is refused.
        QTest::newRow("blank name") << percent("   ", "10") << "kampanya_adi_bos_olamaz" << name;
        QTest::newRow("100 %") << percent("Yaz", "100") << QString() << -1;
        // Half a point over the limit is refused with the same key as 101, so the fraction must
        // not be cut off to 100 before the check.
        QTest::newRow("100.5 %") << percent("Yaz", "100.5") << "indirim_orani_gecersiz" << pct;
        QTest::newRow("101 %") << percent("Yaz", "101") << "indirim_orani_gecersiz" << pct;
        QTest::newRow("negative %") << percent("Yaz", "-5") << "indirim_orani_gecersiz" << pct;
        // Zero is a number and passes; only an input with nothing in it counts as blank.
        QTest::newRow("0 %") << percent("Yaz", "0") << QString() << -1;
        // The 40 typed as an amount does not make up for the blank percentage, because only the
        // number of the chosen kind is judged.
        KampanyaForm blankPercent = percent("Yaz", " ");
        blankPercent.amountText = QStringLiteral("40");
        QTest::newRow("blank % beside an amount")
            << blankPercent << "indirim_orani_bos_olamaz" << pct;
        // One missing date is enough: the end is set here, the start is not.
        QTest::newRow("period without dates")
            << period(std::nullopt, localDay(2025, 1, 1)) << "tarihler_bos_olamaz" << dates;
        QTest::newRow("end before start") << period(localDay(2025, 6, 2), localDay(2025, 6, 1))
                                          << "bitis_tarihi_baslangictan_once_olamaz" << dates;
        // The end may equal the start; only an earlier end is refused, as 1 June after a start of
        // 2 June is in the row above.
        QTest::newRow("one-day period")
            << period(localDay(2025, 6, 1), localDay(2025, 6, 1)) << QString() << -1;
        // The same reversed dates as in "end before start", but with allTime on they are not
        // looked at.
        KampanyaForm reversedButAllTime = period(localDay(2025, 6, 2), localDay(2025, 6, 1));
        reversedButAllTime.allTime = true;
        QTest::newRow("all time ignores the dates") << reversedButAllTime << QString() << -1;
        KampanyaForm amount;
        amount.name = QStringLiteral("Sabit");
        amount.kind = abonelik::kKampanyaSabit;
        // 150 would be refused as a percentage. It stays in the form through the amount rows to
        // show that the number not in force is never the reason.
        amount.percentText = QStringLiteral("150");
        QTest::newRow("blank amount") << amount << "indirim_tutari_bos_olamaz" << amt;
        amount.amountText = QStringLiteral("0");
        QTest::newRow("amount 0, an old 150 % aside") << amount << QString() << -1;
        // Amounts are whole numbers: 12.5 is refused rather than rounded to 12 or 13.
        amount.amountText = QStringLiteral("12.5");
        QTest::newRow("amount 12.5") << amount << "indirim_tutari_gecersiz" << amt;
    }
    void validation()
    {
        QFETCH(KampanyaForm, form);
        QFETCH(QString, refusal);
        QFETCH(int, input);
        const std::optional<abonelik::KampanyaRefusal> got = abonelik::kampanyaRefusal(form);
        // With no refusal, both comparisons fall back to the values the table uses for "may be
        // sent": an empty key and -1. Comparing the input as well catches a right reason shown in
        // the wrong place.
        QCOMPARE(got ? got->key : QString(), refusal);
        QCOMPARE(got ? int(got->input) : -1, input);
    }

    // Both numbers and both dates always go out; the number not in force is sent as its input
    // holds it, 0 when that does not read.
    void sentFields()
    {
        // The kind is the fixed amount, so the percentage is the number not in force. Its "abc" is
        // sent as 0 and does not block the campaign.
        KampanyaForm form;
        form.name = QStringLiteral(" Yaz ");
        form.description = QStringLiteral("x");
        form.kind = abonelik::kKampanyaSabit;
        form.amountText = QStringLiteral("0");
        form.percentText = QStringLiteral("abc");
        form.startDate = localDay(2025, 3, 1);
        CampaignFields sent = abonelik::kampanyaFieldsOf(form);
        // The name goes out with its spaces. The blank check ignores them, but nothing trims what
        // was typed.
        QCOMPARE(sent.name, QStringLiteral(" Yaz "));
        QCOMPARE(sent.indirimTutar, 0);
        QCOMPARE(sent.indirimOran, 0);
        QCOMPARE(sent.allTime, true);
        // Looks at the request body itself: a day is written as local midnight with milliseconds
        // and no zone mark, and the unset expiry reads as empty text. The start date is there even
        // though allTime is on.
        const core::OrderedJsonObject body = abonelik::wire::campaignBody(sent);
        QCOMPARE(body.value(QStringLiteral("startDate")).toString(),
                 QStringLiteral("2025-03-01T00:00:00.000"));
        QCOMPARE(body.value(QStringLiteral("expiryDate")).toString(), QString());
        // A readable percentage is sent although the amount is in force, so the server keeps it
        // for a later switch back. addEditDeleteOnTheStandin() checks the same through the page.
        form.percentText = QStringLiteral("20");
        QCOMPARE(abonelik::kampanyaFieldsOf(form).indirimOran, 20);
    }

    // A reason is shown beside its input and nothing is asked or sent; the server's refusal
    // keeps the form open with everything typed; the accepted save closes it.
    void refusedSaveKeepsTheForm()
    {
        // Only the edit permission is granted, no admin rights, so this also shows that the one
        // key is enough to add a campaign.
        signIn(Staff().grant(kEditKey), false);
        StagedServer server;
        RecordListPage *page = open(&server);

        RecordFormDialog *form = fillAddForm(page, QStringLiteral("Bahar"), QStringLiteral("101"));
        QVERIFY(form);
        KampanyaFormBody *body = bodyOf(form);
        QCOMPARE(form->titleLabel()->text(), Lang::txt(QStringLiteral("kampanya_olustur")));
        QCOMPARE(form->saveButton()->text(), Lang::txt(QStringLiteral("olustur")));
        // isVisibleTo(form) asks whether the button itself is hidden, not whether the window
        // happens to be on screen.
        QVERIFY(!form->cancelButton()->isVisibleTo(form));
        QVERIFY(form->closeButton());
        // The 101 typed above breaks the percentage rule. The form checks its rules before it asks
        // for confirmation, so the reason must be there right after the click, with no dialog and
        // no call.
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QLabel *percentError = body->inputError(KampanyaInput::percent);
        QVERIFY(percentError->isVisible());
        QCOMPARE(percentError->text(), Lang::txt(QStringLiteral("indirim_orani_gecersiz")));
        QVERIFY(!visible<QWidget>(QStringLiteral("kampanyaConfirm")));
        QVERIFY(server.saves.isEmpty());

        // The form's own end-before-start rule, beside the dates.
        body->percentInput()->lineEdit()->clear();
        QTest::keyClicks(body->percentInput()->lineEdit(), QStringLiteral("20"));
        QVERIFY(!percentError->isVisible());
        // A new form starts as "all time", so one click turns that off and brings up the date
        // inputs.
        QTest::mouseClick(body->allTimeSwitch()->box(), Qt::LeftButton);
        QVERIFY(!body->form().allTime);
        QVERIFY(body->datesBox()->isVisible());
        body->startInput()->choose(QStringLiteral("2025-06-10"));
        body->expiryInput()->choose(QStringLiteral("2025-06-01"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QCOMPARE(body->inputError(KampanyaInput::dates)->text(),
                 Lang::txt(QStringLiteral("bitis_tarihi_baslangictan_once_olamaz")));
        QVERIFY(server.saves.isEmpty());
        // Mends the only broken rule, so the next save gets past the form and reaches the staged
        // server.
        body->expiryInput()->choose(QStringLiteral("2025-08-31"));

        // Refused by the server: still open, every value as typed, the server's words shown.
        server.refuseSaveWith = QStringLiteral("Kampanya adı kullanılıyor.");
        // Typed keys are ASCII only in QTest; the Turkish text goes in through the input's text.
        body->controllers().at(1)->setText(QStringLiteral("Bahar fırsatı"));
        saveAndConfirm(form);
        // The save is noted before its answer is back, so the size alone does not show that the
        // form has dealt with the refusal. The next line waits for that before anything is
        // compared.
        QTRY_COMPARE_WITH_TIMEOUT(server.saves.size(), 1, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy() && !page->notifier().isLoading(), kLimit);
        QVERIFY(form->isVisible());
        // Read from the inputs as they now stand, to show that the refusal cleared or reset
        // nothing.
        const KampanyaForm kept = body->form();
        QCOMPARE(kept.name, QStringLiteral("Bahar"));
        QCOMPARE(kept.percentText, QStringLiteral("20"));
        QCOMPARE(kept.description, QStringLiteral("Bahar fırsatı"));
        QCOMPARE(kept.kind, abonelik::kKampanyaYuzde);
        QVERIFY(!kept.allTime);
        QCOMPARE(kept.startDate, std::optional<QDateTime>(localDay(2025, 6, 10)));
        QCOMPARE(kept.expiryDate, std::optional<QDateTime>(localDay(2025, 8, 31)));
        // The page puts its own translated words first, then a colon without a space, then the
        // server's text. The same string is expected inside the form and as an error message.
        const QString refusal = Lang::txt(QStringLiteral("kampanya_olusturulurken_hata")) +
                                QStringLiteral(":Kampanya adı kullanılıyor.");
        QCOMPARE(form->refusalLabel()->text(), refusal);
        QVERIFY(m_notices.contains(Notice(refusal, true)));

        // Accepted: closed, told, the list reloaded; the next add starts empty.
        server.refuseSaveWith.reset();
        server.list = {campaign("k1", "Bahar", "yuzde", 20, 0)};
        // The same open form is saved again without retyping, which works only because the refusal
        // left it enabled and filled.
        saveAndConfirm(form);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("kampanyaForm")), kLimit);
        QCOMPARE(server.saves.size(), 2);
        // The values sent have the same keys as a stored campaign, so they can be read back with
        // the function that reads the server's records.
        const CampaignFields sent =
            abonelik::kampanyaFieldsOf(abonelik::kampanyaFormOf(server.saves.last().second));
        QCOMPARE(sent.name, QStringLiteral("Bahar"));
        QCOMPARE(sent.indirimOran, 20);
        QCOMPARE(sent.startDate, std::optional<QDateTime>(localDay(2025, 6, 10)));
        QCOMPARE(server.saves.last().second.value(QStringLiteral("startDate")).toString(),
                 QStringLiteral("2025-06-10T00:00:00.000"));
        QVERIFY(m_notices.contains(
            Notice(Lang::txt(QStringLiteral("kampanya_basariyla_olusturuldu")), false)));
        // The form closes before the reloaded list has necessarily arrived, so the cards and the
        // count are read only after the load ends.
        QVERIFY(settled(page));
        QCOMPARE(cards(page).size(), 1);
        QCOMPARE(page->countLabel()->text(), QStringLiteral("1"));
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        // `form` now points to a new dialog, while `body` still belongs to the closed one. From
        // here on the body is fetched anew with bodyOf(form).
        form = waitVisible<RecordFormDialog>(QStringLiteral("kampanyaForm"));
        QVERIFY(form);
        QVERIFY(bodyOf(form)->form().name.isEmpty());
        QVERIFY(bodyOf(form)->form().allTime);
        QCOMPARE(bodyOf(form)->form().kind, abonelik::kKampanyaSabit);
        // Dialogs are found by object name, so one left open could be mistaken for the next test's
        // form.
        form->reject();
    }

    // Answering "iptal" to the confirmation keeps the form with its values and sends nothing.
    void cancelledConfirmationKeepsTheForm()
    {
        signIn(Staff::admin(), false);
        StagedServer server;
        RecordListPage *page = open(&server);
        RecordFormDialog *form = fillAddForm(page, QStringLiteral("Kis"), QStringLiteral("10"));
        QVERIFY(form);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        auto *confirm = waitVisible<widget::ConfirmDialog>(QStringLiteral("kampanyaConfirm"));
        QVERIFY(confirm);
        // The confirmation repeats the word on the form's save button, here the one for creating.
        QCOMPARE(confirm->confirmButton()->text(), Lang::txt(QStringLiteral("olustur")));
        QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
        // Wait for the confirmation to go before looking at the form, so that the checks see the
        // state after the answer.
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("kampanyaConfirm")), kLimit);
        QVERIFY(form->isVisible());
        QCOMPARE(bodyOf(form)->nameInput()->lineEdit()->text(), QStringLiteral("Kis"));
        QVERIFY(server.saves.isEmpty());
        form->reject();
    }

    // A failed load is the error with a retry, never "no campaign"; the count is a dash; the
    // retry loads again.
    void failedLoadShowsErrorAndRetry()
    {
        signIn(Staff::admin(), false);
        StagedServer server;
        // Set before open(), because the page starts its first load as it is made.
        server.listFailsWith = QStringLiteral("Sunucu meşgul");
        RecordListPage *page = open(&server);
        QCOMPARE(page->shownPanel(), page->errorView());
        QVERIFY(page->errorLabel()->text().contains(QStringLiteral("Sunucu meşgul")));
        // A dash means the number is not known. Zero is kept for a load that succeeded and found
        // nothing, as after the retry below.
        QCOMPARE(page->countLabel()->text(), QStringLiteral("-"));
        QVERIFY(
            m_notices.contains(Notice(Lang::txt(QStringLiteral("kampanyalar_listelenirken_hata")) +
                                          QStringLiteral(":Sunucu meşgul"),
                                      true)));

        server.listFailsWith.reset();
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        // `list` is still empty, so the successful retry must lead to the empty panel. The click
        // only starts the load, hence the wait.
        QTRY_COMPARE_WITH_TIMEOUT(page->shownPanel(), page->emptyPanel(), kLimit);
        QCOMPARE(page->countLabel()->text(), QStringLiteral("0"));

        server.list = {campaign("k1", "A", "yuzde", 5, 0), campaign("k2", "B", "sabit", 0, 9)};
        // load() is asynchronous and its result is not needed here; settled() below waits for its
        // effect on the page.
        core::fireAndForget(page->notifier().load(), "test reload");
        QVERIFY(settled(page));
        QCOMPARE(cards(page).size(), 2);
        QCOMPARE(page->shownPanel(), page->listView());
        QCOMPARE(page->countLabel()->text(), QStringLiteral("2"));
    }

    // Without the permission: the cards and the count, no add, edit or delete. Cards stand two
    // side by side on a wide window, one under the other on a narrow one.
    void readOnlyPage()
    {
        signIn(Staff(), false);
        StagedServer server;
        QJsonObject described = campaign("k1", "Yaz", "yuzde", 15, 0);
        // 19 characters repeated 60 times make 1140, far more than two lines at the widths used
        // here, so the height check below really tests the cut.
        described.insert(QStringLiteral("description"),
                         QStringLiteral("Uzun bir açıklama, ").repeated(60));
        server.list = {described, campaign("k2", "Kış", "sabit", 0, 50, false,
                                           "2025-01-01T00:00:00.000", "2025-12-31T00:00:00.000")};
        RecordListPage *page = open(&server);
        // The button is not made at all for this user, rather than made and hidden. The edit and
        // delete areas are likewise null, so there is nothing to click.
        QVERIFY(!page->addButton());
        QCOMPARE(page->countLabel()->text(), QStringLiteral("2"));
        QCOMPARE(cards(page).size(), 2);
        for (int row = 0; row < 2; ++row) {
            QVERIFY(page->editArea(row).isNull());
            QVERIFY(page->deleteArea(row).isNull());
        }
        // The list rearranges its cards after the resize event, not inside resize(), so the
        // positions are polled. Equal tops mean side by side.
        m_window->resize(1366, 768);
        QTRY_VERIFY(page->listView()->visualRect(page->model()->index(1)).top() ==
                    page->listView()->visualRect(page->model()->index(0)).top());
        m_window->resize(700, 900);
        // The second card must start below the bottom of the first; merely different tops could
        // still overlap.
        QTRY_VERIFY(page->listView()->visualRect(page->model()->index(1)).top() >
                    page->listView()->visualRect(page->model()->index(0)).bottom());
        // A long description takes two lines at most: the card stays short.
        QVERIFY(page->listView()->visualRect(page->model()->index(0)).height() < 200);

        // The permission is asked at every build: granted, the next build offers the buttons.
        m_app->signIn(Staff().grant(kEditKey));
        core::fireAndForget(page->notifier().load(), "test reload");
        QVERIFY(settled(page));
        QVERIFY(page->addButton() && page->addButton()->isVisible());
        QCOMPARE(cards(page).size(), 2);
        for (int row = 0; row < 2; ++row) {
            QVERIFY(!page->editArea(row).isNull());
            QVERIFY(!page->deleteArea(row).isNull());
        }
    }

    // Over the stand-in: add, edit by the campaign's id, delete.
    void addEditDeleteOnTheStandin()
    {
        signIn(Staff::admin(), true);
        RecordListPage *page = open();
        QCOMPARE(cards(page).size(), 2); // the seed's two campaigns

        RecordFormDialog *form = fillAddForm(page, QStringLiteral("Bahar"), QStringLiteral("25"));
        QVERIFY(form);
        KampanyaFormBody *body = bodyOf(form);
        QTest::mouseClick(body->allTimeSwitch()->box(), Qt::LeftButton);
        // The dates are given in ISO form. The input displays them day first, so the edit form
        // further down shows 2027-03-01 as 01/03/2027.
        body->startInput()->choose(QStringLiteral("2027-03-01"));
        body->expiryInput()->choose(QStringLiteral("2027-05-31"));
        saveAndConfirm(form);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("kampanyaForm")), kLimit);
        QVERIFY(settled(page));
        QCOMPARE(cards(page).size(), 3);
        int spring = cardNamed(page, QStringLiteral("Bahar"));
        QVERIFY(spring >= 0);
        QCOMPARE(cards(page).at(spring).value(QStringLiteral("startDate")).toString(),
                 QStringLiteral("2027-03-01T00:00:00.000"));
        QCOMPARE(abonelik::kampanyaPeriodText(cards(page).at(spring)),
                 QStringLiteral("2027-03-01 - 2027-05-31"));
        QCOMPARE(abonelik::kampanyaDiscountText(cards(page).at(spring)),
                 QStringLiteral("%25 indirim"));

        // The edit form starts from the record; switching to an amount keeps the percentage.
        clickArea(page, page->editArea(spring));
        form = waitVisible<RecordFormDialog>(QStringLiteral("kampanyaForm"));
        QVERIFY(form);
        body = bodyOf(form);
        QCOMPARE(form->titleLabel()->text(), Lang::txt(QStringLiteral("kampanya_guncelle")));
        QCOMPARE(body->nameInput()->lineEdit()->text(), QStringLiteral("Bahar"));
        QCOMPARE(body->percentInput()->lineEdit()->text(), QStringLiteral("25"));
        QCOMPARE(body->startInput()->text(), QStringLiteral("01/03/2027"));
        choose(body->kindChoice(), abonelik::kKampanyaSabit);
        // Only the box of the chosen kind is visible, but the hidden one keeps its 25 and is still
        // sent.
        QVERIFY(body->amountBox()->isVisible() && !body->percentBox()->isVisible());
        // No amount was typed when the campaign was added, so 0 was stored and the input opens
        // with it. Typing without clearing would leave an old digit beside the 300.
        body->amountInput()->lineEdit()->clear();
        QTest::keyClicks(body->amountInput()->lineEdit(), QStringLiteral("300"));
        saveAndConfirm(form);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("kampanyaForm")), kLimit);
        QVERIFY(settled(page));
        // The list was reloaded after the save, so the row is looked up again instead of trusting
        // the earlier number.
        spring = cardNamed(page, QStringLiteral("Bahar"));
        QVERIFY(spring >= 0);
        QCOMPARE(abonelik::kampanyaDiscountText(cards(page).at(spring)),
                 QStringLiteral("300 ₺ indirim"));
        // The card now shows the amount, while the record keeps 25 % from before the switch.
        QCOMPARE(cards(page).at(spring).value(QStringLiteral("indirimOran")).toInt(), 25);

        // Deleting has its own confirmation with its own object name, and no form is involved.
        clickArea(page, page->deleteArea(spring));
        auto *confirm = waitVisible<widget::ConfirmDialog>(QStringLiteral("kampanyaDeleteConfirm"));
        QVERIFY(confirm);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        // No form closes here to mark the end of the delete, so the success message is the sign to
        // wait for. The reload that follows is waited for separately.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_notices.contains(
                Notice(Lang::txt(QStringLiteral("kampanya_basariyla_kaldirildi")), false)),
            kLimit);
        QVERIFY(settled(page));
        QCOMPARE(cards(page).size(), 2);
        QCOMPARE(cardNamed(page, QStringLiteral("Bahar")), -1);
    }

    // The stand-in's rules, whatever a client sends, and its permission: a user the page lets
    // edit but the server does not is refused, and the form keeps the values.
    void serverRulesAndPermission()
    {
        signIn(Staff::admin(), true);
        // Calls the server without the page, because the form's own rules would stop most of these
        // values before they were sent.
        abonelik::AbonelikKampanyalariApi api;
        const auto fields = [](const QString &name, const QString &kind, int percent, bool allTime,
                               std::optional<QDateTime> start, std::optional<QDateTime> end) {
            CampaignFields sent;
            sent.name = name;
            sent.indirimTutarTuru = kind;
            sent.indirimOran = percent;
            sent.allTime = allTime;
            sent.startDate = start;
            sent.expiryDate = end;
            return sent;
        };
        // The name of the case, what is sent and the expected words. An empty text means the exact
        // words are left open, but some message must still come.
        const QList<std::tuple<const char *, CampaignFields, QString>> refusals{
            {"blank name", fields("  ", "yuzde", 10, true, {}, {}),
             QStringLiteral("Kampanya adı boş olamaz.")},
            {"101 %", fields("A", "yuzde", 101, true, {}, {}),
             QStringLiteral("İndirim oranı %100'den büyük olamaz.")},
            {"end before start",
             fields("A", "yuzde", 10, false, localDay(2025, 6, 2), localDay(2025, 6, 1)),
             QStringLiteral("Kampanyanın bitiş tarihi başlangıç tarihinden önce olamaz.")},
            {"no dates", fields("A", "sabit", 0, false, {}, {}), QString()},
            {"unknown kind", fields("A", "hediye", 0, true, {}, {}), QString()},
        };
        for (const auto &[what, sent, text] : refusals) {
            auto refused = awaitOutcome(api.createKampanya(sent));
            // A refusal is an answer with success false, not a missing answer, so `value` must be
            // there in both kinds of check. The case's name is printed when it fails.
            QVERIFY2(refused.value && !refused.value->success, what);
            if (!text.isEmpty())
                QCOMPARE(refused.value->message.value_or(QString()), text);
            else
                QVERIFY2(!refused.value->message.value_or(QString()).isEmpty(), what);
        }
        auto hundred = awaitOutcome(api.createKampanya(fields("Tam", "yuzde", 100, true, {}, {})));
        QVERIFY(hundred.value && hundred.value->success);
        // The fields are valid, so the unknown id is the only reason to refuse.
        auto missing = awaitOutcome(api.updateKampanya(QStringLiteral("kampanyaYok"),
                                                       fields("A", "yuzde", 10, true, {}, {})));
        QVERIFY(missing.value && !missing.value->success);

        // A staff user without the key reads but does not change; the page lets this user
        // (granted locally) try, and the refused save keeps the dialog and its values.
        m_app->signIn(Staff().grant(kEditKey), {.userId = StandinFixture::kStaffUserId});
        auto read = awaitOutcome(api.getKampanyalar());
        QVERIFY(read.value && read.value->success);
        auto change = awaitOutcome(api.deleteKampanya(QStringLiteral("kampanyaOgrenci")));
        QVERIFY(change.value && !change.value->success);

        // Opened only after the second sign-in, so the page is built for the staff user and not
        // for the admin.
        RecordListPage *page = open();
        RecordFormDialog *form = fillAddForm(page, QStringLiteral("Yetkisiz"), QStringLiteral("5"));
        QVERIFY(form);
        saveAndConfirm(form);
        // The form stays open on a refusal, so its refusal text is the sign that the answer has
        // arrived.
        QTRY_VERIFY_WITH_TIMEOUT(!form->refusalLabel()->text().isEmpty(), kLimit);
        QVERIFY(form->isVisible());
        QCOMPARE(bodyOf(form)->nameInput()->lineEdit()->text(), QStringLiteral("Yetkisiz"));
        QCOMPARE(bodyOf(form)->percentInput()->lineEdit()->text(), QStringLiteral("5"));
        // The form is dismissed only once it is no longer busy, so the save has ended before the
        // dialog goes.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy(), kLimit);
        form->reject();
    }

    // The page and the form at a laptop and a narrow width and in Arabic: nothing wider than the
    // window. Renders go to STRAVON_RENDER_DIR when it is set.
    void facesAtWindowSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("1366x768 tr") << QSize(1366, 768) << QStringLiteral("tr");
        QTest::newRow("700x900 tr") << QSize(700, 900) << QStringLiteral("tr");
        QTest::newRow("1366x768 ar") << QSize(1366, 768) << QStringLiteral("ar");
    }
    void facesAtWindowSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        signIn(Staff::admin(), true);
        // Set before open(), so that the page's texts and direction are made in this language. It
        // lasts to the end of the function and so covers the form too.
        const testsupport::LanguageScope languageScope(language);
        const bool rightToLeft = languageScope.rightToLeft();
        RecordListPage *page = open();
        m_window->resize(size);
        // The resize takes effect through the event loop; the positions below mean something only
        // once the page has been laid out.
        QVERIFY(testsupport::laidOut(page));
        QVERIFY(!page->listView()->horizontalScrollBar()->isVisible());
        QCOMPARE(cards(page).size(), 2);
        for (int row = 0; row < 2; ++row) {
            const QRect item = page->listView()->visualRect(page->model()->index(row));
            QVERIFY(item.right() <= page->listView()->viewport()->width());
            const QRect edit = page->editArea(row);
            QVERIFY(item.contains(edit));
            // The edit area sits at the trailing end of the card: in the right half when reading
            // left to right, in the left half in Arabic.
            QVERIFY(rightToLeft ? edit.left() < item.center().x()
                                : edit.left() > item.center().x());
        }

        // Everything after this point, the form's layout check included, runs only when a render
        // directory is set.
        const QString renders = testsupport::renderDir();
        if (renders.isEmpty())
            return;
        const QString suffix =
            QStringLiteral("%1x%2-%3").arg(size.width()).arg(size.height()).arg(language);
        m_window->grab().save(renders + QStringLiteral("/campaigns-") + suffix +
                              QStringLiteral(".png"));
        // The name is stored data and not a translated text, so it is found under the Turkish name
        // in the Arabic run as well.
        const int row = cardNamed(page, QStringLiteral("Yeni Yıl Kampanyası"));
        QVERIFY(row >= 0);
        clickArea(page, page->editArea(row));
        if (auto *form = waitVisible<RecordFormDialog>(QStringLiteral("kampanyaForm"))) {
            bodyOf(form)->controllers().at(3)->clear();
            // Save is pressed before the picture is taken, so the render shows the form as it
            // looks after a save attempt.
            QTest::mouseClick(form->saveButton(), Qt::LeftButton);
            QVERIFY(testsupport::laidOut(form));
            form->grab().save(renders + QStringLiteral("/campaign-form-") + suffix +
                              QStringLiteral(".png"));
            form->reject();
        }
        // Makes sure the dialog is gone before cleanup() destroys the window and the next row
        // opens its own.
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("kampanyaForm")), kLimit);
    }
};

// Makes the program's main() with a QApplication, which the widgets need, and runs the slots of
// the class. The .moc include that follows is required because a Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestPaketKampanyalari)
#include "tst_paket_kampanyalari.moc"
