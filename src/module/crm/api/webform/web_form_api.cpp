/*
 * Sends the web form requests under modulePath() and returns the request layer's result unchanged.
 * Only webFormGuncelle() checks its input first.
 */
#include "module/crm/api/webform/web_form_api.h"

#include "core/api/wire_query.h"
#include "core/i18n/lang.h"

namespace crm {

QCoro::Task<core::RestResult> WebFormApi::formlar(qint64 limit, qint64 skip)
{
    return get(modulePath(), core::withQuery(QStringLiteral("liste"),
                                             {{QStringLiteral("limit"), QString::number(limit)},
                                              {QStringLiteral("skip"), QString::number(skip)}}));
}

QCoro::Task<core::RestResult> WebFormApi::yeniFormHazila()
{
    return get(modulePath(), QStringLiteral("yeni-form-hazirla"));
}

QCoro::Task<core::RestResult> WebFormApi::yeniFormKaydet(core::OrderedJsonObject document)
{
    return postOrdered(modulePath(), QStringLiteral("yeni-form-kaydet"), std::move(document));
}

QCoro::Task<core::RestResult> WebFormApi::webFormGuncelle(QString id,
                                                          core::OrderedJsonObject document)
{
    // Answers with a failed result and a translated message, so the caller handles it like a
    // refused call.
    if (core::idMissing(id))
        co_return core::RestResult::failure(
            core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    // The early co_return makes this method a coroutine, so it must await the request rather than
    // return its task as the others do.
    co_return co_await patchOrdered(
        modulePath(), core::withId(QStringLiteral("form-guncelle/"), id), std::move(document));
}

} // namespace crm
