// Module path "stravon-panel/stravon": members' login QR codes for the member mobile
// application and the member's open sessions in it.
//
// Records:
//   - "UserQrHak" (objectId = the member's): "qrCount", the QR rights the member has left;
//   - "QrUrun": the QR product of a branch ("branchId", "productName", "productPrice") that binds
//     none of its stock products (the branch's "qrProductId", set by "branch/qr-urun-guncelle",
//     wins);
//   - "UserQrTanim": one definition: "userId", "isFirst", "createdUser" (the staff user's name),
//     "createdUserId", "deviceName" (the device that took the code; empty until one did),
//     "qrCodeHash" (a salted SHA-256 of the code), "qrCode" (its first characters: no reply
//     carries a code again after the definition's own), "expiresAt", "price", "ucretsiz",
//     "tahsilEdildi"; a seeded one may be dated back by "daysBeforeSeed";
//   - "UserMobilOturum": one app session: "userId", "device", "loginSource",
//     "platformChannel", "closed"; a seeded one is dated back by "startedMinutesBeforeSeed" and
//     "lastBecomeMinutesBeforeSeed" (none: never confirmed).
//
// A definition is one write transaction behind the request's idempotency key: the definition,
// the right it uses, the member's debit for the price and the collection (the finance routes'
// bookPayment), or nothing when anything is refused. The code is not kept with the key: a
// repeat of the key answers the definition without "qr".

#include "standin/body_readers.h"
#include "standin/idempotency.h"
#include "standin/ledger.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>

namespace standin {

namespace {

namespace ts = tahsilat;

const QString kModule = QStringLiteral("stravon");
const QString kPath = QStringLiteral("stravon-panel/stravon/");

const QString kRightsClass = QStringLiteral("UserQrHak");
const QString kQrProductClass = QStringLiteral("QrUrun");
const QString kStockProductClass = QStringLiteral("Urun");
const QString kDefinitionClass = QStringLiteral("UserQrTanim");
const QString kSessionClass = QStringLiteral("UserMobilOturum");

constexpr int kCodeSeconds = 120;
constexpr int kCodeBytes = 24;
constexpr int kShownCodeCharacters = 6;

QString textNoMember()
{
    return texts::memberNotFound();
}

std::optional<Record> memberOf(const RequestContext &context, const QString &id)
{
    std::optional<Record> member = ts::liveRecord(context, users::kClassName, id);
    if (!member || users::isStaff(*member) ||
        member->fields.value(QStringLiteral("isDeleted")).toBool(false))
        return std::nullopt;
    return member;
}

// The member the address names, in the caller's branches (403 for another branch's).
Record requireMember(const RequestContext &context)
{
    const std::optional<Record> member = memberOf(context, context.param(QStringLiteral("id")));
    if (!member)
        throw Refusal(404, textNoMember());
    Guard::requireBranch(context, member->fields.value(QStringLiteral("branchId")).toString());
    return *member;
}

QString branchIdOf(const Record &member)
{
    return member.fields.value(QStringLiteral("branchId")).toString();
}

//! The product a QR code of the branch is sold as: the stock product the branch binds, else
//! the branch's own QR product; none for a member without a branch.
std::optional<QJsonObject> qrProductOf(const RequestContext &context, const QString &branchId)
{
    if (branchId.isEmpty())
        return std::nullopt;
    if (const auto branch = context.store->get(context.accountNo, users::kBranchClass, branchId)) {
        const QString bound = branch->fields.value(QStringLiteral("qrProductId")).toString();
        if (!bound.isEmpty()) {
            if (const auto product = ts::liveRecord(context, kStockProductClass, bound))
                return product->toJson();
        }
    }
    const QList<Record> own =
        ts::listAll(context, kQrProductClass, {{QStringLiteral("branchId"), branchId}});
    if (own.isEmpty())
        return std::nullopt;
    return own.first().toJson();
}

qint64 rightsOf(const RequestContext &context, const QString &memberId)
{
    const auto rights = context.store->get(context.accountNo, kRightsClass, memberId);
    if (!rights)
        return 0;
    return std::max<qint64>(0, rights->fields.value(QStringLiteral("qrCount")).toInteger(0));
}

bool isPremium(const Record &member)
{
    return member.fields.value(QStringLiteral("isPremium")).toBool(false);
}

//! A seeded record's moment moved back from the moment it was seeded.
QDateTime movedBack(const Record &record, const QString &key, qint64 secondsPerUnit)
{
    return record.createdAt.addSecs(-record.fields.value(key).toInteger(0) * secondsPerUnit);
}

//! Registers and bank accounts the member's branch may take money into (readSource's rule).
QJsonArray sourcesOf(const RequestContext &context, const QString &className,
                     const QString &branchId)
{
    QJsonArray fitting;
    for (const Record &record : ts::listAll(context, className)) {
        if (record.fields.value(QStringLiteral("remove")).toBool(false))
            continue;
        const QString owner = record.fields.value(QStringLiteral("branchId")).toString();
        if (owner.isEmpty() || owner == branchId)
            fitting.append(record.toJson());
    }
    return fitting;
}

QJsonObject definitionJson(const Record &definition)
{
    const QDateTime moment = movedBack(definition, QStringLiteral("daysBeforeSeed"), 24 * 3600);
    return {
        {QStringLiteral("objectId"), definition.objectId},
        {QStringLiteral("__className"), definition.className},
        {QStringLiteral("createdAt"), ts::isoText(moment)},
        {QStringLiteral("isFirst"), definition.fields.value(QStringLiteral("isFirst")).toBool()},
        {QStringLiteral("createdUser"), definition.fields.value(QStringLiteral("createdUser"))},
        {QStringLiteral("deviceName"),
         definition.fields.value(QStringLiteral("deviceName")).toString()},
        {QStringLiteral("qrCode"), definition.fields.value(QStringLiteral("qrCode")).toString()},
    };
}

QList<Record> definitionsOf(const RequestContext &context, const QString &memberId)
{
    QList<Record> definitions =
        ts::listAll(context, kDefinitionClass, {{QStringLiteral("userId"), memberId}});
    std::stable_sort(definitions.begin(), definitions.end(), [](const Record &a, const Record &b) {
        return movedBack(a, QStringLiteral("daysBeforeSeed"), 24 * 3600) >
               movedBack(b, QStringLiteral("daysBeforeSeed"), 24 * 3600);
    });
    return definitions;
}

// GET init-user-qr/:id
Reply initUserQr(const RequestContext &context)
{
    const Record member = requireMember(context);
    const QString branchId = branchIdOf(member);
    const std::optional<QJsonObject> product = qrProductOf(context, branchId);
    QJsonObject branch;
    if (const auto record = context.store->get(context.accountNo, users::kBranchClass, branchId))
        branch = record->toJson();
    branch.insert(QStringLiteral("qrProduct"), product ? QJsonValue(*product) : QJsonValue());

    QJsonArray definitions;
    for (const Record &definition : definitionsOf(context, member.objectId))
        definitions.append(definitionJson(definition));
    QJsonObject result{
        {QStringLiteral("branch"), branch},
        {QStringLiteral("user"),
         QJsonObject{{QStringLiteral("objectId"), member.objectId},
                     {QStringLiteral("__className"), member.className},
                     {QStringLiteral("nameSurname"),
                      member.fields.value(QStringLiteral("nameSurname")).toString()},
                     {QStringLiteral("isPremium"), isPremium(member)}}},
        {QStringLiteral("qrCount"), rightsOf(context, member.objectId)},
        {QStringLiteral("qrTanimlamalari"), definitions},
        {QStringLiteral("kasalar"), sourcesOf(context, ts::kRegisterClass, branchId)},
        {QStringLiteral("bankalar"), sourcesOf(context, ts::kBankClass, QString())},
        {QStringLiteral("hesaplar"), sourcesOf(context, ts::kAccountClass, branchId)},
    };
    if (product)
        result.insert(QStringLiteral("product"), *product);
    return ok(result);
}

//! The price as the page sends it: a number, or the text typed or preset in the money format,
//! Turkish grouping included ("1.250,00"), which the plain reader refuses as ambiguous.
qint64 readPrice(const QJsonObject &body)
{
    const QString key = QStringLiteral("price");
    const QString refusal = QStringLiteral("QR ücreti geçersiz.");
    QJsonObject read{{key, body.value(key)}};
    if (body.value(key).isString()) {
        static const QRegularExpression grouped(
            QStringLiteral("^\\d{1,3}(\\.\\d{3})+,\\d{1,2}\\z"));
        QString text = body.value(key).toString().trimmed();
        if (grouped.match(text).hasMatch())
            text.remove(u'.');
        read.insert(key, text);
    }
    return requireMoney(read, key, {.refusal = refusal});
}

QString newCode()
{
    QByteArray bytes(kCodeBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()),
                                          kCodeBytes / int(sizeof(quint32)));
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString codeHash(const QString &accountNo, const QString &code)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray(accountNo.toUtf8() + '\n' + code.toUtf8()),
                                 QCryptographicHash::Sha256)
            .toHex());
}

Reply writeDefinition(const RequestContext &context, const WriteTransaction &transaction)
{
    const Record member = requireMember(context);
    const QString branchId = branchIdOf(member);
    const bool premium = isPremium(member);
    const bool free = requireBool(context.body, QStringLiteral("ucretsiz"));
    const bool collected = requireBool(context.body, QStringLiteral("tahsilEdildi"));
    const qint64 rights = rightsOf(context, member.objectId);

    // A premium member's codes come with the membership: no right is used and nothing is paid.
    qint64 priceKurus = 0;
    std::optional<ts::Source> source;
    if (!premium) {
        if (!qrProductOf(context, branchId))
            throw Refusal(400, QStringLiteral("Şubenin QR ürünü tanımlı değil."));
        if (rights <= 0)
            throw Refusal(400, QStringLiteral("Üyenin QR kod tanımlama hakkı bulunmuyor."));
        if (!free) {
            priceKurus = readPrice(context.body);
            if (collected && priceKurus > 0)
                source = ts::readSource(context, context.body, branchId);
        }
    }

    const QString tenant = context.accountNo;
    const QString code = newCode();
    const QString definitionId = RecordStore::newObjectId();
    const QString staffName = context.caller.fields.value(QStringLiteral("nameSurname")).toString();
    context.store->create(
        tenant, kDefinitionClass,
        {{QStringLiteral("userId"), member.objectId},
         {QStringLiteral("isFirst"), definitionsOf(context, member.objectId).isEmpty()},
         {QStringLiteral("createdUser"),
          staffName.isEmpty() ? context.caller.fields.value(QStringLiteral("username")).toString()
                              : staffName},
         {QStringLiteral("createdUserId"), context.caller.objectId},
         {QStringLiteral("deviceName"), QString()},
         {QStringLiteral("qrCodeHash"), codeHash(tenant, code)},
         {QStringLiteral("qrCode"), QString(code.left(kShownCodeCharacters) + QChar(0x2026))},
         {QStringLiteral("expiresAt"),
          ts::isoText(QDateTime::currentDateTimeUtc().addSecs(kCodeSeconds))},
         {QStringLiteral("price"), moneyToWire(priceKurus)},
         {QStringLiteral("ucretsiz"), free},
         {QStringLiteral("tahsilEdildi"), source.has_value()}},
        definitionId);

    if (!premium) {
        if (context.store->get(tenant, kRightsClass, member.objectId))
            context.store->update(tenant, kRightsClass, member.objectId,
                                  {{QStringLiteral("qrCount"), rights - 1}});
    }
    if (priceKurus > 0) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        ledger::append(
            *context.store, transaction, tenant,
            ledger::posting(ledger::Direction::Debit, QStringLiteral("qr"), priceKurus,
                            {.memberId = member.objectId,
                             .branchId = branchId,
                             .date = now,
                             .source = ledger::sourceOf(kDefinitionClass, definitionId)}));
        if (source) {
            ts::PaymentBooking booking;
            booking.memberId = member.objectId;
            booking.branchId = branchId;
            booking.source = *source;
            booking.mainKurus = priceKurus;
            booking.entryKurus = priceKurus;
            if (const std::optional<Record> main = ts::mainCurrency(context))
                booking.currencyId = main->objectId;
            booking.moment = now;
            booking.aciklama = QStringLiteral("Mobil uygulama QR tanımı");
            booking.extra.insert(QStringLiteral("qrTanimId"), definitionId);
            ts::bookPayment(context, transaction, booking);
        }
    }
    if (premium) {
        // A premium member's definition signs the member out of the application everywhere.
        for (const Record &session :
             ts::listAll(context, kSessionClass, {{QStringLiteral("userId"), member.objectId}}))
            context.store->update(tenant, kSessionClass, session.objectId,
                                  {{QStringLiteral("closed"), true}});
    }
    return ok({{QStringLiteral("objectId"), definitionId},
               {QStringLiteral("qr"), code},
               {QStringLiteral("expiresIn"), kCodeSeconds}});
}

// POST qr-tanimla/:id
Reply defineQr(const RequestContext &context)
{
    // The code is kept only as its hash: a repeat of the key answers the definition without it.
    return idempotency::runIdempotent(
        context, idempotency::keyOf(context), QStringLiteral("POST qr-tanimla"),
        {QStringLiteral("qr")},
        [&](const WriteTransaction &transaction) { return writeDefinition(context, transaction); });
}

// GET online-oturumlar/:id
Reply onlineSessions(const RequestContext &context)
{
    const Record member = requireMember(context);
    QList<Record> sessions =
        ts::listAll(context, kSessionClass, {{QStringLiteral("userId"), member.objectId}});
    sessions.removeIf([](const Record &session) {
        return session.fields.value(QStringLiteral("closed")).toBool(false);
    });
    const auto started = [](const Record &session) {
        return movedBack(session, QStringLiteral("startedMinutesBeforeSeed"), 60);
    };
    std::stable_sort(
        sessions.begin(), sessions.end(),
        [&started](const Record &a, const Record &b) { return started(a) > started(b); });
    QJsonArray results;
    for (const Record &session : std::as_const(sessions)) {
        QJsonObject json{
            {QStringLiteral("objectId"), session.objectId},
            {QStringLiteral("__className"), session.className},
            {QStringLiteral("createdAt"), ts::isoText(started(session))},
            {QStringLiteral("loginSource"), session.fields.value(QStringLiteral("loginSource"))},
            {QStringLiteral("platformChannel"),
             session.fields.value(QStringLiteral("platformChannel"))},
        };
        const QString device = session.fields.value(QStringLiteral("device")).toString();
        if (!device.isEmpty())
            json.insert(QStringLiteral("device"), device);
        if (session.fields.contains(QStringLiteral("lastBecomeMinutesBeforeSeed")))
            json.insert(
                QStringLiteral("lastBecome"),
                ts::isoText(movedBack(session, QStringLiteral("lastBecomeMinutesBeforeSeed"), 60)));
        results.append(json);
    }
    return okList(results);
}

void registerStravonPanelStravonRoutes(RouteSetup &setup)
{
    const Guard qrGuard = Guard::permission(kModule, QStringLiteral("st_user_mobile_add_premium"));
    setup.routes.add("GET", kPath + QStringLiteral("init-user-qr/:id"), initUserQr, qrGuard);
    setup.routes.add("POST", kPath + QStringLiteral("qr-tanimla/:id"), defineQr, qrGuard);
    setup.routes.add("GET", kPath + QStringLiteral("online-oturumlar/:id"), onlineSessions,
                     Guard::permission(kModule, QStringLiteral("profileAktifOturumlar")));
}

const RouteFile registered{"stravon-panel-stravon", &registerStravonPanelStravonRoutes};

} // namespace
} // namespace standin
