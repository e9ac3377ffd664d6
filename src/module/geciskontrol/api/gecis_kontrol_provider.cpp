/*
 * Turns calls into requests on the entry-control module path. The paged pass logs share one route:
 * provPassLogQuery lays out the common keys, withQuery joins them to the endpoint, and passLog
 * awaits the reply and turns it into a page or keeps the failure. The other reads and writes
 * return the request layer's task as it comes. An identifier that becomes part of the path is
 * checked first, and a missing one yields a finished failure with no request. The streamed log
 * leaves this route: it fills an HttpExchange itself and returns a stream object instead of a
 * task.
 */
#include "module/geciskontrol/api/gecis_kontrol_provider.h"

#include "core/model/json_value_text.h"
#include "core/model/ordered_json.h"
#include "module/geciskontrol/api/geciskontrol_wire.h"
#include "module/geciskontrol/geciskontrol_constants.h"
#include "module/geciskontrol/model/turnike_record.h"

#include <QJsonDocument>

namespace geciskontrol {

namespace {

// Used where an identifier would have ended the path; the text tells the user that no request was
// sent because the record number is empty.
const QString kProvIdMissing = QStringLiteral("Kayıt numarası boş olduğu için istek gönderilmedi.");

QString provModule()
{
    return QString(path::gecisKontrol);
}

// A QCoro task starts running at the call, so this one is already finished when returned. That
// lets methods that are not coroutines hand back a refusal with the same type as a real request.
QCoro::Task<core::RestResult> provRefused(QString message)
{
    co_return core::RestResult::failure(std::move(message));
}

// The nine keys every pass log sends, in their order.
WireQuery provPassLogQuery(const PassLogQuery &query, bool personelHaric)
{
    // `personelHaric` comes from the parameter and not from `query`, so a caller can force it.
    // Numbers go as text: the third page of 20 is skip "40", limit "20". The end date travels
    // under the key "expiryDate", and an invalid date becomes the empty text.
    return {
        {QStringLiteral("skip"), QString::number(query.skip)},
        {QStringLiteral("limit"), QString::number(query.limit)},
        {QStringLiteral("createdUserId"), query.createdUserId},
        {QStringLiteral("personelHaric"),
         personelHaric ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("turnstileId"), query.turnstileId},
        {QStringLiteral("direction"), query.direction},
        {QStringLiteral("startDate"), isoText(query.startDate)},
        {QStringLiteral("expiryDate"), isoText(query.endDate)},
        {QStringLiteral("branch"), query.branch},
    };
}

// A branch record's identifier, or the empty text for every branch.
QString provBranchId(const std::optional<core::ServerRecord> &branch)
{
    return branch ? branch->objectId() : QString();
}

// A value that goes into the query unchanged: null as the bare key, a text as it is, anything
// else as its JSON text.
std::optional<QString> provUnchanged(const QJsonValue &value)
{
    // An undefined value, such as a key looked up in an object that lacks it, is treated like
    // null.
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    return core::jsonValueText(value);
}

} // namespace

// The parameters are held by value because the coroutine frame must own them: `totalKey` is read
// after the reply arrives, when the caller's temporaries are gone. `this` is used just to start
// the request, before the first suspension, so the steps after the wait must not touch members.
QCoro::Task<PassLogResult> GecisKontrolProvider::passLog(QString endpoint, QString totalKey)
{
    QCoro::Task<core::RestResult> request = get(provModule(), std::move(endpoint));
    const core::RestResult result = co_await std::move(request);
    PassLogResult log;
    if (!result.success) {
        // The whole result is kept, not just its message, and the page stays at its defaults;
        // `failed()` then tells this apart from a log that has no passes.
        log.failure = result;
        co_return log;
    }
    log.page = readPassLog(result.result.toObject(), totalKey);
    co_return log;
}

QCoro::Task<PassLogResult> GecisKontrolProvider::turnikeGecisler(PassLogQuery query)
{
    return passLog(withQuery(QStringLiteral("get-turnstile-pass-log"),
                             provPassLogQuery(query, query.personelHaric)),
                   QStringLiteral("total"));
}

// This has to be a coroutine because the refusal is built here as a PassLogResult, which
// provRefused cannot supply. As a coroutine it cannot return the inner task, so it awaits it.
QCoro::Task<PassLogResult> GecisKontrolProvider::prodfilTurnikeGecisler(PassLogQuery query,
                                                                        QString userId)
{
    if (idMissing(userId)) {
        PassLogResult refused;
        refused.failure = core::RestResult::failure(kProvIdMissing);
        co_return refused;
    }
    QCoro::Task<PassLogResult> log =
        passLog(withQuery(withId(QStringLiteral("get-profile-turnstile-pass-log/"), userId),
                          provPassLogQuery(query, true)),
                QStringLiteral("totalCount"));
    co_return co_await std::move(log);
}

QCoro::Task<PassLogResult>
GecisKontrolProvider::turnikeGecislerExtraFiltre(PassLogQuery query, PassLogExtraFilter extra)
{
    WireQuery wire = provPassLogQuery(query, query.personelHaric);
    // The extra keys follow the nine common ones. Unlike `createdUserId`, a filter that is not set
    // is sent as an empty text and not as a bare key, hence `value_or`.
    wire.append({QStringLiteral("meslekId"), extra.meslekId.value_or(QString())});
    wire.append({QStringLiteral("groupId"), extra.grupId.value_or(QString())});
    wire.append({QStringLiteral("sadecePersonel"), extra.sadecePersonel.value_or(QString())});
    wire.append({QStringLiteral("sadeceBasarizi"), extra.sadeceBasarizi.value_or(QString())});
    return passLog(withQuery(QStringLiteral("get-turnstile-pass-log-extra-filter"), wire),
                   QStringLiteral("total"));
}

QByteArray GecisKontrolProvider::passLogStreamBody(const PassStreamQuery &query)
{
    // QJsonObject would sort its keys, so the ordered object is needed to keep them as inserted
    // here.
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("createdUserId"), query.createdUserId);
    body.insert(QStringLiteral("personelHaric"),
                query.personelHaric ? QStringLiteral("1") : QStringLiteral("0"));
    // No turnstile goes as a JSON null, while an optional holding an empty text goes as that empty
    // text; the two are not merged.
    body.insert(QStringLiteral("turnstileId"),
                query.turnstileId ? QJsonValue(*query.turnstileId) : QJsonValue(QJsonValue::Null));
    body.insert(QStringLiteral("startDate"), isoText(query.startDate));
    body.insert(QStringLiteral("expiryDate"), isoText(query.endDate));
    body.insert(QStringLiteral("direction"), query.direction);
    body.insert(QStringLiteral("branch"), query.branch);
    return body.toJson();
}

// The request is assembled by hand from the same URL, headers and network object the class offers,
// because the reply must be handed on piece by piece. A PassStream given the result makes it its
// own child, which replaces `parent` as the owner.
core::HttpStream *GecisKontrolProvider::openPassLogStream(const PassStreamQuery &query,
                                                          QObject *parent) const
{
    core::HttpExchange exchange;
    exchange.verb = "POST";
    exchange.url = QUrl(toUrl(QStringLiteral("get-turnstile-pass-log-with-stream"), provModule()));
    exchange.headers = getHeaders();
    exchange.body = passLogStreamBody(query);
    exchange.connectTimeout = kConnectTimeout;
    exchange.sendTimeout = kSendTimeout;
    // An inactivity limit: a year of passes may take longer, but never this long between two
    // pieces.
    exchange.receiveTimeout = kReceiveTimeout;
    return new core::HttpStream(&network(), std::move(exchange), parent);
}

// The key is present with an empty text, which is not the same as the bare key that `std::nullopt`
// would give.
QCoro::Task<core::RestResult> GecisKontrolProvider::sonGecisler()
{
    return get(provModule(),
               withQuery(QStringLiteral("son-gecisler"), {{QStringLiteral("branch"), QString()}}));
}

QCoro::Task<core::RestResult> GecisKontrolProvider::sonGecisler25(QString branch)
{
    return get(provModule(),
               withQuery(QStringLiteral("son-gecisler-25"), {{QStringLiteral("branch"), branch}}));
}

QCoro::Task<core::RestResult>
GecisKontrolProvider::gunIstatistik(std::optional<core::ServerRecord> branch, QDateTime startDate,
                                    QDateTime expiryDate)
{
    // Only the record's identifier is sent; the rest of the branch record stays here.
    return get(provModule(), withQuery(QStringLiteral("gun-istatistik"),
                                       {{QStringLiteral("branch"), provBranchId(branch)},
                                        {QStringLiteral("startDate"), isoText(startDate)},
                                        {QStringLiteral("expiryDate"), isoText(expiryDate)}}));
}

QCoro::Task<core::RestResult>
GecisKontrolProvider::getHomePage(std::optional<core::ServerRecord> branch)
{
    return get(provModule(), withQuery(QStringLiteral("home-page"),
                                       {{QStringLiteral("branch"), provBranchId(branch)}}));
}

// The parameter order differs from the order of the body's keys. Three of the four parameters are
// QStrings, so swapped arguments still compile: the branch comes first and the member last.
QCoro::Task<core::RestResult> GecisKontrolProvider::misafirGecisEkle(QString branchId,
                                                                     QString referansUserId,
                                                                     QDateTime startDate,
                                                                     QString userId)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), userId);
    body.insert(QStringLiteral("referansUserId"), referansUserId);
    body.insert(QStringLiteral("branchId"), branchId);
    body.insert(QStringLiteral("startDate"), isoText(startDate));
    return postOrdered(provModule(), QStringLiteral("misafir-gecisi-ekle"), std::move(body));
}

QCoro::Task<core::RestResult> GecisKontrolProvider::misafirGecisleri(QString userId)
{
    // The check comes before the path is built, since without an identifier the path would end at
    // its slash.
    if (idMissing(userId))
        return provRefused(kProvIdMissing);
    return get(provModule(), withId(QStringLiteral("misafir-gecisleri/"), userId));
}

QCoro::Task<core::RestResult> GecisKontrolProvider::misafirGecisIptal(QString id)
{
    if (idMissing(id))
        return provRefused(kProvIdMissing);
    return del(provModule(), withId(QStringLiteral("misafir-gecisi-iptal/"), id));
}

// `limit` comes before `skip` both in the parameters and in the query, the reverse of the pass
// logs' query. Both are plain ints, so a swap would go unnoticed by the compiler.
QCoro::Task<core::RestResult> GecisKontrolProvider::getGecisEngeliOlanlar(QJsonValue branch,
                                                                          int limit, int skip)
{
    return get(provModule(), withQuery(QStringLiteral("gecis-engellemesi-olanlar"),
                                       {{QStringLiteral("limit"), QString::number(limit)},
                                        {QStringLiteral("skip"), QString::number(skip)},
                                        {QStringLiteral("branch"), provUnchanged(branch)}}));
}

QCoro::Task<core::RestResult> GecisKontrolProvider::tesisZiyaretOzet(QDateTime startDate,
                                                                     QString userId)
{
    if (idMissing(userId))
        return provRefused(kProvIdMissing);
    // The identifier has to be joined to the path first and the query added around it, so that the
    // query ends up last in the URL.
    return get(provModule(), withQuery(withId(QStringLiteral("tesis-ziyaret-ozet/"), userId),
                                       {{QStringLiteral("startDate"), isoText(startDate)}}));
}

} // namespace geciskontrol
