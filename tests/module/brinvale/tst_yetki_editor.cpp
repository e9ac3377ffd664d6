// The staff permission editor's frame: which view and which tabs each kind of record and each
// signed-in user get, the small tabs, the legacy panels chosen by the record, and what a change
// of one key redraws.
#include "core/i18n/lang.h"
#include "module/brinvale/view/profile/legacy_yetki_catalogue.h"
#include "support/answer_hold.h"
#include "support/signed_in_app.h"
#include "widget/theme_fixture.h"
#include "yetki_fixture.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace yetkitest;
using brinvale::AuthorityToggle;
using testsupport::Staff;

namespace {

// Both sides of an own-record case use this id: signedIn() puts it on the signed-in user, and the
// two own-record rows of views_data() put it on the edited record. Change it in one place only and
// those rows stop showing the lock.
const QString kSignedInId = QStringLiteral("me1");

// Gives the chosen staff profile a known objectId, because the own-record lock depends on the
// signed-in user and the edited record having the same id.
QJsonObject signedIn(Staff staff)
{
    return QJsonObject(staff.set(QStringLiteral("objectId"), kSignedInId));
}

// Wraps a finished answer as a task. QCoro tasks start running when called, and there is nothing
// to await here, so the task is already complete when it is returned. The result is taken by value
// so that it lives in the coroutine's own frame.
QCoro::Task<core::RestResult> ready(core::RestResult result)
{
    co_return result;
}

// Builds the expected key list from the legacy catalogue. Lines that are not of kind row are
// skipped, and rows with a parent are skipped too unless withConditional is true. Catalogue order
// is kept, which matters because the result is compared with shownKeys() as an ordered list.
QStringList keysOf(std::span<const brinvale::LegacyYetkiLine> lines, bool withConditional)
{
    QStringList keys;
    for (const auto &line : lines)
        if (line.kind == brinvale::LegacyYetkiLine::Kind::row && (withConditional || !line.parent))
            keys.append(line.keyText());
    return keys;
}

} // namespace

// Each test signs a user in, builds an Editor around a hand-made record and reads back what the
// widget shows. No server is started: where a test saves a key, it gives the notifier its own
// saver and reader. A new state of the record is otherwise brought in with reread().
class TestYetkiEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;

private slots:
    // Qt Test calls this before every data row as well as every plain test, so each row gets a
    // theme of its own.
    void init() { m_theme = std::make_unique<ThemeFixture>(); }
    // This also runs after a failed check, so a signed-in user does not leak into the next row.
    // The editors are locals of the test functions and are already gone when the theme is
    // released.
    void cleanup()
    {
        testsupport::signOutLocally();
        m_theme.reset();
    }

    // Each row pairs a signed-in user with an edited record. The view column also takes "admin", a
    // state with no lock, no verified box and no tab row, recognised by its single Admin toggle.
    // An empty tabs list means that the tab row is hidden, not that the page is empty.
    void views_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<bool>("v1Mode");
        QTest::addColumn<QString>("view"); // "lock", "verified", "tabs"
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("keys");

        const QJsonObject staff{{"isStaff", true}};
        const QJsonObject staffCoach{{"isStaff", true}, {"isCoach", true}};
        const QStringList adminTabs{"panel", "personel", "ozel", "super", "v1"};
        // The own-record check comes before the record's role: a staff record that would otherwise
        // get tabs shows only the lock. The page still reads "panel" because the notifier's page
        // is independent of the view drawn.
        QTest::newRow("own record")
            << signedIn(Staff::admin()) << QJsonObject{{"objectId", kSignedInId}, {"isStaff", true}}
            << false << "lock" << QStringList() << "panel" << QStringList();
        QTest::newRow("own record of an administrator")
            << signedIn(Staff::admin()) << QJsonObject{{"objectId", kSignedInId}, {"isAdmin", true}}
            << false << "lock" << QStringList() << "panel" << QStringList();
        // An administrator record without an adminID gets just the Admin toggle, although isStaff
        // is also set. With an adminID, as in the next row, the toggle gives way to the verified
        // box with its two buttons.
        QTest::newRow("administrator without adminID")
            << signedIn(Staff::admin()) << QJsonObject{{"isAdmin", true}, {"isStaff", true}}
            << false << "admin" << QStringList() << "panel" << QStringList{"Admin"};
        QTest::newRow("administrator with adminID")
            << signedIn(Staff::admin()) << QJsonObject{{"isAdmin", true}, {"adminID", "v9"}}
            << false << "verified" << QStringList() << "panel" << QStringList();
        // With neither isStaff nor isCoach the editor opens on "personel" and offers only the
        // Staff toggle. For a manager that is the sole page, so no tab row is drawn; an
        // administrator also gets "ozel" and "super" and therefore sees tabs.
        QTest::newRow("neither staff nor coach, manager")
            << signedIn(Staff::manager()) << QJsonObject{} << false << "tabs" << QStringList()
            << "personel" << QStringList{"Staff"};
        QTest::newRow("neither staff nor coach, administrator")
            << signedIn(Staff::admin()) << QJsonObject{} << false << "tabs"
            << QStringList{"personel", "ozel", "super"} << "personel" << QStringList{"Staff"};
        QTest::newRow("staff, administrator")
            << signedIn(Staff::admin()) << staff << false << "tabs" << adminTabs << "panel"
            << QStringList{"PanelShow"};
        // Legacy mode changes both the order and the start page: the v1 tabs move to the front and
        // "v1" is open. The record holds no keys, so just the catalogue rows without a parent are
        // expected.
        QTest::newRow("staff and coach, legacy layout")
            << signedIn(Staff::admin()) << staffCoach << true << "tabs"
            << QStringList{"v1", "v1antrenor", "panel", "personel", "ozel", "super"} << "v1"
            << keysOf(brinvale::legacy::privateStaffPanel(), false);
        // A manager loses "personel", "ozel" and "super" on a staff record. The isCoach flag still
        // adds "v1antrenor", and outside legacy mode "panel" stays first.
        QTest::newRow("staff and coach, manager")
            << signedIn(Staff::manager()) << staffCoach << false << "tabs"
            << QStringList{"panel", "v1", "v1antrenor"} << "panel" << QStringList{"PanelShow"};
    }
    // The user is signed in before the editor is built, since the views are chosen from both and
    // nothing refreshes the editor afterwards.
    void views()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(QJsonObject, record);
        QFETCH(bool, v1Mode);
        QFETCH(QString, view);
        QFETCH(QStringList, tabs);
        QFETCH(QString, page);
        QFETCH(QStringList, keys);
        testsupport::signInLocally(staff);

        Editor editor(staffRecord(record), v1Mode);
        QCOMPARE(editor.shows(QStringLiteral("ownRecordLock")), view == QStringLiteral("lock"));
        QCOMPARE(editor.shows(QStringLiteral("verifiedAdmin")), view == QStringLiteral("verified"));
        QCOMPARE(editor.shows(QStringLiteral("tabRow")), !tabs.isEmpty());
        // Lists are compared element by element, so a tab in the wrong place fails just as a
        // missing one does.
        QCOMPARE(editor.widget->tabKeys(), tabs);
        QCOMPARE(editor.notifier->page(), page);
        QCOMPARE(editor.widget->shownKeys(), keys);
        if (view == QStringLiteral("admin"))
            QCOMPARE(editor.widget->toggles(QStringLiteral("Admin")).first()->face().form,
                     AuthorityToggle::Form::gradient);
        if (view == QStringLiteral("verified")) {
            QVERIFY(editor.shows(QStringLiteral("admin_yetkisini_kaldir")));
            QVERIFY(editor.shows(QStringLiteral("dogrulamayi_iptal_et")));
        }
        // The button is found by its object name, "tab_" followed by the page key, for example
        // "tab_panel". Renaming either part breaks the lookup.
        if (!tabs.isEmpty()) {
            // The current tab is the red one.
            auto *active = editor.widget->findChild<QPushButton *>(QStringLiteral("tab_") + page);
            if (tabs.contains(page))
                QVERIFY(active && active->styleSheet().contains(QStringLiteral("#e53935")));
        }
        // The text of the "panel" tab is checked in legacy mode, where it stands beside the v1
        // tabs and carries a label of its own.
        if (v1Mode)
            QCOMPARE(editor.widget->findChild<QPushButton *>(QStringLiteral("tab_panel"))->text(),
                     core::Lang::txt(QStringLiteral("yeni_panel_yetkileri")));
    }

    // The built-in toggle comes first on each page and the modules' entries follow: Staff, then
    // Coach and Cashier; PrivateStaff, then extraRole. gradientKeys names the toggles expected in
    // the gradient form, and the others must not have it.
    void smallTabs_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("gradientKeys");
        QTest::newRow("personel") << "personel" << QStringList{"Staff", "Coach", "Cashier"}
                                  << QStringList{"Staff", "Coach", "Cashier"};
        QTest::newRow("ozel") << "ozel" << QStringList{"PrivateStaff", "extraRole"}
                              << QStringList();
        QTest::newRow("super") << "super" << QStringList{"Admin"} << QStringList{"Admin"};
    }
    // Entries in a module's m_staff list appear on "personel" and those in m_other on "ozel". The
    // second module declares nothing, which shows that an empty module adds no toggle to any of
    // the three pages.
    void smallTabs()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, gradientKeys);
        testsupport::signInLocally(signedIn(Staff::admin()));
        FakeModule *coaching = addModule(QStringLiteral("coaching"), {});
        coaching->m_staff = {entry("Coach"), entry("Cashier")};
        coaching->m_other = {entry("extraRole")};
        addModule(QStringLiteral("quiet"), {});

        Editor editor(staffRecord({{"isStaff", true}}));
        editor.notifier->setPage(page);
        QCOMPARE(editor.widget->shownKeys(), keys);
        // Two booleans are compared, so the check works in both directions: on "ozel" both toggles
        // must be drawn in some form other than gradient.
        for (const QString &key : keys)
            QCOMPARE(editor.widget->toggles(key).first()->face().form ==
                         AuthorityToggle::Form::gradient,
                     gradientKeys.contains(key));
        QCOMPARE(editor.shows(QStringLiteral("adminWarning")), page == QStringLiteral("super"));
    }

    // A role can supply a widget of its own through getUserAuthPage. The bool passed to it follows
    // the key with the module's name in front: the entry's code is "Coach", but the record has to
    // hold "coaching-Coach" for it to be true.
    void staffRolePagesGetTheModuleKey()
    {
        testsupport::signInLocally(signedIn(Staff::admin()));
        // The callback is copied along with the model into the module, so the list is shared by
        // pointer instead of being captured by reference to a local.
        auto seen = std::make_shared<QList<bool>>();
        core::CoreAuthModel coach(
            QStringLiteral("Coach"),
            {.getUserAuthPage = [seen](core::Context, const core::ServerRecord &,
                                       bool held) -> QWidget * {
                // One value is added per build of the page, so last() tells what the most recent
                // build received.
                seen->append(held);
                auto *label = new QLabel(QStringLiteral("coach page"));
                label->setObjectName(QStringLiteral("coachPage"));
                return label;
            }});
        addModule(QStringLiteral("coaching"), {})->m_staff = {coach};
        Editor editor(staffRecord({{"isStaff", true}}, {QStringLiteral("coaching-Coach")}));
        editor.notifier->setPage(QStringLiteral("personel"));
        QVERIFY(editor.shows(QStringLiteral("coachPage")));
        QCOMPARE(seen->last(), true);
        // A change of that key builds the page again with the new state.
        editor.reread(staffRecord({{"isStaff", true}}));
        QCOMPARE(seen->last(), false);
    }

    // The rows fix the order of precedence: a held Admin key empties the page even for staff, and
    // isCashier wins over isStaff. isBranchStaff alone is enough for the staff panel, while
    // isCoach alone is not.
    void legacyPanelChosenByRecord_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QString>("expected"); // "empty", "cashier", "staff", "staffAll"
        QTest::newRow("staff holding Admin")
            << QJsonObject{{"isStaff", true}} << QStringList{"Admin"} << "empty";
        QTest::newRow("cashier who is also staff")
            << QJsonObject{{"isStaff", true}, {"isCashier", true}} << QStringList() << "cashier";
        QTest::newRow("branch staff, not staff")
            << QJsonObject{{"isBranchStaff", true}} << QStringList() << "staff";
        // These three keys are the parents in the staff panel. Holding all of them opens the 33
        // conditional rows, so 99 toggles are expected instead of 66.
        QTest::newRow("staff holding every parent key")
            << QJsonObject{{"isStaff", true}}
            << QStringList{"UserQuery", "st_user_paket_add", "Plintor"} << "staffAll";
        QTest::newRow("neither") << QJsonObject{{"isCoach", true}} << QStringList() << "empty";
    }
    void legacyPanelChosenByRecord()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QStringList, held);
        QFETCH(QString, expected);
        testsupport::signInLocally(signedIn(Staff::admin()));
        Editor editor(staffRecord(record, held), true);
        QCOMPARE(editor.notifier->page(), QStringLiteral("v1"));
        // Stays empty for the "empty" rows, which then require that the page shows no toggle at
        // all.
        QStringList keys;
        if (expected == QStringLiteral("cashier"))
            keys = QStringList{QStringLiteral("Cashier")};
        else if (expected == QStringLiteral("staff"))
            keys = keysOf(brinvale::legacy::privateStaffPanel(), false);
        else if (expected == QStringLiteral("staffAll"))
            keys = keysOf(brinvale::legacy::privateStaffPanel(), true);
        QCOMPARE(editor.widget->shownKeys(), keys);
        // The button that carries legacy keys over belongs to the staff panel alone. The prefix
        // test accepts both "staff" and "staffAll" and turns away "cashier" and "empty".
        QCOMPARE(editor.shows(QStringLiteral("mevcut_yetkileri_yeni_panele_uygula")),
                 expected.startsWith(QStringLiteral("staff")));
    }

    // Guards the catalogue itself, as other tests derive their expected keys from it and would not
    // notice a lost row. 66 free rows and 33 conditional ones make 99; 27 of the conditional ones
    // hang on UserQuery, which leaves 6 for the other parents.
    void legacyCatalogue()
    {
        // The private-staff panel: 66 rows always, 33 under a parent; keys as the system checks
        // them.
        const auto panel = brinvale::legacy::privateStaffPanel();
        QCOMPARE(keysOf(panel, false).size(), 66);
        QCOMPARE(keysOf(panel, true).size(), 99);
        QStringList underUserQuery;
        // The parent is tested for null first, since free rows have none, and is then wrapped so
        // that the text is compared and not the address.
        for (const auto &line : panel)
            if (line.parent && QLatin1String(line.parent) == QLatin1String("UserQuery"))
                underUserQuery.append(line.keyText());
        QCOMPARE(underUserQuery.size(), 27);
        QVERIFY(keysOf(panel, true).contains(QStringLiteral("st_user_mobile_add_premium")));
        QVERIFY(!keysOf(panel, true).contains(QStringLiteral("st_mobil_uygulama_tanimlama")));
    }

    // Visibility and possession are separate. A row under a parent is drawn only while the parent
    // key is held, but withdrawing the parent does not withdraw the child, so a key missing from
    // the page may still be in force.
    void withdrawingAParentHidesItsRowsButKeepsTheirKeys()
    {
        testsupport::signInLocally(signedIn(Staff::admin()));
        Editor editor(staffRecord({{"isCoach", true}}, {"showAllCustomer", "accessAllBranch"}));
        editor.notifier->setPage(QStringLiteral("v1antrenor"));
        QVERIFY(editor.widget->shownKeys().contains(QStringLiteral("accessAllBranch")));
        // The indent of 25 marks the row as lying under a parent, here showAllCustomer.
        QCOMPARE(editor.widget->toggles(QStringLiteral("accessAllBranch")).first()->face().indent,
                 25);
        // Only the parent is missing from the new record; accessAllBranch is still in it, which
        // the last check confirms through isModuleAuthorized().
        editor.reread(staffRecord({{"isCoach", true}}, {"accessAllBranch"}));
        QVERIFY(!editor.widget->shownKeys().contains(QStringLiteral("accessAllBranch")));
        QVERIFY(brinvale::RoleWidget::isModuleAuthorized(QStringLiteral("accessAllBranch"),
                                                         editor.notifier->user()));
    }

    // Follows one key through save, re-read and redraw. Changing an ordinary key must update the
    // existing toggle, whereas changing a parent key must lay the page out again, because the set
    // of rows differs.
    void aChangeOfOneKeyRedrawsInPlace()
    {
        testsupport::signInLocally(signedIn(Staff::admin()));
        Editor editor(staffRecord({{"isStaff", true}}), true);
        // The baseline for both later checks: unchanged after the single key, one higher after the
        // parent key.
        const int layouts = editor.widget->layoutCount();
        AuthorityToggle *toggle = editor.widget->toggles(QStringLiteral("st_add_payment")).first();
        QVERIFY(!toggle->held());

        // The save is held: the same toggle shows its spinner meanwhile.
        testsupport::AnswerHold hold;
        // The record as it stands once the key is saved. The reader below copies it into its
        // closure and returns it as the answer to the notifier's re-read.
        const core::ServerRecord after = staffRecord({{"isStaff", true}}, {"st_add_payment"});
        // The saver ignores its arguments and reports success, but its answer goes through the
        // hold, so the test decides when the save ends.
        editor.notifier->setSaver([&hold](QString, QString, QString) {
            return hold.pass(ready(core::RestResult::ok()));
        });
        editor.notifier->setReader([after](QString) {
            core::RestResult read = core::RestResult::ok();
            read.result = after.fields();
            return ready(read);
        });
        // Arms the hold for the next answer passed through it, which is the save. The reader does
        // not use the hold, so the re-read follows without delay.
        hold.holdNext();
        // The task is kept and not awaited at once. It runs as far as the held save before the
        // call returns, so the pending state can be checked on the next line.
        auto saving =
            editor.notifier->updateRole(QStringLiteral("st_add_payment"), QStringLiteral("add"));
        QVERIFY(toggle->pending());
        // waitFor() blocks in an event loop of its own, so the release has to be queued
        // beforehand; a release written after that call would never be reached.
        QTimer::singleShot(0, [&hold] { hold.release(); });
        QCoro::waitFor(std::move(saving));
        // The pointers are compared before the old one is used again. Had the page been rebuilt,
        // the old toggle could already have been deleted.
        QCOMPARE(editor.widget->toggles(QStringLiteral("st_add_payment")).first(), toggle);
        QVERIFY(toggle->held());
        QVERIFY(!toggle->pending());
        QCOMPARE(editor.widget->layoutCount(), layouts);

        // A parent key changes what is drawn: a new layout.
        editor.reread(staffRecord({{"isStaff", true}}, {"st_add_payment", "UserQuery"}));
        // UserQuery opens its conditional rows, hence exactly one more layout. The toggle is
        // looked up afresh afterwards because the earlier pointer belongs to the previous layout.
        QCOMPARE(editor.widget->layoutCount(), layouts + 1);
        QVERIFY(editor.widget->toggles(QStringLiteral("st_add_payment")).first()->held());
    }

    // An empty "sent" means that the callback must not run. That applies to a full button that is
    // not held: it can withdraw a permission but not grant one.
    void tappingSendsTheOppositeOfTheHeldState_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("fullButton");
        QTest::addColumn<QString>("sent");
        QTest::newRow("held") << true << false << "remove";
        QTest::newRow("not held") << false << false << "add";
        QTest::newRow("full button, not held") << false << true << "";
        QTest::newRow("full button, held") << true << true << "remove";
    }
    // The toggle reports its current state, not the wanted one, and the callback turns that into
    // the operation: held gives "remove", not held gives "add". If no call comes, the string stays
    // null, which QString treats as equal to the empty text expected.
    void tappingSendsTheOppositeOfTheHeldState()
    {
        QFETCH(bool, held);
        QFETCH(bool, fullButton);
        QFETCH(QString, sent);
        QString got;
        AuthorityToggle toggle({.key = QStringLiteral("k"),
                                .labelKey = QStringLiteral("k"),
                                .isFullButton = fullButton},
                               [&](const QString &, bool isHeld) {
                                   got = isHeld ? QStringLiteral("remove") : QStringLiteral("add");
                               });
        // mouseClick() aims at the middle of the widget, so the toggle gets a definite size and is
        // shown before the click.
        toggle.resize(300, 32);
        toggle.setState(held, false);
        toggle.show();
        QTest::mouseClick(&toggle, Qt::LeftButton);
        QCOMPARE(got, sent);
    }
};

QTEST_MAIN(TestYetkiEditor)
#include "tst_yetki_editor.moc"
