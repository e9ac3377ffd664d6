/*
 * Holds the table of app switches and turns the server's JSON into on/off values and back. A load
 * goes through readAyarlar, which walks the table in reading order and asks ayarValue for each
 * switch until one turns out not to be a boolean; ayarValuesAfterReload can then merge that load
 * into the values on show. A save runs the other way, from a field name through ayarField to a
 * body with one server key. Apart from the constant table nothing is kept between calls, so a
 * result depends on the arguments alone.
 */
#include "module/mobil/model/mobil_ayar_table.h"

#include <algorithm>

namespace mobil {

using namespace Qt::StringLiterals;

// Row order is the page's order and differs from the last column: kod_olustur stands eighth here
// but is read at 15. The reading numbers run from 0 to 41 without a gap or a repeat, and a new row
// needs a number of its own, because the sort in readAyarlar does not keep the order of ties.
// Field name and server key are both spelled out since no single rule leads from one to the other:
// aAppChat goes with a_appChat, aAppOtomat with a_app_otomat.
const QList<AyarField> &ayarFields()
{
    // field, server key, label, section, built-in default, reading order
    static const QList<AyarField> fields = {
        {u"aAppNasilYapilir"_s, u"a_appNasilYapilir"_s, u"nasil_yapilir"_s, QString(), false, 0},
        {u"aAppOlcumSistemi"_s, u"a_appOlcumSistemi"_s, u"olcum_sistemi"_s, QString(), true, 1},
        {u"aAddOlcum"_s, u"a_addOlcum"_s, u"olcum_ekleme"_s, QString(), true, 2},
        {u"aAppSuTuketimi"_s, u"a_appSuTuketimi"_s, u"su_tuketimi"_s, QString(), false, 3},
        {u"aAppSlider"_s, u"a_appSlider"_s, u"slider"_s, QString(), true, 4},
        {u"aAppChat"_s, u"a_appChat"_s, u"chat"_s, QString(), false, 5},
        {u"aAppPt"_s, u"a_appPt"_s, u"pt"_s, QString(), true, 6},
        {u"aAppKodOlustur"_s, u"a_app_kod_olustur"_s, u"kod_olustur"_s, QString(), true, 15},
        {u"aAppSalonYogunluk"_s, u"a_app_salonYogunluk"_s, u"salon_yogunluk"_s, QString(), true,
         20},
        {u"aAppAntrenorler"_s, u"a_app_antrenorler"_s, u"antrenorler"_s, QString(), true, 21},
        {u"aRezervasyonlar"_s, u"a_rezervasyonlar"_s, u"rezervasyonlar"_s, u"rezervasyon_sistemi"_s,
         true, 7},
        {u"aOnlineRezervazyon"_s, u"a_online_rezervasyon"_s, u"online_rezervasyon"_s,
         u"rezervasyon_sistemi"_s, true, 8},
        {u"aAppOtomatikDolap"_s, u"a_app_otomatik_dolap"_s, u"otomatik_dolap"_s,
         u"dolap_otomat_sistemi"_s, true, 9},
        {u"aAppOtomat"_s, u"a_app_otomat"_s, u"otomat"_s, u"dolap_otomat_sistemi"_s, true, 10},
        {u"aAppMobilDondurma"_s, u"a_app_mobil_dondurma"_s, u"mobil_dondurma"_s,
         u"dolap_otomat_sistemi"_s, true, 12},
        {u"aAppHesapHareketleri"_s, u"a_app_hesap_hareketleri"_s, u"hesap_hareketleri"_s,
         u"hesap_finans"_s, true, 13},
        {u"aAppHesapBilgileri"_s, u"a_app_hesap_bilgileri"_s, u"hesap_bilgileri"_s,
         u"hesap_finans"_s, true, 14},
        {u"aSanalCuzdan"_s, u"a_sanal_cuzdan"_s, u"sanal_cuzdan"_s, u"hesap_finans"_s, true, 28},
        {u"aBakiyeIslemleri"_s, u"a_bakiye_islemleri"_s, u"bakiye_islemleri"_s, u"hesap_finans"_s,
         true, 31},
        {u"aHesapExtre"_s, u"a_hesap_extre"_s, u"hesap_extre"_s, u"hesap_finans"_s, true, 32},
        {u"aTaksitler"_s, u"a_taksitler"_s, u"taksitler"_s, u"hesap_finans"_s, true, 33},
        {u"aTaksitOdeme"_s, u"a_taksit_odeme"_s, u"taksit_odeme"_s, u"hesap_finans"_s, false, 34},
        {u"aOnlineRegister"_s, u"a_online_register"_s, u"online_kayit"_s, u"online_islemler"_s,
         true, 23},
        {u"aOnlinePackSale"_s, u"a_online_pack_sale"_s, u"online_paket_satis"_s,
         u"online_islemler"_s, false, 24},
        {u"aOnlinePackReSale"_s, u"a_online_pack_re_sale"_s, u"online_paket_yenileme"_s,
         u"online_islemler"_s, false, 25},
        {u"aOnlineBalance"_s, u"a_online_balance"_s, u"online_bakiye"_s, u"online_islemler"_s,
         false, 26},
        {u"aShowPackPrice"_s, u"a_show_pack_price"_s, u"paket_fiyat_goster"_s, u"online_islemler"_s,
         true, 27},
        {u"aAppAppEgzersiz"_s, u"a_app_appEgzersiz"_s, u"egzersiz"_s, u"egzersiz_beslenme"_s, true,
         16},
        {u"aAppEgzersizSablonlari"_s, u"a_app_egzersiz_sablonlari"_s, u"egzersiz_sablonlari"_s,
         u"egzersiz_beslenme"_s, true, 17},
        {u"aAppAppBeslenme"_s, u"a_app_appBeslenme"_s, u"beslenme"_s, u"egzersiz_beslenme"_s, true,
         18},
        {u"aEgzersizTab"_s, u"a_egzersiz_tab"_s, u"egzersiz_tab"_s, u"egzersiz_beslenme"_s, true,
         36},
        {u"aBeslenmeTab"_s, u"a_beslenme_tab"_s, u"beslenme_tab"_s, u"egzersiz_beslenme"_s, true,
         37},
        {u"aCustomAntremanPlan"_s, u"a_custom_antreman_plan"_s, u"custom_antreman_plan"_s,
         u"egzersiz_beslenme"_s, true, 41},
        {u"aAppAppAbonelikPaketleri"_s, u"a_app_appAbonelikPaketleri"_s, u"abonelik_paketleri"_s,
         u"abonelik_paketler"_s, true, 19},
        {u"aAbonelikTab"_s, u"a_abonelik_tab"_s, u"abonelik_tab"_s, u"abonelik_paketler"_s, true,
         38},
        {u"aAppDilekOneri"_s, u"a_app_dilek_oneri"_s, u"dilek_oneri"_s, u"diger_ozellikler"_s, true,
         11},
        {u"aMobilMarket"_s, u"a_mobil_market"_s, u"mobil_market"_s, u"diger_ozellikler"_s, true,
         22},
        {u"aTesisZiyaretleri"_s, u"a_tesis_ziyaretleri"_s, u"tesis_ziyaretleri"_s,
         u"diger_ozellikler"_s, true, 29},
        {u"aSozlesemeler"_s, u"a_sozlesemeler"_s, u"sozlesmeler"_s, u"diger_ozellikler"_s, true,
         30},
        {u"aClubBilgileri"_s, u"a_club_bilgileri"_s, u"club_bilgileri"_s, u"diger_ozellikler"_s,
         true, 35},
        {u"aAntrenorler"_s, u"a_antrenorler"_s, u"antrenorler_tab"_s, u"diger_ozellikler"_s, true,
         39},
        {u"aStudyolar"_s, u"a_studyolar"_s, u"studyolar"_s, u"diger_ozellikler"_s, true, 40},
    };
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference.
    return fields;
}

// Scans the table for an exact, case-sensitive match and returns a copy of the row. It matches the
// field name, not the server key: "aAppChat" is found, "a_appChat" is not.
std::optional<AyarField> ayarField(const QString &field)
{
    for (const AyarField &row : ayarFields())
        if (row.field == field)
            return row;
    return std::nullopt;
}

std::variant<bool, QString> ayarValue(const AyarField &field, const QJsonObject &current,
                                      const QJsonObject &described)
{
    // Starts out as JSON null, which stands for "nothing set yet" in the check further down.
    QJsonValue value;
    const QJsonValue own = current.value(field.serverKey);
    // An explicit null counts as not set, the same as a missing key. A false is a real value and
    // wins over a described default of true.
    if (!own.isUndefined() && !own.isNull()) {
        value = own;
    } else if (described.contains(field.serverKey)) {
        const QJsonValue description = described.value(field.serverKey);
        // An object without "default" matches neither branch, so value stays null and the built-in
        // default applies.
        if (description.isObject() && description.toObject().contains(u"default"_s))
            value = description.toObject().value(u"default"_s);
        else if (!description.isNull() && !description.isObject())
            value = description;
    }
    // Also reached when "default" is present but null.
    if (value.isUndefined() || value.isNull())
        return field.builtIn;
    // No conversion and no further fallback: if the club's record holds 1 or "true" for a_appChat,
    // the result is the key "a_appChat", even when the description has a proper boolean.
    if (!value.isBool())
        return field.serverKey;
    return value.toBool();
}

AyarRead readAyarlar(const QJsonObject &current, const QJsonObject &described)
{
    // Sorts a copy, because the table itself is constant and its row order is the page's order.
    QList<AyarField> inOrder = ayarFields();
    std::sort(inOrder.begin(), inOrder.end(),
              [](const AyarField &a, const AyarField &b) { return a.readOrder < b.readOrder; });
    AyarRead read;
    for (const AyarField &field : inOrder) {
        const std::variant<bool, QString> value = ayarValue(field, current, described);
        // The variant holds a QString just when the value was refused, so the string alternative
        // serves as the error signal.
        if (const QString *key = std::get_if<QString>(&value)) {
            // Stops at the first refusal. If a_addOlcum (order 2) holds a string, values has the
            // switches of orders 0 and 1 and failed is "a_addOlcum". Note that failed carries a
            // server key while values is keyed by field name.
            read.failed = *key;
            break;
        }
        read.values.insert(field.field, std::get<bool>(value));
    }
    return read;
}

// Sends the one changed switch, for example {"a_appChat": true}, so a save carries no possibly
// outdated values of other switches.
QJsonObject ayarSaveBody(const QString &field, bool value)
{
    const std::optional<AyarField> row = ayarField(field);
    if (!row)
        return {};
    return QJsonObject{{row->serverKey, value}};
}

QHash<QString, bool> ayarValuesAfterReload(const QHash<QString, bool> &shown,
                                           const QHash<QString, bool> &loaded,
                                           const QSet<QString> &changedSince)
{
    // Starting from the shown values keeps a switch that the load lacks, as happens for the later
    // ones after a refused value.
    QHash<QString, bool> values = shown;
    // With shown {A: true, B: false}, loaded {A: false, B: true} and A changed since, the result
    // is {A: true, B: true}: A keeps the user's value, B takes the server's.
    for (auto it = loaded.begin(); it != loaded.end(); ++it)
        if (!changedSince.contains(it.key()))
            values.insert(it.key(), it.value());
    return values;
}

} // namespace mobil
