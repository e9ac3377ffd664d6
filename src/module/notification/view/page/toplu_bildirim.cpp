#include "module/notification/view/page/toplu_bildirim.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/notification/api/notification_api.h"
#include "module/notification/public/bulk_filters.h"
#include "module/notification/view/page/toplu_bildirim_alicilar.h"
#include "module/storage/public/storage_select.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/display/display_components.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/s_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace notification {

using core::Lang;
using core::RestResult;
using core::ServerRecord;

// Helpers of this file; named, as the module builds its files together in one unit.
namespace bulkpage {

const QString kKadin = QStringLiteral("kadin");
const QString kErkek = QStringLiteral("erkek");
const QString kAktif = QStringLiteral("aktif");
const QString kPasif = QStringLiteral("pasif");

QString tr(const char *key)
{
    return Lang::txt(QLatin1String(key));
}

QJsonValue idOrNull(const std::optional<ServerRecord> &record)
{
    return record ? QJsonValue(record->objectId()) : QJsonValue(QJsonValue::Null);
}

QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

QJsonArray idsOf(const QList<ServerRecord> &records)
{
    QJsonArray ids;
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

QCoro::Task<RestResult> callHazirla(std::shared_ptr<NotificationApi> api)
{
    QCoro::Task<RestResult> call = api->topluBildirimHazirla();
    co_return co_await std::move(call);
}

QCoro::Task<RestResult> callGonderimHazirla(std::shared_ptr<NotificationApi> api,
                                            QJsonObject filters)
{
    QCoro::Task<RestResult> call = api->topluBildirimGonderimHazirla(std::move(filters));
    co_return co_await std::move(call);
}

QCoro::Task<RestResult> callGonder(std::shared_ptr<NotificationApi> api, QString imageUrl,
                                   QString message, QString title, QStringList ids)
{
    QCoro::Task<RestResult> call = api->topluBildirimGonder(std::move(imageUrl), std::move(message),
                                                            std::move(title), std::move(ids));
    co_return co_await std::move(call);
}

//! The sources with every empty member asking the server.
TopluBildirimSources withServerDefaults(TopluBildirimSources sources)
{
    auto api = std::make_shared<NotificationApi>();
    if (!sources.hazirla)
        sources.hazirla = [api] { return callHazirla(api); };
    if (!sources.gonderimHazirla)
        sources.gonderimHazirla = [api](QJsonObject filters) {
            return callGonderimHazirla(api, std::move(filters));
        };
    if (!sources.gonder)
        sources.gonder = [api](QString imageUrl, QString message, QString title, QStringList ids) {
            return callGonder(api, std::move(imageUrl), std::move(message), std::move(title),
                              std::move(ids));
        };
    return sources;
}

//! The state of one recipients dialog, dropped with it.
struct AliciDialogState
{
    AliciListModel model;
    bool sending = false;
    std::optional<QString> error;
};

//! What the send takes from the page when "gonder" is pressed.
struct Notice
{
    QString imageUrl;
    QString message;
    QString title;
};

QCoro::Task<> prepare(std::shared_ptr<AliciDialogState> state, TopluBildirimSources sources,
                      QJsonObject filters)
{
    RestResult result;
    try {
        QCoro::Task<RestResult> call = sources.gonderimHazirla(std::move(filters));
        result = co_await std::move(call);
    } catch (const std::exception &error) {
        result = RestResult::failure(QString::fromUtf8(error.what()));
    }
    if (result.success) {
        state->model.setUsers(result.result.toObject().value(QLatin1String("users")).toArray());
        co_return;
    }
    state->error =
        core::MessageDialog::messageText(result.message ? QVariant(*result.message) : QVariant());
    core::MessageDialog::show(result);
}

QCoro::Task<> send(std::shared_ptr<AliciDialogState> state, TopluBildirimSources sources,
                   QPointer<TopluBildirim> page, QPointer<QWidget> dialog,
                   core::DialogRefresh refresh)
{
    if (!page || !dialog || state->sending)
        co_return;
    QCoro::Task<bool> asked = widget::Template::confirmDialog(dialog, {});
    const bool confirmed = co_await std::move(asked);
    if (!confirmed || !page || !dialog)
        co_return;
    const Notice notice{page->imageController()->text().trimmed(),
                        page->messageController()->text().trimmed(),
                        page->titleController()->text().trimmed()};
    refresh([state] { state->sending = true; });
    const QStringList ids = state->model.ids();
    RestResult result;
    try {
        QCoro::Task<RestResult> call =
            sources.gonder(notice.imageUrl, notice.message, notice.title, ids);
        result = co_await std::move(call);
    } catch (const std::exception &error) {
        result = RestResult::failure(QString::fromUtf8(error.what()));
    }
    state->sending = false;
    // The outcome is told even when the dialog was closed meanwhile: a send that went through
    // unannounced would be sent again.
    if (result.success) {
        core::MessageDialog::show(gonderimTamamlandiText(int(ids.size())),
                                  core::MessageDialogType::success);
        if (auto *overlay =
                qobject_cast<core::OverlayDialog *>(dialog ? dialog->window() : nullptr))
            overlay->closeWith(true);
        co_return;
    }
    core::MessageDialog::show(result);
    if (dialog)
        refresh({});
}

} // namespace bulkpage

QJsonObject gonderimHazirlaBody(const TopluBildirimFiltre &filtre)
{
    const bool durumShown = filtre.paketDurumShown();
    const std::optional<QString> durum = durumShown ? filtre.paketDurum : std::nullopt;
    const bool paketFiltre = filtre.paketSectionShown() && filtre.paketFiltre;
    const bool azalan = durum == bulkpage::kAktif && filtre.azalanFiltre;
    const bool bitenGun = durum == bulkpage::kPasif && filtre.bitenGunFiltre;
    const auto shownRecord = [&filtre](const std::optional<ServerRecord> &record) {
        return filtre.meslekShown() ? record : std::nullopt;
    };
    // QJsonObject keeps its keys sorted; the wire order is the serializer's business, and the
    // server reads keys by name.
    return {
        {QStringLiteral("gender"), bulkpage::textOrNull(filtre.gender)},
        {QStringLiteral("sadecePotansiyel"), filtre.sadecePotansiyel},
        {QStringLiteral("subeFiltre"), filtre.subeFiltre},
        {QStringLiteral("paketFiltre"), paketFiltre},
        {QStringLiteral("meslek"), bulkpage::idOrNull(shownRecord(filtre.meslek))},
        {QStringLiteral("musteriGrubu"), bulkpage::idOrNull(shownRecord(filtre.musteriGrubu))},
        {QStringLiteral("paketDurum"), bulkpage::textOrNull(durum)},
        {QStringLiteral("branchList"),
         filtre.subeFiltre ? bulkpage::idsOf(filtre.subeler) : QJsonArray()},
        {QStringLiteral("paketIdList"),
         paketFiltre ? bulkpage::idsOf(filtre.paketler) : QJsonArray()},
        {QStringLiteral("azalanFiltre"), azalan},
        {QStringLiteral("bitenGunFiltre"), bitenGun},
        {QStringLiteral("azalanGunSure"), azalan ? filtre.azalanGunSure.trimmed() : QString()},
        {QStringLiteral("bitenGunSure"), bitenGun ? filtre.bitenGunSure.trimmed() : QString()},
    };
}

QString gonderimTamamlandiText(int count)
{
    return bulkpage::tr("bildirim_gonderimi_tamamlandi") + u'\n' + QString::number(count) + u' ' +
           bulkpage::tr("kisiye_gonderildi");
}

TopluBildirim::TopluBildirim(QList<ServerRecord> branches, TopluBildirimSources sources,
                             QWidget *parent)
    : QWidget(parent)
    , m_sources(bulkpage::withServerDefaults(std::move(sources)))
    , m_subeler(std::move(branches))
    , m_title(new widget::TextController({}, this))
    , m_message(new widget::TextController({}, this))
    , m_image(new widget::TextController({}, this))
    , m_azalanGun(new widget::TextController({}, this))
    , m_bitenGun(new widget::TextController({}, this))
{
    setObjectName(QStringLiteral("topluBildirim"));
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_spinner = new QWidget(this);
    auto *centre = new QVBoxLayout(m_spinner);
    centre->addWidget(bulkpage::spinner(m_spinner), 0, Qt::AlignCenter);
    m_root->addWidget(m_spinner);

    connect(m_message, &widget::TextController::textChanged, this,
            &TopluBildirim::refreshCharacterCount);
    connect(m_image, &widget::TextController::textChanged, this, &TopluBildirim::refreshPreview);
    connect(m_azalanGun, &widget::TextController::textChanged, this,
            [this](const QString &text) { m_filtre.azalanGunSure = text; });
    connect(m_bitenGun, &widget::TextController::textChanged, this,
            [this](const QString &text) { m_filtre.bitenGunSure = text; });

    core::fireAndForget(loadChoices(this, m_sources.hazirla), "bulk notification choices");
}

TopluBildirim::~TopluBildirim() = default;

QCoro::Task<> TopluBildirim::loadChoices(QPointer<TopluBildirim> self,
                                         std::function<QCoro::Task<RestResult>()> hazirla)
{
    RestResult result;
    try {
        QCoro::Task<RestResult> call = hazirla();
        result = co_await std::move(call);
        if (!result.success)
            core::MessageDialog::show(result);
    } catch (const std::exception &error) {
        core::MessageDialog::show(error);
    }
    if (!self)
        co_return;
    if (result.success) {
        const QJsonObject choices = result.result.toObject();
        self->m_meslekler = bulkpage::recordsOf(choices, QStringLiteral("meslekler"));
        self->m_gruplar = bulkpage::recordsOf(choices, QStringLiteral("gruplar"));
        self->m_paketler = bulkpage::recordsOf(choices, QStringLiteral("paketler"));
    }
    self->m_loading = false;
    self->buildEditor();
}

void TopluBildirim::buildEditor()
{
    delete m_spinner;
    m_spinner = nullptr;

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("topluBildirimScroll"));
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

    // Title
    auto *title = new widget::STextInput(m_title);
    title->setObjectName(QStringLiteral("topluBildirimBaslik"));
    column->addWidget(filterSection(filterHeading(bulkpage::tr("bildirim_baslik") + u'*'), title,
                                    QStringLiteral("bolumBaslik")));

    // Message, exactly five lines, and the character count under it.
    auto *messageBody = new QWidget;
    auto *messageColumn = new QVBoxLayout(messageBody);
    messageColumn->setContentsMargins(0, 0, 0, 0);
    auto *message = new widget::STextInput(m_message, {.minLine = 5, .maxLine = 5});
    message->setObjectName(QStringLiteral("topluBildirimMesaj"));
    messageColumn->addWidget(message);
    m_characterBox = new QWidget(messageBody);
    m_characterBox->setObjectName(QStringLiteral("topluBildirimKarakter"));
    m_characterBox->setAttribute(Qt::WA_StyledBackground);
    m_characterBox->setStyleSheet(
        QStringLiteral("#topluBildirimKarakter{background:%1;border-radius:5px;}")
            .arg(tmpl::Template::colorGreen().name()));
    auto *characterRow = new QHBoxLayout(m_characterBox);
    characterRow->setContentsMargins(10, 6, 10, 6);
    m_characterLabel = new QLabel(m_characterBox);
    m_characterLabel->setStyleSheet(QStringLiteral("color:white;"));
    characterRow->addWidget(m_characterLabel);
    messageColumn->addWidget(m_characterBox, 0, Qt::AlignLeading);
    column->addWidget(filterSection(filterHeading(bulkpage::tr("bildirim_mesaji") + u'*'),
                                    messageBody, QStringLiteral("bolumMesaj")));
    refreshCharacterCount();

    // Picture: the field, the stored-file picker and the preview while the field holds a path.
    auto *pictureBody = new QWidget;
    auto *pictureColumn = new QVBoxLayout(pictureBody);
    pictureColumn->setContentsMargins(0, 0, 0, 0);
    auto *pictureRow = new QHBoxLayout;
    auto *picture = new widget::STextInput(m_image);
    picture->setObjectName(QStringLiteral("topluBildirimResim"));
    pictureRow->addWidget(picture, 1);
    auto *pick = new QPushButton(
        tmpl::MaterialIcon::icon(QStringLiteral("photo"), widget::style::scheme().textColor(), 20),
        bulkpage::tr("resim_sec"));
    pick->setObjectName(QStringLiteral("topluBildirimResimSec"));
    pick->setMinimumHeight(40);
    auto *picker = new storage::StorageSelectWidget(pick, pictureBody);
    picker->setObjectName(QStringLiteral("topluBildirimResimSecici"));
    connect(picker, &storage::StorageSelectWidget::selected, this, &TopluBildirim::pickImage);
    pictureRow->addWidget(picker);
    pictureColumn->addLayout(pictureRow);
    m_previewHolder = new QWidget(pictureBody);
    auto *previewColumn = new QVBoxLayout(m_previewHolder);
    previewColumn->setContentsMargins(0, 10, 0, 0);
    pictureColumn->addWidget(m_previewHolder, 0, Qt::AlignLeading);
    column->addWidget(filterSection(filterHeading(bulkpage::tr("bildirim_resmi")), pictureBody,
                                    QStringLiteral("bolumResim")));
    refreshPreview();

    auto *prepareRow = new QWidget;
    auto *prepareLayout = new QVBoxLayout(prepareRow);
    prepareLayout->setContentsMargins(10, 10, 10, 20);
    auto *prepareButton = new widget::SButton(
        bulkpage::tr("hazirla"), {.onTab =
                                      [self = QPointer<TopluBildirim>(this)] {
                                          if (self)
                                              core::fireAndForget(self->openRecipients(),
                                                                  "bulk notification recipients");
                                      },
                                  .width = widget::SButton::fill});
    prepareButton->setObjectName(QStringLiteral("topluBildirimHazirla"));
    prepareLayout->addWidget(prepareButton);
    column->addWidget(prepareRow);
    column->addStretch(1);

    scroll->setWidget(content);
    m_root->addWidget(scroll);
    scroll->show();
}

void TopluBildirim::rebuildFilters()
{
    if (!m_filterHolder)
        return;
    // The control that asked for the change may be inside the old sections: hide them now and
    // let them go once its signal has returned.
    widget::retireWidget(m_filters);
    m_filters = buildFilters();
    m_filterHolder->layout()->addWidget(m_filters);
    // Shown now rather than on the layout's next turn, so that no frame lacks the sections.
    m_filters->show();
}

QWidget *TopluBildirim::buildFilters()
{
    auto *filters = new QWidget(m_filterHolder);
    filters->setObjectName(QStringLiteral("topluBildirimFiltreler"));
    auto *column = new QVBoxLayout(filters);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<TopluBildirim> self = this;

    // 1. Prospects only
    column->addWidget(
        filterSection(nullptr,
                      filterCheckbox(
                          bulkpage::tr("sadece_potansiyeller"), m_filtre.sadecePotansiyel,
                          [self](bool on) {
                              if (self)
                                  self->setSadecePotansiyel(on);
                          },
                          QStringLiteral("sadece_potansiyeller")),
                      QStringLiteral("bolumPotansiyel")));

    // 2. Gender
    column->addWidget(filterSection(filterHeading(bulkpage::tr("cinsiyet")),
                                    filterChoiceRow(
                                        m_filtre.gender,
                                        {{"hepsi", std::nullopt},
                                         {"kadinlar", bulkpage::kKadin},
                                         {"erkekler", bulkpage::kErkek}},
                                        [self](std::optional<QString> gender) {
                                            if (self)
                                                self->setGender(std::move(gender));
                                        },
                                        QStringLiteral("cinsiyet_")),
                                    QStringLiteral("bolumCinsiyet")));

    // 3, 4. Profession and customer group
    if (m_filtre.meslekShown()) {
        const auto dropDown = [](const QList<ServerRecord> &items,
                                 const std::optional<ServerRecord> &selected,
                                 widget::SParseOnChange onChange, const QString &name) {
            auto *drop = new widget::SParseDropDown(
                items, QStringLiteral("name"), std::move(onChange),
                {.emptyLabel = QStringLiteral("hepsi"), .selectedItem = selected});
            drop->setObjectName(name);
            return drop;
        };
        column->addWidget(filterSection(filterHeading(bulkpage::tr("meslek")),
                                        dropDown(
                                            m_meslekler, m_filtre.meslek,
                                            [self](std::optional<ServerRecord> record) {
                                                if (self)
                                                    self->setMeslek(std::move(record));
                                            },
                                            QStringLiteral("meslekSecimi")),
                                        QStringLiteral("bolumMeslek")));
        column->addWidget(filterSection(filterHeading(bulkpage::tr("musteri_grubu")),
                                        dropDown(
                                            m_gruplar, m_filtre.musteriGrubu,
                                            [self](std::optional<ServerRecord> record) {
                                                if (self)
                                                    self->setMusteriGrubu(std::move(record));
                                            },
                                            QStringLiteral("grupSecimi")),
                                        QStringLiteral("bolumGrup")));
    }

    // 5. Branches
    {
        QWidget *body = nullptr;
        if (m_filtre.subeFiltre)
            body = recordGrid(
                m_subeler, QStringLiteral("branchName"), m_filtre.subeler,
                [self](const ServerRecord &sube, bool on) {
                    if (self)
                        self->tickSube(sube, on);
                },
                [self] {
                    if (self)
                        self->tickAllSubeler();
                },
                [self] {
                    if (self)
                        self->clearSubeler();
                },
                QStringLiteral("sube"));
        column->addWidget(filterSection(filterCheckbox(
                                            bulkpage::tr("sube_filtresi"), m_filtre.subeFiltre,
                                            [self](bool on) {
                                                if (self)
                                                    self->setSubeFiltre(on);
                                            },
                                            QStringLiteral("sube_filtresi")),
                                        body, QStringLiteral("bolumSube")));
    }

    // 6. Membership status with its ending-soon or ended-days limit
    if (m_filtre.paketDurumShown()) {
        auto *body = new QWidget;
        auto *bodyColumn = new QVBoxLayout(body);
        bodyColumn->setContentsMargins(0, 0, 0, 0);
        bodyColumn->addWidget(filterChoiceRow(
            m_filtre.paketDurum,
            {{"hepsi", std::nullopt},
             {"aktifler", bulkpage::kAktif},
             {"pasifler", bulkpage::kPasif}},
            [self](std::optional<QString> durum) {
                if (self)
                    self->setPaketDurum(std::move(durum));
            },
            QStringLiteral("durum_")));
        const auto limit = [&](const char *flagKey, bool flag, std::function<void(bool)> onFlag,
                               const char *textKey, widget::TextController *days,
                               const QString &fieldName) {
            bodyColumn->addWidget(new widget::SDivider);
            bodyColumn->addWidget(filterCheckbox(bulkpage::tr(flagKey), flag, std::move(onFlag),
                                                 QLatin1String(flagKey)));
            if (!flag)
                return;
            auto *row = new QHBoxLayout;
            row->addWidget(new QLabel(bulkpage::tr(textKey) + u':'));
            row->addWidget(bulkpage::numberField(days, fieldName));
            row->addStretch(1);
            bodyColumn->addLayout(row);
        };
        if (m_filtre.paketDurum == bulkpage::kAktif)
            limit(
                "azalan_filtresi", m_filtre.azalanFiltre,
                [self](bool on) {
                    if (self)
                        self->setAzalanFiltre(on);
                },
                "gun_icerisinde_bitecek", m_azalanGun, QStringLiteral("azalanGunSure"));
        if (m_filtre.paketDurum == bulkpage::kPasif)
            limit(
                "biten_gun_filtresi", m_filtre.bitenGunFiltre,
                [self](bool on) {
                    if (self)
                        self->setBitenGunFiltre(on);
                },
                "gun_once_bitenler", m_bitenGun, QStringLiteral("bitenGunSure"));
        column->addWidget(filterSection(filterHeading(bulkpage::tr("abonelik_durumu")), body,
                                        QStringLiteral("bolumAbonelik")));
    }

    // 7. Packages
    if (m_filtre.paketSectionShown()) {
        QWidget *body = nullptr;
        if (m_filtre.paketFiltre)
            body = recordGrid(
                m_paketler, QStringLiteral("name"), m_filtre.paketler,
                [self](const ServerRecord &paket, bool on) {
                    if (self)
                        self->tickPaket(paket, on);
                },
                [self] {
                    if (self)
                        self->tickAllPaketler();
                },
                [self] {
                    if (self)
                        self->clearPaketler();
                },
                QStringLiteral("paket"));
        column->addWidget(filterSection(filterCheckbox(
                                            bulkpage::tr("paket_filtresi"), m_filtre.paketFiltre,
                                            [self](bool on) {
                                                if (self)
                                                    self->setPaketFiltre(on);
                                            },
                                            QStringLiteral("paket_filtresi")),
                                        body, QStringLiteral("bolumPaket")));
    }
    return filters;
}

void TopluBildirim::setSadecePotansiyel(bool on)
{
    m_filtre.sadecePotansiyel = on;
    rebuildFilters();
}

void TopluBildirim::setGender(std::optional<QString> gender)
{
    m_filtre.gender = std::move(gender);
    rebuildFilters();
}

void TopluBildirim::setMeslek(std::optional<ServerRecord> meslek)
{
    m_filtre.meslek = std::move(meslek);
    rebuildFilters();
}

void TopluBildirim::setMusteriGrubu(std::optional<ServerRecord> grup)
{
    m_filtre.musteriGrubu = std::move(grup);
    rebuildFilters();
}

void TopluBildirim::setSubeFiltre(bool on)
{
    m_filtre.subeFiltre = on;
    rebuildFilters();
}

void TopluBildirim::tickSube(const ServerRecord &sube, bool ticked)
{
    toggleRecord(m_filtre.subeler, sube, ticked);
    rebuildFilters();
}

void TopluBildirim::tickAllSubeler()
{
    m_filtre.subeler = m_subeler;
    rebuildFilters();
}

void TopluBildirim::clearSubeler()
{
    m_filtre.subeler.clear();
    rebuildFilters();
}

void TopluBildirim::setPaketDurum(std::optional<QString> durum)
{
    m_filtre.paketDurum = std::move(durum);
    rebuildFilters();
}

void TopluBildirim::setAzalanFiltre(bool on)
{
    m_filtre.azalanFiltre = on;
    rebuildFilters();
}

void TopluBildirim::setBitenGunFiltre(bool on)
{
    m_filtre.bitenGunFiltre = on;
    rebuildFilters();
}

void TopluBildirim::setPaketFiltre(bool on)
{
    m_filtre.paketFiltre = on;
    rebuildFilters();
}

void TopluBildirim::tickPaket(const ServerRecord &paket, bool ticked)
{
    toggleRecord(m_filtre.paketler, paket, ticked);
    rebuildFilters();
}

void TopluBildirim::tickAllPaketler()
{
    m_filtre.paketler = m_paketler;
    rebuildFilters();
}

void TopluBildirim::clearPaketler()
{
    m_filtre.paketler.clear();
    rebuildFilters();
}

void TopluBildirim::pickImage(const QJsonObject &file)
{
    m_image->setText(file.value(QLatin1String("fileName")).toString());
}

void TopluBildirim::refreshCharacterCount()
{
    m_characterCount = int(m_message->text().size());
    if (!m_characterBox)
        return;
    m_characterLabel->setText(QStringLiteral("Toplam Karakter: ") +
                              QString::number(m_characterCount));
    m_characterBox->setVisible(m_characterCount > 0);
}

void TopluBildirim::refreshPreview()
{
    if (!m_previewHolder)
        return;
    const QString path = m_image->text();
    if (path == m_previewShown)
        return;
    m_previewShown = path;
    QLayout *layout = m_previewHolder->layout();
    widget::clearLayout(layout);
    m_previewHolder->setVisible(!path.isEmpty());
    if (path.isEmpty())
        return;
    auto *preview = new widget::SImage({.url = path, .width = 300, .height = 200});
    preview->setObjectName(QStringLiteral("topluBildirimOnizleme"));
    layout->addWidget(preview);
}

QCoro::Task<> TopluBildirim::openRecipients()
{
    auto state = std::make_shared<bulkpage::AliciDialogState>();
    const TopluBildirimSources sources = m_sources;
    const QJsonObject filters = gonderimHazirlaBody(m_filtre);
    QPointer<TopluBildirim> page = this;

    core::DialogOptions options;
    options.title = bulkpage::tr("toplu_bildirim");
    options.titleIcon =
        tmpl::MaterialIcon::icon(QStringLiteral("notifications_active"), Qt::white, 24);
    options.scrollable = false;
    // The send button is a filled one: a filled footer would swallow it.
    options.footerStyle = core::DialogHeaderStyle::minimal;
    options.onInit = [state, sources, filters] {
        return bulkpage::prepare(state, sources, filters);
    };
    options.onBottomWidget = [state, sources, page](core::Context context,
                                                    core::DialogRefresh refresh) -> QWidget * {
        if (state->sending || state->error)
            return nullptr;
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        QPointer<QWidget> dialog = context;
        auto *button = new widget::SButton(
            bulkpage::tr("gonder"), {.onTab = [state, sources, page, dialog, refresh] {
                core::fireAndForget(bulkpage::send(state, sources, page, dialog, refresh),
                                    "bulk notification send");
            }});
        button->setObjectName(QStringLiteral("topluBildirimGonder"));
        layout->addStretch(1);
        layout->addWidget(button);
        layout->addStretch(1);
        return row;
    };
    core::DialogBodyBuilder body = [state](core::Context, core::DialogRefresh) -> QWidget * {
        if (state->sending) {
            auto *view = new QWidget;
            view->setObjectName(QStringLiteral("topluBildirimGonderiliyor"));
            auto *column = new QVBoxLayout(view);
            column->addStretch(1);
            column->addWidget(bulkpage::spinner(view), 0, Qt::AlignCenter);
            auto *label = new QLabel(bulkpage::tr("gonderiliyor") + QStringLiteral("..."), view);
            label->setAlignment(Qt::AlignCenter);
            column->addWidget(label);
            auto *small = new QLabel(bulkpage::tr("lutfen_bekleyin") + QStringLiteral("..."), view);
            small->setFont(widget::style::font(11));
            small->setAlignment(Qt::AlignCenter);
            column->addWidget(small);
            column->addStretch(1);
            return view;
        }
        if (state->error) {
            auto *label = new QLabel(*state->error);
            label->setObjectName(QStringLiteral("topluBildirimHata"));
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
            label->setMinimumHeight(120);
            return label;
        }
        return new AliciListesi(&state->model);
    };
    QCoro::Task<QVariant> shown = openDialog(std::move(body), this, std::move(options));
    co_await std::move(shown);
}

QWidget *createTopluBildirimPage(QWidget *parent, TopluBildirimSources sources)
{
    QList<ServerRecord> branches;
    if (widget::BranchNotifier *notifier = branch::branchNotifier())
        branches = notifier->tesisler();
    return new TopluBildirim(std::move(branches), std::move(sources), parent);
}

QWidget *createTopluBildirimPage(QWidget *parent)
{
    return createTopluBildirimPage(parent, {});
}

} // namespace notification
