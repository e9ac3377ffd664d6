/*
 * Shows the personal calendar and keeps it in step with its notifier. The view reports the visible
 * range, which `loadRange` asks the notifier for; each `changed` signal leads to `rebuild`, which
 * updates the tiles, the busy layer and the error bar. Tiles are drawn from `m_source`, a snapshot
 * of the notifier's meetings that is replaced when the revision differs from the one last shown.
 * Taps open the entry dialogs, while drops and resizes go through `moveEntry` to the notifier.
 * Indexes from the view refer to the current snapshot and are checked against its count before
 * use.
 */
#include "module/crm/view/page/calendar/crm_calendar_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/notifier/calendar/crm_calendar_notifier.h"
#include "module/crm/view/page/calendar/crm_calendar_dialogs.h"
#include "module/crm/view/page/calendar/meeting_data_source.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "widget/calendar/calendar_view.h"
#include "widget/calendar/prepare_latest.h"
#include "widget/display/busy_layer.h"
#include "widget/layout/rebuild.h"
#include "widget/style/material_glyph.h"
#include "widget/style/style.h"

#include <QPainter>
#include <QPointer>
#include <QTextOption>
#include <QTimer>
#include <QVBoxLayout>

namespace crm {

namespace {

constexpr int kTileRadius = 6;
constexpr int kTilePadding = 2;
constexpr int kBellSize = 12;

//! The largest size of `from`..`to` points at which `text` fits `width` on one line.
QFont ccShrunk(QFont font, const QString &text, int width, qreal from, qreal to)
{
    // Steps down by half a point and takes the first size that fits: for 6 to 9 it measures 9, 8.5
    // and so on to 6.5. Size `from` is returned unmeasured, so the text may still be too wide and
    // the caller has to shorten it.
    for (qreal size = to; size > from; size -= 0.5) {
        font.setPointSizeF(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= width)
            return font;
    }
    font.setPointSizeF(from);
    return font;
}

void ccDrawBell(QPainter &painter, const QPoint &topLeft)
{
    // The 12 pixel box holds the ring, with the glyph drawn at 8 inside it. The ellipse is one
    // pixel smaller each way because a one pixel outline would otherwise reach past the box.
    const QRect circle(topLeft, QSize(kBellSize, kBellSize));
    painter.save();
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle.adjusted(0, 0, -1, -1));
    widget::style::paintIcon(painter, QRectF(circle), widget::materialGlyph("notifications"),
                             Qt::white, kBellSize - 4);
    painter.restore();
}

//! A dialog awaited to its end (what it saved the notifier shows).
QCoro::Task<> ccDialog(QCoro::Task<bool> dialog)
{
    co_await std::move(dialog);
}

} // namespace

// Decides colour and wording without painting. Compact and all-day entries get one row and leave
// `secondLine` empty; others get times, with the customer if there is one, above the message. In
// one row the customer's name takes the place of the message, and an all-day entry shows no times.
MeetingTile meetingTile(const Meeting &meeting, bool monthView, const QColor &errorColor)
{
    MeetingTile tile;
    tile.bell = isShowBell(meeting);
    tile.background = meeting.allDay ? errorColor : meeting.color;
    const bool compact = isCompact(meeting, monthView);
    tile.oneRow = compact || meeting.allDay;
    const QString shortRange = formatTimeRangeMinimal(meeting.start, meeting.end);
    if (tile.oneRow) {
        const QString text =
            meeting.customerName.isEmpty() ? meeting.message : meeting.customerName;
        tile.firstLine = compact ? shortRange + u' ' + text : text;
        return tile;
    }
    tile.firstLine = meeting.customerName.isEmpty() ? formatTimeRange(meeting.start, meeting.end)
                                                    : shortRange + u' ' + meeting.customerName;
    tile.secondLine = meeting.message;
    return tile;
}

void paintMeetingTile(QPainter &painter, const QRect &rect, const Meeting &meeting,
                      const widget::TileLook &look)
{
    const widget::SchemeColors colors = widget::style::scheme();
    // All-day tiles are filled with this colour, so a scheme without a valid error colour needs a
    // fixed one.
    const QColor error = colors.error.isValid() ? colors.error : QColor(0xFFB00020);
    const MeetingTile tile = meetingTile(meeting, look.monthView, error);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile.background);
    painter.drawRoundedRect(rect, kTileRadius, kTileRadius);
    const QRect inner =
        rect.adjusted(kTilePadding + 2, kTilePadding, -kTilePadding - 2, -kTilePadding);
    const bool rtl = painter.layoutDirection() == Qt::RightToLeft;
    int lead = 0;
    if (tile.bell) {
        // Centres the bell in the first 16 pixels rather than in the whole tile, level with the
        // first line. A height of 40 gives (16 - 12) / 2 = 2 pixels down; a height of 10 gives -1,
        // which is raised to 0 so the bell does not start above the tile.
        const int top = inner.top() + std::max(0, (std::min(inner.height(), 16) - kBellSize) / 2);
        // `QRect::right()` is the last pixel inside, hence the + 1: with a right edge of 99 the
        // bell starts at 88 and covers 88 to 99.
        ccDrawBell(painter, QPoint(rtl ? inner.right() - kBellSize + 1 : inner.left(), top));
        lead = kBellSize + 4;
    }
    // Room for the bell (12 + 4 = 16 pixels) is taken from the side where reading starts: left, or
    // right in a right-to-left layout.
    QRect textBox = inner.adjusted(rtl ? 0 : lead, 0, rtl ? -lead : 0, 0);
    painter.setPen(Qt::white);
    QFont base = painter.font();
    const bool compact = isCompact(meeting, look.monthView);
    if (tile.oneRow) {
        QFont font = base;
        font.setPointSizeF(10);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        // A compact tile has one line, cut with an ellipsis; an all-day tile may wrap onto a
        // second.
        const int lines = compact ? 1 : 2;
        // The compact text is joined again here instead of using `firstLine`, so that only the
        // time range passes through `leftToRight` and the name keeps its own direction.
        const QString text =
            compact
                ? widget::leftToRight(formatTimeRangeMinimal(meeting.start, meeting.end)) + u' ' +
                      (meeting.customerName.isEmpty() ? meeting.message : meeting.customerName)
                : tile.firstLine;
        if (lines == 1) {
            painter.drawText(textBox, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                             metrics.elidedText(text, Qt::ElideRight, textBox.width()));
        } else {
            const int height = std::min(textBox.height(), metrics.height() * 2);
            painter.drawText(QRect(textBox.topLeft(), QSize(textBox.width(), height)),
                             Qt::AlignLeading | Qt::AlignTop | Qt::TextWordWrap, text);
        }
        // The painter belongs to the caller, so its font is put back on this early way out as
        // well.
        painter.setFont(base);
        return;
    }
    // The first line: the short range and the customer, or the full range.
    const int firstHeight = 16;
    const QRect first(textBox.left(), inner.top(), textBox.width(), firstHeight);
    QString line;
    QFont font;
    if (meeting.customerName.isEmpty()) {
        line = widget::leftToRight(tile.firstLine);
        // The weight is set after the size is found and can alter the width. Together with the
        // lower limit of `ccShrunk` this is why the line is still elided with the final font
        // below.
        font = ccShrunk(base, line, first.width(), 6, 9);
        font.setWeight(QFont::Light);
    } else {
        line = widget::leftToRight(formatTimeRangeMinimal(meeting.start, meeting.end)) + u' ' +
               meeting.customerName;
        font = ccShrunk(base, line, first.width(), 8, 10);
        font.setWeight(QFont::Normal);
    }
    painter.setFont(font);
    const QString shownLine = QFontMetrics(font).elidedText(line, Qt::ElideRight, first.width());
    if (meeting.customerName.isEmpty()) {
        // Clock times alone are laid out left to right, at the line's leading edge.
        QTextOption times((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        times.setTextDirection(Qt::LeftToRight);
        times.setWrapMode(QTextOption::NoWrap);
        painter.drawText(QRectF(first), shownLine, times);
    } else {
        painter.drawText(first, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                         shownLine);
    }
    // The text below, at most two lines.
    QFont message = base;
    message.setPointSizeF(10);
    painter.setFont(message);
    const QFontMetrics metrics(message);
    // Starts at `inner.left()`, not at the text box, so the message uses the full width beneath
    // the bell. With `inner` from 0 to 39 the first line ends at 15, the message starts at 17 and
    // has at most 39 - 15 - 2 = 22 pixels.
    const QRect below(inner.left(), first.bottom() + 2, inner.width(),
                      std::min(inner.bottom() - first.bottom() - 2, metrics.height() * 2));
    // In a strip of 4 pixels or less no text could be read, so a low tile shows its first line
    // alone.
    if (below.height() > 4) {
        QString text = meeting.message;
        // Two lines hold about twice the width, but wrapping at words leaves gaps, so four average
        // characters are held back. With a width of 100 and an average of 6, a text wider than 200
        // is cut to 200 - 24 = 176.
        if (metrics.horizontalAdvance(text) > below.width() * 2)
            text = metrics.elidedText(text, Qt::ElideRight,
                                      below.width() * 2 - metrics.averageCharWidth() * 4);
        painter.drawText(below, Qt::AlignLeading | Qt::AlignTop | Qt::TextWordWrap, text);
    }
    painter.setFont(base);
}

// ---------------------------------------------------------------------------------------------
// CrmCalendar

CrmCalendar::CrmCalendar(QWidget *parent, core::Scheduler *scheduler)
    : QWidget(parent)
    , m_notifier(new CrmCalendarNotifier(this))
{
    setObjectName(QStringLiteral("crmCalendar"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_calendar = new widget::CalendarView(this, scheduler);
    m_calendar->setMode(m_notifier->view);
    // The view may ask for a tile before there is a snapshot or with an index beyond it; such a
    // tile is left undrawn.
    m_calendar->setTilePainter(
        [this](QPainter &painter, const QRect &rect, int index, const widget::TileLook &look) {
            if (m_source && index < m_source->count())
                paintMeetingTile(painter, rect, m_source->meeting(index), look);
        });
    m_layout->addWidget(m_calendar, 1);
    m_layer = new widget::BusyLayer(m_calendar);
    m_layer->setObjectName(QStringLiteral("takvimYukleniyor"));

    connect(m_notifier, &CrmCalendarNotifier::changed, this, &CrmCalendar::rebuild);
    connect(m_calendar, &widget::CalendarView::rangeChanged, this,
            [this](QDate first, QDate last, widget::CalendarMode mode) {
                // Stored in the notifier at once, before the load that is put off to the next
                // turn.
                m_notifier->view = mode;
                // The view reports while it lays out; the load follows the current frame.
                QTimer::singleShot(0, this, [this, first, last] { loadRange(first, last); });
            });
    connect(m_calendar, &widget::CalendarView::entryTapped, this, [this](int index) {
        if (!m_source || index >= m_source->count())
            return;
        // The dialog takes the meeting by value, so it keeps its entry even if a load replaces the
        // snapshot while it is open.
        core::fireAndForget(
            ccDialog(openEditEntryDialog(this, m_notifier, m_source->meeting(index))),
            "open a calendar entry");
    });
    connect(m_calendar, &widget::CalendarView::slotTapped, this, [this](const QDateTime &at) {
        core::fireAndForget(ccDialog(openNewEntryDialog(this, m_notifier, at)),
                            "open a new calendar entry");
    });
    connect(m_calendar, &widget::CalendarView::entryDropped, this,
            [this](int index, const QDateTime &start) {
                if (!m_source || index >= m_source->count() || !start.isValid())
                    return;
                const Meeting &entry = m_source->meeting(index);
                // A drop reports only the new start, so the length is carried over: 09:00 to 09:45
                // dropped at 14:00 becomes 14:00 to 14:45.
                moveEntry(index, start, start.addSecs(entry.start.secsTo(entry.end)));
            });
    connect(m_calendar, &widget::CalendarView::entryResized, this,
            [this](int index, const QDateTime &start, const QDateTime &end) {
                if (m_source && index < m_source->count())
                    moveEntry(index, start, end);
            });
    // Sets up the first snapshot and the scroll position without waiting for a signal from the
    // notifier.
    rebuild();
}

CrmCalendar::~CrmCalendar() = default;

void CrmCalendar::loadRange(QDate first, QDate last)
{
    // Kept before the request goes out, so the retry button can ask for the same range after a
    // failure.
    m_first = first;
    m_last = last;
    core::fireAndForget(
        [](QPointer<CrmCalendar> self, QDate from, QDate to) -> QCoro::Task<> {
            QCoro::Task<> loading = self->m_notifier->loadMeetings(from, to);
            co_await std::move(loading);
            // The page can be destroyed during the wait; the pointer is then null and nothing is
            // emitted.
            if (self)
                emit self->rangeLoaded();
        }(QPointer<CrmCalendar>(this), first, last),
        "load the calendar's range");
}

// Needs a snapshot and an index inside it; the drop and resize handlers check both. The moved
// entry is held as a copy, so the request does not depend on the snapshot staying in place.
void CrmCalendar::moveEntry(int index, const QDateTime &start, const QDateTime &end)
{
    const Meeting moved = m_source->convertAppointmentToObject(index, start, end);
    core::fireAndForget(
        [](QPointer<CrmCalendar> self, Meeting entry) -> QCoro::Task<> {
            QCoro::Task<std::optional<core::RestResult>> moving =
                self->m_notifier->timeChangeAppointment(entry.id, entry.start, entry.end);
            const std::optional<core::RestResult> result = co_await std::move(moving);
            // The entry is back where it was; the user is told why.
            if (self && result && !result->success)
                core::MessageDialog::show(*result);
        }(QPointer<CrmCalendar>(this), moved),
        "move a calendar entry");
}

// Replaces the snapshot if the notifier's revision has moved on, or if there is none yet. It tests
// this itself, so a delayed call that finds the work already done costs nothing.
void CrmCalendar::showEntries()
{
    if (m_source && m_shownRevision == m_notifier->revision())
        return;
    m_shownRevision = m_notifier->revision();
    // Holds the old snapshot until the view has been given the new one, so its last reference is
    // not dropped here in the middle of the exchange.
    std::shared_ptr<const MeetingDataSource> shown = std::move(m_source);
    m_source = std::make_shared<MeetingDataSource>(m_notifier->meetings());
    m_calendar->setDataSource(m_source);
    // The entries shown before go on the pool: a month of them takes a while to free.
    widget::freeOnPool(QThreadPool::globalInstance(), std::move(shown));
}

void CrmCalendar::rebuild()
{
    // The entries again only when they changed: a loading flag alone leaves the tiles. A move
    // shows at once; what a finished load or answer brought follows on the next turn, so that
    // merging a busy month and laying it out do not hold the window in one stretch (and several
    // answers at once are laid out once).
    if (!m_source) {
        showEntries();
    } else if (m_shownRevision != m_notifier->revision()) {
        if (m_notifier->isLoading()) {
            showEntries();
        } else if (!m_entriesPending) {
            // While this is set, further changes start no second timer: three answers in one turn
            // lead to one layout. It is cleared before the entries are shown, so a later change
            // can be scheduled again.
            m_entriesPending = true;
            QTimer::singleShot(0, this, [this] {
                m_entriesPending = false;
                showEntries();
            });
        }
    }
    m_layer->setBusy(m_notifier->isLoading());
    // Scrolls once to 8:45, on the first call. Doing it on every change would pull the view away
    // from where the user has scrolled.
    if (!m_scrolled) {
        m_scrolled = true;
        m_calendar->scrollToTime(QTime(8, 45));
    }
    const bool failed = m_notifier->loadFailure().has_value();
    // The error bar is made when a failure first appears and kept while it lasts, so repeated
    // signals do not stack up several bars. It goes in at index 0, above the calendar.
    if (failed && !m_error) {
        auto *retry = widget::retryButton([this] {
            // Before the first `loadRange` there is no valid day, and so nothing to repeat.
            if (m_first.isValid())
                loadRange(m_first, m_last);
        });
        retry->setObjectName(QStringLiteral("takvimTekrarDene"));
        m_error = new shell::ApiErrorWidget(m_notifier->loadFailure(), retry, this);
        m_error->setObjectName(QStringLiteral("takvimHata"));
        m_layout->insertWidget(0, m_error);
    } else if (!failed && m_error) {
        widget::retireWidget(m_error);
        // Cleared so that the next failure builds a new bar instead of touching the retired one.
        m_error = nullptr;
    }
}

void registerCalendarPage(QHash<QString, CrmPageBuilder> &pages)
{
    // Each call makes a new page without a parent, so whoever calls the builder has to take
    // ownership of it.
    pages.insert(QStringLiteral("CrmCalendar"), []() -> QWidget * { return new CrmCalendar; });
}

} // namespace crm
