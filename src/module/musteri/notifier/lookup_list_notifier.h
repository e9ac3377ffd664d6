#pragma once

// The state of the two lookup-list pages, customer groups and professions: one notifier,
// configured by a small descriptor of what tells the two apart.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/page/base_notifier.h"

#include <QColor>
#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace core {
class ApiRequest;
} // namespace core

namespace musteri {

//! Everything in which the groups page and the professions page differ: texts, icons, the
//! permission and the few steps that run in another order.
struct LookupListKind
{
    enum class Which { gruplar, meslekler };
    Which which = Which::gruplar;
    //! Prefix of the pages' object names ("grup", "meslek").
    QString topic;
    //! Permission code of module "musteri" that allows add, rename and delete.
    QString permission;
    //! The back button's label; none shows the arrow alone.
    std::optional<QString> backLabelKey;
    //! The record icon and the empty panel's outlined icon.
    QString icon;
    QString emptyIcon;
    QString addKey;
    QString countKey;
    QString emptyKey;
    QString editTitleKey;
    QString nameHintKey;
    QString deleteTitleKey;
    QString addedKey;
    QString updatedKey;
    QString deletedKey;
    QString addFailedKey;
    QString updateFailedKey;
    QString deleteFailedKey;
    //! What stands between the rename failure text and the server's message.
    QString updateFailedSeparator = QStringLiteral(" ");
    //! Add clears the loading flag before its reload (which then runs without the progress
    //! bar) and notifies once more after setting it.
    bool addReloadsAfterClearing = false;
};

//! The customer groups' descriptor.
const LookupListKind &gruplarKind();
//! The professions' descriptor.
const LookupListKind &mesleklerKind();

//! One page's lookup list: the records as last loaded, sorted by a Turkish-folded name, with
//! add, rename and delete that tell their outcome through the message callback and reload.
//! Only the latest load is shown; a failed load is kept as an error the page offers to retry.
class LookupListNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls; the notifier's own client unless a test replaces them.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>()> list{};
        std::function<QCoro::Task<core::RestResult>(QString name)> add{};
        std::function<QCoro::Task<core::RestResult>(QString id, QString name)> update{};
        //! May throw (the professions' delete throws the server's message).
        std::function<QCoro::Task<core::RestResult>(QString id)> remove{};
    };
    //! Text and colour of a notice; no colour: a success, shown in the primary colour.
    using MessageCallback = std::function<void(const QString &text, std::optional<QColor> color)>;

    explicit LookupListNotifier(const LookupListKind &kind, QObject *parent = nullptr);
    ~LookupListNotifier() override;

    const LookupListKind &kind() const { return m_kind; }

    //! Sets the loading flag, then loads.
    QCoro::Task<> init();
    //! Reloads the list. A reply that arrives after a later load started is dropped.
    QCoro::Task<> loadData();
    //! Creates a record with `name`, tells the outcome, reloads.
    QCoro::Task<> add(QString name);
    //! Renames a record, tells the outcome, reloads.
    QCoro::Task<> update(QString objectId, QString name);
    //! Deletes a record, tells the outcome, reloads.
    QCoro::Task<> remove(QString objectId);

    //! The records as last loaded, sorted.
    const QList<QJsonObject> &allRecords() const { return m_all; }
    //! The records on screen: a copy of `allRecords` made after sorting.
    const QList<QJsonObject> &shownRecords() const { return m_shown; }
    //! Why the last finished load failed; none after a successful one.
    const std::optional<QString> &loadError() const { return m_loadError; }

    //! Where notices go; while unset they are dropped.
    void setMessageCallback(MessageCallback callback) { m_message = std::move(callback); }
    //! Replaces the server calls (tests that stage late or failing replies).
    void setCalls(Calls calls) { m_calls = std::move(calls); }
    const Calls &calls() const { return m_calls; }

    //! A record's shown name: its "name" text, "" when missing.
    static QString nameOf(const QJsonObject &record);
    static QString idOf(const QJsonObject &record);
    //! The sort key of a name: lower-cased with I→i and the Turkish letters ç ğ ı ö ş ü (and
    //! their capitals) reduced to c g i o s u; keys compare as plain texts.
    static QString sortKey(const QString &name);
    //! Sorts records by the key of their names.
    static void sortRecords(QList<QJsonObject> &records);

signals:
    //! A notice was shown: its text and whether it reports a failure.
    void messageShown(const QString &text, bool isError);

private:
    void showSuccessMessage(const QString &text);
    void showErrorMessage(const QString &text);
    //! Runs one change: the call, the notice, the reload, in the kind's order.
    QCoro::Task<> change(std::function<QCoro::Task<core::RestResult>()> call, QString successKey,
                         QString failureText, bool isAdd);

    LookupListKind m_kind;
    std::unique_ptr<core::ApiRequest> m_client;
    Calls m_calls;
    QList<QJsonObject> m_all;
    QList<QJsonObject> m_shown;
    std::optional<QString> m_loadError;
    MessageCallback m_message;
    core::LatestRequest m_loads;
};

//! The customer groups' notifier.
class GruplarNotifier : public LookupListNotifier
{
    Q_OBJECT
public:
    explicit GruplarNotifier(QObject *parent = nullptr)
        : LookupListNotifier(gruplarKind(), parent)
    {}
    const QList<QJsonObject> &allGruplar() const { return allRecords(); }
    const QList<QJsonObject> &gruplarList() const { return shownRecords(); }
};

//! The professions' notifier.
class MesleklerNotifier : public LookupListNotifier
{
    Q_OBJECT
public:
    explicit MesleklerNotifier(QObject *parent = nullptr)
        : LookupListNotifier(mesleklerKind(), parent)
    {}
    const QList<QJsonObject> &allMeslekler() const { return allRecords(); }
    const QList<QJsonObject> &meslekList() const { return shownRecords(); }
};

} // namespace musteri
