#pragma once

// A turnstile's settings map ("data" of the turnstile record, sent back as "ayarlar") and the two
// forms that write it: the settings tab of the turnstile edit page (`TurnikeAyarForm`, the keys
// of `TurnikeNotifier`) and the turnstile settings page (`TurnikeAyarlariForm`, mostly
// camel-case keys). Both save through the same endpoint into one stored map, so each save starts
// from the map its form was read from and puts only its own keys on top: what the other form
// stored survives. A number field whose text is not a whole number refuses the save and names
// the field, except a stored value left as it was read (a stored 2.5 goes back as 2.5).

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

namespace geciskontrol {

//! A stored switch read leniently: a boolean as itself, the whole number 1, and the texts "1" and
//! "true" in any letter case are on; anything else (none, 0, 2, 2.5, "yes", a list) is off.
bool getBoolValue(const QJsonValue &value);

//! What a number field shows for a stored value: its text form ("15", "2.5", a stored text as
//! it is); "0" when the value is absent or null.
QString storedNumberText(const QJsonValue &value);

//! Why a settings map was not built: the first number field whose text is not a whole number.
struct AyarPayloadRefusal
{
    //! The settings key of the field ("borc_gecis_giris_limit").
    QString key;
    //! The translation key of the field's label.
    QString labelKey;

    //! The user's text: the field's label, ": " and that it must be a whole number.
    QString message() const;

    friend bool operator==(const AyarPayloadRefusal &, const AyarPayloadRefusal &) = default;
};

//! A settings map to send, or why there is none.
struct AyarPayload
{
    //! The stored map the form was read from with the form's keys on top; empty when refused.
    QJsonObject map;
    std::optional<AyarPayloadRefusal> refusal;

    bool ok() const { return !refusal.has_value(); }
};

//! The settings of the turnstile edit page's settings tab. The number fields hold the text typed
//! (or read); the flags are named after their keys.
struct TurnikeAyarForm
{
    QString bgMedia;      //!< "bg_media"
    QString message;      //!< "message"
    QString messageColor; //!< "message_color"

    bool isimSifrele = false;                //!< "isim_sifrele" (no control: sent back as read)
    bool avatarGizle = false;                //!< "avatar_gizle" (no control: sent back as read)
    bool singlePass = false;                 //!< "singlePass"
    bool kalanUyelikBilgisiGoster = false;   //!< "kalan_uyelik_bilgisi_goster"
    bool uyeBorcGoster = false;              //!< "showPassUserSubs"
    bool uyeBakiyeGoster = false;            //!< "uye_bakiye_goster"
    bool arkaArkayaGecisEngel = false;       //!< "arkaArkayaGecisEngel"
    bool arkaArkayaGecisCikisEngel = false;  //!< "arkaArkayaGecisCikisEngel"
    bool sifirGunEngelle = false;            //!< "sifir_gun_engelle"
    bool borcGecisKisitlamasi = false;       //!< "borc_gecis_kisitlamasi"
    bool borcluPersonelGecirme = false;      //!< "borclu_personel_gecirme"
    bool krediBorcGecisKisitlamasi = false;  //!< "kredi_borc_gecis_kisitlamasi"
    bool krediBorcluPersonelGecirme = false; //!< "kredi_borclu_personel_gecirme"

    // Each number is written only while its switch is on: the minutes under the back-to-back
    // switch, the debt limits under the debt switch, the credit limits under the credit switch.
    QString arkaArkayaGecisDakika;    //!< "arkaArkayaGecisDakika"
    QString borcGecisGirisLimit;      //!< "borc_gecis_giris_limit"
    QString borcGecisCikisLimit;      //!< "borc_gecis_cikis_limit"
    QString krediBorcGecisGirisLimit; //!< "kredi_borc_gecis_giris_limit"
    QString krediBorcGecisCikisLimit; //!< "kredi_borc_gecis_cikis_limit"

    friend bool operator==(const TurnikeAyarForm &, const TurnikeAyarForm &) = default;
};

//! Fills the edit page's settings from a stored map: texts empty when absent, flags by
//! `getBoolValue`, numbers by `storedNumberText`. Keys of the other form are not read.
TurnikeAyarForm readTurnikeAyarForm(const QJsonObject &data);

//! The map the edit page's settings tab sends: `stored` with the texts (trimmed), the thirteen
//! flags and the numbers whose switch is on put on top. A number whose switch is off is not
//! written, so the stored value (or its absence) stays; an empty number field is sent as 0.
AyarPayload buildTurnikeAyarPayload(const TurnikeAyarForm &form, const QJsonObject &stored);

//! The keys the edit page's settings tab may write, in the order of its map.
QStringList turnikeAyarKeys();

//! The settings of the turnstile settings page.
struct TurnikeAyarlariForm
{
    QString bgMedia;                     //!< "bg_media"
    QString message;                     //!< "message"
    std::optional<QString> messageColor; //!< "message_color"; none is sent as the empty text

    bool isimSifrele = false;                  //!< "isimSifrele"
    bool avatarGizle = false;                  //!< "avatarGizle"
    bool showPassUserSubs = false;             //!< "showPassUserSubs"
    bool showUserDebt = false;                 //!< "showUserDebt"
    bool showUserCredit = false;               //!< "showUserCredit"
    bool singlePass = false;                   //!< "singlePass"
    bool arkaArkayaGecisEngel = false;         //!< "arkaArkayaGecisEngel"
    bool arkaArkayaGecisCikisEngel = false;    //!< "arkaArkayaGecisCikisEngel"
    bool balanceLimitEnable = false;           //!< "balanceLimitEnable"
    bool staffBalanceLimitEnable = false;      //!< "staffBalanceLimitEnable"
    bool zeroDayBlock = false;                 //!< "zeroDayBlock"
    bool creditLimitEnable = false;            //!< "creditLimitEnable"
    bool gundeTekIslem = false;                //!< "gundeTekIslem" (no control: sent back as read)
    bool onlyOut = false;                      //!< "onlyOut" (no control: sent back as read)
    bool onlyIn = false;                       //!< "onlyIn"
    bool ignorePackControl = false;            //!< "ignorePackControl"
    bool noChangeDirection = false;            //!< "noChangeDirection"
    bool dolapTeslimEtmedenCikabilsin = false; //!< "dolapTeslimEtmedenCikabilsin"

    QString arkaArkayaGecisDakika;   //!< "arkaArkayaGecisDakika"
    QString entryBalanceLimit;       //!< "entryBalanceLimit"
    QString exitBalanceLimit;        //!< "exitBalanceLimit"
    QString entryCreditBalanceLimit; //!< "entryCreditBalanceLimit"
    QString exitCreditBalanceLimit;  //!< "exitCreditBalanceLimit"

    friend bool operator==(const TurnikeAyarlariForm &, const TurnikeAyarlariForm &) = default;
};

//! Fills the settings page from a stored map: texts empty when absent, an absent or empty
//! colour as none, flags by `getBoolValue`, numbers by `storedNumberText`.
TurnikeAyarlariForm readTurnikeAyarlariForm(const QJsonObject &data);

//! The map the settings page sends: `stored` with all 26 of its keys on top, whether their
//! controls are shown or not; an empty number field is sent as 0.
AyarPayload buildTurnikeAyarlariPayload(const TurnikeAyarlariForm &form, const QJsonObject &stored);

//! The 26 keys the settings page writes, in the order of its map.
QStringList turnikeAyarlariKeys();

} // namespace geciskontrol
