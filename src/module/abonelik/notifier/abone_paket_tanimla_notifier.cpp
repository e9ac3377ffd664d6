/*
 * Holds the state of a form that sells a package to a member or upgrades one, from its defaults to
 * the saved request. init has to run first, since the branch query reads the package and member it
 * stores; fetch or setSelectedBranch then loads the choices that depend on the branch. The setters
 * change the state, note unreadable inputs in m_inputErrors and notify the listeners. kaydet asks
 * saveRefusal, builds the request from the state and sends it under the form's idempotency key.
 * The loading coroutines compare request numbers after waiting, so a late answer cannot overwrite
 * a newer choice.
 */
#include "module/abonelik/notifier/abone_paket_tanimla_notifier.h"

#include "core/api/api_request.h"
#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "core/model/json_value_text.h"
#include "core/session/account_model.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/model/sale_defaults.h"
#include "module/abonelik/model/sale_request.h"

#include <QJsonArray>
#include <QPointer>
#include <QTime>
#include <exception>

namespace abonelik {

using core::Lang;
using core::Money;
using core::ServerRecord;

namespace {

// The freeze inputs are texts, but the package may carry them as numbers or strings. The number 3
// becomes "3", a string is kept as it is, and a missing or other value becomes "0".
QString freezeCountText(const QJsonValue &value)
{
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isString())
        return value.toString();
    return QStringLiteral("0");
}

// An unreadable date counts as the epoch, so in latestMemberPackages that package loses to one
// ending after 1970 but is still kept when it is the only one of its kind.
QDateTime memberPackageExpiry(const QJsonObject &memberPackage)
{
    const QDateTime date = QDateTime::fromString(
        memberPackage.value(QLatin1String("expiryDate")).toString(), Qt::ISODateWithMs);
    return date.isValid() ? date.toLocalTime() : QDateTime::fromMSecsSinceEpoch(0);
}

//! The latest-ending creditable and latest-ending non-creditable package, in that order; of two
//! ending together the earlier in the list.
QList<QJsonObject> latestMemberPackages(const QJsonArray &packages)
{
    std::optional<QJsonObject> creditable;
    std::optional<QJsonObject> timeBased;
    for (const QJsonValue &item : packages) {
        const QJsonObject package = item.toObject();
        const QJsonValue flag = package.value(QLatin1String("isCreditable"));
        // Without a boolean flag the package belongs to neither kind and is left out.
        if (!flag.isBool())
            continue;
        // A reference to one of the two slots, so the assignment below writes straight into
        // creditable or timeBased.
        std::optional<QJsonObject> &latest = flag.toBool() ? creditable : timeBased;
        // The comparison is strict to keep the earlier entry on a tie: with ends on 10, 20 and 20
        // May, the second package stays.
        if (!latest || memberPackageExpiry(package) > memberPackageExpiry(*latest))
            latest = package;
    }
    QList<QJsonObject> out;
    if (creditable)
        out.append(*creditable);
    if (timeBased)
        out.append(*timeBased);
    return out;
}

// These two inputs only feed the preview in tempTaksitler, not the sale itself, so canSave and
// saveRefusal pass over their errors.
bool isPlanGeneratorInput(SaleInput input)
{
    return input == SaleInput::PlanAmount || input == SaleInput::PlanCount;
}

} // namespace

// Creates the API client and the key for the first save. The loading calls are stored as functions
// in m_calls, and branchQuery and kayitliKartlariAl go through them instead of calling the client
// directly.
AbonePaketTanimlaNotifier::AbonePaketTanimlaNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_api(std::make_unique<AbonelikApi>())
    , m_idempotencyKey(::core::ApiRequest::newIdempotencyKey())
{
    // The functions hold this raw pointer, so they may be called only while m_api still owns the
    // client.
    AbonelikApi *api = m_api.get();
    m_calls.prepare = [api](QString packetId, QString branchId, QString userId) {
        return api->yeniPaketSatisHazirla(std::move(packetId), std::move(branchId),
                                          std::move(userId));
    };
    m_calls.savedCards = [api](QString userId, QString sanalPosId) {
        QJsonObject query;
        query.insert(QStringLiteral("sanalPosId"), sanalPosId);
        // The virtual POS module's path: its client is built with "sanalpos".
        return api->get(QStringLiteral("sanalpos"), QStringLiteral("kayitli-kartlar/") + userId,
                        query);
    };
}

// Defined here, where abonelik_api.h is included, because destroying the unique_ptr in m_api needs
// the complete AbonelikApi type.
AbonePaketTanimlaNotifier::~AbonePaketTanimlaNotifier() = default;

core::DecimalAmount AbonePaketTanimlaNotifier::oneRate()
{
    core::DecimalAmount one;
    one.integerDigits = QStringLiteral("1");
    return one;
}

// Sets up the form without asking the server or notifying anyone. The caller passes the current
// time, so the order date and the default dates start from the same instant.
void AbonePaketTanimlaNotifier::init(std::optional<ServerRecord> member,
                                     std::optional<QJsonObject> upgraded, QJsonObject packetRecord,
                                     bool upgrade, QDateTime now)
{
    fiyatKilitli = core::AccountService::yetkiHatasi(QStringLiteral("abonelik"),
                                                     QStringLiteral("st_user_paket_update_price"));
    faturaTipi = QStringLiteral("manuel");
    customer = std::move(member);
    email = customer ? customer->get(QStringLiteral("email")).toString() : QString();
    packet = std::move(packetRecord);
    eskiPaket = std::move(upgraded);
    yukseltme = upgrade;

    // Reads the members, not the parameters, since packet and eskiPaket have taken over their
    // contents by now.
    const sale::SaleDefaults terms = sale::saleDefaults(packet, eskiPaket, now);
    aySonuSinirla = terms.aySonuSinirla;
    startDate = terms.startDate;
    expiryDate = terms.expiryDate;
    paketGunu = terms.paketGunu;
    dayCount = terms.dayCount;
    sessionCount = terms.sessionCount;
    siparisTarihi = now;
}

QCoro::Task<> AbonePaketTanimlaNotifier::fetch()
{
    // Nothing can be loaded without a branch. Loading is ended so the page does not wait, and
    // hazir is not set here, so saveRefusal still refuses a form that was never loaded.
    if (!selectedBranch) {
        setLoadingStatus(false);
        co_return;
    }
    // The branch is handed over as a copy, because setSelectedBranch moves its argument into
    // selectedBranch itself.
    auto query = setSelectedBranch(*selectedBranch);
    co_await std::move(query);
}

// Drops what belongs to the old branch and tells whether the user lost a choice by it, which
// decides whether setSelectedBranch shows a notice. The instalments in vadeler are kept.
bool AbonePaketTanimlaNotifier::clearBranchChoices()
{
    // Has to be worked out before the clearing below. The POS counts only with the card plan on,
    // since loadPreparation may have picked it by itself when the branch has just one.
    const bool hadChoices = !tahsilatlar.isEmpty() || kampanya.has_value() ||
                            paketGrubu.has_value() || (sanalPosAktif && sanalPos.has_value());
    tahsilatlar.clear();
    paketGrubu.reset();
    sanalPos.reset();
    kayitliKartlar.clear();
    seciliKart.reset();
    kayitliKartKullan = false;
    // Only a campaign price is taken back to the list price. A discount typed without a campaign
    // stays in price and is carried on by reprice.
    if (kampanya) {
        kampanya.reset();
        price = sale::listPriceEntry(listPrice());
    }
    return hadChoices;
}

// Stores the branch, clears choices of another one and runs the query. Both the first choice and a
// reload of the same branch clear nothing.
QCoro::Task<> AbonePaketTanimlaNotifier::setSelectedBranch(ServerRecord branch)
{
    QPointer<AbonePaketTanimlaNotifier> self(this);
    // Compared before the move below, which replaces the old branch and empties the parameter.
    const bool otherBranch = selectedBranch && selectedBranch->objectId() != branch.objectId();
    selectedBranch = std::move(branch);
    branchNotice.reset();
    if (otherBranch && clearBranchChoices()) {
        branchNotice = Lang::txt(QStringLiteral("sube_degisti_secimler_temizlendi"));
        emit messageRaised(*branchNotice, false);
    }
    setLoadingStatus(true);

    auto query = branchQuery();
    const BranchQueryOutcome outcome = co_await std::move(query);
    // A later branch choice runs its own query, which ends the loading.
    if (!self || !outcome.current)
        co_return;
    hataVar = outcome.failure.has_value();
    hataMesaji = outcome.failure.value_or(QString());
    // Set after a failed query too: hazir says an answer came, hataVar says whether it was usable,
    // and saveRefusal looks at both.
    hazir = true;
    setLoadingStatus(false);
}

// Asks for the sale data of the chosen branch, fills the lists and then makes the choices that
// follow from them. The outcome says whether the answer was still wanted and, if so, what failed;
// showing it is left to setSelectedBranch.
QCoro::Task<AbonePaketTanimlaNotifier::BranchQueryOutcome> AbonePaketTanimlaNotifier::branchQuery()
{
    QPointer<AbonePaketTanimlaNotifier> self(this);
    // Each query takes a new number, so an earlier one still waiting finds itself outdated when
    // its answer comes.
    const quint64 request = m_branchQueries.next();
    const QString packetId = packet.value(QLatin1String("objectId")).toString();
    const QString branchId = selectedBranch ? selectedBranch->objectId() : QString();
    const QString userId = customer ? customer->objectId() : QString();

    core::RestResult reply;
    // An exception is turned into a failed reply, so that a thrown error and a refused request
    // take the same path below.
    try {
        auto call = m_calls.prepare(packetId, branchId, userId);
        reply = co_await std::move(call);
    } catch (const std::exception &error) {
        reply = core::RestResult::failure(QString::fromUtf8(error.what()));
    }
    // self is tested first because m_branchQueries is a member and must not be read once the
    // notifier is gone.
    if (!self || !m_branchQueries.isCurrent(request))
        co_return BranchQueryOutcome{.current = false};

    // A failed reply is read as an empty object. loadPreparation still runs on it, so the
    // representatives, leads and accounts of the previous branch are not left in place.
    const QJsonObject result = reply.success ? reply.result.toObject() : QJsonObject();
    // These choices point into lists that are about to be replaced, so they are dropped first and
    // chosen again below from the new lists.
    satisTemsilcisi.reset();
    aktifLead.reset();
    leadKategori.reset();
    loadPreparation(result);

    // The presence of the package decides, not the success flag: a successful reply without a
    // "packet" object is reported as a failure as well.
    if (!result.value(QLatin1String("packet")).isObject()) {
        co_return BranchQueryOutcome{
            .failure = reply.message == QLatin1String("auth_error")
                           ? Lang::txt(QStringLiteral("bu_islem_icin_yetkiniz_yok"))
                           : Lang::txt(QStringLiteral("paket_getirme_hatasi"))};
    }

    // The prepared package replaces the one given to init. It has to be stored before the prices
    // and freeze texts, which are read from it.
    packet = result.value(QLatin1String("packet")).toObject();
    floorPriceMain = sale::recordMoney(packet, QStringLiteral("dipFiyat")).value_or(Money());
    listPriceMain = sale::recordMoney(packet.value(QLatin1String("product")).toObject(),
                                      QStringLiteral("productPrice"))
                        .value_or(Money());
    kampanyalar = sale::preparedRecords(result, QStringLiteral("kampanyalar"));
    dondurmaHakki = freezeCountText(packet.value(QLatin1String("dondurmaHakki")));
    dondurmaGun = freezeCountText(packet.value(QLatin1String("dondurmaHakkiGunSayisi")));
    paketGruplari = sale::preparedRecords(result, QStringLiteral("paketGruplari"));

    // A sole representative is chosen outright. Otherwise the signed-in account is chosen if it is
    // in the list, and if it is not, the choice stays open and needsRepresentative asks for it.
    if (satisTemsilcileri.size() == 1)
        satisTemsilcisi = satisTemsilcileri.first();
    if (!satisTemsilcisi) {
        const QString me = core::AccountService::getId();
        for (const ServerRecord &rep : std::as_const(satisTemsilcileri)) {
            // The check for an empty own id keeps a representative record without an id from
            // matching an account without one.
            if (!me.isEmpty() && rep.objectId() == me) {
                satisTemsilcisi = rep;
                break;
            }
        }
    }
    // Runs before the lead search on purpose: once a category is set, the form is about a new lead
    // and no active lead is picked below.
    if (satisTemsilcisi && leadKategorileri.size() == 1)
        leadKategori = leadKategorileri.first();
    if (!activeLeads.isEmpty() && !leadKategori && satisTemsilcisi) {
        for (const ServerRecord &lead : std::as_const(activeLeads)) {
            // The first lead owned by the chosen representative is taken, in the order of the
            // list.
            if (core::jsonValueText(lead.get(QStringLiteral("ownerId"))) ==
                satisTemsilcisi->objectId()) {
                aktifLead = lead;
                break;
            }
        }
    }

    for (const ServerRecord &item : std::as_const(currencyItems)) {
        if (item.get(QStringLiteral("mainCurrency")).toBool(false)) {
            mainCurrency = item;
            // A currency the user already chose survives a change of branch; the main currency is
            // only the starting choice.
            if (!currency)
                currency = item;
        }
    }
    // The rate has to be settled before reprice, because listPrice converts with it.
    if (currency) {
        const std::optional<core::DecimalAmount> chosen =
            sale::currencyRate(currency->fields(), rateKind);
        if (chosen)
            rate = *chosen;
    }
    reprice();
    co_return BranchQueryOutcome{};
}

// Stores the lists of one reply. It runs for a failed reply too, with an empty object, and leaves
// the choice of representative and lead to branchQuery.
void AbonePaketTanimlaNotifier::loadPreparation(const QJsonObject &result)
{
    satisTemsilcileri = sale::preparedRecords(result, QStringLiteral("satisTemsilcileri"));
    sanalPoslar = sale::preparedRecords(result, QStringLiteral("sanalPoslar"));
    leadKategorileri = sale::preparedRecords(result, QStringLiteral("leadKategorileri"));
    activeLeads = sale::preparedRecords(result, QStringLiteral("activeLeads"));
    // A sole POS is chosen without asking. With several, the choice stays open and saveRefusal
    // demands it once the card plan is on.
    if (sanalPoslar.size() == 1)
        sanalPos = sanalPoslar.first();
    // The model is handed notifyListeners, so a change it reports reaches the listeners of this
    // form as well.
    kasaBankaModel.init(sale::preparedRecords(result, QStringLiteral("bankalar")),
                        sale::preparedRecords(result, QStringLiteral("hesaplar")),
                        sale::preparedRecords(result, QStringLiteral("kasalar")),
                        [this] { notifyListeners(); });
    sonPaketler = latestMemberPackages(result.value(QLatin1String("userPaketler")).toArray());
    currencyItems = sale::preparedRecords(result, QStringLiteral("currencyItems"));
}

// ----- Dates and length -----------------------------------------------------------------

void AbonePaketTanimlaNotifier::setStartDay(QDate day)
{
    // The chosen day starts at midnight local time.
    startDate = QDateTime(day, QTime(0, 0));
    // The end follows the start and the length stays: with paketGunu 30, a start on 1 March gives
    // an end on 31 March.
    expiryDate = sale::addWholeDays(startDate, paketGunu);
    notifyListeners();
}

// The reverse of setStartDay: the end is given and the length follows, so 1 March to 31 March
// gives 30 days. The order of the two dates is not checked here; canSave and saveRefusal ask
// datesValid.
void AbonePaketTanimlaNotifier::setExpiryDay(QDate day)
{
    expiryDate = QDateTime(day, QTime(0, 0));
    paketGunu = sale::wholeDaysBetween(startDate, expiryDate);
    dayCount = paketGunu;
    // The length now comes from the dates, so an error left by an unreadable typed length no
    // longer applies.
    setInputError(SaleInput::DayCount, {});
    notifyListeners();
}

// An unreadable text keeps the last dates and length but leaves an error that blocks saving. The
// result tells whether the text was read.
bool AbonePaketTanimlaNotifier::setDayCountText(const QString &text)
{
    const std::optional<int> days = sale::wholeNumber(text);
    setInputError(SaleInput::DayCount,
                  days ? QString() : core::amountErrorMessage(core::AmountError::NotANumber));
    if (days) {
        paketGunu = *days;
        dayCount = *days;
        expiryDate = sale::addWholeDays(startDate, *days);
    }
    notifyListeners();
    return days.has_value();
}

// ----- Totals ---------------------------------------------------------------------------

sale::SaleTotals AbonePaketTanimlaNotifier::totals() const
{
    return sale::saleTotals(price.price, tahsilatlar, vadeler);
}

// Worked out from the main-currency price and the current rate on each call. price, by contrast,
// is stored, so reprice must run after either of them changes.
Money AbonePaketTanimlaNotifier::listPrice() const
{
    return sale::convertAmount(listPriceMain, rate).value_or(listPriceMain);
}

// Converted with the same rate as the list price. kaydet adds this amount to its message when the
// price is below the floor.
Money AbonePaketTanimlaNotifier::floorPrice() const
{
    return sale::convertAmount(floorPriceMain, rate).value_or(floorPriceMain);
}

// A shorter check than saveRefusal, without reasons. It does not look at the representative, the
// lead category, the currency or the POS, so a true result does not guarantee that kaydet will
// send.
bool AbonePaketTanimlaNotifier::canSave() const
{
    for (auto it = m_inputErrors.constBegin(); it != m_inputErrors.constEnd(); ++it) {
        if (!isPlanGeneratorInput(it.key()) && !it.value().isEmpty())
            return false;
    }
    return datesValid() && !belowFloor() && !aciktaMeblag().isNegative();
}

// ----- Price, discount, campaign, currency ----------------------------------------------

void AbonePaketTanimlaNotifier::setInputError(SaleInput input, const QString &message)
{
    // An empty message removes the entry instead of storing it. sanalPosBilgileriGuncelle relies
    // on this, as it takes the mere presence of a key for an error.
    if (message.isEmpty())
        m_inputErrors.remove(input);
    else
        m_inputErrors.insert(input, message);
}

// A blank text is accepted and means that no price was typed. An unreadable one keeps the last
// price and leaves an error, so the form cannot be saved with a price the user no longer sees.
bool AbonePaketTanimlaNotifier::setPriceText(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        setInputError(SaleInput::Price, {});
        price = sale::priceTyped(listPrice(), std::nullopt, price);
        notifyListeners();
        return true;
    }
    const core::MoneyParse read = Money::parse(text);
    setInputError(SaleInput::Price, read.message());
    if (read.ok() && read.value)
        price = sale::priceTyped(listPrice(), *read.value, price);
    notifyListeners();
    return read.ok();
}

bool AbonePaketTanimlaNotifier::setDiscountAmountText(const QString &text)
{
    // Starts as zero, so a blank text means no discount. Only an unreadable text empties it, and
    // then the last price stays.
    std::optional<Money> amount = Money();
    QString error;
    if (!text.trimmed().isEmpty()) {
        const core::MoneyParse read = Money::parse(text);
        amount = read.ok() ? read.value : std::nullopt;
        error = read.message();
    }
    setInputError(SaleInput::DiscountAmount, error);
    if (amount)
        price = sale::discountAmountTyped(listPrice(), *amount, price);
    notifyListeners();
    return amount.has_value();
}

// The percentage is read with the money parser to get two exact decimals: "20,00" gives 2000
// kuruş, which is taken as 2000 hundredths of a percent, that is 20%.
bool AbonePaketTanimlaNotifier::setDiscountRateText(const QString &text)
{
    std::optional<sale::Percent> percent = sale::Percent();
    QString error;
    if (!text.trimmed().isEmpty()) {
        const core::MoneyParse read = Money::parse(text);
        percent = read.ok() && read.value ? std::optional(sale::Percent{read.value->kurus()})
                                          : std::nullopt;
        error = read.message();
    }
    setInputError(SaleInput::DiscountRate, error);
    if (percent)
        price = sale::discountRateTyped(listPrice(), *percent);
    notifyListeners();
    return percent.has_value();
}

// Passing no campaign goes through the same steps with empty terms. The campaign is stored even if
// its terms do not lead to a new price.
void AbonePaketTanimlaNotifier::selectCampaign(std::optional<ServerRecord> campaign)
{
    kampanya = std::move(campaign);
    // The terms are converted with the current rate, so they are in the same currency as the list
    // price they are applied to.
    const sale::CampaignTerms terms = sale::convertCampaign(
        sale::campaignTerms(kampanya ? std::optional(kampanya->fields()) : std::nullopt), rate);
    if (const std::optional<sale::PriceEntry> entry =
            sale::campaignApplied(listPrice(), terms, price)) {
        price = *entry;
        // The campaign has filled price, discount amount and rate together, so errors about texts
        // typed there earlier are out of date.
        setInputError(SaleInput::Price, {});
        setInputError(SaleInput::DiscountAmount, {});
        setInputError(SaleInput::DiscountRate, {});
    }
    notifyListeners();
}

// Works out the price again after the list price or the rate changed. A campaign comes first, then
// a discount rate, then the plain list price. It does not notify; the callers do that when they
// are done.
void AbonePaketTanimlaNotifier::reprice()
{
    const Money list = listPrice();
    if (kampanya) {
        const sale::CampaignTerms terms =
            sale::convertCampaign(sale::campaignTerms(kampanya->fields()), rate);
        if (const std::optional<sale::PriceEntry> entry =
                sale::campaignApplied(list, terms, price)) {
            price = *entry;
            return;
        }
    }
    // The discount is carried over as a rate, not as an amount: with 10% off, a list price that
    // goes from 1000 to 50 changes the price from 900 to 45.
    price = price.discountRate.hundredths != 0 ? sale::discountRateTyped(list, price.discountRate)
                                               : sale::listPriceEntry(list);
}

// Switches the currency, reads its rate and recalculates the price. The main currency sets the
// rate kind back to Buying.
void AbonePaketTanimlaNotifier::selectCurrency(ServerRecord chosen)
{
    currency = std::move(chosen);
    if (currency->get(QStringLiteral("mainCurrency")).toBool(false))
        rateKind = sale::RateKind::Buying;
    const std::optional<core::DecimalAmount> read =
        sale::currencyRate(currency->fields(), rateKind);
    if (read) {
        rate = *read;
        setInputError(SaleInput::Rate, {});
        reprice();
    } else {
        // The new currency is already set, but the rate and price are still the old ones. The
        // error on the rate input blocks saving until a rate can be read.
        setInputError(SaleInput::Rate, core::amountErrorMessage(core::AmountError::NotANumber));
    }
    notifyListeners();
}

// Choosing the same currency again reads the rate of the new kind and reprices. For the main
// currency, selectCurrency returns the kind to Buying.
void AbonePaketTanimlaNotifier::setRateKind(sale::RateKind kind)
{
    rateKind = kind;
    if (currency)
        selectCurrency(*currency);
    else
        notifyListeners();
}

// Before a currency is chosen the main one is shown, and without that the text is empty.
QString AbonePaketTanimlaNotifier::getCurrencyIcon() const
{
    if (currency)
        return currency->get(QStringLiteral("currencyIcon")).toString();
    return getMainCurrencyIcon();
}

QString AbonePaketTanimlaNotifier::getMainCurrencyIcon() const
{
    return mainCurrency ? mainCurrency->get(QStringLiteral("currencyIcon")).toString() : QString();
}

// ----- Collections and instalments ------------------------------------------------------

std::optional<QString> AbonePaketTanimlaNotifier::tahsilatEkle(sale::Collection collection)
{
    // The amount is checked against what is still open before anything is added. A refusal leaves
    // the list untouched, and no value returned means it was added.
    if (std::optional<QString> refusal = sale::collectionRefusal(collection.amount, aciktaMeblag()))
        return refusal;
    tahsilatlar.append(std::move(collection));
    notifyListeners();
    return std::nullopt;
}

void AbonePaketTanimlaNotifier::tahsilatSil(int index)
{
    if (index < 0 || index >= tahsilatlar.size())
        return;
    tahsilatlar.removeAt(index);
    notifyListeners();
}

// Works like tahsilatEkle, against the same open amount, but checks the due date as well.
std::optional<QString> AbonePaketTanimlaNotifier::vadeEkle(sale::Instalment instalment)
{
    if (std::optional<QString> refusal =
            sale::instalmentRefusal(instalment.amount, aciktaMeblag(), instalment.due))
        return refusal;
    vadeler.append(std::move(instalment));
    notifyListeners();
    return std::nullopt;
}

void AbonePaketTanimlaNotifier::vadeSil(int index)
{
    // With the card plan on, the list is generated from cardPlan. Removing one entry would make it
    // differ from the plan and would be undone at the next rebuild.
    if (sanalPosAktif || index < 0 || index >= vadeler.size())
        return;
    vadeler.removeAt(index);
    notifyListeners();
}

// Builds a preview only; nothing enters the sale until planEkle. Both texts are checked even if
// the first is unreadable, so both errors show at once.
void AbonePaketTanimlaNotifier::tempTaksitOlustur(const QString &amountText,
                                                  const QString &freezeCountText)
{
    // Cleared before reading, so that after an unreadable input planEkle cannot add an older
    // preview.
    tempTaksitler.clear();
    const core::MoneyParse amount = Money::parse(amountText);
    setInputError(SaleInput::PlanAmount, amount.message());
    const std::optional<int> count = sale::wholeNumber(freezeCountText);
    setInputError(SaleInput::PlanCount,
                  count ? QString() : core::amountErrorMessage(core::AmountError::NotANumber));
    if (amount.ok() && amount.value && count) {
        // The total is kept beside the list, because planEkle checks the whole plan against the
        // open amount.
        tempPlanAmount = *amount.value;
        tempTaksitler = sale::instalmentPlan(tempPlanAmount, *count, ilkVadeTarihi);
    }
    notifyListeners();
}

// No value is returned both when the plan was added and when there was no preview to add, so it
// means only that nothing was refused.
std::optional<QString> AbonePaketTanimlaNotifier::planEkle()
{
    if (tempTaksitler.isEmpty())
        return std::nullopt;
    // The plan is checked once by its total and first due date, not instalment by instalment, and
    // is added whole or not at all.
    if (std::optional<QString> refusal =
            sale::instalmentRefusal(tempPlanAmount, aciktaMeblag(), ilkVadeTarihi))
        return refusal;
    vadeler.append(tempTaksitler);
    notifyListeners();
    return std::nullopt;
}

// ----- Monthly card plan ----------------------------------------------------------------

void AbonePaketTanimlaNotifier::setCardPlanActive(bool active)
{
    // The flag is set first, since sanalPosBilgileriGuncelle does nothing while it is off. Turning
    // the plan on replaces instalments entered by hand, and turning it off empties the list
    // without bringing them back.
    sanalPosAktif = active;
    if (active)
        sanalPosBilgileriGuncelle();
    else
        vadeler.clear();
    notifyListeners();
}

// Reads all the plan inputs together and marks each one on its own, so a corrected field loses its
// error while another keeps one.
void AbonePaketTanimlaNotifier::setCardPlanInputs(const QString &firstAmount,
                                                  const QString &recurringAmount,
                                                  const QString &chargeCount,
                                                  const QString &everyMonths,
                                                  std::optional<QDate> start)
{
    const sale::CardPlanReading reading =
        sale::readCardPlan(firstAmount, recurringAmount, chargeCount, everyMonths, start);
    const QString refused = core::amountErrorMessage(core::AmountError::NotANumber);
    const auto mark = [&](sale::CardPlanField field, SaleInput input) {
        setInputError(input, reading.invalid.contains(field) ? refused : QString());
    };
    mark(sale::CardPlanField::FirstAmount, SaleInput::CardFirstAmount);
    mark(sale::CardPlanField::RecurringAmount, SaleInput::CardRecurringAmount);
    mark(sale::CardPlanField::ChargeCount, SaleInput::CardChargeCount);
    mark(sale::CardPlanField::EveryMonths, SaleInput::CardEveryMonths);
    cardPlan = reading.plan;
    // Has to come after the marks and the new plan, because the rebuild reads both m_inputErrors
    // and cardPlan.
    sanalPosBilgileriGuncelle();
    notifyListeners();
}

void AbonePaketTanimlaNotifier::sanalPosBilgileriGuncelle()
{
    if (!sanalPosAktif)
        return;
    const bool refused = m_inputErrors.contains(SaleInput::CardFirstAmount) ||
                         m_inputErrors.contains(SaleInput::CardRecurringAmount) ||
                         m_inputErrors.contains(SaleInput::CardChargeCount) ||
                         m_inputErrors.contains(SaleInput::CardEveryMonths);
    // With any plan input unreadable the schedule is emptied, so that instalments from a half-read
    // plan do not count in the totals.
    vadeler = refused ? QList<sale::Instalment>() : sale::cardPlanSchedule(cardPlan);
}

// Does not load the saved cards of the new POS; that takes a call to kayitliKartlariAl afterwards.
void AbonePaketTanimlaNotifier::selectSanalPos(std::optional<ServerRecord> pos)
{
    sanalPos = std::move(pos);
    notifyListeners();
}

// Loads the member's saved cards for the chosen POS. The list is emptied at once, so cards of
// another POS are not offered while the answer is awaited.
QCoro::Task<> AbonePaketTanimlaNotifier::kayitliKartlariAl()
{
    QPointer<AbonePaketTanimlaNotifier> self(this);
    // Taken before the early return below, so that having no POS also outdates a load still under
    // way.
    const quint64 request = m_cardLoads.next();
    kayitliKartlar.clear();
    if (!sanalPos || !customer) {
        setLoadingStatus(false);
        co_return;
    }
    setLoadingStatus(true);
    // The ids are copied before waiting, as the member and POS in the state may change meanwhile.
    const QString userId = customer->objectId();
    const QString posId = sanalPos->objectId();
    // Kept until the request number has been checked, so that a late failure for a POS no longer
    // chosen raises no message.
    std::optional<QString> failure;
    QJsonArray cards;
    try {
        auto call = m_calls.savedCards(userId, posId);
        const core::RestResult reply = co_await std::move(call);
        if (reply.success)
            cards = reply.results;
        else
            failure = reply.messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // The cards of a POS chosen later (or of none) are the ones to show.
    if (!self || !m_cardLoads.isCurrent(request))
        co_return;
    for (const QJsonValue &card : std::as_const(cards)) {
        // Entries that are not objects are skipped.
        if (card.isObject())
            kayitliKartlar.append(card.toObject());
    }
    if (failure)
        emit messageRaised(*failure, true);
    setLoadingStatus(false);
}

// ----- Lead, representative, group, previous package -------------------------------------

void AbonePaketTanimlaNotifier::selectAktifLead(std::optional<ServerRecord> lead)
{
    // The representative follows the owner of the lead. If the owner is not in the list the
    // earlier choice stays on the page, but salesRepresentativeOf still books the sale to the
    // owner.
    aktifLead = std::move(lead);
    if (aktifLead) {
        const QString owner = core::jsonValueText(aktifLead->get(QStringLiteral("ownerId")));
        if (!owner.isEmpty()) {
            for (const ServerRecord &rep : std::as_const(satisTemsilcileri)) {
                if (rep.objectId() == owner) {
                    satisTemsilcisi = rep;
                    break;
                }
            }
        }
    }
    notifyListeners();
}

// The opposite direction of selectAktifLead: the first lead owned by the representative is taken.
// The two methods set the members directly instead of calling each other, so one choice does not
// trigger the other.
void AbonePaketTanimlaNotifier::selectSatisTemsilcisi(std::optional<ServerRecord> representative)
{
    satisTemsilcisi = std::move(representative);
    // A chosen category means a new lead, so no active lead is looked up then.
    if (satisTemsilcisi && !activeLeads.isEmpty() && !leadKategori) {
        for (const ServerRecord &lead : std::as_const(activeLeads)) {
            if (core::jsonValueText(lead.get(QStringLiteral("ownerId"))) ==
                satisTemsilcisi->objectId()) {
                aktifLead = lead;
                break;
            }
        }
    }
    notifyListeners();
}

// Once set, needsLeadCategory is satisfied and selectSatisTemsilcisi stops looking for an active
// lead.
void AbonePaketTanimlaNotifier::selectLeadKategori(std::optional<ServerRecord> category)
{
    leadKategori = std::move(category);
    notifyListeners();
}

void AbonePaketTanimlaNotifier::selectPaketGrubu(std::optional<ServerRecord> group)
{
    paketGrubu = std::move(group);
    notifyListeners();
}

// Lets the new package start when an existing one ends. If the end date cannot be read, nothing
// changes and the result is false.
bool AbonePaketTanimlaNotifier::eskiPaketSonunaEkle(const QJsonObject &memberPackage)
{
    const QString text = memberPackage.value(QLatin1String("expiryDate")).toString();
    QDateTime end = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!end.isValid())
        end = QDateTime::fromString(text, Qt::ISODate);
    if (!end.isValid())
        return false;
    // Unlike setStartDay this keeps the time of day: a package ending at 18:30 local time makes
    // the new one start at 18:30.
    startDate = end.toLocalTime();
    // The length typed stays; the package's own length (paketGunu) is not changed.
    expiryDate = sale::addWholeDays(startDate, dayCount);
    notifyListeners();
    return true;
}

// ----- Save -------------------------------------------------------------------------------

bool AbonePaketTanimlaNotifier::needsRepresentative() const
{
    return !aktifLead && !satisTemsilcileri.isEmpty() && !satisTemsilcisi;
}

// Applies only once a representative is chosen, which is why saveRefusal asks needsRepresentative
// first.
bool AbonePaketTanimlaNotifier::needsLeadCategory() const
{
    // An upgrade sends no lead: a category for a new lead would go nowhere.
    return !yukseltme && !aktifLead && satisTemsilcisi && !leadKategori &&
           !leadKategorileri.isEmpty();
}

// Returns the key of the text to show, which kaydet translates, or no value when the form can be
// sent. The first reason found wins, so the order of the checks decides which message the user
// sees.
std::optional<QString> AbonePaketTanimlaNotifier::saveRefusal() const
{
    if (needsRepresentative())
        return QStringLiteral("temsilci_secin");
    if (needsLeadCategory())
        return QStringLiteral("lead_kategori_secin");
    // A form whose sale data did not load is not saved.
    if (!hazir || hataVar)
        return QStringLiteral("paket_getirme_hatasi");
    for (auto it = m_inputErrors.constBegin(); it != m_inputErrors.constEnd(); ++it) {
        if (!isPlanGeneratorInput(it.key()) && !it.value().isEmpty())
            return QStringLiteral("tutar_gecersiz");
    }
    if (!datesValid())
        return QStringLiteral("paket_baslangic_bitis_tarihinden_sonra_olamaz");
    // saleTerms would send an empty currency id without complaint, so it has to be stopped here.
    if (!currency || currency->objectId().isEmpty())
        return QStringLiteral("para_birimi_secin");
    if (price.price.isNegative())
        return QStringLiteral("gecerli_fiyat_giriniz");
    if (belowFloor())
        return QStringLiteral("dip_fiyatin_altinda");
    // Zero is refused as well as a negative amount.
    for (const sale::Collection &collection : tahsilatlar) {
        if (collection.amount <= Money())
            return QStringLiteral("tahsilat_sifirdan_buyuk_olmali");
    }
    for (const sale::Instalment &instalment : vadeler) {
        if (instalment.amount <= Money())
            return QStringLiteral("tahsilat_sifirdan_buyuk_olmali");
        // instalmentObjects would silently leave out an undated instalment, and the request would
        // then lack part of the agreed amount.
        if (!instalment.due.isValid())
            return QStringLiteral("tarih_secin");
    }
    // tahsilatEkle and vadeEkle check an amount when it is added, but the price can drop later:
    // 800 collected on a price of 1000 is fine until the price becomes 700.
    if (aciktaMeblag().isNegative())
        return QStringLiteral("siparis_kalan_tutarindan_fazla_tahsilat_yapilamaz");
    // An upgrade request carries no card plan, so a missing POS does not matter there.
    if (!yukseltme && sanalPosAktif && !sanalPos)
        return QStringLiteral("sanal_pos_secin");
    return std::nullopt;
}

// Checks the form, builds the request, sends it and returns what happened. A refusal comes back as
// an unsaved outcome with its message.
QCoro::Task<AbonePaketTanimlaNotifier::SaveOutcome> AbonePaketTanimlaNotifier::kaydet()
{
    // A second call while one is being sent returns a default outcome without a message and sends
    // nothing.
    if (m_saving)
        co_return SaveOutcome{};
    if (const std::optional<QString> refusal = saveRefusal()) {
        QString message = Lang::txt(*refusal);
        // This is the only refusal that needs a number: the lowest allowed price is added after
        // the text.
        if (*refusal == QLatin1String("dip_fiyatin_altinda"))
            message += u' ' + floorPrice().toString();
        co_return SaveOutcome{.message = message};
    }

    QPointer<AbonePaketTanimlaNotifier> self(this);
    const bool upgrade = yukseltme;
    std::optional<PackageSale> saleToSend;
    std::optional<PackageUpgrade> upgradeToSend;
    // The request is built before the wait, so changes made to the form during sending do not
    // affect what is sent.
    if (upgrade)
        upgradeToSend = sale::upgradeRequest(*this);
    else
        saleToSend = sale::saleRequest(*this);
    const QString userId = customer ? customer->objectId() : QString();

    // Set after the refusals, which return early and would otherwise leave the form locked against
    // further saves.
    m_saving = true;
    setLoadingStatus(true);
    // Every try of this form carries its key: a save whose answer was lost and is sent again
    // books once.
    m_api->setIdempotencyKey(m_idempotencyKey);

    // Whatever the call throws comes back as a failed reply with its text.
    AbonelikApi *api = m_api.get();
    QCoro::Task<core::CallOutcome> sending =
        core::awaitCall(this, [api, upgrade, upgradeToSend, saleToSend, userId] {
            return upgrade ? api->profilPaketYukselt(*upgradeToSend)
                           : api->profilPaketEkle(*saleToSend, userId);
        });
    const core::RestResult reply = (co_await std::move(sending)).reply();

    // Filled from the reply alone, so it can be returned even when the notifier no longer exists.
    SaveOutcome outcome;
    outcome.saved = reply.success;
    outcome.message = reply.success
                          ? Lang::txt(QStringLiteral("paket_tanimlandi"))
                          : reply.messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    // The page may have gone meanwhile: the server's answer is still the outcome.
    if (!self)
        co_return outcome;
    m_saving = false;
    if (reply.success) {
        // The loading layer stays while the page closes; the next sale is a new one.
        saleSaved();
    } else {
        // The idempotency key is not renewed after a failure, so the next try goes out under the
        // same key.
        setLoadingStatus(false);
    }
    co_return outcome;
}

// ----- Idempotency ----------------------------------------------------------------------

void AbonePaketTanimlaNotifier::saleSaved()
{
    // Called only after a successful save. With the old key, another sale from this form could be
    // taken for a repeat of the one just booked.
    m_idempotencyKey = ::core::ApiRequest::newIdempotencyKey();
}

} // namespace abonelik
