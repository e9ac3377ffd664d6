#pragma once

#include "core/app_context.h"

#include <QTemporaryDir>

// Gives each test case an empty application context whose preferences live in a temporary file.
class FreshContext
{
public:
    FreshContext()
    {
        core::AppContext::reset();
        core::AppContext::instance().preferencesPath = m_dir.filePath(QStringLiteral("prefs.ini"));
    }
    ~FreshContext() { core::AppContext::reset(); }

private:
    QTemporaryDir m_dir;
};
