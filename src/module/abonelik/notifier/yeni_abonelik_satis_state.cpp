/*
 * Holds one package sale while it is being entered and turns it into the request that save()
 * sends. open() and selectBranch() settle the branch and run hazirla(), whose reply goes through
 * loadPreparation() into the choice lists and through resetForm() into the inputs. The setters
 * then keep typed text, parsed value and input error in step; price and discount changes go
 * through m_entry and end in recomputePrice(), which refills the collection amount. save() asks
 * saveRefusal() first and builds the request from the values of that moment.
 */
#include "module/abonelik/notifier/yeni_abonelik_satis_state.h"

#include "core/api/api_request.h"
#include "core/i18n/lang.h"
#include "core/model/json_value_text.h"
#include "core/session/account_model.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/model/sale_defaults.h"
#include "page/awaited_save.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QPointer>
#include <QTime>
#include <exception>

Q_LOGGING_CATEGORY(lcSatisDialog, "stravon.abonelik.satis")

namespace abonelik {

using core::Lang;
using core::Money;
using core::ServerRecord;

namespace {

//! The first record whose `flag` is true, else the first; none for an empty list.
std::optional<ServerRecord> satisStFlaggedOrFirst(const QList<ServerRecord> &records,
                                                  const QString &flag)
{
    for (const ServerRecord &record : records) {
        if (record.get(flag).toBool(false))
            return record;
    }
    if (records.isEmpty())
        return std::nullopt;
    return records.first();
}

//! A record key written as the text of a whole-number field: "0" when missing.
QString satisStCountText(const QJsonObject &record, const QString &key)
{
    const QJsonValue value = record.value(key);
    // Missing, null and empty-text values give the same "0", so the field does not start empty.
    if (value.isUndefined() || value.isNull())
        return QStringLiteral("0");
    const QString text = core::jsonValueText(value);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QDateTime satisStEndOfDay(QDate day)
{
    // With day ends at 23:59:59, a period that starts and ends on the same day still has its end
    // after its start at 00:00, as saveRefusal() demands.
    return QDateTime(day, QTime(23, 59, 59));
}

QDateTime satisStStartOfDay(QDate day)
{
    return QDateTime(day, QTime(0, 0));
}

//! An amount as its input shows it: two decimals after a comma, no grouping ("1500,00"), so
//! that the number field's edit filter keeps it editable and Money::parse reads it back.
QString satisStFieldText(Money amount)
{
    // The dots are the grouping marks: "1.500,00" becomes "1500,00", and the comma stays as the
    // decimal mark.
    return amount.toString().remove(QLatin1Char('.'));
}

QString satisStRateText(sale::Percent rate)
{
    // A rate counts hundredths of a percent as Money counts kurus, so one format serves both: 1250
    // gives "12,50".
    return satisStFieldText(Money::fromKurus(rate.hundredths));
}

QString satisStNotANumber()
{
    return core::amountErrorMessage(core::AmountError::NotANumber);
}

//! A typed amount that may be blank (0): the amount, or the refusal shown beside the field. A
//! negative amount is refused as well.
struct SatisStReading
{
    std::optional<Money> value;
    QString error;
};
SatisStReading satisStReadAmount(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {Money(), {}};
    const core::MoneyParse read = Money::parse(text);
    if (!read.ok() || !read.value)
        return {std::nullopt, read.message()};
    // A value below zero gets the same refusal as text that is no number.
    if (read.value->isNegative())
        return {std::nullopt, satisStNotANumber()};
    return {read.value, {}};
}

// Outside the coroutine: a logging category's statics do not belong in a coroutine frame.
void satisStLogPrepareError(const QString &text)
{
    qCWarning(lcSatisDialog).noquote() << "yeniAbonelikSatis hazirla error:" << text;
}

bool satisStIsRightInput(SatisInput input)
{
    // These four counts stand alone: no date or price is derived from them.
    return input == SatisInput::SessionCount || input == SatisInput::CancelRights ||
           input == SatisInput::FreezeCount || input == SatisInput::FreezeDays;
}

} // namespace

YeniAbonelikSatisState::YeniAbonelikSatisState(ServerRecord member, QJsonObject packet,
                                               std::optional<QJsonObject> renewedPack,
                                               QObject *parent)
    : core::BaseNotifier(parent)
    , m_member(std::move(member))
    , m_packet(std::move(packet))
    , m_renewedPack(std::move(renewedPack))
    , m_api(std::make_unique<AbonelikApi>())
    , m_clock([] { return QDateTime::currentDateTime(); })
    , m_idempotencyKey(::core::ApiRequest::newIdempotencyKey())
{
    // Admins and managers may edit the price outright. For others the permission check decides,
    // and no error from it means yes.
    m_isAdminOrManager = core::AccountService::isAdmin() || core::AccountService::isManager();
    m_canEditPrice = m_isAdminOrManager ||
                     !core::AccountService::yetkiHatasi(
                         QStringLiteral("abonelik"), QStringLiteral("st_user_paket_update_price"));

    // Both calls use the raw client pointer, which m_api owns. The save call sets the key on the
    // client before it sends the sale, so that the request goes out under that key.
    AbonelikApi *api = m_api.get();
    m_calls.prepare = [api](QString packetId, QString branchId, QString userId) {
        return api->yeniPaketSatisHazirla(std::move(packetId), std::move(branchId),
                                          std::move(userId));
    };
    m_calls.save = [api](PackageSale sale, QString userId, QString key) {
        api->setIdempotencyKey(std::move(key));
        return api->profilPaketEkle(std::move(sale), std::move(userId));
    };

    // Provisional dates until resetForm() runs: the end is 2592000 seconds after now, which is 30
    // days of 86400 seconds.
    const QDateTime at = now();
    startDate = at;
    endDate = at.addSecs(2592000);
    dueDate = at;
    orderDate = at;
    setText(SatisInput::DiscountAmount, QStringLiteral("0"));
    setText(SatisInput::DiscountRate, QStringLiteral("0"));
    setText(SatisInput::DueDays, QStringLiteral("0"));
}

YeniAbonelikSatisState::~YeniAbonelikSatisState() = default;

// ----- Opening and preparation ------------------------------------------------------------

QCoro::Task<> YeniAbonelikSatisState::open(QList<ServerRecord> branchList,
                                           std::optional<ServerRecord> current)
{
    branches = std::move(branchList);
    selectedBranch.reset();
    // A single branch is taken whatever `current` says. With several, the one whose objectId
    // matches `current` is chosen, and the first one is the fallback.
    if (branches.size() == 1) {
        selectedBranch = branches.first();
    } else if (!branches.isEmpty()) {
        selectedBranch = branches.first();
        if (current) {
            for (const ServerRecord &branch : std::as_const(branches)) {
                if (branch.objectId() == current->objectId()) {
                    selectedBranch = branch;
                    break;
                }
            }
        }
    }
    if (!selectedBranch) {
        // Without a branch no preparation is requested; the error is set and loading ends here.
        m_error = Lang::txt(QStringLiteral("sube_secimi_yapin"));
        setLoadingStatus(false);
        co_return;
    }
    auto preparing = hazirla();
    co_await std::move(preparing);
}

// Tells the caller whether anything was dropped, so the answer has to be taken before the
// clearing.
bool YeniAbonelikSatisState::clearBranchChoices()
{
    const bool hadChoices = !payments.isEmpty() || kampanya.has_value() || paketGrubu.has_value();
    payments.clear();
    kampanya.reset();
    paketGrubu.reset();
    return hadChoices;
}

QCoro::Task<> YeniAbonelikSatisState::selectBranch(ServerRecord branch)
{
    // Choosing the same branch again must not wipe the payments and the inputs.
    if (selectedBranch && selectedBranch->objectId() == branch.objectId())
        co_return;
    // Set before hazirla(), which reads the branch id from here. The notice of an earlier change
    // is removed, so one remains just when this change cleared something.
    selectedBranch = std::move(branch);
    branchNotice.reset();
    if (clearBranchChoices()) {
        branchNotice = Lang::txt(QStringLiteral("sube_degisti_secimler_temizlendi"));
        emit messageRaised(*branchNotice, false);
    }
    auto preparing = hazirla();
    co_await std::move(preparing);
}

// Requests the preparation for the selected branch and fills the form from it. An exception from
// the call is turned into a failed reply, so both kinds of failure take the same path: m_error is
// set, and the previous lists and inputs stay in place.
QCoro::Task<> YeniAbonelikSatisState::hazirla()
{
    // The notifier can be destroyed while the reply is awaited; the guarded pointer shows this
    // without touching a member.
    QPointer<YeniAbonelikSatisState> self(this);
    // Numbers the request so that late replies can be told apart: if branch A and then B is
    // chosen, A's reply is no longer current and is dropped, even when it arrives after B's.
    const quint64 request = m_preparations.next();
    m_error.clear();
    setLoadingStatus(true);

    const QString packetId = m_packet.value(QLatin1String("objectId")).toString();
    const QString branchId = selectedBranch ? selectedBranch->objectId() : QString();
    const QString userId = m_member.objectId();
    core::RestResult reply;
    try {
        auto call = m_calls.prepare(packetId, branchId, userId);
        reply = co_await std::move(call);
    } catch (const std::exception &error) {
        reply = core::RestResult::failure(QString::fromUtf8(error.what()));
    }
    // The order of the two tests matters: m_preparations is a member and may be read only once
    // `self` is known to be alive. A superseded request also leaves the loading status to the
    // newer one.
    if (!self || !m_preparations.isCurrent(request))
        co_return;

    if (!reply.success) {
        m_error = reply.messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
        setLoadingStatus(false);
        co_return;
    }
    // An exception ends the reading where it occurs; what was stored before it stays, and its text
    // becomes m_error.
    try {
        loadPreparation(reply.result.toObject());
    } catch (const std::exception &error) {
        satisStLogPrepareError(QString::fromUtf8(error.what()));
        m_error = QString::fromUtf8(error.what());
    }
    setLoadingStatus(false);
}

// Fills the choice lists, settles the default choices and then resets the inputs. The order
// carries dependencies: the representative is settled before the lead that is matched against it,
// and the kept campaign is checked against the new list before resetForm() applies it to the
// price.
void YeniAbonelikSatisState::loadPreparation(const QJsonObject &result)
{
    const auto kasalar = sale::preparedRecords(result, QStringLiteral("kasalar"));
    // The model gets the new registers and accounts before one of them is chosen. Changes inside
    // the model reach this notifier's listeners through the callback.
    kasaBankaModel.init(sale::preparedRecords(result, QStringLiteral("bankalar")),
                        sale::preparedRecords(result, QStringLiteral("hesaplar")), kasalar,
                        [this] { notifyListeners(); });
    // The register marked primary is the one cash goes into unless the user picks another.
    if (std::optional<ServerRecord> primary =
            satisStFlaggedOrFirst(kasalar, QStringLiteral("primary")))
        kasaBankaModel.kasaSec(std::move(primary));
    paketGruplari = sale::preparedRecords(result, QStringLiteral("paketGruplari"));
    kampanyalar = sale::preparedRecords(result, QStringLiteral("kampanyalar"));
    currencyItems = sale::preparedRecords(result, QStringLiteral("currencyItems"));
    satisTemsilcileri = sale::preparedRecords(result, QStringLiteral("satisTemsilcileri"));
    activeLeads = sale::preparedRecords(result, QStringLiteral("activeLeads"));
    leadKategorileri = sale::preparedRecords(result, QStringLiteral("leadKategorileri"));

    const QJsonValue prepared = result.value(QLatin1String("packet"));
    // The prepared package, when there is one, is the source of the inputs; buildRequest() still
    // takes the package id from m_packet.
    m_packageRecord = prepared.isObject() ? prepared.toObject() : m_packet;

    currency = satisStFlaggedOrFirst(currencyItems, QStringLiteral("mainCurrency"));
    // A sole representative is chosen outright. Otherwise the signed-in account is chosen if it is
    // listed, even over an earlier choice; an empty account id matches nobody.
    if (satisTemsilcileri.size() == 1) {
        satisTemsilcisi = satisTemsilcileri.first();
    } else {
        const QString me = core::AccountService::getId();
        for (const ServerRecord &rep : std::as_const(satisTemsilcileri)) {
            if (!me.isEmpty() && rep.objectId() == me) {
                satisTemsilcisi = rep;
                break;
            }
        }
        // A representative of the old branch is no choice in this one.
        if (satisTemsilcisi && !satisTemsilcileri.contains(*satisTemsilcisi))
            satisTemsilcisi.reset();
    }
    // A lead and a category exclude each other, so both are cleared and at most one is set: a sole
    // category first, else the first lead whose ownerId is the representative's id. Without a
    // representative neither is preselected.
    aktifLead.reset();
    leadKategori.reset();
    if (leadKategorileri.size() == 1 && satisTemsilcisi) {
        leadKategori = leadKategorileri.first();
    } else if (!activeLeads.isEmpty() && satisTemsilcisi) {
        for (const ServerRecord &lead : std::as_const(activeLeads)) {
            if (core::jsonValueText(lead.get(QStringLiteral("ownerId"))) ==
                satisTemsilcisi->objectId()) {
                aktifLead = lead;
                break;
            }
        }
    }
    // A group or campaign of the old branch is not offered here either.
    if (paketGrubu && !paketGruplari.contains(*paketGrubu))
        paketGrubu.reset();
    if (kampanya && !kampanyalar.contains(*kampanya))
        kampanya.reset();
    resetForm();
}

// Rewrites dates, rights, price and discount from m_packageRecord, which loadPreparation() sets
// beforehand. Payments are not touched; recomputePrice() at the end takes account of those still
// in the list.
void YeniAbonelikSatisState::resetForm()
{
    const QJsonObject &record = *m_packageRecord;
    const QDateTime at = now();
    orderDate = at;
    m_inputErrors.clear();

    // A record without this limit gives 0 days. The end computed below then equals the start, and
    // saveRefusal() holds the sale back until a later end is set.
    const int days = sale::recordInt(record, QStringLiteral("expiryDateLimit"), 0);
    setText(SatisInput::UsageDays, QString::number(days));
    setText(SatisInput::SessionCount, satisStCountText(record, QStringLiteral("seansCredit")));
    setText(SatisInput::CancelRights,
            satisStCountText(record, QStringLiteral("maxSeansIptalHakki")));
    setText(SatisInput::FreezeCount, satisStCountText(record, QStringLiteral("dondurmaHakki")));
    setText(SatisInput::FreezeDays,
            satisStCountText(record, QStringLiteral("dondurmaHakkiGunSayisi")));

    // A renewal starts on the day the renewed package ends (not the day after), unless that
    // day has passed.
    const QDateTime today = satisStStartOfDay(at.date());
    startDate = today;
    renewalStart = false;
    if (m_renewedPack) {
        // The stored moment is converted to local time before its date is taken: 21:30 UTC on the
        // 9th is already the 10th at UTC+3. If today is the 3rd, the new package starts on the
        // 10th at 00:00; a package that ended on the 1st leaves the start at today.
        const QDateTime ends = QDateTime::fromString(
            m_renewedPack->value(QLatin1String("expiryDate")).toString(), Qt::ISODateWithMs);
        if (ends.isValid()) {
            const QDateTime endsDay = satisStStartOfDay(ends.toLocalTime().date());
            if (endsDay >= today) {
                startDate = endsDay;
                renewalStart = true;
            }
        }
    }
    // Counted from the start chosen above, so a renewal gets its full length after the old end:
    // the 10th plus 15 days gives the 25th.
    endDate = satisStStartOfDay(startDate.date().addDays(days));

    // The list price: the product's price, else the package's own.
    Money list = sale::recordMoney(record.value(QLatin1String("product")).toObject(),
                                   QStringLiteral("productPrice"))
                     .value_or(Money());
    // Zero counts as no product price: a product at 0,00 with a package at 900,00 gives 900,00. A
    // negative package price ends up as 0,00 below.
    if (list <= Money())
        list = sale::recordMoney(record, QStringLiteral("price")).value_or(Money());
    if (list.isNegative())
        list = Money();
    m_price = list;
    setText(SatisInput::Price, satisStFieldText(list));
    // A campaign kept over a branch change goes on applying to the new price.
    m_entry = sale::listPriceEntry(list);
    if (kampanya) {
        // When campaignApplied() gives nothing, the plain list price entry stands.
        if (std::optional<sale::PriceEntry> entry =
                sale::campaignApplied(list, sale::campaignTerms(kampanya->fields()), m_entry))
            m_entry = *entry;
    }
    // A zero discount is written as "0", not "0,00", which is also the text the constructor starts
    // with.
    setText(SatisInput::DiscountAmount, m_entry.discountAmount.isZero()
                                            ? QStringLiteral("0")
                                            : satisStFieldText(m_entry.discountAmount));
    setText(SatisInput::DiscountRate, m_entry.discountRate.hundredths == 0
                                          ? QStringLiteral("0")
                                          : satisStRateText(m_entry.discountRate));
    dueDate = satisStEndOfDay(at.date());
    // Comes last because the open amount depends on the price entry settled above.
    recomputePrice();
}

// ----- Choices ------------------------------------------------------------------------------

void YeniAbonelikSatisState::selectSatisTemsilcisi(std::optional<ServerRecord> representative)
{
    satisTemsilcisi = std::move(representative);
    notifyListeners();
}

void YeniAbonelikSatisState::selectPaketGrubu(std::optional<ServerRecord> group)
{
    paketGrubu = std::move(group);
    notifyListeners();
}

void YeniAbonelikSatisState::selectAktifLead(std::optional<ServerRecord> lead)
{
    // Lead and category are alternatives: choosing one drops the other, while clearing one leaves
    // the other as it is.
    if (lead)
        leadKategori.reset();
    aktifLead = std::move(lead);
    notifyListeners();
}

void YeniAbonelikSatisState::selectLeadKategori(std::optional<ServerRecord> category)
{
    if (category)
        aktifLead.reset();
    leadKategori = std::move(category);
    notifyListeners();
}

// ----- Dates and rights ---------------------------------------------------------------------

void YeniAbonelikSatisState::setInputError(SatisInput input, const QString &message)
{
    // An empty message means that the input is in order, which is what saveRefusal() tests for.
    if (message.isEmpty())
        m_inputErrors.remove(input);
    else
        m_inputErrors.insert(input, message);
}

// Blank or unreadable text counts as 0 days, so setStartDay() can still compute an end, on the
// start day itself.
int YeniAbonelikSatisState::usageDays() const
{
    return sale::wholeNumber(text(SatisInput::UsageDays)).value_or(0);
}

// Moves the end along with the start and keeps the length: with 15 days in the field, the 3rd
// gives an end on the 18th at 23:59:59. A start picked by hand is no longer the renewal's, so that
// mark is cleared.
void YeniAbonelikSatisState::setStartDay(QDate day)
{
    startDate = satisStStartOfDay(day);
    endDate = satisStEndOfDay(day.addDays(usageDays()));
    renewalStart = false;
    notifyListeners();
}

// Here the start stays and the day count follows the new end. The count is now written from the
// dates, so an error left by typed text no longer applies.
void YeniAbonelikSatisState::setEndDay(QDate day)
{
    endDate = satisStEndOfDay(day);
    setText(SatisInput::UsageDays, QString::number(sale::wholeDaysBetween(startDate, endDate)));
    setInputError(SatisInput::UsageDays, {});
    notifyListeners();
}

// Text that does not read stays in the field with its error, and the end date keeps its last
// value. Blank is an error here, unlike in the rights fields, because the end is derived from this
// number.
void YeniAbonelikSatisState::setUsageDaysText(const QString &value)
{
    setText(SatisInput::UsageDays, value);
    const std::optional<int> days = sale::wholeNumber(value);
    setInputError(SatisInput::UsageDays, days ? QString() : satisStNotANumber());
    if (days)
        endDate = satisStEndOfDay(startDate.date().addDays(*days));
    notifyListeners();
}

// Gives none when the member has no readable creation time; setOrderDate() then limits the date on
// its upper side alone.
std::optional<QDateTime> YeniAbonelikSatisState::orderDateFloor() const
{
    const QJsonValue created = m_member.get(QStringLiteral("createdAt"));
    const QDateTime moment = QDateTime::fromString(created.toString(), Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    return moment.toLocalTime();
}

void YeniAbonelikSatisState::setOrderDate(const QDateTime &moment)
{
    // Limited to now first and to the floor second, so the floor wins if the two conflict. With
    // now at 12:00 and a member created at 10:00 that day, 14:00 becomes 12:00 and 09:00 becomes
    // 10:00.
    QDateTime taken = std::min(moment, now());
    if (const std::optional<QDateTime> floor = orderDateFloor())
        taken = std::max(taken, *floor);
    orderDate = taken;
    notifyListeners();
}

void YeniAbonelikSatisState::setRightText(SatisInput input, const QString &value)
{
    // Other inputs are ignored here, because their own setters also update the dates or prices
    // that depend on them.
    if (!satisStIsRightInput(input))
        return;
    setText(input, value);
    const bool blank = value.trimmed().isEmpty();
    const std::optional<int> number = sale::wholeNumber(value);
    // Blank is accepted, while "-1" or "abc" stays in the field with an error. buildRequest()
    // sends blank freeze fields as 0, but the session count goes out as text, so blank stays blank
    // there.
    setInputError(input, blank || (number && *number >= 0) ? QString() : satisStNotANumber());
    notifyListeners();
}

void YeniAbonelikSatisState::setOrderNote(const QString &value)
{
    // No other value depends on the note, so listeners are not notified; buildRequest() trims it.
    m_note = value;
}

// ----- Price, discount, campaign ------------------------------------------------------------

Money YeniAbonelikSatisState::netTotal() const
{
    // A price entry below zero is charged as 0.
    return std::max(m_entry.price, Money());
}

Money YeniAbonelikSatisState::collectedTotal() const
{
    Money sum;
    for (const SatisPayment &payment : payments)
        sum += payment.collection.amount;
    return sum;
}

// Proposes the open amount as the next collection and so overwrites whatever was typed there. When
// more has been collected than is due, the field shows zero and saveRefusal() reports the excess.
void YeniAbonelikSatisState::recomputePrice()
{
    const Money open = remaining();
    setText(SatisInput::CollectionAmount, satisStFieldText(std::max(open, Money())));
    setInputError(SatisInput::CollectionAmount, {});
}

// A readable price keeps the discount rate and works out the discount amount anew, so that field
// is rewritten and its error dropped. Unreadable text leaves m_price and m_entry at their last
// good values, and the stored error makes saveRefusal() stop the sale.
void YeniAbonelikSatisState::setPriceText(const QString &value)
{
    setText(SatisInput::Price, value);
    const SatisStReading read = satisStReadAmount(value);
    setInputError(SatisInput::Price, read.error);
    if (read.value) {
        m_price = *read.value;
        m_entry = sale::discountRateTyped(m_price, m_entry.discountRate);
        setText(SatisInput::DiscountAmount, satisStFieldText(m_entry.discountAmount));
        setInputError(SatisInput::DiscountAmount, {});
        recomputePrice();
    }
    notifyListeners();
}

// Here the amount leads and the rate follows. The field being typed in is not rewritten, since
// formatting it would change the text during typing: "5" would turn into "5,00".
void YeniAbonelikSatisState::setDiscountAmountText(const QString &value)
{
    setText(SatisInput::DiscountAmount, value);
    const SatisStReading read = satisStReadAmount(value);
    setInputError(SatisInput::DiscountAmount, read.error);
    if (read.value) {
        m_entry = sale::discountAmountTyped(m_price, *read.value, m_entry);
        // At a price of 0 the rate is left as it was.
        if (m_price > Money()) {
            setText(SatisInput::DiscountRate, satisStRateText(m_entry.discountRate));
            setInputError(SatisInput::DiscountRate, {});
        }
        recomputePrice();
    }
    notifyListeners();
}

void YeniAbonelikSatisState::setDiscountRateText(const QString &value)
{
    setText(SatisInput::DiscountRate, value);
    const SatisStReading read = satisStReadAmount(value);
    setInputError(SatisInput::DiscountRate, read.error);
    if (read.value) {
        // The amount parser reads the rate too, because its two decimals match hundredths of a
        // percent: "12,5" reads as 1250 kurus and becomes 12.50 percent.
        m_entry = sale::discountRateTyped(m_price, sale::Percent{read.value->kurus()});
        setText(SatisInput::DiscountAmount, satisStFieldText(m_entry.discountAmount));
        setInputError(SatisInput::DiscountAmount, {});
        recomputePrice();
    }
    notifyListeners();
}

// Applies the campaign to the current price and rewrites both discount fields, which also ends
// their errors; terms of kind None put them back to "0". When campaignApplied() gives nothing, the
// choice is stored but the entry and the fields stay as they are.
void YeniAbonelikSatisState::applyKampanya(std::optional<ServerRecord> campaign)
{
    kampanya = std::move(campaign);
    const sale::CampaignTerms terms =
        sale::campaignTerms(kampanya ? std::optional(kampanya->fields()) : std::nullopt);
    if (const std::optional<sale::PriceEntry> entry =
            sale::campaignApplied(m_price, terms, m_entry)) {
        m_entry = *entry;
        const bool none = terms.kind == sale::CampaignTerms::Kind::None;
        setText(SatisInput::DiscountAmount,
                none ? QStringLiteral("0") : satisStFieldText(m_entry.discountAmount));
        setText(SatisInput::DiscountRate,
                none ? QStringLiteral("0") : satisStRateText(m_entry.discountRate));
        setInputError(SatisInput::DiscountAmount, {});
        setInputError(SatisInput::DiscountRate, {});
        recomputePrice();
    }
    notifyListeners();
}

// ----- Payments -----------------------------------------------------------------------------

void YeniAbonelikSatisState::setCollectionText(const QString &value)
{
    setText(SatisInput::CollectionAmount, value);
    // This error concerns the field alone: saveRefusal() does not look at it, and addTahsilat()
    // parses the text again. Listeners are not notified here.
    const core::MoneyParse read = Money::parse(value);
    setInputError(SatisInput::CollectionAmount,
                  value.trimmed().isEmpty() ? QString() : read.message());
}

void YeniAbonelikSatisState::setEvrakNoText(const QString &value)
{
    // Held for the next payment: addTahsilat() stores it trimmed with that payment and then clears
    // it.
    m_evrakNo = value;
}

// Adds the collection being entered as a payment. Gives the text to show on a refusal, or nothing
// once the payment is in the list. The checks come before the list changes, so a refusal leaves
// the payments as they were.
std::optional<QString> YeniAbonelikSatisState::addTahsilat()
{
    const QString typed = text(SatisInput::CollectionAmount);
    Money amount;
    // Blank text goes on as an amount of 0, which collectionRefusal() then judges against the open
    // amount.
    if (!typed.trimmed().isEmpty()) {
        const core::MoneyParse read = Money::parse(typed);
        if (!read.ok() || !read.value) {
            setInputError(SatisInput::CollectionAmount, read.message());
            notifyListeners();
            return read.message();
        }
        amount = *read.value;
    }
    if (const std::optional<QString> refusal = sale::collectionRefusal(amount, remaining()))
        return Lang::txt(*refusal);
    if (const std::optional<QString> missing = kasaBankaModel.missingChoiceKey())
        return Lang::txt(*missing);

    const QString &source = kasaBankaModel.source();
    sale::Collection collection;
    collection.type = source;
    collection.amount = amount;
    // One of the two targets is filled, the register for cash and the account for any other
    // source; buildRequest() picks the id key from this.
    if (source == core::KasaBankaModel::nakit)
        collection.kasa = kasaBankaModel.selectedKasa();
    else
        collection.hesap = kasaBankaModel.selectedHesap();
    payments.append(SatisPayment{std::move(collection), m_evrakNo.trimmed()});
    // The document number belongs to one payment, whereas the chosen source stays for the next.
    // With 1500,00 open, a payment of 500,00 leaves 1000,00 proposed in the collection field.
    m_evrakNo.clear();
    recomputePrice();
    notifyListeners();
    return std::nullopt;
}

// An index outside the list is ignored. Otherwise the removed amount is open again, and the
// collection field is refilled to match.
void YeniAbonelikSatisState::removeTahsilat(int index)
{
    if (index < 0 || index >= payments.size())
        return;
    payments.removeAt(index);
    recomputePrice();
    notifyListeners();
}

// ----- Due date -----------------------------------------------------------------------------

void YeniAbonelikSatisState::setDueFlag(bool on)
{
    dueFlag = on;
    notifyListeners();
}

void YeniAbonelikSatisState::setDueDaysText(const QString &value)
{
    setText(SatisInput::DueDays, value);
    const std::optional<int> days = sale::wholeNumber(value);
    // Blank is no error while typing, but it leaves the due date at its last value. saveRefusal()
    // reads blank as 0 days and refuses it when an amount is open and the due flag is on.
    setInputError(SatisInput::DueDays,
                  days || value.trimmed().isEmpty() ? QString() : satisStNotANumber());
    // Counted from today, not from the order or start date: 7 typed on the 3rd gives the 10th at
    // 23:59:59.
    if (days)
        dueDate = satisStEndOfDay(now().date().addDays(*days));
    notifyListeners();
}

// The day count has to follow the picked date, since saveRefusal() checks the count while
// buildRequest() sends the date.
void YeniAbonelikSatisState::setDueDay(QDate day)
{
    dueDate = satisStEndOfDay(day);
    setText(SatisInput::DueDays, QString::number(sale::wholeDaysBetween(now(), dueDate)));
    setInputError(SatisInput::DueDays, {});
    notifyListeners();
}

// dueDate itself keeps its value; with the flag off, buildRequest() adds no installment and the
// date is not sent.
void YeniAbonelikSatisState::cancelDue()
{
    dueFlag = false;
    setText(SatisInput::DueDays, QStringLiteral("0"));
    setInputError(SatisInput::DueDays, {});
    notifyListeners();
}

// ----- Save ---------------------------------------------------------------------------------

std::optional<QString> YeniAbonelikSatisState::saveRefusal() const
{
    // Inputs the form shows; the collection amount is only read when a payment is added.
    for (SatisInput input :
         {SatisInput::Price, SatisInput::DiscountAmount, SatisInput::DiscountRate,
          SatisInput::UsageDays, SatisInput::SessionCount, SatisInput::CancelRights,
          SatisInput::FreezeCount, SatisInput::FreezeDays}) {
        // The stored message is returned unchanged, so the refusal reads the same as the text
        // beside the field. The due days are left to the end, because they matter only when an
        // amount stays open.
        if (!inputError(input).isEmpty())
            return inputError(input);
    }
    if (!selectedBranch)
        return Lang::txt(QStringLiteral("sube_secimi_yapin"));
    // A branch that lists no representatives asks for none. The next check works the same way for
    // leads, and either a lead or a category satisfies it.
    if (!satisTemsilcileri.isEmpty() && !satisTemsilcisi)
        return Lang::txt(QStringLiteral("temsilci_secin"));
    if (!activeLeads.isEmpty() && !aktifLead && !leadKategori)
        return Lang::txt(QStringLiteral("lead_kategori_secin"));
    // An end equal to the start is refused as well.
    if (!(endDate > startDate))
        return Lang::txt(QStringLiteral("paket_baslangic_bitis_tarihinden_sonra_olamaz"));
    // Payments entered before a later discount can exceed the new total: 1000,00 collected against
    // 900,00 leaves -100,00 open, which is refused.
    const Money open = remaining();
    if (open.isNegative())
        return Lang::txt(QStringLiteral("siparis_tutari_sifirdan_kucuk_olamaz"));
    if (open > Money() && dueFlag) {
        const std::optional<int> days = sale::wholeNumber(text(SatisInput::DueDays));
        if (!inputError(SatisInput::DueDays).isEmpty())
            return inputError(SatisInput::DueDays);
        if (days.value_or(0) <= 0)
            return Lang::txt(QStringLiteral("vade_gunu_sifirdan_buyuk_olmali"));
    }
    return std::nullopt;
}

// Lets the caller ask about an amount that stays open before it calls save(), which does not ask
// by itself.
std::optional<Money> YeniAbonelikSatisState::debtToConfirm() const
{
    const Money open = remaining();
    if (open > Money())
        return open;
    return std::nullopt;
}

// Meant to run after saveRefusal() has found nothing: a count that does not read goes out as 0 and
// a missing branch as an empty id, without any error.
PackageSale YeniAbonelikSatisState::buildRequest() const
{
    const auto idOf = [](const std::optional<ServerRecord> &record) -> std::optional<QString> {
        if (!record)
            return std::nullopt;
        return record->objectId();
    };
    const auto whole = [this](SatisInput input) {
        return sale::wholeNumber(text(input)).value_or(0);
    };

    PackageSale request;
    request.aktifLeadId = idOf(aktifLead);
    request.yeniLeadKategoriId = idOf(leadKategori);
    PackageSaleTerms &terms = request.terms;
    terms.branch = selectedBranch ? selectedBranch->objectId() : QString();
    terms.packId = m_packet.value(QLatin1String("objectId")).toString();
    terms.invoiceType = QStringLiteral("manuel");
    terms.invoiceDate = wire::isoText(orderDate);
    terms.invoiceNo = QString();
    terms.currencyId = currency ? currency->objectId() : QString();
    // The member is charged the price less its discount.
    terms.price = netTotal();
    terms.startDate = wire::isoText(startDate);
    terms.expiryDate = wire::isoText(endDate);
    terms.creditCount = text(SatisInput::SessionCount).trimmed();
    terms.description = m_note.trimmed();

    for (const SatisPayment &payment : payments) {
        const sale::Collection &collection = payment.collection;
        QJsonObject entry;
        // Cash has its own name in the request; other sources go out under the name the model
        // uses.
        entry.insert(QStringLiteral("source"), collection.type == core::KasaBankaModel::nakit
                                                   ? QStringLiteral("cash")
                                                   : collection.type);
        entry.insert(QStringLiteral("price"), wire::moneyNumber(collection.amount));
        if (collection.type == core::KasaBankaModel::nakit && collection.kasa)
            entry.insert(QStringLiteral("kasaId"), collection.kasa->objectId());
        else if (collection.hesap)
            entry.insert(QStringLiteral("bankAccountId"), collection.hesap->objectId());
        if (!payment.evrakNo.isEmpty())
            entry.insert(QStringLiteral("evrakNo"), payment.evrakNo);
        terms.payments.append(entry);
    }
    // The whole open amount becomes a single installment due on dueDate. With the flag off, the
    // request carries no installment for it.
    const Money open = remaining();
    if (open > Money() && dueFlag) {
        terms.installments.append(QJsonObject{
            {QStringLiteral("vadeTutar"), wire::moneyNumber(open)},
            {QStringLiteral("vadeTarih"), wire::isoText(dueDate)},
        });
    }

    terms.freezeRight = whole(SatisInput::FreezeCount);
    terms.freezeDurationPerRight = whole(SatisInput::FreezeDays);
    // A lead's owner is the one who sold it.
    if (aktifLead) {
        // The lead's owner takes precedence over the chosen representative, even when the two
        // differ. An owner that reads as empty text sends no representative at all.
        const QString owner = core::jsonValueText(aktifLead->get(QStringLiteral("ownerId")));
        terms.salesRepresentativeId =
            owner.isEmpty() ? std::nullopt : std::optional<QString>(owner);
    } else {
        terms.salesRepresentativeId = idOf(satisTemsilcisi);
    }
    terms.offerId = idOf(kampanya);
    terms.packGroupId = idOf(paketGrubu);
    // The price above already has the discount taken off; these two state how large it was.
    terms.discountPrice = m_entry.discountAmount;
    terms.discountPercent = m_entry.discountRate.toString();
    request.sanalPosData = std::nullopt;
    request.aylikAbonelik = false;
    return request;
}

// Runs the checks, sends the sale and reports the result as an outcome with a message. A refusal
// before the call sends nothing and leaves the busy state untouched.
QCoro::Task<YeniAbonelikSatisState::SaveOutcome> YeniAbonelikSatisState::save()
{
    QPointer<YeniAbonelikSatisState> self(this);
    if (!isReady())
        co_return SaveOutcome{.message = Lang::txt(QStringLiteral("hatali_paket_secim"))};
    // A second call while a save runs must not send the sale twice; its empty message gives the
    // caller nothing to show.
    if (m_saving)
        co_return SaveOutcome{.saved = false, .message = {}};
    if (std::optional<QString> refusal = saveRefusal())
        co_return SaveOutcome{.message = *refusal};

    // Busy until the dialog closes after a sale; the dialog shows a failure's text itself.
    const core::SaveBusy busy{.set =
                                  [self](bool on) {
                                      self->m_saving = on;
                                      self->notifyListeners();
                                  },
                              .keepOnSuccess = true};
    // Filled by the failure callback through a reference. It lives in this coroutine's frame, next
    // to the task that writes to it.
    QString failureText;
    const core::SaveFailure failure{
        .show = [&failureText](const QString &text) { failureText = text; }};
    // The request, the member id and the key are captured by value at this point, so edits made
    // while the save runs do not reach it.
    auto saving = core::awaitedSave(
        this, busy,
        [save = m_calls.save, sale = buildRequest(), userId = m_member.objectId(),
         key = m_idempotencyKey] { return save(sale, userId, key); },
        failure);
    const bool saved = (co_await std::move(saving)).has_value();
    // The notifier may have been destroyed during the wait, so no member may be touched before
    // this test.
    if (!self)
        co_return SaveOutcome{};
    // The key is kept after a failure, so another try from this dialog carries the same key and
    // can be recognised as a repeat of the same sale.
    if (!saved)
        co_return SaveOutcome{.message = failureText};
    // The next sale from this dialog would be another one.
    m_idempotencyKey = ::core::ApiRequest::newIdempotencyKey();
    notifyListeners();
    co_return SaveOutcome{.saved = true, .message = Lang::txt(QStringLiteral("paket_tanimlandi"))};
}

} // namespace abonelik
