/*
 * Shows the part of a sale form where a monthly card plan and the card to charge are entered, and
 * keeps it in step with one AbonePaketTanimlaNotifier. The constructor builds all three views
 * once; refresh() then decides from the state which one is visible and copies the state's values
 * into the widgets. Input goes the other way: handlers write into the state, and its changed
 * signal brings refresh() round again. Saved cards are asked for per branch and account, and
 * m_cardsFor remembers the pair last asked for, so that refreshes do not repeat the request. That
 * key has to be set before the state is told of a new account or switch.
 */
#include "module/abonelik/view/page/sale_card_plan_section.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "template/icon/material_icon.h"
#include "template/theme/s_alert.h"
#include "widget/container/containers.h"
#include "widget/container/decorated_box.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/card_input.h"
#include "widget/input/input_formatters.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace abonelik {

using core::Lang;
using core::ServerRecord;
namespace card = widget::card;

namespace {

// Also the spacing of the full form's column, so buildFullForm() takes it off the extra spacing it
// adds by hand.
constexpr int cardPlanGap = 16;
constexpr int cardPlanFieldRadius = 10;
constexpr int cardPlanPanelRadius = 16;
constexpr int cardPlanSavedListHeight = 400;
constexpr int cardPlanSavedRowHeight = 58;
constexpr int cardPlanFadeMs = 300;

//! The frame of every input of the section: surface colour, a thin outline at 40 % opacity and
//! rounded corners; it follows the theme at paint time.
class CardPlanBox final : public widget::DecoratedBox
{
public:
    CardPlanBox(qreal radius, QMargins padding, QWidget *parent)
        : widget::DecoratedBox(QMargins(), padding, parent)
        , m_radius(radius)
    {
        column()->setSpacing(6);
    }
    void add(QWidget *child) { column()->addWidget(child); }
    void addStretch() { column()->addStretch(1); }

    widget::BoxDecoration decoration() const override
    {
        const widget::SchemeColors colors = widget::style::scheme();
        widget::BoxDecoration d;
        d.color = colors.surface;
        d.radius = m_radius;
        // A theme without a valid outline colour gets a gray one, so the frame stays visible.
        d.borderColor = widget::style::withOpacity(
            colors.outline.isValid() ? colors.outline : QColor(Qt::gray), 0.4);
        d.borderWidth = 1;
        return d;
    }

private:
    qreal m_radius;
};

//! A row of the method choice: a click anywhere on it picks it.
class CardPlanMethodRow final : public QFrame
{
public:
    // The callback must hold something callable, since the mouse handler calls it without testing
    // it.
    CardPlanMethodRow(std::function<void()> onPick, QWidget *parent)
        : QFrame(parent)
        , m_onPick(std::move(onPick))
    {
        setCursor(Qt::PointingHandCursor);
        // The style sheet below selects by this name. QLabel is a QFrame too, so a plain QFrame
        // rule would also paint the labels inside the row.
        setObjectName(QStringLiteral("cardPlanMethodRow"));
    }
    void setHighlighted(bool on)
    {
        const widget::SchemeColors colors = widget::style::scheme();
        // The colour is worked into the sheet at the time of the call, so a row takes on a new
        // theme colour when it is highlighted again.
        setStyleSheet(
            on ? QStringLiteral("QFrame#cardPlanMethodRow{background:%1;"
                                "border-radius:12px;}")
                     .arg(widget::cssColor(widget::style::withOpacity(colors.primary, 0.08)))
               : QStringLiteral("QFrame#cardPlanMethodRow{background:transparent;}"));
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Qt sends the release to the widget that was pressed, wherever the pointer is by then.
        // The test on rect() lets the user drag off the row to give up the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onPick();
        // The row is still used after the pick, so the callback must not delete it directly.
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onPick;
};

//! A small square in a brand's colour with a white card icon.
QPixmap cardPlanBrandSquare(const QString &brand, int size, qreal ratio)
{
    // The pixmap is made in device pixels but painted in logical units: size 34 at a ratio of 2
    // gives 68 x 68 pixels, while the coordinates below still run from 0 to 34.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content; without this the corners outside the rounded path would
    // show it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, size, size), size / 5.0, size / 5.0);
    painter.fillPath(path, card::cardBrandColor(brand));
    // For size 34 the icon is 22 units in whole numbers and starts at (34 - 22) / 2 = 6; for size
    // 18 it is 12 and starts at 3.
    const int iconSize = size * 2 / 3;
    painter.drawPixmap(
        QPointF((size - iconSize) / 2.0, (size - iconSize) / 2.0),
        tmpl::MaterialIcon::pixmap(QStringLiteral("credit_card"), Qt::white, iconSize, ratio));
    return pixmap;
}

//! The rows of the open saved-card list: the brand square, brand and kind in bold, the masked
//! number as a badge, and under them the holder and the expiry.
class CardPlanSavedCardDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Holds the card's whole JSON object. refreshSavedCards() stores it for each item and paint()
    // reads it back, so the two must use the same role.
    static constexpr int cardRole = Qt::UserRole + 1;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // The fixed height matters beyond this row: the number of visible items is worked out from
        // the same constant, and paint() places its lines for it.
        return {option.rect.width(), cardPlanSavedRowHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const widget::SchemeColors colors = widget::style::scheme();
        // The row is drawn from the stored card rather than from the item's text, which is just a
        // short label.
        const card::SavedCard saved =
            card::readSavedCard(index.data(cardRole).value<QJsonObject>());
        // The view uses one painter for its rows, so the font, pen and render hint set here are
        // put back by restore() at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (option.state & (QStyle::State_MouseOver | QStyle::State_Selected))
            painter->fillRect(option.rect, widget::style::withOpacity(colors.primary, 0.1));
        const bool rtl = option.direction == Qt::RightToLeft;
        // Of the 58 units of height 46 remain: 20 for the title line at the top and 18 for the
        // holder line near the bottom.
        const QRect row = option.rect.adjusted(10, 6, -10, -6);
        // Positions are worked out left to right and mirrored for right-to-left.
        const auto place = [&](QRect box) {
            // QRect::right() is the last pixel inside, so the sum of the row's two edges minus the
            // box's right edge is the mirrored left edge. In a row from 10 to 309, a box from 10
            // to 43 moves to 10 + 309 - 43 = 276 and ends at 309.
            return rtl ? QRect(row.left() + row.right() - box.right(), box.top(), box.width(),
                               box.height())
                       : box;
        };
        const int square = 34;
        const QRect squareBox(row.left(), row.center().y() - square / 2, square, square);
        painter->drawPixmap(
            place(squareBox),
            cardPlanBrandSquare(saved.brand, square, painter->device()->devicePixelRatioF()));
        const int textLeft = squareBox.right() + 12;
        const QColor text = colors.textColor();

        const QString badge = card::maskedCardNumber(saved.last4);
        const QFont badgeFont = widget::style::font(12, 600);
        // The 14 extra units leave 7 on each side of the centred number.
        const int badgeWidth = QFontMetrics(badgeFont).horizontalAdvance(badge) + 14;
        const QRect badgeBox(row.right() - badgeWidth, row.top(), badgeWidth, 20);

        const QFont titleFont = widget::style::font(14, 700);
        // The title gets what the badge leaves, less a gap of 8. A long title is cut with an
        // ellipsis and never runs under the badge.
        const QRect titleBox(textLeft, row.top(), badgeBox.left() - 8 - textLeft, 20);
        painter->setFont(titleFont);
        painter->setPen(text);
        const Qt::Alignment start = rtl ? Qt::AlignRight : Qt::AlignLeft;
        painter->drawText(place(titleBox), int(start | Qt::AlignVCenter),
                          QFontMetrics(titleFont).elidedText(card::savedCardTitle(saved),
                                                             Qt::ElideRight, titleBox.width()));

        QPainterPath badgePath;
        // A radius of 10 is half the badge's height of 20, which makes its ends round.
        badgePath.addRoundedRect(QRectF(place(badgeBox)), 10, 10);
        painter->fillPath(badgePath, widget::style::withOpacity(colors.primary, 0.15));
        painter->setFont(badgeFont);
        // Digits and stars read left to right in every language ("****4242", never "4242****").
        painter->drawText(place(badgeBox), int(Qt::AlignCenter | Qt::TextForceLeftToRight), badge);

        const QFont lineFont = widget::style::font(12, 400);
        painter->setFont(lineFont);
        painter->setPen(widget::style::withOpacity(text, 0.75));
        const QFontMetrics lineMetrics(lineFont);
        const int expiryWidth = lineMetrics.horizontalAdvance(saved.expiry);
        const QRect expiryBox(row.right() - expiryWidth, row.bottom() - 18, expiryWidth, 18);
        // The expiry is measured first and keeps its full width; the holder's name gets the rest
        // and is shortened when it does not fit.
        const QRect ownerBox(textLeft, row.bottom() - 18, expiryBox.left() - 8 - textLeft, 18);
        painter->drawText(place(ownerBox), int(start | Qt::AlignVCenter),
                          lineMetrics.elidedText(saved.owner, Qt::ElideRight, ownerBox.width()));
        painter->drawText(place(expiryBox),
                          int(start | Qt::AlignVCenter | Qt::TextForceLeftToRight), saved.expiry);
        painter->restore();
    }
};

//! A heading of the form: an icon and a bold title.
QWidget *cardPlanHeading(const QString &iconName, const QString &title, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const QColor color = widget::style::scheme().textColor();
    layout->addWidget(widget::iconLabel(iconName, color, 22, row));
    auto *label = widget::textLabel(title, 18, true, color, row);
    label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    layout->addWidget(label, 1);
    return row;
}

// Starts hidden, so a field without an error leaves no empty line in its box. cardPlanShowError()
// makes the label visible once there is text.
QLabel *cardPlanErrorLabel(QWidget *parent)
{
    auto *label = widget::textLabel(QString(), 12, false, widget::style::scheme().error, parent);
    label->setWordWrap(true);
    label->hide();
    return label;
}

// An empty text means no error and hides the label, so callers can pass on whatever the state
// holds without a test of their own.
void cardPlanShowError(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

// Keeps the order of the records. refreshPosDropDowns() compares these ids with the ones it last
// showed to see whether a drop-down has to be filled again.
QStringList cardPlanRecordIds(const QList<ServerRecord> &records)
{
    QStringList ids;
    ids.reserve(records.size());
    for (const ServerRecord &record : records)
        ids.append(widget::parseRecordId(record));
    return ids;
}

//! Fades `widget` in over a short time, as a newly shown form.
void cardPlanFadeIn(QWidget *widget)
{
    auto *effect = new QGraphicsOpacityEffect(widget);
    // Set before the effect is attached, so the form is not drawn once at full strength before the
    // fade begins.
    effect->setOpacity(0.0);
    // The widget takes ownership of the effect and drops the one it had before.
    widget->setGraphicsEffect(effect);
    auto *animation = new QPropertyAnimation(effect, "opacity", widget);
    animation->setDuration(cardPlanFadeMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // Setting no effect deletes this one, so the form is drawn directly again after the fade. With
    // the widget as the context object, the lambda does not run once the widget is gone.
    QObject::connect(animation, &QPropertyAnimation::finished, widget,
                     [widget] { widget->setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

// Picks the view from the state alone, without touching a widget. With accounts to choose from, a
// plan that is off gives SwitchOnly; switched on without a chosen account it gives PosOnly; and
// with an account chosen it gives Full. Switching the plan off leads back from either of the last
// two.
SaleCardPlanSection::View SaleCardPlanSection::viewFor(const AbonePaketTanimlaNotifier &state)
{
    // An upgrade request carries no card plan and the page has no member to charge: a plan
    // offered there would be dropped without a word.
    if (state.yukseltme)
        return View::Hidden;
    // With the plan off there is something to offer only when at least one account exists.
    if (!state.sanalPosAktif)
        return state.sanalPoslar.isEmpty() ? View::Hidden : View::SwitchOnly;
    return state.sanalPos ? View::Full : View::PosOnly;
}

// Day and month are written without leading zeros: day 5 of month 3 gives a text that begins with
// 5-3-, not 05-03-.
QString SaleCardPlanSection::startDayText(QDate day)
{
    return QStringLiteral("%1-%2-%3").arg(day.day()).arg(day.month()).arg(day.year());
}

// The state must not be null: it is read right here, before the tests that the handlers make. The
// order below matters too, as the build methods hand out the text controllers and refresh() uses
// the widgets of all three views.
SaleCardPlanSection::SaleCardPlanSection(AbonePaketTanimlaNotifier *state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("saleCardPlanSection"));
    // The typed plan inputs start from what the state holds, so a section built again shows
    // the plan the state keeps.
    const sale::CardPlan &plan = state->cardPlan;
    // Starts empty because placeStartDate() writes the plan's start into it during the first
    // refresh.
    m_startText = new widget::TextController({}, this);
    // A count of zero means nothing was entered yet and is shown as 1. The amounts below are left
    // empty at zero instead, so that their hint shows.
    m_countText = new widget::TextController(
        plan.chargeCount > 0 ? QString::number(plan.chargeCount) : QStringLiteral("1"), this);
    m_firstText = new widget::TextController(
        plan.firstAmount.isZero() ? QString() : plan.firstAmount.toString(), this);
    m_recurringText = new widget::TextController(
        plan.recurringAmount.isZero() ? QString() : plan.recurringAmount.toString(), this);
    m_emailText = new widget::TextController(state->email, this);
    m_numberText = new widget::TextController(state->kart.number, this);
    m_expiryText = new widget::TextController(state->kart.expiry, this);
    m_cvvText = new widget::TextController(state->kart.cvv, this);
    m_holderText = new widget::TextController(state->kart.holder, this);

    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_loneSwitchView = buildLoneSwitch();
    m_lonePosView = buildLonePos();
    m_fullView = buildFullForm();
    // The views share one column and all start hidden; refresh() shows at most one of them. A
    // hidden widget takes no room in the layout, so the section is as tall as the view in use.
    for (QWidget *view : {m_loneSwitchView, m_lonePosView, m_fullView}) {
        view->setParent(content);
        view->hide();
        column->addWidget(view);
    }
    auto *frame = new widget::SContentPrimaryContainer(content, {}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    connect(state, &core::ChangeNotifier::changed, this, &SaleCardPlanSection::refresh);
    // The signal reports later changes only, so the state as it is now has to be shown by hand.
    refresh();
}

SaleCardPlanSection::~SaleCardPlanSection() = default;

// ----- Building ---------------------------------------------------------------------------

QWidget *SaleCardPlanSection::buildLoneSwitch()
{
    // Made without a parent; the constructor moves it into the content widget.
    auto *view = new QWidget;
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    // The unticked start value is a placeholder until refresh() sets the real one. The second
    // argument of switchPlan() says which switch was used, since just this one asks for the saved
    // cards.
    m_loneSwitch =
        new widget::SCheckbox([this](bool on) { switchPlan(on, true); }, false,
                              {.label = Lang::txt(QStringLiteral("sanal_pos_aylik_odeme"))}, view);
    m_loneSwitch->setObjectName(QStringLiteral("cardPlanLoneSwitch"));
    column->addWidget(m_loneSwitch);
    return view;
}

QWidget *SaleCardPlanSection::buildLonePos()
{
    auto *view = new QWidget;
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    // Built with an empty list, which refreshPosDropDowns() fills. The callback passes the record
    // kept for this very drop-down, so choosePos() knows which of the two was used.
    m_lonePos = new widget::SParseDropDown(
        {}, QStringLiteral("name"),
        [this](std::optional<ServerRecord> pos) { choosePos(std::move(pos), m_lonePosShown); },
        {.hepsiEkle = false, .useBorder = true}, view);
    m_lonePos->setObjectName(QStringLiteral("cardPlanLonePos"));
    column->addWidget(labelledBox(Lang::txt(QStringLiteral("sanal_pos")), m_lonePos, view));
    return view;
}

// Puts the label on top, the field under it and the optional error label last. The field and the
// error label may come with no parent or another one: the box takes both over and deletes them
// with itself.
QWidget *SaleCardPlanSection::labelledBox(const QString &label, QWidget *field, QWidget *parent,
                                          QLabel *error)
{
    auto *box = new CardPlanBox(cardPlanFieldRadius, QMargins(8, 8, 8, 8), parent);
    auto *title = widget::textLabel(label, 13, true, widget::style::scheme().textColor(), box);
    title->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    box->add(title);
    field->setParent(box);
    box->add(field);
    if (error) {
        error->setParent(box);
        box->add(error);
    }
    // A box made taller by its neighbour in the row keeps its label at the top.
    box->addStretch();
    return box;
}

widget::STextInput *SaleCardPlanSection::cardPlanInput(widget::TextController *controller,
                                                       const QString &hint, QWidget *parent)
{
    // The frame around the label carries the border; the field itself has none.
    widget::InputDecoration decoration;
    decoration.hintText = hint;
    return new widget::STextInput(controller, {.inputDecoration = decoration}, parent);
}

QWidget *SaleCardPlanSection::buildFullForm()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("cardPlanForm"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(cardPlanGap);

    column->addWidget(cardPlanHeading(QStringLiteral("schedule"),
                                      Lang::txt(QStringLiteral("odeme_plani_bilgileri")), view));

    m_formSwitch =
        new widget::SCheckbox([this](bool on) { switchPlan(on, false); }, false,
                              {.label = Lang::txt(QStringLiteral("sanal_pos_aylik_odeme"))});
    m_formSwitch->setObjectName(QStringLiteral("cardPlanFormSwitch"));
    column->addWidget(labelledBox(Lang::txt(QStringLiteral("aylik_odeme")), m_formSwitch, view));

    m_formPos = new widget::SParseDropDown(
        {}, QStringLiteral("name"),
        [this](std::optional<ServerRecord> pos) { choosePos(std::move(pos), m_formPosShown); },
        {.hepsiEkle = false, .useBorder = true});
    m_formPos->setObjectName(QStringLiteral("cardPlanFormPos"));
    column->addWidget(labelledBox(Lang::txt(QStringLiteral("sanal_pos")), m_formPos, view));

    // Start day and count, then the two amounts: side by side from the medium width up.
    auto *plan = new QWidget(view);
    // Both drop-downs and both switches exist twice, but the plan inputs in this grid are made
    // once, so their member pointers stay the same for the life of the section.
    auto *grid = new widget::ResponsiveGridLayout(plan);
    grid->setGutters(cardPlanGap, cardPlanGap);
    // Twelve columns make a full row on a narrow page; from the medium width up, two boxes of 6
    // share one.
    const widget::GridSpan half{.xs = 12, .md = 6};

    // An empty holder for the date field. placeStartDate() swaps the field inside it, while the
    // box and its label stay where they are.
    auto *startField = new QWidget;
    m_startDateSlot = new QVBoxLayout(startField);
    m_startDateSlot->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(
        labelledBox(Lang::txt(QStringLiteral("pos_baslangic_tarihi")), startField, plan), half);

    // Typing in the count or in either amount sends all three texts together. The start is taken
    // from the plan as it stands, so typing never moves the chosen day.
    const auto planChanged = [this](const QString &) {
        pushPlanInputs(m_state ? m_state->cardPlan.start : std::nullopt);
    };
    m_countInput =
        new widget::STextInput(m_countText, {.inputDecoration = widget::InputDecoration{},
                                             .keyboardType = Qt::ImhDigitsOnly,
                                             .onChange = planChanged});
    // Two characters hold the count to 99 at most.
    m_countInput->lineEdit()->setMaxLength(2);
    m_countInput->lineEdit()->setObjectName(QStringLiteral("cardPlanChargeCount"));
    // The plan widget is just its first parent; labelledBox() moves it under the input it belongs
    // to.
    m_countError = cardPlanErrorLabel(plan);
    grid->addWidget(
        labelledBox(Lang::txt(QStringLiteral("tekrar_sayisi")), m_countInput, plan, m_countError),
        half);

    const auto amountInput = [&](widget::TextController *text, const char *name) {
        widget::InputDecoration decoration;
        decoration.hintText = QStringLiteral("0.00");
        auto *input = new widget::STextInput(text, {.inputDecoration = decoration,
                                                    .keyboardType = Qt::ImhFormattedNumbersOnly,
                                                    .onChange = planChanged});
        input->lineEdit()->setObjectName(QLatin1String(name));
        return input;
    };
    m_firstInput = amountInput(m_firstText, "cardPlanFirstAmount");
    m_firstError = cardPlanErrorLabel(plan);
    grid->addWidget(labelledBox(Lang::txt(QStringLiteral("ilk_odeme_tutari")), m_firstInput, plan,
                                m_firstError),
                    half);
    m_recurringInput = amountInput(m_recurringText, "cardPlanRecurringAmount");
    m_recurringError = cardPlanErrorLabel(plan);
    grid->addWidget(labelledBox(Lang::txt(QStringLiteral("tekrar_tutari")), m_recurringInput, plan,
                                m_recurringError),
                    half);
    column->addWidget(plan);

    // The charges the plan makes, so that staff see them before saving.
    m_schedule = widget::textLabel(QString(), 13, false, widget::style::scheme().textColor(), view);
    m_schedule->setObjectName(QStringLiteral("cardPlanSchedule"));
    m_schedule->setWordWrap(true);
    m_schedule->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    column->addWidget(m_schedule);

    // Shown ticked until refresh() sets it from anindaOdeme. The handler writes the flag and
    // notifies, so whatever else shows the state can follow.
    m_instantPayment = new widget::SCheckbox(
        [this](bool on) {
            if (!m_state)
                return;
            m_state->anindaOdeme = on;
            m_state->notifyListeners();
        },
        true, {.label = Lang::txt(QStringLiteral("ilk_odemeyi_kayitta_cek"))}, view);
    m_instantPayment->setObjectName(QStringLiteral("cardPlanInstantPayment"));
    column->addWidget(m_instantPayment);

    // The card: 30 units, a divider, 20 units and its heading.
    column->addSpacing(30 - cardPlanGap);
    auto *divider = new QFrame(view);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setStyleSheet(QStringLiteral("color:%1;")
                               .arg(widget::cssColor(widget::style::withOpacity(
                                   widget::style::scheme().textColor(), 0.2))));
    column->addWidget(divider);
    column->addSpacing(20 - cardPlanGap);
    column->addWidget(cardPlanHeading(QStringLiteral("credit_card"),
                                      Lang::txt(QStringLiteral("sanal_pos_aylik_odeme_bilgileri")),
                                      view));

    m_emailInput = cardPlanInput(m_emailText, QString(), nullptr);
    m_emailInput->lineEdit()->setObjectName(QStringLiteral("cardPlanEmail"));
    m_emailInput->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    // textEdited is sent for typing and not for setText(), so a text that comes from the program
    // is not written back as if the user had typed it. No listener is notified here, so typing an
    // address does not run refresh().
    connect(m_emailInput->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        // The save reads the address; nothing else follows from it.
        if (m_state)
            m_state->email = text;
    });
    column->addWidget(
        labelledBox(Lang::txt(QStringLiteral("musteri_mail_adresi")), m_emailInput, view));

    column->addWidget(buildCardInformation(view));
    return view;
}

// Builds the choice between a new and a saved card, and both forms under it. Both exist all the
// time and refreshMethod() shows one of them, so what was typed for a new card is still there
// after a look at the saved ones.
QWidget *SaleCardPlanSection::buildCardInformation(QWidget *parent)
{
    auto *part = new QWidget(parent);
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const widget::SchemeColors colors = widget::style::scheme();
    auto *panel = new CardPlanBox(cardPlanPanelRadius, QMargins(6, 6, 6, 6), part);
    panel->setObjectName(QStringLiteral("cardPlanMethodPanel"));

    // Makes one row of the choice and hands its radio button back through the reference, so the
    // member is set by the time the row is returned.
    const auto methodRow = [&](bool saved, const QString &iconName, const QString &key,
                               QRadioButton *&choice) {
        auto *row = new CardPlanMethodRow([this, saved] { chooseMethod(saved); }, panel);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(10, 8, 10, 8);
        layout->setSpacing(10);
        choice = new QRadioButton(row);
        // Qt links radio buttons that share a parent, and each of these sits in a row of its own.
        // The two marks are kept opposite by refreshMethod() instead, which sets both from the
        // state.
        choice->setAutoExclusive(false);
        // The button takes the mouse events on itself, so the row does not see a click there and
        // needs this second way to chooseMethod(). setChecked() does not send clicked, so showing
        // the state does not count as a choice.
        connect(choice, &QRadioButton::clicked, this, [this, saved] { chooseMethod(saved); });
        layout->addWidget(choice);
        layout->addWidget(widget::iconLabel(iconName, colors.primary, 22, row));
        auto *label = widget::textLabel(Lang::txt(key), 14, true, colors.textColor(), row);
        label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
        layout->addWidget(label, 1);
        return row;
    };
    m_newCardRow = methodRow(false, QStringLiteral("credit_card"),
                             QStringLiteral("yeni_kart_bilgileri"), m_newCardChoice);
    m_newCardChoice->setObjectName(QStringLiteral("cardPlanNewCardChoice"));
    panel->add(m_newCardRow);
    auto *divider = new QFrame(panel);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setStyleSheet(
        QStringLiteral("color:%1;")
            .arg(widget::cssColor(widget::style::withOpacity(colors.textColor(), 0.15))));
    // Kept because it is shown and hidden together with the saved-card row; otherwise the new-card
    // row would end in a line with nothing under it.
    m_savedCardDivider = divider;
    panel->add(divider);
    m_savedCardRow = methodRow(true, QStringLiteral("bookmark"),
                               QStringLiteral("kayitli_kart_kullan"), m_savedCardChoice);
    m_savedCardChoice->setObjectName(QStringLiteral("cardPlanSavedCardChoice"));
    m_savedCardCount = new QLabel(m_savedCardRow);
    m_savedCardCount->setObjectName(QStringLiteral("cardPlanSavedCardCount"));
    m_savedCardCount->setAlignment(Qt::AlignCenter);
    m_savedCardCount->setMinimumWidth(24);
    m_savedCardCount->setStyleSheet(QStringLiteral("background:%1;border-radius:10px;"
                                                   "padding:2px 8px;")
                                        .arg(widget::cssColor(colors.primary)));
    // Added after methodRow() has filled the layout, so the count stands at the end of the row,
    // behind the label that stretches.
    m_savedCardRow->layout()->addWidget(m_savedCardCount);
    panel->add(m_savedCardRow);
    column->addWidget(panel);

    column->addSpacing(24);
    m_savedCardForm = buildSavedCardForm(part);
    m_newCardForm = buildNewCardForm(part);
    column->addWidget(m_savedCardForm);
    column->addWidget(m_newCardForm);

    column->addSpacing(cardPlanGap);
    auto *notice =
        new tmpl::SAlert(Lang::txt(QStringLiteral("kart_bilgileri_odeme_kurulusunda_saklanir")),
                         tmpl::AlertType::warning, part);
    notice->setObjectName(QStringLiteral("cardPlanStorageNotice"));
    m_notice = notice;
    column->addWidget(notice);
    return part;
}

QWidget *SaleCardPlanSection::buildSavedCardForm(QWidget *parent)
{
    const widget::SchemeColors colors = widget::style::scheme();
    auto *form = new QWidget(parent);
    form->setObjectName(QStringLiteral("cardPlanSavedCardForm"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto *circle = widget::iconLabel(QStringLiteral("credit_card"), colors.primary, 36, form);
    // A fixed square of 64 with a radius of 32 comes out as a circle.
    circle->setFixedSize(64, 64);
    circle->setStyleSheet(
        QStringLiteral("background:%1;border-radius:32px;")
            .arg(widget::cssColor(widget::style::withOpacity(colors.primary, 0.12))));
    column->addWidget(circle, 0, Qt::AlignHCenter);
    auto *title = widget::textLabel(Lang::txt(QStringLiteral("kayitli_kartlar")), 16, true,
                                    colors.textColor(), form);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto *explanation =
        widget::textLabel(Lang::txt(QStringLiteral("kayitli_kart_secim_aciklama")), 13, false,
                          widget::style::withOpacity(colors.textColor(), 0.75), form);
    explanation->setAlignment(Qt::AlignCenter);
    explanation->setWordWrap(true);
    column->addWidget(explanation);

    // No saved card: an error-coloured box.
    m_noSavedCard = new QFrame(form);
    m_noSavedCard->setObjectName(QStringLiteral("cardPlanNoSavedCard"));
    m_noSavedCard->setStyleSheet(
        QStringLiteral("QFrame#cardPlanNoSavedCard{background:%1;border:1px solid %2;"
                       "border-radius:10px;}")
            .arg(widget::cssColor(widget::style::withOpacity(colors.error, 0.08)),
                 widget::cssColor(widget::style::withOpacity(colors.error, 0.4))));
    auto *emptyRow = new QHBoxLayout(m_noSavedCard);
    emptyRow->setContentsMargins(12, 10, 12, 10);
    emptyRow->setSpacing(8);
    emptyRow->addWidget(
        widget::iconLabel(QStringLiteral("info_outline"), colors.error, 20, m_noSavedCard));
    auto *emptyText = widget::textLabel(Lang::txt(QStringLiteral("kayitli_kart_bulunamadi")), 13,
                                        false, colors.error, m_noSavedCard);
    emptyText->setWordWrap(true);
    emptyRow->addWidget(emptyText, 1);
    column->addWidget(m_noSavedCard);

    // The cards: an icon, the chosen card's brand square and the drop-down.
    auto *picker = new QWidget;
    auto *row = new QHBoxLayout(picker);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(widget::iconLabel(QStringLiteral("credit_card"), colors.primary, 22, picker));
    m_savedCardBrand = new QLabel(picker);
    m_savedCardBrand->setObjectName(QStringLiteral("cardPlanSavedCardBrand"));
    // Stays hidden until a card is chosen, since without one there is no brand to show.
    m_savedCardBrand->hide();
    row->addWidget(m_savedCardBrand);
    m_savedCards = new widget::DropDownButton(picker);
    m_savedCards->setObjectName(QStringLiteral("cardPlanSavedCards"));
    m_savedCards->setItemDelegate(new CardPlanSavedCardDelegate(m_savedCards));
    // 400 / 58 gives 6 rows in whole numbers; further cards are reached by scrolling.
    m_savedCards->setMaxVisibleItems(cardPlanSavedListHeight / cardPlanSavedRowHeight);
    widget::TextStyle chosenStyle;
    chosenStyle.size = 14;
    chosenStyle.weight = 600;
    m_savedCards->setItemStyle(chosenStyle);
    // activated is sent when the user picks an item, not when the program sets the index, so
    // selecting the state's card during a refresh does not come back here as a new choice.
    connect(m_savedCards, &QComboBox::activated, this, &SaleCardPlanSection::chooseSavedCard);
    row->addWidget(m_savedCards, 1);
    m_savedCardPicker = labelledBox(Lang::txt(QStringLiteral("kayitli_kart_secin")), picker, form);
    column->addWidget(m_savedCardPicker);
    return form;
}

QWidget *SaleCardPlanSection::buildNewCardForm(QWidget *parent)
{
    auto *form = new QWidget(parent);
    form->setObjectName(QStringLiteral("cardPlanNewCardForm"));
    auto *grid = new widget::ResponsiveGridLayout(form);
    grid->setGutters(12, 12);

    // Each card field writes straight into the state's card; nothing is rebuilt from it.
    const auto writeTo = [this](QString sale::CardEntry::*field) {
        return [this, field](const QString &text) {
            if (m_state)
                m_state->kart.*field = text;
        };
    };
    m_numberInput = new widget::STextInput(
        m_numberText,
        {.hintText = QString(),
         .inputDecoration =
             widget::InputDecoration{.hintText = QStringLiteral("1234 5678 9012 3456")},
         .inputFormatters = {new card::CardNumberFormatter},
         .keyboardType = Qt::ImhDigitsOnly,
         .onChange = writeTo(&sale::CardEntry::number)});
    m_numberInput->lineEdit()->setObjectName(QStringLiteral("cardPlanCardNumber"));
    grid->addWidget(labelledBox(Lang::txt(QStringLiteral("kart_numarasi")), m_numberInput, form),
                    widget::GridSpan{.xs = 12});

    m_expiryInput = new widget::STextInput(
        m_expiryText,
        {.inputDecoration = widget::InputDecoration{.hintText = QStringLiteral("AA/YY")},
         .inputFormatters = {new card::CardExpiryFormatter},
         .keyboardType = Qt::ImhDigitsOnly,
         .onChange = writeTo(&sale::CardEntry::expiry)});
    // Two digits, the slash and two digits make five characters, so the limit has to count the
    // slash as well.
    m_expiryInput->lineEdit()->setMaxLength(5);
    m_expiryInput->lineEdit()->setObjectName(QStringLiteral("cardPlanExpiry"));
    grid->addWidget(
        labelledBox(Lang::txt(QStringLiteral("son_kullanma_tarihi")), m_expiryInput, form),
        widget::GridSpan{.xs = 12, .md = 6});

    m_cvvInput = new widget::STextInput(
        m_cvvText, {.inputDecoration = widget::InputDecoration{.hintText = QStringLiteral("123")},
                    .keyboardType = Qt::ImhDigitsOnly,
                    .obscureText = true,
                    .onChange = writeTo(&sale::CardEntry::cvv)});
    m_cvvInput->lineEdit()->setMaxLength(3);
    m_cvvInput->lineEdit()->setObjectName(QStringLiteral("cardPlanCvv"));
    // "CVV" is the same in every language.
    grid->addWidget(labelledBox(QStringLiteral("CVV"), m_cvvInput, form),
                    widget::GridSpan{.xs = 12, .md = 6});

    m_holderInput = new widget::STextInput(
        m_holderText,
        {.inputDecoration =
             widget::InputDecoration{.hintText = Lang::txt(QStringLiteral("ad_soyad"))},
         .keyboardType = Qt::ImhPreferUppercase,
         .onChange = writeTo(&sale::CardEntry::holder)});
    m_holderInput->lineEdit()->setObjectName(QStringLiteral("cardPlanHolder"));
    grid->addWidget(
        labelledBox(Lang::txt(QStringLiteral("kart_uzerindeki_isim")), m_holderInput, form),
        widget::GridSpan{.xs = 12});
    return form;
}

// ----- Actions ----------------------------------------------------------------------------

void SaleCardPlanSection::pushPlanInputs(std::optional<QDate> start)
{
    // The texts go to the state as typed, together and in this order: first amount, recurring
    // amount, count. Its findings on them come back through inputError(), which refreshErrors()
    // shows under the fields.
    if (!m_state)
        return;
    // The months between charges have no control here: one month.
    m_state->setCardPlanInputs(m_firstText->text(), m_recurringText->text(), m_countText->text(),
                               QStringLiteral("1"), start);
}

// Serves both switches. Switching on sends the plan inputs first, so the plan is filled from the
// fields before it becomes active; switching off changes nothing but the active flag.
void SaleCardPlanSection::switchPlan(bool on, bool fromLoneSwitch)
{
    if (!m_state)
        return;
    // The calls below can run listeners, and the state might not outlive them. The guarded pointer
    // becomes null in that case and is tested before the last step.
    QPointer<AbonePaketTanimlaNotifier> state = m_state;
    if (on) {
        // The plan is rebuilt from what the fields show now.
        pushPlanInputs(state->cardPlan.start);
    }
    // The lone switch asks for the account's cards; the form's switch keeps the list it has.
    if (on && fromLoneSwitch && state->sanalPos)
        m_cardsFor = savedCardsKey();
    state->setCardPlanActive(on);
    // The account is tested again because the call above may have changed it.
    if (state && on && fromLoneSwitch && state->sanalPos)
        loadSavedCards();
}

// The reference names the record of the drop-down that was used. Just that record takes on the new
// choice, so the next refresh leaves this drop-down alone and rebuilds the other one, whose record
// still has the old choice.
void SaleCardPlanSection::choosePos(std::optional<ServerRecord> pos, ShownPos &from)
{
    if (!m_state)
        return;
    // The drop-down that was used shows the choice already; building it again now would
    // delete it inside its own signal.
    from.choice = pos ? widget::parseRecordId(*pos) : QString();
    QPointer<AbonePaketTanimlaNotifier> state = m_state;
    // Read before anything is changed, as it is compared with the new account below.
    const QString before = state->sanalPos ? state->sanalPos->objectId() : QString();
    const QString after = pos ? pos->objectId() : QString();
    // The same account with its cards already asked for: the chosen card stays and no second
    // request is made. If the branch has changed since, the key differs and the cards are asked
    // for again.
    if (before == after && m_cardsFor == savedCardsKey()) {
        state->selectSanalPos(std::move(pos));
        return;
    }
    // A saved card belongs to the account that keeps it: its token means nothing to another,
    // so another account brings its own cards and no card stays chosen.
    state->seciliKart.reset();
    // The state still holds the old account here, so the new id is passed in. The key has to be in
    // place before selectSanalPos(), because a refresh caused by that call would otherwise queue a
    // second request. Without an account the key is empty.
    m_cardsFor = after.isEmpty() ? QString() : savedCardsKey(after);
    state->selectSanalPos(std::move(pos));
    // When the choice was cleared there is no account to ask, and the method ends here.
    if (state && state->sanalPos)
        loadSavedCards();
}

// Names the pair that a card list belongs to: branch b1 with account p7 gives "b1|p7", and neither
// chosen gives "|". An id passed in takes the place of the state's account, which choosePos()
// needs before the state has changed. Without a state the key is empty.
QString SaleCardPlanSection::savedCardsKey(std::optional<QString> posId) const
{
    if (!m_state)
        return {};
    const QString branch =
        m_state->selectedBranch ? m_state->selectedBranch->objectId() : QString();
    const QString pos =
        posId.value_or(m_state->sanalPos ? m_state->sanalPos->objectId() : QString());
    return branch + u'|' + pos;
}

void SaleCardPlanSection::loadSavedCards()
{
    if (!m_state || !m_state->sanalPos)
        return;
    // The key stands for the cards asked for, not for cards received. Refreshes that run while the
    // request is under way therefore find it equal and do not ask again.
    m_cardsFor = savedCardsKey();
    // Nothing waits for the answer here: the list is read from the state by refreshSavedCards()
    // when a later change brings a refresh.
    core::fireAndForget(m_state->kayitliKartlariAl(), "card plan saved cards");
}

// Compares the key of the last request with the pair the state holds now. After a change from
// branch b1 to b2 with account p7, "b1|p7" no longer equals "b2|p7" and a request is queued.
// refresh() calls this with a state it has already tested, so the pointer is used directly.
void SaleCardPlanSection::followOutsideAccountChange()
{
    // The branch (or the account with it) changed elsewhere while the form is open: the old
    // list was cleared with it, so the new account's cards are asked for once the page is idle.
    if (m_view != View::Full || !m_state->sanalPos || m_state->isLoading() ||
        m_cardsFor == savedCardsKey() || m_cardsQueued)
        return;
    // Several refreshes can pass before the queued call runs; the flag lets them share one
    // request.
    m_cardsQueued = true;
    // The call runs from the event loop, after the change that led here is finished. Qt drops it
    // if the section is deleted first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the tests, so that a refresh after a declined call can queue a new
            // one.
            m_cardsQueued = false;
            // The same conditions are tested again, as the view, the account or the loading state
            // may have changed while the call was waiting. The cards may also have been asked for
            // by another way in the meantime, in which case the keys match.
            if (m_state && m_view == View::Full && m_state->sanalPos && !m_state->isLoading() &&
                m_cardsFor != savedCardsKey())
                loadSavedCards();
        },
        Qt::QueuedConnection);
}

void SaleCardPlanSection::chooseMethod(bool savedCard)
{
    if (!m_state)
        return;
    if (m_state->kayitliKartKullan == savedCard) {
        // A click on the chosen row unticks its radio mark: show the choice again.
        refreshMethod();
        return;
    }
    // The forms are not switched here. The notification leads to refreshMethod(), which shows the
    // new choice wherever the change came from.
    m_state->kayitliKartKullan = savedCard;
    m_state->notifyListeners();
}

void SaleCardPlanSection::chooseSavedCard(int index)
{
    // The drop-down's items and m_shownCards are filled together in refreshSavedCards(), so an
    // index in one fits the other. The range test also covers -1, which stands for no item.
    if (!m_state || index < 0 || index >= m_shownCards.size())
        return;
    m_state->seciliKart = m_shownCards.at(index);
    m_state->notifyListeners();
}

// ----- Showing the state ------------------------------------------------------------------

void SaleCardPlanSection::refresh()
{
    if (!m_state)
        return;
    const AbonePaketTanimlaNotifier &state = *m_state;
    // Has to come first: refreshMethod() and followOutsideAccountChange() read m_view further
    // down.
    m_view = viewFor(state);
    m_loneSwitchView->setVisible(m_view == View::SwitchOnly);
    m_lonePosView->setVisible(m_view == View::PosOnly);
    m_fullView->setVisible(m_view == View::Full);
    const bool shown = m_view != View::Hidden;
    if (shown && !parentWidget()) {
        // Not placed yet: showing it now would open a window of its own. The page's layout
        // shows it once it is no longer marked as hidden on purpose.
        setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    } else {
        setVisible(shown);
    }

    // Both switches are set although at most one is visible, so each is right at the moment its
    // view appears.
    m_loneSwitch->setValue(state.sanalPosAktif);
    m_formSwitch->setValue(state.sanalPosAktif);
    m_instantPayment->setValue(state.anindaOdeme);
    // This runs on every change of the state, even while the user is in a field. The drop-downs,
    // the start date and the card list are therefore rebuilt just when their content differs from
    // what they last showed.
    refreshPosDropDowns();
    placeStartDate(state.cardPlan.start);
    refreshErrors();
    refreshSchedule();
    refreshSavedCards();
    refreshMethod();
    refreshCardFields();
    // This at most queues a request, so no card list starts loading in the middle of a refresh.
    followOutsideAccountChange();
}

void SaleCardPlanSection::refreshPosDropDowns()
{
    // What the drop-downs should show now: the accounts in their order and the chosen one, with an
    // empty text for none. Each drop-down has its own record, because choosePos() updates just the
    // one that was used.
    const ShownPos now{cardPlanRecordIds(m_state->sanalPoslar),
                       m_state->sanalPos ? widget::parseRecordId(*m_state->sanalPos) : QString()};
    // Each is built again only when its accounts or its choice changed.
    if (!(now == m_lonePosShown)) {
        // Recorded before the rebuild, so a refresh reached from within it would find nothing left
        // to do.
        m_lonePosShown = now;
        m_lonePos->rebuild(m_state->sanalPoslar, m_state->sanalPos);
    }
    if (!(now == m_formPosShown)) {
        m_formPosShown = now;
        m_formPos->rebuild(m_state->sanalPoslar, m_state->sanalPos);
    }
}

void SaleCardPlanSection::placeStartDate(std::optional<QDate> day)
{
    // Testing the field as well lets the first call through: a plan without a start equals an
    // empty m_shownStart, yet the field still has to be built.
    if (m_startDate && day == m_shownStart)
        return;
    m_shownStart = day;
    // The picker opens on the chosen day: the field is built again around it.
    if (m_startDate) {
        // The old field may be the one whose callback led here, so it is not deleted at once.
        // Until deleteLater() takes effect it is out of the layout and hidden, and does not show
        // beside the new one.
        m_startDateSlot->removeWidget(m_startDate);
        m_startDate->hide();
        m_startDate->deleteLater();
    }
    const QDate today = QDate::currentDate();
    widget::SDateInputOptions options;
    options.type = QStringLiteral("date");
    options.controller = m_startText;
    // The range runs from the first moment of today to the last second of the latest day allowed,
    // so both end days can be picked.
    options.firstDate = QDateTime(today, QTime(0, 0));
    options.lastDate = QDateTime(today.addDays(kLatestStartDays), QTime(23, 59, 59));
    // Just where the picker opens: a plan without a start opens it on today but is not given today
    // as its start.
    options.initalizedValue = QDateTime(day.value_or(today), QTime(0, 0));
    options.width = QWIDGETSIZE_MAX;
    options.noBorder = true;
    m_startDate = new widget::SDateInput(
        [this](const QDateTime &picked) {
            // The day is the plan's start; the field shows it day-month-year.
            m_startText->setText(startDayText(picked.date()));
            // A new day can come back through refresh() and replace this very field. Picking the
            // day already shown does not rebuild it, which is why the text is set here as well.
            pushPlanInputs(picked.date());
        },
        options);
    m_startDate->setObjectName(QStringLiteral("cardPlanStartDate"));
    // Written after the field is built, so without a start the shared text ends up empty and the
    // placeholder shows, even though the picker was given today.
    m_startText->setText(day ? startDayText(*day) : QString());
    // The field may have no line edit, so the pointer is tested first.
    if (QLineEdit *edit = m_startDate->lineEdit())
        edit->setPlaceholderText(Lang::txt(QStringLiteral("tarih_secin")));
    m_startDateSlot->addWidget(m_startDate);
}

void SaleCardPlanSection::refreshErrors()
{
    cardPlanShowError(m_countError, m_state->inputError(SaleInput::CardChargeCount));
    cardPlanShowError(m_firstError, m_state->inputError(SaleInput::CardFirstAmount));
    cardPlanShowError(m_recurringError, m_state->inputError(SaleInput::CardRecurringAmount));
}

void SaleCardPlanSection::refreshSchedule()
{
    // Cleared before the test, so a plan that is off leaves no lines and the label below is
    // hidden.
    m_scheduleLines.clear();
    if (m_state->sanalPosAktif) {
        const QString currency = m_state->getCurrencyIcon();
        // as_const keeps the loop from detaching the shared list, which would copy it.
        for (const sale::Instalment &charge : std::as_const(m_state->vadeler)) {
            // Day and month have two digits here, unlike in the start field: day 5 of month 3
            // begins with 05.03.
            QString line = charge.due.date().toString(QStringLiteral("dd.MM.yyyy")) +
                           QStringLiteral("  ") + charge.amount.toString();
            if (!currency.isEmpty())
                line += u' ' + currency;
            m_scheduleLines.append(line);
        }
    }
    m_schedule->setText(m_scheduleLines.join(QStringLiteral("   ·   ")));
    m_schedule->setVisible(!m_scheduleLines.isEmpty());
}

void SaleCardPlanSection::refreshSavedCards()
{
    const QList<QJsonObject> &cards = m_state->kayitliKartlar;
    // Whole lists are compared, so a changed field within a card or a new order also fills the
    // drop-down again.
    if (cards != m_shownCards) {
        m_shownCards = cards;
        // Clearing and filling change the current index; with the signals blocked, these steps are
        // not reported as choices.
        const QSignalBlocker block(m_savedCards);
        m_savedCards->clear();
        for (const QJsonObject &item : cards) {
            m_savedCards->addItem(card::savedCardShortLabel(card::readSavedCard(item)));
            // The item just added is the last one, so its index is the count minus one.
            m_savedCards->setItemData(m_savedCards->count() - 1, item,
                                      CardPlanSavedCardDelegate::cardRole);
        }
    }
    // The chosen card is found by comparing its whole content, not by a position the state would
    // have to keep. The result is -1 without a chosen card, or when the list no longer has it.
    const qsizetype chosen = m_state->seciliKart ? m_shownCards.indexOf(*m_state->seciliKart) : -1;
    {
        const QSignalBlocker block(m_savedCards);
        // A combo box selects the first item added to it when it was empty. Setting the index each
        // time, -1 included, keeps it from showing a card nobody has chosen.
        m_savedCards->setCurrentIndex(int(chosen));
    }
    if (chosen >= 0) {
        const card::SavedCard saved = card::readSavedCard(m_shownCards.at(chosen));
        m_savedCardBrand->setPixmap(cardPlanBrandSquare(saved.brand, 18, devicePixelRatioF()));
        m_savedCardBrand->show();
    } else {
        m_savedCardBrand->hide();
    }
    // The saved-card row is offered only while there are cards; the form still answers when the
    // list comes back empty with the choice on.
    const bool anyCard = !m_shownCards.isEmpty();
    m_savedCardDivider->setVisible(anyCard);
    m_savedCardRow->setVisible(anyCard);
    m_savedCardCount->setText(QString::number(m_shownCards.size()));
    m_noSavedCard->setVisible(!anyCard);
    m_savedCardPicker->setVisible(anyCard);
}

void SaleCardPlanSection::refreshMethod()
{
    const bool saved = m_state->kayitliKartKullan;
    // Both marks are set, also when nothing changed, because a click on the chosen button has
    // unticked it by the time chooseMethod() calls this.
    m_newCardChoice->setChecked(!saved);
    m_savedCardChoice->setChecked(saved);
    // The cast relies on both rows being made by methodRow() as CardPlanMethodRow; a row of
    // another type must not be stored in these members.
    static_cast<CardPlanMethodRow *>(m_newCardRow)->setHighlighted(!saved);
    static_cast<CardPlanMethodRow *>(m_savedCardRow)->setHighlighted(saved);
    m_savedCardForm->setVisible(saved);
    m_newCardForm->setVisible(!saved);
    // m_shownMethod is empty until the first refresh is done, so the form does not fade in when
    // the section is built. Later it fades only on a real change of method and while the full form
    // is the view in use.
    if (m_shownMethod && *m_shownMethod != saved && m_view == View::Full)
        cardPlanFadeIn(saved ? m_savedCardForm : m_newCardForm);
    m_shownMethod = saved;
}

void SaleCardPlanSection::refreshCardFields()
{
    // The state may change these (a finished save starts a new form): the fields follow it.
    const auto follow = [](widget::TextController *text, const QString &value) {
        // While the user types, the state already holds the same text and the field is left alone;
        // setting it again could move the cursor.
        if (text->text() != value)
            text->setText(value);
    };
    follow(m_emailText, m_state->email);
    follow(m_numberText, m_state->kart.number);
    follow(m_expiryText, m_state->kart.expiry);
    follow(m_cvvText, m_state->kart.cvv);
    follow(m_holderText, m_state->kart.holder);
}

// ----- Controls -----------------------------------------------------------------------------

QLineEdit *SaleCardPlanSection::chargeCountEdit() const
{
    // This and the other edits exist from construction on, whichever view is visible, because the
    // full form is built at the start and is just hidden.
    return m_countInput->lineEdit();
}

QLineEdit *SaleCardPlanSection::firstAmountEdit() const
{
    return m_firstInput->lineEdit();
}

QLineEdit *SaleCardPlanSection::recurringAmountEdit() const
{
    return m_recurringInput->lineEdit();
}

QLineEdit *SaleCardPlanSection::emailEdit() const
{
    return m_emailInput->lineEdit();
}

QLineEdit *SaleCardPlanSection::cardNumberEdit() const
{
    return m_numberInput->lineEdit();
}

QLineEdit *SaleCardPlanSection::expiryEdit() const
{
    return m_expiryInput->lineEdit();
}

QLineEdit *SaleCardPlanSection::cvvEdit() const
{
    return m_cvvInput->lineEdit();
}

QLineEdit *SaleCardPlanSection::holderEdit() const
{
    return m_holderInput->lineEdit();
}

// Covers the three inputs that refreshErrors() fills. For other inputs the result is null, so
// callers have to test it; a new input with an error label belongs in both places.
QLabel *SaleCardPlanSection::inputErrorLabel(SaleInput input) const
{
    switch (input) {
    case SaleInput::CardChargeCount:
        return m_countError;
    case SaleInput::CardFirstAmount:
        return m_firstError;
    case SaleInput::CardRecurringAmount:
        return m_recurringError;
    default:
        return nullptr;
    }
}

// Returns the lines of the last refresh without working them out again; the list is empty while
// the plan is off.
QStringList SaleCardPlanSection::shownSchedule() const
{
    return m_scheduleLines;
}

} // namespace abonelik
