/*
 * Supplies the menu and the body of the finance home page to the module frame. navigationItems()
 * joins fixed entries with those from module hooks and ties them to permission checks that run
 * when asked, not when the menu is built. body() chooses the refusal panel, the module's own
 * content or FinansHomeContent, and remembers it in m_body. Choosing income or expense runs a
 * coroutine that shows a dialog, opens the entry page and, after a save, calls refreshBody() on
 * the remembered body. Callbacks and coroutines hold widgets through QPointer, since these may be
 * destroyed while a page is open.
 */
#include "module/finans/view/page/finans_home_page.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "module/finans/finans_constants.h"
#include "module/finans/finans_module.h"
#include "module/finans/public/finans_hooks.h"
#include "module/finans/view/page/finans_home_content.h"
#include "module/finans/view/page/finans_pages.h"
#include "page/framed_dialog.h"
#include "page/manager.h"
#include "shell/core_page.h"
#include "template/icon/material_icon.h"
#include "widget/button/page_nav_button.h"
#include "widget/button/s_button.h"
#include "widget/model/shared_models.h"
#include "widget/style/material_glyph.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QPointer>
#include <QVBoxLayout>
#include <array>

namespace finans {

namespace {

Q_LOGGING_CATEGORY(lcFinansHome, "stravon.finans.home")

using core::Lang;

const QString kHomeBulletIcon = QStringLiteral("format_list_bulleted");
// Each of these two strings serves as translation key, as the start of the button's object name
// and as the dialog's result, which homeRunChoice() compares. Changing one changes all three.
const QString kHomeChoiceGelir = QStringLiteral("gelir");
const QString kHomeChoiceGider = QStringLiteral("gider");

// The right-hand arrow of the entries points along the reading direction.
QString homeArrowIcon()
{
    // Read at each call, so a menu built after a change of direction gets the right arrow.
    return QGuiApplication::isRightToLeft() ? QStringLiteral("arrow_back")
                                            : QStringLiteral("arrow_forward");
}

// One fixed entry of an accordion: its label key, icon, the permission that shows it and the
// key of the page it opens.
struct HomeMenuEntry
{
    // Plain character pointers allow the tables to be constexpr; navigationItems() converts them
    // with fromLatin1, so they must stay within Latin-1.
    const char *key;
    const char *permission;
    // Kept apart from the label key because the two can differ: "tum_satislar" labels the entry
    // that opens "satislar".
    const char *page;
};

constexpr std::array<HomeMenuEntry, 2> kHomeNakit{{
    {"kasa_hareketleri_rapor", "kasaHareketleri", "kasa_hareketleri_rapor"},
    {"banka_hareketleri_rapor", "bankaHareketleri", "banka_hareketleri_rapor"},
}};
constexpr std::array<HomeMenuEntry, 1> kHomeSatis{{
    {"tum_satislar", "satislar", "satislar"},
}};
// "hesapDokum" and "tahakkukHatalari" are not declared keys: only administrators, managers and
// "finans-full" pass them.
constexpr std::array<HomeMenuEntry, 10> kHomeRapor{{
    {"borclu_hesaplar", "st_borclu_hesaplar_rapor", "borclu_hesaplar"},
    {"alacakli_hesaplar", "alacakliHesaplar", "alacakli_hesaplar"},
    {"vadeli_alacaklar", "st_vadeli_alacaklar", "vadeli_alacaklar"},
    {"vadesi_gecen_vadeli_alacaklar", "st_vadeli_alacaklar", "vadesi_gecen_vadeli_alacaklar"},
    {"borclandir_alacaklandir_hareketleri", "borclandirAlacaklandirHareketler",
     "borclandir_alacaklandir_hareketleri"},
    {"iptal_siparisler", "iptalSiparislerGoruntule", "iptal_siparisler"},
    {"iptal_gelir_gider", "iptalGelirGiderGoruntule", "iptal_gelir_gider"},
    {"odeme_tarihi_farkli_olanlar", "tarihFarkiOlanlar", "odeme_tarihi_farkli_olanlar"},
    {"banka_hesap_durumlari", "bankalar", "banka_hesap_durumlari"},
    {"kasa_durumlari", "kasaDurumlari", "kasa_durumlari"},
}};
constexpr std::array<HomeMenuEntry, 3> kHomeCuzdan{{
    {"sanal_cuzdan_hareketleri", "cuzdanHareketleri", "sanal_cuzdan_hareketleri"},
    {"sanal_cuzdan_artilar", "cuzdanArtilar", "sanal_cuzdan_artilar"},
    {"sanal_cuzdan_eksiler", "cuzdanEksiler", "sanal_cuzdan_eksiler"},
}};
// Both entries share one permission, so they appear and disappear together.
constexpr std::array<HomeMenuEntry, 2> kHomeTahakkuk{{
    {"tahakkuk_hatalari", "tahakkukHatalari", "tahakkuk_hatalari"},
    {"tahakkuk_tahsilat_hatalari", "tahakkukHatalari", "tahakkuk_tahsilat_hatalari"},
}};

// A report or status page: it brings its own app bar, so it opens without the frame's and
// without a title.
void homeOpenReport(const QString &pageKey, QPointer<QWidget> context)
{
    // The menu's widget may have gone since the callback was made. Checking before the page is
    // created avoids a page that nobody would own.
    if (!context)
        return;
    QWidget *page = createFinansPage(pageKey, true);
    // The lambda captures nothing and takes its values as parameters on purpose: parameters are
    // copied into the coroutine frame, while captures would die with the temporary lambda at the
    // end of this statement, before the page closes.
    core::fireAndForget(
        [](QWidget *page, QPointer<QWidget> context) -> QCoro::Task<> {
            core::PageOptions options;
            options.noAppBar = true;
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context, options);
            // The closing value is dropped; a report does not make the dashboard load again.
            co_await std::move(opened);
        }(page, context),
        "open finance report");
}

// The entries that other modules add under `hookKey`; anything but an accordion entry is left
// out.
QList<widget::AccordionMenuItem> homeHookEntries(core::Context context, const QString &hookKey)
{
    QList<widget::AccordionMenuItem> entries;
    const QList<QVariant> items = core::ModuleManager::getHookItems(context, hookKey);
    for (const QVariant &item : items) {
        // The type must match exactly. A QVariant that could merely be converted to an accordion
        // entry is left out too.
        if (item.metaType() == QMetaType::fromType<widget::AccordionMenuItem>()) {
            entries.append(item.value<widget::AccordionMenuItem>());
            continue;
        }
        // One bad item costs only itself: it is logged and the loop goes on. An empty QVariant can
        // have a null type name, which is logged as "none".
        qCWarning(lcFinansHome).noquote()
            << QStringLiteral("[Finans] hook item of %1 left out: not an accordion entry (%2)")
                   .arg(hookKey, QString::fromLatin1(item.typeName() ? item.typeName() : "none"));
    }
    return entries;
}

// The body of the income-or-expense choice: a green "gelir" and a red "gider" button, each
// closing the dialog with its value.
QWidget *homeChoiceBody(core::Context, core::DialogRefresh)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("gelirGiderSecimi"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(20);
    column->addStretch(1);
    // The button callbacks hold the box weakly; once it is destroyed, the loop below starts from
    // null and does nothing.
    const QPointer<QWidget> guard(box);
    const auto closeWith = [guard](const QString &value) {
        // The box has no parent yet while it is being built, so the dialog is looked up at the
        // click, by climbing the parents to the nearest OverlayDialog. Without one the click has
        // no effect.
        for (QObject *object = guard; object; object = object->parent()) {
            if (auto *dialog = qobject_cast<core::OverlayDialog *>(object)) {
                dialog->closeWith(value);
                return;
            }
        }
    };
    struct Choice
    {
        // A reference is enough here, because it binds to the constants at namespace scope, which
        // outlive the loop.
        const QString &value;
        core::DialogMode colour;
    };
    for (const Choice &choice : {Choice{kHomeChoiceGelir, core::DialogMode::success},
                                 Choice{kHomeChoiceGider, core::DialogMode::danger}}) {
        // The callback keeps its own copy, since it runs long after `choice` has gone.
        const QString value = choice.value;
        auto *button = new widget::SButton(
            Lang::txt(value), {.onTab = [closeWith, value] { closeWith(value); },
                               .bgColor = core::FramedDialog::modeColor(choice.colour)});
        button->setObjectName(value + QStringLiteral("Button"));
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    // Together with the stretch above the buttons, this centres them vertically.
    column->addStretch(1);
    return box;
}

// The page and the context are separate weak pointers, because either can disappear during the two
// waits. The context is needed to open a page, while the home page is needed only for the refresh
// at the end.
QCoro::Task<> homeRunChoice(QPointer<FinansHomePage> page, QPointer<QWidget> context)
{
    if (!context)
        co_return;
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("kayit_tipi_secin"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("close_fullscreen"), Qt::white, 24);
    options.constraints = QSize(300, 300);
    options.scrollable = false;
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(&homeChoiceBody, context, options);
    // A dialog closed without a value gives an empty string, which matches neither choice.
    const QString choice = (co_await std::move(dialog)).toString();
    // Closed by a tap outside it, by Escape or by its close button: nothing opens.
    if ((choice != kHomeChoiceGelir && choice != kHomeChoiceGider) || !context)
        co_return;
    const GelirGiderType type =
        choice == kHomeChoiceGelir ? GelirGiderType::gelir : GelirGiderType::gider;
    // Created only after the choice and the context have been checked, so an early return leaves
    // no page behind.
    QWidget *entry = createGelirGiderEklePage(type, false);
    core::PageOptions pageOptions;
    pageOptions.title = Lang::txt(gelirGiderTitleKey(type));
    // The entry page is shown with the frame's app bar and a title, unlike the reports, which
    // bring their own.
    pageOptions.noAppBar = false;
    QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(entry, context, pageOptions);
    const QVariant closedWith = co_await std::move(opened);
    // Only an entry that was saved changes the figures; both an income and an expense do.
    const bool saved = closedWith.typeId() == QMetaType::Bool && closedWith.toBool();
    if (saved && page)
        page->refreshBody();
}

} // namespace

FinansHomePage::FinansHomePage(QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("finansHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QString(kTitleKey)},
                            parent)
{
    // Called in this constructor's body, where virtual calls reach the overrides of this class;
    // from the base constructor they would not.
    mountFrame(this);
}

QList<QWidget *> FinansHomePage::navigationItems(core::Context context)
{
    // The hooks first, in this order, as the registered modules answer them now.
    const QList<widget::AccordionMenuItem> satisHooks =
        homeHookEntries(context, kHookSatisAccordion);
    const QList<widget::AccordionMenuItem> masrafHooks =
        homeHookEntries(context, kHookMasrafAccordion);
    const QList<widget::AccordionMenuItem> raporHooks =
        homeHookEntries(context, kHookRaporAccordion);

    // The callbacks outlive this call, so they keep the context weakly and check it when they are
    // tapped.
    const QPointer<QWidget> guard(context);
    // Returns a predicate that asks for the permission each time it is called, so the answer
    // follows the current user. It holds `this` as a plain pointer, so the items must not outlive
    // the page.
    const auto hiddenWithout = [this](const char *permission) {
        const QString key = QString::fromLatin1(permission);
        return [this, key] { return isNotAuthorized(key); };
    };

    QList<QWidget *> items;
    // The child and its wrapper get the same object name, so a lookup by name has to state the
    // type as well.
    const auto addItem = [&items](const QString &key, QWidget *child, core::Predicate isHide) {
        child->setObjectName(key);
        auto *item = new shell::CorePageNavItem(child, std::move(isHide));
        item->setObjectName(key);
        items.append(item);
    };
    // The helpers capture local variables by reference and are valid only inside this function.
    // What they hand to widgets is captured by value.
    const auto addButton = [&](const QString &key, const QString &icon, const char *permission,
                               std::function<void()> onTap) {
        auto *button = new widget::SPageNavButtonSecondary(
            {.label = Lang::txt(key),
             .icon = widget::materialGlyph(icon),
             .onTab = [onTap = std::move(onTap)](bool, const QString &) { onTap(); }});
        addItem(key, button, hiddenWithout(permission));
    };
    // Takes any of the tables: arrays of different length are different types, hence the `auto`
    // parameter.
    const auto entriesOf = [&](const auto &fixed, const QString &icon) {
        QList<widget::AccordionMenuItem> entries;
        for (const HomeMenuEntry &entry : fixed) {
            const QString page = QString::fromLatin1(entry.page);
            const auto isHidden = hiddenWithout(entry.permission);
            // An accordion entry asks whether it is visible and a navigation item whether it is
            // hidden, so the shared predicate is negated here.
            entries.append({.label = Lang::txt(QString::fromLatin1(entry.key)),
                            .icon = widget::materialGlyph(icon),
                            .onTap = [page, guard] { homeOpenReport(page, guard); },
                            .isVisible = [isHidden] { return !isHidden(); }});
        }
        return entries;
    };
    const auto addAccordion = [&](const QString &key, QList<widget::AccordionMenuItem> entries) {
        // Starts open; shows nothing while none of its entries is visible.
        auto *accordion =
            new shell::AccordionMenu(Lang::txt(key), widget::materialGlyph(homeArrowIcon()),
                                     widget::materialGlyph(QStringLiteral("vertical_align_bottom")),
                                     std::move(entries), true);
        addItem(key, accordion, core::neverHidden);
    };

    // The order of the calls from here on is the order of the menu: three buttons, then six
    // accordions, nine items in all.
    addButton(QStringLiteral("gelir_gider_ekle"), QStringLiteral("add"), "st_add_payment",
              [this, guard] {
                  if (guard)
                      chooseIncomeOrExpense(guard);
              });
    addButton(QStringLiteral("gelir_gider"), QStringLiteral("summarize"), "st_kasa_gelir_gider",
              [guard] { homeOpenReport(QStringLiteral("gelir_gider"), guard); });
    addButton(QStringLiteral("hesap_dokum"), QStringLiteral("receipt_long"), "hesapDokum",
              [guard] { homeOpenReport(QStringLiteral("hesap_dokum"), guard); });

    addAccordion(QStringLiteral("nakit"), entriesOf(kHomeNakit, homeArrowIcon()));
    // Fixed entries come first and hook entries after them, as in "rapor" below.
    addAccordion(QStringLiteral("satis"), entriesOf(kHomeSatis, homeArrowIcon()) + satisHooks);
    // This accordion has no fixed entries; its content comes entirely from the hooks.
    addAccordion(QStringLiteral("masraf"), masrafHooks);
    addAccordion(QStringLiteral("rapor"), entriesOf(kHomeRapor, homeArrowIcon()) + raporHooks);
    addAccordion(QStringLiteral("sanal_cuzdan"), entriesOf(kHomeCuzdan, kHomeBulletIcon));
    addAccordion(QStringLiteral("tahakkuk"), entriesOf(kHomeTahakkuk, homeArrowIcon()));
    return items;
}

QWidget *FinansHomePage::body(core::Context, core::BranchSelectorKey key)
{
    QWidget *built = nullptr;
    // Permission is tested before the module's factory is looked up, so a replacement dashboard is
    // not built for a refused user either.
    if (isNotAuthorized(kHomeContentPermission)) {
        const auto &factory = core::AppContext::instance().pageFactories.noAuthContent;
        // An empty widget stands in when no refusal factory is registered, so this branch does not
        // return null.
        built = factory ? factory() : new QWidget;
    } else if (const auto *module = core::ModuleManager::getModule<FinansModule>();
               module && module->homeContentFactory) {
        built = module->homeContentFactory(key);
    } else {
        // The frame's key is passed on, so the dashboard and the branch selector share it.
        built = new FinansHomeContent(key);
    }
    // Each build replaces the previous body here, and the pointer becomes null by itself when the
    // widget is destroyed.
    m_body = built;
    return built;
}

void FinansHomePage::chooseIncomeOrExpense(core::Context context)
{
    // Returns without waiting for the user. The weak pointers are made now, while both objects
    // still exist.
    core::fireAndForget(homeRunChoice(QPointer<FinansHomePage>(this), QPointer<QWidget>(context)),
                        "finance income or expense");
}

void FinansHomePage::refreshBody()
{
    // The dashboard runs its own query again; a body without one (the not-authorised panel) has
    // nothing to load, and the frame's branch selector answers only when a body holds its key.
    if (m_body && m_body->metaObject()->indexOfSlot("reload()") >= 0) {
        // Called by name, so a body from the module's factory is reloaded too if it has such a
        // slot, without this code knowing its class.
        QMetaObject::invokeMethod(m_body.data(), "reload");
        return;
    }
    // Also reached when there is no body at all.
    refreshContent();
}

} // namespace finans
