#pragma once

// `PackageSubPage`: what every operation page of the package detail page shares. The detail page
// builds one for its current page key with the member package's id and, for the pages that change
// something, an on-changed callback; it destroys the page when another key is chosen, so an answer
// that arrives later finds no page and changes nothing.
//
// A page fetches the member package itself (`fetchPacket`) and sends its change through
// `runChange`: while it runs the page is covered by the busy layer and a second tap does nothing;
// the change goes with an idempotency key kept until it succeeds (a repeated or retried change is
// booked once, a change of the sent values takes a fresh key); after a success it shows the toast,
// fetches the record again and reports the record it then holds through on-changed, once.

#include "core/model/rest_result.h"
#include "module/abonelik/model/member_package.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace widget {
class BusyLayer;
}

namespace abonelik {

class AbonelikApi;

class PackageSubPage : public QWidget
{
    Q_OBJECT
public:
    //! Told the record after a successful change.
    using OnChanged = std::function<void(const MemberPackage &record)>;

    PackageSubPage(QString userPackId, OnChanged onChanged, QWidget *parent = nullptr);
    ~PackageSubPage() override;

    //! Starts the first fetch; the detail page calls it once the page is built.
    void start();

    const QString &userPackId() const { return m_userPackId; }
    //! The record of the last successful fetch; none before.
    const std::optional<MemberPackage> &record() const { return m_record; }
    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    //! How many fetches have ended (failed ones included).
    int finishedFetches() const { return m_finishedFetches; }

signals:
    //! The loading or saving flag or the record changed.
    void stateChanged();

protected:
    AbonelikApi &api() { return *m_api; }

    //! Loads the member package: loading on; on success the reply's record (the held one when
    //! the reply has none), then `recordFetched`; a failure shows the server's message. Safe to
    //! await from a page that may be destroyed meanwhile: it returns at once then.
    QCoro::Task<> fetchPacket();
    //! Called after each successful fetch, with `record()` set.
    virtual void recordFetched() {}

    //! Sends one change. Does nothing (false) while another runs. `sentValues` names what goes
    //! out (for the idempotency key); `send` makes the call. True when the server accepted it,
    //! after the toast of `successKey` (a ready text when `successIsKey` is false), the fetch and
    //! on-changed. A failure shows the server's
    //! message and keeps what was typed. After it returns, check a QPointer before touching the
    //! page: it may have been closed meanwhile (false then).
    QCoro::Task<bool> runChange(QString sentValues,
                                std::function<QCoro::Task<core::RestResult>(AbonelikApi &)> send,
                                QString successKey, bool successIsKey = true);

    //! Shows or hides the busy layer over the page (saving and loading show it).
    void setSaving(bool saving);
    //! The layer over the page; created with the page.
    widget::BusyLayer *busyLayer() const { return m_busy; }

private:
    void syncBusy();

    QString m_userPackId;
    OnChanged m_onChanged;
    std::unique_ptr<AbonelikApi> m_api;
    std::optional<MemberPackage> m_record;
    bool m_loading = true;
    bool m_saving = false;
    int m_finishedFetches = 0;
    //! The idempotency key of the change being sent and the values it was made for.
    QString m_changeKey;
    QString m_changeValues;
    widget::BusyLayer *m_busy = nullptr;
};

} // namespace abonelik
