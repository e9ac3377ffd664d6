/*
 * Turns one dashboard reply into a column of cards and redraws that column from the stored reply
 * whenever a choice changes. Each load passes through `query` and `runQuery`, which refresh the
 * representatives, and then `getBody`, which parses the reply into `m_reply` and has `fillBody`
 * build the sections. `setCategory` and `selectRepresentative` store the choice and call
 * `fillBody` again without asking the server. The builders read `m_reply`, `m_category`,
 * `m_representatives` and `m_selected`, so these must be current before `fillBody` runs. Callbacks
 * that can outlive the widget hold a `QPointer` to it and do nothing once it is gone.
 */
#include "module/crm/view/page/crm_dashboard.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/model/lead/lead_rules.h"
#include "module/crm/view/page/home_pages.h"
#include "module/crm/view/page/lead/lead_detail_page.h"
#include "module/crm/view/page/lead/lead_widgets.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/icon_view.h"
#include "widget/chart/column_chart.h"
#include "widget/chart/pie_chart.h"
#include "widget/display/display_components.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/layout/flow_layout.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/material_glyph.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace crm {

namespace {

using core::Lang;

// Returns the process-wide clock override by reference, so `setClock` can assign through it. It is
// shared by all instances of the dashboard and is empty until somebody sets it.
std::function<QDateTime()> &cdClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// Reads the override on every call, so a clock set later affects the next parse and the next due
// text. An empty override means the system's local time.
QDateTime cdNow()
{
    return cdClock() ? cdClock()() : QDateTime::currentDateTime();
}

// One task or lead list as the page presents it. `key` ties the entry to `m_category`, to
// `cdCount` and to widget object names; `summary` and `button` are translation keys and may
// differ, because the summary card and the category button can word the same list differently.
struct CdCategory
{
    const char *key;
    const char *summary;
    const char *button;
    // Plain RGB without an alpha byte. `QColor(QRgb)` ignores alpha, so 0xE53935 still comes out
    // opaque.
    QRgb color;
    const char *icon;
};

// The order here is the order of the buttons in the category bar. A new key also needs a branch in
// `cdCount` and in the list selection of `buildCategories`, since both compare the key strings
// themselves.
const CdCategory kCategories[] = {
    {"overdue", "geciken_gorevler", "geciken_gorevler", 0xE53935, "warning"},
    {"today", "bugun_gorev", "bugunun_gorevleri", 0x1E88E5, "today"},
    {"facility", "tesisteki_leadler", "tesisteki_leadler", 0x43A047, "location_on"},
    {"tomorrow", "yarin_gorev", "yarinin_gorevleri", 0xFB8C00, "event"},
    {"delayed", "uzayan_leadler", "uzayan_leadler", 0xF4511E, "hourglass_bottom"},
};

// Linear lookup by key. The returned reference points into the static table, so it stays valid for
// the whole run.
const CdCategory &cdCategory(const QString &key)
{
    for (const CdCategory &category : kCategories) {
        if (key == QLatin1String(category.key))
            return category;
    }
    // An unknown key gets the first entry, "overdue", so callers never have to handle a missing
    // category.
    return kCategories[0];
}

// The icon has no parent yet; the layout it is added to takes it over. The fixed square keeps a
// layout from stretching the glyph's box.
QWidget *cdIcon(const QString &name, const QColor &color, int size)
{
    auto *icon = new widget::IconView(widget::materialGlyph(name), size, color);
    icon->setFixedSize(size, size);
    return icon;
}

// Frame shared by the cards of the page. An empty `onTap` gives a card without a tap action, and
// an invalid accent gives the neutral grey border instead of a coloured one.
QFrame *cdCard(const QColor &accent, std::function<void()> onTap = {})
{
    auto *card = leadTapCard(std::move(onTap));
    // The style sheet below selects by this name, which keeps the border and background off the
    // labels inside the card. Renaming a card afterwards would drop its look, so the card kinds
    // are told apart by their accessible name instead.
    card->setObjectName(QStringLiteral("crmDashCard"));
    const QColor surface = widget::style::scheme().surface;
    card->setStyleSheet(
        QStringLiteral("#crmDashCard { background: %1; border: 1px solid %2; "
                       "border-radius: 10px; }")
            .arg(surface.name(), accent.isValid() ? accent.name() : QStringLiteral("#DDDDDD")));
    return card;
}

// Wraps the chips in a host widget of their own. With an empty list the host is still returned,
// just without content.
QWidget *cdChips(const QList<QWidget *> &chips)
{
    auto *row = new QWidget;
    auto *flow = new widget::FlowLayout(row);
    flow->setContentsMargins(0, 0, 0, 0);
    for (QWidget *chip : chips)
        flow->addWidget(chip);
    return row;
}

QLabel *cdBold(const QString &text, int size = 14)
{
    return leadText(text, size, true, widget::style::scheme().onSurface);
}

// `toString()` gives an empty string for a missing, null or non-string value, so all of those show
// the translated "bilinmeyen" text, as an empty name does. A JSON number such as 17 is also shown
// that way.
QString cdName(const QJsonValue &value)
{
    const QString text = value.toString();
    return text.isEmpty() ? Lang::txt(QStringLiteral("bilinmeyen")) : text;
}

QWidget *cdStatusBadge(const QString &status)
{
    // A row without a status is treated as "new", so the badge always has a status to look up.
    const StatusLook look = dashboardStatus(status.isEmpty() ? QStringLiteral("new") : status);
    auto *badge = new QLabel(look.text);
    badge->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: %1; border-radius: 8px; "
                       "padding: 2px 8px; font-size: 11px; font-weight: 600; }")
            .arg(look.color.name()));
    return badge;
}

} // namespace

// Passing an empty function brings back the system clock. A body already on screen is not redrawn;
// the new time shows with the next parse or rebuild.
void CrmHomePageContent::setClock(std::function<QDateTime()> clock)
{
    cdClock() = std::move(clock);
}

CrmHomePageContent::CrmHomePageContent(core::BranchSelectorKey key, QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
    , m_api(std::make_shared<CrmApi>())
{
    setObjectName(QStringLiteral("crmDashboard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // `build()` runs in the constructor body, after `m_key` and `m_api` are initialised. The class
    // is final, so a virtual call made from here already reaches this class's own overrides.
    m_selector = build();
    if (m_selector)
        layout->addWidget(m_selector);
}

CrmHomePageContent::~CrmHomePageContent()
{
    // Deleted here rather than left to QWidget's child cleanup, which runs only after this class's
    // members are destroyed. The selector and the body inside it therefore go while `m_key`,
    // `m_reply` and the other members still exist. Deleting null is harmless.
    delete m_selector;
}

// Not a coroutine itself: it takes what the request needs out of the widget and hands it to the
// static `runQuery`. The representative is read at this moment, so a choice made while a request
// is running counts only for the following one.
QCoro::Task<core::RestResult> CrmHomePageContent::query(std::optional<core::ServerRecord> branch)
{
    std::optional<QString> branchId;
    // A missing branch and a branch with an empty id both become "no branch" for the API, so an
    // empty id is never sent as a filter.
    if (branch && !branch->objectId().isEmpty())
        branchId = branch->objectId();
    std::optional<QString> owner;
    if (m_selected)
        owner = m_selected->objectId();
    return runQuery(QPointer<CrmHomePageContent>(this), m_api, branchId, owner);
}

// Static, with all parameters by value: they are kept in the coroutine frame, so the API object
// and the ids outlive the widget if the page closes during the request.
QCoro::Task<core::RestResult> CrmHomePageContent::runQuery(QPointer<CrmHomePageContent> self,
                                                           std::shared_ptr<CrmApi> api,
                                                           std::optional<QString> branch,
                                                           std::optional<QString> owner)
{
    auto call = api->dashboard(std::move(branch), std::move(owner));
    core::RestResult result = co_await std::move(call);
    // The widget may have been destroyed during the wait, so `self` is tested again after it. A
    // failed reply leaves the earlier representatives and the selection untouched.
    if (self && result.success) {
        self->m_representatives =
            recordsOf(result.result.toObject().value(QStringLiteral("temsilciler")));
        // Must follow the assignment above, because the selection is checked against the new list.
        // Both are set before the result is returned, so a body built from this result already
        // finds them in place.
        self->m_selected = keptRepresentative(self->m_selected, self->m_representatives);
    }
    // Returned in every case, failure and closed page included, so the awaiting side always gets
    // its answer.
    co_return result;
}

// Called with the reply of a load. The lists are split against the clock once, here; a rebuild
// through `fillBody` does not sort them again, so a page left open past midnight keeps its split
// until the next load.
QWidget *CrmHomePageContent::getBody(core::Context, QJsonObject result)
{
    m_reply = readDashboard(result, cdNow());
    // The home frame scrolls its body; the dashboard grows with its content.
    auto *inner = new QWidget;
    inner->setObjectName(QStringLiteral("crmDashboardBody"));
    // Replaces the layout of the previous body, so from here on `fillBody` works on the new one.
    // It has to be set before the call below.
    m_bodyLayout = new QVBoxLayout(inner);
    m_bodyLayout->setContentsMargins(0, 0, 6, 10);
    m_bodyLayout->setSpacing(12);
    m_body = inner;
    fillBody();
    return inner;
}

// Rebuilds all sections from the stored reply, not just the one that changed, so counts,
// highlighted button and list always come from the same state.
void CrmHomePageContent::fillBody()
{
    // Null before the first load, and again once the body has been destroyed, since the `QPointer`
    // clears itself. A choice made then is only stored and shows with the next body.
    if (!m_bodyLayout)
        return;
    widget::clearLayout(m_bodyLayout);
    m_bodyLayout->addWidget(buildHeader());
    m_bodyLayout->addWidget(buildRevenue());
    m_bodyLayout->addWidget(buildSummaries());
    // A reply without month counts gets no chart card at all, rather than one with empty charts.
    if (!m_reply.monthCounts.isEmpty())
        m_bodyLayout->addWidget(buildCharts());
    m_bodyLayout->addWidget(buildCategories());
    m_bodyLayout->addStretch(1);
}

// The key is stored as given and survives later loads, so a refresh stays on the list the user
// chose.
void CrmHomePageContent::setCategory(const QString &category)
{
    m_category = category;
    fillBody();
}

// `std::nullopt` removes the owner filter. The rebuild only updates the drop-down; the lists keep
// the figures of the last reply until the next load.
void CrmHomePageContent::selectRepresentative(std::optional<core::ServerRecord> representative)
{
    // Reaches the server with the next load (refresh or branch change).
    m_selected = std::move(representative);
    fillBody();
}

namespace {

// Number shown on the summary card and in the category button, taken from one place so the two
// agree.
int cdCount(const DashboardReply &reply, const QString &key)
{
    if (key == u"overdue")
        return int(reply.overdue.size());
    if (key == u"today")
        return int(reply.today.size());
    if (key == u"tomorrow")
        return int(reply.tomorrow.size());
    if (key == u"facility")
        return int(reply.facility.size());
    // The delayed leads come with a count of their own, which is used instead of the size of
    // `reply.delayed`; the two need not be equal.
    return reply.delayedCount;
}

// Icon on the left, the count above its caption on the right. The count label's object name ends
// in the category key, for example `crmSummary_today`.
QWidget *cdSummaryCard(const CdCategory &category, int count)
{
    const QColor color(category.color);
    QFrame *card = cdCard(color);
    card->setObjectName(QStringLiteral("crmDashCard"));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->addWidget(cdIcon(QString::fromLatin1(category.icon), color, 28));
    auto *texts = new QVBoxLayout;
    QLabel *number = leadText(QString::number(count), 22, true, color);
    number->setObjectName(QStringLiteral("crmSummary_") + QLatin1String(category.key));
    texts->addWidget(number);
    texts->addWidget(leadText(Lang::txt(QLatin1String(category.summary)), 12, false,
                              widget::style::scheme().onSurfaceVariant));
    row->addLayout(texts, 1);
    return card;
}

} // namespace

// The overdue summary beside the representative panel. Their spans at `md`, 3 and 9, add up to the
// 12 columns of a full row.
QWidget *CrmHomePageContent::buildHeader()
{
    auto *host = new QWidget;
    auto *grid = new widget::ResponsiveGridLayout(host);
    grid->setGutters(12, 12);
    grid->addWidget(
        cdSummaryCard(cdCategory(QStringLiteral("overdue")), cdCount(m_reply, "overdue")),
        {.md = 3});

    // The invalid colour selects the neutral border, as this panel belongs to no category.
    QFrame *panel = cdCard(QColor());
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 10, 12, 10);
    auto *title = new QHBoxLayout;
    title->addWidget(cdIcon(QStringLiteral("person"), widget::style::scheme().primary, 20));
    title->addWidget(cdBold(Lang::txt(QStringLiteral("satis_temsilcileri"))), 1);
    auto *badge = new QLabel(Lang::txt(QStringLiteral("toplam")) + QStringLiteral(": ") +
                             QString::number(m_representatives.size()));
    badge->setObjectName(QStringLiteral("crmRepresentativeCount"));
    title->addWidget(badge);
    layout->addLayout(title);
    auto *line = new QHBoxLayout;
    line->addWidget(new QLabel(Lang::txt(QStringLiteral("satis_temsilcisi"))));
    const QPointer<CrmHomePageContent> self(this);
    widget::SParseDropDown::Options options;
    // The drop-down is created anew with every rebuild, so the selection has to be handed back to
    // it each time or it would appear cleared.
    options.selectedItem = m_selected;
    auto *dropDown = new widget::SParseDropDown(
        m_representatives, QStringLiteral("nameSurname"),
        [self](std::optional<core::ServerRecord> chosen) {
            // This callback is a plain function without a Qt context object, so nothing
            // disconnects it when the page goes; the guard does that job.
            if (self)
                self->selectRepresentative(std::move(chosen));
        },
        options);
    dropDown->setObjectName(QStringLiteral("crmRepresentativeDropDown"));
    line->addWidget(dropDown, 1);
    auto *refresh = new QPushButton;
    refresh->setObjectName(QStringLiteral("crmDashboardRefresh"));
    refresh->setToolTip(Lang::txt(QStringLiteral("yenile")));
    refresh->setIcon(
        tmpl::MaterialIcon::icon(QStringLiteral("refresh"), widget::style::scheme().primary));
    // Refreshing through the key starts a load, and `query` then reads `m_selected`. This is how a
    // newly chosen representative reaches the server without a branch change.
    connect(refresh, &QPushButton::clicked, this, [self] {
        if (self)
            self->m_key.refresh();
    });
    line->addWidget(refresh);
    layout->addLayout(line);
    grid->addWidget(panel, {.md = 9});
    return host;
}

QWidget *CrmHomePageContent::buildRevenue()
{
    auto *host = new QWidget;
    auto *grid = new widget::ResponsiveGridLayout(host);
    grid->setGutters(12, 12);
    // `caption` serves as translation key, object name suffix and accessible name at once, so
    // changing it changes all three.
    struct Mini
    {
        const char *caption;
        core::Money amount;
        QColor color;
        const char *icon;
    };
    // Pending is orange only above zero: an amount of 1 kurus is orange, 0 is grey. The other
    // amounts keep their colour even at zero.
    const Mini cards[] = {{"onaylanan", m_reply.approved, QColor(0x43A047), "check_circle"},
                          {"bekleyen", m_reply.pending,
                           m_reply.pending.kurus() > 0 ? QColor(0xFB8C00) : QColor(0x9E9E9E),
                           "pending"},
                          {"bu_ay_toplam", m_reply.monthTotal, QColor(0x1E88E5), "calendar_month"},
                          {"toplam_ciro", m_reply.allTime, QColor(0x8E24AA), "payments"}};
    for (const Mini &mini : cards) {
        QFrame *card = cdCard(mini.color);
        card->setProperty("accent", mini.color);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(12, 8, 12, 8);
        row->addWidget(cdIcon(QString::fromLatin1(mini.icon), mini.color, 24));
        auto *texts = new QVBoxLayout;
        texts->addWidget(leadText(Lang::txt(QLatin1String(mini.caption)), 12, false,
                                  widget::style::scheme().onSurfaceVariant));
        QLabel *amount = leadText(tmpl::Template::toMoney(mini.amount), 16, true, mini.color);
        amount->setObjectName(QStringLiteral("crmRevenue_") + QLatin1String(mini.caption));
        texts->addWidget(amount);
        row->addLayout(texts, 1);
        card->setObjectName(QStringLiteral("crmDashCard"));
        card->setAccessibleName(QLatin1String(mini.caption));
        // Of 12 columns a card takes 12, 6 or 3, which gives one, two or four cards in a row as
        // the width grows.
        grid->addWidget(card, {.xs = 12, .sm = 6, .md = 3});
    }
    return host;
}

// The categories other than overdue, whose card already stands in the header.
QWidget *CrmHomePageContent::buildSummaries()
{
    auto *host = new QWidget;
    auto *grid = new widget::ResponsiveGridLayout(host);
    grid->setGutters(12, 12);
    for (const char *key : {"today", "tomorrow", "facility", "delayed"}) {
        const QString name = QLatin1String(key);
        grid->addWidget(cdSummaryCard(cdCategory(name), cdCount(m_reply, name)),
                        {.sm = 6, .md = 3});
    }
    return host;
}

// Called only when the month counts are not empty. If none of the listed statuses has a positive
// count, the card still appears, with its total and no slices or columns.
QWidget *CrmHomePageContent::buildCharts()
{
    QFrame *card = cdCard(QColor());
    card->setObjectName(QStringLiteral("crmDashCard"));
    card->setAccessibleName(QStringLiteral("crmLeadCharts"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(12, 10, 12, 10);
    auto *title = new QHBoxLayout;
    title->addWidget(cdIcon(QStringLiteral("pie_chart"), widget::style::scheme().primary, 20));
    title->addWidget(cdBold(Lang::txt(QStringLiteral("bu_ay_lead_dagilimi"))), 1);
    // The server's total, not a sum of the counts.
    auto *badge = new QLabel(
        Lang::txt(QStringLiteral("toplam")) + QStringLiteral(": ") +
        QString::number(wholeNumberOf(m_reply.monthCounts.value(QStringLiteral("total")))));
    badge->setObjectName(QStringLiteral("crmMonthTotal"));
    title->addWidget(badge);
    layout->addLayout(title);

    // `slices`, `captions` and the two lists in `series` are filled in step, so position i means
    // the same status in both charts. A status must be added to all of them or to none.
    QList<widget::PieSlice> slices;
    QStringList captions;
    widget::ChartSeries series;
    // Fixes the order of slices and columns. A status outside this list is not drawn but may still
    // be part of the total: with a total of 10, "new" 4 and "won" 5, the badge says 10 while the
    // charts show 9.
    for (const char *status :
         {"new", "contacted", "qualified", "proposal", "negotiation", "won", "lost"}) {
        const int count = wholeNumberOf(m_reply.monthCounts.value(QLatin1String(status)));
        // Missing, zero and negative counts are left out, so neither chart has an entry without a
        // size.
        if (count <= 0)
            continue;
        const StatusLook look = dashboardStatus(QLatin1String(status));
        slices.append({look.text, double(count), look.color});
        captions.append(look.text);
        series.values.append(count);
        series.pointColors.append(look.color);
    }
    auto *charts = new QWidget;
    auto *grid = new widget::ResponsiveGridLayout(charts);
    grid->setGutters(12, 12);
    auto *pie = new widget::PieChart;
    pie->setObjectName(QStringLiteral("crmLeadPie"));
    pie->setSlices(slices);
    pie->setMinimumHeight(300);
    auto *columns = new widget::ColumnChart;
    columns->setObjectName(QStringLiteral("crmLeadColumns"));
    columns->setCategories(captions);
    columns->setSeries({series});
    // There is a single series and each column already has its status as the caption, so a legend
    // would add nothing.
    columns->setLegendVisible(false);
    columns->setValueLabelsInside(true);
    columns->setMinimumHeight(300);
    grid->addWidget(pie, {.md = 6});
    grid->addWidget(columns, {.md = 6});
    layout->addWidget(charts);
    return card;
}

// Builds the button bar and, below it, the cards of the chosen list. Every call creates everything
// anew from `m_reply` and `m_category`.
QWidget *CrmHomePageContent::buildCategories()
{
    auto *host = new QWidget;
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *barScroll = new QScrollArea;
    barScroll->setFrameShape(QFrame::NoFrame);
    barScroll->setWidgetResizable(true);
    // The bar has a fixed height and moves sideways only. When the buttons do not fit the width,
    // the horizontal scroll bar, left at its default policy, makes the rest reachable.
    barScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    barScroll->setFixedHeight(54);
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    const QPointer<CrmHomePageContent> self(this);
    for (const CdCategory &category : kCategories) {
        // A QString copy, because the click handler below captures it by value and runs long after
        // this loop has ended.
        const QString key = QLatin1String(category.key);
        const QColor color(category.color);
        const bool chosen = key == m_category;
        auto *button =
            new QPushButton(Lang::txt(QLatin1String(category.button)) + QStringLiteral(" (") +
                            QString::number(cdCount(m_reply, key)) + u')');
        button->setObjectName(QStringLiteral("crmCategory_") + key);
        button->setIcon(tmpl::MaterialIcon::icon(QLatin1String(category.icon),
                                                 chosen ? QColor(Qt::white) : color));
        // Background of the buttons that are not chosen: the category's colour at 12 percent
        // opacity. It is written with `HexArgb`, since plain `name()` omits the alpha and would
        // give the full colour.
        QColor tint = color;
        tint.setAlphaF(0.12);
        button->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; background: %2; border: %3px solid %4; "
                           "border-radius: 16px; padding: 6px 14px; font-weight: 600; }")
                .arg(chosen ? QStringLiteral("white") : color.name(),
                     chosen ? color.name() : tint.name(QColor::HexArgb), chosen ? "2" : "1",
                     color.name()));
        connect(button, &QPushButton::clicked, this, [self, key] {
            if (self)
                self->setCategory(key);
        });
        row->addWidget(button);
    }
    row->addStretch(1);
    barScroll->setWidget(bar);
    layout->addWidget(barScroll);

    const CdCategory &category = cdCategory(m_category);
    const QColor color(category.color);
    // The cards are collected without a parent first, because whether they are shown is decided
    // only after the list has been built.
    QList<QWidget *> cards;
    if (m_category == u"overdue" || m_category == u"today" || m_category == u"tomorrow") {
        // All three operands are lists of one type held in `m_reply`, so the reference binds to
        // the chosen member directly and nothing is copied.
        const QList<core::ServerRecord> &rows = m_category == u"overdue" ? m_reply.overdue
                                                : m_category == u"today" ? m_reply.today
                                                                         : m_reply.tomorrow;
        for (const core::ServerRecord &task : rows)
            cards.append(buildTaskCard(task, color));
    } else if (m_category == u"facility") {
        for (const core::ServerRecord &lead : m_reply.facility)
            cards.append(buildFacilityCard(lead));
    } else {
        for (const QJsonObject &lead : m_reply.delayed)
            cards.append(buildDelayedCard(lead));
    }
    // Delayed goes by its own count, the same figure the button shows; the other lists go by the
    // cards actually built.
    const bool empty = m_category == u"delayed" ? m_reply.delayedCount == 0 : cards.isEmpty();
    if (empty) {
        // Cards that do not enter the layout have no owner and must be deleted here. That happens
        // only for delayed rows that arrive together with a count of 0; in the other lists `cards`
        // is empty at this point.
        for (QWidget *card : cards)
            delete card;
        auto *state = new QWidget;
        state->setObjectName(QStringLiteral("crmDashboardEmpty"));
        auto *v = new QVBoxLayout(state);
        v->addWidget(cdIcon(QStringLiteral("check_circle"), QColor(0x43A047), 48), 0,
                     Qt::AlignHCenter);
        v->addWidget(leadEmptyText(QStringLiteral("veri_yok")));
        layout->addWidget(state);
    } else {
        for (QWidget *card : cards)
            layout->addWidget(card);
    }
    return host;
}

// Card for the overdue, today and tomorrow lists, with the border and the due chip in the colour
// of the chosen category.
QWidget *CrmHomePageContent::buildTaskCard(const core::ServerRecord &task, const QColor &color)
{
    // For a task row the record's own id is the lead to open, unlike the facility and delayed
    // rows, which carry a separate `leadId`. The id is copied so the tap handler does not depend
    // on the record.
    const QString leadId = task.objectId();
    const QPointer<CrmHomePageContent> self(this);
    QFrame *card = cdCard(color, [self, leadId] {
        if (self)
            self->openLead(leadId);
    });
    card->setAccessibleName(QStringLiteral("crmTaskCard"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(12, 10, 12, 10);
    auto *header = new QHBoxLayout;
    const QJsonObject avatar = task.get(QStringLiteral("owneravatar")).toObject();
    header->addWidget(new widget::SAvatar(avatar.value(QStringLiteral("avatarUrl")).toString(),
                                          task.get(QStringLiteral("ownername")).toString(), false,
                                          36, 36));
    auto *names = new QVBoxLayout;
    names->addWidget(cdBold(cdName(task.get(QStringLiteral("customername")))));
    const QString category =
        task.get(QStringLiteral("category")).toObject().value(QStringLiteral("name")).toString();
    names->addWidget(leadText(category.isEmpty() ? QStringLiteral("N/A") : category, 12, false,
                              widget::style::scheme().onSurfaceVariant));
    header->addLayout(names, 1);
    layout->addLayout(header);
    QList<QWidget *> chips;
    // The due chip is always added, whereas the branch and creation chips appear only when they
    // have a value.
    chips.append(
        leadChip(dashboardDateTime(recordTime(task.get(QStringLiteral("taskDueDate"))), cdNow()),
                 QStringLiteral("schedule"), color));
    chips.append(leadChip(cdName(task.get(QStringLiteral("ownername"))), QStringLiteral("person"),
                          QColor(0x8E24AA)));
    const QString branch = task.get(QStringLiteral("branch"))
                               .toObject()
                               .value(QStringLiteral("branchName"))
                               .toString();
    if (!branch.isEmpty())
        chips.append(leadChip(branch, QStringLiteral("store"), QColor(0x00897B)));
    const QDateTime created = recordTime(task.get(QStringLiteral("createdAt")));
    if (created.isValid())
        chips.append(leadChip(dottedDate(created), QStringLiteral("event"), QColor(0x3949AB)));
    layout->addWidget(cdChips(chips));
    const QString description = task.get(QStringLiteral("actionDescription")).toString();
    if (!description.isEmpty())
        layout->addWidget(leadText(description, 13, false, widget::style::scheme().onSurface));
    return card;
}

// Card for a lead at the club. The branch and the two times become chips only if present, so a
// sparse row gives a shorter card.
QWidget *CrmHomePageContent::buildFacilityCard(const core::ServerRecord &row)
{
    // Going through QVariant also accepts a numeric id: 42 becomes "42", where
    // `QJsonValue::toString()` would give an empty string.
    const QString leadId = row.get(QStringLiteral("leadId")).toVariant().toString();
    const QPointer<CrmHomePageContent> self(this);
    const QColor green(0x43A047);
    QFrame *card = cdCard(green, [self, leadId] {
        // A row without a lead id is still shown, but tapping it does nothing.
        if (self && !leadId.isEmpty())
            self->openLead(leadId);
    });
    card->setAccessibleName(QStringLiteral("crmFacilityCard"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(12, 10, 12, 10);
    auto *header = new QHBoxLayout;
    header->addWidget(cdIcon(row.get(QStringLiteral("isWoman")).toBool()
                                 ? QStringLiteral("person")
                                 : QStringLiteral("person_outline"),
                             green, 32));
    auto *names = new QVBoxLayout;
    names->addWidget(cdBold(cdName(row.get(QStringLiteral("nameSurname")))));
    const QString phone = row.get(QStringLiteral("gsmNo")).toString();
    if (!phone.isEmpty())
        names->addWidget(leadText(tmpl::Template::phoneInText(phone), 12, false,
                                  widget::style::scheme().onSurfaceVariant));
    header->addLayout(names, 1);
    header->addWidget(cdStatusBadge(row.get(QStringLiteral("leadStatus")).toString()), 0,
                      Qt::AlignTop);
    layout->addLayout(header);
    QList<QWidget *> chips;
    const QDateTime passed = recordTime(row.get(QStringLiteral("lastPassTime")));
    if (passed.isValid())
        chips.append(leadChip(Lang::txt(QStringLiteral("son_giris")) + QStringLiteral(": ") +
                                  dashboardDateTime(passed, cdNow()),
                              QStringLiteral("login"), green));
    const QString branch =
        row.get(QStringLiteral("branch")).toObject().value(QStringLiteral("branchName")).toString();
    if (!branch.isEmpty())
        chips.append(leadChip(branch, QStringLiteral("store"), QColor(0x00897B)));
    const QDateTime created = recordTime(row.get(QStringLiteral("leadCreatedAt")));
    if (created.isValid())
        chips.append(leadChip(Lang::txt(QStringLiteral("lead_olusturuldu")) + QStringLiteral(": ") +
                                  dottedDate(created),
                              QStringLiteral("event"), QColor(0x3949AB)));
    layout->addWidget(cdChips(chips));
    return card;
}

// Card for a long-running lead. These rows are plain JSON objects rather than records, so the
// fields are read with `value()`, and a missing one yields an empty or invalid value instead of an
// error.
QWidget *CrmHomePageContent::buildDelayedCard(const QJsonObject &row)
{
    const QString leadId = row.value(QStringLiteral("leadId")).toString();
    const QPointer<CrmHomePageContent> self(this);
    const QColor deepOrange(0xF4511E);
    QFrame *card = cdCard(deepOrange, [self, leadId] {
        if (self && !leadId.isEmpty())
            self->openLead(leadId);
    });
    card->setAccessibleName(QStringLiteral("crmDelayedCard"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(12, 10, 12, 10);
    auto *header = new QHBoxLayout;
    header->addWidget(cdIcon(QStringLiteral("hourglass_bottom"), deepOrange, 28));
    auto *names = new QVBoxLayout;
    names->addWidget(cdBold(cdName(row.value(QStringLiteral("customername")))));
    const QString category =
        row.value(QStringLiteral("category")).toObject().value(QStringLiteral("name")).toString();
    names->addWidget(leadText(category.isEmpty() ? QStringLiteral("N/A") : category, 12, false,
                              widget::style::scheme().onSurfaceVariant));
    header->addLayout(names, 1);
    header->addWidget(cdStatusBadge(row.value(QStringLiteral("status")).toString()), 0,
                      Qt::AlignTop);
    layout->addLayout(header);
    // Joins the number and the translated phrase with a space, so a `gecenGun` of 12 reads "12"
    // followed by the phrase.
    QLabel *warning = leadText(QString::number(parseToInt(row.value(QStringLiteral("gecenGun")))) +
                                   u' ' + Lang::txt(QStringLiteral("gun_boyunca_guncellenmemis")),
                               12, true, deepOrange);
    warning->setObjectName(QStringLiteral("crmDelayedDays"));
    layout->addWidget(warning);
    QList<QWidget *> chips;
    // Shown in local time like every other moment of the page.
    const QDateTime updated = recordTime(row.value(QStringLiteral("statusUpdatedAt")));
    if (updated.isValid())
        chips.append(leadChip(Lang::txt(QStringLiteral("son_guncelleme")) + QStringLiteral(": ") +
                                  dottedDate(updated),
                              QStringLiteral("update"), deepOrange));
    const QString owner = row.value(QStringLiteral("ownername")).toString();
    // No owner means no chip here, while the task card shows the "bilinmeyen" text in that place.
    if (!owner.isEmpty())
        chips.append(leadChip(owner, QStringLiteral("person"), QColor(0x8E24AA)));
    const QString branch = row.value(QStringLiteral("branch"))
                               .toObject()
                               .value(QStringLiteral("branchName"))
                               .toString();
    if (!branch.isEmpty())
        chips.append(leadChip(branch, QStringLiteral("store"), QColor(0x00897B)));
    const QString source =
        row.value(QStringLiteral("source")).toObject().value(QStringLiteral("name")).toString();
    if (!source.isEmpty())
        chips.append(leadChip(source, QStringLiteral("source"), QColor(0x3949AB)));
    layout->addWidget(cdChips(chips));
    return card;
}

// Starts the detail view and returns at once. Its result is dropped and no load follows, so
// changes made to the lead show on the dashboard only after the next refresh or branch change.
void CrmHomePageContent::openLead(const QString &leadId)
{
    // The lambda captures nothing and takes its data as parameters. Those are stored in the
    // coroutine frame, whereas captures would die with the temporary lambda at the end of this
    // statement.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString leadId) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = openLeadDetail(context, leadId);
            co_await std::move(opened);
        }(QPointer<QWidget>(this), leadId),
        "crm dashboard lead");
}

// Returns the page without a parent, so the caller has to place it in a widget or delete it.
QWidget *createCrmDashboard(core::BranchSelectorKey key)
{
    return new CrmHomePageContent(std::move(key));
}

} // namespace crm
