/*
 * Supplies the accounting module's home page: a navigation menu built from a fixed table, and a
 * body of four sales figures fetched from the server. A menu tap passes its entry to the opener;
 * the default opener has createMuhasebeMenuPage turn the entry's key into a page and hands that
 * page to core::Manager with the entry's app bar choice. The body checks authorisation first and
 * then builds the content widget, whose query stores the figures in m_figures and whose getBody
 * draws cards from them. The figures, their labels and their icons are joined only by array
 * position, so their orders must change together.
 */
#include "module/muhasebe/view/page/muhasebe_home_page.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/json_value_text.h"
#include "module/muhasebe/muhasebe_constants.h"
#include "module/muhasebe/public/muhasebe_pages.h"
#include "module/muhasebe/view/page/muhasebe_placeholder_page.h"
#include "module/muhasebe/view/page/siparis_form.h"
#include "module/muhasebe/view/page/yeni_teklif.h"
#include "shell/core_page.h"
#include "shell/not_built_panel.h"
#include "template/icon/material_icon.h"
#include "widget/display/display_components.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/shared_models.h"
#include "widget/style/material_glyph.h"

#include <QLoggingCategory>
#include <QScrollArea>
#include <QVBoxLayout>

// The QtInfoMsg threshold leaves debug output of this category off by default, while the warning
// for a failed figures request still passes.
Q_LOGGING_CATEGORY(lcMuhasebeHome, "stravon.muhasebe.home", QtInfoMsg)

namespace muhasebe {

namespace {

using core::Lang;

// Every page a menu entry opens, with the app bar its entry asks for.
void mhOpen(const MuhasebeMenuEntry &entry, core::Context context)
{
    // Leaving before the page is built matters: a page created here has no parent, so nothing
    // would delete it if there were no context to open it in.
    if (!context)
        return;
    QWidget *page = createMuhasebeMenuPage(entry);
    core::PageOptions options;
    // Both options stay at their defaults unless the entry asks otherwise. "siparis_listesi" has
    // MenuAppBar::none and gets no bar; "fatura_olustur" is titled and shows the text of
    // "yeni_satis_faturasi", not of its own key.
    options.noAppBar = entry.appBar == MenuAppBar::none;
    if (entry.appBar == MenuAppBar::titled)
        options.title = Lang::txt(entry.titleKey);
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine frame. Captures would live in the temporary lambda and be gone by the time the
    // coroutine resumes after its co_await.
    core::fireAndForget(
        [](QWidget *page, QPointer<QWidget> context, core::PageOptions options) -> QCoro::Task<> {
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context, options);
            co_await std::move(opened);
        }(page, QPointer<QWidget>(context), options),
        "open accounting page");
}

// Results are shown as plain numbers: 3 as "3", 2.5 as "2.5".
QString figureText(const QJsonValue &value)
{
    // A key missing from the reply reads as undefined, so an absent figure and a null one both
    // show a dash, while a real 0 goes on to the conversion below.
    if (value.isUndefined() || value.isNull())
        return QStringLiteral("-");
    return core::jsonValueText(value, QStringLiteral("-"));
}

} // namespace

// The table is built on the first call, after which callers share the same list. An entry's key
// does double duty: it is the translation key of the menu label and the key createMuhasebeMenuPage
// looks the page up by. That is why "satis_raporu", listed under two groups with different icons,
// leads to the same page from both.
const QList<MuhasebeMenuGroup> &muhasebeMenu()
{
    using E = MuhasebeMenuEntry;
    static const QList<MuhasebeMenuGroup> menu{
        {QStringLiteral("satislar"),
         QStringLiteral("payments"),
         {E{QStringLiteral("yeni_teklif"), QStringLiteral("description")},
          E{QStringLiteral("teklif_listesi"), QStringLiteral("format_list_bulleted")},
          E{QStringLiteral("yeni_siparis"), QStringLiteral("add_shopping_cart"), MenuAppBar::titled,
            QStringLiteral("yeni_satis_siparisi")},
          E{QStringLiteral("siparis_listesi"), QStringLiteral("shopping_bag"), MenuAppBar::none},
          E{QStringLiteral("faturalandirilacak_siparisler"), QStringLiteral("assignment")},
          E{QStringLiteral("fatura_olustur"), QStringLiteral("file_copy"), MenuAppBar::titled,
            QStringLiteral("yeni_satis_faturasi")},
          E{QStringLiteral("taslak_faturalar"), QStringLiteral("insert_drive_file"),
            MenuAppBar::none},
          E{QStringLiteral("faturalar"), QStringLiteral("description"), MenuAppBar::none},
          E{QStringLiteral("satis_raporu"), QStringLiteral("bar_chart")}}},
        {QStringLiteral("giderler"),
         QStringLiteral("shopping_cart"),
         {E{QStringLiteral("yeni_gider_fisi"), QStringLiteral("add_circle")},
          E{QStringLiteral("gider_fisi_listesi"), QStringLiteral("format_list_bulleted")},
          E{QStringLiteral("gelen_e_faturalar"), QStringLiteral("file_download"), MenuAppBar::none},
          E{QStringLiteral("giderler_raporu"), QStringLiteral("bar_chart")}}},
        {QStringLiteral("raporlar"),
         QStringLiteral("show_chart"),
         {E{QStringLiteral("satis_raporu"), QStringLiteral("arrow_circle_up")},
          E{QStringLiteral("gider_raporu"), QStringLiteral("arrow_circle_down")},
          E{QStringLiteral("fatura_raporu"), QStringLiteral("insert_chart")},
          E{QStringLiteral("kdv_raporu"), QStringLiteral("percent")},
          E{QStringLiteral("kar_zarar_raporu"), QStringLiteral("pie_chart")}}},
        {QStringLiteral("projeler"),
         QStringLiteral("folder"),
         {E{QStringLiteral("yeni_proje"), QStringLiteral("add_circle")},
          E{QStringLiteral("proje_listesi"), QStringLiteral("format_list_bulleted")},
          E{QStringLiteral("aktif_projeler"), QStringLiteral("check_circle")},
          E{QStringLiteral("tamamlanan_projeler"), QStringLiteral("verified")}}},
        {QStringLiteral("ayarlar"),
         QStringLiteral("settings"),
         {E{QStringLiteral("siparis_durumlari"), QStringLiteral("label"), MenuAppBar::titled,
            QStringLiteral("siparis_durumlari")},
          E{QStringLiteral("e_fatura_entegrasyonu"), QStringLiteral("link"), MenuAppBar::titled,
            QStringLiteral("e_fatura_entegrasyonu")}}},
    };
    return menu;
}

// Sources are tried in a fixed order: placeholder pages, the forms created here, the factories in
// muhasebeExternalPages, and last the not-built panel. The first match wins, so a key answered by
// the placeholder factory never reaches the later ones.
QWidget *createMuhasebeMenuPage(const MuhasebeMenuEntry &entry)
{
    if (QWidget *placeholder = createMuhasebePlaceholderPage(entry.key))
        return placeholder;
    if (entry.key == QLatin1String("yeni_teklif"))
        return new YeniTeklif(userBranches());
    if (entry.key == QLatin1String("yeni_siparis"))
        return createYeniSatisPage();
    if (entry.key == QLatin1String("yeni_gider_fisi"))
        return createYeniAlisPage();
    const MuhasebeExternalPages &external = muhasebeExternalPages();
    // The three project entries open the one unfiltered list.
    const QString key = entry.key == QLatin1String("aktif_projeler") ||
                                entry.key == QLatin1String("tamamlanan_projeler")
                            ? QStringLiteral("proje_listesi")
                            : entry.key;
    // A key without a registered factory yields an empty function, which tests false and falls
    // through to the not-built panel.
    if (const auto factory = external.menu.value(key))
        return factory();
    // The panel uses entry.key rather than the mapped key. Without a factory for "proje_listesi",
    // the entry "aktif_projeler" still shows its own title and gets the object name
    // "muhasebeNotBuilt_aktif_projeler".
    return shell::notBuiltPage(Lang::txt(entry.key), entry.appBar == MenuAppBar::none,
                               QStringLiteral("muhasebeNotBuilt_") + entry.key);
}

// An empty opener is replaced by mhOpen, so the tap handlers can call m_opener without testing it.
// Passing another opener redirects menu taps without touching the menu.
MuhasebeHomePage::MuhasebeHomePage(MuhasebePageOpener opener, QWidget *parent)
    : shell::ModuleHomePage({.objectName = QStringLiteral("muhasebeHomePage"),
                             .moduleName = QString(kModuleName),
                             .titleKey = QString(kModuleName)},
                            parent)
    , m_opener(opener ? std::move(opener) : MuhasebePageOpener(&mhOpen))
{
    // Runs in the constructor's body, once m_opener is set, because navigationItems copies that
    // member into its handlers.
    mountFrame(this);
}

QList<QWidget *> MuhasebeHomePage::navigationItems(core::Context context)
{
    // The tap handlers hold their own copies of the guarded context, the opener and the entry.
    // They use neither the page object nor the loop variables, so they stay valid after this call
    // returns.
    const QPointer<QWidget> guard(context);
    const MuhasebePageOpener opener = m_opener;
    QList<QWidget *> items;
    for (const MuhasebeMenuGroup &group : muhasebeMenu()) {
        QList<widget::AccordionMenuItem> entries;
        for (const MuhasebeMenuEntry &entry : group.entries)
            entries.append({.label = Lang::txt(entry.key),
                            .icon = widget::materialGlyph(entry.icon),
                            .onTap = [guard, opener, entry] {
                                // The guard turns null once the context widget is destroyed, and a
                                // tap after that does nothing.
                                if (guard)
                                    opener(entry, guard);
                            }});
        auto *accordion = new shell::AccordionMenu(
            Lang::txt(group.key), widget::materialGlyph(group.icon),
            widget::materialGlyph(QStringLiteral("arrow_downward")), std::move(entries), true);
        accordion->setObjectName(group.key);
        // The accordion and the item wrapping it carry the same object name, so a lookup by name
        // has to give the type as well to tell them apart.
        auto *item = new shell::CorePageNavItem(accordion, core::neverHidden);
        item->setObjectName(group.key);
        items.append(item);
    }
    return items;
}

QWidget *MuhasebeHomePage::body(core::Context, core::BranchSelectorKey key)
{
    QWidget *built = nullptr;
    // Without the right to "homeContent" the content widget is never created, so its request is
    // not sent either. If no noAuthContent factory is set, an empty widget stands in, and the
    // result is never null.
    if (isNotAuthorized(QStringLiteral("homeContent"))) {
        const auto &factory = core::AppContext::instance().pageFactories.noAuthContent;
        built = factory ? factory() : new QWidget;
    } else {
        built = new MuhasebeHomePageContent(std::move(key));
    }
    m_body = built;
    return built;
}

// This order is the reference for homeFigures and for the label and icon arrays in getBody.
// Inserting or moving a key here without doing the same there would put a number under the wrong
// title.
const std::array<QLatin1StringView, 4> &homeFigureKeys()
{
    static const std::array<QLatin1StringView, 4> keys{
        QLatin1StringView("onaydakiTeklif"), QLatin1StringView("aktifSiparisSayisi"),
        QLatin1StringView("faturalandirilmamisSiparisler"), QLatin1StringView("taslakFatura")};
    return keys;
}

// Works by position: a result of {"onaydakiTeklif": 3} gives "3", "-", "-", "-". An empty object
// gives four dashes.
std::array<QString, 4> homeFigures(const QJsonObject &result)
{
    std::array<QString, 4> figures;
    for (size_t i = 0; i < figures.size(); ++i)
        figures[i] = figureText(result.value(QString(homeFigureKeys()[i])));
    return figures;
}

MuhasebeHomePageContent::MuhasebeHomePageContent(core::BranchSelectorKey key, QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
    , m_api(std::make_shared<MuhasebeHomeApi>())
{
    setObjectName(QStringLiteral("muhasebeHomeContent"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Comes last because m_key, m_api and the layout must exist before the content is built; a
    // null result leaves the layout empty.
    if (QWidget *content = build())
        layout->addWidget(content);
}

MuhasebeHomePageContent::~MuhasebeHomePageContent() = default;

namespace {
void logFigureFailure(const QString &message)
{
    qCWarning(lcMuhasebeHome).noquote()
        << Lang::txt(QStringLiteral("rapor_verileri_yukleme_hatasi")) + QStringLiteral(": ") +
               message;
}
} // namespace

QCoro::Task<core::RestResult> MuhasebeHomePageContent::query(std::optional<core::ServerRecord>)
{
    // Every branch sees the same figures: the request names none. The client travels in the
    // frame, since the content may go while the reply is on its way.
    std::shared_ptr<MuhasebeHomeApi> api = m_api;
    // Taken before the first suspension, since `this` may dangle once the coroutine resumes.
    const QPointer<MuhasebeHomePageContent> self(this);
    QCoro::Task<core::RestResult> request = api->getHomeContent();
    const core::RestResult reply = co_await std::move(request);
    // With the widget gone, no member may be touched; the reply is still returned because the task
    // has to yield a value.
    if (!self)
        co_return reply;
    // The figures are stored before the reply is returned, so a getBody that follows finds them. A
    // failed reply leaves the earlier figures as they were.
    if (reply.success)
        self->m_figures = homeFigures(reply.result.toObject());
    else
        logFigureFailure(reply.messageOr(QStringLiteral("home-page")));
    // A failure goes to the frame, which shows its error view with a retry.
    co_return reply;
}

// Both arguments are ignored: the cards read m_figures, which query has already turned into text.
QWidget *MuhasebeHomePageContent::getBody(core::Context, QJsonObject)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("muhasebeHomeBody"));
    // Lets the holder follow the viewport's width; otherwise it would keep its own size and the
    // grid could not adapt to a narrower or wider page.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 3, 0, 0);
    auto *grid = new widget::ResponsiveGridLayout;
    grid->setGutters(0, 0);
    // A half too narrow for a title, beside a wide navigation column, takes the whole row.
    grid->setCellsWhole(true);
    // Entry i of both arrays belongs to key i of homeFigureKeys: index 3 pairs "taslak_fatura" and
    // "note_add" with the figure "taslakFatura".
    const std::array<const char *, 4> labels{"onayda_teklif", "aktif_siparis",
                                             "faturalandirilmamis_siparisler", "taslak_fatura"};
    const std::array<const char *, 4> icons{"description", "description", "description",
                                            "note_add"};
    for (size_t i = 0; i < labels.size(); ++i) {
        widget::SBanner::Options options;
        options.subtitle = m_figures[i];
        auto *card =
            new widget::SBanner(Lang::txt(QString::fromLatin1(labels[i])),
                                widget::materialGlyph(QString::fromLatin1(icons[i])), options);
        card->setObjectName(QStringLiteral("muhasebeFigure_") + QString(homeFigureKeys()[i]));
        auto *cell = new QWidget;
        auto *cellLayout = new QVBoxLayout(cell);
        cellLayout->setContentsMargins(8, 8, 8, 8);
        cellLayout->addWidget(card);
        // On a narrow page a card spans all 12 columns; from the md width it spans 6, which puts
        // two in a row and the four cards in two rows.
        grid->addWidget(cell, widget::GridSpan{.xs = 12, .md = 6});
    }
    column->addLayout(grid);
    // Takes up the spare height, so the cards stay at the top instead of spreading down a tall
    // page.
    column->addStretch(1);
    scroll->setWidget(holder);
    return scroll;
}

} // namespace muhasebe
