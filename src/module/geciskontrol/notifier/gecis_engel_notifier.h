#pragma once

// The state of the member profile's pass-block page: the member's live blocks, the branch and
// message of the next block, and the three calls (list, block, lift) through `TurnstileApi`.
// The loading flag is on while any of them runs; the page then shows its busy bar in place of
// the add button, and a lift pressed meanwhile is ignored. Only the latest list load is
// applied, so a reload started by a block or a lift is never overwritten by an older reply.

#include "core/async/latest_request.h"
#include "core/model/server_record.h"
#include "core/page/base_notifier.h"
#include "module/geciskontrol/api/turnike_api.h"
#include "widget/dropdown/drop_down_model.h"
#include "widget/model/text_controller.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

namespace geciskontrol {

class ProfilGecisEngelEkleKaldirNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! `branches`: the club's branch records as the window's branch state holds them.
    explicit ProfilGecisEngelEkleKaldirNotifier(QList<core::ServerRecord> branches,
                                                QObject *parent = nullptr);

    //! Stores the member and loads its blocks; the loading flag is on meanwhile.
    QCoro::Task<> init(core::ServerRecord member);
    //! The content is shown: from now on outcomes are told as notices.
    void setContext(QWidget *context);

    const QList<core::ServerRecord> &engellemeler() const { return m_blocks; }
    //! The add dialog's branches: each branch with an object identifier, labelled by its name
    //! ("Unknown Branch" without one), in the branch list's order.
    QList<widget::SDropDownModel> subeDropdownList() const;
    //! The text of a block's branch: "tum_subeler" for an empty one, the branch's name, else
    //! "bilinmeyen_sube".
    QString getBranchName(const QString &branchId) const;

    widget::TextController *messageController() { return &m_messageController; }
    const QString &message() const { return m_message; }
    void updateMessage(const QString &text);
    //! The chosen branch's identifier; none for every branch.
    const std::optional<QString> &branch() const { return m_branch; }
    void setBranch(std::optional<QString> branchId);

    //! Sends a block with the chosen branch and the message. On success the list is reloaded
    //! and the message emptied (the branch stays); a refusal keeps what was typed.
    QCoro::Task<> setEngelle();
    //! Lifts the block `blockId` and reloads the list on success; ignored while busy.
    QCoro::Task<> removeEngelKaldir(QString blockId);

private:
    QCoro::Task<> loadEngellemeler();
    void showError(const QString &text);
    void showSuccess(const QString &text);

    TurnstileApi m_api;
    widget::TextController m_messageController;
    QString m_message;
    std::optional<core::ServerRecord> m_member;
    std::optional<QString> m_branch;
    bool m_hasContext = false;
    QList<core::ServerRecord> m_blocks;
    QList<core::ServerRecord> m_branches;
    core::LatestRequest m_loads;
};

} // namespace geciskontrol
