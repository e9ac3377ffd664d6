/*
 * Tracks which register, or which bank and account, a payment uses, and turns that choice into
 * request data. The source decides which selections count, so it is set before the bank: changing
 * it among the known sources drops bank and account, and choosing a bank drops the account. The
 * form asks for the missing choice first and then for the data.
 */
#include "core/payment/kasa_banka_model.h"

namespace core {

namespace {

// An absent flag counts as true; one that is present and not true excludes the record.
bool flagAllows(const ServerRecord &record, const QString &flag)
{
    // Only a real JSON true passes among present values; null or the number 1 excludes the record.
    const QJsonValue value = record.get(flag);
    return value.isUndefined() || value == QJsonValue(true);
}

QString idText(const QJsonValue &value)
{
    // Identifiers may arrive as numbers or strings, so 42 and "42" both become "42". Seventeen
    // digits keep large ones apart; with the default six, 1234567 would turn into 1.23457e+06.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    return value.toString();
}

} // namespace

void KasaBankaModel::init(QList<ServerRecord> banks, QList<ServerRecord> accounts,
                          QList<ServerRecord> registers, ChangeCallback onChange)
{
    m_onChange = std::move(onChange);
    m_bankalar = std::move(banks);
    m_hesaplar = std::move(accounts);
    m_kasalar = std::move(registers);
    // Selections made from earlier lists are dropped, while the source is kept and decides below
    // whether a register is preselected.
    m_hesapSecenekleri.clear();
    m_selectedKasa.reset();
    m_selectedBanka.reset();
    m_selectedHesap.reset();
    m_eftBankalar.clear();
    m_kkBankalar.clear();
    for (const ServerRecord &bank : std::as_const(m_bankalar)) {
        if (flagAllows(bank, eft))
            m_eftBankalar.append(bank);
        if (flagAllows(bank, QStringLiteral("pos")))
            m_kkBankalar.append(bank);
    }
    if (m_source == nakit && !m_kasalar.isEmpty())
        m_selectedKasa = m_kasalar.first();
}

QString KasaBankaModel::sourceLabelKey(const QString &source)
{
    if (source == kk)
        return QStringLiteral("kredi_karti");
    if (source == eft)
        return QStringLiteral("havale_eft");
    return source;
}

void KasaBankaModel::kaynakDegistir(const QString &source)
{
    m_source = source;
    if (source == nakit || source == kk || source == eft) {
        m_selectedBanka.reset();
        m_selectedHesap.reset();
    }
}

void KasaBankaModel::bankaSec(std::optional<ServerRecord> bank)
{
    m_selectedBanka = std::move(bank);
    m_selectedHesap.reset();
    m_hesapSecenekleri.clear();
    if (!m_selectedBanka)
        return;
    const QString bankId = idText(m_selectedBanka->get(QStringLiteral("objectId")));
    // For cash or an unknown source the flag is empty, and the bank is stored without offering
    // accounts.
    const QString flag = m_source == kk ? QStringLiteral("pos") : m_source == eft ? eft : QString();
    if (flag.isEmpty())
        return;
    for (const ServerRecord &account : std::as_const(m_hesaplar)) {
        if (idText(account.get(QStringLiteral("bankId"))) == bankId && flagAllows(account, flag))
            m_hesapSecenekleri.append(account);
    }
    // With two or more matches the account stays unset, so `missingChoiceKey` still asks for it
    // under card or transfer.
    if (m_hesapSecenekleri.size() == 1)
        m_selectedHesap = m_hesapSecenekleri.first();
}

void KasaBankaModel::hesapSec(ServerRecord account)
{
    m_selectedKasa.reset();
    m_selectedHesap = std::move(account);
}

void KasaBankaModel::kasaSec(std::optional<ServerRecord> kasa)
{
    m_selectedKasa = std::move(kasa);
}

std::optional<QString> KasaBankaModel::missingChoiceKey() const
{
    if (m_source == nakit && !m_selectedKasa)
        return QStringLiteral("kasa_secin");
    if ((m_source == kk || m_source == eft) && (!m_selectedBanka || !m_selectedHesap))
        return QStringLiteral("banka_ve_hesap_secin");
    return std::nullopt;
}

QJsonObject KasaBankaModel::getData(double amount) const
{
    QJsonObject data{{QStringLiteral("price"), amount}, {QStringLiteral("source"), m_source}};
    // The source is tested as well because a register can stay selected after a switch to card;
    // its identifier must then not be sent.
    if (m_source == nakit && m_selectedKasa)
        data.insert(QStringLiteral("kasaId"), m_selectedKasa->get(QStringLiteral("objectId")));
    if ((m_source == kk || m_source == eft) && m_selectedHesap)
        data.insert(QStringLiteral("bankAccountId"),
                    m_selectedHesap->get(QStringLiteral("objectId")));
    return data;
}

} // namespace core
