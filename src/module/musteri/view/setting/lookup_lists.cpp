/*
 * Two name-only record lists, one for "grup" and one for "meslek", are configured here and handed
 * to the shared record-list page. Each descriptor starts from a common base that derives its text
 * keys from the topic word, then adds its icons and the server calls of its own provider. The
 * create functions at the end pass a descriptor and a compose function to `startedPage`; the
 * compose function adds the app bar, whose count key is read from the page's descriptor.
 */
#include "module/musteri/public/lookup_lists.h"

#include "module/musteri/api/musteri_provider.h"
#include "module/musteri/musteri_constants.h"
#include "module/musteri/view/page/customer_pages.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"

#include <memory>

namespace musteri {

using recordlist::Descriptor;

namespace {

// What the two lists share; `topic` is the member's word ("grup", "meslek").
Descriptor lookupDescriptor(const QString &topic, QLatin1StringView permission)
{
    Descriptor d;
    d.topic = topic;
    d.module = QString(kModuleName);
    d.permission = QString(permission);
    // The single field is keyed "name"; the create and update calls of both lists read the entered
    // value back under that same key, so a rename here must be made there too.
    d.fields = {
        recordlist::requiredText(QStringLiteral("name"), topic + QStringLiteral("_adi_giriniz"))};
    // The keys are built by joining, so "grup" gives "grup_ekle", "grup_bulunamadi" and
    // "grup_silinecek"; a new topic needs texts under the same suffixes.
    d.addKey = topic + QStringLiteral("_ekle");
    d.emptyKey = topic + QStringLiteral("_bulunamadi");
    d.form.editTitleKey = topic + QStringLiteral("_duzenle");
    d.deletion.titleKey = topic + QStringLiteral("_silinecek");
    d.notices = recordlist::Notices::ofTopic(topic);
    d.form.dialogName = QStringLiteral("lookupNameDialog");
    return d;
}

// The app bar: the back block (labelled `backLabelKey`), the count and the add button.
void composeLookupPage(recordlist::RecordListPage &page, std::optional<QString> backLabelKey)
{
    page.addHeader(new recordlist::AppBarHeader(
        {.backLabelKey = std::move(backLabelKey),
         .countKey = QStringLiteral("toplam_") + page.descriptor().topic}));
}

} // namespace

void composeGruplarPage(recordlist::RecordListPage &page)
{
    composeLookupPage(page, QStringLiteral("gruplar"));
}

void composeMesleklerPage(recordlist::RecordListPage &page)
{
    // No back label key is passed here, unlike the groups page, which passes "gruplar".
    composeLookupPage(page, std::nullopt);
}

Descriptor gruplarDescriptor()
{
    Descriptor d = lookupDescriptor(QStringLiteral("grup"), kPermGrup);
    d.icon = QStringLiteral("group");
    d.emptyIcon = QStringLiteral("people_outline");
    // Each call below captures this shared pointer by value, so the provider lives as long as any
    // of them does.
    auto api = std::make_shared<GruplarProvider>();
    d.calls.list = [api] { return api->getGruplarList(); };
    d.calls.create = [api](QJsonObject values) {
        // A missing or non-string "name" becomes an empty string here, so the required-field rule
        // above is what asks for a value.
        return api->addGrup(values.value(QLatin1String("name")).toString());
    };
    d.calls.update = [api](QString id, QJsonObject values) {
        return api->updateGrup(std::move(id), values.value(QLatin1String("name")).toString());
    };
    d.calls.remove = [api](QString id) { return api->deleteGrup(std::move(id)); };
    return d;
}

Descriptor mesleklerDescriptor()
{
    Descriptor d = lookupDescriptor(QStringLiteral("meslek"), kPermMeslek);
    d.icon = QStringLiteral("work");
    d.emptyIcon = QStringLiteral("work_outline");
    // The professions' rename failure has always carried two blanks before the message.
    d.notices.formats.insert(recordlist::Notices::Join::updateFailure, QStringLiteral("%1  %2"));
    // An accepted add clears the busy flag before its reload, which runs without the bar.
    d.source.afterChange = [](QList<QJsonObject> &, const recordlist::AcceptedChange &change) {
        return change.kind == recordlist::AcceptedChange::Kind::create
                   ? recordlist::AfterChange::quietReload
                   : recordlist::AfterChange::reload;
    };
    auto api = std::make_shared<MesleklerProvider>();
    d.calls.list = [api] { return api->getMesleklerList(); };
    d.calls.create = [api](QJsonObject values) {
        return api->addMeslek(values.value(QLatin1String("name")).toString());
    };
    d.calls.update = [api](QString id, QJsonObject values) {
        // The name goes first and the id second, the reverse of `updateGrup`; both are strings, so
        // a swap would be easy to miss.
        return api->updateMeslek(values.value(QLatin1String("name")).toString(), std::move(id));
    };
    // Throws the server's message on a refused delete; the kit shows it as the refusal.
    d.calls.remove = [api](QString id) { return api->deleteMeslek(std::move(id)); };
    return d;
}

QWidget *createMusteriGruplariPage()
{
    return recordlist::startedPage(gruplarDescriptor(), composeGruplarPage);
}

QWidget *createMusteriMesleklerPage()
{
    return recordlist::startedPage(mesleklerDescriptor(), composeMesleklerPage);
}

} // namespace musteri
