/*
 * Holds what the product form shows and turns it into the body of a save. A load runs `beginLoad`,
 * awaits the prepare request, reads the reply with `readPrepareLists` and ends in `finishLoad`; a
 * reply that is no longer the latest is dropped. The base class keeps the prices, VAT rate, lists
 * and selections common to both forms; the create form adds branches and warehouses, the edit form
 * fills the fields from a stored product. `payload()` gives a body or a refusal and refuses until
 * a load has succeeded. `saveCall` then wraps that body into a function that sends it.
 */
#include "module/stock/model/stock_form_state.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/money/money.h"
#include "module/stock/stock_module.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcStockForm, "stravon.stock.form")

namespace stock {

using core::Lang;
using core::RestResult;
using core::ServerRecord;

namespace {

// Console lines go through plain functions: a logging macro inside a coroutine frame trips
// GCC's subobject-linkage warning.
void srFormWarn(const QString &line)
{
    // `noquote` prints the text as it is; `QDebug` would otherwise put a `QString` in quotes and
    // escape parts of it.
    qCWarning(lcStockForm).noquote() << line;
}

// Takes the place of a call that was not supplied. The load or save then ends with an ordinary
// failed result, where calling an empty `std::function` would throw.
QCoro::Task<RestResult> srUnwiredCall()
{
    co_return RestResult::failure(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
}

// A record's identifier as a payload value: null for no record.
QJsonValue srIdOrNull(const std::optional<ServerRecord> &record)
{
    // An explicit null keeps the key in the body. An undefined value would not do: inserting one
    // into a `QJsonObject` removes the key.
    return record ? QJsonValue(record->objectId()) : QJsonValue(QJsonValue::Null);
}

// A number as the server's shortest form ("12", "12.5"); a text as it is.
QString srNumberText(const QJsonValue &value, const QString &missing)
{
    if (value.isString())
        return value.toString();
    // The 'f' format never switches to an exponent, so 1000000 stays "1000000" and does not become
    // "1e+06".
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    // Reached for null, undefined, booleans, arrays and objects; the caller decides whether that
    // shows as empty or as "0".
    return missing;
}

// A stored price as the form shows it: the server's shortest form ("118", "12.5", a text as
// stored) when the money parser reads it, else the amount to the nearest kuruş ("84.75" for a
// stored 84.7457627...), so that opening and saving a product is not refused for digits the
// user never typed.
QString srPriceText(const QJsonValue &value)
{
    // A product without a stored price shows "0", not an empty field.
    const QString shown = srNumberText(value, QStringLiteral("0"));
    if (core::Money::parse(shown).ok())
        return shown;
    bool isNumber = false;
    // `isNumber` is set only for a text; for a JSON number it stays false, which is why the next
    // condition asks for the type again. A text that is no number is shown as stored.
    const double amount = value.isDouble() ? value.toDouble() : shown.trimmed().toDouble(&isNumber);
    if (!value.isDouble() && !isNumber)
        return shown;
    // When the amount cannot be held as money, the unrounded text is shown.
    const std::optional<core::Money> rounded = core::Money::fromDouble(amount);
    return rounded ? priceText(*rounded) : shown;
}

// The identifier a product field carries: the text itself, or the "objectId" of a nested record.
QString srIdOf(const QJsonValue &value)
{
    // A nested record without "objectId" gives an empty text, which `findRecord` treats as no
    // record.
    if (value.isObject())
        return value.toObject().value(QLatin1String("objectId")).toString();
    // Without this case a numeric identifier would be lost, as `toString` gives an empty text for
    // a number: 12 becomes "12".
    if (value.isDouble())
        return srNumberText(value, QString());
    return value.toString();
}

// A record in the form the client object model writes it into a JSON text: its class under
// "className" and every field ("objectId", "createdAt", "updatedAt" among them).
QJsonObject srModelJson(const ServerRecord &record)
{
    // Works on a copy of the fields, so the record itself keeps "__className" and can be written
    // again.
    QJsonObject json = record.fields();
    json.remove(QLatin1String("__className"));
    json.insert(QLatin1String("className"), record.className());
    return json;
}

// The branch and warehouse lists travel as a JSON text inside the JSON body, not as nested arrays.
// An empty list becomes "[]".
QString srJsonText(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// The first two members name the refused payload key and the branch concerned. Both are empty
// here, since the refusal is about the form as a whole.
StockSaveRefusal srNotLoadedRefusal()
{
    return {QString(), QString(), Lang::txt(QStringLiteral("stok_form_yuklenemedi"))};
}

// The body stays empty next to a refusal, so nothing half-built can be sent.
StockPayload srRefused(StockSaveRefusal refusal)
{
    StockPayload payload;
    payload.refusal = std::move(refusal);
    return payload;
}

// Fields the form itself sets on the branch and warehouse records: a switch, the typed branch
// price and the typed opening count. `srModelJson` writes all fields of a record, so these names
// reach the server and must not be changed on their own.
const QLatin1StringView kSrSubeOzelFiyat{"subeOzelFiyat"};
const QLatin1StringView kSrSubeOzelFiyatDeger{"subeOzelFiyatDeger"};
const QLatin1StringView kSrBaslangicStok{"baslangicStokAdeti"};

} // namespace

// --- module lists -------------------------------------------------------------------------------

StockModuleLists StockModuleLists::registered()
{
    // Without a registered stock module both lists are empty: the form offers no extra product
    // types and sends no module names.
    if (const auto *module = core::ModuleManager::getModule<StockModule>())
        return {module->extraProductTypes(), module->usingModules()};
    return {};
}

// --- shared state -------------------------------------------------------------------------------

StockFormState::StockFormState(Calls calls, StockModuleLists moduleLists, QObject *parent)
    : core::BaseNotifier(parent)
    , m_calls(std::move(calls))
    , m_moduleLists(std::move(moduleLists))
{
    // Fills the gaps once at construction, so that the loading and saving code can use all four
    // calls without testing them.
    if (!m_calls.getCreateStockPrepare)
        m_calls.getCreateStockPrepare = [] { return srUnwiredCall(); };
    if (!m_calls.getEditStockPrepare)
        m_calls.getEditStockPrepare = [](QString) { return srUnwiredCall(); };
    if (!m_calls.createStock)
        m_calls.createStock = [](QJsonObject) { return srUnwiredCall(); };
    if (!m_calls.editStock)
        m_calls.editStock = [](QString, QJsonObject) { return srUnwiredCall(); };
}

StockFormState::~StockFormState() = default;

// Used as the load error both for a list entry and for the product itself when the class name is
// absent.
QString StockFormState::classNameMissingText()
{
    return QStringLiteral("item['__className'] is null. JSON verisinde sınıf adı eksik.");
}

// Built on first use and kept until the program ends, so the returned reference stays valid.
// Identifier and label are the same text. `setSelectedVat` accepts these rates alone, and
// `setValues` matches a stored rate against them.
const QList<widget::SDropDownModel> &StockFormState::vatRates()
{
    static const QList<widget::SDropDownModel> rates = [] {
        QList<widget::SDropDownModel> list;
        for (const char *rate : {"0", "1", "8", "10", "18", "20"})
            list.append({QString::fromLatin1(rate), QString::fromLatin1(rate)});
        return list;
    }();
    return rates;
}

void StockFormState::priceEdited(PriceField field, const QString &text)
{
    // The typed text has to be stored first, because the calculation reads the edited price out of
    // `m_prices`.
    m_prices[field] = text;
    // The `stock::` prefix is needed: inside the class the plain name finds the member function
    // with the same name.
    m_prices = stock::hesaplaFiyatlar(vatPercent(), priceChangeOf(field), m_prices);
    notifyListeners();
}

// Recalculates from the price or rate named by `key`. An unknown key leaves the prices alone, but
// listeners are notified all the same.
void StockFormState::hesaplaFiyatlar(const QString &key)
{
    if (const std::optional<PriceChange> change = priceChangeFromKey(key))
        m_prices = stock::hesaplaFiyatlar(vatPercent(), *change, m_prices);
    notifyListeners();
}

// A rate that cannot be read as a whole number counts as 0, so the calculation always gets a
// number.
int StockFormState::vatPercent() const
{
    bool ok = false;
    const int percent = m_selectedVat.toInt(&ok);
    return ok ? percent : 0;
}

void StockFormState::setSelectedVat(const QString &id)
{
    const QList<widget::SDropDownModel> &rates = vatRates();
    const bool known =
        std::any_of(rates.cbegin(), rates.cend(),
                    [&id](const widget::SDropDownModel &rate) { return rate.objectId == id; });
    // A rate outside the list changes nothing and notifies nobody.
    if (!known)
        return;
    // Set before the recalculation, which reads the rate through `vatPercent()`. `hesaplaFiyatlar`
    // also does the notifying.
    m_selectedVat = id;
    hesaplaFiyatlar(QStringLiteral("kdv"));
}

// Returns a copy of the first match. An empty identifier finds nothing, even if a record in the
// list has an empty one, so a missing reference never selects such a record.
std::optional<ServerRecord> StockFormState::findRecord(const QList<ServerRecord> &records,
                                                       const QString &objectId)
{
    if (objectId.isEmpty())
        return std::nullopt;
    for (const ServerRecord &record : records) {
        if (record.objectId() == objectId)
            return record;
    }
    return std::nullopt;
}

// An empty or unknown identifier clears the category; this is how the selection is taken back.
void StockFormState::setSelectedCategory(const QString &objectId)
{
    m_selectedCategory = findRecord(m_categories, objectId);
    notifyListeners();
}

// Unlike the category, the unit cannot be cleared here: an unknown identifier keeps the present
// one and notifies nobody.
void StockFormState::setSelectedUnit(const QString &objectId)
{
    if (std::optional<ServerRecord> unit = findRecord(m_units, objectId)) {
        m_selectedUnit = std::move(unit);
        notifyListeners();
    }
}

// Purchase and sale currency start out equal after a load but are chosen independently afterwards,
// from the same list.
void StockFormState::setPurchaseCurrency(const QString &objectId)
{
    if (std::optional<ServerRecord> currency = findRecord(m_currencies, objectId)) {
        m_purchaseCurrency = std::move(currency);
        notifyListeners();
    }
}

void StockFormState::setSaleCurrency(const QString &objectId)
{
    if (std::optional<ServerRecord> currency = findRecord(m_currencies, objectId)) {
        m_saleCurrency = std::move(currency);
        notifyListeners();
    }
}

void StockFormState::setStockTracking(bool on)
{
    m_stockTracking = on;
    notifyListeners();
}

// Any type other than these two, extra types from modules included, shows the section.
bool StockFormState::showsStockSection() const
{
    return m_productType != QLatin1StringView("hizmet") &&
           m_productType != QLatin1StringView("abonelik");
}

// Starts a load: takes a new request number and puts prices, rate, lists and selections back to
// their starting values. With `m_loaded` false, `commonPayload` refuses until the load has ended
// well. The typed name and codes are not touched here, so a name given through `init` survives.
// The caller passes the returned number on to `awaitLatestCall`.
quint64 StockFormState::beginLoad()
{
    const quint64 request = m_loads.next();
    for (PriceField field : {PriceField::PurchaseExcl, PriceField::SaleIncl,
                             PriceField::PurchaseIncl, PriceField::SaleExcl})
        m_prices[field] = QStringLiteral("0");
    m_selectedVat = defaultVat();
    m_categories.clear();
    m_currencies.clear();
    m_units.clear();
    m_selectedCategory.reset();
    m_purchaseCurrency.reset();
    m_saleCurrency.reset();
    m_selectedUnit.reset();
    m_loadError.reset();
    m_loaded = false;
    setLoadingStatus(true);
    return request;
}

// Reads each named array of the reply into the list paired with it, then picks the default unit
// and currency. Returns false, with `m_loadError` set, at the first entry without a class name. A
// key that is absent or holds no array gives an empty list and is no error.
bool StockFormState::readPrepareLists(const QJsonObject &result,
                                      const QList<std::pair<QString, QList<ServerRecord> *>> &keys)
{
    // Read everything first: a reply with one unnamed entry fills no list at all.
    QList<QList<ServerRecord>> lists;
    for (const auto &list : keys) {
        QList<ServerRecord> records;
        const QJsonArray entries = result.value(list.first).toArray();
        for (const auto &entry : entries) {
            // An entry that is not an object turns into an empty one and so fails the class name
            // check as well.
            const QJsonObject object = entry.toObject();
            if (object.value(QLatin1String("__className")).toString().isEmpty()) {
                m_loadError = classNameMissingText();
                return false;
            }
            records.append(ServerRecord::fromJson(object));
        }
        lists.append(std::move(records));
    }
    // `lists` was filled in the order of `keys`, so the same index joins a list to its target.
    // Nothing can fail from here on.
    for (qsizetype i = 0; i < keys.size(); ++i)
        *keys.at(i).second = std::move(lists[i]);

    // The first unit marked "primary" wins; with none marked, the selection stays empty as
    // `beginLoad` left it.
    for (const ServerRecord &unit : std::as_const(m_units)) {
        if (unit.get(QStringLiteral("primary")).toBool()) {
            m_selectedUnit = unit;
            break;
        }
    }
    std::optional<ServerRecord> currency;
    // A single currency is taken even without the mark. Among several the first with
    // "mainCurrency" is taken, and with none marked both selections stay empty.
    if (m_currencies.size() == 1) {
        currency = m_currencies.first();
    } else {
        for (const ServerRecord &candidate : std::as_const(m_currencies)) {
            if (candidate.get(QStringLiteral("mainCurrency")).toBool()) {
                currency = candidate;
                break;
            }
        }
    }
    m_purchaseCurrency = currency;
    m_saleCurrency = currency;
    return true;
}

// Ends a load, good or bad. Success is judged by `m_loadError` and not by the argument, so an
// error set earlier by `readPrepareLists` still counts when none is passed.
void StockFormState::finishLoad(std::optional<QString> error)
{
    if (error) {
        m_loadError = std::move(error);
        srFormWarn(QStringLiteral("Ürün formu yüklenemedi: ") + *m_loadError);
    }
    m_loaded = !m_loadError.has_value();
    setLoadingStatus(false);
}

// Builds the part of the body both forms share, or refuses with the first price that cannot be
// read. A field without a selection is sent as null, so the set of keys does not depend on what
// was chosen.
StockPayload StockFormState::commonPayload() const
{
    if (!m_loaded)
        return srRefused(srNotLoadedRefusal());

    QJsonObject body;
    // The rate goes out as the text of the list entry, "18" and not 18.
    body.insert(QStringLiteral("vergiOran"), m_selectedVat);
    body.insert(QStringLiteral("vergiDahilFiyatlar"), true);
    body.insert(QStringLiteral("urunAdi"), m_nameInput.trimmed());
    body.insert(QStringLiteral("stokKodu"), m_stockCodeInput.trimmed());
    body.insert(QStringLiteral("barkod"), m_barcodeInput.trimmed());
    body.insert(QStringLiteral("ozelKod"), m_privateCodeInput.trimmed());
    // In the order the form shows them, so the first refused price is the one highest up.
    for (PriceField field : {PriceField::PurchaseExcl, PriceField::SaleExcl,
                             PriceField::PurchaseIncl, PriceField::SaleIncl}) {
        // The four prices are parsed again here because `m_prices` holds texts as typed. An
        // unreadable one ends the build with its payload key and its label before the parser's
        // message.
        const core::MoneyParse read = core::Money::parse(m_prices[field]);
        if (!read.ok()) {
            return srRefused(
                {QString(pricePayloadKey(field)), QString(),
                 Lang::txt(QString(priceLabelKey(field))) + QStringLiteral(": ") + read.message()});
        }
        // Sent as a JSON number: a typed "12,5" goes out as 12.5.
        body.insert(QString(pricePayloadKey(field)), read.value->toDouble());
    }
    body.insert(QStringLiteral("kategoriId"), srIdOrNull(m_selectedCategory));
    // Null for a new product; `StockEditNotifier::payload` replaces it with the selected brand.
    body.insert(QStringLiteral("markaId"), QJsonValue(QJsonValue::Null));
    body.insert(QStringLiteral("alisKurId"), srIdOrNull(m_purchaseCurrency));
    body.insert(QStringLiteral("satisKurId"), srIdOrNull(m_saleCurrency));
    body.insert(QStringLiteral("urunTipiId"), m_productType);
    body.insert(QStringLiteral("stokTakip"), m_stockTracking);
    body.insert(QStringLiteral("unitCode"), srIdOrNull(m_selectedUnit));
    body.insert(QStringLiteral("tahakkukTurId"), m_accrualTypeInput.trimmed());
    StockPayload payload;
    payload.body = std::move(body);
    return payload;
}

// --- create -------------------------------------------------------------------------------------

StockCreateNotifier::StockCreateNotifier(Calls calls, StockModuleLists moduleLists, QObject *parent)
    : StockFormState(std::move(calls), std::move(moduleLists), parent)
{}

StockCreateNotifier::~StockCreateNotifier() = default;

// An empty name leaves the field as it is. Listeners are not notified.
void StockCreateNotifier::init(const QString &initialName)
{
    if (!initialName.isEmpty())
        m_nameInput = initialName;
}

// Replaces the branches and selects all of them. Earlier deselections are lost, and so are typed
// branch prices, as these are kept on the replaced records.
void StockCreateNotifier::setBranches(QList<ServerRecord> branches)
{
    m_branches = std::move(branches);
    m_selectedBranchIds.clear();
    for (const ServerRecord &branch : std::as_const(m_branches))
        m_selectedBranchIds.append(branch.objectId());
    notifyListeners();
}

QCoro::Task<> StockCreateNotifier::initNewProduct()
{
    // The notifier can be destroyed while the request is under way. The guarded pointer turns null
    // then, and it must be checked after the await before any member is touched.
    QPointer<StockCreateNotifier> self = this;
    m_usingModules = m_moduleLists.usingModules;
    // Each load starts again with all branches selected. The branch records stay as they are,
    // together with any price set on them.
    m_selectedBranchIds.clear();
    for (const ServerRecord &branch : std::as_const(m_branches))
        m_selectedBranchIds.append(branch.objectId());
    // Cleared here because `beginLoad` resets only what both forms share.
    m_warehouses.clear();
    const quint64 request = beginLoad();

    QCoro::Task<core::CallOutcome> call =
        core::awaitLatestCall(this, m_loads, request, m_calls.getCreateStockPrepare);
    const core::CallOutcome outcome = co_await std::move(call);
    // An outdated reply leaves without touching anything, not even the loading status: that now
    // belongs to the newer load.
    if (!self || !outcome.latest)
        co_return;
    if (!outcome.ok()) {
        finishLoad(outcome.failureNotice());
        co_return;
    }
    const QJsonObject result = outcome.result.result.toObject();
    // A reply with an unnamed entry sets the load error; a good one leaves none.
    readPrepareLists(result, {{QStringLiteral("categories"), &m_categories},
                              {QStringLiteral("currencyItems"), &m_currencies},
                              {QStringLiteral("units"), &m_units},
                              {QStringLiteral("depolar"), &m_warehouses}});
    finishLoad(m_loadError);
}

// Repeats the whole load: prices, rate and selections return to their defaults and typed opening
// counts go with the replaced warehouses, while the name and codes stay.
QCoro::Task<> StockCreateNotifier::reload()
{
    QCoro::Task<> loading = initNewProduct();
    co_await std::move(loading);
}

void StockCreateNotifier::setPageCode(const QString &code)
{
    m_pageCode = code;
    notifyListeners();
}

// Gives "0" for an unknown warehouse and for one where nothing has been typed yet.
QString StockCreateNotifier::initialStockText(const QString &warehouseId) const
{
    const std::optional<ServerRecord> warehouse = findRecord(m_warehouses, warehouseId);
    const QJsonValue value = warehouse ? warehouse->get(kSrBaslangicStok) : QJsonValue();
    return value.isString() ? value.toString() : QStringLiteral("0");
}

// Keeps the typed text on the warehouse record, from where `payload()` sends it. The text is not
// checked and listeners are not notified.
void StockCreateNotifier::setInitialStock(const QString &warehouseId, const QString &text)
{
    for (ServerRecord &warehouse : m_warehouses) {
        if (!warehouseId.isEmpty() && warehouse.objectId() == warehouseId)
            warehouse.set(kSrBaslangicStok, text);
    }
}

// The pointer leads into `m_branches` and is good only until that list changes, so callers use it
// at once and do not keep it.
ServerRecord *StockCreateNotifier::branchRecord(const QString &branchId)
{
    if (branchId.isEmpty())
        return nullptr;
    for (ServerRecord &branch : m_branches) {
        if (branch.objectId() == branchId)
            return &branch;
    }
    return nullptr;
}

const ServerRecord *StockCreateNotifier::branchRecord(const QString &branchId) const
{
    // Reuses the search above; the result is const again, so a const caller cannot change the
    // record through it.
    return const_cast<StockCreateNotifier *>(this)->branchRecord(branchId);
}

// Follows the order of selection, not that of the branch list: with A, B and C selected, taking A
// out and putting it back gives B, C, A. An identifier without a record is skipped.
QList<ServerRecord> StockCreateNotifier::selectedBranches() const
{
    QList<ServerRecord> selected;
    for (const QString &id : m_selectedBranchIds) {
        if (const ServerRecord *branch = branchRecord(id))
            selected.append(*branch);
    }
    return selected;
}

bool StockCreateNotifier::isBranchSelected(const QString &branchId) const
{
    return m_selectedBranchIds.contains(branchId);
}

void StockCreateNotifier::setBranchSelected(const QString &branchId, bool selected)
{
    if (!branchRecord(branchId))
        return;
    // Removing first, also when selecting, keeps an identifier from appearing twice, which would
    // send the branch twice.
    m_selectedBranchIds.removeAll(branchId);
    if (selected)
        m_selectedBranchIds.append(branchId);
    notifyListeners();
}

bool StockCreateNotifier::hasBranchPrice(const QString &branchId) const
{
    const ServerRecord *branch = branchRecord(branchId);
    return branch && branch->get(kSrSubeOzelFiyat).toBool();
}

// Switching the price off leaves the typed text on the record, so switching it on again brings the
// text back.
void StockCreateNotifier::setBranchPriceEnabled(const QString &branchId, bool enabled)
{
    if (ServerRecord *branch = branchRecord(branchId)) {
        branch->set(kSrSubeOzelFiyat, enabled);
        notifyListeners();
    }
}

QString StockCreateNotifier::branchPriceText(const QString &branchId) const
{
    const ServerRecord *branch = branchRecord(branchId);
    return branch ? branch->get(kSrSubeOzelFiyatDeger).toString() : QString();
}

// Stores the text as typed and does not notify; it is parsed in `payload()`, and only while the
// branch price is switched on.
void StockCreateNotifier::setBranchPriceText(const QString &branchId, const QString &text)
{
    if (ServerRecord *branch = branchRecord(branchId))
        branch->set(kSrSubeOzelFiyatDeger, text);
}

// Adds branches, warehouses and module names to the shared body. The shared checks come first, so
// a refused product price is reported before a refused branch price.
StockPayload StockCreateNotifier::payload() const
{
    StockPayload payload = commonPayload();
    if (!payload.ok())
        return payload;

    QJsonArray subeler;
    // Taken by value, because the price text is rewritten below for sending while the form goes on
    // showing what was typed.
    for (ServerRecord branch : selectedBranches()) {
        if (branch.get(kSrSubeOzelFiyat).toBool()) {
            const core::MoneyParse read =
                core::Money::parse(branch.get(kSrSubeOzelFiyatDeger).toString());
            if (!read.ok()) {
                const QString name = branch.get(QStringLiteral("branchName")).toString();
                // Carries the branch's identifier besides the key, as "subeler" alone would not
                // tell which branch's price was refused. The branch name leads the message for the
                // same reason.
                return srRefused({QStringLiteral("subeler"), branch.objectId(),
                                  name + QStringLiteral(" - ") +
                                      Lang::txt(QStringLiteral("vergi_dahil_sube_satis_fiyati")) +
                                      QStringLiteral(": ") + read.message()});
            }
            // The amount as read, in the plain form every reader agrees on ("12,5" → "12.50").
            branch.set(kSrSubeOzelFiyatDeger, priceText(*read.value));
        }
        subeler.append(srModelJson(branch));
    }
    QJsonArray depolar;
    // All warehouses are sent, also those without an opening count.
    for (const ServerRecord &warehouse : m_warehouses)
        depolar.append(srModelJson(warehouse));

    // A real JSON array, in contrast to the two lists below, which are inserted as JSON texts.
    payload.body.insert(QStringLiteral("usingModules"), QJsonArray::fromStringList(m_usingModules));
    payload.body.insert(QStringLiteral("subeler"), srJsonText(subeler));
    payload.body.insert(QStringLiteral("depolar"), srJsonText(depolar));
    return payload;
}

// The returned function owns copies of the call and the body, so it does not need the notifier to
// exist. It passes the body on without moving it out and can therefore be called again after a
// failed save.
std::function<QCoro::Task<RestResult>()> StockCreateNotifier::saveCall(QJsonObject body) const
{
    return [call = m_calls.createStock, body = std::move(body)] { return call(body); };
}

// --- edit ---------------------------------------------------------------------------------------

StockEditNotifier::StockEditNotifier(Calls calls, StockModuleLists moduleLists, QObject *parent)
    : StockFormState(std::move(calls), std::move(moduleLists), parent)
{}

StockEditNotifier::~StockEditNotifier() = default;

// Loads a product for editing. The order matters: lists first, then the product, then `setValues`,
// which looks up the product's references in those lists, and `finishLoad` last. The identifier is
// taken by value, as it must outlive the await.
QCoro::Task<> StockEditNotifier::initEditProduct(QString stockId)
{
    QPointer<StockEditNotifier> self = this;
    // Kept for `reload` and `saveCall`.
    m_stockId = stockId;
    m_accrualTypeInput.clear();
    m_productTypes = QStringList{alsatType()};
    // The built-in type comes first and each extra type is added once, even if a module repeats
    // it.
    for (const QString &type : std::as_const(m_moduleLists.extraProductTypes)) {
        if (!m_productTypes.contains(type))
            m_productTypes.append(type);
    }
    // Without a product `payload()` refuses, so the previous product's data cannot be saved during
    // this load.
    m_product.reset();
    m_brands.clear();
    m_selectedBrand.reset();
    m_productType = alsatType();
    m_stockTracking = true;
    const quint64 request = beginLoad();

    // Binds the identifier, because `awaitLatestCall` is given a call without arguments.
    std::function<QCoro::Task<RestResult>()> prepare = [call = m_calls.getEditStockPrepare,
                                                        stockId] { return call(stockId); };
    QCoro::Task<core::CallOutcome> call =
        core::awaitLatestCall(this, m_loads, request, std::move(prepare));
    const core::CallOutcome outcome = co_await std::move(call);
    // Checked before any member is used: the notifier may be gone, or a newer load may have taken
    // over.
    if (!self || !outcome.latest)
        co_return;
    if (!outcome.ok()) {
        finishLoad(outcome.failureNotice());
        co_return;
    }
    const QJsonObject result = outcome.result.result.toObject();
    const QJsonObject product = result.value(QLatin1String("product")).toObject();
    // The product is checked before the lists are read, so a reply without a usable product fills
    // none of them.
    if (product.value(QLatin1String("__className")).toString().isEmpty()) {
        finishLoad(classNameMissingText());
        co_return;
    }
    const bool read = readPrepareLists(result, {{QStringLiteral("categories"), &m_categories},
                                                {QStringLiteral("brands"), &m_brands},
                                                {QStringLiteral("currencyItems"), &m_currencies},
                                                {QStringLiteral("units"), &m_units}});
    if (!read) {
        finishLoad(m_loadError);
        co_return;
    }
    m_product = ServerRecord::fromJson(product);
    setValues();
    finishLoad(std::nullopt);
}

// Loads the same product again; `setValues` then overwrites unsaved edits with the stored values.
QCoro::Task<> StockEditNotifier::reload()
{
    QCoro::Task<> loading = initEditProduct(m_stockId);
    co_await std::move(loading);
}

// Copies the stored product into the form fields. Needs the lists of the same reply, and relies on
// the defaults set by `beginLoad` and `readPrepareLists` for whatever the product does not give.
void StockEditNotifier::setValues()
{
    if (!m_product)
        return;
    const ServerRecord &product = *m_product;
    // Goes through `srNumberText`, so a code stored as the number 12345 appears as "12345" and a
    // missing one as empty.
    const auto text = [&product](const char *key) {
        return srNumberText(product.get(QString::fromLatin1(key)), QString());
    };
    const auto price = [&product](const char *key) {
        return srPriceText(product.get(QString::fromLatin1(key)));
    };

    // A product without this field gets tracking switched off, although the load began with it
    // switched on.
    m_stockTracking = product.get(QStringLiteral("stokKontrol")).toBool(false);
    m_nameInput = text("productName");
    m_stockCodeInput = text("stockCode");
    m_barcodeInput = text("productBarcode");
    m_privateCodeInput = text("privateCode");
    m_accrualTypeInput = text("tahakkukTurId");
    m_prices.purchaseIncl = price("productAlisFiyat");
    m_prices.saleIncl = price("productPrice");
    m_prices.purchaseExcl = price("vergiHaricAlisFiyat");

    // The stored rate is compared as a number, so that 18 and 18.0 both choose "18".
    const QJsonValue tax = product.get(QStringLiteral("tax"));
    // Accepts the rate as a number or as a text. A rate that is unreadable or not in the list,
    // such as 7, leaves the default rate selected.
    bool taxRead = tax.isDouble();
    double rate = tax.toDouble();
    if (tax.isString())
        rate = tax.toString().trimmed().toDouble(&taxRead);
    if (taxRead) {
        for (const widget::SDropDownModel &entry : vatRates()) {
            if (entry.objectId.toDouble() == rate)
                m_selectedVat = entry.objectId;
        }
    }

    const QString type = product.get(QStringLiteral("productType")).toString();
    // A stored type that no registered module offers falls back to the built-in one, and a save
    // then sends that type.
    m_productType = m_productTypes.contains(type) ? type : alsatType();

    // The selection is replaced only on a match. A unit or currency that is not found keeps the
    // default from the lists, while category and brand stay empty.
    if (auto unit = findRecord(m_units, srIdOf(product.get(QStringLiteral("unitCode")))))
        m_selectedUnit = std::move(unit);
    if (auto category =
            findRecord(m_categories, srIdOf(product.get(QStringLiteral("productGroup")))))
        m_selectedCategory = std::move(category);
    if (auto brand = findRecord(m_brands, srIdOf(product.get(QStringLiteral("marka")))))
        m_selectedBrand = std::move(brand);
    if (auto currency = findRecord(m_currencies, srIdOf(product.get(QStringLiteral("alimKuru")))))
        m_purchaseCurrency = std::move(currency);
    if (auto currency = findRecord(m_currencies, srIdOf(product.get(QStringLiteral("currency")))))
        m_saleCurrency = std::move(currency);

    // The sale price without VAT shown is worked out from the price with VAT and the rate, not
    // taken from what the server stored beside them.
    hesaplaFiyatlar(QStringLiteral("vergiDahilSatis"));
}

// The insert replaces the null brand of the shared body; with no brand selected it stays null.
StockPayload StockEditNotifier::payload() const
{
    if (!m_product)
        return srRefused(srNotLoadedRefusal());
    StockPayload payload = commonPayload();
    if (payload.ok())
        payload.body.insert(QStringLiteral("markaId"), srIdOrNull(m_selectedBrand));
    return payload;
}

std::function<QCoro::Task<RestResult>()> StockEditNotifier::saveCall(QJsonObject body) const
{
    // The product identifier is captured now, so a save still goes to this product if the notifier
    // loads another one before the function runs.
    return [call = m_calls.editStock, id = m_stockId, body = std::move(body)] {
        return call(id, body);
    };
}

} // namespace stock
