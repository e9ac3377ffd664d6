#pragma once

// The state of the package catalogue page: one page of the catalogue packages of every branch,
// the number of pages, and the category names the rows show.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/page/base_notifier.h"
#include "module/abonelik/api/abonelik_wire.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace abonelik {

class AbonelikApi;
class AbonelikKategorilerApi;

//! `AbonelikPaketleriNotifier`: the packages of "abonelik-paketleri-listesi" in the server's
//! order, `kPageSize` a page ("limit" and "skip"; the reply's "items" and "totalCount"). Only the
//! latest load is shown; a failed one keeps its reply in `loadFailure`, so the page offers to
//! retry instead of showing an empty list. The categories are read beside the packages only for
//! their names: when they cannot be read a row shows the category's id.
class AbonelikPaketleriNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The packages of one page: the report pages' default page size.
    static constexpr int kPageSize = 30;

    //! The server calls; the notifier's own clients unless a test replaces them.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>(CatalogueQuery query)> list{};
        std::function<QCoro::Task<core::RestResult>()> categories{};
    };

    explicit AbonelikPaketleriNotifier(QObject *parent = nullptr);
    ~AbonelikPaketleriNotifier() override;

    //! Reloads the shown page of packages and the category names.
    QCoro::Task<> getPaketler();
    //! Shows page `page` (0-based) and loads it.
    QCoro::Task<> showPage(int page);

    //! The packages of the shown page.
    const QList<QJsonObject> &paketler() const { return m_paketler; }
    //! The shown page, 0-based.
    int page() const { return m_page; }
    //! How many packages the server holds for the list ("totalCount").
    qint64 totalCount() const { return m_totalCount; }
    //! Pages of `kPageSize`; 0 for an empty catalogue.
    int pageCount() const;
    //! The name of the category `id`; the id itself when its name is not known.
    QString categoryName(const QString &id) const;
    //! The failed reply of the last finished load; none after a successful one.
    const std::optional<core::RestResult> &loadFailure() const { return m_loadFailure; }
    //! How many loads have finished (successful or not).
    int finishedLoads() const { return m_finishedLoads; }

    void setCalls(Calls calls) { m_calls = std::move(calls); }

private:
    std::unique_ptr<AbonelikApi> m_client;
    std::unique_ptr<AbonelikKategorilerApi> m_categoryClient;
    Calls m_calls;
    QList<QJsonObject> m_paketler;
    int m_page = 0;
    qint64 m_totalCount = 0;
    QHash<QString, QString> m_categoryNames;
    std::optional<core::RestResult> m_loadFailure;
    int m_finishedLoads = 0;
    core::LatestRequest m_loads;
};

} // namespace abonelik
