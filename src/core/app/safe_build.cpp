/*
 * Runs a contribution's predicate or builder inside a try block, so that an exception becomes a
 * warning in the log and a fallback value instead of reaching the caller.
 */
#include "core/app/safe_build.h"

#include "core/app/startup_hooks.h"

#include <exception>

namespace core {

namespace {

void logFailure(const QString &what, const QString &error)
{
    qCWarning(lcStartup).noquote()
        << QStringLiteral("[Shell] ") + what + QStringLiteral(" failed: ") + error;
}

} // namespace

bool safeIsHidden(const Predicate &predicate, const QString &what)
{
    // An empty std::function would throw when called and so hide the item; no predicate means
    // visible.
    if (!predicate)
        return false;
    try {
        return predicate();
    } catch (const std::exception &e) {
        logFailure(what, QString::fromUtf8(e.what()));
    } catch (...) {
        logFailure(what, QStringLiteral("unknown error"));
    }
    // Reached only after a catch.
    return true;
}

QWidget *safeBuild(const std::function<QWidget *()> &builder, const QString &what)
{
    if (!builder)
        return nullptr;
    try {
        return builder();
    } catch (const std::exception &e) {
        logFailure(what, QString::fromUtf8(e.what()));
    } catch (...) {
        logFailure(what, QStringLiteral("unknown error"));
    }
    return nullptr;
}

} // namespace core
