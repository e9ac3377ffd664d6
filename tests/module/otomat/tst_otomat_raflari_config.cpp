// The shelf and motor configuration over the stand-in: the page with no machine chosen, the
// shelf dialog's inputs by connection, a shelf defined end to end (a wrong security code refused
// with the dialog kept and its values, the code offered again at the next opening), the state
// button sending the state the shelf goes to, a deletion closed or confirmed, and a failed load
// or switch shown with "tekrar_dene".

#include "core/async/fire_and_forget.h"
#include "core/page/navigator.h"
#include "module/otomat/view/otomat_raflari_config_page.h"
#include "page/overlay_dialog.h"
#include "shell/api_error_widget.h"
#include "standin/test_control.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/log_capture.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "widget/button/s_button.h"
#include "widget/input/s_text_input.h"
#include "widget/table/responsive_table.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;

using namespace otomat;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::visible;
using testsupport::waitVisible;

namespace {

constexpr int kWait = 10000;
const QString kKafe = QStringLiteral("otomatKahveKafe");
const QString kLobi = QStringLiteral("otomatMdbLobi");
const QString kCode = QStringLiteral("2580");

QJsonObject shelfOf(const OtomatRaflariConfigPage &page, const QString &code)
{
    for (const QJsonValue &shelf : page.shelves()) {
        if (shelf.toObject().value("motorKod").toString() == code)
            return shelf.toObject();
    }
    return {};
}

void type(QWidget *root, const char *name, const QString &text)
{
    auto *input = root->findChild<widget::STextInput *>(QLatin1String(name));
    QVERIFY2(input, name);
    input->lineEdit()->clear();
    QTest::keyClicks(input->lineEdit(), text);
}

QString typed(QWidget *root, const char *name)
{
    auto *input = root->findChild<widget::STextInput *>(QLatin1String(name));
    return input ? input->lineEdit()->text() : QStringLiteral("<none>");
}

} // namespace

class TestOtomatRaflariConfig : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<QWidget> m_window;

    OtomatRaflariConfigPage *open(QSize size = {1200, 760})
    {
        auto *page = new OtomatRaflariConfigPage;
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new core::Navigator(page, m_window.get()));
        core::Manager::setMainContext(m_window.get());
        m_window->show();
        return page;
    }

    static QJsonObject machine(const OtomatRaflariConfigPage &page, const QString &id)
    {
        for (const QJsonValue &value : page.machines()) {
            if (value.toObject().value("objectId").toString() == id)
                return value.toObject();
        }
        return {};
    }

    //! The page with `id` chosen and its shelves shown.
    OtomatRaflariConfigPage *openOn(const QString &id, QSize size = {1200, 760})
    {
        OtomatRaflariConfigPage *page = open(size);
        if (!QTest::qWaitFor([page] { return !page->isPageLoading(); }, kWait))
            return nullptr;
        page->chooseMachine(machine(*page, id));
        if (!QTest::qWaitFor([page] { return !page->isShelvesLoading(); }, kWait))
            return nullptr;
        return page;
    }

    static QStackedWidget *shelfDialog() { return waitVisible<QStackedWidget>("rafDialog", kWait); }

    static void closeDialog(QWidget *inside)
    {
        for (QWidget *at = inside; at; at = at->parentWidget()) {
            if (auto *dialog = qobject_cast<core::OverlayDialog *>(at)) {
                dialog->closeWith(QVariant());
                return;
            }
        }
        QFAIL("no dialog");
    }

    int requests(const QString &pathEnd, const QByteArray &method = {})
    {
        return m_app->standin().requestCount(pathEnd, method);
    }

private slots:
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup()
    {
        if (auto *dialog = visible<core::OverlayDialog>())
            dialog->closeWith(QVariant());
        // A turn of the event loop: the closed dialog's caller ends before the window goes.
        QTest::qWait(0);
        core::Manager::setMainContext(nullptr);
        m_window.reset();
        m_app.reset();
        m_theme.reset();
    }

    // Nothing chosen: the machine strip and "otomat_secin", neither the table nor the add
    // button. A user who is neither administrator nor manager sees the refusal.
    void noMachineChosen()
    {
        OtomatRaflariConfigPage *page = open();
        QTRY_VERIFY_WITH_TIMEOUT(!page->isPageLoading(), kWait);
        QVERIFY(page->machines().size() >= 3);
        QVERIFY(page->findChild<QPushButton *>(QStringLiteral("otomat_") + kKafe)->isVisible());
        QVERIFY(page->findChild<QLabel *>("otomat_secin")->isVisible());
        QVERIFY(!page->table()->isVisible());
        QVERIFY(!page->findChild<QWidget *>("secenek_ekle")->isVisible());

        m_window.reset();
        m_app->signIn(Staff().grant(QStringLiteral("otomat-otomatRaflarConfig")));
        page = open();
        QVERIFY(!page->findChild<QLabel *>("otomat_secin"));
    }

    // An MDB machine's dialog asks only name, code and security code; closing the dialog with
    // its close button still asks for the shelves again.
    void dialogInputsByConnection_data()
    {
        QTest::addColumn<QString>("machineId");
        QTest::addColumn<bool>("numbers");
        QTest::newRow("mdb") << kLobi << false;
        QTest::newRow("serial") << kKafe << true;
    }
    void dialogInputsByConnection()
    {
        QFETCH(QString, machineId);
        QFETCH(bool, numbers);
        OtomatRaflariConfigPage *page = openOn(machineId);
        QVERIFY(page);
        QVERIFY(page->findChild<QWidget *>("secenek_ekle")->isVisible());
        const QString path = QStringLiteral("otomat-panel/otomat-raflari/") + machineId;
        const int loads = requests(path);
        core::fireAndForget(page->rafEkleDuzenle(), "test");
        QStackedWidget *dialog = shelfDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QWidget *>("rafAdiInput"));
        QVERIFY(dialog->findChild<QWidget *>("rafKoduInput"));
        QVERIFY(dialog->findChild<QWidget *>("guvenlikKoduInput"));
        QCOMPARE(dialog->findChild<QWidget *>("rafInput") != nullptr, numbers);
        QCOMPARE(dialog->findChild<QWidget *>("motorInput") != nullptr, numbers);
        QCOMPARE(dialog->findChild<QWidget *>("sekerSecimiInput") != nullptr, numbers);
        closeDialog(dialog);
        QTRY_COMPARE_WITH_TIMEOUT(requests(path), loads + 1, kWait);
    }

    // A new serial shelf: a wrong code is refused with the server's message and the dialog
    // keeps what was typed; the right one saves, closes and lists it. The next opening starts
    // empty but for the security code; an edit starts from the record.
    void defineShelf()
    {
        testsupport::LogCapture log;
        OtomatRaflariConfigPage *page = openOn(kKafe);
        QVERIFY(page);
        core::fireAndForget(page->rafEkleDuzenle(), "test");
        QStackedWidget *dialog = shelfDialog();
        QVERIFY(dialog);
        type(dialog, "rafAdiInput", QStringLiteral(" Kahve 3 "));
        type(dialog, "rafKoduInput", QStringLiteral("K3"));
        type(dialog, "rafInput", QStringLiteral("3"));
        type(dialog, "motorInput", QStringLiteral("1"));
        type(dialog, "guvenlikKoduInput", QStringLiteral("1111"));
        auto *save = dialog->findChild<QWidget *>("kaydet_guncelle");
        QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(!testsupport::toastTexts(m_window.get()).isEmpty(), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(dialog->currentIndex(), 0, kWait);
        QVERIFY(dialog->isVisible());
        QCOMPARE(typed(dialog, "rafAdiInput"), QStringLiteral(" Kahve 3 "));
        QCOMPARE(typed(dialog, "rafInput"), QStringLiteral("3"));
        QVERIFY(shelfOf(*page, "K3").isEmpty());

        type(dialog, "guvenlikKoduInput", kCode);
        QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QStackedWidget>("rafDialog"), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!shelfOf(*page, "K3").isEmpty(), kWait);
        const QJsonObject saved = shelfOf(*page, "K3");
        QCOMPARE(saved.value("motorAdi").toString(), QStringLiteral("Kahve 3"));
        QCOMPARE(saved.value("raf").toInt(), 3);

        core::fireAndForget(page->rafEkleDuzenle(), "test");
        dialog = shelfDialog();
        QVERIFY(dialog);
        QVERIFY(typed(dialog, "rafAdiInput").isEmpty());
        QCOMPARE(typed(dialog, "guvenlikKoduInput"), kCode);
        closeDialog(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QStackedWidget>("rafDialog"), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isShelvesLoading(), kWait);

        core::fireAndForget(page->rafEkleDuzenle(shelfOf(*page, "K1")), "test");
        dialog = shelfDialog();
        QVERIFY(dialog);
        QCOMPARE(typed(dialog, "rafAdiInput"), QStringLiteral("Sıcak İçecek 1"));
        QCOMPARE(typed(dialog, "motorInput"), QStringLiteral("1"));
        // Neither the wrong code nor the right one reaches the log.
        QVERIFY(!log.contains(kCode));
        QVERIFY(!log.contains(QStringLiteral("1111")));
    }

    // The state button sends the state the shelf goes to: an enabled shelf goes off, a
    // disabled one on, as the server then reports.
    void stateButtonSwitches_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("after");
        QTest::newRow("on to off") << "K1" << true;
        QTest::newRow("off to on") << "K2" << false;
    }
    void stateButtonSwitches()
    {
        QFETCH(QString, code);
        QFETCH(bool, after);
        OtomatRaflariConfigPage *page = openOn(kKafe);
        QVERIFY(page);
        const QJsonObject shelf = shelfOf(*page, code);
        QCOMPARE(shelf.value("disable").toBool(), !after);
        core::fireAndForget(page->rafDurumDegistir(shelf), "test");
        // The shelves are emptied while they load again: a missing shelf reads as enabled, so
        // the wait is for the reloaded list, not for the value alone.
        QVERIFY(page->isShelvesLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!page->isShelvesLoading(), kWait);
        QVERIFY(!shelfOf(*page, code).isEmpty());
        QCOMPARE(shelfOf(*page, code).value("disable").toBool(), after);
    }

    // Closing the code box, or confirming it empty, sends nothing; a code deletes the shelf.
    void deleteShelf_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("closed") << "" << true << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("code") << kCode << false << true;
    }
    void deleteShelf()
    {
        QFETCH(QString, answer);
        QFETCH(bool, close);
        QFETCH(bool, deleted);
        OtomatRaflariConfigPage *page = openOn(kKafe);
        QVERIFY(page);
        core::fireAndForget(page->rafSil(shelfOf(*page, "K2")), "test");
        auto *box = waitVisible<QDialog>("changeValueBox", kWait);
        QVERIFY(box);
        auto *input = box->findChild<widget::STextInput *>("changeValueInput");
        QCOMPARE(input->lineEdit()->echoMode(), QLineEdit::Password);
        QTest::keyClicks(input->lineEdit(), answer);
        if (close)
            QTest::mouseClick(box->findChild<QToolButton *>("changeValueClose"), Qt::LeftButton);
        else
            QTest::mouseClick(box->findChild<QWidget *>("changeValueConfirm"), Qt::LeftButton);
        if (deleted) {
            QTRY_VERIFY_WITH_TIMEOUT(shelfOf(*page, "K2").isEmpty() && !page->isShelvesLoading(),
                                     kWait);
        } else {
            QVERIFY(testsupport::expectNothingFor(50ms, [&] {
                return requests(QStringLiteral("rest-functions/v2/rafSil")) != 0 ||
                       shelfOf(*page, "K2").isEmpty();
            }));
            QCOMPARE(requests(QStringLiteral("rest-functions/v2/rafSil")), 0);
            QVERIFY(!shelfOf(*page, "K2").isEmpty());
        }
    }

    // A failed machine list and a failed switch are shown with "tekrar_dene", which tries again.
    void failuresOfferRetry()
    {
        standin::Injection down;
        down.method = "GET";
        down.path = QStringLiteral("/api/") + StandinFixture::kDemoAccountNo +
                    QStringLiteral("/otomat-panel/otomatlar");
        down.status = 500;
        down.times = 1;
        m_app->standin().server().inject(down);
        OtomatRaflariConfigPage *page = open();
        auto *error = waitVisible<shell::ApiErrorWidget>("otomatlarHata", kWait);
        QVERIFY(error);
        auto *retry = error->findChild<widget::SButton *>();
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(!page->isPageLoading(), kWait);
        QVERIFY(page->findChild<QLabel *>("otomat_secin")->isVisible());

        page->chooseMachine(machine(*page, kKafe));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isShelvesLoading(), kWait);
        standin::Injection refused = down;
        refused.method = "POST";
        refused.path = QStringLiteral("/api/") + StandinFixture::kDemoAccountNo +
                       QStringLiteral("/rest-functions/v2/rafDurumGuncelle");
        m_app->standin().server().inject(refused);
        core::fireAndForget(page->rafDurumDegistir(shelfOf(*page, "K1")), "test");
        error = waitVisible<shell::ApiErrorWidget>("raflarHata", kWait);
        QVERIFY(error);
        QVERIFY(!page->isShelvesLoading());
        retry = error->findChild<widget::SButton *>();
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(shelfOf(*page, "K1").value("disable").toBool(), kWait);
        QVERIFY(!error->isVisible());
    }

    // The page and its dialog at a wide and a narrow size and in Arabic, written as PNG files
    // when STRAVON_RENDER_DIR is set.
    void screens()
    {
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR not set");
        const auto shoot = [&](QSize size, const QString &name) {
            OtomatRaflariConfigPage *page = openOn(kKafe, size);
            QVERIFY(page);
            testsupport::renderAt(*m_window, QStringLiteral("otomat-raflar-") + name, size);
            core::fireAndForget(page->rafEkleDuzenle(shelfOf(*page, "K1")), "test");
            QVERIFY(testsupport::laidOut(shelfDialog()));
            testsupport::saveRender(visible<core::OverlayDialog>()->window(),
                                    QStringLiteral("otomat-raf-dialog-") + name + u'-' +
                                        QString::number(size.width()));
            closeDialog(shelfDialog());
            QTRY_VERIFY_WITH_TIMEOUT(!page->isShelvesLoading(), kWait);
        };
        shoot({1366, 768}, QStringLiteral("tr"));
        shoot({700, 900}, QStringLiteral("tr"));
        testsupport::LanguageScope arabic(QStringLiteral("ar"));
        QApplication::setLayoutDirection(Qt::RightToLeft);
        shoot({1366, 768}, QStringLiteral("ar"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestOtomatRaflariConfig)
#include "tst_otomat_raflari_config.moc"
