// The finance home page: its menu for each kind of user, with the entries that other modules add
// through the item hooks (in module order, anything but an accordion entry left out), the
// accordions that show nothing while none of their entries is visible, the body behind
// "homeContent", and the income-or-expense choice: a dismissed choice opens nothing, a saved
// income or expense loads the body again.
#include "app/app_assembly.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/finans_module.h"
#include "module/finans/public/finans_hooks.h"
#include "module/finans/view/page/finans_home_page.h"
#include "page/framed_dialog.h"
#include "page/page_shell.h"
#include "shell/app_root.h"
#include "shell/core_page.h"
#include "support/event_waits.h"
#include "support/log_capture.h"
#include "support/signed_in_app.h"
#include "support/widget_waits.h"
#include "template/icon/material_icon.h"
#include "widget/branch/branch_notifier.h"
#include "widget/branch/branch_selector_widget.h"
#include "widget/button/page_nav_button.h"
#include "widget/button/s_button.h"
#include "widget/display/shrink_label.h"
#include "widget/model/shared_models.h"
#include "widget/theme_fixture.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>

using namespace core;
using finans::FinansHomePage;
using finans::FinansModule;
using finans::GelirGiderType;
using testsupport::expectNothingFor;
using testsupport::Staff;
using namespace std::chrono_literals;
using testsupport::laidOut;

namespace {

// A module that adds one entry under a hook of the finance menu, shown to holders of its own
// permission.
class HookModule final : public AppModule
{
public:
    // Two separate switches: hookHidden answers the hook's own isHide, while permission answers
    // isVisible on the entry the hook builds. With the default false the hook is offered to
    // everyone and only the permission decides who sees the entry.
    HookModule(QString name, QString hookKey, QString label, QString permission,
               bool hookHidden = false)
        : m_name(std::move(name))
        , m_hookKey(std::move(hookKey))
        , m_label(std::move(label))
        , m_permission(std::move(permission))
        , m_hookHidden(hookHidden)
    {}
    // The permission is judged under this name: a module named "abonelik" with the permission
    // "paketSatislari" is opened by the grant "abonelik-paketSatislari", as the rows of
    // menuPerUser show.
    QString moduleName() const override { return m_name; }
    QList<HookItemModel> hookItems() const override
    {
        // Label and permission are copied into the builder, but the builder and the two callbacks
        // of the entry also capture this. The module must therefore outlive every menu built from
        // its hook.
        const QString label = m_label;
        const QString permission = m_permission;
        return {
            {.key = m_hookKey,
             .isHide = [hidden = m_hookHidden] { return hidden; },
             .builder =
                 [this, label, permission](Context, const QVariant &) {
                     widget::AccordionMenuItem item{
                         .label = label,
                         .icon = widget::IconData{tmpl::MaterialIcon::codePoint(
                             QStringLiteral("arrow_forward"))},
                         .onTap = [this] { ++taps; },
                         .isVisible = [this, permission] { return !isNotAuthorized(permission); }};
                     // The variant carries the entry's own type, which is what tells a usable
                     // entry from the plain string that WrongHookModule returns.
                     return QVariant::fromValue(item);
                 }}};
    }
    // Mutable because hookItems() is const: the lambdas made there capture a pointer to a const
    // module, and ++taps would not compile otherwise.
    mutable int taps = 0;

private:
    QString m_name;
    QString m_hookKey;
    QString m_label;
    QString m_permission;
    bool m_hookHidden;
};

// A module whose hook under the sales key hands back something that is not an accordion entry.
class WrongHookModule final : public AppModule
{
public:
    QString moduleName() const override { return QStringLiteral("yanlis"); }
    QList<HookItemModel> hookItems() const override
    {
        // The key is a real one and no isHide is set, so nothing but the type of the returned
        // value can be the reason for leaving this item out.
        return {
            {.key = QString(finans::kHookSatisAccordion), .builder = [](Context, const QVariant &) {
                 return QVariant(QStringLiteral("not an entry"));
             }}};
    }
};

// The dashboard's stand-in: counts its loads.
class FakeContent final : public QWidget
{
    Q_OBJECT
public:
    int reloads = 0;
public slots:
    // A slot, so the meta-object knows it and it can be invoked by name through a plain QWidget
    // pointer. Q_OBJECT is also what lets the tests recognise this body with qobject_cast.
    void reload() { ++reloads; }
};

// Searches the whole widget tree below the page and gives null when there is no frame, which
// menuPerUser verifies before going on.
shell::CorePage *frameOf(FinansHomePage *page)
{
    return page->findChild<shell::CorePage *>();
}

// The menu entries the user sees, in order: a button as its key, an accordion as its key followed
// by "key/label" for each visible entry.
QStringList visibleMenu(FinansHomePage *page)
{
    QStringList shown;
    for (QWidget *item : frameOf(page)->navigationItems()) {
        // Two reasons to skip an item: it is not a navigation item at all, or its own predicate
        // hides it from the signed-in user.
        auto *navItem = qobject_cast<shell::CorePageNavItem *>(item);
        if (!navItem || navItem->hiddenByPredicate())
            continue;
        auto *accordion = qobject_cast<shell::AccordionMenu *>(navItem->child());
        if (!accordion) {
            shown.append(item->objectName());
            continue;
        }
        // An accordion without a visible entry adds nothing, not even its key. This is why
        // "masraf" is missing from the expected menus although its item exists in the frame.
        if (!accordion->hasVisibleItems())
            continue;
        shown.append(item->objectName());
        // No visibility check is made here: itemButtons() is taken to hold just the visible
        // entries. The cast is static, so each of those buttons has to be a PageNavButtonBase.
        for (QWidget *button : accordion->itemButtons())
            shown.append(item->objectName() + u'/' +
                         static_cast<widget::PageNavButtonBase *>(button)->label()->text());
    }
    return shown;
}

// The list is taken by value, so the caller's full menu stays whole for the other rows. The order
// of what remains does not change.
QStringList without(QStringList list, const QStringList &removed)
{
    for (const QString &key : removed)
        list.removeAll(key);
    return list;
}

QString txt(const char *key)
{
    return Lang::txt(QLatin1String(key));
}

// The labels of an accordion's fixed entries, as the menu shows them.
QStringList entries(const char *accordion, std::initializer_list<const char *> keys)
{
    // Builds the same "key/label" form as visibleMenu, so the two lists compare directly:
    // accordion "nakit" with the key "kasa_hareketleri_rapor" gives "nakit/" followed by the text
    // of that key. The accordion's own key is not included; callers put it in front.
    QStringList out;
    for (const char *key : keys)
        out.append(QLatin1String(accordion) + u'/' + txt(key));
    return out;
}

const QStringList kRaporEntries =
    entries("rapor", {"borclu_hesaplar", "alacakli_hesaplar", "vadeli_alacaklar",
                      "vadesi_gecen_vadeli_alacaklar", "borclandir_alacaklandir_hareketleri",
                      "iptal_siparisler", "iptal_gelir_gider", "odeme_tarihi_farkli_olanlar",
                      "banka_hesap_durumlari", "kasa_durumlari"});

} // namespace

class TestFinansHome : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    // Not owned: registerModules gives the module to ModuleManager and keeps this pointer so that
    // a test can still change its factories, as screenshots does.
    FinansModule *m_module = nullptr;
    // One record for each call of the entry page factory: the type asked for and whether the page
    // should bring its own app bar. Emptied in init, so a row sees only its own calls.
    QList<std::pair<GelirGiderType, bool>> m_entryPages;

    // Ownership passes to ModuleManager. The order of these calls is the order in which hook
    // entries appear inside an accordion.
    void addModule(std::unique_ptr<AppModule> module) { ModuleManager::append(std::move(module)); }

    // The finance module, then the membership and shop modules with their sales entries, as the
    // entry point orders them.
    void registerModules()
    {
        auto finans = std::make_unique<FinansModule>();
        // Taken before the move below, after which the local pointer is empty.
        m_module = finans.get();
        m_module->homeContentFactory = [](BranchSelectorKey) { return new FakeContent; };
        // Captures the test object to write into m_entryPages. The label it returns has no
        // behaviour of its own; the test closes it by popping the navigator.
        m_module->gelirGiderPageFactory = [this](GelirGiderType type, bool ownAppBar) {
            m_entryPages.append({type, ownAppBar});
            auto *page = new QLabel(QStringLiteral("entry page"));
            page->setObjectName(QStringLiteral("entryPage"));
            return page;
        };
        addModule(std::move(finans));
        // Appended before "market", which puts the package sales entry above the shop sales entry
        // under "satis".
        addModule(std::make_unique<HookModule>(
            QStringLiteral("abonelik"), QString(finans::kHookSatisAccordion),
            QStringLiteral("Paket Satışları"), QStringLiteral("paketSatislari")));
        addModule(std::make_unique<HookModule>(
            QStringLiteral("market"), QString(finans::kHookSatisAccordion),
            QStringLiteral("Market Satışları"), QStringLiteral("marketSatislari")));
        // Hidden hooks give nothing.
        addModule(std::make_unique<HookModule>(
            QStringLiteral("gizli"), QString(finans::kHookRaporAccordion),
            QStringLiteral("Gizli Rapor"), QStringLiteral("x"), true));
    }

private slots:
    // QtTest calls this before every test function and again for every data row, so each row
    // starts with newly built modules and an empty record of entry pages.
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        app::installShell();
        Lang::load(QStringLiteral("tr"));
        m_entryPages.clear();
        registerModules();
    }
    // QtTest also runs this after a failed check, so signing out does not depend on a test
    // reaching its last line.
    void cleanup()
    {
        testsupport::signOutLocally();
        m_module = nullptr;
        m_theme.reset();
    }

    void menuPerUser_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QStringList>("menu");

        // The accordion's key, then the finance module's own entry, then the hook entries in the
        // order their modules were added.
        const QStringList satis = QStringList{"satis"} + entries("satis", {"tum_satislar"}) +
                                  QStringList{"satis/Paket Satışları", "satis/Market Satışları"};
        // What a user with every permission sees. Two things are absent on purpose: "masraf",
        // which no module from init fills, and "Gizli Rapor", whose hook is hidden even from the
        // administrator.
        const QStringList all =
            QStringList{"gelir_gider_ekle", "gelir_gider", "hesap_dokum", "nakit"} +
            entries("nakit", {"kasa_hareketleri_rapor", "banka_hareketleri_rapor"}) + satis +
            QStringList{"rapor"} + kRaporEntries + QStringList{"sanal_cuzdan"} +
            entries("sanal_cuzdan",
                    {"sanal_cuzdan_hareketleri", "sanal_cuzdan_artilar", "sanal_cuzdan_eksiler"}) +
            QStringList{"tahakkuk"} +
            entries("tahakkuk", {"tahakkuk_hatalari", "tahakkuk_tahsilat_hatalari"});
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << all;
        // The full finance grant stops at the finance module: the two hook entries check
        // permissions of "abonelik" and "market", so they drop out while "satis" stays for its own
        // entry.
        QTest::newRow("finans-full, no shop or membership grants")
            << QJsonObject(Staff().grant(QStringLiteral("finans-full")))
            << without(all, {"satis/Paket Satışları", "satis/Market Satışları"});
        QTest::newRow("no finance permission") << QJsonObject(Staff()) << QStringList();
        // One visible hook entry is enough to show the accordion, even though the finance module's
        // own "tum_satislar" stays hidden from this user.
        QTest::newRow("package sales without satislar")
            << QJsonObject(Staff().grant(QStringLiteral("abonelik-paketSatislari")))
            << QStringList{"satis", "satis/Paket Satışları"};
        QTest::newRow("st_add_payment and cuzdanArtilar")
            << QJsonObject(Staff()
                               .grant(QStringLiteral("finans-st_add_payment"))
                               .grant(QStringLiteral("finans-cuzdanArtilar")))
            << (QStringList{"gelir_gider_ekle", "sanal_cuzdan"} +
                entries("sanal_cuzdan", {"sanal_cuzdan_artilar"}));
        QTest::newRow("st_vadeli_alacaklar: both receivables entries")
            << QJsonObject(Staff().grant(QStringLiteral("finans-st_vadeli_alacaklar")))
            << (QStringList{"rapor"} +
                entries("rapor", {"vadeli_alacaklar", "vadesi_gecen_vadeli_alacaklar"}));
    }
    void menuPerUser()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(QStringList, menu);
        testsupport::signInLocally(staff);
        FinansHomePage page;
        shell::CorePage *frame = frameOf(&page);
        QVERIFY(frame);
        QCOMPARE(frame->args().moduleName, QStringLiteral("finans"));
        QCOMPARE(frame->args().pageKey, QStringLiteral("home"));
        QCOMPARE(frame->args().title, txt("finans"));
        // All nine items exist for every user, in this order; permissions only hide them.
        // Comparing the keys first separates an item that was never created from one that is
        // merely hidden, which the next comparison covers.
        QStringList keys;
        for (QWidget *item : frame->navigationItems())
            keys.append(item->objectName());
        QCOMPARE(keys, QStringList({"gelir_gider_ekle", "gelir_gider", "hesap_dokum", "nakit",
                                    "satis", "masraf", "rapor", "sanal_cuzdan", "tahakkuk"}));
        QCOMPARE(visibleMenu(&page), menu);
        // Every accordion starts open.
        for (auto *accordion : frame->findChildren<shell::AccordionMenu *>()) {
            // Accordions without a visible entry are passed over, since their open state shows
            // nowhere.
            if (accordion->hasVisibleItems())
                QVERIFY2(accordion->isOpen(), qPrintable(accordion->objectName()));
        }
    }

    // An expense entry from another module fills the otherwise hidden "masraf" accordion; an item
    // that is not an accordion entry is left out and logged.
    void hookEntriesAndWrongItems()
    {
        addModule(std::make_unique<WrongHookModule>());
        // The raw pointer is kept to read taps at the end. ModuleManager owns the module from the
        // next statement on, so it must not be deleted here.
        auto *expense =
            new HookModule(QStringLiteral("stok"), QString(finans::kHookMasrafAccordion),
                           QStringLiteral("Stok Alımları"), QStringLiteral("alim"));
        addModule(std::unique_ptr<AppModule>(expense));
        testsupport::signInLocally(Staff::manager());
        // Starts before the page is built, so that a warning logged while the menu is put together
        // is caught.
        testsupport::LogCapture log;
        FinansHomePage page;
        const QStringList menu = visibleMenu(&page);
        QVERIFY(menu.contains(QStringLiteral("masraf/Stok Alımları")));
        const qsizetype satis = menu.indexOf(QStringLiteral("satis"));
        // Five items counted from "satis": its key, its own entry, the two hook entries, and then
        // "masraf" at once. Finding "masraf" in fifth place proves that the wrong item left no row
        // behind.
        QCOMPARE(menu.mid(satis, 5),
                 QStringList({"satis", "satis/" + txt("tum_satislar"), "satis/Paket Satışları",
                              "satis/Market Satışları", "masraf"}));
        // The log has to name the hook key, so that a maintainer can find which hook gave the bad
        // item.
        QVERIFY(log.contains(QStringLiteral("finans-satis-buton-accordion")));

        // Its tap reaches the module that added it.
        page.resize(1366, 768);
        // The page must be on screen before the click, because a simulated mouse press needs a
        // visible, laid out target.
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Searched by type as well as name, because the navigation item around the accordion
        // carries the same object name.
        auto *accordion = page.findChild<shell::AccordionMenu *>(QStringLiteral("masraf"));
        QVERIFY(accordion && accordion->itemButtons().size() == 1);
        QTest::mouseClick(accordion->itemButtons().first(), Qt::LeftButton);
        QCOMPARE(expense->taps, 1);
    }

    void bodyNeedsHomeContent_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("dashboard");
        // Opening the home page and seeing its figures are separate permissions: "finans-home"
        // alone still leads to the "noAuthContent" body.
        QTest::newRow("no homeContent")
            << QJsonObject(Staff().grant(QStringLiteral("finans-home"))) << false;
        QTest::newRow("homeContent")
            << QJsonObject(Staff().grant(QStringLiteral("finans-homeContent"))) << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true;
    }
    void bodyNeedsHomeContent()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, dashboard);
        testsupport::signInLocally(staff);
        FinansHomePage page;
        QWidget *body = frameOf(&page)->body();
        // Both comparisons turn on the same flag, so the body has to be exactly one of the two:
        // the dashboard from the factory or the "noAuthContent" widget.
        QCOMPARE(bool(qobject_cast<FakeContent *>(body)), dashboard);
        QCOMPARE(body->objectName() == u"noAuthContent", !dashboard);
        // The page and its frame must agree on the body, since incomeOrExpenseChoice reaches the
        // dashboard through currentBody().
        QCOMPARE(page.currentBody(), body);
    }

    void incomeOrExpenseChoice_data()
    {
        QTest::addColumn<QString>("choice"); // empty: dismissed by a tap outside
        // The value the entry page is popped with. Only a boolean true counts as saved and leads
        // to one reload; the dismissed row never uses it.
        QTest::addColumn<QVariant>("closedWith");
        QTest::addColumn<int>("reloads");
        QTest::newRow("dismissed") << QString() << QVariant() << 0;
        QTest::newRow("income saved") << "gelir" << QVariant(true) << 1;
        QTest::newRow("income left unsaved") << "gelir" << QVariant() << 0;
        QTest::newRow("expense saved") << "gider" << QVariant(true) << 1;
        QTest::newRow("expense left unsaved") << "gider" << QVariant(false) << 0;
        // Qt's own conversion turns the string "x" into true, so a plain toBool() on the result
        // would reload here. The row holds the page to a stricter test.
        QTest::newRow("a value that is not true") << "gider" << QVariant(QStringLiteral("x")) << 0;
    }
    void incomeOrExpenseChoice()
    {
        QFETCH(QString, choice);
        QFETCH(QVariant, closedWith);
        QFETCH(int, reloads);
        // The first grant shows the "gelir_gider_ekle" button, the second makes the body the
        // counting FakeContent. Without the second the cast below would give null.
        testsupport::signInLocally(Staff()
                                       .grant(QStringLiteral("finans-st_add_payment"))
                                       .grant(QStringLiteral("finans-homeContent")));

        QWidget window;
        window.resize(1366, 768);
        auto *layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *page = new FinansHomePage;
        auto *navigator = new Navigator(page);
        layout->addWidget(navigator);
        // The navigator and the window are registered globally so that the dialog and the entry
        // page have somewhere to open. Both registrations are taken back at the end of the test.
        Navigator::setRoot(navigator);
        Manager::setMainContext(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Fetched once and kept: the reload must reach this very widget. A page that built a new
        // body instead would leave the count at 0.
        auto *content = qobject_cast<FakeContent *>(page->currentBody());
        QVERIFY(content);

        auto *button =
            page->findChild<widget::PageNavButtonBase *>(QStringLiteral("gelir_gider_ekle"));
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        FramedDialog *dialog = nullptr;
        // The lookup sits inside the condition so that each retry searches again; the dialog may
        // not exist yet right after the click.
        QTRY_VERIFY((dialog = window.findChild<FramedDialog *>()) && dialog->isVisible());
        QCOMPARE(dialog->titleLabel()->text(), txt("kayit_tipi_secin"));
        QVERIFY(dialog->card()->maximumWidth() <= 300 && dialog->card()->maximumHeight() <= 300);
        // Becomes null if the dialog is deleted, so the wait below can accept either a deleted or
        // a hidden dialog without touching freed memory.
        QPointer<FramedDialog> guard(dialog);
        if (choice.isEmpty()) {
            // Three pixels from the dialog's top left corner, so the click lands on the area
            // around the card and not on the card itself.
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        } else {
            // The object names follow the choice: "gelir" looks for "gelirButton", "gider" for
            // "giderButton".
            auto *choose = dialog->findChild<widget::SButton *>(choice + QStringLiteral("Button"));
            QVERIFY(choose);
            QTest::mouseClick(choose, Qt::LeftButton);
        }
        QTRY_VERIFY(!guard || !guard->isVisible());
        if (choice.isEmpty()) {
            // No entry page opens (a bounded wait).
            QVERIFY(expectNothingFor(
                50ms, [&] { return navigator->depth() != 1 || !m_entryPages.isEmpty(); }));
            QCOMPARE(navigator->depth(), 1);
            QVERIFY(m_entryPages.isEmpty());
        } else {
            // The choice must reach the factory as the matching type, and exactly once: for
            // "gelir" the record holds the single pair of gelir and false.
            const GelirGiderType type =
                choice == u"gelir" ? GelirGiderType::gelir : GelirGiderType::gider;
            QTRY_COMPARE(navigator->depth(), 2);
            QCOMPARE(m_entryPages, (QList<std::pair<GelirGiderType, bool>>{{type, false}}));
            // Opened with the frame's app bar and its title.
            auto *shell = qobject_cast<PageShell *>(navigator->topPage());
            // The factory was told false for its own app bar, so the surrounding PageShell has to
            // supply one. Its title is read from the back button.
            QVERIFY(shell && shell->appBar());
            QCOMPARE(shell->appBar()->backButton()->text(),
                     Lang::txt(choice == u"gelir" ? QStringLiteral("gelir_ekle")
                                                  : QStringLiteral("gider_ekle")));
            // Closes the entry page with the row's value, which is how the home page learns
            // whether something was saved.
            QVERIFY(navigator->pop(closedWith));
            QTRY_COMPARE(navigator->depth(), 1);
        }
        // When 0 is expected this passes at once and proves little. The 50 ms watch that follows
        // is what catches a late reload, or a second one where a single reload was expected.
        QTRY_COMPARE(content->reloads, reloads);
        QVERIFY(expectNothingFor(50ms, [&] { return content->reloads != reloads; }));
        QCOMPARE(content->reloads, reloads);
        // The window, and with it the navigator, is destroyed when the function returns, so the
        // global registrations are cleared first.
        Navigator::setRoot(nullptr);
        Manager::setMainContext(nullptr);
    }
    // Renders the home page with the real dashboard over the stand-in at two window sizes and
    // once in Arabic, and the income-or-expense choice, into STRAVON_SCREENSHOT_DIR (skipped
    // without it).
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("STRAVON_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("STRAVON_SCREENSHOT_DIR not set");
        // With an empty factory the page falls back to its real dashboard. This has to happen
        // before any page is built.
        m_module->homeContentFactory = {};
        testsupport::SignedInApp app(
            {.staff = Staff::admin(), .startServer = true, .freshContext = false});
        QVERIFY2(app.isReady(), qPrintable(app.errorString()));
        // The branch frame with the seeded club's two branches, the first one chosen.
        addModule(app::runOptions().createBranchModule());
        app::installShell();
        // Declared outside the loop, so it outlives every window built there.
        shell::AppNotifiers notifiers;
        widget::BranchNotifier *branches = branch::branchNotifier();
        QVERIFY(branches);
        // The names hold Turkish letters and go through fromUtf8; the ids are plain ASCII, for
        // which Latin-1 is enough.
        const auto branchRecord = [](const char *id, const char *name) {
            return ServerRecord(
                QStringLiteral("Sube"),
                QJsonObject{{QStringLiteral("objectId"), QLatin1String(id)},
                            {QStringLiteral("branchName"), QString::fromUtf8(name)}});
        };
        branches->setTesisler({branchRecord("subeMerkez", "Kadıköy Merkez Şube"),
                               branchRecord("subeAtashr", "Ataşehir Şube")});
        // The same id as the first entry of the list above, so the chosen branch is one that the
        // selector offers.
        branches->presetTesis(branchRecord("subeMerkez", "Kadıköy Merkez Şube"));
        for (const QString &lang : {QStringLiteral("tr"), QStringLiteral("ar")}) {
            Lang::load(lang);
            // Set by hand next to the language and before the window is built, so the Arabic page
            // is laid out from right to left from the start.
            QGuiApplication::setLayoutDirection(lang == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
            QWidget window;
            auto *layout = new QHBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            auto *page = new FinansHomePage;
            auto *navigator = new Navigator(page);
            layout->addWidget(navigator);
            Navigator::setRoot(navigator);
            Manager::setMainContext(&window);
            window.resize(1366, 768);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Turkish is taken wide and narrow, Arabic only wide. Together with one choice dialog
            // for each language this gives five images.
            const QList<QSize> sizes = lang == u"tr"
                                           ? QList<QSize>{QSize(1366, 768), QSize(700, 900)}
                                           : QList<QSize>{QSize(1366, 768)};
            for (const QSize size : sizes) {
                window.resize(size);
                // The dashboard's figures have come.
                QTRY_VERIFY_WITH_TIMEOUT(
                    [&] {
                        // Looked up again at each poll, because the selectors may appear late. The
                        // check for an empty list matters: none_of is true for an empty range, so
                        // without it a page that has no selector yet would count as loaded.
                        const auto frames = window.findChildren<widget::BranchSelectorWidget *>();
                        return !frames.isEmpty() &&
                               std::ranges::none_of(frames, [](const auto *frame) {
                                   return frame->state() ==
                                          widget::BranchSelectorWidget::State::Loading;
                               });
                    }(),
                    10000);
                // A resize only takes effect once the layouts have run; grabbing earlier could
                // save the previous arrangement.
                QVERIFY(laidOut(&window));
                // The first arg call fills directory and language, the next two width and height,
                // giving names such as finmod-home-tr-1366x768.png.
                window.grab().save(QStringLiteral("%1/finmod-home-%2-%3x%4.png")
                                       .arg(dir, lang)
                                       .arg(size.width())
                                       .arg(size.height()));
            }
            // The Turkish round ends at 700 by 900, so the window is widened again and both
            // languages show the choice at the same size.
            window.resize(1366, 768);
            QVERIFY(laidOut(&window));
            auto *button =
                page->findChild<widget::PageNavButtonBase *>(QStringLiteral("gelir_gider_ekle"));
            QTest::mouseClick(button, Qt::LeftButton);
            FramedDialog *dialog = nullptr;
            QTRY_VERIFY((dialog = window.findChild<FramedDialog *>()) && dialog->isVisible());
            QVERIFY(laidOut(dialog));
            dialog->grab().save(QStringLiteral("%1/finmod-choice-%2.png").arg(dir, lang));
            // Closed with an empty value, so nothing is chosen and no entry page opens. The wait
            // asks for the dialog to be gone, not just hidden, before the window is torn down.
            dialog->closeWith({});
            QTRY_VERIFY(!window.findChild<FramedDialog *>());
            Navigator::setRoot(nullptr);
            Manager::setMainContext(nullptr);
        }
        // Language and layout direction belong to the whole application and the loop ends on
        // Arabic, so both are put back for whatever runs afterwards.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        Lang::load(QStringLiteral("tr"));
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestFinansHome)
#include "tst_finans_home.moc"
