#pragma once

// The rules of the recurring card payment pages, plain functions: the status vocabularies of a
// plan on the lists, of a plan on its detail page and of one charge; the frequency's text; the
// charge's execution line; the session token's mask; the brand of a linked card; the card
// expiry's check (against the moment it is given); the e-mail check; and the two bodies, the
// plan's and the added card's. Nothing here logs what it is given.

#include "core/i18n/value_keys.h"
#include "core/model/ordered_json.h"
#include "widget/input/card_input.h"

#include <QColor>
#include <QDate>
#include <QJsonValue>
#include <QString>
#include <optional>
#include <variant>

namespace sanalPos::tekrarli {

//! A status as a page shows it: its text (a catalogue key's, or the value as it came) and colour.
struct DurumGorunumu
{
    QString text;
    QColor color;
};

//! The plan's status on the lists ("sanalpos: recurring plan status"): ACTIVE "aktif" green,
//! PAUSED "durduruldu" orange, STOPPED "durduruldu" red, COMPLETED "tamamlandi" blue,
//! CANCELLED "iptal_edildi" red; any other shows itself in grey. No status counts as ACTIVE.
const core::ValueKeys &listeDurumlari();
DurumGorunumu listeDurumu(const QString &status);

//! The plan's status on its detail page ("sanalpos: recurring plan detail status"): ACTIVE
//! "aktif" green, PASSIVE "pasif" red, CANCELLED "iptal" red; any other itself in blue-grey;
//! none is empty.
const core::ValueKeys &detayDurumlari();
DurumGorunumu detayDurumu(const QString &status);

//! One charge's status ("sanalpos: recurring charge status"): PENDING "beklemede" orange;
//! SUCCESS, COMPLETED, PAID "basarili" green; FAILED "basarisiz" red; CANCELLED "iptal" red;
//! STOPPED "durduruldu" red; any other itself in blue.
const core::ValueKeys &odemeDurumlari();
DurumGorunumu odemeDurumu(const QString &status);

//! The system that charges a plan ("sanalpos: recurring payment system"): SANALPOS "sanal_pos";
//! any other as it came.
const core::ValueKeys &odemeSistemleri();

//! A cancelled plan ("INACTIVE" or "CANCELLED", any case) offers neither a new card nor a
//! cancel.
bool planIptal(const QString &status);

//! A frequency as the lists show it: the count and its unit's text ("1M" is "1 ay", "02Y"
//! "2 yil"'s text); "-" when empty; any other shape as it came ("P3M", "1W", a count of more
//! than 18 digits).
QString siklikMetni(const QString &frequency);

//! An amount of a plan as the client shows money: "500,00 ₺" in lira (a plan without a currency
//! is in lira), the currency's code behind the figure otherwise ("12,00 EUR").
QString tutarMetni(const QJsonValue &amount, const QString &currency);

//! The execution line of a charge: none without an execution date; "gerceklesti" in green with
//! a check for exactly "PAID", else "denendi" in red, with a warning mark for exactly "STOPPED".
struct IcraSatiri
{
    QString text;
    bool paid = false;
    bool warning = false;
};
std::optional<IcraSatiri> icraSatiri(const QString &status, const QString &executionDate);

//! A session token with every character but the last four as "*"; four characters or fewer are
//! all stars.
QString maskeliToken(const QString &token);

//! A linked card's brand by the first digit of its "cardBin": 4 VISA, 5 MASTERCARD, 3 AMEX,
//! 9 TROY, else "CARD" in grey.
DurumGorunumu bagliKartMarkasi(const QString &cardBin);

//! The expiry field's check at `today`: "son_kullanma_tarihi_zorunlu", "tarih_format_hatasi"
//! (not "MM/YY"), "gecersiz_ay", "kartin_suresi_dolmus" (a month before today's); empty when
//! valid. A card that expires this month passes.
QString sonKullanmaHatasi(const QString &expiry, const QDate &today);

//! The e-mail field's check: "eposta_zorunlu", "gecerli_eposta_girin"; empty when valid.
QString epostaHatasi(const QString &email);

//! An amount field read as money ("12,50" and "12.50" alike); the field's message when it cannot
//! be read or is out of its range (`aboveZero`: more than 0, else 0 or more).
std::variant<qint64, QString> tutarOku(const QString &text, bool aboveZero);

//! The plan form's values.
struct PlanGirdisi
{
    widget::card::CardEntry card;
    QString customerId;
    std::optional<QString> customerName;
    QString email;
    QString phone;
    bool instantPayment = true;
    QString firstAmount;
    QString recurringAmount;
    QString recurrenceCount;
    QString frequencyCount;
    QString frequencyUnit = QStringLiteral("M");
    std::optional<QDate> startDate;
    QString sanalPosId;
};

//! A field's refusal: which field and the key of its message.
struct PlanHatasi
{
    enum class Alan { firstAmount, recurringAmount, recurrenceCount, frequency };
    Alan alan;
    QString text;
};

//! The body of "kaydet", keys in this order: the card keys of `insertCardKeys` without "CVV"
//! (the code is checked by the form, never sent), "CUSTOMER", "CUSTOMERNAME" (null without a
//! name), "CUSTOMEREMAIL", "INSTANTPAYMENT" ("YES"/"NO"), "CUSTOMERPHONE" (when typed),
//! "RECURRINGPLANCODE" (""), "FIRSTAMOUNT" (when typed), "RECURRINGAMOUNT", "RECURRENCECOUNT",
//! "FREQUENCY" (count and unit, "15D"), "STARTDATE" ("dd-MM-yyyy", when picked), "SANALPOS".
//! Amounts go as money texts with a point ("12.50"), read by `tutarOku`; the recurring amount
//! above 0, the count and the frequency's count at least 1.
std::variant<core::OrderedJsonObject, PlanHatasi> planGovdesi(const PlanGirdisi &girdi);

//! The body of "kart-ekle": "CARDTOKEN" alone for a saved card, else "CARDPAN", "CARDEXPIRY"
//! and "NAMEONCARD" (never "CVV").
core::OrderedJsonObject kartEkleGovdesi(const widget::card::CardEntry &card);

} // namespace sanalPos::tekrarli
