/*
 * Runs the editor for a new sales invoice, from the choice of document type to the booked record.
 * User choices land in a shared notifier and in the page's own selection struct. Each notifier
 * change is compared with a fingerprint of the form: a different one rebuilds the header, an equal
 * one renews just the part below the lines. Saving first turns both sources into a draft that is
 * either a full record or a refusal naming the field at fault. A full record is sent with the
 * editor's idempotency key, and after success the page closes and the stored invoice opens in its
 * place.
 */
#include "module/muhasebe/view/page/fatura/yeni_satis_fatura.h"

#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "core/module/module_manager.h"
#include "core/page/navigator.h"
#include "module/muhasebe/view/page/fatura/fatura_bilgi_form.h"
#include "module/muhasebe/view/page/fatura/fatura_goruntule.h"
#include "module/muhasebe/view/page/form_parts.h"
#include "module/muhasebe/view/page/siparis_form.h"
#include "module/muhasebe/view/widget/document_totals_panel.h"
#include "module/muhasebe/view/widget/lines_table.h"
#include "module/muhasebe/view/widget/payment_dialogs.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"
#include "widget/display/divider.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"

#include <QCheckBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcSatisFatura, "stravon.muhasebe.satis")

namespace muhasebe {

namespace {

// The key is the language key, not display text. The result is a QString of its own, so a caller
// may pass a pointer into a temporary byte array that dies at the end of the statement, as
// satisKaydiOf() does with the line refusals.
QString satisTxt(const char *key)
{
    return core::Lang::txt(QString::fromUtf8(key));
}

// No record and a record without an objectId both give an empty string. chooseCustomer() and
// formShape() compare these strings, so for them both cases mean "nothing chosen".
QString objectIdOf(const std::optional<QJsonObject> &record)
{
    return record ? record->value(QStringLiteral("objectId")).toString() : QString();
}

// The drop-downs take ServerRecord while the notifier and the selections hold plain JSON. This is
// the way in, keeping order and length; satisPlain() is the way back for a picked record.
QList<core::ServerRecord> satisRecords(const QList<QJsonObject> &list)
{
    QList<core::ServerRecord> out;
    for (const QJsonObject &item : list)
        out.append(core::ServerRecord::fromJson(item));
    return out;
}

// An absent item stays absent, so a drop-down gets no selected item instead of an empty record.
std::optional<core::ServerRecord> satisRecord(const std::optional<QJsonObject> &item)
{
    return item ? std::optional<core::ServerRecord>(core::ServerRecord::fromJson(*item))
                : std::nullopt;
}

// Works on a copy of the fields, so the picked record keeps its class name. The name is dropped so
// that what the editor stores is the bare record.
QJsonObject satisPlain(const core::ServerRecord &record)
{
    QJsonObject json = record.fields();
    json.remove(QStringLiteral("__className"));
    return json;
}

// A missing currency, a missing flag or a flag that is not a boolean all count as "not the main
// currency". The save then asks for a typed rate instead of assuming 1.
bool isMainCurrency(const std::optional<QJsonObject> &currency)
{
    return currency && currency->value(QStringLiteral("mainCurrency")).toBool(false);
}

//! A line nobody touched: no product, no extra and nothing typed that would count.
bool untouched(const FisFaturaItemModel &line)
{
    // A product or one switched-on extra is enough to make the line count, whatever its figures.
    // The amounts are looked at only after that.
    const bool product = line.model && !line.model->product.isEmpty();
    if (product || line.indirimAktif || line.otvAktif || line.konaklamaAktif || line.tevkifatAktif)
        return false;
    // Text that does not parse counts as zero here. A line without product and with price 12 is
    // therefore touched and goes on to be refused for its missing product, while one with a blank
    // or zero price and total is passed over.
    const Fixed4 price = Fixed4::parse(line.fiyatText.trimmed()).value_or(Fixed4{});
    const std::optional<core::Money> total = core::Money::parse(line.toplamText.trimmed()).value;
    return price.isZero() && (!total || total->isZero());
}

// The label has no parent yet. It gets one when the layout it is added to belongs to a widget, so
// a caller must place each label it makes.
QLabel *satisLabel(const QString &text, const QString &style = {})
{
    auto *label = new QLabel(text);
    if (!style.isEmpty())
        label->setStyleSheet(style);
    return label;
}

// The ids are compared throughout the editor and go into the record as its document type; the
// labels are language keys. The order matters too: chooser() pairs its icons with these entries by
// position.
const QList<SDropDownModel> &documentTypes()
{
    static const QList<SDropDownModel> types{
        {QStringLiteral("retail"), QStringLiteral("fis")},
        {QStringLiteral("paper"), QStringLiteral("kagit_fatura")},
        {QStringLiteral("eInvoice"), QStringLiteral("e_fatura")}};
    return types;
}

// Translation happens at each call, so the static lists can hold keys and the form shows the
// language in use when it is built.
QList<widget::SDropDownModel> translatedChoices(const QList<SDropDownModel> &items)
{
    QList<widget::SDropDownModel> out;
    for (const SDropDownModel &item : items)
        out.append({item.id, core::Lang::txt(item.label)});
    return out;
}

} // namespace

// Qt gives three digits of a second's fraction; the three zeros appended make it six, so
// 14:07:09.123 becomes 14:07:09.123000. detailsGrid() cuts the text back to its first 23
// characters before parsing it, so both places must change together.
QString yeniFaturaTarihi(const QDateTime &now)
{
    return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral("000");
}

// Checks run from the header down to the credit, and the first failure is returned, so the user
// gets one refusal at a time. The third value names the field that markField() puts the note
// under; a refusal without it is told by the message alone. Nothing is changed in the notifier, so
// a refused save leaves the form as typed.
SatisKaydiTaslagi satisKaydiOf(const FaturaNotifier &notifier, const SatisFaturaSecimleri &secim)
{
    const QString type = notifier.evrakTuru ? notifier.evrakTuru->id : QString();
    // Only a retail receipt may go without a customer. An unset document type gives an empty id
    // here and so needs a customer as well.
    if (type != QLatin1String("retail") && !notifier.cari)
        return {std::nullopt, satisTxt("cari_secilmeli"), QStringLiteral("cariKutusu")};
    if (type == QLatin1String("eInvoice") && !notifier.seciliFaturaBilgisi)
        return {std::nullopt, satisTxt("fatura_bilgisi_gelmeli"),
                QStringLiteral("faturaBilgisiKutusu")};
    // The number is demanded for a paper invoice alone. A retail receipt may leave it blank, and a
    // number made of spaces counts as blank because of the trim.
    if (type == QLatin1String("paper") && secim.belgeNo.trimmed().isEmpty())
        return {std::nullopt, satisTxt("fatura_no_giriniz"), QStringLiteral("belgeNo")};
    QJsonArray lines;
    for (const FisFaturaItemModel &line : notifier.satirlar) {
        // Must come before the product check below, or an empty row left at the end of the table
        // would block the save.
        if (untouched(line))
            continue;
        if (!line.model || line.model->product.isEmpty())
            return {std::nullopt, satisTxt("urunsuz_kalem")};
        // The UTF-8 bytes are a temporary that lives until the end of this statement, long enough
        // for satisTxt() to build its own string from them.
        if (line.refusal() != LineRefusal::None)
            return {std::nullopt, satisTxt(lineRefusalKey(line.refusal()).toUtf8().constData())};
        lines.append(line.toJson().toObject());
    }
    // Reached with no lines both when the table is empty and when every row in it was passed over
    // as untouched.
    if (lines.isEmpty())
        return {std::nullopt, satisTxt("kalem_ekleyin")};
    if (!notifier.seciliDoviz)
        return {std::nullopt, satisTxt("doviz_secin"), QStringLiteral("doviz")};
    // The main currency is booked at 1 and the text in the rate field is not read. For another
    // currency the text must parse to more than zero: blank, 0 and -2 are all refused.
    Fixed4 rate = Fixed4::fromInt(1);
    if (!isMainCurrency(notifier.seciliDoviz)) {
        const std::optional<Fixed4> typed = Fixed4::parse(notifier.kurText.trimmed());
        if (!typed || *typed <= Fixed4{})
            return {std::nullopt, satisTxt("kur_giriniz"), QStringLiteral("kurKutusu")};
        rate = *typed;
    }
    // The typed credit is checked against the net amount payable, and the check hands back the
    // parsed amount. That amount is dereferenced further down, which relies on the early return
    // here.
    const AmountCheck credit = checkCredit(secim.krediText, notifier.totals().netOdenecekTutar);
    if (!credit.ok())
        return {std::nullopt, credit.error};

    SatisKaydi kayit;
    if (secim.proje)
        kayit.projeId = objectIdOf(secim.proje);
    kayit.documentType = type;
    // Cash is renamed from "nakit" to "cash" and points to its cash desk record, while "kk" and
    // "eft" keep their code and point to the account record. An entry of any other type adds no
    // payment; the instalments are carried over separately.
    for (const PaymentEntry &entry : notifier.tahsilatlar) {
        if (entry.type == QLatin1String("nakit"))
            kayit.payments.append({QStringLiteral("cash"), entry.meblag, objectIdOf(entry.kasa)});
        else if (entry.type == QLatin1String("kk") || entry.type == QLatin1String("eft"))
            kayit.payments.append({entry.type, entry.meblag, objectIdOf(entry.hesap)});
    }
    kayit.installments = notifier.taksitler;
    kayit.doviz = objectIdOf(notifier.seciliDoviz);
    kayit.kurAlisSatis = secim.kurAlisSatis;
    kayit.kur = rate;
    kayit.stopajOrani = notifier.stopajOrani.toDouble();
    // The form keeps the stock choice as text; "aktif" gives true and any other value false.
    kayit.stokAktif = notifier.stokDurumu == QLatin1String("aktif");
    kayit.tarih = secim.tarih;
    kayit.faturaNo = secim.belgeNo.trimmed();
    kayit.branch = objectIdOf(notifier.seciliSube);
    if (notifier.cari)
        kayit.cariId = objectIdOf(notifier.cari);
    kayit.kalemler = lines;
    kayit.usedCredit = *credit.amount;
    // A party may still be selected from a time when the type was e-invoice. Testing the type as
    // well keeps it out of a retail or paper record.
    if (notifier.seciliFaturaBilgisi && type == QLatin1String("eInvoice"))
        kayit.faturaBilgiId = objectIdOf(notifier.seciliFaturaBilgisi);
    kayit.departman = secim.departman;
    if (secim.temsilci)
        kayit.temsilciId = objectIdOf(secim.temsilci);
    return {kayit, {}};
}

// The order of the steps matters. The lines table and the totals exist before the change handler
// is connected, because the handler and rebuild() use them. The branch is preset after the
// connection, so what it changes reaches the form. The final rebuild() draws the first state
// whether or not a change was announced before.
YeniSatisFatura::YeniSatisFatura(QList<QJsonObject> branches, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new FaturaNotifier(this))
    , m_branches(std::move(branches))
{
    setObjectName(QStringLiteral("yeniSatisFatura"));
    m_secim.tarih = yeniFaturaTarihi(QDateTime::currentDateTime());
    // Held as a function so that save() can hand over to the invoice's view without knowing it. It
    // takes the context widget as an argument, since this editor may already be closed when it
    // runs.
    m_openSaved = [](QWidget *context, QString id) {
        core::PageOptions options;
        options.title = core::Lang::txt(QStringLiteral("fatura"));
        core::Manager::openExtrenalPage(new FaturaGoruntule(id), context, options);
    };
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_layout->addWidget(m_scroll);
    // The lines table lives as long as the page, between the parts that are rebuilt: a
    // rebuild of the header never takes its editors away.
    m_form = new QWidget;
    m_form->setObjectName(QStringLiteral("faturaFormu"));
    auto *content = new QVBoxLayout(m_form);
    content->setContentsMargins(12, 12, 12, 50);
    m_top = new QWidget(m_form);
    new QVBoxLayout(m_top);
    m_top->layout()->setContentsMargins(0, 0, 0, 0);
    content->addWidget(m_top);
    // The table works directly on the page's notifier, as the totals panel does, so both see the
    // same lines. It stays hidden until rebuild() finds that the form can be filled in.
    m_lines = new DocumentLinesTable(*m_notifier, {}, m_form);
    m_lines->hide();
    content->addWidget(m_lines);
    m_bottom = new QWidget(m_form);
    new QVBoxLayout(m_bottom);
    m_bottom->layout()->setContentsMargins(0, 0, 0, 0);
    m_totals =
        new DocumentTotalsPanel(*m_notifier, {.paymentSummary = true, .sales = true}, m_bottom);
    // Seeds the panel from the selection. From then on the text flows the other way: the change
    // handler reads it back from the panel.
    m_totals->setCreditText(m_secim.krediText);
    m_totals->hide();
    content->addWidget(m_bottom);
    content->addStretch();
    m_scroll->setWidget(m_form);
    connect(m_notifier, &core::ChangeNotifier::changed, this, [this] {
        // The save reads the credit as typed in the totals.
        m_secim.krediText = m_totals->creditText();
        // A new price leaves the fingerprint as it was, so only the bottom part is renewed and the
        // header's editors stay. Another customer changes an id in it, and the header is built
        // anew.
        if (formShape() != m_formShape)
            rebuild();
        else
            refreshTotals();
    });
    if (const std::optional<QJsonObject> preset = defaultBranch(m_branches)) {
        m_notifier->setSelectedBranch(*preset);
    } else {
        // Without a branch there is nothing to prepare. The loading state is switched off by hand
        // because rebuild() shows nothing but the waiting text while it is on.
        qCDebug(lcSatisFatura) << "secili sube null";
        m_notifier->setLoadingStatus(false);
    }
    rebuild();
}

YeniSatisFatura::~YeniSatisFatura() = default;

// Takes one of the ids from documentTypes(); an unknown id leaves the current type in place. It
// serves both the first choice on the tiles and a later change in the type drop-down.
void YeniSatisFatura::chooseType(const QString &typeId)
{
    for (const SDropDownModel &type : documentTypes())
        if (type.id == typeId) {
            m_notifier->evrakTuru = type;
            break;
        }
    // An e-invoice's preparation depends on the type (the customer's parties).
    if (m_notifier->cari && m_notifier->seciliSube && typeId == QLatin1String("eInvoice"))
        m_notifier->setSelectedBranch(*m_notifier->seciliSube);
    else
        m_notifier->notifyListeners();
}

// An empty argument removes the customer. Customers are compared by objectId, so picking the same
// one again keeps the loaded parties, while another one drops them and the chosen party before it
// is stored. An invoice therefore never pairs the new customer with the former one's party. With a
// branch chosen, setting it again prepares the data for this customer.
void YeniSatisFatura::chooseCustomer(std::optional<QJsonObject> customer)
{
    if (customer)
        clearFieldError(QStringLiteral("cariKutusu"));
    if (objectIdOf(customer) != objectIdOf(m_notifier->cari)) {
        m_notifier->faturaBilgileri.clear();
        m_notifier->seciliFaturaBilgisi.reset();
    }
    m_notifier->cari = std::move(customer);
    if (m_notifier->cari && m_notifier->seciliSube)
        m_notifier->setSelectedBranch(*m_notifier->seciliSube);
    else
        m_notifier->notifyListeners();
}

// An id that is not in the list keeps the current currency, yet the rate is still set anew from
// it. The currency has to be stored before the rate, because chooseRateSide() reads the rate out
// of the stored record.
void YeniSatisFatura::chooseCurrency(const QString &currencyId)
{
    for (const QJsonObject &currency : std::as_const(m_notifier->dovizler))
        if (currency.value(QStringLiteral("objectId")).toString() == currencyId) {
            m_notifier->seciliDoviz = currency;
            break;
        }
    clearFieldError(QStringLiteral("doviz"));
    clearFieldError(QStringLiteral("kurKutusu"));
    // The main currency needs no rate, so the side goes back to "alis" and the text to 1. This way
    // a rate typed for a foreign currency does not linger in the field.
    if (isMainCurrency(m_notifier->seciliDoviz)) {
        m_secim.kurAlisSatis = QStringLiteral("alis");
        m_notifier->kurText = QStringLiteral("1");
    } else {
        chooseRateSide(m_secim.kurAlisSatis);
    }
    m_notifier->changeSabitIndirimName();
    m_notifier->notifyListeners();
}

// Remembers the side even when no currency is chosen, so chooseCurrency() can apply it later. It
// tells no listener: chooseCurrency() does so itself, and the two check boxes put the new text
// into the rate field on their own.
void YeniSatisFatura::chooseRateSide(const QString &side)
{
    m_secim.kurAlisSatis = side;
    if (!m_notifier->seciliDoviz)
        return;
    // "satis" reads satisExchangeRate; any other side reads exchangeRate.
    const QJsonValue rate = m_notifier->seciliDoviz->value(side == QLatin1String("satis")
                                                               ? QStringLiteral("satisExchangeRate")
                                                               : QStringLiteral("exchangeRate"));
    // The rate may come as a number or as text. When neither gives a value the field is emptied
    // rather than left with the old rate, and satisKaydiOf() then refuses the save until a rate is
    // typed.
    const std::optional<Fixed4> value =
        rate.isDouble() ? Fixed4::fromDouble(rate.toDouble()) : Fixed4::parse(rate.toString());
    m_notifier->kurText = value ? value->toTurkish(4) : QString();
}

QByteArray YeniSatisFatura::formShape() const
{
    // What decides which parts the form shows; everything else only refreshes the sums.
    QByteArray shape;
    // With a retail receipt, branch b1, no customer or party, currency d1, nothing loading,
    // e-invoicing on, stock "aktif" and no refusal, the result is "retail|b1|||d1|-|e|aktif|". The
    // separators keep empty ids in their places, so a customer and a party with the same id give
    // different texts. A new condition in rebuild() needs its value added here, or changing it
    // will not redraw the form.
    shape += m_notifier->evrakTuru ? m_notifier->evrakTuru->id.toUtf8() : QByteArray("-");
    for (const std::optional<QJsonObject> *record :
         {&m_notifier->seciliSube, &m_notifier->cari, &m_notifier->seciliFaturaBilgisi,
          &m_notifier->seciliDoviz})
        shape += '|' + objectIdOf(*record).toUtf8();
    shape += m_notifier->isLoading() ? "|l" : "|-";
    shape += m_notifier->eFaturaStatus ? "|e" : "|-";
    shape += '|' + m_notifier->stokDurumu.toUtf8();
    shape += '|' + m_fieldError.toUtf8();
    return shape;
}

// Draws the header in one of three states: the type tiles, the waiting text or the form itself.
// The form grows with the choices made: branch first, then document type, then party and details.
// Widgets are made anew each time, so whatever must survive has to be in the notifier or the
// selection before this runs.
void YeniSatisFatura::rebuild()
{
    // Recorded at each build, as the change handler compares against it. With an old value here,
    // every later change would rebuild the header.
    m_formShape = formShape();

    widget::clearLayout(m_top->layout());
    // The cast holds because the constructor gives this widget a QVBoxLayout; the bottom part is
    // treated the same way.
    auto *column = static_cast<QVBoxLayout *>(m_top->layout());
    // Stays false unless the details are reached at the end of the form branch. The lines table,
    // the totals and the save button all depend on it.
    m_formReady = false;
    if (!m_notifier->evrakTuru) {
        column->addWidget(chooser(), 0, Qt::AlignHCenter);
    } else if (m_notifier->isLoading()) {
        auto *busy = satisLabel(satisTxt("yukleniyor"));
        busy->setObjectName(QStringLiteral("yukleniyor"));
        busy->setAlignment(Qt::AlignCenter);
        column->addWidget(busy);
    } else {
        const QString type = m_notifier->evrakTuru->id;
        column->addWidget(branchRow());
        // The customer box sits inside the branch row, so its note goes directly below that row.
        // The notes for the other fields are placed where those fields are built.
        markField(column, QStringLiteral("cariKutusu"));
        // With a single branch branchRow() offers no choice, so asking for one would lead nowhere.
        if (m_branches.size() > 1 && !m_notifier->seciliSube) {
            auto *warning =
                satisLabel(satisTxt("sube_secimi_yapin"),
                           QStringLiteral("background: #FFF3E0; color: #E65100; padding: 8px;"));
            warning->setObjectName(QStringLiteral("subeUyari"));
            column->addWidget(warning);
        }
        if (m_notifier->seciliSube) {
            // Document-type row.
            auto *typeRow = new QHBoxLayout;
            typeRow->addWidget(satisLabel(satisTxt("evrak_tipi") + QStringLiteral("*")));
            auto *types = new widget::SDropDown(
                translatedChoices(documentTypes()),
                [this](std::optional<widget::SDropDownModel> picked) {
                    if (picked)
                        chooseType(picked->objectId);
                },
                QVariant(type));
            types->setObjectName(QStringLiteral("evrakTipi"));
            typeRow->addWidget(types, 1);
            column->addLayout(typeRow);
            if (!m_notifier->eFaturaStatus && type == QLatin1String("eInvoice")) {
                auto *warning = satisLabel(
                    satisTxt("e_fatura_aktif_degil"),
                    QStringLiteral("background: #FFEBEE; color: #C62828; padding: 8px;"));
                warning->setObjectName(QStringLiteral("eFaturaUyari"));
                column->addWidget(warning);
            }
        }
        if (m_notifier->eFaturaStatus && m_notifier->seciliSube && !m_notifier->cari &&
            type == QLatin1String("eInvoice"))
            column->addWidget(
                satisLabel(satisTxt("musteri_secimi_yapin"),
                           QStringLiteral("background: #FFF3E0; color: #E65100; padding: 8px;")));
        // An e-invoice cannot be filled in for a branch without active e-invoicing. The type
        // drop-down above is already on the page at this point, so the user can still switch to
        // another type.
        const bool blocked = type == QLatin1String("eInvoice") && !m_notifier->eFaturaStatus;
        if (!blocked && m_notifier->seciliSube) {
            // A failed preparation puts its reason and a retry above the form but does not hide
            // it: the party box and the details still follow.
            if (m_notifier->preparationError()) {
                widget::SButton *retry =
                    shell::retryButton([this] { m_notifier->retryPreparation(); });
                retry->setObjectName(QStringLiteral("tekrarDene"));
                column->addWidget(new shell::ApiErrorWidget(
                    core::RestResult::failure(*m_notifier->preparationError()), retry));
            }
            if (m_notifier->cari && type == QLatin1String("eInvoice") &&
                m_notifier->eFaturaStatus) {
                column->addWidget(partyBox());
                markField(column, QStringLiteral("faturaBilgisiKutusu"));
            }
            column->addWidget(detailsGrid());
            m_formReady = true;
        }
    }
    // The table is only shown or hidden, never built here. refreshTotals() comes last because it
    // reads the readiness just worked out.
    m_lines->setVisible(m_formReady);
    refreshTotals();
}

// Adds the note only if the last refusal named this field. The object name, the field's name plus
// "Hata", is the link to clearFieldError(), which hides the note, and to save(), which scrolls to
// it.
void YeniSatisFatura::markField(QVBoxLayout *column, const QString &name)
{
    if (m_fieldError != name)
        return;
    auto *error =
        satisLabel(m_fieldErrorText, QStringLiteral("color: #D32F2F; font-weight: bold;"));
    error->setObjectName(name + QStringLiteral("Hata"));
    error->setWordWrap(true);
    column->addWidget(error);
}

// Does nothing for a field other than the refused one, so it can be called on each keystroke. The
// refused field is part of formShape(), so the next announced change rebuilds the header without
// the note.
void YeniSatisFatura::clearFieldError(const QString &name)
{
    if (m_fieldError != name)
        return;
    m_fieldError.clear();
    // Typing keeps its editor: the note goes without a rebuild.
    if (QWidget *error = m_form->findChild<QWidget *>(name + QStringLiteral("Hata")))
        error->hide();
}

// Dragging the window edge sends many of these events. The bottom part is renewed only when the
// window crosses the narrow limit, not for every pixel.
void YeniSatisFatura::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool narrow = core::Manager::isNarrowWindow(this);
    if (narrow != m_narrow) {
        m_narrow = narrow;
        refreshTotals();
    }
}

QWidget *YeniSatisFatura::chooser()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("evrakSecici"));
    box->setMaximumWidth(350);
    auto *column = new QVBoxLayout(box);
    auto *title = satisLabel(satisTxt("fatura_tipi_secin"), QStringLiteral("font-size: 18pt;"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    // Read in step with documentTypes(), one icon for each entry. A type added there needs an icon
    // here, or the index runs past the end of the array.
    static const char *icons[] = {"shopping_cart", "receipt", "description"};
    int i = 0;
    for (const SDropDownModel &type : documentTypes()) {
        auto *tile = new QPushButton(core::Lang::txt(type.label));
        tile->setObjectName(QStringLiteral("tip_") + type.id);
        tile->setMinimumHeight(56);
        tile->setIcon(tmpl::MaterialIcon::icon(QString::fromLatin1(icons[i++]),
                                               palette().color(QPalette::Text)));
        const QString id = type.id;
        connect(tile, &QPushButton::clicked, this, [this, id] { chooseType(id); });
        column->addWidget(tile);
    }
    return box;
}

// The branch drop-down appears only when there is more than one branch. The customer box waits for
// a branch and a document type, because the type decides whether a customer is required.
QWidget *YeniSatisFatura::branchRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_branches.size() > 1) {
        auto *branch = new QWidget;
        auto *col = new QVBoxLayout(branch);
        col->setContentsMargins(0, 0, 0, 0);
        col->addWidget(satisLabel(satisTxt("sube") + QStringLiteral("*")));
        widget::SParseDropDown::Options options;
        options.hepsiEkle = false;
        options.emptyLabel = QStringLiteral("sube_secimi_yapin");
        options.selectedItem = satisRecord(m_notifier->seciliSube);
        auto *drop = new widget::SParseDropDown(
            satisRecords(m_branches), QStringLiteral("branchName"),
            [this](std::optional<core::ServerRecord> picked) {
                if (picked)
                    m_notifier->setSelectedBranch(satisPlain(*picked));
            },
            options);
        drop->setObjectName(QStringLiteral("sube"));
        col->addWidget(drop);
        layout->addWidget(branch, 1);
    }
    if (m_notifier->seciliSube && m_notifier->evrakTuru)
        layout->addWidget(customerBox(), 1);
    return row;
}

// Shows either the ways to find a customer, by search or as a new record, or the chosen one with a
// button to remove it. The star is left off for a retail receipt, matching the rule in
// satisKaydiOf() that lets one through without a customer.
QWidget *YeniSatisFatura::customerBox()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("cariKutusu"));
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    const bool retail =
        m_notifier->evrakTuru && m_notifier->evrakTuru->id == QLatin1String("retail");
    col->addWidget(satisLabel(satisTxt("musteri") + (retail ? QString() : QStringLiteral("*"))));
    auto *row = new QHBoxLayout;
    if (!m_notifier->cari) {
        auto *searchButton = new QPushButton(satisTxt("musteri_secimi_yapin"));
        searchButton->setObjectName(QStringLiteral("musteriSec"));
        auto *search =
            new usersearch::UserSelectPopup(searchButton, [this](const core::ServerRecord &user) {
                chooseCustomer(satisPlain(user));
            });
        row->addWidget(search, 1);
        auto *fresh = new QPushButton(satisTxt("yeni_musteri"));
        fresh->setObjectName(QStringLiteral("yeniMusteri"));
        fresh->setStyleSheet(QStringLiteral("QPushButton { background: #F44336; color: white; "
                                            "padding: 6px 12px; border-radius: 4px; }"));
        connect(fresh, &QPushButton::clicked, this, [this] {
            // The page is handed over as a parameter, not captured. Parameters are copied into the
            // coroutine's frame, while captures live in the lambda object, which is gone once the
            // coroutine first suspends.
            [](QPointer<YeniSatisFatura> self) -> QCoro::Task<> {
                QCoro::Task<QVariant> call = core::ModuleManager::execFunction(
                    self.data(), QStringLiteral("yeni-musteri"), {});
                const QVariant result = co_await std::move(call);
                // The user may have closed the editor while the new customer was being entered;
                // the guarded pointer is then null and the result is dropped.
                if (!self)
                    co_return;
                const QJsonObject created = QJsonObject::fromVariantMap(result.toMap());
                // A result that is not a map turns into an empty object, so leaving without a new
                // customer keeps the form as it was.
                if (!created.isEmpty())
                    self->chooseCustomer(created);
            }(QPointer<YeniSatisFatura>(this));
        });
        row->addWidget(fresh);
    } else {
        auto *clear = new QToolButton;
        clear->setObjectName(QStringLiteral("cariTemizle"));
        clear->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("clear"), QColor(0xF4, 0x43, 0x36)));
        clear->setAutoRaise(true);
        // Removes the parties together with the customer they belong to. No preparation is
        // started; the changed ids alone make the handler rebuild the header.
        connect(clear, &QToolButton::clicked, this, [this] {
            m_notifier->faturaBilgileri.clear();
            m_notifier->seciliFaturaBilgisi.reset();
            m_notifier->cari.reset();
            m_notifier->notifyListeners();
        });
        row->addWidget(clear);
        const QJsonObject &cari = *m_notifier->cari;
        QString name = cari.value(QStringLiteral("uname")).toString();
        // The display name falls back to nameSurname when uname is empty. For a company
        // nameSurname is also shown beside it in small type.
        if (name.isEmpty())
            name = cari.value(QStringLiteral("nameSurname")).toString();
        auto *nameLabel = satisLabel(name, QStringLiteral("font-weight: bold;"));
        nameLabel->setObjectName(QStringLiteral("cariAdi"));
        row->addWidget(nameLabel, 1);
        if (cari.value(QStringLiteral("isCompany")).toBool(false))
            row->addWidget(satisLabel(cari.value(QStringLiteral("nameSurname")).toString(),
                                      QStringLiteral("color: palette(mid); font-size: 9pt;")));
    }
    col->addLayout(row);
    return box;
}

// Lets the user pick one of the customer's parties or add a new one. rebuild() places it only for
// an e-invoice with a customer and active e-invoicing, and satisKaydiOf() refuses an e-invoice for
// which no party is chosen.
QWidget *YeniSatisFatura::partyBox()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("faturaBilgisiKutusu"));
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    auto *header = new QHBoxLayout;
    header->addWidget(satisLabel(satisTxt("fatura_bilgisi"), QStringLiteral("font-weight: bold;")),
                      1);
    // Without a party the form opens to create one, with a party to edit it; the title follows the
    // same test. The inner coroutine takes page and party as parameters so that both stay valid
    // while the popup is open.
    const auto openForm = [this](std::optional<QJsonObject> party) {
        [](QPointer<YeniSatisFatura> self, std::optional<QJsonObject> party) -> QCoro::Task<> {
            if (!self || !self->m_notifier->cari)
                co_return;
            auto *form = new FaturaBilgiEkleGuncelleWidget(*self->m_notifier->cari, party);
            QObject::connect(form, &FaturaBilgiEkleGuncelleWidget::saved, self.data(),
                             [self, form](const QJsonObject &saved) {
                                 if (!self)
                                     return;
                                 // The saved party becomes the invoice's party first, and setting
                                 // the branch again then restarts the preparation with that choice
                                 // in place.
                                 self->m_notifier->seciliFaturaBilgisi = saved;
                                 if (self->m_notifier->seciliSube)
                                     self->m_notifier->setSelectedBranch(
                                         *self->m_notifier->seciliSube);
                                 // The form does not know which dialog holds it, so the handler
                                 // climbs its parents to the nearest one and closes that. The loop
                                 // stops there, leaving a dialog further out open.
                                 for (QWidget *w = form; w; w = w->parentWidget())
                                     if (auto *dialog = qobject_cast<core::OverlayDialog *>(w)) {
                                         dialog->closeWith(true);
                                         break;
                                     }
                             });
            QCoro::Task<QVariant> shown = core::Manager::openPopupPage(
                form, self.data(),
                satisTxt(party ? "fatura_bilgisi_duzenle" : "yeni_fatura_bilgisi"));
            co_await std::move(shown);
        }(QPointer<YeniSatisFatura>(this), party);
    };
    auto *add = new QToolButton;
    add->setObjectName(QStringLiteral("faturaBilgisiEkle"));
    add->setToolTip(satisTxt("yeni_ekle"));
    add->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("add"), palette().color(QPalette::Text)));
    connect(add, &QToolButton::clicked, this, [openForm] { openForm(std::nullopt); });
    header->addWidget(add);
    col->addLayout(header);
    // The customer's parties; a pick becomes the invoice's party at once.
    widget::SParseDropDown::Options options;
    options.hepsiEkle = false;
    options.emptyLabel = QStringLiteral("lutfen_fatura_bilgisi_secin");
    options.selectedItem = satisRecord(m_notifier->seciliFaturaBilgisi);
    auto *parties = new widget::SParseDropDown(
        satisRecords(m_notifier->faturaBilgileri), QStringLiteral("name"),
        [this](std::optional<core::ServerRecord> picked) {
            // An empty pick keeps the party chosen before. The listeners are told in both cases,
            // and a different party changes the fingerprint, so the red prompt below disappears
            // with the rebuild.
            if (picked) {
                m_notifier->seciliFaturaBilgisi = satisPlain(*picked);
                clearFieldError(QStringLiteral("faturaBilgisiKutusu"));
            }
            m_notifier->notifyListeners();
        },
        options);
    parties->setObjectName(QStringLiteral("faturaBilgisi"));
    col->addWidget(parties);
    if (!m_notifier->seciliFaturaBilgisi)
        col->addWidget(
            satisLabel(satisTxt("lutfen_fatura_bilgisi_secin"), QStringLiteral("color: #C62828;")));
    return box;
}

// Needs a chosen document type, which it dereferences; rebuild() calls it only then. The fields
// take their starting values from the selection and the notifier and write back to them, which is
// how entries survive when the grid is built again.
QWidget *YeniSatisFatura::detailsGrid()
{
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("detaylar"));
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 8, 0, 8);
    const QString type = m_notifier->evrakTuru->id;
    int row = 0;
    // Puts a caption and its field in the next row. The field's object name must be set before the
    // call, because it is compared with the refused field's name to decide whether a note goes
    // under it.
    const auto place = [&](const QString &caption, QWidget *field) {
        layout->addWidget(satisLabel(caption), row, 0);
        if (!m_fieldError.isEmpty() && field->objectName() == m_fieldError) {
            // The refusal of the last save stands under the field it names.
            auto *cell = new QWidget;
            auto *cellColumn = new QVBoxLayout(cell);
            cellColumn->setContentsMargins(0, 0, 0, 0);
            cellColumn->addWidget(field);
            markField(cellColumn, m_fieldError);
            field = cell;
        }
        layout->addWidget(field, row, 1);
        ++row;
    };
    place(satisTxt("islem_tipi"), satisLabel(satisTxt("satis_faturasi"),
                                             QStringLiteral("color: #2E7D32; font-size: 14pt;")));
    static const QList<SDropDownModel> departments{
        {QStringLiteral("muhasebe"), QStringLiteral("muhasebe")},
        {QStringLiteral("market"), QStringLiteral("market")},
        {QStringLiteral("otomat"), QStringLiteral("otomat")},
        {QStringLiteral("gym"), QStringLiteral("gym")}};
    auto *department = new widget::SDropDown(
        translatedChoices(departments),
        [this](std::optional<widget::SDropDownModel> picked) {
            if (picked)
                m_secim.departman = picked->objectId;
        },
        QVariant(m_secim.departman));
    department->setObjectName(QStringLiteral("departman"));
    place(satisTxt("islem_departman") + QStringLiteral("*"), department);
    // An e-invoice shows no number field, and satisKaydiOf() asks for none. The star appears for a
    // paper invoice only, in line with the check made there.
    if (type != QLatin1String("eInvoice")) {
        auto *number = new widget::TextController(m_secim.belgeNo, grid);
        // The text goes straight into the selection without telling the listeners, so typing does
        // not disturb the editor being typed in.
        connect(number, &widget::TextController::textChanged, this, [this](const QString &text) {
            m_secim.belgeNo = text;
            clearFieldError(QStringLiteral("belgeNo"));
        });
        auto *input = new widget::STextInput(number);
        input->setObjectName(QStringLiteral("belgeNo"));
        place(type == QLatin1String("retail") ? satisTxt("fis_no")
                                              : satisTxt("fatura_no") + QStringLiteral("*"),
              input);
    }
    // Builds a drop-down for an optional record, where an empty pick clears the choice.
    const auto recordChoice = [&](const QList<QJsonObject> &list, const char *label,
                                  const char *name, std::optional<QJsonObject> &selected) {
        widget::SParseDropDown::Options options;
        options.emptyLabel = QStringLiteral(" - ");
        options.selectedItem = satisRecord(selected);
        auto *drop = new widget::SParseDropDown(
            satisRecords(list), QString::fromLatin1(label),
            [&selected](std::optional<core::ServerRecord> picked) {
                selected = picked ? std::optional<QJsonObject>(satisPlain(*picked)) : std::nullopt;
            },
            options);
        drop->setObjectName(QString::fromLatin1(name));
        return drop;
    };
    place(satisTxt("proje_kampanya"),
          recordChoice(m_notifier->projeler, "projeAdi", "proje", m_secim.proje));
    place(satisTxt("satis_temsilcisi"),
          recordChoice(m_notifier->satisTemsilcileri, "nameSurname", "temsilci", m_secim.temsilci));
    // Shown also while no currency is chosen: the save asks for one here.
    if (m_notifier->dovizler.size() > 1 || !m_notifier->seciliDoviz) {
        widget::SParseDropDown::Options options;
        options.hepsiEkle = false;
        options.emptyLabel = QStringLiteral("kur");
        options.selectedItem = satisRecord(m_notifier->seciliDoviz);
        auto *currency = new widget::SParseDropDown(
            satisRecords(m_notifier->dovizler), QStringLiteral("currencyName"),
            [this](std::optional<core::ServerRecord> picked) {
                if (picked)
                    chooseCurrency(picked->objectId());
            },
            options);
        currency->setObjectName(QStringLiteral("doviz"));
        // The lira sign stands in while no currency is chosen.
        const QString icon =
            m_notifier->seciliDoviz ? m_notifier->getCurrencyIcon() : QStringLiteral("₺");
        place(icon + QStringLiteral("  ") + satisTxt("doviz") + QStringLiteral("*"), currency);
    }
    // The rate row is for a foreign currency only. Its box carries the name used by the refusal
    // for a missing rate, so the note lands under the whole row and not just under the text field.
    if (m_notifier->seciliDoviz && !isMainCurrency(m_notifier->seciliDoviz)) {
        auto *rateBox = new QWidget;
        rateBox->setObjectName(QStringLiteral("kurKutusu"));
        auto *rateRow = new QHBoxLayout(rateBox);
        rateRow->setContentsMargins(0, 0, 0, 0);
        auto *alis = new QCheckBox(satisTxt("alis_kuru"));
        alis->setObjectName(QStringLiteral("alisKuru"));
        alis->setChecked(m_secim.kurAlisSatis == QLatin1String("alis"));
        auto *satis = new QCheckBox(satisTxt("satis_kuru"));
        satis->setObjectName(QStringLiteral("satisKuru"));
        satis->setChecked(m_secim.kurAlisSatis == QLatin1String("satis"));
        auto *rate = new widget::TextController(m_notifier->kurText, rateBox);
        // As with the document number, the typed rate is stored without an announcement, so the
        // cursor stays where it is.
        connect(rate, &widget::TextController::textChanged, this, [this](const QString &text) {
            m_notifier->kurText = text;
            clearFieldError(QStringLiteral("kurKutusu"));
        });
        // The two boxes act as one choice. A click on a checked box would clear it, so the handler
        // checks it again and clears the other. It listens to clicked, which setChecked() does not
        // emit, so neither handler sets off the other.
        connect(alis, &QCheckBox::clicked, this, [this, rate, alis, satis] {
            chooseRateSide(QStringLiteral("alis"));
            // chooseRateSide() only changes the stored text; the visible field has to be given it
            // here.
            rate->setText(m_notifier->kurText);
            alis->setChecked(true);
            satis->setChecked(false);
        });
        connect(satis, &QCheckBox::clicked, this, [this, rate, alis, satis] {
            chooseRateSide(QStringLiteral("satis"));
            rate->setText(m_notifier->kurText);
            alis->setChecked(false);
            satis->setChecked(true);
        });
        rateRow->addWidget(alis);
        rateRow->addWidget(satis);
        widget::STextInput::Options rateOptions;
        rateOptions.numberInput = true;
        rateOptions.suffix = satisLabel(m_notifier->getMainCurrencyIcon() + QStringLiteral(" / ") +
                                        m_notifier->getCurrencyIcon() + QStringLiteral(" "));
        auto *rateInput = new widget::STextInput(rate, rateOptions);
        rateInput->setObjectName(QStringLiteral("kur"));
        rateRow->addWidget(rateInput, 1);
        auto *fixed = new QCheckBox(satisTxt("sabitKur"));
        fixed->setChecked(m_secim.sabitKur);
        connect(fixed, &QCheckBox::toggled, this, [this](bool on) { m_secim.sabitKur = on; });
        rateRow->addWidget(fixed);
        place(satisTxt("kur") + QStringLiteral("*"), rateBox);
    }
    widget::SDateInput::Options dateOptions;
    dateOptions.lastDate = QDateTime::currentDateTime();
    // The stored text has six fraction digits while the format reads three. The first 23
    // characters end exactly after the milliseconds, and parsing the full text with this format
    // would fail.
    dateOptions.initalizedValue =
        QDateTime::fromString(m_secim.tarih.left(23), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    auto *date = new widget::SDateInput(
        [this](QDateTime picked) { m_secim.tarih = yeniFaturaTarihi(picked); }, dateOptions);
    date->setObjectName(QStringLiteral("tarih"));
    place((type == QLatin1String("retail") ? satisTxt("fis_tarihi") : satisTxt("fatura_tarihi")) +
              QStringLiteral("*"),
          date);
    auto *stock = new QWidget;
    auto *stockRow = new QHBoxLayout(stock);
    stockRow->setContentsMargins(0, 0, 0, 0);
    // The first value of each pair is the status kept in the notifier, of which "aktif" makes
    // satisKaydiOf() ask for the stock movement. The second is the language key and also the box's
    // object name.
    for (const auto &[status, key] : {std::pair{"aktif", "stok_cikisi_yapilsin"},
                                      std::pair{"pasif", "stok_cikisi_yapilmasin"}}) {
        auto *box = new QCheckBox(satisTxt(key));
        box->setObjectName(QString::fromLatin1(key));
        box->setChecked(m_notifier->stokDurumu == QLatin1String(status));
        const QString value = QString::fromLatin1(status);
        connect(box, &QCheckBox::clicked, this, [this, value] {
            m_notifier->stokDurumu = value;
            m_notifier->notifyListeners();
        });
        stockRow->addWidget(box);
    }
    stockRow->addStretch();
    place(satisTxt("stok_cikisi"), stock);
    layout->setColumnStretch(1, 1);
    return grid;
}

void YeniSatisFatura::refreshTotals()
{
    // Only the two lists change with a line's figures; the form keeps its editors, and the
    // totals refresh themselves so the credit field keeps its focus while the user types.
    m_bottom->layout()->removeWidget(m_totals);
    // The totals panel has just been taken out of this layout, so clearing reaches only the parts
    // that are made anew below. The panel is still a child of the bottom widget and is put back
    // further down.
    widget::clearLayout(m_bottom->layout());
    if (!m_formReady) {
        m_totals->hide();
        return;
    }
    auto *column = static_cast<QVBoxLayout *>(m_bottom->layout());
    // The order form's text button: readable on every theme.
    auto *add = formparts::textButton(satisTxt("yeni_satir_ekle"), "yeniSatirEkle");
    add->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("add"), QColor(0x25, 0x6b, 0xff)));
    // A line is added first and the invoice calculated after it, so the sums take the new line
    // into account.
    connect(add, &QPushButton::clicked, this, [this] {
        m_notifier->addSatir();
        m_notifier->calculateInvoice();
    });
    column->addWidget(add, 0, Qt::AlignLeading);
    column->addWidget(widget::divider(nullptr, widget::DividerLook().framedLine()));
    m_totals->show();
    column->addWidget(m_totals);
    column->addWidget(documentPaymentsBlock(this, *m_notifier, false));
    auto *saveButton = new QPushButton(satisTxt("kaydet"));
    saveButton->setObjectName(QStringLiteral("kaydet"));
    saveButton->setMinimumHeight(44);
    saveButton->setStyleSheet(
        QStringLiteral("QPushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
                       "#256bff, stop:1 #5b8cff);"
                       " color: white; border-radius: 6px; font-weight: bold; } "
                       "QPushButton:disabled { background: #9FB8F5; }"));
    // A running or finished save keeps the button off. save() tests the same two flags itself, so
    // a call that does not come from this button is held back as well.
    saveButton->setEnabled(!m_saving && !m_saved);
    // The returned task is not kept. A QCoro task starts at once and runs on when its handle is
    // dropped, so the save completes without an owner here.
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(saveButton);
}

// Gives true only when the invoice was booked. A refused draft, a failed request, a page closed in
// the meantime and a repeated press all give false.
QCoro::Task<bool> YeniSatisFatura::save()
{
    // One invoice per editor: a second press while the first save runs, or after it went
    // through, sends nothing.
    if (m_saving || m_saved)
        co_return false;
    const SatisKaydiTaslagi draft = satisKaydiOf(*m_notifier, m_secim);
    if (!draft.kayit) {
        // Both values are set before rebuild(), since that is when markField() draws the note. The
        // search for the note has to come after it for the same reason.
        m_fieldError = draft.field;
        m_fieldErrorText = draft.error;
        rebuild();
        if (!draft.field.isEmpty())
            if (QWidget *field = m_form->findChild<QWidget *>(draft.field + QStringLiteral("Hata")))
                m_scroll->ensureWidgetVisible(field);
        core::MessageDialog::show(draft.error);
        co_return false;
    }
    // The draft is good now, so a note left from an earlier refusal is removed before sending.
    if (!m_fieldError.isEmpty()) {
        m_fieldError.clear();
        rebuild();
    }
    // The editor can be closed while the request is under way. This pointer tells after the wait
    // whether its members may still be used.
    QPointer<YeniSatisFatura> self(this);
    core::SaveBusy busy;
    busy.set = [self](bool on) {
        // Set before the loading status, because that one can announce a change and redraw the
        // page at once. When the save ends, the button is then built from the new value and can be
        // pressed again.
        self->m_saving = on;
        self->m_notifier->setLoadingStatus(on);
    };
    // The editor's key goes with every try until one succeeds: a save sent again after a lost
    // answer gets the first booking's answer.
    auto api = std::make_shared<FaturaApi>();
    api->setIdempotencyKey(m_notifier->idempotencyKey());
    // The request works on its own copy of the record, taken when the button was pressed. Changes
    // made in the form while it runs do not reach it, and the shared api object lives as long as
    // the lambda that holds it.
    const SatisKaydi kayit = *draft.kayit;
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this, busy, [api, kayit] { return api->satisKaydet(kayit); });
    const std::optional<core::RestResult> result = co_await std::move(saving);
    // No result means nothing is confirmed as booked. The key is left as it is, so the next press
    // repeats the same booking under the same key.
    if (!self || !result)
        co_return false;
    // Marked as saved before the totals are refreshed, so the new button is built disabled. The
    // key is renewed only here, after success.
    m_saved = true;
    m_notifier->renewIdempotencyKey();
    // An answer that is not an object, or has no objectId, gives an empty id.
    m_savedId = result->result.toObject().value(QStringLiteral("objectId")).toString();
    refreshTotals();
    core::MessageDialog::show(satisTxt("satis_kaydedildi"), core::MessageDialogType::success);
    // The editor ends with the saved invoice's id for its opener, and the invoice's view takes
    // its place on the same page stack.
    const QPointer<core::Navigator> stack(core::Navigator::of(this));
    // Closing the page may destroy it, so the id and the opening function are copied to locals
    // beforehand. After popFrom() no member is touched.
    const QString id = m_savedId;
    const OpenSaved open = m_openSaved;
    core::Navigator::popFrom(this, id);
    // The view opens only if the page stack is still there after the editor has left it. An editor
    // that was not on a stack simply closes.
    if (open && stack)
        open(stack, id);
    co_return true;
}

} // namespace muhasebe
