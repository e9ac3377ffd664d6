/*
 * Converts a turnstile's stored settings map into either of two forms, and an edited form back
 * into a map to send. Tables pair keys with form members, and the same table drives reading and
 * writing, so a switch or number cannot be read under one key and saved under another. A build
 * copies the stored map, puts texts and flags on top, then the numbers, which alone can refuse.
 * The caller must pass the map the form was read from, because a text that is no whole number is
 * accepted only when it matches the stored value there.
 */
#include "module/geciskontrol/model/turnike_payloads.h"

#include "core/i18n/lang.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>
#include <array>

namespace geciskontrol {

namespace {

// Both forms write these three text keys into the one stored map, so for them the later save
// replaces what the other page stored.
const QString kGkPayBgMedia = QStringLiteral("bg_media");
const QString kGkPayMessage = QStringLiteral("message");
const QString kGkPayMessageColor = QStringLiteral("message_color");

// One switch of a form and the key it is stored under.
template <typename Form> struct GkPayFlag
{
    const char *key;
    // A pointer to member, so one loop can read or write any switch of the form through
    // `form.*(flag.field)`.
    bool Form::*field;
};

// One number field: its key, its text, the switch it is written under (none: always) and the
// label that names it when its text is refused.
template <typename Form> struct GkPayNumber
{
    const char *key;
    QString Form::*field;
    // Tested on the form being saved, not on the stored map: switching a limit on and typing its
    // value takes effect in a single save.
    bool Form::*switchedBy;
    const char *labelKey;
};

// The edit page's settings tab, in the order of its map.
const std::array<GkPayFlag<TurnikeAyarForm>, 13> kGkPayAyarFlags{{
    {"isim_sifrele", &TurnikeAyarForm::isimSifrele},
    {"avatar_gizle", &TurnikeAyarForm::avatarGizle},
    {"singlePass", &TurnikeAyarForm::singlePass},
    {"kalan_uyelik_bilgisi_goster", &TurnikeAyarForm::kalanUyelikBilgisiGoster},
    {"showPassUserSubs", &TurnikeAyarForm::uyeBorcGoster},
    {"uye_bakiye_goster", &TurnikeAyarForm::uyeBakiyeGoster},
    {"arkaArkayaGecisEngel", &TurnikeAyarForm::arkaArkayaGecisEngel},
    {"arkaArkayaGecisCikisEngel", &TurnikeAyarForm::arkaArkayaGecisCikisEngel},
    {"sifir_gun_engelle", &TurnikeAyarForm::sifirGunEngelle},
    {"borc_gecis_kisitlamasi", &TurnikeAyarForm::borcGecisKisitlamasi},
    {"borclu_personel_gecirme", &TurnikeAyarForm::borcluPersonelGecirme},
    {"kredi_borc_gecis_kisitlamasi", &TurnikeAyarForm::krediBorcGecisKisitlamasi},
    {"kredi_borclu_personel_gecirme", &TurnikeAyarForm::krediBorcluPersonelGecirme},
}};

// The order here decides which field is named when several texts are bad, since writing stops at
// the first refusal. The array size must match the entries: a larger size would leave entries with
// null member pointers.
const std::array<GkPayNumber<TurnikeAyarForm>, 5> kGkPayAyarNumbers{{
    {"arkaArkayaGecisDakika", &TurnikeAyarForm::arkaArkayaGecisDakika,
     &TurnikeAyarForm::arkaArkayaGecisEngel, "arka_arkaya_gecis_dk"},
    {"borc_gecis_giris_limit", &TurnikeAyarForm::borcGecisGirisLimit,
     &TurnikeAyarForm::borcGecisKisitlamasi, "borc_gecis_giris_limit"},
    {"borc_gecis_cikis_limit", &TurnikeAyarForm::borcGecisCikisLimit,
     &TurnikeAyarForm::borcGecisKisitlamasi, "borc_gecis_cikis_limit"},
    {"kredi_borc_gecis_giris_limit", &TurnikeAyarForm::krediBorcGecisGirisLimit,
     &TurnikeAyarForm::krediBorcGecisKisitlamasi, "kredi_borc_gecis_giris_limit"},
    {"kredi_borc_gecis_cikis_limit", &TurnikeAyarForm::krediBorcGecisCikisLimit,
     &TurnikeAyarForm::krediBorcGecisKisitlamasi, "kredi_borc_gecis_cikis_limit"},
}};

// The settings page, in the order of its map: flags and numbers interleave there, so each list
// keeps its own order and the key list below gives the whole order.
const std::array<GkPayFlag<TurnikeAyarlariForm>, 18> kGkPayAyarlariFlags{{
    {"isimSifrele", &TurnikeAyarlariForm::isimSifrele},
    {"avatarGizle", &TurnikeAyarlariForm::avatarGizle},
    {"showPassUserSubs", &TurnikeAyarlariForm::showPassUserSubs},
    {"showUserDebt", &TurnikeAyarlariForm::showUserDebt},
    {"showUserCredit", &TurnikeAyarlariForm::showUserCredit},
    {"singlePass", &TurnikeAyarlariForm::singlePass},
    {"arkaArkayaGecisEngel", &TurnikeAyarlariForm::arkaArkayaGecisEngel},
    {"arkaArkayaGecisCikisEngel", &TurnikeAyarlariForm::arkaArkayaGecisCikisEngel},
    {"balanceLimitEnable", &TurnikeAyarlariForm::balanceLimitEnable},
    {"staffBalanceLimitEnable", &TurnikeAyarlariForm::staffBalanceLimitEnable},
    {"zeroDayBlock", &TurnikeAyarlariForm::zeroDayBlock},
    {"creditLimitEnable", &TurnikeAyarlariForm::creditLimitEnable},
    {"gundeTekIslem", &TurnikeAyarlariForm::gundeTekIslem},
    {"onlyOut", &TurnikeAyarlariForm::onlyOut},
    {"onlyIn", &TurnikeAyarlariForm::onlyIn},
    {"ignorePackControl", &TurnikeAyarlariForm::ignorePackControl},
    {"noChangeDirection", &TurnikeAyarlariForm::noChangeDirection},
    {"dolapTeslimEtmedenCikabilsin", &TurnikeAyarlariForm::dolapTeslimEtmedenCikabilsin},
}};

// Every number of the settings page is written whatever is shown: a hidden field keeps its value.
const std::array<GkPayNumber<TurnikeAyarlariForm>, 5> kGkPayAyarlariNumbers{{
    {"arkaArkayaGecisDakika", &TurnikeAyarlariForm::arkaArkayaGecisDakika, nullptr,
     "arka_arkaya_gecis_dk"},
    {"entryBalanceLimit", &TurnikeAyarlariForm::entryBalanceLimit, nullptr,
     "borc_gecis_giris_limit"},
    {"exitBalanceLimit", &TurnikeAyarlariForm::exitBalanceLimit, nullptr, "borc_gecis_cikis_limit"},
    {"entryCreditBalanceLimit", &TurnikeAyarlariForm::entryCreditBalanceLimit, nullptr,
     "kredi_borc_gecis_giris_limit"},
    {"exitCreditBalanceLimit", &TurnikeAyarlariForm::exitCreditBalanceLimit, nullptr,
     "kredi_borc_gecis_cikis_limit"},
}};

// The value a number field sends. A whole number goes out as one and an empty field as 0; any
// other text only when it is still the text the stored value was read as, and then the stored
// value goes back as it was (a stored 2.5 is not turned into 0). Otherwise none: the save is
// refused rather than a limit silently becoming 0.
std::optional<QJsonValue> gkPayNumberValue(const QString &text, const QJsonValue &stored)
{
    // Outer blanks do not count: " 15 " is sent as the number 15, and a field of blanks only is
    // sent as 0.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QJsonValue(0);
    bool whole = false;
    // A stored text "15" also passes here and goes back as the number 15, so a save can change the
    // JSON type. Values outside the int range fail the conversion and go on to the comparison
    // below.
    const int number = trimmed.toInt(&whole);
    if (whole)
        return QJsonValue(number);
    // Both sides are trimmed, so a stored text with outer blanks still matches. An absent value
    // cannot be returned from here: its text is "0", which was already taken as a whole number
    // above. With 2.5 stored, "2.5" returns the stored 2.5, while "2.50" or "3.5" is refused.
    if (trimmed == storedNumberText(stored).trimmed())
        return stored;
    return std::nullopt;
}

template <typename Form, std::size_t N>
void gkPayReadFlags(Form &form, const std::array<GkPayFlag<Form>, N> &flags,
                    const QJsonObject &data)
{
    // An absent key reads as off. As the build writes every flag of the table, the first save
    // stores an explicit false for it, and a stored "1" comes back as true.
    for (const auto &flag : flags)
        form.*(flag.field) = getBoolValue(data.value(QLatin1String(flag.key)));
}

template <typename Form, std::size_t N>
void gkPayReadNumbers(Form &form, const std::array<GkPayNumber<Form>, N> &numbers,
                      const QJsonObject &data)
{
    // An absent key fills the field with "0", not with an empty text.
    for (const auto &number : numbers)
        form.*(number.field) = storedNumberText(data.value(QLatin1String(number.key)));
}

template <typename Form, std::size_t N>
void gkPayWriteFlags(QJsonObject &map, const Form &form,
                     const std::array<GkPayFlag<Form>, N> &flags)
{
    // Inserting replaces the stored value under the same key and leaves the keys outside the table
    // alone.
    for (const auto &flag : flags)
        map.insert(QLatin1String(flag.key), form.*(flag.field));
}

// Writes the numbers whose switch is on; the first refused one ends the writing.
template <typename Form, std::size_t N>
std::optional<AyarPayloadRefusal> gkPayWriteNumbers(QJsonObject &map, const Form &form,
                                                    const std::array<GkPayNumber<Form>, N> &numbers,
                                                    const QJsonObject &stored)
{
    for (const auto &number : numbers) {
        // A skipped number is not checked either: with the debt switch off, "abc" in a debt limit
        // does not block the save, and the stored limit stays in the map.
        if (number.switchedBy && !(form.*(number.switchedBy)))
            continue;
        const QString key = QLatin1String(number.key);
        // A missing key gives an undefined stored value here, so only an empty or whole-number
        // text can pass for it.
        const std::optional<QJsonValue> value =
            gkPayNumberValue(form.*(number.field), stored.value(key));
        // Numbers earlier in the table are already in the map at this point, so the caller must
        // drop the map when a refusal comes back.
        if (!value)
            return AyarPayloadRefusal{key, QLatin1String(number.labelKey)};
        map.insert(key, *value);
    }
    return std::nullopt;
}

AyarPayload gkPayRefused(AyarPayloadRefusal refusal)
{
    // Starts from a fresh payload so that the half-written map is not handed on: a refused payload
    // has an empty map, and `ok()` is false.
    AyarPayload payload;
    payload.refusal = std::move(refusal);
    return payload;
}

} // namespace

bool getBoolValue(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    // Only exactly 1 is on. JSON has one number type, so 1 and 1.0 are the same here, while 2 and
    // 0.5 are off.
    if (value.isDouble())
        return value.toDouble() == 1.0;
    if (value.isString()) {
        const QString text = value.toString();
        // The text is compared without trimming: "TRUE" is on, " true" and "1.0" are off.
        return text == QLatin1String("1") || text.toLower() == QLatin1String("true");
    }
    return false;
}

QString storedNumberText(const QJsonValue &value)
{
    switch (value.type()) {
    // Absent and null share the text "0", so a form cannot tell them from a stored 0, and writing
    // such a field stores the number 0.
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        return QStringLiteral("0");
    case QJsonValue::Double:
        // The shortest text that reads back as the same number: 15, 2.5.
        return value.toVariant().toString();
    case QJsonValue::String:
        return value.toString();
    // Booleans, lists and objects get a text of their own rather than "0", so that an untouched
    // field matches its stored value again in `gkPayNumberValue` and goes back unchanged.
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    // Each JSON type returns inside the switch; this covers a type value outside the enum.
    return QStringLiteral("0");
}

QString AyarPayloadRefusal::message() const
{
    // The refusal carries only keys; the label and the sentence are looked up when the message is
    // asked for.
    return core::Lang::txt(labelKey) + QStringLiteral(": ") +
           core::Lang::txt(QStringLiteral("tam_sayi_girilmeli"));
}

TurnikeAyarForm readTurnikeAyarForm(const QJsonObject &data)
{
    TurnikeAyarForm form;
    // `toString()` gives an empty text for a missing value and also for one of another type, such
    // as a number.
    form.bgMedia = data.value(kGkPayBgMedia).toString();
    form.message = data.value(kGkPayMessage).toString();
    form.messageColor = data.value(kGkPayMessageColor).toString();
    gkPayReadFlags(form, kGkPayAyarFlags, data);
    gkPayReadNumbers(form, kGkPayAyarNumbers, data);
    return form;
}

AyarPayload buildTurnikeAyarPayload(const TurnikeAyarForm &form, const QJsonObject &stored)
{
    AyarPayload payload;
    // Starting from the stored map is what keeps the other page's keys and the limits whose switch
    // is off; an empty start would delete them on the server if it replaces the whole map.
    payload.map = stored;
    payload.map.insert(kGkPayBgMedia, form.bgMedia.trimmed());
    payload.map.insert(kGkPayMessage, form.message.trimmed());
    payload.map.insert(kGkPayMessageColor, form.messageColor.trimmed());
    gkPayWriteFlags(payload.map, form, kGkPayAyarFlags);
    // Comparison uses `stored`, not the map being filled, so each number is judged against the
    // value as it was read.
    if (auto refusal = gkPayWriteNumbers(payload.map, form, kGkPayAyarNumbers, stored))
        return gkPayRefused(std::move(*refusal));
    return payload;
}

QStringList turnikeAyarKeys()
{
    // Built from the tables, so a new entry appears here by itself: 3 texts, 13 flags and 5
    // numbers give 21 keys. A save may write fewer, as numbers under an off switch are left out.
    QStringList keys{kGkPayBgMedia, kGkPayMessage, kGkPayMessageColor};
    for (const auto &flag : kGkPayAyarFlags)
        keys.append(QLatin1String(flag.key));
    for (const auto &number : kGkPayAyarNumbers)
        keys.append(QLatin1String(number.key));
    return keys;
}

TurnikeAyarlariForm readTurnikeAyarlariForm(const QJsonObject &data)
{
    TurnikeAyarlariForm form;
    form.bgMedia = data.value(kGkPayBgMedia).toString();
    form.message = data.value(kGkPayMessage).toString();
    const QString color = data.value(kGkPayMessageColor).toString();
    // An empty colour leaves the optional unset, so "no colour" has one form and two forms read
    // from "" and from a missing key compare equal.
    if (!color.isEmpty())
        form.messageColor = color;
    gkPayReadFlags(form, kGkPayAyarlariFlags, data);
    gkPayReadNumbers(form, kGkPayAyarlariNumbers, data);
    return form;
}

AyarPayload buildTurnikeAyarlariPayload(const TurnikeAyarlariForm &form, const QJsonObject &stored)
{
    AyarPayload payload;
    payload.map = stored;
    payload.map.insert(kGkPayBgMedia, form.bgMedia.trimmed());
    payload.map.insert(kGkPayMessage, form.message.trimmed());
    // Unlike the edit page, the colour goes out untrimmed.
    payload.map.insert(kGkPayMessageColor, form.messageColor.value_or(QString()));
    gkPayWriteFlags(payload.map, form, kGkPayAyarlariFlags);
    // No number of this table has a switch, so a bad text refuses the save even when its field is
    // hidden; the 18 flags and 5 numbers are all checked or written on each successful build.
    if (auto refusal = gkPayWriteNumbers(payload.map, form, kGkPayAyarlariNumbers, stored))
        return gkPayRefused(std::move(*refusal));
    return payload;
}

// Written by hand because the tables do not hold the mixed order. A key added to or removed from
// either table must be changed here too, to keep the 3 + 18 + 5 = 26 keys in step.
QStringList turnikeAyarlariKeys()
{
    // The order of the settings page's map: media, general, back-to-back, debt, credit debt,
    // then the direction and other switches.
    return {QStringLiteral("bg_media"),
            QStringLiteral("message"),
            QStringLiteral("message_color"),
            QStringLiteral("isimSifrele"),
            QStringLiteral("avatarGizle"),
            QStringLiteral("showPassUserSubs"),
            QStringLiteral("showUserDebt"),
            QStringLiteral("showUserCredit"),
            QStringLiteral("singlePass"),
            QStringLiteral("arkaArkayaGecisEngel"),
            QStringLiteral("arkaArkayaGecisCikisEngel"),
            QStringLiteral("arkaArkayaGecisDakika"),
            QStringLiteral("balanceLimitEnable"),
            QStringLiteral("staffBalanceLimitEnable"),
            QStringLiteral("zeroDayBlock"),
            QStringLiteral("entryBalanceLimit"),
            QStringLiteral("exitBalanceLimit"),
            QStringLiteral("creditLimitEnable"),
            QStringLiteral("entryCreditBalanceLimit"),
            QStringLiteral("exitCreditBalanceLimit"),
            QStringLiteral("gundeTekIslem"),
            QStringLiteral("onlyOut"),
            QStringLiteral("onlyIn"),
            QStringLiteral("ignorePackControl"),
            QStringLiteral("noChangeDirection"),
            QStringLiteral("dolapTeslimEtmedenCikabilsin")};
}

} // namespace geciskontrol
