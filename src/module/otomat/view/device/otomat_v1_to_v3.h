#pragma once

// `OtomatV1ToV3`: moves a vending device of the old generation (v1) to the current one (v3).
// The server offers the devices it can convert; the operator picks one, confirms, and the page
// tells the outcome and asks for the offer again with nothing chosen. A failed offer says why
// with "tekrar_dene" instead of an empty choice.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/otomat/view/device/device_calls.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace otomat {

//! The page's calls; tests replace them.
struct ConversionCalls
{
    //! GET "v1-to-v3-hazirla": the convertible devices in "results".
    std::function<QCoro::Task<core::RestResult>()> offer;
    //! POST "v1-to-v3" {"oldDeviceId"}.
    std::function<QCoro::Task<core::RestResult>(QString oldDeviceId)> convert;
    //! Asks before converting; the confirmation dialog with its default texts.
    std::function<QCoro::Task<bool>(QWidget *context)> confirm;
};
ConversionCalls conversionCalls();

class OtomatV1ToV3 final : public OfferBody
{
    Q_OBJECT
public:
    explicit OtomatV1ToV3(ConversionCalls calls = conversionCalls(), QWidget *parent = nullptr);

    const QList<core::ServerRecord> &devices() const { return m_devices.records(); }
    const std::optional<core::ServerRecord> &chosen() const { return m_devices.chosen(); }
    void choose(std::optional<core::ServerRecord> device) { m_devices.choose(std::move(device)); }
    //! The failed offer's view with its retry; null unless the last offer failed.
    QWidget *errorView() const { return m_devices.errorView(); }

    //! Asks the server for the convertible devices again; the choice is dropped.
    void load();
    //! "cevir": nothing without a chosen device; otherwise the confirmation, the conversion,
    //! its outcome told, and a fresh offer.
    QCoro::Task<> convert();

private:
    static QCoro::Task<> runLoad(QPointer<OtomatV1ToV3> self);

    ConversionCalls m_calls;
    OfferedChoice m_devices;
    bool m_converting = false;
    QVBoxLayout *m_contentColumn = nullptr;
};

} // namespace otomat
