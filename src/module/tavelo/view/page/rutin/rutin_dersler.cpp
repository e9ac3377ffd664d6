/*
 * Shows a week of routine classes as one fixed-width column per day, under a bar of filters and
 * actions. A load reads the chosen branch, trainer and room ids, calls the server and hands the
 * reply to a pool thread, which splits it by day and measures the first cards; the page then swaps
 * in the result, fills the columns and has the remaining cards measured. Class loads and
 * filter-list loads run independently, with a request counter each, and share one progress bar.
 * After a wait the coroutines check that their request still counts before touching the page.
 * Dialogs opened from here hold the page through a guarded pointer.
 */
#include "module/tavelo/view/page/rutin/rutin_dersler.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/tavelo/tavelo_constants.h"
#include "module/tavelo/view/page/rutin/rutin_card.h"
#include "module/tavelo/view/page/rutin/rutin_ders_goruntule.h"
#include "module/tavelo/view/page/rutin/rutin_ders_olustur.h"
#include "module/tavelo/view/page/rutin/rutin_dialogs.h"
#include "module/tavelo/view/page/rutin/rutin_parts.h"
#include "module/tavelo/view/widget/card_list.h"
#include "module/tavelo/view/widget/day_column.h"
#include "module/tavelo/view/widget/tavelo_colours.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/message_dialog.h"
#include "page/page_shell.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace tavelo {

namespace rutin {

using core::Lang;

// Columns do not shrink with the window. Seven of them with six gaps of 10 and margins of 8 on
// both sides need 7 * 310 + 60 + 16 = 2246 pixels, so narrower windows scroll sideways.
constexpr int kColumnWidth = 310;
// Compared with the page's own width: 1399 gives compact cards, 1400 the full ones.
constexpr int kCompactBelow = 1400;

// Turns a choice into a filter value. No record and a record with an empty id both give nullopt,
// so an empty string is never sent as an id.
std::optional<QString> idOf(const std::optional<core::ServerRecord> &record)
{
    if (!record || record->objectId().isEmpty())
        return std::nullopt;
    return record->objectId();
}

// Pointers to the pieces of one day column, for the caller's convenience. Copying or dropping the
// struct frees none of them.
struct RoutineColumn
{
    DayColumn *column = nullptr;
    RoutineCardModel *model = nullptr;
    RoutineCardDelegate *delegate = nullptr;
};

// Builds the column of one day without any classes; `showClasses` fills it later. The model and
// the delegate get the same `compact` value, since a row's content and its measured height have to
// describe the same look.
RoutineColumn routineColumn(const HaftaGunu &day, bool compact, QWidget *parent)
{
    RoutineColumn made;
    DayColumnParts parts;
    made.model = new RoutineCardModel;
    made.model->setCompact(compact);
    made.delegate = new RoutineCardDelegate(compact);
    parts.model = made.model;
    parts.delegate = made.delegate;
    // The hour handed to the column is the class's start hour; the class's end plays no part here.
    parts.hourOf = [](const QJsonObject &record) {
        return std::optional<int>(rutinInt(record, QStringLiteral("startHour")));
    };
    // A sun, an outlined sun, an outlined moon and a moon.
    parts.timeIcons = {QStringLiteral("light_mode"), QStringLiteral("wb_twilight"),
                       QStringLiteral("nightlight_round"), QStringLiteral("dark_mode")};
    // Each entry ties a label key and the record field that holds the name to the `DayFilter`
    // member for that choice, plus an icon. Field and member must stay paired: `studioName` with
    // `studio`, for instance.
    parts.groups = {{QStringLiteral("antrenor"), QStringLiteral("coachName"), &DayFilter::coach,
                     QStringLiteral("person")},
                    {QStringLiteral("oda"), QStringLiteral("studioName"), &DayFilter::studio,
                     QStringLiteral("meeting_room")},
                    {QStringLiteral("hizmet"), QStringLiteral("hizmetName"), &DayFilter::service,
                     QStringLiteral("fitness_center")}};
    parts.emptyIcon = QStringLiteral("class");
    made.column = new DayColumn(std::move(parts), {}, parent);
    DayColumn *column = made.column;
    column->setObjectName(QStringLiteral("rutinGun_%1").arg(day.dayNo));
    column->setFixedWidth(kColumnWidth);
    // A QWidget subclass paints a style sheet background only with this attribute, so the tint and
    // the border set below depend on it.
    column->setAttribute(Qt::WA_StyledBackground);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // A theme without a secondary container colour falls back to the primary one, so the tint is
    // not built from an invalid colour.
    QColor tint = colors.secondaryContainer.isValid() ? colors.secondaryContainer : colors.primary;
    tint.setAlphaF(0.45);
    // The rule selects by object name, such as `#rutinGun_3`, to keep the border and the fill off
    // the labels and buttons inside the column. The object name therefore has to be set before
    // this line.
    column->setStyleSheet(
        QStringLiteral("#%1{background:%2;border:1px solid %3;border-radius:8px;}")
            .arg(column->objectName(), widget::cssColor(tint), widget::cssColor(colors.primary)));
    column->columnLayout()->setContentsMargins(4, 4, 4, 4);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto *name = widget::textLabel(weekdayShortName(day.dayNo), 15, true, colors.primary, column);
    name->setObjectName(QStringLiteral("dayName"));
    titles->addWidget(name);
    QLabel *count = column->countLabel();
    count->setStyleSheet(
        QStringLiteral("QLabel{font-size:11px;color:%1;}").arg(widget::cssColor(colors.onSurface)));
    titles->addWidget(count);
    column->addHeaderLayout(titles, 1);
    return made;
}

// A choice without a record shows its entry for all ("Tüm Şubeler") rather than a blank.
void showAllEntry(widget::SParseDropDown *drop)
{
    // An entry already selected is kept, and a list without entries is left alone because it has
    // no index 0.
    if (auto *button = drop->button(); button && button->currentIndex() < 0 && button->count() > 0)
        button->setCurrentIndex(0);
}

// Cards measured before the first frame on each day: more than a column shows at once.
constexpr qsizetype kFirstCards = 12;

// A replaced week is freed on the pool: thousands of records take a while to free.
void freeOnPool(PreparedWeek retired)
{
    // The week moves into the lambda and is emptied there, so the last reference, if this was it,
    // goes away on the pool thread. Dropping the QFuture neither waits for the work nor cancels
    // it, unlike the future of `std::async`.
    const QFuture<void> freeing =
        QtConcurrent::run(cardPool(), [held = std::move(retired)]() mutable { held = {}; });
    Q_UNUSED(freeing)
}

// Makes the red warning chip without a text; `showChip` writes the count and decides whether it is
// visible.
QToolButton *makePackagelessChip(QWidget *parent)
{
    auto *chip = new QToolButton(parent);
    chip->setObjectName(QStringLiteral("paketsizCip"));
    chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    chip->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("warning"), colour::red, 18));
    chip->setIconSize(QSize(18, 18));
    chip->setCursor(Qt::PointingHandCursor);
    QColor fill = colour::red;
    fill.setAlphaF(0.10);
    QColor border = colour::red;
    border.setAlphaF(0.30);
    chip->setStyleSheet(
        QStringLiteral("QToolButton{background:%1;border:1.5px solid %2;"
                       "border-radius:8px;color:%3;font-weight:700;"
                       "font-size:10pt;padding:4px 8px;}")
            .arg(widget::cssColor(fill), widget::cssColor(border), widget::cssColor(colour::red)));
    chip->setFixedHeight(40);
    return chip;
}

} // namespace rutin

// Missing calls, opener and branch notifier are replaced by the real ones, so a caller may pass
// just those it wants to control. The order matters: the branch list is read before `buildBar`
// makes its drop-down, and the progress bar, chip and columns must exist before the first load,
// which touches them.
RutinDerslerPage::RutinDerslerPage(bool showBackButton, widget::BranchNotifier *branches,
                                   Calls calls, Opener opener, QWidget *parent)
    : QWidget(parent)
    , m_branches(branches ? branches : branch::branchNotifier())
    , m_calls(std::move(calls))
    , m_opener(std::move(opener))
{
    setObjectName(QStringLiteral("rutinDerslerPage"));
    if (!m_calls.dersler)
        m_calls.dersler = [this](std::optional<QString> branch, std::optional<QString> coach,
                                 std::optional<QString> room) {
            return m_api.getRutinDersler(std::move(branch), std::move(coach), std::move(room));
        };
    defaultListCalls(m_api, m_calls.antrenorler, m_calls.odalar);
    if (!m_opener)
        m_opener = rutin::openPageOrDialog;
    if (m_branches)
        m_branchList = m_branches->tesisler();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildBar(showBackButton);
    layout->addWidget(m_bar);
    m_progress = widget::busyBar(QString(), this, widget::kNativeBusyBar);
    m_progress->setFixedHeight(3);
    layout->addWidget(m_progress);
    m_columnsArea = new QScrollArea(this);
    m_columnsArea->setObjectName(QStringLiteral("rutinGunleri"));
    m_columnsArea->setWidgetResizable(true);
    m_columnsArea->setFrameShape(QFrame::NoFrame);
    m_columnsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *row = new QWidget;
    auto *columns = new QHBoxLayout(row);
    columns->setContentsMargins(8, 8, 8, 8);
    columns->setSpacing(10);
    // A widget that has not been laid out yet reports Qt's small default width, so a page normally
    // starts compact and `resizeEvent` switches it once the real width is known.
    m_compact = width() < rutin::kCompactBelow;
    for (const HaftaGunu &day : haftaGunleri()) {
        const rutin::RoutineColumn made = rutin::routineColumn(day, m_compact, row);
        connect(made.column, &DayColumn::opened, this, [this](const QJsonObject &record) {
            core::fireAndForget(openClass(record.value(QStringLiteral("objectId")).toString()),
                                "open a routine class");
        });
        columns->addWidget(made.column);
        // The list is later indexed by day number minus one, so `haftaGunleri` has to deliver the
        // days in order, starting with day 1.
        m_columns.append(made.column);
    }
    // Takes up the spare width in a wide window, which keeps the columns together on the left.
    columns->addStretch();
    m_columnsArea->setWidget(row);
    layout->addWidget(m_columnsArea, 1);
    m_progress->setVisible(false);
    showChip();
    // Every branch, every trainer, every room at the start.
    core::fireAndForget(reloadPage(), "load the routine classes");
}

RutinDerslerPage::~RutinDerslerPage() = default;

// Replaces the source of the current time and redraws the classes already held, without a new
// request. An empty function brings back the system clock.
void RutinDerslerPage::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
    showClasses(now());
}

QDateTime RutinDerslerPage::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

// Day numbers start at 1: day 1 is index 0, while 0 or a number past the last column gives null.
DayColumn *RutinDerslerPage::column(int dayNo) const
{
    return dayNo >= 1 && dayNo <= m_columns.size() ? m_columns.at(dayNo - 1) : nullptr;
}

// Gives an empty list for a day outside the week and also before the first load, when `m_week`
// holds no days.
QList<QJsonObject> RutinDerslerPage::getGunDersleri(int dayNo) const
{
    return dayNo >= 1 && dayNo <= m_week.size() ? m_week.at(dayNo - 1) : QList<QJsonObject>();
}

QList<QJsonObject> RutinDerslerPage::getAktifGunDersleri(int dayNo) const
{
    return aktifGunDersleri(getGunDersleri(dayNo), dayNo);
}

// Worked out anew from the week on hand at the current time, not kept from the load.
QList<PaketsizKayit> RutinDerslerPage::paketsizler() const
{
    return paketiBulunmayanlar(m_week, now());
}

// Runs on a pool thread, so it works from its arguments alone and must not reach into the page.
// `now` is passed in so that the count and the heights rest on the same moment as the cards drawn
// later.
PreparedWeek prepareWeek(const QJsonArray &results, bool compact, const QDateTime &now)
{
    PreparedWeek prepared;
    prepared.dersler = core::resultObjects(results);
    prepared.week = haftaDersleri(prepared.dersler);
    prepared.packageless = paketsizUyeSayisi(prepared.week, now);
    prepared.heights.resize(prepared.week.size());
    for (qsizetype day = 0; day < prepared.week.size(); ++day) {
        const QList<QJsonObject> &classes = prepared.week.at(day);
        QList<int> &measured = prepared.heights[day];
        // A day with 30 classes gets 12 heights here and one with 5 gets all 5. The heights are
        // therefore a prefix of the day's list, which `measureWeek` relies on.
        const qsizetype first = std::min<qsizetype>(classes.size(), rutin::kFirstCards);
        measured.reserve(first);
        for (qsizetype i = 0; i < first; ++i)
            measured.append(RoutineCardDelegate::cardHeight(classes.at(i), compact, now));
    }
    return prepared;
}

// Completes the heights begun by `prepareWeek`, also on a pool thread. `week`, `compact` and `now`
// must be those of the first pass, otherwise one list would mix heights of two looks or moments.
QList<QList<int>> measureWeek(const QList<QList<QJsonObject>> &week, QList<QList<int>> known,
                              bool compact, const QDateTime &now)
{
    known.resize(week.size());
    for (qsizetype day = 0; day < week.size(); ++day) {
        const QList<QJsonObject> &classes = week.at(day);
        QList<int> &measured = known[day];
        measured.reserve(classes.size());
        // Starts behind the known heights: with 12 of 30 present, indexes 12 to 29 are measured
        // and the first 12 stay as they are.
        for (qsizetype i = measured.size(); i < classes.size(); ++i)
            measured.append(RoutineCardDelegate::cardHeight(classes.at(i), compact, now));
    }
    return known;
}

// Acts only when the width crosses the limit, so dragging the window from 1700 to 1500 leaves the
// columns untouched. Changing `m_compact` also makes a running `runClassLoad` discard heights
// measured for the other look.
void RutinDerslerPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool compact = width() < rutin::kCompactBelow;
    if (compact == m_compact)
        return;
    m_compact = compact;
    for (DayColumn *column : std::as_const(m_columns))
        column->setCompact(compact);
}

// Creates the chip and the drop-downs that `showChip`, `pickBranch` and `runFilterLoad` use
// without a null check, so it has to run before any of them. The items start without a parent and
// are handed to the app bar at the end.
void RutinDerslerPage::buildBar(bool showBackButton)
{
    QList<QWidget *> items;
    m_chip = rutin::makePackagelessChip(nullptr);
    connect(static_cast<QToolButton *>(m_chip), &QToolButton::clicked, this,
            [this] { openPackageless(); });
    items.append(m_chip);
    // The permission is read once, while the bar is built; without it the button is not created at
    // all.
    if (rutin::may(perm::rutinDersOlustur)) {
        auto *create = new widget::SButton(
            rutin::T("yeni_rutin_ders"),
            {.onTab = [this] { core::fireAndForget(openCreation(), "open routine creation"); },
             .width = 170,
             .height = 40,
             .iconData = {tmpl::MaterialIcon::codePoint(QStringLiteral("add"))}});
        create->setObjectName(QStringLiteral("yeniRutinDers"));
        items.append(create);
    }
    auto *participants = new widget::SButton(
        rutin::T("katilimcilar"),
        {.onTab = [this] { core::fireAndForget(openParticipants(), "open the participants"); },
         .width = 150,
         .height = 40,
         .iconData = {tmpl::MaterialIcon::codePoint(QStringLiteral("group"))}});
    participants->setObjectName(QStringLiteral("katilimcilarDugme"));
    items.append(participants);
    auto *face = new widget::SButtonContent(
        rutin::T("yeni_kayit"),
        {.width = 140,
         .height = 40,
         .iconData = {tmpl::MaterialIcon::codePoint(QStringLiteral("person_add"))}});
    // The popup's callback may fire after the page has gone, so it holds a guarded pointer instead
    // of `this`.
    QPointer<RutinDerslerPage> self(this);
    auto *enrol = new usersearch::UserSelectPopup(face, [self](const core::ServerRecord &member) {
        if (self)
            core::fireAndForget(self->openEnrolment(member), "enrol a member");
    });
    enrol->setObjectName(QStringLiteral("yeniKayit"));
    items.append(enrol);
    // Stays a local variable because its entries are not replaced later, whereas the trainer and
    // room drop-downs are refilled after a branch is picked.
    auto *branch = new widget::SParseDropDown(
        m_branchList, QStringLiteral("branchName"),
        [this](std::optional<core::ServerRecord> record) { pickBranch(std::move(record)); },
        {.emptyLabel = QStringLiteral("tum_subeler"), .selectedItem = m_branch});
    branch->setObjectName(QStringLiteral("subeler"));
    branch->setToolTip(rutin::T("subeler"));
    branch->setMinimumWidth(190);
    items.append(branch);
    m_trainerDrop = new widget::SParseDropDown(
        m_trainers, QStringLiteral("nameSurname"),
        [this](std::optional<core::ServerRecord> record) { pickTrainer(std::move(record)); },
        {.emptyLabel = QStringLiteral("tum_antrenorler"), .selectedItem = m_trainer});
    m_trainerDrop->setObjectName(QStringLiteral("antrenorler"));
    m_trainerDrop->setToolTip(rutin::T("antronorler"));
    m_trainerDrop->setMinimumWidth(170);
    items.append(m_trainerDrop);
    m_roomDrop = new widget::SParseDropDown(
        m_rooms, QStringLiteral("studioName"),
        [this](std::optional<core::ServerRecord> record) { pickRoom(std::move(record)); },
        {.emptyLabel = QStringLiteral("tum_odalar"), .selectedItem = m_room});
    m_roomDrop->setObjectName(QStringLiteral("odalar"));
    m_roomDrop->setToolTip(rutin::T("odalar"));
    m_roomDrop->setMinimumWidth(150);
    items.append(m_roomDrop);
    for (widget::SParseDropDown *drop : {branch, m_trainerDrop, m_roomDrop})
        rutin::showAllEntry(drop);
    // Raises the minimum to the preferred width but never lowers it: a minimum of 190 with a hint
    // of 230 becomes 230, with a hint of 160 it stays 190. It runs after the drop-downs show their
    // first entry, so the hint is taken with that entry selected.
    for (QWidget *item : std::as_const(items))
        item->setMinimumWidth(std::max(item->minimumWidth(), item->sizeHint().width()));
    core::PageAppBarOptions options;
    options.showBack = showBackButton;
    options.position = core::AppBarPosition::center;
    options.items = items;
    options.onRefresh = [this] { core::fireAndForget(reloadPage(), "reload routine classes"); };
    m_bar = new core::PageAppBar(options, this);
}

// Trainer and room belong to the previous branch, so they are cleared before the loads start;
// `runClassLoad` reads the ids at once and would otherwise send the old ones with the new branch.
// The lists and the classes then load side by side.
void RutinDerslerPage::pickBranch(std::optional<core::ServerRecord> branch)
{
    m_branch = std::move(branch);
    m_trainer.reset();
    m_room.reset();
    m_trainerDrop->setSelected(std::nullopt);
    m_roomDrop->setSelected(std::nullopt);
    rutin::showAllEntry(m_trainerDrop);
    rutin::showAllEntry(m_roomDrop);
    core::fireAndForget(runFilterLoad(), "load routine trainers and rooms");
    core::fireAndForget(reloadPage(), "load routine classes of a branch");
}

void RutinDerslerPage::pickTrainer(std::optional<core::ServerRecord> trainer)
{
    // Counts at the next load, as the room does.
    m_trainer = std::move(trainer);
}

void RutinDerslerPage::pickRoom(std::optional<core::ServerRecord> room)
{
    m_room = std::move(room);
}

QCoro::Task<> RutinDerslerPage::reloadPage()
{
    return runClassLoad();
}

// Loads the classes in stages: server call, preparation on the pool, first display, then the
// remaining heights. Another load may start at any suspension, so the request number taken at the
// top is checked after each one.
QCoro::Task<> RutinDerslerPage::runClassLoad()
{
    const quint64 request = m_loads.next();
    m_loading = true;
    m_progress->setVisible(true);
    // The callable and the ids are copied into locals, so the request keeps the filters it started
    // with even if the user picks others while it is pending.
    auto call = m_calls.dersler;
    const auto branch = rutin::idOf(m_branch);
    const auto coach = rutin::idOf(m_trainer);
    const auto room = rutin::idOf(m_room);
    QCoro::Task<core::CallOutcome> pending = core::awaitLatestCall(
        this, m_loads, request, [call, branch, coach, room] { return call(branch, coach, room); });
    const core::CallOutcome outcome = co_await std::move(pending);
    // Has to come first: once the owner is gone, no member may be touched, not even to emit a
    // signal.
    if (!outcome.ownerAlive)
        co_return;
    // A reply to an earlier request is dropped: the grid shows the latest one only.
    if (!outcome.latest) {
        // `m_loading` and the progress bar are left alone here, since they now belong to the newer
        // request.
        emit loaded();
        co_return;
    }
    if (!outcome.ok()) {
        m_loading = false;
        // The bar serves both loads, so it stays visible while trainers and rooms are still on
        // their way.
        m_progress->setVisible(m_filterLoading);
        // The previous grid stays on screen under the message.
        showError(QStringLiteral("dersler_yuklenirken_hata"), outcome.failureText());
        emit loaded();
        co_return;
    }
    // Read, split by day, counted and the first cards measured on the pool: a full week would
    // hold the window.
    QPointer<RutinDerslerPage> self(this);
    // Look and time are fixed here and used for the preparation and the display alike. `m_compact`
    // may change during the wait, and the later comparisons with this copy detect that.
    const bool compact = m_compact;
    const QDateTime moment = now();
    PreparedWeek prepared = co_await QtConcurrent::run(cardPool(), &prepareWeek,
                                                       outcome.result.results, compact, moment);
    // The pointer is tested before `m_loads`, which is a member of the page. An outdated week is
    // still a large one, so it too is freed on the pool.
    if (!self || !m_loads.isCurrent(request)) {
        rutin::freeOnPool(std::move(prepared));
        co_return;
    }
    m_loading = false;
    m_progress->setVisible(m_filterLoading);
    // Moves the new data in and the old data out in one step. Only the records and the week are
    // kept for freeing; the empty heights and the zero count just fill the remaining fields.
    PreparedWeek previous{std::exchange(m_dersler, std::move(prepared.dersler)),
                          std::exchange(m_week, std::move(prepared.week)),
                          {},
                          0};
    // Must be set before `showClasses`, which ends by writing this count on the chip.
    m_packageless = prepared.packageless;
    // Heights measured for another look are measured again as the cards show.
    showClasses(moment, compact == m_compact ? prepared.heights : QList<QList<int>>());
    // Comes after `showClasses`, when the columns have been given the new lists and no longer need
    // the old week.
    rutin::freeOnPool(std::move(previous));
    emit loaded();
    if (compact != m_compact)
        co_return;
    // The cards below each day's first ones are measured after the first frame.
    QList<QList<int>> heights = co_await QtConcurrent::run(
        cardPool(), &measureWeek, m_week, std::move(prepared.heights), compact, moment);
    // A resize across the limit during measuring makes these heights useless, so they are dropped
    // just like those of an outdated request.
    if (!self || !m_loads.isCurrent(request) || compact != m_compact)
        co_return;
    // One day at a time, each laid out and painted on its own turn of the event loop: the whole
    // week at once held the window for the time of seven.
    for (int day = 1; day <= m_columns.size() && day <= heights.size(); ++day) {
        m_columns.at(day - 1)->completeHeights(heights.at(day - 1));
        // Suspending returns control to the event loop, which can then paint and handle input.
        // That input may close the page, start another load or resize the window, hence the same
        // check again after the wait.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (!self || !m_loads.isCurrent(request) || compact != m_compact)
            co_return;
    }
}

// Loads the trainers and rooms of the chosen branch, with its own counter so that reloading the
// classes does not cancel it. A superseded load returns without touching the flag or the bar,
// which the newer one will settle.
QCoro::Task<> RutinDerslerPage::runFilterLoad()
{
    const quint64 request = m_filterLoads.next();
    m_filterLoading = true;
    m_progress->setVisible(true);
    QCoro::Task<TrainersAndRooms> loading = loadTrainersAndRooms(
        this, m_filterLoads, request, m_calls.antrenorler, m_calls.odalar, rutin::idOf(m_branch));
    TrainersAndRooms lists = co_await std::move(loading);
    if (!lists.latest)
        co_return;
    m_filterLoading = false;
    // The counterpart of the rule in `runClassLoad`: the bar disappears only when the class load
    // is finished too.
    m_progress->setVisible(m_loading);
    // A failed list is emptied rather than left with the previous branch's entries.
    m_trainers = std::move(lists.trainers);
    m_rooms = std::move(lists.rooms);
    // The current choice goes in with the new entries, so a rebuild does not lose it. Where there
    // is none, `showAllEntry` below puts the entry for all back.
    m_trainerDrop->rebuild(m_trainers, m_trainer);
    m_roomDrop->rebuild(m_rooms, m_room);
    rutin::showAllEntry(m_trainerDrop);
    rutin::showAllEntry(m_roomDrop);
    // Reported after both drop-downs are refilled, so the message appears over the new lists and a
    // list that did arrive can be used.
    if (lists.failure)
        showError(QStringLiteral("antrenorler_yuklenirken_hata"), *lists.failure);
    emit filterDataLoaded();
}

// Puts the week on hand into the columns. Model and delegate receive the moment before the lessons
// are replaced, so the new cards are not laid out against the old time.
void RutinDerslerPage::showClasses(const QDateTime &moment, const QList<QList<int>> &heights)
{
    for (int day = 1; day <= m_columns.size(); ++day) {
        DayColumn *column = m_columns.at(day - 1);
        if (auto *view = column->view()) {
            if (auto *model = qobject_cast<RoutineCardModel *>(view->model()))
                model->setNow(moment);
            if (auto *delegate = qobject_cast<RoutineCardDelegate *>(view->itemDelegate()))
                delegate->setNow(moment);
        }
        // `value` returns an empty list for a day without heights, so callers may leave `heights`
        // out, as `setClock` does; `at` would be out of range there.
        column->replaceLessons(getGunDersleri(day), heights.value(day - 1));
    }
    showChip();
}

// Called once from the constructor and then by `showClasses`. A count of 3 shows "3" and the
// translated word; 0 hides the chip.
void RutinDerslerPage::showChip()
{
    auto *chip = static_cast<QToolButton *>(m_chip);
    chip->setText(QString::number(m_packageless) + QLatin1Char(' ') + rutin::T("katilimci"));
    // The bar's row keeps its items at their width: the count is known only after a load.
    chip->setMinimumWidth(chip->sizeHint().width());
    chip->setVisible(m_packageless > 0);
}

// Joins the translated message for `key` and the failure's own text with a colon.
void RutinDerslerPage::showError(const QString &key, const QString &text)
{
    core::MessageDialog::show(QString(Lang::txt(key) + QStringLiteral(": ") + text));
}

// The dialog gets the branch list this page read at its start. The page is passed on as a guarded
// pointer, since it may be closed while the dialog is open.
QCoro::Task<> RutinDerslerPage::openCreation()
{
    QPointer<RutinDerslerPage> self(this);
    QCoro::Task<QVariant> shown = openRutinDersOlusturDialog(this, m_branchList);
    QCoro::Task<> reloaded =
        rutin::thenReload(self, std::move(shown), &RutinDerslerPage::reloadPage);
    co_await std::move(reloaded);
}

// `dersId` is taken by value because the coroutine outlives the click that started it; its frame
// then owns the string.
QCoro::Task<> RutinDerslerPage::openClass(QString dersId)
{
    QPointer<RutinDerslerPage> self(this);
    QCoro::Task<QVariant> shown =
        m_opener(new RutinDersGoruntule(dersId), this, QStringLiteral("rutin_ders"), false);
    QCoro::Task<> reloaded =
        rutin::thenReload(self, std::move(shown), &RutinDerslerPage::reloadPage);
    co_await std::move(reloaded);
}

// Not a coroutine itself: it returns the dialog's task, which receives a guarded pointer to the
// page and its own copy of the member.
QCoro::Task<> RutinDerslerPage::openEnrolment(core::ServerRecord member)
{
    return rutinEnrolmentDialog(QPointer<RutinDerslerPage>(this), std::move(member));
}

QCoro::Task<> RutinDerslerPage::openParticipants()
{
    return rutinParticipantsDialog(QPointer<RutinDerslerPage>(this));
}

// Passes a list made at the time of the click, so the dialog works on that snapshot even if a
// later load replaces the week.
void RutinDerslerPage::openPackageless()
{
    rutinPackagelessDialog(this, paketsizler());
}

// The page is returned without a parent, so the caller has to place it in a parent or delete it.
// Branches, calls and opener take their defaults.
QWidget *createRutinDerslerPage(bool backButton)
{
    return new RutinDerslerPage(backButton);
}

} // namespace tavelo
