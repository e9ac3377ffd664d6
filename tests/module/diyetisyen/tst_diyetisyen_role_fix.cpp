// The dietitian's branches in the permission editor: nothing for a staff user who is no
// dietitian, one box per branch ticked as the user record holds it, a change sent at once and
// the boxes then following the server; a refused change shows the server's message and the box
// falls back after the reload.
#include "core/i18n/lang.h"
#include "module/diyetisyen/view/page/diyetisyen_role_fix.h"
#include "page/manager.h"
#include "support/test_app.h"
#include "widget/dialog/toast.h"
#include "widget/input/s_date_input.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QTest>

using namespace diyetisyen;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

// The tests address the boxes by position in this list: 0 is subeMerkez, 1 is subeAtashr and 2 is
// a branch without a name.
QList<core::ServerRecord> branches()
{
    return {core::ServerRecord("Sube", {{"objectId", "subeMerkez"}, {"branchName", "Kadıköy"}}),
            core::ServerRecord("Sube", {{"objectId", "subeAtashr"}, {"branchName", "Ataşehir"}}),
            core::ServerRecord("Sube", {{"objectId", "subeBostnc"}})};
}

} // namespace

class TestDiyetisyenRoleFix : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;

    // Reads the record straight from the server's store and not through a request, so it shows
    // what is really held there. The id must exist, as the result is used unchecked.
    core::ServerRecord stored(const QString &id)
    {
        const auto record = m_standin->store().get(StandinFixture::kDemoAccountNo, "_User", id);
        return core::ServerRecord("_User", record->toJson());
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanupTestCase() { m_standin.reset(); }
    void init()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(),
                              .as = {.userId = StandinFixture::kAdminUserId},
                              .sharedServer = m_standin.get()}));
    }
    // The app goes but the server stays, so users created by one test are still there in the next.
    // The tests give them different usernames.
    void cleanup() { m_app.reset(); }

    // The record has a branch assignment but neither isStaff nor isDietician. The assignment alone
    // must not bring up any box.
    void nothingForOtherStaff()
    {
        const core::ServerRecord trainer(
            "_User", {{"objectId", "x"},
                      {"diyetisyenSubeler", QJsonArray{QJsonObject{{"branchId", "subeMerkez"}}}}});
        DiyetisyenRoleFix panel(trainer, branches(), {}, {});
        QVERIFY(panel.checkboxes().isEmpty());
    }

    void branchesFollowTheServer()
    {
        // Created directly in the store, past the server's own checks. One of the two assignments,
        // subeBaska, is not in branches() and so gets no box.
        const auto record = m_standin->store().create(
            StandinFixture::kDemoAccountNo, "_User",
            {{"isStaff", true},
             {"isDietician", true},
             {"username", "diyet.panel"},
             {"diyetisyenSubeler", QJsonArray{QJsonObject{{"branchId", "subeAtashr"}},
                                              QJsonObject{{"branchId", "subeBaska"}}}}});
        // Counts how often the panel asks for the record, to show that one change leads to one
        // reload.
        int reloads = 0;
        auto reload = [this, &reloads,
                       id = record.objectId]() -> QCoro::Task<std::optional<core::ServerRecord>> {
            ++reloads;
            co_return stored(id);
        };
        DiyetisyenRoleFix panel(stored(record.objectId), branches(), {}, reload);
        QCOMPARE(panel.checkboxes().size(), 3);
        QVERIFY(!panel.checkboxes()[0]->value());
        QVERIFY(panel.checkboxes()[1]->value());
        // The branch without a name still gets its box, with an empty label, so the positions of
        // the boxes keep matching the list.
        QCOMPARE(panel.checkboxes()[2]->labelButton()->text(), QString());

        // The panel turns to loading and drops its boxes before change() returns. Pointers from
        // checkboxes() must therefore be fetched again after each change.
        panel.change(0, true);
        QVERIFY(panel.isLoading());
        QVERIFY(panel.checkboxes().isEmpty());
        QTRY_VERIFY(!panel.isLoading());
        QCOMPARE(reloads, 1);
        QVERIFY(panel.checkboxes()[0]->value());
        panel.change(1, false);
        QTRY_VERIFY(!panel.isLoading());
        QVERIFY(!panel.checkboxes()[1]->value());
        // The assignment outside the user's branch list stays as it was.
        const QJsonArray held = stored(record.objectId).get("diyetisyenSubeler").toArray();
        // The user starts with subeAtashr and subeBaska. Ticking box 0 adds subeMerkez and
        // unticking box 1 takes subeAtashr away, which leaves subeBaska first and subeMerkez
        // second.
        QCOMPARE(held.size(), 2);
        QCOMPARE(held[0]["branchId"].toString(), QStringLiteral("subeBaska"));
    }

    // The new user holds no assignments, so box 0 starts unticked and must be unticked again after
    // the refusal.
    void refusedChangeShowsTheMessageAndFallsBack()
    {
        const auto record = m_standin->store().create(
            StandinFixture::kDemoAccountNo, "_User",
            {{"isStaff", true}, {"isDietician", true}, {"username", "diyet.red"}});
        // The signed-in user is no manager: the server refuses.
        m_app->signIn(Staff().grant("diyetisyen-full"), {.userId = StandinFixture::kStaffUserId});
        QWidget window;
        window.resize(600, 400);
        // Set before the change, so that the message appears in this window, where the toasts are
        // looked up below.
        core::Manager::setMainContext(&window);
        window.show();
        auto reload = [this,
                       id = record.objectId]() -> QCoro::Task<std::optional<core::ServerRecord>> {
            co_return stored(id);
        };
        // The window is the parent and deletes the panel when the test ends.
        auto *panel =
            new DiyetisyenRoleFix(stored(record.objectId), branches(), {}, reload, &window);
        panel->show();
        panel->change(0, true);
        QTRY_VERIFY(!panel->isLoading());
        QVERIFY(!panel->checkboxes()[0]->value());
        const QList<widget::Toast *> toasts = widget::ToastLayer::of(&window)->toasts();
        QVERIFY(!toasts.isEmpty());
        // The window is local to this test, so the static pointer to it must be cleared before it
        // goes out of scope.
        core::Manager::setMainContext(nullptr);
    }
};

QTEST_MAIN(TestDiyetisyenRoleFix)
#include "tst_diyetisyen_role_fix.moc"
