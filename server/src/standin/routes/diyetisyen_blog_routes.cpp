// Module path "diyetisyen/beslenme/blog": the nutrition articles ({"title", "description",
// "bannerUrl"}, the banner a path in the club's file storage), newest first, paged as the
// report framework reads them ({items, totalCount}). Everything needs "beslenmeBlogDuzenle"
// (the blog page's own access). A title left blank is refused.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/diyetisyen_shared.h"

#include <QJsonArray>
#include <algorithm>

namespace standin {
namespace {

using namespace standin::diyetisyen;

constexpr int kBgMaxArticles = 5000;
const QString kBgNotFound = QStringLiteral("Makale bulunamadı.");

QJsonObject bgFields(const RequestContext &context)
{
    const QString title = requireText(
        context.body, QStringLiteral("title"),
        {.maxLength = 200, .refusal = QStringLiteral("Makale başlığı boş bırakılamaz.")});
    const QString description =
        optionalText(context.body, QStringLiteral("description"), {.maxLength = 20000})
            .value_or(QString());
    const QString banner =
        optionalText(context.body, QStringLiteral("bannerUrl"), {.maxLength = 500})
            .value_or(QString());
    return {{QStringLiteral("title"), title},
            {QStringLiteral("description"), description},
            {QStringLiteral("bannerUrl"), banner}};
}

Reply bgList(const RequestContext &context)
{
    ListQuery query;
    query.limit = kBgMaxArticles;
    QList<Record> articles = context.store->list(context.accountNo, kBlogClass, query);
    std::stable_sort(articles.begin(), articles.end(),
                     [](const Record &a, const Record &b) { return a.createdAt > b.createdAt; });
    const qint64 limit =
        optionalInt(context.query, QStringLiteral("limit"), {.min = 0, .max = 1000}).value_or(0);
    const qint64 skip =
        optionalInt(context.query, QStringLiteral("skip"), {.min = 0, .max = kBgMaxArticles})
            .value_or(0);
    QJsonArray items;
    for (qsizetype i = skip; i < articles.size() && (limit == 0 || i < skip + limit); ++i)
        items.append(articles.at(i).toJson());
    return ok({{QStringLiteral("items"), items},
               {QStringLiteral("totalCount"), qint64(articles.size())}});
}

Reply bgEkle(const RequestContext &context)
{
    return ok(context.store->create(context.accountNo, kBlogClass, bgFields(context)).toJson());
}

Reply bgGuncelle(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    if (!context.store->get(context.accountNo, kBlogClass, id))
        return error(404, kBgNotFound);
    const std::optional<Record> updated =
        context.store->update(context.accountNo, kBlogClass, id, bgFields(context));
    return updated ? ok(updated->toJson()) : error(404, kBgNotFound);
}

Reply bgSil(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    if (!context.store->remove(context.accountNo, kBlogClass, id))
        return error(404, kBgNotFound);
    return ok();
}

void registerDiyetisyenBlogRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("diyetisyen/beslenme/blog/");
    const Guard editor = Guard::permission(kModule, QStringLiteral("beslenmeBlogDuzenle"));
    routes.add("GET", base + QStringLiteral("beslenme-blog"), bgList, editor);
    routes.add("POST", base + QStringLiteral("ekle"), bgEkle, editor);
    routes.add("PATCH", base + QStringLiteral("guncelle/:id"), bgGuncelle, editor);
    routes.add("DELETE", base + QStringLiteral("sil/:id"), bgSil, editor);
}

const RouteFile registered{"diyetisyen-blog", &registerDiyetisyenBlogRoutes};

} // namespace
} // namespace standin
