#include "module/brinvale/notifier/hesabim_notifier.h"

#include "core/i18n/lang.h"

#include <QPointer>

namespace brinvale {

namespace {

std::optional<QString> hesabimOptionalText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    return std::nullopt;
}

} // namespace

HesabimNotifier::HesabimNotifier(QObject *parent)
    : core::BaseNotifier(parent)
{
    // The account is not being loaded until the page asks for it.
    setLoadingStatus(false);
}

QCoro::Task<> HesabimNotifier::loadHesapBilgileri()
{
    QPointer<HesabimNotifier> self(this);
    setLoadingStatus(true);
    QString failure;
    try {
        QCoro::Task<core::RestResult> call = m_api.getHesapBilgileri();
        const core::RestResult result = co_await std::move(call);
        if (!self)
            co_return;
        m_accountInfo = result.result.toObject();
        m_profile = m_accountInfo->value(QStringLiteral("profile")).toObject();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (!failure.isNull() && messageCallback)
        messageCallback(core::Lang::txt(QStringLiteral("hesap_bilgileri_yuklenirken_hata")) +
                            QStringLiteral(": ") + failure,
                        QColor(0xe5, 0x39, 0x35));
    setLoadingStatus(false);
}

QCoro::Task<core::RestResult> HesabimNotifier::sifreGuncelle(QString oldPassword, QString password,
                                                             QString username)
{
    return m_api.sifreGuncelle(std::move(oldPassword), std::move(password), std::move(username));
}

QJsonValue HesabimNotifier::field(const char *key) const
{
    return m_profile ? m_profile->value(QLatin1String(key)) : QJsonValue();
}

QString HesabimNotifier::username() const
{
    return field("username").toString();
}

QString HesabimNotifier::name() const
{
    return field("nameSurname").toString();
}

std::optional<QString> HesabimNotifier::email() const
{
    return hesabimOptionalText(field("email"));
}

QString HesabimNotifier::gsmNo() const
{
    return field("gsmNo").toString();
}

std::optional<QString> HesabimNotifier::birthday() const
{
    const QJsonValue value = field("birthday");
    if (value.isObject())
        return hesabimOptionalText(value.toObject().value(QStringLiteral("iso")));
    return hesabimOptionalText(value);
}

std::optional<QString> HesabimNotifier::avatarUrl() const
{
    return hesabimOptionalText(field("avatarUrl"));
}

bool HesabimNotifier::isAdmin() const
{
    return field("isAdmin").toBool(false);
}

bool HesabimNotifier::isManager() const
{
    return field("isManager").toBool(false);
}

QString HesabimNotifier::branchName() const
{
    return field("branch").toObject().value(QStringLiteral("branchName")).toString();
}

} // namespace brinvale
