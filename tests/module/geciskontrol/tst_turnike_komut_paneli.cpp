// The turnstile command panels over the stand-in: the desk's panel lists v3 before v1 devices,
// sends each command to its generation's endpoint, keeps two commands on two turnstiles in
// flight at once while a busy card ignores every tap, and sends nothing when the command dialog
// is closed without a choice; the member's panel sends the v1 "objectId" or the v3 "token" as
// "deviceId", closes its dialog with true on an accepted pass and shows the reason and the list
// again on a refusal (status 2, a text "1", no status). A failed list load shows the failure
// with "tekrar_dene", which loads again; both lists empty show nothing; a reply that arrives
// after the panel went changes nothing. With STRAVON_RENDER_DIR set the layout case writes the
// panels and the command dialog as PNG files.

#include "core/i18n/lang.h"
#include "module/geciskontrol/view/widget/turnike_komut_paneli.h"
#include "page/framed_dialog.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "support/answer_hold.h"
#include "support/await_within.h"
#include "support/client_wire_test.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/recording_routes.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "widget/button/page_nav_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/shrink_label.h"
#include "widget/style/style.h"
#include "widget/theme_fixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <stdexcept>

using namespace geciskontrol;
using core::Lang;
using testsupport::AnswerHold;
using testsupport::expectNothingFor;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using namespace std::chrono_literals;
using testsupport::laidOut;

namespace {

const QString kV3Id = QStringLiteral("turnikeAnaGiris");
const QString kV3Token = QStringLiteral("tk-ana-giris-01");
const QString kV1Id = QStringLiteral("turnikeV1Merkez");
const QString kMemberWithPack = QStringLiteral("musteri001");
const QString kBlockedMember = QStringLiteral("musteri006");
const QString kBlockReason = QStringLiteral("Ödenmemiş borç nedeniyle geçiş engeli.");

TurnikeGeneration generationOf(const QString &key)
{
    return key == u"v1" ? TurnikeGeneration::v1 : TurnikeGeneration::v3;
}

// The panels' calls over a real `TurnstileApi`, recording what they were given and letting a
// test hold a generation's answers.
struct Wire
{
    TurnikeKomutCalls api = TurnikeKomutCalls::overApi();
    AnswerHold load;
    AnswerHold v1;
    AnswerHold v3;
    //! {"v1"|"v3"|"user-v1"|"user-v3", first argument, second argument}
    QList<QStringList> sent;
    std::optional<QString> throwOnV3;

    TurnikeKomutCalls calls()
    {
        TurnikeKomutCalls c;
        c.komutVerilebilirTurnikeler = [this] {
            return load.pass(api.komutVerilebilirTurnikeler());
        };
        c.turnstileCommandV1 = [this](QString command, QString id) {
            sent.append({QStringLiteral("v1"), command, id});
            return v1.pass(api.turnstileCommandV1(command, id));
        };
        c.turnstileCommandV3 = [this](QString command, QString id) {
            sent.append({QStringLiteral("v3"), command, id});
            if (throwOnV3)
                return thrown(*throwOnV3);
            return v3.pass(api.turnstileCommandV3(command, id));
        };
        c.turnstileUserCommandV1 = [this](QString deviceId, QString userId) {
            sent.append({QStringLiteral("user-v1"), deviceId, userId});
            return v1.pass(api.turnstileUserCommandV1(deviceId, userId));
        };
        c.turnstileUserCommandV3 = [this](QString deviceId, QString userId) {
            sent.append({QStringLiteral("user-v3"), deviceId, userId});
            return v3.pass(api.turnstileUserCommandV3(deviceId, userId));
        };
        return c;
    }

    static QCoro::Task<core::RestResult> thrown(QString text)
    {
        throw std::runtime_error(text.toStdString());
        co_return core::RestResult();
    }
};

// The name shown on a name button.
QString nameOf(QWidget *button)
{
    auto *nav = qobject_cast<widget::PageNavButtonBase *>(button);
    return nav ? nav->label()->text() : QString();
}

QWidget *child(QWidget *parent, const char *name)
{
    return parent ? parent->findChild<QWidget *>(QLatin1String(name)) : nullptr;
}

// The open framed dialog over `window`, if any.
core::FramedDialog *openDialog(QWidget *window)
{
    for (core::FramedDialog *dialog : window->findChildren<core::FramedDialog *>()) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Runs a framed dialog around a member panel, as the member profile's facility dialog does.
QCoro::Task<> runMemberDialog(std::shared_ptr<std::optional<QVariant>> out, QWidget *context,
                              QString userId, std::shared_ptr<Wire> wire,
                              std::shared_ptr<QPointer<TurnikeKullaniciKomutPaneli>> panel)
{
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("tesis_giris_yap"));
    options.constraints = QSize(350, 500);
    core::DialogBodyBuilder body = [userId, wire, panel](core::Context, core::DialogRefresh) {
        auto *built = wire ? new TurnikeKullaniciKomutPaneli(userId, wire->calls())
                           : new TurnikeKullaniciKomutPaneli(userId);
        *panel = built;
        return built;
    };
    QCoro::Task<QVariant> shown = core::Manager::openDialog(std::move(body), context, options);
    *out = co_await std::move(shown);
}

int serverCommands(StandinFixture &server, const QString &turnstileId, const QString &command)
{
    int count = 0;
    for (const standin::Record &record : server.store().list(
             StandinFixture::kDemoAccountNo, QStringLiteral("GymTurnstileCommand"))) {
        if (record.fields.value(QStringLiteral("turnstileId")).toString() == turnstileId &&
            record.fields.value(QStringLiteral("command")).toString() == command)
            ++count;
    }
    return count;
}

QJsonObject listReply(const QJsonObject &result)
{
    return {{QStringLiteral("success"), true}, {QStringLiteral("result"), result}};
}

} // namespace

class TurnikeKomutPaneliTest : public testsupport::ClientWireTest
{
    Q_OBJECT

    StandinFixture m_server;
    TestApp m_app;
    std::unique_ptr<QWidget> m_window;

    void showIn(QWidget *panel) { m_window->layout()->addWidget(panel); }

    QList<widget::Toast *> toasts() const
    {
        return widget::ToastLayer::of(m_window.get())->toasts();
    }

    QStringList toastTexts() const { return testsupport::toastTexts(m_window.get()); }

    //! True once the panel's list load has ended (shown, empty or failed).
    template <typename Panel> static bool loaded(Panel *panel)
    {
        return QTest::qWaitFor([panel] { return panel->phase() != KomutPaneliPhase::loading; },
                               10000);
    }

    void setOnline(const QString &className, const QString &id, bool online)
    {
        m_server.store().update(StandinFixture::kDemoAccountNo, className, id,
                                {{QStringLiteral("online"), online}});
    }

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.errorString())); }

    void init()
    {
        QVERIFY(
            m_app.signIn({.staff = Staff::admin(), .sharedServer = &m_server}, {.language = {}}));
        m_server.server().resetTestControl();
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setAlignment(Qt::AlignTop);
        m_window->resize(900, 800);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        core::Manager::setMainContext(m_window.get());
    }

    void cleanup()
    {
        stopRecording();
        setOnline(QStringLiteral("GymTurnstileV1"), kV1Id, true);
        core::Manager::setMainContext(nullptr);
        m_window.reset();
        m_app.reset();
    }

    // Both panels list the commandable devices of the seeded club: the v3 device by its name,
    // then the v1 device labelled " (V1)"; the removed v3 device is not offered.
    void listsV3BeforeV1()
    {
        auto *staff = new TurnikeKomutPaneli;
        showIn(staff);
        QVERIFY(loaded(staff));
        QCOMPARE(staff->phase(), KomutPaneliPhase::shown);
        const QList<QWidget *> cards = staff->cards();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards.at(0)->property("turnstileId").toString(), kV3Id);
        QCOMPARE(cards.at(1)->property("turnstileId").toString(), kV1Id);
        QCOMPARE(nameOf(child(cards.at(0), "turnikeKomutName")), QStringLiteral("Ana Giriş"));
        QCOMPARE(nameOf(child(cards.at(1), "turnikeKomutName")),
                 QStringLiteral("Eski Giriş Turnikesi (V1)"));
        auto *title = staff->findChild<QLabel *>(QStringLiteral("turnikeKomutTitle"));
        QVERIFY(title && title->isVisible());
        QCOMPARE(title->text(), Lang::txt(QStringLiteral("turnikeler")));
        for (QWidget *card : cards)
            QVERIFY2(card->width() <= 300, qPrintable(QString::number(card->width())));

        auto *member = new TurnikeKullaniciKomutPaneli(kMemberWithPack);
        showIn(member);
        QVERIFY(loaded(member));
        QCOMPARE(member->phase(), KomutPaneliPhase::shown);
        QStringList names;
        for (QWidget *entry : member->entries())
            names.append(nameOf(entry));
        QCOMPARE(names, (QStringList{QStringLiteral("Ana Giriş"),
                                     QStringLiteral("Eski Giriş Turnikesi (V1)")}));
    }

    // Switched to dark mode while shown, the panel's title kept the light mode's dark text on
    // the now dark panel and could hardly be read.
    void titleReadsAfterASwitchToDarkMode()
    {
        auto *staff = new TurnikeKomutPaneli;
        showIn(staff);
        QVERIFY(loaded(staff));
        m_app.theme().notifier().toggleTheme();
        QCoreApplication::processEvents();
        QVERIFY(widget::style::scheme().dark);
        auto *content = staff->findChild<QWidget *>(QStringLiteral("turnikeKomutContent"));
        auto *title = staff->findChild<QLabel *>(QStringLiteral("turnikeKomutTitle"));
        QVERIFY(content && title);
        const QImage shot = content->grab().toImage();
        const QRect where(title->mapTo(content, QPoint(0, 0)), title->size());
        // The panel behind the title: its end, past the text.
        const QColor panel = shot.pixelColor(where.right() - 2, where.center().y());
        const qreal contrast = strongestContrast(shot, where, panel);
        QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
    }

    // The quick commands' icons stay readable on their tint in dark mode, where the template's
    // primary is too dark for the dark card.
    void quickCommandsReadInDarkMode()
    {
        m_app.theme().notifier().toggleTheme();
        QCoreApplication::processEvents();
        QVERIFY(widget::style::scheme().dark);
        auto *staff = new TurnikeKomutPaneli;
        showIn(staff);
        QVERIFY(loaded(staff));
        const QList<QPushButton *> quick =
            staff->findChildren<QPushButton *>(QStringLiteral("turnikeKomutGiris"));
        QVERIFY(!quick.isEmpty());
        auto *content = staff->findChild<QWidget *>(QStringLiteral("turnikeKomutContent"));
        QVERIFY(content);
        const QImage shot = content->grab().toImage();
        for (QPushButton *button : quick) {
            const QRect where(button->mapTo(content, QPoint(0, 0)), button->size());
            // The button's tint, as the card shows it: its top middle, inside the rounded frame.
            const QColor fill = shot.pixelColor(where.center().x(), where.top() + 3);
            const qreal contrast = strongestContrast(shot, where, fill);
            QVERIFY2(contrast >= tmpl::kTextContrast, qPrintable(QString::number(contrast)));
        }
    }

    // Every way of commanding a card reaches its generation's endpoint with the turnstile and
    // the command; the accepted command is told as a green toast and the card is free again.
    void commandReachesItsEndpoint_data()
    {
        QTest::addColumn<QString>("generation");
        QTest::addColumn<QString>("control"); // object name, or "dialog:<command>"
        QTest::addColumn<QString>("command");

        QTest::newRow("v3 name button") << "v3"
                                        << "turnikeKomutName"
                                        << "giris";
        QTest::newRow("v3 both ways") << "v3"
                                      << "turnikeKomutCiftYon"
                                      << "tek_cift_yon_ac";
        QTest::newRow("v1 entry") << "v1"
                                  << "turnikeKomutGiris"
                                  << "giris";
        QTest::newRow("v1 exit") << "v1"
                                 << "turnikeKomutCikis"
                                 << "cikis";
        QTest::newRow("v1 restart in the dialog") << "v1"
                                                  << "dialog:restart"
                                                  << "restart";
        QTest::newRow("v3 restart in the dialog") << "v3"
                                                  << "dialog:restart"
                                                  << "restart";
        QTest::newRow("v3 lock in the dialog") << "v3"
                                               << "dialog:giris_cikis_kilitle"
                                               << "giris_cikis_kilitle";
    }

    void commandReachesItsEndpoint()
    {
        QFETCH(QString, generation);
        QFETCH(QString, control);
        QFETCH(QString, command);
        const bool v1 = generation == u"v1";
        const QString id = v1 ? kV1Id : kV3Id;
        const QString endpoint = v1 ? QStringLiteral("stravon/turnstile/add-v1-command")
                                    : QStringLiteral("stravon/turnstile/add-command");
        const QString otherEndpoint = v1 ? QStringLiteral("stravon/turnstile/add-command")
                                         : QStringLiteral("stravon/turnstile/add-v1-command");

        Wire wire;
        auto *panel = new TurnikeKomutPaneli(wire.calls());
        showIn(panel);
        QVERIFY(loaded(panel));
        QWidget *card = panel->card(generationOf(generation), id);
        QVERIFY(card);
        QSignalSpy finished(panel, &TurnikeKomutPaneli::commandFinished);
        const int before = serverCommands(m_server, id, command);

        if (control.startsWith(u"dialog:")) {
            QTest::mouseClick(child(card, "turnikeKomutAyar"), Qt::LeftButton);
            core::FramedDialog *dialog = nullptr;
            QTRY_VERIFY((dialog = openDialog(m_window.get())));
            auto *button = dialog->findChild<QAbstractButton *>(QStringLiteral("turnikeKomut_") +
                                                                control.mid(7));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QWidget *button = child(card, control.toLatin1().constData());
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        }

        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().at(0).toString(), id);
        QCOMPARE(finished.first().at(1).toString(), command);
        QVERIFY(finished.first().at(2).toBool());
        QCOMPARE(wire.sent, (QList<QStringList>{{generation, command, id}}));
        QCOMPARE(m_server.requestCount(endpoint, "POST"), 1);
        QCOMPARE(m_server.requestCount(otherEndpoint, "POST"), 0);
        QCOMPARE(serverCommands(m_server, id, command), before + 1);
        QVERIFY(!panel->isCommandSending(id));
        QVERIFY(child(card, "turnikeKomutName")->isVisible());
        QVERIFY(openDialog(m_window.get()) == nullptr);
        const QList<widget::Toast *> shown = toasts();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->text(), Lang::txt(QStringLiteral("turnikeye_komut_gonderildi")));
        QCOMPARE(shown.first()->color(), widget::Template::toastColor(QStringLiteral("success")));
    }

    // Two turnstiles with a command out at once: each card is busy on its own, every tap on a
    // busy card is ignored while the other card still works, and the replies, back in the
    // other order, each free only their own turnstile.
    void twoCommandsInFlight()
    {
        Wire wire;
        auto *panel = new TurnikeKomutPaneli(wire.calls());
        showIn(panel);
        QVERIFY(loaded(panel));
        QWidget *v3Card = panel->card(TurnikeGeneration::v3, kV3Id);
        QWidget *v1Card = panel->card(TurnikeGeneration::v1, kV1Id);
        QSignalSpy finished(panel, &TurnikeKomutPaneli::commandFinished);

        wire.v3.holdNext();
        QTest::mouseClick(child(v3Card, "turnikeKomutGiris"), Qt::LeftButton);
        QTRY_VERIFY(wire.v3.isHolding());
        QVERIFY(panel->isCommandSending(kV3Id));
        QVERIFY(!panel->isCommandSending(kV1Id));
        QVERIFY(!child(v3Card, "turnikeKomutName")->isVisible());
        QVERIFY(child(v3Card, "turnikeKomutSending")->isVisible());

        // The busy card: the quick commands and the gear do nothing.
        for (const char *name :
             {"turnikeKomutCiftYon", "turnikeKomutGiris", "turnikeKomutCikis", "turnikeKomutAyar"})
            QTest::mouseClick(child(v3Card, name), Qt::LeftButton);
        QVERIFY(expectNothingFor(
            50ms, [&] { return wire.sent.size() != 1 || openDialog(m_window.get()) != nullptr; }));
        QCOMPARE(wire.sent.size(), 1);
        QVERIFY(openDialog(m_window.get()) == nullptr);

        // The other card works meanwhile.
        wire.v1.holdNext();
        QTest::mouseClick(child(v1Card, "turnikeKomutCikis"), Qt::LeftButton);
        QTRY_VERIFY(wire.v1.isHolding());
        QCOMPARE(wire.sent, (QList<QStringList>{{"v3", "giris", kV3Id}, {"v1", "cikis", kV1Id}}));
        QVERIFY(panel->isCommandSending(kV1Id));
        QCOMPARE(m_server.requestCount(QStringLiteral("/add-command"), "POST"), 1);
        QCOMPARE(m_server.requestCount(QStringLiteral("/add-v1-command"), "POST"), 1);

        wire.v1.release();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toString(), kV1Id);
        QVERIFY(!panel->isCommandSending(kV1Id));
        QVERIFY(panel->isCommandSending(kV3Id));
        QVERIFY(child(v1Card, "turnikeKomutName")->isVisible());
        QVERIFY(!child(v3Card, "turnikeKomutName")->isVisible());

        wire.v3.release();
        QTRY_COMPARE(finished.size(), 2);
        QCOMPARE(finished.at(1).at(0).toString(), kV3Id);
        QVERIFY(!panel->isCommandSending(kV3Id));
        QVERIFY(child(v3Card, "turnikeKomutName")->isVisible());
        QCOMPARE(toasts().size(), 2);

        // Free again: the card takes a command.
        QTest::mouseClick(child(v3Card, "turnikeKomutCiftYon"), Qt::LeftButton);
        QTRY_COMPARE(finished.size(), 3);
        QCOMPARE(wire.sent.size(), 3);
    }

    // The command dialog offers the eight commands in five rows; closing it any way but a
    // command sends nothing and leaves the card free.
    void closingTheDialogSendsNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << "close";
        QTest::newRow("escape") << "escape";
        QTest::newRow("tap outside") << "outside";
    }

    void closingTheDialogSendsNothing()
    {
        QFETCH(QString, how);
        Wire wire;
        auto *panel = new TurnikeKomutPaneli(wire.calls());
        showIn(panel);
        QVERIFY(loaded(panel));
        QWidget *card = panel->card(TurnikeGeneration::v1, kV1Id);
        QTest::mouseClick(child(card, "turnikeKomutAyar"), Qt::LeftButton);
        core::FramedDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog(m_window.get())));
        QCOMPARE(dialog->titleLabel()->text(), Lang::txt(QStringLiteral("turnike_komutlari")));

        // The rows: one, two, two, two, one, in the order of the command table.
        QList<QAbstractButton *> buttons;
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            if (button->objectName().startsWith(u"turnikeKomut_"))
                buttons.append(button);
        }
        std::sort(buttons.begin(), buttons.end(), [](QAbstractButton *a, QAbstractButton *b) {
            const QPoint pa = a->mapTo(a->window(), QPoint());
            const QPoint pb = b->mapTo(b->window(), QPoint());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        QStringList keys;
        QList<int> rowSizes;
        int lastY = -1;
        for (QAbstractButton *button : buttons) {
            keys.append(button->property("command").toString());
            const int y = button->mapTo(button->window(), QPoint()).y();
            if (y != lastY)
                rowSizes.append(0);
            ++rowSizes.last();
            lastY = y;
        }
        QCOMPARE(keys,
                 (QStringList{"tek_cift_yon_ac", "giris", "cikis", "giris_serbest", "cikis_serbest",
                              "giris_cikis_kilitle", "giris_cikis_serbest", "restart"}));
        QCOMPARE(rowSizes, (QList<int>{1, 2, 2, 2, 1}));
        QCOMPARE(buttons.last()->text(), Lang::txt(QStringLiteral("yeniden_baslat")));

        if (how == u"close") {
            QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        } else if (how == u"escape") {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        }
        QTRY_VERIFY(openDialog(m_window.get()) == nullptr);
        QVERIFY(expectNothingFor(50ms, [&] { return !wire.sent.isEmpty(); }));
        QVERIFY(wire.sent.isEmpty());
        QCOMPARE(m_server.requestCount(QStringLiteral("add-v1-command"), "POST"), 0);
        QVERIFY(!panel->isCommandSending(kV1Id));
        QVERIFY(child(card, "turnikeKomutName")->isVisible());
    }

    // A refused command is told in red with the server's reason, an error of the call as the
    // system error; either way the card is free again.
    void failedCommandFreesTheCard_data()
    {
        QTest::addColumn<QString>("generation");
        QTest::addColumn<QString>("expected");
        QTest::newRow("v1 device offline") << "v1"
                                           << "Turnike çevrim dışı; komut iletilemedi.";
        QTest::newRow("v3 call throws") << "v3"
                                        << "bağlantı koptu";
    }

    void failedCommandFreesTheCard()
    {
        QFETCH(QString, generation);
        QFETCH(QString, expected);
        const bool v1 = generation == u"v1";
        Wire wire;
        auto *panel = new TurnikeKomutPaneli(wire.calls());
        showIn(panel);
        QVERIFY(loaded(panel));
        // The device goes offline after the list came.
        if (v1)
            setOnline(QStringLiteral("GymTurnstileV1"), kV1Id, false);
        else
            wire.throwOnV3 = expected;
        const QString id = v1 ? kV1Id : kV3Id;
        QWidget *card = panel->card(generationOf(generation), id);
        QSignalSpy finished(panel, &TurnikeKomutPaneli::commandFinished);
        QTest::mouseClick(child(card, "turnikeKomutGiris"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        QVERIFY(!finished.first().at(2).toBool());
        QVERIFY(!panel->isCommandSending(id));
        QVERIFY(child(card, "turnikeKomutName")->isVisible());
        const QList<widget::Toast *> shown = toasts();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->text(), expected);
        QCOMPARE(shown.first()->color(), widget::Template::toastColor(QStringLiteral("alert")));
    }

    // A member's pass: the v1 device's "objectId" or the v3 device's "token" as "deviceId" and
    // the member as "userId"; the server lets the member through, the success is told in green
    // and the dialog closes with true.
    void memberPassClosesTheDialog_data()
    {
        QTest::addColumn<QString>("generation");
        QTest::addColumn<QString>("deviceId");
        QTest::addColumn<QString>("message");
        QTest::newRow("v1") << "v1" << kV1Id
                            << Lang::txt(QStringLiteral("turnikeye_komut_gonderildi"));
        QTest::newRow("v3") << "v3" << kV3Token << QStringLiteral("Geçiş onaylandı.");
    }

    void memberPassClosesTheDialog()
    {
        QFETCH(QString, generation);
        QFETCH(QString, deviceId);
        QFETCH(QString, message);
        auto wire = std::make_shared<Wire>();
        auto out = std::make_shared<std::optional<QVariant>>();
        auto panel = std::make_shared<QPointer<TurnikeKullaniciKomutPaneli>>();
        auto running = runMemberDialog(out, m_window.get(), kMemberWithPack, wire, panel);
        QTRY_VERIFY(*panel);
        QVERIFY(loaded(panel->data()));
        QSignalSpy accepted(panel->data(), &TurnikeKullaniciKomutPaneli::passAccepted);
        const int index = generation == u"v3" ? 0 : 1;
        QTest::mouseClick(panel->data()->entries().at(index), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(out->has_value(), 10000);
        QCOMPARE(out->value(), QVariant(true));
        QCOMPARE(accepted.size(), 1);
        QCOMPARE(wire->sent, (QList<QStringList>{{QStringLiteral("user-") + generation, deviceId,
                                                  kMemberWithPack}}));
        QCOMPARE(serverCommands(m_server, generation == u"v3" ? kV3Id : kV1Id,
                                QStringLiteral("uye_gecis")) > 0,
                 true);
        QCOMPARE(toastTexts(), QStringList{message});
        QCOMPARE(toasts().first()->color(),
                 core::MessageDialog::typeColor(core::MessageDialogType::success));
    }

    // A refused member (a pass block): v3 answers status 2 with the reason, v1 a refusal; the
    // reason is shown in red, the dialog stays open and the list takes the next tap.
    void memberRefusalKeepsTheDialog_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("v3 status 2") << 0;
        QTest::newRow("v1 refused") << 1;
    }

    void memberRefusalKeepsTheDialog()
    {
        QFETCH(int, index);
        auto wire = std::make_shared<Wire>();
        auto out = std::make_shared<std::optional<QVariant>>();
        auto panel = std::make_shared<QPointer<TurnikeKullaniciKomutPaneli>>();
        auto running = runMemberDialog(out, m_window.get(), kBlockedMember, wire, panel);
        QTRY_VERIFY(*panel);
        QVERIFY(loaded(panel->data()));
        QSignalSpy refused(panel->data(), &TurnikeKullaniciKomutPaneli::passRefused);
        QTest::mouseClick(panel->data()->entries().at(index), Qt::LeftButton);
        QVERIFY(refused.wait(10000));
        QCOMPARE(toastTexts(), QStringList{kBlockReason});
        QCOMPARE(toasts().first()->color(),
                 core::MessageDialog::typeColor(core::MessageDialogType::error));
        QVERIFY(!out->has_value());
        QVERIFY(openDialog(m_window.get()));
        QCOMPARE(panel->data()->phase(), KomutPaneliPhase::shown);
        QVERIFY(!panel->data()->isBusy());
        QVERIFY(panel->data()->entries().at(index)->isVisible());

        // Usable again: the next tap sends again.
        QTest::mouseClick(panel->data()->entries().at(index), Qt::LeftButton);
        QVERIFY(refused.wait(10000));
        QCOMPARE(wire->sent.size(), 2);
        openDialog(m_window.get())->reject();
        QTRY_VERIFY(out->has_value());
    }

    // How a v3 member answer is read: only the number 1 is a pass; the text "1", a missing
    // status and 2 are refusals. Also the exact request the panel sends.
    void memberV3AnswerReading_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("shown");
        const QString refusedFallback = Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
        QTest::newRow("1 without message")
            << R"({"status":1})" << true << Lang::txt(QStringLiteral("onaylandi"));
        QTest::newRow("1 with message")
            << R"({"status":1,"message":"Hoş geldiniz"})" << true << "Hoş geldiniz";
        QTest::newRow("text 1") << R"({"status":"1","error":"Metin durum"})" << false
                                << "Metin durum";
        QTest::newRow("no status") << R"({"error":"Durum yok"})" << false << "Durum yok";
        QTest::newRow("2 without error") << R"({"status":2})" << false << refusedFallback;
    }

    void memberV3AnswerReading()
    {
        QFETCH(QString, result);
        QFETCH(bool, passes);
        QFETCH(QString, shown);
        QVERIFY(recordRoutes());
        routes().answerSuccess(listReply(QJsonObject{
            {QStringLiteral("v3"),
             QJsonArray{QJsonObject{{QStringLiteral("objectId"), QStringLiteral("kapi3")},
                                    {QStringLiteral("name"), QStringLiteral("Kapı 3")},
                                    {QStringLiteral("token"), QStringLiteral("tok-kapi3")}}}}}));
        auto out = std::make_shared<std::optional<QVariant>>();
        auto panel = std::make_shared<QPointer<TurnikeKullaniciKomutPaneli>>();
        auto running =
            runMemberDialog(out, m_window.get(), QStringLiteral("uye42"), nullptr, panel);
        QTRY_VERIFY(*panel);
        QVERIFY(loaded(panel->data()));
        QCOMPARE(panel->data()->entries().size(), 1);
        routes().answerSuccess(listReply(QJsonDocument::fromJson(result.toUtf8()).object()));
        QSignalSpy refused(panel->data(), &TurnikeKullaniciKomutPaneli::passRefused);
        QTest::mouseClick(panel->data()->entries().first(), Qt::LeftButton);
        if (passes) {
            QTRY_VERIFY_WITH_TIMEOUT(out->has_value(), 10000);
            QCOMPARE(out->value(), QVariant(true));
        } else {
            QVERIFY(refused.wait(10000));
            QVERIFY(!out->has_value());
            QCOMPARE(panel->data()->phase(), KomutPaneliPhase::shown);
        }
        QCOMPARE(toastTexts(), QStringList{shown});
        const testsupport::RecordedCall call = routes().last();
        QCOMPARE(call.method, QByteArray("POST"));
        QCOMPARE(call.path, QStringLiteral("stravon/turnstile/add-command-user"));
        QCOMPARE(call.body.value(QStringLiteral("userId")).toString(), QStringLiteral("uye42"));
        QCOMPARE(call.body.value(QStringLiteral("deviceId")).toString(),
                 QStringLiteral("tok-kapi3"));
        if (!passes) {
            openDialog(m_window.get())->reject();
            QTRY_VERIFY(out->has_value());
        }
    }

    // A failed list load shows the failure with "tekrar_dene" (not an empty panel); the retry
    // loads again. A reply with no turnstile shows nothing at all: no header, no failure.
    void loadOutcomes_data()
    {
        QTest::addColumn<bool>("memberPanel");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("phase");
        QTest::newRow("desk, server error")
            << false << 500 << QString() << int(KomutPaneliPhase::failed);
        QTest::newRow("member, server error")
            << true << 500 << QString() << int(KomutPaneliPhase::failed);
        QTest::newRow("desk, refused") << false << 403 << R"({"success":false,"error":"Yetki yok"})"
                                       << int(KomutPaneliPhase::failed);
        QTest::newRow("desk, both lists empty")
            << false << 200 << R"({"success":true,"result":{"v1":[],"v3":[]}})"
            << int(KomutPaneliPhase::empty);
        QTest::newRow("member, lists absent")
            << true << 200 << R"({"success":true,"result":{}})" << int(KomutPaneliPhase::empty);
    }

    void loadOutcomes()
    {
        QFETCH(bool, memberPanel);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(int, phase);
        standin::Injection injection;
        injection.method = "GET";
        injection.path =
            QStringLiteral("/api/100200/stravon-gecis-kontrol/komut-verilebilir-turnikeler");
        injection.status = status;
        if (!body.isEmpty())
            injection.body = QJsonDocument::fromJson(body.toUtf8()).object();
        injection.times = 1;
        m_server.server().inject(injection);

        QWidget *panel =
            memberPanel ? static_cast<QWidget *>(new TurnikeKullaniciKomutPaneli(kMemberWithPack))
                        : new TurnikeKomutPaneli;
        showIn(panel);
        QSignalSpy finished(panel, SIGNAL(loadFinished()));
        QVERIFY(finished.wait(10000));
        const auto phaseOf = [&] {
            return memberPanel ? static_cast<TurnikeKullaniciKomutPaneli *>(panel)->phase()
                               : static_cast<TurnikeKomutPaneli *>(panel)->phase();
        };
        QCOMPARE(int(phaseOf()), phase);
        QWidget *retry = memberPanel
                             ? static_cast<TurnikeKullaniciKomutPaneli *>(panel)->retryButton()
                             : static_cast<TurnikeKomutPaneli *>(panel)->retryButton();
        const QString failure =
            memberPanel ? static_cast<TurnikeKullaniciKomutPaneli *>(panel)->failureText()
                        : static_cast<TurnikeKomutPaneli *>(panel)->failureText();
        if (phase == int(KomutPaneliPhase::empty)) {
            // Nothing at all: no header, no failure, no spinner, no room taken.
            QVERIFY(!retry->isVisible());
            QVERIFY(failure.isEmpty());
            QVERIFY(!panel->findChild<QLabel *>(QStringLiteral("turnikeKomutTitle")));
            QCOMPARE(panel->sizeHint().height(), 0);
            return;
        }
        QVERIFY(retry->isVisible());
        QVERIFY(!failure.isEmpty());
        if (const QString renders = testsupport::renderDir(); !renders.isEmpty()) {
            m_window->grab().save(renders + QStringLiteral("/turnike-komut-hata-") +
                                  QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') +
                                  QStringLiteral(".png"));
        }
        if (!body.isEmpty())
            QCOMPARE(failure, QStringLiteral("Yetki yok"));
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(finished.wait(10000));
        QCOMPARE(phaseOf(), KomutPaneliPhase::shown);
        QVERIFY(!retry->isVisible());
        QCOMPARE(m_server.requestCount(QStringLiteral("komut-verilebilir-turnikeler"), "GET"), 2);
    }

    // Replies that arrive after their panel went: nothing is shown and nothing breaks.
    void lateRepliesChangeNothing()
    {
        // A command held while the desk's panel goes.
        {
            Wire wire;
            auto *panel = new TurnikeKomutPaneli(wire.calls());
            showIn(panel);
            QVERIFY(loaded(panel));
            wire.v3.holdNext();
            QTest::mouseClick(child(panel->card(TurnikeGeneration::v3, kV3Id), "turnikeKomutGiris"),
                              Qt::LeftButton);
            QTRY_VERIFY(wire.v3.isHolding());
            delete panel;
            wire.v3.release();
            QVERIFY(expectNothingFor(50ms, [&] { return !toasts().isEmpty(); }));
            QVERIFY(toasts().isEmpty());
        }
        // A list load held while the panel goes.
        {
            Wire wire;
            wire.load.holdNext();
            auto *panel = new TurnikeKomutPaneli(wire.calls());
            showIn(panel);
            QTRY_VERIFY(wire.load.isHolding());
            delete panel;
            wire.load.release();
            // The released reply finds the panel gone: a bounded wait, for a fault to show.
            QTest::qWait(50);
        }
        // A member's pass held while its dialog is closed: the pass is not reported, and the
        // dialog's result stays "no choice".
        {
            auto wire = std::make_shared<Wire>();
            auto out = std::make_shared<std::optional<QVariant>>();
            auto panel = std::make_shared<QPointer<TurnikeKullaniciKomutPaneli>>();
            auto running = runMemberDialog(out, m_window.get(), kMemberWithPack, wire, panel);
            QTRY_VERIFY(*panel);
            QVERIFY(loaded(panel->data()));
            wire->v3.holdNext();
            QTest::mouseClick(panel->data()->entries().first(), Qt::LeftButton);
            QTRY_VERIFY(wire->v3.isHolding());
            openDialog(m_window.get())->reject();
            QTRY_VERIFY(out->has_value());
            QTRY_VERIFY(panel->isNull());
            wire->v3.release();
            QVERIFY(expectNothingFor(50ms, [&] { return !toasts().isEmpty(); }));
            QCOMPARE(out->value(), QVariant());
            QVERIFY(toasts().isEmpty());
        }
    }

    // The panels and the command dialog at a laptop and a narrow window, in Turkish and in
    // Arabic: cards at most 300 wide inside the window, a card busy with its command.
    void layout_data() { testsupport::addScreenRows(); }

    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        const QString renders = testsupport::renderDir();
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);

        // The desk's panel in the left column of a home screen.
        m_window->resize(size);
        m_window->setLayoutDirection(scope.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        auto *row = new QWidget;
        auto *rowLayout = new QHBoxLayout(row);
        Wire wire;
        auto *panel = new TurnikeKomutPaneli(wire.calls());
        if (size.width() >= 992) {
            panel->setFixedWidth(size.width() / 3);
            rowLayout->addWidget(panel, 0, Qt::AlignTop);
            rowLayout->addStretch(1);
        } else {
            rowLayout->addWidget(panel, 1, Qt::AlignTop);
        }
        showIn(row);
        QVERIFY(loaded(panel));
        wire.v3.holdNext();
        QTest::mouseClick(child(panel->card(TurnikeGeneration::v3, kV3Id), "turnikeKomutCiftYon"),
                          Qt::LeftButton);
        QTRY_VERIFY(wire.v3.isHolding());
        QVERIFY(laidOut(panel));
        for (QWidget *card : panel->cards()) {
            const QRect inWindow(card->mapTo(m_window.get(), QPoint()), card->size());
            QVERIFY2(card->width() <= 300, qPrintable(QString::number(card->width())));
            QVERIFY(m_window->rect().contains(inWindow));
            QWidget *name = child(card, "turnikeKomutName");
            if (name->isVisible())
                QVERIFY(name->width() >= 150);
        }
        if (!renders.isEmpty())
            m_window->grab().save(renders + QStringLiteral("/turnike-komut-paneli-") + suffix);

        // The command dialog over it.
        QTest::mouseClick(child(panel->card(TurnikeGeneration::v1, kV1Id), "turnikeKomutAyar"),
                          Qt::LeftButton);
        core::FramedDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog(m_window.get())));
        QVERIFY(laidOut(dialog));
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            if (!button->objectName().startsWith(u"turnikeKomut_"))
                continue;
            QVERIFY(button->isVisible());
            QVERIFY(button->width() >= 70);
        }
        if (!renders.isEmpty())
            dialog->grab().save(renders + QStringLiteral("/turnike-komut-dialog-") + suffix);
        dialog->reject();
        QTRY_VERIFY(openDialog(m_window.get()) == nullptr);
        wire.v3.release();
        QTRY_VERIFY(!panel->isCommandSending(kV3Id));

        // The member's panel in the facility dialog.
        auto out = std::make_shared<std::optional<QVariant>>();
        auto member = std::make_shared<QPointer<TurnikeKullaniciKomutPaneli>>();
        auto running = runMemberDialog(out, m_window.get(), kMemberWithPack, nullptr, member);
        QTRY_VERIFY(*member);
        QVERIFY(loaded(member->data()));
        // The dialog grew past the spinner it opened with: every turnstile in full view (the
        // dialog settles its size after the content, so a loaded machine may take a moment).
        for (QWidget *entry : member->data()->entries()) {
            QVERIFY(entry->isVisible());
            QVERIFY(entry->width() >= 150);
            QTRY_COMPARE(entry->visibleRegion().boundingRect().size(), entry->size());
        }
        if (!renders.isEmpty())
            openDialog(m_window.get())
                ->grab()
                .save(renders + QStringLiteral("/turnike-uye-komut-") + suffix);
        openDialog(m_window.get())->reject();
        QTRY_VERIFY(out->has_value());
    }
};

QTEST_MAIN(TurnikeKomutPaneliTest)
#include "tst_turnike_komut_paneli.moc"
