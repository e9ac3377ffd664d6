#pragma once

#include "core/module/app_template.h"

#include <QCoroTask>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace core {

//! Prepares settings, language, templates and the navigation maps, then starts the window.
QCoro::Task<> initApp(std::vector<std::shared_ptr<AppTemplate>> templates,
                      std::function<QCoro::Task<>()> beforeStart, QStringList locales);

} // namespace core
