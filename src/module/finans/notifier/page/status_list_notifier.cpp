/*
 * Loads a list of records through the replaceable m_load call and filters it by a typed name.
 * init() takes a number from m_loads before it waits, and only a reply whose number is still
 * current may write the records, the error and the loaded flag. search() works on the records
 * already held.
 */
#include "module/finans/notifier/page/status_list_notifier.h"

#include "core/i18n/lang.h"
#include "module/finans/model/kasa_rules.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcFinansStatusList, "stravon.finans.status")

namespace finans {

namespace {

void statusListWarning(const QString &text)
{
    qCWarning(lcFinansStatusList).noquote() << text;
}

} // namespace

StatusListNotifier::StatusListNotifier(QString nameKey, QObject *parent)
    : core::BaseNotifier(parent)
    , m_nameKey(std::move(nameKey))
{}

QCoro::Task<> StatusListNotifier::init()
{
    // The page may close while the reply is awaited; no member is touched again until this pointer
    // is checked.
    QPointer<StatusListNotifier> self = this;
    const quint64 generation = m_loads.next();
    // Loads can overlap: with two running, the first to end leaves 1 here and the loading flag
    // stays on.
    ++m_running;
    setLoadingStatus(true);
    core::RestResult result;
    std::optional<QString> thrown;
    try {
        // An unset m_load throws inside the try, so it ends as a load error.
        QCoro::Task<core::RestResult> pending = m_load();
        result = co_await std::move(pending);
    } catch (const std::exception &error) {
        thrown = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    --m_running;
    if (m_loads.isCurrent(generation)) {
        m_loaded = true;
        if (!thrown && result.success) {
            QList<QJsonObject> records;
            for (const QJsonValue &value : std::as_const(result.results))
                records.append(value.toObject());
            m_all = std::move(records);
            m_loadError.reset();
            // The field still shows the search: the new list is filtered by it as well.
            m_shown = kasa::searchByName(m_all, m_nameKey, m_search);
        } else {
            QString message = thrown ? *thrown : result.messageOr(QString());
            statusListWarning(QStringLiteral("status list: ") + message);
            if (message.trimmed().isEmpty())
                message = core::Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
            m_loadError = message;
        }
    }
    setLoadingStatus(m_running > 0);
}

void StatusListNotifier::search(const QString &text)
{
    m_search = text.toLower();
    m_shown = kasa::searchByName(m_all, m_nameKey, m_search);
    notifyListeners();
}

} // namespace finans
