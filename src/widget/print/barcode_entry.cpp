/*
 * Encodes barcodes with zint and hands the result out in Qt's types. The loading program gets the
 * address of one constant table from the exported C function and calls the encoder through it.
 * Each call creates, fills and frees its own symbol, so calls share no state here.
 */
#include "widget/print/barcode_entry.h"

#include <memory>
#include <zint.h>

namespace widget {

namespace {

struct BarcodeSymbolDeleter
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

// The symbologies in the order of widget::BarcodeKind, with the lengths (in digits) the
// fixed-length ones take, with and without their check digit.
struct BarcodeSymbology
{
    int symbology;
    int shortest;
    int longest;
};
// Indexed by the kind's number, so a new kind needs its row at the same position. Zero lengths
// mean that the length is not checked here.
constexpr BarcodeSymbology kBarcodeSymbologies[] = {
    {BARCODE_CODE128, 0, 0}, {BARCODE_CODE39, 0, 0}, {BARCODE_EANX, 12, 13},
    {BARCODE_EANX, 7, 8},    {BARCODE_UPCA, 11, 12}, {BARCODE_C25INTER, 0, 0},
};

bool encodeBarcodeBytes(int kind, const QByteArray &bytes, QList<QRectF> *bars, QSizeF *size,
                        QString *text, QString *error)
{
    if (kind < 0 || kind >= int(std::size(kBarcodeSymbologies))) {
        *error = QStringLiteral("unknown symbology");
        return false;
    }
    const BarcodeSymbology &wanted = kBarcodeSymbologies[kind];
    // EAN-13 and EAN-8 share one symbology that tells them apart by length: each kind takes
    // only its own lengths.
    if (wanted.longest > 0 && (bytes.size() < wanted.shortest || bytes.size() > wanted.longest)) {
        *error = QStringLiteral("%1 or %2 digits needed").arg(wanted.shortest).arg(wanted.longest);
        return false;
    }
    // The deleter frees the symbol on each return below, which is why bars and text are copied out
    // first.
    const std::unique_ptr<zint_symbol, BarcodeSymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    symbol->symbology = wanted.symbology;
    // The readable text is not drawn into the vector; the caller gets it through `text`.
    symbol->show_hrt = 0;
    symbol->input_mode = DATA_MODE;
    const int result = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()),
        0);
    // Results below ZINT_ERROR are warnings, and their symbol is still used.
    if (result >= ZINT_ERROR || !symbol->vector) {
        *error = QString::fromUtf8(symbol->errtxt);
        return false;
    }
    bars->clear();
    for (const zint_vector_rect *rect = symbol->vector->rectangles; rect; rect = rect->next)
        bars->append(QRectF(rect->x, rect->y, rect->width, rect->height));
    *size = QSizeF(symbol->vector->width, symbol->vector->height);
    *text = QString::fromUtf8(reinterpret_cast<const char *>(symbol->text));
    return true;
}

const BarcodeEntry kBarcodeEntry{&encodeBarcodeBytes};

} // namespace

} // namespace widget

// C linkage keeps the name unmangled for the lookup at run time. The caller must cast the pointer
// back to a const BarcodeEntry.
extern "C" Q_DECL_EXPORT const void *stravon_barcode_entry()
{
    return &widget::kBarcodeEntry;
}
