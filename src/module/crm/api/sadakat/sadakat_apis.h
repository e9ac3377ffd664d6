#pragma once

// The clients of the VIP list ("crm", "vip/"), the loyalty reports ("crm/sadakat"), the
// blacklist ("crm/black-list") and the customer tags ("crm", "musteri-etiketler/").
//
// VipMusterilerProvider, CrmSadakatApi and KaraListeApi hand back the request layer's result
// and never throw: anything thrown inside is written to the console and becomes a fresh failed
// result without a message, so a caller keeps what it showed. CrmMusteriEtiketApi is strict: a
// refusal writes its failure and error lines and throws the server's message.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <optional>

namespace crm {

class VipMusterilerProvider : public core::ApiRequest
{
public:
    //! One page of VIP rows ("items", "totalCount"); the two filters go without a value when
    //! not given.
    QCoro::Task<core::RestResult> loadData(int limit, int skip,
                                           std::optional<QString> branch = std::nullopt,
                                           std::optional<QString> satisTemsilciId = std::nullopt);
    QCoro::Task<core::RestResult> makeVip(QString message, QString userId, int vipLevel);
    QCoro::Task<core::RestResult> updateVip(QString message, QString userId, int vipLevel);
    QCoro::Task<core::RestResult> unmakeVip(QString userId);

    //! The query `loadData` sends.
    static QJsonObject listQuery(int limit, int skip, const std::optional<QString> &branch,
                                 const std::optional<QString> &satisTemsilciId);

private:
    const QString m_module = QStringLiteral("crm");
};

class CrmSadakatApi : public core::ApiRequest
{
public:
    //! A threshold or choice not given goes without a value.
    struct LoyalQuery
    {
        std::optional<QString> branch = {};
        std::optional<QString> haftalik = {};
        int limit = 0;
        int skip = 0;
        QString whereType = QStringLiteral("AND");
        std::optional<QString> yenileme = {};
    };
    struct RiskyQuery
    {
        QString abonelikKosul = QStringLiteral("hepsi");
        std::optional<QString> branch = {};
        std::optional<QString> haftalik = {};
        int limit = 0;
        int skip = 0;
        QString whereType = QStringLiteral("AND");
    };
    QCoro::Task<core::RestResult> sadikMusteriler(LoyalQuery query);
    QCoro::Task<core::RestResult> riskliMusteriler(RiskyQuery query);
    static QJsonObject parameters(const LoyalQuery &query);
    static QJsonObject parameters(const RiskyQuery &query);

private:
    const QString m_module = QStringLiteral("crm/sadakat");
};

class KaraListeApi : public core::ApiRequest
{
public:
    QCoro::Task<core::RestResult> getAll(std::optional<QString> branch, int limit, int skip);
    //! The member's entries, in force and lifted, as records.
    QCoro::Task<core::RestResult> getProfile(QString userId);
    //! `reason` goes as given: the caller trims it and never sends an empty one.
    QCoro::Task<core::RestResult> listeyeEkle(QString reason, QString userId);
    //! Names the entry, not the member.
    QCoro::Task<core::RestResult> listedenSil(QString entryId);

private:
    const QString m_module = QStringLiteral("crm/black-list");
};

class CrmMusteriEtiketApi : public core::ApiRequest
{
public:
    //! The member's tags in the results ("etiketTipi", "etiket", "objectId").
    QCoro::Task<core::RestResult> getCustomerEtiketler(QString userId);
    //! Replaces the member's whole set with `etiketler` ({"type", "value"} each).
    QCoro::Task<core::RestResult> updateCustomerEtiketler(QJsonArray etiketler, QString userId);
    //! Every tag in use ("etiket", "etiketTipi", "musteriSayisi"), unpaged.
    QCoro::Task<core::RestResult> getEtiketHavuzu();
    //! One page of the customers of `etiket`; "limit" and "skip" go as decimal texts.
    QCoro::Task<core::RestResult> getEtiketMusteriler(std::optional<QString> branch, QString etiket,
                                                      int limit, int skip);

    static constexpr QLatin1StringView kPoolPath{"musteri-etiketler/etiket-havuzu"};

private:
    const QString m_module = QStringLiteral("crm");
};

} // namespace crm
