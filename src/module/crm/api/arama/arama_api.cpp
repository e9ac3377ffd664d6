#include "module/crm/api/arama/arama_api.h"

#include "core/model/ordered_json.h"

#include <QJsonArray>

namespace crm {

namespace {

std::optional<QString> aaNumber(const std::optional<int> &value)
{
    return value ? std::optional<QString>(QString::number(*value)) : std::nullopt;
}

core::WireQuery aaPage(const std::optional<QString> &branch, int limit, int skip)
{
    core::WireQuery query{{QStringLiteral("limit"), QString::number(limit)},
                          {QStringLiteral("skip"), QString::number(skip)}};
    if (branch)
        query.append({QStringLiteral("branch"), *branch});
    return query;
}

} // namespace

QCoro::Task<core::RestResult> AramaGruplariApi::loadAramaGruplari()
{
    return get(m_module, core::withQuery(QStringLiteral("arama/listeler"),
                                         {{QStringLiteral("limit"), QStringLiteral("100")},
                                          {QStringLiteral("skip"), QStringLiteral("0")},
                                          {QStringLiteral("branch"), std::nullopt}}));
}

QCoro::Task<core::RestResult> AramaGruplariApi::addGenelAramaListeGrubu(QString name)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), name);
    return postOrdered(m_module, QStringLiteral("arama/liste-grup-olustur"), std::move(body));
}

core::WireQuery aramaListesiQuery(const AramaListesiApi::Options &options)
{
    return {{QStringLiteral("limit"), aaNumber(options.limit)},
            {QStringLiteral("skip"), aaNumber(options.skip)},
            {QStringLiteral("branch"), options.branchId}};
}

QCoro::Task<core::RestResult> AramaListesiApi::loadAramaListesi(QString groupId, Options options)
{
    return get(m_module, core::withQuery(core::withId(QStringLiteral("arama/liste/"), groupId),
                                         aramaListesiQuery(options)));
}

QCoro::Task<core::RestResult> AramaListesiApi::hedefAramaEkle(QString memberId, QString groupId)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("users"), QJsonArray{memberId});
    return postOrdered(m_module, core::withId(QStringLiteral("arama/hedef-ekle/"), groupId),
                       std::move(body));
}

QCoro::Task<core::RestResult> AramaListesiApi::hedefAramaSil(QString listItemId)
{
    return del(m_module, core::withId(QStringLiteral("arama/hedef-sil/"), listItemId));
}

QCoro::Task<core::RestResult> AramaListesiApi::aramaEkle(QString listItemId, QString note)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("status"), QString());
    body.insert(QStringLiteral("message"), note);
    return postOrdered(m_module, core::withId(QStringLiteral("arama/ekle/"), listItemId),
                       std::move(body));
}

QCoro::Task<core::RestResult> AramaApi::olumluAramalar(std::optional<QString> branch, int limit,
                                                       int skip)
{
    return get(m_module,
               core::withQuery(QStringLiteral("olumlu-aramalar"), aaPage(branch, limit, skip)));
}

QCoro::Task<core::RestResult> AramaApi::olumsuzAramalar(std::optional<QString> branch, int limit,
                                                        int skip)
{
    return get(m_module,
               core::withQuery(QStringLiteral("olumsuz-aramalar"), aaPage(branch, limit, skip)));
}

QCoro::Task<core::RestResult> AramaApi::tumAramalar(int limit, int skip)
{
    return get(m_module,
               core::withQuery(QStringLiteral("tum-aramalar"), aaPage(std::nullopt, limit, skip)));
}

} // namespace crm
