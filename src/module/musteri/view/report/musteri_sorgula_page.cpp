/*
 * Sends the chosen filters and custom-field criteria as one customer query and shows the returned
 * rows in a report table. The constructor builds the report model and mounts the page; the start
 * hook awaits initFilters(), which fills m_options, sets up or clears the criteria panel and
 * redraws the drop-downs. Each choice is kept in a member that currentCriteria() reads, so
 * choosing stores a value and does not itself send a query. A failed option load goes to
 * showOptionsError(), whose retry runs initFilters() again and then refreshes the report.
 */
#include "module/musteri/view/report/musteri_sorgula_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/musteri/musteri_constants.h"
#include "report/column/cell_builders.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/model/report_row_model.h"
#include "report/view/report_table_view.h"
#include "shell/option_list_failure.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_text_input.h"

#include <QJsonArray>
#include <QVBoxLayout>

namespace musteri {

using core::Lang;

namespace {

// A missing or non-array value becomes an empty array through toArray(), so the loop simply does
// not run. The order of the entries is kept: a list of an object, the number 5 and another object
// gives two records, the first and the third.
QList<core::ServerRecord> recordsOf(const QJsonValue &list)
{
    QList<core::ServerRecord> records;
    for (const QJsonValue entry : list.toArray()) {
        if (!entry.isObject())
            continue;
        const QJsonObject object = entry.toObject();
        records.append(
            core::ServerRecord(object.value(QStringLiteral("__className")).toString(), object));
    }
    return records;
}

// No choice stays nullopt instead of turning into an empty id, so the criteria can tell "not
// chosen" from a record's id.
std::optional<QString> idOf(const std::optional<core::ServerRecord> &record)
{
    if (!record)
        return std::nullopt;
    return record->objectId();
}

} // namespace

CustomerQueryOptions CustomerQueryOptions::read(const QJsonObject &result)
{
    // Built from an empty value, so a reload replaces all the lists together and nothing of an
    // earlier reply stays in them.
    CustomerQueryOptions options;
    options.meslekler = recordsOf(result.value(QStringLiteral("meslekler")));
    options.gruplar = recordsOf(result.value(QStringLiteral("gruplar")));
    options.kanallar = recordsOf(result.value(QStringLiteral("kanallar")));
    options.temsilciler = recordsOf(result.value(QStringLiteral("temsilciler")));
    options.antrenorler = recordsOf(result.value(QStringLiteral("antrenorler")));
    options.customFields = recordsOf(result.value(QStringLiteral("customFields")));
    return options;
}

MusteriSorgula::MusteriSorgula(widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("musteriSorgulaPage"));
    report::CoreReportModel::Params params;
    params.disableTimeSelect = true;
    params.showMultiBranch = true;
    params.branchAlwaysFirst = true;
    params.hideAlanFilteresi = false;
    // The model has to exist before mount(): model() hands out this member, which is null until
    // here.
    m_model = std::make_shared<report::CoreReportModel>(params);
    // A notifier given by the caller wins; without one the page follows the shared notifier of the
    // branch module.
    setBranchSource(branches ? branches : branch::branchNotifier());
    report::CoreAutoReportPage *page = mount(this);
    page->onColumnPressed(
        this, [this](const QJsonObject &row, const QString &column) { cellPressed(row, column); });
}

QStringList MusteriSorgula::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + QStringLiteral("-st_tum_aboneler")};
}

QList<report::AutoReportColumn> MusteriSorgula::sFixColumn()
{
    // This is the one column cellPressed() reacts to, so the key "uname" has to be the same in
    // both places. A value that is not a string is drawn as an empty cell.
    report::AutoReportColumn name = report::AutoReportColumn::named(QStringLiteral("uname"));
    name.width = report::TableSize(0, 250);
    name.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        report::CellView view = report::textCell(value.isString() ? value.toString() : QString());
        view.colour = QColor(0x1e, 0x88, 0xe5);
        return view;
    };
    return {name};
}

void MusteriSorgula::cellPressed(const QJsonObject &row, const QString &column)
{
    if (column != QLatin1String("uname"))
        return;
    const QString title = row.value(QStringLiteral("uname")).toString();
    const QString id = row.value(QStringLiteral("objectId")).toString();
    // The lambda captures nothing and takes its values as parameters: parameters are copied into
    // the coroutine's frame, while captures would die with the temporary closure at the first
    // suspension.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id, QString title) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, title);
            co_await std::move(opened);
        }(this, id, title),
        "open a queried customer's profile");
}

// The filters stay across choices, so the drop-down chosen in keeps the focus: a choice, made
// there or elsewhere, shows in the same control. Only a loaded option list builds them anew.
void MusteriSorgula::chooseProfession(std::optional<core::ServerRecord> record)
{
    // The choice is stored even while no drop-down exists; sExtraFilters() then uses it as the
    // initial selection. A nullopt record clears the filter.
    m_meslek = std::move(record);
    if (m_meslekDrop)
        m_meslekDrop->rebuild(m_options.meslekler, m_meslek);
}

void MusteriSorgula::chooseGroup(std::optional<core::ServerRecord> record)
{
    m_grup = std::move(record);
    if (m_grupDrop)
        m_grupDrop->setSelected(m_grup);
}

void MusteriSorgula::chooseChannel(std::optional<core::ServerRecord> record)
{
    m_kanal = std::move(record);
    if (m_kanalDrop)
        m_kanalDrop->setSelected(m_kanal);
}

void MusteriSorgula::chooseRepresentative(std::optional<core::ServerRecord> record)
{
    m_temsilci = std::move(record);
    if (m_temsilciDrop)
        m_temsilciDrop->setSelected(m_temsilci);
}

void MusteriSorgula::chooseTrainer(std::optional<core::ServerRecord> record)
{
    m_antrenor = std::move(record);
    if (m_antrenorDrop)
        m_antrenorDrop->setSelected(m_antrenor);
}

QList<QWidget *> MusteriSorgula::sExtraFilters(report::ReportNotifier &)
{
    // Builds new controls on every call and points the m_...Drop members at them. The selections
    // come from the stored choices, so a redraw changes the controls but not what is chosen.
    QList<QWidget *> filters;
    widget::SParseDropDown::Options options;
    options.selectedItem = m_meslek;
    // The professions are searchable however few they are.
    auto *professions = new widget::SParseDropDownWithSearch(
        m_options.meslekler, QStringLiteral("name"),
        [this](std::optional<core::ServerRecord> record) { chooseProfession(std::move(record)); },
        options);
    professions->setObjectName(QStringLiteral("queryMeslek"));
    m_meslekDrop = professions;
    filters.append(new widget::SInputDecoration(professions, Lang::txt(QStringLiteral("meslek"))));
    // One helper serves four filters: the member-function pointer says which choice to store, and
    // shown says which pointer to set. The label is both the translation key and the end of the
    // object name, so "grup" gives the name "query_grup". Only copies go into the control's
    // callback, because the references end with this call.
    const auto dropDown = [&filters,
                           this](const char *label, const char *name,
                                 const QList<core::ServerRecord> &records,
                                 const std::optional<core::ServerRecord> &chosen,
                                 void (MusteriSorgula::*choose)(std::optional<core::ServerRecord>),
                                 QPointer<widget::SParseDropDown> &shown) {
        widget::SParseDropDown::Options choice;
        choice.selectedItem = chosen;
        auto *control = new widget::SParseDropDown(
            records, QString::fromLatin1(name),
            [this, choose](std::optional<core::ServerRecord> record) {
                (this->*choose)(std::move(record));
            },
            choice);
        control->setObjectName(QStringLiteral("query_") + QLatin1String(label));
        shown = control;
        filters.append(new widget::SInputDecoration(control, Lang::txt(QLatin1String(label))));
    };
    dropDown("grup", "name", m_options.gruplar, m_grup, &MusteriSorgula::chooseGroup, m_grupDrop);
    dropDown("kanal", "name", m_options.kanallar, m_kanal, &MusteriSorgula::chooseChannel,
             m_kanalDrop);
    // People are listed by "nameSurname", while groups and channels are listed by "name".
    dropDown("temsilci", "nameSurname", m_options.temsilciler, m_temsilci,
             &MusteriSorgula::chooseRepresentative, m_temsilciDrop);
    dropDown("antrenor", "nameSurname", m_options.antrenorler, m_antrenor,
             &MusteriSorgula::chooseTrainer, m_antrenorDrop);
    return filters;
}

void MusteriSorgula::redrawFilters()
{
    if (report::CoreAutoReportPage *page = reportPage())
        page->filters()->setExtraFilters(sExtraFilters(page->engine()));
}

QCoro::Task<> MusteriSorgula::sOnStart(report::ReportModelPtr)
{
    // Awaited, so the start hook ends only when the options are in or their failure is shown.
    QCoro::Task<> loaded = initFilters();
    co_await std::move(loaded);
}

QCoro::Task<> MusteriSorgula::initFilters()
{
    // The page may be destroyed during the request. The local shared pointer keeps the API object
    // alive for the reply, and self tells whether members may still be touched afterwards.
    QPointer<MusteriSorgula> self(this);
    const std::shared_ptr<MusteriProvider> api = m_api;
    QCoro::Task<core::RestResult> request = api->getUserQuesyListItems();
    const core::RestResult result = co_await std::move(request);
    if (!self)
        co_return;
    if (!result.success) {
        showOptionsError(result);
        co_return;
    }
    m_options = CustomerQueryOptions::read(result.result.toObject());
    // Cleared before the coroutine ends, because the retry's reloaded step looks at optionsError()
    // to decide whether to query again.
    m_optionsError.reset();
    shell::retireOptionListFailure(m_errorView);
    if (!m_options.customFields.isEmpty()) {
        QList<CriterionField> fields;
        for (const core::ServerRecord &definition : std::as_const(m_options.customFields))
            fields.append(CriterionField::read(definition));
        // The old panel may still be the model's left content at this point, so it is only
        // scheduled for deletion and replaced a few lines below.
        if (m_panel)
            m_panel->deleteLater();
        // The panel gets a pointer to m_criteria, and currentCriteria() reads the same object; no
        // separate step carries the typed values into the query.
        m_panel = new CustomFieldCriteriaPanel(std::move(fields), &m_criteria, this);
        m_panel->hide();
        m_model->setLeftFilterContent(m_panel);
    } else {
        m_model->setLeftFilterContent(nullptr);
    }
    // The drop-downs hold the lists they were built with, so new options need new controls.
    redrawFilters();
    if (reportPage())
        reportPage()->repaintReport();
}

// A failed option list is said at the left with a retry: empty drop-downs and no criteria
// panel without a word would look like a club without choices.
void MusteriSorgula::showOptionsError(const core::RestResult &failure)
{
    m_optionsError = Lang::txt(QStringLiteral("secenekler_yuklenemedi")) + u' ' +
                     failure.message.value_or(QString());
    QPointer<MusteriSorgula> self(this);
    QWidget *view = shell::optionListFailureView(m_errorView, failure, *m_optionsError,
                                                 QStringLiteral("queryOptionsError"),
                                                 {.page = this,
                                                  .reload = [self] { return self->initFilters(); },
                                                  .reloaded =
                                                      [self] {
                                                          // A retry that failed has set the error again; only
                                                          // a load that left no error queries the report anew.
                                                          if (self && !self->optionsError())
                                                              self->refresh();
                                                      },
                                                  .what = "reload the customer query's options"});
    m_model->setLeftFilterContent(view);
    if (reportPage())
        reportPage()->repaintReport();
}

CustomerQueryCriteria MusteriSorgula::currentCriteria(const report::CoreReportModel &model) const
{
    CustomerQueryCriteria criteria;
    // The third paging value is true only for the order "az": limit 50, skip 100 and "az" give
    // {50, 100, true}.
    criteria.paging = {int(model.limit), int(model.skip), model.orderFilter == QLatin1String("az")};
    // No gender filter here: the key goes without a value.
    criteria.gender = std::nullopt;
    // Without a branch this is an empty string, unlike the ids below, which stay nullopt.
    criteria.branch = model.getBranch().value_or(QString());
    criteria.meslekId = idOf(m_meslek);
    criteria.grupId = idOf(m_grup);
    criteria.kanalId = idOf(m_kanal);
    criteria.temsilciId = idOf(m_temsilci);
    criteria.antrenorId = idOf(m_antrenor);
    criteria.customFields = m_criteria.values();
    return criteria;
}

QCoro::Task<core::RestResult> MusteriSorgula::sOnQuery(report::ReportModelPtr model)
{
    // The criteria are read from the page before the first suspension and no member is used after
    // it, so a reply that comes after the page has gone needs no check here.
    const std::shared_ptr<MusteriProvider> api = m_api;
    QCoro::Task<core::RestResult> request = api->tumMusterileriSorgula(currentCriteria(*model));
    core::RestResult result = co_await std::move(request);
    co_return result;
}

} // namespace musteri
