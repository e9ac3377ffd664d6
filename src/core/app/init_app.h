#pragma once

#include "core/module/app_template.h"

#include <QCoroTask>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace core {

//! Prepares the helpers, templates, settings, device identifier, language and the start query,
//! builds the navigation maps, then starts the window through `AppContext::startWindow`.
//! Throws when a step fails; the window is then not started.
QCoro::Task<> initApp(std::vector<std::shared_ptr<AppTemplate>> templates,
                      std::function<QCoro::Task<>()> beforeStart, QStringList locales);

//! The platform helpers initialisation starts with (image cache, localisation layer).
QCoro::Task<> initHelperApps();

} // namespace core
