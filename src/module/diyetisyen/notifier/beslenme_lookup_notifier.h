#pragma once

// The state of the three lookup editors of the food catalogue (food categories, meal kinds,
// portion units): one notifier, driven by the members row of its kind.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/page/base_notifier.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <functional>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcDiyetisyenLookup)

namespace diyetisyen {

//! What tells the three editors apart: paths, permission, icon and texts.
struct BeslenmeLookupKind
{
    //! Object-name prefix and the member's word ("kategori", "ogun", "porsiyon").
    QString topic;
    //! Endpoint prefix under "diyetisyen" ("beslenme/kategori").
    QString listPath;
    //! Permission code of the module that opens the editor.
    QString permission;
    //! Meal kinds carry an order ("row", sent as "sira").
    bool hasOrder = false;
    QString icon;
    QString titleKey;
    QString addKey;
    QString emptyKey;
    QString nameHintKey;
    QString editTitleKey;
    QString deleteQuestionKey;
    QString addedKey;
    QString addFailedKey;
    QString updatedKey;
    QString updateFailedKey;
    QString deletedKey;
    QString deleteFailedKey;
};

//! The food categories' row.
const BeslenmeLookupKind &kategoriKind();
//! The meal kinds' row.
const BeslenmeLookupKind &ogunKind();
//! The portion units' row.
const BeslenmeLookupKind &porsiyonKind();

//! The sort key of a category or unit name: Turkish letters folded, case ignored.
QString lookupSortKey(const QString &name);
//! The records in the editor's order: by `lookupSortKey` of the name, or for meal kinds by
//! "row" (a missing order last, as 999), equal keys keeping the server's order.
QList<QJsonObject> sortLookupRecords(QList<QJsonObject> records, bool byOrder);

//! The typed order of a meal kind: empty is 0, a whole number is itself, anything else none.
std::optional<int> readLookupOrder(const QString &text);

class BeslenmeLookupNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls; a client of the kind unless a test replaces them.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>()> list;
        std::function<QCoro::Task<core::RestResult>(QString name, std::optional<int> order)> add;
        std::function<QCoro::Task<core::RestResult>(QString id, QString name,
                                                    std::optional<int> order)>
            update;
        std::function<QCoro::Task<core::RestResult>(QString id)> remove;
    };
    //! A text for the user and whether it reports a success.
    using MessageCallback = std::function<void(const QString &text, bool success)>;

    explicit BeslenmeLookupNotifier(const BeslenmeLookupKind &kind, QObject *parent = nullptr);
    BeslenmeLookupNotifier(const BeslenmeLookupKind &kind, Calls calls, QObject *parent = nullptr);

    const BeslenmeLookupKind &kind() const { return m_kind; }
    //! The records of the last successful load, sorted.
    const QList<QJsonObject> &records() const { return m_records; }
    //! The failure of the last load, shown with a retry; none after a success.
    const std::optional<QString> &loadError() const { return m_loadError; }
    void setMessageCallback(MessageCallback callback) { m_message = std::move(callback); }

    //! Loads the list; only the latest of overlapping loads counts.
    QCoro::Task<> load();
    //! Checks, sends and reloads. A blank name or an order that is no whole number is refused
    //! without sending: the returned text is the refusal for the dialog to show (none when the
    //! request was sent, whatever its outcome, which goes to the message callback).
    QCoro::Task<std::optional<QString>> add(QString name, QString orderText);
    QCoro::Task<std::optional<QString>> update(QString id, QString name, QString orderText);
    QCoro::Task<> remove(QString id);

    //! The checks of a name and an order, without sending: a refusal text or none.
    std::optional<QString> refusalFor(const QString &name, const QString &orderText) const;

    static QString nameOf(const QJsonObject &record);
    static QString idOf(const QJsonObject &record);
    //! The order shown on a card: the record's "row", or "-".
    static QString orderText(const QJsonObject &record);

private:
    QCoro::Task<> change(std::function<QCoro::Task<core::RestResult>()> call, QString successKey,
                         QString failureKey);
    void tell(const QString &text, bool success);

    const BeslenmeLookupKind &m_kind;
    Calls m_calls;
    core::LatestRequest m_loads;
    QList<QJsonObject> m_records;
    std::optional<QString> m_loadError;
    MessageCallback m_message;
};

} // namespace diyetisyen
