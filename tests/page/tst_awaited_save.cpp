// The awaited save of a form: busy while the call runs, the refusal or error shown on the form's
// window, the mark cleared, and nothing touched once the form is gone.
#include "core/app_context.h"
#include "core/page/navigator.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "support/await_within.h"
#include "widget/dialog/toast.h"

#include <QCoroSignal>
#include <QTest>
#include <stdexcept>

using namespace core;

namespace {

// Holds the server's answer back until the test opens it.
class Gate : public QObject
{
    Q_OBJECT
signals:
    void opened();
};

// The data tables carry this as an int and the tests cast back with int(Answer::...), so the
// columns need no metatype for an enum in an unnamed namespace.
enum class Answer { saved, refused, error };

// Searches the whole tree below the window, so a toast is found however deeply it is nested,
// hidden ones included. A count of 0 therefore means that no toast exists, not merely that none is
// visible.
QList<widget::Toast *> toastsOf(QWidget *window)
{
    return window->findChildren<widget::Toast *>();
}

} // namespace

class TstAwaitedSave : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every data row, so each row starts with a reset context and an empty window. The
    // window has to be the recorded main context before a save runs, since that is where the tests
    // look for the toast.
    void init()
    {
        AppContext::reset();
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 600);
        Manager::setMainContext(m_window.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // The window goes first, so its widgets are destroyed while the context they were built
        // under still stands.
        m_window.reset();
        AppContext::reset();
    }

    void outcome_data()
    {
        QTest::addColumn<int>("answer");
        // With this on, a successful save leaves the busy mark set. The refused row turns it on as
        // well and still expects the mark cleared, which shows that it counts for success alone.
        QTest::addColumn<bool>("keepOnSuccess");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("shown"); // empty: nothing shown
        QTest::addColumn<bool>("busyAfter");
        QTest::newRow("saved") << int(Answer::saved) << false << true << QString() << false;
        QTest::newRow("saved, the form moves on busy")
            << int(Answer::saved) << true << true << QString() << true;
        QTest::newRow("refused: the server's message")
            << int(Answer::refused) << true << false << QStringLiteral("Kayıt reddedildi.")
            << false;
        QTest::newRow("error: the exception's text")
            << int(Answer::error) << false << false << QStringLiteral("disk dolu") << false;
    }
    void outcome()
    {
        QFETCH(int, answer);
        QFETCH(bool, keepOnSuccess);
        QFETCH(bool, saved);
        QFETCH(QString, shown);
        QFETCH(bool, busyAfter);

        QWidget form(m_window.get());
        Gate gate;
        // Records every call of the busy callback in order, so a missing, repeated or late call
        // shows up in the list.
        QList<bool> marks;
        // A coroutine lambda reads its captures from the closure, not from its own frame. The
        // closure is therefore moved into awaitedSave, and the gate it refers to must outlive the
        // call.
        auto call = [&gate, answer]() -> QCoro::Task<RestResult> {
            co_await qCoro(&gate, &Gate::opened);
            if (answer == int(Answer::error))
                throw std::runtime_error("disk dolu");
            co_return answer == int(Answer::saved)
                ? RestResult::ok()
                : RestResult::failure(QStringLiteral("Kayıt reddedildi."));
        };
        const SaveBusy busy{.set = [&marks](bool on) { marks.append(on); },
                            .keepOnSuccess = keepOnSuccess};
        // Two optionals with different meanings: the outer one is filled when the task ends, the
        // inner one holds awaitedSave's answer. That tells "still running" apart from "ended
        // without a result".
        auto outcome = std::make_shared<std::optional<std::optional<RestResult>>>();
        auto running =
            testsupport::detail::storeResult(awaitedSave(&form, busy, std::move(call)), outcome);
        // No event has been processed since the call. QCoro tasks run at once up to their first
        // suspension, so the mark must already be on, and the call is already waiting for the gate
        // when the signal goes out below.
        QCOMPARE(marks, QList<bool>{true});
        emit gate.opened();
        QTRY_VERIFY(outcome->has_value());

        // Refusal and exception both end as an empty inner optional; the caller gets a RestResult
        // for a successful save alone.
        QCOMPARE(outcome->value().has_value(), saved);
        // The last mark decides: true for the row that keeps the form busy after success, false
        // for the other three.
        QCOMPARE(marks.last(), busyAfter);
        const QList<widget::Toast *> toasts = toastsOf(m_window.get());
        QCOMPARE(toasts.size(), shown.isEmpty() ? 0 : 1);
        if (!shown.isEmpty())
            QVERIFY2(toasts.first()->text().contains(shown), qPrintable(toasts.first()->text()));
    }

    // A form that names its own failure, or shows it in its own place: the text it gives, else
    // the server's message or the exception's; told whether the call threw; no standard notice
    // when it shows the failure itself.
    void failureTheFormShows_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("ownText");
        // Decides whether failure.show is set. When it is, the text must arrive there and no toast
        // may appear.
        QTest::addColumn<bool>("ownPlace");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused, own text")
            << int(Answer::refused) << QStringLiteral("Ölçüm eklenemedi.") << false
            << QStringLiteral("Ölçüm eklenemedi.");
        QTest::newRow("error, own text")
            << int(Answer::error) << QStringLiteral("Ölçüm eklenemedi.") << false
            << QStringLiteral("Ölçüm eklenemedi.");
        QTest::newRow("refused, own place")
            << int(Answer::refused) << QString() << true << QStringLiteral("Kayıt reddedildi.");
        QTest::newRow("error, own place")
            << int(Answer::error) << QString() << true << QStringLiteral("disk dolu");
    }
    void failureTheFormShows()
    {
        QFETCH(int, answer);
        QFETCH(QString, ownText);
        QFETCH(bool, ownPlace);
        QFETCH(QString, shown);

        QWidget form(m_window.get());
        // The co_return makes this a coroutine, so the exception is kept in the task and rethrown
        // where the task is awaited. Calling the lambda itself does not throw.
        auto call = [answer]() -> QCoro::Task<RestResult> {
            if (answer == int(Answer::error))
                throw std::runtime_error("disk dolu");
            co_return RestResult::failure(QStringLiteral("Kayıt reddedildi."));
        };
        QStringList inOwnPlace;
        QList<bool> thrown;
        // The seen callback is set in every row, whichever way the failure is shown. The test
        // keeps just its flag, which must be true exactly when the call threw.
        SaveFailure failure{
            .text = ownText, .show = {}, .seen = [&thrown](const QString &, bool threw) {
                thrown.append(threw);
            }};
        if (ownPlace)
            failure.show = [&inOwnPlace](const QString &text) { inOwnPlace.append(text); };
        QList<bool> marks;
        // Nothing holds this call back, so waiting for the task is enough. The mark must still
        // have gone on and then off.
        const std::optional<RestResult> saved = QCoro::waitFor(
            awaitedSave(&form, SaveBusy{.set = [&marks](bool on) { marks.append(on); }},
                        std::move(call), failure));
        QVERIFY(!saved);
        QCOMPARE(marks, (QList<bool>{true, false}));
        // Comparing the whole list also proves that seen was called once, not once for each way of
        // showing the text.
        QCOMPARE(thrown, QList<bool>{answer == int(Answer::error)});
        const QList<widget::Toast *> toasts = toastsOf(m_window.get());
        if (ownPlace) {
            QVERIFY(toasts.isEmpty());
            QCOMPARE(inOwnPlace, QStringList{shown});
        } else {
            // The full text is compared here: the form's own wording replaces the server's message
            // or the exception's text and is not added to it.
            QCOMPARE(toasts.size(), 1);
            QCOMPARE(toasts.first()->text(), shown);
        }
    }

    // The form closes while the server works: the answer, even a refusal, touches nothing.
    void formGoneMeanwhile()
    {
        // On the heap because the test deletes it while the save is suspended.
        auto *form = new QWidget(m_window.get());
        Gate gate;
        QList<bool> marks;
        auto call = [&gate]() -> QCoro::Task<RestResult> {
            co_await qCoro(&gate, &Gate::opened);
            co_return RestResult::failure(QStringLiteral("Kayıt reddedildi."));
        };
        auto outcome = std::make_shared<std::optional<std::optional<RestResult>>>();
        auto running = testsupport::detail::storeResult(
            awaitedSave(form, SaveBusy{.set = [&marks](bool on) { marks.append(on); }},
                        std::move(call)),
            outcome);
        // The save is waiting at the gate at this point, so its continuation runs with the form
        // already destroyed.
        delete form;
        emit gate.opened();
        QTRY_VERIFY(outcome->has_value());
        QVERIFY(!outcome->value().has_value());
        // No closing false: the busy callback belongs to the form, and calling it after the form's
        // end would reach destroyed widgets.
        QCOMPARE(marks, QList<bool>{true});
        QVERIFY(toastsOf(m_window.get()).isEmpty());
    }

    // A save that tells its own outcome (a notifier's save): busy while it runs, its answer
    // handed back and nothing shown for it; once the form is gone, nothing touched and no answer.
    void saveThatTellsItsOutcome_data()
    {
        QTest::addColumn<bool>("went");
        QTest::addColumn<bool>("keepOnSuccess");
        QTest::addColumn<bool>("formGoes");
        // The complete expected list of marks. A lone true means the mark was left on, either on
        // purpose after success or because the form is gone.
        QTest::addColumn<QList<bool>>("marks");
        QTest::newRow("went through") << true << false << false << QList<bool>{true, false};
        QTest::newRow("went through, the form moves on busy")
            << true << true << false << QList<bool>{true};
        QTest::newRow("refused") << false << true << false << QList<bool>{true, false};
        QTest::newRow("form gone meanwhile") << true << false << true << QList<bool>{true};
    }
    void saveThatTellsItsOutcome()
    {
        QFETCH(bool, went);
        QFETCH(bool, keepOnSuccess);
        QFETCH(bool, formGoes);
        QFETCH(QList<bool>, marks);

        auto *form = new QWidget(m_window.get());
        Gate gate;
        QList<bool> seen;
        auto save = [&gate, went]() -> QCoro::Task<bool> {
            co_await qCoro(&gate, &Gate::opened);
            co_return went;
        };
        auto outcome = std::make_shared<std::optional<std::optional<bool>>>();
        // The save is handed over as a std::function returning Task<bool>, so the answer comes
        // back as an optional bool instead of an optional RestResult.
        auto running = testsupport::detail::storeResult(
            awaitedSave(form,
                        SaveBusy{.set = [&seen](bool on) { seen.append(on); },
                                 .keepOnSuccess = keepOnSuccess},
                        std::function<QCoro::Task<bool>()>(save)),
            outcome);
        QCOMPARE(seen, QList<bool>{true});
        if (formGoes)
            delete form;
        emit gate.opened();
        QTRY_VERIFY(outcome->has_value());
        // A refusal comes back as an optional holding false, while a vanished form gives an empty
        // one. A caller can tell the two apart.
        QCOMPARE(outcome->value(), formGoes ? std::nullopt : std::optional<bool>(went));
        QCOMPARE(seen, marks);
        QVERIFY(toastsOf(m_window.get()).isEmpty());
        if (!formGoes)
            delete form;
    }

    // A page over a save that tells its own outcome closes with true once it went through; on a
    // refusal it stays open, and once it is gone nothing is popped.
    void pageThatClosesOnceSaved_data()
    {
        QTest::addColumn<bool>("went");
        QTest::addColumn<bool>("pageGoes");
        QTest::newRow("went through") << true << false;
        QTest::newRow("refused") << false << false;
        QTest::newRow("page gone meanwhile") << true << true;
    }
    void pageThatClosesOnceSaved()
    {
        QFETCH(bool, went);
        QFETCH(bool, pageGoes);

        auto *stack = new Navigator(new QWidget, m_window.get());
        auto *page = new QWidget;
        // Turns null when the page is destroyed, which lets the test wait for the real end of the
        // page and not just for the pop.
        const QPointer<QWidget> watched(page);
        auto closedWith = std::make_shared<std::optional<QVariant>>();
        auto pushed = testsupport::detail::storeResult(stack->push(page), closedWith);
        auto *above = new QWidget;
        Gate gate;
        QList<bool> marks;
        auto save = [&gate, went]() -> QCoro::Task<bool> {
            co_await qCoro(&gate, &Gate::opened);
            co_return went;
        };
        auto outcome = std::make_shared<std::optional<bool>>();
        auto running = testsupport::detail::storeResult(
            saveThenClose(page, SaveBusy{.set = [&marks](bool on) { marks.append(on); }},
                          std::function<QCoro::Task<bool>()>(save)),
            outcome);
        QCOMPARE(marks, QList<bool>{true});
        if (pageGoes) {
            // Closed by hand while the save runs; another page is on top by the time it answers.
            stack->pop();
            auto shownNext = stack->push(above);
            // Both waits come before the gate opens: the push has completed and the page is
            // destroyed by the time the save answers.
            QTRY_VERIFY(closedWith->has_value());
            QTRY_VERIFY(watched.isNull());
        }
        emit gate.opened();
        QTRY_VERIFY(outcome->has_value());
        // With the page gone the result is false even though the save itself went through, because
        // nothing was closed by this call.
        QCOMPARE(**outcome, went && !pageGoes);
        QCOMPARE(marks, pageGoes ? QList<bool>{true} : (QList<bool>{true, false}));
        // Three cases: the page closed by hand leaves the other page on top, untouched by the late
        // answer; a successful save uncovers the stack's bottom widget; a refusal leaves the page
        // where it was.
        QCOMPARE(stack->topPage(), pageGoes ? above : went ? stack->widget(0) : page);
        if (!pageGoes && went) {
            QTRY_VERIFY(closedWith->has_value());
            // The first star opens the shared pointer, the second the optional. The value is what
            // the page's opener receives from push.
            QCOMPARE(**closedWith, QVariant(true));
        }
    }

private:
    // Owns every widget parented to it, so forms and stacks a test leaves behind are destroyed in
    // cleanup.
    std::unique_ptr<QWidget> m_window;
};

QTEST_MAIN(TstAwaitedSave)
#include "tst_awaited_save.moc"
