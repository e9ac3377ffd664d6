/*
 * Turns server replies and form input for the CRM dashboard, lead board, lead distribution and
 * revenue analysis into values and texts ready to show. Readers at the edge replace unreadable
 * JSON with zero, empty or nothing, so the rules behind them need no error paths. The current
 * moment is passed in as `now` and days are compared on the local calendar, which makes results
 * depend on the arguments rather than on a clock read here. Nothing is kept between calls except
 * constant tables. Large boards are grouped on several threads, but the call returns only once the
 * merged result is complete.
 */
#include "module/crm/model/crm_home_rules.h"

#include "core/api/api_request.h"
#include "core/i18n/lang.h"
#include "module/crm/model/lead/lead_rules.h"

#include <QSet>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <cmath>

namespace crm {

using core::Lang;

namespace {

const QColor kGrey600(0x75, 0x75, 0x75);

// Prints the moment in the zone it carries, so callers convert to local time first.
QString hrClock(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("HH:mm"));
}

} // namespace

// ---- shared readings ----------------------------------------------------------------------------

int wholeNumberOf(const QJsonValue &value)
{
    // The text form of the value is read: 5.5 spells "5.5", which is no whole number.
    QString text;
    // Seventeen digits keep a near-whole number from being rounded into a whole one: with the
    // default six, 4.9999999999 would spell "5" and pass. JSON that is neither text nor number
    // leaves the text empty and so gives 0.
    if (value.isString())
        text = value.toString().trimmed();
    else if (value.isDouble())
        text = QString::number(value.toDouble(), 'g', 17);
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? number : 0;
}

QList<core::ServerRecord> recordsOf(const QJsonValue &value)
{
    QList<core::ServerRecord> records;
    for (const QJsonValue &entry : value.toArray()) {
        const QJsonObject object = entry.toObject();
        // An entry that is not an object reads as an empty object and is dropped here too. A value
        // that is not an array yields an empty list.
        if (!object.value(QStringLiteral("__className")).toString().isEmpty())
            records.append(core::ServerRecord::fromJson(object));
    }
    return records;
}

// Uses the moment's own zone, so convert to local time before calling when the user's day matters.
QString dottedDate(const QDateTime &moment)
{
    return moment.isValid() ? moment.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// ---- dashboard ----------------------------------------------------------------------------------

DashboardReply readDashboard(const QJsonObject &result, const QDateTime &now)
{
    DashboardReply reply;
    reply.representatives = recordsOf(result.value(QStringLiteral("temsilciler")));
    reply.overdue = recordsOf(result.value(QStringLiteral("overDueTask")));
    reply.facility = recordsOf(result.value(QStringLiteral("tesistekiLeadler")));
    // Calendar days of the local clock: a task due tomorrow at 09:00 is tomorrow's, whatever the
    // hour now.
    const QDate today = now.toLocalTime().date();
    for (const core::ServerRecord &task :
         recordsOf(result.value(QStringLiteral("todayAndTomorrowTask")))) {
        const QDateTime due = recordTime(task.get(QStringLiteral("taskDueDate")));
        if (!due.isValid())
            continue;
        // Tasks due on other days are left out of both lists, as are those above without a
        // readable due date.
        const QDate day = due.toLocalTime().date();
        if (day == today)
            reply.today.append(task);
        else if (day == today.addDays(1))
            reply.tomorrow.append(task);
    }
    const QJsonObject delayed = result.value(QStringLiteral("uzayanLeadler")).toObject();
    // The count is the server's own figure, not the length of `delayed`, and the two may differ.
    reply.delayedCount = wholeNumberOf(delayed.value(QStringLiteral("toplamSayi")));
    for (const QJsonValue &row : delayed.value(QStringLiteral("leadler")).toArray())
        reply.delayed.append(row.toObject());
    reply.monthCounts = result.value(QStringLiteral("buAyLeadSayilari")).toObject();
    const QJsonObject revenue = result.value(QStringLiteral("ciroBilgisi")).toObject();
    // Each amount is read separately; the month's total is taken from the reply and not summed
    // from approved and pending.
    reply.approved = analysisAmount(revenue.value(QStringLiteral("thisMonthApprovedCiro")));
    reply.pending = analysisAmount(revenue.value(QStringLiteral("thisMonthUnapprovedCiro")));
    reply.monthTotal = analysisAmount(revenue.value(QStringLiteral("thisMonthTotalCiro")));
    reply.allTime = analysisAmount(revenue.value(QStringLiteral("allTimeApprovedCiro")));
    return reply;
}

QString dashboardDateTime(const QDateTime &moment, const QDateTime &now)
{
    if (!moment.isValid())
        return {};
    const QDateTime local = moment.toLocalTime();
    // Counts calendar days between the two local dates: 23:50 today to 00:10 is 1 and reads as
    // tomorrow. Only 0 and 1 have a word here; yesterday prints as a date.
    const qint64 days = now.toLocalTime().date().daysTo(local.date());
    QString day;
    if (days == 0)
        day = Lang::txt(QStringLiteral("bugun"));
    else if (days == 1)
        day = Lang::txt(QStringLiteral("yarin"));
    else
        day = dottedDate(local);
    return day + u' ' + hrClock(local);
}

StatusLook dashboardStatus(const QString &status)
{
    struct Row
    {
        const char *key;
        QRgb color;
    };
    // Colours are written as RRGGBB without alpha; QColor's QRgb constructor ignores the alpha
    // bits and makes them opaque.
    static const Row rows[] = {{"new", 0x2196F3},         {"contacted", 0xFF9800},
                               {"qualified", 0x9C27B0},   {"proposal", 0x3F51B5},
                               {"negotiation", 0x009688}, {"won", 0x4CAF50},
                               {"lost", 0xF44336}};
    for (const Row &row : rows) {
        if (status == QLatin1String(row.key))
            return {leadStatusKeys().text(status), QColor(row.color), QString()};
    }
    // An unknown status still gets its text from the status keys; only its colour falls back to
    // grey.
    return {leadStatusKeys().text(status), QColor(0x9E9E9E), QString()};
}

// Carries a selection over to a newly loaded list. The match is by object id, and the record
// returned is the one from the new list, so changed fields show up. A representative who is no
// longer listed clears the selection.
std::optional<core::ServerRecord>
keptRepresentative(const std::optional<core::ServerRecord> &selected,
                   const QList<core::ServerRecord> &representatives)
{
    if (!selected)
        return std::nullopt;
    for (const core::ServerRecord &representative : representatives) {
        if (representative.objectId() == selected->objectId())
            return representative;
    }
    return std::nullopt;
}

// ---- lead board ---------------------------------------------------------------------------------

StatusLook boardStatus(const QString &status, const QColor &primary)
{
    struct Row
    {
        const char *key;
        const char *title;
        const char *icon;
        QRgb color;
    };
    static const Row rows[] = {{"new", "c_new", "fiber_new", 0x1E88E5},
                               {"contacted", "c_contacted", "call", 0x8E24AA},
                               {"qualified", "c_qualified", "verified", 0x3949AB},
                               {"proposal", "c_proposal", "description", 0xFB8C00},
                               {"negotiation", "c_negotiation", "handshake", 0xC2185B},
                               {"won", "c_won", "emoji_events", 0x43A047},
                               {"lost", "c_lost", "close", 0xE53935}};
    for (const Row &row : rows) {
        if (status == QLatin1String(row.key))
            return {Lang::txt(QLatin1String(row.title)), QColor(row.color),
                    QLatin1String(row.icon)};
    }
    // An unlisted status stays visible under its own upper-cased name, in the colour the caller
    // passes.
    return {status.toUpper(), primary, QStringLiteral("circle")};
}

// No value means there is no priority to show; an unknown but filled-in priority still gets a
// look, under its upper-cased text.
std::optional<StatusLook> boardPriority(const QString &priority)
{
    if (priority.isEmpty())
        return std::nullopt;
    // Lower-casing lets "HIGH" and "High" meet the same test; English and Turkish words are both
    // accepted.
    const QString key = priority.toLower();
    if (key == u"high" || key == u"yüksek")
        return StatusLook{Lang::txt(QStringLiteral("pano_oncelik_yuksek")), QColor(0xE53935),
                          QStringLiteral("arrow_upward")};
    if (key == u"medium" || key == u"orta")
        return StatusLook{Lang::txt(QStringLiteral("pano_oncelik_orta")), QColor(0xFB8C00),
                          QStringLiteral("remove")};
    if (key == u"low" || key == u"düşük")
        return StatusLook{Lang::txt(QStringLiteral("pano_oncelik_dusuk")), QColor(0x43A047),
                          QStringLiteral("arrow_downward")};
    return StatusLook{priority.toUpper(), kGrey600, QStringLiteral("circle")};
}

namespace {

// Expects a key already lower-cased. Both Turkish spellings are needed because toLower() ignores
// the locale: "TAMAMLANDI" becomes "tamamlandi" with a dotted i, while "Tamamlandı" keeps its
// dotless one.
bool hrIsDone(const QString &key)
{
    return key == u"completed" || key == u"tamamlandı" || key == u"tamamlandi";
}

bool hrIsCancelled(const QString &key)
{
    return key == u"canceled" || key == u"cancelled" || key == u"iptal";
}

} // namespace

// Chooses colour and icon only; the text stays empty in every branch, so a caller that shows one
// has to supply it.
StatusLook boardTaskStatus(const QString &status)
{
    const QString key = status.toLower();
    if (hrIsDone(key))
        return {QString(), QColor(0x43A047), QStringLiteral("check_circle")};
    if (key == u"pending" || key == u"bekliyor")
        return {QString(), QColor(0x1E88E5), QStringLiteral("pending")};
    if (hrIsCancelled(key))
        return {QString(), kGrey600, QStringLiteral("cancel")};
    return {QString(), kGrey600, QStringLiteral("radio_button_unchecked")};
}

// A finished or cancelled task is never overdue, however old its date. Otherwise instants are
// compared, not days: a task due today at 09:00 is overdue at 10:00 although `formatActionDate`
// still calls it today's.
bool isActionOverdue(const QDateTime &due, const QString &status, const QDateTime &now)
{
    const QString key = status.toLower();
    if (hrIsDone(key) || hrIsCancelled(key))
        return false;
    return due.isValid() && due < now;
}

QString formatActionDate(const QDateTime &due, const QDateTime &now)
{
    if (!due.isValid())
        return {};
    const QDateTime local = due.toLocalTime();
    // Calendar days, not elapsed hours: a task due tomorrow at 09:00 seen today at 10:00 is
    // tomorrow's.
    const qint64 days = now.toLocalTime().date().daysTo(local.date());
    const QString clock = hrClock(local);
    if (days == 0)
        return Lang::txt(QStringLiteral("pano_bugun_saat"), {{QStringLiteral("saat"), clock}});
    if (days == 1)
        return Lang::txt(QStringLiteral("pano_yarin_saat"), {{QStringLiteral("saat"), clock}});
    if (days == -1)
        return Lang::txt(QStringLiteral("pano_dun_saat"), {{QStringLiteral("saat"), clock}});
    // Yesterday was handled above, so this starts at two days ago; the sign is turned, and -3 is
    // shown as 3.
    if (days < -1)
        return Lang::txt(QStringLiteral("pano_gun_once"),
                         {{QStringLiteral("gun"), QString::number(-days)}});
    // Only 2 to 6 can reach this test and pass it; from 7 days on the full date and time are
    // printed.
    if (days < 7)
        return Lang::txt(QStringLiteral("pano_gun_sonra"),
                         {{QStringLiteral("gun"), QString::number(days)}});
    return local.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString boardCreatedDate(const QDateTime &moment)
{
    if (!moment.isValid())
        return {};
    const QDate day = moment.toLocalTime().date();
    // Day and month are not padded: day 5 of month 3 begins "5.3.", where `dottedDate` would give
    // "05.03.".
    return QStringLiteral("%1.%2.%3").arg(day.day()).arg(day.month()).arg(day.year());
}

namespace {

//! The places of items [from, to) by status key, keys in the order met.
struct HrPart
{
    QList<std::pair<QString, QList<qsizetype>>> groups;
};

// Works on the half-open range [from, to) and touches nothing shared, so several slices can run at
// once. The places stored are positions in the whole array, not in the slice, so merging needs no
// offset.
HrPart hrGroupRange(const QJsonArray &items, qsizetype from, qsizetype to)
{
    HrPart part;
    const QLatin1StringView classKey("__className");
    const QLatin1StringView statusKey("status");
    // A board has a handful of statuses: a short list, searched from the last one used.
    qsizetype last = -1;
    for (qsizetype i = from; i < to; ++i) {
        const QJsonObject object = items.at(i).toObject();
        const QJsonValue className = object.value(classKey);
        // Entries without a class name are skipped, the same rule as in `recordsOf`.
        if (!className.isString() || className.toString().isEmpty())
            continue;
        const QJsonValue stored = object.value(statusKey);
        // An absent or non-text status is filed under "unknown"; an empty text stays a key of its
        // own.
        const QString key = stored.isString() ? stored.toString() : QStringLiteral("unknown");
        // The list is searched only when the status changes, so a run of equal ones costs one
        // comparison each. The statuses new, new, won, new at 0 to 3 give new [0, 1, 3] and won
        // [2].
        if (last < 0 || part.groups.at(last).first != key) {
            last = -1;
            for (qsizetype g = 0; g < part.groups.size(); ++g) {
                if (part.groups.at(g).first == key) {
                    last = g;
                    break;
                }
            }
            if (last < 0) {
                part.groups.append({key, {}});
                last = part.groups.size() - 1;
            }
        }
        part.groups[last].second.append(i);
    }
    return part;
}

//! Boards this large are grouped in parallel slices, merged in reply order.
constexpr qsizetype kParallelFrom = 4000;

} // namespace

// Builds the record on demand from the stored JSON. Grouping keeps positions only, so records are
// made just for the leads asked for.
core::ServerRecord BoardGroups::lead(qsizetype row) const
{
    const QJsonObject object = items.at(row).toObject();
    return core::ServerRecord(object.value(QLatin1StringView("__className")).toString(), object);
}

QList<core::ServerRecord> BoardGroups::leads(const QString &key) const
{
    QList<core::ServerRecord> found;
    // An unknown key gives an empty list, just like a column without leads.
    const QList<qsizetype> places = rows.value(key);
    found.reserve(places.size());
    for (const qsizetype row : places)
        found.append(lead(row));
    return found;
}

BoardGroups groupBoard(const QStringList &columns, const QJsonArray &items)
{
    BoardGroups groups;
    groups.columns = columns;
    groups.items = items;
    const qsizetype count = items.size();
    // The columns are entered before any lead, so they come first in `keys` and exist even when
    // empty. A column named twice gets one key.
    for (const QString &column : columns) {
        if (!groups.rows.contains(column)) {
            groups.keys.append(column);
            groups.rows.insert(column, {});
        }
    }
    QList<HrPart> parts;
    const int slices = count < kParallelFrom ? 1 : std::clamp(QThread::idealThreadCount(), 1, 4);
    if (slices == 1) {
        parts.append(hrGroupRange(items, 0, count));
    } else {
        QList<std::pair<qsizetype, qsizetype>> ranges;
        // Rounded up so that the slices cover every item: 4001 items in 4 slices give a step of
        // 1001, and the last slice runs from 3003 to 4001.
        const qsizetype step = (count + slices - 1) / slices;
        for (qsizetype from = 0; from < count; from += step)
            ranges.append({from, std::min(count, from + step)});
        // The call blocks until every slice is done, which keeps the captured reference to `items`
        // valid; the workers only read it. Results come back in the order of `ranges`, whichever
        // thread finishes first, and the merge below relies on that.
        parts = QtConcurrent::blockingMapped<QList<HrPart>>(
            ranges, [&items](const std::pair<qsizetype, qsizetype> &range) {
                return hrGroupRange(items, range.first, range.second);
            });
    }
    for (HrPart &part : parts) {
        for (auto &[key, places] : part.groups) {
            // Places are appended slice by slice and so stay ascending: new [0, 2] and then new
            // [5] make [0, 2, 5]. A status that is no column becomes an extra key behind the
            // columns, in order of first appearance, exactly as with a single slice.
            auto it = groups.rows.find(key);
            if (it == groups.rows.end()) {
                groups.keys.append(key);
                it = groups.rows.insert(key, {});
            }
            it.value() += places;
        }
    }
    return groups;
}

// ---- distribution -------------------------------------------------------------------------------

int parseToInt(const QJsonValue &value)
{
    if (value.isDouble()) {
        // Cuts towards zero, so 5.9 gives 5 and -2.7 gives -2, where `wholeNumberOf` would give 0
        // for both. The text "5.9" gives 0 here as well.
        const double number = std::trunc(value.toDouble());
        // The range is tested before the cast because converting a double that does not fit an int
        // is undefined behaviour.
        if (!std::isfinite(number) || number > INT_MAX || number < INT_MIN)
            return 0;
        return int(number);
    }
    if (value.isString()) {
        bool ok = false;
        const int number = value.toString().trimmed().toInt(&ok);
        return ok ? number : 0;
    }
    return 0;
}

// Empty or unreadable text counts as no quota. A negative number is kept, which lets
// `distributionRefusal` report it.
int quotaOf(const QString &text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? number : 0;
}

int equalShare(int poolCount, int representatives)
{
    // Integer division leaves the remainder unassigned: 10 customers for 3 representatives give 3
    // each, and 1 stays in the pool. The first test also prevents a division by zero.
    return representatives > 0 && poolCount > 0 ? poolCount / representatives : 0;
}

int assignedTotal(const SegmentPlan &plan)
{
    // Summed in 64 bits and clamped: two quotas of 2000000000 give INT_MAX, where an int sum would
    // overflow and could look negative to the checks that compare it with the pool.
    qint64 total = 0;
    for (int quota : plan.quotas)
        total += quota;
    return int(std::clamp<qint64>(total, INT_MIN, INT_MAX));
}

namespace {

struct HrSegmentTexts
{
    const char *category;
    const char *pool;
    const char *label;
};

// Any segment other than "pasif" and "azalan" gets the texts of "potansiyel".
HrSegmentTexts hrSegmentTexts(const QString &segment)
{
    if (segment == u"pasif")
        return {"dagit_kategori_pasif", "dagit_havuz_asiyor_pasif", "dagit_segment_pasif"};
    if (segment == u"azalan")
        return {"dagit_kategori_azalan", "dagit_havuz_asiyor_azalan", "dagit_segment_azalan"};
    return {"dagit_kategori_potansiyel", "dagit_havuz_asiyor_potansiyel",
            "dagit_segment_potansiyel"};
}

} // namespace

QString segmentLabel(const QString &segment)
{
    return Lang::txt(QLatin1String(hrSegmentTexts(segment).label));
}

// Returns the first reason a plan cannot be sent, or nothing when it can. Each rule runs over all
// segments before the next rule starts, so a category not chosen in one segment is reported ahead
// of an exceeded pool in another. A segment without an entry in `plans` counts as a default plan.
std::optional<QString> distributionRefusal(const QHash<QString, SegmentPlan> &plans)
{
    const auto plan = [&plans](const QString &segment) { return plans.value(segment); };
    bool anything = false;
    for (const QString &segment : kSegments)
        anything = anything || assignedTotal(plan(segment)) != 0;
    if (!anything)
        return Lang::txt(QStringLiteral("dagit_en_az_bir_temsilci"));
    // This has to come before the checks on totals, since a negative quota lowers the sum: 12 and
    // -4 make 8 and would pass for a pool of 10.
    for (const QString &segment : kSegments) {
        for (int quota : plan(segment).quotas) {
            if (quota < 0)
                return Lang::txt(QStringLiteral("dagit_negatif_kota"));
        }
    }
    for (const QString &segment : kSegments) {
        const SegmentPlan p = plan(segment);
        // A segment with nothing assigned needs no category.
        if (assignedTotal(p) > 0 && !p.categoryChosen)
            return Lang::txt(QLatin1String(hrSegmentTexts(segment).category));
    }
    for (const QString &segment : kSegments) {
        const SegmentPlan p = plan(segment);
        // Using up the pool exactly is allowed.
        if (assignedTotal(p) > p.poolCount)
            return Lang::txt(QLatin1String(hrSegmentTexts(segment).pool));
    }
    return std::nullopt;
}

DistributionSummary distributionSummary(int successes, int errors, const QStringList &errorList)
{
    QString text = Lang::txt(QStringLiteral("dagit_ozet_basarili"),
                             {{QStringLiteral("sayi"), QString::number(successes)}});
    if (errors > 0)
        text += u'\n' + Lang::txt(QStringLiteral("dagit_ozet_hatali"),
                                  {{QStringLiteral("sayi"), QString::number(errors)}});
    // At most five messages are listed; with 7 the closing line reports the other 2. The list is
    // tested apart from `errors`, so either part can appear without the other.
    if (!errorList.isEmpty()) {
        text += QStringLiteral("\n\n") + Lang::txt(QStringLiteral("dagit_ozet_hatalar")) + u'\n' +
                errorList.mid(0, 5).join(u'\n');
        if (errorList.size() > 5)
            text += u'\n' +
                    Lang::txt(QStringLiteral("dagit_ozet_daha"),
                              {{QStringLiteral("sayi"), QString::number(errorList.size() - 5)}});
    }
    // The second value is true as soon as one assignment succeeded, even if others failed.
    return {text, successes > 0};
}

QString distributionProgress(const QString &representative, const QString &customer,
                             const QString &segment, int index, int quota, int successes,
                             int errors, int remaining)
{
    return Lang::txt(QStringLiteral("dagit_ilerleme"),
                     {{QStringLiteral("temsilci"), representative},
                      {QStringLiteral("musteri"), customer},
                      {QStringLiteral("segment"), segmentLabel(segment)},
                      {QStringLiteral("sira"), QString::number(index)},
                      {QStringLiteral("kota"), QString::number(quota)},
                      {QStringLiteral("basarili"), QString::number(successes)},
                      {QStringLiteral("hatali"), QString::number(errors)},
                      {QStringLiteral("kalan"), QString::number(remaining)}});
}

// ---- analysis -----------------------------------------------------------------------------------

core::Money analysisAmount(const QJsonValue &value)
{
    // Numbers and texts take different readers, and either one failing ends in a default Money
    // instead of an error, so one bad row cannot stop a sum.
    if (value.isDouble())
        return core::Money::fromDouble(value.toDouble()).value_or(core::Money());
    if (value.isString()) {
        const core::MoneyParse parsed = core::Money::parse(value.toString().trimmed());
        return parsed.value.value_or(core::Money());
    }
    return {};
}

QString analysisStatus(const QJsonObject &row)
{
    // Two spellings of the key are read, and the lower-case one wins whenever it is present and
    // not null. An empty text there is returned as it is and does not fall back to the other.
    const QJsonValue lower = row.value(QStringLiteral("abonelikdurumu"));
    if (!lower.isUndefined() && !lower.isNull())
        return lower.toString();
    return row.value(QStringLiteral("abonelikDurumu")).toString();
}

// Adds each row's amount to the total its status names. The match is exact, and a row with any
// other status enters none of the three, so together they can come to less than the sum of all
// rows.
AnalysisTotals analysisTotals(const QList<QJsonObject> &rows)
{
    AnalysisTotals totals;
    for (const QJsonObject &row : rows) {
        const QString status = analysisStatus(row);
        const core::Money amount = analysisAmount(row.value(QStringLiteral("orderTotal")));
        if (status == u"first")
            totals.first += amount;
        else if (status == u"renewal_early")
            totals.early += amount;
        else if (status == u"renewal_late")
            totals.late += amount;
    }
    return totals;
}

} // namespace crm
