#pragma once

// The state of the SMS provider settings: the account as the server last answered it, and
// whether that answer arrived. The stored password never comes back; the page only learns
// whether one is stored ("sifreKayitli"), and a password goes out only when the operator typed
// one. Nothing is saved before a load succeeded, so a failed load never writes empty fields
// over the stored account.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/page/base_notifier.h"
#include "module/sms/api/sv_sms_api.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

namespace sms {

//! The settings as loaded: everything but the password and the update code.
struct StoredSmsAyarlari
{
    bool status = false;
    QString baslik;
    QString kullaniciAdi;
    QString redSmsKod;
    QString redSmsNumara;
    //! The server holds a password (shown as a note; the password itself never arrives).
    bool sifreKayitli = false;

    //! Read from a reply's result map: its "config" (false and empty texts where missing). A
    //! "sifre" the reply might carry is ignored.
    static StoredSmsAyarlari fromResult(const QJsonValue &result);
};

//! What the operator typed, as the save sends it: every text trimmed, the password only when
//! one was typed.
SmsAyarlari typedAyarlari(bool status, const QString &baslik, const QString &kullaniciAdi,
                          const QString &sifre, const QString &redSmsKod,
                          const QString &redSmsNumara, const QString &updateCode);

class SvSmsAyarlarNotifier final : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls (replaced by tests).
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>()> load;
        std::function<QCoro::Task<core::RestResult>(SmsAyarlari)> save;
    };

    //! Over the server's calls.
    explicit SvSmsAyarlarNotifier(QObject *parent = nullptr);
    SvSmsAyarlarNotifier(Calls calls, QObject *parent = nullptr);

    //! Loads under the busy flag; only the latest of overlapping loads counts.
    QCoro::Task<> load();
    //! Sends `ayarlar`; refused (and nothing sent) while no load has succeeded. Gives the reply.
    QCoro::Task<core::RestResult> save(SmsAyarlari ayarlar);

    const StoredSmsAyarlari &stored() const { return m_stored; }
    //! True while the last finished load succeeded: only then may a save go.
    bool isLoaded() const { return m_loaded; }
    //! The failed reply of the last finished load; none after a successful one.
    const std::optional<core::RestResult> &loadFailure() const { return m_loadFailure; }

private:
    Calls m_calls;
    core::LatestRequest m_loads;
    StoredSmsAyarlari m_stored;
    bool m_loaded = false;
    std::optional<core::RestResult> m_loadFailure;
};

} // namespace sms
