/*
 * Runs two column reports on the shared report engine, the POS statement and the POS log. The
 * statement defines its columns here: `dokumSutunlari` gives the keys and their order, `sColumns`
 * the look and the exported text. Its accounts are loaded by `sOnStart`, offered by
 * `sExtraFilters` and applied by `sOnQuery`, with `m_secilen` as the choice the three share. The
 * log leaves its columns to the reply and words only two of them. Both reach the server through
 * `RaporCalls` and take their paging and dates from the report model.
 */
#include "module/sanalPos/view/report/sanal_pos_raporlari.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/sanalPos/model/sanal_pos_rules.h"
#include "module/sanalPos/public/sanal_pos_pages.h"
#include "module/sanalPos/sanalPos_constants.h"
#include "module/sanalPos/sanalPos_permissions.h"
#include "module/sanalPos/view/card_parts.h"
#include "report/model/core_report_model.h"
#include "report/model/value_text.h"
#include "template/template.h"
#include "widget/container/containers.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_text_input.h"

#include <QPointer>

namespace sanalPos {

using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

namespace {

// Two keys go with each report: the module's "-full" key and the module name joined to the
// report's own code.
QStringList keysOf(QLatin1StringView code)
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + u'-' + QString(code)};
}

// The values are read from the model at each query, so the current page and date range are sent.
// The model must not be null.
RaporSorgusu sorguOf(const report::ReportModelPtr &model)
{
    return {.limit = model->limit,
            .skip = model->skip,
            .startDate = model->startDate,
            .expiryDate = model->endDate};
}

// `statement` is the one switch between the two reports: it sets both hide flags for the statement
// and clears them for the log. The title is translated here, once, when the report is constructed.
report::ReportModelPtr modelOf(const QString &titleKey, bool statement)
{
    report::CoreReportModel::Params params;
    params.reportName = core::Lang::txt(titleKey);
    params.gelecekTarihSecimi = false;
    params.showBranch = false;
    params.hideAllSelect = statement;
    params.hideAllDateSelect = statement;
    return std::make_shared<report::CoreReportModel>(params);
}

// The buffer behind `key` may last only as long as the call, as with the `qPrintable` text from
// `sColumns`, so the bare pointer must not be kept.
AutoReportColumn column(const char *key, TableSize width)
{
    AutoReportColumn c = AutoReportColumn::named(QLatin1String(key));
    c.width = width;
    return c;
}

//! The table's word for a server code, on screen, in the export and in the print.
QString wordOf(const core::ValueKeys &table, const QJsonValue &value)
{
    return table.text(report::valueText(value));
}

//! A log column whose code reads as `table` words it.
AutoReportColumn wordColumn(const char *key, const core::ValueKeys &table)
{
    AutoReportColumn c = AutoReportColumn::named(QLatin1String(key));
    // Both lambdas hold the table by reference and run after this function has returned, so the
    // caller must pass a table that outlives the report, not a temporary.
    c.viewBuilder = [&table](const QJsonObject &, const QJsonValue &value) {
        CellView view;
        view.text = wordOf(table, value);
        view.kind = view.text.isEmpty() ? CellKind::Empty : CellKind::Text;
        return view;
    };
    c.valueBuilder = [&table](const report::RowReader &, const QJsonValue &value) {
        return wordOf(table, value);
    };
    return c;
}

} // namespace

// A missing or non-string state turns into an empty string and so counts as not paid. Blanks
// around the word are ignored: " success " is paid, "SUCCESSFUL" is not. The red and green of the
// statement rest on this test.
bool dokumOdendi(const QJsonObject &row)
{
    return row.value(QStringLiteral("transactionStatus"))
               .toString()
               .trimmed()
               .compare(QStringLiteral("SUCCESS"), Qt::CaseInsensitive) == 0;
}

// `sColumns` and `press` pick out some of these keys by literal comparison, such as "customerData"
// and "amount". A key renamed only here still gives a column, but one that silently loses its
// special width, wording, colour or press.
QStringList dokumSutunlari()
{
    return {"timeCreated",
            "customerData",
            "pgTranErrorText",
            "amount",
            "currency",
            "cardOwnerMasked",
            "customerId",
            "pgTranErrorCode",
            "pgTranReturnCode",
            "pgOrderId",
            "pgTranSettleId",
            "pgTranId",
            "pgTranRefId",
            "timePsSent",
            "timePsReceived",
            "transactionStatus",
            "panLast4",
            "transactionType",
            "installmentCount",
            "bin",
            "merchantCommissionRate",
            "merchantPaymentId"};
}

// The three calls share one api object, which lives as long as any copy of them does.
RaporCalls raporCalls()
{
    auto api = std::make_shared<SanalPosApi>();
    RaporCalls calls;
    calls.sanalPoslar = [api] { return api->sanalPoslar(); };
    calls.dokum = [api](QString id, RaporSorgusu sorgu) {
        return api->dokum(std::move(id), std::move(sorgu));
    };
    calls.loglar = [api](RaporSorgusu sorgu) { return api->loglar(std::move(sorgu)); };
    return calls;
}

// ---- the statement
// -------------------------------------------------------------------------------

SanalPosIslemDokumu::SanalPosIslemDokumu(RaporCalls calls, QWidget *parent)
    : QWidget(parent)
    , m_calls(std::move(calls))
    , m_model(modelOf(QStringLiteral("sanal_pos_islem_dokumu"), true))
{
    setObjectName(QStringLiteral("sanalPosIslemDokumu"));
    // Mounted in this constructor and not in a base, because virtual calls reach this class's
    // overrides only from here on. `m_model` and `m_calls` are already set for them.
    report::CoreAutoReportPage *page = mount(this);
    page->onColumnPressed(
        this, [this](const QJsonObject &row, const QString &name) { press(row, name); });
}

QList<AutoReportColumn> SanalPosIslemDokumu::sColumns()
{
    QList<AutoReportColumn> columns;
    for (const QString &key : dokumSutunlari()) {
        const bool flexible = key == u"customerData" || key == u"pgTranErrorText";
        AutoReportColumn c = column(qPrintable(key), flexible ? TableSize(0, 250) : TableSize(130));
        if (key == u"customerData") {
            c.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
                CellView view;
                // A value that is not an expanded member object leaves a default cell, without the
                // avatar kind.
                if (!value.isObject())
                    return view;
                const QJsonObject member = value.toObject();
                const QJsonObject avatar = member.value(QStringLiteral("avatar")).toObject();
                view.kind = CellKind::Avatar;
                view.avatar.url = avatar.value(QStringLiteral("avatarUrl")).toString();
                view.avatar.nameSurname = member.value(QStringLiteral("uname")).toString();
                view.avatar.isWoman = avatar.value(QStringLiteral("isWoman")).toBool();
                return view;
            };
            // The cell's value is an object, so the text form is reduced to the member's name; a
            // non-object reads as an empty object and gives empty text.
            c.valueBuilder = [](const report::RowReader &, const QJsonValue &value) {
                return value.toObject().value(QStringLiteral("uname")).toString();
            };
        } else {
            const bool status = key == u"transactionStatus";
            const bool amount = key == u"amount";
            // A state and a kind in the interface's words, not the bank's codes.
            const core::ValueKeys *words = status                      ? &islemDurumlari()
                                           : key == u"transactionType" ? &islemTipleri()
                                                                       : nullptr;
            // The lambdas copy the pointer, not the table, so the tables must outlive the columns.
            // A column without a table gets no value builder here.
            if (words)
                c.valueBuilder = [words](const report::RowReader &, const QJsonValue &value) {
                    return wordOf(*words, value);
                };
            c.viewBuilder = [status, amount, words](const QJsonObject &row,
                                                    const QJsonValue &value) {
                // An amount that is neither a number nor a string, such as null, is not formatted
                // as money; `words` is null for that column, so it ends in `valueText`.
                CellView view;
                // The amount in the money form as every page shows it; its currency has its
                // own column.
                view.text = amount && (value.isDouble() || value.isString())
                                ? tmpl::Template::toMoney(value)
                            : words ? wordOf(*words, value)
                                    : report::valueText(value);
                view.kind = view.text.isEmpty() ? CellKind::Empty : CellKind::Text;
                // A declined charge must not read as money taken: its state is a red tag and
                // its amount red, a paid one's state green.
                if (view.kind == CellKind::Text && (status || amount)) {
                    // The whole row is needed, since the amount's colour depends on another cell.
                    // With state "FAILED" the state is a red, centred badge and the amount is red
                    // without a badge. With "SUCCESS" the state turns green and the amount keeps
                    // its default colour.
                    const bool paid = dokumOdendi(row);
                    if (status || !paid)
                        view.colour =
                            paid ? tmpl::Template::colorGreen() : tmpl::Template::colorRed();
                    view.badge = status;
                    view.centred = status;
                }
                return view;
            };
        }
        columns.append(c);
    }
    return columns;
}

QStringList SanalPosIslemDokumu::sAuthorities()
{
    return keysOf(perm::sanalPosIslemDokumu);
}

QCoro::Task<> SanalPosIslemDokumu::sOnStart(report::ReportModelPtr)
{
    // The page may be destroyed while the call is awaited, so after the `co_await` members are
    // reached only through `self`, and only once it has been tested.
    const QPointer<SanalPosIslemDokumu> self(this);
    QCoro::Task<core::CallOutcome> pending = core::awaitCall(this, m_calls.sanalPoslar);
    const core::CallOutcome outcome = co_await std::move(pending);
    // Without the accounts the statement runs all the same, over every account.
    if (!self || !outcome.ok())
        co_return;
    // Cleared first, so that a second start does not list the accounts twice.
    self->m_poslar.clear();
    for (const QJsonObject &pos : core::resultObjects(outcome.result.results))
        self->m_poslar.append(core::ServerRecord::fromJson(pos));
    // A single account is chosen at once and narrows the queries that follow. With none or
    // several, the earlier choice stays as it was.
    if (self->m_poslar.size() == 1)
        self->m_secilen = self->m_poslar.first();
    // The filter was built before the accounts arrived.
    if (self->m_posBox)
        self->m_posBox->rebuild(self->m_poslar, self->m_secilen);
}

// The choice is read when the query runs. `posSec` only stores it, so a change in the filter
// counts from the next query on. No choice sends an empty id.
QCoro::Task<core::RestResult> SanalPosIslemDokumu::sOnQuery(report::ReportModelPtr model)
{
    return m_calls.dokum(m_secilen ? m_secilen->objectId() : QString(), sorguOf(model));
}

QList<QWidget *> SanalPosIslemDokumu::sExtraFilters(report::ReportNotifier &)
{
    // The dropdown's callback can outlive this page, so it goes through the guarded pointer. The
    // box takes the accounts known now, which may be none yet.
    const QPointer<SanalPosIslemDokumu> self(this);
    auto *box = new widget::SParseDropDown(m_poslar, QStringLiteral("name"),
                                           [self](std::optional<core::ServerRecord> pos) {
                                               if (self)
                                                   self->posSec(std::move(pos));
                                           },
                                           {.selectedItem = m_secilen});
    box->setObjectName(QStringLiteral("sanalPosFiltre"));
    // Kept for `sOnStart`, which refills the box when the accounts arrive. The guarded pointer
    // turns null if the box is deleted first.
    m_posBox = box;
    return {new widget::SInputDecoration(box, core::Lang::txt(QStringLiteral("sanal_pos")), 200)};
}

// Two columns lead to a profile. "customerData" takes id and title from the member object;
// "customerId" has only the id, so the title stays empty. A press on another column leaves the id
// empty and does nothing, as does a member without an "objectId".
void SanalPosIslemDokumu::press(const QJsonObject &row, const QString &column)
{
    QString id;
    QString title;
    if (column == u"customerData") {
        const QJsonObject member = row.value(QStringLiteral("customerData")).toObject();
        if (member.isEmpty())
            return;
        id = member.value(QStringLiteral("objectId")).toString();
        title = member.value(QStringLiteral("uname")).toString();
    } else if (column == u"customerId") {
        id = report::valueText(row.value(QStringLiteral("customerId")));
    }
    if (id.isEmpty())
        return;
    core::fireAndForget(openMemberProfile(this, id, title), "statement member profile");
}

// ---- the log
// -------------------------------------------------------------------------------------

SanalPosLoglari::SanalPosLoglari(RaporCalls calls, QWidget *parent)
    : QWidget(parent)
    , m_calls(std::move(calls))
    , m_model(modelOf(QStringLiteral("sanal_pos_loglar"), false))
{
    setObjectName(QStringLiteral("sanalPosLoglari"));
    mount(this);
}

QList<AutoReportColumn> SanalPosLoglari::sFixColumn()
{
    // The server names the columns and their order; these two keep their place and read in the
    // interface's words.
    return {wordColumn("islem", logIslemleri()), wordColumn("durum", logDurumlari())};
}

QStringList SanalPosLoglari::sAuthorities()
{
    return keysOf(perm::sanalPosLoglari);
}

QCoro::Task<core::RestResult> SanalPosLoglari::sOnQuery(report::ReportModelPtr model)
{
    // Only paging and dates are sent; the log has no account filter.
    return m_calls.loglar(sorguOf(model));
}

// Created with the default server calls and no parent, so the caller has to take ownership.
QWidget *createSanalPosIslemDokumu()
{
    return new SanalPosIslemDokumu;
}

QWidget *createSanalPosLoglari()
{
    return new SanalPosLoglari;
}

} // namespace sanalPos
