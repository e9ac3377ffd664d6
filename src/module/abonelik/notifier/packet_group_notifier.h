#pragma once

// The state of the package groups page: the loaded groups, search and filters, the editor's form
// and the weekly time limits being edited.

#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"
#include "core/page/base_notifier.h"
#include "module/abonelik/model/packet_group_record.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace abonelik {

class PacketGroupApi;

//! `PacketGroupNotifier`: package groups, their filters and the editor's form.
//!
//! The loading flag is set while the list loads and while a create, update or delete runs. A
//! failed load keeps the list of the last successful one; when there was none, `loadError` holds
//! the reason and the page offers to retry.
class PacketGroupNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls; the notifier's own client unless a test replaces them. Each completes
    //! with the successful result or throws the server's message (the client's rule).
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>()> list{};
        std::function<QCoro::Task<core::RestResult>(core::OrderedJsonObject body)> create{};
        std::function<QCoro::Task<core::RestResult>(QString id, core::OrderedJsonObject body)>
            update{};
        std::function<QCoro::Task<core::RestResult>(QString id)> remove{};
    };
    //! Where notices go: the text and whether it reports a failure. Unset: dropped.
    using MessageCallback = std::function<void(const QString &text, bool isError)>;

    explicit PacketGroupNotifier(QObject *parent = nullptr);
    ~PacketGroupNotifier() override;

    //! Loads the groups.
    QCoro::Task<> init();

    // Search and filters; each applies them at once and notifies.
    void searchPacketGroup(const QString &text);
    void filterByGender(std::optional<QString> gender);
    void filterByTimeLimit(std::optional<bool> timeLimit);
    void clearFilters();

    //! Deletes the group on the server and then every listed record with that id. True when the
    //! server accepted it.
    QCoro::Task<bool> deletePacketGroup(QString objectId);

    // The editor's form.
    void clearFormData();
    //! The form of an existing group; its time limits are a copy that edits never reach the
    //! listed record through.
    void loadFormDataFromGroup(const QJsonObject &group);
    void updateFormData(const QString &key, const QJsonValue &value);
    //! Switches the time limit: on starts from the default object unless the form has one, off
    //! discards the form's time limits.
    void enableTimeLimit(bool on);
    //! True when the server stored the new group; it is then listed and the form cleared. A blank
    //! name sends nothing.
    QCoro::Task<bool> createPacketGroup();
    //! True when the server accepted the change; the listed record then takes what was sent.
    QCoro::Task<bool> updatePacketGroup(QString objectId);
    //! Why the last create or update failed (what the editor shows); empty after a success.
    const QString &lastSaveError() const { return m_lastSaveError; }

    //! The editor's form: "name", "gender" ("true", "false" or null), "useTimeLimit", "data" and
    //! "passlimit" (the weekly time limits being edited, or null while the group has none).
    QJsonObject formData;

    // The weekly time limits of the form's "passlimit" (notifier/packet_group_time_limits.cpp).
    // Each change notifies; without a time-limit object in the form they change nothing.
    void setPasslimitEnable(bool on);
    bool isAllDaysActive() const;
    void setAllDaysActive(bool on);
    void applyTimeToAllDays(const QString &start, const QString &expiry);
    void updateDayTimeLimit(const QString &dayKey, const QString &start, const QString &expiry,
                            bool status, bool block);

    // Display texts of a record.
    static QString getGenderText(const QJsonValue &gender);
    static QString getGenderIcon(const QJsonValue &gender);
    static QString getTimeLimitText(const QJsonValue &useTimeLimit);

    //! Every loaded group, in server order.
    const QList<QJsonObject> &packetGroups() const { return m_groups; }
    //! The groups the search and filters let through.
    const QList<QJsonObject> &filteredPacketGroups() const { return m_filtered; }
    const PacketGroupFilters &filters() const { return m_filters; }
    const QString &searchQuery() const { return m_filters.searchQuery; }
    const std::optional<QString> &selectedGender() const { return m_filters.gender; }
    const std::optional<bool> &selectedTimeLimit() const { return m_filters.timeLimit; }
    //! True once a load has succeeded.
    bool isLoaded() const { return m_loaded; }
    //! Why the groups could not be loaded while none has been shown yet.
    const std::optional<QString> &loadError() const { return m_loadError; }

    void setMessageCallback(MessageCallback callback) { m_message = std::move(callback); }
    void setCalls(Calls calls) { m_calls = std::move(calls); }

signals:
    //! A notice was given: its text and whether it reports a failure.
    void messageShown(const QString &text, bool isError);

private:
    void applyFilters();
    QCoro::Task<bool> save(std::optional<QString> objectId);
    void showSuccessMessage(const QString &text);
    void showErrorMessage(const QString &text);

    std::unique_ptr<PacketGroupApi> m_client;
    Calls m_calls;
    QList<QJsonObject> m_groups;
    QList<QJsonObject> m_filtered;
    PacketGroupFilters m_filters;
    MessageCallback m_message;
    std::optional<QString> m_loadError;
    QString m_lastSaveError;
    bool m_loaded = false;
};

} // namespace abonelik
