// Module path "finans": spreadsheet balance and wallet-credit imports, one member per request.
//
// A row names its member by objectId, or, with "entegrasyonIdKullan", by the member's
// integration id ("entegrasyonId", the id the club's other system gives it). The amount is read
// exactly into kuruş ("150.0", 12.5). Every row belongs to an operation ("islemId"): a member
// takes at most one row of an operation, so a file sent twice posts nothing the second time.
// The check and the write share one write transaction.
//
// Rows are kept in their own classes, apart from the register movements:
//   "ExcelBakiye"      opening balances (any non-zero amount; the club's side: negative for a
//                      debt, as the finance routes' "bakiye")
//   "ExcelSanalKredi"  virtual-wallet credits (above zero)
// with "userId" (the member's objectId), "kaynakId" (the id as sent), "entegrasyonIdKullan",
// "tutarKurus", "islemId", "kasaKayit" and "createdBy".
// A balance row is also the member's opening posting in the ledger (ledger.h, kind "acilis",
// source "ExcelBakiye/<row id>"), written in the same transaction: balances are sums over the
// postings, so the imported amount counts from then on. "islemId" is the import's idempotency
// key: a row sent again is refused (409) and posts nothing.

#include "standin/body_readers.h"
#include "standin/ledger.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/wallet_ledger.h"
#include "standin/write_transaction.h"

namespace standin {
namespace {

const QString kImportModule = QStringLiteral("finans");
const QString kBalanceClass = QStringLiteral("ExcelBakiye");
const QString kCreditClass = QStringLiteral("ExcelSanalKredi");
const QString kIntegrationIdField = QStringLiteral("entegrasyonId");

struct ImportKind
{
    QString className;
    bool creditOnly = false;
};

// The member a row names; none when there is no such member (staff are no members).
std::optional<Record> importMember(const RequestContext &context, const QString &id,
                                   bool byIntegrationId)
{
    std::optional<Record> member;
    if (byIntegrationId) {
        ListQuery query;
        query.equals = QJsonObject{{kIntegrationIdField, id}};
        query.limit = 2;
        const QList<Record> found =
            context.store->list(context.accountNo, users::kClassName, query);
        // Two members under one integration id: the row cannot tell which one is meant.
        if (found.size() == 1)
            member = found.first();
    } else if (isPlainId(id)) {
        member = context.store->get(context.accountNo, users::kClassName, id);
    }
    if (member && users::isStaff(*member))
        return std::nullopt;
    return member;
}

Reply importRow(const RequestContext &context, const ImportKind &kind)
{
    const QString id = requireText(
        context.body, QStringLiteral("userId"),
        {.maxLength = 200, .trim = false, .refusal = QStringLiteral("Üye kimliği boş olamaz.")});
    const QString islemId =
        requireText(context.body, QStringLiteral("islemId"),
                    {.maxLength = 200, .refusal = QStringLiteral("İşlem kimliği boş olamaz.")});
    const bool byIntegrationId =
        optionalBool(context.body, QStringLiteral("entegrasyonIdKullan")).value_or(false);
    const bool kasaKayit = optionalBool(context.body, QStringLiteral("kasaKayit")).value_or(false);
    const qint64 kurus = requireMoney(
        context.body, QStringLiteral("amount"),
        {.minKurus = kind.creditOnly ? 1 : -kMaxMoneyKurus,
         .refusal = kind.creditOnly ? QStringLiteral("Kredi tutarı sıfırdan büyük olmalıdır.")
                                    : QStringLiteral("Tutar okunamadı.")});
    if (kurus == 0)
        return error(400, QStringLiteral("Tutar sıfır olamaz."));

    WriteTransaction transaction(*context.store);
    const std::optional<Record> member = importMember(context, id, byIntegrationId);
    if (!member)
        return error(404, byIntegrationId
                              ? QStringLiteral("Bu entegrasyon kimliğiyle bir üye bulunamadı.")
                              : texts::memberNotFound());
    ListQuery already;
    already.equals = QJsonObject{{QStringLiteral("islemId"), islemId},
                                 {QStringLiteral("userId"), member->objectId}};
    already.limit = 1;
    if (!context.store->list(context.accountNo, kind.className, already).isEmpty())
        return error(409, QStringLiteral("Bu üyeye bu işlem kimliğiyle zaten kayıt yapıldı."));

    const Record created =
        context.store->create(context.accountNo, kind.className,
                              QJsonObject{{QStringLiteral("userId"), member->objectId},
                                          {QStringLiteral("kaynakId"), id},
                                          {QStringLiteral("entegrasyonIdKullan"), byIntegrationId},
                                          {QStringLiteral("tutarKurus"), kurus},
                                          {QStringLiteral("islemId"), islemId},
                                          {QStringLiteral("kasaKayit"), kasaKayit},
                                          {QStringLiteral("createdBy"), context.caller.objectId}});
    if (kind.className == kBalanceClass) {
        // The row is the club's side (a debt negative); the posting counts the member's.
        ledger::append(
            *context.store, transaction, context.accountNo,
            ledger::openingPosting(member->objectId,
                                   member->fields.value(QStringLiteral("branchId")).toString(),
                                   -kurus, ledger::sourceOf(kind.className, created.objectId)));
    } else {
        // An imported credit is a wallet load without money taken.
        wallet::append(*context.store, transaction, context.accountNo,
                       wallet::posting(
                           wallet::Kind::UnpaidLoad, kurus,
                           {.memberId = member->objectId,
                            .branchId = member->fields.value(QStringLiteral("branchId")).toString(),
                            .date = QDateTime::currentDateTime(),
                            .title = QStringLiteral("Excel kredi aktarımı"),
                            .staffId = context.caller.objectId,
                            .source = ledger::sourceOf(kind.className, created.objectId)}));
    }
    transaction.commit();
    return ok(QJsonObject{{QStringLiteral("objectId"), created.objectId},
                          {QStringLiteral("userId"), member->objectId},
                          {QStringLiteral("tutar"), moneyToWire(kurus)}});
}

void register_finans_import(RouteSetup &setup)
{
    setup.routes.add(
        "POST", QStringLiteral("finans/excel-bakiye-ekle"),
        [](const RequestContext &context) {
            return importRow(context, {kBalanceClass, false});
        },
        Guard::permission(kImportModule, QStringLiteral("excelBakiyeEkle")));
    setup.routes.add(
        "POST", QStringLiteral("finans/excel-sanal-kredi-ekle"),
        [](const RequestContext &context) {
            return importRow(context, {kCreditClass, true});
        },
        Guard::permission(kImportModule, QStringLiteral("excelSanalKrediEkle")));
}

const RouteFile registered{"finans-import", &register_finans_import};

} // namespace
} // namespace standin
