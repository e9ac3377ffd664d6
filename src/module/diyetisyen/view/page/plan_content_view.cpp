/*
 * Shows one day of a plan as a list of meal headers and food items, together with a strip of
 * buttons for choosing the day. Plan data becomes rows, and each row becomes a layout: a height,
 * parts to paint and clickable rectangles, in the row's own left-to-right coordinates. The
 * delegate paints those parts and tests clicks against the same rectangles, mirroring both for
 * right-to-left text. The model keeps layouts for one width, font and set of colours at a time.
 * Each model reset makes a visible list measure its rows again and fix its height to their sum, as
 * it shows no scroll bars.
 */
#include "module/diyetisyen/view/page/plan_content_view.h"

#include "core/i18n/lang.h"
#include "module/diyetisyen/model/plan_helper.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <tuple>

namespace diyetisyen {

using core::Lang;

namespace {

// In pixels. At a width of 400 a meal header spans 8 to 392, an item's box 16 to 384, and the
// item's content 26 to 374 after the padding of 10.
constexpr int kPcMargin = 8;
constexpr int kPcItemInset = 16;
constexpr int kPcPad = 10;

// `label` is a translation key and `itemKey` the field of the item's JSON; the two can differ, as
// "kalori" and "calori" do. `decimals` applies to items only, since headers round to whole
// numbers.
struct PcNutrient
{
    const char *label;
    const char *itemKey;
    const char *unit;
    int decimals;
    QColor color;
    const char *icon;
};

// The order is shared with pcTotal(), which picks a total by position. An entry moved or added
// here needs the same change there.
const QList<PcNutrient> &pcNutrients()
{
    static const QList<PcNutrient> nutrients{
        {"kalori", "calori", "kcal", 0, QColor(0xfb, 0x8c, 0x00), "local_fire_department"},
        {"protein", "protein", "g", 1, QColor(0xe5, 0x39, 0x35), "fitness_center"},
        {"karbonhidrat", "carbohydrate", "g", 1, QColor(0x1e, 0x88, 0xe5), "bakery_dining"},
        {"yag", "fat", "g", 1, QColor(0xff, 0xb3, 0x00), "water_drop"},
    };
    return nutrients;
}

// `index` is a position in pcNutrients(); 3 and anything outside the range give the fat total.
double pcTotal(const NutrientTotals &totals, int index)
{
    switch (index) {
    case 0:
        return totals.kalori;
    case 1:
        return totals.protein;
    case 2:
        return totals.karbonhidrat;
    default:
        return totals.yag;
    }
}

struct PcState
{
    QString key;
    QString icon;
    QColor color;
};

// The badge of an item, or none when nothing is recorded about its consumption. Without a state
// pcItem() leaves out the badge and draws the box in the plain surface and outline colours.
std::optional<PcState> pcStateOf(const QJsonObject &item)
{
    switch (consumptionOf(item)) {
    case Consumption::Extra:
        return PcState{QStringLiteral("ekstra_tuketim"), QStringLiteral("add_circle"),
                       QColor(0x8e, 0x24, 0xaa)};
    case Consumption::Consumed:
        return PcState{QStringLiteral("tuketildi"), QStringLiteral("check_circle"),
                       QColor(0x43, 0xa0, 0x47)};
    case Consumption::NotConsumed:
        return PcState{QStringLiteral("tuketilmedi"), QStringLiteral("cancel"),
                       QColor(0xe5, 0x39, 0x35)};
    case Consumption::None:
        break;
    }
    return std::nullopt;
}

// The colour is taken by value, so the caller's theme colour keeps its own alpha.
QColor pcAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

// An amount as stored: 1.5 stays 1.5, 2 is "2" (a rounded amount would misstate the plan).
QString pcAmountText(double amount)
{
    // Ten significant digits also hide binary rounding noise: 0.1 + 0.2 reads "0.3".
    return QString::number(amount, 'g', 10);
}

// `size` is in pixels: paint() passes it to setPixelSize(), and pcWidth() measures with the same
// unit.
PlanPart pcText(const QRect &rect, const QString &text, const QColor &color, int size,
                bool bold = false, bool centered = false)
{
    PlanPart part;
    part.kind = PlanPart::Text;
    part.rect = rect;
    part.text = text;
    part.color = color;
    part.size = size;
    part.bold = bold;
    part.centered = centered;
    return part;
}

// An invalid colour, as from `QColor()`, means that the fill or the border is not drawn.
PlanPart pcBox(const QRect &rect, const QColor &fill, const QColor &border, qreal radius)
{
    PlanPart part;
    part.kind = PlanPart::Box;
    part.rect = rect;
    part.fill = fill;
    part.border = border;
    part.radius = radius;
    return part;
}

PlanPart pcIcon(const QRect &rect, const QString &icon, const QColor &color)
{
    PlanPart part;
    part.kind = PlanPart::Icon;
    part.rect = rect;
    part.icon = icon;
    part.color = color;
    return part;
}

// Measures with the pixel size and weight that paint() will use. If the two differed, text would
// be cut short or sit off centre.
int pcWidth(const QFont &base, int size, bool bold, const QString &text)
{
    QFont font = base;
    font.setPixelSize(size);
    font.setBold(bold);
    return QFontMetrics(font).horizontalAdvance(text);
}

// Chips that wrap within [left, right); returns the y under the last line.
int pcChips(QList<PlanPart> &parts, const QStringList &texts, const QColor &color, int left,
            int right, int y, const QFont &font)
{
    int x = left;
    constexpr int height = 22;
    for (const QString &text : texts) {
        // 8 pixels of room on each side of the text. A chip is never wider than a whole line;
        // longer text is shortened when painted.
        const int width = std::min(pcWidth(font, 11, false, text) + 16, right - left);
        // The first chip of a line does not wrap, so one that fills the line causes no empty line
        // above it. With 300 pixels and chips 120 wide, chips start at 0 and 126; a third would
        // end at 372 and goes to the next line, 28 pixels lower.
        if (x > left && x + width > right) {
            x = left;
            y += height + 6;
        }
        parts.append(
            pcBox(QRect(x, y, width, height), pcAlpha(color, 0.12), pcAlpha(color, 0.4), 11));
        parts.append(pcText(QRect(x, y, width, height), text, color.darker(130), 11, false, true));
        x += width + 6;
    }
    // One line is counted even for an empty list, which is why pcItem() skips empty sections
    // before coming here.
    return y + height + 6;
}

// Fills the layout of a meal's header card. The parts are collected in `inner` while `y` moves
// down, because the card behind them needs the final height. A header with foods that cannot be
// edited ends at 12 + 40 + 56 = 108 and is 112 high; the add button brings 32 more.
void pcHeader(PlanRowLayout &layout, const PlanContentRow &row, int width, const QFont &font,
              bool editable)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const int left = kPcMargin;
    const int right = width - kPcMargin;
    int y = 12;
    const int top = y;
    QList<PlanPart> inner;
    inner.append(
        pcIcon(QRect(left + 12, y + 10, 20, 20), QStringLiteral("timelapse"), colors.primary));
    inner.append(pcText(QRect(left + 40, y + 8, right - left - 52, 24),
                        row.meal.value(QStringLiteral("name")).toString(), colors.onSurface, 15,
                        true));
    y += 40;
    if (row.mealEmpty) {
        inner.append(pcText(QRect(left, y, right - left, 24),
                            Lang::txt(QStringLiteral("besin_bulunmuyor")),
                            pcAlpha(colors.onSurface, 0.55), 13, false, true));
        y += 32;
    } else {
        // Four equal columns inside 12 pixels of padding: at a width of 400 each gets (384 - 24) /
        // 4 = 90.
        const int column = (right - left - 24) / 4;
        for (int i = 0; i < pcNutrients().size(); ++i) {
            const PcNutrient &n = pcNutrients().at(i);
            const int x = left + 12 + i * column;
            const double planned = pcTotal(row.planned, i);
            const double consumed = pcTotal(row.consumed, i);
            inner.append(pcText(QRect(x, y, column, 16), Lang::txt(QString::fromLatin1(n.label)),
                                pcAlpha(colors.onSurface, 0.6), 11, false, true));
            const QString plannedText = fixedText(planned, 0);
            const QString consumedText = fixedText(consumed, 0);
            const QString slash = QStringLiteral(" / ");
            // The planned amount, the slash and the consumed amount have their own colours and
            // weights, so they are separate parts. Their widths are added up to centre them as one
            // group.
            const int total = pcWidth(font, 14, true, plannedText) +
                              pcWidth(font, 14, false, slash) +
                              pcWidth(font, 14, true, consumedText);
            // A group of 70 in a column of 90 starts 10 pixels in. One wider than its column
            // starts at the column's left edge instead of reaching into the column before it.
            int tx = x + std::max(0, (column - total) / 2);
            const int w1 = pcWidth(font, 14, true, plannedText);
            // The 2 spare pixels keep the text from being shortened when painted; `tx` moves on by
            // the bare width, so no gap appears.
            inner.append(pcText(QRect(tx, y + 16, w1 + 2, 20), plannedText, n.color, 14, true));
            tx += w1;
            const int w2 = pcWidth(font, 14, false, slash);
            inner.append(pcText(QRect(tx, y + 16, w2 + 2, 20), slash, colors.onSurface, 14));
            tx += w2;
            inner.append(pcText(QRect(tx, y + 16, pcWidth(font, 14, true, consumedText) + 2, 20),
                                consumedText, comparisonColor(consumed, planned), 14, true));
            inner.append(pcText(QRect(x, y + 36, column, 14), QString::fromLatin1(n.unit),
                                pcAlpha(colors.onSurface, 0.5), 10, false, true));
        }
        y += 56;
    }
    if (editable) {
        // The add button borrows the Toggle kind for its look: bold, centred text with an icon
        // beside it. Which signal a click sends is decided by the rectangle, here `layout.add`,
        // and not by the kind.
        PlanPart add;
        add.kind = PlanPart::Toggle;
        add.rect = QRect(left + 12, y, right - left - 24, 26);
        add.text = Lang::txt(QStringLiteral("besin_ekle"));
        add.color = colors.primary;
        add.icon = QStringLiteral("add");
        inner.append(add);
        layout.add = add.rect;
        y += 32;
    }
    // Parts are painted in list order, so the card has to go in before its content or it would
    // cover it.
    layout.parts.append(pcBox(QRect(left, top, right - left, y - top), colors.surface,
                              pcAlpha(colors.outlineOrFallback(), 0.25), 12));
    layout.parts.append(inner);
    layout.height = y + 4;
}

// Fills the layout of one food's box, with `y` moving down past each block that is present. A
// closed item without badge, note or details ends at 14 + 24 + 30 + 52 + 6 = 126 and is 130 high.
// A badge adds 26, a note 34 and the details button 28.
void pcItem(PlanRowLayout &layout, const PlanContentRow &row, int width, bool expanded,
            const QFont &font, bool editable)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QJsonObject &item = row.item;
    const std::optional<PcState> state = pcStateOf(item);
    const int left = kPcItemInset;
    const int right = width - kPcItemInset;
    const int inLeft = left + kPcPad;
    const int inRight = right - kPcPad;
    QList<PlanPart> inner;
    int y = 4 + kPcPad;
    if (state) {
        const QString text = Lang::txt(state->key);
        // The icon takes the first 22 pixels of the badge; the text gets its measured width plus
        // 6.
        const int badge = pcWidth(font, 11, true, text) + 30;
        inner.append(pcBox(QRect(inLeft, y, badge, 20), pcAlpha(state->color, 0.15), QColor(), 10));
        inner.append(pcIcon(QRect(inLeft + 5, y + 3, 14, 14), state->icon, state->color));
        inner.append(pcText(QRect(inLeft + 22, y, badge - 24, 20), text, state->color, 11, true));
        y += 26;
    }
    // The edit area starts 54 pixels from the right edge, so stopping the name at 60 leaves a gap
    // of 6.
    const int nameRight = editable ? inRight - 60 : inRight;
    inner.append(pcText(
        QRect(inLeft, y, nameRight - inLeft, 20),
        item.value(QStringLiteral("besin")).toObject().value(QStringLiteral("name")).toString(),
        colors.onSurface, 14, true));
    if (editable) {
        // The clickable squares are 24 pixels wide and their icons 20. In a row that cannot be
        // edited both rectangles stay empty and take no clicks.
        layout.edit = QRect(inRight - 54, y - 2, 24, 24);
        layout.remove = QRect(inRight - 24, y - 2, 24, 24);
        inner.append(pcIcon(layout.edit.adjusted(2, 2, -2, -2), QStringLiteral("edit"),
                            QColor(0xfb, 0x8c, 0x00)));
        inner.append(pcIcon(layout.remove.adjusted(2, 2, -2, -2), QStringLiteral("delete"),
                            QColor(0xe5, 0x39, 0x35)));
    }
    y += 24;
    const QJsonObject portion = item.value(QStringLiteral("porsiyon")).toObject();
    const QString amount = pcAmountText(planNumberOr0(item.value(QStringLiteral("amount")))) +
                           QStringLiteral(" × ") + portion.value(QStringLiteral("name")).toString();
    const int amountWidth = pcWidth(font, 12, true, amount) + 14;
    inner.append(
        pcBox(QRect(inLeft, y, amountWidth, 22), colors.primaryContainerOrPrimary(), QColor(), 6));
    inner.append(pcText(QRect(inLeft, y, amountWidth, 22), amount,
                        colors.onPrimaryContainerOrOnPrimary(), 12, true, true));
    inner.append(pcText(QRect(inLeft + amountWidth + 8, y, 160, 22),
                        fixedText(itemGrams(item), 0) + u' ' + Lang::txt(QStringLiteral("gr")),
                        pcAlpha(colors.onSurface, 0.6), 12));
    y += 30;
    const QString note = item.value(QStringLiteral("notEatMessage")).toString();
    // The note belongs to food that was not eaten; with another state it is left out even when the
    // item still holds one.
    if (consumptionOf(item) == Consumption::NotConsumed && !note.isEmpty()) {
        inner.append(
            pcBox(QRect(inLeft, y, inRight - inLeft, 28), QColor(0xff, 0xeb, 0xee), QColor(), 6));
        inner.append(pcIcon(QRect(inLeft + 6, y + 7, 14, 14), QStringLiteral("message"),
                            QColor(0xb7, 0x1c, 0x1c)));
        inner.append(pcText(QRect(inLeft + 26, y, inRight - inLeft - 30, 28), note,
                            QColor(0xb7, 0x1c, 0x1c), 12));
        y += 34;
    }
    inner.append(pcBox(QRect(inLeft, y, inRight - inLeft, 46),
                       pcAlpha(colors.primaryContainerOrPrimary(), 0.45), QColor(), 8));
    const int column = (inRight - inLeft) / 4;
    for (int i = 0; i < pcNutrients().size(); ++i) {
        const PcNutrient &n = pcNutrients().at(i);
        const int x = inLeft + i * column;
        inner.append(pcIcon(QRect(x + 6, y + 6, 14, 14), QString::fromLatin1(n.icon), n.color));
        inner.append(pcText(QRect(x + 24, y + 4, column - 26, 18),
                            Lang::txt(QString::fromLatin1(n.label)),
                            pcAlpha(colors.onSurface, 0.65), 11));
        // These values are printed as the item holds them. Vitamins and minerals below go through
        // scaledMicro() first.
        inner.append(pcText(
            QRect(x + 6, y + 22, column - 8, 20),
            fixedText(planNumberOr0(item.value(QString::fromLatin1(n.itemKey))), n.decimals) +
                u' ' + QString::fromLatin1(n.unit),
            n.color, 13, true));
    }
    y += 52;

    // Each pair is the item's field and the translation key of its label, which are spelled
    // differently for the two fats with "Yag" in the field.
    static const QList<QPair<const char *, const char *>> details{
        {"seker", "seker"}, {"lif", "lif"}, {"doymusYag", "doymus_yag"}, {"transYag", "trans_yag"}};
    bool anyDetail = false;
    // A missing value counts as 0 and gives no detail. The chips use the same `> 0` test, so the
    // button is not offered for values that would not appear.
    for (const auto &detail : details)
        anyDetail = anyDetail || planNumberOr0(item.value(QString::fromLatin1(detail.first))) > 0;
    const QJsonObject vitaminMap = item.value(QStringLiteral("vitamins")).toObject();
    const QJsonObject mineralMap = item.value(QStringLiteral("minerals")).toObject();
    // The chips' texts are made only for an open box: a closed row needs only to know it has some.
    if (anyDetail || !vitaminMap.isEmpty() || !mineralMap.isEmpty()) {
        const QString text = Lang::txt(expanded ? QStringLiteral("detaylari_gizle")
                                                : QStringLiteral("detaylari_gor"));
        PlanPart toggle;
        toggle.kind = PlanPart::Toggle;
        toggle.rect = QRect(inLeft, y, inRight - inLeft, 24);
        toggle.text = text;
        toggle.color = colors.primary;
        toggle.icon =
            expanded ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down");
        inner.append(toggle);
        // Stays empty for an item without details, so nothing in that row can open or close it.
        layout.toggle = toggle.rect;
        y += 28;
        if (expanded) {
            QStringList detailChips;
            for (const auto &detail : details) {
                const double value = planNumberOr0(item.value(QString::fromLatin1(detail.first)));
                if (value > 0)
                    detailChips.append(Lang::txt(QString::fromLatin1(detail.second)) +
                                       QStringLiteral(": ") + fixedText(value, 1) +
                                       QStringLiteral(" g"));
            }
            // Makes one chip for each key of the map. Zero values get a chip too, unlike the
            // detail values above.
            const auto micros = [&item](const QJsonObject &map, bool vitamin) {
                QStringList chips;
                for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
                    const QString label = vitamin ? PlanHelper::getVitaminText(it.key())
                                                  : PlanHelper::getMineralText(it.key());
                    chips.append(label + QStringLiteral(": ") +
                                 fixedText(scaledMicro(item, it.value()), 1) +
                                 QStringLiteral(" mg"));
                }
                return chips;
            };
            const QStringList vitamins = micros(vitaminMap, true);
            const QStringList minerals = micros(mineralMap, false);
            // The grey box needs the height of the finished sections, so its top is remembered and
            // the chips wait in a list of their own until the box is in.
            const int boxTop = y;
            QList<PlanPart> chips;
            int cy = y + 8;
            // Adds a title and its chips at `cy` and moves `cy` below them. An empty list adds
            // neither title nor space, so the next section closes up.
            const auto section = [&](const QString &title, const QColor &color,
                                     const QStringList &texts) {
                if (texts.isEmpty())
                    return;
                chips.append(pcText(QRect(inLeft + 8, cy, inRight - inLeft - 16, 18), title, color,
                                    12, true));
                cy = pcChips(chips, texts, color, inLeft + 8, inRight - 8, cy + 22, font);
            };
            section(Lang::txt(QStringLiteral("detayli_degerler")), QColor(0x54, 0x6e, 0x7a),
                    detailChips);
            section(Lang::txt(QStringLiteral("vitaminler")), QColor(0x8e, 0x24, 0xaa), vitamins);
            section(Lang::txt(QStringLiteral("mineraller")), QColor(0x00, 0x89, 0x7b), minerals);
            inner.append(pcBox(QRect(inLeft, boxTop, inRight - inLeft, cy - boxTop + 2),
                               QColor(0xf5, 0xf5, 0xf5), QColor(), 8));
            inner.append(chips);
            y = cy + 6;
        }
    }
    y += kPcPad - 4;
    const QColor border = state ? state->color : pcAlpha(colors.outlineOrFallback(), 0.4);
    const QColor fill = state ? pcAlpha(state->color, 0.10) : colors.surface;
    // The box goes in before the content so that it is painted underneath. It starts at 4 and the
    // row ends 4 below it, which leaves 8 pixels between two items.
    layout.parts.append(pcBox(QRect(left, 4, right - left, y - 4), fill, border, 10));
    layout.parts.append(inner);
    layout.height = y + 4;
}

} // namespace

// Gives each meal a header, in the order of `ogunler`, followed by its items of the day `groupId`.
// A meal without items keeps its header, marked as empty; an item whose meal is not in the list
// gets no row. Two meals, the first with two foods and the second with none, give four rows:
// header, item, item, header.
QList<PlanContentRow> planContentRows(const QList<QJsonObject> &ogunler,
                                      const QList<QJsonObject> &items, const QString &groupId)
{
    // The day's items are picked out once, so the search for each meal runs over the shorter list.
    QList<QJsonObject> ofDay;
    for (const QJsonObject &item : items) {
        if (item.value(QStringLiteral("groupId")).toString() == groupId)
            ofDay.append(item);
    }
    QList<PlanContentRow> rows;
    for (const QJsonObject &meal : ogunler) {
        const QList<QJsonObject> mealItems =
            itemsOf(ofDay, groupId, meal.value(QStringLiteral("objectId")).toString());
        PlanContentRow header;
        header.meal = meal;
        header.mealEmpty = mealItems.isEmpty();
        std::tie(header.planned, header.consumed) = plannedAndConsumed(mealItems);
        rows.append(header);
        for (qsizetype i = 0; i < mealItems.size(); ++i) {
            PlanContentRow row;
            row.kind = PlanContentRow::Item;
            row.meal = meal;
            row.item = mealItems.at(i);
            row.lastOfMeal = i + 1 == mealItems.size();
            rows.append(row);
        }
    }
    return rows;
}

// The single place where a row's geometry is made; painting, measuring and clicks all rely on it.
// `expanded` has no effect on a header.
PlanRowLayout planRowLayout(const PlanContentRow &row, int width, bool expanded, const QFont &font,
                            bool editable)
{
    PlanRowLayout layout;
    if (row.kind == PlanContentRow::MealHeader)
        pcHeader(layout, row, width, font, editable);
    else
        pcItem(layout, row, width, expanded, font, editable);
    return layout;
}

// Works the layout out anew and neither reads nor fills the kept ones, so it may be asked for any
// width or font. `row` must be a valid row.
PlanRowLayout PlanContentModel::layoutOf(int row, int width, const QFont &font) const
{
    return planRowLayout(m_rows.at(row), width, isExpanded(row), font, m_editable);
}

int PlanContentModel::rowCount(const QModelIndex &parent) const
{
    // A row has no children, as Qt expects of a list model.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PlanContentModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    // Only the name is given out, for display and accessibility. The delegate draws from rows()
    // and the layouts instead.
    const PlanContentRow &row = m_rows.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return row.kind == PlanContentRow::MealHeader
                   ? row.meal.value(QStringLiteral("name")).toString()
                   : row.item.value(QStringLiteral("besin"))
                         .toObject()
                         .value(QStringLiteral("name"))
                         .toString();
    return {};
}

// Replaces all rows. The old layouts have to go before endResetModel(), because its signal makes
// the list measure at once, and with the same number of rows it would get the old heights. Open
// boxes stay open, as they are remembered by objectId.
void PlanContentModel::setRows(QList<PlanContentRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    forgetHeights();
    endResetModel();
}

// Only drops the kept layouts and sends no signal; the new heights count from the next measuring,
// for instance after setRows().
void PlanContentModel::setEditable(bool editable)
{
    if (editable != m_editable)
        forgetHeights();
    m_editable = editable;
}

void PlanContentModel::forgetHeights()
{
    m_layouts.clear();
    // Needed besides the clearing: with no rows the empty list would have the matching size, and
    // only the impossible width marks it as stale.
    m_layoutsWidth = -1;
}

// Layout parts carry finished colours, so a theme that changes one of these values must make the
// kept layouts invalid.
PlanContentModel::ColoursKey PlanContentModel::coloursKey()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    return {QRgb(colors.dark),
            colors.primary.rgba(),
            colors.onSurface.rgba(),
            colors.surface.rgba(),
            colors.outlineOrFallback().rgba(),
            colors.primaryContainerOrPrimary().rgba()};
}

// Comparing the sizes also ensures that a valid row number can be used as an index into m_layouts.
bool PlanContentModel::keptFor(int width, const QFont &font) const
{
    return width == m_layoutsWidth && font == m_layoutsFont && m_layouts.size() == m_rows.size() &&
           coloursKey() == m_layoutsColours;
}

// Returns the kept layout of a row and makes it on first request. Another width, font or colour
// set discards the layouts of all rows first. The reference holds only until the layouts are next
// discarded, by such a call or by a reset.
const PlanRowLayout &PlanContentModel::keptLayoutOf(int row, int width, const QFont &font) const
{
    if (!keptFor(width, font)) {
        m_layouts = QList<std::optional<PlanRowLayout>>(m_rows.size());
        m_layoutsWidth = width;
        m_layoutsFont = font;
        m_layoutsColours = coloursKey();
    }
    std::optional<PlanRowLayout> &layout = m_layouts[row];
    if (!layout)
        layout = layoutOf(row, width, font);
    return *layout;
}

// Gives null where keptLayoutOf() would discard everything, so painting at another width or font
// does not cost the list its measured rows. If the key fits, a row not yet laid out is made and
// kept.
const PlanRowLayout *PlanContentModel::keptLayoutAt(int row, int width, const QFont &font) const
{
    return keptFor(width, font) ? &keptLayoutOf(row, width, font) : nullptr;
}

// An unchanged set causes no reset, which spares measuring and painting the whole list again.
void PlanContentModel::setExpanded(QSet<QString> expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = std::move(expanded);
    // Heights change with the boxes: the view measures again.
    beginResetModel();
    forgetHeights();
    endResetModel();
}

// Accepts any row number and answers false outside the list. Headers cannot be open; items are
// looked up by objectId, so the answer follows an item when rows move.
bool PlanContentModel::isExpanded(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows.at(row).kind == PlanContentRow::Item &&
           m_expanded.contains(m_rows.at(row).item.value(QStringLiteral("objectId")).toString());
}

// Paints the row's parts in their order, later ones over earlier ones. A kept layout is used if it
// fits the option's width and font; otherwise one is made for this call only.
void PlanContentDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const auto *model = qobject_cast<const PlanContentModel *>(index.model());
    if (!model || index.row() >= model->rows().size())
        return;
    // Holds the layout made for this call. It must live as long as the reference `layout` below,
    // which may point into it.
    std::optional<PlanRowLayout> own;
    const PlanRowLayout *kept = model->keptLayoutAt(index.row(), option.rect.width(), option.font);
    if (!kept)
        own = model->layoutOf(index.row(), option.rect.width(), option.font);
    const PlanRowLayout &layout = kept ? *kept : *own;
    const QRect item(option.rect.topLeft(), QSize(option.rect.width(), layout.height));
    const bool rtl = option.direction == Qt::RightToLeft;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    for (const PlanPart &part : layout.parts) {
        // Moves the part to the row's place and mirrors it for right-to-left. In a row 400 wide a
        // part at 26 with a width of 100 lands at 274.
        const QRect rect =
            QStyle::visualRect(option.direction, item, part.rect.translated(item.topLeft()));
        switch (part.kind) {
        case PlanPart::Box: {
            QPainterPath path;
            // Half a pixel inwards puts the 1 pixel border on whole pixels, so it stays sharp and
            // inside the rectangle.
            path.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), part.radius,
                                part.radius);
            if (part.fill.isValid())
                painter->fillPath(path, part.fill);
            if (part.border.isValid()) {
                painter->setPen(QPen(part.border, 1));
                painter->drawPath(path);
            }
            break;
        }
        case PlanPart::Icon:
            painter->drawPixmap(
                rect, tmpl::MaterialIcon::pixmap(part.icon, part.color, rect.width(), ratio));
            break;
        case PlanPart::Line:
            painter->setPen(QPen(part.color, 1));
            painter->drawLine(rect.topLeft(), rect.topRight());
            break;
        case PlanPart::Toggle:
        case PlanPart::Text: {
            QFont font = option.font;
            // A Toggle part sets no size or weight of its own: it is drawn at 12 pixels and bold.
            font.setPixelSize(part.kind == PlanPart::Toggle ? 12 : part.size);
            font.setBold(part.bold || part.kind == PlanPart::Toggle);
            painter->setFont(font);
            painter->setPen(part.color);
            // The rectangle is mirrored already, so the side is picked here by `rtl`.
            // AlignAbsolute keeps Qt from swapping left and right a second time.
            const Qt::Alignment align = part.centered || part.kind == PlanPart::Toggle
                                            ? Qt::AlignCenter
                                            : (Qt::AlignVCenter | Qt::AlignAbsolute |
                                               (rtl ? Qt::AlignRight : Qt::AlignLeft));
            QString text = part.text;
            if (part.kind == PlanPart::Toggle) {
                const int textWidth = QFontMetrics(font).horizontalAdvance(text);
                // Puts the icon 4 pixels beyond the centred text. For text 80 wide it starts 44
                // right of the centre; in right-to-left it starts 60 left of it, which is 16 for
                // the icon and the same gap of 4.
                const QRect glyph(rect.center().x() +
                                      (rtl ? -textWidth / 2 - 20 : textWidth / 2 + 4),
                                  rect.center().y() - 8, 16, 16);
                painter->drawPixmap(glyph,
                                    tmpl::MaterialIcon::pixmap(part.icon, part.color, 16, ratio));
            }
            painter->drawText(rect, int(align),
                              QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width()));
            break;
        }
        }
    }
    painter->restore();
}

// Uses the viewport's width when the parent is a list view, the same width fitHeight() measures
// with, so the row heights add up to the height the list was given.
QSize PlanContentDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const auto *model = qobject_cast<const PlanContentModel *>(index.model());
    if (!model || index.row() >= model->rows().size())
        return {};
    const auto *view = qobject_cast<const QListView *>(parent());
    const int width = view ? view->viewport()->width() : option.rect.width();
    return {width, model->heightOf(index.row(), width, option.font)};
}

// Turns a mouse release into at most one request signal. A release outside the row's areas returns
// false and is left to the view.
bool PlanContentDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                      const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const auto *content = qobject_cast<const PlanContentModel *>(model);
    if (!content || event->type() != QEvent::MouseButtonRelease ||
        index.row() >= content->rows().size())
        return false;
    const PlanContentRow &row = content->rows().at(index.row());
    // Must be worked out at the width and font that paint() gets, or the areas would not lie where
    // the buttons are drawn.
    const PlanRowLayout layout = content->layoutOf(index.row(), option.rect.width(), option.font);
    const QRect item(option.rect.topLeft(), QSize(option.rect.width(), layout.height));
    const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
    // An empty area means this row has no such button. The others are moved and mirrored exactly
    // as in paint().
    const auto hit = [&](const QRect &area) {
        return !area.isEmpty() &&
               QStyle::visualRect(option.direction, item, area.translated(item.topLeft()))
                   .contains(at);
    };
    if (hit(layout.toggle))
        emit toggleRequested(row.item.value(QStringLiteral("objectId")).toString());
    else if (hit(layout.edit))
        emit editRequested(row.item);
    else if (hit(layout.remove))
        emit removeRequested(row.item);
    else if (hit(layout.add))
        emit addRequested(row.meal.value(QStringLiteral("objectId")).toString());
    else
        return false;
    return true;
}

// The list shows all its rows at full height, so both scroll bars are off, and selection and focus
// are off as well: clicks are handled by the delegate.
PlanContentList::PlanContentList(QWidget *parent)
    : QListView(parent)
    , m_model(new PlanContentModel(this))
    , m_delegate(new PlanContentDelegate(this))
{
    setObjectName(QStringLiteral("planContentList"));
    setModel(m_model);
    setItemDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setResizeMode(QListView::Adjust);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    // Both setRows() and setExpanded() end in a reset, so this one connection refits the height
    // after either.
    connect(m_model, &QAbstractItemModel::modelReset, this, &PlanContentList::fitHeight);
}

namespace {

// Finds where one clickable area of a row lies in the viewport, mirrored like the painting.
// `which` names the rectangle of the layout to read. A row outside the list, or one without that
// area, gives an empty rectangle.
QRect pcArea(const PlanContentList &list, const PlanContentModel &model, int row,
             QRect PlanRowLayout::*which)
{
    if (row < 0 || row >= model.rows().size())
        return {};
    const QRect item = list.visualRect(model.index(row));
    const QRect area = model.layoutOf(row, item.width(), list.font()).*which;
    return area.isEmpty()
               ? QRect()
               : QStyle::visualRect(list.layoutDirection(), item, area.translated(item.topLeft()));
}

} // namespace

QRect PlanContentList::toggleArea(int row) const
{
    return pcArea(*this, *m_model, row, &PlanRowLayout::toggle);
}

QRect PlanContentList::editArea(int row) const
{
    return pcArea(*this, *m_model, row, &PlanRowLayout::edit);
}

QRect PlanContentList::removeArea(int row) const
{
    return pcArea(*this, *m_model, row, &PlanRowLayout::remove);
}

QRect PlanContentList::addArea(int row) const
{
    return pcArea(*this, *m_model, row, &PlanRowLayout::add);
}

void PlanContentList::fitHeight()
{
    // Hidden (a page still being built, another tab chosen), the list has no width of its own
    // yet: it is measured once shown, at the width it is laid out at.
    if (!isVisible()) {
        // No viewport has this width, so showEvent() is sure to measure even if the width is the
        // same as before.
        m_fittedWidth = -1;
        return;
    }
    const int width = viewport()->width();
    int height = 0;
    for (int row = 0; row < m_model->rows().size(); ++row)
        height += m_model->heightOf(row, width, font());
    // Has to be set before setFixedHeight(), which can call resizeEvent() at once; that then finds
    // the width already fitted and does not measure again.
    m_fittedWidth = width;
    // Heights of 112, 130 and 130 give 374. An empty list still gets 3 pixels.
    setFixedHeight(std::max(height, 1) + 2);
}

// Only a new width changes the row heights, so a change of height alone, such as the one
// fitHeight() makes, is ignored.
void PlanContentList::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    if (viewport()->width() != m_fittedWidth)
        fitHeight();
}

// Catches up on resets and width changes that came while the list was hidden, when fitHeight()
// only noted that measuring is due.
void PlanContentList::showEvent(QShowEvent *event)
{
    QListView::showEvent(event);
    if (viewport()->width() != m_fittedWidth)
        fitHeight();
}

} // namespace diyetisyen

namespace diyetisyen {

namespace {

constexpr int kDsWidth = 196;
constexpr int kDsHeight = 40;
constexpr int kDsGap = 6;
constexpr int kDsMargin = 6;

} // namespace

PlanDayStrip::PlanDayStrip(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("planDayStrip"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The ids decide how many buttons there are; a day without a label gets a button without text. The
// size is computed from m_ids, so it is set after them. The chosen id is kept.
void PlanDayStrip::setDays(QStringList labels, QStringList ids)
{
    m_labels = std::move(labels);
    m_ids = std::move(ids);
    setFixedSize(sizeHint());
    update();
}

// Repaints only the button that loses the highlight and the one that gains it. The old position is
// looked up before m_chosen changes. An id that is not in the strip leaves no button highlighted.
void PlanDayStrip::setChosen(const QString &id)
{
    if (id == m_chosen)
        return;
    const int before = int(m_ids.indexOf(m_chosen));
    m_chosen = id;
    update(buttonRect(before));
    update(buttonRect(int(m_ids.indexOf(id))));
}

// Buttons repeat every 202 pixels: number 2 starts at 6 + 2 * 202 = 410. In a right-to-left strip
// of three days, 612 wide, it is number 0 that lies at 410. Painting and clicks both use this, so
// they agree in either direction. An index outside the strip gives an empty rectangle.
QRect PlanDayStrip::buttonRect(int index) const
{
    if (index < 0 || index >= m_ids.size())
        return {};
    const QRect ltr(kDsMargin + index * (kDsWidth + kDsGap), kDsMargin, kDsWidth, kDsHeight);
    return QStyle::visualRect(layoutDirection(), rect(), ltr);
}

// Three days need 12 + 3 * 196 + 2 * 6 = 612 by 52 pixels. The inner maximum keeps a strip without
// days from counting a negative gap.
QSize PlanDayStrip::sizeHint() const
{
    const int n = int(m_ids.size());
    return {std::max(1, 2 * kDsMargin + n * kDsWidth + std::max(0, n - 1) * kDsGap),
            kDsHeight + 2 * kDsMargin};
}

void PlanDayStrip::paintEvent(QPaintEvent *event)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = this->font();
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // Only the buttons in the exposed part are painted.
    for (int i = 0; i < m_ids.size(); ++i) {
        // The same rectangle serves as clip test and as shape, so a scrolled or partly covered
        // strip draws just the buttons it has to.
        const QRect button = buttonRect(i);
        if (!button.intersects(event->rect()))
            continue;
        const bool chosen = m_ids.at(i) == m_chosen;
        const QColor base = chosen ? colors.secondary : colors.primary;
        QLinearGradient gradient(button.topLeft(), button.bottomRight());
        gradient.setColorAt(0, base);
        gradient.setColorAt(1, base.lighter(118));
        QPainterPath path;
        path.addRoundedRect(QRectF(button), 6, 6);
        painter.fillPath(path, gradient);
        painter.setPen(Qt::white);
        painter.drawText(
            button.adjusted(6, 0, -6, 0), Qt::AlignCenter,
            metrics.elidedText(m_labels.value(i), Qt::ElideRight, button.width() - 12));
    }
}

// Reports the day under a left click; a click in a gap or on the margin does nothing. The
// highlight does not move here but when setChosen() is called. The loop ends right after the
// signal, so a receiver that replaces the days does not disturb it.
void PlanDayStrip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    for (int i = 0; i < m_ids.size(); ++i) {
        if (buttonRect(i).contains(event->position().toPoint())) {
            emit dayChosen(m_ids.at(i));
            return;
        }
    }
}

} // namespace diyetisyen
