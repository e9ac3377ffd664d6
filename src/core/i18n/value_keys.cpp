/*
 * Finds a stored value by a linear scan and shows its key's text; only the incoming value is
 * trimmed, and the first matching row wins.
 */
#include "core/i18n/value_keys.h"

#include "core/i18n/lang.h"

namespace core {

QString ValueKeys::keyOf(const QString &value) const
{
    const QString trimmed = value.trimmed();
    for (const auto &[stored, key] : keys) {
        if (stored.compare(trimmed, Qt::CaseInsensitive) == 0)
            return key;
    }
    return {};
}

QString ValueKeys::text(const QString &value) const
{
    if (value.trimmed().isEmpty())
        return {};
    const QString key = keyOf(value);
    return key.isEmpty() ? value : Lang::txt(key);
}

} // namespace core
