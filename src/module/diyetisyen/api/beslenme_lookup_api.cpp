/*
 * Serves the lookup lists through one client that puts the list's own prefix before each endpoint.
 * With the prefix `beslenme/kategori`, `loadData` asks for `beslenme/kategori/list`. Update and
 * remove turn a missing id into a failure reply before anything is sent, since without it the path
 * would name no record.
 */
#include "module/diyetisyen/api/beslenme_lookup_api.h"

#include "core/api/wire_query.h"
#include "core/i18n/lang.h"
#include "module/diyetisyen/diyetisyen_constants.h"

#include <QJsonObject>

namespace diyetisyen {

namespace {

QJsonObject blBody(const QString &name, std::optional<int> order)
{
    QJsonObject body{{QStringLiteral("name"), name}};
    // `sira` is left out when no order is given, not sent as null; an order of 0 is a value and is
    // sent.
    if (order)
        body.insert(QStringLiteral("sira"), *order);
    return body;
}

QCoro::Task<core::RestResult> blNoRecord()
{
    co_return core::RestResult::failure(core::Lang::txt(QStringLiteral("kayit_bulunamadi")));
}

} // namespace

QCoro::Task<core::RestResult> BeslenmeLookupApi::loadData()
{
    return get(QString(path::diyetisyen), m_listPath + QStringLiteral("/list"));
}

QCoro::Task<core::RestResult> BeslenmeLookupApi::add(QString name, std::optional<int> order)
{
    return post(QString(path::diyetisyen), m_listPath + QStringLiteral("/ekle"),
                blBody(name, order));
}

QCoro::Task<core::RestResult> BeslenmeLookupApi::update(QString id, QString name,
                                                        std::optional<int> order)
{
    if (core::idMissing(id))
        return blNoRecord();
    return patch(QString(path::diyetisyen),
                 core::withId(m_listPath + QStringLiteral("/guncelle/"), id), blBody(name, order));
}

QCoro::Task<core::RestResult> BeslenmeLookupApi::remove(QString id)
{
    if (core::idMissing(id))
        return blNoRecord();
    return del(QString(path::diyetisyen), core::withId(m_listPath + QStringLiteral("/sil/"), id));
}

} // namespace diyetisyen
