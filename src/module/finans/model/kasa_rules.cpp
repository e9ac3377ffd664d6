/*
 * Builds and reads the register records of the cash register pages and prepares the branch
 * choices, figure texts and name search around them. registerRecord gives every record the same
 * five keys, and the small readers after it rely on JSON lookups that turn anything missing into
 * an empty value. A null branch stands for every branch throughout.
 */
#include "module/finans/model/kasa_rules.h"

#include <QLocale>
#include <QSet>

namespace finans::kasa {

namespace {

const QString kKasaObjectId = QStringLiteral("objectId");
const QString kKasaBranch = QStringLiteral("branch");
const QString kKasaBranchName = QStringLiteral("branchName");

} // namespace

QJsonObject registerRecord(const QJsonValue &element)
{
    const QJsonObject source = element.toObject();
    const QJsonValue id = source.value(kKasaObjectId);
    const QJsonValue name = source.value(QStringLiteral("name"));
    const QJsonValue primary = source.value(QStringLiteral("primary"));
    const QJsonValue className = source.value(QStringLiteral("__className"));
    const QJsonValue branch = source.value(kKasaBranch);
    // Only these five keys are kept. Values of the wrong type are replaced for name, primary and
    // branch, while id and class name pass through as sent unless they are missing.
    return {
        {kKasaObjectId, id.isUndefined() ? QJsonValue(QJsonValue::Null) : id},
        {QStringLiteral("name"), name.isString() ? name : QJsonValue(QString())},
        {QStringLiteral("primary"), primary.isBool() ? primary.toBool() : false},
        {QStringLiteral("__className"),
         className.isUndefined() ? QJsonValue(QJsonValue::Null) : className},
        {kKasaBranch, branch.isObject() ? branch : QJsonValue(QJsonValue::Null)},
    };
}

QString branchIdOf(const QJsonObject &record)
{
    return record.value(kKasaBranch).toObject().value(kKasaObjectId).toString();
}

// Tells two cases apart: none for a register of every branch, and an empty text for a branch
// record that carries no name.
std::optional<QString> branchNameOf(const QJsonObject &record)
{
    const QJsonValue branch = record.value(kKasaBranch);
    if (!branch.isObject())
        return std::nullopt;
    return branch.toObject().value(kKasaBranchName).toString();
}

bool isPrimary(const QJsonObject &record)
{
    return record.value(QStringLiteral("primary")).toBool(false);
}

QString idOf(const QJsonObject &record)
{
    return record.value(kKasaObjectId).toString();
}

QList<widget::SDropDownModel> branchEntries(const QList<core::ServerRecord> &branches)
{
    QList<widget::SDropDownModel> entries;
    QSet<QString> seen;
    for (const core::ServerRecord &branch : branches) {
        const QString id = branch.get(kKasaObjectId).toString();
        if (id.isEmpty() || seen.contains(id))
            continue;
        seen.insert(id);
        const QJsonValue label = branch.get(kKasaBranchName);
        // The id is already marked as seen, so a later record with the same id cannot supply a
        // better label.
        entries.append(
            {id, label.isString() ? label.toString() : QStringLiteral("Unknown Branch")});
    }
    return entries;
}

std::optional<QString> branchForWire(const QString &chosenId)
{
    if (chosenId.trimmed().isEmpty())
        return std::nullopt;
    // Blanks matter only for the test above; an id with spaces around it is returned unchanged.
    return chosenId;
}

// The listed record comes first because it may be newer than the register's own copy. If "b7" is
// not listed but is the register's present branch, its record is kept with its name; otherwise
// only {"objectId": "b7"} remains, for which branchNameOf gives an empty text.
std::optional<QJsonObject> branchAfterChange(const QJsonObject &record,
                                             const std::optional<QString> &branchId,
                                             const QList<core::ServerRecord> &branches)
{
    if (!branchId || branchId->isEmpty())
        return std::nullopt;
    for (const core::ServerRecord &branch : branches) {
        if (branch.get(kKasaObjectId).toString() == *branchId)
            return branch.toJson();
    }
    if (branchIdOf(record) == *branchId)
        return record.value(kKasaBranch).toObject();
    return QJsonObject{{kKasaObjectId, *branchId}};
}

QString figureText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (!value.isDouble())
        return QStringLiteral("-");
    const double number = value.toDouble();
    // Negative zero also equals 0, so it is shown without a minus sign.
    if (number == 0)
        return QStringLiteral("0");
    return QString::number(number, 'f', QLocale::FloatingPointShortest);
}

QList<QJsonObject> searchByName(const QList<QJsonObject> &records, const QString &nameKey,
                                const QString &search)
{
    // Both sides are lowered without regard to locale: "ILGAZ" is found by "ilgaz" but not by
    // "ılgaz". The search is not trimmed, so a single space matches names that contain one.
    const QString wanted = search.toLower();
    if (wanted.isEmpty())
        return records;
    QList<QJsonObject> found;
    for (const QJsonObject &record : records) {
        if (record.value(nameKey).toString().toLower().contains(wanted))
            found.append(record);
    }
    return found;
}

} // namespace finans::kasa
