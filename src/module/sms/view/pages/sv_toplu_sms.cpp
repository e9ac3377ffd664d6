#include "module/sms/view/pages/sv_toplu_sms.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/notification/public/bulk_filters.h"
#include "module/notification/public/recipient_list.h"
#include "module/sms/view/sms_counter_panel.h"
#include "module/sms/view/sms_pages.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/layout/s_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace sms {

using core::Lang;
using core::RestResult;
using core::ServerRecord;
using notification::filterCheckbox;
using notification::filterChoiceRow;
using notification::filterHeading;
using notification::filterSection;

// Helpers of this file; named, as the module builds its files together in one unit.
namespace toplusms {

const QString kKadin = QStringLiteral("kadin");
const QString kErkek = QStringLiteral("erkek");
const QString kAktif = QStringLiteral("aktif");
const QString kPasif = QStringLiteral("pasif");

QString tr(const char *key)
{
    return Lang::txt(QLatin1String(key));
}

std::optional<QString> idOf(const std::optional<ServerRecord> &record)
{
    return record ? std::optional<QString>(record->objectId()) : std::nullopt;
}

QStringList idsOf(const QList<ServerRecord> &records)
{
    QStringList ids;
    for (const ServerRecord &record : records)
        ids.append(record.objectId());
    return ids;
}

QList<ServerRecord> recordsOf(const QJsonObject &result, const QString &key)
{
    QList<ServerRecord> records;
    for (const QJsonValue &value : result.value(key).toArray()) {
        if (value.isObject())
            records.append(ServerRecord::fromJson(value.toObject()));
    }
    return records;
}

//! A whole number of a reply, 0 when missing or not a number.
qint64 wholeOf(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toInteger();
    bool ok = false;
    const qint64 parsed = value.toString().trimmed().toLongLong(&ok);
    return ok ? parsed : 0;
}

QProgressBar *spinner(QWidget *parent)
{
    auto *bar = widget::busyBar(QString(), parent, widget::kNativeBusyBar);
    bar->setFixedSize(48, 6);
    return bar;
}

QWidget *numberField(widget::TextController *controller, const QString &objectName)
{
    auto *field = new widget::STextInput(controller, {.numberInput = true});
    field->setObjectName(objectName);
    field->setFixedWidth(140);
    return field;
}

//! The state of one recipients dialog, dropped with it: the preparation's answer, the members
//! still chosen, and the key of this prepared send, kept across its retries so that a send
//! whose answer was lost is answered, not sent, the second time.
struct AliciDialogState
{
    notification::AliciListModel model;
    qint64 smsCount = 0;
    qint64 creditCount = 0;
    bool sending = false;
    std::optional<QString> error;
    QString idempotencyKey = core::ApiRequest::newIdempotencyKey();
};

//! A figure with its caption, updated in place.
class Tile final : public QWidget
{
public:
    Tile(const QString &caption, const QString &iconName, const QString &objectName,
         QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(objectName);
        setAttribute(Qt::WA_StyledBackground);
        const widget::SchemeColors scheme = widget::style::scheme();
        setStyleSheet(
            QStringLiteral("#%1{background:%2;border-radius:8px;}")
                .arg(objectName, scheme.primaryContainerOrPrimary().name(QColor::HexArgb)));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(10);
        auto *icon = new QLabel(this);
        icon->setPixmap(
            tmpl::MaterialIcon::pixmap(iconName, scheme.primary, 28, devicePixelRatioF()));
        row->addWidget(icon);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        m_figure = new QLabel(this);
        m_figure->setObjectName(objectName + QStringLiteral("Deger"));
        m_figure->setFont(widget::style::font(20, 700));
        // A number has no direction of its own: keep it at the start edge beside its caption.
        m_figure->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                               (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
        texts->addWidget(m_figure);
        auto *label = new QLabel(caption, this);
        label->setFont(widget::style::font(12));
        label->setWordWrap(true);
        texts->addWidget(label);
        row->addLayout(texts, 1);
    }

    void setFigure(qint64 figure) { m_figure->setText(QString::number(figure)); }

private:
    QLabel *m_figure;
};

//! The preparation's body: the four tiles over the list of recipients. The recipients and the
//! SMS to be used follow removals; the credit and the SMS per message stay as the server gave
//! them. A member without a number is marked in the list and left out of the send.
class AliciView final : public QWidget
{
public:
    explicit AliciView(std::shared_ptr<AliciDialogState> state, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_state(std::move(state))
    {
        setObjectName(QStringLiteral("topluSmsAliciListesi"));
        setMinimumWidth(640);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(12, 12, 12, 12);
        column->setSpacing(10);
        auto *tiles = new QWidget(this);
        auto *grid = new widget::ResponsiveGridLayout(tiles);
        grid->setGutters(8, 8);
        m_credit = new Tile(toplusms::tr("sms_hakki"), QStringLiteral("account_balance_wallet"),
                            QStringLiteral("smsHakki"), tiles);
        m_size = new Tile(toplusms::tr("mesaj_boyutu"), QStringLiteral("sms"),
                          QStringLiteral("mesajBoyutu"), tiles);
        m_used = new Tile(toplusms::tr("kullanilacak_sms"), QStringLiteral("send"),
                          QStringLiteral("kullanilacakSms"), tiles);
        m_count = new Tile(toplusms::tr("alici_sayisi"), QStringLiteral("person"),
                           QStringLiteral("aliciSayisi"), tiles);
        for (Tile *tile : {m_credit, m_size, m_used, m_count})
            grid->addWidget(tile, {.xs = 6, .md = 3});
        column->addWidget(tiles);

        m_list = new QListView(this);
        m_list->setObjectName(QStringLiteral("topluSmsAlicilar"));
        m_list->setUniformItemSizes(true);
        m_list->setFrameShape(QFrame::NoFrame);
        m_list->setMouseTracking(true);
        m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        m_list->setSelectionMode(QAbstractItemView::SingleSelection);
        m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_list->viewport()->setAutoFillBackground(false);
        m_list->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
        auto *delegate = new notification::AliciDelegate(m_list);
        delegate->setDetailLine(notification::AliciListModel::GsmNoRole,
                                toplusms::tr("telefon_numarasi_yok"));
        m_list->setItemDelegate(delegate);
        m_list->setModel(&m_state->model);
        m_list->setMinimumHeight(300);
        connect(delegate, &notification::AliciDelegate::removeRequested, &m_state->model,
                &notification::AliciListModel::removeRecipient);
        column->addWidget(m_list, 1);

        connect(&m_state->model, &QAbstractItemModel::rowsRemoved, this, &AliciView::refresh);
        connect(&m_state->model, &QAbstractItemModel::modelReset, this, &AliciView::refresh);
        refresh();
    }

private:
    void refresh()
    {
        const qint64 recipients = m_state->model.numbers().size();
        m_credit->setFigure(m_state->creditCount);
        m_size->setFigure(m_state->smsCount);
        m_used->setFigure(m_state->smsCount * recipients);
        m_count->setFigure(recipients);
    }

    std::shared_ptr<AliciDialogState> m_state;
    Tile *m_credit;
    Tile *m_size;
    Tile *m_used;
    Tile *m_count;
    QListView *m_list;
};

QCoro::Task<> prepare(std::shared_ptr<AliciDialogState> state, TopluSmsFiltre filtre)
{
    auto api = std::make_shared<SvSmsApi>();
    QCoro::Task<core::CallOutcome> call =
        core::awaitCall(nullptr, [api, filtre] { return api->topluSmsGonderimHazirla(filtre); });
    const core::CallOutcome outcome = co_await std::move(call);
    if (outcome.ok()) {
        const QJsonObject result = outcome.result.result.toObject();
        state->smsCount = wholeOf(result.value(QLatin1String("smsCount")));
        state->creditCount = wholeOf(result.value(QLatin1String("creditCount")));
        state->model.setUsers(result.value(QLatin1String("users")).toArray());
        co_return;
    }
    state->error = outcome.failureNotice();
    core::MessageDialog::show(*state->error);
}

QCoro::Task<> send(std::shared_ptr<AliciDialogState> state, QPointer<SvTopluSms> page,
                   QPointer<QWidget> dialog, core::DialogRefresh refresh)
{
    if (!page || !dialog || state->sending)
        co_return;
    QCoro::Task<bool> asked = widget::Template::confirmDialog(dialog, {});
    const bool confirmed = co_await std::move(asked);
    if (!confirmed || !page || !dialog || state->sending)
        co_return;
    const QString message = page->messageController()->text().trimmed();
    const QStringList numbers = state->model.numbers();
    refresh([state] { state->sending = true; });
    auto api = std::make_shared<SvSmsApi>();
    const QString key = state->idempotencyKey;
    QCoro::Task<core::CallOutcome> call = core::awaitCall(nullptr, [api, message, numbers, key] {
        return api->topluSmsGonder(message, numbers, key);
    });
    const core::CallOutcome outcome = co_await std::move(call);
    state->sending = false;
    // The outcome is told even when the dialog was closed meanwhile: a send that went through
    // unannounced would be sent again.
    if (outcome.ok()) {
        core::MessageDialog::show(smsGonderimTamamlandiText(int(numbers.size())),
                                  core::MessageDialogType::success);
        if (auto *overlay =
                qobject_cast<core::OverlayDialog *>(dialog ? dialog->window() : nullptr))
            overlay->closeWith(true);
        co_return;
    }
    // The key stays: a send whose answer was lost may have gone out, and the same key has the
    // server answer it instead of sending it again. A refusal is not kept under the key, so the
    // same key serves the corrected send.
    core::MessageDialog::show(outcome.failureNotice());
    if (dialog)
        refresh({});
}

} // namespace toplusms

bool TopluSmsSecim::azalanShown() const
{
    return memberPanelsShown() && paketDurum == toplusms::kAktif;
}

bool TopluSmsSecim::bitenGunShown() const
{
    return memberPanelsShown() && paketDurum == toplusms::kPasif;
}

TopluSmsFiltre gonderimFiltresi(const TopluSmsSecim &secim, const QString &message)
{
    const bool members = secim.memberPanelsShown();
    const bool paketFiltre = members && secim.paketFiltre;
    const bool azalan = secim.azalanShown() && secim.azalanFiltre;
    const bool bitenGun = secim.bitenGunShown() && secim.bitenGunFiltre;
    TopluSmsFiltre filtre;
    filtre.gender = secim.gender;
    filtre.sadecePotansiyel = secim.sadecePotansiyel;
    filtre.subeFiltre = secim.subeFiltre;
    filtre.paketFiltre = paketFiltre;
    filtre.message = message.trimmed();
    filtre.meslek = members ? toplusms::idOf(secim.meslek) : std::nullopt;
    filtre.musteriGrubu = members ? toplusms::idOf(secim.musteriGrubu) : std::nullopt;
    filtre.paketDurum = members ? secim.paketDurum : std::nullopt;
    filtre.branchList = secim.subeFiltre ? toplusms::idsOf(secim.subeler) : QStringList();
    filtre.paketIdList = paketFiltre ? toplusms::idsOf(secim.paketler) : QStringList();
    filtre.azalanFiltre = azalan;
    filtre.bitenGunFiltre = bitenGun;
    filtre.azalanGunSure = azalan ? secim.azalanGunSure.trimmed() : QString();
    filtre.bitenGunSure = bitenGun ? secim.bitenGunSure.trimmed() : QString();
    return filtre;
}

QString smsGonderimTamamlandiText(int count)
{
    return toplusms::tr("sms_gonderimi_tamamlandi") + u'\n' + QString::number(count) + u' ' +
           toplusms::tr("kisiye_gonderildi");
}

SvTopluSms::SvTopluSms(QList<ServerRecord> branches, QWidget *parent)
    : QWidget(parent)
    , m_subeler(std::move(branches))
    , m_message(new widget::TextController({}, this))
    , m_azalanGun(new widget::TextController({}, this))
    , m_bitenGun(new widget::TextController({}, this))
{
    setObjectName(QStringLiteral("svTopluSms"));
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_spinner = new QWidget(this);
    auto *centre = new QVBoxLayout(m_spinner);
    centre->addWidget(toplusms::spinner(m_spinner), 0, Qt::AlignCenter);
    m_root->addWidget(m_spinner);

    connect(m_azalanGun, &widget::TextController::textChanged, this,
            [this](const QString &text) { m_secim.azalanGunSure = text; });
    connect(m_bitenGun, &widget::TextController::textChanged, this,
            [this](const QString &text) { m_secim.bitenGunSure = text; });

    core::fireAndForget(loadChoices(this), "bulk sms choices");
}

SvTopluSms::~SvTopluSms() = default;

QCoro::Task<> SvTopluSms::loadChoices(QPointer<SvTopluSms> self)
{
    auto api = std::make_shared<SvSmsApi>();
    QCoro::Task<core::CallOutcome> call =
        core::awaitCall(self, [api] { return api->topluSmsHazirla(); });
    const core::CallOutcome outcome = co_await std::move(call);
    if (!outcome.ok())
        core::MessageDialog::show(outcome.failureNotice());
    if (!outcome.ownerAlive || !self)
        co_return;
    if (outcome.ok()) {
        const QJsonObject choices = outcome.result.result.toObject();
        self->m_meslekler = toplusms::recordsOf(choices, QStringLiteral("meslekler"));
        self->m_gruplar = toplusms::recordsOf(choices, QStringLiteral("gruplar"));
        self->m_paketler = toplusms::recordsOf(choices, QStringLiteral("paketler"));
        self->m_redSmsKod = choices.value(QLatin1String("redSmsKod")).toString();
        self->m_redSmsNumara = choices.value(QLatin1String("redSmsNumara")).toString();
    }
    self->m_loading = false;
    self->buildEditor();
}

void SvTopluSms::buildEditor()
{
    widget::retireWidget(m_spinner);
    m_spinner = nullptr;

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("topluSmsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(0);

    m_filterHolder = new QWidget(content);
    auto *filterColumn = new QVBoxLayout(m_filterHolder);
    filterColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_filterHolder);
    rebuildFilters();

    // The message with its counter, built once.
    m_panel = new SmsCounterPanel(m_message);
    m_panel->setOptOut(m_redSmsKod, m_redSmsNumara);
    column->addWidget(filterSection(filterHeading(toplusms::tr("sms_icerigi")), m_panel,
                                    QStringLiteral("bolumSmsIcerigi")));

    auto *prepareRow = new QWidget;
    auto *prepareLayout = new QVBoxLayout(prepareRow);
    prepareLayout->setContentsMargins(10, 10, 10, 20);
    auto *prepareButton = new widget::SButton(
        toplusms::tr("hazirla"), {.onTab =
                                      [self = QPointer<SvTopluSms>(this)] {
                                          if (self)
                                              core::fireAndForget(self->openRecipients(),
                                                                  "bulk sms recipients");
                                      },
                                  .width = widget::SButton::fill});
    prepareButton->setObjectName(QStringLiteral("topluSmsHazirla"));
    prepareLayout->addWidget(prepareButton);
    column->addWidget(prepareRow);
    column->addStretch(1);

    scroll->setWidget(content);
    m_root->addWidget(scroll);
    scroll->show();
}

void SvTopluSms::rebuildFilters()
{
    if (!m_filterHolder)
        return;
    // The control that asked for the change may be inside the old panels: hide them now and
    // let them go once its signal has returned.
    widget::retireWidget(m_filters);
    m_filters = buildFilters();
    m_filterHolder->layout()->addWidget(m_filters);
    // Shown now rather than on the layout's next turn, so that no frame lacks the panels.
    m_filters->show();
}

QWidget *SvTopluSms::buildFilters()
{
    auto *filters = new QWidget(m_filterHolder);
    filters->setObjectName(QStringLiteral("topluSmsFiltreler"));
    auto *column = new QVBoxLayout(filters);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<SvTopluSms> self = this;
    // Every control reaches the page through its guarded pointer: a rebuild retires them.
    const auto onPage = [self](auto apply) {
        return [self, apply](auto &&...args) {
            if (self)
                apply(self.data(), std::forward<decltype(args)>(args)...);
        };
    };

    // 1. Leads only
    column->addWidget(filterSection(
        nullptr,
        filterCheckbox(toplusms::tr("sadece_potansiyeller"), m_secim.sadecePotansiyel,
                       onPage([](SvTopluSms *page, bool on) { page->setSadecePotansiyel(on); }),
                       QStringLiteral("sadece_potansiyeller")),
        QStringLiteral("bolumPotansiyel")));

    // 2. Gender
    column->addWidget(
        filterSection(filterHeading(toplusms::tr("cinsiyet")),
                      filterChoiceRow(m_secim.gender,
                                      {{"hepsi", std::nullopt},
                                       {"kadinlar", toplusms::kKadin},
                                       {"erkekler", toplusms::kErkek}},
                                      onPage([](SvTopluSms *page, std::optional<QString> gender) {
                                          page->setGender(std::move(gender));
                                      }),
                                      QStringLiteral("cinsiyet_")),
                      QStringLiteral("bolumCinsiyet")));

    // 3, 4. Profession and member group
    if (m_secim.memberPanelsShown()) {
        const auto dropDown = [](const QList<ServerRecord> &items,
                                 const std::optional<ServerRecord> &selected,
                                 widget::SParseOnChange onChange, const QString &name) {
            auto *drop = new widget::SParseDropDown(
                items, QStringLiteral("name"), std::move(onChange),
                {.emptyLabel = QStringLiteral("hepsi"), .selectedItem = selected});
            drop->setObjectName(name);
            return drop;
        };
        column->addWidget(
            filterSection(filterHeading(toplusms::tr("meslek")),
                          dropDown(m_meslekler, m_secim.meslek,
                                   onPage([](SvTopluSms *page, std::optional<ServerRecord> record) {
                                       page->setMeslek(std::move(record));
                                   }),
                                   QStringLiteral("meslekSecimi")),
                          QStringLiteral("bolumMeslek")));
        column->addWidget(
            filterSection(filterHeading(toplusms::tr("musteri_grubu")),
                          dropDown(m_gruplar, m_secim.musteriGrubu,
                                   onPage([](SvTopluSms *page, std::optional<ServerRecord> record) {
                                       page->setMusteriGrubu(std::move(record));
                                   }),
                                   QStringLiteral("grupSecimi")),
                          QStringLiteral("bolumGrup")));
    }

    // 5. Branches
    {
        QWidget *body = nullptr;
        if (m_secim.subeFiltre)
            body = notification::recordGrid(
                m_subeler, QStringLiteral("branchName"), m_secim.subeler,
                onPage([](SvTopluSms *page, const ServerRecord &sube, bool on) {
                    page->tickSube(sube, on);
                }),
                onPage([](SvTopluSms *page) { page->tickAllSubeler(); }),
                onPage([](SvTopluSms *page) { page->clearSubeler(); }), QStringLiteral("sube"));
        column->addWidget(filterSection(
            filterCheckbox(toplusms::tr("sube_filtresi"), m_secim.subeFiltre,
                           onPage([](SvTopluSms *page, bool on) { page->setSubeFiltre(on); }),
                           QStringLiteral("sube_filtresi")),
            body, QStringLiteral("bolumSube")));
    }

    if (!m_secim.memberPanelsShown())
        return filters;

    // 6. Packages
    {
        QWidget *body = nullptr;
        if (m_secim.paketFiltre)
            body = notification::recordGrid(
                m_paketler, QStringLiteral("name"), m_secim.paketler,
                onPage([](SvTopluSms *page, const ServerRecord &paket, bool on) {
                    page->tickPaket(paket, on);
                }),
                onPage([](SvTopluSms *page) { page->tickAllPaketler(); }),
                onPage([](SvTopluSms *page) { page->clearPaketler(); }), QStringLiteral("paket"));
        column->addWidget(filterSection(
            filterCheckbox(toplusms::tr("paket_filtresi"), m_secim.paketFiltre,
                           onPage([](SvTopluSms *page, bool on) { page->setPaketFiltre(on); }),
                           QStringLiteral("paket_filtresi")),
            body, QStringLiteral("bolumPaket")));
    }

    // 7. Membership status with its ending or ended filter
    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->addWidget(filterChoiceRow(
        m_secim.paketDurum,
        {{"hepsi", std::nullopt}, {"aktifler", toplusms::kAktif}, {"pasifler", toplusms::kPasif}},
        onPage([](SvTopluSms *page, std::optional<QString> durum) {
            page->setPaketDurum(std::move(durum));
        }),
        QStringLiteral("durum_")));
    const auto limit = [&](const char *flagKey, bool flag, std::function<void(bool)> onFlag,
                           const char *textKey, widget::TextController *days,
                           const QString &fieldName) {
        bodyColumn->addWidget(new widget::SDivider);
        bodyColumn->addWidget(
            filterCheckbox(toplusms::tr(flagKey), flag, std::move(onFlag), QLatin1String(flagKey)));
        if (!flag)
            return;
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(toplusms::tr(textKey) + u':'));
        row->addWidget(toplusms::numberField(days, fieldName));
        row->addStretch(1);
        bodyColumn->addLayout(row);
    };
    if (m_secim.azalanShown())
        limit("azalan_filtresi", m_secim.azalanFiltre,
              onPage([](SvTopluSms *page, bool on) { page->setAzalanFiltre(on); }),
              "gun_icerisinde_bitecek", m_azalanGun, QStringLiteral("azalanGunSure"));
    if (m_secim.bitenGunShown())
        limit("biten_gun_filtresi", m_secim.bitenGunFiltre,
              onPage([](SvTopluSms *page, bool on) { page->setBitenGunFiltre(on); }),
              "gun_once_bitenler", m_bitenGun, QStringLiteral("bitenGunSure"));
    column->addWidget(filterSection(filterHeading(toplusms::tr("abonelik_durumu")), body,
                                    QStringLiteral("bolumAbonelik")));
    return filters;
}

void SvTopluSms::setSadecePotansiyel(bool on)
{
    m_secim.sadecePotansiyel = on;
    rebuildFilters();
}

void SvTopluSms::setGender(std::optional<QString> gender)
{
    m_secim.gender = std::move(gender);
    rebuildFilters();
}

void SvTopluSms::setMeslek(std::optional<ServerRecord> meslek)
{
    m_secim.meslek = std::move(meslek);
    rebuildFilters();
}

void SvTopluSms::setMusteriGrubu(std::optional<ServerRecord> grup)
{
    m_secim.musteriGrubu = std::move(grup);
    rebuildFilters();
}

void SvTopluSms::setSubeFiltre(bool on)
{
    m_secim.subeFiltre = on;
    rebuildFilters();
}

void SvTopluSms::tickSube(const ServerRecord &sube, bool ticked)
{
    notification::toggleRecord(m_secim.subeler, sube, ticked);
    rebuildFilters();
}

void SvTopluSms::tickAllSubeler()
{
    m_secim.subeler = m_subeler;
    rebuildFilters();
}

void SvTopluSms::clearSubeler()
{
    m_secim.subeler.clear();
    rebuildFilters();
}

void SvTopluSms::setPaketFiltre(bool on)
{
    m_secim.paketFiltre = on;
    rebuildFilters();
}

void SvTopluSms::tickPaket(const ServerRecord &paket, bool ticked)
{
    notification::toggleRecord(m_secim.paketler, paket, ticked);
    rebuildFilters();
}

void SvTopluSms::tickAllPaketler()
{
    m_secim.paketler = m_paketler;
    rebuildFilters();
}

void SvTopluSms::clearPaketler()
{
    m_secim.paketler.clear();
    rebuildFilters();
}

void SvTopluSms::setPaketDurum(std::optional<QString> durum)
{
    m_secim.paketDurum = std::move(durum);
    rebuildFilters();
}

void SvTopluSms::setAzalanFiltre(bool on)
{
    m_secim.azalanFiltre = on;
    rebuildFilters();
}

void SvTopluSms::setBitenGunFiltre(bool on)
{
    m_secim.bitenGunFiltre = on;
    rebuildFilters();
}

QCoro::Task<> SvTopluSms::openRecipients()
{
    auto state = std::make_shared<toplusms::AliciDialogState>();
    const TopluSmsFiltre filtre = gonderimFiltresi(m_secim, m_message->text());
    QPointer<SvTopluSms> page = this;

    core::DialogOptions options;
    options.title = toplusms::tr("toplu_sms");
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("sms"), Qt::white, 24);
    options.scrollable = false;
    // The send button is a filled one: a filled footer would swallow it.
    options.footerStyle = core::DialogHeaderStyle::minimal;
    options.onInit = [state, filtre] { return toplusms::prepare(state, filtre); };
    options.onBottomWidget = [state, page](core::Context context,
                                           core::DialogRefresh refresh) -> QWidget * {
        if (state->sending || state->error)
            return nullptr;
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        QPointer<QWidget> dialog = context;
        auto *button = new widget::SButton(
            toplusms::tr("gonder"), {.onTab = [state, page, dialog, refresh] {
                core::fireAndForget(toplusms::send(state, page, dialog, refresh), "bulk sms send");
            }});
        button->setObjectName(QStringLiteral("topluSmsGonder"));
        layout->addStretch(1);
        layout->addWidget(button);
        layout->addStretch(1);
        return row;
    };
    core::DialogBodyBuilder body = [state](core::Context, core::DialogRefresh) -> QWidget * {
        if (state->sending) {
            auto *view = new QWidget;
            view->setObjectName(QStringLiteral("topluSmsGonderiliyor"));
            view->setMinimumSize(360, 160);
            auto *column = new QVBoxLayout(view);
            column->addStretch(1);
            column->addWidget(toplusms::spinner(view), 0, Qt::AlignCenter);
            auto *label = new QLabel(toplusms::tr("gonderiliyor") + QStringLiteral("..."), view);
            label->setFont(widget::style::font(14, 700));
            label->setAlignment(Qt::AlignCenter);
            column->addWidget(label);
            auto *small = new QLabel(toplusms::tr("lutfen_bekleyin") + QStringLiteral("..."), view);
            small->setFont(widget::style::font(11));
            small->setAlignment(Qt::AlignCenter);
            column->addWidget(small);
            column->addStretch(1);
            return view;
        }
        if (state->error) {
            auto *label = new QLabel(*state->error);
            label->setObjectName(QStringLiteral("topluSmsHata"));
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
            label->setMinimumSize(360, 120);
            return label;
        }
        return new toplusms::AliciView(state);
    };
    QCoro::Task<QVariant> shown = openDialog(std::move(body), this, std::move(options));
    co_await std::move(shown);
}

QWidget *createTopluSmsPage(QWidget *parent)
{
    QList<ServerRecord> branches;
    if (widget::BranchNotifier *notifier = branch::branchNotifier())
        branches = notifier->tesisler();
    return new SvTopluSms(std::move(branches), parent);
}

QWidget *newSvTopluSms()
{
    return createTopluSmsPage();
}

} // namespace sms
