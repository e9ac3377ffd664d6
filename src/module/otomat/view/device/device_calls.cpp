#include "module/otomat/view/device/device_calls.h"

#include "core/api/api_request.h"
#include "core/async/awaited_call.h"
#include "shell/api_error_widget.h"
#include "widget/display/busy_spinner.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QStackedWidget>
#include <QVBoxLayout>
#include <optional>

namespace otomat {

QString recordText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    return QString();
}

QCoro::Task<core::RestResult> functionResult(QCoro::Task<QJsonValue> call)
{
    std::optional<QString> refusal;
    QJsonValue value;
    try {
        value = co_await std::move(call);
    } catch (const core::ApiException &error) {
        refusal = error.message();
    }
    if (refusal)
        co_return core::RestResult::failure(*refusal);
    core::RestResult result = core::RestResult::ok();
    result.result = value;
    co_return result;
}

OfferedChoice::OfferedChoice(QWidget *owner, const QString &labelKey, const QString &objectName,
                             QString errorName)
    : m_errorName(std::move(errorName))
{
    const QPointer<QWidget> guard(owner);
    m_box = new widget::SParseDropDown(
        {}, labelKey,
        [guard, this](std::optional<core::ServerRecord> record) {
            if (guard)
                m_chosen = std::move(record);
        },
        {.hepsiEkle = false, .useBorder = true}, owner);
    m_box->setObjectName(objectName);
}

OfferedChoice::~OfferedChoice()
{
    // A reply that comes after the page is gone is dropped.
    m_loads.invalidate();
}

void OfferedChoice::choose(std::optional<core::ServerRecord> record)
{
    m_chosen = std::move(record);
    m_box->setSelected(m_chosen);
}

void OfferedChoice::show(std::optional<core::ServerRecord> chosen)
{
    m_chosen = chosen;
    m_box->rebuild(m_records, std::move(chosen));
}

std::optional<core::ServerRecord> OfferedChoice::recordWithId(const QString &id) const
{
    if (id.isEmpty())
        return std::nullopt;
    for (const core::ServerRecord &record : m_records) {
        if (record.objectId() == id)
            return record;
    }
    return std::nullopt;
}

QCoro::Task<std::optional<bool>>
OfferedChoice::fetch(QWidget *page, OfferedChoice *choice,
                     std::function<QCoro::Task<core::RestResult>()> call, QVBoxLayout *errorColumn,
                     std::function<void()> retry)
{
    const QPointer<QWidget> owner(page);
    if (!owner)
        co_return std::nullopt;
    const quint64 number = choice->m_loads.next();
    QCoro::Task<core::CallOutcome> pending =
        core::awaitLatestCall(owner, choice->m_loads, number, std::move(call));
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.latest || !owner)
        co_return std::nullopt;
    if (choice->m_error) {
        choice->m_error->deleteLater();
        choice->m_error = nullptr;
    }
    choice->m_records.clear();
    if (outcome.ok()) {
        for (const QJsonObject &record : core::resultObjects(outcome.result.results))
            choice->m_records.append(core::ServerRecord::fromJson(record));
        co_return true;
    }
    // An empty choice would read as "nothing offered": the failure says why.
    auto *error = new shell::ApiErrorWidget(core::RestResult::failure(outcome.failureNotice()),
                                            shell::retryButton([owner, retry] {
                                                if (owner)
                                                    retry();
                                            }));
    error->setObjectName(choice->m_errorName);
    errorColumn->insertWidget(0, error);
    choice->m_error = error;
    co_return false;
}

OfferBody::OfferBody(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_busy = new QWidget;
    (new QVBoxLayout(m_busy))->addWidget(new widget::BusySpinner(36, {}), 0, Qt::AlignCenter);
    m_stack->addWidget(m_busy);
    m_content = new QWidget;
    m_stack->addWidget(m_content);
}

bool OfferBody::isLoading() const
{
    return m_stack->currentWidget() == m_busy;
}

void OfferBody::showBusy(bool busy)
{
    m_stack->setCurrentWidget(busy ? m_busy : m_content);
}

} // namespace otomat
