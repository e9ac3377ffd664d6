#pragma once

// The state behind the product create and edit forms: the typed texts, the four prices kept in
// step with the VAT rate, the choice lists of the prepare reply with their defaults, the branch
// and warehouse records of a new product, and the payloads the saves send.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/page/base_notifier.h"
#include "module/stock/model/stock_price.h"
#include "widget/dropdown/drop_down_model.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace stock {

//! The stock module's lists that the product forms read.
struct StockModuleLists
{
    //! Product types offered besides "alsat" (in this system "hizmet").
    QStringList extraProductTypes;
    //! Modules that sell products, sent with a new product ("market", "otomat").
    QStringList usingModules;

    //! The lists of the registered stock module; empty lists when none is registered.
    static StockModuleLists registered();
};

//! Why a form was not saved: the field and the text that names it.
struct StockSaveRefusal
{
    //! The payload key of the refused field ("vergiHaricAlisFiyat", "subeler"); empty when the
    //! form's load did not succeed.
    QString key;
    //! For a refused branch price, the branch's "objectId".
    QString objectId;
    //! The translated text shown to the user, naming the field and the reason.
    QString message;

    friend bool operator==(const StockSaveRefusal &, const StockSaveRefusal &) = default;
};

//! The body a save sends, or why there is none.
struct StockPayload
{
    QJsonObject body;
    std::optional<StockSaveRefusal> refusal;

    bool ok() const { return !refusal.has_value(); }
};

//! What the create and edit forms share: texts, prices, VAT, choice lists and selections, the
//! prepare load with its failure, and the payload keys both saves send.
//!
//! Texts and prices are stored as typed without notifying (the inputs show them already); every
//! other change notifies. A failed prepare load, or a reply entry without "__className", leaves
//! `loadError` set (the page shows it with "tekrar_dene" and `reload`), and a form whose load
//! has not succeeded refuses to build a payload.
class StockFormState : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls of the product forms. A call left empty fails with the generic failure
    //! text.
    struct Calls
    {
        //! GET "stock" "add-prepare".
        std::function<QCoro::Task<core::RestResult>()> getCreateStockPrepare{};
        //! GET "stock" "edit-prepare/<id>".
        std::function<QCoro::Task<core::RestResult>(QString id)> getEditStockPrepare{};
        //! POST "stock" "add" with the create payload.
        std::function<QCoro::Task<core::RestResult>(QJsonObject body)> createStock{};
        //! PATCH "stock" "edit/<id>" with the edit payload.
        std::function<QCoro::Task<core::RestResult>(QString id, QJsonObject body)> editStock{};
    };

    //! The product type of every new product and the fallback of the edit form.
    static QString alsatType() { return QStringLiteral("alsat"); }
    //! The VAT entry both forms start with.
    static QString defaultVat() { return QStringLiteral("20"); }
    //! The load error of a prepare reply entry that names no server class.
    static QString classNameMissingText();
    //! The six VAT entries ("0", "1", "8", "10", "18", "20"), identifier and label alike.
    static const QList<widget::SDropDownModel> &vatRates();

    ~StockFormState() override;

    const QString &nameInput() const { return m_nameInput; }
    const QString &stockCodeInput() const { return m_stockCodeInput; }
    const QString &barcodeInput() const { return m_barcodeInput; }
    const QString &privateCodeInput() const { return m_privateCodeInput; }
    const QString &accrualTypeInput() const { return m_accrualTypeInput; }
    void setNameInput(const QString &text) { m_nameInput = text; }
    void setStockCodeInput(const QString &text) { m_stockCodeInput = text; }
    void setBarcodeInput(const QString &text) { m_barcodeInput = text; }
    void setPrivateCodeInput(const QString &text) { m_privateCodeInput = text; }
    void setAccrualTypeInput(const QString &text) { m_accrualTypeInput = text; }

    //! The four price texts.
    const StockPriceTexts &prices() const { return m_prices; }
    //! Stores a price text without recomputing anything (a value set by the form itself).
    void setPriceInput(PriceField field, const QString &text) { m_prices[field] = text; }
    //! The user typed `text` into a price input: stores it and recomputes its partner.
    void priceEdited(PriceField field, const QString &text);
    //! Recomputes the prices after the change named by `key` ("vergiHaricAlis",
    //! "vergiDahilAlis", "vergiHaricSatis", "vergiDahilSatis", "kdv"; any other key changes no
    //! price) and notifies.
    void hesaplaFiyatlar(const QString &key);

    //! Identifier of the chosen VAT entry.
    const QString &selectedVat() const { return m_selectedVat; }
    //! The chosen rate in percent.
    int vatPercent() const;
    //! Chooses a VAT entry and moves the prices with VAT ("kdv"); an identifier that is not one
    //! of the six entries is ignored.
    void setSelectedVat(const QString &id);

    const QList<core::ServerRecord> &categories() const { return m_categories; }
    const QList<core::ServerRecord> &currencies() const { return m_currencies; }
    const QList<core::ServerRecord> &units() const { return m_units; }
    const std::optional<core::ServerRecord> &selectedCategory() const { return m_selectedCategory; }
    const std::optional<core::ServerRecord> &purchaseCurrency() const { return m_purchaseCurrency; }
    const std::optional<core::ServerRecord> &saleCurrency() const { return m_saleCurrency; }
    const std::optional<core::ServerRecord> &selectedUnit() const { return m_selectedUnit; }
    //! The category with this "objectId"; none for an empty or unknown one.
    void setSelectedCategory(const QString &objectId);
    //! The unit with this "objectId"; an empty or unknown one is ignored.
    void setSelectedUnit(const QString &objectId);
    //! The currency with this "objectId"; an empty or unknown one is ignored.
    void setPurchaseCurrency(const QString &objectId);
    void setSaleCurrency(const QString &objectId);

    bool stockTracking() const { return m_stockTracking; }
    void setStockTracking(bool on);
    //! Code of the product's type ("alsat" on the create form).
    const QString &productType() const { return m_productType; }
    //! False for the types whose stock is not kept ("hizmet", "abonelik").
    bool showsStockSection() const;

    //! Why the last prepare load failed; none while loading and after a good load.
    const std::optional<QString> &loadError() const { return m_loadError; }
    //! True once a prepare load succeeded: only then can the form be saved.
    bool isLoaded() const { return m_loaded; }

    //! Repeats the prepare load (the retry of the load error).
    virtual QCoro::Task<> reload() = 0;
    //! The body of the form's save, or the refusal: a form that is not loaded, or a price that
    //! `core::Money::parse` refuses (empty included), is not sent.
    virtual StockPayload payload() const = 0;
    //! The server call that sends `body` (create or edit).
    virtual std::function<QCoro::Task<core::RestResult>()> saveCall(QJsonObject body) const = 0;

protected:
    StockFormState(Calls calls, StockModuleLists moduleLists, QObject *parent);

    //! Starts a prepare load: every list and choice emptied, the prices "0", VAT "20", loading.
    //! Gives the request number of the load.
    quint64 beginLoad();
    //! Reads the lists under `keys` of a prepare result (list key → target) and sets the unit
    //! and currency defaults; false (with `loadError` set) when an entry names no class.
    bool readPrepareLists(const QJsonObject &result,
                          const QList<std::pair<QString, QList<core::ServerRecord> *>> &keys);
    //! Ends a load with `error` (none for success): logs it, clears the loading flag.
    void finishLoad(std::optional<QString> error);
    //! The 18 keys both payloads carry ("markaId" null, "urunTipiId" the type), or the refusal.
    StockPayload commonPayload() const;
    //! The current selection in `records` by "objectId".
    static std::optional<core::ServerRecord> findRecord(const QList<core::ServerRecord> &records,
                                                        const QString &objectId);

    Calls m_calls;
    StockModuleLists m_moduleLists;
    core::LatestRequest m_loads;

    QString m_nameInput;
    QString m_stockCodeInput;
    QString m_barcodeInput;
    QString m_privateCodeInput;
    QString m_accrualTypeInput;
    StockPriceTexts m_prices;
    QString m_selectedVat = defaultVat();
    QList<core::ServerRecord> m_categories;
    QList<core::ServerRecord> m_currencies;
    QList<core::ServerRecord> m_units;
    std::optional<core::ServerRecord> m_selectedCategory;
    std::optional<core::ServerRecord> m_purchaseCurrency;
    std::optional<core::ServerRecord> m_saleCurrency;
    std::optional<core::ServerRecord> m_selectedUnit;
    bool m_stockTracking = true;
    QString m_productType = alsatType();
    std::optional<QString> m_loadError;
    bool m_loaded = false;
};

//! `StockCreateNotifier`: the form of a new product, with the branches it is opened in (their
//! own sale prices) and the initial count in each warehouse.
//!
//! The branch records are the form's own copies: a branch price typed here is written on them,
//! never on the app-wide branch list they were copied from.
class StockCreateNotifier final : public StockFormState
{
    Q_OBJECT
public:
    StockCreateNotifier(Calls calls, StockModuleLists moduleLists, QObject *parent = nullptr);
    ~StockCreateNotifier() override;

    //! The name the form opens with (the text typed into a product search field); an empty one
    //! changes nothing. Called before `initNewProduct`.
    void init(const QString &initialName);
    //! Copies the branch records the product can be opened in; every one starts selected.
    void setBranches(QList<core::ServerRecord> branches);
    //! Loads the choice lists and defaults (GET "add-prepare"); every branch is selected again.
    QCoro::Task<> initNewProduct();
    QCoro::Task<> reload() override;

    //! "home" (general form) or "sube" (branch section).
    const QString &pageCode() const { return m_pageCode; }
    void setPageCode(const QString &code);
    const QStringList &usingModules() const { return m_usingModules; }

    const QList<core::ServerRecord> &warehouses() const { return m_warehouses; }
    //! The initial count typed for a warehouse: its "baslangicStokAdeti", else "0".
    QString initialStockText(const QString &warehouseId) const;
    //! Stores the typed initial count as is on the warehouse record.
    void setInitialStock(const QString &warehouseId, const QString &text);

    //! Every branch record (the form's copies, carrying the branch prices typed).
    const QList<core::ServerRecord> &branches() const { return m_branches; }
    //! The selected branch records, in the order they were selected.
    QList<core::ServerRecord> selectedBranches() const;
    bool isBranchSelected(const QString &branchId) const;
    void setBranchSelected(const QString &branchId, bool selected);
    //! The branch's "subeOzelFiyat" (false when missing).
    bool hasBranchPrice(const QString &branchId) const;
    void setBranchPriceEnabled(const QString &branchId, bool enabled);
    //! The branch's "subeOzelFiyatDeger" (empty when missing).
    QString branchPriceText(const QString &branchId) const;
    //! Stores the typed branch price as is.
    void setBranchPriceText(const QString &branchId, const QString &text);

    //! The create payload (21 keys): the shared keys, "usingModules", and "subeler" and
    //! "depolar" as JSON texts of the records. A branch price that is on but does not read is
    //! refused naming the branch; one that reads is sent as "12.50".
    StockPayload payload() const override;
    std::function<QCoro::Task<core::RestResult>()> saveCall(QJsonObject body) const override;

private:
    core::ServerRecord *branchRecord(const QString &branchId);
    const core::ServerRecord *branchRecord(const QString &branchId) const;

    QString m_pageCode = QStringLiteral("home");
    QStringList m_usingModules;
    QList<core::ServerRecord> m_warehouses;
    QList<core::ServerRecord> m_branches;
    QStringList m_selectedBranchIds;
};

//! `StockEditNotifier`: the form of an existing product, filled from the product record of the
//! edit-prepare reply.
class StockEditNotifier final : public StockFormState
{
    Q_OBJECT
public:
    StockEditNotifier(Calls calls, StockModuleLists moduleLists, QObject *parent = nullptr);
    ~StockEditNotifier() override;

    //! Loads the product and the choice lists (GET "edit-prepare/<id>") and fills the form.
    QCoro::Task<> initEditProduct(QString stockId);
    QCoro::Task<> reload() override;

    const QString &stockId() const { return m_stockId; }
    //! The product record as loaded.
    const std::optional<core::ServerRecord> &product() const { return m_product; }
    const QList<core::ServerRecord> &brands() const { return m_brands; }
    const std::optional<core::ServerRecord> &selectedBrand() const { return m_selectedBrand; }
    //! "alsat" followed by the stock module's extra types.
    const QStringList &productTypes() const { return m_productTypes; }

    //! The edit payload (18 keys): the shared keys with the product's brand and type.
    StockPayload payload() const override;
    std::function<QCoro::Task<core::RestResult>()> saveCall(QJsonObject body) const override;

private:
    //! Copies the loaded product into the form.
    void setValues();

    QString m_stockId;
    std::optional<core::ServerRecord> m_product;
    QList<core::ServerRecord> m_brands;
    std::optional<core::ServerRecord> m_selectedBrand;
    QStringList m_productTypes;
};

} // namespace stock
