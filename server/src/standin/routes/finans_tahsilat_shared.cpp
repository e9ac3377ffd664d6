/*
 * Turns stored payments, instalments, orders and currencies into figures and JSON, and books,
 * links and cancels payments together with their ledger entries. Amounts are read from records as
 * whole kuruş, added up as qint64 and turned back into lira when a record or an answer is built.
 * Booking runs in steps: readCurrency, readSource and positiveAmount check the body, toMain
 * converts the amount, bookPayment stores the payment and its posting, and linkPayment ties its id
 * to an order or instalment. cancelPayment walks the same links and the same ledger source
 * backwards, so both sides have to agree on keys and units. IncomeKinds loads orders and links
 * once and then sorts many movements by what they were paid for.
 */
#include "standin/routes/finans_tahsilat_shared.h"

#include "core/session/permission_rule.h"
#include "standin/body_readers.h"
#include "standin/ledger.h"
#include "standin/ledger_queries.h"
#include "standin/texts.h"
#include "standin/wallet_ledger.h"
#include "standin/write_transaction.h"

#include <QLocale>
#include <QLoggingCategory>
#include <array>

namespace standin::tahsilat {

namespace {

Q_LOGGING_CATEGORY(lcTahsilat, "stravon.standin.finans.tahsilat")

constexpr int kMaxRecords = 100000;

// A missing record becomes an empty object, so the answer keeps the key and its type.
QJsonObject briefOf(const std::optional<Record> &record)
{
    return record ? record->toJson() : QJsonObject();
}

} // namespace

// Removed and cancelled records come back too, because nothing is filtered beyond the equals
// fields. Callers drop what they do not want to count or show.
QList<Record> listAll(const RequestContext &context, const QString &className,
                      const QJsonObject &equals)
{
    ListQuery query;
    query.equals = equals;
    query.limit = kMaxRecords;
    return context.store->list(context.accountNo, className, query);
}

// A malformed id, an unknown id and a removed record all give nullopt, so callers answer the three
// cases with the same refusal. The id is checked for its form before it reaches the store, as it
// may come straight from a request body.
std::optional<Record> liveRecord(const RequestContext &context, const QString &className,
                                 const QString &id)
{
    if (!isPlainId(id))
        return std::nullopt;
    std::optional<Record> record = context.store->get(context.accountNo, className, id);
    if (!record || record->fields.value(QStringLiteral("remove")).toBool(false))
        return std::nullopt;
    return record;
}

// A record without the flag counts as live.
bool isCancelled(const Record &record)
{
    return record.fields.value(QStringLiteral("cancel")).toBool(false);
}

// An amount that is missing or unreadable counts as 0, and an unreadable one is logged as well.
// One broken record therefore does not make a whole list or sum fail.
qint64 storedKurus(const Record &record, const QString &key)
{
    try {
        // The lower bound is opened to negative values, so that a stored negative amount is read
        // as it is and does not end up as 0.
        return optionalMoney(record.fields, key, {.minKurus = -kMaxMoneyKurus}).value_or(0);
    } catch (const Refusal &) {
        qCWarning(lcTahsilat) << "[finans] unreadable amount" << key << "in" << record.className
                              << record.objectId;
        return 0;
    }
}

std::optional<QDateTime> isoMoment(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    QDateTime moment = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    // Text that does not parse in the format with milliseconds gets a second try in the plain ISO
    // format.
    if (!moment.isValid())
        moment = QDateTime::fromString(value.toString(), Qt::ISODate);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

// Leaving the key out, or sending null, means "no date given" and the caller may choose a default.
// Anything else that does not parse, the empty string included, is refused, so a mistyped date is
// not silently replaced by that default.
std::optional<QDateTime> sentMoment(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    const std::optional<QDateTime> sent = isoMoment(value);
    if (!sent)
        throw Refusal(400, texts::dateMissing());
    return sent;
}

QString orderTitle(const RequestContext &context, const Record &order)
{
    const QString title = order.fields.value(QStringLiteral("title")).toString();
    if (!title.isEmpty())
        return title;
    // The pack's name is returned as soon as the pack exists, even when that name is empty. The
    // order's aciklama is reached when there is no such pack.
    if (const auto pack =
            context.store->get(context.accountNo, kUserPackClass,
                               order.fields.value(QStringLiteral("userPackId")).toString()))
        return pack->fields.value(QStringLiteral("packName")).toString();
    return order.fields.value(QStringLiteral("aciklama")).toString();
}

// Times go out in UTC with milliseconds: 12:00 at +03:00 is written as 09:00:00.000Z. isoMoment
// reads this form back on its first try.
QString isoText(const QDateTime &moment)
{
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

bool granted(const RequestContext &context, const QString &code)
{
    return core::modulePermissionGranted(context.caller.fields, kModule, code);
}

// Throws in place of returning a result, so call it before the first write of a request.
void requireGranted(const RequestContext &context, const QString &code)
{
    if (!granted(context, code))
        throw Refusal(403, kAuthError);
}

// Example: -123456 kuruş gives whole -1234 and part 56, which is shown as "-1.234,56 ₺". The kuruş
// part is padded to two digits, so 5 kuruş reads "0,05 ₺".
QString liraText(qint64 kurus)
{
    const qint64 whole = kurus / 100;
    const qint64 part = std::abs(kurus % 100);
    QString text = QLocale(QLocale::Turkish).toString(std::abs(whole)) + u',' +
                   QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'));
    // The sign comes from the full amount and not from the lira part: -50 kuruş has a whole part
    // of 0, and its minus would be lost.
    if (kurus < 0)
        text.prepend(u'-');
    return text + QStringLiteral(" ₺");
}

// ---- instalments ---------------------------------------------------------------------------

InstalmentFigures instalmentFigures(const Record &instalment)
{
    InstalmentFigures figures;
    figures.totalKurus = storedKurus(instalment, QStringLiteral("tutar"));
    figures.paidKurus = storedKurus(instalment, QStringLiteral("odenen"));
    // A readable vadeTarih wins. Otherwise the due date is counted in days from the creation of
    // the record: created on 1 March with dueDaysFromSeed 10, it is due on 11 March. With neither
    // field, due keeps its default value, and readers test isValid() before using it.
    if (const auto due = isoMoment(instalment.fields.value(QStringLiteral("vadeTarih"))))
        figures.due = *due;
    else if (instalment.fields.contains(QStringLiteral("dueDaysFromSeed")))
        figures.due = instalment.createdAt.addDays(
            instalment.fields.value(QStringLiteral("dueDaysFromSeed")).toInteger(0));
    return figures;
}

// The overdue sum is a part of the open sum and does not come on top of it. With 100.00 open since
// yesterday and 50.00 due tomorrow, openKurus is 15000 and overdueKurus is 10000.
OpenInstalments openInstalments(const QList<DatedInstalment> &instalments, const QDateTime &now)
{
    OpenInstalments open;
    for (const DatedInstalment &instalment : instalments) {
        if (isCancelled(instalment.record))
            continue;
        const InstalmentFigures &figures = instalment.figures;
        open.openKurus += figures.openKurus();
        // An instalment without a valid due date stays open but is not overdue, and one due
        // exactly at this moment is not overdue yet.
        if (figures.due.isValid() && figures.due < now)
            open.overdueKurus += figures.openKurus();
    }
    return open;
}

// For callers that hold plain records. The order of the list does not matter here, since the
// result is a pair of sums.
OpenInstalments openInstalments(const QList<Record> &instalments, const QDateTime &now)
{
    QList<DatedInstalment> dated;
    dated.reserve(instalments.size());
    for (const Record &instalment : instalments)
        dated.append({instalment, instalmentFigures(instalment)});
    return openInstalments(dated, now);
}

// The figures are worked out once per record before sorting and are returned along with it, so the
// comparison and the callers do not parse dates and amounts again.
QList<DatedInstalment> byDueMoment(QList<Record> instalments)
{
    QList<DatedInstalment> dated;
    dated.reserve(instalments.size());
    for (Record &instalment : instalments) {
        // The figures have to be read before the record is moved into the list on the next line.
        InstalmentFigures figures = instalmentFigures(instalment);
        dated.append({std::move(instalment), std::move(figures)});
    }
    // A stable sort leaves instalments with the same due moment in the order in which they were
    // passed in.
    std::stable_sort(dated.begin(), dated.end(),
                     [](const DatedInstalment &a, const DatedInstalment &b) {
                         return a.figures.due < b.figures.due;
                     });
    return dated;
}

// Takes the store and account number in place of a request context, so it also serves code that
// has no request at hand. Cancelled instalments are included.
QList<Record> memberInstalments(const RecordStore &store, const QString &accountNo,
                                const QString &memberId)
{
    ListQuery query;
    query.equals = {{QStringLiteral("userId"), memberId}};
    query.limit = kMaxRecords;
    return store.list(accountNo, kInstalmentClass, query);
}

QJsonObject openInstalmentFields(const NewInstalment &instalment)
{
    // The origin fields go in first, so the fixed fields below win when a key occurs in both.
    QJsonObject fields = instalment.origin;
    fields.insert(QStringLiteral("branchId"), instalment.branchId);
    fields.insert(QStringLiteral("userId"), instalment.memberId);
    fields.insert(QStringLiteral("tutar"), moneyToWire(instalment.amountKurus));
    fields.insert(QStringLiteral("odenen"), 0);
    fields.insert(QStringLiteral("vadeTarih"), isoText(instalment.due));
    fields.insert(QStringLiteral("aciklama"), instalment.description);
    fields.insert(QStringLiteral("ertelemeSayisi"), 0);
    // With an empty staffId the key is not written, and a staffId already present in origin stays.
    if (!instalment.staffId.isEmpty())
        fields.insert(QStringLiteral("staffId"), instalment.staffId);
    fields.insert(QStringLiteral("cancel"), false);
    return fields;
}

QJsonObject instalmentJson(const Record &instalment)
{
    return instalmentJson(DatedInstalment{instalment, instalmentFigures(instalment)});
}

// Starts from the stored record and then overwrites the computed fields, so other stored fields
// pass through to the client unchanged.
QJsonObject instalmentJson(const DatedInstalment &dated)
{
    const Record &instalment = dated.record;
    const InstalmentFigures &figures = dated.figures;
    QJsonObject json = instalment.toJson();
    // The relative due date is internal. Clients get the moment computed from it in vadeTarih.
    json.remove(QStringLiteral("dueDaysFromSeed"));
    // Without a valid due date the key is still sent, with null as its value.
    json.insert(QStringLiteral("vadeTarih"),
                figures.due.isValid() ? QJsonValue(isoText(figures.due)) : QJsonValue());
    json.insert(QStringLiteral("tutar"), moneyToWire(figures.totalKurus));
    json.insert(QStringLiteral("odenen"), moneyToWire(figures.paidKurus));
    // The paid amount is sent under two keys, odenen and paymentTotal. Both come from the same
    // figure and have to stay equal.
    json.insert(QStringLiteral("paymentTotal"), moneyToWire(figures.paidKurus));
    json.insert(QStringLiteral("kalanTutar"), moneyToWire(figures.openKurus()));
    const QJsonObject &fields = instalment.fields;
    // The fallback to aciklama applies when description is missing or not a string. An empty
    // description is a string and is kept.
    json.insert(QStringLiteral("description"),
                fields.value(QStringLiteral("description"))
                    .toString(fields.value(QStringLiteral("aciklama")).toString()));
    json.insert(QStringLiteral("ertelemeSayisi"),
                fields.value(QStringLiteral("ertelemeSayisi")).toInt(0));
    json.insert(QStringLiteral("cancel"), isCancelled(instalment));
    return json;
}

// ---- orders --------------------------------------------------------------------------------

OrderFigures orderFigures(const RequestContext &context, const Record &order)
{
    // Example: a sale debited with 100000 kuruş, 20000 credited on the sale itself and a live link
    // of 30000 give a total of 100000 and a paid sum of 50000.
    OrderFigures figures;
    const QString userPackId = order.fields.value(QStringLiteral("userPackId")).toString();
    const QString source = ledger::sourceOf(kUserPackClass, userPackId);
    // A sale debits its price in the main currency: that is the order's total. Collections taken
    // at the sale are payments linked to the order; credits booked on the sale itself (by earlier
    // versions of the stand-in) count as paid too.
    const qint64 debited = userPackId.isEmpty()
                               ? 0
                               : ledger::sourceTotalKurus(*context.store, context.accountNo, source,
                                                          ledger::Direction::Debit);
    // Without a pack, or when the ledger holds no debit for it, the order's own tutar is the
    // total.
    figures.totalKurus = debited > 0 ? debited : storedKurus(order, QStringLiteral("tutar"));
    if (!userPackId.isEmpty())
        figures.paidKurus = ledger::sourceTotalKurus(*context.store, context.accountNo, source,
                                                     ledger::Direction::Credit);
    // bookPayment posts its credit under the payment's own source, not under that of the pack. A
    // linked payment is therefore not part of the credit sum above and is not counted twice.
    for (const Record &link : liveLinks(context, QStringLiteral("orderId"), order.objectId))
        figures.paidKurus += link.fields.value(QStringLiteral("amountKurus")).toInteger();
    // This is the part of the order still to come through live instalments, kept apart from the
    // paid sum. An instalment of 300.00 with 100.00 paid adds 20000 kuruş.
    for (const Record &instalment :
         listAll(context, kInstalmentClass, {{QStringLiteral("orderId"), order.objectId}})) {
        if (!isCancelled(instalment))
            figures.scheduledKurus += instalmentFigures(instalment).openKurus();
    }
    return figures;
}

// ---- currencies and sources ------------------------------------------------------------------

namespace {

// The catalogue's currencies in the other languages: ISO code, then the Azerbaijani, English and
// Arabic names.
struct CurrencyNames
{
    // Upper-case code. currencyName raises the stored code to upper case before comparing, so
    // entries written in lower case here would not match.
    const char16_t *code;
    Translations names;
};
// The array size has to be raised together with the rows, because an extra row does not compile
// otherwise.
constexpr std::array<CurrencyNames, 9> kCurrencyNames{{
    {u"TRY", {u"Türk Lirəsi", u"Turkish Lira", u"الليرة التركية"}},
    {u"USD", {u"ABŞ Dolları", u"US Dollar", u"الدولار الأمريكي"}},
    {u"EUR", {u"Avro", u"Euro", u"اليورو"}},
    {u"GBP", {u"İngilis Funt Sterlinqi", u"British Pound", u"الجنيه الإسترليني"}},
    {u"CHF", {u"İsveçrə Frankı", u"Swiss Franc", u"الفرنك السويسري"}},
    {u"AZN", {u"Azərbaycan Manatı", u"Azerbaijani Manat", u"المانات الأذربيجاني"}},
    {u"SAR", {u"Səudiyyə Ərəbistanı Rialı", u"Saudi Riyal", u"الريال السعودي"}},
    {u"JPY", {u"Yapon Yeni", u"Japanese Yen", u"الين الياباني"}},
    {u"RUB", {u"Rusiya Rublu", u"Russian Ruble", u"الروبل الروسي"}},
}};

} // namespace

// A stored code of "usd" finds the "USD" row. A currency whose code is not in the table keeps its
// stored name in every language.
QString currencyName(const Record &currency, const QString &langCode)
{
    const QString stored = currency.fields.value(QStringLiteral("name")).toString();
    const QString code = currency.fields.value(QStringLiteral("code")).toString().toUpper();
    for (const CurrencyNames &currencyNames : kCurrencyNames) {
        if (code == QString::fromUtf16(currencyNames.code))
            return currencyNames.names.in(langCode, stored);
    }
    return stored;
}

QJsonObject currencyJson(const Record &currency, const QString &langCode)
{
    return withCurrencyNames(currency.toJson(), currency, langCode);
}

// The target object is passed in separately from the currency, so the currency's keys can be added
// to an object that is not the currency record itself. Keys of the same name in it are
// overwritten.
QJsonObject withCurrencyNames(QJsonObject json, const Record &currency, const QString &langCode)
{
    const QJsonObject &fields = currency.fields;
    json.insert(QStringLiteral("currencyName"), currencyName(currency, langCode));
    json.insert(QStringLiteral("currencyIcon"), fields.value(QStringLiteral("icon")).toString());
    json.insert(QStringLiteral("mainCurrency"),
                fields.value(QStringLiteral("birincil")).toBool(false));
    // Both rates are copied as stored, without conversion. Inserting an undefined value into a
    // QJsonObject removes the key, so a currency without a rate is sent without that field.
    json.insert(QStringLiteral("exchangeRate"), fields.value(QStringLiteral("alisKur")));
    json.insert(QStringLiteral("satisExchangeRate"), fields.value(QStringLiteral("satisKur")));
    return json;
}

QJsonArray activeCurrencies(const RequestContext &context)
{
    QJsonArray list;
    for (const Record &record : listAll(context, kCurrencyClass)) {
        if (record.fields.value(QStringLiteral("remove")).toBool(false) ||
            !record.fields.value(QStringLiteral("aktif")).toBool(false))
            continue;
        // Prepending puts the main currency at the head of the list, while the others keep the
        // order of the store.
        if (record.fields.value(QStringLiteral("birincil")).toBool(false))
            list.prepend(currencyJson(record, context.langCode));
        else
            list.append(currencyJson(record, context.langCode));
    }
    return list;
}

// Returns nullopt when no currency is flagged birincil, so callers have to cope with an account
// that has no main currency.
std::optional<Record> mainCurrency(const RequestContext &context)
{
    for (const Record &record : listAll(context, kCurrencyClass)) {
        if (record.fields.value(QStringLiteral("birincil")).toBool(false))
            return record;
    }
    return std::nullopt;
}

EntryCurrency readCurrency(const RequestContext &context, const QJsonObject &body)
{
    EntryCurrency entry;
    entry.currencyId = body.value(QStringLiteral("currencyId")).toString();
    // A body without a currency means the main one. When the account has none, currencyId stays
    // empty and the entry is still returned.
    if (entry.currencyId.isEmpty()) {
        if (const auto main = mainCurrency(context))
            entry.currencyId = main->objectId;
        return entry;
    }
    // An unknown, a removed and an inactive currency all get the same refusal.
    const std::optional<Record> currency = liveRecord(context, kCurrencyClass, entry.currencyId);
    if (!currency || !currency->fields.value(QStringLiteral("aktif")).toBool(false))
        throw Refusal(400, texts::currencyNotFound());
    // For the main currency the rate keeps the default of EntryCurrency, and a kurDeger in the
    // body is ignored. For a foreign currency the body must carry the rate: the rates stored on
    // the currency are not used in its place.
    if (!currency->fields.value(QStringLiteral("birincil")).toBool(false)) {
        const std::optional<qint64> sent = readRate(body.value(QStringLiteral("kurDeger")));
        if (!sent)
            throw Refusal(400, texts::foreignRateMissing());
        entry.rate = *sent;
    }
    return entry;
}

// Returns the rate as an integer scaled by kRateScale, or nullopt for whatever is not a positive
// decimal number. The digits are read as text, so a rate sent as a string does not pass through
// floating point.
std::optional<qint64> readRate(const QJsonValue &value)
{
    QString text;
    if (value.isString())
        text = value.toString().trimmed();
    else if (value.isDouble())
        text = QString::number(value.toDouble(), 'f', 6);
    else
        return std::nullopt;
    // Only a point separates the decimals. "32,5" has no point, is taken as the whole part and
    // fails the digit check below.
    const qsizetype point = text.indexOf(u'.');
    const QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // Trailing zeros are cut before the length is checked, so "32.5000000" passes although it has
    // seven decimals.
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    const auto digits = [](const QString &part) {
        return std::all_of(part.cbegin(), part.cend(),
                           [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // Both parts empty, as in "" or ".", is refused, while ".5" and "5." are accepted. A sign is
    // not a digit, so "-1" and "+1" fail. The size limits keep the integer parsing below well
    // inside qint64.
    if ((whole.isEmpty() && fraction.isEmpty()) || !digits(whole) || !digits(fraction) ||
        whole.size() > 9 || fraction.size() > 6)
        return std::nullopt;
    qint64 scaled = whole.isEmpty() ? 0 : whole.toLongLong() * kRateScale;
    // The fraction is padded on the right to six digits: "32.5" leaves "5", which becomes "500000"
    // and adds 500000 to 32 times kRateScale. Without the padding, ".5" and ".000005" would give
    // the same number.
    if (!fraction.isEmpty())
        scaled += fraction.leftJustified(6, u'0').toLongLong();
    // A rate of zero is refused, since it would turn every foreign amount into nothing.
    if (scaled <= 0)
        return std::nullopt;
    return scaled;
}

qint64 toMain(qint64 entryKurus, qint64 rateScaled)
{
    // The product of two 64-bit values may not fit into 64 bits, so it is formed in 128 bits and
    // narrowed after the range check.
    const __int128 product = static_cast<__int128>(entryKurus) * rateScaled;
    const __int128 half = kRateScale / 2;
    // Rounds halves away from zero. Integer division cuts towards zero, so negative amounts are
    // negated, rounded and negated back. 1001 kuruş at a rate of 1.5 is 1501.5 and becomes 1502,
    // and -1001 becomes -1502, so an amount and its reversal cancel out exactly.
    const __int128 rounded =
        product >= 0 ? (product + half) / kRateScale : -((-product + half) / kRateScale);
    if (rounded > kMaxMoneyKurus || rounded < -kMaxMoneyKurus)
        throw Refusal(400, QStringLiteral("Tutar çok büyük."));
    return static_cast<qint64>(rounded);
}

// Fills in registerId for cash or accountId for the bank types, not both. postingPayment and
// bookPayment rely on that when they pick the field by type.
Source readSource(const RequestContext &context, const QJsonObject &body, const QString &branchId)
{
    Source source;
    source.type = body.value(QStringLiteral("sourceType")).toString();
    // A register or account without a branch serves every branch. One with a branch must match the
    // branch of the payment.
    const auto ownerFits = [&branchId](const Record &record) {
        const QString owner = record.fields.value(QStringLiteral("branchId")).toString();
        return owner.isEmpty() || owner == branchId;
    };
    if (source.type == QLatin1String("nakit")) {
        source.registerId = body.value(QStringLiteral("kasaId")).toString();
        if (source.registerId.isEmpty())
            throw Refusal(400, QStringLiteral("Kasa seçin."));
        // A register that is unknown, removed or owned by another branch gets the same answer.
        const std::optional<Record> kasa = liveRecord(context, kRegisterClass, source.registerId);
        if (!kasa || !ownerFits(*kasa))
            throw Refusal(400, texts::registerOfOtherBranch());
        return source;
    }
    if (source.type == QLatin1String("kk") || source.type == QLatin1String("eft")) {
        source.accountId = body.value(QStringLiteral("hesapId")).toString();
        if (source.accountId.isEmpty())
            throw Refusal(400, QStringLiteral("Banka ve hesap seçin."));
        const std::optional<Record> account = liveRecord(context, kAccountClass, source.accountId);
        if (!account || !ownerFits(*account))
            throw Refusal(400, texts::bankAccountOfOtherBranch());
        // Card payments need an account flagged pos and transfers one flagged eft. A flag that is
        // missing counts as not set.
        const QString fit =
            source.type == QLatin1String("kk") ? QStringLiteral("pos") : QStringLiteral("eft");
        if (!account->fields.value(fit).toBool(false))
            throw Refusal(400, texts::bankAccountNotForPaymentType());
        return source;
    }
    // A missing sourceType is read as an empty string and ends here as well.
    throw Refusal(400, texts::paymentTypeInvalid());
}

// The ledger has its own words for the source: "nakit" becomes "cash", while "kk" and "eft" stay
// as they are. Note that paymentJson answers differently, with "bank" and an extraType.
QJsonObject postingPayment(const Source &source)
{
    if (source.type == QLatin1String("nakit"))
        return {{QStringLiteral("source"), QStringLiteral("cash")},
                {QStringLiteral("kasaId"), source.registerId}};
    return {{QStringLiteral("source"), source.type},
            {QStringLiteral("bankAccountId"), source.accountId}};
}

// Negative amounts are let through the parser on purpose, so they get the notPositive message and
// not the one about two decimals. Zero is refused in the same way.
qint64 positiveAmount(const QJsonObject &body, const QString &key, const QString &notPositive)
{
    const qint64 kurus = requireMoney(
        body, key, {.minKurus = -kMaxMoneyKurus, .refusal = texts::amountNotTwoDecimals()});
    if (kurus <= 0)
        throw Refusal(400, notPositive);
    return kurus;
}

// ---- payments --------------------------------------------------------------------------------

QList<Record> liveLinks(const RequestContext &context, const QString &key, const QString &id)
{
    // The key names the link field to match: "orderId" finds what was paid on an order,
    // "paymentId" finds what a payment settled.
    QList<Record> links = listAll(context, kLinkClass, {{key, id}});
    links.removeIf(isCancelled);
    return links;
}

QDateTime paymentMoment(const Record &payment)
{
    // Example: without a readable tarih, a payment created on 10 May with daysBeforeSeed 3 is
    // dated 7 May. With neither field, it is dated at its creation.
    if (const auto moment = isoMoment(payment.fields.value(QStringLiteral("tarih"))))
        return *moment;
    // A seeded payment is dated relative to its seeding.
    return payment.createdAt.addDays(
        -payment.fields.value(QStringLiteral("daysBeforeSeed")).toInteger(0));
}

// Every payment costs several store reads, for its register or account, branch, currency, member,
// staff and links, so long lists should be paged before this is called.
QJsonObject paymentJson(const RequestContext &context, const Record &payment)
{
    const QJsonObject &fields = payment.fields;
    QJsonObject json = payment.toJson();
    json.remove(QStringLiteral("daysBeforeSeed"));
    const QString sourceType = fields.value(QStringLiteral("sourceType")).toString();
    const qint64 mainKurus = storedKurus(payment, QStringLiteral("meblag"));
    // meblag is the amount in the main currency and total the amount in the currency it was
    // entered in. A payment without total is shown with its main amount.
    const qint64 totalKurus = fields.contains(QStringLiteral("total"))
                                  ? storedKurus(payment, QStringLiteral("total"))
                                  : mainKurus;
    json.insert(QStringLiteral("total"), moneyToWire(totalKurus));
    json.insert(QStringLiteral("tarih"), isoText(paymentMoment(payment)));
    json.insert(QStringLiteral("note"), fields.value(QStringLiteral("aciklama")).toString());
    json.insert(QStringLiteral("cancel"), isCancelled(payment));
    json.insert(QStringLiteral("isSystemRecord"),
                fields.value(QStringLiteral("isSystemRecord")).toBool(false));
    // Cash payments answer with the register, and "kk" and "eft" with the bank account. For
    // another source type none of these keys is added.
    if (sourceType == QLatin1String("nakit")) {
        json.insert(QStringLiteral("source"), QStringLiteral("cash"));
        json.insert(QStringLiteral("kasa"),
                    briefOf(liveRecord(context, kRegisterClass,
                                       fields.value(QStringLiteral("kasaId")).toString())));
    } else if (sourceType == QLatin1String("kk") || sourceType == QLatin1String("eft")) {
        const QString accountId = fields.value(QStringLiteral("hesapId")).toString();
        json.insert(QStringLiteral("source"), QStringLiteral("bank"));
        json.insert(QStringLiteral("extraType"), sourceType == QLatin1String("kk")
                                                     ? QStringLiteral("pos")
                                                     : QStringLiteral("eft"));
        json.insert(QStringLiteral("bankAccountId"), accountId);
        json.insert(QStringLiteral("bankahesap"),
                    briefOf(liveRecord(context, kAccountClass, accountId)));
    }
    // Branch, currency, member and staff are read without the check for removal that liveRecord
    // makes, so a payment can still show them after they were removed. A removed register or
    // account shows as an empty object.
    json.insert(QStringLiteral("sube"),
                briefOf(context.store->get(context.accountNo, kBranchClass,
                                           fields.value(QStringLiteral("branchId")).toString())));
    const QString currencyId = fields.value(QStringLiteral("currencyId")).toString();
    const std::optional<Record> currency =
        currencyId.isEmpty() ? mainCurrency(context)
                             : context.store->get(context.accountNo, kCurrencyClass, currencyId);
    if (currency)
        json.insert(QStringLiteral("parabirimi"), currencyJson(*currency, context.langCode));
    const QString memberId = fields.value(QStringLiteral("userId")).toString();
    if (const auto member = memberId.isEmpty()
                                ? std::nullopt
                                : context.store->get(context.accountNo, kUserClass, memberId)) {
        // The member is reduced to these few fields, so the rest of the user record does not go
        // out with each payment.
        const QJsonObject &m = member->fields;
        json.insert(
            QStringLiteral("cari"),
            QJsonObject{
                {QStringLiteral("__className"), kUserClass},
                {QStringLiteral("objectId"), member->objectId},
                {QStringLiteral("isCompany"), m.value(QStringLiteral("isCompany")).toBool(false)},
                {QStringLiteral("companyName"),
                 m.value(QStringLiteral("companyName"))
                     .toString(m.value(QStringLiteral("uname")).toString())},
                {QStringLiteral("nameSurname"), m.value(QStringLiteral("nameSurname"))}});
    }
    const QString staffId = fields.value(QStringLiteral("staffId")).toString();
    if (const auto staff = staffId.isEmpty()
                               ? std::nullopt
                               : context.store->get(context.accountNo, kUserClass, staffId)) {
        json.insert(QStringLiteral("olusturan"),
                    QJsonObject{{QStringLiteral("__className"), kUserClass},
                                {QStringLiteral("objectId"), staff->objectId},
                                {QStringLiteral("nameSurname"),
                                 staff->fields.value(QStringLiteral("nameSurname"))}});
    }
    const QString taksitId = fields.value(QStringLiteral("taksitId")).toString();
    if (!taksitId.isEmpty())
        json.insert(QStringLiteral("taksit"),
                    QJsonObject{{QStringLiteral("__className"), kInstalmentClass},
                                {QStringLiteral("objectId"), taksitId}});

    // Links: cancelled ones stay on a cancelled payment, so that it still shows what it paid.
    QList<Record> links =
        listAll(context, kLinkClass, {{QStringLiteral("paymentId"), payment.objectId}});
    if (!isCancelled(payment))
        links.removeIf(isCancelled);
    QJsonArray orderLinks;
    QJsonArray instalmentLinks;
    for (const Record &link : links) {
        // This is the linked amount in the currency of the payment, while the instalment and order
        // figures next to it are in the main currency.
        const qint64 entry = link.fields.value(QStringLiteral("entryKurus")).toInteger();
        const QString linkTaksit = link.fields.value(QStringLiteral("taksitId")).toString();
        const QString linkOrder = link.fields.value(QStringLiteral("orderId")).toString();
        // A link carrying both ids is listed under its instalment alone, so it does not show up
        // twice.
        if (!linkTaksit.isEmpty()) {
            const auto instalment =
                context.store->get(context.accountNo, kInstalmentClass, linkTaksit);
            // A link whose instalment no longer exists is left out, and the order branch below
            // does the same.
            if (!instalment)
                continue;
            const QJsonObject shown = instalmentJson(*instalment);
            instalmentLinks.append(QJsonObject{
                {QStringLiteral("taksitId"), linkTaksit},
                {QStringLiteral("vadeTarih"), shown.value(QStringLiteral("vadeTarih"))},
                {QStringLiteral("tutar"), shown.value(QStringLiteral("tutar"))},
                {QStringLiteral("amount"), moneyToWire(entry)},
                {QStringLiteral("kalanTutar"), shown.value(QStringLiteral("kalanTutar"))},
                {QStringLiteral("description"), shown.value(QStringLiteral("description"))}});
        } else if (!linkOrder.isEmpty()) {
            const auto order = context.store->get(context.accountNo, kOrderClass, linkOrder);
            if (!order)
                continue;
            // The figures are computed at the time of the request, so the remainder is what is
            // open now and not what was open when the payment was made.
            const OrderFigures figures = orderFigures(context, *order);
            orderLinks.append(QJsonObject{
                {QStringLiteral("orderId"), linkOrder},
                {QStringLiteral("orderTarih"), isoText(order->createdAt)},
                {QStringLiteral("orderTotal"), moneyToWire(figures.totalKurus)},
                {QStringLiteral("amount"), moneyToWire(entry)},
                {QStringLiteral("remainder"), moneyToWire(figures.remainderKurus())},
                {QStringLiteral("orderTitle"),
                 order->fields.value(QStringLiteral("title"))
                     .toString(order->fields.value(QStringLiteral("aciklama")).toString())}});
        }
    }
    json.insert(QStringLiteral("orderbaglantilari"), orderLinks);
    json.insert(QStringLiteral("taksitbaglantilari"), instalmentLinks);
    return json;
}

// Writes two records that belong together, the payment and its ledger posting. The caller supplies
// the transaction and has already checked the booking, as nothing is validated here. The returned
// record carries the id that linkPayment needs.
Record bookPayment(const RequestContext &context, const WriteTransaction &transaction,
                   const PaymentBooking &booking)
{
    RecordStore &store = *context.store;
    const QString &tenant = context.accountNo;
    // The id is made up front, so the payment record and the source of its ledger posting carry
    // the same one. cancelPayment finds the posting through it.
    const QString paymentId = RecordStore::newObjectId();
    // Both amounts are stored: an entry of 100.00 at a rate of 32.5 has total 100 and meblag 3250.
    // The conversion is the caller's work, and here the two amounts are taken as given.
    QJsonObject payment{
        {QStringLiteral("direction"),
         booking.collection ? QStringLiteral("in") : QStringLiteral("out")},
        {QStringLiteral("type"),
         booking.collection ? QStringLiteral("tahsilat") : QStringLiteral("odeme")},
        {QStringLiteral("branchId"), booking.branchId},
        {QStringLiteral("userId"), booking.memberId},
        {QStringLiteral("sourceType"), booking.source.type},
        {QStringLiteral("meblag"), moneyToWire(booking.mainKurus)},
        {QStringLiteral("total"), moneyToWire(booking.entryKurus)},
        {QStringLiteral("currencyId"), booking.currencyId},
        {QStringLiteral("kurDeger"),
         QString::number(double(booking.rateScaled) / kRateScale, 'f', 6)},
        {QStringLiteral("kurAlisSatis"), booking.kurAlisSatis},
        {QStringLiteral("tarih"), isoText(booking.moment)},
        {QStringLiteral("aciklama"), booking.aciklama},
        {QStringLiteral("evrakNo"), QString()},
        {QStringLiteral("staffId"), context.caller.objectId},
        {QStringLiteral("cancel"), false},
        {QStringLiteral("isSystemRecord"), false},
    };
    // Every type other than cash is treated as a bank payment, so the source should be one that
    // readSource has accepted.
    if (booking.source.type == QLatin1String("nakit"))
        payment.insert(QStringLiteral("kasaId"), booking.source.registerId);
    else
        payment.insert(QStringLiteral("hesapId"), booking.source.accountId);
    // The extra fields go in last and replace a fixed field of the same name.
    for (auto it = booking.extra.begin(); it != booking.extra.end(); ++it)
        payment.insert(it.key(), it.value());
    const Record stored = store.create(tenant, kPaymentClass, payment, paymentId);

    // Money collected is a credit for the member and money paid out is a debit. The ledger gets
    // the amount in the main currency, whatever currency was entered.
    ledger::Posting posting =
        ledger::posting(booking.collection ? ledger::Direction::Credit : ledger::Direction::Debit,
                        booking.collection ? QStringLiteral("tahsilat") : QStringLiteral("odeme"),
                        booking.mainKurus,
                        {.memberId = booking.memberId,
                         .branchId = booking.branchId,
                         .date = booking.moment,
                         .source = ledger::sourceOf(kPaymentClass, paymentId)});
    posting.payment = postingPayment(booking.source);
    ledger::append(store, transaction, tenant, posting);
    return stored;
}

// The target names what is paid, in "orderId" or "taksitId". Writing the link does not touch the
// instalment's odenen. cancelPayment later subtracts amountKurus from it, so whoever links an
// instalment has to raise odenen by that same main-currency amount.
void linkPayment(const RequestContext &context, const QString &paymentId, const QString &memberId,
                 const QJsonObject &target, qint64 mainKurus, qint64 entryKurus)
{
    QJsonObject fields = target;
    fields.insert(QStringLiteral("paymentId"), paymentId);
    fields.insert(QStringLiteral("userId"), memberId);
    // The main-currency amount feeds the sums in orderFigures and cancelPayment, and entryKurus is
    // what paymentJson shows. Swapping the two would distort the figures of foreign payments.
    fields.insert(QStringLiteral("amountKurus"), mainKurus);
    fields.insert(QStringLiteral("entryKurus"), entryKurus);
    fields.insert(QStringLiteral("cancel"), false);
    context.store->create(context.accountNo, kLinkClass, fields);
}

QJsonArray logsOf(const RequestContext &context, const QString &targetId)
{
    QJsonArray logs;
    for (const Record &log : listAll(context, kLogClass, {{QStringLiteral("targetId"), targetId}}))
        logs.append(log.toJson());
    return logs;
}

// The staff name is copied into the entry, so the log keeps the name as it was when the entry was
// written.
void writeLog(const RequestContext &context, const QString &targetId, const QString &message)
{
    context.store->create(
        context.accountNo, kLogClass,
        {{QStringLiteral("targetId"), targetId},
         {QStringLiteral("message"), message},
         {QStringLiteral("staffId"), context.caller.objectId},
         {QStringLiteral("staffName"),
          context.caller.fields.value(QStringLiteral("nameSurname")).toString()}});
}

// Undoes a payment in the wallet, on its links and instalments, in the ledger and on the payment
// record. These writes depend on each other and belong in the one transaction that the caller
// passes in.
void cancelPayment(const RequestContext &context, const WriteTransaction &transaction,
                   const Record &payment, const QString &reason)
{
    RecordStore &store = *context.store;
    const QString &tenant = context.accountNo;
    // The wallet side of a load or a transfer goes with it (or refuses, before any write, when
    // the loaded credit has been spent).
    wallet::cancelBySource(store, transaction, tenant,
                           ledger::sourceOf(kPaymentClass, payment.objectId));
    // Only live links are visited, so a link cancelled before does not lower its instalment a
    // second time.
    for (const Record &link : liveLinks(context, QStringLiteral("paymentId"), payment.objectId)) {
        store.update(tenant, kLinkClass, link.objectId, {{QStringLiteral("cancel"), true}});
        const QString taksitId = link.fields.value(QStringLiteral("taksitId")).toString();
        // A link to an order needs no further write, because orderFigures adds up live links when
        // it is asked.
        if (taksitId.isEmpty())
            continue;
        const auto instalment = store.get(tenant, kInstalmentClass, taksitId);
        if (!instalment)
            continue;
        // Example: with 300.00 paid so far and a link of 10000 kuruş, odenen goes back to 200.00.
        // The result is held at 0 or above when it is written.
        const qint64 paid = storedKurus(*instalment, QStringLiteral("odenen")) -
                            link.fields.value(QStringLiteral("amountKurus")).toInteger();
        store.update(tenant, kInstalmentClass, taksitId,
                     {{QStringLiteral("odenen"), moneyToWire(std::max<qint64>(0, paid))}});
        // This entry is stored under the instalment's id and the one at the end under the
        // payment's id, so logsOf shows each of them its own history.
        writeLog(context, taksitId,
                 QStringLiteral("Ödeme iptal edildi, taksite %1 geri yazıldı.")
                     .arg(liraText(link.fields.value(QStringLiteral("amountKurus")).toInteger())));
    }
    // The source must be built exactly as in bookPayment, or the posting would not be found.
    ledger::cancelBySource(store, transaction, tenant,
                           ledger::sourceOf(kPaymentClass, payment.objectId));
    QJsonObject changes{{QStringLiteral("cancel"), true},
                        {QStringLiteral("cancelledAt"), isoText(QDateTime::currentDateTimeUtc())},
                        {QStringLiteral("cancelledBy"), context.caller.objectId}};
    if (!reason.isEmpty())
        changes.insert(QStringLiteral("cancelMessage"), reason);
    // Once the payment itself is marked as cancelled, paymentJson lists its cancelled links again.
    store.update(tenant, kPaymentClass, payment.objectId, changes);
    writeLog(context, payment.objectId, QStringLiteral("Ödeme iptal edildi."));
}

QDateTime movementMoment(const Record &movement)
{
    // A readable tarih wins, and paymentMoment then returns just that value.
    if (isoMoment(movement.fields.value(QStringLiteral("tarih"))))
        return paymentMoment(movement);
    // Months are taken off before days, and the order changes the result. Created on 31 March with
    // one month and two days to go back, a non-leap year gives 28 February and then 26 February.
    // Days first would give 28 February.
    return movement.createdAt
        .addMonths(-movement.fields.value(QStringLiteral("monthsBeforeSeed")).toInteger(0))
        .addDays(-movement.fields.value(QStringLiteral("daysBeforeSeed")).toInteger(0));
}

// ---- what a movement's income was for ---------------------------------------------------------

QString IncomeKind::category() const
{
    // Without an order the income is either an instalment or "diger". The order tests below run
    // from the most specific to the most general, and the first match decides.
    if (orderId.isEmpty())
        return instalmentId.isEmpty() ? QStringLiteral("diger") : QStringLiteral("taksit_odemesi");
    if (!gymPack.isEmpty())
        return QStringLiteral("paket");
    if (!cabinet.isEmpty())
        return QStringLiteral("dolap_kiralama");
    if (!dayPass.isEmpty())
        return QStringLiteral("gunluk_giris");
    // Wallet credit is tested before the direct kinds, and those before the plain market sale. A
    // market order whose direct is "qr" is therefore "mobil" and not "market_perakende".
    if (orderType == QLatin1String("credit"))
        return QStringLiteral("market_kredi_giris");
    if (direct == QLatin1String("qr"))
        return QStringLiteral("mobil");
    if (direct == QLatin1String("kart"))
        return QStringLiteral("kart");
    if (orderType == QLatin1String("market"))
        return QStringLiteral("market_perakende");
    return QStringLiteral("diger");
}

// Built on category(), so a market order that category() files under "mobil" or "kart" does not
// count as shop income.
bool IncomeKind::shop() const
{
    const QString kind = category();
    return kind == QLatin1String("market_perakende") || kind == QLatin1String("market_kredi_giris");
}

void IncomeKind::writeTo(QJsonObject &row) const
{
    // Empty texts are sent as null, so the row carries all seven keys whatever the kind is.
    const auto textOrNull = [](const QString &text) {
        return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
    };
    row.insert(QStringLiteral("orderId"), textOrNull(orderId));
    row.insert(QStringLiteral("odemePlani"), textOrNull(instalmentId));
    row.insert(QStringLiteral("ordergympack"), textOrNull(gymPack));
    row.insert(QStringLiteral("ordercabinetid"), textOrNull(cabinet));
    row.insert(QStringLiteral("ordergunlukgiris"), textOrNull(dayPass));
    row.insert(QStringLiteral("ordertype"), textOrNull(orderType));
    row.insert(QStringLiteral("direkuruntip"), textOrNull(direct));
}

// Loads the orders, instalments and live links once, so that of() can look them up in memory for
// each movement of a long report. The object is a snapshot: records written after it was built are
// not seen.
IncomeKinds::IncomeKinds(const RequestContext &context)
{
    for (const Record &record : listAll(context, kOrderClass))
        m_orders.insert(record.objectId, record);
    for (const Record &record : listAll(context, kInstalmentClass))
        m_instalments.insert(record.objectId, record);
    for (const Record &link : listAll(context, kLinkClass)) {
        if (!isCancelled(link))
            m_links[link.fields.value(QStringLiteral("paymentId")).toString()].append(link);
    }
}

// Looks for the purpose in a fixed order: the movement's own order, an instalment on the movement
// or its links, a linked order, and last the movement's own fields.
IncomeKind IncomeKinds::of(const Record &movement) const
{
    const QJsonObject &fields = movement.fields;
    const auto text = [](const QJsonObject &object, const char *key) {
        return object.value(QLatin1String(key)).toString();
    };
    const auto ofOrder = [this, &text](const QString &id) -> std::optional<IncomeKind> {
        const auto found = m_orders.constFind(id);
        // An empty or unknown order id gives nullopt, so the search goes on with the next place.
        if (id.isEmpty() || found == m_orders.constEnd())
            return std::nullopt;
        const QJsonObject &order = found->fields;
        IncomeKind kind;
        kind.orderId = id;
        kind.orderType = text(order, "type");
        kind.direct = text(order, "direkuruntip");
        // category() recognises a pack, locker or day pass by a field that is not empty. When the
        // order lacks the specific id, the order's own id takes its place, so a "paket" order
        // without userPackId is still reported as "paket".
        const auto orNil = [&id](const QString &value) { return value.isEmpty() ? id : value; };
        if (kind.orderType == QLatin1String("paket"))
            kind.gymPack = orNil(text(order, "userPackId"));
        else if (kind.orderType == QLatin1String("dolap"))
            kind.cabinet = orNil(text(order, "cabinetId"));
        else if (kind.orderType == QLatin1String("gunluk_giris"))
            kind.dayPass = orNil(text(order, "gunlukGirisId"));
        return kind;
    };

    if (const std::optional<IncomeKind> own = ofOrder(text(fields, "orderId")))
        return *own;
    // An instalment is paid on its own, whatever order it belongs to.
    IncomeKind kind;
    kind.instalmentId = text(fields, "taksitId");
    QString linkedOrder;
    // The first link that names an instalment or an order counts, and later ones do not replace
    // it. A movement without links gets an empty list here.
    for (const Record &link : m_links.value(movement.objectId)) {
        if (kind.instalmentId.isEmpty())
            kind.instalmentId = text(link.fields, "taksitId");
        if (linkedOrder.isEmpty())
            linkedOrder = text(link.fields, "orderId");
    }
    // orderId is left empty on this path, which is what makes category() answer "taksit_odemesi".
    if (!kind.instalmentId.isEmpty())
        return kind;
    if (const std::optional<IncomeKind> linked = ofOrder(linkedOrder))
        return *linked;

    const QString type = text(fields, "type");
    const QString saleId = text(fields, "saleId");
    // category() looks at the type fields only when there is an order id, so the movement's own id
    // stands in for one.
    kind.orderId = movement.objectId;
    if (text(fields, "source") == QLatin1String("market") || type == QLatin1String("market")) {
        // With a sale id, movements of the same sale share one orderId.
        if (!saleId.isEmpty())
            kind.orderId = saleId;
        kind.orderType = QStringLiteral("market");
    } else if (type == QLatin1String("cuzdan_yukleme")) {
        kind.orderType = QStringLiteral("credit");
    } else if (const QString rental = text(fields, "kiralamaId"); !rental.isEmpty()) {
        // A locker rental without an order gets the rental id as its cabinet, and category() then
        // answers "dolap_kiralama".
        kind.orderType = QStringLiteral("dolap");
        kind.cabinet = rental;
    } else if (!text(fields, "rfidKartUcretId").isEmpty()) {
        kind.direct = QStringLiteral("kart");
    } else if (!text(fields, "qrTanimId").isEmpty()) {
        kind.direct = QStringLiteral("qr");
    } else if (type == QLatin1String("paket")) {
        kind.orderType = type;
        kind.gymPack = movement.objectId;
    } else {
        // Nothing was recognised, so the borrowed id is taken back: category() gives "diger" and
        // writeTo sends null as the orderId.
        kind.orderId.clear();
    }
    return kind;
}

} // namespace standin::tahsilat
