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
    [](const QByteArray &bytes, int *width, QByteArray *modules) {
        const std::unique_ptr<QRcode, QrCodeDeleter> code(QRcode_encodeData(
            int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0,
            QR_ECLEVEL_M));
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

extern "C" Q_DECL_EXPORT const void *stravon_qr_code_entry()
{
    return &widget::kEntry;
}
