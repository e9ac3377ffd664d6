/*
 * Runs the page for writing a new quotation and turns its state into the request body that is
 * saved. Form data lives in two places: the notifier holds branch, customer, lines, currency and
 * status, while `m_secim` holds the name, date and terms. Controls write to one of them, and a
 * notifier change rebuilds the form only when `shape()` differs. The lines table and totals panel
 * are made once and carried from one form to the next, so they need explicit handling in
 * `rebuild()` and in the destructor. Saving validates first, then sends, and closes the page with
 * the new identifier.
 */
#include "module/muhasebe/view/page/yeni_teklif.h"

#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/page/navigator.h"
#include "module/muhasebe/api/fatura_api.h"
#include "module/muhasebe/view/page/form_parts.h"
#include "module/muhasebe/view/page/siparis_form.h"
#include "module/muhasebe/view/widget/document_totals_panel.h"
#include "module/muhasebe/view/widget/lines_table.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace muhasebe {

namespace {

QString tkTxt(const char *key)
{
    return core::Lang::txt(QString::fromUtf8(key));
}

} // namespace

// Returns either a body or the text key of the first refusal. The checks run in a fixed order:
// customer, lines, line totals, currency. With both customer and lines missing, the user is told
// about the customer first. The branch isn't checked here; the form creates its save button only
// once a branch is chosen.
TeklifTaslagi teklifKaydiOf(const TeklifNotifier &notifier, const TeklifSecimleri &secim)
{
    if (!notifier.cari)
        return {std::nullopt, QStringLiteral("musteri_secimi_yapin")};
    if (notifier.satirlar.isEmpty())
        return {std::nullopt, QStringLiteral("kalem_ekleyin")};
    if (notifier.totals().refusal)
        return {std::nullopt, lineRefusalKey(*notifier.totals().refusal)};
    // A quotation is written in the main currency, which goes out at rate 1.
    if (!notifier.seciliDoviz)
        return {std::nullopt, QStringLiteral("siparis_doviz_secin")};
    QJsonArray lines;
    for (const FisFaturaItemModel &line : notifier.satirlar)
        lines.append(line.toJson().toObject());
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("doviz"), formparts::idOf(notifier.seciliDoviz));
    body.insert(QStringLiteral("kurAlisSatis"), QStringLiteral("alis"));
    body.insert(QStringLiteral("kur"), Fixed4::fromInt(1).toPlainText(4));
    body.insert(QStringLiteral("stopajOrani"), wireFloatText(notifier.stopajOrani.toDouble()));
    body.insert(QStringLiteral("stokDurumu"), QStringLiteral("pasif"));
    body.insert(QStringLiteral("tarih"), secim.tarih);
    body.insert(QStringLiteral("faturaNo"), QString());
    body.insert(QStringLiteral("odemeDurum"), QStringLiteral("odenecek"));
    body.insert(QStringLiteral("faturaTipi"), QStringLiteral("detayli"));
    body.insert(QStringLiteral("branch"), formparts::idOf(notifier.seciliSube));
    // The name is trimmed only in the body; `m_secim` keeps it as typed, so a refused or failed
    // save doesn't alter the input.
    body.insert(QStringLiteral("kayitAdi"), secim.kayitAdi.trimmed());
    // Sent as an explicit null, so the key is present in the body rather than left out.
    body.insert(QStringLiteral("kategori"), QJsonValue(QJsonValue::Null));
    body.insert(QStringLiteral("cariId"), formparts::idOf(notifier.cari));
    body.insert(QStringLiteral("kalemler"), lines);
    body.insert(QStringLiteral("status"), notifier.teklifDurumu.id);
    body.insert(QStringLiteral("teklifKosullari"), secim.kosullar);
    return {body, QString()};
}

YeniTeklif::YeniTeklif(QList<QJsonObject> branches, QWidget *parent)
    : QWidget(parent)
    , m_notifier(std::make_unique<TeklifNotifier>())
    , m_branches(std::move(branches))
{
    setObjectName(QStringLiteral("YeniTeklif"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_scroll);
    m_busy = new QWidget(this);
    m_busy->setObjectName(QStringLiteral("yukleniyor"));
    m_busy->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 60);"));
    // Each notifier change refreshes the busy overlay, but the form is replaced only when its
    // shape differs. Rebuilding on each change would recreate the inputs and lose focus and cursor
    // position while the user edits lines.
    connect(m_notifier.get(), &core::ChangeNotifier::changed, this, [this] {
        m_busy->setVisible(m_notifier->isLoading());
        m_busy->raise();
        if (shape() != m_shape)
            rebuild();
    });
    // The first form is built before any branch is set, so `m_shape` is filled and later changes
    // have something to compare with.
    rebuild();
    if (const std::optional<QJsonObject> preset = defaultBranch(m_branches))
        m_notifier->setSelectedBranch(*preset);
    else
        m_notifier->setLoadingStatus(false);
}

// Members are destroyed before the QWidget base deletes its children, so widgets left to the base
// would outlive `m_notifier`. The table and panel may also have no parent at this point, because
// `rebuild()` detaches them and adds them back only when a branch is chosen.
YeniTeklif::~YeniTeklif()
{
    // The table and the totals watch the state; they go first.
    delete m_lines;
    delete m_totals;
    delete m_scroll;
}

// Null until `rebuild()` first runs with a branch chosen and the form body shown; afterwards the
// same panel is kept.
DocumentTotalsPanel *YeniTeklif::totalsPanel() const
{
    return m_totals;
}

void YeniTeklif::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The overlay is in no layout, so its size has to follow the page by hand.
    m_busy->setGeometry(rect());
}

// A key of what decides the form's structure: branch, customer, status, and whether it is still
// loading with no lines. With ids b1, c7 and 3 it is "b1|c7|3|-" once loaded. The line count is
// left out, so adding a line doesn't rebuild the form. A new control that depends on other
// notifier state needs that state added here, or it will show old values.
QByteArray YeniTeklif::shape() const
{
    QByteArray shape = formparts::idOf(m_notifier->seciliSube).toUtf8();
    shape += '|' + formparts::idOf(m_notifier->cari).toUtf8();
    shape += '|' + m_notifier->teklifDurumu.id.toUtf8();
    shape += m_notifier->isLoading() && m_notifier->satirlar.isEmpty() ? "|l" : "|-";
    return shape;
}

void YeniTeklif::rebuild()
{
    // Stored before the widgets are built, so a change notified meanwhile compares against the
    // shape now being built.
    m_shape = shape();
    // Detaching the table and panel takes them out of the old form, which would otherwise delete
    // them with itself further down.
    if (m_lines)
        m_lines->setParent(nullptr);
    if (m_totals)
        m_totals->setParent(nullptr);
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(12, 12, 12, 60);
    if (!(m_notifier->isLoading() && m_notifier->satirlar.isEmpty())) {
        auto *row = new QHBoxLayout;
        // The picker appears only for a choice of two or more branches; a single one is
        // preselected through `defaultBranch()`.
        if (m_branches.size() > 1) {
            auto *branch = new QWidget;
            auto *col = new QVBoxLayout(branch);
            col->setContentsMargins(0, 0, 0, 0);
            col->addWidget(formparts::label(tkTxt("sube") + QStringLiteral("*")));
            widget::SParseDropDown::Options options;
            options.hepsiEkle = false;
            options.emptyLabel = QStringLiteral("sube_secimi_yapin");
            options.selectedItem = formparts::record(m_notifier->seciliSube);
            auto *drop = new widget::SParseDropDown(
                formparts::records(m_branches), QStringLiteral("branchName"),
                [this](std::optional<core::ServerRecord> picked) {
                    // An empty pick is ignored, so this control can change the branch but not
                    // clear it.
                    if (picked)
                        m_notifier->setSelectedBranch(formparts::plain(*picked));
                },
                options);
            drop->setObjectName(QStringLiteral("sube"));
            col->addWidget(drop);
            row->addWidget(branch, 1);
        }
        if (m_notifier->seciliSube)
            row->addWidget(customerBox(), 1);
        column->addLayout(row);
        if (m_branches.size() > 1 && !m_notifier->seciliSube) {
            auto *warning = formparts::label(
                tkTxt("sube_secimi_yapin"),
                QStringLiteral("background: #FFF3E0; color: #E65100; padding: 8px;"));
            warning->setObjectName(QStringLiteral("subeUyari"));
            column->addWidget(warning);
        }
        // Everything below needs a branch. Without one the page shows only the picker and, if
        // there are several branches, the warning.
        if (m_notifier->seciliSube) {
            column->addWidget(headerGrid());
            // Made once and reused on later rebuilds, so these options are fixed when the table is
            // first created.
            if (!m_lines) {
                LinesTableOptions options;
                options.warehouseColumn = false;
                options.unitChoiceAlways = true;
                // Nothing is stored for the product: the new price holds for this quotation.
                options.savePrice = [this](int) -> QCoro::Task<bool> {
                    widget::Template::showToastAlert(this,
                                                     QStringLiteral("fiyat_bu_belgede_degisti"),
                                                     {.type = QStringLiteral("success")});
                    co_return true;
                };
                m_lines = new DocumentLinesTable(*m_notifier, options);
                m_lines->setObjectName(QStringLiteral("teklifKalemleri"));
            }
            // Height grows by 86 per line over a base of 56, counts an empty table as one line and
            // stops at 640: no lines or one give 142, three give 314, and seven (658) are cut to
            // 640.
            m_lines->setMinimumHeight(int(
                qMin<qsizetype>(640, 56 + 86 * qMax<qsizetype>(1, m_notifier->satirlar.size()))));
            column->addWidget(m_lines);
            auto *add = formparts::textButton(tkTxt("yeni_satir_ekle"), "yeniSatirEkle");
            // The line is added before the recalculation so that the totals include it. The height
            // is set again here because a new line leaves `shape()` unchanged and `rebuild()`
            // doesn't run.
            connect(add, &QPushButton::clicked, this, [this] {
                m_notifier->addSatir();
                m_notifier->calculateInvoice();
                if (m_lines)
                    m_lines->setMinimumHeight(
                        int(qMin<qsizetype>(640, 56 + 86 * m_notifier->satirlar.size())));
            });
            column->addWidget(add, 0, Qt::AlignHCenter);
            if (!m_totals)
                m_totals = new DocumentTotalsPanel(*m_notifier, {});
            column->addWidget(m_totals);
            column->addWidget(termsBox());
            auto *save = formparts::saveButton(tkTxt("kaydet"));
            connect(save, &QPushButton::clicked, this, [this] { this->save(); });
            column->addWidget(save);
        }
    }
    column->addStretch(1);
    // `setWidget()` deletes the widget it replaces at once, so the old form is taken out first and
    // deleted later. The rebuild may have been started by a control in that form, such as the
    // clear button, whose handler is still running.
    QWidget *old = m_scroll->takeWidget();
    m_scroll->setWidget(form);
    if (old)
        old->deleteLater();
    m_busy->setGeometry(rect());
    m_busy->setVisible(m_notifier->isLoading());
    m_busy->raise();
}

// Shows one of two states: ways to select or create a customer, or the chosen one with a clear
// button. Both lead to `chooseCustomer()`, and as the customer is part of `shape()`, the box is
// rebuilt in the other state.
QWidget *YeniTeklif::customerBox()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("cariKutusu"));
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(formparts::label(tkTxt("musteri")));
    auto *row = new QHBoxLayout;
    if (!m_notifier->cari) {
        auto *button = new QPushButton(tkTxt("musteri_secimi_yapin"));
        button->setObjectName(QStringLiteral("musteriSec"));
        button->setMinimumWidth(200);
        row->addWidget(
            new usersearch::UserSelectPopup(button, [this](const core::ServerRecord &user) {
                chooseCustomer(formparts::plain(user));
            }));
        auto *fresh = formparts::newCustomerButton(
            this, tkTxt("yeni_musteri"),
            [this](const QJsonObject &created) { chooseCustomer(created); });
        row->addWidget(fresh);
        row->addStretch(1);
    } else {
        auto *clear = formparts::removeButton("cariTemizle");
        connect(clear, &QToolButton::clicked, this, [this] { chooseCustomer(std::nullopt); });
        row->addWidget(clear);
        const QJsonObject &cari = *m_notifier->cari;
        // `uname` is preferred; `nameSurname` is shown only when that is missing or empty.
        QString name = cari.value(QStringLiteral("uname")).toString();
        if (name.isEmpty())
            name = cari.value(QStringLiteral("nameSurname")).toString();
        auto *nameLabel =
            formparts::label(name, QStringLiteral("font-weight: bold; font-size: 12pt;"));
        nameLabel->setObjectName(QStringLiteral("cariAdi"));
        row->addWidget(nameLabel, 1);
    }
    col->addLayout(row);
    return box;
}

// The inputs start from stored values and write back on change, so a rebuild recreates them
// without losing entries. Name and date go to `m_secim` silently; a status change goes to the
// notifier and triggers a rebuild.
QWidget *YeniTeklif::headerGrid()
{
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("teklifBasligi"));
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 8, 0, 8);
    auto *name = new widget::TextController(m_secim.kayitAdi, grid);
    connect(name, &widget::TextController::textChanged, this,
            [this](const QString &text) { m_secim.kayitAdi = text; });
    auto *nameInput = new widget::STextInput(name);
    nameInput->setObjectName(QStringLiteral("teklifAdi"));
    layout->addWidget(formparts::label(tkTxt("teklif_adi") + QStringLiteral("*")), 0, 0);
    layout->addWidget(nameInput, 0, 1);
    QList<widget::SDropDownModel> statuses;
    for (const SDropDownModel &status : m_notifier->teklifDurumlari)
        statuses.append({status.id, status.label});
    auto *status = new widget::SDropDown(
        statuses,
        [this](std::optional<widget::SDropDownModel> picked) {
            if (!picked)
                return;
            // The pick carries only the dropdown's entry, so the notifier's own record is looked
            // up by id. If no id matches, the status stays as it was.
            for (const SDropDownModel &choice : m_notifier->teklifDurumlari)
                if (choice.id == picked->objectId)
                    m_notifier->teklifDurumu = choice;
            m_notifier->notifyListeners();
        },
        QVariant(m_notifier->teklifDurumu.id));
    status->setObjectName(QStringLiteral("teklifDurumu"));
    layout->addWidget(formparts::label(tkTxt("teklif_durumu") + QStringLiteral("*")), 1, 0);
    layout->addWidget(status, 1, 1);
    widget::SDateInput::Options dateOptions;
    dateOptions.type = QStringLiteral("date");
    const QDate shown = QDate::fromString(m_secim.tarih, QStringLiteral("yyyy-MM-dd"));
    // Text that doesn't parse as a date, including an empty one, leaves the input without an
    // initial value.
    if (shown.isValid())
        dateOptions.initalizedValue = QDateTime(shown, QTime(0, 0));
    auto *date = new widget::SDateInput(
        [this](QDateTime picked) {
            m_secim.tarih = picked.date().toString(QStringLiteral("yyyy-MM-dd"));
        },
        dateOptions);
    date->setObjectName(QStringLiteral("teklifTarihi"));
    layout->addWidget(formparts::label(tkTxt("teklif_gecerlilik_tarihi") + QStringLiteral("*")), 2,
                      0);
    layout->addWidget(date, 2, 1);
    layout->setColumnStretch(1, 1);
    return grid;
}

QWidget *YeniTeklif::termsBox()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("teklifKosullariKutusu"));
    auto *layout = new QGridLayout(box);
    layout->addWidget(formparts::label(tkTxt("teklif_sablonu")), 0, 0);
    layout->addWidget(formparts::label(tkTxt("teklif_kosullari")), 1, 0, Qt::AlignTop);
    // The controller belongs to the box and goes with it; the text survives rebuilds in `m_secim`.
    auto *terms = new widget::TextController(m_secim.kosullar, box);
    connect(terms, &widget::TextController::textChanged, this,
            [this](const QString &text) { m_secim.kosullar = text; });
    widget::STextInput::Options options;
    options.minLine = 10;
    options.maxLine = 10;
    auto *input = new widget::STextInput(terms, options);
    input->setObjectName(QStringLiteral("teklifKosullari"));
    layout->addWidget(input, 1, 1);
    layout->setColumnStretch(1, 1);
    return box;
}

// Passing no customer clears the choice. Without a branch, or when clearing, there is nothing to
// load, so listeners are just told and the form redraws.
void YeniTeklif::chooseCustomer(std::optional<QJsonObject> customer)
{
    const bool chosen = customer.has_value();
    m_notifier->cari = std::move(customer);
    // A chosen customer loads the preparation again; the lines stay.
    if (chosen && m_notifier->seciliSube)
        m_notifier->setSelectedBranch(*m_notifier->seciliSube);
    else
        m_notifier->notifyListeners();
}

QCoro::Task<bool> YeniTeklif::save()
{
    // Refuses a second save while one is running; the flag is switched through `busy.set` below.
    if (m_saving)
        co_return false;
    const TeklifTaslagi draft = teklifKaydiOf(*m_notifier, m_secim);
    if (!draft.body) {
        core::MessageDialog::show(core::Lang::txt(draft.refusalKey));
        co_return false;
    }
    QPointer<YeniTeklif> self(this);
    // Raising the loading flag shows the overlay but keeps the form: `shape()` marks loading only
    // when there are no lines, and a draft without lines has already been refused.
    core::SaveBusy busy;
    busy.set = [self](bool on) {
        self->m_saving = on;
        self->m_notifier->setLoadingStatus(on);
    };
    // The request lambda holds its own copies of the API pointer and the body, so it doesn't
    // depend on this function's locals.
    auto api = std::make_shared<TekliApi>();
    const core::OrderedJsonObject body = *draft.body;
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this, busy, [api, body] { return api->teklifKaydet(body); });
    const std::optional<core::RestResult> result = co_await std::move(saving);
    // The page may have been destroyed during the wait, so `self` is checked before any member is
    // used. With no result the page stays open with its entries.
    if (!self || !result)
        co_return false;
    m_savedId = result->result.toObject().value(QStringLiteral("objectId")).toString();
    widget::Template::showToastAlert(this, QStringLiteral("teklif_kaydedildi"),
                                     {.type = QStringLiteral("success")});
    // The pop comes last because it closes this page; the identifier is stored beforehand and
    // passed on as the page's result.
    core::Navigator::popFrom(this, QVariant(m_savedId));
    co_return true;
}

} // namespace muhasebe
