/*
 * Builds the announcement and slide pages from one descriptor that differs by IcerikKind. The
 * descriptor carries texts, sorting, card contents and the form, plus four calls that share one
 * IcerikApi and one list of the records loaded last. The list call fills that list, and the create
 * and update calls read it to work out the order number. Form values come in as JSON, are turned
 * back into an IcerikForm and then into the request body. composeIcerikPage adds the header when
 * the page is put together.
 */
#include "module/mobil/public/icerik_pages.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/mobil/api/icerik_api.h"
#include "module/mobil/mobil_constants.h"
#include "module/mobil/model/icerik_rules.h"
#include "module/mobil/view/icerik_form_body.h"
#include "page/record_list/record_list_page.h"
#include "widget/branch/branch_notifier.h"

#include <QJsonArray>
#include <QLocale>
#include <memory>

namespace mobil {

using core::Lang;

namespace {

// The branches the forms offer: the window's branch state, when there is one.
QList<BranchOption> currentBranchOptions()
{
    // Read anew on each call, so cards and newly opened forms follow the current branch state.
    // Without a notifier branchOptions gets an empty list.
    QList<QJsonObject> branches;
    if (const widget::BranchNotifier *state = branch::branchNotifier())
        for (const core::ServerRecord &record : state->tesisler())
            branches.append(record.toJson());
    return branchOptions(branches);
}

// The records loaded last, for the next free order number.
using LoadedRecords = std::shared_ptr<QList<QJsonObject>>;

// The list, every record read and checked: one that cannot be read fails the whole load.
QCoro::Task<core::RestResult> loadIcerik(std::shared_ptr<IcerikApi> api, IcerikKind kind,
                                         LoadedRecords loaded)
{
    core::RestResult result = co_await api->liste();
    // A failed request is passed on as it came, and the records of the previous load stay in
    // place.
    if (!result.success)
        co_return result;
    // Taken once, so that every record of the load is judged against the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    QJsonArray read;
    QList<QJsonObject> records;
    for (const QJsonValue &element : std::as_const(result.results)) {
        const std::optional<QJsonObject> record =
            element.isObject() ? readIcerik(kind, element.toObject(), now) : std::nullopt;
        // An element that is no object ends up here too. Returning before the assignment to loaded
        // means a half-read list never replaces the earlier one.
        if (!record)
            co_return core::RestResult::failure(Lang::txt(QStringLiteral("kayit_okunamadi")));
        read.append(*record);
        records.append(*record);
    }
    // The page gets the records as readIcerik returned them, not the raw ones, so cards, sorting
    // and forms work on the checked shape.
    result.results = read;
    *loaded = records;
    co_return result;
}

// Gives the day in local time without leading zeros: "2024-03-05T09:00:00Z" becomes "5/3/2024".
// The conversion can move the date, since 22:30 UTC on that day is already 6/3/2024 at UTC+3. Text
// that is no ISO date gives an empty string.
QString dayText(const QString &iso)
{
    const QDateTime moment = QDateTime::fromString(iso, Qt::ISODateWithMs).toLocalTime();
    if (!moment.isValid())
        return {};
    return QStringLiteral("%1/%2/%3")
        .arg(moment.date().day())
        .arg(moment.date().month())
        .arg(moment.date().year());
}

} // namespace

recordlist::Descriptor icerikDescriptor(IcerikKind kind)
{
    const IcerikTurBilgisi &tur = icerikTurBilgisi(kind);
    recordlist::Descriptor d;
    d.topic = tur.topic;
    d.logName = tur.topic;
    d.module = QString(kModuleName);
    d.permission = tur.permission;
    d.nameKey = QStringLiteral("title");
    d.addKey = tur.addKey;
    d.form.addTitleKey = tur.addTitleKey;
    d.form.editTitleKey = tur.editTitleKey;
    d.form.saveKey = QStringLiteral("kaydet");
    d.form.updateKey = QStringLiteral("kaydet");
    d.form.maxWidth = 560;
    d.form.dialogName = tur.topic + QStringLiteral("Form");
    d.form.refusal = recordlist::FormRefusal::noticeAndForm;
    d.emptyKey = tur.emptyKey;
    d.icon = d.emptyIcon = tur.emptyIcon;
    d.notices.loadFailed = tur.loadFailed;
    d.notices.added = tur.added;
    d.notices.addFailed = tur.addFailed;
    d.notices.updated = tur.updated;
    d.notices.updateFailed = tur.updateFailed;
    d.notices.removed = tur.removed;
    d.notices.removeFailed = tur.removeFailed;
    d.deletion.titleKey = tur.deleteTitleKey;
    d.deletion.dialogName = tur.topic + QStringLiteral("DeleteConfirm");
    // Captures a copy of the kind's data, although tur is a reference here. The title takes the
    // place of {baslik} in the translated text.
    d.deletion.question = [tur](const QJsonObject &record) {
        return recordlist::DeleteQuestion{
            Lang::txt(tur.deleteTitleKey),
            Lang::txt(tur.deleteTextKey)
                .replace(QStringLiteral("{baslik}"),
                         record.value(QLatin1String("title")).toString())};
    };
    // The branch options are fetched when a form is built, not when the descriptor is, so a form
    // opened later offers the branches known by then.
    d.form.body = [kind](const std::optional<QJsonObject> &record) -> recordlist::RecordFormBody * {
        return new IcerikFormBody(kind, record, currentBranchOptions());
    };
    // A row that is missing or not a number counts as 0 in toInt. Announcements are left in the
    // order the server sent.
    if (kind == IcerikKind::slayt)
        d.sort = [](const QJsonObject &a, const QJsonObject &b) {
            return a.value(QLatin1String("row")).toInt() < b.value(QLatin1String("row")).toInt();
        };
    else
        d.sort = recordlist::asServed;

    recordlist::CardLook card = recordlist::CardLook::outlined();
    const auto subtitleOf = [](const QJsonObject &record) {
        QString line =
            branchLabel(currentBranchOptions(), record.value(QLatin1String("branchId")).toString());
        // A missing "unlimited" reads as false, so such a record is treated as having a window.
        // The line then reads as the branch label followed by " · 5/3/2024".
        if (!record.value(QLatin1String("unlimited")).toBool())
            line += QStringLiteral(" · ") +
                    dayText(record.value(QLatin1String("startDate")).toString());
        return line;
    };
    // Slides show their order number, 0 included; announcements carry a badge when they have a
    // time window.
    const auto badgeOf = [kind](const QJsonObject &record) {
        if (kind == IcerikKind::slayt)
            return QString::number(record.value(QLatin1String("row")).toInt());
        return record.value(QLatin1String("unlimited")).toBool()
                   ? QString()
                   : Lang::txt(QStringLiteral("sureli"));
    };
    d.readCard = [subtitleOf, badgeOf](const QJsonObject &record) {
        return recordlist::CardContent{.subtitle = subtitleOf(record), .badge = badgeOf(record)};
    };
    d.cards = recordlist::RecordCardDelegate::with(std::move(card));

    // Both are shared pointers held by the lambdas below, so they live as long as some copy of
    // these calls does.
    auto api = std::make_shared<IcerikApi>(tur.path);
    auto loaded = std::make_shared<QList<QJsonObject>>();
    d.calls.list = [api, kind, loaded] { return loadIcerik(api, kind, loaded); };
    // The order number is worked out at the moment of saving, from the list as last loaded; until
    // a first load succeeds that list is empty. The flag true marks a new record, false in the
    // update call an existing one.
    d.calls.create = [api, kind, loaded](QJsonObject values) {
        const IcerikForm form = icerikFormFromValues(values);
        return api->ekle(icerikBody(kind, form, true, siraNoOf(form.row, *loaded),
                                    QDateTime::currentDateTime()));
    };
    d.calls.update = [api, kind, loaded](QString id, QJsonObject values) {
        IcerikForm form = icerikFormFromValues(values);
        // The id arrives apart from the values and is put into the form before the body is built,
        // so form and call name the same record.
        form.id = id;
        return api->guncelle(id, icerikBody(kind, form, false, siraNoOf(form.row, *loaded),
                                            QDateTime::currentDateTime()));
    };
    d.calls.remove = [api](QString id) { return api->sil(std::move(id)); };
    return d;
}

recordlist::Descriptor duyuruDescriptor()
{
    return icerikDescriptor(IcerikKind::duyuru);
}

recordlist::Descriptor slaytDescriptor()
{
    return icerikDescriptor(IcerikKind::slayt);
}

// Gets nothing but the page, so it tells the kind by comparing topics; a topic other than the
// slides' gets the announcement title.
void composeIcerikPage(recordlist::RecordListPage &page)
{
    page.addHeader(new recordlist::AppBarHeader(
        {.backLabelKey = page.descriptor().topic == icerikTurBilgisi(IcerikKind::slayt).topic
                             ? QStringLiteral("user_slayt")
                             : QStringLiteral("user_duyuru"),
         .countKey = QStringLiteral("toplam")}));
}

QWidget *createDuyuruPage()
{
    return recordlist::startedPage(duyuruDescriptor(), composeIcerikPage,
                                   QStringLiteral("userDuyuruPage"));
}

QWidget *createSlaytPage()
{
    return recordlist::startedPage(slaytDescriptor(), composeIcerikPage,
                                   QStringLiteral("userSlaytPage"));
}

} // namespace mobil
