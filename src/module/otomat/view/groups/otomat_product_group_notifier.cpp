/*
 * Builds the server calls of the product group pages as plain functions and loads the group list
 * through them. Each call runs the API client inside one wrapper that turns a thrown failure into
 * a failed result, so callers test `success` instead of catching. A group load stores the branches
 * on the notifier before it asks for the groups, and the branch choices are read from that stored
 * list.
 */
#include "module/otomat/view/groups/otomat_product_group_notifier.h"

#include "core/api/api_request.h"
#include "core/i18n/lang.h"
#include "module/otomat/api/otomat_api.h"
#include "module/otomat/model/product_group_rules.h"

#include <exception>

namespace otomat {

namespace {

// The client throws its failures; the pages read them as failed results.
QCoro::Task<core::RestResult> asResult(std::function<QCoro::Task<core::RestResult>()> call)
{
    // The call is awaited inside the `try`: its exception is rethrown at `co_await`. Handing the
    // task back unawaited would let the failure pass these handlers.
    try {
        co_return co_await call();
    } catch (const core::ApiException &failure) {
        co_return core::RestResult::failure(failure.message());
    } catch (const std::exception &failure) {
        co_return core::RestResult::failure(QString::fromUtf8(failure.what()));
    }
}

} // namespace

ProductGroupCalls productGroupCalls()
{
    auto api = std::make_shared<OtomatProductGroupApi>();
    ProductGroupCalls calls;
    // The inner lambda holds the client and the arguments again because `asResult` keeps it in its
    // coroutine frame, so they stay alive until the answer comes.
    calls.branches = [api] { return asResult([api] { return api->getSubeler(); }); };
    calls.groups = [api] { return asResult([api] { return api->getProductGroups(); }); };
    calls.groupProducts = [api](QString groupId) {
        return asResult([api, groupId] { return api->getProductsFromGroup(groupId); });
    };
    calls.products = [api](std::optional<QString> text) {
        return asResult([api, text] { return api->getAllProducts(text); });
    };
    calls.create = [api](QString name, QString branch) {
        return asResult([api, name, branch] { return api->productGroupEkle(name, branch); });
    };
    calls.update = [api](QString groupId, QString name, QString branch) {
        return asResult([api, groupId, name, branch] {
            return api->productGroupGuncelle(groupId, name, branch);
        });
    };
    calls.addProduct = [api](QString groupId, QString productId) {
        return asResult(
            [api, groupId, productId] { return api->productGroupUrunEkle(groupId, productId); });
    };
    calls.removeProduct = [api](QString groupId, QString productId) {
        return asResult(
            [api, groupId, productId] { return api->productGroupUrunCikar(groupId, productId); });
    };
    return calls;
}

OtomatProductGroupNotifier::OtomatProductGroupNotifier(ProductGroupCalls calls)
    : m_calls(std::move(calls))
{}

QCoro::Task<core::RestResult>
OtomatProductGroupNotifier::loadGroups(std::shared_ptr<OtomatProductGroupNotifier> self)
{
    const core::RestResult subeler = co_await self->m_calls.branches();
    if (!subeler.success)
        co_return core::RestResult::failure(
            core::Lang::txt(QStringLiteral("subeler_yuklenirken_hata")) + QStringLiteral(": ") +
            subeler.messageOr(QString()));
    QList<QJsonObject> loaded;
    for (const QJsonValue &sube : subeler.results)
        loaded.append(sube.toObject());
    // Replaced only after a good answer, so a failed branch load keeps the earlier list. It is set
    // before the groups are requested; if that request fails, the new branches stay.
    self->m_subeler = loaded;
    co_return co_await self->m_calls.groups();
}

QList<recordlist::Choice> OtomatProductGroupNotifier::subeDropdownList() const
{
    return subeChoices(m_subeler);
}

} // namespace otomat
