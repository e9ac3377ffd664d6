#pragma once

#include "core/page/base_notifier.h"
#include "module/brinvale/api/brinvale_hesabim_api.h"

#include <QColor>
#include <QJsonObject>
#include <functional>
#include <optional>

namespace brinvale {

//! The signed-in user's account for the account page and its sections: the last account reply
//! and its "profile" map. Its loading flag is false at creation.
class HesabimNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    explicit HesabimNotifier(QObject *parent = nullptr);

    //! How a failure is told (text and colour); the page shows it as a message.
    std::function<void(const QString &text, const QColor &colour)> messageCallback;

    //! Loads the account; a failure keeps what was there and is told in red.
    QCoro::Task<> loadHesapBilgileri();
    //! The password change; throws the server's message on failure.
    QCoro::Task<core::RestResult> sifreGuncelle(QString oldPassword, QString password,
                                                QString username);

    const std::optional<QJsonObject> &accountInfo() const { return m_accountInfo; }
    const std::optional<QJsonObject> &profile() const { return m_profile; }

    QString username() const;
    QString name() const;
    std::optional<QString> email() const;
    QString gsmNo() const;
    std::optional<QString> birthday() const;
    std::optional<QString> avatarUrl() const;
    bool isAdmin() const;
    bool isManager() const;
    QString branchName() const;

private:
    QJsonValue field(const char *key) const;

    BrinvaleHesabimApi m_api;
    std::optional<QJsonObject> m_accountInfo;
    std::optional<QJsonObject> m_profile;
};

} // namespace brinvale
