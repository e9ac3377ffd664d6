#pragma once

// The state of the package categories page: the categories in the order the server gives them,
// the one name input that the add and the rename form share, and the changes.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/page/base_notifier.h"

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

namespace abonelik {

class AbonelikKategorilerApi;

//! `AbonelikKategorilerNotifier`: the category records ("objectId", "name") of the last load and
//! their changes. Only the latest load is shown; a failed one keeps its reason in `loadError`,
//! so the page offers to retry instead of showing an empty list. A change reports whether the
//! server accepted it, so its form can stay open with what was typed when it did not.
class AbonelikKategorilerNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls; the notifier's own client unless a test replaces them.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>()> list{};
        std::function<QCoro::Task<core::RestResult>(QString name)> create{};
        std::function<QCoro::Task<core::RestResult>(QString id, QString name)> update{};
        std::function<QCoro::Task<core::RestResult>(QString id)> remove{};
    };
    //! Where notices go: the text and whether it reports a failure. Unset: dropped.
    using MessageCallback = std::function<void(const QString &text, bool isError)>;

    explicit AbonelikKategorilerNotifier(QObject *parent = nullptr);
    ~AbonelikKategorilerNotifier() override;

    //! Reloads the list; the list is empty while it runs.
    QCoro::Task<> getKategoriler();
    //! Creates a category named `name` as given; true when the server accepted it.
    QCoro::Task<bool> createKategori(QString name);
    //! Renames the category `id`; true when the server accepted it.
    QCoro::Task<bool> updateKategori(QString id, QString name);
    //! Deletes the category `id`; true when the server accepted it.
    QCoro::Task<bool> deleteKategori(QString id);

    const QList<QJsonObject> &kategoriler() const { return m_kategoriler; }
    //! Why the last finished load failed; none after a successful one.
    const std::optional<QString> &loadError() const { return m_loadError; }
    //! The failed reply of the last finished load (a thrown call as a failure with its text).
    const std::optional<core::RestResult> &loadFailure() const { return m_loadFailure; }
    //! The notice of the last refused or failed change.
    const QString &lastError() const { return m_lastError; }
    //! The name input of the add and the rename form.
    widget::TextController *nameController() const { return m_name; }

    void setMessageCallback(MessageCallback callback) { m_message = std::move(callback); }
    void setCalls(Calls calls) { m_calls = std::move(calls); }

signals:
    //! A notice was given: its text and whether it reports a failure.
    void messageShown(const QString &text, bool isError);

private:
    enum class Change { create, update, remove };
    QCoro::Task<bool> change(Change kind, QString id, QString name);
    void showMessage(const QString &text, bool isError);

    std::unique_ptr<AbonelikKategorilerApi> m_client;
    Calls m_calls;
    QList<QJsonObject> m_kategoriler;
    widget::TextController *m_name;
    std::optional<QString> m_loadError;
    std::optional<core::RestResult> m_loadFailure;
    QString m_lastError;
    MessageCallback m_message;
    core::LatestRequest m_loads;
};

} // namespace abonelik
