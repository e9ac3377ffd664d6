/*
 * Builds the staff list pages: one page class serves all the kinds, and the kind picks the
 * permission key, the columns and the server call. The constructor prepares the report model and
 * the branch source and then mounts the report, which gets its authorities, columns and rows
 * through the overridden hooks. A press on a cell comes back to the page and either opens a
 * profile or starts the revocation of a verification, which ends by querying the list again. The
 * column helpers turn raw JSON cells into views for the table and, separately, into plain values.
 */
#include "module/brinvale/view/report/staff_list_reports.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "module/brinvale/brinvale_constants.h"
#include "module/brinvale/brinvale_kart_constants.h"
#include "report/model/report_row_model.h"
#include "report/view/report_table_view.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/template_dialogs.h"

#include <QVBoxLayout>

namespace brinvale {

namespace {

using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

QString staffKey(QLatin1StringView code)
{
    return QString(kModuleName) + u'-' + code;
}

// The name is read as Latin-1, so it has to be a plain field name. An absent width or alignment is
// assigned too and replaces whatever `named` had set.
AutoReportColumn staffColumn(const char *name, std::optional<TableSize> width,
                             std::optional<Qt::Alignment> align = std::nullopt)
{
    AutoReportColumn definition = AutoReportColumn::named(QString::fromLatin1(name));
    definition.width = width;
    definition.align = align;
    return definition;
}

AutoReportColumn staffAvatarColumn()
{
    AutoReportColumn avatar = staffColumn("avatar", TableSize(50), Qt::AlignCenter);
    avatar.title = QString();
    // The staff lists send the picture as a plain map, which the default rules do not read.
    avatar.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        // Anything but an object (null, a missing field, a bare string) leaves the view at its
        // defaults.
        CellView view;
        if (!value.isObject())
            return view;
        const QJsonObject map = value.toObject();
        view.kind = CellKind::Avatar;
        view.avatar.url = map.value(QStringLiteral("avatarUrl")).toString();
        // A missing or non-boolean `isWoman` counts as false; the number 1 does too.
        view.avatar.isWoman = map.value(QStringLiteral("isWoman")).toBool(false);
        return view;
    };
    // A picture has no text form, so the cell's value is empty whatever the row holds.
    avatar.valueBuilder = [](const report::RowReader &, const QJsonValue &) { return QString(); };
    return avatar;
}

AutoReportColumn staffVerificationColumn()
{
    // The seal depends on the presence of `adminID`, not on its content: an empty string or 0
    // still shows it, while null or a missing field leaves the cell blank.
    AutoReportColumn seal = staffColumn("adminID", TableSize(100), Qt::AlignCenter);
    seal.title = core::Lang::txt(QStringLiteral("dogrulama"));
    seal.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        CellView view;
        if (value.isUndefined() || value.isNull())
            return view;
        view.kind = CellKind::Boolean;
        view.flag = true;
        return view;
    };
    // Translated here, once: the export reads the cells on a worker thread.
    seal.valueBuilder = [verified = core::Lang::txt(QStringLiteral("dogrulandi"))](
                            const report::RowReader &, const QJsonValue &value) {
        // The same test as in the view builder above; the two must agree, or the text and the seal
        // would contradict each other.
        return value.isUndefined() || value.isNull() ? QString() : verified;
    };
    return seal;
}

// A phone number reads left to right in every language: "+90 532 ..." must not come out as
// "... 532 90+" in a right-to-left table.
AutoReportColumn staffPhoneColumn()
{
    AutoReportColumn phone = staffColumn("gsmNo", TableSize(200), Qt::AlignCenter);
    phone.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        CellView view;
        // A number sent as a JSON number, or an empty string, gives the default view, so the
        // direction mark never stands alone in a cell.
        if (!value.isString() || value.toString().isEmpty())
            return view;
        view.kind = CellKind::Text;
        // U+200E is the invisible left-to-right mark. It makes the view's text one character
        // longer than the stored number: "+90" becomes four characters.
        view.text = QChar(0x200E) + value.toString();
        return view;
    };
    return phone;
}

// Matches the seal's own test, so a press acts just where a seal is drawn.
bool staffIsPresent(const QJsonValue &value)
{
    return !value.isUndefined() && !value.isNull();
}

} // namespace

StaffListPage::StaffListPage(StaffListKind kind, widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("staffList"));
    report::CoreReportModel::Params params;
    // The staff queries take a branch, a limit and a skip but no dates, so a time selection would
    // have no effect.
    params.disableTimeSelect = true;
    params.showMultiBranch = true;
    // The model must exist before `mount`: until this line `model()` hands out a null pointer.
    m_model = std::make_shared<report::CoreReportModel>(params);

    setBranchSource(branches ? branches : branch::branchNotifier());
    report::CoreAutoReportPage *page = mount(this);
    page->onColumnPressed(
        this, [this](const QJsonObject &row, const QString &column) { cellPressed(row, column); });
}

// The switch has no default label, so a compiler that checks enum switches can point out a kind
// added without a key. The empty key at the end is reached only by a value outside the enum.
QString StaffListPage::permissionKey() const
{
    switch (m_kind) {
    case StaffListKind::Adminler:
        return staffKey(kAdminListesi);
    case StaffListKind::Personeller:
    case StaffListKind::PanelYetkileri:
        // The panel users are part of the staff list: no key of their own.
        return staffKey(kPersonelListesi);
    case StaffListKind::Antrenorler:
        return staffKey(kAntrenorListesi);
    case StaffListKind::Kasiyerler:
        return staffKey(kKasiyerListesi);
    case StaffListKind::Apikullanicilari:
        return staffKey(kApiListesi);
    }
    return {};
}

QStringList StaffListPage::sAuthorities()
{
    // The module-wide key comes first, then the list's own. Personeller and PanelYetkileri
    // therefore give the same pair.
    return {QString(kModuleName) + QStringLiteral("-full"), permissionKey()};
}

QList<AutoReportColumn> StaffListPage::sColumns()
{
    // `cellPressed` compares the names "uname" and "adminID"; renaming either column here without
    // changing it there leaves presses on it without effect.
    const AutoReportColumn name = staffColumn("uname", TableSize(0, 200));
    const AutoReportColumn branchName = staffColumn("branchName", TableSize(200), Qt::AlignCenter);
    switch (m_kind) {
    case StaffListKind::Adminler:
        return {staffAvatarColumn(),
                name,
                branchName,
                staffPhoneColumn(),
                staffColumn("email", TableSize(200), Qt::AlignCenter),
                staffVerificationColumn()};
    case StaffListKind::PanelYetkileri:
        return {staffAvatarColumn(), name, AutoReportColumn::named(QStringLiteral("isStaff")),
                AutoReportColumn::named(QStringLiteral("isCoach")), branchName};
    default:
        return {staffAvatarColumn(), name, branchName};
    }
}

QCoro::Task<core::RestResult> StaffListPage::sOnQuery(report::ReportModelPtr model)
{
    // No chosen branch is sent as an empty string.
    const QString branch = model->getBranch().value_or(QString());
    const int limit = int(model->limit);
    const int skip = int(model->skip);
    // Recorded before the call goes out, so `lastQuery` also tells of a query that fails.
    m_lastQuery = {branch, limit, skip};
    switch (m_kind) {
    case StaffListKind::Adminler:
        return m_api.adminler(branch, limit, skip);
    case StaffListKind::Personeller:
        return m_api.personeller(branch, limit, skip);
    case StaffListKind::Antrenorler:
        return m_api.antrenorler(branch, limit, skip);
    case StaffListKind::Kasiyerler:
        return m_api.kasiyerler(branch, limit, skip);
    case StaffListKind::PanelYetkileri:
        return m_api.panelYetkilileri(branch, limit, skip);
    case StaffListKind::Apikullanicilari:
        return m_api.apiler(branch, limit, skip);
    }
    return m_api.personeller(branch, limit, skip);
}

void StaffListPage::cellPressed(const QJsonObject &row, const QString &name)
{
    if (name == QLatin1String("uname"))
        openProfile(row);
    else if (name == QLatin1String("adminID") && m_kind == StaffListKind::Adminler &&
             staffIsPresent(row.value(QStringLiteral("adminID"))))
        core::fireAndForget(revokeVerification(row), "verification revoke");
}

void StaffListPage::openProfile(const QJsonObject &row)
{
    // A missing or non-string id reads as empty, and the press is then ignored.
    const QString objectId = row.value(QStringLiteral("objectId")).toString();
    if (objectId.isEmpty())
        return;
    const QString title = row.value(QStringLiteral("uname")).toString();
    // The lambda captures nothing and takes its values as parameters: these are copied into the
    // coroutine's frame, whereas captures would die with the temporary lambda while the coroutine
    // may still be suspended.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id, QString name) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, name);
            co_await std::move(opened);
        }(this, objectId, title),
        "open staff profile");
}

QCoro::Task<> StaffListPage::revokeVerification(QJsonObject row)
{
    // Checked here and not in `cellPressed`, because this method is public and can be called
    // directly.
    if (!core::AccountService::isAdmin())
        co_return;
    QPointer<StaffListPage> self(this);
    // Left empty: the answer is taken from the awaited bool, not from a callback.
    const std::function<void()> onConfirm;
    QCoro::Task<bool> asked = widget::Template::confirmDialog(this, onConfirm, {});
    const bool confirmed = co_await std::move(asked);
    // The page can be destroyed while the dialog is open, so `self` is tested after each wait
    // before a member is touched.
    if (!self || !confirmed)
        co_return;
    const QString userId = row.value(QStringLiteral("objectId")).toString();
    core::AdminApi *api = &m_adminApi;
    core::LoaderDialogOptions options;
    options.onExec = [api, userId]() { return api->dogrulamaIptal(userId, false); };
    QCoro::Task<bool> loader = core::Manager::loaderDialog(this, options);
    co_await std::move(loader);
    if (!self)
        co_return;
    // Refused or not, the list shows the verification as the server has it now.
    refresh();
}

QWidget *createAdminler(QWidget *parent)
{
    // The null branch source selects the window's branch state, here and in the other factories.
    // Without a parent the caller owns the page.
    return new StaffListPage(StaffListKind::Adminler, nullptr, parent);
}

QWidget *createPersoneller(QWidget *parent)
{
    return new StaffListPage(StaffListKind::Personeller, nullptr, parent);
}

QWidget *createAntrenorler(QWidget *parent)
{
    return new StaffListPage(StaffListKind::Antrenorler, nullptr, parent);
}

QWidget *createKasiyerler(QWidget *parent)
{
    return new StaffListPage(StaffListKind::Kasiyerler, nullptr, parent);
}

QWidget *createPanelYetkileri(QWidget *parent)
{
    return new StaffListPage(StaffListKind::PanelYetkileri, nullptr, parent);
}

QWidget *createApikullanicilari(QWidget *parent)
{
    return new StaffListPage(StaffListKind::Apikullanicilari, nullptr, parent);
}

} // namespace brinvale
