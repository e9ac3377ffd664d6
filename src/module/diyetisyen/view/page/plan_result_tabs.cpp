/*
 * Builds two tabs of a plan's detail page from PlanDetayState: the consumption analysis, and the
 * results of a completed plan with its start and end measurements compared. Both functions read
 * the state once and connect no signals, so a tab is a snapshot and has to be built again after
 * the state changes. The helpers above them build cards and comparison rows without a parent;
 * adding them to a layout hands them to the tab. The tabs themselves are returned without a
 * parent, so the caller has to place or delete them.
 */
#include "module/diyetisyen/view/page/plan_result_tabs.h"

#include "core/i18n/lang.h"
#include "module/diyetisyen/model/plan_rules.h"
#include "module/diyetisyen/model/plan_work.h"
#include "module/diyetisyen/notifier/plan_detay_state.h"
#include "module/diyetisyen/view/page/plan_detail_parts.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/chart/chart_data.h"
#include "widget/chart/column_chart.h"
#include "widget/chart/pie_chart.h"
#include "widget/display/page_parts.h"
#include "widget/layout/flow_layout.h"
#include "widget/layout/responsive_grid_layout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace diyetisyen {

using core::Lang;

namespace {

// Fixed colours that do not follow the theme. Consumed, not consumed and extra keep the same
// colour in the cards and in the pie, so a change here alters both.
const QColor kPtGreen(0x43, 0xa0, 0x47);
const QColor kPtRed(0xe5, 0x39, 0x35);
const QColor kPtOrange(0xfb, 0x8c, 0x00);
const QColor kPtPurple(0x8e, 0x24, 0xaa);
const QColor kPtBlue(0x1e, 0x88, 0xe5);

// One figure with its icon, title and optional second line. The background fades from alpha 26 to
// 13, about 10 % to 5 % of the given colour. The style is bound to the object name, so it paints
// the card and not the labels inside it.
QWidget *ptStatCard(const QColor &color, const QString &icon, const QString &title,
                    const QString &value, const QString &subtitle)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("planStatCard"));
    card->setStyleSheet(
        QStringLiteral(
            "#planStatCard{border-radius:12px;background:qlineargradient(x1:0,y1:0,x2:1,y2:1,"
            "stop:0 %1,stop:1 %2);}")
            .arg(widget::cssColor(QColor(color.red(), color.green(), color.blue(), 26)),
                 widget::cssColor(QColor(color.red(), color.green(), color.blue(), 13))));
    auto *column = new QVBoxLayout(card);
    auto *row = new QHBoxLayout;
    row->addWidget(widget::iconLabel(icon, color, 32, card));
    row->addStretch(1);
    auto *number = widget::textLabel(value, 32, true, color, card);
    number->setObjectName(QStringLiteral("planStatValue"));
    row->addWidget(number);
    // The row was created without a parent; addLayout gives it to the column, and with it to the
    // card.
    column->addLayout(row);
    column->addWidget(widget::textLabel(title, 14, false, tmpl::getColors().onSurface, card));
    // An empty subtitle adds no label, so cards without a percentage carry no blank line.
    if (!subtitle.isEmpty())
        column->addWidget(widget::textLabel(subtitle, 12, true, color, card));
    return card;
}

// The minimum height is put on the chart and not on the card, so the title of the card comes on
// top of it.
QWidget *ptChartCard(const QString &title, const QString &icon, const QColor &color, QWidget *chart,
                     int height)
{
    chart->setMinimumHeight(height);
    return planCard(title, icon, color, chart);
}

// Gives no value when the measurement is absent or planNumber() finds no number in the field.
// Callers draw a comparison only when both ends have a value, so a gap is never shown as 0.
std::optional<double> ptValue(const std::optional<QJsonObject> &olcum, const char *key)
{
    return olcum ? planNumber(olcum->value(QString::fromLatin1(key))) : std::nullopt;
}

// Shows the start value, the change and the end value side by side. changeRule() decides the
// direction and the colour from both values and lowerIsBetter; the start box keeps the colour of
// the measurement while the arrow, the change and the end box take the colour of the rule. start
// and end are plain doubles, so missing values must be dropped before the call.
QWidget *ptComparisonRow(const QString &label, const QString &icon, const QColor &color,
                         const QString &unit, double start, double end, bool lowerIsBetter)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const ChangeRule rule = changeRule(start, end, lowerIsBetter);
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("planComparisonRow"));
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 4, 0, 4);
    auto *head = new QHBoxLayout;
    head->addWidget(widget::iconLabel(icon, color, 20, row));
    head->addWidget(widget::textLabel(label, 14, true, colors.onSurface, row), 1);
    column->addLayout(head);
    auto *parts = new QHBoxLayout;
    // name serves as object name and as style selector, so the two must stay equal for the frame
    // to be painted. The tint is used at alpha 26 for the fill and 77, about 30 %, for the border.
    // key is a text key, not the finished text.
    const auto box = [&](const QString &key, double value, const QColor &tint, const char *name) {
        auto *frame = new QFrame(row);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setStyleSheet(
            QStringLiteral("#%1{background:%2;border:1px solid %3;border-radius:8px;}")
                .arg(QString::fromLatin1(name),
                     widget::cssColor(QColor(tint.red(), tint.green(), tint.blue(), 26)),
                     widget::cssColor(QColor(tint.red(), tint.green(), tint.blue(), 77))));
        auto *lines = new QVBoxLayout(frame);
        lines->addWidget(widget::textLabel(Lang::txt(key), 11, false, colors.onSurface, frame));
        // The space is tied to the unit: a weight of 72.5 with "kg" gives "72.5 kg", while BMI,
        // which has no unit, ends with the digit.
        auto *number =
            widget::textLabel(fixedText(value, 1) + (unit.isEmpty() ? QString() : u' ' + unit), 18,
                              true, tint, frame);
        number->setObjectName(QString::fromLatin1(name) + QStringLiteral("Value"));
        lines->addWidget(number);
        return frame;
    };
    parts->addWidget(box(QStringLiteral("baslangic"), start, color, "planStartBox"), 1);
    auto *middle = new QVBoxLayout;
    middle->addWidget(
        widget::iconLabel(rule.up ? QStringLiteral("trending_up") : QStringLiteral("trending_down"),
                          rule.color, 24, row));
    // A plus is added here for a rise only; for a fall the text is what fixedText() makes of the
    // difference.
    auto *change = widget::textLabel((rule.up ? QStringLiteral("+") : QString()) +
                                         fixedText(*rule.difference, 1),
                                     14, true, rule.color, row);
    change->setObjectName(QStringLiteral("planChange"));
    change->setAlignment(Qt::AlignCenter);
    middle->addWidget(change);
    // The middle part gets no stretch while both boxes get 1, so the boxes share the remaining
    // width equally.
    parts->addLayout(middle);
    parts->addWidget(box(QStringLiteral("bitis"), end, rule.color, "planEndBox"), 1);
    column->addLayout(parts);
    return row;
}

} // namespace

// Takes its figures from state.analysis() and does no counting of its own. Cards, pie and both
// column charts are built even for a plan without items; the list of foods not eaten is the one
// part that can be missing.
QWidget *planAnalysisTab(const PlanDetayState &state)
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("planAnalysisTab"));
    auto *column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 8, 0, 0);
    const PlanAnalysis &analysis = state.analysis();
    auto *cards = new QWidget;
    auto *grid = new widget::ResponsiveGridLayout(cards);
    grid->setGutters(10, 10);
    // One span is shared by the four cards, so they stay equally wide.
    const widget::GridSpan quarter{.md = 3};
    grid->addWidget(ptStatCard(kPtBlue, QStringLiteral("restaurant"),
                               Lang::txt(QStringLiteral("toplam_besin")),
                               QString::number(analysis.planned), QString()),
                    quarter);
    // The consumed and not consumed cards pass their ready-made percentage as subtitle; the
    // planned and extra cards pass an empty string.
    grid->addWidget(ptStatCard(kPtGreen, QStringLiteral("check_circle"),
                               Lang::txt(QStringLiteral("tuketildi")),
                               QString::number(analysis.consumed), analysis.consumedPercent),
                    quarter);
    grid->addWidget(ptStatCard(kPtRed, QStringLiteral("cancel"),
                               Lang::txt(QStringLiteral("tuketilmedi")),
                               QString::number(analysis.notConsumed), analysis.notConsumedPercent),
                    quarter);
    grid->addWidget(ptStatCard(kPtPurple, QStringLiteral("add_circle"),
                               Lang::txt(QStringLiteral("ekstra_tuketim")),
                               QString::number(analysis.extra), QString()),
                    quarter);
    column->addWidget(cards);

    auto *pie = new widget::PieChart;
    pie->setObjectName(QStringLiteral("planConsumptionPie"));
    // The pending slice comes from pendingSlice() and has no card above, so the pie is where it
    // shows. The extra count is a slice of its own, so the pie's total is not simply the planned
    // number.
    pie->setSlices(
        {{Lang::txt(QStringLiteral("tuketildi")), double(analysis.consumed), kPtGreen},
         {Lang::txt(QStringLiteral("tuketilmedi")), double(analysis.notConsumed), kPtRed},
         {Lang::txt(QStringLiteral("bekliyor")), double(analysis.pendingSlice()), kPtOrange},
         {Lang::txt(QStringLiteral("ekstra")), double(analysis.extra), kPtPurple}});
    column->addWidget(ptChartCard(Lang::txt(QStringLiteral("tuketim_durumu")),
                                  QStringLiteral("pie_chart"), tmpl::getColors().primary, pie,
                                  300));

    // Labels and the six series run in parallel: position i in each belongs to group i. Planned
    // series use the colour of their eaten partner at alpha 153, which is 60 %, so a pair reads as
    // one nutrient with the target paler.
    QStringList labels;
    widget::ChartSeries plannedKcal{
        Lang::txt(QStringLiteral("hedef")), QColor(0xfb, 0x8c, 0x00, 153), {}, {}};
    widget::ChartSeries eatenKcal{Lang::txt(QStringLiteral("gerceklesen")), kPtOrange, {}, {}};
    widget::ChartSeries plannedProtein{Lang::txt(QStringLiteral("protein")) +
                                           QStringLiteral(" - ") +
                                           Lang::txt(QStringLiteral("hedef")),
                                       QColor(0xe5, 0x39, 0x35, 153),
                                       {},
                                       {}};
    widget::ChartSeries eatenProtein{Lang::txt(QStringLiteral("protein")) + QStringLiteral(" - ") +
                                         Lang::txt(QStringLiteral("gerceklesen")),
                                     kPtRed,
                                     {},
                                     {}};
    widget::ChartSeries plannedCarb{Lang::txt(QStringLiteral("karbonhidrat")) +
                                        QStringLiteral(" - ") + Lang::txt(QStringLiteral("hedef")),
                                    QColor(0x1e, 0x88, 0xe5, 153),
                                    {},
                                    {}};
    widget::ChartSeries eatenCarb{Lang::txt(QStringLiteral("karbonhidrat")) +
                                      QStringLiteral(" - ") +
                                      Lang::txt(QStringLiteral("gerceklesen")),
                                  kPtBlue,
                                  {},
                                  {}};
    // Each pass appends one entry to the labels and to all six series, which keeps their lengths
    // equal. A value left out for one group would shift the later bars of that series to the wrong
    // day.
    for (const GroupFigures &group : analysis.groups) {
        labels.append(group.label);
        plannedKcal.values.append(group.plannedKalori);
        eatenKcal.values.append(group.consumedKalori);
        plannedProtein.values.append(group.plannedProtein);
        eatenProtein.values.append(group.consumedProtein);
        plannedCarb.values.append(group.plannedKarbonhidrat);
        eatenCarb.values.append(group.consumedKarbonhidrat);
    }
    auto *kcal = new widget::ColumnChart;
    kcal->setObjectName(QStringLiteral("planKcalChart"));
    kcal->setCategories(labels);
    // The braces copy the series into a new list, so they have to be filled before this call.
    kcal->setSeries({plannedKcal, eatenKcal});
    // Seven groups still get numbers on their bars; from eight on they are hidden, since each
    // group brings two bars.
    kcal->setValueLabelsVisible(labels.size() <= 7);
    column->addWidget(ptChartCard(Lang::txt(QStringLiteral("gunluk_kalori_karsilastirmasi")),
                                  QStringLiteral("local_fire_department"), kPtOrange, kcal, 300));
    auto *macros = new widget::ColumnChart;
    macros->setObjectName(QStringLiteral("planMacroChart"));
    macros->setCategories(labels);
    macros->setSeries({plannedProtein, eatenProtein, plannedCarb, eatenCarb});
    // Four bars for each group leave little room for numbers, so they stay off whatever the length
    // of the plan.
    macros->setValueLabelsVisible(false);
    column->addWidget(ptChartCard(Lang::txt(QStringLiteral("makro_besin_karsilastirmasi")),
                                  QStringLiteral("bar_chart"), tmpl::getColors().primary, macros,
                                  350));

    if (!analysis.notEaten.isEmpty()) {
        auto *list = new QWidget;
        auto *lines = new QVBoxLayout(list);
        lines->setContentsMargins(0, 0, 0, 0);
        // A long plan lists its first foods; the count says how many there are.
        constexpr int shownAtMost = 50;
        // With 120 foods not eaten, 50 boxes are built and the card title still says (120), as it
        // uses the size of the full list. The cap also bounds the number of widgets.
        for (qsizetype i = 0; i < analysis.notEaten.size() && i < shownAtMost; ++i) {
            const QJsonObject &item = analysis.notEaten.at(i);
            QString text = item.value(QStringLiteral("besin"))
                               .toObject()
                               .value(QStringLiteral("name"))
                               .toString();
            const QString note = item.value(QStringLiteral("notEatMessage")).toString();
            // The note goes on a line of its own under the food's name; without one the box holds
            // just the name.
            if (!note.isEmpty())
                text += u'\n' + note;
            auto *box = new QLabel(text, list);
            box->setStyleSheet(QStringLiteral(
                "background:#ffebee;border:1px solid #ef9a9a;border-radius:8px;padding:6px;"));
            lines->addWidget(box);
        }
        column->addWidget(planCard(Lang::txt(QStringLiteral("tuketilmeyen_besinler")) +
                                       QStringLiteral(" (") +
                                       QString::number(analysis.notEaten.size()) + u')',
                                   QStringLiteral("warning"), kPtRed, list));
    }
    column->addSpacing(32);
    return tab;
}

// Adds the summary of the completed plan, then the comparison of the two measurements, then the
// charts. It returns a widget in each case: an empty tab while the plan is not completed, and a
// tab ending in an information card when a measurement is missing.
QWidget *planResultsTab(const PlanDetayState &state)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("planResultsTab"));
    auto *column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 8, 0, 0);
    // This check has to come before the plan is dereferenced below. The reference taken there
    // points into the state and is used during this call only.
    if (!state.isCompleted() || !state.plan())
        return tab;
    const QJsonObject &plan = *state.plan();
    auto *summary = new QWidget;
    auto *lines = new QVBoxLayout(summary);
    lines->setContentsMargins(0, 0, 0, 0);
    QColor muted = colors.onSurface;
    muted.setAlphaF(0.6);
    // The line is left out when planDate() finds no date in the field. The spelling "complateAt"
    // is the key read from the plan, so it has to match the stored data.
    if (planDate(plan.value(QStringLiteral("complateAt"))))
        lines->addWidget(widget::textLabel(planDateText(plan.value(QStringLiteral("complateAt")),
                                                        QStringLiteral("dd MMMM yyyy HH:mm")),
                                           14, false, muted, summary));
    // Without a numeric score, stars and score text are both left out, so an unrated plan does not
    // look like one rated 0.
    if (const std::optional<double> score = planNumber(plan.value(QStringLiteral("score")))) {
        auto *starRow = new QHBoxLayout;
        starRow->addStretch(1);
        for (int k = 1; k <= 5; ++k) {
            const StarKind kind = starKind(score, k);
            // A star is coloured from half its step on. A score of 3.5 lights stars 1 to 4,
            // because 4 - 0.5 = 3.5, and leaves the fifth grey; with 3.4 the fourth is grey too.
            // The shape comes from starKind(), separately from the colour.
            const bool lit = *score >= k - 0.5;
            starRow->addWidget(widget::iconLabel(
                kind == StarKind::Full   ? QStringLiteral("star")
                : kind == StarKind::Half ? QStringLiteral("star_half")
                                         : QStringLiteral("star_border"),
                lit ? QColor(0xff, 0xc1, 0x07) : QColor(0xe0, 0xe0, 0xe0), 36, summary));
        }
        // The stretches on both sides of the stars keep them centred.
        starRow->addStretch(1);
        lines->addLayout(starRow);
        auto *scoreText = widget::textLabel(fixedText(*score, 1) + QStringLiteral(" / 5.0"), 24,
                                            true, scoreColor(*score), summary);
        scoreText->setObjectName(QStringLiteral("planResultScore"));
        scoreText->setAlignment(Qt::AlignCenter);
        lines->addWidget(scoreText);
    }
    // The weight may be stored as a number or as text. A number is written with up to ten
    // significant digits and no trailing zeros, so 72.0 gives "72 kg" and 72.5 gives "72.5 kg";
    // text is shown as stored. Null and absent values skip the block.
    const QJsonValue weight = plan.value(QStringLiteral("complateWeight"));
    if (!weight.isUndefined() && !weight.isNull()) {
        lines->addWidget(widget::textLabel(Lang::txt(QStringLiteral("tamamlanan_kilo")), 14, true,
                                           kPtBlue, summary));
        auto *kg = widget::textLabel(
            (weight.isDouble() ? QString::number(weight.toDouble(), 'g', 10) : weight.toString()) +
                QStringLiteral(" kg"),
            28, true, kPtBlue, summary);
        kg->setObjectName(QStringLiteral("planResultWeight"));
        kg->setAlignment(Qt::AlignCenter);
        lines->addWidget(kg);
    }
    const QString message = plan.value(QStringLiteral("complateMessage")).toString();
    if (!message.isEmpty()) {
        auto *note = widget::textLabel(Lang::txt(QStringLiteral("diyetisyen_notu")) +
                                           QStringLiteral(": ") + message,
                                       14, false, colors.onSurface, summary);
        // The note is free text of any length; without wrapping, a long one would force the tab
        // wider.
        note->setWordWrap(true);
        lines->addWidget(note);
    }
    // The card is added even when date, score, weight and note are all missing, because its title
    // alone tells that the plan is completed.
    column->addWidget(planCard(Lang::txt(QStringLiteral("plan_basariyla_tamamlandi")),
                               QStringLiteral("check_circle"), kPtGreen, summary));

    const std::optional<QJsonObject> &start = state.baslamaOlcum();
    const std::optional<QJsonObject> &end = state.bitisOlcum();
    // Both measurements are needed from here on. Leaving early lets the rows, tiles and charts
    // below read start and end without checking again.
    if (!start || !end) {
        column->addWidget(
            planCard(Lang::txt(QStringLiteral("olcum_karsilastirmasi")),
                     QStringLiteral("info_outline"), muted,
                     widget::textLabel(Lang::txt(QStringLiteral("olcum_karsilastirmasi_yok")), 16,
                                       false, muted, nullptr)));
        column->addStretch(1);
        return tab;
    }
    auto *rows = new QWidget;
    auto *rowLines = new QVBoxLayout(rows);
    rowLines->setContentsMargins(0, 0, 0, 0);
    rowLines->addWidget(widget::textLabel(
        planDateText(start->value(QStringLiteral("olcumTarih")), QStringLiteral("dd MMM yyyy")) +
            QStringLiteral("  →  ") +
            planDateText(end->value(QStringLiteral("olcumTarih")), QStringLiteral("dd MMM yyyy")),
        12, false, muted, rows));
    // Describes one comparison row. key is the field in the measurement and label the text key,
    // and the two can differ, as with "yagOran" and "yag_orani".
    struct Row
    {
        const char *key;
        const char *label;
        const char *icon;
        QColor color;
        const char *unit;
        // Passed on to changeRule(). It is false for the muscle ratio, where a rise is the wanted
        // change, and true for weight, BMI and fat ratio.
        bool lowerIsBetter;
    };
    const Row table[] = {{"kilo", "kilo", "monitor_weight", kPtBlue, "kg", true},
                         {"bmi", "bmi", "calculate", kPtOrange, "", true},
                         {"yagOran", "yag_orani", "water_drop", kPtRed, "%", true},
                         {"kasOran", "kas_orani", "fitness_center", kPtGreen, "%", false}};
    for (const Row &row : table) {
        const std::optional<double> a = ptValue(start, row.key);
        const std::optional<double> b = ptValue(end, row.key);
        // A row needs both values; a measurement taken at one end only is skipped without a
        // placeholder.
        if (a && b)
            rowLines->addWidget(ptComparisonRow(
                Lang::txt(QString::fromLatin1(row.label)), QString::fromLatin1(row.icon), row.color,
                QString::fromLatin1(row.unit), *a, *b, row.lowerIsBetter));
    }
    // Each pair holds the field in the measurement first and the text key second. They are spelled
    // differently for limbs, such as "sagKol" and "sag_kol", so swapping them would find no value.
    // The order here is the order of the tiles.
    static const QPair<const char *, const char *> girths[] = {{"gogus", "gogus"},
                                                               {"bel", "bel"},
                                                               {"kalca", "kalca"},
                                                               {"sagKol", "sag_kol"},
                                                               {"solKol", "sol_kol"},
                                                               {"sagUstBacak", "sag_ust_bacak"},
                                                               {"solUstBacak", "sol_ust_bacak"},
                                                               {"sagBaldir", "sag_baldir"},
                                                               {"solBaldir", "sol_baldir"}};
    // The tiles get rows as parent at once, so they are owned even when no girth qualifies and the
    // widget is not added to the layout.
    auto *tiles = new QWidget(rows);
    auto *flow = new widget::FlowLayout(tiles, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const auto &girth : girths) {
        const std::optional<double> a = ptValue(start, girth.first);
        const std::optional<double> b = ptValue(end, girth.first);
        if (!a || !b)
            continue;
        // Three lines: the name, both girths without decimals, and the change. tileChangeText()
        // gets the values before they are shortened for display.
        auto *tile = new QLabel(Lang::txt(QString::fromLatin1(girth.second)) + u'\n' +
                                    fixedText(*a, 0) + QStringLiteral(" → ") + fixedText(*b, 0) +
                                    QStringLiteral(" cm\n") + tileChangeText(*a, *b),
                                tiles);
        tile->setObjectName(QStringLiteral("planGirthTile"));
        tile->setStyleSheet(QStringLiteral(
            "border:1px solid #e0e0e0;border-radius:8px;padding:6px;background:#fafafa;"));
        flow->addWidget(tile);
    }
    // The heading and the tiles are added only when at least one girth had both values, so no
    // heading stands above an empty area.
    if (flow->count() > 0) {
        rowLines->addWidget(widget::textLabel(Lang::txt(QStringLiteral("vucut_olculeri_degisimi")),
                                              16, true, colors.primary, rows));
        rowLines->addWidget(tiles);
    }
    column->addWidget(planCard(Lang::txt(QStringLiteral("olcum_karsilastirmasi")),
                               QStringLiteral("compare_arrows"), colors.primary, rows));
    // Start and end side by side: weight, BMI and the main girths.
    const auto chart = [&](const QString &title, const QStringList &keys) {
        // Three parallel lists with two entries for each key, start then end. Three girths with
        // both values give six bars; a key lacking one value adds nothing to any list, which keeps
        // them aligned.
        QStringList labels;
        QList<double> values;
        QList<QColor> tints;
        for (const QString &key : keys) {
            // The key serves as the field name here and as the text key below, so a chart can take
            // only keys spelled the same in both, such as "bel" but not "sagKol". The temporary
            // byte array lives until the end of the statement, long enough for ptValue() to read
            // it.
            const std::optional<double> a = ptValue(start, key.toLatin1().constData());
            const std::optional<double> b = ptValue(end, key.toLatin1().constData());
            if (!a || !b)
                continue;
            // With one key the title already names the measurement, so the bars say just start and
            // end. With several, each label becomes the name with start or end in brackets. The
            // test counts the keys asked for, so the girth chart names its bars even if one girth
            // is left.
            const QString name =
                keys.size() > 1 ? Lang::txt(key) + QStringLiteral(" (") : QString();
            labels << name + Lang::txt(QStringLiteral("baslangic")) +
                          (keys.size() > 1 ? QStringLiteral(")") : QString())
                   << name + Lang::txt(QStringLiteral("bitis")) +
                          (keys.size() > 1 ? QStringLiteral(")") : QString());
            values << *a << *b;
            // The start bar is a lighter shade of the blue used for the end bar.
            tints << kPtBlue.lighter(140) << kPtBlue;
        }
        // Leaves the lambda, not the tab: a chart without values adds no card and the next one
        // still follows.
        if (labels.isEmpty())
            return;
        auto *bars = new widget::ColumnChart;
        bars->setCategories(labels);
        bars->setSeries({{title, kPtBlue, values, tints}});
        // Start and end are two tints within one series, which a legend listing series could not
        // tell apart; the bar labels do that instead.
        bars->setLegendVisible(false);
        column->addWidget(
            ptChartCard(title, QStringLiteral("bar_chart"), colors.primary, bars, 220));
    };
    // Each call appends its card to the column, so the order of the calls is the order on the tab.
    chart(Lang::txt(QStringLiteral("kilo")), {QStringLiteral("kilo")});
    chart(Lang::txt(QStringLiteral("bmi")), {QStringLiteral("bmi")});
    chart(Lang::txt(QStringLiteral("vucut_olculeri_degisimi")),
          {QStringLiteral("gogus"), QStringLiteral("bel"), QStringLiteral("kalca")});
    // Takes up the spare height at the bottom, so the cards stay together at the top of a tall
    // tab.
    column->addStretch(1);
    return tab;
}

} // namespace diyetisyen
