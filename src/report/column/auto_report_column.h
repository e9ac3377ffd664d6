#pragma once

#include "report/model/report_table_size.h"

#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace report {

//! A function from a key to the row's value under that key.
using RowReader = std::function<QJsonValue(const QString &key)>;

//! The key under which the reader handed to a `widgetBuilder` or a `valueBuilder` answers with
//! the whole row.
inline const QString kFullRowKey = QStringLiteral("get_full_row");

//! How the default view draws one cell; the page's delegate paints by it.
enum class CellKind {
    Empty,   //!< nothing to show (missing value, a "_User" reference, a reference without fields)
    Avatar,  //!< `avatar`: image address, name and gender
    Text,    //!< `text` as it is (strings, "Branch" references, a one-field reference)
    Fields,  //!< `fields`: labelled boxes of a reference with several fields
    Number,  //!< `text` in tabular figures, aligned to the end
    Boolean, //!< `flag`: a green check-circle when true, a red cancel icon otherwise
    Date,    //!< `text`: "dd-MM-yyyy HH:mm" in local time, grey
};

//! What the default view of a cell shows, independent of any widget.
struct CellView
{
    CellKind kind = CellKind::Empty;
    QString text;
    bool flag = false;
    QList<QPair<QString, QString>> fields;
    struct Avatar
    {
        QString url;
        QString nameSurname;
        bool isWoman = false;
    } avatar;
    //! An avatar's initials drawn inside its circle (a picture column too narrow for the name).
    QString initials;
    //! A `Text` cell's second line, in `detailColour` (a note under a date).
    QString detail;
    std::optional<QColor> detailColour;
    //! The text's own colour; for a badge also its tint.
    std::optional<QColor> colour;
    //! Smaller text (a `Text` cell's first line above its detail).
    bool small = false;
    //! A `Text` cell's own type size in pixels (0: the table's); numbers and dates in narrow
    //! columns.
    int pixelSize = 0;
    //! A `Text` cell drawn as a rounded tag tinted with `colour` at 10 %.
    bool badge = false;
    //! The content centred in the cell rather than at its leading edge.
    bool centred = false;
    //! Text that reads left to right in every language (a phone number).
    bool leftToRight = false;
    //! A `Text` cell's bold first line (an amount that stands out).
    bool bold = false;
    //! A material icon's name drawn above a `Text` cell's text in the text's colour (alone when
    //! there is no text: a row action); in a badge it leads the text.
    QString icon;
    //! The icon's size in a badge.
    int iconSize = 18;
    //! Shown when the pointer rests on the cell (the whole of a long message).
    QString toolTip;
    //! A badge drawn with a border in its colour.
    bool bordered = false;
    //! A badge at the cell's trailing edge.
    bool trailing = false;
    //! A `Text` cell's own weight (0: the table's).
    int weight = 0;
};

//! One column of a column report: the row key it shows, its header, its widths and optionally
//! the page's own builders for the cell's view and plain text.
struct AutoReportColumn
{
    using WidgetBuilder =
        std::function<QWidget *(QWidget *context, const RowReader &row, int rowIndex,
                                const QJsonValue &value, const std::optional<QJsonObject> &schema)>;
    using ValueBuilder = std::function<QString(const RowReader &row, const QJsonValue &value)>;

    QString name;
    std::optional<QString> title;
    std::optional<Qt::Alignment> align;
    std::optional<QFont> style;
    std::optional<TableSize> width;
    std::optional<TableSize> mobileWidth;
    WidgetBuilder widgetBuilder;
    ValueBuilder valueBuilder;
    //! The page's own default view of a cell, which the table paints like any other (an
    //! avatar from a map the default rules do not know, a sign for a present value); none: by
    //! the value's kind.
    std::function<CellView(const QJsonObject &row, const QJsonValue &value)> viewBuilder;

    //! A bare definition holding only a name, as the engine makes for server columns.
    static AutoReportColumn named(QString name);

    //! The header text: the title, or the translation of "h_" + name when there is none.
    QString headerText() const;
    TableSize wideWidth() const { return width.value_or(defaultColumnWidth()); }
    TableSize narrowWidth() const { return mobileWidth.value_or(defaultColumnWidth()); }

    //! The plain text of one cell for the export and the printout.
    QString itemValue(const QString &name, const QJsonObject &row, const QJsonValue &value) const;
    //! The cell's view: the page's `widgetBuilder` when set, else the default view by kind
    //! (rendered by the caller from `defaultView`). Returns nullptr without a builder.
    QWidget *itemGenerate(QWidget *context, const QJsonObject &row, const QJsonValue &value,
                          int rowIndex) const;
    //! What the default view shows for a cell (no `widgetBuilder` involved): the page's
    //! `viewBuilder` when set, else the view by the value's kind.
    CellView defaultView(const QJsonObject &row, const QJsonValue &value) const;

    //! The element of the row's "__schemaData" that describes `name`, if any.
    static std::optional<QJsonObject> schemaEntry(const QJsonObject &row, const QString &name);
    //! The kind named by a schema entry: its "type", or "string".
    static QString kindOf(const std::optional<QJsonObject> &entry);
    //! A reference value as the record's JSON without the identity and schema keys, in the
    //! object model's key order.
    static QList<QPair<QString, QJsonValue>> referenceFields(const QString &className,
                                                             const QJsonValue &value);
    //! The reader handed to both builders: a key gives the row's value under it, "get_full_row"
    //! the whole row (the cell on screen and its text in the export read the row alike).
    static RowReader rowReader(const QJsonObject &row);
};

} // namespace report
