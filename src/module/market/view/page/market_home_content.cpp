/*
 * Turns the server's home-page reply into the shop dashboard: a pie of today's products, a list of
 * today's takings and a bar chart of the month. `query` fetches the figures for a branch, and
 * `getBody` builds a new widget tree from the result through `prepareSales` and the card and line
 * helpers. Figures are read through `mhNumber`, so a missing one shows as zero instead of failing
 * the page. The show and hide events work as a pair to refresh the dashboard when it comes back
 * into view.
 */
#include "module/market/view/page/market_home_content.h"

#include "core/i18n/lang.h"
#include "core/money/money.h"
#include "page/manager.h"
#include "widget/chart/column_chart.h"
#include "widget/chart/pie_chart.h"
#include "widget/container/containers.h"
#include "widget/display/divider.h"
#include "widget/display/page_parts.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace market {

namespace {

using core::Lang;

// Plain RGB values without alpha; `marketPaletteColor` makes opaque colours of them.
constexpr QRgb kMhPalette[] = {0x42A5F5, 0xAB47BC, 0xFFCA28, 0xE53935, 0x90CAF9, 0xE1BEE7, 0xFFF59D,
                               0xFF8A65, 0x2196F3, 0x9C27B0, 0xFFB300, 0xF44336, 0x1976D2, 0x7B1FA2,
                               0xFFEB3B, 0xD32F2F, 0x0D47A1, 0xBA68C8, 0xFFA000, 0xEF5350, 0x00ACC1,
                               0xCE93D8, 0xFFF176, 0xFFCDD2, 0x039BE5, 0x8E24AA};

// Accepts a figure sent as a number or as text: 12.5 and "12.5" both give 12.5. Text that does not
// parse, such as "12,5", gives 0, as do null, a boolean and a missing key.
double mhNumber(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString())
        return value.toString().toDouble();
    return 0;
}

// An amount that `Money` cannot represent is shown as a default `Money`, so the caller always gets
// a text.
QString mhMoney(double amount)
{
    return core::Manager::toMoney(core::Money::fromDouble(amount).value_or(core::Money()));
}

// A titled card of the dashboard, `height` high when given.
QWidget *mhCard(const QString &titleKey, QWidget *content, int height, QWidget *parent)
{
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    QLabel *title = widget::textLabel(Lang::txt(titleKey), 15, true,
                                      widget::style::scheme().textColor(), inner);
    title->setAlignment(widget::lineStart());
    column->addWidget(title);
    // The layout takes over `content`, so callers may create it without a parent; the stretch
    // gives it the height left under the title.
    column->addWidget(content, 1);
    auto *card = new widget::SContentPrimaryContainer(inner, {}, parent);
    // The untranslated key is the name, so a card is found the same way in every language.
    card->setObjectName(titleKey);
    if (height > 0)
        card->setFixedHeight(height);
    return card;
}

// One line of today's takings: icon, label and the amount at the far end.
QWidget *mhLine(const char *icon, const char *key, double amount, bool large, QWidget *parent)
{
    const widget::SchemeColors scheme = widget::style::scheme();
    auto *line = new QWidget(parent);
    // Gives names such as "ozet_nakit". The amount labels all share the name "tutar", so look for
    // one under its line.
    line->setObjectName(QStringLiteral("ozet_") + QLatin1String(key));
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(10);
    // An empty icon name leaves the icon out, as the total's line does. The pointer is read here,
    // so it must not be null.
    if (*icon)
        row->addWidget(widget::iconLabel(QLatin1String(icon), scheme.primary, 20, line));
    QLabel *label = widget::textLabel(Lang::txt(QLatin1String(key)), large ? 16 : 13, large,
                                      scheme.textColor(), line);
    label->setAlignment(widget::lineStart());
    row->addWidget(label, 1);
    QLabel *value =
        widget::textLabel(mhMoney(amount), large ? 16 : 13, true, scheme.textColor(), line);
    value->setObjectName(QStringLiteral("tutar"));
    row->addWidget(value);
    return line;
}

} // namespace

// Makes one entry per row, in the server's order. It needs two passes, because a share can only be
// worked out once the total quantity is known. Shares go by quantity, not by money: quantities 3
// and 1 give 75 and 25, whatever the products cost.
QList<ProductSale> prepareSales(const QJsonArray &rows)
{
    qint64 totalQuantity = 0;
    for (const QJsonValue &row : rows)
        totalQuantity += qint64(mhNumber(row.toObject().value(QStringLiteral("product_quantity"))));
    QList<ProductSale> sales;
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        ProductSale sale;
        const QJsonValue name = row.value(QStringLiteral("productName"));
        // The fallback covers a name that is missing or not text; an empty name stays empty. A row
        // that is not an object is kept too, with this name and zeros.
        sale.productName = name.isString() ? name.toString() : QStringLiteral("Bilinmeyen");
        sale.total = mhNumber(row.value(QStringLiteral("product_total")));
        sale.quantity = qint64(mhNumber(row.value(QStringLiteral("product_quantity"))));
        // The casts keep the fraction, since 3 / 4 in integers would be 0. The test avoids a
        // division by zero when there are no rows or the quantities cancel out. Both passes cut
        // fractions off in the same way, so parts and total agree.
        sale.share = totalQuantity != 0 ? double(sale.quantity) / double(totalQuantity) * 100 : 0;
        sales.append(sale);
    }
    return sales;
}

// Colours repeat after the 26 entries: index 26 gives the first again, 27 the second. The index
// must not be negative, as the remainder would then fall outside the table.
QColor marketPaletteColor(qsizetype index)
{
    constexpr qsizetype count = sizeof(kMhPalette) / sizeof(kMhPalette[0]);
    return QColor::fromRgb(kMhPalette[index % count]);
}

MarketHomePageContent::MarketHomePageContent(core::BranchSelectorKey key, QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
    , m_api(std::make_shared<MarketApi>())
{
    setObjectName(QStringLiteral("marketHomePageContent"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // `build()` may return null; the layout then stays empty.
    if (QWidget *content = build())
        layout->addWidget(content);
}

// Refreshes once after the application itself has hidden and shown the content again, for instance
// when another page covered it. A spontaneous show comes from the window system, as on restoring a
// minimised window, and leaves the flag as it is for the next real return.
void MarketHomePageContent::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_coveredSinceShown || event->spontaneous())
        return;
    // Cleared before the refresh, so that one return causes one refresh.
    m_coveredSinceShown = false;
    refresh();
}

void MarketHomePageContent::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A minimised window is not a page over this one.
    if (!event->spontaneous())
        m_coveredSinceShown = true;
}

QCoro::Task<core::RestResult> MarketHomePageContent::query(std::optional<core::ServerRecord> branch)
{
    // The client travels in the frame: the content may go while the reply is on its way.
    std::shared_ptr<MarketApi> api = m_api;
    // Without a branch the id stays unset, which the call can tell apart from an empty id.
    std::optional<QString> branchId;
    if (branch)
        branchId = branch->objectId();
    QCoro::Task<core::RestResult> request = api->getHomePage(branchId);
    core::RestResult result = co_await std::move(request);
    co_return result;
}

// Builds the whole dashboard anew and returns it without a parent, so the caller has to take it
// over. A key missing from `result` reads as an empty array or object: its chart is then empty and
// its amounts are zero.
QWidget *MarketHomePageContent::getBody(core::Context, QJsonObject result)
{
    const QList<ProductSale> today =
        prepareSales(result.value(QStringLiteral("bugunAnaliz")).toArray());
    const QList<ProductSale> month =
        prepareSales(result.value(QStringLiteral("buAyAnaliz")).toArray());
    // The takings come from two objects: cash, card and other from this one; account, wallet and
    // the total from `sales`. A key looked up in the wrong one would show zero without an error.
    const QJsonObject cash = result.value(QStringLiteral("bugunNakit")).toObject();
    const QJsonObject sales = result.value(QStringLiteral("bugunSatisOzet")).toObject();

    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("marketDashboard"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto *firstRow = new QWidget(body);
    auto *grid = new widget::ResponsiveGridLayout(firstRow);
    grid->setGutters(16, 16);

    auto *pie = new widget::PieChart;
    pie->setObjectName(QStringLiteral("bugunUrunPie"));
    pie->setFixedHeight(260);
    QList<widget::PieSlice> slices;
    for (qsizetype i = 0; i < today.size(); ++i) {
        const ProductSale &sale = today.at(i);
        // The slice is sized by the share of the quantity, while its label also shows the quantity
        // and the money. The colour follows the row's position, so a product can change colour
        // when the order changes.
        slices.append({QStringLiteral("%1 (%2) %3")
                           .arg(sale.productName)
                           .arg(sale.quantity)
                           .arg(mhMoney(sale.total)),
                       sale.share, marketPaletteColor(i)});
    }
    pie->setSlices(slices);
    // This card and the summary get the same span and the same height, so they match when they
    // stand side by side.
    grid->addWidget(mhCard(QStringLiteral("bugun_urun"), pie, 350, firstRow),
                    widget::GridSpan{.xs = 12, .md = 6});

    auto *summary = new QWidget;
    auto *lines = new QVBoxLayout(summary);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);
    const auto amount = [](const QJsonObject &map, const char *key) {
        return mhNumber(map.value(QLatin1String(key)));
    };
    lines->addWidget(mhLine("payments", "nakit", amount(cash, "nakit_toplam"), false, summary));
    lines->addWidget(widget::divider(summary));
    lines->addWidget(mhLine("credit_card", "kart", amount(cash, "kk_toplam"), false, summary));
    lines->addWidget(widget::divider(summary));
    lines->addWidget(mhLine("person", "cari", amount(sales, "cari"), false, summary));
    lines->addWidget(widget::divider(summary));
    lines->addWidget(mhLine("account_balance_wallet", "sanal_cuzdan", amount(sales, "sanalKredi"),
                            false, summary));
    lines->addWidget(widget::divider(summary));
    lines->addWidget(mhLine("call_split", "diger", amount(cash, "diger_toplam"), false, summary));
    lines->addWidget(widget::divider(summary));
    // The total is the server's own figure, not a sum of the lines above, so a change to those
    // lines does not alter it.
    lines->addWidget(mhLine("", "toplam", amount(sales, "toplam"), true, summary));
    // Takes up the spare height, so the lines stay together at the top of the fixed-height card.
    lines->addStretch(1);
    grid->addWidget(mhCard(QStringLiteral("bugun_ozet"), summary, 350, firstRow),
                    widget::GridSpan{.xs = 12, .md = 6});
    column->addWidget(firstRow);

    double monthTotal = 0;
    qint64 monthQuantity = 0;
    QStringList categories;
    widget::ChartSeries totals{Lang::txt(QStringLiteral("tutar_toplam")), QColor(), {}, {}};
    widget::ChartSeries quantities{Lang::txt(QStringLiteral("adet_toplam")), QColor(), {}, {}};
    // Name, amount and quantity are appended together, so one index means the same product in the
    // categories and in both series. Skipping a value in one list would shift the bars against
    // their names.
    for (const ProductSale &sale : month) {
        monthTotal += sale.total;
        monthQuantity += sale.quantity;
        categories.append(sale.productName);
        totals.values.append(sale.total);
        quantities.values.append(double(sale.quantity));
    }
    auto *monthBox = new QWidget;
    auto *monthColumn = new QVBoxLayout(monthBox);
    monthColumn->setContentsMargins(0, 0, 0, 0);
    auto *legend = new QHBoxLayout;
    legend->setSpacing(24);
    const widget::SchemeColors scheme = widget::style::scheme();
    // Pairs each series' name with its month total, so legend and chart use the same wording. Both
    // values are named "ayToplam": the amount comes first, the quantity second.
    for (const auto &[name, figure] :
         {std::pair{totals.name, mhMoney(monthTotal)},
          std::pair{quantities.name, QString::number(monthQuantity)}}) {
        auto *entry = new QVBoxLayout;
        entry->setSpacing(2);
        QLabel *title = widget::textLabel(name, 13, false, scheme.onSurfaceVariant, monthBox);
        title->setAlignment(widget::lineStart());
        entry->addWidget(title);
        QLabel *value = widget::textLabel(figure, 16, true, scheme.textColor(), monthBox);
        value->setObjectName(QStringLiteral("ayToplam"));
        value->setAlignment(widget::lineStart());
        entry->addWidget(value);
        legend->addLayout(entry);
    }
    legend->addStretch(1);
    monthColumn->addLayout(legend);
    auto *bars = new widget::ColumnChart;
    bars->setObjectName(QStringLiteral("buAyBarlar"));
    bars->setOrientation(Qt::Horizontal);
    bars->setValueLabelsVisible(true);
    bars->setCategories(categories);
    bars->setSeries({totals, quantities});
    // Allows 56 pixels per product but never less than 200 in all: 3 products need 168 and get
    // 200, while 10 get 560.
    bars->setMinimumHeight(std::max(200, int(month.size()) * 56));
    monthColumn->addWidget(bars, 1);
    // Height 0 leaves the card free to grow with the chart, whose minimum height depends on the
    // number of products.
    column->addWidget(mhCard(QStringLiteral("bu_ay_toplam"), monthBox, 0, body));
    column->addStretch(1);
    return body;
}

} // namespace market
