// Members' RFID cards: the member tab's load, definition and cancellation under module path
// "stravon-panel/stravon", the club's card movements, and the desk's card emptying under
// "sistem".
//
// A card's fee ("price" above 0) is the member's: a debit on the member's account (kind
// "rfid_kart"), and when it was collected ("tahsilEdildi") its payment into the register or
// bank account, booked as every collection is (a payment with its credit posting). The card,
// the fee and its postings are one transaction behind the request's idempotency key.
//
// A card number is never stored or answered in full: a card keeps a salted SHA-256 of its
// number (to find it again) and a masked form for display; movements keep the masked form only.

#include "standin/body_readers.h"
#include "standin/guard.h"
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
#include <QJsonDocument>
#include <QSet>
#include <algorithm>

namespace standin {

namespace {

// Defines, cancels, empties and lists members' cards over five guarded routes. A card row links a
// member to the hash of a number and is never deleted here, only switched to inactive, so finding
// a card always means asking for active rows. Definition first checks that member and number are
// both free, then writes the card, any fee with its postings, and a movement. Cancelling starts
// from the member and emptying from the number, but both end in the same deactivation plus a
// movement. The two listing routes read those movements back, reversed so that the latest comes
// first.
const QString kModule = QStringLiteral("brinvale");
// The trailing slash matters: route patterns are appended to this prefix as they stand.
const QString kPanelPath = QStringLiteral("stravon-panel/stravon/");

const QString kCardClass = QStringLiteral("RfidKart");
const QString kMovementClass = QStringLiteral("RfidKartHareket");
const QString kFeeClass = QStringLiteral("RfidKartUcret");
const QString kCardProductClass = QStringLiteral("KartUrun");
const QString kProductClass = QStringLiteral("Urun");
const QString kRegisterClass = QStringLiteral("Kasa");
const QString kBankClass = QStringLiteral("Banka");
const QString kAccountClass = QStringLiteral("BankaHesap");

constexpr int kMaxNumberLength = 64;
// Upper bound for one unpaged read by listAll; every list in these routes, including the one that
// movements() pages itself, goes through it.
constexpr int kAllRecords = 100000;

const QString kNumberMissing = texts::rfidNumberMissing();

// The account number serves as the salt, so the same card gives different hashes in two accounts,
// while within one account the result is repeatable and can be looked up by equality. The newline
// keeps the two parts apart: "12" with "3" and "1" with "23" hash differently. Changing anything
// in this input would leave stored cards unfindable by their number.
QString numberHash(const QString &accountNo, const QString &number)
{
    const QByteArray salted = accountNo.toUtf8() + '\n' + number.toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(salted, QCryptographicHash::Sha256).toHex());
}

//! All but the last few characters hidden: at most a third of the number stays readable.
QString masked(const QString &number)
{
    // The third is rounded down: 10 characters show the last 3 behind 7 stars, 12 or more show 4,
    // and a number of 2 shows nothing at all.
    const qsizetype shown = std::min<qsizetype>(4, number.size() / 3);
    return QString(number.size() - shown, u'*') + number.right(shown);
}

// Returns the trimmed number, from 1 to kMaxNumberLength characters long, or throws a 400.
// Defining and emptying both read through here, so the same text reaches numberHash in both cases.
QString readNumber(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    // Absent and null pass this check on purpose: they turn into an empty string below and get the
    // "missing" message. A JSON number such as 12345 is refused as not being text.
    if (!value.isString() && !value.isUndefined() && !value.isNull())
        throw Refusal(400, texts::fieldNotText(key));
    const QString number = value.toString().trimmed();
    if (number.isEmpty())
        throw Refusal(400, kNumberMissing);
    if (number.size() > kMaxNumberLength)
        throw Refusal(400, texts::fieldTooLong(key, kMaxNumberLength));
    return number;
}

QList<Record> listAll(const RecordStore &store, const QString &accountNo, const QString &className,
                      const QJsonObject &equals = {})
{
    ListQuery query;
    query.equals = equals;
    query.limit = kAllRecords;
    return store.list(accountNo, className, query);
}

// Takes the plain number and hashes it for the search, since the card row holds no plain number to
// compare with. Rows of cancelled or emptied cards carry the same hash but active = false, so they
// don't match and the number can be defined again.
std::optional<Record> activeCardOfNumber(const RequestContext &context, const QString &number)
{
    const QList<Record> cards =
        listAll(*context.store, context.accountNo, kCardClass,
                {{QStringLiteral("rfidHash"), numberHash(context.accountNo, number)},
                 {QStringLiteral("active"), true}});
    if (cards.isEmpty())
        return std::nullopt;
    return cards.first();
}

// At most one row is expected, because defineCard refuses a member who already has an active card;
// the first is taken without looking further.
std::optional<Record> activeCardOfUser(const RequestContext &context, const QString &userId)
{
    const QList<Record> cards =
        listAll(*context.store, context.accountNo, kCardClass,
                {{QStringLiteral("userId"), userId}, {QStringLiteral("active"), true}});
    if (cards.isEmpty())
        return std::nullopt;
    return cards.first();
}

// Throws a 404 instead of returning an empty value, so callers can use the record straight away.
// emptyCard avoids it on purpose, as a card must be releasable even when its member is gone.
Record requireUser(const RequestContext &context, const QString &userId)
{
    const std::optional<Record> user =
        context.store->get(context.accountNo, users::kClassName, userId);
    if (!user)
        throw Refusal(404, texts::userNotFound());
    return *user;
}

QString nameOf(const Record &user)
{
    const QString name = user.fields.value(QStringLiteral("nameSurname")).toString();
    // An empty name counts as missing, so the username stands in for it; with neither present the
    // result is empty.
    return name.isEmpty() ? user.fields.value(QStringLiteral("username")).toString() : name;
}

bool isWoman(const Record &user)
{
    // A boolean isWoman decides on its own, even when it is false; gender is consulted only when
    // that field is absent or not a boolean. A record with neither counts as not a woman.
    if (user.fields.value(QStringLiteral("isWoman")).isBool())
        return user.fields.value(QStringLiteral("isWoman")).toBool();
    return user.fields.value(QStringLiteral("gender")).toString() == QLatin1String("K");
}

// One card event. `customer` is absent when the member is gone.
void addMovement(const RequestContext &context, const std::optional<Record> &member,
                 const QString &userId, const QString &direction, const QString &maskedNumber,
                 const QString &message)
{
    // The row copies names and other details as they are at the time of the event, so later
    // changes to the member don't alter past movements. All three callers run this inside their
    // write transaction, next to the card change it describes.
    QJsonObject fields{
        {QStringLiteral("user"), userId},
        {QStringLiteral("direction"), direction},
        {QStringLiteral("maskedRfid"), maskedNumber},
        {QStringLiteral("message"), message},
        {QStringLiteral("createdUser"),
         QJsonObject{{QStringLiteral("objectId"), context.caller.objectId},
                     {QStringLiteral("nameSurname"), nameOf(context.caller)}}},
    };
    // Without a member the row also lacks branchId and gender, the two fields movements() filters
    // on. The "user" id is still written, so the row stays tied to the former member.
    if (member) {
        fields.insert(QStringLiteral("customer"),
                      QJsonObject{{QStringLiteral("nameSurname"), nameOf(*member)},
                                  {QStringLiteral("avatarUrl"),
                                   member->fields.value(QStringLiteral("avatarUrl")).toString()},
                                  {QStringLiteral("isWoman"), isWoman(*member)}});
        fields.insert(QStringLiteral("branchId"),
                      member->fields.value(QStringLiteral("branchId")).toString());
        fields.insert(QStringLiteral("gender"),
                      isWoman(*member) ? QStringLiteral("kadin") : QStringLiteral("erkek"));
    }
    context.store->create(context.accountNo, kMovementClass, fields);
}

QJsonArray jsonOf(const QList<Record> &records)
{
    QJsonArray array;
    for (const Record &record : records)
        array.append(record.toJson());
    return array;
}

// The card product: the one bound to the member's branch, else the club's own card product.
QJsonValue cardProduct(const RequestContext &context, const Record &member)
{
    // Each step may come up empty: no branch on the member, branch not found, no product bound to
    // it, or product not found. All of these fall through to the first record of
    // kCardProductClass, and Null is returned only when that class is empty too.
    const QString branchId = member.fields.value(QStringLiteral("branchId")).toString();
    if (!branchId.isEmpty()) {
        if (const auto branch =
                context.store->get(context.accountNo, users::kBranchClass, branchId)) {
            const QString productId =
                branch->fields.value(QStringLiteral("rfidProductId")).toString();
            if (!productId.isEmpty()) {
                if (const auto product =
                        context.store->get(context.accountNo, kProductClass, productId))
                    return product->toJson();
            }
        }
    }
    const QList<Record> products = listAll(*context.store, context.accountNo, kCardProductClass);
    if (products.isEmpty())
        return QJsonValue::Null;
    return products.first().toJson();
}

QList<Record> movementsOfUser(const RequestContext &context, const QString &userId)
{
    QList<Record> movements = listAll(*context.store, context.accountNo, kMovementClass,
                                      {{QStringLiteral("user"), userId}});
    // Reversing gives this order because the store's list is taken to run from oldest to newest.
    std::reverse(movements.begin(), movements.end()); // newest first
    return movements;
}

// Loads everything the member tab needs in one answer, without writing. An unknown member ends it
// with a 404 before the lists are read.
Reply initUserRfid(const RequestContext &context)
{
    const QString userId = context.param(QStringLiteral("id"));
    const Record member = requireUser(context, userId);
    QJsonObject result{
        {QStringLiteral("user"), QJsonObject{{QStringLiteral("objectId"), member.objectId},
                                             {QStringLiteral("rfidDefine"),
                                              activeCardOfUser(context, userId).has_value()}}},
        {QStringLiteral("kartHareketleri"), jsonOf(movementsOfUser(context, userId))},
        {QStringLiteral("kasalar"),
         jsonOf(listAll(*context.store, context.accountNo, kRegisterClass))},
        {QStringLiteral("bankalar"),
         jsonOf(listAll(*context.store, context.accountNo, kBankClass))},
        {QStringLiteral("hesaplar"),
         jsonOf(listAll(*context.store, context.accountNo, kAccountClass))},
    };
    // With no product the key is left out of the answer rather than sent as null.
    const QJsonValue product = cardProduct(context, member);
    if (!product.isNull())
        result.insert(QStringLiteral("product"), product);
    return ok(result);
}

// Where a fee collected now goes; refuses a source that does not exist.
QJsonObject paymentTarget(const RequestContext &context)
{
    // Cash ("nakit") needs a register, while "kk" and "eft" both need a bank account. The result
    // holds exactly one of kasaId and hesapId, and bookFee relies on that to tell the two cases
    // apart.
    const QString source =
        requireOneOf(context.body, QStringLiteral("sourceType"),
                     {QStringLiteral("nakit"), QStringLiteral("kk"), QStringLiteral("eft")});
    if (source == QLatin1String("nakit")) {
        const QString kasaId = requireId(context.body, QStringLiteral("kasaId"),
                                         QStringLiteral("Tahsil edilen ücret için kasa seçin."));
        if (!context.store->get(context.accountNo, kRegisterClass, kasaId))
            throw Refusal(404, texts::registerNotFound());
        return {{QStringLiteral("sourceType"), source}, {QStringLiteral("kasaId"), kasaId}};
    }
    const QString hesapId =
        requireId(context.body, QStringLiteral("hesapId"),
                  QStringLiteral("Tahsil edilen ücret için banka hesabı seçin."));
    if (!context.store->get(context.accountNo, kAccountClass, hesapId))
        throw Refusal(404, texts::bankAccountNotFound());
    return {{QStringLiteral("sourceType"), source}, {QStringLiteral("hesapId"), hesapId}};
}

// The fee record, its debit on the member's account and, when collected, its payment.
void bookFee(const RequestContext &context, const WriteTransaction &transaction,
             const Record &member, const QJsonObject &fee, qint64 price, bool collected)
{
    // The fee is stored first because its objectId is needed for the ledger source and for the
    // payment's back reference.
    const Record stored = context.store->create(context.accountNo, kFeeClass, fee);
    const QString source = ledger::sourceOf(kFeeClass, stored.objectId);
    const QString sourceType = fee.value(QStringLiteral("sourceType")).toString();
    const QString kasaId = fee.value(QStringLiteral("kasaId")).toString();
    const QString hesapId = fee.value(QStringLiteral("hesapId")).toString();
    QString branchId = member.fields.value(QStringLiteral("branchId")).toString();
    // An empty kasaId means the fee went to a bank account, so the lookup switches class and id
    // together.
    const std::optional<Record> place =
        collected ? context.store->get(context.accountNo,
                                       kasaId.isEmpty() ? kAccountClass : kRegisterClass,
                                       kasaId.isEmpty() ? hesapId : kasaId)
                  : std::nullopt;
    // The branch of the register or account takes precedence over the member's own, for the debit
    // as well as the payment. If the place names no branch, the member's stays.
    if (place && !place->fields.value(QStringLiteral("branchId")).toString().isEmpty())
        branchId = place->fields.value(QStringLiteral("branchId")).toString();
    // Taken once so that the debit and the payment carry the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    ledger::append(
        *context.store, transaction, context.accountNo,
        ledger::posting(
            ledger::Direction::Debit, QStringLiteral("rfid_kart"), price,
            {.memberId = member.objectId, .branchId = branchId, .date = now, .source = source}));
    if (!collected)
        return;
    tahsilat::PaymentBooking booking;
    booking.memberId = member.objectId;
    booking.branchId = branchId;
    booking.source = tahsilat::Source{sourceType, kasaId, hesapId};
    // Both amounts equal the price, as the fee is booked in the main currency without conversion.
    booking.mainKurus = price;
    booking.entryKurus = price;
    if (const auto main = tahsilat::mainCurrency(context))
        booking.currencyId = main->objectId;
    booking.kurAlisSatis = QStringLiteral("alis");
    booking.moment = now;
    booking.aciklama = QStringLiteral("RFID kart ücreti");
    booking.extra = {{QStringLiteral("rfidKartUcretId"), stored.objectId}};
    const Record payment = tahsilat::bookPayment(context, transaction, booking);
    // A second write to the fee is needed since the payment's id exists only now. Fee and payment
    // then refer to each other, through paymentId and rfidKartUcretId.
    context.store->update(context.accountNo, kFeeClass, stored.objectId,
                          {{QStringLiteral("paymentId"), payment.objectId}});
}

// The body's number, price and collected flag are read before the idempotent block, so a malformed
// request is refused without entering it. Whatever depends on stored data is checked inside, in
// the same transaction as the writes.
Reply defineCard(const RequestContext &context)
{
    const QString userId = context.param(QStringLiteral("id"));
    const QString number = readNumber(context.body, QStringLiteral("rfidNumber"));
    const qint64 price = requireMoney(context.body, QStringLiteral("price"),
                                      {.refusal = QStringLiteral("Kart ücreti geçersiz.")});
    const bool collected = requireBool(context.body, QStringLiteral("tahsilEdildi"));
    return idempotency::runIdempotent(
        context, idempotency::keyOf(context), QStringLiteral("POST rfid-kart-tanimla"),
        [&](const WriteTransaction &transaction) {
            const Record member = requireUser(context, userId);
            // The order of the two checks gives the right message: if this member already holds
            // this very card, the first check answers, so the second is reached only when the
            // number belongs to somebody else.
            if (activeCardOfUser(context, userId))
                throw Refusal(
                    409,
                    QStringLiteral("Üyenin tanımlı bir kartı zaten var; önce kartı iptal edin."));
            if (activeCardOfNumber(context, number))
                throw Refusal(409, QStringLiteral("Bu kart başka bir üyeye tanımlı."));

            QJsonObject fee{{QStringLiteral("userId"), userId},
                            {QStringLiteral("price"), moneyToWire(price)},
                            {QStringLiteral("tahsilEdildi"), collected}};
            // The payment source is required only for a fee that is collected now; for a free card
            // or an open fee, sourceType and the ids in the body are not read. Resolving it here
            // refuses a bad source before the card is created.
            if (price > 0 && collected) {
                const QJsonObject target = paymentTarget(context);
                for (auto it = target.begin(); it != target.end(); ++it)
                    fee.insert(it.key(), it.value());
            }

            const QString maskedNumber = masked(number);
            context.store->create(
                context.accountNo, kCardClass,
                {{QStringLiteral("userId"), userId},
                 {QStringLiteral("rfidHash"), numberHash(context.accountNo, number)},
                 {QStringLiteral("maskedRfid"), maskedNumber},
                 {QStringLiteral("active"), true}});
            // A price of 0 stores no fee and posts nothing, whatever tahsilEdildi says; the card
            // and its movement are written all the same.
            if (price > 0)
                bookFee(context, transaction, member, fee, price, collected);
            addMovement(context, member, userId, QStringLiteral("add"), maskedNumber,
                        QStringLiteral("Kart tanımlandı."));
            return ok({{QStringLiteral("maskedRfid"), maskedNumber}});
        });
}

// Ends the member's active card and leaves fees and postings untouched. The member must still
// exist, otherwise requireUser answers 404.
Reply cancelCard(const RequestContext &context)
{
    const QString userId = context.param(QStringLiteral("id"));
    WriteTransaction transaction(*context.store);
    const Record member = requireUser(context, userId);
    const std::optional<Record> card = activeCardOfUser(context, userId);
    if (!card)
        throw Refusal(404, QStringLiteral("Üyenin tanımlı bir kartı yok."));
    // Only the flag changes. The row keeps its hash and masked number, and both the member and the
    // number become free for a new definition.
    context.store->update(context.accountNo, kCardClass, card->objectId,
                          {{QStringLiteral("active"), false}});
    // The masked form comes from the card row, as the request names only the member and the full
    // number is not stored.
    addMovement(context, member, userId, QStringLiteral("remove"),
                card->fields.value(QStringLiteral("maskedRfid")).toString(),
                QStringLiteral("Kart iptal edildi."));
    transaction.commit();
    return ok();
}

// The desk's emptying: the card read at the reader is released from its member.
Reply emptyCard(const RequestContext &context)
{
    const QString number = readNumber(context.body, QStringLiteral("rfidNo"));
    WriteTransaction transaction(*context.store);
    const std::optional<Record> card = activeCardOfNumber(context, number);
    if (!card)
        throw Refusal(404, texts::cardNotFound());
    const QString userId = card->fields.value(QStringLiteral("userId")).toString();
    context.store->update(context.accountNo, kCardClass, card->objectId,
                          {{QStringLiteral("active"), false}});
    // The member lookup is passed on as it is, possibly empty, so a missing member doesn't stop
    // the release. The direction "bosalt" sets this event apart from the "remove" of cancelCard.
    addMovement(context, context.store->get(context.accountNo, users::kClassName, userId), userId,
                QStringLiteral("bosalt"),
                card->fields.value(QStringLiteral("maskedRfid")).toString(),
                QStringLiteral("Kart boşaltıldı."));
    transaction.commit();
    return ok();
}

// Filters first and pages afterwards, so skip and totalCount both refer to the movements the
// caller may see and asked for, not to all stored ones.
Reply movements(const RequestContext &context)
{
    const auto [limit, skip] = queryPage(context.query);
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QString gender = context.query.queryItemValue(QStringLiteral("gender")).trimmed();
    // An unknown value is refused rather than answered with an empty list. The accepted words are
    // the ones addMovement writes.
    if (!gender.isEmpty() && gender != QLatin1String("kadin") && gender != QLatin1String("erkek"))
        throw Refusal(400, QStringLiteral("Geçersiz cinsiyet filtresi."));

    QList<Record> all = listAll(*context.store, context.accountNo, kMovementClass);
    std::reverse(all.begin(), all.end()); // newest first
    QJsonArray matching;
    for (const Record &movement : std::as_const(all)) {
        // No filter value means no branch restriction. With one, the branch recorded at the time
        // of the event is compared, not the member's present branch.
        if (branches &&
            !branches->contains(movement.fields.value(QStringLiteral("branchId")).toString()))
            continue;
        if (!gender.isEmpty() &&
            movement.fields.value(QStringLiteral("gender")).toString() != gender)
            continue;
        matching.append(movement.toJson());
    }
    QJsonArray items;
    // A limit of 0 means everything from skip onwards. With 25 matches, skip 20 and limit 10, end
    // is 25 and five items follow; with skip 30 the loop doesn't run, and totalCount is still 25.
    const qint64 end =
        limit == 0 ? matching.size() : std::min<qint64>(matching.size(), skip + limit);
    for (qint64 index = skip; index < end; ++index)
        items.append(matching.at(index));
    return ok({{QStringLiteral("items"), items},
               {QStringLiteral("totalCount"), qint64(matching.size())}});
}

void registerRfidRoutes(RouteSetup &setup)
{
    // Builds the guard for a permission code under kModule. The codes are plain strings that
    // nothing here checks, so their spelling, "rifd" included, must stay as the permissions have
    // it.
    const auto key = [](const char *code) {
        return Guard::permission(kModule, QLatin1String(code));
    };
    // Loading the tab asks for the same permission as defining a card, so whoever can open it can
    // also define one; cancelling has its own.
    setup.routes.add("GET", kPanelPath + QStringLiteral("init-user-rfid/:id"), initUserRfid,
                     key("st_user_rifd_update"));
    setup.routes.add("POST", kPanelPath + QStringLiteral("rfid-kart-tanimla/:id"), defineCard,
                     key("st_user_rifd_update"));
    setup.routes.add("DELETE", kPanelPath + QStringLiteral("rfid-kart-iptal/:id"), cancelCard,
                     key("st_user_rifd_destroy"));
    setup.routes.add("GET", kPanelPath + QStringLiteral("rfid-kart-hareketleri"), movements,
                     key("rfidKartHareketleri"));
    // The desk's route lies outside kPanelPath, hence the full path, but it is guarded under the
    // same module.
    setup.routes.add("POST", QStringLiteral("sistem/rfid-bosalt"), emptyCard,
                     key("rfidKartBosalt"));
}

const RouteFile registered{"stravon-panel-rfid", &registerRfidRoutes};

} // namespace
} // namespace standin
