/*
 * Builds the follow-up, state-catalogue and wishes requests and turns errors thrown on the way
 * into an empty result. Queries are put together first, in a fixed key order, by free functions or
 * in the method itself. A request then goes as a closure to taGuarded(), which runs it, awaits it
 * and logs a thrown error behind the operation's text. Two methods stand apart: takipDetayAl()
 * returns its request directly, and loadStaff() catches without logging. The won, lost and
 * cancelled lists share one path through loadOutcome().
 */
#include "module/crm/api/takip/takip_api.h"

#include "core/async/coroutine_log.h"
#include "module/crm/crm_constants.h"

#include <QJsonArray>
#include <QJsonObject>
#include <functional>

namespace crm {

namespace {

using Call = std::function<QCoro::Task<core::RestResult>()>;

// Runs `call`; an error thrown on the way is logged after `logText` and becomes an empty,
// failed result, so that no caller sees it thrown.
QCoro::Task<core::RestResult> taGuarded(Call call, QString logText)
{
    // `call` runs inside the try block, so an error thrown while the request is still being built
    // is caught as well as one thrown while it is awaited.
    try {
        QCoro::Task<core::RestResult> running = call();
        co_return co_await std::move(running);
    } catch (const std::exception &error) {
        // Only thrown errors are logged here; a refused call that comes back as an ordinary result
        // passes through unchanged and writes no line.
        core::logWarning(lcCrm).noquote() << logText << error.what();
    } catch (...) {
        // Something not derived from std::exception has no text to show, so a question mark stands
        // in for it.
        core::logWarning(lcCrm).noquote() << logText << "?";
    }
    // Reached only after one of the handlers; the normal path has already returned the server's
    // result.
    co_return core::RestResult();
}

// Writes a moment as local time with milliseconds and no zone suffix: 11:30 UTC on a machine at
// UTC+3 becomes "…T14:30:00.000". An absent or invalid moment gives nullopt, which lets the
// callers leave the key out.
std::optional<QString> taIso(const std::optional<QDateTime> &moment)
{
    if (!moment || !moment->isValid())
        return std::nullopt;
    return moment->toLocalTime().toString(Qt::ISODateWithMs);
}

QString taNumber(int value)
{
    return QString::number(value);
}

// The cancelled list is answered by the last return, so every path yields a value. With no default
// label, the compiler can warn when a new outcome is added; until it gets a case, it would be sent
// to the cancelled list's path.
const char *taEndpoint(TakipOutcome outcome)
{
    switch (outcome) {
    case TakipOutcome::kazanilan:
        return "takip/kazanilan-musteriler";
    case TakipOutcome::kaybedilen:
        return "takip/kaybedilen-musteriler";
    case TakipOutcome::iptal:
        break;
    }
    return "takip/iptal-edilen-takipler";
}

// Mirrors the branches of taEndpoint(); a new outcome needs a case in both.
QString taLogText(TakipOutcome outcome)
{
    switch (outcome) {
    case TakipOutcome::kazanilan:
        return QStringLiteral("Kazanılan Müşterileri Çekerken Hata: ");
    case TakipOutcome::kaybedilen:
        return QStringLiteral("Kaybedilen Müşterileri Çekerken Hata: ");
    case TakipOutcome::iptal:
        break;
    }
    return QStringLiteral("İptal Edilen Takipleri Çekerken Hata: ");
}

} // namespace

// All four keys are always present, also when `branch` or `staffId` holds no value.
core::WireQuery takipListQuery(std::optional<QString> branch, int limit, int skip,
                               std::optional<QString> staffId)
{
    return {{QStringLiteral("limit"), taNumber(limit)},
            {QStringLiteral("skip"), taNumber(skip)},
            {QStringLiteral("branch"), std::move(branch)},
            {QStringLiteral("staffId"), std::move(staffId)}};
}

// The key order depends on the outcome. With both dates and no staff filter, the won and lost
// lists send limit, skip, branch, startDate, endDate, while the cancelled list sends limit, skip,
// startDate, branch, endDate.
core::WireQuery takipOutcomeQuery(TakipOutcome outcome, std::optional<QString> branch,
                                  std::optional<QDateTime> endDate, int limit, int skip,
                                  std::optional<QDateTime> startDate,
                                  std::optional<QString> staffId)
{
    core::WireQuery query{{QStringLiteral("limit"), taNumber(limit)},
                          {QStringLiteral("skip"), taNumber(skip)}};
    const bool cancelled = outcome == TakipOutcome::iptal;
    // Exactly one of the two `cancelled` checks adds `branch`, so the key appears once, even when
    // it holds no value.
    if (!cancelled)
        query.append({QStringLiteral("branch"), branch});
    // An empty filter text is treated like a missing one; takipListQuery() passes it on instead.
    if (staffId && !staffId->isEmpty())
        query.append({QStringLiteral("staffId"), *staffId});
    // taIso() decides about the key: an invalid date is dropped just like an absent one, without
    // an error.
    if (const std::optional<QString> start = taIso(startDate))
        query.append({QStringLiteral("startDate"), *start});
    if (cancelled)
        query.append({QStringLiteral("branch"), branch});
    if (const std::optional<QString> end = taIso(endDate))
        query.append({QStringLiteral("endDate"), *end});
    return query;
}

core::WireQuery hatirlatmaQuery(std::optional<QString> branch, std::optional<QString> endDate,
                                int limit, int skip, std::optional<QString> startDate)
{
    core::WireQuery query{{QStringLiteral("limit"), taNumber(limit)},
                          {QStringLiteral("skip"), taNumber(skip)},
                          {QStringLiteral("branch"), std::move(branch)}};
    if (startDate)
        query.append({QStringLiteral("startDate"), *startDate});
    // The end date goes under "expiryDate" here, not under "endDate" as in the outcome lists.
    if (endDate)
        query.append({QStringLiteral("expiryDate"), *endDate});
    return query;
}

// ---- TakipSistemiApi ----------------------------------------------------------------------------

QCoro::Task<core::RestResult> TakipSistemiApi::loadData(std::optional<QString> branch, int limit,
                                                        int skip, std::optional<QString> staffId)
{
    const core::WireQuery query =
        takipListQuery(std::move(branch), limit, skip, std::move(staffId));
    // The closure holds its own copy of the query, because it is kept in the coroutine's frame and
    // may outlive this function's locals. `this` is captured as a bare pointer and is not kept
    // alive by it.
    return taGuarded(
        [this, query] {
            return get(m_module, core::withQuery(QStringLiteral("takip/liste"), query));
        },
        QStringLiteral("Takip Edilenleri Çekerken Hata: "));
}

QCoro::Task<core::RestResult> TakipSistemiApi::follow(QString followerId, QString customerId)
{
    return taGuarded(
        [this, followerId, customerId] {
            // The body is built inside the closure, so it can be moved into the request and an
            // error while building it is caught too.
            core::OrderedJsonObject body;
            body.insert(QStringLiteral("takipPersonelId"), followerId);
            body.insert(QStringLiteral("takipDurumu"), QString());
            return postOrdered(m_module, core::withId(QStringLiteral("takip/ekle/"), customerId),
                               std::move(body));
        },
        QStringLiteral("Takibe Alırken Hata: "));
}

QCoro::Task<core::RestResult> TakipSistemiApi::unfollow(QString customerId)
{
    return taGuarded(
        [this, customerId] {
            // Takes the customer's id, the same one follow() puts into its path, not the id of the
            // follow-up.
            return del(m_module, core::withId(QStringLiteral("takip/iptal/"), customerId));
        },
        QStringLiteral("Takip Edilen Kullanıcı İptal Edilirlen Hata: "));
}

QCoro::Task<core::RestResult> TakipSistemiApi::takipDetayAl(QString customerId)
{
    // Without taGuarded() no log line is written here either; a caller that must not fail needs
    // its own try block.
    return get(m_module, core::withId(QStringLiteral("takip/takip-detay/"), customerId));
}

QCoro::Task<core::RestResult> TakipSistemiApi::takipDurumlari()
{
    // Reads the same endpoint as CrmTakipDurumuApi::loadData(), but with a "staffId" key that has
    // no value.
    return taGuarded(
        [this] {
            return get(m_module, core::withQuery(QStringLiteral("takip/takip-durumlari"),
                                                 {{QStringLiteral("staffId"), std::nullopt}}));
        },
        QStringLiteral("Takip Durumlarını Çekerken Hata: "));
}

QCoro::Task<core::RestResult> TakipSistemiApi::takibinDurumunuGuncelle(QString takipId,
                                                                       QString durumId)
{
    return taGuarded(
        [this, takipId, durumId] {
            // The path names the follow-up and the body names the state it moves to, so swapping
            // the two ids compiles but addresses the wrong record.
            core::OrderedJsonObject body;
            body.insert(QStringLiteral("durumId"), durumId);
            return patchOrdered(
                m_module, core::withId(QStringLiteral("takip/takip-durumunu-guncelle/"), takipId),
                std::move(body));
        },
        QStringLiteral("Takip Durumu Değiştirirken Hata: "));
}

QCoro::Task<core::RestResult> TakipSistemiApi::loadStaff()
{
    // taGuarded() would log the error, so this method has its own try block. The request goes to
    // the module "staff" rather than m_module.
    try {
        QCoro::Task<core::RestResult> running =
            get(QStringLiteral("staff"), QStringLiteral("list"));
        co_return co_await std::move(running);
    } catch (...) {
        // The staff list says nothing of its failure: the page shows an empty list.
    }
    co_return core::RestResult();
}

QCoro::Task<core::RestResult>
TakipSistemiApi::loadOutcome(TakipOutcome outcome, std::optional<QString> branch,
                             std::optional<QDateTime> endDate, int limit, int skip,
                             std::optional<QDateTime> startDate, std::optional<QString> staffId)
{
    // Query, endpoint and log text are all derived from the same `outcome`, which keeps them
    // matched. The two dates stay absolute moments up to this point and become local texts in
    // takipOutcomeQuery().
    const core::WireQuery query = takipOutcomeQuery(outcome, std::move(branch), endDate, limit,
                                                    skip, startDate, std::move(staffId));
    const QString endpoint = QString::fromLatin1(taEndpoint(outcome));
    return taGuarded(
        [this, endpoint, query] { return get(m_module, core::withQuery(endpoint, query)); },
        taLogText(outcome));
}

// This and the next two methods only fix the outcome. Mind the argument order: `endDate` comes
// before `startDate`, and `limit` before `skip`; each pair shares a type, so a swap compiles
// without complaint.
QCoro::Task<core::RestResult> TakipSistemiApi::loadKazanilanMusteriler(
    std::optional<QString> branch, std::optional<QDateTime> endDate, int limit, int skip,
    std::optional<QDateTime> startDate, std::optional<QString> staffId)
{
    return loadOutcome(TakipOutcome::kazanilan, std::move(branch), endDate, limit, skip, startDate,
                       std::move(staffId));
}

QCoro::Task<core::RestResult> TakipSistemiApi::loadKaybedilenMusteriler(
    std::optional<QString> branch, std::optional<QDateTime> endDate, int limit, int skip,
    std::optional<QDateTime> startDate, std::optional<QString> staffId)
{
    return loadOutcome(TakipOutcome::kaybedilen, std::move(branch), endDate, limit, skip, startDate,
                       std::move(staffId));
}

QCoro::Task<core::RestResult> TakipSistemiApi::loadIptalEdilenTakipler(
    std::optional<QString> branch, std::optional<QDateTime> endDate, int limit, int skip,
    std::optional<QDateTime> startDate, std::optional<QString> staffId)
{
    return loadOutcome(TakipOutcome::iptal, std::move(branch), endDate, limit, skip, startDate,
                       std::move(staffId));
}

QCoro::Task<core::RestResult> TakipSistemiApi::loadMusteriHavuzu(std::optional<QString> branch,
                                                                 int limit, int skip)
{
    // The pool has no staff filter, so the query ends with `branch`.
    const core::WireQuery query{{QStringLiteral("limit"), taNumber(limit)},
                                {QStringLiteral("skip"), taNumber(skip)},
                                {QStringLiteral("branch"), std::move(branch)}};
    return taGuarded(
        [this, query] {
            return get(m_module,
                       core::withQuery(QStringLiteral("takip/hedef-musteri-havuzu"), query));
        },
        QStringLiteral("Müşteri Havuzunu Çekerken Hata: "));
}

QCoro::Task<core::RestResult> TakipSistemiApi::loadHatirlatmalar(std::optional<QString> branch,
                                                                 std::optional<QString> endDate,
                                                                 int limit, int skip,
                                                                 std::optional<QString> startDate)
{
    // The dates are already texts and do not pass through taIso(), so their format is the caller's
    // duty.
    const core::WireQuery query =
        hatirlatmaQuery(std::move(branch), std::move(endDate), limit, skip, std::move(startDate));
    return taGuarded(
        [this, query] {
            return get(m_module, core::withQuery(QStringLiteral("hatirlatma/liste"), query));
        },
        QStringLiteral("Hatırlatmaları Çekerken Hata: "));
}

// ---- CrmTakipDurumuApi --------------------------------------------------------------------------

QCoro::Task<core::RestResult> CrmTakipDurumuApi::loadData()
{
    // The whole catalogue is read: no limit, skip or filter is sent.
    return taGuarded([this] { return get(m_module, QStringLiteral("takip/takip-durumlari")); },
                     QStringLiteral("Takip Durumlarını Çekerken Hata: "));
}

QCoro::Task<core::RestResult> CrmTakipDurumuApi::postTakipDurumu(QString name)
{
    return taGuarded(
        [this, name] {
            core::OrderedJsonObject body;
            body.insert(QStringLiteral("name"), name);
            return postOrdered(m_module, QStringLiteral("takip/takip-durum-olustur"),
                               std::move(body));
        },
        QStringLiteral("Takip Durumu Ekleme Api Hatası: "));
}

QCoro::Task<core::RestResult> CrmTakipDurumuApi::updateTakipDurumu(QString durumId, QString name)
{
    return taGuarded(
        [this, durumId, name] {
            // Only the new name is in the body; the state to rename is identified by the path
            // alone.
            core::OrderedJsonObject body;
            body.insert(QStringLiteral("name"), name);
            return patchOrdered(
                m_module, core::withId(QStringLiteral("takip/takip-durum-guncelle/"), durumId),
                std::move(body));
        },
        QStringLiteral("Takip Durumu Guncelleme Api Hatası: "));
}

QCoro::Task<core::RestResult> CrmTakipDurumuApi::deleteTakipDurumu(QString durumId)
{
    return taGuarded(
        [this, durumId] {
            // The id is that of a catalogue state, not of a customer or a follow-up.
            return del(m_module, core::withId(QStringLiteral("takip/takip-durum-sil/"), durumId));
        },
        QStringLiteral("Takip Durumu Silme Api Hatası: "));
}

// ---- DilekOneriProvider -------------------------------------------------------------------------

QCoro::Task<core::RestResult> DilekOneriProvider::loadData(std::optional<QString> branch, int limit,
                                                           int skip)
{
    const core::WireQuery query{{QStringLiteral("limit"), taNumber(limit)},
                                {QStringLiteral("skip"), taNumber(skip)},
                                {QStringLiteral("branch"), std::move(branch)}};
    // The guarded task is awaited here instead of being returned, because the number of records is
    // logged before the caller gets the result.
    QCoro::Task<core::RestResult> loading = taGuarded(
        [this, query] {
            return get(m_module, core::withQuery(QStringLiteral("dilek-oneri/liste"), query));
        },
        QStringLiteral("Dilekleri Çekerken Hata: "));
    core::RestResult result = co_await std::move(loading);
    // Names and messages of customers stay out of the log: only how many came.
    const QJsonArray items = result.result.toObject().value(QStringLiteral("items")).toArray();
    // The Qt JSON conversions yield empty containers when the shape does not match, so an answer
    // without "items" logs 0, just like an empty list.
    core::logInfo(lcCrm).noquote() << "Gelen Dilekler:" << items.size();
    co_return result;
}

} // namespace crm
