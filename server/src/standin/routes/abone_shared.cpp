#include "standin/routes/abone_shared.h"

#include "standin/record_store.h"
#include "standin/routes/finans_tahsilat_shared.h"

#include <array>

namespace standin::abone {

namespace {
// Far above any club's package count; the routes page their own replies.
constexpr int kMaxRecords = 100000;
} // namespace

bool isRemoved(const Record &record)
{
    return record.fields.value(QStringLiteral("remove")).toBool(false);
}

QList<Record> listAll(const RequestContext &context, const QString &className,
                      const QJsonObject &equals)
{
    ListQuery query;
    query.equals = equals;
    query.limit = kMaxRecords;
    return context.store->list(context.accountNo, className, query);
}

QJsonObject withSeedDates(QJsonObject object, const QDateTime &seeded)
{
    const auto resolve = [&object, &seeded](const QString &relative, const QString &key) {
        if (object.contains(relative) && !object.contains(key)) {
            object.insert(key, seeded.addDays(object.value(relative).toInteger())
                                   .toUTC()
                                   .toString(Qt::ISODateWithMs));
        }
        object.remove(relative);
    };
    resolve(QStringLiteral("startDaysFromSeed"), QStringLiteral("startDate"));
    resolve(QStringLiteral("expiryDaysFromSeed"), QStringLiteral("expiryDate"));
    resolve(QStringLiteral("cancelDaysFromSeed"), QStringLiteral("cancelDate"));
    resolve(QStringLiteral("atDaysFromSeed"), QStringLiteral("at"));
    const QString freeze = QStringLiteral("dondurma");
    if (object.value(freeze).isObject())
        object.insert(freeze, withSeedDates(object.value(freeze).toObject(), seeded));
    return object;
}

QJsonObject presented(const Record &record)
{
    return withSeedDates(record.toJson(), record.createdAt);
}

bool isCountedPack(const QJsonObject &pack)
{
    const auto flag = [&pack](const char *key) {
        return pack.value(QLatin1String(key)).toBool(false);
    };
    const QString status = pack.value(QStringLiteral("status")).toString();
    return !flag("remove") && !flag("cancel") && !flag("devredildi") &&
           status != QLatin1String("iptal") && status != QLatin1String("devredildi");
}

std::optional<QDateTime> packMoment(const QJsonObject &pack, const QString &key)
{
    const QDateTime moment = QDateTime::fromString(pack.value(key).toString(), Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

bool isRunningAt(const QJsonObject &pack, const QDateTime &moment)
{
    if (!isCountedPack(pack))
        return false;
    const std::optional<QDateTime> start = packMoment(pack, QStringLiteral("startDate"));
    const std::optional<QDateTime> end = packMoment(pack, QStringLiteral("expiryDate"));
    return start && end && *start <= moment && moment <= *end;
}

bool inBranches(const QJsonObject &pack, const std::optional<QSet<QString>> &branches)
{
    return !branches || branches->contains(pack.value(QStringLiteral("branchId")).toString());
}

std::optional<bool> memberIsWoman(const QJsonObject &member)
{
    const QJsonValue value = member.value(QStringLiteral("isWoman"));
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

const MovementWording &movementWording(Movement kind)
{
    // The one table of the log's wording, in the order of Movement.
    static const std::array<MovementWording, 21> table{{
        {"create", "in", "Paket tanımlandı: %1 gün, %2 seans, %3 try ücretiyle."},
        {"cancel", "out", "Paket iptal edildi (%1 borç kaydı iptal)."},
        {"freeze", "bilgi", "Paket %1 - %2 tarihleri arasında %3 gün donduruldu."},
        {"freeze", "bilgi", "Paket %1 tarihinden itibaren süresiz donduruldu."},
        {"unfreeze", "bilgi", "Paketin dondurması bozuldu (%1 gün donduruldu)."},
        {"update", "bilgi", "Dondurma hakları %1 / %2 gün yerine %3 / %4 gün oldu."},
        {"addtime", "in", "Paket tarihleri %1 yerine %2 - %3 oldu: %4 Gün Eklendi."},
        {"removetime", "out", "Paket tarihleri %1 yerine %2 - %3 oldu: %4 Gün Düşürüldü."},
        {"updateTime", "bilgi", "Paket tarihleri %1 yerine %2 - %3 oldu."},
        {"credit", "in", "Seans hakkı %1 yerine %2 oldu: %3 Seans Eklendi."},
        {"credit", "out", "Seans hakkı %1 yerine %2 oldu: %3 Seans Düşürüldü."},
        {"credit", "bilgi", "Seans hakkı %1 yerine %2 oldu."},
        {"decredit", "out", "Seans kullanıldı (%1)."},
        {"update", "bilgi", "Açılış fiyatı %1 yerine %2 oldu."},
        {"update", "bilgi", "Paket açıklaması güncellendi: %1"},
        {"update", "bilgi", "Paket açıklaması silindi."},
        {"update", "bilgi", "Paket grubu %1 oldu."},
        {"transfer", "out", "Paket %1 üyesine devredildi (%2)."},
        {"transfer", "in", "Paket %1 üyesinden devralındı (%2)."},
        {"family", "bilgi", "%1 aile paketine eklendi (%2/%3)."},
        {"family", "in", "Aile paketine katılımcı olarak eklendi."},
    }};
    return table.at(size_t(kind));
}

QString movementMessage(Movement kind, const QStringList &arguments)
{
    QString text = QString::fromUtf8(movementWording(kind).text);
    // One pass over the place holders, so an argument holding "%2" stays as it is.
    QString out;
    out.reserve(text.size() + 32);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'%' && i + 1 < text.size() && text.at(i + 1).isDigit()) {
            const int index = text.at(i + 1).digitValue() - 1;
            out += index >= 0 && index < arguments.size() ? arguments.at(index) : QString();
            ++i;
            continue;
        }
        out += text.at(i);
    }
    return out;
}

void writeMovement(const RequestContext &context, const QString &userPackId, Movement kind,
                   qint64 creditCount, const QStringList &arguments)
{
    const MovementWording &wording = movementWording(kind);
    QString caller;
    for (const char *key : {"nameSurname", "name", "username"}) {
        caller = context.caller.fields.value(QLatin1String(key)).toString().trimmed();
        if (!caller.isEmpty())
            break;
    }
    context.store->create(
        context.accountNo, kMovementClass,
        {{QStringLiteral("userPackId"), userPackId},
         {QStringLiteral("type"), QString::fromLatin1(wording.type)},
         {QStringLiteral("direction"), QString::fromLatin1(wording.direction)},
         {QStringLiteral("creditCount"), creditCount},
         {QStringLiteral("message"), movementMessage(kind, arguments)},
         {QStringLiteral("createdusername"), caller},
         {QStringLiteral("createdById"), context.caller.objectId},
         {QStringLiteral("at"), tahsilat::isoText(QDateTime::currentDateTimeUtc())}});
}

} // namespace standin::abone
