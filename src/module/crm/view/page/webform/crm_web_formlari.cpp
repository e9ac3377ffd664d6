/*
 * Lists the web lead forms as a report and lets the user create, edit or visit one. The report
 * engine calls the overrides for columns, rights, filter area and data, while onColumnPressed
 * sends a press on one of the two action columns to the designer or the public page. Those columns
 * are tied to their handlers by key alone. When the designer page is done, the coroutine that
 * opened it refreshes the report.
 */
#include "module/crm/view/page/webform/crm_web_formlari.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "core/settings/setting_controller.h"
#include "module/crm/model/webform/web_form_model.h"
#include "module/crm/view/page/webform/web_form_olustur_duzenle.h"
#include "page/message_dialog.h"
#include "report/column/cell_builders.h"
#include "report/model/core_report_model.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"

#include <QHBoxLayout>
#include <QPointer>

namespace crm {

namespace {

using core::Lang;
using report::AutoReportColumn;
using report::CellView;

//! The `name` of the row's embedded record; nothing when there is none.
CellView wlNamed(const QJsonValue &value)
{
    // A value that is not an object reads as an empty one, so a missing record ends in the empty
    // cell and needs no test of its own.
    const QString name = value.toObject().value(QStringLiteral("name")).toString();
    return name.isEmpty() ? CellView() : report::textCell(name, true);
}

// Joins the parts of one column: viewBuilder makes the cell on screen, valueBuilder its plain
// text. With an empty `text` function, valueBuilder is left as AutoReportColumn::named() set it.
AutoReportColumn wlColumn(const char *key, std::optional<report::TableSize> width,
                          std::function<CellView(const QJsonObject &, const QJsonValue &)> view,
                          std::function<QString(const QJsonValue &)> text, bool centred)
{
    AutoReportColumn column = AutoReportColumn::named(QString::fromLatin1(key));
    column.width = width;
    if (centred)
        column.align = Qt::AlignCenter;
    column.viewBuilder = std::move(view);
    if (text)
        column.valueBuilder = [text = std::move(text)](const report::RowReader &,
                                                       const QJsonValue &value) {
            return text(value);
        };
    return column;
}

//! A centred column of the row's embedded record, by its `name`.
AutoReportColumn wlNamedColumn(const char *key)
{
    // The value is an object, so both the cell and the plain text have to be drawn from its
    // `name`.
    return wlColumn(
        key, std::nullopt,
        [](const QJsonObject &, const QJsonValue &value) { return wlNamed(value); },
        [](const QJsonValue &value) {
            return value.toObject().value(QStringLiteral("name")).toString();
        },
        true);
}

// Makes a column whose cell is an icon and ignores the row's value; its plain text is empty. The
// lambda keeps the `icon` and `tip` pointers and reads them whenever a cell is built, so they must
// be string literals or live as long.
AutoReportColumn wlAction(const char *key, const char *icon, const char *tip)
{
    return wlColumn(
        key, report::TableSize(65),
        [icon, tip](const QJsonObject &, const QJsonValue &) {
            CellView view;
            view.kind = report::CellKind::Text;
            view.icon = QLatin1String(icon);
            view.centred = true;
            view.colour = QColor(0x256BFF);
            view.toolTip = Lang::txt(QLatin1String(tip));
            return view;
        },
        [](const QJsonValue &) { return QString(); }, true);
}

} // namespace

CrmWebFormlari::CrmWebFormlari(widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
    , m_branches(branches)
{
    setObjectName(QStringLiteral("CrmWebFormlari"));
    report::CoreReportModel::Params params;
    params.disableTimeSelect = true;
    params.showBranch = false;
    m_model = std::make_shared<report::CoreReportModel>(params);
    // Without branches from the caller the report's own branch source stays in place.
    if (branches)
        setBranchSource(branches);
    report::CoreAutoReportPage *page = mount(this);
    // These two names must equal the keys given to wlAction() in sColumns(), otherwise a press on
    // the icon does nothing.
    page->onColumnPressed(this, [this](const QJsonObject &row, const QString &column) {
        if (column == u"islemler")
            openDesigner(row);
        else if (column == u"webSayfasi")
            openPublicPage(row);
    });
}

QStringList CrmWebFormlari::sAuthorities()
{
    // The home entry shows to "crm-full" too; the list lets its holders in as well.
    return {QStringLiteral("crm-webFormDuzenleme"), QStringLiteral("crm-full")};
}

QCoro::Task<core::RestResult> CrmWebFormlari::sOnQuery(report::ReportModelPtr model)
{
    // Asks for one slice: with limit 50 and skip 100 that is the 50 forms after the first hundred.
    return m_api.formlar(model->limit, model->skip);
}

QList<QWidget *> CrmWebFormlari::sExtraFilters(report::ReportNotifier &)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(5, 5, 5, 5);
    widget::SButton::Options options;
    // The button's callback holds a guarded pointer, so a press after the page has gone does
    // nothing.
    const QPointer<CrmWebFormlari> self(this);
    options.onTab = [self] {
        if (self)
            self->openDesigner(std::nullopt);
    };
    auto *button = new widget::SButton(Lang::txt(QStringLiteral("yeni_form")), options, box);
    button->setObjectName(QStringLiteral("newWebForm"));
    row->addWidget(button);
    return {box};
}

QList<AutoReportColumn> CrmWebFormlari::sColumns()
{
    return {
        wlColumn(
            "name", report::TableSize(0, 200),
            [](const QJsonObject &, const QJsonValue &value) {
                return report::textCell(value.toString());
            },
            {}, false),
        wlNamedColumn("source"),
        wlColumn(
            "createLead", report::TableSize(70),
            [](const QJsonObject &, const QJsonValue &value) {
                CellView view;
                // No value leaves the cell empty, which keeps "not set" apart from the red cross
                // of false.
                if (value.isUndefined() || value.isNull())
                    return view;
                // True is the green check; any other value the red cross.
                view.kind = report::CellKind::Boolean;
                view.flag = value.isBool() && value.toBool();
                view.centred = true;
                return view;
            },
            {}, true),
        wlNamedColumn("category"),
        wlColumn(
            "branchNames", std::nullopt,
            [](const QJsonObject &, const QJsonValue &value) {
                return report::textCell(value.toString());
            },
            {}, false),
        [] {
            AutoReportColumn edit = wlAction("islemler", "edit", "web_form_duzenle");
            // A blank heading, as the icon and its tooltip speak for the column.
            edit.title = QStringLiteral(" ");
            return edit;
        }(),
        [] {
            AutoReportColumn web = wlAction("webSayfasi", "language", "web_form_sayfasi");
            web.title = QStringLiteral(" ");
            return web;
        }(),
    };
}

void CrmWebFormlari::openDesigner(std::optional<QJsonObject> row)
{
    std::optional<core::ServerRecord> form;
    // The class name goes into a copy, before fromJson() reads it, and the caller's row stays as
    // it was. Without a row `form` stays empty, which means a new form.
    if (row) {
        QJsonObject record = *row;
        record.insert(QStringLiteral("__className"), QStringLiteral("CrmWebFormTemplate"));
        form = core::ServerRecord::fromJson(record);
    }
    const QPointer<CrmWebFormlari> self(this);
    // The coroutine takes its data as parameters, since captures would not outlive the temporary
    // lambda. `page` is tested before opening and once more after the wait, because it may be
    // destroyed while the designer is open.
    core::fireAndForget(
        [](QPointer<CrmWebFormlari> page, std::optional<core::ServerRecord> form,
           widget::BranchNotifier *branches) -> QCoro::Task<> {
            if (!page)
                co_return;
            core::PageOptions options;
            // Only a new form gets its title here.
            if (!form)
                options.title = Lang::txt(QStringLiteral("yeni_form"));
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(
                new WebFormOlusturDuzenle(std::move(form), branches), page.data(), options);
            co_await std::move(opened);
            // Saved or not, the list is read again.
            if (page)
                page->refresh();
        }(self, std::move(form), m_branches),
        "web form designer");
}

bool CrmWebFormlari::openPublicPage(const QJsonObject &row)
{
    // There may be no current account; its number is then passed as an empty string and
    // webFormPublicAddress() decides what that means.
    const auto &account = core::AppContext::instance().currentAccount;
    const WebFormAddress address = webFormPublicAddress(
        core::SettingController::configuredWebFormRootUrl(),
        account ? account->accountNo : QString(), row.value(QStringLiteral("objectId")).toString());
    // The address carries either a url or the language key of the reason, which is shown as it
    // comes.
    if (!address.ok()) {
        core::MessageDialog::show(Lang::txt(address.errorKey));
        return false;
    }
    // A well-formed address can still fail to open, so this case has its own message and also
    // returns false.
    if (!widget::UrlLauncher::open(address.url)) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("web_form_acilamadi")));
        return false;
    }
    return true;
}

} // namespace crm
