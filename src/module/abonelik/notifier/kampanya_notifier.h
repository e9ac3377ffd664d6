#pragma once

// `AbonelikKampanyalariNotifier`: the state of the package campaigns page. It holds the campaign
// list of the last load and the one form that the create and the edit dialog share, and runs the
// four server operations through its own `AbonelikKampanyalariApi`.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/page/base_notifier.h"
#include "module/abonelik/api/abonelik_wire.h"
#include "module/abonelik/model/kampanya_record.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace widget {
class TextController;
} // namespace widget

namespace abonelik {

class AbonelikKampanyalariApi;

//! What became of a create or update.
enum class KampanyaSave {
    saved,   //!< the server accepted it; the form is reset and the list reloads
    invalid, //!< refused before sending (`formRefusal` says why); nothing was sent
    refused, //!< the server refused it or the call failed; the form keeps its values
};

//! The campaigns page's state. A failed load keeps its reason in `loadError`, so the page offers
//! a retry instead of an empty list; a refused save keeps the form as typed.
class AbonelikKampanyalariNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls; the notifier's own client unless a test replaces them.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>()> list{};
        std::function<QCoro::Task<core::RestResult>(CampaignFields fields)> create{};
        std::function<QCoro::Task<core::RestResult>(QString id, CampaignFields fields)> update{};
        std::function<QCoro::Task<core::RestResult>(QString id)> remove{};
    };
    //! Where notices go: the text and whether it reports a failure. Unset: dropped.
    using MessageCallback = std::function<void(const QString &text, bool isError)>;

    explicit AbonelikKampanyalariNotifier(QObject *parent = nullptr);
    ~AbonelikKampanyalariNotifier() override;

    //! Reloads the campaign list; the list is empty while it runs. Only the latest load counts.
    QCoro::Task<> getKampamyalar();
    //! Sends the form as a new campaign; the values are taken before the first wait.
    QCoro::Task<KampanyaSave> createKampanya();
    //! Sends the form as an update of the form's `objectId`.
    QCoro::Task<KampanyaSave> updateKampanya();
    //! Deletes the campaign `objectId`, then reloads; true when the server accepted it.
    QCoro::Task<bool> deleteKampanya(QString objectId);

    //! Fills the form from a stored campaign.
    void setControllers(const QJsonObject &record);
    //! Resets the form: inputs empty, `allTime` on, kind "sabit", both dates now. The
    //! `objectId` is left as it is.
    void clearControllers();

    //! The form as it stands.
    KampanyaForm form() const;
    //! Why the form may not be sent; none when it may.
    std::optional<KampanyaRefusal> formRefusal() const { return kampanyaRefusal(form()); }

    const QList<QJsonObject> &kampanyalar() const { return m_kampanyalar; }
    //! Why the last finished load failed; none after a successful one.
    const std::optional<QString> &loadError() const { return m_loadError; }
    //! The notice of the last refused create or update.
    const QString &lastSaveError() const { return m_lastSaveError; }

    const QString &objectId() const { return m_objectId; }
    widget::TextController *nameInput() const { return m_name; }
    widget::TextController *descriptionInput() const { return m_description; }
    widget::TextController *percentInput() const { return m_percent; }
    widget::TextController *amountInput() const { return m_amount; }
    bool allTime() const { return m_allTime; }
    void setAllTime(bool allTime) { m_allTime = allTime; }
    const QString &kind() const { return m_kind; }
    void setKind(const QString &kind) { m_kind = kind; }
    const std::optional<QDateTime> &startDate() const { return m_startDate; }
    void setStartDate(std::optional<QDateTime> date) { m_startDate = std::move(date); }
    const std::optional<QDateTime> &expiryDate() const { return m_expiryDate; }
    void setExpiryDate(std::optional<QDateTime> date) { m_expiryDate = std::move(date); }

    void setMessageCallback(MessageCallback callback) { m_message = std::move(callback); }
    void setCalls(Calls calls) { m_calls = std::move(calls); }

signals:
    //! A notice was given: its text and whether it reports a failure.
    void messageShown(const QString &text, bool isError);

private:
    QCoro::Task<KampanyaSave> save(bool isUpdate);
    void showMessage(const QString &text, bool isError);

    std::unique_ptr<AbonelikKampanyalariApi> m_client;
    Calls m_calls;
    QList<QJsonObject> m_kampanyalar;
    std::optional<QString> m_loadError;
    QString m_lastSaveError;
    QString m_objectId;
    widget::TextController *m_name;
    widget::TextController *m_description;
    widget::TextController *m_percent;
    widget::TextController *m_amount;
    bool m_allTime = true;
    QString m_kind = kKampanyaSabit;
    std::optional<QDateTime> m_startDate;
    std::optional<QDateTime> m_expiryDate;
    MessageCallback m_message;
    core::LatestRequest m_loads;
};

} // namespace abonelik
