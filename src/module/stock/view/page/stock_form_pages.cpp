/*
 * Builds the create and edit forms of a product as views over a StockFormState. Edits go from the
 * widgets to the state's setters, and each change the state reports runs refresh(), which writes
 * its values back into the widgets under a flag that keeps them from being taken for new edits.
 * Saving asks the state for a checked payload, sends it and hands the reply to the page's own
 * saved(). A derived page must call build() from its own constructor, since build() relies on its
 * overrides, and start loading only afterwards.
 */
#include "module/stock/view/page/stock_form_pages.h"

#include "core/api/api_request.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "core/page/navigator.h"
#include "module/stock/api/stock_api.h"
#include "module/stock/view/page/stock_pages.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_layer.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>

Q_LOGGING_CATEGORY(lcStockFormPage, "stravon.stock.formpage")

namespace stock {

using core::Lang;
using core::MessageDialog;
using core::MessageDialogType;
using core::RestResult;
using core::ServerRecord;

namespace {

void sfLog(const QString &line)
{
    qCInfo(lcStockFormPage).noquote() << line;
}

// Encodes the id so that it stays one path segment: "a/b" becomes "a%2Fb". The encoded form is
// pure ASCII, so the Latin-1 conversion loses nothing.
QString sfSegment(const QString &id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// The arguments are taken by value because the coroutine outlives the calling expression; the
// request object likewise lives in the coroutine frame until the reply is there.
QCoro::Task<RestResult> sfGet(QString endpoint)
{
    core::ApiRequest api;
    co_return co_await api.get(QString(path::stock), endpoint);
}

QCoro::Task<RestResult> sfPost(QString endpoint, QJsonObject body)
{
    core::ApiRequest api;
    co_return co_await api.post(QString(path::stock), endpoint, body);
}

QCoro::Task<RestResult> sfPatch(QString endpoint, QJsonObject body)
{
    core::ApiRequest api;
    co_return co_await api.patch(QString(path::stock), endpoint, body);
}

// The list starts empty and is filled by refresh() once the state has its currencies.
widget::SParseDropDown *sfCurrencyDropDown(std::function<void(const QString &)> onPick)
{
    widget::SParseDropDownOptions options;
    options.hepsiEkle = false;
    auto *dropDown = new widget::SParseDropDown(
        {}, QStringLiteral("currencyIcon"),
        [onPick = std::move(onPick)](std::optional<ServerRecord> record) {
            // An empty choice is ignored, so the state keeps the currency it had.
            if (record)
                onPick(record->objectId());
        },
        options);
    dropDown->setFixedSize(45, 30);
    return dropDown;
}

// The order matters: buildGeneralForm takes these rows by index and treats 0 and 2 as purchase
// prices and 1 and 3 as sale prices. Moving a row without changing those calls would tie a price
// to the wrong side's currency.
const QList<std::pair<PriceField, QString>> &sfPriceRows()
{
    static const QList<std::pair<PriceField, QString>> rows{
        {PriceField::PurchaseExcl, QStringLiteral("vergi_haric_alis")},
        {PriceField::SaleExcl, QStringLiteral("vergi_haric_satis")},
        {PriceField::PurchaseIncl, QStringLiteral("vergi_dahil_alis")},
        {PriceField::SaleIncl, QStringLiteral("vergi_dahil_satis")},
    };
    return rows;
}

// The section button shown is red, the other grey.
void sfSectionLook(QPushButton *button, bool active)
{
    const QColor background = active ? QColor(0xd3, 0x2f, 0x2f) : QColor(0x9e, 0x9e, 0x9e);
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:8px;"
                       "padding:4px 18px;font-weight:600;}")
            .arg(widget::cssColor(background)));
}

} // namespace

// --- calls --------------------------------------------------------------------------------------

StockFormState::Calls stockFormCalls()
{
    // The form state reaches the server through these functions alone as far as the pages hand
    // them over, so a caller of the page constructors can pass others in their place.
    StockFormState::Calls calls;
    calls.getCreateStockPrepare = [] { return sfGet(QStringLiteral("add-prepare")); };
    calls.getEditStockPrepare = [](QString id) {
        return sfGet(QStringLiteral("edit-prepare/") + sfSegment(id));
    };
    calls.createStock = [](QJsonObject body) {
        return sfPost(QStringLiteral("add"), std::move(body));
    };
    calls.editStock = [](QString id, QJsonObject body) {
        return sfPatch(QStringLiteral("edit/") + sfSegment(id), std::move(body));
    };
    return calls;
}

// --- shared page --------------------------------------------------------------------------------

StockFormPage::StockFormPage(StockFormState *state, QString saveKey, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_saveKey(std::move(saveKey))
{
    // The page becomes the state's owner through the object tree, so callers pass a freshly
    // created state and do not delete it.
    state->setParent(this);
}

StockFormPage::~StockFormPage() = default;

widget::STextInput *StockFormPage::input(const QString &labelKey) const
{
    // Gives null for an unknown key and for rows whose input is not a text field, such as "kdv".
    return m_inputs.value(labelKey);
}

// Must run once, from the constructor of the derived page: during the base constructor the calls
// to buildTop, buildExtraSection and refresh would not reach the overrides. The error panel and
// the content are siblings in one column, and refresh() shows one or the other.
void StockFormPage::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);

    // The load's error with the retry; its text is the latest failure's.
    m_retryButton = shell::retryButton([this] {
        if (m_state)
            core::fireAndForget(m_state->reload(), "stock form reload");
    });
    m_retryButton->setObjectName(QStringLiteral("stockFormRetry"));
    // Created with an empty message; refresh() writes the text through the label kept in
    // m_errorText.
    auto *failure =
        new shell::ApiErrorWidget(core::RestResult::failure(QString()), m_retryButton, body);
    failure->setObjectName(QStringLiteral("stockFormLoadError"));
    m_errorText = failure->messageLabel();
    m_errorPanel = failure;
    column->addWidget(m_errorPanel);

    m_content = new QWidget(body);
    auto *contentColumn = new QVBoxLayout(m_content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(8);
    // A page without a section bar returns null here and simply gets no top row.
    if (QWidget *top = buildTop())
        contentColumn->addWidget(top);
    // The general form and the stock section share this parent, so hiding it hides both, whatever
    // the section's own visibility is.
    m_general = new QWidget(m_content);
    auto *generalColumn = new QVBoxLayout(m_general);
    generalColumn->setContentsMargins(0, 0, 0, 0);
    generalColumn->addWidget(buildGeneralForm());
    m_stockSection = buildStockSection();
    generalColumn->addWidget(m_stockSection);
    contentColumn->addWidget(m_general);
    if (QWidget *extra = buildExtraSection())
        contentColumn->addWidget(extra);
    contentColumn->addSpacing(30);
    m_saveButton =
        new widget::SButton(Lang::txt(m_saveKey),
                            {.onTab = [this] { core::fireAndForget(save(), "stock form save"); }});
    m_saveButton->setObjectName(QStringLiteral("stockFormSave"));
    contentColumn->addWidget(m_saveButton, 0, Qt::AlignHCenter);
    contentColumn->addSpacing(30);
    column->addWidget(m_content);
    column->addStretch(1);
    scroll->setWidget(body);

    m_busy = new widget::BusyLayer(this);
    // Connected only now because refresh() uses the widgets without null checks. The direct call
    // that follows brings in whatever the state already held before the connection existed.
    connect(m_state.data(), &core::ChangeNotifier::changed, this, [this] { refresh(); });
    refresh();
}

QWidget *StockFormPage::row(const QString &label, QWidget *input)
{
    // The label in the first two twelfths and the input in the rest on wide windows; on narrow
    // ones the label sits above the input.
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 2, 0, 2);
    auto *text = new QLabel(label, line);
    text->setWordWrap(true);
    text->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    layout->addWidget(text, 2);
    layout->addWidget(input, 10);
    return line;
}

// Lays out any kind of input, but registers and returns only text fields; for a drop-down the
// result is null. The field is stored under the untranslated key, so input() works the same in
// every language.
widget::STextInput *StockFormPage::textRow(QVBoxLayout *column, const QString &labelKey,
                                           const QString &labelSuffix, QWidget *input)
{
    auto *text = qobject_cast<widget::STextInput *>(input);
    column->addWidget(row(Lang::txt(labelKey) + labelSuffix, input));
    if (text)
        m_inputs.insert(labelKey, text);
    return text;
}

// Creates one price field with its currency list as suffix. Each side has two such fields but one
// currency in the state, so a pick in either list goes to the same setter and refresh() rebuilds
// both lists from it.
widget::STextInput *StockFormPage::priceInput(PriceField field, bool purchase)
{
    auto *controller = new widget::TextController(m_state->prices()[field], this);
    // Kept by field so that refresh() can write back prices the state has changed itself.
    m_priceControllers.insert(int(field), controller);
    widget::SParseDropDown *currency = sfCurrencyDropDown([this, purchase](const QString &id) {
        // During refresh() a change comes from the state, not from the user, and storing it again
        // would treat the state's own value as a new choice.
        if (!m_state || m_syncing)
            return;
        if (purchase)
            m_state->setPurchaseCurrency(id);
        else
            m_state->setSaleCurrency(id);
    });
    (purchase ? m_purchaseCurrencies : m_saleCurrencies).append(currency);
    widget::STextInputOptions options;
    options.moneyInput = true;
    options.suffix = currency;
    options.onChange = [this, field](const QString &text) {
        if (!m_state || m_syncing)
            return;
        // The state is told which price was typed, not just the text, so it can tell the edited
        // price from the ones that follow it. Without the check above, a price written by
        // refresh() would count as typed.
        m_state->priceEdited(field, text);
    };
    return new widget::STextInput(controller, options);
}

QWidget *StockFormPage::buildGeneralForm()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("stockGeneralForm"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(4);

    // Makes a text field bound to one setter of the state. The controller is kept under the same
    // key that textRow uses for the field, and refresh() looks it up by that key; a new plain
    // field needs its own line there to be filled from the state.
    const auto plain = [this](const QString &key, const QString &current,
                              void (StockFormState::*setter)(const QString &)) {
        auto *controller = new widget::TextController(current, this);
        m_controllers.insert(key, controller);
        widget::STextInputOptions options;
        options.onChange = [this, setter](const QString &text) {
            if (m_state)
                (m_state->*setter)(text);
        };
        return new widget::STextInput(controller, options);
    };

    textRow(column, QStringLiteral("urun_adi"), QStringLiteral("*"),
            plain(QStringLiteral("urun_adi"), m_state->nameInput(), &StockFormState::setNameInput));
    textRow(column, QStringLiteral("stok_kod"), {},
            plain(QStringLiteral("stok_kod"), m_state->stockCodeInput(),
                  &StockFormState::setStockCodeInput));
    textRow(column, QStringLiteral("barkod_no"), {},
            plain(QStringLiteral("barkod_no"), m_state->barcodeInput(),
                  &StockFormState::setBarcodeInput));

    widget::SParseDropDownOptions unitOptions;
    unitOptions.useBorder = true;
    unitOptions.hepsiEkle = false;
    unitOptions.emptyLabel = QStringLiteral("birim_secin");
    // The records are not known yet, so the list starts empty and refresh() supplies both the
    // units and the selection. An empty choice is ignored, which means a chosen unit can be
    // replaced but not cleared.
    m_unit = new widget::SParseDropDown(
        {}, QStringLiteral("description"),
        [this](std::optional<ServerRecord> unit) {
            if (unit && m_state && !m_syncing)
                m_state->setSelectedUnit(unit->objectId());
        },
        unitOptions);
    m_unit->setObjectName(QStringLiteral("stockUnit"));
    textRow(column, QStringLiteral("alis_satis_birimi"), QStringLiteral(" * "), m_unit);

    const auto &prices = sfPriceRows();
    textRow(column, prices[0].second, {}, priceInput(prices[0].first, true));
    textRow(column, prices[1].second, {}, priceInput(prices[1].first, false));

    widget::SDropDownOptions vatOptions;
    vatOptions.useBorder = true;
    vatOptions.isExpanded = true;
    // The rates come from a static list, so they are given once here, and refresh() only moves the
    // selection, unlike the lists that are loaded.
    m_vat = new widget::SDropDown(
        StockFormState::vatRates(),
        [this](std::optional<widget::SDropDownModel> entry) {
            if (entry && m_state && !m_syncing)
                m_state->setSelectedVat(entry->objectId);
        },
        m_state->selectedVat(), vatOptions);
    m_vat->setObjectName(QStringLiteral("stockVat"));
    textRow(column, QStringLiteral("kdv"), {}, m_vat);

    textRow(column, prices[2].second, {}, priceInput(prices[2].first, true));
    textRow(column, prices[3].second, {}, priceInput(prices[3].first, false));

    widget::SParseDropDownOptions categoryOptions;
    categoryOptions.useBorder = true;
    // Here the empty entry is wanted: a product may have no category.
    categoryOptions.hepsiEkle = true;
    categoryOptions.emptyLabel = QString();
    m_category = new widget::SParseDropDown(
        {}, QStringLiteral("groupName"),
        [this](std::optional<ServerRecord> category) {
            // No record means the empty entry was picked and clears the category with an empty id,
            // where the unit and currency lists ignore it.
            if (m_state && !m_syncing)
                m_state->setSelectedCategory(category ? category->objectId() : QString());
        },
        categoryOptions);
    m_category->setObjectName(QStringLiteral("stockCategory"));
    textRow(column, QStringLiteral("genel_kategori"), {}, m_category);

    textRow(column, QStringLiteral("extra_kod"), {},
            plain(QStringLiteral("extra_kod"), m_state->privateCodeInput(),
                  &StockFormState::setPrivateCodeInput));
    textRow(column, QStringLiteral("tahakkuk_tur_id"), {},
            plain(QStringLiteral("tahakkuk_tur_id"), m_state->accrualTypeInput(),
                  &StockFormState::setAccrualTypeInput));
    return form;
}

QWidget *StockFormPage::buildStockSection()
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("stockTrackingSection"));
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(12, 8, 12, 8);
    m_tracking = new QCheckBox(Lang::txt(QStringLiteral("stok_takibi")), section);
    m_tracking->setChecked(m_state->stockTracking());
    // A check box emits `toggled` for setChecked() from code too, so the flag is needed to keep
    // refresh() from reporting its own change to the state.
    connect(m_tracking, &QCheckBox::toggled, this, [this](bool on) {
        if (m_state && !m_syncing)
            m_state->setStockTracking(on);
    });
    column->addWidget(m_tracking);
    auto *warehouses = new QWidget(section);
    // Left empty here. The create page fills it with one field per warehouse; the edit page adds
    // nothing to it.
    m_warehouseBox = new QVBoxLayout(warehouses);
    m_warehouseBox->setContentsMargins(0, 0, 0, 0);
    column->addWidget(warehouses);
    return section;
}

// Copies the whole state into the widgets. It runs on each change of the state, including those
// caused by typing, so it must leave untouched what already matches.
void StockFormPage::refresh()
{
    if (!m_state)
        return;
    // Set before the first widget is written and cleared after the last, so that the callbacks can
    // tell these writes from user input. The early return above comes first, so it cannot leave
    // the flag set.
    m_syncing = true;
    const bool loading = m_state->isLoading();
    // Loading wins over an old error: while a retry runs, the error is hidden and the content is
    // shown under the busy layer.
    const bool failed = !loading && m_state->loadError().has_value();
    m_errorPanel->setVisible(failed);
    if (failed)
        m_errorText->setText(*m_state->loadError());
    m_content->setVisible(!failed);
    m_busy->setBusy(loading);

    // Texts the form sets itself (the fill of a loaded product, the prices moved in step).
    const auto sync = [](widget::TextController *controller, const QString &text) {
        if (controller && controller->text() != text)
            controller->setText(text);
    };
    sync(m_controllers.value(QStringLiteral("urun_adi")), m_state->nameInput());
    sync(m_controllers.value(QStringLiteral("stok_kod")), m_state->stockCodeInput());
    sync(m_controllers.value(QStringLiteral("barkod_no")), m_state->barcodeInput());
    sync(m_controllers.value(QStringLiteral("extra_kod")), m_state->privateCodeInput());
    sync(m_controllers.value(QStringLiteral("tahakkuk_tur_id")), m_state->accrualTypeInput());
    for (const auto &[field, key] : sfPriceRows())
        sync(m_priceControllers.value(int(field)), m_state->prices()[field]);

    // List and selection are handed over together because the selected id means something only
    // within the list it belongs to.
    m_unit->rebuild(m_state->units(), m_state->selectedUnit());
    m_category->rebuild(m_state->categories(), m_state->selectedCategory());
    for (widget::SParseDropDown *currency : std::as_const(m_purchaseCurrencies))
        currency->rebuild(m_state->currencies(), m_state->purchaseCurrency());
    for (widget::SParseDropDown *currency : std::as_const(m_saleCurrencies))
        currency->rebuild(m_state->currencies(), m_state->saleCurrency());
    m_vat->setSelected(m_state->selectedVat());

    m_tracking->setChecked(m_state->stockTracking());
    m_stockSection->setVisible(m_state->showsStockSection());
    // On the create page this hides the stock section as well while the branches are shown.
    m_general->setVisible(showsGeneralForm());
    // Nothing can be saved before the form has loaded, nor while a load or a save is running.
    m_saveButton->setEnabled(m_state->isLoaded() && !loading);
    m_syncing = false;
}

// Sends the form if the state accepts it, then lets the derived page finish through saved(). A
// refusal is shown and nothing is sent; the form stays as it is.
QCoro::Task<> StockFormPage::save()
{
    // The page can be closed while the reply is awaited. The guard lives in the coroutine frame,
    // so it can still be asked afterwards, when `this` may be gone.
    QPointer<StockFormPage> self = this;
    // Saving turns the loading status on, so a second press during a save ends here and does not
    // send the product twice.
    if (!m_state || m_state->isLoading())
        co_return;
    const StockPayload payload = m_state->payload();
    if (!payload.ok()) {
        // A refusal may come without a text; the general failure message then stands in for it.
        const QString message = payload.refusal->message.isEmpty()
                                    ? Lang::txt(QStringLiteral("islem_basarisiz_oldu"))
                                    : payload.refusal->message;
        MessageDialog::show(QVariant(message), MessageDialogType::error);
        co_return;
    }
    // Busy on after a save: what follows it (the detail page, the form again) clears it.
    const core::SaveBusy busy{.set =
                                  [this](bool on) {
                                      if (m_state)
                                          m_state->setLoadingStatus(on);
                                  },
                              .keepOnSuccess = true};
    // The request body is fixed at this point: it comes from the payload checked above, so edits
    // made during the wait do not change what is sent.
    QCoro::Task<std::optional<RestResult>> saving =
        core::awaitedSave(this, busy, m_state->saveCall(payload.body),
                          {.seen = [](const QString &text, bool) { sfLog(text); }});
    const std::optional<RestResult> result = co_await std::move(saving);
    // `self` is tested first because m_state is a member of the page and must not be read once the
    // page is gone. An empty result means there is no reply to handle, so saved() is skipped.
    if (!self || !m_state || !result)
        co_return;
    QCoro::Task<> handled = saved(*result);
    co_await std::move(handled);
}

// --- create page --------------------------------------------------------------------------------

AddStockPage::AddStockPage(const QString &initialName, QList<ServerRecord> branches,
                           StockFormState::Calls calls, QWidget *parent)
    : StockFormPage(new StockCreateNotifier(std::move(calls), StockModuleLists::registered()),
                    QStringLiteral("kaydet"), parent)
    , m_notifier(static_cast<StockCreateNotifier *>(state()))
{
    setObjectName(QStringLiteral("AddStockPage"));
    // A replaceable function, so the page opened after a save can be exchanged; saved() skips that
    // step when it is empty.
    detailPage = [](const QString &productId) { return createStokDetayPage(productId); };
    // The order counts: the name and branches are set before build(), so the widgets start with
    // them, and the load starts after build(), so that its changes find a connected page with all
    // its widgets.
    m_notifier->init(initialName);
    m_notifier->setBranches(std::move(branches));
    build();
    core::fireAndForget(m_notifier->initNewProduct(), "stock add prepare");
}

AddStockPage::~AddStockPage() = default;

QPushButton *AddStockPage::sectionButton(const QString &code) const
{
    // Any code other than "sube" gives the general button, matching showsGeneralForm().
    return code == u"sube" ? m_subeButton : m_homeButton;
}

QCheckBox *AddStockPage::branchBox(const QString &branchId) const
{
    // Null for an unknown branch. The pointers from this and the next two lookups last only until
    // the branch list is next rebuilt, so they should be fetched again after a change.
    return m_branchBoxes.value(branchId);
}

QCheckBox *AddStockPage::branchPriceBox(const QString &branchId) const
{
    // Exists only while the branch is ticked; null otherwise.
    return m_branchPriceBoxes.value(branchId);
}

widget::STextInput *AddStockPage::branchPriceInput(const QString &branchId) const
{
    // Exists only while the branch is ticked and its own price is switched on.
    return m_branchPriceInputs.value(branchId);
}

widget::STextInput *AddStockPage::warehouseInput(const QString &warehouseId) const
{
    // Null while stock tracking is off, since no warehouse fields exist then.
    return m_warehouseInputs.value(warehouseId);
}

QWidget *AddStockPage::buildTop()
{
    // The bar has a fixed height and scrolls sideways, so a narrow window does not squeeze the
    // buttons.
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(45);
    auto *bar = new QWidget;
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 4, 4, 4);
    const auto button = [this](const QString &key, const QString &code) {
        QPushButton *b = widget::flatButton(Lang::txt(key), Qt::gray, Qt::white, nullptr);
        b->setFixedHeight(35);
        // A click only changes the section in the state; refresh() then recolours the buttons and
        // swaps the visible part. The object name carries the code, for example
        // "stockSection_sube".
        connect(b, &QPushButton::clicked, this, [this, code] { m_notifier->setPageCode(code); });
        b->setObjectName(QStringLiteral("stockSection_") + code);
        return b;
    };
    m_homeButton = button(QStringLiteral("genel"), QStringLiteral("home"));
    m_subeButton = button(QStringLiteral("sube"), QStringLiteral("sube"));
    layout->addWidget(m_homeButton);
    layout->addWidget(m_subeButton);
    layout->addStretch(1);
    scroll->setWidget(bar);
    return scroll;
}

QWidget *AddStockPage::buildExtraSection()
{
    // Starts empty; rebuildBranches() fills it on the first refresh at the end of build().
    m_branchSection = new QWidget;
    m_branchSection->setObjectName(QStringLiteral("stockBranchSection"));
    m_branchBox = new QVBoxLayout(m_branchSection);
    m_branchBox->setContentsMargins(12, 8, 12, 8);
    return m_branchSection;
}

bool AddStockPage::showsGeneralForm() const
{
    // The general form is the default: any section code but "sube" shows it.
    return m_notifier->pageCode() != u"sube";
}

// Rebuilds the branch rows only when their structure has changed. The structure is written as a
// string and compared with the last one; rebuilding on each refresh would destroy the price field
// during typing.
void AddStockPage::rebuildBranches()
{
    QString shape;
    for (const ServerRecord &branch : m_notifier->branches()) {
        const QString id = branch.objectId();
        // Two digits follow each id: ticked, then own price. With "a" ticked without a price and
        // "b" not ticked this gives "a:10;b:00;". The price text is left out on purpose of the
        // comparison, so typing a price does not cause a rebuild.
        shape += id + u':' + QString::number(m_notifier->isBranchSelected(id)) +
                 QString::number(m_notifier->hasBranchPrice(id)) + u';';
    }
    if (shape == m_branchShape)
        return;
    m_branchShape = shape;
    widget::clearLayout(m_branchBox);
    // The maps hold bare pointers to the widgets just removed, so they must be emptied along with
    // the layout.
    m_branchBoxes.clear();
    m_branchPriceBoxes.clear();
    m_branchPriceInputs.clear();
    for (const ServerRecord &branch : m_notifier->branches()) {
        const QString id = branch.objectId();
        auto *block = new QWidget;
        auto *column = new QVBoxLayout(block);
        column->setContentsMargins(0, 4, 0, 4);
        auto *box =
            new QCheckBox(branch.toJson().value(QStringLiteral("branchName")).toString(), block);
        // Set before the signal is connected, so the starting value is not reported to the state
        // as a click. The price box below follows the same order.
        box->setChecked(m_notifier->isBranchSelected(id));
        connect(box, &QCheckBox::toggled, this,
                [this, id](bool on) { m_notifier->setBranchSelected(id, on); });
        column->addWidget(box);
        m_branchBoxes.insert(id, box);
        // Each level appears only when the one above it is on: the price box for a ticked branch,
        // the price field for a ticked price box. Ticking a box changes the string above and so
        // brings in the next level.
        if (m_notifier->isBranchSelected(id)) {
            auto *priceBox = new QCheckBox(
                Lang::txt(QStringLiteral("subeye_ozel_vergi_dahil_satis_fiyat")), block);
            priceBox->setChecked(m_notifier->hasBranchPrice(id));
            connect(priceBox, &QCheckBox::toggled, this,
                    [this, id](bool on) { m_notifier->setBranchPriceEnabled(id, on); });
            auto *indent = new QHBoxLayout;
            indent->addSpacing(24);
            indent->addWidget(priceBox, 1);
            column->addLayout(indent);
            m_branchPriceBoxes.insert(id, priceBox);
            if (m_notifier->hasBranchPrice(id)) {
                // The block owns the controller, so it goes away with the row. Its text comes from
                // the state, which is why a price typed earlier is still there after a rebuild
                // caused by another branch.
                auto *controller =
                    new widget::TextController(m_notifier->branchPriceText(id), block);
                widget::STextInputOptions options;
                options.hintText = QStringLiteral("vergi_dahil_sube_satis_fiyati");
                options.moneyInput = true;
                options.onChange = [this, id](const QString &text) {
                    m_notifier->setBranchPriceText(id, text);
                    sfLog(text);
                };
                auto *price = new widget::STextInput(controller, options, block);
                auto *priceIndent = new QHBoxLayout;
                priceIndent->addSpacing(48);
                priceIndent->addWidget(price, 1);
                column->addLayout(priceIndent);
                m_branchPriceInputs.insert(id, price);
            }
        }
        m_branchBox->addWidget(block);
    }
}

// Works like rebuildBranches(): the fields are rebuilt only when tracking is switched or the
// warehouses change, not when an amount is typed.
void AddStockPage::rebuildWarehouses()
{
    // Tracking on with warehouses "w1" and "w2" gives "1;w1;w2"; switching it off gives "0;w1;w2",
    // which differs and so removes the fields.
    QString shape = QString::number(m_notifier->stockTracking());
    for (const ServerRecord &warehouse : m_notifier->warehouses())
        shape += u';' + warehouse.objectId();
    if (shape == m_warehouseShape)
        return;
    m_warehouseShape = shape;
    widget::clearLayout(m_warehouseBox);
    m_warehouseInputs.clear();
    // Checked after the old fields are cleared and the new string is stored, so switching tracking
    // off leaves an empty box and later refreshes stop at the comparison.
    if (!m_notifier->stockTracking())
        return;
    for (const ServerRecord &warehouse : m_notifier->warehouses()) {
        const QString id = warehouse.objectId();
        // Starts from the state's amount rather than an empty text, so a rebuild shows what the
        // state holds for this warehouse.
        auto *controller = new widget::TextController(m_notifier->initialStockText(id));
        widget::STextInputOptions options;
        options.onChange = [this, id](const QString &text) {
            m_notifier->setInitialStock(id, text);
            sfLog(text);
        };
        auto *field = new widget::STextInput(controller, options);
        // The field did not exist when the controller was made, so ownership is handed over here;
        // the two are then deleted together.
        controller->setParent(field);
        const QString title =
            QStringLiteral("(") + warehouse.toJson().value(QStringLiteral("depoAdi")).toString() +
            QStringLiteral(") ") + Lang::txt(QStringLiteral("baslangic_stok_adet"));
        auto *block = new QWidget;
        auto *column = new QVBoxLayout(block);
        column->setContentsMargins(0, 4, 0, 4);
        auto *titleLabel = new QLabel(title, block);
        titleLabel->setAlignment(widget::lineStart());
        column->addWidget(titleLabel);
        column->addWidget(field);
        m_warehouseBox->addWidget(block);
        m_warehouseInputs.insert(id, field);
    }
}

// Already called at the end of build(), by which time buildTop and buildExtraSection have created
// the widgets used here. The base part runs first; the branch and warehouse rows are brought up to
// date after it.
void AddStockPage::refresh()
{
    StockFormPage::refresh();
    const bool onBranches = m_notifier->pageCode() == u"sube";
    m_branchSection->setVisible(onBranches);
    sfSectionLook(m_homeButton, !onBranches);
    sfSectionLook(m_subeButton, onBranches);
    rebuildBranches();
    rebuildWarehouses();
}

// Reports success, fetches the full record of the new product, closes the form with it and then
// opens the product's detail page. A failed fetch does not undo the save; it only leaves the
// opener with the shorter record.
QCoro::Task<> AddStockPage::saved(RestResult result)
{
    QPointer<AddStockPage> self = this;
    MessageDialog::show(QVariant(Lang::txt(QStringLiteral("urun_hizmet_olusturuldu"))),
                        MessageDialogType::success);
    sfLog(QStringLiteral("success geldi!"));
    QJsonObject created = result.result.toObject();
    // A reply without an id gives an empty string; the fetch and the detail page are then both
    // skipped, and the form closes with whatever the reply held.
    const QString productId = created.value(QStringLiteral("objectId")).toString();
    // The reply names the new product only; the opener (a search field) gets the whole record.
    if (!productId.isEmpty()) {
        const RestResult info = co_await StockApi().getStockInfo(productId);
        // The user may have closed the form during the fetch; then there is no page left to close
        // and no detail page is opened.
        if (!self)
            co_return;
        try {
            // Both an exception and an empty result leave `created` as the short reply, so the
            // opener gets an object either way.
            if (const std::optional<ServerRecord> product = StockApi::productRecord(info))
                created = product->toJson();
        } catch (const std::exception &) {
            // The short reply still names the product.
        }
    }
    // Looked up before the pop because afterwards this page may no longer be inside the navigator.
    core::Navigator *navigator = core::Navigator::of(this);
    core::Navigator::popFrom(this, QVariant(created));
    if (navigator && !productId.isEmpty() && detailPage) {
        // Opened after the form has been popped, so going back from the detail page leads to the
        // form's opener and not to the filled-in form. The push is not awaited here: saved() ends
        // while the detail page is still open.
        if (QWidget *detail = detailPage(productId))
            core::fireAndForget(
                [](QPointer<core::Navigator> nav, QWidget *page) -> QCoro::Task<> {
                    // The lambda captures nothing and takes its values as parameters, because
                    // parameters are kept in the coroutine frame while captures would vanish with
                    // the temporary lambda. If the navigator is gone, nobody has taken the page
                    // over, so it is deleted here.
                    if (nav)
                        (void)co_await nav->push(page);
                    else
                        delete page;
                }(navigator, detail),
                "stock detail page");
    }
}

// --- edit page ----------------------------------------------------------------------------------

EditStockPage::EditStockPage(const QString &productId, StockFormState::Calls calls, QWidget *parent)
    : StockFormPage(new StockEditNotifier(std::move(calls), StockModuleLists::registered()),
                    QStringLiteral("guncelle"), parent)
    , m_notifier(static_cast<StockEditNotifier *>(state()))
{
    setObjectName(QStringLiteral("EditStockPage"));
    // Built before the load starts, so the loaded product arrives through refresh(). Until then
    // the fields show the state's initial values.
    build();
    core::fireAndForget(m_notifier->initEditProduct(productId), "stock edit prepare");
}

EditStockPage::~EditStockPage() = default;

void EditStockPage::refresh()
{
    StockFormPage::refresh();
}

// Closes the form with the object from the save reply itself, with no second fetch and no detail
// page as after a create. A reply that is not an object gives the opener an empty one.
QCoro::Task<> EditStockPage::saved(RestResult result)
{
    MessageDialog::show(QVariant(Lang::txt(QStringLiteral("urun_hizmet_guncellendi"))),
                        MessageDialogType::success);
    core::Navigator::popFrom(this, QVariant(result.result.toObject()));
    co_return;
}

// --- factories ----------------------------------------------------------------------------------

QWidget *createAddStockPageReal(const QString &initialName)
{
    // The branches a new product can be opened in: the app-wide list (none without one).
    QList<ServerRecord> branches;
    // Without an app-wide branch state the list stays empty, and the branch section then has no
    // rows.
    if (widget::BranchNotifier *state = branchState())
        branches = state->tesisler();
    return new AddStockPage(initialName, std::move(branches));
}

QWidget *createEditStockPage(const QString &productId)
{
    return new EditStockPage(productId);
}

} // namespace stock
