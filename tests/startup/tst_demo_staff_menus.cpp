// The demo club's staff user is a receptionist: signed in through the program's own login, with
// the record the server holds, the turnstile, till, finance and locker menus are offered to it.
// Guards the fault that the seeded user saw only the customers and could not try reception.
#include "app/app_assembly.h"
#include "core/module/module_manager.h"
#include "support/signed_in_app.h"

#include <QTest>

using testsupport::SignedInApp;
using testsupport::StandinFixture;

class TestDemoStaffMenus : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;
    QStringList m_offered;

private slots:
    void initTestCase()
    {
        m_app = std::make_unique<SignedInApp>(
            SignedInApp::Options{.signedIn = false, .startServer = true});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        QVERIFY(m_app->logIn(StandinFixture::kStaffEmail));
        app::appendModules();
        for (const auto &module : core::ModuleManager::extraModule()) {
            for (const core::AppModuleNavButonModel &button : module->mainNavButonlari()) {
                if (!button.isTitle && !button.isHide())
                    m_offered.append(button.key);
            }
        }
    }
    void cleanupTestCase() { m_app.reset(); }

    void receptionMenusAreOffered_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("turnstiles and kiosk") << "gecis_kontrol";
        QTest::newRow("till (shop)") << "market_home";
        QTest::newRow("finance") << "finansal";
        QTest::newRow("lockers") << "cabinet";
        QTest::newRow("customers") << "musteriler";
    }
    void receptionMenusAreOffered()
    {
        QFETCH(QString, key);
        QVERIFY2(m_offered.contains(key), qPrintable(m_offered.join(u',')));
    }
};

QTEST_MAIN(TestDemoStaffMenus)
#include "tst_demo_staff_menus.moc"
