#include "module/sms/notifier/sv_sms_ayarlar_notifier.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"

#include <QJsonObject>
#include <QPointer>

namespace sms {

StoredSmsAyarlari StoredSmsAyarlari::fromResult(const QJsonValue &result)
{
    const QJsonObject config = result.toObject().value(QStringLiteral("config")).toObject();
    StoredSmsAyarlari stored;
    stored.status = config.value(QStringLiteral("status")).toBool(false);
    stored.baslik = config.value(QStringLiteral("baslik")).toString();
    stored.kullaniciAdi = config.value(QStringLiteral("kullaniciAdi")).toString();
    stored.redSmsKod = config.value(QStringLiteral("redSmsKod")).toString();
    stored.redSmsNumara = config.value(QStringLiteral("redSmsNumara")).toString();
    stored.sifreKayitli = config.value(QStringLiteral("sifreKayitli")).toBool(false);
    return stored;
}

SmsAyarlari typedAyarlari(bool status, const QString &baslik, const QString &kullaniciAdi,
                          const QString &sifre, const QString &redSmsKod,
                          const QString &redSmsNumara, const QString &updateCode)
{
    SmsAyarlari ayarlar;
    ayarlar.status = status;
    ayarlar.baslik = baslik.trimmed();
    ayarlar.kullaniciAdi = kullaniciAdi.trimmed();
    const QString password = sifre.trimmed();
    if (!password.isEmpty())
        ayarlar.sifre = password;
    ayarlar.redSmsKod = redSmsKod.trimmed();
    ayarlar.redSmsNumara = redSmsNumara.trimmed();
    ayarlar.updateCode = updateCode.trimmed();
    return ayarlar;
}

SvSmsAyarlarNotifier::SvSmsAyarlarNotifier(QObject *parent)
    : SvSmsAyarlarNotifier(
          [] {
              auto api = std::make_shared<SvSmsApi>();
              Calls calls;
              calls.load = [api] { return api->smsAyarlariSorgula(); };
              calls.save = [api](SmsAyarlari ayarlar) {
                  return api->smsAyarlariGuncelle(std::move(ayarlar));
              };
              return calls;
          }(),
          parent)
{}

SvSmsAyarlarNotifier::SvSmsAyarlarNotifier(Calls calls, QObject *parent)
    : core::BaseNotifier(parent)
    , m_calls(std::move(calls))
{}

QCoro::Task<> SvSmsAyarlarNotifier::load()
{
    QPointer<SvSmsAyarlarNotifier> self(this);
    setLoadingStatus(true);
    const quint64 request = m_loads.next();
    QCoro::Task<core::CallOutcome> loading =
        core::awaitLatestCall(this, m_loads, request, m_calls.load);
    const core::CallOutcome outcome = co_await std::move(loading);
    if (!self || !outcome.latest)
        co_return;
    if (outcome.ok()) {
        m_stored = StoredSmsAyarlari::fromResult(outcome.result.result);
        m_loaded = true;
        m_loadFailure.reset();
    } else {
        m_loaded = false;
        core::RestResult failure = outcome.reply();
        failure.message = outcome.failureNotice();
        m_loadFailure = std::move(failure);
    }
    setLoadingStatus(false);
}

QCoro::Task<core::RestResult> SvSmsAyarlarNotifier::save(SmsAyarlari ayarlar)
{
    if (!m_loaded)
        co_return core::RestResult::failure(core::Lang::txt(QStringLiteral("ayarlar_yuklenemedi")));
    QCoro::Task<core::RestResult> saving = m_calls.save(std::move(ayarlar));
    co_return co_await std::move(saving);
}

} // namespace sms
