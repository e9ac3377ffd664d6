// Module path "sanalpos": the club's virtual POS accounts ("SanalPosHesap", whose saved cards
// the package sale reads from routes/abone_routes.cpp), their transaction statement
// ("SanalPosIslem") and log ("SanalPosLog"); and "sanalpos/link", the payment links
// ("SanalPosOdemeLinki") a member pays on the payment service's hosted page.
//
// A POS account's merchant password and secure key ("merchantPassword", "secureToken") never
// leave the server: no answer carries them, and an update that sends one empty or not at all
// keeps the stored one. A POS account pays out into a bank account ("BankaHesap", finance's) of
// its own branch.
//
// A payment link keeps its amount and what was paid in kuruş ("amountKurus", "odenenKurus") and
// answers them in lira ("amount", "odenen"). Waiting: neither expired nor paid nor cancelled;
// completed: paid; invalid: expired or cancelled and not paid. The hosted payment page is out of
// reach here, so tests pay a link through the control action "sanalpos-link-pay", which books
// the payment and its statement row (masked card data only) in one transaction.
//
// Each group of routes registers from its own function below, the recurring card payments
// ("sanalpos/tekrarli-odeme") last.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/idempotency.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/card_gateway.h"
#include "standin/routes/sanalpos_shared.h"
#include "standin/routes/stock_shared.h"
#include "standin/standin_server.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace standin {
namespace sanalpos {
namespace {

// This one text is both the module name given to the guards and the prefix of the paths built
// below, so changing it moves the routes and the permission checks together.
const QString kModule = QStringLiteral("sanalpos");
const QString kLinkClass = QStringLiteral("SanalPosOdemeLinki");
const QString kStatementClass = QStringLiteral("SanalPosIslem");
//! How long after its sending the bank's answer to a statement row is dated.
constexpr qint64 kBankAnswerSeconds = 2;
const QString kLogClass = QStringLiteral("SanalPosLog");
const QString kBankAccountClass = QStringLiteral("BankaHesap");
const QString kBranchClass = QStringLiteral("Sube");

// A club's rows fit well below this.
constexpr int kAllRecords = 1000000;

// The columns of the log, in the order the report shows them.
const QStringList &logColumns()
{
    // Built once on first use. The order matters to the reader of the log, since logs() sends this
    // list as "columns" and also copies a line's fields by walking it; a name added here shows up
    // in both places.
    static const QStringList columns{QStringLiteral("tarih"), QStringLiteral("sanalPosAdi"),
                                     QStringLiteral("islem"), QStringLiteral("durum"),
                                     QStringLiteral("mesaj")};
    return columns;
}

// ---- refusals -----------------------------------------------------------------------------------

QString textPosNotFound()
{
    return QStringLiteral("Sanal POS bulunamadı.");
}
// Raised with 400 when a link or a plan pairs a member with an account of another branch. An
// account that is absent or removed gets 404 and textPosNotFound() instead.
QString textPosOfOtherBranch()
{
    return QStringLiteral("Sanal POS üyenin şubesine ait değil.");
}
QString textBankAccountOfOtherBranch()
{
    return QStringLiteral("Banka hesabı sanal POS'un şubesine ait değil.");
}
QString textNameMissing()
{
    return QStringLiteral("Sanal POS adını girin.");
}
QString textMerchantMissing()
{
    return QStringLiteral("Üye işyeri numarasını girin.");
}
QString textMerchantUserMissing()
{
    return QStringLiteral("Üye işyeri kullanıcısını girin.");
}
QString textPasswordMissing()
{
    return QStringLiteral("Üye işyeri şifresini girin.");
}
QString textSecureKeyMissing()
{
    return QStringLiteral("Güvenlik anahtarını girin.");
}
QString textLinkNotFound()
{
    return QStringLiteral("Ödeme linki bulunamadı.");
}
QString textLinkNameMissing()
{
    return QStringLiteral("Ekstrede görünecek çekim adını girin.");
}
QString textExpiryMissing()
{
    return QStringLiteral("Son geçerlilik tarihini seçin.");
}
QString textExpiryPast()
{
    return QStringLiteral("Son geçerlilik tarihi geçmiş olamaz.");
}
QString textLinkPaid()
{
    return QStringLiteral("Ödenmiş bir link iptal edilemez.");
}
QString textLinkCancelled()
{
    return QStringLiteral("Link zaten iptal edilmiş.");
}
QString textLinkClosed()
{
    return QStringLiteral("Link süresi dolmuş ya da iptal edilmiş.");
}
// Compared with what is still open, not with the full amount of the link: a link of 1250 kuruş
// with 500 paid refuses 800 although 800 is below 1250.
QString textPaymentOverRemainder()
{
    return QStringLiteral("Ödeme kalan tutarı aşamaz.");
}
QString textPaymentIdMissing()
{
    return QStringLiteral("Ödeme kimliği gereklidir.");
}
// A payment id counts across all statement rows of the club, so the same id sent for a second link
// is refused instead of being booked twice.
QString textPaymentOfOtherLink()
{
    return QStringLiteral("Bu ödeme kimliği başka bir linke ait.");
}
// Reached only by a payment id that is not booked yet; a repeat of the payment that closed the
// link is answered earlier in controlPayLink.
QString textLinkAlreadyPaid()
{
    return QStringLiteral("Link zaten ödenmiş.");
}
QString textPartialNotAllowed()
{
    return QStringLiteral("Bu link parçalı ödenemez.");
}
QString textBadDate()
{
    return QStringLiteral("Tarih okunamadı.");
}

// ---- shared reads
// ---------------------------------------------------------------------------------

QList<Record> allOf(const RequestContext &context, const QString &className,
                    const QJsonObject &equals = {})
{
    // The limit is set high on purpose: the callers sort, filter by branch and page the result
    // themselves, and a list cut short here would give wrong totals and drop rows without notice.
    // `equals` is the one filter left to the store; with no argument it is empty and the whole
    // class comes back.
    ListQuery query;
    query.equals = equals;
    query.limit = kAllRecords;
    return context.store->list(context.accountNo, className, query);
}

// Ids come from paths, query strings, bodies and stored fields. One that isPlainId refuses never
// reaches the store and looks like a record that does not exist, so callers have one case to
// handle: no record.
std::optional<Record> getOf(const RequestContext &context, const QString &className,
                            const QString &id)
{
    if (!isPlainId(id))
        return std::nullopt;
    return context.store->get(context.accountNo, className, id);
}

// A field that is absent, null or not a string reads as empty text, which callers use as "not
// set". Comparing two such fields therefore needs care, as two unset fields are equal.
QString text(const Record &record, const QString &key)
{
    return record.fields.value(key).toString();
}

// Removed records stay in the store with "remove" set to true. getOf and allOf still return them,
// so each caller decides whether they count: choosing an account skips them, the statement does
// not.
bool passive(const Record &record)
{
    return record.fields.value(QStringLiteral("remove")).toBool();
}

//! The member `id` names: a user of the club who is no staff (404 otherwise).
Record requireMember(const RequestContext &context, const QString &id)
{
    // A staff id gets the same 404 as an unknown one. The branch of the member is not looked at
    // here; callers follow up with Guard::requireBranch on the member's branchId before they show
    // or write anything.
    const auto member = getOf(context, users::kClassName, id.trimmed());
    if (!member || users::isStaff(*member))
        throw Refusal(404, texts::memberNotFound());
    return *member;
}

//! A moment of the wire (ISO 8601, local time when no zone is given); none for an absent or
//! empty value, 400 for one that cannot be read.
std::optional<QDateTime> optionalMoment(const QString &value)
{
    if (value.trimmed().isEmpty())
        return std::nullopt;
    // Text that carries an offset or Z keeps it, so comparing the result with another QDateTime
    // compares instants, whatever zone each of them is in.
    QDateTime moment = QDateTime::fromString(value.trimmed(), Qt::ISODateWithMs);
    if (!moment.isValid())
        throw Refusal(400, textBadDate());
    return moment;
}

// An absent query key reads as empty text and so becomes "no bound". Full decoding is needed
// because the colons of a time may arrive percent-encoded, and the ISO parser would refuse
// "14%3A30".
std::optional<QDateTime> queryMoment(const RequestContext &context, const QString &key)
{
    return optionalMoment(context.query.queryItemValue(key, QUrl::FullyDecoded));
}

// Both ends belong to the range and a missing end leaves that side open; with neither given, every
// row passes.
bool inRange(const QDateTime &at, const std::optional<QDateTime> &from,
             const std::optional<QDateTime> &to)
{
    return (!from || at >= *from) && (!to || at <= *to);
}

// Expects rows that are already filtered and sorted, since totalCount is taken from them before
// the cut: with 45 rows and no limit asked for, the first page holds 30 items and a totalCount of
// 45. Keys of `extra` stand beside these two, but an "items" or "totalCount" in it would be
// overwritten.
Reply paged(const RequestContext &context, const QJsonArray &rows, const QJsonObject &extra = {})
{
    const QueryPage page = queryPage(context.query, {.defaultLimit = 30});
    QJsonArray items;
    for (qsizetype i = page.begin(rows.size()); i < page.end(rows.size()); ++i)
        items.append(rows.at(i));
    QJsonObject result = extra;
    result.insert(QStringLiteral("items"), items);
    result.insert(QStringLiteral("totalCount"), rows.size());
    return ok(result);
}

// ---- POS accounts -------------------------------------------------------------------------------

//! A POS account as every route answers it: without its secrets, with its branch's and bank
//! account's names.
QJsonObject posJson(const RequestContext &context, const Record &pos)
{
    // Starting from posWithoutSecrets, and not from the record's own JSON, is what keeps the
    // password and the key out of the answers of the list, create and update routes and of
    // prepareLink. A branch or bank account that cannot be found just leaves its name out.
    QJsonObject json = posWithoutSecrets(pos);
    if (const auto branch = getOf(context, kBranchClass, text(pos, QStringLiteral("branchId"))))
        json.insert(QStringLiteral("branchName"), text(*branch, QStringLiteral("branchName")));
    if (const auto account =
            getOf(context, kBankAccountClass, text(pos, QStringLiteral("bankAccountId"))))
        json.insert(QStringLiteral("hesapAdi"), text(*account, QStringLiteral("accountName")));
    return json;
}

//! The fields of a create or an update. Creating needs every one but the bank account; an
//! update keeps a secret it sends empty or not at all (CrudHooks::secrets).
QJsonObject posFields(const RequestContext &context, const Record *stored)
{
    // `stored` is null while creating and the present record while updating; only the secrets
    // treat the two differently. Branch, name, merchant and merchant user are required in both
    // cases, so an update has to send them again, and checkPos can rely on branchId being among
    // the values.
    const QJsonObject &body = context.body;
    QJsonObject fields{
        {QStringLiteral("branchId"),
         requireId(body, QStringLiteral("branchId"), texts::branchNotChosen())},
        {QStringLiteral("name"),
         requireText(body, QStringLiteral("name"),
                     {.maxLength = textlimit::kName, .refusal = textNameMissing()})},
        {QStringLiteral("merchant"),
         requireText(body, QStringLiteral("merchant"),
                     {.maxLength = textlimit::kName, .refusal = textMerchantMissing()})},
        {QStringLiteral("merchantUser"),
         requireText(body, QStringLiteral("merchantUser"),
                     {.maxLength = textlimit::kName, .refusal = textMerchantUserMissing()})},
    };
    // Secrets are read without trimming, because a space at either end may be part of the
    // password. On an update an absent or empty value adds no key to `fields`, and a key that is
    // not there leaves the stored secret alone; inserting the empty text would overwrite it.
    const auto secret = [&](const QString &key, const QString &refusal) {
        const TextRule rule{.maxLength = textlimit::kName, .trim = false, .refusal = refusal};
        if (!stored) {
            fields.insert(key, requireText(body, key, rule));
            return;
        }
        const std::optional<QString> typed = optionalText(body, key, rule);
        if (typed && !typed->isEmpty())
            fields.insert(key, *typed);
    };
    secret(kMerchantPassword, textPasswordMissing());
    secret(kSecureToken, textSecureKeyMissing());
    // Three cases: an absent bankAccountId adds nothing and the stored one stays, an empty one
    // writes null and unlinks the account, and any other text must pass requireId. The null
    // matters because checkPos tells "unlinked" from "not sent" by whether the key is there.
    if (const std::optional<QString> account =
            optionalText(body, QStringLiteral("bankAccountId"), {.maxLength = 64})) {
        if (account->isEmpty())
            fields.insert(QStringLiteral("bankAccountId"), QJsonValue());
        else
            fields.insert(QStringLiteral("bankAccountId"),
                          requireId(body, QStringLiteral("bankAccountId")));
    }
    return fields;
}

//! A bank account of the account's branch (the branch itself and the branch rule are
//! registerCrud's).
void checkPos(const RequestContext &context, const QJsonObject &values, const Record *stored)
{
    // Judges the account as it will be after the write. If the update does not name a bank
    // account, the stored one is checked against the new branch: an account moved from branch A to
    // B while its bank account still belongs to A is refused with 400. An explicit null reads as
    // empty here and skips the check.
    const QString branchId = values.value(QStringLiteral("branchId")).toString();
    const QString accountId =
        values.contains(QStringLiteral("bankAccountId"))
            ? values.value(QStringLiteral("bankAccountId")).toString()
            : (stored ? text(*stored, QStringLiteral("bankAccountId")) : QString());
    if (accountId.isEmpty())
        return;
    // A removed bank account is refused like a missing one, also when it is the stored one that
    // the update did not mention.
    const auto account = getOf(context, kBankAccountClass, accountId);
    if (!account || passive(*account))
        throw Refusal(400, texts::bankAccountNotFound());
    if (text(*account, QStringLiteral("branchId")) != branchId)
        throw Refusal(400, textBankAccountOfOtherBranch());
}

// callerBranches gives no value for a caller who is not limited to certain branches, and such a
// caller sees every record. Otherwise the record's own branchId decides, so this works only for
// classes that carry that field; statement rows made here do not, and statement() goes through
// their POS account instead.
bool callersBranch(const RequestContext &context, const Record &record)
{
    const auto branches = Guard::callerBranches(context);
    return !branches || branches->contains(text(record, QStringLiteral("branchId")));
}

// GET sanalpos/banka-hesaplari: the bank accounts of the caller's branches.
Reply bankAccounts(const RequestContext &context)
{
    // The rows are answered whole through toJson, with no field taken out, which is why the route
    // is registered for those who may edit POS accounts and not for the wider listing guard.
    QJsonArray list;
    for (const Record &account : allOf(context, kBankAccountClass)) {
        if (!passive(account) && callersBranch(context, account))
            list.append(account.toJson());
    }
    return okList(list);
}

// GET sanalpos/dokum?sanalPosId&limit&skip&startDate&expiryDate: the statement, newest first.
Reply statement(const RequestContext &context)
{
    const QString posId =
        context.query.queryItemValue(QStringLiteral("sanalPosId"), QUrl::FullyDecoded).trimmed();
    // An account of a branch the caller may not see answers the same 404 as one that does not
    // exist. A removed account is accepted, so its old statement can still be read.
    if (!posId.isEmpty()) {
        const auto pos = getOf(context, kPosClass, posId);
        if (!pos || !callersBranch(context, *pos))
            throw Refusal(404, textPosNotFound());
    }
    const auto from = queryMoment(context, QStringLiteral("startDate"));
    const auto to = queryMoment(context, QStringLiteral("expiryDate"));
    QList<Record> rows = allOf(context, kStatementClass);
    // The comparison has to stay strict for the sort to be well defined. Rows with the same moment
    // keep the order the store gave them, so paging through them does not shuffle between requests
    // as long as the store's order holds.
    std::stable_sort(rows.begin(), rows.end(), [](const Record &a, const Record &b) {
        return stock::skTime(a) > stock::skTime(b);
    });
    // Statement rows name a POS account but no branch, so the accounts the caller may see are
    // collected once and each row is looked up in that set. Removed accounts are kept in it;
    // leaving them out would make their past payments vanish from the statement.
    QSet<QString> visiblePos;
    for (const Record &pos : allOf(context, kPosClass)) {
        if (callersBranch(context, pos))
            visiblePos.insert(pos.objectId);
    }
    QJsonArray list;
    for (const Record &row : std::as_const(rows)) {
        const QString rowPos = text(row, QStringLiteral("sanalPosId"));
        if (!visiblePos.contains(rowPos) || (!posId.isEmpty() && rowPos != posId))
            continue;
        // The range is tested on the row's full moment, not on its day, and with the same value
        // that the time columns below are made from, so a row is never listed under a time that
        // its own filter would have excluded.
        const QDateTime at = stock::skTime(row);
        if (!inRange(at, from, to))
            continue;
        // This copies the fields alone, not the record's whole JSON, so the object id has to be
        // added by hand. atDaysFromSeed is a detail of seeded rows and is taken out.
        QJsonObject json = row.fields;
        json.remove(QStringLiteral("atDaysFromSeed"));
        json.insert(QStringLiteral("objectId"), row.objectId);
        // Every time of a row in the club's clock (this server's zone), taken from the row's
        // own moment: a stored clock text of the seed would stand beside another day's date.
        const QDateTime local = at.toLocalTime();
        json.insert(QStringLiteral("timeCreated"),
                    local.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        // The receive time is derived and not stored: a row sent at 14:05:59 shows 14:06:01.
        // Adding the seconds to the full moment, before it is formatted, lets a row sent at
        // 23:59:59 roll over to 00:00:01.
        json.insert(QStringLiteral("timePsSent"), local.toString(QStringLiteral("HH:mm:ss")));
        json.insert(QStringLiteral("timePsReceived"),
                    local.addSecs(kBankAnswerSeconds).toString(QStringLiteral("HH:mm:ss")));
        const QString userId = text(row, QStringLiteral("customerId"));
        // A row whose member can no longer be found is still listed, just without customerData;
        // the money was moved either way and totalCount must include it.
        if (const auto member = getOf(context, users::kClassName, userId)) {
            const QString name = text(*member, QStringLiteral("uname"));
            json.insert(
                QStringLiteral("customerData"),
                QJsonObject{{QStringLiteral("uname"), name},
                            {QStringLiteral("objectId"), member->objectId},
                            {QStringLiteral("avatar"),
                             QJsonObject{{QStringLiteral("avatarUrl"),
                                          member->fields.value(QStringLiteral("avatarUrl"))},
                                         {QStringLiteral("uname"), name},
                                         {QStringLiteral("isWoman"),
                                          member->fields.value(QStringLiteral("isWoman"))}}}});
        }
        list.append(json);
    }
    return paged(context, list);
}

// GET sanalpos/loglar?limit&skip&startDate&expiryDate: the POS log, newest first, with the
// names of its columns.
Reply logs(const RequestContext &context)
{
    const auto from = queryMoment(context, QStringLiteral("startDate"));
    const auto to = queryMoment(context, QStringLiteral("expiryDate"));
    // Log lines carry their own branchId, so unlike the statement they need no detour through the
    // POS accounts.
    QList<Record> lines = allOf(context, kLogClass);
    std::stable_sort(lines.begin(), lines.end(), [](const Record &a, const Record &b) {
        return stock::skTime(a) > stock::skTime(b);
    });
    QJsonArray list;
    for (const Record &line : std::as_const(lines)) {
        if (!callersBranch(context, line))
            continue;
        const QDateTime at = stock::skTime(line);
        if (!inRange(at, from, to))
            continue;
        QJsonObject json{
            {QStringLiteral("objectId"), line.objectId},
            {QStringLiteral("tarih"), at.toString(QStringLiteral("dd.MM.yyyy HH:mm"))}};
        // A column the line does not hold is left out of its object instead of being sent as null.
        // The answer's "columns" still names all of them, so a reader must accept a missing key.
        for (const QString &column : logColumns()) {
            if (line.fields.contains(column))
                json.insert(column, line.fields.value(column));
        }
        list.append(json);
    }
    return paged(context, list,
                 {{QStringLiteral("columns"), QJsonArray::fromStringList(logColumns())}});
}

void registerPosAccountRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    // Editing covers creating, updating and the bank account choices. Reading the list is wider,
    // as the statement's readers need the accounts for their filter; they get them through
    // posJson, so without secrets.
    const Guard editing = Guard::permission(kModule, QStringLiteral("sanalPosDuzenle"));
    // The statement's filter lists the accounts too.
    const Guard listing = Guard::anyPermission(
        kModule, {QStringLiteral("sanalPosDuzenle"), QStringLiteral("sanalPosIslemDokumu")});
    const QString base = kModule + u'/';
    CrudGuards guards = CrudGuards::readWrite(listing, editing);
    // The hooks tie the helpers above into the generic routes: posFields reads the body, checkPos
    // judges the result, posJson shapes the answer. No delete path is given, so this module offers
    // no route that removes an account.
    registerCrud(routes, {.className = kPosClass,
                          .guards = guards,
                          .paths = CrudPaths{.list = base + QStringLiteral("list"),
                                             .create = base + QStringLiteral("ekle"),
                                             .update = base + QStringLiteral("guncelle/:id")},
                          .hooks = {.notFound = textPosNotFound(),
                                    .read = posFields,
                                    .secrets = {kMerchantPassword, kSecureToken},
                                    .check = checkPos,
                                    .branchKey = QStringLiteral("branchId"),
                                    .visible =
                                        [](const RequestContext &context, const Record &pos) {
                                            // Removed accounts and those of other branches count
                                            // as not visible to these routes, the same rule
                                            // createLink and createPlan apply by hand when an
                                            // account is chosen.
                                            return !passive(pos) && callersBranch(context, pos);
                                        },
                                    .listAll = crud::kEveryRecord,
                                    .answer = posJson,
                                    .idempotent = true}});
    routes.add("GET", base + QStringLiteral("banka-hesaplari"), bankAccounts, editing);
    routes.add("GET", base + QStringLiteral("dokum"), statement,
               Guard::permission(kModule, QStringLiteral("sanalPosIslemDokumu")));
    routes.add("GET", base + QStringLiteral("loglar"), logs,
               Guard::permission(kModule, QStringLiteral("sanalPosLoglari")));
}

// ---- payment links
// --------------------------------------------------------------------------------

qint64 kurusOf(const Record &link, const QString &key)
{
    // An absent field, or one that is not a whole number, reads as 0, so a link without
    // odenenKurus counts as unpaid. Amounts stay whole kuruş in all comparisons; they become lira
    // only on the way out.
    return link.fields.value(key).toInteger();
}

//! The end of a link's validity: stored, or for a seeded link the end of the day that many
//! days from the seeding.
std::optional<QDateTime> expiryOf(const Record &link)
{
    // The day count wins over a stored expiryDate. It runs from the local day of creation: a link
    // seeded on the 3rd with 5 is valid through the 8th at 23:59:59.999, one with 0 through the
    // end of its first day, and a negative count makes a link that starts out expired.
    const QJsonValue days = link.fields.value(QStringLiteral("expiryDaysFromSeed"));
    if (!days.isUndefined() && !days.isNull())
        return QDateTime(link.createdAt.toLocalTime().date().addDays(days.toInteger()),
                         QTime(23, 59, 59, 999));
    // Links made by createLink take this way, with a UTC text. Without a stored date, or with one
    // that cannot be read, the link has no end and isExpired never holds for it.
    const QString stored = text(link, QStringLiteral("expiryDate"));
    if (stored.isEmpty())
        return std::nullopt;
    const QDateTime at = QDateTime::fromString(stored, Qt::ISODateWithMs);
    return at.isValid() ? std::optional(at) : std::nullopt;
}

// Paid means covered in full, so partial payments do not count until they add up: 500 of 1250
// kuruş is not paid, 500 + 750 is. A link of amount 0 would count as paid from the start, and
// createLink's minimum of 1 kuruş keeps that from happening.
bool isPaid(const Record &link)
{
    return kurusOf(link, QStringLiteral("odenenKurus")) >=
           kurusOf(link, QStringLiteral("amountKurus"));
}

bool isCancelled(const Record &link)
{
    return link.fields.value(QStringLiteral("iptal")).toBool();
}

// The comparison is strict, so a link is still good at its exact last moment. `now` is passed in
// so that one request judges all its links by the same clock.
bool isExpired(const Record &link, const QDateTime &now)
{
    const auto expiry = expiryOf(link);
    return expiry && *expiry < now;
}

QJsonObject linkJson(const RequestContext &context, const Record &link)
{
    // The stored kuruş fields and the seeding detail are taken out and replaced by their lira
    // values and a real date. Setting expiryDate from expiryOf also gives seeded links, which
    // store only a day count, the same field in the same UTC form as the others.
    QJsonObject json = link.toJson();
    json.remove(QStringLiteral("amountKurus"));
    json.remove(QStringLiteral("odenenKurus"));
    json.remove(QStringLiteral("expiryDaysFromSeed"));
    json.insert(QStringLiteral("amount"),
                moneyToWire(kurusOf(link, QStringLiteral("amountKurus"))));
    json.insert(QStringLiteral("odenen"),
                moneyToWire(kurusOf(link, QStringLiteral("odenenKurus"))));
    if (const auto expiry = expiryOf(link))
        json.insert(QStringLiteral("expiryDate"), expiry->toUTC().toString(Qt::ISODateWithMs));
    // The name and avatar are read from the member at each answer, not copied into the link, so a
    // renamed member shows up under the new name here. A member that cannot be found leaves both
    // keys out.
    if (const auto member =
            getOf(context, users::kClassName, text(link, QStringLiteral("userId")))) {
        const QString name = text(*member, QStringLiteral("uname"));
        json.insert(QStringLiteral("uname"), name);
        json.insert(
            QStringLiteral("avatar"),
            QJsonObject{
                {QStringLiteral("avatarUrl"), member->fields.value(QStringLiteral("avatarUrl"))},
                {QStringLiteral("uname"), name},
                {QStringLiteral("isWoman"), member->fields.value(QStringLiteral("isWoman"))}});
    }
    return json;
}

//! The links of the caller's branches that `keep` keeps, newest first.
Reply linkList(const RequestContext &context,
               const std::function<bool(const Record &, const QDateTime &now)> &keep)
{
    // Taken once before the loop: a link that expires while the list is being built is judged by
    // the same moment as its neighbours.
    const QDateTime now = QDateTime::currentDateTime();
    QList<Record> links = allOf(context, kLinkClass);
    std::stable_sort(links.begin(), links.end(),
                     [](const Record &a, const Record &b) { return a.createdAt > b.createdAt; });
    QJsonArray list;
    for (const Record &link : std::as_const(links)) {
        if (callersBranch(context, link) && keep(link, now))
            list.append(linkJson(context, link));
    }
    return okList(list);
}

// GET sanalpos/link/hazirlik/:memberId: the POS accounts of the member's branch.
Reply prepareLink(const RequestContext &context)
{
    // Serves both the payment links and the recurring payments, which start from the same choice
    // of account. The branch comes from the member and not from the caller, and requireBranch must
    // pass before any account is read out.
    const Record member = requireMember(context, context.param(QStringLiteral("memberId")));
    const QString branchId = text(member, QStringLiteral("branchId"));
    Guard::requireBranch(context, branchId);
    QJsonArray poslar;
    // The store filters by branch and the loop drops the removed accounts, which createLink and
    // createPlan would refuse anyway.
    for (const Record &pos : allOf(context, kPosClass, {{QStringLiteral("branchId"), branchId}})) {
        if (!passive(pos))
            poslar.append(posJson(context, pos));
    }
    return ok({{QStringLiteral("poslar"), poslar}});
}

// Makes 32 characters out of 62 letters and digits, about 190 bits, from the operating system's
// random source. A predictable generator would let one token be worked out from another.
QString newPublicToken()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString token;
    // sizeof counts the closing zero byte of the literal, hence the minus one; bounded() leaves
    // out its upper limit, so the index runs from 0 to 61. Without the minus one a token could
    // contain a zero character.
    for (int i = 0; i < 32; ++i)
        token.append(
            QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]));
    return token;
}

// POST sanalpos/link/olustur: a payment link for a member of the club at a POS account of the
// member's branch.
Reply createLink(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    // The member is settled first because the branch of the link is the member's; both the
    // caller's right to that branch and the choice of the account are then checked against it.
    const Record member = requireMember(
        context, requireId(body, QStringLiteral("customerId"), texts::memberMissing()));
    const QString branchId = text(member, QStringLiteral("branchId"));
    Guard::requireBranch(context, branchId);
    const auto pos =
        getOf(context, kPosClass, requireId(body, QStringLiteral("sanalPosId"), textPosNotFound()));
    if (!pos || passive(*pos))
        throw Refusal(404, textPosNotFound());
    // A separate 400: the account exists, but pairing it with this member would put the link in
    // one branch and its money in another.
    if (text(*pos, QStringLiteral("branchId")) != branchId)
        throw Refusal(400, textPosOfOtherBranch());
    // At least 1 kuruş, since isPaid compares paid with amount and a link of 0 would be listed as
    // completed before anyone paid.
    const qint64 amount = requireMoney(body, QStringLiteral("amount"), {.minKurus = 1});
    const QString name =
        requireText(body, QStringLiteral("name"),
                    {.maxLength = textlimit::kName, .refusal = textLinkNameMissing()});
    // requireText refuses a missing date and optionalMoment one that cannot be read. The test that
    // follows covers text that is blank after trimming, for which optionalMoment gives no value,
    // so the dereference below always has one.
    const auto expiry = optionalMoment(
        requireText(body, QStringLiteral("expiryDate"), {.refusal = textExpiryMissing()}));
    if (!expiry)
        throw Refusal(400, textExpiryMissing());
    if (*expiry < QDateTime::currentDateTime())
        throw Refusal(400, textExpiryPast());
    const QString description =
        optionalText(body, QStringLiteral("aciklama"), {.maxLength = textlimit::kNote})
            .value_or(QString());
    const bool partial = optionalBool(body, QStringLiteral("parcaliOdeme")).value_or(false);
    const bool instalments =
        optionalBool(body, QStringLiteral("taksitYapilabilir")).value_or(false);
    // Only the write sits in the idempotent part; everything above runs again for each request, a
    // repeat included, so a repeat sent after the link's expiry date is refused before its key is
    // looked at.
    return idempotency::runIdempotent(
        context, idempotency::keyOf(context), QStringLiteral("POST sanalpos/link/olustur"),
        [&](const WriteTransaction &) {
            // The branch is copied onto the link so that callersBranch can filter links without
            // reading the member. odenenKurus starts at 0 and from then on is raised only by
            // controlPayLink. The expiry is stored in UTC, which makes it independent of the zone
            // the caller wrote it in.
            const Record link = context.store->create(
                context.accountNo, kLinkClass,
                {{QStringLiteral("userId"), member.objectId},
                 {QStringLiteral("branchId"), branchId},
                 {QStringLiteral("sanalPosId"), pos->objectId},
                 {QStringLiteral("amountKurus"), amount},
                 {QStringLiteral("odenenKurus"), 0},
                 {QStringLiteral("name"), name},
                 {QStringLiteral("aciklama"), description},
                 {QStringLiteral("expiryDate"), expiry->toUTC().toString(Qt::ISODateWithMs)},
                 {QStringLiteral("parcaliOdenebilir"), partial},
                 {QStringLiteral("taksitYapilabilir"), instalments},
                 {QStringLiteral("publicToken"), newPublicToken()},
                 {QStringLiteral("iptal"), false}});
            return ok(linkJson(context, link));
        });
}

// The way in for routes that take a link id: an unknown link and one of another branch both end in
// the same 404.
Record callersLink(const RequestContext &context, const QString &id)
{
    const auto link = getOf(context, kLinkClass, id);
    if (!link || !callersBranch(context, *link))
        throw Refusal(404, textLinkNotFound());
    return *link;
}

// DELETE sanalpos/link/iptal/:id: a waiting or expired link is cancelled (409 once paid or
// cancelled).
Reply cancelLink(const RequestContext &context)
{
    // This first read refuses an unknown or foreign link before the idempotency key is used. Its
    // state is not trusted afterwards; only the id is carried into the transaction.
    const Record link = callersLink(context, context.param(QStringLiteral("id")));
    return idempotency::runIdempotent(
        context, idempotency::keyOf(context), QStringLiteral("DELETE sanalpos/link/iptal"),
        [&](const WriteTransaction &) {
            // Read again inside the transaction: a payment may have come in meanwhile.
            const Record current = callersLink(context, link.objectId);
            // Cancelled is asked before paid, so a link that is already cancelled gets its own
            // message. Expiry is not asked, as an expired link may be cancelled. A link with 500
            // of 1250 kuruş paid may be too: it moves to the invalid list and keeps its
            // odenenKurus, and no money is returned here.
            if (isCancelled(current))
                throw Refusal(409, textLinkCancelled());
            if (isPaid(current))
                throw Refusal(409, textLinkPaid());
            context.store->update(context.accountNo, kLinkClass, current.objectId,
                                  {{QStringLiteral("iptal"), true}});
            return ok({{QStringLiteral("objectId"), current.objectId}});
        });
}

// POST /__control/sanalpos-link-pay {"accountNo", "linkId", "paymentId", "amount" (lira, default
// the remainder), "panLast4", "cardOwnerMasked"}: the payment service's callback, as the hosted
// page would send it. The service may send one payment's callback more than once: a payment id
// already booked answers its booking again and writes nothing.
Reply controlPayLink(StandinServer &server, const QJsonObject &body)
{
    // There is no signed-in caller here, so no branch check either: the club comes from the body
    // and the link is looked up by its id within that club.
    RecordStore &store = server.store();
    const QString accountNo = requireClub(store, body);
    const QString linkId = requireId(body, QStringLiteral("linkId"));
    const QString paymentId = requireId(body, QStringLiteral("paymentId"), textPaymentIdMissing());
    const std::optional<qint64> asked =
        optionalMoney(body, QStringLiteral("amount"), {.minKurus = 1});
    // Opened before the link is read, because the remainder worked out below must still be true
    // when the new total is written; two payments reading the same odenenKurus would otherwise
    // lose one of them.
    WriteTransaction transaction(store);
    const auto link = store.get(accountNo, kLinkClass, linkId);
    if (!link)
        throw Refusal(404, textLinkNotFound());
    // Asked before the link's state on purpose. Suppose payment P1 closes a link and its callback
    // comes twice: the second time the link is already paid, and with the checks in the other
    // order it would get 409 instead of its booking. One row is enough to know, hence the limit of
    // 1.
    const QList<Record> booked =
        store.list(accountNo, kStatementClass,
                   ListQuery{{{QStringLiteral("merchantPaymentId"), paymentId}}, 1, 0});
    if (!booked.isEmpty()) {
        // The rows chargeNext books carry a merchantPaymentId as well but no linkId, so their ids
        // read as empty here and are refused as belonging elsewhere.
        if (booked.first().fields.value(QStringLiteral("linkId")).toString() != link->objectId)
            throw Refusal(409, textPaymentOfOtherLink());
        // Leaves without a commit, as nothing was written. "odenen" is the link's present total,
        // so if other payments came in between, a repeat answers a higher figure than the first
        // time.
        return ok(
            {{QStringLiteral("odenen"), moneyToWire(kurusOf(*link, QStringLiteral("odenenKurus")))},
             {QStringLiteral("statementId"), booked.first().objectId}});
    }
    if (isCancelled(*link) || isExpired(*link, QDateTime::currentDateTime()))
        throw Refusal(409, textLinkClosed());
    if (isPaid(*link))
        throw Refusal(409, textLinkAlreadyPaid());
    // Above 0 from here on, because isPaid has just been ruled out. With 1250 to pay and 500 paid
    // it is 750: no amount or 750 closes the link, 800 is refused, and 300 passes only if the link
    // allows partial payment.
    const qint64 remainder = kurusOf(*link, QStringLiteral("amountKurus")) -
                             kurusOf(*link, QStringLiteral("odenenKurus"));
    const qint64 amount = asked.value_or(remainder);
    if (amount > remainder)
        throw Refusal(409, textPaymentOverRemainder());
    // For a link without partial payment this means all or nothing: its odenenKurus stays 0 until
    // one payment covers the whole amount.
    if (amount < remainder && !link->fields.value(QStringLiteral("parcaliOdenebilir")).toBool())
        throw Refusal(409, textPartialNotAllowed());
    const qint64 paid = kurusOf(*link, QStringLiteral("odenenKurus")) + amount;
    store.update(accountNo, kLinkClass, link->objectId, {{QStringLiteral("odenenKurus"), paid}});
    // right(4) keeps the last four characters even if the caller sends a whole card number, so no
    // more than that reaches the statement.
    const QString pan =
        body.value(QStringLiteral("panLast4")).toString(QStringLiteral("4242")).right(4);
    // Holds this payment's own amount in lira, not the link's total, so a link paid in two parts
    // has two rows. linkId and merchantPaymentId are the fields the repeat check above looks for;
    // without them the next callback would be booked again.
    const Record row = store.create(
        accountNo, kStatementClass,
        {{QStringLiteral("sanalPosId"), link->fields.value(QStringLiteral("sanalPosId"))},
         {QStringLiteral("linkId"), link->objectId},
         {QStringLiteral("customerId"), link->fields.value(QStringLiteral("userId"))},
         {QStringLiteral("amount"), moneyToWire(amount)},
         {QStringLiteral("currency"), QStringLiteral("TRY")},
         {QStringLiteral("cardOwnerMasked"),
          body.value(QStringLiteral("cardOwnerMasked")).toString(QStringLiteral("D*** Ü***"))},
         {QStringLiteral("panLast4"), pan},
         {QStringLiteral("transactionStatus"), QStringLiteral("SUCCESS")},
         {QStringLiteral("transactionType"), QStringLiteral("SALE")},
         {QStringLiteral("installmentCount"), 1},
         {QStringLiteral("pgTranReturnCode"), QStringLiteral("00")},
         {QStringLiteral("pgOrderId"), link->objectId},
         {QStringLiteral("merchantPaymentId"), paymentId}});
    // Carries branchId because logs() filters lines by it; a line without one would be hidden from
    // callers who are limited to certain branches.
    store.create(accountNo, kLogClass,
                 {{QStringLiteral("branchId"), link->fields.value(QStringLiteral("branchId"))},
                  {QStringLiteral("sanalPosAdi"), link->fields.value(QStringLiteral("sanalPosId"))},
                  {QStringLiteral("islem"), QStringLiteral("odeme_linki")},
                  {QStringLiteral("durum"), QStringLiteral("SUCCESS")},
                  {QStringLiteral("mesaj"), QStringLiteral("Link ödemesi alındı.")}});
    // The link's total, the statement row and the log line become lasting together. The refusals
    // above leave the function before this point, so they keep nothing.
    transaction.commit();
    return ok({{QStringLiteral("odenen"), moneyToWire(paid)},
               {QStringLiteral("statementId"), row.objectId}});
}

void registerLinkRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = kModule + QStringLiteral("/link/");
    // Making a link, and the preparation that precedes it, need the editing permission. The lists
    // and cancelling accept either of the two, so an editor needs no second permission to see what
    // was made.
    const Guard creating = Guard::permission(kModule, QStringLiteral("sanalPosOdemeLinkDuzenleme"));
    const Guard following =
        Guard::anyPermission(kModule, {QStringLiteral("sanalPosOdemeLinkleri"),
                                       QStringLiteral("sanalPosOdemeLinkDuzenleme")});
    routes.add("GET", base + QStringLiteral("hazirlik/:memberId"), prepareLink, creating);
    routes.add("POST", base + QStringLiteral("olustur"), createLink, creating);
    // This list and the next two split the links among them: paid ones go to completed, and the
    // unpaid ones to invalid if cancelled or expired and to waiting if neither. A change to one
    // condition has to be matched in the others, or a link appears twice or in no list.
    routes.add(
        "GET", base + QStringLiteral("list"),
        [](const RequestContext &context) {
            return linkList(context, [](const Record &link, const QDateTime &now) {
                return !isCancelled(link) && !isExpired(link, now) && !isPaid(link);
            });
        },
        following);
    // Being paid settles it alone: a link paid in time stays here after its expiry date has
    // passed.
    routes.add(
        "GET", base + QStringLiteral("tamamlanan-list"),
        [](const RequestContext &context) {
            return linkList(context,
                            [](const Record &link, const QDateTime &) { return isPaid(link); });
        },
        following);
    // Not paid is asked first, which keeps paid links with an old date out. A partly paid link
    // that ran out belongs here.
    routes.add(
        "GET", base + QStringLiteral("gecersiz-list"),
        [](const RequestContext &context) {
            return linkList(context, [](const Record &link, const QDateTime &now) {
                return !isPaid(link) && (isCancelled(link) || isExpired(link, now));
            });
        },
        following);
    routes.add("DELETE", base + QStringLiteral("iptal/:id"), cancelLink, following);
    setup.registerTestControlAction(QStringLiteral("sanalpos-link-pay"), "POST", controlPayLink);
}

// ---- recurring card payments ("sanalpos/tekrarli-odeme")
// -----------------------------------------
//
// A plan ("SanalPosTekrarliOdeme") of one member at one POS account of the member's branch: an
// optional first amount, then the recurring amount "recurrenceCount" times every "frequency"
// (a count and D, M or Y) from "startDate". Its instalments ("odemeler", amounts in kuruş) are
// made when the plan is made, each PENDING until it is charged: PAID, or FAILED and charged again
// next time. The linked cards ("kartlar") hold a card's token, brand and last four digits only.
// Charging is the payment institution's, out of reach here: "INSTANTPAYMENT" "YES" charges the
// first instalment while the plan is made, and the test control "sanalpos-tekrarli-charge"
// charges the next one; each paid instalment books its statement row in the same transaction.
// Status: ACTIVE, COMPLETED once every instalment is paid, CANCELLED. A plan whose latest charge
// failed is listed among the failed ones.

const QString kPlanClass = QStringLiteral("SanalPosTekrarliOdeme");
const QString kSavedCardClass = QStringLiteral("KayitliKart");
const QString kPlanActive = QStringLiteral("ACTIVE");
const QString kPlanCompleted = QStringLiteral("COMPLETED");
// Does double duty: it is the status of a cancelled plan and also the one cancelPlan writes into
// its pending instalments.
const QString kPlanCancelled = QStringLiteral("CANCELLED");
const QString kChargePending = QStringLiteral("PENDING");
const QString kChargePaid = QStringLiteral("PAID");
const QString kChargeFailed = QStringLiteral("FAILED");

QString textPlanNotFound()
{
    return QStringLiteral("Tekrarlı ödeme bulunamadı.");
}
QString textPlanClosed()
{
    return QStringLiteral("İptal edilmiş veya tamamlanmış bir plan değiştirilemez.");
}
// For a status that is neither active nor closed. Cancelled and completed plans are caught earlier
// and answer textPlanClosed().
QString textPlanNotRunning()
{
    return QStringLiteral("Durdurulmuş bir plandan tahsilat yapılamaz.");
}
QString textBadEmail()
{
    return QStringLiteral("Geçerli bir e-posta adresi girin.");
}
QString textBadRecurringAmount()
{
    return QStringLiteral("Tekrar tutarı sıfırdan büyük olmalı.");
}
QString textBadCount()
{
    return QStringLiteral("Tekrar sayısı en az 1 olmalı.");
}
QString textBadFrequency()
{
    return QStringLiteral("Sıklık en az 1 gün, ay veya yıl olmalı.");
}
// Comes from createPlan's walk through the due days, before anything is written, and not from a
// limit on the count or the frequency alone: 999 daily instalments are fine, 999 instalments of
// 999 years are not.
QString textPlanTooLong()
{
    return QStringLiteral("Planın son taksiti 9999 yılından sonraya düşüyor.");
}
QString textStartPast()
{
    return QStringLiteral("Başlangıç tarihi geçmiş olamaz.");
}
QString textSavedCardUnknown()
{
    return QStringLiteral("Kayıtlı kart bulunamadı.");
}
QString textCardMissing()
{
    return QStringLiteral("Kart bilgilerini girin.");
}
QString textCardLinked()
{
    return QStringLiteral("Kart bu plana zaten bağlı.");
}
QString textCardNotLinked()
{
    return QStringLiteral("Kart bu plana bağlı değil.");
}
QString textNoCardToCharge()
{
    return QStringLiteral("Plana bağlı kart yok.");
}
// Raised when every instalment of the plan is already paid, or when the plan has none at all.
QString textNothingToCharge()
{
    return QStringLiteral("Planın çekilecek taksiti kalmadı.");
}

//! "1M", "15D", "2Y": the count (at least 1) and the unit; 400 otherwise.
std::pair<int, QChar> requireFrequency(const QJsonObject &body)
{
    // Up to three digits and one capital letter, nothing around them: "1M" and "15D" pass, "1m",
    // "M" and "1000D" do not. "0D" has the right shape and is caught by the test for at least 1; a
    // step of zero would put all instalments on one day.
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,3})([DMY])$"));
    const QRegularExpressionMatch match =
        shape.match(body.value(QStringLiteral("FREQUENCY")).toString().trimmed());
    if (!match.hasMatch() || match.captured(1).toInt() < 1)
        throw Refusal(400, textBadFrequency());
    return {match.captured(1).toInt(), match.captured(2).at(0)};
}

// Any unit other than D and Y is taken as months, which is enough because requireFrequency lets
// only D, M and Y through. Where the target month is shorter Qt takes its last day, so one month
// after 31 January is 28 or 29 February.
QDate stepped(const QDate &from, int count, QChar unit)
{
    if (unit == u'D')
        return from.addDays(count);
    if (unit == u'Y')
        return from.addYears(count);
    return from.addMonths(count);
}

bool validEmail(const QString &email)
{
    static const QRegularExpression shape(QStringLiteral("^[\\w.-]+@([\\w-]+\\.)+[\\w-]{2,4}$"));
    return shape.match(email).hasMatch();
}

// Gives a copy: changing the array does not change the plan, and the caller has to write it back
// through the store's update. A plan without the field gives an empty array.
QJsonArray chargesOf(const Record &plan)
{
    return plan.fields.value(QStringLiteral("odemeler")).toArray();
}

// Also a copy. The order counts: the first card is the one chargeNext charges and planJson shows.
QJsonArray cardsOf(const Record &plan)
{
    return plan.fields.value(QStringLiteral("kartlar")).toArray();
}

// A plan stored without a status counts as active. Other texts come back unchanged, so a plan may
// be neither active nor closed; it can still be edited and cancelled then, but controlChargePlan
// does not charge it.
QString planStatus(const Record &plan)
{
    const QString status = text(plan, QStringLiteral("status"));
    return status.isEmpty() ? kPlanActive : status;
}

// The gate for changes: adding or removing a card, cancelling and charging are refused once this
// holds. Cancelling twice is refused by it too.
bool planClosed(const Record &plan)
{
    const QString status = planStatus(plan);
    return status == kPlanCancelled || status == kPlanCompleted;
}

//! Whether the latest charge of the plan failed (the one executed last).
bool latestChargeFailed(const Record &plan)
{
    // The dates are compared as text. That gives the order in time because chargeNext writes them
    // in one fixed UTC form with the year first. Instalments never tried have no date and are
    // skipped, and of two with the same date the later in the array wins. A plan with no attempt
    // at all gives false.
    QString latest;
    QString latestStatus;
    for (const QJsonValue &charge : chargesOf(plan)) {
        const QString at = charge[QStringLiteral("executionDate")].toString();
        if (!at.isEmpty() && at >= latest) {
            latest = at;
            latestStatus = charge[QStringLiteral("status")].toString();
        }
    }
    return latestStatus == kChargeFailed;
}

// Leaves the optional first amount out, so that the figure can be set against recurrenceCount: a
// plan with a first amount and 12 recurrences has 13 rows, and fully paid it reports 12.
int paidRecurrences(const QJsonArray &charges)
{
    int paid = 0;
    for (const QJsonValue &charge : charges) {
        if (charge[QStringLiteral("status")].toString() == kChargePaid &&
            !charge[QStringLiteral("first")].toBool())
            ++paid;
    }
    return paid;
}

// Text that is not an ISO date comes back as it is, which also turns an unset date into empty text
// instead of failing.
QString dayText(const QString &iso)
{
    const QDate day = QDate::fromString(iso, Qt::ISODate);
    return day.isValid() ? day.toString(QStringLiteral("dd.MM.yyyy")) : iso;
}

//! A plan as the lists answer it.
QJsonObject planJson(const Record &plan)
{
    // Shows the card that would be charged next. With no card linked the object is empty, and
    // paymentType and cardLast4 have no value.
    const QJsonArray cards = cardsOf(plan);
    const QJsonObject card = cards.isEmpty() ? QJsonObject() : cards.first().toObject();
    // tekrarliOdemeCode is the record's id and the value the ":code" routes look up;
    // recurringPlanCode is a separate text that none of them accept. The start day is sent as an
    // instant, its local midnight in UTC, so at UTC+3 the 10th goes out as 21:00 on the 9th and
    // turns back into the 10th when shown locally.
    return {
        {QStringLiteral("objectId"), plan.objectId},
        {QStringLiteral("tekrarliOdemeCode"), plan.objectId},
        {QStringLiteral("userId"), plan.fields.value(QStringLiteral("userId"))},
        {QStringLiteral("customerName"), plan.fields.value(QStringLiteral("customerName"))},
        {QStringLiteral("customerEmail"), plan.fields.value(QStringLiteral("customerEmail"))},
        {QStringLiteral("recurringPlanCode"),
         plan.fields.value(QStringLiteral("recurringPlanCode"))},
        {QStringLiteral("recurringAmount"),
         moneyToWire(plan.fields.value(QStringLiteral("recurringAmountKurus")).toInteger())},
        {QStringLiteral("currency"), QStringLiteral("TRY")},
        {QStringLiteral("recurrenceCount"), plan.fields.value(QStringLiteral("recurrenceCount"))},
        {QStringLiteral("frequency"), plan.fields.value(QStringLiteral("frequency"))},
        {QStringLiteral("status"), planStatus(plan)},
        {QStringLiteral("paymentType"), card.value(QStringLiteral("cardbrand"))},
        {QStringLiteral("cardLast4"), card.value(QStringLiteral("panLast4"))},
        {QStringLiteral("startDate"),
         QDate::fromString(text(plan, QStringLiteral("startDate")), Qt::ISODate)
             .startOfDay()
             .toUTC()
             .toString(Qt::ISODateWithMs)}};
}

// The plan keeps only brand, token and last four digits of a card, so the leading digit is derived
// from the brand. An unknown brand gives empty text.
QString binOf(const QString &brand)
{
    if (brand == QLatin1String("VISA"))
        return QStringLiteral("4");
    if (brand == QLatin1String("MASTERCARD"))
        return QStringLiteral("5");
    if (brand == QLatin1String("AMEX"))
        return QStringLiteral("3");
    if (brand == QLatin1String("TROY"))
        return QStringLiteral("9");
    return {};
}

// Leaves userId and sanalPosId out. That is more than tidiness: keepNewCard takes a userId in the
// object as the mark of a card not stored yet. Type, owner and expiry are not kept with a card and
// go out as empty texts so that the shape stays the same.
QJsonObject savedCardJson(const QJsonObject &fields)
{
    return {{QStringLiteral("cardToken"), fields.value(QStringLiteral("cardToken"))},
            {QStringLiteral("cardbrand"), fields.value(QStringLiteral("cardbrand"))},
            {QStringLiteral("cardType"), QString()},
            {QStringLiteral("panLast4"), fields.value(QStringLiteral("panLast4"))},
            {QStringLiteral("cardOwner"), QString()},
            {QStringLiteral("cardExpiry"), QString()}};
}

//! The member's saved cards at the POS account.
QList<Record> savedCardsOf(const RequestContext &context, const QString &memberId,
                           const QString &posId)
{
    // Both member and account must match, so a card saved at one POS account is neither offered
    // nor accepted at another.
    QList<Record> cards;
    for (const Record &card :
         allOf(context, kSavedCardClass, {{QStringLiteral("userId"), memberId}})) {
        if (text(card, QStringLiteral("sanalPosId")) == posId)
            cards.append(card);
    }
    return cards;
}

QJsonObject planDetail(const RequestContext &context, const Record &plan)
{
    QJsonArray payments;
    for (const QJsonValue &value : chargesOf(plan)) {
        QJsonObject charge = value.toObject();
        QJsonObject payment{
            {QStringLiteral("recurrence"), charge.value(QStringLiteral("recurrence"))},
            {QStringLiteral("status"), charge.value(QStringLiteral("status"))},
            {QStringLiteral("amount"),
             moneyToWire(charge.value(QStringLiteral("amountKurus")).toInteger())},
            {QStringLiteral("startDate"),
             dayText(charge.value(QStringLiteral("startDate")).toString())},
            {QStringLiteral("tryCount"), charge.value(QStringLiteral("tryCount")).toInt()}};
        const QString executed = charge.value(QStringLiteral("executionDate")).toString();
        // An instalment that was never tried has no execution date; parsing the empty text would
        // give an invalid time. The stored UTC moment is shown in local time, while startDate is a
        // plain day and needs no conversion.
        if (!executed.isEmpty()) {
            payment.insert(QStringLiteral("executionDate"),
                           QDateTime::fromString(executed, Qt::ISODateWithMs)
                               .toLocalTime()
                               .toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        }
        // Written by chargeNext on the first attempt, whether it succeeds or not, so its absence
        // marks an instalment still untouched.
        if (charge.contains(QStringLiteral("session")))
            payment.insert(QStringLiteral("session"), charge.value(QStringLiteral("session")));
        payments.append(payment);
    }
    QJsonArray cards;
    // Gathers the tokens already on the plan, so that the saved cards offered below leave them
    // out; addPlanCard would refuse them as duplicates.
    QSet<QString> linked;
    for (const QJsonValue &value : cardsOf(plan)) {
        const QJsonObject card = value.toObject();
        const QString brand = card.value(QStringLiteral("cardbrand")).toString();
        linked.insert(card.value(QStringLiteral("cardToken")).toString());
        cards.append(QJsonObject{
            {QStringLiteral("cardToken"), card.value(QStringLiteral("cardToken"))},
            {QStringLiteral("cardBin"), binOf(brand)},
            {QStringLiteral("pan"), QString(QStringLiteral("**** **** **** ") +
                                            card.value(QStringLiteral("panLast4")).toString())}});
    }
    const QString firstKey = QStringLiteral("firstAmountKurus");
    QJsonObject recurringPlan{
        {QStringLiteral("recurringPlanCode"),
         plan.fields.value(QStringLiteral("recurringPlanCode"))},
        {QStringLiteral("status"), planStatus(plan)},
        {QStringLiteral("recurringAmount"),
         moneyToWire(plan.fields.value(QStringLiteral("recurringAmountKurus")).toInteger())},
        {QStringLiteral("firstAmount"), moneyToWire(plan.fields.value(firstKey).toInteger())},
        {QStringLiteral("currency"), QStringLiteral("TRY")},
        {QStringLiteral("recurrenceCount"), plan.fields.value(QStringLiteral("recurrenceCount"))},
        {QStringLiteral("completedRecurrence"), paidRecurrences(chargesOf(plan))},
        {QStringLiteral("frequency"), plan.fields.value(QStringLiteral("frequency"))},
        {QStringLiteral("createdDate"),
         plan.createdAt.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"))},
        {QStringLiteral("startDate"), dayText(text(plan, QStringLiteral("startDate")))},
        {QStringLiteral("scheduledEndDate"),
         dayText(text(plan, QStringLiteral("scheduledEndDate")))},
        {QStringLiteral("paymentSytem"), QStringLiteral("SANALPOS")}};
    QJsonArray saved;
    for (const Record &card : savedCardsOf(context, text(plan, QStringLiteral("userId")),
                                           text(plan, QStringLiteral("sanalPosId")))) {
        if (!linked.contains(text(card, QStringLiteral("cardToken"))))
            saved.append(savedCardJson(card.fields));
    }
    return {
        {QStringLiteral("detay"), QJsonObject{{QStringLiteral("recurringPlan"), recurringPlan},
                                              {QStringLiteral("recurringPaymentList"), payments},
                                              {QStringLiteral("kartlar"), cards}}},
        {QStringLiteral("kayitliKartlar"), saved}};
}

//! A card the body names: a saved card of the member at the POS ("CARDTOKEN"), or a new one
//! ("CARDPAN", "CARDEXPIRY") the institution checks and keeps (a "KayitliKart" created in the
//! caller's transaction).
QJsonObject cardOfBody(const RequestContext &context, const QJsonObject &body,
                       const QString &memberId, const QString &posId)
{
    // A token wins over a card number if both are sent. It is looked up only among this member's
    // cards at this account, so the token of somebody else's card is refused as unknown.
    const QString token = body.value(QStringLiteral("CARDTOKEN")).toString().trimmed();
    if (!token.isEmpty()) {
        for (const Record &card : savedCardsOf(context, memberId, posId)) {
            if (text(card, QStringLiteral("cardToken")) == token)
                return savedCardJson(card.fields);
        }
        throw Refusal(400, textSavedCardUnknown());
    }
    const QString pan = body.value(QStringLiteral("CARDPAN")).toString();
    if (pan.trimmed().isEmpty())
        throw Refusal(400, textCardMissing());
    // The full number and the expiry date go no further than this call. What comes back, a token,
    // a brand and the last four digits, is all that is stored.
    const cardgateway::KeptCard kept = cardgateway::checkAsGateway(
        pan, body.value(QStringLiteral("CARDEXPIRY")).toString(), QDate::currentDate());
    // userId and sanalPosId mark this as a new card: keepNewCard stores exactly this object, and
    // savedCardsOf later finds it by these two fields.
    return {{QStringLiteral("userId"), memberId},
            {QStringLiteral("sanalPosId"), posId},
            {QStringLiteral("cardToken"), kept.token},
            {QStringLiteral("cardbrand"), kept.brand},
            {QStringLiteral("panLast4"), kept.last4}};
}

// Takes the result of cardOfBody. Cards that were already saved come without a userId and are
// passed over, otherwise each use of a saved card would store it once more. Call it inside the
// same transaction as the change to the plan.
void keepNewCard(RecordStore &store, const QString &accountNo, const QJsonObject &card)
{
    if (!card.contains(QStringLiteral("userId")))
        return;
    store.create(accountNo, kSavedCardClass, card);
}

// Cuts a card down to what the plan keeps, so a new card does not carry its member and account
// into "kartlar"; the plan has both already.
QJsonObject linkedCard(const QJsonObject &card)
{
    return {{QStringLiteral("cardToken"), card.value(QStringLiteral("cardToken"))},
            {QStringLiteral("cardbrand"), card.value(QStringLiteral("cardbrand"))},
            {QStringLiteral("panLast4"), card.value(QStringLiteral("panLast4"))}};
}

//! Charges the plan's next instalment (the first not paid) with `outcome` PAID or FAILED, in
//! the caller's transaction; the plan completes with its last paid instalment.
Record chargeNext(RecordStore &store, const QString &accountNo, const Record &plan,
                  const QString &outcome)
{
    // Expects an open transaction and a plan read within it, whose status the caller has checked.
    // The status is not looked at here: a cancelled instalment is not PAID either and would be
    // picked up.
    QJsonArray charges = chargesOf(plan);
    qsizetype next = -1;
    for (qsizetype i = 0; i < charges.size(); ++i) {
        // A failed instalment therefore blocks those behind it until it is paid: for PAID, FAILED,
        // PENDING the second is charged again, not the third.
        if (charges.at(i)[QStringLiteral("status")].toString() != kChargePaid) {
            next = i;
            break;
        }
    }
    if (next < 0)
        throw Refusal(409, textNothingToCharge());
    const QJsonArray cards = cardsOf(plan);
    // Tested before anything is written. A plan can get here without a card, since removePlanCard
    // also removes the last one.
    if (cards.isEmpty())
        throw Refusal(409, textNoCardToCharge());
    const QJsonObject card = cards.first().toObject();
    QJsonObject charge = charges.at(next).toObject();
    // Stands both in the instalment's session and in the statement row, which is how the two can
    // be matched. Each attempt gets a new one.
    const QString paymentId = QStringLiteral("MP") + RecordStore::newObjectId();
    charge.insert(QStringLiteral("status"), outcome);
    // Counts attempts, not payments: failed once and then paid ends at 2. Status, date and session
    // are overwritten each time, so the instalment shows its latest attempt and the statement
    // keeps one row for each.
    charge.insert(QStringLiteral("tryCount"), charge.value(QStringLiteral("tryCount")).toInt() + 1);
    charge.insert(QStringLiteral("executionDate"),
                  QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    charge.insert(QStringLiteral("session"),
                  QJsonObject{{QStringLiteral("token"),
                               QString(QStringLiteral("ses") + RecordStore::newObjectId())},
                              {QStringLiteral("merchantPaymentId"), paymentId}});
    // `charge` is a copy taken out of the array, so without putting it back the update below would
    // store the old state.
    charges.replace(next, charge);
    const qint64 amount = charge.value(QStringLiteral("amountKurus")).toInteger();
    const bool paid = outcome == kChargePaid;
    // A failed attempt is booked too, with its own status and return code. pgOrderId is the plan's
    // id, and there is no linkId, which sets these rows apart from link payments.
    store.create(
        accountNo, kStatementClass,
        {{QStringLiteral("sanalPosId"), plan.fields.value(QStringLiteral("sanalPosId"))},
         {QStringLiteral("customerId"), plan.fields.value(QStringLiteral("userId"))},
         {QStringLiteral("amount"), moneyToWire(amount)},
         {QStringLiteral("currency"), QStringLiteral("TRY")},
         {QStringLiteral("panLast4"), card.value(QStringLiteral("panLast4"))},
         {QStringLiteral("transactionStatus"), paid ? QStringLiteral("SUCCESS") : kChargeFailed},
         {QStringLiteral("transactionType"), QStringLiteral("RECURRING")},
         {QStringLiteral("installmentCount"), 1},
         {QStringLiteral("pgTranReturnCode"), paid ? QStringLiteral("00") : QStringLiteral("51")},
         {QStringLiteral("pgOrderId"), plan.objectId},
         {QStringLiteral("merchantPaymentId"), paymentId}});
    // Looked up over the changed array, so the charge just made counts. After a failure this is
    // always false.
    bool allPaid = true;
    for (const QJsonValue &value : std::as_const(charges))
        allPaid = allPaid && value[QStringLiteral("status")].toString() == kChargePaid;
    // The status goes into the update only when the plan completes; otherwise the key is missing
    // and the stored status stays as it was.
    QJsonObject changes{{QStringLiteral("odemeler"), charges}};
    if (allPaid)
        changes.insert(QStringLiteral("status"), kPlanCompleted);
    // The plan was read in the caller's transaction, so the update finds it. The record returned
    // is the new state; the one passed in is out of date from here on.
    return *store.update(accountNo, kPlanClass, plan.objectId, changes);
}

// `code` is the plan's object id. As with links, a plan of another branch answers like one that
// does not exist.
Record callersPlan(const RequestContext &context, const QString &code)
{
    const auto plan = getOf(context, kPlanClass, code);
    if (!plan || !callersBranch(context, *plan))
        throw Refusal(404, textPlanNotFound());
    return *plan;
}

//! The caller's plans that `keep` keeps, newest first.
Reply planList(const RequestContext &context, const std::function<bool(const Record &)> &keep)
{
    QList<Record> plans = allOf(context, kPlanClass);
    std::stable_sort(plans.begin(), plans.end(),
                     [](const Record &a, const Record &b) { return a.createdAt > b.createdAt; });
    QJsonArray list;
    for (const Record &plan : std::as_const(plans)) {
        if (callersBranch(context, plan) && keep(plan))
            list.append(planJson(plan));
    }
    return okList(list);
}

// GET sanalpos/tekrarli-odeme/kayitli-kartlar?userId&sanalPosId: the member's saved cards at
// the POS account.
Reply recurringSavedCards(const RequestContext &context)
{
    // The member's branch is checked, the account is not looked up: an unknown sanalPosId simply
    // matches no card and gives an empty list.
    const Record member = requireMember(
        context, context.query.queryItemValue(QStringLiteral("userId"), QUrl::FullyDecoded));
    Guard::requireBranch(context, text(member, QStringLiteral("branchId")));
    QJsonArray cards;
    for (const Record &card : savedCardsOf(
             context, member.objectId,
             context.query.queryItemValue(QStringLiteral("sanalPosId"), QUrl::FullyDecoded)))
        cards.append(savedCardJson(card.fields));
    return okList(cards);
}

// POST sanalpos/tekrarli-odeme/kaydet/:posId/:memberId: a new plan.
Reply createPlan(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    // Member, caller's branch and account are settled in the same order as for a link, and all of
    // them before the body's own fields, so a caller without access to the branch gets that
    // refusal first.
    const Record member = requireMember(context, context.param(QStringLiteral("memberId")));
    const QString branchId = text(member, QStringLiteral("branchId"));
    Guard::requireBranch(context, branchId);
    const auto pos = getOf(context, kPosClass, context.param(QStringLiteral("posId")));
    if (!pos || passive(*pos))
        throw Refusal(404, textPosNotFound());
    if (text(*pos, QStringLiteral("branchId")) != branchId)
        throw Refusal(400, textPosOfOtherBranch());
    const QString email = body.value(QStringLiteral("CUSTOMEREMAIL")).toString().trimmed();
    if (!validEmail(email))
        throw Refusal(400, textBadEmail());
    const qint64 recurring = requireMoney(body, QStringLiteral("RECURRINGAMOUNT"),
                                          {.minKurus = 1, .refusal = textBadRecurringAmount()});
    // An absent amount counts as 0, and 0 means the plan has no row for a first amount.
    const qint64 first = optionalMoney(body, QStringLiteral("FIRSTAMOUNT")).value_or(0);
    const qint64 count = requireInt(body, QStringLiteral("RECURRENCECOUNT"),
                                    {.min = 1, .max = 999, .refusal = textBadCount()});
    const auto [every, unit] = requireFrequency(body);
    // Today, unless the body names a day. A day given as dd-MM-yyyy must exist in the calendar and
    // may be today but not earlier.
    QDate start = QDate::currentDate();
    const QString startText = body.value(QStringLiteral("STARTDATE")).toString().trimmed();
    if (!startText.isEmpty()) {
        start = QDate::fromString(startText, QStringLiteral("dd-MM-yyyy"));
        if (!start.isValid())
            throw Refusal(400, textBadDate());
        if (start < QDate::currentDate())
            throw Refusal(400, textStartPast());
    }
    // Every instalment's day is written as an ISO date, which ends with the year 9999.
    QDate last = start;
    // Takes the same steps as the loop that writes the instalments, count - 1 of them, to find the
    // last day beforehand. With 999Y from 2030, 8 instalments end in 9023 and pass; a ninth would
    // fall in 10022 and is refused. The loop stops once it is past 9999, so the date does not run
    // on through hundreds of further steps.
    for (qint64 i = 1; i < count && last.year() <= 9999; ++i)
        last = stepped(last, every, unit);
    if (last.year() > 9999)
        throw Refusal(400, textPlanTooLong());
    const bool instant =
        body.value(QStringLiteral("INSTANTPAYMENT")).toString() == QLatin1String("YES");
    const QString phone =
        optionalText(body, QStringLiteral("CUSTOMERPHONE"), {.maxLength = textlimit::kName})
            .value_or(QString());
    return idempotency::runIdempotent(
        context, idempotency::keyOf(context), QStringLiteral("POST sanalpos/tekrarli-odeme/kaydet"),
        [&](const WriteTransaction &) {
            // Runs inside the transaction, so a new card and the plan that uses it are stored
            // together. The card's own refusals are raised here, before any write.
            const QJsonObject card = cardOfBody(context, body, member.objectId, pos->objectId);
            keepNewCard(*context.store, context.accountNo, card);
            QJsonArray charges;
            QDate due = start;
            if (first > 0) {
                // Recurrence 0 and the mark "first" keep this row out of paidRecurrences. It comes
                // first in the array, so it is charged before the recurring ones.
                charges.append(QJsonObject{{QStringLiteral("recurrence"), 0},
                                           {QStringLiteral("first"), true},
                                           {QStringLiteral("amountKurus"), first},
                                           {QStringLiteral("status"), kChargePending},
                                           {QStringLiteral("startDate"), due.toString(Qt::ISODate)},
                                           {QStringLiteral("tryCount"), 0}});
            }
            // The first recurrence falls on the start day itself, the same day as a first amount.
            // With a first amount and three monthly recurrences from 10 January the rows are 0 and
            // 1 on 10 January, 2 on 10 February and 3 on 10 March.
            for (int i = 1; i <= count; ++i) {
                charges.append(QJsonObject{{QStringLiteral("recurrence"), i},
                                           {QStringLiteral("amountKurus"), recurring},
                                           {QStringLiteral("status"), kChargePending},
                                           {QStringLiteral("startDate"), due.toString(Qt::ISODate)},
                                           {QStringLiteral("tryCount"), 0}});
                // No step after the last instalment, because `due` is stored as scheduledEndDate
                // below: 10 March in that example, where one step more would give 10 April.
                if (i < count)
                    due = stepped(due, every, unit);
            }
            const QString code =
                QStringLiteral("RP") + RecordStore::newObjectId().left(8).toUpper();
            // The member's name is copied at this moment and the lists answer the copy, so a later
            // change of name does not show in them. Branch and account are copied as well, for the
            // branch filter and for the charges.
            Record plan = context.store->create(
                context.accountNo, kPlanClass,
                {{QStringLiteral("userId"), member.objectId},
                 {QStringLiteral("branchId"), branchId},
                 {QStringLiteral("sanalPosId"), pos->objectId},
                 {QStringLiteral("customerName"), text(member, QStringLiteral("uname"))},
                 {QStringLiteral("customerEmail"), email},
                 {QStringLiteral("customerPhone"), phone},
                 {QStringLiteral("recurringPlanCode"), code},
                 {QStringLiteral("recurringAmountKurus"), recurring},
                 {QStringLiteral("firstAmountKurus"), first},
                 {QStringLiteral("recurrenceCount"), count},
                 {QStringLiteral("frequency"), QString(QString::number(every) + unit)},
                 {QStringLiteral("startDate"), start.toString(Qt::ISODate)},
                 {QStringLiteral("scheduledEndDate"), due.toString(Qt::ISODate)},
                 {QStringLiteral("status"), kPlanActive},
                 {QStringLiteral("kartlar"), QJsonArray{linkedCard(card)}},
                 {QStringLiteral("odemeler"), charges}});
            // Charges the first row only: the first amount if there is one, otherwise recurrence
            // 1. The returned record replaces `plan` so that the answer shows the result; a plan
            // with a single row comes back as COMPLETED.
            if (instant)
                plan = chargeNext(*context.store, context.accountNo, plan, kChargePaid);
            return ok({{QStringLiteral("data"), planJson(plan)}});
        });
}

// POST sanalpos/tekrarli-odeme/kart-ekle/:code: a saved or a new card linked to the plan.
Reply addPlanCard(const RequestContext &context)
{
    const Record found = callersPlan(context, context.param(QStringLiteral("code")));
    return idempotency::runIdempotent(
        context, idempotency::keyOf(context),
        QStringLiteral("POST sanalpos/tekrarli-odeme/kart-ekle"), [&](const WriteTransaction &) {
            // Read again inside the transaction, as the plan may have been closed or its cards
            // changed since the first look. The array written back below is built from this copy.
            const Record plan = callersPlan(context, found.objectId);
            if (planClosed(plan))
                throw Refusal(409, textPlanClosed());
            const QJsonObject card =
                cardOfBody(context, context.body, text(plan, QStringLiteral("userId")),
                           text(plan, QStringLiteral("sanalPosId")));
            QJsonArray cards = cardsOf(plan);
            // Compared by token and before keepNewCard, so a card that is refused as already
            // linked is not stored as a saved card either.
            for (const QJsonValue &linked : std::as_const(cards)) {
                if (linked[QStringLiteral("cardToken")] == card.value(QStringLiteral("cardToken")))
                    throw Refusal(409, textCardLinked());
            }
            keepNewCard(*context.store, context.accountNo, card);
            // Added at the end, so the card charged so far stays the one in use; the new one is
            // charged only after those before it have been removed.
            cards.append(linkedCard(card));
            context.store->update(context.accountNo, kPlanClass, plan.objectId,
                                  {{QStringLiteral("kartlar"), cards}});
            return ok({{QStringLiteral("objectId"), plan.objectId}});
        });
}

// DELETE sanalpos/tekrarli-odeme/kart-sil/:code {"kartToken"}: a card unlinked from the plan.
Reply removePlanCard(const RequestContext &context)
{
    const Record found = callersPlan(context, context.param(QStringLiteral("code")));
    const QString token =
        requireText(context.body, QStringLiteral("kartToken"), {.refusal = textCardNotLinked()});
    return idempotency::runIdempotent(
        context, idempotency::keyOf(context),
        QStringLiteral("DELETE sanalpos/tekrarli-odeme/kart-sil"), [&](const WriteTransaction &) {
            const Record plan = callersPlan(context, found.objectId);
            if (planClosed(plan))
                throw Refusal(409, textPlanClosed());
            QJsonArray cards = cardsOf(plan);
            // The loop leaves as soon as a card is removed, so the shifted indexes do not matter.
            // Removing the first card makes the next one the card to charge. The saved card's own
            // record is not touched, and the card is offered again among kayitliKartlar in the
            // plan's detail.
            for (qsizetype i = 0; i < cards.size(); ++i) {
                if (cards.at(i)[QStringLiteral("cardToken")].toString() == token) {
                    cards.removeAt(i);
                    context.store->update(context.accountNo, kPlanClass, plan.objectId,
                                          {{QStringLiteral("kartlar"), cards}});
                    return ok({{QStringLiteral("objectId"), plan.objectId}});
                }
            }
            // Reached when no card matched; nothing has been written up to here.
            throw Refusal(404, textCardNotLinked());
        });
}

// DELETE sanalpos/tekrarli-odeme/iptal/:code: the plan cancelled with its pending instalments.
Reply cancelPlan(const RequestContext &context)
{
    const Record found = callersPlan(context, context.param(QStringLiteral("code")));
    return idempotency::runIdempotent(
        context, idempotency::keyOf(context),
        QStringLiteral("DELETE sanalpos/tekrarli-odeme/iptal"), [&](const WriteTransaction &) {
            const Record plan = callersPlan(context, found.objectId);
            if (planClosed(plan))
                throw Refusal(409, textPlanClosed());
            QJsonArray charges = chargesOf(plan);
            // Only PENDING rows change. Paid ones keep their record of the payment, and a failed
            // one stays FAILED, with its attempts and date still readable in the detail.
            for (qsizetype i = 0; i < charges.size(); ++i) {
                QJsonObject charge = charges.at(i).toObject();
                if (charge.value(QStringLiteral("status")).toString() == kChargePending) {
                    charge.insert(QStringLiteral("status"), kPlanCancelled);
                    charges.replace(i, charge);
                }
            }
            // Status and instalments go out in one update, so a cancelled plan is not seen with
            // rows still pending.
            context.store->update(context.accountNo, kPlanClass, plan.objectId,
                                  {{QStringLiteral("status"), kPlanCancelled},
                                   {QStringLiteral("odemeler"), charges}});
            return ok({{QStringLiteral("objectId"), plan.objectId}});
        });
}

// GET sanalpos/tekrarli-odeme/hepsini-sorgula: every plan's state asked again of the
// institution; a plan whose instalments are all paid completes.
Reply recheckPlans(const RequestContext &context)
{
    // This GET writes, so it opens its own transaction, and does so before reading the plans, so
    // that the rows it judges are the ones it updates. Plans of other branches are left alone.
    WriteTransaction transaction(*context.store);
    int completed = 0;
    for (const Record &plan : allOf(context, kPlanClass)) {
        if (!callersBranch(context, plan) || planClosed(plan))
            continue;
        const QJsonArray charges = chargesOf(plan);
        const bool allPaid = std::all_of(charges.begin(), charges.end(), [](const QJsonValue &c) {
            return c[QStringLiteral("status")].toString() == kChargePaid;
        });
        // all_of holds for an empty array, so without the second test a plan that has no
        // instalments would be completed. chargeNext closes a plan itself with the last payment;
        // this catches those whose rows are all paid while their status still says otherwise.
        if (allPaid && !charges.isEmpty()) {
            context.store->update(context.accountNo, kPlanClass, plan.objectId,
                                  {{QStringLiteral("status"), kPlanCompleted}});
            ++completed;
        }
    }
    transaction.commit();
    return ok({{QStringLiteral("tamamlanan"), completed}});
}

// POST /__control/sanalpos-tekrarli-charge {"accountNo", "code", "outcome" (PAID or FAILED)}:
// the institution charges the plan's next instalment.
Reply controlChargePlan(StandinServer &server, const QJsonObject &body)
{
    RecordStore &store = server.store();
    const QString accountNo = requireClub(store, body);
    const QString code = requireId(body, QStringLiteral("code"));
    // An absent outcome, or one that is not text, counts as PAID. Any other text is refused, since
    // chargeNext writes the value into the instalment as it stands.
    const QString outcome = body.value(QStringLiteral("outcome")).toString(kChargePaid);
    if (outcome != kChargePaid && outcome != kChargeFailed)
        throw Refusal(400, QStringLiteral("Sonuç PAID veya FAILED olmalı."));
    WriteTransaction transaction(store);
    const auto plan = store.get(accountNo, kPlanClass, code);
    if (!plan)
        throw Refusal(404, textPlanNotFound());
    // Has to come before chargeNext, which does not look at the plan's status: the cancelled rows
    // of a cancelled plan are not PAID and would otherwise be charged.
    if (planClosed(*plan))
        throw Refusal(409, textPlanClosed());
    // A paused or stopped plan is charged by no one until it runs again.
    if (planStatus(*plan) != kPlanActive)
        throw Refusal(409, textPlanNotRunning());
    const Record charged = chargeNext(store, accountNo, *plan, outcome);
    // The instalment, its statement row and a possible completion become lasting together. A
    // failed charge is committed as well, because the attempt itself is what has to be recorded.
    transaction.commit();
    return ok(planJson(charged));
}

void registerRecurringRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = kModule + QStringLiteral("/tekrarli-odeme/");
    const QString editCode = QStringLiteral("sanalPosTekrarliOdemeDuzenle");
    const QString followCode = QStringLiteral("sanalPosTekrarliOdemeler");
    const Guard editing = Guard::permission(kModule, editCode);
    const Guard following = Guard::permission(kModule, followCode);
    // Changing a plan's cards or cancelling it is open to either permission. Making a plan and
    // seeing saved cards need the editing one, the lists and the detail the following one.
    const Guard either = Guard::anyPermission(kModule, {followCode, editCode});
    routes.add("GET", base + QStringLiteral("hazirlik/:memberId"), prepareLink, editing);
    routes.add("GET", base + QStringLiteral("kayitli-kartlar"), recurringSavedCards, editing);
    routes.add("POST", base + QStringLiteral("kaydet/:posId/:memberId"), createPlan, editing);
    routes.add(
        "GET", base + QStringLiteral("aktif-list"),
        [](const RequestContext &context) {
            return planList(context,
                            [](const Record &plan) { return planStatus(plan) == kPlanActive; });
        },
        following);
    routes.add(
        "GET", base + QStringLiteral("tamamlanan-list"),
        [](const RequestContext &context) {
            return planList(context,
                            [](const Record &plan) { return planStatus(plan) == kPlanCompleted; });
        },
        following);
    // Unlike the lists of payment links, these overlap: a plan stays ACTIVE after a failed charge
    // and so appears here and among the active ones, until a later attempt succeeds.
    routes.add(
        "GET", base + QStringLiteral("hata-list"),
        [](const RequestContext &context) {
            return planList(context, [](const Record &plan) {
                return planStatus(plan) != kPlanCancelled && latestChargeFailed(plan);
            });
        },
        following);
    routes.add(
        "GET", base + QStringLiteral("iptal-list"),
        [](const RequestContext &context) {
            return planList(context,
                            [](const Record &plan) { return planStatus(plan) == kPlanCancelled; });
        },
        following);
    routes.add(
        "GET", base + QStringLiteral("profil-list/:memberId"),
        [](const RequestContext &context) {
            const QString member = context.param(QStringLiteral("memberId"));
            // The lambda holds `member` by reference, which is sound because planList has finished
            // with it before it returns. The id is compared with the stored userId and not looked
            // up, so an unknown member gives an empty list instead of 404.
            return planList(context, [&member](const Record &plan) {
                return text(plan, QStringLiteral("userId")) == member;
            });
        },
        following);
    routes.add(
        "GET", base + QStringLiteral("tekrarli-odeme-detay/:code"),
        [](const RequestContext &context) {
            return ok(
                planDetail(context, callersPlan(context, context.param(QStringLiteral("code")))));
        },
        following);
    routes.add("GET", base + QStringLiteral("hepsini-sorgula"), recheckPlans, following);
    routes.add("POST", base + QStringLiteral("kart-ekle/:code"), addPlanCard, either);
    routes.add("DELETE", base + QStringLiteral("kart-sil/:code"), removePlanCard, either);
    routes.add("DELETE", base + QStringLiteral("iptal/:code"), cancelPlan, either);
    // A control action and not a route of the module: it takes the server and a body, has no
    // guard, and names the club in the body.
    setup.registerTestControlAction(QStringLiteral("sanalpos-tekrarli-charge"), "POST",
                                    controlChargePlan);
}

void registerSanalPosRoutes(RouteSetup &setup)
{
    registerPosAccountRoutes(setup);
    registerLinkRoutes(setup);
    registerRecurringRoutes(setup);
}

// Nothing in this code calls registerSanalPosRoutes directly; it is reached through this object,
// which hands over its address together with the module path. Without this line the routes above
// would be compiled but never added.
const RouteFile registered{"sanalpos", &registerSanalPosRoutes};

} // namespace
} // namespace sanalpos
} // namespace standin
