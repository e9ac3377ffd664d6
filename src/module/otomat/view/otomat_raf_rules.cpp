/*
 * Turns machine and shelf records into the texts and flags the shelf pages show, and typed input
 * into the values they send. The functions keep no state between calls and touch no widget. Cell
 * building rests on the same flag and product tests that the switches and pages use, so a record
 * is read one way throughout. Missing keys end in a default: false, an empty text, "0" or "-".
 */
#include "module/otomat/view/otomat_raf_rules.h"

#include "core/money/money.h"
#include "report/model/value_text.h"

namespace otomat {

namespace {

const QString kDash = QStringLiteral("-");
const QString kZero = QStringLiteral("0");

//! A price as the cells show it: a number in the money form ("12,50"), a text as it is.
QString shelfPriceText(const QJsonValue &value)
{
    // Strings skip this branch, and so does a number that `fromDouble` gives no amount for; both
    // are shown through `valueText`, with "0" as the fallback.
    if (value.isDouble()) {
        if (const auto money = core::Money::fromDouble(value.toDouble()))
            return money->toString();
    }
    return report::valueText(value, kZero);
}

} // namespace

QStringList rafDialogFields(const QJsonObject &machine)
{
    // The match is exact and case-sensitive. Any other or missing type, also the empty object
    // passed when no machine is chosen, gets all six inputs.
    if (machine.value(QStringLiteral("connectionType")).toString() == u"mdb")
        return {QStringLiteral("raf_adi"), QStringLiteral("raf_kodu"),
                QStringLiteral("guvenlik_kodu")};
    return {QStringLiteral("raf_adi"),      QStringLiteral("raf_kodu"),
            QStringLiteral("raf"),          QStringLiteral("motor"),
            QStringLiteral("seker_secimi"), QStringLiteral("guvenlik_kodu")};
}

RafForm rafFormFrom(const std::optional<QJsonObject> &shelf)
{
    RafForm form;
    if (!shelf)
        return form;
    form.motorAdi = report::valueText(shelf->value(QStringLiteral("motorAdi")));
    form.motorKod = report::valueText(shelf->value(QStringLiteral("motorKod")));
    form.raf = report::valueText(shelf->value(QStringLiteral("raf")));
    form.motor = report::valueText(shelf->value(QStringLiteral("motor")));
    form.needExtra = rafFlag(*shelf, QStringLiteral("needExtra"));
    return form;
}

// `otomatId` goes through as given, since it is a record id and not typed text. `raf` and `motor`
// are sent even when the dialog shows no input for them.
RafTanim rafTanim(const RafForm &form, const QString &otomatId, const QString &updateKod)
{
    RafTanim shelf;
    shelf.motorAdi = form.motorAdi.trimmed();
    shelf.motor = form.motor.trimmed();
    shelf.motorKod = form.motorKod.trimmed();
    shelf.raf = form.raf.trimmed();
    shelf.needExtra = form.needExtra;
    shelf.otomatId = otomatId;
    shelf.updateKod = updateKod.trimmed();
    return shelf;
}

QString recordId(const QJsonObject &record)
{
    // A missing or non-text id gives an empty string, so callers comparing ids must rule out two
    // empty ones matching.
    return record.value(QStringLiteral("objectId")).toString();
}

bool rafFlag(const QJsonObject &shelf, const QString &key)
{
    // `toBool` accepts a JSON boolean alone: 1 or "true" counts as false too.
    return shelf.value(key).toBool(false);
}

bool rafSwitchedDisable(const QJsonObject &shelf)
{
    return !rafFlag(shelf, QStringLiteral("disable"));
}

bool rafSwitchedStokKontrolu(const QJsonObject &shelf)
{
    return !rafFlag(shelf, QStringLiteral("stokKontrolu"));
}

bool rafHasProduct(const QJsonObject &shelf)
{
    const QJsonValue product = shelf.value(QStringLiteral("product"));
    // A null or a plain id text is no product here; it must be an object with a non-empty id.
    return product.isObject() &&
           !product.toObject().value(QStringLiteral("objectId")).toString().isEmpty();
}

RafCells rafCells(const QJsonObject &row)
{
    RafCells cells;
    cells.motorAdi = report::valueText(row.value(QStringLiteral("motorAdi")));
    cells.motorKod = report::valueText(row.value(QStringLiteral("motorKod")));
    cells.hasProduct = rafHasProduct(row);
    // Without a product this is an empty object, so the lookups below find nothing and fall back.
    const QJsonObject product = row.value(QStringLiteral("product")).toObject();
    cells.useRafPrice = rafFlag(row, QStringLiteral("useRafPrice"));
    cells.disable = rafFlag(row, QStringLiteral("disable"));
    cells.stokKontrolu = rafFlag(row, QStringLiteral("stokKontrolu"));
    cells.needExtra = rafFlag(row, QStringLiteral("needExtra"));
    cells.fiyatEditable = cells.useRafPrice;
    if (cells.useRafPrice)
        cells.fiyat = shelfPriceText(row.value(QStringLiteral("rafFiyati")));
    else
        cells.fiyat = cells.hasProduct
                          ? shelfPriceText(product.value(QStringLiteral("productPrice")))
                          : kZero;
    const QString kapasite = report::valueText(row.value(QStringLiteral("kapasite")), kDash);
    cells.kapasite = kapasite;
    if (cells.hasProduct) {
        cells.product = report::valueText(product.value(QStringLiteral("productName")));
        // Capacity 10 and count 3 give "10 / 3"; without a capacity it reads "- / 3".
        cells.urunSayisi = kapasite + QStringLiteral(" / ") +
                           report::valueText(row.value(QStringLiteral("urunSayisi")), kZero);
        cells.kritikStok = report::valueText(row.value(QStringLiteral("kritikStokSayisi")), kDash);
    }
    return cells;
}

QString rafFiyatGirdisi(const QJsonObject &row)
{
    const QJsonValue price = row.value(QStringLiteral("rafFiyati"));
    // The price's own text as the server sent it ("1250.5"), which the field reads back.
    if (price.isDouble() || price.isString())
        return report::numberText(price);
    return kZero;
}

QString rafFiyatGonderimi(const QString &typed)
{
    const core::AmountReading reading = core::readAmount(typed);
    if (!reading.amount)
        return typed;
    const core::DecimalAmount &amount = *reading.amount;
    QString fraction = amount.fractionDigits;
    // Fraction "50" becomes "5" and "00" becomes empty, which also drops the point: "1000,00" is
    // sent as "1000".
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    // A zero amount loses its minus, so "-0,00" does not go out as a negative number.
    QString text = (amount.negative && !amount.isZero() ? QStringLiteral("-") : QString()) +
                   amount.integerDigits;
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return text;
}

} // namespace otomat
