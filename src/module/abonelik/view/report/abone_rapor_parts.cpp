/*
 * Holds the building blocks of the membership report pages. A page describes its table once as a
 * list of Column; headerCells, columnWidths and rowCells each walk that list in order, so position
 * i means the same column in all three. The cell helpers turn row values into CellView, and mount
 * connects a page with its branch source and its tap handler. openMember is where such a tap
 * usually ends, while the option and checklist helpers fill the filters.
 */
#include "module/abonelik/view/report/abone_rapor_parts.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "page/manager.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "report/view/report_table_view.h"
#include "template/template.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace abonelik::rapor {

using core::Lang;
using report::CellKind;
using report::CellView;

QList<report::ReportHeaderCell> headerCells(const QList<Column> &columns)
{
    QList<report::ReportHeaderCell> cells;
    for (const Column &column : columns) {
        report::ReportHeaderCell cell{.text = column.header, .centred = column.centred};
        // Weight is set explicitly in both directions, so a column with boldHeader false gets a
        // normal header rather than whatever the table would choose.
        QFont font;
        font.setBold(column.boldHeader);
        cell.style = font;
        cells.append(cell);
    }
    return cells;
}

QList<report::TableSize> columnWidths(const QList<Column> &columns, bool wide)
{
    QList<report::TableSize> widths;
    for (const Column &column : columns)
        widths.append(wide ? column.wide : column.narrow);
    return widths;
}

QList<CellView> rowCells(const QList<Column> &columns, const QJsonObject &row)
{
    QList<CellView> cells;
    cells.reserve(columns.size());
    // Each column must have its cell function set: calling an empty std::function throws
    // std::bad_function_call.
    for (const Column &column : columns)
        cells.append(column.cell(row));
    return cells;
}

CellView textCell(QString text, bool centred)
{
    CellView view;
    view.kind = text.isEmpty() ? CellKind::Empty : CellKind::Text;
    // Turkish names and the server's wording keep their own order in a right-to-left window
    // ("10 Ders" is not shown as "Ders 10").
    view.leftToRight = !text.isEmpty() && !text.isRightToLeft();
    // A narrow column cuts a long text: the whole of it shows on hover.
    view.toolTip = text;
    // The text is moved away here, so the emptiness test, the direction test and the tooltip copy
    // above have to come first.
    view.text = std::move(text);
    view.centred = centred;
    return view;
}

// Colour is the only sign of a link, and nothing here reacts to a tap. The page's press must apply
// the same id test as the caller used for `linked`, or a blue name would do nothing.
CellView linkCell(QString name, bool linked)
{
    CellView view;
    view.kind = CellKind::Text;
    view.leftToRight = !name.isEmpty() && !name.isRightToLeft();
    view.text = std::move(name);
    view.colour = linked ? QColor(0x21, 0x96, 0xf3) : QColor(0x9e, 0x9e, 0x9e);
    return view;
}

CellView avatarCell(const QString &name, const QString &avatarUrl, bool isWoman)
{
    CellView view;
    view.kind = CellKind::Avatar;
    view.centred = true;
    view.avatar.url = avatarUrl;
    view.avatar.isWoman = isWoman;
    // The first letters of the first two words; "?" without a name.
    for (const QString &part : name.split(u' ', Qt::SkipEmptyParts)) {
        // "Ali Can Demir" gives "AC": the loop stops at two letters. SkipEmptyParts drops the gaps
        // of double spaces, so each part has a first character and at(0) is valid.
        view.initials += part.at(0).toUpper();
        if (view.initials.size() == 2)
            break;
    }
    if (view.initials.isEmpty())
        view.initials = QStringLiteral("?");
    return view;
}

CellView memberLinkCell(const QJsonObject &row)
{
    // A missing, null or non-text name falls back to the "bilinmiyor" text; an empty text is kept
    // as it is.
    const QJsonValue name = row.value(QStringLiteral("customername"));
    return linkCell(name.isString() ? name.toString() : Lang::txt(QStringLiteral("bilinmiyor")),
                    !row.value(QStringLiteral("userId")).toString().isEmpty());
}

void openMember(QWidget *context, const QString &userId, const QString &name)
{
    // The row of a sale or movement without a member ends here, so callers can pass the id through
    // unchecked.
    if (!context || userId.isEmpty())
        return;
    const QString title =
        core::Manager::isNarrowWindow(context) ? Lang::txt(QStringLiteral("profil_sayfasi")) : name;
    // The lambda captures nothing and takes its values as parameters. Parameters are copied into
    // the coroutine frame, whereas captures would die with the temporary lambda while the profile
    // page is still open.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id, QString title) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, title);
            co_await std::move(opened);
        }(QPointer<QWidget>(context), userId, title),
        "membership report member profile");
}

QList<report::CoreReportCheckItem> packageChecklist(const QJsonArray &records)
{
    QList<report::CoreReportCheckItem> items;
    for (const QJsonValue &value : records) {
        // An entry that is not an object becomes an empty one, has no id and is skipped below.
        const QJsonObject record = value.toObject();
        const QString id = record.value(QStringLiteral("objectId")).toString();
        if (id.isEmpty())
            continue;
        QString label = record.value(QStringLiteral("name")).toString();
        const QJsonValue branch = record.value(QStringLiteral("branch"));
        const QString branchName = branch.toObject().value(QStringLiteral("branchName")).toString();
        // A package "Pilates" with the branch name "Merkez" is labelled "Pilates (Merkez)";
        // without a branch name the label stays "Pilates".
        if (branch.isObject() && !branchName.isEmpty())
            label += QStringLiteral(" (") + branchName + u')';
        items.append({id, label, false});
    }
    return items;
}

QList<widget::SDropDownModel> queryTypeOptions(const QString &allKey)
{
    // The first text of each pair is the value that goes into the query and must stay
    // untranslated; just the label follows the language.
    return {{QStringLiteral("hepsi"), Lang::txt(allKey)},
            {QStringLiteral("abonelik"), Lang::txt(QStringLiteral("abonelikler"))},
            {QStringLiteral("seans"), Lang::txt(QStringLiteral("seanslar"))}};
}

QList<widget::SDropDownModel> numberOptions(const QString &suffixKey, bool withAll)
{
    QList<widget::SDropDownModel> options;
    // Room for 365 numbers and the optional "hepsi" entry.
    options.reserve(366);
    if (withAll)
        options.append({QStringLiteral("hepsi"), Lang::txt(QStringLiteral("hepsi"))});
    const QString suffix = Lang::txt(suffixKey);
    // The value is the bare number and the label adds the suffix, so value "30" reads "30"
    // followed by the translated text. Callers can convert the value back with toInt, which fails
    // for "hepsi".
    for (int n = 1; n <= 365; ++n)
        options.append({QString::number(n), QString::number(n) + u' ' + suffix});
    return options;
}

void mount(QWidget *host, report::Report &page, widget::BranchNotifier *branches,
           std::function<void(const QJsonObject &row, int column)> press)
{
    // Set before the page is mounted, so the page has its branches when it is laid out. A null
    // notifier falls back to the branch module's own.
    page.setBranchSource(branches ? branches : branch::branchNotifier());
    page.mount(host)->onCellPressed(host, std::move(press));
}

} // namespace abonelik::rapor
