#pragma once

// The package campaign record and the campaign form, as plain values and plain functions: what
// the form shows of a stored campaign, which form may be sent, what it sends and the lines a
// campaign card shows.
//
// A campaign is a discount offered when a package is sold: kind "yuzde" takes `indirimOran`
// percent off the price, kind "sabit" the amount `indirimTutar`. Both numbers are whole and both
// are always sent; the dates are local times without zone, always sent ("" when unset), and
// matter only while the campaign is not `allTime`.

#include "module/abonelik/api/abonelik_wire.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace abonelik {

//! The campaign kinds.
inline const QString kKampanyaYuzde = QStringLiteral("yuzde");
inline const QString kKampanyaSabit = QStringLiteral("sabit");

//! The largest percentage a campaign takes off.
inline constexpr int kKampanyaMaxPercent = 100;

//! The campaign form's values, numbers as typed.
struct KampanyaForm
{
    QString name;
    QString description;
    bool allTime = true;
    QString percentText;
    QString amountText;
    //! "yuzde" or "sabit"; a stored record may carry another kind, kept as it is.
    QString kind = kKampanyaSabit;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> expiryDate;
};

//! The input a refusal belongs to, so the form can show it beside that input.
enum class KampanyaInput { name, dates, percent, amount };

//! Why a form may not be sent: the input and the translation key of the reason.
struct KampanyaRefusal
{
    KampanyaInput input;
    QString key;

    bool operator==(const KampanyaRefusal &) const = default;
};

//! The form of a stored campaign: texts as stored, numbers as their text ("15"), dates read as
//! local time (an ISO text, with or without zone, or a server date {"iso": ...}); a date that
//! does not read is left unset, so the form asks for it again instead of sending a wrong one.
KampanyaForm kampanyaFormOf(const QJsonObject &record);

//! The first reason the form may not be sent, none when it may:
//!   1. a name blank after trimming: "kampanya_adi_bos_olamaz";
//!   2. not `allTime` and a date unset: "tarihler_bos_olamaz";
//!   3. not `allTime` and the end before the start: "bitis_tarihi_baslangictan_once_olamaz";
//!   4. kind "yuzde" with a blank percentage: "indirim_orani_bos_olamaz"; one that is not a
//!      whole number from 0 to 100 ("100.5", "101"): "indirim_orani_gecersiz";
//!   5. kind "sabit" with a blank amount: "indirim_tutari_bos_olamaz"; one that is not a whole
//!      number from 0 up: "indirim_tutari_gecersiz".
std::optional<KampanyaRefusal> kampanyaRefusal(const KampanyaForm &form);

//! What a form that passed `kampanyaRefusal` sends: name and description as typed; each number
//! read as a whole number, 0 when its input is blank or (for the input of the other kind, which
//! is not checked) does not read; the dates as they are.
CampaignFields kampanyaFieldsOf(const KampanyaForm &form);

//! The card's period line: "suresiz" (translated) for an `allTime` campaign, else the calendar
//! dates "2025-01-01 - 2025-12-31" (the first ten characters of each stored date).
QString kampanyaPeriodText(const QJsonObject &record);
//! The card's discount line: "%15 indirim" for kind "yuzde", "50 ₺ indirim" for "sabit", empty
//! for any other kind.
QString kampanyaDiscountText(const QJsonObject &record);

} // namespace abonelik
