#pragma once

// The cashier-account client of the shop back office (module path "market/kasiyer"): the
// preparation lists of a branch and the create and update of a cashier account. Every call
// completes with the request layer's result as received; none throws on a refusal.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/server_record.h"

#include <QList>
#include <optional>

namespace market {

//! The register, bank account and warehouse a cashier account is bound to (none: not chosen).
struct KasiyerBindings
{
    std::optional<QString> kasaId;
    std::optional<QString> bankAccountId;
    std::optional<QString> depoId;

    bool complete() const { return kasaId && bankAccountId && depoId; }
};

//! The permission flags of a cashier account, with the values a new account starts from.
struct KasiyerFlags
{
    bool aboneArama = true;
    bool nakitTahsilat = true;
    bool kkTahsilat = true;
    bool sanalCuzdanTahsilat = true;
    bool cariTahsilat = true;
    bool kuponKullanimi = true;
    bool puanKullanimi = true;
    bool indirimYapabilir = false;
    //! Has no control; a new account always carries false.
    bool stokDisiSatis = false;
    //! Has no control either: a new account carries none (null), an update the stored limit,
    //! so that editing the flags never wipes a limit the server holds.
    std::optional<double> indirimLimit;

    //! The flags and the limit a stored definition holds; a missing flag is false.
    static KasiyerFlags ofRecord(const core::ServerRecord &record);
};

//! The choice lists of a preparation reply; a list the reply lacks is empty.
struct KasiyerChoices
{
    QList<core::ServerRecord> kasalar;
    QList<core::ServerRecord> bankaHesaplari;
    QList<core::ServerRecord> depolar;
};

class MarketKasiyerApi : public core::ApiRequest
{
public:
    //! Recorded for readers; every call names the path itself.
    const QString modulePath;

    MarketKasiyerApi();

    //! GET "liste": every cashier definition of the club.
    QCoro::Task<core::RestResult> kasiyerListesi();
    //! DELETE "sil/<id>".
    QCoro::Task<core::RestResult> kasiyerSil(QString id);
    //! GET "ekle-hazirla", with `branch` only when it is given and not empty.
    QCoro::Task<core::RestResult> kasiyerEkleHazirlik(std::optional<QString> branch);
    //! GET "duzenle-hazirla/<id>".
    QCoro::Task<core::RestResult> kasiyerGuncelleHazirla(QString id);
    //! POST "ekle" with `ekleBody`.
    QCoro::Task<core::RestResult> kasiyerEkle(QString userId, std::optional<QString> branchId,
                                              KasiyerBindings bindings, KasiyerFlags flags);
    //! PATCH "guncelle/<id>" with `guncelleBody`.
    QCoro::Task<core::RestResult> kasiyerGuncelle(QString id, KasiyerBindings bindings,
                                                  KasiyerFlags flags);

    //! The create body: branchId, userId, nakitTahsilat, kkTahsilat, cariTahsilat,
    //! kuponKullanimi, puanKullanimi, indirimLimit (null), depoId, kasaId, bankAccountId,
    //! sanalCuzdanTahsilat, stokDisiSatis (false), indirimYapabilir, aboneArama.
    static core::OrderedJsonObject ekleBody(const QString &userId,
                                            const std::optional<QString> &branchId,
                                            const KasiyerBindings &bindings,
                                            const KasiyerFlags &flags);
    //! The update body: the flags and bindings without branch and user, with stokDisiSatis and
    //! indirimLimit as given (null when none).
    static core::OrderedJsonObject guncelleBody(const KasiyerBindings &bindings,
                                                const KasiyerFlags &flags);
    //! The three lists of a successful preparation reply. Throws core::ApiException when an
    //! entry is not a server record.
    static KasiyerChoices choicesOf(const core::RestResult &result);
};

} // namespace market
