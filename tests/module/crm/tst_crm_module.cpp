// What the CRM module registers: the 89 permission entries in the editor's order (one code
// twice), their label keys, the representative role, the undeclared keys that only "crm-full",
// managers and administrators pass, the reminder bell's badge per count and its dialog, and the
// start-up hook that takes the session's reminder count.

#include "core/app_context.h"
#include "core/session/account_model.h"
#include "core/session/permission_rule.h"
#include "module/crm/crm_module.h"
#include "module/crm/view/reminder_bell.h"
#include "page/framed_dialog.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace testsupport;

class TestCrmModule : public QObject
{
    Q_OBJECT

private slots:
    void permissionEntries()
    {
        const crm::CrmModule module;
        const QList<core::CoreAuthModel> entries = module.authorizations();
        QCOMPARE(entries.size(), 89);
        QCOMPARE(entries.at(11).code, QStringLiteral("musteriHavuzu"));
        QCOMPARE(entries.at(52).code, QStringLiteral("musteriHavuzu"));
        int twice = 0;
        for (const core::CoreAuthModel &entry : entries)
            twice += entry.code == u"musteriHavuzu" ? 1 : 0;
        QCOMPARE(twice, 2);
        QCOMPARE(entries.at(1).name, QStringLiteral("rl_home_content"));
        QCOMPARE(entries.at(5).name, QStringLiteral("rl_lead_kanbanoard"));
        QCOMPARE(entries.at(0).authGroup, core::CoreAuthModelGroup::tumu);
        const QList<core::CoreAuthModel> staff = module.staffAuthorizations();
        QCOMPARE(staff.size(), 1);
        QCOMPARE(staff.first().code, QStringLiteral("isTemsilci"));
        QVERIFY(bool(staff.first().getUserAuthPage));
    }

    void undeclaredKeys_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("passes");
        QJsonObject allDeclared{{QStringLiteral("isStaff"), true}};
        QJsonObject authorities;
        for (const QString &code : crm::crmPermissionCodes())
            authorities.insert(QStringLiteral("crm-") + code, true);
        allDeclared.insert(QStringLiteral("authorities"), authorities);
        QTest::newRow("every declared key") << allDeclared << false;
        QTest::newRow("crm-full")
            << QJsonObject{{QStringLiteral("authorities"),
                            QJsonObject{{QStringLiteral("crm-full"), true}}}}
            << true;
        QTest::newRow("manager") << QJsonObject{{QStringLiteral("isManager"), true}} << true;
        QTest::newRow("administrator") << QJsonObject{{QStringLiteral("isAdmin"), true}} << true;
    }

    void undeclaredKeys()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, passes);
        auto app = SignedInApp::local(staff);
        for (const char *key : {"profileLeads", "satisTemsilciGuncelle", "tumGorusmeKayitlari",
                                "webFormDuzenleme", "karaliste", "leadTemsilciEtkilesimleri",
                                "riskliMusteriler", "sadikMusteriler", "profilKullaniciNotlari",
                                "satisTemsilcileriGuncelle"}) {
            QVERIFY(!crm::crmPermissionCodes().contains(QString::fromLatin1(key)));
            QCOMPARE(!core::AccountService::yetkiHatasi(QStringLiteral("crm"),
                                                        QString::fromLatin1(key)),
                     passes);
        }
    }

    void bellBadge_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("badge");
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("-3") << -3 << QString();
        QTest::newRow("1") << 1 << QStringLiteral("1");
        QTest::newRow("999") << 999 << QStringLiteral("999");
        QTest::newRow("1000") << 1000 << QStringLiteral("999+");
        QTest::newRow("5000") << 5000 << QStringLiteral("999+");
    }

    void bellBadge()
    {
        QFETCH(int, count);
        QFETCH(QString, badge);
        auto app = SignedInApp::local(Staff::admin());
        core::AccountNotifier &notifier = core::AppContext::instance().accountNotifier;
        QWidget window;
        crm::CrmModule module;
        const auto items = module.appBarItems();
        QCOMPARE(items.size(), 1);
        QVERIFY(!items.first().isHide());
        auto *bell = qobject_cast<crm::ReminderBell *>(items.first().builder(&window));
        QVERIFY(bell);
        notifier.setHaritlatmaSayisi(count);
        QCOMPARE(bell->badgeText(), badge);
        QCOMPARE(bell->badge()->isHidden(), badge.isEmpty());
        notifier.setHaritlatmaSayisi(0);
    }

    void bellOpensRemindersAndKeepsTheCount()
    {
        auto app = SignedInApp::local(Staff::admin());
        core::AccountNotifier &notifier = core::AppContext::instance().accountNotifier;
        notifier.setHaritlatmaSayisi(4);
        QWidget window;
        window.resize(900, 700);
        crm::ReminderBell bell(notifier, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bell.click();
        core::FramedDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = window.findChild<core::FramedDialog *>()) != nullptr);
        QTRY_VERIFY(dialog->findChild<QWidget *>(QStringLiteral("notBuiltPanel")));
        dialog->closeWith({});
        QCOMPARE(notifier.hatirlatmaSayisi, 4);
        notifier.setHaritlatmaSayisi(0);
    }

    void startUpTakesTheSessionCount_data()
    {
        QTest::addColumn<QJsonObject>("result");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("throws");
        QTest::newRow("given") << QJsonObject{{QStringLiteral("hatirlatmaSayisi"), 7}} << 7 << false;
        QTest::newRow("absent") << QJsonObject{} << 0 << false;
        QTest::newRow("text") << QJsonObject{{QStringLiteral("hatirlatmaSayisi"), QStringLiteral("7")}}
                              << 0 << true;
        QTest::newRow("fraction") << QJsonObject{{QStringLiteral("hatirlatmaSayisi"), 2.5}} << 0
                                  << true;
    }

    void startUpTakesTheSessionCount()
    {
        QFETCH(QJsonObject, result);
        QFETCH(int, count);
        QFETCH(bool, throws);
        auto app = SignedInApp::local(Staff::admin());
        core::AccountNotifier &notifier = core::AppContext::instance().accountNotifier;
        notifier.resetSilently();
        QSignalSpy changed(&notifier, &core::ChangeNotifier::changed);
        crm::CrmModule module;
        core::RestResult session = core::RestResult::ok();
        session.result = result;
        bool thrown = false;
        QCoro::waitFor([](crm::CrmModule &m, core::RestResult s, bool &failed) -> QCoro::Task<> {
            try {
                QCoro::Task<> hook = m.startUpFunctionSync(nullptr, s);
                co_await std::move(hook);
            } catch (const std::exception &) {
                failed = true;
            }
        }(module, session, thrown));
        QCOMPARE(thrown, throws);
        QCOMPARE(notifier.hatirlatmaSayisi, count);
        // The same count again notifies nobody.
        if (!throws) {
            QCoro::waitFor(module.startUpFunctionSync(nullptr, session));
            QCOMPARE(changed.count(), count == 0 ? 0 : 1);
        }
    }
};

QTEST_MAIN(TestCrmModule)
#include "tst_crm_module.moc"
