#include "module/cabinet/view/setting/dolap_kirala.h"

#include "core/api/api_request.h"
#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "core/money/money.h"
#include "module/cabinet/api/cabinet_api.h"
#include "module/cabinet/model/door_rules.h"
#include "module/cabinet/view/setting/form_parts.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "shell/api_error_widget.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_spinner.h"
#include "widget/dropdown/kasa_banka_form.h"
#include "widget/input/s_date_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cabinet {

namespace {

QList<core::ServerRecord> recordsOf(const QJsonValue &list)
{
    QList<core::ServerRecord> records;
    for (const QJsonValue item : list.toArray())
        records.append(core::ServerRecord::fromJson(item.toObject()));
    return records;
}

QLabel *title(const QString &key)
{
    auto *label = new QLabel(core::Lang::txt(key));
    label->setFont(widget::style::font(14, 700));
    return label;
}

} // namespace

RentalCalls rentalCalls()
{
    auto api = std::make_shared<CabinetPanelApi>();
    RentalCalls calls;
    calls.prepare = [api](QString kilitId) { return api->kiralamaHazirla(std::move(kilitId)); };
    calls.rent = [api](QJsonObject body, QString key) {
        api->setIdempotencyKey(key);
        core::OrderedJsonObject ordered;
        for (const char *name : {"kilitId", "userId", "tahsilEdildi", "sourceType", "kasaId",
                                 "hesapId", "price", "expiryDate"})
            ordered.insert(QString::fromLatin1(name), body.value(QString::fromLatin1(name)));
        return api->dolapKirala(std::move(ordered));
    };
    return calls;
}

DolapKirala::DolapKirala(core::ServerRecord door, core::ServerRecord member, QWidget *parent)
    : DolapKirala(std::move(door), std::move(member), rentalCalls(), parent)
{}

DolapKirala::DolapKirala(core::ServerRecord door, core::ServerRecord member, RentalCalls calls,
                         QWidget *parent)
    : QWidget(parent)
    , m_door(std::move(door))
    , m_member(std::move(member))
    , m_calls(std::move(calls))
{
    setObjectName(QStringLiteral("dolapKirala"));
    // The dialog is sized while the preparation's spinner shows: the minimum keeps room for the
    // price, the expiry and the payment form that follow.
    setMinimumSize(420, 460);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_stack->addWidget(busyPage());
    m_errorPage = new QWidget;
    new QVBoxLayout(m_errorPage);
    m_stack->addWidget(m_errorPage);
    prepare();
}

void DolapKirala::prepare()
{
    runPrepare(QPointer<DolapKirala>(this));
}

QCoro::Task<> DolapKirala::runPrepare(QPointer<DolapKirala> self)
{
    if (!self)
        co_return;
    self->m_loading = true;
    self->m_stack->setCurrentIndex(0);
    const auto prepare = self->m_calls.prepare;
    const QString kilitId = self->m_door.objectId();
    QCoro::Task<core::CallOutcome> pending =
        core::awaitCall(self, [prepare, kilitId] { return prepare(kilitId); });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.ownerAlive || !self)
        co_return;
    const QJsonObject map = outcome.result.result.toObject();
    if (!outcome.ok() || !map.value(QLatin1String("product")).isObject()) {
        // A failed preparation says why and offers a retry; it never spins on.
        if (self->m_error)
            self->m_error->deleteLater();
        self->m_error = new shell::ApiErrorWidget(
            core::RestResult::failure(outcome.failureNotice()), shell::retryButton([self] {
                if (self)
                    self->prepare();
            }));
        self->m_error->setObjectName(QStringLiteral("kiralamaHazirlaError"));
        self->m_errorPage->layout()->addWidget(self->m_error);
        self->m_loading = false;
        self->m_stack->setCurrentWidget(self->m_errorPage);
        co_return;
    }
    const core::ServerRecord product =
        core::ServerRecord::fromJson(map.value(QLatin1String("product")).toObject());
    const std::optional<core::Money> price =
        core::Money::fromDouble(product.get(QStringLiteral("productPrice")).toDouble());
    const QPointer<DolapKirala> guard(self);
    self->m_payment.init(recordsOf(map.value(QLatin1String("bankalar"))),
                         recordsOf(map.value(QLatin1String("hesaplar"))),
                         recordsOf(map.value(QLatin1String("kasalar"))), [] {});
    self->showForm();
    self->m_price->setText(price ? price->toString() : QString());
    self->m_loading = false;
    self->m_stack->setCurrentWidget(self->m_formPage);
}

void DolapKirala::showForm()
{
    if (m_formPage)
        return;
    m_formPage = new QWidget;
    auto *column = new QVBoxLayout(m_formPage);
    column->setSpacing(10);

    column->addWidget(title(QStringLiteral("kiralama_bedeli")));
    m_price = new QLineEdit;
    m_price->setObjectName(QStringLiteral("kiralamaBedeli"));
    m_price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(m_price);
    m_priceError = new QLabel;
    m_priceError->setObjectName(QStringLiteral("kiralamaBedeliHata"));
    m_priceError->setStyleSheet(QStringLiteral("color: #d32f2f;"));
    m_priceError->setVisible(false);
    column->addWidget(m_priceError);
    connect(m_price, &QLineEdit::textChanged, this, [this] { rebuildPaymentPart(); });

    column->addWidget(title(QStringLiteral("kiralama_bitis_tarihi")));
    // The forms' own date field: empty until a day is picked, today the first one offered.
    if (!m_dateText)
        m_dateText = new widget::TextController({}, this);
    m_date = new widget::SDateInput(
        [this](QDateTime picked) {
            const QDate day = picked.date();
            m_expiry = day >= QDate::currentDate() ? std::optional<QDate>(day) : std::nullopt;
        },
        {.type = QStringLiteral("date"),
         .controller = m_dateText,
         .firstDate = QDateTime(QDate::currentDate(), QTime(0, 0))});
    m_date->setObjectName(QStringLiteral("kiralamaBitisTarihi"));
    column->addWidget(m_date);
    auto *warning =
        new QLabel(core::Lang::txt(QStringLiteral("kiralama_sonunda_otomatik_bosalmaz")));
    warning->setObjectName(QStringLiteral("otomatikBosalmazUyari"));
    warning->setWordWrap(true);
    warning->setStyleSheet(
        QStringLiteral("background: #fff3e0; color: #e65100; border-radius: 6px; padding: 8px;"));
    column->addWidget(warning);

    m_paymentPart = new QWidget;
    m_paymentLayout = new QVBoxLayout(m_paymentPart);
    m_paymentLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_paymentPart);

    const QPointer<DolapKirala> self(this);
    auto *saveButton = new widget::SButton(core::Lang::txt(QStringLiteral("kaydet")),
                                           {.onTab =
                                                [self] {
                                                    if (self)
                                                        self->save();
                                                },
                                            .width = widget::SButton::fill});
    saveButton->setObjectName(QStringLiteral("kaydet"));
    column->addWidget(saveButton);
    column->addStretch(1);
    m_stack->addWidget(m_formPage);
    rebuildPaymentPart();
}

void DolapKirala::rebuildPaymentPart()
{
    if (!m_paymentLayout)
        return;
    const RentalPrice price = readRentalPrice(m_price->text());
    m_priceError->setText(price.error);
    m_priceError->setVisible(!price.ok());
    const bool showBox = price.ok() && price.kurus > 0;
    const bool showForm = showBox && m_collected;
    // The box is the sender when it is ticked: only a change of price replaces it, so a tick
    // adds or drops the payment form below it and leaves the box alone.
    if (bool(m_collectedBox) != showBox) {
        widget::retireWidget(m_paymentForm);
        m_paymentForm = nullptr;
        widget::retireWidget(m_collectedBox);
        m_collectedBox = nullptr;
        if (showBox) {
            m_collectedBox =
                new widget::SCheckbox([this](bool value) { setCollected(value); }, m_collected,
                                      {.label = core::Lang::txt(QStringLiteral("tahsil_edildi"))});
            m_collectedBox->setObjectName(QStringLiteral("tahsilEdildi"));
            m_paymentLayout->addWidget(m_collectedBox);
        }
    }
    if (bool(m_paymentForm) == showForm)
        return;
    widget::retireWidget(m_paymentForm);
    m_paymentForm = nullptr;
    if (showForm) {
        m_paymentForm = new widget::KasaBankaForm(m_payment);
        m_paymentLayout->addWidget(m_paymentForm);
    }
}

void DolapKirala::setExpiry(QDate day)
{
    m_expiry = day >= QDate::currentDate() ? std::optional<QDate>(day) : std::nullopt;
    if (m_dateText)
        m_dateText->setText(m_expiry ? m_expiry->toString(QStringLiteral("yyyy-MM-dd"))
                                     : QString());
}

void DolapKirala::setCollected(bool collected)
{
    m_collected = collected;
    if (m_collectedBox)
        m_collectedBox->setValue(collected);
    rebuildPaymentPart();
}

QCoro::Task<> DolapKirala::save()
{
    if (m_loading || !m_price)
        co_return;
    if (!m_expiry) {
        core::MessageDialog::show(core::Lang::txt(QStringLiteral("tarih_secimi_yapin")));
        co_return;
    }
    const RentalPrice price = readRentalPrice(m_price->text());
    if (!price.ok()) {
        core::MessageDialog::show(price.error);
        co_return;
    }
    if (price.kurus > 0 && m_collected && !widget::KasaBankaForm::kontrol(this, m_payment))
        co_return;
    m_loading = true;
    m_stack->setCurrentIndex(0);
    if (m_idempotencyKey.isEmpty())
        m_idempotencyKey = core::ApiRequest::newIdempotencyKey();
    const QJsonObject body =
        rentalBody(m_door.objectId(), m_member.objectId(), price.kurus, m_collected, m_payment,
                   QDateTime(*m_expiry, QTime(23, 59, 59)))
            .toObject();
    const QPointer<DolapKirala> self(this);
    const auto rent = m_calls.rent;
    const QString key = m_idempotencyKey;
    QCoro::Task<core::CallOutcome> pending =
        core::awaitCall(this, [rent, body, key] { return rent(body, key); });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (outcome.ok()) {
        core::MessageDialog::show(core::Lang::txt(QStringLiteral("dolap_kiralandi")),
                                  core::MessageDialogType::success);
        if (self) {
            self->m_idempotencyKey.clear();
            for (QObject *object = self; object; object = object->parent()) {
                if (auto *dialog = qobject_cast<core::OverlayDialog *>(object)) {
                    dialog->closeWith(true);
                    break;
                }
            }
        }
        co_return;
    }
    core::MessageDialog::show(outcome.failureNotice());
    if (!self)
        co_return;
    self->m_loading = false;
    self->m_stack->setCurrentWidget(self->m_formPage);
}

} // namespace cabinet
