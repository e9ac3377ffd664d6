#pragma once

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/page/base_notifier.h"

#include <QCoroTask>
#include <QStringList>
#include <functional>

class QWidget;

namespace brinvale {

//! The staff user whose permissions are being edited: kept in step with the server, with the
//! editor's tab and the keys whose change is in flight. One per opened permission tab.
class ProfileYetkiNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! Reads a staff user with "authorities" and "branch" ("user/role/<id>").
    using Reader = std::function<QCoro::Task<core::RestResult>(QString userId)>;
    //! Saves one key: the key, "add" or "remove", the user's id ("sistem/yetki-guncelle/<id>").
    using Saver =
        std::function<QCoro::Task<core::RestResult>(QString role, QString type, QString userId)>;

    explicit ProfileYetkiNotifier(QObject *parent = nullptr);

    //! Stores the record and the flag; with the flag the editor opens on the legacy tab "v1".
    //! Does not notify.
    void init(core::ServerRecord user, bool v1Mode = false);
    //! Re-reads the user behind the loading spinner. Only the latest read started (also one
    //! started by `updateRole`) may replace the record; a failed read keeps it, silently.
    QCoro::Task<> fetch();
    //! Saves one key ("add" or "remove"), shows a refusal, then re-reads without the spinner.
    QCoro::Task<> updateRole(QString role, QString type);
    //! Shows another tab of the editor.
    void setPage(const QString &page);
    //! Changes the tab without notifying (the editor's own switch away from "panel").
    void setPageSilently(const QString &page) { m_page = page; }

    const QString &page() const { return m_page; }
    //! Keys whose change is in flight; a key is listed once per change in flight.
    const QStringList &pendingRoles() const { return m_pendingRoles; }
    const core::ServerRecord &user() const { return m_user; }
    bool v1Mode() const { return m_v1Mode; }

    //! Replaces the server calls (tests hold or fail them); the defaults use `CoreUserProvider`.
    void setReader(Reader reader) { m_reader = std::move(reader); }
    void setSaver(Saver saver) { m_saver = std::move(saver); }

    //! The notifier of the permission tab that holds `widget`; null outside one. Role pages of
    //! other modules call its `fetch` after their own saves.
    static ProfileYetkiNotifier *of(const QWidget *widget);

    //! The record read from a "user/role" reply: the "_User" fields with "branch" as a record
    //! of class "Branch".
    static core::ServerRecord userFromReply(const QJsonObject &result);

private:
    //! Reads the user; true when this read was the latest and replaced the record.
    QCoro::Task<bool> reread();

    QString m_page = QStringLiteral("panel");
    QStringList m_pendingRoles;
    core::ServerRecord m_user;
    bool m_v1Mode = false;
    core::LatestRequest m_reads;
    int m_fetching = 0;
    Reader m_reader;
    Saver m_saver;
};

} // namespace brinvale
