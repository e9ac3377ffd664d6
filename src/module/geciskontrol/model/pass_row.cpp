/*
 * Reads pass records kept as plain JSON into row views and print cells, and builds such records
 * from streamed lines. parsePassLines hands each parsed line to streamPassRecord, which puts full
 * maps where the line had bare references. readPassRow relies on that form, as it takes nested
 * names and ids from maps only, and passPrintRow builds its cells on readPassRow.
 */
#include "module/geciskontrol/model/pass_row.h"

#include "core/model/json_value_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>

namespace geciskontrol {

namespace {

// Pairs the key that refers to a user with the sibling key that carries that user's map in a
// streamed line.
struct RowNested
{
    const char *field;
    const char *companion;
};

// "turnsitledata" is spelled as the server spells it.
constexpr RowNested kRowNested[] = {{"person", "personData"},
                                    {"turnstile", "turnsitledata"},
                                    {"device", "deviceData"},
                                    {"createdUser", "createdUserData"}};

QString rowText(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// Tests presence only: an empty text, 0 and false all count as set.
bool rowSet(const QJsonValue &value)
{
    return !value.isNull() && !value.isUndefined();
}

// A nested record as `passRecord` and `streamPassRecord` store it: a map, or none.
QJsonObject rowNested(const QJsonObject &record, const char *field)
{
    const QJsonValue value = record.value(QLatin1String(field));
    return value.isObject() ? value.toObject() : QJsonObject();
}

QDateTime rowMoment(const QJsonValue &value)
{
    QString text = value.isString() ? value.toString() : QString();
    if (value.isObject()) // a server date object {"__type": "Date", "iso": ...}
        text = value.toObject().value(QLatin1String("iso")).toString();
    if (text.isEmpty())
        return {};
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    return moment.isValid() ? moment.toLocalTime() : QDateTime();
}

} // namespace

// Both ids are turned into text before they are compared. The loop does not stop at a match, so
// among packets with the same id the last one gives the name, or an empty one if its "name" is not
// a text.
QString passPackageName(const QJsonObject &record)
{
    const QJsonValue data = record.value(QLatin1String("data"));
    if (!data.isObject())
        return {};
    const QString packId = core::jsonValueText(record.value(QLatin1String("userPackId")));
    QString name;
    for (const QJsonValue packet : data.toObject().value(QLatin1String("packets")).toArray()) {
        const QJsonObject entry = packet.toObject();
        if (core::jsonValueText(entry.value(QLatin1String("packId"))) == packId)
            name = rowText(entry, "name");
    }
    return name;
}

PassRowView readPassRow(const QJsonObject &record)
{
    PassRowView view;
    const QJsonValue direction = record.value(QLatin1String("direction"));
    // Kept apart from `entry`, which is false both for an exit and for a missing direction.
    view.hasDirection = rowSet(direction);
    view.entry = direction.toString() == QLatin1String("in");
    // Only a JSON true counts; 1 or "true" gives false here, unlike in passFlagOn.
    view.refused = record.value(QLatin1String("onError")).toBool(false);
    const QJsonObject turnstile = rowNested(record, "turnstile");
    view.hasTurnstile = !turnstile.isEmpty();
    view.turnstileName = rowText(turnstile, "nameSurname");
    const QJsonObject person = rowNested(record, "person");
    // A null, a bare id or an empty map all mean no member, and the id and name then stay without
    // a value from it.
    view.hasMember = !person.isEmpty();
    view.memberId = core::jsonValueText(person.value(QLatin1String("objectId")));
    view.memberName = rowText(person, "nameSurname");
    const QJsonObject data = record.value(QLatin1String("data")).toObject();
    view.avatar = rowText(data, "avatar");
    view.packageName = passPackageName(record);
    if (view.refused)
        view.errorText = rowText(data, "error_message");
    view.branchName = rowText(record, "branchName");
    view.createdAt = rowMoment(record.value(QLatin1String("createdAt")));
    return view;
}

QString passDateText(const QDateTime &moment)
{
    return moment.isValid() ? moment.toLocalTime().toString(QStringLiteral("dd-MM-yyyy HH:mm"))
                            : QString();
}

QStringList passPrintHeaderKeys()
{
    return {QStringLiteral("yon"),     QStringLiteral("turnike"), QStringLiteral("sube"),
            QStringLiteral("musteri"), QStringLiteral("tarih"),   QStringLiteral("hata")};
}

// One width for each key of passPrintHeaderKeys, in the same order as the cells of passPrintRow. A
// column added or moved in one must be changed in all three.
QList<double> passPrintWidths()
{
    return {100, 130, 0, 130, 70, 130};
}

QStringList passPrintRow(const QJsonObject &record, PassPrintBranch branch,
                         const std::function<QString(const QString &)> &translate)
{
    const PassRowView view = readPassRow(record);
    QString branchText;
    const QJsonValue own = record.value(QLatin1String("branch"));
    if (branch == PassPrintBranch::OwnName) {
        // The name is printed only when "branch" itself holds something: null, an empty text and
        // an empty map each leave the cell blank, even if "branchName" is filled.
        const bool present = rowSet(own) && !(own.isString() && own.toString().isEmpty()) &&
                             !(own.isObject() && own.toObject().isEmpty());
        if (present)
            branchText = view.branchName;
    } else if (own.isObject()) {
        // In this mode the name comes from inside the "branch" map; a bare id leaves the cell
        // empty.
        branchText = rowText(own.toObject(), "branchName");
    }
    return {translate(view.entry ? QStringLiteral("in") : QStringLiteral("out")),
            view.turnstileName,
            branchText,
            view.memberName,
            passDateText(view.createdAt),
            rowText(record, "error_message")};
}

// A line with "person" "u1" and "personData" {"objectId": "u1"} ends with that map as "person",
// marked as class "_User". The companion keys stay in the record.
std::optional<QJsonObject> streamPassRecord(const QJsonObject &line)
{
    QJsonObject record = line;
    record.insert(QStringLiteral("__className"), QStringLiteral("GymTurnstilePass"));
    for (const RowNested &nested : kRowNested) {
        const QLatin1String field(nested.field);
        if (!rowSet(line.value(field))) {
            // An absent reference becomes an explicit null, so the four nested keys exist in every
            // record returned.
            record.insert(field, QJsonValue::Null);
            continue;
        }
        const QJsonValue companion = line.value(QLatin1String(nested.companion));
        // A reference without its map rejects the whole line, which parsePassLines then counts as
        // unreadable.
        if (!companion.isObject())
            return std::nullopt;
        QJsonObject user = companion.toObject();
        // A map without an id identifies nobody, so the field is cleared but the line is kept.
        if (!rowSet(user.value(QLatin1String("objectId")))) {
            record.insert(field, QJsonValue::Null);
            continue;
        }
        user.insert(QStringLiteral("__className"), QStringLiteral("_User"));
        record.insert(field, user);
    }
    return record;
}

PassLineBatch parsePassLines(const QList<QByteArray> &lines)
{
    PassLineBatch batch;
    batch.records.reserve(lines.size());
    for (const QByteArray &line : lines) {
        // Blank lines are neither records nor errors. An object line, a blank one and "[1]" give
        // one record at most and at least one unreadable.
        if (line.trimmed().isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        std::optional<QJsonObject> record;
        // Valid JSON that is not an object, such as an array, leaves `record` empty and counts as
        // unreadable, just like a parse error; the remaining lines are still read.
        if (error.error == QJsonParseError::NoError && document.isObject())
            record = streamPassRecord(document.object());
        if (record)
            batch.records.append(std::move(*record));
        else
            ++batch.unreadable;
    }
    return batch;
}

} // namespace geciskontrol
