#pragma once

// What the machine pages share about their server calls.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace widget {
class SParseDropDown;
}

namespace otomat {

//! A record value as text: texts as they are, numbers as written (an id given as digits), none
//! as empty.
QString recordText(const QJsonValue &value);

//! A server function's outcome as a request result: its value on success; the refusal's
//! message (core::ApiException) as a failed result, so that it is told as the server's answer.
QCoro::Task<core::RestResult> functionResult(QCoro::Task<QJsonValue> call);

//! A choice among the records the server offers (the warehouses for a machine, the devices to
//! convert, the club's branches): the drop-down that shows them, the records of the last offer,
//! the one chosen, and the view of a failed offer with its retry. The page that holds it shows
//! its own busy and content states.
class OfferedChoice
{
public:
    //! The drop-down (a child of `owner`, named `objectName`) labels the records by their
    //! `labelKey` field and offers no entry for all; a failed offer's view is named `errorName`.
    OfferedChoice(QWidget *owner, const QString &labelKey, const QString &objectName,
                  QString errorName);
    ~OfferedChoice();
    OfferedChoice(const OfferedChoice &) = delete;
    OfferedChoice &operator=(const OfferedChoice &) = delete;

    widget::SParseDropDown *box() const { return m_box; }
    const QList<core::ServerRecord> &records() const { return m_records; }
    const std::optional<core::ServerRecord> &chosen() const { return m_chosen; }
    //! The failed offer's view, with its retry; null unless the last offer failed.
    QWidget *errorView() const { return m_error; }

    //! Chooses `record` and shows it as the drop-down's choice.
    void choose(std::optional<core::ServerRecord> record);
    //! Builds the drop-down again over the records with `chosen` chosen.
    void show(std::optional<core::ServerRecord> chosen);
    //! The first of the records whose id is `id`; none for an empty id.
    std::optional<core::ServerRecord> recordWithId(const QString &id) const;

    //! Asks `call` for the offer; only the latest ask counts. The view of an earlier failure
    //! goes; the records become what the offer brought, none after a failure, whose view is put
    //! at the top of `errorColumn` with a "tekrar_dene" that calls `retry`. Gives nothing when
    //! the reply is dropped (a later ask, or `owner` gone: then nothing may be touched), else
    //! whether the offer arrived. The drop-down is left to `show`.
    static QCoro::Task<std::optional<bool>>
    fetch(QWidget *owner, OfferedChoice *choice,
          std::function<QCoro::Task<core::RestResult>()> call, QVBoxLayout *errorColumn,
          std::function<void()> retry);

private:
    QString m_errorName;
    QList<core::ServerRecord> m_records;
    std::optional<core::ServerRecord> m_chosen;
    core::LatestRequest m_loads;
    QPointer<QWidget> m_error;
    widget::SParseDropDown *m_box = nullptr;
};

//! The body of a machine dialog or page over an offer: the spinner in its middle while it
//! loads or sends, else its content, which the page lays out.
class OfferBody : public QWidget
{
public:
    bool isLoading() const;

protected:
    explicit OfferBody(QWidget *parent);
    QWidget *content() const { return m_content; }
    void showBusy(bool busy);

private:
    QStackedWidget *m_stack = nullptr;
    QWidget *m_busy = nullptr;
    QWidget *m_content = nullptr;
};

} // namespace otomat
