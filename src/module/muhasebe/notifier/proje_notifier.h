#pragma once

// Projects: the client of "muhasebe" "proje/...", the entry the pages hold, and the states of
// the list and of the form. Times come from the server in UTC and are held and shown in local
// time, and sent back as local "yyyy-MM-dd HH:mm", so an edit never shifts a project. The list
// pages by 20: a page counts only once its answer arrived, the latest load wins (a load-more
// answer after a refresh is dropped), and a failed load is kept for the page's retry.

#include "core/api/api_request.h"
#include "core/async/latest_request.h"
#include "core/money/money.h"
#include "core/page/base_notifier.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <functional>
#include <optional>

namespace muhasebe {

class ProjeApi : public core::ApiRequest
{
public:
    static inline const QString kModulePath = QStringLiteral("muhasebe");

    //! GET "proje/projeler" ?limit=20&skip[&status].
    QCoro::Task<core::RestResult> getProjeList(int skip, QString status);
    QCoro::Task<core::RestResult> getProjeDetay(QString projeId);
    //! POST "proje/ekle/<user>" {"name", "startDate", "expiryDate", "temsilciId"}.
    QCoro::Task<core::RestResult> projeEkle(QString name, QString start, QString end,
                                            std::optional<QString> temsilciId, QString userId);
    //! PUT "proje/guncelle/<id>" {"name", "startDate", "expiryDate", "userId", "status",
    //! "temsilciId"}.
    QCoro::Task<core::RestResult> projeGuncelle(QString projeId, QString name, QString start,
                                                QString end, QString status,
                                                std::optional<QString> temsilciId, QString userId);
    QCoro::Task<core::RestResult> projeDurumGuncelle(QString projeId, QString status);
    QCoro::Task<core::RestResult> projeSil(QString projeId);
};

//! The sixteen keys of a project entry, defaults in place of missing values.
QJsonObject projeEntry(const QJsonObject &raw);
//! A server time (UTC ISO-8601, or local "yyyy-MM-dd HH:mm") in local time; none when unreadable.
std::optional<QDateTime> projeLocalTime(const QString &text);
//! The wire form of a local time: "yyyy-MM-dd HH:mm", seconds dropped.
QString projeWireTime(const QDateTime &local);
//! The status's label key (or the text itself) and colour.
QString projeStatusLabel(const QString &status);
QColor projeStatusColor(const QString &status);
//! The four statuses in their order.
QStringList projeStatuses();

class ProjePageNotifier final : public core::BaseNotifier
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    explicit ProjePageNotifier(QObject *parent = nullptr);

    QList<QJsonObject> items;
    QList<QJsonObject> filteredItems;
    QString searchQuery;
    QString selectedStatus;
    bool isInitialized = false;
    int currentPage = 0;
    bool hasMore = true;
    int totalCount = 0;
    //! The last load's failure, shown with a retry; none after a success.
    std::optional<QString> loadError;

    //! The first page (refresh) or the next one.
    QCoro::Task<> init(bool refresh = false);
    QCoro::Task<> refreshList() { return init(true); }
    //! The next page, while there may be one and nothing loads.
    QCoro::Task<> loadMore();
    void searchProje(const QString &text);
    QCoro::Task<> filterByStatus(QString status);
    void clearFilters();
    QCoro::Task<bool> projeDurumDegistir(QString projeId, QString status);
    QCoro::Task<bool> projeSil(QString projeId);
    //! The detail answer ("proje", "teklifler", "faturalar"); none on a failure (shown).
    QCoro::Task<std::optional<QJsonObject>> getProjeDetay(QString projeId);

private:
    void applyFilters();
    //! Runs a change, reloads the first page on success and says how it went.
    QCoro::Task<bool> changeThenReload(std::function<QCoro::Task<core::RestResult>()> call,
                                       const char *failureKey, const char *successKey);

    ProjeApi m_api;
    core::LatestRequest m_loads;
};

//! A project's quotation and invoice sums, added in kuruş.
struct ProjeToplamlari
{
    core::Money teklifler;
    core::Money faturalar;
};
ProjeToplamlari projeToplamlari(const QJsonObject &detail);

class ProjeFormNotifier final : public core::BaseNotifier
{
    Q_OBJECT
public:
    explicit ProjeFormNotifier(QObject *parent = nullptr);

    std::optional<QJsonObject> proje;
    QString name;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> expiryDate;
    std::optional<QString> userId;
    QString userName;
    QString status = QStringLiteral("active");
    std::optional<QString> temsilciId;

    void init(std::optional<QJsonObject> entry);
    //! The first failing rule's translated message; none when the form may be saved.
    std::optional<QString> validationError() const;
    QCoro::Task<bool> saveProje();
    QCoro::Task<bool> updateProje();
    QCoro::Task<bool> changeProjeDurum(QString status);
    std::optional<QString> projeId() const;

private:
    //! Sends a save and says how it went.
    QCoro::Task<bool> submit(std::function<QCoro::Task<core::RestResult>()> call,
                             const char *failureKey, const char *successKey);

    ProjeApi m_api;
};

} // namespace muhasebe
