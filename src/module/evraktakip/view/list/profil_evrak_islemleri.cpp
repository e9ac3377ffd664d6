#include "module/evraktakip/view/list/profil_evrak_islemleri.h"

#include "core/api/api_request.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/evraktakip/api/ozel_kod_api.h"
#include "module/evraktakip/api/sablon_api.h"
#include "module/evraktakip/evraktakip_constants.h"
#include "module/evraktakip/evraktakip_permissions.h"
#include "module/evraktakip/model/evrak_rules.h"
#include "module/evraktakip/view/pages/profile/profil_evrak_pages.h"
#include "module/evraktakip/view/pages/widgets/evrak_dosya.h"
#include "module/evraktakip/view/pages/widgets/evrak_ui.h"
#include "page/overlay_dialog.h"
#include "page/record_list/record_card_delegate.h"
#include "page/record_list/record_filter_model.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"
#include "widget/display/divider.h"
#include "widget/display/page_parts.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace evraktakip {

namespace {

using core::Lang;

using ui::txt;

QList<QJsonObject> recordsOf(const core::RestResult &result)
{
    QList<QJsonObject> records;
    for (const QJsonValue &element : result.results) {
        if (element.isObject())
            records.append(element.toObject());
    }
    return records;
}

//! One counter of the statistics: a book icon, the number in bold, the label under it.
QWidget *counter(const char *labelKey, const QColor &colour, QLabel **number, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    auto *icon = new QLabel(box);
    icon->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("menu_book"), colour, 32));
    line->addWidget(icon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    *number = new QLabel(QStringLiteral("0"), box);
    QFont bold = (*number)->font();
    bold.setBold(true);
    bold.setPixelSize(24);
    (*number)->setFont(bold);
    QPalette palette = (*number)->palette();
    palette.setColor(QPalette::WindowText, colour);
    (*number)->setPalette(palette);
    texts->addWidget(*number);
    texts->addWidget(new QLabel(txt(labelKey), box));
    line->addLayout(texts);
    line->addStretch(1);
    return box;
}

QString valueText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return QStringLiteral("null");
}

//! The card's last day of validity, in local time; "-" when missing or unreadable.
QString localDate(const QJsonValue &value)
{
    const std::optional<QDateTime> moment = readWrittenDate(value);
    return moment ? moment->toLocalTime().toString(QStringLiteral("dd.MM.yyyy"))
                  : QStringLiteral("-");
}

using Loaded = std::pair<std::optional<QList<QJsonObject>>, QString>;

//! The records of a list call, or the text of its failure.
QCoro::Task<Loaded> loadRecords(std::function<QCoro::Task<core::RestResult>()> call)
{
    try {
        QCoro::Task<core::RestResult> task = call();
        const core::RestResult result = co_await std::move(task);
        if (result.success)
            co_return Loaded{recordsOf(result), QString()};
        co_return Loaded{std::nullopt, result.message.value_or(QString())};
    } catch (const std::exception &error) {
        co_return Loaded{std::nullopt, QString::fromUtf8(error.what())};
    }
}

} // namespace

recordlist::Descriptor profilEvrakDescriptor(const QString &memberId,
                                             std::shared_ptr<EvrakIslemleriApi> api)
{
    recordlist::Descriptor d;
    d.topic = QStringLiteral("evrak");
    d.logName = QStringLiteral("evraktakip.evrak");
    d.module = QString(kModuleName);
    d.permission = QString(perm::profilEvraklari);
    d.fields = {recordlist::requiredText(QStringLiteral("name"), QStringLiteral("evrak_adi"))};
    d.calls.list = [api, memberId] { return api->getProfilEvrakList(memberId); };
    d.calls.remove = [api](QString id) { return api->deleteEvrak(id); };
    d.addKey = QStringLiteral("evrak_olustur");
    d.emptyKey = QStringLiteral("evrak_bulunamadi");
    d.icon = d.emptyIcon = QStringLiteral("menu_book");
    d.notices.removed = QStringLiteral("evrak_basari_ile_silindi");
    d.notices.removeFailed = QStringLiteral("evrak_silinirken_hata");
    d.notices.loadFailed = QStringLiteral("evraklar_listelenirken_hata");
    d.notices.format = QStringLiteral("%1 : %2");
    d.sort = recordlist::asServed;
    d.deletion.dialogName = QStringLiteral("evrakSilDialog");
    d.deletion.confirmKey = QStringLiteral("evet_sil");
    d.deletion.question = [](const QJsonObject &record) {
        const QString name = record.value(QLatin1String("name")).toString();
        return recordlist::DeleteQuestion{txt("dikkat") + u'!',
                                          txt("evrak_silinecektir") + u'\n' + txt("evrak_adi") +
                                              QStringLiteral(": ") +
                                              (name.isEmpty() ? txt("bilinmiyor") : name) + u'\n' +
                                              txt("bu_islem_geri_alinamaz")};
    };
    recordlist::CardLook look = recordlist::CardLook::outlined();
    const auto accentOf = [](const QJsonObject &record) {
        // Past its end date, the card reads as the expired report marks the document.
        const QDateTime now = QDateTime::currentDateTime();
        if (isExpired(record, now))
            return recordlist::CardAccent{.icon = QStringLiteral("event_busy"),
                                          .color = urgencyColour(expiredDays(record, now)),
                                          .tintsText = true};
        const bool waiting = record.value(QLatin1String("status")).toString() == u"waiting";
        return recordlist::CardAccent{.icon = waiting ? QStringLiteral("hourglass_empty")
                                                      : QStringLiteral("check_circle"),
                                      .color = waiting ? ui::kDarkOrange : ui::kDarkGreen,
                                      .tintsText = false};
    };
    // The status through the module's table, never the stored word.
    const auto badgeOf = [](const QJsonObject &record) { return statusFace(record).label; };
    // The description, when there is one, and the last day of validity.
    const auto subtitleOf = [](const QJsonObject &record) {
        const QString description = record.value(QLatin1String("description")).toString();
        const QString until = txt("son_gecerlilik") + QStringLiteral(": ") +
                              localDate(record.value(QLatin1String("expiryDate"))) +
                              (isExpired(record, QDateTime::currentDateTime())
                                   ? QStringLiteral("  ·  ") + txt("suresi_dolan")
                                   : QString());
        return description.isEmpty() ? until : description + QStringLiteral("  ·  ") + until;
    };
    d.readCard = [subtitleOf, accentOf, badgeOf](const QJsonObject &record) {
        return recordlist::CardContent{
            .subtitle = subtitleOf(record), .accent = accentOf(record), .badge = badgeOf(record)};
    };
    d.cards = recordlist::RecordCardDelegate::with(std::move(look));
    return d;
}

recordlist::Descriptor profilEvrakDescriptor(const QString &memberId)
{
    return profilEvrakDescriptor(memberId, std::make_shared<EvrakIslemleriApi>());
}

recordlist::RecordListPage *createProfilEvrakPage(const QString &memberId, recordlist::Calls calls)
{
    return createProfilEvrakPage(memberId, std::move(calls), ProfilEvrakCalls{});
}

recordlist::RecordListPage *createProfilEvrakPage(const QString &memberId, recordlist::Calls calls,
                                                  ProfilEvrakCalls partsCalls)
{
    return recordlist::startedPage(
        profilEvrakDescriptor(memberId),
        [memberId, partsCalls](recordlist::RecordListPage &page) {
            new ProfilEvrakParts(page, memberId, partsCalls);
        },
        QStringLiteral("evrakListPage"), std::move(calls));
}

ProfilEvrakParts::ProfilEvrakParts(recordlist::RecordListPage &page, QString memberId,
                                   ProfilEvrakCalls calls)
    : QObject(&page)
    , m_page(&page)
    , m_memberId(std::move(memberId))
    , m_calls(std::move(calls))
    , m_api(std::make_shared<EvrakIslemleriApi>())
{
    // A document is not edited on this page.
    page.setRecordRights(recordlist::RecordRights::withoutEdit());
    m_name = new widget::TextController(QString(), this);
    m_description = new widget::TextController(QString(), this);
    m_alertMessage = new widget::TextController(QString(), this);
    if (!m_calls.codes) {
        auto codes = std::make_shared<OzelKodApi>();
        m_calls.codes = [codes] { return codes->getOzelKodlar(); };
    }
    if (!m_calls.templates) {
        auto templates = std::make_shared<SablonApi>();
        m_calls.templates = [templates] { return templates->getSablonlar(); };
    }
    auto *stats = new QWidget(m_page);
    stats->setObjectName(QStringLiteral("evrakIstatistik"));
    auto *statLine = new QHBoxLayout(stats);
    statLine->setContentsMargins(16, 12, 16, 4);
    statLine->setSpacing(24);
    const widget::SchemeColors scheme = widget::style::scheme();
    statLine->addWidget(counter("toplam_evrak", scheme.primary, &m_total, stats), 1);
    statLine->addWidget(counter("filtrelenen_evrak", scheme.secondary, &m_shown, stats), 1);
    m_total->setObjectName(QStringLiteral("toplamEvrak"));
    m_shown->setObjectName(QStringLiteral("filtrelenenEvrak"));
    widget::SButtonOptions add;
    add.iconData = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("add"))};
    add.width = 170;
    add.height = 44;
    const QPointer<ProfilEvrakParts> self(this);
    add.onTab = [self] {
        if (self)
            self->m_page->requestAdd();
    };
    auto *create = new widget::SButton(txt("evrak_olustur"), add, stats);
    create->setObjectName(QStringLiteral("evrakOlustur"));
    statLine->addWidget(create, 0, Qt::AlignVCenter);
    m_page->addHeader(stats);
    m_page->setAddButton(create);
    m_page->addSearch({.headingKey = QStringLiteral("evrak_ara"),
                       .hintKey = QStringLiteral("evrak_adi_giriniz"),
                       .icon = QStringLiteral("search"),
                       .matches = [](const QJsonObject &record, const QString &search) {
                           return record.value(QLatin1String("name"))
                               .toString()
                               .toLower()
                               .contains(search.toLower());
                       }});
    m_page->setLoadingPanel(widget::loadingPanel(txt("evraklar_yukleniyor"), m_page), true);

    m_page->setAddHandler([self] {
        if (self)
            core::fireAndForget(self->createEvrak(), "document dialog");
    });
    // Viewing a document and its keys changes nothing: whoever sees the list may.
    m_view = new QAction(txt("evrak_goruntule"), this);
    m_details = new QAction(txt("detaylar"), this);
    m_page->addCardAction(m_view,
                          {.icon = QStringLiteral("visibility"), .right = recordlist::anyone()});
    m_page->addCardAction(m_details,
                          {.icon = QStringLiteral("info_outline"), .right = recordlist::anyone()});
    connect(m_view, &QAction::triggered, this, [self] {
        if (self)
            openEvrakFile(self->m_page,
                          recordlist::recordOf(self->m_view).value(QLatin1String("evrak")));
    });
    connect(m_details, &QAction::triggered, this, [self] {
        if (self)
            core::fireAndForget(self->showDetails(recordlist::recordOf(self->m_details)),
                                "document keys");
    });
    connect(&m_page->notifier(), &recordlist::RecordListNotifier::loadStarted, this, [self] {
        if (self)
            core::fireAndForget(self->loadChoices(), "document choices");
    });
    connect(&m_page->notifier(), &core::ChangeNotifier::changed, this,
            &ProfilEvrakParts::updateCounts);
    QAbstractItemModel *shown = m_page->model();
    connect(shown, &QAbstractItemModel::modelReset, this, &ProfilEvrakParts::updateCounts);
    connect(shown, &QAbstractItemModel::rowsInserted, this, &ProfilEvrakParts::updateCounts);
    connect(shown, &QAbstractItemModel::rowsRemoved, this, &ProfilEvrakParts::updateCounts);
    connect(shown, &QAbstractItemModel::layoutChanged, this, &ProfilEvrakParts::updateCounts);
}

ProfilEvrakIslemleri::ProfilEvrakIslemleri(const core::ServerRecord &member, ProfilEvrakCalls calls,
                                           QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("profilEvrakIslemleri"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_page = createProfilEvrakPage(member.objectId(), {}, std::move(calls));
    m_parts = m_page->findChild<ProfilEvrakParts *>(QString(), Qt::FindDirectChildrenOnly);
    column->addWidget(m_page, 1);
}

EvrakFormTexts ProfilEvrakParts::formTexts() const
{
    return {m_name, m_description, m_alertMessage};
}

void ProfilEvrakParts::updateCounts()
{
    m_total->setText(QString::number(m_page->notifier().records().size()));
    m_shown->setText(QString::number(m_page->model()->rowCount()));
}

QCoro::Task<> ProfilEvrakParts::loadChoices()
{
    const QPointer<ProfilEvrakParts> self(this);
    QCoro::Task<Loaded> codesTask = loadRecords(m_calls.codes);
    QCoro::Task<Loaded> templatesTask = loadRecords(m_calls.templates);
    const auto codes = co_await std::move(codesTask);
    if (!self)
        co_return;
    if (codes.first) {
        self->m_codes.clear();
        // A removed code is refused by the server: it is not offered.
        for (const QJsonObject &code : std::as_const(*codes.first)) {
            if (!code.value(QLatin1String("remove")).toBool(false))
                self->m_codes.append(code);
        }
    } else {
        self->m_page->notifier().tell(txt("ozel_kodlar_cekilirken_hata") + codes.second, true);
    }
    const auto templates = co_await std::move(templatesTask);
    if (!self)
        co_return;
    if (templates.first) {
        self->m_templates.clear();
        for (const QJsonObject &sablon : std::as_const(*templates.first)) {
            if (!sablon.value(QLatin1String("remove")).toBool(false))
                self->m_templates.append(sablon);
        }
    } else {
        self->m_page->notifier().tell(txt("sablonlar_cekilirken_hata") + templates.second, true);
    }
}

QCoro::Task<> ProfilEvrakParts::createEvrak()
{
    const QPointer<ProfilEvrakParts> self(this);
    const std::shared_ptr<EvrakIslemleriApi> api = m_api;
    const QString memberId = m_memberId;
    // One key for the dialog: a save tried again is the same document.
    const QString key = core::ApiRequest::newIdempotencyKey();
    QCoro::Task<bool> dialog =
        showEvrakDialog(m_page, m_memberId, formTexts(), m_codes, m_templates,
                        [api, memberId, key](EvrakModel model) {
                            const core::ApiRequest::FormKeyScope keyed(key);
                            return api->createEvrak(std::move(model), memberId);
                        });
    const bool created = co_await std::move(dialog);
    if (!created || !self)
        co_return;
    QCoro::Task<> reloading = self->m_page->notifier().reload();
    co_await std::move(reloading);
}

QCoro::Task<> ProfilEvrakParts::showDetails(QJsonObject record)
{
    core::DialogOptions options;
    options.title = txt("detaylar");
    const int half = std::max(360, m_page->window()->width() / 2);
    options.constraints = QSize(half, 640);
    options.autoSize = true;
    options.onBottomWidget = [](core::Context, core::DialogRefresh) -> QWidget * {
        return ui::dialogFooter("kapat", QStringLiteral("detayKapat"));
    };
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [record, half](core::Context, core::DialogRefresh) -> QWidget * {
            auto *body = new QWidget;
            body->setObjectName(QStringLiteral("evrakTumAlanlar"));
            body->setMinimumWidth(half - 24);
            auto *column = new QVBoxLayout(body);
            column->setContentsMargins(16, 12, 16, 12);
            for (auto it = record.begin(); it != record.end(); ++it) {
                auto *key = new QLabel(it.key(), body);
                QFont bold = key->font();
                bold.setBold(true);
                key->setFont(bold);
                auto *value = new QLabel(valueText(it.value()), body);
                value->setWordWrap(true);
                value->setTextInteractionFlags(Qt::TextSelectableByMouse);
                column->addWidget(key);
                column->addWidget(value);
                column->addWidget(widget::divider(body));
            }
            column->addStretch(1);
            return body;
        },
        m_page, options);
    co_await std::move(dialog);
}

QWidget *createProfilEvrakIslemleri(const core::ServerRecord &member)
{
    return new ProfilEvrakIslemleri(member);
}

} // namespace evraktakip
