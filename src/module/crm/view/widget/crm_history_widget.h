#pragma once

// `CrmHistoryWidget`: one member's CRM history as a list of cards, newest first: a call card, a
// meeting card, or a plain card. It loads once when created; a failed load shows the error
// with a retry instead of spinning.

#include "core/model/server_record.h"
#include "module/crm/api/crm_api.h"

#include <QCoroTask>
#include <QWidget>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace crm {

class CrmHistoryWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit CrmHistoryWidget(QString userId, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    const QList<core::ServerRecord> &entries() const { return m_entries; }
    const std::optional<core::RestResult> &failure() const { return m_failure; }
    QCoro::Task<> load();

    //! The card kind of an entry: "arama" (a call wins over a meeting), "gorusme" or "plain".
    static QString cardKind(const core::ServerRecord &entry);

signals:
    void loadFinished();

private:
    void rebuild();
    QWidget *buildCard(const core::ServerRecord &entry);

    QString m_userId;
    std::shared_ptr<HistoryApi> m_api = std::make_shared<HistoryApi>();
    bool m_loading = true;
    std::optional<core::RestResult> m_failure;
    QList<core::ServerRecord> m_entries;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_body = nullptr;
};

} // namespace crm
