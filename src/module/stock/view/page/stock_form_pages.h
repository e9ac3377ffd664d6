#pragma once

// The product create and edit pages: the general form (texts, unit, the four prices kept in step
// with the VAT rate, category), the stock-tracking section, and on the create page the branch
// section. Each page owns its form state (model/stock_form_state.h); a failed prepare load shows
// its reason with "tekrar_dene" in place of the form, and a save the form refuses (a form that is
// not loaded, a price that does not read) is not sent: its reason is shown in a red toast.
//
// A successful create closes the page with the created product's record (a QJsonObject in the
// navigator's result) and opens the product's detail page; a successful edit closes the page
// with the reply's result map.

#include "core/model/server_record.h"
#include "module/stock/model/stock_form_state.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace widget {
class BusyLayer;
class SButton;
class SDropDown;
class SParseDropDown;
class STextInput;
class TextController;
} // namespace widget

namespace stock {

//! The server calls of the product forms over the stock module path ("add-prepare",
//! "edit-prepare/<id>", "add", "edit/<id>"; identifiers as one percent-encoded segment).
StockFormState::Calls stockFormCalls();

//! What both product pages share: the general form bound to the state, the stock section, the
//! load error with its retry, the busy layer and the save.
class StockFormPage : public QWidget
{
    Q_OBJECT
public:
    ~StockFormPage() override;

    StockFormState *state() const { return m_state; }
    //! The save button ("kaydet" or "guncelle").
    widget::SButton *saveButton() const { return m_saveButton; }
    //! The panel with the load error and "tekrar_dene"; hidden while none.
    QWidget *errorPanel() const { return m_errorPanel; }
    widget::SButton *retryButton() const { return m_retryButton; }
    //! The text input of a general-form row by its label key ("urun_adi", "vergi_dahil_satis").
    widget::STextInput *input(const QString &labelKey) const;
    widget::SParseDropDown *unitDropDown() const { return m_unit; }
    widget::SDropDown *vatDropDown() const { return m_vat; }
    QCheckBox *stockTrackingBox() const { return m_tracking; }

    //! Runs the save; completes when the reply was handled.
    QCoro::Task<> save();

protected:
    StockFormPage(StockFormState *state, QString saveKey, QWidget *parent);
    //! Builds the page; the derived page adds its parts through the hooks below.
    void build();
    virtual QWidget *buildTop() { return nullptr; }
    virtual QWidget *buildExtraSection() { return nullptr; }
    //! Brings the widgets in line with the state after a change.
    virtual void refresh();
    //! The reply of a successful save.
    virtual QCoro::Task<> saved(core::RestResult result) = 0;
    //! Whether the general form is shown (the create page hides it on the branch section).
    virtual bool showsGeneralForm() const { return true; }

    QWidget *m_general = nullptr;
    QWidget *m_stockSection = nullptr;
    QVBoxLayout *m_warehouseBox = nullptr;

private:
    QWidget *buildGeneralForm();
    QWidget *buildStockSection();
    widget::STextInput *textRow(QVBoxLayout *column, const QString &labelKey,
                                const QString &labelSuffix, QWidget *input);
    widget::STextInput *priceInput(PriceField field, bool purchase);
    QWidget *row(const QString &label, QWidget *input);

    QPointer<StockFormState> m_state;
    QString m_saveKey;
    QHash<QString, widget::STextInput *> m_inputs;
    QHash<QString, widget::TextController *> m_controllers;
    QHash<int, widget::TextController *> m_priceControllers;
    QList<widget::SParseDropDown *> m_purchaseCurrencies;
    QList<widget::SParseDropDown *> m_saleCurrencies;
    widget::SParseDropDown *m_unit = nullptr;
    widget::SParseDropDown *m_category = nullptr;
    widget::SDropDown *m_vat = nullptr;
    QCheckBox *m_tracking = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_errorPanel = nullptr;
    QLabel *m_errorText = nullptr;
    widget::SButton *m_retryButton = nullptr;
    widget::SButton *m_saveButton = nullptr;
    widget::BusyLayer *m_busy = nullptr;
    bool m_syncing = false;
};

//! `AddStockPage`: a new product, its branches with their own prices and its initial counts.
class AddStockPage final : public StockFormPage
{
    Q_OBJECT
public:
    //! `branches`: the records the product can be opened in (copied by the form).
    explicit AddStockPage(const QString &initialName = QString(),
                          QList<core::ServerRecord> branches = {},
                          StockFormState::Calls calls = stockFormCalls(),
                          QWidget *parent = nullptr);
    ~AddStockPage() override;

    StockCreateNotifier *notifier() const { return m_notifier; }
    QPushButton *sectionButton(const QString &code) const;
    //! The branch checkbox of a branch, its own-price checkbox and price input (null while
    //! hidden).
    QCheckBox *branchBox(const QString &branchId) const;
    QCheckBox *branchPriceBox(const QString &branchId) const;
    widget::STextInput *branchPriceInput(const QString &branchId) const;
    widget::STextInput *warehouseInput(const QString &warehouseId) const;

    //! Opens the detail page of a created product; replaceable for tests.
    std::function<QWidget *(const QString &productId)> detailPage;

protected:
    QWidget *buildTop() override;
    QWidget *buildExtraSection() override;
    void refresh() override;
    QCoro::Task<> saved(core::RestResult result) override;
    bool showsGeneralForm() const override;

private:
    void rebuildBranches();
    void rebuildWarehouses();

    StockCreateNotifier *m_notifier;
    QPushButton *m_homeButton = nullptr;
    QPushButton *m_subeButton = nullptr;
    QWidget *m_branchSection = nullptr;
    QVBoxLayout *m_branchBox = nullptr;
    QString m_branchShape;
    QString m_warehouseShape;
    QHash<QString, QCheckBox *> m_branchBoxes;
    QHash<QString, QCheckBox *> m_branchPriceBoxes;
    QHash<QString, widget::STextInput *> m_branchPriceInputs;
    QHash<QString, widget::STextInput *> m_warehouseInputs;
};

//! `EditStockPage`: an existing product, filled once its load finishes; a form whose load failed
//! cannot be saved.
class EditStockPage final : public StockFormPage
{
    Q_OBJECT
public:
    explicit EditStockPage(const QString &productId, StockFormState::Calls calls = stockFormCalls(),
                           QWidget *parent = nullptr);
    ~EditStockPage() override;

    StockEditNotifier *notifier() const { return m_notifier; }

protected:
    void refresh() override;
    QCoro::Task<> saved(core::RestResult result) override;

private:
    StockEditNotifier *m_notifier;
    bool m_filled = false;
};

//! The create page with the app-wide branches, its name starting with `initialName`.
QWidget *createAddStockPageReal(const QString &initialName);
//! The edit page of product `productId`.
QWidget *createEditStockPage(const QString &productId);

} // namespace stock
