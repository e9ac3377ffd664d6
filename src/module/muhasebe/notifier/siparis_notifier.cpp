/*
 * Fills, checks and sends the state of an order form, for a new order and for the edit of a stored
 * one. Branch lists and the stored order arrive through awaited calls that share one request
 * counter, so an answer overtaken by a newer call is dropped. Setters write the state and record
 * which header keys the user touched. A save or update first asks for a refusal key, then builds a
 * body from the state and sends it through one common helper. For an edit, the stored order must
 * be applied before the user's changes, because applying it clears the record of touched keys.
 */
#include "module/muhasebe/notifier/siparis_notifier.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "module/stock/public/stock_units.h"

#include <QUuid>

namespace muhasebe {

namespace {

// The five texts from here to kOrderKayitAdi serve twice: as field names in the stored order and
// as entries of m_loadedKeys and m_setKeys. Both uses must keep the same spelling, or an update
// would leave out a value it should send.
const QString kOrderKur = QStringLiteral("kur");
const QString kOrderKurAlisSatis = QStringLiteral("kurAlisSatis");
const QString kOrderStokDurumu = QStringLiteral("stokDurumu");
const QString kOrderStopajOrani = QStringLiteral("stopajOrani");
const QString kOrderKayitAdi = QStringLiteral("kayitAdi");
// Local time without an offset. tarihText is kept in this form and kayit sends the text unchanged.
const QString kOrderDateText = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

// A value that is not an array gives an empty list, and elements that are not objects are dropped,
// so callers need no checks for absent lists.
QList<QJsonObject> orderObjects(const QJsonValue &list)
{
    QList<QJsonObject> out;
    for (const QJsonValue &value : list.toArray())
        if (value.isObject())
            out.append(value.toObject());
    return out;
}

std::optional<QJsonObject> orderRecordById(const QList<QJsonObject> &records, const QJsonValue &id)
{
    const QString wanted = id.toString();
    // An id that is missing or not a text reads as "". Without this return it would match the
    // first record that has no objectId, since that reads as "" too.
    if (wanted.isEmpty())
        return std::nullopt;
    for (const QJsonObject &record : records)
        if (record.value(QStringLiteral("objectId")).toString() == wanted)
            return record;
    return std::nullopt;
}

// None means there is no record at all; a record without an objectId gives an empty text instead.
std::optional<QString> orderIdOf(const std::optional<QJsonObject> &record)
{
    if (!record)
        return std::nullopt;
    return record->value(QStringLiteral("objectId")).toString();
}

// A server number or text ("32.5", 32.5, "32,5") as text the amount readers take.
QString storedNumberText(const QJsonValue &value)
{
    // Four decimals match the precision of Fixed4, and the fixed format avoids an exponent: 32.5
    // becomes "32.5000". A value that is neither number nor text ends as an empty text, which the
    // callers cover with a fallback.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', 4);
    return value.toString().trimmed();
}

// Never fails: a missing or unreadable amount becomes the default Money, so a caller cannot tell
// it from a stored default.
core::Money storedMoney(const QJsonValue &value)
{
    if (value.isDouble())
        return core::Money::fromDouble(value.toDouble()).value_or(core::Money{});
    return core::Money::parse(value.toString().trimmed()).value.value_or(core::Money{});
}

SatisOdeme orderWirePayment(const PaymentEntry &entry)
{
    // Only "nakit" is renamed, to "cash", and takes its account from kasa. Other types keep their
    // name and take hesap, so "kk" goes out as "kk" with the id of hesap. A payment without an
    // account is sent with an empty id.
    const bool cash = entry.type == QLatin1String("nakit");
    const std::optional<QJsonObject> &account = cash ? entry.kasa : entry.hesap;
    return {cash ? QStringLiteral("cash") : entry.type, entry.meblag,
            account ? account->value(QStringLiteral("objectId")).toString() : QString()};
}

} // namespace

SiparisNotifier::SiparisNotifier(QObject *parent)
    : FisFaturaParentNotifier(parent)
{
    // Keeps the order of departmanKeys, which matters because init chooses the first entry. The
    // labels are translated here once, in the language active at construction.
    for (const QString &key : departmanKeys())
        departmanlar.append({key, core::Lang::txt(key)});
    for (const char *source : {"nakit", "kk", "eft"})
        odemeKaynaklari.append(
            {QString::fromLatin1(source), core::Lang::txt(QString::fromLatin1(source))});
}

const QStringList &SiparisNotifier::departmanKeys()
{
    static const QStringList keys{QStringLiteral("muhasebe"), QStringLiteral("market"),
                                  QStringLiteral("otomat"),   QStringLiteral("gym"),
                                  QStringLiteral("credit"),   QStringLiteral("direct")};
    return keys;
}

// Relies on the constructor having filled departmanlar, as first() needs a non-empty list. Calling
// it without a customer leaves cari and musteriSabit as they are.
void SiparisNotifier::init(std::optional<QJsonObject> customer, FaturaType direction)
{
    evrakTipi = direction;
    departman = departmanlar.first();
    // init can run more than once on the same object, since applyOrderData calls it on each load;
    // without the clear the types would be listed twice.
    documentTypes.clear();
    for (DocumentType type : {DocumentType::order, DocumentType::retail, DocumentType::paper,
                              DocumentType::eArchive, DocumentType::eInvoice}) {
        const QString name = documentTypeName(type);
        // The label keys are "dc_order", "dc_retail", ... (each in the catalogues).
        const QString labelKey = QStringLiteral("dc_") + name;
        documentTypes.append({name, core::Lang::txt(labelKey)});
    }
    tarihText = QDateTime::currentDateTime().toString(kOrderDateText);
    if (customer) {
        cari = std::move(customer);
        musteriSabit = true;
    }
}

QCoro::Task<> SiparisNotifier::fetch()
{
    // With no branch there is no request whose end would switch loading off, so it is done here.
    if (!seciliSube) {
        setLoadingStatus(false);
        co_return;
    }
    QCoro::Task<> preparing = setSelectedBranch(*seciliSube);
    co_await std::move(preparing);
}

void SiparisNotifier::takeBranchLists(const QJsonObject &result)
{
    // Turns one named list of the reply into server records; a list the reply lacks comes out
    // empty.
    const auto records = [&](const char *key) {
        QList<core::ServerRecord> list;
        for (const QJsonObject &item : orderObjects(result.value(QString::fromLatin1(key))))
            list.append(core::ServerRecord::fromJson(item));
        return list;
    };
    kasaBankaModel.init(records("bankalar"), records("hesaplar"), records("kasalar"),
                        [this] { notifyListeners(); });
    projeler = orderObjects(result.value(QStringLiteral("projeler")));
    siparisDurumlari = orderObjects(result.value(QStringLiteral("siparisDurumlari")));
    satisTemsilcileri = orderObjects(result.value(QStringLiteral("satisTemsilcileri")));
    takeOnceLoadedLists(result);
}

// The branch is taken by value so that it lives in the coroutine across the wait; fetch and
// retryPreparation pass the content of seciliSube, which is assigned in the first step. That
// assignment comes before the request, so a failed preparation can be retried for the same branch.
QCoro::Task<> SiparisNotifier::setSelectedBranch(QJsonObject branch)
{
    seciliSube = branch;
    setLoadingStatus(true);
    const quint64 request = m_preparations.next();
    const QString branchId = branch.value(QStringLiteral("objectId")).toString();
    SiparisApi *api = &m_api;
    // Direction and branch id are read before the wait, so the request does not depend on later
    // changes to the state.
    const bool purchase = isMasraf();
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_preparations, request, [api, branchId, purchase] {
            return purchase ? api->alimHazirla(branchId) : api->satisHazirla(branchId);
        });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // If branch A is chosen and then B, a late answer for A stops here. It must not touch the
    // lists, the error or the loading state, which belong to the request for B by then.
    if (!outcome.latest)
        co_return;
    if (outcome.ok()) {
        m_preparationError.reset();
        takeBranchLists(outcome.result.result.toObject());
    } else {
        m_preparationError = outcome.failureNotice();
    }
    finishPreparation();
}

// Unlike fetch, this leaves the loading flag alone when no branch is selected.
QCoro::Task<> SiparisNotifier::retryPreparation()
{
    if (!seciliSube)
        co_return;
    QCoro::Task<> preparing = setSelectedBranch(*seciliSube);
    co_await std::move(preparing);
}

bool SiparisNotifier::hasFaturaError() const
{
    // Lines added in the editor have no stored record and are skipped. With 120.00 already
    // invoiced, a line total lowered to 100.00 is an error, while exactly 120.00 passes. An
    // unreadable total is compared as the default Money.
    for (const FisFaturaItemModel &line : satirlar) {
        if (!line.kayit)
            continue;
        const core::Money invoiced =
            storedMoney(line.kayit->value(QStringLiteral("faturalanmisToplamTutar")));
        const core::Money current =
            core::Money::parse(line.toplamText.trimmed()).value.value_or(core::Money{});
        if (invoiced > current)
            return true;
    }
    return false;
}

void SiparisNotifier::setStokDurumu(const QString &status)
{
    stokDurumu = status;
    // Recording the key makes an update send the status even if the stored order had none.
    m_setKeys.insert(kOrderStokDurumu);
    notifyListeners();
}

void SiparisNotifier::kurSec(const QString &side)
{
    // Every side other than "satis" is taken as "alis". dovizSec passes kurAlisSatis itself as the
    // argument; the conditional yields a copy, so the assignment does not disturb it.
    kurAlisSatis = side == QLatin1String("satis") ? side : QStringLiteral("alis");
    m_setKeys.insert(kOrderKurAlisSatis);
    if (seciliDoviz) {
        const QString key = kurAlisSatis == QLatin1String("satis")
                                ? QStringLiteral("satisExchangeRate")
                                : QStringLiteral("exchangeRate");
        // The rate may be a number or a text. An unreadable one empties kurText but still marks
        // the key as set, so both refusal checks then stop the order. Without a chosen currency
        // only the side is recorded.
        const QJsonValue value = seciliDoviz->value(key);
        const std::optional<Fixed4> rate = value.isDouble() ? Fixed4::fromDouble(value.toDouble())
                                                            : Fixed4::parse(value.toString());
        kurText = rate ? rate->toTurkish(2) : QString();
        m_setKeys.insert(kOrderKur);
    }
    notifyListeners();
}

void SiparisNotifier::dovizSec(const QJsonObject &currency)
{
    seciliDoviz = currency;
    // The main currency must return before kurSec, which would replace the "1" with whatever rate
    // the currency's record holds. The foreign path needs no notification of its own, because
    // kurSec ends with one.
    if (currency.value(QStringLiteral("mainCurrency")).toBool(false)) {
        kurText = QStringLiteral("1");
        kurAlisSatis = QStringLiteral("alis");
        m_setKeys.insert(kOrderKurAlisSatis);
        m_setKeys.insert(kOrderKur);
        changeSabitIndirimName();
        notifyListeners();
        return;
    }
    changeSabitIndirimName();
    // The rate follows the side already chosen; lines and totals are not converted.
    kurSec(kurAlisSatis);
}

void SiparisNotifier::setStopajOrani(const QString &rateText)
{
    // Unreadable text counts as a rate of 0. The rate is stored before the recalculation so that
    // the new value is in place when it runs.
    stopajOrani = Fixed4::parse(rateText).value_or(Fixed4{});
    m_setKeys.insert(kOrderStopajOrani);
    calculateInvoice();
}

// Stores the text unchecked and does not notify listeners; kurDegeri judges it when the order is
// checked or built.
void SiparisNotifier::setKurText(const QString &text)
{
    kurText = text;
    m_setKeys.insert(kOrderKur);
}

void SiparisNotifier::setKayitAdi(const QString &name)
{
    kayitAdi = name;
    m_setKeys.insert(kOrderKayitAdi);
}

std::optional<Fixed4> SiparisNotifier::kurDegeri() const
{
    // The main currency wins over the typed text: with "35" left in kurText the result is still 1.
    // For other currencies "0" and "-3" give none, just like unreadable text.
    if (seciliDoviz && seciliDoviz->value(QStringLiteral("mainCurrency")).toBool(false))
        return Fixed4::fromInt(1);
    const std::optional<Fixed4> rate = Fixed4::parse(kurText.trimmed());
    if (!rate || *rate <= Fixed4{})
        return std::nullopt;
    return rate;
}

// The order of the checks decides which message the user sees first. The currency is tested before
// the rate so that a missing currency gets its own message.
std::optional<QString> SiparisNotifier::saveRefusal() const
{
    if (satirlar.isEmpty())
        return QStringLiteral("kalem_ekleyin");
    if (!cari)
        return QStringLiteral("musteri_secin");
    if (!departman)
        return QStringLiteral("departman_secin");
    if (!seciliDoviz)
        return QStringLiteral("siparis_doviz_secin");
    if (!kurDegeri())
        return QStringLiteral("siparis_kur_sifirdan_buyuk");
    if (totals().refusal)
        return lineRefusalKey(*totals().refusal);
    // Due dates matter only for sales, because kayit sends no instalments for a purchase.
    if (!isMasraf())
        for (const InstalmentEntry &instalment : taksitler)
            if (!instalment.vadeTarih.isValid())
                return QStringLiteral("siparis_taksit_vadesiz");
    return std::nullopt;
}

// Checks nothing itself, so run saveRefusal or updateRefusal first. A missing branch or currency
// goes in as an empty text, whereas customer, project, status and representative stay unset.
SiparisKaydi SiparisNotifier::kayit() const
{
    SiparisKaydi kayit;
    kayit.branch = orderIdOf(seciliSube).value_or(QString());
    kayit.cariId = orderIdOf(cari);
    if (departman)
        kayit.departman = departman->id;
    if (selectedDocumentType)
        kayit.documentType = selectedDocumentType->id;
    kayit.doviz = orderIdOf(seciliDoviz).value_or(QString());
    kayit.faturaNo = faturaNo;
    for (const PaymentEntry &payment : tahsilatlar)
        kayit.payments.append(orderWirePayment(payment));
    if (!isMasraf())
        kayit.installments = taksitler;
    QJsonArray lines;
    for (const FisFaturaItemModel &line : satirlar)
        lines.append(line.toJson().toObject());
    kayit.kalemler = lines;
    kayit.kayitAdi = kayitAdi;
    // The fallback 0 is not meant to be sent: saveRefusal stops a save without a rate, and an
    // update either is refused or has the field removed by guncellemeKaydi.
    kayit.kur = kurDegeri().value_or(Fixed4{});
    kayit.kurAlisSatis = kurAlisSatis;
    kayit.stokDurumu = stokDurumu;
    kayit.stopajOrani = stopajOrani.toDouble();
    kayit.projeId = orderIdOf(secilenProje);
    kayit.siparisDurumu = orderIdOf(secilenSiparisDurumu);
    kayit.temsilciId = orderIdOf(secilenTemsilci);
    kayit.tarih = tarihText;
    kayit.usedCredit = isMasraf() ? core::Money{} : kullanilanKredi;
    return kayit;
}

namespace {

// Common path of save and update. The result is built from the outcome alone, so the caller gets
// it even if the owner was destroyed during the wait.
QCoro::Task<SiparisSonucu> sendOrderCall(FisFaturaParentNotifier *owner,
                                         std::function<QCoro::Task<core::RestResult>()> call)
{
    owner->setLoadingStatus(true);
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(owner, std::move(call));
    const core::CallOutcome outcome = co_await std::move(waiting);
    SiparisSonucu sonuc;
    if (outcome.ok()) {
        // Assigning the text sets the optional even when the reply has no objectId, so ok()
        // follows the success of the call and not the content of the reply.
        sonuc.objectId =
            outcome.result.result.toObject().value(QStringLiteral("objectId")).toString();
    } else {
        sonuc.message = outcome.failureNotice();
    }
    // The owner may be gone after the wait and must not be touched before this test. The
    // idempotency key is renewed only after a success: a retry after a failure repeats the old
    // key, which lets the server recognise the same order, while the next order gets a new one.
    if (outcome.ownerAlive) {
        if (sonuc.ok())
            owner->renewIdempotencyKey();
        owner->setLoadingStatus(false);
    }
    co_return sonuc;
}

} // namespace

std::function<QCoro::Task<core::RestResult>()> SiparisNotifier::kayitCagrisi() const
{
    // The callable shares ownership of this client and holds copies of the body and direction. It
    // can therefore run after the editor is gone, and later edits do not alter it. The idempotency
    // key is also fixed here, so build a new callable for each attempt.
    auto api = std::make_shared<SiparisApi>();
    api->setIdempotencyKey(idempotencyKey());
    const SiparisKaydi body = kayit();
    const bool purchase = isMasraf();
    return
        [api, body, purchase] { return purchase ? api->alisKaydet(body) : api->satisKaydet(body); };
}

QCoro::Task<SiparisSonucu> SiparisNotifier::kaydet()
{
    // A refusal returns before the loading flag is set or anything is sent; the result has no
    // objectId, so ok() is false.
    if (const std::optional<QString> refusal = saveRefusal())
        co_return SiparisSonucu{std::nullopt, core::Lang::txt(*refusal)};
    // The call is made outside the awaited expression: a temporary there would be destroyed
    // twice by the compiler's coroutine lowering.
    QCoro::Task<SiparisSonucu> sending = sendOrderCall(this, kayitCagrisi());
    const SiparisSonucu sonuc = co_await std::move(sending);
    co_return sonuc;
}

SiparisDuzenleNotifier::SiparisDuzenleNotifier(QObject *parent)
    : SiparisNotifier(parent)
{}

QCoro::Task<> SiparisDuzenleNotifier::loadOrderData()
{
    setLoadingStatus(true);
    const QString id = siparisId.value_or(QString());
    SiparisApi *api = &m_api;
    // Uses the same counter as setSelectedBranch, so of an order load and a branch selection that
    // overlap, only the one started last takes effect.
    const quint64 request = m_preparations.next();
    QCoro::Task<core::CallOutcome> waiting = core::awaitLatestCall(
        this, m_preparations, request, [api, id] { return api->siparisDuzenlemeHazirla(id); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.latest)
        co_return;
    if (!outcome.ok()) {
        // Without the stored order there is no direction, so no line may be added: the page
        // shows the failure with a retry in place of the form.
        m_loadError = outcome.failureNotice();
        setLoadingStatus(false);
        co_return;
    }
    m_loadError.reset();
    // The state is filled before loading ends, so the form is not shown as ready with half of the
    // order in it.
    applyOrderData(outcome.result.result.toObject());
    setLoadingStatus(false);
}

void SiparisDuzenleNotifier::applyOrderData(const QJsonObject &result)
{
    const QJsonObject order = result.value(QStringLiteral("order")).toObject();
    siparis = order;
    // Only "in" makes a purchase; any other or missing direction is a sale. This comes first
    // because init and the lines built in loadLines take the direction from evrakTipi.
    evrakTipi = order.value(QStringLiteral("direction")).toString() == QLatin1String("in")
                    ? FaturaType::alis
                    : FaturaType::satis;
    // init writes today's date, the first department and fresh document types, so it has to run
    // before the stored values are read. The department is then cleared: an order with an unknown
    // type ends with none, and updateRefusal asks for one.
    init(std::nullopt, evrakTipi);
    departman.reset();
    selectedDocumentType = documentTypes.first();
    for (const SDropDownModel &type : documentTypes)
        if (type.id == order.value(QStringLiteral("documentType")).toString())
            selectedDocumentType = type;
    // The stored instant is shown in local time. An unreadable date leaves the text empty, so that
    // the current time set by init does not pass for the order's date.
    const QDateTime when =
        QDateTime::fromString(order.value(QStringLiteral("tarih")).toString(), Qt::ISODateWithMs);
    tarihText = when.isValid() ? when.toLocalTime().toString(kOrderDateText) : QString();
    if (order.value(QStringLiteral("customer")).isObject()) {
        cari = order.value(QStringLiteral("customer")).toObject();
        musteriSabit = true;
    }
    orderItems = orderObjects(result.value(QStringLiteral("orderItems")));
    // An order of a branch the user does not work in stays without one: the form then says so.
    if (const auto branch = orderRecordById(subeler, order.value(QStringLiteral("branchId"))))
        seciliSube = branch;
    // Must precede the lookups of status, project and representative, which search the lists
    // filled here.
    takeBranchLists(result);
    secilenSiparisDurumu =
        orderRecordById(siparisDurumlari, order.value(QStringLiteral("siparisDurumId")));
    secilenProje = orderRecordById(projeler, order.value(QStringLiteral("projeId")));
    secilenTemsilci =
        orderRecordById(satisTemsilcileri, order.value(QStringLiteral("satisTemsilciId")));
    for (const SDropDownModel &choice : departmanlar)
        if (choice.id == order.value(QStringLiteral("type")).toString())
            departman = choice;
    faturaNo = order.value(QStringLiteral("faturaNo")).toString();
    // The stored header values the update sends back unless the user changes them.
    m_loadedKeys.clear();
    m_setKeys.clear();
    // The fields are written directly and not through the setters, which would mark the keys as
    // changed by the user. Four decimals are kept, so a stored 32.5 shows as "32,5000" and a rate
    // such as 32.4567 is not shortened.
    if (order.contains(kOrderKur))
        kurText =
            Fixed4::parse(storedNumberText(order.value(kOrderKur))).value_or(Fixed4{}).toTurkish(4);
    if (order.contains(kOrderKurAlisSatis))
        kurAlisSatis = order.value(kOrderKurAlisSatis).toString(QStringLiteral("alis"));
    if (order.contains(kOrderStokDurumu))
        stokDurumu = order.value(kOrderStokDurumu).toString(QStringLiteral("aktif"));
    if (order.contains(kOrderStopajOrani))
        stopajOrani =
            Fixed4::parse(storedNumberText(order.value(kOrderStopajOrani))).value_or(Fixed4{});
    if (order.contains(kOrderKayitAdi))
        kayitAdi = order.value(kOrderKayitAdi).toString();
    for (const QString &key :
         {kOrderKur, kOrderKurAlisSatis, kOrderStokDurumu, kOrderStopajOrani, kOrderKayitAdi})
        if (order.contains(key))
            m_loadedKeys.insert(key);
    // The main currency is the default; the order's own currency replaces it below when it is in
    // the list.
    for (const QJsonObject &currency : dovizler)
        if (currency.value(QStringLiteral("mainCurrency")).toBool(false)) {
            seciliDoviz = currency;
            anaDoviz = currency;
            break;
        }
    if (const auto currency = orderRecordById(dovizler, order.value(QStringLiteral("currency"))))
        seciliDoviz = currency;
    // Has to be found before loadLines, which copies it into each line.
    for (const SDropDownModel &kind : indirimTurleri)
        if (kind.id == QLatin1String("sabit"))
            sabitIndirimTuru = kind;
    if (seciliDoviz)
        changeSabitIndirimName();
    loadLines(orderItems);
    // An order without lines still opens with one line to fill in.
    if (satirlar.isEmpty())
        addSatir();
    else
        calculateInvoice();
}

void SiparisDuzenleNotifier::loadLines(const QList<QJsonObject> &items)
{
    satirlar.clear();
    satirlar.reserve(items.size());
    for (const QJsonObject &item : items) {
        FisFaturaItemModel line(evrakTipi, QUuid::createUuid().toString(QUuid::WithoutBraces));
        // Keeping the stored item marks the line as an existing one, which hasFaturaError needs to
        // compare its invoiced amount.
        line.kayit = item;
        line.indirimTuru = sabitIndirimTuru;
        line.adet = Fixed4::parse(storedNumberText(item.value(QStringLiteral("amount"))))
                        .value_or(Fixed4{});
        line.adetText = line.adet.toTurkish(2);
        if (item.value(QStringLiteral("product")).isObject()) {
            QJsonObject product = item.value(QStringLiteral("product")).toObject();
            product.insert(QStringLiteral("__className"), QStringLiteral("Product"));
            line.model = StockSearchResultModel{
                product.value(QStringLiteral("productName")).toString(), product};
        } else {
            line.model =
                StockSearchResultModel{item.value(QStringLiteral("itemName")).toString(), {}};
        }
        if (item.contains(QStringLiteral("depoId"))) {
            // A depot missing from the list is added from the order's own data so that it can be
            // shown and chosen. A later line with the same depot then finds it by objectId and
            // adds no second entry.
            line.depo = orderRecordById(depolar, item.value(QStringLiteral("depoId")));
            if (!line.depo) {
                QJsonObject depo = item.value(QStringLiteral("depo")).toObject();
                depo.insert(QStringLiteral("__className"), QStringLiteral("Depolar"));
                depolar.append(depo);
                line.depo = depo;
            }
        }
        line.birim =
            stock::UnitEntity::getUnit(item.value(QStringLiteral("unitCode")).toString().toUpper())
                .toJson();
        const QString tax = storedNumberText(item.value(QStringLiteral("tax")));
        // Brings the rate to the form of the choice ids: a stored 20 becomes "20.0000", then 20.0,
        // then "20". Comparing the four-decimal text directly would miss the choice "20".
        // Unreadable text is used as it is.
        const QString taxId =
            Fixed4::parse(tax) ? QString::number(Fixed4::parse(tax)->toDouble()) : tax;
        for (const SDropDownModel &choice : vergiler)
            if (choice.id == taxId)
                line.vergi = choice;
        // A rate outside the list becomes a new choice, with its id as label, so the line keeps
        // its stored tax; further lines with that rate reuse it.
        if (!line.vergi) {
            vergiler.append({taxId, taxId});
            line.vergi = vergiler.last();
        }
        line.fiyat = Fixed4::parse(storedNumberText(item.value(QStringLiteral("birimTutar"))))
                         .value_or(Fixed4{});
        // The shown price is worked back from the stored total, after quantity, discount kind and
        // tax are set on the line, while fiyat keeps the stored unit price.
        const core::Money total = storedMoney(item.value(QStringLiteral("total")));
        line.toplamText = total.toString();
        line.fiyatText = line.calculateFromGenelToplam(total).toTurkish(4);
        satirlar.append(std::move(line));
    }
}

SiparisKaydi SiparisDuzenleNotifier::guncellemeKaydi() const
{
    SiparisKaydi body = kayit();
    body.payments.clear();
    body.installments.clear();
    body.usedCredit = core::Money{};
    // kayit fills all five fields, so the unsent ones are removed below. If the order held only
    // "stokDurumu" and the user calls setKayitAdi, the status and the name go out, but not the
    // rate, its side or the stopaj rate. Writing the public kayitAdi directly would not mark it;
    // use the setter.
    const auto sends = [this](const QString &key) {
        return m_loadedKeys.contains(key) || m_setKeys.contains(key);
    };
    if (!sends(kOrderKur))
        body.kur.reset();
    if (!sends(kOrderKurAlisSatis))
        body.kurAlisSatis.reset();
    if (!sends(kOrderStokDurumu))
        body.stokDurumu.reset();
    if (!sends(kOrderStopajOrani))
        body.stopajOrani.reset();
    if (!sends(kOrderKayitAdi))
        body.kayitAdi.reset();
    return body;
}

// Differs from saveRefusal in two ways: a line reduced below its invoiced amount is refused, and
// instalment dates are not checked because an update sends no instalments.
std::optional<QString> SiparisDuzenleNotifier::updateRefusal() const
{
    if (!cari)
        return QStringLiteral("musteri_secin");
    if (!departman)
        return QStringLiteral("departman_secin");
    if (satirlar.isEmpty())
        return QStringLiteral("kalem_ekleyin");
    if (hasFaturaError())
        return QStringLiteral("satirdan_kucuk_kalem_var");
    if (!seciliDoviz)
        return QStringLiteral("siparis_doviz_secin");
    // A rate the stored order never held stays the server's; one that is sent must be above 0.
    if ((m_loadedKeys.contains(kOrderKur) || m_setKeys.contains(kOrderKur)) && !kurDegeri())
        return QStringLiteral("siparis_kur_sifirdan_buyuk");
    if (totals().refusal)
        return lineRefusalKey(*totals().refusal);
    return std::nullopt;
}

QCoro::Task<SiparisSonucu> SiparisDuzenleNotifier::guncelle()
{
    if (const std::optional<QString> refusal = updateRefusal())
        co_return SiparisSonucu{std::nullopt, core::Lang::txt(*refusal)};
    QCoro::Task<SiparisSonucu> sending = sendOrderCall(this, guncellemeCagrisi());
    const SiparisSonucu sonuc = co_await std::move(sending);
    co_return sonuc;
}

// Client, id and body are owned by the callable, for the same reasons as in kayitCagrisi. Call
// updateRefusal first, as guncelle does; nothing is checked here.
std::function<QCoro::Task<core::RestResult>()> SiparisDuzenleNotifier::guncellemeCagrisi() const
{
    auto api = std::make_shared<SiparisApi>();
    api->setIdempotencyKey(idempotencyKey());
    const QString id = siparisId.value_or(QString());
    const SiparisKaydi body = guncellemeKaydi();
    return [api, id, body] { return api->siparisDuzenle(id, body); };
}

} // namespace muhasebe
