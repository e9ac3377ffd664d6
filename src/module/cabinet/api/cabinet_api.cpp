/*
 * Turns each locker, lock, panel, rental and command log operation into one HTTP request through
 * the inherited request layer and returns that layer's task directly. The two body builders,
 * kilitBody and durumBody, shape what the lock calls send, while small helpers encode ids,
 * optional texts and dates. An id that becomes part of the path is checked first, and when it is
 * empty a ready failure replaces the request. Ids that travel in a body or a query are passed on
 * without that check. The methods keep no state between calls, so this code imposes no call order.
 */
#include "module/cabinet/api/cabinet_api.h"

#include "core/i18n/lang.h"
#include "module/cabinet/cabinet_constants.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace cabinet {

namespace {

// A coroutine with no request behind it, so a guard can return it where the caller expects a
// request's task. All guards share this one translated message; it does not tell which id was
// missing.
QCoro::Task<core::RestResult> refusedWithoutId()
{
    co_return core::RestResult::failure(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
}

// No value becomes JSON null, while a present but empty string stays "". The two are different on
// the wire, so callers must not swap one for the other.
QJsonValue optionalText(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

// Formats the moment as it stands, with milliseconds and no zone conversion: a local time gives
// text like 2024-03-05T14:07:09.250, without an offset. An invalid date gives an empty string, so
// the query key is still present but holds no date.
QString isoLocal(const QDateTime &moment)
{
    return moment.isValid() ? moment.toString(Qt::ISODateWithMs) : QString();
}

} // namespace

QString withId(QLatin1StringView endpoint, const QString &id)
{
    // Encoding keeps a slash, a question mark or a space inside the id from changing the path:
    // "kapak-ac/" with the id "a/b 1" gives "kapak-ac/a%2Fb%201". The encoded bytes are plain
    // ASCII, so reading them as Latin-1 loses nothing. The endpoint itself is not encoded and must
    // bring its own trailing slash.
    return QString(endpoint) + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// ---- CabinetApi --------------------------------------------------------------------------------

QCoro::Task<core::RestResult> CabinetApi::getKontrolPanelleri()
{
    return get(QString(path::cabinet), QStringLiteral("paneller"),
               {{QStringLiteral("branchId"), QJsonValue()}});
}

QCoro::Task<core::RestResult> CabinetApi::getPanelKapaklari(QString panelId)
{
    if (panelId.isEmpty())
        return refusedWithoutId();
    return get(QString(path::cabinet), withId(QLatin1StringView("panel-kapaklari/"), panelId));
}

QCoro::Task<core::RestResult> CabinetApi::setKapak(QString kapakId, QString customerId)
{
    // Only the door id is checked, because it alone forms the path; customerId goes into the body
    // as given.
    if (kapakId.isEmpty())
        return refusedWithoutId();
    return post(QString(path::cabinet),
                withId(QLatin1StringView("kapak-musteriye-tanimla/"), kapakId),
                QJsonObject{{QStringLiteral("customerId"), customerId}});
}

QCoro::Task<core::RestResult> CabinetApi::openKapak(QString kapakId)
{
    if (kapakId.isEmpty())
        return refusedWithoutId();
    // The door is named by the path alone, so the body is an empty object.
    return post(QString(path::cabinet), withId(QLatin1StringView("kapak-ac/"), kapakId),
                QJsonObject());
}

QCoro::Task<core::RestResult> CabinetApi::emptyKapak(QString kapakId)
{
    if (kapakId.isEmpty())
        return refusedWithoutId();
    return post(QString(path::cabinet), withId(QLatin1StringView("kapak-bosalt/"), kapakId),
                QJsonObject());
}

QCoro::Task<core::RestResult> CabinetApi::kiralamaIptal(QString kilitId)
{
    return post(QString(path::cabinet), QStringLiteral("dolap-kiralama-iptal"),
                QJsonObject{{QStringLiteral("kilitId"), kilitId}});
}

// ---- CabinetPanelApi ---------------------------------------------------------------------------

core::OrderedJsonObject CabinetPanelApi::kilitBody(const QString &idKey, const QString &id,
                                                   const KilitAlanlari &fields)
{
    // Shared by kilitEkle and kilitSistemGuncelle, which differ in the id's key: "panelId" names
    // the panel that gets a new lock, "kilitId" the lock being changed.
    core::OrderedJsonObject body;
    // Three outcomes: keepStoredGroup leaves the key out whatever userGroupId holds; otherwise a
    // set group sends its id and an unset one sends null.
    if (!fields.keepStoredGroup)
        body.insert(QStringLiteral("userGroupId"), optionalText(fields.userGroupId));
    // The typed texts lose their outer whitespace, so a field of blanks goes out as "". The id and
    // the gender are sent untouched.
    body.insert(QStringLiteral("secureCode"), fields.secureCode.trimmed());
    body.insert(idKey, id);
    body.insert(QStringLiteral("gender"), optionalText(fields.gender));
    // The position and the number stay text in the JSON; nothing here checks that they are
    // numeric.
    body.insert(QStringLiteral("sira"), fields.sira.trimmed());
    body.insert(QStringLiteral("number"), fields.number.trimmed());
    body.insert(QStringLiteral("name"), fields.name.trimmed());
    body.insert(QStringLiteral("code"), fields.code.trimmed());
    body.insert(QStringLiteral("cardCode"), fields.cardCode.trimmed());
    body.insert(QStringLiteral("showDirect"), fields.showDirect);
    body.insert(QStringLiteral("isRentable"), fields.isRentable);
    body.insert(QStringLiteral("isVip"), fields.isVip);
    return body;
}

core::OrderedJsonObject CabinetPanelApi::durumBody(const KilitDurum &state)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("gender"), optionalText(state.gender));
    body.insert(QStringLiteral("showDirect"), state.showDirect);
    body.insert(QStringLiteral("isRentable"), state.isRentable);
    body.insert(QStringLiteral("isBroken"), state.isBroken);
    body.insert(QStringLiteral("isVip"), state.isVip);
    // Tests whether the optional is set, not what it holds: a contained JSON null passes and is
    // sent as null, and only an unset optional drops the key.
    if (state.userGroupId)
        body.insert(QStringLiteral("userGroupId"), *state.userGroupId);
    return body;
}

QCoro::Task<core::RestResult> CabinetPanelApi::getKontrolPanelleri(std::optional<QString> branch)
{
    return get(QString(path::panel), QStringLiteral("liste"),
               {{QStringLiteral("branch"), optionalText(branch)}});
}

QCoro::Task<core::RestResult> CabinetPanelApi::panelEkle(QString branchId, QString name,
                                                         QString token, QString secureCode,
                                                         QJsonObject data)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("branchId"), branchId);
    body.insert(QStringLiteral("name"), name.trimmed());
    body.insert(QStringLiteral("token"), token.trimmed());
    // Sent even when empty, unlike in panelGuncelle, where a blank code leaves the key out.
    body.insert(QStringLiteral("secureCode"), secureCode.trimmed());
    body.insert(QStringLiteral("data"), data);
    return postOrdered(QString(path::panel), QStringLiteral("add"), std::move(body));
}

QCoro::Task<core::RestResult> CabinetPanelApi::panelGuncelle(QString id, QString branchId,
                                                             QString name, QString token,
                                                             QString secureCode)
{
    if (id.isEmpty())
        return refusedWithoutId();
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("branchId"), branchId);
    body.insert(QStringLiteral("name"), name.trimmed());
    body.insert(QStringLiteral("token"), token.trimmed());
    // An empty code would overwrite the stored one; the panel keeps it instead.
    if (!secureCode.trimmed().isEmpty())
        body.insert(QStringLiteral("secureCode"), secureCode.trimmed());
    // The key is sent with null on each edit; settings with content go through panelAyarGuncelle.
    body.insert(QStringLiteral("data"), QJsonValue());
    return patchOrdered(QString(path::panel), withId(QLatin1StringView("edit/"), id),
                        std::move(body));
}

QCoro::Task<core::RestResult> CabinetPanelApi::panelSil(QString id)
{
    if (id.isEmpty())
        return refusedWithoutId();
    return del(QString(path::panel), withId(QLatin1StringView("remove/"), id));
}

QCoro::Task<core::RestResult> CabinetPanelApi::panelAyarGuncelle(QString id, QJsonObject data)
{
    if (id.isEmpty())
        return refusedWithoutId();
    // The settings object is wrapped under "data" and passed on whole, with no merging on this
    // side.
    return patch(QString(path::panel), withId(QLatin1StringView("ayar-guncelle/"), id),
                 QJsonObject{{QStringLiteral("data"), data}});
}

QCoro::Task<core::RestResult> CabinetPanelApi::getKilitler(QString panelId)
{
    if (panelId.isEmpty())
        return refusedWithoutId();
    return get(QString(path::panel), withId(QLatin1StringView("kilitler/"), panelId));
}

QCoro::Task<core::RestResult> CabinetPanelApi::kilitEkle(QString panelId, KilitAlanlari fields)
{
    // The body has no "isBroken", since KilitAlanlari does not carry it; only the update calls
    // send that flag.
    return postOrdered(QString(path::panel), QStringLiteral("kilit-ekle"),
                       kilitBody(QStringLiteral("panelId"), panelId, fields));
}

QCoro::Task<core::RestResult> CabinetPanelApi::kilitGuncelle(QString kilitId, KilitDurum state)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("kilitId"), kilitId);
    // The id goes in first and the state's keys are copied after it. durumBody never produces
    // "kilitId", so the copy cannot replace the id, and a group it left out stays out here too.
    const core::OrderedJsonObject rest = durumBody(state);
    for (const QString &key : rest.keys())
        body.insert(key, rest.value(key));
    return patchOrdered(QString(path::panel), QStringLiteral("kilit-guncelle"), std::move(body));
}

QCoro::Task<core::RestResult>
CabinetPanelApi::kilitSistemGuncelle(QString kilitId, KilitAlanlari fields, bool isBroken)
{
    core::OrderedJsonObject body = kilitBody(QStringLiteral("kilitId"), kilitId, fields);
    // kilitBody does not write this key, so the flag is added beside the lock fields and replaces
    // none of them.
    body.insert(QStringLiteral("isBroken"), isBroken);
    return patchOrdered(QString(path::panel), QStringLiteral("kilit-sistem-guncelle"),
                        std::move(body));
}

QCoro::Task<core::RestResult> CabinetPanelApi::kilitTopluGuncelle(QStringList kilitler,
                                                                  KilitDurum state)
{
    core::OrderedJsonObject body;
    // One state accompanies the whole list, so locks that need different values need separate
    // calls. An empty list is still sent, as [].
    body.insert(QStringLiteral("kilitler"), QJsonArray::fromStringList(kilitler));
    const core::OrderedJsonObject rest = durumBody(state);
    for (const QString &key : rest.keys())
        body.insert(key, rest.value(key));
    return patchOrdered(QString(path::panel), QStringLiteral("kilit-toplu-guncelle"),
                        std::move(body));
}

QCoro::Task<core::RestResult> CabinetPanelApi::kilitSil(QString id)
{
    if (id.isEmpty())
        return refusedWithoutId();
    return del(QString(path::panel), withId(QLatin1StringView("kilit-sil/"), id));
}

QCoro::Task<core::RestResult> CabinetPanelApi::toplukilitSil(QStringList kilitler)
{
    // The ids travel as one query value holding compact JSON text: the ids a1 and b2 become
    // ["a1","b2"]. toJson returns UTF-8, hence the matching conversion back to a string.
    const QString list = QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(kilitler)).toJson(QJsonDocument::Compact));
    return del(QString(path::panel), QStringLiteral("toplu-kilit-sil"),
               {{QStringLiteral("kilitler"), list}});
}

QCoro::Task<core::RestResult> CabinetPanelApi::v1ToV3Hazirla()
{
    return get(QString(path::panel), QStringLiteral("v1-to-v3-hazirla"));
}

QCoro::Task<core::RestResult> CabinetPanelApi::v1ToV3(QString oldDeviceId)
{
    return post(QString(path::panel), QStringLiteral("v1-to-v3"),
                QJsonObject{{QStringLiteral("oldDeviceId"), oldDeviceId}});
}

QCoro::Task<core::RestResult> CabinetPanelApi::musteriGruplari()
{
    return get(QString(path::musteri), QStringLiteral("gruplar/list"));
}

QCoro::Task<core::RestResult> CabinetPanelApi::kiralamaHazirla(QString kilitId)
{
    return get(QString(path::cabinet), QStringLiteral("dolap-kirala-hazirla"),
               {{QStringLiteral("kilitId"), kilitId}});
}

QCoro::Task<core::RestResult> CabinetPanelApi::dolapKirala(core::OrderedJsonObject body)
{
    // The body is forwarded as received, with no check or trimming, so the caller must have it
    // complete.
    return postOrdered(QString(path::cabinet), QStringLiteral("dolap-kirala"), std::move(body));
}

// ---- CabinetRaporApi ---------------------------------------------------------------------------

QCoro::Task<core::RestResult> CabinetRaporApi::getPanelKomutListesi(int limit, int skip,
                                                                    std::optional<QString> branch,
                                                                    QDateTime startDate,
                                                                    QDateTime endDate)
{
    // Paging values are passed on without a range check; with limit 50, a skip of 100 asks for the
    // third page. An unset branch goes in as null, an invalid date as empty text.
    return get(QString(path::cabinet), QStringLiteral("panel-komut-listesi"),
               {{QStringLiteral("limit"), limit},
                {QStringLiteral("skip"), skip},
                {QStringLiteral("branch"), optionalText(branch)},
                {QStringLiteral("startDate"), isoLocal(startDate)},
                {QStringLiteral("endDate"), isoLocal(endDate)}});
}

QCoro::Task<core::RestResult> CabinetRaporApi::getPanelProfilKomutListesi(QString memberId,
                                                                          int limit, int skip,
                                                                          QDateTime startDate,
                                                                          QDateTime endDate)
{
    // The member id is part of the path here, so it needs the guard that getPanelKomutListesi does
    // without.
    if (memberId.isEmpty())
        return refusedWithoutId();
    return get(QString(path::cabinet),
               withId(QLatin1StringView("panel-profil-komut-listesi/"), memberId),
               {{QStringLiteral("limit"), limit},
                {QStringLiteral("skip"), skip},
                {QStringLiteral("startDate"), isoLocal(startDate)},
                {QStringLiteral("endDate"), isoLocal(endDate)}});
}

} // namespace cabinet
