#include "module/abonelik/notifier/kategori_notifier.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/abonelik/api/abonelik_kategoriler_api.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcKategoriler, "stravon.module.abonelik.kategoriler")

namespace abonelik {

using core::Lang;
using core::RestResult;

AbonelikKategorilerNotifier::AbonelikKategorilerNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_client(std::make_unique<AbonelikKategorilerApi>())
    , m_name(new widget::TextController(QString(), this))
{
    AbonelikKategorilerApi *api = m_client.get();
    m_calls.list = [api] { return api->getKategoriler(); };
    m_calls.create = [api](QString name) { return api->createKategori(std::move(name)); };
    m_calls.update = [api](QString id, QString name) {
        return api->updateKategori(std::move(id), std::move(name));
    };
    m_calls.remove = [api](QString id) { return api->deleteKategori(std::move(id)); };
}

AbonelikKategorilerNotifier::~AbonelikKategorilerNotifier() = default;

QCoro::Task<> AbonelikKategorilerNotifier::getKategoriler()
{
    QPointer<AbonelikKategorilerNotifier> self = this;
    const quint64 generation = m_loads.next();
    m_kategoriler.clear();
    setLoadingStatus(true);
    RestResult result;
    std::optional<QString> thrown;
    try {
        const auto list = m_calls.list;
        QCoro::Task<RestResult> call = list();
        result = co_await std::move(call);
    } catch (const std::exception &error) {
        thrown = QString::fromUtf8(error.what());
    }
    // A later load started meanwhile: its reply decides what is shown.
    if (!self || !m_loads.isCurrent(generation))
        co_return;
    if (!thrown && result.success) {
        QList<QJsonObject> records;
        for (const QJsonValue &value : std::as_const(result.results)) {
            if (value.isObject())
                records.append(value.toObject());
        }
        m_kategoriler = records;
        m_loadError.reset();
        m_loadFailure.reset();
    } else {
        const QString reason = thrown ? *thrown : result.messageOr(QString());
        m_loadError =
            reason.trimmed().isEmpty() ? Lang::txt(QStringLiteral("islem_basarisiz_oldu")) : reason;
        m_loadFailure = thrown ? RestResult::failure(*thrown) : result;
        showMessage(Lang::txt(QStringLiteral("kategoriler_listelenirken_hata")) + u':' + reason,
                    true);
    }
    setLoadingStatus(false);
}

QCoro::Task<bool> AbonelikKategorilerNotifier::createKategori(QString name)
{
    const QString sent = name;
    QCoro::Task<bool> running = change(Change::create, QString(), sent);
    co_return co_await std::move(running);
}

QCoro::Task<bool> AbonelikKategorilerNotifier::updateKategori(QString id, QString name)
{
    const QString editedId = id;
    const QString sent = name;
    QCoro::Task<bool> running = change(Change::update, editedId, sent);
    co_return co_await std::move(running);
}

QCoro::Task<bool> AbonelikKategorilerNotifier::deleteKategori(QString id)
{
    const QString removedId = id;
    QCoro::Task<bool> running = change(Change::remove, removedId, QString());
    co_return co_await std::move(running);
}

QCoro::Task<bool> AbonelikKategorilerNotifier::change(Change kind, QString id, QString name)
{
    QPointer<AbonelikKategorilerNotifier> self = this;
    setLoadingStatus(true);
    RestResult result;
    std::optional<QString> thrown;
    try {
        QCoro::Task<RestResult> call = [&]() {
            switch (kind) {
            case Change::create:
                return m_calls.create(name);
            case Change::update:
                return m_calls.update(id, name);
            case Change::remove:
                break;
            }
            return m_calls.remove(id);
        }();
        result = co_await std::move(call);
    } catch (const std::exception &error) {
        thrown = QString::fromUtf8(error.what());
    }
    const bool accepted = !thrown && result.success;
    if (!self)
        co_return accepted;
    setLoadingStatus(false);
    QString successKey;
    QString errorKey;
    switch (kind) {
    case Change::create:
        successKey = QStringLiteral("abonelik_kategori_eklendi");
        errorKey = QStringLiteral("kategori_eklenirken__hata");
        break;
    case Change::update:
        successKey = QStringLiteral("abonelik_kategori_guncellendi");
        errorKey = QStringLiteral("kategori_guncellenirken__hata");
        break;
    case Change::remove:
        successKey = QStringLiteral("abonelik_kategori_silindi");
        errorKey = QStringLiteral("kategori_silinirken__hata");
        break;
    }
    if (accepted) {
        showMessage(Lang::txt(successKey), false);
    } else {
        m_lastError = Lang::txt(errorKey) + u':' + (thrown ? *thrown : result.messageOr(QString()));
        showMessage(m_lastError, true);
    }
    // A call that threw changed nothing the list could show; any answer of the server may have.
    if (!thrown)
        core::fireAndForget(getKategoriler(), "package categories reload");
    co_return accepted;
}

void AbonelikKategorilerNotifier::showMessage(const QString &text, bool isError)
{
    if (isError)
        qCWarning(lcKategoriler).noquote() << text;
    else
        qCInfo(lcKategoriler).noquote() << text;
    if (m_message)
        m_message(text, isError);
    emit messageShown(text, isError);
}

} // namespace abonelik
