/*
 * Plugs the notification list into the report framework. The constructor sets up a report model
 * and builds the page, sColumns() supplies three fixed columns, and sOnQuery() turns the model's
 * limit, skip and date range into an API call. In each column the cell on screen and the plain
 * value use the same conversion, so the two agree.
 */
#include "module/notification/view/report/notification_content_report.h"

#include "core/i18n/lang.h"
#include "report/column/cell_builders.h"
#include "report/model/value_text.h"
#include "template/template.h"

#include <QVBoxLayout>

namespace notification {

namespace {

using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

// Gives local wall-clock text without a zone suffix: 12:00 UTC on a machine at UTC+3 ends in
// "T15:00:00.000". A missing or invalid moment becomes JSON null, not an empty text.
QJsonValue reportMoment(const std::optional<QDateTime> &moment)
{
    if (!moment || !moment->isValid())
        return QJsonValue::Null;
    return moment->toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// A plain text column, aligned to the start.
AutoReportColumn textColumn(const char *name, TableSize width)
{
    AutoReportColumn column = AutoReportColumn::named(QString::fromLatin1(name));
    column.width = width;
    column.mobileWidth = width;
    // Anything but a string, such as null or a number, gives an empty cell.
    column.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        return report::textCell(value.isString() ? value.toString() : QString());
    };
    column.valueBuilder = [](const report::RowReader &, const QJsonValue &value) {
        return value.isString() ? value.toString() : QString();
    };
    return column;
}

} // namespace

TumBildirimlerContent::TumBildirimlerContent(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tumBildirimlerContent"));
    report::CoreReportModel::Params params;
    params.reportName = core::Lang::txt(QStringLiteral("tum_bildirimlerim"));
    params.showBranch = false;
    params.useStandartDate = true;
    params.disableTimeSelect = false;
    params.gelecekTarihSecimi = false;
    // The first query covers every date.
    params.allDateStart = true;
    m_model = std::make_shared<report::CoreReportModel>(params);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // This comes after the model is made, because model() returns m_model, which is null until
    // then.
    layout->addWidget(build(this));
}

QString TumBildirimlerContent::dateText(const QJsonValue &value)
{
    return report::dateTimeOrEmpty(value);
}

QList<AutoReportColumn> TumBildirimlerContent::sColumns()
{
    AutoReportColumn created = AutoReportColumn::named(QStringLiteral("createdAt"));
    // Wide enough for "dd-MM-yyyy HH:mm" in the table's font; at 120 the time was cut off.
    created.width = TableSize(150);
    created.mobileWidth = TableSize(150);
    created.align = Qt::AlignCenter;
    created.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
        return report::textCell(dateText(value));
    };
    created.valueBuilder = [](const report::RowReader &, const QJsonValue &value) {
        return dateText(value);
    };
    return {created, textColumn("title", TableSize(250)), textColumn("message", TableSize(0, 300))};
}

QStringList TumBildirimlerContent::sAuthorities()
{
    return {QStringLiteral("free")};
}

QCoro::Task<core::RestResult> TumBildirimlerContent::sOnQuery(report::ReportModelPtr model)
{
    // Recorded before the request is made, so lastQuery() tells what was asked even if the call
    // fails. The model's endDate is stored as "expiryDate". The API call below takes the model's
    // own dates, not these texts.
    m_lastQuery = QJsonObject{{QStringLiteral("limit"), model->limit},
                              {QStringLiteral("skip"), model->skip},
                              {QStringLiteral("startDate"), reportMoment(model->startDate)},
                              {QStringLiteral("expiryDate"), reportMoment(model->endDate)}};
    return m_api.profilTumBildirimlerim(model->limit, model->skip, model->startDate,
                                        model->endDate);
}

} // namespace notification
