// Module path "market/kasiyer": the shop's cashier accounts ("MarketKasiyer", the records the
// till's start-up reply lists; see norvik_market_routes.cpp).
//
// An account binds a staff user ("userId") in one branch ("branchId") to a cash register
// ("kasaId"), a bank account ("bankaHesapId"; the client sends it as "bankAccountId") and a
// warehouse ("depoId"), with the till's permission flags. The preparation replies list what a
// branch may bind: registers of the branch or of every branch ("Kasa" without "branchId"), bank
// accounts of the branch or of every branch (the account's own "branchId", else its bank's),
// and the branch's warehouses ("Depo"); removed records are left out. A create or an update
// binds only what those lists would offer, and a staff user holds at most one account per
// branch. Every route needs the shop's "kasiyerDuzenle" (administrators and managers hold it);
// every refusal is checked before the write. A deleted account is marked "remove", so the till's
// start-up and the user's role page stop listing it at once.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/guard.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/routes/market_kasiyer_shared.h"
#include "standin/routes/stock_shared.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <QJsonArray>
#include <optional>

namespace standin {
namespace {

namespace sk = stock;
namespace ts = tahsilat;

const QString kMkPath = QStringLiteral("market/kasiyer/");
const QString kMkClass = kasiyer::kClass;
const QString kMkBankClass = QStringLiteral("Banka");

bool mkRemoved(const Record &record)
{
    return record.fields.value(QStringLiteral("remove")).toBool(false);
}

QString mkField(const Record &record, const QString &key)
{
    return record.fields.value(key).toString();
}

// A live record of the class, or none (a malformed id included).
std::optional<Record> mkLive(const RequestContext &context, const QString &className,
                             const QString &id)
{
    std::optional<Record> record = sk::skGet(context, className, id);
    if (!record || mkRemoved(*record))
        return std::nullopt;
    return record;
}

Record mkRequireBranch(const RequestContext &context, const QString &id)
{
    const std::optional<Record> branch = mkLive(context, sk::kBranchClass, id);
    if (!branch)
        throw Refusal(404, texts::branchNotFound());
    return *branch;
}

// Whether a record bound to `owner` ("" for every branch) serves `branchId`.
bool mkServes(const QString &owner, const QString &branchId)
{
    return owner.isEmpty() || branchId.isEmpty() || owner == branchId;
}

QString mkAccountBranch(const RequestContext &context, const Record &account)
{
    const QString own = mkField(account, QStringLiteral("branchId"));
    if (!own.isEmpty())
        return own;
    const std::optional<Record> bank =
        sk::skGet(context, kMkBankClass, mkField(account, QStringLiteral("bankId")));
    return bank ? mkField(*bank, QStringLiteral("branchId")) : QString();
}

bool mkRegisterServes(const Record &kasa, const QString &branchId)
{
    return mkServes(mkField(kasa, QStringLiteral("branchId")), branchId);
}

bool mkAccountServes(const RequestContext &context, const Record &account, const QString &branchId)
{
    return mkServes(mkAccountBranch(context, account), branchId);
}

bool mkDepoServes(const Record &depo, const QString &branchId)
{
    return mkServes(mkField(depo, QStringLiteral("branchId")), branchId);
}

// The three choice lists of a branch (every live record without one).
Reply mkChoices(const RequestContext &context, const QString &branchId)
{
    QJsonArray kasalar;
    for (const Record &kasa : sk::skAll(context, ts::kRegisterClass)) {
        if (!mkRemoved(kasa) && mkRegisterServes(kasa, branchId))
            kasalar.append(kasa.toJson());
    }
    QJsonArray hesaplar;
    for (const Record &account : sk::skAll(context, ts::kAccountClass)) {
        if (!mkRemoved(account) && mkAccountServes(context, account, branchId))
            hesaplar.append(account.toJson());
    }
    QJsonArray depolar;
    for (const Record &depo : sk::skAll(context, sk::kDepoClass)) {
        if (!mkRemoved(depo) && mkDepoServes(depo, branchId))
            depolar.append(depo.toJson());
    }
    return ok({{QStringLiteral("kasalar"), kasalar},
               {QStringLiteral("bankaHesaplari"), hesaplar},
               {QStringLiteral("depolar"), depolar}});
}

Record mkRequireAccount(const RequestContext &context, const QString &id)
{
    const std::optional<Record> kasiyer = mkLive(context, kMkClass, id);
    if (!kasiyer)
        throw Refusal(404, texts::cashierAccountNotFound());
    return *kasiyer;
}

// The register, bank account and warehouse of a body, each live and serving `branchId`.
QJsonObject mkBindings(const RequestContext &context, const QString &branchId)
{
    const QString kasaId =
        requireId(context.body, QStringLiteral("kasaId"), QStringLiteral("Kasa seçilmelidir."));
    const QString hesapId = requireId(context.body, QStringLiteral("bankAccountId"),
                                      QStringLiteral("Banka hesabı seçilmelidir."));
    const QString depoId = requireId(context.body, QStringLiteral("depoId"), texts::depotMissing());
    const std::optional<Record> kasa = mkLive(context, ts::kRegisterClass, kasaId);
    if (!kasa)
        throw Refusal(404, texts::registerNotFound());
    if (!mkRegisterServes(*kasa, branchId))
        throw Refusal(400, QStringLiteral("Kasa bu şubeye ait değil."));
    const std::optional<Record> hesap = mkLive(context, ts::kAccountClass, hesapId);
    if (!hesap)
        throw Refusal(404, texts::bankAccountNotFound());
    if (!mkAccountServes(context, *hesap, branchId))
        throw Refusal(400, QStringLiteral("Banka hesabı bu şubeye ait değil."));
    const std::optional<Record> depo = mkLive(context, sk::kDepoClass, depoId);
    if (!depo)
        throw Refusal(404, texts::depotNotFound());
    if (!mkDepoServes(*depo, branchId))
        throw Refusal(400, QStringLiteral("Depo bu şubeye ait değil."));
    return {{QStringLiteral("kasaId"), kasaId},
            {QStringLiteral("bankaHesapId"), hesapId},
            {QStringLiteral("depoId"), depoId}};
}

// The flags of a body: the eight shown ones are required, "stokDisiSatis" defaults to false;
// the discount limit is null or a percentage.
void mkReadFlags(const RequestContext &context, QJsonObject &fields)
{
    for (const QString &flag : kasiyer::kFlags)
        fields.insert(flag, requireBool(context.body, flag));
    fields.insert(QStringLiteral("stokDisiSatis"),
                  optionalBool(context.body, QStringLiteral("stokDisiSatis")).value_or(false));
    const QJsonValue limit = context.body.value(QStringLiteral("indirimLimit"));
    if (limit.isNull() || limit.isUndefined()) {
        fields.insert(QStringLiteral("indirimLimit"), QJsonValue::Null);
    } else if (!limit.isDouble() || limit.toDouble() < 0 || limit.toDouble() > 100) {
        throw Refusal(400, QStringLiteral("İndirim limiti 0 ile 100 arasında olmalıdır."));
    } else {
        fields.insert(QStringLiteral("indirimLimit"), limit.toDouble());
    }
}

QJsonObject mkAccountJson(const RequestContext &context, const Record &kasiyer)
{
    return kasiyer::definitionJson(context, kasiyer);
}

// GET market/kasiyer/ekle-hazirla[?branch=<id>]
Reply mkCreatePreparation(const RequestContext &context)
{
    const QString branchId = sk::skQuery(context, QStringLiteral("branch"));
    if (!branchId.isEmpty())
        mkRequireBranch(context, branchId);
    return mkChoices(context, branchId);
}

// The fields of a new account: a staff user and a branch, and what the branch offers.
QJsonObject mkCreateFields(const RequestContext &context)
{
    const QString branchId =
        requireId(context.body, QStringLiteral("branchId"), texts::branchMissing());
    const QString userId =
        requireId(context.body, QStringLiteral("userId"), QStringLiteral("Personel seçilmelidir."));
    mkRequireBranch(context, branchId);
    const std::optional<Record> user =
        context.store->get(context.accountNo, users::kClassName, userId);
    if (!user || !users::isStaff(*user) || mkRemoved(*user))
        throw Refusal(404, texts::staffNotFound());
    QJsonObject fields = mkBindings(context, branchId);
    mkReadFlags(context, fields);
    fields.insert(QStringLiteral("userId"), userId);
    fields.insert(QStringLiteral("branchId"), branchId);
    return fields;
}

// A staff user holds at most one account per branch.
void mkRefuseSecondAccount(const RequestContext &context, const QJsonObject &values,
                           const Record *stored)
{
    if (stored)
        return;
    const QString branchId = values.value(QStringLiteral("branchId")).toString();
    for (const Record &other :
         sk::skAll(context, kMkClass,
                   {{QStringLiteral("userId"), values.value(QStringLiteral("userId"))}})) {
        if (!mkRemoved(other) && mkField(other, QStringLiteral("branchId")) == branchId)
            throw Refusal(409, QStringLiteral("Bu personelin bu şubede kasiyer hesabı zaten var."));
    }
}

// GET market/kasiyer/duzenle-hazirla/:id: the lists of the account's branch.
Reply mkUpdatePreparation(const RequestContext &context)
{
    const Record kasiyer = mkRequireAccount(context, context.param(QStringLiteral("id")));
    return mkChoices(context, mkField(kasiyer, QStringLiteral("branchId")));
}

// An update changes the bindings and flags; the user and the branch stay.
QJsonObject mkUpdateFields(const RequestContext &context, const Record &kasiyer)
{
    QJsonObject fields = mkBindings(context, mkField(kasiyer, QStringLiteral("branchId")));
    mkReadFlags(context, fields);
    return fields;
}

Guard mkGuard()
{
    return Guard::permission(QStringLiteral("market"), QStringLiteral("kasiyerDuzenle"));
}

void registerMarketKasiyerRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const Guard guard = mkGuard();
    registerCrud(routes,
                 {.className = kMkClass,
                  .guards = CrudGuards::readWrite(guard, guard),
                  .paths = CrudPaths::settingsList(kMkPath, QStringLiteral("liste")),
                  .hooks = {.notFound = texts::cashierAccountNotFound(),
                            .read =
                                [](const RequestContext &context, const Record *stored) {
                                    return stored ? mkUpdateFields(context, *stored)
                                                  : mkCreateFields(context);
                                },
                            .check = mkRefuseSecondAccount,
                            .visible = [](const RequestContext &,
                                          const Record &kasiyer) { return !mkRemoved(kasiyer); },
                            .listAll = crud::kEveryRecord,
                            .answer = mkAccountJson,
                            .remove =
                                [](const RequestContext &context, const Record &kasiyer) {
                                    context.store->update(context.accountNo, kMkClass,
                                                          kasiyer.objectId,
                                                          {{QStringLiteral("remove"), true}});
                                }}});
    routes.add("GET", kMkPath + QStringLiteral("ekle-hazirla"), mkCreatePreparation, guard);
    routes.add("GET", kMkPath + QStringLiteral("duzenle-hazirla/:id"), mkUpdatePreparation, guard);
}

const RouteFile registered{"market-kasiyer", &registerMarketKasiyerRoutes};

} // namespace

namespace kasiyer {

QJsonObject definitionJson(const RequestContext &context, const Record &definition)
{
    QJsonObject json = definition.toJson();
    json.insert(QStringLiteral("bankAccountId"),
                mkField(definition, QStringLiteral("bankaHesapId")));
    if (const std::optional<Record> user = context.store->get(
            context.accountNo, users::kClassName, mkField(definition, QStringLiteral("userId")))) {
        const QString uname = mkField(*user, QStringLiteral("uname"));
        json.insert(QStringLiteral("uname"),
                    uname.isEmpty() ? mkField(*user, QStringLiteral("nameSurname")) : uname);
    }
    const QJsonValue branchName =
        sk::skBranchJson(context, mkField(definition, QStringLiteral("branchId")))
            .value(QStringLiteral("branchName"));
    if (branchName.isString())
        json.insert(QStringLiteral("subeAdi"), branchName);
    if (const auto kasa =
            sk::skGet(context, ts::kRegisterClass, mkField(definition, QStringLiteral("kasaId"))))
        json.insert(QStringLiteral("kasaAdi"), mkField(*kasa, QStringLiteral("name")));
    if (const auto hesap = sk::skGet(context, ts::kAccountClass,
                                     mkField(definition, QStringLiteral("bankaHesapId"))))
        json.insert(QStringLiteral("bankaHesapAdi"),
                    mkField(*hesap, QStringLiteral("accountName")));
    if (const auto depo =
            sk::skGet(context, sk::kDepoClass, mkField(definition, QStringLiteral("depoId"))))
        json.insert(QStringLiteral("depoAdi"), mkField(*depo, QStringLiteral("depoAdi")));
    return json;
}

QJsonArray definitionsOf(const RequestContext &context, const QString &userId)
{
    QJsonArray list;
    if (userId.isEmpty())
        return list;
    for (const Record &definition :
         sk::skAll(context, kClass, {{QStringLiteral("userId"), userId}})) {
        if (!mkRemoved(definition))
            list.append(definitionJson(context, definition));
    }
    return list;
}

} // namespace kasiyer
} // namespace standin
