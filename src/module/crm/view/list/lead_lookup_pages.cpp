/*
 * Builds the record-list pages that edit five lead lookups: sources, categories, status reasons,
 * playbooks and action templates. Each page comes from a descriptor (texts, calls, fields, form)
 * and a compose function (app bar, groups, card actions), which its create function hands to
 * recordlist::startedPage. The descriptors start from one shared set of defaults and overwrite
 * what differs, so a changed default reaches each page that doesn't set that value itself. The
 * source descriptor also shares a list between its list call and its form, so that the form can
 * check a record against those last loaded.
 */
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/api/lead/lead_lookup_api.h"
#include "module/crm/crm_constants.h"
#include "module/crm/model/lead_ayar/lead_lookup_rules.h"
#include "module/crm/public/lead_lookups.h"
#include "module/crm/view/list/lead_lookup_forms.h"
#include "page/manager.h"
#include "page/record_list/record_group_model.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_page.h"

#include <QAction>
#include <QJsonArray>
#include <QPointer>
#include <QTextBrowser>
#include <memory>

namespace crm {

using core::Lang;
using recordlist::Descriptor;

namespace {

//! The records of the last successful list, for a form's checks against the others.
using LoadedLookups = std::shared_ptr<QList<QJsonObject>>;

//! What the five editors share: the module's key, the texts, the calls over `path` with the
//! member's body.
Descriptor llDescriptor(const QString &topic, const QString &permission, const QString &addKey,
                        const QString &path,
                        std::function<core::OrderedJsonObject(const QJsonObject &)> bodyOf,
                        LoadedLookups loaded = {})
{
    // Everything set here is a default that a caller may overwrite on the returned descriptor. The
    // topic also feeds the dialog names: leadSource gives leadSourceForm and
    // leadSourceDeleteConfirm.
    Descriptor d;
    d.topic = topic;
    d.logName = topic;
    d.module = QString(kModuleName);
    d.permission = permission;
    d.addKey = addKey;
    d.form.addTitleKey = addKey;
    d.form.editTitleKey = QStringLiteral("duzenle");
    d.form.dialogName = topic + QStringLiteral("Form");
    d.form.maxWidth = 520;
    d.deletion.confirmKey = QStringLiteral("onayla");
    d.deletion.dialogName = topic + QStringLiteral("DeleteConfirm");
    d.emptyKey = QStringLiteral("kayit_bulunamadi");
    d.icon = d.emptyIcon = QStringLiteral("list_alt");
    d.notices.added = QStringLiteral("eklendi");
    d.notices.updated = QStringLiteral("guncellendi");
    d.notices.removed = QStringLiteral("silindi");
    d.notices.loadFailed = QStringLiteral("islem_basarisiz_oldu");
    d.sort = recordlist::asServed;
    // The four calls hold the same api object through the shared pointer, so it lives as long as
    // the last copy of any of them.
    auto api = std::make_shared<LeadLookupApi>(path);
    d.calls.list = [api, loaded]() -> QCoro::Task<core::RestResult> {
        core::RestResult result = co_await api->list();
        // Only a successful reply replaces the kept records; after a failed one the form goes on
        // checking against the earlier list. With no list passed in, nothing is kept.
        if (result.success && loaded) {
            // Emptied and refilled in place because the form's closure holds the same list object;
            // a new list would leave the form reading the old one.
            loaded->clear();
            for (const QJsonValue &element : std::as_const(result.results))
                loaded->append(element.toObject());
        }
        co_return result;
    };
    // bodyOf turns the form's values into the body to send, so each descriptor settles the shape
    // of its own request, for adding and updating alike.
    d.calls.create = [api, bodyOf](QJsonObject values) { return api->add(bodyOf(values)); };
    d.calls.update = [api, bodyOf](QString id, QJsonObject values) {
        return api->update(std::move(id), bodyOf(values));
    };
    d.calls.remove = [api](QString id) { return api->remove(std::move(id)); };
    return d;
}

// A choice field whose options are the given keys themselves: a key K becomes the pair {K, K}. The
// options don't depend on the record being edited, and an optional field gets no refusal text.
recordlist::Field llChoice(const QString &key, const QStringList &keys, bool required,
                           const QString &hintKey)
{
    recordlist::Field field;
    field.key = key;
    field.type = recordlist::Field::Type::choice;
    field.hintKey = hintKey;
    field.required = required;
    if (required)
        field.refusalKey = QStringLiteral("durum_secmelisiniz");
    field.choices = [keys](const std::optional<QJsonObject> &) {
        QList<recordlist::Choice> choices;
        for (const QString &choice : keys)
            choices.append({choice, choice});
        return choices;
    };
    return field;
}

//! A card's second line: the record's value under `key`, when it has one.
recordlist::CardReader llSubtitle(const QString &key)
{
    // QJsonValue::toString gives an empty string for a missing key and also for a value that isn't
    // a string, so a number would leave the subtitle empty.
    return [key](const QJsonObject &record) {
        return recordlist::CardContent{.subtitle = record.value(key).toString()};
    };
}

void llAppBar(recordlist::RecordListPage &page, const QString &titleKey)
{
    page.addHeader(new recordlist::AppBarHeader({.backLabelKey = titleKey, .backWidth = 180}));
}

// Maps a descriptor's topic to the translation key of its page title. The strings must match the
// topics given to llDescriptor exactly; a topic not listed falls through to the source title, so a
// new page that uses composeLeadLookupPage needs its own branch here.
QString llTitleOf(const QString &topic)
{
    if (topic == u"leadCategory")
        return QStringLiteral("lead_kategori");
    if (topic == u"leadStatusReason")
        return QStringLiteral("status_reason");
    if (topic == u"leadPlaybook")
        return QStringLiteral("playbook");
    if (topic == u"leadActionTemplate")
        return QStringLiteral("action_template");
    return QStringLiteral("source");
}

} // namespace

Descriptor leadSourceDescriptor()
{
    // Made afresh for each descriptor, so two source pages don't see each other's records.
    auto loaded = std::make_shared<QList<QJsonObject>>();
    Descriptor d = llDescriptor(QStringLiteral("leadSource"), QStringLiteral("leadSourceEdit"),
                                QStringLiteral("yeni_source"), QStringLiteral("crm/lead/source"),
                                leadSourceBody, loaded);
    // Only the name is declared as a field; the social tick and the platform come from the form
    // body set below.
    d.fields = {recordlist::requiredText(QStringLiteral("name"), QStringLiteral("source_adi"),
                                         QStringLiteral("source_adi_bos_olamaz"))};
    d.emptyKey = QStringLiteral("henuz_kaynak_eklenmemis");
    d.icon = d.emptyIcon = QStringLiteral("source");
    d.notices.added = QStringLiteral("source_eklendi");
    d.notices.updated = QStringLiteral("source_guncellendi");
    d.notices.removed = QStringLiteral("source_silindi");
    // The social sources first, each group in the server's order.
    d.sort = [](const QJsonObject &a, const QJsonObject &b) {
        // Two records of the same group compare false both ways, as a strict ordering needs; they
        // keep the server's order as long as the sort is stable.
        return leadSourceGroup(a) == LeadSourceGroup::social &&
               leadSourceGroup(b) == LeadSourceGroup::other;
    };
    d.readCard = [](const QJsonObject &record) {
        return recordlist::CardContent{.subtitle =
                                           leadSourceGroup(record) == LeadSourceGroup::social
                                               ? record.value(QStringLiteral("code")).toString()
                                               : QString()};
    };
    d.form.body =
        [loaded](const std::optional<QJsonObject> &record) -> recordlist::RecordFormBody * {
        // The inner closure copies the list at the time it is called, so a form left open through
        // a reload can check against the new records. Before the first successful load the copy is
        // empty. The body is made without a parent, so whoever asked for it must take ownership.
        return new LeadSourceFormBody(record, [loaded] { return *loaded; });
    };
    return d;
}

Descriptor leadCategoryDescriptor()
{
    Descriptor d = llDescriptor(QStringLiteral("leadCategory"), QStringLiteral("leadCategoryEdit"),
                                QStringLiteral("yeni_kategori"),
                                QStringLiteral("crm/lead/category"), leadCategoryBody);
    d.fields = {recordlist::requiredText(QStringLiteral("name"), QStringLiteral("kategori_adi"))};
    d.icon = d.emptyIcon = QStringLiteral("category");
    d.notices.added = QStringLiteral("kategori_eklendi");
    d.notices.updated = QStringLiteral("kategori_guncellendi");
    d.notices.removed = QStringLiteral("kategori_silindi");
    d.readCard = llSubtitle(QStringLiteral("code"));
    return d;
}

Descriptor leadStatusReasonDescriptor()
{
    Descriptor d = llDescriptor(
        QStringLiteral("leadStatusReason"), QStringLiteral("leadStatusReasonEdit"),
        QStringLiteral("yeni_reason"), QStringLiteral("crm/lead/status-reason"), leadReasonBody);
    // The record keeps its name under reasonName instead of name, so nameKey has to agree with the
    // required field below.
    d.nameKey = QStringLiteral("reasonName");
    d.fields = {
        recordlist::requiredText(QStringLiteral("reasonName"), QStringLiteral("ad")),
        llChoice(QStringLiteral("statusKey"), leadReasonStatuses(), true, QStringLiteral("durum"))};
    d.icon = d.emptyIcon = QStringLiteral("info");
    d.readCard = llSubtitle(QStringLiteral("statusKey"));
    return d;
}

Descriptor leadPlaybookDescriptor()
{
    Descriptor d = llDescriptor(QStringLiteral("leadPlaybook"), QStringLiteral("leadPlaybookEdit"),
                                QStringLiteral("yeni_playbook"),
                                QStringLiteral("crm/lead/playbook"), leadPlaybookBody);
    d.fields = {recordlist::requiredText(QStringLiteral("name"), QStringLiteral("ad"))};
    d.icon = d.emptyIcon = QStringLiteral("menu_book");
    d.readCard = llSubtitle(QStringLiteral("code"));
    d.form.maxWidth = 720;
    d.form.body = [](const std::optional<QJsonObject> &record) -> recordlist::RecordFormBody * {
        return new LeadPlaybookFormBody(record);
    };
    return d;
}

Descriptor leadActionTemplateDescriptor()
{
    Descriptor d =
        llDescriptor(QStringLiteral("leadActionTemplate"), QStringLiteral("leadActionTemplateEdit"),
                     QStringLiteral("yeni_template"), QStringLiteral("crm/lead/action-template"),
                     leadTemplateBody);
    // The action type may be left unset, unlike the status of a status reason.
    d.fields = {recordlist::requiredText(QStringLiteral("name"), QStringLiteral("ad")),
                llChoice(QStringLiteral("actionType"), leadTemplateActionTypes(), false,
                         QStringLiteral("aktivite_tipi"))};
    d.icon = d.emptyIcon = QStringLiteral("psychology");
    d.readCard = llSubtitle(QStringLiteral("actionType"));
    return d;
}

void composeLeadSourcePage(recordlist::RecordListPage &page)
{
    llAppBar(page, QStringLiteral("source"));
    auto *groups = new recordlist::RecordGroupModel(
        [](const QJsonObject &record) {
            return Lang::txt(leadSourceGroup(record) == LeadSourceGroup::social
                                 ? QStringLiteral("sosyal_medya_kaynaklari")
                                 : QStringLiteral("diger_kaynaklar"));
        },
        &page);
    // The icon is picked by comparing translated heading text, so this must use the same key as
    // the grouping lambda above, or the social heading would get the source icon.
    const QString social = Lang::txt(QStringLiteral("sosyal_medya_kaynaklari"));
    groups->setHeadingIcons([social](const QString &group) {
        return group == social ? QStringLiteral("share") : QStringLiteral("source");
    });
    groups->setHeadingCounts(true);
    page.showGroups(groups);
}

// Serves the pages that need no more than an app bar: categories, status reasons and action
// templates.
void composeLeadLookupPage(recordlist::RecordListPage &page)
{
    llAppBar(page, llTitleOf(page.descriptor().topic));
}

// Adds a card action that shows the playbook's HTML description in a read-only dialog titled with
// its name.
void composeLeadPlaybookPage(recordlist::RecordListPage &page)
{
    llAppBar(page, QStringLiteral("playbook"));
    auto *view = new QAction(Lang::txt(QStringLiteral("goruntule")), &page);
    view->setObjectName(QStringLiteral("leadPlaybookView"));
    page.addCardAction(view, {.icon = QStringLiteral("visibility"), .right = recordlist::anyone()});
    QPointer<recordlist::RecordListPage> guard(&page);
    // The page is the connection's context, so the slot goes away with it; the QPointer also
    // covers the coroutine started from the slot.
    QObject::connect(view, &QAction::triggered, &page, [guard, view] {
        if (!guard)
            return;
        const QJsonObject playbook = recordlist::recordOf(view);
        core::DialogOptions options;
        options.title = playbook.value(QStringLiteral("name")).toString();
        options.scrollable = false;
        const QString html = playbook.value(QStringLiteral("description")).toString();
        // The coroutine lambda captures nothing and gets its data as by-value parameters: these
        // are copied into the coroutine's frame, while captures would die with this temporary
        // closure, possibly while the coroutine is still suspended.
        core::fireAndForget(
            [](QPointer<recordlist::RecordListPage> page, QString html,
               core::DialogOptions options) -> QCoro::Task<> {
                if (!page)
                    co_return;
                QCoro::Task<QVariant> shown = core::Manager::openDialog(
                    [html](core::Context, core::DialogRefresh) -> QWidget * {
                        auto *browser = new QTextBrowser;
                        browser->setObjectName(QStringLiteral("leadPlaybookView"));
                        // Clicking a link leaves the description in place; the browser neither
                        // follows the link nor opens it outside.
                        browser->setOpenLinks(false);
                        browser->setHtml(html);
                        browser->setMinimumSize(480, 320);
                        return browser;
                    },
                    page, options);
                co_await std::move(shown);
            }(guard, html, options),
            "lead playbook view");
    });
}

// The caller's calls are passed on next to the descriptor, which already holds calls of its own.
// The four functions below work the same way.
recordlist::RecordListPage *createLeadSourcePage(recordlist::Calls calls)
{
    return recordlist::startedPage(leadSourceDescriptor(), composeLeadSourcePage,
                                   QStringLiteral("LeadSource"), std::move(calls));
}

recordlist::RecordListPage *createLeadCategoryPage(recordlist::Calls calls)
{
    return recordlist::startedPage(leadCategoryDescriptor(), composeLeadLookupPage,
                                   QStringLiteral("LeadCategory"), std::move(calls));
}

recordlist::RecordListPage *createLeadStatusReasonPage(recordlist::Calls calls)
{
    return recordlist::startedPage(leadStatusReasonDescriptor(), composeLeadLookupPage,
                                   QStringLiteral("LeadStatusReason"), std::move(calls));
}

recordlist::RecordListPage *createLeadPlaybookPage(recordlist::Calls calls)
{
    return recordlist::startedPage(leadPlaybookDescriptor(), composeLeadPlaybookPage,
                                   QStringLiteral("LeadPlaybook"), std::move(calls));
}

recordlist::RecordListPage *createLeadActionTemplatePage(recordlist::Calls calls)
{
    return recordlist::startedPage(leadActionTemplateDescriptor(), composeLeadLookupPage,
                                   QStringLiteral("LeadActionTemplate"), std::move(calls));
}

} // namespace crm
