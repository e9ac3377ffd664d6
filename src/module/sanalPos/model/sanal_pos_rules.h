#pragma once

// The virtual POS pages' rules as plain functions: the bodies the POS account forms send, the
// payment link's state, paid share, remainder and address, and the body and refusals of a new
// link. Every rule that depends on the time takes the moment it judges at.

#include "core/i18n/value_keys.h"
#include "core/model/ordered_json.h"
#include "core/money/money.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <variant>

namespace sanalPos {

// ---- POS accounts -------------------------------------------------------------------------------

//! What a POS account form holds. The merchant password and the secure key start empty in
//! both forms and are never filled from a record.
struct PosFormu
{
    QString branchId;
    QString bankAccountId;
    QString name;
    QString merchant;
    QString merchantUser;
    QString merchantPassword;
    QString secureToken;
};

//! POST "ekle": "branchId", "name", "merchant", "merchantUser", "merchantPassword",
//! "secureToken", every text trimmed.
core::OrderedJsonObject posEkleGovdesi(const PosFormu &form);
//! PATCH "guncelle": "name", "branchId", "merchant", "merchantUser", then "merchantPassword" and
//! "secureToken" only when typed (the server keeps a secret that is not sent), then
//! "bankAccountId"; every text trimmed.
core::OrderedJsonObject posGuncelleGovdesi(const PosFormu &form);

//! The POS account list's note when an account pays out into no bank account: empty when its
//! `hesapAdi` is there and not empty (blanks count as there), else "banka_hesabi_tanimlayin".
QString bankaHesabiRozeti(const QJsonObject &pos);

// ---- the statement and the log ------------------------------------------------------------------

//! The words of a card transaction's `transactionStatus` ("SUCCESS", "FAILED") and
//! `transactionType` ("SALE", "REFUND"), and of a POS log line's `islem` ("odeme_linki", "iade",
//! "baglanti") and `durum` ("SUCCESS", "TIMEOUT"); values are compared without regard to case,
//! one a table does not know shows as it came.
const core::ValueKeys &islemDurumlari();
const core::ValueKeys &islemTipleri();
const core::ValueKeys &logIslemleri();
const core::ValueKeys &logDurumlari();

// ---- payment links ------------------------------------------------------------------------------

enum class LinkDurumu {
    iptalEdildi, //!< "iptal_edildi": cancelled (`iptal`), whatever was paid or when it expires
    suresiDoldu, //!< "Süresi Doldu": the expiry lies before the moment
    odendi,      //!< "Ödendi": paid at least the amount
    okunamadi,   //!< "link_tutari_okunamadi": the amount or the paid sum does not read
    bekliyor,    //!< "Bekliyor"
};

//! A date the server sends: an ISO 8601 text or a map whose "iso" holds one; none otherwise.
std::optional<QDateTime> linkTarihi(const QJsonValue &value);
//! An amount of the link (`amount`, `odenen`): 0 when missing, a JSON number to the nearest
//! kuruş, a numeric text through the money parser ("1250.50", "1.250,50"); none for anything
//! else (a word, "1.234", a flag), which is never read as 0.
std::optional<core::Money> linkTutari(const QJsonObject &link, const QString &key);
//! The money text of an amount the card shows; "-" for one that does not read.
QString linkTutariMetni(const std::optional<core::Money> &amount);

//! The first rule that holds: cancelled (`iptal` true), expired (an `expiryDate` before `now`),
//! unreadable (`amount` or `odenen` does not read), paid (`odenen` at least `amount`, so a link
//! of no amount counts as paid), else waiting.
LinkDurumu linkDurumu(const QJsonObject &link, const QDateTime &now);
//! Whether a card offers its cancel, copy and open actions: not once the link is cancelled (the
//! server refuses a second cancel and the payment page a cancelled link).
bool linkEylemleriAcik(LinkDurumu durum);
//! The badge's text (as the system writes it) and colour.
QString linkDurumuMetni(LinkDurumu durum);
QColor linkDurumuRengi(LinkDurumu durum);

//! `odenen` / `amount` when `amount` is above 0, else 0 (also when either does not read); may
//! exceed 1.
double odenmeOrani(const QJsonObject &link);
//! `amount` - `odenen`, with no lower limit; none when either does not read.
std::optional<core::Money> kalanTutar(const QJsonObject &link);
//! "%" and the share times 100 without decimals in the money form's grouping, then " ödendi":
//! "%25 ödendi", "%1.200 ödendi".
QString odenmeYuzdesi(double oran);
//! A link time as the cards show it: "05.03.2025 09:07", local time.
QString linkZamani(const QDateTime &moment);

//! The link's address: `base`, the club's account number, "/sanalpos/link/odeme/", the member
//! and the link's public token, each a single percent-encoded segment (a missing one empty,
//! the slashes kept). Empty when `base` is empty: no address can be built.
QString linkAdresi(const QString &base, const QString &accountNo, const QString &userId,
                   const QString &publicToken);
//! `linkAdresi` for a link record under the deployment's base and the signed-in club.
QString linkAdresiOf(const QJsonObject &link);

//! The last moment of `day`: 23:59:59.999 local time, so a link is valid all of its last day.
QDateTime gunSonu(const QDate &day);

//! What the link creation page sends.
struct LinkGirdisi
{
    QString customerId;
    QString sanalPosId;
    QString amountText;
    QString name;
    QString aciklama;
    //! The last valid day.
    QDate sonGun;
    bool parcaliOdeme = false;
    bool taksitYapilabilir = false;
};
//! Why a link is not sent: the key of the notice, or the amount field's own message.
struct LinkRet
{
    enum class Where { toast, amount };
    Where where = Where::toast;
    QString text;
};
//! The create body ("customerId", "amount", "sanalPosId", "expiryDate" (the end of the last
//! day, ISO local without zone), "parcaliOdeme", "taksitYapilabilir", "aciklama", "name"), or
//! why it is not sent: an empty amount ("tutar_girin"), an unreadable one (`core::Money::parse`'s
//! message beside the field), an empty statement name ("cekim_gozukecek_ismi_girin"), no day
//! ("son_tarih_secin"). The amount's range is the server's to judge.
std::variant<core::OrderedJsonObject, LinkRet> linkGovdesi(const LinkGirdisi &girdi);

} // namespace sanalPos
