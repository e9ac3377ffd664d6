// The currencies page: typing a rate (the key-press table: a comma is the decimal separator, a
// misplaced key never eats digits), reading it (zero refused), showing it with four decimals, the
// code-point order, the catalogue search; the notifier's loading that waits for the active list,
// the latest load, a failed first load with its retry and the change notices; and the page over
// the stand-in: cards and buttons by permission, the rate dialog, make-main, deactivate and the
// catalogue picker, with the server's own rules (rates above zero, one main, the main not hidden).

#include "core/api/api_request.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/currency_rules.h"
#include "module/finans/public/para_birimleri.h"
#include "module/finans/view/list/para_birimleri_page.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/answer_hold.h"
#include "support/kit_page_harness.h"
#include "support/language_scope.h"
#include "support/recording_routes.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <tuple>

using core::Lang;
using core::RestResult;
using finans::CataloguePicker;
using finans::CurrencyCalls;
using finans::CurrencyCardParts;
using finans::CurrencyCatalogue;
using finans::RateEntryFilter;
using finans::RateError;
using recordlist::RecordFormDialog;
using recordlist::RecordListNotifier;
using recordlist::RecordListPage;
using testsupport::AnswerHold;
using testsupport::awaitOutcome;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using testsupport::visible;
using testsupport::waitVisible;

namespace {

using testsupport::kLimit;
using testsupport::Notice;
using testsupport::reply;

// A load as a task with a value, so that awaitOutcome can run it to its end.
QCoro::Task<bool> ended(QCoro::Task<> task)
{
    // QCoro tasks are move-only, so the task is moved into the await. The value returned after it
    // exists just to say that the load came to its end; an exception from the load leaves through
    // this line and the value is then not given.
    co_await std::move(task);
    co_return true;
}

// The throw makes the co_return unreachable, yet that statement is needed: it turns the function
// into a coroutine, so the exception is kept in the task and comes out where the caller awaits it,
// not where the call is made. The text is taken by value so that it lives in the coroutine's own
// frame.
QCoro::Task<RestResult> thrownReply(QString text)
{
    throw core::ApiException(text);
    co_return RestResult();
}

// Builds one record in the shape of the active list. The code is the id in small letters, and both
// rates are JSON values, so a test can give a number, a text or null. With the defaults,
// currency("u", "Dolar") is a currency that is not the main one and has both rates at 1.
QJsonObject currency(const QString &id, const QString &name, bool main = false,
                     QJsonValue buying = 1, QJsonValue selling = 1)
{
    return QJsonObject{{QStringLiteral("objectId"), id},
                       {QStringLiteral("currencyName"), name},
                       {QStringLiteral("currencyCode"), id.toLower()},
                       {QStringLiteral("currencyIcon"), QStringLiteral("¤")},
                       {QStringLiteral("mainCurrency"), main},
                       {QStringLiteral("exchangeRate"), buying},
                       {QStringLiteral("satisExchangeRate"), selling}};
}

// The answer is a success whatever the number of records. An empty list therefore means "the
// server answered, with nothing in it", which the page must tell apart from a failure.
RestResult listOf(const QList<QJsonObject> &records)
{
    RestResult result = RestResult::ok();
    for (const QJsonObject &record : records)
        result.results.append(record);
    return result;
}

// Keeps the order of the records. A record without the key gives an empty text instead of being
// skipped, so the result has one entry per record and a missing field shows up in a comparison.
QStringList namesOf(const QList<QJsonObject> &records, const QString &key)
{
    QStringList names;
    for (const QJsonObject &record : records)
        names.append(record.value(key).toString());
    return names;
}

// One painted card of the page: its row, record and parts in the list's viewport.
struct Card
{
    // A row of -1 stands for "no such card" and makes the card false in a condition. Row 0 is a
    // real card, hence the test for zero or above.
    int row = -1;
    QJsonObject record;
    CurrencyCardParts parts;
    explicit operator bool() const { return row >= 0; }
};

// Painted cards are not widgets, so their parts are worked out again from the record, the row's
// rectangle, the direction, the editing permission and the font. The result is a snapshot: after a
// reload, a resize or a change of direction it has to be taken again, or a click lands where the
// button used to be.
QList<Card> cardsOf(RecordListPage *page)
{
    QList<Card> cards;
    QListView *list = page->listView();
    for (int row = 0; row < page->model()->rowCount(); ++row) {
        const QModelIndex index = page->model()->index(row);
        const QJsonObject record =
            index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
        cards.append(
            {row, record,
             finans::currencyCardParts(record, list->visualRect(index), list->layoutDirection(),
                                       page->cards()->isEditable(), list->font())});
    }
    return cards;
}

// Returns the first card with this name, or an empty card that tests as false. The cards are
// computed anew at each call, which lets the waiting macros poll it while a reload is under way.
Card cardNamed(RecordListPage *page, const QString &name)
{
    for (const Card &card : cardsOf(page)) {
        if (card.record.value(QStringLiteral("currencyName")).toString() == name)
            return card;
    }
    return {};
}

// A press on a painted button.
void click(RecordListPage *page, const QRect &area)
{
    // The rectangles are in viewport coordinates, so the press goes to the viewport and not to the
    // list view itself. A button that is not painted has a null rectangle with no useful centre,
    // so callers pick a card that has the button.
    QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {}, area.center());
}

} // namespace

// One object serves the whole run, so what a test leaves in the members would reach the next one;
// init and cleanup bracket each test and each data row to prevent that. A test signs in first,
// then opens a page through openServed or openStaged, and both of those end in open. A slot whose
// name ends in _data feeds the slot of the same name, once per row.
class TestFinansCurrencies : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the page through its layout, so resetting the window deletes the page too. The page
    // pointers that the tests hold are valid up to that moment.
    std::unique_ptr<QWidget> m_window;
    // Text and error flag of each notice the page has shown, in the order they came. A test that
    // looks at the first entry clears the list before its action.
    QList<std::pair<QString, bool>> m_notices;
    // Shared with the page, which lets a test see when the catalogue has arrived. That answer
    // comes apart from the active list, so the end of loading says nothing about it.
    std::shared_ptr<CurrencyCatalogue> m_catalogue;
    // The page over the stand-in, its catalogue in `m_catalogue`.
    RecordListPage *openServed()
    {
        m_catalogue = std::make_shared<CurrencyCatalogue>();
        return open(finans::createParaBirimleriPage({}, std::nullopt, m_catalogue));
    }
    // The page over staged calls, whose list and catalogue answer on the next turn as a server
    // does (the factory starts the first load before the test hears the page's notices).
    RecordListPage *openStaged(CurrencyCalls calls, bool waitForLoad = true)
    {
        m_catalogue = std::make_shared<CurrencyCatalogue>();
        // The loop takes pointers so that it replaces the members of the calls themselves. The old
        // function is copied into the new one; a lambda that referred back to the member would end
        // up calling itself. A call that the test left empty stays empty, because the wrapper
        // would otherwise hide that there is nothing to call.
        for (auto *load : {&calls.list, &calls.catalogue}) {
            if (*load)
                *load = [call = *load] { return testsupport::answerLater(call); };
        }
        // The calls are moved away here, so the wrapping above has to be finished before this
        // line.
        return open(finans::createParaBirimleriPage({}, std::move(calls), m_catalogue),
                    waitForLoad);
    }

    // Has to come before a page is opened, because the first load starts while the page is being
    // built. Tests with staged calls pass false for the server: they need a signed-in user with
    // permissions, but nothing to talk to.
    void signIn(const QJsonObject &staff, bool withServer, const testsupport::SignInAs &as = {})
    {
        QVERIFY(m_app.signIn({.staff = staff, .as = as, .startServer = withServer}));
    }

    // Shows `page` and, unless told otherwise, waits for the first load the factory started.
    RecordListPage *open(RecordListPage *page, bool waitForLoad = true)
    {
        RecordListNotifier *notifier = &page->notifier();
        m_window = std::make_unique<QWidget>();
        m_window->resize(1100, 760);
        // The shell's background, which the page leaves to its frame.
        m_window->setAutoFillBackground(true);
        QPalette palette = m_window->palette();
        palette.setColor(QPalette::Window, QColor(0xf3, 0xf5, 0xfa));
        m_window->setPalette(palette);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->show();
        connect(notifier, &RecordListNotifier::messageShown, this,
                [this](const QString &text, bool isError) {
                    m_notices.append({text, isError});
                });
        // The waiting macro holds a plain return, which does not compile in a function that
        // returns a pointer. The lambda returns void and so gives the macro a place to leave from.
        // A test that holds back the list's answer must pass false, since loading cannot end
        // before it releases that answer.
        if (waitForLoad)
            [&] { QTRY_VERIFY_WITH_TIMEOUT(!notifier->isLoading(), kLimit); }();
        return page;
    }

    // Types `keys` one by one into a line edit that carries the rate filter.
    static QString typed(const QString &start, const QString &keys, int cursor = -1)
    {
        // Starts from a text and a cursor place, then sends real key presses, so that the filter
        // judges each key against what the earlier ones left. For "1.2.3" the second point is
        // refused while the field shows "1.2", and the 3 then follows to give "1.23". The keys are
        // sent as Latin-1 characters.
        QLineEdit edit;
        // The field is the parent and deletes the filter with itself. A line edit drops a key
        // whose result its validator calls invalid and keeps the text it had.
        edit.setValidator(new RateEntryFilter(&edit));
        edit.show();
        edit.setText(start);
        // A negative cursor means the end of the starting text, where a user continues a prefilled
        // rate. A cursor of 2 in "125" stands between the 2 and the 5.
        edit.setCursorPosition(cursor < 0 ? int(start.size()) : cursor);
        for (const QChar key : keys)
            QTest::keyClick(&edit, key.toLatin1());
        return edit.text();
    }

private slots:
    void init() { m_notices.clear(); }
    void cleanup()
    {
        // The window goes first because the page in it was opened in the signed-in app and should
        // not outlive it. Qt Test calls this after a failed test as well, so the next one still
        // starts without a page.
        m_window.reset();
        m_app.reset();
    }

    // ---- rules ---------------------------------------------------------------------------------

    void keyPressTable_data()
    {
        // The rows give the text before typing, the cursor place (-1 for the end), the keys and
        // the text expected afterwards. A refused key must leave both the text and the following
        // keys intact, which is why most of the refusal rows go on with a digit.
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("comma is the separator") << "" << -1 << "12,5"
                                                << "12,5";
        QTest::newRow("point is the separator") << "" << -1 << "12.5"
                                                << "12.5";
        QTest::newRow("zero can be typed") << "" << -1 << "0"
                                           << "0";
        // On an empty field the separator is refused, and the 5 that follows is accepted as if
        // nothing had been pressed before it. The result is "5", not "0,5" and not an empty field.
        QTest::newRow("leading comma refused") << "" << -1 << ",5"
                                               << "5";
        QTest::newRow("leading point refused") << "" << -1 << ".5"
                                               << "5";
        QTest::newRow("sign refused") << "" << -1 << "-3"
                                      << "3";
        QTest::newRow("letters refused") << "" << -1 << "ab7"
                                         << "7";
        QTest::newRow("second point dropped") << "" << -1 << "1.2.3"
                                              << "1.23";
        QTest::newRow("comma after point dropped") << "" << -1 << "1.2,3"
                                                   << "1.23";
        QTest::newRow("second comma dropped") << "" << -1 << "1,2,3"
                                              << "1,23";
        // The cursor stands after the first two digits, so the comma splits 125 into "12,5". The
        // filter has to judge the whole resulting text, because the key is not the last character.
        QTest::newRow("comma into the middle") << "125" << 2 << ","
                                               << "12,5";
        // A second separator typed inside the number is refused whole: no digit is lost.
        QTest::newRow("point into a number with one") << "12.5" << 1 << "."
                                                      << "12.5";
        QTest::newRow("digits after a prefilled rate") << "34.12" << -1 << "5"
                                                       << "34.125";
    }
    void keyPressTable()
    {
        QFETCH(QString, start);
        QFETCH(int, cursor);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QCOMPARE(typed(start, keys, cursor), shown);
    }

    // A pasted text is taken whole or not at all, blanks around it dropped.
    void pastedRates()
    {
        // A paste reaches the validator as one change, unlike the typed keys above. For "1.234,56"
        // the field therefore stays empty; key by key the same characters would leave "1.23456".
        // Each case uses a new field, so an accepted text cannot hide a later refusal.
        for (const auto &[pasted, shown] :
             {std::pair{QStringLiteral("12,5"), QStringLiteral("12,5")},
              std::pair{QStringLiteral(" 34.5 "), QStringLiteral("34.5")},
              std::pair{QStringLiteral("1.234,56"), QString()},
              std::pair{QStringLiteral("-12"), QString()}}) {
            QLineEdit edit;
            edit.setValidator(new RateEntryFilter(&edit));
            // The text goes through the application's clipboard, so the real paste path is used.
            // This replaces what the clipboard held before.
            QGuiApplication::clipboard()->setText(pasted);
            edit.paste();
            QCOMPARE(edit.text(), shown);
        }
    }

    void readRates_data()
    {
        // An empty wire text means that no rate may come out, and the error column then says why.
        // The error travels as an int because an int column needs no metatype of its own.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("wire");
        QTest::addColumn<int>("error");
        const int none = int(RateError::None);
        QTest::newRow("comma") << "12,5"
                               << "12.5" << none;
        QTest::newRow("point") << "12.5"
                               << "12.5" << none;
        // The field lets a user stop right after the separator, so a reading has to accept "7,"
        // and send plain "7".
        QTest::newRow("separator last") << "7,"
                                        << "7" << none;
        QTest::newRow("leading zeros") << "007.50"
                                       << "7.5" << none;
        QTest::newRow("small") << "0,0001"
                               << "0.0001" << none;
        // Trailing zeros are not counted as decimals: eight digits follow the point here, yet the
        // rate reads as 1.1. The last row has seven digits that do count and is refused as too
        // long.
        QTest::newRow("trailing zeros beyond six") << "1.10000000"
                                                   << "1.1" << none;
        QTest::newRow("zero") << "0"
                              << "" << int(RateError::Zero);
        // Zero is judged by its value and not by its spelling, so "0,000" gives the same error as
        // "0". It has an error of its own, apart from an empty field, and so can have its own
        // message.
        QTest::newRow("zero with decimals") << "0,000"
                                            << "" << int(RateError::Zero);
        QTest::newRow("empty") << ""
                               << "" << int(RateError::Empty);
        QTest::newRow("blank") << "   "
                               << "" << int(RateError::Empty);
        QTest::newRow("negative") << "-1"
                                  << "" << int(RateError::NotANumber);
        // A point for thousands is not understood. Two different separators make the text no
        // number at all, where a guess could read it a thousand times too small.
        QTest::newRow("two separators") << "1.234,5"
                                        << "" << int(RateError::NotANumber);
        QTest::newRow("ten whole digits") << "1234567890"
                                          << "" << int(RateError::TooLong);
        QTest::newRow("seven decimals") << "1.1234567"
                                        << "" << int(RateError::TooLong);
    }
    void readRates()
    {
        QFETCH(QString, text);
        QFETCH(QString, wire);
        QFETCH(int, error);
        // Error, rate and message have to agree: a rate is present exactly when a wire text is
        // expected, and the message is empty exactly when there is no error. The last comparison
        // with 0 also relies on RateError::None having the value 0.
        const finans::RateReading reading = finans::readRate(text);
        QCOMPARE(int(reading.error), error);
        QCOMPARE(reading.rate.has_value(), wire.size() > 0);
        if (reading.rate)
            QCOMPARE(finans::rateWireText(*reading.rate), wire);
        QCOMPARE(finans::rateErrorMessage(reading.error).isEmpty(), error == 0);
    }

    void shownRates()
    {
        // Turkish writes decimals with a comma, yet the expected texts have a point. The shown
        // rates must not follow the loaded language.
        Lang::load(QStringLiteral("tr"));
        // Each case is the stored value, the text on the card and the text put into the edit
        // field. The card rounds to four decimals while the field keeps what is stored: 0.22345
        // shows as 0.2235 but is edited as 0.22345, so saving an untouched field does not round
        // the rate. A text with a comma or a null counts as no rate: 0.0000 on the card and an
        // empty field.
        const QList<std::tuple<QJsonValue, QString, QString>> cases{
            {QJsonValue(1), QStringLiteral("1.0000"), QStringLiteral("1")},
            {QJsonValue(32.5), QStringLiteral("32.5000"), QStringLiteral("32.5")},
            {QJsonValue(34.12), QStringLiteral("34.1200"), QStringLiteral("34.12")},
            {QJsonValue(0.22345), QStringLiteral("0.2235"), QStringLiteral("0.22345")},
            {QJsonValue(1234567.891), QStringLiteral("1234567.8910"),
             QStringLiteral("1234567.891")},
            {QJsonValue(QStringLiteral("36.8")), QStringLiteral("36.8000"), QStringLiteral("36.8")},
            {QJsonValue(QStringLiteral("36,8")), QStringLiteral("0.0000"), QString()},
            {QJsonValue(), QStringLiteral("0.0000"), QString()},
        };
        for (const auto &[value, card, field] : cases) {
            QCOMPARE(finans::rateCardText(value), card);
            QCOMPARE(finans::rateFieldText(value), field);
        }
    }

    // Character codes, not the Turkish alphabet: capitals before small letters, Ş after Z.
    void activeListIsInCodePointOrder()
    {
        // The record without a name counts as an empty text and comes first. The others follow by
        // their first letters: A, T and Z (U+005A), then small e (U+0065), then Ş (U+015E). The
        // check after this list guards against comparing UTF-16 units: U+1F4B0 is stored as a pair
        // starting with 0xD83D, which is below 0xFB01 although the character itself is above it.
        const QList<QJsonObject> sorted =
            finans::sortCurrencies({currency(QStringLiteral("a"), QStringLiteral("Şekel")),
                                    currency(QStringLiteral("b"), QStringLiteral("euro")),
                                    currency(QStringLiteral("c"), QStringLiteral("Zloti")),
                                    currency(QStringLiteral("d"), QStringLiteral("Türk Lirası")),
                                    QJsonObject{{QStringLiteral("objectId"), QStringLiteral("e")}},
                                    currency(QStringLiteral("f"), QStringLiteral("ABD Doları"))});
        QCOMPARE(namesOf(sorted, QStringLiteral("objectId")),
                 (QStringList{"e", "f", "d", "c", "b", "a"}));
        // Beyond the basic plane a character still sorts by its code point.
        QVERIFY(finans::codePointLess(QStringLiteral("\uFB01"), QString::fromUcs4(U"\U0001F4B0")));
    }

    void catalogueSearch()
    {
        // The last entry has a code but no name. It must survive an empty search, which filters
        // nothing, and must not turn up for a letter.
        const QList<QJsonObject> catalogue{
            {{"code", "USD"}, {"name", "ABD Doları"}},
            {{"code", "CHF"}, {"name", "İsviçre Frangı"}},
            {{"code", "EUR"}, {"name", "Euro"}},
            {{"code", "XXX"}},
        };
        const auto codes = [&](const QString &search) {
            return namesOf(finans::filterCatalogue(catalogue, search), QStringLiteral("code"));
        };
        // An empty search keeps the catalogue's order. Letter case does not matter: "DOL" finds
        // "ABD Doları" and "frang" finds "İsviçre Frangı". A single "r" occurs in the three names,
        // so the entry without a name is the one that drops out.
        QCOMPARE(codes(QString()), (QStringList{"USD", "CHF", "EUR", "XXX"}));
        QCOMPARE(codes(QStringLiteral("DOL")), QStringList{"USD"});
        QCOMPARE(codes(QStringLiteral("frang")), QStringList{"CHF"});
        QCOMPARE(codes(QStringLiteral("r")), (QStringList{"USD", "CHF", "EUR"}));
        // Only the name is searched.
        QCOMPARE(codes(QStringLiteral("usd")), QStringList());
    }

    // ---- notifier and page with staged replies --------------------------------------------------

    // The catalogue arrives first: the page keeps loading rather than claiming no currency.
    void loadingLastsUntilTheActiveCurrenciesArrive()
    {
        signIn(Staff::admin(), false);
        AnswerHold hold;
        RecordListPage *page = openStaged(
            {
                .list =
                    [&hold] {
                        // The hold has to be armed before the answer is passed through it. From
                        // then on the list's answer waits until the test releases it.
                        hold.holdNext();
                        return hold.pass(reply(listOf({currency("u", "ABD Doları")})));
                    },
                .catalogue =
                    [] {
                        return reply(listOf({{{"code", "USD"}, {"name", "ABD Doları"}}}));
                    },
            },
            false);
        // Makes sure that the list was really asked for and its answer is being held. Without this
        // the checks below could pass before the load had got that far.
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        // The catalogue has arrived while the list is still held. This makes the next two checks
        // meaningful: the page is not loading merely because nothing has been answered yet.
        QTRY_COMPARE_WITH_TIMEOUT(m_catalogue->records.size(), 1, kLimit);
        QVERIFY(page->notifier().isLoading());
        QCOMPARE(page->shownPanel(), page->loadingPanel());
        hold.release();
        QTRY_COMPARE_WITH_TIMEOUT(page->shownPanel(), page->listView(), kLimit);
        QCOMPARE(page->model()->rowCount(), 1);
    }

    // An earlier, slower reply is dropped when a later load has started.
    void onlyTheLatestLoadIsShown()
    {
        signIn(Staff::admin(), false);
        AnswerHold hold;
        int calls = 0;
        RecordListPage *page =
            openStaged({
                           .list =
                               [&hold, &calls] {
                                   // The first call is the slow one and would bring "old"; the
                                   // calls after it answer "new" without being held. The record
                                   // that ends up on the page thus tells which load won.
                                   if (++calls == 1) {
                                       hold.holdNext();
                                       return hold.pass(reply(listOf({currency("old", "Eski")})));
                                   }
                                   return reply(listOf({currency("new", "Yeni")}));
                               },
                           .catalogue = [] { return reply(listOf({})); },
                       },
                       false);
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        // The second load runs from start to end while the first is still held, so the replies
        // arrive in the opposite order of the requests.
        auto second = awaitOutcome(ended(page->notifier().load()));
        QVERIFY(second.finished);
        hold.release();
        // The held reply has been let go, but the records must still be those of the second load.
        // Loading must also have ended, so the dropped load may not leave the page in its waiting
        // state.
        QCOMPARE(namesOf(page->notifier().records(), QStringLiteral("objectId")),
                 QStringList{"new"});
        QVERIFY(!page->notifier().isLoading());
        QCOMPARE(page->model()->rowCount(), 1);
    }

    // No list yet: the failure shows with a retry, not as "no active currency". A failed reload
    // after a good load keeps the list and tells the failure. The catalogue that failed is asked
    // for again by the retry.
    void failedLoadsShowTheErrorOrKeepTheList()
    {
        signIn(Staff::admin(), false);
        // The list call reads this flag through a reference each time it is made, so the test can
        // switch between failure and success without opening another page.
        bool fail = true;
        int catalogues = 0;
        RecordListPage *page = openStaged({
            .list =
                [&fail] {
                    return reply(fail ? RestResult::failure(QStringLiteral("Sunucu meşgul"))
                                      : listOf({currency("u", "ABD Doları")}));
                },
            .catalogue =
                [&catalogues] {
                    // The first catalogue request fails by an exception, while the list above
                    // fails by an answer that says so. Both kinds of failure must reach the user
                    // with their own text.
                    if (++catalogues == 1)
                        return thrownReply(QStringLiteral("bağlantı koptu"));
                    return reply(listOf({{{"code", "USD"}, {"name", "ABD Doları"}}}));
                },
        });
        QCOMPARE(page->shownPanel(), page->errorView());
        QVERIFY(page->errorLabel()->text().contains(QStringLiteral("Sunucu meşgul")));
        QVERIFY(m_notices.contains(
            Notice(Lang::txt(QStringLiteral("para_birimleri_listelenirken_hata")) +
                       QStringLiteral(": Sunucu meşgul"),
                   true)));
        // This notice is polled, unlike the list's. Opening the page waited for the active list,
        // and the catalogue's failure may come later.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_notices.contains(
                Notice(Lang::txt(QStringLiteral("tum_para_birimleri_listelenirken_hata")) +
                           QStringLiteral(": bağlantı koptu"),
                       true)),
            kLimit);

        fail = false;
        // The retry has two things to fetch: the list, which now succeeds, and the catalogue,
        // whose first request failed. The waits below check each of them separately.
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->shownPanel(), page->listView(), kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(m_catalogue->records.size(), 1, kLimit);

        fail = true;
        // This time there are records on the page when the list fails. The error panel must not
        // take their place.
        auto reload = awaitOutcome(ended(page->notifier().load()));
        QVERIFY(reload.finished);
        QCOMPARE(page->shownPanel(), page->listView());
        QCOMPARE(page->model()->rowCount(), 1);
        // The catalogue that arrived is not asked for again.
        QCOMPARE(catalogues, 2);
    }

    // Each change tells its outcome in its own words and then reloads the active list.
    void changeNotices_data()
    {
        // The number selects the change in the test's switch. The two keys name the texts for
        // success and failure, so that one change cannot pass with the words of another.
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("successKey");
        QTest::addColumn<QString>("errorKey");
        QTest::newRow("activate") << 0 << "para_birimi_aktif_edildi"
                                  << "para_birimi_aktif_edilirken_hata";
        QTest::newRow("rates") << 1 << "kur_guncellendi"
                               << "kur_guncellenirken_hata";
        QTest::newRow("main") << 2 << "ana_para_birimi_yapildi"
                              << "ana_para_birimi_yapilirken_hata";
        QTest::newRow("hide") << 3 << "para_birimi_silindi"
                              << "para_birimi_silinirken_hata";
    }
    void changeNotices()
    {
        QFETCH(int, operation);
        QFETCH(QString, successKey);
        QFETCH(QString, errorKey);
        signIn(Staff::admin(), false);
        int lists = 0;
        // 0: accepted, 1: refused, 2: thrown.
        int outcome = 0;
        // Reads the outcome at the moment of the call, because it is captured by reference. The
        // lambda is not a coroutine itself; it just hands on a task made by a helper, so its
        // captures need not outlive a suspension.
        const auto answer = [&outcome]() -> QCoro::Task<RestResult> {
            if (outcome == 2)
                return thrownReply(QStringLiteral("zaman aşımı"));
            return reply(outcome == 0 ? RestResult::ok()
                                      : RestResult::failure(QStringLiteral("Kur sıfır olamaz")));
        };
        RecordListPage *page = openStaged({
            .list =
                [&lists] {
                    ++lists;
                    return reply(listOf({currency("u", "Dolar")}));
                },
            .catalogue = [] { return reply(listOf({})); },
            .activate = [answer](QString) { return answer(); },
            .updateRates = [answer](QString, finans::ExchangeRate,
                                    finans::ExchangeRate) { return answer(); },
            .makePrimary = [answer](QString) { return answer(); },
            .hide = [answer](QString) { return answer(); },
        });
        RecordListNotifier *notifier = &page->notifier();
        // Creating stands for activation, updating for new rates and removing for hiding. The
        // update and the removal pass an id but no name, so the "Dolar" in their notices has to
        // come from the listed record. Making a currency the main one has no counterpart here and
        // is started from its card below.
        const auto run = [&] {
            switch (operation) {
            case 0:
                return notifier->create(
                    QJsonObject{{QStringLiteral("code"), QStringLiteral("USD")},
                                {QStringLiteral("currencyName"), QStringLiteral("Dolar")}});
            case 1:
                return notifier->update(
                    QStringLiteral("u"),
                    QJsonObject{{QStringLiteral("buying"), QStringLiteral("2")},
                                {QStringLiteral("selling"), QStringLiteral("2")}});
            default:
                return notifier->remove(QStringLiteral("u"));
            }
        };
        // Indexed by the outcome. A refusal by the server is set off with " : " and an exception
        // with ": ", so the two failures differ in punctuation as well as in text.
        const QStringList expected{
            Lang::txt(successKey) + QStringLiteral(" : Dolar"),
            Lang::txt(errorKey) + QStringLiteral(" : Kur sıfır olamaz"),
            Lang::txt(errorKey) + QStringLiteral(": zaman aşımı"),
        };
        // The loop counter is the very variable the staged answers read, so moving it on changes
        // what the next change receives.
        for (outcome = 0; outcome < 3; ++outcome) {
            m_notices.clear();
            const int listsBefore = lists;
            // This change is reached through the page's first card action, which leaves the test
            // no task to await. It waits for the first notice instead.
            if (operation == 2) {
                // The card's star: asked first, then sent.
                recordlist::triggerOn(page->cardActions().all().value(0), page->model()->record(0));
                auto *confirm =
                    waitVisible<widget::ConfirmDialog>(QStringLiteral("currencyMakeMainConfirm"));
                QVERIFY(confirm);
                QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(!m_notices.isEmpty(), kLimit);
            } else {
                auto done = awaitOutcome(run());
                QVERIFY(done.finished);
                // A value is required even in the round where the call throws: the notifier must
                // turn the exception into an unsuccessful result and not pass it on to its caller.
                QVERIFY(done.value);
                QCOMPARE(done.value->success, outcome == 0);
            }
            QCOMPARE(m_notices.value(0), Notice(expected.at(outcome), outcome != 0));
            // One more list request is expected in each round, also after a refusal or an
            // exception. The count is polled because the reload may start after the change itself
            // has ended.
            QTRY_COMPARE_WITH_TIMEOUT(lists, listsBefore + 1, kLimit);
            // The reload has to finish inside its own round. Otherwise it could run into the next
            // one, where the notices and the request count are compared afresh.
            QTRY_VERIFY_WITH_TIMEOUT(!notifier->isLoading(), kLimit);
        }
    }

    // ---- the page over the stand-in -----------------------------------------------------------

    // The server names the catalogue's currencies in the caller's language; the picker's
    // catalogue too.
    void currencyNamesInTheCallersLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("catalogueName");
        QTest::newRow("tr") << "tr" << QStringList{"ABD Doları", "Euro", "Türk Lirası"}
                            << "İngiliz Sterlini";
        QTest::newRow("az") << "az" << QStringList{"ABŞ Dolları", "Avro", "Türk Lirəsi"}
                            << "İngilis Funt Sterlinqi";
        QTest::newRow("en") << "en" << QStringList{"Euro", "Turkish Lira", "US Dollar"}
                            << "British Pound";
        QTest::newRow("ar") << "ar" << QStringList{"الدولار الأمريكي", "الليرة التركية", "اليورو"}
                            << "الجنيه الإسترليني";
    }
    void currencyNamesInTheCallersLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, names);
        QFETCH(QString, catalogueName);
        signIn(Staff::admin(), true);
        // Set before the page is opened, because the first request leaves while the page is being
        // built and the expected names depend on this code.
        core::AppContext::instance().appLangCode = language;
        // A failed check leaves the test early, and the guard then still puts Turkish back.
        // Without it the language of one row would leak into the tests that follow.
        const auto restore =
            qScopeGuard([] { core::AppContext::instance().appLangCode = QStringLiteral("tr"); });
        RecordListPage *page = openServed();
        QStringList shown;
        for (const Card &card : cardsOf(page))
            shown.append(card.record.value(QStringLiteral("currencyName")).toString());
        // Both sides are sorted the same way, so the rows check the names alone. The order of the
        // cards has its own tests.
        shown.sort();
        names.sort();
        QCOMPARE(shown, names);

        finans::ParaBirimleriApi api;
        auto catalogue = awaitOutcome(api.getAllParaBirimleri());
        QVERIFY(catalogue.value && catalogue.value->success);
        QStringList catalogueNames;
        // The constant view keeps the loop from detaching the array, which a range loop over a
        // non-const Qt container may do.
        for (const QJsonValue &entry : std::as_const(catalogue.value->results))
            catalogueNames.append(entry.toObject().value(QStringLiteral("name")).toString());
        QVERIFY2(catalogueNames.contains(catalogueName), qPrintable(catalogueNames.join(u'|')));
    }

    void cardsFollowTheMainCurrencyAndThePermission()
    {
        signIn(Staff::admin(), true);
        RecordListPage *page = openServed();
        QVERIFY(page->addButton());
        QStringList names;
        for (const Card &card : cardsOf(page))
            names.append(card.record.value(QStringLiteral("currencyName")).toString());
        QCOMPARE(names, (QStringList{"ABD Doları", "Euro", "Türk Lirası"}));
        // The main currency carries a label in place of the three buttons. Its rates cannot be
        // edited, it cannot be deactivated, and there is nothing to promote.
        Card lira = cardNamed(page, QStringLiteral("Türk Lirası"));
        QVERIFY(!lira.parts.mainLabel.isNull());
        QVERIFY(lira.parts.makeMain.isNull() && lira.parts.rate.isNull() &&
                lira.parts.deactivate.isNull());
        // The page's click areas are checked as well as the painted parts. If the two disagreed, a
        // press could reach an action whose button is not there, or miss one that is.
        QVERIFY(page->actionArea(lira.row).isNull() && page->editArea(lira.row).isNull() &&
                page->deleteArea(lira.row).isNull());
        Card dollar = cardNamed(page, QStringLiteral("ABD Doları"));
        QVERIFY(dollar.parts.mainLabel.isNull());
        QVERIFY(!dollar.parts.makeMain.isNull() && !dollar.parts.rate.isNull() &&
                !dollar.parts.deactivate.isNull());
        QCOMPARE(page->actionArea(dollar.row), dollar.parts.makeMain);
        QCOMPARE(page->editArea(dollar.row), dollar.parts.rate);
        QCOMPARE(page->deleteArea(dollar.row), dollar.parts.deactivate);
        QCOMPARE(dollar.parts.buyingText, QStringLiteral("34.1200"));
        QCOMPARE(dollar.parts.sellingText, QStringLiteral("34.5600"));

        // Staff without "paraBirimDuzenleme": the same cards, no buttons, no activation.
        m_window.reset();
        // The old window is already gone here, so no page lives through the change of user. The
        // new page has to be opened after this sign-in to be built with the lesser permission.
        m_app->signIn(Staff(), {.userId = StandinFixture::kStaffUserId});
        page = openServed();
        QCOMPARE(page->model()->rowCount(), 3);
        QVERIFY(!page->addButton());
        for (const Card &card : cardsOf(page)) {
            QVERIFY(card.parts.makeMain.isNull() && card.parts.rate.isNull() &&
                    card.parts.deactivate.isNull());
            QVERIFY(page->actionArea(card.row).isNull() && page->editArea(card.row).isNull() &&
                    page->deleteArea(card.row).isNull());
        }
    }

    // 1, 2, comma, 5 must give 12,5 and reach the server as 12.5; a zero rate is refused beside
    // its field and nothing is sent.
    void rateDialogTakesACommaAndRefusesZero()
    {
        signIn(Staff::admin(), true);
        RecordListPage *page = openServed();
        Card dollar = cardNamed(page, QStringLiteral("ABD Doları"));
        QVERIFY(dollar);
        click(page, dollar.parts.rate);
        QTRY_VERIFY_WITH_TIMEOUT(page->openForm() && page->openForm()->isVisible(), kLimit);
        // A guarded pointer, because the dialog may be deleted when it closes. It also serves
        // later to tell the second dialog from this one.
        QPointer<RecordFormDialog> dialog = page->openForm();
        QCOMPARE(dialog->objectName(), QStringLiteral("currencyRateDialog"));
        widget::STextInput *buying = dialog->input(QStringLiteral("buying"));
        widget::STextInput *selling = dialog->input(QStringLiteral("selling"));
        // The field shows the stored rate without padding, "34.12" where the card shows "34.1200",
        // so the user does not have to delete zeros first.
        QCOMPARE(buying->lineEdit()->text(), QStringLiteral("34.12"));
        QCOMPARE(selling->lineEdit()->text(), QStringLiteral("34.56"));

        dialog->controller(QStringLiteral("buying"))->clear();
        QTest::keyClicks(buying->lineEdit(), QStringLiteral("12,5"));
        QCOMPARE(dialog->controller(QStringLiteral("buying"))->text(), QStringLiteral("12,5"));
        dialog->controller(QStringLiteral("selling"))->clear();
        // Zero can be typed, since a rate such as "0,5" starts with it. Refusing a rate that is
        // zero as a whole is therefore left to the save button.
        QTest::keyClicks(selling->lineEdit(), QStringLiteral("0,00"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // Checked without waiting: the fields are judged during the click itself, before a request
        // could be made. The valid buying rate beside it shows no error, so the refusal names just
        // the field at fault.
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->fieldError(QStringLiteral("selling"))->text(),
                 Lang::txt(QStringLiteral("kur_sifirdan_buyuk_olmali")));
        QVERIFY(dialog->fieldError(QStringLiteral("buying"))->isHidden());
        QVERIFY(m_notices.isEmpty());

        dialog->controller(QStringLiteral("selling"))->clear();
        QTest::keyClicks(selling->lineEdit(), QStringLiteral("13,25"));
        // The error disappears while the user corrects the field, not at the next save.
        QVERIFY(dialog->fieldError(QStringLiteral("selling"))->isHidden());
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("currencyRateDialog")), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_notices.contains(Notice(Lang::txt(QStringLiteral("kur_guncellendi")) +
                                          QStringLiteral(" : ABD Doları"),
                                      false)),
            kLimit);
        // The card's texts come from the reloaded list. The notice appears before that reload has
        // to be finished, so the new rates are read after loading has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        dollar = cardNamed(page, QStringLiteral("ABD Doları"));
        QCOMPARE(dollar.parts.buyingText, QStringLiteral("12.5000"));
        QCOMPARE(dollar.parts.sellingText, QStringLiteral("13.2500"));

        // The next dialog starts from the stored rates again.
        click(page, dollar.parts.rate);
        // Comparing with the earlier dialog makes sure that the wait does not end on the one that
        // has just been closed. The new one must be a different, visible form.
        QTRY_VERIFY_WITH_TIMEOUT(page->openForm() && page->openForm() != dialog &&
                                     page->openForm()->isVisible(),
                                 kLimit);
        dialog = page->openForm();
        // The rate was typed as "12,5" and comes back as "12.5": the field is filled from the
        // stored number, not from what was typed last time.
        QCOMPARE(dialog->input(QStringLiteral("buying"))->lineEdit()->text(),
                 QStringLiteral("12.5"));
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("currencyRateDialog")), kLimit);
    }

    // Two refused rates say why beside both fields at once; a refusal of the server keeps the
    // form open with what was typed (the form closed before the server answered).
    void rateFormRefusals()
    {
        signIn(Staff::admin(), false);
        RecordListPage *page = openStaged({
            .list = [] { return reply(listOf({currency("u", "Dolar", false, 2, 3)})); },
            .catalogue = [] { return reply(listOf({})); },
            .updateRates =
                [](QString, finans::ExchangeRate, finans::ExchangeRate) {
                    return reply(RestResult::failure(QStringLiteral("Kur sıfır olamaz")));
                },
        });
        // The form's task is started without being awaited, so that the test can go on and work
        // the dialog while it is open.
        core::fireAndForget(page->showForm(page->notifier().records().first()), "test rates");
        QTRY_VERIFY_WITH_TIMEOUT(page->openForm() && page->openForm()->isVisible(), kLimit);
        QPointer<RecordFormDialog> dialog = page->openForm();
        // The two fields are wrong in different ways, one empty and one zero. A single click on
        // save must give each its own message, so the check may not stop at the first bad field.
        dialog->controller(QStringLiteral("buying"))->clear();
        dialog->controller(QStringLiteral("selling"))->setText(QStringLiteral("0"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(dialog->fieldError(QStringLiteral("buying"))->text(),
                 finans::rateErrorMessage(finans::RateError::Empty));
        QVERIFY(!dialog->fieldError(QStringLiteral("buying"))->isHidden());
        QCOMPARE(dialog->fieldError(QStringLiteral("selling"))->text(),
                 finans::rateErrorMessage(finans::RateError::Zero));
        QVERIFY(!dialog->fieldError(QStringLiteral("selling"))->isHidden());

        // Both rates are now valid, so the request goes out and meets the staged refusal. The
        // comma in "4,5" also shows whether the typed spelling survives the failed save.
        dialog->controller(QStringLiteral("buying"))->setText(QStringLiteral("4,5"));
        dialog->controller(QStringLiteral("selling"))->setText(QStringLiteral("5"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_notices.contains(Notice(Lang::txt(QStringLiteral("kur_guncellenirken_hata")) +
                                          QStringLiteral(" : Kur sıfır olamaz"),
                                      true)),
            kLimit);
        // The notice may come before the form is ready again, so the wait goes on until it is no
        // longer busy. The guarded pointer is tested first, in case the form has been deleted.
        QTRY_VERIFY_WITH_TIMEOUT(dialog && !dialog->isBusy(), kLimit);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->controller(QStringLiteral("buying"))->text(), QStringLiteral("4,5"));
        QCOMPARE(dialog->controller(QStringLiteral("selling"))->text(), QStringLiteral("5"));
        // The form is expected to be open still, so the test closes it itself before the window is
        // taken down.
        dialog->reject();
    }

    // Make-main moves the label and the buttons; deactivating asks first and the currency leaves.
    void makeMainAndDeactivate()
    {
        signIn(Staff::admin(), true);
        RecordListPage *page = openServed();
        click(page, cardNamed(page, QStringLiteral("Euro")).parts.makeMain);
        auto *confirm =
            waitVisible<widget::ConfirmDialog>(QStringLiteral("currencyMakeMainConfirm"));
        QVERIFY(confirm);
        QCOMPARE(confirm->confirmButton()->text(), Lang::txt(QStringLiteral("evet")));
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        // The card is looked up at each poll, since a reload replaces the records. The wait ends
        // when Euro is present and carries the main label.
        QTRY_VERIFY_WITH_TIMEOUT(
            cardNamed(page, QStringLiteral("Euro")) &&
                !cardNamed(page, QStringLiteral("Euro")).parts.mainLabel.isNull(),
            kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        // The other half of the change: the former main currency loses its label and gains the
        // three buttons, so there is one main currency and the old one can now be deactivated.
        Card lira = cardNamed(page, QStringLiteral("Türk Lirası"));
        QVERIFY(lira.parts.mainLabel.isNull());
        QVERIFY(!lira.parts.makeMain.isNull() && !lira.parts.rate.isNull() &&
                !lira.parts.deactivate.isNull());

        // "hayir" changes nothing.
        click(page, lira.parts.deactivate);
        confirm = waitVisible<widget::ConfirmDialog>(QStringLiteral("currencyDeactivateConfirm"));
        QVERIFY(confirm);
        QCOMPARE(confirm->cancelButton()->text(), Lang::txt(QStringLiteral("hayir")));
        QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("currencyDeactivateConfirm")),
                                 kLimit);
        // The dialog is gone and the three currencies are still listed, so answering no has
        // removed nothing.
        QCOMPARE(page->model()->rowCount(), 3);

        // The same button is pressed again, this time with the question answered by yes. The card
        // is looked up afresh for its current place.
        click(page, cardNamed(page, QStringLiteral("Türk Lirası")).parts.deactivate);
        confirm = waitVisible<widget::ConfirmDialog>(QStringLiteral("currencyDeactivateConfirm"));
        QVERIFY(confirm);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->model()->rowCount(), 2, kLimit);
        QVERIFY(!cardNamed(page, QStringLiteral("Türk Lirası")));
    }

    // The picker searches names, confirms, activates, closes; the catalogue stays as it was.
    void catalogueActivation()
    {
        signIn(Staff::admin(), true);
        RecordListPage *page = openServed();
        // Opening the page waits for the active list, not for the catalogue. The picker's count is
        // compared with the catalogue below, so the records must be there before the button is
        // pressed.
        QTRY_VERIFY_WITH_TIMEOUT(!m_catalogue->records.isEmpty(), kLimit);
        const int catalogueSize = int(m_catalogue->records.size());
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        CataloguePicker *picker = waitVisible<CataloguePicker>();
        QVERIFY(picker);
        QCOMPARE(picker->list()->count(), catalogueSize);
        // A search without a match swaps the list for the label that says so. An empty list alone
        // would look as if the catalogue had not been loaded.
        picker->searchText()->setText(QStringLiteral("yok böyle"));
        QVERIFY(picker->list()->isHidden());
        QVERIFY(!picker->emptyLabel()->isHidden());
        picker->searchText()->setText(QStringLiteral("FRANG"));
        QCOMPARE(picker->list()->count(), 1);
        // The row belongs to the filtered list, where the one match is at index 0 whatever its
        // place in the catalogue. Its rectangle is in viewport coordinates, so the click goes to
        // the viewport.
        QListWidgetItem *row = picker->list()->item(0);
        QTest::mouseClick(picker->list()->viewport(), Qt::LeftButton, {},
                          picker->list()->visualItemRect(row).center());
        auto *confirm =
            waitVisible<widget::ConfirmDialog>(QStringLiteral("currencyActivateConfirm"));
        QVERIFY(confirm);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("currencyPicker")), kLimit);
        // The new card appears after the activation has succeeded and the active list has been
        // fetched again, so it is waited for apart from the closing of the picker.
        QTRY_VERIFY_WITH_TIMEOUT(cardNamed(page, QStringLiteral("İsviçre Frangı")), kLimit);
        QVERIFY(m_notices.contains(Notice(Lang::txt(QStringLiteral("para_birimi_aktif_edildi")) +
                                              QStringLiteral(" : İsviçre Frangı"),
                                          false)));
        QCOMPARE(m_catalogue->records.size(), catalogueSize);
    }

    // At a laptop and a narrow width the cards fit the window without a sideways scroll; in
    // Arabic the card runs from the right (the buttons before the name from the left). Renders go
    // to STRAVON_RENDER_DIR when it is set.
    void facesAtWindowSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("1366x768 tr") << QSize(1366, 768) << QStringLiteral("tr");
        QTest::newRow("700x900 tr") << QSize(700, 900) << QStringLiteral("tr");
        QTest::newRow("700x900 ar") << QSize(700, 900) << QStringLiteral("ar");
    }
    void facesAtWindowSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        signIn(Staff::admin(), true);
        // Stands before the page is opened, so that the page is built in the language and
        // direction of this row.
        const testsupport::LanguageScope languageScope(language);
        const bool rightToLeft = languageScope.rightToLeft();
        RecordListPage *page = openServed();
        m_window->resize(size);
        // The resize changes the rows' rectangles, so the layout has to settle before a card is
        // measured. A card taken earlier would describe the window's first size.
        QVERIFY(testsupport::laidOut(page));
        QListView *list = page->listView();
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        const Card dollar = cardNamed(page, QStringLiteral("ABD Doları"));
        QVERIFY(dollar);
        const QRect name = dollar.parts.name;
        const QRect button = dollar.parts.makeMain;
        // The two sides of the condition are mirror images: from the left the name ends before the
        // button starts, from the right the button ends before the name starts. The next check
        // does the same for the two rates.
        QVERIFY(rightToLeft ? button.right() < name.left() : name.right() < button.left());
        QVERIFY(rightToLeft ? dollar.parts.selling.right() < dollar.parts.buying.left()
                            : dollar.parts.buying.right() < dollar.parts.selling.left());
        QVERIFY(dollar.parts.card.right() <= list->viewport()->width());
        QVERIFY(dollar.parts.card.left() >= 0);

        // The checks on the layout are finished here. What follows saves pictures of the page, the
        // rate dialog and the picker, and is skipped when no directory is given.
        const QString renders = testsupport::renderDir();
        if (!renders.isEmpty()) {
            m_window->grab().save(QStringLiteral("%1/currencies-%2x%3-%4.png")
                                      .arg(renders)
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(language));
            click(page, dollar.parts.rate);
            if (QTest::qWaitFor(
                    [page] { return page->openForm() && page->openForm()->isVisible(); })) {
                QVERIFY(testsupport::laidOut(page->openForm()));
                page->openForm()->grab().save(QStringLiteral("%1/currencies-rate-%2x%3-%4.png")
                                                  .arg(renders)
                                                  .arg(size.width())
                                                  .arg(size.height())
                                                  .arg(language));
                // The dialog is closed before the picker is opened, so that each picture has its
                // own dialog and the add button is free to be pressed.
                page->openForm()->reject();
            }
            QTest::mouseClick(page->addButton(), Qt::LeftButton);
            if (CataloguePicker *picker = waitVisible<CataloguePicker>()) {
                QVERIFY(testsupport::laidOut(picker));
                picker->grab().save(QStringLiteral("%1/currencies-picker-%2x%3-%4.png")
                                        .arg(renders)
                                        .arg(size.width())
                                        .arg(size.height())
                                        .arg(language));
                picker->reject();
            }
            QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("currencyPicker")), kLimit);
        }
    }

    // The server's rules, whatever a client sends.
    void serverRules()
    {
        signIn(Staff::admin(), true);
        finans::ParaBirimleriApi api;
        // Reads the optional without a test, so it is meant for texts that are known to be valid
        // rates, such as "1" and "2".
        const auto rate = [](const char *text) {
            return *finans::readRate(QString::fromLatin1(text)).rate;
        };
        // Built by hand because readRate refuses zero and so never hands one out. This gets a zero
        // past the client's own check and puts the server's rule to the test.
        finans::ExchangeRate zero;
        zero.integerDigits = QStringLiteral("0");
        auto refused =
            awaitOutcome(api.updateParaBirimi(QStringLiteral("dovizUSD"), zero, rate("2")));
        QVERIFY(refused.value && !refused.value->success);
        QCOMPARE(refused.value->message.value_or(QString()),
                 QStringLiteral("Kur sıfırdan büyük olmalıdır."));

        auto hideMain = awaitOutcome(api.deleteParaBirimi(QStringLiteral("dovizTRY")));
        QVERIFY(hideMain.value && !hideMain.value->success);
        QVERIFY(!hideMain.value->message.value_or(QString()).isEmpty());

        auto main = awaitOutcome(api.makePrimary(QStringLiteral("dovizUSD")));
        QVERIFY(main.value && main.value->success);
        auto list = awaitOutcome(api.getParaBirimleri());
        QVERIFY(list.value && list.value->success);
        // Collects the ids of the main currencies instead of looking at the dollar alone. The
        // comparison with a single id also proves that the lira has lost the flag.
        QStringList mains;
        for (const QJsonValue &value : std::as_const(list.value->results)) {
            if (value.toObject().value(QStringLiteral("mainCurrency")).toBool())
                mains.append(value.toObject().value(QStringLiteral("objectId")).toString());
        }
        QCOMPARE(mains, QStringList{QStringLiteral("dovizUSD")});

        // The dollar is already in the active list, so activating it again is refused. The code
        // after it is refused because the catalogue does not know it.
        auto twice = awaitOutcome(api.activateParaBirimi(QStringLiteral("USD")));
        QVERIFY(twice.value && !twice.value->success);
        auto unknown = awaitOutcome(api.activateParaBirimi(QStringLiteral("XYZ")));
        QVERIFY(unknown.value && !unknown.value->success);

        // Reading needs a staff user; changing needs "paraBirimDuzenleme".
        m_app->signIn(Staff(), {.userId = StandinFixture::kStaffUserId});
        auto read = awaitOutcome(api.getAllParaBirimleri());
        QVERIFY(read.value && read.value->success);
        // Both rates are valid and the currency exists, so the refusal can be put down to the
        // missing permission. The successful read just before shows that the user is signed in.
        auto change =
            awaitOutcome(api.updateParaBirimi(QStringLiteral("dovizEUR"), rate("1"), rate("1")));
        QVERIFY(change.value && !change.value->success);
    }
};

// Creates the QApplication that the widgets need and runs the slots. The include after it brings
// in the generated meta-object code, which is required because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_MAIN(TestFinansCurrencies)
#include "tst_finans_currencies.moc"
