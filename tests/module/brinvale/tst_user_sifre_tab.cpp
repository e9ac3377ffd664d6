// The password tab: the checks before anything is asked (user name, length before match,
// trimming), an administrator's login kept from everyone but administrators, and the save
// against the stand-in with what stays in the form afterwards.
//
// The end-to-end saves by a manager need the stand-in's password route to let managers and
// "brinvale-updatePassword" holders change staff logins (see the report to the lead); the saves
// by the administrator and every refusal pass without it.
#include "core/i18n/lang.h"
#include "kart_test_helpers.h"
#include "module/brinvale/view/profile/user_sifre_tab.h"
#include "standin/record_store.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "widget/model/text_controller.h"

#include <QTest>

using brinvale::SifreRefusal;
using brinvale::UserSifreTab;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

Q_DECLARE_METATYPE(SifreRefusal)

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

core::ServerRecord userRecord(const QString &id, const QJsonObject &fields = {})
{
    QJsonObject all = fields;
    all.insert(QStringLiteral("objectId"), id);
    return core::ServerRecord(QStringLiteral("_User"), all);
}

QString storedUsername(SignedInApp &app, const QString &id)
{
    const auto record = app.standin().store().get(kDemo, QStringLiteral("_User"), id);
    return record ? record->fields.value(QStringLiteral("username")).toString() : QString();
}

} // namespace

class TestUserSifreTab : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;

    void fill(UserSifreTab &tab, const QString &username, const QString &password,
              const QString &repetition)
    {
        tab.usernameField()->setText(username);
        tab.passwordField()->setText(password);
        tab.repetitionField()->setText(repetition);
    }

private slots:
    void cleanup() { m_app.reset(); }

    void checks_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repetition");
        QTest::addColumn<SifreRefusal>("refusal");
        QTest::newRow("4 characters") << "kapi"
                                      << "abcd"
                                      << "abcd" << SifreRefusal::None;
        QTest::newRow("3 characters") << "kapi"
                                      << "abc"
                                      << "abc" << SifreRefusal::TooShort;
        QTest::newRow("3 characters padded") << "kapi"
                                             << "  abc "
                                             << "  abc " << SifreRefusal::TooShort;
        QTest::newRow("length before match") << "kapi"
                                             << "ab"
                                             << "xyzw" << SifreRefusal::TooShort;
        QTest::newRow("trimmed match") << "kapi"
                                       << " abcd"
                                       << "abcd  " << SifreRefusal::None;
        QTest::newRow("mismatch") << "kapi"
                                  << "abcd"
                                  << "abce" << SifreRefusal::Mismatch;
        QTest::newRow("empty user name") << "   "
                                         << "abcd"
                                         << "abcd" << SifreRefusal::EmptyUsername;
    }
    void checks()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, repetition);
        QFETCH(SifreRefusal, refusal);
        m_app = SignedInApp::local(Staff::manager());
        QCOMPARE(brinvale::checkCredentials(userRecord(QStringLiteral("u2")), username, password,
                                            repetition),
                 refusal);

        // The tab shows the refusal as its toast and asks nothing.
        UserSifreTab tab(userRecord(QStringLiteral("u2")));
        tab.show();
        fill(tab, username, password, repetition);
        tab.save();
        if (refusal == SifreRefusal::None) {
            QVERIFY(karttest::answerConfirmation(false));
            QVERIFY(!tab.isLoading());
        } else {
            QCOMPARE(testsupport::toastTexts(&tab),
                     QStringList{core::Lang::txt(brinvale::refusalKey(refusal))});
            QVERIFY(!karttest::openConfirmDialog(50));
        }
    }

    // Only an administrator changes an administrator's login: the tab shows a notice instead of
    // the form to everyone else, and would refuse a save all the same.
    void administratorTarget()
    {
        const core::ServerRecord target =
            userRecord(QStringLiteral("a2"), {{QStringLiteral("isAdmin"), true}});
        for (const Staff &who :
             {Staff::manager(), Staff().grant(QStringLiteral("brinvale-updatePassword")),
              Staff().grant(QStringLiteral("brinvale-full"))}) {
            m_app = SignedInApp::local(who);
            UserSifreTab tab(target);
            QVERIFY(tab.isLocked());
            QVERIFY(!tab.findChild<QWidget *>(QStringLiteral("kullaniciAdi")));
            QCOMPARE(brinvale::checkCredentials(target, QStringLiteral("kapi"),
                                                QStringLiteral("abcd"), QStringLiteral("abcd")),
                     SifreRefusal::AdminTarget);
        }
        m_app = SignedInApp::local(Staff::admin());
        UserSifreTab tab(target);
        QVERIFY(!tab.isLocked());
        QVERIFY(tab.findChild<QWidget *>(QStringLiteral("kullaniciAdi")));
    }

    // An administrator's save: sent trimmed, the passwords emptied, the user name kept; the new
    // password signs in.
    void saveAsAdministrator()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        UserSifreTab tab(userRecord(StandinFixture::kStaffUserId,
                                    {{QStringLiteral("username"), StandinFixture::kStaffEmail}}));
        tab.show();
        QCOMPARE(tab.usernameField()->text(), StandinFixture::kStaffEmail);
        fill(tab, QStringLiteral("  kasa.personeli "), QStringLiteral(" Yeni-Sifre-9 "),
             QStringLiteral("Yeni-Sifre-9"));
        tab.save();
        QVERIFY(karttest::answerConfirmation(true));
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::toastTexts(&tab).contains(
                                     core::Lang::txt(QStringLiteral("bilgiler_guncellendi"))),
                                 karttest::kWait);
        QVERIFY(!tab.isLoading());
        QCOMPARE(tab.passwordField()->text(), QString());
        QCOMPARE(tab.repetitionField()->text(), QString());
        QCOMPARE(tab.usernameField()->text(), QStringLiteral("  kasa.personeli "));
        QCOMPARE(storedUsername(*m_app, StandinFixture::kStaffUserId),
                 QStringLiteral("kasa.personeli"));
        m_app->signOut();
        QVERIFY(m_app->logIn(QStringLiteral("kasa.personeli"), QStringLiteral("Yeni-Sifre-9")));
    }

    // Declining sends nothing; a refused save keeps everything typed and shows the server's text.
    void declineAndRefusal()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        UserSifreTab tab(userRecord(QStringLiteral("userSube01")));
        tab.show();
        fill(tab, QStringLiteral("sube.yeni"), QStringLiteral("abcd1"), QStringLiteral("abcd1"));
        const int before =
            m_app->standin().requestCount(QStringLiteral("password-update/userSube01"));
        tab.save();
        QVERIFY(karttest::answerConfirmation(false));
        QVERIFY(!tab.isLoading());
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("password-update/userSube01")),
                 before);

        // Another user's login: refused with 409.
        fill(tab, StandinFixture::kStaffEmail, QStringLiteral("abcd1"), QStringLiteral("abcd1"));
        tab.save();
        QVERIFY(karttest::answerConfirmation(true));
        QTRY_COMPARE_WITH_TIMEOUT(
            m_app->standin().requestCount(QStringLiteral("password-update/userSube01")), before + 1,
            karttest::kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!tab.isLoading(), karttest::kWait);
        QCOMPARE(tab.usernameField()->text(), StandinFixture::kStaffEmail);
        QCOMPARE(tab.passwordField()->text(), QStringLiteral("abcd1"));
        QCOMPARE(tab.repetitionField()->text(), QStringLiteral("abcd1"));
        QVERIFY(!testsupport::toastTexts(&tab).contains(
            core::Lang::txt(QStringLiteral("bilgiler_guncellendi"))));
        QCOMPARE(storedUsername(*m_app, QStringLiteral("userSube01")),
                 QStringLiteral("sube@demo.club"));
    }

    // A manager changes a staff member's login (the stand-in rule the lead is adding), but the
    // server refuses a manager who asks for an administrator's all the same.
    void managerOnServer()
    {
        m_app = SignedInApp::withServer(Staff::manager(), {.userId = QStringLiteral("userSube01")});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        m_app->standin().store().update(kDemo, QStringLiteral("_User"),
                                        QStringLiteral("userSube01"),
                                        {{QStringLiteral("isManager"), true}});
        UserSifreTab tab(userRecord(StandinFixture::kStaffUserId));
        tab.show();
        fill(tab, QStringLiteral("kasa.iki"), QStringLiteral("Yeni-Sifre-8"),
             QStringLiteral("Yeni-Sifre-8"));
        tab.save();
        QVERIFY(karttest::answerConfirmation(true));
        QTRY_COMPARE_WITH_TIMEOUT(storedUsername(*m_app, StandinFixture::kStaffUserId),
                                  QStringLiteral("kasa.iki"), karttest::kWait);

        // A record that does not say it is an administrator's reaches the server, which knows.
        UserSifreTab adminTab(userRecord(StandinFixture::kAdminUserId));
        adminTab.show();
        fill(adminTab, QStringLiteral("ele.gecirildi"), QStringLiteral("Yeni-Sifre-7"),
             QStringLiteral("Yeni-Sifre-7"));
        adminTab.save();
        QVERIFY(karttest::answerConfirmation(true));
        QTRY_COMPARE_WITH_TIMEOUT(m_app->standin().requestCount(QStringLiteral("password-update/") +
                                                                StandinFixture::kAdminUserId),
                                  1, karttest::kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!adminTab.isLoading(), karttest::kWait);
        QCOMPARE(storedUsername(*m_app, StandinFixture::kAdminUserId), StandinFixture::kAdminEmail);
        QCOMPARE(adminTab.passwordField()->text(), QStringLiteral("Yeni-Sifre-7"));
    }
};

QTEST_MAIN(TestUserSifreTab)
#include "tst_user_sifre_tab.moc"
