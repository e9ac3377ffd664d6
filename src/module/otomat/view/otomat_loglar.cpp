/*
 * Describes the columns of the vending device log and shows them in a report page. The functions
 * logStatusIcon and logAvatar decide what a row means; the delegate paints from them and the
 * column texts for the export use them too, so screen and export follow one rule. Most columns get
 * a pair of builders from logColumn, one for the screen and one for the export. The constructor
 * sets the report model, mounts the report and then attaches the picture store and the delegate to
 * its table, in that order, because each step needs the one before.
 */
#include "module/otomat/view/otomat_loglar.h"

#include "core/i18n/lang.h"
#include "module/otomat/otomat_constants.h"
#include "report/column/cell_builders.h"
#include "report/model/core_report_model.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "report/view/report_cell_delegate.h"
#include "report/view/report_table_view.h"
#include "template/template.h"
#include "widget/display/display_components.h"
#include "widget/display/visible_avatar_store.h"

#include <QHeaderView>
#include <QPainter>

namespace otomat {

namespace {

using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

// These two names tie three places together: the fields read from a row, the columns, and the
// cells the delegate takes over.
const QString kStatusColumn = QStringLiteral("status");
const QString kAvatarColumn = QStringLiteral("avatar");
const QColor kLogOk(0x2e, 0x7d, 0x32);
const QColor kLogFailed(0xc6, 0x28, 0x28);
constexpr int kLogIconSide = 22;
//! Rows tall enough for the member's picture.
constexpr int kLogRowHeight = 44;

// The full date on one line, for the export and for the tooltip of the two-line cell.
QString logDateText(const QJsonValue &value)
{
    return report::dateOrEmpty(value, QStringLiteral("dd-MM-yyyy HH:mm:ss"));
}

// A line without a price stays blank, while a price of 0 still goes through the money format: "no
// price" and "free" remain distinguishable.
QString logPriceText(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return {};
    return tmpl::Template::toMoney(value);
}

//! The fields of a row that a cell reads, from either reader the report hands a column.
using LogFields = std::function<QJsonValue(const QString &key)>;

// Rebuilds a two-field row so that logStatusIcon decides here as well. A "sale" with status
// "timeout" gives the words for a timeout; a "load" with status "ok" gives an empty text, just as
// its cell shows no sign.
QString logStatusText(const LogFields &row)
{
    const QJsonObject line{{QStringLiteral("type"), row(QStringLiteral("type"))},
                           {kStatusColumn, row(kStatusColumn)}};
    return logStatusIcon(line) == LogStatusIcon::None
               ? QString()
               : logStatusKeys().text(report::valueText(row(kStatusColumn)));
}

// Goes through logAvatar, so a row whose picture cell stays blank also exports a blank.
QString logAvatarText(const LogFields &row)
{
    const std::optional<QJsonObject> avatar = logAvatar({{kAvatarColumn, row(kAvatarColumn)}});
    return avatar ? avatar->value(QStringLiteral("uname")).toString() : QString();
}

//! A column whose cell and export show `text` of the row; centred unless `leading`.
AutoReportColumn logColumn(const char *name, TableSize width,
                           std::function<QString(const LogFields &row, const QJsonValue &)> text,
                           bool leading = false, bool leftToRight = false)
{
    // The same `text` function feeds both builders. It reads other fields of the row through
    // LogFields, because the screen hands over a JSON object and the export a row reader; the two
    // lambdas below bridge that difference.
    AutoReportColumn column = AutoReportColumn::named(QString::fromLatin1(name));
    column.width = width;
    // A column with no fixed width, such as errorMessage with its 0, takes 200 on mobile; the
    // others keep their normal width there.
    column.mobileWidth = width.width > 0 ? width : TableSize(200);
    column.align = leading ? (Qt::AlignVCenter | Qt::AlignLeading) : Qt::AlignCenter;
    column.viewBuilder = [text, leading, leftToRight](const QJsonObject &row,
                                                      const QJsonValue &value) {
        CellView view;
        view.kind = CellKind::Text;
        view.text = text([&row](const QString &key) { return row.value(key); }, value);
        view.centred = !leading;
        view.leftToRight = leftToRight;
        // The whole of a text cut short at the column's end.
        view.toolTip = view.text;
        return view;
    };
    column.valueBuilder = [text](const report::RowReader &row, const QJsonValue &value) {
        return text(row, value);
    };
    return column;
}

// For columns that show their own value and need nothing else from the row.
AutoReportColumn logPlainColumn(const char *name, TableSize width)
{
    return logColumn(name, width, [](const LogFields &, const QJsonValue &value) {
        return report::valueText(value);
    });
}

//! Paints the status sign and the member's picture from the row; the other cells as the report
//! paints them.
class OtomatLogCellDelegate final : public report::ReportCellDelegate
{
public:
    // Takes a function from column index to name instead of fixed indexes, so the special cells
    // are found wherever their columns stand. The store may be null; then the initials are drawn.
    OtomatLogCellDelegate(std::function<QString(int)> columnName,
                          widget::VisibleAvatarStore *avatars, QObject *parent)
        : report::ReportCellDelegate(parent)
        , m_columnName(std::move(columnName))
        , m_avatars(avatars)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QString name = m_columnName(index.column());
        if (name != kStatusColumn && name != kAvatarColumn) {
            report::ReportCellDelegate::paint(painter, option, index);
            return;
        }
        // The base paint is skipped for these two columns, so the item background has to be drawn
        // here first.
        paintItemBackground(painter, option, index);
        const QJsonObject row = index.data(report::ReportRowModel::RowRole).toJsonObject();
        // The painter is shared with the other cells: clip, pen, brush and font set below must not
        // reach the next one.
        painter->save();
        painter->setClipRect(option.rect);
        painter->setRenderHint(QPainter::Antialiasing);
        if (name == kStatusColumn)
            paintStatus(painter, option.rect, row);
        else
            paintAvatar(painter, option, row);
        painter->restore();
    }

private:
    void paintStatus(QPainter *painter, const QRect &cell, const QJsonObject &row) const
    {
        const LogStatusIcon sign = logStatusIcon(row);
        if (sign == LogStatusIcon::None)
            return;
        const bool ok = sign == LogStatusIcon::Ok;
        const QPixmap glyph =
            iconPixmap(ok ? QStringLiteral("check_circle") : QStringLiteral("warning"),
                       ok ? kLogOk : kLogFailed, kLogIconSide);
        // Half the side is taken off the cell's centre: with a side of 22 the glyph starts 11
        // pixels left of and above it.
        painter->drawPixmap(QRect(cell.center() - QPoint(kLogIconSide / 2, kLogIconSide / 2),
                                  QSize(kLogIconSide, kLogIconSide)),
                            glyph);
    }

    void paintAvatar(QPainter *painter, const QStyleOptionViewItem &option,
                     const QJsonObject &row) const
    {
        const std::optional<QJsonObject> avatar = logAvatar(row);
        if (!avatar)
            return;
        // The picture shrinks with the row and keeps 4 pixels free in height: 32 in a row of 44,
        // but 26 in a row of 30.
        const int side = qMin(OtomatLoglar::kAvatarSide, option.rect.height() - 4);
        // QRect::center() rounds down for even sizes, which the + 1 makes up for. In a cell 50
        // wide starting at 0 the centre is 24, so a side of 32 starts at 24 - 16 + 1 = 9 and ends
        // at 40, leaving 9 pixels on both sides.
        const QRect circle(option.rect.center().x() - side / 2 + 1,
                           option.rect.center().y() - side / 2 + 1, side, side);
        const QString stored = avatar->value(QStringLiteral("avatarUrl")).toString();
        const QPixmap *photo = m_avatars ? m_avatars->picture(stored) : nullptr;
        if (photo) {
            // Measured in logical pixels: a picture of 64 device pixels at a ratio of 2 counts as
            // 32, so it stays centred on a high-density screen.
            const QSize shown = photo->deviceIndependentSize().toSize();
            painter->drawPixmap(circle.center().x() - shown.width() / 2 + 1,
                                circle.center().y() - shown.height() / 2 + 1, *photo);
            return;
        }
        // While the picture loads, and without one: the initials on the member's colour.
        painter->setPen(Qt::NoPen);
        painter->setBrush(
            widget::SAvatar::accentColor(avatar->value(QStringLiteral("isWoman")).toBool(false)));
        painter->drawEllipse(circle);
        QFont initials = option.font;
        // Two fifths of the circle, at least 8 pixels: a side of 32 gives 12.
        initials.setPixelSize(qMax(8, side * 2 / 5));
        initials.setBold(true);
        painter->setFont(initials);
        painter->setPen(Qt::white);
        painter->drawText(
            circle, int(Qt::AlignCenter),
            widget::SAvatar::initialsOf(avatar->value(QStringLiteral("uname")).toString()));
    }

    std::function<QString(int)> m_columnName;
    // A guarded pointer, because the delegate belongs to the table and the store to the page, and
    // neither owns the other.
    QPointer<widget::VisibleAvatarStore> m_avatars;
};

} // namespace

const core::ValueKeys &logTypeKeys()
{
    // Built once on the first call and shared after that, so callers may keep the reference.
    static const core::ValueKeys table{
        QStringLiteral("otomat: log type"),
        {{QStringLiteral("sale"), QStringLiteral("otomat_log_satis")},
         {QStringLiteral("getBalance"), QStringLiteral("otomat_log_bakiye_sorgusu")},
         {QStringLiteral("load"), QStringLiteral("otomat_log_urun_yukleme")},
         {QStringLiteral("unload"), QStringLiteral("otomat_log_urun_cikarma")},
         {QStringLiteral("deviceRestart"), QStringLiteral("otomat_log_yeniden_baslama")}}};
    return table;
}

const core::ValueKeys &logStatusKeys()
{
    static const core::ValueKeys table{
        QStringLiteral("otomat: log status"),
        {{QStringLiteral("ok"), QStringLiteral("otomat_log_basarili")},
         {QStringLiteral("error"), QStringLiteral("otomat_log_hata")},
         {QStringLiteral("timeout"), QStringLiteral("otomat_log_zaman_asimi")}}};
    return table;
}

LogStatusIcon logStatusIcon(const QJsonObject &row)
{
    // The comparison is exact and case-sensitive. A row without a type reads as an empty string
    // and gets no sign, whatever its status says.
    const QString type = row.value(QStringLiteral("type")).toString();
    if (type != u"sale" && type != u"getBalance")
        return LogStatusIcon::None;
    return row.value(kStatusColumn).toString() == u"ok" ? LogStatusIcon::Ok : LogStatusIcon::Failed;
}

std::optional<QJsonObject> logAvatar(const QJsonObject &row)
{
    // The field is checked for being an object first, so a bare id or null in its place counts as
    // no member. The name is required too, since the initials and the export text come from it.
    const QJsonValue value = row.value(kAvatarColumn);
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject avatar = value.toObject();
    if (avatar.value(QStringLiteral("uname")).toString().isEmpty())
        return std::nullopt;
    return avatar;
}

QList<AutoReportColumn> otomatLogColumns()
{
    // The status and the avatar are painted by the page's delegate; their texts are for the
    // export and the printout.
    AutoReportColumn status =
        logColumn("status", TableSize(50),
                  [](const LogFields &row, const QJsonValue &) { return logStatusText(row); });
    status.title = QString();
    // Replaces only the screen builder that logColumn set; the export builder stays, so the cell
    // is empty for the base delegate while the export still gets its words.
    status.viewBuilder = [](const QJsonObject &, const QJsonValue &) { return CellView(); };
    AutoReportColumn avatar =
        logColumn("avatar", TableSize(50),
                  [](const LogFields &row, const QJsonValue &) { return logAvatarText(row); });
    avatar.title = QStringLiteral(" ");
    // As for the status: the picture is painted, the name is exported.
    avatar.viewBuilder = [](const QJsonObject &, const QJsonValue &) { return CellView(); };
    AutoReportColumn createdAt = logColumn(
        "createdAt", TableSize(120),
        [](const LogFields &, const QJsonValue &value) { return logDateText(value); }, false, true);
    // The day above the time: the two do not fit the column's width on one line.
    createdAt.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        // Only the screen cell is split: "05-03-2024" above "14:07:09". The export keeps the
        // builder from logColumn and writes both on one line, as the tooltip does.
        CellView view = report::textCell(report::dateOrEmpty(value, QStringLiteral("dd-MM-yyyy")));
        view.detail = report::dateOrEmpty(value, QStringLiteral("HH:mm:ss"));
        view.centred = true;
        view.leftToRight = true;
        view.toolTip = logDateText(value);
        return view;
    };
    // Among these, errorMessage alone has no fixed width and starts at the leading edge, since its
    // text can be long. The date and the price are forced left to right, so their digits and signs
    // keep their order in a right-to-left language.
    return {
        status,
        avatar,
        createdAt,
        logPlainColumn("uname", TableSize(150)),
        logPlainColumn("devicename", TableSize(150)),
        logPlainColumn("raf", TableSize(80)),
        logPlainColumn("productName", TableSize(130)),
        logColumn(
            "productPrice", TableSize(100),
            [](const LogFields &, const QJsonValue &value) { return logPriceText(value); }, false,
            true),
        logPlainColumn("eer", TableSize(140)),
        logColumn(
            "errorMessage", TableSize(0, 120),
            [](const LogFields &, const QJsonValue &value) { return report::valueText(value); },
            true),
        logColumn("type", TableSize(140),
                  [](const LogFields &, const QJsonValue &value) {
                      // The type goes out translated in both places, because logColumn uses this
                      // text for the cell and the export alike.
                      return logTypeKeys().text(report::valueText(value));
                  }),
        logPlainColumn("title", TableSize(140)),
    };
}

OtomatLoglar::OtomatLoglar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("otomatLoglar"));
    report::CoreReportModel::Params params;
    params.gelecekTarihSecimi = false;
    // The log is the caller's branches' as the server reads them: a branch choice would narrow
    // nothing.
    params.showBranch = false;
    params.reportName = core::Lang::txt(QStringLiteral("otomat_loglari"));
    // Set before mount(): model() returns this pointer and would hand out null until then.
    m_model = std::make_shared<report::CoreReportModel>(params);

    report::CoreAutoReportPage *page = mount(this);
    report::ReportTableView *table = page->table();
    // Made for the same side as the delegate's circle; the page owns it as its parent.
    m_avatars = new widget::VisibleAvatarStore(kAvatarSide, this);
    const QPointer<OtomatLoglar> self(this);
    // Answers with an empty name when the page or its report is gone, or the index has no column.
    // The delegate then paints the cell like any other text cell.
    const auto columnName = [self](int index) {
        if (!self || !self->reportPage())
            return QString();
        return self->reportPage()->columnName(index).value_or(QString());
    };
    // Tells the store which picture a row needs. A row without a usable avatar answers with an
    // empty address.
    m_avatars->showRowsOf(table, [](const QModelIndex &index) {
        const std::optional<QJsonObject> avatar =
            logAvatar(index.data(report::ReportRowModel::RowRole).toJsonObject());
        return avatar ? avatar->value(QStringLiteral("avatarUrl")).toString() : QString();
    });
    // Qt's setItemDelegate does not take ownership, so the table is passed as the delegate's
    // parent too.
    table->setItemDelegate(new OtomatLogCellDelegate(columnName, m_avatars, table));
    // The rows must be at least 36 high for the picture to reach its full side of 32, given the 4
    // pixels the delegate leaves free.
    table->verticalHeader()->setDefaultSectionSize(kLogRowHeight);
}

QStringList OtomatLoglar::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-otomatLoglari")};
}

QCoro::Task<core::RestResult> OtomatLoglar::sOnQuery(report::ReportModelPtr model)
{
    // The paging and the date range come from the model on every query, so a changed date filter
    // needs no state in this class.
    return m_api.otomatLog(int(model->limit), int(model->skip), model->startDate, model->endDate);
}

QWidget *createOtomatLoglar(QWidget *parent)
{
    return new OtomatLoglar(parent);
}

} // namespace otomat
