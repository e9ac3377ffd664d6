/*
 * Turns the shop back office's calls into requests for the inherited request and report layers. A
 * call builds its path and its query or body with the static builders, then returns the task of
 * get, getReport, postOrdered, patchOrdered or del as it stands. Where an id becomes part of the
 * path it is tested first, and a missing one ends in a local failure with no request sent. The
 * class adds no state that changes between calls, so they need no order among themselves.
 */
#include "module/market/api/market_api.h"

#include "module/market/market_constants.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace market {

namespace {

// Written as a coroutine so that a refusal has the same task type as a real request: the caller
// awaits it and finds a failed result, with no exception to catch.
QCoro::Task<core::RestResult> maRefused()
{
    co_return core::RestResult::failure(
        QStringLiteral("Kayıt numarası boş olduğu için istek gönderilmedi."));
}

QString maOrder(bool ascending)
{
    return ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
}

// Takes the task by value, so the coroutine frame owns the pending request until the reply is in.
// Only the records come out: the status and message of the result are dropped here.
QCoro::Task<QList<core::ServerRecord>> maRecords(QCoro::Task<core::RestResult> call)
{
    const core::RestResult result = co_await std::move(call);
    co_return result.items;
}

} // namespace

MarketApi::MarketApi()
    : modulePath(kMarketPath)
{}

// The date is converted to the machine's zone and written without an offset: 09:00 UTC on a
// machine at UTC+3 gives a text ending in "T12:00:00.000". The same instant therefore reads
// differently in another zone. An invalid date gives a null string.
QString MarketApi::isoDate(const QDateTime &date)
{
    return date.isValid() ? date.toLocalTime().toString(Qt::ISODateWithMs) : QString();
}

// The ids a and b become ["a","b"], without spaces or line breaks. Order and duplicates are kept,
// and the JSON writer escapes quotes inside an id.
QString MarketApi::idListText(const QStringList &ids)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact));
}

// No branch and an empty branch are treated alike. The key is kept in both cases, with nullopt as
// its value, so the query never loses it.
core::WireQuery MarketApi::branchQuery(const std::optional<QString> &branch)
{
    if (branch && !branch->isEmpty())
        return {{QStringLiteral("branch"), *branch}};
    return {{QStringLiteral("branch"), std::nullopt}};
}

// Shared by the create and the update of a group, so both send the same shape. An empty branch
// becomes JSON null, not an empty text, and the key is present either way.
core::OrderedJsonObject MarketApi::grupBody(const std::optional<QString> &branch,
                                            const QString &grupAdi)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("branch"),
                branch && !branch->isEmpty() ? QJsonValue(*branch) : QJsonValue(QJsonValue::Null));
    body.insert(QStringLiteral("grupAdi"), grupAdi);
    return body;
}

// Filters that are not set still go out under their keys with an empty text. The type is fixed
// here and cannot be chosen by the caller. The limit starts at 0 in NakitAkisiQuery, unlike the 30
// of SatisQuery, and is sent as "0" unless the caller sets it.
core::WireQuery MarketApi::nakitAkisiQuery(const NakitAkisiQuery &q)
{
    return {{QStringLiteral("startDate"), isoDate(q.start)},
            {QStringLiteral("expiryDate"), isoDate(q.end)},
            {QStringLiteral("kasaId"), q.kasaId},
            {QStringLiteral("bankaId"), q.bankaId},
            {QStringLiteral("bankaHesapId"), q.bankaHesapId},
            {QStringLiteral("staffId"), q.staffId},
            {QStringLiteral("yon"), q.yon},
            {QStringLiteral("source"), q.source},
            {QStringLiteral("orderBy"), maOrder(q.ascending)},
            {QStringLiteral("skip"), QString::number(q.skip)},
            {QStringLiteral("limit"), QString::number(q.limit)},
            {QStringLiteral("type"), QStringLiteral("market_purchase")},
            {QStringLiteral("branch"), q.branch},
            {QStringLiteral("extraKaynak"), q.extraKaynak}};
}

// Serves both sales and purchases, which differ only in their path. With a limit of 30, a skip of
// 30 asks for the second page. The product ids travel as one JSON text under a single key, not as
// a repeated key.
core::WireQuery MarketApi::satisQuery(const SatisQuery &q)
{
    return {{QStringLiteral("startDate"), isoDate(q.start)},
            {QStringLiteral("expiryDate"), isoDate(q.end)},
            {QStringLiteral("staffId"), q.staffId},
            {QStringLiteral("orderBy"), maOrder(q.ascending)},
            {QStringLiteral("skip"), QString::number(q.skip)},
            {QStringLiteral("limit"), QString::number(q.limit)},
            {QStringLiteral("urunIdList"), idListText(q.urunIdList)},
            {QStringLiteral("branch"), q.branch}};
}

// Carries no paging and no sort direction, so the request states only the period, the products and
// the branch.
core::WireQuery MarketApi::stokOzetQuery(const QDateTime &start, const QDateTime &end,
                                         const QStringList &urunIdList, const QString &branch)
{
    return {{QStringLiteral("startDate"), isoDate(start)},
            {QStringLiteral("expiryDate"), isoDate(end)},
            {QStringLiteral("urunIdList"), idListText(urunIdList)},
            {QStringLiteral("branch"), branch}};
}

// The dates are texts passed on unchanged, without isoDate, so the caller has to format them. The
// limit stands before the skip here, the reverse of the other report queries.
core::WireQuery MarketApi::profilHareketQuery(const QString &startDate, const QString &expiryDate,
                                              qint64 skip, qint64 limit)
{
    return {{QStringLiteral("limit"), QString::number(limit)},
            {QStringLiteral("skip"), QString::number(skip)},
            {QStringLiteral("startDate"), startDate},
            {QStringLiteral("expiryDate"), expiryDate}};
}

QCoro::Task<core::RestResult> MarketApi::getHomePage(std::optional<QString> branch)
{
    return get(QString(kMarketPath),
               core::withQuery(QStringLiteral("home-page"), branchQuery(branch)));
}

// Takes no branch from the caller: the list is always asked for with the bare key.
QCoro::Task<core::RestResult> MarketApi::urunGruplari()
{
    return get(QString(kMarketPath),
               core::withQuery(QStringLiteral("urun-kategori-listesi"), branchQuery(std::nullopt)));
}

// There is no id to test yet, and the name is not tested either: an empty one is sent as given.
QCoro::Task<core::RestResult> MarketApi::urunGrubuEkle(std::optional<QString> branch,
                                                       QString grupAdi)
{
    return postOrdered(QString(kMarketPath), QStringLiteral("urun-kategori-ekle"),
                       grupBody(branch, grupAdi));
}

// The id comes last here, though the other methods take it first. The name and the id are both
// QString, so the compiler does not notice when they are swapped.
QCoro::Task<core::RestResult> MarketApi::urunGrubuGuncelle(std::optional<QString> branch,
                                                           QString grupAdi, QString id)
{
    if (core::idMissing(id))
        return maRefused();
    return patchOrdered(QString(kMarketPath),
                        core::withId(QStringLiteral("urun-kategori-guncelle/"), id),
                        grupBody(branch, grupAdi));
}

QCoro::Task<core::RestResult> MarketApi::grupUrunleri(QString id)
{
    if (core::idMissing(id))
        return maRefused();
    return get(QString(kMarketPath), core::withId(QStringLiteral("kategori-urunleri/"), id));
}

// Only the group's id is tested, since it forms the path; the product's id goes into the body as
// given.
QCoro::Task<core::RestResult> MarketApi::grupUrunEkle(QString id, QString productId)
{
    if (core::idMissing(id))
        return maRefused();
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("productId"), productId);
    return postOrdered(QString(kMarketPath),
                       core::withId(QStringLiteral("kategori-urun-ekle/"), id), body);
}

QCoro::Task<core::RestResult> MarketApi::grupUrunCikar(QString id, QString entryId)
{
    // Both ids are path segments, so both are tested: an empty one would leave a DELETE path that
    // no longer names a single entry.
    if (core::idMissing(id) || core::idMissing(entryId))
        return maRefused();
    // The inner withId adds the group, the slash separates, and the outer one adds the entry: 12
    // and 7 give "kategori-urun-cikart/12/7".
    return del(
        QString(kMarketPath),
        core::withId(core::withId(QStringLiteral("kategori-urun-cikart/"), id) + u'/', entryId));
}

QCoro::Task<core::RestResult> MarketApi::tumUrunler(QString text)
{
    return get(QString(kMarketPath),
               core::withQuery(QStringLiteral("urun-ara"), {{QStringLiteral("str"), text}}));
}

// The caller receives a plain list, so a failed request and a club without products look the same
// to it.
QCoro::Task<QList<core::ServerRecord>> MarketApi::getAllProducts()
{
    return maRecords(get(QString(kMarketPath), core::withQuery(QStringLiteral("urun-listesi"),
                                                               branchQuery(std::nullopt))));
}

QCoro::Task<core::RestResult> MarketApi::marketNakitAkisi(NakitAkisiQuery query)
{
    return getReport(QString(kMarketPath),
                     core::withQuery(QStringLiteral("nakit-akisi"), nakitAkisiQuery(query)));
}

QCoro::Task<core::RestResult> MarketApi::marketSatislari(SatisQuery query)
{
    return getReport(QString(kMarketPath),
                     core::withQuery(QStringLiteral("satislar"), satisQuery(query)));
}

QCoro::Task<core::RestResult> MarketApi::marketAlimlari(SatisQuery query)
{
    return getReport(QString(kMarketPath),
                     core::withQuery(QStringLiteral("alimlar"), satisQuery(query)));
}

QCoro::Task<core::RestResult> MarketApi::marketStokOzet(QDateTime start, QDateTime end,
                                                        QStringList urunIdList, QString branch)
{
    return getReport(QString(kMarketPath),
                     core::withQuery(QStringLiteral("stok-ozet"),
                                     stokOzetQuery(start, end, urunIdList, branch)));
}

// The skip comes before the limit, and both are qint64, so swapped arguments compile without a
// warning.
QCoro::Task<core::RestResult> MarketApi::profilMarketHareketleri(QString memberId,
                                                                 QString startDate,
                                                                 QString expiryDate, qint64 skip,
                                                                 qint64 limit)
{
    if (core::idMissing(memberId))
        return maRefused();
    // The member's id has to be in the path before withQuery appends the query; the other way
    // round it would land behind the parameters.
    return getReport(
        QString(kMarketPath),
        core::withQuery(core::withId(QStringLiteral("profil-market-hareketleri/"), memberId),
                        profilHareketQuery(startDate, expiryDate, skip, limit)));
}

} // namespace market
