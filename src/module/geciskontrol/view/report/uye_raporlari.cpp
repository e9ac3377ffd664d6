/*
 * Builds two member report pages: one lists members by days since their last visit, with status
 * and day-range drop-downs, the other lists members barred from passing. Each page describes its
 * columns once, and that one description gives the cell, the exported value and the order by which
 * a pressed column index is turned back into a name. A press goes through the page's own tap rule,
 * which yields a profile to open or nothing. The constructors fill the lists and make the model
 * first and mount the page last. Each query notes what it asked in `m_lastQuery` and counts itself
 * in `m_sent` before the provider is called.
 */
#include "module/geciskontrol/view/report/uye_raporlari.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/geciskontrol/geciskontrol_constants.h"
#include "module/geciskontrol/model/member_entry_rules.h"
#include "report/column/cell_builders.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "report/view/report_table_view.h"
#include "template/template.h"
#include "widget/container/containers.h"
#include "widget/dropdown/s_drop_down.h"

#include <QPointer>
#include <QVBoxLayout>

namespace geciskontrol {

using core::Lang;
using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

namespace {

//! How a column's cells are drawn beyond their text.
struct UrLook
{
    // Used twice: for the cell itself and, in `urColumn`, for the alignment of the whole column.
    bool centred = false;
    //! Dates, phone numbers and addresses read left to right in every language.
    bool leftToRight = false;
    // Handed to the cell as it is, so a column that sets nothing passes 0; the phone and email
    // columns pass 12.
    int pixelSize = 0;
};

// Centring goes in through the cell builder, while direction and size are set on the finished
// view, so they hold for an empty text as well.
CellView urText(QString text, const UrLook &look)
{
    CellView view = report::textOrEmptyCell(std::move(text), look.centred);
    view.leftToRight = look.leftToRight;
    view.pixelSize = look.pixelSize;
    return view;
}

//! A column whose text decides the cell, the export and the printout.
AutoReportColumn urColumn(const char *name, std::function<QString(const QJsonObject &)> text,
                          TableSize width, std::optional<TableSize> narrow = std::nullopt,
                          std::optional<QString> title = std::nullopt, UrLook look = {})
{
    // The name is read as Latin-1 and is also what `columnNames` returns and `tapOf` compares, so
    // renaming a column changes which taps work.
    AutoReportColumn column = AutoReportColumn::named(QString::fromLatin1(name));
    column.width = width;
    column.mobileWidth = narrow;
    // No title leaves the heading that `named` gave the column; an empty string would be a title
    // and would blank it.
    if (title)
        column.title = *title;
    if (look.centred)
        column.align = Qt::AlignCenter;
    // Both builders hold their own copies of `text` and `look`, because they run long after this
    // call has returned.
    column.viewBuilder = [text, look](const QJsonObject &row, const QJsonValue &) {
        return urText(text(row), look);
    };
    // This builder gets a reader instead of the row, so it asks for the whole row under
    // `kFullRowKey` and feeds it to the same `text` function. That keeps the exported value equal
    // to the text on screen.
    column.valueBuilder = [text](const report::RowReader &row, const QJsonValue &) {
        return text(row(report::kFullRowKey).toObject());
    };
    return column;
}

//! The member's picture from the row's "avatar" object (avatarUrl, uname, isWoman).
AutoReportColumn urAvatar(std::optional<TableSize> narrow)
{
    AutoReportColumn column = AutoReportColumn::named(QStringLiteral("avatar"));
    // The picture column has no heading.
    column.title = QString();
    column.width = TableSize(50);
    column.mobileWidth = narrow;
    column.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        CellView view;
        // A missing or null "avatar" gives a default cell, not an avatar circle without a picture.
        if (!value.isObject())
            return view;
        const QJsonObject avatar = value.toObject();
        view.kind = CellKind::Avatar;
        view.avatar.url = avatar.value(QStringLiteral("avatarUrl")).toString();
        // The name has its own column: the picture cell shows only the circle, with initials.
        view.initials = misafirInitials(avatar.value(QStringLiteral("uname")).toString());
        view.centred = true;
        view.avatar.isWoman = avatar.value(QStringLiteral("isWoman")).toBool(false);
        return view;
    };
    // A picture has no text form, so its exported value is empty.
    column.valueBuilder = [](const report::RowReader &, const QJsonValue &) { return QString(); };
    return column;
}

// A key the row lacks reaches `valueText` as an undefined value, not as an empty string.
QString urField(const QJsonObject &row, const char *key)
{
    return report::valueText(row.value(QLatin1StringView(key)));
}

//! Opens the profile a tap names, through the page framework.
void urOpen(QWidget *context, const std::optional<RaporProfileTap> &tap)
{
    if (!tap)
        return;
    // The lambda captures nothing and takes the page and the tap as by-value parameters, which are
    // copied into the coroutine's frame. Captures would live in the temporary lambda, which is
    // gone once this statement ends, while the coroutine may still be suspended.
    core::fireAndForget(
        [](QPointer<QWidget> context, RaporProfileTap tap) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened =
                core::Manager::openProfilePage(context, tap.userId, tap.title);
            co_await std::move(opened);
        }(context, *tap),
        "member report profile");
}

//! The page's frame: the report page, its table's taps and its back button.
template <typename Page> void urFrame(Page *page, widget::BranchNotifier *branches)
{
    // A notifier given by the caller wins; null falls back to the branch module's own.
    page->setBranchSource(branches ? branches : branch::branchNotifier());
    page->mount(page)->onCellPressed(page, [page](const QJsonObject &row, int column) {
        // The names are rebuilt at each press from the same `sColumns` list, so index and name
        // stay in step when a column is added or moved. An index past the last name opens nothing.
        const QStringList names = page->columnNames();
        if (column < names.size())
            urOpen(page, page->tapOf(row, names.at(column)));
    });
}

// Returns a copy of the first entry with this id. An unknown id gives no value, so a caller that
// assigns the result drops its earlier choice.
std::optional<widget::SDropDownModel> urFind(const QList<widget::SDropDownModel> &list,
                                             const QString &id)
{
    for (const widget::SDropDownModel &entry : list) {
        if (entry.objectId == id)
            return entry;
    }
    return std::nullopt;
}

} // namespace

// Both a JSON null and the literal text "null" become empty, as does anything that is not a
// string. The comparison is exact: "Null" would be shown as it is.
QString engelIptalMesaji(const QJsonValue &value)
{
    const QString text = value.isString() ? value.toString() : QString();
    return text == u"null" ? QString() : text;
}

// ---------------------------------------------------------------------------------------------
// DevamsizlikRapor

DevamsizlikRapor::DevamsizlikRapor(widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("devamsizlikRapor"));
    // Labels are translated here, once, and keep that language for the life of the page.
    const QString dayLabel = Lang::txt(QStringLiteral("gun_ve_oncesi"));
    // The id is the bare number and the label adds the translated words, so day 14 has the id
    // "14". The ids are what the query parameters are made from.
    for (int day = 1; day <= 365; ++day)
        m_days.append({QString::number(day), QString::number(day) + u' ' + dayLabel});
    // The longest-absence list alone starts with an "all" entry, whose id is a word and not a
    // number.
    m_maxDays.append({QStringLiteral("hepsi"), Lang::txt(QStringLiteral("hepsi"))});
    for (int day = 1; day <= 599; ++day)
        m_maxDays.append({QString::number(day), QString::number(day) + u' ' + dayLabel});
    // The same word serves as the entry's id and as its translation key.
    for (const char *status : {"hepsi", "aktif", "pasif"})
        m_statuses.append({QString::fromLatin1(status), Lang::txt(QString::fromLatin1(status))});

    report::CoreReportModel::Params params;
    params.disableTimeSelect = true;
    params.showMultiBranch = true;
    m_model = std::make_shared<report::CoreReportModel>(params);
    urFrame(this, branches);
}

// The order here is the order of the pressed column indexes. Only "uname" reacts to a press, as
// `tapOf` decides.
QList<AutoReportColumn> DevamsizlikRapor::sColumns()
{
    return {
        urAvatar(std::nullopt),
        urColumn(
            "uname", [](const QJsonObject &row) { return urField(row, "uname"); },
            TableSize(0, 200)),
        urColumn("gsmNo", [](const QJsonObject &row) { return urField(row, "gsmNo"); },
                 TableSize(150), std::nullopt, std::nullopt,
                 {.centred = true, .leftToRight = true, .pixelSize = 12}),
        urColumn("email", [](const QJsonObject &row) { return urField(row, "email"); },
                 TableSize(150), std::nullopt, std::nullopt,
                 {.centred = true, .leftToRight = true, .pixelSize = 12}),
        urColumn(
            "daysSinceLastVisit",
            [](const QJsonObject &row) { return urField(row, "daysSinceLastVisit"); },
            TableSize(100)),
        // The server sends the moment; the cell shows its day.
        urColumn("lastVisitDate",
                 [](const QJsonObject &row) {
                     return report::dateOrEmpty(row.value(QStringLiteral("lastVisitDate")),
                                                QStringLiteral("dd-MM-yyyy"));
                 },
                 TableSize(100), std::nullopt, std::nullopt, {.leftToRight = true}),
    };
}

QStringList DevamsizlikRapor::columnNames()
{
    QStringList names;
    for (const AutoReportColumn &column : sColumns())
        names.append(column.name);
    return names;
}

std::optional<RaporProfileTap> DevamsizlikRapor::tapOf(const QJsonObject &row,
                                                       const QString &column) const
{
    // `toString` does not convert numbers: a "userId" sent as a JSON number reads as empty, and
    // the press then opens nothing.
    const QString id = row.value(QStringLiteral("userId")).toString();
    if (column != u"uname" || id.isEmpty())
        return std::nullopt;
    return RaporProfileTap{id, row.value(QStringLiteral("uname")).toString()};
}

QStringList DevamsizlikRapor::sAuthorities()
{
    // Each code is the module name, a hyphen and the permission.
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + u'-' + QString(perm::turnikeGecisleri)};
}

QCoro::Task<> DevamsizlikRapor::sOnStart(report::ReportModelPtr)
{
    // The starting choices are looked up by id, so each must be present in its list: 14 lies
    // within 1 to 365 and 120 within 1 to 599. An id outside its list would leave that filter
    // without a choice.
    m_status = urFind(m_statuses, QStringLiteral("aktif"));
    m_day = urFind(m_days, QStringLiteral("14"));
    m_maxDay = urFind(m_maxDays, QStringLiteral("120"));
    // The filter panel was built before these choices (start-up may run while the report page
    // is still being made): it is built again with them once that is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The queued call runs from the event loop, and the report page may still be absent
            // then; in that case nothing is rebuilt here.
            if (reportPage())
                build();
        },
        Qt::QueuedConnection);
    // Nothing is awaited; this statement is what makes the function a coroutine, as its return
    // type requires.
    co_return;
}

// Only stores the choice; the next `sOnQuery` reads it. The same holds for the two setters below.
void DevamsizlikRapor::chooseDay(const QString &id)
{
    m_day = urFind(m_days, id);
}

void DevamsizlikRapor::chooseMaxDay(const QString &id)
{
    m_maxDay = urFind(m_maxDays, id);
}

void DevamsizlikRapor::chooseStatus(const QString &id)
{
    m_status = urFind(m_statuses, id);
}

QList<QWidget *> DevamsizlikRapor::sExtraFilters(report::ReportNotifier &)
{
    // The drop-down callbacks hold the page weakly, so one that fires after the page is gone does
    // nothing.
    const QPointer<DevamsizlikRapor> self(this);
    QList<QWidget *> filters;
    struct Filter
    {
        // The rows point at the page's own members, so each build shows the choice as it stands at
        // that moment. The setter is a member function pointer, which lets one loop serve the
        // three filters.
        const char *label;
        const char *name;
        const QList<widget::SDropDownModel> *list;
        const std::optional<widget::SDropDownModel> *selected;
        void (DevamsizlikRapor::*choose)(const QString &);
    };
    const Filter table[] = {
        {"abonelik", "devamsizlikDurum", &m_statuses, &m_status, &DevamsizlikRapor::chooseStatus},
        {"gun", "devamsizlikGun", &m_days, &m_day, &DevamsizlikRapor::chooseDay},
        {"max_gun", "devamsizlikMaxGun", &m_maxDays, &m_maxDay, &DevamsizlikRapor::chooseMaxDay},
    };
    // Each drop-down keeps no choice of its own: a choice is stored here and shown again.
    for (const Filter &filter : table) {
        // The callback is written before its drop-down exists, so it gets a shared box that is
        // filled right after construction. The box holds only a weak pointer, so the callback
        // never keeps the drop-down alive.
        auto holder = std::make_shared<QPointer<widget::SDropDown>>();
        const auto choose = filter.choose;
        auto *drop = new widget::SDropDown(
            *filter.list,
            [self, holder, choose](std::optional<widget::SDropDownModel> chosen) {
                // A cleared selection is ignored, and the stored choice stays in force.
                if (!self || !chosen)
                    return;
                (self.data()->*choose)(chosen->objectId);
                if (*holder)
                    (*holder)->setSelected(chosen->objectId);
            },
            *filter.selected ? QVariant((*filter.selected)->objectId) : QVariant(),
            {.isExpanded = true, .underline = false});
        *holder = drop;
        drop->setObjectName(QString::fromLatin1(filter.name));
        filters.append(new widget::SInputContainer(
            drop, {.title = Lang::txt(QString::fromLatin1(filter.label))}));
    }
    return filters;
}

QCoro::Task<core::RestResult> DevamsizlikRapor::sOnQuery(report::ReportModelPtr model)
{
    // A filter without a choice is passed as no value, leaving `devamsizlikParams` to decide what
    // is sent for it.
    const DevamsizlikParams params =
        devamsizlikParams(m_day ? std::optional<QString>(m_day->objectId) : std::nullopt,
                          m_maxDay ? std::optional<QString>(m_maxDay->objectId) : std::nullopt,
                          m_status ? std::optional<QString>(m_status->objectId) : std::nullopt);
    const std::optional<QString> branch = model->getBranch();
    // Records the values that go into the request, with an absent branch or upper limit written as
    // JSON null.
    m_lastQuery = {
        {QStringLiteral("branch"), branch ? QJsonValue(*branch) : QJsonValue()},
        {QStringLiteral("dayCount"), params.dayCount},
        {QStringLiteral("status"), params.status},
        {QStringLiteral("limit"), model->limit},
        {QStringLiteral("skip"), model->skip},
        {QStringLiteral("maxDay"), params.maxDay ? QJsonValue(*params.maxDay) : QJsonValue()}};
    // Counted when the query is made, so a query that fails later is counted too.
    ++m_sent;
    return m_api.devamsizliklar(branch, params.dayCount, int(model->limit), params.maxDay,
                                int(model->skip), params.status);
}

// ---------------------------------------------------------------------------------------------
// GecisEngeliOlanlarAutoRapor

GecisEngeliOlanlarAutoRapor::GecisEngeliOlanlarAutoRapor(widget::BranchNotifier *branches,
                                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("gecisEngeliOlanlarRapor"));
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("gecis_engelli_olanlar"));
    params.showMultiBranch = true;
    params.disableTimeSelect = true;
    params.useStandartDate = false;
    m_model = std::make_shared<report::CoreReportModel>(params);
    urFrame(this, branches);
}

QList<AutoReportColumn> GecisEngeliOlanlarAutoRapor::sColumns()
{
    // Heading keys are read as UTF-8 because "iptal_mesajı" ends in a dotless i, which Latin-1
    // lacks; read as Latin-1 the key would not match. Column names do go through Latin-1, so they
    // must stay within it.
    const auto header = [](const char *key) {
        return std::optional<QString>(Lang::txt(QString::fromUtf8(key)));
    };
    return {
        urAvatar(TableSize(50)),
        urColumn(
            "uname", [](const QJsonObject &row) { return urField(row, "uname"); },
            TableSize(0, 200), TableSize(200), header("kullanici_adi")),
        urColumn(
            "createdusername",
            [](const QJsonObject &row) { return urField(row, "createdusername"); },
            TableSize(0, 200), TableSize(200), header("islemi_yapan_personel")),
        urColumn("createdAt",
                 [](const QJsonObject &row) {
                     // Unlike the last-visit column of the other report, this keeps the hour and
                     // minute.
                     return report::dateOrEmpty(row.value(QStringLiteral("createdAt")),
                                                QStringLiteral("dd-MM-yyyy HH:mm"));
                 },
                 TableSize(0, 200), TableSize(200), header("islem_tarihi"), {.leftToRight = true}),
        urColumn(
            "message", [](const QJsonObject &row) { return urField(row, "message"); },
            TableSize(0, 200), TableSize(200), header("mesaj")),
        urColumn(
            "cancelMessage",
            [](const QJsonObject &row) {
                // Goes through the filter above so that a block without a cancel message shows an
                // empty cell and not the word "null".
                return engelIptalMesaji(row.value(QStringLiteral("cancelMessage")));
            },
            TableSize(0, 200), TableSize(200), header("iptal_mesajı")),
    };
}

QStringList GecisEngeliOlanlarAutoRapor::columnNames()
{
    QStringList names;
    for (const AutoReportColumn &column : sColumns())
        names.append(column.name);
    return names;
}

std::optional<RaporProfileTap> GecisEngeliOlanlarAutoRapor::tapOf(const QJsonObject &row,
                                                                  const QString &column) const
{
    // Two columns open a profile, each with its own id field: a press on "createdusername" takes
    // the id from "createdUser", one on "uname" takes it from "userId". Other columns give null
    // and open nothing.
    const char *idKey = column == u"uname"             ? "userId"
                        : column == u"createdusername" ? "createdUser"
                                                       : nullptr;
    if (!idKey)
        return std::nullopt;
    const QString id = row.value(QLatin1StringView(idKey)).toString();
    if (id.isEmpty())
        return std::nullopt;
    // The column's name is also the row key of the person's name, so the title is the text that
    // was pressed.
    return RaporProfileTap{id, row.value(column).toString()};
}

QStringList GecisEngeliOlanlarAutoRapor::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + u'-' + QString(perm::gecisEngelemeleri)};
}

QCoro::Task<core::RestResult> GecisEngeliOlanlarAutoRapor::sOnQuery(report::ReportModelPtr model)
{
    // A client of this query's own.
    GecisKontrolProvider provider;
    const std::optional<QString> branch = model->getBranch();
    // The branch is written as JSON null when none is chosen, and the request below passes it in
    // the same form.
    m_lastQuery = {{QStringLiteral("branch"), branch ? QJsonValue(*branch) : QJsonValue()},
                   {QStringLiteral("limit"), model->limit},
                   {QStringLiteral("skip"), model->skip}};
    ++m_sent;
    QCoro::Task<core::RestResult> asked =
        provider.getGecisEngeliOlanlar(branch ? QJsonValue(*branch) : QJsonValue(QJsonValue::Null),
                                       int(model->limit), int(model->skip));
    // Awaited here and not handed back to the caller, because `provider` lives in this coroutine's
    // frame and has to last until the reply has come.
    co_return co_await std::move(asked);
}

} // namespace geciskontrol
