#pragma once

// `UserOturumlarPage`: a member's open sessions in the member mobile application, when each
// began and was last confirmed, from which device, application and platform, in a table in the
// member profile's frame. It only reads: the server offers no way to end a session, so the page
// offers none. A failed load shows the error with "tekrar_dene"; only the latest load counts.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "widget/table/responsive_table.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace stravon {

//! The texts of one session row, in column order: "tarih", "son_giris", "cihaz", "uygulama",
//! "platform".
QStringList userOturumCells(const core::ServerRecord &session);

class UserOturumlarPage : public QWidget
{
    Q_OBJECT
public:
    //! GET "online-oturumlar/<member id>"; StravonApi's unless a test replaces it.
    using SessionsCall = std::function<QCoro::Task<core::RestResult>(QString memberId)>;

    explicit UserOturumlarPage(core::ServerRecord member, QWidget *parent = nullptr);
    UserOturumlarPage(core::ServerRecord member, SessionsCall sessions, QWidget *parent = nullptr);
    ~UserOturumlarPage() override;

    //! Loads the sessions again, showing the progress until the reply.
    void reload();

    // What the user sees, for tests.
    bool isLoading() const { return m_loading; }
    //! The sessions table; null unless the last load succeeded.
    widget::ResponsiveTable *table() const { return m_table; }
    //! The failed load's view and its "tekrar_dene" button; null unless the last load failed.
    QWidget *errorView() const { return m_errorView; }
    QWidget *retryButton() const { return m_retry; }
    QWidget *body() const { return m_body; }
    const QList<core::ServerRecord> &sessions() const { return m_sessions; }

private:
    QCoro::Task<> load();
    void showBody(QWidget *body);
    QWidget *buildTable();

    core::ServerRecord m_member;
    SessionsCall m_call;
    core::LatestRequest m_loads;
    QList<core::ServerRecord> m_sessions;
    bool m_loading = true;
    QVBoxLayout *m_layout = nullptr;
    QPointer<QWidget> m_body;
    QPointer<widget::ResponsiveTable> m_table;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
};

} // namespace stravon
