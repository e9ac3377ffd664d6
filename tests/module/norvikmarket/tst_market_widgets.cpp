// The till's settings, keypad and blink indicators: the switches read from the preferences
// with their defaults, the keypad driven by key presses (dialog and panel), the narrow-window
// rule, a blink that cannot be restarted while it runs, and the keypad's layout on a laptop, a
// narrow window and in Arabic. With STRAVON_RENDER_DIR set the layout case writes PNG files.

#include "core/app_context.h"
#include "module/norvikmarket/notifier/market_notifier.h"
#include "module/norvikmarket/view/widget/blink_indicator.h"
#include "module/norvikmarket/view/widget/numeric_keyboard.h"
#include "page/message_dialog.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "widget/dialog/toast.h"
#include "widget/model/text_controller.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace norvikmarket;
using testsupport::Staff;
using testsupport::TestApp;

namespace {

// In milliseconds. The waits below return as soon as their condition holds, so only a failing
// check spends the whole time.
constexpr int kLimit = 5000;

// Shared between a test and the coroutine that waits for the keypad. Both hold a shared_ptr, so
// the coroutine can still write its answer after the test function has returned.
struct KeypadRun
{
    // Empty until the keypad has answered, so tests poll has_value() and can tell "no answer yet"
    // from an answer with empty text.
    std::optional<QString> answer;
};

// The keyboard is taken by value and so lives in the coroutine frame, where it outlasts the
// caller's temporary while the keypad is open. The context is a plain pointer and has to stay
// alive by other means; cleanup() keeps to that order.
QCoro::Task<> runKeypad(NumericKeyboard keyboard, QWidget *context,
                        std::shared_ptr<KeypadRun> state)
{
    auto opening = keyboard.open(context);
    state->answer = co_await std::move(opening);
}

// Keeps every callback text in call order, so a test can check the steps as well as the final
// value, and that a callback did not run at all.
struct Recorded
{
    QStringList changes;
    QStringList submits;
};

// The callbacks capture the record by shared_ptr, so it lives as long as any copy of the keyboard.
// With withSubmit false, onSubmit stays unset, which is the case where the confirm button has
// nothing to call.
NumericKeyboard recordingKeyboard(const QString &value, std::shared_ptr<Recorded> seen,
                                  bool withSubmit = true)
{
    NumericKeyboard keyboard;
    keyboard.value = value;
    keyboard.confirmContent = QStringLiteral("Onayla");
    keyboard.onChange = [seen](QString text) { seen->changes.append(text); };
    if (withSubmit)
        keyboard.onSubmit = [seen](QString text) { seen->submits.append(text); };
    return keyboard;
}

void press(NumericKeyboardWidget *panel, const QString &key)
{
    // QVERIFY2 returns from this helper only. A missing key is recorded as a failure and the click
    // is skipped, but the calling test goes on with its next line.
    QPushButton *button = panel->keyButton(key);
    QVERIFY2(button, qPrintable(key));
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestMarketWidgets : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the top-level window and, through Qt's parent links, the widgets that tests create with
    // a bare new under it.
    std::unique_ptr<QWidget> m_window;

    // Replaces the current window, which destroys the previous one with its children. A test that
    // opens several keypads therefore passes m_window.get() after the first instead of calling
    // this again. It also registers the window as main context, for calls that are given no
    // widget.
    QWidget *window(QSize size = QSize(1366, 768))
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        m_window->show();
        core::AppContext::instance().mainContext = m_window.get();
        return m_window.get();
    }

    // Starts the keypad and runs the event loop until its dialog is on screen. Returns null if
    // that does not happen in time, so callers check the result before using it.
    NumericKeyboardDialog *openKeypad(const NumericKeyboard &keyboard,
                                      std::shared_ptr<KeypadRun> state, QWidget *context)
    {
        // Kept in a member, because the task has to outlive this function: the answer comes only
        // after the test has pressed something.
        m_running = runKeypad(keyboard, context, std::move(state));
        NumericKeyboardDialog *dialog = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                // Looked up again on every poll, from the top-level window down, so the dialog is
                // found whether it hangs under the context widget or under its window.
                dialog = context->window()->findChild<NumericKeyboardDialog *>();
                return dialog && dialog->isVisible();
            },
            kLimit);
        // The pointer alone is not enough: after a timeout it may name a dialog that exists but
        // never became visible.
        return shown ? dialog : nullptr;
    }

    std::optional<QCoro::Task<>> m_running;

private slots:
    // Runs before every test function and every data row, so each row starts with its own sign-in.
    // If it fails, Qt Test does not run the test function.
    void init() { QVERIFY(m_app.signIn(Staff::admin(), {.language = {}})); }
    // Runs in reverse order of creation. The coroutine holds a raw pointer to the window, so its
    // task goes first, and the window goes before the app it was created under.
    void cleanup()
    {
        m_running.reset();
        m_window.reset();
        m_app.reset();
    }

    // A till that never opened the settings runs with the retail layout and branch-only customer
    // lookups, everything else off; before the page reads the store the creation values hold.
    void settingsDefaults()
    {
        MarketNotifier notifier;
        QCOMPARE(notifier.tabCount(), 0);
        QVERIFY(notifier.perakendeSatis());
        QVERIFY(notifier.urunYoksaRfid());
        QVERIFY(!notifier.onlySearchSelectedBranch());

        // Loading from an empty store still assigns: urunYoksaRfid goes from true to false and
        // onlySearchSelectedBranch from false to true. A load that skipped missing keys would
        // leave both at their creation values.
        notifier.loadFromPreferences();
        QVERIFY(notifier.perakendeSatis());
        QVERIFY(notifier.onlySearchSelectedBranch());
        QVERIFY(!notifier.urunYoksaRfid());
        QVERIFY(!notifier.barkodaAdetSor());
        QVERIFY(!notifier.siparisKapatildigindaFisBas());
        QVERIFY(!notifier.rfidGeldimiSatisKapat());
        QVERIFY(!notifier.startUpTumUrunlerYukle());
    }

    // Every switch is read from its own key; setters notify and never write the store.
    void settingsFromStore_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("stored");
        // Seven keys with two rows each. Both values are needed because one of them equals the
        // default: "on" for kPerakendeSatisKey would pass even if the key were never read, and
        // only "off" shows that it is.
        const auto rows = {MarketNotifier::kPerakendeSatisKey,
                           MarketNotifier::kUrunYoksaRfidKey,
                           MarketNotifier::kBarkodaAdetSorKey,
                           MarketNotifier::kSiparisKapatildigindaFisBasKey,
                           MarketNotifier::kRfidGeldimiSatisKapatKey,
                           MarketNotifier::kStartUpTumUrunlerYukleKey,
                           MarketNotifier::kOnlySearchSelectedBranchKey};
        for (QLatin1StringView key : rows) {
            QTest::newRow(qPrintable(key + QStringLiteral(" on"))) << QString(key) << true;
            QTest::newRow(qPrintable(key + QStringLiteral(" off"))) << QString(key) << false;
        }
    }
    void settingsFromStore()
    {
        QFETCH(QString, key);
        QFETCH(bool, stored);
        // The view points into the temporary made by toLatin1(), which lives until the end of this
        // statement, so the view must not be kept beyond the call.
        MarketNotifier::storePreference(QLatin1StringView(key.toLatin1()), stored);
        // Written through QSettings and read back from the file as text.
        core::AppContext::instance().preferences().sync();
        MarketNotifier notifier;
        // Attached before the load, so that the load's own notifications are counted.
        QSignalSpy changed(&notifier, &core::ChangeNotifier::changed);
        notifier.loadFromPreferences();
        QVERIFY(!changed.isEmpty());
        // Pairs each key with the getter that should reflect it. Only the row's key is compared by
        // value; the key list is used again below to look into the store.
        const QHash<QString, bool> read{
            {QString(MarketNotifier::kPerakendeSatisKey), notifier.perakendeSatis()},
            {QString(MarketNotifier::kUrunYoksaRfidKey), notifier.urunYoksaRfid()},
            {QString(MarketNotifier::kBarkodaAdetSorKey), notifier.barkodaAdetSor()},
            {QString(MarketNotifier::kSiparisKapatildigindaFisBasKey),
             notifier.siparisKapatildigindaFisBas()},
            {QString(MarketNotifier::kRfidGeldimiSatisKapatKey), notifier.rfidGeldimiSatisKapat()},
            {QString(MarketNotifier::kStartUpTumUrunlerYukleKey),
             notifier.startUpTumUrunlerYukle()},
            {QString(MarketNotifier::kOnlySearchSelectedBranchKey),
             notifier.onlySearchSelectedBranch()}};
        QCOMPARE(read.value(key), stored);

        // Drops the load's notifications, so the count of 2 stands for the two setters alone.
        // Inverting the switch makes sure its value really changes.
        changed.clear();
        notifier.setBarkodaAdetSor(!notifier.barkodaAdetSor());
        notifier.setTabCount(2);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(notifier.tabCount(), 2);
        // Only the key written at the top may exist. In the rows of the other six keys this would
        // catch setBarkodaAdetSor() saving its switch.
        for (const QString &other : read.keys())
            QCOMPARE(core::AppContext::instance().preferences().contains(other), other == key);
    }

    void keypadStartValue_data()
    {
        // A whole number loses its fraction, a real fraction stays, and text that is no number
        // passes unchanged. Zero is judged by value, so "0" and "0.0" both start empty and the
        // first key pressed does not follow a leading 0.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole 12.0") << "12.0"
                                    << "12";
        QTest::newRow("7") << "7"
                           << "7";
        QTest::newRow("zero") << "0"
                              << "";
        QTest::newRow("zero 0.0") << "0.0"
                                  << "";
        QTest::newRow("fraction") << "12.5"
                                  << "12.5";
        QTest::newRow("no number") << "abc"
                                   << "abc";
        QTest::newRow("empty") << ""
                               << "";
    }
    void keypadStartValue()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QCOMPARE(keypadStartText(value), shown);
    }

    // By key presses: 12.0 shows 12, keys append, "DEL" removes the last character, "." can be
    // pressed twice; confirming hands the text to onSubmit and answers it.
    void keypadByKeyPresses()
    {
        auto seen = std::make_shared<Recorded>();
        auto state = std::make_shared<KeypadRun>();
        NumericKeyboardDialog *dialog =
            openKeypad(recordingKeyboard(QStringLiteral("12.0"), seen), state, window());
        QVERIFY(dialog);
        NumericKeyboardWidget *panel = dialog->panel();
        QCOMPARE(panel->lineEdit()->text(), QStringLiteral("12"));
        QCOMPARE(dialog->titleLabel()->text(), core::Lang::txt(QStringLiteral("deger_guncelle")));
        // Focus arrives through the event loop some time after the dialog is shown, so it is
        // polled instead of checked once.
        QTRY_VERIFY_WITH_TIMEOUT(panel->lineEdit()->hasFocus(), kLimit);

        // The text goes 12, 125, 12, 1, 10, "10.", "10..". Each step reaches onChange, including
        // those that end in "."; only a "DEL" that leaves a trailing "." is silent, as
        // keypadPanel() shows. The second "." is accepted here, while keypadTyping() has it
        // refused from the keyboard.
        press(panel, QStringLiteral("5"));
        press(panel, QStringLiteral("DEL"));
        press(panel, QStringLiteral("DEL"));
        press(panel, QStringLiteral("0"));
        press(panel, QStringLiteral("."));
        press(panel, QStringLiteral("."));
        QCOMPARE(panel->lineEdit()->text(), QStringLiteral("10.."));
        QCOMPARE(seen->changes, (QStringList{"125", "12", "1", "10", "10.", "10.."}));
        // valueController() is reached through the type, without the dialog, and follows the text
        // while the keypad is open.
        QCOMPARE(NumericKeyboard::valueController().text(), QStringLiteral("10.."));
        QVERIFY(seen->submits.isEmpty());

        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        // The click only starts the closing. The answer is stored when the coroutine resumes, so
        // it has to be waited for.
        QTRY_VERIFY_WITH_TIMEOUT(state->answer.has_value(), kLimit);
        QCOMPARE(*state->answer, QStringLiteral("10.."));
        QCOMPARE(seen->submits, QStringList{"10.."});
    }

    // "DEL" on an empty field does nothing; the cross answers the text, "0" when it is empty,
    // and does not submit.
    void keypadCrossAndEmpty()
    {
        auto seen = std::make_shared<Recorded>();
        auto state = std::make_shared<KeypadRun>();
        NumericKeyboardDialog *dialog =
            openKeypad(recordingKeyboard(QStringLiteral("0.0"), seen), state, window());
        QVERIFY(dialog);
        // "0.0" counts as zero, so the field starts empty, which is the state both checks below
        // depend on.
        QCOMPARE(dialog->panel()->lineEdit()->text(), QString());
        press(dialog->panel(), QStringLiteral("DEL"));
        QVERIFY(seen->changes.isEmpty());
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(state->answer.has_value(), kLimit);
        QCOMPARE(*state->answer, QStringLiteral("0"));
        QVERIFY(seen->submits.isEmpty());

        // Without onSubmit the confirm button does nothing; without a confirm content there
        // is none.
        auto quiet = std::make_shared<KeypadRun>();
        // Reuses the window but needs a new KeypadRun: the first one already holds "0", so a wait
        // on it would succeed at once without this keypad having answered.
        dialog =
            openKeypad(recordingKeyboard(QStringLiteral("3"), seen, false), quiet, m_window.get());
        QVERIFY(dialog);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(quiet->answer.has_value(), kLimit);
        QCOMPARE(*quiet->answer, QStringLiteral("3"));

        NumericKeyboard bare;
        bare.value = QStringLiteral("4");
        bare.onChange = [](QString) {};
        auto plain = std::make_shared<KeypadRun>();
        dialog = openKeypad(bare, plain, m_window.get());
        QVERIFY(dialog);
        // With no confirm content confirmButton() returns null, so callers must check it before
        // clicking.
        QCOMPARE(dialog->confirmButton(), nullptr);
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(plain->answer.has_value(), kLimit);
    }

    // Typed input keeps digits and "." and refuses an edit that is no number; Enter submits.
    void keypadTyping()
    {
        auto seen = std::make_shared<Recorded>();
        auto state = std::make_shared<KeypadRun>();
        NumericKeyboardDialog *dialog =
            openKeypad(recordingKeyboard(QString(), seen), state, window());
        QVERIFY(dialog);
        QLineEdit *field = dialog->panel()->lineEdit();
        QTRY_VERIFY_WITH_TIMEOUT(field->hasFocus(), kLimit);
        // Traced by key: "a" is refused, "1", "." and "2" are taken, the second "." is refused
        // because "1.2." is no number, "3" is taken and "-" is refused, which leaves "1.23".
        QTest::keyClicks(field, QStringLiteral("a1.2.3-"));
        QCOMPARE(field->text(), QStringLiteral("1.23"));
        QCOMPARE(seen->changes.last(), QStringLiteral("1.23"));
        // Enter takes the same way out as the confirm button: the text is submitted once and also
        // becomes the answer.
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(state->answer.has_value(), kLimit);
        QCOMPARE(*state->answer, QStringLiteral("1.23"));
        QCOMPARE(seen->submits, QStringList{"1.23"});
    }

    // The embedded panel: after "DEL" leaves a trailing "." the caller is not told; the field is
    // read-only on a narrow window only (768 is not narrow); a rebuild puts its value back.
    void keypadPanel()
    {
        // Pins both sides of the limit, which the resize further down relies on.
        QCOMPARE(Responsive::isMobileView(767), true);
        QCOMPARE(Responsive::isMobileView(768), false);

        widget::TextController controller;
        QStringList changes;
        QWidget *host = window(QSize(1366, 768));
        // The panel holds a reference to the local list and a pointer to the local controller, so
        // both must outlive it.
        auto *panel = new NumericKeyboardWidget(
            QStringLiteral("12.5"), false, [&changes](QString text) { changes.append(text); },
            &controller, host);
        panel->resize(300, 450);
        panel->show();
        QCOMPARE(controller.text(), QStringLiteral("12.5"));
        // "12.5" becomes "12." without a call, then "12" with one, so the list holds a single
        // entry after two presses.
        press(panel, QStringLiteral("DEL"));
        QCOMPARE(panel->lineEdit()->text(), QStringLiteral("12."));
        QVERIFY(changes.isEmpty());
        press(panel, QStringLiteral("DEL"));
        QCOMPARE(changes, QStringList{"12"});
        QTest::keyClick(panel->lineEdit(), Qt::Key_Return);
        // The panel itself is only 300 wide, yet the field is editable: the width of the window
        // decides, not that of the panel.
        QVERIFY(!panel->lineEdit()->isReadOnly());

        host->resize(700, 900);
        QTRY_VERIFY_WITH_TIMEOUT(panel->lineEdit()->isReadOnly(), kLimit);
        // Read-only blocks typing in the field, not the keypad: the key still appends, and "12"
        // becomes "127".
        press(panel, QStringLiteral("7"));
        QCOMPARE(controller.text(), QStringLiteral("127"));
        panel->setValue(QStringLiteral("3"));
        QCOMPARE(panel->lineEdit()->text(), QStringLiteral("3"));
        // Destroys the panel while the controller and the list still exist. Left to cleanup(), it
        // would outlive both, as they end with this function.
        m_window.reset();
    }

    // One blink at a time: a second call while it runs does nothing, the next one after it
    // runs again; the continuous blink keeps changing its child's opacity.
    void blinks()
    {
        QWidget *host = window(QSize(400, 200));
        auto *single = new SingleBlinkItem(QStringLiteral("120,00"), host);
        single->show();
        QCOMPARE(single->opacity(), 1.0);
        QSignalSpy finished(single, &SingleBlinkItem::blinkFinished);
        single->blink();
        QVERIFY(single->isBlinking());
        // The text must have visibly faded before the second call; at full opacity a restart could
        // not be told from a call that did nothing.
        QTRY_VERIFY_WITH_TIMEOUT(single->opacity() < 0.9, kLimit);
        // A restart would put the text back to full opacity at once.
        single->blink();
        QVERIFY(single->opacity() < 0.9);
        QVERIFY(finished.wait(kLimit));
        // Leaves time for a second finish signal, in case the extra call was queued instead of
        // dropped.
        QVERIFY(testsupport::expectNothingFor(std::chrono::milliseconds(150),
                                              [&finished] { return finished.size() > 1; }));
        QCOMPARE(finished.size(), 1);
        QVERIFY(!single->isBlinking());
        QCOMPARE(single->opacity(), 1.0);
        // Shows that the running state is cleared at the end of a blink and does not block the
        // next one.
        single->blink();
        QVERIFY(single->isBlinking());
        QVERIFY(finished.wait(kLimit));
        QCOMPARE(finished.size(), 2);

        auto *blink = new BlinkItem(new QLabel(QStringLiteral("Bağlanıyor")), host);
        blink->show();
        // First above 0.5, then below 0.3: a fixed opacity cannot meet both, so the value must
        // really be moving.
        QTRY_VERIFY_WITH_TIMEOUT(blink->opacity() > 0.5, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(blink->opacity() < 0.3, kLimit);
    }

    void toastKinds()
    {
        // Called for its side effect: showToastAlert() is given no widget, and this sets the main
        // context.
        window();
        widget::Toast *success =
            ToastController::showToastAlert(QStringLiteral("Tamam"), QStringLiteral("success"));
        QVERIFY(success);
        QCOMPARE(success->color(),
                 core::MessageDialog::typeColor(core::MessageDialogType::success));
        QCOMPARE(success->durationMs(), 3000);
        // Without a kind the toast is an error, so a success message has to name its kind.
        widget::Toast *error = ToastController::showToastAlert(QStringLiteral("Olmadı"));
        QCOMPARE(error->color(), core::MessageDialog::typeColor(core::MessageDialogType::error));
        QCOMPARE(error->text(), QStringLiteral("Olmadı"));
    }

    // The keypad fits a laptop and a narrow window, also in Arabic: the card inside the window,
    // twelve keys of one size in keypad order, the cross at the title's far end.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // A named local, so that it lasts for the whole test; an unnamed temporary would end with
        // this statement.
        const testsupport::LanguageScope scope(language);
        auto seen = std::make_shared<Recorded>();
        auto state = std::make_shared<KeypadRun>();
        NumericKeyboard keyboard = recordingKeyboard(QStringLiteral("1250.0"), seen);
        keyboard.confirmContent =
            scope.rightToLeft() ? QStringLiteral("تأكيد") : QStringLiteral("Onayla");
        QWidget *host = window(size);
        host->setLayoutDirection(scope.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        NumericKeyboardDialog *dialog = openKeypad(keyboard, state, host);
        QVERIFY(dialog);
        // Lets pending layout events run first, since the checks below read final positions and
        // sizes.
        QCoreApplication::processEvents();

        const QRect inside = dialog->rect();
        QWidget *card = dialog->card();
        QVERIFY(inside.contains(QRect(card->mapTo(dialog, QPoint()), card->size())));
        NumericKeyboardWidget *panel = dialog->panel();
        // Key "1" is the measure for all the others, so the minimum of 60 by 50 checked on it
        // holds for the whole keypad.
        const QSize keySize = panel->keyButton(QStringLiteral("1"))->size();
        QVERIFY(keySize.width() >= 60 && keySize.height() >= 50);
        for (const QString &key : NumericKeyboardWidget::keys())
            QCOMPARE(panel->keyButton(key)->size(), keySize);
        const auto x = [panel](const QString &key) {
            return panel->keyButton(key)->mapTo(panel, QPoint()).x();
        };
        // Checked the same way for every language: the digits keep their left-to-right order in
        // Arabic, while the title row is mirrored.
        QVERIFY(x(QStringLiteral("1")) < x(QStringLiteral("2")));
        QVERIFY(x(QStringLiteral("2")) < x(QStringLiteral("3")));
        const int closeX = dialog->closeButton()->mapTo(card, QPoint()).x();
        const int titleX = dialog->titleLabel()->mapTo(card, QPoint()).x();
        // One comparison covers both directions: left to right the cross must not be left of the
        // title, right to left it must be.
        QCOMPARE(closeX < titleX, scope.rightToLeft());
        QCOMPARE(dialog->confirmButton()->width(), panel->width());

        // Taken while the dialog is still open. A size of 1366 by 768 gives a name that starts
        // with market-keypad-1366x768- and ends with the language, so rows do not overwrite each
        // other.
        if (const QString renders = testsupport::renderDir(); !renders.isEmpty()) {
            dialog->grab().save(renders + QStringLiteral("/market-keypad-%1x%2-%3.png")
                                              .arg(size.width())
                                              .arg(size.height())
                                              .arg(language));
        }
        // Closing lets the coroutine finish before cleanup. The answer is the text as shown,
        // "1250", not the "1250.0" that was passed in.
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(state->answer.has_value(), kLimit);
        QCOMPARE(*state->answer, QStringLiteral("1250"));
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMarketWidgets)
#include "tst_market_widgets.moc"
