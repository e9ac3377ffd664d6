/*
 * Turns one value of a report row into what its cell shows on screen, or into plain text for the
 * export. Both paths ask the page's own builder first and otherwise go by the value's kind, which
 * is looked up in the "__schemaData" list that the row itself carries. References are flattened by
 * `referenceFields` for both, so screen and export list the same fields in the same order. Nothing
 * is remembered between calls, so each cell searches its row's schema anew.
 */
#include "report/column/auto_report_column.h"

#include "core/i18n/lang.h"
#include "core/model/json_value_text.h"
#include "template/template.h"

#include <QJsonArray>

namespace report {

namespace {

const QString kDatePattern = QStringLiteral("dd-MM-yyyy HH:mm");

// These columns are recognised by name, before the schema's kind is considered.
bool isAvatarColumn(const QString &name)
{
    return name == QLatin1String("avatar") || name == QLatin1String("avatarUrl") ||
           name == QLatin1String("profileAvatar");
}

QString pointerTable(const std::optional<QJsonObject> &entry)
{
    if (!entry)
        return {};
    // A missing level reads as an empty object, so an entry without a pointer or table gives an
    // empty text, which matches none of the special tables.
    return entry->value(QLatin1String("pointer"))
        .toObject()
        .value(QLatin1String("table"))
        .toString();
}

// A JSON value as the text a cell shows (core::jsonValueText); `nullText` stands for null, a
// missing value is empty.
QString cellText(const QJsonValue &value, const QString &nullText)
{
    return value.isUndefined() ? QString() : core::jsonValueText(value, nullText);
}

QString dateText(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return {};
    // `getDate` reports a text it can't read by throwing; the catch keeps one odd value from
    // ending the painting or the export.
    try {
        return tmpl::Template::getDate(value, kDatePattern);
    } catch (const std::exception &) {
        // Not an ISO-8601 text: shown as it came.
        return cellText(value, QString());
    }
}

} // namespace

AutoReportColumn AutoReportColumn::named(QString name)
{
    AutoReportColumn column;
    column.name = std::move(name);
    return column;
}

QString AutoReportColumn::headerText() const
{
    // A title that is set but empty still counts as a title, which gives a column without header
    // text; only an unset one leads to the translation.
    if (title)
        return *title;
    // A key made from data ("h_" + column name): each report's catalogue brings its own.
    const QString headerKey = QLatin1String("h_") + name;
    return core::Lang::txt(headerKey);
}

std::optional<QJsonObject> AutoReportColumn::schemaEntry(const QJsonObject &row,
                                                         const QString &name)
{
    const QJsonValue schema = row.value(QLatin1String("__schemaData"));
    if (!schema.isArray())
        return std::nullopt;
    // The first entry with the name wins. An element that is no object reads as an empty one and
    // matches no named column.
    for (const QJsonValue element : schema.toArray()) {
        const QJsonObject entry = element.toObject();
        if (entry.value(QLatin1String("name")).toString() == name)
            return entry;
    }
    return std::nullopt;
}

QString AutoReportColumn::kindOf(const std::optional<QJsonObject> &entry)
{
    if (!entry)
        return QStringLiteral("string");
    const QJsonValue type = entry->value(QLatin1String("type"));
    // A missing type, or one that is not a text, counts as "string", so such a value is still
    // shown as text.
    return type.isString() ? type.toString() : QStringLiteral("string");
}

QList<QPair<QString, QJsonValue>> AutoReportColumn::referenceFields(const QString &className,
                                                                    const QJsonValue &value)
{
    // The object model's form: class name, identifier, creation and update times, then the
    // fields; the identity and schema keys are dropped afterwards.
    static const QStringList dropped{QStringLiteral("objectId"),    QStringLiteral("_objectId"),
                                     QStringLiteral("__objectId"),  QStringLiteral("className"),
                                     QStringLiteral("__className"), QStringLiteral("__schemaData")};
    QList<QPair<QString, QJsonValue>> fields;
    if (!value.isObject())
        return fields; // an identifier text leaves only class name and identifier
    const QJsonObject object = value.toObject();
    // The two times are placed first because the object iterates in key order. {"branch": "X",
    // "createdAt": t, "objectId": "1"} gives createdAt, then branch, and the identifier is
    // dropped.
    for (const char *key : {"createdAt", "updatedAt"}) {
        const QJsonValue time = object.value(QLatin1String(key));
        if (!time.isUndefined())
            fields.append({QLatin1String(key), time});
    }
    Q_UNUSED(className);
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        // The times were added above and would appear twice without this test.
        if (dropped.contains(it.key()) || it.key() == QLatin1String("createdAt") ||
            it.key() == QLatin1String("updatedAt"))
            continue;
        fields.append({it.key(), it.value()});
    }
    return fields;
}

RowReader AutoReportColumn::rowReader(const QJsonObject &row)
{
    // The row is captured by value, so the reader stays usable after the caller's row is gone. A
    // column really named like `kFullRowKey` can't be read through it, and an absent key gives an
    // undefined value.
    return
        [row](const QString &key) { return key == kFullRowKey ? QJsonValue(row) : row.value(key); };
}

QString AutoReportColumn::itemValue(const QString &columnName, const QJsonObject &row,
                                    const QJsonValue &value) const
{
    // The schema is searched for the name passed in, whereas `itemGenerate` and `defaultView` use
    // the column's own name.
    const std::optional<QJsonObject> entry = schemaEntry(row, columnName);
    if (valueBuilder)
        return valueBuilder(rowReader(row), value);

    const QString kind = kindOf(entry);
    if (kind == QLatin1String("pointer")) {
        const QString table = pointerTable(entry);
        if (table == QLatin1String("_User"))
            return {};
        if (table == QLatin1String("Branch2"))
            return value.toObject().value(QLatin1String("branchName")).toString();
        const auto fields = referenceFields(table, value);
        if (fields.isEmpty())
            return {};
        // A lone null field leaves the text empty; only among several fields does a null become a
        // dash. {"name": "A", "note": null} gives "A, -", while {"note": null} gives nothing.
        if (fields.size() == 1)
            return cellText(fields.first().second, QString());
        QStringList texts;
        for (const auto &field : fields)
            texts.append(cellText(field.second, QStringLiteral("-")));
        return texts.join(QStringLiteral(", "));
    }
    if (kind == QLatin1String("boolean")) {
        // Tested here because `cellText` would turn a missing value into an empty text, and a
        // boolean column writes "null" for it.
        if (value.isUndefined() || value.isNull())
            return QStringLiteral("null");
        return cellText(value, QStringLiteral("null"));
    }
    if (kind == QLatin1String("date"))
        return dateText(value);
    return cellText(value, QString());
}

QWidget *AutoReportColumn::itemGenerate(QWidget *context, const QJsonObject &row,
                                        const QJsonValue &value, int rowIndex) const
{
    // Null tells the caller to render `defaultView` instead.
    if (!widgetBuilder)
        return nullptr;
    return widgetBuilder(context, rowReader(row), rowIndex, value, schemaEntry(row, name));
}

CellView AutoReportColumn::defaultView(const QJsonObject &row, const QJsonValue &value) const
{
    // The page's builder runs before the test for missing values, so it must cope with undefined
    // and null itself.
    if (viewBuilder)
        return viewBuilder(row, value);
    CellView view;
    if (value.isUndefined() || value.isNull())
        return view;
    const std::optional<QJsonObject> entry = schemaEntry(row, name);

    if (isAvatarColumn(name)) {
        // A text is taken as the picture's address, with no name. A value that is neither a text
        // nor a pointer object leaves this block and is shown by its kind.
        if (value.isString()) {
            view.kind = CellKind::Avatar;
            view.avatar.url = value.toString();
            return view;
        }
        const QJsonObject object = value.toObject();
        if (object.value(QLatin1String("__type")).toString() == QLatin1String("Pointer")) {
            view.kind = CellKind::Avatar;
            view.avatar.nameSurname = object.value(QLatin1String("nameSurname")).toString();
            view.avatar.url = object.value(QLatin1String("avatarUrl")).toString();
            view.avatar.isWoman = object.value(QLatin1String("isWoman")).toBool(false);
            return view;
        }
    }

    const QString kind = kindOf(entry);
    if (kind == QLatin1String("pointer")) {
        const QString table = pointerTable(entry);
        if (table == QLatin1String("_User"))
            return view;
        if (table == QLatin1String("Branch")) {
            view.kind = CellKind::Text;
            // The branch may arrive as a plain text or as an object; an object without
            // "branchName" gives a text cell with nothing in it.
            view.text = value.isString()
                            ? value.toString()
                            : value.toObject().value(QLatin1String("branchName")).toString();
            return view;
        }
        const auto fields = referenceFields(table, value);
        // A reference sent as a bare identifier text has no fields either, so its cell stays empty
        // rather than showing the identifier.
        if (fields.isEmpty())
            return view;
        if (fields.size() == 1) {
            view.kind = CellKind::Text;
            view.text = cellText(fields.first().second, QStringLiteral("-"));
            return view;
        }
        view.kind = CellKind::Fields;
        for (const auto &field : fields)
            view.fields.append({field.first, cellText(field.second, QStringLiteral("-"))});
        return view;
    }
    if (kind == QLatin1String("number")) {
        view.kind = CellKind::Number;
        view.text = cellText(value, QString());
        return view;
    }
    if (kind == QLatin1String("boolean")) {
        view.kind = CellKind::Boolean;
        // Only a JSON true counts: the number 1 or the text "true" shows as false. Null never gets
        // here, as it already returned an empty view.
        view.flag = value.isBool() && value.toBool();
        return view;
    }
    if (kind == QLatin1String("date")) {
        view.kind = CellKind::Date;
        view.text = dateText(value);
        return view;
    }
    // Kinds not handled above end here too, so a type this code does not know is shown as text.
    view.kind = CellKind::Text;
    view.text = cellText(value, QString());
    return view;
}

} // namespace report
