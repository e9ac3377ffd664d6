// POST finans/borclandir-alacaklandir: a plain debit or credit on a member's account, without any
// payment.
//
// Records:
//   - the posting itself, a record "BorcAlacakHareket" ("direction", "userId", "branchId",
//     "tutar", "vadeUygula", "vadeTarih", "description", "staffId", "taksitId" of a dated debit);
//   - its ledger posting (ledger.h) with the source "BorcAlacakHareket/<id>": a debit of kind
//     "borclandirma" for "out", a credit of kind "alacaklandirma" for "in";
//   - a dated debit ("out" with "vadeUygula" true) also books an instalment "Taksit" of the
//     member for the debited amount, due "vadeTarih", so the statement's schedule shows it.
//
// Everything is written in one WriteTransaction with the request's idempotency key
// (idempotency.h); a refusal (400, Turkish text) writes nothing.

#include "standin/body_readers.h"
#include "standin/idempotency.h"
#include "standin/ledger.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QDate>
#include <QDateTime>

namespace standin {
namespace {

namespace ts = tahsilat;

// The same constant is used to create the posting, to update it and to build the ledger source
// text, so the three stay in step. A differing spelling would leave ledger entries pointing at a
// class that holds no such record.
const QString kPostingRecordClass = QStringLiteral("BorcAlacakHareket");
const QString kPostingPermission = QStringLiteral("borclandirAlacaklandir");

// Runs in two halves: every check comes first and throws a Refusal, then the records are written.
// Keep new checks above the first store.create, so that a refused request has written nothing. The
// transaction is handed on to the ledger posting.
Reply writeDebitCredit(const RequestContext &context, const WriteTransaction &transaction)
{
    const QJsonObject &body = context.body;
    const QString direction = body.value(QStringLiteral("direction")).toString();
    const bool debit = direction == QLatin1String("out");
    // A missing or non-text direction reads as empty text and is refused here, so from this point
    // a false "debit" means a credit.
    if (!debit && direction != QLatin1String("in"))
        throw Refusal(400, texts::directionInvalid());
    const std::optional<Record> member =
        ts::liveRecord(context, ts::kUserClass, body.value(QStringLiteral("userId")).toString());
    // Staff share the user class with members, so a staff id does find a record. It gets the same
    // 404 as an unknown id.
    if (!member || member->fields.value(QStringLiteral("isStaff")).toBool(false))
        throw Refusal(404, texts::memberNotFound());
    const std::optional<Record> branch = ts::liveRecord(
        context, ts::kBranchClass, body.value(QStringLiteral("branchId")).toString());
    if (!branch)
        throw Refusal(400, texts::branchNotFound());
    Guard::requireBranch(context, branch->objectId);
    const qint64 amount =
        ts::positiveAmount(body, QStringLiteral("tutar"), texts::amountNotPositive());
    const QJsonValue applyValue = body.value(QStringLiteral("vadeUygula"));
    // toBool(false) would read the text "true" or the number 1 as false and book an undated debit
    // without a word. Absent and null are accepted as false; any other non-boolean is refused.
    if (!applyValue.isUndefined() && !applyValue.isNull() && !applyValue.isBool())
        throw Refusal(400, QStringLiteral("\"vadeUygula\" true ya da false olmalıdır."));
    const bool applyDue = applyValue.toBool(false);
    // This refusal makes a set "due" imply a debit, which is why the instalment step further down
    // tests "due" and not the direction.
    if (applyDue && !debit)
        throw Refusal(400, QStringLiteral("Alacaklandırmaya vade uygulanamaz."));
    std::optional<QDateTime> due;
    if (applyDue) {
        due = ts::isoMoment(body.value(QStringLiteral("vadeTarih")));
        if (!due)
            throw Refusal(400, QStringLiteral("Vade için bir tarih seçin."));
        // Compares calendar days in the server's local zone, not moments. At 15:00 a due time of
        // 09:00 today still passes, while 23:59 yesterday is refused.
        if (due->toLocalTime().date() < QDate::currentDate())
            throw Refusal(400, texts::dueDateInPast());
    }
    const QString description = body.value(QStringLiteral("description")).toString().trimmed();
    // Taken once, so the posting's "tarih" and the ledger entry's date are the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    RecordStore &store = *context.store;
    const QString &tenant = context.accountNo;

    QJsonObject fields{
        {QStringLiteral("direction"), direction},
        {QStringLiteral("userId"), member->objectId},
        {QStringLiteral("branchId"), branch->objectId},
        {QStringLiteral("tutar"), moneyToWire(amount)},
        {QStringLiteral("vadeUygula"), applyDue},
        {QStringLiteral("vadeTarih"), due ? QJsonValue(ts::isoText(*due)) : QJsonValue()},
        {QStringLiteral("description"), description},
        {QStringLiteral("tarih"), ts::isoText(now)},
        {QStringLiteral("staffId"), context.caller.objectId},
        {QStringLiteral("cancel"), false},
    };
    // Has to come before the ledger entry and the instalment, because both refer to the posting by
    // the id created here.
    const Record stored = store.create(tenant, kPostingRecordClass, fields);

    // A dated debit is posted to the ledger at its full amount, just like an undated one. The
    // instalment below adds no ledger entry of its own here, so the debt is counted once.
    ledger::append(
        store, transaction, tenant,
        ledger::posting(debit ? ledger::Direction::Debit : ledger::Direction::Credit,
                        debit ? QStringLiteral("borclandirma") : QStringLiteral("alacaklandirma"),
                        amount,
                        {.memberId = member->objectId,
                         .branchId = branch->objectId,
                         .date = now,
                         .source = ledger::sourceOf(kPostingRecordClass, stored.objectId)}));

    QJsonObject reply{{QStringLiteral("objectId"), stored.objectId}};
    if (due) {
        const Record instalment = store.create(
            tenant, ts::kInstalmentClass,
            ts::openInstalmentFields(
                {.branchId = branch->objectId,
                 .memberId = member->objectId,
                 .amountKurus = amount,
                 .due = *due,
                 .description = description,
                 .staffId = context.caller.objectId,
                 .origin = {{QStringLiteral("kaynak"),
                             ledger::sourceOf(kPostingRecordClass, stored.objectId)}}}));
        // The instalment's id exists only now, so the posting is completed afterwards. The two
        // records then point at each other: the instalment through "kaynak", the posting through
        // "taksitId".
        store.update(tenant, kPostingRecordClass, stored.objectId,
                     {{QStringLiteral("taksitId"), instalment.objectId}});
        ts::writeLog(
            context, instalment.objectId,
            QStringLiteral("Borçlandırma ile taksit eklendi: %1.").arg(ts::liraText(amount)));
        reply.insert(QStringLiteral("taksit"), ts::instalmentJson(instalment));
    }
    // A dated debit leaves two log entries, one under the instalment's id and this one under the
    // posting's.
    ts::writeLog(
        context, stored.objectId,
        (debit ? QStringLiteral("Borçlandırıldı: %1.") : QStringLiteral("Alacaklandırıldı: %1."))
            .arg(ts::liraText(amount)));
    return ok(reply);
}

Reply postDebitCredit(const RequestContext &context)
{
    // The transaction that writeDebitCredit needs is supplied by runIdempotent, so the posting,
    // ledger entry, instalment and log calls all run inside this one callback.
    return idempotency::runIdempotent(context, idempotency::keyOf(context),
                                      QStringLiteral("POST finans/borclandir-alacaklandir"),
                                      [&](const WriteTransaction &transaction) {
                                          return writeDebitCredit(context, transaction);
                                      });
}

void registerFinansPostingRoutes(RouteSetup &setup)
{
    setup.routes.add("POST", QStringLiteral("finans/borclandir-alacaklandir"), postDebitCredit,
                     Guard::permission(ts::kModule, kPostingPermission, ts::kAuthError));
}

const RouteFile registered{"finans-posting", &registerFinansPostingRoutes};

} // namespace
} // namespace standin
