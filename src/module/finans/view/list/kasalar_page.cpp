/*
 * Sets up the cash register list page: a descriptor with the form, card look and server calls, and
 * a star action that makes a register the main one. The branches are fixed when the descriptor is
 * built and serve both the form's choices and the update of the loaded list. An accepted edit or
 * change of main register is written into the loaded records, while other changes load the list
 * again.
 */
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/finans_constants.h"
#include "module/finans/model/kasa_rules.h"
#include "module/finans/public/kasalar.h"
#include "module/finans/view/page/finans_settings_pages.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"

#include <QAction>
#include <QListView>
#include <memory>

namespace finans {

using core::Lang;
using recordlist::Descriptor;
using recordlist::Field;

namespace {

QString branchOf(const QJsonObject &values)
{
    // A missing or non-text value gives "", which in this form stands for all branches.
    return values.value(QLatin1String("branch")).toString();
}

QString nameOf(const QJsonObject &values)
{
    return values.value(QLatin1String("name")).toString();
}

// A register's card: a rounded square tile, a little stronger, and the buttons in the text
// colour.
class KasaCard final : public recordlist::RecordCardDelegate
{
public:
    KasaCard(recordlist::CardLook look, QObject *parent)
        : recordlist::RecordCardDelegate(std::move(look), parent)
    {
        // Set after the base has taken over the look, so these three win over whatever the
        // descriptor's look says. The sizes still come from there.
        paintLook().tileRadius = 12;
        paintLook().tileAlpha = 0.15;
        paintLook().neutralButtons = true;
    }
};

} // namespace

Descriptor kasalarDescriptor(QList<core::ServerRecord> branches)
{
    Descriptor d;
    d.topic = QStringLiteral("kasa");
    d.logName = QStringLiteral("kasalar");
    d.module = QString(kModuleName);
    d.permission = QStringLiteral("kasaDuzenleme");
    d.nameKey = QStringLiteral("name");
    // Computed once, so a branch added later appears in the form only after a new descriptor is
    // built.
    const auto entries = kasa::branchEntries(branches);
    d.fields = {
        {.key = QStringLiteral("branch"),
         .type = Field::Type::choice,
         .read = [](const QJsonObject &record) { return kasa::branchIdOf(record); },
         // "tum_subeler" first; a branch the page does not list (passive, or not the user's)
         // is still the register's, offered under its own name so that saving keeps it.
         .choices =
             [entries](const std::optional<QJsonObject> &record) {
                 // The empty value is the entry for all branches, the same value a register
                 // without a branch reads as, so such a register finds its entry selected.
                 QList<recordlist::Choice> choices{
                     {QString(), Lang::txt(QStringLiteral("tum_subeler"))}};
                 for (const widget::SDropDownModel &entry : entries)
                     choices.append({entry.objectId, entry.label});
                 const QString own = record ? kasa::branchIdOf(*record) : QString();
                 // With branches 1 and 2 listed and a register of branch 7, the choices are "", 1,
                 // 2 and 7. An own branch already in the list is not added twice, and one without
                 // a name is shown by its id.
                 if (!own.isEmpty() &&
                     std::none_of(choices.begin(), choices.end(),
                                  [&own](const auto &choice) { return choice.value == own; }))
                     choices.append({own, kasa::branchNameOf(*record).value_or(own)});
                 return choices;
             }},
        // A blank name is refused without a word.
        recordlist::requiredText(QStringLiteral("name"), QStringLiteral("kasa_adini_girin")),
    };
    d.addKey = QStringLiteral("yeni_kasa_ekle");
    d.form.editTitleKey = QStringLiteral("kasa_duzenle");
    d.form.saveKey = QStringLiteral("ekle");
    d.form.updateKey = QStringLiteral("kaydet");
    d.emptyKey = QStringLiteral("kasa_bulunamadi");
    d.notices.loadFailed = QStringLiteral("kasa_listesi_yuklenirken_hata");
    d.notices.added = QStringLiteral("kasa_basariyla_eklendi");
    d.notices.updated = QStringLiteral("kasa_adi_basariyla_degistirildi");
    d.notices.addFailed = QStringLiteral("kasa_eklenirken_hata");
    d.notices.updateFailed = QStringLiteral("kasa_adi_degistirilirken_hata");
    d.icon = QStringLiteral("account_balance_wallet");
    d.emptyIcon = QStringLiteral("account_balance_wallet");
    recordlist::CardLook card = recordlist::CardLook::framedTile();
    card.iconSize = 30;
    card.nameSize = 18;
    card.subtitleSize = 13;
    card.tileGap = 16;
    card.rowHeight = 100;
    card.buttonGap = 8;
    d.listTopPadding = 10;
    d.form.dialogName = QStringLiteral("kasaForm");
    d.form.framed = true;
    d.form.cancel = false;
    d.form.maxWidth = 480;
    // A register without a branch name is shown as belonging to all branches.
    const auto subtitleOf = [](const QJsonObject &record) {
        return kasa::branchNameOf(record).value_or(Lang::txt(QStringLiteral("tum_subeler")));
    };
    // The main register's tile is filled, the others' a ring.
    const auto accentOf = [](const QJsonObject &record) {
        return recordlist::CardAccent{.icon = QStringLiteral("account_balance_wallet"),
                                      .color = tmpl::getColors().primary,
                                      .outlined = !kasa::isPrimary(record),
                                      .tintsText = false};
    };
    // An empty text means no badge, so only the main register carries one.
    const auto badgeOf = [](const QJsonObject &record) {
        return kasa::isPrimary(record) ? Lang::txt(QStringLiteral("ana_kasa")) : QString();
    };
    d.readCard = [subtitleOf, accentOf, badgeOf](const QJsonObject &record) {
        return recordlist::CardContent{
            .subtitle = subtitleOf(record), .accent = accentOf(record), .badge = badgeOf(record)};
    };
    d.cards = [card](QListView *list) -> recordlist::CardDelegate * {
        return new KasaCard(card, list);
    };
    auto api = std::make_shared<FinansApi>();
    d.source.readRecord = [](const QJsonValue &element) { return kasa::registerRecord(element); };
    // The registers stay in the order the server gives them.
    d.sort = recordlist::asServed;
    // A reload that fails after an accepted add leaves the list as it was (its failure is told).
    d.source.keepRecordsOnFailedLoad = true;
    // The finance client throws the server's refusal: nothing changed, nothing to reload.
    d.source.reloadAfterThrow = false;
    // A rename and a new main register are shown on the loaded registers; an add reloads.
    d.source.afterChange = [branches](QList<QJsonObject> &records,
                                      const recordlist::AcceptedChange &change) {
        using Kind = recordlist::AcceptedChange::Kind;
        // Each record is rewritten, not just the chosen one, so the former main register loses its
        // mark in the same pass. If 1 was main and 3 is chosen, 1 and 2 become false and 3 true.
        if (change.kind == Kind::action) {
            for (QJsonObject &record : records)
                record.insert(QStringLiteral("primary"), kasa::idOf(record) == change.id);
            return recordlist::AfterChange::applied;
        }
        // Whatever is left after this test is an update, which the loop below relies on when it
        // reads the name and branch.
        if (change.kind != Kind::update)
            return recordlist::AfterChange::reload;
        for (QJsonObject &record : records) {
            if (recordlist::idOf(record) != change.id)
                continue;
            record.insert(QStringLiteral("name"), nameOf(change.values));
            // Must run before the insert below, because the record passed in still holds its old
            // branch. With no resulting branch a JSON null is stored, which replaces the old one
            // instead of leaving it in place.
            const std::optional<QJsonObject> branch = kasa::branchAfterChange(
                record, kasa::branchForWire(branchOf(change.values)), branches);
            record.insert(QStringLiteral("branch"),
                          branch ? QJsonValue(*branch) : QJsonValue(QJsonValue::Null));
        }
        return recordlist::AfterChange::applied;
    };
    d.calls.list = [api] { return api->getKasalar(); };
    // "" (every branch) and an id of blanks go out as null.
    d.calls.create = [api](QJsonObject values) {
        // Where branchForWire yields no id, the client gets a null QString.
        return api->kasaEkle(kasa::branchForWire(branchOf(values)).value_or(QString()),
                             nameOf(values));
    };
    d.calls.update = [api](QString id, QJsonObject values) {
        // The order is branch, id, name. All three are strings, so a swap would compile and send
        // the wrong values.
        return api->kasaAdDegistir(kasa::branchForWire(branchOf(values)).value_or(QString()),
                                   std::move(id), nameOf(values));
    };
    return d;
}

Descriptor kasalarDescriptor()
{
    // Without a branch notifier the list stays empty. The form then offers all branches and, when
    // editing, the register's own.
    QList<core::ServerRecord> branches;
    if (widget::BranchNotifier *notifier = branch::branchNotifier())
        branches = notifier->tesisler();
    return kasalarDescriptor(std::move(branches));
}

void composeKasalarPage(recordlist::RecordListPage &page)
{
    page.addHeader(new recordlist::AppBarHeader(
        {.backLabelKey = QStringLiteral("kasa_duzenleme"), .backWidth = 140, .framedAdd = true}));
    // The star makes a register the main one once asked; the loaded registers show it.
    auto *makeMain = new QAction(Lang::txt(QStringLiteral("ana_kasa_yap")), &page);
    // The star is offered only on registers that are not the main one, so the main one cannot be
    // chosen again.
    page.addCardAction(
        makeMain, {.icon = QStringLiteral("star_border"),
                   .offered = [](const QJsonObject &record) { return !kasa::isPrimary(record); }});
    // This client belongs to the action. Calls given to createKasalarPage do not reach it, so the
    // change of main register goes through FinansApi even when the others are replaced.
    auto api = std::make_shared<FinansApi>();
    QObject::connect(makeMain, &QAction::triggered, &page, [&page, makeMain, api] {
        // One action serves every card, so the register is read from it at the moment of the click
        // and kept as a copy while the question is open.
        const QJsonObject record = recordlist::recordOf(makeMain);
        const recordlist::SaveQuestion question{
            .title = Lang::txt(QStringLiteral("ana_kasa_yap")),
            .text = u'\u201c' + record.value(QLatin1String("name")).toString() +
                    QStringLiteral("\u201d ") + Lang::txt(QStringLiteral("ana_kasa_yapma_onay")),
            .confirmText = Lang::txt(QStringLiteral("ana_kasa_yap")),
            .cancelText = Lang::txt(QStringLiteral("iptal")),
            .objectName = QStringLiteral("anaKasaConfirm")};
        // The slot returns at once, and the request is made only after the question is confirmed.
        // The id is captured by value because the call runs after this slot has ended.
        core::fireAndForget(
            recordlist::askThenAct(
                page, record, question,
                {.call = [api, id = recordlist::idOf(record)] { return api->anaKasaYap(id); },
                 .doneKey = QStringLiteral("ana_kasa_basariyla_degistirildi"),
                 .failedKey = QStringLiteral("ana_kasa_degistirilirken_hata")}),
            "main register");
    });
}

recordlist::RecordListPage *createKasalarPage(recordlist::Calls calls,
                                              std::optional<QList<core::ServerRecord>> branches)
{
    // No list given means the branches are taken from the branch notifier; an empty list that is
    // given is used as it is.
    return recordlist::startedPage(branches ? kasalarDescriptor(std::move(*branches))
                                            : kasalarDescriptor(),
                                   composeKasalarPage, QString(), std::move(calls));
}

} // namespace finans
