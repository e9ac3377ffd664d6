#include "module/stravon/public/qr_scanner_entry.h"

#include "module/stravon/view/page/qr/kod_oku.h"

namespace {

const stravon::QrScannerEntry kEntry{
    .scannerPage = []() -> QWidget * { return new stravon::KodOku; },
};

} // namespace

extern "C" Q_DECL_EXPORT const void *stravon_qr_scanner_entry()
{
    return &kEntry;
}
