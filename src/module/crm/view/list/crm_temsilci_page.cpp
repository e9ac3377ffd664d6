#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/crm/api/crm_api.h"
#include "module/crm/crm_constants.h"
#include "module/crm/model/portfoy/portfoy_rules.h"
#include "module/crm/public/temsilciler.h"
#include "module/crm/view/page/lead/lead_widgets.h"
#include "module/crm/view/page/temsilci/crm_temsilci_musterileri_page.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/icon/material_icon.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace crm {

using core::Lang;

namespace {

// A strict call's refusal as a failed result, so the kit tells it.
QCoro::Task<core::RestResult> ctpPassed(QCoro::Task<core::RestResult> call)
{
    try {
        co_return co_await std::move(call);
    } catch (const core::ApiException &error) {
        co_return core::RestResult::failure(error.message());
    }
}

QStringList ctpBranchIds(const QJsonObject &record)
{
    QStringList ids;
    for (const QJsonValue &id : record.value(QStringLiteral("branchIds")).toArray())
        ids.append(id.toString());
    return ids;
}

QList<PortfoyOption> ctpOptions(const QList<core::ServerRecord> &branches)
{
    QJsonArray list;
    for (const core::ServerRecord &branch : branches)
        list.append(branch.fields());
    return subeDropdownList(list);
}

// A dialog's footer: "iptal", which closes it, and the confirm button, which `confirm` answers.
QPushButton *ctpFooter(QWidget *&footer, QWidget *where, const char *confirmKey,
                       const char *confirmName)
{
    footer = new QWidget;
    auto *h = new QHBoxLayout(footer);
    const QPointer<QWidget> dialog(where);
    auto *cancel = new QPushButton(Lang::txt(QStringLiteral("iptal")));
    QObject::connect(cancel, &QPushButton::clicked, footer, [dialog] { closeLeadDialog(dialog); });
    auto *confirm = new QPushButton(Lang::txt(QLatin1String(confirmKey)));
    confirm->setObjectName(QLatin1String(confirmName));
    h->addStretch(1);
    h->addWidget(cancel);
    h->addWidget(confirm);
    return confirm;
}

// The branch picker: every branch a tick, starting from the chosen ones (or all of them).
QCoro::Task<std::optional<QStringList>> ctpPickBranches(QWidget *context, QStringList chosen,
                                                        QList<PortfoyOption> branches)
{
    auto working = std::make_shared<QStringList>(pickerStart(chosen, branches));
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("sube_sec"));
    options.onBottomWidget = [working](core::Context where, core::DialogRefresh) -> QWidget * {
        QWidget *footer = nullptr;
        QPushButton *ok = ctpFooter(footer, where, "tamam", "subeSecTamam");
        const QPointer<QWidget> dialog(where);
        QObject::connect(ok, &QPushButton::clicked, footer,
                         [dialog, working] { closeLeadDialog(dialog, QVariant(*working)); });
        return footer;
    };
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [working, branches](core::Context, core::DialogRefresh refresh) -> QWidget * {
            auto *body = new QWidget;
            body->setObjectName(QStringLiteral("subeSecimi"));
            auto *v = new QVBoxLayout(body);
            for (const PortfoyOption &branch : branches) {
                widget::SCheckbox::Options boxOptions;
                boxOptions.label = branch.label;
                const QString id = branch.id;
                v->addWidget(new widget::SCheckbox(
                    [working, refresh, id](bool on) {
                        refresh([working, id, on] {
                            if (on && !working->contains(id))
                                working->append(id);
                            else if (!on)
                                working->removeAll(id);
                        });
                    },
                    working->contains(id), boxOptions));
            }
            return body;
        },
        context, options);
    const QVariant picked = co_await std::move(dialog);
    if (picked.typeId() != QMetaType::QStringList)
        co_return std::nullopt;
    co_return picked.toStringList();
}

// The define dialog for a picked staff user: the branches (none chosen: every branch), saved
// through awaitedSave; true once the server took it.
QCoro::Task<bool> ctpDefine(QWidget *context, core::ServerRecord user, TemsilciCalls calls)
{
    const QList<PortfoyOption> branches = ctpOptions(calls.branches());
    auto chosen = std::make_shared<QStringList>();
    auto saving = std::make_shared<bool>(false);
    const QString userId = user.objectId();
    const QString name = user.get(QStringLiteral("nameSurname")).toString();
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("yeni_temsilci_tanimla"));
    options.onBottomWidget = [=](core::Context where, core::DialogRefresh refresh) -> QWidget * {
        QWidget *footer = nullptr;
        QPushButton *save = ctpFooter(footer, where, "kaydet", "temsilciTanimlaKaydet");
        const QPointer<QWidget> dialog(where);
        save->setEnabled(!*saving);
        QObject::connect(save, &QPushButton::clicked, footer, [=] {
            if (*saving || !dialog)
                return;
            refresh([saving] { *saving = true; });
            core::fireAndForget(
                [](QPointer<QWidget> dialog, TemsilciCalls calls, QStringList sent, QString userId,
                   std::shared_ptr<bool> saving, core::DialogRefresh refresh) -> QCoro::Task<> {
                    const core::SaveBusy busy{.set =
                                                  [saving, refresh](bool on) {
                                                      if (!on)
                                                          refresh([saving] { *saving = false; });
                                                  },
                                              .keepOnSuccess = true};
                    QCoro::Task<std::optional<core::RestResult>> sending = core::awaitedSave(
                        dialog, busy, [calls, sent, userId] { return calls.define(sent, userId); });
                    const std::optional<core::RestResult> reply = co_await std::move(sending);
                    if (dialog && reply) {
                        core::MessageDialog::show(
                            Lang::txt(QStringLiteral("temsilci_basariyla_tanimlandi")),
                            core::MessageDialogType::success);
                        closeLeadDialog(dialog, QVariant(true));
                    }
                }(dialog, calls, definedBranches(*chosen, branches), userId, saving, refresh),
                "representative define");
        });
        return footer;
    };
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [=](core::Context where, core::DialogRefresh refresh) -> QWidget * {
            auto *body = new QWidget;
            body->setObjectName(QStringLiteral("temsilciTanimlaForm"));
            auto *v = new QVBoxLayout(body);
            auto *picked = new QLabel(Lang::txt(QStringLiteral("secilen_personel")) +
                                      QStringLiteral(": ") + name);
            QFont bold = picked->font();
            bold.setBold(true);
            picked->setFont(bold);
            v->addWidget(picked);
            auto *field = new QPushButton(branchFieldText(*chosen, branches));
            field->setObjectName(QStringLiteral("temsilciSubeAlani"));
            field->setEnabled(!*saving);
            const QPointer<QWidget> context(where);
            QObject::connect(field, &QPushButton::clicked, body, [=] {
                core::fireAndForget(
                    [](QPointer<QWidget> context, std::shared_ptr<QStringList> chosen,
                       QList<PortfoyOption> branches,
                       core::DialogRefresh refresh) -> QCoro::Task<> {
                        const std::optional<QStringList> picked =
                            co_await ctpPickBranches(context, *chosen, branches);
                        if (picked && context)
                            refresh([chosen, picked] { *chosen = *picked; });
                    }(context, chosen, branches, refresh),
                    "representative branches");
            });
            v->addWidget(new widget::SInputDecoration(field, Lang::txt(QStringLiteral("sube"))));
            return body;
        },
        context, options);
    const QVariant closed = co_await std::move(dialog);
    co_return closed.toBool();
}

} // namespace

TemsilciCalls TemsilciCalls::server()
{
    TemsilciCalls calls;
    calls.list = [] { return ctpPassed(CrmTemsilciApi().getSatisTemsilcileri()); };
    calls.define = [](QStringList branches, QString userId) {
        return ctpPassed(CrmTemsilciApi().temsilciTanimla(std::move(branches), std::move(userId)));
    };
    calls.remove = [](QString id) { return ctpPassed(CrmTemsilciApi().temsilciKaldir(id)); };
    calls.branch = [](QString branchId, QString id, bool serve) {
        return serve ? CrmTemsilciApi().temsilciSubeTanimla(branchId, id)
                     : CrmTemsilciApi().temsilciSubeIptal(branchId, id);
    };
    return calls;
}

recordlist::Descriptor temsilcilerDescriptor(const TemsilciCalls &calls)
{
    recordlist::Descriptor d;
    d.topic = QStringLiteral("temsilci");
    d.logName = "crm representatives";
    d.module = kModuleName;
    d.permission = QStringLiteral("satisTemsilcileriGuncelle");
    d.nameKey = QStringLiteral("nameSurname");
    d.addKey = QStringLiteral("yeni_temsilci_ekle");
    d.emptyKey = QStringLiteral("temsilci_bulunamadi");
    d.icon = d.emptyIcon = QStringLiteral("person");
    d.calls.list = calls.list;
    d.calls.remove = calls.remove;
    // A removal the server took is done, whatever the reload after it says.
    d.source = recordlist::SourceRules::endsAtAnswer();
    d.notices.removed = QStringLiteral("temsilci_basariyla_kaldirildi");
    d.notices.removeFailed = QStringLiteral("temsilci_kaldirilirken_hata");
    d.notices.loadFailed = QStringLiteral("temsilciler_yuklenirken_hata");
    d.deletion.titleKey = QStringLiteral("temsilci_kaldir");
    d.deletion.confirmKey = QStringLiteral("kaldir");
    d.deletion.dialogName = QStringLiteral("temsilciKaldirDialog");
    d.deletion.question = [](const QJsonObject &record) {
        const QString name = record.value(QStringLiteral("nameSurname")).toString();
        return recordlist::DeleteQuestion{
            Lang::txt(QStringLiteral("temsilci_kaldir")),
            name + u' ' +
                Lang::txt(QStringLiteral("temsilci_kaldirmak_istediginize_emin_misiniz"))};
    };
    return d;
}

recordlist::RecordListPage *createCrmTemsilciPage(TemsilciCalls calls)
{
    if (!calls.branches) {
        calls.branches = [] {
            widget::BranchNotifier *state = branch::branchNotifier();
            return state ? state->tesisler() : QList<core::ServerRecord>();
        };
    }
    recordlist::Descriptor d = temsilcilerDescriptor(calls);
    const QList<PortfoyOption> branches = ctpOptions(calls.branches());
    auto ticks = std::make_shared<QList<std::pair<QAction *, PortfoyOption>>>();
    d.readCard = [ticks](const QJsonObject &record) {
        recordlist::CardContent content;
        const QStringList served = ctpBranchIds(record);
        for (const auto &[action, branch] : *ticks)
            content.ticks.append({action, branch.label, served.contains(branch.id)});
        return content;
    };
    recordlist::CardLook look;
    look.rowHeight = 96;
    d.cards = recordlist::RecordCardDelegate::with(look);
    auto *page = new recordlist::RecordListPage(std::move(d));
    page->setObjectName(QStringLiteral("crmTemsilciPage"));
    // A representative is defined and removed here, never renamed.
    page->setRecordRights(recordlist::RecordRights::withoutEdit());
    for (const PortfoyOption &branch : branches) {
        auto *action = new QAction(branch.label, page);
        action->setObjectName(QStringLiteral("temsilciSube_") + branch.id);
        ticks->append({action, branch});
        QObject::connect(action, &QAction::triggered, page, [page, action, branch, calls] {
            const QJsonObject record = recordlist::recordOf(action);
            const bool serve = !ctpBranchIds(record).contains(branch.id);
            core::fireAndForget(
                [](QPointer<recordlist::RecordListPage> page, TemsilciCalls calls, QString branchId,
                   QString id, bool serve) -> QCoro::Task<> {
                    auto call = calls.branch(branchId, id, serve);
                    const core::RestResult result = co_await std::move(call);
                    if (!page)
                        co_return;
                    // A refused tick is told; the reload shows what the server holds.
                    if (!result.success)
                        page->notifier().tell(
                            result.messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu"))),
                            true);
                    co_await page->notifier().load();
                }(page, calls, branch.id, recordlist::idOf(record), serve),
                "representative branch tick");
        });
    }
    page->addHeader(new recordlist::AppBarHeader({.backLabelKey = QStringLiteral("temsilciler")}));

    auto *customers = new QAction(Lang::txt(QStringLiteral("musterileri_goruntule")), page);
    customers->setObjectName(QStringLiteral("musterileriGoruntule"));
    page->addCardAction(customers, {.icon = QStringLiteral("groups"),
                                    .right = recordlist::holding(
                                        kModuleName, QStringLiteral("temsilcilerdenMusteriler"))});
    QObject::connect(customers, &QAction::triggered, page, [page, customers] {
        const QString id = recordlist::idOf(recordlist::recordOf(customers));
        core::fireAndForget(
            [](QPointer<recordlist::RecordListPage> page, QString id) -> QCoro::Task<> {
                if (!page)
                    co_return;
                QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(
                    new CrmTemsilciMusterileriPage(id), page, core::PageOptions());
                co_await std::move(opened);
            }(page, id),
            "representative customers page");
    });

    // The add: the staff search, whose pick opens the define dialog; the list loads again
    // after a definition the server took.
    auto *trigger = new QWidget(page);
    trigger->hide();
    auto *picker = new usersearch::UserSelectPopup(
        trigger, [](const core::ServerRecord &) {},
        Lang::txt(QStringLiteral("temsilci_olarak_tanimlanacak_personeli_secin")), page);
    picker->hide();
    page->setAddHandler([page, picker, calls] {
        core::fireAndForget(
            [](QPointer<recordlist::RecordListPage> page,
               QPointer<usersearch::UserSelectPopup> picker, TemsilciCalls calls) -> QCoro::Task<> {
                if (!picker)
                    co_return;
                const std::optional<core::ServerRecord> user =
                    co_await picker->showUserSelectionDialog();
                if (!user || !page)
                    co_return;
                const bool defined = co_await ctpDefine(page, *user, calls);
                if (defined && page)
                    co_await page->notifier().load();
            }(page, picker, calls),
            "representative define");
    });
    page->start();
    return page;
}

} // namespace crm
