#pragma once

// How the package catalogue opens the package form: the kind question of a new package, the
// form's arguments and the opener (view/report/abonelik_paketleri_raporu.h is the catalogue).

#include "page/overlay_dialog.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;

namespace abonelik {

//! What the catalogue hands to the package form: the arguments of `PaketOlusturPage` and the
//! title of the page it is opened in.
struct PackageFormRequest
{
    std::optional<QJsonObject> packet;
    bool isCreditable = false;
    std::function<void()> onSaved;
    QString title;
};

//! Opens the package form for `request` from `context` and completes when it has closed.
using PackageFormOpener =
    std::function<QCoro::Task<>(QWidget *context, PackageFormRequest request)>;

//! The package kind question: "paket_turu", "paket_türü_seciniz", "seanslik" closes with true,
//! "abonelik" with false; a tap outside or Escape closes it without a value.
class PackageTypeDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    explicit PackageTypeDialog(QWidget *window);

    QPushButton *sessionButton() const { return m_session; }
    QPushButton *timeButton() const { return m_time; }

private:
    QPushButton *m_session = nullptr;
    QPushButton *m_time = nullptr;
};

//! The package form opened as an external page of the frame, titled `request.title`.
QCoro::Task<> openPackageFormPage(QWidget *context, PackageFormRequest request);

} // namespace abonelik
