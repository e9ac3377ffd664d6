/*
 * Collects the details of an invoice party and stores them, either as a new record for a customer
 * or as a change to a given one. The constructor builds the widgets once and fills them; from then
 * on m_company, m_detailsVisible and m_candidates hold the state, and refresh redraws labels, rows
 * and candidate cards from it. Handlers therefore change the state first and call refresh
 * afterwards. The taxpayer query fills the fields or offers candidates, and save checks the texts,
 * sends them and emits the stored party.
 */
#include "module/muhasebe/view/page/fatura/fatura_bilgi_form.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "widget/layout/rebuild.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace muhasebe {

namespace {

using core::Lang;

// The detail fields in the order they are shown; the others are kept but not shown.
const QStringList kShown{"name",
                         "receiverPersonSurName",
                         "alias",
                         "registerNumber",
                         "receiverTaxOffice",
                         "receiverCity",
                         "receiverDistrict",
                         "receiverStreet",
                         "receiverZipCode",
                         "receiverPhoneNumber",
                         "receiverFaxNumber",
                         "receiverEmail",
                         "receiverWebSite"};

const QString kCompanyNote =
    QStringLiteral("Şahıs şirketleri dahil LTD, AŞ, vb. tüm şirketler Tüzel Kişi kapsamındadır.");

// A missing key, or a value that is not a string, gives an empty text.
QString text(const QJsonObject &record, const char *key)
{
    return record.value(QString::fromLatin1(key)).toString();
}

void toast(const QString &key, core::MessageDialogType type = core::MessageDialogType::error)
{
    core::MessageDialog::show(Lang::txt(key), type);
}

} // namespace

FaturaBilgiEkleGuncelleWidget::FaturaBilgiEkleGuncelleWidget(QJsonObject customer,
                                                             std::optional<QJsonObject> party,
                                                             QWidget *parent)
    : QWidget(parent)
    , m_customer(std::move(customer))
    , m_party(std::move(party))
{
    // The widgets must exist before the values are set, since the loop below writes into the
    // fields that build puts into m_fields.
    build();
    PartyFields values;
    // An existing party opens with its details shown. A new one starts from the customer's data
    // with the details hidden until a query succeeds.
    if (m_party) {
        m_detailsVisible = true;
        m_company = storedPartyIsCompany(*m_party);
        values = fieldsOfStoredParty(*m_party);
    } else {
        m_company = m_customer.value(QStringLiteral("isCompany")).toBool(false);
        values = prefillFromCustomer(m_customer);
    }
    m_filling = true;
    // setText does not emit textEdited, so filling the identity number here does not hide the
    // details again.
    for (const QString &key : faturaBilgiKeys())
        m_fields.value(key)->setText(values.value(key));
    m_filling = false;
    refresh();
}

void FaturaBilgiEkleGuncelleWidget::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);

    auto *scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *form = new QWidget(scroll);
    form->setObjectName(QStringLiteral("faturaBilgiForm"));
    auto *column = new QVBoxLayout(form);
    column->setSpacing(10);

    auto *kinds = new QHBoxLayout;
    m_companyBox = new QCheckBox(Lang::txt(QStringLiteral("tuzel_kisi")), form);
    m_personBox = new QCheckBox(Lang::txt(QStringLiteral("gercek_kisi")), form);
    kinds->addWidget(m_companyBox);
    kinds->addWidget(m_personBox);
    kinds->addStretch();
    column->addLayout(kinds);
    // The signal clicked comes from the user's clicks and not from setChecked, so refresh can set
    // both boxes without calling back into setCompany. Clicking the box that is already ticked
    // unticks it for a moment, and refresh ticks it again, so exactly one stays on.
    connect(m_companyBox, &QCheckBox::clicked, this, [this] { setCompany(true); });
    connect(m_personBox, &QCheckBox::clicked, this, [this] { setCompany(false); });
    m_companyNote = new QLabel(Lang::txt(kCompanyNote), form);
    m_companyNote->setWordWrap(true);
    m_companyNote->setStyleSheet(
        QStringLiteral("QLabel { background: #FFF3E0; color: #E65100; border: 1px solid #FFB74D;"
                       " border-radius: 6px; padding: 8px; }"));
    column->addWidget(m_companyNote);

    // Each party key gets a field, shown or not, so that fields() can return the hidden values
    // along with the visible ones.
    for (const QString &key : faturaBilgiKeys()) {
        auto *edit = new QLineEdit(form);
        edit->setObjectName(key);
        m_fields.insert(key, edit);
    }
    auto *identityRow = new QHBoxLayout;
    auto *identityLabel = new QLabel(form);
    m_labels.insert(QStringLiteral("identificationNumber"), identityLabel);
    QLineEdit *identity = m_fields.value(QStringLiteral("identificationNumber"));
    identity->setInputMethodHints(Qt::ImhDigitsOnly);
    m_query = new QPushButton(Lang::txt(QStringLiteral("sorgula")), form);
    identityRow->addWidget(identityLabel);
    identityRow->addWidget(identity, 1);
    identityRow->addWidget(m_query);
    column->addLayout(identityRow);
    // Once the number is edited, the details on screen may belong to another taxpayer, so they are
    // hidden until the next successful query. Their texts stay in the fields.
    connect(identity, &QLineEdit::textEdited, this, [this] {
        m_detailsVisible = false;
        refresh();
    });
    connect(m_query, &QPushButton::clicked, this, [this] { query(); });

    m_candidateBox = new QWidget(form);
    m_candidateLayout = new QVBoxLayout(m_candidateBox);
    m_candidateLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_candidateBox);

    m_details = new QWidget(form);
    auto *details = new QFormLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    // addRow moves the field from the form into m_details, so hiding m_details hides these rows
    // together.
    for (const QString &key : kShown) {
        auto *label = new QLabel(m_details);
        m_labels.insert(key, label);
        details->addRow(label, m_fields.value(key));
    }
    m_fields.value(QStringLiteral("receiverPhoneNumber"))
        ->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_fields.value(QStringLiteral("receiverEmail"))
        ->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_fields.value(QStringLiteral("receiverWebSite"))
        ->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    // These fields belong to no layout. Hiding them keeps them from being drawn over the form,
    // while fields() still returns their texts.
    for (const QString &key : faturaBilgiKeys())
        if (!kShown.contains(key) && key != QLatin1String("identificationNumber"))
            m_fields.value(key)->hide();
    column->addWidget(m_details);

    m_save = new QPushButton(Lang::txt(QStringLiteral("kaydet")), form);
    m_save->setObjectName(QStringLiteral("kaydet"));
    m_save->setMinimumHeight(44);
    m_save->setStyleSheet(QStringLiteral("QPushButton { background: #2196F3; color: white; "
                                         "font-weight: bold; border-radius: 6px; }"));
    column->addWidget(m_save);
    column->addStretch();
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });

    scroll->setWidget(form);
    m_stack->addWidget(scroll);
    // This is page 1 of the stack, after the form at page 0; setBusy switches by these two
    // indexes.
    auto *busy = new QLabel(Lang::txt(QStringLiteral("yukleniyor")), m_stack);
    busy->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(busy);
}

void FaturaBilgiEkleGuncelleWidget::setCompany(bool company)
{
    m_company = company;
    refresh();
}

// The kind decides both wording and rows. A legal person gets the label "vkn" and the rows alias,
// registerNumber and receiverTaxOffice; a real person gets "tc_no" and the row
// receiverPersonSurName.
void FaturaBilgiEkleGuncelleWidget::refresh()
{
    m_companyBox->setChecked(m_company);
    m_personBox->setChecked(!m_company);
    m_companyNote->setVisible(m_company);
    const auto label = [this](const char *key, const QString &textKey, bool required) {
        m_labels.value(QString::fromLatin1(key))
            ->setText(Lang::txt(textKey) + (required ? QStringLiteral(" *") : QString()));
    };
    label("identificationNumber", m_company ? QStringLiteral("vkn") : QStringLiteral("tc_no"),
          true);
    label("name", m_company ? QStringLiteral("sirket_adi") : QStringLiteral("ad"), true);
    label("receiverPersonSurName", QStringLiteral("soyad"), true);
    label("alias", QStringLiteral("alias"), true);
    label("registerNumber", QStringLiteral("sicil_no"), false);
    m_labels.value(QStringLiteral("receiverTaxOffice"))
        ->setText(Lang::txt(QStringLiteral("vergi_dairesi")) + u' ');
    label("receiverCity", QStringLiteral("il"), true);
    label("receiverDistrict", QStringLiteral("ilce"), true);
    label("receiverStreet", QStringLiteral("adres"), true);
    label("receiverZipCode", QStringLiteral("posta_kodu"), false);
    label("receiverPhoneNumber", QStringLiteral("telefon"), false);
    label("receiverFaxNumber", QStringLiteral("fax"), false);
    label("receiverEmail", QStringLiteral("email"), false);
    label("receiverWebSite", QStringLiteral("web_sitesi"), false);
    // A hidden row keeps its text, so switching the kind and back loses nothing that was typed.
    const auto showRow = [this](const char *key, bool shown) {
        m_labels.value(QString::fromLatin1(key))->setVisible(shown);
        m_fields.value(QString::fromLatin1(key))->setVisible(shown);
    };
    showRow("receiverPersonSurName", !m_company);
    showRow("alias", m_company);
    showRow("registerNumber", m_company);
    showRow("receiverTaxOffice", m_company);
    m_details->setVisible(m_detailsVisible);
    rebuildCandidates();
}

void FaturaBilgiEkleGuncelleWidget::rebuildCandidates()
{
    widget::clearLayout(m_candidateLayout);
    for (const QJsonObject &entry : m_candidates) {
        // An AppType of 1 is labelled as e-invoice with a blue border; another value, or none, is
        // labelled as e-archive in purple.
        const bool eInvoice = entry.value(QStringLiteral("AppType")).toInt() == 1;
        auto *card = new QPushButton(m_candidateBox);
        card->setText(text(entry, "Title") + QStringLiteral("\nAlias: ") + text(entry, "Alias") +
                      u'\n' +
                      Lang::txt(eInvoice ? QStringLiteral("e_fatura") : QStringLiteral("e_arsiv")));
        card->setStyleSheet(
            QStringLiteral("QPushButton { text-align: left; padding: 8px;"
                           " border: 1px solid %1; border-radius: 6px; }")
                .arg(eInvoice ? QStringLiteral("#2196F3") : QStringLiteral("#9C27B0")));
        // The entry is captured by copy because takeCandidate clears m_candidates, which would
        // leave a reference to the list's element dangling.
        connect(card, &QPushButton::clicked, this, [this, entry] { takeCandidate(entry); });
        m_candidateLayout->addWidget(card);
    }
    m_candidateBox->setVisible(!m_candidates.isEmpty());
}

QList<QPushButton *> FaturaBilgiEkleGuncelleWidget::candidateCards() const
{
    return m_candidateBox->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
}

// Picking a card also replaces the identity number, unlike the single-answer path in query, which
// leaves the number as typed. Both paths set the kind to legal person. Clearing the list before
// refresh is what makes the cards disappear.
void FaturaBilgiEkleGuncelleWidget::takeCandidate(const QJsonObject &entry)
{
    m_filling = true;
    m_fields.value(QStringLiteral("alias"))->setText(text(entry, "Alias"));
    m_fields.value(QStringLiteral("identificationNumber"))->setText(text(entry, "Identifier"));
    m_fields.value(QStringLiteral("name"))->setText(text(entry, "Title"));
    m_filling = false;
    m_company = true;
    m_candidates.clear();
    refresh();
}

PartyFields FaturaBilgiEkleGuncelleWidget::fields() const
{
    PartyFields values;
    for (const QString &key : faturaBilgiKeys())
        values.insert(key, m_fields.value(key)->text());
    return values;
}

void FaturaBilgiEkleGuncelleWidget::setBusy(bool busy)
{
    m_busy = busy;
    m_stack->setCurrentIndex(busy ? 1 : 0);
}

// A successful query has three endings. No candidate shows a message and opens the details for
// typing by hand; one candidate is taken over at once; several are left in m_candidates, and the
// final refresh shows them as cards. A failed query leaves the fields, the earlier candidates and
// the visibility of the details as they were.
QCoro::Task<> FaturaBilgiEkleGuncelleWidget::query()
{
    setBusy(true);
    const QString number = m_fields.value(QStringLiteral("identificationNumber"))->text().trimmed();
    FaturaApi *api = &m_api;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [api, number] { return api->mukellefSorgula(number); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // The widget may have been deleted while the request ran, so no member may be touched before
    // this check.
    if (!outcome.ownerAlive)
        co_return;
    if (outcome.ok()) {
        m_detailsVisible = true;
        m_candidates = core::resultObjects(outcome.result.results);
        if (m_candidates.isEmpty()) {
            toast(QStringLiteral("vergi_bilgisi_bulunamadi"));
        } else if (m_candidates.size() == 1) {
            // The entry is copied out first, because the list is cleared a few lines below so that
            // no card is drawn for it.
            const QJsonObject entry = m_candidates.first();
            m_company = true;
            m_fields.value(QStringLiteral("alias"))->setText(text(entry, "Alias"));
            m_fields.value(QStringLiteral("name"))->setText(text(entry, "Title"));
            m_candidates.clear();
            toast(QStringLiteral("vergi_bilgisi_tanimlandi"), core::MessageDialogType::success);
        }
    } else {
        core::MessageDialog::show(
            outcome.failureText(Lang::txt(QStringLiteral("islem_basarisiz_oldu"))));
    }
    // Success and failure both pass here, so the form comes back from the busy page in either
    // case.
    setBusy(false);
    refresh();
}

QCoro::Task<> FaturaBilgiEkleGuncelleWidget::save()
{
    const PartyFields values = fields();
    // When the rules refuse the texts, nothing is sent. The refusal is a text key, which toast
    // translates.
    if (const std::optional<QString> refusal = partyFormRefusal(m_company, values)) {
        toast(*refusal);
        co_return;
    }
    const core::OrderedJsonObject map = partyMap(m_company, values);
    const bool adding = !m_party;
    const QString customerId = m_customer.value(QStringLiteral("objectId")).toString();
    // With no given party this stays empty, and the add call uses the customer's identifier
    // instead.
    const QString partyId =
        m_party ? m_party->value(QStringLiteral("objectId")).toString() : QString();
    FaturaApi *api = &m_api;
    QPointer<FaturaBilgiEkleGuncelleWidget> self(this);
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this, {.set = [this](bool on) { m_save->setEnabled(!on); }},
                          [api, adding, customerId, partyId, map] {
                              return adding ? api->faturaBilgisiEkle(customerId, map)
                                            : api->faturaBilgisiGuncelle(map, partyId);
                          });
    const std::optional<core::RestResult> stored = co_await std::move(saving);
    // Ends without a signal when the widget is gone or there is no stored result, so listeners
    // hear about successful saves only.
    if (!self || !stored)
        co_return;
    toast(adding ? QStringLiteral("fatura_bilgisi_eklendi")
                 : QStringLiteral("fatura_bilgisi_guncellendi"),
          core::MessageDialogType::success);
    // The signal carries the record from the answer rather than the typed texts, so a listener can
    // read the objectId of a newly added party.
    emit saved(stored->result.toObject());
}

} // namespace muhasebe
