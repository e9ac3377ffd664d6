/*
 * Exports one C-linkage function returning the address of a constant table of scanner callbacks.
 * The pointer comes back untyped, so a caller has to cast it to `stravon::QrScannerEntry`, and
 * never frees it.
 */
#include "module/stravon/public/qr_scanner_entry.h"

#include "module/stravon/view/page/qr/camera_shot_dialog.h"
#include "module/stravon/view/page/qr/kod_oku.h"
#include "module/stravon/view/page/qr/qr_camera.h"

namespace {

const stravon::QrScannerEntry kEntry{
    .scannerPage = []() -> QWidget * { return new stravon::KodOku; },
    .cameraAvailable = &stravon::MultimediaQrCamera::anyConnected,
    .takePicture = [](QWidget *context) { return stravon::CameraShotDialog::takePicture(context); },
};

} // namespace

extern "C" Q_DECL_EXPORT const void *stravon_qr_scanner_entry()
{
    return &kEntry;
}
