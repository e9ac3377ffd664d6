#include "core/i18n/lang.h"
#include "module/sozlesme/api/sozlesme_api.h"
#include "module/sozlesme/model/sozlesme_rules.h"
#include "module/sozlesme/public/sozlesmeler.h"
#include "module/sozlesme/sozlesme_constants.h"
#include "module/sozlesme/sozlesme_permissions.h"
#include "module/sozlesme/view/sozlesme_editor_page.h"

namespace sozlesme {

using core::Lang;

recordlist::Descriptor sozlesmelerDescriptor()
{
    recordlist::Descriptor d;
    d.topic = QStringLiteral("sozlesme");
    d.logName = QStringLiteral("sozlesmeler");
    d.module = QString(kModuleName);
    d.permission = QString(perm::sozlesmeDuzenle);
    d.nameKey = QStringLiteral("name");
    d.addKey = QStringLiteral("yeni_sozlesme");
    d.emptyKey = QStringLiteral("sozlesme_bulunamadi");
    d.icon = QStringLiteral("category");
    d.emptyIcon = QStringLiteral("description");
    d.deletion.question = [](const QJsonObject &record) {
        return recordlist::DeleteQuestion{
            record.value(QStringLiteral("name")).toString(),
            Lang::txt(QStringLiteral("sozlesme_silinecek_onayliyor_musunuz"))};
    };
    d.deletion.confirmKey = QStringLiteral("onayla");
    d.notices.removed = QStringLiteral("sozlesme_basariyla_silindi");
    d.notices.removeFailed = QStringLiteral("sozlesme_silinirken_hata");
    d.notices.loadFailed = QStringLiteral("sozlesmeler_listelenirken_hata");
    d.notices.format = QStringLiteral("%1:%2");
    d.sort = recordlist::asServed;
    auto api = std::make_shared<SozlesmeApi>();
    d.calls.list = [api] { return api->getSozlesmeler(); };
    d.calls.remove = [api](QString id) { return api->deleteSozlesme(id); };
    recordlist::CardLook card = recordlist::CardLook::outlined();
    const auto subtitleOf = [](const QJsonObject &record) {
        const QString branch = record.value(QStringLiteral("branch"))
                                   .toObject()
                                   .value(QStringLiteral("branchName"))
                                   .toString();
        const QString description = record.value(QStringLiteral("description")).toString();
        return branch.isEmpty()        ? description
               : description.isEmpty() ? branch
                                       : branch + u'\n' + description;
    };
    const auto badgeOf = [](const QJsonObject &record) {
        return Lang::txt(tipRozeti(record.value(QStringLiteral("type")).toString()).key);
    };
    const auto accentOf = [](const QJsonObject &record) {
        const TipRozeti rozet = tipRozeti(record.value(QStringLiteral("type")).toString());
        return recordlist::CardAccent{.icon = rozet.icon, .color = rozet.color, .tintsText = false};
    };
    d.readCard = [subtitleOf, accentOf, badgeOf](const QJsonObject &record) {
        return recordlist::CardContent{
            .subtitle = subtitleOf(record), .accent = accentOf(record), .badge = badgeOf(record)};
    };
    d.cards = recordlist::RecordCardDelegate::with(std::move(card));
    return d;
}

void composeSozlesmelerPage(recordlist::RecordListPage &page)
{
    page.addHeader(new recordlist::AppBarHeader({.backLabelKey = QStringLiteral("sozlesmeler"),
                                                 .titleKey = QStringLiteral("sozlesmeler")}));
}

void editsSozlesmelerOnPages(recordlist::RecordListPage &page)
{
    recordlist::editOnPages(page, [](const std::optional<QJsonObject> &record,
                                     const QList<QJsonObject> &,
                                     const std::optional<QJsonObject> &) {
        return recordlist::EditorPage{.page = new SozlesmeEditorPage(record),
                                      .title = Lang::txt(record ? QStringLiteral("sozlesme_duzenle")
                                                                : QStringLiteral("yeni_sozlesme"))};
    });
}

QWidget *createSozlesmelerPage()
{
    return recordlist::startedPage(
        sozlesmelerDescriptor(),
        [](recordlist::RecordListPage &page) {
            composeSozlesmelerPage(page);
            editsSozlesmelerOnPages(page);
        },
        QStringLiteral("sozlesmelerPage"));
}

} // namespace sozlesme
