/*
 * Runs the loads and writes behind the plan editor as coroutines around one shared state: the
 * days, the selected day, its rows and the busy flags. A load takes a number from m_loads and
 * applies a reply only while that number is the latest. Writes go through call(), which takes no
 * such number, so a load started meanwhile does not discard their outcome. After success the day,
 * plan and row edits start a load, while an accepted reorder keeps the order already shown. init()
 * must come first, because loads and writes use the client it makes.
 */
#include "module/antreman/notifier/plan_duzenle_notifier.h"

#include "core/async/coroutine_log.h"
#include "core/i18n/lang.h"
#include "module/antreman/api/antreman_plan_api.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcPlanEditor, "stravon.antreman.plan")

namespace antreman {

namespace {

// Going through QVariant lets a numeric id come out as text too. A record without an id gives an
// empty string.
QString dayIdOf(const QJsonObject &day)
{
    return day.value(QStringLiteral("objectId")).toVariant().toString();
}

// Empty when the reply holds no text id. load() then matches no day that has an id and falls back
// to the current selection.
QString resultId(const core::CallOutcome &outcome)
{
    return outcome.result.result.toObject().value(QStringLiteral("objectId")).toString();
}

// Selects the entry of `list` the stored plan names under `key`; keeps the selection when the
// plan names none of them.
void pickStoredChoice(const QJsonObject &record, const char *key, const QList<PlanChoice> &list,
                      std::optional<PlanChoice> &working)
{
    if (const std::optional<PlanChoice> found =
            findChoice(list, record.value(QLatin1String(key)).toString()))
        working = found;
}

} // namespace

PlanDuzenleNotifier::PlanDuzenleNotifier(QObject *parent)
    : core::BaseNotifier(parent)
{}

PlanDuzenleNotifier::~PlanDuzenleNotifier() = default;

void PlanDuzenleNotifier::init(QString planId, QString type)
{
    m_planId = std::move(planId);
    m_type = std::move(type);
    // Built from the member, since the parameter `type` has already been moved from.
    m_api = std::make_shared<AntremanDuzenlemeApi>(m_type);
}

bool PlanDuzenleNotifier::isProfile() const
{
    return m_type == kModeProfil;
}

bool PlanDuzenleNotifier::isReadOnly() const
{
    return isPlanReadOnly(isProfile(), selectedSeviye, selectedHedef, selectedCinsiyet);
}

void PlanDuzenleNotifier::clearControllers()
{
    rowInputs = RowInputs();
}

// Turns the sub-loading flag off and notifies; it does not turn it on.
void PlanDuzenleNotifier::setLoasetSubLoading()
{
    setSubLoading(false);
}

void PlanDuzenleNotifier::setSubLoading(bool on)
{
    m_subLoading = on;
    notifyListeners();
}

QString PlanDuzenleNotifier::selectedGroupId() const
{
    return m_selectedGroup ? dayIdOf(*m_selectedGroup) : QString();
}

qint64 PlanDuzenleNotifier::nextPlace() const
{
    return m_groupExercises.size() + 1;
}

// Searches the rows shown for the id. With three rows the second gives 2, and an id that is not
// among them gives 4, the place of a new row.
qint64 PlanDuzenleNotifier::placeOf(const QString &rowId) const
{
    for (qsizetype i = 0; i < m_groupExercises.size(); ++i) {
        if (m_groupExercises.at(i).value(QStringLiteral("objectId")).toString() == rowId)
            return i + 1;
    }
    return nextPlace();
}

// isLoading() alone would miss a day reload, which raises just the sub-loading flag; m_running
// covers that case.
bool PlanDuzenleNotifier::canDrag() const
{
    return m_selectedGroup && !isReadOnly() && !isLoading() && !m_orderPending && m_running == 0;
}

// Clears both flags whichever load ends, because the load that finishes may not be the one that
// raised them: a full load can be overtaken by load(), and copyDay() and deleteRow() raise the
// loading status before calling load().
void PlanDuzenleNotifier::finish()
{
    m_subLoading = false;
    setLoadingStatus(false);
}

QCoro::Task<> PlanDuzenleNotifier::firstRun()
{
    const quint64 request = m_loads.next();
    ++m_running;
    setLoadingStatus(true);
    // The notifier may be destroyed during the wait. This guard lives in the coroutine's own
    // frame, so it can be tested afterwards without touching a member.
    QPointer<PlanDuzenleNotifier> self(this);
    QCoro::Task<> running = firstRunExec(request);
    co_await std::move(running);
    if (!self)
        co_return;
    --m_running;
    // An overtaken load leaves the flags alone, since the newer one is still running and clears
    // them at its own end.
    if (m_loads.isCurrent(request))
        finish();
}

QCoro::Task<> PlanDuzenleNotifier::firstRunExec(quint64 request)
{
    // The copy keeps the client alive across the waits, even if the notifier goes away or init()
    // replaces m_api.
    const std::shared_ptr<AntremanDuzenlemeApi> api = m_api;
    const QString planId = m_planId;
    QCoro::Task<core::CallOutcome> info = core::awaitLatestCall(
        this, m_loads, request, [api, planId] { return api->getPlanInfo(planId); });
    const core::CallOutcome plan = co_await std::move(info);
    if (!plan.latest)
        co_return;
    if (!plan.ok()) {
        core::logInfo(lcPlanEditor) << "plan record refused" << plan.result.statusCode;
        m_errorMessage = plan.failureNotice();
        co_return;
    }
    const QJsonObject record = plan.result.result.toObject();
    // A result that is not an object also ends here, because toObject() then gives an empty one.
    // The days are not requested in that case.
    if (record.isEmpty()) {
        m_errorMessage = core::Lang::txt(QStringLiteral("plan_bulunamadi"));
        co_return;
    }
    m_planInfo = record;
    pickStoredChoice(record, "seviye", seviyeList, selectedSeviye);
    pickStoredChoice(record, "hedef", hedefList, selectedHedef);
    pickStoredChoice(record, "cinsiyet", cinsiyetList, selectedCinsiyet);
    m_removed = record.value(QStringLiteral("remove")).toBool();
    name = record.value(QStringLiteral("name")).toString();
    // The field may arrive as a number or as text. toString() on a JSON number gives an empty
    // string, so numbers are converted separately: 3 and "3" both show as "3".
    const QJsonValue days = record.value(QStringLiteral("haftadaKacGun"));
    haftadaKacGun = days.isDouble() ? QString::number(days.toInteger()) : days.toString();
    const QJsonValue age = record.value(QStringLiteral("yas"));
    yas = age.isDouble() ? QString::number(age.toInteger()) : age.toString();

    QCoro::Task<core::CallOutcome> listing = core::awaitLatestCall(
        this, m_loads, request, [api, planId] { return api->getWorkoutGroups(planId); });
    const core::CallOutcome groups = co_await std::move(listing);
    if (!groups.latest)
        co_return;
    // When the listing fails, the days and the selection held before stay, and the rows below are
    // read for that selection.
    if (groups.ok()) {
        m_groups = core::resultObjects(groups.result.results);
        if (!m_groups.isEmpty())
            m_selectedGroup = m_groups.first();
    }
    m_groupExercises.clear();
    m_rowsError.reset();
    if (m_selectedGroup) {
        QCoro::Task<bool> rows = loadRows(request);
        co_await std::move(rows);
    }
}

QCoro::Task<bool> PlanDuzenleNotifier::loadRows(quint64 request)
{
    const std::shared_ptr<AntremanDuzenlemeApi> api = m_api;
    const QString planId = m_planId;
    // Fixed before the wait, so the signal and the request name the same day.
    const QString dayId = selectedGroupId();
    emit rowsRequested(dayId);
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, request, [api, planId, dayId] {
            return api->getGrupHareketleri(planId, dayId);
        });
    const core::CallOutcome rows = co_await std::move(waiting);
    if (!rows.latest)
        co_return false;
    if (rows.ok()) {
        m_groupExercises = core::resultObjects(rows.result.results);
        m_rowsError.reset();
    } else {
        // Never the rows of the day shown before: they would be counted and reordered as this
        // day's.
        m_groupExercises.clear();
        m_rowsError = rows.failureNotice();
    }
    // True after a failed read as well: the value says whether the reply still counted, not
    // whether rows came.
    co_return true;
}

QCoro::Task<> PlanDuzenleNotifier::load(std::optional<QString> groupId)
{
    // Taken before the wait, so this is the day selected when the load was asked for.
    const QString wanted = groupId.value_or(selectedGroupId());
    const quint64 request = m_loads.next();
    ++m_running;
    setSubLoading(true);
    QPointer<PlanDuzenleNotifier> self(this);
    const std::shared_ptr<AntremanDuzenlemeApi> api = m_api;
    const QString planId = m_planId;
    QCoro::Task<core::CallOutcome> listing = core::awaitLatestCall(
        this, m_loads, request, [api, planId] { return api->getWorkoutGroups(planId); });
    const core::CallOutcome groups = co_await std::move(listing);
    if (!self)
        co_return;
    if (groups.latest) {
        // A failed listing keeps the earlier days, and the selection below is then made from
        // those.
        if (groups.ok())
            m_groups = core::resultObjects(groups.result.results);
        bool rowsCurrent = true;
        if (m_groups.isEmpty()) {
            m_selectedGroup.reset();
        } else {
            // The order of preference is the wanted day, then the day selected now, then the
            // first. With days A, B and C and B selected, a wanted D that is not listed leaves B
            // selected; if B is gone too, A is taken. Assigning the listed record also refreshes
            // the selected day's own fields, such as a new name.
            std::optional<QJsonObject> match;
            std::optional<QJsonObject> stillThere;
            for (const QJsonObject &day : m_groups) {
                if (!match && dayIdOf(day) == wanted)
                    match = day;
                if (!stillThere && dayIdOf(day) == selectedGroupId())
                    stillThere = day;
            }
            // A day that is gone cannot stay selected; the first one takes its place.
            m_selectedGroup = match ? match : stillThere ? stillThere : m_groups.first();
        }
        if (m_selectedGroup) {
            QCoro::Task<bool> rows = loadRows(request);
            rowsCurrent = co_await std::move(rows);
            if (!self)
                co_return;
        } else {
            m_groupExercises.clear();
            m_rowsError.reset();
        }
        // Lowered before finish(), so a canDrag() asked while the flags are being cleared no
        // longer counts this load.
        --m_running;
        if (rowsCurrent && m_loads.isCurrent(request))
            finish();
        co_return;
    }
    // An overtaken load still has to give back its count, or dragging would stay refused for good.
    --m_running;
}

QCoro::Task<> PlanDuzenleNotifier::selectGroup(QJsonObject day)
{
    // Selection and rows change before load() notifies, so listeners never see the new day
    // together with the old day's rows.
    m_selectedGroup = day;
    m_groupExercises.clear();
    m_rowsError.reset();
    QCoro::Task<> loading = load(dayIdOf(day));
    co_await std::move(loading);
}

QCoro::Task<core::CallOutcome>
PlanDuzenleNotifier::call(std::function<QCoro::Task<core::RestResult>()> request)
{
    // `ownerAlive` in the outcome tells whether the notifier survived the wait. Callers must check
    // it before they touch a member.
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(this, std::move(request));
    co_return co_await std::move(waiting);
}

QCoro::Task<core::CallOutcome> PlanDuzenleNotifier::createDay(QString dayName)
{
    const std::shared_ptr<AntremanDuzenlemeApi> api = m_api;
    QCoro::Task<core::CallOutcome> waiting = call(
        [api, planId = m_planId, dayName] { return api->createWorkoutGroup(planId, dayName); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (outcome.ownerAlive && outcome.ok()) {
        // Passing the new day's id makes the reload select it.
        QCoro::Task<> loading = load(resultId(outcome));
        co_await std::move(loading);
    }
    co_return outcome;
}

QCoro::Task<core::CallOutcome> PlanDuzenleNotifier::renameDay(QString dayName)
{
    const std::shared_ptr<AntremanDuzenlemeApi> api = m_api;
    // The day id is captured when the call is made, so choosing another day while the request runs
    // does not redirect the rename.
    QCoro::Task<core::CallOutcome> waiting = call(
        [api, dayId = selectedGroupId(), dayName] { return api->updateGroupName(dayId, dayName); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (outcome.ownerAlive && outcome.ok()) {
        // This is the full load, so the first day becomes selected afterwards, which need not be
        // the renamed one.
        QCoro::Task<> loading = firstRun();
        co_await std::move(loading);
    }
    co_return outcome;
}

QCoro::Task<core::CallOutcome> PlanDuzenleNotifier::copyDay(QString dayName)
{
    const std::shared_ptr<AntremanDuzenlemeApi> api = m_api;
    QCoro::Task<core::CallOutcome> waiting =
        call([api, planId = m_planId, dayId = selectedGroupId(), dayName] {
            return api->planGrupKopyala(planId, dayId, dayName);
        });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (outcome.ownerAlive && outcome.ok()) {
        // Raised after the copy succeeded, to cover the reload; finish() at the end of load()
        // takes it down again.
        setLoadingStatus(true);
        QCoro::Task<> loading = load(resultId(outcome));
        co_await std::move(loading);
    }
    co_return outcome;
}

QCoro::Task<core::CallOutcome> PlanDuzenleNotifier::deleteDay()
{
    const std::shared_ptr<AntremanDuzenlemeApi> api = m_api;
    // True drops the selection once the day is gone; deletePlan() passes false.
    QCoro::Task<core::CallOutcome> removing =
        removal([api, dayId = selectedGroupId()] { return api->deleteWorkoutGroup(dayId); }, true);
    co_return co_await std::move(removing);
}

QCoro::Task<core::CallOutcome> PlanDuzenleNotifier::deletePlan()
{
    const std::shared_ptr<AntremanDuzenlemeApi> api = m_api;
    QCoro::Task<core::CallOutcome> removing =
        removal([api, planId = m_planId] { return api->planSil(planId); }, false);
    co_return co_await std::move(removing);
}

QCoro::Task<core::CallOutcome>
PlanDuzenleNotifier::removal(std::function<QCoro::Task<core::RestResult>()> request, bool dropDay)
{
    setLoadingStatus(true);
    QCoro::Task<core::CallOutcome> waiting = call(std::move(request));
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.ownerAlive)
        co_return outcome;
    if (!outcome.ok()) {
        emit notice(outcome.failureNotice());
        // No load follows a refusal, so the status raised above has to be cleared here.
        setLoadingStatus(false);
        co_return outcome;
    }
    // firstRunExec() replaces the selection only when the listing brings days. Without this reset,
    // deleting the last day would leave it selected and its rows would be requested.
    if (dropDay)
        m_selectedGroup.reset();
    // The full load decides what follows: the first remaining day, or the deleted plan's face.
    QCoro::Task<> loading = firstRun();
    co_await std::move(loading);
    co_return outcome;
}

QCoro::Task<core::CallOutcome> PlanDuzenleNotifier::saveInfo(core::OrderedJsonObject body)
{
    const std::shared_ptr<AntremanDuzenlemeApi> api = m_api;
    QCoro::Task<core::CallOutcome> waiting =
        call([api, planId = m_planId, body] { return api->planGuncelle(planId, body); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (outcome.ownerAlive && outcome.ok()) {
        // Called without an id, so the selected day stays selected as long as it is still listed.
        QCoro::Task<> loading = load();
        co_await std::move(loading);
    }
    co_return outcome;
}

QCoro::Task<core::CallOutcome> PlanDuzenleNotifier::saveRow(QString rowId,
                                                            core::OrderedJsonObject body)
{
    const std::shared_ptr<AntremanDuzenlemeApi> api = m_api;
    QCoro::Task<core::CallOutcome> waiting =
        call([api, planId = m_planId, dayId = selectedGroupId(), rowId, body] {
            // The plan and day ids matter just for adding; a change is addressed by the row id
            // alone.
            return rowId.isEmpty() ? api->addExerciseToGroup(planId, dayId, body)
                                   : api->updateExercise(rowId, body);
        });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (outcome.ownerAlive && outcome.ok()) {
        QCoro::Task<> loading = load();
        co_await std::move(loading);
    }
    co_return outcome;
}

QCoro::Task<core::CallOutcome> PlanDuzenleNotifier::deleteRow(QString rowId)
{
    const std::shared_ptr<AntremanDuzenlemeApi> api = m_api;
    // Not cleared in this method: the load below runs after success and refusal alike and ends
    // with finish().
    setLoadingStatus(true);
    QCoro::Task<core::CallOutcome> waiting =
        call([api, rowId] { return api->deleteExercise(rowId); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.ownerAlive)
        co_return outcome;
    if (!outcome.ok())
        emit notice(outcome.failureNotice());
    // The day as the server now holds it, whether the row went or not.
    QCoro::Task<> loading = load();
    co_await std::move(loading);
    co_return outcome;
}

bool PlanDuzenleNotifier::moveRow(int from, int to)
{
    if (!canDrag())
        return false;
    // The count is that of the rows shown, and the result is used directly as the destination
    // index of the move.
    const std::optional<int> target = reorderTarget(from, to, int(m_groupExercises.size()));
    if (!target)
        return false;
    // The list changes before the server answers, so the row stays where it was dropped. The ids
    // are collected afterwards and therefore carry the new order: moving index 0 to index 2 in A,
    // B, C sends B, C, A.
    m_groupExercises.move(from, *target);
    QStringList ids;
    for (const QJsonObject &row : m_groupExercises)
        ids.append(row.value(QStringLiteral("objectId")).toString());
    // Set before setSubLoading() notifies, so listeners already see dragging as refused.
    m_orderPending = true;
    setSubLoading(true);
    // Not awaited: a QCoro task starts at once and runs on after its handle is dropped, so the
    // drag returns without waiting for the server.
    sendOrder(orderBody(ids));
    return true;
}

QCoro::Task<> PlanDuzenleNotifier::sendOrder(core::OrderedJsonObject body)
{
    const std::shared_ptr<AntremanDuzenlemeApi> api = m_api;
    QCoro::Task<core::CallOutcome> waiting =
        call([api, body] { return api->updateExerciseOrder(body); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.ownerAlive)
        co_return;
    // Cleared on both outcomes, before any reload, so a refused order does not block later drags.
    m_orderPending = false;
    if (!outcome.ok()) {
        // The order shown is not the server's: say so and show the server's.
        emit notice(outcome.failureNotice());
        QCoro::Task<> loading = load();
        co_await std::move(loading);
        co_return;
    }
    // A load still under way owns the busy flag and clears it at its end. The change of
    // m_orderPending must be announced even so.
    if (m_running == 0)
        setSubLoading(false);
    else
        notifyListeners();
}

} // namespace antreman
