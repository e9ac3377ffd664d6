#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/sms/api/sv_sms_api.h"
#include "module/sms/public/kara_liste.h"
#include "module/sms/sms_constants.h"
#include "module/sms/view/sms_pages.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "report/model/value_text.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/input/input.h"

#include <QJsonArray>
#include <QPointer>
#include <QToolButton>

namespace sms {

namespace {

using core::Lang;

const QString kGsmNo = QStringLiteral("gsmNo");
const QColor kWarningOrange(0xef, 0x6c, 0x00);

//! The list reply with the entries of its "items" as the kit's elements; a reply without them
//! is an empty blacklist.
QCoro::Task<core::RestResult> listed(std::shared_ptr<SvSmsApi> api)
{
    core::RestResult reply = co_await api->karaListeSorgula();
    if (reply.success)
        reply.results = reply.result.toObject().value(QStringLiteral("items")).toArray();
    co_return reply;
}

//! Asks for a number and removes it as typed; the box closed sends nothing.
QCoro::Task<> removeTyped(QPointer<recordlist::RecordListPage> page)
{
    if (!page)
        co_return;
    QCoro::Task<std::optional<QString>> asked = widget::Input::changeValueBox(
        page->window(), QString(), QString(), Lang::txt(QStringLiteral("gsm_numarasi")));
    const std::optional<QString> typed = co_await std::move(asked);
    if (!page || !typed || *typed == widget::Input::nonValue)
        co_return;
    QCoro::Task<core::RestResult> removing = page->notifier().remove(*typed);
    co_await std::move(removing);
}

} // namespace

QJsonObject karaListeRecord(const QJsonValue &element)
{
    QJsonObject record;
    if (element.isObject()) {
        record = element.toObject();
        if (!record.contains(kGsmNo))
            record.insert(kGsmNo, report::numberText(record.value(QStringLiteral("objectId"))));
    } else {
        record.insert(kGsmNo, report::numberText(element));
    }
    if (!record.contains(QStringLiteral("objectId")))
        record.insert(QStringLiteral("objectId"), record.value(kGsmNo));
    return record;
}

recordlist::Descriptor karaListeDescriptor()
{
    recordlist::Descriptor d;
    d.topic = QStringLiteral("karaListe");
    d.logName = QStringLiteral("sms.karaliste");
    d.module = QString(kModuleName);
    d.fields = {recordlist::requiredText(kGsmNo, QStringLiteral("gsm_numarasi"),
                                         QStringLiteral("gsm_numarasi_giriniz"))};
    d.addKey = QStringLiteral("kara_liste_ekle");
    d.form.addTitleKey = QStringLiteral("gsm_numarasi");
    d.form.dialogName = QStringLiteral("karaListeForm");
    d.form.saveKey = QStringLiteral("ekle");
    d.emptyKey = QStringLiteral("kara_liste_bos");
    d.icon = QStringLiteral("warning");
    d.emptyIcon = QStringLiteral("info");
    d.notices.added = QStringLiteral("kara_listeye_eklendi");
    d.notices.removed = QStringLiteral("kara_listeden_cikartildi");
    // A failed load is told once as well as shown with its retry.
    d.notices.loadFailed = QStringLiteral("kara_liste_yuklenemedi");
    d.notices.formats.insert(recordlist::Notices::Join::loadFailure, QStringLiteral("%1: %2"));
    d.sort = recordlist::asServed;
    d.source.readRecord = karaListeRecord;
    d.deletion.dialogName = QStringLiteral("karaListeRemove");
    d.deletion.confirmKey = QStringLiteral("cikar");
    d.deletion.question = [](const QJsonObject &record) {
        return recordlist::DeleteQuestion{record.value(kGsmNo).toString(),
                                          Lang::txt(QStringLiteral("kara_listeden_cikarilsin_mi"))};
    };
    recordlist::CardLook card = recordlist::CardLook::outlined();
    const auto accentOf = [](const QJsonObject &) {
        return recordlist::CardAccent{
            .icon = QStringLiteral("warning"), .color = kWarningOrange, .tintsText = false};
    };
    d.readCard = [accentOf](const QJsonObject &record) {
        return recordlist::CardContent{.accent = accentOf(record)};
    };
    d.cards = recordlist::RecordCardDelegate::with(std::move(card));
    auto api = std::make_shared<SvSmsApi>();
    d.calls.list = [api] { return listed(api); };
    d.calls.create = [api](QJsonObject values) {
        return api->karaListeEkle(values.value(kGsmNo).toString());
    };
    d.calls.remove = [api](QString gsmNo) { return api->karaListeCikart(gsmNo); };
    return d;
}

void composeKaraListePage(recordlist::RecordListPage &page)
{
    // A listed number is only taken off the list.
    page.setRecordRights(recordlist::RecordRights::withoutEdit());
    QPointer<recordlist::RecordListPage> self = &page;
    // A text button among the bar's middle items, which stand on the surface.
    const QColor onBar = tmpl::getColors().primary;
    auto *removeTypedButton = new QToolButton;
    removeTypedButton->setObjectName(QStringLiteral("karaListedenCikart"));
    removeTypedButton->setAutoRaise(true);
    removeTypedButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    removeTypedButton->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("delete"), onBar, 20));
    removeTypedButton->setText(Lang::txt(QStringLiteral("kara_listeden_cikart")));
    removeTypedButton->setStyleSheet(
        QStringLiteral("QToolButton{color:%1;font-weight:700;padding:6px;}").arg(onBar.name()));
    QObject::connect(removeTypedButton, &QToolButton::clicked, &page,
                     [self] { core::fireAndForget(removeTyped(self), "blacklist typed removal"); });
    page.addHeader(new recordlist::AppBarHeader({.backLabelKey = std::nullopt,
                                                 .addWidth = 200,
                                                 .framedAdd = true,
                                                 .items = {removeTypedButton}}));
    page.setEmptyPanel(
        recordlist::EmptyPanel::Options{.look = recordlist::EmptyPanel::Look::framed});
}

QWidget *newSvKaraListeSorgula()
{
    return recordlist::startedPage(karaListeDescriptor(), composeKaraListePage,
                                   QStringLiteral("svKaraListeSorgula"));
}

} // namespace sms
