#include "core/app/start_login.h"

#include "core/app/startup_hooks.h"

#include <QStringList>

namespace core {

std::optional<StartLogin> takeStartLogin()
{
    const char *const names[] = {kStartLoginAccountNoVariable, kStartLoginUsernameVariable,
                                 kStartLoginPasswordVariable};
    QString values[3];
    QStringList missing;
    bool anySet = false;
    for (int i = 0; i < 3; ++i) {
        values[i] = qEnvironmentVariable(names[i]);
        qunsetenv(names[i]);
        // The password is taken as given; the facility code and user name as a login form
        // takes them, without surrounding blanks.
        if (i < 2)
            values[i] = values[i].trimmed();
        if (values[i].trimmed().isEmpty())
            missing.append(QString::fromLatin1(names[i]));
        else
            anySet = true;
    }
    if (!missing.isEmpty()) {
        if (anySet)
            qCWarning(lcStartup).noquote()
                << QStringLiteral("[Signin] start login ignored, not set: ") +
                       missing.join(QStringLiteral(", "));
        return std::nullopt;
    }
    return StartLogin{values[0], values[1], values[2]};
}

} // namespace core
