#include "module/brinvale/view/profile/user_rfid_tab.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/brinvale/brinvale_constants.h"
#include "module/brinvale/brinvale_kart_constants.h"
#include "module/brinvale/notifier/profile_rfid_notifier.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/button/icon_view.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/busy_bar.h"
#include "widget/dropdown/kasa_banka_form.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantMap>

namespace brinvale {

namespace {

QString rfidTxt(const char *key)
{
    return core::Lang::txt(QString::fromLatin1(key));
}

widget::IconView *rfidIcon(const char *name, int size, const QColor &color)
{
    return new widget::IconView(
        widget::IconData{tmpl::MaterialIcon::codePoint(QString::fromLatin1(name))}, size, color);
}

QLabel *rfidLabel(const QString &text, int pointSize = 0, int weight = QFont::Normal)
{
    auto *shown = new QLabel(text);
    shown->setWordWrap(true);
    // The side the window's language starts from, also for a server text in another script.
    shown->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                        (QGuiApplication::isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
    QFont font = shown->font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setWeight(QFont::Weight(weight));
    shown->setFont(font);
    return shown;
}

//! One of a pair of check boxes of which exactly one is ticked: unticking does nothing.
widget::SCheckbox *rfidChoice(const char *key, bool ticked, std::function<void()> onTick)
{
    auto *box = new widget::SCheckbox(
        [onTick](bool on) {
            if (on)
                onTick();
        },
        ticked, {.label = rfidTxt(key), .expandLabel = false});
    box->setObjectName(QString::fromLatin1(key));
    return box;
}

} // namespace

RfidTabContent::RfidTabContent(ProfileRfidNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("rfidTabContent"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(m_notifier, &core::ChangeNotifier::changed, this, &RfidTabContent::rebuild);
    rebuild();
}

void RfidTabContent::rebuild()
{
    // A rebuild may start inside a callback of a widget being replaced: the old body goes
    // later, not now.
    widget::retireWidget(m_body);
    m_cardNumber = nullptr;

    QWidget *body = nullptr;
    if (m_notifier->isLoading()) {
        body = new QWidget;
        auto *column = new QVBoxLayout(body);
        auto *progress =
            widget::busyBar(QStringLiteral("rfidLoading"), nullptr, widget::kNativeBusyBar);
        progress->setMaximumWidth(200);
        column->addStretch();
        column->addWidget(progress, 0, Qt::AlignCenter);
        column->addStretch();
    } else if (!m_notifier->errorText().isEmpty()) {
        body = new QWidget;
        auto *column = new QVBoxLayout(body);
        QLabel *error = rfidLabel(m_notifier->errorText());
        error->setObjectName(QStringLiteral("rfidError"));
        error->setAlignment(Qt::AlignCenter);
        auto *retry = new QPushButton(QStringLiteral("Tekrar Dene"));
        retry->setObjectName(QStringLiteral("tekrarDene"));
        QPointer<ProfileRfidNotifier> notifier(m_notifier);
        connect(retry, &QPushButton::clicked, this, [notifier] {
            if (notifier)
                core::fireAndForget(notifier->fetchInitData(), "RFID reload");
        });
        column->addStretch();
        column->addWidget(error);
        column->addSpacing(20);
        column->addWidget(retry, 0, Qt::AlignCenter);
        column->addStretch();
    } else {
        body = buildLoaded();
    }
    m_body = body;
    m_layout->addWidget(body);
    // Shown now, not on the layout's next turn, so that what the tab shows is there at once.
    if (isVisible())
        body->show();
    if (m_cardNumber && m_cardNumber->lineEdit() && isVisible())
        m_cardNumber->lineEdit()->setFocus();
}

QWidget *RfidTabContent::buildLoaded()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("rfidScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(m_notifier->rfidDefine() ? buildCancelPanel() : buildForm());
    column->addWidget(buildMovements());
    column->addStretch();
    scroll->setWidget(inner);
    return scroll;
}

QWidget *RfidTabContent::buildForm()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("rfidForm"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    ProfileRfidNotifier *notifier = m_notifier;
    QPointer<ProfileRfidNotifier> guard(notifier);

    auto *paidRow = new QHBoxLayout;
    paidRow->addWidget(rfidChoice("odemeli", !notifier->ucretsiz(), [guard] {
        if (guard)
            guard->setUcretsiz(false);
    }));
    paidRow->addWidget(rfidChoice("ucretsiz", notifier->ucretsiz(), [guard] {
        if (guard)
            guard->setUcretsiz(true);
    }));
    paidRow->addStretch();
    column->addLayout(paidRow);

    if (!notifier->ucretsiz()) {
        auto *price = new widget::STextInput(
            notifier->priceField(), {.numberInput = true, .onChange = [guard](const QString &text) {
                                         if (guard)
                                             guard->setPriceText(text);
                                     }});
        price->setObjectName(QStringLiteral("rfidPrice"));
        price->setFixedWidth(200);
        column->addWidget(price);

        QLabel *hint = rfidLabel(
            rfidTxt(notifier->tahsilEdildi() ? "kart_ucreti" : "ucret_aboneyi_borclandirir"));
        hint->setObjectName(QStringLiteral("priceHint"));
        QFont small = hint->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        hint->setFont(small);
        hint->setStyleSheet(QStringLiteral("color: #808080;"));
        column->addWidget(hint);

        auto *collectRow = new QHBoxLayout;
        collectRow->addWidget(rfidChoice("odendi", notifier->tahsilEdildi(), [guard] {
            if (guard)
                guard->setOdendi(true);
        }));
        collectRow->addWidget(rfidChoice("odenmedi", !notifier->tahsilEdildi(), [guard] {
            if (guard)
                guard->setOdendi(false);
        }));
        collectRow->addStretch();
        column->addLayout(collectRow);

        if (notifier->tahsilEdildi()) {
            auto *source = new widget::KasaBankaForm(notifier->kasaBankaModel);
            source->setObjectName(QStringLiteral("kasaBankaForm"));
            column->addWidget(source);
        }
    }

    column->addWidget(rfidLabel(rfidTxt("yeni_akilli_kart_okutun"), 0, QFont::DemiBold));
    QPointer<RfidTabContent> self(this);
    auto *number = new widget::STextInput(notifier->cardNumberField(),
                                          {.autoFocus = true,
                                           .style = widget::TextStyle{16, 400, QColor()},
                                           .onSubmit = [self](const QString &) {
                                               if (self)
                                                   self->submit();
                                           }});
    number->setObjectName(QStringLiteral("rfidNumber"));
    m_cardNumber = number;
    column->addWidget(number);
    return form;
}

QWidget *RfidTabContent::buildCancelPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("rfidCancelPanel"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(rfidIcon("warning", 48, QColor(0xff, 0x98, 0x00)), 0, Qt::AlignHCenter);
    QLabel *warning = rfidLabel(rfidTxt("kart_iptal_uyari"));
    warning->setAlignment(Qt::AlignCenter);
    column->addWidget(warning);
    if (!core::AccountService::yetkiHatasi(kModuleName, QString(kRfidDestroy))) {
        QPointer<RfidTabContent> self(this);
        auto *cancel =
            new widget::SButton(rfidTxt("kart_iptal_et"), {.onTab =
                                                               [self] {
                                                                   if (self)
                                                                       self->confirmCancel();
                                                               },
                                                           .bgColor = QColor(0xd3, 0x2f, 0x2f),
                                                           .width = widget::SButton::fill});
        cancel->setObjectName(QStringLiteral("kartIptalEt"));
        column->addWidget(cancel);
    }
    return panel;
}

QWidget *RfidTabContent::buildMovements()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("rfidMovements"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 12, 0, 0);
    const QList<core::ServerRecord> &movements = m_notifier->kartHareketleri();
    if (movements.isEmpty()) {
        column->addWidget(rfidIcon("credit_card_off", 40, QColor(Qt::gray)), 0, Qt::AlignHCenter);
        QLabel *none = rfidLabel(rfidTxt("kart_hareketi_bulunmuyor"));
        none->setObjectName(QStringLiteral("rfidNoMovements"));
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none);
        return panel;
    }
    auto *header = new QHBoxLayout;
    header->addWidget(rfidLabel(rfidTxt("rfid_kart_hareketleri"), 0, QFont::Bold));
    header->addStretch();
    QLabel *count = rfidLabel(QString::number(movements.size()) + u' ' + rfidTxt("hareket"));
    count->setObjectName(QStringLiteral("rfidMovementCount"));
    count->setWordWrap(false);
    header->addWidget(count);
    column->addLayout(header);

    const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (const core::ServerRecord &movement : movements) {
        auto *line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(QStringLiteral("color: rgba(128,128,128,0.3);"));
        column->addWidget(line);

        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("rfidMovement"));
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 4, 0, 4);
        auto *texts = new QVBoxLayout;
        const QString message = movement.get(QStringLiteral("message")).toString();
        if (!message.isEmpty()) {
            QLabel *shown = rfidLabel(message, 0, QFont::DemiBold);
            shown->setMaximumHeight(shown->fontMetrics().lineSpacing() * 2 + 4);
            texts->addWidget(shown);
        }
        QLabel *number = rfidLabel(movement.get(QStringLiteral("maskedRfid")).toString());
        number->setWordWrap(false);
        number->setFont(mono);
        texts->addWidget(number);
        const QString by = movement.get(QStringLiteral("createdUser"))
                               .toObject()
                               .value(QStringLiteral("nameSurname"))
                               .toString();
        texts->addWidget(rfidLabel(by.isEmpty() ? rfidTxt("bilinmiyor") : by));
        rowLayout->addLayout(texts, 1);
        QString when;
        try {
            when = tmpl::Template::getDate(movement.get(QStringLiteral("createdAt")),
                                           QStringLiteral("dd-MM-yyyy HH:mm"));
        } catch (const std::exception &) {
            // A time the server wrote in another form stays empty.
        }
        QLabel *time = rfidLabel(when);
        time->setWordWrap(false);
        rowLayout->addWidget(time, 0, Qt::AlignTop);
        column->addWidget(row);
    }
    return panel;
}

void RfidTabContent::submit()
{
    switch (m_notifier->feeProblem()) {
    case RfidFeeProblem::Unreadable:
        widget::Template::showToastAlert(this, m_notifier->feeProblemText(),
                                         {.useTranslate = false});
        return;
    case RfidFeeProblem::Negative:
        widget::Template::showToastAlert(this, QStringLiteral("kart_ucreti_negatif_olamaz"));
        return;
    case RfidFeeProblem::None:
        break;
    }
    // The payment source matters only for a fee taken now: a free card, or one charged to the
    // member's account, needs no register.
    if (m_notifier->collectsFeeNow() &&
        !widget::KasaBankaForm::kontrol(this, m_notifier->kasaBankaModel)) {
        widget::ToastLayer::of(this)->show(rfidTxt("lutfen_tum_alanlari_doldurun"),
                                           QColor(0x9e, 0x9e, 0x9e), 2000);
        return;
    }
    if (m_notifier->cardNumberField()->text().trimmed().isEmpty())
        return;
    m_notifier->setLoadingStatus(true);
    core::fireAndForget(
        [](QPointer<ProfileRfidNotifier> notifier) -> QCoro::Task<> {
            if (notifier)
                co_await notifier->tanimlaRfidKart();
        }(m_notifier),
        "RFID define");
}

void RfidTabContent::confirmCancel()
{
    QPointer<ProfileRfidNotifier> notifier(m_notifier);
    core::fireAndForget(
        [](QWidget *context, QPointer<ProfileRfidNotifier> notifier) -> QCoro::Task<> {
            const auto start = [notifier] {
                if (!notifier)
                    return;
                core::fireAndForget(
                    [](QPointer<ProfileRfidNotifier> target) -> QCoro::Task<> {
                        if (target)
                            co_await target->iptalRfidKart();
                    }(notifier),
                    "RFID cancel");
            };
            widget::ConfirmOptions options;
            options.title = core::Lang::txt(QStringLiteral("emin_misiniz"));
            options.description = core::Lang::txt(QStringLiteral("kart_iptal_onay"));
            options.destructive = true;
            co_await widget::Template::confirmDialog(context, start, options);
        }(this, notifier),
        "RFID cancel confirmation");
}

UserRfidTab::UserRfidTab(const core::ServerRecord &user, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new ProfileRfidNotifier(this))
{
    setObjectName(QStringLiteral("userRfidTab"));
    m_notifier->init(user);
    m_content = new RfidTabContent(m_notifier, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_content);
    core::fireAndForget(m_notifier->fetchInitData(), "RFID load");
}

QWidget *createUserRfidTab(QWidget *parent, const core::ServerRecord &user)
{
    return new UserRfidTab(user, parent);
}

core::ServerRecord webViewUser(const QVariantMap &args)
{
    const QVariant user = args.value(QStringLiteral("user"));
    const QJsonObject fields = user.metaType().id() == QMetaType::QVariantMap
                                   ? QJsonObject::fromVariantMap(user.toMap())
                                   : user.toJsonObject();
    return core::ServerRecord(QStringLiteral("_User"), fields);
}

} // namespace brinvale
