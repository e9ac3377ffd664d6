/*
 * Turns a report screen's filters and paging into query arguments, and writes and reads their JSON
 * form. `toJsonText` alone decides which values are written and in what order; `toJson` parses
 * that text back, so the two forms carry the same values. `fromJson` goes the other way: a
 * `StrictReader` checks the values on their way into `Params` and keeps the first complaint, and a
 * model is built only when there is none. The setters change fields that belong together in one
 * call.
 */
#include "report/model/core_report_model.h"

#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace report {

namespace {

// A file record is cut down to its type, name and url; a record of another type is written by its
// own `toJson`.
QJsonValue recordJson(const core::ServerRecord &record)
{
    if (record.get(QStringLiteral("__type")).toString() == QLatin1String("File")) {
        return QJsonObject{{QStringLiteral("__type"), QStringLiteral("File")},
                           {QStringLiteral("name"), record.get(QStringLiteral("name"))},
                           {QStringLiteral("url"), record.get(QStringLiteral("url"))}};
    }
    return record.toJson();
}

QJsonArray recordsJson(const QList<core::ServerRecord> &records)
{
    QJsonArray array;
    for (const core::ServerRecord &record : records)
        array.append(recordJson(record));
    return array;
}

// An absent date is written as null, which `StrictReader` reads back as absent.
QJsonValue dateJson(const std::optional<QDateTime> &date)
{
    return date ? QJsonValue(CoreReportModel::isoText(*date)) : QJsonValue(QJsonValue::Null);
}

// A strict reader: the first value of a wrong type stops the read with its reason.
class StrictReader
{
public:
    explicit StrictReader(const QJsonObject &json)
        : m_json(json)
    {}

    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }

    bool boolean(const char *key, bool fallback)
    {
        const QJsonValue value = present(key);
        if (value.isUndefined())
            return fallback;
        // `fail` returns nothing, so the comma operator records the reason and then returns the
        // fallback in one statement. The caller simply reads on and learns of the failure through
        // `failed`.
        if (!value.isBool())
            return fail(key, "a boolean"), fallback;
        return value.toBool();
    }

    qint64 integer(const char *key, qint64 fallback)
    {
        const QJsonValue value = present(key);
        if (value.isUndefined())
            return fallback;
        const double number = value.toDouble();
        if (!value.isDouble() || !std::isfinite(number) || std::trunc(number) != number)
            return fail(key, "a whole number"), fallback;
        return static_cast<qint64>(number);
    }

    QString text(const char *key, const QString &fallback)
    {
        const QJsonValue value = present(key);
        if (value.isUndefined())
            return fallback;
        if (!value.isString())
            return fail(key, "a text"), fallback;
        return value.toString();
    }

    std::optional<QDateTime> date(const char *key)
    {
        const QJsonValue value = present(key);
        if (value.isUndefined())
            return std::nullopt;
        if (!value.isString())
            return fail(key, "an ISO-8601 text"), std::nullopt;
        // A text without a zone, the form `isoText` writes, is read as local time. An empty text
        // does not parse, so it counts as a failure and not as an absent date.
        QDateTime parsed = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        if (!parsed.isValid())
            return fail(key, "an ISO-8601 text"), std::nullopt;
        // A text with "Z" or an offset arrives in that zone; it is converted to the same moment in
        // local time.
        if (parsed.timeSpec() != Qt::LocalTime)
            parsed = parsed.toLocalTime();
        return parsed;
    }

    QList<core::ServerRecord> records(const char *key, const QString &className)
    {
        const QJsonValue value = present(key);
        if (value.isUndefined())
            return {};
        if (!value.isArray())
            return fail(key, "a list of objects"), QList<core::ServerRecord>();
        QList<core::ServerRecord> list;
        for (const QJsonValue element : value.toArray()) {
            // One element that is no object, null included, fails the whole list; it is not
            // skipped.
            if (!element.isObject())
                return fail(key, "a list of objects"), QList<core::ServerRecord>();
            list.append(record(element.toObject(), className));
        }
        return list;
    }

    std::optional<core::ServerRecord> object(const char *key, const QString &className)
    {
        const QJsonValue value = present(key);
        if (value.isUndefined())
            return std::nullopt;
        if (!value.isObject())
            return fail(key, "an object"), std::nullopt;
        return record(value.toObject(), className);
    }

private:
    // Missing and null both read as absent.
    QJsonValue present(const char *key) const
    {
        const QJsonValue value = m_json.value(QLatin1String(key));
        // `value` already gives undefined for a missing key, so folding null into it leaves the
        // readers above a single test for both cases.
        return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
    }

    static core::ServerRecord record(QJsonObject fields, const QString &className)
    {
        // The class is the one the caller names, so a "__className" in the JSON is dropped.
        // `fields` is a copy, which leaves the source object as it was.
        fields.remove(QStringLiteral("__className"));
        return core::ServerRecord(className, std::move(fields));
    }

    void fail(const char *key, const char *expected)
    {
        // Reading goes on after a failure, so a later one must not replace the first. With both
        // "skip" and "limit" set to texts, the error is: "skip" must be a whole number.
        if (m_error.isEmpty())
            m_error = QStringLiteral("\"%1\" must be %2")
                          .arg(QLatin1String(key), QLatin1String(expected));
    }

    // A reference, not a copy: the object must outlive the reader.
    const QJsonObject &m_json;
    QString m_error;
};

} // namespace

CoreReportModel::CoreReportModel()
    : CoreReportModel(Params{})
{}

// `p` is taken by value so that its texts, lists and callbacks can be moved into the fields. A
// model built here gets two date text controllers of its own, whereas a copy of a model shares
// them with its source. Fields without a counterpart in `Params`, such as `gender`, `checkItems`
// and `printActive`, start from the defaults in their declarations.
CoreReportModel::CoreReportModel(Params p)
    : zeroPadding(p.zeroPadding)
    , branchAlwaysFirst(p.branchAlwaysFirst)
    , showBranch(p.showBranch)
    , showMultiBranch(p.showMultiBranch)
    , startDateText(std::make_shared<widget::TextController>())
    , endDateText(std::make_shared<widget::TextController>())
    , hideAllDateSelect(p.hideAllDateSelect)
    , allDateStart(p.allDateStart)
    , showGenderFilter(p.showGenderFilter)
    , showOnlySingleTime(p.showOnlySingleTime)
    , disableTimeSelect(p.disableTimeSelect)
    , gelecekTarihSecimi(p.gelecekTarihSecimi)
    , skip(p.skip)
    , limit(p.limit)
    , listLimit(std::move(p.listLimit))
    , orderFilter(std::move(p.orderFilter))
    , hiddenPaginate(p.hiddenPaginate)
    , leadingButton(p.leadingButton)
    , useStandartDate(p.useStandartDate)
    , dateFilter(std::move(p.dateFilter))
    , startDate(std::move(p.startDate))
    , endDate(std::move(p.endDate))
    , brachList(std::move(p.brachList))
    , selectedBranch(std::move(p.selectedBranch))
    , staff(std::move(p.staff))
    , createdUserId(std::move(p.createdUserId))
    , selectedMount(std::move(p.selectedMount))
    , hideAllSelect(p.hideAllSelect)
    , hideAlanFilteresi(p.hideAlanFilteresi)
    , onBranchChange(std::move(p.onBranchChange))
    , reportName(std::move(p.reportName))
    , filterPadding(p.filterPadding)
    , bodyPadding(p.bodyPadding)
{}

std::optional<QString> branchQueryValue(const QList<core::ServerRecord> &offered,
                                        const QList<core::ServerRecord> &chosen,
                                        const std::optional<core::ServerRecord> &current,
                                        bool several)
{
    // With exactly one branch offered there is nothing to choose between, so even with `several`
    // set the query falls through to `current`.
    if (offered.size() != 1 && several) {
        QJsonArray ids;
        for (const core::ServerRecord &branch : chosen) {
            // Chosen records without an id are left out: ids "a", "" and "b" give ["a","b"]. If
            // none has an id, the result is the same "[]" as for no choice at all.
            if (!branch.objectId().isEmpty())
                ids.append(branch.objectId());
        }
        return QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact));
    }
    if (!current)
        return std::nullopt;
    return current->objectId();
}

std::optional<QString> CoreReportModel::getBranch() const
{
    return branchQueryValue(brachList, selectedBranches, selectedBranch, showMultiBranch);
}

std::optional<QString> CoreReportModel::getGender() const
{
    // Only this exact text means no filter; another value, an empty one included, is passed on as
    // it is.
    if (gender == QLatin1String("all"))
        return std::nullopt;
    return gender;
}

QStringList CoreReportModel::getCheckedItemIdList() const
{
    QStringList ids;
    for (const CoreReportCheckItem &item : checkItems) {
        if (item.checked)
            ids.append(item.id);
    }
    return ids;
}

void CoreReportModel::setLeftFilter(std::function<void(const CoreReportCheckItem &)> onChange,
                                    std::optional<QList<CoreReportCheckItem>> items)
{
    leftFilterActive = true;
    onLeftFilterChange = std::move(onChange);
    // Without `items` the present entries and their ticks stay; an empty list, by contrast,
    // removes them.
    if (items)
        checkItems = std::move(*items);
}

void CoreReportModel::setLeftFilterContent(QWidget *child)
{
    // The `QPointer` takes no ownership and becomes null by itself when the widget is destroyed.
    leftFilterContent = child;
    leftFilterOpen = child != nullptr;
}

void CoreReportModel::setAutoPrinterData(std::function<QString()> title,
                                         std::function<QList<TableSize>()> widths,
                                         std::function<QStringList()> header,
                                         std::function<QStringList(const QJsonObject &)> row)
{
    printTitle = std::move(title);
    printWidths = std::move(widths);
    printHeader = std::move(header);
    printRow = std::move(row);
    // This flag is part of the JSON form but the four callbacks are not, so a model from
    // `fromJson` can have it set while its callbacks are still empty.
    printActive = true;
}

QString CoreReportModel::isoText(const QDateTime &dateTime)
{
    // The text names no zone, so the time must be local before it is formatted;
    // `StrictReader::date` relies on this when it reads the text as local time. The milliseconds
    // take three digits, as in 09:07:02.004.
    return dateTime.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QJsonObject CoreReportModel::toJson() const
{
    return QJsonDocument::fromJson(toJsonText()).object();
}

QByteArray CoreReportModel::toJsonText() const
{
    // QJsonObject sorts its keys, so the documented order is written piece by piece.
    const auto valueText = [](const QJsonValue &value) {
        // `QJsonDocument` holds only an array or an object, so a single value is wrapped in an
        // array and the brackets are cut off again: true becomes "[true]", and the four characters
        // from index 1 are "true".
        QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        return text.mid(1, text.size() - 2);
    };
    // The order of this list is the order of the text. A new key needs its reader in `fromJson`
    // too, or it is lost on the way back. "detectedCount" is written as a fixed null and is not
    // read there.
    const QList<QPair<const char *, QJsonValue>> entries{
        {"showOnlySingleTime", showOnlySingleTime},
        {"disableTimeSelect", disableTimeSelect},
        {"gelecekTarihSecimi", gelecekTarihSecimi},
        {"skip", skip},
        {"limit", limit},
        {"listLimit", listLimit},
        {"orderFilter", orderFilter},
        {"showBranch", showBranch},
        {"hiddenPaginate", hiddenPaginate},
        {"leadingButton", leadingButton},
        {"detectedCount", QJsonValue(QJsonValue::Null)},
        {"useStandartDate", useStandartDate},
        {"dateFilter", dateFilter},
        {"startDate", dateJson(startDate)},
        {"endDate", dateJson(endDate)},
        {"brachList", recordsJson(brachList)},
        {"selectedBranch",
         selectedBranch ? recordJson(*selectedBranch) : QJsonValue(QJsonValue::Null)},
        {"staff", recordsJson(staff)},
        {"createdUserId", createdUserId},
        {"selectedMount", selectedMount},
        {"printActive", printActive},
    };
    QByteArray text = "{";
    for (const auto &[key, value] : entries) {
        // The text starts as "{" alone, so a size above 1 means that an entry precedes this one
        // and a comma is due.
        if (text.size() > 1)
            text += ',';
        // Keys are written without escaping, so the list above must hold only plain names without
        // quotes or backslashes.
        text += '"' + QByteArray(key) + "\":" + valueText(value);
    }
    text += '}';
    return text;
}

std::optional<CoreReportModel> CoreReportModel::fromJson(const QJsonObject &json,
                                                         QString *errorText)
{
    // Keys that are not asked for below are ignored, so an unknown key is no error.
    StrictReader read(json);
    Params p;
    p.showOnlySingleTime = read.boolean("showOnlySingleTime", false);
    p.disableTimeSelect = read.boolean("disableTimeSelect", false);
    p.gelecekTarihSecimi = read.boolean("gelecekTarihSecimi", true);
    p.skip = read.integer("skip", 0);
    p.limit = read.integer("limit", 0);
    p.selectedMount = read.text("selectedMount", QStringLiteral("1"));
    // The fallbacks for missing keys are given here and do not come from `Params`: a missing
    // "listLimit" reads as "10", while a model built without JSON starts with "30".
    p.listLimit = read.text("listLimit", QStringLiteral("10"));
    p.orderFilter = read.text("orderFilter", QStringLiteral("az"));
    p.showBranch = read.boolean("showBranch", true);
    p.hiddenPaginate = read.boolean("hiddenPaginate", false);
    p.leadingButton = read.boolean("leadingButton", true);
    p.useStandartDate = read.boolean("useStandartDate", true);
    p.dateFilter = read.text("dateFilter", QStringLiteral("onedate"));
    p.startDate = read.date("startDate");
    p.endDate = read.date("endDate");
    p.brachList = read.records("brachList", QStringLiteral("Branch"));
    p.selectedBranch = read.object("selectedBranch", QStringLiteral("Branch"));
    p.staff = read.records("staff", QStringLiteral("_User"));
    p.createdUserId = read.text("createdUserId", QString());
    const bool printActive = read.boolean("printActive", false);
    // One test after all the reads is enough, because a failed read has only put a fallback into
    // `p`, which is thrown away here. `errorText` is left untouched on success.
    if (read.failed()) {
        if (errorText)
            *errorText = read.error();
        return std::nullopt;
    }
    CoreReportModel model(std::move(p));
    // `Params` has no such member, so the flag is set once the model exists.
    model.printActive = printActive;
    return model;
}

} // namespace report
