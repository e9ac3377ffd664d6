#pragma once

// The invoice records of the stand-in, shared by the "muhasebe/fatura", "muhasebe/efatura/giden"
// and "muhasebe/teklif" routes. Amounts are kept in whole kuruş ("...Kurus" fields) and written
// to the wire as two-decimal numbers; unit prices in ten-thousandths of a lira, quantities in
// ten-thousandths. An invoice changes only while its "status" is "draft"; what is still free of
// an order line is its total less what the invoices' lines of it already hold.

#include "standin/record_store.h"
#include "standin/router.h"
#include "standin/routes/finans_tahsilat_shared.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace standin {
class WriteTransaction;
}

namespace standin::muhasebe {

inline const QString kModule = QStringLiteral("muhasebe");
inline const QString kFatura = QStringLiteral("Fatura");
inline const QString kKalem = QStringLiteral("FaturaKalem");
inline const QString kSiparisKalem = QStringLiteral("MuhasebeSiparisKalem");
inline const QString kBilgi = QStringLiteral("FaturaBilgisi");
inline const QString kIstisna = QStringLiteral("VatIstisna");
inline const QString kMukellef = QStringLiteral("MukellefKayit");
inline const QString kVergi = QStringLiteral("MuhasebeVergi");
inline const QString kTeklif = QStringLiteral("Teklif");
inline const QString kGelenFatura = QStringLiteral("GelenEFatura");
inline const QString kDraft = QStringLiteral("draft");

QList<Record> mhAll(const RequestContext &context, const QString &className,
                    const QJsonObject &equals = {});
//! The record of the path or body id; 404 with `notFound` when there is none.
Record mhRecord(const RequestContext &context, const QString &className, const QString &id,
                const QString &notFound);
Record mhInvoice(const RequestContext &context, const QString &id);
//! The invoice, refused with 409 unless it is still a draft.
Record mhDraftInvoice(const RequestContext &context, const QString &id);

qint64 mhKurus(const Record &record, const char *key);
QList<Record> mhLines(const RequestContext &context, const QString &invoiceId);
//! What of the order line is not on any invoice yet, in kuruş.
qint64 mhRemaining(const RequestContext &context, const Record &orderItem);
//! The order lines of the invoice's order that are not on it and still have something free.
QList<Record> mhMissing(const RequestContext &context, const Record &invoice);

QJsonObject mhInvoiceJson(const Record &invoice);
QJsonObject mhLineJson(const RequestContext &context, const Record &line);
QJsonObject mhMissingJson(const RequestContext &context, const Record &orderItem);
//! A party as the pages read it: the record, with its "bilgiler" also at the top level.
QJsonObject mhPartyJson(const Record &party);
QJsonArray mhPartiesOf(const RequestContext &context, const QString &customerId);

//! Sets the invoice's total to the sum of its lines. Call inside the write transaction.
void mhRetotal(const RequestContext &context, const QString &invoiceId);

//! The lists of the editors' preparation calls: currencies, units, VAT choices, warehouses of
//! the branch (all when none is named), registers, banks and bank accounts.
QJsonObject mhPreparationLists(const RequestContext &context, const QString &branchId);

//! The money a sale or purchase document takes with it: "payments" from the branch's
//! registers and accounts, dated "installments" and wallet credit ("usedCredit").
struct MhCollections
{
    QList<tahsilat::Source> sources;
    QList<qint64> payments; //!< kuruş, one per source
    QList<QPair<QDateTime, qint64>> instalments;
    qint64 creditKurus = 0;
};

//! Reads the request's collections and refuses, before anything is written: a source outside
//! `branchId`, an amount not above 0, an instalment without an ISO-8601 due date, instalments or
//! credit on a purchase, any collection without a customer, and everything together beyond
//! `netKurus` (422). The wallet balance is checked where the credit is spent
//! (mhPayFromWallet), inside the booking's write transaction.
MhCollections mhReadCollections(const RequestContext &context, const QString &branchId,
                                const QString &customerId, qint64 netKurus, bool purchase);

//! Pays `creditKurus` (above 0) of the document `source` from the customer's wallet, as the
//! till does (wallet::payFromWallet), at `moment` (the document's debit's, so that the
//! statement shows the share on that row); refused with 422 when the wallet holds less.
void mhPayFromWallet(const RequestContext &context, const WriteTransaction &transaction,
                     const QString &customerId, const QString &branchId, qint64 creditKurus,
                     const QString &source, const QString &title, const QDateTime &moment);

//! Runs `write` in one transaction behind the request's idempotency key.
Reply mhChange(const RequestContext &context, const QString &route,
               const std::function<Reply()> &write);

//! An amount in kuruş as "1.234,50".
QString mhMoneyText(qint64 kurus);
//! A one-page PDF of text rows in the standard Helvetica font (Turkish letters folded).
QByteArray mhWritePdf(const QStringList &rows);

} // namespace standin::muhasebe
