// The monthly card plan of the sale page: the card number and expiry formatters and the brand
// colours as tables, then the section over a real sale state (its saved-card call replaced):
// which part it shows for no, one and several POS accounts, the plan built from what is typed
// and shown, switching off emptying the instalments, the card typed reaching the state's `kart`
// and never the log, the saved cards of the chosen account only, and renders at two sizes and
// in Arabic (written to STRAVON_RENDER_DIR when it is set).

#include "core/i18n/lang.h"
#include "module/abonelik/notifier/abone_paket_tanimla_notifier.h"
#include "module/abonelik/view/page/sale_card_plan_section.h"
#include "support/await_within.h"
#include "support/language_scope.h"
#include "support/log_capture.h"
#include "support/render.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/card_input.h"
#include "widget/input/s_date_input.h"
#include "widget/theme_fixture.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using abonelik::AbonePaketTanimlaNotifier;
using abonelik::SaleCardPlanSection;
using abonelik::SaleInput;
using core::Money;
using core::RestResult;
using core::ServerRecord;
using testsupport::awaitWithin;
namespace card = widget::card;

using View = SaleCardPlanSection::View;
// QTest data columns and QFETCH carry their values in a QVariant, so the enum has to be a known
// metatype before `viewFollowsTheAccounts_data` adds a column of it. The macro must stand at
// global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(View)

namespace {

// Milliseconds, as the QTRY macros take them. It is an upper bound: a wait ends as soon as its
// condition holds.
constexpr int kLimit = 5000;

// A coroutine that never suspends: the returned task already holds `result`. The parameter is
// taken by value so that it lives in the coroutine's own frame and not in the lambda that called
// it.
QCoro::Task<RestResult> cardPlanAnswer(RestResult result)
{
    co_return result;
}

// Gives a task without a result the value true once it has completed, so that waiting for it can
// be checked with QVERIFY.
QCoro::Task<bool> finished(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

// `fields` is the function's own copy, so the inserts leave the caller's object alone. They come
// last and replace a "__className" or "objectId" already among the fields.
QJsonObject record(const QString &className, const QString &id, QJsonObject fields = {})
{
    fields.insert(QStringLiteral("__className"), className);
    fields.insert(QStringLiteral("objectId"), id);
    return fields;
}

// The parsed value is dereferenced unchecked, so `text` must be a literal that reads as an amount,
// such as "100" or "1300".
Money tl(const char *text)
{
    return *Money::parse(QString::fromLatin1(text)).value;
}

// The first card's token carries the account id ("pos-2" gives "tok-pos-2"), and that is the only
// difference between two accounts' lists. A test that must know whose cards are loaded therefore
// has to look at the token.
QJsonArray savedCardsOf(const QString &posId)
{
    return QJsonArray{
        QJsonObject{{"cardToken", QString(QStringLiteral("tok-") + posId)},
                    {"cardbrand", "VISA"},
                    {"cardType", "Credit"},
                    {"panLast4", "4242"},
                    {"cardOwner", "AYŞE YILMAZ"},
                    {"cardExpiry", "12/27"}},
        // A card the provider lists without a token.
        QJsonObject{{"cardbrand", "Troy"},
                    {"cardType", "Debit"},
                    {"panLast4", "0005"},
                    {"cardOwner", "AYŞE YILMAZ"},
                    {"cardExpiry", "01/29"}},
    };
}

//! A sale state after its branch query, with `posCount` POS accounts ("pos-1" ...), the member
//! "u1" and each account's two saved cards.
struct CardPlanFixture
{
    AbonePaketTanimlaNotifier state;
    // One entry per request, in the order made, so a test can check both which accounts were asked
    // for and how often.
    QStringList cardCalls; // "member|pos"
    // Read at each request, so a test can let the first lists load and set it later to make the
    // next one fail.
    bool cardsFail = false;

    // Replaces the calls, starts the state and then selects a branch, waiting until that is done.
    // A test can use the accounts right after construction without a wait of its own.
    explicit CardPlanFixture(int posCount, bool upgrade = false)
    {
        AbonePaketTanimlaNotifier::Calls calls;
        // `posCount` is captured by value because the lambda outlives the constructor: it answers
        // again when a test selects another branch, with the same accounts. A count of 0 gives an
        // empty list.
        calls.prepare = [posCount](QString, QString, QString) {
            QJsonArray accounts;
            for (int i = 1; i <= posCount; ++i) {
                accounts.append(record(QStringLiteral("SanalPos"), QStringLiteral("pos-%1").arg(i),
                                       {{"name", QStringLiteral("POS %1").arg(i)}}));
            }
            RestResult reply = RestResult::ok();
            // The amounts expected in the tests start from the 1500 here: with a 200 plan, 1300
            // stays open. The main currency's icon is the sign that follows each amount in the
            // shown schedule.
            reply.result = QJsonObject{
                {"packet",
                 record("GymPackets", "p1",
                        {{"product", QJsonObject{{"productPrice", 1500}}}, {"dipFiyat", 1000}})},
                {"currencyItems",
                 QJsonArray{
                     record("Currency", "try", {{"mainCurrency", true}, {"currencyIcon", "₺"}})}},
                {"sanalPoslar", accounts},
            };
            return cardPlanAnswer(reply);
        };
        // Captures the fixture itself to record into it, so a fixture must stay at its address for
        // as long as `state` can make calls.
        calls.savedCards = [this](QString userId, QString posId) {
            // Recorded before the failure is decided, so a request that fails is counted as well.
            cardCalls << userId + u'|' + posId;
            if (cardsFail)
                return cardPlanAnswer(RestResult::failure(QStringLiteral("POS yanıt vermedi")));
            RestResult reply = RestResult::ok();
            reply.results = savedCardsOf(posId);
            return cardPlanAnswer(reply);
        };
        // Has to come before `init` and the branch selection, so that their requests meet the
        // replacements above.
        state.setCalls(std::move(calls));
        std::optional<ServerRecord> member;
        if (!upgrade)
            member = ServerRecord::fromJson(record("_User", "u1", {{"email", "uye@example.com"}}));
        // An upgrade is started without a member record. Otherwise the member's e-mail given here
        // is the one the card form shows before anything is typed.
        state.init(member, std::nullopt, QJsonObject{{"objectId", "p1"}, {"expiryDateLimit", 30}},
                   upgrade);
        QVERIFY(awaitWithin(finished(state.setSelectedBranch(
            ServerRecord::fromJson(record("Branch", "b1", {{"branchName", "Merkez"}}))))));
    }
};

//! The section on a shown window of `size`, inside a scroll area as the sale page holds it.
struct CardPlanWindow
{
    // Owns the whole tree through Qt parents, so the two raw pointers below are valid exactly as
    // long as the window. Tests declare this object after the fixture, which destroys the section
    // before the state it was given.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QScrollArea *scroll = nullptr;
    SaleCardPlanSection *section = nullptr;

    CardPlanWindow(AbonePaketTanimlaNotifier *state, QSize size = QSize(1366, 768))
    {
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        scroll = new QScrollArea(window.get());
        // Lets the body follow the viewport's width. Content whose minimum is wider still makes
        // the body wider than the viewport, which is what `layout` measures.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        section = new SaleCardPlanSection(state, body);
        column->addWidget(section);
        // Takes up the spare height, so the section is not stretched to fill the viewport.
        column->addStretch(1);
        scroll->setWidget(body);
        layout->addWidget(scroll);
        window->resize(size);
        // `isVisible` is true only when every ancestor is shown too, so the visibility checks of
        // the tests depend on this call.
        window->show();
    }
};

// Chooses the entry at the zero-based `row` as a user would: with "pos-1" to "pos-3" listed, row 1
// is "pos-2".
void chooseIn(widget::SParseDropDown *dropDown, int row)
{
    widget::DropDownButton *button = dropDown->button();
    QVERIFY(button);
    button->setCurrentIndex(row);
    // Setting the index from code does not count as a user's choice and sends no `activated`, so
    // the signal is sent by hand after the index is in place.
    emit button->activated(row);
}

// Replaces the content by key events rather than `setText`, so the field's handling of edits runs
// after every character: typing "100" passes through "1" and "10". Code that reacts to edits must
// cope with these half-typed values.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    // With everything selected, one backspace clears the field. An empty field gets no key, so no
    // needless edit is handled.
    if (!edit->text().isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// The text form in which the tests hand a day to the date input's `choose`.
QString dayText(QDate day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// Every test builds its own state and window, so no test depends on what another one left. A
// function ending in `_data` fills the table for the test of the same name, which then runs once
// per row.
class TestSaleCardPlan : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;

private slots:
    // The expected texts belong to this language. It is loaded once for the run; only `layout`
    // changes it, within a scope of its own.
    void initTestCase() { core::Lang::load(QStringLiteral("tr")); }
    // Runs before every test function and every table row, so a theme is in place before the first
    // widget is built.
    void init() { m_theme = std::make_unique<ThemeFixture>(); }
    // Runs after the test function has returned, when its local windows are already destroyed, so
    // the theme outlives every widget that uses it.
    void cleanup() { m_theme.reset(); }

    // ----- Formatters -------------------------------------------------------------------

    void cardNumber_data()
    {
        // `text` and `cursor` are the field's content and caret right after an edit, before
        // formatting. Where `taken` is false the edit is refused, and `shown` and `caret` are only
        // fillers that are not compared.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("caret");
        QTest::newRow("four digits, no separator") << "1234" << 4 << true << "1234" << 4;
        // The caret is kept by the digits before it, not by its column. Five digits stand before
        // it, and the two spaces of the new separator move it from 5 to 7.
        QTest::newRow("fifth digit opens a group") << "12345" << 5 << true << "1234  5" << 7;
        QTest::newRow("sixteen digits: four groups, two spaces")
            << "1234  5678  9012  3456" << 22 << true << "1234  5678  9012  3456" << 22;
        // The letter before the caret does not count: eight digits and one separator put it at 8 +
        // 2 = 10.
        QTest::newRow("a letter typed is dropped")
            << "1234  5678a" << 11 << true << "1234  5678" << 10;
        // The separators of the pasted text are thrown away and set anew: 16 digits and three
        // separators of two spaces end at 22.
        QTest::newRow("pasted with single spaces")
            << "4111 1111 1111 1111" << 19 << true << "4111  1111  1111  1111" << 22;
        // Nineteen digits are the most that is accepted; with four separators the caret ends at 19
        // + 8 = 27.
        QTest::newRow("nineteen digits end with three")
            << "1234567890123456789" << 19 << true << "1234  5678  9012  3456  789" << 27;
        QTest::newRow("a twentieth digit is refused")
            << "12345678901234567890" << 20 << false << "" << 0;
        // Digits move up across the old group border: 2345678 becomes "2345" and "678". No digit
        // stands before the caret, so it stays at 0.
        QTest::newRow("first digit deleted: regrouped, caret at the start")
            << "234  5678" << 0 << true << "2345  678" << 0;
        // A backspace right behind a group takes one space; the caret goes before the group's
        // end so the next backspace takes a digit, not the space again.
        QTest::newRow("separator backspaced") << "1234 5678" << 5 << true << "1234  5678" << 4;
        // The typed 9 is the fourth digit, so the caret stops right behind it, before the
        // separator. The 4 it pushed out opens the next group, and the last digit moves into a
        // third one.
        QTest::newRow("digit typed in the middle keeps its place")
            << "12394  5678" << 4 << true << "1239  4567  8" << 4;
        QTest::newRow("empty") << "" << 0 << true << "" << 0;
    }
    void cardNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(bool, taken);
        QFETCH(QString, shown);
        QFETCH(int, caret);
        // An empty optional means the edit is refused, which is different from an accepted empty
        // text, as the "empty" row shows.
        const std::optional<card::EditedText> edited = card::formatCardNumber(text, cursor);
        QCOMPARE(edited.has_value(), taken);
        // A refused edit has no value to dereference, so text and caret are compared only for
        // accepted ones.
        if (taken)
            QCOMPARE(*edited, (card::EditedText{shown, caret}));
    }

    void expiry_data()
    {
        // The columns mean the same as in `cardNumber_data`. The slash appears with the third
        // digit and not after the second.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("caret");
        QTest::newRow("1") << "1" << 1 << true << "1" << 1;
        QTest::newRow("12") << "12" << 2 << true << "12" << 2;
        // Three digits before the caret and the slash that was just added give position 4.
        QTest::newRow("12/2") << "122" << 3 << true << "12/2" << 4;
        QTest::newRow("12/25") << "12/25" << 5 << true << "12/25" << 5;
        QTest::newRow("0127 typed") << "01/27" << 5 << true << "01/27" << 5;
        // The formatter only arranges digits; a month of 13 passes through it, so whoever uses the
        // value cannot take the month's range from here.
        QTest::newRow("13/99 is not judged") << "1399" << 4 << true << "13/99" << 5;
        QTest::newRow("a fifth digit is refused") << "01/275" << 6 << false << "" << 0;
        QTest::newRow("letters dropped") << "1a2" << 3 << true << "12" << 2;
        // Deleting the slash alone brings it back, because all four digits are still there. The
        // caret stays before it at 2, so the next backspace takes a digit instead of the slash
        // again.
        QTest::newRow("slash backspaced") << "1225" << 2 << true << "12/25" << 2;
        // Only two digits are left, so the slash goes as well. Left in place, it would have to be
        // deleted separately.
        QTest::newRow("last digit deleted") << "12/" << 3 << true << "12" << 2;
    }
    void expiry()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(bool, taken);
        QFETCH(QString, shown);
        QFETCH(int, caret);
        const std::optional<card::EditedText> edited = card::formatCardExpiry(text, cursor);
        QCOMPARE(edited.has_value(), taken);
        if (taken)
            QCOMPARE(*edited, (card::EditedText{shown, caret}));
    }

    void brandColour_data()
    {
        // The comparison ignores case but needs the whole name, so "VISA ELECTRON" falls to the
        // same blue-grey as an unknown or empty brand.
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("colour");
        QTest::newRow("VISA") << "VISA"
                              << "#1a1f71";
        QTest::newRow("Visa in any case") << "vIsA"
                                          << "#1a1f71";
        QTest::newRow("MASTERCARD") << "MASTERCARD"
                                    << "#eb001b";
        QTest::newRow("Master") << "Master"
                                << "#eb001b";
        QTest::newRow("AMEX") << "amex"
                              << "#006fcf";
        QTest::newRow("American Express") << "American Express"
                                          << "#006fcf";
        QTest::newRow("TROY") << "Troy"
                              << "#e31e24";
        QTest::newRow("Maestro: blue-grey") << "Maestro"
                                            << "#607d8b";
        QTest::newRow("part of a name: blue-grey") << "VISA ELECTRON"
                                                   << "#607d8b";
        QTest::newRow("empty: blue-grey") << ""
                                          << "#607d8b";
    }
    void brandColour()
    {
        QFETCH(QString, brand);
        QFETCH(QString, colour);
        const QColor shown = card::cardBrandColor(brand);
        QCOMPARE(shown.name(), colour);
        // `QColor::name()` leaves the alpha out, so opacity needs its own check.
        QCOMPARE(shown.alpha(), 255);
    }

    // The short label joins brand and masked number, the title brand and card type. A part that is
    // missing must leave no stray space behind, hence the second, nearly empty card.
    void savedCardTexts()
    {
        const card::SavedCard visa = card::readSavedCard(savedCardsOf("pos-1").at(0).toObject());
        QCOMPARE(card::savedCardShortLabel(visa), QStringLiteral("VISA ****4242"));
        QCOMPARE(card::savedCardTitle(visa), QStringLiteral("VISA Credit"));
        QCOMPARE(visa.token, QStringLiteral("tok-pos-1"));
        // Missing keys read as "": no brand leaves the masked number alone.
        const card::SavedCard bare = card::readSavedCard(QJsonObject{{"panLast4", "9876"}});
        QCOMPARE(card::savedCardShortLabel(bare), QStringLiteral("****9876"));
        QCOMPARE(card::savedCardTitle(bare), QString());
        QVERIFY(bare.token.isEmpty());
    }

    // ----- The section ------------------------------------------------------------------

    void viewFollowsTheAccounts_data()
    {
        // `before` is the view with the switch still off. Rows that start Hidden end the test
        // early, so their last two columns are not compared.
        QTest::addColumn<int>("posCount");
        QTest::addColumn<bool>("upgrade");
        QTest::addColumn<View>("before");
        QTest::addColumn<View>("afterSwitchingOn");
        QTest::addColumn<QStringList>("cardCalls");
        QTest::newRow("no POS: nothing")
            << 0 << false << View::Hidden << View::Hidden << QStringList();
        QTest::newRow("one POS: the form at once, its cards loaded")
            << 1 << false << View::SwitchOnly << View::Full << QStringList{"u1|pos-1"};
        QTest::newRow("several: the POS choice first")
            << 3 << false << View::SwitchOnly << View::PosOnly << QStringList();
        // An upgrade sends no card plan: it is not offered at all.
        QTest::newRow("upgrade: nothing")
            << 1 << true << View::Hidden << View::Hidden << QStringList();
    }
    void viewFollowsTheAccounts()
    {
        QFETCH(int, posCount);
        QFETCH(bool, upgrade);
        QFETCH(View, before);
        QFETCH(View, afterSwitchingOn);
        QFETCH(QStringList, cardCalls);
        CardPlanFixture f(posCount, upgrade);
        CardPlanWindow w(&f.state);
        QCOMPARE(w.section->currentView(), before);
        QCOMPARE(w.section->isVisible(), before != View::Hidden);
        if (before == View::Hidden) {
            // Takes no space in the page.
            QVERIFY(w.section->isHidden());
            return;
        }
        // There are two switches: the lone one stands for the plan while it is off, the form's own
        // one takes over in the full view.
        QVERIFY(w.section->loneSwitch()->isVisible());
        QVERIFY(!w.section->formSwitch()->isVisible());
        w.section->loneSwitch()->box()->click();
        QVERIFY(f.state.sanalPosAktif);
        QCOMPARE(w.section->currentView(), afterSwitchingOn);
        // The cards are loaded through the event loop, so the request is waited for. For several
        // accounts the expected list is empty: nothing may be asked before an account is chosen.
        QTRY_COMPARE_WITH_TIMEOUT(f.cardCalls, cardCalls, kLimit);
        if (afterSwitchingOn == View::Full) {
            QVERIFY(w.section->formSwitch()->isVisible());
            QVERIFY(w.section->formSwitch()->value());
            // The row with the saved cards appears only once their list has arrived, later than
            // the form itself.
            QTRY_VERIFY_WITH_TIMEOUT(w.section->savedCardRow()->isVisible(), kLimit);
            QCOMPARE(w.section->savedCardCount()->text(), QStringLiteral("2"));
        } else {
            QVERIFY(w.section->lonePosDropDown()->isVisible());
            QVERIFY(!w.section->loneSwitch()->isVisible());
            // Listed by name, without an empty entry.
            QCOMPARE(w.section->lonePosDropDown()->offeredValues(),
                     (QStringList{"pos-1", "pos-2", "pos-3"}));
            chooseIn(w.section->lonePosDropDown(), 1);
            QCOMPARE(f.state.sanalPos->objectId(), QStringLiteral("pos-2"));
            QCOMPARE(w.section->currentView(), View::Full);
            // Only the chosen account is asked, not the ones listed beside it.
            QTRY_COMPARE_WITH_TIMEOUT(f.cardCalls, QStringList{"u1|pos-2"}, kLimit);
            QTRY_COMPARE_WITH_TIMEOUT(f.state.kayitliKartlar.size(), 2, kLimit);
        }
    }

    // The typed plan becomes the instalments and is shown; switching off empties them.
    void planBuildsTheSchedule()
    {
        CardPlanFixture f(1);
        CardPlanWindow w(&f.state);
        // An instalment entered in the payments block before the plan.
        QVERIFY(!f.state.vadeEkle(
            {QDateTime(QDate::currentDate().addDays(40), QTime(0, 0)), tl("200")}));
        w.section->loneSwitch()->box()->click();
        QCOMPARE(w.section->currentView(), View::Full);
        // No start day yet: no schedule, the payments block's instalment is gone too.
        QVERIFY(f.state.vadeler.isEmpty());
        // The plan starts with one charge, and the field takes two characters, so 99 is the
        // largest count that can be typed.
        QCOMPARE(w.section->chargeCountEdit()->text(), QStringLiteral("1"));
        QCOMPARE(w.section->chargeCountEdit()->maxLength(), 2);

        typeInto(w.section->firstAmountEdit(), QStringLiteral("100"));
        typeInto(w.section->recurringAmountEdit(), QStringLiteral("50"));
        typeInto(w.section->chargeCountEdit(), QStringLiteral("3"));
        // Amounts and count are in place, but without a start day nothing may be built, not even a
        // partial schedule.
        QVERIFY(f.state.vadeler.isEmpty());
        QVERIFY(w.section->shownSchedule().isEmpty());

        const QDate today = QDate::currentDate();
        widget::SDateInput *picker = w.section->startDateInput();
        QCOMPARE(picker->firstDate().date(), today);
        // The range reaches 1825 days ahead, which is five times 365.
        QCOMPARE(picker->lastDate().date(), today.addDays(1825));
        const QDate start = today.addDays(5);
        // The start day is the last missing value. The schedule is built within this call, so the
        // checks below need no wait.
        picker->choose(dayText(start));

        QCOMPARE(f.state.cardPlan.start, std::optional<QDate>(start));
        QCOMPARE(w.section->startDateInput()->text(), SaleCardPlanSection::startDayText(start));
        // The count includes the first charge: 3 means 100 once and 50 twice, 200 in all, which
        // leaves 1500 - 200 = 1300 open.
        QCOMPARE(f.state.vadeler.size(), 3);
        QCOMPARE(f.state.vadeler.at(0).amount, tl("100"));
        QCOMPARE(f.state.vadeler.at(1).amount, tl("50"));
        QCOMPARE(f.state.vadeler.at(2).amount, tl("50"));
        QCOMPARE(f.state.aciktaMeblag(), tl("1300"));
        const QStringList shown = w.section->shownSchedule();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(0), start.toString("dd.MM.yyyy") + QStringLiteral("  100,00 ₺"));
        // The due day is taken from the state, so this compares the shown line with the instalment
        // and does not assume an interval between charges.
        QCOMPARE(shown.at(2), f.state.vadeler.at(2).due.date().toString("dd.MM.yyyy") +
                                  QStringLiteral("  50,00 ₺"));
        QVERIFY(w.section->findChild<QLabel *>(QStringLiteral("cardPlanSchedule"))->isVisible());

        // A text that does not read: refused beside its field, no schedule.
        typeInto(w.section->firstAmountEdit(), QStringLiteral("yuz"));
        // Only the field that was refused shows its error. The instalments built from the earlier
        // amount are removed, so a schedule never disagrees with the text in the fields.
        QVERIFY(w.section->inputErrorLabel(SaleInput::CardFirstAmount)->isVisible());
        QVERIFY(!w.section->inputErrorLabel(SaleInput::CardRecurringAmount)->isVisible());
        QVERIFY(f.state.vadeler.isEmpty());
        QVERIFY(w.section->shownSchedule().isEmpty());
        typeInto(w.section->firstAmountEdit(), QStringLiteral("100"));
        QVERIFY(!w.section->inputErrorLabel(SaleInput::CardFirstAmount)->isVisible());
        // Once the text reads again the schedule returns by itself from the other kept values: 100
        // + 50 + 50.
        QCOMPARE(f.state.vadeToplami(), tl("200"));

        // Off: the instalments empty and the lone switch is back; every value is kept.
        w.section->formSwitch()->box()->click();
        QVERIFY(!f.state.sanalPosAktif);
        QVERIFY(f.state.vadeler.isEmpty());
        QCOMPARE(f.state.aciktaMeblag(), tl("1500"));
        QCOMPARE(w.section->currentView(), View::SwitchOnly);
        // On again: the form at once, the plan rebuilt from the kept values.
        w.section->loneSwitch()->box()->click();
        QCOMPARE(w.section->currentView(), View::Full);
        QCOMPARE(f.state.vadeToplami(), tl("200"));
        QCOMPARE(w.section->shownSchedule().size(), 3);

        // The instant payment box is the state's flag and rebuilds nothing.
        QVERIFY(w.section->instantPaymentBox()->value());
        w.section->instantPaymentBox()->box()->click();
        QVERIFY(!f.state.anindaOdeme);
        QVERIFY(!w.section->instantPaymentBox()->value());
        QCOMPARE(f.state.vadeler.size(), 3);
    }

    // A card typed into the form is the state's `kart`, formatted, and never reaches the log.
    void cardTypedReachesTheState()
    {
        // Created before the state and the window, so whatever they log while being built is
        // captured too.
        testsupport::LogCapture log;
        CardPlanFixture f(1);
        CardPlanWindow w(&f.state);
        w.section->loneSwitch()->box()->click();
        // Waits for the saved cards first, so their arrival does not fall in the middle of the
        // typing. Even with cards in the list, the new card stays the preselected choice.
        QTRY_COMPARE_WITH_TIMEOUT(f.state.kayitliKartlar.size(), 2, kLimit);
        QVERIFY(w.section->newCardChoice()->isChecked());
        QVERIFY(w.section->newCardForm()->isVisible());
        QVERIFY(!w.section->savedCardForm()->isVisible());
        QVERIFY(w.section->storageNotice()->isVisible());
        QCOMPARE(w.section->emailEdit()->text(), QStringLiteral("uye@example.com"));

        // The "x" is dropped and 16 digits remain. The last group differs from the ones before it,
        // so the log can be searched for the final four digits separately.
        QTest::keyClicks(w.section->cardNumberEdit(), QStringLiteral("4111x111111111112"));
        QCOMPARE(w.section->cardNumberEdit()->text(), QStringLiteral("4111  1111  1111  1112"));
        QCOMPARE(w.section->cardNumberEdit()->cursorPosition(), 22);
        // The fifth digit is refused, and the field keeps the text it had before that key.
        QTest::keyClicks(w.section->expiryEdit(), QStringLiteral("01275"));
        QCOMPARE(w.section->expiryEdit()->text(), QStringLiteral("01/27"));
        // The field stops at three characters and keeps a letter as typed. Password echo hides
        // only the display; `text()` still returns the content.
        QTest::keyClicks(w.section->cvvEdit(), QStringLiteral("12a4"));
        QCOMPARE(w.section->cvvEdit()->text(), QStringLiteral("12a"));
        QCOMPARE(w.section->cvvEdit()->echoMode(), QLineEdit::Password);
        QTest::keyClicks(w.section->holderEdit(), QStringLiteral("AYSE YILMAZ"));
        // This field already holds the member's address, so it is cleared first; the other fields
        // start empty and take plain key clicks.
        typeInto(w.section->emailEdit(), QStringLiteral("kart@example.com"));

        // The state holds the number as displayed, with two spaces between the groups. Code that
        // needs bare digits has to take them out.
        QCOMPARE(f.state.kart.number, QStringLiteral("4111  1111  1111  1112"));
        QCOMPARE(f.state.kart.expiry, QStringLiteral("01/27"));
        QCOMPARE(f.state.kart.cvv, QStringLiteral("12a"));
        QCOMPARE(f.state.kart.holder, QStringLiteral("AYSE YILMAZ"));
        QCOMPARE(f.state.email, QStringLiteral("kart@example.com"));
        // Typing a card rebuilds nothing: another change of the state keeps what was typed.
        f.state.notifyListeners();
        QCOMPARE(w.section->cardNumberEdit()->text(), QStringLiteral("4111  1111  1111  1112"));

        // Searches for single groups instead of the whole number, so a number logged in part or
        // without its spaces is found as well. The failure message names the piece.
        for (const QString &secret : {QStringLiteral("4111"), QStringLiteral("1112"),
                                      QStringLiteral("01/27"), QStringLiteral("12a")}) {
            QVERIFY2(!log.contains(secret), qPrintable(secret));
        }
    }

    // The saved cards are those of the chosen account; a card is chosen by the drop-down.
    void savedCards()
    {
        CardPlanFixture f(2);
        CardPlanWindow w(&f.state);
        w.section->loneSwitch()->box()->click();
        chooseIn(w.section->lonePosDropDown(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(f.state.kayitliKartlar.size(), 2, kLimit);

        w.section->savedCardChoice()->click();
        QVERIFY(f.state.kayitliKartKullan);
        QVERIFY(w.section->savedCardForm()->isVisible());
        QVERIFY(!w.section->newCardForm()->isVisible());
        widget::DropDownButton *cards = w.section->savedCardDropDown();
        QCOMPARE(cards->count(), 2);
        QCOMPARE(cards->itemText(0), QStringLiteral("VISA ****4242"));
        // No card is preselected: using a saved card takes a choice of its own.
        QCOMPARE(cards->currentIndex(), -1);
        cards->setCurrentIndex(0);
        emit cards->activated(0);
        QCOMPARE(f.state.seciliKart->value("cardToken").toString(), QStringLiteral("tok-pos-1"));
        QCOMPARE(cards->shownText(), QStringLiteral("VISA ****4242"));
        // A card without a token is chosen as it is; the save then takes the new card.
        cards->setCurrentIndex(1);
        emit cards->activated(1);
        QVERIFY(!f.state.seciliKart->contains("cardToken"));

        // Another account: its own cards, and no card of the first one stays chosen (its token
        // means nothing to the other provider).
        chooseIn(w.section->formPosDropDown(), 1);
        QCOMPARE(f.state.sanalPos->objectId(), QStringLiteral("pos-2"));
        // Checked without a wait: the choice is cleared together with the account change, before
        // the new list has arrived.
        QVERIFY(!f.state.seciliKart);
        QTRY_COMPARE_WITH_TIMEOUT(f.cardCalls, (QStringList{"u1|pos-1", "u1|pos-2"}), kLimit);
        // `value(0)` gives an empty record while the list is still empty, so polling can start
        // before the new cards are there.
        QTRY_COMPARE_WITH_TIMEOUT(f.state.kayitliKartlar.value(0).value("cardToken").toString(),
                                  QStringLiteral("tok-pos-2"), kLimit);
        // The same button serves both accounts; it is refilled and its selection taken back, so
        // the pointer fetched earlier still holds.
        QCOMPARE(cards->currentIndex(), -1);

        // The list comes back empty with the choice on: the form says so, the row goes.
        f.cardsFail = true;
        chooseIn(w.section->formPosDropDown(), 0);
        // An empty list alone could also be seen while the request is still running, so the end of
        // loading is part of the condition.
        QTRY_VERIFY_WITH_TIMEOUT(f.state.kayitliKartlar.isEmpty() && !f.state.isLoading(), kLimit);
        // The failed load does not switch back to the new card by itself. The user does that with
        // the choice clicked below.
        QVERIFY(f.state.kayitliKartKullan);
        QVERIFY(w.section->noSavedCardBox()->isVisible());
        QVERIFY(!w.section->savedCardRow()->isVisible());
        w.section->newCardChoice()->click();
        QVERIFY(!f.state.kayitliKartKullan);
        QVERIFY(w.section->newCardForm()->isVisible());
    }

    // Another branch clears the account's cards with its choices: the open form asks for the
    // new account's cards once the branch is loaded, and only once.
    void branchChangeBringsItsCards()
    {
        CardPlanFixture f(1);
        CardPlanWindow w(&f.state);
        w.section->loneSwitch()->box()->click();
        QTRY_COMPARE_WITH_TIMEOUT(f.state.kayitliKartlar.size(), 2, kLimit);
        w.section->savedCardChoice()->click();
        w.section->savedCardDropDown()->setCurrentIndex(0);
        emit w.section->savedCardDropDown()->activated(0);
        QVERIFY(f.state.seciliKart);

        // The replaced `prepare` answers with the same account for any branch, so the second
        // request reads "pos-1" again and only the number of entries shows that the cards were
        // loaded anew.
        QVERIFY(awaitWithin(finished(f.state.setSelectedBranch(
            ServerRecord::fromJson(record("Branch", "b2", {{"branchName", "Şube 2"}}))))));
        QVERIFY(!f.state.seciliKart);
        QCOMPARE(w.section->currentView(), View::Full);
        QTRY_COMPARE_WITH_TIMEOUT(f.cardCalls, (QStringList{"u1|pos-1", "u1|pos-1"}), kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(f.state.kayitliKartlar.size(), 2, kLimit);
        // The wait above ends at the first match. Running the pending events gives a surplus third
        // request the chance to appear before the count is taken again.
        QCoreApplication::processEvents();
        QCOMPARE(f.cardCalls.size(), 2);
    }

    // The full form at a laptop size, a narrow window and in Arabic: nothing leaves the window.
    void layout_data()
    {
        // Each language is shown with the new-card form in the wide window and the saved-card form
        // in the narrow one, so four rows cover both forms.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("savedCard");
        QTest::newRow("1366x768 tr") << QSize(1366, 768) << QStringLiteral("tr") << false;
        QTest::newRow("700x900 tr") << QSize(700, 900) << QStringLiteral("tr") << true;
        QTest::newRow("1366x768 ar") << QSize(1366, 768) << QStringLiteral("ar") << false;
        QTest::newRow("700x900 ar") << QSize(700, 900) << QStringLiteral("ar") << true;
    }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        QFETCH(bool, savedCard);
        // Declared first, so the language is set before any widget is built and is given back only
        // after the window is gone.
        const testsupport::LanguageScope scope(language);
        CardPlanFixture f(2);
        CardPlanWindow w(&f.state, size);
        // With two accounts, switching on would stop at the account choice. Selecting one in the
        // state beforehand leads straight to the full form.
        f.state.selectSanalPos(f.state.sanalPoslar.first());
        w.section->loneSwitch()->box()->click();
        QTRY_COMPARE_WITH_TIMEOUT(f.state.kayitliKartlar.size(), 2, kLimit);
        typeInto(w.section->firstAmountEdit(), QStringLiteral("100"));
        typeInto(w.section->recurringAmountEdit(), QStringLiteral("50"));
        typeInto(w.section->chargeCountEdit(), QStringLiteral("3"));
        w.section->startDateInput()->choose(dayText(QDate::currentDate().addDays(3)));
        QTest::keyClicks(w.section->cardNumberEdit(), QStringLiteral("4111111111111111"));
        if (savedCard) {
            w.section->savedCardChoice()->click();
            w.section->savedCardDropDown()->setCurrentIndex(0);
            emit w.section->savedCardDropDown()->activated(0);
            // The form fades in; the render waits for it.
            QTRY_VERIFY_WITH_TIMEOUT(!w.section->savedCardForm()->graphicsEffect(), kLimit);
        }
        // Lets pending layout work finish, so the positions and widths below are the final ones.
        QCoreApplication::processEvents();
        QVERIFY(!w.scroll->horizontalScrollBar()->isVisible());
        // A field too wide for the window would push the section beyond the viewport, and this
        // comparison would show it.
        QVERIFY(w.section->width() <= w.scroll->viewport()->width());
        // The two plan fields of a row stand side by side on the laptop and stacked when narrow.
        const QWidget *first = w.section->firstAmountEdit();
        const QWidget *recurring = w.section->recurringAmountEdit();
        // Both positions are mapped to the section, so they can be compared whatever containers
        // the two fields sit in.
        const int firstY = first->mapTo(w.section, QPoint()).y();
        const int recurringY = recurring->mapTo(w.section, QPoint()).y();
        // The rows are told apart by the window's width: 1366 must give one line, 700 two.
        if (size.width() >= 992)
            QCOMPARE(firstY, recurringY);
        else
            QVERIFY(recurringY > firstY);
        // Equal positions are allowed because stacked fields may begin at the same x; side by
        // side, the first one has to be further right.
        if (scope.rightToLeft()) {
            // The first field of a row is on the right.
            QVERIFY(first->mapTo(w.section, QPoint()).x() >=
                    recurring->mapTo(w.section, QPoint()).x());
        }

        // Without a target directory the test ends here; all the layout checks have been made by
        // then.
        const QString renders = testsupport::renderDir();
        if (renders.isEmpty())
            return;
        // Size and language keep the rows from overwriting each other, for example
        // "1366x768-tr.png".
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);
        // The first picture is what the window shows, the second the whole scrolled content,
        // including what lies below the visible part.
        w.window->grab().save(renders + QStringLiteral("/sale-card-plan-") + suffix);
        w.scroll->widget()->grab().save(renders + QStringLiteral("/sale-card-plan-full-") + suffix);
        if (savedCard) {
            // The open list of saved cards, with its brand squares and masked numbers.
            widget::DropDownButton *cards = w.section->savedCardDropDown();
            cards->showPopup();
            QTRY_VERIFY_WITH_TIMEOUT(cards->view()->isVisible(), kLimit);
            // The open list is a window of its own and missing from the two pictures above, so its
            // top-level window is grabbed separately.
            cards->view()->window()->grab().save(renders + QStringLiteral("/sale-card-plan-list-") +
                                                 suffix);
            cards->hidePopup();
        }
    }
};

// Supplies the main function with the application object that widgets need, and runs the private
// slots in the order they are declared.
QTEST_MAIN(TestSaleCardPlan)
#include "tst_sale_card_plan.moc"
