/*
 * Builds the POS account list on the shared record list page. The descriptor says what to load and
 * how a card reads, the compose step adds the header and the warning panel, and the edit step
 * connects the add and update forms. `createSanalPoslar` joins the three and hands the result to
 * `startedPage`. The list call and the editor can both be passed in; an empty one falls back to
 * the module's own.
 */
#include "module/sanalPos/view/pos/sanal_poslar_page.h"

#include "core/i18n/lang.h"
#include "module/sanalPos/api/sanal_pos_api.h"
#include "module/sanalPos/model/sanal_pos_rules.h"
#include "module/sanalPos/public/sanal_pos_lists.h"
#include "module/sanalPos/sanalPos_constants.h"
#include "module/sanalPos/sanalPos_permissions.h"
#include "page/record_list/record_list_page.h"
#include "template/theme/s_alert.h"

namespace sanalPos {

using core::Lang;
using recordlist::RecordListPage;

recordlist::Descriptor sanalPoslarDescriptor(std::function<QCoro::Task<core::RestResult>()> list)
{
    // The lambda owns the api through the shared pointer, because the call runs after this
    // function has returned.
    if (!list) {
        auto api = std::make_shared<SanalPosApi>();
        list = [api] { return api->sanalPoslar(); };
    }
    recordlist::Descriptor d;
    d.topic = QStringLiteral("sanalPos");
    d.logName = QStringLiteral("sanalPoslar");
    d.module = QString(kModuleName);
    d.permission = QString(perm::sanalPosDuzenle);
    recordlist::Field name;
    name.key = QStringLiteral("name");
    name.hintKey = QStringLiteral("sana_pos_adi");
    d.fields = {name};
    d.addKey = QStringLiteral("sanal_pos_ekle");
    d.emptyKey = QStringLiteral("tanimli_sanal_pos_bulunamadi");
    d.notices.loadFailed = QStringLiteral("sanal_poslar_yuklenemedi");
    d.icon = d.emptyIcon = QStringLiteral("credit_card");
    d.contentMaxWidth = 1100;
    d.sort = recordlist::asServed;
    d.calls.list = std::move(list);
    recordlist::CardLook card = recordlist::CardLook::outlined();
    // With branch "Merkez" and account "Vadesiz" the card reads "Merkez  ·  Vadesiz"; without an
    // account it is the branch alone, with no separator.
    const auto subtitleOf = [](const QJsonObject &pos) {
        const QString branch = pos.value(QStringLiteral("branchName")).toString();
        const QString account = pos.value(QStringLiteral("hesapAdi")).toString();
        return account.isEmpty() ? branch : branch + QStringLiteral("  ·  ") + account;
    };
    // An empty key means no badge and is returned as it is, so the translation is asked only for a
    // real key.
    const auto badgeOf = [](const QJsonObject &pos) {
        const QString key = bankaHesabiRozeti(pos);
        return key.isEmpty() ? QString() : Lang::txt(key);
    };
    // Both helpers are captured by copy, since cards are read long after these locals are gone.
    d.readCard = [subtitleOf, badgeOf](const QJsonObject &record) {
        return recordlist::CardContent{.subtitle = subtitleOf(record), .badge = badgeOf(record)};
    };
    d.cards = recordlist::RecordCardDelegate::with(std::move(card));
    return d;
}

void composeSanalPoslarPage(RecordListPage &page)
{
    page.addHeader(new recordlist::AppBarHeader(
        {.backLabelKey = QStringLiteral("sanal_poslar"), .backWidth = 130}));
    auto *above = new recordlist::PanelHeader();
    auto *warning = new tmpl::SAlert(Lang::txt(QStringLiteral("kendi_posunuzu_ekleyemezsiniz")),
                                     tmpl::AlertType::warning);
    warning->setObjectName(QStringLiteral("kendiPosunuzuEkleyemezsiniz"));
    above->addPanel(warning);
    page.addAbove(above);
}

void editsSanalPoslarOnPages(RecordListPage &page, recordlist::EditorFactory editor)
{
    // An empty factory selects the module's forms: no record opens the add form, a record the
    // update form. The test for a missing record has to stay before `*record`.
    if (!editor) {
        editor = [](const std::optional<QJsonObject> &record, const QList<QJsonObject> &,
                    const std::optional<QJsonObject> &) {
            if (!record)
                return recordlist::EditorPage{.page = createSanalPosEkle(),
                                              .title = Lang::txt(QStringLiteral("yeni_sanal_pos"))};
            return recordlist::EditorPage{.page = createSanalPosGuncelle(*record),
                                          .title = QString()};
        };
    }
    recordlist::editOnPages(page, std::move(editor));
}

void editsSanalPoslarOnPages(RecordListPage &page)
{
    editsSanalPoslarOnPages(page, {});
}

recordlist::Descriptor sanalPoslarDescriptor()
{
    // The typed empty function selects the overload with a parameter; a call without an argument
    // would name this function again and recurse without end.
    return sanalPoslarDescriptor(std::function<QCoro::Task<core::RestResult>()>());
}

QWidget *createSanalPoslar()
{
    return recordlist::startedPage(
        sanalPoslarDescriptor(std::function<QCoro::Task<core::RestResult>()>()),
        [](RecordListPage &page) {
            composeSanalPoslarPage(page);
            editsSanalPoslarOnPages(page);
        },
        QStringLiteral("sanalPoslarPage"));
}

} // namespace sanalPos
