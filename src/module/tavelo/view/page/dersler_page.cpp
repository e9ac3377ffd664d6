/*
 * Shows the sessions of a date range for one branch, as day columns or as one list, under a bar of
 * filters. A load runs as a coroutine: it sends the query, groups and measures the answer on a
 * thread pool, swaps the result into the page and has `rebuildBody` show it, then measures the
 * remaining cards in a second pass. Calendar loads and filter loads draw numbers from separate
 * counters, and a result whose number is outdated is discarded. `buildBar` and `rebuildBody` read
 * the page's fields, so a change to the branch, the mode or the loading flags has to come before
 * them. With two or more branches and none chosen, a prompt replaces both the bar and the body,
 * and nothing is loaded until a choice is made.
 */
#include "module/tavelo/view/page/dersler_page.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "module/tavelo/tavelo_constants.h"
#include "module/tavelo/view/page/seans_pages.h"
#include "module/tavelo/view/widget/day_column.h"
#include "module/tavelo/view/widget/session_card.h"
#include "page/message_dialog.h"
#include "page/page_shell.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/calendar/prepare_latest.h"
#include "widget/display/busy_bar.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/layout/rebuild.h"

#include <QApplication>
#include <QComboBox>
#include <QCoroFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QThread>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <limits>

namespace tavelo {

namespace {

using core::Lang;

constexpr int kColumnWidth = 300;
// Compared with the page's own width, not the window's: at 1399 the cards are compact, at 1400
// they are not.
constexpr int kCompactBelow = 1400;

QLabel *emptyNote(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setObjectName(QStringLiteral("emptyNote"));
    return label;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// PreparedCalendar

namespace {

// Cards measured before the first frame on each day: more than a column of cards with
// participants shows at once.
constexpr qsizetype kFirstCards = 12;

// Measures each day's cards beyond those `heights` holds, up to `limit` a day, in slices of
// about the same size side by side on the pool: the days of a month differ too much in size to
// share the work by day.
void measureCards(const QHash<QDate, QList<QJsonObject>> &byDay, QHash<QDate, QList<int>> &heights,
                  qsizetype limit, const std::atomic_bool *dropped = nullptr)
{
    // A run of consecutive cards of one day, pointing into lists the caller owns. Slices do not
    // overlap, so the threads write their heights without a lock, but neither hash may change
    // until the map over them has returned.
    struct Slice
    {
        const QJsonObject *records;
        int *heights;
        qsizetype count;
    };
    constexpr qsizetype kSlice = 128;
    QList<Slice> slices;
    for (auto day = byDay.cbegin(); day != byDay.cend(); ++day) {
        // Adds an empty list for a day not measured yet. A later insertion may move the hash's
        // nodes, yet the slices stay valid because they point into the lists' own heap buffers.
        QList<int> &known = heights[day.key()];
        const qsizetype from = known.size();
        const qsizetype wanted = std::min(day->size(), limit);
        if (wanted <= from)
            continue;
        // The new places hold 0 until their slice has run. The full size must be set before
        // `data()` is taken, since growing the list afterwards could move its buffer.
        known.resize(wanted);
        // With 12 of 300 cards known, the slices start at 12, 140 and 268 and hold 128, 128 and 32
        // cards.
        for (qsizetype at = from; at < wanted; at += kSlice)
            slices.append(
                {day->constData() + at, known.data() + at, std::min(kSlice, wanted - at)});
    }
    // Returns once all slices are done. The calling thread works on slices too, so a call from one
    // of this pool's own threads still finishes when no other thread is free. `cardHeight`
    // therefore runs on several threads at once and must not touch shared mutable state.
    QtConcurrent::blockingMap(cardPool(), slices, [dropped](const Slice &slice) {
        // A dropped load leaves the pool to the next one.
        if (dropped && dropped->load(std::memory_order_relaxed))
            return;
        for (qsizetype i = 0; i < slice.count; ++i)
            slice.heights[i] = SessionCardDelegate::cardHeight(slice.records[i]);
    });
}

// Compares counts, not values: a day without an entry in `heights` counts as having none, and a
// day without cards is complete from the start.
bool allMeasured(const QHash<QDate, QList<QJsonObject>> &byDay,
                 const QHash<QDate, QList<int>> &heights)
{
    for (auto day = byDay.cbegin(); day != byDay.cend(); ++day) {
        if (heights.value(day.key()).size() < day->size())
            return false;
    }
    return true;
}

} // namespace

// The quick first pass. A day of 5 cards leaves with all 5 heights, a day of 30 with its first 12;
// `measureCalendar` adds the other 18 later.
PreparedCalendar prepareCalendar(const QJsonArray &results)
{
    PreparedCalendar prepared{groupCalendar(results, cardPool()), {}};
    measureCards(prepared.month.byDay, prepared.dayHeights, kFirstCards);
    return prepared;
}

// Continues from the heights in `known`, which is a copy, so the page can go on reading its own
// lists meanwhile. Holding `dropped` by value keeps the flag alive for the whole run even when the
// page has replaced its own pointer. After a drop the result may contain zeros and must not be
// shown.
QHash<QDate, QList<int>> measureCalendar(const QHash<QDate, QList<QJsonObject>> &byDay,
                                         QHash<QDate, QList<int>> known,
                                         std::shared_ptr<const std::atomic_bool> dropped)
{
    measureCards(byDay, known, std::numeric_limits<qsizetype>::max(), dropped.get());
    return known;
}

// ---------------------------------------------------------------------------------------------
// The calendar's day columns

namespace {

// `heights` may be shorter than `lessons`: after the first pass it covers the top cards of the
// day, and `runLoad` hands the column the rest through `completeHeights`.
DayColumn *calendarColumn(QDate day, QList<QJsonObject> lessons, QList<int> heights, bool compact,
                          QWidget *parent)
{
    DayColumnParts parts;
    parts.model = new SessionListModel;
    parts.delegate = new SessionCardDelegate(compact);
    parts.hourOf = startHourOf;
    // Each group ties a record field to the `DayFilter` member that goes with it, so a further
    // group needs a member there as well.
    parts.groups = {{QStringLiteral("antrenor"), QStringLiteral("coachName"), &DayFilter::coach},
                    {QStringLiteral("oda"), QStringLiteral("studioName"), &DayFilter::studio}};
    auto *column = new DayColumn(std::move(parts), day, parent);
    column->setFixedWidth(kColumnWidth);
    // Day before month, without leading zeros: 5 March reads "5/3".
    auto *date = new QLabel(QStringLiteral("%1/%2").arg(day.day()).arg(day.month()));
    QFont big = date->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() + 3);
    date->setFont(big);
    column->addHeaderItem(date);
    // The day as the user's language writes it ("Pzt" in Turkish, the full name in Arabic,
    // which has no short forms), from the same texts as the trainers' weekly hours.
    auto *dayName = new QLabel(weekdayShortName(day.dayOfWeek()));
    dayName->setObjectName(QStringLiteral("dayName"));
    column->addHeaderItem(dayName);
    column->addHeaderItem(column->countLabel(), 1);
    column->setLessons(std::move(lessons), std::move(heights));
    return column;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// DerslerPage

std::optional<core::ServerRecord> &DerslerPage::lastBranch()
{
    // Shared by all pages of the process and kept after a page is destroyed, so a page opened
    // later can start on the same branch.
    static std::optional<core::ServerRecord> branch;
    return branch;
}

// An omitted argument falls back to a default: no notifier means the shared one, an empty
// `dersler` call means `m_api`, an empty opener means the real dialog or page. The widgets are
// built before the first load, because `runLoad` uses `m_calendar` straight away.
DerslerPage::DerslerPage(widget::BranchNotifier *branches, Calls calls, Opener opener,
                         QWidget *parent)
    : QWidget(parent)
    , m_branches(branches ? branches : branch::branchNotifier())
    , m_calls(std::move(calls))
    , m_opener(std::move(opener))
{
    setObjectName(QStringLiteral("derslerPage"));
    if (!m_calls.dersler)
        m_calls.dersler = [this](DerslerQuery query) { return m_api.getDersler(std::move(query)); };
    defaultListCalls(m_api, m_calls.antrenorler, m_calls.odalar);
    // The last argument decides the form: `openNewSession` passes true for a dialog, `openSession`
    // passes false for a full page. Both wait for the returned task to learn that the opened page
    // is closed.
    if (!m_opener)
        m_opener = [](QWidget *page, QWidget *context, bool dialog) -> QCoro::Task<QVariant> {
            if (dialog)
                return openSessionDialog(page, context);
            return core::Manager::openExtrenalPage(page, context, {.noAppBar = true});
        };

    const QDateTime now = QDateTime::currentDateTime();
    // The first range starts at the present moment, not at midnight: a page opened on 3 March at
    // 14:20 asks for sessions up to 18 March at 14:20. Dates picked in the bar are set to midnight
    // instead.
    m_pickedStart = now;
    m_pickedEnd = now.addDays(15);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_progress = widget::busyBar(QString(), this, widget::kNativeBusyBar);
    m_progress->setFixedHeight(3);
    m_body = new QStackedWidget(this);
    m_layout->addWidget(m_progress);
    m_layout->addWidget(m_body, 1);

    // The branch prompt.
    m_prompt = new QWidget(m_body);
    m_prompt->setObjectName(QStringLiteral("branchPrompt"));
    m_body->addWidget(m_prompt);
    // Day columns.
    m_calendar = new widget::CalendarView(m_body);
    m_calendar->setMode(widget::CalendarMode::columns);
    m_calendar->setRange(m_pickedStart, m_pickedEnd);
    m_body->addWidget(m_calendar);
    // List mode.
    m_listModel = new SessionListModel(this);
    m_listDelegate = new SessionCardDelegate(false, this);
    m_listView = cardListView(m_body);
    m_listView->setObjectName(QStringLiteral("sessionList"));
    m_listView->setModel(m_listModel);
    m_listView->setItemDelegate(m_listDelegate);
    connect(m_listView, &QListView::clicked, this, [this](const QModelIndex &index) {
        openSession(index.data(SessionListModel::RecordRole).toJsonObject());
    });
    m_body->addWidget(m_listView);
    m_empty = emptyNote(QString(), m_body);
    m_body->addWidget(m_empty);

    if (m_branches) {
        m_branchList = m_branches->tesisler();
        // The notifier's current branch wins over the remembered one and replaces it for later
        // pages.
        if (const auto current = m_branches->tesis()) {
            m_branch = current;
            lastBranch() = current;
        }
    }
    // The remembered branch counts only if it is in the present list, matched by id, and the
    // list's own record is taken rather than the remembered copy.
    if (!m_branch && lastBranch()) {
        for (const core::ServerRecord &record : m_branchList) {
            if (record.objectId() == lastBranch()->objectId())
                m_branch = record;
        }
    }
    // With no branch or a single one there is nothing to choose, so the load runs even without
    // `m_branch` and the query then carries no branch.
    if (m_branch || m_branchList.size() < 2) {
        load();
        startFilterLoad();
    } else {
        // No load has been started that would clear these flags later, so they are cleared here;
        // otherwise the progress bar would stay visible beside the prompt.
        m_loading = m_filterLoading = false;
    }
    buildBar();
    rebuildBody();
}

DerslerPage::~DerslerPage() = default;

bool DerslerPage::compact() const
{
    return width() < kCompactBelow;
}

QString DerslerPage::bodyState() const
{
    if (m_body->currentWidget() == m_prompt)
        return QStringLiteral("prompt");
    if (m_body->currentWidget() == m_listView)
        return QStringLiteral("list");
    if (m_body->currentWidget() == m_calendar)
        return QStringLiteral("columns");
    // Covers both uses of the note: no sessions in list mode and no days in the range.
    return QStringLiteral("empty");
}

void DerslerPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool now = compact();
    // Columns are touched only when the width crosses the threshold, not on every step of a drag.
    if (now != m_compact) {
        m_compact = now;
        for (DayColumn *column : std::as_const(m_columns))
            column->setCompact(now);
    }
}

// Replaces the whole bar, since its controls depend on the branch, the permission, the filter load
// and the view mode. The selections live in the page's fields and are handed to the new controls,
// so they outlast the old ones.
void DerslerPage::buildBar()
{
    const bool prompt = m_branchList.size() >= 2 && !m_branch;
    // The call can come from a control of this very bar, such as the branch drop-down or the view
    // toggle, whose handler is still running. The old bar must therefore not be destroyed on the
    // spot.
    widget::retireWidget(m_bar);
    m_bar = nullptr;
    // Stays null while the prompt is shown and for a user without the permission to create
    // sessions, so users of the pointer have to check it.
    m_newButton = nullptr;
    if (prompt)
        return;
    QList<QWidget *> items;
    if (!core::AccountService::yetkiHatasi(QString(kModuleName), QString(perm::seansOlustur))) {
        auto *button = new widget::SButton(
            Lang::txt(QStringLiteral("yeni_seans")),
            {.onTab = [this] { openNewSession(); }, .width = 130, .height = 40});
        button->setObjectName(QStringLiteral("yeniSeans"));
        m_newButton = button;
        items.append(button);
    }
    auto *mode = new QComboBox;
    mode->setObjectName(QStringLiteral("gosterim"));
    mode->setToolTip(Lang::txt(QStringLiteral("gosterim")));
    for (const char *key : {"hepsi", "aktif", "kapali", "iptal"})
        mode->addItem(Lang::txt(QString::fromLatin1(key)), QString::fromLatin1(key));
    // Selected before the signal is connected, so restoring the choice does not run `setGosterim`.
    mode->setCurrentIndex(mode->findData(m_gosterim));
    connect(mode, &QComboBox::currentIndexChanged, this,
            [this, mode](int) { setGosterim(mode->currentData().toString()); });
    items.append(mode);
    auto *branchDrop = new widget::SParseDropDown(m_branchList, QStringLiteral("branchName"),
                                                  [this](std::optional<core::ServerRecord> record) {
                                                      if (record)
                                                          pickBranch(*record, false);
                                                  },
                                                  {.hepsiEkle = false, .selectedItem = m_branch});
    branchDrop->setObjectName(QStringLiteral("subeler"));
    branchDrop->setToolTip(Lang::txt(QStringLiteral("subeler")));
    items.append(branchDrop);
    // Until the trainers and rooms arrive, a spinner stands in for the filters, the dates and the
    // toggle, and the bar offers no refresh. `runFilterLoad` builds the bar again when it is done.
    if (m_filterLoading) {
        auto *spinner = widget::busyBar(QString(), nullptr, widget::kNativeBusyBar);
        spinner->setFixedWidth(60);
        spinner->setTextVisible(false);
        items.append(spinner);
    } else {
        auto *trainer = new widget::SParseDropDown(
            m_trainers, QStringLiteral("nameSurname"),
            [this](std::optional<core::ServerRecord> record) { pickTrainer(std::move(record)); },
            {.selectedItem = m_trainer});
        trainer->setObjectName(QStringLiteral("antrenorler"));
        trainer->setToolTip(Lang::txt(QStringLiteral("antrenorler")));
        items.append(trainer);
        auto *room = new widget::SParseDropDown(
            m_rooms, QStringLiteral("studioName"),
            [this](std::optional<core::ServerRecord> record) { pickRoom(std::move(record)); },
            {.selectedItem = m_room});
        room->setObjectName(QStringLiteral("odalar"));
        room->setToolTip(Lang::txt(QStringLiteral("odalar")));
        items.append(room);
        auto *start = new widget::SDateInput(
            [this](QDateTime picked) {
                pickRange(QDateTime(picked.date(), QTime(0, 0)), m_pickedEnd);
            },
            {.type = QStringLiteral("date"), .initalizedValue = m_pickedStart, .width = 130});
        start->setToolTip(Lang::txt(QStringLiteral("baslama_tarih")));
        auto *end = new widget::SDateInput(
            [this](QDateTime picked) {
                pickRange(m_pickedStart, QDateTime(picked.date(), QTime(0, 0)));
            },
            {.type = QStringLiteral("date"), .initalizedValue = m_pickedEnd, .width = 130});
        end->setToolTip(Lang::txt(QStringLiteral("bitis_tarih")));
        items.append(start);
        items.append(end);
        auto *toggle = new QToolButton;
        toggle->setObjectName(QStringLiteral("viewToggle"));
        // The symbol shows the view a click leads to, not the present one.
        toggle->setText(m_listMode ? QStringLiteral("▦") : QStringLiteral("☰"));
        connect(toggle, &QToolButton::clicked, this, [this] { toggleViewMode(); });
        items.append(toggle);
    }
    // The bar's row scrolls sideways when the window is narrow; without a floor its drop-downs
    // and dates were squeezed until their texts shrank away or were cut.
    for (QWidget *item : std::as_const(items)) {
        const QString name = item->objectName();
        const int floor = name == QLatin1String("subeler")       ? 190
                          : name == QLatin1String("antrenorler") ? 160
                          : name == QLatin1String("odalar")      ? 140
                                                                 : 0;
        // The largest of the three wins: a branch drop-down whose hint is 150 gets 190, one whose
        // hint is 230 keeps 230. Controls without a floor get at least their hint.
        item->setMinimumWidth(std::max({floor, item->minimumWidth(), item->sizeHint().width()}));
    }
    core::PageAppBarOptions options;
    options.position = core::AppBarPosition::center;
    options.items = items;
    if (!m_filterLoading)
        options.onRefresh = [this] { refresh(); };
    m_bar = new core::PageAppBar(options, this);
    // Index 0 keeps the bar above the progress bar and the body however often it is replaced.
    m_layout->insertWidget(0, m_bar);
}

// Picks the one visible page of the stack from the fields, in this order: prompt, list or its
// note, note for an empty range, day columns. It loads nothing, so it can be called whenever a
// field has changed.
void DerslerPage::rebuildBody()
{
    m_progress->setVisible(m_loading);
    const bool prompt = m_branchList.size() >= 2 && !m_branch;
    if (prompt) {
        // The prompt is filled anew each time. The earlier layout has to be gone first, as Qt does
        // not install a second layout on a widget that already has one.
        widget::clearChildren(m_prompt);
        auto *layout = new QVBoxLayout(m_prompt);
        layout->addStretch();
        auto *warning =
            emptyNote(QStringLiteral("⚠\n") + Lang::txt(QStringLiteral("sube_secimi_secimi_yapin")),
                      m_prompt);
        layout->addWidget(warning);
        auto *drop = new widget::SParseDropDown(m_branchList, QStringLiteral("branchName"),
                                                [this](std::optional<core::ServerRecord> record) {
                                                    if (record)
                                                        pickBranch(*record, true);
                                                },
                                                {.hepsiEkle = false});
        drop->setObjectName(QStringLiteral("subeler"));
        drop->setMaximumWidth(320);
        layout->addWidget(drop, 0, Qt::AlignHCenter);
        layout->addStretch();
        m_body->setCurrentWidget(m_prompt);
        return;
    }
    if (m_listMode) {
        m_listModel->setRecords(m_sessions);
        if (m_sessions.isEmpty()) {
            m_empty->setText(QStringLiteral("📅\n") + Lang::txt(QStringLiteral("ders_bulunamadi")));
            m_body->setCurrentWidget(m_empty);
        } else {
            m_body->setCurrentWidget(m_listView);
        }
        return;
    }
    const QList<QDate> range = days();
    if (range.isEmpty()) {
        m_empty->setText(QStringLiteral("📅\n") +
                         Lang::txt(QStringLiteral("tarih_araliginda_gun_bulunamadi")));
        m_body->setCurrentWidget(m_empty);
        return;
    }
    // Read afresh, because the width may differ from what the last resize event saw, and both new
    // and reused columns take their card form from this field.
    m_compact = compact();
    // The same days again (a refresh, another filter, back from the list): the columns take the
    // new records, so a load makes and destroys no widgets. Until they go, the replaced columns
    // hold no records and lay out no cards.
    m_calendar->showDayColumns(
        range,
        [this](const QDate &day, QWidget *row) -> QWidget * {
            auto *column =
                calendarColumn(day, m_byDay.value(day), m_dayHeights.value(day), m_compact, row);
            connect(column, &DayColumn::opened, this, &DerslerPage::openSession);
            return column;
        },
        [this](QWidget *widget) {
            // The cast holds because the function above, which makes the calendar's columns,
            // returns nothing but `DayColumn`.
            auto *column = static_cast<DayColumn *>(widget);
            column->setCompact(m_compact);
            column->setLessons(m_byDay.value(column->day()), m_dayHeights.value(column->day()));
        },
        [](QWidget *widget) {
            if (auto *column = qobject_cast<DayColumn *>(widget))
                column->retire();
        });
    // Collected again after each pass, since columns may have been replaced. `resizeEvent` and
    // `runLoad` go through this list and must not reach a retired column.
    m_columns.clear();
    for (QWidget *column : m_calendar->dayColumns())
        m_columns.append(static_cast<DayColumn *>(column));
    m_body->setCurrentWidget(m_calendar);
}

// A choice at the prompt also loads the calendar, as nothing has been loaded yet. A choice in the
// bar reloads the trainers and rooms, while the shown sessions stay until the next load sends the
// new branch.
void DerslerPage::pickBranch(const core::ServerRecord &branch, bool fromPrompt)
{
    lastBranch() = branch;
    m_branch = branch;
    if (fromPrompt) {
        m_loading = true;
        load();
    }
    // Comes before `buildBar`, which reads the loading flag set here and shows the spinner.
    startFilterLoad();
    buildBar();
    rebuildBody();
}

// Stores the range without loading; the next `runLoad` sends it.
void DerslerPage::pickRange(QDateTime start, QDateTime end)
{
    m_pickedStart = std::move(start);
    m_pickedEnd = std::move(end);
}

void DerslerPage::setGosterim(const QString &mode)
{
    // An empty mode falls back to the active sessions. Like the range, the mode takes effect with
    // the next load.
    m_gosterim = mode.isEmpty() ? QStringLiteral("aktif") : mode;
}

void DerslerPage::toggleViewMode()
{
    // Both views draw on the records already held, so switching sends no request. The flag changes
    // first because both calls below read it.
    m_listMode = !m_listMode;
    buildBar();
    rebuildBody();
}

void DerslerPage::refresh()
{
    // A repeated click during a load is ignored instead of starting the same request again.
    if (m_loading)
        return;
    m_loading = true;
    m_progress->setVisible(true);
    load();
}

void DerslerPage::load()
{
    core::fireAndForget(runLoad(), "load the session calendar");
}

// Each `co_await` can resume after a newer load has begun, so its result is checked before a field
// is written. Reads the filters once, at the start; changes made while it waits belong to the next
// load.
QCoro::Task<> DerslerPage::runLoad()
{
    // The calendar takes the range together with the query, so a date picked in the bar does not
    // move it before matching records are requested.
    m_calendar->setRange(m_pickedStart, m_pickedEnd);
    DerslerQuery query;
    if (m_branch)
        query.branch = m_branch->objectId();
    if (m_trainer)
        query.coachId = m_trainer->objectId();
    if (m_room)
        query.odaId = m_room->objectId();
    query.startDate = isoLocal(m_pickedStart);
    query.endDate = isoLocal(m_pickedEnd);
    query.gosterim = m_gosterim;
    // The new number comes before the stop signal. A stopped measurement leaves zeros among its
    // heights, and by then its request is outdated, which keeps them from reaching the columns.
    const quint64 request = m_loads.next();
    if (m_measuring)
        m_measuring->store(true);
    // The request holds its own copies of the call and the query, so later changes to the page's
    // filters do not alter what is sent.
    auto call = m_calls.dersler;
    QCoro::Task<core::CallOutcome> pending =
        core::awaitLatestCall(this, m_loads, request, [call, query] { return call(query); });
    const core::CallOutcome outcome = co_await std::move(pending);
    // `m_loading` and the shown records stay as they are here, because the load that took over
    // settles both.
    if (!outcome.latest)
        co_return;
    PreparedCalendar prepared;
    if (outcome.ok()) {
        // Read, sorted, grouped and measured on the pool: a busy month would hold the window.
        std::function<PreparedCalendar()> work =
            std::bind(&prepareCalendar, outcome.result.results);
        QCoro::Task<std::optional<PreparedCalendar>> preparing =
            widget::prepareLatest(this, m_loads, request, cardPool(), std::move(work));
        std::optional<PreparedCalendar> ready = co_await std::move(preparing);
        if (!ready)
            co_return;
        prepared = std::move(*ready);
    } else {
        // `prepared` stays empty after a failure, so the page shows no sessions rather than old
        // ones under a new range or filter.
        core::MessageDialog::show(outcome.failureNotice());
    }
    // The three fields change together, with no wait in between, so the records and their heights
    // always belong to the same load. The old values are kept in `previous` until the views have
    // let go of them.
    PreparedCalendar previous{{std::exchange(m_sessions, std::move(prepared.month.sessions)),
                               std::exchange(m_byDay, std::move(prepared.month.byDay))},
                              std::exchange(m_dayHeights, std::move(prepared.dayHeights))};
    m_loading = false;
    rebuildBody();
    // Out of list mode its cards let go of the previous month too; they are filled when shown.
    if (!m_listMode)
        m_listModel->setRecords({});
    // Comes after the views have taken the new records. JSON objects share their data, so a view
    // still holding the old ones would leave the last release, and its cost, to the window's
    // thread.
    widget::freeOnPool(cardPool(), std::move(previous));
    // Sent when the records are on screen, while cards beyond the twelfth of a day may still lack
    // a height.
    emit loaded();
    // Ends here when no day has more than the first pass measured, which spares a second trip
    // through the pool.
    if (allMeasured(m_byDay, m_dayHeights))
        co_return;
    // The cards below each day's first ones are measured after the first frame; a later load
    // drops them.
    m_measuring = std::make_shared<std::atomic_bool>(false);
    using Heights = QHash<QDate, QList<int>>;
    // Binding copies both hashes, which share their data until written to, so the pool works on a
    // snapshot and the page's fields stay free for use.
    std::function<Heights()> work = std::bind(&measureCalendar, m_byDay, m_dayHeights,
                                              std::shared_ptr<const std::atomic_bool>(m_measuring));
    QCoro::Task<std::optional<Heights>> measuring =
        widget::prepareLatest(this, m_loads, request, cardPool(), std::move(work));
    std::optional<Heights> heights = co_await std::move(measuring);
    if (!heights)
        co_return;
    m_dayHeights = std::move(*heights);
    // Hands over heights alone; the columns already hold their records from `rebuildBody`. Columns
    // are matched by day, not by position.
    for (DayColumn *column : std::as_const(m_columns))
        column->completeHeights(m_dayHeights.value(column->day()));
}

// Leaves the bar alone: a caller has to run `buildBar` afterwards for the spinner to appear.
void DerslerPage::startFilterLoad()
{
    m_trainers.clear();
    m_rooms.clear();
    m_filterLoading = true;
    core::fireAndForget(runFilterLoad(), "load the calendar's trainers and rooms");
}

QCoro::Task<> DerslerPage::runFilterLoad()
{
    std::optional<QString> branch;
    if (m_branch)
        branch = m_branch->objectId();
    // Drawn from its own counter, so a calendar load does not make a filter load outdated, nor the
    // other way round.
    const quint64 request = m_filterLoads.next();
    QCoro::Task<TrainersAndRooms> loading = loadTrainersAndRooms(
        this, m_filterLoads, request, m_calls.antrenorler, m_calls.odalar, branch);
    TrainersAndRooms lists = co_await std::move(loading);
    // The flag stays set, and with it the spinner, until the newer filter load arrives.
    if (!lists.latest)
        co_return;
    m_trainers = std::move(lists.trainers);
    m_rooms = std::move(lists.rooms);
    m_filterLoading = false;
    buildBar();
}

void DerslerPage::openNewSession()
{
    // `self` is a parameter and not a capture because a coroutine copies its parameters into its
    // own frame, while the captures of this temporary lambda would be gone after the first
    // suspension.
    core::fireAndForget(
        [](QPointer<DerslerPage> self) -> QCoro::Task<> {
            QCoro::Task<QVariant> opened = self->m_opener(createSeansOlusturPage(), self, true);
            co_await std::move(opened);
            // Loads after any outcome of the dialog, and directly through `load`, so a load
            // already running does not block it but is superseded.
            if (self)
                self->load();
        }(QPointer<DerslerPage>(this)),
        "open session creation");
}

void DerslerPage::openSession(const QJsonObject &record)
{
    const SeansKimlik kimlik = kimlikOf(record);
    core::fireAndForget(
        [](QPointer<DerslerPage> self, SeansKimlik kimlik) -> QCoro::Task<> {
            QCoro::Task<QVariant> opened =
                self->m_opener(createSeansDetayPage(kimlik), self, false);
            const QVariant result = co_await std::move(opened);
            // The page may have been destroyed while the detail was open, which makes `self` null.
            // A detail that returns no value reports no change, so the calendar is left as it is.
            if (self && result.isValid())
                self->refresh();
        }(QPointer<DerslerPage>(this), kimlik),
        "open a session's detail");
}

} // namespace tavelo
