#pragma once

// The warehouse binding of a vending machine ("otomat_depo"): the warehouses the server offers
// for the machine, the machine's own preselected, and "guncelle" to bind the chosen one. A
// failed offer says why with "tekrar_dene"; a refused binding shows the server's message and
// keeps the dialog open with the choice; a bound machine closes it.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/otomat/view/device/device_calls.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace otomat {

struct DepoBaglamaCalls
{
    //! GET "depo-guncelleme-hazirla/<machine>": the warehouses in "results".
    std::function<QCoro::Task<core::RestResult>(QString machineId)> offer;
    //! PATCH "depo-guncelle/<machine>" {"depoId"}.
    std::function<QCoro::Task<core::RestResult>(QString machineId, QString depoId)> bind;
};
DepoBaglamaCalls depoBaglamaCalls();

//! The dialog's body: loads the offer itself when made.
class DepoBaglama final : public OfferBody
{
    Q_OBJECT
public:
    DepoBaglama(QJsonObject machine, DepoBaglamaCalls calls, QWidget *parent = nullptr);

    const QList<core::ServerRecord> &depots() const { return m_depots.records(); }
    const std::optional<core::ServerRecord> &chosen() const { return m_depots.chosen(); }
    void choose(std::optional<core::ServerRecord> depot) { m_depots.choose(std::move(depot)); }
    QWidget *errorView() const { return m_depots.errorView(); }

    void load();
    //! "guncelle": nothing without a chosen warehouse; otherwise binds it and, once bound,
    //! closes the dialog around the body.
    QCoro::Task<> save();

signals:
    void bound();

private:
    static QCoro::Task<> runLoad(QPointer<DepoBaglama> self);

    QJsonObject m_machine;
    DepoBaglamaCalls m_calls;
    OfferedChoice m_depots;
    bool m_saving = false;
    QVBoxLayout *m_column = nullptr;
};

//! Opens the binding dialog for `machine` over `context`; completes when it closed, however.
QCoro::Task<> openDepoBaglama(QWidget *context, QJsonObject machine,
                              DepoBaglamaCalls calls = depoBaglamaCalls());

} // namespace otomat
