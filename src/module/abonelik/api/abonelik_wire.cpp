#include "module/abonelik/api/abonelik_wire.h"

#include "module/abonelik/model/sale_plan.h"

#include <QUrl>

namespace abonelik {

QString encodeQuery(const WireQuery &query)
{
    // An empty value is sent as the key alone, as a missing one is.
    return core::encodeQuery(query, core::EmptyValue::bare);
}

QString endpointWithIds(const QString &endpoint, const QStringList &ids)
{
    QString result = endpoint;
    for (const QString &id : ids)
        result += u'/' + QString::fromLatin1(QUrl::toPercentEncoding(id));
    return result;
}

namespace wire {

namespace {

QJsonValue wireOptional(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

void wireAdd(WireQuery &query, const char *key, const std::optional<QString> &value)
{
    query.append(WireQueryItem{QString::fromLatin1(key), value});
}

void wireAddWindow(WireQuery &query, const ReportWindow &window)
{
    wireAdd(query, "limit", QString::number(window.limit));
    wireAdd(query, "skip", QString::number(window.skip));
}

// The keys shared by a sale and an upgrade from "invoiceType" on; `afterPackId` goes in between
// "packId" and "invoiceType" (the upgrade's "oldUserPackId").
void wireAddTerms(core::OrderedJsonObject &body, const PackageSaleTerms &terms,
                  const std::optional<QString> &afterPackId)
{
    body.insert(QStringLiteral("branch"), terms.branch);
    body.insert(QStringLiteral("packId"), terms.packId);
    if (afterPackId)
        body.insert(QStringLiteral("oldUserPackId"), *afterPackId);
    body.insert(QStringLiteral("invoiceType"), terms.invoiceType);
    body.insert(QStringLiteral("invoiceDate"), terms.invoiceDate);
    body.insert(QStringLiteral("invoiceNo"), terms.invoiceNo);
    body.insert(QStringLiteral("currencyId"), terms.currencyId);
    // The shortest decimal text with at least one decimal digit: 1500 goes as "1500.0".
    body.insert(QStringLiteral("price"), sale::planAmountText(terms.price));
    body.insert(QStringLiteral("startDate"), terms.startDate);
    body.insert(QStringLiteral("expiryDate"), terms.expiryDate);
    body.insert(QStringLiteral("creditCount"), terms.creditCount);
    body.insert(QStringLiteral("description"), terms.description);
    body.insert(QStringLiteral("payments"), terms.payments);
    body.insert(QStringLiteral("installments"), terms.installments);
    body.insert(QStringLiteral("freezeRight"), terms.freezeRight);
    body.insert(QStringLiteral("freezeDurationPerRight"), terms.freezeDurationPerRight);
    body.insert(QStringLiteral("salesRepresentativeId"), wireOptional(terms.salesRepresentativeId));
    body.insert(QStringLiteral("offerId"), wireOptional(terms.offerId));
    body.insert(QStringLiteral("packGroupId"), wireOptional(terms.packGroupId));
    // Both discount fields go as the form shows them: "1.500,00" and "10,00".
    body.insert(QStringLiteral("discountPrice"), terms.discountPrice.toString());
    body.insert(QStringLiteral("discountPercent"), wireOptional(terms.discountPercent));
}

core::OrderedJsonObject wireSingle(const char *key, const QJsonValue &value)
{
    core::OrderedJsonObject body;
    body.insert(QString::fromLatin1(key), value);
    return body;
}

} // namespace

QString moneyText(core::Money amount)
{
    const core::DecimalAmount decimal = amount.toDecimal();
    QString text = decimal.integerDigits + u'.' + decimal.fractionDigits;
    if (decimal.negative && !amount.isZero())
        text.prepend(u'-');
    return text;
}

QJsonValue moneyNumber(core::Money amount)
{
    // Whole kuruş counts divide exactly; the fraction is read back from the text so the number
    // and the text never disagree.
    const qint64 kurus = amount.kurus();
    if (kurus % 100 == 0)
        return QJsonValue(double(kurus / 100));
    return QJsonValue(moneyText(amount).toDouble());
}

QString isoText(const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    QString text = value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (value.timeSpec() == Qt::UTC)
        text += u'Z';
    return text;
}

WireQuery catalogueQuery(const CatalogueQuery &query)
{
    WireQuery result;
    wireAdd(result, "branch", query.branch);
    wireAdd(result, "type", query.type);
    wireAddWindow(result, query.window);
    return result;
}

WireQuery saleOfferQuery()
{
    WireQuery result;
    wireAdd(result, "branch", std::nullopt);
    return result;
}

WireQuery salePrepareQuery(const QString &packetId, const std::optional<QString> &branch,
                           const std::optional<QString> &targetUserId)
{
    WireQuery result;
    wireAdd(result, "packetId", packetId);
    wireAdd(result, "branch", branch);
    wireAdd(result, "targetUserId", targetUserId.value_or(QString()));
    return result;
}

WireQuery branchQuery(const std::optional<QString> &branch)
{
    WireQuery result;
    wireAdd(result, "branch", branch);
    return result;
}

WireQuery activeMembersQuery(const ActiveMembersQuery &query)
{
    WireQuery result;
    wireAddWindow(result, query.window);
    wireAdd(result, "branch", query.branch);
    wireAdd(result, "sorguTipi", query.sorguTipi);
    wireAdd(result, "paketIdList", query.paketIdList);
    wireAdd(result, "gender", query.gender);
    return result;
}

WireQuery runningLowQuery(const RunningLowQuery &query)
{
    WireQuery result;
    wireAddWindow(result, query.window);
    wireAdd(result, "gun", query.gun);
    wireAdd(result, "seans", query.seans);
    wireAdd(result, "branch", query.branch);
    wireAdd(result, "sorguTipi", query.sorguTipi);
    wireAdd(result, "paketIdList", query.paketIdList);
    return result;
}

WireQuery passiveMembersQuery(const PassiveMembersQuery &query)
{
    WireQuery result;
    wireAddWindow(result, query.window);
    wireAdd(result, "branch", query.branch);
    wireAdd(result, "sorguTipi", query.sorguTipi);
    wireAdd(result, "paketIdList", query.paketIdList);
    wireAdd(result, "dayLimit",
            query.dayLimit ? std::optional<QString>(QString::number(*query.dayLimit))
                           : std::nullopt);
    return result;
}

WireQuery activeFreezesQuery(const std::optional<QString> &branch, const ReportWindow &window)
{
    WireQuery result;
    wireAddWindow(result, window);
    wireAdd(result, "branch", branch);
    return result;
}

WireQuery packageSalesQuery(const PackageSalesQuery &query)
{
    WireQuery result;
    wireAdd(result, "sistemKayitlariGizle", QStringLiteral("ok"));
    wireAdd(result, "startDate", isoText(query.startDate));
    wireAdd(result, "expiryDate", isoText(query.expiryDate));
    wireAdd(result, "staffId", query.staffId);
    wireAdd(result, "orderBy", query.ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    wireAdd(result, "skip", QString::number(query.window.skip));
    wireAdd(result, "limit", QString::number(query.window.limit));
    wireAdd(result, "branch", query.branch);
    return result;
}

WireQuery dateRangeQuery(const DateRangeReport &report, bool emptyPaketIdList)
{
    WireQuery result;
    wireAddWindow(result, report.window);
    wireAdd(result, "branch", report.branch);
    if (emptyPaketIdList)
        wireAdd(result, "paketIdList", QStringLiteral("[]"));
    wireAdd(result, "startDate", report.startDate);
    wireAdd(result, "expiryDate", report.expiryDate);
    return result;
}

core::OrderedJsonObject restoreBody(const QString &packageId)
{
    return wireSingle("id", packageId);
}

core::OrderedJsonObject saleStatusBody(bool status)
{
    return wireSingle("status", status);
}

core::OrderedJsonObject priceUpdateBody(core::Money price, const QString &tax)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("price"), moneyNumber(price));
    body.insert(QStringLiteral("tax"), tax);
    return body;
}

core::OrderedJsonObject saleBody(const PackageSale &sale)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("aktifLeadId"), wireOptional(sale.aktifLeadId));
    body.insert(QStringLiteral("yeniLeadKategoriId"), wireOptional(sale.yeniLeadKategoriId));
    wireAddTerms(body, sale.terms, std::nullopt);
    if (sale.sanalPosData)
        body.insert(QStringLiteral("sanalPosData"), *sale.sanalPosData);
    else
        body.insert(QStringLiteral("sanalPosData"), QJsonValue(QJsonValue::Null));
    body.insert(QStringLiteral("aylikAbonelik"), sale.aylikAbonelik);
    return body;
}

core::OrderedJsonObject upgradeBody(const PackageUpgrade &upgrade)
{
    core::OrderedJsonObject body;
    wireAddTerms(body, upgrade.terms, upgrade.oldUserPackId);
    return body;
}

core::OrderedJsonObject freezeBody(const PackageFreeze &freeze)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("unlimited"), freeze.unlimited);
    body.insert(QStringLiteral("startDate"), freeze.startDate);
    body.insert(QStringLiteral("expiryDate"), freeze.expiryDate);
    body.insert(QStringLiteral("message"), freeze.message);
    body.insert(QStringLiteral("useCounter"), freeze.useCounter);
    return body;
}

core::OrderedJsonObject freezeRightsBody(const QString &defa, const QString &gun)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("dondurmaSayisiDefa"), defa);
    body.insert(QStringLiteral("dondurmaSayisiGun"), gun);
    return body;
}

core::OrderedJsonObject packDateBody(const QString &startDate, const QString &expiryDate)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("startDate"), startDate);
    body.insert(QStringLiteral("expiryDate"), expiryDate);
    return body;
}

core::OrderedJsonObject creditCountBody(const QString &seansHakki)
{
    return wireSingle("seansHakki", seansHakki);
}

core::OrderedJsonObject openingPriceBody(core::Money fiyat)
{
    return wireSingle("fiyat", moneyText(fiyat));
}

core::OrderedJsonObject descriptionBody(const QString &description)
{
    return wireSingle("description", description);
}

core::OrderedJsonObject packGroupBody(const QString &grupId)
{
    return wireSingle("grupId", grupId);
}

core::OrderedJsonObject familyBody(const QString &sourceUserPackId, const QString &targetUserId)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("sourceUserPackId"), sourceUserPackId);
    body.insert(QStringLiteral("targetUserId"), targetUserId);
    return body;
}

core::OrderedJsonObject transferBody(const PackageTransfer &transfer)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("userPackId"), transfer.userPackId);
    body.insert(QStringLiteral("targetUserId"), transfer.targetUserId);
    body.insert(QStringLiteral("startDate"), transfer.startDate);
    body.insert(QStringLiteral("expiryDate"), transfer.expiryDate);
    body.insert(QStringLiteral("creditCount"), transfer.creditCount);
    return body;
}

core::OrderedJsonObject campaignBody(const CampaignFields &fields)
{
    const auto date = [](const std::optional<QDateTime> &value) {
        return value ? isoText(*value) : QString();
    };
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), fields.name);
    body.insert(QStringLiteral("description"), fields.description);
    body.insert(QStringLiteral("allTime"), fields.allTime);
    body.insert(QStringLiteral("indirimOran"), fields.indirimOran);
    body.insert(QStringLiteral("indirimTutar"), fields.indirimTutar);
    body.insert(QStringLiteral("indirimTutarTuru"), fields.indirimTutarTuru);
    body.insert(QStringLiteral("startDate"), date(fields.startDate));
    body.insert(QStringLiteral("expiryDate"), date(fields.expiryDate));
    return body;
}

core::OrderedJsonObject categoryBody(const QString &name)
{
    return wireSingle("name", name);
}

} // namespace wire

} // namespace abonelik
