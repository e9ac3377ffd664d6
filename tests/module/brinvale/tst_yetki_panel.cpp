// The panel permission tab: what it lists for a user's keys, the group and the search, over
// modules that declare chosen entries (a branch module, priorities with a tie, a module without
// priority, a hidden one, duplicate codes and entries filed under another module).
#include "core/i18n/lang.h"
#include "page/framed_dialog.h"
#include "support/signed_in_app.h"
#include "widget/theme_fixture.h"
#include "yetki_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace yetkitest;
using testsupport::Staff;
using G = core::CoreAuthModelGroup;

namespace {

// The fixed start of the list whenever PanelShow is held: its own toggle, then one per branch
// entry, keyed as the module name, a hyphen and the entry's code. Groups and searches leave these
// three in place.
const QStringList kBranches{"PanelShow", "branch-ac-b1", "branch-ac-b2"};

} // namespace

// The modules registered in init() are the whole input, and each brings one special case into the
// listing. The expected lists follow from their order, priorities and groups, so a change to one
// entry there affects many rows.
class TestYetkiPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;

private slots:
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        testsupport::signInLocally(
            Staff::admin().set(QStringLiteral("objectId"), QStringLiteral("me1")));
        // The entry is registered twice, before and after ac-b2, yet its key is expected just once
        // and in its first position. It has a name while ac-b2 has none, so both kinds of branch
        // entry are covered.
        core::CoreAuthModel merkez(QStringLiteral("ac-b1"), {.name = QStringLiteral("Merkez")});
        addModule(QStringLiteral("branch"),
                  {merkez, core::CoreAuthModel(QStringLiteral("ac-b2")), merkez});
        // The number after the entries is the priority. This module's sole entry is filed under
        // "nowhere", which no module here is called, so neither the entry nor a box for delta
        // appears, even with priority 1.
        addModule(QStringLiteral("delta"), {entry("d1", G::tumu, QStringLiteral("nowhere"))}, 1);
        // a1 exists once per group, a2 only in gelismis, and a3 shows in both. x1 is filed under
        // beta: it appears in beta's box but keeps its own module's prefix, "alpha-x1".
        addModule(QStringLiteral("alpha"),
                  {entry("a1", G::temel), entry("a2", G::gelismis), entry("a3"),
                   entry("a1", G::gelismis), entry("x1", G::tumu, QStringLiteral("beta"))},
                  2);
        // Has the same priority as alpha and must come after it. gamma, registered without a
        // priority, follows both.
        addModule(QStringLiteral("beta"), {entry("b1")}, 2);
        addModule(QStringLiteral("gamma"), {entry("g1")});
        // The last argument hides the module, so "secret-h1" must not turn up in any expected
        // list.
        addModule(QStringLiteral("secret"), {entry("h1")}, 0, true);
    }
    void cleanup()
    {
        testsupport::signOutLocally();
        m_theme.reset();
    }

    // The rows go from the outermost condition inwards: PanelShow, then a branch key, then the
    // group and the module's -full key, and last the search. When an outer condition fails, the
    // inner ones have no effect.
    void listing_data()
    {
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<bool>("branchNotice");

        const QStringList granted{"PanelShow", "branch-ac-b1"};
        // A held branch key and alpha-a1 do not help here: without PanelShow its toggle is the
        // only one, and there is no branch notice either.
        QTest::newRow("no PanelShow: only its toggle")
            << QStringList{"branch-ac-b1", "alpha-a1"} << "temel"
            << "" << QStringList{"PanelShow"} << QStringList() << false;
        // The branch toggles remain visible so that a branch can be granted, while the module
        // boxes wait until one is held.
        QTest::newRow("no branch key: branches and the notice")
            << QStringList{"PanelShow", "alpha-a1"} << "temel"
            << "" << kBranches << QStringList() << true;
        QTest::newRow("temel: tumu and temel entries, filed entry after the own ones")
            << granted << "temel"
            << ""
            << kBranches + QStringList{"alpha-a1", "alpha-a3", "beta-b1", "alpha-x1", "gamma-g1"}
            << QStringList{"alpha", "beta", "gamma"} << false;
        // Entries keep the order of declaration, and the second a1 was declared after a3. That is
        // why the list reads a2, a3, a1 and not a1 first.
        QTest::newRow("gelismis: the gelismis twin of a duplicate code")
            << granted << "gelismis"
            << "" << kBranches + QStringList{"alpha-a2", "alpha-a3", "alpha-a1",
                                             "beta-b1",  "alpha-x1", "gamma-g1"}
            << QStringList{"alpha", "beta", "gamma"} << false;
        // alpha-full covers alpha's own entries, so its box disappears in temel. alpha-x1 stays,
        // because its place is in beta's box.
        QTest::newRow("held -full, temel: the module is left out")
            << granted + QStringList{"alpha-full"} << "temel"
            << "" << kBranches + QStringList{"beta-b1", "alpha-x1", "gamma-g1"}
            << QStringList{"beta", "gamma"} << false;
        // In gelismis the box returns with just the -full toggle, which leaves a way to withdraw
        // that key.
        QTest::newRow("held -full, gelismis: only the -full toggle")
            << granted + QStringList{"alpha-full"} << "gelismis"
            << "" << kBranches + QStringList{"alpha-full", "beta-b1", "alpha-x1", "gamma-g1"}
            << QStringList{"alpha", "beta", "gamma"} << false;
        QTest::newRow("search without a match hides every box")
            << granted << "temel"
            << "zzz" << kBranches << QStringList() << false;
        // The typed text has spaces around it and a capital letter, yet it finds alpha-a3: the
        // search trims its input and ignores case.
        QTest::newRow("search on the label")
            << granted << "temel"
            << "  A3 " << kBranches + QStringList{"alpha-a3"} << QStringList{"alpha"} << false;
        // The match lies in beta's box though its key starts with alpha. beta's own b1 does not
        // match and is hidden, while the box stays for the sake of x1.
        QTest::newRow("search on a filed entry's code")
            << granted << "temel"
            << "x1" << kBranches + QStringList{"alpha-x1"} << QStringList{"beta"} << false;
    }
    void listing()
    {
        QFETCH(QStringList, held);
        QFETCH(QString, group);
        QFETCH(QString, search);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, modules);
        QFETCH(bool, branchNotice);

        // A new editor starts in temel with an empty search, so the group and the search are set
        // only for the rows that need something else.
        Editor editor(staffRecord({{"isStaff", true}}, held));
        if (group != QStringLiteral("temel"))
            editor.widget->setSelectedGroup(group);
        if (!search.isEmpty())
            editor.widget->searchBox()->setText(search);
        QCOMPARE(editor.widget->shownKeys(), keys);
        QCOMPARE(editor.widget->panelModules(), modules);
        QCOMPARE(editor.shows(QStringLiteral("subeSecimiNotice")), branchNotice);
        // Templates, groups, search and "remove all" need PanelShow and a branch.
        const bool tools = !branchNotice && held.contains(QStringLiteral("PanelShow"));
        QCOMPARE(editor.shows(QStringLiteral("tum_yetkileri_iptal_et")), tools);
        QCOMPARE(editor.shows(QStringLiteral("templateButtons")), tools);
    }

    // The heading shows the priority as a label of its own, "2) " for alpha. gamma has no
    // priority, so none of its labels may end in that pattern.
    void headingsCarryThePriority()
    {
        Editor editor(staffRecord({{"isStaff", true}}, {"PanelShow", "branch-ac-b2"}));
        // Collects the label texts inside one module's box. The module has to be listed at the
        // time of the call, since the box is found by its object name and findChild() gives null
        // for one that does not exist.
        const auto texts = [&](const QString &module) {
            QStringList found;
            for (QLabel *label :
                 editor.widget->findChild<QWidget *>(QStringLiteral("module_") + module)
                     ->findChildren<QLabel *>())
                found.append(label->text());
            return found;
        };
        QVERIFY(texts(QStringLiteral("alpha")).contains(QStringLiteral("2) ")));
        for (const QString &text : texts(QStringLiteral("gamma")))
            QVERIFY2(!text.endsWith(QStringLiteral(") ")), qPrintable(text));
        // The base module is headed "system".
        addModule(QStringLiteral("brinvale"), {entry("home")}, 1);
        // The module was added after the editor was built, so the group is set again to have the
        // panel laid out with it.
        editor.widget->setSelectedGroup(QStringLiteral("temel"));
        QVERIFY(
            texts(QStringLiteral("brinvale")).contains(core::Lang::txt(QStringLiteral("system"))));
    }

    // Signing in here replaces the administrator from init(). A manager keeps the button that
    // removes all keys but gets no templates, and the tabs shrink to two because this record is
    // not a coach.
    void managerSeesNoTemplateButtons()
    {
        testsupport::signInLocally(
            Staff::manager().set(QStringLiteral("objectId"), QStringLiteral("me1")));
        Editor editor(staffRecord({{"isStaff", true}}, {"PanelShow", "branch-ac-b1"}));
        QVERIFY(!editor.shows(QStringLiteral("templateButtons")));
        QVERIFY(editor.shows(QStringLiteral("tum_yetkileri_iptal_et")));
        QCOMPARE(editor.widget->tabKeys(),
                 (QStringList{QStringLiteral("panel"), QStringLiteral("v1")}));
    }

    // Covers both kinds of refresh. An ordinary key must leave the widgets themselves in place,
    // and a -full key may rebuild the boxes but must not lose the chosen group or the typed text.
    void groupAndSearchSurviveASingleChange()
    {
        Editor editor(staffRecord({{"isStaff", true}}, {"PanelShow", "branch-ac-b1"}));
        editor.widget->setSelectedGroup(QStringLiteral("gelismis"));
        QLineEdit *search = editor.widget->searchBox();
        search->setText(QStringLiteral("a"));
        const int layouts = editor.widget->layoutCount();
        // Found only because gelismis is selected; temel does not list a2. The pointer is kept to
        // prove later that the toggle was updated and not replaced.
        brinvale::AuthorityToggle *toggle =
            editor.widget->toggles(QStringLiteral("alpha-a2")).first();

        editor.reread(staffRecord({{"isStaff", true}}, {"PanelShow", "branch-ac-b1", "alpha-a2"}));
        QCOMPARE(editor.widget->layoutCount(), layouts);
        // Identity is checked first and the old pointer is used after that, as a rebuilt panel
        // could have deleted the toggle.
        QCOMPARE(editor.widget->toggles(QStringLiteral("alpha-a2")).first(), toggle);
        QVERIFY(toggle->held());
        QCOMPARE(editor.widget->selectedGroup(), QStringLiteral("gelismis"));
        QCOMPARE(editor.widget->searchBox(), search);
        QCOMPARE(search->text(), QStringLiteral("a"));

        // A key the layout hangs on (the module's -full) lays it out again, group and search kept.
        editor.reread(
            staffRecord({{"isStaff", true}}, {"PanelShow", "branch-ac-b1", "alpha-full"}));
        // The count is still measured from the first baseline, so this also confirms that the
        // earlier change caused no layout of its own.
        QCOMPARE(editor.widget->layoutCount(), layouts + 1);
        QCOMPARE(editor.widget->searchText(), QStringLiteral("a"));
        QCOMPARE(editor.widget->selectedGroup(), QStringLiteral("gelismis"));
        QVERIFY(editor.widget->shownKeys().contains(QStringLiteral("alpha-full")));

        // Clearing the search brings every box back.
        search->clear();
        // alpha is listed although its own entries are covered by alpha-full, because gelismis
        // still shows the -full toggle. The search box taken before the new layout is the one
        // cleared here, so it has to outlive that layout.
        QCOMPARE(editor.widget->panelModules(), (QStringList{"alpha", "beta", "gamma"}));
    }

    // The text follows the toggles shown, not the keys held: the record has only PanelShow, yet
    // both branches are listed. Each key is quoted and followed by a comma, including the last
    // one.
    void keyListDialogText()
    {
        Editor editor(staffRecord({{"isStaff", true}}, {"PanelShow"}));
        QCOMPARE(editor.widget->keyListText(),
                 QStringLiteral("\"PanelShow\",\"branch-ac-b1\",\"branch-ac-b2\","));
    }
};

QTEST_MAIN(TestYetkiPanel)
#include "tst_yetki_panel.moc"
