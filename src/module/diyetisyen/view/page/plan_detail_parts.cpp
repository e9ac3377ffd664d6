/*
 * Builds the info tab and the sidebar of a plan page as widget trees, each a snapshot of the plan
 * state at the time of the call. Small builders turn the plan's JSON values into text, rows or
 * chips, and planCard wraps the result in a titled card. Widgets mostly start without a parent and
 * are adopted by the layout or card they are put into, up to the tab or bar handed to the caller.
 * Clicks leave through copied callbacks or a guarded pointer to the state, and a changed state
 * shows only once the widgets are built again.
 */
#include "module/diyetisyen/view/page/plan_detail_parts.h"

#include "core/i18n/lang.h"
#include "module/diyetisyen/model/plan_helper.h"
#include "module/diyetisyen/model/plan_rules.h"
#include "module/diyetisyen/notifier/plan_detay_state.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/container/containers.h"
#include "widget/display/divider.h"
#include "widget/display/page_parts.h"
#include "widget/layout/flow_layout.h"

#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace diyetisyen {

using core::Lang;

namespace {

// Shared by both builders: green marks a finished or active plan and the target weight, red a
// removed plan, the health card's icon, the delete button and a vitamin or mineral above its
// target.
const QColor kPdGreen(0x2e, 0x7d, 0x32);
const QColor kPdRed(0xc6, 0x28, 0x28);

// Keeps the unit even without a number, so a missing weight reads "- kg"; pdDecimalsOrDash drops
// the unit in that case.
QString pdKg(const QJsonValue &value)
{
    const std::optional<double> number = planNumber(value);
    return (number ? fixedText(*number, 1) : QStringLiteral("-")) + QStringLiteral(" kg");
}

// The colour of the lines between an info card's rows.
QColor pdLineColour()
{
    // The theme colour is read on each call, so newly built or repainted lines follow the current
    // theme. Alpha 60 of 255 leaves the outline at a bit under a quarter of its strength.
    const QColor outline = tmpl::getColors().outlineOrFallback();
    return QColor(outline.red(), outline.green(), outline.blue(), 60);
}

// One row of an info card: icon, label taking the free width, value at the end.
QWidget *pdRow(const QString &icon, const QString &label, const QString &value,
               const QColor &valueColor = QColor())
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // A theme may leave onSurfaceVariant unset; an invalid QColor would not give a usable text
    // colour, so onSurface steps in.
    const QColor muted =
        colors.onSurfaceVariant.isValid() ? colors.onSurfaceVariant : colors.onSurface;
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->addWidget(widget::iconLabel(icon, muted, 18, row));
    auto *name = widget::textLabel(label, 13, false, muted, row);
    layout->addWidget(name, 1);
    // The default argument is an invalid QColor, which means "use the theme's text colour"; a
    // caller passes a real colour just to make one value stand out, as with the target weight.
    auto *shown = widget::textLabel(value, 13, true,
                                    valueColor.isValid() ? valueColor : colors.onSurface, row);
    shown->setObjectName(QStringLiteral("planInfoValue"));
    layout->addWidget(shown);
    return row;
}

// Stacks the rows with a line between neighbours, so four rows get three lines and a single row
// gets none. Adding a row to the layout makes the box its parent, which then owns it.
QWidget *pdRows(const QList<QWidget *> &rows)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The line goes in before each row but the first, which keeps the card's top and bottom edges
    // free of lines.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0)
            layout->addWidget(widget::divider(
                box, widget::DividerLook().withColour(pdLineColour()).framedLine()));
        layout->addWidget(rows.at(i));
    }
    return box;
}

// Chips of the codes switched on whose label the table holds.
QWidget *pdChips(const QJsonValue &map, const LabelTable &table, const QColor &fill,
                 const QColor &text)
{
    // Null tells the caller there is nothing to show, so it can leave out the whole card, title
    // included. A missing key ends here too, as it is not an object.
    if (!map.isObject())
        return nullptr;
    const QJsonObject flags = map.toObject();
    auto *box = new QWidget;
    auto *flow = new widget::FlowLayout(box, 6, 6);
    flow->setContentsMargins(0, 4, 0, 4);
    int count = 0;
    // QJsonObject iterates in key order, so the chips follow the sorted codes and not the order of
    // the label table.
    for (auto it = flags.constBegin(); it != flags.constEnd(); ++it) {
        const std::optional<QString> label = PlanHelper::labelIn(table, it.key());
        // Just a JSON true switches a code on: toBool(false) turns a number such as 1 or a string
        // such as "true" into false. A code without a label is skipped rather than shown raw.
        if (!it.value().toBool(false) || !label)
            continue;
        auto *chip = new QLabel(*label, box);
        chip->setStyleSheet(
            QStringLiteral("background:%1;color:%2;border-radius:10px;padding:3px 10px;")
                .arg(widget::cssColor(fill), widget::cssColor(text)));
        flow->addWidget(chip);
        ++count;
    }
    // An object whose flags are all off, or all unknown to the table, counts as empty. The box has
    // no parent yet, so it must be deleted here or it would leak.
    if (count == 0) {
        delete box;
        return nullptr;
    }
    return box;
}

// Prints the number without decimals, or a lone dash when the value holds none.
QString pdIntOrDash(const QJsonValue &value)
{
    const std::optional<double> number = planNumber(value);
    return number ? fixedText(*number, 0) : QStringLiteral("-");
}

// The unit is appended as given, so it must bring its own leading space, as in " cm", and be
// Latin-1 text. It is left off when there is no number.
QString pdDecimalsOrDash(const QJsonValue &value, int decimals, const char *unit)
{
    const std::optional<double> number = planNumber(value);
    return number ? fixedText(*number, decimals) + QString::fromLatin1(unit) : QStringLiteral("-");
}

// Fixed look of one nutrient line. The label is a translation key, not display text; like the unit
// and icon name it points to a string literal, so nothing here needs freeing.
struct PdNutrient
{
    const char *label;
    const char *unit;
    const char *icon;
    QColor color;
};

// The list is built on the first call and shared afterwards. Its order is tied to pdMain, which
// picks amounts by the same index, so an entry added, removed or moved here needs the same change
// there.
const QList<PdNutrient> &pdNutrients()
{
    static const QList<PdNutrient> list{
        {"kalori", "kcal", "local_fire_department", QColor(0xfb, 0x8c, 0x00)},
        {"protein", "g", "fitness_center", QColor(0xe5, 0x39, 0x35)},
        {"karbonhidrat", "g", "bakery_dining", QColor(0x1e, 0x88, 0xe5)},
        {"yag", "g", "water_drop", QColor(0xff, 0xb3, 0x00)},
    };
    return list;
}

// Gives the amount belonging to entry index of pdNutrients: 0 is kalori and 3 is yag. The index is
// not checked, so it must stay within 0 to 3.
double pdMain(const NutrientTotals &totals, int index)
{
    const double values[] = {totals.kalori, totals.protein, totals.karbonhidrat, totals.yag};
    return values[index];
}

// The four nutrients of a totals card, target against actual, painted in one widget: the
// target in the row colour, the actual green or red. Two such cards stand in the sidebar of
// every plan, rebuilt on each change of it, where labels of their own (six a nutrient, each
// with its style sheet) made and polished most of the sidebar's widgets.
class PdComparisons final : public QWidget
{
public:
    // Holds finished text and colours, so painting needs no knowledge of units or totals.
    // pdTotalsCard fills it by position, so reordering these members would silently swap strings
    // or colours that share a type.
    struct Row
    {
        QString icon;
        QColor iconColor;
        QString label;
        QString target;
        QColor targetColor;
        QString actual;
        QColor actualColor;
    };

    explicit PdComparisons(QList<Row> rows, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_rows(std::move(rows))
    {
        // The vertical policy is Fixed because the rows are painted at computed offsets: a taller
        // widget would only leave blank space below and a shorter one would cut off the last row.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Painted text is not exposed to assistive tools the way labels are, so the same figures
        // are joined into the accessible name: label, target and actual for each row, with rows
        // parted by semicolons.
        QStringList spoken;
        for (const Row &row : std::as_const(m_rows))
            spoken << row.label + QStringLiteral(": ") + Lang::txt(QStringLiteral("hedef")) + u' ' +
                          row.target + QStringLiteral(", ") +
                          Lang::txt(QStringLiteral("gerceklesen")) + u' ' + row.actual;
        setAccessibleName(spoken.join(QStringLiteral("; ")));
    }

    // height() here is this class's own function, the height the rows need, which hides
    // QWidget::height(), the current size. width() in paintEvent is still the widget's real width.
    QSize sizeHint() const override { return {widest(), height()}; }
    // The minimum equals the preferred size, so a layout that honours it does not squeeze the two
    // figure columns into each other.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Colours are fetched at paint time, so a repaint after a theme change picks up the new
        // text and line colours; the row colours were fixed when the card was built.
        const tmpl::ColorScheme &colors = tmpl::getColors();
        QColor muted = colors.onSurface;
        muted.setAlphaF(0.6);
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QFont head = font(13, true);
        const QFont caption = font(11, false);
        const QFont number = font(14, true);
        const QFontMetrics headMetrics(head);
        const QFontMetrics captionMetrics(caption);
        const QFontMetrics numberMetrics(number);
        // The icon pixmap is requested for the screen's pixel ratio, so it stays sharp on scaled
        // displays while its logical size remains kIcon.
        const qreal ratio = devicePixelRatioF();
        // Rectangles are laid out left to right and mirrored for a right-to-left page.
        const auto shown = [this](const QRect &logical) {
            // In a widget 200 wide, an icon at x 0 with width 16 stays there left to right and
            // lands at x 184 right to left. Drawing code should pass logical rectangles through
            // here exactly once.
            return QStyle::visualRect(layoutDirection(), rect(), logical);
        };
        const auto text = [&](const QRect &box, const QFont &font, const QColor &color,
                              const QString &value) {
            painter.setFont(font);
            painter.setPen(color);
            painter.drawText(shown(box), int(Qt::AlignVCenter) | int(Qt::AlignLeft), value);
        };
        // y is the top of the current row. Its steps must add up to what height() returns, or the
        // last rows would be clipped or leave a gap.
        int y = 0;
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            const Row &row = m_rows.at(i);
            if (i > 0) {
                y += kSpacing;
                // The line is one pixel high in the middle of its three-pixel band: 3 / 2 is 1, so
                // one pixel stays free above and one below. With the spacing on both sides a
                // divider takes 6 + 3 + 6 = 15 pixels.
                painter.fillRect(QRect(0, y + kDividerBand / 2, width(), 1), pdLineColour());
                y += kDividerBand + kSpacing;
            }
            int top = y + kRowMargin;
            // The heading line is as high as the taller of icon and text, the same maximum that
            // rowHeight() uses. With 20-pixel text the 16-pixel icon is moved down by 2 to sit
            // centred.
            const int headHeight = std::max(kIcon, headMetrics.height());
            const QRect icon = shown(QRect(0, top + (headHeight - kIcon) / 2, kIcon, kIcon));
            painter.drawPixmap(icon,
                               tmpl::MaterialIcon::pixmap(row.icon, row.iconColor, kIcon, ratio));
            text(QRect(kIcon + kSpacing, top, width() - kIcon - kSpacing, headHeight), head,
                 colors.onSurface, row.label);
            top += headHeight + kLineGap;
            const int captionHeight = captionMetrics.height();
            const int numberHeight = numberMetrics.height();
            // The actual column is just wide enough for its caption or figure, whichever is wider,
            // and sits against the far edge; the target gets the remaining width. It is measured
            // per row, so the column's start can differ between rows.
            const int right = figureWidth(row.actual, true);
            text(QRect(0, top, width() - right, captionHeight), caption, muted,
                 Lang::txt(QStringLiteral("hedef")));
            text(QRect(0, top + captionHeight + kSpacing, width() - right, numberHeight), number,
                 row.targetColor, row.target);
            text(QRect(width() - right, top, right, captionHeight), caption, muted,
                 Lang::txt(QStringLiteral("gerceklesen")));
            text(QRect(width() - right, top + captionHeight + kSpacing, right, numberHeight),
                 number, row.actualColor, row.actual);
            y += rowHeight();
        }
    }
    void changeEvent(QEvent *event) override
    {
        // The size hints are computed from font metrics, so a new font makes the layout's cached
        // hint stale; updateGeometry() has it asked for again.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
            updateGeometry();
        QWidget::changeEvent(event);
    }

private:
    // These sizes are used by both paintEvent and the measuring functions below. Change spacing
    // through them, since a literal in just one of the two places would break the match between
    // painted and reported size.
    static constexpr int kIcon = 16;
    static constexpr int kSpacing = 6;
    static constexpr int kRowMargin = 4;
    static constexpr int kLineGap = 2;
    //! The band of a framed divider line.
    static constexpr int kDividerBand = 3;

    // Hides QWidget::font(), hence the qualified call inside. Family and style come from the
    // widget, while size and weight are set here, so a new widget font changes the typeface but
    // not the pixel size.
    QFont font(int pixelSize, bool bold) const
    {
        QFont shown = QWidget::font();
        shown.setPixelSize(pixelSize);
        shown.setWeight(bold ? QFont::Bold : QFont::Normal);
        return shown;
    }
    // Width of one figure column: the wider of its 11-pixel caption and its bold 14-pixel value.
    // The flag chooses which caption is measured, so it must match the column the value is painted
    // in.
    int figureWidth(const QString &value, bool actual = false) const
    {
        return std::max(QFontMetrics(font(11, false))
                            .horizontalAdvance(Lang::txt(actual ? QStringLiteral("gerceklesen")
                                                                : QStringLiteral("hedef"))),
                        QFontMetrics(font(14, true)).horizontalAdvance(value));
    }
    // Finds the width at which no row is cut: per row, the larger of icon plus label and the two
    // figure columns with a gap. Columns of 50 and 70 need 50 + 6 + 70 = 126, so a label line of
    // 140 would decide.
    int widest() const
    {
        int widest = 0;
        for (const Row &row : m_rows) {
            widest =
                std::max(widest, kIcon + kSpacing +
                                     QFontMetrics(font(13, true)).horizontalAdvance(row.label));
            widest = std::max(widest,
                              figureWidth(row.target) + kSpacing + figureWidth(row.actual, true));
        }
        return widest;
    }
    // With four rows of 62 pixels this gives 4 * 62 + 3 * 15 = 293. The max keeps an empty list at
    // 0 instead of a negative height.
    int height() const
    {
        const int rows = int(m_rows.size());
        return rows * rowHeight() + std::max(0, rows - 1) * (2 * kSpacing + kDividerBand);
    }
    // Mirrors the vertical steps of paintEvent. For font heights of 15, 13 and 17 it is 8 + 16 + 2
    // + 13 + 6 + 17 = 62, where the 8 is the margin above and below and the 16 is the icon, taller
    // than the heading text.
    int rowHeight() const
    {
        return 2 * kRowMargin + std::max(kIcon, QFontMetrics(font(13, true)).height()) + kLineGap +
               QFontMetrics(font(11, false)).height() + kSpacing +
               QFontMetrics(font(14, true)).height();
    }

    // Set in the constructor and only read afterwards, so new figures need a new widget.
    QList<Row> m_rows;
};

// Lists the finer nutrients of a totals card, target before actual. What appears is decided by the
// targets alone: an amount that was eaten but has no target is not listed.
QWidget *pdDetailBox(const NutrientTotals &target, const NutrientTotals &actual)
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("planDetailBox"));
    // The id selector limits the background and the rounded corners to this frame; a bare
    // declaration would be inherited by the labels inside it.
    box->setStyleSheet(QStringLiteral("#planDetailBox{background:#f5f5f5;border-radius:8px;}"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    const struct
    {
        const char *label;
        double target;
        double actual;
        QColor color;
    } rows[] = {{"seker", target.seker, actual.seker, QColor(0xd8, 0x1b, 0x60)},
                {"lif", target.lif, actual.lif, QColor(0x43, 0xa0, 0x47)},
                {"doymus_yag", target.doymusYag, actual.doymusYag, QColor(0xf4, 0x51, 0x1e)},
                {"trans_yag", target.transYag, actual.transYag, QColor(0xb7, 0x1c, 0x1c)}};
    // The heading is added only if at least one of the four has a target above zero, so it does
    // not stand over an empty list.
    bool any = false;
    for (const auto &row : rows)
        any = any || row.target > 0;
    if (any) {
        column->addWidget(widget::textLabel(Lang::txt(QStringLiteral("detayli_degerler")), 12, true,
                                            QColor(0x54, 0x6e, 0x7a), box));
        for (const auto &row : rows) {
            if (row.target <= 0)
                continue;
            auto *line = new QHBoxLayout;
            line->addWidget(widget::textLabel(Lang::txt(QString::fromLatin1(row.label)), 12, false,
                                              row.color, box),
                            1);
            // Target and actual are separate labels because each has its own colour: the target
            // keeps the nutrient's, the actual takes the comparison colour. The unit is written
            // once, after the actual.
            line->addWidget(widget::textLabel(fixedText(row.target, 1), 12, true, row.color, box));
            line->addWidget(
                widget::textLabel(QStringLiteral(" / "), 12, false, QColor(0x61, 0x61, 0x61), box));
            line->addWidget(widget::textLabel(fixedText(row.actual, 1) + QStringLiteral(" g"), 12,
                                              true, comparisonColor(row.actual, row.target), box));
            column->addLayout(line);
        }
    }
    // Shared by vitamins and minerals, which differ in title, colour and label lookup. It captures
    // by reference and runs only within this function, so box and column are still valid when it
    // is called.
    const auto micros = [&](const char *title, const QColor &color,
                            const QList<QPair<QString, double>> &targets,
                            const QList<QPair<QString, double>> &actuals, bool vitamins) {
        if (targets.isEmpty())
            return;
        column->addWidget(
            widget::textLabel(Lang::txt(QString::fromLatin1(title)), 12, true, color, box));
        auto *chips = new QWidget(box);
        auto *flow = new widget::FlowLayout(chips, 4, 4);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const auto &entry : targets) {
            // Actual amounts are looked up by the target's code, so the two lists need not have
            // the same order or length.
            const double got = NutrientTotals::amountOf(actuals, entry.first);
            // Only an amount above the target turns the border red: with a target of 10, 10 keeps
            // the group's colour and 10.5 does not.
            const QColor shown = got > entry.second ? kPdRed : color;
            const QString label = vitamins ? PlanHelper::getVitaminText(entry.first)
                                           : PlanHelper::getMineralText(entry.first);
            auto *chip =
                new QLabel(label + QStringLiteral(": ") + fixedText(entry.second, 1) +
                               QStringLiteral(" / ") + fixedText(got, 1) + QStringLiteral(" mg"),
                           chips);
            chip->setObjectName(QStringLiteral("planMicroChip"));
            chip->setStyleSheet(
                QStringLiteral("border:1px solid %1;border-radius:8px;padding:2px 6px;")
                    .arg(widget::cssColor(shown)));
            flow->addWidget(chip);
        }
        column->addWidget(chips);
    };
    micros("vitaminler", QColor(0x8e, 0x24, 0xaa), target.vitamins, actual.vitamins, true);
    micros("mineraller", QColor(0x00, 0x89, 0x7b), target.minerals, actual.minerals, false);
    return box;
}

// Builds one totals card in the open or closed form the caller asks for. The card keeps no open
// flag itself: the button only calls toggle, and the new form appears when the card is rebuilt
// with the other value of open. The name is also the stem for child names, such as planTotalsRows
// and planTotalsToggle.
QWidget *pdTotalsCard(const QString &title, const QString &subtitle, const NutrientTotals &target,
                      const NutrientTotals &actual, bool open, std::function<void()> toggle,
                      const QString &name)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *content = new QWidget;
    content->setObjectName(name);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    if (!subtitle.isEmpty())
        column->addWidget(widget::textLabel(subtitle, 12, false, colors.onSurface, content));
    QList<PdComparisons::Row> rows;
    for (int i = 0; i < pdNutrients().size(); ++i) {
        const PdNutrient &n = pdNutrients().at(i);
        const QString unit = u' ' + QString::fromLatin1(n.unit);
        // Filled in the member order of Row: target before actual. comparisonColor takes them the
        // other way round, actual first, so take care when editing these lines.
        rows.append({QString::fromLatin1(n.icon), n.color, Lang::txt(QString::fromLatin1(n.label)),
                     fixedText(pdMain(target, i), 0) + unit, n.color,
                     fixedText(pdMain(actual, i), 0) + unit,
                     comparisonColor(pdMain(actual, i), pdMain(target, i))});
    }
    auto *comparisons = new PdComparisons(std::move(rows), content);
    comparisons->setObjectName(name + QStringLiteral("Rows"));
    column->addWidget(comparisons);
    // Without detail targets there is no toggle either, so an open flag left over from earlier has
    // no effect.
    if (target.hasDetails()) {
        auto *button = widget::flatButton(
            Lang::txt(open ? QStringLiteral("detaylari_gizle") : QStringLiteral("detaylari_gor")),
            QColor(0xee, 0xee, 0xee), colors.primary, content,
            open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
        button->setObjectName(name + QStringLiteral("Toggle"));
        // The callback is copied into the connection because the parameter is gone by the time of
        // a click. With content as context the connection ends when the card's content is
        // destroyed.
        QObject::connect(button, &QPushButton::clicked, content, [toggle] { toggle(); });
        column->addWidget(button);
        if (open)
            column->addWidget(pdDetailBox(target, actual));
    }
    return planCard(title, QStringLiteral("restaurant"), colors.primary, content);
}

} // namespace

// Takes over content, which must not be null, and returns a card without a parent, so the caller
// has to put it into a layout or own it. Callers can therefore build content parentless and forget
// it afterwards.
QWidget *planCard(const QString &title, const QString &icon, const QColor &color, QWidget *content)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(4, 4, 4, 4);
    auto *head = new QHBoxLayout;
    head->addWidget(widget::iconLabel(icon, color, 20, body));
    auto *label = widget::textLabel(title, 15, true, tmpl::getColors().onSurface, body);
    // Titles can be names typed for a group, so a long one wraps instead of widening the card.
    label->setWordWrap(true);
    head->addWidget(label, 1);
    column->addLayout(head);
    content->setParent(body);
    column->addWidget(content);
    widget::SContentPrimaryContainer::Options options;
    // The bottom margin separates stacked cards, so the columns holding them need no spacing for
    // it.
    options.margin = QMargins(0, 0, 0, 10);
    return new widget::SContentPrimaryContainer(body, options);
}

QWidget *planInfoTab(const PlanDetayState &state)
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("planInfoTab"));
    auto *column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 8, 0, 0);
    // Before a plan is loaded the caller still gets a valid, named, empty widget and needs no null
    // check.
    if (!state.plan())
        return tab;
    const QJsonObject &plan = *state.plan();
    // A missing key or a value that is not a string gives an empty string. The lambda holds a
    // reference into the state's plan, so it must not be stored beyond this function.
    const auto code = [&plan](const char *key) {
        return plan.value(QString::fromLatin1(key)).toString();
    };

    QList<QWidget *> personal{
        pdRow(QStringLiteral("cake"), Lang::txt(QStringLiteral("yas")),
              pdIntOrDash(plan.value(QStringLiteral("age")))),
        pdRow(QStringLiteral("person"), Lang::txt(QStringLiteral("cinsiyet")),
              PlanHelper::getGenderText(code("gender"))),
        pdRow(QStringLiteral("height"), Lang::txt(QStringLiteral("boy")),
              pdDecimalsOrDash(plan.value(QStringLiteral("height")), 0, " cm")),
        pdRow(QStringLiteral("monitor_weight"), Lang::txt(QStringLiteral("kilo")),
              pdDecimalsOrDash(plan.value(QStringLiteral("weight")), 1, " kg"))};
    // The test asks whether a number is present, not whether it is above zero. The rows above show
    // a dash when their value is missing, whereas this row is left out.
    if (planNumber(plan.value(QStringLiteral("targetWeight"))))
        personal.append(pdRow(
            QStringLiteral("flag"), Lang::txt(QStringLiteral("hedef_kilo")),
            pdDecimalsOrDash(plan.value(QStringLiteral("targetWeight")), 1, " kg"), kPdGreen));
    column->addWidget(planCard(Lang::txt(QStringLiteral("kisisel_bilgiler")),
                               QStringLiteral("person"), QColor(0x1e, 0x88, 0xe5),
                               pdRows(personal)));
    // pdChips returns null when no known condition is switched on, and then the card is skipped as
    // a whole.
    if (QWidget *chips = pdChips(plan.value(QStringLiteral("healthConditions")),
                                 PlanHelper::getHealthConditionLabels(), QColor(0xff, 0xeb, 0xee),
                                 QColor(0xb7, 0x1c, 0x1c)))
        column->addWidget(planCard(Lang::txt(QStringLiteral("saglik_durumu")),
                                   QStringLiteral("medical_services"), kPdRed, chips));
    column->addWidget(planCard(
        Lang::txt(QStringLiteral("diyet_detaylari")), QStringLiteral("restaurant"),
        QColor(0x00, 0x89, 0x7b),
        pdRows({pdRow(QStringLiteral("track_changes"), Lang::txt(QStringLiteral("hedef")),
                      PlanHelper::getGoalText(code("goal"))),
                pdRow(QStringLiteral("menu_book"), Lang::txt(QStringLiteral("diyet_tipi")),
                      PlanHelper::getDietTypeText(code("dietType"))),
                pdRow(QStringLiteral("public"), Lang::txt(QStringLiteral("mutfak_tercihi")),
                      PlanHelper::getCuisineText(code("cuisinePreference"))),
                pdRow(QStringLiteral("restaurant"), Lang::txt(QStringLiteral("ogun_sayisi")),
                      pdIntOrDash(plan.value(QStringLiteral("mealCount"))))})));
    column->addWidget(planCard(
        Lang::txt(QStringLiteral("aktivite_bilgileri")), QStringLiteral("fitness_center"),
        QColor(0xfb, 0x8c, 0x00),
        pdRows(
            {pdRow(QStringLiteral("directions_run"), Lang::txt(QStringLiteral("aktivite_seviyesi")),
                   PlanHelper::getActivityText(code("activityLevel"))),
             pdRow(QStringLiteral("work"), Lang::txt(QStringLiteral("is_tipi")),
                   PlanHelper::getJobTypeText(code("jobType"))),
             pdRow(QStringLiteral("water_drop"), Lang::txt(QStringLiteral("gunluk_su")),
                   pdDecimalsOrDash(plan.value(QStringLiteral("waterIntake")), 1, " lt"))})));
    if (QWidget *chips =
            pdChips(plan.value(QStringLiteral("preferences")), PlanHelper::getPreferenceLabels(),
                    QColor(0xf3, 0xe5, 0xf5), QColor(0x6a, 0x1b, 0x9a)))
        column->addWidget(planCard(Lang::txt(QStringLiteral("tercihler")), QStringLiteral("star"),
                                   QColor(0x8e, 0x24, 0xaa), chips));
    const QString notes = code("description");
    if (!notes.isEmpty()) {
        // Made without a parent because planCard adopts it.
        auto *text = widget::textLabel(notes, 13, false, tmpl::getColors().onSurface, nullptr);
        text->setWordWrap(true);
        column->addWidget(planCard(Lang::txt(QStringLiteral("aciklama")), QStringLiteral("notes"),
                                   QColor(0x75, 0x75, 0x75), text));
    }
    // The stretch takes the spare height, so the cards stay together at the top.
    column->addStretch(1);
    return tab;
}

// The state is taken as non-const because the detail toggles change it later. The actions are
// copied one by one into the click handlers, so the struct itself may go once this returns.
QWidget *planSidebar(PlanDetayState &state, const PlanSidebarActions &actions)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("planSidebar"));
    auto *column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    if (!state.plan())
        return bar;
    const QJsonObject &plan = *state.plan();

    auto *summary = new QWidget;
    auto *lines = new QVBoxLayout(summary);
    lines->setContentsMargins(0, 0, 0, 0);
    // Removed is tested first for both text and colour, so a plan that is both removed and
    // completed is shown as cancelled. The stored status matters only when neither holds.
    if (state.isRemoved() || state.isCompleted()) {
        auto *status =
            widget::textLabel(Lang::txt(state.isRemoved() ? QStringLiteral("plan_iptal_edilmis")
                                                          : QStringLiteral("plan_tamamlandi")),
                              13, true, state.isRemoved() ? kPdRed : kPdGreen, summary);
        status->setObjectName(QStringLiteral("planStatus"));
        lines->addWidget(status);
        lines->addWidget(widget::divider(
            summary, widget::DividerLook().withColour(pdLineColour()).framedLine()));
    } else {
        // A missing or non-string status counts as active. Any other string than "active", for
        // instance "paused", gives the grey passive chip.
        const QString stored =
            plan.value(QStringLiteral("status")).toString(QStringLiteral("active"));
        const bool active = stored == QLatin1StringView("active");
        auto *chip = new QLabel(QStringLiteral("● ") + Lang::txt(active ? QStringLiteral("aktif")
                                                                        : QStringLiteral("pasif")),
                                summary);
        chip->setObjectName(QStringLiteral("planStatus"));
        chip->setAlignment(Qt::AlignCenter);
        chip->setStyleSheet(
            QStringLiteral("background:%1;border:1px solid %2;border-radius:12px;padding:4px;")
                .arg(active ? QStringLiteral("#e8f5e9") : QStringLiteral("#f5f5f5"),
                     widget::cssColor(active ? kPdGreen : QColor(0xbd, 0xbd, 0xbd))));
        lines->addWidget(chip);
    }
    const QString name = plan.value(QStringLiteral("name")).toString();
    auto *title =
        widget::textLabel(name.isEmpty() ? Lang::txt(QStringLiteral("isimsiz_plan")) : name, 16,
                          true, colors.onSurface, summary);
    title->setWordWrap(true);
    lines->addWidget(title);
    const QString goal = plan.value(QStringLiteral("goal")).toString();
    if (!goal.isEmpty())
        lines->addWidget(
            widget::textLabel(PlanHelper::getGoalText(goal), 14, true, colors.primary, summary));
    const std::optional<double> days = planNumber(plan.value(QStringLiteral("durationDays")));
    lines->addWidget(
        widget::textLabel(Lang::txt(QStringLiteral("sure")) + QStringLiteral(": ") +
                              (days ? fixedText(*days, 0) + u' ' + Lang::txt(QStringLiteral("gun"))
                                    : QStringLiteral("-")),
                          12, false, colors.onSurface, summary));
    // The date range opens the start-date change, for every plan.
    QPushButton *range = widget::flatButton(
        planDateText(plan.value(QStringLiteral("startDate"))) + QStringLiteral(" - ") +
            planDateText(plan.value(QStringLiteral("expiryDate"))),
        Qt::transparent, colors.primary, summary, QStringLiteral("event"));
    range->setObjectName(QStringLiteral("planDateRange"));
    // An empty callback makes the click do nothing; calling an empty std::function would throw
    // std::bad_function_call.
    QObject::connect(range, &QPushButton::clicked, summary, [start = actions.startDate] {
        if (start)
            start();
    });
    lines->addWidget(range);
    // One of the two weights is enough for the block. With a start of 82.5 and no target, the
    // right side reads "- kg".
    if (planNumber(plan.value(QStringLiteral("weight"))) ||
        planNumber(plan.value(QStringLiteral("targetWeight")))) {
        lines->addWidget(widget::divider(
            summary, widget::DividerLook().withColour(pdLineColour()).framedLine()));
        lines->addWidget(widget::textLabel(Lang::txt(QStringLiteral("kilo_bilgisi")), 12, true,
                                           colors.onSurface, summary));
        auto *weights = new QHBoxLayout;
        auto *start = widget::textLabel(Lang::txt(QStringLiteral("baslangic")) + u'\n' +
                                            pdKg(plan.value(QStringLiteral("weight"))),
                                        13, true, colors.onSurface, summary);
        start->setObjectName(QStringLiteral("planStartWeight"));
        weights->addWidget(start);
        weights->addStretch(1);
        weights->addWidget(
            widget::iconLabel(QStringLiteral("arrow_forward"), colors.onSurface, 18, summary));
        weights->addStretch(1);
        auto *target = widget::textLabel(Lang::txt(QStringLiteral("hedef")) + u'\n' +
                                             pdKg(plan.value(QStringLiteral("targetWeight"))),
                                         13, true, kPdGreen, summary);
        target->setObjectName(QStringLiteral("planTargetWeight"));
        weights->addWidget(target);
        lines->addLayout(weights);
    }
    column->addWidget(planCard(Lang::txt(QStringLiteral("beslenme_plani")), QStringLiteral("eco"),
                               colors.primary, summary));

    // The handlers below may outlive the state. QPointer turns null when the state is destroyed,
    // so a late click does nothing instead of reaching a dead object.
    QPointer<PlanDetayState> self(&state);
    // The group card needs both a selected group and the content tab; on another tab the sidebar
    // shows only the plan totals. The group pointer is used only while building and is not
    // captured by the handler.
    if (const QJsonObject *group = state.selectedGroup();
        group && state.selectedTab() == PlanDetayState::ContentTab) {
        const QString groupName = group->value(QStringLiteral("name")).toString();
        column->addWidget(pdTotalsCard(
            groupName.isEmpty() ? Lang::txt(QStringLiteral("gunluk_toplam")) : groupName, QString(),
            state.groupTarget(), state.groupActual(), state.showGroupDetails(),
            [self] {
                if (self)
                    self->toggleGroupDetails();
            },
            QStringLiteral("planGroupTotals")));
    }
    // A plan without items has nothing to add up, so its totals card is left out. The subtitle is
    // the number of groups.
    if (!state.items().isEmpty())
        column->addWidget(pdTotalsCard(
            Lang::txt(QStringLiteral("plan_toplam")),
            QString::number(state.planGroups().size()) + u' ' + Lang::txt(QStringLiteral("grup")),
            state.planTarget(), state.planActual(), state.showPlanDetails(),
            [self] {
                if (self)
                    self->togglePlanDetails();
            },
            QStringLiteral("planTotals")));

    auto *buttons = new QWidget;
    auto *stack = new QVBoxLayout(buttons);
    stack->setContentsMargins(0, 0, 0, 0);
    // Complete: an open plan whose start has come (or that has no start date).
    const std::optional<QDateTime> start = planDate(plan.value(QStringLiteral("startDate")));
    // The clock is read once, while building: a plan starting at 09:00 that is drawn at 08:59 gets
    // the button only with a later rebuild. A start equal to the current time already counts.
    if (state.isOpen() && (!start || QDateTime::currentDateTime() >= *start)) {
        auto *complete = widget::flatButton(Lang::txt(QStringLiteral("plani_tamamla")), kPdGreen,
                                            Qt::white, buttons, QStringLiteral("check_circle"));
        complete->setObjectName(QStringLiteral("planComplete"));
        QObject::connect(complete, &QPushButton::clicked, buttons, [done = actions.complete] {
            if (done)
                done();
        });
        stack->addWidget(complete);
    }
    if (state.isOpen()) {
        auto *edit = widget::flatButton(Lang::txt(QStringLiteral("plani_duzenle")), colors.primary,
                                        colors.onPrimary, buttons, QStringLiteral("edit"));
        edit->setObjectName(QStringLiteral("planEdit"));
        QObject::connect(edit, &QPushButton::clicked, buttons, [edit = actions.edit] { edit(); });
        stack->addWidget(edit);
    }
    auto *print = widget::flatButton(Lang::txt(QStringLiteral("plani_yazdir")), Qt::transparent,
                                     colors.primary, buttons, QStringLiteral("print"));
    print->setObjectName(QStringLiteral("planPrint"));
    // setStyleSheet replaces the whole sheet, so the button's existing one is put first and the
    // border rule appended; passing the rule alone would lose the flat look.
    print->setStyleSheet(
        print->styleSheet() +
        QStringLiteral("QPushButton{border:1px solid %1;}").arg(widget::cssColor(colors.primary)));
    QObject::connect(print, &QPushButton::clicked, buttons, [printing = actions.print] {
        if (printing)
            printing();
    });
    stack->addWidget(print);
    // Depends only on the plan not being removed, so a completed plan can still be deleted
    // although its complete and edit buttons are gone.
    if (!state.isRemoved()) {
        auto *cancel =
            widget::flatButton(Lang::txt(QStringLiteral("plani_sil")), QColor(0xff, 0xeb, 0xee),
                               kPdRed, buttons, QStringLiteral("delete"));
        cancel->setObjectName(QStringLiteral("planCancel"));
        QObject::connect(cancel, &QPushButton::clicked, buttons,
                         [cancel = actions.cancel] { cancel(); });
        stack->addWidget(cancel);
    }
    if (stack->count() > 0)
        column->addWidget(planCard(Lang::txt(QStringLiteral("islemler")),
                                   QStringLiteral("settings"), colors.primary, buttons));
    else
        delete buttons;
    column->addStretch(1);
    return bar;
}

} // namespace diyetisyen
