/*
 * Loads a member's visited days for one month and paints them as a grid above a month drop-down.
 * The constructor builds the frame once; after that only the contents of the body layout are
 * replaced. load() drives the display: it resets the shared state, has rebuild() show the spinner,
 * awaits the reply, stores days or a failure and calls rebuild() again. rebuild() only reads that
 * state and sends nothing itself. Choosing a month or retrying goes through load(), whose request
 * number makes replies to earlier loads stale.
 */
#include "module/geciskontrol/view/profile/tesis_ziyaret_ozet.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "shell/api_error_widget.h"
#include "template/template.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/display_components.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace geciskontrol {

namespace {

// Pixel sizes shared by cellRect() and both size calculations, which must keep the same formula or
// cells fall outside the widget. Neighbouring cells start 20 + 8 = 28 pixels apart.
constexpr int kCell = 20;
constexpr int kGap = 8;
constexpr int kMargin = 8;

} // namespace

// ---------------------------------------------------------------------------------------------
// VisitMonthGrid

VisitMonthGrid::VisitMonthGrid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ziyaretGrid"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Colours are read from the scheme while painting, so a theme change needs no more than a
    // repaint.
    widget::style::followTheme(this, [this] { update(); });
}

void VisitMonthGrid::setCells(QList<VisitDay> cells)
{
    m_cells = std::move(cells);
    // A month with another number of rows changes sizeHint(), so the layout has to ask again; the
    // repaint covers months of equal height.
    updateGeometry();
    update();
}

// Cells fill row by row. The cell in column 2 of row 1 starts at x = left + 2 * 28 = left + 56 and
// y = 8 + 28 = 36. In a widget narrower than the grid, left stays at the margin of 8 instead of
// going negative.
QRect VisitMonthGrid::cellRect(int index) const
{
    const int column = index % kVisitGridColumns;
    const int row = index / kVisitGridColumns;
    const int gridWidth = kVisitGridColumns * kCell + (kVisitGridColumns - 1) * kGap;
    // The grid sits centred in the width it gets.
    const int left = std::max(kMargin, (width() - gridWidth) / 2);
    // Right to left, column 0 takes the rightmost place, at left + gridWidth - 20, and later
    // columns step leftwards by 28.
    const int x = layoutDirection() == Qt::RightToLeft
                      ? left + gridWidth - kCell - column * (kCell + kGap)
                      : left + column * (kCell + kGap);
    return QRect(x, kMargin + row * (kCell + kGap), kCell, kCell);
}

// Static, so the summary can reserve the room before a grid exists. Four rows give a height of 2 *
// 8 + 4 * 20 + 3 * 8 = 120.
QSize VisitMonthGrid::largestSize()
{
    const int rows = visitGridRows(31);
    return {2 * kMargin + kVisitGridColumns * kCell + (kVisitGridColumns - 1) * kGap,
            2 * kMargin + rows * kCell + (rows - 1) * kGap};
}

QSize VisitMonthGrid::sizeHint() const
{
    // Without cells one row is still counted, giving a height of 36; zero rows would subtract a
    // gap and leave 8.
    const int rows = std::max(1, visitGridRows(int(m_cells.size())));
    return {2 * kMargin + kVisitGridColumns * kCell + (kVisitGridColumns - 1) * kGap,
            2 * kMargin + rows * kCell + (rows - 1) * kGap};
}

void VisitMonthGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const widget::SchemeColors colors = widget::style::scheme();
    painter.setFont(widget::style::font(12, 500));
    for (int index = 0; index < int(m_cells.size()); ++index) {
        const VisitDay &cell = m_cells.at(index);
        QColor fill;
        QColor text = Qt::white;
        switch (cell.state) {
        case VisitDayState::visited:
            fill = tmpl::Template::colorGreen();
            break;
        case VisitDayState::missed:
            fill = tmpl::Template::colorRed();
            break;
        case VisitDayState::upcoming:
            // A light tint of the primary colour: the templates' primary container can be as
            // light as the card it sits on.
            fill = widget::style::withOpacity(colors.primary, 0.14);
            text = colors.primary;
            break;
        }
        const QRect box = cellRect(index);
        QPainterPath path;
        // The radius is half the cell size, 10 of 20, so each box is drawn as a full circle.
        path.addRoundedRect(box, kCell / 2.0, kCell / 2.0);
        painter.fillPath(path, fill);
        painter.setPen(text);
        painter.drawText(box, Qt::AlignCenter, QString::number(cell.day));
    }
}

// ---------------------------------------------------------------------------------------------
// TesisZiyaretOzet

TesisZiyaretOzet::TesisZiyaretOzet(QString userId, std::function<QDateTime()> now, MonthCall call,
                                   QWidget *parent)
    : QWidget(parent)
    , m_userId(std::move(userId))
    , m_now(now ? std::move(now) : [] { return QDateTime::currentDateTime(); })
    , m_call(std::move(call))
{
    setObjectName(QStringLiteral("tesisZiyaretOzet"));
    if (!m_call) {
        // The default call points at a member of this summary, so it may be run only while the
        // summary lives.
        GecisKontrolProvider *provider = &m_provider;
        m_call = [provider](QDateTime start, QString userId) {
            return provider->tesisZiyaretOzet(std::move(start), std::move(userId));
        };
    }
    m_months = visitMonths(m_now());
    // first() needs a non-empty list, so visitMonths() must return at least one month.
    m_selected = m_months.first();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget(this);
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    // The minimum sits on the body, not the grid, so the spinner and the error view hold the same
    // room.
    body->setMinimumSize(VisitMonthGrid::largestSize());
    layout->addWidget(body, 1);

    QList<widget::SDropDownModel> entries;
    for (const QDate &month : m_months) {
        // "MM yyyy" reads left to right in every language: in Arabic the two numbers would
        // otherwise change places.
        const QString label = tmpl::Template::getDate(
            QJsonValue(QDateTime(month, QTime(0, 0)).toString(Qt::ISODateWithMs)),
            QStringLiteral("MM yyyy"));
        // The ISO date is the entry's identifier, such as "2024-03-01" for March 2024. The
        // callback below parses it back, and setSelected() is given the same form.
        entries.append({month.toString(Qt::ISODate), leftToRightText(label)});
    }
    m_monthDrop =
        new widget::SDropDown(entries,
                              [this](std::optional<widget::SDropDownModel> chosen) {
                                  if (chosen)
                                      selectMonth(QDate::fromString(chosen->objectId, Qt::ISODate));
                              },
                              m_selected.toString(Qt::ISODate), {.useBorder = false});
    m_monthDrop->setObjectName(QStringLiteral("ziyaretAy"));
    // The drop-down sits centred in a light box on the footer's primary colour.
    auto *box = new QFrame(this);
    // The style sheet below selects by this name, which keeps the fill and radius off the child
    // widgets; both must change together.
    box->setObjectName(QStringLiteral("ziyaretAyKutu"));
    box->setFixedWidth(180);
    // The colour is written into the style sheet as text, so a theme change has to set the sheet
    // anew; a repaint would keep the old fill.
    const auto restyle = [box] {
        const widget::SchemeColors colors = widget::style::scheme();
        const QColor fill = colors.surface.isValid() ? colors.surface : QColor(Qt::white);
        box->setStyleSheet(QStringLiteral("#ziyaretAyKutu { background: %1; border-radius: 8px; }")
                               .arg(widget::cssColor(fill)));
    };
    restyle();
    widget::style::followTheme(box, restyle);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(6, 2, 6, 2);
    boxLayout->addWidget(m_monthDrop);
    auto *centre = new QWidget(this);
    auto *centreRow = new QHBoxLayout(centre);
    centreRow->setContentsMargins(0, 0, 0, 0);
    centreRow->addStretch(1);
    centreRow->addWidget(box);
    centreRow->addStretch(1);
    layout->addWidget(new widget::SDialogFooter(centre, this));

    rebuild();
    // A QCoro task starts running at once, so load() reaches rebuild() inside this constructor;
    // m_body and the selected month must be set before this call.
    core::fireAndForget(load(), "visit summary load");
}

void TesisZiyaretOzet::selectMonth(const QDate &month)
{
    if (!month.isValid())
        return;
    // Any day is reduced to the first of its month, so 17 March selects 1 March and matches the
    // form of the entry identifiers.
    m_selected = QDate(month.year(), month.month(), 1);
    m_monthDrop->setSelected(m_selected.toString(Qt::ISODate));
    core::fireAndForget(load(), "visit summary month");
}

QCoro::Task<> TesisZiyaretOzet::load()
{
    QPointer<TesisZiyaretOzet> self(this);
    // The old outcome is cleared before the request goes out, so the previous month's days or
    // error never stand under the new selection.
    m_loading = true;
    m_failure.reset();
    m_days = {};
    rebuild();
    // Taking a new number makes the loads still running stale.
    const quint64 request = m_loads.next();
    MonthCall call = m_call;
    const QDateTime start(m_selected, QTime(0, 0));
    const QString userId = m_userId;
    QCoro::Task<core::CallOutcome> pending = core::awaitLatestCall(
        this, m_loads, request, [call, start, userId] { return call(start, userId); });
    const core::CallOutcome outcome = co_await std::move(pending);
    // A month chosen since has its own load; this late reply is dropped.
    if (!outcome.latest || !self)
        co_return;
    // Reached by the latest load alone: a dropped one leaves m_loading set for the load that
    // replaced it, and emits no signal.
    m_loading = false;
    if (outcome.ok())
        m_days = outcome.result.result.toObject().value(QStringLiteral("days")).toArray();
    else
        m_failure = outcome.failureNotice();
    rebuild();
    emit loaded();
}

// Shows one of three views, tested in this order: spinner, error with retry, grid.
void TesisZiyaretOzet::rebuild()
{
    widget::clearLayout(m_body);
    if (m_loading) {
        auto *spinner = new widget::BusySpinner(36, this);
        spinner->setObjectName(QStringLiteral("ziyaretLoading"));
        m_body->addWidget(spinner, 1, Qt::AlignCenter);
        return;
    }
    if (m_failure) {
        QPointer<TesisZiyaretOzet> self(this);
        auto *retry = shell::retryButton([self] {
            if (self)
                core::fireAndForget(self->load(), "visit summary retry");
        });
        retry->setObjectName(QStringLiteral("ziyaretRetry"));
        auto *view = new shell::ApiErrorWidget(core::RestResult::failure(*m_failure), retry, this);
        view->setObjectName(QStringLiteral("ziyaretError"));
        m_body->addWidget(view, 1);
        return;
    }
    auto *grid = new VisitMonthGrid(this);
    // The clock is read again here, so the line between past and coming days follows the time of
    // the reply, not of construction.
    grid->setCells(visitGrid(m_selected, m_days, m_now()));
    m_body->addWidget(grid, 0, Qt::AlignTop);
    m_body->addStretch(1);
}

} // namespace geciskontrol
