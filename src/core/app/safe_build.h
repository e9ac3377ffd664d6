#pragma once

#include "core/module/app_module.h"

#include <QString>
#include <functional>

class QWidget;

namespace core {

//! Evaluates a contribution's `isHide` while the shell paints. A predicate that throws is
//! logged with `what` and hides its item instead of taking the window down.
bool safeIsHidden(const Predicate &predicate, const QString &what);

//! Calls a contribution's builder; one that throws (or returns nothing) is logged with `what`
//! and gives nullptr, so the caller shows its place empty.
QWidget *safeBuild(const std::function<QWidget *()> &builder, const QString &what);

} // namespace core
