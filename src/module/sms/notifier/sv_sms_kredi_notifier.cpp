#include "module/sms/notifier/sv_sms_kredi_notifier.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "module/sms/api/sv_sms_api.h"
#include "module/sms/model/kredi_rules.h"
#include "page/message_dialog.h"
#include "template/theme/theme_access.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcSmsKredi, "stravon.sms.kredi")

namespace sms {

using core::Lang;

// Outside the coroutines: a logging macro's locals would become members of their frames.
static void krediLog(const QString &line)
{
    qCInfo(lcSmsKredi).noquote() << line;
}

SvSmsKrediNotifier::SvSmsKrediNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_api(std::make_shared<SvSmsApi>())
{}

SvSmsKrediNotifier::~SvSmsKrediNotifier() = default;

QCoro::Task<> SvSmsKrediNotifier::init()
{
    QCoro::Task<> query = krediSorgula();
    co_await std::move(query);
}

QCoro::Task<> SvSmsKrediNotifier::krediSorgula()
{
    QPointer<SvSmsKrediNotifier> self(this);
    const quint64 request = m_requests.next();
    m_errorMessage.reset();
    setLoadingStatus(true);
    std::shared_ptr<SvSmsApi> api = m_api;
    QCoro::Task<core::CallOutcome> call =
        core::awaitLatestCall(this, m_requests, request, [api] { return api->smsKrediSorgula(); });
    const core::CallOutcome outcome = co_await std::move(call);
    if (!outcome.latest || !self)
        co_return;

    const std::optional<qint64> kredi =
        outcome.ok() ? SvSmsApi::krediOf(outcome.result.result) : std::optional<qint64>();
    if (kredi) {
        const bool repeat = m_hasData;
        m_kredi = *kredi;
        m_hasData = true;
        krediLog(QStringLiteral("[SMS KREDI] SMS kredi sorgulandı: %1").arg(m_kredi));
        if (repeat)
            core::MessageDialog::show(
                QVariant(Lang::txt(QStringLiteral("kredi_basari_ile_alindi"))),
                core::MessageDialogType::success, tmpl::getColors().primary);
    } else {
        if (outcome.ok())
            m_errorMessage = Lang::txt(QStringLiteral("sms_kredi_okunamadi"));
        else
            m_errorMessage = outcome.failureText(Lang::txt(QStringLiteral("bilinmeyen_hata")));
        if (m_errorMessage->trimmed().isEmpty())
            m_errorMessage = Lang::txt(QStringLiteral("bilinmeyen_hata"));
        krediLog(QStringLiteral("[SMS KREDI] Kredi sorgulama hatası"));
        core::MessageDialog::show(QVariant(Lang::txt(QStringLiteral("kredi_sorgulama_hatasi"))),
                                  core::MessageDialogType::error, tmpl::getColors().error);
    }
    setLoadingStatus(false);
}

void SvSmsKrediNotifier::clearError()
{
    m_errorMessage.reset();
    notifyListeners();
}

} // namespace sms
