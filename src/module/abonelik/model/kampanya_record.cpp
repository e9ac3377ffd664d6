/*
 * Turns a stored campaign object into editable form values, checks the form, and turns it into the
 * fields to be sent; two more functions write a card's lines straight from the stored object.
 * kampanyaRefusal and kampanyaFieldsOf read numbers through the same helper with the same limits,
 * so a number that passed the check is the number that goes out. kampanyaFieldsOf refuses nothing
 * and turns a bad number into 0, so kampanyaRefusal has to run first. No state is kept between
 * calls.
 */
#include "module/abonelik/model/kampanya_record.h"

#include "core/i18n/lang.h"
#include "module/abonelik/model/package_numbers.h"
#include "template/template.h"

#include <limits>

namespace abonelik {

namespace {

// Missing, null and blank values are answered before the parser is called. An exception from the
// parser and an invalid date end the same way, as an unset date.
std::optional<QDateTime> kampanyaStoredDate(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (value.isString() && value.toString().trimmed().isEmpty())
        return std::nullopt;
    try {
        std::optional<QDateTime> read = tmpl::Template::toDate(value);
        if (read && read->isValid())
            return read;
    } catch (const std::exception &) {
        // An unreadable stored date is left unset: the form asks for it again.
    }
    return std::nullopt;
}

// A typed whole number within [0, max]; none for anything else (blank included).
std::optional<int> kampanyaWholeNumber(const QString &text, qint64 max)
{
    // The range is tested on the 64-bit value, before narrowing. Both limits passed in this file
    // fit an int, so the cast below cannot cut anything off.
    const std::optional<qint64> read = readWholeNumber(text);
    if (!read || *read < 0 || *read > max)
        return std::nullopt;
    return int(*read);
}

// The amount travels as an int, so this is the highest one that fits: 2147483647 is accepted,
// 2147483648 is refused.
constexpr qint64 kKampanyaMaxAmount = std::numeric_limits<int>::max();

// A missing number becomes "0", so a card reads "%0 indirim" and not "% indirim".
QString kampanyaNumberText(const QJsonValue &value)
{
    const QString text = storedValueText(value);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

} // namespace

KampanyaForm kampanyaFormOf(const QJsonObject &record)
{
    KampanyaForm form;
    form.name = record.value(QLatin1String("name")).toString();
    form.description = record.value(QLatin1String("description")).toString();
    // A record without the key becomes false here, although a fresh KampanyaForm starts with true;
    // such a campaign then needs both dates.
    form.allTime = record.value(QLatin1String("allTime")).toBool(false);
    form.percentText = storedValueText(record.value(QLatin1String("indirimOran")));
    form.amountText = storedValueText(record.value(QLatin1String("indirimTutar")));
    // A missing kind becomes an empty text and replaces the form's default, and kampanyaRefusal
    // then checks neither number.
    form.kind = record.value(QLatin1String("indirimTutarTuru")).toString();
    form.startDate = kampanyaStoredDate(record.value(QLatin1String("startDate")));
    form.expiryDate = kampanyaStoredDate(record.value(QLatin1String("expiryDate")));
    return form;
}

std::optional<KampanyaRefusal> kampanyaRefusal(const KampanyaForm &form)
{
    // Trimming serves the test only; the name is sent with the blanks that were typed.
    if (form.name.trimmed().isEmpty())
        return KampanyaRefusal{KampanyaInput::name, QStringLiteral("kampanya_adi_bos_olamaz")};
    if (!form.allTime) {
        // The validity test matters for dates set on the form later, since kampanyaFormOf already
        // drops invalid ones.
        if (!form.startDate || !form.expiryDate || !form.startDate->isValid() ||
            !form.expiryDate->isValid())
            return KampanyaRefusal{KampanyaInput::dates, QStringLiteral("tarihler_bos_olamaz")};
        // Equal start and end pass.
        if (*form.expiryDate < *form.startDate)
            return KampanyaRefusal{KampanyaInput::dates,
                                   QStringLiteral("bitis_tarihi_baslangictan_once_olamaz")};
    }
    // Only the number of the chosen kind is checked, so "abc" left in the other input does not
    // block the form.
    if (form.kind == kKampanyaYuzde) {
        if (form.percentText.trimmed().isEmpty())
            return KampanyaRefusal{KampanyaInput::percent,
                                   QStringLiteral("indirim_orani_bos_olamaz")};
        if (!kampanyaWholeNumber(form.percentText, kKampanyaMaxPercent))
            return KampanyaRefusal{KampanyaInput::percent,
                                   QStringLiteral("indirim_orani_gecersiz")};
    } else if (form.kind == kKampanyaSabit) {
        if (form.amountText.trimmed().isEmpty())
            return KampanyaRefusal{KampanyaInput::amount,
                                   QStringLiteral("indirim_tutari_bos_olamaz")};
        if (!kampanyaWholeNumber(form.amountText, kKampanyaMaxAmount))
            return KampanyaRefusal{KampanyaInput::amount,
                                   QStringLiteral("indirim_tutari_gecersiz")};
    }
    return std::nullopt;
}

CampaignFields kampanyaFieldsOf(const KampanyaForm &form)
{
    CampaignFields fields;
    fields.name = form.name;
    fields.description = form.description;
    fields.allTime = form.allTime;
    // The input of the other kind is kept but not in force; what does not read goes out as 0.
    fields.indirimOran = kampanyaWholeNumber(form.percentText, kKampanyaMaxPercent).value_or(0);
    // With kind "yuzde", percentage "15" and amount "abc", the fields carry 15 and 0.
    fields.indirimTutar = kampanyaWholeNumber(form.amountText, kKampanyaMaxAmount).value_or(0);
    fields.indirimTutarTuru = form.kind;
    fields.startDate = form.startDate;
    fields.expiryDate = form.expiryDate;
    return fields;
}

QString kampanyaPeriodText(const QJsonObject &record)
{
    if (record.value(QLatin1String("allTime")).toBool(false))
        return core::Lang::txt(QStringLiteral("suresiz"));
    // The text is cut, not parsed, so the day appears as written, without zone conversion:
    // "2025-01-01T00:00:00" gives "2025-01-01".
    const auto day = [&record](QLatin1String key) { return record.value(key).toString().left(10); };
    return day(QLatin1String("startDate")) + QStringLiteral(" - ") +
           day(QLatin1String("expiryDate"));
}

QString kampanyaDiscountText(const QJsonObject &record)
{
    const QString kind = record.value(QLatin1String("indirimTutarTuru")).toString();
    if (kind == kKampanyaYuzde)
        return QStringLiteral("%") +
               kampanyaNumberText(record.value(QLatin1String("indirimOran"))) +
               QStringLiteral(" indirim");
    if (kind == kKampanyaSabit)
        return kampanyaNumberText(record.value(QLatin1String("indirimTutar"))) +
               QStringLiteral(" ₺ indirim");
    return {};
}

} // namespace abonelik
