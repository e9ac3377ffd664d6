/*
 * Shows one member package as a page: a navigation list, a sub-page for the chosen entry, and a
 * bool result that tells the opener whether the package changed. The packet given at construction
 * is shown first, then a fetch replaces the record. m_record, m_pageKey, m_narrow, m_loading and
 * m_busy hold the state, and syncFrame turns them into texts and visibility, so it has to run
 * after a change to them. Sub-pages report edits through a callback that updates the record and
 * rebuilds the navigation but leaves the sub-page alone. The navigation exists twice, in the side
 * panel for wide windows and in the drawer for narrow ones.
 */
#include "module/abonelik/view/profile/profile_packet_info.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/model/package_detail_rules.h"
#include "module/abonelik/view/profile/sub/paket_aile_sub.h"
#include "module/abonelik/view/profile/sub/paket_deger_subs.h"
#include "module/abonelik/view/profile/sub/paket_devretme_sub.h"
#include "module/abonelik/view/profile/sub/paket_dondurma_sub.h"
#include "module/abonelik/view/profile/sub/paket_grubu_sub.h"
#include "module/abonelik/view/profile/sub/paket_hareketleri_sub.h"
#include "module/abonelik/view/profile/sub/paket_sure_sub.h"
#include "module/abonelik/view/profile/sub/paket_yukseltme_sub.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/page_nav_button.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_layer.h"
#include "widget/display/page_parts.h"
#include "widget/layout/rebuild.h"
#include "widget/style/material_glyph.h"
#include "widget/style/style.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace abonelik {

using core::Lang;
namespace pd = package_detail;

namespace {

constexpr int kPpiNavWidth = 220;
// The panel's layout takes 12 px on each side, so the drawer's entries get 280 - 24 = 256 px.
constexpr int kPpiDrawerWidth = 280;
const QString kPpiModule = QStringLiteral("abonelik");

// The icon of each navigation entry.
QString ppiNavIcon(const QString &key)
{
    // Built on the first call and kept. A new page key needs an entry here and a branch in
    // buildSubPage; without them it gets the chevron icon and opens the movements list.
    static const QHash<QString, QString> icons{
        {pd::page::hareketler, QStringLiteral("format_list_bulleted")},
        {pd::page::sureDuzenle, QStringLiteral("timer")},
        {pd::page::paketDondurma, QStringLiteral("pause")},
        {pd::page::paketDevretme, QStringLiteral("turn_right")},
        {pd::page::paketGrubu, QStringLiteral("app_registration")},
        {pd::page::paketUyeEkle, QStringLiteral("person_add")},
        {pd::page::paketPrice, QStringLiteral("toll")},
        {pd::page::paketDescription, QStringLiteral("format_align_left")},
        {pd::page::seansAdedi, QStringLiteral("looks_one")},
        {pd::page::paketYukseltme, QStringLiteral("arrow_upward")},
    };
    return icons.value(key, QStringLiteral("chevron_right"));
}

} // namespace

// The default factory, used when the constructor gets no other. The returned page has no parent
// yet; buildSub gives it one by adding it to the layout.
PackageSubPage *ProfilePacketInfo::buildSubPage(const QString &key, const QString &id,
                                                const PackageSubPage::OnChanged &onChanged)
{
    if (key == pd::page::sureDuzenle)
        return new PaketSureSub(id, onChanged);
    if (key == pd::page::paketDondurma)
        return new PaketDondurmaSub(id, onChanged);
    if (key == pd::page::paketDevretme)
        return new PaketDevretmeSub(id, onChanged);
    if (key == pd::page::seansAdedi)
        return new PaketSeansAdediSub(id, onChanged);
    if (key == pd::page::paketGrubu)
        return new PaketGrubuGuncelleSub(id, onChanged);
    if (key == pd::page::paketDescription)
        return new PaketAciklamaSub(id, onChanged);
    if (key == pd::page::paketPrice)
        return new PaketFiyatSub(id, onChanged);
    if (key == pd::page::paketYukseltme)
        return new PaketYukseltmeSub(id, onChanged);
    if (key == pd::page::paketUyeEkle)
        return new PaketAileSub(id, onChanged);
    // The fallback for the movements key and for a key without a branch above. This page takes no
    // onChanged, so it never marks the package as changed.
    return new PaketHareketleriSub(id);
}

namespace {

// The drawer of narrow windows: a dim layer over the page with the navigation panel at the
// start edge; a click on the dim part closes it.
class PpiDrawer final : public QWidget
{
public:
    // The panel is assigned after construction, so the event handlers below check it for null.
    PpiDrawer(std::function<void()> onOutside, QWidget *parent)
        : QWidget(parent)
        , m_onOutside(std::move(onOutside))
    {
        setObjectName(QStringLiteral("packetInfoDrawer"));
        // Qt paints no background of its own here, so the translucent fill in paintEvent leaves
        // the page visible beneath.
        setAttribute(Qt::WA_NoSystemBackground);
    }
    QWidget *panel = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // An alpha of 90 out of 255 darkens the page by about 35 percent. The panel's area is then
        // painted over in the solid surface colour, so this order matters.
        painter.fillRect(rect(), QColor(0, 0, 0, 90));
        if (panel)
            painter.fillRect(panel->geometry(), widget::style::scheme().surface);
    }
    // The base handler is not called, so the press stays accepted and does not travel on to the
    // parent page, even when it lands on the panel.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (panel && !panel->geometry().contains(event->position().toPoint()) && m_onOutside)
            m_onOutside();
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (!panel)
            return;
        // The panel sits at x = 0 in left-to-right layouts and against the right edge otherwise: a
        // drawer 800 px wide puts it at 800 - 280 = 520.
        const int x = layoutDirection() == Qt::RightToLeft ? width() - kPpiDrawerWidth : 0;
        panel->setGeometry(x, 0, kPpiDrawerWidth, height());
    }

private:
    std::function<void()> m_onOutside;
};

// Takes over the content widget, which becomes a child of the scroll area. The scroll area itself
// is returned without a parent, so the caller has to place it.
QScrollArea *ppiScroll(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // Must come after setWidget, which turns autoFillBackground on for the widget it receives; set
    // earlier, this would be undone and the content would paint an opaque background.
    content->setAutoFillBackground(false);
    return scroll;
}

} // namespace

// Builds all widgets first and fills them at the end. The packet is moved into m_packet, so the id
// is read from the member and not from the emptied parameter.
ProfilePacketInfo::ProfilePacketInfo(QJsonObject packet, bool webView, SubFactory factory,
                                     QWidget *parent)
    : QWidget(parent)
    , m_packet(std::move(packet))
    , m_webView(webView)
    , m_factory(factory ? std::move(factory) : SubFactory(&ProfilePacketInfo::buildSubPage))
    , m_userPackId(m_packet.value(QLatin1String("objectId")).toString())
    , m_api(std::make_unique<AbonelikApi>())
    , m_pageKey(pd::page::hareketler)
{
    setObjectName(QStringLiteral("profilePacketInfo"));
    // An empty packet leaves m_record unset, which hides the navigation and the sub-page and lets
    // the "not found" text appear.
    if (!m_packet.isEmpty())
        m_record = readMemberPackage(m_packet);
    const tmpl::ColorScheme &colors = tmpl::getColors();

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // In web view mode the bar's widgets are not created, so code that touches them has to test
    // for null first.
    if (!m_webView) {
        m_appBar = new QWidget(this);
        m_appBar->setObjectName(QStringLiteral("packetInfoAppBar"));
        auto *bar = new QHBoxLayout(m_appBar);
        bar->setContentsMargins(8, 6, 8, 6);
        bar->setSpacing(8);
        m_closeButton = new widget::SIconButton(
            widget::materialGlyph(QStringLiteral("close")),
            [this](bool, const QString &) { closeWithChanged(); },
            {.iconColor = colors.onSurface, .hideBorder = true}, m_appBar);
        m_closeButton->setObjectName(QStringLiteral("packetInfoClose"));
        m_closeButton->setToolTip(Lang::txt(QStringLiteral("kapat")));
        bar->addWidget(m_closeButton);
        auto *titles = new QVBoxLayout;
        titles->setSpacing(0);
        m_titleLabel = widget::textLabel(QString(), 17, true, colors.onSurface, m_appBar);
        m_titleLabel->setObjectName(QStringLiteral("packetInfoTitle"));
        m_titleLabel->setAlignment(widget::lineStart() | Qt::AlignVCenter);
        // An ignored width hint keeps a long package name from widening the bar. It also means
        // that the elided text set by syncFrame does not influence the width it was measured
        // against.
        m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        titles->addWidget(m_titleLabel);
        m_pageLabel = widget::textLabel(
            QString(), 12, false, widget::style::withOpacity(colors.onSurface, 0.6), m_appBar);
        m_pageLabel->setObjectName(QStringLiteral("packetInfoPageLabel"));
        m_pageLabel->setAlignment(widget::lineStart() | Qt::AlignVCenter);
        titles->addWidget(m_pageLabel);
        bar->addLayout(titles, 1);
        m_menuButton = new widget::SIconButton(
            widget::materialGlyph(QStringLiteral("menu")),
            [this](bool, const QString &) { openDrawer(); },
            {.iconColor = colors.onSurface, .hideBorder = true}, m_appBar);
        m_menuButton->setObjectName(QStringLiteral("packetInfoMenu"));
        m_menuButton->setToolTip(Lang::txt(QStringLiteral("menu")));
        bar->addWidget(m_menuButton);
        root->addWidget(m_appBar);
    }

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("packetInfoBody"));
    auto *row = new QHBoxLayout(m_body);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    auto *navContent = new QWidget;
    m_sideColumn = new QVBoxLayout(navContent);
    m_sideColumn->setContentsMargins(0, 0, 0, 0);
    m_sidePanel = new widget::SContentPrimaryContainer(ppiScroll(navContent),
                                                       {.padding = QMargins(8, 8, 8, 8)}, m_body);
    m_sidePanel->setObjectName(QStringLiteral("packetInfoNav"));
    m_sidePanel->setFixedWidth(kPpiNavWidth);
    row->addWidget(m_sidePanel);
    m_subHost = new QWidget(m_body);
    m_subColumn = new QVBoxLayout(m_subHost);
    m_subColumn->setContentsMargins(0, 0, 0, 0);
    // The sub-page host and the "not found" label share this stretch space. syncFrame shows at
    // most one of them, and neither while loading without a record.
    row->addWidget(m_subHost, 1);
    m_notFound = widget::textLabel(Lang::txt(QStringLiteral("paket_bulunamdi")), 15, false,
                                   colors.onSurface, m_body);
    m_notFound->setObjectName(QStringLiteral("packetInfoNotFound"));
    m_notFound->setAlignment(Qt::AlignCenter);
    row->addWidget(m_notFound, 1);
    root->addWidget(m_body, 1);
    // Parented to the body and not to the page, so the layer belongs to the area below the app
    // bar.
    m_busyLayer = new widget::BusyLayer(m_body);

    // The drawer is a child of the page but in no layout, so resizeEvent and openDrawer have to
    // set its geometry by hand.
    auto *drawer = new PpiDrawer([this] { closeDrawer(); }, this);
    m_drawer = drawer;
    m_drawerPanel = new QWidget(drawer);
    m_drawerPanel->setObjectName(QStringLiteral("packetInfoDrawerPanel"));
    drawer->panel = m_drawerPanel;
    auto *drawerColumn = new QVBoxLayout(m_drawerPanel);
    drawerColumn->setContentsMargins(12, 16, 12, 12);
    drawerColumn->setSpacing(4);
    m_drawerTitle = widget::textLabel(QString(), 16, true, colors.onSurface, m_drawerPanel);
    m_drawerTitle->setWordWrap(true);
    m_drawerTitle->setAlignment(widget::lineStart());
    drawerColumn->addWidget(m_drawerTitle);
    m_drawerPage = widget::textLabel(QString(), 12, false, colors.primary, m_drawerPanel);
    m_drawerPage->setAlignment(widget::lineStart());
    drawerColumn->addWidget(m_drawerPage);
    drawerColumn->addSpacing(8);
    auto *drawerNav = new QWidget;
    m_drawerColumn = new QVBoxLayout(drawerNav);
    m_drawerColumn->setContentsMargins(0, 0, 0, 0);
    drawerColumn->addWidget(ppiScroll(drawerNav), 1);
    m_drawer->hide();

    // These calls need every widget above to exist, because syncFrame uses the drawer, labels and
    // busy layer without null checks. syncFrame is called explicitly since updateNarrow skips it
    // when the width class has not changed.
    buildSub();
    rebuildNav();
    updateNarrow();
    syncFrame();
    if (m_record)
        core::fireAndForget(initialFetch(), "member package page fetch");
    else
        m_loading = false;
}

// Defined where AbonelikApi is a complete type, which the unique_ptr in m_api needs in order to
// delete it.
ProfilePacketInfo::~ProfilePacketInfo() = default;

// Opens the page and completes with true if the package changed, or false if it did not or the
// page closed without a result.
QCoro::Task<bool> ProfilePacketInfo::open(QWidget *context, QJsonObject packet)
{
    auto *page = new ProfilePacketInfo(std::move(packet));
    core::PageOptions options;
    options.title = page->title();
    // The page draws its own bar with the title, close and menu buttons.
    options.noAppBar = true;
    QCoro::Task<QVariant> shown = core::Manager::openExtrenalPage(page, context, options);
    const QVariant result = co_await std::move(shown);
    // The type is checked first because QVariant::toBool also converts other types: a QVariant
    // holding the string "x" would give true.
    co_return result.typeId() == QMetaType::Bool &&result.toBool();
}

// Prefers the name in the record, then "gympacket" in the packet, then "gymPacket". The last one
// is used when the first spelling has no string name. With neither, the title is empty.
QString ProfilePacketInfo::title() const
{
    if (m_record && !m_record->gymPacketName.isEmpty())
        return m_record->gymPacketName;
    return m_packet.value(QLatin1String("gympacket"))
        .toObject()
        .value(QLatin1String("name"))
        .toString(m_packet.value(QLatin1String("gymPacket"))
                      .toObject()
                      .value(QLatin1String("name"))
                      .toString());
}

QString ProfilePacketInfo::currentPageLabel() const
{
    const QString key = pd::detailPageLabelKey(m_pageKey);
    return key.isEmpty() ? QString() : Lang::txt(key);
}

bool ProfilePacketInfo::isDrawerOpen() const
{
    // Asks whether the drawer would be visible if the page were, so the answer also holds while
    // the page itself is not on screen.
    return m_drawer->isVisibleTo(this);
}

// Refreshes the record that came with the packet. On failure, or on success without an object, the
// earlier record stays and the page remains usable. The sub-page is not rebuilt.
QCoro::Task<> ProfilePacketInfo::initialFetch()
{
    QPointer<ProfilePacketInfo> self(this);
    m_loading = true;
    auto pending = m_api->getUserPacketInfo(m_userPackId);
    const core::RestResult reply = co_await std::move(pending);
    // The page may have been closed during the request, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    m_loading = false;
    if (reply.success) {
        if (reply.resultObject)
            m_record = readMemberPackage(reply.resultObject->fields());
    } else {
        core::MessageDialog::show(QVariant(reply.message.value_or(QString())));
    }
    rebuildNav();
    syncFrame();
}

// Runs inside the sub-page's own callback. It must not call buildSub, which deletes the sub-page
// at once and would destroy the caller while it is still running.
void ProfilePacketInfo::onSubChanged(const MemberPackage &record)
{
    m_record = record;
    // Nothing here sets this back to false, so one edit is enough for closeWithChanged to report
    // true, whatever pages are visited afterwards.
    m_changed = true;
    // The navigation and the title follow; the shown page keeps its state.
    rebuildNav();
    syncFrame();
}

void ProfilePacketInfo::setPage(const QString &key)
{
    // Choosing the page already shown keeps it, along with anything typed into it.
    if (key == m_pageKey)
        return;
    // Set before the rebuilds, since buildSub passes this key to the factory and buildNav uses it
    // to pick the active entry.
    m_pageKey = key;
    buildSub();
    rebuildNav();
    syncFrame();
}

void ProfilePacketInfo::buildSub()
{
    if (m_sub) {
        m_subColumn->removeWidget(m_sub);
        // Gone at once: an answer that arrives for it later finds nothing.
        delete m_sub.data();
    }
    // Without a package id there is nothing to load, so the factory is not called and the host
    // stays empty.
    if (m_userPackId.isEmpty())
        return;
    QPointer<ProfilePacketInfo> self(this);
    // The callback holds a guarded pointer, so a report that arrives after the page is gone is
    // dropped.
    PackageSubPage *sub = m_factory(m_pageKey, m_userPackId, [self](const MemberPackage &record) {
        if (self)
            self->onSubChanged(record);
    });
    m_sub = sub;
    // Adding the page to the layout also makes it a child of m_subHost. This comes before start,
    // so that start runs on a page that already has its parent.
    m_subColumn->addWidget(sub);
    sub->start();
}

// Returns a new list without a parent, for rebuildNav to place. The flag selects the drawer copy,
// whose entries also close the drawer when tapped.
QWidget *ProfilePacketInfo::buildNav(bool closeDrawerOnTap)
{
    auto *nav = new QWidget;
    nav->setObjectName(closeDrawerOnTap ? QStringLiteral("packetInfoDrawerNav")
                                        : QStringLiteral("packetInfoSideNav"));
    auto *column = new QVBoxLayout(nav);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    if (!m_record) {
        column->addStretch(1);
        return nav;
    }
    const pd::PermissionTest held = [](const QString &key) {
        // The service call answers true when the permission is missing, so it is negated to give
        // "held".
        return !core::AccountService::yetkiHatasi(kPpiModule, key);
    };
    QPointer<ProfilePacketInfo> self(this);
    // The current time is taken at each build, so entries that depend on it change only at the
    // next rebuildNav.
    for (const pd::NavItem &item :
         pd::navigationItems(*m_record, QDateTime::currentDateTime(), held)) {
        switch (item.kind) {
        case pd::NavItemKind::Page: {
            // The handler runs long after this loop, so it captures its own copy of the key and
            // not the item reference.
            const QString key = item.key;
            auto onTab = [self, key, closeDrawerOnTap](bool, const QString &) {
                if (!self)
                    return;
                // Built anew by setPage: leave this entry's handler before the list goes.
                QMetaObject::invokeMethod(
                    self,
                    [self, key, closeDrawerOnTap] {
                        if (!self)
                            return;
                        self->setPage(key);
                        if (closeDrawerOnTap)
                            self->closeDrawer();
                    },
                    Qt::QueuedConnection);
            };
            QWidget *entry = nullptr;
            // The active entry keeps its handler too. Tapping it changes no page, because setPage
            // returns early, but in the drawer it still closes the drawer.
            if (key == m_pageKey)
                entry = new widget::SPageNavButtonActive(
                    Lang::txt(item.labelKey), widget::materialGlyph(ppiNavIcon(key)), onTab);
            else
                entry = new widget::SPageNavButton(Lang::txt(item.labelKey),
                                                   widget::materialGlyph(ppiNavIcon(key)), onTab);
            entry->setObjectName(QStringLiteral("nav_") + key);
            column->addWidget(entry);
            break;
        }
        case pd::NavItemKind::Divider: {
            column->addSpacing(4);
            auto *line = new QFrame;
            line->setFrameShape(QFrame::HLine);
            line->setStyleSheet(QStringLiteral("color: %1;")
                                    .arg(widget::cssColor(widget::style::withOpacity(
                                        tmpl::getColors().onSurface, 0.15))));
            column->addWidget(line);
            column->addSpacing(4);
            break;
        }
        case pd::NavItemKind::Cancel: {
            // Called directly, not queued as for the page entries: cancelPackage does not rebuild
            // the navigation, so this button is not replaced while its handler runs.
            auto onTab = [self, closeDrawerOnTap](bool, const QString &) {
                if (!self)
                    return;
                if (closeDrawerOnTap)
                    self->closeDrawer();
                core::fireAndForget(self->cancelPackage(), "member package cancellation");
            };
            auto *entry = new widget::SPageNavButton(
                Lang::txt(item.labelKey), widget::materialGlyph(QStringLiteral("delete_outline")),
                onTab);
            entry->setObjectName(QStringLiteral("nav_paket_iptal"));
            column->addWidget(entry);
            break;
        }
        case pd::NavItemKind::FrozenNotice: {
            QLabel *notice =
                widget::textLabel(Lang::txt(item.labelKey), 13, true, tmpl::getColors().error, nav);
            notice->setObjectName(QStringLiteral("packetInfoFrozenNotice"));
            notice->setWordWrap(true);
            notice->setAlignment(widget::lineStart());
            column->addSpacing(8);
            column->addWidget(notice);
            break;
        }
        }
    }
    column->addStretch(1);
    return nav;
}

// Both lists are replaced together so that the active entry, the permissions and the frozen notice
// agree whichever one is visible.
void ProfilePacketInfo::rebuildNav()
{
    const auto replace = [](QVBoxLayout *column, QWidget *nav) {
        // It may be the list whose entry was just tapped: it goes once that tap is done.
        widget::clearLayout(column);
        column->addWidget(nav);
    };
    replace(m_sideColumn, buildNav(false));
    replace(m_drawerColumn, buildNav(true));
}

void ProfilePacketInfo::syncFrame()
{
    const QString shownTitle = title();
    const bool held = m_record.has_value();
    // The page label and menu button are created in the same block as the title label, so this one
    // test covers all three.
    if (m_titleLabel) {
        // The name is cut to the label's current width, with a floor of 40 px for a label not yet
        // laid out: a width of 12 elides at 40. The tooltip keeps the full name.
        m_titleLabel->setText(m_titleLabel->fontMetrics().elidedText(
            shownTitle, Qt::ElideRight, std::max(40, m_titleLabel->width())));
        m_titleLabel->setToolTip(shownTitle);
        m_pageLabel->setText(currentPageLabel());
        m_pageLabel->setVisible(m_narrow && held);
        m_menuButton->setVisible(m_narrow && held);
    }
    m_drawerTitle->setText(shownTitle);
    m_drawerPage->setText(currentPageLabel());
    m_sidePanel->setVisible(!m_narrow && held);
    m_subHost->setVisible(held);
    // While the first answer is pending a missing record is not yet final, so the text waits for
    // m_loading to clear.
    m_notFound->setVisible(!held && !m_loading);
    m_busyLayer->setBusy(m_busy);
    // When the window widens, the side panel takes over and an open drawer would duplicate it.
    // closeDrawer only hides, so it does not lead back into this method.
    if (!m_narrow && isDrawerOpen())
        closeDrawer();
}

void ProfilePacketInfo::updateNarrow()
{
    const bool narrow = tmpl::Template::isMobileView(this);
    if (narrow == m_narrow)
        return;
    m_narrow = narrow;
    syncFrame();
}

void ProfilePacketInfo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_drawer->setGeometry(rect());
    updateNarrow();
    // Needed even when updateNarrow has done nothing, because the title is elided to a width that
    // changes with every resize.
    syncFrame();
}

void ProfilePacketInfo::openDrawer()
{
    // The same condition under which syncFrame shows the menu button, so a call from elsewhere
    // cannot open an empty drawer or one beside the side panel.
    if (!m_narrow || !m_record)
        return;
    m_drawer->setGeometry(rect());
    // Set before the relayout below, because the drawer's resizeEvent reads this direction to
    // choose the panel's edge.
    m_drawer->setLayoutDirection(QGuiApplication::layoutDirection());
    m_drawer->raise();
    m_drawer->show();
    // Lays the panel out at the start edge.
    QResizeEvent relayout(m_drawer->size(), m_drawer->size());
    // Sent by hand because setGeometry causes no resize event when the size is unchanged, as on a
    // second opening, while the layout direction may have changed.
    QCoreApplication::sendEvent(m_drawer, &relayout);
}

void ProfilePacketInfo::closeDrawer()
{
    m_drawer->hide();
}

// Asks for confirmation, sends the cancellation and closes the page with true if it succeeds. If
// the user declines or no result comes back, the page stays open.
QCoro::Task<> ProfilePacketInfo::cancelPackage()
{
    if (m_busy)
        co_return;
    QPointer<ProfilePacketInfo> self(this);
    auto asking =
        widget::Template::confirmDialog(this, {},
                                        {.title = Lang::txt(QStringLiteral("paket_iptal_edilecek")),
                                         .onCancel = {},
                                         .destructive = true});
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    // The callback stores the flag and calls syncFrame, which passes it on to the busy layer.
    // While it is set, a second cancellation returns at the top.
    const core::SaveBusy busy{.set =
                                  [this](bool on) {
                                      m_busy = on;
                                      syncFrame();
                                  },
                              .keepOnSuccess = true};
    QCoro::Task<std::optional<core::RestResult>> cancelling =
        core::awaitedSave(this, busy, [this] { return m_api->paketIptal(m_userPackId); });
    const std::optional<core::RestResult> cancelled = co_await std::move(cancelling);
    // Closes with true whatever m_changed holds, because the cancellation itself is a change the
    // opener has to know about.
    if (self && cancelled)
        requestClose(true);
}

void ProfilePacketInfo::closeWithChanged()
{
    requestClose(m_changed);
}

// Reports the result in two ways: by signal, for a host that embeds the page, and through the
// navigator, whose bool value is what open awaits. The page is still used after the signal, so a
// connected slot must not delete it directly; deleteLater is fine.
void ProfilePacketInfo::requestClose(bool result)
{
    emit closeRequested(result);
    core::Navigator::popFrom(this, QVariant(result));
}

} // namespace abonelik
