#include "module/brinvale/notifier/profile_rfid_notifier.h"

#include "core/i18n/lang.h"
#include "page/awaited_save.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>

namespace brinvale {

namespace {

const QString kRfidNumberKey = QStringLiteral("rfidNumber");

QList<core::ServerRecord> rfidRecordsOf(const QJsonObject &map, const QString &key)
{
    return core::ProviderController::toParseItemsList(map.value(key).toArray());
}

QString rfidMessageOf(const std::exception &error)
{
    if (const auto *api = dynamic_cast<const core::ApiException *>(&error))
        return api->message();
    return QString::fromUtf8(error.what());
}

// The card product's price as an amount: a number, or a text the money parser reads.
std::optional<core::Money> rfidProductPrice(const std::optional<QJsonObject> &product)
{
    if (!product)
        return std::nullopt;
    const QJsonValue value = product->value(QStringLiteral("productPrice"));
    if (value.isDouble())
        return core::Money::fromDouble(value.toDouble());
    if (value.isString()) {
        const core::MoneyParse parsed = core::Money::parse(value.toString().trimmed());
        if (parsed.ok())
            return parsed.value;
    }
    return std::nullopt;
}

} // namespace

ProfileRfidNotifier::ProfileRfidNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_priceField(new widget::TextController(QString(), this))
    , m_cardNumberField(new widget::TextController(QString(), this))
{}

ProfileRfidNotifier::~ProfileRfidNotifier() = default;

void ProfileRfidNotifier::init(const core::ServerRecord &user)
{
    m_user = user;
    m_error.clear();
    m_rfidDefine = false;
    notifyListeners();
}

QString ProfileRfidNotifier::priceText(double amount)
{
    const std::optional<core::Money> money = core::Money::fromDouble(amount);
    if (!money)
        return QString::number(amount);
    const qint64 kurus = money->kurus();
    const qint64 whole = kurus / 100;
    const qint64 fraction = qAbs(kurus % 100);
    const QString sign = kurus < 0 && whole == 0 ? QStringLiteral("-") : QString();
    if (fraction % 10 == 0)
        return sign + QStringLiteral("%1.%2").arg(whole).arg(fraction / 10);
    return sign + QStringLiteral("%1.%2").arg(whole).arg(fraction, 2, 10, QLatin1Char('0'));
}

void ProfileRfidNotifier::setPriceAmount(core::Money amount)
{
    m_price = amount;
    m_priceProblem = RfidFeeProblem::None;
    m_priceProblemText.clear();
    m_priceField->setText(amount.isZero() && m_ucretsiz ? QStringLiteral("0")
                                                        : priceText(amount.toDouble()));
}

void ProfileRfidNotifier::setUcretsiz(bool ucretsiz)
{
    m_ucretsiz = ucretsiz;
    if (ucretsiz)
        setPriceAmount(core::Money());
    else
        setPriceAmount(
            rfidProductPrice(m_product).value_or(core::Money::fromKurus(kDefaultPriceKurus)));
    notifyListeners();
}

void ProfileRfidNotifier::setPriceText(const QString &text)
{
    const core::MoneyParse parsed = core::Money::parse(text.trimmed());
    if (!parsed.ok() || !parsed.value) {
        m_price.reset();
        m_priceProblem = RfidFeeProblem::Unreadable;
        m_priceProblemText = parsed.message();
        return;
    }
    m_price = parsed.value;
    m_priceProblem = parsed.value->isNegative() ? RfidFeeProblem::Negative : RfidFeeProblem::None;
    m_priceProblemText.clear();
    // No notification: the fee changes nothing on screen, and a rebuild would take the field
    // away from the typist.
}

void ProfileRfidNotifier::setOdendi(bool odendi)
{
    m_tahsilEdildi = odendi;
    notifyListeners();
}

RfidFeeProblem ProfileRfidNotifier::feeProblem() const
{
    return m_ucretsiz ? RfidFeeProblem::None : m_priceProblem;
}

QString ProfileRfidNotifier::feeProblemText() const
{
    return m_priceProblemText;
}

bool ProfileRfidNotifier::collectsFeeNow() const
{
    return !m_ucretsiz && m_tahsilEdildi && m_price && m_price->kurus() > 0;
}

QJsonObject ProfileRfidNotifier::definitionBody() const
{
    const bool collect = collectsFeeNow();
    const core::KasaBankaModel &source = kasaBankaModel;
    QJsonValue kasaId = QJsonValue::Null;
    QJsonValue hesapId = QJsonValue::Null;
    QJsonValue sourceType = QJsonValue::Null;
    if (collect) {
        sourceType = source.source();
        if (source.source() == core::KasaBankaModel::nakit && source.selectedKasa())
            kasaId = source.selectedKasa()->get(QStringLiteral("objectId"));
        if (source.source() != core::KasaBankaModel::nakit && source.selectedHesap())
            hesapId = source.selectedHesap()->get(QStringLiteral("objectId"));
    }
    const double price = m_ucretsiz || !m_price ? 0.0 : m_price->toDouble();
    return {{kRfidNumberKey, m_cardNumberField->text().trimmed()},
            {QStringLiteral("price"), price},
            {QStringLiteral("kasaId"), kasaId},
            {QStringLiteral("hesapId"), hesapId},
            {QStringLiteral("sourceType"), sourceType},
            {QStringLiteral("tahsilEdildi"), m_tahsilEdildi}};
}

QCoro::Task<> ProfileRfidNotifier::fetchInitData()
{
    QPointer<ProfileRfidNotifier> self(this);
    m_error.clear();
    setLoadingStatus(true);
    const QString userId = m_user.objectId();
    try {
        const core::RestResult result = co_await m_api.initUserRfid(userId);
        if (!self)
            co_return;
        const QJsonObject map = result.result.toObject();
        m_rfidDefine = map.value(QStringLiteral("user"))
                           .toObject()
                           .value(QStringLiteral("rfidDefine"))
                           .toBool(false);
        const QJsonValue product = map.value(QStringLiteral("product"));
        m_product =
            product.isObject() ? std::optional<QJsonObject>(product.toObject()) : std::nullopt;
        m_kartHareketleri = rfidRecordsOf(map, QStringLiteral("kartHareketleri"));
        kasaBankaModel.init(rfidRecordsOf(map, QStringLiteral("bankalar")),
                            rfidRecordsOf(map, QStringLiteral("hesaplar")),
                            rfidRecordsOf(map, QStringLiteral("kasalar")), [self] {
                                if (self)
                                    self->notifyListeners();
                            });
        setUcretsiz(false);
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        m_error = rfidMessageOf(error);
    }
    setLoadingStatus(false);
}

QCoro::Task<bool> ProfileRfidNotifier::tanimlaRfidKart()
{
    if (m_cardNumberField->text().trimmed().isEmpty()) {
        m_error = QStringLiteral("RFID numarası giriniz");
        setLoadingStatus(false);
        co_return false;
    }
    m_error.clear();
    setLoadingStatus(true);
    const QString userId = m_user.objectId();
    const QJsonObject body = definitionBody();
    QCoro::Task<core::RestResult> definition = m_api.tanimlaRfidKart(userId, body);
    QCoro::Task<bool> defined = awaitChange(std::move(definition));
    if (!co_await std::move(defined))
        co_return false;
    m_cardNumberField->clear();
    co_await fetchInitData();
    co_return true;
}

QCoro::Task<bool> ProfileRfidNotifier::iptalRfidKart()
{
    m_error.clear();
    setLoadingStatus(true);
    const QString userId = m_user.objectId();
    QCoro::Task<core::RestResult> cancellation = m_api.iptalRfidKart(userId);
    QCoro::Task<bool> cancelled = awaitChange(std::move(cancellation));
    if (!co_await std::move(cancelled))
        co_return false;
    co_await fetchInitData();
    co_return true;
}

QCoro::Task<bool> ProfileRfidNotifier::awaitChange(QCoro::Task<core::RestResult> change)
{
    QPointer<ProfileRfidNotifier> self(this);
    // The caller marked the form busy; it stays so through the reload after a change. A
    // failure goes to the form's error row.
    const core::SaveBusy busy{.set =
                                  [self](bool on) {
                                      if (!on)
                                          self->setLoadingStatus(false);
                                  },
                              .keepOnSuccess = true};
    const core::SaveFailure failure{.show = [self](const QString &text) { self->m_error = text; }};
    auto pending = std::make_shared<QCoro::Task<core::RestResult>>(std::move(change));
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, busy, [pending] { return std::move(*pending); }, failure);
    const bool changed = (co_await std::move(saving)).has_value();
    co_return changed &&self;
}

} // namespace brinvale
