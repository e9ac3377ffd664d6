// The program's branch wiring: which branches a signed-in user may work with and which one is
// preset, and the branch-aware page frame the program installs for module pages (its error
// panel is the request error view).
#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/page/page_types.h"
#include "module/branch/branch_module.h"
#include "module/branch/public/branch_state.h"
#include "shell/api_error_widget.h"
#include "shell/app_root.h"
#include "startup/startup_fixture.h"
#include "support/signed_in_app.h"
#include "widget/branch/branch_notifier.h"
#include "widget/branch/branch_selector_widget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace core;

namespace {

ServerRecord branchRecord(const QString &id)
{
    return ServerRecord(QStringLiteral("Branch"),
                        QJsonObject{{QStringLiteral("objectId"), id},
                                    {QStringLiteral("branchName"), QString(QStringLiteral("Şube ") + id)}});
}

QStringList ids(const QList<ServerRecord> &records)
{
    QStringList out;
    for (const ServerRecord &record : records)
        out.append(record.objectId());
    return out;
}

QCoro::Task<RestResult> failedLoad(int *loads)
{
    ++*loads;
    RestResult failed = RestResult::failure(QStringLiteral("Şube listesi alınamadı"));
    co_return failed;
}

} // namespace

class TestBranchStart : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupContext> m_context;

private slots:
    void init() { m_context = std::make_unique<StartupContext>(); }
    void cleanup() { m_context.reset(); }

    void branchesForUser_data()
    {
        QTest::addColumn<QStringList>("club");
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("preset");

        const QStringList abc{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        const auto grants = [](std::initializer_list<std::pair<const char *, bool>> list) {
            QJsonObject authorities;
            for (const auto &[id, value] : list)
                authorities.insert(QStringLiteral("branch-ac-") + QLatin1String(id), value);
            return QJsonObject{{QStringLiteral("authorities"), authorities}};
        };
        QTest::newRow("administrator gets all, none preset")
            << abc << QJsonObject{{QStringLiteral("isAdmin"), true}} << abc << QString();
        QTest::newRow("manager is filtered like staff")
            << abc
            << QJsonObject{{QStringLiteral("isManager"), true},
                           {QStringLiteral("branchId"), QStringLiteral("C")}}
            << QStringList{QStringLiteral("C")} << QStringLiteral("C");
        QTest::newRow("granted two of three, server order")
            << abc << grants({{"C", true}, {"B", true}})
            << QStringList{QStringLiteral("B"), QStringLiteral("C")} << QString();
        QTest::newRow("granted one of three is not preset")
            << abc << grants({{"B", true}}) << QStringList{QStringLiteral("B")} << QString();
        QTest::newRow("false grants nothing, no home: all")
            << abc << grants({{"A", false}}) << abc << QString();
        QTest::newRow("home branch not listed: all")
            << abc << QJsonObject{{QStringLiteral("branchId"), QStringLiteral("Z")}} << abc
            << QString();
        QTest::newRow("one-branch club is preset for everyone")
            << QStringList{QStringLiteral("A")} << QJsonObject{}
            << QStringList{QStringLiteral("A")} << QStringLiteral("A");
    }

    void branchesForUser()
    {
        QFETCH(QStringList, club);
        QFETCH(QJsonObject, staff);
        QFETCH(QStringList, expected);
        QFETCH(QString, preset);
        testsupport::signInLocally(staff);
        QList<ServerRecord> all;
        for (const QString &id : club)
            all.append(branchRecord(id));
        const branch::UserBranches result = branch::branchesForUser(all);
        QCOMPARE(ids(result.tesisler), expected);
        QCOMPARE(result.tesis ? result.tesis->objectId() : QString(), preset);
    }

    // Module pages get the branch frame over the window's one branch state; a failed load shows
    // the request error view around the retry button.
    void programInstallsBranchFrameWithErrorView()
    {
        auto &c = AppContext::instance();
        c.extraModule.clear();
        c.extraModule.push_back(std::make_unique<branch::BranchModule>());
        app::installShell();
        QVERIFY(!branch::branchNotifier());
        shell::AppNotifiers notifiers;
        QVERIFY(branch::branchNotifier());

        BranchSelectorArgs args;
        int loads = 0;
        args.query = [&loads](std::optional<ServerRecord>) { return failedLoad(&loads); };
        args.body = [](Context, QJsonObject) { return new QLabel(QStringLiteral("gövde")); };
        std::unique_ptr<QWidget> page(c.pageFactories.branchSelector(std::move(args)));
        auto *frame = qobject_cast<widget::BranchSelectorWidget *>(page.get());
        QVERIFY(frame);
        QTRY_COMPARE_WITH_TIMEOUT(frame->state(), widget::BranchSelectorWidget::State::Error, 5000);
        QVERIFY(qobject_cast<shell::ApiErrorWidget *>(frame->content()));
        QCOMPARE(loads, 1);

        // The current branch changing reloads the frame.
        branch::branchNotifier()->setTesis(branchRecord(QStringLiteral("B")));
        QTRY_COMPARE_WITH_TIMEOUT(loads, 2, 5000);
    }
};

QTEST_MAIN(TestBranchStart)
#include "tst_branch_start.moc"
