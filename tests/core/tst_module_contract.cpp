// Permission labels, module permission checks and the schedule patterns of the workflow registry.
#include "core/module/app_module.h"
#include "core/module/workflow_manager.h"
#include "fake_module.h"
#include "fresh_context.h"
#include "support/signed_in_app.h"

#include <QJsonObject>
#include <QTest>

using namespace core;
using testsupport::signInLocally;

// Small tables check three sets of rules: how a CoreAuthModel turns a code into its label, when a
// module reports a permission as missing, and which schedule patterns a CroneLimit lets through.
// The permission rows sign in with a made-up staff record and ask a FakeModule, so the answer
// depends on the record and the module's name. Each test and each table row runs between init()
// and cleanup(), with a FreshContext of its own.
class TestModuleContract : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_context.emplace(); }
    void cleanup() { m_context.reset(); }

    // The label is "rl_" and the code in lower case, with an underscore before a capital that
    // follows a lower-case letter. No underscore is added at the start or after a capital, a digit
    // or an underscore: "rapor2Gun" gives "rl_rapor2gun". Turkish letters count as letters for
    // this rule and end up as plain Latin ones.
    void defaultLabel_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("camel") << "sonVerilenPlanlar"
                               << "rl_son_verilen_planlar";
        QTest::newRow("leading capital") << "PanelShow"
                                         << "rl_panel_show";
        QTest::newRow("capital I") << "UserQuery"
                                   << "rl_user_query";
        QTest::newRow("all capitals") << "ABC"
                                      << "rl_abc";
        QTest::newRow("capital after digit") << "rapor2Gun"
                                             << "rl_rapor2gun";
        QTest::newRow("capital after underscore") << "st_User"
                                                  << "rl_st_user";
        QTest::newRow("turkish capital Ç") << QString::fromUtf8("kasaÇıkış") << "rl_kasa_cikis";
        QTest::newRow("turkish capital İ") << QString::fromUtf8("odemeİptal") << "rl_odeme_iptal";
        // Each capital here follows a lower-case letter, so a, Ş, b, Ü, c, Ö, d, Ğ becomes
        // a_sb_uc_od_g.
        QTest::newRow("turkish capitals ŞÜÖĞ")
            << QString::fromUtf8("aŞbÜcÖdĞ") << "rl_a_sb_uc_od_g";
        QTest::newRow("after turkish lower") << QString::fromUtf8("ışıkYak") << "rl_isik_yak";
    }
    void defaultLabel()
    {
        QFETCH(QString, code);
        QFETCH(QString, label);
        const CoreAuthModel model(code);
        QCOMPARE(model.name, label);
        QCOMPARE(model.authGroup, CoreAuthModelGroup::tumu);
        QCOMPARE(model.iconType, CoreAuthIconType::standart);
    }

    // A name given in the options gets neither the prefix nor any other change.
    void explicitNameIsKept()
    {
        CoreAuthModel::Options options;
        options.name = QStringLiteral("kasiyer");
        QCOMPARE(CoreAuthModel("Cashier", options).name, QStringLiteral("kasiyer"));
    }

    // The answer is negated: true means refused. The key looked up is the module's name, a hyphen
    // and the permission, here "geciskontrol-turnike"; "geciskontrol-full" opens the module's
    // permissions without it.
    void isNotAuthorized_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("notAuthorized");
        const QJsonObject full{{"authorities", QJsonObject{{"geciskontrol-full", true}}}};
        const QJsonObject keyOnly{{"authorities", QJsonObject{{"geciskontrol-turnike", true}}}};
        const QJsonObject keyFalse{{"authorities", QJsonObject{{"geciskontrol-turnike", false}}}};
        // Only a JSON boolean true grants the permission; the text "true" does not.
        const QJsonObject keyText{{"authorities", QJsonObject{{"geciskontrol-turnike", "true"}}}};
        QTest::newRow("nobody signed in") << false << QJsonObject() << true;
        QTest::newRow("administrator") << true << QJsonObject{{"isAdmin", true}} << false;
        QTest::newRow("manager") << true << QJsonObject{{"isManager", true}} << false;
        QTest::newRow("module full") << true << full << false;
        QTest::newRow("the key") << true << keyOnly << false;
        QTest::newRow("the key false") << true << keyFalse << true;
        QTest::newRow("the key as text") << true << keyText << true;
        QTest::newRow("no authorities") << true << QJsonObject() << true;
    }
    void isNotAuthorized()
    {
        QFETCH(bool, signedIn);
        QFETCH(QJsonObject, staff);
        QFETCH(bool, notAuthorized);
        // The first row skips the sign-in and so asks with nobody signed in.
        if (signedIn)
            signInLocally(staff);
        FakeModule module("geciskontrol");
        QCOMPARE(module.isNotAuthorized("turnike"), notAuthorized);
    }

    // Both hooks are called with a null context and have to run to their end; an exception from
    // either would come out of waitFor and fail the test.
    void moduleWithoutContributionsStillRunsItsHooks()
    {
        FakeModule module("empty");
        QVERIFY(module.tumIslemButtonlari().isEmpty() && module.sistemAyarSayfasi().isEmpty());
        QCoro::waitFor(module.startUpFunctionSync(nullptr, RestResult::ok()));
        QCoro::waitFor(module.startUpFunctionAsync(nullptr));
    }

    // The six fields are second, minute, hour, day, month and weekday. The daily kind accepts a
    // zero second, one fixed minute, one fixed hour and stars for the rest, with single blanks
    // between: "0 30 9 * * *" is 09:30 each day.
    void schedulePatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("daily at 09:30") << "0 30 9 * * *" << true;
        QTest::newRow("daily at 09:00") << "0 0 9 * * *" << true;
        QTest::newRow("refused list: every 2 hours") << "0 0 */2 * * *" << false;
        QTest::newRow("step in hour") << "0 0 */4 * * *" << false;
        QTest::newRow("one weekday") << "0 0 9 * * 1" << false;
        QTest::newRow("hour list") << "0 0 9,18 * * *" << false;
        QTest::newRow("five fields") << "0 9 * * *" << false;
        QTest::newRow("double blank") << "0  30 9 * * *" << false;
        QTest::newRow("seconds not zero") << "5 30 9 * * *" << false;
        QTest::newRow("any hour runs hourly") << "0 30 * * * *" << false;
        QTest::newRow("any minute runs every minute") << "0 * 9 * * *" << false;
        QTest::newRow("every second") << "* * * * * *" << false;
    }
    void schedulePatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, allowed);
        QCOMPARE(CroneLimit::dailyWithRefusedList().isPatternAllowed(pattern), allowed);
    }

    void refusedListAppliesToEveryKind()
    {
        // With the kind set to any, only the refused list can turn a pattern down.
        const CroneLimit open{CroneLimitType::any, CroneLimit::defaultRefusedPatterns()};
        // A pattern added to or taken from the default list has to be counted here too.
        QCOMPARE(CroneLimit::defaultRefusedPatterns().size(), 11);
        for (const QString &pattern : CroneLimit::defaultRefusedPatterns())
            QVERIFY2(!open.isPatternAllowed(pattern), qPrintable(pattern));
        // The daily kind refuses this pattern and the next one in the table above; neither is on
        // the list, so here they pass.
        QVERIFY(open.isPatternAllowed("0 30 * * * *"));
        QVERIFY(open.isPatternAllowed("0 0 9 * * 1"));
    }

    void operatorsPerType()
    {
        QCOMPARE(operatorsFor(TriggerValueType::stringList),
                 QList<RuleOperator>{RuleOperator::contains});
        QCOMPARE(operatorsFor(TriggerValueType::date).size(), 3);
        // The name is "bool", not the enumerator's "boolean".
        QCOMPARE(triggerValueTypeName(TriggerValueType::boolean), QStringLiteral("bool"));
    }

private:
    // Optional, so that it can be built and destroyed around each test while the test object lives
    // through the whole run.
    std::optional<FreshContext> m_context;
};

QTEST_MAIN(TestModuleContract)
#include "tst_module_contract.moc"
