/*
 * Turns server values into the list of latest passes and its occupancy counters. A load is read by
 * readPassFeed into a state that setState can put in place as a whole; a push is checked by
 * passRecordFromPush, then read by readPassEntry and counted by countPass. Because the check comes
 * before any change, a rejected push leaves rows and counters as they were. applyPush and
 * PassFeedModel::push follow the same steps, one on a bare state and the other with the model's
 * row signals, so a rule changed in one must change in the other.
 */
#include "module/geciskontrol/model/pass_feed.h"

#include <QJsonArray>
#include <QTimeZone>
#include <algorithm>

namespace geciskontrol {

Q_LOGGING_CATEGORY(lcPassFeed, "stravon.geciskontrol.lastpass")
Q_LOGGING_CATEGORY(lcPassFeedPayload, "stravon.geciskontrol.lastpass.payload", QtWarningMsg)

namespace {

// A value of another type reads as empty, the same as an absent key, so callers need only one
// test.
QString passFeedText(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

//! An ISO-8601 text, or the server's date map {"__type": "Date", "iso": ...}.
QDateTime passFeedDate(const QJsonValue &value)
{
    QString text;
    if (value.isString())
        text = value.toString();
    else if (value.isObject())
        text = value.toObject().value(QLatin1String("iso")).toString();
    if (text.isEmpty())
        return {};
    const QDateTime read = QDateTime::fromString(text, Qt::ISODateWithMs);
    // A text ending in "Z" is shifted to local time here, so passTimeText can format the result
    // directly.
    return read.isValid() ? read.toLocalTime() : QDateTime();
}

QString passFeedPersonId(const QJsonValue &person)
{
    if (person.isObject())
        return person.toObject().value(QLatin1String("objectId")).toString();
    return person.isString() ? person.toString() : QString();
}

} // namespace

// Numbers take the detour through text so that toInt judges them too: 3.0 becomes "3" and counts,
// while 3.5 or 1e20 fails to parse and gives 0 instead of being cut or overflowing.
int readPassCount(const QJsonValue &value)
{
    QString text;
    if (value.isDouble())
        text = QString::number(value.toDouble(), 'g', 17);
    else if (value.isString())
        text = value.toString().trimmed();
    bool ok = false;
    const int read = text.toInt(&ok);
    return ok ? std::max(0, read) : 0;
}

Occupancy readOccupancy(const QJsonValue &tesisYogunluk)
{
    const QJsonObject map = tesisYogunluk.toObject();
    return {readPassCount(map.value(QLatin1String("female_count"))),
            readPassCount(map.value(QLatin1String("male_count"))),
            readPassCount(map.value(QLatin1String("total_inside")))};
}

bool passFlagOn(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    // Only exactly 1 is on; 2 or 0.5 is off.
    if (value.isDouble())
        return value.toDouble() == 1;
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        return text == QLatin1String("1") ||
               text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

// Works on its own copy and returns it, which lets PassFeedModel::push compare the result with the
// old counters before it signals.
Occupancy countPass(Occupancy occupancy, const QJsonObject &pass)
{
    if (passFlagOn(pass.value(QLatin1String("onError"))))
        return occupancy;
    const QJsonValue dataValue = pass.value(QLatin1String("data"));
    if (!dataValue.isObject())
        return occupancy;
    const QJsonObject data = dataValue.toObject();
    const QString direction = passFeedText(data, "direction");
    int step = 0;
    if (direction == QLatin1String("in"))
        step = 1;
    else if (direction == QLatin1String("out"))
        step = -1;
    else
        return occupancy;
    const QString gender = passFeedText(data, "gender");
    // The total moves whatever the gender is, so the two gender counters need not add up to it.
    // With 0 inside, an exit gives max(0, -1) = 0.
    occupancy.totalInside = std::max(0, occupancy.totalInside + step);
    if (gender == QLatin1String("f"))
        occupancy.femaleCount = std::max(0, occupancy.femaleCount + step);
    else if (gender == QLatin1String("m"))
        occupancy.maleCount = std::max(0, occupancy.maleCount + step);
    // Covers the counter that the step did not touch, in case the caller passed in a negative one.
    occupancy.femaleCount = std::max(0, occupancy.femaleCount);
    occupancy.maleCount = std::max(0, occupancy.maleCount);
    return occupancy;
}

std::optional<core::ServerRecord> passRecordFromPush(const QJsonValue &value, QString *error)
{
    // Returns without setting `error`; the callers tell an ignored push from a dropped one by the
    // reason still being empty.
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (!value.isObject()) {
        if (error)
            *error = QStringLiteral("geçiş bir harita değil");
        return std::nullopt;
    }
    QJsonObject fields = value.toObject();
    const QJsonValue className = fields.value(QLatin1String("__className"));
    // A null class is replaced just like a missing one. An existing text is kept, even when it
    // names another class.
    if (className.isUndefined() || className.isNull()) {
        fields.insert(QLatin1String("__className"), QString(kPushedPassClass));
    } else if (!className.isString()) {
        if (error)
            *error = QStringLiteral("\"__className\" bir metin değil");
        return std::nullopt;
    }
    return core::ServerRecord::fromJson(fields);
}

PassEntry readPassEntry(const core::ServerRecord &record)
{
    PassEntry entry;
    entry.record = record;
    const QJsonObject &fields = record.fields();
    entry.refused = passFlagOn(fields.value(QLatin1String("onError")));
    const QString direction = passFeedText(fields, "direction");
    entry.direction = direction == QLatin1String("in")    ? PassEntry::Direction::in
                      : direction == QLatin1String("out") ? PassEntry::Direction::out
                                                          : PassEntry::Direction::other;
    // Read before the early return below, so an entry without "data" still has its time.
    entry.createdAt = passFeedDate(fields.value(QLatin1String("createdAt")));
    const QJsonValue dataValue = fields.value(QLatin1String("data"));
    entry.hasData = dataValue.isObject();
    if (!entry.hasData)
        return entry;
    const QJsonObject data = dataValue.toObject();
    entry.name = passFeedText(data, "name");
    entry.avatar = passFeedText(data, "avatar");
    entry.personId = passFeedPersonId(data.value(QLatin1String("person")));
    // Falls back step by step, so an entry with "data" never has an empty key. Passes with neither
    // id nor name share "unknown".
    entry.pictureKey = !entry.personId.isEmpty() ? entry.personId
                       : !entry.name.isEmpty()   ? entry.name
                                                 : QStringLiteral("unknown");
    entry.errorMessage = passFeedText(data, "error_message");
    entry.deviceName = passFeedText(data, "deviceName");
    const QString packId = passFeedText(fields, "userPackId");
    // Without this test, an empty id would match the first packet that has no "packId", since
    // passFeedText reads that as empty too.
    if (!packId.isEmpty()) {
        const QJsonArray packets = data.value(QLatin1String("packets")).toArray();
        for (const QJsonValue &packet : packets) {
            const QJsonObject pack = packet.toObject();
            if (passFeedText(pack, "packId") == packId) {
                entry.packageName = passFeedText(pack, "name");
                // The first matching packet wins, even if its name is empty.
                break;
            }
        }
    }
    return entry;
}

QString passTimeText(const PassEntry &entry, const QDateTime &now)
{
    // data() leaves `now` to its default, which is evaluated at each call, so a pass without a
    // time shows the moment of asking.
    const QDateTime shown = entry.createdAt.isValid() ? entry.createdAt : now;
    return shown.toString(QStringLiteral("HH:mm"));
}

PassFeedState readPassFeed(const QJsonValue &resultMap)
{
    const QJsonObject map = resultMap.toObject();
    PassFeedState state;
    state.occupancy = readOccupancy(map.value(QLatin1String("tesisYogunluk")));
    const QJsonArray passes = map.value(QLatin1String("sonGecisler")).toArray();
    for (const QJsonValue &pass : passes) {
        // Counts accepted entries, not array positions: elements that are not maps use up no
        // place. The array's order is kept without sorting, so it must arrive newest first for the
        // oldest to fall off.
        if (state.passes.size() >= kPassFeedLimit)
            break;
        if (!pass.isObject())
            continue;
        state.passes.append(readPassEntry(core::ServerRecord::fromJson(pass.toObject())));
    }
    return state;
}

PushOutcome applyPush(PassFeedState &state, const QJsonValue &value, QString *error)
{
    QString reason;
    const std::optional<core::ServerRecord> record = passRecordFromPush(value, &reason);
    if (!record) {
        if (reason.isEmpty())
            return PushOutcome::ignored;
        if (error)
            *error = reason;
        return PushOutcome::dropped;
    }
    state.passes.prepend(readPassEntry(*record));
    // A record exists only when `value` was a map, so toObject() is not a silent empty map here.
    // Counting reads the pushed value itself, as "data" drives the counters.
    state.occupancy = countPass(state.occupancy, value.toObject());
    if (state.passes.size() > kPassFeedLimit)
        state.passes.resize(kPassFeedLimit);
    return PushOutcome::added;
}

// --- model ----------------------------------------------------------------------------------

void PassFeedModel::setState(PassFeedState state)
{
    beginResetModel();
    m_state = std::move(state);
    // Cut inside the reset, so views never see more rows than the limit, whatever state the caller
    // hands over.
    if (m_state.passes.size() > kPassFeedLimit)
        m_state.passes.resize(kPassFeedLimit);
    endResetModel();
    // Sent on every load, even when the counters come out equal; push() signals only on a
    // difference.
    emit occupancyChanged();
}

PushOutcome PassFeedModel::push(const QJsonValue &value, QString *error)
{
    QString reason;
    const std::optional<core::ServerRecord> record = passRecordFromPush(value, &reason);
    if (!record) {
        if (reason.isEmpty())
            return PushOutcome::ignored;
        if (error)
            *error = reason;
        return PushOutcome::dropped;
    }
    PassEntry entry = readPassEntry(*record);
    // The row signals must bracket the change to the list, or attached views and proxies lose
    // track of their rows.
    beginInsertRows({}, 0, 0);
    m_state.passes.prepend(std::move(entry));
    endInsertRows();
    if (m_state.passes.size() > kPassFeedLimit) {
        // With a full list the insert makes 51 rows, and this removes row 50, the oldest. Between
        // the two signals rowCount() is briefly 51.
        beginRemoveRows({}, kPassFeedLimit, int(m_state.passes.size()) - 1);
        m_state.passes.resize(kPassFeedLimit);
        endRemoveRows();
    }
    const Occupancy counted = countPass(m_state.occupancy, value.toObject());
    // A refused pass or one without a usable direction adds a row but sends no counter signal.
    if (counted != m_state.occupancy) {
        m_state.occupancy = counted;
        emit occupancyChanged();
    }
    return PushOutcome::added;
}

int PassFeedModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_state.passes.size());
}

QVariant PassFeedModel::data(const QModelIndex &index, int role) const
{
    // Rejects a row outside the current list, which `at()` below requires, since it does not
    // tolerate a bad index.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PassEntry &pass = m_state.passes.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return pass.name;
    case HasDataRole:
        return pass.hasData;
    case RefusedRole:
        return pass.refused;
    case DirectionRole:
        return int(pass.direction);
    case AvatarRole:
        return pass.avatar;
    case PersonIdRole:
        return pass.personId;
    case PictureKeyRole:
        return pass.pictureKey;
    case PackageRole:
        return pass.packageName;
    case ErrorRole:
        return pass.errorMessage;
    case DeviceRole:
        return pass.deviceName;
    case TimeTextRole:
        return passTimeText(pass);
    default:
        return {};
    }
}

QHash<int, QByteArray> PassFeedModel::roleNames() const
{
    // Starting from the base names keeps "display", which carries the member's name, available
    // beside the added roles.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(HasDataRole, "hasData");
    names.insert(RefusedRole, "refused");
    names.insert(DirectionRole, "direction");
    names.insert(AvatarRole, "avatar");
    names.insert(PersonIdRole, "personId");
    names.insert(PictureKeyRole, "pictureKey");
    names.insert(PackageRole, "packageName");
    names.insert(ErrorRole, "errorMessage");
    names.insert(DeviceRole, "deviceName");
    names.insert(TimeTextRole, "timeText");
    return names;
}

} // namespace geciskontrol
