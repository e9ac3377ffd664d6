// One permission rule: the module's own check, the page frame's check, the account service's
// check and the server's guard (which calls the same pure function) answer every case alike.
#include "core/module/app_module.h"
#include "core/session/account_model.h"
#include "core/session/permission_rule.h"
#include "page/page_mixin.h"
#include "session_test_context.h"
#include "support/signed_in_app.h"

#include <QTest>

using namespace core;

namespace {

// Drives one table of staff records through four permission checks and demands the same verdict
// from each: the pure modulePermissionGranted, AccountService::yetkiHatasi, and isNotAuthorized on
// a module and on a page. A row says whether someone is signed in, what the staff record holds and
// whether the key is granted. The record reaches the pure function as an argument, while the other
// three see it through the signed-in account. That shared state is rebuilt for every row by init
// and cleanup, so one row's sign-in cannot answer for the next.
class RuleModule final : public AppModule
{
public:
    QString moduleName() const override { return QStringLiteral("geciskontrol"); }
};

// Reports the same moduleName as RuleModule, so both look up the same authorities. It is never
// shown, which is why a null body is enough here.
class RulePage final : public PageMixin
{
public:
    QString moduleName() const override { return QStringLiteral("geciskontrol"); }
    QString titleKey() const override { return {}; }
    QList<QWidget *> navigationItems(Context) override { return {}; }
    QWidget *body(Context, BranchSelectorKey) override { return nullptr; }
};

// Values are QJsonValue rather than bool so that a row can also hold the text "true". A repeated
// key keeps its last value.
QJsonObject granting(std::initializer_list<std::pair<QString, QJsonValue>> authorities)
{
    QJsonObject map;
    for (const auto &[key, value] : authorities)
        map.insert(key, value);
    return {{QStringLiteral("objectId"), QStringLiteral("u1")},
            {QStringLiteral("authorities"), map}};
}

} // namespace

class TstPermissionRule : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_context.emplace(); }
    void cleanup() { m_context.reset(); }

    void everyCheckAgrees_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("granted"); // for the key "turnikeGecisleri" of "geciskontrol"

        // Authorities are stored as module, hyphen, key, whereas the checks are handed the module
        // and the bare key separately.
        const QString key = QStringLiteral("geciskontrol-turnikeGecisleri");
        const QString full = QStringLiteral("geciskontrol-full");
        QTest::newRow("nobody signed in") << false << QJsonObject() << false;
        QTest::newRow("administrator")
            << true << QJsonObject{{QStringLiteral("isAdmin"), true}} << true;
        QTest::newRow("manager") << true << QJsonObject{{QStringLiteral("isManager"), true}}
                                 << true;
        QTest::newRow("administrator flag as text")
            << true << QJsonObject{{QStringLiteral("isAdmin"), QStringLiteral("true")}} << false;
        QTest::newRow("the key") << true << granting({{key, true}}) << true;
        QTest::newRow("the module's full") << true << granting({{full, true}}) << true;
        // The module's full right outranks an explicit false on a single key.
        QTest::newRow("the key refused, full granted")
            << true << granting({{key, false}, {full, true}}) << true;
        QTest::newRow("the key refused") << true << granting({{key, false}}) << false;
        QTest::newRow("the key as text")
            << true << granting({{key, QStringLiteral("true")}}) << false;
        QTest::newRow("another module's full")
            << true << granting({{QStringLiteral("stock-full"), true}}) << false;
        QTest::newRow("the key without the module prefix")
            << true << granting({{QStringLiteral("turnikeGecisleri"), true}}) << false;
        QTest::newRow("no authorities") << true << QJsonObject() << false;
    }
    void everyCheckAgrees()
    {
        QFETCH(bool, signedIn);
        QFETCH(QJsonObject, staff);
        QFETCH(bool, granted);
        if (signedIn)
            testsupport::signInLocally(staff);
        const QString module = QStringLiteral("geciskontrol");
        const QString key = QStringLiteral("turnikeGecisleri");
        // The pure function knows nothing of a sign-in, so it is compared only where there is a
        // staff record to judge.
        if (signedIn)
            QCOMPARE(modulePermissionGranted(staff, module, key), granted);
        // This and the next two answer "is it refused", hence the negation.
        QCOMPARE(AccountService::yetkiHatasi(module, key), !granted);
        QCOMPARE(RuleModule().isNotAuthorized(key), !granted);
        QCOMPARE(RulePage().isNotAuthorized(key), !granted);
        // Without a key only a signed-in user is asked for.
        QCOMPARE(AccountService::yetkiHatasi(module), !signedIn);
    }

private:
    std::optional<SessionTestContext> m_context;
};

QTEST_MAIN(TstPermissionRule)
#include "tst_permission_rule.moc"
