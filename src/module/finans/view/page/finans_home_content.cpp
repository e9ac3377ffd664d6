/*
 * Draws the finance dashboard for one branch. The constructor mounts either the refusal widget or
 * the widget that build() returns, after the branch key and the provider are set. query() fetches
 * the home page data for a branch, and getBody() turns such a reply into four tiles and a column
 * chart, keeping the chart lines in m_lines. The chart callbacks hold their own copy of those
 * lines, so they do not depend on this object. reload() starts the cycle again through refresh().
 */
#include "module/finans/view/page/finans_home_content.h"

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/finans/api/finans_clients.h"
#include "template/template.h"
#include "widget/chart/column_chart.h"
#include "widget/container/containers.h"
#include "widget/display/display_components.h"
#include "widget/display/shrink_label.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace finans {

namespace {

// Material glyphs of the four tiles.
constexpr widget::IconData kHomeIconArrowUp{0xe5d8};
constexpr widget::IconData kHomeIconArrowDown{0xe5db};
constexpr widget::IconData kHomeIconWarning{0xe002};
constexpr widget::IconData kHomeIconCalendarBusy{0xe615};

const QColor kHomeGreen(0x4c, 0xaf, 0x50);
const QColor kHomeRed(0xf4, 0x43, 0x36);
const QColor kHomeOrange(0xff, 0x98, 0x00);
const QColor kHomeBlueGrey(0x60, 0x7d, 0x8b);

// One gap for the tile gutters, the space between the body's rows and the space inside the chart
// panel.
constexpr int kHomeGap = 10;
constexpr int kHomeChartHeight = 320;

// The translated title is the banner's main text and `value` its subtitle, so the value must
// arrive ready for display. The tile has no parent yet; the caller places it in a layout.
QWidget *homeTile(const QString &objectName, const QString &titleKey, const QString &value,
                  widget::IconData icon, const QColor &color)
{
    widget::SBanner::Options options;
    options.subtitle = value;
    options.color = color;
    auto *tile = new widget::SBanner(core::Lang::txt(titleKey), icon, options);
    tile->setObjectName(objectName);
    return tile;
}

// Reads the colour scheme on every call, so calling it again after a theme change recolours the
// chart. Sales must stay first and costs second: the tooltip in homeChart() tells them apart by
// series index. Values follow the order of `lines`, the same order as the categories.
void paintHomeSeries(widget::ColumnChart *chart, const QList<FinansHomeChartData> &lines)
{
    const widget::SchemeColors colors = widget::style::scheme();
    widget::ChartSeries sales{core::Lang::txt(QStringLiteral("satis")), colors.primary, {}, {}};
    widget::ChartSeries costs{core::Lang::txt(QStringLiteral("masraf")), colors.error, {}, {}};
    for (const FinansHomeChartData &line : lines) {
        // The double is for the column height only; the tooltip formats the Money value itself.
        sales.values.append(line.totalIncome.toDouble());
        costs.values.append(line.totalExpense.toDouble());
    }
    chart->setSeries({sales, costs});
}

widget::ColumnChart *homeChart(const QList<FinansHomeChartData> &lines)
{
    auto *chart = new widget::ColumnChart;
    chart->setObjectName(QStringLiteral("finansHomeChart"));
    chart->setMinimumHeight(kHomeChartHeight);
    QStringList categories;
    for (const FinansHomeChartData &line : lines)
        categories.append(line.label);
    chart->setCategories(categories);
    chart->setValueLabelsVisible(false);
    // Money in the tooltip as everywhere else, not the chart's one-decimal figure.
    chart->setTooltipText([lines, chart](int series, int category) {
        // With 12 lines, categories 0 to 11 pass and -1 or 12 gives an empty text, because at()
        // must not be called out of range.
        if (category < 0 || category >= lines.size())
            return QString();
        const FinansHomeChartData &line = lines.at(category);
        const core::Money amount = series == 0 ? line.totalIncome : line.totalExpense;
        // The explicit QString gives both returns of the lambda one type even where `+` yields a
        // string-builder expression.
        return QString(chart->series().value(series).name + u'\n' + line.label +
                       QStringLiteral(": ") + core::Manager::toMoney(amount));
    });
    paintHomeSeries(chart, lines);
    // Colours are stored in the series, so they have to be set again when the theme changes; the
    // call above does the first painting.
    widget::style::followTheme(chart, [chart, lines] { paintHomeSeries(chart, lines); });
    return chart;
}

} // namespace

FinansHomeContent::FinansHomeContent(QWidget *parent)
    : FinansHomeContent(core::BranchSelectorKey(), parent)
{}

FinansHomeContent::FinansHomeContent(core::BranchSelectorKey key, QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
    , m_provider(std::make_shared<FinanceProvider>())
{
    setObjectName(QStringLiteral("finansHomeContent"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The page checks "homeContent" before it builds the dashboard; a content built anyway for a
    // user without it shows the refusal and never asks the server.
    QWidget *content = nullptr;
    // A true result means the permission is missing. build() runs in the constructor body, so
    // virtual calls made from it reach the overrides of this class, not those of a class derived
    // from it.
    if (core::AccountService::yetkiHatasi(QStringLiteral("finans"),
                                          QStringLiteral("homeContent"))) {
        // Without a registered factory `content` stays null and the layout stays empty.
        if (const auto &noAuth = core::AppContext::instance().pageFactories.noAuthContent)
            content = noAuth();
    } else {
        content = build();
    }
    if (content)
        layout->addWidget(content);
}

FinansHomeContent::~FinansHomeContent() = default;

QCoro::Task<core::RestResult> FinansHomeContent::query(std::optional<core::ServerRecord> branch)
{
    // The provider travels in the frame: the content may go while the reply is on its way.
    std::shared_ptr<FinanceProvider> provider = m_provider;
    // No branch is sent as an empty id. After the co_await below no member is read, so the reply
    // can still be returned when the widget is gone.
    const QString branchId = branch ? branch->objectId() : QString();
    auto request = provider->getHomePage(branchId);
    core::RestResult result = co_await std::move(request);
    co_return result;
}

QWidget *FinansHomeContent::getBody(core::Context, QJsonObject result)
{
    const FinansHomeFigures figures = readHomePage(result);
    // Stored before anything is drawn, so chartLines() and the chart come from the same reply.
    m_lines = figures.lines;

    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("finansHomeBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kHomeGap);
    // The margins are zero, so this is the only space above the tiles.
    column->addSpacing(kHomeGap);

    auto *tiles = new QWidget(body);
    auto *grid = new widget::ResponsiveGridLayout(tiles);
    grid->setGutters(kHomeGap, kHomeGap);
    // Beside a wide navigation column a quarter is too narrow for a title: two to a row then.
    grid->setCellsWhole(true);
    // A span of 3 is a quarter of a 12-column row: four tiles side by side (4 x 3 = 12) from the
    // medium width on, one tile to a row at the smallest.
    const widget::GridSpan quarter{.xs = 12, .md = 3};
    grid->addWidget(homeTile(QStringLiteral("finansGelirTile"), QStringLiteral("bu_ay_gelir"),
                             core::Manager::toMoney(figures.income), kHomeIconArrowUp, kHomeGreen),
                    quarter);
    grid->addWidget(homeTile(QStringLiteral("finansGiderTile"), QStringLiteral("bu_ay_gider"),
                             core::Manager::toMoney(figures.expense), kHomeIconArrowDown, kHomeRed),
                    quarter);
    // The debtor and overdue figures go in as they were read, unlike the two sums above, which are
    // formatted as money.
    grid->addWidget(homeTile(QStringLiteral("finansBorcluTile"), QStringLiteral("borclu_musteri"),
                             figures.debtors, kHomeIconWarning, kHomeOrange),
                    quarter);
    grid->addWidget(homeTile(QStringLiteral("finansVadeTile"),
                             QStringLiteral("vadesi_gecen_taksit"), figures.overdue,
                             kHomeIconCalendarBusy, kHomeBlueGrey),
                    quarter);
    column->addWidget(tiles);

    auto *panel = new QWidget;
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->setSpacing(kHomeGap);
    auto *heading = new widget::ShrinkLabel(core::Lang::txt(QStringLiteral("bu_ay_satis_masraf")));
    heading->setObjectName(QStringLiteral("finansHomeChartTitle"));
    const widget::TextStyle title = widget::style::titleMedium();
    // The heading may shrink from the theme's title size down to 8 to fit its single line.
    heading->setFontSizeRange(8, title.size);
    heading->setWeight(title.weight);
    heading->setMaxLines(1);
    heading->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    panelColumn->addWidget(heading);
    panelColumn->addWidget(homeChart(m_lines), 1);
    column->addWidget(new widget::SContentPrimaryContainer(panel));
    // Takes up spare height, so that tiles and chart stay at the top.
    column->addStretch(1);
    return body;
}

// FinansHomePage::refreshBody() finds this slot by the text "reload()". Renaming it still
// compiles, but the page would then fall back to refreshContent().
void FinansHomeContent::reload()
{
    refresh();
}

} // namespace finans
