#pragma once

#include "core/model/server_record.h"
#include "report/column/auto_report_column.h"
#include "report/model/report_table_size.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace widget {
class TextController;
}

namespace report {

//! One entry of a report's left check-list filter.
struct CoreReportCheckItem
{
    QString id;    //!< the value sent to the server
    QString label; //!< shown beside the check box
    bool checked = false;

    friend bool operator==(const CoreReportCheckItem &, const CoreReportCheckItem &) = default;
};

//! What a list query sends for its branches: where several are offered (or none) and `several`
//! may be chosen, a compact JSON list of the chosen ids ("[]": every allowed branch); otherwise
//! the current branch's id, none without one.
std::optional<QString> branchQueryValue(const QList<core::ServerRecord> &offered,
                                        const QList<core::ServerRecord> &chosen,
                                        const std::optional<core::ServerRecord> &current,
                                        bool several);

//! The filters, paging and column lists of one report screen, shared by its page, the engine,
//! the filter panel and the export.
//!
//! A plain value: a copy (the export's) carries every field; the two date text controllers and
//! the host's elements and callbacks are shared, not duplicated.
class CoreReportModel
{
public:
    //! The constructor's named parameters, all optional with the model's defaults.
    struct Params
    {
        bool allDateStart = false;
        std::optional<QMargins> bodyPadding;
        QList<core::ServerRecord> brachList;
        bool branchAlwaysFirst = false;
        QString createdUserId;
        QString dateFilter = QStringLiteral("onedate");
        bool disableTimeSelect = false;
        std::optional<QDateTime> endDate;
        std::optional<QMargins> filterPadding;
        bool gelecekTarihSecimi = true;
        bool hiddenPaginate = false;
        bool hideAlanFilteresi = true;
        bool hideAllDateSelect = false;
        bool hideAllSelect = false;
        bool leadingButton = true;
        qint64 limit = 0;
        QString listLimit = QStringLiteral("30");
        std::function<void()> onBranchChange;
        QString orderFilter = QStringLiteral("az");
        std::optional<QString> reportName;
        std::optional<core::ServerRecord> selectedBranch;
        QString selectedMount = QStringLiteral("1");
        bool showBranch = true;
        bool showGenderFilter = false;
        bool showMultiBranch = false;
        bool showOnlySingleTime = false;
        qint64 skip = 0;
        QList<core::ServerRecord> staff;
        std::optional<QDateTime> startDate;
        bool useStandartDate = true;
        bool zeroPadding = false;
    };

    CoreReportModel();
    explicit CoreReportModel(Params params);

    bool zeroPadding = false;
    bool branchAlwaysFirst = false;
    bool autoColumns = false;
    bool columnsInitialized = false;
    bool leftFilterActive = false;
    std::function<void(const CoreReportCheckItem &)> onLeftFilterChange;
    QList<CoreReportCheckItem> checkItems;
    QString checkItemsSearch;
    QPointer<QWidget> leftFilterContent;
    bool leftFilterOpen = false;
    QStringList selectedColumns;
    QList<AutoReportColumn> visibleColumns;
    QList<AutoReportColumn> allColumns;
    bool includeServerColumns = true;
    QList<AutoReportColumn> fixColumns;
    QList<AutoReportColumn> definedColumns;
    bool showBranch = true;
    bool showMultiBranch = false;
    std::shared_ptr<widget::TextController> startDateText;
    std::shared_ptr<widget::TextController> endDateText;
    bool hideAllDateSelect = false;
    bool allDateStart = false;
    QString gender = QStringLiteral("all");
    bool showGenderFilter = false;
    bool showOnlySingleTime = false;
    bool disableTimeSelect = false;
    bool gelecekTarihSecimi = true;
    qint64 skip = 0;
    qint64 limit = 0;
    QString listLimit = QStringLiteral("30");
    QString orderFilter = QStringLiteral("az");
    bool hiddenPaginate = false;
    bool leadingButton = true;
    QJsonValue detectedCount = QJsonValue(QJsonValue::Null);
    bool useStandartDate = true;
    QString dateFilter = QStringLiteral("onedate");
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    QList<core::ServerRecord> brachList;
    std::optional<core::ServerRecord> selectedBranch;
    QList<core::ServerRecord> selectedBranches;
    QStringList columns;
    QList<core::ServerRecord> staff;
    QString createdUserId;
    QString selectedMount = QStringLiteral("1");
    QPointer<QWidget> bottomWidget;
    bool printActive = false;
    bool hideAllSelect = false;
    bool hideAlanFilteresi = true;
    std::function<QStringList()> printHeader;
    std::function<QStringList(const QJsonObject &row)> printRow;
    std::function<QList<TableSize>()> printWidths;
    std::function<QString()> printTitle;
    std::function<void()> onBranchChange;
    std::optional<QString> reportName;
    //! The server's "sum" of the last query as money text; none when the server sent none.
    std::optional<QString> sum;
    std::optional<QMargins> filterPadding;
    std::optional<QMargins> bodyPadding;

    //! The branch argument of a server query: one identifier, a JSON array text of the ticked
    //! branches in multi-branch mode, or none.
    std::optional<QString> getBranch() const;
    //! The gender filter, none for "all".
    std::optional<QString> getGender() const;
    //! Identifiers of the ticked check-list entries, in list order.
    QStringList getCheckedItemIdList() const;
    //! Turns the left check-list search on with a change callback and, when given, new entries.
    void setLeftFilter(std::function<void(const CoreReportCheckItem &)> onChange,
                       std::optional<QList<CoreReportCheckItem>> items = std::nullopt);
    //! Shows a host's own left filter panel; without one the panel is cleared and closed.
    void setLeftFilterContent(QWidget *child = nullptr);
    //! Stores the four export callbacks and makes export and printing available.
    void setAutoPrinterData(std::function<QString()> title,
                            std::function<QList<TableSize>()> widths,
                            std::function<QStringList()> header,
                            std::function<QStringList(const QJsonObject &row)> row);

    //! The JSON form's 21 keys as an object (Qt orders the keys alphabetically).
    QJsonObject toJson() const;
    //! The JSON form's text with its 21 keys in their documented order.
    QByteArray toJsonText() const;
    //! A new model from a JSON form; none (with `errorText` set) when any value has the wrong
    //! type or a date does not parse: a half-read model is never returned.
    static std::optional<CoreReportModel> fromJson(const QJsonObject &json,
                                                   QString *errorText = nullptr);

    //! The ISO-8601 form in which dates travel: local time, milliseconds, no zone designator.
    static QString isoText(const QDateTime &dateTime);
};

} // namespace report
