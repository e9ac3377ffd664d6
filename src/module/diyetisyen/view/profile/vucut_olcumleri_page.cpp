/*
 * Shows one member's body measurements with add, edit and delete. A notifier holds the loaded list
 * and its loading and error state, and its change signal queues a rebuild that throws away the
 * page body and builds a new one from that state. A rebuild yields a loading panel, an error with
 * retry, an empty state, or a tab bar over the chosen tab. The tabs take the first entry of the
 * list as the latest measurement, so their builders need a list that is not empty. Button handlers
 * start coroutines that wait for a form or a confirmation and may outlive the page, so they check
 * a guarded pointer before touching it again.
 */
#include "module/diyetisyen/view/profile/vucut_olcumleri_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "media/media_entry.h"
#include "module/diyetisyen/diyetisyen_constants.h"
#include "module/diyetisyen/model/olcum_rules.h"
#include "module/diyetisyen/notifier/vucut_olcumleri_notifier.h"
#include "module/diyetisyen/view/page/olcum_ekle.h"
#include "module/diyetisyen/view/profile/olcum_charts.h"
#include "module/diyetisyen/view/widget/olcum_body_map.h"
#include "page/manager.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/display/shrink_label.h"
#include "widget/layout/flow_layout.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace diyetisyen {

using core::Lang;

namespace {

// Fixed accents that do not follow the theme, unlike the colours from getColors(). Red serves both
// the weight gain figure and the delete button, so changing it alters both.
const QColor kVoBlue(0x21, 0x96, 0xf3);
const QColor kVoOrange(0xff, 0x98, 0x00);
const QColor kVoRed(0xf4, 0x43, 0x36);
const QColor kVoGreen(0x4c, 0xaf, 0x50);

// The colour comes in by value, so the shared colour scheme passed by callers is left as it was.
// The alpha is replaced, not multiplied: a colour already at 0.6 that is faded with 0.12 ends at
// 0.12.
QColor voFaded(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

// The tint of badges, chips and icon circles: the primary colour lightly over the card (the
// templates' primary container is often as light as the card itself, and the tint vanished).
QColor voTint(const tmpl::ColorScheme &colors)
{
    return voFaded(colors.primary, 0.12);
}

// A card of the page: the profile's content panel around `content`.
QWidget *voCard(QWidget *content, const QString &name)
{
    // The object name goes on the outer card and not on the content, so a lookup by that name
    // finds the whole panel.
    auto *card = new widget::SContentPrimaryContainer(content);
    card->setObjectName(name);
    return card;
}

// An icon in a round tint.
QLabel *voCircleIcon(const QString &icon, const QColor &color, const QColor &tint, int size,
                     QWidget *parent)
{
    // The glyph takes half of the circle, and the corner radius is half of the fixed side, which
    // is what makes the square round. A size of 44 gives a 22 pixel icon and a 22 pixel radius.
    auto *label = widget::iconLabel(icon, color, size / 2, parent);
    label->setFixedSize(size, size);
    label->setStyleSheet(QStringLiteral("background:%1;border-radius:%2px;")
                             .arg(widget::cssColor(tint))
                             .arg(size / 2));
    return label;
}

// A measurement without a date gives an empty string, so callers can put the result in a label
// without a check of their own.
QString voDate(const OlcumModel &olcum, const QString &pattern)
{
    return olcum.olcumTarih() ? tmpl::Template::getDate(QVariant(*olcum.olcumTarih()), pattern)
                              : QString();
}

// Missing values arrive as empty text or as the literal word null, and both turn into a dash.
// Otherwise "72" with "kg" gives "72 kg", while an empty unit returns the text alone so that no
// trailing space is left.
QString voFormatValue(const QString &text, const QString &unit)
{
    if (text.isEmpty() || text == QLatin1StringView("null"))
        return QStringLiteral("-");
    return unit.isEmpty() ? text : text + u' ' + unit;
}

// The key does three jobs: it looks up the value in the measurement, names the translated label
// and ends the tile's object name. A changed key therefore affects all three. The strings are read
// as Latin-1, so they must stay plain ASCII.
struct VoTile
{
    const char *key;
    const char *unit;
    const char *icon;
};

// The latest card's tiles, in their order.
const VoTile kVoTiles[] = {
    {"kilo", "kg", "monitor_weight"},
    {"boy", "cm", "height"},
    {"bmi", "", "calculate"},
    {"yagOran", "%", "water_drop"},
    {"kasOran", "%", "fitness_center"},
    {"omuz", "cm", "accessibility"},
    {"gogus", "cm", "person"},
    {"bel", "cm", "straighten"},
    {"kalca", "cm", "accessibility"},
    {"sagKol", "cm", "person"},
    {"solKol", "cm", "person"},
    {"sagUstBacak", "cm", "accessibility"},
    {"solUstBacak", "cm", "accessibility"},
};

// The style is bound to the frame's object name, so the background and rounding stay on the frame
// and do not spread to the labels inside it. The text column takes the spare width, which gives
// the word wrap room to work, and the icon stays at the first line when the text runs long.
QWidget *voNote(const QString &title, const QString &text, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *note = new QFrame(parent);
    note->setObjectName(QStringLiteral("olcumNote"));
    note->setStyleSheet(QStringLiteral("#olcumNote{background:%1;border-radius:12px;}")
                            .arg(widget::cssColor(voFaded(colors.primary, 0.08))));
    auto *row = new QHBoxLayout(note);
    row->addWidget(widget::iconLabel(QStringLiteral("notes"), colors.primary, 20, note), 0,
                   Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->addWidget(widget::textLabel(title, 13, true, colors.onSurface, note));
    auto *body = widget::textLabel(text, 13, false, colors.onSurface, note);
    body->setWordWrap(true);
    lines->addWidget(body);
    row->addLayout(lines, 1);
    return note;
}

} // namespace

VucutOlcumleriPage::VucutOlcumleriPage(core::ServerRecord member, QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
    , m_notifier(new VucutOlcumleriNotifier(this))
    , m_layout(new QVBoxLayout(this))
{
    // From here on the member must be read from m_member, since the constructor's argument has
    // been moved from.
    setObjectName(QStringLiteral("vucutOlcumleri"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_notifier->setContext(this);
    // Connected before the load starts, so a change reported at once by the notifier is not
    // missed.
    connect(m_notifier, &VucutOlcumleriNotifier::changed, this,
            &VucutOlcumleriPage::scheduleRebuild);
    // Gives the page a body from the notifier's starting state; later states arrive through the
    // change signal.
    rebuild();
    core::fireAndForget(m_notifier->loadData(m_member.objectId()), "measurements load");
}

// Nothing is fetched again: the new tab is built from the list already loaded. The rebuild must be
// queued because the clicked button belongs to the body that is about to be retired. The scroll
// area is new as well, so the scroll position starts over.
void VucutOlcumleriPage::selectTab(int tab)
{
    m_tab = tab;
    scheduleRebuild();
}

void VucutOlcumleriPage::scheduleRebuild()
{
    // One rebuild for the changes of one turn of the loop; never inside a button's own signal.
    if (m_rebuildQueued)
        return;
    // Three changes in one turn of the loop find this flag set after the first one, and end in a
    // single rebuild.
    m_rebuildQueued = true;
    QPointer<VucutOlcumleriPage> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self)
                return;
            // Cleared before the rebuild and not after it, so a change raised while the body is
            // being built can queue another pass.
            self->m_rebuildQueued = false;
            self->rebuild();
        },
        Qt::QueuedConnection);
}

// Without a measurement the form adds a new one, with one it edits that measurement. The argument
// is taken by value because the caller's copy may be gone before the coroutine ends.
QCoro::Task<> VucutOlcumleriPage::openForm(std::optional<OlcumModel> olcum)
{
    QPointer<VucutOlcumleriPage> self(this);
    core::PageOptions options;
    // The title is chosen before the measurement is moved into the form below.
    options.title =
        Lang::txt(olcum ? QStringLiteral("olcum_duzenle") : QStringLiteral("olcum_ekle"));
    QCoro::Task<QVariant> opened =
        core::Manager::openExtrenalPage(new OlcumEkle(m_member, std::move(olcum)), this, options);
    co_await std::move(opened);
    // The page can be destroyed while the form is open, and m_notifier may be reached only after
    // this check.
    if (!self)
        co_return;
    // The form's result is not looked at: the list is loaded again even when the user closes the
    // form without saving.
    core::fireAndForget(m_notifier->loadData(m_member.objectId()), "measurements reload");
}

// The measurement is held by value, because a reload during the dialog may replace the list and
// the card it came from.
QCoro::Task<> VucutOlcumleriPage::confirmDelete(OlcumModel olcum)
{
    QPointer<VucutOlcumleriPage> self(this);
    QCoro::Task<bool> asking = widget::Template::confirmDialog(
        this, {},
        {.title = Lang::txt(QStringLiteral("olcum_silinecek")),
         .description = Lang::txt(QStringLiteral("olcum_silinecek_onayliyor_musunuz")),
         .destructive = true});
    const bool yes = co_await std::move(asking);
    // A closed page and a refused dialog both end here, before the notifier is asked to delete.
    if (!self || !yes)
        co_return;
    // No reload is started from here, unlike in openForm; the page redraws when the notifier emits
    // its change signal.
    QCoro::Task<> deleting = m_notifier->deleteOlcum(olcum.objectId(), m_member.objectId());
    co_await std::move(deleting);
}

// The order of the checks decides what is seen: loading wins over an error, and an error wins over
// the list. A reload therefore covers measurements already on screen with the loading panel until
// it ends.
void VucutOlcumleriPage::rebuild()
{
    widget::retireWidget(m_body);
    m_body = nullptr;
    m_scroll = nullptr;
    // These pointers lead into the body just retired, so they are cleared before the early returns
    // below. Those set for a part that is not built this time stay null, which is how the rest of
    // the code tells that the part is absent.
    m_tabBar = m_add = m_empty = m_error = m_retry = nullptr;
    m_latest = m_charts = m_bodyMap = m_legend = nullptr;
    m_history = nullptr;
    // The length of this list is also the read position of addHistoryBatch, so clearing it makes
    // the history start again at the first measurement.
    m_historyCards.clear();
    m_stats.clear();
    m_changeIcon.clear();

    if (m_notifier->isLoading()) {
        m_body = widget::loadingPanel(QString(), this);
        m_layout->addWidget(m_body);
        return;
    }
    // The test is on the presence of an error, not on its text, so a failure with an empty message
    // still shows the error view.
    if (const std::optional<QString> &failure = m_notifier->loadError()) {
        QPointer<VucutOlcumleriPage> self(this);
        // Retry repeats the load made by the constructor. The resulting change signal replaces
        // this view, so the handler has nothing to tidy up.
        auto *retry = shell::retryButton([self] {
            if (self)
                core::fireAndForget(self->m_notifier->loadData(self->m_member.objectId()),
                                    "measurements retry");
        });
        retry->setObjectName(QStringLiteral("olcumRetry"));
        auto *view = new shell::ApiErrorWidget(core::RestResult::failure(*failure), retry, this);
        view->setObjectName(QStringLiteral("olcumError"));
        m_error = view;
        m_retry = retry;
        m_body = view;
        m_layout->addWidget(m_body);
        return;
    }

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("olcumScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent because the scroll area takes ownership in setWidget below.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(5);
    // With no measurements the tab bar is left out too, since the builders behind the tabs read
    // the first entry. m_history stays null on this path, which also skips the batch loading at
    // the end.
    if (m_notifier->olcumlerList().isEmpty()) {
        column->addWidget(buildEmptyState(content), 1);
    } else {
        const tmpl::ColorScheme &colors = tmpl::getColors();
        auto *head = new QWidget(content);
        auto *headColumn = new QVBoxLayout(head);
        headColumn->setContentsMargins(0, 0, 0, 0);
        headColumn->setSpacing(10);
        headColumn->addWidget(buildTabBar(head));
        // A result from yetkiHatasi means the permission is refused. The button is then not
        // created at all, and m_add stays null instead of pointing to a disabled button.
        if (!core::AccountService::yetkiHatasi(QString(kModuleName), QString(perm::olcumEkle))) {
            auto *add = widget::flatButton(Lang::txt(QStringLiteral("yeni_olcum")), colors.surface,
                                           colors.primary, head, QStringLiteral("add"));
            add->setObjectName(QStringLiteral("olcumYeni"));
            QPointer<VucutOlcumleriPage> self(this);
            connect(add, &QPushButton::clicked, this, [self] {
                if (self)
                    core::fireAndForget(self->openForm(std::nullopt), "measurement form");
            });
            headColumn->addWidget(add, 0, Qt::AlignHCenter);
            m_add = add;
        }
        column->addWidget(new widget::SContentSecondaryContainer(head));
        // One tab is built per rebuild, and a tab index other than the overview or the body map
        // falls through to the history. The history branch prepares an empty column; its cards
        // come later, once the scroll area is in place.
        if (m_tab == overviewTab) {
            column->addWidget(buildOverview(content));
        } else if (m_tab == bodyMapTab) {
            column->addWidget(buildBodyTab(content));
        } else {
            auto *history = new QWidget(content);
            history->setObjectName(QStringLiteral("olcumHistory"));
            m_history = new QVBoxLayout(history);
            m_history->setContentsMargins(0, 0, 0, 0);
            m_history->setSpacing(12);
            column->addWidget(history);
        }
        column->addStretch(1);
    }
    // The content already has its layout at this point, which QScrollArea needs in order to size
    // and show it properly.
    m_scroll->setWidget(content);
    m_body = m_scroll;
    m_layout->addWidget(m_body);
    if (m_history) {
        // The first batch is added directly, so the tab has cards without waiting for a scroll.
        addHistoryBatch();
        QPointer<VucutOlcumleriPage> self(this);
        QScrollBar *bar = m_scroll->verticalScrollBar();
        // More cards as the end comes near, or while the built ones do not fill the view.
        const auto more = [self, bar] {
            // At a maximum of 2000 the next batch is added once the value reaches 1400. At a
            // maximum of 500 the limit is -100, so even an unscrolled view passes. The bar is the
            // sender of both signals, so it exists whenever this runs.
            if (self && self->m_history && bar->value() >= bar->maximum() - 600)
                self->addHistoryBatch();
        };
        connect(bar, &QScrollBar::valueChanged, this, more);
        // Added cards enlarge the range and fire this again, so batches follow one another until
        // the content runs more than 600 pixels past the view. When the list is used up no card is
        // added, the range settles and the chain ends.
        connect(bar, &QScrollBar::rangeChanged, this, more);
    }
}

// The number of cards built so far is the index of the next measurement. With 25 measurements and
// a batch of 10, successive calls would add indexes 0 to 9, 10 to 19 and 20 to 24, and later calls
// nothing. Cards must be appended to m_historyCards for this to hold.
void VucutOlcumleriPage::addHistoryBatch()
{
    const QList<OlcumModel> &list = m_notifier->olcumlerList();
    const int from = int(m_historyCards.size());
    const int to = std::min<int>(int(list.size()), from + historyBatch);
    for (int index = from; index < to; ++index) {
        QWidget *card = buildHistoryCard(list.at(index), index);
        m_historyCards.append(card);
        m_history->addWidget(card);
    }
}

// The buttons carry no checked state. The chosen one is painted differently at build time by
// comparing its index with m_tab, so a tab change becomes visible through the rebuild that
// selectTab queues.
QWidget *VucutOlcumleriPage::buildTabBar(QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("olcumTabBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    struct TabFace
    {
        int index;
        const char *title;
        const char *icon;
    };
    // The static table holds translation keys and not texts. They are translated in the loop, so
    // each rebuild uses the language in force at that time. The order here is the order on screen
    // and does not depend on the index values.
    static const TabFace tabs[] = {{overviewTab, "genel_bakis", "dashboard"},
                                   {historyTab, "gecmis", "history"},
                                   {bodyMapTab, "vucut_haritasi", "accessibility_new"}};
    for (const TabFace &tab : tabs) {
        const bool chosen = tab.index == m_tab;
        const QColor color = chosen ? colors.onPrimary : voFaded(colors.onSurface, 0.6);
        auto *button = new QToolButton(bar);
        button->setObjectName(QStringLiteral("olcumTab%1").arg(tab.index));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIcon(tmpl::MaterialIcon::icon(QString::fromLatin1(tab.icon), color, 22));
        button->setText(Lang::txt(QString::fromLatin1(tab.title)));
        // Horizontal expansion lets the three buttons share the width of the bar.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(56);
        button->setStyleSheet(
            QStringLiteral("QToolButton{background:%1;color:%2;border:none;border-radius:10px;"
                           "font-weight:%3;}")
                .arg(chosen ? widget::cssColor(colors.primary) : QStringLiteral("transparent"),
                     widget::cssColor(color),
                     chosen ? QStringLiteral("700") : QStringLiteral("400")));
        const int index = tab.index;
        connect(button, &QToolButton::clicked, this, [this, index] { selectTab(index); });
        row->addWidget(button);
    }
    m_tabBar = bar;
    return bar;
}

// Called from the branch of rebuild where the list has entries, which first() relies on. The
// charts receive the whole list, while the card below them gets the newest measurement alone.
QWidget *VucutOlcumleriPage::buildOverview(QWidget *parent)
{
    auto *overview = new QWidget(parent);
    overview->setObjectName(QStringLiteral("olcumOverview"));
    auto *column = new QVBoxLayout(overview);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addWidget(buildQuickStats(overview));
    m_charts = olcumProgressCharts(m_notifier->olcumlerList(), overview);
    column->addWidget(m_charts);
    column->addWidget(buildLatestCard(m_notifier->olcumlerList().first(), overview));
    return overview;
}

QWidget *VucutOlcumleriPage::buildQuickStats(QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QList<OlcumModel> &list = m_notifier->olcumlerList();
    const OlcumModel &latest = list.first();
    const std::optional<double> change = olcumWeightChange(list);
    // A change of +1.5 gives the rising icon in red. A change of -2, a change of zero and a
    // missing change give the falling icon in green.
    const bool gain = change && *change > 0;
    m_changeIcon = gain ? QStringLiteral("trending_up") : QStringLiteral("trending_down");
    struct Stat
    {
        const char *key;
        QString value;
        QString icon;
        QColor color;
    };
    // The key is used as translation key, as the end of the card's object name and as the key in
    // m_stats, so the three change together. Weight and BMI go through voFormatValue and read as a
    // dash when their text is empty.
    const Stat stats[] = {
        {"toplam_olcum", QString::number(list.size()), QStringLiteral("straighten"),
         colors.primary},
        {"son_kilo", voFormatValue(latest.plainText(QStringLiteral("kilo")), QStringLiteral("kg")),
         QStringLiteral("monitor_weight"), kVoBlue},
        {"kilo_degisimi", olcumWeightChangeText(change), m_changeIcon, gain ? kVoRed : kVoGreen},
        {"son_bmi", voFormatValue(latest.plainText(QStringLiteral("bmi")), QString()),
         QStringLiteral("calculate"), kVoOrange},
    };
    auto *box = new QWidget(parent);
    auto *grid = new widget::ResponsiveGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setGutters(10, 10);
    for (const Stat &stat : stats) {
        auto *card = new QWidget(box);
        card->setObjectName(QStringLiteral("olcumStat_") + QString::fromLatin1(stat.key));
        auto *lines = new QVBoxLayout(card);
        lines->setAlignment(Qt::AlignHCenter);
        lines->addWidget(voCircleIcon(stat.icon, stat.color, voFaded(stat.color, 0.2), 44, card), 0,
                         Qt::AlignHCenter);
        auto *value = widget::textLabel(stat.value, 22, true, stat.color, card);
        value->setAlignment(Qt::AlignCenter);
        lines->addWidget(value);
        auto *title = new widget::ShrinkLabel(Lang::txt(QString::fromLatin1(stat.key)), card);
        title->setFontSizeRange(10, 14);
        title->setMaxLines(1);
        title->setColor(voFaded(colors.onSurface, 0.7));
        title->setAlignment(Qt::AlignCenter);
        lines->addWidget(title);
        // The value label is kept, not its card, so the shown figure can be read by key. The map
        // is cleared with the body because the labels go with it.
        m_stats.insert(QString::fromLatin1(stat.key), value);
        grid->addWidget(new widget::SContentSecondaryContainer(card),
                        widget::GridSpan{.xs = 12, .sm = 6, .md = 3});
    }
    return voCard(box, QStringLiteral("olcumQuickStats"));
}

QWidget *VucutOlcumleriPage::buildLatestCard(const OlcumModel &latest, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *content = new QWidget(parent);
    auto *column = new QVBoxLayout(content);
    auto *head = new QHBoxLayout;
    head->addWidget(widget::textLabel(Lang::txt(QStringLiteral("son_olcum_detaylari")), 16, true,
                                      colors.onSurface, content),
                    1);
    auto *badge = new QLabel(voDate(latest, QStringLiteral("dd MMM yyyy")), content);
    badge->setObjectName(QStringLiteral("olcumLatestDate"));
    badge->setStyleSheet(QStringLiteral("background:%1;border-radius:12px;padding:4px 12px;")
                             .arg(widget::cssColor(voTint(colors))));
    head->addWidget(badge);
    column->addLayout(head);
    auto *divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(
        QStringLiteral("color:%1;").arg(widget::cssColor(voFaded(colors.onSurface, 0.12))));
    column->addWidget(divider);
    auto *tiles = new QWidget(content);
    auto *grid = new widget::ResponsiveGridLayout(tiles);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setGutters(8, 8);
    for (const VoTile &tile : kVoTiles) {
        const QString key = QString::fromLatin1(tile.key);
        // A value that was not measured gets no tile, so the number of tiles differs from one
        // measurement to the next while their order stays that of the table.
        if (!latest.has(key))
            continue;
        auto *box = new QWidget(tiles);
        box->setObjectName(QStringLiteral("olcumTile_") + key);
        auto *lines = new QVBoxLayout(box);
        lines->setAlignment(Qt::AlignHCenter);
        lines->addWidget(
            voCircleIcon(QString::fromLatin1(tile.icon), colors.primary, voTint(colors), 36, box),
            0, Qt::AlignHCenter);
        auto *label =
            widget::textLabel(Lang::txt(key), 12, false, voFaded(colors.onSurface, 0.7), box);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        // Holds a long translated name to two lines so it does not stretch its row of tiles. With
        // a line spacing of 15 pixels the limit is 32.
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2);
        lines->addWidget(label);
        auto *value =
            widget::textLabel(latest.plainText(key) + u' ' + QString::fromLatin1(tile.unit), 15,
                              true, colors.primary, box);
        value->setObjectName(QStringLiteral("olcumTileValue"));
        value->setAlignment(Qt::AlignCenter);
        lines->addWidget(value);
        grid->addWidget(box, widget::GridSpan{.xs = 6, .sm = 4, .md = 3, .lg = 2});
    }
    column->addWidget(tiles);
    if (!latest.description().isEmpty()) {
        column->addSpacing(16);
        column->addWidget(
            voNote(Lang::txt(QStringLiteral("aciklama")), latest.description(), content));
    }
    // A null result means there are no files, and the extra spacing is then left out too, so no
    // gap appears above the buttons.
    if (QWidget *files = buildFiles(latest, content)) {
        column->addSpacing(16);
        column->addWidget(files);
    }
    column->addWidget(buildActions(latest, content));
    QWidget *card = voCard(content, QStringLiteral("olcumLatest"));
    m_latest = card;
    return card;
}

// Works on the raw JSON because a file field counts only when it holds an object with the file's
// details. An absent field, a null or a bare string is skipped. With an object in dosya2 alone,
// the row has a single preview.
QWidget *VucutOlcumleriPage::buildFiles(const OlcumModel &olcum, QWidget *parent)
{
    QList<QString> names;
    for (const char *key : {"dosya1", "dosya2"}) {
        const QJsonValue file = olcum.json().value(QLatin1StringView(key));
        if (file.isObject())
            names.append(file.toObject().value(QStringLiteral("fileName")).toString());
    }
    // Returning null instead of an empty row lets both callers drop the spacing along with it.
    if (names.isEmpty())
        return nullptr;
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    for (const QString &name : names)
        line->addWidget(media::createFileView(name, 100, 100, row));
    line->addStretch(1);
    return row;
}

// Shared by the latest card and the history cards. The two permissions are checked separately, so
// a user may see one button, both or neither; with neither, the row is still returned and holds
// just its margin and stretch.
QWidget *VucutOlcumleriPage::buildActions(const OlcumModel &olcum, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 8, 0, 0);
    // The stretch comes before the buttons and pushes them to the right edge.
    line->addStretch(1);
    QPointer<VucutOlcumleriPage> self(this);
    // Used only while the row is being built. The one colour argument fills both the text and the
    // border, since arg() replaces each %1 in the style.
    const auto outlined = [row](const QString &text, const QString &icon, const QColor &color) {
        auto *button = new QPushButton(tmpl::MaterialIcon::icon(icon, color, 18), text, row);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            QStringLiteral("QPushButton{color:%1;border:1px solid %1;border-radius:8px;"
                           "padding:6px 14px;background:transparent;}")
                .arg(widget::cssColor(color)));
        return button;
    };
    if (!core::AccountService::yetkiHatasi(QString(kModuleName), QString(perm::olcumGuncelle))) {
        auto *edit =
            outlined(Lang::txt(QStringLiteral("duzenle")), QStringLiteral("edit"), colors.primary);
        edit->setObjectName(QStringLiteral("olcumDuzenle"));
        // The handler keeps its own copy of the measurement. The reference passed in leads into
        // the notifier's list, which a later load may replace while the button still exists.
        connect(edit, &QPushButton::clicked, this, [self, olcum] {
            if (self)
                core::fireAndForget(self->openForm(olcum), "measurement edit");
        });
        line->addWidget(edit);
    }
    if (!core::AccountService::yetkiHatasi(QString(kModuleName), QString(perm::olcumSil))) {
        auto *remove = outlined(Lang::txt(QStringLiteral("sil")), QStringLiteral("delete"), kVoRed);
        remove->setObjectName(QStringLiteral("olcumSil"));
        // Removal goes through confirmDelete, so a click alone does not delete anything.
        connect(remove, &QPushButton::clicked, this, [self, olcum] {
            if (self)
                core::fireAndForget(self->confirmDelete(olcum), "measurement delete");
        });
        line->addWidget(remove);
    }
    return row;
}

// The position is the zero-based index in the full list and not within the batch, so numbering
// runs on across batches: index 10 shows as 11.
QWidget *VucutOlcumleriPage::buildHistoryCard(const OlcumModel &olcum, int position)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // Has no parent yet: voCard wraps it, and the card gets its place and owner when
    // addHistoryBatch puts it in the history column.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *head = new QToolButton(content);
    head->setObjectName(QStringLiteral("olcumHistoryHead"));
    head->setCheckable(true);
    // Cards start open. The toggle handler is connected further down, so this does not fire it,
    // and the arrow created below must match this state by hand.
    head->setChecked(true);
    head->setAutoRaise(true);
    head->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    head->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    auto *number = new QLabel(QString::number(position + 1), head);
    number->setObjectName(QStringLiteral("olcumHistoryNumber"));
    number->setAlignment(Qt::AlignCenter);
    number->setFixedSize(48, 48);
    number->setStyleSheet(
        QStringLiteral("background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 %1,stop:1 %2);"
                       "border-radius:24px;")
            .arg(widget::cssColor(colors.primary), widget::cssColor(voFaded(colors.primary, 0.7))));
    headRow->addWidget(number);
    auto *titles = new QVBoxLayout;
    auto *title = new QHBoxLayout;
    if (olcum.has(QStringLiteral("kilo"))) {
        title->addWidget(
            widget::iconLabel(QStringLiteral("monitor_weight"), colors.primary, 16, head));
        title->addWidget(widget::textLabel(
            voFormatValue(olcum.plainText(QStringLiteral("kilo")), QStringLiteral("kg")), 15, true,
            colors.onSurface, head));
    }
    if (olcum.has(QStringLiteral("bmi"))) {
        title->addSpacing(10);
        title->addWidget(widget::iconLabel(QStringLiteral("calculate"), kVoOrange, 16, head));
        title->addWidget(widget::textLabel(
            QStringLiteral("BMI: ") + voFormatValue(olcum.plainText(QStringLiteral("bmi")), {}), 15,
            true, colors.onSurface, head));
    }
    title->addStretch(1);
    titles->addLayout(title);
    auto *date = widget::textLabel(voDate(olcum, QStringLiteral("dd MMMM yyyy HH:mm")), 12, false,
                                   voFaded(colors.onSurface, 0.6), head);
    date->setObjectName(QStringLiteral("olcumHistoryDate"));
    titles->addWidget(date);
    headRow->addLayout(titles, 1);
    auto *arrow = widget::iconLabel(QStringLiteral("expand_less"), colors.onSurface, 22, head);
    headRow->addWidget(arrow);
    // A tool button takes its size from its own text and icon, both empty here, and not from the
    // layout placed inside it. Without a minimum the 48 pixel number circle would not fit.
    head->setMinimumHeight(56);
    column->addWidget(head);

    auto *body = new QWidget(content);
    body->setObjectName(QStringLiteral("olcumHistoryBody"));
    auto *lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 0, 0);
    auto *chips = new QWidget(body);
    auto *flow = new widget::FlowLayout(chips, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    // The chips follow the order of olcumCardFields and skip values the measurement lacks. Labels
    // are decoded as UTF-8 because they are shown as they stand, without a translation lookup,
    // while the keys are read as Latin-1.
    for (const OlcumField &field : olcumCardFields()) {
        const QString key = QString::fromLatin1(field.key);
        if (!olcum.has(key))
            continue;
        auto *chip =
            new QLabel(QString::fromUtf8(field.label) + QStringLiteral(": ") +
                           voFormatValue(olcum.plainText(key), QString::fromLatin1(field.unit)),
                       chips);
        chip->setObjectName(QStringLiteral("olcumChip_") + key);
        chip->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;padding:4px 10px;"
                                           "font-weight:500;")
                                .arg(widget::cssColor(voTint(colors))));
        flow->addWidget(chip);
    }
    lines->addWidget(chips);
    if (!olcum.description().isEmpty()) {
        lines->addSpacing(16);
        lines->addWidget(
            voNote(Lang::txt(QStringLiteral("aciklama")) + u':', olcum.description(), body));
    }
    if (QWidget *files = buildFiles(olcum, body)) {
        lines->addSpacing(16);
        lines->addWidget(files);
    }
    lines->addWidget(buildActions(olcum, body));
    column->addWidget(body);
    // The body is the receiver, so the connection ends with it. Open or closed is kept nowhere
    // else, so a rebuild opens the cards again. Closing cards also shortens the content, and the
    // range change can then bring in the next history batch.
    connect(head, &QToolButton::toggled, body, [body, arrow](bool open) {
        body->setVisible(open);
        // The label shows a pixmap, so the arrow is drawn anew on each toggle, in the theme colour
        // of that moment and at the 22 pixels it was first built with.
        arrow->setPixmap(tmpl::MaterialIcon::icon(open ? QStringLiteral("expand_less")
                                                       : QStringLiteral("expand_more"),
                                                  tmpl::getColors().onSurface, 22)
                             .pixmap(22, 22));
    });
    return voCard(content, QStringLiteral("olcumHistoryCard"));
}

QWidget *VucutOlcumleriPage::buildBodyTab(QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const OlcumModel &latest = m_notifier->olcumlerList().first();
    auto *tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("olcumBodyTab"));
    auto *column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *content = new QWidget(tab);
    auto *lines = new QVBoxLayout(content);
    lines->addWidget(widget::textLabel(Lang::txt(QStringLiteral("vucut_haritasi")), 16, true,
                                       colors.onSurface, content));
    lines->addWidget(widget::textLabel(Lang::txt(QStringLiteral("olcum_bolgesi_goruntule")), 13,
                                       false, voFaded(colors.onSurface, 0.7), content));
    lines->addSpacing(20);
    // The figure depends on the muscle groups derived from the latest measurement. With none, a
    // text takes its place and m_bodyMap stays null, but the legend card below is built either
    // way.
    const QStringList groups = olcumMuscleGroups(latest);
    if (!groups.isEmpty()) {
        auto *panel = new QFrame(content);
        panel->setObjectName(QStringLiteral("olcumBodyPanel"));
        panel->setStyleSheet(QStringLiteral("#olcumBodyPanel{background:%1;border-radius:12px;}")
                                 .arg(widget::cssColor(voFaded(colors.primary, 0.05))));
        auto *inside = new QVBoxLayout(panel);
        auto *map = new OlcumBodyMap(groups, panel);
        // As tall as most of the window, so the figure reads at a glance; never wider than it.
        const QWidget *frame = window();
        // A window 1000 pixels high gives a map of 700; at 400 the share would be 280, so the
        // floor of 320 applies. The size is taken once, while building, and follows a resized
        // window only at the next rebuild.
        map->setFixedHeight(std::max(320, int(frame->height() * 0.7)));
        map->setMaximumWidth(std::max(320, int(frame->width() * 0.9)));
        inside->addWidget(map, 0, Qt::AlignHCenter);
        lines->addWidget(panel);
        m_bodyMap = map;
    } else {
        auto *none = widget::textLabel(Lang::txt(QStringLiteral("olcum_verisi_yok")), 14, false,
                                       voFaded(colors.onSurface, 0.7), content);
        none->setObjectName(QStringLiteral("olcumBodyNone"));
        none->setAlignment(Qt::AlignCenter);
        lines->addWidget(none);
    }
    column->addWidget(voCard(content, QStringLiteral("olcumBodyCard")));

    auto *legend = new QWidget(tab);
    auto *legendLines = new QVBoxLayout(legend);
    legendLines->addWidget(widget::textLabel(Lang::txt(QStringLiteral("olcum_degerleri")), 15, true,
                                             colors.onSurface, legend));
    auto *chips = new QWidget(legend);
    auto *flow = new widget::FlowLayout(chips, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    // The legend has its own table with fixed Turkish labels, and it includes the two calf values
    // that the latest card's tiles do not have. The labels hold non-ASCII letters and must be
    // decoded as UTF-8; the keys are plain ASCII.
    static const QPair<const char *, const char *> girths[] = {{"gogus", "Göğüs"},
                                                               {"omuz", "Omuz"},
                                                               {"bel", "Bel"},
                                                               {"kalca", "Kalça"},
                                                               {"sagKol", "Sağ Kol"},
                                                               {"solKol", "Sol Kol"},
                                                               {"sagUstBacak", "Sağ Üst Bacak"},
                                                               {"solUstBacak", "Sol Üst Bacak"},
                                                               {"sagBaldir", "Sağ Baldır"},
                                                               {"solBaldir", "Sol Baldır"}};
    for (const auto &girth : girths) {
        const QString key = QString::fromLatin1(girth.first);
        // Uses the same presence test as the tiles, so a girth that was not measured leaves no
        // blank entry in the legend.
        if (!latest.has(key))
            continue;
        auto *chip =
            new QLabel(QStringLiteral("● ") + QString::fromUtf8(girth.second) +
                           QStringLiteral(": ") + latest.plainText(key) + QStringLiteral(" cm"),
                       chips);
        chip->setObjectName(QStringLiteral("olcumLegend_") + key);
        chip->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;padding:4px 10px;"
                                           "font-weight:500;")
                                .arg(widget::cssColor(voTint(colors))));
        flow->addWidget(chip);
    }
    legendLines->addWidget(chips);
    m_legend = voCard(legend, QStringLiteral("olcumLegend"));
    column->addWidget(m_legend);
    return tab;
}

// Takes the place of the tab bar and tabs when the list is empty. It is added with a stretch
// factor and has a stretch at both ends, which together keep the message in the middle of the
// view.
QWidget *VucutOlcumleriPage::buildEmptyState(QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *empty = new QWidget(parent);
    empty->setObjectName(QStringLiteral("olcumEmpty"));
    auto *column = new QVBoxLayout(empty);
    column->addStretch(1);
    column->addWidget(
        voCircleIcon(QStringLiteral("straighten"), colors.primary, voTint(colors), 96, empty), 0,
        Qt::AlignHCenter);
    auto *title = widget::textLabel(Lang::txt(QStringLiteral("olcum_bulunmuyor")), 18, true,
                                    colors.onSurface, empty);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto *text = widget::textLabel(Lang::txt(QStringLiteral("ilk_olcumunuzu_ekleyin")), 14, false,
                                   voFaded(colors.onSurface, 0.6), empty);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    // Follows the same permission as the add button above the tabs. Without it the message is
    // shown with no button.
    if (!core::AccountService::yetkiHatasi(QString(kModuleName), QString(perm::olcumEkle))) {
        auto *add = widget::flatButton(Lang::txt(QStringLiteral("olcum_ekle")), colors.primary,
                                       colors.onPrimary, empty, QStringLiteral("add"));
        add->setObjectName(QStringLiteral("olcumIlkEkle"));
        QPointer<VucutOlcumleriPage> self(this);
        connect(add, &QPushButton::clicked, this, [self] {
            if (self)
                core::fireAndForget(self->openForm(std::nullopt), "measurement form");
        });
        column->addWidget(add, 0, Qt::AlignHCenter);
        // Shares m_add with the button above the tabs. One rebuild creates at most one of the two,
        // so the pointer is not overwritten; their object names differ and tell which one it is.
        m_add = add;
    }
    column->addStretch(1);
    m_empty = empty;
    return empty;
}

} // namespace diyetisyen
