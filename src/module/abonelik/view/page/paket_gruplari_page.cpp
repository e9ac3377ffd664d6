/*
 * Builds a page that lists packet group records with a search field, two filters, four figures and
 * add, edit, details and delete dialogs. Data and filter state live in the notifier: controls call
 * its methods, its changed signal runs rebuild, and rebuild copies the notifier's state back into
 * the widgets. The page asks for the editing permission once, then uses that answer to leave out
 * the add button, to configure the cards and to guard the editing dialogs. Dialogs run as
 * coroutines that outlast the click that started them, so they hold copies of records and guarded
 * pointers. The constructor must have built every panel before rebuild runs, and start is called
 * after construction to begin loading.
 */
#include "module/abonelik/view/page/paket_gruplari_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/abonelik/model/packet_group_record.h"
#include "module/abonelik/notifier/packet_group_notifier.h"
#include "module/abonelik/view/widget/packet_group_editor.h"
#include "module/abonelik/view/widget/packet_group_widgets.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/busy_spinner.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

namespace abonelik {

using core::Lang;

namespace {

// Together with kGroupsEditKey this names the permission that the constructor asks for.
const QString kGroupsModule = QStringLiteral("abonelik");
const QString kGroupsEditKey = QStringLiteral("sistemPaketGruplariDuzenleme");
constexpr int kGroupsToastMs = 2500;
constexpr int kGroupsContentWidth = 1100;
// Below this width the statistics' side tab goes above the figures.
constexpr int kGroupsNarrow = 768;

// Falls back to black when the theme supplies no valid onSurface colour, so that text colours
// derived from it stay usable.
QColor groupsPageText()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    return colors.onSurface.isValid() ? colors.onSurface : QColor(Qt::black);
}

// The alpha replaces the theme colour's own alpha instead of scaling it. The default 0.65 gives an
// alpha of about 166 out of 255.
QColor groupsPageMuted(qreal alpha = 0.65)
{
    QColor color = groupsPageText();
    color.setAlphaF(alpha);
    return color;
}

QFrame *groupsPanelFrame(const QString &name, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    // The rule selects by object name because a bare QFrame rule would also reach child frames,
    // and QLabel is a QFrame, so each label would get its own border. The name must therefore be
    // usable as a style sheet id.
    frame->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border:1px solid %3;"
                                        "border-radius:12px;}")
                             .arg(name, groupui::css(colors.surface),
                                  groupui::css(colors.outlineOrFallback(), 0.3)));
    return frame;
}

// Turns a filter value into what the drop-down's setSelected takes. An unset filter becomes an
// invalid QVariant, the same value with which both drop-downs are created.
QVariant groupsChoiceOf(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// Must produce the same "true" and "false" ids that the time limit drop-down lists. A set value of
// false gives "false", which differs from the invalid QVariant of an unset filter.
QVariant groupsChoiceOf(const std::optional<bool> &value)
{
    if (!value)
        return QVariant();
    return QVariant(*value ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace

// Takes ownership of the notifier, which must not be null. It is dereferenced at once, and
// buildSearchPanel later reads the current query from it.
PaketGruplariPage::PaketGruplariPage(PacketGroupNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    m_notifier->setParent(this);
    setObjectName(QStringLiteral("paketGruplariPage"));
    // A result that tests false means editing is allowed. The answer is kept for the life of the
    // page, and buildStatsPanel reads it, so it has to be set before the panels are built.
    m_canEdit = !core::AccountService::yetkiHatasi(kGroupsModule, kGroupsEditKey);
    const tmpl::ColorScheme &colors = tmpl::getColors();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("packetGroupsProgress"));
    // Equal minimum and maximum put the bar in Qt's busy mode, since the load reports no
    // percentage.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(3);
    m_progress->setStyleSheet(QStringLiteral("QProgressBar{border:none;background:transparent;}"
                                             "QProgressBar::chunk{background:%1;}")
                                  .arg(groupui::css(colors.primary)));
    QSizePolicy keep = m_progress->sizePolicy();
    // Keeps the bar's 3 pixels reserved while it is hidden, so the panels below do not jump each
    // time a reload starts or ends.
    keep.setRetainSizeWhenHidden(true);
    m_progress->setSizePolicy(keep);
    column->addWidget(m_progress);

    m_stack = new QStackedWidget(this);
    m_loadingPanel = buildLoadingPanel();
    m_stack->addWidget(m_loadingPanel);
    m_errorPanel = buildErrorPanel();
    m_stack->addWidget(m_errorPanel);

    auto *scroll = new QScrollArea(m_stack);
    scroll->setObjectName(QStringLiteral("packetGroupsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    // Has no parent here because setWidget below hands it to the scroll area, which then owns it.
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(16, 14, 16, 24);
    auto *content = new QWidget(holder);
    // Caps the line length on wide windows. The layout centres what is left over: with 1400
    // pixels, the 16 pixel margins leave 1368, the content takes 1100 and 134 remain on each side.
    content->setMaximumWidth(kGroupsContentWidth);
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(12);
    contentColumn->addWidget(buildSearchPanel(content));
    contentColumn->addWidget(buildStatsPanel(content));
    // Starts empty and is filled by rebuildCards. Being a separate layout, it keeps its place
    // between the figures and the empty panel however often cards are added.
    m_cardColumn = new QVBoxLayout;
    m_cardColumn->setSpacing(10);
    contentColumn->addLayout(m_cardColumn);
    // Its parent matters beyond this layout: rebuildCards uses m_empty->parentWidget() as the
    // parent of new cards.
    m_empty = buildEmptyPanel(content);
    contentColumn->addWidget(m_empty);
    // Takes up the spare height, so a short list stays at the top instead of spreading over the
    // viewport.
    contentColumn->addStretch(1);
    centre->addWidget(content, 1);
    scroll->setWidget(holder);
    scroll->viewport()->setAutoFillBackground(false);
    m_contentPanel = scroll;
    m_stack->addWidget(m_contentPanel);
    column->addWidget(m_stack, 1);

    // The message callback is a plain function stored in the notifier, not a signal connection
    // with a context object, so Qt does not disconnect it when the page goes. The guarded pointer
    // covers that.
    QPointer<PaketGruplariPage> self = this;
    m_notifier->setMessageCallback([self](const QString &text, bool isError) {
        if (self)
            self->showSnackbar(text, isError);
    });
    connect(m_notifier, &core::ChangeNotifier::changed, this, &PaketGruplariPage::rebuild);
    // Comes last because rebuild dereferences widgets from all the panels above. It also gives the
    // page a state that matches the notifier before the first changed signal.
    rebuild();
}

// Child objects are destroyed after this body has run, so the notifier is still alive here and
// outlives the page's own members. Dropping the callback stops it from calling into a
// half-destroyed page. This relies on nobody else deleting the notifier earlier.
PaketGruplariPage::~PaketGruplariPage()
{
    m_notifier->setMessageCallback({});
}

// The outcome is not read here. It reaches the page when changed fires and rebuild looks at
// isLoading, isLoaded and loadError.
void PaketGruplariPage::start()
{
    core::fireAndForget(m_notifier->init(), "package groups load");
}

QWidget *PaketGruplariPage::buildLoadingPanel()
{
    auto *panel = new QWidget(m_stack);
    panel->setObjectName(QStringLiteral("packetGroupsLoading"));
    auto *column = new QVBoxLayout(panel);
    column->addStretch(1);
    column->addWidget(new widget::BusySpinner(36, panel), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    auto *text = groupui::label(Lang::txt(QStringLiteral("paket_gruplari_yukleniyor")), 15, 400,
                                groupsPageMuted(), panel, true);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(2);
    return panel;
}

QWidget *PaketGruplariPage::buildErrorPanel()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *panel = new QWidget(m_stack);
    panel->setObjectName(QStringLiteral("packetGroupsError"));
    auto *column = new QVBoxLayout(panel);
    column->addStretch(1);
    column->addWidget(
        groupui::icon(QStringLiteral("error_outline"), tmpl::Template::colorRed(), 56, panel), 0,
        Qt::AlignHCenter);
    auto *heading = groupui::label(Lang::txt(QStringLiteral("paket_gruplari_yuklenirken_hata")), 18,
                                   700, groupsPageText(), panel, true);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    // Left empty until rebuild copies the notifier's error into it, just before the error panel is
    // shown.
    m_errorText = groupui::label(QString(), 14, 400, groupsPageText(), panel, true);
    m_errorText->setObjectName(QStringLiteral("packetGroupsErrorText"));
    m_errorText->setAlignment(Qt::AlignCenter);
    column->addWidget(m_errorText);
    column->addSpacing(8);
    m_retry = groupui::flatButton(Lang::txt(QStringLiteral("tekrar_dene")), colors.primary,
                                  colors.onPrimary, panel);
    m_retry->setObjectName(QStringLiteral("packetGroupsRetry"));
    m_retry->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("refresh"), colors.onPrimary, 18));
    // Runs the same init as the first load, so a retry passes through the same states in rebuild,
    // which also disables this button while loading.
    connect(m_retry, &QPushButton::clicked, this,
            [this] { core::fireAndForget(m_notifier->init(), "package groups retry"); });
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return panel;
}

// Controls here do not change the list themselves. They tell the notifier, and the result comes
// back through rebuild.
QWidget *PaketGruplariPage::buildSearchPanel(QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QFrame *panel = groupsPanelFrame(QStringLiteral("packetGroupsSearchPanel"), parent);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(8);
    auto *title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(groupui::icon(QStringLiteral("search"), colors.primary, 20, panel));
    title->addWidget(groupui::label(Lang::txt(QStringLiteral("arama_ve_filtreler")), 16, 700,
                                    groupsPageText(), panel),
                     1);
    column->addLayout(title);
    column->addWidget(
        groupui::label(Lang::txt(QStringLiteral("paket_gruplari_arama_filtreler_aciklama")), 13,
                       400, groupsPageMuted(), panel, true));

    // Seeded with the notifier's query before textChanged is connected below, so the initial text
    // does not start a search. The page owns the controller and shares it with the input field.
    m_search = new widget::TextController(m_notifier->searchQuery(), this);
    m_searchClear = groupui::iconButton(QStringLiteral("clear"), groupsPageMuted(),
                                        Lang::txt(QStringLiteral("temizle")), panel);
    m_searchClear->setObjectName(QStringLiteral("packetGroupsSearchClear"));
    m_searchClear->setFixedSize(28, 28);
    widget::STextInput::Options searchOptions;
    searchOptions.hintText = QStringLiteral("paket_grubu_ara");
    searchOptions.prefixIcon =
        groupui::icon(QStringLiteral("search"), groupsPageMuted(), 20, panel);
    searchOptions.suffixIcon = m_searchClear;
    m_searchInput = new widget::STextInput(m_search, searchOptions, panel);
    m_searchInput->setObjectName(QStringLiteral("packetGroupsSearch"));
    column->addWidget(m_searchInput);
    QPointer<PaketGruplariPage> self = this;
    // Typing and both clear buttons end up in this one slot, because the buttons empty the
    // controller instead of calling the notifier's search directly.
    connect(m_search, &widget::TextController::textChanged, this, [self](const QString &text) {
        if (!self)
            return;
        self->m_searchClear->setVisible(!text.isEmpty());
        self->m_notifier->searchPacketGroup(text);
    });
    connect(m_searchClear, &QToolButton::clicked, this, [self] {
        if (self)
            self->m_search->clear();
    });
    m_searchClear->setVisible(false);

    auto *filters = new QWidget(panel);
    auto *grid = new widget::ResponsiveGridLayout(filters);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setGutters(12, 8);
    widget::SDropDown::Options genderOptions;
    genderOptions.bosEkle = true;
    genderOptions.useBorder = true;
    genderOptions.emptyLabel = Lang::txt(QStringLiteral("tum_cinsiyetler"));
    // The ids are strings, and this filter hands them on as they are: choosing the first entry
    // passes "true" to filterByGender. No choice becomes nullopt. The callback has no connection
    // context, so it needs the guarded pointer.
    m_genderFilter = new widget::SDropDown(
        {{QStringLiteral("true"), Lang::txt(QStringLiteral("kadin"))},
         {QStringLiteral("false"), Lang::txt(QStringLiteral("erkek"))}},
        [self](std::optional<widget::SDropDownModel> chosen) {
            if (self)
                self->m_notifier->filterByGender(chosen ? std::optional<QString>(chosen->objectId)
                                                        : std::nullopt);
        },
        QVariant(), genderOptions, filters);
    m_genderFilter->setObjectName(QStringLiteral("packetGroupsGenderFilter"));
    grid->addWidget(m_genderFilter, {.xs = 12, .md = 6});
    widget::SDropDown::Options timeOptions;
    timeOptions.bosEkle = true;
    timeOptions.useBorder = true;
    timeOptions.emptyLabel = Lang::txt(QStringLiteral("tum_zaman_limitleri"));
    // Uses the same two ids as the gender filter, but the notifier wants a bool here. Choosing
    // "false" passes a set optional holding false, while no choice passes nullopt; mixing the two
    // up would turn "without limit" into "no filter".
    m_timeFilter = new widget::SDropDown(
        {{QStringLiteral("true"), Lang::txt(QStringLiteral("zaman_limiti_var"))},
         {QStringLiteral("false"), Lang::txt(QStringLiteral("zaman_limiti_yok"))}},
        [self](std::optional<widget::SDropDownModel> chosen) {
            if (self)
                self->m_notifier->filterByTimeLimit(
                    chosen ? std::optional<bool>(chosen->objectId == QStringLiteral("true"))
                           : std::nullopt);
        },
        QVariant(), timeOptions, filters);
    m_timeFilter->setObjectName(QStringLiteral("packetGroupsTimeFilter"));
    grid->addWidget(m_timeFilter, {.xs = 12, .md = 6});
    column->addWidget(filters);

    m_clearFilters = groupui::flatButton(Lang::txt(QStringLiteral("filtreleri_temizle")),
                                         tmpl::Template::colorRed(), Qt::white, panel);
    m_clearFilters->setObjectName(QStringLiteral("packetGroupsClearFilters"));
    m_clearFilters->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("clear_all"), Qt::white, 18));
    connect(m_clearFilters, &QPushButton::clicked, this, [self] {
        if (!self)
            return;
        // Emptying the field searches for "" first; clearFilters then drops both filters.
        self->m_search->clear();
        self->m_notifier->clearFilters();
    });
    column->addWidget(m_clearFilters, 0, Qt::AlignLeading);
    return panel;
}

// Fills m_stats, which rebuild reads through statValue, so this has to run before the first
// rebuild.
QWidget *PaketGruplariPage::buildStatsPanel(QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QFrame *panel = groupsPanelFrame(QStringLiteral("packetGroupsStatsPanel"), parent);
    m_statsLayout = new QBoxLayout(QBoxLayout::LeftToRight, panel);
    m_statsLayout->setContentsMargins(0, 0, 0, 0);
    m_statsLayout->setSpacing(0);

    auto *figures = new QWidget(panel);
    auto *grid = new widget::ResponsiveGridLayout(figures);
    grid->setContentsMargins(16, 14, 16, 14);
    grid->setGutters(12, 12);
    struct Figure
    {
        const char *key;
        const char *icon;
        QColor color;
        widget::GridSpan span;
    };
    // Each key serves three purposes: translation key, lookup name in m_stats and suffix of the
    // object name, as in "stat_toplam_grup". Renaming one here means renaming it in rebuild too,
    // which dereferences the label it looks up. The four md spans add up to 12.
    const QList<Figure> shown{
        {"toplam_grup", "category", colors.primary, {.xs = 12, .md = 3}},
        {"gosterilen", "visibility", QColor(0x19, 0x76, 0xd2), {.xs = 6, .md = 3}},
        {"kadin_gruplari", "female", QColor(0xd8, 0x1b, 0x60), {.xs = 6, .md = 3}},
        {"zaman_limitli", "timer", QColor(0xef, 0x6c, 0x00), {.xs = 6, .md = 3}},
    };
    for (const Figure &figure : shown) {
        // `_buildStatItem`: the icon, the number and the label.
        auto *item = new QWidget(figures);
        item->setObjectName(QStringLiteral("stat_") + QLatin1String(figure.key));
        auto *itemColumn = new QVBoxLayout(item);
        itemColumn->setContentsMargins(0, 0, 0, 0);
        itemColumn->setSpacing(2);
        itemColumn->addWidget(groupui::icon(QLatin1String(figure.icon), figure.color, 26, item), 0,
                              Qt::AlignHCenter);
        // The zero is a placeholder that stays until rebuild gets as far as the content panel.
        auto *number = groupui::label(QStringLiteral("0"), 22, 700, figure.color, item);
        number->setAlignment(Qt::AlignCenter);
        itemColumn->addWidget(number);
        auto *caption = groupui::label(Lang::txt(QLatin1String(figure.key)), 12, 400,
                                       groupsPageMuted(), item, true);
        caption->setAlignment(Qt::AlignCenter);
        itemColumn->addWidget(caption);
        grid->addWidget(item, figure.span);
        m_stats.append({QLatin1String(figure.key), number});
    }
    m_statsLayout->addWidget(figures, 1);

    // Without the permission the whole tab is left out and m_add stays null, so code that uses the
    // button has to check for that. The tab must be added after the figures, because resizeEvent
    // relies on that order.
    if (m_canEdit) {
        auto *tab = new QFrame(panel);
        tab->setObjectName(QStringLiteral("packetGroupsSideTab"));
        // Selected by object name so that the tinted background and rounded corners stay on the
        // tab and do not spread to frames inside it.
        tab->setStyleSheet(QStringLiteral("QFrame#packetGroupsSideTab{background:%1;"
                                          "border-radius:12px;}")
                               .arg(groupui::css(colors.primary, 0.08)));
        auto *tabColumn = new QVBoxLayout(tab);
        tabColumn->setContentsMargins(14, 12, 14, 12);
        tabColumn->addStretch(1);
        m_add = groupui::flatButton(Lang::txt(QStringLiteral("yeni_paket_grubu_ekle")),
                                    colors.primary, colors.onPrimary, tab);
        m_add->setObjectName(QStringLiteral("packetGroupsAdd"));
        m_add->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("add"), colors.onPrimary, 18));
        QPointer<PaketGruplariPage> self = this;
        connect(m_add, &QPushButton::clicked, this, [self] {
            if (self)
                core::fireAndForget(self->showAddGroupDialog(), "package group create");
        });
        tabColumn->addWidget(m_add);
        tabColumn->addStretch(1);
        m_statsLayout->addWidget(tab);
    }
    return panel;
}

// Only lays out the panel. Both texts stay blank here because rebuild picks them according to
// whether a search is active.
QWidget *PaketGruplariPage::buildEmptyPanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("packetGroupsEmpty"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 32, 16, 32);
    column->setSpacing(8);
    column->addWidget(groupui::icon(QStringLiteral("category"), groupsPageMuted(0.35), 64, panel),
                      0, Qt::AlignHCenter);
    m_emptyTitle = groupui::label(QString(), 17, 700, groupsPageMuted(0.8), panel, true);
    m_emptyTitle->setObjectName(QStringLiteral("packetGroupsEmptyTitle"));
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    column->addWidget(m_emptyTitle);
    m_emptyText = groupui::label(QString(), 14, 400, groupsPageMuted(), panel, true);
    m_emptyText->setObjectName(QStringLiteral("packetGroupsEmptyText"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    column->addWidget(m_emptyText);
    return panel;
}

QWidget *PaketGruplariPage::shownPanel() const
{
    return m_stack->currentWidget();
}

// Returns null for an unknown key. The calls in rebuild do not check for that, so their keys must
// match the list in buildStatsPanel exactly.
QLabel *PaketGruplariPage::statValue(const QString &key) const
{
    for (const auto &[name, value] : m_stats) {
        if (name == key)
            return value;
    }
    return nullptr;
}

QList<PacketGroupCard *> PaketGruplariPage::cards() const
{
    return m_cards.cards();
}

void PaketGruplariPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The check covers a resize that arrives before the statistics panel exists. The width
    // compared is the page's, not the panel's: 767 stacks the parts, 768 puts them side by side.
    // BottomToTop places the tab on top because it was added second.
    if (m_statsLayout)
        m_statsLayout->setDirection(event->size().width() < kGroupsNarrow
                                        ? QBoxLayout::BottomToTop
                                        : QBoxLayout::LeftToRight);
}

// Chooses one of the three panels, then refreshes the content if that is the one shown. The early
// returns leave the figures, filters and cards as they were, so they are brought up to date by the
// next call that gets past them.
void PaketGruplariPage::rebuild()
{
    const bool loading = m_notifier->isLoading();
    const bool loaded = m_notifier->isLoaded();
    // The thin bar marks a reload over content already on screen. During a first load the loading
    // panel does that job.
    m_progress->setVisible(loading && loaded);
    m_retry->setEnabled(!loading);
    if (!loaded && loading) {
        m_stack->setCurrentWidget(m_loadingPanel);
        return;
    }
    // Applies just while nothing has been loaded. Once isLoaded is true, a loadError does not
    // replace the content with the error panel.
    if (!loaded && m_notifier->loadError()) {
        m_errorText->setText(*m_notifier->loadError());
        m_stack->setCurrentWidget(m_errorPanel);
        return;
    }
    // Also reached when the notifier is neither loaded nor loading and has no error, in which case
    // the lists are shown as they stand.
    m_stack->setCurrentWidget(m_contentPanel);

    // Needs both lists: the full one and the one left after search and filters.
    const PacketGroupStats stats =
        packetGroupStats(m_notifier->packetGroups(), m_notifier->filteredPacketGroups());
    statValue(QStringLiteral("toplam_grup"))->setText(QString::number(stats.total));
    statValue(QStringLiteral("gosterilen"))->setText(QString::number(stats.shown));
    statValue(QStringLiteral("kadin_gruplari"))->setText(QString::number(stats.women));
    statValue(QStringLiteral("zaman_limitli"))->setText(QString::number(stats.timeLimited));

    // Copies the selection back from the notifier, so the drop-downs also follow changes they did
    // not cause, such as clearFilters. The search text is not copied back, so a query changed
    // directly on the notifier leaves the field as it is.
    m_genderFilter->setSelected(groupsChoiceOf(m_notifier->selectedGender()));
    m_timeFilter->setSelected(groupsChoiceOf(m_notifier->selectedTimeLimit()));
    // Depends on the drop-down filters alone. A search text by itself does not bring the button
    // up, although clicking it empties the search as well.
    m_clearFilters->setVisible(m_notifier->filters().hasDropDownFilter());

    rebuildCards();
    const bool searching = !m_notifier->searchQuery().isEmpty();
    m_emptyTitle->setText(Lang::txt(searching ? QStringLiteral("arama_sonucu_bulunamadi")
                                              : QStringLiteral("paket_grubu_bulunamadi")));
    m_emptyText->setText(Lang::txt(searching ? QStringLiteral("farkli_arama_yapmayi_deneyin")
                                             : QStringLiteral("henuz_paket_grubu_eklenmemis")));
    m_empty->setVisible(m_notifier->filteredPacketGroups().isEmpty());
}

// Hands the filtered records to m_cards with a builder that makes and wires up one card. The
// builder captures locals by reference, so it must not be kept after this function returns. The
// slots inside copy the guarded pointer because they outlive the call.
void PaketGruplariPage::rebuildCards()
{
    QPointer<PaketGruplariPage> self = this;
    m_cards.show(m_notifier->filteredPacketGroups(), [&](const QJsonObject &record) {
        // The parent is the content widget, the same one that carries m_cardColumn. The card also
        // receives the permission, but the signals below are connected either way, and the edit
        // and delete dialogs check the permission again themselves.
        auto *card = new PacketGroupCard(record, m_canEdit, m_empty->parentWidget());
        connect(card, &PacketGroupCard::detailsRequested, this, [self](const QJsonObject &chosen) {
            if (self)
                core::fireAndForget(self->showGroupDetailsDialog(chosen), "package group details");
        });
        connect(card, &PacketGroupCard::editRequested, this, [self](const QJsonObject &chosen) {
            if (self)
                core::fireAndForget(self->showEditGroupDialog(chosen), "package group edit");
        });
        connect(card, &PacketGroupCard::deleteRequested, this, [self](const QJsonObject &chosen) {
            if (self)
                core::fireAndForget(self->showDeleteGroupDialog(chosen), "package group delete");
        });
        m_cardColumn->addWidget(card);
        // Shown now, not on the layout's next turn, so the list never lags behind the notifier.
        card->show();
        return card;
    });
}

QCoro::Task<> PaketGruplariPage::showAddGroupDialog()
{
    if (!m_canEdit)
        co_return;
    // The form data lives in the notifier, so values left from an earlier edit would otherwise
    // turn up in the form for a new group.
    m_notifier->clearFormData();
    QCoro::Task<> form = showGroupForm(std::nullopt);
    co_await std::move(form);
}

// The record is taken by value on purpose. The card's signal passes a reference that may be gone
// once the coroutine suspends, whereas a parameter taken by value is kept in the coroutine frame.
QCoro::Task<> PaketGruplariPage::showEditGroupDialog(QJsonObject record)
{
    if (!m_canEdit)
        co_return;
    // Must come before the form opens, since the editor works with the same notifier. It replaces
    // whatever form data was there.
    m_notifier->loadFormDataFromGroup(record);
    const std::optional<QJsonObject> edited = record;
    QCoro::Task<> form = showGroupForm(edited);
    co_await std::move(form);
}

// Shared by add and edit: nullopt means a new group, a record means an existing one. The dialog's
// result is not read, as the editor holds the notifier itself. Nothing after the wait touches the
// page, so the page may be gone by then.
QCoro::Task<> PaketGruplariPage::showGroupForm(std::optional<QJsonObject> record)
{
    // The dialog belongs to the window, which can be destroyed during the wait and take the dialog
    // with it. The guarded pointer then turns null and the cleanup is skipped.
    QPointer<PacketGroupEditorDialog> dialog =
        new PacketGroupEditorDialog(window(), m_notifier, record);
    dialog->open();
    co_await widget::dialogFinished(dialog.data());
    // Deferred deletion, because the coroutine may resume while the dialog is still emitting its
    // finished signal.
    if (dialog)
        dialog->deleteLater();
}

// Reading needs no editing permission, so there is no check here, unlike in the other dialogs.
QCoro::Task<> PaketGruplariPage::showGroupDetailsDialog(QJsonObject record)
{
    QPointer<PacketGroupDetailsDialog> dialog = new PacketGroupDetailsDialog(window(), record);
    dialog->open();
    co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
}

QCoro::Task<> PaketGruplariPage::showDeleteGroupDialog(QJsonObject record)
{
    if (!m_canEdit)
        co_return;
    QPointer<PaketGruplariPage> self = this;
    const QString id = record.value(QStringLiteral("objectId")).toString();
    // Puts the group's name in quotes after the translated question, so a group named Demo ends
    // the text with "Demo"? and the user can see which record is meant.
    const QString text = Lang::txt(QStringLiteral("paket_grubu_silme_onay")) +
                         QStringLiteral(" \"") + record.value(QStringLiteral("name")).toString() +
                         QStringLiteral("\"?");
    QPointer<widget::ConfirmDialog> dialog = new widget::ConfirmDialog(
        window(), Lang::txt(QStringLiteral("paket_grubu_sil")), text, true);
    dialog->setObjectName(QStringLiteral("packetGroupDeleteConfirm"));
    dialog->cancelButton()->setText(Lang::txt(QStringLiteral("iptal")));
    dialog->confirmButton()->setText(Lang::txt(QStringLiteral("sil")));
    dialog->open();
    const int answer = co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
    // The page may have been destroyed while the question was open, so self is tested before
    // m_notifier is read through it. Any answer other than Accepted leaves the group alone.
    if (!self || answer != QDialog::Accepted)
        co_return;
    // The removal runs detached, so this task completes once the dialog has closed and does not
    // wait for the deletion. The lambda captures nothing and takes its values as parameters:
    // captures would live in the temporary closure, which dies at the end of this statement, while
    // parameters are kept in the coroutine frame.
    core::fireAndForget(
        [](QPointer<PacketGroupNotifier> notifier, QString groupId) -> QCoro::Task<> {
            if (!notifier)
                co_return;
            QCoro::Task<bool> removal = notifier->deletePacketGroup(groupId);
            co_await std::move(removal);
        }(self->m_notifier, id),
        "package group delete");
}

void PaketGruplariPage::showSnackbar(const QString &text, bool isError)
{
    // A message that arrives while the page is hidden is dropped, not kept for later.
    if (!isVisible())
        return;
    widget::ToastLayer::of(this)->show(
        text, isError ? tmpl::Template::colorRed() : QColor(0x2e, 0x7d, 0x32), kGroupsToastMs);
}

// The page is returned without a parent, so the caller has to give it one or delete it. The
// notifier needs no separate cleanup, as the page adopts it.
QWidget *createPaketGruplariPage()
{
    auto *page = new PaketGruplariPage(new PacketGroupNotifier);
    page->start();
    return page;
}

} // namespace abonelik
