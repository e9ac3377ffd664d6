/*
 * Loads one page of the catalogue and then the category names, and keeps both for the page to
 * read. A load takes a generation number from m_loads, and after each wait a reply that is no
 * longer the latest is dropped without touching any state. showPage stores the page number that
 * getPaketler turns into the query, and pageCount follows from the total the last good reply left.
 */
#include "module/abonelik/notifier/abonelik_paketleri_notifier.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/api/abonelik_kategoriler_api.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QPointer>
#include <algorithm>

Q_LOGGING_CATEGORY(lcAbonelikPaketleri, "stravon.abonelik.katalog")

namespace abonelik {

namespace {

// Outside the coroutine: a logging statement inside one puts a type of this file into its frame.
void catalogueWarning(const char *what, const QString &reason)
{
    qCWarning(lcAbonelikPaketleri).noquote() << what << reason;
}

} // namespace

using core::Lang;
using core::RestResult;

AbonelikPaketleriNotifier::AbonelikPaketleriNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_client(std::make_unique<AbonelikApi>())
    , m_categoryClient(std::make_unique<AbonelikKategorilerApi>())
{
    // The lambdas keep raw pointers to clients this notifier owns, so a copy of m_calls must not
    // be used after the notifier is gone.
    AbonelikApi *api = m_client.get();
    AbonelikKategorilerApi *categories = m_categoryClient.get();
    m_calls.list = [api](CatalogueQuery query) {
        return api->getSystemAbonelikPaketleri(std::move(query));
    };
    m_calls.categories = [categories] { return categories->getKategoriler(); };
}

AbonelikPaketleriNotifier::~AbonelikPaketleriNotifier() = default;

QCoro::Task<> AbonelikPaketleriNotifier::getPaketler()
{
    const quint64 generation = m_loads.next();
    setLoadingStatus(true);
    CatalogueQuery query;
    query.window.limit = kPageSize;
    query.window.skip = m_page * kPageSize;
    const auto list = m_calls.list;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, generation, [list, query] { return list(query); });
    const core::CallOutcome packages = co_await std::move(waiting);
    // A later load started meanwhile (or the page went): its replies decide what is shown.
    if (!packages.latest)
        co_return;
    if (packages.ok()) {
        // Asked only once the packages have arrived, under the same generation. Nothing is stored
        // before this second wait ends, so rows and names change together.
        QCoro::Task<core::CallOutcome> naming =
            core::awaitLatestCall(this, m_loads, generation, m_calls.categories);
        const core::CallOutcome categories = co_await std::move(naming);
        if (!categories.latest)
            co_return;
        const QJsonObject map = packages.result.result.toObject();
        m_paketler = core::resultObjects(map.value(QLatin1String("items")).toArray());
        // Without a count the shown rows are all there is.
        const QJsonValue total = map.value(QLatin1String("totalCount"));
        // Without a count, page 2 with 12 rows gives 2 * 30 + 12 = 72. A negative count becomes 0.
        m_totalCount = total.isDouble() ? std::max<qint64>(0, total.toInteger())
                                        : m_page * kPageSize + m_paketler.size();
        m_loadFailure.reset();
        if (categories.ok()) {
            m_categoryNames.clear();
            for (const QJsonObject &category : core::resultObjects(categories.result.results))
                m_categoryNames.insert(category.value(QLatin1String("objectId")).toString(),
                                       category.value(QLatin1String("name")).toString());
        } else {
            // Names from an earlier load stay in use, and the packages still count as loaded.
            catalogueWarning("package categories not read:", categories.failureText());
        }
    } else {
        // Only the rows go. m_page and m_totalCount stay, so calling getPaketler again asks for
        // the same page.
        m_paketler.clear();
        RestResult failure =
            packages.thrown ? RestResult::failure(*packages.thrown) : packages.result;
        failure.message = packages.failureNotice();
        m_loadFailure = failure;
        catalogueWarning("package catalogue not read:", packages.failureText());
    }
    ++m_finishedLoads;
    setLoadingStatus(false);
}

QCoro::Task<> AbonelikPaketleriNotifier::showPage(int page)
{
    // A negative page becomes 0; there is no upper limit here. The number changes at once, while
    // the old rows stay until the reply.
    m_page = std::max(0, page);
    return getPaketler();
}

int AbonelikPaketleriNotifier::pageCount() const
{
    // Rounds up: 60 packages give 89 / 30 = 2 pages, 61 give 90 / 30 = 3, and 0 give 29 / 30 = 0.
    return int((m_totalCount + kPageSize - 1) / kPageSize);
}

QString AbonelikPaketleriNotifier::categoryName(const QString &id) const
{
    const QString name = m_categoryNames.value(id);
    return name.isEmpty() ? id : name;
}

} // namespace abonelik
