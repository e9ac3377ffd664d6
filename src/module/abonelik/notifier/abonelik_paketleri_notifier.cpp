#include "module/abonelik/notifier/abonelik_paketleri_notifier.h"

#include "core/i18n/lang.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/api/abonelik_kategoriler_api.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcAbonelikPaketleri, "stravon.module.abonelik.katalog")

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
    QPointer<AbonelikPaketleriNotifier> self = this;
    const quint64 generation = m_loads.next();
    setLoadingStatus(true);
    CatalogueQuery query;
    query.window.limit = kCatalogueLimit;
    RestResult packages;
    RestResult categories;
    try {
        const auto list = m_calls.list;
        QCoro::Task<RestResult> call = list(query);
        packages = co_await std::move(call);
    } catch (const std::exception &error) {
        packages = RestResult::failure(QString::fromUtf8(error.what()));
    }
    if (!self || !m_loads.isCurrent(generation))
        co_return;
    if (packages.success) {
        try {
            const auto names = m_calls.categories;
            QCoro::Task<RestResult> call = names();
            categories = co_await std::move(call);
        } catch (const std::exception &error) {
            categories = RestResult::failure(QString::fromUtf8(error.what()));
        }
        // A later load started meanwhile: its replies decide what is shown.
        if (!self || !m_loads.isCurrent(generation))
            co_return;
    }
    if (packages.success) {
        QList<QJsonObject> rows;
        for (const QJsonValue &value : std::as_const(packages.results)) {
            if (value.isObject())
                rows.append(value.toObject());
        }
        m_paketler = rows;
        m_loadFailure.reset();
        if (categories.success) {
            m_categoryNames.clear();
            for (const QJsonValue &value : std::as_const(categories.results)) {
                const QJsonObject category = value.toObject();
                m_categoryNames.insert(category.value(QLatin1String("objectId")).toString(),
                                       category.value(QLatin1String("name")).toString());
            }
        } else {
            catalogueWarning("package categories not read:", categories.messageOr(QString()));
        }
    } else {
        m_paketler.clear();
        if (packages.messageOr(QString()).trimmed().isEmpty())
            packages.message = Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
        m_loadFailure = packages;
        catalogueWarning("package catalogue not read:", packages.messageOr(QString()));
    }
    ++m_finishedLoads;
    setLoadingStatus(false);
}

QString AbonelikPaketleriNotifier::categoryName(const QString &id) const
{
    const QString name = m_categoryNames.value(id);
    return name.isEmpty() ? id : name;
}

} // namespace abonelik
