/*
 * Looks up, checks, totals and renders the accounting records that the route files work with.
 * Every lookup goes through the record store under the caller's account, and what is still free of
 * an order line is worked out anew from the invoice lines instead of being stored.
 * mhReadCollections only reads and refuses, while mhPayFromWallet and mhRetotal write and belong
 * inside a transaction. Amounts stay whole kuruş throughout and become wire numbers only in the
 * JSON builders, which also drop the internal fields.
 */
#include "standin/routes/muhasebe_shared.h"

#include "standin/body_readers.h"
#include "standin/idempotency.h"
#include "standin/ledger.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/text_pdf.h"
#include "standin/texts.h"
#include "standin/wallet_payment.h"

#include <QHash>

namespace standin::muhasebe {

namespace {
// The limit mhAll puts on each listing; the sums and counts built on mhAll see at most this many
// records.
constexpr int kAllRecords = 100000;

// Stored integers that clients get in converted form, if at all: "quantityUnits" 15000, for
// example, leaves as "quantity" 1.5. A new internal field has to be listed here, or the JSON
// builders will send it out.
const QStringList kInternal{QStringLiteral("faturaToplamiKurus"), QStringLiteral("totalKurus"),
                            QStringLiteral("taxAmountKurus"),     QStringLiteral("unitPriceUnits"),
                            QStringLiteral("quantityUnits"),      QStringLiteral("customerId")};

// Works on its own copy, so the record behind it keeps its fields. Removing an absent key does
// nothing, which lets one list serve invoices, invoice lines and order lines.
QJsonObject withoutInternal(QJsonObject json)
{
    for (const QString &key : kInternal)
        json.remove(key);
    return json;
}
} // namespace

MhCollections mhReadCollections(const RequestContext &context, const QString &branchId,
                                const QString &customerId, qint64 netKurus, bool purchase)
{
    const QJsonObject &body = context.body;
    MhCollections money;
    // A purchase pays out; a sale collects.
    const QString notPositive =
        purchase ? texts::paymentAmountNotPositive() : texts::collectionAmountNotPositive();
    for (const QJsonValue &value : optionalList(body, QStringLiteral("payments"))) {
        const QJsonObject payment = value.toObject();
        const QString source = payment.value(QStringLiteral("source")).toString();
        // Translates the document's wire names into those readSource takes: "cash" becomes "nakit"
        // and "bankAccountId" becomes "hesapId". Any other source word is passed on unchanged for
        // readSource to judge.
        const QJsonObject asSource{
            {QStringLiteral("sourceType"),
             source == QLatin1String("cash") ? QStringLiteral("nakit") : source},
            {QStringLiteral("kasaId"), payment.value(QStringLiteral("kasaId"))},
            {QStringLiteral("hesapId"), payment.value(QStringLiteral("bankAccountId"))}};
        // Source and amount are appended in the same pass, so index i of one list belongs to index
        // i of the other; skipping an entry in only one of them would book amounts against the
        // wrong register.
        money.sources.append(tahsilat::readSource(context, asSource, branchId));
        money.payments.append(
            tahsilat::positiveAmount(payment, QStringLiteral("price"), notPositive));
    }
    const QJsonArray instalments = optionalList(body, QStringLiteral("installments"));
    money.creditKurus = optionalMoney(body, QStringLiteral("usedCredit"),
                                      {.refusal = QStringLiteral("Kullanılan kredi geçersiz.")})
                            .value_or(0);
    // Comes before the instalments are parsed, so a purchase gets this refusal even if its
    // instalments are malformed too.
    if (purchase && (!instalments.isEmpty() || money.creditKurus > 0))
        throw Refusal(400,
                      QStringLiteral("Alış belgesinde taksit veya cüzdan kredisi kullanılamaz."));
    for (const QJsonValue &value : instalments) {
        const QJsonObject instalment = value.toObject();
        const std::optional<QDateTime> due =
            tahsilat::isoMoment(instalment.value(QStringLiteral("vadeTarih")));
        if (!due)
            throw Refusal(400,
                          QStringLiteral("Taksitin vade tarihi ISO-8601 biçiminde olmalıdır."));
        money.instalments.append(
            {*due, tahsilat::positiveAmount(instalment, QStringLiteral("vadeTutar"),
                                            texts::instalmentAmountNotPositive())});
    }
    // A document without any collection passes with no customer. The rule covers purchases as
    // well, since their payments also count.
    if ((!money.payments.isEmpty() || !money.instalments.isEmpty() || money.creditKurus > 0) &&
        customerId.isEmpty())
        throw Refusal(400, QStringLiteral("Tahsilat ve taksit için müşteri seçilmelidir."));
    // Covering less than the net amount is allowed, covering more is not. For a net of 100000
    // kuruş, payments of 60000, instalments of 30000 and credit of 10000 add up to exactly 100000
    // and pass; one kuruş more gives 422.
    qint64 covered = money.creditKurus;
    for (qint64 amount : std::as_const(money.payments))
        covered += amount;
    for (const auto &instalment : std::as_const(money.instalments))
        covered += instalment.second;
    if (covered > netKurus)
        throw Refusal(422, QStringLiteral("Tahsilat, taksit ve kredi ödenecek tutarı aşıyor."));
    return money;
}

// The caller's transaction is handed on, so the wallet booking belongs to the same unit of work as
// the document it pays for. The staff member recorded is the signed-in caller, and the refusal
// passed along is the one for a balance that is too small.
void mhPayFromWallet(const RequestContext &context, const WriteTransaction &transaction,
                     const QString &customerId, const QString &branchId, qint64 creditKurus,
                     const QString &source, const QString &title, const QDateTime &moment)
{
    wallet::SalePayment payment;
    payment.memberId = customerId;
    payment.branchId = branchId;
    payment.amountKurus = creditKurus;
    payment.date = moment;
    payment.title = title;
    payment.staffId = context.caller.objectId;
    payment.source = source;
    wallet::payFromWallet(*context.store, transaction, context.accountNo, payment,
                          {422, QStringLiteral("Kullanılan kredi cüzdan bakiyesini aşıyor.")});
}

// An empty `equals` lists the whole class. The only filters are the account and the given
// equalities: records flagged "remove" and records of other branches come back too, so callers
// that care must drop them.
QList<Record> mhAll(const RequestContext &context, const QString &className,
                    const QJsonObject &equals)
{
    ListQuery query;
    query.equals = equals;
    query.limit = kAllRecords;
    return context.store->list(context.accountNo, className, query);
}

// A malformed id is turned away before the store is asked and gets the same 404 as an unknown one.
// The "remove" flag is not looked at.
Record mhRecord(const RequestContext &context, const QString &className, const QString &id,
                const QString &notFound)
{
    if (!isPlainId(id))
        throw Refusal(404, notFound);
    const std::optional<Record> record = context.store->get(context.accountNo, className, id);
    if (!record)
        throw Refusal(404, notFound);
    return *record;
}

Record mhInvoice(const RequestContext &context, const QString &id)
{
    return mhRecord(context, kFatura, id, QStringLiteral("Fatura bulunamadı."));
}

// The checks run from existence (404) to status (409) to branch. An invoice with no status reads
// as empty text, which isn't "draft", so it is refused as well.
Record mhDraftInvoice(const RequestContext &context, const QString &id)
{
    const Record invoice = mhInvoice(context, id);
    if (invoice.fields.value(QStringLiteral("status")).toString() != kDraft)
        throw Refusal(409, QStringLiteral("Yalnızca taslak faturalar değiştirilebilir."));
    // A change is a write into the invoice's branch.
    Guard::requireBranch(context, invoice.fields.value(QStringLiteral("branchId")).toString());
    return invoice;
}

// JSON numbers are doubles, which hold whole numbers exactly up to 2^53, so the cast back loses
// nothing within that range. A missing field reads as 0. It also serves the ten-thousandth fields,
// despite its name.
qint64 mhKurus(const Record &record, const char *key)
{
    return qint64(record.fields.value(QString::fromLatin1(key)).toDouble());
}

QList<Record> mhLines(const RequestContext &context, const QString &invoiceId)
{
    return mhAll(context, kKalem, {{QStringLiteral("faturaId"), invoiceId}});
}

// Counts lines on invoices of any status, drafts included, so a draft already reserves its share.
// For an order line of 100000 kuruş with invoice lines of 40000 and 25000, 35000 is left; if the
// lines add up to 110000, the result is 0 and not negative.
qint64 mhRemaining(const RequestContext &context, const Record &orderItem)
{
    qint64 invoiced = 0;
    for (const Record &line :
         mhAll(context, kKalem, {{QStringLiteral("orderItemId"), orderItem.objectId}}))
        invoiced += mhKurus(line, "totalKurus");
    return qMax<qint64>(0, mhKurus(orderItem, "totalKurus") - invoiced);
}

// An invoice without an order has nothing missing. An order line already on this invoice is
// skipped even when part of it is still free; one that has 20000 of its 50000 kuruş on another
// invoice is listed. The set is checked first, which spares the extra listing mhRemaining makes.
QList<Record> mhMissing(const RequestContext &context, const Record &invoice)
{
    const QString orderId = invoice.fields.value(QStringLiteral("orderId")).toString();
    QList<Record> missing;
    if (orderId.isEmpty())
        return missing;
    QSet<QString> onInvoice;
    for (const Record &line : mhLines(context, invoice.objectId))
        onInvoice.insert(line.fields.value(QStringLiteral("orderItemId")).toString());
    for (const Record &item : mhAll(context, kSiparisKalem, {{QStringLiteral("orderId"), orderId}}))
        if (!onInvoice.contains(item.objectId) && mhRemaining(context, item) > 0)
            missing.append(item);
    return missing;
}

QJsonObject mhInvoiceJson(const Record &invoice)
{
    QJsonObject json = withoutInternal(invoice.toJson());
    // Read from the record because withoutInternal has already taken the kuruş field out of the
    // JSON copy.
    json.insert(QStringLiteral("faturaToplami"),
                moneyToWire(mhKurus(invoice, "faturaToplamiKurus")));
    return json;
}

QJsonObject mhLineJson(const RequestContext &context, const Record &line)
{
    QJsonObject json = withoutInternal(line.toJson());
    json.insert(QStringLiteral("total"), moneyToWire(mhKurus(line, "totalKurus")));
    json.insert(QStringLiteral("taxAmount"), moneyToWire(mhKurus(line, "taxAmountKurus")));
    // Price and quantity are stored in ten-thousandths, not kuruş, hence the other divisor: 125000
    // goes out as 12.5.
    json.insert(QStringLiteral("unitPrice"), mhKurus(line, "unitPriceUnits") / 10000.0);
    json.insert(QStringLiteral("quantity"), mhKurus(line, "quantityUnits") / 10000.0);
    // Stays 0 for a line that has no order line or whose order line is gone. Otherwise the stored
    // line is itself among those counted: if it holds 60000 of a 100000 kuruş order line and no
    // other does, 40000 is left.
    qint64 remaining = 0;
    const QString orderItemId = line.fields.value(QStringLiteral("orderItemId")).toString();
    if (!orderItemId.isEmpty())
        if (const auto item = context.store->get(context.accountNo, kSiparisKalem, orderItemId))
            remaining = mhRemaining(context, *item);
    json.insert(QStringLiteral("kalanTutar"), moneyToWire(remaining));
    return json;
}

QJsonObject mhMissingJson(const RequestContext &context, const Record &orderItem)
{
    QJsonObject json = withoutInternal(orderItem.toJson());
    json.insert(QStringLiteral("total"), moneyToWire(mhKurus(orderItem, "totalKurus")));
    json.insert(QStringLiteral("kalanTutar"), moneyToWire(mhRemaining(context, orderItem)));
    return json;
}

// Keys of "bilgiler" are copied last, so where both levels have the same key the nested value
// wins. Without "bilgiler" the record goes out as it is.
QJsonObject mhPartyJson(const Record &party)
{
    QJsonObject json = party.toJson();
    const QJsonObject bilgiler = party.fields.value(QStringLiteral("bilgiler")).toObject();
    for (auto it = bilgiler.begin(); it != bilgiler.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

QJsonArray mhPartiesOf(const RequestContext &context, const QString &customerId)
{
    QJsonArray parties;
    // Without this return, the filter would look for parties whose "customerId" is an empty
    // string.
    if (customerId.isEmpty())
        return parties;
    for (const Record &party : mhAll(context, kBilgi, {{QStringLiteral("customerId"), customerId}}))
        parties.append(mhPartyJson(party));
    return parties;
}

// Adds up all lines anew instead of applying a difference, so running it twice does no harm and an
// invoice without lines gets 0. It has to run after the line changes are stored, because it reads
// the lines back.
void mhRetotal(const RequestContext &context, const QString &invoiceId)
{
    qint64 total = 0;
    for (const Record &line : mhLines(context, invoiceId))
        total += mhKurus(line, "totalKurus");
    context.store->update(context.accountNo, kFatura, invoiceId,
                          {{QStringLiteral("faturaToplamiKurus"), double(total)}});
}

QJsonObject mhPreparationLists(const RequestContext &context, const QString &branchId)
{
    const auto records = [&](const QString &className, const QJsonObject &equals = {}) {
        QJsonArray list;
        for (const Record &record : mhAll(context, className, equals))
            list.append(record.toJson());
        return list;
    };
    QJsonArray depolar;
    for (const Record &depo : mhAll(context, QStringLiteral("Depo"))) {
        // Only the warehouses are filtered by flag and branch; the lists made by `records` hold
        // the account's whole class. Once a branch is named, a warehouse without a "branchId"
        // drops out too.
        if (depo.fields.value(QStringLiteral("remove")).toBool(false))
            continue;
        if (!branchId.isEmpty() &&
            depo.fields.value(QStringLiteral("branchId")).toString() != branchId)
            continue;
        depolar.append(depo.toJson());
    }
    // The currencies as the currency table lists them: name, symbol, main mark and both rates.
    return {{QStringLiteral("currencyItems"), tahsilat::activeCurrencies(context)},
            {QStringLiteral("units"), records(QStringLiteral("Unit"))},
            {QStringLiteral("vergiler"), records(kVergi)},
            {QStringLiteral("depolar"), depolar},
            {QStringLiteral("kategoriler"), QJsonArray()},
            {QStringLiteral("kasalar"), records(QStringLiteral("Kasa"))},
            {QStringLiteral("bankalar"), records(QStringLiteral("Banka"))},
            {QStringLiteral("hesaplar"), records(QStringLiteral("BankaHesap"))}};
}

// The callback doesn't receive the transaction, so this suits writes that go through the store
// alone. Code that has to pass a WriteTransaction on, as mhPayFromWallet does, can't get it from
// here.
Reply mhChange(const RequestContext &context, const QString &route,
               const std::function<Reply()> &write)
{
    return idempotency::runIdempotent(context, idempotency::keyOf(context), route,
                                      [&](const WriteTransaction &) { return write(); });
}

// Text for the standard Helvetica font, whose encoding has no Turkish letters beyond a few.
namespace {

// Folds first and replaces afterwards, so a Turkish letter becomes its plain form and only what is
// left outside printable ASCII turns into "?". "Şube (1)" comes out as "Sube \(1\)". Line breaks
// and tabs also become "?", which keeps a row on one line.
QByteArray pdfText(const QString &text)
{
    static const QHash<QChar, QChar> ascii{{u'ı', u'i'}, {u'İ', u'I'}, {u'ş', u's'}, {u'Ş', u'S'},
                                           {u'ğ', u'g'}, {u'Ğ', u'G'}, {u'ü', u'u'}, {u'Ü', u'U'},
                                           {u'ö', u'o'}, {u'Ö', u'O'}, {u'ç', u'c'}, {u'Ç', u'C'},
                                           {u'₺', u'T'}};
    QByteArray out;
    for (QChar c : text) {
        c = ascii.value(c, c);
        if (c.unicode() < 32 || c.unicode() > 126)
            c = u'?';
        // Parentheses delimit a PDF string and the backslash is its escape sign; an unescaped ")"
        // could end the row's text early and leave the rest to be read as operators.
        if (c == u'(' || c == u')' || c == u'\\')
            out += '\\';
        out += char(c.unicode());
    }
    return out;
}

} // namespace

// The sign is set aside first, because -5 / 100 is 0 and would lose it; -5 gives "-0,05". Dots go
// in from the right, so an insertion doesn't shift the positions still to come: 123456789 has the
// whole part "1234567", which becomes "1234.567", then "1.234.567", and the result is
// "1.234.567,89".
QString mhMoneyText(qint64 kurus)
{
    const qint64 magnitude = qAbs(kurus);
    QString whole = QString::number(magnitude / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u'.');
    return (kurus < 0 ? QStringLiteral("-") : QString()) + whole + u',' +
           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QByteArray mhWritePdf(const QStringList &rows)
{
    // Text starts near the top left of the 595 by 842 page. TL sets the 14-point line step that
    // each T* then moves down by; without it the rows would be drawn over each other.
    QByteArray content = "BT /F1 11 Tf 50 800 Td 14 TL\n";
    for (const QString &row : rows)
        content += "(" + pdfText(row) + ") Tj T*\n";
    content += "ET\n";
    // References such as "3 0 R" count the entries of this list from 1, so moving or inserting an
    // entry means renumbering them. /Length must be the exact byte count of the content, so it is
    // taken after the closing "ET" has been appended.
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> "
        ">> /Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
            "endstream",
    };
    return pdfOfObjects(objects);
}

} // namespace standin::muhasebe
