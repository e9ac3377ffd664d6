/*
 * Wraps libqrencode in a table of one function, which the exported C symbol at the end hands out
 * and which returns a code's modules as Qt bytes.
 */
#include "widget/qr/qr_code_entry.h"

#include <memory>
#include <qrencode.h>

namespace widget {

namespace {

struct QrCodeDeleter
{
    void operator()(QRcode *code) const { QRcode_free(code); }
};

const QrCodeEntry kEntry{
    [](const QByteArray &bytes, int level, int *width, QByteArray *modules) {
        QRecLevel ecLevel = QR_ECLEVEL_M;
        // The levels need mapping, not a cast: `kLevelL` is 1, which libqrencode's enum reads as
        // M.
        switch (level) {
        case QrCodeEntry::kLevelL:
            ecLevel = QR_ECLEVEL_L;
            break;
        case QrCodeEntry::kLevelM:
            ecLevel = QR_ECLEVEL_M;
            break;
        case QrCodeEntry::kLevelQ:
            ecLevel = QR_ECLEVEL_Q;
            break;
        case QrCodeEntry::kLevelH:
            ecLevel = QR_ECLEVEL_H;
            break;
        default:
            return false;
        }
        // Version 0: the smallest that holds the data.
        const std::unique_ptr<QRcode, QrCodeDeleter> code(QRcode_encodeData(
            int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0,
            ecLevel));
        // On failure `width` and `modules` stay untouched. On success the bytes are copied before
        // `code` frees its own.
        if (!code)
            return false;
        *width = code->width;
        *modules = QByteArray(reinterpret_cast<const char *>(code->data),
                              qsizetype(code->width) * code->width);
        return true;
    },
};

} // namespace

} // namespace widget

// C linkage keeps the name unmangled for lookup.
extern "C" Q_DECL_EXPORT const void *stravon_qr_code_entry()
{
    return &widget::kEntry;
}
