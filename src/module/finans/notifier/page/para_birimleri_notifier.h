#pragma once

// The state of the currencies page: the club's active currencies and the catalogue from which
// further ones are activated, with the four changes (activate, rates, main, deactivate).

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/page/base_notifier.h"
#include "module/finans/api/finans_wire.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace widget {
class TextController;
} // namespace widget

namespace finans {

class ParaBirimleriApi;

//! `ParaBirimleriNotifier`: the active currencies sorted by name in code-point order, the
//! catalogue as received, and the two rate inputs of the rate dialog.
//!
//! The loading flag stands for the active list: it is set while that list loads (and while a
//! change runs) and cleared only when the active list's load has ended, so the page never shows
//! "no active currency" before the active currencies have arrived. Only the latest load of the
//! active list is shown. A failed load keeps the list of the last successful one; when there was
//! none, `loadError` holds the reason and the page offers to retry.
class ParaBirimleriNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls; the notifier's own client unless a test replaces them.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>()> list{};
        std::function<QCoro::Task<core::RestResult>()> catalogue{};
        std::function<QCoro::Task<core::RestResult>(QString code)> activate{};
        std::function<QCoro::Task<core::RestResult>(QString id, ExchangeRate alis,
                                                    ExchangeRate satis)>
            updateRates{};
        std::function<QCoro::Task<core::RestResult>(QString id)> makePrimary{};
        std::function<QCoro::Task<core::RestResult>(QString id)> hide{};
    };
    //! Where notices go: the text and whether it reports a failure. Unset: dropped.
    using MessageCallback = std::function<void(const QString &text, bool isError)>;

    explicit ParaBirimleriNotifier(QObject *parent = nullptr);
    ~ParaBirimleriNotifier() override;

    //! Starts both loads side by side and completes when both have ended.
    QCoro::Task<> init();
    //! Reloads the active currencies. A reply that arrives after a later load started is dropped.
    QCoro::Task<> getParaBirimleri();
    //! Loads the catalogue (once, when the page opens).
    QCoro::Task<> getAllParaBirimleri();

    // The four changes: each tells its outcome and then reloads the active list; `name` serves
    // only the notice. They complete when the server has answered, not when the reload ends;
    // they return true when the server accepted the change.
    QCoro::Task<bool> activateParaBirimi(QString code, QString name);
    QCoro::Task<bool> updateParaBirimi(QString id, QString name, ExchangeRate alis,
                                       ExchangeRate satis);
    QCoro::Task<bool> makePrimary(QString id, QString name);
    QCoro::Task<bool> deleteParaBirimi(QString id, QString name);

    //! The active currencies of the last successful load, sorted.
    const QList<QJsonObject> &activeList() const { return m_active; }
    //! What the page draws: a copy of the active list.
    const QList<QJsonObject> &displayedList() const { return m_displayed; }
    //! The catalogue records in the order received.
    const QList<QJsonObject> &catalogue() const { return m_catalogue; }
    //! True once a load of the active list has succeeded.
    bool hasLoaded() const { return m_loaded; }
    //! Why the active list could not be loaded while none has been shown yet.
    const std::optional<QString> &loadError() const { return m_loadError; }

    //! The rate dialog's buying and selling inputs; they keep their texts between dialogs.
    widget::TextController *buyingRate() const { return m_buying; }
    widget::TextController *sellingRate() const { return m_selling; }

    void setMessageCallback(MessageCallback callback) { m_message = std::move(callback); }
    void setCalls(Calls calls) { m_calls = std::move(calls); }

signals:
    //! A notice was given: its text and whether it reports a failure.
    void messageShown(const QString &text, bool isError);

private:
    QCoro::Task<bool> change(std::function<QCoro::Task<core::RestResult>()> call, QString name,
                             QString successKey, QString errorKey);
    void showMessage(const QString &text, bool isError);

    std::unique_ptr<ParaBirimleriApi> m_client;
    Calls m_calls;
    QList<QJsonObject> m_active;
    QList<QJsonObject> m_catalogue;
    QList<QJsonObject> m_displayed;
    widget::TextController *m_buying;
    widget::TextController *m_selling;
    MessageCallback m_message;
    core::LatestRequest m_loads;
    std::optional<QString> m_loadError;
    bool m_loaded = false;
};

} // namespace finans
