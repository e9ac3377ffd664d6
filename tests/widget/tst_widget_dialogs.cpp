// Toasts, the system-error toast, the confirmation dialog and the small form fields.
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "theme_fixture.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QCoroSignal>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace widget;

namespace {
// The failure text of a launch, or the empty text when it succeeded.
QCoro::Task<QString> launchFailure(QString url)
{
    // The url is taken by value, so the coroutine frame holds its own copy while it is suspended.
    // The exception is turned into text here, which lets a test compare the outcome as a plain
    // string.
    try {
        co_await Template::launchInWebViewOrVC(url);
    } catch (const std::exception &e) {
        co_return QString::fromUtf8(e.what());
    }
    co_return QString();
}
} // namespace

// Each test function and each data row gets its own ThemedWindow, so toasts and dialogs from an
// earlier row cannot be counted in a later one. Tests of asynchronous calls either block in
// QCoro::waitFor, which runs an event loop, or poll with the QTRY macros.
class TestWidgetDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_ui.emplace(); }
    void cleanup()
    {
        m_ui.reset();
        // The handler belongs to the class, not to a test, and one test's handler captures local
        // variables by reference. It must not stay installed after that test has returned.
        UrlLauncher::reset();
    }

    void toastColourPerKind_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QColor>("colour");
        // The colours carry no alpha byte: QColor built from a plain RGB number ignores alpha and
        // is opaque, so 0x4CAF50 is (76, 175, 80).
        QTest::newRow("success") << "success" << QColor(0x4CAF50);
        QTest::newRow("info") << "info" << QColor(0x2196F3);
        QTest::newRow("notify") << "notify" << QColor(0x673AB7);
        QTest::newRow("alert") << "alert" << QColor(0xF44336);
        QTest::newRow("warning is red too") << "warning" << QColor(0xF44336);
        // An unrecognised kind falls back to the red of an alert.
        QTest::newRow("unknown kind") << "whatever" << QColor(0xF44336);
    }
    void toastColourPerKind()
    {
        QFETCH(QString, type);
        QFETCH(QColor, colour);
        Template::showToastAlert(m_ui->window(), QStringLiteral("kopyalandi"), {.type = type});
        // The layer is looked up through the window, which is also how the toast got there; the
        // list holds the toasts that are still up.
        const QList<Toast *> toasts = ToastLayer::of(m_ui->window())->toasts();
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first()->color(), colour);
        QCOMPARE(toasts.first()->durationMs(), 2000);
        QCOMPARE(toasts.first()->text(), core::Lang::txt(QStringLiteral("kopyalandi")));
        // What is on screen carries the colour.
        const QRect at = toasts.first()->geometry();
        const QImage shot = m_ui->window()->grab().toImage();
        // Samples 4 pixels in from the toast's left edge, at half height. The toast's geometry is
        // used directly as window coordinates.
        QCOMPARE(shot.pixelColor(at.left() + 4, at.center().y()).rgb(), colour.rgb());
    }

    void toastsStackAndDismissThemselves()
    {
        // With useTranslate off the text is shown as given instead of being used as a lookup key.
        Template::showToastAlert(m_ui->window(), QStringLiteral("birinci"),
                                 {.useTranslate = false});
        Template::showSystemError(m_ui->window(), QVariant(QStringLiteral("ikinci")));
        const QList<Toast *> toasts = ToastLayer::of(m_ui->window())->toasts();
        QCOMPARE(toasts.size(), 2);
        QCOMPARE(toasts.at(0)->text(), QStringLiteral("birinci"));
        QCOMPARE(toasts.at(1)->durationMs(), 3000);
        // Stacked: the newer one below the older one, neither overlapping.
        QVERIFY(toasts.at(0)->geometry().bottom() < toasts.at(1)->geometry().top());
        // The first toast lives 2000 ms and the error toast 3000 ms. The first wait allows 2600 ms
        // for the count to fall to 1, the second a further 1600 ms for the remaining second or so.
        // A layer that dropped both at once would never show the count of 1.
        QTRY_COMPARE_WITH_TIMEOUT(ToastLayer::of(m_ui->window())->toasts().size(), 1, 2600);
        QTRY_COMPARE_WITH_TIMEOUT(ToastLayer::of(m_ui->window())->toasts().size(), 0, 1600);
    }

    void systemErrorTexts_data()
    {
        QTest::addColumn<QVariant>("error");
        QTest::addColumn<QString>("shown"); // empty: no toast
        // Data functions run before init, so this lookup happens while no ThemedWindow exists. The
        // key has to give the same text here as during the test.
        QTest::newRow("no error") << QVariant() << core::Lang::txt("islem_basarisiz_oldu");
        QTest::newRow("text") << QVariant(QStringLiteral("Bağlantı yok")) << "Bağlantı yok";
        // The rows fix the order in which a map is read: message, then error, then result.
        QTest::newRow("message first")
            << QVariant(QVariantMap{{"message", "m"}, {"error", "e"}}) << "m";
        QTest::newRow("error when message absent")
            << QVariant(QVariantMap{{"error", "e"}, {"result", "r"}}) << "e";
        // Presence of the key decides, not its truth value: a message of 0 is shown as "0" and is
        // not skipped.
        QTest::newRow("message 0 shows 0") << QVariant(QVariantMap{{"message", 0}}) << "0";
        QTest::newRow("result last") << QVariant(QVariantMap{{"result", "r"}}) << "r";
        QTest::newRow("json object") << QVariant(QJsonObject{{"error", "json"}}) << "json";
        // A map with none of the three keys, like a value that is neither text nor map, produces
        // no toast at all.
        QTest::newRow("map without entries") << QVariant(QVariantMap{{"code", 1}}) << "";
        QTest::newRow("not a map") << QVariant(42) << "";
    }
    void systemErrorTexts()
    {
        QFETCH(QVariant, error);
        QFETCH(QString, shown);
        // The result is true in every row, including those that show nothing.
        QVERIFY(Template::showSystemError(m_ui->window(), error));
        const QList<Toast *> toasts = ToastLayer::of(m_ui->window())->toasts();
        if (shown.isEmpty()) {
            QVERIFY(toasts.isEmpty());
            // The checks below call first(), which needs a list that is not empty.
            return;
        }
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first()->text(), shown);
        QCOMPARE(toasts.first()->color(), QColor(0xF44336));
        QCOMPARE(toasts.first()->durationMs(), 3000);
    }

    void confirmDialogOutcomes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("result");
        QTest::newRow("confirm") << "confirm" << true;
        QTest::newRow("cancel") << "cancel" << false;
        QTest::newRow("close button") << "close" << false;
        QTest::newRow("overlay tap") << "overlay" << false;
        QTest::newRow("escape key") << "escape" << false;
    }
    void confirmDialogOutcomes()
    {
        QFETCH(QString, answer);
        QFETCH(bool, result);
        int confirmed = 0;
        int cancelled = 0;
        // Answer the dialog once it is open, the way the user would.
        QTimer::singleShot(0, this, [&] {
            // The timer is queued before the dialog is requested but fires only when waitFor runs
            // the event loop, by which time the dialog is open. Capturing locals by reference
            // works because this function stays blocked in waitFor meanwhile.
            auto *dialog = m_ui->window()->findChild<ConfirmDialog *>();
            QVERIFY(dialog);
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->confirmButton()->text(), core::Lang::txt("onayla"));
            // The overlay row clicks the dialog widget itself close to its corner, so that widget
            // also covers the area around the visible panel. Escape is the final branch and takes
            // the one remaining answer.
            if (answer == u"confirm")
                QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
            else if (answer == u"cancel")
                QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
            else if (answer == u"close")
                QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
            else if (answer == u"overlay")
                QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        // The lambda is a temporary, and a coroutine reaches its captures through that object. It
        // lives until the end of the full expression, thus for as long as waitFor is running.
        const bool answered = QCoro::waitFor([&]() -> QCoro::Task<bool> {
            // Named: GCC 12 destroys an aggregate braced inside a co_await expression twice.
            ConfirmOptions options{.title = QStringLiteral("Silinsin mi?"),
                                   .description = QStringLiteral("Bu işlem geri alınamaz"),
                                   .onCancel = [&] { ++cancelled; }};
            co_return co_await Template::confirmDialog(
                m_ui->window(), [&] { ++confirmed; }, std::move(options));
        }());
        QCOMPARE(answered, result);
        // Exactly one of the two callbacks runs, once: confirm gives 1 and 0, and each way of
        // refusing gives 0 and 1.
        QCOMPARE(confirmed, result ? 1 : 0);
        QCOMPARE(cancelled, result ? 0 : 1);
    }

    // A confirmation whose window closes under it (a page left while it asks) ends as a
    // refusal on a later turn of the event loop, never inside the window's destruction.
    void confirmDialogGoneWithItsWindow()
    {
        auto *window = new QWidget;
        window->resize(400, 300);
        window->show();
        // Becomes null when the window is destroyed, which the last check relies on.
        QPointer<QWidget> guard(window);
        std::optional<bool> answered;
        bool resumedDuringDestruction = false;
        bool destroying = false;
        // The lambda captures nothing and takes pointers as parameters. Its closure is gone once
        // this statement ends, while the coroutine is still suspended; parameters are copied into
        // the coroutine frame. The locals they point to must outlive the coroutine, which the wait
        // for an answer below ensures.
        core::fireAndForget(
            [](QWidget *window, std::optional<bool> *answered, bool *during,
               bool *destroying) -> QCoro::Task<> {
                QCoro::Task<bool> asked = Template::confirmDialog(window, {}, {});
                // Execution continues here once the dialog is settled. The next statement records
                // whether the flag raised around the delete is still set at that moment.
                const bool confirmed = co_await std::move(asked);
                *during = *destroying;
                *answered = confirmed;
            }(window, &answered, &resumedDuringDestruction, &destroying),
            "confirmation test");
        // The window must not be deleted before the dialog exists, or the case under test would
        // not arise.
        QTRY_VERIFY(window->findChild<ConfirmDialog *>());
        // The flag is true only while the destructor runs, so a resumption from inside it would be
        // recorded as such.
        destroying = true;
        delete window;
        destroying = false;
        // No event loop has run since the delete, so the answer must still be missing. The wait on
        // the next line runs the loop and lets it arrive.
        QVERIFY(!answered.has_value());
        QTRY_VERIFY(answered.has_value());
        QCOMPARE(*answered, false);
        QVERIFY(!resumedDuringDestruction);
        QVERIFY(!guard);
    }

    // The wait gives the finishing code; a dialog gone before it finished gives Rejected.
    void dialogFinishedCodes()
    {
        auto *finishing = new QDialog;
        // The dialog finishes from the event loop, after the wait has begun. 7 is neither Accepted
        // (1) nor Rejected (0), so getting it back shows that the code is passed through
        // unchanged.
        QTimer::singleShot(0, finishing, [finishing] { finishing->done(7); });
        QCOMPARE(QCoro::waitFor(dialogFinished(finishing)), 7);
        // Waiting does not take ownership; the test deletes the dialog itself.
        delete finishing;

        auto *dropped = new QDialog;
        // Here the dialog is deleted without ever finishing, so there is no code to pass on and
        // the wait must end by itself.
        QTimer::singleShot(0, [dropped] { delete dropped; });
        QCOMPARE(QCoro::waitFor(dialogFinished(dropped)), int(QDialog::Rejected));

        // A null dialog counts as one already gone and must not leave the wait hanging.
        QCOMPARE(QCoro::waitFor(dialogFinished(nullptr)), int(QDialog::Rejected));
    }

    void copyPutsTextAndConfirms()
    {
        Template::copy(m_ui->window(), QStringLiteral("+90 532 000 00 00"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("+90 532 000 00 00"));
        const QList<Toast *> toasts = ToastLayer::of(m_ui->window())->toasts();
        QCOMPARE(toasts.size(), 1);
        // Green is the success colour, so the copy is confirmed by a success toast.
        QCOMPARE(toasts.first()->color(), QColor(0x4CAF50));
    }

    void launcherGetsOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("handedOver");
        // Only http and https pass. The last row has no scheme, and none is added on its behalf.
        QTest::newRow("https") << "https://example.org/a" << true;
        QTest::newRow("http") << "http://example.org" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("no scheme") << "example.org" << false;
    }
    void launcherGetsOnlyWebAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, handedOver);
        QList<QUrl> opened;
        // Takes the place of the real opener and reports success, so any failure text must come
        // from the check made before the hand-over.
        UrlLauncher::setHandler([&](const QUrl &u) {
            opened.append(u);
            return true;
        });
        const QString failure = QCoro::waitFor(launchFailure(url));
        QCOMPARE(opened.size(), handedOver ? 1 : 0);
        // The message quotes the address just as it was passed in.
        QCOMPARE(failure, handedOver ? QString() : u"Could not launch " + url);
    }

    void launcherFailureIsReported()
    {
        // An address that is allowed but that the handler declines ends in the same message as a
        // refused one.
        UrlLauncher::setHandler([](const QUrl &) { return false; });
        QCOMPARE(QCoro::waitFor(launchFailure(QStringLiteral("https://example.org"))),
                 QStringLiteral("Could not launch https://example.org"));
    }

    void numberInputRefusesWhatDoesNotParse()
    {
        // The flag switches the field to numbers only.
        DefaultInput input(true);
        input.show();
        QLineEdit *edit = input.lineEdit();
        // Each key is judged by the text it would produce. "1" passes, "1a" does not parse and is
        // dropped, then "1." and "1.5" pass.
        QTest::keyClicks(edit, QStringLiteral("1a.5"));
        QCOMPARE(edit->text(), QStringLiteral("1.5"));
        QTest::keyClicks(edit, QStringLiteral("."));
        QCOMPARE(edit->text(), QStringLiteral("1.5"));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        // Empty text has to be accepted although it is no number, or the field could not be
        // cleared.
        QCOMPARE(edit->text(), QString());
        // A lone "-" does not parse, so the sign is dropped and only the 2 arrives. A negative
        // number therefore cannot be typed from the start.
        QTest::keyClicks(edit, QStringLiteral("-2"));
        QCOMPARE(edit->text(), QStringLiteral("2"));

        // Without the flag any text goes through, including a second and third dot.
        DefaultInput plain;
        QTest::keyClicks(plain.lineEdit(), QStringLiteral("Ali 1.2.3"));
        QCOMPARE(plain.text(), QStringLiteral("Ali 1.2.3"));
    }

    void appBarTitle()
    {
        DefaultAppBar titled(Qt::blue, nullptr, nullptr, {}, QStringLiteral("  iptal "));
        // The title is trimmed before it is used as a lookup key, so the surrounding spaces do not
        // matter.
        QCOMPARE(titled.shownTitle(), core::Lang::txt(QStringLiteral("iptal")));
        QCOMPARE(titled.height(), 40);
        // The list is shared by the whole process. Clearing it first means that an entry found
        // below can only come from the blank title, which must skip the lookup.
        core::AppContext::instance().reportedMissingKeys.clear();
        DefaultAppBar blank(Qt::blue, nullptr, nullptr, {}, QStringLiteral("   "));
        QCOMPARE(blank.shownTitle(), QString());
        QVERIFY(core::AppContext::instance().reportedMissingKeys.isEmpty());
    }

    void dateFieldReachesFarFuture()
    {
        // The last selectable date used to be 1 January 2030; by default it now runs at least a
        // century ahead, so contract ends and renewal dates after 2030 can be chosen.
        QList<QDateTime> changes;
        DateTimeField *field = getDateTimeWidget(QStringLiteral("Tarih"),
                                                 [&](const QDateTime &d) { changes.append(d); });
        // Gives the field to the window, which then deletes it. setParent hides a widget, so show
        // has to come afterwards.
        field->setParent(m_ui->window());
        field->show();
        QVERIFY(field->lastDate() >= QDate::currentDate().addYears(100));
        QCOMPARE(field->maximumWidth(), 120);

        QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
        auto *calendar = field->findChild<QCalendarWidget *>();
        QVERIFY(calendar);
        // Waits for the picker, which may open on a later turn of the event loop.
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->minimumDate(), QDate(1900, 1, 1));
        QVERIFY(calendar->maximumDate() >= QDate::currentDate().addYears(100));
        QCOMPARE(calendar->locale().language(), QLocale::Turkish);

        // Choosing a date after 2030 fills the field and reports local midnight.
        calendar->setSelectedDate(QDate(2045, 3, 7));
        // setSelectedDate does not emit activated, so the signal is sent by hand in place of the
        // user's choice. The count below shows that both steps together report a single change.
        emit calendar->activated(QDate(2045, 3, 7));
        // Day first, padded to two digits: 7 March gives 07/03.
        QCOMPARE(field->text(), QStringLiteral("07/03/2045"));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first(), QDateTime(QDate(2045, 3, 7), QTime(0, 0), Qt::LocalTime));

        // The limit can be changed after the picker has been used; opening it again must apply the
        // new one.
        field->setLastDate(QDate(2030, 1, 1));
        QCOMPARE(field->openPicker()->maximumDate(), QDate(2030, 1, 1));
    }

private:
    // Holds the window that toasts and dialogs attach to; resetting it also deletes the children
    // that tests have given it.
    std::optional<ThemedWindow> m_ui;
};

QTEST_MAIN(TestWidgetDialogs)
#include "tst_widget_dialogs.moc"
