#pragma once

// Every page of a list loaded in turn: the special codes and the templates come 20 at a time,
// and the pages want all of them (the lists, their figures and the code drop-down).

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <functional>
#include <memory>

namespace evraktakip {

//! The page size the special-code and template lists are asked in.
inline constexpr int kPageSize = 20;

//! The records of the latest completed load, removed ones included, in the server's order.
struct LoadedRecords
{
    QList<QJsonObject> all;
    //! Counts the loads started; only the latest one replaces `all`.
    quint64 started = 0;
};

//! One page of the list: limit, skip.
using PageCall = std::function<QCoro::Task<core::RestResult>(int limit, int skip)>;

//! Asks for pages of `kPageSize` until one comes back short, then, when no later load started
//! meanwhile, keeps every record in `into` and answers the records that are not removed as the
//! reply's "results". A failed page fails the whole load (it throws as the page's call does, or
//! answers its failure) and leaves `into` as it was.
QCoro::Task<core::RestResult> loadEveryPage(PageCall page, std::shared_ptr<LoadedRecords> into);

} // namespace evraktakip
