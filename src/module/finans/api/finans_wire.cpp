#include "module/finans/api/finans_wire.h"

#include <QJsonArray>
#include <QUrl>

namespace finans {

QString moneyWireText(core::Money amount)
{
    const core::DecimalAmount decimal = amount.toDecimal();
    QString text = decimal.integerDigits + u'.' + decimal.fractionDigits;
    if (decimal.negative && !amount.isZero())
        text.prepend(u'-');
    return text;
}

QString excelAmountText(core::Money amount)
{
    QString text = moneyWireText(amount);
    if (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

QJsonValue moneyWireNumber(core::Money amount)
{
    // Read back from the text, so that the number and the text never disagree; a whole amount
    // is a whole number on the wire.
    const qint64 kurus = amount.kurus();
    if (kurus % 100 == 0)
        return QJsonValue(double(kurus / 100));
    return QJsonValue(moneyWireText(amount).toDouble());
}

QString rateWireText(const ExchangeRate &rate)
{
    QString text = rate.integerDigits.isEmpty() ? QStringLiteral("0") : rate.integerDigits;
    if (!rate.fractionDigits.isEmpty())
        text += u'.' + rate.fractionDigits;
    if (rate.negative && !rate.isZero())
        text.prepend(u'-');
    return text;
}

QString encodeQuery(const WireQuery &query)
{
    // An empty value is sent as the key alone, as a missing one is.
    return core::encodeQuery(query, core::EmptyValue::bare);
}

QString endpointWithId(const QString &endpoint, const QString &id)
{
    return core::withId(endpoint, id);
}

namespace wire {

namespace {

// Keys listed for an operation are always sent: an empty text as null.
QJsonValue wireTextOrNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QJsonValue wireOptional(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

QString wireOrder(bool ascending)
{
    return ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
}

void wireAdd(WireQuery &query, const QString &key, const QString &value)
{
    query.append(WireQueryItem{key, value});
}

// A value that may be absent: the key alone when it is.
void wireAddOptional(WireQuery &query, const QString &key, const std::optional<QString> &value)
{
    query.append(WireQueryItem{key, value});
}

// Left out altogether when empty.
void wireAddIfSet(WireQuery &query, const QString &key, const QString &value)
{
    if (!value.isEmpty())
        query.append(WireQueryItem{key, value});
}

void wireAddWindow(WireQuery &query, const PageWindow &window)
{
    wireAdd(query, QStringLiteral("limit"), QString::number(window.limit));
    wireAdd(query, QStringLiteral("skip"), QString::number(window.skip));
}

// The register goes with cash, the bank account with card and transfer; the other is null.
void wireAddSource(core::OrderedJsonObject &body, const PaymentSource &source,
                   const QString &branch, core::Money meblag)
{
    body.insert(QStringLiteral("sourceType"), wireTextOrNull(source.sourceType));
    body.insert(QStringLiteral("branch"), wireTextOrNull(branch));
    body.insert(QStringLiteral("meblag"), moneyWireText(meblag));
    const bool cash = source.sourceType == QLatin1String("nakit");
    body.insert(QStringLiteral("kasaId"), cash ? wireTextOrNull(source.kasaId) : QJsonValue());
    body.insert(QStringLiteral("hesapId"), cash ? QJsonValue() : wireTextOrNull(source.hesapId));
}

void wireAddCurrency(core::OrderedJsonObject &body, const EntryCurrency &currency)
{
    body.insert(QStringLiteral("currencyId"), wireOptional(currency.currencyId));
    body.insert(QStringLiteral("kurDeger"), currency.kurDeger
                                                ? QJsonValue(rateWireText(*currency.kurDeger))
                                                : QJsonValue(QJsonValue::Null));
    body.insert(QStringLiteral("kurAlisSatis"), wireTextOrNull(currency.kurAlisSatis));
}

// orderId, aciklama, cariId, tarih, then the source and the currency: shared by both saves.
void wireAddPaymentCore(core::OrderedJsonObject &body, const PaymentEntry &entry)
{
    body.insert(QStringLiteral("orderId"), wireOptional(entry.orderId));
    body.insert(QStringLiteral("aciklama"), entry.aciklama);
    body.insert(QStringLiteral("cariId"), wireTextOrNull(entry.cariId));
    body.insert(QStringLiteral("tarih"), wireTextOrNull(entry.tarih));
    wireAddSource(body, entry.source, entry.branch, entry.meblag);
    wireAddCurrency(body, entry.currency);
}

} // namespace

void addEntryCurrency(core::OrderedJsonObject &body, const EntryCurrency &currency)
{
    wireAddCurrency(body, currency);
}

core::OrderedJsonObject kasaEkleBody(const QString &branch, const QString &name)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("branch"), wireTextOrNull(branch));
    body.insert(QStringLiteral("name"), name);
    return body;
}

core::OrderedJsonObject kasaAdDegistirBody(const QString &branch, const QString &name)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), name);
    body.insert(QStringLiteral("branch"), wireTextOrNull(branch));
    return body;
}

core::OrderedJsonObject bankAccountBody(const BankAccountFields &fields)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), fields.name);
    body.insert(QStringLiteral("eft"), fields.eft);
    body.insert(QStringLiteral("pos"), fields.pos);
    body.insert(QStringLiteral("branch"), QJsonValue(QJsonValue::Null));
    body.insert(QStringLiteral("bankAccountNo"), wireTextOrNull(fields.accountNo));
    body.insert(QStringLiteral("bankIban"), wireTextOrNull(fields.iban));
    body.insert(QStringLiteral("bankAccountKey"), wireTextOrNull(fields.accountKey));
    return body;
}

core::OrderedJsonObject currencyActivateBody(const QString &code)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("code"), code);
    return body;
}

core::OrderedJsonObject exchangeRateBody(const ExchangeRate &alis, const ExchangeRate &satis)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("alisKur"), rateWireText(alis).toDouble());
    body.insert(QStringLiteral("satisKur"), rateWireText(satis).toDouble());
    return body;
}

core::OrderedJsonObject paymentTypeBody(const PaymentTypeFields &fields)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), fields.name);
    body.insert(QStringLiteral("direction"), fields.direction);
    body.insert(QStringLiteral("branch"), wireTextOrNull(fields.branch));
    // A whole amount is a whole number; kuruş, when given, are kept rather than cut off.
    body.insert(QStringLiteral("tutar"), moneyWireNumber(fields.amount));
    return body;
}

core::OrderedJsonObject extraTypeBody(const PaymentTypeFields &fields)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("branch"), wireTextOrNull(fields.branch));
    body.insert(QStringLiteral("name"), fields.name);
    body.insert(QStringLiteral("direction"), fields.direction);
    body.insert(QStringLiteral("tutar"), moneyWireText(fields.amount));
    return body;
}

core::OrderedJsonObject incomeExpenseBody(const IncomeExpenseEntry &entry)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("direction"), entry.direction);
    body.insert(QStringLiteral("aciklama"), entry.aciklama);
    body.insert(QStringLiteral("cariId"), wireOptional(entry.cariId));
    body.insert(QStringLiteral("tarih"), wireTextOrNull(entry.tarih));
    wireAddSource(body, entry.source, entry.branch, entry.meblag);
    wireAddCurrency(body, entry.currency);
    body.insert(QStringLiteral("extraIslemType"), wireOptional(entry.extraIslemType));
    return body;
}

core::OrderedJsonObject paymentEditBody(const PaymentEdit &edit)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("title"), edit.title);
    body.insert(QStringLiteral("tutar"), moneyWireNumber(edit.tutar));
    body.insert(QStringLiteral("tarih"), wireTextOrNull(edit.tarih));
    body.insert(QStringLiteral("sourceType"), wireTextOrNull(edit.sourceType));
    // A text, empty when no document number was typed.
    body.insert(QStringLiteral("evrakNo"), edit.evrakNo);
    body.insert(QStringLiteral("kasaId"), wireTextOrNull(edit.kasaId));
    body.insert(QStringLiteral("hesapId"), wireTextOrNull(edit.hesapId));
    body.insert(QStringLiteral("extraPaymentTypeId"), QJsonValue(QJsonValue::Null));
    return body;
}

core::OrderedJsonObject collectionBody(const CollectionEntry &entry)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("direction"), QStringLiteral("in"));
    body.insert(QStringLiteral("tahsilatDagit"), entry.tahsilatDagit);
    wireAddPaymentCore(body, entry.payment);
    QJsonArray shares;
    if (entry.tahsilatDagit) {
        for (const InstalmentShare &share : entry.taksitler) {
            core::OrderedJsonObject item;
            item.insert(QStringLiteral("id"), share.id);
            item.insert(QStringLiteral("orderId"),
                        share.orderId.isUndefined() ? QJsonValue(QJsonValue::Null) : share.orderId);
            item.insert(QStringLiteral("price"), moneyWireText(share.price));
            item.insert(QStringLiteral("vade_tarih"), wireOptional(share.vadeTarih));
            // A nested map keeps its keys in QJsonObject's order: the server reads them by name.
            shares.append(item.toObject());
        }
    }
    body.insert(QStringLiteral("taksitler"), shares);
    // A text, empty when no accrual type was typed.
    body.insert(QStringLiteral("tahakkukTurId"), entry.tahakkukTurId);
    return body;
}

core::OrderedJsonObject paymentBody(const PaymentEntry &entry)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("direction"), QStringLiteral("out"));
    wireAddPaymentCore(body, entry);
    return body;
}

core::OrderedJsonObject taksitEditBody(const QString &aciklama, const QString &tarih,
                                       core::Money tutar)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("tutar"), moneyWireNumber(tutar));
    body.insert(QStringLiteral("aciklama"), aciklama);
    body.insert(QStringLiteral("tarih"), wireTextOrNull(tarih));
    return body;
}

core::OrderedJsonObject bakiyeVadelendirBody(const QString &branch, core::Money meblag,
                                             const QString &vadeTarih, const QString &aciklama)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("branch"), wireTextOrNull(branch));
    body.insert(QStringLiteral("meblag"), moneyWireText(meblag));
    body.insert(QStringLiteral("vadeTarih"), wireTextOrNull(vadeTarih));
    body.insert(QStringLiteral("aciklama"), aciklama);
    return body;
}

core::OrderedJsonObject sipariseVadeBody(const QString &branch, core::Money meblag,
                                         const QString &vadeTarih)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("branch"), wireTextOrNull(branch));
    body.insert(QStringLiteral("meblag"), moneyWireText(meblag));
    body.insert(QStringLiteral("vadeTarih"), wireTextOrNull(vadeTarih));
    body.insert(QStringLiteral("aciklama"), QString(QLatin1String("")));
    return body;
}

core::OrderedJsonObject debitCreditBody(const DebitCredit &posting)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("direction"), posting.direction);
    body.insert(QStringLiteral("userId"), wireTextOrNull(posting.userId));
    body.insert(QStringLiteral("branchId"), wireTextOrNull(posting.branch));
    body.insert(QStringLiteral("tutar"), moneyWireText(posting.tutar));
    body.insert(QStringLiteral("vadeUygula"), posting.vadeUygula);
    body.insert(QStringLiteral("vadeTarih"), wireOptional(posting.vadeTarih));
    body.insert(QStringLiteral("description"), posting.description);
    return body;
}

core::OrderedJsonObject paymentIdBody(const QString &paymentId)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("paymentId"), wireTextOrNull(paymentId));
    return body;
}

WireQuery bareStatusQuery()
{
    return WireQuery{{QStringLiteral("limit"), std::nullopt},
                     {QStringLiteral("skip"), std::nullopt},
                     {QStringLiteral("branch"), std::nullopt}};
}

WireQuery branchQuery(const QString &branch)
{
    WireQuery query;
    wireAdd(query, QStringLiteral("branch"), branch);
    return query;
}

WireQuery gelirGiderHazirlaQuery(const QString &direction, const QString &branch,
                                 const std::optional<QString> &paymentId)
{
    WireQuery query;
    wireAdd(query, QStringLiteral("direction"), direction);
    wireAdd(query, QStringLiteral("branch"), branch);
    wireAddOptional(query, QStringLiteral("paymentId"), paymentId);
    return query;
}

WireQuery bankIdQuery(const QString &bankId)
{
    WireQuery query;
    wireAdd(query, QStringLiteral("bankId"), bankId);
    return query;
}

WireQuery statementQuery(int page, bool iptalGoster, bool calculateBalance)
{
    WireQuery query;
    wireAdd(query, QStringLiteral("pageSize"), QStringLiteral("30"));
    wireAdd(query, QStringLiteral("page"), QString::number(page));
    wireAdd(query, QStringLiteral("iptalGoster"),
            iptalGoster ? QStringLiteral("true") : QStringLiteral("false"));
    wireAdd(query, QStringLiteral("calculateBalance"),
            calculateBalance ? QStringLiteral("1") : QStringLiteral("0"));
    return query;
}

WireQuery windowQuery(const PageWindow &window)
{
    WireQuery query;
    wireAddWindow(query, window);
    return query;
}

WireQuery branchPageQuery(const BranchPage &page)
{
    WireQuery query;
    wireAddWindow(query, page.window);
    wireAdd(query, QStringLiteral("branch"), page.branch);
    return query;
}

WireQuery hesapDokumQuery(const DatedBranchPage &page)
{
    WireQuery query;
    wireAddWindow(query, page.window);
    wireAdd(query, QStringLiteral("branch"), page.branch);
    wireAdd(query, QStringLiteral("startDate"), page.startDate.value_or(QString()));
    wireAdd(query, QStringLiteral("expiryDate"), page.endDate.value_or(QString()));
    return query;
}

WireQuery alacakliQuery(const BranchPage &page, bool ascending)
{
    WireQuery query;
    wireAdd(query, QStringLiteral("amount"), QStringLiteral("0"));
    wireAdd(query, QStringLiteral("orderBy"), wireOrder(ascending));
    wireAdd(query, QStringLiteral("skip"), QString::number(page.window.skip));
    wireAdd(query, QStringLiteral("limit"), QString::number(page.window.limit));
    wireAdd(query, QStringLiteral("branch"), page.branch);
    wireAddOptional(query, QStringLiteral("gender"), std::nullopt);
    return query;
}

WireQuery borcluQuery(const BranchPage &page, const QString &gender, bool ascending)
{
    WireQuery query;
    wireAdd(query, QStringLiteral("amount"), QStringLiteral("0"));
    wireAdd(query, QStringLiteral("orderBy"), wireOrder(ascending));
    wireAdd(query, QStringLiteral("skip"), QString::number(page.window.skip));
    wireAdd(query, QStringLiteral("limit"), QString::number(page.window.limit));
    wireAdd(query, QStringLiteral("branch"), page.branch);
    wireAdd(query, QStringLiteral("gender"), gender);
    return query;
}

WireQuery gelirGiderQuery(const GelirGiderQuery &filter)
{
    WireQuery query;
    wireAddOptional(query, QStringLiteral("startDate"), filter.startDate);
    wireAddOptional(query, QStringLiteral("expiryDate"), filter.endDate);
    wireAdd(query, QStringLiteral("kasaId"), filter.kasaId);
    wireAdd(query, QStringLiteral("bankaId"), filter.bankaId);
    wireAdd(query, QStringLiteral("bankaHesapId"), filter.bankaHesapId);
    wireAdd(query, QStringLiteral("staffId"), filter.staffId);
    wireAdd(query, QStringLiteral("yon"), filter.yon);
    wireAdd(query, QStringLiteral("source"), filter.source);
    wireAdd(query, QStringLiteral("orderBy"), wireOrder(filter.ascending));
    wireAdd(query, QStringLiteral("skip"), QString::number(filter.window.skip));
    wireAdd(query, QStringLiteral("limit"), QString::number(filter.window.limit));
    wireAdd(query, QStringLiteral("type"), QString(QLatin1String("")));
    wireAdd(query, QStringLiteral("branch"), filter.branch);
    wireAdd(query, QStringLiteral("extraKaynak"), filter.extraKaynak);
    return query;
}

WireQuery salesQuery(const SalesQuery &filter)
{
    WireQuery query;
    wireAdd(query, QStringLiteral("sistemKayitlariGizle"), QStringLiteral("ok"));
    wireAdd(query, QStringLiteral("startDate"), filter.startDate);
    wireAdd(query, QStringLiteral("expiryDate"), filter.endDate);
    wireAdd(query, QStringLiteral("staffId"), filter.staffId);
    wireAdd(query, QStringLiteral("orderBy"), wireOrder(filter.ascending));
    wireAdd(query, QStringLiteral("skip"), QString::number(filter.window.skip));
    wireAdd(query, QStringLiteral("limit"), QString::number(filter.window.limit));
    wireAdd(query, QStringLiteral("branch"), filter.branch);
    return query;
}

WireQuery vadeliAlacaklarQuery(const DatedBranchPage &page)
{
    WireQuery query;
    wireAdd(query, QStringLiteral("orderBy"), wireOrder(page.ascending));
    wireAdd(query, QStringLiteral("skip"), QString::number(page.window.skip));
    wireAdd(query, QStringLiteral("limit"), QString::number(page.window.limit));
    wireAdd(query, QStringLiteral("branch"), page.branch);
    wireAddOptional(query, QStringLiteral("startDate"), page.startDate);
    wireAddOptional(query, QStringLiteral("expiryDate"), page.endDate);
    return query;
}

namespace {

WireQuery wireMovementQuery(const MovementQuery &filter, const QString &accountKey)
{
    WireQuery query;
    wireAddWindow(query, filter.window);
    wireAddIfSet(query, QStringLiteral("branch"), filter.branch);
    wireAddIfSet(query, accountKey, filter.accountId);
    wireAddIfSet(query, QStringLiteral("direction"), filter.direction);
    wireAddIfSet(query, QStringLiteral("customername"), filter.customerName.trimmed());
    wireAddIfSet(query, QStringLiteral("startDate"), filter.startDate);
    wireAddIfSet(query, QStringLiteral("endDate"), filter.endDate);
    return query;
}

} // namespace

WireQuery kasaMovementQuery(const MovementQuery &query)
{
    return wireMovementQuery(query, QStringLiteral("kasaId"));
}

WireQuery bankMovementQuery(const MovementQuery &query)
{
    return wireMovementQuery(query, QStringLiteral("bankAccountId"));
}

core::OrderedJsonObject bankBody(const QString &branch, bool eft, const QString &name, bool pos)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), name);
    body.insert(QStringLiteral("eft"), eft);
    body.insert(QStringLiteral("pos"), pos);
    body.insert(QStringLiteral("branch"), wireTextOrNull(branch));
    return body;
}

core::OrderedJsonObject excelRowBody(const SpreadsheetRow &row)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), row.userId);
    body.insert(QStringLiteral("amount"), excelAmountText(row.amount));
    body.insert(QStringLiteral("kasaKayit"), false);
    body.insert(QStringLiteral("entegrasyonIdKullan"), row.useIntegrationId);
    body.insert(QStringLiteral("islemId"), row.islemId);
    return body;
}

} // namespace wire

} // namespace finans
