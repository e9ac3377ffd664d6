/*
 * Builds the module's menu and its dashboard of three figures. Both turn a click into a page key
 * and hand it to the same opener, which is ahOpen() unless the constructor got another. The
 * dashboard first runs query(), which writes the counts into m_counts, and then getBody(), which
 * draws the tiles from that array, not from the reply it is handed. The count paths, m_counts and
 * the tiles are tied together by position alone, so their order has to change together.
 */
#include "module/antreman/view/page/antreman_home_page.h"

#include "core/app_context.h"
#include "core/async/coroutine_log.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/json_value_text.h"
#include "module/antreman/antreman_constants.h"
#include "module/antreman/api/antreman_api.h"
#include "module/antreman/view/page/antreman_pages.h"
#include "shell/core_page.h"
#include "template/icon/material_icon.h"
#include "widget/button/page_nav_button.h"
#include "widget/display/display_components.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/shared_models.h"
#include "widget/style/material_glyph.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

// The QtInfoMsg threshold leaves debug messages of this category off by default; the warning about
// a failed count load passes.
Q_LOGGING_CATEGORY(lcAntremanHome, "stravon.antreman.home", QtInfoMsg)

namespace antreman {

namespace {

using core::Lang;

// Forward points left in a right-to-left layout, so the arrow flips with the application's
// direction. The direction is read when a menu entry is built, and an entry already built keeps
// its arrow.
QString ahForwardIcon()
{
    return QGuiApplication::isRightToLeft() ? QStringLiteral("arrow_back")
                                            : QStringLiteral("arrow_forward");
}

// The report entries: key, gate.
constexpr std::array<std::pair<QLatin1StringView, QLatin1StringView>, 3> kAhReports{{
    {page::sonVerilenPlanlar, perm::sonVerilenPlanlar},
    {page::hicPlanAlmamislar, perm::hicPlanAlamamislar},
    {page::planiBitenler, perm::planiBitenler},
}};

// The two groups a club that hides the profile settings does not show.
struct AhGroup
{
    // Serves both as the text key of the accordion's heading and as the object name of its menu
    // item.
    QLatin1StringView title;
    std::array<std::pair<QLatin1StringView, QLatin1StringView>, 2> items;
};

// Both template lists share one gate, so they appear and vanish together, while each of the two
// settings has its own.
constexpr std::array<AhGroup, 2> kAhGroups{{
    {QLatin1StringView("sablonlar"),
     {{{page::ozelSablonlar, perm::sablonDuzenle}, {page::mobilSablonlar, perm::sablonDuzenle}}}},
    {QLatin1StringView("ayarlar"),
     {{{page::kasGruplari, perm::kasGruplariDuzenle},
       {page::egzersizHareketleri, perm::hareketDuzenle}}}},
}};

// Every page of the menu and the tiles opens without the frame's app bar, bringing its own.
void ahOpen(const QString &key, core::Context context)
{
    // Tested before the page is created: without a context nothing would take the new widget over.
    if (!context)
        return;
    // The true here and noAppBar below belong together. With only one of them changed, a page
    // would show two app bars or none.
    QWidget *page = createAntremanPage(key, true);
    core::PageOptions options;
    options.noAppBar = true;
    // The page, context and options are passed as parameters because parameters are copied into
    // the coroutine's frame. Captures would live in the temporary lambda, which is gone once this
    // statement ends, while the coroutine may still be waiting.
    core::fireAndForget(
        [](QWidget *page, QPointer<QWidget> context, core::PageOptions options) -> QCoro::Task<> {
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context, options);
            co_await std::move(opened);
        }(page, QPointer<QWidget>(context), options),
        "open training page");
}

// A tile reacts to a click like a button.
class AhTapFilter final : public QObject
{
public:
    // The filter is a child of the widget it watches, so it goes when that widget goes and the
    // caller need not keep the pointer.
    AhTapFilter(QWidget *target, std::function<void()> onTap)
        : QObject(target)
        , m_onTap(std::move(onTap))
    {
        target->installEventFilter(this);
        target->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Acts on the release of the left button, as a button does; other buttons and events go on
        // to the widget untouched.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_onTap();
            // The handled release stops here and does not reach the widget's own handler.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onTap;
};

// The position in this list is the index into the counts and into the tiles of getBody().
const std::array<const char *, 3> kAhCountPaths{"son30GunVerilenPlan", "planAlmamisSayisi",
                                                "planiBitenSayisi"};

} // namespace

// Reads result[path].value.total for each path. With totals 12 and 7 for the first two paths and
// none for the third, counts {"0", "0", "5"} become {"12", "7", "5"} and the answer is false.
bool applyHomeCounts(const QJsonObject &result, std::array<QString, 3> &counts)
{
    for (size_t i = 0; i < kAhCountPaths.size(); ++i) {
        // toObject() gives an empty object for a value that is absent or of another type, so a gap
        // at any depth ends as an undefined total and needs no check of its own.
        const QJsonValue total = result.value(QLatin1String(kAhCountPaths[i]))
                                     .toObject()
                                     .value(QStringLiteral("value"))
                                     .toObject()
                                     .value(QStringLiteral("total"));
        // Only an absent or null total counts as missing; a total of 0 is a real figure and is
        // shown.
        if (total.isUndefined() || total.isNull())
            return false;
        counts[i] = core::jsonValueText(total);
    }
    return true;
}

// An empty opener, the default, is replaced by ahOpen(), so later code can call m_opener without
// testing it.
AntremanHomePage::AntremanHomePage(AntremanPageOpener opener, QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("antremanHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QString(kModuleName),
                             .permission = QString(perm::home)},
                            parent)
    , m_opener(opener ? std::move(opener) : AntremanPageOpener(&ahOpen))
{
    mountFrame(this);
}

// Returns the three report items, followed by the two accordions when the current account allows
// them. Every closure holds its own copy of the opener and a guarded context, so a click after the
// context has gone does nothing.
QList<QWidget *> AntremanHomePage::navigationItems(core::Context context)
{
    const QPointer<QWidget> guard(context);
    const AntremanPageOpener opener = m_opener;
    const auto open = [guard, opener](const QString &key) {
        return [guard, opener, key] {
            if (guard)
                opener(key, guard);
        };
    };

    QList<QWidget *> items;
    bool first = true;
    for (const auto &[keyView, permissionView] : kAhReports) {
        const QString key(keyView);
        const QString permission(permissionView);
        widget::PageNavButtonBase::OnTab onTab = [go = open(key)](bool, const QString &) { go(); };
        const widget::IconData icon = widget::materialGlyph(ahForwardIcon());
        // Only the first report gets the secondary button look; the flag drops right after it.
        QWidget *button = first ? static_cast<QWidget *>(new widget::SPageNavButtonSecondary(
                                      {.label = Lang::txt(key), .icon = icon, .onTab = onTab}))
                                : new widget::SPageNavButton(Lang::txt(key), icon, onTab);
        first = false;
        button->setObjectName(key);
        // The item takes a test for "not authorized", whereas the accordion entries below take one
        // for "visible", hence the negation there. Swapping the two would show entries to exactly
        // the wrong users.
        auto *item = new shell::CorePageNavItem(
            button, [this, permission] { return isNotAuthorized(permission); });
        item->setObjectName(key);
        items.append(item);
    }

    // Without a signed-in account it is unknown whether the settings may be shown, so the menu
    // ends after the reports, as it does for a club that hides them.
    const auto &account = core::AppContext::instance().currentAccount;
    if (!account || account->hideProfileConfig)
        return items;
    for (const AhGroup &group : kAhGroups) {
        QList<widget::AccordionMenuItem> entries;
        for (const auto &[keyView, permissionView] : group.items) {
            const QString key(keyView);
            const QString permission(permissionView);
            entries.append(
                {.label = Lang::txt(key),
                 .icon = widget::materialGlyph(ahForwardIcon()),
                 .onTap = open(key),
                 .isVisible = [this, permission] { return !isNotAuthorized(permission); }});
        }
        auto *accordion = new shell::AccordionMenu(
            Lang::txt(QString(group.title)), widget::materialGlyph(ahForwardIcon()),
            widget::materialGlyph(QStringLiteral("vertical_align_bottom")), std::move(entries));
        accordion->setObjectName(QString(group.title));
        auto *item = new shell::CorePageNavItem(accordion);
        item->setObjectName(QString(group.title));
        items.append(item);
    }
    return items;
}

// Chooses between the dashboard and the application's no-permission panel. With no factory set for
// that panel an empty widget stands in, so the caller gets a widget either way.
QWidget *AntremanHomePage::body(core::Context, core::BranchSelectorKey key)
{
    QWidget *built = nullptr;
    if (isNotAuthorized(QString(perm::homeContent))) {
        const auto &factory = core::AppContext::instance().pageFactories.noAuthContent;
        built = factory ? factory() : new QWidget;
    } else {
        built = new AntremanHomeContent(std::move(key), m_opener);
    }
    // Held as a guarded pointer: currentBody() turns null once the body has been destroyed.
    m_body = built;
    return built;
}

// The key, opener and client are set in the initialiser list, ahead of build() in the body,
// because the overrides of this class read them.
AntremanHomeContent::AntremanHomeContent(core::BranchSelectorKey key, AntremanPageOpener opener,
                                         QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
    , m_opener(opener ? std::move(opener) : AntremanPageOpener(&ahOpen))
    , m_api(std::make_shared<AntremanApi>())
{
    setObjectName(QStringLiteral("antremanHomeContent"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (QWidget *content = build())
        layout->addWidget(content);
}

AntremanHomeContent::~AntremanHomeContent() = default;

// Loads the counts for one branch, or without a branch id when none is given. It answers ok even
// after a failed load, so that the body is still drawn with the figures at hand.
QCoro::Task<core::RestResult> AntremanHomeContent::query(std::optional<core::ServerRecord> branch)
{
    // The client travels in the frame: the content may go while the reply is on its way.
    std::shared_ptr<AntremanApi> api = m_api;
    const QPointer<AntremanHomeContent> self(this);
    std::optional<QString> branchId;
    if (branch)
        branchId = branch->objectId();
    auto request = api->getAntremanHome(branchId);
    const core::RestResult reply = co_await std::move(request);
    // After the wait the content may have been destroyed; from here on members are reached only
    // once this test has passed.
    if (!self)
        co_return core::RestResult::ok();
    const QJsonObject map = reply.result.toObject();
    // A failed reply without a result gives an empty map, so the missing first total also catches
    // failures and the reply's message goes to the log.
    if (!applyHomeCounts(map, self->m_counts)) {
        core::logWarning(lcAntremanHome).noquote()
            << Lang::txt(QStringLiteral("rapor_verileri_yukleme_hatasi")) + QStringLiteral(": ") +
                   reply.messageOr(QStringLiteral("home-page"));
    }
    co_return core::RestResult::ok();
}

// Draws from m_counts, so it shows "0" for figures that no load has delivered yet.
QWidget *AntremanHomeContent::getBody(core::Context, QJsonObject)
{
    struct Tile
    {
        const char *objectName;
        const char *label;
        const char *icon;
        QColor color;
        QLatin1StringView page;
    };
    // The order is that of m_counts: last 30 days, never planned, ended.
    const std::array<Tile, 3> tiles{{
        {"antremanTileSon30", "son_30_gun_verilen_planlar", "assignment_turned_in",
         QColor(0x4c, 0xaf, 0x50), page::sonVerilenPlanlar},
        {"antremanTileHicPlan", "hic_plan_almamislar", "person_off", QColor(0xff, 0x98, 0x00),
         page::hicPlanAlmamislar},
        {"antremanTilePlaniBiten", "plani_bitenler", "error_outline", QColor(0xf4, 0x43, 0x36),
         page::planiBitenler},
    }};
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("antremanHomeBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    auto *grid = new widget::ResponsiveGridLayout;
    grid->setGutters(10, 10);
    // Beside a wide navigation column a third may be too narrow for a title: wider tiles then.
    grid->setCellsWhole(true);
    const QPointer<QWidget> self(this);
    for (size_t i = 0; i < tiles.size(); ++i) {
        widget::SBanner::Options options;
        options.subtitle = m_counts[i];
        options.color = tiles[i].color;
        auto *tile =
            new widget::SBanner(Lang::txt(QString::fromLatin1(tiles[i].label)),
                                widget::materialGlyph(QString::fromLatin1(tiles[i].icon)), options);
        tile->setObjectName(QString::fromLatin1(tiles[i].objectName));
        const QString key(tiles[i].page);
        // The tile may outlive this content for a moment, so the content is checked before it
        // serves as the context.
        new AhTapFilter(tile, [self, key, opener = m_opener] {
            if (self)
                opener(key, self);
        });
        auto *cell = new QWidget;
        auto *cellLayout = new QVBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->addWidget(tile);
        // Of twelve columns a tile takes all on a small width and four from the medium width on,
        // which puts the three side by side.
        grid->addWidget(cell, widget::GridSpan{.xs = 12, .md = 4});
    }
    column->addLayout(grid);
    column->addStretch(1);
    scroll->setWidget(holder);
    return scroll;
}

} // namespace antreman
