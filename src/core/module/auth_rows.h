#pragma once

// A module's permission entries from a table of rows, one rule for every module that lists its
// permissions so.

#include "core/module/app_module.h"

#include <QLatin1StringView>
#include <QList>
#include <span>

namespace core {

//! One row of a module's permission table.
struct CoreAuthRow
{
    QLatin1StringView code;
    bool advanced = false; //!< listed among the advanced permissions
    bool danger = false;   //!< marked with the warning icon
    //! The module among whose permissions the editor shows it; empty: the listing module.
    QLatin1StringView extraModule = {};
};

//! The entries of `rows`, in their order.
inline QList<CoreAuthModel> authorizationsOf(std::span<const CoreAuthRow> rows)
{
    QList<CoreAuthModel> entries;
    entries.reserve(qsizetype(rows.size()));
    for (const CoreAuthRow &row : rows) {
        CoreAuthModel::Options options;
        if (row.advanced)
            options.authGroup = CoreAuthModelGroup::gelismis;
        if (row.danger) {
            options.icon = QStringLiteral("warning");
            options.iconType = CoreAuthIconType::danger;
        }
        if (!row.extraModule.isEmpty())
            options.extraModuleCode = QString(row.extraModule);
        entries.append(CoreAuthModel(QString(row.code), std::move(options)));
    }
    return entries;
}

} // namespace core
