#include "module/notification/view/page/toplu_bildirim.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/notification/api/notification_api.h"
#include "module/notification/public/bulk_filters.h"
#include "module/notification/view/page/toplu_bildirim_alicilar.h"
#include "module/storage/public/storage_select.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/display_components.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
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

QString tr(const char *key)
{
    return Lang::txt(QLatin1String(key));
}

QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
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
    const SentAudience sent = sentAudience(filtre, filtre.paketSectionShown());
    // QJsonObject keeps its keys sorted; the wire order is the serializer's business, and the
    // server reads keys by name.
    return {
        {QStringLiteral("gender"), bulkpage::textOrNull(sent.gender)},
        {QStringLiteral("sadecePotansiyel"), sent.sadecePotansiyel},
        {QStringLiteral("subeFiltre"), sent.subeFiltre},
        {QStringLiteral("paketFiltre"), sent.paketFiltre},
        {QStringLiteral("meslek"), bulkpage::textOrNull(sent.meslek)},
        {QStringLiteral("musteriGrubu"), bulkpage::textOrNull(sent.musteriGrubu)},
        {QStringLiteral("paketDurum"), bulkpage::textOrNull(sent.paketDurum)},
        {QStringLiteral("branchList"), QJsonArray::fromStringList(sent.branchList)},
        {QStringLiteral("paketIdList"), QJsonArray::fromStringList(sent.paketIdList)},
        {QStringLiteral("azalanFiltre"), sent.azalanFiltre},
        {QStringLiteral("bitenGunFiltre"), sent.bitenGunFiltre},
        {QStringLiteral("azalanGunSure"), sent.azalanGunSure},
        {QStringLiteral("bitenGunSure"), sent.bitenGunSure},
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
    , BulkAudienceEditor(std::move(branches))
    , m_sources(bulkpage::withServerDefaults(std::move(sources)))
    , m_title(new widget::TextController({}, this))
    , m_message(new widget::TextController({}, this))
    , m_image(new widget::TextController({}, this))
{
    setObjectName(QStringLiteral("topluBildirim"));
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_spinner = bulkLoadingFace(this);
    m_root->addWidget(m_spinner);
    makeDayFields(this);

    connect(m_message, &widget::TextController::textChanged, this,
            &TopluBildirim::refreshCharacterCount);
    connect(m_image, &widget::TextController::textChanged, this, &TopluBildirim::refreshPreview);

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
    if (result.success)
        self->readChoices(result.result.toObject());
    self->m_loading = false;
    self->buildEditor();
}

void TopluBildirim::buildEditor()
{
    delete m_spinner;
    m_spinner = nullptr;

    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = bulkEditorScroll(this, QStringLiteral("topluBildirimScroll"), &column);
    column->addWidget(filterHolder(scroll->widget(), QStringLiteral("topluBildirimFiltreler")));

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

    column->addWidget(bulkPrepareRow(
        [self = QPointer<TopluBildirim>(this)] {
            if (self)
                core::fireAndForget(self->openRecipients(), "bulk notification recipients");
        },
        QStringLiteral("topluBildirimHazirla")));
    column->addStretch(1);

    m_root->addWidget(scroll);
    scroll->show();
}

void TopluBildirim::composeFilters(QVBoxLayout *column)
{
    addAudienceSections(column, this);
    if (m_filtre.paketDurumShown())
        column->addWidget(abonelikSection(this));
    if (m_filtre.paketSectionShown())
        column->addWidget(paketSection(this));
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
        QPointer<QWidget> dialog = context;
        return bulkSendRow(
            [state, sources, page, dialog, refresh] {
                core::fireAndForget(bulkpage::send(state, sources, page, dialog, refresh),
                                    "bulk notification send");
            },
            QStringLiteral("topluBildirimGonder"));
    };
    core::DialogBodyBuilder body = [state](core::Context, core::DialogRefresh) -> QWidget * {
        if (state->sending)
            return bulkSendingView(QStringLiteral("topluBildirimGonderiliyor"));
        if (state->error) {
            QLabel *label = bulkRefusal(*state->error, QStringLiteral("topluBildirimHata"));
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
    return new TopluBildirim(bulkBranches(), std::move(sources), parent);
}

QWidget *createTopluBildirimPage(QWidget *parent)
{
    return createTopluBildirimPage(parent, {});
}

} // namespace notification
