/*
 * Shows exercise plan templates in a report table and lets the user open, copy and create them;
 * one flag, m_mobile, selects between the custom and the mobile list. sColumns() and sOnQuery()
 * supply the table's columns and rows, and the cell delegate paints the name, unset values and
 * copy icons itself. A click passes through eventFilter(), which notes its position, and then
 * cellPressed(), which opens the template or a copy dialog. When the editor or a dialog closes,
 * the list is refreshed.
 */
#include "module/antreman/view/report/egzersiz_sablon_rapor.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/antreman/antreman_constants.h"
#include "module/antreman/model/plan_rules.h"
#include "module/antreman/view/page/antreman_plan_duzenle.h"
#include "report/column/cell_builders.h"
#include "report/view/report_cell_delegate.h"
#include "report/view/report_table_view.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/display/page_parts.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace antreman {

namespace {

using report::AutoReportColumn;
using report::CellKind;
using report::CellView;

// Both strings tie separate places together: the columns write the translated text of the first
// and the delegate recognises it by comparison, while the second names the icon column for
// sColumns(), paint() and cellPressed().
const QString kSecimsiz = QStringLiteral("secimsiz");
const QString kIslem = QStringLiteral("islem");

// Brings a value stored as number or string to one text form: 3 and "3" both give "3". Other
// kinds, such as a boolean or null, give an empty text, which sColumns() treats as missing.
QString esStored(const QJsonValue &value)
{
    if (value.isDouble())
        return QString::number(value.toInteger());
    return value.toString();
}

// Makes a column from a single text function, used for both the painted cell and the column's
// value, so the two cannot differ. On mobile the width is the minimum where one is given: the name
// column (0, 200) gets 200, a column of 120 without minimum stays 120.
AutoReportColumn esColumn(const QString &name, double width, std::optional<double> minimum,
                          Qt::Alignment align, std::function<QString(const QJsonObject &)> text)
{
    AutoReportColumn column = AutoReportColumn::named(name);
    column.width = widget::TableSize(width, minimum);
    column.mobileWidth = widget::TableSize(minimum ? *minimum : width);
    column.align = align;
    column.viewBuilder = [text](const QJsonObject &row, const QJsonValue &) {
        return report::textCell(text(row));
    };
    // The text function needs the whole row, not just this column's value, so the row is fetched
    // under its own key.
    column.valueBuilder = [text](const report::RowReader &row, const QJsonValue &) {
        return text(row(report::kFullRowKey).toObject());
    };
    return column;
}

// The name in the primary colour (it opens the template), "secimsiz" in bold red, and the row's
// copy icons; every other cell as the report paints it.
class SablonCellDelegate final : public report::ReportCellDelegate
{
public:
    // The delegate receives column numbers from the view and asks columnName for the name behind
    // each, so it does not depend on the column order.
    SablonCellDelegate(std::function<QString(int)> columnName, bool mobile, QObject *parent)
        : report::ReportCellDelegate(parent)
        , m_columnName(std::move(columnName))
        , m_mobile(mobile)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QString name = m_columnName(index.column());
        const CellView view = index.data(report::ReportRowModel::CellViewRole).value<CellView>();
        // Unset values are recognised by their shown text, so this must be the same translation
        // that sColumns() puts into the cell.
        const bool unset = view.text == core::Lang::txt(kSecimsiz);
        if (name != kIslem && name != QStringLiteral("name") && !unset) {
            report::ReportCellDelegate::paint(painter, option, index);
            return;
        }
        // The base paint() is skipped from here on, so selection and row background have to be
        // drawn first or the cell would lack them.
        paintItemBackground(painter, option, index);
        const tmpl::ColorScheme &colors = tmpl::getColors();
        painter->save();
        if (name == kIslem) {
            // The icon is rendered at the screen's pixel ratio so that it stays sharp on
            // high-density displays.
            const qreal ratio = option.widget ? option.widget->devicePixelRatioF() : 1.0;
            const QStringList icons = m_mobile ? QStringList{QStringLiteral("content_copy")}
                                               : QStringList{QStringLiteral("content_copy"),
                                                             QStringLiteral("mobile_screen_share")};
            // Each icon gets an equal share: a cell 120 wide with two icons gives 60 each.
            // cellPressed() splits the cell the same way to tell which icon was hit, so both must
            // change together.
            const int share = option.rect.width() / int(icons.size());
            for (int i = 0; i < icons.size(); ++i) {
                int x = option.rect.left() + i * share;
                // Mirrors the order for right-to-left layouts. QRect::right() is left + width - 1,
                // hence the + 1: for left 0, width 120 and share 60, icon 0 starts at 119 - 60 + 1
                // = 60 and icon 1 at 0.
                if (option.direction == Qt::RightToLeft)
                    x = option.rect.right() - (i + 1) * share + 1;
                const QRect box(x, option.rect.top(), share, option.rect.height());
                painter->drawPixmap(
                    QRect(box.center() - QPoint(10, 10), QSize(20, 20)),
                    tmpl::MaterialIcon::pixmap(icons.at(i), colors.primary, 20, ratio));
            }
        } else {
            QFont font = option.font;
            font.setBold(true);
            painter->setFont(font);
            // Red takes precedence, so an unset text stands out in whichever column it appears.
            painter->setPen(unset ? QColor(0xd3, 0x2f, 0x2f) : colors.primary);
            const Qt::Alignment align = name == QStringLiteral("name")
                                            ? (Qt::AlignVCenter | Qt::AlignLeading)
                                            : Qt::AlignCenter;
            // The 8 pixels of padding on either side make the 16 taken off the width when the text
            // is shortened.
            painter->drawText(
                option.rect.adjusted(8, 0, -8, 0), int(align),
                QFontMetrics(font).elidedText(view.text, Qt::ElideRight, option.rect.width() - 16));
        }
        // The view uses one painter for many cells; without restoring it, the bold font and pen
        // would carry over to the next.
        painter->restore();
    }

private:
    std::function<QString(int)> m_columnName;
    // Decides between one icon and two in the last column.
    bool m_mobile;
};

} // namespace

EgzersizSablonRaporu::EgzersizSablonRaporu(bool mobile, QWidget *parent)
    : QWidget(parent)
    , m_mobile(mobile)
{
    setObjectName(mobile ? QStringLiteral("egzersizMobilSablonRaporu")
                         : QStringLiteral("egzersizOzelSablonRaporu"));
    report::CoreReportModel::Params params;
    params.reportName = mobile ? QStringLiteral("egzersiz_mobil_sablon_raporu")
                               : QStringLiteral("egzersiz_ozel_sablon_raporu");
    params.disableTimeSelect = true;
    params.useStandartDate = false;
    // The mobile list's query carries no branch, so it offers no branch selector either.
    params.showBranch = false;
    params.showGenderFilter = false;
    m_model = std::make_shared<report::CoreReportModel>(params);

    report::CoreAutoReportPage *page = mount(this);
    report::ReportTableView *table = page->table();
    QPointer<EgzersizSablonRaporu> self(this);
    // The name lookup goes through a QPointer and yields an empty name when the page is gone or
    // the index has no column; such a cell falls back to the ordinary painting unless its text is
    // the unset mark.
    table->setItemDelegate(new SablonCellDelegate(
        [self](int index) {
            if (!self || !self->reportPage())
                return QString();
            return self->reportPage()->columnName(index).value_or(QString());
        },
        mobile, table));
    // Mouse events of a table arrive at its viewport, not at the table, so the filter has to sit
    // there. It sees each event before the table does, which is why the position is already stored
    // when cellPressed() runs.
    table->viewport()->installEventFilter(this);
    page->onColumnPressed(
        this, [this](const QJsonObject &row, const QString &column) { cellPressed(row, column); });
}

// Joins the module name with "-full" and with the template-editing permission, the same permission
// that sExtraFilters() checks for the create button.
QStringList EgzersizSablonRaporu::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + u'-' + QString(perm::sablonDuzenle)};
}

// Columns are told apart by name elsewhere in this class; their position matters just for the
// titles assigned below.
QList<AutoReportColumn> EgzersizSablonRaporu::sColumns()
{
    const QString unset = core::Lang::txt(kSecimsiz);
    const bool mobile = m_mobile;
    // A level or a goal is a stored code: shown through its table.
    const auto stored = [unset](const char *key, bool markMissing,
                                const core::ValueKeys *keys = nullptr) {
        // The returned function is kept by the column after this method ends, so it captures by
        // value. The key table is held as a bare pointer and therefore has to outlive the columns.
        return [key = QString::fromLatin1(key), unset, markMissing, keys](const QJsonObject &row) {
            const QJsonValue value = row.value(key);
            // Missing, null and empty values are treated alike: marked as unset where markMissing
            // is true, otherwise left blank. Level and goal are marked in the mobile list alone,
            // days per week and gender in both lists.
            if (value.isUndefined() || value.isNull() || esStored(value).isEmpty())
                return markMissing ? unset : QString();
            return keys ? keys->text(esStored(value)) : esStored(value);
        };
    };
    QList<AutoReportColumn> columns{
        esColumn(
            QStringLiteral("name"), 0, 200, Qt::AlignVCenter | Qt::AlignLeading,
            [](const QJsonObject &row) { return row.value(QStringLiteral("name")).toString(); }),
        esColumn(QStringLiteral("seviye"), 120, std::nullopt, Qt::AlignCenter,
                 stored("seviye", mobile, &planLevelKeys())),
        esColumn(QStringLiteral("hedef"), 120, std::nullopt, Qt::AlignCenter,
                 stored("hedef", mobile, &planGoalKeys())),
        esColumn(QStringLiteral("haftadaKacGun"), 120, std::nullopt, Qt::AlignCenter,
                 stored("haftadaKacGun", true)),
        esColumn(QStringLiteral("cinsiyet"), 120, std::nullopt, Qt::AlignCenter,
                 stored("cinsiyet", true)),
        esColumn(kIslem, 120, std::nullopt, Qt::AlignCenter,
                 [](const QJsonObject &) { return QString(); })};
    // Headers are keys of this page; the framework shows a title as it is given.
    const char *titles[] = {"program_adi", "seviye", "hedef", "haftadaKacGun", "cinsiyet"};
    // Titles are matched by position: columns[0], "name", gets "program_adi", and so on for five
    // columns. A column inserted before the icon column needs an entry at the same place in titles
    // and a higher limit here.
    for (int i = 0; i < 5; ++i)
        columns[i].title = core::Lang::txt(QLatin1String(titles[i]));
    // The icon column gets a single space as its title in place of its internal name.
    columns.last().title = QStringLiteral(" ");
    return columns;
}

// Fetches one page of rows: limit and skip come from the report model and are passed on unchanged
// to whichever list this instance shows.
QCoro::Task<core::RestResult> EgzersizSablonRaporu::sOnQuery(report::ReportModelPtr model)
{
    const qint64 limit = model->limit;
    const qint64 skip = model->skip;
    QCoro::Task<core::RestResult> pending =
        m_mobile ? m_list.mobilSablonlar(limit, skip) : m_list.ozelSablonlar(limit, skip);
    co_return co_await std::move(pending);
}

// Adds the create button above the table, or nothing when the permission check reports an error
// for the current account.
QList<QWidget *> EgzersizSablonRaporu::sExtraFilters(report::ReportNotifier &)
{
    if (core::AccountService::yetkiHatasi(QString(kModuleName), QString(perm::sablonDuzenle)))
        return {};
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *button =
        widget::flatButton(core::Lang::txt(m_mobile ? QStringLiteral("yeni_mobil_sablon")
                                                    : QStringLiteral("yeni_ozel_sablon")),
                           colors.primary, colors.onPrimary, nullptr, QStringLiteral("add"));
    button->setObjectName(QStringLiteral("yeniSablon"));
    QPointer<EgzersizSablonRaporu> self(this);
    connect(button, &QPushButton::clicked, this, [self] {
        if (self)
            self->openCreate();
    });
    m_create = button;
    return {button};
}

// Records the position of press and release alike, so that after a click the release point
// remains. The event is passed on, not consumed, and the table still handles it.
bool EgzersizSablonRaporu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
        m_lastPress = static_cast<QMouseEvent *>(event)->position().toPoint();
    return QWidget::eventFilter(watched, event);
}

// Clicks on columns other than the name and the icon column have no effect.
void EgzersizSablonRaporu::cellPressed(const QJsonObject &row, const QString &name)
{
    if (name == QStringLiteral("name")) {
        core::fireAndForget(openTemplate(row.value(QStringLiteral("objectId")).toString()),
                            "template editor");
    } else if (name == kIslem) {
        // The press was told as it was released, over the cell pressed.
        const report::ReportTableView *table = reportPage()->table();
        const QRect cell = table->visualRect(table->indexAt(m_lastPress));
        // The half of the cell decides: for a cell from x = 300 with width 120, a click at 310 is
        // the first icon, a plain copy, and one at 400 the second, a copy to mobile. Right-to-left
        // layouts swap the two, as paint() does. The mobile list has one icon, so there the result
        // stays false.
        bool second = !m_mobile && m_lastPress.x() >= cell.center().x();
        if (table->layoutDirection() == Qt::RightToLeft && !m_mobile)
            second = !second;
        openCopy(row, second);
    }
}

// Refreshes after the editor closes whatever its result was, provided this widget still exists by
// then.
QCoro::Task<> EgzersizSablonRaporu::openTemplate(QString templateId)
{
    QPointer<EgzersizSablonRaporu> self(this);
    QCoro::Task<QVariant> opened =
        core::Manager::openExtrenalPage(SablonPlanDuzenle(templateId), this);
    co_await std::move(opened);
    if (self)
        self->refresh();
}

// open() returns at once, so the clean-up runs in a coroutine that waits for the dialog to finish.
// The returned pointer is good just until then, because the dialog is deleted after closing.
QDialog *EgzersizSablonRaporu::showAndRefresh(QDialog *dialog)
{
    dialog->open();
    QPointer<EgzersizSablonRaporu> self(this);
    // The pointers are passed as parameters, not captured: parameters are copied into the
    // coroutine's frame, while captures would die with this temporary lambda at the first
    // suspension.
    core::fireAndForget(
        [](QPointer<QDialog> dialog, QPointer<EgzersizSablonRaporu> self) -> QCoro::Task<> {
            co_await widget::dialogFinished(dialog.data());
            // The dialog can also be destroyed from elsewhere during the wait, for example with
            // its parent window, so its pointer is checked again.
            if (dialog)
                dialog->deleteLater();
            // However the dialog closed, the list shows what the server now holds.
            if (self)
                self->refresh();
        }(QPointer<QDialog>(dialog), self),
        "template dialog");
    return dialog;
}

// Asks for a name in a dialog and copies the plan under it. The id is read from the row now,
// because the dialog confirms later, when the row reference may no longer be valid.
QDialog *EgzersizSablonRaporu::openCopy(const QJsonObject &row, bool toMobile)
{
    QPointer<EgzersizSablonRaporu> self(this);
    const QString planId = row.value(QStringLiteral("objectId")).toString();
    auto copy = [self, planId, toMobile](QString name) -> QCoro::Task<core::CallOutcome> {
        // With the report gone there is no API object to call through, so the outcome says that
        // the owner is not alive and nothing is sent.
        if (!self)
            co_return core::CallOutcome{.ownerAlive = false, .latest = false};
        AntremanDuzenlemeApi *api = &self->m_edit;
        QCoro::Task<core::CallOutcome> waiting =
            core::awaitCall(self.data(), [api, planId, name, toMobile] {
                // The target is named for a mobile copy alone; for an ordinary copy the argument
                // is left out as nullopt.
                return api->planKopyala(planId, name,
                                        toMobile ? std::optional<QString>(QStringLiteral("mobile"))
                                                 : std::nullopt);
            });
        co_return co_await std::move(waiting);
    };
    return showAndRefresh(new PlanCopyDialog(
        window(),
        toMobile ? QStringLiteral("plani_mobil_sablona_kopyala") : QStringLiteral("plani_kopyala"),
        m_copyName, copy,
        toMobile ? QStringLiteral("plan_mobil_sablonlara_kopyalandi") : QString()));
}

// Opens the dialog for a new template. The body it collects goes to the mobile or the custom
// create call, following the list shown, and showAndRefresh() then brings the new entry into the
// table.
QDialog *EgzersizSablonRaporu::openCreate()
{
    QPointer<EgzersizSablonRaporu> self(this);
    const bool mobile = m_mobile;
    auto create = [self, mobile](core::OrderedJsonObject body) -> QCoro::Task<core::CallOutcome> {
        if (!self)
            co_return core::CallOutcome{.ownerAlive = false, .latest = false};
        AntremanSablonPlanApi *api = &self->m_list;
        QCoro::Task<core::CallOutcome> waiting = core::awaitCall(self.data(), [api, body, mobile] {
            return mobile ? api->createMobilSablonPlan(body) : api->createOzelSablonPlan(body);
        });
        co_return co_await std::move(waiting);
    };
    return showAndRefresh(new PlanTemplateDialog(window(),
                                                 mobile ? QStringLiteral("yeni_mobil_sablon")
                                                        : QStringLiteral("yeni_plan_olustur"),
                                                 m_form, create));
}

// Fixes the flag to false: custom templates, with two copy icons per row.
EgzersizOzelSablonRaporu::EgzersizOzelSablonRaporu(QWidget *parent)
    : EgzersizSablonRaporu(false, parent)
{}

// Fixes the flag to true: mobile templates, with a single copy icon and unset levels and goals
// marked.
EgzersizMobilSablonRaporu::EgzersizMobilSablonRaporu(QWidget *parent)
    : EgzersizSablonRaporu(true, parent)
{}

} // namespace antreman
