/*
 * Turns one static table of label keys and permissions into the navigation buttons of the
 * membership home, and chooses its body by permission. A tap runs through openEntry(), which asks
 * the page factory for the report page and hands it to the page manager. Permissions are asked
 * again on every call instead of being stored, so a changed right shows in the next answer. The
 * body built last is held weakly, and content() reads it from there.
 */
#include "module/abonelik/view/page/abone_home_page.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/abonelik/abonelik_constants.h"
#include "module/abonelik/view/page/abone_home_content.h"
#include "module/abonelik/view/page/abonelik_pages.h"
#include "page/manager.h"
#include "shell/core_page.h"
#include "template/icon/material_icon.h"
#include "widget/button/page_nav_button.h"

#include <QVBoxLayout>

namespace abonelik {

namespace {

using core::Lang;

const QString kHpBullet = QStringLiteral("format_list_bulleted");

} // namespace

const QList<AboneHomePage::Entry> &AboneHomePage::entries()
{
    // The order here is the order on screen, and navigationItems() gives the first row the
    // secondary colour. A title key also serves as the object name and as the key passed to the
    // page factory, so renaming one affects all three.
    static const QList<Entry> list{
        {"paket_hareketleri", "tumPaketHareketleri"},
        {"yeni_kayitlar", "paketYeniKayitlar"},
        {"paket_yenilemeleri", "paketYenilemeleri"},
        {"aktif_abonelikler", "st_aktif_liste"},
        {"pasif_abonelikler", "st_pasif_liste"},
        {"azalan_abonelikler", "st_azalan_liste"},
        {"dondurulmus_abonelikler", "st_dondurma_liste"},
        {"paket_tanimlamalari", "paketTanimlamalari"},
        {"paket_sure_guncellemeleri", "paketSureGuncellemeleri"},
        {"seans_hakki_guncellemeleri", "paketSeansGuncellemeleri"},
        {"paket_dondurmalari", "dondurmaGecmisi"},
        {"paket_dondurma_bozmalari", "dondurmaBozmaGecmisi"},
        {"paket_iptalleri", "paketIptalleri"},
    };
    return list;
}

AboneHomePage::AboneHomePage(PageFactory pages, QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("aboneHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QString(kNavKey)},
                            parent)
    , m_pageFactory(std::move(pages))
{
    if (!m_pageFactory)
        m_pageFactory = [](const QString &key) { return createAbonelikPage(key, true); };
    // Virtual calls reach this class's overrides only after the base constructor has finished, so
    // the mount stands here, after the page factory is set.
    mountFrame(this);
}

QStringList AboneHomePage::visibleEntries() const
{
    QStringList keys;
    for (const Entry &entry : entries()) {
        if (!isNotAuthorized(QString::fromLatin1(entry.permission)))
            keys.append(QString::fromLatin1(entry.titleKey));
    }
    return keys;
}

QList<QWidget *> AboneHomePage::navigationItems(core::Context context)
{
    const QPointer<QWidget> guard(context);
    const QPointer<AboneHomePage> self(this);
    const widget::IconData bullet{tmpl::MaterialIcon::codePoint(kHpBullet)};
    QList<QWidget *> items;
    bool first = true;
    for (const Entry &entry : entries()) {
        const QString key = QString::fromLatin1(entry.titleKey);
        const QString permission = QString::fromLatin1(entry.permission);
        // The item may outlive the page or the context, so a tap is dropped unless both still
        // exist.
        const auto onTap = [guard, self, key](bool, const QString &) {
            if (self && guard)
                self->openEntry(key, guard);
        };
        QWidget *button = nullptr;
        // The movements stand apart from the rest in the secondary colour.
        if (first)
            button = new widget::SPageNavButtonSecondary(
                {.label = Lang::txt(key), .icon = bullet, .onTab = onTap});
        else
            button = new widget::SPageNavButton(Lang::txt(key), bullet, onTap);
        first = false;
        button->setObjectName(key);
        // The item gets a question, not an answer, so the permission can be asked again later. A
        // page that is gone counts as not authorised.
        auto *item = new shell::CorePageNavItem(
            button, [self, permission] { return !self || self->isNotAuthorized(permission); });
        item->setObjectName(key);
        items.append(item);
    }
    return items;
}

QWidget *AboneHomePage::body(core::Context, core::BranchSelectorKey key)
{
    QWidget *built = nullptr;
    if (isNotAuthorized(QStringLiteral("homeContent"))) {
        const auto &factory = core::AppContext::instance().pageFactories.noAuthContent;
        built = factory ? factory() : new QWidget;
    } else {
        built = new AboneHomePageContent(std::move(key));
    }
    m_body = built;
    return built;
}

AboneHomePageContent *AboneHomePage::content() const
{
    // Null results both when the panel for missing rights is shown and when the body has been
    // deleted, since the QPointer then clears itself.
    return qobject_cast<AboneHomePageContent *>(m_body.data());
}

void AboneHomePage::openEntry(const QString &titleKey, core::Context context)
{
    // Leaving before the factory runs keeps a page from being created with nowhere to show it.
    if (!context)
        return;
    QWidget *page = m_pageFactory(titleKey);
    core::PageOptions options;
    options.noAppBar = true;
    options.title = Lang::txt(titleKey);
    // The lambda captures nothing: parameters are copied into the coroutine's frame, while
    // captures would vanish with the temporary closure.
    core::fireAndForget(
        [](QWidget *page, QPointer<QWidget> context, core::PageOptions options) -> QCoro::Task<> {
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context, options);
            co_await std::move(opened);
        }(page, QPointer<QWidget>(context), options),
        "open membership report");
}

} // namespace abonelik
