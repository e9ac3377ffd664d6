// Module path "finans": the club's banks ("Banka") and bank accounts ("BankaHesap").
//
// A bank has a name, the branch it belongs to ("branchId"; none for every branch) and two
// capabilities: "pos" (card terminals) and "eft" (transfers). An account belongs to one bank
// ("bankId") and takes EFT or POS only where its bank does; turning a capability off at the bank
// turns it off at its accounts in the same write. An account's balance is what its money
// movements ("FinansHareket" with "hesapId") took in minus what they paid out, cancelled ones
// left out, exact to the kuruş.
//
// Reads need a staff user of the club, changes the permission "bankaDuzenleme".

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QHash>
#include <QJsonArray>
#include <QLoggingCategory>
#include <algorithm>

namespace standin {
namespace {

Q_LOGGING_CATEGORY(lcFinansBankRoutes, "stravon.standin.finans.banka")

const QString kBankClass = QStringLiteral("Banka");
const QString kAccountClass = QStringLiteral("BankaHesap");
const QString kBranchClass = QStringLiteral("Sube");
const QString kMovementClass = QStringLiteral("FinansHareket");
const QString kBranchId = QStringLiteral("branchId");
const QString kBankId = QStringLiteral("bankId");
const QString kRemove = QStringLiteral("remove");
const QString kEft = QStringLiteral("eft");
const QString kPos = QStringLiteral("pos");

const QString kBankMissing = QStringLiteral("Banka bulunamadı.");

constexpr int kAllRecords = 100000;
constexpr int kMaxNameLength = 100;
constexpr int kMaxAccountTextLength = 64;

QList<Record> listAll(const RequestContext &context, const QString &className)
{
    ListQuery query;
    query.limit = kAllRecords;
    QList<Record> records = context.store->list(context.accountNo, className, query);
    records.removeIf(
        [](const Record &record) { return record.fields.value(kRemove).toBool(false); });
    return records;
}

QString nameOf(const Record &record, const QString &key)
{
    return record.fields.value(key).toString();
}

bool byName(const Record &a, const Record &b, const QString &key)
{
    return QString::localeAwareCompare(nameOf(a, key), nameOf(b, key)) < 0;
}

void sortByName(QList<Record> &records, const QString &key)
{
    std::stable_sort(records.begin(), records.end(),
                     [&key](const Record &a, const Record &b) { return byName(a, b, key); });
}

Record requireBank(const RequestContext &context, const QString &bankId)
{
    const std::optional<Record> bank =
        isPlainId(bankId) ? context.store->get(context.accountNo, kBankClass, bankId)
                          : std::nullopt;
    if (!bank || bank->fields.value(kRemove).toBool(false))
        throw Refusal(404, kBankMissing);
    return *bank;
}

// The "branch" of a body: null or absent for every branch, else a branch of the club.
QJsonValue readBranch(const RequestContext &context)
{
    const QJsonValue branch = context.body.value(QStringLiteral("branch"));
    if (branch.isNull() || branch.isUndefined())
        return QJsonValue(QJsonValue::Null);
    if (!branch.isString() || !isPlainId(branch.toString()))
        throw Refusal(400, QStringLiteral("Şube geçersiz."));
    const std::optional<Record> record =
        context.store->get(context.accountNo, kBranchClass, branch.toString());
    if (!record)
        throw Refusal(404, texts::branchNotFound());
    return branch;
}

// Account balances in kuruş by account id, from the club's movements.
QHash<QString, qint64> balancesByAccount(const RequestContext &context)
{
    QHash<QString, qint64> balances;
    for (const Record &movement : listAll(context, kMovementClass)) {
        const QString accountId = movement.fields.value(QStringLiteral("hesapId")).toString();
        if (accountId.isEmpty() || movement.fields.value(QStringLiteral("cancel")).toBool(false))
            continue;
        std::optional<qint64> amount;
        try {
            amount = optionalMoney(movement.fields, QStringLiteral("meblag"), {.minKurus = 0});
        } catch (const Refusal &) {
            qCWarning(lcFinansBankRoutes) << "[finans] unreadable amount in" << movement.objectId;
        }
        if (!amount)
            continue;
        const QString direction = movement.fields.value(QStringLiteral("direction")).toString();
        if (direction == QLatin1String("in"))
            balances[accountId] += *amount;
        else if (direction == QLatin1String("out"))
            balances[accountId] -= *amount;
    }
    return balances;
}

QJsonObject accountJson(const Record &account, const QHash<QString, qint64> &balances)
{
    QJsonObject json = account.toJson();
    json.insert(QStringLiteral("balance"), moneyToWire(balances.value(account.objectId)));
    json.insert(kEft, account.fields.value(kEft).toBool(false));
    json.insert(kPos, account.fields.value(kPos).toBool(false));
    return json;
}

// A bank as the list shows it: its branch as an object when it has one.
QJsonObject bankJson(const RequestContext &context, const Record &bank)
{
    QJsonObject json = bank.toJson();
    const QString branchId = bank.fields.value(kBranchId).toString();
    if (branchId.isEmpty()) {
        json.insert(QStringLiteral("branch"), QJsonValue(QJsonValue::Null));
        return json;
    }
    const std::optional<Record> branch =
        context.store->get(context.accountNo, kBranchClass, branchId);
    json.insert(QStringLiteral("branch"),
                branch ? QJsonObject{{QStringLiteral("objectId"), branchId},
                                     {QStringLiteral("branchName"),
                                      branch->fields.value(QStringLiteral("branchName"))}}
                       : QJsonObject{{QStringLiteral("objectId"), branchId}});
    return json;
}

struct BankFields
{
    QString name;
    bool eft = false;
    bool pos = false;
    QJsonValue branch;
};

BankFields readBank(const RequestContext &context)
{
    BankFields fields;
    fields.name = requireText(
        context.body, QStringLiteral("name"),
        {.maxLength = kMaxNameLength, .refusal = QStringLiteral("Banka adı boş olamaz.")});
    fields.eft = requireBool(context.body, kEft);
    fields.pos = requireBool(context.body, kPos);
    fields.branch = readBranch(context);
    return fields;
}

QJsonObject newBank(const RequestContext &context, const Record *)
{
    const BankFields fields = readBank(context);
    QJsonObject stored{
        {QStringLiteral("name"), fields.name}, {kEft, fields.eft}, {kPos, fields.pos}};
    if (fields.branch.isString())
        stored.insert(kBranchId, fields.branch);
    return stored;
}

// A null branchId removes the field: the bank then belongs to every branch.
QJsonObject bankChanges(const RequestContext &context)
{
    const BankFields fields = readBank(context);
    return {{QStringLiteral("name"), fields.name},
            {kEft, fields.eft},
            {kPos, fields.pos},
            {kBranchId, fields.branch}};
}

// What the bank no longer offers its accounts no longer take.
void narrowAccounts(const RequestContext &context, const Record &bank, const Record *stored)
{
    if (!stored)
        return;
    const bool eft = bank.fields.value(kEft).toBool(false);
    const bool pos = bank.fields.value(kPos).toBool(false);
    for (const Record &account : listAll(context, kAccountClass)) {
        if (account.fields.value(kBankId).toString() != bank.objectId)
            continue;
        QJsonObject off;
        if (!eft && account.fields.value(kEft).toBool(false))
            off.insert(kEft, false);
        if (!pos && account.fields.value(kPos).toBool(false))
            off.insert(kPos, false);
        if (!off.isEmpty())
            context.store->update(context.accountNo, kAccountClass, account.objectId, off);
    }
}

// GET finans/banka/hesaplar/:id: the bank's accounts by name, with their balances.
Reply accountsOfBank(const RequestContext &context, const QString &bankId)
{
    const Record bank = requireBank(context, bankId);
    QList<Record> accounts = listAll(context, kAccountClass);
    accounts.removeIf([&bank](const Record &account) {
        return account.fields.value(kBankId).toString() != bank.objectId;
    });
    sortByName(accounts, QStringLiteral("accountName"));
    const QHash<QString, qint64> balances = balancesByAccount(context);
    QJsonArray results;
    for (const Record &account : accounts)
        results.append(accountJson(account, balances));
    return okList(results);
}

Reply listBankAccounts(const RequestContext &context)
{
    return accountsOfBank(context, context.param(QStringLiteral("id")));
}

// GET finans/banka/hesaplar?bankId=: the same list, as the income and expense filters ask.
Reply listBankAccountsOfQuery(const RequestContext &context)
{
    return accountsOfBank(
        context, context.query.queryItemValue(QStringLiteral("bankId"), QUrl::FullyDecoded));
}

// GET finans/banka/tum-banka-hesaplari: every account of the club, with its bank's name.
Reply listAllAccounts(const RequestContext &context)
{
    QHash<QString, QString> bankNames;
    for (const Record &bank : listAll(context, kBankClass))
        bankNames.insert(bank.objectId, nameOf(bank, QStringLiteral("name")));
    QList<Record> accounts = listAll(context, kAccountClass);
    sortByName(accounts, QStringLiteral("accountName"));
    const QHash<QString, qint64> balances = balancesByAccount(context);
    QJsonArray results;
    for (const Record &account : accounts) {
        QJsonObject json = accountJson(account, balances);
        json.insert(QStringLiteral("bankName"),
                    bankNames.value(account.fields.value(kBankId).toString()));
        results.append(json);
    }
    return okList(results);
}

// The account fields of a body, checked against the bank's capabilities.
QJsonObject readAccount(const RequestContext &context, const Record &bank)
{
    const QString name = requireText(
        context.body, QStringLiteral("name"),
        {.maxLength = kMaxNameLength, .refusal = QStringLiteral("Hesap adı boş olamaz.")});
    const bool eft = requireBool(context.body, kEft);
    const bool pos = requireBool(context.body, kPos);
    if (eft && !bank.fields.value(kEft).toBool(false))
        throw Refusal(400, QStringLiteral("Bu banka EFT desteklemiyor."));
    if (pos && !bank.fields.value(kPos).toBool(false))
        throw Refusal(400, QStringLiteral("Bu banka POS desteklemiyor."));
    QJsonObject fields{{QStringLiteral("accountName"), name},
                       {kBankId, bank.objectId},
                       {kEft, eft},
                       {kPos, pos},
                       {kBranchId, readBranch(context)}};
    for (const QString &key : {QStringLiteral("bankAccountNo"), QStringLiteral("bankIban"),
                               QStringLiteral("bankAccountKey")}) {
        const std::optional<QString> text =
            optionalText(context.body, key, {.maxLength = kMaxAccountTextLength});
        fields.insert(key,
                      text && !text->isEmpty() ? QJsonValue(*text) : QJsonValue(QJsonValue::Null));
    }
    return fields;
}

// A new account of the bank the address names, or an account's changes under its own bank.
QJsonObject accountFields(const RequestContext &context, const Record *stored)
{
    if (stored)
        return readAccount(context, requireBank(context, stored->fields.value(kBankId).toString()));
    QJsonObject fields =
        readAccount(context, requireBank(context, context.param(QStringLiteral("id"))));
    // The store keeps no nulls: a missing text is a missing field.
    for (auto it = fields.begin(); it != fields.end();) {
        if (it->isNull())
            it = fields.erase(it);
        else
            ++it;
    }
    return fields;
}

bool isLive(const RequestContext &, const Record &record)
{
    return !record.fields.value(kRemove).toBool(false);
}

Reply plainAnswer(const RequestContext &, const Record &record)
{
    return ok(record.toJson());
}

void register_finans_banka(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const Guard editor =
        Guard::permission(QStringLiteral("finans"), QStringLiteral("bankaDuzenleme"),
                          QStringLiteral("Banka ve hesap düzenleme yetkiniz yok."));
    registerCrud(
        routes,
        {.className = kBankClass,
         .guards = {.list = Guard::staff(), .create = editor, .update = editor},
         .paths = CrudPaths{.list = QStringLiteral("finans/bankalar"),
                            .create = QStringLiteral("finans/banka/ekle"),
                            .update = QStringLiteral("finans/banka/guncelle/:id")},
         .hooks = {.notFound = kBankMissing,
                   .read = newBank,
                   .readChanges = bankChanges,
                   .unique = {{.key = QStringLiteral("name"),
                               .refusal = QStringLiteral("Bu isimde bir banka zaten var.")}},
                   .written = narrowAccounts,
                   .visible = isLive,
                   .order = [](const Record &a,
                               const Record &b) { return byName(a, b, QStringLiteral("name")); },
                   .listAll = crud::kEveryRecord,
                   .answer = bankJson,
                   .saved = plainAnswer}});
    routes.add("GET", QStringLiteral("finans/banka/hesaplar/:id"), listBankAccounts,
               Guard::staff());
    routes.add("GET", QStringLiteral("finans/banka/hesaplar"), listBankAccountsOfQuery,
               Guard::staff());
    routes.add("GET", QStringLiteral("finans/banka/tum-banka-hesaplari"), listAllAccounts,
               Guard::staff());
    // The account lists stay above: each answers its accounts with their balances.
    registerCrud(routes,
                 {.className = kAccountClass,
                  .guards = {.create = editor, .update = editor},
                  .paths = CrudPaths{.create = QStringLiteral("finans/banka/hesap/ekle/:id"),
                                     .update = QStringLiteral("finans/banka/hesap/guncelle/:id")},
                  .hooks = {.notFound = texts::bankAccountNotFound(),
                            .read = accountFields,
                            .visible = isLive}});
}

const RouteFile registered{"finans-banka", &register_finans_banka};

} // namespace
} // namespace standin
