#pragma once

#include "core/model/server_record.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace core {

//! Where a payment goes: cash into a register ("nakit"), card through a bank's terminal ("kk")
//! or a transfer into a bank account ("eft"), with the register, bank and account chosen.
//! The rules live here; the form is `widget::KasaBankaForm`.
class KasaBankaModel
{
public:
    using ChangeCallback = std::function<void()>;

    static inline const QString nakit = QStringLiteral("nakit");
    static inline const QString kk = QStringLiteral("kk");
    static inline const QString eft = QStringLiteral("eft");
    //! The translation key that names a source ("nakit", "kredi_karti", "havale_eft"); an
    //! unknown source is its own key.
    static QString sourceLabelKey(const QString &source);

    //! Takes the lists of the page's preparation call and selects the first register for cash.
    void init(QList<ServerRecord> banks, QList<ServerRecord> accounts,
              QList<ServerRecord> registers, ChangeCallback onChange = {});
    //! Sets the source and clears the chosen bank and account.
    void kaynakDegistir(const QString &source);
    //! Selects a bank (or none); the account choices become its accounts that suit the source,
    //! and a single one is selected.
    void bankaSec(std::optional<ServerRecord> bank);
    //! Selects an account and clears the register.
    void hesapSec(ServerRecord account);
    //! Selects a register (the cash field of the form).
    void kasaSec(std::optional<ServerRecord> kasa);

    //! The translation key of the toast for an incomplete choice ("kasa_secin" or
    //! "banka_ve_hesap_secin"); none when the choice is complete.
    std::optional<QString> missingChoiceKey() const;
    //! The map the payment calls send: "price", "source" and the identifier chosen.
    QJsonObject getData(double amount) const;

    const QString &source() const { return m_source; }
    const QList<ServerRecord> &kasalar() const { return m_kasalar; }
    const QList<ServerRecord> &bankalar() const { return m_bankalar; }
    const QList<ServerRecord> &hesaplar() const { return m_hesaplar; }
    //! The accounts of the selected bank that suit the source.
    const QList<ServerRecord> &hesapSecenekleri() const { return m_hesapSecenekleri; }
    //! Banks that take card payments, and banks that take transfers, in bank-list order.
    const QList<ServerRecord> &kkBankalar() const { return m_kkBankalar; }
    const QList<ServerRecord> &eftBankalar() const { return m_eftBankalar; }
    const std::optional<ServerRecord> &selectedKasa() const { return m_selectedKasa; }
    const std::optional<ServerRecord> &selectedBanka() const { return m_selectedBanka; }
    const std::optional<ServerRecord> &selectedHesap() const { return m_selectedHesap; }
    //! Called after every choice made in the form.
    const ChangeCallback &onChange() const { return m_onChange; }

private:
    QString m_source = nakit;
    QList<ServerRecord> m_kasalar;
    QList<ServerRecord> m_bankalar;
    QList<ServerRecord> m_hesaplar;
    QList<ServerRecord> m_hesapSecenekleri;
    QList<ServerRecord> m_kkBankalar;
    QList<ServerRecord> m_eftBankalar;
    std::optional<ServerRecord> m_selectedKasa;
    std::optional<ServerRecord> m_selectedBanka;
    std::optional<ServerRecord> m_selectedHesap;
    ChangeCallback m_onChange;
};

} // namespace core
