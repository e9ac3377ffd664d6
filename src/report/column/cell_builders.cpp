/*
 * Builds the cells and header cells that reports share. The header builders look up the catalogue
 * text, and the cell builders all start from `textCell` and then set their own fields, so a change
 * to `textCell` reaches every one of them.
 */
#include "report/column/cell_builders.h"

#include "core/i18n/lang.h"
#include "template/theme/theme_access.h"

#include <QFont>

namespace report {

ReportHeaderCell headerCell(const char *key, bool centred)
{
    ReportHeaderCell cell;
    cell.text = core::Lang::txt(QString::fromUtf8(key));
    cell.centred = centred;
    return cell;
}

ReportHeaderCell alignedHeaderCell(const char *key, bool centred)
{
    ReportHeaderCell cell = headerCell(key, centred);
    // A centred header leaves `align` unset, so whatever default the header cell has applies.
    if (!centred)
        cell.align = Qt::AlignLeading | Qt::AlignVCenter;
    return cell;
}

QList<ReportHeaderCell> headerCells(const QStringList &keys, bool centred)
{
    QList<ReportHeaderCell> cells;
    cells.reserve(keys.size());
    // Fields not named here keep their defaults, just as in `headerCell`.
    for (const QString &key : keys)
        cells.append({.text = core::Lang::txt(key), .centred = centred});
    return cells;
}

QList<ReportHeaderCell> headerCells(std::initializer_list<const char *> keys, bool centred)
{
    QList<ReportHeaderCell> cells;
    cells.reserve(qsizetype(keys.size()));
    for (const char *key : keys)
        cells.append(headerCell(key, centred));
    return cells;
}

CellView textCell(QString text, bool centred)
{
    CellView view;
    view.kind = CellKind::Text;
    view.text = std::move(text);
    view.centred = centred;
    return view;
}

CellView textOrEmptyCell(QString text, bool centred)
{
    CellView view = textCell(std::move(text), centred);
    // The view's text is tested, not the parameter, which was moved from a line earlier.
    if (view.text.isEmpty())
        view.kind = CellKind::Empty;
    return view;
}

CellView badgeCell(QString text, const QColor &colour)
{
    // A badge is always centred; the same colour serves its text and its tint.
    CellView view = textCell(std::move(text), true);
    view.badge = true;
    view.colour = colour;
    return view;
}

CellView linkCell(QString text)
{
    CellView view = textCell(std::move(text), true);
    view.colour = tmpl::getColors().primary;
    view.weight = QFont::Medium;
    return view;
}

CellView detailCell(QString text, QString detail)
{
    // The first line is made small even when `detail` is empty.
    CellView view = textCell(std::move(text), true);
    view.detail = std::move(detail);
    view.detailColour = QColor(0x75, 0x75, 0x75);
    view.small = true;
    return view;
}

} // namespace report
