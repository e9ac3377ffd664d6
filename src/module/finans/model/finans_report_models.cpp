/*
 * Adds up server amounts and translates a report model into the finance queries. finansReportArgs
 * first reads the model into a FinansReportArgs; the query builders then copy from that, so the
 * model is read in one place. Unset dates stay unset until a builder decides how to send them.
 */
#include "module/finans/model/finans_report_models.h"

#include "report/model/core_report_model.h"

#include <QJsonValue>
#include <QRegularExpression>

namespace finans {

// The value is read completely before the total is touched, so a refused amount leaves the total
// as it was. Texts such as "+5", ".5", "1e3" and "1.234,56" fail the pattern and are refused.
bool addServerAmount(core::Money &total, const QJsonValue &amount)
{
    std::optional<core::Money> value;
    if (amount.isDouble()) {
        value = core::Money::fromDouble(amount.toDouble());
    } else if (amount.isString()) {
        // The server writes numbers as plain decimal texts ("1250.5", "-7"); nothing else counts.
        static const QRegularExpression plain(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
        const QString text = amount.toString().trimmed();
        if (plain.match(text).hasMatch())
            value = core::Money::fromDouble(text.toDouble());
    }
    if (!value)
        return false;
    total += *value;
    return true;
}

FinansReportArgs finansReportArgs(const report::CoreReportModel &model)
{
    FinansReportArgs args;
    // A model without a branch gives an empty text, the same as for gender below.
    args.branch = model.getBranch().value_or(QString());
    if (model.startDate)
        args.startDate = report::CoreReportModel::isoText(*model.startDate);
    if (model.endDate)
        args.endDate = report::CoreReportModel::isoText(*model.endDate);
    args.window.limit = int(model.limit);
    args.window.skip = int(model.skip);
    // Any order other than "az", an empty one included, means descending.
    args.ascending = model.orderFilter == QLatin1String("az");
    args.gender = model.getGender().value_or(QString());
    args.staffId = model.createdUserId;
    return args;
}

GelirGiderQuery gelirGiderQueryFor(const GelirGiderFilterModel &filter,
                                   const FinansReportArgs &args)
{
    GelirGiderQuery query;
    query.startDate = args.startDate;
    query.endDate = args.endDate;
    // A filter that is not set goes out as an empty id, here and for the two bank filters.
    query.kasaId = filter.kasa ? filter.kasa->objectId() : QString();
    query.bankaId = filter.banka ? filter.banka->objectId() : QString();
    query.bankaHesapId = filter.bankaHesap ? filter.bankaHesap->objectId() : QString();
    query.staffId = args.staffId;
    query.yon = filter.yon;
    query.source = filter.source;
    query.extraKaynak = filter.extraKaynak;
    query.branch = args.branch;
    query.ascending = args.ascending;
    query.window = args.window;
    return query;
}

BranchPage branchPageFor(const FinansReportArgs &args)
{
    return BranchPage{args.branch, args.window};
}

DatedBranchPage datedBranchPageFor(const FinansReportArgs &args)
{
    return DatedBranchPage{args.branch, args.startDate, args.endDate, args.window, args.ascending};
}

SalesQuery salesQueryFor(const FinansReportArgs &args)
{
    // The values are matched by position. The first four are all QString, so swapping two of them
    // would still compile and send the wrong filter.
    return SalesQuery{args.branch,
                      args.staffId,
                      args.startDate.value_or(QString()),
                      args.endDate.value_or(QString()),
                      args.window,
                      args.ascending};
}

} // namespace finans
