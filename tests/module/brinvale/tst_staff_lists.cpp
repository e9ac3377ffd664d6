// The staff lists against the stand-in: the first query's paging, the branch filter as one id
// or a JSON array text, who may open which list, and the verification revoke, whose list is
// queried again even when the server refused.
#include "core/i18n/lang.h"
#include "kart_test_helpers.h"
#include "module/brinvale/view/report/staff_list_reports.h"
#include "page/loader_dialog.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/model/report_row_model.h"
#include "report/view/report_table_view.h"
#include "standin/record_store.h"
#include "standin/test_control.h"
#include "support/loader_checks.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "widget/branch/branch_notifier.h"

#include <QJsonArray>
#include <QTest>

using brinvale::StaffListKind;
using brinvale::StaffListPage;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

core::ServerRecord branchRecord(const char *id)
{
    return core::ServerRecord(QStringLiteral("Sube"),
                              {{QStringLiteral("objectId"), QLatin1String(id)},
                               {QStringLiteral("branchName"), QLatin1String(id)}});
}

QStringList shownIds(StaffListPage &page)
{
    QStringList ids;
    for (const QJsonObject &row : page.reportPage()->engine().rowModel()->rows())
        ids.append(row.value(QStringLiteral("objectId")).toString());
    return ids;
}

bool settled(StaffListPage &page)
{
    report::ReportNotifier &engine = page.reportPage()->engine();
    return engine.ready && !engine.loading;
}

QPoint cellCentre(StaffListPage &page, int row, const QString &column)
{
    report::ReportTableView *table = page.reportPage()->table();
    const QList<report::AutoReportColumn> &columns =
        page.reportPage()->engine().rowModel()->columns();
    for (int index = 0; index < columns.size(); ++index) {
        if (columns.at(index).name == column)
            return table->visualRect(table->model()->index(row, index)).center();
    }
    return {};
}

core::LoaderDialog *loaderDialog()
{
    return testsupport::waitVisible<core::LoaderDialog>({}, karttest::kWait);
}

} // namespace

class TestStaffLists : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;
    widget::BranchNotifier m_branches;

    std::unique_ptr<StaffListPage> open(StaffListKind kind)
    {
        auto page = std::make_unique<StaffListPage>(kind, &m_branches);
        page->resize(1200, 700);
        page->show();
        return page;
    }

private slots:
    void init()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        m_branches.setTesisler(
            {branchRecord("subeMerkez"), branchRecord("subeAtashr"), branchRecord("subeBostnc")});
        m_branches.presetTesis(std::nullopt);
    }
    void cleanup() { m_app.reset(); }

    // The first query of a new list asks for 30 rows from the start; the branch goes as a JSON
    // array text when several branches are listed, as the one id when a single one is.
    void firstQueryAndBranches()
    {
        auto admins = open(StaffListKind::Adminler);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*admins), karttest::kWait);
        QCOMPARE(admins->lastQuery().limit, 30);
        QCOMPARE(admins->lastQuery().skip, 0);
        QCOMPARE(admins->lastQuery().branch, QStringLiteral("[]"));
        QCOMPARE(shownIds(*admins),
                 (QStringList{QStringLiteral("userAdmin1"), QStringLiteral("userAdmin2")}));
        QCOMPARE(admins->reportPage()->engine().rowModel()->columnCount(), 6);

        // Two branches ticked: a JSON array text, which the server filters by.
        auto staff = open(StaffListKind::Personeller);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*staff), karttest::kWait);
        staff->reportPage()->filters()->applyBranches(
            {branchRecord("subeAtashr"), branchRecord("subeBostnc")});
        staff->refresh(); // "listele"
        QTRY_VERIFY_WITH_TIMEOUT(
            staff->lastQuery().branch.startsWith(u'[') &&
                staff->lastQuery().branch.contains(QStringLiteral("subeAtashr")) && settled(*staff),
            karttest::kWait);
        QCOMPARE(staff->lastQuery().branch, QStringLiteral("[\"subeAtashr\",\"subeBostnc\"]"));
        QCOMPARE(shownIds(*staff), QStringList{StandinFixture::kStaffUserId});

        // A user with one branch: its id, not an array.
        m_branches.setTesisler({branchRecord("subeMerkez")});
        m_branches.presetTesis(branchRecord("subeMerkez"));
        auto coaches = open(StaffListKind::Antrenorler);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*coaches), karttest::kWait);
        QCOMPARE(coaches->lastQuery().branch, QStringLiteral("subeMerkez"));
        QCOMPARE(shownIds(*coaches), QStringList{QStringLiteral("userCoach1")});
    }

    // The panel users list opens with the staff list's key; the others need their own.
    void access()
    {
        m_app->signIn(Staff().grant(QStringLiteral("brinvale-personelListesi")),
                      {.userId = QStringLiteral("userSube01")});
        m_app->standin().store().update(
            kDemo, QStringLiteral("_User"), QStringLiteral("userSube01"),
            {{QStringLiteral("authorities"),
              QJsonObject{{QStringLiteral("brinvale-personelListesi"), true}}}});
        auto panel = open(StaffListKind::PanelYetkileri);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*panel), karttest::kWait);
        QVERIFY(!panel->reportPage()->engine().error.has_value());
        QVERIFY(shownIds(*panel).contains(QStringLiteral("userCoach1")));
        QCOMPARE(panel->reportPage()->engine().rowModel()->columnCount(), 5);

        auto admins = open(StaffListKind::Adminler);
        QTRY_VERIFY_WITH_TIMEOUT(!admins->reportPage()->engine().loading, karttest::kWait);
        QVERIFY(admins->reportPage()->engine().error.has_value());
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("sistem/adminler")), 0);
    }

    // The seal: cancelling sends nothing; a confirmed revoke removes the verification and the
    // list shows it; a refused one is reported and the list is queried again all the same.
    void revoke()
    {
        auto admins = open(StaffListKind::Adminler);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*admins), karttest::kWait);
        QWidget *viewport = admins->reportPage()->table()->viewport();
        const int queries = m_app->standin().requestCount(QStringLiteral("sistem/adminler"));

        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          cellCentre(*admins, 1, QStringLiteral("adminID")));
        QVERIFY(karttest::answerConfirmation(false));
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("admin/dogrulama-iptal")), 0);
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("sistem/adminler")), queries);

        // The unverified administrator's cell offers nothing.
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          cellCentre(*admins, 0, QStringLiteral("adminID")));
        QVERIFY(!karttest::openConfirmDialog(50));

        // Refused by the server: the dialog reports it, and the list is asked again.
        standin::Injection refusal;
        refusal.method = "POST";
        refusal.path = QStringLiteral("/api/") + kDemo + QStringLiteral("/admin/dogrulama-iptal");
        refusal.status = 403;
        refusal.body = {{QStringLiteral("success"), false},
                        {QStringLiteral("error"), QStringLiteral("Reddedildi")}};
        refusal.times = 1;
        m_app->standin().server().inject(refusal);
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          cellCentre(*admins, 1, QStringLiteral("adminID")));
        QVERIFY(karttest::answerConfirmation(true));
        core::LoaderDialog *dialog = loaderDialog();
        QVERIFY(dialog);
        QTRY_COMPARE_WITH_TIMEOUT(dialog->state(), core::LoaderDialogState::error, karttest::kWait);
        QVERIFY2(testsupport::failureShown(dialog).isEmpty(),
                 qPrintable(testsupport::failureShown(dialog)));
        dialog->closeButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_app->standin().requestCount(QStringLiteral("sistem/adminler")),
                                  queries + 1, karttest::kWait);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*admins), karttest::kWait);

        // Confirmed: the verification goes, the administrator right stays.
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          cellCentre(*admins, 1, QStringLiteral("adminID")));
        QVERIFY(karttest::answerConfirmation(true));
        QTRY_COMPARE_WITH_TIMEOUT(m_app->standin().requestCount(QStringLiteral("sistem/adminler")),
                                  queries + 2, karttest::kWait);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*admins), karttest::kWait);
        const QList<QJsonObject> &rows = admins->reportPage()->engine().rowModel()->rows();
        QCOMPARE(rows.size(), 2);
        QVERIFY(!rows.at(1).contains(QStringLiteral("adminID")));
    }

    // A manager sees the seal, but pressing it does nothing.
    void managerCannotRevoke()
    {
        m_app->signIn(Staff::manager(), {.userId = QStringLiteral("userAdmin1")});
        auto admins = open(StaffListKind::Adminler);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*admins), karttest::kWait);
        QCOMPARE(admins->reportPage()
                     ->engine()
                     .rowModel()
                     ->index(1, 5)
                     .data(report::ReportRowModel::CellKindRole)
                     .toInt(),
                 int(report::CellKind::Boolean));
        QTest::mouseClick(admins->reportPage()->table()->viewport(), Qt::LeftButton, {},
                          cellCentre(*admins, 1, QStringLiteral("adminID")));
        QVERIFY(!karttest::openConfirmDialog(50));
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("admin/dogrulama-iptal")), 0);
    }
};

QTEST_MAIN(TestStaffLists)
#include "tst_staff_lists.moc"
