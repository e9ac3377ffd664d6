#pragma once

#include "report/view/report_cell_delegate.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QPixmap>
#include <functional>

namespace brinvale {

//! What a log report's cell shows.
enum class LogCellKind {
    Empty,
    Text,    //!< `text`, one line (up to `maxLines`), in `colour` when set
    TwoLine, //!< `text` above `subText` (smaller, grey)
    Badge,   //!< `icon` in `colour` on a circle tinted with it
    Chip,    //!< `icon` and `text` in `colour` on a pill tinted with it
    Icon,    //!< `icon` alone in `colour` (a button, a warning sign)
};

//! One cell of a log report's row, painted by `LogCellDelegate`.
struct LogCell
{
    LogCellKind kind = LogCellKind::Empty;
    QString text{};
    QString subText{};
    QColor colour{}; //!< none: the table's text colour
    QString icon{};  //!< Material icon name
    int maxLines = 1;
    //! Pressing the cell does something (a profile, a dialog): drawn as a link.
    bool action = false;
};

//! The cells of a row, one per column.
using LogCellBuilder = std::function<QList<LogCell>(const QJsonObject &row)>;

//! Paints the log reports' cells from the row itself (the model's `RowRole`): no widget per
//! row, and a cell's texts are made only when it is painted. Mirrored for right-to-left.
class LogCellDelegate : public report::ReportCellDelegate
{
    Q_OBJECT
public:
    explicit LogCellDelegate(LogCellBuilder cells, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    //! The cell of `column` of `row`; empty past the last.
    LogCell cellAt(const QJsonObject &row, int column) const;

private:
    LogCellBuilder m_cells;
};

//! The view's text of a cell (display role, export of the table as text): its texts joined.
QString logCellText(const LogCell &cell);

} // namespace brinvale
