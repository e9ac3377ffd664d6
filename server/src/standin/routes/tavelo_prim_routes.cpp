// Module path "tavelo", "prim/": the trainer bonus of the catalogue's packages and the bonus
// calculation of a trainer's sessions.
//
// A package's rule is a "TaveloPaketPrim" record whose objectId is the package's ("GymPackets"):
// "primType" ("sabit" or "oran"), "primKurus" (a fixed amount in kuruş) or "primOranPpm" (a
// rate in millionths, 1000000 = 100 %, so that a per cent keeps four decimals), and
// "primIstisnalar", one entry per trainer ({coachId, type, kurus | oranPpm}). Records written
// before rates took four decimals hold "primOran" / "oran" in hundredths of a per cent, read as
// such. The wire carries amounts in lira and rates in per cent; an exception's "deger" goes out
// as a number text. A package without a record has no rule.
//
// The calculation, per session of the trainer in the period and per participant, in kuruş: the
// trainer's exception of the package the session used, else the package's rule; a fixed amount
// per used credit, a rate of the member package's price divided by its sessions per used credit
// (a package without sessions pays nothing by rate); a participant who did not attend earns 0.

#include "standin/body_readers.h"
#include "standin/envelope.h"
#include "standin/guard.h"
#include "standin/idempotency.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/tavelo_shared.h"
#include "standin/users.h"

#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace standin {

namespace {

using namespace tavelo;

const QString kPackageClass = QStringLiteral("GymPackets");
const QString kMemberPackageClass = QStringLiteral("GymUserPackets");
const QString kRuleClass = QStringLiteral("TaveloPaketPrim");
const QString kSabit = QStringLiteral("sabit");
const QString kOran = QStringLiteral("oran");
//! 100 % in millionths.
constexpr qint64 kFullRate = 1'000'000;
//! Millionths in one per cent, so the digits a per cent may carry after its point.
constexpr qint64 kPerCent = 10'000;
constexpr int kRateDecimals = 4;
//! The stored keys of a rate, and those of records written in hundredths of a per cent.
const QString kRuleRate = QStringLiteral("primOranPpm");
const QString kRuleRateHundredths = QStringLiteral("primOran");
const QString kEntryRate = QStringLiteral("oranPpm");
const QString kEntryRateHundredths = QStringLiteral("oran");

Guard bonusList()
{
    return operation("primler", "Prim ayarlarını görme");
}

Guard bonusSave()
{
    return operation("primAyarGuncelle", "Prim ayarlarını güncelleme");
}

// An amount in kuruş as the wire shows it: 250 → 2.5.
double hundredthsToWire(qint64 value)
{
    return moneyToWire(value);
}

// The same as a number text: "2.5", "150".
QString hundredthsText(qint64 value)
{
    return QString::number(moneyToWire(value), 'f',
                           value % 100 == 0 ? 0 : (value % 10 == 0 ? 1 : 2));
}

// A rate in millionths as the wire shows it, a per cent with up to four decimals: "12.3456".
QString rateText(qint64 millionths)
{
    QString fraction = QString::number(millionths % kPerCent).rightJustified(kRateDecimals, u'0');
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    const QString whole = QString::number(millionths / kPerCent);
    return fraction.isEmpty() ? whole : whole + u'.' + fraction;
}

// A rate in per cent from `body[key]`, a number or a number text with a point (or a comma),
// exactly into millionths: 0 to 100 with at most four decimals; more decimals are refused with
// the field named, never rounded away.
qint64 readRate(const QJsonObject &body, const QString &key)
{
    const QString refusal = QStringLiteral("Oran 0 ile 100 arasında olmalıdır.");
    const QJsonValue value = body.value(key);
    QString text;
    if (value.isDouble() && std::isfinite(value.toDouble()))
        text = QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    else if (value.isString())
        text = value.toString().trimmed();
    static const QRegularExpression decimal(QStringLiteral("^([0-9]+)(?:[.,]([0-9]+))?\\z"));
    const QRegularExpressionMatch match = decimal.match(text);
    if (!match.hasMatch())
        throw Refusal(400, refusal);
    const QString fraction = match.captured(2);
    if (fraction.size() > kRateDecimals)
        throw Refusal(400, QStringLiteral("\"%1\" en fazla %2 ondalık basamak içerebilir.")
                               .arg(key)
                               .arg(kRateDecimals));
    // Beyond three digits a rate is far above 100, and the product could overflow.
    const QString whole = match.captured(1);
    if (whole.size() > 3)
        throw Refusal(400, refusal);
    const qint64 millionths =
        whole.toLongLong() * kPerCent + fraction.leftJustified(kRateDecimals, u'0').toLongLong();
    if (millionths > kFullRate)
        throw Refusal(400, refusal);
    return millionths;
}

// The rule's value of `type` read from `body[key]`: a fixed amount in kuruş (refused below 0
// and for a fraction of a kuruş), a rate in millionths (readRate).
qint64 readRuleValue(const QJsonObject &body, const QString &key, const QString &type)
{
    if (type == kOran)
        return readRate(body, key);
    return requireMoney(body, key,
                        {.refusal = QStringLiteral("Prim tutarı geçerli bir tutar olmalıdır.")});
}

// A stored rate in millionths under `key`, or under `hundredthsKey` in hundredths of a per cent
// for a record written before; none when neither is a number.
std::optional<qint64> storedRate(const QJsonObject &fields, const QString &key,
                                 const QString &hundredthsKey)
{
    if (const QJsonValue value = fields.value(key); value.isDouble())
        return value.toInteger();
    if (const QJsonValue value = fields.value(hundredthsKey); value.isDouble())
        return value.toInteger() * (kPerCent / 100);
    return std::nullopt;
}

// A stored value of `type` ("kurus" of a fixed amount, the rate in millionths); none without.
std::optional<qint64> storedValue(const QJsonObject &fields, const QString &type, bool rule)
{
    if (type == kOran)
        return rule ? storedRate(fields, kRuleRate, kRuleRateHundredths)
                    : storedRate(fields, kEntryRate, kEntryRateHundredths);
    const QJsonValue value =
        fields.value(rule ? QStringLiteral("primKurus") : QStringLiteral("kurus"));
    return value.isDouble() ? std::optional<qint64>(value.toInteger()) : std::nullopt;
}

QString readType(const QJsonObject &body)
{
    return requireOneOf(body, QStringLiteral("type"), {kSabit, kOran},
                        QStringLiteral("Prim tipi \"sabit\" veya \"oran\" olmalıdır."));
}

// A package of the catalogue whose rule the caller may change: 404 for none, the branch rule
// on the package's branch (a package of every branch only for a caller of every branch).
Record requirePackage(const RequestContext &context, const QString &id)
{
    const auto package = context.store->get(context.accountNo, kPackageClass, id);
    if (!package || package->fields.value(QStringLiteral("remove")).toBool())
        throw Refusal(404, QStringLiteral("Paket bulunamadı."));
    Guard::requireRecordBranch(context,
                               package->fields.value(QStringLiteral("branchId")).toString());
    return *package;
}

// A stored exception as the client reads it.
QJsonObject exceptionJson(const QJsonObject &stored)
{
    const QString type = stored.value(QStringLiteral("type")).toString();
    const qint64 value = storedValue(stored, type, false).value_or(0);
    return {{QStringLiteral("coachId"), stored.value(QStringLiteral("coachId"))},
            {QStringLiteral("type"), type},
            {QStringLiteral("deger"), type == kOran ? rateText(value) : hundredthsText(value)}};
}

QJsonObject packageRow(const Record &package, const std::optional<Record> &rule)
{
    QJsonObject row{{QStringLiteral("objectId"), package.objectId},
                    {QStringLiteral("name"), package.fields.value(QStringLiteral("name"))},
                    {QStringLiteral("price"), package.fields.value(QStringLiteral("price"))},
                    {QStringLiteral("primType"), QJsonValue()},
                    {QStringLiteral("primValue"), QJsonValue()},
                    {QStringLiteral("primIstisnalar"), QJsonArray()}};
    if (!rule)
        return row;
    const QJsonObject &f = rule->fields;
    const QString type = f.value(QStringLiteral("primType")).toString();
    if (type == kSabit || type == kOran) {
        row.insert(QStringLiteral("primType"), type);
        const std::optional<qint64> value = storedValue(f, type, true);
        // A rate's millionths over 10000 is the nearest double to its decimal, which JSON
        // writes back as that decimal.
        row.insert(QStringLiteral("primValue"), !value ? QJsonValue()
                                                : type == kOran
                                                    ? QJsonValue(double(*value) / double(kPerCent))
                                                    : QJsonValue(hundredthsToWire(*value)));
    }
    QJsonArray exceptions;
    for (const QJsonValue &entry : f.value(QStringLiteral("primIstisnalar")).toArray())
        exceptions.append(exceptionJson(entry.toObject()));
    row.insert(QStringLiteral("primIstisnalar"), exceptions);
    return row;
}

// GET prim/liste: every package of the catalogue with its rule, whole, in the catalogue's order.
Reply bonusListRoute(const RequestContext &context)
{
    ListQuery query;
    query.limit = 100000;
    QJsonArray rows;
    for (const Record &package : context.store->list(context.accountNo, kPackageClass, query)) {
        if (package.fields.value(QStringLiteral("remove")).toBool())
            continue;
        rows.append(packageRow(
            package, context.store->get(context.accountNo, kRuleClass, package.objectId)));
    }
    return okList(rows);
}

Reply change(const RequestContext &context, const QString &route,
             const std::function<Reply(const WriteTransaction &)> &write)
{
    return idempotency::runIdempotent(context, idempotency::keyOf(context), route, write);
}

// Merges `changes` into the package's rule record, creating it on the first change.
void storeRule(const RequestContext &context, const QString &packageId, const QJsonObject &changes)
{
    if (context.store->get(context.accountNo, kRuleClass, packageId))
        context.store->update(context.accountNo, kRuleClass, packageId, changes);
    else
        context.store->create(context.accountNo, kRuleClass, changes, packageId);
}

// PATCH prim/paket-prim-guncelle/:paket {type, value}
Reply saveRuleRoute(const RequestContext &context)
{
    const Record package = requirePackage(context, context.param(QStringLiteral("paket")));
    const QString type = readType(context.body);
    const qint64 value = readRuleValue(context.body, QStringLiteral("value"), type);
    return change(
        context, QStringLiteral("PATCH tavelo prim/paket-prim-guncelle"),
        [&](const WriteTransaction &) {
            QJsonObject changes{{QStringLiteral("primType"), type},
                                {QStringLiteral("primKurus"), QJsonValue()},
                                {kRuleRate, QJsonValue()},
                                {kRuleRateHundredths, QJsonValue()}};
            changes.insert(type == kOran ? kRuleRate : QStringLiteral("primKurus"), value);
            storeRule(context, package.objectId, changes);
            return ok(packageRow(
                package, context.store->get(context.accountNo, kRuleClass, package.objectId)));
        });
}

// PATCH prim/paket-prim-istisnalar-guncelle/:paket {istisnaData: [{type, deger, coachId}]}
Reply saveExceptionsRoute(const RequestContext &context)
{
    const Record package = requirePackage(context, context.param(QStringLiteral("paket")));
    const QJsonArray entries = requireList(context.body, QStringLiteral("istisnaData"));
    QJsonArray stored;
    QSet<QString> trainers;
    for (const QJsonValue &value : entries) {
        if (!value.isObject())
            throw Refusal(400, QStringLiteral("İstisna kaydı okunamadı."));
        const QJsonObject entry = value.toObject();
        const QString coachId = entry.value(QStringLiteral("coachId")).toString();
        if (!isTrainer(context, coachId))
            throw Refusal(404, QStringLiteral("İstisnadaki antrenör bulunamadı."));
        if (trainers.contains(coachId))
            throw Refusal(400,
                          QStringLiteral("Bir antrenörün bir pakette tek istisnası olabilir."));
        trainers.insert(coachId);
        const QString type = readType(entry);
        const qint64 amount = readRuleValue(entry, QStringLiteral("deger"), type);
        stored.append(QJsonObject{{QStringLiteral("coachId"), coachId},
                                  {QStringLiteral("type"), type},
                                  {type == kOran ? kEntryRate : QStringLiteral("kurus"), amount}});
    }
    return change(
        context, QStringLiteral("PATCH tavelo prim/paket-prim-istisnalar-guncelle"),
        [&](const WriteTransaction &) {
            storeRule(context, package.objectId, {{QStringLiteral("primIstisnalar"), stored}});
            return ok(packageRow(
                package, context.store->get(context.accountNo, kRuleClass, package.objectId)));
        });
}

QDateTime requireMoment(const RequestContext &context, const QString &key)
{
    const auto moment = readLocal(context.query.queryItemValue(key, QUrl::FullyDecoded).trimmed());
    if (!moment)
        throw Refusal(400, QStringLiteral("Başlangıç ve bitiş tarihi gereklidir."));
    return *moment;
}

//! The rule that pays `coachId` for a session on the catalogue package `packageId`: its type
//! and its value in kuruş or millionths; none without one.
struct PaidRule
{
    QString type;
    qint64 value = 0;
};

std::optional<PaidRule> ruleFor(const RequestContext &context, const QString &packageId,
                                const QString &coachId)
{
    const auto rule = context.store->get(context.accountNo, kRuleClass, packageId);
    if (!rule)
        return std::nullopt;
    for (const QJsonValue &value : rule->fields.value(QStringLiteral("primIstisnalar")).toArray()) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QStringLiteral("coachId")).toString() != coachId)
            continue;
        const QString type = entry.value(QStringLiteral("type")).toString();
        return PaidRule{type, storedValue(entry, type, false).value_or(0)};
    }
    const QString type = rule->fields.value(QStringLiteral("primType")).toString();
    const std::optional<qint64> value = storedValue(rule->fields, type, true);
    if ((type != kSabit && type != kOran) || !value)
        return std::nullopt;
    return PaidRule{type, *value};
}

// The bonus in kuruş of `credits` used credits of a member package of `priceKurus` for
// `sessions` sessions: half a kuruş rounds up.
qint64 bonusKurus(const PaidRule &rule, qint64 priceKurus, qint64 sessions, qint64 credits)
{
    if (rule.type == kSabit)
        return rule.value * credits;
    if (sessions <= 0)
        return 0;
    // A price in kuruş times a rate in millionths outgrows 64 bits long before either does.
    const __int128 numerator = __int128(priceKurus) * rule.value * credits;
    const __int128 denominator = __int128(sessions) * kFullRate;
    return qint64((2 * numerator + denominator) / (2 * denominator));
}

// GET prim/hesapla/:coach ?startDate&expiryDate
Reply calculateRoute(const RequestContext &context)
{
    const QString coachId = context.param(QStringLiteral("coach"));
    if (!isTrainer(context, coachId))
        throw Refusal(404, QStringLiteral("Antrenör bulunamadı."));
    const QDateTime from = requireMoment(context, QStringLiteral("startDate"));
    const QDateTime to = requireMoment(context, QStringLiteral("expiryDate"));
    const QString coachName =
        nameOf(context, users::kClassName, coachId, QStringLiteral("nameSurname"));
    QJsonArray items;
    for (const Occurrence &o : occurrencesBetween(context, from, to)) {
        const QJsonObject &f = o.record.fields;
        if (f.value(QStringLiteral("coachId")).toString() != coachId ||
            o.flag(QStringLiteral("cancel")))
            continue;
        const QString service =
            nameOf(context, kHizmet, f.value(QStringLiteral("hizmetId")).toString(),
                   QStringLiteral("name"));
        for (const QJsonValue &value : o.participants()) {
            const QJsonObject p = value.toObject();
            const QString userId = p.value(QStringLiteral("userId")).toString();
            const bool attended = p.value(QStringLiteral("katildi")).toBool();
            const QJsonObject used =
                creditOutlook(context, userId, o.start.date(), o.flag(QStringLiteral("isFree")))
                    .value(QStringLiteral("usedPacket"))
                    .toObject();
            const auto memberPackage =
                context.store->get(context.accountNo, kMemberPackageClass,
                                   used.value(QStringLiteral("packetId")).toString());
            std::optional<PaidRule> rule;
            qint64 kurus = 0;
            if (memberPackage) {
                const QJsonObject &m = memberPackage->fields;
                rule = ruleFor(context,
                               m.value(QStringLiteral("gymPacket"))
                                   .toObject()
                                   .value(QStringLiteral("objectId"))
                                   .toString(),
                               coachId);
                if (rule && attended) {
                    const qint64 credits =
                        std::max<qint64>(1, p.value(QStringLiteral("usedCredit")).toInteger());
                    kurus = bonusKurus(
                        *rule, std::llround(m.value(QStringLiteral("price")).toDouble() * 100),
                        m.value(QStringLiteral("startCreditCount")).toInteger(), credits);
                }
            }
            items.append(QJsonObject{
                {QStringLiteral("startDate"), localText(o.start)},
                {QStringLiteral("antrenorid"), coachId},
                {QStringLiteral("antrenoradi"), coachName},
                {QStringLiteral("musteriid"), userId},
                {QStringLiteral("musteriadi"),
                 nameOf(context, users::kClassName, userId, QStringLiteral("nameSurname"))},
                {QStringLiteral("hizmetadi"), service},
                {QStringLiteral("packname"), used.value(QStringLiteral("packetName")).toString()},
                {QStringLiteral("katildi"), attended},
                {QStringLiteral("primtype"), rule ? rule->type : QString()},
                {QStringLiteral("primtutar"), moneyToWire(kurus)}});
        }
    }
    return ok({{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), items.size()}});
}

void registerTaveloPrimRoutes(RouteSetup &setup)
{
    Router &r = setup.routes;
    r.add("GET", QStringLiteral("tavelo/prim/liste"), bonusListRoute, bonusList());
    r.add("PATCH", QStringLiteral("tavelo/prim/paket-prim-guncelle/:paket"), saveRuleRoute,
          bonusSave());
    r.add("PATCH", QStringLiteral("tavelo/prim/paket-prim-istisnalar-guncelle/:paket"),
          saveExceptionsRoute, bonusSave());
    r.add("GET", QStringLiteral("tavelo/prim/hesapla/:coach"), calculateRoute, Guard::manager());
}

const RouteFile registered{"tavelo-prim", &registerTaveloPrimRoutes};

} // namespace
} // namespace standin
