// Module path "diyetisyen/beslenme/blog": the nutrition articles ({"title", "description",
// "bannerUrl"}, the banner a path in the club's file storage), newest first, paged as the
// report framework reads them ({items, totalCount}). Everything needs "beslenmeBlogDuzenle"
// (the blog page's own access). A title left blank is refused.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/route_registry.h"
#include "standin/routes/diyetisyen_shared.h"

#include <QJsonArray>

namespace standin {
namespace {

using namespace standin::diyetisyen;

constexpr int kBgMaxArticles = 5000;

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

// Newest first, paged as the report framework reads them: limit 0 (or none) for every article.
Reply bgPage(const RequestContext &context, const QJsonArray &articles)
{
    const QueryPage page = queryPage(context.query, {.maxLimit = 1000, .maxSkip = kBgMaxArticles});
    QJsonArray items;
    for (qsizetype i = page.begin(articles.size()); i < page.end(articles.size()); ++i)
        items.append(articles.at(i));
    return ok({{QStringLiteral("items"), items},
               {QStringLiteral("totalCount"), qint64(articles.size())}});
}

void registerDiyetisyenBlogRoutes(RouteSetup &setup)
{
    const QString base = QStringLiteral("diyetisyen/beslenme/blog/");
    const Guard editor = Guard::permission(kModule, QStringLiteral("beslenmeBlogDuzenle"));
    registerCrud(setup.routes,
                 {.className = kBlogClass,
                  .guards = CrudGuards::readWrite(editor, editor),
                  .paths = CrudPaths::settingsList(base, QStringLiteral("beslenme-blog")),
                  .hooks = {.notFound = QStringLiteral("Makale bulunamadı."),
                            .read = [](const RequestContext &context,
                                       const Record *) { return bgFields(context); },
                            .order = [](const Record &a,
                                        const Record &b) { return a.createdAt > b.createdAt; },
                            .listAll = kBgMaxArticles,
                            .listReply = bgPage}});
}

const RouteFile registered{"diyetisyen-blog", &registerDiyetisyenBlogRoutes};

} // namespace
} // namespace standin
