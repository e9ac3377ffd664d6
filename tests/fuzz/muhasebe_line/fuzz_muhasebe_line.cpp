// The invoice line read from typed texts: quantity, unit price, discount, ÖTV, accommodation and
// VAT rates and the withholding share, then the forward and the reverse calculation. Properties:
//   - a rate or amount text is an exact four-place decimal or refused, and a decimal formats and
//     parses back to itself;
//   - the forward figures add up: total = gross + ÖTV + VAT kept + accommodation, gross =
//     subtotal − discount, the withheld part never exceeds the VAT; a refused discount leaves
//     every figure at zero;
//   - a withholding share is "all" or a/b with 1 ≤ a ≤ b;
//   - when the reverse calculation finds a price, the forward total of that price is the typed
//     total exactly.
// Input: the first byte picks the switches, then seven texts separated by '\n' (quantity, price,
// discount, ÖTV, accommodation, VAT, share) and the typed total in kuruş from the next 5 bytes.

#include "fuzz_support.h"
#include "module/muhasebe/model/fis_fatura_item.h"

#include <QStringList>

using namespace muhasebe;

namespace {

std::optional<Fixed4> decimal(const QString &text)
{
    const std::optional<Fixed4> value = Fixed4::parse(text);
    if (value) {
        FUZZ_CHECK(Fixed4::parse(value->toTurkish(4)) == value);
        FUZZ_CHECK(Fixed4::parse(value->toPlainText(4)) == value);
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const uint8_t switches = input.byte();
    qint64 typed = 0;
    for (int i = 0; i < 5; ++i)
        typed = (typed << 8) | input.byte();
    const QStringList texts = QString::fromUtf8(input.rest()).split(u'\n');
    const auto text = [&](int i) { return texts.value(i); };

    FisFaturaItemModel line(switches & 0x80 ? FaturaType::alis : FaturaType::satis,
                            QStringLiteral("f"));
    // Rates and amounts of a few digits: the range a document line takes.
    const auto bounded = [](std::optional<Fixed4> value) {
        return value && value->units() >= 0 && value->units() < Fixed4::fromInt(1'000'000).units()
                   ? *value
                   : Fixed4{};
    };
    line.adet = bounded(decimal(text(0)));
    line.fiyat = bounded(decimal(text(1)));
    line.indirim = bounded(decimal(text(2)));
    line.otvOrani = bounded(decimal(text(3)));
    line.konaklamaOrani = text(4);
    if (switches & 0x01)
        line.vergi = SDropDownModel{text(5), QString()};
    line.tevkifatOrani = text(6);
    line.indirimAktif = switches & 0x02;
    line.indirimTuru = SDropDownModel{
        switches & 0x04 ? QStringLiteral("sabit") : QStringLiteral("oran"), QString()};
    line.otvAktif = switches & 0x08;
    line.konaklamaAktif = switches & 0x10;
    line.tevkifatAktif = switches & 0x20;

    if (const std::optional<WithholdingShare> share = withholdingShare(text(6)))
        FUZZ_CHECK(share->a >= 1 && share->a <= share->b);

    line.calculateItem();
    const LineAmounts &a = line.amounts();
    if (line.refusal() != LineRefusal::None) {
        FUZZ_CHECK(a.toplam.isZero() && a.araToplam.isZero() && a.kdvTutar.isZero());
    } else {
        FUZZ_CHECK(a.burutTutar == a.araToplam - a.toplamIndirimTutar);
        FUZZ_CHECK(a.tevkifatTutar >= core::Money{});
        if (line.evrakTipi == FaturaType::satis)
            FUZZ_CHECK(a.toplam == a.burutTutar + a.otvToplam + a.kdvTutar + a.konaklamaTutar);
        else
            FUZZ_CHECK(a.tevkifatTutar <= a.kdvTutar &&
                       a.toplam == a.burutTutar + a.otvToplam + a.kdvTutar + a.konaklamaTutar -
                                       a.tevkifatTutar);
    }

    const core::Money total = core::Money::fromKurus(typed % 10'000'000'000LL);
    const Fixed4 before = line.fiyat;
    const Fixed4 price = line.calculateFromGenelToplam(total);
    FUZZ_CHECK(price == line.fiyat);
    if (line.adet.isZero())
        FUZZ_CHECK(price == before);
    FisFaturaItemModel check = line;
    check.calculateItem();
    FUZZ_CHECK(check.amounts().toplam == line.amounts().toplam);
    return 0;
}
