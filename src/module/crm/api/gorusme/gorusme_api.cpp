#include "module/crm/api/gorusme/gorusme_api.h"

#include "core/api/checked_call.h"
#include "core/async/coroutine_log.h"
#include "module/crm/crm_constants.h"

#include <QJsonValue>

namespace crm {

namespace {

QJsonValue gaDate(const std::optional<QDateTime> &moment)
{
    if (!moment || !moment->isValid())
        return QJsonValue();
    return gorusmeDateText(*moment);
}

QString gaDayText(const QDateTime &moment)
{
    return gorusmeDateText(moment.isValid() ? moment : QDateTime::currentDateTime());
}

} // namespace

QString gorusmeDateText(const QDateTime &moment)
{
    return moment.toLocalTime().toString(Qt::ISODateWithMs);
}

core::OrderedJsonObject gorusmeNoteBody(const QString &message, bool cancelActive, bool addReminder,
                                        const std::optional<QDateTime> &at, const QDateTime &now)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("message"), message);
    body.insert(QStringLiteral("tarih"), gorusmeDateText(now));
    body.insert(QStringLiteral("aktifHatirlatmaIptal"), cancelActive);
    body.insert(QStringLiteral("hatirlamaEkle"), addReminder);
    body.insert(QStringLiteral("hatirlatmaTarih"), gaDate(at));
    return body;
}

core::OrderedJsonObject hatirlatmaBody(const QString &message, const std::optional<QDateTime> &at,
                                       const HatirlatmaChoices &choices, const QDateTime &now)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("message"), message);
    body.insert(QStringLiteral("tarih"), gorusmeDateText(now));
    body.insert(QStringLiteral("aktifHatirlatmaIptal"), true);
    body.insert(QStringLiteral("hatirlatmaTarih"), gaDate(at));
    body.insert(QStringLiteral("tumEkibeHatirlat"), choices.tumEkibeHatirlat);
    body.insert(QStringLiteral("musteriyeHatirlat"), choices.musteriyeHatirlat);
    body.insert(QStringLiteral("musteriMesaji"),
                choices.musteriyeHatirlat ? choices.musteriMesaji : QString());
    return body;
}

core::WireQuery gorusmeKayitlariQuery(std::optional<QString> branch, QString createdUserId,
                                      QDateTime endDate, int limit, int skip, QDateTime startDate)
{
    return {{QStringLiteral("limit"), QString::number(limit)},
            {QStringLiteral("skip"), QString::number(skip)},
            {QStringLiteral("branch"), std::move(branch)},
            {QStringLiteral("createdUserId"), std::move(createdUserId)},
            {QStringLiteral("startDate"), gaDayText(startDate)},
            {QStringLiteral("expiryDate"), gaDayText(endDate)}};
}

core::WireQuery hatirlatmalarimQuery(std::optional<QString> endDate, int limit, int skip,
                                     std::optional<QString> startDate)
{
    return {{QStringLiteral("limit"), QString::number(limit)},
            {QStringLiteral("skip"), QString::number(skip)},
            {QStringLiteral("startDate"), std::move(startDate)},
            {QStringLiteral("expiryDate"), std::move(endDate)}};
}

// ---- GorusmeApi ---------------------------------------------------------------------------------

QCoro::Task<core::RestResult> GorusmeApi::send(QString memberId, core::OrderedJsonObject body)
{
    if (core::idMissing(memberId))
        co_return core::RestResult();
    try {
        QCoro::Task<core::RestResult> running = postOrdered(
            m_module, core::withId(QStringLiteral("kayit-ekle/"), memberId), std::move(body));
        core::RestResult result = co_await std::move(running);
        if (!result.success)
            core::logWarning(lcCrm).noquote() << result.message.value_or(QStringLiteral("null"));
        co_return result;
    } catch (const std::exception &error) {
        core::logWarning(lcCrm).noquote() << "GÖrüşme Ekle Api Hatası: " << error.what();
    } catch (...) {
        core::logWarning(lcCrm).noquote() << "GÖrüşme Ekle Api Hatası: ?";
    }
    co_return core::RestResult();
}

QCoro::Task<core::RestResult> GorusmeApi::addGorusmeKaydi(QString memberId, QString message,
                                                          bool cancelActive, bool addReminder,
                                                          std::optional<QDateTime> at)
{
    return send(std::move(memberId), gorusmeNoteBody(message, cancelActive, addReminder, at,
                                                     QDateTime::currentDateTime()));
}

QCoro::Task<core::RestResult> GorusmeApi::hatirlatmaEkle(QString memberId, QString message,
                                                         std::optional<QDateTime> at,
                                                         HatirlatmaChoices choices)
{
    return send(std::move(memberId),
                hatirlatmaBody(message, at, choices, QDateTime::currentDateTime()));
}

// ---- GorusmeKayitlariProvider -------------------------------------------------------------------

QCoro::Task<core::RestResult> GorusmeKayitlariProvider::getGorusmeKayitlariProfile(QString memberId)
{
    if (core::idMissing(memberId))
        co_return core::RestResult();
    try {
        QCoro::Task<core::RestResult> running =
            get(m_module, core::withId(QStringLiteral("gorusme/kayitlar/"), memberId));
        core::RestResult result = co_await std::move(running);
        if (!result.success)
            core::logWarning(lcCrm).noquote() << result.message.value_or(QStringLiteral("null"));
        co_return result;
    } catch (const std::exception &error) {
        core::logWarning(lcCrm).noquote() << "Profil GÖrüşmeler Api Hatası: " << error.what();
    } catch (...) {
        core::logWarning(lcCrm).noquote() << "Profil GÖrüşmeler Api Hatası: ?";
    }
    co_return core::RestResult();
}

QCoro::Task<core::RestResult>
GorusmeKayitlariProvider::getGorusmeKayitlari(std::optional<QString> branch, QString createdUserId,
                                              QDateTime endDate, int limit, int skip,
                                              QDateTime startDate)
{
    const core::WireQuery query = gorusmeKayitlariQuery(std::move(branch), std::move(createdUserId),
                                                        endDate, limit, skip, startDate);
    try {
        QCoro::Task<core::RestResult> running =
            get(m_module, core::withQuery(QStringLiteral("gorusme/kayitlar"), query));
        co_return co_await std::move(running);
    } catch (const std::exception &error) {
        core::logWarning(lcCrm).noquote() << "GÖrüşmeler Api Hatası: " << error.what();
    } catch (...) {
        core::logWarning(lcCrm).noquote() << "GÖrüşmeler Api Hatası: ?";
    }
    co_return core::RestResult();
}

// ---- HatirlatmaApi ------------------------------------------------------------------------------

QCoro::Task<core::RestResult> HatirlatmaApi::hatirlatmalarim(std::optional<QString> endDate,
                                                             int limit, int skip,
                                                             std::optional<QString> startDate)
{
    return get(m_module, core::withQuery(QStringLiteral("hatirlatmalarim"),
                                         hatirlatmalarimQuery(std::move(endDate), limit, skip,
                                                              std::move(startDate))));
}

// ---- CrmHatirlatmalarApi ------------------------------------------------------------------------

QCoro::Task<core::RestResult> CrmHatirlatmalarApi::getHatirlatmalar(std::optional<QString> branch)
{
    const core::WireQuery query{{QStringLiteral("limit"), std::nullopt},
                                {QStringLiteral("skip"), std::nullopt},
                                {QStringLiteral("branch"), std::move(branch)}};
    // Each line has always read with two spaces before the message.
    return core::checkedCall(
        {lcCrm}, get(m_module, core::withQuery(QStringLiteral("hatirlatma/liste"), query)),
        {QStringLiteral("Hatırlatmlar getirme hatası:  "),
         QStringLiteral("Hatırlatmalar API hatası:  ")});
}

} // namespace crm
