// The lock edit form: the stored group kept when the groups could not be loaded (with the
// failure and its retry on screen) or when the stored group is not in the list; a chosen group,
// and a chosen " - ", sent; the broken box sent as "isBroken"; end to end over the stand-in the
// lock keeps its group through an edit that could not show it.

#include "lock_test_calls.h"
#include "module/cabinet/view/setting/kilit_guncelle.h"
#include "support/test_app.h"

#include <QJsonArray>
#include <QTest>

using namespace cabinet;
using cabinettest::answerWith;
using cabinettest::groupsOf;
using testsupport::Staff;
using testsupport::TestApp;

namespace {

// The stored record says "broken", while the form sends "isBroken"; the tests below rely on that
// difference. An empty `group` stands for a lock without one.
core::ServerRecord lockWithGroup(const QString &group)
{
    return core::ServerRecord("kilit",
                              {{"objectId", "k1"}, {"userGroupId", group}, {"broken", false}});
}

} // namespace

class TestKilitGuncelle : public QObject
{
    Q_OBJECT

    TestApp m_app;

private slots:
    // Qt Test runs this after each data row as well as after each test, so every row has to sign
    // in again.
    void cleanup() { m_app.reset(); }

    // Only the last row offers "g1", the group the lock holds, so only there does the untouched
    // form send a group. The middle row loads without an error and still must send none.
    void groupKeptUnlessChanged_data()
    {
        QTest::addColumn<bool>("loadFails");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<bool>("sendsGroup");
        QTest::newRow("failed load") << true << QStringList{} << false;
        QTest::newRow("stored group missing") << false << QStringList{"g2"} << false;
        QTest::newRow("stored group listed") << false << QStringList{"g1", "g2"} << true;
    }
    void groupKeptUnlessChanged()
    {
        QFETCH(bool, loadFails);
        QFETCH(QStringList, offered);
        QFETCH(bool, sendsGroup);
        QVERIFY(m_app.signIn(Staff::admin(), {.language = {}}));
        LockEditCalls calls;
        // The row's values are captured by copy, so the answer does not depend on this function's
        // locals. Only `groups` is filled in, since this test never saves.
        calls.groups = [loadFails, offered] {
            return answerWith(loadFails
                                  ? core::RestResult::failure(QStringLiteral("Gruplar alınamadı."))
                                  : groupsOf(offered));
        };
        KilitGuncelle form(lockWithGroup("g1"), calls);
        QTRY_VERIFY(!form.isLoading());
        QCOMPARE(bool(form.groupError()), loadFails);
        const KilitDurum state = form.state();
        // `userGroupId` has three states: no value leaves the group out, a null value means " - "
        // was chosen, and a text is the chosen group's id.
        QCOMPARE(state.userGroupId.has_value(), sendsGroup);
        if (sendsGroup)
            QCOMPARE(state.userGroupId->toString(), QStringLiteral("g1"));
        // Choosing " - " on purpose sends no group.
        form.setGroup(std::nullopt);
        // In the first two rows this goes from no value to a null one, which tells a deliberate "
        // - " from a group that could not be shown. The value must be known to exist before the
        // next line reads it.
        QVERIFY(form.state().userGroupId.has_value());
        QVERIFY(form.state().userGroupId->isNull());
    }

    void brokenSentAsIsBroken()
    {
        QVERIFY(m_app.signIn(Staff::admin(), {.language = {}}));
        LockEditCalls calls;
        calls.groups = [] { return answerWith(groupsOf({})); };
        KilitGuncelle form(lockWithGroup(""), calls);
        QTRY_VERIFY(!form.isLoading());
        // The record starts with "broken" false, so a true below can only come from this call.
        form.setBroken(true);
        QVERIFY(form.state().isBroken);
        // A missing key reads as false in `QJsonObject`, so a body using another name for the
        // field fails here.
        QVERIFY(
            CabinetPanelApi::durumBody(form.state()).value(QStringLiteral("isBroken")).toBool());
    }

    void storedGroupSurvivesOverTheStandIn()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}, {.language = {}}));
        const QString club = testsupport::StandinFixture::kDemoAccountNo;
        LockEditCalls calls = lockEditCalls();
        calls.groups = [] {
            return answerWith(core::RestResult::failure(QStringLiteral("Gruplar alınamadı.")));
        };
        KilitGuncelle form(core::ServerRecord("kilit", {{"objectId", "kilitM06"},
                                                        {"userGroupId", "grupKurumsal"},
                                                        {"isVip", true},
                                                        {"gender", "woman"}}),
                           calls);
        QTRY_VERIFY(!form.isLoading());
        bool answered = false;
        // The form and the flag are passed as parameters because a coroutine copies those into its
        // frame. Captures would live in the temporary lambda, which is gone after this statement
        // while the save may still be suspended.
        auto saving = [](KilitGuncelle *form, bool *answered) -> QCoro::Task<> {
            QCoro::Task<> pending = form->save();
            co_await std::move(pending);
            *answered = true;
        }(&form, &answered);
        // The flag is set only after `save()` has finished, so the store is not read before the
        // edit has been answered.
        QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
        const auto stored = m_app->standin().store().get(club, "CabinetKilit", "kilitM06");
        QCOMPARE(stored->fields.value("userGroupId").toString(), QStringLiteral("grupKurumsal"));
        QCOMPARE(stored->fields.value("gender").toString(), QStringLiteral("woman"));
    }
};

QTEST_MAIN(TestKilitGuncelle)
#include "tst_kilit_guncelle.moc"
