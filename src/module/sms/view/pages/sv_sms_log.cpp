#include "module/sms/view/pages/sv_sms_log.h"

#include "core/i18n/lang.h"
#include "module/sms/view/sms_pages.h"
#include "report/column/cell_builders.h"
#include "report/model/core_report_model.h"
#include "report/model/value_text.h"

namespace sms {

namespace {

using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

AutoReportColumn plainColumn(const char *name, TableSize width)
{
    AutoReportColumn column = AutoReportColumn::named(QString::fromLatin1(name));
    column.width = width;
    // A narrow window keeps the widths; the flexible message takes a fixed room there.
    column.mobileWidth = width.width > 0 ? width : TableSize(220);
    return column;
}

//! A text the server recorded, as the report shows a text, with the whole of it when the
//! pointer rests on a cell that cuts it short.
AutoReportColumn recordedText(const char *name, TableSize width)
{
    AutoReportColumn column = plainColumn(name, width);
    column.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        CellView view;
        view.text = report::valueText(value);
        view.kind = view.text.isEmpty() ? CellKind::Empty : CellKind::Text;
        view.toolTip = view.text;
        return view;
    };
    return column;
}

//! A status as the interface words it, with the whole of it where the cell cuts it short.
AutoReportColumn statusColumn(const char *name, TableSize width)
{
    AutoReportColumn column = plainColumn(name, width);
    column.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        CellView view;
        view.text = smsLogStatusKeys().text(report::valueText(value));
        view.kind = view.text.isEmpty() ? CellKind::Empty : CellKind::Text;
        view.toolTip = view.text;
        return view;
    };
    column.valueBuilder = [](const report::RowReader &, const QJsonValue &value) {
        return smsLogStatusKeys().text(report::valueText(value));
    };
    return column;
}

//! A column whose cell, export and print show `text` of the value, centred.
AutoReportColumn textColumn(const char *name, TableSize width,
                            std::function<QString(const QJsonValue &)> text,
                            bool leftToRight = false)
{
    AutoReportColumn column = plainColumn(name, width);
    column.align = Qt::AlignCenter;
    column.viewBuilder = [text, leftToRight](const QJsonObject &, const QJsonValue &value) {
        CellView view = report::textCell(text(value), true);
        view.leftToRight = leftToRight;
        return view;
    };
    column.valueBuilder = [text](const report::RowReader &, const QJsonValue &value) {
        return text(value);
    };
    return column;
}

//! A count of the sending: its figure, "-" when the server recorded none.
AutoReportColumn countColumn(const char *name)
{
    return textColumn(name, TableSize(80), [](const QJsonValue &value) {
        return report::valueText(value, QStringLiteral("-"));
    });
}

} // namespace

QList<AutoReportColumn> smsLogColumns()
{
    AutoReportColumn createdAt = textColumn(
        "createdAt", TableSize(100),
        [](const QJsonValue &value) { return report::dateTimeOrEmpty(value); }, true);
    // The day above the time: the two do not fit the column's width on one line. Exports and
    // prints keep the one line.
    createdAt.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        CellView view = report::textCell(report::dateOrEmpty(value, QStringLiteral("dd-MM-yyyy")));
        view.detail = report::dateOrEmpty(value, QStringLiteral("HH:mm"));
        view.centred = true;
        view.leftToRight = true;
        view.toolTip = report::dateTimeOrEmpty(value);
        return view;
    };
    return {
        createdAt,
        recordedText("message", TableSize(0, 200)),
        statusColumn("status", TableSize(50)),
        recordedText("result", TableSize(200)),
        countColumn("aliciSayisi"),
        countColumn("messageLength"),
        countColumn("kullanilanKredi"),
    };
}

const core::ValueKeys &smsLogStatusKeys()
{
    static const core::ValueKeys table{
        QStringLiteral("sms: log status"),
        {{QStringLiteral("gonderildi"), QStringLiteral("sms_durum_gonderildi")}}};
    return table;
}

QStringList smsLogAuthorities()
{
    return {QStringLiteral("svsms-full"), QStringLiteral("svsms-smsLog")};
}

SvSmsLog::SvSmsLog(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("svSmsLog"));
    report::CoreReportModel::Params params;
    params.gelecekTarihSecimi = false;
    params.showBranch = false;
    params.reportName = core::Lang::txt(QStringLiteral("sms_loglari"));
    m_model = std::make_shared<report::CoreReportModel>(params);
    mount(this);
}

QCoro::Task<core::RestResult> SvSmsLog::sOnQuery(report::ReportModelPtr model)
{
    return m_api.getLog(int(model->limit), int(model->skip), model->startDate, model->endDate);
}

QWidget *newSvSmsLog()
{
    return new SvSmsLog;
}

} // namespace sms
